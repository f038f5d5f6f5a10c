#pragma once
// Writer of block A: holds the block's register tree and turns it into lines.
// The block may be written in several calls (WriteRegistroA001): each call writes what
// was added since the previous one and frees the documents it wrote.
#include <memory>

#include "efd/BlocoSPED.h"
#include "efd/EFDBloco_A.h"

namespace efd {

class TBloco_0;

class TBloco_A : public TBlocoSPED {
#include "efd/EFDBloco_A_Gerado.inc"
};

}  // namespace efd
