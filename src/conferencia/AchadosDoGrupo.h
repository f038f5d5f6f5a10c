#pragma once
// One group of rules' way to its findings: the first findings of each rule go to the report
// with their message, the rest are only counted, so a message is built only when it is shown.
// A rule that fires on every line of a million-line file then costs a counter per line.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conferencia/Contexto.h"

namespace conferencia {

class AchadosDoGrupo {
public:
    explicit AchadosDoGrupo(Achados& achados) : achados_(achados) {}

    // `mensagem` is called (and its text built) only for a finding that is listed.
    template <class Mensagem>
    void Adiciona(const LinhaEFD& l, std::string_view campo, std::string_view regra, Mensagem&& mensagem) {
        std::uint64_t& n = Contador(regra);
        if (++n <= kAchadosListadosPorRegra) achados_.Adiciona(l.numero, l.Reg(), campo, regra, mensagem());
    }

    // At the end of the file: the findings past the listed ones, to the totals.
    void Conclui() {
        for (auto& [regra, n] : contagem_) {
            if (n > kAchadosListadosPorRegra) achados_.Conta(regra, n - kAchadosListadosPorRegra);
            n = 0;
        }
    }

private:
    std::uint64_t& Contador(std::string_view regra) {
        for (auto& [r, n] : contagem_) {
            if (r.data() == regra.data() || r == regra) return n;
        }
        return contagem_.emplace_back(regra, 0).second;
    }

    Achados& achados_;
    std::vector<std::pair<std::string_view, std::uint64_t>> contagem_;  // a group has a few dozen rules
};

}  // namespace conferencia
