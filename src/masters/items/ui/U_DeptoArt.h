#pragma once

#include "masters/ui/MaestraPatron.h"

namespace masters {

// The item departments master, also the department picker of the item form and the reports.
class TDeptoArt : public TMaestraPatron {
public:
    static DescriptorMaestra descriptor();
    explicit TDeptoArt(QWidget* parent = nullptr);
};

// The item brands master, also the brand picker; its search finds the text anywhere in the field.
class TMarcaArticulo : public TMaestraPatron {
public:
    static DescriptorMaestra descriptor();
    explicit TMarcaArticulo(QWidget* parent = nullptr);
};

} // namespace masters
