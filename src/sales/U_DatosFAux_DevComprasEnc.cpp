// Save rule of purchase return headers (TDevCompras), with the link to the returned purchase
// invoice and its copy; the installation of the purchase and purchase return rules.
#include "sales/U_DatosFAux_Compras.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux_ComprasComun.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace TDatosFAuxInv {


DialogosCompras& dialogosCompras()
{
    static DialogosCompras d;
    return d;
}

QString& OrigenFacturaCompra()
{
    static QString origen;
    return origen;
}

namespace {

const QString kDcEnc = QLatin1String(kFormaDevCompras);

const docf::Documento& docDevComprasEnc()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = kDcEnc;
        x.etiqueta = QStringLiteral("Devolución en Compra");
        return x;
    }();
    return d;
}

// What the returned invoice gave: its id ("NULL" when none is known), the database it is in and
// the payable document of the purchase.
struct FacturaDevuelta {
    QString id = QStringLiteral("NULL");
    bool anterior = false;
    QVariant docuid;
};

struct DatosFacturaCompra {
    bool hallada = false;
    long long kardexid = 0;
    QString prefijo, numero, nroFacProv, cufe, horaAsen, nitProveedor;
    long long cliente = 0;
    QDate fecha;
};

// A posted purchase of the branch whose prefix and number make `numero`, with one of the payment forms.
DatosFacturaCompra devEncLeerFactura(db::Database& bd, const QString& numero, const QStringList& formasPago,
                                     const QString& condicionSucursal, const QVariant& sucursal)
{
    QStringList marcas;
    for (int i = 0; i < formasPago.size(); ++i)
        marcas << QStringLiteral(":F%1").arg(i);
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT FIRST 1 K.KARDEXID, K.CODPREFIJO, K.NUMERO, K.NROFACPROV, K.CUFE, K.HORAASEN, K.CLIENTE, "
                            "K.FECHA, T.NIT FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                            "WHERE K.CODCOMP = 'FC' AND K.FECASENTAD IS NOT NULL AND TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :N "
                            "AND K.SUCID = ") +
             condicionSucursal + QStringLiteral(" AND K.FORMAPAGO IN (") + marcas.join(QStringLiteral(", ")) +
             QStringLiteral(") ORDER BY K.KARDEXID"));
    q.setParam(QStringLiteral("N"), numero);
    q.setParam(QStringLiteral("S"), sucursal);
    for (int i = 0; i < formasPago.size(); ++i)
        q.setParam(QStringLiteral("F%1").arg(i), formasPago[i]);
    q.open();
    DatosFacturaCompra f;
    if (!q.eof()) {
        f.hallada = true;
        f.kardexid = q.field(0).asInt64();
        f.prefijo = q.field(1).asString().trimmed();
        f.numero = q.field(2).asString().trimmed();
        f.nroFacProv = q.field(3).asString().trimmed();
        f.cufe = q.field(4).asString();
        f.horaAsen = q.field(5).asString();
        f.cliente = q.field(6).asInt64();
        f.fecha = q.field(7).asDate();
        f.nitProveedor = q.field(8).asString().trimmed();
    }
    q.close();
    return f;
}

// The payable document ("FC", "E") of the current database whose prefix and number, or prefix and
// supplier number, is one of `textos`; `sucursal` narrows it to the branch when given.
QVariant devEncDocumento(const QStringList& textos, bool porNroFacProv, bool sucursal)
{
    for (const QString& t : textos) {
        if (t.isEmpty())
            continue;
        for (int paso = 0; paso < (porNroFacProv ? 2 : 1); ++paso) {
            const QString columna = paso == 0 ? QStringLiteral("NUMERO") : QStringLiteral("NROFACPROV");
            const QVariant id = compras::unoCmp(QStringLiteral("SELECT FIRST 1 DOCUID FROM DOCUMENTO WHERE CODCOMP = 'FC' AND TIPOIE = 'E' "
                                                   "AND TRIM(CODPREFIJO) || TRIM(%1) = :P0 %2 ORDER BY DOCUID")
                                        .arg(columna, sucursal ? QStringLiteral("AND SUCID = :P1") : QString()),
                                    sucursal ? QVariantList{t, GlobalC().SucursalActual} : QVariantList{t});
            if (!id.isNull())
                return id;
        }
    }
    return QVariant();
}

void devEncFijarFacturaAnterior(db::DataSet& ds, const DatosFacturaCompra& f)
{
    TGlobalC& g = GlobalC();
    ds.field(QStringLiteral("CUFEFACTANT")).setValue(f.cufe);
    ds.field(QStringLiteral("FECHAFACTANT")).setValue(f.fecha.toString(g.FormatoFechaCorta) + QLatin1Char(' ') + f.horaAsen);
    ds.field(QStringLiteral("NUMEROFACTANT")).setValue(f.numero);
    QString prefijoFe;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT NOENVIARFE, PREFE FROM PREFIJO WHERE CODPREFIJO = :P"));
    q.setParam(QStringLiteral("P"), f.prefijo);
    q.open();
    const bool noEnviar = !q.eof() && q.field(0).asString().trimmed() == QLatin1String("S");
    const QString prefe = q.eof() ? QString() : q.field(1).asString().trimmed();
    q.close();
    if (!noEnviar)
        prefijoFe = prefe.isEmpty() ? f.prefijo : prefe;
    ds.field(QStringLiteral("PREFIJOFACTANT")).setValue(prefijoFe);
}

QString devEncNit(const QVariant& terid)
{
    return GlobalC().ConsultarCampo(terid.toString(), QStringLiteral("TERCEROS"), QStringLiteral("NIT"), QStringLiteral("TERID"));
}

// Steps 14 and 15: the previous-year database, the returned invoice and the payable document.
FacturaDevuelta devEncFacturaDevuelta(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    FacturaDevuelta r;
    const QString formaPago = ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed();
    const QString nroFactura = compras::cajaCmp(kDcEnc, "EdNrofactura").trimmed();
    const QString ruta = g.LeerVariable(QStringLiteral("GCONBDCOMPARATIVO")).trimmed();
    db::Database& anterior = DatosC().BDAnterior;
    if (!ruta.isEmpty()) {
        try {
            TDatosC::Conectar(anterior, ruta, g.ClaveBD);
        } catch (const db::Error&) {
            dialogs::current().warning(QStringLiteral("Base de Datos Anterior: ") + ruta + QStringLiteral(" No Existe!!!"));
            throw db::Abort();
        }
        const QVariant saldo = compras::unoCmp(anterior,
                                   QStringLiteral("SELECT FIRST 1 SALDO FROM DOCUMENTO WHERE CODCOMP = 'FC' AND TIPOIE = 'E' "
                                                  "AND TRIM(CODPREFIJO) || TRIM(NUMERO) = :P0 AND SUCID = "
                                                  "(SELECT FIRST 1 SUCID FROM SUCURSAL WHERE CODSUC = :P1)"),
                                   {nroFactura, g.CodigoSucursal});
        if (formaPago == QLatin1String("CR") && saldo.toDouble() == 0 &&
            !dialogs::current().confirm(QStringLiteral("Factura Credito Ya fue Cancelado, Desea Continuar ")))
            throw db::Abort();
    }
    if (nroFactura.isEmpty())
        return r;
    const QString origen = OrigenFacturaCompra().trimmed();
    const long long cliente = ds.field(QStringLiteral("CLIENTE")).asInt64();
    const bool porProveedor = g.TextoCargado(QStringLiteral("GGENTESNPROV")).trimmed() != QLatin1String("N");
    if (origen == QLatin1String("AN")) {
        if (!anterior.isOpen()) {
            dialogs::current().warning(QStringLiteral("Base de Datos Anterior: ") + ruta + QStringLiteral(" No Existe!!!"));
            throw db::Abort();
        }
        // Third parties of the previous year are the same people by NIT, never by id.
        const QString nitProveedor = devEncNit(cliente);
        const QString sucAnterior = QStringLiteral("(SELECT FIRST 1 SUCID FROM SUCURSAL WHERE CODSUC = :S)");
        DatosFacturaCompra f;
        if (formaPago != QLatin1String("CR")) {
            f = devEncLeerFactura(anterior, nroFactura, {QStringLiteral("CO")}, sucAnterior, g.CodigoSucursal);
            if (!f.hallada)
                compras::rechazarCmp(kDcEnc, "EdNrofactura", QStringLiteral("Factura de Compra a Contado no Existe"));
            if (f.nitProveedor != nitProveedor)
                compras::rechazarCmp(kDcEnc, "EdNrofactura", QStringLiteral("Factura no pertenece al Proveedor"));
            r.docuid = QVariant();
        } else {
            const DatosFacturaCompra c =
                devEncLeerFactura(anterior, nroFactura, {QStringLiteral("CR"), QStringLiteral("MU"), QStringLiteral("CO")},
                                  sucAnterior, g.CodigoSucursal);
            const QString conProveedor = c.prefijo + c.nroFacProv;
            if (porProveedor) {
                r.docuid = devEncDocumento({conProveedor}, true, true);
            } else {
                r.docuid = devEncDocumento({nroFactura}, false, false);
                const QString nitAnterior =
                    compras::unoCmp(anterior,
                        QStringLiteral("SELECT FIRST 1 T.NIT FROM DOCUMENTO D JOIN TERCEROS T ON T.TERID = D.TERID "
                                       "WHERE D.CODCOMP = 'FC' AND D.TIPOIE = 'E' AND TRIM(D.CODPREFIJO) || TRIM(D.NUMERO) = :P0 "
                                       "AND D.SUCID = (SELECT FIRST 1 SUCID FROM SUCURSAL WHERE CODSUC = :P1)"),
                        {nroFactura, g.CodigoSucursal})
                        .toString()
                        .trimmed();
                if (r.docuid.isNull())
                    compras::rechazarCmp(kDcEnc, "EdNrofactura", QStringLiteral("Factura Crédito no Existe en la Base de Datos "));
                if (nitAnterior != nitProveedor)
                    compras::rechazarCmp(kDcEnc, "EdNrofactura", QStringLiteral("Factura no Pertenece al Tercero"));
            }
            f = devEncLeerFactura(anterior, nroFactura, {QStringLiteral("CR"), QStringLiteral("MU")}, sucAnterior,
                                  g.CodigoSucursal);
        }
        if (f.hallada) {
            r.id = QString::number(f.kardexid);
            r.anterior = true;
            devEncFijarFacturaAnterior(ds, f);
        }
    } else if (origen == QLatin1String("AC")) {
        const QString suc = QStringLiteral(":S");
        DatosFacturaCompra f;
        if (formaPago == QLatin1String("CO")) {
            f = devEncLeerFactura(DatosC().BDActual, nroFactura, {QStringLiteral("CO")}, suc, g.SucursalActual);
            if (!f.hallada)
                compras::rechazarCmp(kDcEnc, "EdNrofactura", QStringLiteral("Factura de Compra a Contado no Existe"));
            if (f.cliente != cliente)
                compras::rechazarCmp(kDcEnc, "EdNrofactura", QStringLiteral("Factura no pertenece al Proveedor"));
            r.docuid = QVariant();
        } else {
            const DatosFacturaCompra c =
                devEncLeerFactura(DatosC().BDActual, nroFactura,
                                  {QStringLiteral("CR"), QStringLiteral("MU"), QStringLiteral("CO")}, suc, g.SucursalActual);
            const QString conProveedor = c.hallada ? c.prefijo + c.nroFacProv : QString();
            r.docuid = porProveedor ? devEncDocumento({conProveedor}, true, true)
                                    : devEncDocumento({nroFactura, conProveedor}, false, true);
            f = devEncLeerFactura(DatosC().BDActual, nroFactura, {QStringLiteral("CR"), QStringLiteral("MU")}, suc,
                                  g.SucursalActual);
            if (formaPago == QLatin1String("CR")) {
                if (g.BanderaCargada(QStringLiteral("GINVINTTESO")) && r.docuid.isNull())
                    compras::rechazarCmp(kDcEnc, "EdNrofactura", QStringLiteral("Factura de Compra a Credito no Existe"));
                if (f.hallada && f.cliente != cliente)
                    compras::rechazarCmp(kDcEnc, "EdNrofactura", QStringLiteral("Factura de Compra no pertenece al Proveedor"));
            }
        }
        if (f.hallada) {
            r.id = QString::number(f.kardexid);
            devEncFijarFacturaAnterior(ds, f);
        }
    }
    return r;
}

// A code typed in a box: empty gives null, unknown refuses, known sets the field.
void devEncCodigo(db::DataSet& ds, const char* control, const char* campo, const QString& tabla, const QString& llave,
                  const QString& columna, const QString& mensaje)
{
    const QString codigo = compras::cajaCmp(kDcEnc, control).trimmed();
    if (codigo.isEmpty()) {
        ds.field(QString::fromLatin1(campo)).clear();
        return;
    }
    const QString id = GlobalC().ConsultarCampo(codigo, tabla, llave, columna);
    if (id.isEmpty())
        compras::rechazarCmp(kDcEnc, control, mensaje);
    ds.field(QString::fromLatin1(campo)).setValue(id.toLongLong());
}

void devEncEnlazar(long long kardexid, const QString& factId)
{
    DatosC().BDActual.execute(
        QStringLiteral("UPDATE OR INSERT INTO KARDEXSELF (KARDEXID, FACTID) VALUES (?, ?) MATCHING (KARDEXID)"),
        {kardexid, factId == QLatin1String("NULL") ? QVariant() : QVariant(factId.toLongLong())});
}

void devEncTotales(db::DataSet& ds, long long kardexid)
{
    DatosF().CalcularTotKdx(QString::number(kardexid), ds.field(QStringLiteral("CODCOMP")).asString(),
                            ds.field(QStringLiteral("RETFTE")).asFloat(), ds.field(QStringLiteral("RETIVA")).asFloat(),
                            ds.field(QStringLiteral("RETICA")).asFloat(), ds.field(QStringLiteral("RETCREE")).asFloat());
}

QString devEncAuditoriaCopia(const QString& prefijo, const QString& numero)
{
    return QStringLiteral("Insertar  Artículos automaticamente de la FC en Devolución de Compra No. ") + prefijo + numero;
}

} // namespace

void DevComprasBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    TDatosF& datos = DatosF();
    db::Database& bd = DatosC().BDActual;
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };

    // 1. Prefix.
    const QString prefijo = campo("CODPREFIJO").asString().trimmed();
    if (!g.ExisteRegistro(prefijo, QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
        compras::rechazarCmp(kDcEnc, "EdCodPrefijo", QStringLiteral("Prefijo de Devolución en Compra NO ES VALIDO!!!"));
    if (!g.PrefijosPermitidos.trimmed().isEmpty() && !g.PrefijoPermitido(prefijo))
        compras::rechazarCmp(kDcEnc, "EdCodPrefijo", QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
    // 2-3. Number and date.
    if (campo("NUMERO").asString().trimmed().isEmpty())
        compras::rechazarCmp(kDcEnc, "EdCampo1", QStringLiteral("Debe asignar un Número a la Devolución en Compra"));
    if (campo("FECHA").isNull())
        compras::rechazarCmp(kDcEnc, "EdFecha", QStringLiteral("Debe asignar una Fecha a la Devolución en Compra"));
    // 4-6. Period (new returns) and fiscal year.
    const QDate fecha = campo("FECHA").asDate();
    const QString mes = QStringLiteral("%1").arg(fecha.month(), 2, 10, QLatin1Char('0'));
    if (nueva) {
        QString esperado = g.PeriodoActual.trimmed().left(2);
        if (esperado == QLatin1String("00"))
            esperado = QStringLiteral("01");
        else if (esperado == QLatin1String("13"))
            esperado = QStringLiteral("12");
        if (mes != esperado)
            compras::rechazarCmp(kDcEnc, "EdFecha", QStringLiteral("Fecha no Corresponde al Periodo Actual"));
    }
    campo("PERIODO").setValue(mes);
    if (fecha.year() != g.AnoFiscal)
        compras::rechazarCmp(kDcEnc, "EdFecha", QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));
    // 7. A return with payment lines keeps paying in several forms.
    const QString formaPago = campo("FORMAPAGO").asString().trimmed();
    if (!campo("KARDEXID").isNull() && formaPago != QLatin1String("MU") &&
        compras::unoCmp(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXFP WHERE KARDEXID = :P0"), {campo("KARDEXID").asInt64()}).toInt() > 0)
        compras::rechazarCmp(kDcEnc, "cmbFormapago", QStringLiteral("No puede Cambiar la forma de Pago porque ya existen detalles de pago"));
    // 8. Concept.
    {
        const QString concepto = compras::cajaCmp(kDcEnc, "EdConceptoc").trimmed();
        devEncCodigo(ds, "EdConceptoc", "CONCEPTO", QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), QStringLiteral("CODIGO"),
                     QStringLiteral("Concepto No. ") + concepto + QStringLiteral(" No Existe"));
    }
    // 9-10. Cost centre and area, when managed.
    if (g.BanderaCargada(QStringLiteral("GMANCEN"))) {
        const QString centro = compras::cajaCmp(kDcEnc, "EdCentro").trimmed();
        if (centro.isEmpty())
            compras::rechazarCmp(kDcEnc, "EdCentro", QStringLiteral("Debe asignar el Centro de Costo a la Devolución en Compras"));
        devEncCodigo(ds, "EdCentro", "CENID", QStringLiteral("CENTROS"), QStringLiteral("CENID"), QStringLiteral("NRO"),
                     QStringLiteral("Centro de Costo No. ") + centro + QStringLiteral(" no existe"));
    }
    if (g.BanderaCargada(QStringLiteral("GMANAREA"))) {
        const QString area = compras::cajaCmp(kDcEnc, "EdArea").trimmed();
        if (area.isEmpty())
            compras::rechazarCmp(kDcEnc, "EdArea", QStringLiteral("Debe asignar el Area Administrativa a la Devolución en Compra"));
        devEncCodigo(ds, "EdArea", "AREADID", QStringLiteral("AREAD"), QStringLiteral("AREADID"), QStringLiteral("CODAREAD"),
                     QStringLiteral("Area Administrativa  No. ") + area + QStringLiteral(" no existe"));
    }
    // 11-12. Supplier and seller.
    const QString proveedor = g.ConsultarCampo(compras::cajaCmp(kDcEnc, "EdNitTer").trimmed(), QStringLiteral("TERCEROS"),
                                               QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (proveedor.isEmpty())
        compras::rechazarCmp(kDcEnc, "EdNitTer", QStringLiteral("Proveedor NO EXISTE!!!"));
    campo("CLIENTE").setValue(proveedor.toLongLong());
    const QString vendedor = g.ConsultarCampo(compras::cajaCmp(kDcEnc, "EdNitTer2").trimmed(), QStringLiteral("TERCEROS"),
                                              QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (vendedor.isEmpty())
        compras::rechazarCmp(kDcEnc, "EdNitTer2", QStringLiteral("Vendedor NO EXISTE!!!"));
    campo("VENDEDOR").setValue(vendedor.toLongLong());
    // 13. Payment form.
    if (formaPago == QLatin1String("CR")) {
        if (campo("FECVENCE").isNull())
            compras::rechazarCmp(kDcEnc, "DBFecVen", QStringLiteral("Debe asignar la Fecha de Vencimiento"));
    } else if (formaPago == QLatin1String("CO")) {
        const QString banco = g.ConsultarCampo(compras::cajaCmp(kDcEnc, "EdBanco").trimmed(), QStringLiteral("BANCO"),
                                               QStringLiteral("BCOID"), QStringLiteral("CODIGO"));
        if (banco.isEmpty())
            compras::rechazarCmp(kDcEnc, "EdBanco", QStringLiteral("Banco NO EXISTE!!!"));
        campo("BCOID").setValue(banco.toLongLong());
    }
    // 14-15. The returned invoice.
    const FacturaDevuelta factura = devEncFacturaDevuelta(ds);
    campo("DOCUID").setValue(factura.docuid);
    // 16-18. ICA, CREE and the return reason.
    devEncCodigo(ds, "DBCODICA", "TIPOICA2ID", QStringLiteral("TIPOICA2"), QStringLiteral("TIPOICA2ID"),
                 QStringLiteral("CODICA"), QStringLiteral("Tipo de Ica NO EXISTE!!!"));
    devEncCodigo(ds, "EdRCree", "TIPOCREEID", QStringLiteral("TIPOCREE"), QStringLiteral("TIPOCREEID"),
                 QStringLiteral("CODCREE"), QStringLiteral("Tipo de CREE NO EXISTE!!!"));
    devEncCodigo(ds, "EdMotivodev", "MOTIVODEVID", QStringLiteral("MOTIVODEV"), QStringLiteral("MOTIVODEVID"),
                 QStringLiteral("CODIGO"), QStringLiteral("Motivo de Devolución NO EXISTE!!!"));

    const QString numero = campo("NUMERO").asString();
    const bool conFactura = factura.id != QLatin1String("NULL");

    if (nueva) {
        // 19. The header, its number, its link and the copy of the invoice in one transaction. The
        // question is asked before it begins, so no lock waits on the user.
        const bool copiar =
            conFactura && dialogs::current().confirm(QStringLiteral("Importar Articulos de la Factura a Devolver?"));
        const QString codcomp = campo("CODCOMP").asString().trimmed();
        const QString condicion = dialogosCompras().CondicionDevCompras
                                      ? dialogosCompras().CondicionDevCompras()
                                      : QStringLiteral(" k.SUCID = %1 AND k.CODCOMP = 'DC' ").arg(g.SucursalActual);
        bool escrita = false;
        int copiadas = 0;
        long long kardexid = 0;
        try {
            db::TransactionGuard tx(bd, g.TD1);
            if (g.InsertarRegistroFiltrado(
                    ds, QStringLiteral("k"),
                    QStringLiteral("SELECT k.*,t.nit,t.nombre FROM kardex k, terceros t WHERE t.terid= k.cliente AND ") +
                        condicion,
                    4)) {
                kardexid = ds.field(QStringLiteral("KARDEXID")).asInt64();
                // Counters compare as text: a typed number past the series moves it on.
                const QString siguiente = g.SiguienteConsecutivo(codcomp, prefijo);
                if (siguiente <= numero)
                    bd.execute(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = ? WHERE SUCID = ? AND CODCOMP = ? "
                                              "AND CODPREFIJO = ?"),
                               {numero, g.SucursalActual, codcomp, prefijo});
                if (conFactura) {
                    devEncEnlazar(kardexid, factura.id);
                    if (copiar) {
                        compras::CopiaFactura c;
                        c.devolucion = kardexid;
                        c.factura = factura.id.toLongLong();
                        c.anterior = factura.anterior;
                        c.formaPago = formaPago;
                        c.ivaGasto = true;
                        copiadas = compras::copiarFactura(c);
                        devEncTotales(ds, kardexid);
                    }
                }
                tx.commit();
                escrita = true;
            }
        } catch (const db::Error& e) {
            if (e.isDuplicateKey())
                dialogs::current().warning(QStringLiteral("Número de Devolución en Compra YA EXISTE !!!"));
            else
                dialogs::current().error(e.message());
        }
        if (escrita) {
            g.GrabarLogAudi(QStringLiteral("Insertar Devolución en Compra No. ") + prefijo + numero);
            if (copiar) {
                if (formaPago == QLatin1String("MU")) {
                    patron::actualizarForma(kDcEnc, QStringLiteral("MostrarTotalFP"));
                    if (dialogosCompras().RefrescarPagosDevCompras)
                        dialogosCompras().RefrescarPagosDevCompras();
                }
                g.GrabarLogAudi(devEncAuditoriaCopia(prefijo, numero));
            }
            Q_UNUSED(copiadas);
            ds.refresh();
            ds.locate(QStringLiteral("KARDEXID"), kardexid);
            if (datos.TDDevCompras.isActive())
                datos.TDDevCompras.refresh();
            patron::actualizarForma(kDcEnc, QStringLiteral("ActualizalockupDevCompras"));
            if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
                patron::presionarNavegador(kDcEnc, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
        } else if (ds.state() == db::DataSetState::Browse && ds.isActive()) {
            // A header the rolled-back transaction took away is not shown.
            ds.refresh();
        }
        g.NoEditar = true;
        throw db::Abort();
    }

    // 20. An edited return.
    const long long kardexid = campo("KARDEXID").asInt64();
    const QString nroFactura = compras::cajaCmp(kDcEnc, "EdNrofactura").trimmed();
    if (!nroFactura.isEmpty())
        devEncEnlazar(kardexid, factura.id);
    else if (compras::unoCmp(QStringLiteral("SELECT COUNT(*) FROM KARDEXSELF WHERE KARDEXID = :P0"), {kardexid}).toInt() > 0)
        bd.execute(QStringLiteral("UPDATE KARDEXSELF SET FACTID = NULL WHERE KARDEXID = ?"), {kardexid});
    if (conFactura &&
        compras::unoCmp(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), {kardexid}).toInt() == 0 &&
        dialogs::current().confirm(QStringLiteral("Importar Articulos de la Factura a Devolver?"))) {
        try {
            db::TransactionGuard tx(bd, g.TD1);
            compras::CopiaFactura c;
            c.devolucion = kardexid;
            c.factura = factura.id.toLongLong();
            c.anterior = factura.anterior;
            c.formaPago = formaPago;
            c.ivaGasto = false;
            c.edicion = true;
            compras::copiarFactura(c);
            devEncTotales(ds, kardexid);
            tx.commit();
            g.GrabarLogAudi(devEncAuditoriaCopia(prefijo, numero));
        } catch (const db::Error& e) {
            dialogs::current().error(e.message());
        }
        if (datos.TDDevCompras.isActive())
            datos.TDDevCompras.refresh();
    }
    // One audit line per changed value since the edit began.
    auto antes = [&](const char* c) { return ds.field(QString::fromLatin1(c)).oldValue(); };
    auto cambio = [&](const char* c) { return antes(c).toString().trimmed() != campo(c).asString().trimmed(); };
    const QString numeroAntes = antes("NUMERO").toString();
    if (cambio("CODPREFIJO"))
        g.GrabarLogAudi(QStringLiteral("Cambia Prefijo de la Devolución en Compras No. ") + numeroAntes + QStringLiteral(" de ") +
                        antes("CODPREFIJO").toString() + QStringLiteral(" a ") + campo("CODPREFIJO").asString());
    if (cambio("NUMERO"))
        g.GrabarLogAudi(QStringLiteral("Cambia Número de la Devolución en Compras de ") + numeroAntes + QStringLiteral(" a ") +
                        campo("NUMERO").asString());
    if (cambio("CLIENTE"))
        g.GrabarLogAudi(QStringLiteral("Cambia Cliente de la Devolución en Compras No. ") + numeroAntes +
                        QStringLiteral(" de nit ") + devEncNit(antes("CLIENTE")) + QStringLiteral(" a nit ") +
                        devEncNit(campo("CLIENTE").value()));
    if (cambio("VENDEDOR"))
        g.GrabarLogAudi(QStringLiteral("Cambia Vendedor de la Devolución en Compras No. ") + numeroAntes +
                        QStringLiteral(" de nit ") + devEncNit(antes("VENDEDOR")) + QStringLiteral(" a nit ") +
                        devEncNit(campo("VENDEDOR").value()));
    if (cambio("FORMAPAGO"))
        g.GrabarLogAudi(QStringLiteral("Cambia Forma de Pago de la Devolución en Compras No. ") + numeroAntes +
                        QStringLiteral(" de ") + antes("FORMAPAGO").toString() + QStringLiteral(" a ") + formaPago);
    g.LimpiarCamposTexto(ds);
}

void InstalarReglasCompras(TDatosF& datos)
{
    datos.ReglasGrabacion.insert(QStringLiteral("DComprasBeforePost"), DComprasBeforePost);
    datos.ReglasGrabacion.insert(QStringLiteral("DComprasAfterPost"), DComprasAfterPost);
    datos.ReglasGrabacion.insert(QStringLiteral("DComprasCalcFields"), DComprasCalcFields);
    datos.ReglasGrabacion.insert(QStringLiteral("DevComprasBeforePost"), DevComprasBeforePost);
    datos.ReglasGrabacion.insert(QStringLiteral("DDevComprasBeforePost"), DDevComprasBeforePost);
    datos.ReglasGrabacion.insert(QStringLiteral("DDevComprasAfterPost"), DDevComprasAfterPost);

    // The return datasets reach their rules through the rule table; where nothing else gave them
    // their handlers yet, these do (header edits applied by statement, lines under their header).
    TDatosF* d = &datos;
    db::DataSet& h = datos.TDevCompras;
    if (!h.beforePost) {
        h.setUpdateTable(QStringLiteral("KARDEX"));
        h.beforeEdit = [](db::DataSet& ds) {
            docf::GuardiaEdicion(ds, docDevComprasEnc(), QStringLiteral("TDevCompras"),
                                 {QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"),
                                  QStringLiteral("VENDEDOR"), QStringLiteral("FORMAPAGO")});
        };
        h.beforePost = [d](db::DataSet& ds) { d->EjecutarRegla(QStringLiteral("DevComprasBeforePost"), ds); };
        h.afterPost = [](db::DataSet& ds) { GlobalC().ActualizarRegistro(ds); };
    }
    db::DataSet& l = datos.TDDevCompras;
    if (!l.beforePost) {
        if (l.fieldCount() == 0) {
            db::FieldDef llave;
            llave.name = QStringLiteral("DEKARDEXID");
            llave.type = db::FieldType::Integer;
            llave.key = true;
            l.addField(llave);
        }
        if (l.commandText().isEmpty()) {
            l.setCommandText(QStringLiteral("DEKARDEX"));
            l.setMaster(&h, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
            l.setIndexFieldNames(QStringLiteral("KARDEXID"));
        }
        l.beforePost = [d](db::DataSet& ds) { d->EjecutarRegla(QStringLiteral("DDevComprasBeforePost"), ds); };
        l.afterPost = [d](db::DataSet& ds) { d->EjecutarRegla(QStringLiteral("DDevComprasAfterPost"), ds); };
    }
}

} // namespace TDatosFAuxInv
