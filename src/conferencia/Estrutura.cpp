// The file's structure: blocks in order with their openers and closers, IND_MOV against the
// block's content, the line counts of x990, 9900, 9990 and 9999, and each register under its
// parent, in the layout's order, as often as the layout allows.
#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

#include "conferencia/Contexto.h"

namespace conferencia {
namespace {

using leiaute::Registro;

// Packs the first four bytes of a register code into one number, first byte highest: "C170"
// becomes 'C'<<24 | '1'<<16 | '7'<<8 | '0'. Because the packing is big-endian, numeric order of
// keys equals byte order of four-character codes. A shorter code gives a smaller key, and bytes
// past the fourth are ignored.
std::uint32_t Chave(std::string_view reg) {
    std::uint32_t k = 0;
    for (std::size_t i = 0; i < 4 && i < reg.size(); ++i) k = (k << 8) | static_cast<unsigned char>(reg[i]);
    return k;
}

// Inverse of Chave for messages. It always yields four characters, so a key built from fewer than
// four bytes comes back with leading NUL bytes.
std::string Codigo(std::uint32_t chave) {
    std::string s(4, ' ');
    for (int i = 3; i >= 0; --i) {
        s[static_cast<std::size_t>(i)] = static_cast<char>(chave & 0xFF);
        chave >>= 8;
    }
    return s;
}

// A count field: digits only. nullopt-like: false when unreadable.
bool LeContagem(std::string_view t, std::uint64_t& valor) {
    // An empty field is unreadable, not zero. from_chars on an unsigned type rejects a sign, stops
    // at the first non-digit, and fails on overflow. The end-pointer test rejects "12a", where
    // from_chars would read 12.
    if (t.empty()) return false;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), valor);
    return erro == std::errc() && fim == t.data() + t.size();
}

std::string NomeBloco(char b) { return std::string("bloco ") + b; }

// State of one block, kept in blocos_ at the block's position in leiaute::OrdemBlocos.
struct Bloco {
    bool visto = false;
    bool aberto = false;
    bool encerrado = false;
    char indMov = 0;             // '0', '1', or what the opener holds
    std::uint64_t linhaAbertura = 0;
    // Also counts lines of this block met out of order (see Blocos), so QTD_LIN is compared
    // against every line the block really has.
    std::uint64_t linhas = 0;    // opener and closer included (block 9: 9999 too)
    // 0000 and 9999 are also left out. Lines after the closer are counted here, so IND_MOV 1 is
    // still contradicted by them.
    std::uint64_t dados = 0;     // lines other than the opener and the closer
    std::uint64_t linhaEncerramento = 0;
    bool qtdLinLegivel = false;
    std::uint64_t qtdLin = 0;
};

// An open record at one level: the parent of what comes below it.
struct Nivel {
    const Registro* forma = nullptr;
    std::uint32_t chave = 0;
    std::uint64_t linha = 0;
    bool temFilho = false;
    // The highest layout order seen among this record's children so far; an out-of-order child
    // does not lower it.
    std::uint16_t ordemUltimoFilho = 0;
    std::uint32_t chaveUltimoFilho = 0;
    std::uint64_t linhaUltimoFilho = 0;
    // Children that may occur once under this record, with how often they did.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> unicos;

    // Fresh level with no children seen; temFilho and unicos start empty.
    static Nivel De(const Registro* forma, std::uint32_t chave, std::uint64_t linha) {
        Nivel n;
        n.forma = forma;
        n.chave = chave;
        n.linha = linha;
        return n;
    }
};

// One 9900 line: the count it declares for a register, whether that count was digits, and the line
// to cite.
struct Declarado {
    std::uint64_t quantidade = 0;
    bool legivel = false;
    std::uint64_t linha = 0;
};

class Estrutura final : public Verificacao {
public:
    explicit Estrutura(Contexto& c) : c_(c) {}

    // Every line is counted under its key before any other check, including lines out of order or
    // past a closer. The 9900 totals are compared with these counts, and the counts also say which
    // registers appear at all.
    void Linha(const LinhaEFD& l) override {
        const std::string_view reg = l.Reg();
        const std::uint32_t chave = Chave(reg);
        ++contagem_[chave];
        // Read before Blocos so that a 9900 or 9999 is taken even when it is not placed in the
        // hierarchy.
        if (reg == "9900") Le9900(l);
        else if (reg == "9999") Le9999(l);
        if (!Blocos(l)) return;
        Hierarquia(l, chave);
    }

    void Fim() override {
        if (blocoAtual_ >= 0 && !blocos_[static_cast<std::size_t>(blocoAtual_)].encerrado) {
            const char b = leiaute::OrdemBlocos[static_cast<std::size_t>(blocoAtual_)];
            Achado(0, std::string(1, b) + "990", "", "encerramento-bloco",
                   "O " + NomeBloco(b) + " termina sem o seu registro de encerramento " + std::string(1, b) + "990.");
        }
        // These end checks read the totals gathered line by line, and BlocosAusentes reads
        // c_.dtIni, so they run only here, after the last line.
        BlocosAusentes();
        ContagensDosBlocos();
        Bloco9();
        Obrigatorios();
    }

private:
    void Achado(std::uint64_t linha, std::string_view registro, std::string_view campo, std::string_view regra,
                std::string mensagem) {
        c_.achados.Adiciona(linha, registro, campo, regra, std::move(mensagem));
    }

    // Block order, openers and closers. False when the line should not be placed in the
    // hierarchy (it sits after its block's closer).
    bool Blocos(const LinhaEFD& l) {
        const std::string_view reg = l.Reg();
        const char b = reg[0];
        // blocoAtual_ is an index into OrdemBlocos, -1 before the first block, so comparing
        // indices compares block order.
        const std::size_t p = leiaute::OrdemBlocos.find(b);
        if (p == std::string_view::npos) return true;  // no block: an unknown register, said elsewhere
        const int indice = static_cast<int>(p);
        Bloco& bloco = blocos_[p];
        const std::string abertura = std::string(1, b) + "001";
        const std::string encerramento = std::string(1, b) + "990";
        // A line of a block already passed is counted in that block's lines and marks it seen. It
        // is kept out of dados and out of the hierarchy, so it cannot break the parent stack of
        // the current block.
        if (indice < blocoAtual_) {
            Achado(l.numero, reg, "", "bloco-fora-de-ordem",
                   "O registro " + std::string(reg) + " é do " + NomeBloco(b) + ", que vem antes do " +
                       NomeBloco(leiaute::OrdemBlocos[static_cast<std::size_t>(blocoAtual_)]) +
                       ": os blocos vêm na ordem 0, A, C, D, F, I, M, P, 1, 9.");
            bloco.visto = true;
            ++bloco.linhas;
            return false;
        }
        // Entering a later block: the previous one is reported here if it never closed. Blocks
        // skipped over entirely are reported at the end by BlocosAusentes.
        if (indice > blocoAtual_) {
            if (blocoAtual_ >= 0 && !blocos_[static_cast<std::size_t>(blocoAtual_)].encerrado) {
                const char anterior = leiaute::OrdemBlocos[static_cast<std::size_t>(blocoAtual_)];
                Achado(l.numero, std::string(1, anterior) + "990", "", "encerramento-bloco",
                       "O " + NomeBloco(anterior) + " termina sem o seu registro de encerramento " +
                           std::string(1, anterior) + "990 (o registro " + std::string(reg) + " já é do " +
                           NomeBloco(b) + ").");
            }
            blocoAtual_ = indice;
            // Block 0 opens with 0000 and then 0001.
            if (b != '0' && reg != abertura) {
                Achado(l.numero, reg, "", "abertura-bloco",
                       "O " + NomeBloco(b) + " começa no registro " + std::string(reg) + ", não no seu registro de abertura " +
                           abertura + ".");
            }
        }
        // Marking the block open stops the message repeating on each later line. linhaAbertura
        // stays 0, which ContagensDosBlocos uses to skip the IND_MOV check for a block with no
        // real opener.
        if (b == '0' && reg != "0000" && !bloco.aberto && reg != abertura) {
            Achado(l.numero, reg, "", "abertura-bloco",
                   "Depois do 0000, o bloco 0 começa no registro de abertura 0001, não em " + std::string(reg) + ".");
            bloco.aberto = true;  // said once
        }
        bloco.visto = true;
        ++bloco.linhas;
        if (reg == abertura) {
            bloco.aberto = true;
            bloco.linhaAbertura = l.numero;
            const std::string_view ind = l.Campo(2);
            // Anything but one character becomes '?', which matches neither the '0' nor the '1'
            // check.
            bloco.indMov = ind.size() == 1 ? ind[0] : '?';
            return true;
        }
        if (reg == encerramento) {
            bloco.encerrado = true;
            bloco.linhaEncerramento = l.numero;
            bloco.qtdLinLegivel = LeContagem(l.Campo(2), bloco.qtdLin);
            return true;
        }
        // 0000 and 9999 add to the block's line count but are not data. 9999 is tested before the
        // closed-block test below, so it is accepted after 9990.
        if (reg == "0000" || reg == "9999") return true;
        ++bloco.dados;
        if (bloco.encerrado) {
            Achado(l.numero, reg, "", "encerramento-bloco",
                   "O registro " + std::string(reg) + " vem depois do encerramento " + encerramento + " do seu bloco (linha " +
                       std::to_string(bloco.linhaEncerramento) + ").");
            return false;
        }
        return true;
    }

    void Hierarquia(const LinhaEFD& l, std::uint32_t chave) {
        // A register unknown in the file's version is still placed by its form in any version, so
        // one version error does not also break every child under it.
        const Registro* f = l.forma ? l.forma : leiaute::LocalizaQualquerVersao(l.Reg());
        if (!f) return;  // not a register of the layout: said by the field check
        const std::size_t nivel = f->nivel;
        const std::string reg(l.Reg());
        if (nivel == 0) {
            // 0000 opens the file, 9999 closes it: each once.
            if (contagem_[chave] > 1) {
                Achado(l.numero, reg, "", "ocorrencia", "O registro " + reg + " aparece mais de uma vez no arquivo; o leiaute admite um só.");
            }
            // 0000 becomes the root at index 0 and 9999 leaves the stack empty, so any register
            // after 9999 has no parent.
            pilha_.clear();
            if (reg == "0000") pilha_.push_back(Nivel::De(f, chave, l.numero));
            return;
        }
        // pilha_[i] holds the open record of level i. A level-3 register needs open records at
        // levels 0, 1 and 2.
        if (pilha_.size() < nivel) {
            Achado(l.numero, reg, "", "sem-pai",
                   "O registro " + reg + " (nível " + std::to_string(nivel) + ") não está sob o seu registro pai " +
                       (f->pai.empty() ? std::string("0000") : std::string(f->pai)) + ".");
            return;
        }
        // Even when the parent is wrong, the register still takes its place on the stack below, so
        // its own children are checked against it.
        Nivel& pai = pilha_[nivel - 1];
        if (!f->pai.empty() && pai.chave != Chave(f->pai)) {
            Achado(l.numero, reg, "", "sem-pai",
                   "O registro " + reg + " deve estar sob um registro " + std::string(f->pai) + ", mas está sob " +
                       Codigo(pai.chave) + " (linha " + std::to_string(pai.linha) + ").");
        } else {
            // Because ordemUltimoFilho keeps the highest order seen, children of orders 5, 3, 4
            // report both 3 and 4.
            if (pai.temFilho && f->ordem < pai.ordemUltimoFilho) {
                Achado(l.numero, reg, "", "ordem",
                       "O registro " + reg + " vem depois de " + Codigo(pai.chaveUltimoFilho) + " (linha " +
                           std::to_string(pai.linhaUltimoFilho) + ") sob o mesmo " + Codigo(pai.chave) +
                           ": no leiaute, " + reg + " vem antes de " + Codigo(pai.chaveUltimoFilho) + ".");
            }
            if (!pai.temFilho || f->ordem >= pai.ordemUltimoFilho) {
                pai.ordemUltimoFilho = f->ordem;
                pai.chaveUltimoFilho = chave;
                pai.linhaUltimoFilho = l.numero;
            }
            pai.temFilho = true;
            if (f->ocorrencia == leiaute::Ocorrencia::Um || f->ocorrencia == leiaute::Ocorrencia::UmPorPai) {
                std::uint32_t* vezes = nullptr;
                // A linear search: few children of one parent are limited to one occurrence.
                for (auto& [k, n] : pai.unicos) {
                    if (k == chave) vezes = &n;
                }
                if (!vezes) {
                    pai.unicos.emplace_back(chave, 0);
                    vezes = &pai.unicos.back().second;
                }
                // Reported only at the second occurrence, so a third one adds no finding.
                if (++*vezes == 2) {
                    const bool porArquivo = nivel <= 1 || f->ocorrencia == leiaute::Ocorrencia::Um;
                    Achado(l.numero, reg, "", "ocorrencia",
                           "O registro " + reg + " aparece mais de uma vez " +
                               (porArquivo ? std::string("no arquivo")
                                           : "sob o mesmo " + Codigo(pai.chave) + " (linha " + std::to_string(pai.linha) + ")") +
                               "; o leiaute admite um só.");
                }
            }
        }
        // Closes every deeper open record (the previous sibling's descendants) and makes this one
        // the parent for level nivel+1.
        pilha_.resize(nivel);
        pilha_.push_back(Nivel::De(f, chave, l.numero));
    }

    void Le9900(const LinhaEFD& l) {
        // campos holds REG, REG_BLC and QTD_REG_BLC; with fewer there is nothing to read.
        if (l.campos.size() < 3) return;  // the field count is said by the field check
        const std::string_view reg = l.Campo(2);
        const std::uint32_t chave = Chave(reg);
        auto [it, novo] = declarados_.try_emplace(chave);
        // The first 9900 for a register is kept, and later ones are reported and ignored.
        if (!novo) {
            Achado(l.numero, "9900", "REG_BLC", "9900-repetido",
                   "Já há um 9900 para o registro " + Aspas(reg) + " (linha " + std::to_string(it->second.linha) +
                       "); o leiaute pede um só por registro.");
            return;
        }
        it->second.linha = l.numero;
        it->second.legivel = LeContagem(l.Campo(3), it->second.quantidade);
    }

    void Le9999(const LinhaEFD& l) {
        // If the file has more than one 9999, the last one read is kept.
        linha9999_ = l.numero;
        legivel9999_ = LeContagem(l.Campo(2), qtd9999_);
    }

    void BlocosAusentes() {
        // Every block is required; block I from July 2013 (0000 DT_INI), block P when block 0
        // has a 0145 (the guide's block tables).
        const bool blocoI = !c_.dtIni.Vazia() && c_.dtIni >= util::Data::FromYMD(2013, 7, 1);
        // Any 0145 line in the file counts, wherever it stands.
        const bool blocoP = contagem_.count(Chave("0145")) > 0;
        for (std::size_t i = 0; i < leiaute::OrdemBlocos.size(); ++i) {
            const char b = leiaute::OrdemBlocos[i];
            const Bloco& bloco = blocos_[i];
            if (bloco.aberto || (b == '0' && bloco.visto)) continue;
            if (bloco.visto) {
                continue;  // present without its opener: said where it began
            }
            if (b == 'I' && !blocoI) continue;
            if (b == 'P' && !blocoP) continue;
            const std::string abertura = std::string(1, b) + "001";
            std::string motivo;
            if (b == 'I') motivo = " (obrigatório nos períodos a partir de julho de 2013)";
            if (b == 'P') motivo = " (obrigatório quando o bloco 0 tem registro 0145)";
            Achado(0, abertura, "", "bloco-ausente",
                   "Falta o " + NomeBloco(b) + motivo + ": todo bloco aparece, ao menos com " + abertura + " e " +
                       std::string(1, b) + "990.");
        }
    }

    void ContagensDosBlocos() {
        for (std::size_t i = 0; i < leiaute::OrdemBlocos.size(); ++i) {
            const char b = leiaute::OrdemBlocos[i];
            const Bloco& bloco = blocos_[i];
            const std::string abertura = std::string(1, b) + "001";
            if (bloco.aberto && bloco.linhaAbertura > 0) {
                if (bloco.indMov == '1' && bloco.dados > 0) {
                    Achado(bloco.linhaAbertura, abertura, "IND_MOV", "ind-mov",
                           abertura + " diz IND_MOV 1 (bloco sem dados), mas o " + NomeBloco(b) + " tem " +
                               std::to_string(bloco.dados) + " registro(s) além da abertura e do encerramento.");
                } else if (bloco.indMov == '0' && bloco.dados == 0 && bloco.encerrado) {
                    Achado(bloco.linhaAbertura, abertura, "IND_MOV", "ind-mov",
                           abertura + " diz IND_MOV 0 (bloco com dados), mas o " + NomeBloco(b) +
                               " só tem a abertura e o encerramento; o leiaute pede IND_MOV 1.");
                }
            }
            // Example: opener, three records and closer give linhas 5, so x990 must say 5. For
            // block 9 the 9999 makes one more.
            if (bloco.encerrado && bloco.qtdLinLegivel && bloco.qtdLin != bloco.linhas) {
                const std::string encerramento = std::string(1, b) + "990";
                Achado(bloco.linhaEncerramento, encerramento, "QTD_LIN_" + std::string(1, b), "qtd-lin-bloco",
                       encerramento + " diz " + std::to_string(bloco.qtdLin) + " linhas, mas o " + NomeBloco(b) + " tem " +
                           std::to_string(bloco.linhas) + (b == '9' ? " (contando o 9999)." : " (contando a abertura e o encerramento)."));
            }
        }
    }

    void Bloco9() {
        for (const auto& [chave, declarado] : declarados_) {
            const auto it = contagem_.find(chave);
            // A register declared in 9900 but absent from the file has a real count of 0.
            const std::uint64_t real = it == contagem_.end() ? 0 : it->second;
            if (!declarado.legivel) continue;  // not a number: said by the field check
            if (declarado.quantidade != real) {
                Achado(declarado.linha, "9900", "QTD_REG_BLC", "9900-contagem",
                       "9900 diz " + std::to_string(declarado.quantidade) + " linha(s) do registro " + Codigo(chave) +
                           ", mas o arquivo tem " + std::to_string(real) + ".");
            }
        }
        // The file ends at its 9999: what follows is said apart and is not counted.
        if (linha9999_ > 0 && legivel9999_ && qtd9999_ != linha9999_) {
            Achado(linha9999_, "9999", "QTD_LIN", "9999-contagem",
                   "9999 diz " + std::to_string(qtd9999_) + " linhas, mas o arquivo tem " + std::to_string(linha9999_) +
                       " até o 9999.");
        }
        if (linha9999_ == 0) {
            Achado(0, "9999", "", "registro-obrigatorio", "Falta o registro 9999, que encerra o arquivo (o arquivo está truncado?).");
        }
        // A 9900 for every register in the file. A file cut before its block 9 has none at all:
        // the missing block says it.
        if (!blocos_[leiaute::OrdemBlocos.find('9')].visto) return;
        std::vector<std::pair<std::uint32_t, std::uint64_t>> faltando;
        for (const auto& [chave, quantidade] : contagem_) {
            if (!declarados_.count(chave)) faltando.emplace_back(chave, quantidade);
        }
        // The map's order is not fixed; sorting by key lists the missing registers in code order,
        // for the same output on every run.
        std::sort(faltando.begin(), faltando.end());
        for (const auto& [chave, quantidade] : faltando) {
            Achado(0, Codigo(chave), "", "9900-faltando",
                   "Não há 9900 para o registro " + Codigo(chave) + ", que aparece " + std::to_string(quantidade) +
                       " vez(es) no arquivo.");
        }
    }

    // Registers the guide marks "O" (always): present when their parent is. Children of a
    // block's opener only when the block says it has data.
    void Obrigatorios() {
        for (const Registro& r : leiaute::Registros()) {
            if (!r.ExisteNaVersao(c_.versao) || r.obrigatoriedade != leiaute::Obrigatoriedade::Sempre) continue;
            if (r.nivel <= 1 || r.codigo == "9999") continue;  // openers, closers: said per block
            // Presence anywhere in the file suffices; this does not check each parent occurrence
            // separately.
            if (contagem_.count(Chave(r.codigo))) continue;
            if (!contagem_.count(Chave(r.pai))) continue;
            if (r.nivel == 2) {
                const std::size_t p = leiaute::OrdemBlocos.find(r.bloco);
                // A level-2 register is required only when its block says IND_MOV 0 and really has
                // data lines.
                if (p == std::string_view::npos || blocos_[p].indMov != '0' || blocos_[p].dados == 0) continue;
            }
            Achado(0, r.codigo, "", "registro-obrigatorio",
                   "Falta o registro " + std::string(r.codigo) + " (" + std::string(r.descricao) + "), obrigatório sob " +
                       std::string(r.pai) + ".");
        }
    }

    Contexto& c_;
    // Ten slots, one per entry of OrdemBlocos, indexed by its position.
    std::array<Bloco, 10> blocos_{};
    int blocoAtual_ = -1;
    std::unordered_map<std::uint32_t, std::uint64_t> contagem_;
    std::unordered_map<std::uint32_t, Declarado> declarados_;
    std::uint64_t linha9999_ = 0;
    bool legivel9999_ = false;
    std::uint64_t qtd9999_ = 0;
    // Index i is the open record of level i; see Hierarquia.
    std::vector<Nivel> pilha_;
};

}  // namespace

// The rest of the check sees the structure rules only through Verificacao, and they report into
// the shared Contexto.
std::unique_ptr<Verificacao> NovaVerificacaoEstrutura(Contexto& contexto) { return std::make_unique<Estrutura>(contexto); }

}  // namespace conferencia
