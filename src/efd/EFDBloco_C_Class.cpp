// The rules of block C; the rest of the block is generated (EFDBloco_C_Gerado.cpp).
#include "efd/EFDBloco_C_Class.h"

#include "efd/EFDBloco_0_Class.h"
#include "util/Validador.h"

namespace efd {
namespace {

// From this date "no payment" is written "2" in C100 (before it, "9").
const util::Data k1Jul2012 = util::Data::FromYMD(2012, 7, 1);
// SAT registers (C860 and below) exist from this date on.
const util::Data k1Mai2015 = util::Data::FromYMD(2015, 5, 1);

// A field whose null flag is decided per record.
TLinha& F(TLinha& l, double v, int decimais, bool nulo) { return nulo ? l.FNulo(v, decimais) : l.F(v, decimais); }

// The null flags a "before" handler of C481, C485, C491 or C495 leaves.
struct NulosDoItem {
    bool bc = false, aliq = false, quant = false, aliqQuant = false, valor = false;
};

// The five value fields of the printer items (base, rate, quantity, rate per unit,
// amount). With a handler they are read as numbers and its flags decide which zeros
// are empty; without one they are optional numbers.
TLinha& ValoresDoItem(TLinha& l, const NulosDoItem* nulos, const Variante& bc, const Variante& aliq,
                      const Variante& quant, const Variante& aliqQuant, const Variante& valor) {
    if (!nulos) return l.V(bc, 2).V(aliq, 4).V(quant, 3).V(aliqQuant, 4).V(valor, 2);
    F(l, bc.value_or(0), 2, nulos->bc);
    F(l, aliq.value_or(0), 4, nulos->aliq);
    F(l, quant.value_or(0), 3, nulos->quant);
    F(l, aliqQuant.value_or(0), 4, nulos->aliqQuant);
    return nulos->valor ? l.NNulo(valor.value_or(0)) : l.N(valor.value_or(0));
}

bool FamiliaCancelada(TCodSit s) {
    return s == TCodSit::sdfCancelado || s == TCodSit::sdfExtCancelado || s == TCodSit::sdfDenegado ||
           s == TCodSit::sdfInutilizado;
}

}  // namespace

int TBloco_C::DocumentosPendentes() const {
    int n = 0;
    for (const TRegistroC010& r : FRegistroC001->RegistroC010) n += r.RegistroC100.Count();
    return n;
}

void TBloco_C::WriteRegistroC001() {
    TRegistroC001& r = *FRegistroC001;
    // C001 is written once, on the first call; later calls resume below it.
    if (FRegistroC990->QTD_LIN_C == 0) LinhaC001(r);
    if (r.IND_MOV != TIndMov::imComDados) return;

    TRegistroC010List& estabelecimentos = r.RegistroC010;
    // Opened with data but without an establishment: nothing to write below C001.
    if (estabelecimentos.Vazia()) return;
    // What was added under the last establishment already written goes first, while
    // its line is still the last C010 in the file; it would otherwise never be
    // written once a new C010 follows. Then the new establishments.
    if (RegistroC010Count > 0) WriteFilhosC010(*estabelecimentos.Items(static_cast<size_t>(RegistroC010Count - 1)));
    while (RegistroC010Count < estabelecimentos.Count())
        WriteRegistroC010(*estabelecimentos.Items(static_cast<size_t>(RegistroC010Count)));
}

bool TBloco_C::AntecipaDocumentos() {
    // Only the goods documents of a block with a single establishment: they come
    // first under their C010, so writing them early keeps the layout's order, and
    // the regular write later resumes with what follows them.
    TRegistroC010List& estabelecimentos = FRegistroC001->RegistroC010;
    if (FRegistroC001->IND_MOV != TIndMov::imComDados || estabelecimentos.Count() != 1) return false;
    if (FRegistroC990->QTD_LIN_C == 0) LinhaC001(*FRegistroC001);
    TRegistroC010& c010 = *estabelecimentos.Items(0);
    if (RegistroC010Count == 0) {
        ConfereC010(c010);
        LinhaC010(c010);
        RegistroC010Count = 1;
    }
    c010.RegistroC100.EsvaziaComCada([this](TRegistroC100& r) { WriteRegistroC100(r); });
    return true;
}

void TBloco_C::ConfereC010(const TRegistroC010& r) {
    Check(r.CNPJ.empty() || util::CNPJValido(r.CNPJ), "(C-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!",
          {r.CNPJ});
}

bool TBloco_C::EscreveC860(const TRegistroC860&) const { return !(DT_INI() < k1Mai2015); }

void TBloco_C::LinhaC100(TRegistroC100& r) {
    // A cancelled, denied or unused number carries no dates, participant, payment,
    // freight or amounts; only an unused number also loses its key.
    const bool cancelado = FamiliaCancelada(r.COD_SIT);
    if (cancelado) {
        r.DT_DOC = {};
        r.DT_E_S = {};
        r.VL_DOC = r.VL_DESC = r.VL_ABAT_NT = r.VL_MERC = {};
        r.VL_FRT = r.VL_SEG = r.VL_OUT_DA = r.VL_BC_ICMS = r.VL_ICMS = r.VL_BC_ICMS_ST = r.VL_ICMS_ST = {};
        r.VL_IPI = r.VL_PIS = r.VL_COFINS = r.VL_PIS_ST = r.VL_COFINS_ST = {};
        r.IND_FRT = TIndFrt::tfNenhum;
        r.IND_PGTO = TIndPgto::tpNenhum;
        r.COD_PART.clear();
        if (r.COD_SIT == TCodSit::sdfInutilizado) r.CHV_NFE.clear();
    }
    // "No payment" changed its code in July 2012.
    std::string_view indPgto = Codigo(r.IND_PGTO);
    if (r.IND_PGTO == TIndPgto::tpSemPagamento && !(DT_INI() < k1Jul2012)) indPgto = "2";

    Linha("C100")
        .C(Codigo(r.IND_OPER))
        .C(Codigo(r.IND_EMIT))
        .T(r.COD_PART)
        .T(r.COD_MOD)
        .C(Codigo(r.COD_SIT))
        .T(r.SER)
        .T(r.NUM_DOC)
        .T(r.CHV_NFE)
        .D(r.DT_DOC)
        .D(r.DT_E_S)
        .N(r.VL_DOC, cancelado)
        .C(indPgto)
        .N(r.VL_DESC, cancelado)
        .N(r.VL_ABAT_NT, cancelado)
        .N(r.VL_MERC, cancelado)
        .C(Codigo(r.IND_FRT))
        .N(r.VL_FRT, cancelado)
        .N(r.VL_SEG, cancelado)
        .N(r.VL_OUT_DA, cancelado)
        .N(r.VL_BC_ICMS, cancelado)
        .N(r.VL_ICMS, cancelado)
        .N(r.VL_BC_ICMS_ST, cancelado)
        .N(r.VL_ICMS_ST, cancelado)
        .N(r.VL_IPI, cancelado)
        .N(r.VL_PIS, cancelado)
        .N(r.VL_COFINS, cancelado)
        .N(r.VL_PIS_ST, cancelado)
        .N(r.VL_COFINS_ST, cancelado)
        .Fim();
}

void TBloco_C::LinhaC481(TRegistroC481& r) {
    NulosDoItem n;
    if (OnBeforeWriteRegistroC481) OnBeforeWriteRegistroC481(&r, n.bc, n.aliq, n.quant, n.aliqQuant, n.valor);
    TLinha l = Linha("C481");
    l.C(Codigo(r.CST_PIS)).N(r.VL_ITEM);
    ValoresDoItem(l, OnBeforeWriteRegistroC481 ? &n : nullptr, r.VL_BC_PIS, r.ALIQ_PIS, r.QUANT_BC_PIS,
                  r.ALIQ_PIS_QUANT, r.VL_PIS)
        .T(r.COD_ITEM)
        .T(r.COD_CTA)
        .Fim();
}

void TBloco_C::LinhaC485(TRegistroC485& r) {
    NulosDoItem n;
    if (OnBeforeWriteRegistroC485) OnBeforeWriteRegistroC485(&r, n.bc, n.aliq, n.quant, n.aliqQuant, n.valor);
    TLinha l = Linha("C485");
    l.C(Codigo(r.CST_COFINS)).N(r.VL_ITEM);
    ValoresDoItem(l, OnBeforeWriteRegistroC485 ? &n : nullptr, r.VL_BC_COFINS, r.ALIQ_COFINS, r.QUANT_BC_COFINS,
                  r.ALIQ_COFINS_QUANT, r.VL_COFINS)
        .T(r.COD_ITEM)
        .T(r.COD_CTA)
        .Fim();
}

void TBloco_C::LinhaC491(TRegistroC491& r) {
    NulosDoItem n;
    if (OnBeforeWriteRegistroC491) OnBeforeWriteRegistroC491(&r, n.bc, n.aliq, n.quant, n.aliqQuant, n.valor);
    TLinha l = Linha("C491");
    l.T(r.COD_ITEM).C(Codigo(r.CST_PIS)).I(r.CFOP, 4).N(r.VL_ITEM);
    ValoresDoItem(l, OnBeforeWriteRegistroC491 ? &n : nullptr, r.VL_BC_PIS, r.ALIQ_PIS, r.QUANT_BC_PIS,
                  r.ALIQ_PIS_QUANT, r.VL_PIS)
        .T(r.COD_CTA)
        .Fim();
}

void TBloco_C::LinhaC495(TRegistroC495& r) {
    NulosDoItem n;
    if (OnBeforeWriteRegistroC495) OnBeforeWriteRegistroC495(&r, n.bc, n.aliq, n.quant, n.aliqQuant, n.valor);
    TLinha l = Linha("C495");
    l.T(r.COD_ITEM).C(Codigo(r.CST_COFINS)).I(r.CFOP, 4).N(r.VL_ITEM);
    ValoresDoItem(l, OnBeforeWriteRegistroC495 ? &n : nullptr, r.VL_BC_COFINS, r.ALIQ_COFINS, r.QUANT_BC_COFINS,
                  r.ALIQ_COFINS_QUANT, r.VL_COFINS)
        .T(r.COD_CTA)
        .Fim();
}

void TBloco_C::LinhaC870(TRegistroC870& r) {
    // A rate of zero under substitution (CST 05) is no rate at all.
    TLinha l = Linha("C870");
    l.T(r.COD_ITEM).T(r.CFOP, 4).NV(r.VL_ITEM).NV(r.VL_DESC).C(Codigo(r.CST_PIS)).NV(r.VL_BC_PIS);
    F(l, r.ALIQ_PIS, 4, r.CST_PIS == TCstPis::stpisValorAliquotaPorST)
        .NV(r.VL_PIS)
        .C(Codigo(r.CST_COFINS))
        .NV(r.VL_BC_COFINS);
    F(l, r.ALIQ_COFINS, 4, r.CST_COFINS == TCstCofins::stcofinsValorAliquotaPorST).NV(r.VL_COFINS).T(r.COD_CTA).Fim();
}

}  // namespace efd
