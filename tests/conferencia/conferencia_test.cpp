// The file check: a clean hand-made file, the same file with one planted fault per rule, bad
// input of every kind, a golden file cut and flipped at random, and the sample file of every layout version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "ArquivoDeTeste.h"
#include "app/amostra/Amostra.h"
#include "common/PastaTemporaria.h"
#include "conferencia/Conferencia.h"

using conferencia::Resultado;
using teste::Confere;
using teste::FechaArquivo;
using teste::RegrasELinhas;
using namespace teste;

namespace {

std::string Texto(const Resultado& r) { return conferencia::Relatorio(r); }

}  // namespace

TEST(Conferencia, ArquivoLimpoNaoTemAchados) {
    const Resultado r = Confere(FechaArquivo(Limpo()));
    EXPECT_EQ(r.erros, 0u) << Texto(r);
    EXPECT_EQ(r.advertencias, 0u) << Texto(r);
    // Block 9: 9001, a 9900 for each of the 27 registers and for 9001, 9900, 9990 and 9999, 9990, 9999.
    EXPECT_EQ(r.linhas, Limpo().size() + 1 + 31 + 2);
    EXPECT_EQ(conferencia::FormataResumo(r), "Conferência: 0 erros, 0 advertências em " + std::to_string(r.linhas) + " linhas.");
}

// The same clean file read in pieces of every size gives the same findings: a line split
// between two reads is one line.
TEST(Conferencia, LeituraEmPedacosDeQualquerTamanho) {
    auto linhas = Limpo();
    TrocaCampo(linhas, "C170", 7, "100,001");  // one finding, in the middle of the file
    const std::string bytes = FechaArquivo(linhas);
    const auto inteiro = RegrasELinhas(Confere(bytes));
    ASSERT_EQ(inteiro, std::vector<std::string>{"decimais@16"});
    for (std::size_t pedaco : {1u, 2u, 3u, 7u, 64u, 1000u}) EXPECT_EQ(RegrasELinhas(Confere(bytes, pedaco)), inteiro) << pedaco;
}

// One planted fault per rule: the check names it with its rule and line. A fault planted
// in the lines is followed by block 9 recomputed; a fault planted in the bytes is not.
TEST(Conferencia, UmaFalhaPlantadaPorRegra) {
    using Linhas = std::vector<std::string>;
    struct Caso {
        const char* nome;
        std::function<void(Linhas&)> nasLinhas;       // before block 9 is computed
        std::function<void(std::string&)> nosBytes;   // after
        std::vector<std::string> esperado;            // "regra@linha"
    };
    const Linhas base = Limpo();
    const std::size_t c170 = Linha(base, "C170");
    const std::size_t c100 = Linha(base, "C100");
    const std::string limpo = FechaArquivo(base);
    const std::size_t fim = ContaLinhas(limpo);
    const std::size_t linha9900C170 = LinhaNoArquivo(limpo, "|9900|C170|");
    const std::size_t linha9900_0190 = LinhaNoArquivo(limpo, "|9900|0190|");
    auto substitui = [](std::string& bytes, const std::string& de, const std::string& para) {
        const auto p = bytes.find(de);
        ASSERT_NE(p, std::string::npos) << de;
        bytes.replace(p, de.size(), para);
    };
    const std::vector<Caso> casos = {
        // 1. The file.
        {"linha só com LF", nullptr, [&](std::string& b) { substitui(b, "|0110|1|1|1||\r\n", "|0110|1|1|1||\n"); },
         {"fim-de-linha@4"}},
        {"marca UTF-8 no início", nullptr, [](std::string& b) { b.insert(0, "\xEF\xBB\xBF"); }, {"bom@1"}},
        {"linha sem o delimitador final", nullptr,
         [&](std::string& b) { substitui(b, "|0190|UN|UNIDADE|", "|0190|UN|UNIDADE"); },
         // Not a register: the lines of block 0 and of 0190 no longer add up either, and the unit
         // it held is missing for the item (0200) and the item line (C170).
         {"forma-da-linha@7", "unidade-inexistente@8", "qtd-lin-bloco@10", "unidade-inexistente@16",
          "9900-contagem@" + std::to_string(linha9900_0190)}},
        {"caractere de controle num texto", [](Linhas& l) { TrocaCampo(l, "0190", 3, std::string("UNI\tDADE")); }, nullptr,
         {"caractere-invalido@7"}},
        {"texto depois do 9999", nullptr, [](std::string& b) { b += "|C100|lixo|\r\n"; },
         {"depois-do-9999@" + std::to_string(fim + 1)}},
        {"bloco D ausente",
         [](Linhas& l) { l.erase(Onde(l, "D001"), Onde(l, "D990") + 1); }, nullptr, {"bloco-ausente@0"}},
        {"bloco D antes do C",
         [](Linhas& l) {
             Linhas d(Onde(l, "D001"), Onde(l, "D990") + 1);
             l.erase(Onde(l, "D001"), Onde(l, "D990") + 1);
             l.insert(Onde(l, "C001"), d.begin(), d.end());
         },
         nullptr, {"bloco-fora-de-ordem@15", "bloco-fora-de-ordem@16", "bloco-fora-de-ordem@17", "bloco-fora-de-ordem@18",
                   "bloco-fora-de-ordem@19"}},
        {"bloco sem abertura", [](Linhas& l) { l.erase(Onde(l, "F001")); }, nullptr, {"abertura-bloco@20"}},
        {"bloco sem encerramento", [](Linhas& l) { l.erase(Onde(l, "F990")); }, nullptr, {"encerramento-bloco@21"}},
        {"IND_MOV 1 com dados", [](Linhas& l) { TrocaCampo(l, "C001", 2, "1"); }, nullptr, {"ind-mov@13"}},
        {"IND_MOV 0 sem dados", [](Linhas& l) { TrocaCampo(l, "D001", 2, "0"); }, nullptr, {"ind-mov@18"}},
        {"QTD_LIN_C errado", nullptr, [&](std::string& b) { substitui(b, "|C990|5|", "|C990|6|"); }, {"qtd-lin-bloco@17"}},
        {"9900 com a contagem errada", nullptr, [&](std::string& b) { substitui(b, "|9900|C170|1|", "|9900|C170|2|"); },
         {"9900-contagem@" + std::to_string(linha9900C170)}},
        {"9900 repetido", nullptr,
         [&](std::string& b) { substitui(b, "|9900|C170|1|", "|9900|C100|1|"); },
         {"9900-faltando@0", "9900-repetido@" + std::to_string(linha9900C170)}},
        {"9999 com a contagem errada", nullptr,
         [&](std::string& b) { substitui(b, "|9999|" + std::to_string(fim) + "|", "|9999|1|"); },
         {"9999-contagem@" + std::to_string(fim)}},
        // 2. The layout of the file's version.
        {"COD_VER desconhecido", [](Linhas& l) { TrocaCampo(l, "0000", 2, "009"); }, nullptr, {"versao-desconhecida@1"}},
        {"registro que não existe", [](Linhas& l) { l.insert(Onde(l, "C990"), "|C999|1|"); }, nullptr,
         {"registro-desconhecido@17"}},
        {"registro de outra versão",
         [](Linhas& l) {
             MudaPeriodo(l, "005", "012019");
             TrocaCampo(l, "C100", 9, "35190111444777000161550010000001231123456781");
             l.insert(Onde(l, "0990"), "|0900|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|");
         },
         nullptr, {"registro-fora-da-versao@10"}},
        {"campo a menos", [](Linhas& l) { *Onde(l, "0190") = "|0190|UN|"; }, nullptr, {"qtd-campos@7"}},
        {"número com ponto de milhar", [](Linhas& l) { TrocaCampo(l, "C100", 12, "1.100,00"); }, nullptr,
         {"numero@" + std::to_string(c100)}},
        {"casas decimais demais", [](Linhas& l) { TrocaCampo(l, "C170", 7, "100,001"); }, nullptr,
         {"decimais@" + std::to_string(c170)}},
        {"vírgula num inteiro", [](Linhas& l) { TrocaCampo(l, "C170", 2, "1,0"); }, nullptr,
         {"decimais@" + std::to_string(c170)}},
        {"CNPJ com 13 algarismos", [](Linhas& l) { TrocaCampo(l, "C010", 2, "1122233300018"); }, nullptr,
         {"tamanho-fixo@14"}},
        // The unit the item and its line use ("UN") is then not in 0190 either.
        {"texto longo demais", [](Linhas& l) { TrocaCampo(l, "0190", 2, "UNIDADE"); }, nullptr,
         {"tamanho-maximo@7", "unidade-inexistente@8", "unidade-inexistente@16"}},
        {"data que não existe", [](Linhas& l) { TrocaCampo(l, "C100", 10, "31022020"); }, nullptr,
         {"data@" + std::to_string(c100)}},
        {"campo obrigatório vazio", [](Linhas& l) { TrocaCampo(l, "0000", 8, ""); }, nullptr, {"campo-obrigatorio@1"}},
        // 3. Hierarchy and occurrence.
        {"item sem o seu documento", [](Linhas& l) { l.erase(Onde(l, "C100")); }, nullptr,
         {"sem-pai@" + std::to_string(c100)}},
        {"filhos fora de ordem",
         [](Linhas& l) { l.insert(Onde(l, "C990"), "|C111|123|1|"); }, nullptr,
         {"ordem@" + std::to_string(c170 + 1)}},
        {"registro único repetido", [](Linhas& l) { l.insert(Onde(l, "0140"), "|0110|1|1|1||"); }, nullptr,
         {"ocorrencia@5"}},
        {"registro obrigatório ausente", [](Linhas& l) { l.erase(Onde(l, "0110")); }, nullptr,
         {"registro-obrigatorio@0"}},
        // 5. Values the layout lists.
        {"valor fora da lista", [](Linhas& l) { TrocaCampo(l, "C100", 2, "2"); }, nullptr,
         {"valor-invalido@" + std::to_string(c100)}},
    };
    for (const Caso& c : casos) {
        Linhas linhas = base;
        if (c.nasLinhas) c.nasLinhas(linhas);
        std::string bytes = FechaArquivo(linhas);
        if (c.nosBytes) c.nosBytes(bytes);
        const Resultado r = Confere(bytes);
        EXPECT_EQ(RegrasELinhas(r), c.esperado) << c.nome << "\n" << Texto(r);
    }
}

// Every finding line starts "linha N ", names register, field and rule, and the report ends
// with the summary; an error is counted once.
TEST(Conferencia, FormaDoRelatorio) {
    auto linhas = Limpo();
    TrocaCampo(linhas, "C170", 7, "100,001");
    const Resultado r = Confere(FechaArquivo(linhas));
    ASSERT_EQ(r.achados.size(), 1u);
    EXPECT_EQ(conferencia::FormataAchado(r.achados[0]),
              "linha 16 C170 VL_ITEM [decimais] erro: O campo 07 (VL_ITEM) tem 3 casas decimais (\"100,001\"); o leiaute "
              "admite no máximo 2.");
    EXPECT_EQ(conferencia::Relatorio(r), conferencia::FormataAchado(r.achados[0]) + "\n" +
                                            "Conferência: 1 erro, 0 advertências em 61 linhas.\n");
}

// Whatever arrives, the check ends with findings, never a crash or a hang.
TEST(Conferencia, EntradaRuim) {
    struct Caso {
        const char* nome;
        std::string bytes;
        std::vector<std::string> regras;  // the distinct rules found, sorted
    };
    const std::string limpo = FechaArquivo(Limpo());
    std::string binario;
    std::mt19937 gerador(7);
    for (int i = 0; i < 100000; ++i) binario += static_cast<char>(gerador() & 0xFF);
    const std::string longa = "|0000|006|0|||01012020|31012020|" + std::string(10 << 20, 'X') + "|\r\n";
    std::string comLongaNoMeio = limpo;
    comLongaNoMeio.insert(limpo.find("|0190|"), "|0190|" + std::string(10 << 20, 'U') + "|\r\n");
    const std::vector<Caso> casos = {
        {"vazio", "", {"arquivo-vazio"}},
        {"outro arquivo", "nome;valor\r\nabc;1\r\n", {"forma-da-linha", "nao-e-efd"}},
        {"outro registro primeiro", "|C100|0|\r\n" + limpo, {"nao-e-efd"}},
        {"binário", binario, {}},
        {"linha de 10 MB no início", longa + limpo, {"linha-longa", "nao-e-efd"}},
        {"linha de 10 MB no meio", comLongaNoMeio, {"9999-contagem", "linha-longa"}},
        {"truncado no meio de uma linha", limpo.substr(0, limpo.find("|C170|") + 20),
         {"bloco-ausente", "encerramento-bloco", "fim-de-linha", "forma-da-linha", "registro-obrigatorio"}},
        {"só o começo do 0000", "|0000|006|",
         {"bloco-ausente", "encerramento-bloco", "fim-de-linha", "qtd-campos", "registro-obrigatorio"}},
    };
    for (const Caso& c : casos) {
        const Resultado r = Confere(c.bytes);
        std::set<std::string> regras;
        for (const auto& a : r.achados) regras.insert(std::string(a.regra));
        for (const auto& [regra, n] : r.omitidos) regras.insert(std::string(regra));
        if (std::string(c.nome) == "binário") {
            // Junk is not an EFD file: one finding says so and nothing else is read.
            EXPECT_TRUE(regras.count("nao-e-efd")) << Texto(r);
            EXPECT_LE(r.achados.size(), 3u) << Texto(r);
            continue;
        }
        EXPECT_EQ(std::vector<std::string>(regras.begin(), regras.end()), c.regras) << c.nome << "\n" << Texto(r);
        EXPECT_GT(r.erros, 0u) << c.nome;
    }
}

// Random truncations and byte flips of a golden file: every one is read to the end. (The
// sanitizer build runs this under AddressSanitizer and UndefinedBehaviorSanitizer.)
TEST(Conferencia, TruncamentosETrocasAleatorias) {
    const std::string golden = teste::LeBytes(std::filesystem::path(PASTA_GOLDEN) / "padrao_0001_012024.txt");
    ASSERT_FALSE(golden.empty());
    std::mt19937 gerador(20261212);
    for (int i = 0; i < 300; ++i) {
        std::string bytes = golden;
        if (i % 3 == 0) bytes.resize(gerador() % bytes.size());
        const int trocas = 1 + static_cast<int>(gerador() % 8);
        for (int t = 0; t < trocas && !bytes.empty(); ++t) bytes[gerador() % bytes.size()] = static_cast<char>(gerador() & 0xFF);
        const Resultado r = Confere(bytes, 1 + gerador() % 4096);
        EXPECT_EQ(r.linhas, static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n') +
                                                        (bytes.empty() || bytes.back() == '\n' ? 0 : 1)));
    }
}

TEST(Conferencia, ArquivoQueNaoSePodeLer) {
    teste::PastaTemporaria pasta;
    EXPECT_THROW(conferencia::ConfereArquivo(pasta.Arquivo("nao-existe.txt")), conferencia::ErroConferencia);
    try {
        conferencia::ConfereArquivo(pasta.Path().string());
        ADD_FAILURE() << "a folder was read";
    } catch (const conferencia::ErroConferencia& e) {
        EXPECT_EQ(std::string(e.what()), "\"" + pasta.Path().string() + "\" é uma pasta, não um arquivo.");
    }
}

// efd-amostra's file of every layout version, for a period in which that version is in
// force: nothing outside block M. Its block M holds illustrative figures, not an assessment
// of its documents (the bases differ from version to version with the registers each has),
// so only the findings of block M remain.
TEST(Conferencia, AmostraDeCadaVersaoSoTemAchadosNoBlocoM) {
    struct Caso { const char* versao; util::Data ini, fim; };
    const Caso casos[] = {
        {"3.2.0", util::Data::FromYMD(2024, 1, 1), util::Data::FromYMD(2024, 1, 31)},
        {"3.1.0", util::Data::FromYMD(2019, 1, 1), util::Data::FromYMD(2019, 1, 31)},
        {"2.0.2", util::Data::FromYMD(2018, 6, 1), util::Data::FromYMD(2018, 6, 30)},
        {"2.0.1", util::Data::FromYMD(2013, 12, 1), util::Data::FromYMD(2013, 12, 31)},
        {"2.0.0", util::Data::FromYMD(2012, 1, 1), util::Data::FromYMD(2012, 1, 31)},
        {"1.0.1", util::Data::FromYMD(2011, 6, 1), util::Data::FromYMD(2011, 6, 30)},
        {"1.0.0", util::Data::FromYMD(2011, 4, 1), util::Data::FromYMD(2011, 4, 30)},
    };
    for (const Caso& c : casos) [&] {
        SCOPED_TRACE(c.versao);
        teste::PastaTemporaria pasta;
        amostra::OpcoesAmostra o;
        ASSERT_TRUE(amostra::VersaoDoLayout(c.versao, o.versao));
        o.inicio = c.ini;
        o.fim = c.fim;
        const std::string arquivo = pasta.Arquivo("amostra.txt");
        amostra::GeraAmostra(o, arquivo);
        const Resultado r = conferencia::ConfereArquivo(arquivo);
        std::vector<std::string> foraDoBlocoM;
        for (const auto& a : r.achados)
            if (a.registro.empty() || a.registro[0] != 'M') foraDoBlocoM.push_back(conferencia::FormataAchado(a));
        EXPECT_EQ(foraDoBlocoM, std::vector<std::string>{});
        EXPECT_EQ(r.omitidos.size(), 0u);
    }();
}
