/*
 * Formats field values as delimiter-prefixed text, collects finished lines in a TLinhas list, and
 * writes them to or reads them from a Windows-1252 CR LF file. Every fill writes the delimiter
 * first, then takes a path by value kind. Text goes through PreparaTexto and then AppendAjustado.
 * Numbers and amounts either follow a currency mask or become implied-decimal digit strings that
 * re-enter the text path. Add flushes through WriteBuffer once LinhasBuffer lines are held, and
 * WriteBuffer appends to the file. The Delimitador, ReplaceDelimitador and CurMascara setters
 * rebuild the caches that the fills read.
 */
#include "efd/ArquivoTXT.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "util/Caminho.h"
#include "util/Sistema.h"
#include "util/Util.h"
#include "util/Windows1252.h"

namespace efd {
namespace {

// Bytes 0x00–0x1F and DEL count as control; bytes from 0x80 up are not, so the bytes of multibyte
// UTF-8 characters pass unchanged.
bool EhControle(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

// Drops every byte up to 32 (space and all control bytes) from both ends and returns a view into
// s, so s must outlive the result; an all-blank input gives an empty view.
std::string_view Apara(std::string_view s) {
    size_t ini = 0, fim = s.size();
    while (ini < fim && static_cast<unsigned char>(s[ini]) <= 32) ++ini;
    while (fim > ini && static_cast<unsigned char>(s[fim - 1]) <= 32) --fim;
    return s.substr(ini, fim - ini);
}

// Pads on the left (or cuts) `text` to `size` characters and appends it.
void AppendAjustado(std::string& out, std::string_view text, int size, char caracter, bool aDireita) {
    // A size of zero or less means no fixed width: the text is appended untouched.
    if (size <= 0) {
        out.append(text);
        return;
    }
    const size_t alvo = static_cast<size_t>(size);
    // Both the length check and the cut count in the units of the util helpers, so width and cut
    // agree.
    const size_t n = util::ContaCaracteresUtf8(text);
    // Longer text is always cut on the right, whatever aDireita says: "12345" at size 3 keeps
    // "123".
    if (n > alvo) {
        out.append(text.substr(0, util::BytesDosPrimeirosCaracteres(text, alvo)));
    } else if (aDireita) {
        out.append(text);
        out.append(alvo - n, caracter);
    } else {
        out.append(alvo - n, caracter);
        out.append(text);
    }
}


// Any non-empty mask except "#" selects the currency path; "#" and empty select implied decimals.
bool MascaraDeMoeda(std::string_view mascara) { return !mascara.empty() && mascara != "#"; }

}  // namespace

// Joins the stored lines with CR LF without any encoding change; the reserve counts the data bytes
// plus two per line.
std::string TLinhas::Texto() const {
    std::string out;
    out.reserve(dados_.size() + 2 * fim_.size());
    for (size_t i = 0; i < Count(); ++i) {
        out.append((*this)[i]);
        out.append("\r\n");
    }
    return out;
}

// Arguments are used in order. A %s or %d past the last argument adds nothing, extra arguments are
// ignored, and other % pairs or a trailing % are copied. Example: "campo %s: %d%%" with {"A","3"}
// gives "campo A: 3%".
std::string FormataMensagem(std::string_view fmt, const std::vector<std::string>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '%' && i + 1 < fmt.size()) {
            const char k = fmt[i + 1];
            if (k == '%') {
                out.push_back('%');
                ++i;
                continue;
            }
            if (k == 's' || k == 'd') {
                if (next < args.size()) out.append(args[next]);
                ++next;
                ++i;
                continue;
            }
        }
        out.push_back(fmt[i]);
    }
    return out;
}

// Negative values become 0, which turns off the automatic flush in Add and keeps lines after
// WriteBuffer.
void TArquivoTXT::LinhasBuffer(int value) {
    if (value <= 0) value = 0;
    if (value != FLinhasBuffer) FLinhasBuffer = value;
}

void TArquivoTXT::CurMascara(std::string value) {
    FCurMascara = std::move(value);
    // Parsed once here; AppendMoedaComMascara reuses this parse when the mask it gets shares
    // FCurMascara's buffer.
    FCurMascaraParsed = util::ParseMascara(FCurMascara);
}

void TArquivoTXT::Delimitador(std::string value) {
    FDelimitador = std::move(value);
    // '\0' marks an empty or multi-character delimiter, which sends AppendDelimitador to the
    // string append.
    FDelimitadorUnico = FDelimitador.size() == 1 ? FDelimitador[0] : '\0';
    // The class table depends on the delimiter's first byte, so it must be rebuilt with each
    // change.
    AtualizaClasses();
}

void TArquivoTXT::ReplaceDelimitador(bool value) {
    FReplaceDelimitador = value;
    AtualizaClasses();
}

void TArquivoTXT::AtualizaClasses() {
    for (int c = 0; c < 256; ++c) FClasse[c] = EhControle(static_cast<char>(c)) ? 1 : 0;
    // A multi-character delimiter is flagged only by its first byte; PreparaTexto then searches
    // for the whole string, so a false alarm costs a copy and changes nothing.
    if (FReplaceDelimitador && !FDelimitador.empty()) FClasse[static_cast<unsigned char>(FDelimitador[0])] = 1;
}

std::string_view TArquivoTXT::PreparaTexto(std::string_view value, std::string& scratch,
                                           bool stripDelimiter) const {
    // One table look-up per byte tells whether the text holds anything to change
    // (the table marks the delimiter only while it is stripped, and the text fills
    // strip it exactly then); almost every value goes straight through.
    unsigned char marcas = 0;
    // The OR is zero only when no byte is flagged, and then the value is returned as a view
    // without copying.
    for (char c : value) marcas |= FClasse[static_cast<unsigned char>(c)];
    std::string_view t = value;
    if (marcas != 0) {
        // The returned view may point into scratch, so the caller must keep scratch alive until
        // the text is appended.
        scratch.assign(value);
        if (stripDelimiter && !FDelimitador.empty()) {
            // The search resumes at p after each erase, so adjacent copies all go: "a||b" with "|"
            // becomes "ab".
            for (size_t p = scratch.find(FDelimitador); p != std::string::npos; p = scratch.find(FDelimitador, p))
                scratch.erase(p, FDelimitador.size());
        }
        for (char& c : scratch)
            if (EhControle(c)) c = ' ';
        t = scratch;
    }
    // Trimming runs after control bytes became spaces, so leading or trailing control bytes are
    // trimmed too.
    if (FTrimString) t = Apara(t);
    return t;
}

void TArquivoTXT::AppendLFillTexto(std::string& out, std::string_view value, int size, bool nulo,
                                   char caracter) const {
    AppendDelimitador(out);
    // With nulo, empty text gives only the delimiter, never a run of padding like "000".
    if (nulo && value.empty()) return;
    std::string scratch;
    // Stripping follows FReplaceDelimitador, the same flag that marks the delimiter in the class
    // table.
    AppendAjustado(out, PreparaTexto(value, scratch, FReplaceDelimitador), size, caracter, false);
}

void TArquivoTXT::AppendLFillInteiro(std::string& out, int64_t value, int size, bool nulo, char caracter) const {
    // Only zero with nulo becomes an empty field; other values go on with nulo false, so a padded
    // "0" is still possible through other callers.
    if (nulo && value == 0) {
        AppendDelimitador(out);
        return;
    }
    char buf[24];
    // 24 bytes hold any int64 with its sign (at most 20 characters).
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    AppendLFillTexto(out, std::string_view(buf, static_cast<size_t>(r.ptr - buf)), size, false, caracter);
}

// An empty mascara falls back to the cached CurMascara parse; a mask in any other buffer is parsed
// on each call. Size and padding play no part here.
void TArquivoTXT::AppendMoedaComMascara(std::string& out, util::Currency value, std::string_view mascara) const {
    AppendDelimitador(out);
    // The component's own mask was parsed once when it was set.
    if (mascara.empty() || mascara.data() == FCurMascara.data())
        util::AppendCurrency(out, value, FCurMascaraParsed);
    else
        util::AppendCurrency(out, value, util::ParseMascara(mascara));
}

void TArquivoTXT::AppendDecimaisImplicitos(std::string& out, double value, int size, int decimal, bool nulo,
                                           char caracter) const {
    // "12,50" without its separator is "1250": the digits of value * 10^decimal.
    std::string texto;
    util::AppendDecimal(texto, value, decimal, ',');
    if (decimal > 0) texto.erase(texto.size() - static_cast<size_t>(decimal) - 1, 1);
    // Parsing the digits back lets a value that rounds to zero become an empty field: 0.001 with 2
    // decimals gives "000", which is 0. A failed parse also leaves n at 0.
    if (nulo) {
        int64_t n = 0;
        std::from_chars(texto.data(), texto.data() + texto.size(), n);
        AppendLFillInteiro(out, n, size, true, caracter);
    } else {
        AppendLFillTexto(out, texto, size, false, caracter);
    }
}

void TArquivoTXT::AppendLFillNumero(std::string& out, double value, int size, int decimal, bool nulo,
                                    char caracter, std::string_view mascara) const {
    // When both the argument and CurMascara are empty, MascaraDeMoeda is false and the
    // implied-decimal path runs.
    const std::string_view mask = mascara.empty() ? std::string_view(FCurMascara) : mascara;
    // Only an exact zero is caught here; non-zero values that round to zero are caught after
    // formatting.
    if (nulo && value == 0) {
        AppendDelimitador(out);
        return;
    }
    if (MascaraDeMoeda(mask))
        AppendMoedaComMascara(out, util::Currency::FromDouble(value), mask);
    else
        AppendDecimaisImplicitos(out, value, size, decimal, nulo, caracter);
}

void TArquivoTXT::AppendLFillMoeda(std::string& out, util::Currency value, int size, int decimal, bool nulo,
                                   char caracter, std::string_view mascara) const {
    const std::string_view mask = mascara.empty() ? std::string_view(FCurMascara) : mascara;
    if (nulo && value.IsZero()) {
        AppendDelimitador(out);
        return;
    }
    if (MascaraDeMoeda(mask)) {
        AppendMoedaComMascara(out, value, mask);
        return;
    }
    // An amount is an exact four-decimal number: round it in fixed point, halves away
    // from zero, so 2.6750 with two implied decimals is 268 and never 267.
    util::Mascara m;
    m.minInteiros = 1;
    // A negative decimal count is treated as 0.
    m.decimais = decimal < 0 ? 0 : decimal;
    std::string texto;
    util::AppendCurrency(texto, value, m, ',', '\0');
    if (m.decimais > 0) texto.erase(texto.size() - static_cast<size_t>(m.decimais) - 1, 1);
    if (nulo) {
        int64_t n = 0;
        std::from_chars(texto.data(), texto.data() + texto.size(), n);
        AppendLFillInteiro(out, n, size, true, caracter);
    } else {
        AppendLFillTexto(out, texto, size, false, caracter);
    }
}

void TArquivoTXT::AppendLFillData(std::string& out, util::Data value, std::string_view mask, bool nulo) const {
    AppendDelimitador(out);
    // An empty date with nulo gives an empty field; otherwise util::Data writes it by mask.
    if (nulo && value.Vazia()) return;
    value.AppendFormatado(out, mask);
}

void TArquivoTXT::AppendDFill(std::string& out, double value, int decimal, bool nulo) const {
    AppendDelimitador(out);
    // No width or padding here: only the delimiter and the number with a ',' separator.
    if (nulo && value == 0) return;
    util::AppendDecimal(out, value, decimal, ',');
}

void TArquivoTXT::AppendFMoeda(std::string& out, util::Currency value, int decimal, bool nulo) const {
    AppendDelimitador(out);
    int64_t raw = value.Raw();
    if (nulo && raw == 0) return;
    // An amount holds four decimals: fewer round half away from zero, more are zeros.
    const int d = decimal < 0 ? 0 : decimal;
    int64_t escala = 1;
    // escala is 10^(4-d) when d < 4 and 1 otherwise, so four stored decimals become d.
    for (int i = d; i < 4; ++i) escala *= 10;
    const bool negativo = raw < 0;
    // Negating through uint64_t keeps the most negative int64 from overflowing.
    uint64_t abs = negativo ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    // Adding half the scale rounds halves away from zero: raw 26750 (2.6750) with d=2 gives
    // (26750+50)/100 = 268, written "2,68".
    abs = (abs + static_cast<uint64_t>(escala) / 2) / static_cast<uint64_t>(escala);
    const int casas = d < 4 ? d : 4;
    uint64_t divisor = 1;
    for (int i = 0; i < casas; ++i) divisor *= 10;
    // The sign is written only for a non-zero rounded magnitude, so tiny negatives print "0,00"
    // rather than "-0,00".
    if (negativo && abs != 0) out.push_back('-');
    char buf[24];
    auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, abs / divisor);
    out.append(buf, fim);
    if (d == 0) return;
    out.push_back(',');
    const uint64_t frac = abs % divisor;
    // Digits are filled from the right so the fraction keeps its leading zeros: frac 5 with two
    // places gives "05".
    std::array<char, 4> digitos{'0', '0', '0', '0'};
    uint64_t f = frac;
    for (int i = casas - 1; i >= 0; --i) {
        digitos[static_cast<size_t>(i)] = static_cast<char>('0' + f % 10);
        f /= 10;
    }
    out.append(digitos.data(), static_cast<size_t>(casas));
    // With d above 4, the extra places are zeros: 2.6750 with d=6 gives "2,675000".
    out.append(static_cast<size_t>(d - casas), '0');
}

void TArquivoTXT::AppendVDFill(std::string& out, Variante value, int decimal) const {
    AppendDelimitador(out);
    // Only a missing value is empty; an assigned 0 is still written.
    if (!value) return;
    util::AppendDecimal(out, *value, decimal, ',');
}

void TArquivoTXT::AppendVLFill(std::string& out, Variante value, int size, int decimal, char caracter,
                               std::string_view mascara) const {
    if (!value) {
        AppendDelimitador(out);
        return;
    }
    // nulo is false, so an assigned 0 is padded like any number while a missing value stays empty.
    AppendLFillNumero(out, *value, size, decimal, false, caracter, mascara);
}

std::string TArquivoTXT::LFill(std::string_view Value, int Size, bool Nulo, char Caracter) const {
    std::string out;
    AppendLFillTexto(out, Value, Size, Nulo, Caracter);
    return out;
}

std::string TArquivoTXT::LFill(double Value, int Size, int Decimal, bool Nulo, char Caracter,
                               std::string_view Mascara) const {
    std::string out;
    AppendLFillNumero(out, Value, Size, Decimal, Nulo, Caracter, Mascara);
    return out;
}

std::string TArquivoTXT::LFill(util::Currency Value, int Size, int Decimal, bool Nulo, char Caracter,
                               std::string_view Mascara) const {
    std::string out;
    AppendLFillMoeda(out, Value, Size, Decimal, Nulo, Caracter, Mascara);
    return out;
}

std::string TArquivoTXT::LFill(int64_t Value, int Size, bool Nulo, char Caracter) const {
    std::string out;
    AppendLFillInteiro(out, Value, Size, Nulo, Caracter);
    return out;
}

std::string TArquivoTXT::LFill(util::Data Value, std::string_view Mask, bool Nulo) const {
    std::string out;
    AppendLFillData(out, Value, Mask, Nulo);
    return out;
}

std::string TArquivoTXT::RFill(std::string_view Value, int Size, char Caracter) const {
    std::string scratch;
    std::string texto;
    AppendAjustado(texto, PreparaTexto(Value, scratch, false), Size, Caracter, true);
    // '?' also replaces spaces inside the text, not just the padding: "A B" at size 4 gives
    // "A?B?".
    if (Caracter == '?')
        for (char& c : texto)
            if (c == ' ') c = '?';
    // The delimiter is prepended after padding, and the text keeps any delimiter it contains
    // because stripping is off here.
    return FDelimitador + texto;
}

std::string TArquivoTXT::DFill(double Value, int Decimal, bool Nulo) const {
    std::string out;
    AppendDFill(out, Value, Decimal, Nulo);
    return out;
}

std::string TArquivoTXT::VDFill(Variante Value, int Decimal) const {
    std::string out;
    AppendVDFill(out, Value, Decimal);
    return out;
}

std::string TArquivoTXT::VLFill(Variante Value, int Size, int Decimal, char Caracter,
                                std::string_view Mascara) const {
    std::string out;
    AppendVLFill(out, Value, Size, Decimal, Caracter, Mascara);
    return out;
}

std::string TArquivoTXT::VLFill(std::string_view Value, int Size, int Decimal, char Caracter,
                                std::string_view Mascara) const {
    if (Value.empty()) return FDelimitador;
    std::string texto(Value);
    // A comma is read as the decimal point ("12,5" is 12.5). The whole text must parse, so "12,5x"
    // or " 12" throws.
    for (char& c : texto)
        if (c == ',') c = '.';
    double numero = 0;
    auto r = std::from_chars(texto.data(), texto.data() + texto.size(), numero);
    if (r.ec != std::errc() || r.ptr != texto.data() + texto.size())
        throw EArquivoTXTErro("Parâmetro \"Value\" não possui um valor numérico.");
    return VLFill(Variante(numero), Size, Decimal, Caracter, Mascara);
}

int TArquivoTXT::Add(std::string_view AString, bool AddDelimiter) {
    // The trim applies only with TrimString; an empty result stores nothing and uses no index.
    std::string_view linha = FTrimString ? Apara(AString) : AString;
    if (linha.empty()) return -1;
    const int indice = static_cast<int>(FConteudo.Count());
    // The delimiter goes at the end of the line as a suffix.
    FConteudo.Add(linha, AddDelimiter ? std::string_view(FDelimitador) : std::string_view());
    // Indexes restart after each flush: with LinhasBuffer 1000, the thousandth Add returns 999,
    // writes, and the next Add returns 0.
    if (FLinhasBuffer > 0 && FConteudo.Count() >= static_cast<size_t>(FLinhasBuffer)) WriteBuffer();
    return indice;
}

void TArquivoTXT::WriteBuffer() {
    if (FNomeArquivo.empty()) throw EArquivoTXTErro("\"NomeArquivo\" não especificado");
    // Clearing keeps the buffer's capacity for the next flush.
    FBufferArquivo.clear();
    for (size_t i = 0; i < FConteudo.Count(); ++i) {
        util::AppendWindows1252(FBufferArquivo, FConteudo[i]);
        FBufferArquivo.append("\r\n");
    }
    // A missing file is created (even for no lines); an existing one is appended to.
    util::GravaArquivoTexto(FNomeArquivo, FBufferArquivo, /*append=*/true);
    // With LinhasBuffer 0 the lines stay, so a second WriteBuffer appends them again unless the
    // list is cleared first.
    if (FLinhasBuffer > 0) FConteudo.Clear();
    if (FAoGravarLote) FAoGravarLote();
}

void TArquivoTXT::LoadFromFile() {
    if (FNomeArquivo.empty()) throw EArquivoTXTErro("\"Nome do Arquivo\" não especificado");
    // Binary mode keeps CR bytes so the loop below can strip them itself.
    std::ifstream in(util::Caminho(FNomeArquivo), std::ios::binary);
    if (!in)
        throw EArquivoTXTErro("Não foi possível abrir o arquivo \"" + FNomeArquivo + "\": " + util::DescricaoErroSistema(errno));
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    // The list is cleared only after the file was read, so a failed open keeps the previous lines.
    FConteudo.Clear();
    size_t ini = 0;
    // Lines split on LF with one trailing CR removed. "A\n\nB" gives "A", "", "B", and a final LF
    // adds no empty line. Unlike Add, loaded lines are neither trimmed nor dropped when empty.
    while (ini < bytes.size()) {
        size_t fim = bytes.find('\n', ini);
        if (fim == std::string::npos) fim = bytes.size();
        size_t ate = fim;
        if (ate > ini && bytes[ate - 1] == '\r') --ate;
        FConteudo.Add(util::DeWindows1252(std::string_view(bytes).substr(ini, ate - ini)));
        ini = fim + 1;
    }
}

void TArquivoTXT::Reset() {
    FConteudo.Clear();
    // Without a file name only the list is cleared; with one, the list is already empty even if
    // deletion throws.
    if (FNomeArquivo.empty()) return;
    if (const std::error_code ec = util::RemoveArquivo(FNomeArquivo))
        throw EArquivoTXTErro("Não foi possível excluir o arquivo \"" + FNomeArquivo + "\": " +
                              util::DescricaoErroSistema(ec));
}

void TArquivoTXT::Check(bool Condicao, std::string_view Msg) const {
    // With no OnError handler a failed check is simply ignored.
    if (!Condicao && FOnError) FOnError(std::string(Msg));
}

void TArquivoTXT::Check(bool Condicao, std::string_view Msg, const std::vector<std::string>& Fmt) const {
    // The message is formatted even when the condition holds.
    const std::string texto = FormataMensagem(Msg, Fmt);
    Check(Condicao, texto);
}

}  // namespace efd
