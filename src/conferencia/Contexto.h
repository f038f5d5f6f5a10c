#pragma once
// What every group of rules of the check shares: the line being read, the file's layout
// version and period, and where findings go. Internal to the check.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "conferencia/Conferencia.h"
#include "leiaute/Leiaute.h"
#include "util/Data.h"

namespace conferencia {

// One line of the file, split at its delimiters. Views into the read buffer: valid only
// while the line is being checked.
struct LinhaEFD {
    std::uint64_t numero = 0;
    std::string_view texto;                 // without CR LF
    std::vector<std::string_view> campos;   // campos[0] is REG
    const leiaute::Registro* forma = nullptr;  // the register's form in the file's version
    bool camposConferem = false;             // field count as the layout: campos[i] is field i+1

    std::string_view Reg() const { return campos[0]; }
    // Field by its number in the guide (2 = the first after REG); empty when the line is short.
    std::string_view Campo(std::size_t numero) const {
        return numero - 1 < campos.size() ? campos[numero - 1] : std::string_view{};
    }
};

// Findings of one rule listed before the rest are only counted.
inline constexpr std::uint64_t kAchadosListadosPorRegra = 500;

class Achados {
public:
    explicit Achados(Resultado& resultado) : resultado_(resultado) {}

    void Adiciona(std::uint64_t linha, std::string_view registro, std::string_view campo, std::string_view regra,
                  std::string mensagem);
    // Whether the next finding of `regra` is listed: past the first few hundred a rule's findings
    // are only counted, and the caller need not write their message.
    bool Lista(std::string_view regra) const;
    // `quantos` findings of `regra` past its listed ones, counted without building their
    // messages: a rule that fires on every line of a large file costs no text per line.
    void Conta(std::string_view regra, std::uint64_t quantos);
    // Sorted by line (stable: a line's findings keep their order) and the omitted counts.
    void Conclui();

private:
    Resultado& resultado_;
    std::unordered_map<std::string_view, std::uint64_t> porRegra_;
};

struct Contexto {
    Achados achados;
    int versao = leiaute::VersaoMaxima;   // 0000 COD_VER; the latest when unknown
    util::Data dtIni;                     // 0000 DT_INI and DT_FIN, empty when unreadable
    util::Data dtFin;
    std::uint64_t linhas = 0;             // lines of the whole file, known at the end

    explicit Contexto(Resultado& r) : achados(r) {}
};

// The numbers of some named fields in each register form, found once per form: the content
// rules read fields by name ("COD_PART", "VL_PIS") without a search per line.
class NumerosDeCampos {
public:
    explicit NumerosDeCampos(std::vector<std::string_view> nomes) : nomes_(std::move(nomes)) {}

    // For each name given, its field number (2, 3, …) in `forma`, or 0 when the form has none.
    const std::vector<std::uint8_t>& Em(const leiaute::Registro& forma) {
        auto [it, novo] = porForma_.try_emplace(&forma);
        if (novo) {
            it->second.assign(nomes_.size(), 0);
            for (const leiaute::Campo& c : leiaute::Campos(forma)) {
                for (std::size_t i = 0; i < nomes_.size(); ++i) {
                    if (c.nome == nomes_[i]) it->second[i] = c.numero;
                }
            }
        }
        return it->second;
    }

private:
    std::vector<std::string_view> nomes_;
    std::unordered_map<const leiaute::Registro*, std::vector<std::uint8_t>> porForma_;
};

// A group of rules: sees every line in order, then the end of the file.
class Verificacao {
public:
    virtual ~Verificacao() = default;
    virtual void Linha(const LinhaEFD& linha) = 0;
    virtual void Fim() = 0;
};

// Part one of the rules: structure of the file and blocks, hierarchy and occurrence, block 9.
std::unique_ptr<Verificacao> NovaVerificacaoEstrutura(Contexto& contexto);
// The form of each field: count, numbers, decimals, sizes, dates, required fields, valid values.
std::unique_ptr<Verificacao> NovaVerificacaoCampos(Contexto& contexto);
// Arithmetic within a line and between a record and its children: base × rate, totals.
std::unique_ptr<Verificacao> NovaVerificacaoAritmetica(Contexto& contexto);
// Block M against itself and against the documents' revenues, at the end of the file.
std::unique_ptr<Verificacao> NovaVerificacaoBlocoM(Contexto& contexto);
// The codes each line uses exist in block 0's tables; no key the guide makes unique repeats.
std::unique_ptr<Verificacao> NovaVerificacaoReferencias(Contexto& contexto);
// Values beyond the layout's lists: code tables, check digits, access keys, dates against the
// period, the version in force, conditional requirements and the account.
std::unique_ptr<Verificacao> NovaVerificacaoValores(Contexto& contexto);

// Whether `valor` is one of the items of `lista` ("00,02,99"); an empty value is in no list.
inline bool NaLista(std::string_view lista, std::string_view valor, char separador = ',') {
    if (valor.empty()) return false;
    while (!lista.empty()) {
        const std::size_t p = lista.find(separador);
        if (lista.substr(0, p) == valor) return true;
        if (p == std::string_view::npos) break;
        lista.remove_prefix(p + 1);
    }
    return false;
}

// "C170" → "o registro C170"-style helpers for messages.
std::string Aspas(std::string_view valor);  // the value between double quotes, cut when very long

}  // namespace conferencia
