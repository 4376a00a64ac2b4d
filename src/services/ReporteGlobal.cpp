#include "services/ReporteGlobal.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <QDate>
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

} // namespace

bool ReportGetValue(TGlobalC& g, TDatosC& d, const QString& name, QVariant& value)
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
    return false;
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
