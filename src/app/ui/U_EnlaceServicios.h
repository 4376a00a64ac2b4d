#pragma once

namespace app {

// Connects the routine library, the base and lookup forms and the small dialogs to the shared
// services module (settings, rights, picked code), the connection module's shared query and the
// screen (save dialog, desktop opener). Start-up calls it once the services exist; until they do,
// the hooks answer as with no settings.
void enlazarServicios();

} // namespace app
