/*
 * Builds the dialog shown after a successful run: the message, the check's summary, and a
 * six-column table. The table holds the writer's data checks, the check's findings and one row for
 * each rule whose further findings were left out. The constructor keeps its own copy of the data
 * in `dados_`, so "Salvar…" can write `conferencia::Relatorio` of the result later. PerguntaESalva
 * asks for the path, then calls Salva.
 */
#include "app/janela/DialogoConferencia.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "export/Exportacao.h"

namespace janela {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
// The view's length is passed explicitly, since its data need not end in a NUL.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A line number that sorts as a number; the data checks have none and sort first.
QTableWidgetItem* ItemNumero(std::uint64_t linha, bool temLinha) {
    auto* item = new QTableWidgetItem;
    if (temLinha) item->setData(Qt::DisplayRole, QVariant::fromValue<qulonglong>(linha));
    return item;
}

// `Colunas` is the column count given to setColumnCount; the header labels must follow this order.
enum Coluna { ColLinha, ColRegistro, ColCampo, ColGravidade, ColRegra, ColMensagem, Colunas };

}  // namespace

TDialogoConferencia::TDialogoConferencia(const std::string& texto, const TConferenciaJanela& dados, QWidget* pai)
    : QDialog(pai), dados_(dados) {
    setWindowTitle(QString::fromUtf8(exportacao::kTituloJanela));
    auto* layout = new QVBoxLayout(this);
    texto_ = new QLabel(Q(texto), this);
    layout->addWidget(texto_);
    resumo_ = new QLabel(this);
    resumo_->setWordWrap(true);
    resumo_->setText(dados.resultado ? Q(conferencia::FormataResumo(*dados.resultado))
                                     : QStringLiteral("O arquivo gerado não pôde ser conferido: ") + Q(dados.erro));
    layout->addWidget(resumo_);

    lista_ = new QTableWidget(this);
    lista_->setColumnCount(Colunas);
    lista_->setHorizontalHeaderLabels({QStringLiteral("Linha"), QStringLiteral("Registro"), QStringLiteral("Campo"),
                                       QStringLiteral("Gravidade"), QStringLiteral("Regra"), QStringLiteral("Mensagem")});
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->verticalHeader()->setVisible(false);
    lista_->horizontalHeader()->setStretchLastSection(true);
    // Counts the rows inserted; it also decides whether the table is shown and the dialog's size.
    int linha = 0;
    auto novaLinha = [&](QTableWidgetItem* numero, const QString& registro, const QString& campo, const QString& gravidade,
                         const QString& regra, const QString& mensagem) {
        // Rows are appended while sorting is still off, so an insert cannot move a row before its
        // remaining cells are set.
        lista_->insertRow(linha);
        lista_->setItem(linha, ColLinha, numero);
        lista_->setItem(linha, ColRegistro, new QTableWidgetItem(registro));
        lista_->setItem(linha, ColCampo, new QTableWidgetItem(campo));
        lista_->setItem(linha, ColGravidade, new QTableWidgetItem(gravidade));
        lista_->setItem(linha, ColRegra, new QTableWidgetItem(regra));
        lista_->setItem(linha, ColMensagem, new QTableWidgetItem(mensagem));
        ++linha;
    };
    for (const std::string& aviso : dados.avisos)
        novaLinha(ItemNumero(0, false), {}, {}, QStringLiteral("aviso"), QStringLiteral("dados"), Q(aviso));
    if (dados.resultado) {
        for (const conferencia::Achado& a : dados.resultado->achados)
            novaLinha(ItemNumero(a.linha, true), Q(a.registro), Q(a.campo), Q(conferencia::NomeGravidade(a.gravidade)),
                      Q(a.regra), Q(a.mensagem));
        for (const auto& [regra, quantos] : dados.resultado->omitidos)
            novaLinha(ItemNumero(0, true), {}, {}, Q(conferencia::NomeGravidade(conferencia::RegraPorCodigo(regra).gravidade)),
                      Q(regra), QStringLiteral("Mais %1 achados desta regra, não listados.").arg(quantos));
    }
    // Sorting is turned on only after all rows are in, then ordered by line number.
    lista_->setSortingEnabled(true);
    lista_->sortByColumn(ColLinha, Qt::AscendingOrder);
    lista_->resizeColumnsToContents();
    // With no rows the table is hidden, and the dialog takes its size hint instead of 900 by 420.
    lista_->setVisible(linha > 0);
    layout->addWidget(lista_, 1);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* salvar = botoes->addButton(QStringLiteral("Salvar…"), QDialogButtonBox::ActionRole);
    // Without a result there is no report to write; Salva would only return false.
    salvar->setEnabled(dados.resultado.has_value());
    connect(salvar, &QPushButton::clicked, this, &TDialogoConferencia::PerguntaESalva);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(botoes);
    resize(linha > 0 ? QSize(900, 420) : sizeHint());
}

QString TDialogoConferencia::Texto() const { return texto_->text(); }
QString TDialogoConferencia::Resumo() const { return resumo_->text(); }

bool TDialogoConferencia::Salva(const QString& arquivo) {
    // Salva is public, so it checks for a result itself rather than relying on the disabled
    // button.
    if (!dados_.resultado) return false;
    QFile f(arquivo);
    const std::string texto = conferencia::Relatorio(*dados_.resultado);
    // Opening truncates any existing file. Write must take every byte and flush must succeed; the
    // first failure stops the chain and its reason comes from `f.errorString()`.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(texto.data(), static_cast<qint64>(texto.size())) != static_cast<qint64>(texto.size()) || !f.flush()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Não foi possível gravar a conferência em \"%1\": %2").arg(arquivo, f.errorString()));
        return false;
    }
    return true;
}

void TDialogoConferencia::PerguntaESalva() {
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar a conferência"),
                                                         Q(dados_.arquivoSugerido),
                                                         QStringLiteral("Texto (*.txt);;Todos os arquivos (*)"));
    // An empty name means the dialog was cancelled. Salva shows its own message on failure, so its
    // return value is not needed here.
    if (!arquivo.isEmpty()) Salva(arquivo);
}

}  // namespace janela
