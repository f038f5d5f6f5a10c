#include "ArquivoDeTeste.h"

#include <map>

namespace teste {

namespace {
std::string Reg(const std::string& linha) { return linha.size() >= 5 ? linha.substr(1, 4) : std::string(); }
}  // namespace

std::string Junta(const std::vector<std::string>& linhas) {
    std::string s;
    for (const auto& l : linhas) s += l + "\r\n";
    return s;
}

std::string FechaArquivo(std::vector<std::string> linhas) {
    std::vector<std::string> corpo;
    for (const auto& l : linhas) {
        const std::string r = Reg(l);
        if (!r.empty() && r[0] == '9') continue;
        corpo.push_back(l);
    }
    // Each closer counts the lines of its block, from its opener (block 0: from 0000).
    std::map<char, int> porBloco;
    for (const auto& l : corpo) ++porBloco[Reg(l)[0]];
    for (auto& l : corpo) {
        const std::string r = Reg(l);
        if (r.substr(1) == "990") l = "|" + r + "|" + std::to_string(porBloco[r[0]]) + "|";
    }
    std::vector<std::string> ordem;
    std::map<std::string, int> contagem;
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
    contagem["9900"] = static_cast<int>(ordem.size());
    contagem["9990"] = 1;
    contagem["9999"] = 1;
    for (const auto& r : ordem) bloco9.push_back("|9900|" + r + "|" + std::to_string(contagem[r]) + "|");
    bloco9.push_back("|9990|" + std::to_string(bloco9.size() + 2) + "|");
    const std::size_t total = corpo.size() + bloco9.size() + 1;
    bloco9.push_back("|9999|" + std::to_string(total) + "|");
    corpo.insert(corpo.end(), bloco9.begin(), bloco9.end());
    return Junta(corpo);
}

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

}  // namespace teste
