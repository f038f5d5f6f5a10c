/*
 * Builds small EFD files for tests out of register lines and runs the check on them. Tests usually
 * take Limpo, change fields with TrocaCampo or insert lines through Onde, then close the file with
 * FechaArquivo. Confere runs the check over the result, and RegrasELinhas turns the findings into
 * compact "regra@linha" strings. LinhaNoArquivo and ContaLinhas look things up in the bytes of a
 * finished file.
 */
#include "ArquivoDeTeste.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace teste {

namespace {
// Takes the four characters after the first byte without checking the bars; lines shorter than 5
// characters have no code.
std::string Reg(const std::string& linha) { return linha.size() >= 5 ? linha.substr(1, 4) : std::string(); }
}  // namespace

std::string Junta(const std::vector<std::string>& linhas) {
    std::string s;
    // Every line, the last included, ends in CR LF.
    for (const auto& l : linhas) s += l + "\r\n";
    return s;
}

std::string FechaArquivo(std::vector<std::string> linhas) {
    std::vector<std::string> corpo;
    for (const auto& l : linhas) {
        const std::string r = Reg(l);
        // Every register starting with '9' is dropped, so block 9 lines given by the caller never
        // survive; block 9 is rebuilt below.
        if (!r.empty() && r[0] == '9') continue;
        corpo.push_back(l);
    }
    // Each closer counts the lines of its block, from its opener (block 0: from 0000).
    std::map<char, int> porBloco;
    for (const auto& l : corpo) ++porBloco[Reg(l)[0]];
    for (auto& l : corpo) {
        const std::string r = Reg(l);
        // A closer counts every line of its block, the opener and itself included: in Limpo, A001
        // and A990 give "|A990|2|", and 0000 through 0990 give "|0990|10|".
        if (r.substr(1) == "990") l = "|" + r + "|" + std::to_string(porBloco[r[0]]) + "|";
    }
    std::vector<std::string> ordem;
    std::map<std::string, int> contagem;
    // ordem records each code the first time it appears, and contagem counts its lines.
    auto conta = [&](const std::string& r) {
        if (!contagem.count(r)) ordem.push_back(r);
        ++contagem[r];
    };
    for (const auto& l : corpo) conta(Reg(l));
    conta("9001");
    std::vector<std::string> bloco9 = {"|9001|0|"};
    // One 9900 for every register, itself, 9990 and 9999 included.
    ordem.push_back("9900");
    ordem.push_back("9990");
    ordem.push_back("9999");
    // The 9900 count is the number of entries, one per code in ordem, which now includes 9001,
    // 9900, 9990 and 9999.
    contagem["9900"] = static_cast<int>(ordem.size());
    contagem["9990"] = 1;
    contagem["9999"] = 1;
    for (const auto& r : ordem) bloco9.push_back("|9900|" + r + "|" + std::to_string(contagem[r]) + "|");
    // Counts the lines of block 9: the 9001 and 9900 lines already in the vector, plus 9990 itself
    // and 9999, hence the + 2.
    bloco9.push_back("|9990|" + std::to_string(bloco9.size() + 2) + "|");
    // The + 1 is the 9999 line, which is not in bloco9 yet.
    const std::size_t total = corpo.size() + bloco9.size() + 1;
    bloco9.push_back("|9999|" + std::to_string(total) + "|");
    corpo.insert(corpo.end(), bloco9.begin(), bloco9.end());
    return Junta(corpo);
}

// The last piece can be shorter than the others; a pedaco of 1 feeds byte by byte, so every line
// is split across calls to Bytes.
conferencia::Resultado Confere(const std::string& bytes, std::size_t pedaco) {
    conferencia::Conferencia c;
    for (std::size_t i = 0; i < bytes.size(); i += pedaco) c.Bytes(std::string_view(bytes).substr(i, pedaco));
    return c.Fim();
}

std::vector<std::string> RegrasELinhas(const conferencia::Resultado& r) {
    std::vector<std::string> v;
    for (const auto& a : r.achados) v.push_back(std::string(a.regra) + "@" + std::to_string(a.linha));
    return v;
}

// A small file of layout 006 (January 2020) that the check finds nothing in: the company, one
// supplier, one item, a purchase with one item line, every other block empty.
std::vector<std::string> Limpo() {
    // Block 9 is left out, and every x990 count here is rewritten by FechaArquivo.
    return {
        "|0000|006|0|||01012020|31012020|EMPRESA DE TESTE LTDA|11222333000181|SP|3550308||00|2|",
        "|0001|0|",
        "|0100|MARIA CONTADORA|33839302110|1SP123456O8|||||||||||",
        "|0110|1|1|1||",
        "|0140||EMPRESA DE TESTE LTDA|11222333000181|SP||3550308|||",
        "|0150|F0001|FORNECEDOR DE TESTE LTDA|1058|11444777000161|||3550308||RUA A|1||CENTRO|",
        "|0190|UN|UNIDADE|",
        "|0200|PRD001|PRODUTO DE TESTE|||UN|00|73181500||73||18,00|",
        "|0500|01012020|01|A|5|1.01.03.01|ESTOQUE DE MERCADORIAS|||",
        "|0990|0|",
        "|A001|1|",
        "|A990|0|",
        "|C001|0|",
        "|C010|11222333000181|2|",
        "|C100|0|1|F0001|55|00|1|123|35200111444777000161550010000001231123456783|10012020|10012020|100,00|1|0|0|"
        "100,00|9|0|0|0|0|0|0|0|0|0|0|0|0|",
        "|C170|1|PRD001||1|UN|100,00|0|0|090|1102||0|0|0|0|0|0|0|||0|0|0|98|0|0|||0|98|0|0|||0|1.01.03.01|",
        "|C990|0|",
        "|D001|1|",
        "|D990|0|",
        "|F001|1|",
        "|F990|0|",
        "|I001|1|",
        "|I990|0|",
        "|M001|1|",
        "|M990|0|",
        "|1001|1|",
        "|1990|0|",
    };
}

// Line number (1-based) of the first line of register `reg` in `linhas`.
std::size_t Linha(const std::vector<std::string>& linhas, const std::string& reg) {
    // Matches the first six characters against "|REG|", so reg must have four characters.
    for (std::size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].compare(0, 6, "|" + reg + "|") == 0) return i + 1;
    // With no match, a non-fatal test failure is recorded and 0 is returned.
    ADD_FAILURE() << "no " << reg;
    return 0;
}

std::vector<std::string>::iterator Onde(std::vector<std::string>& linhas, const std::string& reg) {
    return linhas.begin() + static_cast<std::ptrdiff_t>(Linha(linhas, reg) - 1);
}

// Field `n` (REG is 1) of a line replaced.
std::string ComCampo(const std::string& linha, std::size_t n, const std::string& valor) {
    std::size_t inicio = 0;
    // Field n starts after the n-th bar: for "|C100|0|1|" and n = 2, inicio points at "0", and fim
    // is the bar after it.
    for (std::size_t i = 0; i < n; ++i) inicio = linha.find('|', inicio) + 1;
    const std::size_t fim = linha.find('|', inicio);
    return linha.substr(0, inicio) + valor + linha.substr(fim);
}

void TrocaCampo(std::vector<std::string>& linhas, const std::string& reg, std::size_t n, const std::string& valor) {
    auto it = Onde(linhas, reg);
    *it = ComCampo(*it, n, valor);
}

void MudaPeriodo(std::vector<std::string>& linhas, const std::string& versao, const std::string& mmaaaa) {
    // "022020" gives month 2 and year 2020.
    const int mes = std::stoi(mmaaaa.substr(0, 2)), ano = std::stoi(mmaaaa.substr(2));
    static const int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap years: February 2020 gets 29 days, February 2100 gets 28.
    const int ultimo = kDias[mes - 1] + (mes == 2 && ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0) ? 1 : 0);
    TrocaCampo(linhas, "0000", 2, versao);
    TrocaCampo(linhas, "0000", 6, "01" + mmaaaa);
    TrocaCampo(linhas, "0000", 7, std::to_string(ultimo) + mmaaaa);
    TrocaCampo(linhas, "0500", 2, "01" + mmaaaa);
    TrocaCampo(linhas, "C100", 10, "10" + mmaaaa);
    TrocaCampo(linhas, "C100", 11, "10" + mmaaaa);
}

// Line number of the first line of `bytes` that starts with `inicio`.
std::size_t LinhaNoArquivo(const std::string& bytes, const std::string& inicio) {
    std::size_t linha = 1;
    // p moves past the next LF on each pass, and linha counts the lines passed.
    for (std::size_t p = 0; p < bytes.size(); p = bytes.find('\n', p) + 1, ++linha) {
        if (bytes.compare(p, inicio.size(), inicio) == 0) return linha;
        // Stops at the last line, because npos + 1 would wrap to 0 and restart the scan from the
        // start.
        if (bytes.find('\n', p) == std::string::npos) break;
    }
    ADD_FAILURE() << "no line " << inicio;
    return 0;
}

// Counts LF bytes, so a last line without an LF is not counted.
std::size_t ContaLinhas(const std::string& bytes) { return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')); }

}  // namespace teste
