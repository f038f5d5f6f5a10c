/*
 * Runs the file check from the command line, either on a file named there or on the file an export
 * has just written. The first turns the result into an exit status and prints the report on
 * stdout. The second prints the summary and writes the full report beside the generated file.
 */
#include "Conferir.h"

#include <fstream>
#include <iostream>

#include "conferencia/Conferencia.h"
#include "export/Exportacao.h"
#include "util/Caminho.h"

int ConfereArquivoNaLinhaDeComando(const std::string& arquivo) {
    try {
        const conferencia::Resultado r = conferencia::ConfereArquivo(arquivo);
        std::cout << conferencia::Relatorio(r);
        // Only findings counted as errors give 1; a file with warnings alone exits 0.
        return r.erros > 0 ? 1 : 0;
    } catch (const conferencia::ErroConferencia& erro) {
        std::cerr << "sped-contribuicoes-cli: " << erro.what() << "\n";
        return 2;
    }
}

void GravaConferenciaDaExportacao(const exportacao::TRelatorioExportacao& r) {
    // No result means the export could not read its file back; `erroConferencia` holds why.
    if (!r.conferencia) {
        std::cerr << "aviso: o arquivo gerado não pôde ser conferido: " << r.erroConferencia << "\n";
        return;
    }
    std::cout << conferencia::FormataResumo(*r.conferencia) << "\n";
    const std::string destino = exportacao::ArquivoDaConferencia(r.arquivo);
    std::ofstream saida(util::Caminho(destino), std::ios::binary | std::ios::trunc);
    saida << conferencia::Relatorio(*r.conferencia);
    // The stream is closed before it is tested, so a failure while flushing on close also gives
    // the warning.
    saida.close();
    if (!saida) std::cerr << "aviso: não foi possível gravar a conferência em " << destino << "\n";
}
