#include "services/U_DatosC.h"
#include "services/Centavos.h"

#include <QByteArray>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using services::centavos;

QVariant claveDatosCTotales(const QString& movid)
{
    bool ok = false;
    const qlonglong id = movid.trimmed().toLongLong(&ok);
    return ok ? QVariant(id) : QVariant(movid);
}

// The two statements are run for every voucher posted, so they are prepared once per connection and
// kept; the cache is never destroyed (a statement whose connection goes away is released by it).
db::Query& sentenciaDatosCTotales(int n, db::Database& base, const QString& sql)
{
    static auto* cache = new std::unique_ptr<db::Query>[2];
    std::unique_ptr<db::Query>& q = cache[n];
    if (!q)
        q = std::make_unique<db::Query>();
    if (q->database() != &base)
        q->setDatabase(&base);
    q->close();
    if (q->sql() != sql)
        q->setSql(sql);
    return *q;
}

} // namespace

bool DatosComprobante::ActualizarDBCR(const QString& movid)
{
    db::Database& base = static_cast<TDatosC*>(this)->BDActual;
    const QVariant id = claveDatosCTotales(movid);

    db::Query& sumas = sentenciaDatosCTotales(0, base, QStringLiteral(
        "SELECT SUM(IIF(TIPOCD = \"D\", VALORTRA, 0)), SUM(IIF(TIPOCD = \"C\", VALORTRA, 0)), "
        "SUM(IIF(TIPOCD = \"D\", VALORTRANIIF, 0)), SUM(IIF(TIPOCD = \"C\", VALORTRANIIF, 0)) "
        "FROM DEMOVI WHERE MOVID = :MOVID"));
    sumas.setParam(QStringLiteral("MOVID"), id);
    sumas.open();
    const double db = sumas.field(0).asFloat();
    const double cr = sumas.field(1).asFloat();
    const double dbNiif = sumas.field(2).asFloat();
    const double crNiif = sumas.field(3).asFloat();
    sumas.close();

    // The print prefix follows the voucher's prefix only when the company says so.
    db::Query& grabar = sentenciaDatosCTotales(1, base, QStringLiteral(
        "UPDATE MOVI SET TOTDB = :TOTDB, TOTCR = :TOTCR, TOTDBNIIF = :TOTDBNIIF, TOTCRNIIF = :TOTCRNIIF, "
        "DIFERENCIA = :DIFERENCIA, DIFERENCIANIIF = :DIFERENCIANIIF, "
        "PREIMP = IIF((SELECT TRIM(V.CONTENIDO) FROM VARIOS V WHERE V.VARIAB = \"GMANCODPREFIMPRESION\") = \"S\", "
        "(SELECT SUBSTRING(P.PREIMP FROM 1 FOR 6) FROM PREFIJO P WHERE P.CODPREFIJO = MOVI.CODPREFIJO), \"00\") "
        "WHERE MOVID = :MOVID"));
    // Totals and differences are stored to the cent: a difference of binary dust is no difference.
    const long long cDb = centavos(db), cCr = centavos(cr), cDbNiif = centavos(dbNiif), cCrNiif = centavos(crNiif);
    auto pesos = [](long long c) { return static_cast<double>(c) / 100.0; };
    grabar.setParam(QStringLiteral("TOTDB"), pesos(cDb));
    grabar.setParam(QStringLiteral("TOTCR"), pesos(cCr));
    grabar.setParam(QStringLiteral("TOTDBNIIF"), pesos(cDbNiif));
    grabar.setParam(QStringLiteral("TOTCRNIIF"), pesos(cCrNiif));
    grabar.setParam(QStringLiteral("DIFERENCIA"), pesos(cDb - cCr));
    grabar.setParam(QStringLiteral("DIFERENCIANIIF"), pesos(cDbNiif - cCrNiif));
    grabar.setParam(QStringLiteral("MOVID"), id);
    grabar.execute();

    return cDb == cCr && cDbNiif == cCrNiif;
}
