#pragma once

#include "masters/ui/MaestraPatron.h"

class QLabel;
class QLineEdit;

namespace masters {

// "Ubicación por Bodega": where one item is stored inside each warehouse. The opener gives the
// item's id; the form lists and edits only that item's rows. The save rules live in TDatosI
// (U_ReglasUbicacion).
class TUbicacionxBod : public TMaestraPatron {
public:
    static DescriptorMaestra descriptor();
    explicit TUbicacionxBod(QWidget* parent = nullptr);

    // Reopens the item's locations (the form's show for that item).
    void Abrir(const QString& matid);
    const QString& Matid() const { return matid_; }

    void Actualizalockup() override;
    void bbtnBuscarClick() override;
    void btnListaClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;

    // Shows the item's locations modally (the item form's entry).
    static void Mostrar(const QString& matid, QWidget* parent = nullptr);

private:
    QString consulta() const;
    void rotular();
    QString matid_;
    QLineEdit* EdBodega_ = nullptr;
    QLineEdit* EdUbicacion_ = nullptr;
    QLabel* lbnombre_ = nullptr;
};

} // namespace masters
