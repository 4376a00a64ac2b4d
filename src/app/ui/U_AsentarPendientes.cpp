#include "app/ui/U_AsentarPendientes.h"

#include "services/U_GlobalC.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPushButton* boton(QWidget* parent, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

QRadioButton* opcion(QWidget* parent, const char* nombre, const QString& texto)
{
    auto* r = new QRadioButton(texto, parent);
    r->setObjectName(QLatin1String(nombre));
    return r;
}

QHBoxLayout* botones(QPushButton* aceptar, QPushButton* cancelar)
{
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(aceptar);
    fila->addWidget(cancelar);
    aceptar->setDefault(true);
    return fila;
}

} // namespace

TAsentarPen::TAsentarPen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AsentarPen"));
    setWindowTitle(QStringLiteral("Asentar Pendientes"));
    RdPer = opcion(this, "RdPer", QStringLiteral("Periodo Actual"));
    RdTodos = opcion(this, "RdTodos", QStringLiteral("Todos los Periodos"));
    BtnAceptar = boton(this, "BtnAceptar", QStringLiteral("&Aceptar"));
    BtnCancelar = boton(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(RdPer);
    v->addWidget(RdTodos);
    v->addLayout(botones(BtnAceptar, BtnCancelar));
    connect(BtnAceptar, &QPushButton::clicked, this, [this] {
        Opcion = RdTodos->isChecked() ? asentarpendientes::TodosLosPeriodos : asentarpendientes::PeriodoActual;
        accept();
    });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        Opcion = asentarpendientes::Cancelado;
        reject();
    });
}

void TAsentarPen::showEvent(QShowEvent* e)
{
    RdPer->setChecked(true);
    QDialog::showEvent(e);
}

TAsentarPenTes::TAsentarPenTes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AsentarPenTes"));
    setWindowTitle(QStringLiteral("Asentar Pendientes"));
    auto* grupo = new QGroupBox(QStringLiteral("Periodos a Asentar "), this);
    Rdperact = opcion(grupo, "Rdperact", QStringLiteral("Periodo Actual"));
    Rdtodos = opcion(grupo, "Rdtodos", QStringLiteral("Todos los Periodos"));
    Rdperact->setChecked(true);
    auto* g = new QVBoxLayout(grupo);
    g->addWidget(Rdperact);
    g->addWidget(Rdtodos);
    BtnAceptar = boton(this, "BtnAceptar", QStringLiteral("&Aceptar"));
    BtnCancelar = boton(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addLayout(botones(BtnAceptar, BtnCancelar));
    connect(BtnAceptar, &QPushButton::clicked, this, [this] {
        GlobalC().OpcionPendientesTesoreria =
            Rdperact->isChecked() ? asentarpendientes::PeriodoActual : asentarpendientes::TodosLosPeriodos;
        accept();
    });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void AsentarPendientes(asentarpendientes::Tipo tipo, QWidget* owner)
{
    asentarpendientes::Ejecutar(tipo, [tipo, owner](const QString& titulo) {
        if (tipo == asentarpendientes::Tipo::ComprobantesEgreso) {
            TAsentarPenTes dialogo(owner);
            dialogo.setWindowTitle(titulo);
            dialogo.exec();
            return GlobalC().OpcionPendientesTesoreria;
        }
        TAsentarPen dialogo(owner);
        dialogo.setWindowTitle(titulo);
        dialogo.exec();
        return dialogo.Opcion;
    });
}
