/*
 * Tests for the block C writer of TBloco_C. Each test builds a block through the BlocoC fixture,
 * adds records with the RegistroXxxNew methods and writes them with WriteRegistroC001 and
 * WriteRegistroC990. It then checks the pipe-delimited lines, their field counts, the block 9
 * entries, the counters and the collected errors. Helpers split a line into fields (Campos), map
 * lines to register codes (Codigos) and read the block's 9900 entries. Retira clears the written
 * lines after each write, so later writes in one test return only new lines. Two tests go through
 * TGeradorEFD instead: one writes a real file in a temporary folder, the other routes "before"
 * events through EventsBloco_C.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/BlocoDeTeste.h"
#include "common/ConfereArquivoEFD.h"
#include "common/PastaTemporaria.h"
#include "efd/GeradorEFD.h"

using namespace efd;
using util::Currency;
using util::Data;

namespace {

// Lets the test data read as plain numbers; the expected lines show these values written with a
// comma and two decimals, so 16.5 becomes 16,50 and 1.1 becomes 1,10.
Currency Valor(double v) { return Currency::FromDouble(v); }

// "|C170|a||b|" -> {"C170", "a", "", "b"}: element n-1 is the layout's field n.
std::vector<std::string> Campos(const std::string& linha) {
    std::vector<std::string> campos;
    // A line shorter than two characters gives no fields; otherwise parsing starts at index 1,
    // past the leading pipe.
    if (linha.size() < 2) return campos;
    size_t ini = 1;
    // Each pipe closes the field begun after the previous one, and adjacent pipes keep an empty
    // string. Text after the last pipe is never kept. Trace for "|C010|x|2|": pipes at 5, 7 and 9
    // give "C010", "x" and "2", then find returns npos, so there are three fields. A string with
    // no pipe after index 0 gives no fields.
    for (size_t p = linha.find('|', ini); p != std::string::npos; p = linha.find('|', ini)) {
        campos.push_back(linha.substr(ini, p - ini));
        ini = p + 1;
    }
    return campos;
}

// Block C alone, configured as the generation component configures it, with the
// block 0 whose layout version C500 reads, opened with data and holding one C010.
struct BlocoC {
    // The block holds only a pointer to this block 0 and reads COD_VER from it when writing C500.
    // Being declared before c, it is destroyed after c.
    TBloco_0 bloco0;
    TBloco_C c;
    // Receives the messages reported by the block's data checks; ConfiguraComoGerador is given its
    // address. Each fixture starts with it empty.
    std::vector<std::string> erros;

    // Configures c for the calendar month that starts at ini. It then links block 0 with layout
    // vlVersao320 and marks C001 as holding data.
    explicit BlocoC(Data ini = Data::FromYMD(2013, 1, 1), bool comC010 = true) {
        teste::ConfiguraComoGerador(c, ini, ini.UltimoDiaDoMes(), &erros);
        c.Bloco_0 = &bloco0;
        bloco0.Registro0000().COD_VER = TCodVer::vlVersao320;
        c.RegistroC001().IND_MOV = TIndMov::imComDados;
        // Documents need a C010 above them; without one their New calls throw EListError. Passing
        // comFalse lets a test build the levels itself.
        if (comC010) {
            TRegistroC010* r = c.RegistroC010New();
            r->CNPJ = "11222333000181";
            r->IND_ESCRI = TIndEscrituracao::IndEscriIndividualizado;
        }
    }

    // The lines of one WriteRegistroC001 call (the line list is emptied after it).
    std::vector<std::string> Escreve() {
        // Writes only C001 and the records below it, never C990, so the C990 total keeps growing
        // over several calls, as the final |C990|10| of ALaterCallWritesOnlyWhatWasAdded shows.
        c.WriteRegistroC001();
        return Retira();
    }
    // The whole block: C001 and below, then C990.
    std::vector<std::string> EscreveBloco() {
        c.WriteRegistroC001();
        c.WriteRegistroC990();
        return Retira();
    }
    std::vector<std::string> Retira() {
        // Copies the current lines before LimpaConteudo clears them, so the next write starts from
        // an empty list. Tests that call WriteRegistroC990 directly use this to collect that line.
        std::vector<std::string> linhas = teste::Linhas(c);
        c.LimpaConteudo();
        return linhas;
    }
    // The first line of a register code written by a whole block.
    std::string LinhaDe(const std::string& reg) {
        for (const auto& l : EscreveBloco())
            if (teste::CodigoDaLinha(l) == reg) return l;
        // Returns a marker instead of throwing, so a missing register fails the caller's EXPECT
        // with the code in the message. Campos of the marker gives no fields, because it contains
        // no pipe.
        return "(nenhuma linha " + reg + ")";
    }
};

// Keeps order and duplicates, so tests compare the exact sequence of records written.
std::vector<std::string> Codigos(const std::vector<std::string>& linhas) {
    std::vector<std::string> codigos;
    for (const auto& l : linhas) codigos.push_back(teste::CodigoDaLinha(l));
    return codigos;
}

// The (code, count) pairs the block hands to block 9 for its 9900 lines, in the block's own order.
std::vector<std::pair<std::string, int>> Entradas9900(const TBloco_C& c) {
    TEntradas9900 e;
    c.EntradasBloco9(e);
    return e.Itens();
}

// Access key stored in CHV_NFE by Documento; the expected C100 lines are built from the same
// constant.
const std::string kChave = "35130111222333000181550010000001231000001236";

// A regular NF-e with every amount filled but the discount, and one item.
TRegistroC100& Documento(TBloco_C& c, TCodSit situacao) {
    // RegistroC100New attaches the document to the last C010, so the fixture's C010 must exist;
    // without it the call throws EListError.
    TRegistroC100& r = *c.RegistroC100New();
    r.IND_OPER = TIndTipoOper::tpSaidaPrestacao;
    r.IND_EMIT = TEmitente::edEmissaoPropria;
    r.COD_PART = "C0001";
    r.COD_MOD = "55";
    r.COD_SIT = situacao;
    r.SER = "001";
    r.NUM_DOC = "123";
    r.CHV_NFE = kChave;
    r.DT_DOC = Data::FromYMD(2013, 1, 10);
    r.DT_E_S = Data::FromYMD(2013, 1, 11);
    r.VL_DOC = Valor(1150);
    r.IND_PGTO = TIndPgto::tpPrazo;
    r.VL_MERC = Valor(1000);
    r.IND_FRT = TIndFrt::tfPorContaDestinatario;
    r.VL_FRT = Valor(100);
    r.VL_SEG = Valor(30);
    r.VL_OUT_DA = Valor(20);
    r.VL_BC_ICMS = Valor(1000);
    r.VL_ICMS = Valor(180);
    r.VL_BC_ICMS_ST = Valor(200);
    r.VL_ICMS_ST = Valor(36);
    r.VL_IPI = Valor(50);
    r.VL_PIS = Valor(16.5);
    r.VL_COFINS = Valor(76);
    r.VL_PIS_ST = Valor(1.1);
    r.VL_COFINS_ST = Valor(2.2);
    // A C170 is always added under this C100, so every test that uses Documento expects a C170
    // line right after the C100. Only NUM_ITEM is set.
    c.RegistroC170New()->NUM_ITEM = "1";
    return r;
}

}  // namespace

TEST(BlocoC, WithoutDataTheBlockIsItsOpeningAndClosingLines) {
    BlocoC b;
    Documento(b.c, TCodSit::sdfRegular);
    // With imSemDados, C001 is written with 1 and C990 counts two lines, even though a C010 and a
    // C100 exist. The C010 counter stays 0 and block 9 gets no entries, so the lower levels are
    // not written at all.
    b.c.RegistroC001().IND_MOV = TIndMov::imSemDados;
    EXPECT_EQ(b.EscreveBloco(), (std::vector<std::string>{"|C001|1|", "|C990|2|"}));
    EXPECT_EQ(b.c.RegistroC010Count, 0);
    EXPECT_TRUE(Entradas9900(b.c).empty());
}

TEST(BlocoC, WithDataButNoEstablishmentOnlyTheFrameIsWritten) {
    // With data but no establishment, C001 is written with 0 and C990 counts 2; no document level
    // can exist without a C010.
    BlocoC b(Data::FromYMD(2013, 1, 1), /*comC010=*/false);
    EXPECT_EQ(b.EscreveBloco(), (std::vector<std::string>{"|C001|0|", "|C990|2|"}));
    // A second call does not reach for an establishment either.
    EXPECT_NO_THROW(b.c.WriteRegistroC001());
}

TEST(BlocoC, C010Cnpj) {
    struct Caso { std::string cnpj, linha; };
    // An empty CNPJ is written as fourteen zeros and reports nothing. Field 3 reads 2 for the
    // IndEscriIndividualizado set by the fixture.
    const Caso casos[] = {
        {"", "|C010|00000000000000|2|"},  // empty is not an error
        {"11222333000181", "|C010|11222333000181|2|"},
    };
    for (const auto& caso : casos) {
        BlocoC b;
        // Ultimo() is the fixture's C010. Each row gets a new fixture, so errors never carry over
        // between rows.
        b.c.RegistroC001().RegistroC010.Ultimo()->CNPJ = caso.cnpj;
        EXPECT_EQ(b.LinhaDe("C010"), caso.linha);
        EXPECT_TRUE(b.erros.empty()) << caso.cnpj;
    }
}

TEST(BlocoC, C010InvalidCnpjIsReportedAndStillWritten) {
    BlocoC b;
    // A CNPJ that the check rejects is still written exactly as given. Exactly one message is
    // collected, naming the register and quoting the value.
    b.c.RegistroC001().RegistroC010.Ultimo()->CNPJ = "11222333000100";
    EXPECT_EQ(b.LinhaDe("C010"), "|C010|11222333000100|2|");
    EXPECT_EQ(b.erros, std::vector<std::string>{"(C-010) ESTABELECIMENTO: O CNPJ \"11222333000100\" digitado é inválido!"});
}

TEST(BlocoC, C100BySituation) {
    // The line for Documento's regular NF-e, in layout order. IND_OPER is 1, IND_EMIT is 0 and
    // COD_SIT is 00, and the dates are written as ddmmyyyy. The two amounts after IND_PGTO, which
    // are not set, come out as 0,00, and every other amount has two decimals.
    const std::string regular = "|C100|1|0|C0001|55|00|001|123|" + kChave +
                                "|10012013|11012013|1150,00|1|0,00|0,00|1000,00|1|100,00|30,00|20,00|1000,00|180,00|"
                                "200,00|36,00|50,00|16,50|76,00|1,10|2,20|";
    // Fields 10 to 29 (dates, payment, freight and every amount) empty.
    const std::string vazios(20, '|');
    struct Caso { TCodSit situacao; std::string linha; };
    // Complementary (06) keeps the regular line from DT_DOC on, reused through substr. Cancelled
    // (02), extemporaneous cancelled (03) and denied (04) empty COD_PART and every field after the
    // key. The unused-number case (05) also empties the key.
    const Caso casos[] = {
        {TCodSit::sdfRegular, regular},
        {TCodSit::sdfComplementar, "|C100|1|0|C0001|55|06|001|123|" + kChave + regular.substr(regular.find("|1001"))},
        {TCodSit::sdfCancelado, "|C100|1|0||55|02|001|123|" + kChave + "|" + vazios},
        {TCodSit::sdfExtCancelado, "|C100|1|0||55|03|001|123|" + kChave + "|" + vazios},
        {TCodSit::sdfDenegado, "|C100|1|0||55|04|001|123|" + kChave + "|" + vazios},
        {TCodSit::sdfInutilizado, "|C100|1|0||55|05|001|123||" + vazios},
    };
    // Each row in a lambda of its own: an ASSERT ends that row, not the table.
    for (const auto& caso : casos) [&] {
        BlocoC b;
        Documento(b.c, caso.situacao);
        const auto linhas = b.EscreveBloco();
        // Codigo(caso.situacao) labels a failing row with its situation code.
        ASSERT_EQ(Codigos(linhas), (std::vector<std::string>{"C001", "C010", "C100", "C170", "C990"}))
            << Codigo(caso.situacao);
        EXPECT_EQ(linhas[2], caso.linha);
        // Every situation still yields 29 fields, REG included, so emptied fields are written as
        // empty rather than dropped.
        EXPECT_EQ(Campos(linhas[2]).size(), 29u);
    }();
}

TEST(BlocoC, C100PaymentIndicatorByPeriod) {
    struct Caso { TIndPgto pgto; Data ini; std::string codigo; };
    // IND_PGTO depends on the period start: tpSemPagamento writes 9 for June 2012 and 2 from July
    // 2012 on (2019 too). Cash and term write 0 and 1, and tpNenhum leaves the field empty.
    const Caso casos[] = {
        {TIndPgto::tpSemPagamento, Data::FromYMD(2012, 6, 1), "9"},
        {TIndPgto::tpSemPagamento, Data::FromYMD(2012, 7, 1), "2"},
        {TIndPgto::tpSemPagamento, Data::FromYMD(2019, 1, 1), "2"},
        {TIndPgto::tpVista, Data::FromYMD(2012, 6, 1), "0"},
        {TIndPgto::tpPrazo, Data::FromYMD(2012, 7, 1), "1"},
        {TIndPgto::tpNenhum, Data::FromYMD(2012, 7, 1), ""},
    };
    for (const auto& caso : casos) {
        BlocoC b(caso.ini);
        Documento(b.c, TCodSit::sdfRegular).IND_PGTO = caso.pgto;
        // Index 12 is layout field 13, IND_PGTO; the period start is printed when a row fails.
        EXPECT_EQ(Campos(b.LinhaDe("C100"))[12], caso.codigo) << caso.ini.Formata("dd/mm/yyyy");
    }
}

TEST(BlocoC, C170InLayoutOrder) {
    BlocoC b;
    b.c.RegistroC100New();
    TRegistroC170& r = *b.c.RegistroC170New();
    r.NUM_ITEM = "2";
    r.COD_ITEM = "PRD001";
    r.DESCR_COMPL = "  PARAFUSO M8  ";
    r.QTD = 12.5;
    r.UNID = "UN";
    r.VL_ITEM = Valor(333.33);
    r.VL_DESC = Valor(3.33);
    r.IND_MOV = TIndMovFisica::mfNao;
    r.CST_ICMS = TCstIcms::sticmsTributadaIntegralmente;
    r.CFOP = "5102";
    r.COD_NAT = "5102";
    r.VL_BC_ICMS = Valor(333.33);
    r.ALIQ_ICMS = Valor(18);
    r.VL_ICMS = Valor(60);
    r.IND_APUR = TApuracaoIPI::iaMensal;
    r.CST_IPI = TCstIpi::stipiSaidaTributada;
    r.VL_BC_IPI = Valor(333.33);
    r.ALIQ_IPI = Valor(5);
    r.VL_IPI = Valor(16.67);
    r.CST_PIS = TCstPis::stpisValorAliquotaNormal;
    r.VL_BC_PIS = 333.33;
    r.ALIQ_PIS = 1.65;
    r.VL_PIS = 5.49;
    r.CST_COFINS = TCstCofins::stcofinsValorAliquotaNormal;
    r.VL_BC_COFINS = 333.33;
    r.ALIQ_COFINS = 7.6;
    r.VL_COFINS = 25.33;
    r.COD_CTA = "3.01.01.001";
    const auto linhas = b.EscreveBloco();
    ASSERT_EQ(Codigos(linhas), (std::vector<std::string>{"C001", "C010", "C100", "C170", "C990"}));
    // DESCR_COMPL is trimmed, QTD has five decimals and CST_ICMS keeps three digits. IND_MOV mfNao
    // writes 1 and IND_APUR iaMensal writes 0. ICMS rates have two decimals and PIS/COFINS rates
    // four. The unset ICMS-ST base, rate and amount (fields 16 to 18) are 0,00. Field 21 and the
    // unset quantity base and per-unit rate of PIS and COFINS are empty.
    EXPECT_EQ(linhas[3],
              "|C170|2|PRD001|PARAFUSO M8|12,50000|UN|333,33|3,33|1|000|5102|5102|333,33|18,00|60,00|0,00|0,00|0,00|"
              "0|50||333,33|5,00|16,67|01|333,33|1,6500|||5,49|01|333,33|7,6000|||25,33|3.01.01.001|");
    EXPECT_EQ(Campos(linhas[3]).size(), 37u);
}

TEST(BlocoC, C170FieldForms) {
    struct Caso {
        const char* regra;
        std::function<void(TRegistroC170&)> preenche;
        // One-based layout field number with REG as field 1; the check reads Campos at campo - 1.
        size_t campo;
        std::string esperado;
    };
    // Rows with an empty filler check a field's form on a C170 left at its defaults. Some bases
    // tell unassigned from zero: the PIS base is empty when unassigned but 0,00 when set to zero.
    // Others do not: VL_PIS unassigned is 0,00, and the IPI base set to zero is empty.
    const Caso casos[] = {
        {"CFOP of three digits is filled to four", [](auto& r) { r.CFOP = "512"; }, 11, "0512"},
        {"CFOP of five digits is cut to four", [](auto& r) { r.CFOP = "51020"; }, 11, "5102"},
        {"unassigned QTD is empty", [](auto&) {}, 5, ""},
        {"QTD has five decimals", [](auto& r) { r.QTD = 3; }, 5, "3,00000"},
        {"IPI base zero is empty", [](auto& r) { r.VL_BC_IPI = {}; }, 22, ""},
        {"IPI rate zero is empty", [](auto&) {}, 23, ""},
        {"ICMS base zero is written", [](auto& r) { r.VL_BC_ICMS = {}; }, 13, "0,00"},
        {"unassigned VL_PIS is zero", [](auto&) {}, 30, "0,00"},
        {"unassigned VL_COFINS is zero", [](auto&) {}, 36, "0,00"},
        {"unassigned PIS base is empty", [](auto&) {}, 26, ""},
        {"PIS base zero is written", [](auto& r) { r.VL_BC_PIS = 0; }, 26, "0,00"},
        {"PIS quantity base has three decimals", [](auto& r) { r.QUANT_BC_PIS = 2; }, 28, "2,000"},
        {"CST ICMS keeps its origin digit", [](auto& r) { r.CST_ICMS = TCstIcms::sticmsCobradoAnteriormentePorST; },
         10, "060"},
        {"no CST ICMS is empty", [](auto& r) { r.CST_ICMS = TCstIcms::sticmsNenhum; }, 10, ""},
        {"no CST IPI is empty", [](auto& r) { r.CST_IPI = TCstIpi::stipiVazio; }, 20, ""},
        {"no CST PIS is empty", [](auto& r) { r.CST_PIS = TCstPis::stpisNenhum; }, 25, ""},
        {"no apuration period is empty", [](auto& r) { r.IND_APUR = TApuracaoIPI::iaVazio; }, 19, ""},
    };
    for (const auto& caso : casos) {
        BlocoC b;
        b.c.RegistroC100New();
        // A new fixture and C100 per row, so the C170 read by LinhaDe is always the only one.
        caso.preenche(*b.c.RegistroC170New());
        EXPECT_EQ(Campos(b.LinhaDe("C170"))[caso.campo - 1], caso.esperado) << caso.regra;
    }
}

TEST(BlocoC, C175) {
    BlocoC b;
    // The C175 goes under this NF-e of model 65 and is the only C175 written.
    Documento(b.c, TCodSit::sdfRegular).COD_MOD = "65";
    TRegistroC175& r = *b.c.RegistroC175New();
    r.CFOP = "5102";
    r.VL_OPR = 30;
    r.CST_PIS = TCstPis::stpisValorAliquotaNormal;
    r.VL_BC_PIS = 30;
    r.ALIQ_PIS = 1.65;  // four decimals passed, two written under the currency mask
    r.VL_PIS = 0.49;
    r.CST_COFINS = TCstCofins::stcofinsValorAliquotaNormal;
    r.VL_BC_COFINS = 30;
    r.ALIQ_COFINS = 7.6;
    r.VL_COFINS = 2.28;
    r.INFO_COMPL = "NFC-E";
    const std::string linha = b.LinhaDe("C175");
    // Rates are written with four decimals. Field 4, the quantity base and per-unit rate fields,
    // and field 17 before INFO_COMPL are empty when unassigned, giving 18 fields.
    EXPECT_EQ(linha, "|C175|5102|30,00||01|30,00|1,6500|||0,49|01|30,00|7,6000|||2,28||NFC-E|");
    EXPECT_EQ(Campos(linha).size(), 18u);
}

// One record of every register, written in one call: the order of the lines, their
// number of fields, the counters for block 9 and the lists freed afterwards.
TEST(BlocoC, EveryRegisterInWriteOrder) {
    // The May 2015 start is needed for the C860 family to be written (see
    // SatRegistersOnlyFromMay2015AndC800Never).
    BlocoC b(Data::FromYMD(2015, 5, 1));
    TBloco_C& c = b.c;
    Documento(c, TCodSit::sdfRegular);
    // Each New call attaches to the most recent record of the level above, so calling these after
    // Documento places one record of each register in its family; the written order below shows
    // the nesting.
    c.RegistroC110New();
    c.RegistroC111New();
    c.RegistroC120New();
    c.RegistroC175New();
    c.RegistroC180New();
    c.RegistroC181New();
    c.RegistroC185New();
    c.RegistroC188New();
    c.RegistroC190New();
    c.RegistroC191New();
    c.RegistroC195New();
    c.RegistroC198New();
    c.RegistroC199New();
    c.RegistroC380New();
    c.RegistroC381New();
    c.RegistroC385New();
    c.RegistroC395New();
    c.RegistroC396New();
    c.RegistroC400New();
    c.RegistroC405New();
    c.RegistroC481New();
    c.RegistroC485New();
    c.RegistroC489New();
    c.RegistroC490New();
    c.RegistroC491New();
    c.RegistroC495New();
    c.RegistroC499New();
    c.RegistroC500New();
    c.RegistroC501New();
    c.RegistroC505New();
    c.RegistroC509New();
    c.RegistroC600New();
    c.RegistroC601New();
    c.RegistroC605New();
    c.RegistroC609New();
    // The C800 family is created but never written, so it is absent from the expected lines and
    // from block 9.
    c.RegistroC800New();
    c.RegistroC810New();
    c.RegistroC820New();
    c.RegistroC830New();
    c.RegistroC860New();
    c.RegistroC870New();
    c.RegistroC880New();
    c.RegistroC890New();

    // Register code and its number of fields, REG included, in the order written.
    const std::vector<std::pair<std::string, size_t>> esperado = {
        {"C001", 2},  {"C010", 3},  {"C100", 29}, {"C110", 3},  {"C111", 3},  {"C120", 6},  {"C170", 37},
        {"C175", 18}, {"C180", 8},  {"C181", 11}, {"C185", 11}, {"C188", 3},  {"C190", 8},  {"C191", 12},
        {"C195", 12}, {"C198", 3},  {"C199", 6},  {"C380", 8},  {"C381", 10}, {"C385", 10}, {"C395", 8},
        {"C396", 14}, {"C400", 5},  {"C405", 7},  {"C481", 10}, {"C485", 10}, {"C489", 3},  {"C490", 4},
        {"C491", 11}, {"C495", 11}, {"C499", 3},  {"C500", 15}, {"C501", 8},  {"C505", 8},  {"C509", 3},
        {"C600", 22}, {"C601", 7},  {"C605", 7},  {"C609", 3},  {"C860", 6},  {"C870", 14}, {"C880", 14},
        {"C890", 3},  {"C990", 2},
    };
    const auto linhas = b.EscreveBloco();
    std::vector<std::pair<std::string, size_t>> obtido;
    for (const auto& l : linhas) obtido.emplace_back(teste::CodigoDaLinha(l), Campos(l).size());
    EXPECT_EQ(obtido, esperado);
    // 44 is every line written, the 43 above C990 plus the C990 line itself.
    EXPECT_EQ(linhas.back(), "|C990|44|");

    // Every code between C001 and C990 once, in the order of block 9; no C800 family.
    std::vector<std::pair<std::string, int>> entradas;
    // Index 0 (C001) and the last index (C990) are left out of the expected entries.
    for (size_t i = 1; i + 1 < esperado.size(); ++i) entradas.emplace_back(esperado[i].first, 1);
    EXPECT_EQ(Entradas9900(c), entradas);
    // The counters reflect what was written, so they stay 0 although records were created.
    EXPECT_EQ(c.RegistroC800Count + c.RegistroC810Count + c.RegistroC820Count + c.RegistroC830Count, 0);

    // The documents are freed once written; the establishment stays.
    const TRegistroC010& c010 = *c.RegistroC001().RegistroC010.Ultimo();
    // The document-level lists under the C010 are emptied by the write, while the C010 itself is
    // kept so that later calls can add documents under it.
    for (int n : {c010.RegistroC100.Count(), c010.RegistroC180.Count(), c010.RegistroC190.Count(),
                  c010.RegistroC380.Count(), c010.RegistroC395.Count(), c010.RegistroC400.Count(),
                  c010.RegistroC490.Count(), c010.RegistroC500.Count(), c010.RegistroC600.Count(),
                  c010.RegistroC860.Count()})
        EXPECT_EQ(n, 0);
    EXPECT_EQ(c.RegistroC001().RegistroC010.Count(), 1);
}

TEST(BlocoC, C500ByLayoutVersion) {
    struct Caso { TCodVer versao; std::string chave; size_t campos; };
    const std::string chave = "35190111222333000181660010000001231000001230";
    // vlVersao310 and vlVersao100 write 14 fields without CHV_DOCe. vlVersao320 writes 15 with the
    // key last, and an empty key still takes its field.
    const Caso casos[] = {
        {TCodVer::vlVersao310, chave, 14},
        {TCodVer::vlVersao100, chave, 14},
        {TCodVer::vlVersao320, chave, 15},
        {TCodVer::vlVersao320, "", 15},
    };
    for (const auto& caso : casos) [&] {
        BlocoC b;
        // Overrides the fixture's vlVersao320; the C500 writer reads it through c.Bloco_0.
        b.bloco0.Registro0000().COD_VER = caso.versao;
        TRegistroC500& r = *b.c.RegistroC500New();
        r.COD_PART = "F0001";
        r.COD_MOD = "6";
        r.NUM_DOC = 123;
        r.CHV_DOCe = caso.chave;
        const auto campos = Campos(b.LinhaDe("C500"));
        ASSERT_EQ(campos.size(), caso.campos) << CodVerCode(caso.versao);
        EXPECT_EQ(campos[2], "06");         // COD_MOD, two characters
        EXPECT_EQ(campos[5], "000");        // SUB 0
        EXPECT_EQ(campos[6], "000000123");  // NUM_DOC, nine digits
        // With 14 fields the key must not appear in any field, not only the last.
        if (caso.campos == 15) EXPECT_EQ(campos[14], caso.chave);
        else EXPECT_EQ(std::find(campos.begin(), campos.end(), chave), campos.end());
    }();
}

// Field forms of the other registers of the block that differ from a plain field.
TEST(BlocoC, FieldFormsOfTheOtherRegisters) {
    struct Caso {
        const char* regra;
        std::string reg;
        std::function<void(TBloco_C&)> preenche;
        size_t campo;
        std::string esperado;
    };
    // Besides padding widths, some rules depend on other fields. The C870 zero rate is empty only
    // under a substitution CST and 0,0000 otherwise. C380's first number is empty at zero but
    // padded to six digits otherwise. C880 keeps three decimals for quantities and four for
    // per-unit rates.
    const Caso casos[] = {
        {"C501 rate has four decimals", "C501", [](auto& c) { c.RegistroC500New(); c.RegistroC501New()->ALIQ_PIS = 1.65; },
         6, "1,6500"},
        {"C501 base zero is written", "C501", [](auto& c) { c.RegistroC500New(); c.RegistroC501New(); }, 5, "0,00"},
        {"C501 credit base as two digits", "C501",
         [](auto& c) { c.RegistroC500New(); c.RegistroC501New()->NAT_BC_CRED = TNatBcCred::bccEnergiaEletricaTermica; },
         4, "04"},
        {"C505 no credit base is empty", "C505", [](auto& c) { c.RegistroC500New(); c.RegistroC505New(); }, 4, ""},
        {"C509 process origin", "C509",
         [](auto& c) { c.RegistroC500New(); c.RegistroC509New()->IND_PROC = TOrigemProcesso::opOutros; }, 3, "9"},
        {"C396 credit base", "C396",
         [](auto& c) { c.RegistroC395New(); c.RegistroC396New()->NAT_BC_CRED = TNatBcCred::bccEstoqueAberturaBens; },
         5, "18"},
        {"C380 first number zero is empty", "C380", [](auto& c) { c.RegistroC380New(); }, 5, ""},
        {"C380 first number has six digits", "C380", [](auto& c) { c.RegistroC380New()->NUM_DOC_INI = 123; }, 5,
         "000123"},
        {"C600 count written as an integer", "C600", [](auto& c) { c.RegistroC600New()->QTD_CONS = 5; }, 7, "5"},
        {"C600 municipality has seven digits", "C600", [](auto& c) { c.RegistroC600New()->COD_MUN = 3550308; }, 3,
         "3550308"},
        {"C600 series filled to four", "C600", [](auto& c) { c.RegistroC600New()->SER = "1"; }, 4, "0001"},
        {"C120 no drawback act stays empty", "C120", [](auto& c) { c.RegistroC100New(); c.RegistroC120New(); }, 6, ""},
        {"C120 simplified import", "C120",
         [](auto& c) { c.RegistroC100New(); c.RegistroC120New()->COD_DOC_IMP = TDoctoImporta::diSimplificadaImport; },
         2, "1"},
        {"C191 CFOP as an integer of four", "C191", [](auto& c) { c.RegistroC190New(); c.RegistroC191New()->CFOP = 102; },
         4, "0102"},
        {"C195 COFINS is an amount", "C195", [](auto& c) { c.RegistroC190New(); c.RegistroC195New(); }, 11, "0,00"},
        {"C405 CRO has three digits", "C405", [](auto& c) { c.RegistroC400New(); c.RegistroC405New()->CRO = 1; }, 3,
         "001"},
        {"C860 SAT number has nine digits", "C860", [](auto& c) { c.RegistroC860New()->NR_SAT = 900001; }, 3,
         "000900001"},
        {"C870 zero rate under substitution is empty", "C870",
         [](auto& c) { c.RegistroC860New(); c.RegistroC870New()->CST_PIS = TCstPis::stpisValorAliquotaPorST; }, 8, ""},
        {"C870 zero rate otherwise is written", "C870", [](auto& c) { c.RegistroC860New(); c.RegistroC870New(); }, 8,
         "0,0000"},
        {"C870 COFINS zero rate under substitution is empty", "C870",
         [](auto& c) {
             c.RegistroC860New();
             c.RegistroC870New()->CST_COFINS = TCstCofins::stcofinsValorAliquotaPorST;
         },
         12, ""},
        {"C870 unassigned amount counts as zero", "C870", [](auto& c) { c.RegistroC860New(); c.RegistroC870New(); }, 4,
         "0,00"},
        {"C880 VL_DESC is field 05", "C880",
         [](auto& c) { c.RegistroC860New(); c.RegistroC880New()->VL_DESC = 1.5; }, 5, "1,50"},
        {"C880 quantity keeps three decimals", "C880",
         [](auto& c) { c.RegistroC860New(); c.RegistroC880New()->QUANT_BC_PIS = 2.125; }, 7, "2,125"},
        {"C880 rate per unit keeps four decimals", "C880",
         [](auto& c) { c.RegistroC860New(); c.RegistroC880New()->ALIQ_COFINS_QUANT = 0.4567; }, 12, "0,4567"},
        {"C181 unassigned discount is empty", "C181", [](auto& c) { c.RegistroC180New(); c.RegistroC181New(); }, 5, ""},
    };
    for (const auto& caso : casos) [&] {
        // The May 2015 start keeps the C860 family in the output for its rows.
        BlocoC b(Data::FromYMD(2015, 5, 1));
        caso.preenche(b.c);
        const auto campos = Campos(b.LinhaDe(caso.reg));
        // Guards the index: if the register is missing, the marker line splits into no fields, and
        // this ASSERT ends the row before campos is read.
        ASSERT_GT(campos.size(), caso.campo - 1) << caso.regra;
        EXPECT_EQ(campos[caso.campo - 1], caso.esperado) << caso.regra;
    }();
}

TEST(BlocoC, SatRegistersOnlyFromMay2015AndC800Never) {
    struct Caso { Data ini; std::vector<std::string> codigos; };
    // From an April 2015 start, C860 to C890 are dropped entirely; from May 2015 they are written.
    // C800 and C810 are written in neither case.
    const Caso casos[] = {
        {Data::FromYMD(2015, 4, 1), {"C001", "C010", "C990"}},
        {Data::FromYMD(2015, 5, 1), {"C001", "C010", "C860", "C870", "C880", "C890", "C990"}},
    };
    for (const auto& caso : casos) {
        BlocoC b(caso.ini);
        b.c.RegistroC800New();
        b.c.RegistroC810New();
        b.c.RegistroC860New();
        b.c.RegistroC870New();
        b.c.RegistroC880New();
        b.c.RegistroC890New();
        EXPECT_EQ(Codigos(b.EscreveBloco()), caso.codigos) << caso.ini.Formata("dd/mm/yyyy");
        // The C860 counter follows what was written: 1 when the expected list has more than its
        // three frame codes, 0 otherwise.
        EXPECT_EQ(b.c.RegistroC860Count, caso.codigos.size() > 3 ? 1 : 0);
        EXPECT_EQ(b.c.RegistroC800Count, 0);
    }
}

TEST(BlocoC, NewWithoutParentRaisesListErrorAndAddsNothing) {
    struct Caso {
        const char* registro;
        std::function<void(TBloco_C&)> pais;  // the levels above that do exist
        std::function<void(TBloco_C&)> novo;
    };
    // C100 and C500 lack only a C010. The others have a C010 but miss their direct parent. C481 is
    // tried once with a C400 but no C405 and once with no C400.
    const Caso casos[] = {
        {"C100 without C010", nullptr, [](auto& c) { c.RegistroC100New(); }},
        {"C500 without C010", nullptr, [](auto& c) { c.RegistroC500New(); }},
        {"C170 without C100", [](auto& c) { c.RegistroC010New(); }, [](auto& c) { c.RegistroC170New(); }},
        {"C110 without C100", [](auto& c) { c.RegistroC010New(); }, [](auto& c) { c.RegistroC110New(); }},
        {"C181 without C180", [](auto& c) { c.RegistroC010New(); }, [](auto& c) { c.RegistroC181New(); }},
        {"C199 without C190", [](auto& c) { c.RegistroC010New(); }, [](auto& c) { c.RegistroC199New(); }},
        {"C396 without C395", [](auto& c) { c.RegistroC010New(); }, [](auto& c) { c.RegistroC396New(); }},
        {"C481 without C405",
         [](auto& c) {
             c.RegistroC010New();
             c.RegistroC400New();
         },
         [](auto& c) { c.RegistroC481New(); }},
        {"C481 without C400", [](auto& c) { c.RegistroC010New(); }, [](auto& c) { c.RegistroC481New(); }},
        {"C501 without C500", [](auto& c) { c.RegistroC010New(); }, [](auto& c) { c.RegistroC501New(); }},
        {"C601 without C600", [](auto& c) { c.RegistroC010New(); }, [](auto& c) { c.RegistroC601New(); }},
        {"C810 without C800", [](auto& c) { c.RegistroC010New(); }, [](auto& c) { c.RegistroC810New(); }},
        {"C870 without C860", [](auto& c) { c.RegistroC010New(); }, [](auto& c) { c.RegistroC870New(); }},
    };
    for (const auto& caso : casos) {
        // No C010 from the fixture; each row builds only the levels created by pais.
        BlocoC b(Data::FromYMD(2015, 5, 1), /*comC010=*/false);
        if (caso.pais) caso.pais(b.c);
        EXPECT_THROW(caso.novo(b.c), EListError) << caso.registro;
        // Nothing was added: the block holds what the existing levels write.
        const auto codigos = Codigos(b.EscreveBloco());
        const std::vector<std::string> quadro = {"C001", "C990"};
        const std::vector<std::string> comC010 = {"C001", "C010", "C990"};
        const std::vector<std::string> comC400 = {"C001", "C010", "C400", "C990"};
        // Only the frame, a C010, or a C010 with its C400 can come out, so a New that throws
        // leaves no partial record behind.
        EXPECT_TRUE(codigos == quadro || codigos == comC010 || codigos == comC400) << caso.registro;
    }
}

TEST(BlocoC, ALaterCallWritesOnlyWhatWasAdded) {
    BlocoC b;
    b.c.RegistroC100New()->NUM_DOC = "1";
    EXPECT_EQ(Codigos(b.Escreve()), (std::vector<std::string>{"C001", "C010", "C100"}));

    // A new establishment with its document: its C010 line, not the first one again.
    b.c.RegistroC010New()->CNPJ = "11444777000161";
    b.c.RegistroC100New()->NUM_DOC = "2";
    const auto segunda = b.Escreve();
    // C001 is not repeated, and the first C010 is not written again for the second establishment.
    EXPECT_EQ(Codigos(segunda), (std::vector<std::string>{"C010", "C100"}));
    // This C010 was not given IND_ESCRI, and its field 3 reads 1, unlike the fixture's 2.
    EXPECT_EQ(segunda[0], "|C010|11444777000161|1|");

    // Nothing added: nothing written.
    EXPECT_TRUE(b.Escreve().empty());

    // A document under the last establishment, without its C010 line.
    b.c.RegistroC500New()->COD_MOD = "06";
    // The C500 goes under the second establishment, whose C010 line was already written, so only
    // C500 appears.
    EXPECT_EQ(Codigos(b.Escreve()), (std::vector<std::string>{"C500"}));

    // A document under the last establishment written, then a new establishment
    // before the next call: the document is written first, under its own C010,
    // instead of being lost.
    b.c.RegistroC100New()->NUM_DOC = "3";
    b.c.RegistroC010New()->CNPJ = "11222333000262";
    b.c.RegistroC100New()->NUM_DOC = "4";
    const auto quarta = b.Escreve();
    // Document 3 belongs to the second establishment and comes out before the third C010 and its
    // document 4.
    EXPECT_EQ(Codigos(quarta), (std::vector<std::string>{"C100", "C010", "C100"}));
    EXPECT_EQ(quarta[1], "|C010|11222333000262|1|");

    b.c.WriteRegistroC990();
    // C990 counts every line of the block across calls, including the lines Retira cleared: 3 + 2
    // + 0 + 1 + 3 = 9, plus the C990 line itself, is 10.
    EXPECT_EQ(b.Retira(), std::vector<std::string>{"|C990|10|"});
    // Counters total over all calls: three C010, four C100 and one C500.
    EXPECT_EQ(b.c.RegistroC010Count, 3);
    EXPECT_EQ(b.c.RegistroC100Count, 4);
    EXPECT_EQ(b.c.RegistroC500Count, 1);
}

// The generation component writes block C once with FechaBloco false, the export run
// adds one more document under the same establishment, and block 9 closes the file.
TEST(BlocoC, WrittenInTwoCallsThroughTheGenerator) {
    teste::PastaTemporaria pasta;
    // Fixes the current date for the run; it is reset once block 9 is written.
    Data::FixaHoje(Data::FromYMD(2013, 3, 10));
    TGeradorEFD sped;
    sped.Path(pasta.Path().string());
    sped.Arquivo("SPED_Contribuicoes_0113.txt");
    sped.DT_INI(Data::FromYMD(2013, 1, 1));
    sped.DT_FIN(Data::FromYMD(2013, 1, 31));
    sped.Bloco_0().Registro0000().COD_VER = TCodVer::vlVersao320;
    sped.Bloco_0().Registro0000().NOME = "EMPRESA TESTE";
    // Block 0 is declared without data; only block C holds records.
    sped.Bloco_0().Registro0001().IND_MOV = TIndMov::imSemDados;
    TBloco_C& c = sped.Bloco_C();
    c.RegistroC001().IND_MOV = TIndMov::imComDados;
    c.RegistroC010New()->CNPJ = "11222333000181";
    c.RegistroC100New()->NUM_DOC = "1";
    c.RegistroC100New()->NUM_DOC = "2";

    // IniciaGeracao comes before the block writers. WriteBloco_C(false) writes block C without
    // closing it, so Gravado stays false.
    sped.IniciaGeracao();
    sped.WriteBloco_C(false);
    EXPECT_FALSE(c.Gravado());
    EXPECT_EQ(c.RegistroC001().RegistroC010.Ultimo()->RegistroC100.Count(), 0);  // freed once written

    // The third document goes under the C010 kept from the first write. Writing block 9 then
    // writes it and C990 before closing the file.
    c.RegistroC100New()->NUM_DOC = "3";
    sped.WriteBloco_9();
    Data::FixaHoje(std::nullopt);

    std::vector<std::string> problemas;
    const auto arquivo = teste::LeArquivoEFD(teste::LeBytes(sped.ArquivoCompleto()), problemas);
    std::vector<std::string> blocoC;
    for (const auto& l : arquivo.linhas)
        if (l.rfind("|C", 0) == 0) blocoC.push_back(l);
    EXPECT_EQ(Codigos(blocoC), (std::vector<std::string>{"C001", "C010", "C100", "C100", "C100", "C990"}));
    // Index 7 is field 8, NUM_DOC: the first document of the block is 1 and the last is 3.
    EXPECT_EQ(Campos(blocoC[2])[7], "1");
    EXPECT_EQ(Campos(blocoC[4])[7], "3");
    EXPECT_EQ(blocoC.back(), "|C990|6|");
    EXPECT_EQ(c.RegistroC010Count, 1);
    EXPECT_EQ(c.RegistroC100Count, 3);
    // The 9900 line for C100 counts the documents of both calls.
    EXPECT_NE(std::find(arquivo.linhas.begin(), arquivo.linhas.end(), "|9900|C100|3|"), arquivo.linhas.end());
    // ConfereArquivoEFD returns the problems found in the finished file; an empty list is
    // expected.
    EXPECT_EQ(teste::ConfereArquivoEFD(sped.ArquivoCompleto()), std::vector<std::string>{});
}

// The "before" events of the printer items: called once per record before its line,
// through the generation component's EventsBloco_C, and their flags decide which zero
// values are empty.
TEST(BlocoC, PrinterItemEvents) {
    // A generator without path or file: only its event routing and block C are used, and nothing
    // is written to disk.
    TGeradorEFD sped;
    sped.DT_INI(Data::FromYMD(2013, 1, 1));
    TBloco_C& c = sped.Bloco_C();
    c.RegistroC001().IND_MOV = TIndMov::imComDados;
    c.RegistroC010New();
    c.RegistroC400New();
    c.RegistroC405New();
    TRegistroC481& zero = *c.RegistroC481New();
    zero.VL_BC_PIS = 0;
    TRegistroC481& cheio = *c.RegistroC481New();
    cheio.VL_BC_PIS = 100;
    cheio.ALIQ_PIS = 1.65;
    cheio.VL_PIS = 1.65;
    c.RegistroC485New();
    c.RegistroC490New();
    c.RegistroC491New();
    c.RegistroC495New();

    std::vector<std::string> chamadas;
    sped.EventsBloco_C().OnBeforeWriteRegistroC481(
        [&](TRegistroC481* r, bool& bc, bool&, bool&, bool&, bool& vl) {
            // The block holds 4 lines at the first call and 5 at the second, so each call comes
            // right before its own record's line.
            chamadas.push_back("C481 " + std::to_string(c.Conteudo().Count()));
            bc = true;
            vl = true;
            r->COD_ITEM = "DO EVENTO";
        });
    sped.EventsBloco_C().OnBeforeWriteRegistroC485([&](TRegistroC485*, bool&, bool&, bool&, bool&, bool&) {
        chamadas.push_back("C485");
    });
    // Sets the second flag, so the unassigned rate in field 7 of C491 is empty while its other
    // numbers are written as zeros.
    sped.EventsBloco_C().OnBeforeWriteRegistroC491([&](TRegistroC491*, bool&, bool& aliq, bool&, bool&, bool&) {
        chamadas.push_back("C491");
        aliq = true;
    });
    sped.EventsBloco_C().OnBeforeWriteRegistroC495([&](TRegistroC495*, bool&, bool&, bool&, bool&, bool&) {
        chamadas.push_back("C495");
    });
    EXPECT_TRUE(static_cast<bool>(c.OnBeforeWriteRegistroC481));  // stored in the block
    // The "after" events are held but never called.
    c.OnAfterWriteRegistroC481 = [&](TRegistroC481*, bool&, bool&, bool&, bool&, bool&) {
        chamadas.push_back("depois C481");
    };

    c.WriteRegistroC001();
    std::vector<std::string> linhas;
    for (size_t i = 0; i < c.Conteudo().Count(); ++i) linhas.emplace_back(c.Conteudo()[i]);
    // C001, C010, C400, C405 are written before the first C481 is asked for.
    EXPECT_EQ(chamadas, (std::vector<std::string>{"C481 4", "C481 5", "C485", "C491", "C495"}));
    // C001, C010, C400, C405, two C481, C485, C490, C491 and C495.
    ASSERT_EQ(linhas.size(), 10u);
    // Flag set: zero is empty. Flag clear: zero is written, unassigned counting as zero.
    EXPECT_EQ(linhas[4], "|C481|01|0,00||0,0000|0,000|0,0000||DO EVENTO||");
    EXPECT_EQ(linhas[5], "|C481|01|0,00|100,00|1,6500|0,000|0,0000|1,65|DO EVENTO||");
    // C485's handler sets no flag, so every number is written, unassigned ones as zero.
    EXPECT_EQ(linhas[6], "|C485|01|0,00|0,00|0,0000|0,000|0,0000|0,00|||");
    EXPECT_EQ(linhas[8], "|C491||01|0000|0,00|0,00||0,000|0,0000|0,00||");

    // Without a handler the five fields are optional numbers: unassigned is empty.
    BlocoC b;
    b.c.RegistroC400New();
    b.c.RegistroC405New();
    TRegistroC481& semEvento = *b.c.RegistroC481New();
    semEvento.VL_BC_PIS = 0;
    semEvento.ALIQ_PIS = 1.65;
    // A zero VL_BC_PIS is written as 0,00 and the rate as 1,6500; the unassigned fields after them
    // are empty.
    EXPECT_EQ(b.LinhaDe("C481"), "|C481|01|0,00|0,00|1,6500||||||");
}

TEST(BlocoC, ATextLongerThanItsFieldIsWrittenWholeAndReported) {
    // NUM_PROC has at most 20 characters: a longer process number is neither cut
    // nor filled, and a data check names it. Characters, not bytes, are counted.
    struct Caso { std::string valor; bool avisa; };
    const Caso casos[] = {
        {"00012345620154036100", false},
        {"0001234-56.2015.4.03.6100", true},
        {"ÁÉÍÓÚÇÃÕÂÊÔÀÜáéíóúçã", false},  // 20 characters, 40 bytes
    };
    // A fixture per value, so erros counts only that value's messages.
    for (const auto& c : casos) {
        BlocoC b(Data::FromYMD(2015, 5, 1));
        b.c.RegistroC100New();
        b.c.RegistroC111New()->NUM_PROC = c.valor;
        // Field 2 of C111 holds the value unchanged, whatever its length.
        EXPECT_EQ(Campos(b.LinhaDe("C111"))[1], c.valor);
        EXPECT_EQ(b.erros.size(), c.avisa ? 1u : 0u) << c.valor;
        if (c.avisa && !b.erros.empty()) {
            // The message gives the character count, 25 for the longer process number.
            EXPECT_NE(b.erros[0].find("NUM_PROC tem 25 caracteres"), std::string::npos) << b.erros[0];
        }
    }
}
