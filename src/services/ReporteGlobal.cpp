#include "services/ReporteGlobal.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cmath>

namespace services {

bool EnListaComas(const QString& lista, const QString& item, bool siVacia)
{
    if (lista.isEmpty())
        return siVacia;
    const QString buscado = item.trimmed();
    for (const QString& entrada : lista.split(QLatin1Char(',')))
        if (entrada == buscado)
            return true;
    return false;
}

bool PrefijoEnCadena(const QString& prefijosPermitidos, const QString& prefijo)
{
    return EnListaComas(prefijosPermitidos, prefijo, true);
}

bool PrefijoExceptuado(const QString& prefijosExceptuados, const QString& prefijo)
{
    return EnListaComas(prefijosExceptuados, prefijo, false);
}

bool FormaPagoPermitida(TGlobalC& g, const QString& formaPago)
{
    return EnListaComas(g.LeerVariable(QStringLiteral("GFPPERMITIDAS") + g.NombreUsuario), formaPago, true);
}

QStringList& ParametrosReporte()
{
    static QStringList parametros = [] {
        QStringList l;
        for (int i = 0; i < 50; ++i)
            l << QString();
        return l;
    }();
    return parametros;
}

namespace {

double numero(db::DataSet& ds, const char* campo) { return ds.field(QLatin1String(campo)).asFloat(); }

// The variables every template of the module may ask for.
bool variablesGenerales(TGlobalC& g, TDatosC& d, const QString& name, QVariant& value)
{
    db::DataSet& row = d.QGeneral;
    if (name == QLatin1String("vdocumento")) {
        const QString terid = row.field(QStringLiteral("TERID")).asString().trimmed();
        value = terid.isEmpty() ? QVariant()
                                : QVariant(g.ConsultarCampo(terid, QStringLiteral("TERCEROS"), QStringLiteral("DOCUMENTO"),
                                                            QStringLiteral("TERID")));
        return true;
    }
    if (name == QLatin1String("vfiltros")) {
        QString texto;
        db::DataSet& t = d.QTemporal;
        if (t.isActive() && t.locate(QStringLiteral("VARIAB"), QStringLiteral("GDIASCOBRAR"))) {
            const int dias = t.field(QStringLiteral("CONTENIDO")).asString().trimmed().toInt();
            const QDate hoy = QDate::currentDate();
            texto = (QStringLiteral(" Emitidos entre ") + hoy.toString(g.FormatoFechaCorta) + QStringLiteral(" y ")
                     + hoy.addDays(dias).toString(g.FormatoFechaCorta))
                        .trimmed();
        }
        value = texto;
        return true;
    }
    if (name == QLatin1String("vsaldo")) {
        value = numero(row, "SALDO");
        return true;
    }
    if (name == QLatin1String("vneto")) {
        const double inicial = numero(row, "VRINICIAL");
        double v = inicial != 0 ? inicial : numero(row, "NETO");
        const db::DataField& factor = row.field(QStringLiteral("FACTORCONV"));
        if (!factor.isNull() && factor.asFloat() != 1 && factor.asFloat() != 0)
            v /= factor.asFloat();
        value = v;
        return true;
    }
    if (name == QLatin1String("vnetop")) {
        double v = numero(row, "NETO");
        const double factor = numero(row, "FACTORCONV");
        if (factor > 1)
            v /= factor;
        value = v;
        return true;
    }
    if (name == QLatin1String("vdiasemi")) {
        const QDate vence = row.field(QStringLiteral("FECVENCE")).asDate();
        value = vence.isValid() ? int(QDate::currentDate().daysTo(vence)) : 0;
        return true;
    }
    if (name.startsWith(QLatin1String("vparRep"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int n = name.mid(7).toInt(&ok);
        if (ok && n >= 1 && n <= 50) {
            value = ParametrosReporte().value(n - 1);
            return true;
        }
    }
    if (name == QLatin1String("vnomemp")) {
        value = g.NombreEmpresa;
        return true;
    }
    if (name == QLatin1String("vnitemp")) {
        value = g.NitEmpresa;
        return true;
    }
    if (name == QLatin1String("vsucursal")) {
        value = g.ConsultarCampo(QString::number(g.SucursalActual), QStringLiteral("SUCURSAL"), QStringLiteral("NOMSUC"),
                                 QStringLiteral("SUCID"));
        return true;
    }
    if (name == QLatin1String("venter")) {
        value = QStringLiteral("\r");
        return true;
    }
    if (name == QLatin1String("vdebe") || name == QLatin1String("vhaber")) {
        const QString tipo = row.field(QStringLiteral("TIPOCD")).asString().trimmed();
        const bool debe = name == QLatin1String("vdebe");
        value = tipo == (debe ? QLatin1String("D") : QLatin1String("C")) ? numero(row, "VALORTRA") : 0.0;
        return true;
    }
    if (name == QLatin1String("varimp")) {
        value = g.LeerVariable(QStringLiteral("GMANAREA")) == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        return true;
    }
    if (name == QLatin1String("vimpfechor")) {
        value = g.ImprimirFechaHora;
        return true;
    }
    if (name == QLatin1String("vNomImageQR")) {
        value = g.NomImageQR;
        return true;
    }
    return false;
}

// --- utility bills

// First column of the first row of a lookup on the scratch query; an invalid value when there is none.
QVariant primero(TDatosC& d, const QString& sql, const std::initializer_list<std::pair<const char*, QVariant>>& params)
{
    db::Query& q = d.QConsulTemp;
    q.reset();
    q.setSql(sql);
    for (const auto& p : params)
        q.setParam(QLatin1String(p.first), p.second);
    q.open();
    const QVariant v = q.eof() ? QVariant() : q.field(0).value();
    q.close();
    return v;
}

QString texto(db::DataSet& row, const char* campo) { return row.field(QLatin1String(campo)).asString(); }

// Kind, prefix and number joined, as the bill row holds them.
QString claveDocumento(db::DataSet& row)
{
    return texto(row, "CODCOMP") + texto(row, "CODPREFIJO") + texto(row, "NUMERO");
}

// The bill being printed: the current row of QConsulta.
QVariant facturaActual(TDatosC& d) { return d.QConsulta.field(QStringLiteral("KARDEXID")).value(); }

QString mensajeDias(TGlobalC& g, TDatosC& d, db::DataSet& row)
{
    const QDateTime fecha = row.field(QStringLiteral("FECHA")).asDateTime();
    db::Query& q = d.QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral(
        "SELECT DISTINCT D.FECHA, D.CODPREFIJO FROM DOCUMENTO D "
        "JOIN TERCEROS T ON T.TERID = D.TERID "
        "WHERE T.NIT = :NIT AND D.FECASENT IS NOT NULL AND D.FECHA <= :FECHA AND D.DOCUID <> 1 "
        "AND EXISTS (SELECT 1 FROM DEDOCUM DD WHERE DD.DOCUID = D.DOCUID AND DD.SALVAL > 0) "
        "ORDER BY D.FECHA"));
    q.setParam(QStringLiteral("NIT"), texto(row, "NIT"));
    q.setParam(QStringLiteral("FECHA"), fecha);
    q.open();
    // only the listed prefixes count; an empty list lets all count
    const QStringList prefijos = g.LeerVariable(QStringLiteral("GPREFIJOSDOC_SP")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QDateTime masAntigua;
    for (; !q.eof(); q.next())
        if (prefijos.isEmpty() || prefijos.contains(q.field(1).asString())) {
            masAntigua = q.field(0).asDateTime();
            break;
        }
    q.close();
    const long long dias = masAntigua.isValid() ? std::llround(masAntigua.secsTo(fecha) / 86400.0) : 0;
    if (dias >= 60 && dias <= 90)
        return g.LeerVariable(QStringLiteral("GENTRE60Y90"));
    if (dias > 90)
        return g.LeerVariable(QStringLiteral("GENTRE90"));
    return QString();
}

// Fixed-charge factor of a service (0 water, 1 sewerage, 2 cleaning): of the bill's history row, else of the
// subscriber's classification.
double factorCargoFijo(TDatosC& d, db::DataSet& row, int servicio, bool porNit)
{
    static const char* const historia[] = {"FCARGOFIJOACUE", "FCARGOFIJOALC", "FCARGOFIJOASEO"};
    static const char* const clasifica[] = {"PORC_CF", "PORC_CF2", "PORC_CF3"};
    const QString historico = texto(row, "HISTOSERVPUBID").trimmed();
    if (!historico.isEmpty())
        return primero(d, QStringLiteral("SELECT %1 FROM HISTOSERVPUB WHERE KARDEXID = :ID").arg(QLatin1String(historia[servicio])),
                       {{"ID", historico}})
            .toDouble();
    if (porNit)
        return primero(d, QStringLiteral("SELECT C.%1 FROM TERCEROS T JOIN CLASIFICA C ON C.CLASIFICAID = T.CLASIFICAID "
                                         "WHERE T.NIT = :NIT").arg(QLatin1String(clasifica[servicio])),
                       {{"NIT", texto(row, "NIT")}})
            .toDouble();
    return primero(d, QStringLiteral("SELECT C.%1 FROM TERCEROS T JOIN CLASIFICA C ON C.CLASIFICAID = T.CLASIFICAID "
                                     "WHERE T.TERID = :TERID").arg(QLatin1String(clasifica[servicio])),
                   {{"TERID", texto(row, "TERID")}})
        .toDouble();
}

// Factors are stored as fractions: 0.15 shows as 15, not 15.000000000000002.
double porcentaje(double factor) { return std::round(factor * 100 * 1e8) / 1e8; }

double totalServicio(TGlobalC& g, TDatosC& d, const QString& grupo, const QString& sufijo)
{
    return primero(d, QStringLiteral(
                          "SELECT SUM(DK.PARCVTA) FROM DEKARDEX DK "
                          "JOIN MATERIAL M ON M.MATID = DK.MATID "
                          "JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                          "WHERE DK.KARDEXID = :KARDEXID AND G.CODIGO = :GRUPO "
                          "AND M.CODIGO <> :INTERES AND M.CODIGO <> :SUBSIDIO AND M.CODIGO <> :CONTRIBUCION"),
                   {{"KARDEXID", facturaActual(d)},
                    {"GRUPO", g.LeerVariable(grupo)},
                    {"INTERES", g.LeerVariable(QStringLiteral("GINTERES") + sufijo)},
                    {"SUBSIDIO", g.LeerVariable(QStringLiteral("GSUBSIDIO") + sufijo)},
                    {"CONTRIBUCION", g.LeerVariable(QStringLiteral("GCONTRIBUCION") + sufijo)}})
        .toDouble();
}

bool tieneArticulo(TGlobalC& g, TDatosC& d, const char* clave)
{
    const QString articulo = g.LeerVariable(QLatin1String(clave));
    if (articulo.isEmpty())
        return false;
    return primero(d, QStringLiteral("SELECT COUNT(*) FROM DEKARDEX DK JOIN MATERIAL M ON M.MATID = DK.MATID "
                                     "WHERE DK.KARDEXID = :KARDEXID AND M.CODIGO = :CODIGO"),
                   {{"KARDEXID", facturaActual(d)}, {"CODIGO", articulo}})
               .toInt()
        > 0;
}

QString cancelada(TGlobalC& g, TDatosC& d, db::DataSet& row)
{
    const QString clave = claveDocumento(row);
    db::Query& q = d.QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral(
        "SELECT K.FORMAPAGO, K.FPCREDITO, K.CLIENTE FROM KARDEX K "
        "WHERE TRIM(K.CODCOMP) || TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :CLAVE "
        "AND EXISTS (SELECT 1 FROM DEKARDEX DK WHERE DK.KARDEXID = K.KARDEXID)"));
    q.setParam(QStringLiteral("CLAVE"), clave);
    q.open();
    const QString forma = q.eof() ? QString() : q.field(0).asString().trimmed();
    const double credito = q.eof() ? 0 : q.field(1).asFloat();
    const QVariant cliente = q.eof() ? QVariant() : q.field(2).value();
    q.close();
    if (forma != QLatin1String("CR") && !(forma == QLatin1String("MU") && credito != 0))
        return QStringLiteral("S");
    // credit: paid when the posted receipts of this branch cover the invoice
    const double pagado = primero(d, QStringLiteral(
                                         "SELECT SUM(CASE WHEN C.TIPOIE = 'E' THEN -DR.VALOR ELSE DR.VALOR END) "
                                         "FROM RECIBO R "
                                         "JOIN DERECIBO DR ON DR.RECIBOID = R.RECIBOID "
                                         "JOIN DEDOCUM DD ON DD.DEDOCUMID = DR.DEDOCUMID "
                                         "JOIN DOCUMENTO D ON D.DOCUID = DD.DOCUID "
                                         "LEFT JOIN CONCEPTO C ON C.CONCID = DR.CONCID "
                                         "WHERE R.FECASENT IS NOT NULL AND R.SUCID = :SUCID AND D.TIPOIE = 'I' "
                                         "AND D.TERID = :CLIENTE "
                                         "AND TRIM(D.CODCOMP) || TRIM(D.CODPREFIJO) || TRIM(D.NUMERO) = :CLAVE"),
                                  {{"SUCID", g.SucursalActual}, {"CLIENTE", cliente}, {"CLAVE", clave}})
                              .toDouble();
    const double neto = g.NetoVentaActual ? g.NetoVentaActual() : 0.0;
    return std::nearbyint(pagado) == std::nearbyint(neto) ? QStringLiteral("S") : QStringLiteral("N");
}

double saldoDocumento(TDatosC& d, db::DataSet& row)
{
    return primero(d, QStringLiteral(
                          "SELECT SUM(CASE WHEN C.TIPOIE = 'E' THEN -DD.SALVAL ELSE DD.SALVAL END) "
                          "FROM DOCUMENTO D "
                          "JOIN DEDOCUM DD ON DD.DOCUID = D.DOCUID "
                          "LEFT JOIN CONCEPTO C ON C.CONCID = DD.CONCID "
                          "WHERE TRIM(D.CODCOMP) || TRIM(D.CODPREFIJO) || TRIM(D.NUMERO) = :CLAVE"),
                   {{"CLAVE", claveDocumento(row)}})
        .toDouble();
}

bool variablesServicios(TGlobalC& g, TDatosC& d, const QString& name, QVariant& value)
{
    db::DataSet& row = d.QGeneral;
    if (name == QLatin1String("vmsjdias")) {
        value = mensajeDias(g, d, row);
        return true;
    }
    if (name == QLatin1String("vcausal")) {
        const QDate fecha = row.field(QStringLiteral("FECHA")).asDate();
        value = primero(d, QStringLiteral(
                               "SELECT C.NOMBRE FROM LECTURA L "
                               "JOIN TERCEROS T ON T.TERID = L.TERID "
                               "JOIN CAUSAL C ON C.CAUSALID = L.CAUSALID "
                               "WHERE T.NIT = :NIT AND L.PERIODO = :PERIODO AND L.ANO = :ANO"),
                        {{"NIT", texto(row, "NIT")},
                         {"PERIODO", QStringLiteral("%1").arg(fecha.month(), 2, 10, QLatin1Char('0'))},
                         {"ANO", QString::number(g.AnoFiscal)}})
                    .toString();
        return true;
    }
    if (name == QLatin1String("vdirinmueble")) {
        value = primero(d, QStringLiteral("SELECT I.DIRECCION FROM CONTRATOINM C JOIN INMUEBLE I ON I.INMUEBLEID = C.INMUEBLEID "
                                          "WHERE C.CONTRATOID = :CONTRATOID"),
                        {{"CONTRATOID", row.field(QStringLiteral("CONTRATOID")).value()}})
                    .toString();
        return true;
    }
    if (name == QLatin1String("vintmorares") || name == QLatin1String("vintmoracom")) {
        value = g.ConsultarCampo(texto(row, "KARDEXID"), QStringLiteral("KARDEXSELF"),
                                 name == QLatin1String("vintmorares") ? QStringLiteral("INTMORARES") : QStringLiteral("INTMORACOM"),
                                 QStringLiteral("KARDEXID"));
        return true;
    }
    static const char* const sufijos[] = {"Acu", "Alc", "Aseo"};
    for (int i = 0; i < 3; ++i) {
        if (name == QLatin1String("vsubsidio") + QLatin1String(sufijos[i])) {
            const double f = factorCargoFijo(d, row, i, true);
            value = f >= 0 ? QVariant(QStringLiteral("0")) : QVariant(porcentaje(-f));
            return true;
        }
        if (name == QLatin1String("vcontri") + QLatin1String(sufijos[i])) {
            const double f = factorCargoFijo(d, row, i, false);
            value = f > 0 ? QVariant(porcentaje(f)) : QVariant(QStringLiteral("0"));
            return true;
        }
    }
    if (name == QLatin1String("vtotalacu")) {
        value = totalServicio(g, d, QStringLiteral("PERS_ACUEDUCTO"), QStringLiteral("ACU"));
        return true;
    }
    if (name == QLatin1String("vtotalalc")) {
        value = totalServicio(g, d, QStringLiteral("PERS_ALCANTARILLADO"), QStringLiteral("ALC"));
        return true;
    }
    if (name == QLatin1String("vtotalaseo")) {
        value = totalServicio(g, d, QStringLiteral("PERS_ASEO"), QStringLiteral("ASEO"));
        return true;
    }
    if (name == QLatin1String("vcancelada")) {
        value = cancelada(g, d, row);
        return true;
    }
    if (name == QLatin1String("cargofijoacue")) {
        value = tieneArticulo(g, d, "GARTDCTOCARGOFIJO_SP");
        return true;
    }
    if (name == QLatin1String("cargofijoalca")) {
        value = tieneArticulo(g, d, "GARTDCTOCARGOFIJOALCA_SP");
        return true;
    }
    if (name == QLatin1String("vsaldodoc")) {
        value = saldoDocumento(d, row);
        return true;
    }
    return false;
}

} // namespace

bool ReportGetValue(TGlobalC& g, TDatosC& d, const QString& name, QVariant& value)
{
    bool respondida = variablesGenerales(g, d, name, value);
    // read on every call: a script may switch utility billing between two prints
    const bool servicios = g.LeerVariable(QStringLiteral("GFACT_SERVPUB")) == QLatin1String("S");
    if (servicios && g.TipoImpresionServPub != 4 && variablesServicios(g, d, name, value))
        respondida = true;
    return respondida;
}

report::VariableTable VariablesReporte(TGlobalC& g, TDatosC& d)
{
    report::VariableTable t;
    t.setFallback([&g, &d](const QString& name, QVariant& value) { return ReportGetValue(g, d, name, value); });
    return t;
}

report::TemplateFolders CarpetasReportes(const TGlobalC& g)
{
    const QDir programa(g.CarpetaPrograma.isEmpty() ? QDir::currentPath() : g.CarpetaPrograma);
    report::TemplateFolders f;
    f.program = programa.absolutePath();
    // the company folder name is a setting: only a plain folder name is taken
    const QString especificos = g.CarpetaEspecificos.trimmed();
    if (!especificos.isEmpty() && !especificos.contains(QLatin1Char('/')) && !especificos.contains(QLatin1Char('\\'))
        && especificos != QLatin1String(".."))
        f.specific = programa.filePath(especificos);
    return f;
}

QStringList InstalarReportes(const QString& carpeta)
{
    QStringList copiados;
    const QDir origen(QStringLiteral(":/reportes"));
    QDir().mkpath(carpeta);
    for (const QString& nombre : origen.entryList(QDir::Files)) {
        const QString destino = QDir(carpeta).filePath(nombre);
        if (QFile::exists(destino))
            continue;
        if (QFile::copy(origen.filePath(nombre), destino)) {
            QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            copiados << nombre;
        }
    }
    return copiados;
}

void ImprimirComprobante(TGlobalC& g, TDatosC& d, const QString& codComp, const QString& codPrefijo, const QString& numero)
{
    db::DataSet& q = d.QGeneral;
    q.close();
    q.clearParams();
    q.setCommandText(QStringLiteral(
        "SELECT M.MOVID, M.CODCOMP, M.CODPREFIJO, M.NUMERO, M.FECHA, M.OBS, M.TOTDB, P.CODIGO, P.NOMBRE, P.RETTIPO, "
        "D.OBSTRA, D.TIPOCD, D.TIPDOCUM AS TIPODOC, D.NRODOCUM, D.VALORTRA, D.BASERET, D.PORCRET, D.TERID, "
        "T.NOMBRE AS NOMTER, T.NITTRI, T.NIT, T.DIRECC1, A.NOMAREAD, C.NRO AS CENTRO "
        "FROM MOVI M "
        "JOIN DEMOVI D ON D.MOVID = M.MOVID "
        "JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
        "JOIN TERCEROS T ON T.TERID = D.TERID "
        "JOIN AREAD A ON A.AREADID = M.AREADID "
        "LEFT JOIN CENTROS C ON C.CENID = D.CENID "
        "WHERE M.CODCOMP = :CODCOMP AND M.CODPREFIJO = :CODPREFIJO AND M.NUMERO = :NUMERO "
        "ORDER BY P.CODIGO"));
    q.setParam(QStringLiteral("CODCOMP"), codComp);
    q.setParam(QStringLiteral("CODPREFIJO"), codPrefijo);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.open();
    g.ImprimirFechaHora = g.LeerVariable(QStringLiteral("GFECHOR")) != QLatin1String("N");

    report::Report r;
    if (!r.load(QStringLiteral("RepF_CompCon.fr3"), CarpetasReportes(g)))
        return;
    r.setDataSet(QStringLiteral("Data"), &q);
    r.setVariables(VariablesReporte(g, d));
    report::PreviewOptions o;
    o.title = QStringLiteral("Comprobante %1 %2-%3").arg(codComp, codPrefijo, numero);
    r.showPreview(o);
}

} // namespace services
