#pragma once

#include <QString>

// Items made from another item: the copy under a new code ("Copiar Articulo como..."), the size and
// colour variants ("Crear Tallas y Colores"); and the item's technical-sheet file.
namespace masters {

// Copies the item `matid` as a new item with that code and description: the item's data, its rows of
// every branch (prices kept, stock and cost 0) and its combo components, all in one transaction.
// Refusals are warnings: an empty code or description, a code that is already an item's; any other
// failure is shown as an error and leaves nothing written. Returns the new MATID, "" when refused.
QString CopiarArticulo(const QString& matid, const QString& codigo, const QString& descripcion);

// Creates, for each size of the comma-separated list `tallas` and each colour code of `colores`
// (pieces used as they stand), the item "<code> <size> <colour code>" described "<description> <size>
// <colour name>" with its row of the current branch copied from the item's. Each combination is
// written in its own transaction; one refused by the database (a code already taken included) goes
// to the warnings file and the others go on; an unknown colour is skipped. Ends with the warnings
// shown, or "Copia de Articulos realizada con Exito". Returns how many items were created.
int CrearTallasColores(const QString& matid, const QString& tallas, const QString& colores);

// The folder technical sheets are copied into: setting "GRUTAFICHAS", or "Archivos" in the
// program's data folder.
QString CarpetaFichasTecnicas();

// Copies the chosen file into the sheets folder as "FT" + MATID + its extension, replacing this
// item's earlier copy there; a stored sheet of the item is deleted only when it lies inside that
// folder. Returns the new path, or "" after a warning when the file could not be copied (the stored
// path is then left as it was).
QString AsignarFichaTecnica(const QString& matid, const QString& archivo);

// The kind a sheet or photo opens as: the upper-cased extension of the file name when it is one the
// item form opens ("JPG", "PDF", "DOCX" ...), else "".
QString TipoArchivoArticulo(const QString& ruta);

} // namespace masters
