#pragma once
// Registers of block D: transport and communication documents.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "efd/ArquivoTXT.h"
#include "efd/RegistroList.h"
#include "util/Currency.h"
#include "util/Data.h"

namespace efd {

// D600 IND_REC: kind of revenue of the consolidated communication services.
enum class TIndRec {
    irPropServPrestados, irPropCobrancaDebitos, irPropVendaMercadorias, irPropVendaServPrePago,
    irOutrasProprias, irTerceirosCoFaturamento, irOutras
};
template <>
struct CodigosEnum<TIndRec> {
    static constexpr std::array<std::string_view, 7> codigos = {
        "0", "1", "2", "3", "4", "5", "9"};
};

// The code tables of D200 and D500 COD_SIT (those registers do not know every situation).
std::string_view CodSitD200(TCodSit v);
std::string_view CodSitD500(TCodSit v);

}  // namespace efd

#include "efd/EFDBloco_D_Registros.h"
