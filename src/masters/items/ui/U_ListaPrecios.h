#pragma once

#include "app/ui/KVR_MaestraMDCLX.h"
#include "services/U_DatosC_Patron.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace masters {

// "Lista de Precios": the price lists of the active module (inventory, or invoicing for every other
// module) with their item prices, the copy of a list under a new code and the import of prices from
// a text file.
class TListaPre : public app::TfrmMaestraMD, public patron::FormaDuena {
public:
    explicit TListaPre(QWidget* parent = nullptr);
    ~TListaPre() override;

    void FormShow() override;
    void cboxBuscarClick() override;
    void bbtnBuscarClick() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    bool DBNavigatorDeBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorDeClick(ui::DBNavigator::Button b) override;
    void btnListaDeClick() override;
    void bbtnBuscarDeClick() override;
    // Item code and name of the current line in the lines' detail view.
    void ActualizalockupDeListaPre();
    void EdArticuloExit();
    void btnBtnArticuloClick();
    void CopiarListadePrecioComo1Click();
    void BtnImportarClick();
    // False (after its warning) when another workstation took the new list's code meanwhile.
    bool EdCampo1Exit();

    QString Texto(const QString& control) const override;
    void Enfocar(const QString& control) override;
    void Actualizar(const QString& rutina) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void reabrir();
    QLineEdit* EdArticulo_;
    QLabel* LblNomArticulo_;
    QLineEdit* EdPrecio_;
    QLineEdit* EdPrecioM_;
    QLineEdit* DBObservaciones_;
    QString campo_ = QStringLiteral("CODIGO");
    QString filtro_;
    std::unique_ptr<patron::FormaRegistrada> registro_;
};

// "Copiar Lista de Precio Como": the current list copied under a new code and description.
class TCopiarListaPreComo : public QDialog {
public:
    explicit TCopiarListaPreComo(QWidget* parent = nullptr);
    void btnAceptarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* EdCodigo_;
    QLineEdit* EdDescrip_;
    QPushButton* btnAceptar_;
};

// "Importar Articulos": item prices of a text file into the current list.
class TImportarArtLista : public QDialog {
public:
    explicit TImportarArtLista(QWidget* parent = nullptr);
    void btnImportarClick();
    void btnDirecClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* EdArchivo_;
    QPushButton* btnImportar_;
};

} // namespace masters
