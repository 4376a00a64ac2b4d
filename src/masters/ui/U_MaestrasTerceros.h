#pragma once

#include "masters/ui/U_MaestrasPequenas.h"

#include <QString>
#include <QStringList>

namespace masters {

// The vehicle lines: every line with its make, the make typed as its code beside its name.
class TLineasForma : public TMaestraPequena {
public:
    explicit TLineasForma(QWidget* parent = nullptr);
    void bbtnBuscarClick() override;
};

// The occupations: listed by description; a new one is for both sexes.
class TOcupacionForma : public TMaestraPequena {
public:
    explicit TOcupacionForma(QWidget* parent = nullptr);
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    // Shows the sex of the current occupation; the list takes input only while editing.
    void actualizalookup();

protected:
    void mostrarRegistro() override;
};

// The small masters of third parties and vehicles: makes, lines, communication companies,
// commercial activities, occupations and market segments.
QStringList ClasesAuxiliaresTerceros();
// A new form of that class (nullptr for another class).
TMaestraPatron* CrearAuxiliarTerceros(const QString& clase);

} // namespace masters
