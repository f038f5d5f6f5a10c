// The fixture ERP database through the command-line exporter, compared byte for
// byte with reviewed golden files. The same golden files serve both databases, so
// the test also shows that PostgreSQL and Firebird give the same file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "BancoTeste.h"
#include "GeradorERP.h"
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
    const std::string comando = std::string("SPED_DATA_HOJE=15/02/2012 '") + CLI_EXPORTADOR + "' " + argumentos +
                                " >'" + saida.string() + "' 2>'" + erros.string() + "'";
    Execucao e;
    const int status = std::system(comando.c_str());
    e.codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    e.saida = teste::LeBytes(saida);
    e.erros = teste::LeBytes(erros);
    return e;
}

}  // namespace

class ExportacaoE2E : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        if (IsSkipped()) return;
        fixture::OpcoesGerador o;
        o.empresas = 2;
        o.documentos = 80;  // enough for every document family in January 2012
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
    ConfereComGolden("padrao_0001_012012.txt", "--empresa 0001 --inicio 01/01/2012 --fim 31/01/2012");
}

TEST_F(ExportacaoE2E, EveryOption) {
    ConfereComGolden("opcoes_0001_012012.txt",
                     "--empresa 0001 --inicio 01/01/2012 --fim 31/01/2012 --f100 --zerado --itens-nfce --c175");
}

TEST_F(ExportacaoE2E, SecondCompanyAndOtherAccountant) {
    ConfereComGolden("padrao_0002_012012.txt",
                     "--empresa 0002 --inicio 01/01/2012 --fim 31/01/2012 --c175 --contador 00001");
}

TEST_F(ExportacaoE2E, PeriodWithoutDocuments) {
    ConfereComGolden("vazio_0001_012013.txt", "--empresa 0001 --inicio 01/01/2013 --fim 31/01/2013 --f100");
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

// The January 2012 fixture sells with CST 01 at 0,65 % and 3 % (and at 0 %) although its 0110
// declares the non-cumulative regime: table 4.3.5 has no code for that, the run says so in a data
// check and keeps the contribution in COD_CONT 01, and the check objects to those M210/M610.
// Nothing else in block M.
const std::vector<std::string> kAliquotasForaDoRegime = {"M210 [base-da-contribuicao]", "M210 [base-da-contribuicao]",
                                                         "M610 [base-da-contribuicao]", "M610 [base-da-contribuicao]"};

TEST_F(ApuracaoE2E, EveryOptionWithBlockMAssessed) {
    ConfereComGolden("apuracao_0001_012012.txt",
                     "--empresa 0001 --inicio 01/01/2012 --fim 31/01/2012 --f100 --zerado --itens-nfce --c175 --apuracao");
    EXPECT_EQ(ErrosNoBlocoM("apuracao_0001_012012.txt"), kAliquotasForaDoRegime);
}

// The other golden scenarios with block M assessed.
TEST_F(ApuracaoE2E, GoldenScenariosPassTheCheckInBlockM) {
    const struct {
        const char* nome;
        const char* opcoes;
        std::vector<std::string> erros;
    } casos[] = {
        // Without --zerado nothing sells at 0 %: one rate outside the regime.
        {"padrao_0001.txt", "--empresa 0001 --inicio 01/01/2012 --fim 31/01/2012",
         {"M210 [base-da-contribuicao]", "M610 [base-da-contribuicao]"}},
        {"padrao_0002.txt", "--empresa 0002 --inicio 01/01/2012 --fim 31/01/2012 --c175 --contador 00001",
         kAliquotasForaDoRegime},
        {"vazio_0001.txt", "--empresa 0001 --inicio 01/01/2013 --fim 31/01/2013 --f100", {}},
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
