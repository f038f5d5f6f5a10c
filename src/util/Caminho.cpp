#include "util/Caminho.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <cstring>
#include <thread>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace util {

namespace fs = std::filesystem;

namespace {

std::error_code ErroErrno(int e) { return {e ? e : EIO, std::generic_category()}; }

#ifdef _WIN32
[[noreturn]] void NomeInvalido() {
    throw std::runtime_error("O nome do arquivo ou da pasta contém caracteres inválidos (o texto não está em UTF-8).");
}

std::error_code ErroWindows(DWORD e) { return {static_cast<int>(e), std::system_category()}; }

// An antivirus or an indexer opens a fresh file for a moment, and the sharing it asks
// for may refuse a write, a rename or a delete meanwhile. Such a refusal is tried
// again for about two seconds; a read-only file or a folder refuses for good.
constexpr auto kInsistencia = std::chrono::seconds(2);
constexpr auto kPausa = std::chrono::milliseconds(50);

bool Transitorio(DWORD erro, const fs::path& arquivo) {
    if (erro == ERROR_SHARING_VIOLATION || erro == ERROR_LOCK_VIOLATION) return true;
    if (erro != ERROR_ACCESS_DENIED) return false;
    const DWORD atributos = GetFileAttributesW(arquivo.c_str());
    return atributos != INVALID_FILE_ATTRIBUTES &&
           (atributos & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

// Runs `operacao` (0 or a Windows error code) until it succeeds, fails for a lasting
// reason or the time runs out; returns its last result.
template <class F>
DWORD ComInsistencia(const fs::path& arquivo, F&& operacao) {
    const auto limite = std::chrono::steady_clock::now() + kInsistencia;
    for (;;) {
        const DWORD erro = operacao();
        if (erro == 0 || !Transitorio(erro, arquivo) || std::chrono::steady_clock::now() >= limite) return erro;
        std::this_thread::sleep_for(kPausa);
    }
}

// Another program holds the file open (a replace or delete of it is then refused with
// "access denied", which says nothing of the reason).
bool EmUso(const fs::path& arquivo) {
    const HANDLE h = CreateFileW(arquivo.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(h);
    return false;
}
#endif

}  // namespace

fs::path Caminho(std::string_view utf8) {
#ifdef _WIN32
    try {
        return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
    } catch (const std::system_error&) {
        NomeInvalido();
    }
#else
    return fs::path(utf8);
#endif
}

std::string TextoDoCaminho(const fs::path& caminho) {
#ifdef _WIN32
    try {
        const std::u8string texto = caminho.u8string();
        return std::string(reinterpret_cast<const char*>(texto.data()), texto.size());
    } catch (const std::system_error&) {
        NomeInvalido();
    }
#else
    return caminho.string();
#endif
}

std::FILE* AbreArquivo(const std::string& nome, const char* modo, std::error_code& erro) {
    erro.clear();
    const fs::path p = Caminho(nome);
#ifdef _WIN32
    const std::wstring modoLargo(modo, modo + std::strlen(modo));
    std::FILE* f = nullptr;
    int erroC = 0;
    const DWORD e = ComInsistencia(p, [&]() -> DWORD {
        _doserrno = 0;
        errno = 0;
        f = _wfopen(p.c_str(), modoLargo.c_str());
        erroC = errno;
        return f ? 0 : (_doserrno ? static_cast<DWORD>(_doserrno) : ERROR_GEN_FAILURE);
    });
    if (!f) erro = (e == ERROR_GEN_FAILURE && erroC) ? ErroErrno(erroC) : ErroWindows(e);
    return f;
#else
    errno = 0;
    std::FILE* f = std::fopen(p.c_str(), modo);
    if (!f) erro = ErroErrno(errno);
    return f;
#endif
}

std::error_code RemoveArquivo(const std::string& nome) {
    const fs::path p = Caminho(nome);
#ifdef _WIN32
    const DWORD e = ComInsistencia(p, [&]() -> DWORD { return DeleteFileW(p.c_str()) ? 0 : GetLastError(); });
    if (e == 0 || e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) return {};
    return ErroWindows(e == ERROR_ACCESS_DENIED && EmUso(p) ? ERROR_SHARING_VIOLATION : e);
#else
    if (::unlink(p.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) return {};
    return ErroErrno(errno);
#endif
}

std::error_code SubstituiArquivo(const std::string& origem, const std::string& destino) {
    const fs::path de = Caminho(origem);
    const fs::path para = Caminho(destino);
#ifdef _WIN32
    const DWORD e = ComInsistencia(para, [&]() -> DWORD {
        return MoveFileExW(de.c_str(), para.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? 0
                   : GetLastError();
    });
    if (e == 0) return {};
    return ErroWindows(e == ERROR_ACCESS_DENIED && EmUso(para) ? ERROR_SHARING_VIOLATION : e);
#else
    // rename replaces the destination atomically.
    if (::rename(de.c_str(), para.c_str()) == 0) return {};
    return ErroErrno(errno);
#endif
}

std::error_code GravaNoDisco(const std::string& nome) {
    const fs::path p = Caminho(nome);
#ifdef _WIN32
    HANDLE h = INVALID_HANDLE_VALUE;
    const DWORD e = ComInsistencia(p, [&]() -> DWORD {
        h = CreateFileW(p.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    });
    if (e != 0) return ErroWindows(e);
    DWORD erro = FlushFileBuffers(h) ? 0 : GetLastError();
    CloseHandle(h);
    if (erro == ERROR_INVALID_FUNCTION || erro == ERROR_NOT_SUPPORTED) erro = 0;
    return erro ? ErroWindows(erro) : std::error_code{};
#else
    // fsync takes any descriptor; a file its owner may not read is opened for writing.
    int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0 && errno == EACCES) fd = ::open(p.c_str(), O_WRONLY);
    if (fd < 0) return ErroErrno(errno);
    int erro = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (erro == EINVAL || erro == ENOTSUP || erro == ENOSYS) erro = 0;
    return erro ? ErroErrno(erro) : std::error_code{};
#endif
}

void AdiantaGravacaoNoDisco(std::FILE* arquivo, long long bytes) {
#if defined(__linux__)
    if (!arquivo || bytes <= 0 || std::fflush(arquivo) != 0) return;
    const int fd = ::fileno(arquivo);
    const off_t fim = ::lseek(fd, 0, SEEK_CUR);
    if (fim < bytes) return;
    ::sync_file_range(fd, fim - bytes, bytes, SYNC_FILE_RANGE_WRITE);
#else
    (void)arquivo;
    (void)bytes;
#endif
}

}  // namespace util
