#pragma once
// Writer of block F: holds the block's register tree and turns it into lines.
// Block F is written whole, in one call.
#include <memory>

#include "efd/BlocoSPED.h"
#include "efd/EFDBloco_F.h"

namespace efd {

class TBloco_0;

class TBloco_F : public TBlocoSPED {
#include "efd/EFDBloco_F_Gerado.inc"

private:
    // The cash and accrual registers of the lucro presumido (F500 to F550) exist from
    // January 2012 on.
    bool CaixaECompetencia() const;
};

}  // namespace efd
