// References and unique keys. Every participant, item, unit, nature, complementary
// information, account and cost-centre code a register uses is in block 0's table of it, every
// establishment of blocks A to P is in 0140, and no two registers share a key the guide makes
// unique. Block 0 comes first, so a code is looked up when it is used.
#include <array>
#include <memory>

#include "conferencia/AchadosDoGrupo.h"
#include "conferencia/Chaves.h"
#include "conferencia/Contexto.h"
#include "conferencia/PlanosPorForma.h"

namespace conferencia {
namespace {

enum Cadastro : std::uint8_t {
    kParticipante,
    kItem,
    kUnidade,
    kNatureza,
    kInformacao,
    kConta,
    kCentroDeCusto,
    kEstabelecimento,
    kCadastros
};

// The tables the person keeps in block 0, in Cadastro order. Cap. II, 3.7: "Para cada código
// utilizado em um dos registros do arquivo deve existir um correspondente na tabela elaborada
// pelo informante".
struct Tabela {
    std::string_view registro;  // the table's register
    std::string_view campo;     // its code
    std::string_view regra;     // the rule a code missing from it breaks
    std::string_view nome;      // for messages
};
constexpr Tabela kTabelas[kCadastros] = {
    // C100, A100, C500, D100, D500 Campo COD_PART, F100 Campo 03: "deve existir no campo COD_PART do registro 0150".
    {"0150", "COD_PART", "participante-inexistente", "participante"},
    // C170, A170 Campo 03, F100 Campo 04, C180 and C190 COD_ITEM: "deve existir no registro 0200".
    {"0200", "COD_ITEM", "item-inexistente", "item"},
    // C170 Campo 06 and 0200 Campo 06 (UNID_INV): "deve existir no registro 0190".
    {"0190", "UNID", "unidade-inexistente", "unidade de medida"},
    // C170 Campo 12: "deve existir no registro 0400".
    {"0400", "COD_NAT", "natureza-inexistente", "natureza da operação"},
    // A110, C110 Campo 02, D100 Campo 22: "deve existir no registro 0450".
    {"0450", "COD_INF", "informacao-inexistente", "informação complementar"},
    // 0500, Observação 1: the accounts of the registers with COD_CTA are the ones in 0500.
    {"0500", "COD_CTA", "conta-inexistente", "conta contábil"},
    // 0600: the cost centres "referenciados nos registros de operações e documentos".
    {"0600", "COD_CCUS", "centro-de-custo-inexistente", "centro de custos"},
    // A010, C010, D010, F010, I010, P010 Campo 02: "deve estar cadastrado no Registro 0140".
    {"0140", "CNPJ", "estabelecimento-inexistente", "estabelecimento"},
};

// The fields that hold a table's code, by name, in every register but the table's own.
struct Uso {
    std::string_view campo;
    Cadastro cadastro;
};
constexpr Uso kUsos[] = {
    {"COD_PART", kParticipante}, {"COD_ITEM", kItem},      {"UNID", kUnidade},  {"UNID_INV", kUnidade},
    {"COD_NAT", kNatureza},      {"COD_INF", kInformacao}, {"COD_CTA", kConta}, {"COD_CCUS", kCentroDeCusto},
};
constexpr std::string_view kRegistrosDeEstabelecimento[] = {"A010", "C010", "D010", "F010", "I010", "P010"};

// 0500, "Informação de preenchimento": a company of the presumed profit dispensed from the
// digital bookkeeping may write this text in COD_CTA instead of an account of 0500.
constexpr std::string_view kDispensaDeEcd = "Dispensa de ECD";

// The keys the guide makes unique. A key is unique among the lines under one line of `escopo`
// (a document's items, an establishment's documents), or in the whole file when it is empty.
struct ChaveUnica {
    std::string_view registro;
    std::string_view escopo;
    std::string_view campos;      // space-separated; "NOME@1" only when IND_EMIT is "1" (third parties)
    std::string_view campoDesde;  // a field that joins the key for periods from…
    int desde;                    // …this date (aaaammdd of 0000 DT_INI)
};
constexpr ChaveUnica kChaves[] = {
    // Cap. II, 3.7: participant and item codes "não pode[m] ser duplicado[s]" (each 0140's tables).
    {"0150", "0140", "COD_PART", "", 0},
    {"0200", "0140", "COD_ITEM", "", 0},
    // 0400 and 0450: no two with the same COD_NAT / COD_INF.
    {"0400", "0140", "COD_NAT", "", 0},
    {"0450", "0140", "COD_INF", "", 0},
    // 0500: DT_ALT, COD_CTA and COD_CTA_REF; 0600: DT_ALT and COD_CCUS.
    {"0500", "", "DT_ALT COD_CTA COD_CTA_REF", "", 0},
    {"0600", "", "DT_ALT COD_CCUS", "", 0},
    // A100, "Observação": the key, with COD_PART for third parties' documents.
    {"A100", "A010", "IND_OPER IND_EMIT COD_PART@1 COD_SIT SER NUM_DOC", "", 0},
    // A110 and C110: one COD_INF per document; A170 and C170: one NUM_ITEM per document.
    {"A110", "A100", "COD_INF", "", 0},
    {"A170", "A100", "NUM_ITEM", "", 0},
    // C100: the key, with COD_PART for third parties' documents and CHV_NFE from April 2021.
    {"C100", "C010", "IND_OPER IND_EMIT COD_PART@1 COD_MOD COD_SIT SER NUM_DOC", "CHV_NFE", 20210401},
    {"C110", "C100", "COD_INF", "", 0},
    {"C170", "C100", "NUM_ITEM", "", 0},
    // C175, "Validação do Registro": CFOP, the CSTs and the rates.
    {"C175", "C100", "CFOP CST_PIS CST_COFINS ALIQ_PIS ALIQ_PIS_QUANT ALIQ_COFINS ALIQ_COFINS_QUANT", "", 0},
    // C400: COD_MOD, ECF_MOD and ECF_FAB; C860: COD_MOD and NR_SAT.
    {"C400", "C010", "COD_MOD ECF_MOD ECF_FAB", "", 0},
    {"C860", "C010", "COD_MOD NR_SAT", "", 0},
    // C500, "Validação do Registro": with CHV_DOCe from January 2020.
    {"C500", "C010", "COD_PART COD_MOD COD_SIT SER SUB NUM_DOC DT_DOC", "CHV_DOCe", 20200101},
    // D100, "Validação do Registro": with COD_PART for third parties' documents.
    {"D100", "D010", "IND_EMIT NUM_DOC COD_MOD SER SUB COD_PART@1", "", 0},
    // F700: IND_ORI_DED, IND_NAT_DED and CNPJ.
    {"F700", "F010", "IND_ORI_DED IND_NAT_DED CNPJ", "", 0},
};
constexpr std::size_t kQuantasChaves = std::size(kChaves);

struct CampoDaChave {
    std::uint8_t numero;
    bool numerico;  // compared as a number: "0123" is 123, "1,6500" is 1,65
    bool soTerceiros;
    std::string_view nome;
};

// What one register form does here, found once per form.
struct Plano {
    int define = -1;  // the table this register is, or -1
    std::uint8_t campoDefine = 0;
    struct UsoNoPlano {
        std::uint8_t numero;
        Cadastro cadastro;
        std::string_view nome;
        std::uint32_t tamanho;  // a code longer than its field (or not of its fixed size) is the field check's
        bool tamanhoFixo;
        std::string ultimo;         // the last code looked up, and whether the table had it: a code
        bool ultimoExiste = false;  // repeated line after line is not looked up again
    };
    std::vector<UsoNoPlano> usos;
    std::vector<std::size_t> abreEscopo;  // key rows whose sets this register starts anew
    int chave = -1;                       // this register's key row, or -1
    std::vector<CampoDaChave> camposChave;
    std::uint8_t indEmit = 0;
    CampoDaChave campoDesde{};
};

std::uint8_t NumeroDoCampo(const leiaute::Registro& forma, std::string_view nome,
                           const leiaute::Campo** campo = nullptr) {
    for (const leiaute::Campo& c : leiaute::Campos(forma)) {
        if (c.nome == nome) {
            if (campo) *campo = &c;
            return c.numero;
        }
    }
    return 0;
}

CampoDaChave CampoDe(const leiaute::Registro& forma, std::string_view nome, bool soTerceiros) {
    const leiaute::Campo* c = nullptr;
    const std::uint8_t n = NumeroDoCampo(forma, nome, &c);
    return {n, c && c->tipo == leiaute::Tipo::Numero, soTerceiros, c ? c->nome : nome};
}

int AaaaMmDd(const util::Data& d) {
    return d.Vazia() ? 0 : d.Ano() * 10000 + static_cast<int>(d.Mes()) * 100 + static_cast<int>(d.Dia());
}

class Referencias final : public Verificacao {
public:
    explicit Referencias(Contexto& c) : c_(c), achados_(c.achados), planos_(NovoPlano) {}

    void Linha(const LinhaEFD& l) override {
        if (l.numero == 1) ini_ = AaaaMmDd(c_.dtIni);  // 0000, read by the check before any rule
        if (!l.forma) return;
        Plano& p = planos_.De(*l.forma);
        // A table's line with a field too few or too many still names its code when the line
        // reaches it: the uses of the code are not blamed for the line's fault.
        if (p.define >= 0) {
            const std::string_view codigo = l.Campo(p.campoDefine);
            if (!codigo.empty()) cadastros_[static_cast<std::size_t>(p.define)].Insere(HashDe(codigo), l.numero);
        }
        // A document with a faulty line still closes the previous one's items.
        for (std::size_t k : p.abreEscopo) chaves_[k].Limpa();
        if (!l.camposConferem) return;
        for (Plano::UsoNoPlano& u : p.usos) Usa(l, u);
        if (p.chave >= 0) ChaveUnicaDe(l, p);
    }

    void Fim() override { achados_.Conclui(); }

private:
    static std::unique_ptr<Plano> NovoPlano(const leiaute::Registro& forma) {
        auto p = std::make_unique<Plano>();
        for (std::size_t t = 0; t < kCadastros; ++t) {
            if (kTabelas[t].registro == forma.codigo) {
                p->define = static_cast<int>(t);
                p->campoDefine = NumeroDoCampo(forma, kTabelas[t].campo);
            }
        }
        for (const Uso& u : kUsos) {
            if (kTabelas[u.cadastro].registro == forma.codigo) continue;
            const leiaute::Campo* c = nullptr;
            if (const std::uint8_t n = NumeroDoCampo(forma, u.campo, &c)) {
                p->usos.push_back({n, u.cadastro, u.campo, c->tamanho, c->tamanhoFixo, {}});
                p->usos.back().ultimo.reserve(64);
            }
        }
        for (std::string_view r : kRegistrosDeEstabelecimento) {
            const leiaute::Campo* c = nullptr;
            if (r == forma.codigo && NumeroDoCampo(forma, "CNPJ", &c))
                p->usos.push_back({c->numero, kEstabelecimento, "CNPJ", c->tamanho, c->tamanhoFixo, {}});
        }
        for (std::size_t k = 0; k < kQuantasChaves; ++k) {
            const ChaveUnica& ch = kChaves[k];
            if (ch.escopo == forma.codigo) p->abreEscopo.push_back(k);
            if (ch.registro != forma.codigo) continue;
            p->chave = static_cast<int>(k);
            for (std::string_view resto = ch.campos; !resto.empty();) {
                const std::size_t espaco = resto.find(' ');
                std::string_view nome = resto.substr(0, espaco);
                const bool soTerceiros = nome.ends_with("@1");
                if (soTerceiros) nome.remove_suffix(2);
                p->camposChave.push_back(CampoDe(forma, nome, soTerceiros));
                resto = espaco == std::string_view::npos ? std::string_view{} : resto.substr(espaco + 1);
            }
            p->indEmit = NumeroDoCampo(forma, "IND_EMIT");
            if (!ch.campoDesde.empty()) p->campoDesde = CampoDe(forma, ch.campoDesde, false);
        }
        return p;
    }

    void Usa(const LinhaEFD& l, Plano::UsoNoPlano& u) {
        const std::string_view codigo = l.Campo(u.numero);
        if (codigo.empty()) return;
        if (codigo != u.ultimo) {
            if (u.tamanhoFixo ? codigo.size() != u.tamanho : (u.tamanho && codigo.size() > u.tamanho)) return;
            if (u.cadastro == kConta && codigo.starts_with(kDispensaDeEcd)) return;
            u.ultimo.assign(codigo);
            u.ultimoExiste = cadastros_[u.cadastro].Procura(HashDe(codigo)) != nullptr;
        }
        if (u.ultimoExiste) return;
        const Tabela& t = kTabelas[u.cadastro];
        achados_.Adiciona(l, u.nome, t.regra, [&] {
            return "O campo " + std::string(u.nome) + " tem " + Aspas(codigo) + ", que não está no cadastro de " +
                   std::string(t.nome) + " do arquivo: nenhum registro " + std::string(t.registro) + " tem " +
                   std::string(t.campo) + " igual a ele.";
        });
    }

    void ChaveUnicaDe(const LinhaEFD& l, const Plano& p) {
        const ChaveUnica& ch = kChaves[static_cast<std::size_t>(p.chave)];
        const bool terceiros = p.indEmit && l.Campo(p.indEmit) == "1";
        Hash h;
        for (const CampoDaChave& c : p.camposChave) {
            if (c.soTerceiros && !terceiros) continue;
            if (c.numerico)
                h.Numero(l.Campo(c.numero));
            else
                h.Campo(l.Campo(c.numero));
        }
        const bool comDesde = p.campoDesde.numero && ini_ >= ch.desde;
        if (comDesde) h.Campo(l.Campo(p.campoDesde.numero));
        const std::uint64_t* primeira = chaves_[static_cast<std::size_t>(p.chave)].Insere(h.Valor(), l.numero);
        if (!primeira) return;
        achados_.Adiciona(l, "", "chave-duplicada", [&] {
            std::string valores;
            auto junta = [&](const CampoDaChave& c) {
                if (!valores.empty()) valores += ", ";
                valores += std::string(c.nome) + " " + Aspas(l.Campo(c.numero));
            };
            for (const CampoDaChave& c : p.camposChave) {
                if (!c.soTerceiros || terceiros) junta(c);
            }
            if (comDesde) junta(p.campoDesde);
            return "O registro " + std::string(l.Reg()) + " repete a chave do registro da linha " +
                   std::to_string(*primeira) + " (" + valores + ")" +
                   (ch.escopo.empty() ? std::string() : " sob o mesmo registro " + std::string(ch.escopo)) +
                   "; o guia não admite dois registros com a mesma chave.";
        });
    }

    Contexto& c_;
    AchadosDoGrupo achados_;
    PlanosPorForma<Plano> planos_;
    int ini_ = 0;  // 0000 DT_INI as aaaammdd
    std::array<TabelaDeChaves, kCadastros> cadastros_;   // code → line of its table's register
    std::array<TabelaDeChaves, kQuantasChaves> chaves_;  // key → first line with it
};

}  // namespace

std::unique_ptr<Verificacao> NovaVerificacaoReferencias(Contexto& contexto) {
    return std::make_unique<Referencias>(contexto);
}

}  // namespace conferencia
