#pragma once

#include "masters/ui/MaestraPatron.h"

class QLabel;

namespace masters {

// The item lines master "Líneas de Artículos" with the commission percentages on collections (by
// price list and collection range) and on sales; also the line picker of the item form.
class TLineaMat : public TMaestraPatron {
public:
    static DescriptorMaestra descriptor();
    explicit TLineaMat(QWidget* parent = nullptr);

    void FormShow() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    // Caption of a collection range (1 to 5) from its setting.
    static QString textoRango(int rango);

private:
    QLabel* rangos_[5] = {};
};

} // namespace masters
