// efd-amostra --saida ARQUIVO --inicio DD/MM/AAAA --fim DD/MM/AAAA [--versao 3.2.0|3.1.0|2.0.2|...]
// Writes the sample file; data checks are printed on stderr as warnings.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/amostra/Amostra.h"
#include "util/Caminho.h"
#include "util/Sistema.h"

namespace {
// Prints the reason and the usage line on stderr and returns 2, the usage-error exit status, so
// each caller can simply `return Uso(...)`.
int Uso(const char* msg) {
    std::fprintf(stderr, "efd-amostra: %s\n", msg);
    std::fprintf(stderr,
                 "uso: efd-amostra --saida ARQUIVO --inicio DD/MM/AAAA --fim DD/MM/AAAA "
                 "[--versao 3.2.0|3.1.0|2.0.2|2.0.1|2.0.0|1.0.1|1.0.0]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    const util::ConsoleUtf8 console;
    const std::vector<std::string> args = util::ArgumentosUtf8(argc, argv);
    // Only the layout version has a default, "3.2.0"; the output path and both dates start empty
    // and are checked below.
    std::string saida, inicio, fim, versao = "3.2.0";
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option into `destino` and moves `i` past it, so the loop
        // does not read it as an option; gives false when the option is the last argument, e.g. a
        // trailing "--fim".
        auto valor = [&](std::string& destino) {
            if (i + 1 >= args.size()) return false;
            destino = args[++i];
            return true;
        };
        bool ok = true;
        if (a == "--saida") ok = valor(saida);
        else if (a == "--inicio") ok = valor(inicio);
        else if (a == "--fim") ok = valor(fim);
        else if (a == "--versao") ok = valor(versao);
        else return Uso(("opção desconhecida: " + a).c_str());
        if (!ok) return Uso(("falta o valor de " + a).c_str());
    }
    if (saida.empty()) return Uso("informe --saida");
    amostra::OpcoesAmostra o;
    const auto ini = util::Data::Parse(inicio);
    const auto fin = util::Data::Parse(fim);
    if (!ini) return Uso("data inicial inválida (use DD/MM/AAAA)");
    if (!fin) return Uso("data final inválida (use DD/MM/AAAA)");
    // VersaoDoLayout turns the text into `o.versao` and gives false for a version it does not
    // know.
    if (!amostra::VersaoDoLayout(versao, o.versao)) return Uso(("versão do leiaute desconhecida: " + versao).c_str());
    o.inicio = *ini;
    o.fim = *fin;
    try {
        // Any exception from the generation exits with 1; the data checks arrive through the
        // callback as "aviso:" lines and do not change the exit status.
        amostra::GeraAmostra(o, saida, [](const std::string& m) { std::fprintf(stderr, "aviso: %s\n", m.c_str()); });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erro: %s\n", e.what());
        return 1;
    }
    // On success stdout holds only the output file's absolute path.
    std::printf("%s\n", util::TextoDoCaminho(std::filesystem::absolute(util::Caminho(saida))).c_str());
    return 0;
}
