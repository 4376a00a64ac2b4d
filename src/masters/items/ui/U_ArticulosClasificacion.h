#pragma once

#include <QString>

class QWidget;

namespace masters::clasificacion {

// The classification and tax boxes of the item form: the boxes that depend on others (ICUI and the
// exempt base, the two INC options, the auxiliary unit, the export benefit and the tariff
// subheading), the INC amount that is never left empty, and the pickers of the code boxes (Space).
// Installed once on the built form.
void Instalar(QWidget* forma);
// The enabled states that follow the loaded item (after each load of the detail).
void Habilitar(QWidget* forma);
// The panels that settings show: the tariff subheading ("GEMPRESA_CI") and the health registration
// ("GMOSREGSAN"); on every showing of the form.
void Mostrar(QWidget* forma);
// Around a save: the amounts lose their thousands separators while the boxes are read (true),
// and take them again afterwards (false).
void AntesDeGrabar(QWidget* forma, bool grabando);
// The picker of a code box: the master form of its table, or the shared lookup. Line, department,
// subheading, units, type of goods and goods-and-services code only while the item is being edited.
void Elegir(QWidget* forma, const QString& control);

} // namespace masters::clasificacion
