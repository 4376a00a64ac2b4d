#pragma once

#include "masters/ui/MaestraPatron.h"
#include "report/Report.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <functional>
#include <QString>
#include <map>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}

namespace masters {

// The plain dialogs of the listings and tools of third parties: code fields with a picker (button
// or Space), masked date fields, Return moving to the next control and Esc closing.
class TDialogoTerceros : public QDialog {
public:
    explicit TDialogoTerceros(const QString& clase, const QString& caption, QWidget* parent = nullptr);

    // The registration of the forms of this family with the menus.
    static void registrarFormas();

    // Pickers of the masters the dialogs use.
    static Seleccion selTerceros();
    static Seleccion selClasificacion();

protected:
    QLineEdit* campoCodigo(QGridLayout* g, int fila, const QString& rotulo, const char* nombre, const char* boton,
                           const Seleccion& sel, int maximo = 0);
    QLineEdit* campoTexto(QGridLayout* g, int fila, const QString& rotulo, const char* nombre, int maximo = 0,
                          bool mayusculas = true);
    QLineEdit* campoFecha(QGridLayout* g, int fila, const QString& rotulo, const char* nombre);
    QPushButton* boton(const QString& texto, const char* nombre);
    void enfocar(const QString& control);
    // Picks into the edit; true when a value came back.
    bool elegir(QLineEdit* edit, const Seleccion& sel);

    // The template in the company folder or the program folder; warns `faltante` when in neither.
    // Hides the dialog while the preview shows.
    bool previsualizar(const QString& plantilla, const QString& faltante, const QString& titulo,
                       const std::map<QString, db::DataSet*>& datos, report::VariableTable variables);
    // Opens the statement into the dataset.
    static void abrir(db::DataSet& ds, const QString& sql, const QHash<QString, QVariant>& parametros);

    bool eventFilter(QObject* o, QEvent* e) override;

    // Return or Enter in `desde` moves to the control named (by object name); without an entry the
    // focus moves to the next control.
    void siguiente(const QString& desde, std::function<QString()> hacia);
    // A chain: each control leads to the one after it.
    void cadena(const QStringList& controles);
    // Esc in that control moves the focus there instead of closing.
    void escapeA(const QString& desde, const QString& hacia) { escapes_.insert(desde, hacia); }
    // Space in these code fields opens the picker and is typed as well.
    void espacioVisible(const QString& control) { espacioVisible_.insert(control); }
    // The keys of every edit, check, radio and list of the dialog, after its controls are made.
    void instalarTeclas();

private:
    QHash<QLineEdit*, Seleccion> pickers_;
    QHash<QString, std::function<QString()>> siguientes_;
    QHash<QString, QString> escapes_;
    QSet<QString> espacioVisible_;
};

} // namespace masters
