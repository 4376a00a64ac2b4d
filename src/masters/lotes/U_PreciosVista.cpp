#include "masters/lotes/U_PreciosVista.h"

#include "app/KVR_Libreria.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

namespace masters::precios {

TextosPVP CalcularPVP(const DatosPVP& d, bool mayor)
{
    TextosPVP t;
    const double lista = mayor ? d.precioM[0] : d.precio[0];
    const double existencia = mayor ? (d.factor > 0 ? d.existenc / d.factor : 0) : d.existenc;
    t.precioLista = app::TLib::FormatoNumero(QStringLiteral("###,###,##0"), lista);
    t.existencia = app::TLib::FormatoNumero(QStringLiteral("###,###0.00"), existencia);
    for (int n = 0; n < 5; ++n) {
        t.descuento[n] = app::TLib::FormatoNumero(QStringLiteral("###0.00"), d.descuento[n]);
        const double precio = mayor ? d.precioM[n] : d.precio[n];
        t.pvp[n] = app::TLib::FormatoNumero(QStringLiteral("###,###,##0"), (1 - d.descuento[n] / 100) * precio);
    }
    return t;
}

DatosPVP LeerPVP(const QString& matid)
{
    DatosPVP d;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT S.PRECIO1, S.PRECIO2, S.PRECIO3, S.PRECIO4, S.PRECIO5, S.PRECIOM1, S.PRECIOM2, S.PRECIOM3, "
                            "S.PRECIOM4, S.PRECIOM5, S.DESCUENTO1, S.DESCUENTO2, S.DESCUENTO3, S.DESCUENTO4, S.DESCUENTO5, "
                            "S.EXISTENC, M.FACTOR FROM MATERIAL M LEFT JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :S "
                            "WHERE M.MATID = :M"));
    q.setParam(QStringLiteral("S"), GlobalC().SucursalActual);
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.open();
    if (!q.eof()) {
        for (int n = 0; n < 5; ++n) {
            d.precio[n] = q.field(n).asFloat();
            d.precioM[n] = q.field(5 + n).asFloat();
            d.descuento[n] = q.field(10 + n).asFloat();
        }
        d.existenc = q.field(15).asFloat();
        d.factor = q.field(16).asFloat();
    }
    q.close();
    return d;
}

QString Margen(double precio, double costo, bool precioIncluyeIva, double porcIva)
{
    if (precio == 0)
        return QStringLiteral("0.00");
    const double base = precioIncluyeIva ? precio / (1 + porcIva / 100) : precio;
    return app::TLib::FormatoNumero(QStringLiteral("#,##0.00"), (base - costo) / base * 100);
}

DatosUtilidad LeerUtilidad(const QString& matid)
{
    DatosUtilidad d;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT S.COSTO, S.PRECULTPROV, S.PRECIO1, S.PRECIO2, S.PRECIO3, S.PRECIO4, S.PRECIO5, I.PORCIVA "
                            "FROM MATERIAL M LEFT JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :S "
                            "LEFT JOIN TIPOIVA I ON I.TIPOIVAID = M.TIPOIVAID WHERE M.MATID = :M"));
    q.setParam(QStringLiteral("S"), GlobalC().SucursalActual);
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.open();
    if (!q.eof()) {
        d.costo = q.field(0).asFloat();
        d.ultimoCosto = q.field(1).asFloat();
        for (int n = 0; n < 5; ++n)
            d.precio[n] = q.field(2 + n).asFloat();
        d.porcIva = q.field(7).asFloat();
    }
    q.close();
    return d;
}

} // namespace masters::precios
