#pragma once
// One export run: checks the output name, queries the company's documents of the
// period, walks the rows through one builder per register family, totals block M
// and writes the file. The window and the command line drive the same run; they
// pass the values of their controls and receive messages, progress and data checks
// through TInterfaceExportacao.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "conferencia/Conferencia.h"
#include "efd/GeradorEFD.h"
#include "export/ConfiguracoesSped.h"
#include "util/Data.h"

namespace erpdata {
class TContextoERP;
class TTIQuery;
class TTIField;
}  // namespace erpdata

namespace exportacao {

struct TContaResolvida;
class TApuracaoBlocoM;
class TNaturezasReceita;

// The run's inputs: the values of the window's controls.
struct TEntradasExportacao {
    std::string empresa;          // CbEmpresa: EMP_PAT + " - " + EMP_NOME
    util::Data dtEntIni;          // first day of the period
    util::Data dtEntFim;          // last day of the period
    std::string EdtArq;           // output file name
    std::string EdtLocal;         // output folder
    std::string EdtNota;          // one document number, or empty
    bool CbF100 = false;          // "Demais operações de contribuições e créditos (F100)"
    bool cbZerado = false;        // "Gerar registros com PIS/COFINS zerado"
    bool CbItensNFCe = false;     // "Itens Nota Fiscal para NFCe (C170) "
    bool cbC175 = false;          // "Registro Analítico NFCe (C175)"
    // "Apurar o bloco M (contribuições e créditos)": block M assessed from the documents'
    // registers, with the revenue natures of `arquivoNaturezas` (NaturezasReceita.txt beside
    // the configuration file; none when empty or missing).
    bool cbApuracao = false;
    std::string arquivoNaturezas;
    TConfiguracoesSped config;    // the settings tab
};

enum class TControle { EdtArq, EdtLocal };

// What the run asks of its front end.
class TInterfaceExportacao {
public:
    virtual ~TInterfaceExportacao() = default;
    // A message box titled with the window caption, with the information icon;
    // returns when closed.
    virtual void Mensagem(const std::string& texto) = 0;
    // The same without an icon, for the plain messages.
    virtual void MensagemSimples(const std::string& texto) { Mensagem(texto); }
    virtual void Foca(TControle) {}
    // The database-wait pointer on or off.
    virtual void CursorEspera(bool) {}
    // The documents are being fetched (rows so far): the interface may repaint.
    virtual void BuscandoLinhas(int64_t /*linhas*/) {}
    // True when BuscandoLinhas should be heard all through the documents query, also
    // while the server works out its first row: the query then runs on a second
    // connection in a worker thread.
    virtual bool BuscaEmSegundoPlano() const { return false; }
    // A batch of the file's lines was written: the interface may repaint.
    virtual void GravandoArquivo() {}
    virtual void IniciaProgresso(int64_t /*maximo*/) {}
    // One row done: advance the progress bar and let the interface process input.
    virtual void AvancaProgresso() {}
    // A data check of the writer (CNPJ, CPF, dates...); never stops the run.
    virtual void AvisoDados(const std::string&) {}
};

enum class TResultadoExportacao { Gerado, Cancelado };

struct TRelatorioExportacao {
    TResultadoExportacao resultado = TResultadoExportacao::Cancelado;
    std::string arquivo;                 // full path of the file written
    std::vector<std::string> avisos;     // the writer's data checks, in order
    int64_t linhasConsulta = 0;          // rows of the documents query
    // The file check of the file just written (it never changes the file); when the file
    // could not be read back, why, and no result.
    std::optional<conferencia::Resultado> conferencia;
    std::string erroConferencia;
};

// The check's findings beside the exported file: "NOME.txt" → "NOME.conferencia.txt".
std::string ArquivoDaConferencia(const std::string& arquivoExportado);

// The window caption, title of the run's message boxes.
inline constexpr const char* kTituloJanela = " Exportação SPED Contribuições - Norvale Sistemas ";

class TExportacao {
public:
    // Complete goods documents kept in memory before block C is written ahead
    // (tests lower it to exercise the writing ahead on small data).
    static constexpr int kDocumentosAntecipacao = 2000;
    void DocumentosAntecipacao(int n) { documentosAntecipacao_ = n; }

    TExportacao(erpdata::TContextoERP& ctx, TInterfaceExportacao& ui);
    ~TExportacao();

    // The whole run. Every run starts from empty tables, an empty key list and a
    // fresh writer. Errors (database, writer, file) propagate as exceptions; the
    // previous output file is then left as it was.
    TRelatorioExportacao Executa(const TEntradasExportacao& entradas);

private:
    struct Colunas;        // the documents query's columns, resolved once
    struct Estado;         // the run state and in-memory tables
    struct DocumentoC100;  // a goods document opened in the file
    struct DocumentoA100;  // a service document opened in the file

    // Run steps.
    void MontaSQL();
    void LeEmpresa();
    void CriaRegistrosAbertura();
    void ProcessaLinha();

    // Builders, one per register family.
    void GeraC100();
    void GeraC170(DocumentoC100& doc, bool exclusaoIcms);
    void GeraC175(DocumentoC100& doc);
    void EscreveC175(DocumentoC100& doc);
    void FechaDocumentos();
    void AntecipaBlocoCSeGrande();
    void GeraC500();
    // The current row's PIS and COFINS into the complements of its utility bill or
    // communication document (C501/C505, D501/D505).
    template <class ListaPis, class ListaCofins>
    void SomaNosComplementos(ListaPis& pis, ListaCofins& cofins, std::string_view registro);
    void GeraBlocoA();
    void GeraD100();
    void GeraD500();
    void GeraF100();
    void AcumulaBlocoM();
    void GeraRegistrosBlocoM();
    void GeraRegistro0100();
    void GeraC110(DocumentoC100& doc);
    void GeraRegistro1010();
    void GeraRegistro1011(bool comParticipante, bool comItem);

    // Block 0 master data.
    void AdicionaParticipante();
    void AdicionaItem(const std::string& codigo);
    std::string LeNcmDaCor(const std::string& cor);
    void AdicionaUnidade(const std::string& codigo);
    void AdicionaNatureza(const std::string& codigo);
    void AdicionaInformacaoComplementar();

    // Accounts.
    void CarregaContas();
    // The account linked to the operation, or empty when none qualifies.
    std::string ResolveConta(const std::string& tipo, const std::string& direcao, const std::string& participante,
                             const std::string& documento, const std::string& contaNatureza);
    // An account the registers may carry: resolved and described by its 0500; else
    // empty, with why.
    TContaResolvida ContaDescrita(const std::string& conta, const std::string& naturezaConta);
    TContaResolvida ContaDaLinha();
    // The current row's account for a register; when there is none, a data check names
    // the document and the item (NUM_ITEM when > 0) and the register leaves COD_CTA empty.
    std::string ContaDaLinha(std::string_view registro, int numeroItem = 0);
    void AvisoSemConta(std::string_view registro, const std::string& onde, const std::string& motivo);
    // "Documento 000123 (entrada, modelo 55, série 1, participante 00005)" and the same
    // followed by ", item 2 (P01)": how data checks name the current row.
    std::string DescricaoDocumento() const;
    std::string DocumentoEItem(int numeroItem = 0) const;
    // True when the account has its 0500 (written once per run).
    bool GeraRegistro0500(const std::string& conta);

    // A data check of the run (the window lists it, the command line prints it).
    void AvisoDados(const std::string& mensagem);

    erpdata::TContextoERP& ctx_;
    TInterfaceExportacao& ui_;
    const TEntradasExportacao* e_ = nullptr;
    std::unique_ptr<efd::TGeradorEFD> sped_;
    std::unique_ptr<erpdata::TTIQuery> QryNota;
    std::unique_ptr<erpdata::TTIQuery> QryAux;
    std::unique_ptr<erpdata::TTIQuery> QryReceber;
    std::unique_ptr<erpdata::TTIQuery> QryCtaNatureza;
    std::unique_ptr<erpdata::TTIQuery> QryCtaContabil;
    std::unique_ptr<Colunas> col_;
    std::unique_ptr<Estado> st_;
    std::unique_ptr<TNaturezasReceita> naturezas_;
    std::unique_ptr<TApuracaoBlocoM> apuracao_;   // with "Apurar o bloco M"
    int documentosAntecipacao_ = kDocumentosAntecipacao;
};

}  // namespace exportacao
