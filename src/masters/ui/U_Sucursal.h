#pragma once

#include "masters/ui/MaestraPatron.h"

class QTabWidget;

namespace masters {

// "Sucursales": the branches of the company on DatosC().TSucursal (the whole table, opened with the
// company), with their city, report folder and allowed warehouses (settings of the branch) and, with
// the cargo module, the accounts and concepts of the cargo business on pages 1 and 2. "&Seleccionar"
// makes the current row the working branch.
class TSucursal : public TMaestraPatron {
public:
    explicit TSucursal(QWidget* parent = nullptr);

    void FormActivate();
    void bbtnBuscarClick() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    void Actualizalockup() override;
    void btnAceptarClick();

    bool Visible(const QString& control) const override;
    bool Marcado(const QString& control) const override;
    void MostrarPagina(const QString& pagina) override;
    void PonerTexto(const QString& control, const QString& texto) override;

    QTabWidget* paginadatos() const { return paginas_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTabWidget* paginas_;
};

} // namespace masters
