// The keyboard path through the header and line fields of the sales invoice form.
#include "sales/ui/U_Ventas.h"
#include "sales/ui/U_Ventas_Controles.h"

#include "sales/U_DatosF.h"
#include "sales/U_VentasEntrada.h"

#include "dialogs/Dialogs.h"
#include "services/U_GlobalC.h"
#include "ui/DBNavigator.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace sales {

namespace {

const QStringList& vtCamposEncabezado()
{
    static const QStringList c = {QStringLiteral("EdCodPrefijo"), QStringLiteral("EdCampo1"), QStringLiteral("EdFecha"),
                                  QStringLiteral("cmbTipoFactura"), QStringLiteral("Chkpronto"), QStringLiteral("EdNitTer"),
                                  QStringLiteral("EdNitTer2"), QStringLiteral("EdDespachar"), QStringLiteral("cmbFormapago"),
                                  QStringLiteral("EdBanco"), QStringLiteral("DBTipDocum"), QStringLiteral("DBDocumento"),
                                  QStringLiteral("DBPlazo"), QStringLiteral("DBFecVen"), QStringLiteral("DBObservaciones"),
                                  QStringLiteral("DBDescuentoPP"), QStringLiteral("EdCentro"), QStringLiteral("EdArea")};
    return c;
}

const QStringList& vtCamposLinea()
{
    static const QStringList c = {QStringLiteral("EdArticulo"), QStringLiteral("EdBodega"), QStringLiteral("ChkExcIva"),
                                  QStringLiteral("cmbTipund"), QStringLiteral("DBCantidad"), QStringLiteral("DBDcto"),
                                  QStringLiteral("DBDcto2"), QStringLiteral("DBDcto3"), QStringLiteral("DBVrUnidad"),
                                  QStringLiteral("EdTasaConvDet"), QStringLiteral("edPorcIva"), QStringLiteral("DbDAjuste"),
                                  QStringLiteral("DBiconsumo"), QStringLiteral("DBExcento"), QStringLiteral("DBPreciobase")};
    return c;
}

} // namespace

QString TVentas::SiguienteCampoLinea(const QString& campo)
{
    auto visible = [this](const char* n) { return Visible(QLatin1String(n)); };
    auto habilitado = [this](const char* n) { return Visible(QLatin1String(n)) && Habilitado(QLatin1String(n)); };
    // The end of the chain: VAT, adjustment, INC, surcharge, base, then the save.
    auto t6 = [&]() { return QStringLiteral("Post"); };
    auto t5 = [&]() { return visible("DBPreciobase") ? QStringLiteral("DBPreciobase") : t6(); };
    auto t4 = [&]() { return habilitado("DBExcento") ? QStringLiteral("DBExcento") : t5(); };
    auto t3 = [&]() { return habilitado("DBiconsumo") ? QStringLiteral("DBiconsumo") : t4(); };
    auto t2 = [&]() { return visible("PnDajus") ? QStringLiteral("DbDAjuste") : t3(); };
    auto t1 = [&]() { return habilitado("edPorcIva") ? QStringLiteral("edPorcIva") : t2(); };
    const bool bodFija = bandera(QStringLiteral("GBODFIJA"));
    const bool undFija = bandera(QStringLiteral("GTIPOUNDFIJO"));
    if (campo == QLatin1String("EdArticulo")) {
        if (bandera(QStringLiteral("GMANDEC2694")))
            return QStringLiteral("ChkExcIva");
        return bodFija ? (undFija ? QStringLiteral("DBCantidad") : QStringLiteral("cmbTipund")) : QStringLiteral("EdBodega");
    }
    if (campo == QLatin1String("ChkExcIva"))
        return bodFija ? (undFija ? QStringLiteral("DBCantidad") : QStringLiteral("cmbTipund")) : QStringLiteral("EdBodega");
    if (campo == QLatin1String("EdBodega"))
        return habilitado("cmbTipund") ? QStringLiteral("cmbTipund") : QStringLiteral("DBCantidad");
    if (campo == QLatin1String("cmbTipund"))
        return QStringLiteral("DBCantidad");
    if (campo == QLatin1String("DBCantidad"))
        return habilitado("DBDcto")          ? QStringLiteral("DBDcto")
               : visible("EdTasaConvDet")    ? QStringLiteral("EdTasaConvDet")
               : habilitado("DBVrUnidad")    ? QStringLiteral("DBVrUnidad")
                                             : t1();
    if (campo == QLatin1String("DBDcto"))
        return habilitado("DBDcto2")         ? QStringLiteral("DBDcto2")
               : visible("EdTasaConvDet")    ? QStringLiteral("EdTasaConvDet")
               : habilitado("DBVrUnidad")    ? QStringLiteral("DBVrUnidad")
                                             : t1();
    if (campo == QLatin1String("DBDcto2"))
        return QStringLiteral("DBDcto3");
    if (campo == QLatin1String("DBDcto3"))
        return visible("EdTasaConvDet") ? QStringLiteral("EdTasaConvDet")
               : habilitado("DBVrUnidad") ? QStringLiteral("DBVrUnidad")
                                          : t1();
    if (campo == QLatin1String("DBVrUnidad") || campo == QLatin1String("EdTasaConvDet"))
        return t1();
    if (campo == QLatin1String("edPorcIva"))
        return t2();
    if (campo == QLatin1String("DbDAjuste") || campo == QLatin1String("DBiconsumo"))
        return t4();
    if (campo == QLatin1String("DBExcento"))
        return t5();
    return t6();
}

QString TVentas::SiguienteCampoEncabezado(const QString& campo)
{
    auto visible = [this](const char* n) { return Visible(QLatin1String(n)); };
    auto habilitado = [this](const char* n) { return Habilitado(QLatin1String(n)); };
    const int formaPago = ItemElegido(QStringLiteral("cmbFormapago"));
    auto caminoC = [&]() {
        return formaPago == 0   ? QStringLiteral("EdBanco")
               : formaPago == 1 ? QStringLiteral("DBPlazo")
                                : QStringLiteral("DBObservaciones");
    };
    auto caminoB = [&]() { return bandera(QStringLiteral("GPAGOFIJOFACT")) ? caminoC() : QStringLiteral("cmbFormapago"); };
    auto caminoA = [&]() {
        return habilitado("EdNitTer")      ? QStringLiteral("EdNitTer")
               : habilitado("EdNitTer2")   ? QStringLiteral("EdNitTer2")
               : habilitado("EdDespachar") ? QStringLiteral("EdDespachar")
                                           : QStringLiteral("cmbFormapago");
    };
    auto caminoD = [&]() {
        return visible("EdCentro") ? QStringLiteral("EdCentro") : visible("EdArea") ? QStringLiteral("EdArea") : QStringLiteral("Post");
    };
    if (campo == QLatin1String("EdCodPrefijo"))
        return bandera(QStringLiteral("GNUMFACFIJO")) ? QStringLiteral("EdFecha") : QStringLiteral("EdCampo1");
    if (campo == QLatin1String("EdCampo1"))
        return QStringLiteral("EdFecha");
    if (campo == QLatin1String("EdFecha"))
        return QStringLiteral("cmbTipoFactura");
    if (campo == QLatin1String("cmbTipoFactura"))
        return visible("pnFactura") ? QStringLiteral("EdNrofactura") : visible("Chkpronto") ? QStringLiteral("Chkpronto") : caminoA();
    if (campo == QLatin1String("Chkpronto"))
        return caminoA();
    if (campo == QLatin1String("EdNitTer"))
        return habilitado("EdNitTer2") ? QStringLiteral("EdNitTer2") : QStringLiteral("EdDespachar");
    if (campo == QLatin1String("EdNitTer2"))
        return habilitado("EdDespachar") ? QStringLiteral("EdDespachar") : caminoB();
    if (campo == QLatin1String("EdDespachar"))
        return caminoB();
    if (campo == QLatin1String("cmbFormapago"))
        return caminoC();
    if (campo == QLatin1String("EdBanco"))
        return QStringLiteral("DBTipDocum");
    if (campo == QLatin1String("DBTipDocum"))
        return QStringLiteral("DBDocumento");
    if (campo == QLatin1String("DBDocumento") || campo == QLatin1String("DBFecVen"))
        return QStringLiteral("DBObservaciones");
    if (campo == QLatin1String("DBPlazo"))
        return QStringLiteral("DBFecVen");
    if (campo == QLatin1String("DBObservaciones"))
        return visible("PanelPP") ? QStringLiteral("DBDescuentoPP") : visible("pnRetenciones") ? QStringLiteral("DBRFte") : caminoD();
    if (campo == QLatin1String("DBDescuentoPP"))
        return visible("pnRetenciones") ? QStringLiteral("DBRFte") : caminoD();
    if (campo == QLatin1String("EdCentro"))
        return visible("EdArea") ? QStringLiteral("EdArea") : QStringLiteral("Post");
    return QStringLiteral("Post");
}

bool TVentas::TeclaCampo(QObject* campo, QKeyEvent* k)
{
    const QString n = campo->objectName();
    const bool encabezado = vtCamposEncabezado().contains(n);
    const bool lineaCampo = vtCamposLinea().contains(n);
    if (!encabezado && !lineaCampo)
        return false;
    ui::DBNavigator* nav = encabezado ? DBNavigator() : DBNavigatorDe();
    const db::DataSet* ds = nav->dataSet();
    if (!ds || !EnEdicion(*ds))
        return false;
    const int key = k->key();
    if (ventasui::cancelarOGrabar(nav, key))
        return true;
    if (!ventasui::esEnter(key))
        return false;
    // Enter in the observations breaks the line unless the caret stands at its very start.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(campo); memo && memo->textCursor().position() != 0)
        return false;
    if (n == QLatin1String("DBCantidad") && DatosF().TDVentas.state() == db::DataSetState::Insert && existenciaBodega_ >= 0) {
        const ventas::ArticuloVenta a = ventas::BuscarArticuloVenta(Texto(QStringLiteral("EdArticulo")));
        const double factor = ItemElegido(QStringLiteral("cmbTipund")) == 1 && a.factor != 0 ? a.factor : 1.0;
        if (a.encontrado && !a.grupo.startsWith(QLatin1String("00")) &&
            DatosF().TDVentas.field(QStringLiteral("CANLISTA")).asFloat() * factor > existenciaBodega_)
            dialogs::current().warning(QStringLiteral("La cantidad a Vender Excede la Existencia en Bodega"));
    }
    // The lot is picked on leaving the warehouse, or the item when the warehouse is fixed.
    if (n == QLatin1String("EdBodega") && !ElegirLoteLinea(Texto(QStringLiteral("EdBodega"))))
        return true;
    if (n == QLatin1String("EdArticulo") &&
        (bandera(QStringLiteral("GMANDEC2694")) || bandera(QStringLiteral("GBODFIJA"))) &&
        !ElegirLoteLinea(BodegaPredeterminada()))
        return true;
    if (n == QLatin1String("DBCantidad") || n == QLatin1String("DBVrUnidad") || n == QLatin1String("EdTasaConvDet"))
        MostrarPrecioBase();
    const QString siguiente = encabezado ? SiguienteCampoEncabezado(n) : SiguienteCampoLinea(n);
    if (siguiente == QLatin1String("Post"))
        ventasui::grabarDesde(nav, campo);
    else
        Enfocar(siguiente);
    return true;
}

} // namespace sales
