#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db { class Database; }

namespace services {

// "Copia de Seguridad": writes every stored event, and the company-specific menu and script-list
// files, into one text file, and restores them from such a file.
//
// The file, lines ending in CR LF: per event "**EVENTO:" + name + "**", a line of one blank, the
// lines of its source, an empty line; then, when "Especificos/MENU.txt" beside the program is not
// empty, "**MENU**", an empty line, its lines and an empty line; the same for "SCRIPKVR.txt" under
// "**SCRIPKVR**". Descriptions and compiled forms do not travel.
class TCopRecEventoFS : public QDialog {
public:
    explicit TCopRecEventoFS(db::Database& db, QWidget* parent = nullptr);

    // Folder that holds "Especificos"; the program's folder by default.
    QString carpetaPrograma;
    // The company database as connected (its file name goes into the default backup name).
    QString archivoBD;

    // "Eventos-" + database file name without folder and final ".GDB" + "-YYYYMMDD-HHmm.txt" in `carpeta`.
    static QString NombreCopia(const QString& carpeta, const QString& archivoBD, const QDateTime& momento);

    void OpcionCopia();
    void OpcionRecuperar();
    // What "&Aceptar" does; true when the copy or the restore was made. A file that cannot be read
    // or written throws std::runtime_error.
    bool Aceptar();
    void HacerCopia(const QString& ruta);
    void RecuperarCopia(const QString& ruta);

    // The file dialog of the path button; the chosen path, or empty.
    std::function<QString()> elegirArchivo;

private:
    db::Database& db_;
    QRadioButton* copia_;
    QRadioButton* recuperar_;
    QGroupBox* grupoEvento_;
    QLineEdit* nombre_;
    QLineEdit* ruta_;
    QPushButton* archivo_;

    QString especifico(const QString& archivo) const;
    void restaurarEvento(const QString& nombre, const QStringList& lineas);
    void restaurarArchivo(const QString& archivo, const QStringList& lineas);
};

} // namespace services
