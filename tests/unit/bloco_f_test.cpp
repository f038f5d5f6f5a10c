/*
 * Unit tests for the F block writer. The BlocoF fixture configures a TBloco_F with a block 0
 * beside it and starts without data; ComDados switches F001 to data and adds an F010. Tests then
 * add records through the New calls, write with Escreve, and compare lines, register codes, field
 * counts per line, block 9 entries and messages. Besides field formats, they cover rules that drop
 * records, namely the F500 group in a 2011 period and F205 under a cumulative-only regime, and the
 * EListError raised when a record's parent is missing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/BlocoDeTeste.h"
#include "efd/EFDBloco_0_Class.h"
#include "efd/EFDBloco_F_Class.h"

using namespace efd;
using util::Currency;
using util::Data;

namespace {

// Start of the default period; the F500, F509, F510, F525, F550 and F559 records are written for
// this period but dropped for December 2011.
const Data kJan2012 = Data::FromYMD(2012, 1, 1);

// Block F for a period, with block 0 beside it (0110 decides F205), as the
// generation component leaves it: no data until a test says so.
struct BlocoF {
    // Its 0110, when one is added, decides whether F205 lines are written; the constructor sets
    // its 0000 layout version.
    TBloco_0 bloco0;
    TBloco_F f;
    // Collects the messages reported while writing, through the pointer given to
    // ConfiguraComoGerador.
    std::vector<std::string> erros;

    explicit BlocoF(Data ini = kJan2012) {
        teste::ConfiguraComoGerador(f, ini, ini.UltimoDiaDoMes(), &erros);
        f.Bloco_0 = &bloco0;
        // The latest layout, which has every register of the block.
        bloco0.Registro0000().COD_VER = TCodVer::vlVersao320;
        // Starting without data means Escreve alone gives just F001 and F990.
        f.RegistroF001().IND_MOV = TIndMov::imSemDados;
    }
    // Each call switches F001 to data and adds another F010; after a second call, the records
    // created next go under the second establishment.
    TRegistroF010* ComDados(const std::string& cnpj = "11222333000181") {
        f.RegistroF001().IND_MOV = TIndMov::imComDados;
        TRegistroF010* r = f.RegistroF010New();
        r->CNPJ = cnpj;
        return r;
    }
    // F001 writes the tree under it; F990 then writes the total line count including itself.
    std::vector<std::string> Escreve() {
        f.WriteRegistroF001();
        f.WriteRegistroF990();
        return teste::Linhas(f);
    }
};

}  // namespace

// F001 is written as 1 without data and as 0 with data; with data but no F010, nothing follows it
// and block 9 gets no entries.
TEST(BlocoF, WithoutDataOrWithoutEstablishmentOnlyOpensAndCloses) {
    BlocoF semDados;
    EXPECT_EQ(semDados.Escreve(), (std::vector<std::string>{"|F001|1|", "|F990|2|"}));
    EXPECT_TRUE(teste::Entradas(semDados.f).empty());

    // Opened with data but holding no F010: the opening line and nothing below.
    BlocoF semF010;
    semF010.f.RegistroF001().IND_MOV = TIndMov::imComDados;
    EXPECT_EQ(semF010.Escreve(), (std::vector<std::string>{"|F001|0|", "|F990|2|"}));
    EXPECT_TRUE(teste::Entradas(semF010.f).empty());
}

TEST(BlocoF, F100WritesBaseAndRateWithFourDecimals) {
    BlocoF b;
    b.ComDados();
    TRegistroF100* r = b.f.RegistroF100New();
    r->IND_OPER = TIndTpOperacaoReceita::indRepReceitaAuferida;
    r->COD_PART = "F0001";
    r->DT_OPER = Data::FromYMD(2012, 1, 15);
    r->VL_OPER = Currency::FromDouble(150.5);
    // VL_BC_COFINS 1000 bears no relation to VL_COFINS 11.44; values are written as given, with
    // bases and rates at four decimals (150,5000 and 1,6500).
    r->CST_PIS = TCstPis::stpisValorAliquotaNormal;
    r->VL_BC_PIS = Currency::FromDouble(150.5);
    r->ALIQ_PIS = Currency::FromDouble(1.65);
    r->VL_PIS = Currency::FromDouble(2.48);
    r->CST_COFINS = TCstCofins::stcofinsValorAliquotaNormal;
    r->VL_BC_COFINS = Currency::FromDouble(1000);
    r->ALIQ_COFINS = Currency::FromDouble(7.6);
    r->VL_COFINS = Currency::FromDouble(11.44);
    // Both empty values are written as empty fields between the COFINS amount and COD_CTA.
    r->NAT_BC_CRED = TNatBcCred::bccVazio;
    r->IND_ORIG_CRED = TIndOrigCred::opcVazio;
    r->COD_CTA = "3.01.01.001";
    r->DESC_DOC_OPER = "JUROS RECEBIDOS";
    TRegistroF111* p = b.f.RegistroF111New();
    p->NUM_PROC = "0001234";
    p->IND_PROC = TOrigemProcesso::opSecexRFB;

    const std::vector<std::string> esperado = {
        "|F001|0|",
        "|F010|11222333000181|",
        "|F100|1|F0001||15012012|150,50|01|150,5000|1,6500|2,48|01|1000,0000|7,6000|11,44|||3.01.01.001||"
        "JUROS RECEBIDOS|",
        "|F111|0001234|3|",
        "|F990|5|",
    };
    // F990 counts 5 lines: F001, F010, F100, F111 and F990.
    EXPECT_EQ(b.Escreve(), esperado);
    EXPECT_EQ(teste::Entradas(b.f), (std::map<std::string, int>{{"F010", 1}, {"F100", 1}, {"F111", 1}}));
    EXPECT_TRUE(b.erros.empty());
}

TEST(BlocoF, EveryRegisterInTreeOrderWithItsLayoutFieldCount) {
    BlocoF b;
    b.ComDados();
    // Each child goes under the parent created just before it, F111 under F100, F129 under F120
    // and so on; records stay at their defaults, since only order and field counts are checked
    // here.
    b.f.RegistroF100New();
    b.f.RegistroF111New();
    b.f.RegistroF120New();
    b.f.RegistroF129New();
    b.f.RegistroF130New();
    b.f.RegistroF139New();
    b.f.RegistroF150New();
    b.f.RegistroF200New();
    b.f.RegistroF205New();
    b.f.RegistroF210New();
    b.f.RegistroF211New();
    b.f.RegistroF500New();
    b.f.RegistroF509New();
    b.f.RegistroF510New();
    b.f.RegistroF519New();
    b.f.RegistroF525New();
    b.f.RegistroF550New();
    b.f.RegistroF559New();
    b.f.RegistroF560New();
    b.f.RegistroF569New();
    b.f.RegistroF600New();
    b.f.RegistroF700New();
    b.f.RegistroF800New();
    // A second establishment: its records follow it, after the whole first one.
    b.ComDados("");
    b.f.RegistroF800New();

    const auto linhas = b.Escreve();
    const std::vector<std::string> ordem = {
        "F001", "F010", "F100", "F111", "F120", "F129", "F130", "F139", "F150", "F200", "F205", "F210", "F211",
        "F500", "F509", "F510", "F519", "F525", "F550", "F559", "F560", "F569", "F600", "F700", "F800",
        "F010", "F800", "F990"};
    EXPECT_EQ(teste::Codigos(linhas), ordem);

    // Fields per line in the published layout, REG included.
    const std::map<std::string, int> campos = {
        {"F001", 2}, {"F010", 2}, {"F100", 19}, {"F111", 3}, {"F120", 18}, {"F129", 3}, {"F130", 21},
        {"F139", 3}, {"F150", 14}, {"F200", 22}, {"F205", 18}, {"F210", 11}, {"F211", 3}, {"F500", 16},
        {"F509", 3}, {"F510", 16}, {"F519", 3}, {"F525", 11}, {"F550", 16}, {"F559", 3}, {"F560", 16},
        {"F569", 3}, {"F600", 11}, {"F700", 8}, {"F800", 9}, {"F990", 2}};
    // teste::Campos counts a line's fields, which are compared with the map entry for that line's
    // code.
    for (const auto& l : linhas) EXPECT_EQ(teste::Campos(l), campos.at(teste::Codigos({l})[0])) << l;

    // The F990 count equals the number of lines written, itself included.
    EXPECT_EQ(linhas.back(), "|F990|" + std::to_string(linhas.size()) + "|");
    std::map<std::string, int> entradas;
    // Block 9 entries count every written code except F001 and F990, so F010 and F800 appear with
    // 2.
    for (const auto& c : ordem)
        if (c != "F001" && c != "F990") ++entradas[c];
    EXPECT_EQ(teste::Entradas(b.f), entradas);
}

TEST(BlocoF, FieldFormsOfTheOtherRegisters) {
    struct Caso {
        const char* nome;
        std::function<void(TBloco_F&)> preenche;
        std::string linha;
    };
    const Caso casos[] = {
        {"F500: base F2, rates F4, no CFOP empty",
         [](TBloco_F& f) {
             TRegistroF500* r = f.RegistroF500New();
             r->VL_REC_CAIXA = Currency::FromDouble(1000);
             r->VL_BC_PIS = 1000;
             r->ALIQ_PIS = 0.65;
             r->VL_PIS = Currency::FromDouble(6.5);
             r->CST_COFINS = TCstCofins::stcofinsAliquotaZero;
             r->VL_BC_COFINS = 1000;
             r->ALIQ_COFINS = 3;
             r->VL_COFINS = Currency::FromDouble(30);
             r->COD_MOD = "55";
             r->COD_CTA = "3.01";
         },
         "|F500|1000,00|01|0,00|1000,00|0,6500|6,50|06|0,00|1000,00|3,0000|30,00|55||3.01||"},
        {"F510: quantities with three decimals, per-unit rates with four, CFOP in four digits",
         [](TBloco_F& f) {
             TRegistroF510* r = f.RegistroF510New();
             r->QUANT_BC_PIS = Currency::FromDouble(12.345);
             r->ALIQ_PIS_QUANT = Currency::FromDouble(0.1234);
             // A CFOP below 1000 is padded to four digits, 0512; an unset CFOP is written empty,
             // never 0000.
             r->CFOP = 512;
         },
         "|F510|0,00|01|0,00|12,345|0,1234|0,00|01|0,00|0,000|0,0000|0,00||0512|||"},
        {"F510 without CFOP: empty, never 0000",
         [](TBloco_F& f) { f.RegistroF510New(); },
         "|F510|0,00|01|0,00|0,000|0,0000|0,00|01|0,00|0,000|0,0000|0,00|||||"},
        {"F550 with CFOP",
         [](TBloco_F& f) {
             TRegistroF550* r = f.RegistroF550New();
             r->VL_REC_COMP = Currency::FromDouble(10);
             r->CFOP = 5102;
         },
         "|F550|10,00|01|0,00|0,00|0,0000|0,00|01|0,00|0,00|0,0000|0,00||5102|||"},
        {"F559: the process as given, never filled with zeros; empty origin written 0",
         [](TBloco_F& f) {
             f.RegistroF550New();
             TRegistroF559* p = f.RegistroF559New();
             p->NUM_PROC = "12345";
             // An empty origin is written as 0 rather than left empty.
             p->IND_PROC = TOrigemProcesso::opNenhum;
         },
         "|F559|12345|0|"},
        {"F560: quantities F3, per-unit rates F4",
         [](TBloco_F& f) {
             TRegistroF560* r = f.RegistroF560New();
             r->QUANT_BC_PIS = 12.5;
             r->ALIQ_PIS_QUANT = 0.1;
         },
         "|F560|0,00|01|0,00|12,500|0,1000|0,00|01|0,00|0,000|0,0000|0,00|||||"},
        {"F130: zero part not in the credit base is empty",
         [](TBloco_F& f) {
             TRegistroF130* r = f.RegistroF130New();
             r->NAT_BC_CRED = TNatBcCred::bccMaqCredAquisicao;
             r->IDENT_BEM_IMOB = TIdentBemImob::iocMaquinas;
             r->IND_UTIL_BEM_IMOB = TIndUtilBemImob::ubiOutros;
             r->MES_OPER_AQUIS = "122011";
             r->VL_OPER_AQUIS = Currency::FromDouble(1200);
             r->VL_BC_CRED = Currency::FromDouble(1200);
             r->IND_NR_PARC = TIndNrParc::inr48Meses;
             // The part not in the credit base is field 8, empty here because it is zero; 1200
             // appears in both the acquisition value and the credit base.
             r->ALIQ_PIS = 1.65;
         },
         "|F130|10|04|0|9|122011|1200,00||1200,00|4|01|0,00|1,6500|0,00|01|0,00|0,0000|0,00||||"},
        {"F600: base of the withholding F4",
         [](TBloco_F& f) {
             TRegistroF600* r = f.RegistroF600New();
             r->IND_NAT_RET = TIndNatRet::indOutrasRetencoes;
             r->DT_RET = Data::FromYMD(2012, 1, 20);
             r->VL_BC_RET = 1000;
             r->VL_RET = Currency::FromDouble(46.5);
             r->COD_REC = "5952";
             r->IND_NAT_REC = TIndNatRec::indNatRecCumulativa;
             r->CNPJ = "11222333000181";
             r->IND_DEC = "0";
         },
         "|F600|99|20012012|1000,0000|46,50|5952|1|11222333000181|0,00|0,00|0|"},
        {"F700 and its codes",
         [](TBloco_F& f) {
             TRegistroF700* r = f.RegistroF700New();
             r->IND_ORI_DED = TIndOriDed::indOutrasDeducoes;
             r->IND_NAT_DED = TIndNatDed::indAcumulativa;
             r->VL_DED_PIS = Currency::FromDouble(1);
         },
         "|F700|99|1|1,00|0,00|0,00|||"},
        {"F800: credit type code",
         [](TBloco_F& f) {
             TRegistroF800* r = f.RegistroF800New();
             r->IND_NAT_EVEN = "01";
             r->DT_EVEN = Data::FromYMD(2011, 11, 30);
             // The credit type is written as its three-digit code (399 in the expected line); the
             // unset fields before it are empty.
             r->COD_CRED = TCodCred::ccRecExportacaoOutros;
             r->PER_CRED_CIS = Currency::FromDouble(100);
         },
         "|F800|01|30112011|||399|0,00|0,00|100,00|"},
    };
    for (const auto& c : casos) {
        BlocoF b;
        b.ComDados();
        c.preenche(b.f);
        const auto linhas = b.Escreve();
        // The register code is read from characters 1 to 4 of the expected line.
        const std::string reg = c.linha.substr(1, 4);
        // Exactly one line of that code is expected, so in a case that creates a parent (F550 for
        // F559) only the child line is compared.
        EXPECT_EQ(teste::LinhasDe(linhas, reg), std::vector<std::string>{c.linha}) << c.nome;
    }
}

TEST(BlocoF, CashAndAccrualRevenueOnlyFromJanuary2012) {
    struct Caso { Data ini; bool escritos; };
    const Caso casos[] = {{Data::FromYMD(2011, 12, 1), false}, {kJan2012, true}};
    for (const auto& c : casos) {
        BlocoF b(c.ini);
        b.ComDados();
        b.f.RegistroF500New();
        b.f.RegistroF509New();
        b.f.RegistroF510New();
        b.f.RegistroF525New();
        b.f.RegistroF550New();
        b.f.RegistroF559New();
        b.f.RegistroF560New();  // no date rule
        const auto codigos = teste::Codigos(b.Escreve());
        const std::vector<std::string> esperado =
            c.escritos ? std::vector<std::string>{"F001", "F010", "F500", "F509", "F510", "F525", "F550", "F559",
                                                  "F560", "F990"}
                       : std::vector<std::string>{"F001", "F010", "F560", "F990"};
        EXPECT_EQ(codigos, esperado) << c.ini.Formata("dd/mm/yyyy");
        // Dropped records are not counted either: each of these counts is 0 in the 2011 period,
        // while F560 stays 1 in both.
        const int n = c.escritos ? 1 : 0;
        EXPECT_EQ(b.f.RegistroF500Count, n);
        EXPECT_EQ(b.f.RegistroF509Count, n);
        EXPECT_EQ(b.f.RegistroF510Count, n);
        EXPECT_EQ(b.f.RegistroF525Count, n);
        EXPECT_EQ(b.f.RegistroF550Count, n);
        EXPECT_EQ(b.f.RegistroF559Count, n);
        EXPECT_EQ(b.f.RegistroF560Count, 1);
    }
}

TEST(BlocoF, F205ForEveryF200UnlessTheRegimeIsOnlyCumulative) {
    struct Caso { TCodIncTrib regime; bool comF205; };
    const Caso casos[] = {
        {TCodIncTrib::codEscrOpIncNaoCumulativo, true},
        {TCodIncTrib::codEscrOpIncCumulativo, false},
        {TCodIncTrib::codEscrOpIncAmbos, true},
    };
    for (const auto& c : casos) {
        BlocoF b;
        // Added before writing, this 0110 sets the regime that decides whether F205 lines are
        // written.
        b.bloco0.Registro0110New()->COD_INC_TRIB = c.regime;
        b.ComDados();
        b.f.RegistroF200New();  // its F205 untouched: still written
        b.f.RegistroF200New();
        // This F205 goes under the second F200; under a regime other than cumulative-only, the
        // first F200 still gets an F205 written from defaults.
        TRegistroF205* r = b.f.RegistroF205New();
        r->VL_CUS_INC_ACUM = Currency::FromDouble(500);
        r->ALIQ_PIS = 1.65;
        r->CST_COFINS = TCstCofins::stcofinsOperCredExcRecTribMercInt;
        r->ALIQ_COFINS = 7.6;
        b.f.RegistroF210New();
        const auto linhas = b.Escreve();
        const std::vector<std::string> esperado =
            c.comF205 ? std::vector<std::string>{"F001", "F010", "F200", "F205", "F200", "F205", "F210", "F990"}
                      : std::vector<std::string>{"F001", "F010", "F200", "F200", "F210", "F990"};
        EXPECT_EQ(teste::Codigos(linhas), esperado) << Codigo(c.regime);
        // The count follows the lines written, not the New calls: one F205New gives 2 under a
        // regime with F205, and 0 under the cumulative-only regime.
        EXPECT_EQ(b.f.RegistroF205Count, c.comF205 ? 2 : 0);
        if (c.comF205) {
            // Index 1 is the F205 filled here, under the second F200: 500,00 in field 4, rates
            // 1,6500 and 7,6000, and COFINS CST 50.
            EXPECT_EQ(teste::LinhasDe(linhas, "F205")[1],
                      "|F205|0,00|0,00|500,00|0,00|0,00|01|1,6500|0,00|0,00|0,00|0,00|50|7,6000|0,00|0,00|0,00|0,00|");
        }
    }
}

TEST(BlocoF, NewWithoutItsParentFailsAndAddsNothing) {
    BlocoF b;
    const std::vector<std::pair<const char*, std::function<void()>>> semF010 = {
        {"F100", [&] { b.f.RegistroF100New(); }}, {"F120", [&] { b.f.RegistroF120New(); }},
        {"F130", [&] { b.f.RegistroF130New(); }}, {"F150", [&] { b.f.RegistroF150New(); }},
        {"F200", [&] { b.f.RegistroF200New(); }}, {"F500", [&] { b.f.RegistroF500New(); }},
        {"F510", [&] { b.f.RegistroF510New(); }}, {"F525", [&] { b.f.RegistroF525New(); }},
        {"F550", [&] { b.f.RegistroF550New(); }}, {"F560", [&] { b.f.RegistroF560New(); }},
        {"F600", [&] { b.f.RegistroF600New(); }}, {"F700", [&] { b.f.RegistroF700New(); }},
        {"F800", [&] { b.f.RegistroF800New(); }},
    };
    // Without an F010, each top-level record throws.
    for (const auto& [reg, novo] : semF010) EXPECT_THROW(novo(), EListError) << reg;

    // With an F010 but no parents, each child throws and adds nothing, so only F001, F010 and F990
    // are written, and F990 counts 3.
    b.ComDados();
    const std::vector<std::pair<const char*, std::function<void()>>> semPai = {
        {"F111", [&] { b.f.RegistroF111New(); }}, {"F129", [&] { b.f.RegistroF129New(); }},
        {"F139", [&] { b.f.RegistroF139New(); }}, {"F205", [&] { b.f.RegistroF205New(); }},
        {"F210", [&] { b.f.RegistroF210New(); }}, {"F211", [&] { b.f.RegistroF211New(); }},
        {"F509", [&] { b.f.RegistroF509New(); }}, {"F519", [&] { b.f.RegistroF519New(); }},
        {"F559", [&] { b.f.RegistroF559New(); }}, {"F569", [&] { b.f.RegistroF569New(); }},
    };
    for (const auto& [reg, novo] : semPai) EXPECT_THROW(novo(), EListError) << reg;
    EXPECT_EQ(b.Escreve(), (std::vector<std::string>{"|F001|0|", "|F010|11222333000181|", "|F990|3|"}));
}

// An empty CNPJ is written as fourteen zeros and produces no message.
TEST(BlocoF, EmptyCnpjIsFourteenZerosWithoutMessage) {
    BlocoF b;
    b.ComDados("");
    EXPECT_EQ(teste::LinhasDe(b.Escreve(), "F010"), std::vector<std::string>{"|F010|00000000000000|"});
    EXPECT_TRUE(b.erros.empty());
}

// The check reports the CNPJ in one message but writes the line unchanged.
TEST(BlocoF, InvalidCnpjIsReportedAndStillWritten) {
    BlocoF b;
    b.ComDados("11222333000182");
    EXPECT_EQ(teste::LinhasDe(b.Escreve(), "F010"), std::vector<std::string>{"|F010|11222333000182|"});
    EXPECT_EQ(b.erros,
              std::vector<std::string>{"(F-010) ESTABELECIMENTO: O CNPJ \"11222333000182\" digitado é inválido!"});
}
