#include "services/ui/U_EjecutarScript.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "services/ui/U_DialogosEventos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace services {

TEjecutarScript::TEjecutarScript(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TEjecutarScript"));
    setWindowTitle(QStringLiteral("Ejecutar Script"));
    auto* f = new QFormLayout(this);
    nombre_ = campoTexto(this, QStringLiteral("EdNombre"), 20);
    auto* buscar = botonDialogo(this, QStringLiteral("BtnBuscar"), QStringLiteral("..."));
    auto* fila = new QHBoxLayout;
    fila->addWidget(nombre_);
    fila->addWidget(buscar);
    f->addRow(QStringLiteral("Nombre del Archivo"), fila);
    std::vector<QWidget*> campos{nombre_};
    for (int i = 0; i < 5; ++i) {
        parametros_[i] = campoTexto(this, QStringLiteral("EdParametro%1").arg(i + 1));
        f->addRow(QStringLiteral("Parámetro %1").arg(i + 1), parametros_[i]);
        campos.push_back(parametros_[i]);
    }
    auto* ejecutar = botonDialogo(this, QStringLiteral("BtnEjecutar"), QStringLiteral("&Ejecutar"));
    ejecutar->setDefault(true);
    auto* cancelar = botonDialogo(this, QStringLiteral("BtnCancelar"), QStringLiteral("&Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(ejecutar);
    botones->addWidget(cancelar);
    f->addRow(botones);

    auto* teclas = new TeclasEventos(this, campos, ejecutar);
    teclas->selector(nombre_, [this] { Seleccionar(); });
    connect(buscar, &QPushButton::clicked, this, &TEjecutarScript::Seleccionar);
    connect(ejecutar, &QPushButton::clicked, this, [this] { done(kEjecutar); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TEjecutarScript::Mostrar()
{
    while (exec() == kEjecutar) {
        try {
            Ejecutar();
        } catch (const db::Abort&) {
            return;  // the handler has told the user
        } catch (const std::exception& e) {
            dialogs::current().error(QString::fromStdString(e.what()));
            return;
        }
    }
}

bool TEjecutarScript::Ejecutar()
{
    hide();
    TGlobalC& g = GlobalC();
    QString* destino[5] = {&g.ParametroEvento1, &g.ParametroEvento2, &g.ParametroEvento3, &g.ParametroEvento4,
                           &g.ParametroEvento5};
    for (int i = 0; i < 5; ++i)
        *destino[i] = parametros_[i]->text();
    return g.EjecutarEvento(nombre_->text());
}

void TEjecutarScript::Seleccionar()
{
    GlobalC().CodigoSeleccionado.clear();
    const QString nombre = SeleccionarEvento(DatosC().BDActual, QStringLiteral("Eventos Personalizados"),
                                             QStringLiteral("Nombre"), this);
    if (nombre.isEmpty())
        return;
    GlobalC().CodigoSeleccionado = nombre;
    nombre_->setText(nombre);
}

} // namespace services
