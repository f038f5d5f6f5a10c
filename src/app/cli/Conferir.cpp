#include "Conferir.h"

#include <iostream>

#include "conferencia/Conferencia.h"

int ConfereArquivoNaLinhaDeComando(const std::string& arquivo) {
    try {
        const conferencia::Resultado r = conferencia::ConfereArquivo(arquivo);
        std::cout << conferencia::Relatorio(r);
        return r.erros > 0 ? 1 : 0;
    } catch (const conferencia::ErroConferencia& erro) {
        std::cerr << "sped-contribuicoes-cli: " << erro.what() << "\n";
        return 2;
    }
}
