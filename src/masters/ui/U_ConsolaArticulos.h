#pragma once

namespace masters {
// The inventory console's commands over the items' own data ("ACTTALLACOLOR").
void registrarComandosConsolaArticulos();
// "ACTTALLACOLOR": a barcode for every size and colour used on a document line that has none.
void ActualizarTallaColor();
}
