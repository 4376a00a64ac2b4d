#include "masters/TercerosComandos.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Query.h"

#include <QDateTime>

namespace terceros {

UltimoDocumento UltimoDocumentoTercero(db::Database& bd, long long terid, const QString& codcomp, int sucid)
{
    UltimoDocumento r;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT FIRST 1 FECHA, TOTAL, CODPREFIJO, NUMERO FROM KARDEX WHERE CODCOMP = :C AND SUCID = :S "
                            "AND CLIENTE = :T AND FECASENTAD IS NOT NULL ORDER BY FECHA DESC, CODPREFIJO DESC, NUMERO DESC"));
    q.setParam(QStringLiteral("C"), codcomp);
    q.setParam(QStringLiteral("S"), sucid);
    q.setParam(QStringLiteral("T"), terid);
    q.open();
    if (q.eof())
        return r;
    r.hallado = true;
    r.fecha = q.field(0).asDate();
    r.valor = q.field(1).asFloat();
    r.numero = q.field(2).asString().trimmed() + q.field(3).asString().trimmed();
    return r;
}

UltimoDocumento UltimoGuardado(db::Database& bd, long long terid, bool compra)
{
    UltimoDocumento r;
    db::Query q(&bd);
    q.setSql(compra ? QStringLiteral("SELECT FECHULTCOM, VRULTCOM, NROULTCOM FROM TERCEROS WHERE TERID = :T")
                    : QStringLiteral("SELECT FECHULTVEN, VRULTVEN, NROULTVEN FROM TERCEROS WHERE TERID = :T"));
    q.setParam(QStringLiteral("T"), terid);
    q.open();
    if (q.eof() || q.field(0).isNull())
        return r;
    r.hallado = true;
    r.fecha = q.field(0).asDate();
    r.valor = q.field(1).asFloat();
    r.numero = q.field(2).asString().trimmed();
    return r;
}

PartesNombre PropuestaNombreTributario(const QString& texto)
{
    const QString t = texto.trimmed();
    const QStringList p = t.split(QLatin1Char(' '));  // two spaces make an empty word
    const auto parte = [&p](int i) { return i < p.size() ? p[i] : QString(); };
    PartesNombre r;
    switch (std::min<qsizetype>(t.count(QLatin1Char(' ')), 3)) {
    case 0:
        r.nombre1 = t;
        break;
    case 1:
        r.nombre1 = parte(0);
        r.apellido1 = parte(1);
        break;
    case 2:
        r.nombre1 = parte(0);
        r.apellido1 = parte(1);
        r.apellido2 = parte(2);
        break;
    default:
        r.nombre1 = parte(0);
        r.nombre2 = parte(1);
        r.apellido1 = parte(2);
        r.apellido2 = parte(3);
        break;
    }
    return r;
}

void AbrirCuentasTercero(db::DataSet& ds, long long terid, int anio, std::optional<int> sucid,
                         const QStringList& cuentasRapidas)
{
    QString filtro;
    if (sucid)
        filtro += QStringLiteral(" AND M.SUCID = :SUC");
    QStringList marcas;
    if (sucid)
        for (int i = 0; i < cuentasRapidas.size(); ++i)
            marcas << QStringLiteral(":CR%1").arg(i);
    if (!marcas.isEmpty())
        filtro += QStringLiteral(" AND D.PUCID IN (SELECT PUCID FROM PLANCUENTAS WHERE CODIGO IN (%1))").arg(marcas.join(QLatin1Char(',')));
    const QString sql =
        QStringLiteral(
            "SELECT P.CODIGO, P.NOMBRE, SUM(A.SALINI) AS SALINI, SUM(A.DEBITOS) AS DEBITOS, SUM(A.CREDITOS) AS CREDITOS, "
            "SUM(A.SALINI + A.DEBITOS - A.CREDITOS) AS SALDO, T.NIT, T.NOMBRE AS NOMTER FROM ("
            "SELECT D.PUCID, SUM(CASE WHEN D.TIPOCD = 'D' THEN D.VALORTRA ELSE -D.VALORTRA END) AS SALINI, "
            "CAST(0 AS DOUBLE PRECISION) AS DEBITOS, CAST(0 AS DOUBLE PRECISION) AS CREDITOS "
            "FROM DEMOVI D INNER JOIN MOVI M ON M.MOVID = D.MOVID WHERE D.TERID = :T1 AND M.FECASENT IS NOT NULL "
            "AND M.PERIODO = '00' AND M.FECHA < :APERTURA%1 GROUP BY D.PUCID "
            "UNION ALL SELECT D.PUCID, CAST(0 AS DOUBLE PRECISION), "
            "SUM(CASE WHEN D.TIPOCD = 'D' THEN D.VALORTRA ELSE 0 END), SUM(CASE WHEN D.TIPOCD = 'C' THEN D.VALORTRA ELSE 0 END) "
            "FROM DEMOVI D INNER JOIN MOVI M ON M.MOVID = D.MOVID WHERE D.TERID = :T2 AND M.FECASENT IS NOT NULL "
            "AND M.PERIODO <> '00' AND M.FECHA >= :DESDE AND M.FECHA < :HASTA%1 GROUP BY D.PUCID) A "
            "INNER JOIN PLANCUENTAS P ON P.PUCID = A.PUCID INNER JOIN TERCEROS T ON T.TERID = :T3 "
            "GROUP BY P.CODIGO, P.NOMBRE, T.NIT, T.NOMBRE HAVING SUM(A.SALINI) <> 0 OR SUM(A.DEBITOS) <> 0 OR "
            "SUM(A.CREDITOS) <> 0 OR SUM(A.SALINI + A.DEBITOS - A.CREDITOS) <> 0 ORDER BY %2")
            .arg(filtro, sucid ? QStringLiteral("P.CODIGO") : QStringLiteral("P.NOMBRE"));
    ds.close();
    ds.clearParams();
    ds.setCommandText(sql);
    ds.setParam(QStringLiteral("T1"), terid);
    ds.setParam(QStringLiteral("T2"), terid);
    ds.setParam(QStringLiteral("T3"), terid);
    ds.setParam(QStringLiteral("APERTURA"), QDateTime(QDate(anio, 2, 1), QTime(0, 0)));
    ds.setParam(QStringLiteral("DESDE"), QDateTime(QDate(anio, 1, 1), QTime(0, 0)));
    ds.setParam(QStringLiteral("HASTA"), QDateTime(QDate(anio + 1, 1, 1), QTime(0, 0)));
    if (sucid)
        ds.setParam(QStringLiteral("SUC"), *sucid);
    for (int i = 0; i < marcas.size(); ++i)
        ds.setParam(QStringLiteral("CR%1").arg(i), cuentasRapidas[i].trimmed());
    ds.open();
}

void AbrirHistorialCRM(db::DataSet& ds, const QString& nit)
{
    ds.close();
    ds.clearParams();
    ds.setCommandText(QStringLiteral(
        "SELECT L.LLAMADAID, D.DELLAMADAID, L.NUMERO AS NUMCRM, L.FECHA AS FECHACRM, D.FECHA, D.HORAINI, D.HORAFIN, "
        "D.SOLUCION, V.CODIGO AS CODEST, V.DESCRIPCION AS DESEST, E.CODIGO AS CODTIPO, E.DESCRIPCION AS DESTIPO, "
        "G.CODIGO AS CODGRUPO, G.DESCRIPCION AS DESGRUPO, S.NIT AS SOLNIT, S.NOMBRE AS SOLNOMBRE, R.NIT AS REASNIT, "
        "R.NOMBRE AS REASNOM, D.CLASIFICACION FROM LLAMADAS L "
        "INNER JOIN TERCEROS C ON C.TERID = L.CLIENTE "
        "INNER JOIN DELLAMADAS D ON D.LLAMADAID = L.LLAMADAID AND D.DELLAMADAID = "
        "(SELECT MAX(D2.DELLAMADAID) FROM DELLAMADAS D2 WHERE D2.LLAMADAID = L.LLAMADAID) "
        "INNER JOIN VISTOS V ON V.VISTOID = D.VISTOID INNER JOIN TIPOEVENTOS E ON E.TIPOEVENTOID = D.TIPOEVENTOID "
        "INNER JOIN GRUPO G ON G.GRUPOID = D.GRUPOID INNER JOIN TERCEROS S ON S.TERID = D.SOLUCIONA "
        "INNER JOIN TERCEROS R ON R.TERID = D.REASIGNADO WHERE C.NIT = :NIT ORDER BY L.FECHA, L.NUMERO"));
    ds.setParam(QStringLiteral("NIT"), nit);
    ds.open();
}

} // namespace terceros
