#include "sales/U_GlobalF_Asentar.h"

#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"

// The one progress window a posting shows, reached by the steps that advance it.

namespace {

dialogs::Progress* progresoAsientoActual = nullptr;

} // namespace

namespace sales::asiento {

dialogs::Progress* progreso()
{
    return progresoAsientoActual;
}

void progresoMensaje(const QString& texto)
{
    if (progresoAsientoActual)
        progresoAsientoActual->setMessage(texto);
}

void progresoItem(const QString& texto)
{
    if (progresoAsientoActual)
        progresoAsientoActual->setItem(texto);
}

void progresoAvanzar()
{
    // a bar without a maximum (a busy bar) or a full one stays as it is
    if (progresoAsientoActual && progresoAsientoActual->position() < progresoAsientoActual->maximum())
        progresoAsientoActual->step();
}

ProgresoAsiento::ProgresoAsiento(bool interactivo, const QString& mensaje, int maximo)
{
    if (!interactivo || GlobalC().ModoDesatendido || progresoAsientoActual)
        return;
    propio_ = dialogs::current().progress(mensaje, maximo);
    propio_->setMessage(mensaje);
    propio_->setItem(QStringLiteral("Un momento..."));
    propio_->setPosition(0);
    progresoAsientoActual = propio_.get();
}

ProgresoAsiento::~ProgresoAsiento()
{
    if (!propio_)
        return;
    progresoAsientoActual = nullptr;
    propio_->finish();
}

} // namespace sales::asiento
