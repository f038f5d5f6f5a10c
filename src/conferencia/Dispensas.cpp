#include "conferencia/Dispensas.h"

namespace conferencia {
namespace {

struct Dispensa {
    std::string_view registro;
    std::string_view condicao;  // the field whose value brings the exception
    std::string_view valores;   // its values that do, comma-separated
    bool soEstes;               // true: `campos` may be empty; false: every field but `campos` may
    std::string_view campos;    // space-separated
};

constexpr Dispensa kDispensas[] = {
    // C100, "ATENÇÃO 1": an NFC-e (model 65) is written with C100 and C175 only, without the
    // participant and the ST, IPI, PIS and COFINS totals.
    {"C100", "COD_MOD", "65", true, "COD_PART VL_BC_ICMS_ST VL_ICMS_ST VL_IPI VL_PIS VL_COFINS VL_PIS_ST VL_COFINS_ST"},
    // C100: a cancelled (02, 03), denied (04) or unused-number (05) document has no children;
    // its register follows the EFD ICMS/IPI one, which keeps only the document's identification.
    {"C100", "COD_SIT", "02,03,04,05", false, "IND_OPER IND_EMIT COD_MOD COD_SIT SER NUM_DOC CHV_NFE"},
    // An unused number (05) was never an NF-e: it has no access key either.
    {"C100", "COD_SIT", "05", true, "CHV_NFE"},
    // A100: "para documento fiscal de serviço cancelado (código da situação = 02), somente podem
    // ser preenchidos os campos de código da situação, indicador de operação, emitente, número do
    // documento, série, subsérie e código do participante".
    {"A100", "COD_SIT", "02", false, "COD_SIT IND_OPER IND_EMIT NUM_DOC SER SUB COD_PART"},
};

}  // namespace

bool Dispensas::Dispensado(const LinhaEFD& l, std::string_view campo) {
    if (!l.forma) return false;
    auto [it, novo] = porForma_.try_emplace(l.forma);
    if (novo) {
        for (std::size_t i = 0; i < std::size(kDispensas); ++i) {
            if (kDispensas[i].registro != l.forma->codigo) continue;
            for (const leiaute::Campo& c : leiaute::Campos(*l.forma)) {
                if (c.nome == kDispensas[i].condicao) it->second.push_back({c.numero, i});
            }
        }
    }
    for (const Aplicavel& a : it->second) {
        const Dispensa& d = kDispensas[a.linhaDaTabela];
        if (!NaLista(d.valores, l.Campo(a.condicao), ',')) continue;
        if (NaLista(d.campos, campo, ' ') == d.soEstes) return true;
    }
    return false;
}

}  // namespace conferencia
