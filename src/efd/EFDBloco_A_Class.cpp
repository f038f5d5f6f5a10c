// The rules of block A; the rest of the block is generated (EFDBloco_A_Gerado.cpp).
#include "efd/EFDBloco_A_Class.h"

#include "util/Validador.h"

namespace efd {
namespace {

// A100 knows only the regular and the cancelled document; any other situation
// has no code in this register and leaves the field empty.
std::string_view CodSitA100(TCodSit v) {
    switch (v) {
        case TCodSit::sdfRegular: return "00";
        case TCodSit::sdfCancelado: return "02";
        default: return {};
    }
}

}  // namespace

void TBloco_A::WriteRegistroA001() {
    TRegistroA001& r = *FRegistroA001;
    // A001 is written once, on the first call; later calls resume below it.
    if (FRegistroA990->QTD_LIN_A == 0) Linha("A001").C(Codigo(r.IND_MOV)).Fim();
    if (r.IND_MOV != TIndMov::imComDados) return;
    // RegistroA010Count is both the number of A010 lines written and where writing
    // resumes. Documents added under the last A010 written since the previous call
    // go first, while its line is still the last establishment in the file; they
    // would otherwise never be written once a new A010 follows. A block with data
    // but no A010 writes nothing below A001.
    TRegistroA010List& lista = r.RegistroA010;
    if (RegistroA010Count > 0) WriteFilhosA010(*lista.Items(static_cast<size_t>(RegistroA010Count - 1)));
    while (RegistroA010Count < lista.Count()) WriteRegistroA010(*lista.Items(static_cast<size_t>(RegistroA010Count)));
}

void TBloco_A::ConfereA010(const TRegistroA010& r) {
    Check(util::CNPJValido(r.CNPJ), "(A-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
}

void TBloco_A::LinhaA100(TRegistroA100& r) {
    const bool cancelado = CodSitA100(r.COD_SIT).find("02") != std::string_view::npos;
    if (cancelado) {
        // A cancelled document keeps its participant and amounts (written with
        // the null flag, so only a zero one goes); what describes a service
        // that took place goes.
        r.CHV_NFSE.clear();
        r.DT_DOC = util::Data();
        r.DT_EXE_SERV = util::Data();
        r.IND_PGTO = TIndPgto::tpNenhum;
    }
    Linha("A100")
        .C(Codigo(r.IND_OPER))
        .C(Codigo(r.IND_EMIT))
        .T(r.COD_PART)
        .C(CodSitA100(r.COD_SIT))
        .T(r.SER)
        .T(r.SUB)
        .T(r.NUM_DOC)
        .T(r.CHV_NFSE)
        .D(r.DT_DOC)
        .D(r.DT_EXE_SERV)
        .NV(r.VL_DOC, cancelado)
        .C(Codigo(r.IND_PGTO))
        .NV(r.VL_DESC, cancelado)
        .NV(r.VL_BC_PIS, cancelado)
        .NV(r.VL_PIS, cancelado)
        .NV(r.VL_BC_COFINS, cancelado)
        .NV(r.VL_COFINS, cancelado)
        .NV(r.VL_PIS_RET, cancelado)
        .NV(r.VL_COFINS_RET, cancelado)
        .NV(r.VL_ISS, cancelado)
        .Fim();
}

}  // namespace efd
