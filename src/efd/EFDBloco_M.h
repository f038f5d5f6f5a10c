#pragma once
// Registers of block M: assessment of PIS/PASEP (M100 ... M410) and COFINS
// (M500 ... M810) of the period.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "efd/ArquivoTXT.h"
#include "efd/RegistroList.h"
#include "util/Currency.h"
#include "util/Data.h"

namespace efd {

// M110, M220, M510, M620 IND_AJ and M215, M615 IND_AJ_BC
enum class TIndAj {
    indAjReducao, indAjAcressimo
};
template <>
struct CodigosEnum<TIndAj> {
    static constexpr std::array<std::string_view, 2> codigos = {"0", "1"};
};

// M110, M220, M510, M620 COD_AJ: where the adjustment comes from
enum class TCodAj {
    codAjAcaoJudicial, codAjProcessoAdministrativo, codAjLegislacaoTributaria, codAjOrigemRTT,
    codAjOutrasSituacoes, codAjEstorno
};
template <>
struct CodigosEnum<TCodAj> {
    static constexpr std::array<std::string_view, 6> codigos = {"01", "02", "03", "04", "05", "06"};
};

// M211, M611 IND_TIP_COOP: kind of cooperative
enum class TIndTipCoop {
    itcProdAgropecuaria, itcConsumo, itcCredito, itcEletRural, itcTransCargas, itcMedicos, itcOutras
};
template <>
struct CodigosEnum<TIndTipCoop> {
    static constexpr std::array<std::string_view, 7> codigos = {"01", "02", "03", "04", "05", "06", "99"};
};

// M215, M615 COD_AJ_BC: reason of the adjustment of the base
enum class TCodAjBc {
    tcaVendasCanceladas, tcaDevolucoesVendas, tcaICMSaRecolher, tcaOutrVlrsDecJudicial, tcaOutrVlrsSemDecJudicial
};
template <>
struct CodigosEnum<TCodAjBc> {
    static constexpr std::array<std::string_view, 5> codigos = {"01", "02", "21", "41", "42"};
};

// M300, M700 NAT_CRED_DESC: nature of the credit deducted from the deferred contribution
enum class TNatCredDesc {
    ncdAliqBasica, ncdAliqDiferenciada, ncdAliqUnidProduto, ncdPresAgroindustria
};
template <>
struct CodigosEnum<TNatCredDesc> {
    static constexpr std::array<std::string_view, 4> codigos = {"01", "02", "03", "04"};
};

// ---- PIS/PASEP -----------------------------------------------------------------

}  // namespace efd

#include "efd/EFDBloco_M_Registros.h"
