#pragma once

#include "masters/ui/MaestraPatron.h"

class QTabWidget;

namespace masters {

// "Vehiculos": the vehicles of road transport over TDatosI.TVehiculo; line, colour and the four
// third parties are typed as codes that the dataset's save rule resolves.
class TvehiculosF : public TMaestraPatron {
public:
    explicit TvehiculosF(QWidget* parent = nullptr);

    void Act_VehLookup();
    void Actualizalockup() override { Act_VehLookup(); }
    void bbtnBuscarClick() override;
    void btnExportaClick() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    void MostrarPagina(const QString& pagina) override;
    void PonerTexto(const QString& control, const QString& texto) override;

protected:
    void actualizarRutina(const QString& rutina) override;

private:
    QTabWidget* paginas_ = nullptr;
};

} // namespace masters
