#pragma once
// The generated arrays (LeiauteTabela.cpp, from tabela/bloco_X.txt). Read them through
// Leiaute.h.
#include <span>

#include "leiaute/Leiaute.h"

namespace leiaute {

std::span<const Registro> TabelaRegistros();
std::span<const Campo> TabelaCampos();

}  // namespace leiaute
