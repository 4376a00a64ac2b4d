#pragma once

#include "ui/DBNavigator.h"
#include "ui/DataGrid.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class Database;
}

namespace app {

// The general lookup: lists a dataset the caller prepared, sorts and filters it by up to five of
// its columns and hands back the code of the row picked. Only a grid view, no editing.
class TfrmMaestraSel : public QDialog {
public:
    // Where the picked code goes (the picked code of the shared services module), wired at start-up.
    static std::function<void(const QString&)>& codigoSeleccionado();

    explicit TfrmMaestraSel(QWidget* parent = nullptr);
    ~TfrmMaestraSel() override;

    // --- set by the caller before showing
    db::DataSet* DataSetSel = nullptr;
    std::array<QString, 7> Campo;   // Campo1 to Campo7, filled from the first without gaps
    std::array<QString, 7> Titulo;  // Titulo1 to Titulo5 are also the selector entries
    std::array<int, 7> Ancho{};     // 0 keeps the default width
    QString CampoRetorno;           // returned instead of Campo1 once, then cleared
    QLabel* lbltitulo() const { return lbltitulo_; }

    // The code picked at the last close, empty when the form was left without picking.
    const QString& codigo() const { return codigo_; }
    bool elegido() const { return elegido_; }

    ui::DataGrid* DBGdDatos() const { return grid_; }
    QLineEdit* EdBuscar() const { return edBuscar_; }
    QComboBox* cboxBuscar() const { return cboxBuscar_; }
    ui::DBNavigator* DBNavigator() const { return navigator_; }
    bool keyPreview() const { return keyPreview_; }

    virtual void FormShow();
    virtual void cboxBuscarClick();
    virtual void bbtnBuscarClick();
    virtual void btnExportaClick();
    virtual void GridExcelClick();
    virtual void FormClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool Teclas_Comunes(int key);
    // Number of selector entries and of grid columns this form offers.
    virtual int entradasSelector() const { return 5; }
    QString campoOrden() const;

    QWidget* pnBarra_;
    QToolButton* btnExporta_;
    QLabel* lbltitulo_;
    ui::DBNavigator* navigator_;
    QLineEdit* edBuscar_;
    QComboBox* cboxBuscar_;
    QPushButton* bbtnBuscar_;
    QPushButton* gridExcel_;
    ui::DataGrid* grid_;
    bool keyPreview_ = true;
    QString codigo_;
    bool elegido_ = false;
};

// The lookup of a third party's accounts: searches by moving to the first match instead of
// filtering, and the pick shows the account's balances without closing.
class TfrmMaestraSelTer : public TfrmMaestraSel {
public:
    // Shows the monthly balances of the picked account for the current third party.
    static std::function<void(const QString& cuenta)>& mostrarSaldos();
    // TERID of the third party whose accounts are listed; the form that opens the lookup sets it.
    static int& tercero();

    explicit TfrmMaestraSelTer(QWidget* parent = nullptr);
    void bbtnBuscarClick() override;
    void btnExportaClick() override;
    void FormClose() override;

protected:
    int entradasSelector() const override { return 3; }
};

// Record pickers: prepare a lookup over a dataset and show it modally; the code picked comes back
// through TfrmMaestraSel::codigoSeleccionado(). Each returns the code picked, or nothing when the
// lookup was left without picking.
namespace pickers {

// Display formats of the fields after the first up to `hasta` (1-based, inclusive): amounts with
// two decimals, integers grouped.
void formatearCampos(db::DataSet& ds, int hasta);

std::optional<QString> SeleccionarDataSet(db::DataSet& ds, const QString& titulo, const QStringList& campos,
                                          const QStringList& titulos);
std::optional<QString> SeleccionarDataSetFuente(db::DataSet& ds, const QString& titulo, const QStringList& campos,
                                                const QStringList& titulos, int alturaFuente);
std::optional<QString> SeleccionarDataSet5(db::DataSet& ds, const QString& titulo, const QStringList& campos,
                                           const QStringList& titulos, const QList<int>& anchos);
std::optional<QString> SeleccionarDataSet7(db::DataSet& ds, const QString& titulo, const QStringList& campos,
                                           const QStringList& titulos, const QList<int>& anchos);
std::optional<QString> SeleccionarTercero(db::DataSet& ds, const QString& titulo, const QStringList& campos,
                                          const QStringList& titulos, const QList<int>& anchos);
// Lists the given columns of every row of a table (fixed identifiers of the caller; anything else
// is refused) in the shared selection dataset.
std::optional<QString> SeleccionarTabla(db::Database& db, db::DataSet& seleccion, const QString& tabla,
                                        const QString& titulo, const QStringList& campos, const QStringList& titulos);

// The lookups in use (created on first use and kept, as the system keeps them).
TfrmMaestraSel& frmMaestraSel();
TfrmMaestraSelTer& frmMaestraSelTer();
// Tests and the shutdown drop them.
void liberar();

} // namespace pickers

} // namespace app
