#include "masters/items/U_PreciosArticulo.h"

#include "app/KVR_Libreria.h"

#include <QLocale>
#include <cmath>

namespace masters {

QString FormatoPrecio(double valor)
{
    return app::TLib::FormatoNumero(QStringLiteral("###,###,###,##0.00"), valor);
}

double ValorCaja(const QString& texto)
{
    return QLocale::c().toDouble(QString(texto).remove(QLatin1Char(',')).trimmed());
}

int Listabase(const ListasPrecio& l, double* precioBase, double* precioMayorBase)
{
    for (int n = 0; n < 5; ++n) {
        if (l.factor[n] == QLatin1String("1")) {
            if (precioBase)
                *precioBase = ValorCaja(l.detal[n]);
            if (precioMayorBase)
                *precioMayorBase = ValorCaja(l.mayor[n]);
            return n;
        }
    }
    if (precioBase)
        *precioBase = 0;
    if (precioMayorBase)
        *precioMayorBase = 0;
    return -1;
}

bool CalcularFactor(ListasPrecio& l, int n, const QString& decimales)
{
    const QString texto = l.factor[n].trimmed();
    if (texto.isEmpty())
        return false;
    bool ok = false;
    const double factor = QLocale::c().toDouble(QString(texto).remove(QLatin1Char(',')), &ok);
    if (!ok)
        return false;
    double base = 0, mayorBase = 0;
    Listabase(l, &base, &mayorBase);
    if (base <= 0)
        return false;
    const QString detal = FormatoPrecio(app::TLib::Redondear(decimales, factor * base));
    const QString mayor = FormatoPrecio(app::TLib::Redondear(decimales, factor * mayorBase));
    const bool cambio = detal != l.detal[n] || mayor != l.mayor[n];
    l.detal[n] = detal;
    l.mayor[n] = mayor;
    return cambio;
}

void Factores(ListasPrecio& l, const QString& decimales)
{
    for (int n = 0; n < 5; ++n)
        CalcularFactor(l, n, decimales);
}

bool DetalDesdeMayor(ListasPrecio& l, int n, const QString& factorUnidad)
{
    if (l.detal[n] != QLatin1String("0.00") || factorUnidad.trimmed().isEmpty())
        return false;
    bool ok = false;
    const double factor = QLocale::c().toDouble(QString(factorUnidad).remove(QLatin1Char(',')).trimmed(), &ok);
    // A unit factor of 0 (or no number) has no retail price to give.
    if (!ok || factor == 0)
        return false;
    l.detal[n] = FormatoPrecio(std::nearbyint(ValorCaja(l.mayor[n]) / factor));
    return true;
}

} // namespace masters
