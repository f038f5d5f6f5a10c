#pragma once
// The file's numbers as exact fixed-point integers: "1234,56" is 1234560000 millionths. Every
// number field of the layout has at most five decimals, so a millionth holds any of them
// without loss, and sums and comparisons are exact where a binary double would drift.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace conferencia {

// A number of the file, or a sum or product of them, in millionths (10^-6). 128 bits: the sum
// of every line of a file of the largest amounts, and the product of two of them before it is
// rounded, stay exact.
using Milionesimos = __int128;

inline constexpr std::int64_t kUnidade = 1'000'000;
inline constexpr std::int64_t kCentavo = 10'000;

// A number field's text in millionths; empty text is zero (an empty amount adds nothing).
// nullopt when the text is not digits with at most one decimal comma and `casasMaximas`
// decimals (at most six), so that a field the field check already finds wrong is not judged
// again by its value; or when it has more than twelve integer digits (a trillion reais, which
// no amount of a real file comes near), so that one value fits 64 bits.
inline std::optional<std::int64_t> LeDecimal(std::string_view t, int casasMaximas = 6) {
    // Two tight loops, integer digits then decimals: this runs for every amount of every line.
    const char* p = t.data();
    const char* const fim = p + t.size();
    std::uint64_t inteiro = 0, fracao = 0;
    const char* const inicio = p;
    while (p < fim && static_cast<unsigned char>(*p - '0') < 10) inteiro = inteiro * 10 + static_cast<unsigned>(*p++ - '0');
    const std::ptrdiff_t digitos = p - inicio;
    std::ptrdiff_t casas = 0;
    if (p < fim) {
        if (*p != ',' || digitos == 0) return std::nullopt;
        const char* const decimais = ++p;
        while (p < fim && static_cast<unsigned char>(*p - '0') < 10) fracao = fracao * 10 + static_cast<unsigned>(*p++ - '0');
        casas = p - decimais;
        if (p != fim || casas == 0 || casas > casasMaximas || casas > 6) return std::nullopt;
    }
    if (digitos > 12) return std::nullopt;
    constexpr std::int64_t kEscala[7] = {1'000'000, 100'000, 10'000, 1'000, 100, 10, 1};
    return static_cast<std::int64_t>(inteiro) * kUnidade + static_cast<std::int64_t>(fracao) * kEscala[casas];
}

// "1234,56" with `casas` decimals (at most six), as the file writes numbers; a negative value
// (a difference) starts with "-". Digits beyond `casas` are cut: callers format values that
// have no more decimals than they ask for.
inline std::string FormataDecimal(Milionesimos v, int casas = 2) {
    const bool negativo = v < 0;
    unsigned __int128 u = negativo ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
    std::string s;
    for (int i = 0; i < 6 - casas; ++i) u /= 10;
    for (int i = 0; u > 0 || i <= casas; ++i) {
        if (i == casas && casas > 0) s.insert(s.begin(), ',');
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
        u /= 10;
    }
    return negativo ? "-" + s : s;
}

// base × alíquota, divided by 100 when the rate is a percentage, rounded to cents half away
// from zero. The product is exact, so the one rounding is on the true value, never on a binary
// approximation of it.
inline Milionesimos ProdutoEmCentavos(Milionesimos base, Milionesimos aliquota, bool percentual) {
    // In 10^-12; a cent is 10^10 of them, or 10^12 when the rate is a percentage.
    constexpr std::int64_t kPorCentavo = kUnidade * kCentavo;
    // Amounts of a real file and their rates multiply within 64 bits, where the division is a
    // few instructions instead of a call.
    std::int64_t produto64;
    if (base >= 0 && aliquota >= 0 && base <= std::numeric_limits<std::int64_t>::max() &&
        aliquota <= std::numeric_limits<std::int64_t>::max() &&
        !__builtin_mul_overflow(static_cast<std::int64_t>(base), static_cast<std::int64_t>(aliquota), &produto64)) {
        const std::uint64_t p = static_cast<std::uint64_t>(produto64);
        return static_cast<Milionesimos>(percentual ? (p + kPorCentavo * 50) / (kPorCentavo * 100)
                                                    : (p + kPorCentavo / 2) / kPorCentavo) *
               kCentavo;
    }
    const Milionesimos produto = base * aliquota;
    const Milionesimos porCentavo = static_cast<Milionesimos>(kPorCentavo) * (percentual ? 100 : 1);
    const Milionesimos metade = porCentavo / 2;
    const Milionesimos centavos = produto >= 0 ? (produto + metade) / porCentavo : -((-produto + metade) / porCentavo);
    return centavos * kCentavo;
}

// Whether `valor` is within one cent of `esperado`: a product rounded by another rule (half to
// even, or cut) differs from the half-away-from-zero one by at most one cent.
inline bool DentroDeUmCentavo(Milionesimos valor, Milionesimos esperado) {
    const Milionesimos d = valor - esperado;
    return d <= kCentavo && d >= -kCentavo;
}

}  // namespace conferencia
