#pragma once

#include <QString>
#include <QStringList>

// The start of the program: start mode, administration database, company, login, branch and
// period, entry audit, then the main form's event loop (or one unattended form). The dialogs are
// reached through StartupUi, so the whole sequence runs the same with forms or scripted in tests.
namespace app {

enum class StartMode { Interactive, SocketWeb, ApiSpeed, Script };

struct StartArgs {
    StartMode mode = StartMode::Interactive;
    QString first;   // upper-cased first argument (script name in the script mode)
    QString second;  // upper-cased second argument (company code of the socket-server mode)
};

// Program arguments without the program name; options ("--x") are not start arguments.
StartArgs parseStartArgs(const QStringList& args);

class StartupUi {
public:
    virtual ~StartupUi() = default;
    // Company selection, shown modally; leaves GlobalC().SalirPrograma raised unless one opened.
    virtual void selectCompany() = 0;
    // The login dialog, shown modally; GlobalC().UsuarioId empty when nobody signed in.
    virtual void login() = 0;
    // Branch and period; show false runs its accept without showing it. True when accepted.
    virtual bool branchAndPeriod(bool show) = 0;
    // Main form: connection, captions, settings, menus of the active module.
    virtual void connectMain() = 0;
    // The unattended modes' work; false when it could not run (its reason is in the warnings file),
    // so the process ends with a failure code rather than a success that did nothing.
    virtual bool socketWebServer() = 0;
    virtual bool fuelImport() = 0;
    // Runs the main form's event loop; returns the process's exit code.
    virtual int runEventLoop() = 0;
    // The main form is dropped and the application asked to end.
    virtual void quit() = 0;
};

// Returns the exit code of the process. The shared modules must exist.
int ProgramMain(const StartArgs& args, StartupUi& ui);

} // namespace app
