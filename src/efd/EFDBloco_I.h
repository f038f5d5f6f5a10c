#pragma once
// Registers of block I: operations of financial institutions, insurers and
// similar companies. Amounts are plain numbers, written with two decimals.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "efd/ArquivoTXT.h"
#include "efd/RegistroList.h"

namespace efd {

// I100 CST_PIS_COFINS: the tax situation shared by PIS/PASEP and COFINS
enum class TCstPisCofins {
    stpiscofinsOperTribuComAliqBasica, stpiscofinsOperTribuAliqZero, stpiscofinsOperIsentaContribuicao,
    stpiscofinsOperSemIncidenciaContribuicao, stpiscofinsOperComSuspensaoContribuicao,
    stpiscofinsOutrasOperacoesSaida, stpiscofinsOutrasDespesas, stpiscofinsNenhum
};
template <>
struct CodigosEnum<TCstPisCofins> {
    static constexpr std::array<std::string_view, 8> codigos = {"01", "06", "07", "08", "09", "49", "99", ""};
};

}  // namespace efd

#include "efd/EFDBloco_I_Registros.h"
