#pragma once

#include "masters/ui/MaestraPatron.h"

#include "db/DataSet.h"

namespace masters {

// The thoughts of the administration database, on its own dataset over that connection.
struct DatosPiensa {
    DatosPiensa();
    db::DataSet TPiensa;
};

// "Pensamientos": the code is given by the form, author and text are typed; as a picker it
// gives the current thought's code.
class TPiensaForma : private DatosPiensa, public TMaestraPatron {
public:
    explicit TPiensaForma(QWidget* parent = nullptr);
    db::DataSet& Datos() { return TPiensa; }
    void bbtnBuscarClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
};

} // namespace masters
