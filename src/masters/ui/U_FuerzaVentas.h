#pragma once

#include "masters/ui/MaestraPatron.h"

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QListWidget;

namespace masters {

// Check-list picker of zones: takes the current list ("01,05,") in TGlobalC::CodigoSeleccionado and
// leaves the ticked codes there, each followed by a comma; Cancel leaves the value as it was.
class TSelecZonas : public QDialog {
public:
    explicit TSelecZonas(QWidget* parent = nullptr);
    // Fills the list from the zones, ticking the codes of the current list.
    void cargar();
    // The ticked codes, each followed by a comma, as "&Aceptar" leaves them.
    QString elegidas() const;
    void btnAceptarClick();
    QListWidget* lista() const { return lista_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* lista_;
};

// The route programme of users: the zones a user covers on a day.
class TUsuRuta : public TMaestraPatron {
public:
    explicit TUsuRuta(QWidget* parent = nullptr);
    void Act_UsuRutaLookup();
    void Actualizalockup() override;
    void btnZonasClick();
    void cboxBuscarClick() override;
    void bbtnBuscarClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;

protected:
    void actualizarRutina(const QString& rutina) override;

private:
    TSelecZonas* zonas_ = nullptr;
};

// The zone a seller covers on each weekday; as a picker it gives the zone code.
class TZonaVenDia : public TMaestraPatron {
public:
    explicit TZonaVenDia(QWidget* parent = nullptr);
    void Act_ZonaVenDiaLookup();
    void Actualizalockup() override;
    void cboxBuscarClick() override;
    void bbtnBuscarClick() override;
    void btnExportaClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    int ItemElegido(const QString& combo) const override;
};

// The sellers of one customer, whose TERID the opener puts in TerIdCliente before showing it.
class TClienteVend : public TMaestraPatron {
public:
    explicit TClienteVend(QWidget* parent = nullptr);
    QVariant TerIdCliente;
    // The customer the next show opens (set by the third parties form before it opens this one).
    static QVariant ClienteSiguiente;
    // Opens the customer's sellers; the caption names the customer.
    void abrirCliente();
    void actualizaLoockup();
    void Actualizalockup() override;
    void bbtnBuscarClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;

protected:
    void showEvent(QShowEvent* event) override;
    void actualizarRutina(const QString& rutina) override;
};

} // namespace masters
