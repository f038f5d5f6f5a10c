// Block M against itself and against the documents of blocks A, C, D, F and I, where the
// guide ties them: M210/M610 add up the bases of the documents' revenues by COD_CONT and rate;
// M200/M600 consolidate the contributions of M210/M610 by regime and the credits discounted in
// M100/M500 and in 1100/1500; the deferrals of M100/M210 match M230 and M300 by code; M400/M800
// total, for each CST 04, 06, 07, 08 and 09, the revenues the documents declare with it. The lines of block M come after the documents and before block
// 1, so these are judged at the end of the file, from sums kept per code: memory grows with
// the codes of the file, never with its lines.
//
// The arithmetic inside one line or between a record and its children (M100 12 and 15, M210
// 16, M200 05 and 08, M400 against M410, …) is in Aritmetica.cpp.
#include <array>
#include <map>
#include <optional>

#include "conferencia/Contexto.h"
#include "conferencia/Decimal.h"

namespace conferencia {
namespace {

using leiaute::Campo;
using leiaute::Registro;

enum Tributo : std::uint8_t { kPis = 0, kCofins = 1 };

// The registers and fields of block M that differ between the two contributions.
struct Nomes {
    std::string_view credito, consolidacao, contribuicao, diferimento, diferidaAnterior, isentas, creditoAnterior;
    std::string_view cst;              // CST field of M400/M800
    std::string_view creditoDiferido;  // M100 VL_CRED_DIF, M500 VL_CRED_DIFER
    std::string_view aliquota;         // M210 ALIQ_PIS, M610 ALIQ_COFINS
};

constexpr Nomes kNomes[2] = {
    {"M100", "M200", "M210", "M230", "M300", "M400", "1100", "CST_PIS", "VL_CRED_DIF", "ALIQ_PIS"},
    {"M500", "M600", "M610", "M630", "M700", "M800", "1500", "CST_COFINS", "VL_CRED_DIFER", "ALIQ_COFINS"},
};

// Which documents' revenues count in M400/M800 Campo 03.
enum class Quando : std::uint8_t {
    Sempre,
    ServicoPrestado,     // A170: its A100 has IND_OPER 1
    Venda,               // C170: its C100 has IND_OPER 1, and is not an NF-e of an establishment
                         // that writes its NF-e consolidated (C010 IND_ESCRI 1)
    Consolidado,         // C181/C185, C491/C495: C010 IND_ESCRI 1 (or empty)
    Individual,          // C481/C485: C010 IND_ESCRI 2 (or empty)
    ReceitaF100,         // F100 with IND_OPER 1 or 2
};

// M400/M800 Campo 03: "o valor total da receita bruta no período, referente ao CST informado
// no campo 02, correspondendo à soma dos seguintes campos". The guide's list for M800 repeats
// the PIS/Pasep registers' names; the Cofins amounts are in their Cofins counterparts (C185,
// C495, C485, C385, C605, D205, D605). C010 IND_ESCRI is filled only when an establishment
// writes NF-e or ECF both ways (Campo 03): empty, whatever it writes counts.
struct Fonte {
    std::string_view registro;
    Tributo tributo;
    std::string_view valor;
    std::string_view cst;
    Quando quando;
};

constexpr Fonte kFontes[] = {
    {"A170", kPis, "VL_ITEM", "CST_PIS", Quando::ServicoPrestado},
    {"A170", kCofins, "VL_ITEM", "CST_COFINS", Quando::ServicoPrestado},
    {"C170", kPis, "VL_ITEM", "CST_PIS", Quando::Venda},
    {"C170", kCofins, "VL_ITEM", "CST_COFINS", Quando::Venda},
    {"C175", kPis, "VL_OPR", "CST_PIS", Quando::Sempre},
    {"C175", kCofins, "VL_OPR", "CST_COFINS", Quando::Sempre},
    {"C181", kPis, "VL_ITEM", "CST_PIS", Quando::Consolidado},
    {"C185", kCofins, "VL_ITEM", "CST_COFINS", Quando::Consolidado},
    {"C381", kPis, "VL_ITEM", "CST_PIS", Quando::Sempre},
    {"C385", kCofins, "VL_ITEM", "CST_COFINS", Quando::Sempre},
    {"C481", kPis, "VL_ITEM", "CST_PIS", Quando::Individual},
    {"C485", kCofins, "VL_ITEM", "CST_COFINS", Quando::Individual},
    {"C491", kPis, "VL_ITEM", "CST_PIS", Quando::Consolidado},
    {"C495", kCofins, "VL_ITEM", "CST_COFINS", Quando::Consolidado},
    {"C601", kPis, "VL_ITEM", "CST_PIS", Quando::Sempre},
    {"C605", kCofins, "VL_ITEM", "CST_COFINS", Quando::Sempre},
    {"D201", kPis, "VL_ITEM", "CST_PIS", Quando::Sempre},
    {"D205", kCofins, "VL_ITEM", "CST_COFINS", Quando::Sempre},
    {"D300", kPis, "VL_DOC", "CST_PIS", Quando::Sempre},
    {"D300", kCofins, "VL_DOC", "CST_COFINS", Quando::Sempre},
    {"D350", kPis, "VL_BRT", "CST_PIS", Quando::Sempre},
    {"D350", kCofins, "VL_BRT", "CST_COFINS", Quando::Sempre},
    {"D601", kPis, "VL_ITEM", "CST_PIS", Quando::Sempre},
    {"D605", kCofins, "VL_ITEM", "CST_COFINS", Quando::Sempre},
    {"F100", kPis, "VL_OPER", "CST_PIS", Quando::ReceitaF100},
    {"F100", kCofins, "VL_OPER", "CST_COFINS", Quando::ReceitaF100},
    {"F200", kPis, "VL_TOT_REC", "CST_PIS", Quando::Sempre},
    {"F200", kCofins, "VL_TOT_REC", "CST_COFINS", Quando::Sempre},
    {"F500", kPis, "VL_REC_CAIXA", "CST_PIS", Quando::Sempre},
    {"F500", kCofins, "VL_REC_CAIXA", "CST_COFINS", Quando::Sempre},
    {"F510", kPis, "VL_REC_CAIXA", "CST_PIS", Quando::Sempre},
    {"F510", kCofins, "VL_REC_CAIXA", "CST_COFINS", Quando::Sempre},
    {"F550", kPis, "VL_REC_COMP", "CST_PIS", Quando::Sempre},
    {"F550", kCofins, "VL_REC_COMP", "CST_COFINS", Quando::Sempre},
    {"F560", kPis, "VL_REC_COMP", "CST_PIS", Quando::Sempre},
    {"F560", kCofins, "VL_REC_COMP", "CST_COFINS", Quando::Sempre},
    {"I100", kPis, "VL_REC", "CST_PIS_COFINS", Quando::Sempre},
    {"I100", kCofins, "VL_REC", "CST_PIS_COFINS", Quando::Sempre},
};

// M210/M610 Campo 04, Validação: for COD_CONT 01, 51, 02, 52, 31 and 32, VL_BC_CONT is the sum
// of the bases of these documents' revenues (the guide lists the PIS/Pasep registers; the Cofins
// bases are in their Cofins counterparts). F100 counts "quando o valor do campo ALIQ_PIS não
// conste nas alíquotas da tabela 4.3.11", a table of rates in reais the layout table does not
// carry: a code an F100 reaches is not judged. F200 is left out: its revenues go to COD_CONT 04
// and 54 (the guide's table for F200), which the validation does not cover.
struct FonteDeBase {
    std::string_view registro;
    Tributo tributo;
    std::string_view base, aliquota, cst;
    Quando quando;
    bool incerta;
};

constexpr FonteDeBase kBases[] = {
    {"A170", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::ServicoPrestado, false},
    {"A170", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::ServicoPrestado, false},
    {"C170", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Venda, false},
    {"C170", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Venda, false},
    {"C175", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Sempre, false},
    {"C175", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Sempre, false},
    {"C181", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Consolidado, false},
    {"C185", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Consolidado, false},
    {"C381", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Sempre, false},
    {"C385", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Sempre, false},
    {"C481", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Individual, false},
    {"C485", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Individual, false},
    {"C491", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Consolidado, false},
    {"C495", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Consolidado, false},
    {"C601", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Sempre, false},
    {"C605", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Sempre, false},
    {"C870", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Sempre, false},
    {"C870", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Sempre, false},
    {"D201", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Sempre, false},
    {"D205", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Sempre, false},
    {"D300", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Sempre, false},
    {"D300", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Sempre, false},
    {"D350", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Sempre, false},
    {"D350", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Sempre, false},
    {"D601", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Sempre, false},
    {"D605", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Sempre, false},
    {"F100", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Sempre, true},
    {"F100", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Sempre, true},
    {"F500", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Sempre, false},
    {"F500", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Sempre, false},
    {"F550", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS", Quando::Sempre, false},
    {"F550", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_COFINS", Quando::Sempre, false},
    {"I100", kPis, "VL_BC_PIS", "ALIQ_PIS", "CST_PIS_COFINS", Quando::Sempre, false},
    {"I100", kCofins, "VL_BC_COFINS", "ALIQ_COFINS", "CST_PIS_COFINS", Quando::Sempre, false},
};

// Table 4.3.5 as M210/M610 Campo 02 gives it: the COD_CONT of a revenue's CST and percentage
// rate, with 0110 COD_INC_TRIB (1 non-cumulative, 2 cumulative, 3 both). 0 when Campo 04's
// validation does not add it up: CST 03 (by unit: COD_CONT 03 and 53 have no base in value),
// the CST of M400/M800, 49, and rates the table has no code for.
int CodCont(int cst, Milionesimos aliquota, Tributo t, char codIncTrib) {
    const Milionesimos basica = t == kPis ? 1'650'000 : 7'600'000;      // 1,65 % and 7,6 %
    const Milionesimos cumulativa = t == kPis ? 650'000 : 3'000'000;      // 0,65 % and 3 %
    const bool soCumulativo = codIncTrib == '2';
    const bool temCumulativo = soCumulativo || codIncTrib == '3';
    switch (cst) {
        case 1:
            if (aliquota == basica && !soCumulativo) return 1;
            if (aliquota == cumulativa && temCumulativo) return 51;
            return 0;
        case 2:
            return soCumulativo ? 52 : 2;
        case 5:
            return aliquota == cumulativa ? 31 : aliquota > 0 ? 32 : 0;
        default:
            return 0;
    }
}

// The CST of revenues without contribution to pay that M400/M800 consolidate (Campo 02). CST
// 05 at rate zero went there only up to program version 2.0.4a; from 2.0.5 every CST 05
// operation is in M210/M610.
constexpr std::array<int, 5> kCstIsentos = {4, 6, 7, 8, 9};

bool CstIsento(int cst) {
    for (int c : kCstIsentos)
        if (c == cst) return true;
    return false;
}

// "06" → 6; -1 when not two digits.
int Cst(std::string_view t) {
    if (t.size() != 2 || t[0] < '0' || t[0] > '9' || t[1] < '0' || t[1] > '9') return -1;
    return (t[0] - '0') * 10 + (t[1] - '0');
}

// A short code (COD_CRED, COD_CONT) as a key.
std::uint32_t Chave(std::string_view t) {
    std::uint32_t k = 0;
    for (std::size_t i = 0; i < t.size() && i < 4; ++i) k = (k << 8) | static_cast<unsigned char>(t[i]);
    return k;
}

std::uint8_t NumeroDoCampo(const Registro& forma, std::string_view nome) {
    for (const Campo& c : leiaute::Campos(forma))
        if (c.nome == nome) return c.numero;
    return 0;
}

std::string NomeCampo(const Registro& forma, std::uint8_t numero) {
    std::string n = std::to_string(numero);
    if (n.size() == 1) n = "0" + n;
    return "O campo " + n + " (" + std::string(leiaute::Campos(forma)[numero - 2u].nome) + ")";
}

// What a register form means here, and the numbers of the fields read from it.
enum class Papel : std::uint8_t {
    Nenhum,
    Abertura,          // 0000: IND_NAT_PJ
    Regime,            // 0110: COD_INC_TRIB
    DocumentoA,        // A100: IND_OPER
    Estabelecimento,   // C010: IND_ESCRI
    DocumentoC,        // C100: IND_OPER, COD_MOD
    Credito,           // M100/M500: VL_CRED_DESC, VL_CRED_DIF, COD_CRED
    Consolidacao,      // M200/M600: Campos 02, 03, 04, 09
    Contribuicao,      // M210/M610: COD_CONT, VL_CONT_PER, VL_CONT_DIFER_ANT, VL_BC_CONT, ALIQ
    Diferimento,       // M230/M630: COD_CRED, VL_CRED_DIF
    DiferidaAnterior,  // M300/M700: COD_CONT, VL_CONT_DIFER_ANT
    Isentas,           // M400/M800: CST, VL_TOT_REC
    CreditoAnterior,   // 1100/1500: VL_CRED_DESC_EFD
};

struct FonteNaForma {
    Tributo tributo;
    std::uint8_t valor, cst;
    Quando quando;
};

struct BaseNaForma {
    Tributo tributo;
    std::uint8_t base, aliquota, cst;
    Quando quando;
    bool incerta;
};

struct Forma {
    bool pronto = false;
    std::span<const Campo> leiaute;
    Papel papel = Papel::Nenhum;
    Tributo tributo = kPis;
    std::array<std::uint8_t, 5> campos{};
    std::array<FonteNaForma, 2> fontes{};
    std::uint8_t quantasFontes = 0;
    std::array<BaseNaForma, 2> bases{};
    std::uint8_t quantasBases = 0;
    std::uint8_t indOper = 0;   // F100's own IND_OPER
};

// A sum that stops being judged once one of its amounts cannot be read.
struct Soma {
    Milionesimos valor = 0;
    bool legivel = true;
    void Adiciona(std::optional<Milionesimos> v) {
        if (v) valor += *v;
        else legivel = false;
    }
};

struct Receita {
    Soma soma;
    std::uint64_t primeiraLinha = 0;
    std::string_view primeiroRegistro;   // a register code of the layout table: outlives the line
};

struct Isenta {   // the M400/M800 of one CST
    Soma total;
    std::uint64_t primeiraLinha = 0;
};

struct PorCodigo {   // a deferral in block M by its code
    Soma declarado, detalhado;       // M100 / M210, and M230 / M300
    std::uint64_t linhaDeclarado = 0, linhaDetalhado = 0;
};

struct BaseDoCodigo {   // one COD_CONT and rate: the documents' bases and M210's
    Soma documentos, declarada;
    std::uint64_t primeiraLinha = 0, linhaDeclarada = 0;
    std::string_view primeiroRegistro;
    bool incerta = false;
};

struct Apuracao {   // one contribution
    const Registro* formaConsolidacao = nullptr;
    std::uint64_t linhaConsolidacao = 0;
    std::array<std::optional<Milionesimos>, 4> consolidacao{};   // M200 02, 03, 04, 09
    Soma naoCumulativa, cumulativa;    // M210 VL_CONT_PER by regime
    Soma creditoDescontado;            // M100 VL_CRED_DESC
    Soma creditoAnterior;              // 1100 VL_CRED_DESC_EFD
    std::map<std::uint32_t, PorCodigo> creditosDiferidos;   // by COD_CRED
    std::map<std::uint32_t, PorCodigo> diferidasAnteriores; // by COD_CONT
    // By COD_CONT and rate (in millionths), in order of appearance: a file has a handful, and
    // its lines come in runs of one, so the last one found is looked at first.
    std::vector<std::pair<std::pair<int, std::int64_t>, BaseDoCodigo>> bases;
    std::size_t ultimaBase = 0;

    BaseDoCodigo& Base(int cod, Milionesimos aliquota) {
        const std::pair<int, std::int64_t> chave{cod, static_cast<std::int64_t>(aliquota)};
        if (ultimaBase < bases.size() && bases[ultimaBase].first == chave) return bases[ultimaBase].second;
        for (ultimaBase = 0; ultimaBase < bases.size(); ++ultimaBase)
            if (bases[ultimaBase].first == chave) return bases[ultimaBase].second;
        bases.emplace_back(chave, BaseDoCodigo{});
        return bases.back().second;
    }
    std::array<Receita, 100> receitas{};   // by CST
    std::array<Isenta, 100> isentas{};
};

class BlocoM final : public Verificacao {
public:
    explicit BlocoM(Contexto& c) : c_(c), formas_(leiaute::Registros().size()) {}

    void Linha(const LinhaEFD& l) override {
        if (!l.forma || !l.camposConferem) return;
        const Forma& f = FormaDe(*l.forma);
        campos_ = f.leiaute;
        for (std::uint8_t i = 0; i < f.quantasFontes; ++i) SomaReceita(l, f, f.fontes[i]);
        for (std::uint8_t i = 0; i < f.quantasBases; ++i) SomaBase(l, f, f.bases[i]);
        if (f.papel == Papel::Nenhum) return;
        Apuracao& a = apuracoes_[f.tributo];
        const auto campo = [&](std::size_t i) { return l.Campo(f.campos[i]); };
        const auto numero = [&](std::size_t i) { return Le(l, f.campos[i]); };
        switch (f.papel) {
            case Papel::Nenhum:
                break;
            case Papel::Abertura:
                cooperativa_ = campo(0) == "01" || campo(0) == "04";
                break;
            case Papel::Regime:
                codIncTrib_ = campo(0).empty() ? 0 : campo(0)[0];
                break;
            case Papel::DocumentoA:
                servicoPrestado_ = campo(0) == "1";
                break;
            case Papel::Estabelecimento:
                indEscri_ = campo(0).empty() ? 0 : campo(0)[0];
                break;
            case Papel::DocumentoC:
                venda_ = campo(0) == "1";
                nfe_ = campo(1) == "55";
                break;
            case Papel::Credito: {
                a.creditoDescontado.Adiciona(numero(0));
                PorCodigo& p = a.creditosDiferidos[Chave(campo(2))];
                p.declarado.Adiciona(numero(1));
                if (!p.linhaDeclarado) p.linhaDeclarado = l.numero;
                break;
            }
            case Papel::Consolidacao:
                if (a.formaConsolidacao) break;   // a second one is said by the structure check
                a.formaConsolidacao = l.forma;
                a.linhaConsolidacao = l.numero;
                for (std::size_t i = 0; i < 4; ++i) a.consolidacao[i] = numero(i);
                break;
            case Papel::Contribuicao: {
                (NaoCumulativa(campo(0)) ? a.naoCumulativa : Cumulativa(campo(0)) ? a.cumulativa : ignorada_)
                    .Adiciona(numero(1));
                PorCodigo& p = a.diferidasAnteriores[Chave(campo(0))];
                p.declarado.Adiciona(numero(2));
                if (!p.linhaDeclarado) p.linhaDeclarado = l.numero;
                const int cod = Cst(campo(0));
                const auto aliquota = numero(4);
                if (cod == 1 || cod == 2 || cod == 31 || cod == 32 || cod == 51 || cod == 52) {
                    if (!aliquota) break;
                    BaseDoCodigo& b = a.Base(cod, *aliquota);
                    b.declarada.Adiciona(numero(3));
                    if (!b.linhaDeclarada) b.linhaDeclarada = l.numero;
                }
                break;
            }
            case Papel::Diferimento: {
                PorCodigo& p = a.creditosDiferidos[Chave(campo(0))];
                p.detalhado.Adiciona(numero(1));
                if (!p.linhaDetalhado) p.linhaDetalhado = l.numero;
                break;
            }
            case Papel::DiferidaAnterior: {
                PorCodigo& p = a.diferidasAnteriores[Chave(campo(0))];
                p.detalhado.Adiciona(numero(1));
                if (!p.linhaDetalhado) p.linhaDetalhado = l.numero;
                break;
            }
            case Papel::Isentas: {
                const int cst = Cst(campo(0));
                if (cst < 0) break;
                Isenta& i = a.isentas[static_cast<std::size_t>(cst)];
                i.total.Adiciona(numero(1));
                if (!i.primeiraLinha) i.primeiraLinha = l.numero;
                break;
            }
            case Papel::CreditoAnterior:
                a.creditoAnterior.Adiciona(numero(0));
                break;
        }
    }

    void Fim() override {
        for (int t = 0; t < 2; ++t) {
            const Apuracao& a = apuracoes_[static_cast<std::size_t>(t)];
            const Nomes& n = kNomes[t];
            Consolidacao(a, n);
            Diferimentos(a.creditosDiferidos, n.credito, n.creditoDiferido, n.diferimento, "VL_CRED_DIF", "COD_CRED");
            Diferimentos(a.diferidasAnteriores, n.contribuicao, "VL_CONT_DIFER_ANT", n.diferidaAnterior,
                         "VL_CONT_DIFER_ANT", "COD_CONT");
            Isentas(a, n);
            Bases(a, n);
        }
    }

private:
    // A number field of the line, with no more decimals than its layout allows.
    std::optional<std::int64_t> Le(const LinhaEFD& l, std::uint8_t numero) const {
        return LeDecimal(l.Campo(numero), std::max<int>(campos_[numero - 2u].decimais, 0));
    }

    void Achado(std::uint64_t linha, std::string_view registro, std::string_view campo, std::string_view regra,
                std::string mensagem) {
        c_.achados.Adiciona(linha, registro, campo, regra, std::move(mensagem));
    }

    const Forma& FormaDe(const Registro& r) {
        Forma& f = formas_[static_cast<std::size_t>(&r - leiaute::Registros().data())];
        if (f.pronto) return f;
        f.pronto = true;
        f.leiaute = leiaute::Campos(r);
        for (const Fonte& fonte : kFontes) {
            if (fonte.registro != r.codigo || f.quantasFontes == f.fontes.size()) continue;
            const std::uint8_t valor = NumeroDoCampo(r, fonte.valor), cst = NumeroDoCampo(r, fonte.cst);
            if (valor && cst) f.fontes[f.quantasFontes++] = {fonte.tributo, valor, cst, fonte.quando};
            if (fonte.quando == Quando::ReceitaF100) f.indOper = NumeroDoCampo(r, "IND_OPER");
        }
        for (const FonteDeBase& fonte : kBases) {
            if (fonte.registro != r.codigo || f.quantasBases == f.bases.size()) continue;
            const std::uint8_t base = NumeroDoCampo(r, fonte.base), aliquota = NumeroDoCampo(r, fonte.aliquota),
                               cst = NumeroDoCampo(r, fonte.cst);
            if (base && aliquota && cst)
                f.bases[f.quantasBases++] = {fonte.tributo, base, aliquota, cst, fonte.quando, fonte.incerta};
        }
        auto papel = [&](Papel p, Tributo t, std::initializer_list<std::string_view> nomes) {
            f.papel = p;
            f.tributo = t;
            std::size_t i = 0;
            for (std::string_view nome : nomes) {
                f.campos[i] = NumeroDoCampo(r, nome);
                if (!f.campos[i++]) f.papel = Papel::Nenhum;   // a form without them is not read
            }
        };
        if (r.codigo == "0000") papel(Papel::Abertura, kPis, {"IND_NAT_PJ"});
        else if (r.codigo == "0110") papel(Papel::Regime, kPis, {"COD_INC_TRIB"});
        else if (r.codigo == "A100") papel(Papel::DocumentoA, kPis, {"IND_OPER"});
        else if (r.codigo == "C010") papel(Papel::Estabelecimento, kPis, {"IND_ESCRI"});
        else if (r.codigo == "C100") papel(Papel::DocumentoC, kPis, {"IND_OPER", "COD_MOD"});
        for (std::uint8_t t = 0; t < 2; ++t) {
            const Nomes& n = kNomes[t];
            const Tributo tr = static_cast<Tributo>(t);
            if (r.codigo == n.credito) papel(Papel::Credito, tr, {"VL_CRED_DESC", n.creditoDiferido, "COD_CRED"});
            else if (r.codigo == n.consolidacao)
                papel(Papel::Consolidacao, tr,
                      {"VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC", "VL_TOT_CRED_DESC_ANT", "VL_TOT_CONT_CUM_PER"});
            else if (r.codigo == n.contribuicao)
                papel(Papel::Contribuicao, tr, {"COD_CONT", "VL_CONT_PER", "VL_CONT_DIFER_ANT", "VL_BC_CONT", n.aliquota});
            else if (r.codigo == n.diferimento) papel(Papel::Diferimento, tr, {"COD_CRED", "VL_CRED_DIF"});
            else if (r.codigo == n.diferidaAnterior) papel(Papel::DiferidaAnterior, tr, {"COD_CONT", "VL_CONT_DIFER_ANT"});
            else if (r.codigo == n.isentas) papel(Papel::Isentas, tr, {n.cst, "VL_TOT_REC"});
            else if (r.codigo == n.creditoAnterior) papel(Papel::CreditoAnterior, tr, {"VL_CRED_DESC_EFD"});
        }
        return f;
    }

    // --- M400/M800: the revenues of the documents by CST ---

    // Whether a document line's revenue counts, by the document it is in.
    bool Conta(const LinhaEFD& l, const Forma& f, Quando quando) const {
        switch (quando) {
            case Quando::Sempre:
                return true;
            case Quando::ServicoPrestado:
                return servicoPrestado_;
            case Quando::Venda:
                return venda_ && !(nfe_ && indEscri_ == '1');
            case Quando::Consolidado:
                return indEscri_ != '2';
            case Quando::Individual:
                return indEscri_ != '1';
            case Quando::ReceitaF100: {
                const std::string_view ind = l.Campo(f.indOper);
                return ind == "1" || ind == "2";
            }
        }
        return false;
    }

    void SomaReceita(const LinhaEFD& l, const Forma& f, const FonteNaForma& fonte) {
        const int cst = Cst(l.Campo(fonte.cst));
        if (!CstIsento(cst) || !Conta(l, f, fonte.quando)) return;   // only these are consolidated in M400/M800
        Receita& r = apuracoes_[fonte.tributo].receitas[static_cast<std::size_t>(cst)];
        r.soma.Adiciona(Le(l, fonte.valor));
        if (!r.primeiraLinha) {
            r.primeiraLinha = l.numero;
            r.primeiroRegistro = l.forma->codigo;
        }
    }

    void Isentas(const Apuracao& a, const Nomes& n) {
        for (int cst : kCstIsentos) {
            const Receita& r = a.receitas[static_cast<std::size_t>(cst)];
            const Isenta& i = a.isentas[static_cast<std::size_t>(cst)];
            if (!r.soma.legivel || !i.total.legivel || r.soma.valor == i.total.valor) continue;
            const std::string codigo = (cst < 10 ? "0" : "") + std::to_string(cst);
            const std::string receitas =
                r.primeiraLinha ? "as receitas com " + std::string(n.cst) + " " + codigo +
                                      " dos documentos dos blocos A, C, D, F e I (a primeira na linha " +
                                      std::to_string(r.primeiraLinha) + ", " + std::string(r.primeiroRegistro) +
                                      ") somam " + FormataDecimal(r.soma.valor)
                                : "os documentos dos blocos A, C, D, F e I não têm receita com " + std::string(n.cst) +
                                      " " + codigo;
            if (!i.primeiraLinha) {
                Achado(0, n.isentas, n.cst, "receitas-nao-tributadas",
                       "Falta o " + std::string(n.isentas) + " com " + std::string(n.cst) + " " + codigo + ": " + receitas +
                           ", e o guia consolida num " + std::string(n.isentas) +
                           " as receitas de cada CST 04, 06, 07, 08 e 09.");
            } else {
                Achado(i.primeiraLinha, n.isentas, "VL_TOT_REC", "receitas-nao-tributadas",
                       "VL_TOT_REC dos " + std::string(n.isentas) + " com " + std::string(n.cst) + " " + codigo + " soma " +
                           FormataDecimal(i.total.valor) + ", mas " + receitas + ".");
            }
        }
    }

    // --- M210/M610 Campo 04: the bases of the documents by COD_CONT and rate ---

    void SomaBase(const LinhaEFD& l, const Forma& f, const BaseNaForma& fonte) {
        const int cst = Cst(l.Campo(fonte.cst));
        if (cst != 1 && cst != 2 && cst != 5) return;
        const auto aliquota = Le(l, fonte.aliquota);
        if (!aliquota || !Conta(l, f, fonte.quando)) return;
        const int cod = CodCont(cst, *aliquota, fonte.tributo, codIncTrib_);
        if (!cod) return;
        BaseDoCodigo& b = apuracoes_[fonte.tributo].Base(cod, *aliquota);
        b.documentos.Adiciona(Le(l, fonte.base));
        b.incerta = b.incerta || fonte.incerta;
        if (!b.primeiraLinha) {
            b.primeiraLinha = l.numero;
            b.primeiroRegistro = l.forma->codigo;
        }
    }

    void Bases(const Apuracao& a, const Nomes& n) {
        if (cooperativa_) return;   // a cooperative's base is its M211's (Campo 04, "caso contrário")
        for (const auto& [chave, b] : a.bases) {
            if (b.incerta || !b.documentos.legivel || !b.declarada.legivel || b.documentos.valor == b.declarada.valor)
                continue;
            const std::string codigo = (chave.first < 10 ? "0" : "") + std::to_string(chave.first);
            const std::string qual = std::string(n.contribuicao) + " com COD_CONT " + codigo + " e " +
                                     std::string(n.aliquota) + " " + FormataDecimal(chave.second, 4);
            const std::string documentos =
                b.primeiraLinha ? "as bases de cálculo das receitas dos documentos que a tabela 4.3.5 leva a esse "
                                  "código e alíquota (a primeira na linha " +
                                      std::to_string(b.primeiraLinha) + ", " + std::string(b.primeiroRegistro) +
                                      ") somam " + FormataDecimal(b.documentos.valor)
                                : "nenhum documento tem receita que a tabela 4.3.5 leve a esse código e alíquota";
            if (!b.linhaDeclarada)
                Achado(0, n.contribuicao, "VL_BC_CONT", "base-da-contribuicao",
                       "Falta o " + qual + ": " + documentos + ".");
            else
                Achado(b.linhaDeclarada, n.contribuicao, "VL_BC_CONT", "base-da-contribuicao",
                       "VL_BC_CONT do " + qual + " soma " + FormataDecimal(b.declarada.valor) + ", mas " + documentos +
                           ".");
        }
    }

    // --- M200/M600 ---

    // Table 4.3.5: COD_CONT of the non-cumulative regime, and of the cumulative one. 32 (sales to
    // the Manaus free zone) is of the regime the company is in: cumulative only when 0110
    // COD_INC_TRIB is 2 (M200 Campos 02 and 09). 99 (payroll, M350) is in neither.
    bool NaoCumulativa(std::string_view cod) const {
        return cod == "01" || cod == "02" || cod == "03" || cod == "04" || cod == "71" ||
               (cod == "32" && codIncTrib_ != '2');
    }
    bool Cumulativa(std::string_view cod) const {
        return cod == "31" || cod == "51" || cod == "52" || cod == "53" || cod == "54" || cod == "72" ||
               (cod == "32" && codIncTrib_ == '2');
    }

    // M200/M600 Campo 02: the sum of VL_CONT_PER of the M210/M610 of the non-cumulative
    // regime; Campo 09: of the cumulative one; Campo 03: the sum of VL_CRED_DESC of M100/M500;
    // Campo 04: the sum of VL_CRED_DESC_EFD of 1100/1500.
    void Consolidacao(const Apuracao& a, const Nomes& n) {
        if (!a.formaConsolidacao) return;   // a missing M200 is said by the structure check
        const Registro& forma = *a.formaConsolidacao;
        const std::string_view campos[4] = {"VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC", "VL_TOT_CRED_DESC_ANT",
                                            "VL_TOT_CONT_CUM_PER"};
        const Soma* somas[4] = {&a.naoCumulativa, &a.creditoDescontado, &a.creditoAnterior, &a.cumulativa};
        const std::string regimeNc = codIncTrib_ == '2' ? "01, 02, 03, 04 e 71" : "01, 02, 03, 04, 32 e 71";
        const std::string regimeCum = codIncTrib_ == '2' ? "31, 32, 51, 52, 53, 54 e 72" : "31, 51, 52, 53, 54 e 72";
        const std::string origem[4] = {
            "a soma de VL_CONT_PER dos " + std::string(n.contribuicao) + " da contribuição não cumulativa (COD_CONT " +
                regimeNc + ")",
            "a soma de VL_CRED_DESC dos " + std::string(n.credito),
            "a soma de VL_CRED_DESC_EFD dos " + std::string(n.creditoAnterior),
            "a soma de VL_CONT_PER dos " + std::string(n.contribuicao) + " da contribuição cumulativa (COD_CONT " +
                regimeCum + ")",
        };
        const std::string_view regras[4] = {"contribuicao-consolidada", "credito-consolidado", "credito-consolidado",
                                            "contribuicao-consolidada"};
        for (std::size_t i = 0; i < 4; ++i) {
            if (!a.consolidacao[i] || !somas[i]->legivel || *a.consolidacao[i] == somas[i]->valor) continue;
            Achado(a.linhaConsolidacao, n.consolidacao, campos[i], regras[i],
                   NomeCampo(forma, NumeroDoCampo(forma, campos[i])) + " tem " + FormataDecimal(*a.consolidacao[i]) +
                       ", mas " + origem[i] + " dá " + FormataDecimal(somas[i]->valor) + ".");
        }
    }

    // --- deferrals ---

    // M100/M500 Campo 11: "o somatório dos respectivos campos dos registros M100 [igual] ao
    // somatório dos campos VL_CRED_DIF dos registros M230, para o mesmo COD_CRED"; M210/M610
    // VL_CONT_DIFER_ANT: "a soma dos valores deste campo de todos os registros M210 [igual] a soma
    // dos campos VL_CONT_DIFER_ANT dos registros M300, para um mesmo COD_CONT".
    void Diferimentos(const std::map<std::uint32_t, PorCodigo>& porCodigo, std::string_view registro,
                      std::string_view campo, std::string_view detalhe, std::string_view campoDetalhe,
                      std::string_view codigo) {
        for (const auto& [chave, p] : porCodigo) {
            if (!p.declarado.legivel || !p.detalhado.legivel || p.declarado.valor == p.detalhado.valor) continue;
            std::string cod;
            for (std::uint32_t k = chave; k; k >>= 8) cod.insert(cod.begin(), static_cast<char>(k & 0xFF));
            const std::uint64_t linha = p.linhaDeclarado ? p.linhaDeclarado : p.linhaDetalhado;
            Achado(linha, p.linhaDeclarado ? registro : detalhe, p.linhaDeclarado ? campo : campoDetalhe, "diferimento",
                   "Com " + std::string(codigo) + " " + Aspas(cod) + ", " + std::string(campo) + " dos " +
                       std::string(registro) + " soma " + FormataDecimal(p.declarado.valor) + ", mas " +
                       std::string(campoDetalhe) + " dos " + std::string(detalhe) + " soma " +
                       FormataDecimal(p.detalhado.valor) + "; o guia pede as duas somas iguais para o mesmo código.");
        }
    }

    Contexto& c_;
    std::span<const Campo> campos_;       // the fields of the line's register form
    std::vector<Forma> formas_;   // by the form's place in leiaute::Registros()
    std::array<Apuracao, 2> apuracoes_;
    Soma ignorada_;
    // The context of the document lines: the last 0110, A100, C010 and C100 (the texts are
    // short codes kept by value).
    char codIncTrib_ = 0;   // 0 when empty
    char indEscri_ = 0;
    bool cooperativa_ = false;
    bool servicoPrestado_ = false;
    bool venda_ = false;
    bool nfe_ = false;
};

}  // namespace

std::unique_ptr<Verificacao> NovaVerificacaoBlocoM(Contexto& contexto) { return std::make_unique<BlocoM>(contexto); }

}  // namespace conferencia
