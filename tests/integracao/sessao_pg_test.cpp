// The PostgreSQL session the program opens: JIT compilation off on the connection
// and on the worker's copy, whatever the database sets; and a server that refuses
// the startup option (one older than JIT, a connection pooler) still connects,
// while any other refusal is reported as it was, after one attempt.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "BancoTeste.h"

using erpdata::TTIDatabase;
using erpdata::TTIQuery;

namespace {

// One text value of the first row.
std::string Valor(TTIDatabase& db, const std::string& sql, bool segundoPlano = false, int coluna = 0) {
    TTIQuery q(&db);
    q.BuscaEmSegundoPlano = segundoPlano;
    if (segundoPlano) q.AoBuscarLinhas = [](int64_t) {};
    q.SetSQL(sql);
    q.Open();
    return q.Fields(coluna).AsString();
}

// Stands in front of the test server and answers a session's startup as an older
// server or a pooler would: with its own error when the startup carries options
// (or, with `recusaTudo`, always); any other startup goes on to the real server and
// the session is relayed both ways.
class ServidorNaFrente {
public:
    struct Recusa {
        std::string severidade, codigo, mensagem;
        bool recusaTudo = false;
    };

    ServidorNaFrente(Recusa recusa, std::string hostReal, int portaReal)
        : recusa_(std::move(recusa)), hostReal_(std::move(hostReal)), portaReal_(portaReal) {
        escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (escuta_ < 0 || ::bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(escuta_, 8) != 0 ||
            ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            throw std::runtime_error(std::string("servidor na frente: ") + std::strerror(errno));
        porta_ = ntohs(a.sin_port);
        aceita_ = std::thread([this] { Aceita(); });
    }
    ~ServidorNaFrente() {
        parar_ = true;
        aceita_.join();
        for (auto& t : sessoes_) t.join();
        ::close(escuta_);
    }
    int Porta() const { return porta_; }
    // The "options" startup parameter of each session asked for, in order ("" when absent).
    std::vector<std::string> Opcoes() {
        std::lock_guard lk(m_);
        return opcoes_;
    }

private:
    void Aceita() {
        while (!parar_) {
            pollfd p{escuta_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int c = ::accept(escuta_, nullptr, nullptr);
            if (c >= 0) sessoes_.emplace_back([this, c] { Atende(c); });
        }
    }

    static bool LeTudo(int fd, char* p, size_t n) {
        while (n > 0) {
            ssize_t r = ::read(fd, p, n);
            if (r <= 0) return false;
            p += r;
            n -= static_cast<size_t>(r);
        }
        return true;
    }
    static bool EscreveTudo(int fd, const char* p, size_t n) {
        while (n > 0) {
            ssize_t r = ::write(fd, p, n);
            if (r <= 0) return false;
            p += r;
            n -= static_cast<size_t>(r);
        }
        return true;
    }
    static uint32_t Int32(const std::string& s, size_t pos) {
        uint32_t v;
        std::memcpy(&v, s.data() + pos, 4);
        return ntohl(v);
    }
    // A message without a type byte: its length, then the rest.
    static bool LePacote(int fd, std::string& pacote) {
        pacote.assign(4, '\0');
        if (!LeTudo(fd, pacote.data(), 4)) return false;
        const uint32_t n = Int32(pacote, 0);
        if (n < 8 || n > 10000) return false;
        pacote.resize(n);
        return LeTudo(fd, pacote.data() + 4, n - 4);
    }

    void Atende(int cliente) {
        std::string pacote;
        // Encryption asked for first is declined, as by a server without it.
        while (LePacote(cliente, pacote) && (Int32(pacote, 4) == 80877103 || Int32(pacote, 4) == 80877104))
            if (!EscreveTudo(cliente, "N", 1)) break;
        if (pacote.size() < 8 || Int32(pacote, 4) != 196608) {
            ::close(cliente);
            return;
        }
        std::string opcoes;
        for (size_t p = 8; p < pacote.size() && pacote[p] != '\0';) {
            std::string chave(pacote.c_str() + p);
            p += chave.size() + 1;
            std::string valor(pacote.c_str() + p);
            p += valor.size() + 1;
            if (chave == "options") opcoes = valor;
        }
        {
            std::lock_guard lk(m_);
            opcoes_.push_back(opcoes);
        }
        if (recusa_.recusaTudo || !opcoes.empty()) {
            const std::pair<char, const std::string*> valores[] = {
                {'S', &recusa_.severidade}, {'V', &recusa_.severidade}, {'C', &recusa_.codigo}, {'M', &recusa_.mensagem}};
            std::string campos;
            for (const auto& [tipo, texto] : valores) campos += tipo + *texto + '\0';
            campos += '\0';
            const uint32_t n = htonl(static_cast<uint32_t>(campos.size() + 4));
            std::string erro = "E" + std::string(reinterpret_cast<const char*>(&n), 4) + campos;
            EscreveTudo(cliente, erro.data(), erro.size());
            ::close(cliente);
            return;
        }
        int servidor = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(portaReal_));
        ::inet_pton(AF_INET, hostReal_.c_str(), &a.sin_addr);
        if (servidor >= 0 && ::connect(servidor, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            EscreveTudo(servidor, pacote.data(), pacote.size())) {
            char buf[16384];
            while (!parar_) {
                pollfd p[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
                if (::poll(p, 2, 50) <= 0) continue;
                bool fim = false;
                for (int k = 0; k < 2 && !fim; ++k) {
                    if (!p[k].revents) continue;
                    ssize_t r = ::read(p[k].fd, buf, sizeof buf);
                    fim = r <= 0 || !EscreveTudo(p[1 - k].fd, buf, static_cast<size_t>(r));
                }
                if (fim) break;
            }
        }
        if (servidor >= 0) ::close(servidor);
        ::close(cliente);
    }

    Recusa recusa_;
    std::string hostReal_;
    int portaReal_;
    int escuta_ = -1;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    std::thread aceita_;
    std::vector<std::thread> sessoes_;  // only the accepting thread adds to it
    std::mutex m_;
    std::vector<std::string> opcoes_;
};

class SessaoPG : public teste::BancoTeste {};

}  // namespace

// The database asks for JIT; the session the program opens, and the copy of it
// the background fetch opens in its worker, run without.
TEST_F(SessaoPG, JitDesligadoNaConexaoENaBuscaEmSegundoPlano) {
    {
        TTIDatabase adm;
        ASSERT_TRUE(erpdata::ConectaBanco(adm, Ini()));
        adm.ExecutaForaDaTransacao("ALTER DATABASE " + nomeBanco_ + " SET jit = on");
    }
    db_.Desconecta();
    db_.Conecta();
    EXPECT_EQ(Valor(db_, "SELECT setting FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase "
                         "CROSS JOIN unnest(s.setconfig) AS c(setting) WHERE d.datname = current_database()"),
              "jit=on");
    EXPECT_EQ(Valor(db_, "SELECT current_setting('jit')"), "off");

    const std::string sql = "SELECT current_setting('jit') AS J, pg_backend_pid() AS P";
    EXPECT_EQ(Valor(db_, sql, true), "off");
    EXPECT_NE(Valor(db_, sql, true, 1), Valor(db_, sql, false, 1)) << "a busca não usou outra conexão";
}

// A server that refuses the option for what it is connects without it, and the
// worker's copy follows the connection; a refusal for any other reason is not
// asked again and reaches the user with the server's words.
TEST_F(SessaoPG, ServidorQueRecusaAOpcaoDeSessao) {
    struct Caso {
        const char* nome;
        ServidorNaFrente::Recusa recusa;
        bool conecta;
    };
    const Caso casos[] = {
        {"servidor sem JIT", {"FATAL", "42704", "unrecognized configuration parameter \"jit\""}, true},
        {"servidor sem JIT, em português", {"FATAL", "42704", "parâmetro de configuração \"jit\" não é reconhecido"}, true},
        {"pooler sem opções", {"ERROR", "08P01", "unsupported startup parameter: options"}, true},
        {"senha recusada", {"FATAL", "28P01", "password authentication failed for user \"sped\"", true}, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ServidorNaFrente frente(caso.recusa, teste::Ambiente("EFD_PG_HOST"), std::atoi(teste::Ambiente("EFD_PG_PORT")));
        GravaIni("POSTGRES", "127.0.0.1:" + std::to_string(frente.Porta()), nomeBanco_, teste::Ambiente("EFD_PG_USER"),
                 teste::Ambiente("EFD_PG_PASSWORD"));
        TTIDatabase db;
        std::string erro;
        const bool conectou = erpdata::ConectaBanco(db, Ini(), [&](const std::string& m) { erro = m; });
        ASSERT_EQ(conectou, caso.conecta) << erro;
        if (!conectou) {
            EXPECT_EQ(frente.Opcoes(), std::vector<std::string>{"-c jit=off"});
            EXPECT_EQ(erro.rfind("Erro ao Conectar a Base de Dados\n", 0), 0u) << erro;
            EXPECT_NE(erro.find(caso.recusa.mensagem), std::string::npos) << erro;
            continue;
        }
        EXPECT_EQ(Valor(db, "SELECT current_setting('jit')"), "on");  // the server's own
        EXPECT_EQ(Valor(db, "SELECT 'segundo plano'", true), "segundo plano");
        EXPECT_EQ(frente.Opcoes(), (std::vector<std::string>{"-c jit=off", "", ""}));
        db.Desconecta();
    }
}
