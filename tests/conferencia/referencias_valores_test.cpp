// The file check's references and values: the clean hand-made file with one planted fault per
// rule, and the documents the guide exempts, which must stay clean.
#include <gtest/gtest.h>

#include <functional>

#include "ArquivoDeTeste.h"
#include "conferencia/Conferencia.h"

using namespace teste;

namespace {

using Linhas = std::vector<std::string>;

struct Caso {
    const char* nome;
    std::function<void(Linhas&)> planta;
    std::vector<std::string> esperado;  // "regra@linha", exactly
};

void Confere(const std::vector<Caso>& casos) {
    for (const Caso& c : casos) {
        Linhas linhas = Limpo();
        c.planta(linhas);
        const conferencia::Resultado r = teste::Confere(FechaArquivo(linhas));
        EXPECT_EQ(RegrasELinhas(r), c.esperado) << c.nome << "\n" << conferencia::Relatorio(r);
    }
}

void Insere(Linhas& l, const std::string& antesDe, const Linhas& novas) {
    l.insert(Onde(l, antesDe), novas.begin(), novas.end());
}

// The clean file's purchase (C100 at line 15, C170 at 16) as a sale of the company's own, so
// that the access key is checked against C010 and 0000.
const std::string kC100Propria =
    "|C100|1|0|F0001|55|00|1|789|35200111222333000181550010000007891123456788|10012020|10012020|100,00|1|0|0|"
    "100,00|9|0|0|0|0|0|0|0|0|0|0|0|0|";
const std::string kC170 =
    "|C170|1|PRD001||1|UN|100,00|0|0|090|5102||0|0|0|0|0|0|0|||0|0|0|98|0|0|||0|98|0|0|||0|1.01.03.01|";

// Block F with one operation, clean: the cost centre and the item of F100 are in block 0.
void ComBlocoF(Linhas& l) {
    Insere(l, "0990", {"|0600|01012020|CC01|CENTRO DE CUSTOS UM|"});
    TrocaCampo(l, "F001", 2, "0");
    Insere(l, "F990",
           {"|F010|11222333000181|", "|F100|0|F0001|PRD001|15012020|50,00|98|0|0|0|98|0|0|0|13|0|1.01.03.01|CC01||"});
}

// Block D with a CT-e of the supplier (a São Paulo company), clean: its key carries the
// supplier's CNPJ root and state.
void ComBlocoD(Linhas& l) {
    TrocaCampo(l, "D001", 2, "0");
    Insere(l, "D990",
           {"|D010|11222333000181|",
            "|D100|0|1|F0001|57|00|1||555|35200111444777000161570010000005551123456786|12012020|12012020|0||50,00|0|0|"
            "50,00|50,00|0|0||1.01.03.01|",
            "|D101|2|50,00|98|13|0|0|0|1.01.03.01|", "|D105|2|50,00|98|13|0|0|0|1.01.03.01|"});
}

// Block 1 with one lucro presumido consolidation (1900), clean.
void ComBloco1(Linhas& l) {
    TrocaCampo(l, "1001", 2, "0");
    Insere(l, "1990", {"|1900|11222333000181|01|1||00|100,00|1|01|01|5102||1.01.03.01|"});
}

// January 2012 in layout `versao`: both 001 and 002 serve periods before July 2012.
void Periodo2012(Linhas& l, const char* versao) {
    MudaPeriodo(l, versao, "012012");
    *Onde(l, "0110") = "|0110|1|1|1|";              // four fields before 003
    TrocaCampo(l, "C100", 9, "");                   // a third party's key is optional until March 2012
    l.erase(Onde(l, "I001"), Onde(l, "I990") + 1);  // block I comes with 003
}

}  // namespace

// One planted fault per rule of references and values; each names its rule and line, and only
// it (a rule that fires too often fails its row).
TEST(ReferenciasValores, UmaFalhaPlantadaPorRegra) {
    const std::vector<Caso> casos = {
        // References to block 0's tables.
        {"participante que não está no 0150",
         [](Linhas& l) { TrocaCampo(l, "C100", 4, "F0002"); },
         {"participante-inexistente@15"}},
        {"item que não está no 0200", [](Linhas& l) { TrocaCampo(l, "C170", 3, "PRD002"); }, {"item-inexistente@16"}},
        {"unidade que não está no 0190", [](Linhas& l) { TrocaCampo(l, "C170", 6, "KG"); }, {"unidade-inexistente@16"}},
        {"unidade do estoque (0200 UNID_INV) que não está no 0190",
         [](Linhas& l) { TrocaCampo(l, "0200", 6, "KG"); },
         {"unidade-inexistente@8"}},
        {"natureza que não está no 0400",
         [](Linhas& l) { TrocaCampo(l, "C170", 12, "VENDA"); },
         {"natureza-inexistente@16"}},
        {"informação complementar que não está no 0450",
         [](Linhas& l) { Insere(l, "C170", {"|C110|INF01|TEXTO|"}); },
         {"informacao-inexistente@16"}},
        {"conta que não está no 0500", [](Linhas& l) { TrocaCampo(l, "C170", 37, "9.99"); }, {"conta-inexistente@16"}},
        {"centro de custos que não está no 0600",
         [](Linhas& l) {
             ComBlocoF(l);
             TrocaCampo(l, "F100", 18, "CC02");
         },
         {"centro-de-custo-inexistente@23"}},
        {"estabelecimento do C010 que não está no 0140",
         [](Linhas& l) { TrocaCampo(l, "C010", 2, "11444777000161"); },
         {"estabelecimento-inexistente@14"}},
        // Unique keys.
        {"participante repetido no mesmo 0140", [](Linhas& l) { Insere(l, "0190", {l[5]}); }, {"chave-duplicada@7"}},
        {"documento repetido no mesmo C010",
         [](Linhas& l) {
             Insere(l, "C990", {l[14], l[15]});
         },
         {"chave-duplicada@17"}},
        // The repeated item is of value 0, so that the document's total still adds up.
        {"item repetido no mesmo documento", [](Linhas& l) { Insere(l, "C990", {ComCampo(l[15], 7, "0")}); },
         {"chave-duplicada@17"}},
        // Code tables and check digits.
        {"CST do PIS fora da tabela", [](Linhas& l) { TrocaCampo(l, "C170", 25, "48"); }, {"cst-pis@16"}},
        {"CST da Cofins fora da tabela", [](Linhas& l) { TrocaCampo(l, "C170", 31, "57"); }, {"cst-cofins@16"}},
        {"modelo fora da tabela 4.1.1",
         [](Linhas& l) {
             ComBloco1(l);
             TrocaCampo(l, "1900", 3, "5A");
         },
         {"modelo-documento@27"}},
        {"CNPJ com dígito errado", [](Linhas& l) { TrocaCampo(l, "0150", 5, "11444777000162"); }, {"cnpj@6"}},
        {"CPF com dígito errado", [](Linhas& l) { TrocaCampo(l, "0100", 3, "33839302111"); }, {"cpf@3"}},
        {"UF que não existe", [](Linhas& l) { TrocaCampo(l, "0140", 5, "XX"); }, {"uf@5"}},
        {"município que não existe", [](Linhas& l) { TrocaCampo(l, "0150", 8, "3550309"); }, {"municipio@6"}},
        {"participante com CNPJ e CPF",
         [](Linhas& l) { TrocaCampo(l, "0150", 6, "33839302110"); },
         {"participante-documento@6"}},
        {"participante do exterior com CNPJ",
         [](Linhas& l) { TrocaCampo(l, "0150", 4, "249"); },
         {"participante-documento@6"}},
        // The version and the period.
        {"versão 005 num período de 2020", [](Linhas& l) { TrocaCampo(l, "0000", 2, "005"); }, {"versao-do-periodo@1"}},
        {"período que não acaba no último dia do mês",
         [](Linhas& l) { TrocaCampo(l, "0000", 7, "30012020"); },
         {"periodo-da-escrituracao@1"}},
        {"documento de outro mês",
         [](Linhas& l) {
             TrocaCampo(l, "C100", 10, "10122019");
             TrocaCampo(l, "C100", 11, "10122019");
         },
         {"data-fora-do-periodo@15"}},
        {"conta alterada depois do período",
         [](Linhas& l) { TrocaCampo(l, "0500", 2, "01022020"); },
         {"data-apos-o-periodo@9"}},
        {"entrada antes da emissão",
         [](Linhas& l) { TrocaCampo(l, "C100", 11, "09012020"); },
         {"data-antes-da-emissao@15"}},
        // Fields the guide requires in some documents.
        {"NF-e de terceiros sem chave depois de abril de 2012",
         [](Linhas& l) { TrocaCampo(l, "C100", 9, ""); },
         {"obrigatorio-condicional@15"}},
        {"entrada sem a data da entrada",
         [](Linhas& l) { TrocaCampo(l, "C100", 11, ""); },
         {"obrigatorio-condicional@15"}},
        {"item de entrada com CFOP de saída",
         [](Linhas& l) { TrocaCampo(l, "C170", 11, "5102"); },
         {"cfop-operacao@16"}},
        // Access keys.
        {"chave com o dígito verificador errado",
         [](Linhas& l) { TrocaCampo(l, "C100", 9, "35200111444777000161550010000001231123456784"); },
         {"chave-acesso@15"}},
        {"chave de outro número", [](Linhas& l) { TrocaCampo(l, "C100", 8, "124"); }, {"chave-inconsistente@15"}},
        {"venda própria com a chave de outro CNPJ",
         [](Linhas& l) {
             *Onde(l, "C100") = ComCampo(kC100Propria, 9, "35200111444777000161550010000007891123456788");
             *Onde(l, "C170") = kC170;
         },
         {"chave-inconsistente@15"}},
        {"venda própria com a chave de outra UF",
         [](Linhas& l) {
             *Onde(l, "C100") = kC100Propria;
             *Onde(l, "C170") = kC170;
             TrocaCampo(l, "0000", 10, "RJ");
         },
         {"chave-inconsistente@15"}},
        {"operação com crédito sem participante",
         [](Linhas& l) {
             ComBlocoF(l);
             TrocaCampo(l, "F100", 3, "");
         },
         {"obrigatorio-condicional@23"}},
        {"CT-e com a chave de um emitente de outra UF",
         [](Linhas& l) {
             ComBlocoD(l);
             TrocaCampo(l, "D100", 10, "33200111444777000161570010000005551123456781");
         },
         {"chave-inconsistente@20"}},
        // The account.
        {"item sem conta em 2020", [](Linhas& l) { TrocaCampo(l, "C170", 37, ""); }, {"conta-obrigatoria@16"}},
        {"item sem conta em outubro de 2017 (só aviso)",
         [](Linhas& l) {
             MudaPeriodo(l, "003", "102017");
             TrocaCampo(l, "C170", 37, "");
         },
         {"conta-recomendada@16"}},
    };
    Confere(casos);
}

// What the guide exempts or allows: none of these is a fault.
TEST(ReferenciasValores, ExcecoesDoGuia) {
    const std::vector<Caso> casos = {
        {"NFC-e sem participante, com C175",
         [](Linhas& l) {
             *Onde(l, "C100") =
                 "|C100|1|0||65|00|001|456|35200111222333000181650010000004561123456783|10012020||100,00|0|0|0|100,00|"
                 "9|0|0|0|0|0||||||||";
             // Other exits (CST 49): a revenue that needs no contribution in block M.
             *Onde(l, "C170") = "|C175|5102|100,00|0|49|0|0|||0|49|0|0|||0|1.01.03.01||";
         },
         {}},
        {"NF-e própria cancelada: só a identificação",
         [](Linhas& l) {
             *Onde(l, "C100") =
                 "|C100|1|0||55|02|001|789|35200111222333000181550010000007891123456788|||||||||||||||||||||";
             l.erase(Onde(l, "C170"));
         },
         {}},
        {"numeração inutilizada: sem chave",
         [](Linhas& l) {
             *Onde(l, "C100") = "|C100|1|0||55|05|001|790||||||||||||||||||||||";
             l.erase(Onde(l, "C170"));
         },
         {}},
        {"nota de serviço cancelada: só a identificação",
         [](Linhas& l) {
             TrocaCampo(l, "A001", 2, "0");
             Insere(l, "A990", {"|A010|11222333000181|", "|A100|1|0||02|||55||||||||||||||"});
         },
         {}},
        {"conta dispensada de ECD (lucro presumido)",
         [](Linhas& l) { TrocaCampo(l, "C170", 37, "Dispensa de ECD - IN RFB n\xBA 1.774/2017"); },
         {}},
        {"regime de caixa: conta não exigida",
         [](Linhas& l) {
             *Onde(l, "0110") = "|0110|2|||1|";
             TrocaCampo(l, "C170", 37, "");
         },
         {}},
        {"versão 001 antes de julho de 2012", [](Linhas& l) { Periodo2012(l, "001"); }, {}},
        {"versão 002 antes de julho de 2012", [](Linhas& l) { Periodo2012(l, "002"); }, {}},
        {"o mesmo documento em dois estabelecimentos",
         [](Linhas& l) {
             const Linhas limpo = l;
             Insere(l, "0500", {"|0140||FILIAL|11222333000262|SP||3550308|||", limpo[5], limpo[6], limpo[7]});
             Insere(l, "C990", {"|C010|11222333000262|2|", limpo[14], limpo[15]});
         },
         {}},
        {"operações do bloco F com centro de custos e item", ComBlocoF, {}},
        {"CT-e de terceiros com a chave do emitente", ComBlocoD, {}},
        {"a mesma nota com outra chave a partir de abril de 2021",
         [](Linhas& l) {
             MudaPeriodo(l, "006", "052021");
             const Linhas limpo = l;
             Insere(l, "C990",
                    {ComCampo(limpo[14], 9, "35200111444777000161550010000001231123456791"), limpo[15]});
         },
         {}},
        {"consolidação do lucro presumido (1900)", ComBloco1, {}},
    };
    Confere(casos);
}

// A rule that fires on line after line lists its first findings and counts the rest: the
// totals are every finding's, the omitted count is the remainder.
TEST(ReferenciasValores, AchadosAlemDosListadosSaoContados) {
    Linhas linhas = Limpo();
    Linhas participantes;
    for (int i = 0; i < 600; ++i)
        participantes.push_back("|0150|P" + std::to_string(1000 + i) +
                                "|PARTICIPANTE|1058|11444777000162|||3550308||RUA A|1||CENTRO|");
    Insere(linhas, "0190", participantes);
    const conferencia::Resultado r = teste::Confere(FechaArquivo(linhas));
    EXPECT_EQ(r.erros, 600u);
    EXPECT_EQ(r.achados.size(), 500u);
    ASSERT_EQ(r.omitidos.size(), 1u);
    EXPECT_EQ(r.omitidos[0].first, "cnpj");
    EXPECT_EQ(r.omitidos[0].second, 100u);
}
