/*
 * Appends SQL log lines to one file per machine and day, in a "Logs" subfolder of the program
 * folder. The program folder and the active-window name function are shared state, guarded by one
 * mutex. Each line is a pipe-delimited record: IP, window, user, local time and the SQL text
 * flattened to one line. GravaLogSQL never lets a failure reach its caller.
 */
#include "erpdata/LogSQL.h"

#include <fstream>
#include <mutex>

#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>

#include "erpdata/TIDatabase.h"
#include "util/Caminho.h"
#include "util/Sistema.h"

namespace erpdata {

namespace fs = std::filesystem;

namespace {

// One mutex guards both the folder and the window-name function.
std::mutex& Trava() {
    static std::mutex m;
    return m;
}
fs::path& PastaDefinida() {
    static fs::path p;
    return p;
}
std::function<std::string()>& JanelaAtiva() {
    static std::function<std::string()> f;
    return f;
}

fs::path PastaDoExecutavel() { return util::Caminho(util::PastaDoPrograma()).parent_path(); }

}  // namespace

// Defaults lazily to the executable's folder. Setting an empty path through DefinePastaPrograma
// brings the default back on the next call.
fs::path PastaPrograma() {
    std::lock_guard lk(Trava());
    if (PastaDefinida().empty()) PastaDefinida() = PastaDoExecutavel();
    return PastaDefinida();
}

void DefinePastaPrograma(const fs::path& pasta) {
    std::lock_guard lk(Trava());
    PastaDefinida() = pasta;
}

void DefineNomeJanelaAtiva(std::function<std::string()> f) {
    std::lock_guard lk(Trava());
    JanelaAtiva() = std::move(f);
}

std::string NomeComputador() { return QSysInfo::machineHostName().toStdString(); }

// Takes the first non-loopback IPv4 address in Qt's order, else loopback.
std::string EnderecoIPLocal() {
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString().toStdString();
    return "127.0.0.1";
}

// Machine "PC01" gives "PC01-" plus the day as yyyymmdd plus ".log"; an empty name gives
// "MaqDesconhecida".
std::string NomeArquivoLog(std::string_view maquina, const util::Data& data) {
    std::string nome = maquina.empty() ? std::string("MaqDesconhecida") : std::string(maquina);
    return nome + "-" + data.Formata("yyyymmdd") + ".log";
}

// "\r\n", a lone "\r" and "\n" each become one space. A pipe becomes ß so it cannot split a field;
// "a|b\r\n" gives "aßb ", which the trim turns into "aßb".
std::string TextoParaLog(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        char c = texto[i];
        if (c == '\r') {
            if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
            r += ' ';
        } else if (c == '\n') {
            r += ' ';
        } else if (c == '|') {
            r += "\xC3\x9F";  // ß
        } else {
            r += c;
        }
    }
    size_t i = 0, f = r.size();
    while (i < f && (r[i] == ' ' || r[i] == '\t')) ++i;
    while (f > i && (r[f - 1] == ' ' || r[f - 1] == '\t')) --f;
    return r.substr(i, f - i);
}

std::string DataHoraLog(std::time_t instante) {
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &instante);
#else
    localtime_r(&instante, &tm);
#endif
    char buf[32];
    std::strftime(buf, sizeof buf, "%d/%m/%y %H:%M:%S", &tm);
    return buf;
}

// The line starts and ends with a pipe, giving five fields between six pipes.
std::string LinhaLog(std::string_view ip, std::string_view janela, std::string_view usuario,
                     std::string_view dataHora, std::string_view texto) {
    std::string r = "|";
    r.append(ip).append("|").append(janela).append("|").append(usuario).append("|").append(dataHora).append("|");
    r.append(TextoParaLog(texto)).append("|");
    return r;
}

void GravaLogSQL(const TTIDatabase* db, std::string_view texto, bool dadosDaConexao) {
    // Any exception while gathering data or writing is swallowed.
    try {
        std::string maquina, ip;
        // Uses the machine and IP recorded on the connection when asked and available; otherwise
        // they are queried now.
        if (dadosDaConexao && db && db->DadosGravaLog()) {
            maquina = db->DadosGravaLog()->NmMaquina;
            ip = db->DadosGravaLog()->NrIP;
        } else {
            maquina = NomeComputador();
            ip = EnderecoIPLocal();
        }
        // Called outside the lock: the window's function may do anything, including
        // asking for the program's folder.
        std::function<std::string()> nomeJanela;
        {
            std::lock_guard lk(Trava());
            nomeJanela = JanelaAtiva();
        }
        std::string janela = nomeJanela ? nomeJanela() : std::string();
        fs::path base = PastaPrograma();
        fs::path pasta = base / "Logs";
        std::error_code ec;
        fs::create_directories(pasta, ec);
        // Falls back to the program folder when Logs cannot be created.
        if (ec || !fs::is_directory(pasta)) pasta = base;
        std::time_t agora = std::time(nullptr);
        std::tm tm{};
#ifdef _WIN32
        localtime_s(&tm, &agora);
#else
        localtime_r(&agora, &tm);
#endif
        // The file's day comes from the same instant as the line's timestamp, so both always
        // agree.
        util::Data hoje = util::Data::FromYMD(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
        // Opened in binary append mode, so the "\r\n" below is written unchanged.
        std::ofstream out(pasta / util::Caminho(NomeArquivoLog(maquina, hoje)), std::ios::binary | std::ios::app);
        out << LinhaLog(ip, janela, db ? db->NmUsuario : std::string(), DataHoraLog(agora), texto) << "\r\n";
    } catch (...) {
    }
}

}  // namespace erpdata
