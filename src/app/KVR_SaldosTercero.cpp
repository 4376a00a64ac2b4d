#include "app/KVR_SaldosTercero.h"

#include "app/KVR_Libreria.h"
#include "db/DataSet.h"

#include <QDate>

namespace app {

namespace {

QString dos(int n)
{
    return TLib::CerosIzquierda(n, 2);
}

// Sum of a column of t1 over a condition.
QString suma(const QString& columna, const QString& condicion, const QString& alias)
{
    return QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN t1.%2 ELSE 0 END), 0) %3").arg(condicion, columna, alias);
}

} // namespace

void CargarSaldosCuentaTercero(db::DataSet& destino, db::Database& db, int pucid, int anio, int terid,
                               std::optional<int> sucid)
{
    // Month bounds go in as parameters :M01 .. :M13 (first day of each month and of the next year),
    // so a date with a time of day still falls in its month and February ends on the 29th in a
    // leap year.
    QStringList cols;
    const auto desde = [](int m) { return QStringLiteral(":M") + dos(m); };
    for (int p = 0; p <= 13; ++p) {
        QString cond;
        if (p == 0 || p == 1)
            cond = QStringLiteral("t1.FECHA >= :M01 AND t1.FECHA < :M02 AND t1.PERIODO = \"%1\"").arg(dos(p));
        else if (p == 12 || p == 13)
            cond = QStringLiteral("t1.FECHA >= :M12 AND t1.FECHA < :M13 AND t1.PERIODO = \"%1\"").arg(dos(p));
        else
            cond = QStringLiteral("t1.FECHA >= %1 AND t1.FECHA < %2").arg(desde(p), desde(p + 1));
        cols << suma(QStringLiteral("DEBITO"), cond, QStringLiteral("TOTDB") + dos(p));
        cols << suma(QStringLiteral("CREDITO"), cond, QStringLiteral("TOTCR") + dos(p));
    }
    for (int p = 0; p <= 13; ++p) {
        QString cond;
        if (p == 0)
            cond = QStringLiteral("t1.FECHA < :M02 AND t1.PERIODO = \"00\"");
        else if (p <= 11)
            cond = QStringLiteral("t1.FECHA < ") + desde(p + 1);
        else
            cond = QStringLiteral("t1.FECHA < :M13 AND t1.PERIODO <= \"%1\"").arg(dos(p));
        cols << suma(QStringLiteral("SALDO"), cond, QStringLiteral("SALDO") + dos(p));
    }

    QString sql = QStringLiteral(
        "SELECT p1.CODIGO, p1.NOMBRE, %1 FROM PLANCUENTAS p1 LEFT JOIN ("
        "SELECT p.CODIGO, m.FECHA, m.PERIODO, "
        "SUM(CASE WHEN dm.TIPOCD = \"D\" THEN dm.VALORTRA ELSE 0 END) DEBITO, "
        "SUM(CASE WHEN dm.TIPOCD = \"C\" THEN dm.VALORTRA ELSE 0 END) CREDITO, "
        "SUM(CASE WHEN dm.TIPOCD = \"D\" THEN dm.VALORTRA ELSE 0 END) - "
        "SUM(CASE WHEN dm.TIPOCD = \"C\" THEN dm.VALORTRA ELSE 0 END) SALDO "
        "FROM DEMOVI dm JOIN MOVI m ON m.MOVID = dm.MOVID JOIN PLANCUENTAS p ON p.PUCID = dm.PUCID "
        "WHERE p.PUCID = :PUCID AND m.FECHA >= :M01 AND m.FECASENT IS NOT NULL "
        "AND p.MANEJATERC = \"S\" AND dm.TERID = :TERID%2 "
        "GROUP BY p.CODIGO, m.FECHA, m.PERIODO) t1 ON t1.CODIGO STARTING WITH p1.CODIGO "
        "WHERE p1.PUCID = :PUCID GROUP BY p1.CODIGO, p1.NOMBRE")
        .arg(cols.join(QStringLiteral(", ")), sucid ? QStringLiteral(" AND m.SUCID = :SUCID") : QString());

    TLib::LimpiarConsulta(destino);
    destino.clearFields();
    destino.setDatabase(&db);
    destino.setCommandText(sql);
    destino.setParam(QStringLiteral("PUCID"), pucid);
    destino.setParam(QStringLiteral("TERID"), terid);
    if (sucid)
        destino.setParam(QStringLiteral("SUCID"), *sucid);
    for (int m = 1; m <= 12; ++m)
        destino.setParam(QStringLiteral("M") + dos(m), QDate(anio, m, 1).startOfDay());
    destino.setParam(QStringLiteral("M13"), QDate(anio + 1, 1, 1).startOfDay());
    destino.open();
}

} // namespace app
