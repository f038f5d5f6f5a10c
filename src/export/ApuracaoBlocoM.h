#pragma once
// The period's assessment of PIS/PASEP and COFINS in block M, from the document registers the
// run wrote (C170, C175, A170, C501/C505, D101/D105, D501/D505, F100), the way the authority's
// program does it with "Gerar Apurações": the credits by type and rate (M100/M500) with their
// bases by nature and CST (M105/M505), the contributions by code and rate (M210/M610), the
// consolidation with the credits discounted (M200/M600) and the amount to pay by revenue code
// (M205/M605), and the revenues without contribution by CST (M400/M800) with their natures
// (M410/M810) from the user's list.
//
// Every amount is read as the file carries it (the register field rounded to the layout's
// decimals) and block M adds those up: its bases are the sums of the documents' written bases,
// never of unrounded values.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "efd/GeradorEFD.h"
#include "export/NaturezasReceita.h"

namespace exportacao {

enum class TTributo : std::uint8_t { Pis = 0, Cofins = 1 };

// One document line as block M reads it, for one contribution.
struct TLinhaApuracao {
    TTributo tributo = TTributo::Pis;
    std::string registro;       // "C170", "A170", …
    std::string documento;      // its document's number, for the messages
    std::string item;           // COD_ITEM, when the register has one
    std::string cfop;           // C170's, for the nature of a credit's base
    std::string conta;          // COD_CTA
    int cst = -1;
    bool receita = false;       // a revenue of the period (a sale, a service provided, F100 IND_OPER 1 or 2)
    std::string natBcCred;      // the register's NAT_BC_CRED ("01" … "18"), "" when it has none
    bool importacao = false;    // an imported good or service (CFOP 3xxx, IND_ORIG_CRED 1)
    bool presumidoOutros = false;  // a presumed credit other than the agroindustry's (transport)
    std::int64_t valor = 0;     // VL_ITEM, VL_OPR or VL_OPER, in cents
    std::int64_t base = 0;      // in cents
    std::int64_t aliquota = 0;  // percent, in ten-thousandths (1,6500 % → 16500)
};

class TApuracaoBlocoM {
public:
    using TAviso = std::function<void(const std::string&)>;
    // An account block M names (M400/M410, M800/M810), for block 0's 0500.
    using TContaUsada = std::function<void(const std::string&)>;

    TApuracaoBlocoM(std::string empresa, const TNaturezasReceita& naturezas, TAviso aviso,
                    TContaUsada contaUsada = {});

    // A goods document with its items and NFC-e summaries, added before block C is written
    // ahead and frees it.
    void AdicionaC100(const efd::TRegistroC100& c100, efd::TIndEscrituracao indEscri);
    // The documents still in the trees: blocks A, C (bills), D and F.
    void AdicionaDocumentos(efd::TGeradorEFD& sped);
    void Adiciona(const TLinhaApuracao& linha);

    // Fills block M (its M001 then holds data) with the regime of 0110 and the items of 0200.
    void Gera(efd::TGeradorEFD& sped);

private:
    struct Soma {
        std::int64_t valor = 0, base = 0;
        std::string documento;   // the first line's, for the messages
    };
    // (tributo, COD_CRED, rate, NAT_BC_CRED, CST)
    using ChaveCredito = std::tuple<int, int, std::int64_t, std::string, int>;
    // (tributo, CST, rate)
    using ChaveReceita = std::tuple<int, int, std::int64_t>;
    // (tributo, CST, item, account)
    using ChaveIsenta = std::tuple<int, int, std::string, std::string>;

    void AvisoUmaVez(const std::string& chave, const std::string& mensagem);

    std::string empresa_;
    const TNaturezasReceita& naturezas_;
    TAviso aviso_;
    TContaUsada contaUsada_;
    std::map<ChaveCredito, Soma> creditos_;
    std::map<ChaveReceita, Soma> receitas_;
    std::map<ChaveIsenta, Soma> isentas_;
    std::set<std::string> avisados_;
};

}  // namespace exportacao
