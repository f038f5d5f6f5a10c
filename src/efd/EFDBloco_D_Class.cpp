// The rules of block D; the rest of the block is generated (EFDBloco_D_Gerado.cpp).
#include "efd/EFDBloco_D_Class.h"

#include "efd/EFDBloco_0_Class.h"
#include "util/Validador.h"

namespace efd {
namespace {

const util::Data k1Jul2012 = util::Data::FromYMD(2012, 7, 1);

// Models each register accepts.
constexpr std::string_view kModelosD100 = "07 08 8B 09 10 11 26 27 57";
constexpr std::string_view kModelosD200 = "07 08 8B 09 10 11 26 27 57";
constexpr std::string_view kModelosD300 = "13 14 15 16 18";
constexpr std::string_view kModelosD350 = "2E 13 14 15 16";
constexpr std::string_view kModelosD500 = "21 22";
constexpr std::string_view kModelosD600 = "21 22";

bool DocumentoCancelado(TCodSit v) {
    return v == TCodSit::sdfCancelado || v == TCodSit::sdfExtCancelado || v == TCodSit::sdfDenegado ||
           v == TCodSit::sdfInutilizado;
}

// Before July 2012 the layout numbered the freight modes differently and had no
// code for own-vehicle freight.
std::string_view IndFrtD100(TIndFrt v, util::Data inicio) {
    if (!(inicio < k1Jul2012)) return Codigo(v);
    switch (v) {
        case TIndFrt::tfPorContaTerceiros: return "0";
        case TIndFrt::tfPorContaEmitente: return "1";
        case TIndFrt::tfPorContaDestinatario: return "2";
        case TIndFrt::tfSemCobrancaFrete: return "9";
        default: return {};
    }
}

}  // namespace

// D200 consolidates documents that took place: no cancelled, denied or
// discarded situation has a code there.
std::string_view CodSitD200(TCodSit v) {
    switch (v) {
        case TCodSit::sdfRegular: return "00";
        case TCodSit::sdfExtRegular: return "01";
        case TCodSit::sdfComplementar: return "06";
        case TCodSit::sdfExtComplementar: return "07";
        case TCodSit::sdfEspecial: return "08";
        default: return {};
    }
}

// D500 has no denied or discarded situation.
std::string_view CodSitD500(TCodSit v) {
    switch (v) {
        case TCodSit::sdfDenegado:
        case TCodSit::sdfInutilizado: return {};
        default: return Codigo(v);
    }
}


util::Data TBloco_D::InicioPeriodo() const { return Bloco_0 ? Bloco_0->DT_INI() : DT_INI(); }

void TBloco_D::CheckModelo(const std::string& codMod, std::string_view modelos, std::string_view mensagem) const {
    // The model only has to occur somewhere in the list, so "7" passes as part of
    // "07"; an empty model never does.
    Check(!codMod.empty() && modelos.find(codMod) != std::string_view::npos, mensagem, {codMod});
}

void TBloco_D::ConfereD010(const TRegistroD010& r) {
    Check(util::CNPJValido(r.CNPJ), "(D-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
}

void TBloco_D::ConfereD100(const TRegistroD100& r) {
    CheckModelo(r.COD_MOD, kModelosD100, "(D-100) O Modelo do Documento \"%s\" é inválido!");
}
void TBloco_D::ConfereD200(const TRegistroD200& r) {
    CheckModelo(r.COD_MOD, kModelosD200, "(D-200) O Modelo do Documento \"%s\" é inválido!");
}
void TBloco_D::ConfereD300(const TRegistroD300& r) {
    CheckModelo(r.COD_MOD, kModelosD300, "(D-300) O Modelo do Documento \"%s\" é inválido!");
}
void TBloco_D::ConfereD350(const TRegistroD350& r) {
    CheckModelo(r.COD_MOD, kModelosD350, "(D-350) O Modelo do Documento \"%s\" é inválido!");
}
void TBloco_D::ConfereD500(const TRegistroD500& r) {
    CheckModelo(r.COD_MOD, kModelosD500, "(D-500) O Modelo do Documento \"%s\" é inválido!");
}
void TBloco_D::ConfereD600(const TRegistroD600& r) {
    CheckModelo(r.COD_MOD, kModelosD600, "(D-600) O Modelo do Documento \"%s\" é inválido!");
}

void TBloco_D::LinhaD100(TRegistroD100& r) {
    // A cancelled document keeps every field; a zero amount is left empty.
    const bool cancelado = DocumentoCancelado(r.COD_SIT);
    Linha("D100")
        .T(r.IND_OPER)
        .C(Codigo(r.IND_EMIT))
        .T(r.COD_PART)
        .T(r.COD_MOD)
        .C(Codigo(r.COD_SIT))
        .T(r.SER)
        .T(r.SUB)
        .T(r.NUM_DOC)
        .T(r.CHV_CTE)
        .D(r.DT_DOC)
        .D(r.DT_A_P)
        .T(r.TP_CT_e)
        .T(r.CHV_CTE_REF)
        .N(r.VL_DOC, cancelado)
        .N(r.VL_DESC, cancelado)
        .C(IndFrtD100(r.IND_FRT, InicioPeriodo()))
        .N(r.VL_SERV, cancelado)
        .N(r.VL_BC_ICMS, cancelado)
        .N(r.VL_ICMS, cancelado)
        .N(r.VL_NT, cancelado)
        .T(r.COD_INF)
        .T(r.COD_CTA)
        .Fim();
}

}  // namespace efd
