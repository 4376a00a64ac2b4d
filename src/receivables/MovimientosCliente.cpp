#include "receivables/MovimientosCliente.h"

#include "services/ConsultaInforme.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariant>

namespace cartera {

namespace {

using ParamsMovCli = services::ParametrosConsulta;

bool ajusteMovCli(const char* clave)
{
    return GlobalC().LeerVariable(QLatin1String(clave)).trimmed() == QLatin1String("S");
}

// The printed prefix of a document or receipt under alias `a` joined with PREFIJO as `p`.
QString prefijoImpreso(const QString& a, const QString& p)
{
    if (!ajusteMovCli("GMANCODPREFIMPRESION"))
        return a + QStringLiteral(".CODPREFIJO");
    return QStringLiteral("CASE WHEN COALESCE(%2.PREIMP, '') <> '' THEN %2.PREIMP ELSE %1.CODPREFIJO END").arg(a, p);
}

struct CondicionesMovCli {
    QString documentoBase;  // on D (DOCUMENTO)
    QString recibo;         // on R (RECIBO)
    bool porNit = false;
    ParamsMovCli params;
    // The document conditions, the customer taken as `tercero` (D.TERID, or the instalment's).
    QString documento(const QString& tercero) const
    {
        return porNit ? documentoBase + QStringLiteral(" AND ") + tercero + QStringLiteral(" IN (SELECT TERID FROM TERCEROS WHERE NIT = :NIT)")
                      : documentoBase;
    }
};

CondicionesMovCli condiciones(const FiltroMovimientosCliente& f)
{
    CondicionesMovCli c;
    c.documentoBase = QStringLiteral("D.TIPOIE = 'I' AND D.FECASENT IS NOT NULL AND D.DOCUID <> 1");
    c.recibo = QStringLiteral("R.FECASENT IS NOT NULL");
    if (!f.todasSucursales) {
        c.documentoBase += QStringLiteral(" AND D.SUCID = :SUC");
        c.recibo += QStringLiteral(" AND R.SUCID = :SUC");
        c.params.append({QStringLiteral("SUC"), GlobalC().SucursalActual});
    }
    if (!f.nit.trimmed().isEmpty()) {
        c.porNit = true;
        c.params.append({QStringLiteral("NIT"), f.nit.trimmed()});
    }
    if (!f.despacharA.trimmed().isEmpty()) {
        c.documentoBase += QStringLiteral(" AND D.DESPACHAR_A IN (SELECT TERID FROM TERCEROS WHERE NIT = :DESP)");
        c.params.append({QStringLiteral("DESP"), f.despacharA.trimmed()});
    }
    // A single date given without the other applies no date condition.
    if (f.desde.isValid() && f.hasta.isValid()) {
        c.documentoBase += QStringLiteral(" AND D.FECHA BETWEEN :F1 AND :F2");
        c.recibo += QStringLiteral(" AND R.FECHA BETWEEN :F1 AND :F2");
        c.params.append({QStringLiteral("F1"), QDateTime(f.desde, QTime(0, 0))});
        c.params.append({QStringLiteral("F2"), QDateTime(f.hasta, QTime(23, 59, 59))});
    }
    if (!f.documento.trimmed().isEmpty()) {
        c.documentoBase += QStringLiteral(" AND D.CODCOMP || D.CODPREFIJO || D.NUMERO = :DOC");
        c.params.append({QStringLiteral("DOC"), f.documento.trimmed()});
    }
    int n = 0;
    QStringList marcas;
    for (const QString& p : f.prefijos) {
        if (p.trimmed().isEmpty())
            continue;
        const QString nombre = QStringLiteral("PREF%1").arg(n++);
        // Cast so that a value longer than the column matches nothing instead of failing.
        marcas << QStringLiteral("CAST(:") + nombre + QStringLiteral(" AS VARCHAR(60))");
        c.params.append({nombre, p.trimmed()});
    }
    if (!marcas.isEmpty())
        c.documentoBase += QStringLiteral(" AND D.CODPREFIJO IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!f.contrato.trimmed().isEmpty() && ajusteMovCli("GFACT_INM")) {
        c.documentoBase += QStringLiteral(" AND D.CONTRATOINMID IN (SELECT CONTRATOINMID FROM CONTRATOINM WHERE NUMERO = CAST(:CONTRATO AS VARCHAR(60)))");
        c.params.append({QStringLiteral("CONTRATO"), f.contrato.trimmed()});
    }
    return c;
}

} // namespace

void ConsultarMovimientosCliente(const FiltroMovimientosCliente& f)
{
    TDatosC& dc = DatosC();
    const CondicionesMovCli c = condiciones(f);
    const bool conDocumento = !f.documento.trimmed().isEmpty();
    // The customer of a document: its own, or with the detail option the one of each instalment.
    const bool detalle = f.terceroDetalle || ajusteMovCli("GTERCDETDOC");
    const QString terDoc = detalle ? QStringLiteral("COALESCE(DD.TERID, D.TERID)") : QStringLiteral("D.TERID");
    const QString terAnticipo = ajusteMovCli("GCRUANTOTRTER") ? QStringLiteral("R.TERID") : QStringLiteral("COALESCE(DR.TERID, R.TERID)");
    const QString nitAnticipo = f.nit.trimmed().isEmpty()
                                    ? QString()
                                    : QStringLiteral(" AND ") + terAnticipo + QStringLiteral(" IN (SELECT TERID FROM TERCEROS WHERE NIT = :NIT)");

    // 1. customers: with documents, and (without a document argument) with advances in the range
    const QString columnasTer =
        QStringLiteral("SELECT T.TERID, T.NIT, T.NOMBRE, T.NITTRI, T.DIRECC1, T.TELEF1, T.ZONA1, T.CLASIFICAID FROM TERCEROS T ");
    QString sql = columnasTer + QStringLiteral("WHERE T.TERID IN (SELECT ") + terDoc + QStringLiteral(" FROM DOCUMENTO D") +
                  (detalle ? QStringLiteral(" LEFT JOIN DEDOCUM DD ON DD.DOCUID = D.DOCUID") : QString()) + QStringLiteral(" WHERE ") +
                  c.documento(terDoc) + QLatin1Char(')');
    if (!conDocumento)
        sql += QStringLiteral(" OR T.TERID IN (SELECT ") + terAnticipo +
               QStringLiteral(" FROM DERECIBO DR JOIN RECIBO R ON R.RECIBOID = DR.RECIBOID JOIN CONCEPTO CO ON CO.CONCID = DR.CONCID "
                              "WHERE ") +
               c.recibo + QStringLiteral(" AND R.TIPOIE = 'I' AND CO.CODIGO STARTING WITH 'IA'") + nitAnticipo + QLatin1Char(')');
    services::ReabrirConsulta(dc.QGeneral, sql + (conDocumento ? QString() : QStringLiteral(" ORDER BY T.NOMBRE")), c.params);
    if (dc.QGeneral.isEmpty() && !f.nit.trimmed().isEmpty())
        services::ReabrirConsulta(dc.QGeneral,
                    columnasTer + QStringLiteral("WHERE T.NIT = :NIT AND T.TERID IN (SELECT R.TERID FROM RECIBO R "
                                                 "JOIN DERECIBO DR ON DR.RECIBOID = R.RECIBOID JOIN CONCEPTO CO ON CO.CONCID = DR.CONCID "
                                                 "WHERE ") +
                        c.recibo + QStringLiteral(" AND DR.DEDOCUMID = 1 AND CO.CODIGO NOT STARTING WITH 'IA')"),
                    c.params);

    // 2. documents (per document and instalment concept with porConcepto); with "A" documents,
    // their ship-to third party
    const QString prefDoc = prefijoImpreso(QStringLiteral("D"), QStringLiteral("PD"));
    const bool despacho = GlobalC().LeerVariable(QStringLiteral("GCLASDOC")).trimmed() == QLatin1String("A");
    const QString colDespacho = despacho ? QStringLiteral(", D.DESPACHAR_A AS DESPID, TD.NIT AS DESPNIT, TD.NOMBRE AS DESPNOM") : QString();
    const QString joinDespacho = despacho ? QStringLiteral(" LEFT JOIN TERCEROS TD ON TD.TERID = D.DESPACHAR_A") : QString();
    const bool inmobiliaria = ajusteMovCli("GFACT_INM");
    const QString colContrato = inmobiliaria ? QStringLiteral(", CI.NUMERO AS NUMCONTRATO") : QString();
    const QString joinContrato = inmobiliaria ? QStringLiteral(" LEFT JOIN CONTRATOINM CI ON CI.CONTRATOINMID = D.CONTRATOINMID") : QString();
    if (f.porConcepto) {
        services::ReabrirConsulta(dc.QInforme,
                    QStringLiteral("SELECT ") + terDoc + QStringLiteral(" AS TERID, T.NIT, T.NOMBRE, CC.CODIGO, CC.DESCRIP, D.CODCOMP, ") + prefDoc +
                        QStringLiteral(" AS CODPREFIJO, D.NUMERO, D.FECHA, SUM(DD.VALOR) AS VALOR, D.DESCUENTO, "
                                       "SUM(CASE WHEN CC.TIPOIE = 'I' THEN DD.VALOR ELSE -DD.VALOR END) AS NETO, SUM(DD.SALVAL) AS SALDO, "
                                       "D.FECVENCE, D.DETALLE, D.FACTORCONV") +
                        colDespacho + colContrato +
                        QStringLiteral(" FROM DOCUMENTO D JOIN DEDOCUM DD ON DD.DOCUID = D.DOCUID JOIN TERCEROS T ON T.TERID = ") + terDoc +
                        QStringLiteral(" JOIN CONCEPTO CC ON CC.CONCID = DD.CONCID LEFT JOIN PREFIJO PD ON PD.CODPREFIJO = D.CODPREFIJO") +
                        joinDespacho + joinContrato + QStringLiteral(" WHERE ") + c.documento(terDoc) + QStringLiteral(" GROUP BY ") +
                        terDoc + QStringLiteral(", T.NIT, T.NOMBRE, CC.CODIGO, CC.DESCRIP, D.CODCOMP, ") + prefDoc +
                        QStringLiteral(", D.NUMERO, D.FECHA, D.DESCUENTO, D.FECVENCE, D.DETALLE, D.FACTORCONV") +
                        (despacho ? QStringLiteral(", D.DESPACHAR_A, TD.NIT, TD.NOMBRE") : QString()) +
                        (inmobiliaria ? QStringLiteral(", CI.NUMERO") : QString()) + QStringLiteral(" ORDER BY 3, 4, 9, 6, 7, 8"),
                    c.params);
    } else {
        services::ReabrirConsulta(dc.QInforme,
                    QStringLiteral("SELECT DT.TERID, T.NIT, T.NOMBRE, D.CODCOMP, ") + prefDoc +
                        QStringLiteral(" AS CODPREFIJO, D.NUMERO, D.FECHA, D.VALOR, D.DESCUENTO, "
                                       "(SELECT SUM(CASE WHEN C2.TIPOIE = 'I' THEN DD.VALOR ELSE -DD.VALOR END) FROM DEDOCUM DD "
                                       "JOIN CONCEPTO C2 ON C2.CONCID = DD.CONCID WHERE DD.DOCUID = D.DOCUID") +
                        (detalle ? QStringLiteral(" AND COALESCE(DD.TERID, D.TERID) = DT.TERID") : QString()) +
                        QStringLiteral(") AS NETO, D.SALDO, D.FECVENCE, D.DETALLE, D.FACTORCONV") + colDespacho + colContrato +
                        QStringLiteral(" FROM (SELECT DISTINCT D.DOCUID, ") + terDoc + QStringLiteral(" AS TERID FROM DOCUMENTO D") +
                        (detalle ? QStringLiteral(" LEFT JOIN DEDOCUM DD ON DD.DOCUID = D.DOCUID") : QString()) + QStringLiteral(" WHERE ") +
                        c.documento(terDoc) +
                        QStringLiteral(") DT JOIN DOCUMENTO D ON D.DOCUID = DT.DOCUID JOIN TERCEROS T ON T.TERID = DT.TERID "
                                       "LEFT JOIN PREFIJO PD ON PD.CODPREFIJO = D.CODPREFIJO") +
                        joinDespacho + joinContrato +
                        (despacho ? QStringLiteral(" ORDER BY T.NOMBRE, TD.NOMBRE, D.FECHA, D.CODCOMP, D.CODPREFIJO, D.NUMERO")
                                  : QStringLiteral(" ORDER BY T.NOMBRE, D.FECHA, D.CODCOMP, D.CODPREFIJO, D.NUMERO")),
                    c.params);
    }

    // 3. receipt lines applied to those documents
    const QString prefRec = prefijoImpreso(QStringLiteral("R"), QStringLiteral("PR"));
    const QString desde = QStringLiteral(
        " FROM DERECIBO DR JOIN RECIBO R ON R.RECIBOID = DR.RECIBOID JOIN DEDOCUM DD ON DD.DEDOCUMID = DR.DEDOCUMID "
        "JOIN DOCUMENTO D ON D.DOCUID = DD.DOCUID JOIN CONCEPTO CO ON CO.CONCID = DR.CONCID JOIN TERCEROS T ON T.TERID = ") + terDoc +
        QStringLiteral(" LEFT JOIN PREFIJO PD ON PD.CODPREFIJO = D.CODPREFIJO LEFT JOIN PREFIJO PR ON PR.CODPREFIJO = R.CODPREFIJO WHERE ");
    const QString donde = c.documento(terDoc) + QStringLiteral(" AND ") + c.recibo + QStringLiteral(" AND R.TIPOIE = 'I'");
    const QString claves = terDoc + QStringLiteral(", T.NIT, R.CODCOMP, ") + prefRec + QStringLiteral(", R.NUMERO, R.FECHA, R.DETALLE, D.CODCOMP, ") +
                           prefDoc + QStringLiteral(", D.NUMERO, CO.TIPOIE, R.FACTORCONV");
    const QString columnas = terDoc + QStringLiteral(" AS TERID, T.NIT, R.CODCOMP, ") + prefRec +
                             QStringLiteral(" AS CODPREFIJO, R.NUMERO, R.FECHA, R.DETALLE, D.CODCOMP AS CC, ") + prefDoc +
                             QStringLiteral(" AS CP, D.NUMERO AS CN, ");
    if (f.agruparDocumento || f.agruparRecibo) {
        const QString grupo = f.agruparDocumento ? QStringLiteral("D.CODCOMP || D.CODPREFIJO || D.NUMERO")
                                                 : QStringLiteral("R.CODCOMP || R.CODPREFIJO || R.NUMERO");
        services::ReabrirConsulta(dc.QTemporal,
                    QStringLiteral("SELECT ") + columnas +
                        QStringLiteral("SUM(DR.VALOR) AS VALOR, SUM(DR.INTERES) AS INTERES, SUM(DR.MORA) AS MORA, CO.TIPOIE, "
                                       "MIN(R.RECIBOID) AS RECIBOID, R.FACTORCONV, ") +
                        grupo + QStringLiteral(" AS GRUPO") + desde + donde + QStringLiteral(" GROUP BY ") + claves +
                        QStringLiteral(", ") + grupo + QStringLiteral(" ORDER BY 1, 8, 9, 10, 6"),
                    c.params);
    } else {
        services::ReabrirConsulta(dc.QTemporal,
                    QStringLiteral("SELECT ") + columnas +
                        QStringLiteral("DR.VALOR, DR.INTERES, DR.MORA, CO.TIPOIE, R.RECIBOID, R.FACTORCONV, DD.FECVENCE, "
                                       "D.CODCOMP || D.CODPREFIJO || D.NUMERO AS GRUPO, D.DETALLE AS DETOBS") +
                        desde + donde + QStringLiteral(" ORDER BY 1, 6, 3, 4, 5"),
                    c.params);
    }

    // 4. advances: "IA" lines received less payments through the "BIA" banks
    const QString sinDocumento = conDocumento ? QStringLiteral(" AND 1 = 0") : QString();
    QString bancos = QStringLiteral("B.CODIGO STARTING WITH 'BIA'");
    ParamsMovCli paramsAnticipos = c.params;
    if (f.bancoAjusteCambio) {
        bancos = QStringLiteral("(") + bancos + QStringLiteral(" OR B.CODIGO = CAST(:BANCOAJ AS VARCHAR(60)))");
        paramsAnticipos.append({QStringLiteral("BANCOAJ"), GlobalC().LeerVariable(QStringLiteral("GBANCOAJUSCAMTARCDOC")).trimmed()});
    }
    services::ReabrirConsulta(dc.QSeleccion,
                QStringLiteral("SELECT ") + terAnticipo + QStringLiteral(" AS TERID, R.CODCOMP, ") + prefRec +
                    QStringLiteral(" AS CODPREFIJO, R.NUMERO, R.FECHA, R.DETALLE, DR.VALOR AS ABONO, R.FACTORCONV "
                                   "FROM DERECIBO DR JOIN RECIBO R ON R.RECIBOID = DR.RECIBOID JOIN CONCEPTO CO ON CO.CONCID = DR.CONCID "
                                   "LEFT JOIN PREFIJO PR ON PR.CODPREFIJO = R.CODPREFIJO WHERE ") +
                    c.recibo + QStringLiteral(" AND CO.CODIGO STARTING WITH 'IA'") + nitAnticipo + sinDocumento +
                    QStringLiteral(" UNION ALL SELECT COALESCE(FP.TERID, R.TERID), R.CODCOMP, ") + prefRec +
                    QStringLiteral(", R.NUMERO, R.FECHA, R.DETALLE, -SUM(FP.VALOR), R.FACTORCONV FROM DERECIFP FP "
                                   "JOIN RECIBO R ON R.RECIBOID = FP.RECIBOID JOIN BANCO B ON B.BCOID = FP.BCOID "
                                   "LEFT JOIN PREFIJO PR ON PR.CODPREFIJO = R.CODPREFIJO WHERE ") +
                    c.recibo + QStringLiteral(" AND ") + bancos +
                    (f.nit.trimmed().isEmpty() ? QString()
                                               : QStringLiteral(" AND COALESCE(FP.TERID, R.TERID) IN (SELECT TERID FROM TERCEROS WHERE NIT = :NIT)")) +
                    sinDocumento + QStringLiteral(" GROUP BY COALESCE(FP.TERID, R.TERID), R.CODCOMP, ") + prefRec +
                    QStringLiteral(", R.NUMERO, R.FECHA, R.DETALLE, R.FACTORCONV ORDER BY 5, 3, 4"),
                paramsAnticipos);

    // 5. the customer's other receipt lines: not advances, not sales-return concepts, not applied
    services::ReabrirConsulta(dc.QDocumento,
                QStringLiteral("SELECT R.TERID, R.FECHA, CO.TIPOIE, CO.CODIGO, CO.DESCRIP, R.CODCOMP, ") + prefRec +
                    QStringLiteral(" AS CODPREFIJO, R.NUMERO, DR.VALOR AS ABONO, R.FACTORCONV FROM DERECIBO DR "
                                   "JOIN RECIBO R ON R.RECIBOID = DR.RECIBOID JOIN CONCEPTO CO ON CO.CONCID = DR.CONCID "
                                   "LEFT JOIN PREFIJO PR ON PR.CODPREFIJO = R.CODPREFIJO WHERE ") +
                    c.recibo +
                    QStringLiteral(" AND COALESCE(DR.DEDOCUMID, 1) = 1 AND CO.CODIGO NOT STARTING WITH 'IA' "
                                   "AND CO.CONCID NOT IN (SELECT G.CONDEVVENTAS FROM GCMAT G WHERE G.CONDEVVENTAS IS NOT NULL)") +
                    (ajusteMovCli("GMOSMOVCLIMODCAR") ? QStringLiteral(" AND R.TIPOIE = 'I'") : QString()) +
                    (f.nit.trimmed().isEmpty() ? QString() : QStringLiteral(" AND R.TERID IN (SELECT TERID FROM TERCEROS WHERE NIT = :NIT)")) +
                    sinDocumento + QStringLiteral(" ORDER BY 2, 6, 7, 8"),
                c.params);

    // The details follow the customer.
    dc.QInforme.setIndexFieldNames(QStringLiteral("TERID;") + (despacho ? QStringLiteral("DESPID;") : QString()) +
                                   (f.porConcepto ? QStringLiteral("CODIGO;") : QString()) + QStringLiteral("FECHA;CODCOMP;CODPREFIJO;NUMERO"));
    dc.QTemporal.setIndexFieldNames(f.agruparDocumento ? QStringLiteral("TERID;CC;CP;CN;FECHA") : QStringLiteral("TERID;FECHA"));
    dc.QSeleccion.setIndexFieldNames(QStringLiteral("TERID;FECHA"));
    dc.QDocumento.setIndexFieldNames(QStringLiteral("TERID;FECHA"));
    for (db::DataSet* d : {&dc.QInforme, &dc.QTemporal, &dc.QSeleccion, &dc.QDocumento})
        d->setMaster(&dc.QGeneral, QStringLiteral("TERID"), QStringLiteral("TERID"));
}

void DesenlazarMovimientos()
{
    TDatosC& dc = DatosC();
    for (db::DataSet* d : {&dc.QInforme, &dc.QTemporal, &dc.QSeleccion, &dc.QDocumento}) {
        d->setMaster(nullptr, QString(), QString());
        d->setIndexFieldNames(QString());
    }
}

} // namespace cartera
