#pragma once

#include "masters/ui/MaestraPatron.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace masters {

// The component lists of a combo: "Combo de Artículo" (TComboArt over TDatosF.TComboMat),
// "Combo de Inventario" (TComboArtInv over TDatosI.TComboMatInv) and "Presupuesto Unitario del
// Combo" (TPresuCombo over TDatosF.TPresuCombo, the components of one document line).
class TComboBase : public TMaestraPatron {
public:
    enum class Clase { Combo, Inventario, Presupuesto };
    TComboBase(Clase clase, QWidget* parent = nullptr);

    // The id the form works on (the combo item's MATID or the line's DEKARDEXID); reopens the list.
    void Abrir(const QString& id);
    const QString& Id() const { return id_; }

    void Actualizalockup() override;
    void bbtnBuscarClick() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    // The component picker (button or Space), only while inserting or editing.
    void ElegirComponente();
    // Leaving the component edit: its name and, inserting a combo row, its branch price 1.
    void SalirComponente();

protected:
    bool teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods) override;

private:
    static DescriptorMaestra descriptorDe(Clase clase);
    QString consulta() const;
    Clase clase_;
    QString id_;
    QLineEdit *EdArticulo_, *Edtalla_ = nullptr, *Edcolor_ = nullptr;
    QLabel *lbnombre_, *Lbtalla_ = nullptr, *Lbcolor_ = nullptr;
    QWidget* pntallacolor_ = nullptr;
};

class TComboArt : public TComboBase {
public:
    explicit TComboArt(QWidget* parent = nullptr) : TComboBase(Clase::Combo, parent) {}
};
class TComboArtInv : public TComboBase {
public:
    explicit TComboArtInv(QWidget* parent = nullptr) : TComboBase(Clase::Inventario, parent) {}
};
class TPresuCombo : public TComboBase {
public:
    explicit TPresuCombo(QWidget* parent = nullptr) : TComboBase(Clase::Presupuesto, parent) {}
};

} // namespace masters
