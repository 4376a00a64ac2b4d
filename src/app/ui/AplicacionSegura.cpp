#include "app/ui/AplicacionSegura.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "services/U_EventosScript.h"

namespace app {

AplicacionSegura::AplicacionSegura(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacionSegura::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::Error& e) {
        dialogs::current().error(e.message());
    } catch (const std::exception& e) {
        services::InformarErrorScript(e);
    }
    return false;
}

} // namespace app
