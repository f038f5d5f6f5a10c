#pragma once
// Writer of block M: holds the block's register tree and turns it into lines.
// Every call of WriteRegistroM001 writes M001 and the whole tree below it; no list
// is emptied. Block 0's 0000 decides the M210/M610 form (COD_VER) and whether
// M211/M611 are written (IND_NAT_PJ).
#include <memory>

#include "efd/BlocoSPED.h"
#include "efd/EFDBloco_M.h"

namespace efd {

class TBloco_0;

class TBloco_M : public TBlocoSPED {
#include "efd/EFDBloco_M_Gerado.inc"

private:
    // A cooperative (0000 IND_NAT_PJ 01) has M211 and M611.
    bool Cooperativa() const;
};

}  // namespace efd
