// File names and system errors: the UTF-8 text of a name reaches the file system as
// written, accents included, and the system's errors read in Portuguese whatever
// category their code comes in.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/PastaTemporaria.h"
#include "util/Caminho.h"
#include "util/Sistema.h"
#include "util/Util.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

// The names in a folder, compared as the file system holds them: a name read in the
// wrong code page differs here even when converting it back would hide it.
std::vector<fs::path> Nomes(const fs::path& pasta) {
    std::vector<fs::path> nomes;
    for (const auto& e : fs::directory_iterator(pasta)) nomes.push_back(e.path().filename());
    return nomes;
}

}  // namespace

TEST(Caminho, AccentedFolderAndFileNamesReachTheFileSystemAsWritten) {
    teste::PastaTemporaria base;
    const std::string pasta = base.Texto() + "/Exportação";
    const std::string arquivo = pasta + "/Contribuições.txt";
    EXPECT_EQ(util::TextoDoCaminho(util::Caminho(arquivo)), arquivo);

    ASSERT_TRUE(fs::create_directory(util::Caminho(pasta)));
    EXPECT_EQ(Nomes(base.Path()), std::vector<fs::path>{fs::path(u8"Exportação")});

    util::GravaArquivoTexto(arquivo, "anterior");
    EXPECT_EQ(Nomes(util::Caminho(pasta)), std::vector<fs::path>{fs::path(u8"Contribuições.txt")});
    EXPECT_EQ(teste::LeBytes(arquivo), "anterior");

    // The temporary file of a generation replaces it, and is gone.
    const std::string parcial = arquivo + ".parcial";
    util::GravaArquivoTexto(parcial, "novo");
    EXPECT_FALSE(util::GravaNoDisco(parcial));
    EXPECT_FALSE(util::SubstituiArquivo(parcial, arquivo));
    EXPECT_EQ(Nomes(util::Caminho(pasta)), std::vector<fs::path>{fs::path(u8"Contribuições.txt")});
    EXPECT_EQ(teste::LeBytes(arquivo), "novo");

    std::error_code erro;
    std::FILE* f = util::AbreArquivo(arquivo, "rb", erro);
    ASSERT_NE(f, nullptr) << util::DescricaoErroSistema(erro);
    std::fclose(f);

    EXPECT_FALSE(util::RemoveArquivo(arquivo));
    EXPECT_TRUE(Nomes(util::Caminho(pasta)).empty());
    EXPECT_FALSE(util::RemoveArquivo(arquivo));  // a missing file is no error
}

TEST(Caminho, FailuresComeWithTheirReason) {
    teste::PastaTemporaria base;
    const std::string ausente = base.Texto() + "/Não existe/Contribuições.txt";
    std::error_code erro;
    EXPECT_EQ(util::AbreArquivo(ausente, "wb", erro), nullptr);
    EXPECT_EQ(util::DescricaoErroSistema(erro), "arquivo ou pasta inexistente");
    EXPECT_EQ(util::DescricaoErroSistema(util::GravaNoDisco(ausente)), "arquivo ou pasta inexistente");
    EXPECT_EQ(util::DescricaoErroSistema(util::SubstituiArquivo(ausente, base.Arquivo("x.txt"))),
              "arquivo ou pasta inexistente");
    try {
        util::GravaArquivoTexto(ausente, "x");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Não foi possível criar o arquivo \"" + ausente + "\": arquivo ou pasta inexistente");
    }
#ifdef _WIN32
    // Bytes that are no UTF-8 name no file.
    EXPECT_THROW(util::Caminho("Exporta\xE7\xE3o"), std::runtime_error);
#endif
}

// A code is read through its category: Windows' ERROR_ACCESS_DENIED is 5, which as
// an errno is EIO.
TEST(DescricaoErroSistema, PortugueseTextOfTheCondition) {
    struct Caso {
        std::error_code erro;
        const char* texto;
    };
    const Caso casos[] = {
        {{ENOENT, std::generic_category()}, "arquivo ou pasta inexistente"},
        {{EACCES, std::generic_category()}, "permissão negada"},
        {{ENOSPC, std::generic_category()}, "não há espaço livre no disco"},
        {{EIO, std::generic_category()}, "erro de entrada e saída no disco"},
        {{}, ""},
#ifdef _WIN32
        {{ERROR_ACCESS_DENIED, std::system_category()}, "permissão negada"},
        {{ERROR_FILE_NOT_FOUND, std::system_category()}, "arquivo ou pasta inexistente"},
        {{ERROR_PATH_NOT_FOUND, std::system_category()}, "arquivo ou pasta inexistente"},
        {{ERROR_SHARING_VIOLATION, std::system_category()},
         "o arquivo está aberto em outro programa (feche-o e tente de novo)"},
        {{ERROR_DISK_FULL, std::system_category()}, "não há espaço livre no disco"},
        {{ERROR_INVALID_NAME, std::system_category()}, "o nome do arquivo ou da pasta é inválido"},
        // No text of its own: the text of the condition it maps to.
        {{ERROR_NOT_ENOUGH_MEMORY, std::system_category()}, "memória insuficiente"},
#else
        {{ENOSPC, std::system_category()}, "não há espaço livre no disco"},
        {{EACCES, std::system_category()}, "permissão negada"},
#endif
    };
    for (const Caso& c : casos) EXPECT_EQ(util::DescricaoErroSistema(c.erro), c.texto) << c.erro.value();
}
