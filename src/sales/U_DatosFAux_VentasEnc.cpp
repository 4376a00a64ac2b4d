#include "sales/U_DatosFAux_Ventas.h"
#include "sales/U_DatosFAux_VentasLin.h"
#include "sales/U_DatosFAux_DevVentas.h"

#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDate>
#include <QVariant>
#include <cmath>

namespace TDatosFAux {

namespace {

const QString kVencForma = QStringLiteral("TVentas");

[[noreturn]] void vencRechazar(const QString& mensaje, const QString& control)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(kVencForma, control);
    throw db::Abort();
}

QString vencCaja(const QString& control) { return patron::textoForma(kVencForma, control); }

// The first row of a query, every column as text (null as empty); empty when there is no row.
QStringList vencFila(const QString& sql, const QVariantList& valores = {})
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    q.open();
    QStringList fila;
    if (!q.eof())
        for (int i = 0; i < q.fieldCount(); ++i)
            fila << (q.field(i).isNull() ? QString() : q.field(i).asString());
    q.close();
    return fila;
}

QString vencValor(const QString& sql, const QVariantList& valores = {})
{
    const QStringList f = vencFila(sql, valores);
    return f.isEmpty() ? QString() : f.first();
}

bool vencSi(const QString& texto) { return texto.trimmed() == QLatin1String("S"); }

QString vencTexto(db::DataSet& ds, const char* campo) { return ds.field(QString::fromLatin1(campo)).asString(); }

// A date as the user typed it in the form; the stored date when the text does not read as one.
QDate vencFechaTecleada(const QString& texto, const QDate& guardada)
{
    const QString t = texto.trimmed();
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd-MM-yyyy", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return guardada;
}

struct VencTercero {
    bool existe = false;
    QString terid, cliente, vended, inactivo;
};

VencTercero vencTercero(const QString& nit)
{
    VencTercero t;
    const QStringList f =
        vencFila(QStringLiteral("SELECT TERID, CLIENTE, VENDED, INACTIVO FROM TERCEROS WHERE NIT = :P0"), {nit});
    if (f.isEmpty())
        return t;
    t.existe = true;
    t.terid = f[0];
    t.cliente = f[1].trimmed();
    t.vended = f[2].trimmed();
    t.inactivo = f[3].trimmed();
    return t;
}

// The general floating-point form: whole values without decimals.
QString vencNumero(double v) { return QString::number(v, 'g', 15); }

void vencAutorizacionCredito(const QString& titulo, const QString& texto, const QString& auditoriaSi,
                             const QString& auditoriaNo)
{
    if (GlobalF().AutorizarOperacion(titulo, QStringLiteral("Contraseña"), texto, QStringLiteral("T"))) {
        GlobalC().GrabarLogAudi(auditoriaSi);
        return;
    }
    if (!auditoriaNo.isEmpty())
        GlobalC().GrabarLogAudi(auditoriaNo);
    patron::enfocar(kVencForma, QStringLiteral("cmbFormapago"));
    throw db::Abort();
}

// Exit passes: items split at the commas, the rest after each comma trimmed and cut to 120.
QStringList vencPases(const QString& texto)
{
    QString resto = texto.trimmed();
    resto.remove(QLatin1Char('\r'));
    const int comas = resto.count(QLatin1Char(','));
    QStringList items;
    for (int i = 0; i <= comas; ++i) {
        const int p = resto.indexOf(QLatin1Char(','));
        if (p < 0) {
            items << resto;
            resto.clear();
        } else {
            items << resto.left(p);
            resto = resto.mid(p + 1).trimmed().left(120);
        }
    }
    return items;
}

// The number composed from the trailing digit run of `numero` plus `falta`, same width.
QString vencNumeroMasFalta(const QString& numero, long long falta)
{
    int i = numero.size();
    while (i > 0 && numero[i - 1].isDigit())
        --i;
    const QString cabeza = numero.left(i);
    const QString digitos = numero.mid(i);
    bool ok = false;
    long long valor = digitos.toLongLong(&ok);
    int ancho = digitos.size();
    if (!ok) {
        valor = 0;
        ancho = 3;
    }
    return cabeza + QStringLiteral("%1").arg(valor + falta, ancho, 10, QLatin1Char('0'));
}

} // namespace

void ValidarEncabezadoVenta(db::DataSet& ds, EncabezadoVenta& e)
{
    TGlobalC& g = GlobalC();
    const bool insertando = ds.state() == db::DataSetState::Insert;

    // Posted: the user's changes are dropped and the row reread.
    if (GlobalF().DocumentoAsentado(vencTexto(ds, "KARDEXID"))) {
        dialogs::current().warning(QStringLiteral("Factura asentada. No se puede Modificar"));
        patron::presionarNavegador(kVencForma, QStringLiteral("DBNavigator"), QStringLiteral("Cancel"));
        patron::presionarNavegador(kVencForma, QStringLiteral("DBNavigator"), QStringLiteral("Refresh"));
        patron::enfocar(kVencForma, patron::formaVisible(kVencForma, QStringLiteral("DBGdDatos"))
                                        ? QStringLiteral("DBGdDatos")
                                        : QStringLiteral("EdBuscar"));
        throw db::Abort();
    }

    // Prefix.
    const QString prefijo = vencTexto(ds, "CODPREFIJO").trimmed();
    if (prefijo.isEmpty())
        vencRechazar(QStringLiteral("Debe asignar un prefijo a la Factura de Venta"), QStringLiteral("EdCodPrefijo"));
    if (!g.ExisteRegistro(vencCaja(QStringLiteral("EdCodPrefijo")), QStringLiteral("PREFIJO"),
                          QStringLiteral("CODPREFIJO")))
        vencRechazar(QStringLiteral("Prefijo de Venta NO ES VALIDO!!!"), QStringLiteral("EdCodPrefijo"));
    if ((!g.TextoCargado(QStringLiteral("GFILPREFIJOS")).isEmpty() &&
         !g.PrefijoEnCadena(g.TextoCargado(QStringLiteral("GCADPREFIJOS")), prefijo)) ||
        (!g.TextoCargado(QStringLiteral("GFILEXCPREFACT")).isEmpty() &&
         g.PrefijoExceptuado(g.TextoCargado(QStringLiteral("GCADEXCPREFACT")), prefijo)))
        vencRechazar(QStringLiteral("El Préfijo ") + prefijo + QStringLiteral(" No es permitido para el Usuario"),
                     QStringLiteral("EdCodPrefijo"));

    // Number and date.
    const QString numero = vencTexto(ds, "NUMERO").trimmed();
    if (numero.isEmpty())
        vencRechazar(QStringLiteral("Debe asignar un Número a la Venta"), QStringLiteral("EdCampo1"));
    if (ds.field(QStringLiteral("FECHA")).isNull())
        vencRechazar(QStringLiteral("Debe asignar una Fecha a la Venta"), QStringLiteral("EdFecha"));
    const QDate fecha = ds.field(QStringLiteral("FECHA")).asDate();

    // Parties.
    const QString nitCliente = vencCaja(QStringLiteral("EdNitTer"));
    const QString nitVendedor = vencCaja(QStringLiteral("EdNitTer2"));
    const QString nitDespachar = vencCaja(QStringLiteral("EdDespachar"));
    const VencTercero cliente = vencTercero(nitCliente);
    const VencTercero vendedor = vencTercero(nitVendedor);
    const VencTercero despachar = vencTercero(nitDespachar);
    if (g.BanderaCargada(QStringLiteral("GCONTROLTERCEROS"))) {
        if (cliente.cliente != QLatin1String("S"))
            vencRechazar(QStringLiteral("El Tercero Asignado no es un Cliente"), QStringLiteral("EdNitTer"));
        if (vendedor.vended != QLatin1String("S"))
            vencRechazar(QStringLiteral("El Tercero Asignado no es un Vendedor"), QStringLiteral("EdNitTer2"));
        if (despachar.cliente != QLatin1String("S"))
            vencRechazar(QStringLiteral("El Tercero Asignado en Despachar a,\r\nno es un Cliente"),
                         QStringLiteral("EdDespachar"));
    }
    if (cliente.inactivo == QLatin1String("S"))
        vencRechazar(QStringLiteral("Tercero Inactivo "), QStringLiteral("EdNitTer"));

    // Customer overdue beyond the prefix's allowance.
    if (cliente.existe) {
        const QStringList vence = vencFila(
            QStringLiteral("SELECT MIN(FECVENCE) FROM DOCUMENTO WHERE TERID = :P0 AND FECASENT IS NOT NULL AND SALDO > 0"),
            {cliente.terid.toLongLong()});
        if (!vence.isEmpty() && !vence.first().isEmpty()) {
            const QDate fv = QDateTime::fromString(vence.first(), Qt::ISODate).date().isValid()
                                 ? QDateTime::fromString(vence.first(), Qt::ISODate).date()
                                 : QDate::fromString(vence.first().left(10), Qt::ISODate);
            const long long mora = fv.isValid() ? fv.daysTo(QDate::currentDate()) : 0;
            if (mora > 0) {
                const QStringList p = vencFila(
                    QStringLiteral("SELECT NOFACTERCEROS, DIASMORA FROM PREFIJO WHERE CODPREFIJO = :P0"), {prefijo});
                const long long dias = p.isEmpty() ? 0 : std::llround(p[1].toDouble());
                if (!p.isEmpty() && vencSi(p[0]) && dias > 0 && mora > dias)
                    vencRechazar(QStringLiteral("Tercero Sobrepasa los (") + QString::number(dias) +
                                     QStringLiteral(") días de Mora! "),
                                 QStringLiteral("EdNitTer"));
            }
        }
    }

    // Seller.
    if (vendedor.inactivo == QLatin1String("S"))
        vencRechazar(QStringLiteral("Vendedor Inactivo "), QStringLiteral("EdNitTer2"));
    if (vencSi(g.LeerVariable(QStringLiteral("VALTERCVEND"))) && vendedor.vended != QLatin1String("S"))
        vencRechazar(QStringLiteral("Tercero ") + nitVendedor + QStringLiteral(" no es Tipo Vendedor. No se puede Facturar!!!"),
                     QStringLiteral("EdNitTer2"));

    // Payment form.
    const QString formaPago = vencTexto(ds, "FORMAPAGO").trimmed();
    db::DataSet& fp = DatosF().TDVentasFP;
    if (fp.isActive() && !fp.isEmpty() && !fp.field(QStringLiteral("KARDEXID")).isNull() &&
        formaPago != QLatin1String("MU"))
        vencRechazar(QStringLiteral("No puede Cambiar la forma de Pago porque ya existen detalles de pago"),
                     QStringLiteral("cmbFormapago"));
    if (vencSi(g.LeerVariable(QStringLiteral("GNOFACCRED") + g.NombreUsuario)) && formaPago == QLatin1String("CR") &&
        g.NombreUsuario != QLatin1String("ADMIN") && !g.TienePermiso(QStringLiteral("ADM"), false)) {
        dialogs::current().warning(QStringLiteral("Forma de Pago No es permitida para el Usuario!!!"));
        vencAutorizacionCredito(QStringLiteral("Autorizar Facturar con Forma de Pago a Credito"),
                                QStringLiteral("Autorizar Facturar con Forma de Pago a Credito."),
                                QStringLiteral("Autorización para Facturar con Forma de Pago a Credito. "), QString());
    }

    // Date against the active period (new invoices) and the fiscal year.
    const QDate tecleada = vencFechaTecleada(vencCaja(QStringLiteral("EdFecha")), fecha);
    if (insertando) {
        QString periodo = g.PeriodoActual.trimmed();
        if (periodo.isEmpty() || periodo == QLatin1String("00"))
            periodo = QStringLiteral("01");
        else if (periodo == QLatin1String("13"))
            periodo = QStringLiteral("12");
        if (docf::MesDosDigitos(tecleada) != periodo)
            vencRechazar(QStringLiteral("Fecha no Corresponde al Periodo Actual"), QStringLiteral("EdFecha"));
    }
    ds.field(QStringLiteral("PERIODO")).setValue(docf::MesDosDigitos(fecha));
    if (tecleada.year() != g.AnoFiscal)
        vencRechazar(QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"), QStringLiteral("EdFecha"));

    // Pending remissions of the customer (advisory).
    if (vencSi(g.LeerVariable(QStringLiteral("GMOSREMPEN")))) {
        const int pendientes =
            vencValor(QStringLiteral("SELECT COUNT(*) FROM KARDEX K JOIN DEKARDEX D ON D.KARDEXID = K.KARDEXID "
                                     "JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                                     "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                                     "WHERE K.CODCOMP = 'RS' AND K.FECASENTAD IS NOT NULL AND TRIM(T.NIT) = :P0 "
                                     "AND K.FECHA <= :P1 AND COALESCE(D.CANMAT, 0) - COALESCE(D.REMTOTFAC, 0) > 0 "
                                     "AND S.REMISIONID IS NULL"),
                      {nitCliente.trimmed(), QDateTime(fecha, QTime(23, 59, 59))})
                .toInt();
        if (pendientes > 0)
            dialogs::current().warning(QStringLiteral("El Cliente posee Remisiones de Salida pendientes por Facturar"));
    }

    // Cost centre and administrative area.
    if (g.BanderaCargada(QStringLiteral("GMANCEN"))) {
        const QString centro = vencCaja(QStringLiteral("EdCentro"));
        if (centro.isEmpty())
            vencRechazar(QStringLiteral("Debe asignar el Centro de Costo a la Venta"), QStringLiteral("EdCentro"));
        const QString cenid = vencValor(QStringLiteral("SELECT CENID FROM CENTROS WHERE NRO = :P0"), {centro});
        if (cenid.isEmpty())
            vencRechazar(QStringLiteral("Centro  No. ") + centro + QStringLiteral(" no existe"), QStringLiteral("EdCentro"));
        ds.field(QStringLiteral("CENID")).setValue(cenid.toLongLong());
    }
    if (g.BanderaCargada(QStringLiteral("GMANAREA"))) {
        const QString area = vencCaja(QStringLiteral("EdArea"));
        if (area.isEmpty())
            vencRechazar(QStringLiteral("Debe asignar el Area Administrativa a la Venta"), QStringLiteral("EdArea"));
        const QString areadid = vencValor(QStringLiteral("SELECT AREADID FROM AREAD WHERE CODAREAD = :P0"), {area});
        if (areadid.isEmpty())
            vencRechazar(QStringLiteral("Area Administrativa  No. ") + area + QStringLiteral(" no existe"),
                         QStringLiteral("EdArea"));
        const QString permitida = g.TextoCargado(QStringLiteral("GFVAREAADMITIVA"));
        if (!permitida.isEmpty() && permitida != area)
            vencRechazar(QStringLiteral("Area Administrativa  No. ") + area +
                             QStringLiteral(" no esta permitida para el usuario"),
                         QStringLiteral("EdArea"));
        ds.field(QStringLiteral("AREADID")).setValue(areadid.toLongLong());
    }

    // Parties to ids.
    if (!cliente.existe)
        vencRechazar(QStringLiteral("Cliente NO EXISTE!!!"), QStringLiteral("EdNitTer"));
    ds.field(QStringLiteral("CLIENTE")).setValue(cliente.terid.toLongLong());
    ds.field(QStringLiteral("DESPACHAR_A")).setValue(cliente.terid.toLongLong());
    if (!vendedor.existe)
        vencRechazar(QStringLiteral("Vendedor NO EXISTE!!!"), QStringLiteral("EdNitTer2"));
    ds.field(QStringLiteral("VENDEDOR")).setValue(vendedor.terid.toLongLong());
    if (!despachar.existe)
        vencRechazar(QStringLiteral("Cliente a Despachar NO EXISTE!!!"), QStringLiteral("EdDespachar"));
    ds.field(QStringLiteral("DESPACHAR_A")).setValue(despachar.terid.toLongLong());

    // Referenced invoice of a debit note.
    e.nroFactura = vencCaja(QStringLiteral("EdNrofactura"));
    if (prefijo == QLatin1String("ND"))
        ReferenciaNotaDebito(ds, e);

    // Payment form details.
    if (formaPago == QLatin1String("CR") && ds.field(QStringLiteral("FECVENCE")).isNull())
        vencRechazar(QStringLiteral("Debe asignar la Fecha de Vencimiento"), QStringLiteral("DBFecVen"));
    if (formaPago == QLatin1String("CO")) {
        const QString bcoid =
            vencValor(QStringLiteral("SELECT BCOID FROM BANCO WHERE CODIGO = :P0"), {vencCaja(QStringLiteral("EdBanco"))});
        if (bcoid.isEmpty())
            vencRechazar(QStringLiteral("Banco NO EXISTE!!!"), QStringLiteral("EdBanco"));
        ds.field(QStringLiteral("BCOID")).setValue(bcoid.toLongLong());
    }

    // Exchange rate and withholding rates.
    const QString factor = vencTexto(ds, "FACTORCONV").trimmed();
    if (g.BanderaCargada(QStringLiteral("GTASACONVVTAS")) && factor.isEmpty())
        vencRechazar(QStringLiteral("Debe Asignar Factor de Conversión"), QStringLiteral("DBfactorConv1"));
    if (factor.isEmpty() || factor == QLatin1String("0"))
        ds.field(QStringLiteral("FACTORCONV")).setValue(1);
    for (const char* r : {"RETIVA", "RETFTE", "RETICA", "RETCREE"})
        if (ds.field(QString::fromLatin1(r)).isNull() || vencTexto(ds, r).trimmed().isEmpty())
            ds.field(QString::fromLatin1(r)).setValue(0);

    // Due date and maximum term (credit).
    if (formaPago == QLatin1String("CR")) {
        if (fecha > ds.field(QStringLiteral("FECVENCE")).asDate())
            vencRechazar(QStringLiteral("La fecha de vencimiento debe ser mayor o igual a la fecha de expedición!!!"),
                         QStringLiteral("DBPlazo"));
        if (g.BanderaCargada(QStringLiteral("GCONTROLMAXCREDITO"))) {
            const double maximo =
                vencValor(QStringLiteral("SELECT S.MAXPLAZO FROM TERCEROSSELF S JOIN TERCEROS T ON T.TERID = S.TERID "
                                         "WHERE T.NIT = :P0"),
                          {nitCliente})
                    .toDouble();
            if (maximo < ds.field(QStringLiteral("PLAZODIAS")).asFloat())
                vencRechazar(QStringLiteral("Máximo días de plazo debe ser menor o igual a los asignados al tercero!!!"),
                             QStringLiteral("DBPlazo"));
        }
    }

    // Contract.
    e.contrato = vencCaja(QStringLiteral("EdContrato"));
    if (patron::formaVisible(kVencForma, QStringLiteral("PnContrato")) &&
        patron::formaVisible(kVencForma, QStringLiteral("BtnContrato")) && !e.contrato.trimmed().isEmpty()) {
        const QString contaid = vencValor(
            QStringLiteral("SELECT C.CONTAID FROM CONTRATO C JOIN ENTIDAD E ON E.ENTID = C.ENTID "
                           "WHERE C.NUMERO = :P0 AND C.SUCID = :P1 AND E.NIT = :P2"),
            {e.contrato.trimmed(), g.SucursalActual, nitCliente});
        if (contaid.isEmpty())
            vencRechazar(QStringLiteral("Número del Contrato NO Existe con el Tercero !!!! "), QStringLiteral("EdContrato"));
    }
    e.pedido = vencCaja(QStringLiteral("Edpedido")).trimmed();

    // Exit passes of a bonded warehouse.
    e.pases = vencCaja(QStringLiteral("edpase"));
    if (g.BanderaCargada(QStringLiteral("GALMACENADORA")) && !e.pases.isEmpty()) {
        for (const QString& pase : vencPases(e.pases)) {
            const QString hay = vencValor(
                QStringLiteral("SELECT FIRST 1 K.KARDEXID FROM KARDEX K JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                               "WHERE K.CODCOMP = 'RS' AND K.FECASENTAD IS NOT NULL AND K.SUCID = :P0 "
                               "AND K.NUMERO = :P1 AND T.NIT = :P2 "
                               "AND EXISTS (SELECT 1 FROM KARDEXALM A WHERE A.KARDEXID = K.KARDEXID)"),
                {g.SucursalActual, pase, nitCliente});
            if (hay.isEmpty())
                vencRechazar(QStringLiteral("Número del Pase de Salida:") + pase + QStringLiteral(" NO Existe  !!!! "),
                             QStringLiteral("edpase"));
        }
    }

    // Tax-type codes.
    const struct {
        const char* caja;
        const char* sql;
        const char* campo;
        const char* mensaje;
    } tipos[] = {
        {"DBCODICA", "SELECT TIPOICA2ID FROM TIPOICA2 WHERE CODICA = :P0", "TIPOICA2ID", "Tipo de Ica NO EXISTE!!!"},
        {"EdTipoFuente", "SELECT TIPOFUENTEID FROM TIPOFUENTE WHERE CODIGO = :P0", "TIPOFUENTEID",
         "Tipo de Retencion Fuente NO EXISTE!!!"},
        {"EdRCree", "SELECT TIPOCREEID FROM TIPOCREE WHERE CODCREE = :P0", "TIPOCREEID", "Tipo de Cree NO EXISTE!!!"},
    };
    for (const auto& t : tipos) {
        const QString codigo = vencCaja(QString::fromLatin1(t.caja));
        if (codigo.isEmpty()) {
            ds.field(QString::fromLatin1(t.campo)).setValue(QVariant());
            continue;
        }
        const QString id = vencValor(QString::fromLatin1(t.sql), {codigo});
        if (id.isEmpty())
            vencRechazar(QString::fromUtf8(t.mensaje), QString::fromLatin1(t.caja));
        ds.field(QString::fromLatin1(t.campo)).setValue(id.toLongLong());
    }

    ds.field(QStringLiteral("PRONTOPAGO"))
        .setValue(patron::forma(kVencForma) && patron::forma(kVencForma)->Marcado(QStringLiteral("Chkpronto"))
                      ? QStringLiteral("S")
                      : QStringLiteral("N"));

    // Incoterms.
    const QString incoterms = vencCaja(QStringLiteral("EdIncoterms"));
    if (!incoterms.isEmpty()) {
        const QString id = vencValor(QStringLiteral("SELECT INCOTERMSID FROM INCOTERMS WHERE CODIGO = :P0"), {incoterms});
        if (id.isEmpty())
            vencRechazar(QStringLiteral("Codigo Incoterms  No. ") + incoterms + QStringLiteral(" no existe"),
                         QStringLiteral("EdIncoterms"));
        ds.field(QStringLiteral("INCOTERMSID")).setValue(id.toLongLong());
    } else if (vencSi(g.LeerVariable(QStringLiteral("GMANFACTELEC"))) && vencTexto(ds, "EXPORTACION").trimmed() == QLatin1String("S")) {
        vencRechazar(QStringLiteral("Debe asignar el Codigo Incoterms a la Venta"), QStringLiteral("EdIncoterms"));
    }

    // Referenced order.
    const QString pedidoCaja = vencCaja(QStringLiteral("Edpedido"));
    e.pedidoTexto = pedidoCaja.isEmpty() ? QString() : pedidoCaja;
    e.nroFactura = vencCaja(QStringLiteral("EdNrofactura"));
    if (!pedidoCaja.isEmpty()) {
        const bool credito = formaPago == QLatin1String("CR");
        e.pedidoId = vencValor(
            QStringLiteral("SELECT FIRST 1 KARDEXID FROM KARDEX WHERE CODCOMP = 'PV' AND FECASENTAD IS NOT NULL "
                           "AND SUCID = :P0 AND TRIM(CODPREFIJO) || TRIM(NUMERO) = :P1 AND FORMAPAGO IN (:P2, 'MU')"),
            {g.SucursalActual, pedidoCaja, credito ? QStringLiteral("CR") : QStringLiteral("CO")});
        if (e.pedidoId.isEmpty() && formaPago == QLatin1String("CO"))
            vencRechazar(QStringLiteral("Pedido de venta de Contado no encontrado"), QStringLiteral("Edpedido"));
        if (e.pedidoId.isEmpty() && formaPago == QLatin1String("MU"))
            vencRechazar(QStringLiteral("Pedido de venta no Encontrado"), QStringLiteral("Edpedido"));
    }

    // Every credit sale authorised by a supervisor.
    if (formaPago == QLatin1String("CR") && vencSi(g.LeerVariable(QStringLiteral("GAUTOVTACRED"))))
        vencAutorizacionCredito(QStringLiteral("Realizar Venta a Credito"), QStringLiteral("Realizar Venta a Credito"),
                                QStringLiteral("Autorización para Realizar Venta a Credito. "),
                                QStringLiteral("Realizar Venta a Credito. "));

    // Alerts of the prefix (advisory): the DIAN resolution and the numbering range.
    const QStringList alerta =
        vencFila(QStringLiteral("SELECT CHKALERTA, DIASVENDIAN, FECHARESO_VEN, ALERTINICIAL, ALERTFINAL, ALERTFALTA "
                                "FROM PREFIJO WHERE CODPREFIJO = :P0"),
                 {prefijo});
    const bool conAlerta = !alerta.isEmpty() && vencSi(alerta[0]);
    if (conAlerta && !alerta[1].trimmed().isEmpty() && !alerta[2].isEmpty()) {
        const QDate reso = QDate::fromString(alerta[2].left(10), Qt::ISODate);
        const QDate hoy = QDate::currentDate();
        if (reso.isValid()) {
            const double d = hoy.daysTo(reso);
            if (d <= alerta[1].trimmed().toDouble() && d >= 0) {
                dialogs::current().information(QStringLiteral("La fecha de la resolución de la DIAN está próximo a vencer en ") +
                                               vencNumero(d) + (d == 1 ? QStringLiteral(" día.") : QStringLiteral(" días.")));
            } else if (hoy > reso) {
                const double v = reso.daysTo(hoy);
                dialogs::current().information(QStringLiteral("La fecha de la resolución de la DIAN está vencida en ") +
                                               vencNumero(v) + (v == 1 ? QStringLiteral(" día.") : QStringLiteral(" días.")));
            }
        }
    }

    // AIU invoice.
    if (vencTexto(ds, "TIPOFACTURA").trimmed().isEmpty())
        ds.field(QStringLiteral("TIPOFACTURA")).setValue(0);
    if (ds.field(QStringLiteral("TIPOFACTURA")).asInteger() == 1 &&
        static_cast<long long>(ds.field(QStringLiteral("PORCUTIAIU")).asFloat()) == 0)
        vencRechazar(QStringLiteral("Factura Tipo AIU, El Porcentaje debe ser Mayor a cero"), QStringLiteral("DBEAIU"));

    if (conAlerta) {
        bool okN = false, okI = false, okF = false;
        const double n = numero.toDouble(&okN);
        const double ini = alerta[3].trimmed().toDouble(&okI);
        const double fin = alerta[4].trimmed().toDouble(&okF);
        if (okN && okI && okF && n >= ini && n <= fin) {
            bool okC = false;
            const double compuesto = vencNumeroMasFalta(numero, alerta[5].trimmed().toLongLong()).toDouble(&okC);
            // A number that does not compose to digits gives no alert.
            if (okC && !(fin > compuesto))
                dialogs::current().warning(
                    QStringLiteral("El número de Facturas permitidas para este Prefijo ha sido o esta por Superarse!"));
        }
    }
}

void VentasBeforePost(db::DataSet& ds)
{
    EncabezadoVenta e;
    ValidarEncabezadoVenta(ds, e);
    if (ds.state() == db::DataSetState::Insert) {
        // The new header is written by its own insert; the dataset's post never writes it.
        InsertarEncabezadoVenta(ds, e);
    }
    EditarEncabezadoVenta(ds, e);
    GlobalC().LimpiarCamposTexto(ds);
}

} // namespace TDatosFAux

namespace TDatosFAux {

void InstalarReglasVentas(TDatosF& datos)
{
    datos.ReglasGrabacion.insert(QStringLiteral("VentasBeforePost"), VentasBeforePost);
    InstalarReglasLineasVentas(datos);
    InstalarReglasDevVentas(datos);
}

} // namespace TDatosFAux
