// The arithmetic the guide states inside one line or between a record and its children: a
// contribution or credit is its base times its rate, a total is the sum or difference of the
// fields the guide names, a parent's total is the sum of its children's amounts. The formulas
// are rows of three tables below, each row citing where the guide states it; fields are found
// by name in each register form once, so one row serves every layout version that has them.
#include <algorithm>
#include <array>
#include <optional>

#include "conferencia/Contexto.h"
#include "conferencia/Decimal.h"

namespace conferencia {
namespace {

using leiaute::Campo;
using leiaute::Registro;

// A value the guide defines as base × rate: a percentage divides by 100, a rate in reais per
// unit multiplies a quantity. Either pair may be absent from a register.
struct Produto {
    std::string_view registro;
    std::string_view valor;
    std::string_view base;        // "A|B": the first of the names the form has
    std::string_view aliquota;    // in percent
    std::string_view quantidade;
    std::string_view aliquotaQuantidade;  // in reais per unit
    bool semBaseNaoConfere;       // no base and no rate: the value comes from elsewhere
    std::string_view regra;
};

// Besides these, every register with a field VL_x (x = PIS, COFINS, PIS_SUSP, COFINS_SUSP)
// next to VL_BC_x and ALIQ_x, or QUANT_BC_x and ALIQ_x_QUANT, is checked the same way
// (Produtos genéricos, below): the guide's "Validação: o valor do campo VL_PIS deve
// corresponder ao valor da base de cálculo multiplicado pela alíquota aplicável ao item" of
// A170, C170, C175, C181, C185, C191, C195, C381, C385, C481, C485, C491, C495, C501, C505,
// C810, C820, C870, C880, D101, D105, D501, D505, F100, F120, F130, F500, F510, F550, F560
// and I100, and the same definition, by example or in the field's description, in C396,
// C601, C605, D201, D205, D300, D350, D601, D605, F200, 1011, 1101, 1210, 1501 and 1610.
constexpr Produto kProdutos[] = {
    // M100/M500 Campo 08: "deverá ser igual à multiplicação dos campos 04 e 05, dividido por
    // 100", or 06 × 07 by unit; credits of F205/F210 (109) and of F800 (succession) have none.
    {"M100", "VL_CRED", "VL_BC_PIS", "ALIQ_PIS", "QUANT_BC_PIS", "ALIQ_PIS_QUANT", true, "credito-apurado"},
    {"M500", "VL_CRED", "VL_BC_COFINS", "ALIQ_COFINS", "QUANT_BC_COFINS", "ALIQ_COFINS_QUANT", true, "credito-apurado"},
    // M210/M610 Campo 08 (up to 004): VL_BC_CONT × ALIQ / 100 or QUANT × ALIQ_QUANT; Campo 11
    // (from 005): on VL_BC_CONT_AJUS, the base after its adjustments.
    {"M210", "VL_CONT_APUR", "VL_BC_CONT_AJUS|VL_BC_CONT", "ALIQ_PIS", "QUANT_BC_PIS", "ALIQ_PIS_QUANT", false,
     "contribuicao-apurada"},
    {"M610", "VL_CONT_APUR", "VL_BC_CONT_AJUS|VL_BC_CONT", "ALIQ_COFINS", "QUANT_BC_COFINS", "ALIQ_COFINS_QUANT", false,
     "contribuicao-apurada"},
    // M350 Campo 06: VL_TOT_BC × ALIQ_PIS_FOL (1, a percentage).
    {"M350", "VL_TOT_CONT_FOL", "VL_TOT_BC", "ALIQ_PIS_FOL", "", "", false, "valor-do-tributo"},
    // F150 Campos 09 and 12: campo 06 × alíquota / 100.
    {"F150", "VL_CRED_PIS", "VL_BC_MEN_EST", "ALIQ_PIS", "", "", false, "valor-do-tributo"},
    {"F150", "VL_CRED_COFINS", "VL_BC_MEN_EST", "ALIQ_COFINS", "", "", false, "valor-do-tributo"},
    // F205 Campos 09 and 15, Validação: campo 06 × alíquota.
    {"F205", "VL_CRED_PIS_ACUM", "VL_BC_CUS_INC", "ALIQ_PIS", "", "", false, "valor-do-tributo"},
    {"F205", "VL_CRED_COFINS_ACUM", "VL_BC_CUS_INC", "ALIQ_COFINS", "", "", false, "valor-do-tributo"},
    // F210 Campos 08 and 11, Validação: campo 05 × alíquota.
    {"F210", "VL_CRED_PIS_UTIL", "VL_BC_CRED", "ALIQ_PIS", "", "", false, "valor-do-tributo"},
    {"F210", "VL_CRED_COFINS_UTIL", "VL_BC_CRED", "ALIQ_COFINS", "", "", false, "valor-do-tributo"},
};

enum class Comparacao : std::uint8_t {
    Igual,         // the field equals the expression
    NoMaximo,      // the field is at most the expression
    SomaNoMaximo,  // the expression (a sum) is at most the field
};

// A field the guide defines from other fields of the same line.
struct Relacao {
    std::string_view registro;
    std::string_view campo;
    std::string_view expressao;   // "A + B - C", field names of the register
    Comparacao comparacao;
    std::string_view condicao;    // "CAMPO=v1,v2": only lines with one of these values; "" always
    bool campoVazioNaoConfere;    // an empty field is not filled in at all: nothing to compare
    std::string_view regra;
};

constexpr Relacao kRelacoes[] = {
    // 0111 Campo 06, Validação: the sum of fields 02, 03, 04 and 05.
    {"0111", "REC_BRU_TOTAL", "REC_BRU_NCUM_TRIB_MI + REC_BRU_NCUM_NT_MI + REC_BRU_NCUM_EXP + REC_BRU_CUM",
     Comparacao::Igual, "", false, "soma-dos-campos"},
    // 0900 Campos 14 and 15: the sums of the blocks' totals and of their parts that are not
    // gross revenue.
    {"0900", "REC_TOTAL_PERIODO",
     "REC_TOTAL_BLOCO_A + REC_TOTAL_BLOCO_C + REC_TOTAL_BLOCO_D + REC_TOTAL_BLOCO_F + REC_TOTAL_BLOCO_I + "
     "REC_TOTAL_BLOCO_1",
     Comparacao::Igual, "", false, "soma-dos-campos"},
    {"0900", "REC_TOTAL_NRB_PERIODO",
     "REC_NRB_BLOCO_A + REC_NRB_BLOCO_C + REC_NRB_BLOCO_D + REC_NRB_BLOCO_F + REC_NRB_BLOCO_I + REC_NRB_BLOCO_1",
     Comparacao::Igual, "", false, "soma-dos-campos"},
    // D100 Campo 19, Validação: VL_SERV - VL_NT (when the document has an ICMS base at all).
    {"D100", "VL_BC_ICMS", "VL_SERV - VL_NT", Comparacao::Igual, "", true, "soma-dos-campos"},
    // F150 Campo 05: campo 03 - campo 04.
    {"F150", "VL_BC_EST", "VL_TOT_EST - EST_IMP", Comparacao::Igual, "", false, "soma-dos-campos"},
    // F205 Campo 04, Validação: 02 + 03; Campo 06: 04 - 05; Campos 12 and 18: the credit not
    // yet used (09 - 10 - 11, 15 - 16 - 17).
    {"F205", "VL_CUS_INC_ACUM", "VL_CUS_INC_ACUM_ANT + VL_CUS_INC_PER_ESC", Comparacao::Igual, "", false,
     "soma-dos-campos"},
    {"F205", "VL_BC_CUS_INC", "VL_CUS_INC_ACUM - VL_EXC_BC_CUS_INC_ACUM", Comparacao::Igual, "", false,
     "soma-dos-campos"},
    {"F205", "VL_CRED_PIS_DESC_FUT", "VL_CRED_PIS_ACUM - VL_CRED_PIS_DESC_ANT - VL_CRED_PIS_DESC", Comparacao::Igual, "",
     false, "soma-dos-campos"},
    {"F205", "VL_CRED_COFINS_DESC_FUT", "VL_CRED_COFINS_ACUM - VL_CRED_COFINS_DESC_ANT - VL_CRED_COFINS_DESC",
     Comparacao::Igual, "", false, "soma-dos-campos"},

    // M100/M500 Campo 11, Validação: not more than VL_CRED + VL_AJUS_ACRES - VL_AJUS_REDUC.
    {"M100", "VL_CRED_DIF", "VL_CRED + VL_AJUS_ACRES - VL_AJUS_REDUC", Comparacao::NoMaximo, "", false,
     "credito-diferido"},
    {"M500", "VL_CRED_DIFER", "VL_CRED + VL_AJUS_ACRES - VL_AJUS_REDUC", Comparacao::NoMaximo, "", false,
     "credito-diferido"},
    // M100/M500 Campo 12: VL_CRED + VL_AJUS_ACRES - VL_AJUS_REDUC - VL_CRED_DIF.
    {"M100", "VL_CRED_DISP", "VL_CRED + VL_AJUS_ACRES - VL_AJUS_REDUC - VL_CRED_DIF", Comparacao::Igual, "", false,
     "credito-disponivel"},
    {"M500", "VL_CRED_DISP", "VL_CRED + VL_AJUS_ACRES - VL_AJUS_REDUC - VL_CRED_DIFER", Comparacao::Igual, "", false,
     "credito-disponivel"},
    // M100/M500 Campo 14: with IND_DESC_CRED 0 the whole of Campo 12, with 1 a part of it.
    {"M100", "VL_CRED_DESC", "VL_CRED_DISP", Comparacao::Igual, "IND_DESC_CRED=0", false, "credito-descontado"},
    {"M100", "VL_CRED_DESC", "VL_CRED_DISP", Comparacao::NoMaximo, "IND_DESC_CRED=1", false, "credito-descontado"},
    {"M500", "VL_CRED_DESC", "VL_CRED_DISP", Comparacao::Igual, "IND_DESC_CRED=0", false, "credito-descontado"},
    {"M500", "VL_CRED_DESC", "VL_CRED_DISP", Comparacao::NoMaximo, "IND_DESC_CRED=1", false, "credito-descontado"},
    // M100/M500 Campo 15: VL_CRED_DISP - VL_CRED_DESC.
    {"M100", "SLD_CRED", "VL_CRED_DISP - VL_CRED_DESC", Comparacao::Igual, "", false, "saldo-de-credito"},
    {"M500", "SLD_CRED", "VL_CRED_DISP - VL_CRED_DESC", Comparacao::Igual, "", false, "saldo-de-credito"},
    // M105/M505 Campo 06: Campo 04 - Campo 05; Campo 07: Campo 06 for the CST of one kind of
    // revenue (50, 51, 52, 60, 61, 62); Campo 09: Campo 08 for CST 50, 51 and 52.
    {"M105", "VL_BC_PIS_NC", "VL_BC_PIS_TOT - VL_BC_PIS_CUM", Comparacao::Igual, "", false, "base-do-credito"},
    {"M105", "VL_BC_PIS", "VL_BC_PIS_NC", Comparacao::Igual, "CST_PIS=50,51,52,60,61,62", false, "base-do-credito"},
    {"M105", "QUANT_BC_PIS", "QUANT_BC_PIS_TOT", Comparacao::Igual, "CST_PIS=50,51,52", false, "base-do-credito"},
    {"M505", "VL_BC_COFINS_NC", "VL_BC_COFINS_TOT - VL_BC_COFINS_CUM", Comparacao::Igual, "", false,
     "base-do-credito"},
    {"M505", "VL_BC_COFINS", "VL_BC_COFINS_NC", Comparacao::Igual, "CST_COFINS=50,51,52,60,61,62", false,
     "base-do-credito"},
    {"M505", "QUANT_BC_COFINS", "QUANT_BC_COFINS_TOT", Comparacao::Igual, "CST_COFINS=50,51,52", false,
     "base-do-credito"},
    // M200/M600 Campos 05 (02 - 03 - 04), 08 (05 - 06 - 07), 12 (09 - 10 - 11) and 13 (08 + 12).
    {"M200", "VL_TOT_CONT_NC_DEV", "VL_TOT_CONT_NC_PER - VL_TOT_CRED_DESC - VL_TOT_CRED_DESC_ANT", Comparacao::Igual,
     "", false, "consolidacao"},
    {"M200", "VL_CONT_NC_REC", "VL_TOT_CONT_NC_DEV - VL_RET_NC - VL_OUT_DED_NC", Comparacao::Igual, "", false,
     "consolidacao"},
    {"M200", "VL_CONT_CUM_REC", "VL_TOT_CONT_CUM_PER - VL_RET_CUM - VL_OUT_DED_CUM", Comparacao::Igual, "", false,
     "consolidacao"},
    {"M200", "VL_TOT_CONT_REC", "VL_CONT_NC_REC + VL_CONT_CUM_REC", Comparacao::Igual, "", false, "consolidacao"},
    {"M600", "VL_TOT_CONT_NC_DEV", "VL_TOT_CONT_NC_PER - VL_TOT_CRED_DESC - VL_TOT_CRED_DESC_ANT", Comparacao::Igual,
     "", false, "consolidacao"},
    {"M600", "VL_CONT_NC_REC", "VL_TOT_CONT_NC_DEV - VL_RET_NC - VL_OUT_DED_NC", Comparacao::Igual, "", false,
     "consolidacao"},
    {"M600", "VL_CONT_CUM_REC", "VL_TOT_CONT_CUM_PER - VL_RET_CUM - VL_OUT_DED_CUM", Comparacao::Igual, "", false,
     "consolidacao"},
    {"M600", "VL_TOT_CONT_REC", "VL_CONT_NC_REC + VL_CONT_CUM_REC", Comparacao::Igual, "", false, "consolidacao"},
    // M200/M600 Campos 03 and 04, Validação: their sum at most Campo 02; Campo 06 at most
    // Campo 05; Campo 10 at most Campo 09.
    {"M200", "VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC + VL_TOT_CRED_DESC_ANT", Comparacao::SomaNoMaximo, "", false,
     "limite-de-desconto"},
    {"M200", "VL_RET_NC", "VL_TOT_CONT_NC_DEV", Comparacao::NoMaximo, "", false, "limite-de-desconto"},
    {"M200", "VL_RET_CUM", "VL_TOT_CONT_CUM_PER", Comparacao::NoMaximo, "", false, "limite-de-desconto"},
    {"M600", "VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC + VL_TOT_CRED_DESC_ANT", Comparacao::SomaNoMaximo, "", false,
     "limite-de-desconto"},
    {"M600", "VL_RET_NC", "VL_TOT_CONT_NC_DEV", Comparacao::NoMaximo, "", false, "limite-de-desconto"},
    {"M600", "VL_RET_CUM", "VL_TOT_CONT_CUM_PER", Comparacao::NoMaximo, "", false, "limite-de-desconto"},
    // M210/M610 from 005, Campo 07: Campo 04 + Campo 05 - Campo 06.
    {"M210", "VL_BC_CONT_AJUS", "VL_BC_CONT + VL_AJUS_ACRES_BC_PIS - VL_AJUS_REDUC_BC_PIS", Comparacao::Igual, "", false,
     "base-ajustada"},
    {"M610", "VL_BC_CONT_AJUS", "VL_BC_CONT + VL_AJUS_ACRES_BC_COFINS - VL_AJUS_REDUC_BC_COFINS", Comparacao::Igual, "",
     false, "base-ajustada"},
    // M210/M610 Campo 13 (up to 004) or 16 (from 005): VL_CONT_APUR + VL_AJUS_ACRES -
    // VL_AJUS_REDUC - VL_CONT_DIFER + VL_CONT_DIFER_ANT.
    {"M210", "VL_CONT_PER", "VL_CONT_APUR + VL_AJUS_ACRES - VL_AJUS_REDUC - VL_CONT_DIFER + VL_CONT_DIFER_ANT",
     Comparacao::Igual, "", false, "contribuicao-do-periodo"},
    {"M610", "VL_CONT_PER", "VL_CONT_APUR + VL_AJUS_ACRES - VL_AJUS_REDUC - VL_CONT_DIFER + VL_CONT_DIFER_ANT",
     Comparacao::Igual, "", false, "contribuicao-do-periodo"},
};

// When a parent's total is compared with its children.
enum class Exigencia : std::uint8_t {
    Sempre,           // the children detail the total: none means zero
    ComFilhos,        // only when the parent has children (they are not always required)
    ComFilhosOuDesdeAbril2014,  // with children, or from April 2014, when M205/M605 became required
};

// A parent's field the guide defines as the sum of a field of its children.
struct SomaDosFilhos {
    std::string_view pai;
    std::string_view campo;
    std::string_view filho;
    std::string_view parcela;
    std::string_view condicao;  // "CAMPO=valor": only the children with this value; "" all
    Exigencia exigencia;
    std::string_view regra;
};

constexpr SomaDosFilhos kSomas[] = {
    // C100 Campo 16, Validação: the sum of VL_ITEM of its C170 (a document may have none:
    // NF-e written in C180/C190, cancelled documents).
    {"C100", "VL_MERC", "C170", "VL_ITEM", "", Exigencia::ComFilhos, "total-dos-itens"},
    // A100 Campos 16 and 18, Validação: the sums of VL_PIS and VL_COFINS of its A170.
    {"A100", "VL_PIS", "A170", "VL_PIS", "", Exigencia::ComFilhos, "total-dos-itens"},
    {"A100", "VL_COFINS", "A170", "VL_COFINS", "", Exigencia::ComFilhos, "total-dos-itens"},
    // M100/M500 Campos 04 and 06 (Observações 2 and 3): the sums of the M105/M505 bases.
    {"M100", "VL_BC_PIS", "M105", "VL_BC_PIS", "", Exigencia::Sempre, "base-do-credito"},
    {"M100", "QUANT_BC_PIS", "M105", "QUANT_BC_PIS", "", Exigencia::Sempre, "base-do-credito"},
    {"M500", "VL_BC_COFINS", "M505", "VL_BC_COFINS", "", Exigencia::Sempre, "base-do-credito"},
    {"M500", "QUANT_BC_COFINS", "M505", "QUANT_BC_COFINS", "", Exigencia::Sempre, "base-do-credito"},
    // M100/M500 Campos 09 and 10: the sums of VL_AJ of M110/M510 with IND_AJ 1 and 0.
    {"M100", "VL_AJUS_ACRES", "M110", "VL_AJ", "IND_AJ=1", Exigencia::Sempre, "ajustes-do-credito"},
    {"M100", "VL_AJUS_REDUC", "M110", "VL_AJ", "IND_AJ=0", Exigencia::Sempre, "ajustes-do-credito"},
    {"M500", "VL_AJUS_ACRES", "M510", "VL_AJ", "IND_AJ=1", Exigencia::Sempre, "ajustes-do-credito"},
    {"M500", "VL_AJUS_REDUC", "M510", "VL_AJ", "IND_AJ=0", Exigencia::Sempre, "ajustes-do-credito"},
    // M115/M515 and M225/M625 Campo 02: the details that "demonstrate the total" of their
    // adjustment (registers not always present: only when there are some).
    {"M110", "VL_AJ", "M115", "DET_VALOR_AJ", "", Exigencia::ComFilhos, "detalhe-dos-ajustes"},
    {"M510", "VL_AJ", "M515", "DET_VALOR_AJ", "", Exigencia::ComFilhos, "detalhe-dos-ajustes"},
    {"M220", "VL_AJ", "M225", "DET_VALOR_AJ", "", Exigencia::ComFilhos, "detalhe-dos-ajustes"},
    {"M620", "VL_AJ", "M625", "DET_VALOR_AJ", "", Exigencia::ComFilhos, "detalhe-dos-ajustes"},
    // M205/M605 (Atenção 2): the sum of VL_DEBITO detailing Campo 08 or Campo 12 of M200/M600.
    {"M200", "VL_CONT_NC_REC", "M205", "VL_DEBITO", "NUM_CAMPO=08", Exigencia::ComFilhosOuDesdeAbril2014, "recolher-por-codigo"},
    {"M200", "VL_CONT_CUM_REC", "M205", "VL_DEBITO", "NUM_CAMPO=12", Exigencia::ComFilhosOuDesdeAbril2014, "recolher-por-codigo"},
    {"M600", "VL_CONT_NC_REC", "M605", "VL_DEBITO", "NUM_CAMPO=08", Exigencia::ComFilhosOuDesdeAbril2014, "recolher-por-codigo"},
    {"M600", "VL_CONT_CUM_REC", "M605", "VL_DEBITO", "NUM_CAMPO=12", Exigencia::ComFilhosOuDesdeAbril2014, "recolher-por-codigo"},
    // M210/M610 (from 005) Campos 05 and 06: the sums of VL_AJ_BC of M215/M615 by IND_AJ_BC.
    {"M210", "VL_AJUS_ACRES_BC_PIS", "M215", "VL_AJ_BC", "IND_AJ_BC=1", Exigencia::Sempre, "ajustes-da-base"},
    {"M210", "VL_AJUS_REDUC_BC_PIS", "M215", "VL_AJ_BC", "IND_AJ_BC=0", Exigencia::Sempre, "ajustes-da-base"},
    {"M610", "VL_AJUS_ACRES_BC_COFINS", "M615", "VL_AJ_BC", "IND_AJ_BC=1", Exigencia::Sempre, "ajustes-da-base"},
    {"M610", "VL_AJUS_REDUC_BC_COFINS", "M615", "VL_AJ_BC", "IND_AJ_BC=0", Exigencia::Sempre, "ajustes-da-base"},
    // M210/M610 VL_AJUS_ACRES and VL_AJUS_REDUC: the sums of VL_AJ of M220/M620 by IND_AJ.
    {"M210", "VL_AJUS_ACRES", "M220", "VL_AJ", "IND_AJ=1", Exigencia::Sempre, "ajustes-da-contribuicao"},
    {"M210", "VL_AJUS_REDUC", "M220", "VL_AJ", "IND_AJ=0", Exigencia::Sempre, "ajustes-da-contribuicao"},
    {"M610", "VL_AJUS_ACRES", "M620", "VL_AJ", "IND_AJ=1", Exigencia::Sempre, "ajustes-da-contribuicao"},
    {"M610", "VL_AJUS_REDUC", "M620", "VL_AJ", "IND_AJ=0", Exigencia::Sempre, "ajustes-da-contribuicao"},
    // M210/M610 VL_CONT_DIFER: the sum of VL_CONT_DIF of M230/M630.
    {"M210", "VL_CONT_DIFER", "M230", "VL_CONT_DIF", "", Exigencia::Sempre, "diferimento"},
    {"M610", "VL_CONT_DIFER", "M630", "VL_CONT_DIF", "", Exigencia::Sempre, "diferimento"},
    // M400/M800 Observação 2 and M410/M810: VL_TOT_REC is the sum of VL_REC of its details.
    {"M400", "VL_TOT_REC", "M410", "VL_REC", "", Exigencia::Sempre, "receitas-detalhadas"},
    {"M800", "VL_TOT_REC", "M810", "VL_REC", "", Exigencia::Sempre, "receitas-detalhadas"},
};

// The generic contribution fields: VL_x with VL_BC_x and ALIQ_x, or QUANT_BC_x and ALIQ_x_QUANT.
constexpr std::string_view kTributos[] = {"PIS", "COFINS", "PIS_SUSP", "COFINS_SUSP"};

// --- Each row placed in a register form: field numbers, found once per form. ---

struct ProdutoNaForma {
    std::uint8_t valor = 0, base = 0, aliquota = 0, quantidade = 0, aliquotaQuantidade = 0;
    bool semBaseNaoConfere = false;
    // Block 1 (1011, 1101, 1210, 1501, 1610): ALIQ_x holds a percentage or, for goods taxed
    // by unit, reais per unit, with the quantity in VL_BC_x ("VL_BC_PIS x ALIQ_PIS, no caso
    // de apuração por unidade de medida de produto ou VL_BC_PIS x ALIQ_PIS/100, caso contrário").
    bool aliquotaTambemEmReais = false;
    std::string_view regra;
};

struct Termo {
    std::uint8_t campo;
    bool menos;
};

struct RelacaoNaForma {
    const Relacao* relacao = nullptr;
    std::uint8_t campo = 0;
    std::array<Termo, 6> termos{};
    std::uint8_t quantosTermos = 0;
    std::uint8_t condicao = 0;     // field number of the condition; 0 none
    std::string_view valores;      // its values, "v1,v2"
};

struct SomaNaForma {   // this form as the parent of a row of kSomas
    std::uint8_t linha = 0;   // the row
    std::uint8_t campo = 0;
};

struct ParcelaNaForma {   // this form as the child of a row of kSomas
    std::uint8_t linha = 0;
    std::uint8_t parcela = 0;
    std::uint8_t condicao = 0;
    std::string_view valor;
};

struct Plano {
    bool pronto = false;
    std::span<const Campo> campos;
    std::vector<ProdutoNaForma> produtos;
    std::vector<RelacaoNaForma> relacoes;
    std::vector<SomaNaForma> somas;
    std::vector<ParcelaNaForma> parcelas;
};

std::uint8_t NumeroDoCampo(const Registro& forma, std::string_view nome) {
    for (const Campo& c : leiaute::Campos(forma))
        if (c.nome == nome) return c.numero;
    return 0;
}

// "A|B": the number of the first name the form has.
std::uint8_t PrimeiroCampo(const Registro& forma, std::string_view nomes) {
    while (!nomes.empty()) {
        const std::size_t barra = nomes.find('|');
        if (const std::uint8_t n = NumeroDoCampo(forma, nomes.substr(0, barra))) return n;
        if (barra == std::string_view::npos) break;
        nomes.remove_prefix(barra + 1);
    }
    return 0;
}

const Campo& CampoDe(const Registro& forma, std::uint8_t numero) { return leiaute::Campos(forma)[numero - 2u]; }

std::string NomeCampo(const Registro& forma, std::uint8_t numero) {
    const Campo& c = CampoDe(forma, numero);
    std::string n = std::to_string(c.numero);
    if (n.size() == 1) n = "0" + n;
    return "o campo " + n + " (" + std::string(c.nome) + ")";
}

std::string Maiuscula(std::string s) {
    if (!s.empty() && s[0] == 'o') s[0] = 'O';
    return s;
}

// A field's text as a finding shows it.
std::string Texto(std::string_view v) { return v.empty() ? std::string("vazio") : Aspas(v); }
std::string Tem(std::string_view v) { return v.empty() ? std::string(" está vazio") : " tem " + Aspas(v); }

// A term of an expression as the finding writes it: the file's text, an empty field as 0.
std::string Parcela(std::string_view v) { return v.empty() ? std::string("0") : std::string(v); }

bool ValorNaLista(std::string_view valores, std::string_view v) {
    while (!valores.empty()) {
        const std::size_t virgula = valores.find(',');
        if (valores.substr(0, virgula) == v) return true;
        if (virgula == std::string_view::npos) break;
        valores.remove_prefix(virgula + 1);
    }
    return false;
}

int Casas(const Registro& forma, std::uint8_t numero) { return std::max<int>(CampoDe(forma, numero).decimais, 0); }

// A parent whose children are being added up, one per level of the hierarchy.
struct Aberto {
    struct Total {
        std::uint8_t linhaDaSoma = 0;
        std::uint8_t campo = 0;
        std::optional<Milionesimos> declarado;
        Milionesimos soma = 0;
        std::uint32_t filhos = 0;   // children of the row's child register, whatever their condition
        bool legivel = true;        // every child counted could be read
    };
    const Registro* forma = nullptr;
    std::uint64_t linha = 0;
    std::array<Total, 6> totais{};
    std::uint8_t quantos = 0;
};

class Aritmetica final : public Verificacao {
public:
    explicit Aritmetica(Contexto& c) : c_(c), planos_(leiaute::Registros().size()) {}

    void Linha(const LinhaEFD& l) override {
        if (!l.forma) return;
        const std::size_t nivel = l.forma->nivel;
        // A line at a parent's level or above ends that parent's children.
        while (abertos_ > nivel) Conclui(--abertos_);
        const Plano& p = PlanoDe(*l.forma);
        campos_ = p.campos;
        if (!l.camposConferem) {
            // Its amounts cannot be read: the totals it belongs to are not judged.
            for (const ParcelaNaForma& pf : p.parcelas) {
                if (Aberto::Total* t = TotalDoPai(l, pf)) t->legivel = false;
            }
            return;
        }
        for (const ProdutoNaForma& pr : p.produtos) ConfereProduto(l, pr);
        for (const RelacaoNaForma& r : p.relacoes) ConfereRelacao(l, r);
        for (const ParcelaNaForma& pf : p.parcelas) Soma(l, pf);
        if (!p.somas.empty() && nivel < pais_.size()) Abre(l, p, nivel);
    }

    void Fim() override {
        while (abertos_ > 0) Conclui(--abertos_);
    }

private:
    // A number field of the line, with no more decimals than its layout allows.
    std::optional<std::int64_t> Le(const LinhaEFD& l, std::uint8_t numero) const {
        return LeDecimal(l.Campo(numero), std::max<int>(campos_[numero - 2u].decimais, 0));
    }

    // The message is written only when the finding will be listed: a file can repeat one fault
    // on every document.
    template <class Mensagem>
    void Achado(std::uint64_t linha, std::string_view registro, std::string_view campo, std::string_view regra,
                Mensagem&& mensagem) {
        c_.achados.Adiciona(linha, registro, campo, regra, c_.achados.Lista(regra) ? mensagem() : std::string());
    }

    const Plano& PlanoDe(const Registro& forma) {
        Plano& p = planos_[static_cast<std::size_t>(&forma - leiaute::Registros().data())];
        if (!p.pronto) Planeja(forma, p);
        return p;
    }

    static void Planeja(const Registro& forma, Plano& p) {
        p.pronto = true;
        p.campos = leiaute::Campos(forma);
        // The generic contribution fields.
        for (std::string_view t : kTributos) {
            const std::string x(t);
            ProdutoNaForma pr;
            pr.valor = NumeroDoCampo(forma, "VL_" + x);
            pr.base = NumeroDoCampo(forma, "VL_BC_" + x);
            pr.aliquota = NumeroDoCampo(forma, "ALIQ_" + x);
            pr.quantidade = NumeroDoCampo(forma, "QUANT_BC_" + x);
            pr.aliquotaQuantidade = NumeroDoCampo(forma, "ALIQ_" + x + "_QUANT");
            if (!pr.base || !pr.aliquota) pr.base = pr.aliquota = 0;
            if (!pr.quantidade || !pr.aliquotaQuantidade) pr.quantidade = pr.aliquotaQuantidade = 0;
            if (!pr.valor || (!pr.base && !pr.quantidade)) continue;
            pr.aliquotaTambemEmReais = forma.bloco == '1';
            pr.regra = "valor-do-tributo";
            p.produtos.push_back(pr);
        }
        for (const Produto& d : kProdutos) {
            if (d.registro != forma.codigo) continue;
            ProdutoNaForma pr;
            pr.valor = NumeroDoCampo(forma, d.valor);
            pr.base = PrimeiroCampo(forma, d.base);
            pr.aliquota = NumeroDoCampo(forma, d.aliquota);
            if (!d.quantidade.empty()) {
                pr.quantidade = NumeroDoCampo(forma, d.quantidade);
                pr.aliquotaQuantidade = NumeroDoCampo(forma, d.aliquotaQuantidade);
            }
            pr.semBaseNaoConfere = d.semBaseNaoConfere;
            pr.regra = d.regra;
            if (pr.valor && pr.base && pr.aliquota) p.produtos.push_back(pr);
        }
        for (const Relacao& d : kRelacoes) {
            if (d.registro != forma.codigo) continue;
            RelacaoNaForma r;
            r.relacao = &d;
            r.campo = NumeroDoCampo(forma, d.campo);
            bool completa = r.campo != 0;
            bool menos = false;
            std::string_view e = d.expressao;
            while (!e.empty() && completa) {
                const std::size_t espaco = e.find(' ');
                const std::string_view palavra = e.substr(0, espaco);
                if (palavra == "+" || palavra == "-") {
                    menos = palavra == "-";
                } else {
                    const std::uint8_t n = NumeroDoCampo(forma, palavra);
                    completa = n != 0 && r.quantosTermos < r.termos.size();
                    if (completa) r.termos[r.quantosTermos++] = {n, menos};
                }
                e = espaco == std::string_view::npos ? std::string_view{} : e.substr(espaco + 1);
            }
            if (!d.condicao.empty()) {
                const std::size_t igual = d.condicao.find('=');
                r.condicao = NumeroDoCampo(forma, d.condicao.substr(0, igual));
                r.valores = d.condicao.substr(igual + 1);
                completa = completa && r.condicao != 0;
            }
            // A row whose fields this form lacks (M210 before 005 has no adjusted base) is not
            // this form's.
            if (completa) p.relacoes.push_back(r);
        }
        for (std::size_t i = 0; i < std::size(kSomas); ++i) {
            const SomaDosFilhos& d = kSomas[i];
            if (d.pai == forma.codigo) {
                if (const std::uint8_t n = NumeroDoCampo(forma, d.campo))
                    p.somas.push_back({static_cast<std::uint8_t>(i), n});
            }
            if (d.filho == forma.codigo) {
                ParcelaNaForma pf;
                pf.linha = static_cast<std::uint8_t>(i);
                pf.parcela = NumeroDoCampo(forma, d.parcela);
                if (!d.condicao.empty()) {
                    const std::size_t igual = d.condicao.find('=');
                    pf.condicao = NumeroDoCampo(forma, d.condicao.substr(0, igual));
                    pf.valor = d.condicao.substr(igual + 1);
                    if (!pf.condicao) continue;
                }
                if (pf.parcela) p.parcelas.push_back(pf);
            }
        }
    }

    // --- base × rate ---

    void ConfereProduto(const LinhaEFD& l, const ProdutoNaForma& pr) {
        const std::string_view valorTexto = l.Campo(pr.valor);
        const auto valor = Le(l, pr.valor);
        if (!valor) return;   // not a number: said by the field check
        const bool temBase = pr.base && !(l.Campo(pr.base).empty() && l.Campo(pr.aliquota).empty());
        const bool temQuantidade =
            pr.quantidade && !(l.Campo(pr.quantidade).empty() && l.Campo(pr.aliquotaQuantidade).empty());
        if (pr.semBaseNaoConfere && !temBase && !temQuantidade) return;
        // Each pair the line fills is a way the value may have been computed; with none filled
        // the value is zero.
        struct Conta {
            std::uint8_t base, aliquota;
            bool percentual;
            const char* como;
            Milionesimos esperado;
        };
        std::array<Conta, 3> contas;
        std::size_t quantas = 0;
        if (temBase) {
            contas[quantas++] = {pr.base, pr.aliquota, true, pr.aliquotaTambemEmReais ? " (alíquota em percentual)" : "", 0};
            if (pr.aliquotaTambemEmReais) contas[quantas++] = {pr.base, pr.aliquota, false, " (alíquota em reais)", 0};
        }
        if (temQuantidade) contas[quantas++] = {pr.quantidade, pr.aliquotaQuantidade, false, "", 0};
        if (quantas == 0 && DentroDeUmCentavo(*valor, 0)) return;
        for (std::size_t i = 0; i < quantas; ++i) {
            Conta& c = contas[i];
            const auto base = Le(l, c.base);
            const auto aliquota = Le(l, c.aliquota);
            if (!base || !aliquota) return;   // not numbers: said by the field check
            c.esperado = ProdutoEmCentavos(*base, *aliquota, c.percentual);
            if (DentroDeUmCentavo(*valor, c.esperado)) return;
        }
        Achado(l.numero, l.Reg(), CampoDe(*l.forma, pr.valor).nome, pr.regra, [&] {
            std::string m = Maiuscula(NomeCampo(*l.forma, pr.valor)) + Tem(valorTexto) + "; ";
            if (quantas == 0) m += "sem base nem alíquota o valor é 0,00";
            for (std::size_t i = 0; i < quantas; ++i) {
                const Conta& c = contas[i];
                if (i > 0) m += " ou ";
                m += std::string(CampoDe(*l.forma, c.base).nome) + " " + Parcela(l.Campo(c.base)) + " × " +
                     std::string(CampoDe(*l.forma, c.aliquota).nome) + " " + Parcela(l.Campo(c.aliquota)) +
                     (c.percentual ? " %" : "") + " dá " + FormataDecimal(c.esperado) + c.como;
            }
            return m + " (o guia admite a diferença de um centavo).";
        });
    }

    // --- a field from others of its line ---

    void ConfereRelacao(const LinhaEFD& l, const RelacaoNaForma& r) {
        const Relacao& d = *r.relacao;
        if (r.condicao && !ValorNaLista(r.valores, l.Campo(r.condicao))) return;
        const std::string_view campoTexto = l.Campo(r.campo);
        if (d.campoVazioNaoConfere && campoTexto.empty()) return;
        const auto campo = Le(l, r.campo);
        if (!campo) return;
        Milionesimos conta = 0;
        for (std::uint8_t i = 0; i < r.quantosTermos; ++i) {
            const auto v = Le(l, r.termos[i].campo);
            if (!v) return;
            conta += r.termos[i].menos ? -*v : *v;
        }
        const bool confere = d.comparacao == Comparacao::Igual          ? *campo == conta
                             : d.comparacao == Comparacao::NoMaximo     ? *campo <= conta
                                                                        : conta <= *campo;
        if (confere) return;
        Achado(l.numero, l.Reg(), d.campo, d.regra, [&] {
            // "VL_CRED + VL_AJUS_ACRES - VL_AJUS_REDUC", "dá 165,00 + 10,00 - 0,00 = 175,00"
            std::string nomes, valores;
            for (std::uint8_t i = 0; i < r.quantosTermos; ++i) {
                const char* sinal = r.termos[i].menos ? " - " : " + ";
                if (i > 0) {
                    nomes += sinal;
                    valores += sinal;
                }
                nomes += CampoDe(*l.forma, r.termos[i].campo).nome;
                valores += Parcela(l.Campo(r.termos[i].campo));
            }
            const std::string quanto = r.quantosTermos > 1
                                           ? "dá " + valores + " = " + FormataDecimal(conta, Casas(*l.forma, r.campo))
                                           : "tem " + Texto(l.Campo(r.termos[0].campo));
            std::string m = r.condicao ? "Com " + std::string(CampoDe(*l.forma, r.condicao).nome) + " " +
                                             Aspas(l.Campo(r.condicao)) + ", " + NomeCampo(*l.forma, r.campo)
                                       : Maiuscula(NomeCampo(*l.forma, r.campo));
            switch (d.comparacao) {
                case Comparacao::Igual:
                    m += Tem(campoTexto) + ", mas " + nomes + " " + quanto + ".";
                    break;
                case Comparacao::NoMaximo:
                    m += Tem(campoTexto) + ", mais que " + nomes + ", que " + quanto + "; o guia não admite mais que isso.";
                    break;
                case Comparacao::SomaNoMaximo:
                    m = nomes + " " + quanto + ", mais que " + NomeCampo(*l.forma, r.campo) + ", que" + Tem(campoTexto) +
                        "; o guia não admite a soma maior que ele.";
                    break;
            }
            return m;
        });
    }

    // --- a parent's total from its children ---

    void Abre(const LinhaEFD& l, const Plano& p, std::size_t nivel) {
        Aberto& a = pais_[nivel];
        a.forma = l.forma;
        a.linha = l.numero;
        a.quantos = 0;
        for (const SomaNaForma& s : p.somas) {
            if (a.quantos == a.totais.size()) break;
            Aberto::Total& t = a.totais[a.quantos++];
            t = Aberto::Total{};
            t.linhaDaSoma = s.linha;
            t.campo = s.campo;
            t.declarado = Le(l, s.campo);
        }
        abertos_ = nivel + 1;
    }

    Aberto::Total* TotalDoPai(const LinhaEFD& l, const ParcelaNaForma& pf) {
        const std::size_t nivel = l.forma->nivel;
        if (nivel == 0 || nivel > abertos_) return nullptr;
        Aberto& a = pais_[nivel - 1];
        if (!a.forma || a.forma->codigo != kSomas[pf.linha].pai) return nullptr;  // not under its parent
        for (std::uint8_t i = 0; i < a.quantos; ++i)
            if (a.totais[i].linhaDaSoma == pf.linha) return &a.totais[i];
        return nullptr;
    }

    void Soma(const LinhaEFD& l, const ParcelaNaForma& pf) {
        Aberto::Total* t = TotalDoPai(l, pf);
        if (!t) return;
        ++t->filhos;
        if (pf.condicao && l.Campo(pf.condicao) != pf.valor) return;
        const auto v = Le(l, pf.parcela);
        if (v) t->soma += *v;
        else t->legivel = false;
    }

    void Conclui(std::size_t nivel) {
        Aberto& a = pais_[nivel];
        for (std::uint8_t i = 0; i < a.quantos; ++i) {
            const Aberto::Total& t = a.totais[i];
            const SomaDosFilhos& d = kSomas[t.linhaDaSoma];
            if (!t.legivel || !t.declarado || *t.declarado == t.soma) continue;
            const bool desdeAbril2014 = d.exigencia == Exigencia::ComFilhosOuDesdeAbril2014 && !c_.dtIni.Vazia() &&
                                        c_.dtIni >= util::Data::FromYMD(2014, 4, 1);
            if (d.exigencia != Exigencia::Sempre && t.filhos == 0 && !desdeAbril2014) continue;
            Achado(a.linha, a.forma->codigo, d.campo, d.regra, [&] {
                const std::string condicao =
                    d.condicao.empty() ? std::string() : " com " + std::string(d.condicao.substr(0, d.condicao.find('='))) +
                                                             " " + std::string(d.condicao.substr(d.condicao.find('=') + 1));
                std::string m = Maiuscula(NomeCampo(*a.forma, t.campo)) + " tem " + FormataDecimal(*t.declarado, Casas(*a.forma, t.campo)) +
                                ", mas a soma de " + std::string(d.parcela) + " dos registros " + std::string(d.filho) +
                                condicao + " abaixo dele dá " + FormataDecimal(t.soma, Casas(*a.forma, t.campo));
                if (t.filhos == 0) m += " (não há nenhum)";
                if (t.filhos == 0 && desdeAbril2014)
                    m += "; o " + std::string(d.filho) + " é obrigatório a partir de abril de 2014";
                return m + ".";
            });
        }
        a.forma = nullptr;
        a.quantos = 0;
    }

    Contexto& c_;
    std::span<const Campo> campos_;       // the fields of the line's register form
    std::vector<Plano> planos_;           // by the form's place in leiaute::Registros()
    std::array<Aberto, 8> pais_{};        // by level
    std::size_t abertos_ = 0;             // levels below this hold an open parent (or none)
};

}  // namespace

std::unique_ptr<Verificacao> NovaVerificacaoAritmetica(Contexto& contexto) {
    return std::make_unique<Aritmetica>(contexto);
}

}  // namespace conferencia
