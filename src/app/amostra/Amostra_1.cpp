/*
 * Fills block 1 of the generator with one sample of each control register, using fixed amounts and
 * dates derived from the period start in OpcoesAmostra. PreencheBloco1 takes the block from sped
 * and marks it as having data. It then appends registers with each parent followed by its
 * children: the judicial and administrative processes, the PIS controls 1100 to 1300, the matching
 * COFINS controls 1500 to 1700, retention 1800/1809 and consolidation 1900. Three dates are
 * derived once and reused throughout: the fifth day of the period, ten days before the start, and
 * the month before the start as text. Some registers are added only when TemDesde accepts 6, 5 or
 * 3 for the options.
 */
#include "app/amostra/Amostra.h"

namespace amostra {

using util::Currency;
using util::Data;

namespace {

// Wraps Currency::FromDouble so the money fields below can be written as plain literals; bases and
// rates held as plain numbers are assigned directly instead.
Currency Moeda(double v) { return Currency::FromDouble(v); }

// "MMAAAA" of the month before the period.
std::string MesAnterior(const Data& inicio) {
    // The day before the start falls in the previous month only when the period starts on the
    // first of a month. For a start on the 1st of March it is the last day of February, giving
    // February's two-digit month followed by the four-digit year; a start later in the month
    // yields the start's own month.
    const Data anterior = inicio.MaisDias(-1);
    return anterior.Formata("mmyyyy");
}

}  // namespace

void PreencheBloco1(efd::TGeradorEFD& sped, const OpcoesAmostra& o) {
    using namespace efd;
    TBloco_1& b = sped.Bloco_1();
    b.Registro1001New()->IND_MOV = TIndMov::imComDados;
    // The start plus 4 days, i.e. the fifth day of the period; used as the operation date of 1011,
    // the payment date of 1200 and 1600, and the receipt date of 1800.
    const Data dia5 = o.inicio.MaisDias(4);
    // Ten days before the start, so always outside the period; used as the reference date of 1050
    // and the operation date of the extemporaneous documents 1101, 1501, 1210 and 1610.
    const Data anterior = o.inicio.MaisDias(-10);
    // Computed once and reused as the period field of the credit, extemporaneous and retention
    // registers 1100 to 1700.
    const std::string mesAnterior = MesAnterior(o.inicio);

    TRegistro1010* acao = b.Registro1010New();
    acao->NUM_PROC = "00012345620154036100";
    acao->ID_SEC_JUD = "SJSP";
    acao->ID_VARA = "01";
    acao->IND_NAT_ACAO = 1;
    acao->DESC_DEC_JUD = "LIMINAR EM MANDADO DE SEGURANCA";
    // Built from the start's year minus one, so the sentence always precedes the period whatever
    // start is chosen.
    acao->DT_SENT_JUD = Data::FromYMD(o.inicio.Ano() - 1, 6, 15);

    // One operation with the suspended figures, one with only the contributions due
    // (layout 006 on).
    if (TemDesde(o, 6)) {
        // 1000 at 1.65% gives 16.5 and at 7.6% gives 76; the suspended columns repeat the same
        // base, rate and amount.
        TRegistro1011* suspensa = b.Registro1011New();
        suspensa->REG_REF = "C170";
        suspensa->CHAVE_DOC = "35190111222333000181550010000001231000001234";
        suspensa->COD_PART = kParticipanteCpf;
        suspensa->COD_ITEM = kItem;
        suspensa->DT_OPER = dia5;
        suspensa->VL_OPER = Moeda(1000);
        suspensa->CST_PIS = 1;
        suspensa->VL_BC_PIS = 1000.0;
        suspensa->ALIQ_PIS = 1.65;
        suspensa->VL_PIS = 16.5;
        suspensa->CST_COFINS = 1;
        suspensa->VL_BC_COFINS = 1000.0;
        suspensa->ALIQ_COFINS = 7.6;
        suspensa->VL_COFINS = 76.0;
        suspensa->CST_PIS_SUSP = 9;
        suspensa->VL_BC_PIS_SUSP = 1000.0;
        suspensa->ALIQ_PIS_SUSP = 1.65;
        suspensa->VL_PIS_SUSP = 16.5;
        suspensa->CST_COFINS_SUSP = 9;
        suspensa->VL_BC_COFINS_SUSP = 1000.0;
        suspensa->ALIQ_COFINS_SUSP = 7.6;
        suspensa->VL_COFINS_SUSP = 76.0;
        suspensa->COD_CTA = kConta;
        suspensa->DESC_DOC_OPER = "VENDA COM EXIGIBILIDADE SUSPENSA";
        // No CHAVE_DOC or description is set here; 500 at the same rates gives 8.25 and 38, and
        // the suspended base, rate and amount fields stay unassigned.
        TRegistro1011* devida = b.Registro1011New();
        devida->REG_REF = "C170";
        devida->COD_PART = kParticipanteCpf;
        devida->COD_ITEM = kItem;
        devida->DT_OPER = dia5;
        devida->VL_OPER = Moeda(500);
        devida->CST_PIS = 1;
        devida->VL_BC_PIS = 500.0;
        devida->ALIQ_PIS = 1.65;
        devida->VL_PIS = 8.25;
        devida->CST_COFINS = 1;
        devida->VL_BC_COFINS = 500.0;
        devida->ALIQ_COFINS = 7.6;
        devida->VL_COFINS = 38.0;
        // Required even when nothing is suspended (the guide, 1011 fields 16 and 20).
        devida->CST_PIS_SUSP = 1;
        devida->CST_COFINS_SUSP = 1;
        devida->COD_CTA = kConta;
    }

    TRegistro1020* adm = b.Registro1020New();
    adm->NUM_PROC = "10880123456201811";
    adm->IND_NAT_ACAO = 1;
    // Like the judicial sentence, dated in the year before the start so it precedes the period.
    adm->DT_DEC_ADM = Data::FromYMD(o.inicio.Ano() - 1, 3, 10);

    // Base adjustments of the period (layout 005 on).
    if (TemDesde(o, 5)) {
        TRegistro1050* ajuste = b.Registro1050New();
        ajuste->DT_REF = anterior;
        ajuste->IND_AJ_BC = "01";
        ajuste->CNPJ = kCnpjEmpresa;
        ajuste->VL_AJ_TOT = Moeda(300);
        // The total equals its only breakdown (300 under CST 01).
        ajuste->VL_AJ_CST01 = Moeda(300);
        ajuste->IND_APROP = "01";
        ajuste->INFO_COMPL = "AJUSTE DE BASE DE CALCULO";
    }

    // PIS credits: control, an extemporaneous document and its apportionment.
    TRegistro1100* credPis = b.Registro1100New();
    // Amounts add up: 165 computed plus 16.5 extemporaneous gives a total of 181.5, all of it
    // available; 100 discounted in the period leaves a final balance of 81.5.
    credPis->PER_APU_CRED = mesAnterior;
    credPis->ORIG_CRED = "01";
    credPis->COD_CRED = "101";
    credPis->VL_CRED_APU = Moeda(165);
    credPis->VL_CRED_EXT_APU = Moeda(16.5);
    credPis->VL_TOT_CRED_APU = Moeda(181.5);
    credPis->SD_CRED_DISP_EFD = Moeda(181.5);
    credPis->VL_CRED_DESC_EFD = Moeda(100);
    credPis->SLD_CRED_FIM = Moeda(81.5);
    TRegistro1101* docPis = b.Registro1101New();
    docPis->COD_PART = kParticipanteCnpj;
    docPis->COD_ITEM = kItem;
    docPis->COD_MOD = "55";
    docPis->SER = "1";
    docPis->NUM_DOC = "4567";
    docPis->DT_OPER = anterior;
    docPis->VL_OPER = Moeda(1000);
    docPis->CFOP = "1102";
    docPis->NAT_BC_CRED = TNatBcCred::bccAqBensRevenda;
    docPis->IND_ORIG_CRED = TIndOrigCred::opcMercadoInterno;
    docPis->CST_PIS = TCstPis::stpisOperCredRecTribNaoTribMercInt;
    docPis->VL_BC_PIS = 1000;
    docPis->ALIQ_PIS = 1.65;
    // 1000 at 1.65% is 16.5, the same amount reported as the extemporaneous credit of 1100 above.
    docPis->VL_PIS = Moeda(16.5);
    docPis->COD_CTA = kConta;
    docPis->PER_ESCRIT = mesAnterior;
    docPis->CNPJ = kCnpjEmpresa;
    TRegistro1102* ratPis = b.Registro1102New();
    // 12.5 + 4 splits the 16.5 of the document between its two parts.
    ratPis->VL_CRED_PIS_TRIB_MI = Moeda(12.5);
    ratPis->VL_CRED_PIS_NT_MI = Moeda(4);

    TRegistro1200* extPis = b.Registro1200New();
    extPis->PER_APUR_ANT = mesAnterior;
    extPis->NAT_CONT_REC = "01";
    // 33 is 1.65% of the 2000 operation in 1210 below; the fine of 6.6 is 20% and the interest of
    // 0.33 is 1% of that 33.
    extPis->VL_CONT_APUR = Moeda(33);
    extPis->VL_CONT_DEV = Moeda(33);
    extPis->VL_CONT_EXT = Moeda(33);
    extPis->VL_MUL = Moeda(6.6);
    extPis->VL_JUR = Moeda(0.33);
    extPis->DT_RECOL = dia5;
    TRegistro1210* opExtPis = b.Registro1210New();
    opExtPis->CNPJ = kCnpjEmpresa;
    opExtPis->CST_PIS = TCstPis::stpisValorAliquotaNormal;
    opExtPis->COD_PART = kParticipanteCpf;
    opExtPis->DT_OPER = anterior;
    opExtPis->VL_OPER = Moeda(2000);
    opExtPis->VL_BC_PIS = Moeda(2000);
    opExtPis->ALIQ_PIS = 1.65;
    opExtPis->VL_PIS = Moeda(33);
    opExtPis->COD_CTA = kConta;
    TRegistro1220* credExtPis = b.Registro1220New();
    credExtPis->PER_APU_CRED = mesAnterior;
    credExtPis->ORIG_CRED = "01";
    credExtPis->COD_CRED = "101";
    // The extemporaneous credit is zero, so the 1200 contribution is paid in full with no credit
    // offset.
    credExtPis->VL_CRED = Moeda(0);

    TRegistro1300* retPis = b.Registro1300New();
    retPis->IND_NAT_RET = "01";
    retPis->PR_REC_RET = mesAnterior;
    // The whole retention computed is also deducted, leaving nothing to carry over.
    retPis->VL_RET_APU = Moeda(10);
    retPis->VL_RET_DED = Moeda(10);

    // COFINS: the same controls.
    TRegistro1500* credCofins = b.Registro1500New();
    // Same chain as PIS: 760 plus 76 gives 836; 500 discounted leaves 336.
    credCofins->PER_APU_CRED = mesAnterior;
    credCofins->ORIG_CRED = "01";
    credCofins->COD_CRED = "101";
    credCofins->VL_CRED_APU = Moeda(760);
    credCofins->VL_CRED_EXT_APU = Moeda(76);
    credCofins->VL_TOT_CRED_APU = Moeda(836);
    credCofins->SD_CRED_DISP_EFD = Moeda(836);
    credCofins->VL_CRED_DESC_EFD = Moeda(500);
    credCofins->SLD_CRED_FIM = Moeda(336);
    TRegistro1501* docCofins = b.Registro1501New();
    docCofins->COD_PART = kParticipanteCnpj;
    docCofins->COD_ITEM = kItem;
    docCofins->COD_MOD = "55";
    docCofins->SER = "1";
    docCofins->NUM_DOC = "4567";
    docCofins->DT_OPER = anterior;
    docCofins->VL_OPER = Moeda(1000);
    docCofins->CFOP = "1102";
    docCofins->NAT_BC_CRED = TNatBcCred::bccAqBensRevenda;
    docCofins->IND_ORIG_CRED = TIndOrigCred::opcMercadoInterno;
    docCofins->CST_COFINS = TCstCofins::stcofinsOperCredRecTribNaoTribMercInt;
    docCofins->VL_BC_COFINS = 1000;
    docCofins->ALIQ_COFINS = 7.6;
    // 1000 at 7.6% is 76, matching VL_CRED_EXT_APU of 1500.
    docCofins->VL_COFINS = Moeda(76);
    docCofins->COD_CTA = kConta;
    docCofins->PER_ESCRIT = mesAnterior;
    docCofins->CNPJ = kCnpjEmpresa;
    TRegistro1502* ratCofins = b.Registro1502New();
    // 57.6 + 18.4 splits the 76 of the document.
    ratCofins->VL_CRED_COFINS_TRIB_MI = Moeda(57.6);
    ratCofins->VL_CRED_COFINS_NT_MI = Moeda(18.4);

    TRegistro1600* extCofins = b.Registro1600New();
    extCofins->PER_APUR_ANT = mesAnterior;
    extCofins->NAT_CONT_REC = "01";
    // 152 is 7.6% of the 2000 operation in 1610; the fine of 30.4 is 20% and the interest of 1.52
    // is 1% of it.
    extCofins->VL_CONT_APUR = Moeda(152);
    extCofins->VL_CONT_DEV = Moeda(152);
    extCofins->VL_CONT_EXT = Moeda(152);
    extCofins->VL_MUL = Moeda(30.4);
    extCofins->VL_JUR = Moeda(1.52);
    extCofins->DT_RECOL = dia5;
    TRegistro1610* opExtCofins = b.Registro1610New();
    opExtCofins->CNPJ = kCnpjEmpresa;
    opExtCofins->CST_COFINS = TCstCofins::stcofinsValorAliquotaNormal;
    opExtCofins->COD_PART = kParticipanteCpf;
    opExtCofins->DT_OPER = anterior;
    opExtCofins->VL_OPER = Moeda(2000);
    opExtCofins->VL_BC_COFINS = Moeda(2000);
    opExtCofins->ALIQ_COFINS = 7.6;
    opExtCofins->VL_COFINS = Moeda(152);
    opExtCofins->COD_CTA = kConta;
    TRegistro1620* credExtCofins = b.Registro1620New();
    credExtCofins->PER_APU_CRED = mesAnterior;
    credExtCofins->ORIG_CRED = "01";
    credExtCofins->COD_CRED = "101";
    credExtCofins->VL_CRED = Moeda(0);

    TRegistro1700* retCofins = b.Registro1700New();
    retCofins->IND_NAT_RET = "01";
    retCofins->PR_REC_RET = mesAnterior;
    // As in 1300, the retention computed is deducted in full.
    retCofins->VL_RET_APU = Moeda(46);
    retCofins->VL_RET_DED = Moeda(46);

    TRegistro1800* ret = b.Registro1800New();
    ret->INC_IMOB = "RESIDENCIAL AMOSTRA";
    ret->REC_RECEB_RET = Moeda(100000);
    ret->BC_RET = Moeda(100000);
    // The rate applies to a base equal to both the revenue received and the unified receipt, all
    // 100000.
    ret->ALIQ_RET = 4;
    ret->VL_REC_UNI = Moeda(100000);
    ret->DT_REC_UNI = dia5;
    ret->COD_REC = "4095";
    TRegistro1809* processo = b.Registro1809New();
    // Reuses the number of the administrative process in 1020.
    processo->NUM_PROC = "10880123456201811";
    processo->IND_PROC = TOrigemProcesso::opSecexRFB;

    // Documents consolidated by the issuer (layout 003 on).
    if (!TemDesde(o, 3)) return;
    TRegistro1900* consolidado = b.Registro1900New();
    consolidado->CNPJ = kCnpjEmpresa;
    consolidado->COD_MOD = "55";
    consolidado->SER = "1";
    consolidado->COD_SIT = TCodSitF::codSitFRegular;
    // 3000 in total over the QUANT_DOC of 3 documents.
    consolidado->VL_TOT_REC = Moeda(3000);
    consolidado->QUANT_DOC = 3;
    consolidado->CST_PIS = TCstPis::stpisValorAliquotaNormal;
    consolidado->CST_COFINS = TCstCofins::stcofinsValorAliquotaNormal;
    consolidado->CFOP = kNatureza;
    consolidado->COD_CTA = kConta;
}

}  // namespace amostra
