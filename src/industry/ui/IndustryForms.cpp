#include "industry/ui/IndustryForms.h"

#include "industry/ui/U_HistoMedidor.h"
#include "sales/U_DatosF.h"
#include "services/U_GlobalC.h"

#include <QPointer>

namespace industry {

namespace {

QPointer<THistoMedidor>& dialogoHistoMedidor()
{
    static QPointer<THistoMedidor> d;
    return d;
}

// The third-party save rule opens the meter history through the sales data module's hook.
void instalarHistoMedidor()
{
    if (!hasDatosF())
        return;
    DatosF().MostrarHistorialMedidor = [](const QString& terid, const QString& medidor, const QString& marca,
                                          const QString& diametro) {
        QPointer<THistoMedidor>& d = dialogoHistoMedidor();
        if (!d)
            d = new THistoMedidor();  // created on first use, kept for the session
        d->Preparar({terid, medidor, marca, diametro});
        d->exec();
    };
}

void quitarHistoMedidor()
{
    delete dialogoHistoMedidor().data();
    if (hasDatosF())
        DatosF().MostrarHistorialMedidor = nullptr;
}

} // namespace

void registrarFormas()
{
    services::registrarModuloCompartido(9, QStringLiteral("HistoMedidor"), instalarHistoMedidor, quitarHistoMedidor);
}

} // namespace industry
