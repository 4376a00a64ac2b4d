#pragma once

#include "app/ui/KVR_MaestraCLX.h"
#include "db/DataSet.h"

class QLineEdit;

namespace app {

// "Zonas": the geographic zones of third parties, by code or name.
class TZonas : public TfrmMaestra {
public:
    explicit TZonas(QWidget* parent = nullptr);

    void FormShow() override;
    void cboxBuscarClick() override;
    void bbtnBuscarClick() override;

    db::DataSet& TZonasDatos() { return ds_; }

private:
    void abrir(const QString& filtro);

    db::DataSet ds_;
    QLineEdit* edNombre_;
    QString campo_ = QStringLiteral("CODIGO");
    QString filtro_;
};

} // namespace app
