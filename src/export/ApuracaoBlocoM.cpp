#include "export/ApuracaoBlocoM.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "leiaute/Leiaute.h"
#include "util/FormatoDecimal.h"

namespace exportacao {

namespace {

using util::Currency;

constexpr std::int64_t kPotencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// --- amounts as the file carries them ---

// The decimals the layout gives a field (its latest form).
int Casas(std::string_view registro, std::string_view campo) {
    if (const leiaute::Registro* r = leiaute::LocalizaQualquerVersao(registro))
        for (const leiaute::Campo& c : leiaute::Campos(*r))
            if (c.nome == campo) return std::clamp<int>(c.decimais, 0, 6);
    return 2;
}

// `valor` (in units of 10^-de) in units of 10^-para, to the nearest, ties away from zero.
std::int64_t Reescala(std::int64_t valor, int de, int para) {
    if (para >= de) return valor * kPotencias[para - de];
    const std::int64_t d = kPotencias[de - para];
    const std::int64_t q = valor / d, r = valor % d;
    if (2 * (r < 0 ? -r : r) >= d) return q + (valor < 0 ? -1 : 1);
    return q;
}

// A number written with `casas` decimals, as an integer of 10^-casas: the writer's own rounding
// (AppendDecimal), read back digit by digit.
std::int64_t Escrito(double v, int casas) {
    std::string t;
    util::AppendDecimal(t, v, casas, ',', '\0');
    std::int64_t n = 0;
    bool negativo = false;
    for (char c : t) {
        if (c == '-') negativo = true;
        else if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    }
    return negativo ? -n : n;
}
std::int64_t Escrito(const std::optional<double>& v, int casas) { return v ? Escrito(*v, casas) : 0; }
std::int64_t Escrito(Currency v, int casas) { return Reescala(v.Raw(), 4, casas); }

// A field of a register in cents (its written value; a base with more decimals, as F100's,
// rounded to two as the authority's program does: "as mesmas serão automaticamente
// arredondadas, pelo PVA, na geração da apuração", the guide, F100 Campo 08).
template <class T>
std::int64_t Centavos(const T& v, std::string_view registro, std::string_view campo) {
    const int casas = Casas(registro, campo);
    return Reescala(Escrito(v, casas), casas, 2);
}

// A percentage rate as written, in ten-thousandths of a percent.
template <class T>
std::int64_t Aliquota(const T& v, std::string_view registro, std::string_view campo) {
    const int casas = Casas(registro, campo);
    return Reescala(Escrito(v, casas), casas, 4);
}

// base × rate / 100 in cents, to the nearest cent, ties away from zero.
std::int64_t Produto(std::int64_t centavos, std::int64_t aliquota) {
    const __int128 p = static_cast<__int128>(centavos) * aliquota;   // 10^-2 × 10^-4 %
    const __int128 d = 1'000'000;
    __int128 q = p / d;
    const __int128 r = p % d;
    if (2 * (r < 0 ? -r : r) >= d) q += p < 0 ? -1 : 1;
    return static_cast<std::int64_t>(q);
}

// An amount in cents, or a rate in ten-thousandths of a percent, into a register field of
// whichever type it has.
void Poe(Currency& campo, std::int64_t centavos) { campo = Currency::FromRaw(centavos * 100); }
void Poe(std::optional<double>& campo, std::int64_t centavos) { campo = static_cast<double>(centavos) / 100.0; }
[[maybe_unused]] void Poe(double& campo, std::int64_t centavos) { campo = static_cast<double>(centavos) / 100.0; }
[[maybe_unused]] void PoeAliquota(Currency& campo, std::int64_t aliquota) { campo = Currency::FromRaw(aliquota); }
void PoeAliquota(std::optional<double>& campo, std::int64_t aliquota) { campo = static_cast<double>(aliquota) / 10000.0; }

std::string TextoDecimal(std::int64_t valor, int casas) {
    std::string t = std::to_string(valor < 0 ? -valor : valor);
    if (static_cast<int>(t.size()) <= casas) t.insert(0, static_cast<std::size_t>(casas + 1) - t.size(), '0');
    if (casas > 0) t.insert(t.size() - static_cast<std::size_t>(casas), ",");
    return (valor < 0 ? "-" : "") + t;
}

std::string DoisDigitos(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

template <class E>
int Cst(E cst) {
    const std::string_view c = efd::Codigo(cst);
    if (c.size() != 2) return -1;
    return (c[0] - '0') * 10 + (c[1] - '0');
}

const char* NomeTributo(TTributo t) { return t == TTributo::Pis ? "PIS/Pasep" : "Cofins"; }

// A register with both contributions (C170, C175, A170, F100): one line of block M for each.
template <class R>
void AdicionaPisECofins(TApuracaoBlocoM& a, TLinhaApuracao l, const R& r) {
    const std::string reg = l.registro;
    l.tributo = TTributo::Pis;
    l.cst = Cst(r.CST_PIS);
    l.base = Centavos(r.VL_BC_PIS, reg, "VL_BC_PIS");
    l.aliquota = Aliquota(r.ALIQ_PIS, reg, "ALIQ_PIS");
    a.Adiciona(l);
    l.tributo = TTributo::Cofins;
    l.cst = Cst(r.CST_COFINS);
    l.base = Centavos(r.VL_BC_COFINS, reg, "VL_BC_COFINS");
    l.aliquota = Aliquota(r.ALIQ_COFINS, reg, "ALIQ_COFINS");
    a.Adiciona(l);
}

// --- the guide's tables ---

// Basic rates of the non-cumulative regime (1,65 % and 7,6 %) and of the cumulative one (0,65 %
// and 3 %), in ten-thousandths.
std::int64_t AliquotaBasica(TTributo t) { return t == TTributo::Pis ? 16500 : 76000; }
std::int64_t AliquotaCumulativa(TTributo t) { return t == TTributo::Pis ? 6500 : 30000; }

// The nature of a credit's base by the item's CFOP, for C170, which has no NAT_BC_CRED. The
// guide (C170 Campo 11, C191 Campo 04) has the authority's program take into M105 only the
// acquisitions and returns "cujo conteúdo do campo CFOP seja referentes a: aquisição de bens
// para revenda; aquisição de bens utilizados como insumo; aquisição de serviços utilizados como
// insumo; devolução de vendas sujeitas ao regime não cumulativo; outras operações com direito a
// crédito". By the CFOP's last three digits (the first is 1, 2 or 3 for the operation's origin):
std::string NaturezaPorCfop(const std::string& cfop) {
    if (cfop.size() != 4 || (cfop[0] != '1' && cfop[0] != '2' && cfop[0] != '3')) return {};
    static const std::unordered_map<std::string, std::string> kPorFinal = {
        // 01 purchases for resale (also in consignment, for future delivery, on order, under ST, fuel)
        {"102", "01"}, {"113", "01"}, {"117", "01"}, {"118", "01"}, {"121", "01"}, {"251", "01"}, {"403", "01"},
        {"652", "01"},
        // 02 purchases of goods used as inputs (industrialization, services, fuel for industrialization)
        {"101", "02"}, {"111", "02"}, {"116", "02"}, {"120", "02"}, {"122", "02"}, {"126", "02"}, {"128", "02"},
        {"401", "02"}, {"651", "02"},
        // 03 services used as inputs (industrialization by others, services under ISS)
        {"124", "03"}, {"125", "03"}, {"933", "03"},
        // 04 electricity bought for consumption
        {"252", "04"}, {"253", "04"}, {"254", "04"}, {"255", "04"}, {"256", "04"}, {"257", "04"},
        // 12 returns of sales
        {"201", "12"}, {"202", "12"}, {"203", "12"}, {"204", "12"}, {"211", "12"}, {"410", "12"}, {"411", "12"},
        {"660", "12"}, {"661", "12"}, {"662", "12"},
    };
    const auto it = kPorFinal.find(cfop.substr(1));
    return it == kPorFinal.end() ? std::string() : it->second;
}

// Table 4.3.6 as M100 Campo 02 derives it: the CST gives the group (50 and 60: 100, linked to
// taxed domestic revenue; 51 and 61: 200, non-taxed; 52 and 62: 300, exports), and within it
// the rate the kind: 01 basic rates, 02 other rates, 06 presumed credit of the agroindustry,
// 07 other presumed credits, 08 imports ("obtidos através da informação de CFOP iniciado em 3
// (quando existente) ou pelo campo IND_ORIG_CRED nos demais casos").
int CodCred(const TLinhaApuracao& l) {
    const int grupo = (l.cst % 10) + 1;
    int tipo;
    if (l.cst >= 60) tipo = l.presumidoOutros ? 7 : 6;
    else if (l.importacao) tipo = 8;
    else tipo = l.aliquota == AliquotaBasica(l.tributo) ? 1 : 2;
    return grupo * 100 + tipo;
}

// 0110 COD_INC_TRIB: 1 non-cumulative, 2 cumulative, 3 both.
char Regime(const efd::TGeradorEFD& sped) {
    return efd::Codigo(const_cast<efd::TGeradorEFD&>(sped).Bloco_0().Registro0001().Registro0110.COD_INC_TRIB)[0];
}

// Table 4.3.5 as M210 Campo 02 derives it from the CST, the regime and the rate. CST 01 at a
// rate that is the basic one of neither regime the company is in goes to its regime's code
// (`fora` tells, for a data check).
efd::TCodCont CodCont(int cst, std::int64_t aliquota, TTributo t, char regime, bool& fora) {
    using efd::TCodCont;
    fora = false;
    const bool cumulativo = regime == '2';
    switch (cst) {
        case 1:
            if (aliquota == AliquotaBasica(t) && regime != '2') return TCodCont::ccNaoAcumAliqBasica;
            if (aliquota == AliquotaCumulativa(t) && regime != '1') return TCodCont::ccAcumAliqBasica;
            fora = true;
            return cumulativo ? TCodCont::ccAcumAliqBasica : TCodCont::ccNaoAcumAliqBasica;
        case 2:
            return cumulativo ? TCodCont::ccAcumAliqDiferenciada : TCodCont::ccNaoAcumAliqDiferenciada;
        case 3:
            return cumulativo ? TCodCont::ccAcumAliqUnidProduto : TCodCont::ccNaoAcumAliqUnidProduto;
        default:   // 05
            return aliquota == AliquotaCumulativa(t) ? TCodCont::ccApuradaPorST : TCodCont::ccApuradaPorSTManaus;
    }
}

// M200 Campos 02 and 09: the codes of the non-cumulative contribution (01, 02, 03, 04, 32 when
// the company is not only cumulative, 71) and of the cumulative one (31, 32 when it is, 51, 52,
// 53, 54, 72).
bool NaoCumulativa(efd::TCodCont c, char regime) {
    using efd::TCodCont;
    switch (c) {
        case TCodCont::ccNaoAcumAliqBasica:
        case TCodCont::ccNaoAcumAliqDiferenciada:
        case TCodCont::ccNaoAcumAliqUnidProduto:
        case TCodCont::ccNaoAcumAliqBasicaAtivImobiliaria:
        case TCodCont::ccApuradaSCPNaoCumulativa:
            return true;
        case TCodCont::ccApuradaPorSTManaus:
            return regime != '2';
        default:
            return false;
    }
}

// M205/M605 COD_REC: the DCTF debit codes of the contribution to pay, non-cumulative (6912-01,
// 5856-01, as the guide's own examples write them) and cumulative (8109-02, 2172-01).
const char* CodigoReceita(TTributo t, bool naoCumulativa) {
    if (t == TTributo::Pis) return naoCumulativa ? "691201" : "810902";
    return naoCumulativa ? "585601" : "217201";
}

// --- block M as numbers, then into the registers ---

struct BaseDoCredito {   // one M105/M505
    std::string natureza;
    int cst = 0;
    std::int64_t base = 0;
};

struct Credito {   // one M100/M500
    int codCred = 0;
    std::int64_t aliquota = 0;
    std::int64_t base = 0, credito = 0, descontado = 0;
    std::vector<BaseDoCredito> bases;
};

struct Contribuicao {   // one M210/M610
    efd::TCodCont codCont{};
    std::int64_t aliquota = 0;
    std::int64_t receita = 0, base = 0, contribuicao = 0;
};

struct NaturezaDaReceita {   // one M410/M810
    std::string natRec, conta, descricao;
    std::int64_t valor = 0;
};

struct ReceitaIsenta {   // one M400/M800
    int cst = 0;
    std::string conta;
    std::int64_t total = 0;
    std::vector<NaturezaDaReceita> naturezas;
};

struct Consolidacao {   // M200/M600 and M205/M605
    std::int64_t naoCumulativa = 0, creditoDescontado = 0, cumulativa = 0;
    std::int64_t NaoCumulativaDevida() const { return naoCumulativa - creditoDescontado; }
};

struct Apuracao {   // one contribution
    std::vector<Credito> creditos;
    std::vector<Contribuicao> contribuicoes;
    std::vector<ReceitaIsenta> isentas;
    Consolidacao consolidacao;
};

void PreencheConsolidacao(const Consolidacao& c, auto& m, bool comDetalhe, TTributo t, auto novoDetalhe) {
    const std::int64_t devida = c.NaoCumulativaDevida();
    Poe(m.VL_TOT_CONT_NC_PER, c.naoCumulativa);
    Poe(m.VL_TOT_CRED_DESC, c.creditoDescontado);
    Poe(m.VL_TOT_CRED_DESC_ANT, 0);
    Poe(m.VL_TOT_CONT_NC_DEV, devida);
    Poe(m.VL_RET_NC, 0);
    Poe(m.VL_OUT_DED_NC, 0);
    Poe(m.VL_CONT_NC_REC, devida);
    Poe(m.VL_TOT_CONT_CUM_PER, c.cumulativa);
    Poe(m.VL_RET_CUM, 0);
    Poe(m.VL_OUT_DED_CUM, 0);
    Poe(m.VL_CONT_CUM_REC, c.cumulativa);
    Poe(m.VL_TOT_CONT_REC, devida + c.cumulativa);
    if (!comDetalhe) return;
    const std::pair<const char*, std::int64_t> campos[] = {{"08", devida}, {"12", c.cumulativa}};
    for (const auto& [campo, valor] : campos) {
        if (valor <= 0) continue;
        auto& d = *novoDetalhe();
        d.NUM_CAMPO = campo;
        d.COD_REC = CodigoReceita(t, campo[0] == '0');
        Poe(d.VL_DEBITO, valor);
    }
}


// The registers and fields of block M that differ between PIS/Pasep and Cofins.
struct RegistrosPis {
    static constexpr TTributo tributo = TTributo::Pis;
    static constexpr auto NovoCredito = &efd::TBloco_M::RegistroM100New;
    static constexpr auto NovaBase = &efd::TBloco_M::RegistroM105New;
    static constexpr auto NovoDetalhe = &efd::TBloco_M::RegistroM205New;
    static constexpr auto NovaContribuicao = &efd::TBloco_M::RegistroM210New;
    static constexpr auto NovaIsenta = &efd::TBloco_M::RegistroM400New;
    static constexpr auto NovaNatureza = &efd::TBloco_M::RegistroM410New;
    static constexpr auto Consolidacao = &efd::TRegistroM001::RegistroM200;
    static constexpr auto BaseDoCredito = &efd::TRegistroM100::VL_BC_PIS;
    static constexpr auto AliquotaDoCredito = &efd::TRegistroM100::ALIQ_PIS;
    static constexpr auto CreditoDiferido = &efd::TRegistroM100::VL_CRED_DIF;
    static constexpr auto CstDaBase = &efd::TRegistroM105::CST_PIS;
    static constexpr auto BaseTotal = &efd::TRegistroM105::VL_BC_PIS_TOT;
    static constexpr auto BaseCumulativa = &efd::TRegistroM105::VL_BC_PIS_CUM;
    static constexpr auto BaseNaoCumulativa = &efd::TRegistroM105::VL_BC_PIS_NC;
    static constexpr auto BaseDoTipo = &efd::TRegistroM105::VL_BC_PIS;
    static constexpr auto AcrescimoDaBase = &efd::TRegistroM210::VL_AJUS_ACRES_BC_PIS;
    static constexpr auto ReducaoDaBase = &efd::TRegistroM210::VL_AJUS_REDUC_BC_PIS;
    static constexpr auto AliquotaDaContribuicao = &efd::TRegistroM210::ALIQ_PIS;
    static constexpr auto CstDaIsenta = &efd::TRegistroM400::CST_PIS;
    static efd::TCstPis Cst(int cst) { return efd::ParseCstPis(DoisDigitos(cst)); }
};

struct RegistrosCofins {
    static constexpr TTributo tributo = TTributo::Cofins;
    static constexpr auto NovoCredito = &efd::TBloco_M::RegistroM500New;
    static constexpr auto NovaBase = &efd::TBloco_M::RegistroM505New;
    static constexpr auto NovoDetalhe = &efd::TBloco_M::RegistroM605New;
    static constexpr auto NovaContribuicao = &efd::TBloco_M::RegistroM610New;
    static constexpr auto NovaIsenta = &efd::TBloco_M::RegistroM800New;
    static constexpr auto NovaNatureza = &efd::TBloco_M::RegistroM810New;
    static constexpr auto Consolidacao = &efd::TRegistroM001::RegistroM600;
    static constexpr auto BaseDoCredito = &efd::TRegistroM500::VL_BC_COFINS;
    static constexpr auto AliquotaDoCredito = &efd::TRegistroM500::ALIQ_COFINS;
    static constexpr auto CreditoDiferido = &efd::TRegistroM500::VL_CRED_DIFER;
    static constexpr auto CstDaBase = &efd::TRegistroM505::CST_COFINS;
    static constexpr auto BaseTotal = &efd::TRegistroM505::VL_BC_COFINS_TOT;
    static constexpr auto BaseCumulativa = &efd::TRegistroM505::VL_BC_COFINS_CUM;
    static constexpr auto BaseNaoCumulativa = &efd::TRegistroM505::VL_BC_COFINS_NC;
    static constexpr auto BaseDoTipo = &efd::TRegistroM505::VL_BC_COFINS;
    static constexpr auto AcrescimoDaBase = &efd::TRegistroM610::VL_AJUS_ACRES_BC_COFINS;
    static constexpr auto ReducaoDaBase = &efd::TRegistroM610::VL_AJUS_REDUC_BC_COFINS;
    static constexpr auto AliquotaDaContribuicao = &efd::TRegistroM610::ALIQ_COFINS;
    static constexpr auto CstDaIsenta = &efd::TRegistroM800::CST_COFINS;
    static efd::TCstCofins Cst(int cst) { return efd::ParseCstCofins(DoisDigitos(cst)); }
};

// One contribution's block M: credits with their bases, the consolidation with the amounts to
// pay by revenue code, the contributions and the revenues without contribution.
template <class R>
void Escreve(const Apuracao& a, efd::TBloco_M& m, bool comDetalhe) {
    for (const Credito& c : a.creditos) {
        auto& r = *(m.*R::NovoCredito)();
        r.COD_CRED = std::to_string(c.codCred);
        r.IND_CRED_ORI = efd::TIndCredOri::icoOperProprias;
        Poe(r.*R::BaseDoCredito, c.base);
        PoeAliquota(r.*R::AliquotaDoCredito, c.aliquota);
        Poe(r.VL_CRED, c.credito);
        Poe(r.VL_AJUS_ACRES, 0);
        Poe(r.VL_AJUS_REDUC, 0);
        Poe(r.*R::CreditoDiferido, 0);
        Poe(r.VL_CRED_DISP, c.credito);
        r.IND_DESC_CRED = c.descontado == c.credito ? efd::TIndDescCred::idcTotal : efd::TIndDescCred::idcParcial;
        Poe(r.VL_CRED_DESC, c.descontado);
        Poe(r.SLD_CRED, c.credito - c.descontado);
        for (const BaseDoCredito& b : c.bases) {
            auto& f = *(m.*R::NovaBase)();
            f.NAT_BC_CRED = efd::ParseCodigo<efd::TNatBcCred>(b.natureza).value_or(efd::TNatBcCred::bccVazio);
            f.*R::CstDaBase = R::Cst(b.cst);
            Poe(f.*R::BaseTotal, b.base);
            Poe(f.*R::BaseCumulativa, 0);
            Poe(f.*R::BaseNaoCumulativa, b.base);
            Poe(f.*R::BaseDoTipo, b.base);
            // M105 Campo 10: required with NAT_BC_CRED 13.
            if (b.natureza == "13") f.DESC_CRED = "Outras operações com direito a crédito";
        }
    }
    PreencheConsolidacao(a.consolidacao, m.RegistroM001().*R::Consolidacao, comDetalhe, R::tributo,
                         [&] { return (m.*R::NovoDetalhe)(); });
    for (const Contribuicao& c : a.contribuicoes) {
        auto& r = *(m.*R::NovaContribuicao)();
        r.COD_CONT = c.codCont;
        Poe(r.VL_REC_BRT, c.receita);
        Poe(r.VL_BC_CONT, c.base);
        Poe(r.*R::AcrescimoDaBase, 0);
        Poe(r.*R::ReducaoDaBase, 0);
        Poe(r.VL_BC_CONT_AJUS, c.base);
        PoeAliquota(r.*R::AliquotaDaContribuicao, c.aliquota);
        Poe(r.VL_CONT_APUR, c.contribuicao);
        Poe(r.VL_AJUS_ACRES, 0);
        Poe(r.VL_AJUS_REDUC, 0);
        Poe(r.VL_CONT_DIFER, 0);
        Poe(r.VL_CONT_DIFER_ANT, 0);
        Poe(r.VL_CONT_PER, c.contribuicao);
    }
    for (const ReceitaIsenta& i : a.isentas) {
        auto& r = *(m.*R::NovaIsenta)();
        r.*R::CstDaIsenta = R::Cst(i.cst);
        Poe(r.VL_TOT_REC, i.total);
        r.COD_CTA = i.conta;
        for (const NaturezaDaReceita& n : i.naturezas) {
            auto& f = *(m.*R::NovaNatureza)();
            f.NAT_REC = n.natRec;
            Poe(f.VL_REC, n.valor);
            f.COD_CTA = n.conta;
            f.DESC_COMPL = n.descricao;
        }
    }
}

}  // namespace

TApuracaoBlocoM::TApuracaoBlocoM(std::string empresa, const TNaturezasReceita& naturezas, TAviso aviso,
                                 TContaUsada contaUsada)
    : empresa_(std::move(empresa)), naturezas_(naturezas), aviso_(std::move(aviso)), contaUsada_(std::move(contaUsada)) {}

void TApuracaoBlocoM::AvisoUmaVez(const std::string& chave, const std::string& mensagem) {
    if (avisados_.insert(chave).second && aviso_) aviso_(mensagem);
}

// --- the documents' lines ---

void TApuracaoBlocoM::AdicionaC100(const efd::TRegistroC100& c100, efd::TIndEscrituracao indEscri) {
    // C170 revenues count when the document is a sale, except NF-e of an establishment that
    // writes its NF-e consolidated in C180 (M210 Campo 03, M400 Campo 03).
    const bool venda = c100.IND_OPER == efd::TIndTipoOper::tpSaidaPrestacao &&
                       !(c100.COD_MOD == "55" && indEscri == efd::TIndEscrituracao::IndEscriConsolidado);
    const std::string documento = c100.COD_MOD + " " + c100.NUM_DOC;
    for (int i = 0; i < c100.RegistroC170.Count(); ++i) {
        const efd::TRegistroC170& r = *c100.RegistroC170.Items(static_cast<std::size_t>(i));
        TLinhaApuracao l;
        l.registro = "C170";
        l.documento = documento;
        l.item = r.COD_ITEM;
        l.cfop = r.CFOP;
        l.conta = r.COD_CTA;
        l.receita = venda;
        l.importacao = !r.CFOP.empty() && r.CFOP[0] == '3';
        l.valor = Centavos(r.VL_ITEM, "C170", "VL_ITEM");
        AdicionaPisECofins(*this, l, r);
    }
    // C175 summarizes NFC-e sales; every one counts (M210 and M400 Campo 03).
    for (int i = 0; i < c100.RegistroC175.Count(); ++i) {
        const efd::TRegistroC175& r = *c100.RegistroC175.Items(static_cast<std::size_t>(i));
        TLinhaApuracao l;
        l.registro = "C175";
        l.documento = documento;
        l.cfop = r.CFOP;
        l.conta = r.COD_CTA;
        l.receita = true;
        l.valor = Centavos(r.VL_OPR, "C175", "VL_OPR");
        AdicionaPisECofins(*this, l, r);
    }
}

namespace {

// C501/C505, D101/D105, D501/D505: the complements of acquisitions, one per contribution, with
// their own nature of the credit's base.
template <class R>
TLinhaApuracao Complemento(const R& r, TTributo t, const char* registro, const std::string& documento,
                           std::int64_t base, std::int64_t aliquota, int cst) {
    TLinhaApuracao l;
    l.tributo = t;
    l.registro = registro;
    l.documento = documento;
    l.conta = r.COD_CTA;
    l.natBcCred = std::string(efd::Codigo(r.NAT_BC_CRED));
    l.valor = Centavos(r.VL_ITEM, registro, "VL_ITEM");
    l.cst = cst;
    l.base = base;
    l.aliquota = aliquota;
    return l;
}

template <class Pis, class Cofins>
void Complementos(TApuracaoBlocoM& a, const Pis& pis, const Cofins& cofins, const char* rPis,
                  const char* rCofins, const std::string& documento, bool presumidoOutros) {
    for (int i = 0; i < pis.Count(); ++i) {
        const auto& r = *pis.Items(static_cast<std::size_t>(i));
        TLinhaApuracao l = Complemento(r, TTributo::Pis, rPis, documento, Centavos(r.VL_BC_PIS, rPis, "VL_BC_PIS"),
                                       Aliquota(r.ALIQ_PIS, rPis, "ALIQ_PIS"), Cst(r.CST_PIS));
        l.presumidoOutros = presumidoOutros;
        a.Adiciona(l);
    }
    for (int i = 0; i < cofins.Count(); ++i) {
        const auto& r = *cofins.Items(static_cast<std::size_t>(i));
        TLinhaApuracao l =
            Complemento(r, TTributo::Cofins, rCofins, documento, Centavos(r.VL_BC_COFINS, rCofins, "VL_BC_COFINS"),
                        Aliquota(r.ALIQ_COFINS, rCofins, "ALIQ_COFINS"), Cst(r.CST_COFINS));
        l.presumidoOutros = presumidoOutros;
        a.Adiciona(l);
    }
}

template <class L, class F>
void ParaCada(const L& lista, F&& f) {
    for (int i = 0; i < lista.Count(); ++i) f(*lista.Items(static_cast<std::size_t>(i)));
}

}  // namespace

void TApuracaoBlocoM::AdicionaDocumentos(efd::TGeradorEFD& sped) {
    ParaCada(sped.Bloco_A().RegistroA001().RegistroA010, [&](const efd::TRegistroA010& a010) {
        ParaCada(a010.RegistroA100, [&](const efd::TRegistroA100& a100) {
            // A170 revenues are of services provided (A100 IND_OPER 1).
            const bool prestado = a100.IND_OPER == efd::TIndOper::itoPrestado;
            ParaCada(a100.RegistroA170, [&](const efd::TRegistroA170& r) {
                TLinhaApuracao l;
                l.registro = "A170";
                l.documento = a100.NUM_DOC;
                l.item = r.COD_ITEM;
                l.conta = r.COD_CTA;
                l.receita = prestado;
                l.natBcCred = std::string(efd::Codigo(r.NAT_BC_CRED));
                l.importacao = r.IND_ORIG_CRED == efd::TIndOrigCred::opcImportacao;
                l.valor = Centavos(r.VL_ITEM, "A170", "VL_ITEM");
                AdicionaPisECofins(*this, l, r);
            });
        });
    });
    ParaCada(sped.Bloco_C().RegistroC001().RegistroC010, [&](const efd::TRegistroC010& c010) {
        ParaCada(c010.RegistroC500, [&](const efd::TRegistroC500& c500) {
            Complementos(*this, c500.RegistroC501, c500.RegistroC505, "C501", "C505",
                         c500.COD_MOD + " " + std::to_string(c500.NUM_DOC), false);
        });
    });
    ParaCada(sped.Bloco_D().RegistroD001().RegistroD010, [&](const efd::TRegistroD010& d010) {
        // Freight bought: a presumed credit there is the carrier's on subcontracted transport,
        // the guide's example of "outras hipóteses de crédito presumido" (M100 Campo 02).
        ParaCada(d010.RegistroD100, [&](const efd::TRegistroD100& d100) {
            Complementos(*this, d100.RegistroD101, d100.RegistroD105, "D101", "D105",
                         d100.COD_MOD + " " + d100.NUM_DOC, true);
        });
        ParaCada(d010.RegistroD500, [&](const efd::TRegistroD500& d500) {
            Complementos(*this, d500.RegistroD501, d500.RegistroD505, "D501", "D505",
                         d500.COD_MOD + " " + std::to_string(d500.NUM_DOC), false);
        });
    });
    ParaCada(sped.Bloco_F().RegistroF001().RegistroF010, [&](const efd::TRegistroF010& f010) {
        ParaCada(f010.RegistroF100, [&](const efd::TRegistroF100& r) {
            TLinhaApuracao l;
            l.registro = "F100";
            l.documento = r.DESC_DOC_OPER;
            l.item = r.COD_ITEM;
            l.conta = r.COD_CTA;
            l.receita = r.IND_OPER != efd::TIndTpOperacaoReceita::indRepCustosDespesasEncargos;
            l.natBcCred = std::string(efd::Codigo(r.NAT_BC_CRED));
            l.importacao = r.IND_ORIG_CRED == efd::TIndOrigCred::opcImportacao;
            l.valor = Centavos(r.VL_OPER, "F100", "VL_OPER");
            AdicionaPisECofins(*this, l, r);
        });
    });
}

void TApuracaoBlocoM::Adiciona(const TLinhaApuracao& l) {
    const int t = static_cast<int>(l.tributo);
    const std::string qual = l.registro + (l.item.empty() ? "" : " do item " + l.item) +
                             (l.documento.empty() ? "" : " (documento " + l.documento + ")");
    const std::string cst = " com CST " + DoisDigitos(l.cst) + " do " + NomeTributo(l.tributo);
    const bool contribuicao = l.cst == 1 || l.cst == 2 || l.cst == 3 || l.cst == 5;
    const bool isenta = l.cst == 4 || (l.cst >= 6 && l.cst <= 9);
    if (l.receita && contribuicao) {
        Soma& s = receitas_[{t, l.cst, l.aliquota}];
        s.valor += l.valor;
        s.base += l.base;
        if (s.documento.empty()) s.documento = qual;
        return;
    }
    if (l.receita && isenta) {
        Soma& s = isentas_[{t, l.cst, l.item, l.conta}];
        s.valor += l.valor;
        if (s.documento.empty()) s.documento = qual;
        return;
    }
    if (l.receita || l.cst < 50 || l.cst > 66 || l.base == 0) return;
    if ((l.cst >= 53 && l.cst <= 56) || l.cst >= 63) {
        // The export declares direct appropriation in 0110 (IND_APRO_CRED 1): the authority's
        // program then leaves credits common to more than one kind of revenue to the company
        // (M105 Campo 07, "Regras de Apuração", item 1).
        AvisoUmaVez("comum " + qual + cst,
                    "Crédito não apurado no bloco M: " + qual + cst +
                        " é crédito comum a mais de um tipo de receita, que na apropriação direta (0110) a "
                        "empresa reparte; informe-o no M105 pelo programa da Receita.");
        return;
    }
    std::string natureza = l.natBcCred;
    if (natureza.empty() && l.registro == "C170") natureza = NaturezaPorCfop(l.cfop);
    if (natureza.empty()) {
        AvisoUmaVez("natureza " + qual + cst + l.cfop,
                    "Crédito não apurado no bloco M: " + qual + cst +
                        (l.cfop.empty() ? " não tem natureza da base de cálculo (NAT_BC_CRED)"
                                        : " tem o CFOP " + l.cfop +
                                              ", que não é de aquisição para revenda, de insumo, de energia ou de "
                                              "devolução de venda") +
                        "; o guia só leva ao M105 essas operações.");
        return;
    }
    creditos_[{t, CodCred(l), l.aliquota, natureza, l.cst}].base += l.base;
}

// --- block M ---

void TApuracaoBlocoM::Gera(efd::TGeradorEFD& sped) {
    const char regime = Regime(sped);
    efd::TBloco_0& b0 = sped.Bloco_0();
    efd::TBloco_M& m = sped.Bloco_M();
    m.RegistroM001().IND_MOV = efd::TIndMov::imComDados;
    std::array<Apuracao, 2> ap;

    // Contributions, M210/M610: one per COD_CONT and rate, the base the sum of the documents'.
    for (const auto& [chave, s] : receitas_) {
        const auto [t, cst, aliquota] = chave;
        bool fora = false;
        const efd::TCodCont cod = CodCont(cst, aliquota, static_cast<TTributo>(t), regime, fora);
        if (fora)
            AvisoUmaVez("aliquota " + std::to_string(t) + std::to_string(cst) + std::to_string(aliquota),
                        "Receita com CST 01 do " + std::string(NomeTributo(static_cast<TTributo>(t))) +
                            " à alíquota de " + TextoDecimal(aliquota, 4) +
                            " %, que não é a básica do regime da empresa (0110), a primeira em " + s.documento +
                            "; apurada no M210/M610 com COD_CONT " + std::string(efd::Codigo(cod)) + ".");
        auto& lista = ap[static_cast<std::size_t>(t)].contribuicoes;
        auto it = std::find_if(lista.begin(), lista.end(),
                               [&](const Contribuicao& c) { return c.codCont == cod && c.aliquota == aliquota; });
        if (it == lista.end()) it = lista.insert(lista.end(), Contribuicao{cod, aliquota, 0, 0, 0});
        it->receita += s.valor;
        it->base += s.base;
    }
    for (Apuracao& a : ap) {
        std::sort(a.contribuicoes.begin(), a.contribuicoes.end(), [](const Contribuicao& x, const Contribuicao& y) {
            return std::pair(efd::Codigo(x.codCont), x.aliquota) < std::pair(efd::Codigo(y.codCont), y.aliquota);
        });
        for (Contribuicao& c : a.contribuicoes) {
            c.contribuicao = Produto(c.base, c.aliquota);
            (NaoCumulativa(c.codCont, regime) ? a.consolidacao.naoCumulativa : a.consolidacao.cumulativa) +=
                c.contribuicao;
        }
    }

    // Credits, M100/M500 with M105/M505: a company only in the cumulative regime has none in
    // block M (M100, "As pessoas jurídicas sujeitas exclusivamente ao regime cumulativo ... não
    // devem preencher este registro").
    if (regime == '2' && !creditos_.empty())
        AvisoUmaVez("cumulativo", "Os créditos dos documentos não entram no bloco M: a empresa está só no regime "
                                  "cumulativo (0110), que não preenche os registros M100 e M500.");
    if (regime == '3' && !creditos_.empty())
        AvisoUmaVez("ambos", "A parcela das bases de crédito vinculada à receita cumulativa (M105/M505 "
                             "VL_BC_PIS_CUM e VL_BC_COFINS_CUM) não é apurada: a empresa está nos dois regimes "
                             "(0110); informe-a pelo programa da Receita.");
    if (regime != '2') {
        for (const auto& [chave, s] : creditos_) {
            const auto& [t, codCred, aliquota, natureza, cst] = chave;
            auto& lista = ap[static_cast<std::size_t>(t)].creditos;
            if (lista.empty() || lista.back().codCred != codCred || lista.back().aliquota != aliquota)
                lista.push_back(Credito{codCred, aliquota, 0, 0, 0, {}});
            lista.back().base += s.base;
            lista.back().bases.push_back({natureza, cst, s.base});
        }
    }
    // The credits are discounted from the non-cumulative contribution in the order of the
    // authority's program, "com o da a menor disponibilidade (vinculado à receita tributada no
    // mercado interno) para o de maior (vinculado à receita de exportação)" (M100 Campo 13):
    // group 100, then 200, then 300, which is the order of COD_CRED.
    for (Apuracao& a : ap) {
        std::int64_t aDescontar = a.consolidacao.naoCumulativa;
        for (Credito& c : a.creditos) {
            c.credito = Produto(c.base, c.aliquota);
            c.descontado = std::clamp<std::int64_t>(aDescontar, 0, c.credito);
            aDescontar -= c.descontado;
            a.consolidacao.creditoDescontado += c.descontado;
        }
    }

    // Revenues without contribution, M400/M800 by CST and account, M410/M810 by nature.
    std::unordered_map<std::string, std::string> ncmDoItem;
    ParaCada(b0.Registro0001().Registro0140, [&](const efd::TRegistro0140& r0140) {
        ParaCada(r0140.Registro0200, [&](const efd::TRegistro0200& r) { ncmDoItem.emplace(r.COD_ITEM, r.COD_NCM); });
    });
    for (const auto& [chave, s] : isentas_) {
        const auto& [t, cst, item, contaDocumento] = chave;
        const auto ncm = ncmDoItem.find(item);
        const TNaturezaReceita* n =
            naturezas_.Localiza(empresa_, DoisDigitos(cst), item, ncm == ncmDoItem.end() ? std::string() : ncm->second);
        if (!n)
            AvisoUmaVez("natrec " + item + DoisDigitos(cst),
                        "Receita sem natureza (NAT_REC) para o M410/M810: " + s.documento + " com CST " +
                            DoisDigitos(cst) + (ncm != ncmDoItem.end() && !ncm->second.empty() ? " e NCM " + ncm->second : "") +
                            "; acrescente a empresa " + empresa_ + " com o item, o NCM ou o CST a " + naturezas_.Arquivo() +
                            ".");
        const std::string conta = n && !n->conta.empty() ? n->conta : contaDocumento;
        if (contaUsada_ && !conta.empty()) contaUsada_(conta);
        auto& lista = ap[static_cast<std::size_t>(t)].isentas;
        auto it = std::find_if(lista.begin(), lista.end(),
                               [&](const ReceitaIsenta& r) { return r.cst == cst && r.conta == conta; });
        if (it == lista.end()) it = lista.insert(lista.end(), ReceitaIsenta{cst, conta, 0, {}});
        it->total += s.valor;
        if (!n) continue;
        auto nat = std::find_if(it->naturezas.begin(), it->naturezas.end(), [&](const NaturezaDaReceita& x) {
            return x.natRec == n->natRec && x.conta == conta && x.descricao == n->descricao;
        });
        if (nat == it->naturezas.end())
            nat = it->naturezas.insert(it->naturezas.end(), NaturezaDaReceita{n->natRec, conta, n->descricao, 0});
        nat->valor += s.valor;
    }
    for (Apuracao& a : ap) {
        std::sort(a.isentas.begin(), a.isentas.end(), [](const ReceitaIsenta& x, const ReceitaIsenta& y) {
            return std::tie(x.cst, x.conta) < std::tie(y.cst, y.conta);
        });
        for (ReceitaIsenta& r : a.isentas)
            std::sort(r.naturezas.begin(), r.naturezas.end(), [](const auto& x, const auto& y) {
                return std::tie(x.natRec, x.conta, x.descricao) < std::tie(y.natRec, y.conta, y.descricao);
            });
    }

    // M205/M605 from the period of January 2014, when the guide asks for them.
    const util::Data inicio = b0.Registro0000().DT_INI;
    const bool comDetalhe = !inicio.Vazia() && inicio >= util::Data::FromYMD(2014, 1, 1);

    Escreve<RegistrosPis>(ap[0], m, comDetalhe);
    Escreve<RegistrosCofins>(ap[1], m, comDetalhe);
}

}  // namespace exportacao
