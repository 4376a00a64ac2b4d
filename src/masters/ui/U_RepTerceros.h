#pragma once

#include "masters/TercerosListados.h"
#include "masters/ui/U_RepTercerosComun.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace masters {

// "Listado Terceros": filters, the printed listing in eight layouts, the spreadsheet and the CSV file.
class TfrmRepTerceros : public TDialogoTerceros {
public:
    explicit TfrmRepTerceros(QWidget* parent = nullptr);

    // The one entry of the three outputs: "csv" opens the listing only, "Excel" fills a workbook,
    // anything else prints. False when a filter was refused (after its message).
    bool BtnimprimirClick(const QString& hint);
    void btnCsvClick();
    terceros::FiltrosListado filtros(bool& fechasValidas) const;

    // Where the CSV goes; by default the save dialog (tests answer without it).
    static std::function<QString()>& RutaCsv();
    // The workbook just written, opened with the desktop's program unless tests replace it.
    static std::function<void(const QString&)>& AbrirLibro();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QCheckBox* chk(const char* nombre, const QString& texto);
    void chkVentasClick();
    void rotulosSegunClase();

    QCheckBox* tipos_[terceros::kTiposTercero] = {};
};

} // namespace masters
