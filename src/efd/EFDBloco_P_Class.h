#pragma once
// Writer of block P: holds the block's register tree and turns it into lines.
// Every call of WriteRegistroP001 writes P001 and the whole tree below it; no list
// is emptied.
#include <memory>

#include "efd/BlocoSPED.h"
#include "efd/EFDBloco_P.h"

namespace efd {

class TBloco_0;

class TBloco_P : public TBlocoSPED {
#include "efd/EFDBloco_P_Gerado.inc"
};

}  // namespace efd
