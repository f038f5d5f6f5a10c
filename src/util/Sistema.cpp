/*
 * Hides what differs between Windows and POSIX: the program's folder, the process id, the terminal
 * check, the arguments in UTF-8, the console code page, and Portuguese error texts.
 * DescricaoErroSistema(error_code) picks a text in steps. On Windows a system-category code tries
 * the Windows table, then its generic condition in the errno table, then the system's own message.
 * Elsewhere a generic condition goes through the errno overload, and any other category gives its
 * number and category name. Utf8 serves both the messages and the arguments. ConsoleUtf8 switches
 * the code pages for its lifetime and restores them afterwards.
 */
#include "util/Sistema.h"

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <optional>

#include "util/Caminho.h"

#ifdef _WIN32
#include <windows.h>
#include <io.h>
#include <process.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace util {

namespace {

// The Portuguese text of the error conditions the system meets with files.
std::optional<std::string> TextoDaCondicao(int codigoErrno) {
    // Unlisted codes give nullopt so that callers can fall back to another source of text.
    switch (codigoErrno) {
        case ENOENT: return "arquivo ou pasta inexistente";
        case EACCES: return "permissão negada";
        case EPERM: return "operação não permitida";
        case ENOSPC: return "não há espaço livre no disco";
        case EFBIG: return "o arquivo excede o tamanho máximo permitido";
        case EISDIR: return "o caminho é uma pasta";
        case ENOTDIR: return "parte do caminho não é uma pasta";
        case EROFS: return "o sistema de arquivos é somente leitura";
#ifdef EDQUOT
        case EDQUOT: return "cota de disco excedida";
#endif
        case EEXIST: return "o arquivo já existe";
        case ENAMETOOLONG: return "o nome do arquivo é longo demais";
        case EBUSY: return "o arquivo está em uso";
        case EIO: return "erro de entrada e saída no disco";
        case EINVAL: return "argumento inválido";
        case ENOMEM: return "memória insuficiente";
        default: return std::nullopt;
    }
}

#ifdef _WIN32
std::string Utf8(const wchar_t* texto, int tamanho) {
    // The first call, with no buffer, returns the byte count needed; 0 on failure or empty input
    // yields an empty string. With an explicit length the result carries no terminating null.
    const int n = WideCharToMultiByte(CP_UTF8, 0, texto, tamanho, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, texto, tamanho, out.data(), n, nullptr, nullptr);
    return out;
}

std::optional<std::string> TextoDoCodigoWindows(int codigo) {
    // Several Windows codes share one text; a sharing or lock violation tells the user to close
    // the other program.
    switch (codigo) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return "o arquivo está aberto em outro programa (feche-o e tente de novo)";
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return "arquivo ou pasta inexistente";
        case ERROR_ACCESS_DENIED: return "permissão negada";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return "não há espaço livre no disco";
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_DRIVE: return "o nome do arquivo ou da pasta é inválido";
        case ERROR_FILENAME_EXCED_RANGE: return "o nome do arquivo é longo demais";
        case ERROR_WRITE_PROTECT: return "o disco está protegido contra gravação";
        case ERROR_NOT_READY: return "a unidade não está pronta";
        case ERROR_BAD_NETPATH:
        case ERROR_NETNAME_DELETED:
        case ERROR_UNEXP_NET_ERR: return "a pasta de rede não está acessível";
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return "o arquivo já existe";
        case ERROR_DIRECTORY: return "o caminho não é uma pasta";
        case ERROR_CRC:
        case ERROR_IO_DEVICE: return "erro de entrada e saída no disco";
        default: return std::nullopt;
    }
}

// The system's own text of a code (in the user's language, which for the users of
// this program is Portuguese), in UTF-8.
std::string TextoDoWindows(int codigo) {
    wchar_t* texto = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, static_cast<DWORD>(codigo), 0, reinterpret_cast<wchar_t*>(&texto), 0,
                                   nullptr);
    std::string out = n ? Utf8(texto, static_cast<int>(n)) : std::string();
    if (texto) LocalFree(texto);
    while (!out.empty() && (static_cast<unsigned char>(out.back()) <= ' ' || out.back() == '.')) out.pop_back();
    const std::string numero = "código " + std::to_string(codigo) + " do Windows";
    return out.empty() ? "erro do sistema (" + numero + ")" : out + " (" + numero + ")";
}
#endif

}  // namespace

std::string PastaDoPrograma() {
    std::filesystem::path exe;
#ifdef _WIN32
    // GetModuleFileNameW returns the buffer size when it had to cut the name, so n < size means
    // the whole name fit; otherwise the buffer doubles (260, 520, …) and the call is repeated.
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n < buf.size()) {
            buf.resize(n);
            break;
        }
        buf.resize(buf.size() * 2);
    }
    exe = std::filesystem::path(buf);
#else
    std::error_code ec;
    // Reads the Linux link to the running executable; on failure a made-up file in the current
    // folder stands in, so the parent is the current folder.
    exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::current_path() / "programa";
#endif
    std::string pasta = TextoDoCaminho(exe.parent_path());
    // A separator is appended unless one is already there; an empty parent yields the separator
    // alone.
    if (pasta.empty() || (pasta.back() != '/' && pasta.back() != '\\'))
        pasta += static_cast<char>(std::filesystem::path::preferred_separator);
    return pasta;
}

std::string DescricaoErroSistema(int codigoErrno) {
    if (auto texto = TextoDaCondicao(codigoErrno)) return *texto;
#ifdef _WIN32
    // The C library's own text is English, and in the ANSI code page.
    return "erro do sistema (errno " + std::to_string(codigoErrno) + ")";
#else
    return std::strerror(codigoErrno);
#endif
}

std::string DescricaoErroSistema(const std::error_code& erro) {
    if (!erro) return "";
#ifdef _WIN32
    // Windows codes are read through this category before the generic step, since a system code is
    // not an errno.
    if (erro.category() == std::system_category()) {
        if (auto texto = TextoDoCodigoWindows(erro.value())) return *texto;
        const std::error_condition condicao = erro.default_error_condition();
        if (condicao.category() == std::generic_category())
            if (auto texto = TextoDaCondicao(condicao.value())) return *texto;
        return TextoDoWindows(erro.value());
    }
#endif
    const std::error_condition condicao = erro.default_error_condition();
    // A generic condition's value is an errno, so the int overload supplies its text.
    if (condicao.category() == std::generic_category()) return DescricaoErroSistema(condicao.value());
    return "erro " + std::to_string(erro.value()) + " (" + erro.category().name() + ")";
}

long IdDoProcesso() {
#ifdef _WIN32
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

bool EhTerminal(std::FILE* fluxo) {
#ifdef _WIN32
    return _isatty(_fileno(fluxo)) != 0;
#else
    return ::isatty(::fileno(fluxo)) != 0;
#endif
}

std::vector<std::string> ArgumentosUtf8(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    std::vector<std::string> args;
    int n = 0;
    // Windows ignores argv; when CommandLineToArgvW fails the result is an empty vector. The array
    // it allocates is released with LocalFree after conversion.
    if (wchar_t** largos = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int i = 0; i < n; ++i) args.push_back(Utf8(largos[i], static_cast<int>(std::wcslen(largos[i]))));
        LocalFree(largos);
    }
    return args;
#else
    return std::vector<std::string>(argv, argv + argc);
#endif
}

ConsoleUtf8::ConsoleUtf8() {
#ifdef _WIN32
    // The current code pages are saved before switching, for the destructor to restore.
    entrada_ = GetConsoleCP();
    saida_ = GetConsoleOutputCP();
    SetConsoleCP(CP_UTF8);
    SetConsoleOutputCP(CP_UTF8);
#endif
}

ConsoleUtf8::~ConsoleUtf8() {
#ifdef _WIN32
    // 0: the program has no console of its own.
    if (entrada_) SetConsoleCP(entrada_);
    if (saida_) SetConsoleOutputCP(saida_);
#endif
}

}  // namespace util
