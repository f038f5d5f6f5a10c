#pragma once
// The file check as the oracle of an export test: every finding outside block M must be
// one the scenario allows (a data fault it plants on purpose). Block M's own findings are
// left to the block M assessment.
#include <string>
#include <vector>

#include "conferencia/Conferencia.h"

namespace teste {

// A finding a scenario allows: the rule's code and the register it is found in.
struct AchadoPermitido {
    std::string regra;
    std::string registro;
};

// The findings outside block M that `permitidos` does not list, one line each (the first
// occurrence of each rule and register, with how many there are), for a test's message.
std::vector<std::string> AchadosNaoPermitidos(const conferencia::Resultado& resultado,
                                              const std::vector<AchadoPermitido>& permitidos);

}  // namespace teste
