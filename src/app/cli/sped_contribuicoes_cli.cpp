// sped-contribuicoes-cli: the export run without the window, for scripts.
//
//   sped-contribuicoes-cli [--config ARQUIVO.ini] [--empresa EMP_PAT] [--inicio DD/MM/AAAA]
//       [--fim DD/MM/AAAA] [--local PASTA] [--arquivo NOME] [--nota NUMERO] [--f100]
//       [--zerado] [--itens-nfce] [--c175] [--apuracao] [--contador CODIGO]
//   sped-contribuicoes-cli --conferir ARQUIVO
//   sped-contribuicoes-cli --help | --version
//
// Defaults are the window's: the configuration beside the program, the first company,
// the previous calendar month, the folder "SPED" beside the program and the default
// file name, the company's settings from SPED_CONFIG. On success it prints
// "Arquivo Gerado." and the file's full path on stdout and exits 0; messages and data
// checks go to stderr prefixed "aviso: "; an error exits 1, a usage error 2.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "erpdata/ConfigBanco.h"
#include "erpdata/ContextoERP.h"
#include "erpdata/TIDatabase.h"
#include "export/Exportacao.h"
#include "export/Inicializacao.h"
#include "export/NaturezasReceita.h"
#include "Conferir.h"
#include "util/Caminho.h"
#include "util/Sistema.h"

namespace {

constexpr const char* kUso =
    "uso: sped-contribuicoes-cli [--config ARQUIVO.ini] [--empresa EMP_PAT] [--inicio DD/MM/AAAA]\n"
    "         [--fim DD/MM/AAAA] [--local PASTA] [--arquivo NOME] [--nota NUMERO] [--f100]\n"
    "         [--zerado] [--itens-nfce] [--c175] [--apuracao] [--contador CODIGO]\n"
    "   ou: sped-contribuicoes-cli --conferir ARQUIVO\n"
    "   ou: sped-contribuicoes-cli --help | --version\n";

struct ErroDeUso {
    std::string mensagem;
};

// Messages and progress on stderr; progress only when stderr is a terminal.
class InterfaceTerminal : public exportacao::TInterfaceExportacao {
public:
    InterfaceTerminal() : terminal_(util::EhTerminal(stderr)) {}
    void Mensagem(const std::string& texto) override { std::cerr << "aviso: " << texto << "\n"; }
    void AvisoDados(const std::string& texto) override {
        LimpaProgresso();
        std::cerr << "aviso: " << texto << "\n";
    }
    void IniciaProgresso(int64_t maximo) override {
        maximo_ = maximo;
        feitos_ = 0;
    }
    void AvancaProgresso() override {
        ++feitos_;
        if (!terminal_) return;
        const auto agora = std::chrono::steady_clock::now();
        if (feitos_ != maximo_ && agora - ultimo_ < std::chrono::milliseconds(200)) return;
        ultimo_ = agora;
        std::fprintf(stderr, "\rlendo documentos: %lld de %lld linhas", static_cast<long long>(feitos_),
                     static_cast<long long>(maximo_));
        std::fflush(stderr);
        mostrando_ = true;
    }
    void LimpaProgresso() {
        if (!mostrando_) return;
        std::fprintf(stderr, "\n");
        mostrando_ = false;
    }

private:
    bool terminal_;
    bool mostrando_ = false;
    int64_t maximo_ = 0;
    int64_t feitos_ = 0;
    std::chrono::steady_clock::time_point ultimo_{};
};

// Why a file that exists cannot be read: a folder under its name, or the system's
// error on opening it.
std::string MotivoArquivoIlegivel(const std::filesystem::path& arquivo) {
    std::error_code ec;
    if (std::filesystem::is_directory(arquivo, ec)) return "o caminho é uma pasta";
    if (std::FILE* f = util::AbreArquivo(util::TextoDoCaminho(arquivo), "rb", ec)) {
        std::fclose(f);
        return "não é um arquivo comum";
    }
    return util::DescricaoErroSistema(ec);
}

util::Data LeData(const std::string& opcao, const std::string& texto) {
    const auto d = util::Data::Parse(texto);
    if (!d) throw ErroDeUso{"data inválida em " + opcao + ": \"" + texto + "\" (use DD/MM/AAAA)"};
    return *d;
}

}  // namespace

int main(int argc, char** argv) {
    const util::ConsoleUtf8 console;
    const std::vector<std::string> args = util::ArgumentosUtf8(argc, argv);
    exportacao::FixaHojePeloAmbiente();
    std::optional<std::string> config, empresa, inicio, fim, local, arquivo, nota, contador, conferir;
    exportacao::TEntradasExportacao e;
    InterfaceTerminal ui;
    try {
        for (size_t i = 1; i < args.size(); ++i) {
            const std::string& a = args[i];
            auto valor = [&]() -> std::string {
                if (i + 1 >= args.size()) throw ErroDeUso{"falta o valor de " + a};
                return args[++i];
            };
            if (a == "--config") config = valor();
            else if (a == "--empresa") empresa = valor();
            else if (a == "--inicio") inicio = valor();
            else if (a == "--fim") fim = valor();
            else if (a == "--local") local = valor();
            else if (a == "--arquivo") arquivo = valor();
            else if (a == "--nota") nota = valor();
            else if (a == "--contador") contador = valor();
            else if (a == "--conferir") conferir = valor();
            else if (a == "--f100") e.CbF100 = true;
            else if (a == "--zerado") e.cbZerado = true;
            else if (a == "--itens-nfce") e.CbItensNFCe = true;
            else if (a == "--c175") e.cbC175 = true;
            else if (a == "--apuracao") e.cbApuracao = true;
            else if (a == "--help" || a == "-h") {
                std::cout << kUso;
                return 0;
            } else if (a == "--version") {
                std::cout << "sped-contribuicoes-cli " << VERSAO_PROGRAMA << "\n";
                return 0;
            } else throw ErroDeUso{"opção desconhecida: " + a};
        }
        // Checking a file is all that --conferir does: no database, no export.
        if (conferir) return ConfereArquivoNaLinhaDeComando(*conferir);
        // The period: the previous month unless given; a start alone runs to the end of its month.
        const auto padrao = exportacao::PeriodoPadrao(util::Data::Hoje());
        e.dtEntIni = inicio ? LeData("--inicio", *inicio) : padrao.first;
        e.dtEntFim = fim ? LeData("--fim", *fim) : (inicio ? e.dtEntIni.UltimoDiaDoMes() : padrao.second);
        if (e.dtEntFim < e.dtEntIni)
            throw ErroDeUso{"a data final (" + e.dtEntFim.Formata("dd/mm/yyyy") + ") é anterior à inicial (" +
                            e.dtEntIni.Formata("dd/mm/yyyy") + ")"};
        e.EdtArq = arquivo ? *arquivo : exportacao::NomeArquivoPadrao(e.dtEntFim);
        e.EdtLocal = local ? *local : exportacao::DefinePastaSPED(util::PastaDoPrograma());
        if (nota) e.EdtNota = *nota;
    } catch (const ErroDeUso& erro) {
        std::cerr << "sped-contribuicoes-cli: " << erro.mensagem << "\n" << kUso;
        return 2;
    }

    try {
        const std::filesystem::path arquivoConfig =
            config ? util::Caminho(*config) : erpdata::LocalizaArquivoConfig(util::Caminho(util::PastaDoPrograma()));
        if (!std::filesystem::exists(arquivoConfig)) {
            std::cerr << "erro: arquivo de configuração não encontrado: " << util::TextoDoCaminho(arquivoConfig) << "\n";
            return 1;
        }
        // The revenue natures of block M live beside the configuration file.
        e.arquivoNaturezas = util::TextoDoCaminho(arquivoConfig.parent_path() / exportacao::kArquivoNaturezasReceita);
        erpdata::TTIDatabase db;
        std::string erroConexao;
        if (!erpdata::ConectaBanco(db, arquivoConfig, [&](const std::string& m) { erroConexao = m; })) {
            // ConectaBanco is silent about a file it cannot read, as about a missing one.
            if (erroConexao.empty())
                erroConexao = "não foi possível ler o arquivo de configuração " + util::TextoDoCaminho(arquivoConfig) + ": " +
                              MotivoArquivoIlegivel(arquivoConfig);
            std::cerr << "erro: " << erroConexao << "\n";
            return 1;
        }
        erpdata::TContextoERP ctx(db);
        ctx.CarregaArqLocal();
        const auto empresas = exportacao::ListaEmpresas(ctx);
        if (empresas.empty()) {
            std::cerr << "erro: nenhuma empresa cadastrada na tabela EMPRESA.\n";
            return 1;
        }
        e.empresa = empresas.front();
        if (empresa) {
            e.empresa.clear();
            for (const auto& entrada : empresas)
                if (entrada.compare(0, entrada.find(" - "), *empresa) == 0) e.empresa = entrada;
            if (e.empresa.empty()) {
                std::cerr << "sped-contribuicoes-cli: empresa não encontrada: " << *empresa << "\n" << kUso;
                return 2;
            }
        }
        ctx.EntradaEmpresa = e.empresa;
        e.config = exportacao::CarregaConfiguracoes(ctx, ctx.CodigoEmpresa());
        if (contador) e.config.EdtContador = *contador;

        exportacao::TExportacao exportacao(ctx, ui);
        const exportacao::TRelatorioExportacao r = exportacao.Executa(e);
        ui.LimpaProgresso();
        if (r.resultado != exportacao::TResultadoExportacao::Gerado) return 2;
        std::cout << "Arquivo Gerado.\n" << r.arquivo << "\n";
        GravaConferenciaDaExportacao(r);
        return 0;
    } catch (const std::exception& erro) {
        ui.LimpaProgresso();
        std::cerr << "erro: " << erro.what() << "\n";
        return 1;
    }
}
