// Accounting accounts: the links of natures and documents to the chart of
// accounts, the account of each row, and one 0500 per account used.
#include "erpdata/ContextoERP.h"
#include "efd/GeradorEFD.h"
#include "export/ExportacaoInterno.h"
#include "export/Regras.h"

namespace exportacao {

void TExportacao::CarregaContas() {
    QryCtaNatureza->Close();
    QryCtaNatureza->SetSQL(
        "SELECT MAX(CONTA_CONTC.CODIGO) AS CONTAC, MAX(CONTA_CONTD.CODIGO) AS CONTAD, NAT_CONTA.CODIGO FROM " +
        ctx_.NomeTabela("NAT_CONTA") + " NAT_CONTA\r\n"
        "LEFT JOIN " + ctx_.NomeTabela("CONTA_CONT") +
        " CONTA_CONTC ON (NAT_CONTA.CONTA_C = CONTA_CONTC.CODIGO AND CONTA_CONTC.CT_RESULT = 'S' AND CONTA_CONTC.CONTA2 <> '')\r\n"
        "LEFT JOIN " + ctx_.NomeTabela("CONTA_CONT") +
        " CONTA_CONTD ON (NAT_CONTA.CONTA_D = CONTA_CONTD.CODIGO AND CONTA_CONTD.CT_RESULT = 'S' AND CONTA_CONTD.CONTA2 <> '')\r\n"
        "WHERE 1=1\r\n"
        "GROUP BY NAT_CONTA.CODIGO");
    QryCtaNatureza->Open();
    QryCtaContabil->Close();
    if (ctx_.BuscaParametro("FIN", 40) != "S") return;
    QryCtaContabil->SetSQL(
        "SELECT CONTABIL.NUMERO,CONTABIL.CODCLI, MAX(CONTA_CONTC.CODIGO) AS CONTAC, MAX(CONTA_CONTD.CODIGO) AS CONTAD FROM " +
        ctx_.NomeTabela("CONTABIL") + " CONTABIL\r\n"
        "LEFT JOIN " + ctx_.NomeTabela("CONTA_CONT") +
        " CONTA_CONTC ON (CONTABIL.CONTA_C = CONTA_CONTC.CODIGO and CONTA_CONTC.CT_RESULT = 'S' AND CONTA_CONTC.CONTA2 <> '')\r\n"
        "LEFT JOIN " + ctx_.NomeTabela("CONTA_CONT") +
        " CONTA_CONTD ON (CONTABIL.CONTA_D = CONTA_CONTD.CODIGO and CONTA_CONTD.CT_RESULT = 'S' AND CONTA_CONTD.CONTA2 <> '')\r\n"
        "WHERE 1=1\r\n"
        "GROUP BY CONTABIL.NUMERO,CONTABIL.CODCLI");
    QryCtaContabil->Open();
}

namespace {

// Kind "1" takes the credit account (debit for a return, flag "D"); kind "2" the
// debit account (credit for a return); any other kind nothing.
std::string EscolheConta(erpdata::TTIQuery& q, const std::string& tipo, const std::string& direcao) {
    const bool devolucao = direcao == "D";
    if (tipo == "1") return q.FieldByName(devolucao ? "CONTAD" : "CONTAC").AsString();
    if (tipo == "2") return q.FieldByName(devolucao ? "CONTAC" : "CONTAD").AsString();
    return {};
}

}  // namespace

std::string TExportacao::ResolveConta(const std::string& tipo, const std::string& direcao,
                                      const std::string& participante, const std::string& documento,
                                      const std::string& contaNatureza) {
    std::string conta;
    if (!QryCtaNatureza->IsEmpty() && QryCtaNatureza->Locate("CODIGO", {contaNatureza}))
        conta = EscolheConta(*QryCtaNatureza, tipo, direcao);
    if (conta.empty() && QryCtaContabil->Active() && !QryCtaContabil->IsEmpty() &&
        QryCtaContabil->Locate("NUMERO;CODCLI", {documento, participante}))
        conta = EscolheConta(*QryCtaContabil, tipo, direcao);
    return conta;
}

// The account is required in the registers of revenues and credits from November 2017 on
// (the guide, 0500 "Observações" 2), and every account they carry is described by a 0500
// with its level and name (fields 05 and 07). A row without such an account leaves
// COD_CTA empty and is named in a data check: a made-up code would need a 0500 the
// validator refuses.
TContaResolvida TExportacao::ContaDescrita(const std::string& conta, const std::string& naturezaConta) {
    if (conta.empty())
        return {{},
                "nenhuma conta contábil de resultado com conta referencial na natureza (NAT_CONT \"" + naturezaConta +
                    "\") nem no lançamento contábil do documento"};
    if (!GeraRegistro0500(conta))
        return {{}, "a conta contábil \"" + conta + "\" não tem nível ou nome no plano de contas"};
    return {conta, {}};
}

TContaResolvida TExportacao::ContaDaLinha() {
    const Colunas& c = *col_;
    const std::string natureza = c.NAT_CONT.AsString();
    return ContaDescrita(
        ResolveConta(c.TP_NAT.AsString(), c.TIPO_NAT.AsString(), c.CREDOR.AsString(), c.NOTA.AsString(), natureza),
        natureza);
}

std::string TExportacao::ContaDaLinha(std::string_view registro, int numeroItem) {
    TContaResolvida r = ContaDaLinha();
    if (r.conta.empty()) AvisoSemConta(registro, DocumentoEItem(numeroItem), r.motivo);
    return std::move(r.conta);
}

void TExportacao::AvisoSemConta(std::string_view registro, const std::string& onde, const std::string& motivo) {
    AvisoDados("(" + std::string(registro) + ") " + onde + ": " + motivo + "; o campo COD_CTA fica vazio.");
}

std::string TExportacao::DescricaoDocumento() const {
    const Colunas& c = *col_;
    return "Documento " + st_->numeroDocumento + " (" + (c.TP_EMI.AsString() == "0" ? "saída" : "entrada") +
           ", modelo " + c.ABREVI.AsString() + ", série " + c.SERIE.AsString() + ", participante " +
           c.CREDOR.AsString() + ")";
}

std::string TExportacao::DocumentoEItem(int numeroItem) const {
    std::string t = DescricaoDocumento() + ", item ";
    if (numeroItem > 0) t += std::to_string(numeroItem) + " ";
    return t + "(" + col_->CODIGO.AsString() + ")";
}

bool TExportacao::GeraRegistro0500(const std::string& conta) {
    auto [it, nova] = st_->contasDescritas.try_emplace(conta, false);
    if (!nova) return it->second;
    QryAux->Close();
    QryAux->SetSQL("SELECT GRUPO, DESCRICAO, CONTA2 FROM " + ctx_.NomeTabela("CONTA_CONT") + "\r\nWHERE CODIGO = " +
                   erpdata::TContextoERP::Aspas(conta));
    QryAux->Open();
    if (QryAux->IsEmpty()) return false;
    const std::string nivel = Apara(QryAux->FieldByName("GRUPO").AsString());
    const std::string nome = Apara(QryAux->FieldByName("DESCRICAO").AsString());
    // The guide wants the account's level and name (0500, fields 05 and 07): an account
    // the chart leaves without them is not described, and the registers leave it out.
    if (nivel.empty() || nome.empty()) return false;
    efd::TRegistro0500& r = *sped_->Bloco_0().Registro0500New();
    // The chart of accounts keeps no date of inclusion or change. DT_ALT may not be after
    // the period's end (the guide, 0500 field 02): the period's first day says the account
    // was in force for every operation of the period.
    r.DT_ALT = e_->dtEntIni;
    r.COD_NAT_CC = efd::TNaturezaConta::ncgResultado;
    r.IND_CTA = efd::TIndCTA::indCTAnalitica;
    r.NIVEL = nivel;
    r.COD_CTA = conta;
    r.NOME_CTA = nome;
    r.COD_CTA_REF = QryAux->FieldByName("CONTA2").AsString();
    r.CNPJ_EST.clear();
    it->second = true;
    return true;
}

}  // namespace exportacao
