#pragma once

#include "masters/ui/MaestraPatron.h"

#include <QDialog>
#include <QVariant>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace masters {

class TTercerosForma;

// The windows that hang off one third party, opened from the popup menu of the form of third
// parties. The opener leaves the current TERID in the form's static `Siguiente` before showing it.

// "Detalle Sucursales del Tercero": branches of one third party over TDatosF.TDeSucTer.
class TDeSucTerForma : public TMaestraPatron {
public:
    explicit TDeSucTerForma(QWidget* parent = nullptr);
    static QVariant Siguiente;
    QVariant TerIdTercero;

    void Act_DSucLookup();
    void Actualizalockup() override { Act_DSucLookup(); }
    void bbtnBuscarClick() override;
    void btnExportaClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    bool Habilitado(const QString& control) const override;
    void abrirTercero();

protected:
    void showEvent(QShowEvent* e) override;
    void actualizarRutina(const QString& rutina) override;
    QString siguienteControl(const QString& control) const override;
};

// "Familiares": family members of one third party over TDatosI.TFamiliar.
class TFamiliares : public TMaestraPatron {
public:
    explicit TFamiliares(QWidget* parent = nullptr);
    static QVariant Siguiente;
    QVariant TerIdTercero;

    void actualizaLoockup();
    void Limpiarcampos();
    void Actualizalockup() override { actualizaLoockup(); }
    void bbtnBuscarClick() override;
    void btnExportaClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    void EdCampo1Exit();
    void abrirTercero();
    // Closing keeps the record and view as they are, and typing in the list does not start a filter.
    void FormClose() override {}
    bool FormKeyPress(const QString&) override { return false; }

protected:
    void showEvent(QShowEvent* e) override;
    void actualizarRutina(const QString& rutina) override;
};

// "Presupuesto de Ventas": the seller's twelve monthly budgets against what was sold.
class TPresVentas : public QDialog {
public:
    explicit TPresVentas(QWidget* parent = nullptr);
    static QVariant Siguiente;
    QVariant TerIdVendedor;
    std::array<double, 12> Ejecutado{};
    // Writes the twelve editors (an empty or unreadable one stores 0).
    void Grabar();
    void cargar();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void porcentaje(int mes);
    std::array<QLineEdit*, 12> edits_{};
    std::array<QLabel*, 12> ejecutados_{}, porcentajes_{};
};

// "Lecturas de Servicios": the initial reading and one reading per month.
class TLectServicios : public QDialog {
public:
    explicit TLectServicios(QWidget* parent = nullptr);
    static QVariant Siguiente;
    QVariant TerIdTercero;
    void limpiar();
    void CargarLecturas();
    void btnAceptarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::array<QLineEdit*, 13> edits_{};
};

// "Historico de Suspensiones": suspends or reinstates a subscriber, optionally with a charge invoice.
class THistoSuspensiones : public QDialog {
public:
    explicit THistoSuspensiones(QWidget* parent = nullptr);
    static QVariant Siguiente;
    static bool SuspenderSiguiente;
    // Set by the form of third parties while it edits the subscriber (its post stores the state).
    static bool EstadoPorLaForma;
    QVariant TerIdTercero;
    bool Suspender = true;
    void btnAceptarClick();
    // However the dialog is cancelled (button, Escape, window close) the check box goes back.
    void reject() override;
    // What the opener does when the user declines or cancels: put the check box back.
    // The opener's, kept across shows (one dialog serves every form of third parties).
    static std::function<void()> Restaurar;
    // After recording: the form of third parties redisplays the record and posts its pending edit.
    static std::function<void()> Refrescar;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void picker(const QString& control);
};

// "Observación de Suspensión": the observation of the subscriber's latest history row.
class TObservHistoSusp : public QDialog {
public:
    explicit TObservHistoSusp(QWidget* parent = nullptr);
    void btnAceptarClick();

protected:
    void showEvent(QShowEvent* e) override;
};

// "Lectura de Cedula": the card reader types its frame into the memo; Enter registers it.
class TLecturaCedulaP : public QDialog {
public:
    explicit TLecturaCedulaP(QWidget* parent = nullptr);
    void BtnAceptarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// Registers the forms above and the vehicles form.
void registrarFormasCompaneros();
// The commands of the popup menu of the form of third parties that open these windows; the form
// calls this once it has built its own popup.
void agregarComandosCompaneros(TTercerosForma* forma);
// Fills the form of third parties from the identity-card reading left in the per-user settings.
void LlenarDesdeCedula(TTercerosForma* forma);

} // namespace masters
