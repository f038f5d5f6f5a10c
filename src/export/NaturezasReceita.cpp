/*
 * Reads the revenue-nature list and answers lookups on it. Le turns a missing file into an empty
 * list; otherwise it loads the whole file and hands the bytes to DeTexto. DeTexto drops a UTF-8
 * byte order mark and converts from Windows-1252 when the bytes are not valid UTF-8. It then
 * splits the text into lines and semicolon fields, checks each line and throws
 * ENaturezasReceitaErro naming the file and line. Localiza scans the stored lines for the most
 * specific fit and returns a pointer into linhas_.
 */
#include "export/NaturezasReceita.h"

#include <fstream>
#include <sstream>

#include "util/Caminho.h"
#include "util/Windows1252.h"

namespace exportacao {

namespace {

// Compared with a whole trimmed line, so the header may stand in the file without a '#'; it is
// also quoted in the field-count message.
constexpr const char* kCabecalho = "EMPRESA;CST;ITEM;NCM;NAT_REC;COD_CTA;DESCRICAO";

std::string Apara(std::string_view s) {
    // Only space, tab, CR and LF count. CR matters because the file is read in binary mode, which
    // leaves a CR at the end of each Windows line.
    const auto espaco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && espaco(s.front())) s.remove_prefix(1);
    while (!s.empty() && espaco(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// An empty string passes, so the NCM test below accepts an empty NCM while still rejecting letters
// or punctuation.
bool SoDigitos(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool Utf8Valido(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
        // 11110xxx four; any other lead byte makes n zero and the text invalid.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

std::vector<std::string> Separa(std::string_view linha) {
    std::vector<std::string> campos;
    for (;;) {
        const std::size_t p = linha.find(';');
        campos.push_back(Apara(linha.substr(0, p)));
        if (p == std::string_view::npos) break;
        linha.remove_prefix(p + 1);
    }
    return campos;
}

}  // namespace

TNaturezasReceita TNaturezasReceita::Le(const std::filesystem::path& arquivo) {
    std::error_code ec;
    // This overload does not throw, so a path that cannot be examined is treated like a missing
    // one and yields an empty list.
    if (!std::filesystem::exists(arquivo, ec)) {
        TNaturezasReceita vazia;
        vazia.arquivo_ = util::TextoDoCaminho(arquivo);
        return vazia;
    }
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) throw ENaturezasReceitaErro("Não foi possível ler a lista de naturezas de receita " + util::TextoDoCaminho(arquivo) + ".");
    std::ostringstream texto;
    texto << in.rdbuf();
    return DeTexto(texto.str(), util::TextoDoCaminho(arquivo));
}

TNaturezasReceita TNaturezasReceita::DeTexto(std::string_view bruto, const std::string& arquivo) {
    TNaturezasReceita lista;
    lista.arquivo_ = arquivo;
    if (bruto.substr(0, 3) == "\xEF\xBB\xBF") bruto.remove_prefix(3);
    // Kept by hand on Windows, the file may come in the system's code page.
    const std::string texto = Utf8Valido(bruto) ? std::string(bruto) : util::DeWindows1252(bruto);
    std::string_view resto = texto;
    int numero = 0;
    while (!resto.empty()) {
        const std::size_t fim = resto.find('\n');
        const std::string linha = Apara(resto.substr(0, fim));
        resto = fim == std::string_view::npos ? std::string_view{} : resto.substr(fim + 1);
        // Counts every physical line, including blank, comment and header lines, so messages cite
        // the file's own line number.
        ++numero;
        if (linha.empty() || linha[0] == '#' || linha == kCabecalho) continue;
        const std::string onde = arquivo + ", linha " + std::to_string(numero) + ": ";
        const std::vector<std::string> c = Separa(linha);
        if (c.size() != 7)
            throw ENaturezasReceitaErro(onde + "a linha tem " + std::to_string(c.size()) +
                                        " campos; são 7, separados por ponto e vírgula (" + kCabecalho + ").");
        TNaturezaReceita n{c[0], c[1], c[2], c[3], c[4], c[5], c[6], numero};
        if (n.empresa.empty()) throw ENaturezasReceitaErro(onde + "falta a empresa (EMP_PAT) no primeiro campo.");
        if (!n.cst.empty() && n.cst != "04" && n.cst != "06" && n.cst != "07" && n.cst != "08" && n.cst != "09")
            throw ENaturezasReceitaErro(onde + "o CST \"" + n.cst +
                                        "\" não é de receita sem contribuição; use 04, 06, 07, 08 ou 09, ou deixe vazio.");
        if (!n.item.empty() && !n.ncm.empty())
            throw ENaturezasReceitaErro(onde + "informe o item ou o NCM, não os dois.");
        if (!SoDigitos(n.ncm) || n.ncm.size() > 8)
            throw ENaturezasReceitaErro(onde + "o NCM \"" + n.ncm + "\" deve ter de 1 a 8 dígitos.");
        if (n.item.empty() && n.ncm.empty() && n.cst.empty())
            throw ENaturezasReceitaErro(onde + "sem item nem NCM a linha vale para todas as receitas de um CST: informe o CST.");
        if (n.natRec.size() != 3 || !SoDigitos(n.natRec))
            throw ENaturezasReceitaErro(onde + "a natureza da receita (NAT_REC) \"" + n.natRec +
                                        "\" deve ter 3 dígitos, como nas tabelas 4.3.10 a 4.3.16.");
        // The key leaves out NAT_REC, account and description. An item with CST "06" and the same
        // item with an empty CST are distinct keys, so both lines are kept.
        for (const TNaturezaReceita& outra : lista.linhas_)
            if (outra.empresa == n.empresa && outra.cst == n.cst && outra.item == n.item && outra.ncm == n.ncm)
                throw ENaturezasReceitaErro(onde + "repete a empresa, o CST, o item e o NCM da linha " +
                                            std::to_string(outra.linha) + ".");
        lista.linhas_.push_back(std::move(n));
    }
    return lista;
}

const TNaturezaReceita* TNaturezasReceita::Localiza(const std::string& empresa, const std::string& cst,
                                                    const std::string& item, const std::string& ncm) const {
    // Rank of a line that fits: higher is more specific.
    const TNaturezaReceita* melhor = nullptr;
    int melhorGrau = -1;
    for (const TNaturezaReceita& n : linhas_) {
        if (n.empresa != empresa || (!n.cst.empty() && n.cst != cst)) continue;
        int grau;
        if (!n.item.empty()) {
            if (n.item != item) continue;
            grau = 1000;
        } else if (!n.ncm.empty()) {
            // When the revenue's NCM is shorter than the prefix it cannot match: "100" does not
            // fit the prefix "1006".
            if (ncm.compare(0, n.ncm.size(), n.ncm) != 0) continue;
            grau = 100 + static_cast<int>(n.ncm.size()) * 10;
        } else {
            grau = 0;
        }
        grau += n.cst.empty() ? 0 : 1;
        // Because the test is strictly greater, a tie keeps the earlier line.
        if (grau > melhorGrau) {
            melhor = &n;
            melhorGrau = grau;
        }
    }
    return melhor;
}

}  // namespace exportacao
