#include "sales/U_GlobalI_Ventas.h"
#include "sales/U_GlobalF.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <cmath>
#include <optional>

namespace globali {

void ActualizarUltimaCompraProveedor(const QString& kardexid, const QString& matid)
{
    if (kardexid.trimmed().isEmpty() || matid.trimmed().isEmpty())
        return;
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT CLIENTE FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    const QVariant proveedor = q.eof() ? QVariant() : q.field(0).value();
    q.close();
    if (proveedor.isNull())
        return;
    q.reset();
    q.setSql(QStringLiteral("SELECT FIRST 1 D.PRECIOBASE, D.CANMAT, K.FECHA FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                            "WHERE K.CLIENTE = :TERID AND K.CODCOMP = 'FC' AND K.FECASENTAD IS NOT NULL AND K.KARDEXID <> :ID "
                            "AND D.MATID = :MATID ORDER BY K.FECHA DESC"));
    q.setParam(QStringLiteral("TERID"), proveedor);
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.setParam(QStringLiteral("MATID"), matid.toLongLong());
    q.open();
    QVariantList valores;
    if (q.eof())
        valores = {0, 0, QVariant()};
    else
        valores = {q.field(0).asFloat(), q.field(1).asFloat(), q.field(2).value()};
    q.close();
    bd.execute(QStringLiteral("UPDATE DEMATPROV SET PRECULTPROV = ?, CANULTPROV = ?, FECULTPROV = ? WHERE MATID = ? AND TERID = ?"),
               valores + QVariantList{matid.toLongLong(), proveedor});
}

bool VerificarAsientoVenta(const QString& kardexid, bool asentada)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT CODPREFIJO, NUMERO, FPCREDITO FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    if (q.eof()) {
        q.close();
        return false;
    }
    const QString prefijo = q.field(0).asString();
    const QString numero = q.field(1).asString();
    const double credito = q.field(2).asFloat();
    q.close();

    const auto buscar = [&](const QString& tabla, const QString& llave) -> QVariant {
        db::Query b(&bd);
        b.setSql(QStringLiteral("SELECT FIRST 1 ") + llave + QStringLiteral(" FROM ") + tabla
                 + QStringLiteral(" WHERE CODCOMP = 'FV' AND CODPREFIJO = :P AND NUMERO = :N AND SUCID = :S"));
        b.setParam(QStringLiteral("P"), prefijo);
        b.setParam(QStringLiteral("N"), numero);
        b.setParam(QStringLiteral("S"), g.SucursalActual);
        b.open();
        const QVariant id = b.eof() ? QVariant() : b.field(0).value();
        b.close();
        return id;
    };

    bool consistente = true;
    QVariant movid, docuid;
    if (TGlobalF::Bandera(QStringLiteral("GFACINTEGRAR"))) {
        movid = buscar(QStringLiteral("MOVI"), QStringLiteral("MOVID"));
        consistente = asentada ? !movid.isNull() : movid.isNull();
    }
    if (TGlobalF::Bandera(QStringLiteral("GINTFACCAR")) && credito > 0) {
        docuid = buscar(QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUID"));
        bool cartera = asentada ? !docuid.isNull() : docuid.isNull();
        if (asentada && !cartera) {
            // the whole credit part settled by credit notes needs no receivable document
            q.reset();
            q.setSql(QStringLiteral("SELECT SUM(F.VALOR) FROM DEKARDEXFP F JOIN FORMAPAGO P ON P.FORMAPAGOID = F.FORMAPAGOID "
                                    "WHERE F.KARDEXID = :ID AND P.CODIGO = 'CNC'"));
            q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
            q.open();
            const bool hayNotas = !q.field(0).isNull();
            const double notas = q.field(0).asFloat();
            q.close();
            cartera = hayNotas && std::abs(notas - credito) < 0.005;
        }
        consistente = consistente && cartera;
    }
    if (consistente)
        return true;
    if (!asentada)
        return false;
    // undo the posting that left its voucher or receivable behind
    std::optional<db::TransactionGuard> propia;
    if (!bd.activeTransaction())
        propia.emplace(bd, g.TD1);
    if (!movid.isNull())
        bd.execute(QStringLiteral("DELETE FROM MOVI WHERE MOVID = ?"), {movid});
    if (!docuid.isNull()) {
        bd.execute(QStringLiteral("DELETE FROM DEDOCUM WHERE DOCUID = ?"), {docuid});
        bd.execute(QStringLiteral("DELETE FROM DOCUMENTO WHERE DOCUID = ?"), {docuid});
    }
    bd.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = NULL WHERE KARDEXID = ?"), {kardexid.toLongLong()});
    if (propia)
        propia->commit();
    dialogs::current().warning(QStringLiteral("No se pudo asentar la Venta. Por favor intente más tarde."));
    return false;
}

} // namespace globali
