#pragma once
// After a run: "Arquivo Gerado." with the file check's summary, and the findings and the
// writer's data checks in one sortable list; "Salvar…" writes the findings as the command
// line writes NOME.conferencia.txt.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "conferencia/Conferencia.h"

class QLabel;
class QTableWidget;

namespace janela {

// What the list shows: the check's result (none when the file could not be read back, then
// `erro` says why) and the writer's data checks.
struct TConferenciaJanela {
    std::optional<conferencia::Resultado> resultado;
    std::string erro;
    std::vector<std::string> avisos;
    std::string arquivoSugerido;  // where "Salvar…" proposes to write
};

class TDialogoConferencia : public QDialog {
    Q_OBJECT
public:
    TDialogoConferencia(const std::string& texto, const TConferenciaJanela& dados, QWidget* pai = nullptr);

    // The text ("Arquivo Gerado.") and the summary under it ("Conferência: …").
    QString Texto() const;
    QString Resumo() const;
    QTableWidget* Lista() const { return lista_; }
    // Writes the report; false after saying why in a message box.
    bool Salva(const QString& arquivo);

private:
    void PerguntaESalva();

    TConferenciaJanela dados_;
    QLabel* texto_ = nullptr;
    QLabel* resumo_ = nullptr;
    QTableWidget* lista_ = nullptr;
};

}  // namespace janela
