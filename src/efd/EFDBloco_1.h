#pragma once
// Registers of block 1: complementary information. This system fills the
// judicial actions (1010) and the operations they cover (1011); the credit
// controls, extemporaneous contributions, retentions and the other registers
// are written when filled.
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

// 1900 COD_SIT: situation of the consolidated documents.
enum class TCodSitF {
    codSitFRegular, codSitFCancelado, codSitFOutros
};
template <>
struct CodigosEnum<TCodSitF> {
    static constexpr std::array<std::string_view, 3> codigos = {
        "00", "02", "99"};
};

}  // namespace efd

#include "efd/EFDBloco_1_Registros.h"
