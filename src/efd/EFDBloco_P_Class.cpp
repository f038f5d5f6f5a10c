// The rules of block P; the rest of the block is generated (EFDBloco_P_Gerado.cpp).
#include "efd/EFDBloco_P_Class.h"

#include "util/Validador.h"

namespace efd {

void TBloco_P::ConfereP010(const TRegistroP010& r) {
    Check(util::CNPJValido(r.CNPJ), "(P-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
}

}  // namespace efd
