#include "treasury/MovimientosProveedor.h"

#include "services/ConsultaInforme.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariant>

namespace tesoreria {

namespace {

using ParamsMovPro = services::ParametrosConsulta;

} // namespace

void ConsultarMovimientosProveedor(const FiltroMovimientosProveedor& f)
{
    TDatosC& dc = DatosC();
    ParamsMovPro p;
    QString doc = QStringLiteral("D.TIPOIE = 'E' AND D.FECASENT IS NOT NULL AND D.DOCUID <> 1");
    QString rec = QStringLiteral("R.FECASENT IS NOT NULL");
    QString ter = QString();  // NIT on the third party joined as T
    if (!f.todasSucursales) {
        doc += QStringLiteral(" AND D.SUCID = :SUC");
        rec += QStringLiteral(" AND R.SUCID = :SUC");
        p.append({QStringLiteral("SUC"), GlobalC().SucursalActual});
    }
    QString recFecha = rec;
    if (f.corte.isValid()) {
        doc += QStringLiteral(" AND D.FECHA <= :CORTE");
        recFecha += QStringLiteral(" AND R.FECHA <= :CORTE");
        p.append({QStringLiteral("CORTE"), QDateTime(f.corte, QTime(23, 59, 59))});
    }
    if (!f.nit.trimmed().isEmpty()) {
        ter = QStringLiteral(" AND T.NIT = :NIT");
        p.append({QStringLiteral("NIT"), f.nit.trimmed()});
    }
    for (const auto& [valor, columna, param] : {std::tuple{f.codcomp, "D.CODCOMP", "CC"}, std::tuple{f.prefijo, "D.CODPREFIJO", "CP"},
                                                std::tuple{f.numero, "D.NUMERO", "CN"}})
        if (!valor.trimmed().isEmpty()) {
            doc += QStringLiteral(" AND ") + QLatin1String(columna) + QStringLiteral(" = :") + QLatin1String(param);
            p.append({QLatin1String(param), valor.trimmed()});
        }

    // 1. suppliers with posted payables documents; by NIT, those with unapplied voucher lines
    services::ReabrirConsulta(dc.QGeneral,
                QStringLiteral("SELECT DISTINCT T.TERID, T.NIT, T.NOMBRE FROM DOCUMENTO D JOIN TERCEROS T ON T.TERID = D.TERID WHERE ") +
                    doc + ter + QStringLiteral(" ORDER BY T.NIT"),
                p);
    if (dc.QGeneral.isEmpty() && !f.nit.trimmed().isEmpty())
        services::ReabrirConsulta(dc.QGeneral,
                    QStringLiteral("SELECT T.TERID, T.NIT, T.NOMBRE FROM RECIBO R JOIN TERCEROS T ON T.TERID = R.TERID "
                                   "JOIN DERECIBO DR ON DR.RECIBOID = R.RECIBOID JOIN CONCEPTO CO ON CO.CONCID = DR.CONCID WHERE ") +
                        recFecha + ter + QStringLiteral(" AND DR.DEDOCUMID = 1 AND CO.CODIGO <> 'IA' GROUP BY T.TERID, T.NIT, T.NOMBRE"),
                    p);

    // 2. documents
    services::ReabrirConsulta(dc.QInforme,
                QStringLiteral("SELECT D.TERID, T.NIT, T.NOMBRE, D.CODCOMP, D.CODPREFIJO, D.NUMERO, D.FECHA, D.VALOR, D.DESCUENTO, "
                               "D.NETO, D.SALDO, D.FECVENCE, D.FACTORCONV, D.DETALLE, D.NROFACPROV FROM DOCUMENTO D "
                               "JOIN TERCEROS T ON T.TERID = D.TERID WHERE ") +
                    doc + ter + QStringLiteral(" ORDER BY T.NIT, D.FECHA"),
                p);

    // 3. payments applied: the document's branch, the dates of both
    const QString desde = QStringLiteral(
        " FROM DERECIBO DR JOIN RECIBO R ON R.RECIBOID = DR.RECIBOID JOIN DEDOCUM DD ON DD.DEDOCUMID = DR.DEDOCUMID "
        "JOIN DOCUMENTO D ON D.DOCUID = DD.DOCUID JOIN CONCEPTO CO ON CO.CONCID = DR.CONCID JOIN TERCEROS T ON T.TERID = D.TERID WHERE ");
    const QString donde = doc + ter + QStringLiteral(" AND R.FECASENT IS NOT NULL") +
                          (f.corte.isValid() ? QStringLiteral(" AND R.FECHA <= :CORTE") : QString());
    const QString cols = QStringLiteral("D.TERID, T.NIT, R.CODCOMP, R.CODPREFIJO, R.NUMERO, D.CODCOMP AS CC, D.CODPREFIJO AS CP, "
                                        "D.NUMERO AS CN, ");
    if (f.subtotalDocumento || f.subtotalComprobante) {
        const QString grupo = f.subtotalDocumento ? QStringLiteral("D.CODCOMP || D.CODPREFIJO || D.NUMERO")
                                                  : QStringLiteral("R.CODCOMP || R.CODPREFIJO || R.NUMERO");
        services::ReabrirConsulta(dc.QTemporal,
                    QStringLiteral("SELECT ") + cols +
                        QStringLiteral("SUM(DR.VALOR) AS VALOR, SUM(DR.INTERES) AS INTERES, SUM(DR.MORA) AS MORA, R.FECHA, CO.TIPOIE, "
                                       "R.FACTORCONV, R.DETALLE, ") +
                        grupo + QStringLiteral(" AS GRUPO") + desde + donde +
                        QStringLiteral(" GROUP BY D.TERID, T.NIT, R.CODCOMP, R.CODPREFIJO, R.NUMERO, D.CODCOMP, D.CODPREFIJO, "
                                       "D.NUMERO, R.FECHA, CO.TIPOIE, R.FACTORCONV, R.DETALLE, ") +
                        grupo + QStringLiteral(" ORDER BY 6, 7, 8, 1, 12"),
                    p);
    } else {
        services::ReabrirConsulta(dc.QTemporal,
                    QStringLiteral("SELECT ") + cols +
                        QStringLiteral("DR.VALOR, DR.INTERES, DR.MORA, R.FECHA, CO.TIPOIE, R.FACTORCONV, R.DETALLE, "
                                       "D.CODCOMP || D.CODPREFIJO || D.NUMERO AS GRUPO") +
                        desde + donde + QStringLiteral(" ORDER BY 2, 12"),
                    p);
    }

    // 4. advances: "EA" lines paid less what "BEA" banks applied
    const bool conAjuste = f.ajusteCambio && !GlobalC().LeerVariable(QStringLiteral("GBANCOAJUSCAMTA")).trimmed().isEmpty();
    const QString banco = conAjuste ? QStringLiteral("(B.CODIGO STARTING WITH 'BEA' OR B.CODIGO = :BAJ)")
                                    : QStringLiteral("B.CODIGO STARTING WITH 'BEA'");
    if (conAjuste)
        p.append({QStringLiteral("BAJ"), GlobalC().LeerVariable(QStringLiteral("GBANCOAJUSCAMTA")).trimmed()});
    services::ReabrirConsulta(dc.QSeleccion,
                QStringLiteral("SELECT COALESCE(DR.TERID, R.TERID) AS TERID, R.CODCOMP, R.CODPREFIJO, R.NUMERO, R.FECHA, R.DETALLE, "
                               "DR.VALOR AS ABONO, R.FACTORCONV FROM DERECIBO DR JOIN RECIBO R ON R.RECIBOID = DR.RECIBOID "
                               "JOIN CONCEPTO CO ON CO.CONCID = DR.CONCID JOIN TERCEROS T ON T.TERID = COALESCE(DR.TERID, R.TERID) WHERE ") +
                    recFecha + ter +
                    QStringLiteral(" AND CO.CODIGO STARTING WITH 'EA' UNION ALL SELECT COALESCE(FP.TERID, R.TERID), R.CODCOMP, "
                                   "R.CODPREFIJO, R.NUMERO, R.FECHA, R.DETALLE, -SUM(FP.VALOR), R.FACTORCONV FROM DERECIFP FP "
                                   "JOIN RECIBO R ON R.RECIBOID = FP.RECIBOID JOIN BANCO B ON B.BCOID = FP.BCOID "
                                   "JOIN TERCEROS T ON T.TERID = COALESCE(FP.TERID, R.TERID) WHERE ") +
                    recFecha + ter + QStringLiteral(" AND ") + banco +
                    QStringLiteral(" GROUP BY COALESCE(FP.TERID, R.TERID), R.CODCOMP, R.CODPREFIJO, R.NUMERO, R.FECHA, R.DETALLE, "
                                   "R.FACTORCONV ORDER BY 5"),
                p);

    // 5. other voucher lines, not applied and not advances
    services::ReabrirConsulta(dc.QDocumento,
                QStringLiteral("SELECT R.TERID, R.FECHA, CO.TIPOIE, CO.CODIGO, CO.DESCRIP, R.CODCOMP, R.CODPREFIJO, R.NUMERO, "
                               "DR.VALOR AS ABONO, R.FACTORCONV FROM DERECIBO DR JOIN RECIBO R ON R.RECIBOID = DR.RECIBOID "
                               "JOIN CONCEPTO CO ON CO.CONCID = DR.CONCID JOIN TERCEROS T ON T.TERID = R.TERID WHERE ") +
                    recFecha + ter + QStringLiteral(" AND COALESCE(DR.DEDOCUMID, 1) = 1 AND CO.CODIGO NOT STARTING WITH 'EA'") +
                    (GlobalC().LeerVariable(QStringLiteral("GMOSMOVCLIMODTES")).trimmed() == QLatin1String("S")
                         ? QStringLiteral(" AND R.TIPOIE = 'E'")
                         : QString()) +
                    QStringLiteral(" ORDER BY 2, 6, 7, 8"),
                p);

    dc.QInforme.setIndexFieldNames(QStringLiteral("TERID;FECHA"));
    dc.QTemporal.setIndexFieldNames(f.subtotalDocumento ? QStringLiteral("TERID;CC;CP;CN;FECHA") : QStringLiteral("TERID;FECHA"));
    dc.QSeleccion.setIndexFieldNames(QStringLiteral("TERID;FECHA"));
    dc.QDocumento.setIndexFieldNames(QStringLiteral("TERID;FECHA"));
    for (db::DataSet* d : {&dc.QInforme, &dc.QTemporal, &dc.QSeleccion, &dc.QDocumento})
        d->setMaster(&dc.QGeneral, QStringLiteral("TERID"), QStringLiteral("TERID"));
}

} // namespace tesoreria
