#pragma once
// Registers of block C: goods documents and their items, the consolidated sales and
// purchases, fiscal printers, utility bills and SAT coupons.
//
// Fields carry the layout's names, in layout order. Amounts are Currency; the fields
// the layout lets be empty (and those the writer reads as optional numbers) are
// Variante; enumerations start at their first value.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "efd/ArquivoTXT.h"
#include "efd/RegistroList.h"
#include "util/Currency.h"
#include "util/Data.h"

namespace efd {

// C120, C199 COD_DOC_IMP
enum class TDoctoImporta {
    diImportacao, diSimplificadaImport
};
template <>
struct CodigosEnum<TDoctoImporta> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "0", "1"};
};

}  // namespace efd

#include "efd/EFDBloco_C_Registros.h"
