// The invoice a debit note refers to: checked in the current or the previous-year database, linked
// to its receivable document, and its identity copied into the note's header.
#include "sales/U_DatosFAux_Ventas.h"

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

QString& OrigenFacturaVenta()
{
    static QString origen;
    return origen;
}

namespace {

const QString kVndForma = QStringLiteral("TVentas");

[[noreturn]] void vndRechazar(const QString& mensaje)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(kVndForma, QStringLiteral("EdNrofactura"));
    throw db::Abort();
}

QVariantList vndFila(db::Database& bd, const QString& sql, const QVariantList& valores)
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

QString vndTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The receivable document of invoice `referencia` (prefix and number); `sucid` < 0: any branch.
QVariantList vndDocumento(db::Database& bd, const QString& referencia, long long sucid)
{
    QString sql = QStringLiteral("SELECT FIRST 1 D.DOCUID, D.SALDO, D.TERID, T.NIT FROM DOCUMENTO D "
                                 "LEFT JOIN TERCEROS T ON T.TERID = D.TERID WHERE D.CODCOMP = 'FV' AND D.TIPOIE = 'I' "
                                 "AND TRIM(D.CODPREFIJO) || TRIM(D.NUMERO) = :P0");
    QVariantList valores = {referencia};
    if (sucid >= 0) {
        sql += QStringLiteral(" AND D.SUCID = :P1");
        valores << sucid;
    }
    return vndFila(bd, sql, valores);
}

// The posted invoice `referencia` of a branch paid in one of `formas`.
QVariantList vndFactura(db::Database& bd, const QString& referencia, long long sucid, bool credito)
{
    return vndFila(bd,
                   QStringLiteral("SELECT FIRST 1 K.KARDEXID, K.CLIENTE, K.CUFE, K.FECHA, K.HORAASEN, K.NUMERO, "
                                  "K.CODPREFIJO, P.NOENVIARFE, P.PREFE FROM KARDEX K "
                                  "LEFT JOIN PREFIJO P ON P.CODPREFIJO = K.CODPREFIJO "
                                  "WHERE K.CODCOMP = 'FV' AND K.SUCID = :P0 AND K.FECASENTAD IS NOT NULL "
                                  "AND TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :P1 AND ") +
                       (credito ? QStringLiteral("K.FORMAPAGO = 'CR'") : QStringLiteral("K.FORMAPAGO IN ('CO', 'MU')")),
                   {sucid, referencia});
}

// The identity of the referenced invoice copied into the note.
void vndCopiar(db::DataSet& ds, const QVariantList& f)
{
    ds.field(QStringLiteral("CUFEFACTANT")).setValue(f[2]);
    const QDateTime fecha = f[3].toDateTime();
    ds.field(QStringLiteral("FECHAFACTANT"))
        .setValue(fecha.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + vndTexto(f[4]));
    ds.field(QStringLiteral("NUMEROFACTANT")).setValue(vndTexto(f[5]));
    QString proveedor;
    if (vndTexto(f[7]) != QLatin1String("S"))
        proveedor = vndTexto(f[8]).isEmpty() ? vndTexto(f[6]) : vndTexto(f[8]);
    ds.field(QStringLiteral("PREFIJOFACTANT")).setValue(proveedor);
}

} // namespace

void ReferenciaNotaDebito(db::DataSet& ds, EncabezadoVenta& e)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Database& anterior = DatosC().BDAnterior;
    const QString referencia = e.nroFactura.trimmed();
    const QString formaPago = ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed();
    const long long sucid = g.SucursalActual;
    e.factId.clear();

    // 1. The previous-year database, when one is configured.
    const QString ruta = g.LeerVariable(QStringLiteral("GCONBDCOMPARATIVO")).trimmed();
    if (!ruta.isEmpty()) {
        try {
            anterior.close();
            db::ConnectionParams p = bd.params();
            p.database = ruta;
            anterior.open(p);
        } catch (const std::exception&) {
            dialogs::current().warning(QStringLiteral("Base de Datos Anterior: ") + ruta + QStringLiteral(" No Existe!!!"));
            throw db::Abort();
        }
        const QVariantList doc = vndDocumento(anterior, referencia, sucid);
        const double saldo = doc.isEmpty() ? 0 : doc[1].toDouble();
        if (formaPago == QLatin1String("CR") && saldo == 0 &&
            !dialogs::current().confirm(QStringLiteral("Factura Credito Ya fue Cancelado, Desea Continuar ")))
            throw db::Abort();
    }

    // 2. No reference.
    if (referencia.isEmpty()) {
        ds.field(QStringLiteral("DOCUID")).clear();
        return;
    }

    // 3. Where the form found the invoice; a header reopened for editing looks it up again.
    if (OrigenFacturaVenta().isEmpty() && ds.state() == db::DataSetState::Edit)
        patron::actualizarForma(kVndForma, QStringLiteral("EdNrofacturaExit"));
    const QString origen = OrigenFacturaVenta().trimmed();
    if (origen != QLatin1String("AC") && origen != QLatin1String("AN"))
        vndRechazar(QStringLiteral("Factura no Existe"));
    e.origenFactura = origen;
    const long long cliente = ds.field(QStringLiteral("CLIENTE")).asInt64();

    if (origen == QLatin1String("AC")) {
        // 4. Current database.
        if (formaPago == QLatin1String("CO")) {
            ds.field(QStringLiteral("DOCUID")).clear();
        } else if (formaPago == QLatin1String("MU")) {
            const QVariantList doc = vndDocumento(bd, referencia, sucid);
            ds.field(QStringLiteral("DOCUID")).setValue(doc.isEmpty() ? QVariant() : doc[0]);
        } else if (formaPago == QLatin1String("CR") && g.BanderaCargada(QStringLiteral("GINTFACCAR"))) {
            const QVariantList doc = vndDocumento(bd, referencia, sucid);
            if (doc.isEmpty())
                vndRechazar(QStringLiteral("Factura Credito no Existe"));
            if (doc[2].toLongLong() != cliente)
                vndRechazar(QStringLiteral("Factura no pertenece al tercero"));
            ds.field(QStringLiteral("DOCUID")).setValue(doc[0]);
        }
        const QVariantList f = vndFactura(bd, referencia, sucid, formaPago == QLatin1String("CR"));
        if (f.isEmpty())
            vndRechazar(QStringLiteral("Factura no Existe"));
        if (f[1].toLongLong() != cliente)
            vndRechazar(QStringLiteral("Factura no pertenece al tercero"));
        e.factId = vndTexto(f[0]);
        vndCopiar(ds, f);
        return;
    }

    // 5. Previous-year database: the branch with the same code there.
    if (!anterior.isOpen())
        vndRechazar(QStringLiteral("Factura no Existe"));
    const QString codsuc = vndTexto(vndFila(bd, QStringLiteral("SELECT CODSUC FROM SUCURSAL WHERE SUCID = :P0"), {sucid}).value(0));
    const long long sucAnterior =
        vndFila(anterior, QStringLiteral("SELECT SUCID FROM SUCURSAL WHERE CODSUC = :P0"), {codsuc}).value(0).toLongLong();
    const bool credito = formaPago == QLatin1String("CR");
    if (!credito) {
        ds.field(QStringLiteral("DOCUID")).clear();
    } else {
        const QVariantList actual = vndDocumento(bd, referencia, -1);
        const QVariantList previo = vndDocumento(anterior, referencia, sucAnterior);
        const QVariantList tomado = actual.isEmpty() ? previo : actual;
        if (tomado.isEmpty())
            vndRechazar(QStringLiteral("Factura Crédito no Existe en la Base de Datos "));
        const QString nitCliente =
            vndTexto(vndFila(bd, QStringLiteral("SELECT NIT FROM TERCEROS WHERE TERID = :P0"), {cliente}).value(0));
        if (!previo.isEmpty() && vndTexto(previo[3]) != nitCliente)
            vndRechazar(QStringLiteral("Factura no Pertenece al Tercero"));
        if (tomado[1].toDouble() == 0 && actual.isEmpty())
            ds.field(QStringLiteral("DOCUID")).clear();
        else
            ds.field(QStringLiteral("DOCUID")).setValue(tomado[0]);
    }
    const QVariantList f = vndFactura(anterior, referencia, sucAnterior, credito);
    if (f.isEmpty())
        vndRechazar(QStringLiteral("Factura no Existe"));
    // The customer is compared by NIT: ids of the two databases need not agree.
    const QString nitFactura =
        vndTexto(vndFila(anterior, QStringLiteral("SELECT NIT FROM TERCEROS WHERE TERID = :P0"), {f[1]}).value(0));
    const QString nitNota =
        vndTexto(vndFila(bd, QStringLiteral("SELECT NIT FROM TERCEROS WHERE TERID = :P0"), {cliente}).value(0));
    if (nitFactura != nitNota)
        vndRechazar(QStringLiteral("Factura no Pertenece al Tercero"));
    e.factId = vndTexto(f[0]);
    vndCopiar(ds, f);
}

} // namespace TDatosFAux
