// Block M assessed from the documents: small periods computed by hand, each written as a whole
// file by the generator, its block M read back field by field and put through the file check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/PastaTemporaria.h"
#include "conferencia/Conferencia.h"
#include "efd/GeradorEFD.h"
#include "export/ApuracaoBlocoM.h"
#include "export/NaturezasReceita.h"
#include "leiaute/Leiaute.h"
#include "util/Windows1252.h"

using namespace efd;
using exportacao::TApuracaoBlocoM;
using exportacao::TNaturezasReceita;
using util::Currency;
using util::Data;

namespace {

// One document line of a test period; each makes a document of its own.
enum class Tipo {
    // Compra and Venda take the same path in Adiciona and differ only in the C100's IND_OPER. Both
    // put one C170 under a C100 of model 55, and both are the only types whose C100 is kept in
    // c100 for AdicionaC100.
    Compra,        // C170 of an incoming C100, CFOP given
    Venda,         // C170 of an outgoing C100
    // No VL_PIS or VL_COFINS is set on this A170. In OutrosDocumentos the expected M210 still
    // shows 300,00 × 1,65 % = 4,95, so the contribution comes from base and rate.
    Servico,       // A170 of a service provided
    Energia,       // C501/C505, NAT_BC_CRED 04
    // Passed to Complemento as bccArmazenagemMercadoria, which the expected M105/M505 lines write
    // as NAT_BC_CRED 07.
    Frete,         // D101/D105, NAT_BC_CRED 07
    Comunicacao,   // D501/D505, NAT_BC_CRED 03
    // The only type that marks its block's opening record (F001) inside its own case. The other
    // types do it after the switch.
    OutraCompra,   // F100 with IND_OPER 0, NAT_BC_CRED 13
};

// One line of a test case, and one document in the period. Adiciona numbers it by its position in
// the case, starting at 1.
struct Linha {
    Tipo tipo;
    // One code feeds both ParseCstPis and ParseCstCofins, so a line always carries the same CST
    // for PIS/Pasep and Cofins.
    const char* cst;
    // Written only to a C170; the other types pass "". The expected output ties it to the credit
    // nature: 1102 gives NAT_BC_CRED 01, 1101 gives 02, and 1949 gives a warning with no credit.
    const char* cfop;
    // A plain double. Records typed as Currency get Currency::FromDouble, the others get the
    // double itself. Either way the file writes two decimals, so BasesComoEscritas' 33.333 shows
    // as 33,33.
    double base;     // also the item's value
    // Rates are percentages: 1.65 means 1,65 %, so a base of 1000 gives a PIS value of 1000 × 1.65
    // / 100 = 16.5.
    double aliqPis;
    double aliqCofins;
    // Must name one of the three items the constructor writes to 0200, because the revenue-nature
    // list is matched against that item's NCM. The warning for PROD9 quotes NCM 22021000.
    const char* item = "PROD1";
};

// A period of January 2024 written by the generator, with block 0 holding 0110 and the items.
struct Periodo {
    // Declared before sped, so the folder exists when sped is built and outlives it when the
    // Periodo is destroyed.
    teste::PastaTemporaria pasta;
    TGeradorEFD sped;
    // Filled in order by TApuracaoBlocoM's warning callback. AvisosNomeiamOItemEOCst checks only
    // the first entry.
    std::vector<std::string> avisos;
    TNaturezasReceita naturezas = TNaturezasReceita::DeTexto(
        "# EMPRESA;CST;ITEM;NCM;NAT_REC;COD_CTA;DESCRICAO\n"
        "0001;06;;1006;101;3.1.01.002;\n",
        "NaturezasReceita.txt");

    // The regime character '2' selects the cumulative regime in 0110. Any other character selects
    // the non-cumulative one, and every case except VendaCumulativa and one warning case uses '1'.
    explicit Periodo(char regime) {
        // Fixes "today" to a date after the January period, so the run does not depend on the
        // clock. The destructor clears it so the fixed date does not carry into later tests.
        Data::FixaHoje(Data::FromYMD(2024, 3, 10));
        // Generator errors are discarded. The test judges the file through BlocoM's expectations
        // and the file check in ErrosNoBlocoM instead.
        sped.OnError([](const std::string&) {});
        sped.Path(pasta.Path().string());
        sped.Arquivo("SPED.txt");
        sped.DT_INI(Data::FromYMD(2024, 1, 1));
        sped.DT_FIN(Data::FromYMD(2024, 1, 31));
        // The 0000 header and the generator's own DT_INI/DT_FIN above both cover January 2024.
        TRegistro0000& r = sped.Bloco_0().Registro0000();
        r.COD_VER = TCodVer::vlVersao320;
        r.DT_INI = Data::FromYMD(2024, 1, 1);
        r.DT_FIN = Data::FromYMD(2024, 1, 31);
        r.NOME = "EMPRESA TESTE";
        r.CNPJ = "11222333000181";
        r.UF = "SP";
        r.COD_MUN = 3550308;
        r.IND_NAT_PJ = TIndNatPJ::indNatPJSocEmpresariaGeral;
        sped.Bloco_0().Registro0001().IND_MOV = TIndMov::imComDados;
        // Exactly one 0110 is written. Its COD_INC_TRIB is the only thing that differs between
        // regimes, and the cumulative case expects COD_CONT 51 and the 0,65/3,0 rates instead of
        // COD_CONT 01.
        TRegistro0110& r0110 = *sped.Bloco_0().Registro0110New();
        r0110.COD_INC_TRIB = regime == '2' ? TCodIncTrib::codEscrOpIncCumulativo : TCodIncTrib::codEscrOpIncNaoCumulativo;
        r0110.IND_APRO_CRED = TIndAproCred::indMetodoApropriacaoDireta;
        r0110.COD_TIPO_CONT = TCodTipoCont::codIndTipoConExclAliqBasica;
        r0110.IND_REG_CUM = TIndRegCum::codRegimeCompetEscritDetalhada;
        // A single establishment with the company's own CNPJ and place.
        TRegistro0140& r0140 = *sped.Bloco_0().Registro0140New();
        r0140.COD_EST = "1";
        r0140.NOME = r.NOME;
        r0140.CNPJ = r.CNPJ;
        r0140.UF = "SP";
        r0140.COD_MUN = 3550308;
        // Three items with their NCMs. Linha::item must be one of these codes, and the NCMs are
        // what the revenue-nature list is matched against.
        for (const auto& [codigo, ncm] : {std::pair{"PROD1", "84713012"}, {"ARROZ", "10063021"}, {"PROD9", "22021000"}}) {
            TRegistro0200& i = *sped.Bloco_0().Registro0200New();
            i.COD_ITEM = codigo;
            i.DESCR_ITEM = codigo;
            i.COD_NCM = ncm;
        }
        // IND_ESCRI individualizado here matches the value Apura passes to AdicionaC100.
        TRegistroC010& c010 = *sped.Bloco_C().RegistroC010New();
        c010.CNPJ = r.CNPJ;
        c010.IND_ESCRI = TIndEscrituracao::IndEscriIndividualizado;
        // The A010, D010 and F010 are written whatever the case holds. Each block's IND_MOV is
        // raised only when a line writes into it.
        sped.Bloco_A().RegistroA010New()->CNPJ = r.CNPJ;
        sped.Bloco_D().RegistroD010New()->CNPJ = r.CNPJ;
        sped.Bloco_F().RegistroF010New()->CNPJ = r.CNPJ;
    }
    ~Periodo() { Data::FixaHoje(std::nullopt); }

    // numero becomes NUM_DOC. With model 55 and number 1, the warnings name the line as "documento
    // 55 1".
    void Adiciona(const Linha& l, int numero) {
        const std::string num = std::to_string(numero);
        const TCstPis cstPis = ParseCstPis(l.cst);
        const TCstCofins cstCofins = ParseCstCofins(l.cst);
        // The base as Currency, for the fields that take that type. ItemSaida-style fields that
        // take doubles get l.base directly below.
        const Currency valor = Currency::FromDouble(l.base);
        switch (l.tipo) {
            case Tipo::Compra:
            case Tipo::Venda: {
                TRegistroC100& d = *sped.Bloco_C().RegistroC100New();
                d.IND_OPER = l.tipo == Tipo::Venda ? TIndTipoOper::tpSaidaPrestacao : TIndTipoOper::tpEntradaAquisicao;
                d.COD_MOD = "55";
                d.NUM_DOC = num;
                TRegistroC170& i = *d.RegistroC170.New();
                i.NUM_ITEM = "1";
                i.COD_ITEM = l.item;
                i.VL_ITEM = valor;
                i.CFOP = l.cfop;
                i.CST_PIS = cstPis;
                // VL_BC_PIS and the values below are set from the double. The file's two-decimal
                // form is what the assessment reads back, as the BasesComoEscritas case shows: 3 ×
                // 33,33 = 99,99.
                i.VL_BC_PIS = l.base;
                i.ALIQ_PIS = l.aliqPis;
                // Worked example: a base of 1000 at 1.65 gives 16.5 here, and the expected M100
                // shows VL_CRED 16,50.
                i.VL_PIS = l.base * l.aliqPis / 100;
                i.CST_COFINS = cstCofins;
                i.VL_BC_COFINS = l.base;
                i.ALIQ_COFINS = l.aliqCofins;
                i.VL_COFINS = l.base * l.aliqCofins / 100;
                // Every C170 gets this account. It surfaces in M400/M800 when the revenue-nature
                // list gives no account of its own.
                i.COD_CTA = "3.1.01.001";
                // Kept so Apura can pass each C100 to AdicionaC100 after all lines are added. The
                // other document types reach the assessment through AdicionaDocumentos(sped).
                c100.push_back(&d);
                break;
            }
            case Tipo::Servico: {
                TRegistroA100& d = *sped.Bloco_A().RegistroA100New();
                d.IND_OPER = TIndOper::itoPrestado;
                d.NUM_DOC = num;
                // The A170 is created through block A and not through the A100 made just above.
                TRegistroA170& i = *sped.Bloco_A().RegistroA170New();
                i.NUM_ITEM = 1;
                i.COD_ITEM = l.item;
                i.VL_ITEM = l.base;
                i.CST_PIS = cstPis;
                i.VL_BC_PIS = l.base;
                i.ALIQ_PIS = l.aliqPis;
                i.CST_COFINS = cstCofins;
                i.VL_BC_COFINS = l.base;
                i.ALIQ_COFINS = l.aliqCofins;
                break;
            }
            case Tipo::Energia: {
                TRegistroC500& d = *sped.Bloco_C().RegistroC500New();
                d.COD_MOD = "06";
                d.NUM_DOC = numero;
                Complemento(*sped.Bloco_C().RegistroC501New(), *sped.Bloco_C().RegistroC505New(),
                            TNatBcCred::bccEnergiaEletricaTermica, l);
                break;
            }
            case Tipo::Frete: {
                TRegistroD100& d = *sped.Bloco_D().RegistroD100New();
                d.COD_MOD = "57";
                d.NUM_DOC = num;
                Complemento(*sped.Bloco_D().RegistroD101New(), *sped.Bloco_D().RegistroD105New(),
                            TNatBcCred::bccArmazenagemMercadoria, l);
                break;
            }
            case Tipo::Comunicacao: {
                TRegistroD500& d = *sped.Bloco_D().RegistroD500New();
                d.COD_MOD = "22";
                d.NUM_DOC = numero;
                Complemento(*sped.Bloco_D().RegistroD501New(), *sped.Bloco_D().RegistroD505New(),
                            TNatBcCred::bccAqServUtiComoInsumo, l);
                break;
            }
            case Tipo::OutraCompra: {
                // F100 is the only type that marks its opening record inside the switch; the
                // blocks of the other types are marked after it.
                sped.Bloco_F().RegistroF001().IND_MOV = TIndMov::imComDados;
                TRegistroF100& f = *sped.Bloco_F().RegistroF100New();
                f.IND_OPER = TIndTpOperacaoReceita::indRepCustosDespesasEncargos;
                // A date inside the January period.
                f.DT_OPER = Data::FromYMD(2024, 1, 15);
                f.VL_OPER = valor;
                f.CST_PIS = cstPis;
                f.VL_BC_PIS = valor;
                f.ALIQ_PIS = Currency::FromDouble(l.aliqPis);
                f.CST_COFINS = cstCofins;
                f.VL_BC_COFINS = valor;
                f.ALIQ_COFINS = Currency::FromDouble(l.aliqCofins);
                f.NAT_BC_CRED = TNatBcCred::bccOutrasOpeComDirCredito;
                f.IND_ORIG_CRED = TIndOrigCred::opcMercadoInterno;
                // The operation number makes each F100's description distinct.
                f.DESC_DOC_OPER = "Operação " + num;
                break;
            }
        }
        // Each type's opening record (C001, A001, D001) gets IND_MOV with data, so a block without
        // lines keeps whatever it had. Energia writes into block C as well, hence the separate
        // line for it.
        if (l.tipo == Tipo::Compra || l.tipo == Tipo::Venda) sped.Bloco_C().RegistroC001().IND_MOV = TIndMov::imComDados;
        if (l.tipo == Tipo::Servico) sped.Bloco_A().RegistroA001().IND_MOV = TIndMov::imComDados;
        if (l.tipo == Tipo::Energia) sped.Bloco_C().RegistroC001().IND_MOV = TIndMov::imComDados;
        if (l.tipo == Tipo::Frete || l.tipo == Tipo::Comunicacao)
            sped.Bloco_D().RegistroD001().IND_MOV = TIndMov::imComDados;
    }

    // C501/C505, D101/D105, D501/D505: the PIS/Pasep and Cofins complements of an acquisition.
    template <class P, class C>
    static void Complemento(P& p, C& c, TNatBcCred natureza, const Linha& l) {
        // Works for any pair of complement records that have these field names. PIS/Pasep goes to
        // the first record and Cofins to the second, with the same nature and base in both. Only
        // base and rate are set, and the expected credits are derived from them.
        const Currency valor = Currency::FromDouble(l.base);
        p.CST_PIS = ParseCstPis(l.cst);
        p.VL_ITEM = valor;
        p.NAT_BC_CRED = natureza;
        p.VL_BC_PIS = valor;
        p.ALIQ_PIS = l.aliqPis;
        c.CST_COFINS = ParseCstCofins(l.cst);
        c.VL_ITEM = valor;
        c.NAT_BC_CRED = natureza;
        c.VL_BC_COFINS = valor;
        c.ALIQ_COFINS = l.aliqCofins;
    }

    // Assesses block M and writes the file.
    void Apura(const std::vector<Linha>& linhas) {
        // Lines are added in case order with numbers from 1, so the first line of every case is
        // document 1.
        for (std::size_t i = 0; i < linhas.size(); ++i) Adiciona(linhas[i], static_cast<int>(i) + 1);
        // Company "0001" must match the EMPRESA column of the revenue-nature list, or no line of
        // the list applies.
        TApuracaoBlocoM a(
            "0001", naturezas, [this](const std::string& m) { avisos.push_back(m); },
            [this](const std::string& conta) {
                for (int i = 0; i < sped.Bloco_0().Registro0001().Registro0500.Count(); ++i)
                    if (sped.Bloco_0().Registro0001().Registro0500.Items(static_cast<std::size_t>(i))->COD_CTA == conta) return;
                TRegistro0500& r = *sped.Bloco_0().Registro0500New();
                r.DT_ALT = Data::FromYMD(2024, 1, 1);
                r.COD_NAT_CC = TNaturezaConta::ncgResultado;
                r.IND_CTA = TIndCTA::indCTAnalitica;
                r.NIVEL = "4";
                r.COD_CTA = conta;
                r.NOME_CTA = "Receitas " + conta;
            });
        // The order matters. Documents go in first (C100 one by one, then the rest of sped), Gera
        // assesses and puts block M into sped, and only then is the file started, closed with
        // block 9 and saved.
        for (const TRegistroC100* d : c100) a.AdicionaC100(*d, TIndEscrituracao::IndEscriIndividualizado);
        a.AdicionaDocumentos(sped);
        a.Gera(sped);
        sped.IniciaGeracao();
        sped.WriteBloco_9();
        sped.SaveFileTXT();
    }

    // The whole saved file as raw bytes. BlocoM and ErrosNoBlocoM both read the file again through
    // this.
    std::string Texto() const { return teste::LeBytes(sped.ArquivoCompleto()); }

    // Block M's lines, each as "M100 COD_CRED=101 IND_CRED_ORI=0 …" with the layout's names.
    std::vector<std::string> BlocoM() const {
        // Splits the file at CR LF, keeps only block M lines, and pairs each field with its layout
        // name in layout order. A line "|M001|0|" becomes "M001 IND_MOV=0".
        std::vector<std::string> v;
        const std::string texto = Texto();
        std::size_t inicio = 0;
        while (inicio < texto.size()) {
            std::size_t fim = texto.find("\r\n", inicio);
            // A last line without CR LF runs to the end of the text.
            if (fim == std::string::npos) fim = texto.size();
            // Converted from Windows-1252 so descriptions such as DESC_CRED compare with the
            // source's literals.
            const std::string linha = util::DeWindows1252(texto.substr(inicio, fim - inicio));
            inicio = fim + 2;
            // Every line starts with "|", so the register is at positions 1 to 4. A line shorter
            // than "|M001|" (6 characters) or outside block M is skipped.
            if (linha.size() < 6 || linha[1] != 'M') continue;
            const std::string reg = linha.substr(1, 4);
            const leiaute::Registro* forma = leiaute::Localiza(reg, 6);
            std::string nomeada = reg;
            // Position 6 is the first character after "|Mxxx|". Each field value runs up to the
            // next "|", and p then moves past that bar.
            std::size_t p = 6;
            for (const leiaute::Campo& c : leiaute::Campos(*forma)) {
                const std::size_t barra = linha.find('|', p);
                nomeada += " " + std::string(c.nome) + "=" + linha.substr(p, barra - p);
                p = barra + 1;
            }
            v.push_back(nomeada);
        }
        return v;
    }

    // The file check's error findings in block M, as "M400 VL_TOT_REC [regra]".
    std::vector<std::string> ErrosNoBlocoM() const {
        // Runs the file check on the same bytes the file holds.
        conferencia::Conferencia c;
        c.Bytes(Texto());
        std::vector<std::string> v;
        // Only findings of severity Erro count, and only when their register starts with M.
        // Warnings and errors in other blocks are ignored.
        for (const conferencia::Achado& a : c.Fim().achados)
            if (a.gravidade == conferencia::Gravidade::Erro && !a.registro.empty() && a.registro[0] == 'M')
                v.push_back(a.registro + " " + a.campo + " [" + std::string(a.regra) + "] " + a.mensagem);
        return v;
    }

    // Filled by Adiciona for Compra and Venda only, in line order.
    std::vector<const TRegistroC100*> c100;
};

// All twelve M200 fields at zero. M600 has the same field names, so the cases use this text for
// both consolidations.
const std::string kM200Zerado =
    "VL_TOT_CONT_NC_PER=0,00 VL_TOT_CRED_DESC=0,00 VL_TOT_CRED_DESC_ANT=0,00 VL_TOT_CONT_NC_DEV=0,00 VL_RET_NC=0,00 "
    "VL_OUT_DED_NC=0,00 VL_CONT_NC_REC=0,00 VL_TOT_CONT_CUM_PER=0,00 VL_RET_CUM=0,00 VL_OUT_DED_CUM=0,00 "
    "VL_CONT_CUM_REC=0,00 VL_TOT_CONT_REC=0,00";

struct CasoApuracao {
    const char* nome;
    char regime;
    std::vector<Linha> linhas;
    // The expected block M lines in file order, from M001 to M990. QTD_LIN_M counts every M line
    // including M990: VendaECompra lists 12 lines and ends in QTD_LIN_M=12.
    std::vector<std::string> blocoM;
    // Only the first four characters (the register) of each error are compared, in the order the
    // check reports them.
    std::vector<std::string> errosNoBlocoM;   // the check's rules expected to object
};

// Worked example, VendaECompra: the PIS contribution is 2000 × 1,65 % = 33,00; the credit of 1000
// × 1,65 % = 16,50 is discounted in full, which leaves 16,50 to pay. For Cofins, 152,00 − 76,00 =
// 76,00. In CreditosMaiores, the credit 101 covers the whole contribution of 1,65 and keeps 16,50
// − 1,65 = 14,85, while 201 is not touched.
const CasoApuracao kCasos[] = {
    {"SoCompras: uma compra para revenda a 1,65/7,6 com CST 50: crédito inteiro para o futuro",
     '1',
     {{Tipo::Compra, "50", "1102", 1000, 1.65, 7.6}},
     {
         "M001 IND_MOV=0",
         "M100 COD_CRED=101 IND_CRED_ORI=0 VL_BC_PIS=1000,00 ALIQ_PIS=1,6500 QUANT_BC_PIS= ALIQ_PIS_QUANT= VL_CRED=16,50 "
         "VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CRED_DIF=0,00 VL_CRED_DISP=16,50 IND_DESC_CRED=1 VL_CRED_DESC=0,00 "
         "SLD_CRED=16,50",
         "M105 NAT_BC_CRED=01 CST_PIS=50 VL_BC_PIS_TOT=1000,00 VL_BC_PIS_CUM=0,00 VL_BC_PIS_NC=1000,00 VL_BC_PIS=1000,00 "
         "QUANT_BC_PIS_TOT= QUANT_BC_PIS= DESC_CRED=",
         "M200 " + kM200Zerado,
         "M500 COD_CRED=101 IND_CRED_ORI=0 VL_BC_COFINS=1000,00 ALIQ_COFINS=7,6000 QUANT_BC_COFINS= ALIQ_COFINS_QUANT= "
         "VL_CRED=76,00 VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CRED_DIFER=0,00 VL_CRED_DISP=76,00 IND_DESC_CRED=1 "
         "VL_CRED_DESC=0,00 SLD_CRED=76,00",
         "M505 NAT_BC_CRED=01 CST_COFINS=50 VL_BC_COFINS_TOT=1000,00 VL_BC_COFINS_CUM=0,00 VL_BC_COFINS_NC=1000,00 "
         "VL_BC_COFINS=1000,00 QUANT_BC_COFINS_TOT= QUANT_BC_COFINS= DESC_CRED=",
         "M600 " + kM200Zerado,
         "M990 QTD_LIN_M=8",
     },
     {}},
    {"VendaECompra: venda com CST 01 e compra com CST 50: o crédito todo descontado, o resto a recolher",
     '1',
     {{Tipo::Venda, "01", "5102", 2000, 1.65, 7.6}, {Tipo::Compra, "50", "1102", 1000, 1.65, 7.6}},
     {
         "M001 IND_MOV=0",
         "M100 COD_CRED=101 IND_CRED_ORI=0 VL_BC_PIS=1000,00 ALIQ_PIS=1,6500 QUANT_BC_PIS= ALIQ_PIS_QUANT= VL_CRED=16,50 "
         "VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CRED_DIF=0,00 VL_CRED_DISP=16,50 IND_DESC_CRED=0 VL_CRED_DESC=16,50 "
         "SLD_CRED=0,00",
         "M105 NAT_BC_CRED=01 CST_PIS=50 VL_BC_PIS_TOT=1000,00 VL_BC_PIS_CUM=0,00 VL_BC_PIS_NC=1000,00 VL_BC_PIS=1000,00 "
         "QUANT_BC_PIS_TOT= QUANT_BC_PIS= DESC_CRED=",
         "M200 VL_TOT_CONT_NC_PER=33,00 VL_TOT_CRED_DESC=16,50 VL_TOT_CRED_DESC_ANT=0,00 VL_TOT_CONT_NC_DEV=16,50 "
         "VL_RET_NC=0,00 VL_OUT_DED_NC=0,00 VL_CONT_NC_REC=16,50 VL_TOT_CONT_CUM_PER=0,00 VL_RET_CUM=0,00 "
         "VL_OUT_DED_CUM=0,00 VL_CONT_CUM_REC=0,00 VL_TOT_CONT_REC=16,50",
         "M205 NUM_CAMPO=08 COD_REC=691201 VL_DEBITO=16,50",
         "M210 COD_CONT=01 VL_REC_BRT=2000,00 VL_BC_CONT=2000,00 VL_AJUS_ACRES_BC_PIS=0,00 VL_AJUS_REDUC_BC_PIS=0,00 "
         "VL_BC_CONT_AJUS=2000,00 ALIQ_PIS=1,6500 QUANT_BC_PIS= ALIQ_PIS_QUANT= VL_CONT_APUR=33,00 VL_AJUS_ACRES=0,00 "
         "VL_AJUS_REDUC=0,00 VL_CONT_DIFER=0,00 VL_CONT_DIFER_ANT=0,00 VL_CONT_PER=33,00",
         "M500 COD_CRED=101 IND_CRED_ORI=0 VL_BC_COFINS=1000,00 ALIQ_COFINS=7,6000 QUANT_BC_COFINS= ALIQ_COFINS_QUANT= "
         "VL_CRED=76,00 VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CRED_DIFER=0,00 VL_CRED_DISP=76,00 IND_DESC_CRED=0 "
         "VL_CRED_DESC=76,00 SLD_CRED=0,00",
         "M505 NAT_BC_CRED=01 CST_COFINS=50 VL_BC_COFINS_TOT=1000,00 VL_BC_COFINS_CUM=0,00 VL_BC_COFINS_NC=1000,00 "
         "VL_BC_COFINS=1000,00 QUANT_BC_COFINS_TOT= QUANT_BC_COFINS= DESC_CRED=",
         "M600 VL_TOT_CONT_NC_PER=152,00 VL_TOT_CRED_DESC=76,00 VL_TOT_CRED_DESC_ANT=0,00 VL_TOT_CONT_NC_DEV=76,00 "
         "VL_RET_NC=0,00 VL_OUT_DED_NC=0,00 VL_CONT_NC_REC=76,00 VL_TOT_CONT_CUM_PER=0,00 VL_RET_CUM=0,00 "
         "VL_OUT_DED_CUM=0,00 VL_CONT_CUM_REC=0,00 VL_TOT_CONT_REC=76,00",
         "M605 NUM_CAMPO=08 COD_REC=585601 VL_DEBITO=76,00",
         "M610 COD_CONT=01 VL_REC_BRT=2000,00 VL_BC_CONT=2000,00 VL_AJUS_ACRES_BC_COFINS=0,00 "
         "VL_AJUS_REDUC_BC_COFINS=0,00 VL_BC_CONT_AJUS=2000,00 ALIQ_COFINS=7,6000 QUANT_BC_COFINS= ALIQ_COFINS_QUANT= "
         "VL_CONT_APUR=152,00 VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CONT_DIFER=0,00 VL_CONT_DIFER_ANT=0,00 "
         "VL_CONT_PER=152,00",
         "M990 QTD_LIN_M=12",
     },
     {}},
    {"VendaIsenta: venda com CST 06 de um item cujo NCM a lista leva à natureza 101",
     '1',
     {{Tipo::Venda, "06", "5102", 500, 0, 0, "ARROZ"}},
     {
         "M001 IND_MOV=0",
         "M200 " + kM200Zerado,
         "M400 CST_PIS=06 VL_TOT_REC=500,00 COD_CTA=3.1.01.002 DESC_COMPL=",
         "M410 NAT_REC=101 VL_REC=500,00 COD_CTA=3.1.01.002 DESC_COMPL=",
         "M600 " + kM200Zerado,
         "M800 CST_COFINS=06 VL_TOT_REC=500,00 COD_CTA=3.1.01.002 DESC_COMPL=",
         "M810 NAT_REC=101 VL_REC=500,00 COD_CTA=3.1.01.002 DESC_COMPL=",
         "M990 QTD_LIN_M=8",
     },
     {}},
    {"VendaIsentaSemNatureza: venda com CST 06 de um item fora da lista: o M400 sem M410, que a conferência recusa",
     '1',
     {{Tipo::Venda, "06", "5102", 300, 0, 0, "PROD9"}},
     {
         "M001 IND_MOV=0",
         "M200 " + kM200Zerado,
         "M400 CST_PIS=06 VL_TOT_REC=300,00 COD_CTA=3.1.01.001 DESC_COMPL=",
         "M600 " + kM200Zerado,
         "M800 CST_COFINS=06 VL_TOT_REC=300,00 COD_CTA=3.1.01.001 DESC_COMPL=",
         "M990 QTD_LIN_M=6",
     },
     {"M400", "M800"}},
    {"VendaCumulativa: venda com CST 01 a 0,65/3,0 de uma empresa do regime cumulativo",
     '2',
     {{Tipo::Venda, "01", "5102", 1000, 0.65, 3.0}},
     {
         "M001 IND_MOV=0",
         "M200 VL_TOT_CONT_NC_PER=0,00 VL_TOT_CRED_DESC=0,00 VL_TOT_CRED_DESC_ANT=0,00 VL_TOT_CONT_NC_DEV=0,00 "
         "VL_RET_NC=0,00 VL_OUT_DED_NC=0,00 VL_CONT_NC_REC=0,00 VL_TOT_CONT_CUM_PER=6,50 VL_RET_CUM=0,00 "
         "VL_OUT_DED_CUM=0,00 VL_CONT_CUM_REC=6,50 VL_TOT_CONT_REC=6,50",
         "M205 NUM_CAMPO=12 COD_REC=810902 VL_DEBITO=6,50",
         "M210 COD_CONT=51 VL_REC_BRT=1000,00 VL_BC_CONT=1000,00 VL_AJUS_ACRES_BC_PIS=0,00 VL_AJUS_REDUC_BC_PIS=0,00 "
         "VL_BC_CONT_AJUS=1000,00 ALIQ_PIS=0,6500 QUANT_BC_PIS= ALIQ_PIS_QUANT= VL_CONT_APUR=6,50 VL_AJUS_ACRES=0,00 "
         "VL_AJUS_REDUC=0,00 VL_CONT_DIFER=0,00 VL_CONT_DIFER_ANT=0,00 VL_CONT_PER=6,50",
         "M600 VL_TOT_CONT_NC_PER=0,00 VL_TOT_CRED_DESC=0,00 VL_TOT_CRED_DESC_ANT=0,00 VL_TOT_CONT_NC_DEV=0,00 "
         "VL_RET_NC=0,00 VL_OUT_DED_NC=0,00 VL_CONT_NC_REC=0,00 VL_TOT_CONT_CUM_PER=30,00 VL_RET_CUM=0,00 "
         "VL_OUT_DED_CUM=0,00 VL_CONT_CUM_REC=30,00 VL_TOT_CONT_REC=30,00",
         "M605 NUM_CAMPO=12 COD_REC=217201 VL_DEBITO=30,00",
         "M610 COD_CONT=51 VL_REC_BRT=1000,00 VL_BC_CONT=1000,00 VL_AJUS_ACRES_BC_COFINS=0,00 "
         "VL_AJUS_REDUC_BC_COFINS=0,00 VL_BC_CONT_AJUS=1000,00 ALIQ_COFINS=3,0000 QUANT_BC_COFINS= ALIQ_COFINS_QUANT= "
         "VL_CONT_APUR=30,00 VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CONT_DIFER=0,00 VL_CONT_DIFER_ANT=0,00 "
         "VL_CONT_PER=30,00",
         "M990 QTD_LIN_M=8",
     },
     {}},
    {"CreditosMaiores: créditos de dois grupos maiores que a contribuição: o 101 desconta o que cabe, o 201 fica",
     '1',
     {{Tipo::Venda, "01", "5102", 100, 1.65, 7.6},
      {Tipo::Compra, "50", "1101", 1000, 1.65, 7.6},
      {Tipo::Compra, "51", "1102", 200, 1.65, 7.6}},
     {
         "M001 IND_MOV=0",
         "M100 COD_CRED=101 IND_CRED_ORI=0 VL_BC_PIS=1000,00 ALIQ_PIS=1,6500 QUANT_BC_PIS= ALIQ_PIS_QUANT= VL_CRED=16,50 "
         "VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CRED_DIF=0,00 VL_CRED_DISP=16,50 IND_DESC_CRED=1 VL_CRED_DESC=1,65 "
         "SLD_CRED=14,85",
         "M105 NAT_BC_CRED=02 CST_PIS=50 VL_BC_PIS_TOT=1000,00 VL_BC_PIS_CUM=0,00 VL_BC_PIS_NC=1000,00 VL_BC_PIS=1000,00 "
         "QUANT_BC_PIS_TOT= QUANT_BC_PIS= DESC_CRED=",
         "M100 COD_CRED=201 IND_CRED_ORI=0 VL_BC_PIS=200,00 ALIQ_PIS=1,6500 QUANT_BC_PIS= ALIQ_PIS_QUANT= VL_CRED=3,30 "
         "VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CRED_DIF=0,00 VL_CRED_DISP=3,30 IND_DESC_CRED=1 VL_CRED_DESC=0,00 "
         "SLD_CRED=3,30",
         "M105 NAT_BC_CRED=01 CST_PIS=51 VL_BC_PIS_TOT=200,00 VL_BC_PIS_CUM=0,00 VL_BC_PIS_NC=200,00 VL_BC_PIS=200,00 "
         "QUANT_BC_PIS_TOT= QUANT_BC_PIS= DESC_CRED=",
         "M200 VL_TOT_CONT_NC_PER=1,65 VL_TOT_CRED_DESC=1,65 VL_TOT_CRED_DESC_ANT=0,00 VL_TOT_CONT_NC_DEV=0,00 "
         "VL_RET_NC=0,00 VL_OUT_DED_NC=0,00 VL_CONT_NC_REC=0,00 VL_TOT_CONT_CUM_PER=0,00 VL_RET_CUM=0,00 "
         "VL_OUT_DED_CUM=0,00 VL_CONT_CUM_REC=0,00 VL_TOT_CONT_REC=0,00",
         "M210 COD_CONT=01 VL_REC_BRT=100,00 VL_BC_CONT=100,00 VL_AJUS_ACRES_BC_PIS=0,00 VL_AJUS_REDUC_BC_PIS=0,00 "
         "VL_BC_CONT_AJUS=100,00 ALIQ_PIS=1,6500 QUANT_BC_PIS= ALIQ_PIS_QUANT= VL_CONT_APUR=1,65 VL_AJUS_ACRES=0,00 "
         "VL_AJUS_REDUC=0,00 VL_CONT_DIFER=0,00 VL_CONT_DIFER_ANT=0,00 VL_CONT_PER=1,65",
         "M500 COD_CRED=101 IND_CRED_ORI=0 VL_BC_COFINS=1000,00 ALIQ_COFINS=7,6000 QUANT_BC_COFINS= ALIQ_COFINS_QUANT= "
         "VL_CRED=76,00 VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CRED_DIFER=0,00 VL_CRED_DISP=76,00 IND_DESC_CRED=1 "
         "VL_CRED_DESC=7,60 SLD_CRED=68,40",
         "M505 NAT_BC_CRED=02 CST_COFINS=50 VL_BC_COFINS_TOT=1000,00 VL_BC_COFINS_CUM=0,00 VL_BC_COFINS_NC=1000,00 "
         "VL_BC_COFINS=1000,00 QUANT_BC_COFINS_TOT= QUANT_BC_COFINS= DESC_CRED=",
         "M500 COD_CRED=201 IND_CRED_ORI=0 VL_BC_COFINS=200,00 ALIQ_COFINS=7,6000 QUANT_BC_COFINS= ALIQ_COFINS_QUANT= "
         "VL_CRED=15,20 VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CRED_DIFER=0,00 VL_CRED_DISP=15,20 IND_DESC_CRED=1 "
         "VL_CRED_DESC=0,00 SLD_CRED=15,20",
         "M505 NAT_BC_CRED=01 CST_COFINS=51 VL_BC_COFINS_TOT=200,00 VL_BC_COFINS_CUM=0,00 VL_BC_COFINS_NC=200,00 "
         "VL_BC_COFINS=200,00 QUANT_BC_COFINS_TOT= QUANT_BC_COFINS= DESC_CRED=",
         "M600 VL_TOT_CONT_NC_PER=7,60 VL_TOT_CRED_DESC=7,60 VL_TOT_CRED_DESC_ANT=0,00 VL_TOT_CONT_NC_DEV=0,00 "
         "VL_RET_NC=0,00 VL_OUT_DED_NC=0,00 VL_CONT_NC_REC=0,00 VL_TOT_CONT_CUM_PER=0,00 VL_RET_CUM=0,00 "
         "VL_OUT_DED_CUM=0,00 VL_CONT_CUM_REC=0,00 VL_TOT_CONT_REC=0,00",
         "M610 COD_CONT=01 VL_REC_BRT=100,00 VL_BC_CONT=100,00 VL_AJUS_ACRES_BC_COFINS=0,00 VL_AJUS_REDUC_BC_COFINS=0,00 "
         "VL_BC_CONT_AJUS=100,00 ALIQ_COFINS=7,6000 QUANT_BC_COFINS= ALIQ_COFINS_QUANT= VL_CONT_APUR=7,60 "
         "VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CONT_DIFER=0,00 VL_CONT_DIFER_ANT=0,00 VL_CONT_PER=7,60",
         "M990 QTD_LIN_M=14",
     },
     {}},
    {"OutrosDocumentos: serviço prestado (A170) e créditos de energia (C501), frete (D101), comunicação (D501) e "
     "F100, cada um com a sua natureza",
     '1',
     {{Tipo::Servico, "01", "", 300, 1.65, 7.6},
      {Tipo::Energia, "50", "", 200, 1.65, 7.6},
      {Tipo::Frete, "50", "", 100, 1.65, 7.6},
      {Tipo::Comunicacao, "50", "", 50, 1.65, 7.6},
      {Tipo::OutraCompra, "50", "", 80, 1.65, 7.6}},
     {
         "M001 IND_MOV=0",
         // 430,00 × 1,65 % = 7,095: to the nearest cent, 7,10.
         "M100 COD_CRED=101 IND_CRED_ORI=0 VL_BC_PIS=430,00 ALIQ_PIS=1,6500 QUANT_BC_PIS= ALIQ_PIS_QUANT= VL_CRED=7,10 "
         "VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CRED_DIF=0,00 VL_CRED_DISP=7,10 IND_DESC_CRED=1 VL_CRED_DESC=4,95 "
         "SLD_CRED=2,15",
         "M105 NAT_BC_CRED=03 CST_PIS=50 VL_BC_PIS_TOT=50,00 VL_BC_PIS_CUM=0,00 VL_BC_PIS_NC=50,00 VL_BC_PIS=50,00 "
         "QUANT_BC_PIS_TOT= QUANT_BC_PIS= DESC_CRED=",
         "M105 NAT_BC_CRED=04 CST_PIS=50 VL_BC_PIS_TOT=200,00 VL_BC_PIS_CUM=0,00 VL_BC_PIS_NC=200,00 VL_BC_PIS=200,00 "
         "QUANT_BC_PIS_TOT= QUANT_BC_PIS= DESC_CRED=",
         "M105 NAT_BC_CRED=07 CST_PIS=50 VL_BC_PIS_TOT=100,00 VL_BC_PIS_CUM=0,00 VL_BC_PIS_NC=100,00 VL_BC_PIS=100,00 "
         "QUANT_BC_PIS_TOT= QUANT_BC_PIS= DESC_CRED=",
         "M105 NAT_BC_CRED=13 CST_PIS=50 VL_BC_PIS_TOT=80,00 VL_BC_PIS_CUM=0,00 VL_BC_PIS_NC=80,00 VL_BC_PIS=80,00 "
         "QUANT_BC_PIS_TOT= QUANT_BC_PIS= DESC_CRED=Outras operações com direito a crédito",
         "M200 VL_TOT_CONT_NC_PER=4,95 VL_TOT_CRED_DESC=4,95 VL_TOT_CRED_DESC_ANT=0,00 VL_TOT_CONT_NC_DEV=0,00 "
         "VL_RET_NC=0,00 VL_OUT_DED_NC=0,00 VL_CONT_NC_REC=0,00 VL_TOT_CONT_CUM_PER=0,00 VL_RET_CUM=0,00 "
         "VL_OUT_DED_CUM=0,00 VL_CONT_CUM_REC=0,00 VL_TOT_CONT_REC=0,00",
         "M210 COD_CONT=01 VL_REC_BRT=300,00 VL_BC_CONT=300,00 VL_AJUS_ACRES_BC_PIS=0,00 VL_AJUS_REDUC_BC_PIS=0,00 "
         "VL_BC_CONT_AJUS=300,00 ALIQ_PIS=1,6500 QUANT_BC_PIS= ALIQ_PIS_QUANT= VL_CONT_APUR=4,95 VL_AJUS_ACRES=0,00 "
         "VL_AJUS_REDUC=0,00 VL_CONT_DIFER=0,00 VL_CONT_DIFER_ANT=0,00 VL_CONT_PER=4,95",
         "M500 COD_CRED=101 IND_CRED_ORI=0 VL_BC_COFINS=430,00 ALIQ_COFINS=7,6000 QUANT_BC_COFINS= ALIQ_COFINS_QUANT= "
         "VL_CRED=32,68 VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CRED_DIFER=0,00 VL_CRED_DISP=32,68 IND_DESC_CRED=1 "
         "VL_CRED_DESC=22,80 SLD_CRED=9,88",
         "M505 NAT_BC_CRED=03 CST_COFINS=50 VL_BC_COFINS_TOT=50,00 VL_BC_COFINS_CUM=0,00 VL_BC_COFINS_NC=50,00 "
         "VL_BC_COFINS=50,00 QUANT_BC_COFINS_TOT= QUANT_BC_COFINS= DESC_CRED=",
         "M505 NAT_BC_CRED=04 CST_COFINS=50 VL_BC_COFINS_TOT=200,00 VL_BC_COFINS_CUM=0,00 VL_BC_COFINS_NC=200,00 "
         "VL_BC_COFINS=200,00 QUANT_BC_COFINS_TOT= QUANT_BC_COFINS= DESC_CRED=",
         "M505 NAT_BC_CRED=07 CST_COFINS=50 VL_BC_COFINS_TOT=100,00 VL_BC_COFINS_CUM=0,00 VL_BC_COFINS_NC=100,00 "
         "VL_BC_COFINS=100,00 QUANT_BC_COFINS_TOT= QUANT_BC_COFINS= DESC_CRED=",
         "M505 NAT_BC_CRED=13 CST_COFINS=50 VL_BC_COFINS_TOT=80,00 VL_BC_COFINS_CUM=0,00 VL_BC_COFINS_NC=80,00 "
         "VL_BC_COFINS=80,00 QUANT_BC_COFINS_TOT= QUANT_BC_COFINS= DESC_CRED=Outras operações com direito a crédito",
         "M600 VL_TOT_CONT_NC_PER=22,80 VL_TOT_CRED_DESC=22,80 VL_TOT_CRED_DESC_ANT=0,00 VL_TOT_CONT_NC_DEV=0,00 "
         "VL_RET_NC=0,00 VL_OUT_DED_NC=0,00 VL_CONT_NC_REC=0,00 VL_TOT_CONT_CUM_PER=0,00 VL_RET_CUM=0,00 "
         "VL_OUT_DED_CUM=0,00 VL_CONT_CUM_REC=0,00 VL_TOT_CONT_REC=0,00",
         "M610 COD_CONT=01 VL_REC_BRT=300,00 VL_BC_CONT=300,00 VL_AJUS_ACRES_BC_COFINS=0,00 VL_AJUS_REDUC_BC_COFINS=0,00 "
         "VL_BC_CONT_AJUS=300,00 ALIQ_COFINS=7,6000 QUANT_BC_COFINS= ALIQ_COFINS_QUANT= VL_CONT_APUR=22,80 "
         "VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CONT_DIFER=0,00 VL_CONT_DIFER_ANT=0,00 VL_CONT_PER=22,80",
         "M990 QTD_LIN_M=16",
     },
     {}},
    {"BasesComoEscritas: três bases de 33,333 escritas 33,33 somam 99,99 (e não 100,00)",
     '1',
     {{Tipo::Compra, "50", "1102", 33.333, 1.65, 7.6},
      {Tipo::Compra, "50", "1102", 33.333, 1.65, 7.6},
      {Tipo::Compra, "50", "1102", 33.333, 1.65, 7.6}},
     {
         "M001 IND_MOV=0",
         // 99,99 × 1,65 % = 1,649835 → 1,65; × 7,6 % = 7,59924 → 7,60.
         "M100 COD_CRED=101 IND_CRED_ORI=0 VL_BC_PIS=99,99 ALIQ_PIS=1,6500 QUANT_BC_PIS= ALIQ_PIS_QUANT= VL_CRED=1,65 "
         "VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CRED_DIF=0,00 VL_CRED_DISP=1,65 IND_DESC_CRED=1 VL_CRED_DESC=0,00 "
         "SLD_CRED=1,65",
         "M105 NAT_BC_CRED=01 CST_PIS=50 VL_BC_PIS_TOT=99,99 VL_BC_PIS_CUM=0,00 VL_BC_PIS_NC=99,99 VL_BC_PIS=99,99 "
         "QUANT_BC_PIS_TOT= QUANT_BC_PIS= DESC_CRED=",
         "M200 " + kM200Zerado,
         "M500 COD_CRED=101 IND_CRED_ORI=0 VL_BC_COFINS=99,99 ALIQ_COFINS=7,6000 QUANT_BC_COFINS= ALIQ_COFINS_QUANT= "
         "VL_CRED=7,60 VL_AJUS_ACRES=0,00 VL_AJUS_REDUC=0,00 VL_CRED_DIFER=0,00 VL_CRED_DISP=7,60 IND_DESC_CRED=1 "
         "VL_CRED_DESC=0,00 SLD_CRED=7,60",
         "M505 NAT_BC_CRED=01 CST_COFINS=50 VL_BC_COFINS_TOT=99,99 VL_BC_COFINS_CUM=0,00 VL_BC_COFINS_NC=99,99 "
         "VL_BC_COFINS=99,99 QUANT_BC_COFINS_TOT= QUANT_BC_COFINS= DESC_CRED=",
         "M600 " + kM200Zerado,
         "M990 QTD_LIN_M=8",
     },
     {}},
    {"Vazio: um período sem documentos tem as consolidações zeradas",
     '1',
     {},
     {"M001 IND_MOV=0", "M200 " + kM200Zerado, "M600 " + kM200Zerado, "M990 QTD_LIN_M=4"},
     {}},
};

}  // namespace

// One fresh Periodo per case: its own folder, generator and fixed date, so nothing carries from
// one case to the next.
TEST(ApuracaoBlocoM, PeriodosCalculadosAMao) {
    for (const CasoApuracao& c : kCasos) {
        SCOPED_TRACE(c.nome);
        Periodo p(c.regime);
        p.Apura(c.linhas);
        // The whole of block M is compared line by line, so an extra, missing or reordered line
        // fails the case.
        EXPECT_EQ(p.BlocoM(), c.blocoM);
        // The file check is the oracle of the authority's validator: no error in block M but
        // the ones the case expects.
        std::vector<std::string> registros;
        // Only the register is kept for the comparison. The full findings are printed when it
        // fails.
        for (const std::string& e : p.ErrosNoBlocoM()) registros.push_back(e.substr(0, 4));
        EXPECT_EQ(registros, c.errosNoBlocoM) << ::testing::PrintToString(p.ErrosNoBlocoM());
    }
}

// What block M cannot assess from the documents is said in a data check naming the line, its
// item and CST; the line stays out of block M.
TEST(ApuracaoBlocoM, AvisosNomeiamOItemEOCst) {
    // Each case has one line that block M cannot assess, and the expected beginning of the first
    // warning it raises.
    struct Caso {
        const char* nome;
        char regime;
        Linha linha;
        const char* aviso;
    };
    // The cases cover a common credit (CST 56), a CFOP with no credit nature (1949), a revenue of
    // PROD9 that the list does not cover, a rate of 2,0 that is not the regime's basic one, and a
    // credit in the cumulative regime.
    const Caso casos[] = {
        {"crédito comum", '1', {Tipo::Compra, "56", "1102", 100, 1.65, 7.6},
         "Crédito não apurado no bloco M: C170 do item PROD1 (documento 55 1) com CST 56 do PIS/Pasep é crédito comum"},
        {"CFOP sem natureza", '1', {Tipo::Compra, "50", "1949", 100, 1.65, 7.6},
         "Crédito não apurado no bloco M: C170 do item PROD1 (documento 55 1) com CST 50 do PIS/Pasep tem o CFOP 1949"},
        {"receita sem natureza", '1', {Tipo::Venda, "07", "5102", 100, 0, 0, "PROD9"},
         "Receita sem natureza (NAT_REC) para o M410/M810: C170 do item PROD9 (documento 55 1) com CST 07 e NCM "
         "22021000; acrescente a empresa 0001 com o item, o NCM ou o CST a NaturezasReceita.txt."},
        {"alíquota fora do regime", '1', {Tipo::Venda, "01", "5102", 100, 2.0, 9.0},
         "Receita com CST 01 do PIS/Pasep à alíquota de 2,0000 %, que não é a básica do regime da empresa (0110), a "
         "primeira em C170 do item PROD1 (documento 55 1); apurada no M210/M610 com COD_CONT 01."},
        {"crédito no regime cumulativo", '2', {Tipo::Compra, "50", "1102", 100, 1.65, 7.6},
         "Os créditos dos documentos não entram no bloco M: a empresa está só no regime cumulativo (0110)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Periodo p(c.regime);
        p.Apura({c.linha});
        // ASSERT stops the case here, so front() is never called on an empty vector.
        ASSERT_FALSE(p.avisos.empty());
        // rfind(text, 0) == 0 is a prefix test: the warning must begin with the expected text and
        // may go on after it.
        EXPECT_EQ(p.avisos.front().rfind(c.aviso, 0), 0u) << p.avisos.front();
    }
}

// Each case adds one faulty line after a valid first line, and expects DeTexto to throw with the
// file name and line number.
TEST(NaturezasReceita, LinhasMalFormadasDizemArquivoELinha) {
    const struct {
        const char* linha;
        const char* mensagem;
    } casos[] = {
        {"0001;06;;1006;101;3.1", "lista.txt, linha 2: a linha tem 6 campos; são 7, separados por ponto e vírgula"},
        {";06;;1006;101;;", "lista.txt, linha 2: falta a empresa (EMP_PAT) no primeiro campo."},
        {"0001;01;;1006;101;;", "lista.txt, linha 2: o CST \"01\" não é de receita sem contribuição"},
        {"0001;06;ITEM;1006;101;;", "lista.txt, linha 2: informe o item ou o NCM, não os dois."},
        {"0001;06;;10.06;101;;", "lista.txt, linha 2: o NCM \"10.06\" deve ter de 1 a 8 dígitos."},
        {"0001;;;;101;;", "lista.txt, linha 2: sem item nem NCM a linha vale para todas as receitas de um CST"},
        {"0001;06;;1006;10;;", "lista.txt, linha 2: a natureza da receita (NAT_REC) \"10\" deve ter 3 dígitos"},
        {"0001;08;X;;201;;", "lista.txt, linha 2: repete a empresa, o CST, o item e o NCM da linha 1."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        try {
            TNaturezasReceita::DeTexto(std::string("0001;08;X;;201;;\r\n") + c.linha + "\r\n", "lista.txt");
            // Reached only when DeTexto accepts the line without throwing.
            ADD_FAILURE() << "aceitou a linha";
        } catch (const exportacao::ENaturezasReceitaErro& e) {
            // A prefix test, as above: the message must start with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.mensagem, 0), 0u) << e.what();
        }
    }
}

// The lookup order shown by the cases: the item code wins; then the longest NCM prefix, where a
// line with the CST beats one without at the same prefix; then the CST's line with neither item
// nor NCM. The company always scopes the search.
TEST(NaturezasReceita, OItemAntesDoNcmMaisLongoAntesDoCst) {
    // Windows-1252 text is read as such (the description's "ç").
    const TNaturezasReceita n = TNaturezasReceita::DeTexto(
        "EMPRESA;CST;ITEM;NCM;NAT_REC;COD_CTA;DESCRICAO\n"
        "# comentário\n"
        "0001;06;;;100;C0;padr\xE3o do CST\n"
        "0001;;;10;110;C1;\n"
        "0001;06;;1006;120;C2;\n"
        "0001;;;1006;130;C3;\n"
        "0001;;ARROZ;;140;C4;\n"
        "0002;06;;;200;C5;\n",
        "lista.txt");
    // Each case gives company, CST, item and NCM, and the NAT_REC expected from the list above. ""
    // stands for no match.
    const struct {
        const char *empresa, *cst, *item, *ncm, *natureza;
    } casos[] = {
        {"0001", "06", "ARROZ", "10063021", "140"},   // the item code first
        {"0001", "06", "FEIJAO", "10063021", "120"},  // the longest NCM prefix, the CST's line first
        {"0001", "07", "FEIJAO", "10063021", "130"},  // the same prefix without CST
        {"0001", "07", "FEIJAO", "10990000", "110"},  // a shorter prefix
        {"0001", "06", "AGUA", "22021000", "100"},    // the CST's default
        {"0001", "08", "AGUA", "22021000", ""},       // nothing fits
        {"0002", "06", "ARROZ", "10063021", "200"},   // another company's list
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + " " + c.cst + " " + c.item);
        // Localiza returns null when nothing fits, and null is compared as "".
        const exportacao::TNaturezaReceita* r = n.Localiza(c.empresa, c.cst, c.item, c.ncm);
        EXPECT_EQ(r ? r->natRec : std::string(), c.natureza);
    }
    // The header and the "#" line are not list lines, so the first line is the CST 06 default. Its
    // description, read from Windows-1252 bytes, must equal the source's literal.
    EXPECT_EQ(n.Linhas().front().descricao, "padrão do CST");
}
