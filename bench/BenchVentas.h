#pragma once

// The company and invoices both sales-list benchmarks start from: a fresh demo installation with
// the invoicing module's shared modules, and one period of invoices spread over 200 customers.

#include "BenchComun.h"
#include "dialogs/Warnings.h"
#include "schema/Demo.h"
#include "sales/Sales.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Query.h"

#include <QDateTime>
#include <QDir>

#include <vector>

namespace bench {

inline void empresaFacturacion(const QString& subcarpeta)
{
    QString dir = bench::carpetaRaiz() + QLatin1Char('/') + subcarpeta;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const schema::DemoPaths demo = schema::ensureDemo(dir);
    bench::sinEsperarDisco(demo.company);
    sales::registrar();
    services::createSharedModules();
    TGlobalC& g = GlobalC();
    TDatosC::Conectar(DatosC().BDActual, demo.company, g.ClaveBD);
    TDatosC::Conectar(DatosC().BDLog, demo.log, g.ClaveBD);
    g.SucursalActual = 1;
    g.CodigoSucursal = QStringLiteral("01");
    g.PeriodoActual = QStringLiteral("03");
    g.AnoFiscal = 2026;
    g.NombreUsuario = QStringLiteral("ADMIN");
    g.UsuarioAdministrador = true;
    g.ModuloActivo = QStringLiteral("FACTURACION");
    dialogs::warnings().setFolder(dir);
}

inline void facturasDelPeriodo(int n)
{
    db::Database& bd = DatosC().BDActual;
    db::TransactionGuard t(bd, GlobalC().TD1);
    std::vector<qlonglong> clientes;
    db::Query q(&bd);
    for (int i = 0; i < 200; ++i) {
        q.reset();
        q.setSql(QStringLiteral("INSERT INTO TERCEROS (NIT, NOMBRE) VALUES (:N, :D) RETURNING TERID"));
        q.setParam(QStringLiteral("N"), QStringLiteral("BENCH%1").arg(i));
        q.setParam(QStringLiteral("D"), QStringLiteral("CLIENTE DE PRUEBA %1").arg(i));
        q.execute();
        clientes.push_back(q.field(0).asInt64());
    }
    db::Query k(&bd);
    k.setSql(QStringLiteral("INSERT INTO KARDEX (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, FORMAPAGO, CLIENTE, "
                            "VENDEDOR, NETO, VRBASE, VRIVA) VALUES (1, 'FV', '01', :N, :F, '03', 'CO', :C, :C, :V, :V, :V)"));
    for (int i = 0; i < n; ++i) {
        k.setParam(QStringLiteral("N"), QString::number(i + 1));
        k.setParam(QStringLiteral("F"), QDateTime(QDate(2026, 3, 1 + i % 28), QTime(0, 0)));
        k.setParam(QStringLiteral("C"), clientes[size_t(i % 200)]);
        k.setParam(QStringLiteral("V"), 1000.0 + i);
        k.execute();
    }
    t.commit();
}

} // namespace bench
