#pragma once

#include "app/ui/KVR_MaestraCLX.h"
#include "sales/U_BusquedaArticulos.h"
#include "services/U_DatosC_Patron.h"

#include <QHash>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QGroupBox;
class QAction;
class QPushButton;

namespace masters {

// "Artículos": the items of the company with their data of the working branch, and the item picker
// of the whole program (Tab returns the current code in TGlobalC::CodigoSeleccionado). The save and
// delete rules live in the module's core and read this form's free boxes through the owning-form
// registry.
class TArticulos : public app::TfrmMaestra, public patron::FormaDuena {
public:
    explicit TArticulos(QWidget* parent = nullptr);
    ~TArticulos() override;

    // Kind of caller for one showing: "F" invoicing, "FV" sales invoice with finished products only.
    QString OrigenLlamada;
    double PrecioBase = 0;
    double PrecioMayorBase = 0;
    QString DecimalesRedondeo = QStringLiteral("2");
    QString CamposBusqueda;
    QString DescripcionFiltro;

    // patron::FormaDuena
    QString Texto(const QString& control) const override;
    void Enfocar(const QString& control) override;
    void Actualizar(const QString& rutina) override;
    void PonerTexto(const QString& control, const QString& texto) override;
    bool Marcado(const QString& control) const override;
    int ItemElegido(const QString& control) const override;
    void MostrarPagina(const QString& pagina) override;

    // Fills the free boxes of the detail view from the current item.
    void ActualizalockupArticulos();
    void Listabase();
    void Factores();

    void FormShow() override;
    void FormClose() override;
    void btnListaClick() override;
    void btnExportaClick() override;
    void cboxBuscarClick() override;
    void bbtnBuscarClick() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers mods) override;
    bool FormKeyPress(const QString& text) override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button button) override;
    void DBNavigatorClick(ui::DBNavigator::Button button) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* caja(const char* nombre, int largo = 0, bool mayusculas = false);
    QLineEdit* cajaCampo(const char* nombre, const char* campo, int largo, bool mayusculas);
    void construir();
    void abrirInicial();
    void limpiarLibres();
    void entrarNumero(QLineEdit* e);
    void salirNumero(QLineEdit* e);
    void picker(const char* caja, const char* forma);
    bool teclaCaja(QLineEdit* e, int key);
    void aplicarPermisos();
    // The popup menu of the list and its entries (U_ArticulosMenu.cpp).
    void crearMenu();
    bool popMenuPopup();
    void ATotalesMesClick();
    void ExistenciaporBodega1Click();
    void BtnExistenciaClick();
    void SaldoDisponible1Click();
    void VerPorcentajesdeUtilidad1Click();
    void RecalcularArtculo1Click();
    void CambiarFactorUnidadMayor1Click();
    void existenciaBodegas();
    QString matidActual() const;
    void enfocarGrilla();
    // The companions of the item, its files and its additional data (U_ArticulosAcciones.cpp).
    void crearArchivos();
    void PreciodeVentaalPublico1Click();
    void ExistenciaporPrecios1Click();
    void CdigosdeBarra1Click();
    void CdigosporProveedor1Click();
    void UbicacinporBodega1Click();
    void CombosdeArticulos1Click();
    void CombodeInventario1Click();
    void DatosAdicionales1Click();
    void CopiarArticulocomo1Click();
    void CrearTallasyColores1Click();
    void combo(bool inventario);
    void BtnScriptClick();
    void BtnArchivoClick();
    void DBRutaFotoExit();
    void btnBtnopenClick();
    void mostrarFoto();
    QAction* PreciodeVentaalPublico1_ = nullptr;
    QAction* ExistenciaporPrecios1_ = nullptr;
    QAction* UbicacinporBodega1_ = nullptr;
    QAction* CombosdeArticulos1_ = nullptr;
    QAction* CombodeInventario1_ = nullptr;
    QLabel* imgfoto_ = nullptr;
    QLabel* lfoto_ = nullptr;

    QTabWidget* PaginaDatos_ = nullptr;
    QGroupBox* gprecios_ = nullptr;
    QWidget* Pnlnvdef_ = nullptr;
    QGroupBox* gpcostos_ = nullptr;
    QGroupBox* existencias_ = nullptr;
    QPushButton* BtnExistencia_ = nullptr;
    QAction* ATotalesMes_ = nullptr;
    QAction* ExistenciaporBodega1_ = nullptr;
    QAction* SaldoDisponible1_ = nullptr;
    QAction* VerPorcentajesdeUtilidad1_ = nullptr;
    bool verPorcentajes_ = false;  // the user may see profit percentages
    bool verExistencias_ = true;   // the user may see stock
    QLabel* existencia_ = nullptr;
    QLabel* LbNomGrupo_ = nullptr;
    QLabel* LbIva_ = nullptr;
    QHash<QString, QString> siguiente_;  // Enter moves from the box to this one
    QString grupoAnterior_;
    int tipoSerialAnterior_ = -2;
    patron::FormaRegistrada* registro_ = nullptr;
    sales::ConsultaLista ultimaConsulta_;  // what the list shows; a search that finds nothing goes back to it
};

} // namespace masters
