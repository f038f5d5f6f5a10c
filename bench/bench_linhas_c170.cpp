// Formats C170-shaped lines (37 fields of every form) through the writer to a file
// and prints lines per second.  Usage: bench_linhas_c170 [linhas] [arquivo]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "efd/BlocoSPED.h"

namespace {

// A writer block whose constructor sets the field delimiter, string trimming, currency mask and
// delimiter replacement. FContadorLinhas points the block's line counter at the member QTD_LIN,
// which lives exactly as long as the block.
struct BlocoBench : efd::TBlocoSPED {
    int32_t QTD_LIN = 0;
    BlocoBench() {
        Delimitador("|");
        TrimString(true);
        CurMascara("#0.00");
        ReplaceDelimitador(true);
        LinhasBuffer(1000);
        FContadorLinhas = &QTD_LIN;
    }
    // Builds one line from i alone. For example, i = 1000 gives item number 1, product PRD1000 and
    // a base of 100 + 23 * 0.37 = 108.51. Every third i carries a discount.
    void C170(int i) {
        using util::Currency;
        const double base = 100.0 + (i % 977) * 0.37;
        // Fields are appended in call order until Fim. The chain mixes text, currency, nullable
        // currency, double and absent values, so each field form of the writer is timed.
        Linha("C170")
            .T(std::to_string(i % 5 + 1))
            .T("PRD" + std::to_string(i % 5000))
            .T("PARAFUSO SEXTAVADO ACO INOX M8 X 40")
            .V(3.0 + i % 7, 5)
            .T("UN")
            .N(Currency::FromDouble(base))
            .N(Currency::FromRaw(i % 3 == 0 ? 3300 : 0))
            .C("0")
            .C("000")
            .T("5102", 4)
            .T("5.102")
            .N(Currency::FromDouble(base))
            .N(Currency::FromRaw(180000))
            .N(Currency::FromDouble(base * 0.18))
            .N(Currency())
            .N(Currency())
            .N(Currency())
            .C("0")
            .C("50")
            .T("")
            .NNulo(Currency())
            .NNulo(Currency())
            .NNulo(Currency())
            .C("01")
            .V(base, 2)
            .V(1.65, 4)
            .V(std::nullopt, 3)
            .V(std::nullopt, 4)
            .NV(base * 0.0165)
            .C("01")
            .V(base, 2)
            .V(7.6, 4)
            .V(std::nullopt, 3)
            .V(std::nullopt, 4)
            .NV(base * 0.076)
            .T("3.01.01.001")
            .Fim();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Without an argument, one million lines are written. Non-numeric text gives atol 0, and so no
    // lines.
    const long linhas = argc > 1 ? std::atol(argv[1]) : 1000000;
    const std::string arquivo =
        argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / "bench_linhas_c170.txt").string();
    // Removes any earlier file first, so file_size below counts only this run's output.
    std::filesystem::remove(arquivo);

    BlocoBench bloco;
    bloco.NomeArquivo(arquivo);
    const auto inicio = std::chrono::steady_clock::now();
    for (long i = 0; i < linhas; ++i) bloco.C170(static_cast<int>(i));
    // WriteBuffer runs before the clock stops, so writing the lines still held in memory is part
    // of the measured time.
    bloco.WriteBuffer();
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

    const auto bytes = std::filesystem::file_size(arquivo);
    std::printf("linhas C170: %ld\n", linhas);
    std::printf("segundos:    %.3f\n", segundos);
    std::printf("linhas/s:    %.0f\n", linhas / segundos);
    std::printf("MB/s:        %.1f\n", bytes / segundos / 1e6);
    std::printf("arquivo:     %s (%llu bytes)\n", arquivo.c_str(), static_cast<unsigned long long>(bytes));
    // The file is removed even when its path was given on the command line.
    std::filesystem::remove(arquivo);
    return 0;
}
