/*
 * Builds register lines field by field and checks what the file's layout version allows. A TLinha
 * works on the block's one buffer (FLinhaEmMontagem) and its open flag (FLinhaAberta). Its
 * constructor seeds the buffer with the register code, and each field method appends through the
 * block's fill routines and returns the line for chaining. Fim hands the buffer to the block and
 * moves the closing register's counter. ExisteNaVersao and ConfereTamanho report problems through
 * Check rather than throwing.
 */
#include "efd/BlocoSPED.h"

#include <cassert>

#include "util/Windows1252.h"

namespace efd {

// linha_ binds to the buffer here, but nothing writes to it until after the check, so a rejected
// second line leaves the open line's text intact. A constructor that throws runs no destructor, so
// the flag stays with the first line.
TLinha::TLinha(TBlocoSPED& bloco, std::string_view reg) : bloco_(bloco), linha_(bloco.FLinhaEmMontagem), reg_(reg), excecoes_(std::uncaught_exceptions()) {
    // The block has one line buffer: a second line would overwrite the first.
    if (bloco_.FLinhaAberta)
        throw ELinhaAberta("Linha " + std::string(reg) + " iniciada antes do fim da linha anterior");
    bloco_.FLinhaAberta = true;
    // The buffer is reused for every line of the block, so each line starts from empty.
    linha_.clear();
    // The register code is the line's first field, written as text with no fixed width.
    bloco_.AppendLFillTexto(linha_, reg, 0, false, '0');
}

TLinha::~TLinha() {
    if (!aberta_) return;
    // A fill threw: the half-built line is dropped and the block can start another.
    // Without an exception a line left open is a writer that forgot Fim(): it stays
    // open, so the next line of the block raises ELinhaAberta.
    assert(std::uncaught_exceptions() > excecoes_ && "linha sem Fim()");
    // For example, a line opened with no exception in flight records 0; a fill that throws makes
    // the count 1 during unwinding, and since 1 > 0 the flag is released.
    if (std::uncaught_exceptions() > excecoes_) bloco_.FLinhaAberta = false;
}

void TLinha::Fim() {
    // aberta_ is cleared first so that the destructor which follows does nothing.
    aberta_ = false;
    bloco_.FLinhaAberta = false;
    bloco_.Add(linha_, true);
    // A block that leaves the counter null, as block 9 does, adds its lines without counting them.
    if (bloco_.FContadorLinhas) ++*bloco_.FContadorLinhas;
}

TLinha& TLinha::T(std::string_view v) {
    bloco_.AppendLFillTexto(linha_, v, 0, false, '0');
    return *this;
}
TLinha& TLinha::T(std::string_view v, int n) {
    bloco_.AppendLFillTexto(linha_, v, n, false, '0');
    return *this;
}
// For example, "ação" is 6 bytes but 4 characters. With maximo 4 the byte test passes,
// ConfereTamanho counts 4 characters, and nothing is reported.
TLinha& TLinha::TAte(std::string_view v, int maximo, const char* campo) {
    bloco_.AppendLFillTexto(linha_, v, 0, false, '0');
    // Bytes first: a text is never shorter in characters than in bytes.
    if (v.size() > static_cast<size_t>(maximo)) bloco_.ConfereTamanho(reg_, campo, v, maximo);
    return *this;
}
TLinha& TLinha::TNulo(std::string_view v, int n) {
    bloco_.AppendLFillTexto(linha_, v, n, true, '0');
    return *this;
}
TLinha& TLinha::C(std::string_view code) {
    // Layout codes come from constant tables: no blanks, control characters or
    // delimiters to strip, so they are written as they stand.
    bloco_.AppendDelimitador(linha_);
    linha_.append(code);
    return *this;
}
TLinha& TLinha::I(int64_t v) {
    bloco_.AppendLFillInteiro(linha_, v, 0, false, '0');
    return *this;
}
TLinha& TLinha::I(int64_t v, int n) {
    bloco_.AppendLFillInteiro(linha_, v, n, false, '0');
    return *this;
}
TLinha& TLinha::INulo(int64_t v, int n) {
    bloco_.AppendLFillInteiro(linha_, v, n, true, '0');
    return *this;
}
TLinha& TLinha::N(util::Currency v) {
    bloco_.AppendLFillMoeda(linha_, v, 0, 2, false, '0', {});
    return *this;
}
TLinha& TLinha::NNulo(util::Currency v) {
    bloco_.AppendLFillMoeda(linha_, v, 0, 2, true, '0', {});
    return *this;
}
TLinha& TLinha::NM(util::Currency v, std::string_view mascara) {
    bloco_.AppendLFillMoeda(linha_, v, 0, 2, false, '0', mascara);
    return *this;
}
TLinha& TLinha::NV(const Variante& v) {
    bloco_.AppendLFillNumero(linha_, v.value_or(0.0), 0, 2, false, '0', {});
    return *this;
}
TLinha& TLinha::N(util::Currency v, bool nulo) {
    bloco_.AppendLFillMoeda(linha_, v, 0, 2, nulo, '0', {});
    return *this;
}
TLinha& TLinha::NV(const Variante& v, bool nulo) {
    bloco_.AppendLFillNumero(linha_, v.value_or(0.0), 0, 2, nulo, '0', {});
    return *this;
}
TLinha& TLinha::D(util::Data v) {
    bloco_.AppendLFillData(linha_, v, "ddmmyyyy", true);
    return *this;
}
TLinha& TLinha::F(double v, int decimais) {
    bloco_.AppendDFill(linha_, v, decimais, false);
    return *this;
}
TLinha& TLinha::F(util::Currency v, int decimais) {
    bloco_.AppendFMoeda(linha_, v, decimais, false);
    return *this;
}
TLinha& TLinha::FNulo(util::Currency v, int decimais) {
    bloco_.AppendFMoeda(linha_, v, decimais, true);
    return *this;
}
TLinha& TLinha::FNulo(double v, int decimais) {
    bloco_.AppendDFill(linha_, v, decimais, true);
    return *this;
}
TLinha& TLinha::V(const Variante& v, int decimais) {
    bloco_.AppendVDFill(linha_, v, decimais);
    return *this;
}
TLinha& TLinha::VN(const Variante& v, int size, int decimais) {
    bloco_.AppendVLFill(linha_, v, size, decimais, '0', {});
    return *this;
}

bool TBlocoSPED::ExisteNaVersao(std::string_view reg, int ini, int fim, int quantidade) const {
    if (NaVersao(ini, fim)) return true;
    // With no records a missing register is silent; only a positive count is reported. The result
    // is false either way.
    if (quantidade > 0) {
        // Pads to three digits: 2 becomes "002".
        const auto versao = [](int v) {
            std::string t = std::to_string(v);
            return std::string(3 - t.size(), '0') + t;
        };
        const std::string existe =
            fim >= VersaoMaximaLeiaute ? "a partir da versão " + versao(ini)
                                       : "nas versões " + versao(ini) + " a " + versao(fim);
        Check(false, "(%s) O registro %s não existe na versão %s do leiaute (existe %s): %s registro(s) deixado(s) de fora.",
              {std::string(reg), std::string(reg), versao(VersaoLeiaute()), existe, std::to_string(quantidade)});
    }
    return false;
}

void TBlocoSPED::ConfereTamanho(std::string_view reg, const char* campo, std::string_view valor, int maximo) const {
    while (!valor.empty() && static_cast<unsigned char>(valor.front()) <= 32) valor.remove_prefix(1);
    while (!valor.empty() && static_cast<unsigned char>(valor.back()) <= 32) valor.remove_suffix(1);
    const size_t caracteres = util::ContaCaracteresUtf8(valor);
    if (caracteres <= static_cast<size_t>(maximo)) return;
    Check(false, "(%s) O campo %s tem %s caracteres (\"%s\"); o leiaute permite no máximo %s.",
          {std::string(reg), campo, std::to_string(caracteres), std::string(valor), std::to_string(maximo)});
}

void TBlocoSPED::LimpaRegistros() {
    // Release comes before create because FContadorLinhas may point into the registers being
    // freed; CreateRegisters rebuilds them and points the counter again.
    ReleaseRegisters();
    ClearConteudo();
    CreateRegisters();
}

}  // namespace efd
