#pragma once
// The file check: reads any EFD-Contribuições file (this program's or another system's) as a
// stream of bytes and reports where it departs from the official layout and from the
// validations the authority's practical guide states. It never changes the file.
//
// Memory grows with the distinct codes of the file (registers, participants, items, …), not
// with its lines: a file of millions of lines is read in pieces.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "conferencia/Regras.h"

namespace conferencia {

struct Achado {
    std::uint64_t linha = 0;    // the file's line number; 0 for the file as a whole
    std::string registro;       // "C170", or empty
    std::string campo;          // "VL_ITEM", or empty
    std::string_view regra;     // code of the rule (Regras.h)
    Gravidade gravidade = Gravidade::Erro;
    std::string mensagem;       // Portuguese, naming the value and what the guide wants
};

struct Resultado {
    std::vector<Achado> achados;   // in line order
    std::uint64_t linhas = 0;
    std::uint64_t erros = 0;       // every error found, listed or not
    std::uint64_t advertencias = 0;
    // Findings of one rule past the first few hundred are counted, not kept: a file of
    // binary junk must not fill the memory with findings.
    std::vector<std::pair<std::string_view, std::uint64_t>> omitidos;  // rule, how many
};

class Conferencia {
public:
    Conferencia();
    ~Conferencia();
    Conferencia(const Conferencia&) = delete;
    Conferencia& operator=(const Conferencia&) = delete;

    // The file's bytes, in order, in pieces of any size.
    void Bytes(std::string_view pedaco);

    // End of the file: the checks that need all of it. Call once.
    const Resultado& Fim();

private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
};

// A file that cannot be checked at all (missing, a folder, unreadable).
class ErroConferencia : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checks the file at `caminho` (UTF-8). Throws ErroConferencia when it cannot be read.
Resultado ConfereArquivo(const std::string& caminho);

// "linha 12 C170 VL_ITEM [decimais] erro: ..." (register, field and rule when there are).
std::string FormataAchado(const Achado& achado);

// "Conferência: 2 erros, 1 advertência em 430 linhas."
std::string FormataResumo(const Resultado& resultado);

// Every finding a line, the omitted counts, then the summary: the text of `--conferir` and of
// NOME.conferencia.txt. Lines end in "\n".
std::string Relatorio(const Resultado& resultado);

}  // namespace conferencia
