#include "masters/lotes/ui/U_LotesComun.h"

#include "app/KVR_Libreria.h"
#include "sales/U_LotesLinea.h"

#include <QEvent>
#include <QHeaderView>

namespace masters::lotesui {

QLineEdit* edit(QWidget* padre, const char* nombre, int largo)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    return e;
}

QLineEdit* editFecha(QWidget* padre, const char* nombre)
{
    QLineEdit* e = edit(padre, nombre);
    e->setInputMask(QStringLiteral("99/99/9999; "));
    return e;
}

QString TextoFecha(const QLineEdit* e)
{
    return e->inputMask().isEmpty() ? e->text() : e->displayText();
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

QTableWidget* tabla(QWidget* padre, const char* nombre, const QStringList& titulos)
{
    auto* t = new QTableWidget(0, int(titulos.size()), padre);
    t->setObjectName(QLatin1String(nombre));
    t->setHorizontalHeaderLabels(titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->setVisible(false);
    return t;
}

void celda(QTableWidget* t, int fila, int columna, const QString& texto, bool derecha)
{
    auto* it = new QTableWidgetItem(texto);
    if (derecha)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(fila, columna, it);
}

namespace {
class FiltroPrecio : public QObject {
public:
    FiltroPrecio(QLineEdit* e, QString mascara, bool ceroVacio)
        : QObject(e), mascara_(std::move(mascara)), ceroVacio_(ceroVacio)
    {
    }
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        auto* e = static_cast<QLineEdit*>(o);
        if (ev->type() == QEvent::FocusIn) {
            e->setText(sales::lotes::SinMiles(e->text()));
        } else if (ev->type() == QEvent::FocusOut) {
            const QString t = sales::lotes::SinMiles(e->text());
            bool ok = false;
            const double v = t.toDouble(&ok);
            if (t.isEmpty())
                e->setText(ceroVacio_ ? QStringLiteral("0.00") : QString());
            else if (ok)
                e->setText(app::TLib::FormatoNumero(mascara_, v));
        }
        return false;
    }

private:
    QString mascara_;
    bool ceroVacio_;
};
} // namespace

void editPrecio(QLineEdit* e, const QString& mascara, bool ceroVacio)
{
    e->installEventFilter(new FiltroPrecio(e, mascara, ceroVacio));
}

QString numero(double v, const char* mascara)
{
    return app::TLib::FormatoNumero(QLatin1String(mascara), v);
}

} // namespace masters::lotesui
