#include "masters/FacturaCartera.h"

#include "app/KVR_Libreria.h"
#include "masters/InformesTercero.h"
#include "services/ReporteGlobal.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace factura {

namespace {

using ParamsFac = QList<QPair<QString, QVariant>>;

QString ajusteFac(const char* clave)
{
    return GlobalC().LeerVariable(QLatin1String(clave)).trimmed();
}

bool siFac(const char* clave)
{
    return ajusteFac(clave) == QLatin1String("S");
}

// A comma list of a setting; a trailing comma is allowed.
QStringList listaFac(const char* clave)
{
    QStringList r;
    for (const QString& s : ajusteFac(clave).split(QLatin1Char(',')))
        if (!s.trimmed().isEmpty())
            r << s.trimmed();
    return r;
}

// " AND col IN (:X0, :X1)" (or NOT IN) with the values bound; empty list: no condition.
QString filtroFac(const QString& columna, const QStringList& valores, const QString& nombre, ParamsFac& p, bool excluir = false)
{
    if (valores.isEmpty())
        return QString();
    QStringList marcas;
    for (int i = 0; i < valores.size(); ++i) {
        const QString n = nombre + QString::number(i);
        marcas << QLatin1Char(':') + n;
        p.append({n, valores[i]});
    }
    return QStringLiteral(" AND ") + columna + (excluir ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
           marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

struct ConsultaFac {
    db::Query q{&DatosC().BDActual};
    ConsultaFac(const QString& sql, const ParamsFac& p)
    {
        q.setSql(sql);
        // Only the parameters the statement names (":PRR1" is not ":PRR10").
        for (const auto& [n, v] : p)
            if (sql.contains(QRegularExpression(QLatin1Char(':') + n + QStringLiteral("\\b"))))
                q.setParam(n, v);
        q.open();
    }
};

double sumaFac(const QString& sql, const ParamsFac& p)
{
    ConsultaFac c(sql, p);
    return c.q.eof() || c.q.field(0).isNull() ? 0.0 : c.q.field(0).asFloat();
}

QString dosDecimales(double v)
{
    return QString::number(v, 'f', 2);
}

QString derecha(const QString& mascara, double v)
{
    return app::TLib::FormatoDerecha(mascara, v);
}

const char* const kMesesFac[12] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                                   "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// The lists of one service: quantity, description, third list and value, one line per bill line.
struct ServicioFac {
    QStringList l1, l2, l3, l4;
    double total = 0;
    void agregar(double cantidad, const QString& descripcion, const QString& tercera, double valor)
    {
        l1 << (cantidad != 1 ? QString::number(cantidad, 'g', 12) : QString());
        l2 << descripcion;
        if (cantidad == 1)
            l3 << QString();
        else if (!tercera.isNull())
            l3 << tercera;
        l4 << derecha(QStringLiteral("#,###,###,###"), valor);
        total += valor;
    }
};

} // namespace

const QStringList& ColumnasFactura()
{
    static const QStringList c = [] {
        QStringList r = {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE"), QStringLiteral("DIRECC1"),
                         QStringLiteral("DIRECCPOSTAL"), QStringLiteral("TELEF1"), QStringLiteral("MEDIDOR"), QStringLiteral("MARCA"),
                         QStringLiteral("DIAMETRO"), QStringLiteral("CONSRUTA"), QStringLiteral("ESTRATO"), QStringLiteral("ZONA"),
                         QStringLiteral("ZONA2"), QStringLiteral("CIUDAD"), QStringLiteral("PREDIO"), QStringLiteral("CR_CF"),
                         QStringLiteral("CR_CF2"), QStringLiteral("CR_CF3"), QStringLiteral("CR_CC"), QStringLiteral("CR_CC_1"),
                         QStringLiteral("CR_CC2"), QStringLiteral("CR_CC2_1"), QStringLiteral("NUMERO"), QStringLiteral("FECHA"),
                         QStringLiteral("OBSERV"), QStringLiteral("PERIODO_FACT"), QStringLiteral("DESDE_HASTA"), QStringLiteral("LECTACT"),
                         QStringLiteral("LECTANT"), QStringLiteral("FECLECTACT"), QStringLiteral("FECLECTANT"), QStringLiteral("NUMDIAS"),
                         QStringLiteral("CAUSAL"), QStringLiteral("CONSUMO"), QStringLiteral("PROMEDIO"), QStringLiteral("FECVENCE"),
                         QStringLiteral("FECSUSPE")};
        for (const char* s : {"ACU", "ALC", "ASE", "OTR"})
            for (int i = 1; i <= 6; ++i)
                r << QLatin1String(s) + QString::number(i);
        r << QStringLiteral("ACU11") << QStringLiteral("ACU12") << QStringLiteral("ACU13") << QStringLiteral("ACU41")
          << QStringLiteral("ACU42") << QStringLiteral("ACU43") << QStringLiteral("ACU44") << QStringLiteral("ACU21")
          << QStringLiteral("ACU45") << QStringLiteral("OTR21") << QStringLiteral("OTR41") << QStringLiteral("NROFACTVENC")
          << QStringLiteral("NROFACTREC") << QStringLiteral("TOTFACTREC") << QStringLiteral("MORA") << QStringLiteral("FECPAGOANT")
          << QStringLiteral("PAGOANT") << QStringLiteral("VANTICIPOS") << QStringLiteral("SALDOFAVOR") << QStringLiteral("SUBTOTAL1")
          << QStringLiteral("SUBTOTAL2") << QStringLiteral("TOTAL") << QStringLiteral("OTRVEN") << QStringLiteral("REF1")
          << QStringLiteral("REF2") << QStringLiteral("REF3") << QStringLiteral("VRCOMERCIALIZACION") << QStringLiteral("VRLIMPIEZA")
          << QStringLiteral("VRBARRIDO") << QStringLiteral("VRAPROVECHAMIENTO") << QStringLiteral("VRRECOLECCION")
          << QStringLiteral("VRDISPOSICION") << QStringLiteral("VRTRATAMIENTO");
        for (int i = 1; i <= 6; ++i)
            r << QStringLiteral("LECTURA%1").arg(i) << QStringLiteral("CONSUMO%1").arg(i) << QStringLiteral("TOTAL%1").arg(i);
        return r;
    }();
    return c;
}

bool ConstruirFactura(long long terid, Factura& f)
{
    dialogs::Dialogs& dlg = dialogs::current();
    QMap<QString, QVariant>& c = f.columnas;
    for (const QString& n : ColumnasFactura())
        c.insert(n, QString());

    // 1. consumption limits
    const bool suntuario = siFac("GCHKCONSUNTUARIO_SP");
    double basico = 0, lujo = 0;
    if (suntuario) {
        bool ok1 = false, ok2 = false;
        basico = ajusteFac("GCONSBASICO_SP").toDouble(&ok1);
        lujo = ajusteFac("GCONSUNTUARIO_SP").toDouble(&ok2);
        if (!ok1 || !ok2) {
            dlg.warning(QStringLiteral(" Debe Asignar Consumo Basico y Consumo Suntuario en ") + QLatin1Char('\r') +
                        QStringLiteral(" Configuraciones/Generales/Servicios Publicos !!!"));
            return false;
        }
    }
    // The numbers the bill needs.
    bool okVenc = false, okPer = false;
    const int facturasSuspension = ajusteFac("GFACTVENC_SP").toInt(&okVenc);
    const int periodos = ajusteFac("GPERIODOSGRAFICO_SP").toInt(&okPer);
    if (!okVenc || !okPer || periodos < 1) {
        dlg.warning(QStringLiteral("Debe Asignar Suspensión Facturas y Periodos a Mostrar en el Grafico en ") + QLatin1Char('\r') +
                    QStringLiteral(" Configuraciones/Generales/Servicios Publicos !!!"));
        return false;
    }
    // 2. the comma lists as filters
    ParamsFac p{{QStringLiteral("T"), terid}};
    const QString fRec = filtroFac(QStringLiteral("R.CODPREFIJO"), listaFac("GPREFIJOSREC_SP"), QStringLiteral("PRR"), p);
    const QString fDoc = filtroFac(QStringLiteral("D.CODPREFIJO"), listaFac("GPREFIJOSDOC_SP"), QStringLiteral("PRD"), p);
    const QString fRef = filtroFac(QStringLiteral("D.CODPREFIJO"), listaFac("GPREFIJOSDOCREC_SP"), QStringLiteral("PRF"), p);
    const QString fOtr = filtroFac(QStringLiteral("D.CODPREFIJO"), listaFac("GOTRASVENTAS_SP"), QStringLiteral("PRO"), p);
    const QString fFac = filtroFac(QStringLiteral("K.CODPREFIJO"), listaFac("GPREFIJOSFACT_SP"), QStringLiteral("PRK"), p);
    const QString fRefIn = filtroFac(QStringLiteral("D.CODPREFIJO"), listaFac("GCONCEPTOSREF_SP"), QStringLiteral("CRI"), p);
    const QString fRefOut = filtroFac(QStringLiteral("D.CODPREFIJO"), listaFac("GCONCEPTOSREF_SP"), QStringLiteral("CRE"), p, true);
    QString fMora;
    if (siFac("GCHKMOSINTERESMORA_SP")) {
        fMora = filtroFac(QStringLiteral("C.CODIGO"), listaFac("GCONCEPTOMORA_SP"), QStringLiteral("CMO"), p);
        if (fMora.isEmpty()) {
            dlg.warning(QStringLiteral(" Debes Asignar Algun Concepto de Interes En ") + QLatin1Char('\r') +
                        QStringLiteral(" Configuraciones/Generales/Servicios Publicos !!!"));
            return false;
        }
    }
    const QString bancoAjustes = ajusteFac("GEXCLUIRBCOAJUSTES_SP");
    const QString bcoAjustesId =
        bancoAjustes.isEmpty() ? QString()
                               : GlobalC().ConsultarCampo(bancoAjustes, QStringLiteral("BANCO"), QStringLiteral("BCOID"), QStringLiteral("CODIGO"));

    // 3. the last document of the third party
    long long kardexid = 0;
    QDate fecha;
    bool asentado = false;
    {
        ConsultaFac u(QStringLiteral("SELECT FIRST 1 KARDEXID, FECHA, FECASENTAD, CODCOMP || CODPREFIJO || NUMERO, OBSERV, FECVENCE "
                                     "FROM KARDEX WHERE CLIENTE = :T ORDER BY KARDEXID DESC"),
                      p);
        if (u.q.eof()) {
            dlg.warning(QStringLiteral("El Tercero no tiene Documentos para Facturar"));
            return false;
        }
        kardexid = u.q.field(0).asInt64();
        fecha = u.q.field(1).asDate();
        asentado = !u.q.field(2).isNull();
        c[QStringLiteral("NUMERO")] = u.q.field(3).asString();
        c[QStringLiteral("FECHA")] = fecha.toString(QStringLiteral("dd/MM/yyyy"));
        c[QStringLiteral("OBSERV")] = u.q.field(4).asString();
        c[QStringLiteral("FECVENCE")] = u.q.field(5).isNull() ? QString() : u.q.field(5).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    p.append({QStringLiteral("FD"), QDateTime(fecha, QTime(0, 0))});
    p.append({QStringLiteral("K"), kardexid});
    const QString posteriores = QStringLiteral(" AND D.FECHA < :FD");
    const QString docCartera = QStringLiteral("D.TERID = :T AND D.TIPOIE = 'I' AND D.FECASENT IS NOT NULL AND D.DOCUID <> 1");
    const QString saldo = QStringLiteral("CASE WHEN C.TIPOIE = 'I' THEN DD.SALVAL ELSE -DD.SALVAL END");
    const QString deDocs = QStringLiteral(" FROM DEDOCUM DD JOIN DOCUMENTO D ON D.DOCUID = DD.DOCUID JOIN CONCEPTO C ON C.CONCID = DD.CONCID WHERE ");

    // 4. payments after the last document
    if (sumaFac(QStringLiteral("SELECT SUM(R.NETO) FROM RECIBO R WHERE R.TERID = :T AND R.FECASENT IS NOT NULL AND R.FECHA >= :FD"), p) > 0)
        dlg.warning(QStringLiteral("El usuario Tiene Registro de Pagos ..."));

    // The third party's data.
    {
        ConsultaFac t(QStringLiteral("SELECT T.NIT, T.NITTRI, T.NOMBRE, T.DIRECC1, T.DIRECCPOSTAL, T.TELEF1, T.MEDIDOR, T.MARCA, "
                                     "T.DIAMETRO, T.CONSRUTA, CL.NOMBRE, Z1.NOMBRE, Z2.NOMBRE, CI.NOMBRE, T.ZONA, T.SECTOR, "
                                     "T.MANZANA, T.PREDIO, T.MEJORA FROM TERCEROS T LEFT JOIN CLASIFICA CL ON CL.CLASIFICAID = T.CLASIFICAID "
                                     "LEFT JOIN ZONAS Z1 ON Z1.ZONAID = T.ZONA1 LEFT JOIN ZONAS Z2 ON Z2.ZONAID = T.ZONA2 "
                                     "LEFT JOIN CIUDANE CI ON CI.CIUDANEID = T.CIUDANEID WHERE T.TERID = :T"),
                      p);
        if (!t.q.eof()) {
            const char* cols[] = {"NIT", "NITTRI", "NOMBRE", "DIRECC1", "DIRECCPOSTAL", "TELEF1", "MEDIDOR", "MARCA", "DIAMETRO",
                                  "CONSRUTA", "ESTRATO", "ZONA", "ZONA2", "CIUDAD"};
            for (int i = 0; i < 14; ++i)
                c[QLatin1String(cols[i])] = t.q.field(i).asString().trimmed();
            QStringList predio;
            for (int i = 14; i < 19; ++i)
                predio << t.q.field(i).asString().trimmed();
            c[QStringLiteral("PREDIO")] = predio.join(QLatin1Char(' ')).trimmed();
        }
    }

    // 6-7. the lines of the last document by service
    ServicioFac acu, alc, ase, otr;
    QStringList otr6, otr21, otr41;
    double otrosItems = 0;
    if (asentado) {
        const QString gAcu = ajusteFac("PERS_ACUEDUCTO"), gAlc = ajusteFac("PERS_ALCANTARILLADO"), gAse = ajusteFac("PERS_ASEO");
        const QString cargoFijo = ajusteFac("GCARGOFIJOACU"), consumo = ajusteFac("GArtSP"), interes = ajusteFac("GINTERESACU");
        const QString subsidio = ajusteFac("GSUBSIDIOACU"), contribucion = ajusteFac("GCONTRIBUCIONACU");
        ConsultaFac l(QStringLiteral("SELECT G.CODIGO, M.CODIGO, M.DESCRIP, D.PRECIOLISTA, SUM(D.CANLISTA), SUM(D.PARCVTA) "
                                     "FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                                     "WHERE D.KARDEXID = :K GROUP BY G.CODIGO, M.CODIGO, M.DESCRIP, D.PRECIOLISTA ORDER BY M.CODIGO"),
                      p);
        for (; !l.q.eof(); l.q.next()) {
            const QString grupo = l.q.field(0).asString().trimmed(), item = l.q.field(1).asString().trimmed();
            const QString descripcion = l.q.field(2).asString().trimmed();
            const double lista = l.q.field(3).asFloat(), cant = l.q.field(4).asFloat(), valor = l.q.field(5).asFloat();
            if (!gAcu.isEmpty() && grupo == gAcu) {
                acu.agregar(cant, descripcion, QString(), valor);
                if (suntuario) {
                    if (item == cargoFijo) {
                        c[QStringLiteral("ACU21")] = QStringLiteral("ACUEDUCTO");
                        c[QStringLiteral("ACU41")] = dosDecimales(valor);
                    } else if (item == consumo) {
                        if (cant <= basico) {
                            c[QStringLiteral("ACU11")] = QString::number(cant, 'f', 0);
                            c[QStringLiteral("ACU42")] = dosDecimales(valor);
                        } else {
                            c[QStringLiteral("ACU11")] = QString::number(basico, 'f', 0);
                            c[QStringLiteral("ACU42")] = dosDecimales(lista * basico);
                            const double complementario = std::min(cant, lujo) - basico;
                            c[QStringLiteral("ACU12")] = QString::number(complementario, 'f', 0);
                            c[QStringLiteral("ACU43")] = dosDecimales(lista * complementario);
                            if (cant > lujo) {
                                c[QStringLiteral("ACU13")] = QString::number(cant - lujo, 'f', 0);
                                c[QStringLiteral("ACU44")] = dosDecimales(lista * (cant - lujo));
                            }
                        }
                    } else if (item == interes) {
                        otr21 << descripcion;
                        otr41 << dosDecimales(valor);
                    } else if (item == subsidio || item == contribucion) {
                        c[QStringLiteral("ACU45")] = dosDecimales(valor);
                    }
                }
            } else if (!gAlc.isEmpty() && grupo == gAlc) {
                alc.agregar(cant, descripcion, cant != 1 ? app::TLib::FormatoNumero(QStringLiteral("#,###,###,###.##"), lista) : QString(),
                            valor);
            } else if (!gAse.isEmpty() && grupo == gAse) {
                ase.agregar(cant, descripcion, QString(), valor);
            } else {
                otr.agregar(cant, descripcion, QString(), valor);
                otr.total -= valor;  // other lines count only through the other-items total
                if (suntuario) {
                    otrosItems += valor;
                    otr21 << descripcion;
                    otr41 << dosDecimales(valor);
                }
            }
        }
    }

    // 8. the last payment
    {
        QString sql;
        ParamsFac pp = p;
        if (!siFac("GCHKEXCLUIRANTICIPOS_SP")) {
            sql = QStringLiteral("SELECT FIRST 1 R.FECHA, R.NETO FROM RECIBO R WHERE R.TERID = :T AND R.FECHA <= :FD "
                                 "AND EXISTS (SELECT 1 FROM DERECIBO DR WHERE DR.RECIBOID = R.RECIBOID)") +
                  fRec + QStringLiteral(" ORDER BY R.RECIBOID DESC");
        } else {
            sql = QStringLiteral("SELECT FIRST 1 R.FECHA, R.NETO FROM RECIBO R WHERE R.TERID = :T AND R.FECHA < :FD "
                                 "AND EXISTS (SELECT 1 FROM DERECIFP FP WHERE FP.RECIBOID = R.RECIBOID") +
                  (bcoAjustesId.isEmpty() ? QString() : QStringLiteral(" AND COALESCE(FP.BCOID, 0) <> :BAJ")) +
                  QStringLiteral(") AND NOT EXISTS (SELECT 1 FROM DERECIBO DR JOIN CONCEPTO C ON C.CONCID = DR.CONCID "
                                 "WHERE DR.RECIBOID = R.RECIBOID AND C.CODIGO = 'IA')") +
                  fRec + QStringLiteral(" ORDER BY R.RECIBOID DESC");
            if (!bcoAjustesId.isEmpty())
                pp.append({QStringLiteral("BAJ"), bcoAjustesId.toLongLong()});
        }
        ConsultaFac u(sql, pp);
        if (!u.q.eof()) {
            c[QStringLiteral("FECPAGOANT")] = u.q.field(0).asDate().toString(QStringLiteral("dd/MM/yyyy"));
            c[QStringLiteral("PAGOANT")] = u.q.field(1).asFloat();
        }
    }

    // 9. overdue invoices and balance (without the documents under claim when those show apart)
    const bool reclamos = siFac("GCHKMOSTRARRECLAMACION_SP");
    const int vencidas = int(sumaFac(QStringLiteral("SELECT COUNT(DISTINCT D.NUMERO)") + deDocs + docCartera + posteriores + fDoc +
                                         QStringLiteral(" AND DD.SALVAL > 0"),
                                     p));
    const double saldoVencido = sumaFac(QStringLiteral("SELECT SUM(") + saldo + QLatin1Char(')') + deDocs + docCartera + posteriores + fDoc +
                                            (reclamos ? QStringLiteral(" AND D.FECRECLAMO IS NULL") : QString()),
                                        p);
    c[QStringLiteral("NROFACTVENC")] = vencidas;
    if (vencidas > 0) {
        otr.agregar(vencidas, QStringLiteral("FACTURAS VENCIDAS "), QString(), saldoVencido);
        otr.total -= saldoVencido;
        otr6 << QString();
    }
    // 10. documents under claim
    c[QStringLiteral("NROFACTREC")] = 0;
    c[QStringLiteral("TOTFACTREC")] = 0;
    if (reclamos) {
        ConsultaFac r(QStringLiteral("SELECT COUNT(DISTINCT D.DOCUID), SUM(") + saldo + QLatin1Char(')') + deDocs + docCartera + posteriores +
                          fDoc + QStringLiteral(" AND D.FECRECLAMO IS NOT NULL"),
                      p);
        if (!r.q.eof()) {
            c[QStringLiteral("NROFACTREC")] = r.q.field(0).asInteger();
            c[QStringLiteral("TOTFACTREC")] = r.q.field(1).isNull() ? 0.0 : r.q.field(1).asFloat();
        }
    }
    // 11. suspension
    if (vencidas >= facturasSuspension && facturasSuspension > 0) {
        c[QStringLiteral("FECSUSPE")] = ajusteFac("GSUSPENSION_SP");
        c[QStringLiteral("FECVENCE")] = QStringLiteral("INMEDIATO");
    }
    // 12. late interest
    if (!fMora.isEmpty())
        c[QStringLiteral("MORA")] = sumaFac(QStringLiteral("SELECT SUM(") + saldo + QLatin1Char(')') + deDocs + docCartera + posteriores + fDoc + fMora, p);

    // 13. instalments and refinancing
    double refinanciado = 0, cuotaRef = 0;
    const auto cuotas = [&](const QString& vencidasHasta, const QString& restantesDesde, const QString& filtros, double& acumulado) {
        ConsultaFac g(QStringLiteral("SELECT D.DOCUID, C.CONCID, C.DESCRIP, COUNT(*), SUM(DD.SALVAL)") + deDocs + docCartera +
                          QStringLiteral(" AND C.TIPOIE = 'I' AND DD.SALVAL > 0 AND DD.FECVENCE ") + vencidasHasta +
                          QStringLiteral(" :FD") + filtros + QStringLiteral(" GROUP BY D.DOCUID, C.CONCID, C.DESCRIP ORDER BY 1, 2"),
                      p);
        for (; !g.q.eof(); g.q.next()) {
            ParamsFac pr = p;
            pr.append({QStringLiteral("DOC"), g.q.field(0).value()});
            pr.append({QStringLiteral("CON"), g.q.field(1).value()});
            const double resto = sumaFac(QStringLiteral("SELECT SUM(DD.SALVAL) FROM DEDOCUM DD WHERE DD.DOCUID = :DOC AND DD.CONCID = :CON "
                                                        "AND DD.SALVAL > 0 AND DD.FECVENCE ") +
                                             restantesDesde + QStringLiteral(" :FD"),
                                         pr);
            QString texto = g.q.field(2).asString().trimmed();
            if (resto > 0)
                texto += QStringLiteral(" (Saldo:") + app::TLib::FormatoNumero(QStringLiteral("#,###,###,###"), resto) + QLatin1Char(')');
            const double valor = g.q.field(4).asFloat();
            otr.agregar(g.q.field(3).asFloat(), texto, QString(), valor);
            otr.total -= valor;
            otr6 << QStringLiteral(" ");
            if (suntuario) {
                otr21 << texto;
                otr41 << app::TLib::FormatoNumero(QStringLiteral("#,###,###,###.00"), valor);
            }
            acumulado += valor;
        }
    };
    if (!siFac("GCHKDETREFINAN_SP")) {
        if (!siFac("GCHKCONREFINANCIACION_SP")) {
            cuotas(QStringLiteral("<="), QStringLiteral(">"), fRef, refinanciado);
        } else {
            cuotas(QStringLiteral("<"), QStringLiteral(">="), fRef + fRefOut, refinanciado);
            ConsultaFac r(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT DD.CONCID), SUM(DD.SALVAL)") + deDocs + docCartera +
                              QStringLiteral(" AND C.TIPOIE = 'I' AND DD.SALVAL > 0 AND DD.FECVENCE < :FD") + fRef + fRefIn,
                          p);
            if (!r.q.eof() && r.q.field(1).asInteger() > 0) {
                const double valor = r.q.field(2).asFloat();
                otr.agregar(std::round(r.q.field(0).asFloat() / r.q.field(1).asFloat()), QStringLiteral("REFINANCIACION "), QString(),
                            valor);
                otr.total -= valor;
                otr6 << QStringLiteral(" ");
                refinanciado += valor;
            }
        }
    } else if (!fRef.isEmpty()) {
        ConsultaFac m(QStringLiteral("SELECT MAX(DD.ITEM)") + deDocs + docCartera + QStringLiteral(" AND DD.ITEM <> '000' AND DD.FECVENCE <= :FD") + fRef, p);
        const QString mayor = m.q.eof() ? QString() : m.q.field(0).asString().trimmed();
        ConsultaFac r(QStringLiteral("SELECT DD.ITEM, D.NROCUOTAS, DD.SALVAL") + deDocs + docCartera +
                          QStringLiteral(" AND DD.SALVAL > 0 AND DD.FECVENCE <= :FD") + fRef + QStringLiteral(" ORDER BY DD.ITEM"),
                      p);
        for (; !r.q.eof(); r.q.next()) {
            c[QStringLiteral("REF2")] = QStringLiteral("REFINANCIACION CUOTA N° ") + r.q.field(0).asString().trimmed() + QStringLiteral(" (") +
                                        mayor + QLatin1Char('/') + r.q.field(1).asString().trimmed() + QLatin1Char(')');
            cuotaRef += r.q.field(2).asFloat();
            c[QStringLiteral("REF3")] = derecha(QStringLiteral("#,###,###,###.00"), cuotaRef);
        }
    }
    // 14. other sales with instalments
    if (!fOtr.isEmpty()) {
        double otras = 0;
        cuotas(QStringLiteral("<="), QStringLiteral(">"), fOtr, otras);
        c[QStringLiteral("OTRVEN")] = otras;
    } else {
        c[QStringLiteral("OTRVEN")] = QStringLiteral("0");
    }
    // 15. advances received and applied
    const double ia = sumaFac(QStringLiteral("SELECT SUM(DR.VALOR) FROM DERECIBO DR JOIN RECIBO R ON R.RECIBOID = DR.RECIBOID "
                                             "JOIN CONCEPTO C ON C.CONCID = DR.CONCID WHERE R.TERID = :T AND R.FECASENT IS NOT NULL "
                                             "AND R.FECHA < :FD AND C.CODIGO STARTING WITH 'IA'"),
                              p);
    const double bia = sumaFac(QStringLiteral("SELECT SUM(FP.VALOR) FROM DERECIFP FP JOIN RECIBO R ON R.RECIBOID = FP.RECIBOID "
                                              "JOIN BANCO B ON B.BCOID = FP.BCOID WHERE R.TERID = :T AND R.FECASENT IS NOT NULL "
                                              "AND R.FECHA < :FD AND B.CODIGO = 'BIA'"),
                               p);
    c[QStringLiteral("VANTICIPOS")] = ia - bia;
    c[QStringLiteral("SALDOFAVOR")] = bia - ia;
    // 16. the cleaning components of the class come with utilities billing: 0 until then
    for (const char* n : {"VRCOMERCIALIZACION", "VRLIMPIEZA", "VRBARRIDO", "VRAPROVECHAMIENTO", "VRRECOLECCION", "VRDISPOSICION",
                          "VRTRATAMIENTO"})
        c[QLatin1String(n)] = 0;

    // 17. totals
    const double acu5 = std::round(acu.total), alc5 = std::round(alc.total), ase5 = std::round(ase.total);
    const double otr5 = std::round(saldoVencido + refinanciado + otrosItems + cuotaRef);
    const struct {
        const char* prefijo;
        ServicioFac* s;
    } servicios[] = {{"ACU", &acu}, {"ALC", &alc}, {"ASE", &ase}, {"OTR", &otr}};
    for (const auto& s : servicios) {
        const QString p0 = QLatin1String(s.prefijo);
        c[p0 + QLatin1Char('1')] = s.s->l1.join(QLatin1Char('\r'));
        c[p0 + QLatin1Char('2')] = s.s->l2.join(QLatin1Char('\r'));
        c[p0 + QLatin1Char('3')] = s.s->l3.join(QLatin1Char('\r'));
        c[p0 + QLatin1Char('4')] = s.s->l4.join(QLatin1Char('\r'));
    }
    c[QStringLiteral("ACU5")] = acu5;
    c[QStringLiteral("ALC5")] = alc5;
    c[QStringLiteral("ASE5")] = ase5;
    c[QStringLiteral("OTR5")] = otr5;
    c[QStringLiteral("OTR6")] = otr6.join(QLatin1Char('\r'));
    c[QStringLiteral("OTR21")] = otr21.join(QLatin1Char('\r'));
    c[QStringLiteral("OTR41")] = otr41.join(QLatin1Char('\r'));
    c[QStringLiteral("SUBTOTAL1")] = acu5 + alc5 + ase5;
    c[QStringLiteral("SUBTOTAL2")] = std::round(saldoVencido + refinanciado);
    c[QStringLiteral("TOTAL")] = acu5 + alc5 + ase5 + otr5 + bia - ia;

    // 18-19. history: the posted invoices of the third party, latest first, until the readings
    // of utilities billing exist; consumption is the quantity of the water consumption item.
    {
        ParamsFac ph = p;
        ph.append({QStringLiteral("ART"), ajusteFac("GArtSP")});
        ConsultaFac h(QStringLiteral("SELECT EXTRACT(YEAR FROM K.FECHA) * 100 + EXTRACT(MONTH FROM K.FECHA), SUM(K.TOTAL), "
                                     "SUM((SELECT SUM(D.CANLISTA) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                     "WHERE D.KARDEXID = K.KARDEXID AND M.CODIGO = :ART)) FROM KARDEX K WHERE K.CLIENTE = :T "
                                     "AND K.CODCOMP = 'FV' AND K.FECASENTAD IS NOT NULL AND K.FECHA ") +
                          (siFac("GCHKCONSUMOACTUAL_SP") ? QStringLiteral("<=") : QStringLiteral("<")) + QStringLiteral(" :FD") + fFac +
                          QStringLiteral(" GROUP BY 1 ORDER BY 1 DESC"),
                      ph);
        int n = 0;
        for (; !h.q.eof() && n < std::min(periodos, 6); h.q.next()) {
            ++n;
            const int clave = h.q.field(0).asInteger();
            const double consumo = h.q.field(2).isNull() ? 0 : h.q.field(2).asFloat();
            c[QStringLiteral("CONSUMO%1").arg(n)] = consumo;
            c[QStringLiteral("TOTAL%1").arg(n)] = h.q.field(1).asFloat();
            PeriodoHistoria ph2;
            const int mes = clave % 100;
            ph2.periodo = mes >= 1 && mes <= 12 ? QLatin1String(kMesesFac[mes - 1]) : QString();
            if (periodos >= 5)
                ph2.periodo = ph2.periodo.left(3);
            ph2.clave = QString::number(clave);
            ph2.consumo = consumo;
            f.historia << ph2;
        }
        if (!siFac("GCHKMOSTRARPERORD_SP"))
            std::reverse(f.historia.begin(), f.historia.end());
    }
    return true;
}

bool FacturaCarteraAct(long long terid)
{
    Factura f;
    if (!ConstruirFactura(terid, f))
        return false;
    TDatosC& d = DatosC();
    db::DataSet& x = d.QGeneral;
    x.setMaster(nullptr, QString(), QString());
    x.close();
    x.clearFields();
    for (const QString& n : ColumnasFactura()) {
        db::FieldDef def;
        def.name = n;
        def.type = db::FieldType::String;
        def.size = 4000;
        x.addField(def);
    }
    x.createDataSet();
    x.append();
    for (const QString& n : ColumnasFactura()) {
        const QVariant v = f.columnas.value(n);
        x.field(n).setValue(v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
    }
    x.post();
    db::DataSet& y = d.QInforme;
    y.setMaster(nullptr, QString(), QString());
    y.close();
    y.clearFields();
    for (const char* n : {"PERIODO", "ANOPERIODO", "CANT"}) {
        db::FieldDef def;
        def.name = QLatin1String(n);
        def.type = QLatin1String(n) == QLatin1String("CANT") ? db::FieldType::Float : db::FieldType::String;
        def.size = QLatin1String(n) == QLatin1String("CANT") ? 0 : 20;
        y.addField(def);
    }
    y.createDataSet();
    for (const PeriodoHistoria& h : f.historia) {
        y.append();
        y.field(QStringLiteral("PERIODO")).setValue(h.periodo);
        y.field(QStringLiteral("ANOPERIODO")).setValue(h.clave);
        y.field(QStringLiteral("CANT")).setValue(h.consumo);
        y.post();
    }
    report::Report r;
    if (!r.load(QStringLiteral("RepF_FacturaCarActual.fr3"), services::CarpetasReportes(GlobalC())))
        return false;
    r.setVariables(informes::VariablesTercero(terid));
    r.setDataSet(QStringLiteral("DBDatasetX"), &x);
    r.setDataSet(QStringLiteral("DBDatasetY"), &y);
    report::PreviewOptions o;
    o.title = QStringLiteral("Factura de la Cartera Actual - RepF_FacturaCarActual.fr3");
    r.showPreview(o);
    return true;
}

} // namespace factura
