#include "masters/ui/U_CuentaInforNIIF.h"

#include "app/ui/KVR_MaestraSel.h"
#include "masters/CuentasNiif.h"
#include "masters/DatosNiif.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"

#include <QComboBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace masters {

DescriptorMaestra TCuentaInforNIIF::descriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TCuentaInforNIIF");
    d.caption = QStringLiteral("Cuentas Detalle Informes NIIF");
    d.dataSet = &DatosNiif().TRepucInfNIIF;
    d.tabla = QStringLiteral("REPUCREPNIIF");
    d.llave = QStringLiteral("REPUCREPNIIFID");
    d.campoCodigo = QStringLiteral("REPUCREPNIIFID");
    d.captionCodigo = QStringLiteral("Id");
    d.abrirAlCrear = false;
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}, {QStringLiteral("Operación"), QStringLiteral("OPERAC")}};
    d.noEncontrado = QStringLiteral("Cuenta no Encontrada!!!");
    CampoEnlazado cuenta;
    cuenta.control = QStringLiteral("EdcodPuc");
    cuenta.boton = QStringLiteral("Btnctapuc");
    cuenta.etiqueta = QStringLiteral("lbnombre");
    cuenta.caption = QStringLiteral("Código");
    d.enlazados = {cuenta};
    return d;
}

TCuentaInforNIIF::TCuentaInforNIIF(QWidget* parent) : TMaestraPatron(descriptor(), parent)
{
    // The key stays out of sight; the account code is the box the user types in.
    EdCampo1()->setVisible(false);
    if (QWidget* etiqueta = detalle()->labelForField(EdCampo1()))
        etiqueta->setVisible(false);
    crearEnlazados();
    EdcodPuc_ = findChild<QLineEdit*>(QStringLiteral("EdcodPuc"));
    lbnombre_ = findChild<QLabel*>(QStringLiteral("lbnombre"));
    // The chart of active accounts is listed here, not the chart form.
    if (auto* boton = findChild<QAbstractButton*>(QStringLiteral("Btnctapuc"))) {
        disconnect(boton, &QAbstractButton::clicked, this, nullptr);
        connect(boton, &QAbstractButton::clicked, this, [this] { BtnctapucClick(); });
    }
    ordenEntrada({QStringLiteral("EdcodPuc")});
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("codigo"), QStringLiteral("Código"), 80},
                             {QStringLiteral("nombre"), QStringLiteral("Nombre"), 150}});
}

void TCuentaInforNIIF::Abrir(const QString& linea)
{
    linea_ = linea;
    DatosNiif().ItemCuentas = linea;
    filtro_.clear();
    abrirConsulta(ConsultaCuentasNiif() + QStringLiteral(" ORDER BY P.CODIGO"), {{QStringLiteral("ITEM"), linea.toLongLong()}});
    cboxBuscar()->setCurrentIndex(0);
    cboxBuscarClick();
    Actualizalockup();
}

void TCuentaInforNIIF::Actualizalockup()
{
    db::DataSet* ds = d_.dataSet;
    if (ds->state() == db::DataSetState::Insert)
        return;
    EdcodPuc_->clear();
    lbnombre_->clear();
    if (!ds->isActive() || ds->isEmpty() || ds->field(d_.llave).isNull())
        return;
    EdcodPuc_->setText(ds->field(QStringLiteral("codigo")).asString().trimmed());
    lbnombre_->setText(ds->field(QStringLiteral("nombre")).asString().trimmed());
}

void TCuentaInforNIIF::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed();
    if (!texto.isEmpty()) {
        db::DataSet* ds = d_.dataSet;
        const bool porOperacion = campoBusqueda() == QLatin1String("OPERAC");
        const QString columna = porOperacion ? QStringLiteral("R.OPERAC") : QStringLiteral("P.CODIGO");
        const QString anterior = filtro_;
        const QString sqlAnterior = ds->commandText();
        filtro_ = (porOperacion ? QStringLiteral("OPERAC = ") : QStringLiteral("CODIGO = ")) + texto;
        QList<QPair<QString, QVariant>> params = {{QStringLiteral("ITEM"), linea_.toLongLong()}};
        QString sql = ConsultaCuentasNiif();
        if (texto != QLatin1String("*")) {
            sql += QStringLiteral(" AND ") + columna + QStringLiteral(" LIKE :TEXTO");
            params.append({QStringLiteral("TEXTO"), texto + QLatin1Char('%')});
        }
        abrirConsulta(sql + QStringLiteral(" ORDER BY ") + columna, params);
        if (ds->isEmpty()) {
            dialogs::current().warning(d_.noEncontrado);
            filtro_ = anterior;
            abrirConsulta(sqlAnterior.contains(QLatin1String(":TEXTO")) ? ConsultaCuentasNiif() + QStringLiteral(" ORDER BY P.CODIGO")
                                                                          : sqlAnterior,
                          {{QStringLiteral("ITEM"), linea_.toLongLong()}});
        }
        if (vistaGrid() && !filtro_.trimmed().isEmpty())
            lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
    }
    app::TfrmMaestra::bbtnBuscarClick();
    Actualizalockup();
}

void TCuentaInforNIIF::btnListaClick()
{
    TMaestraPatron::btnListaClick();
    if (vistaGrid() && !filtro_.trimmed().isEmpty())
        lbltitulo()->setText(QStringLiteral("Modo Filtrado ") + filtro_);
    Actualizalockup();
}

void TCuentaInforNIIF::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    db::DataSet* ds = d_.dataSet;
    if (b == ui::DBNavigator::Insert && ds->state() == db::DataSetState::Insert) {
        EdcodPuc_->clear();
        lbnombre_->clear();
        ds->field(QStringLiteral("OPERAC")).setValue(QStringLiteral("+"));
        ds->field(QStringLiteral("DEREPNIIFID")).setValue(linea_.toLongLong());
        EdcodPuc_->setFocus();
    } else if (b != ui::DBNavigator::Insert) {
        Actualizalockup();
    }
}

void TCuentaInforNIIF::BtnctapucClick()
{
    if (!editando())
        return;
    TGlobalC& g = GlobalC();
    g.CodigoSeleccionado.clear();
    db::DataSet lista(&DatosC().BDActual);
    lista.setCommandText(QStringLiteral("SELECT CODIGO, NOMBRE, MANEJATERC, NOMBRENIIF, CODIGONIIF FROM PLANCUENTAS "
                                        "WHERE (INACTIVA IS NULL OR INACTIVA <> :S) ORDER BY CODIGO"));
    lista.setParam(QStringLiteral("S"), QStringLiteral("S"));
    lista.open();
    const QString actual = EdcodPuc_->text().trimmed();
    if (!actual.isEmpty())
        lista.locate(QStringLiteral("CODIGO"), QVariantList{actual}, db::LocateCaseInsensitive);
    const std::optional<QString> c = app::pickers::SeleccionarDataSet5(
        lista, QStringLiteral("Plan Cuentas"),
        {QStringLiteral("codigo"), QStringLiteral("nombre"), QStringLiteral("manejaterc"), QStringLiteral("nombreniif"),
         QStringLiteral("codigoniif")},
        {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Maneja Terceros"), QStringLiteral("Nombre NIIF"),
         QStringLiteral("Codigo NIIF")},
        {90, 260, 45, 80, 80});
    EdcodPuc_->setFocus();
    if (c && !c->isEmpty())
        EdcodPuc_->setText(*c);
    salirEnlazado(QStringLiteral("EdcodPuc"));
}

bool TCuentaInforNIIF::teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    if (w == EdcodPuc_ && key == Qt::Key_Space) {
        BtnctapucClick();
        return true;
    }
    return TMaestraPatron::teclaDetalle(w, key, mods);
}

} // namespace masters
