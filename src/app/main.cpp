#include "app/Startup.h"
#include "app/Version.h"
#include "app/ui/FinOrdenado.h"
#include "app/ui/AplicacionSegura.h"
#include "app/ui/StartupForms.h"
#include "app/ui/U_EnlaceServicios.h"
#include "app/ui/U_GlobalM.h"
#include "db/Error.h"
#include "services/U_GlobalC.h"
#include "dialogs/Warnings.h"
#include "report/ui/QtPresenter.h"
#include "services/ReporteGlobal.h"
#include "services/U_EventosScript.h"
#include "modules/Modules.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#if __has_include("schema/Demo.h")
#include "schema/Demo.h"
#include "schema/Schema.h"
#define CONTABLE_HAVE_DEMO 1
#endif

#include <cstdio>

namespace {

void print(FILE* to, const QString& text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

int createDemo(const QString& dir)
{
#ifdef CONTABLE_HAVE_DEMO
    try {
        const schema::DemoPaths paths = schema::ensureDemo(dir);
        // The version file the program checks company databases against.
        QFile version(QDir(paths.dir).filePath(QStringLiteral("TABLASKVR.inf")));
        if (!version.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)
            || version.write(QStringLiteral("VERSION=%1\n").arg(schema::databaseVersion()).toUtf8()) < 0)
            throw db::Error(QStringLiteral("No se pudo escribir ") + version.fileName());
        // The stock report templates, beside the program's start-up files; a user's edited copy is kept.
        services::InstalarReportes(paths.dir);
        print(stdout, (paths.created ? QStringLiteral("Empresa de demostración creada en ")
                                     : QStringLiteral("Empresa de demostración existente en "))
                          + paths.dir);
        return 0;
    } catch (const db::Error& e) {
        print(stderr, e.message());
    } catch (const std::exception& e) {
        print(stderr, QString::fromUtf8(e.what()));
    }
    return 1;
#else
    print(stderr, QStringLiteral("No se puede crear la empresa de demostración en ") + dir);
    return 1;
#endif
}

int runDesktop(int argc, char** argv)
{
    app::AplicacionSegura application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Contable"));
    ui::QtDialogs screen;
    dialogs::ScopedDialogs installed(screen);
    dialogs::warnings().setFolder(QDir::currentPath());

    report::QtPresenter presenter;
    report::setPresenter(&presenter);

    modules::registrarTodo();
    services::createSharedModules();
    app::crearGlobalM();
    app::enlazarServicios();
    // SIGTERM or SIGINT end the program its own way: the main form closes without asking (its
    // log-out line written on a live connection), every loop ends and the connections are released.
    app::instalarFinOrdenado([] {
        if (hasGlobalC())
            GlobalC().SalirPrograma = true;
        QApplication::closeAllWindows();
        QApplication::exit(0);
    });
    // The database client may take the signals over when it attaches: they are claimed back.
    QTimer reafirmar;
    QObject::connect(&reafirmar, &QTimer::timeout, [] { app::reafirmarFinOrdenado(); });
    reafirmar.start(1000);
    int rc = 1;
    try {
        StartupForms forms;
        rc = app::ProgramMain(app::parseStartArgs(QApplication::arguments().mid(1)), forms);
    } catch (const db::Error& e) {
        dialogs::current().error(e.message());
    } catch (const std::exception& e) {
        // a start-mode script's run-time error, or anything else that left the start
        services::InformarErrorScript(e);
    }
    reafirmar.stop();
    app::destruirGlobalM();
    services::destroySharedModules();
    app::quitarFinOrdenado();
    report::setPresenter(nullptr);
    return rc;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--version") {
            print(stdout, app::version());
            return 0;
        }
        if (arg == "--crear-demo") {
            if (i + 1 >= argc) {
                print(stderr, QStringLiteral("Uso: contable --crear-demo CARPETA"));
                return 2;
            }
            return createDemo(QString::fromLocal8Bit(argv[i + 1]));
        }
    }
    return runDesktop(argc, argv);
}
