#pragma once

#include "sales/ui/U_Ventas_Marco.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "ui/DBNavigator.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>
#include <utility>
#include <vector>

// Small builders of the invoice form's pages: controls keep the names the save rules read them by.
namespace sales::ventasui {

inline QLineEdit* edit(QWidget* padre, const char* nombre, db::DataSet* ds = nullptr, const char* campo = nullptr)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    if (ds && campo)
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
    return e;
}

inline QWidget* fila(QWidget* padre, std::initializer_list<QWidget*> ws, const char* nombre = nullptr)
{
    auto* f = new QWidget(padre);
    if (nombre)
        f->setObjectName(QLatin1String(nombre));
    auto* h = new QHBoxLayout(f);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : ws)
        h->addWidget(w);
    h->addStretch();
    return f;
}

inline QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto = QString())
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

inline QToolButton* boton(QWidget* padre, const char* nombre)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

inline bool esEnter(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

// Escape cancels and F11 saves the record the navigator edits; true when the key was one of the two.
inline bool cancelarOGrabar(ui::DBNavigator* nav, int tecla)
{
    if (tecla == Qt::Key_Escape) {
        nav->btnClick(ui::DBNavigator::Cancel);
        return true;
    }
    if (tecla == Qt::Key_F11) {
        nav->btnClick(ui::DBNavigator::Post);
        return true;
    }
    return false;
}

// Saves from a field: the field's own exit runs before the save, as leaving it would.
inline void grabarDesde(ui::DBNavigator* nav, QObject* campo)
{
    if (auto* w = qobject_cast<QWidget*>(campo))
        w->clearFocus();
    nav->btnClick(ui::DBNavigator::Post);
}

// The letter a line's save rule knows a navigator action by: 'I', 'D' or 'E'; 0 for the other buttons.
inline char accionLinea(ui::DBNavigator::Button b)
{
    switch (b) {
    case ui::DBNavigator::Insert:
        return 'I';
    case ui::DBNavigator::Delete:
        return 'D';
    case ui::DBNavigator::Edit:
        return 'E';
    default:
        return 0;
    }
}

// Tells why a line's action was refused ("-" refuses without a word); true when it was refused.
inline bool avisarRechazo(const QString& rechazo, bool informacion)
{
    if (rechazo.isEmpty())
        return false;
    if (rechazo != QLatin1String("-")) {
        if (informacion)
            dialogs::current().information(rechazo);
        else
            dialogs::current().warning(rechazo);
    }
    return true;
}

// A page of detail lines: the navigator bar, the editor of the current line and the grid of the lines.
// Its controls are numbered by the page: "PnBarraDet1", "DBNavigatorDe1", "ScBoxDatosDe1", "DBGdDatosDe1".
struct PaginaDetalle {
    QWidget* pagina = nullptr;
    QVBoxLayout* capas = nullptr;
    QWidget* barra = nullptr;
    ui::DBNavigator* navegador = nullptr;
    QWidget* editor = nullptr;
    QFormLayout* campos = nullptr;  // the editor's rows, filled by the page
    ui::DataGrid* grilla = nullptr;
    db::DataSet* lineas = nullptr;
    int numero = 0;

    // The page named `nombre` over `ds`, up to the editor, which is left empty.
    PaginaDetalle(QWidget* padre, const char* nombre, int n, db::DataSet* ds) : lineas(ds), numero(n)
    {
        pagina = new QWidget(padre);
        pagina->setObjectName(QLatin1String(nombre));
        capas = new QVBoxLayout(pagina);
        barra = new QWidget(pagina);
        barra->setObjectName(QStringLiteral("PnBarraDet%1").arg(n));
        auto* hb = new QHBoxLayout(barra);
        hb->setContentsMargins(0, 0, 0, 0);
        navegador = new ui::DBNavigator(barra);
        navegador->setObjectName(QStringLiteral("DBNavigatorDe%1").arg(n));
        navegador->setDataSet(ds);
        hb->addWidget(navegador);
        hb->addStretch();
        capas->addWidget(barra);
        editor = new QWidget(pagina);
        editor->setObjectName(QStringLiteral("ScBoxDatosDe%1").arg(n));
        campos = new QFormLayout(editor);
    }

    // The grid of the lines under the editor, once the editor's rows are in.
    ui::DataGrid* ponerGrilla(std::vector<ui::GridColumn> columnas)
    {
        capas->addWidget(editor);
        grilla = new ui::DataGrid(pagina);
        grilla->setObjectName(QStringLiteral("DBGdDatosDe%1").arg(numero));
        grilla->setDataSet(lineas);
        grilla->setColumns(std::move(columnas));
        capas->addWidget(grilla);
        return grilla;
    }

    // The frame's pieces of this page; the page adds how its lines are searched and shown.
    MarcoDetalleVenta::Piezas piezas() const
    {
        MarcoDetalleVenta::Piezas p;
        p.barra = barra;
        p.editor = editor;
        p.grilla = grilla;
        p.navegador = navegador;
        p.lineas = lineas;
        p.sufijo = QStringLiteral("De%1").arg(numero);
        return p;
    }
};

} // namespace sales::ventasui
