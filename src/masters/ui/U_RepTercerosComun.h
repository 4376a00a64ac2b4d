#pragma once

#include "masters/ui/MaestraPatron.h"
#include "report/Report.h"

#include <QDialog>
#include <QHash>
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

private:
    QHash<QLineEdit*, Seleccion> pickers_;
};

} // namespace masters
