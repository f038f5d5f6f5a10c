// The rules of block 0; the rest of the block is generated (EFDBloco_0_Gerado.cpp).
#include "efd/EFDBloco_0_Class.h"

#include <algorithm>
#include <string>

#include "util/Validador.h"
#include "util/Windows1252.h"

namespace efd {
namespace {

// Empty once trimmed: such a value is written as an empty field.
bool Vazio(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// Characters, not bytes: a COD_PART with accents must not pass for a CNPJ or CPF.
size_t Caracteres(std::string_view s) {
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A phone is written as its digits, up to the eleven a mobile number with area
// code has: no zeros in front, and an empty phone stays empty.
std::string_view Telefone(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s.substr(0, util::BytesDosPrimeirosCaracteres(s, 11));
}

const util::Data k1Mar2014 = util::Data::FromYMD(2014, 3, 1);

}  // namespace

bool TRegistro0150List::LocalizaRegistro(std::string_view valor) const {
    // A 14-character value is looked up as a CNPJ, an 11-character one as a CPF,
    // anything else as a COD_PART.
    const size_t n = Caracteres(valor);
    for (const TRegistro0150& r : *this)
        if ((n == 14 ? r.CNPJ : n == 11 ? r.CPF : r.COD_PART) == valor) return true;
    return false;
}

// ---- 0000 ------------------------------------------------------------------

void TBloco_0::Confere0000(const TRegistro0000& r) {
    Check(Vazio(r.CNPJ) || util::CNPJValido(r.CNPJ), "(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
    Check(util::UFValida(r.UF), "(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!", {r.UF});
    Check(util::MunicipioValido(r.COD_MUN), "(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!",
          {std::to_string(r.COD_MUN)});
}

void TBloco_0::Linha0000(TRegistro0000& r) {
    Linha("0000")
        .C(CodVerCode(r.COD_VER))
        .C(Codigo(r.TIPO_ESCRIT))
        .C(Codigo(r.IND_SIT_ESP))
        .T(r.TIPO_ESCRIT == TTipoEscrit::tpEscrRetificadora ? std::string_view(r.NUM_REC_ANTERIOR) : std::string_view())
        .D(r.DT_INI)
        .D(r.DT_FIN)
        .T(r.NOME)
        .T(r.CNPJ)
        .T(r.UF)
        .I(r.COD_MUN, 7)
        .TNulo(r.SUFRAMA, 9)
        .C(Codigo(r.IND_NAT_PJ))
        .C(Codigo(r.IND_ATIV))
        .Fim();
}

// ---- 0001 ------------------------------------------------------------------

bool TBloco_0::Escreve0035(const TRegistro0035&) const { return !(DT_INI() < k1Mar2014); }

void TBloco_0::Confere0100(const TRegistro0100& r) {
    Check(!(Vazio(r.CPF) && Vazio(r.CNPJ)), "(0-0100) CONTADOR %s: O CNPJ/CPF é obrigatório!", {r.NOME});
    Check(!Vazio(r.CRC), "(0-0100) CONTADOR %s: O CRC é obrigatório!", {r.NOME});
    Check(Vazio(r.CPF) || util::CPFValido(r.CPF), "(0-0100) CONTADOR %s: O CPF \"%s\" digitado é inválido!", {r.NOME, r.CPF});
    Check(Vazio(r.CNPJ) || util::CNPJValido(r.CNPJ), "(0-0100) CONTADOR %s: O CNPJ \"%s\" digitado é inválido!",
          {r.NOME, r.CNPJ});
    Check(util::MunicipioValido(r.COD_MUN), "(0-0100) CONTADOR %s: O código do município \"%s\" digitado é inválido!",
          {r.NOME, std::to_string(r.COD_MUN)});
    Check(!Vazio(r.NOME), "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!");
}

void TBloco_0::Linha0100(TRegistro0100& r) {
    Linha("0100")
        .T(r.NOME)
        .T(r.CPF)
        .T(r.CRC)
        .T(r.CNPJ)
        .T(r.CEP, 8)
        .T(r.END)
        .T(r.NUM)
        .T(r.COMPL)
        .T(r.BAIRRO)
        .T(Telefone(r.FONE))
        .T(Telefone(r.FAX))
        .T(r.EMAIL)
        .I(r.COD_MUN, 7)
        .Fim();
}

void TBloco_0::Linha0110(TRegistro0110& r) {
    const TRegistro0000& r0000 = *FRegistro0000;
    const bool cumulativo = r.COD_INC_TRIB == TCodIncTrib::codEscrOpIncCumulativo;
    const auto versao = static_cast<int>(r0000.COD_VER);
    if (versao >= static_cast<int>(TCodVer::vlVersao201)) {
        // The appropriation method belongs to non-cumulative credits, and the
        // cumulative regime's basis only to a cumulative, non-financial company.
        const bool semRegCum = !cumulativo || r0000.IND_ATIV == TIndAtiv::indAtivoFincanceira;
        Linha("0110")
            .C(Codigo(r.COD_INC_TRIB))
            .C(cumulativo ? std::string_view() : Codigo(r.IND_APRO_CRED))
            .C(Codigo(r.COD_TIPO_CONT))
            .C(semRegCum ? std::string_view() : Codigo(r.IND_REG_CUM))
            .Fim();
    } else {
        // Up to 2.0.0 the register has no IND_REG_CUM; 1.0.0 writes the method as held.
        const bool semAproCred = cumulativo && versao >= static_cast<int>(TCodVer::vlVersao101);
        Linha("0110")
            .C(Codigo(r.COD_INC_TRIB))
            .C(semAproCred ? std::string_view() : Codigo(r.IND_APRO_CRED))
            .C(Codigo(r.COD_TIPO_CONT))
            .Fim();
    }
}

bool TBloco_0::Escreve0111(const TRegistro0111&) const {
    const TRegistro0110& r = FRegistro0001->Registro0110;
    return (r.COD_INC_TRIB == TCodIncTrib::codEscrOpIncNaoCumulativo || r.COD_INC_TRIB == TCodIncTrib::codEscrOpIncAmbos) &&
           r.IND_APRO_CRED == TIndAproCred::indMetodoDeRateioProporcional;
}

// ---- 0140 ------------------------------------------------------------------

bool TBloco_0::Escreve0145(const TRegistro0145& r) const { return !Vazio(r.COD_INC_TRIB); }

void TBloco_0::Confere0150(const TRegistro0150& r) {
    if (!Vazio(r.CNPJ))
        Check(util::CNPJValido(r.CNPJ), "(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!", {r.COD_PART, r.NOME, r.CNPJ});
    if (!Vazio(r.CPF))
        Check(util::CPFValido(r.CPF), "(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!", {r.COD_PART, r.NOME, r.CPF});
    Check(!Vazio(r.NOME), "(0-0150) O nome do participante é obrigatório!");
}

void TBloco_0::Linha0150(TRegistro0150& r) {
    // The municipality only exists for a participant in Brazil.
    const bool brasil = r.COD_PAIS == "01058" || r.COD_PAIS == "1058";
    TLinha linha = Linha("0150");
    linha.T(r.COD_PART).T(r.NOME).T(r.COD_PAIS).T(r.CNPJ).T(r.CPF).T(r.IE);
    if (brasil)
        linha.I(r.COD_MUN, 7);
    else
        linha.T("");
    linha.T(r.SUFRAMA).T(r.END).T(r.NUM).T(r.COMPL).T(r.BAIRRO).Fim();
}

void TBloco_0::Confere0200(const TRegistro0200& r) {
    if (!Vazio(r.COD_GEN))
        Check(util::GeneroValido(r.COD_GEN), "(0-0200) O código do gênero \"%s\" digitado é inválido!", {r.COD_GEN});
}

bool TBloco_0::Escreve0206(const TRegistro0206& r) const { return !Vazio(r.COD_COMB); }

bool TBloco_0::Escreve0208(const TRegistro0208& r) const { return r.COD_TAB != TIndCodIncidencia::codIndiTabNaoTem; }

// ---- 0500 ------------------------------------------------------------------

void TBloco_0::Confere0500(const TRegistro0500& r) {
    // Natures the layout knows for an account or group of accounts.
    static constexpr std::string_view kNaturezas[] = {"01", "02", "03", "04", "05", "09", "10", "99"};
    const std::string_view natureza = Codigo(r.COD_NAT_CC);
    const std::string_view indicador = Codigo(r.IND_CTA);
    Check(std::find(std::begin(kNaturezas), std::end(kNaturezas), natureza) != std::end(kNaturezas),
          "(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!", {std::string(natureza)});
    Check(indicador == "S" || indicador == "A",
          "(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!", {std::string(indicador)});
}

}  // namespace efd
