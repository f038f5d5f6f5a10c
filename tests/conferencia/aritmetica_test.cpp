// The file check's arithmetic: a small file whose block M adds up (a purchase with credit at
// CST 50, a sale at CST 01 and one at CST 06), then one fault planted per row with exactly the
// findings it must give, and rows where a rule must stay silent (ties at half a cent, zero and
// empty bases, rates by unit, the older form of M210/M610).
#include <gtest/gtest.h>

#include <functional>

#include "ArquivoDeTeste.h"
#include "conferencia/Conferencia.h"
#include "conferencia/Decimal.h"

using namespace teste;
using Linhas = std::vector<std::string>;

namespace {

// An item of a document: PRD001 worth `valor`, with its CFOP and the PIS/COFINS fields 25 to 36
// (CST, base, rate, quantity, rate by unit, value; the same for COFINS).
std::string C170(int numero, const std::string& valor, const std::string& cfop, const std::string& pisCofins) {
    return "|C170|" + std::to_string(numero) + "|PRD001||1|UN|" + valor + "|0|0|000|" + cfop +
           "||0|0|0|0|0|0|0|||0|0|0|" + pisCofins + "|1.01.03.01|";
}

// The clean file with its purchase taking credit at CST 50, a sale of 1000,00 at CST 01 and
// 500,00 at CST 06 (zero rate), and block M made of those: M100/M105 and M500/M505 for the
// credit, M200/M205/M210 and M600/M605/M610 for the contribution, M400/M410 and M800/M810 for
// the zero-rate revenue. Nothing in it is a finding.
Linhas ComApuracao() {
    Linhas l = Limpo();
    TrocaCampo(l, "C100", 26, "1,65");
    TrocaCampo(l, "C100", 27, "7,60");
    *Onde(l, "C170") = C170(1, "100,00", "1102", "50|100,00|1,6500|||1,65|50|100,00|7,6000|||7,60");
    l.insert(Onde(l, "C990"),
             {
                 "|C100|1|0|F0001|01|00|1|124||15012020|15012020|1500,00|0|0|0|1500,00|9|0|0|0|0|0|0|0|0|16,50|76,00|0|0|",
                 C170(1, "1000,00", "5102", "01|1000,00|1,6500|||16,50|01|1000,00|7,6000|||76,00"),
                 C170(2, "500,00", "5102", "06|0|0|||0|06|0|0|||0"),
             });
    const auto m001 = Onde(l, "M001");
    l.erase(m001, m001 + 2);
    l.insert(Onde(l, "1001"),
             {
                 "|M001|0|",
                 "|M100|101|0|100,00|1,6500|||1,65|0,00|0,00|0,00|1,65|0|1,65|0,00|",
                 "|M105|01|50|100,00||100,00|100,00||||",
                 "|M200|16,50|1,65|0,00|14,85|0,00|0,00|14,85|0,00|0,00|0,00|0,00|14,85|",
                 "|M205|08|691201|14,85|",
                 "|M210|01|1500,00|1000,00|0,00|0,00|1000,00|1,6500|||16,50|0,00|0,00|0,00|0,00|16,50|",
                 "|M400|06|500,00|1.01.03.01||",
                 "|M410|101|500,00|1.01.03.01||",
                 "|M500|101|0|100,00|7,6000|||7,60|0,00|0,00|0,00|7,60|0|7,60|0,00|",
                 "|M505|01|50|100,00||100,00|100,00||||",
                 "|M600|76,00|7,60|0,00|68,40|0,00|0,00|68,40|0,00|0,00|0,00|0,00|68,40|",
                 "|M605|08|585601|68,40|",
                 "|M610|01|1500,00|1000,00|0,00|0,00|1000,00|7,6000|||76,00|0,00|0,00|0,00|0,00|76,00|",
                 "|M800|06|500,00|1.01.03.01||",
                 "|M810|101|500,00|1.01.03.01||",
                 "|M990|0|",
             });
    return l;
}

// The same file in layout 004 (June 2018, its first month): M210 and M610 in their form of twelve fields,
// with no adjustments of the base.
Linhas EmLeiaute004() {
    Linhas l = ComApuracao();
    TrocaCampo(l, "0000", 2, "004");
    TrocaCampo(l, "0000", 6, "01062018");
    TrocaCampo(l, "0000", 7, "30062018");
    TrocaCampo(l, "0500", 2, "01062018");
    for (auto& linha : l) {
        if (linha.compare(0, 6, "|C100|") != 0) continue;
        linha = ComCampo(ComCampo(ComCampo(ComCampo(linha, 5, "01"), 9, ""), 10, "10062018"), 11, "10062018");
    }
    *Onde(l, "M210") = "|M210|01|1500,00|1000,00|1,6500|||16,50|0,00|0,00|0,00|0,00|16,50|";
    *Onde(l, "M610") = "|M610|01|1500,00|1000,00|7,6000|||76,00|0,00|0,00|0,00|0,00|76,00|";
    return l;
}

// "C170" is the first line of the register, "C170:3" the third; "0" a finding of the file.
std::string Em(const Linhas& linhas, const std::string& onde) {
    if (onde == "0") return "0";
    const auto doisPontos = onde.find(':');
    const std::string reg = onde.substr(0, doisPontos);
    int vez = doisPontos == std::string::npos ? 1 : std::stoi(onde.substr(doisPontos + 1));
    for (std::size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].compare(0, 6, "|" + reg + "|") == 0 && --vez == 0) return std::to_string(i + 1);
    ADD_FAILURE() << "no " << onde;
    return "?";
}

struct Caso {
    const char* nome;
    std::function<void(Linhas&)> planta;
    std::vector<std::pair<std::string, std::string>> esperado;  // rule, where ("M100", "C170:2", "0")
};

void Confere(const Linhas& base, const std::vector<Caso>& casos) {
    for (const Caso& c : casos) {
        Linhas linhas = base;
        c.planta(linhas);
        std::vector<std::string> esperado;
        for (const auto& [regra, onde] : c.esperado) esperado.push_back(regra + "@" + Em(linhas, onde));
        const conferencia::Resultado r = teste::Confere(FechaArquivo(linhas));
        EXPECT_EQ(RegrasELinhas(r), esperado) << c.nome << "\n" << conferencia::Relatorio(r);
    }
}

// The sale's item at CST 01, the second C170 of the file.
void TrocaNaVenda(Linhas& l, std::size_t campo, const std::string& valor) {
    auto& linha = l[std::stoul(Em(l, "C170:2")) - 1];
    linha = ComCampo(linha, campo, valor);
}

// One more item in the sale, worth nothing (VL_MERC stays right), with these PIS/COFINS fields.
void ItemNaVenda(Linhas& l, const std::string& pisCofins) {
    l.insert(Onde(l, "C990"), C170(3, "0,00", "5102", pisCofins));
}

}  // namespace

TEST(Aritmetica, ArquivoComApuracaoNaoTemAchados) {
    for (const Linhas& l : {ComApuracao(), EmLeiaute004()}) {
        const conferencia::Resultado r = teste::Confere(FechaArquivo(l));
        EXPECT_EQ(r.erros + r.advertencias, 0u) << conferencia::Relatorio(r);
    }
}

// One fault per row. A fault that cannot be planted alone (a limit broken makes a difference
// negative; a changed total no longer matches its consolidation) lists what follows from it.
TEST(Aritmetica, UmaFalhaPlantadaPorRegra) {
    const std::vector<Caso> casos = {
        // Items and documents.
        {"VL_PIS do item fora de base × alíquota", [](Linhas& l) { TrocaNaVenda(l, 30, "16,52"); },
         {{"valor-do-tributo", "C170:2"}}},
        {"VL_COFINS do item fora de base × alíquota", [](Linhas& l) { TrocaNaVenda(l, 36, "75,98"); },
         {{"valor-do-tributo", "C170:2"}}},
        {"valor sem base nem alíquota", [](Linhas& l) { ItemNaVenda(l, "49|||||0,02|49|||||"); },
         {{"valor-do-tributo", "C170:4"}}},
        {"VL_MERC diferente da soma dos itens", [](Linhas& l) { TrocaCampo(l, "C100", 16, "100,01"); },
         {{"total-dos-itens", "C100"}}},
        {"0111 com o total errado",
         [](Linhas& l) { l.insert(Onde(l, "0140"), "|0111|100,00|0,00|0,00|0,00|100,01|"); },
         {{"soma-dos-campos", "0111"}}},
        // Credit.
        {"VL_CRED fora de base × alíquota", [](Linhas& l) { TrocaCampo(l, "M100", 5, "1,7000"); },
         {{"credito-apurado", "M100"}}},
        {"VL_CRED da Cofins fora de base × alíquota", [](Linhas& l) { TrocaCampo(l, "M500", 5, "7,7000"); },
         {{"credito-apurado", "M500"}}},
        {"crédito diferido maior que o apurado", [](Linhas& l) { TrocaCampo(l, "M100", 11, "2,00"); },
         {{"credito-diferido", "M100"}, {"credito-disponivel", "M100"}, {"diferimento", "M100"}}},
        {"crédito disponível fora da fórmula",
         [](Linhas& l) {
             TrocaCampo(l, "M100", 12, "1,70");
             TrocaCampo(l, "M100", 13, "1");
             TrocaCampo(l, "M100", 15, "0,05");
         },
         {{"credito-disponivel", "M100"}}},
        {"IND_DESC_CRED 0 sem descontar todo o crédito",
         [](Linhas& l) {
             TrocaCampo(l, "M100", 14, "1,00");
             TrocaCampo(l, "M100", 15, "0,65");
         },
         {{"credito-descontado", "M100"}, {"credito-consolidado", "M200"}}},
        {"saldo de crédito fora da fórmula", [](Linhas& l) { TrocaCampo(l, "M100", 15, "0,01"); },
         {{"saldo-de-credito", "M100"}}},
        {"M105 que não soma a base do M100", [](Linhas& l) { TrocaCampo(l, "M105", 7, "90,00"); },
         {{"base-do-credito", "M100"}, {"base-do-credito", "M105"}}},
        {"M110 sem o ajuste no M100", [](Linhas& l) { l.insert(Onde(l, "M200"), "|M110|1|0,10|01||AJUSTE||"); },
         {{"ajustes-do-credito", "M100"}}},
        {"M115 que não soma o seu ajuste",
         [](Linhas& l) {
             TrocaCampo(l, "M100", 9, "0,10");
             TrocaCampo(l, "M100", 10, "0,10");
             l.insert(Onde(l, "M200"),
                      {"|M110|1|0,10|01||AJUSTE||", "|M115|0,05|50|||10012020||1.01.03.01||", "|M110|0|0,10|01||ESTORNO||"});
         },
         {{"detalhe-dos-ajustes", "M110"}}},
        // Contribution.
        {"VL_CONT_APUR fora de base × alíquota", [](Linhas& l) { TrocaCampo(l, "M210", 11, "16,60"); },
         {{"contribuicao-apurada", "M210"}, {"contribuicao-do-periodo", "M210"}}},
        {"M210 sem a base de um item vendido",
         [](Linhas& l) { ItemNaVenda(l, "01|0,01|1,6500|||0,00|98|||||"); }, {{"base-da-contribuicao", "M210"}}},
        {"receita sem o seu M210", [](Linhas& l) { ItemNaVenda(l, "05|100,00|0,6500|||0,65|98|||||"); },
         {{"base-da-contribuicao", "0"}}},
        {"base ajustada fora da fórmula", [](Linhas& l) { TrocaCampo(l, "M210", 7, "1000,01"); },
         {{"base-ajustada", "M210"}}},
        {"M215 sem o ajuste no M210",
         [](Linhas& l) { l.insert(Onde(l, "M400"), "|M215|1|0,01|01||AJUSTE||1.01.03.01|11222333000181||"); },
         {{"ajustes-da-base", "M210"}}},
        {"M220 sem o ajuste no M210", [](Linhas& l) { l.insert(Onde(l, "M400"), "|M220|1|0,01|01||AJUSTE||"); },
         {{"ajustes-da-contribuicao", "M210"}}},
        {"VL_CONT_PER fora da fórmula", [](Linhas& l) { TrocaCampo(l, "M210", 16, "16,51"); },
         {{"contribuicao-consolidada", "M200"}, {"contribuicao-do-periodo", "M210"}}},
        {"M230 com crédito diferido que o M100 não tem",
         [](Linhas& l) { l.insert(Onde(l, "M400"), "|M230|11222333000181|0,00|0,00|0,00|0,01|101|"); },
         {{"diferimento", "M100"}}},
        // Consolidation.
        {"total a recolher fora da fórmula", [](Linhas& l) { TrocaCampo(l, "M200", 13, "14,86"); },
         {{"consolidacao", "M200"}}},
        {"retenção maior que a contribuição devida", [](Linhas& l) { TrocaCampo(l, "M200", 6, "20,00"); },
         {{"consolidacao", "M200"}, {"limite-de-desconto", "M200"}}},
        {"contribuição do período diferente dos M210", [](Linhas& l) { TrocaCampo(l, "M200", 2, "16,51"); },
         {{"consolidacao", "M200"}, {"contribuicao-consolidada", "M200"}}},
        {"contribuição da Cofins diferente dos M610", [](Linhas& l) { TrocaCampo(l, "M600", 2, "76,01"); },
         {{"consolidacao", "M600"}, {"contribuicao-consolidada", "M600"}}},
        {"crédito descontado diferente dos M100", [](Linhas& l) { TrocaCampo(l, "M200", 3, "1,60"); },
         {{"consolidacao", "M200"}, {"credito-consolidado", "M200"}}},
        {"M205 que não soma o valor a recolher", [](Linhas& l) { TrocaCampo(l, "M205", 4, "14,80"); },
         {{"recolher-por-codigo", "M200"}}},
        {"M605 ausente desde abril de 2014", [](Linhas& l) { l.erase(Onde(l, "M605")); },
         {{"recolher-por-codigo", "M600"}}},
        // Revenues without contribution.
        {"M410 que não soma o M400", [](Linhas& l) { TrocaCampo(l, "M410", 3, "400,00"); },
         {{"receitas-detalhadas", "M400"}}},
        {"M400 diferente das receitas de CST 06",
         [](Linhas& l) {
             TrocaCampo(l, "M400", 3, "400,00");
             TrocaCampo(l, "M410", 3, "400,00");
         },
         {{"receitas-nao-tributadas", "M400"}}},
        {"receita de CST 06 sem M800", [](Linhas& l) { l.erase(Onde(l, "M800"), Onde(l, "M810") + 1); },
         {{"receitas-nao-tributadas", "0"}}},
    };
    Confere(ComApuracao(), casos);
}

// Rows where the rules must stay silent, and the first row that must not.
TEST(Aritmetica, ArredondamentoEBasesQueNaoSaoFalhas) {
    const std::vector<Caso> casos = {
        // 10,00 × 1,65 % = 0,165: half away from zero gives 0,17; half to even and a cut give
        // 0,16; one cent is admitted either way.
        {"empate de meio centavo arredondado para cima", [](Linhas& l) { ItemNaVenda(l, "49|10,00|1,6500|||0,17|49|||||"); }, {}},
        {"empate de meio centavo cortado", [](Linhas& l) { ItemNaVenda(l, "49|10,00|1,6500|||0,16|49|||||"); }, {}},
        {"um centavo acima do arredondado", [](Linhas& l) { ItemNaVenda(l, "49|10,00|1,6500|||0,18|49|||||"); }, {}},
        {"dois centavos abaixo", [](Linhas& l) { ItemNaVenda(l, "49|10,00|1,6500|||0,15|49|||||"); },
         {{"valor-do-tributo", "C170:4"}}},
        {"base zero", [](Linhas& l) { ItemNaVenda(l, "49|0,00|1,6500|||0,00|49|0,00|7,6000|||0,00"); }, {}},
        {"tudo vazio", [](Linhas& l) { ItemNaVenda(l, "49||||||49|||||"); }, {}},
        // 2,000 units × 1,6500 reais = 3,30, with no base in value.
        {"alíquota por unidade", [](Linhas& l) { ItemNaVenda(l, "49|||2,000|1,6500|3,30|49|||2,000|7,6000|15,20"); }, {}},
        {"alíquota por unidade errada", [](Linhas& l) { ItemNaVenda(l, "49|||2,000|1,6500|3,33|49|||2,000|7,6000|15,20"); },
         {{"valor-do-tributo", "C170:4"}}},
        // A base near a trillion times 9,65 %: 96499999999,999035 exactly, 96500000000,00 rounded.
        {"base enorme", [](Linhas& l) { ItemNaVenda(l, "49|999999999999,99|9,6500|||96500000000,00|49|||||"); }, {}},
        // A purchase is no revenue: its CST 06 is not one M400 totals.
        {"compra com CST 06",
         [](Linhas& l) {
             auto& compra = l[std::stoul(Em(l, "C170")) - 1];
             compra = ComCampo(ComCampo(ComCampo(ComCampo(compra, 25, "06"), 26, "0"), 27, "0"), 30, "0");
         },
         {}},
        // The credit of a real-estate activity (109) comes from F205/F210, without base or rate.
        {"crédito sem base",
         [](Linhas& l) {
             *Onde(l, "M100") = "|M100|109|0|||||1,65|0,00|0,00|0,00|1,65|0|1,65|0,00|";
             l.erase(Onde(l, "M105"));
         },
         {}},
    };
    Confere(ComApuracao(), casos);
}

// Up to layout 004 M210/M610 have no adjusted base: the contribution is VL_BC_CONT × rate and
// VL_CONT_PER is field 13.
TEST(Aritmetica, M210NaFormaAte004) {
    const std::vector<Caso> casos = {
        {"contribuição fora de base × alíquota", [](Linhas& l) { TrocaCampo(l, "M210", 8, "16,60"); },
         {{"contribuicao-apurada", "M210"}, {"contribuicao-do-periodo", "M210"}}},
        {"contribuição do período fora da fórmula", [](Linhas& l) { TrocaCampo(l, "M610", 13, "76,01"); },
         {{"contribuicao-consolidada", "M600"}, {"contribuicao-do-periodo", "M610"}}},
    };
    Confere(EmLeiaute004(), casos);
}

// The numbers of the file are read exactly, and a product rounds half away from zero.
TEST(Aritmetica, NumerosExatos) {
    using conferencia::LeDecimal;
    struct Leitura {
        const char* texto;
        int casas;
        std::optional<std::int64_t> milionesimos;
    };
    const Leitura leituras[] = {
        {"1234,56", 2, 1'234'560'000}, {"0,000001", 6, 1}, {"", 2, 0}, {"7", 0, 7'000'000},
        {"1,655", 2, std::nullopt},    {"1,", 2, std::nullopt}, {",5", 2, std::nullopt},
        {"1.000,00", 2, std::nullopt}, {"-1,00", 2, std::nullopt}, {"1000000000000,00", 2, std::nullopt},
    };
    for (const Leitura& l : leituras) EXPECT_EQ(LeDecimal(l.texto, l.casas), l.milionesimos) << l.texto;

    struct Produto {
        const char* base;
        const char* aliquota;
        bool percentual;
        const char* centavos;
    };
    const Produto produtos[] = {
        {"10,00", "1,6500", true, "0,17"},    // 0,165: the tie goes up
        {"30,00", "1,6500", true, "0,50"},    // 0,495
        {"1,00", "0,0050", true, "0,00"},     // 0,00005
        {"2,000", "1,6500", false, "3,30"},   // by unit: no division by 100
        {"0,005", "1,0000", false, "0,01"},   // 0,005: the tie goes up
        {"999999999999,99", "9,6500", true, "96500000000,00"},
    };
    for (const Produto& p : produtos)
        EXPECT_EQ(conferencia::FormataDecimal(conferencia::ProdutoEmCentavos(*LeDecimal(p.base), *LeDecimal(p.aliquota),
                                                                             p.percentual)),
                  p.centavos)
            << p.base << " × " << p.aliquota;
}
