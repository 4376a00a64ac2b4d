// Save rules of sales order ("PV") and quote ("CT") lines: the invoice line checks with their
// differences, a new line written with its extension, gifts and totals in one short transaction.
#include "sales/U_DatosFAux.h"
#include "sales/U_DatosFAux_VentasLin.h"

#include "sales/U_DatosF.h"

#include "services/Registros.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QTime>

namespace TDatosFAux {

namespace {

constexpr int kVpdPieza = 20000;

struct VpdDocumento {
    QString forma;       // owning form
    QString nombre;      // in audit texts
    QString evento;      // line event
    QString lockup;      // the form's label refresh
    bool pedido = false;
};

const VpdDocumento& vpdPedido()
{
    static const VpdDocumento d{QStringLiteral("TPedidosVentas"), QStringLiteral(" en Pedido de Venta No. "),
                                QStringLiteral("EDIT_DEPEDVTA"), QStringLiteral("ActualizalockupDePedVentas"), true};
    return d;
}

const VpdDocumento& vpdCotizacion()
{
    static const VpdDocumento d{QStringLiteral("TCotizaciones"), QStringLiteral(" en Cotización No. "),
                                QStringLiteral("EDIT_DEFACCOT"), QStringLiteral("ActualizalockupDeCotizaciones"), false};
    return d;
}

QVariant vpdNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t.toLongLong()); }

// The line's extension row and its serial audit.
void vpdExtension(const VpdDocumento& d, const LineaVenta& l, const QString& dekardexid)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const long long id = dekardexid.toLongLong();
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :D"));
    q.setParam(QStringLiteral("D"), id);
    q.open();
    const bool existe = !q.eof();
    const QString anterior = existe ? q.field(0).asString() : QString();
    q.close();
    const QString documento = d.nombre + l.prefijo + l.numero;
    const QString articulo = QStringLiteral(" del Artículo ") + l.codigo;
    if (d.pedido) {
        if (!existe) {
            if (!l.cotizacionId.isEmpty())
                bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, COTIZACIONID, SERIALES) VALUES (?, ?, ?)"),
                           {id, vpdNulo(l.cotizacionId), l.seriales});
            else if (!l.pedidoId.isEmpty() || !l.seriales.isEmpty())
                bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, PEDIDOID, SERIALES) VALUES (?, ?, ?)"),
                           {id, vpdNulo(l.pedidoId), l.seriales});
            if (!l.seriales.isEmpty())
                g.GrabarLogAudi(QStringLiteral("Insertar Lote/Serial ") + l.seriales + articulo + documento);
            return;
        }
        if (!l.cotizacionId.isEmpty())
            bd.execute(QStringLiteral("UPDATE DEKARDEXSELF SET COTIZACIONID = ? WHERE DEKARDEXID = ?"),
                       {vpdNulo(l.cotizacionId), id});
        else
            bd.execute(QStringLiteral("UPDATE DEKARDEXSELF SET PEDIDOID = ? WHERE DEKARDEXID = ?"), {vpdNulo(l.pedidoId), id});
        if (!l.seriales.isEmpty()) {
            bd.execute(QStringLiteral("UPDATE DEKARDEXSELF SET SERIALES = ? WHERE DEKARDEXID = ?"), {l.seriales, id});
            g.GrabarLogAudi(QStringLiteral("Editar Lote/Serial ") + anterior + QStringLiteral(" a Lote/Serial ") +
                            l.seriales + articulo + documento);
        }
        return;
    }
    // Quotes keep serials only when asked to.
    if (g.LeerVariable(QStringLiteral("GSERIALCOTIZA")).trimmed() != QLatin1String("S"))
        return;
    const bool cambio = l.perecedero && !l.articuloCambio.isEmpty() && !l.motivoCambio.isEmpty();
    if (existe) {
        QString sql = QStringLiteral("UPDATE DEKARDEXSELF SET SERIALES = ?");
        QVariantList valores = {l.seriales.left(kVpdPieza)};
        if (cambio) {
            sql += QStringLiteral(", MATID = ?, MOTIVODEVID = ?");
            valores << vpdNulo(l.articuloCambio) << vpdNulo(l.motivoCambio);
        }
        bd.execute(sql + QStringLiteral(" WHERE DEKARDEXID = ?"), valores << id);
    } else if (!l.seriales.isEmpty()) {
        bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES) VALUES (?, ?)"),
                   {id, l.seriales.left(kVpdPieza)});
    } else {
        return;
    }
    for (int desde = kVpdPieza; desde < l.seriales.size(); desde += kVpdPieza)
        bd.execute(QStringLiteral("UPDATE DEKARDEXSELF SET SERIALES = SERIALES || ? WHERE DEKARDEXID = ?"),
                   {l.seriales.mid(desde, kVpdPieza), id});
    if (!existe)
        g.GrabarLogAudi(QStringLiteral("Insertar Lote/Serial ") + l.seriales + articulo + documento);
    else if (!l.seriales.isEmpty())
        g.GrabarLogAudi(QStringLiteral("Editar Lote/Serial ") + anterior + QStringLiteral(" a Lote/Serial ") + l.seriales +
                        articulo + documento);
}

void vpdTotales(const LineaVenta& l, const QString& codcomp)
{
    CalcularTotalesKdx(l.kardexid, l.codcomp.isEmpty() ? codcomp : l.codcomp, l.retfte, l.retiva, l.retica, l.retcree);
}

void vpdUnidadAuxiliar(const LineaVenta& l, const QString& dekardexid)
{
    if (l.unidadAux && dialogosLineaVenta().UnidadAuxiliar)
        dialogosLineaVenta().UnidadAuxiliar(QStringLiteral("dekardex"), dekardexid);
}

// A new line: insert, extension, gifts, totals (and the order's time) commit together; the event and
// what shows the result come after.
[[noreturn]] void vpdNuevaLinea(const VpdDocumento& d, db::DataSet& ds, db::DataSet& encabezado, LineaVenta& l)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString codcomp = d.pedido ? QStringLiteral("PV") : QStringLiteral("CT");
    QString dekardexid;
    {
        db::TransactionGuard tx(bd, g.TD1);
        try {
            if (!g.InsertarRegistro(ds, 1)) {
                tx.rollback();
                throw db::Abort();
            }
            dekardexid = services::ultimaLlaveInsertada().toString();
            l.dekardexid = dekardexid;
            vpdExtension(d, l, dekardexid);
            ObsequiosLinea(l, d.forma, true);
            vpdTotales(l, codcomp);
            if (d.pedido)
                bd.execute(QStringLiteral("UPDATE KARDEX SET HORA = ? WHERE KARDEXID = ?"),
                           {QTime::currentTime().toString(QStringLiteral("HH:mm")), l.kardexid.toLongLong()});
            tx.commit();
        } catch (const db::Abort&) {
            tx.rollback();
            if (ds.isActive())
                ds.refresh();
            throw;
        } catch (const db::Error& e) {
            tx.rollback();
            if (ds.isActive())
                ds.refresh();
            dialogs::current().error(e.message());
            throw db::Abort();
        }
    }
    g.GrabarLogAudi((d.pedido ? QStringLiteral("Insertar Artículo en Pedido de Venta No. ")
                              : QStringLiteral("Insertar Artículo en Cotización No. ")) +
                    l.prefijo + l.numero);
    if (encabezado.isActive()) {
        encabezado.refresh();
        encabezado.locate(QStringLiteral("KARDEXID"), l.kardexid.toLongLong());
    }
    if (ds.isActive()) {
        ds.refresh();
        ds.locate(QStringLiteral("DEKARDEXID"), dekardexid.toLongLong());
    }
    vpdUnidadAuxiliar(l, dekardexid);
    patron::actualizarForma(d.forma, d.lockup);
    g.ParametroEvento1 = l.kardexid;
    g.ParametroEvento2 = dekardexid;
    if (g.EjecutarEvento(d.evento)) {
        if (!d.pedido)
            vpdTotales(l, codcomp);
        if (encabezado.isActive()) {
            encabezado.refresh();
            encabezado.locate(QStringLiteral("KARDEXID"), l.kardexid.toLongLong());
        }
        if (ds.isActive()) {
            ds.refresh();
            ds.locate(QStringLiteral("DEKARDEXID"), dekardexid.toLongLong());
        }
    }
    if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
        patron::presionarNavegador(d.forma, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
    throw db::Abort();
}

void vpdGrabar(const VpdDocumento& d, ClaseLinea clase, db::DataSet& ds, db::DataSet& encabezado)
{
    LineaVenta l;
    ValidarLineaDocumento(ds, l, clase);
    if (l.nueva)
        vpdNuevaLinea(d, ds, encabezado, l);
    vpdUnidadAuxiliar(l, l.dekardexid);
    {
        db::TransactionGuard tx(DatosC().BDActual, GlobalC().TD1);
        vpdExtension(d, l, l.dekardexid);
        tx.commit();
    }
    GlobalC().LimpiarCamposTexto(ds);
}

} // namespace

void DPedVentasBeforePost(db::DataSet& ds)
{
    vpdGrabar(vpdPedido(), ClaseLinea::Pedido, ds, DatosF().TPedVentas);
}

void DCotizacionBeforePost(db::DataSet& ds)
{
    vpdGrabar(vpdCotizacion(), ClaseLinea::Cotizacion, ds, DatosF().TCotizacion);
}

} // namespace TDatosFAux
