#include "sales/U_GlobalF_Asentar.h"

#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"

// The one progress window a posting shows, reached by the steps that advance it.

namespace {

dialogs::Progress* progresoAsientoActual = nullptr;
// the window keeps no message one can read back
QString progresoAsientoMensaje;

} // namespace

namespace sales::asiento {

dialogs::Progress* progreso()
{
    return progresoAsientoActual;
}

void progresoMensaje(const QString& texto)
{
    if (progresoAsientoActual) {
        progresoAsientoActual->setMessage(texto);
        progresoAsientoMensaje = texto;
    }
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
    progresoAsientoMensaje = mensaje;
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

EtapaProgreso::EtapaProgreso(const QString& mensaje, int maximo)
    : ventana_(progresoAsientoActual)
{
    if (!ventana_)
        return;
    mensaje_ = progresoAsientoMensaje;
    maximo_ = ventana_->maximum();
    posicion_ = ventana_->position();
    progresoMensaje(mensaje);
    ventana_->setMaximum(maximo);
    ventana_->setPosition(0);
}

EtapaProgreso::~EtapaProgreso()
{
    // the window may have closed meanwhile (a nested posting's own)
    if (!ventana_ || ventana_ != progresoAsientoActual)
        return;
    progresoMensaje(mensaje_);
    ventana_->setMaximum(maximo_);
    ventana_->setPosition(posicion_);
}

} // namespace sales::asiento
