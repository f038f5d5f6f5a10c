#pragma once
// Registers of block F: other operations (without a fiscal document, fixed-asset
// credits, opening stock, real-estate activity, cash-basis and accrual-basis
// revenue, withholdings, deductions and credits from corporate events).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "efd/ArquivoTXT.h"
#include "efd/RegistroList.h"
#include "util/Currency.h"
#include "util/Data.h"

namespace efd {

// F120, F130 IDENT_BEM_IMOB
enum class TIdentBemImob {
    iocEdificacoesBenfeitorias, iocInstalacoes, iocMaquinas, iocEquipamentos, iocVeiculos, iocOutros
};
template <>
struct CodigosEnum<TIdentBemImob> {
    static constexpr std::array<std::string_view, 6> codigos = {"01", "03", "04", "05", "06", "99"};
};

// F120, F130 IND_UTIL_BEM_IMOB
enum class TIndUtilBemImob {
    ubiProducaoBensDestinadosVenda, ubiPrestacaoServicos, ubiLocacaoTerceiros, ubiOutros
};
template <>
struct CodigosEnum<TIndUtilBemImob> {
    static constexpr std::array<std::string_view, 4> codigos = {"1", "2", "3", "9"};
};

// F130 IND_NR_PARC: in how many instalments the credit is taken
enum class TIndNrParc {
    inrIntegral, inr12Meses, inr24Meses, inr48Meses, inr6Meses, inrOutra
};
template <>
struct CodigosEnum<TIndNrParc> {
    static constexpr std::array<std::string_view, 6> codigos = {"1", "2", "3", "4", "5", "9"};
};

// F525 IND_REC: what identifies the receipt (D600 has its own TIndRec)
enum class TIndRecF525 {
    crCliente, crAdministradora, crTituloDeCredito, crDocumentoFiscal, crItemVendido, crOutros
};
template <>
struct CodigosEnum<TIndRecF525> {
    static constexpr std::array<std::string_view, 6> codigos = {"01", "02", "03", "04", "05", "99"};
};

// F600 IND_NAT_RET: who withheld
enum class TIndNatRet {
    indRetOrgAutarquiasFundFederais, indRetEntAdmPublicaFederal, indRetPesJuridicasDireitoPri,
    indRecolhimentoSociedadeCoop, indRetFabricanteMaqVeiculos, indOutrasRetencoes
};
template <>
struct CodigosEnum<TIndNatRet> {
    static constexpr std::array<std::string_view, 6> codigos = {"01", "02", "03", "04", "05", "99"};
};

// F600 IND_NAT_REC: nature of the revenue the withholding falls on
enum class TIndNatRec {
    indNatRecNaoCumulativa, indNatRecCumulativa, indNatRecVazio
};
template <>
struct CodigosEnum<TIndNatRec> {
    static constexpr std::array<std::string_view, 3> codigos = {"0", "1", ""};
};

// F700 IND_ORI_DED: origin of the deduction
enum class TIndOriDed {
    indCredPreMed, indCredAdmRegCumulativoBeb, indContribSTZFM, indSTNaoOCFatoGeradorPres, indOutrasDeducoes
};
template <>
struct CodigosEnum<TIndOriDed> {
    static constexpr std::array<std::string_view, 5> codigos = {"01", "02", "03", "04", "99"};
};

// F700 IND_NAT_DED
enum class TIndNatDed {
    indNaoAcumulativa, indAcumulativa
};
template <>
struct CodigosEnum<TIndNatDed> {
    static constexpr std::array<std::string_view, 2> codigos = {"0", "1"};
};

// F800 COD_CRED: type of the credit taken over. The hundreds say which revenue the
// credit is linked to (1 taxed in the domestic market, 2 not taxed in the domestic
// market, 3 exports), the units what the credit comes from.
enum class TCodCred {
    ccRecTribMIAliqBasica, ccRecTribMIAliqDiferenciada, ccRecTribMIAliqUnidProduto,
    ccRecTribMIEstoqueAbertura, ccRecTribMIAquisicaoEmbalagem, ccRecTribMIPresumidoAgroindustria,
    ccRecTribMIImportacao, ccRecTribMIAtivImobiliaria, ccRecTribMIOutros,
    ccRecNaoTribMIAliqBasica, ccRecNaoTribMIAliqDiferenciada, ccRecNaoTribMIAliqUnidProduto,
    ccRecNaoTribMIEstoqueAbertura, ccRecNaoTribMIAquisicaoEmbalagem, ccRecNaoTribMIPresumidoAgroindustria,
    ccRecNaoTribMIImportacao, ccRecNaoTribMIOutros,
    ccRecExportacaoAliqBasica, ccRecExportacaoAliqDiferenciada, ccRecExportacaoAliqUnidProduto,
    ccRecExportacaoEstoqueAbertura, ccRecExportacaoAquisicaoEmbalagem, ccRecExportacaoPresumidoAgroindustria,
    ccRecExportacaoOutrosPresumidos, ccRecExportacaoImportacao, ccRecExportacaoOutros
};
template <>
struct CodigosEnum<TCodCred> {
    static constexpr std::array<std::string_view, 26> codigos = {
        "101", "102", "103", "104", "105", "106", "108", "109", "199",
        "201", "202", "203", "204", "205", "206", "208", "299",
        "301", "302", "303", "304", "305", "306", "307", "308", "399"};
};

}  // namespace efd

#include "efd/EFDBloco_F_Registros.h"
