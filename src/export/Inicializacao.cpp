/*
 * Defaults a run starts from: the previous month as the period, a file name taken from its last
 * day, the SPED output folder and the company list. One more function pins the program's "today"
 * to a date set in the environment.
 */
#include "export/Inicializacao.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "erpdata/ContextoERP.h"
#include "erpdata/TIDatabase.h"
#include "erpdata/TIQuery.h"
#include "util/Caminho.h"

namespace exportacao {

std::pair<util::Data, util::Data> PeriodoPadrao(util::Data hoje) {
    int ano = hoje.Ano();
    int mes = static_cast<int>(hoje.Mes()) - 1;
    // January (month 1) gives 0 here, so the period becomes December of the year before.
    if (mes == 0) {
        mes = 12;
        --ano;
    }
    const util::Data inicio = util::Data::FromYMD(ano, static_cast<unsigned>(mes), 1);
    return {inicio, inicio.UltimoDiaDoMes()};
}

std::string NomeArquivoPadrao(util::Data fim) {
    // Month and year as the date's text shows them: dd/mm/yyyy, characters 4-5 and 9-10.
    const std::string texto = fim.Formata("dd/mm/yyyy");
    // A shorter text gives a name without month and year.
    if (texto.size() < 10) return "SPED_Contribuicoes_.txt";
    // Characters mm and yy, so the name ends in month then two-digit year.
    return "SPED_Contribuicoes_" + texto.substr(3, 2) + texto.substr(8, 2) + ".txt";
}

std::string DefinePastaSPED(const std::string& pastaPrograma) {
    namespace fs = std::filesystem;
    const fs::path pasta = util::Caminho(pastaPrograma) / "SPED";
    std::error_code ec;
    fs::create_directories(pasta, ec);
    // When the folder cannot be created or is not a directory, the program folder is returned as
    // given.
    if (ec || !fs::is_directory(pasta, ec)) return pastaPrograma;
    std::string texto = util::TextoDoCaminho(pasta);
    texto += static_cast<char>(fs::path::preferred_separator);
    return texto;
}

std::vector<std::string> ListaEmpresas(erpdata::TContextoERP& ctx) {
    erpdata::TTIQuery q(&ctx.Banco());
    q.SetSQL("SELECT * FROM EMPRESA\r\nORDER BY EMP_PAT");
    q.Open();
    std::vector<std::string> empresas;
    const erpdata::TTIField pat = q.FieldByName("EMP_PAT");
    const erpdata::TTIField nome = q.FieldByName("EMP_NOME");
    // Ordered by EMP_PAT, in the "EMP_PAT - EMP_NOME" form the run's empresa input takes.
    for (q.First(); !q.Eof(); q.Next()) empresas.push_back(pat.AsString() + " - " + nome.AsString());
    return empresas;
}

void FixaHojePeloAmbiente() {
    const char* valor = std::getenv("SPED_DATA_HOJE");
    // An unset or empty variable, or one that does not parse, leaves today unchanged.
    if (!valor || !*valor) return;
    if (auto d = util::Data::Parse(valor)) util::Data::FixaHoje(*d);
}

}  // namespace exportacao
