/*
 * Fills block D of the sample with purchased freight, rendered transport and passenger services,
 * fiscal-printer tickets, a telephone bill and consolidated communication services. PreencheBlocoD
 * opens the block with D001 and D010, then creates each register through the block's New methods
 * and fills its fields on the returned object, creating each child right after its parent. The
 * helper Conhecimento builds a purchased CT-e together with its D101 and D105 credit lines and
 * returns the D100 so the caller can change it, as the complement does. All dates are offsets from
 * o.inicio, and most amounts go through Valor.
 */
#include "app/amostra/Amostra.h"

#include <cstdio>
#include <string>

namespace amostra {
namespace {

using efd::TCodSit;
using util::Currency;

// Turns a literal amount into Currency through FromDouble, so the sample can be written in plain
// decimal figures.
Currency Valor(double v) { return Currency::FromDouble(v); }

// A CT-e bought from the supplier: freight on a sale, borne by the company.
efd::TRegistroD100& Conhecimento(efd::TBloco_D& d, util::Data emissao, int numero, double valor) {
    // D101 and D105 are created right after this D100, so a register the caller creates next, such
    // as D111, follows all three.
    efd::TRegistroD100& r = *d.RegistroD100New();
    r.IND_OPER = "0";
    r.IND_EMIT = efd::TIndEmit::iedfTerceiro;
    r.COD_PART = kParticipanteCnpj;
    r.COD_MOD = "57";
    r.COD_SIT = TCodSit::sdfRegular;
    r.SER = "1";
    r.NUM_DOC = std::to_string(numero);
    // The key is built from the emission date, the participant CNPJ, model 57, series 1 and the
    // number, with 10000000 + numero as the numeric code. Number 4567 gives 10004567, so different
    // numbers give different codes.
    r.CHV_CTE = ChaveAcesso(emissao, kCnpjParticipante, "57", 1, numero, 10000000 + numero, kUfRioDeJaneiro);
    r.DT_DOC = emissao;
    // The document is entered the day after it is issued.
    r.DT_A_P = emissao.MaisDias(1);
    r.TP_CT_e = "0";
    r.VL_DOC = Valor(valor);
    r.VL_DESC = Currency();
    // A mode both freight tables know, so the sample holds for every period.
    r.IND_FRT = efd::TIndFrt::tfPorContaDestinatario;
    r.VL_SERV = Valor(valor);
    r.VL_BC_ICMS = Valor(valor);
    // ICMS is 12% of the value: 1000.00 gives 120.00, and the complement's 150.00 gives 18.00.
    r.VL_ICMS = Valor(valor * 0.12);
    r.VL_NT = Currency();
    r.COD_CTA = kConta;

    // The PIS credit line is on the full value at 1.65%: 1000.00 gives 16.50.
    efd::TRegistroD101& pis = *d.RegistroD101New();
    pis.IND_NAT_FRT = efd::TNaturezaFrtContratado::nfcVendaOnusEstVendedor;
    pis.VL_ITEM = Valor(valor);
    pis.CST_PIS = efd::ParseCstPis("50");
    pis.NAT_BC_CRED = efd::TNatBcCred::bccArmazenagemMercadoria;
    pis.VL_BC_PIS = Valor(valor);
    pis.ALIQ_PIS = 1.65;
    pis.VL_PIS = Valor(valor * 0.0165);
    pis.COD_CTA = kConta;

    // The COFINS line mirrors the PIS line at 7.6%: 1000.00 gives 76.00.
    efd::TRegistroD105& cofins = *d.RegistroD105New();
    cofins.IND_NAT_FRT = efd::TNaturezaFrtContratado::nfcVendaOnusEstVendedor;
    cofins.VL_ITEM = Valor(valor);
    cofins.CST_COFINS = efd::ParseCstCofins("50");
    cofins.NAT_BC_CRED = efd::TNatBcCred::bccArmazenagemMercadoria;
    cofins.VL_BC_COFINS = Valor(valor);
    cofins.ALIQ_COFINS = 7.6;
    cofins.VL_COFINS = Valor(valor * 0.076);
    cofins.COD_CTA = kConta;
    // Returned by reference so the caller can override fields after the child lines already exist.
    return r;
}

}  // namespace

// Every register of block D once at least: freight bought (a CT-e and its
// complement), transport and passenger services rendered, fiscal-printer tickets,
// a telephone bill bought and the communication services rendered.
void PreencheBlocoD(efd::TGeradorEFD& sped, const OpcoesAmostra& o) {
    efd::TBloco_D& d = sped.Bloco_D();
    d.RegistroD001New()->IND_MOV = efd::TIndMov::imComDados;
    d.RegistroD010New()->CNPJ = kCnpjEmpresa;

    // Freight bought: a CT-e, with the process behind its credit, and its complement.
    efd::TRegistroD100& cte = Conhecimento(d, o.inicio.MaisDias(4), 4567, 1000.00);
    // Created between the two Conhecimento calls, so the process follows the first CT-e and its
    // D101/D105, not the complement.
    efd::TRegistroD111& processo = *d.RegistroD111New();
    processo.NUM_PROC = "00043211120104036100";
    processo.IND_PROC = efd::TOrigemProcesso::opJusticaFederal;
    efd::TRegistroD100& complemento = Conhecimento(d, o.inicio.MaisDias(10), 4570, 150.00);
    // The complement reuses the helper and then overrides its situation, type and referenced key.
    // It must be built after cte so that cte.CHV_CTE is already filled.
    complemento.COD_SIT = TCodSit::sdfComplementar;
    complemento.TP_CT_e = "1";
    complemento.CHV_CTE_REF = cte.CHV_CTE;

    // Transport services rendered, consolidated for the day.
    efd::TRegistroD200& transporte = *d.RegistroD200New();
    transporte.COD_MOD = "57";
    transporte.COD_SIT = TCodSit::sdfRegular;
    transporte.SER = "1";
    // Documents 101 to 180, 80 CT-es in all, are summarised in one register.
    transporte.NUM_DOC_INI = 101;
    transporte.NUM_DOC_FIN = 180;
    transporte.CFOP = 5353;
    transporte.DT_REF = o.inicio.MaisDias(9);
    transporte.VL_DOC = Valor(12000.00);
    transporte.VL_DESC = Currency();
    efd::TRegistroD201& d201 = *d.RegistroD201New();
    d201.CST_PIS = efd::ParseCstPis("01");
    d201.VL_ITEM = Valor(12000.00);
    d201.VL_BC_PIS = Valor(12000.00);
    d201.ALIQ_PIS = 1.65;
    // 198.00 is 12000.00 x 1.65%. D205's 912.00 is 12000.00 x 7.6%, both on the same base as D200.
    d201.VL_PIS = Valor(198.00);
    d201.COD_CTA = kConta;
    efd::TRegistroD205& d205 = *d.RegistroD205New();
    d205.CST_COFINS = efd::ParseCstCofins("01");
    d205.VL_ITEM = Valor(12000.00);
    d205.VL_BC_COFINS = Valor(12000.00);
    d205.ALIQ_COFINS = 7.6;
    d205.VL_COFINS = Valor(912.00);
    d205.COD_CTA = kConta;
    efd::TRegistroD209& d209 = *d.RegistroD209New();
    d209.NUM_PROC = "10880.123456/2010-11";
    d209.IND_PROC = efd::TOrigemProcesso::opSecexRFB;

    // Passenger tickets (road), taxed under the cumulative rates.
    efd::TRegistroD300& bilhetes = *d.RegistroD300New();
    bilhetes.COD_MOD = "13";
    bilhetes.SER = "1";
    bilhetes.SUB = 0;
    bilhetes.NUM_DOC_INI = 1;
    bilhetes.NUM_DOC_FIN = 300;
    bilhetes.CFOP = 5357;
    bilhetes.DT_REF = o.inicio.MaisDias(19);
    bilhetes.VL_DOC = Valor(4500.00);
    bilhetes.VL_DESC = Currency();
    bilhetes.CST_PIS = efd::ParseCstPis("01");
    bilhetes.VL_BC_PIS = Valor(4500.00);
    // Cumulative rates apply: 4500.00 x 0.65% = 29.25 and 4500.00 x 3% = 135.00.
    bilhetes.ALIQ_PIS = 0.65;
    bilhetes.VL_PIS = Valor(29.25);
    bilhetes.CST_COFINS = efd::ParseCstCofins("01");
    bilhetes.VL_BC_COFINS = Valor(4500.00);
    bilhetes.ALIQ_COFINS = 3.0;
    bilhetes.VL_COFINS = Valor(135.00);
    bilhetes.COD_CTA = kConta;
    efd::TRegistroD309& d309 = *d.RegistroD309New();
    d309.NUM_PROC = "00076542220118260100";
    d309.IND_PROC = efd::TOrigemProcesso::opOutros;

    // Passenger tickets of a fiscal printer, by reduction Z; the per-unit fields
    // stay unassigned and are written empty.
    efd::TRegistroD350& ecf = *d.RegistroD350New();
    ecf.COD_MOD = "2E";
    ecf.ECF_MOD = "MP-4000 TH FI";
    ecf.ECF_FAB = "BE091010100011200055";
    ecf.DT_DOC = o.inicio.MaisDias(19);
    ecf.CRO = 1;
    ecf.CRZ = 245;
    ecf.NUM_COO_FIN = 12345;
    ecf.GT_FIN = 250000.00;
    ecf.VL_BRT = 1800.00;
    ecf.CST_PIS = efd::ParseCstPis("01");
    // These fields take plain numbers rather than Valor. 1800.00 x 0.65% = 11.70 and 1800.00 x 3%
    // = 54.00.
    ecf.VL_BC_PIS = 1800.00;
    ecf.ALIQ_PIS = 0.65;
    ecf.VL_PIS = 11.70;
    ecf.CST_COFINS = efd::ParseCstCofins("01");
    ecf.VL_BC_COFINS = 1800.00;
    ecf.ALIQ_COFINS = 3.0;
    ecf.VL_COFINS = 54.00;
    ecf.COD_CTA = kConta;
    efd::TRegistroD359& d359 = *d.RegistroD359New();
    d359.NUM_PROC = "00076553320118260100";
    d359.IND_PROC = efd::TOrigemProcesso::opOutros;

    // A telephone bill bought, with the credits on the service used as input.
    efd::TRegistroD500& conta = *d.RegistroD500New();
    conta.IND_OPER = efd::TIndOper::itoContratado;
    conta.IND_EMIT = efd::TIndEmit::iedfTerceiro;
    conta.COD_PART = kParticipanteCnpj;
    conta.COD_MOD = "22";
    conta.COD_SIT = TCodSit::sdfRegular;
    conta.SER = "U";
    conta.SUB = 0;
    conta.NUM_DOC = 45;
    conta.DT_DOC = o.inicio.MaisDias(5);
    conta.DT_A_P = o.inicio.MaisDias(7);
    conta.VL_DOC = Valor(350.00);
    conta.VL_SERV = Valor(350.00);
    conta.VL_BC_ICMS = Valor(350.00);
    // ICMS 87.50 is 25% of 350.00. PIS 5.78 is 350.00 x 1.65% = 5.775 rounded, and COFINS 26.60 is
    // 350.00 x 7.6%, matching D501 and D505.
    conta.VL_ICMS = Valor(87.50);
    conta.VL_PIS = Valor(5.78);
    conta.VL_COFINS = Valor(26.60);
    efd::TRegistroD501& d501 = *d.RegistroD501New();
    d501.CST_PIS = efd::ParseCstPis("50");
    d501.VL_ITEM = Valor(350.00);
    d501.NAT_BC_CRED = efd::TNatBcCred::bccAqServUtiComoInsumo;
    d501.VL_BC_PIS = Valor(350.00);
    d501.ALIQ_PIS = 1.65;
    d501.VL_PIS = Valor(5.78);
    d501.COD_CTA = kConta;
    efd::TRegistroD505& d505 = *d.RegistroD505New();
    d505.CST_COFINS = efd::ParseCstCofins("50");
    d505.VL_ITEM = Valor(350.00);
    d505.NAT_BC_CRED = efd::TNatBcCred::bccAqServUtiComoInsumo;
    d505.VL_BC_COFINS = Valor(350.00);
    d505.ALIQ_COFINS = 7.6;
    d505.VL_COFINS = Valor(26.60);
    d505.COD_CTA = kConta;
    efd::TRegistroD509& d509 = *d.RegistroD509New();
    d509.NUM_PROC = "10880.654321/2011-22";
    d509.IND_PROC = efd::TOrigemProcesso::opSecexRFB;

    // Communication services rendered in the month, consolidated.
    efd::TRegistroD600& servicos = *d.RegistroD600New();
    servicos.COD_MOD = "21";
    servicos.COD_MUN = 3550308;
    servicos.SER = "U";
    servicos.SUB = 0;
    servicos.IND_REC = efd::TIndRec::irPropServPrestados;
    servicos.QTD_CONS = 350;
    // The consolidation spans the whole period, from o.inicio to o.fim.
    servicos.DT_DOC_INI = o.inicio;
    servicos.DT_DOC_FIN = o.fim;
    servicos.VL_DOC = Valor(20000.00);
    servicos.VL_DESC = Valor(500.00);
    // The service value is the gross 20000.00 less the 500.00 discount. ICMS 4875.00 is 25% of
    // 19500.00.
    servicos.VL_SERV = Valor(19500.00);
    servicos.VL_BC_ICMS = Valor(19500.00);
    servicos.VL_ICMS = Valor(4875.00);
    // 321.75 = 19500.00 x 1.65% and 1482.00 = 19500.00 x 7.6%, the same amounts D601 and D605
    // carry.
    servicos.VL_PIS = Valor(321.75);
    servicos.VL_COFINS = Valor(1482.00);
    efd::TRegistroD601& d601 = *d.RegistroD601New();
    d601.COD_CLASS = 101;
    // D601 and D605 repeat D600's gross, discount and base, assigned as plain numbers.
    d601.VL_ITEM = 20000.00;
    d601.VL_DESC = 500.00;
    d601.CST_PIS = efd::ParseCstPis("01");
    d601.VL_BC_PIS = 19500.00;
    d601.ALIQ_PIS = 1.65;
    d601.VL_PIS = 321.75;
    d601.COD_CTA = kConta;
    efd::TRegistroD605& d605 = *d.RegistroD605New();
    d605.COD_CLASS = 101;
    d605.VL_ITEM = 20000.00;
    d605.VL_DESC = 500.00;
    d605.CST_COFINS = efd::ParseCstCofins("01");
    d605.VL_BC_COFINS = 19500.00;
    d605.ALIQ_COFINS = 7.6;
    d605.VL_COFINS = 1482.00;
    d605.COD_CTA = kConta;
    efd::TRegistroD609& d609 = *d.RegistroD609New();
    d609.NUM_PROC = "10880.777777/2011-33";
    d609.IND_PROC = efd::TOrigemProcesso::opSecexRFB;
}

}  // namespace amostra
