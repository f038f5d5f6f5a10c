#pragma once
// The official EFD-Contribuições layout, as the guide publishes it: every register with its
// parent, level, occurrence, obligation and layout versions, and every field with its type,
// size, decimals and requirement. The rows live in tabela/bloco_X.txt; the build turns them
// into the arrays behind these functions (LeiauteTabela.cpp), so nothing here is written by
// hand per register.
#include <cstdint>
#include <span>
#include <string_view>

namespace leiaute {

// Layout versions are 0000 COD_VER as a number: 1 ("001") to 6 ("006").
inline constexpr int VersaoMinima = 1;
inline constexpr int VersaoMaxima = 6;

enum class Tipo : char { Texto = 'C', Numero = 'N' };

// What a numeric field's digits mean beyond a number (the guide's sections 3.2 to 3.5).
enum class Formato : std::uint8_t { Livre, Data, Periodo, Ano, Hora };

// The guide's block tables: "1" once (in the file, or under its parent), "1:1" at most one per
// parent, "V" several in the file, "1:N" several per parent.
enum class Ocorrencia : std::uint8_t { Um, UmPorPai, Varios, VariosPorPai };

// The guide's obligation of a register: O always, OC when there is something to inform,
// O(...) when its condition holds, N must not be informed in the guide's case, F optional.
enum class Obrigatoriedade : std::uint8_t { Sempre, SeHouver, Condicional, NaoInformar, Facultativo };

struct Campo {
    std::string_view nome;      // the guide's name (VL_ITEM)
    std::uint8_t numero;        // 2, 3, … (field 1 is REG)
    Tipo tipo;
    std::uint32_t tamanho;      // maximum, or exact when tamanhoFixo; 0 = no maximum (N only)
    bool tamanhoFixo;
    std::int8_t decimais;       // -1: none ("-"); else the most decimals allowed
    bool obrigatorio;
    Formato formato;
    std::string_view valores;   // "0,1,9": the guide's valid values; empty when it lists none
};

struct Registro {
    std::string_view codigo;    // "C170"
    char bloco;                 // '0', 'A', 'C', … '9'
    std::string_view pai;       // "" for 0000 and for the blocks' openers and closers
    std::uint8_t nivel;
    Ocorrencia ocorrencia;
    Obrigatoriedade obrigatoriedade;
    std::uint8_t versaoInicial;  // first COD_VER with this form of the register
    std::uint8_t versaoFinal;    // last one
    std::uint16_t ordem;         // position in the guide's tables, all blocks in file order
    std::uint16_t primeiroCampo; // index of field 02 in the fields' array
    std::uint16_t quantidadeCampos;  // fields after REG
    std::string_view descricao;

    bool ExisteNaVersao(int versao) const { return versao >= versaoInicial && versao <= versaoFinal; }
};

// Every form of every register, in the guide's order (blocks 0, A, C, D, F, I, M, P, 1, 9).
// A register with more than one form (M210 up to 004 and from 005) has one entry per form,
// next to each other.
std::span<const Registro> Registros();

// The register's fields after REG, in order.
std::span<const Campo> Campos(const Registro& registro);

// The form of `codigo` in force in layout version `versao`; nullptr when the register does not
// exist in that version (or at all).
const Registro* Localiza(std::string_view codigo, int versao);

// Any form of `codigo` (the latest); nullptr for a code the layout does not know.
const Registro* LocalizaQualquerVersao(std::string_view codigo);

// The blocks in the order the file carries them.
inline constexpr std::string_view OrdemBlocos = "0ACDFIMP19";

}  // namespace leiaute
