// Service documents (block A), transport and communication documents (block D),
// the receivables' interest (F100) and the block M assessment.
#include <algorithm>
#include <cmath>

#include "erpdata/ContextoERP.h"
#include "erpdata/TIQuery.h"
#include "efd/GeradorEFD.h"
#include "export/ExportacaoInterno.h"
#include "export/Regras.h"
#include "util/Util.h"

namespace exportacao {

using util::Currency;

namespace {
// Lets the D and F registers below pass double arithmetic straight into their Currency fields.
Currency Moeda(double v) { return Currency::FromDouble(v); }
}  // namespace

// Called once per query row of a service document. The document's first row creates the A100 and
// fills it from that row. Every row, the first included, appends one A170 under that A100.
// Participant, item and unit are registered on each row.
void TExportacao::GeraBlocoA() {
    const Colunas& c = *col_;
    Estado& st = *st_;
    sped_->Bloco_A().RegistroA001().IND_MOV = efd::TIndMov::imComDados;
    AdicionaParticipante();
    AdicionaItem(c.CODIGO.AsString());
    AdicionaUnidade(c.UNIDADE.AsString());

    const std::string credor = c.CREDOR.AsString();
    const std::string serie = c.SERIE.AsString();
    const std::string tpEmi = c.TP_EMI.AsString();
    // novo is true only when the key (issue type, number, supplier, series) is not yet in
    // st.notasServicos, so later rows of the same document reuse doc and leave the header as it
    // is.
    auto [it, novo] = st.notasServicos.try_emplace(ChaveDocumento(tpEmi, st.numeroDocumento, credor, serie));
    DocumentoA100& doc = it->second;
    if (novo) {
        doc.a100 = sped_->Bloco_A().RegistroA100New();
        efd::TRegistroA100& r = *doc.a100;
        // A service the company provides is "1", one it contracts "0" (the guide, A100 field
        // 02): the same output test as a goods document's C100.
        r.IND_OPER = c.TP_NAT.AsString() == "1" ? efd::TIndOper::itoPrestado : efd::TIndOper::itoContratado;
        // Issue type "0" marks the company's own document; any other value is treated as a third
        // party's.
        r.IND_EMIT = tpEmi == "0" ? efd::TIndEmit::iedfProprio : efd::TIndEmit::iedfTerceiro;
        r.COD_PART = credor;
        r.COD_SIT = efd::TCodSit::sdfRegular;
        r.SER = serie;
        r.SUB.clear();
        // The same st.numeroDocumento that forms the key, with its punctuation removed.
        r.NUM_DOC = util::LimpaPontuacao(st.numeroDocumento);
        r.CHV_NFSE = c.DANFE.AsString();
        r.DT_DOC = c.DT_EMISSAO.AsDate();
        r.DT_EXE_SERV = c.DT_ENTRADA.AsDate();
        r.VL_DOC = c.VALOR.AsFloat();
        r.IND_PGTO = IndicadorPagamento(c.COND_PAGTO.AsString());
        r.VL_DESC = c.DESCONTO.AsFloat();
        r.VL_BC_PIS = c.BC_PIS.AsFloat();
        r.VL_PIS = c.PIS.AsFloat();
        r.VL_BC_COFINS = c.BC_COFINS.AsFloat();
        r.VL_COFINS = c.COFINS.AsFloat();
        r.VL_PIS_RET = c.PIS_RET.AsFloat();
        r.VL_COFINS_RET = c.COFINS_RET.AsFloat();
        r.VL_ISS = c.VALOR_ISS.AsFloat();
    }

    // Under the row's own document, also when other documents came in between.
    efd::TRegistroA170& r = *doc.a100->RegistroA170.New();
    // doc.itens counts this document's A170 lines, so items are numbered 1, 2, 3 in row order; the
    // same number goes to ContaDaLinha below.
    r.NUM_ITEM = ++doc.itens;
    r.COD_ITEM = c.CODIGO.AsString();
    r.DESCR_COMPL = Apara(c.DESCRICAO.AsString());
    const double valorItem = c.VALOR_ITEM.AsFloat();
    r.VL_ITEM = valorItem;
    // Gives the item its share of the document's discount: an item of 100 among products of 400,
    // with a discount of 20, gets 5.00. No discount, or zero products, gives 0.
    r.VL_DESC = DescontoDoItem(valorItem, c.VAL_PRODUTOS.AsFloat(), c.DESCONTO.AsFloat());
    // The credit's basis and origin belong to contracted services only (A170, fields 07
    // and 08: "somente deve ser preenchido nos casos de serviços contratados").
    if (doc.a100->IND_OPER == efd::TIndOper::itoContratado) {
        // Decided from the header's IND_OPER, which the first row set, so all items of one
        // document agree.
        r.NAT_BC_CRED = efd::TNatBcCred::bccOutrasOpeComDirCredito;
        r.IND_ORIG_CRED = efd::TIndOrigCred::opcMercadoInterno;
    } else {
        r.NAT_BC_CRED = efd::TNatBcCred::bccVazio;
        r.IND_ORIG_CRED = efd::TIndOrigCred::opcVazio;
    }
    const double basePis = c.BASE_PIS_ITEM.AsFloat(), aliqPis = c.PERC_PIS_ITEM.AsFloat();
    const double baseCofins = c.BASE_COFINS_ITEM.AsFloat(), aliqCofins = c.PERC_COFINS_ITEM.AsFloat();
    r.CST_PIS = efd::ParseCstPis(c.TRIB_PIS.AsString());
    r.VL_BC_PIS = basePis;
    r.ALIQ_PIS = aliqPis;
    // Rounded, so that the items add up to the document's total.
    r.VL_PIS = ContribuicaoItemArredondada(basePis, aliqPis);
    r.CST_COFINS = efd::ParseCstCofins(c.TRIB_COFINS.AsString());
    r.VL_BC_COFINS = baseCofins;
    r.ALIQ_COFINS = aliqCofins;
    r.VL_COFINS = ContribuicaoItemArredondada(baseCofins, aliqCofins);
    r.COD_CTA = ContaDaLinha("A-170", doc.itens);
    r.COD_CCUS.clear();
}

// Called per row of a transport document. Only the first row of each key in st.notasTransporte
// writes a D100 followed by one D101 and one D105, all taken from that row, so later rows of the
// same document add nothing.
void TExportacao::GeraD100() {
    const Colunas& c = *col_;
    Estado& st = *st_;
    AdicionaParticipante();
    const std::string credor = c.CREDOR.AsString();
    const std::string serie = c.SERIE.AsString();
    // Only the document's first row makes registers.
    if (!st.notasTransporte.insert(ChaveDocumento(c.TP_EMI.AsString(), st.numeroDocumento, credor, serie)).second)
        return;

    const std::string abrevi = c.ABREVI.AsString();
    const std::string danfe = c.DANFE.AsString();
    const double valor = c.VALOR.AsFloat();
    const double baseIcms = c.BASE_ICM.AsFloat();
    // Looked up once and shared by the D100, D101 and D105.
    const std::string conta = ContaDaLinha("D-100");
    efd::TRegistroD100& r = *sped_->Bloco_D().RegistroD100New();
    r.IND_OPER = "0";
    r.IND_EMIT = efd::TIndEmit::iedfTerceiro;
    r.COD_PART = credor;
    r.COD_MOD = abrevi;
    r.COD_SIT = efd::TCodSit::sdfRegular;
    r.SER = serie;
    r.SUB.clear();
    r.NUM_DOC = util::LimpaPontuacao(st.numeroDocumento);
    // The key is kept only when it has 44 characters and the model is "57"; otherwise CHV_CTE
    // stays empty.
    r.CHV_CTE = danfe.size() == 44 && abrevi == "57" ? danfe : std::string();
    r.DT_DOC = c.DT_EMISSAO.AsDate();
    r.DT_A_P = c.DT_ENTRADA.AsDate();
    r.TP_CT_e.clear();
    r.CHV_CTE_REF.clear();
    r.VL_DOC = Moeda(valor);
    r.VL_DESC = Moeda(c.DESCONTO.AsFloat());
    r.IND_FRT = efd::TIndFrt::tfPorContaTerceiros;
    r.VL_SERV = Moeda(valor);
    r.VL_BC_ICMS = Moeda(baseIcms);
    r.VL_ICMS = Moeda(c.VALOR_ICM.AsFloat());
    // The non-taxed part is the value above the ICMS base: a value of 1000 with a base of 800
    // gives 200.
    r.VL_NT = Moeda(valor - baseIcms);
    r.COD_INF.clear();
    r.COD_CTA = conta;

    const double basePis = c.BASE_PIS_ITEM.AsFloat(), aliqPis = c.PERC_PIS_ITEM.AsFloat();
    const double baseCofins = c.BASE_COFINS_ITEM.AsFloat(), aliqCofins = c.PERC_COFINS_ITEM.AsFloat();
    efd::TRegistroD101& pis = *sped_->Bloco_D().RegistroD101New();
    pis.IND_NAT_FRT = efd::TNaturezaFrtContratado::nfcTransfAcabadosPJ;
    pis.VL_ITEM = Moeda(valor);
    pis.CST_PIS = efd::ParseCstPis(c.TRIB_PIS.AsString());
    pis.NAT_BC_CRED = efd::TNatBcCred::bccOutrasOpeComDirCredito;
    pis.VL_BC_PIS = Moeda(basePis);
    pis.ALIQ_PIS = aliqPis;
    // Computed as base / 100 x rate, rounded to four decimals: a base of 1000 at 1.65 gives 16.5.
    pis.VL_PIS = Moeda(Arredonda(basePis / 100 * aliqPis, 4));
    pis.COD_CTA = conta;
    efd::TRegistroD105& cofins = *sped_->Bloco_D().RegistroD105New();
    cofins.IND_NAT_FRT = efd::TNaturezaFrtContratado::nfcTransfAcabadosPJ;
    cofins.VL_ITEM = Moeda(valor);
    cofins.CST_COFINS = efd::ParseCstCofins(c.TRIB_COFINS.AsString());
    cofins.NAT_BC_CRED = efd::TNatBcCred::bccOutrasOpeComDirCredito;
    cofins.VL_BC_COFINS = Moeda(baseCofins);
    cofins.ALIQ_COFINS = aliqCofins;
    cofins.VL_COFINS = Moeda(Arredonda(baseCofins / 100 * aliqCofins, 4));
    cofins.COD_CTA = conta;
}

// Called per row of a communication document. st.notasComunicacao maps each document key to its
// D500, which is filled from the first row. Every row then passes its PIS and COFINS to that
// D500's D501 and D505 lists.
void TExportacao::GeraD500() {
    const Colunas& c = *col_;
    Estado& st = *st_;
    AdicionaParticipante();
    // One D500 per document; the PIS and COFINS of its rows go to its D501 and D505,
    // which the guide requires of a document that gives a credit (D501, D505: one per
    // item, or per CST when an item has several).
    auto [it, novo] = st.notasComunicacao.try_emplace(
        ChaveDocumento(c.TP_EMI.AsString(), st.numeroDocumento, c.CREDOR.AsString(), c.SERIE.AsString()));
    if (novo) {
        const double valor = c.VALOR.AsFloat();
        efd::TRegistroD500& r = *sped_->Bloco_D().RegistroD500New();
        // The map keeps a pointer to the register, so later rows reach the same D500 without
        // searching.
        it->second = &r;
        r.IND_OPER = efd::TIndOper::itoContratado;
        r.IND_EMIT = efd::TIndEmit::iedfTerceiro;
        r.COD_PART = c.CREDOR.AsString();
        r.COD_MOD = c.ABREVI.AsString();
        r.COD_SIT = efd::TCodSit::sdfRegular;
        r.SER = c.SERIE.AsString();
        r.SUB = 0;
        // The number becomes 0 when, without its punctuation, it is not a plain integer within
        // int32 range.
        r.NUM_DOC = InteiroOuZero(util::LimpaPontuacao(st.numeroDocumento));
        r.DT_DOC = c.DT_EMISSAO.AsDate();
        r.DT_A_P = c.DT_ENTRADA.AsDate();
        r.VL_DOC = Moeda(valor);
        r.VL_DESC = Moeda(c.DESCONTO.AsFloat());
        r.VL_SERV = Moeda(valor);
        r.VL_SERV_NT = Currency();
        r.VL_TERC = Currency();
        r.VL_DA = Currency();
        r.VL_BC_ICMS = Moeda(c.BASE_ICM.AsFloat());
        r.VL_ICMS = Moeda(c.VALOR_ICM.AsFloat());
        r.COD_INF.clear();
        r.VL_PIS = Moeda(c.PIS.AsFloat());
        r.VL_COFINS = Moeda(c.COFINS.AsFloat());
    }
    SomaNosComplementos(it->second->RegistroD501, it->second->RegistroD505, "D-501");
}

// Fills block F from interest on receivables paid within the run's entry period. Each receipt's
// interest goes into a group per resolved account. One F010, and one F100 per group, are written
// only when at least one receipt was found.
void TExportacao::GeraF100() {
    efd::TBloco_F& f = sped_->Bloco_F();
    // Set to "no data" first, so a period without interest still leaves a complete F001.
    f.RegistroF001().IND_MOV = efd::TIndMov::imSemDados;
    QryReceber->Close();
    // The bounds are inclusive. Rows come ordered by payment date, so groups keep the order in
    // which their first receipt was paid.
    QryReceber->SetSQL("SELECT RB.DOCUMENTO, RB.CODCLI, RB.JUROS, RB.DT_PAGTO\r\n"
                       "FROM " + ctx_.NomeTabela("RECEBERB") + " RB\r\n"
                       "WHERE RB.JUROS > 0\r\n"
                       "AND RB.DT_PAGTO >= " + erpdata::TContextoERP::Aspas(e_->dtEntIni.Formata("mm/dd/yyyy")) + "\r\n"
                       "AND RB.DT_PAGTO <= " + erpdata::TContextoERP::Aspas(e_->dtEntFim.Formata("mm/dd/yyyy")) + "\r\n"
                       "ORDER BY RB.DT_PAGTO, RB.DOCUMENTO, RB.CODCLI");
    QryReceber->Open();

    // The interest received in the period, one F100 per account: a receipt takes the
    // account its document's accounting entry credits (the account is required from
    // November 2017 on: 0500, "Observações" 2); receipts without one share an F100
    // without an account, each named in a data check.
    struct Grupo {
        std::string conta;
        Currency juros;
        // The latest payment date among the group's receipts; it becomes DT_OPER.
        util::Data ultimoPagamento;
    };
    std::vector<Grupo> grupos;
    const erpdata::TTIField documento = QryReceber->FieldByName("DOCUMENTO");
    const erpdata::TTIField participante = QryReceber->FieldByName("CODCLI");
    const erpdata::TTIField juros = QryReceber->FieldByName("JUROS");
    const erpdata::TTIField pagamento = QryReceber->FieldByName("DT_PAGTO");
    for (QryReceber->First(); !QryReceber->Eof(); QryReceber->Next()) {
        const std::string doc = documento.AsString(), part = participante.AsString();
        // When no account resolves, the receipt gets an empty account and a reason text; otherwise
        // ContaDescrita describes the resolved account.
        const std::string resolvida = ResolveConta("1", "", part, doc, "");
        TContaResolvida conta =
            resolvida.empty()
                ? TContaResolvida{{}, "nenhum lançamento contábil do recebimento com conta de resultado e conta referencial"}
                : ContaDescrita(resolvida, "");
        const Currency valor = juros.AsCurrency();
        const util::Data data = pagamento.AsDate();
        // Each receipt whose account ends up empty is reported on its own, although its interest
        // joins the group that has no account.
        if (conta.conta.empty())
            AvisoSemConta("F-100",
                          "Recebimento " + doc + " (participante " + part + ", pago em " + data.Formata("dd/mm/yyyy") +
                              ", juros de " + util::FormataDecimal(valor.ToDouble()) + ")",
                          conta.motivo);
        // A linear search on the account text; all receipts without an account fall into the group
        // whose account is empty.
        auto g = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo& x) { return x.conta == conta.conta; });
        if (g == grupos.end()) g = grupos.insert(grupos.end(), Grupo{conta.conta, Currency(), data});
        g->juros += valor;
        // Groups were created with their first receipt's date, so this only moves the date later.
        if (g->ultimoPagamento < data) g->ultimoPagamento = data;
    }
    QryReceber->Close();
    if (grupos.empty()) return;  // no interest in the period: block F stays empty

    f.RegistroF001().IND_MOV = efd::TIndMov::imComDados;
    // One F010 with the company's CNPJ comes before all F100 lines.
    f.RegistroF010New()->CNPJ = st_->empresaCnpj;
    for (const Grupo& g : grupos) {
        const double j = g.juros.ToDouble();
        efd::TRegistroF100& r = *f.RegistroF100New();
        r.IND_OPER = efd::TIndTpOperacaoReceita::indRepReceitaAuferida;
        r.DT_OPER = g.ultimoPagamento;
        r.VL_OPER = g.juros;
        r.CST_PIS = efd::TCstPis::stpisValorAliquotaDiferenciada;
        r.VL_BC_PIS = g.juros;
        r.ALIQ_PIS = Moeda(0.65);
        // Fixed rates of 0.65% for PIS and 4% for COFINS on the summed interest: interest of
        // 1000.00 gives PIS of 6.50 and COFINS of 40.00.
        r.VL_PIS = Moeda(Arredonda(j * 0.0065, 4));
        r.CST_COFINS = efd::TCstCofins::stcofinsValorAliquotaDiferenciada;
        r.VL_BC_COFINS = g.juros;
        r.ALIQ_COFINS = Moeda(4.00);
        r.VL_COFINS = Moeda(Arredonda(j * 0.04, 4));
        r.COD_CTA = g.conta;
    }
}

// Called per row. Adds the row's PIS and COFINS item bases and credits to st_->TbM100 and
// st_->TbM500, one entry per rate, for GeraRegistrosBlocoM to write out later.
void TExportacao::AcumulaBlocoM() {
    const Colunas& c = *col_;
    auto acumula = [](std::vector<TTotalContribuicao>& tabela, double base, double aliquota) {
        // Kept unrounded while it accumulates; it is rounded only when GeraRegistrosBlocoM
        // converts it to Currency.
        const double credito = base / 100 * aliquota;
        for (TTotalContribuicao& t : tabela)
            if (t.ALIQ == aliquota) {
                t.VL_BC += base;
                t.VL_CRED += credito;
                t.VL_CRED_DISP += credito;
                return;
            }
        tabela.push_back({aliquota, base, credito, credito});
    };
    acumula(st_->TbM100, c.BASE_PIS_ITEM.AsFloat(), c.PERC_PIS_ITEM.AsFloat());
    acumula(st_->TbM500, c.BASE_COFINS_ITEM.AsFloat(), c.PERC_COFINS_ITEM.AsFloat());
}

// Runs after the last AcumulaBlocoM. It writes an M100 and an M210 for each PIS rate, then an M500
// for each COFINS rate, then a single M610 with all zeros, whatever the tables hold.
void TExportacao::GeraRegistrosBlocoM() {
    efd::TBloco_M& m = sped_->Bloco_M();
    for (const TTotalContribuicao& t : st_->TbM100) {
        efd::TRegistroM100& r = *m.RegistroM100New();
        r.COD_CRED = "101";
        r.IND_CRED_ORI = efd::TIndCredOri::icoOperProprias;
        r.VL_BC_PIS = t.VL_BC;
        r.ALIQ_PIS = t.ALIQ;
        r.QUANT_BC_PIS = 0.0;
        r.ALIQ_PIS_QUANT = 0.0;
        r.VL_CRED = Moeda(t.VL_CRED);
        r.VL_AJUS_ACRES = Currency();
        r.VL_AJUS_REDUC = Currency();
        r.VL_CRED_DIF = Currency();
        r.VL_CRED_DISP = Moeda(t.VL_CRED_DISP);
        r.IND_DESC_CRED = efd::TIndDescCred::idcTotal;
        r.VL_CRED_DESC = 0.0;
        r.SLD_CRED = Currency();

        efd::TRegistroM210& m210 = *m.RegistroM210New();
        m210.COD_CONT = efd::TCodCont::ccNaoAcumAliqBasica;
        m210.ALIQ_PIS = t.ALIQ;
        m210.QUANT_BC_PIS = 0.0;
        m210.ALIQ_PIS_QUANT = 0.0;
        m210.VL_CONT_DIFER = 0.0;
        m210.VL_CONT_DIFER_ANT = 0.0;
    }
    for (const TTotalContribuicao& t : st_->TbM500) {
        efd::TRegistroM500& r = *m.RegistroM500New();
        r.COD_CRED = "101";
        r.IND_CRED_ORI = efd::TIndCredOri::icoOperProprias;
        r.VL_BC_COFINS = t.VL_BC;
        r.ALIQ_COFINS = t.ALIQ;
        r.QUANT_BC_COFINS = 0.0;
        r.ALIQ_COFINS_QUANT = 0.0;
        r.VL_CRED = Moeda(t.VL_CRED);
        r.VL_AJUS_ACRES = Currency();
        r.VL_AJUS_REDUC = Currency();
        r.VL_CRED_DIFER = Currency();
        r.VL_CRED_DISP = Moeda(t.VL_CRED_DISP);
        r.IND_DESC_CRED = efd::TIndDescCred::idcTotal;
        r.VL_CRED_DESC = 0.0;
        r.SLD_CRED = Currency();
    }
    efd::TRegistroM610& m610 = *m.RegistroM610New();
    m610.COD_CONT = efd::TCodCont::ccNaoAcumAliqBasica;
    m610.ALIQ_COFINS = 0.0;
    m610.QUANT_BC_COFINS = 0.0;
    m610.ALIQ_COFINS_QUANT = 0.0;
    m610.VL_CONT_DIFER = 0.0;
    m610.VL_CONT_DIFER_ANT = 0.0;
}

}  // namespace exportacao
