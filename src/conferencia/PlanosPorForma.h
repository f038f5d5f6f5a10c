#pragma once
// What a group of rules does with each register form (which fields it reads, which checks
// apply), worked out the first time the form is seen and then found by the form's place in the
// layout, without a search per line.
#include <memory>
#include <vector>

#include "leiaute/Leiaute.h"

namespace conferencia {

template <class Plano>
class PlanosPorForma {
public:
    using Novo = std::unique_ptr<Plano> (*)(const leiaute::Registro& forma);
    explicit PlanosPorForma(Novo novo) : novo_(novo), planos_(leiaute::Registros().size()) {}

    Plano& De(const leiaute::Registro& forma) {
        std::unique_ptr<Plano>& p = planos_[static_cast<std::size_t>(&forma - leiaute::Registros().data())];
        if (!p) p = novo_(forma);
        return *p;
    }

private:
    Novo novo_;
    std::vector<std::unique_ptr<Plano>> planos_;
};

}  // namespace conferencia
