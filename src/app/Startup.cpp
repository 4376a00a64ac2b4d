#include "app/Startup.h"

#include "app/LoginCheck.h"
#include "services/U_DatosC.h"
#include "services/U_EventosScript.h"
#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"

namespace app {

StartArgs parseStartArgs(const QStringList& args)
{
    QStringList positional;
    for (const QString& a : args) {
        if (!a.startsWith(QLatin1String("--")))
            positional << a;
    }
    StartArgs s;
    s.first = positional.value(0).toUpper();
    s.second = positional.value(1).toUpper();
    if (s.first.isEmpty())
        s.mode = StartMode::Interactive;
    else if (s.first == QLatin1String("SWE"))
        s.mode = StartMode::SocketWeb;
    else if (s.first == QLatin1String("APISPEED"))
        s.mode = StartMode::ApiSpeed;
    else
        s.mode = StartMode::Script;
    return s;
}

namespace {

// The start-mode event: an error of the script is shown (or written to the warnings file when
// nobody watches) and ends the start like an event that did not run, without a second message.
bool eventoInicio(TGlobalC& g, const QString& nombre)
{
    try {
        return g.EjecutarEvento(nombre);
    } catch (const std::exception& e) {
        services::InformarErrorScript(e);
        return true;
    }
}

int stop(StartupUi& ui)
{
    ui.quit();
    return 1;
}

void checkServerVersion()
{
    try {
        db::Query& q = DatosC().QConsulTemp;
        q.reset();
        q.setSql(QStringLiteral("SELECT RDB$GET_CONTEXT(\"SYSTEM\", \"ENGINE_VERSION\") AS version FROM RDB$DATABASE"));
        q.open();
        const double version = q.field(0).asString().left(3).toDouble();
        q.close();
        if (version < 2.5)
            dialogs::current().warning(QStringLiteral(
                "Debe actualizar el Firebird a una versión 2.5.\n\n1. Ir al Panel de Control / Programas y caracteristicas,  "
                "desinstalar la versión de Firebird.\n2. Ir a C:/Archivos de Programa(x86) y eliminar la carperta firebird.\n"
                "3. Instalar la versión Firebird 2.5."));
    } catch (const std::exception&) {
        // older engines do not answer; nothing to say then
    }
}

bool openDefaultCompany(const StartArgs& args)
{
    TGlobalC& g = GlobalC();
    TDatosC& d = DatosC();
    d.AbrirEmpresas();
    if (!d.TEmpresas.locate(QStringLiteral("CODIGO"), g.EmpresaPredeterminada, db::LocateCaseInsensitive)) {
        dialogs::current().warning(QStringLiteral("Empresa Seleccionada por Defecto No Existe!!!"));
        g.SalirPrograma = true;
        return false;
    }
    auto progress = dialogs::current().progress(QStringLiteral("Abriendo Empresa...."), 0);
    progress->setMessage(QStringLiteral("Abriendo Empresa...."));
    progress->setItem(QStringLiteral("Un momento por favor..."));
    if (args.mode == StartMode::SocketWeb)
        g.AbrirEmpresaPorCodigo();
    else
        g.AbrirEmpresa();
    progress->finish();
    return true;
}

} // namespace

int ProgramMain(const StartArgs& args, StartupUi& ui)
{
    TGlobalC& g = GlobalC();
    TDatosC& d = DatosC();
    const bool swe = args.mode == StartMode::SocketWeb;
    const bool script = args.mode == StartMode::Script;

    if (!(swe ? g.ConectarBDAdmin() : g.IniciarBDAdmin()))
        return stop(ui);
    if (!swe)
        TDatosC::Desconectar(d.BDActual);
    if (swe && !args.second.isEmpty())
        g.EmpresaPredeterminada = args.second;

    g.SalirPrograma = true;
    if (!g.EmpresaPredeterminada.isEmpty())
        openDefaultCompany(args);
    else
        ui.selectCompany();
    // An opening that could not reach the company or its log leaves nothing to work on.
    if (!g.SalirPrograma && (!d.BDActual.isOpen() || !d.BDLog.isOpen()))
        g.SalirPrograma = true;
    if (!g.SalirPrograma)
        checkServerVersion();
    if (g.SalirPrograma)
        return stop(ui);

    if (script && g.LeerVariable(QStringLiteral("GLOGINPERSOINICIO")) != QLatin1String("S")) {
        if (!eventoInicio(g, args.first))
            dialogs::current().error(QStringLiteral("Parámetro de Acceso Directo No Válido"));
        g.SalirPrograma = true;
        return stop(ui);
    }

    const bool unattended = swe && g.LeerVariable(QStringLiteral("GSOCKETWEBINICIO")) == QLatin1String("S");
    if (unattended)
        usuarioSWE();
    else
        ui.login();

    if (!g.UsuarioId.isEmpty() && script) {
        if (!eventoInicio(g, args.first))
            dialogs::current().error(QStringLiteral("Parámetro de Acceso Directo No Válido"));
        g.UsuarioId.clear();
    }
    if (g.UsuarioId.isEmpty())
        return stop(ui);

    g.TD1 = db::TransactionDesc{1, db::Isolation::ReadCommitted};
    g.TD2 = db::TransactionDesc{2, db::Isolation::Snapshot};

    const QString rol = g.ConsultarCampo(g.UsuarioId, QStringLiteral("usuarios"), QStringLiteral("rol"), QStringLiteral("usuid"));
    const bool modulo = g.DeterminarModuloActivo();
    if (!g.UsuarioAdministrador && !g.TienePermiso(QStringLiteral("ADM"), false) && rol != QLatin1String("ADMIN") && !modulo) {
        dialogs::current().warning(QStringLiteral("El Usuario no Tiene Permiso para Ingresar a la Aplicacion "));
        return stop(ui);
    }

    if (!ui.branchAndPeriod(!(swe && !args.second.isEmpty()))) {
        dialogs::current().warning(QStringLiteral("El Usuario no tiene permiso para entrar a esta Sucursal "));
        return stop(ui);
    }

    g.GrabarLogAudi(QStringLiteral("E/S Entra a Módulo de ") + g.ModuloActivo);
    ui.connectMain();

    if (unattended) {
        const bool hecho = ui.socketWebServer();
        g.UsuarioId.clear();
        ui.quit();
        return hecho ? 0 : 1;
    }
    if (args.mode == StartMode::ApiSpeed) {
        const bool hecho = ui.fuelImport();
        g.UsuarioId.clear();
        ui.quit();
        return hecho ? 0 : 1;
    }
    return ui.runEventLoop();
}

} // namespace app
