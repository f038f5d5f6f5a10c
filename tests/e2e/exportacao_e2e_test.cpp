// The fixture ERP database through the command-line exporter, compared byte for
// byte with reviewed golden files. The same golden files serve both databases, so
// the test also shows that PostgreSQL and Firebird give the same file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>

#include "BancoTeste.h"
#include "GeradorERP.h"
#include "common/AchadosPermitidos.h"
#include "common/ConfereArquivoEFD.h"
#include "conferencia/Conferencia.h"

#ifdef BANCO_PG
#define ExportacaoE2E ExportacaoE2EPG
#else
#define ExportacaoE2E ExportacaoE2EFB
#endif

namespace {

struct Execucao {
    int codigo = -1;
    std::string saida;
    std::string erros;
};

// Runs the exporter with "today" fixed, capturing stdout and stderr.
Execucao RodaExportador(const std::filesystem::path& pasta, const std::string& argumentos) {
    const std::filesystem::path saida = pasta / "stdout.txt", erros = pasta / "stderr.txt";
    const std::string comando = std::string("SPED_DATA_HOJE=15/02/2024 '") + CLI_EXPORTADOR + "' " + argumentos +
                                " >'" + saida.string() + "' 2>'" + erros.string() + "'";
    Execucao e;
    const int status = std::system(comando.c_str());
    e.codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    e.saida = teste::LeBytes(saida);
    e.erros = teste::LeBytes(erros);
    return e;
}

// The file check's findings outside block M that each scenario allows (block M is left to
// its own assessment). The fixture's data is clean: none.
const std::map<std::string, std::vector<teste::AchadoPermitido>> kAchadosPermitidos = {
    {"padrao_0001_012024.txt", {}},
    {"opcoes_0001_012024.txt", {}},
    {"padrao_0002_012024.txt", {}},
    {"vazio_0001_062013.txt", {}},
    {"apuracao_0001_012024.txt", {}},
};

}  // namespace

class ExportacaoE2E : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        if (IsSkipped()) return;
        fixture::OpcoesGerador o;
        o.empresas = 2;
        o.documentos = 80;  // enough for every document family in January 2024
        o.semente = 1;
        fixture::CriaEsquema(db_, o.empresas);
        fixture::GeraDados(db_, o);
        // Embedded Firebird opens a database file for one process at a time.
        db_.Desconecta();
    }

    // Exports and compares with the golden file of that name.
    void ConfereComGolden(const std::string& nome, const std::string& opcoes) {
        const std::filesystem::path saida = pasta_.Path() / "saida";
        std::filesystem::create_directories(saida);
        const Execucao e = RodaExportador(pasta_.Path(), "--config '" + Ini().string() + "' --local '" +
                                                             saida.string() + "' --arquivo " + nome + " " + opcoes);
        ASSERT_EQ(e.codigo, 0) << e.erros;
        const std::filesystem::path arquivo = saida / nome;
        EXPECT_EQ(teste::ConfereArquivoEFD(arquivo.string()), std::vector<std::string>{});
        // The file check of the file written: its summary after the path, its findings beside the file.
        const conferencia::Resultado conferido = conferencia::ConfereArquivo(arquivo.string());
        EXPECT_EQ(e.saida, "Arquivo Gerado.\n" + arquivo.string() + "\n" + conferencia::FormataResumo(conferido) + "\n");
        const std::filesystem::path achados = saida / (std::filesystem::path(nome).stem().string() + ".conferencia.txt");
        EXPECT_EQ(teste::LeBytes(achados), conferencia::Relatorio(conferido));
        // What the authority's validator would refuse: nothing but what the scenario allows.
        ASSERT_TRUE(kAchadosPermitidos.count(nome)) << nome;
        EXPECT_EQ(teste::AchadosNaoPermitidos(conferido, kAchadosPermitidos.at(nome)), std::vector<std::string>{});

        const std::filesystem::path golden = std::filesystem::path(PASTA_GOLDEN) / nome;
        const std::string bytes = teste::LeBytes(arquivo);
        if (const char* atualiza = std::getenv("EFD_ATUALIZA_GOLDEN"); atualiza && std::string(atualiza) == "1") {
            teste::GravaBytes(golden, bytes);
            return;
        }
        ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
        EXPECT_TRUE(bytes == teste::LeBytes(golden)) << "o arquivo gerado difere de " << golden
                                                      << " (diff '" << arquivo.string() << "' '" << golden.string() << "')";
    }
};

TEST_F(ExportacaoE2E, DefaultOptions) {
    ConfereComGolden("padrao_0001_012024.txt", "--empresa 0001 --inicio 01/01/2024 --fim 31/01/2024");
}

TEST_F(ExportacaoE2E, EveryOption) {
    ConfereComGolden("opcoes_0001_012024.txt",
                     "--empresa 0001 --inicio 01/01/2024 --fim 31/01/2024 --f100 --zerado --itens-nfce --c175");
}

TEST_F(ExportacaoE2E, SecondCompanyAndOtherAccountant) {
    ConfereComGolden("padrao_0002_012024.txt",
                     "--empresa 0002 --inicio 01/01/2024 --fim 31/01/2024 --c175 --contador 90002");
}

// June 2013: layout 003, and the last month without block I.
TEST_F(ExportacaoE2E, PeriodWithoutDocuments) {
    ConfereComGolden("vazio_0001_062013.txt", "--empresa 0001 --inicio 01/06/2013 --fim 30/06/2013 --f100");
}

// Block M assessed from the documents (--apuracao), with a list of revenue natures beside the
// configuration file.
#ifdef BANCO_PG
#define ApuracaoE2E ApuracaoE2EPG
#else
#define ApuracaoE2E ApuracaoE2EFB
#endif
class ApuracaoE2E : public ExportacaoE2E {
protected:
    void SetUp() override {
        ExportacaoE2E::SetUp();
        if (IsSkipped()) return;
        teste::GravaBytes(Ini().parent_path() / "NaturezasReceita.txt",
                          "# EMPRESA;CST;ITEM;NCM;NAT_REC;COD_CTA;DESCRICAO\r\n"
                          "0001;06;;;999;;Vendas a alíquota zero\r\n"
                          "0002;06;;;999;;Vendas a alíquota zero\r\n");
    }
    // The file check's errors in block M of the file `nome`, as "M210 [base-da-contribuicao]".
    std::vector<std::string> ErrosNoBlocoM(const std::string& nome) {
        std::vector<std::string> erros;
        for (const conferencia::Achado& a : conferencia::ConfereArquivo((pasta_.Path() / "saida" / nome).string()).achados)
            if (a.gravidade == conferencia::Gravidade::Erro && a.registro.size() == 4 && a.registro[0] == 'M')
                erros.push_back(a.registro + " [" + std::string(a.regra) + "]");
        return erros;
    }
};

// The January 2024 fixture's documents agree with its 0110: the check finds nothing in block M.
TEST_F(ApuracaoE2E, EveryOptionWithBlockMAssessed) {
    ConfereComGolden("apuracao_0001_012024.txt",
                     "--empresa 0001 --inicio 01/01/2024 --fim 31/01/2024 --f100 --zerado --itens-nfce --c175 --apuracao");
    EXPECT_EQ(ErrosNoBlocoM("apuracao_0001_012024.txt"), std::vector<std::string>{});
}

// The other golden scenarios with block M assessed.
TEST_F(ApuracaoE2E, GoldenScenariosPassTheCheckInBlockM) {
    const struct {
        const char* nome;
        const char* opcoes;
        std::vector<std::string> erros;
    } casos[] = {
        {"padrao_0001.txt", "--empresa 0001 --inicio 01/01/2024 --fim 31/01/2024", {}},
        {"padrao_0002.txt", "--empresa 0002 --inicio 01/01/2024 --fim 31/01/2024 --c175 --contador 90002", {}},
        {"vazio_0001.txt", "--empresa 0001 --inicio 01/06/2013 --fim 30/06/2013 --f100", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::filesystem::path saida = pasta_.Path() / "saida";
        std::filesystem::create_directories(saida);
        const Execucao e = RodaExportador(pasta_.Path(), "--config '" + Ini().string() + "' --local '" + saida.string() +
                                                             "' --arquivo " + c.nome + " " + c.opcoes + " --apuracao");
        ASSERT_EQ(e.codigo, 0) << e.erros;
        EXPECT_EQ(ErrosNoBlocoM(c.nome), c.erros);
    }
}
