#pragma once
// Writer of block D: holds the block's register tree and turns it into lines.
// Block D is written whole, in one call.
#include <memory>
#include <string>
#include <string_view>

#include "efd/BlocoSPED.h"
#include "efd/EFDBloco_D.h"

namespace efd {

class TBloco_0;

class TBloco_D : public TBlocoSPED {
#include "efd/EFDBloco_D_Gerado.inc"

private:
    // Reports a model outside `modelos` through the data checks.
    void CheckModelo(const std::string& codMod, std::string_view modelos, std::string_view mensagem) const;
    // The period of the file (block 0's when there is one).
    util::Data InicioPeriodo() const;
};

}  // namespace efd
