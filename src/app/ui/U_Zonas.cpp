#include "app/ui/U_Zonas.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "ui/FieldLink.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace app {

TZonas::TZonas(QWidget* parent) : TfrmMaestra(parent)
{
    setObjectName(QStringLiteral("TZonas"));
    setWindowTitle(QStringLiteral("Zonas"));
    ds_.setDatabase(&DatosC().BDActual);
    // The grid shows code and name; the surrogate key stays out of sight.
    db::FieldDef id{QStringLiteral("ZONAID"), db::FieldType::Integer, 0, true};
    id.visible = false;
    ds_.addField(id);
    db::FieldDef codigo{QStringLiteral("CODIGO"), db::FieldType::String};
    codigo.displayLabel = QStringLiteral("Código");
    codigo.displayWidth = 100;
    ds_.addField(codigo);
    db::FieldDef nombre{QStringLiteral("NOMBRE"), db::FieldType::String};
    nombre.displayLabel = QStringLiteral("Nombre");
    nombre.displayWidth = 400;
    ds_.addField(nombre);
    ds_.setUpdateTable(QStringLiteral("ZONAS"));
    ds_.beforePost = [this](db::DataSet& d) {
        if (d.field(QStringLiteral("CODIGO")).asString().trimmed().isEmpty()) {
            dialogs::current().warning(QStringLiteral("Debe asignar un Código a la Zona"));
            EdCampo1()->setFocus();
            throw db::Abort();
        }
    };
    ds_.afterPost = [](db::DataSet& d) { d.applyUpdates(0); };
    ds_.afterDelete = [](db::DataSet& d) { d.applyUpdates(0); };
    setEtiquetaCampo1(QStringLiteral("Código"));
    edNombre_ = new QLineEdit(this);
    edNombre_->setObjectName(QStringLiteral("EdNombre"));
    edNombre_->setMaxLength(60);
    detalle()->addRow(QStringLiteral("Nombre"), edNombre_);
    cboxBuscar()->addItems({QStringLiteral("Código"), QStringLiteral("Nombre")});
    abrir(QString());
    enlazar(&ds_, QStringLiteral("CODIGO"));
    EdCampo1()->setMaxLength(10);
    ui::FieldLink::bind(edNombre_, &ds_, QStringLiteral("NOMBRE"));
    cboxBuscar()->setCurrentIndex(0);
    cboxBuscarClick();
}

void TZonas::abrir(const QString& filtro)
{
    ds_.close();
    ds_.clearParams();
    QString sql = QStringLiteral("SELECT ZONAID, CODIGO, NOMBRE FROM ZONAS");
    const bool filtrado = !filtro.isEmpty() && filtro != QLatin1String("*");
    if (filtrado)
        sql += campo_ == QLatin1String("CODIGO") ? QStringLiteral(" WHERE CODIGO LIKE :TEXTO")
                                                 : QStringLiteral(" WHERE UPPER(NOMBRE) LIKE UPPER(:TEXTO)");
    ds_.setCommandText(sql + QStringLiteral(" ORDER BY CODIGO"));
    if (filtrado)
        ds_.setParam(QStringLiteral("TEXTO"), filtro + QLatin1Char('%'));
    ds_.open();
}

void TZonas::FormShow()
{
    // Shown again after closing: the list is read afresh.
    abrir(filtro_);
    TfrmMaestra::FormShow();
}

void TZonas::cboxBuscarClick()
{
    campo_ = cboxBuscar()->currentIndex() == 1 ? QStringLiteral("NOMBRE") : QStringLiteral("CODIGO");
    ds_.setIndexFieldNames(campo_);
    TfrmMaestra::cboxBuscarClick();
}

void TZonas::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed();
    if (!texto.isEmpty()) {
        abrir(texto);
        if (ds_.isEmpty()) {
            dialogs::current().information(QStringLiteral("Dato no Encontrado!!!"));
            abrir(filtro_);
        } else {
            filtro_ = texto;
            if (vistaGrid())
                lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + campo_ + QLatin1Char('=') + texto);
        }
    }
    TfrmMaestra::bbtnBuscarClick();
}

} // namespace app
