#pragma once
// The two scans every line of the file goes through, sixteen bytes at a time where the
// processor has SSE2 (every x86-64): the delimiters that split it into fields, and the first
// control character. Byte by byte they were a third of the check's time on a large file.
#include <bit>
#include <cstddef>
#include <string_view>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define CONFERENCIA_SSE2 1
#endif

namespace conferencia {

// The fields of "|REG|a||b|" (REG, a, "", b) appended to `campos`; `texto` starts and ends with
// the delimiter.
inline void DivideCampos(std::string_view texto, std::vector<std::string_view>& campos) {
    const char* p = texto.data();
    const std::size_t n = texto.size();
    std::size_t inicio = 1, i = 1;
#ifdef CONFERENCIA_SSE2
    const __m128i barra = _mm_set1_epi8('|');
    for (; i + 16 <= n; i += 16) {
        const __m128i bloco = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        for (unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bloco, barra))); m; m &= m - 1) {
            const std::size_t pos = i + static_cast<std::size_t>(std::countr_zero(m));
            campos.emplace_back(p + inicio, pos - inicio);
            inicio = pos + 1;
        }
    }
#endif
    for (; i < n; ++i) {
        if (p[i] == '|') {
            campos.emplace_back(p + inicio, i - inicio);
            inicio = i + 1;
        }
    }
}

// The first byte of `texto` below 32, or -1 when there is none.
inline int PrimeiroControle(std::string_view texto) {
    const char* p = texto.data();
    const std::size_t n = texto.size();
    std::size_t i = 0;
#ifdef CONFERENCIA_SSE2
    const __m128i limite = _mm_set1_epi8(31);
    for (; i + 16 <= n; i += 16) {
        const __m128i bloco = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // min(c, 31) == c exactly when c <= 31, as unsigned bytes (Windows-1252 letters are >= 128).
        const unsigned m =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bloco, limite), bloco)));
        if (m) return static_cast<unsigned char>(p[i + static_cast<std::size_t>(std::countr_zero(m))]);
    }
#endif
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) < 32) return static_cast<unsigned char>(p[i]);
    }
    return -1;
}

}  // namespace conferencia
