#include "masters/ui/U_Rutas.h"

#include "masters/datosi/U_DatosI.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace masters {

namespace {

PequenaMaestra descripcionRutas()
{
    PequenaMaestra p;
    p.d.clase = QStringLiteral("TRutas");
    p.d.caption = QStringLiteral("Rutas");
    p.d.dataSet = &DatosI().TRutas;
    p.d.tabla = QStringLiteral("RUTAS");
    p.d.llave = QStringLiteral("RUTASID");
    p.d.campoCodigo = QStringLiteral("CODIGO");
    p.d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}, {QStringLiteral("Nombre"), QStringLiteral("NOMBRE")}};
    p.d.noEncontrado = QStringLiteral("Ruta no Encontrada!!");
    p.largoCodigo = 8;
    EditPequena nombre;
    nombre.nombre = QStringLiteral("EdNombre");
    nombre.caption = QStringLiteral("Nombre");
    nombre.campo = QStringLiteral("NOMBRE");
    nombre.largo = 25;
    nombre.mayusculas = true;
    p.edits = {nombre};
    p.columnas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 100}, {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 300}};
    return p;
}

struct ListaRuta {
    const char* nombre;
    const char* caption;
    const char* columna;
    QStringList entradas;
};

} // namespace

TRutas::TRutas(QWidget* parent) : TMaestraPequena(descripcionRutas(), parent)
{
    // The code may not hold quotes or commas.
    EdCampo1()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"',]*")), EdCampo1()));
    const ListaRuta listas[] = {
        {"CmbDiaSemana", "Día de la Semana", "DIASEMANA",
         {QStringLiteral("LUNES"), QStringLiteral("MARTES"), QStringLiteral("MIERCOLES"), QStringLiteral("JUEVES"),
          QStringLiteral("VIERNES"), QStringLiteral("SABADO"), QStringLiteral("DOMINGO")}},
        {"CmbMes", "Mes", "MES",
         {QStringLiteral("ENERO"), QStringLiteral("FEBRERO"), QStringLiteral("MARZO"), QStringLiteral("ABRIL"),
          QStringLiteral("MAYO"), QStringLiteral("JUNIO"), QStringLiteral("JULIO"), QStringLiteral("AGOSTO"),
          QStringLiteral("SEPTIEMBRE"), QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"), QStringLiteral("DICIEMBRE")}},
        {"CmbFrecuencia", "Frecuencia", "FRECUENCIA",
         {QStringLiteral("1 VEZ AL MES"), QStringLiteral("2 VECES AL MES"), QStringLiteral("3 VECES AL MES"),
          QStringLiteral("SEMANAL")}},
    };
    for (const ListaRuta& l : listas) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(l.nombre));
        c->addItem(QString());
        c->addItems(l.entradas);
        c->setProperty("columna", QLatin1String(l.columna));
        detalle()->addRow(QString::fromUtf8(l.caption), c);
    }
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("EdNombre"), QStringLiteral("CmbDiaSemana"), QStringLiteral("CmbMes"),
                  QStringLiteral("CmbFrecuencia")});
    Act_RutasLookup();
}

void TRutas::Act_RutasLookup()
{
    db::DataSet* ds = d_.dataSet;
    if (!ds || !ds->isActive() || ds->isEmpty() || ds->field(QStringLiteral("RUTASID")).isNull())
        return;
    for (auto* c : findChildren<QComboBox*>()) {
        const QString columna = c->property("columna").toString();
        if (columna.isEmpty())
            continue;
        const int i = ds->field(columna).asInteger();
        c->setCurrentIndex(i >= 0 && i < c->count() ? i : 0);
    }
}

void TRutas::Actualizalockup()
{
    TMaestraPequena::Actualizalockup();
    Act_RutasLookup();
}

int TRutas::ItemElegido(const QString& combo) const
{
    auto* c = findChild<QComboBox*>(combo);
    return c ? c->currentIndex() : -1;
}

} // namespace masters
