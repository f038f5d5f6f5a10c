/*
 * Lists the findings of a check that the scenario does not allow, for a test's failure message.
 * Findings in block M registers are set aside and only their rules are remembered. The remaining
 * findings are grouped by rule and register, each group giving one line with its first finding and
 * a count. Counts of omitted findings fail afterwards, unless their rule is allowed or appeared in
 * block M.
 */
#include "common/AchadosPermitidos.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

namespace teste {

std::vector<std::string> AchadosNaoPermitidos(const conferencia::Resultado& resultado,
                                              const std::vector<AchadoPermitido>& permitidos) {
    // Keyed by rule and register, holding the first finding and how many share the key; because
    // std::map keeps keys in order, the lines come out sorted by rule and then register.
    std::map<std::pair<std::string, std::string>, std::pair<const conferencia::Achado*, int>> fora;
    std::vector<std::string_view> regrasDoBlocoM;
    for (const conferencia::Achado& a : resultado.achados) {
        // Any register starting with 'M' is skipped, but its rule is kept so that omitted findings
        // of that rule pass later.
        if (!a.registro.empty() && a.registro[0] == 'M') {
            regrasDoBlocoM.push_back(a.regra);
            continue;
        }
        const bool permitido = std::any_of(permitidos.begin(), permitidos.end(), [&](const AchadoPermitido& p) {
            return p.regra == a.regra && p.registro == a.registro;
        });
        if (permitido) continue;
        // try_emplace keeps the pointer to the first finding only, while the count grows on every
        // match, so three findings of one rule in C170 give a single line ending in "(3x)".
        auto [it, novo] = fora.try_emplace({std::string(a.regra), a.registro}, &a, 0);
        ++it->second.second;
    }
    std::vector<std::string> linhas;
    for (const auto& [chave, primeiro] : fora)
        linhas.push_back(conferencia::FormataAchado(*primeiro.first) + " (" + std::to_string(primeiro.second) + "x)");
    // Findings past the first few hundred of a rule are only counted, without their
    // register: they fail unless the scenario allows the rule somewhere or it is one of
    // block M's.
    for (const auto& [regra, quantos] : resultado.omitidos) {
        // An omitted rule is allowed if any allowed entry names it, in any register.
        const bool permitida = std::any_of(permitidos.begin(), permitidos.end(),
                                           [&](const AchadoPermitido& p) { return p.regra == regra; }) ||
                               std::find(regrasDoBlocoM.begin(), regrasDoBlocoM.end(), regra) != regrasDoBlocoM.end();
        if (!permitida) linhas.push_back("mais " + std::to_string(quantos) + " achados omitidos da regra " + std::string(regra));
    }
    return linhas;
}

}  // namespace teste
