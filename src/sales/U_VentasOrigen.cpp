#include "sales/U_VentasOrigen.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Query.h"
#include "services/U_DatosC.h"

namespace ventas {

namespace {

QString voTexto(const db::Query& q, int i)
{
    return q.field(i).isNull() ? QString() : q.field(i).asString().trimmed();
}

QVariant voValor(const db::Query& q, int i)
{
    return q.field(i).isNull() ? QVariant() : q.field(i).value();
}

} // namespace

DocumentoOrigen BuscarDocumentoOrigen(db::Database& bd, const QString& codcomp, long long sucid, const QString& texto,
                                      bool preferirExacto)
{
    DocumentoOrigen r;
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return r;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT CODPREFIJO, NUMERO FROM KARDEX WHERE CODCOMP = :C AND SUCID = :S AND "
                            "(TRIM(CODPREFIJO) || TRIM(NUMERO) = :T OR TRIM(NUMERO) = :T)"));
    q.setParam(QStringLiteral("C"), codcomp);
    q.setParam(QStringLiteral("S"), sucid);
    q.setParam(QStringLiteral("T"), t);
    for (q.open(); !q.eof(); q.next()) {
        const QString prefijo = voTexto(q, 0), numero = voTexto(q, 1);
        if (!r.encontrado) {
            r.encontrado = true;
            r.prefijo = prefijo;
            r.numero = numero;
            if (!preferirExacto)
                break;
        }
        if (prefijo + numero == t) {
            r.prefijo = prefijo;
            r.numero = numero;
            break;
        }
    }
    return r;
}

EncabezadoOrigen LeerEncabezadoOrigen(db::Database& bd, const QString& codcomp, const QString& referencia, bool factura)
{
    EncabezadoOrigen e;
    const QString union_ = factura ? QStringLiteral(" JOIN ") : QStringLiteral(" LEFT JOIN ");
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT C.NIT, V.NIT, K.FORMAPAGO, K.RETIVA, K.RETICA, K.RETFTE, A.CODAREAD, CE.NRO, I.CODICA, "
                            "K.RETCREE, K.TIPOCREEID, TC.CODCREE, K.EXPORTACION, K.CONTRATO, K.CONTRATOID, K.ZONAFRANCA, "
                            "D.NIT, B.CODIGO, K.TIPOFUENTEID, TF.CODIGO, K.FACTORCONV FROM KARDEX K "
                            "LEFT JOIN TERCEROS C ON C.TERID = K.CLIENTE LEFT JOIN TERCEROS V ON V.TERID = K.VENDEDOR") +
             union_ + QStringLiteral("AREAD A ON A.AREADID = K.AREADID") + union_ +
             QStringLiteral("CENTROS CE ON CE.CENID = K.CENID "
                            "LEFT JOIN TIPOICA2 I ON I.TIPOICA2ID = K.TIPOICA2ID "
                            "LEFT JOIN TIPOCREE TC ON TC.TIPOCREEID = K.TIPOCREEID "
                            "LEFT JOIN TERCEROS D ON D.TERID = K.DESPACHAR_A LEFT JOIN BANCO B ON B.BCOID = K.BCOID "
                            "LEFT JOIN TIPOFUENTE TF ON TF.TIPOFUENTEID = K.TIPOFUENTEID "
                            "WHERE TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :R AND K.CODCOMP = :C"));
    q.setParam(QStringLiteral("R"), referencia.trimmed());
    q.setParam(QStringLiteral("C"), codcomp);
    q.open();
    if (q.eof())
        return e;
    e.encontrado = true;
    e.nitCliente = voTexto(q, 0);
    e.nitVendedor = voTexto(q, 1);
    e.formaPago = voTexto(q, 2);
    e.retiva = q.field(3).asFloat();
    e.retica = q.field(4).asFloat();
    e.retfte = q.field(5).asFloat();
    e.codArea = voTexto(q, 6);
    e.nroCentro = voTexto(q, 7);
    e.codIca = voTexto(q, 8);
    e.retcree = q.field(9).asFloat();
    e.tipoCreeId = voValor(q, 10);
    e.codCree = voTexto(q, 11);
    e.exportacion = voTexto(q, 12);
    e.contrato = voTexto(q, 13);
    e.contratoId = voValor(q, 14);
    e.zonaFranca = voTexto(q, 15);
    e.nitDespachar = voTexto(q, 16);
    e.codBanco = voTexto(q, 17);
    e.tipoFuenteId = voValor(q, 18);
    e.codFuente = voTexto(q, 19);
    e.factorConv = q.field(20).asFloat();
    return e;
}

int IndiceFormaPago(const QString& formaPago)
{
    const QString f = formaPago.trimmed();
    return f == QLatin1String("CR") ? 1 : f == QLatin1String("MU") ? 2 : 0;
}

void AbrirPendientes(db::DataSet& ds, bool pedidos, long long cliente, long long sucid, const QDate& fecha,
                     const QString& codigoArticulo)
{
    long long matid = 0;
    QString referencia;
    if (!codigoArticulo.trimmed().isEmpty()) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT MATID, REFERENCIA FROM MATERIAL WHERE CODIGO = :C"));
        q.setParam(QStringLiteral("C"), codigoArticulo.trimmed());
        q.open();
        if (!q.eof()) {
            matid = q.field(0).asInt64();
            referencia = voTexto(q, 1);
        }
    }
    // An order line's pending quantity counts its re-dispatch, kept as text ("" is 0).
    const QString saldo = pedidos ? QStringLiteral("D.CANMAT + COALESCE(CAST(NULLIF(TRIM(D.REDESPACHO), '') AS DOUBLE "
                                                   "PRECISION), 0) - COALESCE(D.REMTOTFAC, 0)")
                                  : QStringLiteral("D.CANMAT - COALESCE(D.REMTOTFAC, 0)");
    QString sql = QStringLiteral("SELECT TRIM(K.CODCOMP) || TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) AS NUMEROPED, K.FECHA, "
                                 "T.NOMBRE, ") +
                  saldo +
                  QStringLiteral(" AS SALDO FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                 "LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                                 "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                                 "WHERE K.CODCOMP = :C AND K.FECASENTAD IS NOT NULL AND K.CLIENTE = :T AND K.SUCID = :S "
                                 "AND K.FECHA <= :F AND K.FECEMI IS NULL AND ") +
                  saldo + QStringLiteral(" > 0");
    if (pedidos)
        sql += QStringLiteral(" AND S.PEDIDOID IS NULL");
    if (matid != 0) {
        if (pedidos && !referencia.isEmpty())
            sql += QStringLiteral(" AND (D.MATID = :M OR D.MATID IN (SELECT MATID FROM MATERIAL WHERE REFERENCIA = :R))");
        else
            sql += QStringLiteral(" AND D.MATID = :M");
    }
    sql += QStringLiteral(" ORDER BY K.FECHA, K.NUMERO, D.DEKARDEXID");
    if (ds.isActive())
        ds.close();
    ds.clearParams();
    ds.setCommandText(sql);
    ds.setParam(QStringLiteral("C"), pedidos ? QStringLiteral("PV") : QStringLiteral("RS"));
    ds.setParam(QStringLiteral("T"), cliente);
    ds.setParam(QStringLiteral("S"), sucid);
    ds.setParam(QStringLiteral("F"), QDateTime(fecha.isValid() ? fecha : QDate::currentDate(), QTime(23, 59, 59)));
    if (matid != 0) {
        ds.setParam(QStringLiteral("M"), matid);
        if (pedidos && !referencia.isEmpty())
            ds.setParam(QStringLiteral("R"), referencia);
    }
    ds.open();
}

DialogosImportacion& dialogosImportacion()
{
    static DialogosImportacion d;
    return d;
}

} // namespace ventas
