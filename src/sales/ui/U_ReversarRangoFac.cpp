#include "sales/ui/U_ReversarRangoFac.h"

#include "sales/U_VentasReversarRango.h"

#include "dialogs/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

namespace {

QDate vrfFecha(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* f : {"d/M/yyyy", "dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return QDate();
}

} // namespace

TReversarRangoFac::TReversarRangoFac(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Reversar Rango de Facturas"));
    auto* grupo = new QGroupBox(QStringLiteral("Rango a Reversar"), this);
    auto* f = new QFormLayout(grupo);
    const struct {
        const char* nombre;
        const char* titulo;
    } campos[] = {{"edprefini", "Prefijo Inicial"}, {"EdNumIni", "Factura Inicial"}, {"edpreffin", "Prefijo Final"},
                  {"EdNumfin", "Factura Final"},    {"Edfechaini", "Fecha Inicial"},  {"Edfechafin", "Fecha Final"},
                  {"EdClasificacion", "Clasificación "}};
    for (const auto& c : campos) {
        auto* e = new QLineEdit(grupo);
        e->setObjectName(QLatin1String(c.nombre));
        f->addRow(QString::fromUtf8(c.titulo), e);
    }
    campo("EdClasificacion")->setToolTip(QStringLiteral(" Código de la Clasificación del Tercero"));
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("btnAceptar"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Btncancelar"));
    connect(aceptar, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addLayout(botones);
}

QLineEdit* TReversarRangoFac::campo(const char* nombre) const
{
    return findChild<QLineEdit*>(QLatin1String(nombre));
}

void TReversarRangoFac::btnAceptarClick()
{
    ventas::RangoReversar r;
    r.prefijoIni = campo("edprefini")->text();
    r.prefijoFin = campo("edpreffin")->text();
    r.numeroIni = campo("EdNumIni")->text();
    r.numeroFin = campo("EdNumfin")->text();
    r.fechaIni = vrfFecha(campo("Edfechaini")->text());
    r.fechaFin = vrfFecha(campo("Edfechafin")->text());
    r.clasificacion = campo("EdClasificacion")->text();
    const ventas::RechazoRango rechazo = ventas::ValidarRango(r);
    if (!rechazo.mensaje.isEmpty()) {
        if (rechazo.informacion)
            dialogs::current().information(rechazo.mensaje);
        else
            dialogs::current().warning(rechazo.mensaje);
        if (QLineEdit* e = findChild<QLineEdit*>(rechazo.campo))
            e->setFocus();
        return;
    }
    if (ventas::ReversarRango(r).isEmpty())
        accept();
}

} // namespace sales
