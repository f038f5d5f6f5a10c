#pragma once
// Writer of block 1: holds the block's register tree and turns it into lines.
// Every call of WriteRegistro1001 writes 1001 and the whole tree below it; no list
// is emptied.
#include <memory>

#include "efd/BlocoSPED.h"
#include "efd/EFDBloco_1.h"

namespace efd {

class TBloco_0;

class TBloco_1 : public TBlocoSPED {
#include "efd/EFDBloco_1_Gerado.inc"
};

}  // namespace efd
