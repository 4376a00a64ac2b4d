#include "sales/U_VentasPrecios.h"

#include "sales/U_GlobalF.h"

#include "db/Database.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <QVariant>

namespace ventas {

std::optional<double> PrecioListaCliente(long long cliente, long long matid, bool mayor)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FIRST 1 D.PRECIO, D.PRECIOM FROM TERCEROS T JOIN LISTAPRECIO L ON L.LISTAPRECIOID = "
                            "T.LISTAPRECIOID JOIN DELISTAPRECIO D ON D.LISTAPRECIOID = L.LISTAPRECIOID AND D.MATID = :M "
                            "WHERE T.TERID = :T AND COALESCE(L.MODULO, '') IN ('', 'F')"));
    q.setParam(QStringLiteral("M"), matid);
    q.setParam(QStringLiteral("T"), cliente);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(mayor ? 1 : 0).asFloat();
}

double PrecioRemision(const QString& remision, long long sucid, long long cliente, long long matid, long long remisionid)
{
    db::Query q(&DatosC().BDActual);
    if (remisionid != 0) {
        q.setSql(QStringLiteral("SELECT PRECIOLISTA FROM DEKARDEX WHERE DEKARDEXID = :R"));
        q.setParam(QStringLiteral("R"), remisionid);
    } else {
        q.setSql(QStringLiteral("SELECT FIRST 1 D.PRECIOLISTA FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                "WHERE K.CODCOMP = 'RS' AND K.FECASENTAD IS NOT NULL AND K.SUCID = :S AND K.CLIENTE = :T "
                                "AND TRIM(K.CODCOMP) || TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :N AND D.MATID = :M "
                                "ORDER BY D.DEKARDEXID"));
        q.setParam(QStringLiteral("S"), sucid);
        q.setParam(QStringLiteral("T"), cliente);
        q.setParam(QStringLiteral("N"), remision.trimmed());
        q.setParam(QStringLiteral("M"), matid);
    }
    q.open();
    return q.eof() ? 0.0 : q.field(0).asFloat();
}

std::optional<PrecioLote> LeerPrecioLote(long long matid, int sucid, const QString& codigoBodega, const QString& lote,
                                         bool mayor)
{
    if (lote.trimmed().isEmpty())
        return std::nullopt;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT S.PRECIOVTALOTE, S.PRECIOMAYLOTE, S.DESCUENTOLOTE, M.UNIDAD, M.UNIMAY, MS.IMPCONS "
                            "FROM SERIAL S JOIN BODEGA B ON B.BODID = S.BODID JOIN MATERIAL M ON M.MATID = S.MATID "
                            "LEFT JOIN MATERIALSUC MS ON MS.MATID = S.MATID AND MS.SUCID = :SUC "
                            "WHERE S.MATID = :M AND B.CODIGO = :B AND S.NROSERIAL = :L"));
    q.setParam(QStringLiteral("SUC"), sucid);
    q.setParam(QStringLiteral("M"), matid);
    q.setParam(QStringLiteral("B"), codigoBodega.trimmed());
    q.setParam(QStringLiteral("L"), lote.trimmed());
    q.open();
    if (q.eof())
        return std::nullopt;
    PrecioLote p;
    p.precio = q.field(mayor ? 1 : 0).asFloat();
    p.descuento = q.field(2).asFloat();
    p.unidad = q.field(mayor ? 4 : 3).asString().trimmed();
    p.impcons = q.field(5).asFloat();
    return p;
}

QString LoteLinea(long long dekardexid)
{
    if (dekardexid == 0)
        return QString();
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :D"));
    q.setParam(QStringLiteral("D"), dekardexid);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

bool DescuentoGeneral(long long kardexid)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT FECASENTAD, CODCOMP, CODPREFIJO, NUMERO, SUCID FROM KARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.open();
    if (q.eof() || !q.field(0).isNull())
        return false;
    const QString documento = q.field(1).asString().trimmed() + q.field(2).asString().trimmed() + q.field(3).asString().trimmed();
    const long long sucid = q.field(4).asInt64();
    q.close();
    const std::optional<QString> respuesta =
        dialogs::current().input(QStringLiteral("Descuento General"), QStringLiteral("Digite el Decuento"), QStringLiteral("0"));
    if (!respuesta)
        return false;
    bool ok = false;
    const double porcentaje = QString(*respuesta).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok) {
        dialogs::current().warning(QStringLiteral("Valor no válido"));
        return false;
    }
    if (g.LeerVariable(QStringLiteral("GNOMODDESC") + g.NombreUsuario).trimmed() == QLatin1String("S") &&
        !GlobalF().AutorizarOperacion(QStringLiteral("Permitir Descuento"), QStringLiteral("Contraseña"),
                                      QStringLiteral("Cambiar el Descuento"), QStringLiteral("T"))) {
        dialogs::current().warning(QStringLiteral("No tiene permiso para cambiar el descuento."));
        return false;
    }
    const auto recalcular = [&] { return GlobalF().RecalcularDocumento(QString::number(kardexid), true); };
    bool excede = false;
    if (g.LeerVariable(QStringLiteral("GCONTROLARMAXDCTO")).trimmed() == QLatin1String("S")) {
        const bool porLista = g.LeerVariable(QStringLiteral("GCONTROLARDCTOLISTA")).trimmed() == QLatin1String("S");
        int lista = g.LeerVariable(QStringLiteral("GPRELISART")).trimmed().toInt() + 1;
        if (lista < 1 || lista > 5)
            lista = 1;
        const QString limite = porLista ? QStringLiteral("S.DESCUENTO%1").arg(lista) : QStringLiteral("S.DCTOMAX");
        db::Query l(&bd);
        l.setSql(QStringLiteral("SELECT D.DEKARDEXID, ") + limite +
                 QStringLiteral(" FROM DEKARDEX D LEFT JOIN MATERIALSUC S ON S.MATID = D.MATID AND S.SUCID = :S "
                                "WHERE D.KARDEXID = :K"));
        l.setParam(QStringLiteral("S"), sucid);
        l.setParam(QStringLiteral("K"), kardexid);
        QList<QPair<long long, double>> lineas;
        for (l.open(); !l.eof(); l.next()) {
            const double tope = l.field(1).asFloat();
            if (porcentaje > tope)
                excede = true;
            lineas.append({l.field(0).asInt64(), qMin(porcentaje, tope)});
        }
        l.close();
        if (!porLista && !lineas.isEmpty()) {
            for (const auto& [id, d] : lineas)
                bd.execute(QStringLiteral("UPDATE DEKARDEX SET DESCUENTO = ? WHERE DEKARDEXID = ?"), {d, id});
            recalcular();
            dialogs::current().information(QStringLiteral("Descuento Aplicado"));
            return false;
        }
    }
    if (excede) {
        dialogs::current().warning(QStringLiteral("El Descuento del ") + QString::number(porcentaje, 'f', 2) +
                                   QStringLiteral("% sobrepasa al máximo descuento permitido"));
        return false;
    }
    bd.execute(QStringLiteral("UPDATE DEKARDEX SET DESCUENTO = ? WHERE KARDEXID = ?"), {porcentaje, kardexid});
    if (!recalcular())
        return false;
    g.GrabarLogAudi(QStringLiteral("Aplica descuento General en ") + documento);
    return true;
}

} // namespace ventas
