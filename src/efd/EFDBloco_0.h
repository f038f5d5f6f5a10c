#pragma once
// Registers of block 0: the company and period, the accountant, the tax regime,
// and per establishment its participants, units, items, natures and texts.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "efd/ArquivoTXT.h"
#include "efd/RegistroList.h"
#include "util/Currency.h"
#include "util/Data.h"

namespace efd {

// 0208 COD_TAB: the table of differentiated incidence of the beverage item.
enum class TIndCodIncidencia {
    codIndiTabNaoTem, codIndTabI, codIndTabII, codIndTabIII, codIndTabIV, codIndTabV, codIndTabVI,
    codIndTabVII, codIndTabVIII, codIndTabIX, codIndTabX, codIndTabXI, codIndiTabXII
};
template <>
struct CodigosEnum<TIndCodIncidencia> {
    static constexpr std::array<std::string_view, 13> codigos = {
        "", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
};

}  // namespace efd

#include "efd/EFDBloco_0_Registros.h"
