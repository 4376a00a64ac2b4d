#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace app {

// "Actualizar Valor Base Documentos de Crédito": picks the company of an earlier year and connects
// its database as the previous-year connection.
class TactbaseCR : public QDialog {
public:
    explicit TactbaseCR(QWidget* parent = nullptr);

    QTableWidget* GrdEmpresas = nullptr;
    QPushButton* btnTrasladar = nullptr;
    QPushButton* btnCancelar = nullptr;

    // Refills the list with the companies of years before the working one.
    void Cargar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void btnTrasladarClick();
    void btnCancelarClick();
};

// Raised by the dialog when the previous-year company is connected; the command clears it first.
bool& EmpresaAnteriorConectada();
// The database path of a company row: "server:file" with a server, the file alone without.
QString RutaEmpresaAnterior(const QString& servidor, const QString& archivo);

} // namespace app
