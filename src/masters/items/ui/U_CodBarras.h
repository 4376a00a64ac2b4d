#pragma once

#include "app/ui/KVR_MaestraCLX.h"
#include "services/U_DatosC_Patron.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace masters {

// "Códigos de Barras de Artículo": the further barcodes of the current item (TDatosF.TDeMatBarra),
// one per size and colour where items are kept so. The save rules read its size and colour boxes.
class TDeMatBarra : public app::TfrmMaestra, public patron::FormaDuena {
public:
    explicit TDeMatBarra(QWidget* parent = nullptr);
    ~TDeMatBarra() override;

    void FormShow() override;
    void btnListaClick() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    // Size and colour codes and names of the current row.
    void Act_Lookup();
    void btntallaClick();
    void BtncolorClick();

    QString Texto(const QString& control) const override;
    void Enfocar(const QString& control) override;
    void Actualizar(const QString& rutina) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void salirCodigo(QLineEdit* e, QLabel* l, const char* tabla, const char* codigo, const char* nombre);
    void elegir(QLineEdit* e, QLabel* l, const char* clase, const char* tabla, const char* codigo, const char* nombre,
                const QString& titulo);
    QWidget* pntallacolor_;
    QLineEdit* Edtalla_;
    QLineEdit* Edcolor_;
    QLabel* Lbtalla_;
    QLabel* Lbcolor_;
    std::unique_ptr<patron::FormaRegistrada> registro_;
};

// "Códigos de Proveedor de Artículo": the suppliers of the current item with their own code for it
// and the last purchase from each (TDatosF.TDeMatProv).
class TDeMatProv : public app::TfrmMaestra, public patron::FormaDuena {
public:
    explicit TDeMatProv(QWidget* parent = nullptr);
    ~TDeMatProv() override;

    void FormShow() override;
    void btnListaClick() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    // Supplier NIT and name of the current row.
    void ActualizalockupDeMatProv();
    void BtnprovedorClick();

    QString Texto(const QString& control) const override;
    void Enfocar(const QString& control) override;
    void Actualizar(const QString& rutina) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EdNitTerExit();
    QLineEdit* EdNitTer_;
    QLabel* lblNomTer_;
    QLineEdit* EdCodigo_;
    std::unique_ptr<patron::FormaRegistrada> registro_;
};

// "Copiar Articulo como...": a new item as a copy of the current one under a new code.
class TCopiarArtComo : public QDialog {
public:
    explicit TCopiarArtComo(QWidget* parent = nullptr);
    void btnAceptarClick();
    QLineEdit* EdCodigo() const { return EdCodigo_; }
    QLineEdit* EdDescrip() const { return EdDescrip_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* EdCodigo_;
    QLineEdit* EdDescrip_;
    QPushButton* btnAceptar_;
};

} // namespace masters
