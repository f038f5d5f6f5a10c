// The rules of block I; the rest of the block is generated (EFDBloco_I_Gerado.cpp).
#include "efd/EFDBloco_I_Class.h"

#include "util/Validador.h"

namespace efd {

void TBloco_I::WriteRegistroI001() {
    TRegistroI001& r = *FRegistroI001;
    // I001 is written once, on the first call; later calls resume below it.
    if (FRegistroI990->QTD_LIN_I == 0) Linha("I001").C(Codigo(r.IND_MOV)).Fim();
    if (r.IND_MOV != TIndMov::imComDados) return;

    // RegistroI010Count is both the I010 lines written and where writing resumes.
    // Records added since the last call under the last I010 already written come
    // first (its I100 list holds only unwritten ones); they would otherwise be lost
    // once a new I010 follows them.
    TRegistroI010List& lista = r.RegistroI010;
    if (RegistroI010Count > 0) WriteFilhosI010(*lista.Items(static_cast<size_t>(RegistroI010Count - 1)));
    while (RegistroI010Count < lista.Count()) WriteRegistroI010(*lista.Items(static_cast<size_t>(RegistroI010Count)));
}

void TBloco_I::ConfereI010(const TRegistroI010& r) {
    Check(util::CNPJValido(r.CNPJ), "(I-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
}

}  // namespace efd
