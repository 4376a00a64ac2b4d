#include "services/ui/U_EliminarEvento.h"

#include "db/Database.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/ui/U_DialogosEventos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace services {

TEliminarEvento::TEliminarEvento(db::Database& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setObjectName(QStringLiteral("TEliminarEvento"));
    setWindowTitle(QStringLiteral("Eliminar Evento Personalizado"));
    auto* f = new QFormLayout(this);
    nombre_ = campoTexto(this, QStringLiteral("EdNombre"), 20);
    auto* buscar = botonDialogo(this, QStringLiteral("BtnBuscar"), QStringLiteral("..."));
    auto* fila = new QHBoxLayout;
    fila->addWidget(nombre_);
    fila->addWidget(buscar);
    f->addRow(QStringLiteral("Código Personalizado"), fila);
    aceptar_ = botonDialogo(this, QStringLiteral("BtnAceptar"), QStringLiteral("Aceptar"));
    aceptar_->setDefault(true);
    auto* cancelar = botonDialogo(this, QStringLiteral("BtnCancelar"), QStringLiteral("&Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar);
    f->addRow(botones);

    auto* teclas = new TeclasEventos(this, {nombre_}, aceptar_);
    teclas->selector(nombre_, [this] { Seleccionar(); });
    connect(buscar, &QPushButton::clicked, this, &TEliminarEvento::Seleccionar);
    connect(aceptar_, &QPushButton::clicked, this, [this] {
        if (Aceptar())
            accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TEliminarEvento::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    nombre_->clear();
    nombre_->setFocus();
}

void TEliminarEvento::Seleccionar()
{
    const QString nombre = SeleccionarEvento(db_, QStringLiteral("Eventos Personalizados"),
                                             QStringLiteral("Nombre Script"), this);
    if (nombre.isEmpty())
        return;
    nombre_->setText(nombre);
    aceptar_->setFocus();
}

bool TEliminarEvento::Aceptar()
{
    const QString nombre = nombre_->text().trimmed();
    if (nombre.isEmpty())
        return false;
    // the exact name: one that differs in letter case is another name to this dialog
    if (db_.execute(QStringLiteral("DELETE FROM SCRIPTS WHERE NOMSCRIPT = ?"), {nombre}) == 0) {
        dialogs::current().warning(QStringLiteral("Nombre del Evento Personalizado no Existe"));
        nombre_->setFocus();
        return false;
    }
    if (alEliminar)
        alEliminar();
    dialogs::current().information(QStringLiteral("Proceso Finalizado con Exito"));
    return true;
}

} // namespace services
