#include "masters/lotes/ui/U_CombosArt.h"
#include "masters/lotes/ui/U_LotesComun.h"

#include "app/ui/KVR_MaestraSel.h"
#include "masters/datosi/U_DatosI.h"
#include "masters/lotes/U_Lotes.h"
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Combos.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace masters {

DescriptorMaestra TComboBase::descriptorDe(Clase clase)
{
    DescriptorMaestra d;
    d.abrirAlCrear = false;
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("codigo")}, {QStringLiteral("Nombre"), QStringLiteral("descrip")}};
    d.noEncontrado = QStringLiteral("Artículo de Combo no Encontrado!!!");
    d.captionCodigo = QStringLiteral("Id");
    switch (clase) {
    case Clase::Combo:
        d.clase = QStringLiteral("TComboArt");
        d.caption = QStringLiteral("Combo de Artículo");
        d.dataSet = &DatosF().TComboMat;
        d.tabla = QStringLiteral("COMBOMAT");
        d.llave = QStringLiteral("COMBOMATID");
        d.campoCodigo = QStringLiteral("COMBOMATID");
        d.derechoInsertar = QStringLiteral("CA1");
        d.derechoEditar = QStringLiteral("CA2");
        d.derechoEliminar = QStringLiteral("CA4");
        break;
    case Clase::Inventario:
        d.clase = QStringLiteral("TComboArtInv");
        d.caption = QStringLiteral("Combo de Inventario");
        d.dataSet = &DatosI().TComboMatInv;
        d.tabla = QStringLiteral("COMBOMATINV");
        d.llave = QStringLiteral("COMBOMATINVID");
        d.campoCodigo = QStringLiteral("COMBOMATINVID");
        break;
    case Clase::Presupuesto:
        d.clase = QStringLiteral("TPresuCombo");
        d.caption = QStringLiteral("Presupuesto Unitario del Combo");
        d.dataSet = &DatosF().TPresuCombo;
        d.tabla = QStringLiteral("DEKDXCOMBO");
        d.llave = QStringLiteral("DEKDXCOMBOID");
        d.campoCodigo = QStringLiteral("DEKDXCOMBOID");
        d.derechoInsertar = d.derechoEditar = d.derechoEliminar = QStringLiteral("642");
        break;
    }
    return d;
}

TComboBase::TComboBase(Clase clase, QWidget* parent) : TMaestraPatron(descriptorDe(clase), parent), clase_(clase)
{
    using namespace lotesui;
    EdCampo1()->setVisible(false);
    auto* filaArt = new QHBoxLayout;
    EdArticulo_ = edit(this, "EdArticulo", 15);
    ui::forceUpperCase(EdArticulo_);
    QPushButton* btnArt = boton(this, "btnArticulo", QStringLiteral("..."));
    lbnombre_ = new QLabel(this);
    lbnombre_->setObjectName(QStringLiteral("lbnombre"));
    filaArt->addWidget(EdArticulo_);
    filaArt->addWidget(btnArt);
    filaArt->addWidget(lbnombre_, 1);
    detalle()->addRow(QStringLiteral("Código"), filaArt);
    connect(btnArt, &QPushButton::clicked, this, [this] { ElegirComponente(); });
    QStringList orden = {QStringLiteral("EdArticulo")};
    if (clase == Clase::Combo) {
        pntallacolor_ = new QWidget(this);
        pntallacolor_->setObjectName(QStringLiteral("pntallacolor"));
        auto* f = new QFormLayout(pntallacolor_);
        f->setContentsMargins(0, 0, 0, 0);
        Edtalla_ = edit(pntallacolor_, "Edtalla", 2);
        Edcolor_ = edit(pntallacolor_, "Edcolor", 2);
        ui::forceUpperCase(Edtalla_);
        ui::forceUpperCase(Edcolor_);
        Lbtalla_ = new QLabel(pntallacolor_);
        Lbtalla_->setObjectName(QStringLiteral("Lbtalla"));
        Lbcolor_ = new QLabel(pntallacolor_);
        Lbcolor_->setObjectName(QStringLiteral("Lbcolor"));
        auto* ht = new QHBoxLayout;
        ht->addWidget(Edtalla_);
        ht->addWidget(Lbtalla_, 1);
        auto* hc = new QHBoxLayout;
        hc->addWidget(Edcolor_);
        hc->addWidget(Lbcolor_, 1);
        f->addRow(QStringLiteral("Talla"), ht);
        f->addRow(QStringLiteral("Color"), hc);
        detalle()->addRow(pntallacolor_);
        orden << QStringLiteral("Edtalla") << QStringLiteral("Edcolor");
    }
    auto* cantidad = edit(this, "Edcantidad");
    ui::FieldLink::bind(cantidad, d_.dataSet, QStringLiteral("CANTIDAD"));
    detalle()->addRow(QStringLiteral("Cantidad Detal"), cantidad);
    orden << QStringLiteral("Edcantidad");
    if (clase == Clase::Combo) {
        auto* precio = edit(this, "DBprecio");
        ui::FieldLink::bind(precio, d_.dataSet, QStringLiteral("PRECIOC"));
        detalle()->addRow(QStringLiteral("Vr. Unidad"), precio);
        orden << QStringLiteral("DBprecio");
    }
    ordenEntrada(orden);
    iniciar();
}

QString TComboBase::consulta() const
{
    switch (clase_) {
    case Clase::Combo:
        return sales::combos::ConsultaComboMat() + QStringLiteral(" AND c.MATID = :ID");
    case Clase::Inventario:
        return QStringLiteral("SELECT c.*, m.codigo, m.descrip FROM COMBOMATINV c, material m WHERE c.matidhijo=m.matid AND c.MATID = :ID");
    case Clase::Presupuesto:
        return sales::combos::ConsultaPresuCombo() + QStringLiteral(" AND c.DEKARDEXID = :ID");
    }
    return QString();
}

void TComboBase::Abrir(const QString& id)
{
    id_ = id;
    if (clase_ == Clase::Combo)
        pntallacolor_->setVisible(lotes::Bandera(QStringLiteral("GLOTETALLACOLOR")));
    abrirConsulta(consulta() + QStringLiteral(" ORDER BY m.codigo"), {{QStringLiteral("ID"), id.toLongLong()}});
    db::DataSet* ds = d_.dataSet;
    for (const char* oculto : {"COMBOMATID", "COMBOMATINVID", "DEKDXCOMBOID", "MATID", "MATIDHIJO", "DEKARDEXID", "TALLAID",
                               "COLORID", "PRECIOC", "COSTO", "nomcolor", "nomtalla"})
        if (db::DataField* f = ds->findField(QLatin1String(oculto)))
            f->setVisible(false);
    if (db::DataField* f = ds->findField(QStringLiteral("codigo")))
        f->setDisplayLabel(QStringLiteral("Código"));
    if (db::DataField* f = ds->findField(QStringLiteral("descrip")))
        f->setDisplayLabel(QStringLiteral("Nombre"));
    if (db::DataField* f = ds->findField(QStringLiteral("CANTIDAD")))
        f->setDisplayLabel(QStringLiteral("Cantidad"));
    if (db::DataField* f = ds->findField(QStringLiteral("unidad")))
        f->setDisplayLabel(QStringLiteral("Unidad"));
    if (db::DataField* f = ds->findField(QStringLiteral("vrparcial"))) {
        f->setDisplayLabel(QStringLiteral("Vr. Parcial"));
        f->setVisible(clase_ == Clase::Combo);
    }
    cboxBuscar()->setCurrentIndex(0);
    cboxBuscarClick();
    Actualizalockup();
}

void TComboBase::Actualizalockup()
{
    TMaestraPatron::Actualizalockup();
    db::DataSet* ds = d_.dataSet;
    if (!ds->isActive() || ds->isEmpty() || ds->field(d_.llave).isNull() || ds->state() == db::DataSetState::Insert)
        return;
    EdArticulo_->setText(ds->field(QStringLiteral("codigo")).asString().trimmed());
    lbnombre_->setText(ds->field(QStringLiteral("descrip")).asString().trimmed());
    if (clase_ == Clase::Combo) {
        TGlobalC& g = GlobalC();
        const QString tallaid = ds->field(QStringLiteral("TALLAID")).asString();
        const QString colorid = ds->field(QStringLiteral("COLORID")).asString();
        Edtalla_->setText(tallaid.isEmpty() ? QString() : g.ConsultarCampo(tallaid, QStringLiteral("TALLA"), QStringLiteral("CODTALLA"), QStringLiteral("TALLAID")));
        Edcolor_->setText(colorid.isEmpty() ? QString() : g.ConsultarCampo(colorid, QStringLiteral("COLOR"), QStringLiteral("CODCOLOR"), QStringLiteral("COLORID")));
        Lbtalla_->setText(ds->field(QStringLiteral("nomtalla")).asString());
        Lbcolor_->setText(ds->field(QStringLiteral("nomcolor")).asString());
    }
}

void TComboBase::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed().toUpper();
    if (!texto.isEmpty()) {
        const QString columna = campoBusqueda() == QLatin1String("descrip") ? QStringLiteral("m.descrip") : QStringLiteral("m.codigo");
        const QString anterior = filtro_;
        const QString sqlAnterior = d_.dataSet->commandText();
        filtro_ = (columna == QLatin1String("m.codigo") ? QStringLiteral("CODIGO = ") : QStringLiteral("NOMBRE = ")) + texto;
        QList<QPair<QString, QVariant>> params = {{QStringLiteral("ID"), id_.toLongLong()}};
        QString sql = consulta();
        if (texto != QLatin1String("*")) {
            sql += QStringLiteral(" AND ") + columna + QStringLiteral(" LIKE :TEXTO");
            params.append({QStringLiteral("TEXTO"), texto + QLatin1Char('%')});
        }
        abrirConsulta(sql + QStringLiteral(" ORDER BY ") + columna, params);
        if (d_.dataSet->isEmpty()) {
            dialogs::current().warning(d_.noEncontrado);
            filtro_ = anterior;
            abrirConsulta(sqlAnterior, {{QStringLiteral("ID"), id_.toLongLong()}});
        }
        if (vistaGrid() && !filtro_.trimmed().isEmpty())
            lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
    }
    app::TfrmMaestra::bbtnBuscarClick();
    Actualizalockup();
}

bool TComboBase::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    // The inventory combo checks no rights and none of the base steps.
    if (clase_ == Clase::Inventario)
        return true;
    return TMaestraPatron::DBNavigatorBeforeAction(b);
}

void TComboBase::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    db::DataSet* ds = d_.dataSet;
    if (b == ui::DBNavigator::Insert && ds->state() == db::DataSetState::Insert) {
        EdArticulo_->clear();
        lbnombre_->clear();
        if (clase_ == Clase::Presupuesto) {
            ds->field(QStringLiteral("DEKARDEXID")).setValue(id_.toLongLong());
        } else {
            ds->field(QStringLiteral("MATID")).setValue(id_.toLongLong());
        }
        if (clase_ == Clase::Combo) {
            ds->field(QStringLiteral("PRECIOC")).setValue(0);
            Edtalla_->clear();
            Edcolor_->clear();
            Lbtalla_->clear();
            Lbcolor_->clear();
        }
        EdArticulo_->setFocus();
    } else if (b != ui::DBNavigator::Insert) {
        Actualizalockup();
    }
}

void TComboBase::ElegirComponente()
{
    db::DataSet* ds = d_.dataSet;
    if (ds->state() != db::DataSetState::Insert && ds->state() != db::DataSetState::Edit)
        return;
    if (clase_ == Clase::Presupuesto) {
        const std::optional<QString> c = SeleccionarCodigo(Seleccion{QStringLiteral("TArticulos"), QStringLiteral("MATERIAL"),
                                                                     QStringLiteral("Artículos"),
                                                                     {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                                                                     {QStringLiteral("Código"), QStringLiteral("Nombre")}});
        if (c && !c->isEmpty())
            EdArticulo_->setText(*c);
        return;
    }
    // Items with data at the current branch, never the combo itself.
    db::DataSet lista(&DatosC().BDActual);
    lista.setCommandText(QStringLiteral("SELECT M.CODIGO, M.DESCRIP, M.UNIDAD, S.COSTO, S.EXISTENC FROM MATERIAL M "
                                        "JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :S WHERE M.MATID <> :M ORDER BY M.CODIGO"));
    lista.setParam(QStringLiteral("S"), GlobalC().SucursalActual);
    lista.setParam(QStringLiteral("M"), id_.toLongLong());
    lista.open();
    if (!EdArticulo_->text().trimmed().isEmpty())
        lista.locate(QStringLiteral("CODIGO"), QVariantList{EdArticulo_->text().trimmed()});
    const std::optional<QString> c = app::pickers::SeleccionarDataSet5(
        lista, QStringLiteral("Artículos"),
        {QStringLiteral("codigo"), QStringLiteral("descrip"), QStringLiteral("unidad"), QStringLiteral("costo"), QStringLiteral("existenc")},
        {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Und"), QStringLiteral("Costo"), QStringLiteral("Existencia")},
        {90, 260, 45, 80, 80});
    if (c && !c->isEmpty()) {
        EdArticulo_->setText(*c);
        SalirComponente();
    }
}

void TComboBase::SalirComponente()
{
    if (clase_ == Clase::Presupuesto)
        return;
    TGlobalC& g = GlobalC();
    const QString codigo = EdArticulo_->text().trimmed();
    lbnombre_->setText(g.ConsultarCampo(codigo, QStringLiteral("MATERIAL"), QStringLiteral("DESCRIP"), QStringLiteral("CODIGO")));
    db::DataSet* ds = d_.dataSet;
    if (clase_ == Clase::Combo && ds->state() == db::DataSetState::Insert && !codigo.isEmpty()) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT S.PRECIO1 FROM MATERIALSUC S JOIN MATERIAL M ON M.MATID = S.MATID WHERE M.CODIGO = :C AND S.SUCID = :S"));
        q.setParam(QStringLiteral("C"), codigo);
        q.setParam(QStringLiteral("S"), g.SucursalActual);
        q.open();
        if (!q.eof())
            ds->field(QStringLiteral("PRECIOC")).setValue(q.field(0).asFloat());
        q.close();
    }
}

bool TComboBase::teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    if (w == EdArticulo_ && key == Qt::Key_Space) {
        ElegirComponente();
        return true;
    }
    if (w == EdArticulo_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab))
        SalirComponente();
    if (clase_ == Clase::Combo && (w == Edtalla_ || w == Edcolor_)) {
        if (key == Qt::Key_Space) {
            const bool talla = w == Edtalla_;
            const std::optional<QString> c = SeleccionarCodigo(
                Seleccion{talla ? QStringLiteral("TTallas") : QStringLiteral("TColoresFac"), talla ? QStringLiteral("TALLA") : QStringLiteral("COLOR"),
                          talla ? QStringLiteral("Tallas") : QStringLiteral("Colores"),
                          {talla ? QStringLiteral("CODTALLA") : QStringLiteral("CODCOLOR"), talla ? QStringLiteral("DESTALLA") : QStringLiteral("DESCOLOR")},
                          {QStringLiteral("Código"), QStringLiteral("Descripción")}});
            if (c && !c->isEmpty())
                static_cast<QLineEdit*>(w)->setText(*c);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TGlobalC& g = GlobalC();
            if (w == Edtalla_)
                Lbtalla_->setText(g.ConsultarCampo(Edtalla_->text().trimmed(), QStringLiteral("TALLA"), QStringLiteral("DESTALLA"), QStringLiteral("CODTALLA")));
            else
                Lbcolor_->setText(g.ConsultarCampo(Edcolor_->text().trimmed(), QStringLiteral("COLOR"), QStringLiteral("DESCOLOR"), QStringLiteral("CODCOLOR")));
        }
    }
    return TMaestraPatron::teclaDetalle(w, key, mods);
}

} // namespace masters
