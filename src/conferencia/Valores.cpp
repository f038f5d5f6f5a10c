// Values the layout table cannot say: the CST and document model tables, the check digits of
// CNPJ, CPF and access keys, states and municipalities, the layout version in force, the dates
// the guide ties to the period, the fields a register requires only in some documents, and
// the account the guide requires from November 2017.
#include <array>
#include <cstdio>
#include <memory>

#include "conferencia/AchadosDoGrupo.h"
#include "conferencia/Chaves.h"
#include "conferencia/Contexto.h"
#include "conferencia/Dispensas.h"
#include "conferencia/PlanosPorForma.h"
#include "util/Validador.h"

namespace conferencia {
namespace {

// Tables 4.3.3 and 4.3.4 (Tabelas II and III of IN RFB 1.009/2010): the same codes for PIS/Pasep
// and Cofins.
constexpr std::string_view kCst =
    "01,02,03,04,05,06,07,08,09,49,50,51,52,53,54,55,56,60,61,62,63,64,65,66,67,70,71,"
    "72,73,74,75,98,99";
// Table 4.1.1 as both of the guide's printings give it: Cap. II's lists 60 and 66, Cap. III's
// leaves them out.
constexpr std::string_view kModelos =
    "01,1B,02,2D,2E,04,06,07,08,8B,09,10,11,13,14,15,16,17,18,20,21,22,23,24,25,26,"
    "27,28,29,55,57,59,60,63,65,66,67";

// Two-digit codes as a 100-entry table, for the CSTs read on every item line.
struct Tabela100 {
    std::array<bool, 100> tem{};
    explicit Tabela100(std::string_view lista) {
        for (std::size_t i = 0; i + 1 < lista.size(); i += 3)
            tem[static_cast<std::size_t>((lista[i] - '0') * 10 + (lista[i + 1] - '0'))] = true;
    }
    bool Contem(std::string_view v) const {
        return v.size() == 2 && v[0] >= '0' && v[0] <= '9' && v[1] >= '0' && v[1] <= '9' &&
               tem[static_cast<std::size_t>((v[0] - '0') * 10 + (v[1] - '0'))];
    }
};

std::string ListaLegivel(std::string_view lista) {
    std::string s;
    for (char c : lista) s += c == ',' ? std::string(", ") : std::string(1, c);
    return s;
}

bool SoDigitos(std::string_view t) {
    for (char c : t) {
        if (c < '0' || c > '9') return false;
    }
    return !t.empty();
}

// A date of the file (ddmmaaaa) as aaaammdd; 0 when it is not a date that exists (the field
// check says so).
int Data(std::string_view t) {
    if (t.size() != 8 || !SoDigitos(t)) return 0;
    const int d = (t[0] - '0') * 10 + (t[1] - '0'), m = (t[2] - '0') * 10 + (t[3] - '0');
    const int a = (t[4] - '0') * 1000 + (t[5] - '0') * 100 + (t[6] - '0') * 10 + (t[7] - '0');
    static constexpr int kDias[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1 || d > kDias[m - 1]) return 0;
    if (m == 2 && d == 29 && !(a % 4 == 0 && (a % 100 != 0 || a % 400 == 0))) return 0;
    return a * 10000 + m * 100 + d;
}

int Data(const util::Data& d) {
    return d.Vazia() ? 0 : d.Ano() * 10000 + static_cast<int>(d.Mes()) * 100 + static_cast<int>(d.Dia());
}

std::string Legivel(int aaaammdd) {
    char s[24];
    std::snprintf(s, sizeof s, "%02d/%02d/%04d", aaaammdd % 100, aaaammdd / 100 % 100, aaaammdd / 10000);
    return s;
}

// Digits as a number; a text that is no number gives -1.
long long Numero(std::string_view t) {
    long long n = 0;
    if (t.empty() || t.size() > 18) return -1;
    for (char c : t) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The states' IBGE codes: the first two digits of an access key and of a municipality code.
int CodigoDaUf(std::string_view uf) {
    static constexpr std::pair<std::string_view, int> kUfs[] = {
        {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22},
        {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32},
        {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
    for (const auto& [sigla, codigo] : kUfs) {
        if (sigla == uf) return codigo;
    }
    return 0;
}

// The access key's check digit: modulo 11 over the first 43 digits, weights 2 to 9 from the
// right, 0 when the remainder is 0 or 1.
int DigitoDaChave(std::string_view chave) {
    int soma = 0, peso = 2;
    for (std::size_t i = 43; i-- > 0;) {
        soma += (chave[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Table 3.1.1: each layout version and the first period it serves. A file uses the version in
// force at its DT_FIN; before July 2012 both 001 and 002 serve.
struct Vigencia {
    int versao;
    int desde;
};
constexpr Vigencia kVersoes[] = {{1, 20110401}, {2, 20110401}, {3, 20120701},
                                 {4, 20180601}, {5, 20190101}, {6, 20200101}};

// The fields the rules below name, found once per register form. Some names stand for the same
// role in several registers (the access key, the document's second date).
enum Nomeado : std::uint8_t {
    fIndOper,
    fIndEmit,
    fCodPart,
    fCodMod,
    fCodSit,
    fSer,
    fNumDoc,
    fDtDoc,
    fCodVer,
    fIndSitEsp,
    fDtIni,
    fDtFin,
    fUf,
    fCodIncTrib,
    fIndRegCum,
    fCodPais,
    fCnpj,
    fCpf,
    fCodMun,
    fCfop,
    fChave,
    fSegundaData,
    kNomeados
};
constexpr std::pair<std::string_view, Nomeado> kNomes[] = {
    {"IND_OPER", fIndOper},
    {"IND_EMIT", fIndEmit},
    {"COD_PART", fCodPart},
    {"COD_MOD", fCodMod},
    {"COD_SIT", fCodSit},
    {"SER", fSer},
    {"NUM_DOC", fNumDoc},
    {"DT_DOC", fDtDoc},
    {"COD_VER", fCodVer},
    {"IND_SIT_ESP", fIndSitEsp},
    {"DT_INI", fDtIni},
    {"DT_FIN", fDtFin},
    {"UF", fUf},
    {"COD_INC_TRIB", fCodIncTrib},
    {"IND_REG_CUM", fIndRegCum},
    {"COD_PAIS", fCodPais},
    {"CNPJ", fCnpj},
    {"CPF", fCpf},
    {"COD_MUN", fCodMun},
    {"CFOP", fCfop},
    {"CHV_NFE", fChave},
    {"CHV_CTE", fChave},
    {"CHV_DOCe", fChave},
    {"DT_E_S", fSegundaData},
    {"DT_EXE_SERV", fSegundaData},
    {"DT_ENT", fSegundaData},
    {"DT_A_P", fSegundaData},
};

// Checks by field name, in every register that has the field.
enum class Acao : std::uint8_t {
    CstPis,
    CstCofins,
    Modelo,
    Cnpj,
    Cpf,
    CnpjOuCpf,
    Uf,
    Municipio,
    Conta,
    AteOFim,
    AntesDoFim,
    NoPeriodo
};
struct PorNome {
    std::string_view campo;
    Acao acao;
    bool seSemLista;  // only where the layout lists no valid values (those are the field check's)
};
constexpr PorNome kPorNome[] = {
    {"CST_PIS", Acao::CstPis, true},
    {"CST_PIS_SUSP", Acao::CstPis, true},
    {"CST_PIS_COFINS", Acao::CstPis, true},
    {"CST_COFINS", Acao::CstCofins, true},
    {"CST_COFINS_SUSP", Acao::CstCofins, true},
    {"COD_MOD", Acao::Modelo, true},
    {"CNPJ", Acao::Cnpj, false},
    {"CNPJ_EST", Acao::Cnpj, false},
    {"CNPJ_SUC", Acao::Cnpj, false},
    {"CNPJ_SUCED", Acao::Cnpj, false},
    {"CPF", Acao::Cpf, false},
    {"CNPJ_CPF", Acao::CnpjOuCpf, false},
    {"CNPJ_CPF_PART", Acao::CnpjOuCpf, false},
    {"CPF_CNPJ_ADQU", Acao::CnpjOuCpf, false},
    {"UF", Acao::Uf, false},
    {"COD_MUN", Acao::Municipio, false},
    {"COD_CTA", Acao::Conta, false},
};

// Dates the guide ties to the period, register by register.
struct DataLimitada {
    std::string_view registro;
    std::string_view campo;
    Acao acao;
};
constexpr DataLimitada kDatas[] = {
    {"0205", "DT_FIM", Acao::AntesDoFim},   // Campo 04: "menor que o valor no campo DT_FIN do registro 0000"
    {"0500", "DT_ALT", Acao::AteOFim},      // Campo 02: "a data não pode ser maior que a constante no campo DT_FIN"
    {"0600", "DT_ALT", Acao::AteOFim},      // Campo 02: the same
    {"C405", "DT_DOC", Acao::AteOFim},      // Campo 02: "menor ou igual à DT_FIN deste arquivo"
    {"C490", "DT_DOC_INI", Acao::AteOFim},  // Campo 02: "menor ou igual ao valor do campo DT_FIN"
    {"C490", "DT_DOC_FIN", Acao::AteOFim},  // Campo 03: the same
    {"D350", "DT_DOC", Acao::AteOFim},      // Campo 05: "menor ou igual à DT_FIN deste arquivo"
    {"F600", "DT_RET", Acao::AteOFim},      // Campo 03: the same
    {"F800", "DT_EVEN", Acao::AteOFim},     // Campo 03: the same
    {"M300", "DT_RECEB", Acao::NoPeriodo},  // Campo 08: "compreendida no período da atual escrituração"
    {"M700", "DT_RECEB", Acao::NoPeriodo},  // Campo 08
};

// Documents whose issue date or second date (entry, execution, acquisition) must fall in the
// period: the guide's validation of both fields in C100, A100, C500, D100 and D500. In C100 and
// C500 the second date is also never before the issue.
struct DatasDoDocumento {
    std::string_view registro;
    bool segundaNaoAntes;
};
constexpr DatasDoDocumento kDocumentos[] = {
    {"C100", true}, {"A100", false}, {"C500", true}, {"D100", false}, {"D500", false}};

// Fields required only in some documents. A row applies when both conditions hold (an empty
// second condition always holds) and the period starts on or after `desde`.
struct Condicional {
    std::string_view registro;
    std::string_view campo;
    std::string_view condicao;
    std::string_view valores;
    std::string_view condicao2;
    std::string_view valores2;
    int desde;
    std::string_view porque;  // for the message
};
constexpr Condicional kCondicionais[] = {
    // C100 Campo 09: the key of own-issued NF-e and NFC-e; of third parties' NF-e from April 2012.
    {"C100", "CHV_NFE", "COD_MOD", "55,65", "IND_EMIT", "0", 0, "em NF-e e NFC-e de emissão própria"},
    {"C100", "CHV_NFE", "COD_MOD", "55", "IND_EMIT", "1", 20120401, "em NF-e de terceiros a partir de abril de 2012"},
    // C100 Campo 07: the series of NF-e, and of own-issued NFC-e ("000" when there is none).
    {"C100", "SER", "COD_MOD", "55", "", "", 0, "em NF-e (\"000\" quando não há série)"},
    {"C100", "SER", "COD_MOD", "65", "IND_EMIT", "0", 0, "em NFC-e de emissão própria (\"000\" quando não há série)"},
    // C100 Campo 11: "nas operações de entradas de produtos este campo é sempre de preenchimento obrigatório".
    {"C100", "DT_E_S", "IND_OPER", "0", "", "", 0, "nas entradas"},
    // A100 Campo 04 and F100 Campo 03: the participant of contracted services and of operations with credit.
    {"A100", "COD_PART", "IND_OPER", "0", "", "", 0, "nos serviços contratados (IND_OPER 0)"},
    {"F100", "COD_PART", "IND_OPER", "0", "", "", 0, "nas operações com direito a crédito (IND_OPER 0)"},
    // D100 Campo 10: the CT-e key "a partir de abril de 2012 em todas as situações".
    {"D100", "CHV_CTE", "COD_MOD", "57", "", "", 20120401, "em CT-e (modelo 57) a partir de abril de 2012"},
    // C500 Campo 15: the key of NF3e and NF-e from January 2020.
    {"C500", "CHV_DOCe", "COD_MOD", "55,66", "", "", 20200101, "nos modelos 55 e 66 a partir de janeiro de 2020"},
    // 0150 Campo 08: "obrigatório se campo COD_PAIS for igual a 01058 ou 1058 (Brasil)".
    {"0150", "COD_MUN", "COD_PAIS", "1058,01058", "", "", 0, "para participante do Brasil (COD_PAIS 1058)"},
};

// Registers with special rules beyond the tables above.
enum class Especial : std::uint8_t { Nenhum, R0000, R0110, R0140, R0150, Estabelecimento, C100, C170, C500, D100 };

struct Passo {
    Acao acao;
    std::uint8_t campo;
    std::string_view nome;
};
struct CondicionalNoPlano {
    const Condicional* regra;
    std::uint8_t campo, condicao, condicao2;
};
struct Plano {
    Especial especial = Especial::Nenhum;
    std::array<std::uint8_t, kNomeados> n{};
    std::vector<Passo> passos;
    std::vector<CondicionalNoPlano> condicionais;
    const DatasDoDocumento* documento = nullptr;
};

class Valores final : public Verificacao {
public:
    explicit Valores(Contexto& c) : c_(c), achados_(c.achados), planos_(NovoPlano), cst_(kCst) {}

    void Linha(const LinhaEFD& l) override {
        if (l.numero == 1) {  // 0000, read by the check before any rule: the period as numbers, once
            ini_ = Data(c_.dtIni);
            fim_ = Data(c_.dtFin);
        }
        if (!l.camposConferem) return;
        Plano& p = planos_.De(*l.forma);
        for (const Passo& s : p.passos) Confere(l, s);
        for (const CondicionalNoPlano& cp : p.condicionais) Condicao(l, cp);
        if (p.documento) DatasNoPeriodo(l, p);
        switch (p.especial) {
            case Especial::Nenhum:
                break;
            case Especial::R0000:
                Abertura(l, p);
                break;
            case Especial::R0110:
                Regime(l, p);
                break;
            case Especial::R0140:
                Estabelecimento0140(l, p);
                break;
            case Especial::R0150:
                Participante(l, p);
                break;
            case Especial::Estabelecimento:
                cnpjDoEstabelecimento_.assign(l.Campo(p.n[fCnpj]));
                break;
            case Especial::C100:
            case Especial::C500:
            case Especial::D100:
                Documento(l, p);
                break;
            case Especial::C170:
                Cfop(l, p);
                break;
        }
    }

    void Fim() override { achados_.Conclui(); }

private:
    template <class Mensagem>
    void Achado(const LinhaEFD& l, std::string_view campo, std::string_view regra, Mensagem&& mensagem) {
        achados_.Adiciona(l, campo, regra, std::forward<Mensagem>(mensagem));
    }

    static std::unique_ptr<Plano> NovoPlano(const leiaute::Registro& forma) {
        auto p = std::make_unique<Plano>();
        const std::string_view reg = forma.codigo;
        auto numero = [&](std::string_view nome) -> std::uint8_t {
            for (const leiaute::Campo& c : leiaute::Campos(forma)) {
                if (c.nome == nome) return c.numero;
            }
            return 0;
        };
        for (const leiaute::Campo& c : leiaute::Campos(forma)) {
            for (const auto& [nome, papel] : kNomes) {
                if (c.nome == nome) p->n[papel] = c.numero;
            }
            for (const PorNome& pn : kPorNome) {
                if (c.nome != pn.campo || (pn.seSemLista && !c.valores.empty())) continue;
                // The account is the revenue and credit registers' (blocks A to 1), not 0500's own.
                if (pn.acao == Acao::Conta && (reg[0] == '0' || reg[0] == '9' || reg[0] == 'P')) continue;
                p->passos.push_back({pn.acao, c.numero, c.nome});
            }
        }
        for (const DataLimitada& d : kDatas) {
            if (d.registro == reg) p->passos.push_back({d.acao, numero(d.campo), d.campo});
        }
        for (const DatasDoDocumento& d : kDocumentos) {
            if (d.registro == reg) p->documento = &d;
        }
        for (const Condicional& k : kCondicionais) {
            if (k.registro == reg)
                p->condicionais.push_back({&k, numero(k.campo), numero(k.condicao), numero(k.condicao2)});
        }
        if (reg == "0000")
            p->especial = Especial::R0000;
        else if (reg == "0110")
            p->especial = Especial::R0110;
        else if (reg == "0140")
            p->especial = Especial::R0140;
        else if (reg == "0150")
            p->especial = Especial::R0150;
        else if (reg == "C100")
            p->especial = Especial::C100;
        else if (reg == "C170")
            p->especial = Especial::C170;
        else if (reg == "C500")
            p->especial = Especial::C500;
        else if (reg == "D100")
            p->especial = Especial::D100;
        else if (reg.substr(1) == "010" && reg[0] != '1')
            p->especial = Especial::Estabelecimento;
        return p;
    }

    // Checks by field name.
    void Confere(const LinhaEFD& l, const Passo& s) {
        const std::string_view v = l.Campo(s.campo);
        if (s.acao == Acao::Conta) {
            if (v.empty()) Conta(l, s);
            return;
        }
        if (v.empty()) return;
        switch (s.acao) {
            case Acao::CstPis:
            case Acao::CstCofins:
                if (!cst_.Contem(v))
                    Achado(l, s.nome, s.acao == Acao::CstPis ? "cst-pis" : "cst-cofins", [&] {
                        return std::string("O campo " + std::string(s.nome) + " tem " + Aspas(v) +
                                           ", que não é um CST da tabela " +
                                           (s.acao == Acao::CstPis ? "4.3.3 (PIS/Pasep)" : "4.3.4 (Cofins)") + ": " +
                                           ListaLegivel(kCst) + ".");
                    });
                break;
            case Acao::Modelo:
                if (!NaLista(kModelos, v))
                    Achado(l, s.nome, "modelo-documento", [&] {
                        return std::string("O campo COD_MOD tem " + Aspas(v) +
                                           ", que não é um código da tabela 4.1.1 de modelos de documentos fiscais.");
                    });
                break;
            case Acao::Cnpj:
            case Acao::Cpf:
            case Acao::CnpjOuCpf: {
                // A field of either holds a CPF when it has 11 digits. A CNPJ or CPF field of the
                // wrong length is the field check's finding (its fixed size), not a check digit's.
                const bool cnpj = s.acao == Acao::Cnpj || (s.acao == Acao::CnpjOuCpf && v.size() != 11);
                const std::size_t tamanho = cnpj ? 14 : 11;
                if (v.size() != tamanho && s.acao != Acao::CnpjOuCpf) break;
                if (v.size() == tamanho && (cnpj ? util::CNPJValido(v) : util::CPFValido(v))) break;
                Achado(l, s.nome, cnpj ? "cnpj" : "cpf", [&] {
                    return "O campo " + std::string(s.nome) + " tem " + Aspas(v) + ", que não é um " +
                           (cnpj ? "CNPJ" : "CPF") + " válido (" + std::to_string(tamanho) +
                           " algarismos com os dígitos verificadores certos).";
                });
                break;
            }
            case Acao::Uf:
                if (!util::UFValida(v))
                    Achado(l, s.nome, "uf", [&] {
                        return std::string("O campo UF tem " + Aspas(v) +
                                           ", que não é a sigla de uma unidade da federação.");
                    });
                break;
            case Acao::Municipio: {
                const long long m = Numero(v);
                if (m >= 0 && !util::MunicipioValido(m))
                    Achado(l, s.nome, "municipio", [&] {
                        return std::string("O campo COD_MUN tem " + Aspas(v) +
                                           ", que não é um código de município da tabela do IBGE.");
                    });
                break;
            }
            case Acao::AteOFim:
            case Acao::AntesDoFim:
            case Acao::NoPeriodo:
                DataLimite(l, s, v);
                break;
            case Acao::Conta:
                break;
        }
    }

    void DataLimite(const LinhaEFD& l, const Passo& s, std::string_view v) {
        const int d = Data(v), fim = fim_, ini = ini_;
        if (!d || !fim) return;
        if (s.acao == Acao::NoPeriodo) {
            if (ini && (d < ini || d > fim))
                Achado(l, s.nome, "data-fora-do-periodo", [&] {
                    return std::string("O campo " + std::string(s.nome) + " tem " + Legivel(d) +
                                       ", fora do período da escrituração (" + Legivel(ini) + " a " + Legivel(fim) +
                                       ").");
                });
        } else if (s.acao == Acao::AteOFim ? d > fim : d >= fim) {
            Achado(l, s.nome, "data-apos-o-periodo", [&] {
                return std::string("O campo " + std::string(s.nome) + " tem " + Legivel(d) + "; o guia pede uma data " +
                                   (s.acao == Acao::AteOFim ? "até" : "anterior a") + " DT_FIN do 0000 (" +
                                   Legivel(fim) + ").");
            });
        }
    }

    // COD_CTA: optional until October 2017 (an empty one is a warning of the validator), required
    // from November 2017 for the non-cumulative regime and the cumulative one on accrual; a
    // company on the cash basis (IND_REG_CUM 1 or 2, no digital bookkeeping) is exempted.
    void Conta(const LinhaEFD& l, const Passo& s) {
        if (!contaExigida_ || dispensas_.Dispensado(l, s.nome)) return;
        const int ini = ini_;
        if (!ini) return;
        if (ini >= 20171101)
            Achado(l, s.nome, "conta-obrigatoria", [&] {
                return std::string(
                    "O campo COD_CTA está vazio: a partir de novembro de 2017 a conta contábil é obrigatória nos "
                    "registros "
                    "de receitas e de créditos (regime não cumulativo ou cumulativo por competência, 0110).");
            });
        else
            Achado(l, s.nome, "conta-recomendada", [&] {
                return std::string(
                    "O campo COD_CTA está vazio: até outubro de 2017 a conta contábil não impede a validação, mas o "
                    "guia pede "
                    "que seja informada (regime não cumulativo ou cumulativo por competência, 0110).");
            });
    }

    void Condicao(const LinhaEFD& l, const CondicionalNoPlano& cp) {
        const Condicional& k = *cp.regra;
        if (!cp.campo || !l.Campo(cp.campo).empty()) return;
        if (!NaLista(k.valores, l.Campo(cp.condicao))) return;
        if (cp.condicao2 && !NaLista(k.valores2, l.Campo(cp.condicao2))) return;
        if (k.desde && ini_ < k.desde) return;
        if (dispensas_.Dispensado(l, k.campo)) return;
        Achado(l, k.campo, "obrigatorio-condicional", [&] {
            return std::string("O campo " + std::string(k.campo) + " está vazio; o guia o exige " +
                               std::string(k.porque) + ".");
        });
    }

    void DatasNoPeriodo(const LinhaEFD& l, const Plano& p) {
        const int ini = ini_, fim = fim_;
        const std::string_view tDoc = l.Campo(p.n[fDtDoc]),
                               tOutra = p.n[fSegundaData] ? l.Campo(p.n[fSegundaData]) : "";
        const int doc = Data(tDoc), outra = Data(tOutra);
        auto dentro = [&](int d) { return d >= ini && d <= fim; };
        if (ini && fim && (doc || outra) && !(doc && dentro(doc)) && !(outra && dentro(outra))) {
            Achado(l, "DT_DOC", "data-fora-do-periodo", [&] {
                return std::string("Nem a data do documento (DT_DOC " + (doc ? Legivel(doc) : std::string("vazia")) +
                                   ") nem a segunda data (" + (outra ? Legivel(outra) : std::string("vazia")) +
                                   ") está no período da escrituração (" + Legivel(ini) + " a " + Legivel(fim) + ").");
            });
        }
        if (p.documento->segundaNaoAntes && doc && outra && outra < doc) {
            Achado(l, "", "data-antes-da-emissao", [&] {
                return std::string("A data de entrada ou saída (" + Legivel(outra) +
                                   ") é anterior à data de emissão DT_DOC (" + Legivel(doc) +
                                   "); o guia pede que seja igual ou posterior.");
            });
        }
    }

    // 0000: the layout version in force at DT_FIN, and a period of one month.
    void Abertura(const LinhaEFD& l, const Plano& p) {
        uf0000_ = CodigoDaUf(l.Campo(p.n[fUf]));
        const long long versao = Numero(l.Campo(p.n[fCodVer]));
        const int ini = Data(l.Campo(p.n[fDtIni])), fim = Data(l.Campo(p.n[fDtFin]));
        if (fim && versao >= leiaute::VersaoMinima && versao <= leiaute::VersaoMaxima) {
            int vigente = 0;
            for (const Vigencia& v : kVersoes) {
                if (v.desde <= fim) vigente = v.versao;
            }
            const bool aceita = versao == vigente || (vigente == 2 && versao == 1);
            if (!vigente) {
                Achado(l, "COD_VER", "versao-do-periodo", [&] {
                    return std::string("DT_FIN " + Legivel(fim) +
                                       " é anterior a abril de 2011: nenhuma versão do leiaute (tabela 3.1.1) vale "
                                       "para esse período.");
                });
            } else if (!aceita) {
                Achado(l, "COD_VER", "versao-do-periodo", [&] {
                    return std::string(
                        "COD_VER " + Aspas(l.Campo(p.n[fCodVer])) + " não é a versão do leiaute em vigor em DT_FIN " +
                        Legivel(fim) + ": a tabela 3.1.1 pede " +
                        (vigente == 2 ? std::string("001 ou 002") : "00" + std::to_string(vigente)) + ".");
                });
            }
        }
        if (!ini || !fim) return;
        const std::string_view sit = l.Campo(p.n[fIndSitEsp]);
        const util::Data dFim =
            util::Data::FromYMD(fim / 10000, static_cast<unsigned>(fim / 100 % 100), static_cast<unsigned>(fim % 100));
        if (ini / 100 != fim / 100 || ini > fim) {
            Achado(l, "DT_FIN", "periodo-da-escrituracao", [&] {
                return std::string("DT_INI " + Legivel(ini) + " e DT_FIN " + Legivel(fim) +
                                   " não são do mesmo mês; a escrituração é mensal.");
            });
        } else if (ini % 100 != 1 && sit != "0") {
            Achado(l, "DT_INI", "periodo-da-escrituracao", [&] {
                return std::string("DT_INI " + Legivel(ini) +
                                   " não é o primeiro dia do mês, o que o guia só admite na abertura (IND_SIT_ESP 0).");
            });
        } else if (!dFim.Vazia() && dFim != dFim.UltimoDiaDoMes() && sit != "1" && sit != "2" && sit != "3" &&
                   sit != "4") {
            Achado(l, "DT_FIN", "periodo-da-escrituracao", [&] {
                return std::string("DT_FIN " + Legivel(fim) +
                                   " não é o último dia do mês, o que o guia só admite em cisão, fusão, incorporação "
                                   "ou encerramento (IND_SIT_ESP 1 a 4).");
            });
        }
    }

    void Regime(const LinhaEFD& l, const Plano& p) {
        const std::string_view reg = l.Campo(p.n[fIndRegCum]);
        contaExigida_ = !(l.Campo(p.n[fCodIncTrib]) == "2" && (reg == "1" || reg == "2"));
    }

    void Estabelecimento0140(const LinhaEFD& l, const Plano& p) {
        estabelecimentos_.Insere(HashDe(l.Campo(p.n[fCnpj])),
                                 static_cast<std::uint64_t>(CodigoDaUf(l.Campo(p.n[fUf]))));
    }

    // 0150: CNPJ and CPF exclude each other and one of them is required for a participant in
    // Brazil (Campos 05 and 06); abroad neither is filled. Its CNPJ and state are kept for the
    // access keys of the documents it issues.
    void Participante(const LinhaEFD& l, const Plano& p) {
        const std::string_view pais = l.Campo(p.n[fCodPais]), cnpj = l.Campo(p.n[fCnpj]), cpf = l.Campo(p.n[fCpf]);
        const bool brasil = pais == "1058" || pais == "01058";
        if (brasil && !cnpj.empty() && !cpf.empty())
            Achado(l, "CPF", "participante-documento", [&] {
                return std::string("O participante tem CNPJ e CPF; os dois campos são mutuamente excludentes.");
            });
        else if (brasil && cnpj.empty() && cpf.empty())
            Achado(l, "CNPJ", "participante-documento", [&] {
                return std::string("O participante do Brasil (COD_PAIS " + std::string(pais) +
                                   ") não tem CNPJ nem CPF; um dos dois é obrigatório.");
            });
        else if (!brasil && !pais.empty() && (!cnpj.empty() || !cpf.empty()))
            Achado(l, cnpj.empty() ? "CPF" : "CNPJ", "participante-documento", [&] {
                return std::string("O participante do exterior (COD_PAIS " + std::string(pais) +
                                   ") tem CNPJ ou CPF; o guia pede esses campos vazios.");
            });
        const long long n = cnpj.size() == 14 ? Numero(cnpj) : 0;
        const std::string_view mun = l.Campo(p.n[fCodMun]);
        const int uf = mun.size() == 7 ? static_cast<int>(Numero(mun.substr(0, 2))) : 0;
        participantes_.Insere(HashDe(l.Campo(p.n[fCodPart])), static_cast<std::uint64_t>(n > 0 ? n : 0) * 100 +
                                                                  static_cast<std::uint64_t>(uf > 0 ? uf : 0));
    }

    // C170 Campo 11: an entry's CFOP starts with 1, 2 or 3, an exit's with 5, 6 or 7.
    void Cfop(const LinhaEFD& l, const Plano& p) {
        const std::string_view cfop = l.Campo(p.n[fCfop]);
        if (cfop.empty() || (indOperDoDocumento_ != '0' && indOperDoDocumento_ != '1')) return;
        const bool entrada = indOperDoDocumento_ == '0';
        const char c = cfop[0];
        if (entrada ? (c >= '1' && c <= '3') : (c >= '5' && c <= '7')) return;
        Achado(l, "CFOP", "cfop-operacao", [&] {
            return std::string(
                "O CFOP " + Aspas(cfop) + " não é de " + (entrada ? "entrada" : "saída") +
                ", e o documento (C100 IND_OPER " + std::string(1, indOperDoDocumento_) + ") é de " +
                (entrada ? "entrada: o CFOP começa em 1, 2 ou 3." : "saída: o CFOP começa em 5, 6 ou 7."));
        });
    }

    // C100, C500 and D100: the access key's check digit, and its parts against the document.
    void Documento(const LinhaEFD& l, const Plano& p) {
        const std::string_view indOper = p.n[fIndOper] ? l.Campo(p.n[fIndOper]) : "";
        indOperDoDocumento_ = indOper.size() == 1 ? indOper[0] : 0;
        const std::string_view chave = l.Campo(p.n[fChave]);
        if (chave.size() != 44 || !SoDigitos(chave)) return;  // empty, or said by the field check
        const char* nomeChave = p.especial == Especial::C100   ? "CHV_NFE"
                                : p.especial == Especial::D100 ? "CHV_CTE"
                                                               : "CHV_DOCe";
        const int dv = DigitoDaChave(chave);
        if (dv != chave[43] - '0') {
            Achado(l, nomeChave, "chave-acesso", [&] {
                return std::string(
                    "A chave de acesso " + Aspas(chave) + " tem o dígito verificador " + std::string(1, chave[43]) +
                    "; o cálculo (módulo 11 dos 43 primeiros algarismos) dá " + std::to_string(dv) + ".");
            });
            return;
        }
        // Which parts differ, as flags: the text is built only for a listed finding.
        enum : unsigned { kNumero = 1, kCnpj = 2, kUf = 4, kModelo = 8, kSerie = 16 };
        unsigned difere = 0;
        const bool propria = p.n[fIndEmit] && l.Campo(p.n[fIndEmit]) == "0";
        const std::string_view numDoc = l.Campo(p.n[fNumDoc]), mod = l.Campo(p.n[fCodMod]), ser = l.Campo(p.n[fSer]);
        if (Numero(numDoc) != Numero(chave.substr(25, 9))) difere |= kNumero;
        long long cnpj = 0;  // the issuer's, to compare whole (C100) or by its root (C500, D100)
        int uf = 0;
        if (p.especial == Especial::C100) {
            // C100 Campo 09: own issue also compares the whole CNPJ with C010 and the state with 0000.
            if (propria) {
                if (cnpjDoEstabelecimento_.size() == 14 && chave.substr(6, 14) != cnpjDoEstabelecimento_)
                    difere |= kCnpj;
                if (uf0000_ && Numero(chave.substr(0, 2)) != uf0000_) difere |= kUf;
            }
        } else {
            // D100 Campo 10 and C500 Campo 15: model, series and the issuer's CNPJ root and state.
            if (chave.substr(20, 2) != mod) difere |= kModelo;
            if ((ser.empty() ? 0 : Numero(ser)) != Numero(chave.substr(22, 3))) difere |= kSerie;
            if (p.especial == Especial::D100 && propria) {
                cnpj = cnpjDoEstabelecimento_.size() == 14 ? Numero(cnpjDoEstabelecimento_) : 0;
                if (const std::uint64_t* e = estabelecimentos_.Procura(HashDe(cnpjDoEstabelecimento_)))
                    uf = static_cast<int>(*e);
            } else if (const std::uint64_t* part = participantes_.Procura(HashDe(l.Campo(p.n[fCodPart])))) {
                cnpj = static_cast<long long>(*part / 100);
                uf = static_cast<int>(*part % 100);
            }
            if (cnpj > 0 && Numero(chave.substr(6, 8)) != cnpj / 1000000) difere |= kCnpj;
            if (uf > 0 && Numero(chave.substr(0, 2)) != uf) difere |= kUf;
        }
        if (!difere) return;
        Achado(l, nomeChave, "chave-inconsistente", [&] {
            std::string s;
            auto junta = [&](const std::string& o) { s += (s.empty() ? "" : "; ") + o; };
            const std::string emitente = p.especial == Especial::C100
                                             ? "o do estabelecimento (C010) é " + cnpjDoEstabelecimento_
                                         : cnpj > 0 ? "a do emitente é " + std::to_string(cnpj / 1000000)
                                                    : std::string();
            if (difere & kNumero)
                junta("o número na chave é " + std::string(chave.substr(25, 9)) + " e NUM_DOC é " + Aspas(numDoc));
            if (difere & kModelo)
                junta("o modelo na chave é " + std::string(chave.substr(20, 2)) + " e COD_MOD é " + Aspas(mod));
            if (difere & kSerie)
                junta("a série na chave é " + std::string(chave.substr(22, 3)) + " e SER é " + Aspas(ser));
            if (difere & kCnpj)
                junta((p.especial == Especial::C100 ? "o CNPJ na chave é " + std::string(chave.substr(6, 14))
                                                    : "a raiz do CNPJ na chave é " + std::string(chave.substr(6, 8))) +
                      " e " + emitente);
            if (difere & kUf)
                junta("a UF na chave é " + std::string(chave.substr(0, 2)) + " e a " +
                      (p.especial == Especial::C100 ? std::string("do 0000 é ") + std::to_string(uf0000_)
                                                    : "do emitente é " + std::to_string(uf)));
            return "A chave de acesso não corresponde ao documento: " + s + ".";
        });
    }

    Contexto& c_;
    AchadosDoGrupo achados_;
    PlanosPorForma<Plano> planos_;
    const Tabela100 cst_;
    Dispensas dispensas_;
    int ini_ = 0, fim_ = 0;              // 0000 DT_INI and DT_FIN as aaaammdd; 0 when unreadable
    bool contaExigida_ = true;           // from 0110
    int uf0000_ = 0;                     // IBGE code of 0000 UF
    std::string cnpjDoEstabelecimento_;  // of the last A010, C010, D010, …
    char indOperDoDocumento_ = 0;        // of the last C100
    TabelaDeChaves estabelecimentos_;    // 0140 CNPJ → its state's code
    TabelaDeChaves participantes_;       // 0150 COD_PART → CNPJ × 100 + state's code
};

}  // namespace

std::unique_ptr<Verificacao> NovaVerificacaoValores(Contexto& contexto) { return std::make_unique<Valores>(contexto); }

}  // namespace conferencia
