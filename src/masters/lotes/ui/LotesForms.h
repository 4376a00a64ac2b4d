#pragma once

#include <QString>
#include <functional>

namespace app {
class TfrmMaestra;
}

namespace masters {

// The size and colour masters for the menus, and the lot, serial and size-colour dialogs of the
// document lines, installed at the settings' load points "CrearFormasLotes" and "CrearLoteTallaColor".
void registrarFormasLotes();

// The item form's entries of this module (stock views, variants, combos, prices) on its popup menu;
// `matidActual` gives the id of the item the form shows ("" when none).
void instalarAccionesArticulo(app::TfrmMaestra* forma, std::function<QString()> matidActual);

} // namespace masters
