#include "sales/U_GlobalI_TallaColor.h"

#include "sales/U_GlobalF.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace globali {

namespace tallacolor {

// The id of the row whose code column holds the code; empty when there is none.
QString idPorCodigo(const QString& tabla, const QString& id, const QString& columna, const QString& codigo)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %3 = :C").arg(id, tabla, columna));
    q.setParam(QStringLiteral("C"), codigo);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

} // namespace tallacolor

bool CrearCodBarraTallaColor(const QString& tallaColor, const QString& codBarra, const QString& matid)
{
    dialogs::Dialogs& dlg = dialogs::current();
    if (tallaColor.trimmed().isEmpty()) {
        dlg.warning(QStringLiteral("El Artículo no tiene asociado Talla/Color"));
        return false;
    }
    const QString talla = tallaColor.left(2);
    const QString color = tallaColor.mid(2, 2);
    const QString tallaid =
        tallacolor::idPorCodigo(QStringLiteral("TALLA"), QStringLiteral("TALLAID"), QStringLiteral("CODTALLA"), talla);
    if (tallaid.isEmpty()) {
        dlg.warning(QStringLiteral("El Código de Talla ") + talla + QStringLiteral(" No Existe"));
        return false;
    }
    const QString colorid =
        tallacolor::idPorCodigo(QStringLiteral("COLOR"), QStringLiteral("COLORID"), QStringLiteral("CODCOLOR"), color);
    if (colorid.isEmpty()) {
        dlg.warning(QStringLiteral("El Código de Color ") + color + QStringLiteral(" No Existe"));
        return false;
    }
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT FIRST 1 DEMATBARRAID FROM DEMATBARRA WHERE MATID = :M AND TALLAID = :T AND COLORID = :C"));
    q.setParam(QStringLiteral("M"), matid.trimmed().toLongLong());
    q.setParam(QStringLiteral("T"), tallaid.toLongLong());
    q.setParam(QStringLiteral("C"), colorid.toLongLong());
    q.open();
    const bool existe = !q.eof();
    q.close();
    if (existe)
        return true;
    QString barra = codBarra;
    if (barra.isEmpty())
        barra = GlobalC().ConsultarCampo(matid.trimmed(), QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"),
                                         QStringLiteral("MATID"))
                    .trimmed() +
                talla + color;
    try {
        q.reset();
        q.setSql(QStringLiteral("INSERT INTO DEMATBARRA (MATID, CODBARRA, TALLAID, COLORID) VALUES (:M, :B, :T, :C)"));
        q.setParam(QStringLiteral("M"), matid.trimmed().toLongLong());
        q.setParam(QStringLiteral("B"), barra);
        q.setParam(QStringLiteral("T"), tallaid.toLongLong());
        q.setParam(QStringLiteral("C"), colorid.toLongLong());
        q.execute();
    } catch (const db::Error&) {
        // A barcode another row holds, or one longer than the column.
        dlg.warning(QStringLiteral("El Código de Barras ") + barra +
                    QStringLiteral(" ya Existe. Está asociado a otra Talla y Color.") +
                    QStringLiteral(" O el Código del Artículo sobrepasa el limite "));
        return false;
    }
    return true;
}

void BorrarCodBarraTallaColor(const QString& dekardexid, const QString& matid)
{
    TGlobalC& g = GlobalC();
    if (!TGlobalF::Bandera(QStringLiteral("GLOTETALLACOLOR")))
        return;
    if (g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("TIPSERIAL"), QStringLiteral("MATID")).trimmed() !=
        QLatin1String("T"))
        return;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT TALLACOLOR FROM DEKARDEX WHERE DEKARDEXID = :D"));
    q.setParam(QStringLiteral("D"), dekardexid.toLongLong());
    q.open();
    if (q.eof())
        return;
    const QString tc = q.field(0).asString();
    q.close();
    q.reset();
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE MATID = :M AND TALLACOLOR = :TC"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("TC"), tc);
    q.open();
    if (q.field(0).asInteger() > 1)
        return;
    q.close();
    q.reset();
    q.setSql(QStringLiteral(
        "DELETE FROM DEMATBARRA WHERE MATID = :M "
        "AND TALLAID = (SELECT FIRST 1 TALLAID FROM TALLA WHERE CODTALLA = :T) "
        "AND COLORID = (SELECT FIRST 1 COLORID FROM COLOR WHERE CODCOLOR = :C)"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("T"), tc.left(2));
    q.setParam(QStringLiteral("C"), tc.mid(2, 2));
    q.execute();
}

} // namespace globali
