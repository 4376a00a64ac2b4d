// The sales return header: its checks, the link to the invoice it returns, the creation of a new
// return with the invoice's lines, payment forms and concepts, and the audit of an edited one.
#include "sales/U_DatosFAux_DevVentas.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux.h"
#include "sales/U_DatosFAux_Copia.h"
#include "sales/U_DatosFAux_Ventas.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>
#include <QVariant>

namespace TDatosFAux {

namespace {

const QString kVdvForma = QStringLiteral("TDevVentas");

[[noreturn]] void vdvRechazar(const QString& mensaje, const QString& control)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(kVdvForma, control);
    throw db::Abort();
}

QString vdvCaja(const char* control) { return patron::textoForma(kVdvForma, QString::fromLatin1(control)); }

QVariantList vdvFila(db::Database& bd, const QString& sql, const QVariantList& valores)
{
    db::Query q(&bd);
    q.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    q.open();
    QVariantList fila;
    if (!q.eof())
        for (int i = 0; i < q.fieldCount(); ++i)
            fila << (q.field(i).isNull() ? QVariant() : q.field(i).value());
    q.close();
    return fila;
}

QString vdvTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// An id by code in the current database; empty when the code is empty or unknown.
QString vdvId(const QString& sql, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return QString();
    return vdvTexto(vdvFila(DatosC().BDActual, sql, {codigo.trimmed()}).value(0));
}

QVariantList vdvDocumento(db::Database& bd, const QString& referencia, long long sucid)
{
    QString sql = QStringLiteral("SELECT FIRST 1 D.DOCUID, D.SALDO, D.TERID, T.NIT FROM DOCUMENTO D "
                                 "LEFT JOIN TERCEROS T ON T.TERID = D.TERID WHERE D.CODCOMP = 'FV' AND D.TIPOIE = 'I' "
                                 "AND TRIM(D.CODPREFIJO) || TRIM(D.NUMERO) = :P0");
    QVariantList valores = {referencia};
    if (sucid >= 0) {
        sql += QStringLiteral(" AND D.SUCID = :P1");
        valores << sucid;
    }
    return vdvFila(bd, sql, valores);
}

QVariantList vdvFactura(db::Database& bd, const QString& referencia, long long sucid, bool credito)
{
    return vdvFila(bd,
                   QStringLiteral("SELECT FIRST 1 K.KARDEXID, K.CLIENTE, K.CUFE, K.FECHA, K.HORAASEN, K.NUMERO, "
                                  "K.CODPREFIJO, P.NOENVIARFE, P.PREFE, T.NIT FROM KARDEX K "
                                  "LEFT JOIN PREFIJO P ON P.CODPREFIJO = K.CODPREFIJO "
                                  "LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                                  "WHERE K.CODCOMP = 'FV' AND K.SUCID = :P0 AND K.FECASENTAD IS NOT NULL "
                                  "AND TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :P1 AND ") +
                       (credito ? QStringLiteral("K.FORMAPAGO = 'CR'") : QStringLiteral("K.FORMAPAGO IN ('CO', 'MU')")),
                   {sucid, referencia});
}

void vdvIdentidad(db::DataSet& ds, const QVariantList& f)
{
    ds.field(QStringLiteral("CUFEFACTANT")).setValue(f[2]);
    ds.field(QStringLiteral("FECHAFACTANT"))
        .setValue(f[3].toDateTime().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + vdvTexto(f[4]));
    ds.field(QStringLiteral("NUMEROFACTANT")).setValue(vdvTexto(f[5]));
    QString proveedor;
    if (vdvTexto(f[7]) != QLatin1String("S"))
        proveedor = vdvTexto(f[8]).isEmpty() ? vdvTexto(f[6]) : vdvTexto(f[8]);
    ds.field(QStringLiteral("PREFIJOFACTANT")).setValue(proveedor);
}

// What the checks hand over to the creation and edit steps.
struct VdvDevolucion {
    QString facturaId;        // the returned invoice in the current database; empty: none
    QVariant nroFactura;      // text of EdNrofactura or null
    QVariant contrato;        // text of EdContrato or null
    QString origen;           // "AC", "AN" or empty
    long long sucAnterior = 0;
};

// Step 15: the invoice returned.
void vdvVincular(db::DataSet& ds, VdvDevolucion& r)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Database& anterior = DatosC().BDAnterior;
    const QString referencia = vdvCaja("EdNrofactura").trimmed();
    const QString formaPago = ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed();
    const long long cliente = ds.field(QStringLiteral("CLIENTE")).asInt64();
    if (referencia.isEmpty()) {
        ds.field(QStringLiteral("DOCUID")).clear();
        return;
    }
    if (OrigenFacturaVenta().isEmpty() && ds.state() == db::DataSetState::Edit)
        patron::actualizarForma(kVdvForma, QStringLiteral("EdNrofacturaExit"));
    r.origen = OrigenFacturaVenta().trimmed();
    const bool credito = formaPago == QLatin1String("CR");
    const bool integrada = g.BanderaCargada(QStringLiteral("GINTFACCAR"));
    if (r.origen == QLatin1String("AC")) {
        if (credito && integrada) {
            const QVariantList doc = vdvDocumento(bd, referencia, g.SucursalActual);
            if (doc.isEmpty())
                vdvRechazar(QStringLiteral("Factura Credito no Existe"), QStringLiteral("EdNrofactura"));
            if (doc[2].toLongLong() != cliente)
                vdvRechazar(QStringLiteral("Factura no pertenece al tercero"), QStringLiteral("EdNrofactura"));
            ds.field(QStringLiteral("DOCUID")).setValue(doc[0]);
        } else if (formaPago == QLatin1String("MU")) {
            const QVariantList doc = vdvDocumento(bd, referencia, g.SucursalActual);
            ds.field(QStringLiteral("DOCUID")).setValue(doc.isEmpty() ? QVariant() : doc[0]);
        } else if (!credito) {
            ds.field(QStringLiteral("DOCUID")).clear();
        }
        const QVariantList f = vdvFactura(bd, referencia, g.SucursalActual, credito);
        if (f.isEmpty())
            vdvRechazar(QStringLiteral("Factura no Existe"), QStringLiteral("EdNrofactura"));
        if (f[1].toLongLong() != cliente)
            vdvRechazar(QStringLiteral("Factura no pertenece al tercero"), QStringLiteral("EdNrofactura"));
        vdvIdentidad(ds, f);
        r.facturaId = vdvTexto(f[0]);
        return;
    }
    if (r.origen != QLatin1String("AN") || !anterior.isOpen())
        vdvRechazar(QStringLiteral("Factura no Existe"), QStringLiteral("EdNrofactura"));
    const QString codsuc =
        vdvTexto(vdvFila(bd, QStringLiteral("SELECT CODSUC FROM SUCURSAL WHERE SUCID = :P0"), {g.SucursalActual}).value(0));
    r.sucAnterior =
        vdvFila(anterior, QStringLiteral("SELECT SUCID FROM SUCURSAL WHERE CODSUC = :P0"), {codsuc}).value(0).toLongLong();
    const QString nitCliente =
        vdvTexto(vdvFila(bd, QStringLiteral("SELECT NIT FROM TERCEROS WHERE TERID = :P0"), {cliente}).value(0));
    if (credito && integrada) {
        const QVariantList actual = vdvDocumento(bd, referencia, -1);
        const QVariantList previo = vdvDocumento(anterior, referencia, r.sucAnterior);
        const QVariantList tomado = actual.isEmpty() ? previo : actual;
        if (tomado.isEmpty())
            vdvRechazar(QStringLiteral("Factura Crédito no Existe en la Base de Datos "), QStringLiteral("EdNrofactura"));
        if (vdvTexto(previo.value(3)) != nitCliente)
            vdvRechazar(QStringLiteral("Factura no Pertenece al Tercero"), QStringLiteral("EdNrofactura"));
        if (tomado[1].toDouble() == 0 && actual.isEmpty())
            ds.field(QStringLiteral("DOCUID")).clear();
        else
            ds.field(QStringLiteral("DOCUID")).setValue(tomado[0]);
    } else if (!credito) {
        ds.field(QStringLiteral("DOCUID")).clear();
    }
    const QVariantList f = vdvFactura(anterior, referencia, r.sucAnterior, credito);
    if (f.isEmpty())
        vdvRechazar(QStringLiteral("Factura no Existe"), QStringLiteral("EdNrofactura"));
    if (vdvTexto(f[9]) != nitCliente)
        vdvRechazar(QStringLiteral("Factura no Pertenece al Tercero"), QStringLiteral("EdNrofactura"));
    vdvIdentidad(ds, f);
}

void vdvTotales(db::DataSet& ds)
{
    CalcularTotalesKdx(ds.field(QStringLiteral("KARDEXID")).asString(), ds.field(QStringLiteral("CODCOMP")).asString(),
                       ds.field(QStringLiteral("RETFTE")).asFloat(), ds.field(QStringLiteral("RETIVA")).asFloat(),
                       ds.field(QStringLiteral("RETICA")).asFloat(), ds.field(QStringLiteral("RETCREE")).asFloat());
}

// Discount and withholding concepts of the invoice; those of a lease invoice take the return's own
// withholding concepts.
void vdvConceptos(const QString& factura, const QString& destino)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const bool arriendo =
        g.LeerVariable(QStringLiteral("GFACT_INM")).trimmed() == QLatin1String("S") &&
        !vdvTexto(vdvFila(bd, QStringLiteral("SELECT CONTRATOINMID FROM KARDEX WHERE KARDEXID = :P0"), {factura.toLongLong()})
                      .value(0))
             .isEmpty();
    if (!arriendo) {
        CopiarDescuentosFuente(VarianteCopia::A, factura, destino);
        if (DatosF().TDDevVentasDto.isActive())
            DatosF().TDDevVentasDto.refresh();
        return;
    }
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT C.CODIGO, D.VALORDTO, D.BASERETD, D.PORCRETD, D.TERID FROM DEKARDEXDTO D "
                            "LEFT JOIN CONCEPTO C ON C.CONCID = D.CONCID WHERE D.KARDEXID = :K ORDER BY D.DEKARDEXDTOID"));
    q.setParam(QStringLiteral("K"), factura.toLongLong());
    q.open();
    QList<QVariantList> filas;
    for (; !q.eof(); q.next())
        filas << QVariantList{q.field(0).asString().trimmed(), q.field(1).value(), q.field(2).value(), q.field(3).value(),
                              q.field(4).isNull() ? QVariant() : q.field(4).value()};
    q.close();
    for (const QVariantList& f : filas) {
        QString codigo = f[0].toString();
        if (codigo.contains(QLatin1String("FTE")))
            codigo = g.LeerVariable(QStringLiteral("GConceReteFteDV")).trimmed();
        if (codigo.contains(QLatin1String("ICA")))
            codigo = g.LeerVariable(QStringLiteral("GConceReteICADV")).trimmed();
        if (codigo.contains(QLatin1String("IVA")))
            codigo = g.LeerVariable(QStringLiteral("GConceReteIVADV")).trimmed();
        const QVariant concid = vdvFila(bd, QStringLiteral("SELECT CONCID FROM CONCEPTO WHERE CODIGO = :P0"), {codigo}).value(0);
        bd.execute(QStringLiteral("INSERT INTO DEKARDEXDTO (KARDEXID, CONCID, VALORDTO, BASERETD, PORCRETD, TERID) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {destino.toLongLong(), concid, f[1], f[2], f[3], f[4]});
    }
    if (DatosF().TDDevVentasDto.isActive())
        DatosF().TDDevVentasDto.refresh();
}

// Raises the return's counter to its number unless the next number is already greater (as text).
void vdvNumerar(const QString& codcomp, const QString& prefijo, const QString& numero)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    for (int intento = 0; intento < 3; ++intento) {
        const QString siguiente = TGlobalC::SiguienteConsecutivo(bd, g.SucursalActual, codcomp, prefijo);
        if (QString::compare(siguiente, numero) > 0)
            return;
        const QString anterior = TGlobalC::LeerConsecutivo(bd, g.SucursalActual, codcomp, prefijo);
        if (TGlobalC::CambiarConsecutivo(bd, g.SucursalActual, codcomp, prefijo, anterior, numero))
            return;
    }
    throw db::Error(QStringLiteral("El consecutivo de ") + codcomp + prefijo +
                    QStringLiteral(" está ocupado por otra estación. Intente grabar de nuevo."));
}

// Creation of a new return; always ends the save silently.
[[noreturn]] void vdvCrear(db::DataSet& ds, const VdvDevolucion& r)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString codcomp = ds.field(QStringLiteral("CODCOMP")).asString().trimmed();
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
    const bool multiple = ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed() == QLatin1String("MU");
    const QString consulta = QStringLiteral("SELECT K.*, T.NIT, T.NOMBRE FROM KARDEX K LEFT JOIN TERCEROS T ON "
                                            "T.TERID = K.CLIENTE WHERE K.SUCID = %1 AND K.CODCOMP = 'DV'")
                                 .arg(g.SucursalActual);
    bool confirmado = false;
    try {
        {
            db::TransactionGuard tx(bd, g.TD1);
            if (!g.InsertarRegistroFiltrado(ds, QStringLiteral("K"), consulta, 4)) {
                tx.rollback();
                g.NoEditar = true;
                throw db::Abort();
            }
            const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
            vdvNumerar(codcomp, prefijo, numero);
            if (r.origen == QLatin1String("AC") && !r.facturaId.isEmpty()) {
                g.ParametroEvento1 = r.facturaId;
                g.RetornoEvento = QStringLiteral("S");
                g.EjecutarEvento(QStringLiteral("INS_DEVVTA"));
                if (g.RetornoEvento.trimmed() == QLatin1String("S")) {
                    bd.execute(QStringLiteral("INSERT INTO KARDEXSELF (KARDEXID, FACTID, NROFACTDEV, CONTRATOHOS) "
                                              "VALUES (?, ?, ?, ?)"),
                               {kardexid.toLongLong(), r.facturaId.toLongLong(), r.nroFactura, r.contrato});
                    if (dialogs::current().confirm(QStringLiteral("Importar Articulos de la Factura a Devolver?"))) {
                        CopiarLineasFuente(VarianteCopia::A, r.facturaId, kardexid, g.SucursalActual, true);
                        confirmado = true;
                    }
                }
                if (multiple)
                    CopiarFormasPagoFuente(VarianteCopia::A, r.facturaId, kardexid);
                vdvConceptos(r.facturaId, kardexid);
                vdvTotales(ds);
            } else if (r.origen == QLatin1String("AN") && !r.nroFactura.isNull()) {
                const QString previa = vdvTexto(
                    vdvFila(DatosC().BDAnterior,
                            QStringLiteral("SELECT FIRST 1 KARDEXID FROM KARDEX WHERE CODCOMP = 'FV' AND SUCID = :P0 AND "
                                           "FECASENTAD IS NOT NULL AND TRIM(CODPREFIJO) || TRIM(NUMERO) = :P1"),
                            {r.sucAnterior, r.nroFactura.toString().trimmed()})
                        .value(0));
                bd.execute(QStringLiteral("INSERT INTO KARDEXSELF (KARDEXID, FACTID, NROFACTDEV) VALUES (?, ?, ?)"),
                           {kardexid.toLongLong(), previa.isEmpty() ? QVariant() : QVariant(previa.toLongLong()),
                            r.nroFactura});
                g.ParametroEvento1 = previa;
                if (!previa.isEmpty()) {
                    if (dialogs::current().confirm(QStringLiteral("Importar Articulos de la Factura a Devolver?"))) {
                        // An item unknown here stops the import: nothing of the return is kept.
                        if (!CopiarLineasFuente(VarianteCopia::B, previa, kardexid, r.sucAnterior, true)) {
                            tx.rollback();
                            g.NoEditar = true;
                            throw db::Abort();
                        }
                        g.GrabarLogAudi(QStringLiteral("Insertar  Artículos Automaticamente de la FV en Devolución en "
                                                       "Venta No. ") +
                                        prefijo + numero);
                    }
                    if (multiple)
                        CopiarFormasPagoFuente(VarianteCopia::B, previa, kardexid);
                    CopiarDescuentosFuente(VarianteCopia::B, previa, kardexid);
                }
                vdvTotales(ds);
            }
            tx.commit();
        }
        const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
        g.GrabarLogAudi(QStringLiteral("Insertar Devolución en Venta No. ") + prefijo + numero);
        if (confirmado)
            g.GrabarLogAudi(QStringLiteral("Insertar  Artículos automaticamente de la FV en Devolución en Venta No. ") +
                            prefijo + numero);
        g.ParametroEvento1 = kardexid;
        if (g.EjecutarEvento(QStringLiteral("EDIT_DEVVTA"))) {
            if (DatosF().TDDevVentas.isActive())
                DatosF().TDDevVentas.refresh();
            ds.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
        }
        patron::actualizarForma(kVdvForma, QStringLiteral("ActualizalockupDevVentas"));
        ds.refresh();
        ds.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
        if (DatosF().TDDevVentas.isActive())
            DatosF().TDDevVentas.refresh();
        patron::actualizarForma(kVdvForma, QStringLiteral("MostrarDif"));
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(kVdvForma, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
    } catch (const db::Error& err) {
        if (err.isDuplicateKey())
            dialogs::current().warning(QStringLiteral("Número de Devolución de Venta YA EXISTE !!!"));
        else
            dialogs::current().error(err.message());
    }
    g.NoEditar = true;
    throw db::Abort();
}

// The edit steps of a stored return.
void vdvEditar(db::DataSet& ds, const VdvDevolucion& r)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
    if (!r.facturaId.isEmpty())
        bd.execute(QStringLiteral("UPDATE OR INSERT INTO KARDEXSELF (KARDEXID, FACTID, NROFACTDEV) VALUES (?, ?, ?) "
                                  "MATCHING (KARDEXID)"),
                   {kardexid.toLongLong(), r.facturaId.toLongLong(), r.nroFactura});
    else
        bd.execute(QStringLiteral("UPDATE KARDEXSELF SET FACTID = NULL, NROFACTDEV = ? WHERE KARDEXID = ?"),
                   {r.nroFactura, kardexid.toLongLong()});
    if (!r.facturaId.isEmpty() &&
        vdvFila(bd, QStringLiteral("SELECT FIRST 1 DEKARDEXID FROM DEKARDEX WHERE KARDEXID = :P0"), {kardexid.toLongLong()})
            .isEmpty() &&
        dialogs::current().confirm(QStringLiteral("Importar Articulos de la Factura a Devolver?"))) {
        CopiarLineasFuente(VarianteCopia::D, r.facturaId, kardexid, g.SucursalActual, true);
        vdvTotales(ds);
        g.GrabarLogAudi(QStringLiteral("Insertar  Artículos automaticamente de la FV en Devolución en Venta No. ") +
                        prefijo + numero);
    }
    // One audit line per key value changed since the edit began.
    TDatosF& f = DatosF();
    const QString numeroAnterior = f.ValorGuardado(QStringLiteral("TDevVentas"), QStringLiteral("NUMERO")).trimmed();
    auto nit = [](const QString& terid) {
        return GlobalC().ConsultarCampo(terid, QStringLiteral("TERCEROS"), QStringLiteral("NIT"), QStringLiteral("TERID"));
    };
    const struct {
        const char* campo;
        QString texto;
        QString medio;
        bool tercero;
    } cambios[] = {
        {"CODPREFIJO", QStringLiteral("Cambia prefijo de la Devolución en Venta No. ") + numeroAnterior + QStringLiteral(" de "),
         QStringLiteral(" a "), false},
        {"NUMERO", QStringLiteral("Cambia Número de la Devolución en Venta de "), QStringLiteral(" a "), false},
        {"CLIENTE", QStringLiteral("Cambia Cliente de la Devolución en Venta No. ") + numeroAnterior + QStringLiteral(" de nit "),
         QStringLiteral(" a nit "), true},
        {"VENDEDOR",
         QStringLiteral("Cambia Vendedor de la Devolución en Venta No. ") + numeroAnterior + QStringLiteral(" de nit "),
         QStringLiteral(" a nit "), true},
        {"FORMAPAGO",
         QStringLiteral("Cambia Forma de Pago de la Devolución en Venta No. ") + numeroAnterior + QStringLiteral(" de "),
         QStringLiteral(" a "), false},
    };
    for (const auto& c : cambios) {
        const QString campo = QString::fromLatin1(c.campo);
        const QString antes = f.ValorGuardado(QStringLiteral("TDevVentas"), campo).trimmed();
        const QString ahora = ds.field(campo).asString().trimmed();
        if (antes == ahora)
            continue;
        g.GrabarLogAudi(c.texto + (c.tercero ? nit(antes) : antes) + c.medio + (c.tercero ? nit(ahora) : ahora));
    }
    g.LimpiarCamposTexto(ds);
}

} // namespace

void DevVentasBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const bool insertando = ds.state() == db::DataSetState::Insert;
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    if (prefijo.isEmpty())
        vdvRechazar(QStringLiteral("Debe asignar un prefijo a la Devolución de Venta"), QStringLiteral("EdCodPrefijo"));
    if (!g.PrefijoPermitido(prefijo))
        vdvRechazar(QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"), QStringLiteral("EdCodPrefijo"));
    if (ds.field(QStringLiteral("NUMERO")).asString().trimmed().isEmpty())
        vdvRechazar(QStringLiteral("Debe asignar un Número a la Devolución de Venta"), QStringLiteral("EdCampo1"));
    if (ds.field(QStringLiteral("FECHA")).isNull())
        vdvRechazar(QStringLiteral("Debe asignar una Fecha a la Devolución de Venta"), QStringLiteral("EdFecha"));
    const QDate fecha = ds.field(QStringLiteral("FECHA")).asDate();
    QDate tecleada = fecha;
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(vdvCaja("EdFecha").trimmed(), QString::fromLatin1(formato));
        if (d.isValid()) {
            tecleada = d;
            break;
        }
    }
    if (insertando) {
        QString periodo = g.PeriodoActual.trimmed();
        if (periodo.isEmpty() || periodo == QLatin1String("00"))
            periodo = QStringLiteral("01");
        else if (periodo == QLatin1String("13"))
            periodo = QStringLiteral("12");
        if (docf::MesDosDigitos(tecleada) != periodo)
            vdvRechazar(QStringLiteral("Fecha no Corresponde al Periodo Actual"), QStringLiteral("EdFecha"));
    }
    ds.field(QStringLiteral("PERIODO")).setValue(docf::MesDosDigitos(fecha));
    if (tecleada.year() != g.AnoFiscal)
        vdvRechazar(QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"), QStringLiteral("EdFecha"));
    if (vdvId(QStringLiteral("SELECT CODPREFIJO FROM PREFIJO WHERE CODPREFIJO = :P0"), vdvCaja("EdCodPrefijo")).isEmpty())
        vdvRechazar(QStringLiteral("Prefijo no Existe"), QStringLiteral("EdCodPrefijo"));
    const QString formaPago = ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed();
    db::DataSet& fp = DatosF().TDDevVentasFP;
    if (fp.isActive() && !fp.isEmpty() && formaPago != QLatin1String("MU"))
        vdvRechazar(QStringLiteral("No puede Cambiar la forma de Pago porque ya existen detalles de pago"),
                    QStringLiteral("cmbFormapago"));
    if (g.BanderaCargada(QStringLiteral("GMANCEN"))) {
        const QString centro = vdvCaja("EdCentro").trimmed();
        if (centro.isEmpty())
            vdvRechazar(QStringLiteral("Debe asignar el Centro de Costo a la Venta"), QStringLiteral("EdCentro"));
        const QString cenid = vdvId(QStringLiteral("SELECT CENID FROM CENTROS WHERE NRO = :P0"), centro);
        if (cenid.isEmpty())
            vdvRechazar(QStringLiteral("Centro  No. ") + centro + QStringLiteral(" no existe"), QStringLiteral("EdCentro"));
        ds.field(QStringLiteral("CENID")).setValue(cenid.toLongLong());
    }
    if (g.BanderaCargada(QStringLiteral("GMANAREA"))) {
        const QString area = vdvCaja("EdArea").trimmed();
        if (area.isEmpty())
            vdvRechazar(QStringLiteral("Debe asignar el Area Administrativa a la Venta"), QStringLiteral("EdArea"));
        const QString id = vdvId(QStringLiteral("SELECT AREADID FROM AREAD WHERE CODAREAD = :P0"), area);
        if (id.isEmpty())
            vdvRechazar(QStringLiteral("Area Administrativa  No. ") + area + QStringLiteral(" no existe"),
                        QStringLiteral("EdArea"));
        ds.field(QStringLiteral("AREADID")).setValue(id.toLongLong());
    }
    const QString tercero = QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = :P0");
    const QString cliente = vdvId(tercero, vdvCaja("EdNitTer"));
    if (cliente.isEmpty())
        vdvRechazar(QStringLiteral("Cliente NO EXISTE!!!"), QStringLiteral("EdNitTer"));
    ds.field(QStringLiteral("CLIENTE")).setValue(cliente.toLongLong());
    const QString despachar = vdvId(tercero, vdvCaja("EdDespachar"));
    despachar.isEmpty() ? ds.field(QStringLiteral("DESPACHAR_A")).clear()
                        : ds.field(QStringLiteral("DESPACHAR_A")).setValue(despachar.toLongLong());

    // 14. The previous-year database and its paid-invoice question.
    const QString ruta = g.LeerVariable(QStringLiteral("GCONBDCOMPARATIVO")).trimmed();
    if (!ruta.isEmpty()) {
        db::Database& anterior = DatosC().BDAnterior;
        try {
            anterior.close();
            db::ConnectionParams p = DatosC().BDActual.params();
            p.database = ruta;
            anterior.open(p);
        } catch (const std::exception&) {
            dialogs::current().warning(QStringLiteral("Base de Datos Anterior: ") + ruta + QStringLiteral(" No Existe!!!"));
            throw db::Abort();
        }
        const QVariantList doc = vdvDocumento(anterior, vdvCaja("EdNrofactura").trimmed(), g.SucursalActual);
        if (formaPago == QLatin1String("CR") && !doc.isEmpty() && doc[1].toDouble() == 0 &&
            !dialogs::current().confirm(QStringLiteral("Factura Credito Ya fue Cancelado, Desea Continuar ")))
            throw db::Abort();
    }

    VdvDevolucion r;
    vdvVincular(ds, r);

    const QString nitVendedor = vdvCaja("EdNitTer2");
    const QString vendedor = vdvId(tercero, nitVendedor);
    if (vendedor.isEmpty())
        vdvRechazar(QStringLiteral("Vendedor NO EXISTE!!!"), QStringLiteral("EdNitTer2"));
    ds.field(QStringLiteral("VENDEDOR")).setValue(vendedor.toLongLong());
    if (g.LeerVariable(QStringLiteral("VALTERCVEND")).trimmed() == QLatin1String("S") &&
        vdvId(QStringLiteral("SELECT VENDED FROM TERCEROS WHERE NIT = :P0"), nitVendedor) != QLatin1String("S"))
        vdvRechazar(QStringLiteral("Tercero ") + nitVendedor + QStringLiteral(" no es Tipo Vendedor. No se puede Facturar!!!"),
                    QStringLiteral("EdNitTer2"));
    if (formaPago == QLatin1String("CO")) {
        const QString banco = vdvId(QStringLiteral("SELECT BCOID FROM BANCO WHERE CODIGO = :P0"), vdvCaja("EdBanco"));
        if (banco.isEmpty())
            vdvRechazar(QStringLiteral("Banco NO EXISTE!!!"), QStringLiteral("EdBanco"));
        ds.field(QStringLiteral("BCOID")).setValue(banco.toLongLong());
    } else if (formaPago == QLatin1String("CR") && ds.field(QStringLiteral("FECVENCE")).isNull()) {
        vdvRechazar(QStringLiteral("Debe asignar la Fecha de Vencimiento"), QStringLiteral("DBFecVen"));
    }
    const QString factor = ds.field(QStringLiteral("FACTORCONV")).asString().trimmed();
    if (g.BanderaCargada(QStringLiteral("GTASACONVVTAS")) && factor.isEmpty())
        vdvRechazar(QStringLiteral("Debe Asignar Factor de Conversión"), QStringLiteral("DBfactorConv1"));
    if (factor.isEmpty() || factor == QLatin1String("0"))
        ds.field(QStringLiteral("FACTORCONV")).setValue(1);
    for (const char* c : {"RETIVA", "RETFTE", "RETICA"})
        if (ds.field(QString::fromLatin1(c)).isNull())
            ds.field(QString::fromLatin1(c)).setValue(0);
    const struct {
        const char* caja;
        const char* sql;
        const char* campo;
        const char* mensaje;
    } tipos[] = {
        {"DBCODICA", "SELECT TIPOICA2ID FROM TIPOICA2 WHERE CODICA = :P0", "TIPOICA2ID", "Tipo de Ica NO EXISTE!!!"},
        {"EdTipoFuente", "SELECT TIPOFUENTEID FROM TIPOFUENTE WHERE CODIGO = :P0", "TIPOFUENTEID",
         "Tipo de Retención Fuente NO EXISTE!!!"},
        {"EdRCree", "SELECT TIPOCREEID FROM TIPOCREE WHERE CODCREE = :P0", "TIPOCREEID", "Tipo de Cree NO EXISTE!!!"},
    };
    for (const auto& t : tipos) {
        const QString codigo = vdvCaja(t.caja).trimmed();
        if (codigo.isEmpty()) {
            ds.field(QString::fromLatin1(t.campo)).clear();
            continue;
        }
        const QString id = vdvId(QString::fromLatin1(t.sql), codigo);
        if (id.isEmpty())
            vdvRechazar(QString::fromUtf8(t.mensaje), QString::fromLatin1(t.caja));
        ds.field(QString::fromLatin1(t.campo)).setValue(id.toLongLong());
    }
    const QString motivo = vdvId(QStringLiteral("SELECT MOTIVODEVID FROM MOTIVODEV WHERE CODIGO = :P0"), vdvCaja("EdMotivodev"));
    if (motivo.isEmpty())
        vdvRechazar(QStringLiteral("Motivo de Devolución NO EXISTE!!!"), QStringLiteral("EdMotivodev"));
    ds.field(QStringLiteral("MOTIVODEVID")).setValue(motivo.toLongLong());
    const QString nro = vdvCaja("EdNrofactura");
    const QString contrato = vdvCaja("EdContrato");
    r.nroFactura = nro.isEmpty() ? QVariant() : QVariant(nro);
    r.contrato = contrato.isEmpty() ? QVariant() : QVariant(contrato);
    if (insertando)
        vdvCrear(ds, r);
    vdvEditar(ds, r);
}

} // namespace TDatosFAux
