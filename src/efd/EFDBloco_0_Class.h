#pragma once
// Writer of block 0: holds the block's register tree and turns it into lines.
#include <memory>
#include <stdexcept>

#include "efd/BlocoSPED.h"
#include "efd/EFDBloco_0.h"

namespace efd {

class TBloco_0 : public TBlocoSPED {
#include "efd/EFDBloco_0_Gerado.inc"
};

}  // namespace efd
