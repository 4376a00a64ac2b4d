#pragma once

// The company and invoices the sales benchmarks start from: a fresh demo installation with the
// invoicing module's shared modules in the administrator's session, and one period of invoices
// spread over 200 customers.

#include "BenchComun.h"
#include "sales/Sales.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Query.h"

#include <QDateTime>

#include <vector>

namespace bench {

// Returns the company's folder.
inline QString empresaFacturacion(const QString& subcarpeta, Discos discos = Discos::SinEsperarEmpresa)
{
    const QString dir = bench::carpetaRaiz() + QLatin1Char('/') + subcarpeta;
    const schema::DemoPaths demo = demoNueva(dir, discos);
    sales::registrar();
    conectarDemo(demo, dir);
    sesionAdministrador();
    GlobalC().ModuloActivo = QStringLiteral("FACTURACION");
    return dir;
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
