// Sales orders and layaways (TPedVentas, TDPedVentas) and sales quotes (TCotizacion, TDCotizacion):
// their header save rules live here, their line rules with the document save rules.
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_DocVentas.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DatosF_VentaRapida.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDate>

namespace {

const docf::Documento& pvDoc(bool cotizacion)
{
    static const docf::Documento pedido = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TPedidosVentas");
        x.etiqueta = QStringLiteral("Pedido de Venta");
        return x;
    }();
    static const docf::Documento cot = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TCotizaciones");
        x.etiqueta = QStringLiteral("Cotización");
        return x;
    }();
    return cotizacion ? cot : pedido;
}

QString pvTexto(bool cot, const char* control)
{
    return patron::textoForma(pvDoc(cot).forma, QString::fromLatin1(control)).trimmed();
}

[[noreturn]] void pvRechazar(bool cot, const QString& control, const QString& mensaje)
{
    docf::Rechazar(pvDoc(cot).forma, control, mensaje);
}

QVariant pvId(const QString& sql, const QVariant& v)
{
    return ventarapida::Valor(sql, {v});
}

QString pvNit(const QString& terid)
{
    return terid.trimmed().isEmpty()
               ? QString()
               : ventarapida::Valor(QStringLiteral("SELECT NIT FROM TERCEROS WHERE TERID = ?"), {terid.toLongLong()})
                     .toString()
                     .trimmed();
}

// What the header checks hand to the insert and edit paths.
struct PvEncabezado {
    QString pedido;      // customer's order reference
    QVariant listaPrecio; // quote's price list id (invalid: none)
};

// Steps 1-15 of the order rule and 1-13 of the quote rule.
PvEncabezado pvValidar(db::DataSet& ds, bool cot)
{
    TGlobalC& g = GlobalC();
    const bool nuevo = ds.state() == db::DataSetState::Insert;
    const QString que = cot ? QStringLiteral("a la Cotización") : QStringLiteral("al Pedido de Venta");
    const QString prefijo = pvTexto(cot, "EdCodPrefijo").isEmpty() ? ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed()
                                                                   : pvTexto(cot, "EdCodPrefijo");
    if (ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed().isEmpty())
        pvRechazar(cot, QStringLiteral("EdCodPrefijo"),
                   cot ? QStringLiteral("Debe asignar un prefijo a la Cotización")
                       : QStringLiteral("Debe asignar un prefijo al Pedido de Venta"));
    auto permitido = [&] {
        if (!g.PrefijosPermitidos.trimmed().isEmpty() && !g.PrefijoPermitido(prefijo)) {
            dialogs::current().warning(QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
            throw db::Abort();
        }
    };
    auto valido = [&] {
        if (!g.ExisteRegistro(prefijo, QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
            pvRechazar(cot, QStringLiteral("EdCodPrefijo"),
                       cot ? QStringLiteral("Prefijo de Cotización NO ES VALIDO!!!")
                           : QStringLiteral("Prefijo de Pedido de Venta NO ES VALIDO!!!"));
    };
    if (cot) {
        valido();
        permitido();
    } else {
        permitido();
        valido();
    }
    if (ds.field(QStringLiteral("NUMERO")).asString().trimmed().isEmpty())
        pvRechazar(cot, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Número ") + que);
    if (ds.field(QStringLiteral("FECHA")).isNull())
        pvRechazar(cot, QStringLiteral("EdFecha"), QStringLiteral("Debe asignar una Fecha ") + que);
    const QDate fecha = ds.field(QStringLiteral("FECHA")).asDate();
    const QString mes = docf::MesDosDigitos(fecha);
    const QString periodo = g.PeriodoActual.trimmed().rightJustified(2, QLatin1Char('0'));
    const QString fueraPeriodo = QStringLiteral("Fecha no Corresponde al Periodo Actual");
    if (cot) {
        if (nuevo) {
            if (mes != docf::MesDelPeriodo(periodo))
                pvRechazar(cot, QStringLiteral("EdFecha"), fueraPeriodo);
        }
        ds.field(QStringLiteral("PERIODO")).setValue(mes);
        if (fecha.year() != g.AnoFiscal)
            pvRechazar(cot, QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));
        ds.field(QStringLiteral("CENID")).setValue(1);
        ds.field(QStringLiteral("AREADID")).setValue(1);
    } else {
        if (periodo == QLatin1String("00")) {
            if (nuevo)
                ds.field(QStringLiteral("PERIODO")).setValue(QStringLiteral("00"));
        } else {
            if (mes != docf::MesDelPeriodo(periodo))
                pvRechazar(cot, QStringLiteral("EdFecha"), fueraPeriodo);
            ds.field(QStringLiteral("PERIODO")).setValue(mes);
        }
        if (fecha.year() != g.AnoFiscal && periodo != QLatin1String("00"))
            pvRechazar(cot, QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));
    }
    // Third parties.
    const QVariant cliente = pvId(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = ?"), pvTexto(cot, "EdNitTer"));
    if (!cliente.isValid())
        pvRechazar(cot, QStringLiteral("EdNitTer"), QStringLiteral("Cliente NO EXISTE!!!"));
    ds.field(QStringLiteral("CLIENTE")).setValue(cliente);
    const QString nitVendedor = pvTexto(cot, "EdNitTer2");
    const QVariant vendedor = pvId(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = ?"), nitVendedor);
    if (!vendedor.isValid())
        pvRechazar(cot, QStringLiteral("EdNitTer2"), QStringLiteral("Vendedor NO EXISTE!!!"));
    ds.field(QStringLiteral("VENDEDOR")).setValue(vendedor);
    if (g.LeerVariable(QStringLiteral("VALTERCVEND")).trimmed() == QLatin1String("S") &&
        pvId(QStringLiteral("SELECT VENDED FROM TERCEROS WHERE TERID = ?"), vendedor).toString().trimmed() != QLatin1String("S"))
        pvRechazar(cot, QStringLiteral("EdNitTer2"), QStringLiteral("Tercero ") + nitVendedor + QStringLiteral(" no es Tipo Vendedor!!!"));
    if (!cot) {
        const QVariant despachar = pvId(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = ?"), pvTexto(cot, "EdDespachar"));
        if (!despachar.isValid())
            pvRechazar(cot, QStringLiteral("EdDespachar"), QStringLiteral("Tercero Despachar a NO EXISTE"));
        ds.field(QStringLiteral("DESPACHAR_A")).setValue(despachar);
    }
    // Payment.
    if (ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed() == QLatin1String("CO")) {
        const QVariant banco = pvId(QStringLiteral("SELECT BCOID FROM BANCO WHERE CODIGO = ?"), pvTexto(cot, "EdBanco"));
        if (!banco.isValid())
            pvRechazar(cot, QStringLiteral("EdBanco"), QStringLiteral("Banco NO EXISTE!!!"));
        ds.field(QStringLiteral("BCOID")).setValue(banco);
    } else if (ds.field(QStringLiteral("FECVENCE")).isNull()) {
        pvRechazar(cot, QStringLiteral("DBFecVen"), QStringLiteral("Debe asignar la Fecha de Vencimiento"));
    }
    PvEncabezado e;
    if (cot) {
        const QString lista = pvTexto(cot, "Edpresupuesto");
        if (!lista.isEmpty()) {
            e.listaPrecio = pvId(QStringLiteral("SELECT LISTPRECID FROM LISTPREC WHERE CODIGO = ?"), lista);
            if (!e.listaPrecio.isValid())
                pvRechazar(cot, QStringLiteral("Edpresupuesto"), QStringLiteral("Presupuesto NO EXISTE!!!"));
        }
        return e;
    }
    const QString ica = pvTexto(cot, "DBCODICA");
    if (!ica.isEmpty()) {
        const QVariant id = pvId(QStringLiteral("SELECT TIPOICA2ID FROM TIPOICA2 WHERE CODICA = ?"), ica);
        if (!id.isValid())
            pvRechazar(cot, QStringLiteral("DBCODICA"), QStringLiteral("Tipo de Ica NO EXISTE!!!"));
        ds.field(QStringLiteral("TIPOICA2ID")).setValue(id);
    } else {
        ds.field(QStringLiteral("TIPOICA2ID")).clear();
    }
    const QString cree = pvTexto(cot, "EdRCree");
    if (!cree.isEmpty()) {
        const QVariant id = pvId(QStringLiteral("SELECT TIPOCREEID FROM TIPOCREE WHERE CODCREE = ?"), cree);
        if (!id.isValid())
            pvRechazar(cot, QStringLiteral("EdRCree"), QStringLiteral("Tipo de CREE NO EXISTE!!!"));
        ds.field(QStringLiteral("TIPOCREEID")).setValue(id);
    } else {
        ds.field(QStringLiteral("TIPOCREEID")).clear();
    }
    e.pedido = pvTexto(cot, "Edpedido");
    return e;
}

void pvExtension(const QString& kardexid, const char* columna, const QVariant& valor)
{
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO KARDEXSELF (KARDEXID, %1) VALUES (?, ?) MATCHING (KARDEXID)")
                                  .arg(QString::fromLatin1(columna)),
                              {kardexid.toLongLong(), valor});
}

bool pvApartados()
{
    TGlobalC& g = GlobalC();
    return g.BanderaCargada(QStringLiteral("GAPARTADO")) || g.BanderaCargada(QStringLiteral("GAPARTADOUSU"));
}

bool pvNumeraApartado(const QString& prefijo)
{
    TGlobalC& g = GlobalC();
    return pvApartados() && g.LeerVariable(QStringLiteral("GCHKCONSECAPARTA") + g.NombreUsuario).trimmed() == QLatin1String("S") &&
           prefijo.trimmed() == g.TextoCargado(QStringLiteral("GPREFIJOT")).trimmed();
}

// Raises the series to `numero` when its next number is not greater, in the caller's transaction;
// a series another workstation holds makes the save fail rather than share a number.
void pvRegistrarNumero(const QString& codcomp, const QString& prefijo, const QString& numero)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    for (int intento = 0; intento < 3; ++intento) {
        const QString siguiente = TGlobalC::SiguienteConsecutivo(bd, g.SucursalActual, codcomp, prefijo);
        if (QString::compare(siguiente, numero) > 0)
            return;
        if (siguiente == numero ? TGlobalC::GrabarConsecutivo(bd, g.SucursalActual, codcomp, prefijo, numero)
                                : TGlobalC::CambiarConsecutivo(bd, g.SucursalActual, codcomp, prefijo,
                                                               TGlobalC::LeerConsecutivo(bd, g.SucursalActual, codcomp, prefijo),
                                                               numero))
            return;
    }
    throw db::Error(QStringLiteral("El consecutivo de ") + codcomp + prefijo +
                    QStringLiteral(" está ocupado por otra estación. Intente grabar de nuevo."));
}

QString pvConsulta(bool cot)
{
    TGlobalC& g = GlobalC();
    TDatosF& f = DatosF();
    const auto& cond = cot ? f.CondicionCotizaciones : f.CondicionPedVentas;
    QString condicion = cond ? cond() : QString();
    if (condicion.trimmed().isEmpty())
        condicion = QStringLiteral("k.SUCID = %1 AND k.CODCOMP = '%2'").arg(g.SucursalActual).arg(cot ? QStringLiteral("CT")
                                                                                                      : QStringLiteral("PV"));
    return (cot ? QStringLiteral("SELECT k.*,t.nit,t.nombre FROM kardex k, terceros t WHERE t.terid= k.cliente AND ")
                : QStringLiteral("SELECT k.*,t.nit,t.nombre,ven.nombre nomven FROM kardex k, terceros t,terceros ven WHERE "
                                 "t.terid= k.cliente AND k.vendedor=ven.terid AND ")) +
           condicion;
}

[[noreturn]] void pvInsertar(db::DataSet& ds, bool cot, const PvEncabezado& e)
{
    TGlobalC& g = GlobalC();
    TDatosF& f = DatosF();
    const docf::Documento& doc = pvDoc(cot);
    db::Database& bd = DatosC().BDActual;
    const QString codcomp = ds.field(QStringLiteral("CODCOMP")).asString().trimmed();
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    long long id = 0;
    try {
        db::TransactionGuard tx(bd, g.TD1);
        QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
        const bool apartado = !cot && pvNumeraApartado(prefijo);
        if (!cot && g.LeerVariable(QStringLiteral("GACTCONSECPV")).trimmed() == QLatin1String("S")) {
            const QVariant tomado = ventarapida::Valor(
                QStringLiteral("SELECT FIRST 1 1 FROM KARDEX WHERE CODCOMP = 'PV' AND CODPREFIJO = ? AND NUMERO = ?"),
                {prefijo, numero});
            if (tomado.isValid()) {
                numero = apartado ? TGlobalC::IncrementarConsecutivo(
                                        g.LeerVariable(QStringLiteral("GCONSECAPARTA") + g.NombreUsuario).trimmed())
                                  : TGlobalC::IncrementarConsecutivo(
                                        ventarapida::Valor(QStringLiteral("SELECT MAX(NUMERO) FROM KARDEX WHERE CODCOMP = 'PV' "
                                                                          "AND CODPREFIJO = ? AND SUCID = ?"),
                                                           {prefijo, g.SucursalActual})
                                            .toString()
                                            .trimmed());
                ds.field(QStringLiteral("NUMERO")).setValue(numero);
            }
        }
        id = ventarapida::InsertarFila(ds, QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"));
        if (apartado)
            g.GrabarVariable(QStringLiteral("GCONSECAPARTA") + g.NombreUsuario, numero);
        else
            pvRegistrarNumero(codcomp, prefijo, numero);
        // A quote keeps its price list from its first save, as an edited one does.
        if (cot && e.listaPrecio.isValid())
            pvExtension(QString::number(id), "LISTPRECID", e.listaPrecio);
        tx.commit();
        g.GrabarLogAudi((cot ? QStringLiteral("Insertar Cotización No. ") : QStringLiteral("Insertar Pedido de Venta No. ")) +
                        codcomp + prefijo + numero);
    } catch (const db::Error& err) {
        if (err.isDuplicateKey())
            dialogs::current().warning(cot ? QStringLiteral("Número de Cotización YA EXISTE !!!")
                                           : QStringLiteral("Número de Pedido de Venta YA EXISTE !!!"));
        else
            dialogs::current().error(err.message());
        g.NoEditar = true;
        throw db::Abort();
    }
    const QString kardexid = QString::number(id);
    const QString formaPago = ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed();
    const QVariant fecha = ds.field(QStringLiteral("FECHA")).value();
    const bool apartadoDoc = ds.field(QStringLiteral("APARTADO")).asString().trimmed() == QLatin1String("S");
    ds.cancel();
    ds.close();
    ds.setCommandText(pvConsulta(cot));
    ds.open();
    ds.locate(QStringLiteral("KARDEXID"), id);
    const QString rutina = cot ? QStringLiteral("ActualizalockupCotizaciones") : QStringLiteral("ActualizalockupPedVentas");
    patron::actualizarForma(doc.forma, rutina);
    if (!cot) {
        if (formaPago != QLatin1String("CR") && pvTexto(cot, "EdNitTer") == g.TextoCargado(QStringLiteral("GCLIENTECON")).trimmed() &&
            f.MostrarClienteContado) {
            f.MostrarClienteContado(kardexid);
            patron::actualizarForma(doc.forma, rutina);
            ds.refresh();
        }
        if (pvApartados() && apartadoDoc && f.MostrarAnticipo)
            f.MostrarAnticipo(fecha.toDate());
    }
    g.ParametroEvento1 = kardexid;
    if (g.EjecutarEvento(cot ? QStringLiteral("EDIT_FACCOT") : QStringLiteral("EDIT_PEDVTA")))
        ds.refresh();
    if (!cot && !e.pedido.isEmpty()) {
        try {
            pvExtension(kardexid, "PEDIDO", e.pedido);
        } catch (const db::Error& err) {
            dialogs::current().error(err.message());
        }
        patron::actualizarForma(doc.forma, rutina);
    }
    ds.locate(QStringLiteral("KARDEXID"), id);
    if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
        patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Insert"));
    g.NoEditar = true;
    throw db::Abort();
}

void pvEditar(db::DataSet& ds, bool cot, const PvEncabezado& e)
{
    TGlobalC& g = GlobalC();
    TDatosF& f = DatosF();
    const QString nombre = cot ? QStringLiteral("TCotizacion") : QStringLiteral("TPedVentas");
    auto viejo = [&](const char* c) { return f.ValorGuardado(nombre, QString::fromLatin1(c)); };
    auto nuevo = [&](const char* c) { return ds.field(QString::fromLatin1(c)).asString(); };
    const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    if (cot) {
        const QVariant id = ventarapida::Valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'CT' AND CODPREFIJO = ? "
                                                              "AND NUMERO = ? AND SUCID = ?"),
                                               {nuevo("CODPREFIJO"), nuevo("NUMERO"), g.SucursalActual});
        const QString idCot = id.isValid() ? id.toString() : kardexid;
        const bool hayFila = ventarapida::Valor(QStringLiteral("SELECT 1 FROM KARDEXSELF WHERE KARDEXID = ?"), {idCot.toLongLong()}).isValid();
        if (hayFila || e.listaPrecio.isValid())
            pvExtension(idCot, "LISTPRECID", e.listaPrecio);
    } else {
        pvExtension(kardexid, "PEDIDO", e.pedido);
    }
    const QString del = cot ? QStringLiteral(" de la Cotización") : QStringLiteral(" del Pedido de Venta");
    const QString no = viejo("NUMERO");
    auto linea = [&](const char* campo, const QString& que, const QString& antes, const QString& despues, bool nit) {
        if (viejo(campo) == nuevo(campo))
            return;
        g.GrabarLogAudi(QStringLiteral("Cambia ") + que + del + QStringLiteral(" No. ") + no +
                        (nit ? QStringLiteral(" de nit ") : QStringLiteral(" de ")) + antes +
                        (nit ? QStringLiteral(" a nit ") : QStringLiteral(" a ")) + despues);
    };
    linea("CODPREFIJO", QStringLiteral("Prefijo"), viejo("CODPREFIJO"), nuevo("CODPREFIJO"), false);
    if (viejo("NUMERO") != nuevo("NUMERO"))
        g.GrabarLogAudi(QStringLiteral("Cambia Número") + del + QStringLiteral(" de ") + no + QStringLiteral(" a ") + nuevo("NUMERO"));
    linea("CLIENTE", QStringLiteral("Cliente"), pvNit(viejo("CLIENTE")), pvNit(nuevo("CLIENTE")), true);
    linea("VENDEDOR", QStringLiteral("Vendedor"), pvNit(viejo("VENDEDOR")), pvNit(nuevo("VENDEDOR")), true);
    if (!cot)
        linea("DESPACHAR_A", QStringLiteral("Despachar a"), pvNit(viejo("DESPACHAR_A")), pvNit(nuevo("DESPACHAR_A")), true);
    linea("FORMAPAGO", QStringLiteral("Forma de Pago"), viejo("FORMAPAGO"), nuevo("FORMAPAGO"), false);
    g.LimpiarCamposTexto(ds);
}

void pvNuevo(db::DataSet& ds, bool cot)
{
    TGlobalC& g = GlobalC();
    docf::ValoresNuevos v;
    v.codcomp = cot ? QStringLiteral("CT") : QStringLiteral("PV");
    v.prefijoPredeterminado = g.TextoCargado(cot ? QStringLiteral("GPREFIJOCT") : QStringLiteral("GPREFIJOPV"));
    v.ceros = {QStringLiteral("TOTAL"),     QStringLiteral("RETFTE"),     QStringLiteral("RETIVA"), QStringLiteral("RETICA"),
               QStringLiteral("AJUSTEIVA"), QStringLiteral("AJUSTENETO"), QStringLiteral("VRRCREE"), QStringLiteral("RETCREE")};
    if (cot)
        v.ceros << QStringLiteral("AJUSTEBASE") << QStringLiteral("VRBASE") << QStringLiteral("VRIVA");
    v.restablecerForma = true;
    v.cajasCero = cot ? QStringList{QStringLiteral("EdNitTer"), QStringLiteral("EdNitTer2"), QStringLiteral("EdBanco")}
                      : QStringList{QStringLiteral("EdNitTer"), QStringLiteral("EdNitTer2"), QStringLiteral("EdDespachar")};
    v.etiquetas = {QStringLiteral("lblNomTer"), QStringLiteral("lblNomTer2"), QStringLiteral("lblnombanco")};
    if (!cot)
        v.etiquetas << QStringLiteral("lbldespachar");
    docf::NuevoEncabezado(ds, pvDoc(cot), v);
    if (!cot)
        patron::ponerTexto(pvDoc(cot).forma, QStringLiteral("EdBanco"), g.TextoCargado(QStringLiteral("GBANCOCON")));
}

void pvDespuesDeGrabar(db::DataSet& ds, bool cot)
{
    TGlobalC& g = GlobalC();
    TDatosF& f = DatosF();
    g.ActualizarRegistro(ds);
    const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    if (!cot) {
        if (ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed() != QLatin1String("CR") &&
            pvTexto(cot, "EdNitTer") == g.TextoCargado(QStringLiteral("GCLIENTECON")).trimmed() && f.MostrarClienteContado)
            f.MostrarClienteContado(kardexid);
        if (pvApartados() && ds.field(QStringLiteral("APARTADO")).asString().trimmed() == QLatin1String("S") && f.MostrarAnticipo)
            f.MostrarAnticipo(ds.field(QStringLiteral("FECHA")).asDate());
    }
    g.ParametroEvento1 = kardexid;
    if (g.EjecutarEvento(cot ? QStringLiteral("EDIT_FACCOT") : QStringLiteral("EDIT_PEDVTA"))) {
        db::DataSet& refrescar = cot ? f.TDCotizacion : ds;
        if (refrescar.isActive() && refrescar.changeCount() == 0 && refrescar.state() == db::DataSetState::Browse)
            refrescar.refresh();
    }
}

} // namespace

void TDatosF::enlazarPedidosCotizaciones()
{
    for (db::DataSet* ds : {&TPedVentas, &TCotizacion}) {
        const bool cot = ds == &TCotizacion;
        ds->setUpdateTable(QStringLiteral("KARDEX"));
        ds->onNewRecord = [this, cot](db::DataSet& d) { cot ? TCotizacionNewRecord(d) : TPedVentasNewRecord(d); };
        ds->beforeEdit = [this, cot](db::DataSet& d) { cot ? TCotizacionBeforeEdit(d) : TPedVentasBeforeEdit(d); };
        ds->beforePost = [this, cot](db::DataSet& d) { cot ? TCotizacionBeforePost(d) : TPedVentasBeforePost(d); };
        ds->afterPost = [this, cot](db::DataSet& d) { cot ? TCotizacionAfterPost(d) : TPedVentasAfterPost(d); };
        ds->beforeDelete = [this, cot](db::DataSet& d) { cot ? TCotizacionBeforeDelete(d) : TPedVentasBeforeDelete(d); };
        ds->afterScroll = [cot](db::DataSet&) { docf::EnfocarGrilla(pvDoc(cot)); };
    }
    definirCamposLineas(TDPedVentas);
    definirCamposLineas(TDCotizacion);
    docventas::Lineas pedido;
    pedido.doc = pvDoc(false);
    pedido.encabezado = &TPedVentas;
    pedido.lineas = &TDPedVentas;
    pedido.regla = QStringLiteral("DPedVentasBeforePost");
    pedido.eventoLinea = QStringLiteral("EDIT_DEPEDVTA");
    pedido.volverALinea = true;
    pedido.preguntaEliminar = QStringLiteral("Eliminar Artículo del Pedido de Venta");
    pedido.auditoriaEditar = [](const QString&) { return QStringLiteral("Editar Artículo en Pedido de Venta No."); };
    docventas::EnlazarLineas(pedido, camposPedVentas_);
    docventas::Lineas cot;
    cot.doc = pvDoc(true);
    cot.encabezado = &TCotizacion;
    cot.lineas = &TDCotizacion;
    cot.regla = QStringLiteral("DCotizacionBeforePost");
    cot.eventoLinea = QStringLiteral("EDIT_DEFACCOT");
    cot.cantidadUno = false;
    cot.tallaColor = false;
    cot.preguntaEliminar = QStringLiteral("Eliminar Artículo de la Cotización");
    cot.auditoriaEditar = [](const QString&) { return QStringLiteral("Editar Artículo en Cotización No."); };
    docventas::EnlazarLineas(cot, camposCotizacion_);
}

void TDatosF::TPedVentasNewRecord(db::DataSet& ds) { pvNuevo(ds, false); }
void TDatosF::TCotizacionNewRecord(db::DataSet& ds) { pvNuevo(ds, true); }

void TDatosF::TPedVentasBeforeEdit(db::DataSet& ds)
{
    docf::GuardiaEdicion(ds, pvDoc(false), QStringLiteral("TPedVentas"),
                         {QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"),
                          QStringLiteral("VENDEDOR"), QStringLiteral("DESPACHAR_A"), QStringLiteral("FORMAPAGO")});
}

void TDatosF::TCotizacionBeforeEdit(db::DataSet& ds)
{
    docf::GuardiaEdicion(ds, pvDoc(true), QStringLiteral("TCotizacion"),
                         {QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"),
                          QStringLiteral("VENDEDOR"), QStringLiteral("FORMAPAGO")});
}

void TDatosF::TPedVentasBeforePost(db::DataSet& ds)
{
    const PvEncabezado e = pvValidar(ds, false);
    if (ds.state() == db::DataSetState::Insert)
        pvInsertar(ds, false, e);
    pvEditar(ds, false, e);
}

void TDatosF::TCotizacionBeforePost(db::DataSet& ds)
{
    const PvEncabezado e = pvValidar(ds, true);
    if (ds.state() == db::DataSetState::Insert)
        pvInsertar(ds, true, e);
    pvEditar(ds, true, e);
}

void TDatosF::TPedVentasAfterPost(db::DataSet& ds) { pvDespuesDeGrabar(ds, false); }
void TDatosF::TCotizacionAfterPost(db::DataSet& ds) { pvDespuesDeGrabar(ds, true); }

void TDatosF::TPedVentasBeforeDelete(db::DataSet& ds)
{
    docventas::EliminarEncabezado(ds, pvDoc(false), QStringLiteral("Eliminar Pedido de Venta"), QStringLiteral("Borrar Pedido de Venta No. "),
                       QStringLiteral("la factura: "));
}

void TDatosF::TCotizacionBeforeDelete(db::DataSet& ds)
{
    docventas::EliminarEncabezado(ds, pvDoc(true), QStringLiteral("Eliminar Cotización"), QStringLiteral("Borrar Cotización No. "),
                       QStringLiteral("la Cotización: "));
}
