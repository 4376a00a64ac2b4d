// Writing a sales invoice line: a new line with its companions and the totals in one short
// transaction, an edited line applied after the dataset's post.
#include "sales/U_DatosFAux.h"
#include "sales/U_DatosFAux_VentasLin.h"

#include "sales/U_DatosF.h"
#include "sales/U_GlobalI_Combos.h"

#include "services/Registros.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QLocale>

namespace TDatosFAux {

MarcasLineaVenta& marcasLineaVenta()
{
    static MarcasLineaVenta m;
    return m;
}

DialogosLineaVenta& dialogosLineaVenta()
{
    static DialogosLineaVenta d;
    return d;
}

namespace {

const QString kVlgForma = QStringLiteral("TVentas");
constexpr int kVlgPieza = 20000;

QString vlgMonto(double v)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(v, 'f', 2);
}

QString vlgDocumento(const LineaVenta& l)
{
    return QStringLiteral(" en Venta No. ") + l.prefijo + QStringLiteral(" ") + l.numero;
}

QVariant vlgNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t.toLongLong()); }

// Step A: the auxiliary unit of the line.
void vlgUnidadAuxiliar(const LineaVenta& l, const QString& dekardexid)
{
    if (l.unidadAux && dialogosLineaVenta().UnidadAuxiliar)
        dialogosLineaVenta().UnidadAuxiliar(QStringLiteral("dekardex"), dekardexid);
}

// Step B: the line's extension row (origin links, serials in pieces, perishable exchange).
void vlgExtension(const LineaVenta& l, const QString& dekardexid)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const long long id = dekardexid.toLongLong();
    const bool cambio = l.perecedero && !l.articuloCambio.isEmpty() && !l.motivoCambio.isEmpty();
    const QString primera = l.seriales.left(kVlgPieza);
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :D"));
    q.setParam(QStringLiteral("D"), id);
    q.open();
    const bool existe = !q.eof();
    const QString anterior = existe ? q.field(0).asString() : QString();
    q.close();
    if (!existe) {
        if (l.pedidoId.isEmpty() && l.remisionId.isEmpty() && l.seriales.isEmpty() && !l.perecedero)
            return;
        bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, PEDIDOID, SERIALES, FECVENLOTE, REMISIONID, "
                                  "MATID, MOTIVODEVID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {id, vlgNulo(l.pedidoId), primera, l.fecVence, vlgNulo(l.remisionId),
                    cambio ? vlgNulo(l.articuloCambio) : QVariant(), cambio ? vlgNulo(l.motivoCambio) : QVariant()});
    } else {
        QString sql = QStringLiteral("UPDATE DEKARDEXSELF SET PEDIDOID = ?, REMISIONID = ?, SERIALES = ?, FECVENLOTE = ?");
        QVariantList valores = {vlgNulo(l.pedidoId), vlgNulo(l.remisionId), primera, l.fecVence};
        if (cambio) {
            sql += QStringLiteral(", MATID = ?, MOTIVODEVID = ?");
            valores << vlgNulo(l.articuloCambio) << vlgNulo(l.motivoCambio);
        }
        bd.execute(sql + QStringLiteral(" WHERE DEKARDEXID = ?"), valores << id);
    }
    for (int desde = kVlgPieza; desde < l.seriales.size(); desde += kVlgPieza)
        bd.execute(QStringLiteral("UPDATE DEKARDEXSELF SET SERIALES = SERIALES || ? WHERE DEKARDEXID = ?"),
                   {l.seriales.mid(desde, kVlgPieza), id});
    const QString cantidad = QStringLiteral(" Cant. ") + vlgMonto(l.canmat);
    if (!existe)
        g.GrabarLogAudi(QStringLiteral("Insertar Lote/Serial ") + l.seriales + QStringLiteral(" del Artículo ") +
                        l.codigo + cantidad + vlgDocumento(l));
    else if (!l.seriales.isEmpty())
        g.GrabarLogAudi(QStringLiteral("Editar Lote/Serial ") + anterior + QStringLiteral(" a Lote/Serial ") + l.seriales +
                        QStringLiteral(" del Artículo ") + l.codigo + cantidad + vlgDocumento(l));
}

void vlgTotales(const LineaVenta& l)
{
    CalcularTotalesKdx(l.kardexid, l.codcomp.isEmpty() ? QStringLiteral("FV") : l.codcomp, l.retfte, l.retiva,
                       l.retica, l.retcree);
}

// The header refreshed and both datasets positioned again on the invoice and the line. The lines
// follow their header's refresh; they are read again by themselves only when the header is not open.
void vlgReposicionar(const LineaVenta& l, const QString& dekardexid)
{
    TDatosF& f = DatosF();
    if (f.TVentas.isActive()) {
        f.TVentas.refresh();
        if (f.TVentas.field(QStringLiteral("KARDEXID")).asString() != l.kardexid)
            f.TVentas.locate(QStringLiteral("KARDEXID"), l.kardexid.toLongLong());
    } else if (f.TDVentas.isActive()) {
        f.TDVentas.refresh();
    }
    if (f.TDVentas.isActive())
        f.TDVentas.locate(QStringLiteral("DEKARDEXID"), dekardexid.toLongLong());
}

// The line event; when a script ran, the totals and the datasets follow what it changed.
void vlgEvento(const LineaVenta& l, const QString& dekardexid, const QString& accion, bool totales)
{
    TGlobalC& g = GlobalC();
    g.ParametroEvento1 = l.kardexid;
    g.ParametroEvento2 = dekardexid;
    g.ParametroEvento3 = accion;
    if (!g.EjecutarEvento(QStringLiteral("EDIT_DEFACVTA")))
        return;
    if (totales)
        vlgTotales(l);
    vlgReposicionar(l, dekardexid);
}

// A new line: insert, companions and totals commit together; what shows the result comes after.
[[noreturn]] void vlgNuevaLinea(db::DataSet& ds, LineaVenta& l)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QList<FilaCombo> combos = ElegirCombosLinea(l);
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
            GrabarCombosLinea(dekardexid, combos);
            vlgExtension(l, dekardexid);
            ObsequiosLinea(l);
            if (l.remisionTexto.isEmpty())
                globali::ExpandirComboLinea(l.matid, dekardexid);
            vlgTotales(l);
            tx.commit();
        } catch (const db::Abort&) {
            tx.rollback();
            if (DatosF().TDVentas.isActive())
                DatosF().TDVentas.refresh();
            throw;
        } catch (const db::Error& e) {
            tx.rollback();
            if (DatosF().TDVentas.isActive())
                DatosF().TDVentas.refresh();
            dialogs::current().error(e.message());
            throw db::Abort();
        }
    }
    // Audited once the line exists.
    g.GrabarLogAudi(QStringLiteral("Insertar Artículo ") + l.codigo + QStringLiteral(" Cant. ") + vlgMonto(l.canmat) +
                    vlgDocumento(l));
    vlgReposicionar(l, dekardexid);
    vlgUnidadAuxiliar(l, dekardexid);
    patron::actualizarForma(kVlgForma, QStringLiteral("MostrarDatosLinea"));
    vlgEvento(l, dekardexid, QStringLiteral("I"), true);
    if (l.observart)
        patron::actualizarForma(kVlgForma, QStringLiteral("BtnObsmatClick"));
    UmbralPrefijoElectronico(l, 0);
    if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
        patron::presionarNavegador(kVlgForma, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
    patron::actualizarForma(kVlgForma, QStringLiteral("MostrarDif"));
    throw db::Abort();
}

// The base of the edited line with its new values.
double vlgBaseEditada(db::DataSet& ds)
{
    return ds.field(QStringLiteral("PRECIOBASE")).asFloat() * ds.field(QStringLiteral("CANLISTA")).asFloat();
}

} // namespace

void DVentasBeforePost(db::DataSet& ds)
{
    LineaVenta l;
    {
        // The checks read in one transaction rather than one of their own per statement.
        db::TransactionGuard lectura(DatosC().BDActual, GlobalC().TD1);
        ValidarLineaVenta(ds, l);
        lectura.commit();
    }
    if (l.nueva)
        vlgNuevaLinea(ds, l);
    // Edited line: its companions now; the dataset writes the line and the after-post applies it.
    CombosLineaEditada(l);
    vlgUnidadAuxiliar(l, l.dekardexid);
    {
        db::Database& bd = DatosC().BDActual;
        db::TransactionGuard tx(bd, GlobalC().TD1);
        vlgExtension(l, l.dekardexid);
        tx.commit();
    }
    UmbralPrefijoElectronico(l, vlgBaseEditada(ds));
    GlobalC().LimpiarCamposTexto(ds);
}

void DVentasAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    TDatosF& f = DatosF();
    LineaVenta l;
    db::DataSet& v = f.TVentas;
    l.kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    l.codcomp = v.field(QStringLiteral("CODCOMP")).asString().trimmed();
    l.prefijo = v.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    l.numero = v.field(QStringLiteral("NUMERO")).asString().trimmed();
    l.retfte = v.field(QStringLiteral("RETFTE")).asFloat();
    l.retiva = v.field(QStringLiteral("RETIVA")).asFloat();
    l.retica = v.field(QStringLiteral("RETICA")).asFloat();
    l.retcree = v.field(QStringLiteral("RETCREE")).asFloat();
    const QString dekardexid = ds.field(QStringLiteral("DEKARDEXID")).asString();
    const QString codigo = g.ConsultarCampo(ds.field(QStringLiteral("MATID")).asString(), QStringLiteral("MATERIAL"),
                                            QStringLiteral("CODIGO"), QStringLiteral("MATID"));
    if (ds.applyUpdates(-1) > 0) {
        ds.cancelUpdates();
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
        dialogs::current().warning(QStringLiteral("Posiblemente otro usuario está editando este registro. Si no es así "
                                                  "pulse el botón refrescar antes de editarlo"));
    } else {
        g.GrabarLogAudi(QStringLiteral("Editar Artículo ") + codigo + QStringLiteral(" en Venta No.") + l.prefijo + l.numero);
        vlgTotales(l);
        vlgReposicionar(l, dekardexid);
        patron::actualizarForma(kVlgForma, QStringLiteral("MostrarDif"));
        const QString descuentoAnt = f.ValorGuardado(QStringLiteral("TDVentas"), QStringLiteral("DESCUENTO"));
        const QString cantidadAnt = f.ValorGuardado(QStringLiteral("TDVentas"), QStringLiteral("CANMAT"));
        const double descuento = ds.field(QStringLiteral("DESCUENTO")).asFloat();
        const double cantidad = ds.field(QStringLiteral("CANMAT")).asFloat();
        if (descuento != descuentoAnt.toDouble())
            g.GrabarLogAudi(QStringLiteral("Cambia descuento de ") + descuentoAnt + QStringLiteral(" a ") +
                            QString::number(descuento, 'g', 15));
        if (cantidad != cantidadAnt.toDouble())
            g.GrabarLogAudi(QStringLiteral("FV.") + l.prefijo + l.numero + QStringLiteral(" Articulo.") + codigo +
                            QStringLiteral(" Cambia Cant. de ") + vlgMonto(cantidadAnt.toDouble()) + QStringLiteral(" a ") +
                            vlgMonto(cantidad));
    }
    vlgEvento(l, dekardexid, QStringLiteral("E"), false);
}

void InstalarReglasLineasVentas(TDatosF& datos)
{
    datos.ReglasGrabacion.insert(QStringLiteral("DVentasBeforePost"), DVentasBeforePost);
    datos.ReglasGrabacion.insert(QStringLiteral("DVentasAfterPost"), DVentasAfterPost);
    datos.ReglasGrabacion.insert(QStringLiteral("DPedVentasBeforePost"), DPedVentasBeforePost);
    datos.ReglasGrabacion.insert(QStringLiteral("DCotizacionBeforePost"), DCotizacionBeforePost);
    datos.ReglasGrabacion.insert(QStringLiteral("RemSalidaBeforePost"), RemSalidaBeforePost);
    datos.ReglasGrabacion.insert(QStringLiteral("DRemSalidaBeforePost"), DRemSalidaBeforePost);
}

} // namespace TDatosFAux
