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

// A small file of layout 006 (January 2020) that the check finds nothing in: the company, one
// supplier, one item, a purchase with one item line, every other block empty. Tests plant one
// fault in it.
std::vector<std::string> Limpo();

// Line number (1-based) of the first line of register `reg` in `linhas`, and that line.
std::size_t Linha(const std::vector<std::string>& linhas, const std::string& reg);
std::vector<std::string>::iterator Onde(std::vector<std::string>& linhas, const std::string& reg);

// Field `n` (REG is 1) of a line replaced; the same on the first line of register `reg`.
std::string ComCampo(const std::string& linha, std::size_t n, const std::string& valor);
void TrocaCampo(std::vector<std::string>& linhas, const std::string& reg, std::size_t n, const std::string& valor);

// The clean file in another month and layout version: 0000's COD_VER and period, the account's
// date (the month's first day) and the purchase's dates (the 10th). `mmaaaa` as "012019".
void MudaPeriodo(std::vector<std::string>& linhas, const std::string& versao, const std::string& mmaaaa);

// Line number of the first line of `bytes` that starts with `inicio`; the number of lines.
std::size_t LinhaNoArquivo(const std::string& bytes, const std::string& inicio);
std::size_t ContaLinhas(const std::string& bytes);

}  // namespace teste
