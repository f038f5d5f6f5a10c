// The rules of block F; the rest of the block is generated (EFDBloco_F_Gerado.cpp).
#include "efd/EFDBloco_F_Class.h"

#include "efd/EFDBloco_0_Class.h"
#include "util/Validador.h"

namespace efd {
namespace {
const util::Data k1Jan2012 = util::Data::FromYMD(2012, 1, 1);
}

bool TBloco_F::CaixaECompetencia() const { return !(DT_INI() < k1Jan2012); }

void TBloco_F::ConfereF010(const TRegistroF010& r) {
    Check(util::CNPJValido(r.CNPJ), "(F-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
}

bool TBloco_F::EscreveF205(const TRegistroF205&) const {
    // Without block 0 nothing says the regime is cumulative only.
    return !Bloco_0 ||
           Bloco_0->Registro0001().Registro0110.COD_INC_TRIB != TCodIncTrib::codEscrOpIncCumulativo;
}

bool TBloco_F::EscreveF500(const TRegistroF500&) const { return CaixaECompetencia(); }
bool TBloco_F::EscreveF510(const TRegistroF510&) const { return CaixaECompetencia(); }
bool TBloco_F::EscreveF525(const TRegistroF525&) const { return CaixaECompetencia(); }
bool TBloco_F::EscreveF550(const TRegistroF550&) const { return CaixaECompetencia(); }

}  // namespace efd
