// The command line's `--conferir`, through the real program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ArquivoDeTeste.h"
#include "common/PastaTemporaria.h"

using namespace teste;

// `--conferir`: the report on stdout, exit 0 without errors, 1 with errors, 2 when the file
// cannot be read.
TEST(Conferencia, LinhaDeComando) {
    teste::PastaTemporaria pasta;
    const std::string limpo = pasta.Arquivo("limpo.txt");
    const std::string ruim = pasta.Arquivo("ruim.txt");
    // Binary mode keeps the CRLF line ends byte for byte, so the program reads exactly what the
    // test built.
    std::ofstream(limpo, std::ios::binary) << FechaArquivo(Limpo());
    auto linhas = Limpo();
    TrocaCampo(linhas, "C170", 7, "100,001");
    std::ofstream(ruim, std::ios::binary) << FechaArquivo(linhas);
    struct Caso {
        std::string arquivo;
        int status;
        std::string saida;
    };
    const Caso casos[] = {
        {limpo, 0, "Conferência: 0 erros, 0 advertências em 61 linhas.\n"},
        {ruim, 1,
         "linha 16 C170 VL_ITEM [decimais] erro: O campo 07 (VL_ITEM) tem 3 casas decimais (\"100,001\"); o leiaute admite "
         "no máximo 2.\nConferência: 1 erro, 0 advertências em 61 linhas.\n"},
        {pasta.Arquivo("nao-existe.txt"), 2, ""},
    };
    for (const Caso& c : casos) {
        // The path is single-quoted for the shell, and stderr is discarded so only the stdout
        // report is compared, which is why the unreadable file expects an empty string.
        const std::string comando = std::string(CLI_EXPORTADOR) + " --conferir '" + c.arquivo + "' 2>/dev/null";
        std::FILE* p = ::popen(comando.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string saida;
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) saida.append(buf, n);
        // pclose returns a wait status, not the exit code, so WEXITSTATUS extracts the 0, 1 or 2.
        const int status = ::pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.arquivo;
        EXPECT_EQ(saida, c.saida) << c.arquivo;
    }
}
