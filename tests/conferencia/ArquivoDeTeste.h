#pragma once
// Small EFD-Contribuições files written by hand in the tests: the registers' lines, and the
// block closers and block 9 computed from them, so that a test plants exactly one fault.
#include <string>
#include <vector>

#include "conferencia/Conferencia.h"

namespace teste {

// Lines without line ends ("|C100|0|1|...|"). Fixes every x990's line count and replaces
// block 9 (whatever the lines hold of it) with 9001, one 9900 per register in order of first
// appearance, 9990 and 9999; returns the file's bytes, each line ending in CR LF.
std::string FechaArquivo(std::vector<std::string> linhas);

// Joins lines with CR LF, nothing computed.
std::string Junta(const std::vector<std::string>& linhas);

// The check over bytes, fed in pieces of `pedaco` bytes.
conferencia::Resultado Confere(const std::string& bytes, std::size_t pedaco = 1 << 16);

// "regra@linha" of every finding, for compact expectations.
std::vector<std::string> RegrasELinhas(const conferencia::Resultado& r);

}  // namespace teste
