#include "sales/U_VentasLista.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QStringList>

namespace ventas {

namespace {

QStringList vlsCodigos(const QString& lista)
{
    QStringList r;
    for (const QString& c : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            r << c.trimmed();
    return r;
}

QDate vlsFecha(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* f : {"d/M/yyyy", "yyyy-MM-dd", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return QDate();
}

} // namespace

Condicion FiltroLista()
{
    TGlobalC& g = GlobalC();
    Condicion c;
    c.sql = QStringLiteral(" AND K.SUCID = :SUCID AND K.CODCOMP = 'FV'");
    c.params << qMakePair(QStringLiteral("SUCID"), QVariant(g.SucursalActual));
    const QString usuario = g.NombreUsuario;
    if (!g.LeerVariable(QStringLiteral("GAD_PREFPR_") + usuario).trimmed().isEmpty()) {
        if (g.PrefijosPermitidos.trimmed().isEmpty())
            g.PrefijosPermitidos = g.LeerVariable(QStringLiteral("GAD_PREFPR_") + usuario);
        QStringList codigos;
        c.sql += g.FiltroPrefijosUsuario(QStringLiteral("K"), &codigos);
        for (int i = 0; i < codigos.size(); ++i)
            c.params << qMakePair(QStringLiteral("PREF%1").arg(i + 1), QVariant(codigos[i]));
    } else {
        const QStringList permitidos = vlsCodigos(g.LeerVariable(QStringLiteral("GCADPREFIJOS") + usuario));
        if (!permitidos.isEmpty()) {
            QStringList marcas;
            for (int i = 0; i < permitidos.size(); ++i) {
                marcas << QStringLiteral("CAST(:PRESI%1 AS VARCHAR(100))").arg(i);
                c.params << qMakePair(QStringLiteral("PRESI%1").arg(i), QVariant(permitidos[i]));
            }
            c.sql += QStringLiteral(" AND K.CODPREFIJO IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
    }
    const QStringList excluidos = vlsCodigos(g.LeerVariable(QStringLiteral("GCADEXCPREFACT") + usuario));
    if (!excluidos.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < excluidos.size(); ++i) {
            marcas << QStringLiteral("CAST(:PRENO%1 AS VARCHAR(100))").arg(i);
            c.params << qMakePair(QStringLiteral("PRENO%1").arg(i), QVariant(excluidos[i]));
        }
        c.sql += QStringLiteral(" AND K.CODPREFIJO NOT IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (g.LeerVariable(QStringLiteral("GFILVENTUSU")).trimmed() == QLatin1String("S") &&
        !g.TienePermiso(QStringLiteral("ADM"), false) && !g.TienePermiso(QStringLiteral("XB4"), false)) {
        c.sql += QStringLiteral(" AND K.USUARIO = :USUARIOLISTA");
        c.params << qMakePair(QStringLiteral("USUARIOLISTA"), QVariant(usuario));
    }
    return c;
}

Condicion FiltroPeriodo(PeriodoLista periodo, const QDate& hoy)
{
    Condicion c;
    if (periodo == PeriodoLista::Actual) {
        c.sql = QStringLiteral(" AND K.PERIODO = :PERIODOLISTA");
        c.params << qMakePair(QStringLiteral("PERIODOLISTA"), QVariant(GlobalC().PeriodoActual.left(2)));
    } else if (periodo == PeriodoLista::Hoy) {
        c.sql = QStringLiteral(" AND K.FECHA >= :HOY1 AND K.FECHA < :HOY2");
        c.params << qMakePair(QStringLiteral("HOY1"), QVariant(QDateTime(hoy, QTime(0, 0))))
                 << qMakePair(QStringLiteral("HOY2"), QVariant(QDateTime(hoy.addDays(1), QTime(0, 0))));
    }
    return c;
}

QString ConsultaLista(const QString& condiciones, const QString& orden)
{
    // While the main form switches modules the list opens empty.
    const QString guarda = GlobalC().CambioModulo ? QStringLiteral(" AND 1 = 0") : QString();
    // The first FROM of the statement names the table the save rules write to: KARDEX. The seller's
    // code, the ship-to name and the customer's zone are columns of KARDEX itself.
    return QStringLiteral(
               "SELECT K.*, T.NIT, T.NOMBRE, P.PREIMP, "
               "CASE WHEN COALESCE(K.CUFE, '') <> '' THEN 'S' ELSE 'N' END AS ENVIADO, LEFT(PD.PEDIDOS, 50) AS NUMPEDIDOVTA "
               "FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE LEFT JOIN PREFIJO P ON P.CODPREFIJO = K.CODPREFIJO "
               "LEFT JOIN (SELECT DL.KARDEXID, CAST(LIST(DISTINCT TRIM(PK.CODCOMP) || TRIM(PK.CODPREFIJO) || TRIM(PK.NUMERO), "
               "', ') AS VARCHAR(400)) AS PEDIDOS FROM DEKARDEXSELF DS JOIN DEKARDEX DL ON DL.DEKARDEXID = DS.DEKARDEXID "
               "JOIN DEKARDEX DP ON DP.DEKARDEXID = DS.PEDIDOID JOIN KARDEX PK ON PK.KARDEXID = DP.KARDEXID "
               "GROUP BY DL.KARDEXID) PD ON PD.KARDEXID = K.KARDEXID WHERE 1 = 1") +
           guarda + condiciones + QStringLiteral(" ORDER BY ") + orden;
}

bool FechaBloqueadaUsuario(const QDate& fecha)
{
    TGlobalC& g = GlobalC();
    const QDate bloqueo = vlsFecha(g.LeerVariable(QStringLiteral("GADFECBLOQ") + g.NombreUsuario));
    return bloqueo.isValid() && fecha.isValid() && fecha <= bloqueo;
}

bool CambiarNumeroFactura(long long kardexid, const QString& nuevo)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    QString codcomp, prefijo, anterior;
    long long sucid = 0;
    {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT CODCOMP, CODPREFIJO, NUMERO, SUCID FROM KARDEX WHERE KARDEXID = :K"));
        q.setParam(QStringLiteral("K"), kardexid);
        q.open();
        if (q.eof())
            return false;
        codcomp = q.field(0).asString().trimmed();
        prefijo = q.field(1).asString().trimmed();
        anterior = q.field(2).asString().trimmed();
        sucid = q.field(3).asInt64();
        q.close();
    }
    try {
        db::TransactionGuard t(bd, g.TD1);
        g.GrabarLogAudi(QStringLiteral("981"), QStringLiteral("Cambiar Número de Factura ") + anterior + QStringLiteral(" a ") +
                                                   nuevo);
        db::Query q(&bd);
        q.setSql(QStringLiteral("UPDATE KARDEX SET NUMERO = :N WHERE KARDEXID = :K"));
        q.setParam(QStringLiteral("N"), nuevo);
        q.setParam(QStringLiteral("K"), kardexid);
        q.execute();
        for (const char* sql : {"UPDATE DOCUMENTO SET NUMERO = :N WHERE TIPOIE = 'I' AND CODCOMP = :C AND CODPREFIJO = :P "
                                "AND NUMERO = :A AND SUCID = :S",
                                "UPDATE MOVI SET NUMERO = :N WHERE CODCOMP = :C AND CODPREFIJO = :P AND NUMERO = :A "
                                "AND SUCID = :S"}) {
            q.reset();
            q.setSql(QLatin1String(sql));
            q.setParam(QStringLiteral("N"), nuevo);
            q.setParam(QStringLiteral("C"), codcomp);
            q.setParam(QStringLiteral("P"), prefijo);
            q.setParam(QStringLiteral("A"), anterior);
            q.setParam(QStringLiteral("S"), sucid);
            q.execute();
        }
        t.commit();
    } catch (const db::Error& e) {
        dialogs::current().error(QStringLiteral("Aborta Transaccion ") + e.message());
        return false;
    }
    return true;
}

} // namespace ventas
