/*
 * Holds shared numeric and code rules for the export. Rounding writes the value as decimal text
 * with util::AppendDecimal and reads it back with strtod, so the digits of that text decide the
 * result. The contribution helpers build on Arredonda and TruncaDuasCasas.
 * ContribuicaoItemArredondada works in whole integers of ten-thousandths instead.
 */
#include "export/Regras.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "util/FormatoDecimal.h"
#include "util/Util.h"

namespace exportacao {

double Arredonda(double valor, int decimais) {
    std::string texto;
    util::AppendDecimal(texto, valor, decimais, '.');
    return std::strtod(texto.c_str(), nullptr);
}

double TruncaDuasCasas(double valor4) {
    std::string texto;
    util::AppendDecimal(texto, valor4, 4, '.');
    texto.resize(texto.size() - 2);  // drop the third and fourth decimals
    return std::strtod(texto.c_str(), nullptr);
}

// For a base of 123.4567 at 1.65: the product over 100 is 2.03703555, which rounds to 2.0370 and
// truncates to 2.03.
double ContribuicaoItem(double base, double aliquota) {
    const double b = Arredonda(base, 4);
    const double r = Arredonda(aliquota, 4);
    return TruncaDuasCasas(Arredonda(b * r / 100, 4));
}

// Same steps as ContribuicaoItem, except that it divides by 100 before multiplying, which can
// shift the last binary digits before the four-decimal rounding.
double ContribuicaoItemServico(double base, double aliquota) {
    const double b = Arredonda(base, 4);
    const double r = Arredonda(aliquota, 4);
    return TruncaDuasCasas(Arredonda(b / 100 * r, 4));
}

double ContribuicaoItemArredondada(double base, double aliquota) {
    // Base and rate as whole ten-thousandths, read from their four-decimal text so that
    // no binary fraction decides a half.
    auto dezMilesimos = [](double v) {
        std::string texto;
        util::AppendDecimal(texto, v, 4, '.');
        // The point is five characters from the end: "-1.5000" becomes "-15000".
        texto.erase(texto.size() - 5, 1);  // "12.3400" -> "123400"
        return std::strtoll(texto.c_str(), nullptr, 10);
    };
    const int64_t b = dezMilesimos(base), r = dezMilesimos(aliquota);
    // base x rate / 100 in cents is b x r / 10^8.
    constexpr int64_t kEscala = 100000000;
    // The guard divides instead of multiplying, so the overflow test itself cannot overflow.
    if (r != 0 && std::llabs(b) > (INT64_MAX - kEscala) / std::llabs(r))
        return Arredonda(Arredonda(Arredonda(base, 4) / 100 * Arredonda(aliquota, 4), 4), 2);  // beyond any invoice
    const int64_t produto = b * r;
    // Halves round away from zero: a base of 1.00 at 0.5 gives 10000 x 5000 = 50000000, which is 1
    // cent, 0.01. A base of 1234.56 at 1.65 gives 2037 cents, 20.37.
    const int64_t centavos = (std::llabs(produto) + kEscala / 2) / kEscala;
    return static_cast<double>(produto < 0 ? -centavos : centavos) / 100;
}

// The comparisons are strict, so a period that ends exactly on a cut-off day takes the later
// version.
efd::TCodVer VersaoDoLeiaute(util::Data fim) {
    using efd::TCodVer;
    if (fim < util::Data::FromYMD(2012, 7, 1)) return TCodVer::vlVersao200;   // 002
    if (fim < util::Data::FromYMD(2018, 6, 1)) return TCodVer::vlVersao201;   // 003
    if (fim < util::Data::FromYMD(2019, 1, 1)) return TCodVer::vlVersao202;   // 004
    if (fim < util::Data::FromYMD(2020, 1, 1)) return TCodVer::vlVersao310;   // 005
    return TCodVer::vlVersao320;                                              // 006
}

double DescontoDoItem(double valorItem, double valorProdutos, double desconto) {
    // A negative, zero or NaN discount gives 0; zero products also gives 0 rather than a division
    // by zero.
    if (!(desconto > 0)) return 0;
    if (valorProdutos == 0) return 0;
    return Arredonda(valorItem / valorProdutos * desconto, 2);
}

std::string Apara(std::string_view texto) {
    size_t ini = 0, fim = texto.size();
    while (ini < fim && static_cast<unsigned char>(texto[ini]) <= 32) ++ini;
    while (fim > ini && static_cast<unsigned char>(texto[fim - 1]) <= 32) --fim;
    return std::string(texto.substr(ini, fim - ini));
}

int32_t InteiroOuZero(std::string_view texto) {
    const std::string t = Apara(texto);
    if (t.empty()) return 0;
    int32_t v = 0;
    const char* ini = t.data();
    // from_chars rejects '+' but accepts '-'. Any trailing character gives 0: "  +42 " gives 42,
    // "12a" gives 0.
    if (*ini == '+') ++ini;
    // from_chars refuses a value out of range (errc::result_out_of_range).
    auto r = std::from_chars(ini, t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return 0;
    return v;
}

std::string NumeroDocumento(std::string_view tpEmi, std::string_view nota) {
    // The company's own documents keep at most six characters, trimmed; others keep the number
    // unchanged.
    if (tpEmi == "0") return Apara(nota.substr(0, 6));
    return std::string(nota);
}

std::string CFOPNota(std::string_view cfop, std::string_view natureza) {
    if (!Apara(cfop).empty()) return Apara(util::LimpaPontuacao(cfop));
    return Apara(util::LimpaPontuacao(natureza));
}

std::string SerieTresDigitos(std::string_view serie) {
    std::string s(serie);
    while (s.size() < 3) s.insert(s.begin(), '0');
    return s;
}

efd::TIndFrt IndicadorFrete(std::string_view tp) {
    using efd::TIndFrt;
    if (tp == "1") return TIndFrt::tfPorContaEmitente;
    if (tp == "2") return TIndFrt::tfPorContaDestinatario;
    if (tp == "3") return TIndFrt::tfPorContaTerceiros;
    if (tp == "5") return TIndFrt::tfProprioPorContaEmitente;
    if (tp == "6") return TIndFrt::tfProprioPorContaDestinatario;
    return TIndFrt::tfSemCobrancaFrete;  // "4" and anything else
}

efd::TIndPgto IndicadorPagamento(std::string_view cond) {
    if (cond == "N") return efd::TIndPgto::tpSemPagamento;
    if (cond == "S") return efd::TIndPgto::tpPrazo;
    return efd::TIndPgto::tpVista;
}

efd::TTipoItem TipoItem(std::string_view codigo, std::string_view tipoFaturamento) {
    std::string c(codigo);
    if (Apara(tipoFaturamento) == "T") c = "04";
    // "00" to "10" select their own value; every other code, "99" included, is "other".
    const auto v = efd::ParseCodigo<efd::TTipoItem>(c);
    return v.value_or(efd::TTipoItem::tiOutras);
}

TIcmsItem IcmsDoItem(std::string_view codtri, double baseIcms, double aliquotaIcms, double valorIcms) {
    // Skips the first character; a code of two characters or fewer gives one character or none,
    // and so falls to the base test.
    const std::string_view s = codtri.size() > 1 ? codtri.substr(1, 2) : std::string_view();
    const TIcmsItem cheio{baseIcms, aliquotaIcms, valorIcms};
    if (s == "30" || s == "40" || s == "41" || s == "50" || s == "60") return {};
    if (s == "00" || s == "10" || s == "20" || s == "70") return cheio;
    // A code outside both lists keeps its ICMS only when the base is positive: "090" with a base
    // of 0 gives zeros.
    return baseIcms > 0 ? cheio : TIcmsItem{};
}

}  // namespace exportacao
