// Monthly totals of the chart's popup: the debits, credits and balances per period of the parent
// account "1" over 200,000 posted voucher lines, loaded into both result datasets (current branch and
// all branches) as the chart does, against the same grouped statement run once through a plain
// query. Prints the ratio of the two times. A fresh demo installation under the temp folder
// (CONTABLE_BENCH_DIR overrides).

#include "BenchComun.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "dialogs/Warnings.h"
#include "masters/MovimientoMes.h"
#include "schema/Demo.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int kVouchers = 20'000;
constexpr int kLines = 10;
constexpr int kAnio = 2026;

void llenar(db::Database& bd)
{
    QList<QVariant> cuentas;
    db::Query c(&bd);
    c.setSql(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE POSITION('.' IN CODIGO) > 0 ORDER BY CODIGO"));
    c.open();
    for (; !c.eof(); c.next())
        cuentas << c.field(0).value();
    c.close();
    db::TransactionGuard tx(bd, GlobalC().TD1);
    db::Query m(&bd);
    m.setSql(QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENT, PERIODO) "
                            "VALUES (1, 'CC', '00', :NUMERO, :FECHA, :FECHA2, :PERIODO) RETURNING MOVID"));
    db::Query l(&bd);
    l.setSql(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, VALORTRA) VALUES (:MOVID, :PUCID, :TIPO, :VALOR)"));
    for (int v = 0; v < kVouchers; ++v) {
        const QDate fecha = QDate(kAnio, 1, 1).addDays(v % 365);
        m.setParam(QStringLiteral("NUMERO"), QString::number(v + 1));
        m.setParam(QStringLiteral("FECHA"), fecha.startOfDay());
        m.setParam(QStringLiteral("FECHA2"), fecha.startOfDay());
        m.setParam(QStringLiteral("PERIODO"), QStringLiteral("%1").arg(fecha.month(), 2, 10, QLatin1Char('0')));
        m.open();
        const QVariant movid = m.field(0).value();
        m.close();
        for (int i = 0; i < kLines; ++i) {
            l.setParam(QStringLiteral("MOVID"), movid);
            l.setParam(QStringLiteral("PUCID"), cuentas[(v + i) % cuentas.size()]);
            l.setParam(QStringLiteral("TIPO"), i % 2 ? QStringLiteral("C") : QStringLiteral("D"));
            l.setParam(QStringLiteral("VALOR"), 1000.0 + i);
            l.execute();
        }
    }
    tx.commit();
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString dir = bench::carpetaRaiz();
    dir += QStringLiteral("/monthly-totals");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const schema::DemoPaths demo = schema::ensureDemo(dir);
    services::createSharedModules();
    TGlobalC& g = GlobalC();
    TDatosC& d = DatosC();
    TDatosC::Conectar(d.BDActual, demo.company, g.ClaveBD);
    TDatosC::Conectar(d.BDLog, demo.log, g.ClaveBD);
    dialogs::warnings().setFolder(dir);
    llenar(d.BDActual);

    // Warm the server's cache once.
    masters::CargarMovimientoMes(d.QSalCtaTot, d.BDActual, QStringLiteral("1"), kAnio, std::nullopt);

    QElapsedTimer t;
    t.start();
    masters::CargarMovimientoMes(d.QSalCtaSuc, d.BDActual, QStringLiteral("1"), kAnio, 1);
    masters::CargarMovimientoMes(d.QSalCtaTot, d.BDActual, QStringLiteral("1"), kAnio, std::nullopt);
    const double ambos = ms(t);

    t.restart();
    db::Query q(&d.BDActual);
    q.setSql(masters::ConsultaMovimientoMes(false, false));
    q.setParam(QStringLiteral("CODIGO"), QStringLiteral("1"));
    for (int m = 1; m <= 12; ++m)
        q.setParam(QStringLiteral("M%1").arg(m, 2, 10, QLatin1Char('0')), QDate(kAnio, m, 1).startOfDay());
    q.setParam(QStringLiteral("M13"), QDate(kAnio + 1, 1, 1).startOfDay());
    q.open();
    const double saldo = q.eof() ? 0 : q.field(QStringLiteral("SALDO13")).asFloat();
    q.close();
    const double plano = ms(t);

    std::printf("lines %d, both datasets %.1f ms, one plain query %.1f ms, ratio %.2f (target <= 3), SALDO13 %.2f / %.2f\n",
                kVouchers * kLines, ambos, plano, ambos / plano, d.QSalCtaTot.field(QStringLiteral("SALDO13")).asFloat(),
                saldo);
    services::destroySharedModules();
    return 0;
}
