#pragma once
// Codes and document keys of the file held as 64-bit hashes. The tables the reference and
// duplicate-key rules build grow with the distinct codes and documents of the file, never with
// its lines, and a look-up allocates nothing. Two different codes sharing a hash is a one in
// 2^64 event per pair: accepted, as for any hashed document key.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace conferencia {

// FNV-1a over the fields' bytes, each field closed by the file's delimiter so that ("AB", "C")
// and ("A", "BC") differ; mixed at the end so that similar codes spread over the table.
class Hash {
public:
    Hash& Campo(std::string_view texto) {
        for (unsigned char c : texto) Byte(c);
        Byte('|');
        return *this;
    }
    // A number as the guide reads it: "0123" is 123 and "1,6500" is 1,65.
    Hash& Numero(std::string_view texto) {
        std::size_t inicio = 0;
        while (inicio + 1 < texto.size() && texto[inicio] == '0' && texto[inicio + 1] != ',') ++inicio;
        texto.remove_prefix(inicio);
        if (texto.find(',') != std::string_view::npos) {
            while (!texto.empty() && texto.back() == '0') texto.remove_suffix(1);
            if (!texto.empty() && texto.back() == ',') texto.remove_suffix(1);
        }
        return Campo(texto);
    }
    Hash& Inteiro(std::uint64_t n) {
        for (int i = 0; i < 8; ++i, n >>= 8) Byte(static_cast<unsigned char>(n & 0xFF));
        return *this;
    }
    std::uint64_t Valor() const {
        std::uint64_t h = h_;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDULL;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ULL;
        h ^= h >> 33;
        return h;
    }

private:
    void Byte(unsigned char c) {
        h_ ^= c;
        h_ *= 0x100000001B3ULL;
    }
    std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

inline std::uint64_t HashDe(std::string_view texto) { return Hash().Campo(texto).Valor(); }

// Hash → a 64-bit value (a line number, a packed record), open addressing with linear probing;
// a key and its value share a cache line, as a look-up in a large table is a cache miss.
class TabelaDeChaves {
public:
    TabelaDeChaves() { Reinicia(kInicial); }

    // The value stored under `chave`, or nullptr.
    const std::uint64_t* Procura(std::uint64_t chave) const {
        chave = Ajusta(chave);
        for (std::size_t i = chave & mascara_;; i = (i + 1) & mascara_) {
            if (slots_[i].chave == chave) return &slots_[i].valor;
            if (slots_[i].chave == 0) return nullptr;
        }
    }

    // Stores `valor` under a new `chave` and returns nullptr; for a key already there, keeps
    // the first value and returns it.
    const std::uint64_t* Insere(std::uint64_t chave, std::uint64_t valor) {
        if ((quantos_ + 1) * 2 > slots_.size()) Cresce();
        chave = Ajusta(chave);
        std::size_t i = chave & mascara_;
        for (; slots_[i].chave != 0; i = (i + 1) & mascara_) {
            if (slots_[i].chave == chave) return &slots_[i].valor;
        }
        slots_[i] = {chave, valor};
        ++quantos_;
        return nullptr;
    }

    // Empty again; a table that grew large gives its memory back. A document's items fit the
    // first size, so emptying it per document costs little.
    void Limpa() {
        if (quantos_ == 0) return;
        if (slots_.size() > 4 * kInicial) Reinicia(kInicial);
        else std::fill(slots_.begin(), slots_.end(), Slot{});
        quantos_ = 0;
    }

    std::size_t Tamanho() const { return quantos_; }

private:
    struct Slot {
        std::uint64_t chave = 0;  // 0 marks a free slot
        std::uint64_t valor = 0;
    };
    static constexpr std::size_t kInicial = 16;
    static std::uint64_t Ajusta(std::uint64_t chave) { return chave == 0 ? 1 : chave; }

    void Reinicia(std::size_t capacidade) {
        slots_.assign(capacidade, Slot{});
        mascara_ = capacidade - 1;
    }

    void Cresce() {
        std::vector<Slot> antigos = std::move(slots_);
        Reinicia(antigos.size() * 2);
        for (const Slot& s : antigos) {
            if (s.chave == 0) continue;
            std::size_t j = s.chave & mascara_;
            while (slots_[j].chave != 0) j = (j + 1) & mascara_;
            slots_[j] = s;
        }
    }

    std::vector<Slot> slots_;
    std::size_t mascara_ = 0;
    std::size_t quantos_ = 0;
};

}  // namespace conferencia
