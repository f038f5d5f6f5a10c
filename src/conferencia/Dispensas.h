#pragma once
// Required fields the guide lets be empty in some documents. The layout's "Obrig" column states
// the rule; the registers' notes state the exceptions: an NFC-e in C100 names no participant, a
// cancelled document keeps only what identifies it. Both the required-field check and the
// conditional requirements read them here.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "conferencia/Contexto.h"

namespace conferencia {

class Dispensas {
public:
    // True when `campo` may be empty on line `l` although the layout or a rule requires it.
    // Only asked about empty fields, so it needs no speed of its own beyond a cached form.
    bool Dispensado(const LinhaEFD& l, std::string_view campo);

private:
    struct Aplicavel {
        std::uint8_t condicao;      // number of the field whose value brings the exception
        std::size_t linhaDaTabela;  // row of the exceptions' table
    };
    std::unordered_map<const leiaute::Registro*, std::vector<Aplicavel>> porForma_;
};

}  // namespace conferencia
