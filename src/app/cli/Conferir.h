#pragma once
#include <string>

// `--conferir ARQUIVO`: checks any EFD-Contribuições file and prints one finding a line and
// the summary on stdout. Returns the exit status: 0 without errors, 1 with errors, 2 when the
// file cannot be read (the reason on stderr).
int ConfereArquivoNaLinhaDeComando(const std::string& arquivo);

namespace exportacao {
struct TRelatorioExportacao;
}

// After an export: the check's summary on stdout and its findings in NOME.conferencia.txt
// beside the file. Never changes the exit status: a failure to save the findings is a warning.
void GravaConferenciaDaExportacao(const exportacao::TRelatorioExportacao& r);
