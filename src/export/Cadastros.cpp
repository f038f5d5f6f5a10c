// Block 0 master data: participants (0150), units (0190), items (0200),
// operation natures (0400) and complementary texts (0450), once per code.
#include "erpdata/ContextoERP.h"
#include "efd/GeradorEFD.h"
#include "export/ExportacaoInterno.h"
#include "export/Regras.h"
#include "util/Util.h"

namespace exportacao {

// Writes one 0150 per CREDOR code. The set insert fails for a code already seen, so the later rows
// of the same participant return before any register is created.
void TExportacao::AdicionaParticipante() {
    const Colunas& c = *col_;
    const std::string credor = c.CREDOR.AsString();
    if (!st_->TbParticipante.insert(credor).second) return;
    efd::TRegistro0150& r = *sped_->Bloco_0().Registro0150New();
    r.COD_PART = credor;
    r.NOME = c.NOME.AsString();
    r.COD_PAIS = c.COD_PAIS.AsString();
    const std::string documento = util::LimpaPontuacao(c.CNPJ.AsString());
    // Only TIPO_CLI "2" puts the document without punctuation into CNPJ. Any other value, blank
    // included, puts it into CPF.
    if (c.TIPO_CLI.AsString() == "2")
        r.CNPJ = documento;
    else
        r.CPF = documento;
    const std::string ie = util::LimpaPontuacao(c.INSCRICAO.AsString());
    // The test ignores case and surrounding spaces, so " isento " becomes "ISENTO" and leaves IE
    // empty. Any other value is written as the punctuation-free text, not the trimmed or
    // upper-cased one.
    std::string ieMaiuscula = Apara(ie);
    for (char& ch : ieMaiuscula) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    r.IE = ieMaiuscula == "ISENTO" ? std::string() : ie;
    r.COD_MUN = InteiroOuZero(c.CODMUN.AsString());
    r.SUFRAMA = c.SUFRAMA.AsString();
    r.END = c.ENDERECO.AsString();
    r.NUM = c.NUM_END.AsString();
    r.COMPL = c.COMPLEMENTO.AsString();
    r.BAIRRO = c.BAIRRO.AsString();
}

void TExportacao::AdicionaUnidade(const std::string& codigo) {
    // 0190 needs the unit's code (field 02 is required): an item or row without a unit
    // is named in a data check where it is written, and no 0190 stands for it.
    if (Apara(codigo).empty()) return;
    if (!st_->TbUnidade.insert(codigo).second) return;
    efd::TRegistro0190& r = *sped_->Bloco_0().Registro0190New();
    r.UNID = Apara(codigo);
    r.DESCR = Apara("Descricao " + codigo);
}

// The LEFT JOIN keeps a colour that has no fiscal class, with a null NCM. Only a colour code
// missing from CADCORTIN gives an empty result here.
std::string TExportacao::LeNcmDaCor(const std::string& cor) {
    QryAux->Close();
    QryAux->SetSQL("SELECT CADCORTIN.DESCRICAO, TABFIS.DESCRICAO AS NCM\r\n"
                   "FROM " + ctx_.NomeTabela("CADCORTIN") + " CADCORTIN \r\n"
                   "LEFT JOIN " + ctx_.NomeTabela("TABFIS") + " TABFIS ON (CADCORTIN.COD_CLAFIS = TABFIS.CODIGO)\r\n"
                   "WHERE CADCORTIN.CODIGO = " + erpdata::TContextoERP::Aspas(cor) + " ");
    QryAux->Open();
    return QryAux->IsEmpty() ? std::string() : QryAux->FieldByName("NCM").AsString();
}

void TExportacao::AdicionaItem(const std::string& codigo) {
    // The code is added to TbProduto only at the end, after its unit has been added.
    if (st_->TbProduto.count(codigo)) return;
    const Colunas& c = *col_;
    efd::TRegistro0200& r = *sped_->Bloco_0().Registro0200New();
    r.COD_ITEM = codigo;
    const std::string tipfat = c.TIPFAT.AsString();
    const bool porCor = tipfat == "T";
    std::string ncmCor;
    if (porCor) {
        // Items billed by colour take the colour's fiscal classification, read once
        // per colour: a large period has thousands of items and a handful of colours.
        const std::string cor = c.COR.AsString();
        // nova is true only the first time a colour is met, so the query runs once per colour. An
        // empty result is cached as well and not read again.
        auto [lida, nova] = st_->NcmPorCor.try_emplace(cor);
        if (nova) lida->second = LeNcmDaCor(cor);
        ncmCor = lida->second;
    }
    r.DESCR_ITEM = Apara(c.DESCRICAO.AsString());
    r.COD_BARRA.clear();
    r.COD_ANT_ITEM.clear();
    r.EX_IPI.clear();
    r.COD_LST.clear();

    const std::string tipoIt = c.TIPO_IT.AsString();
    std::string unidade, codigoTipo;
    double aliquota = 0;
    if (tipoIt == "M") {
        unidade = c.UNIDADE_MAT.AsString();
        codigoTipo = c.CODSPED_MAT.AsString();
        const std::string ncm = c.NCM_MAT.AsString();
        r.COD_NCM = util::LimpaPontuacao(ncm);
        // COD_GEN is taken from the NCM as stored, before punctuation is removed. For example,
        // "1905.90.90" gives "19".
        r.COD_GEN = ncm.substr(0, 2);
        aliquota = c.ICMS_ITEM_MAT.AsFloat();
    } else if (tipoIt == "S") {
        unidade = c.UNIDADE_SERV.AsString();
        codigoTipo = c.CODSPED_SERV.AsString();
        aliquota = c.ICMS_ITEM_SERV.AsFloat();
    } else {
        unidade = c.UNIDADE_PROD.AsString();
        codigoTipo = c.CODSPED_PROD.AsString();
        const std::string ncm = c.NCM_PROD.AsString();
        const std::string limpo = util::LimpaPontuacao(ncm);
        // A product NCM of "0" becomes eight zeros and genre "00", so the fields are never a lone
        // digit.
        r.COD_NCM = limpo == "0" ? "00000000" : limpo;
        const std::string genero = ncm.substr(0, 2);
        r.COD_GEN = genero == "0" ? "00" : genero;
        aliquota = c.ICMS_ITEM_PROD.AsFloat();
        // The colour's class replaces the product's only in this branch. Material and service rows
        // billed by colour keep their own values.
        if (porCor) {
            // The colour's classification, without its punctuation: a dotted NCM
            // ("1905.90.90") is not a valid COD_NCM.
            r.COD_NCM = util::LimpaPontuacao(ncmCor);
            r.COD_GEN = ncmCor.substr(0, 2);
        }
    }
    // Colour-billed items with no unit in the register default to "KG". The check below therefore
    // warns only for other items.
    if (porCor && unidade.empty()) unidade = "KG";
    r.UNID_INV = unidade;
    if (Apara(unidade).empty())
        AvisoDados("(0-0200) Item " + codigo + " (" + r.DESCR_ITEM +
                   ") sem unidade de medida no cadastro; o campo UNID_INV fica vazio.");
    // The type-specific SPED code takes precedence over the general CODSPED, which is used only
    // when the specific one is blank.
    r.TIPO_ITEM = TipoItem(codigoTipo.empty() ? c.CODSPED.AsString() : codigoTipo, tipfat);
    r.ALIQ_ICMS = aliquota;
    // AdicionaUnidade returns without writing anything for a blank unit, and the warning above
    // covers that case.
    AdicionaUnidade(unidade);
    st_->TbProduto.insert(codigo);
}

void TExportacao::AdicionaNatureza(const std::string& codigo) {
    // One 0400 is written per nature code. Its description comes from the row that first brings
    // the code.
    if (!st_->TbCFOP.insert(codigo).second) return;
    efd::TRegistro0400& r = *sped_->Bloco_0().Registro0400New();
    r.COD_NAT = codigo;
    r.DESCR_NAT = Apara(col_->DESC_NAT.AsString());
}

void TExportacao::AdicionaInformacaoComplementar() {
    std::string codigo, texto;
    // The configured text is split into code and text. A code the context already records for 0450
    // writes nothing.
    SeparaCodigoTexto(e_->config.TextoComplemento(), codigo, texto);
    if (ctx_.JaIncluido("0450", codigo, true)) return;
    efd::TRegistro0450& r = *sped_->Bloco_0().Registro0450New();
    r.COD_INF = codigo;
    r.TXT = texto;
}

}  // namespace exportacao
