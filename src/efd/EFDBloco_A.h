#pragma once
// Registers of block A: service documents.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "efd/ArquivoTXT.h"
#include "efd/RegistroList.h"
#include "util/Data.h"

namespace efd {

// A120 LOC_EXE_SERV: where the imported service was carried out.
enum class TLocExeServ {
    lesExecutPais, lesExecutExterior
};
template <>
struct CodigosEnum<TLocExeServ> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "0", "1"};
};

}  // namespace efd

#include "efd/EFDBloco_A_Registros.h"
