// The main window driven offscreen: its defaults, the field events and keys, the
// settings tab on a real embedded Firebird ERP, start-up without a configuration or
// a connection, "&Gerar" against the command-line exporter, Qt's own buttons in
// Portuguese, and --help / --version of both programs without a display.
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GeradorERP.h"
#include "PreparaBanco.h"
#include "app/janela/CampoData.h"
#include "app/janela/JanelaPrincipal.h"
#include "common/PastaTemporaria.h"
#include "erpdata/ConfigBanco.h"
#include "erpdata/TIDatabase.h"
#include "erpdata/TIQuery.h"

namespace {

namespace fs = std::filesystem;
using janela::TConferenciaJanela;
using janela::TDialogoConferencia;
using janela::TForm1;
using janela::TMensagemJanela;
using Tipo = TMensagemJanela::Tipo;

QApplication& Aplicacao() {
    static int argc = 1;
    static char nome[] = "janela_gui_tests";
    static char* argv[] = {nome, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        janela::InstalaTraducaoQt();  // as the program does
        return a;
    }();
    return *app;
}

std::string S(const QString& s) { return s.toStdString(); }

constexpr const char* kSemContador = "Contador não cadastrado, verifique o parametro 270 do Faturamento.";

class Janela : public ::testing::Test {
protected:
    void SetUp() override {
        Aplicacao();
        FixaHoje(15, 1, 2013);
    }
    void TearDown() override {
        janela_.reset();
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        util::Data::FixaHoje(std::nullopt);
    }

    static void FixaHoje(unsigned dia, unsigned mes, int ano) { util::Data::FixaHoje(util::Data::FromYMD(ano, mes, dia)); }

    // A fresh embedded Firebird ERP filled by the fixture generator (two companies,
    // January 2012); returns the TI.ini that names it.
    fs::path CriaERP() {
        const fs::path ini = pasta_.Path() / "TI.ini";
        teste::GravaBytes(ini, "[Banco]\r\nversao=3.0\r\nBanco=FIREBIRD\r\nServidor=\r\nBase=" +
                                   (pasta_.Path() / "ERP.FDB").string() + "\r\nusuario=\r\nsenha=\r\n");
        erpdata::TTIDatabase db;
        fixture::OpcoesGerador o;
        o.ano = 2012;  // the period these tests export
        fixture::PreparaBancoVazio(db, *erpdata::LeConfigBanco(ini));
        fixture::CriaEsquema(db, o.empresas);
        fixture::GeraDados(db, o);
        db.Transacao().Commit();
        db.Desconecta();
        return ini;
    }

    // A statement on a connection of its own, committed.
    static void ExecutaNoERP(const fs::path& ini, const std::string& sql) {
        erpdata::TTIDatabase db;
        ASSERT_TRUE(erpdata::ConectaBanco(db, ini));
        erpdata::TTIQuery q(&db);
        q.SetSQL(sql);
        q.ExecSQL();
        db.Transacao().Commit();
        db.Desconecta();
    }
    static int64_t ContaNoERP(const fs::path& ini, const std::string& sql) {
        erpdata::TTIDatabase db;
        EXPECT_TRUE(erpdata::ConectaBanco(db, ini));
        erpdata::TTIQuery q(&db);
        q.SetSQL(sql);
        q.Open();
        const int64_t n = q.Fields(0).AsInteger();
        db.Desconecta();
        return n;
    }

    std::string PastaPrograma() const { return (pasta_.Path() / "programa").string() + "/"; }

    // The window as the program opens it: created, then shown and active. Message
    // boxes are recorded instead of shown; `aoMostrar_` sees each one as it comes.
    TForm1& Abre(std::optional<fs::path> ini) {
        janela_.reset();
        mensagens_.clear();
        janela::TOpcoesJanela o;
        o.arquivoConfig = std::move(ini);
        o.pastaPrograma = PastaPrograma();
        fs::create_directories(o.pastaPrograma);
        o.apresenta = [this](const TMensagemJanela& m) {
            mensagens_.push_back(m);
            if (aoMostrar_) aoMostrar_(m);
        };
        janela_ = std::make_unique<TForm1>(std::move(o));
        janela_->FormCreate();
        janela_->show();
        janela_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela_.get()));
        return *janela_;
    }

    // The focus moves as a click moves it, so the field left runs its exit event.
    static void Foca(QWidget* w) {
        w->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }

    // Types the text key by key, accented letters included.
    static void Digita(QWidget* w, const QString& texto) {
        for (const QChar c : texto) {
            QKeyEvent aperta(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent solta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &aperta);
            QCoreApplication::sendEvent(w, &solta);
        }
    }

    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (const auto& m : mensagens_) t.push_back(m.texto);
        return t;
    }

    teste::PastaTemporaria pasta_;
    std::unique_ptr<TForm1> janela_;
    std::vector<TMensagemJanela> mensagens_;
    std::function<void(const TMensagemJanela&)> aoMostrar_;
};

TEST_F(Janela, PeriodoEArquivoPadraoPelaDataDeHoje) {
    const fs::path ini = CriaERP();
    struct Caso {
        unsigned dia, mes;
        int ano;
        const char *inicio, *fim, *arquivo;
    };
    const Caso casos[] = {
        {15, 1, 2013, "01/12/2012", "31/12/2012", "SPED_Contribuicoes_1212.txt"},
        {10, 3, 2012, "01/02/2012", "29/02/2012", "SPED_Contribuicoes_0212.txt"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fim);
        FixaHoje(c.dia, c.mes, c.ano);
        TForm1& j = Abre(ini);
        EXPECT_EQ(S(j.dtEntIni->text()), c.inicio);
        EXPECT_EQ(S(j.dtEntFim->text()), c.fim);
        EXPECT_EQ(S(j.EdtArq->text()), c.arquivo);
        EXPECT_TRUE(mensagens_.empty()) << mensagens_.front().texto;
    }

    // The rest of what the window shows when it opens.
    TForm1& j = *janela_;
    EXPECT_EQ(S(j.windowTitle()), " Exportação SPED Contribuições - Norvale Sistemas ");
    EXPECT_EQ(j.size(), QSize(770, 470));
    EXPECT_EQ(j.PageControl1->currentIndex(), 0);
    EXPECT_EQ(S(j.PageControl1->tabText(0)), "Gerar Arquivo");
    EXPECT_EQ(S(j.PageControl1->tabText(1)), "Configurações");
    ASSERT_EQ(j.CbEmpresa->count(), 2);
    EXPECT_EQ(j.CbEmpresa->currentIndex(), 0);
    EXPECT_EQ(S(j.CbEmpresa->currentText()), "0001 - COMERCIAL VELMORA 1 LTDA");
    for (QCheckBox* c : {j.CbF100, j.cbZerado, j.CbItensNFCe, j.cbC175, j.cbApuracao})
        EXPECT_FALSE(c->isChecked()) << S(c->text());
    EXPECT_TRUE(j.EdtNota->text().isEmpty());
    EXPECT_EQ(j.FPastaSPED(), PastaPrograma() + "SPED/");
    EXPECT_TRUE(fs::is_directory(j.FPastaSPED()));
    EXPECT_EQ(S(j.EdtLocal->text()), j.FPastaSPED());
    EXPECT_EQ(S(j.BitBtn1->text()), "&Gerar");

    // The first company's settings row is on the second tab.
    EXPECT_EQ(S(j.EdtProcesso->text()), "00123456720114036100");
    EXPECT_EQ(S(j.EdtDataSentenca->text()), "17/10/2011");
    EXPECT_EQ(S(j.CbIndAcao->currentText()).substr(0, 2), "02");
    EXPECT_EQ(j.CbIndicador->currentIndex(), 0);
    EXPECT_EQ(j.CbComplemento->currentIndex(), 1);
}

TEST_F(Janela, InicioSemConfiguracaoOuSemConexaoAbreAJanelaVazia) {
    const fs::path iniRuim = pasta_.Path() / "ruim.ini";
    teste::GravaBytes(iniRuim, "[Banco]\r\nBanco=FIREBIRD\r\nBase=" + (pasta_.Path() / "nao" / "existe.fdb").string() + "\r\n");
    struct Caso {
        const char* nome;
        std::optional<fs::path> ini;
        std::optional<Tipo> tipo;  // of the one message shown; none: no message
        std::string inicio;        // the message starts with this ...
        std::string cita;          // ... and quotes this further on
    };
    const Caso casos[] = {
        {"sem arquivo de configuração", std::nullopt, std::nullopt, "", ""},
        // The server's own error follows, naming the database file.
        {"banco que não abre", iniRuim, Tipo::Simples, "Erro ao Conectar a Base de Dados\n", "existe.fdb"},
        {"--config que não existe", pasta_.Path() / "nenhum.ini", Tipo::Erro, "Arquivo de configuração não encontrado:\n",
         (pasta_.Path() / "nenhum.ini").string()},
    };
    // Each row in a lambda of its own: an ASSERT ends that row, not the table.
    for (const Caso& c : casos) [&] {
        SCOPED_TRACE(c.nome);
        TForm1& j = Abre(c.ini);
        if (c.tipo) {
            ASSERT_EQ(mensagens_.size(), 1u);
            const std::string& texto = mensagens_[0].texto;
            EXPECT_EQ(mensagens_[0].tipo, *c.tipo);
            EXPECT_EQ(texto.rfind(c.inicio, 0), 0u) << texto;
            EXPECT_NE(texto.find(c.cita, c.inicio.size()), std::string::npos) << texto;
        } else {
            EXPECT_TRUE(mensagens_.empty());
        }
        EXPECT_FALSE(j.Conectado());
        EXPECT_TRUE(j.isVisible());
        EXPECT_EQ(j.CbEmpresa->count(), 0);
        EXPECT_EQ(S(j.dtEntIni->text()), "01/12/2012");
        EXPECT_EQ(S(j.EdtLocal->text()), j.FPastaSPED());
        EXPECT_EQ(j.ConfiguracoesDaTela(), exportacao::TConfiguracoesSped{});
    }();

    // "&Gerar" on the empty window: the name check first, then the missing
    // connection, which the press tried to open again; the window stays usable.
    TForm1& j = *janela_;
    mensagens_.clear();
    j.EdtArq->clear();
    j.BitBtn1->click();
    ASSERT_EQ(Textos(), std::vector<std::string>{"Arquivo Inválido."});
    EXPECT_EQ(QApplication::focusWidget(), j.EdtArq);

    mensagens_.clear();
    j.EdtArq->setText("SPED.txt");
    j.BitBtn1->click();
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(mensagens_[0].tipo, Tipo::Erro);
    EXPECT_EQ(mensagens_[0].texto, "Sem conexão com o banco de dados: o arquivo de configuração \"" +
                                       (pasta_.Path() / "nenhum.ini").string() + "\" não foi encontrado.");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(j.isVisible());
    EXPECT_TRUE(j.BitBtn1->isEnabled());
    EXPECT_FALSE(fs::exists(j.FPastaSPED() + "SPED.txt"));
}

TEST_F(Janela, SaidaDosCamposDePeriodoESentencaEDoLocal) {
    TForm1& j = Abre(std::nullopt);

    // Leaving the start date: its month's end and the file name follow, replacing a typed name.
    j.dtEntIni->setText("10/04/2012");
    j.EdtArq->setText("meu_arquivo.txt");
    Foca(j.dtEntIni);
    Foca(j.EdtLocal);
    EXPECT_EQ(S(j.dtEntFim->text()), "30/04/2012");
    EXPECT_EQ(S(j.EdtArq->text()), "SPED_Contribuicoes_0412.txt");

    // Leaving the sentence date of the other tab reads the start date all the same.
    j.dtEntIni->setText("15/02/2012");
    j.PageControl1->setCurrentIndex(1);
    Foca(j.EdtDataSentenca);
    Foca(j.EdtVara);
    EXPECT_EQ(S(j.dtEntFim->text()), "29/02/2012");
    EXPECT_EQ(S(j.EdtArq->text()), "SPED_Contribuicoes_0212.txt");
    j.PageControl1->setCurrentIndex(0);

    // A start date left incomplete has no month: the end and the name stay.
    j.dtEntIni->clear();
    Foca(j.dtEntIni);
    Foca(j.EdtArq);
    EXPECT_EQ(S(j.dtEntFim->text()), "29/02/2012");
    EXPECT_EQ(S(j.EdtArq->text()), "SPED_Contribuicoes_0212.txt");

    // The calendar takes the focus without the field being left; the date picked
    // there counts when the field is left.
    j.dtEntIni->setText("01/01/2012");
    Foca(j.dtEntIni);
    j.dtEntIni->AbreCalendario();
    QCoreApplication::processEvents();
    EXPECT_EQ(S(j.dtEntFim->text()), "29/02/2012");
    emit j.dtEntIni->Calendario()->clicked(QDate(2012, 6, 12));
    QCoreApplication::processEvents();
    EXPECT_EQ(S(j.dtEntIni->text()), "12/06/2012");
    Foca(j.EdtArq);
    EXPECT_EQ(S(j.dtEntFim->text()), "30/06/2012");
    EXPECT_EQ(S(j.EdtArq->text()), "SPED_Contribuicoes_0612.txt");

    // Leaving the folder empty or blank brings the default back; a folder stays.
    struct Caso {
        const char* digitado;
        std::string esperado;
    };
    const Caso casos[] = {{"", j.FPastaSPED()}, {"   ", j.FPastaSPED()}, {"/outra/pasta/", "/outra/pasta/"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("\"") + c.digitado + "\"");
        Foca(j.EdtLocal);
        j.EdtLocal->setText(c.digitado);
        Foca(j.EdtArq);
        EXPECT_EQ(S(j.EdtLocal->text()), c.esperado);
    }
    EXPECT_TRUE(mensagens_.empty());
}

// What a box showed before it was closed with OK.
struct CaixaVista {
    QString titulo, texto, detalhes;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
};

// Closes the next modal message box as the user would, noting what it showed.
void FechaProximaCaixa(std::optional<CaixaVista>& vista) {
    QTimer::singleShot(0, [&vista] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) return FechaProximaCaixa(vista);
        vista = CaixaVista{caixa->windowTitle(), caixa->text(), caixa->detailedText(), caixa->icon()};
        caixa->button(QMessageBox::Ok)->click();
    });
}

// After a run: the findings and the data checks in one list that sorts by any column, and
// "Salvar…" writes what the command line writes beside the file.
TEST_F(Janela, ListaDaConferenciaDepoisDeGerar) {
    TForm1& j = Abre(std::nullopt);
    conferencia::Conferencia c;
    c.Bytes("|0000|006|0|||01012020|31012020|EMPRESA|11222333000181|SP|3550308||00|2|\r\n|0001|2|\r\n|C999|1|\r\n");
    TConferenciaJanela dados;
    dados.resultado = c.Fim();
    dados.avisos = {"(0150) CNPJ inválido"};
    dados.arquivoSugerido = pasta_.Arquivo("SPED.conferencia.txt");
    ASSERT_GE(dados.resultado->achados.size(), 3u);

    TDialogoConferencia dialogo("Arquivo Gerado.", dados, &j);
    EXPECT_EQ(S(dialogo.Resumo()), conferencia::FormataResumo(*dados.resultado));
    QTableWidget* lista = dialogo.Lista();
    ASSERT_EQ(lista->rowCount(), static_cast<int>(dados.resultado->achados.size() + 1));
    EXPECT_TRUE(lista->isSortingEnabled());
    // Sorted by line: the data check (no line) first, then the findings in the file's order.
    EXPECT_EQ(S(lista->item(0, 5)->text()), "(0150) CNPJ inválido");
    lista->sortByColumn(1, Qt::DescendingOrder);  // by register
    for (int r = 1; r < lista->rowCount(); ++r) EXPECT_GE(lista->item(r - 1, 1)->text(), lista->item(r, 1)->text());
    for (int r = 0; r < lista->rowCount(); ++r) {
        const std::string gravidade = S(lista->item(r, 3)->text());
        EXPECT_TRUE(gravidade == "erro" || gravidade == "advertência" || gravidade == "aviso") << gravidade;
    }
    ASSERT_TRUE(dialogo.Salva(QString::fromStdString(dados.arquivoSugerido)));
    EXPECT_EQ(teste::LeBytes(dados.arquivoSugerido), conferencia::Relatorio(*dados.resultado));

    // Shown by the window's own presenter as a dialog, closed with OK.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<TDialogoConferencia*>(QApplication::activeModalWidget())) d->accept();
    });
    TMensagemJanela m;
    m.texto = "Arquivo Gerado.";
    m.conferencia = dados;
    janela::MostraCaixaMensagem(&j, m);
    EXPECT_TRUE(mensagens_.empty());
}

TEST_F(Janela, CaixasDeMensagemComOTituloDaJanela) {
    TForm1& j = Abre(std::nullopt);
    const QString titulo = QString::fromUtf8(" Exportação SPED Contribuições - Norvale Sistemas ");
    struct Caso {
        TMensagemJanela m;
        QMessageBox::Icon icone;
    };
    const Caso casos[] = {
        {{Tipo::Informacao, "Arquivo Gerado.", "(0-0200) aviso um\n(0150) aviso dois\n", {}}, QMessageBox::Information},
        {{Tipo::Erro, "Erro TIQuery.Open: tabela desconhecida", "", {}}, QMessageBox::Critical},
        {{Tipo::Simples, kSemContador, "", {}}, QMessageBox::NoIcon},
    };
    for (const Caso& c : casos) [&] {
        SCOPED_TRACE(c.m.texto);
        std::optional<CaixaVista> vista;
        FechaProximaCaixa(vista);
        janela::MostraCaixaMensagem(&j, c.m);
        ASSERT_TRUE(vista.has_value());
        EXPECT_EQ(vista->titulo, titulo);
        EXPECT_EQ(S(vista->texto), c.m.texto);
        EXPECT_EQ(S(vista->detalhes), c.m.detalhes);
        EXPECT_EQ(vista->icone, c.icone);
    }();

    // Without a presenter of its own the window shows the run's messages in those boxes.
    j.DefineApresentador({});
    j.EdtArq->clear();
    std::optional<CaixaVista> vista;
    FechaProximaCaixa(vista);
    j.BitBtn1->click();
    ASSERT_TRUE(vista.has_value());
    EXPECT_EQ(vista->titulo, titulo);
    EXPECT_EQ(S(vista->texto), "Arquivo Inválido.");
    EXPECT_TRUE(j.isVisible());
}

// What Qt draws itself speaks Portuguese: the buttons of a box with details.
TEST_F(Janela, BotoesDoProprioQtEmPortugues) {
    ASSERT_TRUE(janela::InstalaTraducaoQt()) << "qtbase_pt_BR.qm (pacote qt6-translations-l10n) não encontrado";
    QMessageBox caixa(QMessageBox::NoIcon, "t", "texto", QMessageBox::Ok | QMessageBox::Cancel);
    caixa.setDetailedText("detalhes");
    EXPECT_EQ(S(caixa.button(QMessageBox::Cancel)->text()), "Cancelar");
    QStringList textos;
    for (const QAbstractButton* b : caixa.findChildren<QAbstractButton*>()) textos << b->text();
    EXPECT_TRUE(textos.contains("Mostrar detalhes...")) << S(textos.join(" / "));
}

// --help and --version of both programs print without any display.
TEST(ProgramasSemTela, AjudaEVersao) {
    struct Caso {
        const char* programa;
        const char* argumento;
        std::string inicio;  // of what is printed on stdout
    };
    const Caso casos[] = {
        {JANELA_SPED, "--help", "uso: sped-contribuicoes [--config ARQUIVO.ini]"},
        {JANELA_SPED, "--version", std::string("sped-contribuicoes ") + VERSAO_PROGRAMA + "\n"},
        {CLI_SPED, "--help", "uso: sped-contribuicoes-cli [--config ARQUIVO.ini]"},
        {CLI_SPED, "--version", std::string("sped-contribuicoes-cli ") + VERSAO_PROGRAMA + "\n"},
    };
    QProcessEnvironment semTela = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) semTela.remove(v);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.programa) + " " + c.argumento);
        QProcess p;
        p.setProcessEnvironment(semTela);
        p.start(c.programa, {c.argumento});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const std::string saida = p.readAllStandardOutput().toStdString();
        EXPECT_EQ(saida.rfind(c.inicio, 0), 0u) << saida;
    }
}

TEST_F(Janela, ArquivoEscolhidoNoDialogoSeparaPastaENome) {
    TForm1& j = Abre(std::nullopt);
    struct Caso {
        const char *escolhido, *arquivo, *pasta;
    };
    const Caso casos[] = {
        {"C:\\Saida\\janeiro.txt", "janeiro.txt", "C:\\Saida\\"},
        {"/home/fiscal/saida/janeiro.txt", "janeiro.txt", "/home/fiscal/saida/"},
        {"D:\\janeiro.txt", "janeiro.txt", "D:\\"},
        // A folder named like the file keeps its name.
        {"C:\\janeiro.txt\\janeiro.txt", "janeiro.txt", "C:\\janeiro.txt\\"},
        {"/tmp/a/sped.txt/sped.txt", "sped.txt", "/tmp/a/sped.txt/"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escolhido);
        j.DefineArquivoEscolhido(QString::fromUtf8(c.escolhido));
        EXPECT_EQ(S(j.EdtArq->text()), c.arquivo);
        EXPECT_EQ(S(j.EdtLocal->text()), c.pasta);
    }
}

TEST_F(Janela, EnterAvancaComoTabQuePulaAsCaixasEANota) {
    TForm1& j = Abre(std::nullopt);
    struct Caso {
        QWidget* de;
        int tecla;
        QWidget* para;
    };
    const Caso casos[] = {
        {j.CbEmpresa, Qt::Key_Return, j.dtEntIni},
        {j.dtEntIni, Qt::Key_Return, j.dtEntFim},
        {j.dtEntFim, Qt::Key_Return, j.EdtArq},  // the five check boxes skipped
        {j.dtEntFim, Qt::Key_Tab, j.EdtArq},
        {j.EdtArq, Qt::Key_Tab, j.EdtLocal},     // EdtNota skipped
        {j.EdtArq, Qt::Key_Enter, j.EdtLocal},   // the keypad's Enter too
        {j.EdtLocal, Qt::Key_Return, j.BitBtn1},
        {j.cbZerado, Qt::Key_Return, j.EdtArq},  // a check box reached by a click
        {j.EdtNota, Qt::Key_Return, j.EdtLocal},
        {j.EdtContador, Qt::Key_Return, j.CbComplemento},
        {j.CbComplemento, Qt::Key_Return, j.EdtProcesso},
        {j.EdtDataSentenca, Qt::Key_Return, j.EdtDescJudicial},
        {j.CbIndicador, Qt::Key_Return, j.BtGravar},
    };
    for (const Caso& c : casos) [&] {
        SCOPED_TRACE(S(c.de->objectName()) + " -> " + S(c.para->objectName()));
        const bool segundaAba = j.PageControl1->widget(1)->isAncestorOf(c.de);
        j.PageControl1->setCurrentIndex(segundaAba ? 1 : 0);
        Foca(c.de);
        ASSERT_EQ(QApplication::focusWidget(), c.de);
        QTest::keyClick(c.de, static_cast<Qt::Key>(c.tecla), c.tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.para) << S(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "");
    }();
    EXPECT_FALSE(j.cbZerado->isChecked());
    EXPECT_TRUE(mensagens_.empty());
}

TEST_F(Janela, ConfiguracoesGravadasVoltamComAEmpresa) {
    const fs::path ini = CriaERP();
    TForm1& j = Abre(ini);
    j.PageControl1->setCurrentIndex(1);

    // The second company has no row: the tab's defaults.
    j.CbEmpresa->setCurrentIndex(1);
    EXPECT_EQ(j.ConfiguracoesDaTela(), exportacao::TConfiguracoesSped{});
    EXPECT_EQ(S(j.CbComplemento->currentText()), "0 - Processo de desconto ICMS");
    EXPECT_EQ(S(j.CbIndAcao->currentText()), "99 -Outros");
    EXPECT_EQ(S(j.CbIndicador->currentText()), "9 -Outros");
    EXPECT_TRUE(j.EdtDataSentenca->TextoDigitado().isEmpty());

    // Typed as a user types: the accountant's name follows the code, the lawsuit
    // number stops at 20 characters, the decision turns upper case.
    Foca(j.EdtContador);
    QTest::keyClicks(j.EdtContador, "90001");
    EXPECT_EQ(S(j.EdtNomeContador->text()), "MARIA CONTADORA DOS SANTOS");
    Foca(j.EdtProcesso);
    QTest::keyClicks(j.EdtProcesso, "1234567890123456789012345");
    EXPECT_EQ(S(j.EdtProcesso->text()), "12345678901234567890");
    j.Edtsecao->setText("SAO PAULO");
    j.EdtVara->setText("3A VARA");
    Foca(j.EdtDataSentenca);
    QTest::keyClick(j.EdtDataSentenca, Qt::Key_Home);
    QTest::keyClicks(j.EdtDataSentenca, "05032011");
    EXPECT_EQ(S(j.EdtDataSentenca->text()), "05/03/2011");
    Foca(j.EdtDescJudicial);
    Digita(j.EdtDescJudicial, QString::fromUtf8("exclusão do icms"));
    EXPECT_EQ(S(j.EdtDescJudicial->text()), "EXCLUSÃO DO ICMS");
    Digita(j.EdtDescJudicial, QString(120, QLatin1Char('x')));
    EXPECT_EQ(j.EdtDescJudicial->text().size(), 100);
    j.CbComplemento->setCurrentIndex(1);
    j.CbIndAcao->setCurrentIndex(4);
    j.CbIndicador->setCurrentIndex(1);
    const exportacao::TConfiguracoesSped gravada = j.ConfiguracoesDaTela();
    j.BtGravar->click();
    ASSERT_TRUE(mensagens_.empty()) << mensagens_.front().texto;

    // Another company, then back: the saved values return, the sentence date included.
    j.CbEmpresa->setCurrentIndex(0);
    EXPECT_EQ(S(j.EdtProcesso->text()), "00123456720114036100");
    j.CbEmpresa->setCurrentIndex(1);
    EXPECT_EQ(j.ConfiguracoesDaTela(), gravada);
    EXPECT_EQ(S(j.EdtDataSentenca->text()), "05/03/2011");
    EXPECT_EQ(S(j.EdtNomeContador->text()), "MARIA CONTADORA DOS SANTOS");
    EXPECT_EQ(S(j.CbIndAcao->currentText()).substr(0, 2), "05");
    EXPECT_EQ(j.CbIndicador->currentIndex(), 1);

    // A sentence date that is no date is saved as NULL and comes back empty.
    j.EdtDataSentenca->setText("31/02/2011");
    j.BtGravar->click();
    ASSERT_TRUE(mensagens_.empty()) << mensagens_.front().texto;
    EXPECT_EQ(ContaNoERP(ini, "SELECT COUNT(*) FROM SPED_CONFIG WHERE EMPRESA = '0002' AND DT_SENTENCA IS NULL"), 1);
    j.CbEmpresa->setCurrentIndex(0);
    j.CbEmpresa->setCurrentIndex(1);
    EXPECT_TRUE(j.EdtDataSentenca->TextoDigitado().isEmpty());
    EXPECT_EQ(S(j.EdtProcesso->text()), "12345678901234567890");

    // No company at all: an empty list, nothing selected, the defaults.
    janela_.reset();
    ExecutaNoERP(ini, "DELETE FROM EMPRESA");
    TForm1& vazia = Abre(ini);
    EXPECT_TRUE(mensagens_.empty()) << mensagens_.front().texto;
    EXPECT_EQ(vazia.CbEmpresa->count(), 0);
    EXPECT_EQ(vazia.CbEmpresa->currentIndex(), -1);
    EXPECT_EQ(vazia.ConfiguracoesDaTela(), exportacao::TConfiguracoesSped{});
}

TEST_F(Janela, GerarGravaOMesmoArquivoQueALinhaDeComando) {
    FixaHoje(10, 2, 2012);
    const fs::path ini = CriaERP();

    // The command-line exporter on the same database, with the window's defaults and block M
    // assessed (--apuracao, the window's "Apurar o bloco M"; both read the revenue natures
    // beside the configuration file).
    const fs::path pastaCli = pasta_.Path() / "cli";
    fs::create_directories(pastaCli);
    QProcess cli;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("SPED_DATA_HOJE", "10/02/2012");
    cli.setProcessEnvironment(ambiente);
    cli.start(CLI_SPED, {"--config", QString::fromStdString(ini.string()), "--local",
                         QString::fromStdString(pastaCli.string()), "--arquivo", "SPED_Contribuicoes_0112.txt",
                         "--apuracao"});
    ASSERT_TRUE(cli.waitForFinished(120000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const std::string esperado = teste::LeBytes(pastaCli / "SPED_Contribuicoes_0112.txt");
    ASSERT_FALSE(esperado.empty());
    EXPECT_NE(esperado.find("\r\n|M105|"), std::string::npos);   // block M assessed

    TForm1& j = Abre(ini);
    ASSERT_EQ(S(j.EdtArq->text()), "SPED_Contribuicoes_0112.txt");
    j.cbApuracao->setChecked(true);

    // A folder that does not exist: the error in a box, the window usable again.
    j.EdtLocal->setText(QString::fromStdString((pasta_.Path() / "nao" / "existe").string()));
    j.BitBtn1->click();
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(mensagens_[0].tipo, Tipo::Erro);
    EXPECT_TRUE(j.isVisible());
    EXPECT_TRUE(j.BitBtn1->isEnabled());
    EXPECT_TRUE(j.CbEmpresa->isEnabled());
    EXPECT_TRUE(j.BtGravar->isEnabled());
    EXPECT_FALSE(j.Executando());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The same press again into a real folder: the command line's bytes, then the window closes.
    mensagens_.clear();
    const fs::path pastaJanela = pasta_.Path() / "janela";
    fs::create_directories(pastaJanela);
    j.EdtLocal->setText(QString::fromStdString(pastaJanela.string()));
    j.BitBtn1->click();
    ASSERT_EQ(Textos(), std::vector<std::string>{"Arquivo Gerado."});
    ASSERT_TRUE(j.UltimoRelatorio().has_value());
    // The data checks and the file check of the file written, for the list after the run.
    ASSERT_TRUE(mensagens_[0].conferencia.has_value());
    EXPECT_EQ(mensagens_[0].conferencia->avisos, j.UltimoRelatorio()->avisos);
    ASSERT_TRUE(mensagens_[0].conferencia->resultado.has_value());
    EXPECT_EQ(mensagens_[0].conferencia->resultado->linhas,
              static_cast<std::uint64_t>(std::count(esperado.begin(), esperado.end(), '\n')));
    EXPECT_EQ(mensagens_[0].conferencia->arquivoSugerido, (pastaJanela / "SPED_Contribuicoes_0112.conferencia.txt").string());
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(j.ProgressBar1->value(), j.ProgressBar1->maximum());
    EXPECT_GT(j.UltimoRelatorio()->linhasConsulta, 0);
    EXPECT_TRUE(teste::LeBytes(pastaJanela / "SPED_Contribuicoes_0112.txt") == esperado);
}

TEST_F(Janela, GerarQueFalhaNaConsultaDeixaAJanelaComoEstava) {
    // The documents query fails on the server (a per-company table is gone) while
    // the wait pointer is on and the bar shows the fetch as busy.
    FixaHoje(10, 2, 2012);
    const fs::path ini = CriaERP();
    ExecutaNoERP(ini, "DROP TABLE NOTAITEN0001");
    TForm1& j = Abre(ini);
    j.EdtLocal->setText(QString::fromStdString(pasta_.Path().string()));
    j.BitBtn1->click();
    ASSERT_EQ(mensagens_.size(), 1u) << testing::PrintToString(Textos());
    EXPECT_EQ(mensagens_[0].tipo, Tipo::Erro);
    EXPECT_EQ(mensagens_[0].texto.rfind("Erro TIQuery.Open: ", 0), 0u) << mensagens_[0].texto;
    EXPECT_TRUE(j.isVisible());
    EXPECT_TRUE(j.BitBtn1->isEnabled());
    EXPECT_FALSE(j.Executando());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(j.ProgressBar1->value(), 0);
    EXPECT_GT(j.ProgressBar1->maximum(), 0) << "the bar is left busy";
    EXPECT_FALSE(fs::exists(pasta_.Path() / "SPED_Contribuicoes_0112.txt"));
}

TEST_F(Janela, GerarNaoComecaOutraRodadaNemFechaDuranteAPrimeira) {
    FixaHoje(10, 2, 2012);
    const fs::path ini = CriaERP();
    TForm1& j = Abre(ini);
    j.EdtLocal->setText(QString::fromStdString(pasta_.Path().string()));
    j.EdtContador->setText("ZZZZZ");  // no such accountant: the run stops for a message midway

    bool conferido = false;
    aoMostrar_ = [&](const TMensagemJanela& m) {
        if (m.texto != kSemContador) return;
        conferido = true;
        EXPECT_EQ(m.tipo, Tipo::Simples);
        EXPECT_TRUE(j.Executando());
        EXPECT_FALSE(j.BitBtn1->isEnabled());
        // The company and the save are locked too: the run's look-ups follow the company.
        EXPECT_FALSE(j.CbEmpresa->isEnabled());
        EXPECT_FALSE(j.BtGravar->isEnabled());
        j.BitBtn1Click();  // a press that reaches the handler anyway
        j.close();         // and the window's close button
        EXPECT_TRUE(j.isVisible());
    };
    j.BitBtn1->click();
    EXPECT_TRUE(conferido);
    EXPECT_EQ(Textos(), (std::vector<std::string>{kSemContador, "Arquivo Gerado."}));
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(fs::exists(pasta_.Path() / "SPED_Contribuicoes_0112.txt"));
}

}  // namespace
