/*
 * Unit tests for the D block writer. Each test builds a TBloco_D, either through the BlocoD
 * fixture, bare, or through TGeradorEFD. It adds records with the RegistroXxxNew calls, writes
 * them with WriteRegistroD001 followed by WriteRegistroD990, and then compares the lines produced,
 * the messages collected in the error vector, and the entries that EntradasBloco9 reports for
 * block 9. A New call needs an existing parent of the matching kind and throws EListError
 * otherwise; writing emits the tree in layout order whatever order the calls were made in. Campo
 * cuts single fields out of a written line, and PreencheConhecimento supplies a complete D100 that
 * cases then vary.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/BlocoDeTeste.h"
#include "common/ConfereArquivoEFD.h"
#include "common/PastaTemporaria.h"
#include "efd/GeradorEFD.h"

using namespace efd;
using util::Currency;
using util::Data;

namespace {

// Shorthand so amounts read as R(1000); the double goes through Currency::FromDouble, while some
// tests assign plain numbers to the same kind of fields instead.
Currency R(double v) { return Currency::FromDouble(v); }

// One key used both to fill D100 and to build the expected lines, so field 10 can be compared
// against this constant.
const char* const kChaveCte = "35130111222333000181570010000045671000045672";

// Block D configured as the generation component configures it, with data and
// one establishment; the period comes from block 0, as in the component.
struct BlocoD {
    // Supplies the period start that the D block reads through the Bloco_0 pointer; the freight
    // indicator table is chosen from this date, not from the block's own DT_INI.
    TBloco_0 bloco0;
    TBloco_D bloco;
    // Collects the messages reported while writing, through the pointer handed to
    // ConfiguraComoGerador; tests expect it empty or holding exactly the expected text.
    std::vector<std::string> erros;

    // The period end is the last day of the start's month, so the default period is January 2013
    // and the dates of PreencheConhecimento lie within it.
    explicit BlocoD(Data ini = Data::FromYMD(2013, 1, 1)) {
        bloco0.DT_INI(ini);
        teste::ConfiguraComoGerador(bloco, ini, ini.UltimoDiaDoMes(), &erros);
        bloco.Bloco_0 = &bloco0;
        // With data, so children are written; with IND_MOV set to without data, D001 is written
        // alone as |D001|1| and everything under it is skipped.
        bloco.RegistroD001New()->IND_MOV = TIndMov::imComDados;
        // Top-level records from D100 to D600 need this D010 to exist before they can be added;
        // this CNPJ produces no message in any test.
        bloco.RegistroD010New()->CNPJ = "11222333000181";
    }
    std::vector<std::string> Linhas() const { return teste::Linhas(bloco); }
    // Writes the block and returns the line at `indice` (D001 is 0, D010 is 1).
    std::string Escreve(size_t indice = 2) {
        // D001 writes the whole tree under it; D990 then writes the line count including itself,
        // so D001 alone gives |D990|2|.
        bloco.WriteRegistroD001();
        bloco.WriteRegistroD990();
        const auto l = Linhas();
        // An index past the end returns an empty string, so a missing line fails the comparison
        // instead of indexing out of range.
        return indice < l.size() ? l[indice] : std::string();
    }
};

// Field n of a line in the layout's numbering (1 is REG).
std::string Campo(const std::string& linha, size_t n) {
    // Each pass moves just past the next '|'. For "|D001|0|" with n = 2, the first pass lands on
    // index 1 (REG) and the second on index 6, and the substring up to the next '|' is "0".
    size_t ini = 0;
    for (size_t i = 0; i < n; ++i) ini = linha.find('|', ini) + 1;
    return linha.substr(ini, linha.find('|', ini) - ini);
}

// A regular CT-e bought by the company.
void PreencheConhecimento(TRegistroD100& r) {
    // COD_SIT is left at its default, which the full-tree test writes as 00; the amounts add up,
    // with 600 taxed plus 400 not taxed making the 1000 of service, and 72 being 12% of 600.
    r.IND_OPER = "0";
    r.IND_EMIT = TIndEmit::iedfTerceiro;
    r.COD_PART = "F0001";
    r.COD_MOD = "57";
    r.SER = "1";
    r.NUM_DOC = "4567";
    r.CHV_CTE = kChaveCte;
    r.DT_DOC = Data::FromYMD(2013, 1, 10);
    r.DT_A_P = Data::FromYMD(2013, 1, 12);
    r.TP_CT_e = "0";
    r.VL_DOC = R(1000);
    // For a 2013 period this freight indicator is written as 2 (field 17).
    r.IND_FRT = TIndFrt::tfPorContaTerceiros;
    r.VL_SERV = R(1000);
    r.VL_BC_ICMS = R(600);
    r.VL_ICMS = R(72);
    r.VL_NT = R(400);
    r.COD_CTA = "3.01.01.001";
}

}  // namespace

// Without data, a D010 and a D100 whose model 55 is rejected elsewhere still produce no line, no
// message and no block 9 entry.
TEST(BlocoD, WithoutDataOnlyOpensAndCloses) {
    BlocoD d;
    d.bloco.RegistroD001().IND_MOV = TIndMov::imSemDados;
    d.bloco.RegistroD100New()->COD_MOD = "55";  // ignored without data: no check either
    d.Escreve();
    EXPECT_EQ(d.Linhas(), (std::vector<std::string>{"|D001|1|", "|D990|2|"}));
    EXPECT_TRUE(d.erros.empty());
    TEntradas9900 e;
    // EntradasBloco9 fills the 9900 entries for this block; without data there are none, not even
    // for D010.
    d.bloco.EntradasBloco9(e);
    EXPECT_TRUE(e.Itens().empty());
}

// No fixture: no D010 exists, so D001 is written with data (0) but nothing follows, and D990 still
// counts 2.
TEST(BlocoD, WithDataButNoEstablishmentWritesNothingBelowD001) {
    TBloco_D b;
    // ConfiguraComoGerador is not called here, so the field delimiter has to be set directly.
    b.Delimitador("|");
    b.RegistroD001New()->IND_MOV = TIndMov::imComDados;
    b.WriteRegistroD001();
    b.WriteRegistroD990();
    ASSERT_EQ(b.Conteudo().Count(), 2u);
    EXPECT_EQ(b.Conteudo()[0], "|D001|0|");
    EXPECT_EQ(b.Conteudo()[1], "|D990|2|");
}

TEST(BlocoD, EveryRegisterInTreeOrder) {
    BlocoD d;
    TBloco_D& b = d.bloco;
    // Communication services consolidated (D600) are added before the documents
    // (D500) and come out after them; children too come out in layout order.
    TRegistroD600& d600 = *b.RegistroD600New();
    d600.COD_MOD = "21";
    d600.COD_MUN = 3550308;
    d600.SER = "U";
    // Written padded to three digits, 001; QTD_CONS 1200 likewise becomes ten digits, 0000001200.
    d600.SUB = 1;
    d600.IND_REC = TIndRec::irOutras;
    d600.QTD_CONS = 1200;
    d600.DT_DOC_INI = Data::FromYMD(2013, 1, 1);
    d600.DT_DOC_FIN = Data::FromYMD(2013, 1, 31);
    d600.VL_DOC = d600.VL_SERV = d600.VL_BC_ICMS = R(5000);
    d600.VL_ICMS = R(1250);
    d600.VL_PIS = R(32.5);
    d600.VL_COFINS = R(150);
    TRegistroD609& d609 = *b.RegistroD609New();
    d609.NUM_PROC = "PROC-6";
    d609.IND_PROC = TOrigemProcesso::opSecexRFB;
    TRegistroD605& d605 = *b.RegistroD605New();
    d605.COD_CLASS = 101;
    d605.VL_ITEM = 5000;
    d605.VL_DESC = 0;
    d605.CST_COFINS = ParseCstCofins("01");
    d605.VL_BC_COFINS = 5000;
    d605.ALIQ_COFINS = 3;
    TRegistroD601& d601 = *b.RegistroD601New();
    d601.COD_CLASS = 101;
    d601.VL_ITEM = 5000;
    d601.CST_PIS = ParseCstPis("01");
    d601.VL_BC_PIS = 5000;
    // No VL_PIS is assigned to D601 and no VL_COFINS to D605, which shows how each writes an
    // unassigned value.
    d601.ALIQ_PIS = 0.65;

    TRegistroD500& d500 = *b.RegistroD500New();
    d500.IND_EMIT = TIndEmit::iedfTerceiro;
    d500.COD_PART = "F0001";
    d500.COD_MOD = "22";
    d500.SER = "U";
    // Written padded to nine digits, 000000045.
    d500.NUM_DOC = 45;
    d500.DT_DOC = Data::FromYMD(2013, 1, 5);
    d500.DT_A_P = Data::FromYMD(2013, 1, 6);
    d500.VL_DOC = d500.VL_SERV = d500.VL_BC_ICMS = R(200);
    d500.VL_ICMS = R(50);
    d500.VL_PIS = R(3.3);
    d500.VL_COFINS = R(15.2);
    TRegistroD509& d509 = *b.RegistroD509New();
    d509.NUM_PROC = "PROC-5";
    d509.IND_PROC = TOrigemProcesso::opOutros;
    TRegistroD505& d505 = *b.RegistroD505New();
    d505.CST_COFINS = ParseCstCofins("50");
    d505.VL_ITEM = d505.VL_BC_COFINS = R(200);
    d505.NAT_BC_CRED = TNatBcCred::bccAqServUtiComoInsumo;
    d505.ALIQ_COFINS = 7.6;
    d505.VL_COFINS = R(15.2);
    d505.COD_CTA = "3.01.01.001";
    TRegistroD501& d501 = *b.RegistroD501New();
    d501.CST_PIS = ParseCstPis("50");
    d501.VL_ITEM = d501.VL_BC_PIS = R(200);
    d501.NAT_BC_CRED = TNatBcCred::bccAqServUtiComoInsumo;
    d501.ALIQ_PIS = 1.65;
    d501.VL_PIS = R(3.3);
    d501.COD_CTA = "3.01.01.001";

    TRegistroD350& d350 = *b.RegistroD350New();
    d350.COD_MOD = "2E";
    d350.ECF_MOD = "ECF-IF";
    d350.ECF_FAB = "BE0123456789";
    d350.DT_DOC = Data::FromYMD(2013, 1, 15);
    // CRO, CRZ and NUM_COO_FIN are padded to three, six and six digits: 002, 000150, 004321.
    d350.CRO = 2;
    d350.CRZ = 150;
    d350.NUM_COO_FIN = 4321;
    d350.GT_FIN = 123456.78;
    d350.VL_BRT = 1500;
    d350.CST_PIS = ParseCstPis("01");
    d350.VL_BC_PIS = 1500;
    d350.ALIQ_PIS = 0.65;
    d350.VL_PIS = 9.75;
    d350.CST_COFINS = ParseCstCofins("01");
    d350.VL_BC_COFINS = 1500;
    d350.ALIQ_COFINS = 3;
    d350.VL_COFINS = 45;
    TRegistroD359& d359 = *b.RegistroD359New();
    d359.NUM_PROC = "PROC-4";

    TRegistroD300& d300 = *b.RegistroD300New();
    d300.COD_MOD = "13";
    d300.SER = "A";
    // D300 pads its document numbers to six digits (000001), whereas D200 pads to nine
    // (000000001); its unset SUB is written 000.
    d300.NUM_DOC_INI = 1;
    d300.NUM_DOC_FIN = 100;
    d300.CFOP = 5357;
    d300.DT_REF = Data::FromYMD(2013, 1, 31);
    d300.VL_DOC = d300.VL_BC_PIS = d300.VL_BC_COFINS = R(3000);
    d300.CST_PIS = ParseCstPis("01");
    d300.ALIQ_PIS = 0.65;
    d300.VL_PIS = R(19.5);
    d300.CST_COFINS = ParseCstCofins("01");
    d300.ALIQ_COFINS = 3;
    d300.VL_COFINS = R(90);
    TRegistroD309& d309 = *b.RegistroD309New();
    d309.NUM_PROC = "PROC-3";
    d309.IND_PROC = TOrigemProcesso::opSecexRFB;

    TRegistroD200& d200 = *b.RegistroD200New();
    d200.COD_MOD = "57";
    d200.COD_SIT = TCodSit::sdfExtRegular;
    d200.SER = "1";
    d200.NUM_DOC_INI = 1;
    d200.NUM_DOC_FIN = 250;
    d200.CFOP = 5353;
    d200.DT_REF = Data::FromYMD(2013, 1, 31);
    d200.VL_DOC = R(25000);
    TRegistroD209& d209 = *b.RegistroD209New();
    d209.NUM_PROC = "PROC-2";
    d209.IND_PROC = TOrigemProcesso::opOutros;
    TRegistroD205& d205 = *b.RegistroD205New();
    d205.CST_COFINS = ParseCstCofins("01");
    d205.VL_ITEM = d205.VL_BC_COFINS = R(25000);
    d205.ALIQ_COFINS = 7.6;
    d205.VL_COFINS = R(1900);
    TRegistroD201& d201 = *b.RegistroD201New();
    d201.CST_PIS = ParseCstPis("01");
    d201.VL_ITEM = d201.VL_BC_PIS = R(25000);
    d201.ALIQ_PIS = 1.65;
    d201.VL_PIS = R(412.5);

    // D100 is created last, after every other top-level record, yet it is written first.
    PreencheConhecimento(*b.RegistroD100New());
    TRegistroD111& d111 = *b.RegistroD111New();
    d111.NUM_PROC = "PROC-1";
    TRegistroD105& d105 = *b.RegistroD105New();
    d105.IND_NAT_FRT = TNaturezaFrtContratado::nfcTransfAcabadosPJ;
    d105.VL_ITEM = d105.VL_BC_COFINS = R(1000);
    d105.CST_COFINS = ParseCstCofins("50");
    d105.NAT_BC_CRED = TNatBcCred::bccOutrasOpeComDirCredito;
    d105.ALIQ_COFINS = 7.6;
    d105.VL_COFINS = R(76);
    d105.COD_CTA = "3.01.01.001";
    TRegistroD101& d101 = *b.RegistroD101New();
    d101.IND_NAT_FRT = TNaturezaFrtContratado::nfcTransfAcabadosPJ;
    d101.VL_ITEM = d101.VL_BC_PIS = R(1000);
    d101.CST_PIS = ParseCstPis("50");
    d101.NAT_BC_CRED = TNatBcCred::bccOutrasOpeComDirCredito;
    d101.ALIQ_PIS = 1.65;
    d101.VL_PIS = R(16.5);
    d101.COD_CTA = "3.01.01.001";

    d.Escreve();
    const std::vector<std::string> esperado = {
        "|D001|0|",
        "|D010|11222333000181|",
        std::string("|D100|0|1|F0001|57|00|1||4567|") + kChaveCte +
            "|10012013|12012013|0||1000,00|0,00|2|1000,00|600,00|72,00|400,00||3.01.01.001|",
        "|D101|4|1000,00|50|13|1000,00|1,6500|16,50|3.01.01.001|",
        "|D105|4|1000,00|50|13|1000,00|7,6000|76,00|3.01.01.001|",
        "|D111|PROC-1|1|",
        "|D200|57|01|1||000000001|000000250|5353|31012013|25000,00|0,00|",
        "|D201|01|25000,00|25000,00|1,6500|412,50||",
        "|D205|01|25000,00|25000,00|7,6000|1900,00||",
        "|D209|PROC-2|9|",
        "|D300|13|A|000|000001|000100|5357|31012013|3000,00|0,00|01|3000,00|0,6500|19,50|01|3000,00|3,0000|90,00||",
        "|D309|PROC-3|3|",
        "|D350|2E|ECF-IF|BE0123456789|15012013|002|000150|004321|123456,78|1500,00|01|1500,00|0,6500|||9,75|01|"
        "1500,00|3,0000|||45,00||",
        "|D359|PROC-4|1|",
        "|D500|0|1|F0001|22|00|U|000|000000045|05012013|06012013|200,00|0,00|200,00|0,00|0,00|0,00|200,00|50,00||"
        "3,30|15,20|",
        "|D501|50|200,00|03|200,00|1,6500|3,30|3.01.01.001|",
        "|D505|50|200,00|03|200,00|7,6000|15,20|3.01.01.001|",
        "|D509|PROC-5|9|",
        "|D600|21|3550308|U|001|9|0000001200|01012013|31012013|5000,00|0,00|5000,00|0,00|0,00|0,00|5000,00|"
        "1250,00|32,50|150,00|",
        // D601 writes an unassigned VL_PIS as 0,00 (NV), D605 leaves VL_COFINS empty (VN).
        "|D601|0101|5000,00||01|5000,00|0,6500|0,00||",
        "|D605|0101|5000,00|0,00|01|5000,00|3,0000|||",
        "|D609|PROC-6|3|",
        "|D990|23|",
    };
    // D990 counts 23 lines: D001, D010, the 20 records created and D990 itself.
    EXPECT_EQ(d.Linhas(), esperado);
    EXPECT_TRUE(d.erros.empty());

    // D001 and D990 do not appear among these entries; each of the other codes appears once, in
    // the order written, with a count of 1.
    TEntradas9900 e;
    b.EntradasBloco9(e);
    std::vector<std::pair<std::string, int>> entradas;
    for (const char* reg : {"D010", "D100", "D101", "D105", "D111", "D200", "D201", "D205", "D209", "D300", "D309",
                            "D350", "D359", "D500", "D501", "D505", "D509", "D600", "D601", "D605", "D609"})
        entradas.emplace_back(reg, 1);
    EXPECT_EQ(e.Itens(), entradas);
    // Nothing is freed: block D is written whole, once.
    EXPECT_EQ(b.RegistroD001().RegistroD010.Items(0)->RegistroD100.Count(), 1);
}

// For situations 02 to 05 a zero VL_DOC and VL_DESC are written empty, and for the other
// situations they are written as 0,00; nonzero amounts and identifying fields are written in every
// situation.
TEST(BlocoD, CancelledTransportDocumentLeavesZeroAmountsEmpty) {
    struct Caso {
        TCodSit sit;
        const char* codigo;
        bool cancelado;
    };
    // Each situation is paired with the code expected in field 6 and with whether it empties zero
    // amounts; 07 is not among these cases.
    const Caso casos[] = {
        {TCodSit::sdfRegular, "00", false},      {TCodSit::sdfExtRegular, "01", false},
        {TCodSit::sdfCancelado, "02", true},     {TCodSit::sdfExtCancelado, "03", true},
        {TCodSit::sdfDenegado, "04", true},      {TCodSit::sdfInutilizado, "05", true},
        {TCodSit::sdfComplementar, "06", false}, {TCodSit::sdfEspecial, "08", false},
    };
    for (const auto& c : casos) {
        BlocoD d;
        TRegistroD100& r = *d.bloco.RegistroD100New();
        PreencheConhecimento(r);
        r.COD_SIT = c.sit;
        r.VL_DOC = Currency();  // zero
        const std::string l = d.Escreve();
        // Field numbering follows Campo, with REG as 1: 6 is COD_SIT, 15 VL_DOC, 16 VL_DESC, 17
        // IND_FRT, 18 VL_SERV and 21 VL_NT.
        EXPECT_EQ(Campo(l, 6), c.codigo);
        // VL_DOC and VL_DESC are zero; VL_SERV, VL_BC_ICMS, VL_ICMS and VL_NT are not.
        EXPECT_EQ(Campo(l, 15), c.cancelado ? "" : "0,00") << c.codigo;
        EXPECT_EQ(Campo(l, 16), c.cancelado ? "" : "0,00") << c.codigo;
        EXPECT_EQ(Campo(l, 18), "1000,00") << c.codigo;
        EXPECT_EQ(Campo(l, 21), "400,00") << c.codigo;
        // Nothing else is emptied: participant, key, dates and freight stay.
        EXPECT_EQ(Campo(l, 4), "F0001") << c.codigo;
        EXPECT_EQ(Campo(l, 10), kChaveCte) << c.codigo;
        EXPECT_EQ(Campo(l, 11), "10012013") << c.codigo;
        EXPECT_EQ(Campo(l, 12), "12012013") << c.codigo;
        EXPECT_EQ(Campo(l, 17), "2") << c.codigo;
    }
}

// IND_FRT is written from one of two code tables, chosen by whether the period starts before July
// 2012; an indicator with no code in the chosen table, and tfNenhum in both, is written empty.
TEST(BlocoD, FreightIndicatorFollowsTheTableOfThePeriod) {
    struct Caso {
        TIndFrt frt;
        const char* ate_junho_2012;
        const char* desde_julho_2012;
    };
    const Caso casos[] = {
        {TIndFrt::tfPorContaEmitente, "1", "0"},
        {TIndFrt::tfPorContaDestinatario, "2", "1"},
        {TIndFrt::tfPorContaTerceiros, "0", "2"},
        {TIndFrt::tfProprioPorContaEmitente, "", "3"},
        {TIndFrt::tfProprioPorContaDestinatario, "", "4"},
        {TIndFrt::tfSemCobrancaFrete, "9", "9"},
        {TIndFrt::tfNenhum, "", ""},
    };
    for (const auto& c : casos) {
        for (const Data ini : {Data::FromYMD(2012, 6, 1), Data::FromYMD(2012, 7, 1)}) {
            BlocoD d(ini);
            TRegistroD100& r = *d.bloco.RegistroD100New();
            PreencheConhecimento(r);
            r.IND_FRT = c.frt;
            // Example: tfPorContaTerceiros gives 0 for June 2012 and 2 for July 2012.
            const char* esperado = ini < Data::FromYMD(2012, 7, 1) ? c.ate_junho_2012 : c.desde_julho_2012;
            EXPECT_EQ(Campo(d.Escreve(), 17), esperado)
                << static_cast<int>(c.frt) << " " << ini.Formata("dd/mm/yyyy");
        }
    }
}

TEST(BlocoD, FreightTableIsChosenByBlock0Period) {
    // Block 0 and the block both start in June 2012; moving only the block's DT_INI to July still
    // yields the June-table code 0 for tfPorContaTerceiros.
    BlocoD d(Data::FromYMD(2012, 6, 1));
    d.bloco.DT_INI(Data::FromYMD(2012, 7, 1));  // block 0 decides
    PreencheConhecimento(*d.bloco.RegistroD100New());
    EXPECT_EQ(Campo(d.Escreve(), 17), "0");
}

TEST(BlocoD, ModelCodeChecks) {
    using Novo = std::function<void(TBloco_D&, const std::string&)>;
    const Novo d100 = [](TBloco_D& b, const std::string& m) { b.RegistroD100New()->COD_MOD = m; };
    const Novo d200 = [](TBloco_D& b, const std::string& m) { b.RegistroD200New()->COD_MOD = m; };
    const Novo d300 = [](TBloco_D& b, const std::string& m) { b.RegistroD300New()->COD_MOD = m; };
    const Novo d350 = [](TBloco_D& b, const std::string& m) { b.RegistroD350New()->COD_MOD = m; };
    const Novo d500 = [](TBloco_D& b, const std::string& m) { b.RegistroD500New()->COD_MOD = m; };
    const Novo d600 = [](TBloco_D& b, const std::string& m) { b.RegistroD600New()->COD_MOD = m; };
    struct Caso {
        const char* reg;
        Novo novo;
        std::string modelo;
        std::string mensagem;  // empty: the model passes
    };
    const Caso casos[] = {
        {"D100", d100, "57", ""},
        {"D100", d100, "8B", ""},
        {"D100", d100, "55", "(D-100) O Modelo do Documento \"55\" é inválido!"},
        {"D100", d100, "", "(D-100) O Modelo do Documento \"\" é inválido!"},
        // A model passes when it occurs anywhere in the register's list.
        {"D100", d100, "7", ""},
        {"D100", d100, "70", "(D-100) O Modelo do Documento \"70\" é inválido!"},
        {"D200", d200, "07", ""},
        {"D200", d200, "21", "(D-200) O Modelo do Documento \"21\" é inválido!"},
        {"D300", d300, "18", ""},
        {"D300", d300, "2E", "(D-300) O Modelo do Documento \"2E\" é inválido!"},
        {"D350", d350, "2E", ""},
        {"D350", d350, "18", "(D-350) O Modelo do Documento \"18\" é inválido!"},
        {"D500", d500, "22", ""},
        {"D500", d500, "57", "(D-500) O Modelo do Documento \"57\" é inválido!"},
        {"D600", d600, "21", ""},
        {"D600", d600, "06", "(D-600) O Modelo do Documento \"06\" é inválido!"},
    };
    // A new fixture per case, so messages and records from one case do not carry over into the
    // next.
    for (const auto& c : casos) {
        BlocoD d;
        c.novo(d.bloco, c.modelo);
        // The line is written whatever the check says.
        const std::string l = d.Escreve();
        EXPECT_EQ(Campo(l, 1), c.reg) << c.reg << " " << c.modelo;
        // An empty expected message means no message at all; otherwise the vector must hold
        // exactly that one message, naming the register and the model in quotes.
        EXPECT_EQ(d.erros, c.mensagem.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.mensagem})
            << c.reg << " \"" << c.modelo << "\"";
    }
}

// D200 writes only 00, 01, 06, 07 and 08 and leaves the other situations empty; D500 also writes
// 02 and 03, but not 04 or 05.
TEST(BlocoD, SituationCodesOfD200AndD500) {
    struct Caso {
        TCodSit sit;
        const char* d200;
        const char* d500;
    };
    const Caso casos[] = {
        {TCodSit::sdfRegular, "00", "00"},         {TCodSit::sdfExtRegular, "01", "01"},
        {TCodSit::sdfCancelado, "", "02"},         {TCodSit::sdfExtCancelado, "", "03"},
        {TCodSit::sdfDenegado, "", ""},            {TCodSit::sdfInutilizado, "", ""},
        {TCodSit::sdfComplementar, "06", "06"},    {TCodSit::sdfExtComplementar, "07", "07"},
        {TCodSit::sdfEspecial, "08", "08"},
    };
    for (const auto& c : casos) {
        BlocoD d;
        d.bloco.RegistroD200New()->COD_SIT = c.sit;
        d.bloco.RegistroD500New()->COD_SIT = c.sit;
        d.Escreve();
        const auto l = d.Linhas();
        // l[2] is D200 and l[3] is D500 because D200 is written first; COD_SIT is field 3 in D200
        // and field 6 in D500.
        EXPECT_EQ(Campo(l[2], 3), c.d200) << static_cast<int>(c.sit);
        EXPECT_EQ(Campo(l[3], 6), c.d500) << static_cast<int>(c.sit);
    }
}

// Unlike D100, a cancelled D500 keeps its zero amounts as 0,00. An unset SER and DT_A_P are empty,
// SUB 0 becomes 000 and NUM_DOC is padded to nine digits.
TEST(BlocoD, CommunicationDocumentWidthsAndNoCancellationRule) {
    BlocoD d;
    TRegistroD500& r = *d.bloco.RegistroD500New();
    r.COD_MOD = "22";
    r.COD_SIT = TCodSit::sdfCancelado;
    r.SUB = 0;
    r.NUM_DOC = 45;
    r.DT_DOC = Data::FromYMD(2013, 1, 5);
    r.VL_SERV = R(200);
    TRegistroD500& longo = *d.bloco.RegistroD500New();
    longo.COD_MOD = "21";
    longo.SUB = 12;
    longo.NUM_DOC = 123456789;
    d.Escreve();
    const auto l = d.Linhas();
    EXPECT_EQ(l[2], "|D500|0|0||22|02||000|000000045|05012013||0,00|0,00|200,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00|");
    // SUB 12 is padded to 012; a nine-digit NUM_DOC is written unchanged.
    EXPECT_EQ(Campo(l[3], 8), "012");
    EXPECT_EQ(Campo(l[3], 9), "123456789");
}

// An empty CNPJ is written as fourteen zeros and produces no message.
TEST(BlocoD, EstablishmentCnpj) {
    BlocoD d;
    d.bloco.RegistroD001().RegistroD010.Items(0)->CNPJ = "";
    // Index 1 is the D010 line.
    EXPECT_EQ(d.Escreve(1), "|D010|00000000000000|");
    EXPECT_TRUE(d.erros.empty());
}

// The check reports the CNPJ but neither changes it nor drops the line.
TEST(BlocoD, InvalidEstablishmentCnpjIsReportedAndWritten) {
    BlocoD d;
    d.bloco.RegistroD001().RegistroD010.Items(0)->CNPJ = "11222333000100";
    EXPECT_EQ(d.Escreve(1), "|D010|11222333000100|");
    EXPECT_EQ(d.erros,
              std::vector<std::string>{"(D-010) ESTABELECIMENTO: O CNPJ \"11222333000100\" digitado é inválido!"});
}

// Top-level records need a D010, and children need a parent of their own kind. A failing New
// throws EListError and adds nothing, so only what was created before the failure is counted.
TEST(BlocoD, NewWithoutParentRaisesAndAddsNothing) {
    using Novo = std::function<void(TBloco_D&)>;
    struct Caso {
        const char* nome;
        bool comD010;
        Novo novo;
    };
    const Caso casos[] = {
        {"D100", false, [](TBloco_D& b) { b.RegistroD100New(); }},
        {"D200", false, [](TBloco_D& b) { b.RegistroD200New(); }},
        {"D300", false, [](TBloco_D& b) { b.RegistroD300New(); }},
        {"D350", false, [](TBloco_D& b) { b.RegistroD350New(); }},
        {"D500", false, [](TBloco_D& b) { b.RegistroD500New(); }},
        {"D600", false, [](TBloco_D& b) { b.RegistroD600New(); }},
        {"D101", true, [](TBloco_D& b) { b.RegistroD101New(); }},
        {"D105", true, [](TBloco_D& b) { b.RegistroD105New(); }},
        {"D111", true, [](TBloco_D& b) { b.RegistroD111New(); }},
        {"D201", true, [](TBloco_D& b) { b.RegistroD201New(); }},
        {"D205", true, [](TBloco_D& b) { b.RegistroD205New(); }},
        {"D209", true, [](TBloco_D& b) { b.RegistroD209New(); }},
        {"D309", true, [](TBloco_D& b) { b.RegistroD309New(); }},
        {"D359", true, [](TBloco_D& b) { b.RegistroD359New(); }},
        {"D501", true, [](TBloco_D& b) { b.RegistroD501New(); }},
        {"D505", true, [](TBloco_D& b) { b.RegistroD505New(); }},
        {"D509", true, [](TBloco_D& b) { b.RegistroD509New(); }},
        {"D601", true, [](TBloco_D& b) { b.RegistroD601New(); }},
        {"D605", true, [](TBloco_D& b) { b.RegistroD605New(); }},
        {"D609", true, [](TBloco_D& b) { b.RegistroD609New(); }},
        // A child goes under the parent of its own kind: a D100 is no parent of a D501.
        {"D501 sob D100", true, [](TBloco_D& b) { b.RegistroD100New(); b.RegistroD501New(); }},
    };
    for (const auto& c : casos) {
        TBloco_D b;
        b.Delimitador("|");
        b.RegistroD001New()->IND_MOV = TIndMov::imComDados;
        // A D010 is created only for the child cases; the top-level cases fail precisely because
        // it is absent.
        if (c.comD010) b.RegistroD010New();
        EXPECT_THROW(c.novo(b), EListError) << c.nome;
        b.WriteRegistroD001();
        // Nothing but what the case created before failing is written.
        int esperadas = 1 + (c.comD010 ? 1 : 0) + (std::string(c.nome) == "D501 sob D100" ? 1 : 0);
        EXPECT_EQ(b.RegistroD990().QTD_LIN_D, esperadas) << c.nome;
    }
}

TEST(BlocoD, ThroughTheGeneratorBlock9CountsEveryRegister) {
    teste::PastaTemporaria pasta;
    // FixaHoje is a static call, so the fixed date is undone with nullopt once the file has been
    // saved.
    Data::FixaHoje(Data::FromYMD(2013, 3, 10));
    TGeradorEFD sped;
    std::vector<std::string> erros;
    sped.OnError([&](const std::string& m) { erros.push_back(m); });
    sped.Path(pasta.Path().string());
    sped.Arquivo("SPED_Contribuicoes_0113.txt");
    sped.DT_INI(Data::FromYMD(2013, 1, 1));
    sped.DT_FIN(Data::FromYMD(2013, 1, 31));
    sped.Bloco_0().Registro0000().COD_VER = TCodVer::vlVersao320;
    sped.Bloco_0().Registro0000().UF = "SP";  // a valid company: 0000 reports nothing
    sped.Bloco_0().Registro0000().COD_MUN = 3550308;
    // Block 0 has no data; only block D carries records in this file.
    sped.Bloco_0().Registro0001().IND_MOV = TIndMov::imSemDados;

    TBloco_D& d = sped.Bloco_D();
    d.RegistroD001New()->IND_MOV = TIndMov::imComDados;
    d.RegistroD010New()->CNPJ = "11222333000181";
    for (int i = 0; i < 2; ++i) {
        PreencheConhecimento(*d.RegistroD100New());
        // Left at their defaults, D101 and D105 go under the D100 created just before them, one
        // pair per D100.
        d.RegistroD101New();
        d.RegistroD105New();
    }
    // Model 22 passes the D500 check, keeping the error vector empty.
    d.RegistroD500New()->COD_MOD = "22";
    sped.SaveFileTXT();
    Data::FixaHoje(std::nullopt);

    EXPECT_EQ(teste::ConfereArquivoEFD(sped.ArquivoCompleto()), std::vector<std::string>{});
    EXPECT_TRUE(erros.empty());
    std::vector<std::string> problemas;
    const auto arq = teste::LeArquivoEFD(teste::LeBytes(sped.ArquivoCompleto()), problemas);
    std::vector<std::string> blocoD9900;
    for (const auto& l : arq.linhas)
        if (l.rfind("|9900|D", 0) == 0) blocoD9900.push_back(l);
    EXPECT_EQ(blocoD9900, (std::vector<std::string>{"|9900|D001|1|", "|9900|D010|1|", "|9900|D100|2|",
                                                    "|9900|D101|2|", "|9900|D105|2|", "|9900|D500|1|",
                                                    "|9900|D990|1|"}));
    // D990 counts 10 lines: D001, D010, two D100 with their D101 and D105 (6), D500 and D990
    // itself.
    EXPECT_NE(std::find(arq.linhas.begin(), arq.linhas.end(), "|D990|10|"), arq.linhas.end());
}
