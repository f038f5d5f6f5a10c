#pragma once
// The rules the file check applies, each with its severity and the place in the authority's
// practical guide (version 1.35) that states it. A finding names its rule by code; the
// severity comes from here, so that one rule is never an error in one place and a warning in
// another.
#include <cstdint>
#include <span>
#include <string_view>

namespace conferencia {

// "erro" where the guide states a validation, a list of valid values, an obligation or a
// required field; "advertência" where it only recommends.
enum class Gravidade : std::uint8_t { Erro, Advertencia };

std::string_view NomeGravidade(Gravidade gravidade);  // "erro", "advertência"

struct Regra {
    std::string_view codigo;   // "qtd-campos"
    Gravidade gravidade;
    std::string_view secao;    // where the guide says it
    std::string_view descricao;
};

// Every rule, grouped as the check applies them: the file, the layout of its version,
// hierarchy and occurrence, references, values, arithmetic.
std::span<const Regra> Regras();

// The rule with this code; the program stops on an unknown code (a typo in the checker).
const Regra& RegraPorCodigo(std::string_view codigo);

}  // namespace conferencia
