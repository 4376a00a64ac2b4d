#pragma once

// The small dialogs of the form of third parties. Each works on the current row of
// TDatosF::TTerceros (or the TERID handed to it) and refreshes that dataset after writing.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}
namespace ui {
class DataGrid;
}

namespace masters {

// "Estadisticas del Tercero": the last purchase and sale, recomputed by "Actualizar".
class TEstadisticasTerc : public QDialog {
public:
    explicit TEstadisticasTerc(QWidget* parent = nullptr);
    void FormShow();
    void btnActualizarClick();

private:
    void poner(bool compra, const QString& fecha, double valor, const QString& numero);
    QLabel *fechaCom_, *valorCom_, *numCom_, *fechaVen_, *valorVen_, *numVen_;
    double vrCom_ = 0, vrVen_ = 0;
};

// "Nombre del Tercero": the tax name's four parts.
class TNombresTer : public QDialog {
public:
    explicit TNombresTer(QWidget* parent = nullptr);
    void FormShow();
    void BtnAceptarClick();

private:
    QLineEdit *nombre1_, *nombre2_, *apellido1_, *apellido2_;
};

// "Inactivar Tercero" / "Activar Tercero": the reason and date, written with their history.
class TConfMotivInacTer : public QDialog {
public:
    explicit TConfMotivInacTer(QWidget* parent = nullptr);
    QString Inactivo;  // handed by the opener: "S" activates, anything else inactivates
    void FormShow();
    void EdMotivoExit();
    void BtnMotivoClick();
    void BtnAceptarClick();

private:
    QLineEdit *fecha_, *motivo_;
    QLabel* descripcion_;
};

// "Fiador": the guarantor's data of a third party.
class TFiador : public QDialog {
public:
    explicit TFiador(QWidget* parent = nullptr);
    long long Terid = 0;
    void FormShow();
    void EdEmailExit();
    void BtnAceptarClick();

private:
    QLineEdit *nit_, *nombre_, *direccion_, *telefono_, *email_;
};

// "Clave Vendedor Touch": the seller's touch password; the stored one is never shown.
class TClaveTouch : public QDialog {
public:
    explicit TClaveTouch(QWidget* parent = nullptr);
    void FormShow();
    void ChkMostrarClick();
    void CambiarContrasena();
    void BtnAceptarClick();

private:
    QLineEdit *clave_, *anterior_, *nueva_, *confirmar_;
    QCheckBox* mostrar_;
    QGroupBox* cambiar_;
    QPushButton* aceptar_;
};

// "Historial de Contacto No.": the CRM calls of the third party, read-only.
class THistorialCRMTer : public QDialog {
public:
    THistorialCRMTer(db::DataSet& llamadas, QWidget* parent = nullptr);
    void FormShow(const QString& nit);
    void MostrarLlamada();

private:
    db::DataSet& llamadas_;
    ui::DataGrid* grid_;
    QLabel* detalle_;
    QComboBox* clasificacion_;
};

} // namespace masters
