#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace db {
class DataSet;
}

namespace app {

// "Saldo de la Cuenta": debits, credits and running balance of one ledger account per period
// ("00 - Inicial" to "13 - Cierres"), of the current branch (TDatosC.QSalCtaSuc) and of all
// branches (TDatosC.QSalCtaTot). The caller fills both datasets and the account inputs before
// showing it; closing the form closes both datasets.
class TSaldoCta : public QDialog {
public:
    explicit TSaldoCta(QWidget* parent = nullptr);

    // The form made on first use, owned by the application's main window.
    static TSaldoCta& instancia();
    // Installs the balances of the third parties' accounts lookup behind its hook.
    static void registrar();
    // The lookup's route: the picked account's figures for the third party of the lookup, in the
    // fiscal year, current branch and all branches; shown with the plain labels and one page.
    static void MostrarSaldosTercero(const QString& cuenta, int terid);

    // Inputs: the account's key (as text; empty reads as "0") and code.
    QString PUCID;
    QString CODIGO;

    QLineEdit* DBCodigo() const { return dbCodigo_; }
    QLineEdit* DBNombre() const { return dbNombre_; }
    QLabel* lblCodCta() const { return lblCodCta_; }
    QLabel* lbNomCta() const { return lbNomCta_; }
    QTabWidget* PageControl() const { return paginas_; }
    // The caller either shows the chart of accounts' code and name or fills the plain labels.
    void usarEtiquetas(bool etiquetas);
    void mostrarTodasSucursales(bool mostrar);

    void btnGridExcelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void llenar(QTableWidget* grid, db::DataSet& ds);

    QLineEdit* dbCodigo_;
    QLineEdit* dbNombre_;
    QLabel* lblCodCta_;
    QLabel* lbNomCta_;
    QTabWidget* paginas_;
    QTableWidget* gridSuc_;
    QTableWidget* gridTot_;
};

} // namespace app
