#pragma once
// Writer of block C: holds the block's register tree and turns it into lines.
//
// The block may be written in several calls (WriteRegistroC001): each call writes what
// was added since the previous one and frees the documents it wrote, so that a period
// with millions of items never has to sit in memory whole.
#include <functional>
#include <memory>

#include "efd/BlocoSPED.h"
#include "efd/EFDBloco_C.h"

namespace efd {

class TBloco_0;

// Called before a C481/C485/C491/C495 line is written. The handler may change the
// record and sets the five flags; a flag set makes its value field empty when zero.
// The flags start false.
using TWriteRegistroC481Event =
    std::function<void(TRegistroC481* AC481, bool& ANullVL_BC_PIS, bool& ANullALIQ_PIS, bool& ANullQUANT_BC_PIS,
                       bool& ANullALIQ_PIS_QUANT, bool& ANullVL_PIS)>;
using TWriteRegistroC485Event =
    std::function<void(TRegistroC485* AC485, bool& ANullVL_BC_COFINS, bool& ANullALIQ_COFINS,
                       bool& ANullQUANT_BC_COFINS, bool& ANullALIQ_COFINS_QUANT, bool& ANullVL_COFINS)>;
using TWriteRegistroC491Event =
    std::function<void(TRegistroC491* AC491, bool& ANullVL_BC_PIS, bool& ANullALIQ_PIS, bool& ANullQUANT_BC_PIS,
                       bool& ANullALIQ_PIS_QUANT, bool& ANullVL_PIS)>;
using TWriteRegistroC495Event =
    std::function<void(TRegistroC495* AC495, bool& ANullVL_BC_COFINS, bool& ANullALIQ_COFINS,
                       bool& ANullQUANT_BC_COFINS, bool& ANullALIQ_COFINS_QUANT, bool& ANullVL_COFINS)>;

class TBloco_C : public TBlocoSPED {
#include "efd/EFDBloco_C_Gerado.inc"

    // Events of the printer registers; the "after" ones are kept for the handlers
    // that set them but are never called.
    TWriteRegistroC481Event OnBeforeWriteRegistroC481;
    TWriteRegistroC485Event OnBeforeWriteRegistroC485;
    TWriteRegistroC491Event OnBeforeWriteRegistroC491;
    TWriteRegistroC495Event OnBeforeWriteRegistroC495;
    TWriteRegistroC481Event OnAfterWriteRegistroC481;
    TWriteRegistroC485Event OnAfterWriteRegistroC485;
    TWriteRegistroC491Event OnAfterWriteRegistroC491;
    TWriteRegistroC495Event OnAfterWriteRegistroC495;

    // C100 records held and not written yet.
    int DocumentosPendentes() const;
    // Writes the goods documents (C100 and their children) held so far, with C001
    // and the C010 line the first time, and frees them; false, writing nothing,
    // unless the block has data and exactly one establishment.
    bool AntecipaDocumentos();
};

// Sub-component of the generation component that exposes the write events of
// block C; each property reads or writes the event of the same name in the block.
class TEventsBloco_C {
public:
    explicit TEventsBloco_C(TBloco_C& owner) : FOwner(owner) {}

    const TWriteRegistroC481Event& OnBeforeWriteRegistroC481() const { return FOwner.OnBeforeWriteRegistroC481; }
    void OnBeforeWriteRegistroC481(TWriteRegistroC481Event v) { FOwner.OnBeforeWriteRegistroC481 = std::move(v); }
    const TWriteRegistroC485Event& OnBeforeWriteRegistroC485() const { return FOwner.OnBeforeWriteRegistroC485; }
    void OnBeforeWriteRegistroC485(TWriteRegistroC485Event v) { FOwner.OnBeforeWriteRegistroC485 = std::move(v); }
    const TWriteRegistroC491Event& OnBeforeWriteRegistroC491() const { return FOwner.OnBeforeWriteRegistroC491; }
    void OnBeforeWriteRegistroC491(TWriteRegistroC491Event v) { FOwner.OnBeforeWriteRegistroC491 = std::move(v); }
    const TWriteRegistroC495Event& OnBeforeWriteRegistroC495() const { return FOwner.OnBeforeWriteRegistroC495; }
    void OnBeforeWriteRegistroC495(TWriteRegistroC495Event v) { FOwner.OnBeforeWriteRegistroC495 = std::move(v); }

private:
    TBloco_C& FOwner;
};

}  // namespace efd
