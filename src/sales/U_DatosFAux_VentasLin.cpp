// The checks of a sales invoice line, in the order the user meets them.
#include "sales/U_DatosFAux_VentasLin.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalF.h"
#include "sales/U_GlobalI_TallaColor.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QLocale>
#include <cmath>

namespace TDatosFAux {

namespace {

// The document whose line is being checked; set on entry of each check run.
QString gVlinForma = QStringLiteral("TVentas");
ClaseLinea gVlinClase = ClaseLinea::Venta;

bool vlinVenta() { return gVlinClase == ClaseLinea::Venta; }

[[noreturn]] void vlinRechazar(const QString& mensaje, const QString& control = QString())
{
    dialogs::current().warning(mensaje);
    if (!control.isEmpty())
        patron::enfocar(gVlinForma, control);
    throw db::Abort();
}

QString vlinCaja(const char* control) { return patron::textoForma(gVlinForma, QString::fromLatin1(control)).trimmed(); }

bool vlinSi(const QString& t) { return t.trimmed() == QLatin1String("S"); }

// Settings read at the moment of the check.
bool vlinVariable(const char* clave) { return vlinSi(GlobalC().LeerVariable(QString::fromLatin1(clave))); }

QString vlinMonto(double v)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(v, 'f', 2);
}

// A typed amount: "," dropped, "." the decimal point; 0 when it does not read as a number.
double vlinNumeroTecleado(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(','));
    return t.toDouble();
}

// The unit price control when it takes input and is shown, else the item.
QString vlinFocoPrecio()
{
    patron::FormaDuena* f = patron::forma(gVlinForma);
    if (f && f->Visible(QStringLiteral("DBVrUnidad")) && f->Habilitado(QStringLiteral("DBVrUnidad")))
        return QStringLiteral("DBVrUnidad");
    return QStringLiteral("EdArticulo");
}

QString vlinTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The item with its row of the current branch (null columns when it has none).
struct VlinArticulo {
    bool existe = false, conSucursal = false;
    QString matid, tipmat, tipserial, referencia, grupo, codigoBien;
    QVariant factor;
    bool soloInc = false, incAsumido = false, icui = false, chkBaseExenta = false, unidadAux = false, observart = false;
    double baseExenta = 0, inc = 0;
    QString inactivo;
    double precioMinD = 0, precioMinM = 0, costo = 0, ultCosto = 0, existMinSuc = 0, existenciaSuc = 0;
    double precio[5] = {}, precioM[5] = {}, descuento[5] = {};
};

VlinArticulo vlinArticulo(const QString& codigo)
{
    VlinArticulo a;
    const QVariantList f = docf::PrimeraFila(
        QStringLiteral(
            "SELECT M.MATID, M.TIPMAT, M.FACTOR, M.SOLOINC, M.INCASUMIDO, M.ICUI, M.CHKIMPBASEEXENTA, M.IMPBASEEXENTA, "
            "M.INC, M.CHKUNIDADAUX, M.TIPSERIAL, M.REFERENCIA, G.CODIGO, G.OBSERVART, S.MATID, S.INACTIVO, "
            "S.PRECIOMIND, S.PRECIOMINM, S.COSTO, S.PRECULTPROV, S.EXISTMIN, S.EXISTENC, "
            "S.PRECIO1, S.PRECIO2, S.PRECIO3, S.PRECIO4, S.PRECIO5, S.PRECIOM1, S.PRECIOM2, S.PRECIOM3, S.PRECIOM4, "
            "S.PRECIOM5, S.DESCUENTO1, S.DESCUENTO2, S.DESCUENTO3, S.DESCUENTO4, S.DESCUENTO5, M.CODIGOBIENSERVICIOID "
            "FROM MATERIAL M LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
            "LEFT JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :P1 WHERE M.CODIGO = :P0"),
        {codigo, GlobalC().SucursalActual});
    if (f.isEmpty())
        return a;
    a.existe = true;
    a.matid = vlinTexto(f[0]);
    a.factor = f[2];
    a.soloInc = vlinSi(vlinTexto(f[3]));
    a.incAsumido = vlinSi(vlinTexto(f[4]));
    a.icui = vlinSi(vlinTexto(f[5]));
    a.chkBaseExenta = vlinSi(vlinTexto(f[6]));
    a.baseExenta = f[7].toDouble();
    a.inc = f[8].toDouble();
    a.unidadAux = vlinSi(vlinTexto(f[9]));
    a.tipserial = vlinTexto(f[10]);
    a.referencia = vlinTexto(f[11]);
    a.grupo = vlinTexto(f[12]);
    a.observart = vlinSi(vlinTexto(f[13]));
    a.conSucursal = !f[14].isNull();
    // The kind of item counts only through its row of the branch: without one it is refused as
    // an item of the wrong kind.
    a.tipmat = a.conSucursal ? vlinTexto(f[1]) : QString();
    a.inactivo = vlinTexto(f[15]);
    a.precioMinD = f[16].toDouble();
    a.precioMinM = f[17].toDouble();
    a.costo = f[18].toDouble();
    a.ultCosto = f[19].toDouble();
    a.existMinSuc = f[20].toDouble();
    a.existenciaSuc = f[21].toDouble();
    a.codigoBien = vlinTexto(f[37]);
    for (int i = 0; i < 5; ++i) {
        a.precio[i] = f[22 + i].toDouble();
        a.precioM[i] = f[27 + i].toDouble();
        a.descuento[i] = f[32 + i].toDouble();
    }
    return a;
}

// Supervisor authorisation of a price below a limit; refused: focus and the save ends.
void vlinAutorizarPrecio(const QString& titulo, const QString& operacion)
{
    if (GlobalF().AutorizarOperacion(titulo, QStringLiteral("Contraseña"), operacion, QStringLiteral("T"))) {
        GlobalC().GrabarLogAudi(QStringLiteral("Autorización para Facturar con Precio Menor al Precio de Lista. "));
        return;
    }
    patron::enfocar(gVlinForma, vlinFocoPrecio());
    throw db::Abort();
}

// Price checks 14 to 18.
void vlinPrecios(db::DataSet& ds, const VlinArticulo& a, bool mayor)
{
    TGlobalC& g = GlobalC();
    const double precio = ds.field(QStringLiteral("PRECIOLISTA")).asFloat();
    const double canlista = ds.field(QStringLiteral("CANLISTA")).asFloat();

    // 14. Minimum price.
    const double minimo = mayor ? a.precioMinM : a.precioMinD;
    if (gVlinClase != ClaseLinea::Cotizacion && canlista > 0 && minimo > 0 && precio < minimo &&
        !g.TienePermiso(QStringLiteral("XB4"), false)) {
        dialogs::current().warning(QStringLiteral("No posee permisos para facturar este artículo, El Valor es menor al "
                                                  "Precio Mínimo. Pongase en contacto con un Supervisor"));
        vlinAutorizarPrecio(QStringLiteral("Facturar Precio Menor al Precio Mínimo"),
                            QStringLiteral("Facturar con Precio Menor al Precio Mínimo."));
    }

    // 15. Exempt base of ICUI items.
    const QString porcIcui = g.LeerVariable(QStringLiteral("GPORCICUI")).trimmed();
    double baseExenta = 0;
    if (a.icui && a.chkBaseExenta)
        baseExenta = a.baseExenta != 0 ? a.baseExenta : a.costo * porcIcui.toDouble() / 100;
    if (a.icui && porcIcui.isEmpty())
        dialogs::current().warning(QStringLiteral(
            "Por favor Verificar el Porcentaje del ICUI en la Configuracion General, por que el Articulo esta chequeado "
            "como Impuesto Comestible (ICUI). \r\nSi deseas que se calcule el valor del ICUI, deberas parametrizar el "
            "porcentaje."));

    if (a.grupo.startsWith(QLatin1String("00")))
        return;
    // 16 (a quote's price was already required above 0).
    if (gVlinClase != ClaseLinea::Cotizacion && precio < 0)
        vlinRechazar(QStringLiteral("El Valor Unitario del Artículo no debe ser menor a 0"), vlinFocoPrecio());
    // 17. Costs.
    if (canlista > 0) {
        double factor = 1;
        if (mayor && !a.factor.isNull() && a.factor.toDouble() != 0)
            factor = a.factor.toDouble();
        const double base = ds.field(QStringLiteral("PRECIOBASE")).asFloat() + baseExenta;
        const bool callar = vlinVenta() && vlinVariable("GNOMOSALEIMPCON");
        const struct {
            double costo;
            const char* clave;
            const char* mensaje;
        } costos[] = {{a.ultCosto, "GNOFACULCOS", "El Valor del Artículo es menor al último costo."},
                      {a.costo, "GNOFACTURAR", "El Valor del Artículo es menor al Costo Promedio."}};
        for (const auto& c : costos) {
            if (base < c.costo * factor && g.BanderaCargada(QString::fromLatin1(c.clave))) {
                if (!callar)
                    dialogs::current().warning(QString::fromUtf8(c.mensaje));
                patron::FormaDuena* f = patron::forma(gVlinForma);
                if (f && (f->Visible(QStringLiteral("DBVrUnidad")) || !vlinVenta()) &&
                    f->Habilitado(QStringLiteral("DBVrUnidad")))
                    f->Enfocar(QStringLiteral("DBVrUnidad"));
                throw db::Abort();
            }
        }
    }
    // 18. The user's price list.
    if (vlinVenta() && canlista > 0 && vlinVariable("GNOFACMENPRECIOLIS")) {
        const long long lista = std::clamp<long long>(g.EnteroCargado(QStringLiteral("GPRELISART")), 0, 4);
        patron::FormaDuena* f = patron::forma(gVlinForma);
        const bool mayorForma = f && f->ItemElegido(QStringLiteral("cmbTipund")) == 1;
        const double precioLista = mayorForma ? a.precioM[lista] : a.precio[lista];
        if (precio < precioLista) {
            dialogs::current().warning(QStringLiteral("El Valor del Artículo es menor al Precio de Lista") +
                                       QString::number(lista + 1) + QStringLiteral(" ."));
            if (!g.TienePermiso(QStringLiteral("XB4"), false))
                vlinAutorizarPrecio(QStringLiteral("Facturar Precio Menor al Precio Lista"),
                                    QStringLiteral("Facturar con Precio Menor al Precio de Lista."));
        }
    }
}

// 20. The item's maximum discount.
void vlinDescuento(db::DataSet& ds, const VlinArticulo& a, bool mayor)
{
    TGlobalC& g = GlobalC();
    if (gVlinClase == ClaseLinea::Cotizacion || !g.BanderaCargada(QStringLiteral("GCONTROLARMAXDCTO")))
        return;
    double maximo = 0;
    if (g.BanderaCargada(QStringLiteral("GCONTROLARDCTOLISTA"))) {
        maximo = a.descuento[std::clamp<long long>(g.EnteroCargado(QStringLiteral("GPRELISART")), 0, 4)];
    } else {
        const double precio = ds.field(QStringLiteral("PRECIOLISTA")).asFloat();
        bool hallada = false;
        for (int i = 0; i < 5 && !hallada; ++i) {
            if ((mayor ? a.precioM[i] : a.precio[i]) == precio) {
                maximo = a.descuento[i];
                hallada = true;
            }
        }
        if (!hallada)
            maximo = *std::max_element(std::begin(a.descuento), std::end(a.descuento));
    }
    const double descuento = ds.field(QStringLiteral("DESCUENTO")).asFloat();
    if (descuento <= maximo)
        return;
    dialogs::current().warning(QStringLiteral("El Descuento del ") + vlinMonto(descuento) +
                               QStringLiteral("% del Artículo sobrepasa al máximo descuento permitido ") +
                               vlinMonto(maximo) + QStringLiteral("%"));
    if (GlobalF().AutorizarOperacion(QStringLiteral("Permitir Descuento"), QStringLiteral("Contraseña"),
                                     QStringLiteral("cambiar el descuento"), QStringLiteral("T")))
        return;
    g.GrabarLogAudi(vlinVenta() ? QStringLiteral("Permitir descuentos. ")
                                : QStringLiteral("Permitir descuento en Pedidos Ven. "));
    patron::enfocar(gVlinForma, QStringLiteral("DBDcto"));
    throw db::Abort();
}

// 23. Serials, batch or size-colour of the line.
void vlinSeriales(db::DataSet& ds, const VlinArticulo& a, LineaVenta& l)
{
    TGlobalC& g = GlobalC();
    MarcasLineaVenta& m = marcasLineaVenta();
    const bool precioLote = g.BanderaCargada(QStringLiteral("GPRECIOSLOTE"));
    if (gVlinClase == ClaseLinea::Pedido) {
        if (!precioLote)
            return;
    } else {
        if (gVlinClase == ClaseLinea::Cotizacion && !vlinVariable("GSERIALCOTIZA"))
            return;
        if (!precioLote && a.tipserial != QLatin1String("L"))
            return;
    }
    ds.field(QStringLiteral("TALLACOLOR")).clear();
    if (a.tipserial == QLatin1String("S")) {
        const auto& dialogo = dialogosLineaVenta().Seriales;
        QString texto = dialogo ? dialogo(l.matid, l.bodid, l.dekardexid, QStringLiteral("Seriales Artículo ") + l.codigo)
                                : QString();
        texto.remove(QLatin1Char('\r'));
        texto.remove(QLatin1Char('\n'));
        QStringList seriales;
        for (const QString& s : texto.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty())
                seriales << s.trimmed();
        int largos = 0;
        for (const QString& s : seriales)
            if (s.size() > 40)
                ++largos;
        if (double(seriales.size()) != l.canmat)
            vlinRechazar(QStringLiteral("La Cantidad de Seriales (") + QString::number(seriales.size()) +
                             QStringLiteral(") no es la misma Cantidad del Artículo (") +
                             QString::number(l.canmat, 'g', 15) + QStringLiteral(")"),
                         QStringLiteral("DBCantidad"));
        if (largos > 0)
            vlinRechazar(QStringLiteral("La longitud de los seriales no debe ser mayor a 40 caracteres.\r\n\r\nHay ") +
                             QString::number(largos) + QStringLiteral(" Serial(es) mayor(es) a 40 caracteres"),
                         QStringLiteral("DBCantidad"));
        l.seriales = seriales.join(QLatin1Char(','));
    } else if (a.tipserial == QLatin1String("L")) {
        if (vlinVenta() && !sales::dialogosLotes())
            vlinRechazar(QStringLiteral("El Artículo maneja Lote!!! por favor verificar el Administrador del sistema."),
                         QStringLiteral("EdArticulo"));
        l.seriales = m.LoteLinea.trimmed();
        m.LoteLinea.clear();
        if (vlinVenta())
            l.fecVence = m.FecVenceLote.isValid() ? QVariant(QDateTime(m.FecVenceLote, QTime(0, 0))) : QVariant();
        if (l.seriales.isEmpty())
            vlinRechazar(QStringLiteral("Debe asignar el Número del Lote del Artículo"), QStringLiteral("EdArticulo"));
    } else if (a.tipserial == QLatin1String("T")) {
        if (gVlinClase == ClaseLinea::Pedido && !g.BanderaCargada(QStringLiteral("GLOTETALLACOLOR")))
            return;
        l.seriales = m.TallaColorLinea.trimmed();
        if (!vlinVenta() || vlinCaja("Ednrorem").isEmpty()) {
            if (!globali::CrearCodBarraTallaColor(l.seriales, DatosF().TallaColorBarra, l.matid)) {
                patron::enfocar(gVlinForma, QStringLiteral("EdArticulo"));
                throw db::Abort();
            }
        }
        ds.field(QStringLiteral("TALLACOLOR")).setValue(l.seriales);
    }
}

// 24. The order line the invoice line comes from.
void vlinPedido(db::DataSet& ds, const VlinArticulo& a, LineaVenta& l, const QString& referencia)
{
    TGlobalC& g = GlobalC();
    const QString saldo = QStringLiteral(
        "COALESCE(D.CANMAT, 0) + COALESCE(CAST(NULLIF(TRIM(D.REDESPACHO), '') AS DOUBLE PRECISION), 0) "
        "- COALESCE(D.REMTOTFAC, 0)");
    QVariantList fila;
    if (l.nueva) {
        QString sql = QStringLiteral("SELECT FIRST 1 D.DEKARDEXID, K.FECHA, ") + saldo +
                      QStringLiteral(" FROM KARDEX K JOIN DEKARDEX D ON D.KARDEXID = K.KARDEXID "
                                     "JOIN MATERIAL M ON M.MATID = D.MATID "
                                     "WHERE K.CODCOMP = 'PV' AND K.FECASENTAD IS NOT NULL AND K.SUCID = :P0 "
                                     "AND TRIM(K.CODCOMP) || TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :P1 "
                                     "AND K.CLIENTE = :P2 AND (D.MATID = :P3");
        QVariantList valores = {g.SucursalActual, referencia, l.cliente.toLongLong(), l.matid.toLongLong()};
        if (!a.referencia.isEmpty()) {
            sql += QStringLiteral(" OR TRIM(M.REFERENCIA) = :P4");
            valores << a.referencia;
        }
        sql += QStringLiteral(") ORDER BY D.DEKARDEXID");
        fila = docf::PrimeraFila(sql, valores);
        if (!fila.isEmpty() && fila[1].toDateTime().date() > l.fecha)
            vlinRechazar(QStringLiteral("Pedido No.  ") + referencia + QStringLiteral(" Fecha Posterior a  la Venta."),
                         QStringLiteral("Ednroped"));
    } else {
        const QString guardado =
            vlinTexto(docf::PrimeraFila(QStringLiteral("SELECT PEDIDOID FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"),
                               {l.dekardexid.toLongLong()})
                          .value(0));
        if (guardado.isEmpty()) {
            dialogs::current().warning(QStringLiteral("Para Asignar pedido a este Registro debe Insertarlo de Nuevo"));
            patron::ponerTexto(gVlinForma, QStringLiteral("Ednroped"), QString());
            patron::enfocar(gVlinForma, QStringLiteral("Ednroped"));
            throw db::Abort();
        }
        QString sql = QStringLiteral("SELECT D.DEKARDEXID, K.FECHA, ") + saldo +
                      QStringLiteral(" FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                     "JOIN MATERIAL M ON M.MATID = D.MATID WHERE D.DEKARDEXID = :P0");
        QVariantList valores = {guardado.toLongLong()};
        if (!a.referencia.isEmpty()) {
            sql += QStringLiteral(" AND TRIM(M.REFERENCIA) = :P1");
            valores << a.referencia;
        } else {
            sql += QStringLiteral(" AND D.MATID = :P1");
            valores << l.matid.toLongLong();
        }
        fila = docf::PrimeraFila(sql, valores);
    }
    if (fila.isEmpty())
        vlinRechazar(QStringLiteral("Pedido No.  ") + referencia +
                         QStringLiteral(" no existe ó no tiene relacionado el Artículo y el Proveedor de la Venta."),
                     QStringLiteral("EdArticulo"));
    const double pendiente = fila[2].toDouble();
    if (pendiente == 0)
        vlinRechazar(QStringLiteral("El artículo del Pedido No. ") + referencia +
                         QStringLiteral(" no tiene saldo pendiente a facturar."),
                     QStringLiteral("EdArticulo"));
    if (pendiente < ds.field(QStringLiteral("CANMAT")).asFloat())
        vlinRechazar(QStringLiteral("La cantidad del artículo excede el saldo pendiente del Pedido. La máxima cantidad "
                                    "permitida es ") +
                         vlinMonto(pendiente),
                     QStringLiteral("DBCantidad"));
    l.pedidoId = vlinTexto(fila[0]);
}

// 25. The remission line the invoice line comes from.
void vlinRemision(db::DataSet& ds, LineaVenta& l, const QString& referencia)
{
    TGlobalC& g = GlobalC();
    QVariantList fila;
    if (l.nueva) {
        fila = docf::PrimeraFila(QStringLiteral("SELECT FIRST 1 D.DEKARDEXID, K.FECHA, COALESCE(D.CANMAT, 0) - "
                                       "COALESCE(D.REMTOTFAC, 0), D.PRECIOLISTA "
                                       "FROM KARDEX K JOIN DEKARDEX D ON D.KARDEXID = K.KARDEXID "
                                       "WHERE K.CODCOMP = 'RS' AND K.FECASENTAD IS NOT NULL AND K.SUCID = :P0 "
                                       "AND TRIM(K.CODCOMP) || TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :P1 "
                                       "AND D.MATID = :P2 AND K.CLIENTE = :P3 ORDER BY D.DEKARDEXID"),
                        {g.SucursalActual, referencia, l.matid.toLongLong(), l.cliente.toLongLong()});
        if (!fila.isEmpty() && fila[1].toDateTime().date() > l.fecha)
            vlinRechazar(QStringLiteral("Fecha de Remisión No. ") + referencia + QStringLiteral(" Posterior a la Venta."),
                         QStringLiteral("Ednrorem"));
    } else {
        fila = docf::PrimeraFila(QStringLiteral("SELECT D.DEKARDEXID, K.FECHA, COALESCE(D.CANMAT, 0) - COALESCE(D.REMTOTFAC, 0), "
                                       "D.PRECIOLISTA FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.REMISIONID "
                                       "JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                       "WHERE S.DEKARDEXID = :P0 AND D.MATID = :P1"),
                        {l.dekardexid.toLongLong(), l.matid.toLongLong()});
    }
    if (fila.isEmpty())
        vlinRechazar(QStringLiteral("Remisión No. ") + referencia +
                         QStringLiteral(" no existe ó no tiene relacionado el Artículo y el Proveedor de la Venta."),
                     QStringLiteral("Ednrorem"));
    const double pendiente = fila[2].toDouble();
    if (pendiente == 0)
        vlinRechazar(QStringLiteral("El artículo de la Remisión No. ") + referencia +
                     QStringLiteral(" no tiene saldo pendiente a facturar."));
    if (pendiente < ds.field(QStringLiteral("CANMAT")).asFloat())
        vlinRechazar(QStringLiteral("La cantidad del artículo excede el saldo pendiente de la Remisión. La máxima "
                                    "cantidad permitida es ") +
                         vlinMonto(pendiente),
                     QStringLiteral("DBCantidad"));
    const double precioRemision = fila[3].toDouble();
    if (ds.field(QStringLiteral("PRECIOLISTA")).asFloat() != precioRemision)
        vlinRechazar(QStringLiteral("El valor de la unidad del artículo debe ser el mismo valor del artículo en la "
                                    "Remisión $") +
                         QString::number(precioRemision, 'g', 15),
                     QStringLiteral("DBVrUnidad"));
    l.remisionId = vlinTexto(fila[0]);
}

// An order line's source: a posted quote ("CT") or purchase order ("PC") line of the customer.
QString vlinOrigenOrden(db::DataSet& ds, const LineaVenta& l, const QString& referencia, const QString& codcomp,
                        const QString& control)
{
    const QVariantList fila = docf::PrimeraFila(
        QStringLiteral("SELECT FIRST 1 D.DEKARDEXID, K.FECHA, COALESCE(D.CANMAT, 0) - COALESCE(D.REMTOTFAC, 0) "
                       "FROM KARDEX K JOIN DEKARDEX D ON D.KARDEXID = K.KARDEXID "
                       "WHERE K.CODCOMP = :P0 AND K.FECASENTAD IS NOT NULL AND K.SUCID = :P1 "
                       "AND TRIM(K.CODCOMP) || TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :P2 "
                       "AND D.MATID = :P3 AND K.CLIENTE = :P4 ORDER BY D.DEKARDEXID"),
        {codcomp, GlobalC().SucursalActual, referencia, l.matid.toLongLong(), l.cliente.toLongLong()});
    if (fila.isEmpty())
        vlinRechazar(QStringLiteral("Documento No.  ") + referencia +
                         QStringLiteral(" no existe ó no tiene relacionado el Artículo y el Proveedor de el Pedido "),
                     control);
    const double pendiente = fila[2].toDouble();
    if (pendiente == 0)
        vlinRechazar(QStringLiteral("Artículo en el Pedido No. ") + referencia +
                         QStringLiteral(" no tiene saldo pendiente a facturar"),
                     control);
    if (pendiente < ds.field(QStringLiteral("CANMAT")).asFloat())
        vlinRechazar(QStringLiteral("La cantidad del artículo excede el saldo pendiente del Pedido. La máxima cantidad "
                                    "permitida es ") +
                         vlinMonto(pendiente),
                     QStringLiteral("DBCantidad"));
    if (fila[1].toDateTime().date() > l.fecha)
        vlinRechazar((codcomp == QLatin1String("CT") ? QStringLiteral("Cotizacion No. ") : QStringLiteral("Pedido No. ")) +
                         referencia + QStringLiteral(" fecha posterior al Pedido"),
                     control);
    return vlinTexto(fila[0]);
}

// Perishable exchanges: what the line hands over or takes back.
void vlinPerecedero(db::DataSet& ds, const LineaVenta& l)
{
    TGlobalC& g = GlobalC();
    MarcasLineaVenta& m = marcasLineaVenta();
    ds.field(QStringLiteral("TIPOVTA")).clear();
    const QString devuelto = g.TextoCargado(QStringLiteral("GARTDEV_PRCEDERO")).trimmed();
    if (l.codigo != devuelto) {
        if (ds.field(QStringLiteral("PRECIOLISTA")).asFloat() != 0) {
            ds.field(QStringLiteral("TIPOVTA")).setValue(QStringLiteral("1"));
            return;
        }
        if (!dialogs::current().confirm(QStringLiteral("Artículo para Cambio"))) {
            ds.field(QStringLiteral("TIPOVTA")).setValue(QStringLiteral("1"));
            return;
        }
        ds.field(QStringLiteral("TIPOVTA")).setValue(QStringLiteral("2"));
        if (dialogosLineaVenta().CambioPerecedero)
            dialogosLineaVenta().CambioPerecedero();
        if (m.MotivoCambio.trimmed().isEmpty()) {
            patron::ponerTexto(gVlinForma, QStringLiteral("EdArticulo.Tag"), QString());
            vlinRechazar(QStringLiteral("Debe digitar el Motivo del Cambio"), QStringLiteral("EdArticulo"));
        }
        m.ArticuloCambio = l.matid;
        return;
    }
    if (m.MotivoCambio.trimmed().isEmpty() && m.ArticuloCambio.trimmed().isEmpty()) {
        patron::ponerTexto(gVlinForma, QStringLiteral("EdArticulo.Tag"), QString());
        vlinRechazar(QStringLiteral("Debe digitar el Artículo a devolver"), QStringLiteral("EdArticulo"));
    }
    ds.field(QStringLiteral("TIPOVTA")).setValue(QStringLiteral("3"));
}

} // namespace

void ValidarLineaDocumento(db::DataSet& ds, LineaVenta& l, ClaseLinea clase)
{
    TGlobalC& g = GlobalC();
    gVlinClase = clase;
    gVlinForma = clase == ClaseLinea::Venta    ? QStringLiteral("TVentas")
                 : clase == ClaseLinea::Pedido ? QStringLiteral("TPedidosVentas")
                                               : QStringLiteral("TCotizaciones");
    const bool venta = clase == ClaseLinea::Venta;
    db::DataSet& v = venta ? DatosF().TVentas : clase == ClaseLinea::Pedido ? DatosF().TPedVentas : DatosF().TCotizacion;
    l.nueva = ds.state() == db::DataSetState::Insert;
    l.kardexid = v.field(QStringLiteral("KARDEXID")).asString();
    if (l.kardexid.isEmpty())
        l.kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    l.codcomp = v.field(QStringLiteral("CODCOMP")).asString().trimmed();
    l.prefijo = v.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    l.numero = v.field(QStringLiteral("NUMERO")).asString().trimmed();
    l.dekardexid = l.nueva ? QString() : ds.field(QStringLiteral("DEKARDEXID")).asString();

    // 1, 2. Being posted by another workstation, or posted: read afresh from the header row.
    const QVariantList estado =
        docf::PrimeraFila(QStringLiteral("SELECT ASENTANDO, FECASENTAD, CLIENTE, FECHA, RETFTE, RETIVA, RETICA, RETCREE "
                                "FROM KARDEX WHERE KARDEXID = :P0"),
                 {l.kardexid.toLongLong()});
    static const docf::Documento doc = [] {
        docf::Documento d;
        d.forma = QStringLiteral("TVentas");
        d.etiqueta = QStringLiteral("Venta");
        return d;
    }();
    if (venta && !estado.isEmpty() && vlinSi(vlinTexto(estado[0])))
        docf::RechazoAsentado(doc, QStringLiteral("Factura en proceso de asentar. No se puede modificar"), true, false);
    if (venta && !estado.isEmpty() && !estado[1].isNull())
        docf::RechazoAsentado(doc, QStringLiteral("Factura asentada. No se puede modificar"), true, true);
    if (!estado.isEmpty()) {
        l.cliente = vlinTexto(estado[2]);
        l.fecha = estado[3].toDateTime().date();
        l.retfte = estado[4].toDouble();
        l.retiva = estado[5].toDouble();
        l.retica = estado[6].toDouble();
        l.retcree = estado[7].toDouble();
    }

    // 3.
    if (venta && g.DecimalCargado(QStringLiteral("GVALORUVT")) == 0)
        vlinRechazar(QStringLiteral(
            "Debe Parametrizar el Valor de las UVT en Cartera-Configuraciones Generales-Financiamiento"));

    // 4-7. Item.
    l.codigo = vlinCaja("EdArticulo");
    if (l.codigo.isEmpty())
        vlinRechazar(QStringLiteral("Debe asignar el Código del Artículo"), QStringLiteral("EdArticulo"));
    const VlinArticulo a = vlinArticulo(l.codigo);
    if (!a.existe)
        vlinRechazar(QStringLiteral("El Artículo No. ") + l.codigo + QStringLiteral(" no existe"),
                     QStringLiteral("EdArticulo"));
    if (a.inactivo == QLatin1String("S"))
        vlinRechazar(QStringLiteral("Artículo Inactivo. No permite Movimientos "), QStringLiteral("EdArticulo"));
    if (clase == ClaseLinea::Pedido && vlinVariable("GCODBIENPV") && a.codigoBien.isEmpty())
        vlinRechazar(QStringLiteral("Debe parametrizar el codigo Bien Servicio en el Articulo ") + l.codigo,
                     QStringLiteral("EdArticulo"));
    if (venta && a.tipmat != QLatin1String("PT") && a.tipmat != QLatin1String("MP") && a.tipmat != QLatin1String("PP"))
        vlinRechazar(QStringLiteral("Artículo debe ser Producto Terminado o Materia Prima"), QStringLiteral("EdArticulo"));
    l.matid = a.matid;
    l.tipserial = a.tipserial;
    l.grupo = a.grupo;
    l.observart = a.observart;
    l.unidadAux = a.unidadAux;
    ds.field(QStringLiteral("MATID")).setValue(a.matid.toLongLong());

    // 8-10. Warehouse.
    const QString codBodega = vlinCaja("EdBodega");
    if (codBodega.isEmpty())
        vlinRechazar(QStringLiteral("Debe asignar el Código de la Bodega"), QStringLiteral("EdBodega"));
    const QVariantList bodega =
        docf::PrimeraFila(QStringLiteral("SELECT BODID, SUCID FROM BODEGA WHERE CODIGO = :P0"), {codBodega});
    if (bodega.isEmpty())
        vlinRechazar(QStringLiteral("La Bodega No. ") + codBodega + QStringLiteral(" no existe"), QStringLiteral("EdBodega"));
    l.bodid = vlinTexto(bodega[0]);
    ds.field(QStringLiteral("BODID")).setValue(l.bodid.toLongLong());
    if (!bodega[1].isNull() && bodega[1].toLongLong() != g.SucursalActual) {
        const QString codsuc = vlinTexto(
            docf::PrimeraFila(QStringLiteral("SELECT CODSUC FROM SUCURSAL WHERE SUCID = :P0"), {g.SucursalActual}).value(0));
        vlinRechazar(QStringLiteral("La Bodega No. ") + codBodega + QStringLiteral(" no Pertenece a la Sucursal ") + codsuc,
                     QStringLiteral("EdBodega"));
    }

    // 11-13.
    const bool mayor = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("M");
    if (mayor && (a.factor.isNull() || a.factor.toDouble() == 0))
        vlinRechazar(QStringLiteral("El articulo no tiene factor para unidad mayor"), QStringLiteral("cmbTipund"));
    const db::DataField& precio = ds.field(QStringLiteral("PRECIOLISTA"));
    if (clase == ClaseLinea::Cotizacion) {
        if (!precio.isNull() && precio.asFloat() <= 0)
            vlinRechazar(QStringLiteral("El Valor Unitario del Artículo debe ser mayor a 0"), QStringLiteral("DBVrUnidad"));
    } else if (clase == ClaseLinea::Pedido) {
        if (vlinVariable("GPERMDETVALCERO") && precio.asFloat() == 0) {
            patron::FormaDuena* f = patron::forma(gVlinForma);
            vlinRechazar(QStringLiteral("El articulo no puede tener valor de unidad igual a 0"),
                         f && f->Habilitado(QStringLiteral("DBVrUnidad")) ? QStringLiteral("DBVrUnidad")
                                                                          : QStringLiteral("EdArticulo"));
        }
    } else if (vlinVariable("GPERMDETVALCERO") && precio.asFloat() == 0 && !a.soloInc && !a.incAsumido) {
        patron::FormaDuena* f = patron::forma(gVlinForma);
        QString foco = QStringLiteral("EdArticulo");
        if (f && f->Visible(QStringLiteral("EdTasaConvDet")))
            foco = QStringLiteral("EdTasaConvDet");
        else if (f && f->Habilitado(QStringLiteral("DBVrUnidad")))
            foco = QStringLiteral("DBVrUnidad");
        vlinRechazar(QStringLiteral("El articulo no puede tener valor de unidad igual a 0"), foco);
    }
    const double canlista = ds.field(QStringLiteral("CANLISTA")).asFloat();
    if (venta && vlinVariable("GCANTCERO") && canlista == 0)
        vlinRechazar(QStringLiteral("La Cantidad del Articulo debe ser Mayor a Cero"), QStringLiteral("DBCantidad"));

    // 14-18.
    if (!precio.isNull())
        vlinPrecios(ds, a, mayor);
    // 19.
    if (venta && canlista < 0)
        vlinRechazar(QStringLiteral("La cantidad del Artículo no debe ser menor a 0"), QStringLiteral("DBCantidad"));
    if (!venta && !ds.field(QStringLiteral("CANLISTA")).isNull() && canlista <= 0)
        vlinRechazar(QStringLiteral("La cantidad del Artículo debe ser mayor a 0"), QStringLiteral("DBCantidad"));
    if (venta)
        ds.field(QStringLiteral("PRECIOTASA"))
            .setValue(g.BanderaCargada(QStringLiteral("GTASACONVVTAS")) ? vlinNumeroTecleado(vlinCaja("EdTasaConvDet"))
                                                                         : precio.asFloat());
    // 20.
    vlinDescuento(ds, a, mayor);
    // 21.
    const QString porcIva = vlinCaja("edPorcIva");
    if (docf::PrimeraFila(QStringLiteral("SELECT FIRST 1 TIPOIVAID FROM TIPOIVA WHERE PORCIVA = :P0"), {vlinNumeroTecleado(porcIva)})
            .isEmpty())
        vlinRechazar(QStringLiteral("No existe un tipo de iva con porcentaje ") + porcIva, QStringLiteral("edPorcIva"));
    l.canmat = ds.field(QStringLiteral("CANMAT")).asFloat();
    l.canlista = canlista;
    if (!venta) {
        if (ds.field(QStringLiteral("REMTOTFAC")).isNull())
            ds.field(QStringLiteral("REMTOTFAC")).setValue(0);
        vlinSeriales(ds, a, l);
        if (clase == ClaseLinea::Pedido) {
            const QString cotizacion = vlinCaja("EdnroCotiza");
            const QString compra = vlinCaja("EdnroPed");
            if (!cotizacion.isEmpty())
                l.cotizacionId = vlinOrigenOrden(ds, l, cotizacion, QStringLiteral("CT"), QStringLiteral("EdnroCotiza"));
            if (!compra.isEmpty())
                l.pedidoId = vlinOrigenOrden(ds, l, compra, QStringLiteral("PC"), QStringLiteral("EdnroPed"));
        }
        l.preciobase = ds.field(QStringLiteral("PRECIOBASE")).asFloat();
        return;
    }
    // 22.
    const QString pedido = vlinCaja("Ednroped");
    const QString remision = vlinCaja("Ednrorem");
    l.remisionTexto = remision;
    if (!pedido.isEmpty() && !remision.isEmpty())
        vlinRechazar(QStringLiteral("No puede asignar un Pedido y una Remisión a la Venta. Debe asignar solo uno de los dos"),
                     QStringLiteral("Ednroped"));
    l.canmat = ds.field(QStringLiteral("CANMAT")).asFloat();
    l.canlista = canlista;
    // 23-25.
    vlinSeriales(ds, a, l);
    if (!pedido.isEmpty())
        vlinPedido(ds, a, l, pedido);
    if (!remision.isEmpty())
        vlinRemision(ds, l, remision);

    // Minimum stock warnings; the save goes on.
    const QVariantList bod = docf::PrimeraFila(
        QStringLiteral("SELECT X.EXISTMIN, (SELECT S.EXISTENC FROM SALMATERIAL S WHERE S.MATID = X.MATID AND "
                       "S.BODID = X.BODID AND S.SUCID = X.SUCID) FROM MATEXBOD X "
                       "WHERE X.MATID = :P0 AND X.BODID = :P1 AND X.SUCID = :P2"),
        {l.matid.toLongLong(), l.bodid.toLongLong(), g.SucursalActual});
    if (!bod.isEmpty() && bod[0].toDouble() != 0 && bod[1].toDouble() - l.canmat < bod[0].toDouble())
        dialogs::current().warning(
            QStringLiteral("La cantidad del artículo en bodega quedará inferior a la existencia mínima de la bodega"));
    if (a.existMinSuc != 0 && a.existenciaSuc - l.canmat < a.existMinSuc)
        dialogs::current().warning(QStringLiteral("La cantidad del artículo quedará inferior a la existencia mínima"));

    // Perishable exchanges.
    l.perecedero = g.BanderaCargada(QStringLiteral("GMANARTPERECEDERO"));
    if (l.perecedero) {
        vlinPerecedero(ds, l);
        l.articuloCambio = marcasLineaVenta().ArticuloCambio;
        l.motivoCambio = marcasLineaVenta().MotivoCambio;
    }

    // Derived values.
    if (a.soloInc)
        ds.field(QStringLiteral("DAJUSTEBASE")).setValue(-ds.field(QStringLiteral("PRECIOBASE")).asFloat());
    else if (!vlinVariable("GMANEJADAJUS"))
        ds.field(QStringLiteral("DAJUSTEBASE")).setValue(0);
    ds.field(QStringLiteral("DVRINC")).setValue(a.inc * canlista);
    l.preciobase = ds.field(QStringLiteral("PRECIOBASE")).asFloat();
}

} // namespace TDatosFAux
