/*
 * Looks up register codes in the generated layout table through a direct index built once on first
 * use. Slot turns a four-character code (block character plus three digits) into one array
 * position; Indice records, for each position, the first table row with that code. Localiza and
 * LocalizaQualquerVersao start at that row and scan forward over the rows of the same code, which
 * must sit next to each other in the table. Localiza returns the form valid in a version, and
 * LocalizaQualquerVersao the last form.
 */
#include "leiaute/Leiaute.h"

#include <array>
#include <cstdint>

#include "leiaute/LeiauteTabela.h"

namespace leiaute {
namespace {

// A register code is a block character and three digits: its slot in a direct index.
constexpr int kSemRegistro = -1;
// 36 blocks times 1000 numbers per block gives the index 36000 slots.
constexpr int kBlocos = 36;  // '0'-'9' and 'A'-'Z'

// Position is block times 1000 plus the number: "C170" gives 12*1000+170 = 12170 and "1010" gives
// 1010; a wrong length, a lower-case letter or a non-digit gives -1.
int Slot(std::string_view codigo) {
    if (codigo.size() != 4) return -1;
    const char b = codigo[0];
    int bloco;
    if (b >= '0' && b <= '9') bloco = b - '0';
    else if (b >= 'A' && b <= 'Z') bloco = 10 + (b - 'A');
    else return -1;
    int numero = 0;
    for (int i = 1; i < 4; ++i) {
        const char d = codigo[i];
        if (d < '0' || d > '9') return -1;
        numero = numero * 10 + (d - '0');
    }
    return bloco * 1000 + numero;
}

// The first form of each code in the table (forms of one code sit next to each other).
struct Indice {
    std::array<int16_t, kBlocos * 1000> primeiro;
    Indice() {
        primeiro.fill(kSemRegistro);
        const auto registros = TabelaRegistros();
        // The table is walked backwards so that the lowest row of each code is written last and
        // stays in the slot.
        for (std::size_t i = registros.size(); i-- > 0;) {
            const int slot = Slot(registros[i].codigo);
            if (slot >= 0) primeiro[static_cast<std::size_t>(slot)] = static_cast<int16_t>(i);
        }
    }
};

const Indice& Indices() {
    static const Indice indice;
    return indice;
}

}  // namespace

std::span<const Registro> Registros() { return TabelaRegistros(); }

std::span<const Campo> Campos(const Registro& registro) {
    return TabelaCampos().subspan(registro.primeiroCampo, registro.quantidadeCampos);
}

const Registro* Localiza(std::string_view codigo, int versao) {
    const int slot = Slot(codigo);
    if (slot < 0) return nullptr;
    const int16_t inicio = Indices().primeiro[static_cast<std::size_t>(slot)];
    if (inicio == kSemRegistro) return nullptr;
    const auto registros = TabelaRegistros();
    // The scan stops at the first row with another code, so only the adjacent forms of this code
    // are tried.
    for (std::size_t i = static_cast<std::size_t>(inicio); i < registros.size() && registros[i].codigo == codigo; ++i) {
        if (registros[i].ExisteNaVersao(versao)) return &registros[i];
    }
    return nullptr;
}

const Registro* LocalizaQualquerVersao(std::string_view codigo) {
    const int slot = Slot(codigo);
    if (slot < 0) return nullptr;
    const int16_t inicio = Indices().primeiro[static_cast<std::size_t>(slot)];
    if (inicio == kSemRegistro) return nullptr;
    const auto registros = TabelaRegistros();
    std::size_t ultimo = static_cast<std::size_t>(inicio);
    while (ultimo + 1 < registros.size() && registros[ultimo + 1].codigo == codigo) ++ultimo;
    return &registros[ultimo];
}

}  // namespace leiaute
