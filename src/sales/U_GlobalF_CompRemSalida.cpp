#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_CompVenta.h"

#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"

#include <QDateTime>

// The ledger voucher "RS" of an outgoing remission: the cost of the goods delivered ahead of the
// invoice moved between the remission accounts of the items' accounting groups.

using sales::compventa::Fila;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;

bool TGlobalF::ComprobanteRemSalida(bool asentar, bool interactivo, const QString& kardexid)
{
    using sales::asiento::redondear;
    const sales::asiento::MemoAjustes memo;
    TGlobalC& g = GlobalC();
    const long long id = kardexid.toLongLong();
    const QList<Fila> k = leer(QStringLiteral("SELECT K.FECHA, K.FECANULADO, K.OBSERV, K.CLIENTE, K.CODPREFIJO, K.NUMERO, K.CENID, "
                                              "K.PERIODO, K.SUCID, K.AREADID, T.NOMBRE, "
                                              "(SELECT SUM(PARCOSTO) FROM DEKARDEX WHERE KARDEXID = K.KARDEXID) "
                                              "FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE WHERE K.KARDEXID = ?"),
                               {id});
    if (k.isEmpty())
        return true;
    const Fila& c = k.first();
    const QString prefijo = txt(c[4]), numero = txt(c[5]);

    if (!asentar) {
        const QList<Fila> m = leer(QStringLiteral("SELECT MOVID FROM MOVI WHERE SUCID = ? AND CODCOMP = 'RS' AND CODPREFIJO = ? AND NUMERO = ?"),
                                   {static_cast<long long>(g.SucursalActual), prefijo, numero});
        if (m.isEmpty())
            return true;
        const QString movid = txt(m.first()[0]);
        if (g.ComprobanteAsentado(movid) && !g.AsentarComprobante(movid, false, interactivo))
            return false;
        sales::asiento::ejecutar(QStringLiteral("DELETE FROM MOVI WHERE MOVID = ?"), {movid.toLongLong()});
        return true;
    }
    if (g.LeerVariable(QStringLiteral("GNOCAUSREMSAL")) == QLatin1String("S"))
        return true;

    const bool anulada = c[1].isValid() && !c[1].isNull();
    const QString obs = anulada ? QStringLiteral("A N U L A D A ") : (txt(c[2]).isEmpty() ? txt(c[10]) : txt(c[2]));
    const double total = redondear(num(c[11]), 2);
    db::Query& q = sales::asiento::consulta(
        QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO, OBS, FECHA, TOTDB, TOTCR, PERIODO, AREADID, IMPORTADO, "
                       "USUARIO) VALUES (:SUC, 'RS', :PRE, :NUM, :OBS, :FEC, :TOT, :TOT2, :PER, :AREA, :IMP, :USU) RETURNING MOVID"));
    q.setParam(QStringLiteral("SUC"), c[8]);
    q.setParam(QStringLiteral("PRE"), prefijo);
    q.setParam(QStringLiteral("NUM"), numero);
    q.setParam(QStringLiteral("OBS"), obs.left(300));
    q.setParam(QStringLiteral("FEC"), c[0]);
    q.setParam(QStringLiteral("TOT"), total);
    q.setParam(QStringLiteral("TOT2"), total);
    q.setParam(QStringLiteral("PER"), c[7]);
    q.setParam(QStringLiteral("AREA"), c[9]);
    q.setParam(QStringLiteral("IMP"), Bandera(QStringLiteral("GFACINTEGRAR")) ? QStringLiteral("S") : QStringLiteral("N"));
    q.setParam(QStringLiteral("USU"), g.NombreUsuario.left(10));
    q.execute();
    const long long movid = q.field(0).asInt64();

    const QString texto = QStringLiteral("Remisión de Salida No. ") + prefijo + numero;
    const QVariant fuente = g.FuenteRecursoCeroId.isEmpty() ? QVariant() : QVariant(g.FuenteRecursoCeroId.toLongLong());
    auto linea = [&](const QVariant& pucid, char lado, double valor, const QString& tipdoc, const QVariant& cenid, const QVariant& area) {
        if (!sales::compventa::cuentaId(pucid).isValid())
            throw db::Error(QStringLiteral("Falta la cuenta de remisiones del grupo contable de un artículo de la remisión ") + prefijo
                            + numero);
        sales::asiento::ejecutar(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, VALORTRA, TIPOCD, SIGNO, TERID, OBSTRA, TIPDOCUM, "
                                                "NRODOCUM, CENID, FUENTERECID, AREADID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {movid, pucid, valor, QString(QLatin1Char(lado)), lado == 'D' ? 1 : -1, c[3], texto.left(300),
                                  tipdoc.left(2), numero.left(14), cenid, fuente, area});
    };
    const bool porSucursal = g.LeerVariable(QStringLiteral("GMANTERSUCRSFV")) == QLatin1String("S");
    const QString extra = porSucursal ? QStringLiteral(", S.CENID, S.AREADID") : QStringLiteral(", CAST(NULL AS INTEGER), CAST(NULL AS INTEGER)");
    const QList<Fila> propias = leer(QStringLiteral("SELECT G.REMVTADB, G.REMVTACR, ROUND(SUM(D.PARCOSTO), 2)") + extra
                                         + QStringLiteral(" FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                          "LEFT JOIN GCMAT G ON G.GCMATID = M.GCMATID "
                                                          "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                                                          "WHERE D.KARDEXID = ? AND S.REMISIONID IS NULL GROUP BY 1, 2, 4, 5"),
                                     {id});
    for (const Fila& r : propias) {
        const QVariant cen = sales::compventa::cuentaId(r[3]).isValid() ? r[3] : c[6];
        const QVariant area = sales::compventa::cuentaId(r[4]).isValid() ? r[4] : QVariant();
        linea(r[0], 'D', num(r[2]), prefijo, cen, area);
        linea(r[1], 'C', num(r[2]), prefijo, cen, area);
    }
    const QList<Fila> ajenas = leer(QStringLiteral("SELECT G.REMCOMDB, G.REMCOMCR, SUM(CASE WHEN COALESCE(O.CANMAT, 0) = 0 THEN 0 "
                                                   "ELSE O.PARCOSTO / O.CANMAT * D.CANMAT END) FROM DEKARDEX D "
                                                   "JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID JOIN DEKARDEX O ON O.DEKARDEXID = S.REMISIONID "
                                                   "JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN GCMAT G ON G.GCMATID = M.GCMATID "
                                                   "WHERE D.KARDEXID = ? GROUP BY 1, 2"),
                                    {id});
    for (const Fila& r : ajenas) {
        const double valor = redondear(num(r[2]), 2);
        linea(r[0], 'C', valor, QStringLiteral("RS"), c[6], QVariant());
        linea(r[1], 'D', valor, QStringLiteral("RS"), c[6], QVariant());
    }
    return g.AsentarComprobante(QString::number(movid), true, interactivo);
}
