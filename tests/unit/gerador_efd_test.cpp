/*
 * Tests of TGeradorEFD, the writer of the EFD Contribuições text file, checking each run through
 * the file it leaves on disk. The Geracao helper sets up a generator with a pinned current date, a
 * temporary destination folder and a minimal block 0, and collects the reported checks. Each test
 * either calls SaveFileTXT alone or calls IniciaGeracao, then the WriteBloco_* methods, then
 * SaveFileTXT, and reads the result back with LeArquivoEFD and ConfereArquivoEFD. Data::FixaHoje
 * is process-wide state: Geracao sets it in its constructor and clears it in its destructor, so a
 * test that needs another date must set it after building Geracao. Writing before a successful
 * IniciaGeracao, or after a failed run, throws EGeradorEFDErro.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/ConfereArquivoEFD.h"
#include "common/PastaTemporaria.h"
#include "efd/GeradorEFD.h"
#include "util/Caminho.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace efd;
using util::Data;

namespace {

// A generator for January 2013 writing into a test folder, with block 0 reduced
// to 0000, 0001 and 0990 so that the file shows the frame alone.
struct Geracao {
    // Destination folder of the run. Tests count its entries to show that only the final file
    // remains, with no temporary file beside it.
    teste::PastaTemporaria pasta;
    TGeradorEFD sped;
    // Filled through OnError by the checks that report a problem but let the file be written.
    // Tests compare it with the exact expected messages, in order.
    std::vector<std::string> erros;

    explicit Geracao(Data ini = Data::FromYMD(2013, 1, 1), Data fim = Data::FromYMD(2013, 1, 31)) {
        // Pins today at 10/03/2013, so the check "final date not after today" gives the same
        // result on every run. A period ending 31/03/2013 is reported; January 2013 is not.
        Data::FixaHoje(Data::FromYMD(2013, 3, 10));
        // The lambda keeps `this`, so messages land in this object's `erros` only while this
        // Geracao lives at the address where it was built.
        sped.OnError([this](const std::string& m) { erros.push_back(m); });
        sped.Path(pasta.Path().string());
        sped.Arquivo("SPED_Contribuicoes_0113.txt");
        sped.DT_INI(ini);
        sped.DT_FIN(fim);
        TRegistro0000& r = sped.Bloco_0().Registro0000();
        // As the expected 0000 line shows, version 3.20 is written as "006" in the file.
        r.COD_VER = TCodVer::vlVersao320;
        r.NOME = "EMPRESA TESTE";
        r.UF = "SP";
        r.COD_MUN = 3550308;
        // Without data, block 0 shrinks to 0000, 0001 and 0990. This keeps the expected files
        // short.
        sped.Bloco_0().Registro0001().IND_MOV = TIndMov::imSemDados;
    }
    // Clears the pinned date, so later tests do not inherit 10/03/2013.
    ~Geracao() { Data::FixaHoje(std::nullopt); }
    // Full path of the output file, built from the current Path and Arquivo.
    std::string Final() const { return sped.ArquivoCompleto(); }
    std::vector<std::string> Linhas() const {
        std::vector<std::string> p;
        // The second argument of LeArquivoEFD is not needed here; only the parsed lines are
        // returned.
        return teste::LeArquivoEFD(teste::LeBytes(Final()), p).linhas;
    }
};

}  // namespace

// Worked counts: block 9 has 9001, 21 lines of 9900 and 9990 and 9999, so 9990 says 24. The whole
// file has 3 lines of block 0, plus 14 opening and closing lines for A, C, D, F, M, P and 1, plus
// 24, which gives the 41 in 9999. The 21 distinct registers include 9900 itself.
TEST(GeradorEFD, AllBlocksEmptyGivesTheFrameAndBlock9) {
    Geracao g;
    g.sped.SaveFileTXT();
    const std::vector<std::string> esperado = {
        "|0000|006|0|0||01012013|31012013|EMPRESA TESTE||SP|3550308||00|0|",
        "|0001|1|", "|0990|3|",
        "|A001|1|", "|A990|2|", "|C001|1|", "|C990|2|", "|D001|1|", "|D990|2|",
        "|F001|1|", "|F990|2|", "|M001|1|", "|M990|2|", "|P001|1|", "|P990|2|",
        "|1001|1|", "|1990|2|",
        "|9001|0|",
        "|9900|0000|1|", "|9900|0001|1|", "|9900|0990|1|",
        "|9900|A001|1|", "|9900|A990|1|", "|9900|C001|1|", "|9900|C990|1|",
        "|9900|D001|1|", "|9900|D990|1|", "|9900|F001|1|", "|9900|F990|1|",
        "|9900|M001|1|", "|9900|M990|1|", "|9900|P001|1|", "|9900|P990|1|",
        "|9900|1001|1|", "|9900|1990|1|",
        "|9900|9001|1|", "|9900|9900|21|", "|9900|9990|1|", "|9900|9999|1|",
        "|9990|24|", "|9999|41|",
    };
    EXPECT_EQ(g.Linhas(), esperado);
    // ConfereArquivoEFD returns the inconsistencies it finds in the file, so an empty list means
    // the line counts and totals agree.
    EXPECT_EQ(teste::ConfereArquivoEFD(g.Final()), std::vector<std::string>{});
    EXPECT_TRUE(g.erros.empty());
    // Nothing else is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(g.pasta.Path()), {}), 1);
}

TEST(GeradorEFD, BlockIBetweenFAndMFromJuly2013EvenWithoutData) {
    struct Caso { Data ini, fim; bool temBlocoI; };
    const Caso casos[] = {
        {Data::FromYMD(2013, 6, 1), Data::FromYMD(2013, 6, 30), false},
        {Data::FromYMD(2013, 7, 1), Data::FromYMD(2013, 7, 31), true},
        {Data::FromYMD(2024, 1, 1), Data::FromYMD(2024, 1, 31), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ini.Formata("dd/mm/yyyy"));
        Geracao g(c.ini, c.fim);
        // Set after building Geracao, which pins 10/03/2013. Without this, the 2024 period would
        // trigger the "after today" check, though the file would still be written.
        Data::FixaHoje(Data::FromYMD(2025, 1, 1));
        g.sped.SaveFileTXT();  // block I left as the run leaves it: without data
        const auto linhas = g.Linhas();
        const auto i001 = std::find(linhas.begin(), linhas.end(), "|I001|1|");
        EXPECT_EQ(i001 != linhas.end(), c.temBlocoI);
        const auto entrada = std::find(linhas.begin(), linhas.end(), "|9900|I001|1|");
        EXPECT_EQ(entrada != linhas.end(), c.temBlocoI);
        if (c.temBlocoI) {
            // The iterator steps are valid only when I001 was found. The `if` guards this, and
            // I001 can never be the first line.
            EXPECT_EQ(*(i001 - 1), "|F990|2|");
            EXPECT_EQ(*(i001 + 1), "|I990|2|");
            EXPECT_EQ(*(i001 + 2), "|M001|1|");
            EXPECT_EQ(*(entrada - 1), "|9900|F990|1|");
            EXPECT_EQ(*(entrada + 1), "|9900|I990|1|");
            EXPECT_EQ(*(entrada + 2), "|9900|M001|1|");
        }
        // 9999 and the 9900 counts hold with or without the block.
        EXPECT_EQ(teste::ConfereArquivoEFD(g.Final()), std::vector<std::string>{});
    }
}

// Not built on Geracao: the generator has no folder or block 0 here, because the start checks
// throw before any of them is used. A path or name made only of spaces counts as not given.
TEST(GeradorEFD, StartChecksRaise) {
    struct Caso { Data ini, fim; std::string path, arquivo, mensagem; };
    const Data jan1 = Data::FromYMD(2013, 1, 1), jan31 = Data::FromYMD(2013, 1, 31);
    const Caso casos[] = {
        {Data(), jan31, "/tmp", "a.txt", "Informe a data inicial das informações contidas no arquivo!"},
        {jan1, Data(), "/tmp", "a.txt", "Informe a data final das informações contidas no arquivo!"},
        {jan1, jan31, "/tmp", "  ", "Caminho ou nome do arquivo não informado!"},
        {jan1, jan31, " ", "a.txt", "Caminho ou nome do arquivo não informado!"},
    };
    for (const auto& c : casos) {
        TGeradorEFD sped;
        sped.DT_INI(c.ini);
        sped.DT_FIN(c.fim);
        sped.Path(c.path);
        sped.Arquivo(c.arquivo);
        try {
            sped.IniciaGeracao();
            ADD_FAILURE() << "no exception for " << c.mensagem;
        } catch (const EGeradorEFDErro& e) {
            EXPECT_EQ(e.what(), c.mensagem);
        }
        // Writing without a successful start is refused.
        try {
            // The failed IniciaGeracao leaves the generator unstarted, so any writing is refused
            // with the message checked below.
            sped.WriteBloco_0();
            ADD_FAILURE();
        } catch (const EGeradorEFDErro& e) {
            EXPECT_STREQ(e.what(), "Métodos \"IniciaGeracao\" não foi executado");
        }
    }
}

// Period checks go through OnError and do not throw: every case still produces the final file. The
// case of 2012 shows that 29/02 is accepted as the last day of a leap-year February.
TEST(GeradorEFD, PeriodChecksReportWithoutStopping) {
    struct Caso { Data ini, fim; std::vector<std::string> mensagens; };
    const Caso casos[] = {
        {Data::FromYMD(2013, 1, 1), Data::FromYMD(2013, 1, 31), {}},
        {Data::FromYMD(2013, 1, 5), Data::FromYMD(2013, 1, 20),
         {"CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!",
          "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"}},
        {Data::FromYMD(2013, 2, 1), Data::FromYMD(2013, 1, 31),
         {"CHECAGEM INICIAL: A data final deve se maior que a data inicial!"}},
        {Data::FromYMD(2013, 3, 1), Data::FromYMD(2013, 3, 31),
         {"CHECAGEM INICIAL: A data final \"31/03/2013\" não pode ser superior a data atual \"10/03/2013\"!"}},
        {Data::FromYMD(2012, 2, 1), Data::FromYMD(2012, 2, 29), {}},
    };
    for (const auto& c : casos) {
        Geracao g(c.ini, c.fim);
        g.sped.SaveFileTXT();
        // Compared as a whole vector, so both the wording and the order of the messages matter.
        EXPECT_EQ(g.erros, c.mensagens) << c.ini.Formata("dd/mm/yyyy");
        EXPECT_TRUE(std::filesystem::exists(g.Final()));
    }
}

// Path trims spaces and ends the folder with a separator. Arquivo, given a folder, splits it off
// into Path.
TEST(GeradorEFD, PathAndArquivoSplitting) {
    TGeradorEFD sped;
    sped.Path("  /dados/saida ");
    // The surrounding spaces are dropped and "/" is appended.
    EXPECT_EQ(sped.Path(), "/dados/saida/");
    sped.Path("C:\\EXPORT\\");
    EXPECT_EQ(sped.Path(), "C:\\EXPORT\\");
    sped.Arquivo("D:\\SPED\\2012\\SPED_Contribuicoes_0112.txt");
    EXPECT_EQ(sped.Path(), "D:\\SPED\\2012\\");
    EXPECT_EQ(sped.Arquivo(), "SPED_Contribuicoes_0112.txt");
    sped.Arquivo("/tmp/x/y.txt");
    EXPECT_EQ(sped.Path(), "/tmp/x/");
    EXPECT_EQ(sped.Arquivo(), "y.txt");
    // A drive with no folder changes only the name; the earlier folder "/tmp/x/" stays.
    sped.Arquivo("C:z.txt");  // a drive alone: the name only
    EXPECT_EQ(sped.Arquivo(), "z.txt");
    EXPECT_EQ(sped.Path(), "/tmp/x/");
    sped.Arquivo("so_nome.txt");
    EXPECT_EQ(sped.ArquivoCompleto(), "/tmp/x/so_nome.txt");
    // An empty folder stays empty; no separator is added to it.
    sped.Path("");
    EXPECT_EQ(sped.Path(), "");
    // A folder gets the separator it is written with, else the system's.
    const std::string nativo(1, static_cast<char>(std::filesystem::path::preferred_separator));
    const std::pair<const char*, std::string> separadores[] = {
        {"C:/Exportação", "C:/Exportação/"},
        {"C:\\Exportação", "C:\\Exportação\\"},
        {"\\\\servidor/SPED", "\\\\servidor/SPED/"},
        {"SPED", "SPED" + nativo},
    };
    for (const auto& [pasta, esperado] : separadores) {
        sped.Path(pasta);
        EXPECT_EQ(sped.Path(), esperado) << pasta;
    }
}

// UTF-8 names with accents. The first save fails because the folder does not exist yet; the second
// replaces an existing file.
TEST(GeradorEFD, AccentedFolderAndFileName) {
    Geracao g;
    const std::string pasta = g.pasta.Texto() + "/Exportação";
    g.sped.Path(pasta);
    g.sped.Arquivo("Contribuições.txt");
    try {
        g.sped.SaveFileTXT();
        FAIL();
    } catch (const EGeradorEFDErro& e) {
        EXPECT_EQ(std::string(e.what()), "A pasta de destino \"" + pasta + "\" não existe.");
    }

    // util::Caminho turns the UTF-8 text into a path, so the folder is created under the accented
    // name.
    std::filesystem::create_directory(util::Caminho(pasta));
    // A previous file that the run must replace.
    teste::GravaBytes(g.Final(), "arquivo do mês anterior\r\n");
    g.sped.SaveFileTXT();
    EXPECT_EQ(teste::ConfereArquivoEFD(g.Final()), std::vector<std::string>{});
    std::vector<std::filesystem::path> nomes;
    for (const auto& e : std::filesystem::directory_iterator(util::Caminho(pasta))) nomes.push_back(e.path().filename());
    // Exactly one entry, under the accented name: no temporary file is left.
    EXPECT_EQ(nomes, std::vector<std::filesystem::path>{std::filesystem::path(u8"Contribuições.txt")});
}

// WriteBloco_9 finishes the file. The later SaveFileTXT, even after changing the buffer size and
// dates, writes nothing new: the bytes read before and after must match.
TEST(GeradorEFD, WindowSequenceWritesOnceAndCleansUp) {
    // The export run's sequence: IniciaGeracao, WriteBloco_9, SaveFileTXT.
    Geracao g;
    g.sped.IniciaGeracao();
    // A repeated start must not reopen or restart the file.
    g.sped.IniciaGeracao();  // a second call changes nothing
    g.sped.WriteBloco_9();
    const std::string bytes = teste::LeBytes(g.Final());
    g.sped.LinhasBuffer(1000);
    g.sped.DT_INI(Data::FromYMD(2013, 1, 1));
    g.sped.DT_FIN(Data::FromYMD(2013, 1, 31));
    g.sped.SaveFileTXT();
    EXPECT_EQ(teste::LeBytes(g.Final()), bytes);
    EXPECT_EQ(teste::ConfereArquivoEFD(g.Final()), std::vector<std::string>{});
    // Registers are fresh again: block 0 opens with data, the others without.
    EXPECT_EQ(g.sped.Bloco_0().Registro0001().IND_MOV, TIndMov::imComDados);
    EXPECT_EQ(g.sped.Bloco_C().RegistroC001().IND_MOV, TIndMov::imSemDados);
    EXPECT_EQ(g.sped.Bloco_0().Registro0000().NOME, "");
}

// The destination is fixed when IniciaGeracao runs. Path and Arquivo changed afterwards do not
// move the file, and the other folder stays empty.
TEST(GeradorEFD, TheFileIsTheOneNamedWhenTheGenerationStarted) {
    Geracao g;
    const std::string final = g.Final();
    g.sped.IniciaGeracao();
    teste::PastaTemporaria outra;
    g.sped.Path(outra.Path().string());
    g.sped.Arquivo("outro.txt");
    g.sped.WriteBloco_9();
    EXPECT_EQ(teste::ConfereArquivoEFD(final), std::vector<std::string>{});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(g.pasta.Path()), {}), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outra.Path()), {}), 0);
}

TEST(GeradorEFD, ADelimiterInsideATextDoesNotSplitTheField) {
    Geracao g;
    g.sped.Bloco_0().Registro0000().NOME = "EMPRESA|TESTE";
    g.sped.SaveFileTXT();
    // The delimiter inside the text is removed rather than escaped, so the field count stays the
    // same.
    EXPECT_EQ(g.Linhas().front(), "|0000|006|0|0||01012013|31012013|EMPRESATESTE||SP|3550308||00|0|");
}

TEST(GeradorEFD, AFailedGenerationKeepsThePreviousFileAndLeavesNoPartialOne) {
    Geracao g;
    teste::GravaBytes(g.Final(), "arquivo do mês anterior\r\n");
    // A writer error in the middle: an out-of-range layout version cannot be written.
    g.sped.Bloco_0().Registro0000().COD_VER = static_cast<TCodVer>(99);
    EXPECT_THROW(g.sped.SaveFileTXT(), std::invalid_argument);
    // The earlier file keeps its bytes, and the count of 1 shows that no partial file remains.
    EXPECT_EQ(teste::LeBytes(g.Final()), "arquivo do mês anterior\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(g.pasta.Path()), {}), 1);

    // The next generation starts from empty registers and replaces the file.
    g.sped.Bloco_0().Registro0000().COD_VER = TCodVer::vlVersao320;
    g.sped.Bloco_0().Registro0001().IND_MOV = TIndMov::imSemDados;
    g.sped.SaveFileTXT();
    EXPECT_EQ(teste::ConfereArquivoEFD(g.Final()), std::vector<std::string>{});
}

#ifdef _WIN32
// Another program reading a file, the way the validator or a viewer holds it: open,
// sharing reading only.
class Leitor {
public:
    // Opening with FILE_SHARE_READ alone makes any other open for writing or deleting fail with a
    // sharing violation, as long as this handle stays open.
    explicit Leitor(const std::string& arquivo)
        : h_(CreateFileW(util::Caminho(arquivo).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~Leitor() { Fecha(); }
    bool Aberto() const { return h_ != INVALID_HANDLE_VALUE; }
    // Can be called more than once: the handle is marked invalid after closing, so the destructor
    // does not close it again.
    void Fecha() {
        if (Aberto()) CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE h_;
};

TEST(GeradorEFD, AFinalFileHeldOpenByAnotherProgramFailsTheRunAndStaysAsItWas) {
    Geracao g;
    teste::GravaBytes(g.Final(), "arquivo do mês anterior\r\n");
    Leitor validador(g.Final());
    ASSERT_TRUE(validador.Aberto());
    try {
        g.sped.SaveFileTXT();
        FAIL();
    } catch (const EGeradorEFDErro& e) {
        // The message gives the final path and the text that DescricaoErroSistema gives for a
        // sharing violation.
        EXPECT_EQ(std::string(e.what()), "Não foi possível gravar o arquivo \"" + g.Final() +
                                             "\": o arquivo está aberto em outro programa (feche-o e tente de novo)");
    }
    validador.Fecha();
    EXPECT_EQ(teste::LeBytes(g.Final()), "arquivo do mês anterior\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(g.pasta.Path()), {}), 1);
}

// The handle is released 300 ms after the save starts. SaveFileTXT succeeds only if it keeps
// retrying the replacement at least that long.
TEST(GeradorEFD, AFileHeldForAMomentIsWaitedFor) {
    // An antivirus scanning a fresh file, a viewer being closed: the rename waits.
    Geracao g;
    teste::GravaBytes(g.Final(), "arquivo do mês anterior\r\n");
    Leitor antivirus(g.Final());
    ASSERT_TRUE(antivirus.Aberto());
    // Captures `antivirus` by reference. The join below must come before the end of the scope
    // destroys it.
    std::thread solta([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        antivirus.Fecha();
    });
    EXPECT_NO_THROW(g.sped.SaveFileTXT());
    solta.join();
    EXPECT_EQ(teste::ConfereArquivoEFD(g.Final()), std::vector<std::string>{});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(g.pasta.Path()), {}), 1);
}
#endif

// A writer error raised in WriteBloco_9, outside SaveFileTXT, also removes the temporary file.
// With no previous file, the folder ends up empty.
TEST(GeradorEFD, AFailureOutsideSaveFileTXTAlsoDiscardsTheTemporaryFile) {
    Geracao g;
    g.sped.Bloco_0().Registro0000().COD_VER = static_cast<TCodVer>(99);
    g.sped.IniciaGeracao();
    EXPECT_THROW(g.sped.WriteBloco_9(), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(g.Final()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(g.pasta.Path()), {}), 0);
    // Nothing continues a failed generation without a new start.
    EXPECT_THROW(g.sped.WriteBloco_D(), EGeradorEFDErro);
}

// Both destination problems are found before any line is written: a folder that does not exist,
// and a final name already taken by a folder.
TEST(GeradorEFD, DestinationProblemsAreReportedBeforeWriting) {
    Geracao g;
    g.sped.Path((g.pasta.Path() / "nao-existe").string());
    try {
        g.sped.SaveFileTXT();
        FAIL();
    } catch (const EGeradorEFDErro& e) {
        EXPECT_NE(std::string(e.what()).find("não existe"), std::string::npos) << e.what();
    }
    Geracao h;
    std::filesystem::create_directory(h.Final());  // the file name is taken by a folder
    try {
        h.sped.SaveFileTXT();
        FAIL();
    } catch (const EGeradorEFDErro& e) {
        EXPECT_NE(std::string(e.what()).find("é uma pasta"), std::string::npos) << e.what();
    }
}

TEST(GeradorEFD, BlockCWrittenAheadTakesItsPlaceOrLeavesNothing) {
    // Goods documents written ahead land right after block A, and the file equals
    // the one written in one go; on a failure nothing of them is left behind.
    auto preenche = [](TGeradorEFD& sped, int primeiro, int n) {
        for (int i = primeiro; i < primeiro + n; ++i) {
            // C170 is created after C100; the test relies on it being placed under that latest
            // C100.
            TRegistroC100& c = *sped.Bloco_C().RegistroC100New();
            c.COD_MOD = "55";
            c.NUM_DOC = std::to_string(i);
            sped.Bloco_C().RegistroC170New()->NUM_ITEM = "1";
        }
    };
    // C010 and A010 give blocks C and A a parent register, and set their openings to "with data",
    // so both blocks are written with content.
    auto prepara = [&](Geracao& g) {
        g.sped.Bloco_C().RegistroC001().IND_MOV = TIndMov::imComDados;
        g.sped.Bloco_C().RegistroC010New()->CNPJ = "11222333000181";
        g.sped.Bloco_A().RegistroA001().IND_MOV = TIndMov::imComDados;
        g.sped.Bloco_A().RegistroA010New()->CNPJ = "11222333000181";
    };
    Geracao inteiro;
    prepara(inteiro);
    preenche(inteiro.sped, 1, 5);
    inteiro.sped.SaveFileTXT();

    // The same five documents in batches, block C written ahead after each batch
    // but the last; also after the generation started.
    struct Caso { bool depoisDoInicio; std::vector<int> lotes; };
    // Batches of {2,2,1} and {3,2} both add up to the five documents of `inteiro`. The second case
    // writes ahead only after IniciaGeracao.
    const Caso casos[] = {{false, {2, 2, 1}}, {true, {3, 2}}};
    for (const Caso& c : casos) {
        Geracao antecipado;
        prepara(antecipado);
        if (c.depoisDoInicio) antecipado.sped.IniciaGeracao();
        int primeiro = 1;
        for (size_t i = 0; i < c.lotes.size(); ++i) {
            // Writes ahead before every batch except the first, which means after every batch
            // except the last.
            if (i > 0) antecipado.sped.AntecipaBloco_C();
            preenche(antecipado.sped, primeiro, c.lotes[i]);
            primeiro += c.lotes[i];
        }
        antecipado.sped.SaveFileTXT();
        EXPECT_EQ(teste::LeBytes(antecipado.Final()), teste::LeBytes(inteiro.Final())) << c.depoisDoInicio;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(antecipado.pasta.Path()), {}), 1);
    }

    Geracao falha;
    prepara(falha);
    preenche(falha.sped, 1, 2);
    falha.sped.AntecipaBloco_C();
    falha.sped.Bloco_0().Registro0000().COD_VER = static_cast<TCodVer>(99);
    EXPECT_THROW(falha.sped.SaveFileTXT(), std::invalid_argument);
    // Zero entries: neither a final file nor the lines written ahead remain after the failure.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(falha.pasta.Path()), {}), 0);

    // Lines written ahead that cannot be read back (a folder in their place) fail the
    // generation: a file without its block C is no file.
    Geracao ilegivel;
    prepara(ilegivel);
    preenche(ilegivel.sped, 1, 2);
    ilegivel.sped.AntecipaBloco_C();
    // Lines written ahead are kept beside the final file under the suffix ".C.parcial". Replacing
    // that file with a folder makes it unreadable.
    const std::filesystem::path adiante = util::Caminho(ilegivel.Final() + ".C.parcial");
    ASSERT_TRUE(std::filesystem::remove(adiante));
    std::filesystem::create_directory(adiante);
    EXPECT_THROW(ilegivel.sped.SaveFileTXT(), EGeradorEFDErro);
    // No final file is created from a run whose block C could not be read back.
    EXPECT_FALSE(std::filesystem::exists(util::Caminho(ilegivel.Final())));
}

TEST(GeradorEFD, RegistersOfALaterLayoutAreLeftOutWithADataCheck) {
    // Each register exists from a layout on; in an earlier file it is not written and
    // a data check says so. In the latest layout it is written, without a check.
    struct Caso {
        const char* reg;
        TCodVer anterior;
        // Sets the block's opening to "with data" and creates the register, together with any
        // parent register it needs.
        std::function<void(TGeradorEFD&)> preenche;
    };
    const Caso casos[] = {
        {"0900", TCodVer::vlVersao310,
         [](TGeradorEFD& s) {
             s.Bloco_0().Registro0001().IND_MOV = TIndMov::imComDados;
             s.Bloco_0().Registro0900New();
         }},
        {"1011", TCodVer::vlVersao310,
         [](TGeradorEFD& s) {
             s.Bloco_1().RegistroAbertura()->IND_MOV = TIndMov::imComDados;
             s.Bloco_1().Registro1010New();
             s.Bloco_1().Registro1011New();
         }},
        {"1050", TCodVer::vlVersao202,
         [](TGeradorEFD& s) {
             s.Bloco_1().RegistroAbertura()->IND_MOV = TIndMov::imComDados;
             s.Bloco_1().Registro1050New();
         }},
        {"M215", TCodVer::vlVersao202,
         [](TGeradorEFD& s) {
             s.Bloco_M().RegistroAbertura()->IND_MOV = TIndMov::imComDados;
             s.Bloco_M().RegistroM210New();
             s.Bloco_M().RegistroM215New();
         }},
        {"M615", TCodVer::vlVersao202,
         [](TGeradorEFD& s) {
             s.Bloco_M().RegistroAbertura()->IND_MOV = TIndMov::imComDados;
             s.Bloco_M().RegistroM610New();
             s.Bloco_M().RegistroM615New();
         }},
        {"F500", TCodVer::vlVersao200,
         [](TGeradorEFD& s) {
             s.Bloco_F().RegistroAbertura()->IND_MOV = TIndMov::imComDados;
             s.Bloco_F().RegistroF010New()->CNPJ = "11222333000181";
             s.Bloco_F().RegistroF500New();
         }},
    };
    for (const auto& c : casos) {
        // Each register is tried in a layout older than the one that brought it in, and in 3.20.
        for (const TCodVer versao : {c.anterior, TCodVer::vlVersao320}) {
            Geracao g;
            g.sped.Bloco_0().Registro0000().COD_VER = versao;
            c.preenche(g.sped);
            g.sped.SaveFileTXT();
            const auto linhas = g.Linhas();
            const bool escrito = std::any_of(linhas.begin(), linhas.end(), [&](const std::string& l) {
                // Matches "|REG|" at the start of a line. All the register codes here have four
                // characters, so the first 6 characters cover the whole prefix.
                return l.compare(0, 6, std::string("|") + c.reg + "|") == 0;
            });
            const bool avisado = std::any_of(g.erros.begin(), g.erros.end(), [&](const std::string& m) {
                return m.find(std::string("O registro ") + c.reg + " não existe na versão") != std::string::npos;
            });
            const bool atual = versao == TCodVer::vlVersao320;
            EXPECT_EQ(escrito, atual) << c.reg << " " << CodVerCode(versao);
            // In the older layout the register is left out and a message is reported. In 3.20 it
            // is written with no message.
            EXPECT_EQ(avisado, !atual) << c.reg << " " << CodVerCode(versao);
        }
    }
    // Block P comes with layout 002: a file of layout 001 has not even its frame.
    Geracao g;
    // Layout 1.00 comes before block P, so no P001 line and no 9900 entry for it must appear, and
    // the totals must still agree.
    g.sped.Bloco_0().Registro0000().COD_VER = TCodVer::vlVersao100;
    g.sped.SaveFileTXT();
    const auto linhas = g.Linhas();
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "|P001|1|"), 0);
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "|9900|P001|1|"), 0);
    EXPECT_EQ(teste::ConfereArquivoEFD(g.Final()), std::vector<std::string>{});
}
