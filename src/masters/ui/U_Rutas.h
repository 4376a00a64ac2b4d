#pragma once

#include "masters/ui/U_MaestrasPequenas.h"

class QComboBox;

namespace masters {

// The routes of third parties with their schedule: weekday, month and frequency, kept as the
// positions of three unbound lists.
class TRutas : public TMaestraPequena {
public:
    explicit TRutas(QWidget* parent = nullptr);

    // Shows the schedule of the current route; a new route keeps what the lists showed.
    void Act_RutasLookup();
    void Actualizalockup() override;
    int ItemElegido(const QString& combo) const override;
};

} // namespace masters
