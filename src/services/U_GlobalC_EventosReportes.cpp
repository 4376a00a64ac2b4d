// The script functions that print: text printing through the module's work file, and report
// templates fed from the work areas, shown, printed or exported to PDF.
#include "services/U_GlobalC_Eventos.h"
#include "services/U_FuncionesScriptDbf.h"
#include "services/U_PlantillasExcel.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "report/Report.h"
#include "services/ReporteGlobal.h"
#include "services/U_FuncionesScriptAreas.h"
#include "services/U_ImpresionTexto.h"

#include <QDir>
#include <QFileInfo>

namespace {

using script::ScriptError;
using script::Value;

// The module's report component: one for the process, so a template loaded by one call stays for
// KVR_PR_ExportarPDF and for a later call that loads nothing.
report::Report& componente()
{
    static report::Report r;
    return r;
}

// The script ends quietly (the warning was shown already).
[[noreturn]] void abortarReportes() { throw ScriptError(QString(), QStringLiteral("EAbort")); }

void cargarReportes(TGlobalC& g, const QString& archivo)
{
    if (!componente().load(archivo, services::CarpetasReportes(g)))
        abortarReportes();
}

QString rutaPdf(TGlobalC& g, const QString& archivo)
{
    return QFileInfo(archivo).isAbsolute() || g.RutaUsuario.isEmpty() ? archivo : QDir(g.RutaUsuario).filePath(archivo);
}

void prepararReportes(TGlobalC& g, const QString& archivo)
{
    report::Report& r = componente();
    r.setVariables(services::VariablesReporte(g, DatosC()));
    r.variables();  // the template may ask for any of them, vparRep1 to vparRep50 among them
    (void)archivo;
}

// Output step: PDF to a file, direct print without dialog, or the preview.
void salida(TGlobalC& g, const QString& archivo, bool vistaPrevia, const QString& pdf)
{
    prepararReportes(g, archivo);
    report::Report& r = componente();
    if (!pdf.isEmpty()) {
        r.exportPdf(rutaPdf(g, pdf));
    } else if (!vistaPrevia) {
        report::PrintOptions p;
        p.showDialog = false;
        r.print(p);
    } else {
        report::PreviewOptions o;
        o.title = archivo;
        r.showPreview(o);
    }
}

bool tieneConsulta(db::DataSet* ds) { return ds && !ds->commandText().trimmed().isEmpty(); }

Value ejecutarReportes(TGlobalC& g, const QString& n, std::vector<Value>& a)
{
    auto s = [&](size_t i) { return a[i].toString(); };
    services::AreasScript& areas = g.FuncionesScript().areas();
    report::Report& r = componente();

    // text printing
    if (n == QLatin1String("KVR_PR_INICIARIMP")) return Value(g.AbrirArchivoReporte());
    if (n == QLatin1String("KVR_PR_ENFA")) { g.TextoEnfatizado(); return Value(); }
    if (n == QLatin1String("KVR_PR_NOENFA")) { g.TextoNoEnfatizado(); return Value(); }
    if (n == QLatin1String("KVR_PR_CONDEN")) { g.TextoCondensado(); return Value(); }
    if (n == QLatin1String("KVR_PR_NORMAL")) { g.TextoNormal(); return Value(); }
    if (n == QLatin1String("KVR_PR_EXTEND")) { g.TextoExtendido(); return Value(); }
    if (n == QLatin1String("KVR_PR_NOEXTEND")) { g.TextoNoExtendido(); return Value(); }
    if (n == QLatin1String("KVR_PR_N")) {
        g.ImprimirEnPosicion(static_cast<int>(a[0].toInt()), static_cast<int>(a[1].toInt()), s(2));
        return Value();
    }
    if (n == QLatin1String("KVR_PR_N2")) { g.ImprimirLinea(s(0)); return Value(); }
    if (n == QLatin1String("KVR_PR_FINIMP") || n == QLatin1String("KVR_PR_FINIMP2")) {
        const QString archivo = g.ArchivoTexto.isEmpty() ? QDir(g.RutaUsuario).filePath(QStringLiteral("FteRep.txt")) : g.ArchivoTexto;
        g.CerrarArchivoTexto();
        if (n == QLatin1String("KVR_PR_FINIMP")) {
            g.ImprimirTexto(archivo);
            return Value();
        }
        QStringList lineas;
        if (!impresion::leerLineas(archivo, lineas)) {
            dialogs::current().warning(QStringLiteral("No se pudo Abrir el Archivo FteRep.txt"));
            return Value();
        }
        QString texto;
        for (const QString& l : lineas)
            texto += l + QStringLiteral("\r\n");
        g.ImprimirRaw(g.PuertoTexto, texto);
        return Value();
    }

    // reports
    if (n == QLatin1String("KVR_PR_PARREP")) {
        const long long k = a[0].toInt();
        if (k < 1 || k > 50)
            throw ScriptError(QStringLiteral("Parámetro de reporte %1 no válido: van del 1 al 50").arg(k), QStringLiteral("ERangeError"));
        services::ParametrosReporte()[static_cast<int>(k - 1)] = s(1);
        return Value();
    }
    if (n == QLatin1String("KVR_PR_SQLREPORTE")) {
        areas.EjecutarSQLAreaActual(5, s(0));
        return Value();
    }
    if (n == QLatin1String("KVR_PR_REPORTE") || n == QLatin1String("KVR_PR_REPORTEVP") || n == QLatin1String("KVR_PR_REPORTEPDF")) {
        const QString archivo = s(0);
        const bool pdf = n == QLatin1String("KVR_PR_REPORTEPDF");
        if (tieneConsulta(areas.area(5))) {
            r.setDataSet(QStringLiteral("Data"), areas.area(5));
            cargarReportes(g, archivo);
        } else if (tieneConsulta(areas.area(1))) {
            r.setDataSet(QStringLiteral("Data"), areas.area(6));
            cargarReportes(g, archivo);
        } else if (!pdf) {
            dialogs::current().warning(QStringLiteral("KVR_PR_SQLReporte no tiene asignada ninguna consulta ") + archivo);
        }
        r.setDataSet(QStringLiteral("Data1"), areas.area(12));
        if (!r.isLoaded())
            throw ScriptError(QStringLiteral("No hay un reporte cargado para ") + archivo);
        salida(g, archivo, n != QLatin1String("KVR_PR_REPORTEVP") || a[1].toBool(), pdf ? s(1) : QString());
        return Value();
    }
    if (n == QLatin1String("KVR_PR_REPORTETABLA") || n == QLatin1String("KVR_PR_REPORTETABLAVP")
        || n == QLatin1String("KVR_PR_REPORTETABLAPDF") || n == QLatin1String("KVR_PR_REPORTETABLAC")) {
        const QString archivo = s(0);
        r.setDataSet(QStringLiteral("Data"), areas.area(6));
        r.setDataSet(QStringLiteral("Data1"), areas.area(12));
        cargarReportes(g, archivo);
        if (n == QLatin1String("KVR_PR_REPORTETABLAPDF")) {
            salida(g, archivo, false, s(1));
        } else if (n == QLatin1String("KVR_PR_REPORTETABLAC")) {
            // preview, or the user's text printer and copy printer without dialog, or nothing
            if (a[1].toBool()) {
                salida(g, archivo, true, QString());
            } else if (a[2].toBool()) {
                prepararReportes(g, archivo);
                for (const QString& clave : {QStringLiteral("GPTOTEXTO"), QStringLiteral("GPTOTXTCOPIA")}) {
                    const QString impresora = g.LeerVariable(clave + g.NombreUsuario);
                    if (impresora.trimmed().isEmpty())
                        continue;
                    report::PrintOptions p;
                    p.printer = impresora.toUpper();
                    p.showDialog = false;
                    r.print(p);
                }
            }
        } else {
            salida(g, archivo, a[1].toBool(), QString());
        }
        return Value();
    }
    if (n == QLatin1String("KVR_PR_SQLREPORTEDBF") || n == QLatin1String("KVR_PR_REPORTEDBF")) {
        // local files: refused where the scripts may not reach them
        if (g.FuncionesScript().modoRestringido())
            throw ScriptError(QStringLiteral("La función %1 no está disponible: no está permitida en modo restringido").arg(n),
                              QStringLiteral("ENotSupported"));
        services::ConsultaDbf& dbf = services::ConsultaDbfScript();
        if (n == QLatin1String("KVR_PR_SQLREPORTEDBF")) {
            dbf.abrir(s(0), s(1));
            return Value();
        }
        const QString archivo = s(0);
        if (dbf.abierta()) {
            r.setDataSet(QStringLiteral("Data"), &dbf.datos());
            cargarReportes(g, archivo);
        } else {
            dialogs::current().warning(QStringLiteral("KVR_PR_SQLReporteDBF no tiene asignada ninguna consulta ") + archivo);
        }
        if (r.isLoaded())
            salida(g, archivo, true, QString());
        return Value();
    }
    if (n == QLatin1String("KVR_ES_VISUALREPORT")) {
        QString generado;
        const bool ok = services::plantillas::GenerarReporteExcel(s(0), s(1), &generado);
        if (ok && a[2].toBool() && services::plantillas::AbrirGenerado())
            services::plantillas::AbrirGenerado()(generado);
        return Value(ok);
    }
    if (n == QLatin1String("KVR_PR_EXPORTARPDF")) {
        if (!r.isLoaded())
            throw ScriptError(QStringLiteral("No hay un reporte cargado para exportar"));
        prepararReportes(g, QString());
        r.exportPdf(rutaPdf(g, s(0)));
        return Value();
    }
    return Value();
}

} // namespace

void RegistrarFuncionesReportes(TGlobalC& g, script::Interpreter& in)
{
    auto h = [&g](const QString& nombre, std::vector<Value>& args) { return ejecutarReportes(g, nombre, args); };
    static const char* const declaraciones[] = {
        "function KVR_PR_IniciarImp(): Boolean",
        "procedure KVR_PR_enfa()",
        "procedure KVR_PR_noenfa()",
        "procedure KVR_PR_conden()",
        "procedure KVR_PR_normal()",
        "procedure KVR_PR_Extend()",
        "procedure KVR_PR_NoExtend()",
        "procedure KVR_PR_N(vfil, vcol: Integer; vtexto: String)",
        "procedure KVR_PR_N2(vcadena: String)",
        "procedure KVR_PR_FinImp()",
        "procedure KVR_PR_FinImp2()",
        "procedure KVR_PR_SQLReporte(vselect: string)",
        "procedure KVR_PR_Reporte(varchivo: string)",
        "procedure KVR_PR_ReporteVP(varchivo: string; vistaprevia: Boolean)",
        "procedure KVR_PR_ParRep(vnum: Integer; vvalor: String)",
        "procedure KVR_PR_Reportetabla(varchivo: string; vistaprevia: Boolean)",
        "function KVR_PR_ReportetablaPDF(varchivo, vFile: String): Boolean",
        "procedure KVR_PR_ReportetablaVP(varchivo: string; vistaprevia: Boolean)",
        "function KVR_PR_ExportarPDF(vFile: String): Boolean",
        "function KVR_PR_REPORTEPDF(varchivo, vFile: String): Boolean",
        "procedure KVR_PR_Reportetablac(varchivo: string; vistaprevia: Boolean; imprimeCopia: Boolean)",
        "procedure KVR_PR_SQLReporteDBF(vselect, vruta: string)",
        "procedure KVR_PR_ReporteDBF(varchivo: string)",
        "function KVR_ES_VISUALREPORT(vGuia, vGenerado: String; vPrevi: Boolean): Boolean",
    };
    for (const char* d : declaraciones)
        in.addFunction(QLatin1String(d), h);
}
