// The file check alone: reads a file (normally the writer benchmark's 1.2-million-line file)
// through every rule, a few times, and prints the fastest run's lines per second.
//   Usage: bench_conferencia ARQUIVO [repeticoes]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "conferencia/Conferencia.h"

namespace {

// Returns the process's peak resident memory in kB, read from the VmHWM line of /proc/self/status.
// It returns 0 when the file or the line is missing.
long PicoMemoriaKb() {
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha))
        if (linha.rfind("VmHWM:", 0) == 0) return std::atol(linha.c_str() + 6);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_conferencia ARQUIVO [repeticoes]\n");
        return 2;
    }
    const std::string arquivo = argv[1];
    // atoi gives 0 on non-numeric text, so a zero, negative or unreadable count still makes one
    // run.
    const int repeticoes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    double melhor = 0;
    conferencia::Resultado r;
    for (int i = 0; i < repeticoes; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        try {
            r = conferencia::ConfereArquivo(arquivo);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("rodada %d: conferencia_s=%.3f\n", i + 1, s);
        // The first run seeds the best time, so melhor never keeps its 0 start value when later
        // runs are compared against it.
        if (i == 0 || s < melhor) melhor = s;
    }
    std::printf("conferencia_s=%.3f\n", melhor);
    // r holds the last run's counts. Every run reads the same path, so those counts stand for the
    // whole benchmark.
    std::printf("conferencia_linhas=%llu\n", static_cast<unsigned long long>(r.linhas));
    std::printf("conferencia_linhas_por_s=%.0f\n", static_cast<double>(r.linhas) / melhor);
    std::printf("conferencia_erros=%llu conferencia_advertencias=%llu\n", static_cast<unsigned long long>(r.erros),
                static_cast<unsigned long long>(r.advertencias));
    std::printf("conferencia_pico_rss_kb=%ld\n", PicoMemoriaKb());
    return 0;
}
