#include "masters/MovimientoMes.h"

#include "app/KVR_Libreria.h"
#include "db/DataSet.h"

#include <QDate>
#include <QStringList>

namespace masters {

namespace {

QString periodoMov(int n)
{
    return app::TLib::CerosIzquierda(n, 2);
}

QString sumaMov(const QString& columna, const QString& condicion, const QString& alias)
{
    return QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN t1.%2 ELSE 0 END), 0) %3").arg(condicion, columna, alias);
}

} // namespace

QString ConsultaMovimientoMes(bool auxiliar, bool conSucursal)
{
    // Month bounds are bound as :M01 .. :M13 (first day of each month, then of the next year): a
    // date with a time of day stays in its month and February ends on the 29th in a leap year.
    const auto desde = [](int m) { return QStringLiteral(":M") + periodoMov(m); };
    QStringList cols;
    for (int p = 0; p <= 13; ++p) {
        QString cond;
        if (p == 0 || p == 1)
            cond = QStringLiteral("t1.FECHA >= :M01 AND t1.FECHA < :M02 AND t1.PERIODO = '%1'").arg(periodoMov(p));
        else if (p == 12 || p == 13)
            cond = QStringLiteral("t1.FECHA >= :M12 AND t1.FECHA < :M13 AND t1.PERIODO = '%1'").arg(periodoMov(p));
        else
            cond = QStringLiteral("t1.FECHA >= %1 AND t1.FECHA < %2").arg(desde(p), desde(p + 1));
        cols << sumaMov(QStringLiteral("DEBITO"), cond, QStringLiteral("TOTDB") + periodoMov(p));
        cols << sumaMov(QStringLiteral("CREDITO"), cond, QStringLiteral("TOTCR") + periodoMov(p));
    }
    for (int p = 0; p <= 13; ++p) {
        QString cond;
        if (p == 0)
            cond = QStringLiteral("t1.FECHA < :M02 AND t1.PERIODO = '00'");
        else if (p <= 11)
            cond = QStringLiteral("t1.FECHA < ") + desde(p + 1);
        else
            cond = QStringLiteral("t1.FECHA < :M13 AND t1.PERIODO <= '%1'").arg(periodoMov(p));  // two digits
        cols << sumaMov(QStringLiteral("SALDO"), cond, QStringLiteral("SALDO") + periodoMov(p));
    }
    // An auxiliary code (with ".") takes its own lines, a parent every code that begins with it.
    return QStringLiteral(
               "SELECT p1.CODIGO, p1.NOMBRE, %1 FROM PLANCUENTAS p1 JOIN ("
               "SELECT p.CODIGO, m.FECHA, m.PERIODO, "
               "SUM(CASE WHEN dm.TIPOCD = 'D' THEN dm.VALORTRA ELSE 0 END) DEBITO, "
               "SUM(CASE WHEN dm.TIPOCD = 'C' THEN dm.VALORTRA ELSE 0 END) CREDITO, "
               "SUM(CASE WHEN dm.TIPOCD = 'D' THEN dm.VALORTRA WHEN dm.TIPOCD = 'C' THEN -dm.VALORTRA ELSE 0 END) SALDO "
               "FROM DEMOVI dm JOIN MOVI m ON m.MOVID = dm.MOVID JOIN PLANCUENTAS p ON p.PUCID = dm.PUCID "
               "WHERE m.FECASENT IS NOT NULL AND m.FECHA >= :M01 "
               "AND %2%3 "
               "GROUP BY p.CODIGO, m.FECHA, m.PERIODO) t1 ON t1.CODIGO STARTING WITH TRIM(p1.CODIGO) "
               "WHERE p1.CODIGO = :CODIGO GROUP BY p1.CODIGO, p1.NOMBRE")
        .arg(cols.join(QStringLiteral(", ")),
             auxiliar ? QStringLiteral("p.CODIGO = :CODIGO") : QStringLiteral("p.CODIGO STARTING WITH :CODIGO"),
             conSucursal ? QStringLiteral(" AND m.SUCID = :SUCID") : QString());
}

void CargarMovimientoMes(db::DataSet& destino, db::Database& db, const QString& codigo, int anio,
                         std::optional<int> sucid)
{
    app::TLib::LimpiarConsulta(destino);
    destino.clearFields();
    destino.setDatabase(&db);
    destino.setCommandText(ConsultaMovimientoMes(codigo.contains(QLatin1Char('.')), sucid.has_value()));
    destino.setParam(QStringLiteral("CODIGO"), codigo.trimmed());
    if (sucid)
        destino.setParam(QStringLiteral("SUCID"), *sucid);
    for (int m = 1; m <= 12; ++m)
        destino.setParam(QStringLiteral("M") + periodoMov(m), QDate(anio, m, 1).startOfDay());
    destino.setParam(QStringLiteral("M13"), QDate(anio + 1, 1, 1).startOfDay());
    destino.open();
}

} // namespace masters
