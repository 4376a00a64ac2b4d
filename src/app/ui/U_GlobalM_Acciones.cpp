#include "app/ui/U_GlobalM_Acciones.h"

#include "app/KVR_Libreria.h"
#include "app/ui/U_AccionesMenu.h"
#include "app/ui/U_Consola.h"
#include "app/ui/U_GlobalM.h"

#include "services/ReporteGlobal.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "services/U_GlobalC_BorrarTerceros.h"
#include "services/U_GlobalC_Recalcular.h"

#include "db/Error.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "report/Report.h"
#include "dialogs/Dialogs.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace app::acciones {

namespace {

QString carpetaProgramaAcciones()
{
    const QString c = GlobalC().CarpetaPrograma;
    return c.isEmpty() ? QDir::currentPath() + QLatin1Char('/') : QDir(c).absolutePath() + QLatin1Char('/');
}

QString entreComillasAcciones(const QString& texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

// A program or page named by a setting; a Spanish message when the setting is empty or the
// program could not be started.
void abrirConfiguradoAcciones(const char* clave, const QString& nombre)
{
    const QString destino = GlobalC().LeerVariable(QLatin1String(clave)).trimmed();
    if (destino.isEmpty() || Lib().EjecutarPrograma(destino) <= 32)
        dialogs::current().warning(QStringLiteral("No se pudo abrir ") + nombre
                                   + QStringLiteral(". Verifique la variable ") + QLatin1String(clave) + QLatin1Char('.'));
}

void programaExternoAcciones(const QString& programa)
{
    const QString ruta = carpetaProgramaAcciones() + programa;
    if (!QFileInfo(ruta).isFile() || Lib().EjecutarPrograma(ruta) <= 32)
        dialogs::current().warning(QStringLiteral("No se encuentra el programa ") + programa
                                   + QStringLiteral(" en la carpeta del programa."));
}

void registrarAccionMenu(const char* manejador, ManejadorMenu f)
{
    if (!manejadorRegistrado(QLatin1String(manejador)))
        registrarManejador(QLatin1String(manejador), std::move(f));
}

} // namespace

void ValidarNits()
{
    TGlobalC& g = GlobalC();
    dialogs::Dialogs& d = dialogs::current();
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral(
        "SELECT NITTRI, NOMBRE FROM TERCEROS WHERE "
        "IIF(SUBSTRING(NITTRI FROM CHAR_LENGTH(NITTRI) FOR 1) = '_', 1, "
        "IIF(NITTRI SIMILAR TO '[ACDFGHIJKPRTZ][0123456789]8', 1, 0)) = 1 "
        "OR IIF(NITTRI LIKE '%.%' OR NITTRI LIKE '%@%', 1, IIF(NITTRI SIMILAR TO '[ACDFGHIJKPRTZ][0123456789]1', 1, 0)) = 1 "
        "OR (IIF(SUBSTRING(NITTRI FROM CHAR_LENGTH(NITTRI) FOR 1) SIMILAR TO '[ACDFGHIJKPRTZ]', 1, "
        "IIF(NITTRI SIMILAR TO '[ACDFGHIJKPRTZ][0123456789]8', 1, 0)) = 1 AND NITTRI <> 'ANULA')"));
    QStringList lineas;
    for (q.open(); !q.eof(); q.next())
        lineas << TLib::RellenarDerecha(q.field(0).asString(), QLatin1Char(' '), 20) + q.field(1).asString();
    q.close();

    g.HayAdvertencias = false;
    if (!g.AbrirArchivoAdvertencias())
        return;
    g.EscribirAdvertencia(QStringLiteral("  Los siguientes Números de Identificación presentan inconsistencias:"));
    g.EscribirAdvertencia(QString());
    g.HayAdvertencias = false;  // the heading alone is no finding
    for (const QString& l : std::as_const(lineas))
        g.EscribirAdvertencia(l);
    if (g.HayAdvertencias) {
        d.warning(QStringLiteral("Se Produjeron Advertencias al Validar los Nits."));
        g.MostrarAdvertencias();
    } else {
        g.CerrarArchivoTexto();
        d.information(QStringLiteral("Proceso Finalizado"));
    }
}

void AbrirManual(const QString& prefijo, const QString& sinVersion)
{
    const QString versionado = prefijo + GlobalC().Version + QStringLiteral(".pdf");
    const QString nombre = QFileInfo(carpetaProgramaAcciones() + versionado).isFile() ? versionado : sinVersion;
    // the reader of the Windows version is not here: the desktop opens the document
    Lib().EjecutarPrograma(QStringLiteral("acrord32.exe"), entreComillasAcciones(carpetaProgramaAcciones() + nombre));
}

void ReiniciarConsecutivosMesas()
{
    TGlobalC& g = GlobalC();
    if (!dialogs::current().confirm(QStringLiteral("Reiniciar Consecutivo de Mesas")))
        return;
    if (g.LeerVariable(QStringLiteral("GCONSEMESAUSU")).trimmed() == QLatin1String("S"))
        g.GrabarVariable(QStringLiteral("GNUMCONMESA") + g.NombreUsuario, QStringLiteral("1"));
    else
        g.GrabarVariable(QStringLiteral("GNUMCONSECUTIVOMESA"), QStringLiteral("1"));
}

void CuentasPorPagar()
{
    TGlobalC& g = GlobalC();
    if (g.LeerVariable(QStringLiteral("GMOSCUENTAPAGAR")).trimmed() != QLatin1String("S")) {
        dialogs::current().information(QStringLiteral(
            "Debe Activar el Chk Mostrar Cuentas por Pagar en Generales de Tesoreria y Parametrizar los dias !!!"));
        return;
    }
    bool ok = false;
    const int dias = g.LeerVariableSesion(QStringLiteral("GDIASPAGAR")).trimmed().toInt(&ok);
    g.RepResCXP(ok ? dias : 0, true);
}

void DocumentosVencidos()
{
    TGlobalC& g = GlobalC();
    const QString archivo = QStringLiteral("RepCar_CarPendDetIni.fr3");
    const report::TemplateFolders carpetas = services::CarpetasReportes(g);
    if (report::findTemplate(archivo, carpetas).isEmpty()) {
        dialogs::current().warning(QStringLiteral("No se encuentra el archivo ") + archivo + QStringLiteral(" "));
        return;
    }
    db::DataSet& q = DatosC().QGeneral;
    q.close();
    q.clearParams();
    q.setCommandText(QStringLiteral(
        "SELECT T.NIT, COALESCE(D.CODCOMP, '') || COALESCE(D.CODPREFIJO, '') || COALESCE(D.NUMERO, '') AS NUMERO, "
        "T.NOMBRE, D.NETO, D.FECHA, D.FECVENCE, SUM(DD.SALVAL) AS SALDO FROM DOCUMENTO D "
        "JOIN DEDOCUM DD ON DD.DOCUID = D.DOCUID JOIN TERCEROS T ON T.TERID = D.TERID "
        "WHERE D.FECASENT IS NOT NULL AND D.DOCUID <> 1 AND D.TIPOIE = 'I' AND DD.SALVAL > 0 AND D.FECVENCE < :HOY "
        "GROUP BY T.NIT, T.NOMBRE, D.NETO, D.FECHA, D.FECVENCE, "
        "COALESCE(D.CODCOMP, '') || COALESCE(D.CODPREFIJO, '') || COALESCE(D.NUMERO, '')"));
    q.setParam(QStringLiteral("HOY"), QDate::currentDate());
    q.open();
    report::Report r;
    if (!r.load(archivo, carpetas))
        return;
    r.setDataSet(QStringLiteral("frxDBDataset1"), &q);
    report::VariableTable t = services::VariablesReporte(g, DatosC());
    t.add(QStringLiteral("vnomemp"), [] { return QVariant(GlobalC().NombreEmpresa); });
    t.add(QStringLiteral("vnitemp"), [] { return QVariant(GlobalC().NitEmpresa); });
    t.add(QStringLiteral("vsucursal"), [] {
        TGlobalC& gc = GlobalC();
        return QVariant(gc.ConsultarCampo(QString::number(gc.SucursalActual), QStringLiteral("SUCURSAL"),
                                          QStringLiteral("NOMSUC"), QStringLiteral("SUCID")));
    });
    r.setVariables(std::move(t));
    report::PreviewOptions o;
    o.title = QStringLiteral("Cartera Pendiente - ") + archivo + QStringLiteral(" ");
    r.showPreview(o);
}

void registrar()
{
    registrarAccionMenu("DocumentosVencidos1Click", [] { DocumentosVencidos(); });
    registrarAccionMenu("Recalcular1Click", [] { recalculo::RecalcularContabilidad(); });
    registrarAccionMenu("ValidarNits1Click", [] { ValidarNits(); });
    registrarAccionMenu("Borrartercerossinmovimientos1Click", [] {
        if (dialogs::current().confirm(QStringLiteral("Esta seguro de eliminar terceros sin movimiento")))
            borrarterceros::BorrarTercerosSinMovimiento();
    });
    registrarAccionMenu("ReiniciarConsecutivosdemesas1Click", [] { ReiniciarConsecutivosMesas(); });
    registrarAccionMenu("CuentasPorPagar1Click", [] { CuentasPorPagar(); });
    registrarAccionMenu("CPporVencer1Click", [] {
        GlobalC().ExportacionesMostradas = false;
        GlobalC().RepExportacionCP();
    });
    registrarAccionMenu("ActualizarEstadodeFacturacinElectrnica1Click", [] {
        dialogs::current().warning(QStringLiteral("Esta Opcion NO esta Disponible, Saldra en la siguente Version !!!"));
    });
    static const struct {
        const char* manejador;
        const char* prefijo;
        const char* nombre;
    } manuales[] = {
        {"ManualdeContabilidad1Click", "Manual Contabilidad Ver ", "Manual Contabilidad.pdf"},
        {"ManualdeFacturacin1Click", "Manual Facturacion Ver ", "Manual Facturacion.pdf"},
        {"ManualdeInventario1Click", "Manual Inventario Ver ", "Manual Inventario.pdf"},
        {"ManualdeCartera1Click", "Manual Cartera Ver ", "Manual Cartera.pdf"},
        {"ManualdeTesoreria1Click", "Manual Tesoreria Ver ", "Manual Tesoreria.pdf"},
        {"ManualdeOperacionesGenerales1Click", "Manual Operaciones Generales Ver ", "Manual Operaciones Generales.pdf"},
    };
    for (const auto& m : manuales) {
        const QString prefijo = QLatin1String(m.prefijo);
        const QString nombre = QLatin1String(m.nombre);
        registrarAccionMenu(m.manejador, [prefijo, nombre] { AbrirManual(prefijo, nombre); });
    }
    registrarAccionMenu("ManualConexinTeamViewer1Click", [] {
        Lib().EjecutarPrograma(QStringLiteral("acrord32.exe"),
                               entreComillasAcciones(carpetaProgramaAcciones() + QStringLiteral("Manual de Asesoria Remota.pdf")));
    });
    registrarAccionMenu("Calculadora1Click", [] { abrirConfiguradoAcciones("GCALCULADORA", QStringLiteral("la calculadora")); });
    for (const char* chat : {"ChatenLnea1Click", "Chatenlnea1Click", "ChatenlneaLivezilla1Click"})
        registrarAccionMenu(chat, [] { abrirConfiguradoAcciones("GURLCHAT", QStringLiteral("el chat en línea")); });
    registrarAccionMenu("AsesoresKVRWeb1Click", [] { abrirConfiguradoAcciones("GURLASESORES", QStringLiteral("la página de asesores")); });
    registrarAccionMenu("SoporteRemoto1Click", [] { programaExternoAcciones(QStringLiteral("Servicio_al_cliente_KVR.exe")); });
    registrarAccionesMenu();
    registrarConsolas();
}

} // namespace app::acciones
