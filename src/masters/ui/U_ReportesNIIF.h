#pragma once

#include "app/ui/KVR_MaestraMDCLX.h"
#include "services/U_DatosC_Patron.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace masters {

class TCuentaInforNIIF;

// "Reportes NIIF": the user-defined NIIF reports (headers TReporteNIIF) and their lines
// (TDereporteNIIF); copies a report, lists its design and opens the accounts of a line.
class TReportesNIIF : public app::TfrmMaestraMD, public patron::FormaDuena {
public:
    explicit TReportesNIIF(QWidget* parent = nullptr);
    ~TReportesNIIF() override;

    void FormShow() override;
    void cboxBuscarClick() override;
    void bbtnBuscarClick() override;
    void btnListaClick() override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    void DBNavigatorDeClick(ui::DBNavigator::Button b) override;
    bool DBGdDatosDeKeyDown(int key, Qt::KeyboardModifiers mods) override;
    void CboxBuscarDeClick() override;
    void bbtnBuscarDeClick() override;

    // The code proposed for a new report.
    static QString SiguienteCodigo();
    // While inserting, the highest existing code is refused at once; false when refused.
    bool EdCampo1Exit();
    // Line controls from the current line: kinds, class and which editors are enabled.
    void ActualizaDetalleReporteNIIF();
    void chkCalculaClick();
    void chkacumulaClick();
    // The lines popup: not on a calculated line; false when it was refused.
    bool PopMenuDetPopup();
    void AsignarCuentas1Click();
    void btnImprimirClick();
    void CopiarReporte1Click();

    // The accounts form opened by "Asignar Cuentas" (none before the first use).
    TCuentaInforNIIF* cuentas() const { return cuentas_; }
    QMenu* PopMenuDet() const { return popMenuDet_; }

    // --- the owning form seen by the save rules
    QString Texto(const QString& control) const override;
    void Enfocar(const QString& control) override;
    void Actualizar(const QString& rutina) override;
    int ItemElegido(const QString& combo) const override;
    bool Marcado(const QString& control) const override;
    bool Habilitado(const QString& control) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abrirCabecera(const QString& condicion, const QList<QPair<QString, QVariant>>& params, const QString& orden);
    bool lineaCalculada() const;
    bool teclaEntrada(QWidget* w, int key);

    QCheckBox* ctipo_;
    QLineEdit* fecha_;
    QPlainTextEdit* obs_;
    QCheckBox* chkCalcula_;
    QCheckBox* chkAcumula_;
    QLineEdit* descrip_;
    QLineEdit* formula_;
    QLineEdit* porcentaje_;
    QLineEdit* notas_;
    QComboBox* cna_;
    QPushButton* btnImprimir_;
    QMenu* popMenuDet_;
    TCuentaInforNIIF* cuentas_ = nullptr;
    QString campo_ = QStringLiteral("CODIGOREP");
    QString filtro_;
    std::unique_ptr<patron::FormaRegistrada> registro_;
};

} // namespace masters
