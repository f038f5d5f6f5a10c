/*
 * Checks an EFD file on disk and returns one message per problem, or nothing when the file passes.
 * The bytes are split into lines that must end in CR LF. Each line is then checked for the
 * "|REG|...|" form and for control characters, and the file must start with 0000 and end with
 * 9999. The 9900 entries are compared both ways with the line count of each register. Each x990
 * closer is checked against the lines of its block, and 9999 against the total number of lines.
 */
#include "common/ConfereArquivoEFD.h"

#include <fstream>
#include <set>
#include <sstream>

#include "util/Caminho.h"

namespace teste {

// The code is the text between the first and second bars, so "|C100|0|" gives "C100". A line with
// no second bar gives everything after the first bar, and a line that does not start with a bar
// gives an empty code.
std::string CodigoDaLinha(const std::string& linha) {
    if (linha.size() < 2 || linha[0] != '|') return {};
    const size_t fim = linha.find('|', 1);
    return linha.substr(1, fim == std::string::npos ? std::string::npos : fim - 1);
}

// Returns the lines without their endings. A bare LF still ends a line but is reported, and a last
// piece with no LF is kept and reported. porRegistro counts lines per code, and lines with no code
// are counted under "".
ArquivoEFD LeArquivoEFD(const std::string& bytes, std::vector<std::string>& problemas) {
    ArquivoEFD a;
    size_t ini = 0;
    while (ini < bytes.size()) {
        const size_t lf = bytes.find('\n', ini);
        if (lf == std::string::npos) {
            problemas.push_back("última linha sem CR LF");
            a.linhas.push_back(bytes.substr(ini));
            break;
        }
        // lf == ini is a line that is only an LF, with no room for a CR.
        if (lf == ini || bytes[lf - 1] != '\r') problemas.push_back("linha " + std::to_string(a.linhas.size() + 1) + " sem CR antes do LF");
        const size_t fim = (lf > ini && bytes[lf - 1] == '\r') ? lf - 1 : lf;
        a.linhas.push_back(bytes.substr(ini, fim - ini));
        ini = lf + 1;
    }
    for (const auto& l : a.linhas) ++a.porRegistro[CodigoDaLinha(l)];
    return a;
}

std::vector<std::string> ConfereArquivoEFD(const std::string& caminho) {
    std::vector<std::string> p;
    std::ifstream in(util::Caminho(caminho), std::ios::binary);
    if (!in) return {"arquivo não encontrado: " + caminho};
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    // A BOM is reported, but its bytes stay on the first line, so that line also fails the format
    // check and the 0000 check.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) p.push_back("o arquivo começa com BOM");
    const ArquivoEFD a = LeArquivoEFD(bytes, p);
    // When there are no lines, this message replaces anything found so far.
    if (a.linhas.empty()) return {"arquivo vazio"};

    for (size_t i = 0; i < a.linhas.size(); ++i) {
        const std::string& l = a.linhas[i];
        if (l.size() < 6 || l.front() != '|' || l.back() != '|' || CodigoDaLinha(l).size() != 4)
            p.push_back("linha " + std::to_string(i + 1) + " fora do formato |REG|...|: " + l);
        // Read as unsigned char, so UTF-8 bytes of 0x80 and above are not mistaken for control
        // characters; each line is reported at most once.
        for (unsigned char c : l)
            if (c < 0x20) {
                p.push_back("linha " + std::to_string(i + 1) + " com caractere de controle");
                break;
            }
    }
    if (CodigoDaLinha(a.linhas.front()) != "0000") p.push_back("a primeira linha não é 0000");
    if (CodigoDaLinha(a.linhas.back()) != "9999") p.push_back("a última linha não é 9999");

    // 9900 entries against the lines of each code.
    std::map<std::string, int> declarados;
    int linhas9 = 0;
    for (const auto& l : a.linhas) {
        const std::string reg = CodigoDaLinha(l);
        // 9990 is checked against this count of every line whose code starts with '9', including
        // 9990 and 9999 themselves.
        if (!reg.empty() && reg[0] == '9') ++linhas9;
        if (reg != "9900") continue;
        // The second and third fields: "|9900|C100|3|" gives the code C100 and the count 3.
        const size_t a1 = l.find('|', 1), a2 = l.find('|', a1 + 1), a3 = l.find('|', a2 + 1);
        const std::string codigo = l.substr(a1 + 1, a2 - a1 - 1);
        const int qtd = std::stoi(l.substr(a2 + 1, a3 - a2 - 1));
        // A repeated entry is reported, and the last value read is the one compared.
        if (declarados.count(codigo)) p.push_back("9900 repetido para " + codigo);
        declarados[codigo] = qtd;
    }
    for (const auto& [reg, qtd] : a.porRegistro) {
        auto it = declarados.find(reg);
        if (it == declarados.end()) p.push_back("sem 9900 para " + reg + " (" + std::to_string(qtd) + " linhas)");
        else if (it->second != qtd)
            p.push_back("9900 de " + reg + " diz " + std::to_string(it->second) + ", o arquivo tem " + std::to_string(qtd));
    }
    for (const auto& [reg, qtd] : declarados)
        if (!a.porRegistro.count(reg)) p.push_back("9900 de " + reg + " sem nenhuma linha");

    // Closing registers against the lines of their blocks.
    std::map<char, int> porBloco;
    for (const auto& l : a.linhas) {
        const std::string reg = CodigoDaLinha(l);
        // The first character of the code names the block.
        if (!reg.empty()) ++porBloco[reg[0]];
    }
    for (const auto& l : a.linhas) {
        const std::string reg = CodigoDaLinha(l);
        if (reg.size() != 4 || reg.substr(1) != "990") continue;
        // The number sits between the six characters of "|C990|" and the final bar, so "|C990|12|"
        // gives substr(6, 2), which is "12".
        const int qtd = std::stoi(l.substr(6, l.size() - 7));
        const int esperado = reg[0] == '9' ? linhas9 : porBloco[reg[0]];
        if (qtd != esperado)
            p.push_back(reg + " diz " + std::to_string(qtd) + ", o bloco tem " + std::to_string(esperado) + " linhas");
    }
    const std::string& ultima = a.linhas.back();
    // 9999 must give the line count of the whole file, itself included.
    if (CodigoDaLinha(ultima) == "9999" && std::stoi(ultima.substr(6, ultima.size() - 7)) != static_cast<int>(a.linhas.size()))
        p.push_back("9999 diz " + ultima + ", o arquivo tem " + std::to_string(a.linhas.size()) + " linhas");
    return p;
}

}  // namespace teste
