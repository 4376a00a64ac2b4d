// Save rules of purchase requisitions: header with its numbering, lines followed by the totals.
#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Reglas.h"
#include "sales/U_DatosF_Patrones.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux_Compras.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace {

const QString kFormaReq = QStringLiteral("TRequisicionCompra");

[[noreturn]] void rqRechazar(const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    if (!control.isNull())
        patron::enfocar(kFormaReq, control);
    throw db::Abort();
}

QString rqCaja(const char* control)
{
    return patron::textoForma(kFormaReq, QLatin1String(control));
}

QString rqTexto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString rqDocumento(db::DataSet& ds)
{
    return ds.field(QStringLiteral("CODPREFIJO")).asString() + ds.field(QStringLiteral("NUMERO")).asString();
}

QString rqNit(const QString& terid)
{
    return GlobalC().ConsultarCampo(terid, QStringLiteral("TERCEROS"), QStringLiteral("NIT"), QStringLiteral("TERID"));
}

QDate rqFechaTecleada(db::DataSet& ds)
{
    const QString t = rqCaja("EdFecha").trimmed();
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return ds.field(QStringLiteral("FECHA")).asDate();
}

void rqReleer(db::DataSet& ds, const char* llave)
{
    if (!ds.isActive() || ds.state() != db::DataSetState::Browse)
        return;
    const long long id = ds.field(QLatin1String(llave)).asInt64();
    ds.refresh();
    ds.locate(QLatin1String(llave), id);
}

// ------------------------------------------------------------------ header

void rqNuevo(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    ds.field(QStringLiteral("PERIODO")).setValue(g.PeriodoActual);
    ds.field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("RQ"));
    QString prefijo = g.PrefijosAdicionales.trimmed();
    if (prefijo.isEmpty())
        prefijo = g.LeerVariable(QStringLiteral("GPREFIJOTC") + g.NombreUsuario).trimmed();
    ds.field(QStringLiteral("CODPREFIJO")).setValue(prefijo);
    ds.field(QStringLiteral("SUCID")).setValue(g.SucursalActual);
    ds.field(QStringLiteral("AREADID")).setValue(1);
    ds.field(QStringLiteral("CENID")).setValue(1);
    for (const char* c : {"TOTAL", "RETFTE", "RETIVA", "RETICA", "RETCREE", "AJUSTEIVA", "AJUSTENETO", "AJUSTEBASE", "VRBASE",
                          "VRIVA", "VRRCREE"})
        ds.field(QLatin1String(c)).setValue(0);
    ds.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CO"));
    patron::ponerTexto(kFormaReq, QStringLiteral("lblNomTer"), QString());
    patron::ponerTexto(kFormaReq, QStringLiteral("lblNomTer2"), QString());
    patron::ponerTexto(kFormaReq, QStringLiteral("EdNitTer"), QStringLiteral("00"));
    patron::ponerTexto(kFormaReq, QStringLiteral("EdNitTer2"), QStringLiteral("00"));
    if (patron::FormaDuena* f = patron::forma(kFormaReq)) {
        f->ElegirItem(QStringLiteral("cmbFormapago"), 0);
        f->Mostrar(QStringLiteral("PContado"), true);
        f->Mostrar(QStringLiteral("PCredito"), false);
    }
    ds.field(QStringLiteral("USUACREA")).setValue(g.NombreUsuario);
}

// Values before the edit, for the change audits.
struct RqInicio {
    QString codcomp, prefijo, numero, cliente, vendedor, formaPago;
};
RqInicio& rqInicio()
{
    static RqInicio v;
    return v;
}

// No statement insert here leaves a spurious edit behind, so no edit start is swallowed: neither
// the user's first edit of a new requisition nor one after another document's insert.
void rqAntesDeEditar(db::DataSet& ds)
{
    GlobalC().GrabarLogAudi(QStringLiteral("Editar Requisición de Compra No. ") + rqDocumento(ds));
    rqInicio() = {ds.field(QStringLiteral("CODCOMP")).asString(), ds.field(QStringLiteral("CODPREFIJO")).asString(),
                  ds.field(QStringLiteral("NUMERO")).asString(),  ds.field(QStringLiteral("CLIENTE")).asString(),
                  ds.field(QStringLiteral("VENDEDOR")).asString(), ds.field(QStringLiteral("FORMAPAGO")).asString()};
}

QString rqConsultaBase()
{
    return QStringLiteral("SELECT K.*, T.NIT, T.NOMBRE FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                          "WHERE K.SUCID = %1 AND K.CODCOMP = 'RQ'")
        .arg(GlobalC().SucursalActual);
}

[[noreturn]] void rqInsertar(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
    QString kardexid;
    try {
        {
            db::TransactionGuard tx(bd, g.TD1);
            if (!g.InsertarRegistroFiltrado(ds, QStringLiteral("K"), rqConsultaBase(), 4)) {
                tx.rollback();
                throw db::Abort();
            }
            kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
            const QString siguiente = TGlobalC::SiguienteConsecutivo(bd, g.SucursalActual, QStringLiteral("RQ"), prefijo);
            if (QString::compare(siguiente, numero) <= 0)
                bd.execute(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = ? WHERE SUCID = ? AND CODCOMP = 'RQ' AND "
                                          "CODPREFIJO = ?"),
                           {numero, g.SucursalActual, prefijo});
            tx.commit();
        }
        g.GrabarLogAudi(QStringLiteral("Insertar Requisición de Compra No. ") + prefijo + numero);
        patron::actualizarForma(kFormaReq, QStringLiteral("Actualizalockup"));
        g.ParametroEvento1 = kardexid;
        if (g.EjecutarEvento(QStringLiteral("EDIT_FACREQINV"))) {
            ds.refresh();
            ds.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
        }
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(kFormaReq, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
    } catch (const db::Error& err) {
        if (err.isDuplicateKey())
            dialogs::current().warning(QStringLiteral("Número de Requisición YA EXISTE !!!"));
        else
            dialogs::current().error(err.message());
        if (ds.isActive() && ds.state() == db::DataSetState::Browse)
            ds.refresh();
    } catch (const db::Abort&) {
    }
    throw db::Abort();
}

void rqEditar(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const RqInicio& v = rqInicio();
    const QString ref = v.codcomp + QLatin1Char('-') + v.prefijo + QLatin1Char(' ') + v.numero;
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString();
    if (prefijo != v.prefijo)
        g.GrabarLogAudi(QStringLiteral("Cambia Prefijo de la Requisición de Compra No. ") + ref + QStringLiteral("(de ") + v.prefijo +
                        QStringLiteral(" a ") + prefijo);
    if (numero != v.numero)
        g.GrabarLogAudi(QStringLiteral("Cambia Número de la Requisición de CompraNo. ") + ref + QStringLiteral("( de ") + v.numero +
                        QStringLiteral(" a ") + numero + QStringLiteral(")"));
    const QString cliente = ds.field(QStringLiteral("CLIENTE")).asString();
    if (cliente != v.cliente)
        g.GrabarLogAudi(QStringLiteral("Cambia Cliente de la Requisición No. ") + ref + QStringLiteral(" de nit ") + rqNit(v.cliente) +
                        QStringLiteral(" a nit ") + rqNit(cliente));
    const QString vendedor = ds.field(QStringLiteral("VENDEDOR")).asString();
    if (vendedor != v.vendedor)
        g.GrabarLogAudi(QStringLiteral("Cambia Vendedor de la Requisición No. ") + ref + QStringLiteral(" de nit ") + rqNit(v.vendedor) +
                        QStringLiteral(" a nit ") + rqNit(vendedor));
    const QString formaPago = ds.field(QStringLiteral("FORMAPAGO")).asString();
    if (formaPago != v.formaPago)
        g.GrabarLogAudi(QStringLiteral("Cambia Forma de Pago de la Requisición No. ") + ref + QStringLiteral(" de ") + v.formaPago +
                        QStringLiteral(" a ") + formaPago);
    g.LimpiarCamposTexto(ds);
}

void rqAntesDeGrabar(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const bool insertando = ds.state() == db::DataSetState::Insert;
    if (ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed().isEmpty())
        rqRechazar(QStringLiteral("EdCodPrefijo"), QStringLiteral("Debe asignar un prefijo a la Cotización de Compra"));
    const QString tecleado = rqCaja("EdCodPrefijo").trimmed();
    if (!g.ExisteRegistro(tecleado, QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
        rqRechazar(QStringLiteral("EdCodPrefijo"), QStringLiteral("Prefijo de Cotización NO ES VALIDO!!!"));
    if (!g.PrefijosPermitidos.trimmed().isEmpty()) {
        bool permitido = false;
        for (const QString& p : g.PrefijosPermitidos.split(QLatin1Char(',')))
            permitido = permitido || p.trimmed() == tecleado;
        if (!permitido)
            rqRechazar(QString(), QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
    }
    if (ds.field(QStringLiteral("NUMERO")).asString().trimmed().isEmpty())
        rqRechazar(QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Número a la Cotización"));
    if (ds.field(QStringLiteral("FECHA")).isNull())
        rqRechazar(QStringLiteral("EdFecha"), QStringLiteral("Debe asignar una Fecha a la Cotización"));
    const QDate fecha = rqFechaTecleada(ds);
    if (insertando) {
        if (docf::MesDosDigitos(fecha) != docf::MesDelPeriodo(g.PeriodoActual.trimmed()))
            rqRechazar(QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Periodo Actual"));
    }
    ds.field(QStringLiteral("PERIODO")).setValue(docf::MesDosDigitos(ds.field(QStringLiteral("FECHA")).asDate()));
    if (fecha.year() != g.AnoFiscal)
        rqRechazar(QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));
    ds.field(QStringLiteral("CENID")).setValue(1);
    ds.field(QStringLiteral("AREADID")).setValue(1);
    const QString cliente =
        g.ConsultarCampo(rqCaja("EdNitTer").trimmed(), QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (cliente.isEmpty())
        rqRechazar(QStringLiteral("EdNitTer"), QStringLiteral("Cliente NO EXISTE!!!"));
    ds.field(QStringLiteral("CLIENTE")).setValue(cliente.toLongLong());
    const QString vendedor =
        g.ConsultarCampo(rqCaja("EdNitTer2").trimmed(), QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (vendedor.isEmpty())
        rqRechazar(QStringLiteral("EdNitTer2"), QStringLiteral("Vendedor NO EXISTE!!!"));
    ds.field(QStringLiteral("VENDEDOR")).setValue(vendedor.toLongLong());
    const QString formaPago = ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed();
    if (formaPago == QLatin1String("CR") && ds.field(QStringLiteral("FECVENCE")).isNull())
        rqRechazar(QStringLiteral("DBFecVen"), QStringLiteral("Debe asignar la Fecha de Vencimiento"));
    if (formaPago == QLatin1String("CO"))
        ds.field(QStringLiteral("BCOID")).setValue(1);
    if (insertando)
        rqInsertar(ds);
    rqEditar(ds);
}

void rqDespuesDeGrabar(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    g.ActualizarRegistro(ds);
    g.ParametroEvento1 = kardexid;
    if (g.EjecutarEvento(QStringLiteral("EDIT_FACREQINV")) && DatosI().TDRequisicionCompra.isActive())
        DatosI().TDRequisicionCompra.refresh();
}

// The requisition goes with its lines and their companion rows; its number is not given back.
void rqAntesDeEliminar(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    if (dialogs::current().confirm(QStringLiteral("Eliminar Requisición de Compra"))) {
        db::Database& bd = DatosC().BDActual;
        const long long kardexid = ds.field(QStringLiteral("KARDEXID")).asInt64();
        const QString documento = rqDocumento(ds);
        try {
            db::TransactionGuard tx(bd, g.TD1);
            bd.execute(QStringLiteral("DELETE FROM DEKARDEXSELF WHERE DEKARDEXID IN (SELECT DEKARDEXID FROM DEKARDEX WHERE KARDEXID = ?)"),
                       {kardexid});
            bd.execute(QStringLiteral("DELETE FROM DEKARDEX WHERE KARDEXID = ?"), {kardexid});
            bd.execute(QStringLiteral("DELETE FROM KARDEXSELF WHERE KARDEXID = ?"), {kardexid});
            bd.execute(QStringLiteral("DELETE FROM KARDEX WHERE KARDEXID = ?"), {kardexid});
            g.GrabarLogAudi(QStringLiteral("Borrar Requisición de Compra No. ") + documento);
            tx.commit();
        } catch (const db::Error& e) {
            ds.cancelUpdates();
            dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar la Requisición: ") + e.message());
        }
        ds.refresh();
        if (DatosI().TDRequisicionCompra.isActive())
            DatosI().TDRequisicionCompra.refresh();
    }
    patron::enfocar(kFormaReq);
    throw db::Abort();
}

void rqDespuesDeDesplazar(db::DataSet&)
{
    TGlobalC& g = GlobalC();
    if (patron::formaVisible(kFormaReq, QStringLiteral("DBGdDatos")) && !g.GrillaEnfocada) {
        patron::enfocar(kFormaReq, QStringLiteral("EdBuscar"));
        patron::enfocar(kFormaReq, QStringLiteral("DBGdDatos"));
        g.GrillaEnfocada = true;
    }
}

void rqCalcular(db::DataSet& ds)
{
    if (!patron::formaVisible(kFormaReq))
        return;
    auto v = [&ds](const char* c) { return ds.field(QLatin1String(c)).asFloat(); };
    ds.field(QStringLiteral("VRTOTAL")).setValue(v("VRBASE") + v("VRIVA") + v("VRICONSUMO") + v("AJUSTEBASE") + v("AJUSTEIVA"));
    ds.field(QStringLiteral("VRDCTOS")).setValue(v("VRRFTE") + v("VRRIVA") + v("VRRCREE") + v("VRRICA"));
    ds.field(QStringLiteral("NETOIVA")).setValue(v("VRIVA") + v("AJUSTEIVA"));
    ds.field(QStringLiteral("NETO")).setValue(v("TOTAL") + v("AJUSTENETO"));
    ds.field(QStringLiteral("NETOBASE")).setValue(v("VRBASE") + v("AJUSTEBASE"));
}

// ------------------------------------------------------------------ lines

db::DataSet& rqEncabezado()
{
    return DatosI().TRequisicionCompra;
}

QString rqNota()
{
    db::DataSet& h = rqEncabezado();
    return h.isActive() ? rqDocumento(h) : QString();
}

// The requisition's totals from its stored lines, then the header re-read.
void rqTotales()
{
    db::DataSet& h = rqEncabezado();
    if (!h.isActive() || !hasDatosF())
        return;
    DatosF().CalcularTotKdx(h.field(QStringLiteral("KARDEXID")).asString(), h.field(QStringLiteral("CODCOMP")).asString(),
                            h.field(QStringLiteral("RETFTE")).asFloat(), h.field(QStringLiteral("RETIVA")).asFloat(),
                            h.field(QStringLiteral("RETICA")).asFloat(), h.field(QStringLiteral("RETCREE")).asFloat());
    rqReleer(h, "KARDEXID");
}

bool rqEventoLinea(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    g.ParametroEvento1 = rqEncabezado().isActive() ? rqEncabezado().field(QStringLiteral("KARDEXID")).asString() : QString();
    g.ParametroEvento2 = ds.field(QStringLiteral("DEKARDEXID")).asString();
    return g.EjecutarEvento(QStringLiteral("EDIT_DEFACREQINV"));
}

void rqlNueva(db::DataSet& ds)
{
    for (const char* c : {"PRECIOLISTA", "PRECIOEXCENTO", "PRECIOICONSUMO", "PRECIOBASE", "PRECIOIVA", "DESCUENTO", "REMTOTFAC",
                          "DAJUSTEBASE"})
        ds.field(QLatin1String(c)).setValue(0);
    ds.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
}

void rqlAntesDeGrabar(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString codigo = rqCaja("EdArticulo").trimmed();
    if (codigo.isEmpty())
        rqRechazar(QStringLiteral("EdArticulo"), QStringLiteral("Debe asignar el Código del Artículo"));
    const QVariantList a = docf::PrimeraFila(QStringLiteral("SELECT M.MATID, M.FACTOR, S.INACTIVO, M.CHKUNIDADAUX FROM MATERIAL M "
                                                 "LEFT JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :P1 WHERE M.CODIGO = :P0"),
                                  {codigo, g.SucursalActual});
    if (a.isEmpty())
        rqRechazar(QStringLiteral("EdArticulo"), QStringLiteral("El Artículo No. ") + codigo + QStringLiteral(" no existe"));
    if (rqTexto(a[2]) == QLatin1String("S"))
        rqRechazar(QStringLiteral("EdArticulo"), QStringLiteral("Artículo Inactivo. No permite Movimientos "));
    ds.field(QStringLiteral("MATID")).setValue(a[0].toLongLong());
    const QString codBodega = rqCaja("EdBodega").trimmed();
    if (codBodega.isEmpty())
        rqRechazar(QStringLiteral("EdBodega"), QStringLiteral("Debe asignar el Código de la Bodega"));
    const QString bodid = rqTexto(docf::PrimeraFila(QStringLiteral("SELECT BODID FROM BODEGA WHERE CODIGO = :P0"), {codBodega}).value(0));
    if (bodid.isEmpty())
        rqRechazar(QStringLiteral("EdBodega"), QStringLiteral("La Bodega No. ") + codBodega + QStringLiteral(" no existe"));
    ds.field(QStringLiteral("BODID")).setValue(bodid.toLongLong());
    if (ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("M") && a[1].isNull())
        rqRechazar(QStringLiteral("cmbTipund"), QStringLiteral("El articulo no tiene factor para unidad mayor"));
    const db::DataField& precio = ds.field(QStringLiteral("PRECIOLISTA"));
    if (!precio.isNull() && precio.asFloat() <= 0)
        rqRechazar(QStringLiteral("DBVrUnidad"), QStringLiteral("El Valor Unitario del Artículo debe ser mayor a 0"));
    const db::DataField& cantidad = ds.field(QStringLiteral("CANLISTA"));
    if (!cantidad.isNull() && cantidad.asFloat() <= 0)
        rqRechazar(QStringLiteral("DBCantidad"), QStringLiteral("La cantidad del Artículo debe ser mayor a 0"));
    QString porc = rqCaja("edPorcIva").trimmed();
    const QString porcTecleado = rqCaja("edPorcIva");
    porc.remove(QLatin1Char(','));
    bool ok = false;
    const double p = porc.toDouble(&ok);
    if (!ok || docf::PrimeraFila(QStringLiteral("SELECT FIRST 1 TIPOIVAID FROM TIPOIVA WHERE PORCIVA = :P0"), {p}).isEmpty())
        rqRechazar(QStringLiteral("edPorcIva"), QStringLiteral("No existe un tipo de iva con porcentaje ") + porcTecleado);
    if (ds.field(QStringLiteral("REMTOTFAC")).isNull())
        ds.field(QStringLiteral("REMTOTFAC")).setValue(0);

    if (ds.state() != db::DataSetState::Insert) {
        g.LimpiarCamposTexto(ds);
        if (rqTexto(a[3]) == QLatin1String("S") && TDatosFAuxInv::dialogosCompras().UnidadAuxiliar)
            TDatosFAuxInv::dialogosCompras().UnidadAuxiliar(QStringLiteral("dekardex"), ds.field(QStringLiteral("DEKARDEXID")).asString());
        return;
    }
    if (ds.field(QStringLiteral("KARDEXID")).isNull() && rqEncabezado().isActive())
        ds.field(QStringLiteral("KARDEXID")).setValue(rqEncabezado().field(QStringLiteral("KARDEXID")).asInt64());
    if (!g.InsertarRegistro(ds, 0))
        throw db::Abort();
    g.GrabarLogAudi(QStringLiteral("701"), QStringLiteral("Insertar Artículo en Requisición de Compra No. ") + rqNota());
    rqTotales();
    patron::actualizarForma(kFormaReq, QStringLiteral("ActualizalockupDe"));
    if (rqEventoLinea(ds)) {
        ds.refresh();
        rqTotales();
    }
    if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
        patron::presionarNavegador(kFormaReq, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
    throw db::Abort();
}

void rqlDespuesDeGrabar(db::DataSet& ds)
{
    if (ds.applyUpdates(-1) > 0) {
        ds.cancelUpdates();
        patron::presionarNavegador(kFormaReq, QStringLiteral("DBNavigatorDe"), QStringLiteral("Cancel"));
        dialogs::current().warning(TDatosI::MensajeOtroUsuario());
    } else {
        GlobalC().GrabarLogAudi(QStringLiteral("702"), QStringLiteral("Editar Artículo en Requisición No.") + rqNota());
        rqTotales();
    }
    if (rqEventoLinea(ds))
        ds.refresh();
}

void rqlAntesDeEliminar(db::DataSet& ds)
{
    if (!dialogs::current().confirm(QStringLiteral("Eliminar Artículo de la Requisición"))) {
        patron::enfocar(kFormaReq);
        throw db::Abort();
    }
    TDatosI& d = DatosI();
    d.SerialesBorrar = rqTexto(
        docf::PrimeraFila(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {ds.field(QStringLiteral("DEKARDEXID")).asInt64()})
            .value(0));
    const QString articulo = rqCaja("EdArticulo");
    GlobalC().GrabarLogAudi(QStringLiteral("Borrar Artículo ") + articulo +
                            (d.SerialesBorrar.isEmpty() ? QString() : QStringLiteral(" con lote/Serial ") + d.SerialesBorrar) +
                            QStringLiteral(" en Requisición No. ") + rqNota());
    patron::enfocar(kFormaReq);
}

void rqlDespuesDeEliminar(db::DataSet& ds)
{
    if (ds.applyUpdates(-1) > 0) {
        ds.cancelUpdates();
        ds.refresh();
        dialogs::current().warning(TDatosI::MensajeOtroUsuario());
        throw db::Abort();
    }
    rqTotales();
}

void rqlCalcular(db::DataSet& ds)
{
    if (!patron::formaVisible(kFormaReq) || patron::formaVisible(kFormaReq, QStringLiteral("DBGdDatos")))
        return;
    if (ds.field(QStringLiteral("MATID")).isNull() || ds.field(QStringLiteral("BODID")).isNull())
        return;
    try {
        const QVariantList m = docf::PrimeraFila(QStringLiteral("SELECT M.CODIGO, M.DESCRIP, M.UNIMAY, M.UNIDAD, B.CODIGO FROM MATERIAL M, "
                                                     "BODEGA B WHERE M.MATID = :P0 AND B.BODID = :P1"),
                                      {ds.field(QStringLiteral("MATID")).asInt64(), ds.field(QStringLiteral("BODID")).asInt64()});
        if (m.isEmpty())
            return;
        ds.field(QStringLiteral("codarticulo")).setValue(rqTexto(m[0]));
        ds.field(QStringLiteral("Nomarticulo")).setValue(rqTexto(m[1]));
        const bool detal = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
        ds.field(QStringLiteral("Nomunidad")).setValue(rqTexto(detal ? m[3] : m[2]).left(3));
        ds.field(QStringLiteral("Codbodega")).setValue(rqTexto(m[4]));
    } catch (const db::Error&) {
        // Names beside the line are not worth an error.
    }
}

} // namespace

void enlazarDatosIRequisicion(TDatosI& datos)
{
    db::DataSet& h = datos.TRequisicionCompra;
    h.beforeEdit = rqAntesDeEditar;
    h.beforePost = rqAntesDeGrabar;
    h.afterPost = rqDespuesDeGrabar;
    h.beforeDelete = rqAntesDeEliminar;
    h.afterScroll = rqDespuesDeDesplazar;
    h.onCalcFields = rqCalcular;
    h.onNewRecord = rqNuevo;
    db::DataSet& l = datos.TDRequisicionCompra;
    l.beforePost = rqlAntesDeGrabar;
    l.afterPost = rqlDespuesDeGrabar;
    l.beforeDelete = rqlAntesDeEliminar;
    l.afterDelete = rqlDespuesDeEliminar;
    l.onCalcFields = rqlCalcular;
    l.onNewRecord = rqlNueva;
}
