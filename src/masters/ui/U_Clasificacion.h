#pragma once

#include "masters/ui/MaestraPatron.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace masters {

// The classifications of third parties. With utility billing on ("GFACT_SERVPUB" = "S") a
// classification is also a tariff class: its use class, stratum, producer data, tonnages and the
// water, sewerage and cleaning service codes show in the group "Opciones de Servicios Publicos".
class TClasificacion : public TMaestraPatron {
public:
    explicit TClasificacion(QWidget* parent = nullptr);

    // Refreshes the lists and the service codes from the current row.
    void Act_ClasificacionLookup();
    void Actualizalockup() override;
    // "Datos Adicionales...": the classification's own data script.
    void btnDatosAdicionalesClick();
    // Writes the chosen entry's code into the column of that list, only while editing.
    void listaElegida(QComboBox* lista);
    // Whether utility billing is on.
    static bool ServiciosPublicos();

protected:
    void showEvent(QShowEvent* event) override;
    QString siguienteControl(const QString& control) const override;
    void actualizarRutina(const QString& rutina) override;

private:
    void mostrarServicios();
    void habilitarTipoProductor();

    QGroupBox* servicios_ = nullptr;
    QPushButton* adicionales_ = nullptr;
    QList<QComboBox*> listas_;
};

} // namespace masters
