#pragma once

#include <QDialog>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace db { class Database; }

// Pieces shared by the event maintenance and run dialogs: their keys and the event picker.
namespace services {

// The keys of the event dialogs: Enter moves to the next field and, from the last one, to the main
// button; the space bar in a name field opens its picker. Escape closes (the dialog's own handling).
class TeclasEventos : public QObject {
public:
    TeclasEventos(QDialog* dialogo, std::vector<QWidget*> campos, QPushButton* principal);
    void selector(QLineEdit* campo, std::function<void()> abrir);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::vector<QWidget*> campos_;
    QPushButton* principal_;
    QLineEdit* campoSelector_ = nullptr;
    std::function<void()> abrirSelector_;
};

// The list of SCRIPTS rows (name and description) to pick an event from.
class TSelEvento : public QDialog {
public:
    TSelEvento(db::Database& db, const QString& titulo, const QString& tituloNombre, QWidget* parent = nullptr);
    QString elegido() const;

private:
    QTableWidget* grid_;
};

// The chosen name, or an empty text when the picker was cancelled.
QString SeleccionarEvento(db::Database& db, const QString& titulo, const QString& tituloNombre, QWidget* parent);

// The lines of a text (CR LF, LF or CR endings; a final line end makes no empty line of its own).
QStringList DividirLineas(const QString& texto);
// The lines of a text file (CR LF, LF or CR endings; UTF-8, else Latin-1). A file that cannot be
// read throws std::runtime_error with the reason.
QStringList LeerLineas(const QString& ruta);
// The folder that stands for the root of the workstation's drive: the user's work folder.
QString CarpetaInicial();

// A line edit with its object name, for the dialogs' forms.
QLineEdit* campoTexto(QWidget* padre, const QString& nombre, int largo = 0);
QPushButton* botonDialogo(QWidget* padre, const QString& nombre, const QString& texto);

} // namespace services
