/*
 * Conferencia takes a file in pieces of any size, cuts them into lines and checks each one in
 * turn. Its Estado holds the pending partial line, the line count and the LinhaEFD reused for
 * every line. Each line's form is checked first, and the first line must be 0000, which sets the
 * version and period. Each well-formed line is then passed to the six checks in a fixed order. Fim
 * flushes the last line, calls each check's Fim, and has Achados sort the findings by line and
 * count those left unlisted. Findings are counted in full, but each rule lists only its first
 * kAchadosPorRegra messages.
 */
#include "conferencia/Conferencia.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "conferencia/Contexto.h"
#include "conferencia/Divisao.h"
#include "util/Caminho.h"
#include "util/Sistema.h"

namespace conferencia {
namespace {

// A line of the layout holds at most a few 65,536-character texts; anything far longer is
// not a register (binary junk, a file with no line ends) and is not kept whole.
constexpr std::size_t kLinhaMaxima = 1 << 20;
// kAchadosListadosPorRegra caps how many messages of one rule are kept; any beyond it are only
// counted.
constexpr std::uint64_t kAchadosPorRegra = kAchadosListadosPorRegra;

// A register code is exactly four characters, each a digit or an upper-case ASCII letter.
bool CodigoDeRegistro(std::string_view reg) {
    if (reg.size() != 4) return false;
    for (char c : reg) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

}  // namespace

// Quotes a value for a message, keeping only its first 60 bytes plus an ellipsis when it is
// longer.
std::string Aspas(std::string_view valor) {
    constexpr std::size_t kMostra = 60;
    if (valor.size() <= kMostra) return "\"" + std::string(valor) + "\"";
    return "\"" + std::string(valor.substr(0, kMostra)) + "…\"";
}

// Every finding is added to the error or warning total, but only the first kAchadosPorRegra of
// each rule keep their message. The counter is increased before the comparison, so the finding
// that pushes it past the cap is only counted.
void Achados::Adiciona(std::uint64_t linha, std::string_view registro, std::string_view campo, std::string_view regra,
                       std::string mensagem) {
    const Regra& r = RegraPorCodigo(regra);
    if (r.gravidade == Gravidade::Erro) ++resultado_.erros;
    else ++resultado_.advertencias;
    if (++porRegra_[r.codigo] > kAchadosPorRegra) return;
    Achado a;
    a.linha = linha;
    a.registro = std::string(registro);
    a.campo = std::string(campo);
    a.regra = r.codigo;
    a.gravidade = r.gravidade;
    a.mensagem = std::move(mensagem);
    resultado_.achados.push_back(std::move(a));
}

// Stays true while the rule is under its cap, so a check can skip building messages that would be
// thrown away.
bool Achados::Lista(std::string_view regra) const {
    const auto it = porRegra_.find(regra);
    return it == porRegra_.end() || it->second < kAchadosPorRegra;
}

// Adds findings in bulk, with no message. They count toward the rule's total and so toward the
// number reported as omitted.
void Achados::Conta(std::string_view regra, std::uint64_t quantos) {
    const Regra& r = RegraPorCodigo(regra);
    if (r.gravidade == Gravidade::Erro) resultado_.erros += quantos;
    else resultado_.advertencias += quantos;
    porRegra_[r.codigo] += quantos;
}

// The stable sort orders findings by line and keeps, within one line, the order in which the
// checks reported them.
void Achados::Conclui() {
    std::stable_sort(resultado_.achados.begin(), resultado_.achados.end(),
                     [](const Achado& a, const Achado& b) { return a.linha < b.linha; });
    for (const Regra& r : Regras()) {
        auto it = porRegra_.find(r.codigo);
        if (it != porRegra_.end() && it->second > kAchadosPorRegra)
            resultado_.omitidos.emplace_back(r.codigo, it->second - kAchadosPorRegra);
    }
}

// resultado is declared before contexto, which is built on it, so it is constructed first.
struct Conferencia::Estado {
    Resultado resultado;
    Contexto contexto{resultado};
    std::vector<std::unique_ptr<Verificacao>> verificacoes;

    std::string pendente;         // a line split between two pieces
    bool descartando = false;     // inside a line too long to keep
    std::uint64_t numero = 0;     // lines seen
    bool ehEfd = true;            // false once the first line is not 0000: nothing else is read
    bool depoisDo9999 = false;
    bool concluido = false;
    LinhaEFD linha;

    // The order of this list is the order in which every line visits the checks.
    Estado() {
        verificacoes.push_back(NovaVerificacaoEstrutura(contexto));
        verificacoes.push_back(NovaVerificacaoCampos(contexto));
        verificacoes.push_back(NovaVerificacaoAritmetica(contexto));
        verificacoes.push_back(NovaVerificacaoBlocoM(contexto));
        verificacoes.push_back(NovaVerificacaoReferencias(contexto));
        verificacoes.push_back(NovaVerificacaoValores(contexto));
    }

    void Achado(std::string_view registro, std::string_view campo, std::string_view regra, std::string mensagem) {
        contexto.achados.Adiciona(numero, registro, campo, regra, std::move(mensagem));
    }

    // One whole line, without its LF.
    void Linha(std::string_view texto, bool longaDemais) {
        // Lines are counted even after the file is judged not an EFD, so the total covers the
        // whole file.
        ++numero;
        if (!ehEfd) return;
        if (longaDemais) {
            Achado("", "", "linha-longa",
                   "A linha tem mais de " + std::to_string(kLinhaMaxima) + " bytes: não é um registro do leiaute.");
            if (numero == 1) NaoEhEfd();
            return;
        }
        // A missing CR is reported, but the line is still checked.
        if (!texto.empty() && texto.back() == '\r') {
            texto.remove_suffix(1);
        } else {
            Achado("", "", "fim-de-linha",
                   "A linha não termina em CR LF (retorno do carro e salto de linha), como o leiaute exige.");
        }
        // The BOM is looked for only on the first line, after its CR has been removed.
        if (numero == 1 && texto.substr(0, 3) == "\xEF\xBB\xBF") {
            Achado("", "", "bom", "O arquivo começa com a marca de ordem de bytes (BOM) do UTF-8, que o leiaute não admite.");
            texto.remove_prefix(3);
        }
        // Every line after 9999 gets this finding, and none of them reaches the checks.
        if (depoisDo9999) {
            Achado("", "", "depois-do-9999", "Há conteúdo depois do registro 9999, que encerra o arquivo.");
            return;
        }

        // |REG|campo|...|: the fields between the delimiters.
        linha.numero = numero;
        linha.texto = texto;
        linha.campos.clear();
        linha.forma = nullptr;
        linha.camposConferem = false;
        // "|0000|" is the shortest line that can hold a register code, six characters.
        if (texto.size() < 6 || texto.front() != '|' || texto.back() != '|') {
            Achado("", "", "forma-da-linha",
                   "A linha " + Aspas(texto) + " não tem a forma |REG|campo|...|, começando e terminando no delimitador \"|\".");
            if (numero == 1) NaoEhEfd();
            return;
        }
        DivideCampos(texto, linha.campos);
        const std::string_view reg = linha.campos[0];
        if (!CodigoDeRegistro(reg)) {
            Achado("", "", "forma-da-linha",
                   "O primeiro campo da linha, " + Aspas(reg) + ", não é um código de registro (quatro letras maiúsculas ou algarismos).");
            if (numero == 1) NaoEhEfd();
            return;
        }
        if (const int c = PrimeiroControle(texto); c >= 0) {
            Achado(reg, "", "caractere-invalido",
                   "A linha tem o caractere de controle de código " + std::to_string(c) +
                       ", que o leiaute não admite em nenhum campo.");
        }
        // Only the first line decides whether this is an EFD, and it must be 0000 before the
        // version is read for this or any later line.
        if (numero == 1) {
            if (reg != "0000") {
                NaoEhEfd();
                return;
            }
            LeAbertura();
        }
        linha.forma = leiaute::Localiza(reg, contexto.versao);
        // The count includes REG, so a layout of N fields needs N + 1 on the line.
        if (linha.forma) linha.camposConferem = linha.campos.size() == linha.forma->quantidadeCampos + 1u;
        for (auto& v : verificacoes) v->Linha(linha);
        if (reg == "9999") depoisDo9999 = true;
    }

    void NaoEhEfd() {
        ehEfd = false;
        Achado("", "", "nao-e-efd",
               "O arquivo não é uma EFD-Contribuições: a primeira linha não é o registro 0000. Nada mais foi conferido.");
    }

    // 0000 gives the layout version and the period every other rule reads.
    void LeAbertura() {
        // COD_VER must be three digits, so "6" or "0a6" gives 0 and falls outside the range.
        const std::string_view codVer = linha.Campo(2);
        int versao = 0;
        if (codVer.size() == 3 && std::all_of(codVer.begin(), codVer.end(), [](char c) { return c >= '0' && c <= '9'; }))
            versao = (codVer[0] - '0') * 100 + (codVer[1] - '0') * 10 + (codVer[2] - '0');
        // A version outside the range leaves contexto.versao as it was.
        if (versao >= leiaute::VersaoMinima && versao <= leiaute::VersaoMaxima) {
            contexto.versao = versao;
        } else {
            Achado("0000", "COD_VER", "versao-desconhecida",
                   "COD_VER " + Aspas(codVer) + " não é uma versão do leiaute (001 a 006); o arquivo foi conferido pela versão 006.");
        }
        // A period date that is not ddmmaaaa becomes an empty util::Data.
        contexto.dtIni = DataDdMmAaaa(linha.Campo(6));
        contexto.dtFin = DataDdMmAaaa(linha.Campo(7));
    }

    // Reads ddmmaaaa, so "01012023" becomes FromYMD(2023, 1, 1); a wrong length or a non-digit
    // gives an empty date.
    static util::Data DataDdMmAaaa(std::string_view t) {
        if (t.size() != 8) return {};
        int v[8];
        for (int i = 0; i < 8; ++i) {
            if (t[i] < '0' || t[i] > '9') return {};
            v[i] = t[i] - '0';
        }
        return util::Data::FromYMD(v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7], static_cast<unsigned>(v[2] * 10 + v[3]),
                                   static_cast<unsigned>(v[0] * 10 + v[1]));
    }

    // A line may span any number of pieces. Once pendente plus the new part would pass
    // kLinhaMaxima, the text is dropped until the next LF, and the whole line is then reported
    // once as too long.
    void Bytes(std::string_view pedaco) {
        while (!pedaco.empty()) {
            const std::size_t lf = pedaco.find('\n');
            const std::string_view parte = lf == std::string_view::npos ? pedaco : pedaco.substr(0, lf);
            if (!descartando) {
                if (pendente.size() + parte.size() > kLinhaMaxima) {
                    descartando = true;
                    pendente.clear();
                } else if (lf != std::string_view::npos && pendente.empty()) {
                    Linha(parte, false);  // the whole line is in this piece: no copy
                } else {
                    pendente.append(parte);
                }
            }
            if (lf == std::string_view::npos) return;
            if (descartando) {
                // The overlong line is reported only when its LF arrives, so the count stays one
                // line per LF.
                Linha({}, true);
                descartando = false;
            } else if (!pendente.empty()) {
                Linha(pendente, false);
                pendente.clear();
            }
            pedaco.remove_prefix(lf + 1);
        }
    }

    // concluido makes repeated calls harmless.
    void Fim() {
        if (concluido) return;
        concluido = true;
        // The last line without a line end is still a line.
        if (descartando) Linha({}, true);
        else if (!pendente.empty()) Linha(pendente, false);
        pendente.clear();
        resultado.linhas = numero;
        contexto.linhas = numero;
        // An empty file gets only this finding; the checks' Fim runs only for a file that began
        // with 0000.
        if (numero == 0) {
            contexto.achados.Adiciona(0, "", "", "arquivo-vazio", "O arquivo está vazio.");
        } else if (ehEfd) {
            for (auto& v : verificacoes) v->Fim();
        }
        contexto.achados.Conclui();
    }
};

Conferencia::Conferencia() : estado_(std::make_unique<Estado>()) {}
Conferencia::~Conferencia() = default;

void Conferencia::Bytes(std::string_view pedaco) { estado_->Bytes(pedaco); }

// The reference points into estado_ and lives as long as this Conferencia.
const Resultado& Conferencia::Fim() {
    estado_->Fim();
    return estado_->resultado;
}

// The file is read in 1 MiB pieces. A short read ends the loop, whether from end of file or error,
// and ferror tells the two apart.
Resultado ConfereArquivo(const std::string& caminho) {
    std::error_code ec;
    if (std::filesystem::is_directory(util::Caminho(caminho), ec))
        throw ErroConferencia("\"" + caminho + "\" é uma pasta, não um arquivo.");
    std::FILE* f = util::AbreArquivo(caminho, "rb", ec);
    if (!f)
        throw ErroConferencia("Não foi possível ler o arquivo \"" + caminho + "\": " + util::DescricaoErroSistema(ec) + ".");
    Conferencia conferencia;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const std::size_t lidos = std::fread(buffer.data(), 1, buffer.size(), f);
        if (lidos > 0) conferencia.Bytes(std::string_view(buffer.data(), lidos));
        if (lidos < buffer.size()) break;
    }
    const bool falhou = std::ferror(f) != 0;
    // errno is saved before fclose, which may change it.
    const int erro = errno;
    std::fclose(f);
    if (falhou)
        throw ErroConferencia("Não foi possível ler o arquivo \"" + caminho + "\" até o fim: " +
                              util::DescricaoErroSistema(erro) + ".");
    // The Resultado is copied out, since the Conferencia it refers to ends with this function.
    return conferencia.Fim();
}

std::string FormataAchado(const Achado& a) {
    // Gives, for example, "linha 12 C100 VL_DOC [regra] gravidade: mensagem", leaving out an empty
    // register or field.
    std::string s = "linha " + std::to_string(a.linha);
    if (!a.registro.empty()) s += " " + a.registro;
    if (!a.campo.empty()) s += " " + a.campo;
    s += " [";
    s += a.regra;
    s += "] ";
    s += NomeGravidade(a.gravidade);
    s += ": ";
    s += a.mensagem;
    return s;
}

std::string FormataResumo(const Resultado& r) {
    auto plural = [](std::uint64_t n, const char* um, const char* varios) {
        // Only 1 takes the singular; 0 reads "0 erros".
        return std::to_string(n) + " " + (n == 1 ? um : varios);
    };
    return "Conferência: " + plural(r.erros, "erro", "erros") + ", " +
           plural(r.advertencias, "advertência", "advertências") + " em " + plural(r.linhas, "linha", "linhas") + ".";
}

std::string Relatorio(const Resultado& r) {
    std::string s;
    for (const Achado& a : r.achados) {
        s += FormataAchado(a);
        s += '\n';
    }
    // Each rule's unlisted count follows the listed findings as a "linha 0" entry, before the
    // summary.
    for (const auto& [regra, quantos] : r.omitidos) {
        s += "linha 0 [";
        s += regra;
        s += "] ";
        s += NomeGravidade(RegraPorCodigo(regra).gravidade);
        s += ": mais " + std::to_string(quantos) + " achados desta regra, não listados.\n";
    }
    s += FormataResumo(r);
    s += '\n';
    return s;
}

}  // namespace conferencia
