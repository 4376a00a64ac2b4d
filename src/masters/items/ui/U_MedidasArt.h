#pragma once

#include "masters/ui/U_MaestrasPequenas.h"

namespace masters {

// "Subpartida Arancelaria": the tariff subheadings, also the item form's subheading picker.
class TConCertProv : public TMaestraPequena {
public:
    static PequenaMaestra descripcion();
    explicit TConCertProv(QWidget* parent = nullptr);
    void bbtnBuscarClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
};

// "Medidas": the item measures, the item form's measure picker (it hands back the measure itself).
class TMedidas : public TMaestraPequena {
public:
    static PequenaMaestra descripcion();
    explicit TMedidas(QWidget* parent = nullptr);
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
};

// "Observaciones por Artículo": coded texts that document texts refer to; as a picker it hands
// back the observation's text.
class TObsxArt : public TMaestraPequena {
public:
    static PequenaMaestra descripcion();
    explicit TObsxArt(QWidget* parent = nullptr);
    void btnListaClick() override;
    void btnExportaClick() override;
};

} // namespace masters
