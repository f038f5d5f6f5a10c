/*
 * Unit tests pin down the export rules: how an item's contribution is cut or rounded to two
 * decimals, which layout version applies on a period's last day, how a discount is shared, how
 * document number, CFOP, series and integers are normalised, how freight, payment and item-type
 * codes map to enum values, and when an item's ICMS base and rate are kept. Each test walks a
 * table of cases and streams the failing input into the message, so a new case needs only a new
 * row.
 */
#include <gtest/gtest.h>

#include "export/Regras.h"

using namespace exportacao;
using efd::TIndFrt;
using efd::TTipoItem;

// Goods and service variants are expected to agree on every row here. The comments trace the value
// being rounded to four decimals and then cut to two. The 1.21 row shows why this matters:
// 0.019965 becomes 0.0200 and then 0.02, whereas cutting 0.019965 directly would give 0.01.
TEST(Regras, ContributionOfAnItemIsCutNotRounded) {
    struct Caso { double base, aliquota, goods, servico; };
    const Caso casos[] = {
        {333.33, 1.65, 5.49, 5.49},     // 5.4999
        {1000, 7.6, 76.00, 76.00},
        {100, 1.65, 1.65, 1.65},
        {33.33, 7.6, 2.53, 2.53},       // 2.53308 -> 2.5331 -> 2.53
        {10, 1.65, 0.16, 0.16},         // 0.1650
        {1.21, 1.65, 0.02, 0.02},       // 0.019965 rounds to 0.0200 first, then 0.02
        {0, 7.6, 0, 0},
        {-100, 1.65, -1.65, -1.65},     // returns keep their sign
    };
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(ContribuicaoItem(c.base, c.aliquota), c.goods) << c.base << " x " << c.aliquota;
        EXPECT_DOUBLE_EQ(ContribuicaoItemServico(c.base, c.aliquota), c.servico) << c.base << " x " << c.aliquota;
    }
    // Cutting drops digits toward zero for negatives too, so -1.2399 becomes -1.23. Rounding at
    // four places carries 5.49995 up to 5.5, and a half at zero places goes up to 1.
    EXPECT_DOUBLE_EQ(TruncaDuasCasas(0.0199), 0.01);
    EXPECT_DOUBLE_EQ(TruncaDuasCasas(1.65), 1.65);
    EXPECT_DOUBLE_EQ(TruncaDuasCasas(-1.2399), -1.23);
    EXPECT_DOUBLE_EQ(Arredonda(5.49995, 4), 5.5);
    EXPECT_DOUBLE_EQ(Arredonda(0.5, 0), 1);
}

// Unlike the previous test, 333.33 at 1.65 gives 5.50 here, not 5.49, because the exact product
// 5.499945 is rounded once to two decimals rather than cut.
TEST(Regras, ServiceItemContributionIsRoundedFromItsExactValue) {
    struct Caso { double base, aliquota, esperado; };
    const Caso casos[] = {
        {333.33, 1.65, 5.50},   // 5.499945
        {33.33, 7.6, 2.53},     // 2.53308
        {30, 1.65, 0.50},       // 0.495 exactly: half away from zero (the double is below it)
        {0.30, 1.65, 0.00},     // 0.00495: rounding to four decimals first would give 0.01
        {10.5, 1.65, 0.17},     // 0.17325
        {1.21, 1.65, 0.02},     // 0.019965
        {1000, 7.6, 76.00},
        {-100, 1.65, -1.65},    // returns keep their sign
        {-30, 1.65, -0.50},
        {0, 7.6, 0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ContribuicaoItemArredondada(c.base, c.aliquota), c.esperado) << c.base << " x " << c.aliquota;
}

// Each pair brackets a version change: the first and last period end dates expected to map to the
// same code.
TEST(Regras, LayoutVersionInForceOnThePeriodsLastDay) {
    struct Caso { util::Data fim; const char* versao; };
    const Caso casos[] = {
        {util::Data::FromYMD(2011, 4, 30), "002"}, {util::Data::FromYMD(2012, 6, 30), "002"},
        {util::Data::FromYMD(2012, 7, 31), "003"}, {util::Data::FromYMD(2018, 5, 31), "003"},
        {util::Data::FromYMD(2018, 6, 30), "004"}, {util::Data::FromYMD(2018, 12, 31), "004"},
        {util::Data::FromYMD(2019, 1, 31), "005"}, {util::Data::FromYMD(2019, 12, 31), "005"},
        {util::Data::FromYMD(2020, 1, 31), "006"}, {util::Data::FromYMD(2024, 1, 31), "006"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(efd::CodVerCode(VersaoDoLeiaute(c.fim)), c.versao) << c.fim.Formata("dd/mm/yyyy");
}

// The share is the item over the goods total, times the discount, rounded to two decimals: 10/30 x
// 10 = 3.333 gives 3.33. A zero or negative discount yields 0.
TEST(Regras, DiscountShareOfTheItem) {
    struct Caso { double item, produtos, desconto, esperado; };
    const Caso casos[] = {
        {10, 30, 10, 3.33},
        {100, 300, 10, 3.33},
        {100, 300, 0, 0},
        {100, 300, -5, 0},
        {100, 0, 10, 0},      // no goods total: no share instead of a division by zero
        {50, 100, 0.01, 0.01}, // 0.005 -> halves away from zero
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(DescontoDoItem(c.item, c.produtos, c.desconto), c.esperado) << c.item << "/" << c.produtos;
}

// With "0" the number is trimmed and cut to six characters, as 0001234/A becoming 000123 shows;
// with "1" it passes through unchanged. CFOP drops dots and spaces and prefers the first argument
// unless it is blank. The series is left-padded to three digits but never cut.
TEST(Regras, DocumentNumberCfopAndSeries) {
    EXPECT_EQ(NumeroDocumento("0", "0001234/A"), "000123");
    EXPECT_EQ(NumeroDocumento("0", " 12 "), "12");
    EXPECT_EQ(NumeroDocumento("1", "0001234/A"), "0001234/A");
    EXPECT_EQ(CFOPNota("", "5.102"), "5102");
    EXPECT_EQ(CFOPNota("  ", "5.102 "), "5102");
    EXPECT_EQ(CFOPNota("6.108", "5.102"), "6108");
    EXPECT_EQ(SerieTresDigitos("1"), "001");
    EXPECT_EQ(SerieTresDigitos(""), "000");
    EXPECT_EQ(SerieTresDigitos("1234"), "1234");
    // Only a whole signed decimal string converts; a dot, a letter or an empty input yields 0.
    EXPECT_EQ(InteiroOuZero("3550308"), 3550308);
    EXPECT_EQ(InteiroOuZero("35.503"), 0);
    EXPECT_EQ(InteiroOuZero(""), 0);
    EXPECT_EQ(InteiroOuZero("AB123"), 0);
    // Beyond a 32-bit integer: 0, never a wrapped number.
    EXPECT_EQ(InteiroOuZero("2147483647"), 2147483647);
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int before negation.
    EXPECT_EQ(InteiroOuZero("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(InteiroOuZero("2147483648"), 0);
    EXPECT_EQ(InteiroOuZero("4294967297"), 0);
}

// Only the exact strings "1" to "6" select a freight mode; empty, "0" or a leading space fall back
// to no freight charge.
TEST(Regras, FreightPaymentAndItemType) {
    const std::pair<const char*, TIndFrt> fretes[] = {
        {"1", TIndFrt::tfPorContaEmitente}, {"2", TIndFrt::tfPorContaDestinatario},
        {"3", TIndFrt::tfPorContaTerceiros}, {"4", TIndFrt::tfSemCobrancaFrete},
        {"5", TIndFrt::tfProprioPorContaEmitente}, {"6", TIndFrt::tfProprioPorContaDestinatario},
        {"", TIndFrt::tfSemCobrancaFrete}, {"0", TIndFrt::tfSemCobrancaFrete}, {" 1", TIndFrt::tfSemCobrancaFrete},
    };
    for (const auto& [tp, esperado] : fretes) EXPECT_EQ(IndicadorFrete(tp), esperado) << "'" << tp << "'";
    EXPECT_EQ(IndicadorPagamento("N"), efd::TIndPgto::tpSemPagamento);
    EXPECT_EQ(IndicadorPagamento("S"), efd::TIndPgto::tpPrazo);
    EXPECT_EQ(IndicadorPagamento(""), efd::TIndPgto::tpVista);
    // Payment matching is case-sensitive: "s" does not match "S" and gives cash payment.
    EXPECT_EQ(IndicadorPagamento("s"), efd::TIndPgto::tpVista);

    // The second argument " T " overrides the "00" code even with surrounding spaces; unknown or
    // empty codes give tiOutras.
    EXPECT_EQ(TipoItem("00", ""), TTipoItem::tiMercadoriaRevenda);
    EXPECT_EQ(TipoItem("10", ""), TTipoItem::tiOutrosInsumos);
    EXPECT_EQ(TipoItem("00", " T "), TTipoItem::tiProdutoAcabado);  // billing by colour: finished product
    EXPECT_EQ(TipoItem("4", ""), TTipoItem::tiOutras);
    EXPECT_EQ(TipoItem("", ""), TTipoItem::tiOutras);
    EXPECT_EQ(TipoItem("99", ""), TTipoItem::tiOutras);
}

// Codes 060, 040, 141 and 030 zero the base and rate even with a base of 100. Codes 000, 010, 220
// and 070 keep them even with base 0. The rest keep them only when the base is non-zero.
TEST(Regras, IcmsOfTheItemByTaxSituation) {
    struct Caso { const char* codtri; double base; bool cheio; };
    const Caso casos[] = {
        {"060", 100, false}, {"040", 100, false}, {"141", 100, false}, {"030", 100, false},
        {"000", 100, true},  {"010", 0, true},    {"220", 100, true},  {"070", 100, true},
        {"090", 0, false},   {"090", 100, true},  // other situations follow the base
        {"90", 100, true},   {"90", 0, false},    // two characters: s is "0"
        {"", 100, true},     {"", 0, false},
    };
    for (const auto& c : casos) {
        // The value passed is base x 0.18, consistent with the rate of 18; only the base and rate
        // are checked.
        const TIcmsItem r = IcmsDoItem(c.codtri, c.base, 18, c.base * 0.18);
        EXPECT_EQ(r.base, c.cheio ? c.base : 0) << c.codtri;
        EXPECT_EQ(r.aliquota, c.cheio ? 18 : 0) << c.codtri;
    }
}
