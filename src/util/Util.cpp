/*
 * Strips punctuation from text, builds decimal masks and formats numbers with them, and writes a
 * batch of text to a file. FormataDecimal reads its mask through ParseMascara and writes through
 * AppendDecimal, using a decimal comma and a dot for thousands. GravaArquivoTexto can create the
 * file's folders, and it reports every failure as a std::runtime_error that carries the system's
 * error text.
 */
#include "util/Util.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "util/Caminho.h"
#include "util/FormatoDecimal.h"
#include "util/Sistema.h"

namespace util {

// Only space, parentheses, comma, hyphen, dot and slash are dropped and every other byte is kept,
// so "12.345-678/0001" gives "123456780001".
std::string LimpaPontuacao(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case ' ': case '(': case ')': case ',': case '-': case '.': case '/':
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

// With 3 decimals and thousands the mask is ",0.000"; zero or negative decimals give "0" whether
// or not thousands is set.
std::string MascaraDecimal(int decimals, bool thousands) {
    if (decimals <= 0) return "0";
    std::string mask = thousands ? ",0." : "0.";
    mask.append(static_cast<size_t>(decimals), '0');
    return mask;
}

std::string FormataDecimal(double value, std::string_view mask) {
    std::string defaultMask;
    // The default mask is held in a local string that lives for the whole call, so the string_view
    // still points at valid text when ParseMascara reads it.
    if (mask.empty()) {
        defaultMask = MascaraDecimal(2, true);
        mask = defaultMask;
    }
    const Mascara m = ParseMascara(mask);
    std::string out;
    AppendDecimal(out, value, m.decimais, ',', m.milhar ? '.' : '\0');
    return out;
}

void GravaArquivoTexto(const std::string& fileName, std::string_view data, bool append,
                       bool addLineBreak, bool forceFolders) {
    // An empty name writes nothing and throws nothing.
    if (fileName.empty()) return;
    namespace fs = std::filesystem;
    const fs::path path = Caminho(fileName);
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    // An existing file is left untouched when there is no data, even with append false, so it is
    // not truncated to nothing.
    if (exists && data.empty()) return;
    if (!exists && forceFolders && path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            throw std::runtime_error("Não foi possível criar a pasta \"" + TextoDoCaminho(path.parent_path()) +
                                     "\": " + DescricaoErroSistema(ec));
    }
    // Appending to a file that does not exist opens it with "wb", which gives the same bytes.
    std::FILE* f = AbreArquivo(fileName, (append && exists) ? "ab" : "wb", ec);
    if (!f)
        throw std::runtime_error("Não foi possível criar o arquivo \"" + fileName + "\": " + DescricaoErroSistema(ec));
    // The batch goes out in one write: a stdio buffer would only be allocated (and
    // copied through) for nothing.
    std::setvbuf(f, nullptr, _IONBF, 0);
    // Cleared so that a failed fwrite reports its own errno, not an older one; a zero left here
    // becomes EIO in the message.
    errno = 0;
    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    if (ok && addLineBreak) ok = std::fwrite("\r\n", 1, 2, f) == 2;
    int erro = ok ? 0 : errno;
    // A file made of many batches (the EFD file) goes to the disk batch by batch.
    if (ok && append) AdiantaGravacaoNoDisco(f, static_cast<long long>(data.size()) + (addLineBreak ? 2 : 0));
    // A full disk often shows only when the buffered bytes reach it, at close.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        erro = errno;
    }
    if (!ok)
        throw std::runtime_error("Erro ao gravar o arquivo \"" + fileName + "\": " +
                                 DescricaoErroSistema(erro ? erro : EIO));
}

}  // namespace util
