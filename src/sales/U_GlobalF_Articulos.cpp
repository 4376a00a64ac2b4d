#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Comun.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <vector>

using namespace sales::comun;

void TGlobalF::CrearArticulosBodegas(const QString& matids, const QString& sucid)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT BODID FROM BODEGA ORDER BY BODID"));
    q.open();
    std::vector<long long> bodegas;
    for (; !q.eof(); q.next())
        bodegas.push_back(q.field(0).asInt64());
    q.close();
    if (bodegas.size() > 10)
        return;
    const QList<qlonglong> ids = listaIds(matids);
    const long long sucursal = sucid.trimmed().toLongLong();
    if (ids.size() == 1) {
        for (long long bodid : bodegas) {
            try {
                bd.execute(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID) VALUES (?, ?, ?)"),
                           {ids.first(), bodid, sucursal});
            } catch (const db::Error&) {
                // the row exists already
            }
        }
        return;
    }
    auto progreso = dialogs::current().progress(QStringLiteral("Creando Articulos en Bodegas ..."), int(bodegas.size()));
    for (long long bodid : bodegas) {
        // one statement per warehouse: the items of stock groups still without their row
        q.reset();
        q.setSql(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID) SELECT M.MATID, :BODID, :SUCID FROM MATERIAL M "
                                "LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                                "WHERE COALESCE(G.CODIGO, '') NOT STARTING WITH '00' AND NOT EXISTS (SELECT 1 FROM SALMATERIAL S "
                                "WHERE S.MATID = M.MATID AND S.BODID = :BODID AND S.SUCID = :SUCID)")
                 + condicionIds(QStringLiteral("M.MATID"), ids));
        q.setParam(QStringLiteral("BODID"), bodid);
        q.setParam(QStringLiteral("SUCID"), sucursal);
        enlazarIds(q, ids);
        try {
            q.execute();
        } catch (const db::Error&) {
            // a row made meanwhile by another workstation: that warehouse is already served
        }
        progreso->step();
    }
    progreso->finish();
}

void TGlobalF::MostrarExistenciaCosto(const QString& matid, const QString& bodid, const QString& terid)
{
    UltPrecioProv = CostoArticulo = ExistenciaSucursal = ExistenciaBodega = QStringLiteral("0");
    if (matid.trimmed().isEmpty())
        return;
    const TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const auto numero = [](const db::Query& q, int i) {
        return q.field(i).isNull() ? QStringLiteral("0") : QString::number(q.field(i).asFloat(), 'g', 15);
    };
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT PRECULTPROV FROM DEMATPROV WHERE MATID = :M AND TERID = :T"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("T"), terid.trimmed().toLongLong());
    q.open();
    if (!q.eof())
        UltPrecioProv = numero(q, 0);
    q.close();
    q.reset();
    q.setSql(QStringLiteral("SELECT PRECULTPROV, COSTO, EXISTENC FROM MATERIALSUC WHERE MATID = :M AND SUCID = :S"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("S"), g.SucursalActual);
    q.open();
    if (!q.eof()) {
        if (UltPrecioProv == QLatin1String("0"))
            UltPrecioProv = numero(q, 0);
        CostoArticulo = numero(q, 1);
        ExistenciaSucursal = numero(q, 2);
    }
    q.close();
    if (!bodid.trimmed().isEmpty()) {
        q.reset();
        q.setSql(QStringLiteral("SELECT EXISTENC FROM SALMATERIAL WHERE MATID = :M AND SUCID = :S AND BODID = :B"));
        q.setParam(QStringLiteral("M"), matid.toLongLong());
        q.setParam(QStringLiteral("S"), g.SucursalActual);
        q.setParam(QStringLiteral("B"), bodid.toLongLong());
        q.open();
        if (!q.eof())
            ExistenciaBodega = numero(q, 0);
        q.close();
    }
}

void TGlobalF::CopiarPreciosSucursales(const QString& matid)
{
    db::Database& bd = DatosC().BDActual;
    const QString precios = QStringLiteral("PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIOM1, PRECIOM2, PRECIOM3, "
                                           "PRECIOM4, PRECIOM5");
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT SUCID FROM SUCURSAL WHERE SUCID <> :S ORDER BY CODSUC"));
    q.setParam(QStringLiteral("S"), GlobalC().SucursalActual);
    q.open();
    std::vector<long long> sucursales;
    for (; !q.eof(); q.next())
        sucursales.push_back(q.field(0).asInt64());
    q.close();
    for (long long sucid : sucursales) {
        try {
            bd.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC, ") + precios
                           + QStringLiteral(") SELECT MATID, ?, 0, ") + precios
                           + QStringLiteral(" FROM MATERIALSUC WHERE MATID = ? AND SUCID = ?"),
                       {sucid, matid.toLongLong(), GlobalC().SucursalActual});
        } catch (const db::Error&) {
            // the branch has the item already and keeps its own row
        }
    }
}
