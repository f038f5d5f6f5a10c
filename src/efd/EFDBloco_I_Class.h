#pragma once
// Writer of block I: holds the block's register tree and turns it into lines.
// Like block C it can be written in several calls: each call writes what was added
// since the previous one, and the I100 and I300 records are freed once written.
#include <memory>

#include "efd/BlocoSPED.h"
#include "efd/EFDBloco_I.h"

namespace efd {

class TBloco_0;

class TBloco_I : public TBlocoSPED {
#include "efd/EFDBloco_I_Gerado.inc"
};

}  // namespace efd
