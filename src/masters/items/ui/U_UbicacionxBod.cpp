#include "masters/items/ui/U_UbicacionxBod.h"

#include "masters/datosi/U_DatosI.h"
#include "masters/items/U_ReglasUbicacion.h"
#include "masters/items/ui/U_CajasCodigo.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace masters {

DescriptorMaestra TUbicacionxBod::descriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TUbicacionxBod");
    d.caption = QStringLiteral("Ubicación por Bodega");
    d.dataSet = &DatosI().TUbicacionxBod;
    d.tabla = QStringLiteral("UBICACIONXBOD");
    d.llave = QStringLiteral("UBICACIONXBODID");
    d.campoCodigo = QStringLiteral("UBICACIONXBODID");
    d.captionCodigo = QStringLiteral("Id");
    d.abrirAlCrear = false;
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}, {QStringLiteral("Nombre"), QStringLiteral("DESCRIP")}};
    d.noEncontrado = QStringLiteral("Ubicación por Bodega no Encontrado!!!");
    CampoEnlazado bod;
    bod.control = QStringLiteral("EdBodega");
    bod.boton = QStringLiteral("BtnBodega");
    bod.etiqueta = QStringLiteral("lbnombre");
    bod.caption = QStringLiteral("Bodega");
    bod.tabla = QStringLiteral("BODEGA");
    bod.llave = QStringLiteral("BODID");
    bod.picker = {QStringLiteral("TBodegas"), QStringLiteral("BODEGA"), QStringLiteral("Bodegas"),
                  {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                  {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    bod.soloEditando = true;  // the picker acts only on a row being inserted or edited
    d.enlazados = {bod};
    return d;
}

TUbicacionxBod::TUbicacionxBod(QWidget* parent) : TMaestraPatron(descriptor(), parent)
{
    // The key is kept out of sight; entering it sends the user on to the warehouse.
    EdCampo1()->setVisible(false);
    if (QWidget* etiqueta = detalle()->labelForField(EdCampo1()))
        etiqueta->setVisible(false);
    crearEnlazados();
    EdBodega_ = findChild<QLineEdit*>(QStringLiteral("EdBodega"));
    lbnombre_ = findChild<QLabel*>(QStringLiteral("lbnombre"));
    ui::forceUpperCase(EdBodega_);
    limitarCaja(EdBodega_, 6, true);

    EdUbicacion_ = new QLineEdit(this);
    EdUbicacion_->setObjectName(QStringLiteral("EdUbicacion"));
    detalle()->addRow(QStringLiteral("Ubicación"), EdUbicacion_);
    ui::FieldLink::bind(EdUbicacion_, d_.dataSet, QStringLiteral("UBICACION"));

    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("EdBodega"), QStringLiteral("EdUbicacion")});
    iniciar();
}

QString TUbicacionxBod::consulta() const
{
    return ConsultaUbicacionxBod() + QStringLiteral(" AND u.MATID = :MATID");
}

void TUbicacionxBod::rotular()
{
    db::DataSet* ds = d_.dataSet;
    for (const char* oculto : {"UBICACIONXBODID", "MATID", "BODID"})
        if (db::DataField* f = ds->findField(QLatin1String(oculto)))
            f->setVisible(false);
    if (db::DataField* f = ds->findField(QStringLiteral("codigo")))
        f->setDisplayLabel(QStringLiteral("Código"));
    if (db::DataField* f = ds->findField(QStringLiteral("descrip")))
        f->setDisplayLabel(QStringLiteral("Nombre"));
    if (db::DataField* f = ds->findField(QStringLiteral("UBICACION")))
        f->setDisplayLabel(QStringLiteral("Ubicación"));
}

void TUbicacionxBod::Abrir(const QString& matid)
{
    matid_ = matid;
    filtro_.clear();
    abrirConsulta(consulta() + QStringLiteral(" ORDER BY m.CODIGO"), {{QStringLiteral("MATID"), matid.toLongLong()}});
    rotular();
    cboxBuscar()->setCurrentIndex(0);
    cboxBuscarClick();
    Actualizalockup();
}

void TUbicacionxBod::Actualizalockup()
{
    db::DataSet* ds = d_.dataSet;
    if (ds->state() == db::DataSetState::Insert)
        return;
    EdBodega_->clear();
    lbnombre_->clear();
    if (!ds->isActive() || ds->isEmpty() || ds->field(d_.llave).isNull())
        return;
    EdBodega_->setText(ds->field(QStringLiteral("codigo")).asString().trimmed());
    lbnombre_->setText(ds->field(QStringLiteral("descrip")).asString().trimmed());
}

void TUbicacionxBod::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed().toUpper();
    if (!texto.isEmpty()) {
        db::DataSet* ds = d_.dataSet;
        const bool porNombre = campoBusqueda() == QLatin1String("DESCRIP");
        const QString columna = porNombre ? QStringLiteral("b.NOMBRE") : QStringLiteral("b.CODIGO");
        const QString anterior = filtro_;
        const QString sqlAnterior = ds->commandText();
        filtro_ = (porNombre ? QStringLiteral("NOMBRE = ") : QStringLiteral("CODIGO = ")) + texto;
        QList<QPair<QString, QVariant>> params = {{QStringLiteral("MATID"), matid_.toLongLong()}};
        QString sql = consulta();
        if (texto != QLatin1String("*")) {
            sql += QStringLiteral(" AND ") + columna + QStringLiteral(" LIKE :TEXTO");
            params.append({QStringLiteral("TEXTO"), texto + QLatin1Char('%')});
        }
        abrirConsulta(sql + QStringLiteral(" ORDER BY ") + columna, params);
        if (ds->isEmpty()) {
            dialogs::current().warning(d_.noEncontrado);
            filtro_ = anterior;
            // The previous statement kept only its item condition (and no typed text).
            abrirConsulta(sqlAnterior.contains(QLatin1String(":TEXTO")) ? consulta() + QStringLiteral(" ORDER BY m.CODIGO") : sqlAnterior,
                          {{QStringLiteral("MATID"), matid_.toLongLong()}});
        }
        rotular();
        if (vistaGrid() && !filtro_.trimmed().isEmpty())
            lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
    }
    app::TfrmMaestra::bbtnBuscarClick();
    Actualizalockup();
}

void TUbicacionxBod::btnListaClick()
{
    TMaestraPatron::btnListaClick();
    if (vistaGrid() && !filtro_.trimmed().isEmpty())
        lbltitulo()->setText(QStringLiteral("Modo Filtrado ") + filtro_);
    Actualizalockup();
}

void TUbicacionxBod::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    db::DataSet* ds = d_.dataSet;
    if (b == ui::DBNavigator::Insert && ds->state() == db::DataSetState::Insert) {
        EdBodega_->clear();
        lbnombre_->clear();
        ds->field(QStringLiteral("MATID")).setValue(matid_.toLongLong());
        EdBodega_->setFocus();
    } else if (b != ui::DBNavigator::Insert) {
        Actualizalockup();
    }
}

void TUbicacionxBod::Mostrar(const QString& matid, QWidget* parent)
{
    TUbicacionxBod v(parent);
    v.setWindowFlag(Qt::Dialog);
    v.Abrir(matid);
    v.setWindowModality(Qt::ApplicationModal);
    v.show();
    while (v.isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace masters
