#include "masters/ui/U_Conceptos.h"

#include "masters/ui/U_ConcxClasificacion.h"
#include "receivables/U_DatosCar.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

namespace masters {

namespace {

Seleccion seleccionConc(const char* clase, const char* tabla, const char* titulo, const char* codigo, const char* nombre,
                        const char* tCodigo = "Código", const char* tNombre = "Descripción")
{
    return Seleccion{QLatin1String(clase), QLatin1String(tabla), QString::fromUtf8(titulo),
                     {QLatin1String(codigo), QLatin1String(nombre)},
                     {QString::fromUtf8(tCodigo), QString::fromUtf8(tNombre)}};
}

CampoEnlazado lookupConc(const char* control, const char* boton, const char* caption, const char* columna,
                         bool soloEditando)
{
    CampoEnlazado c;
    c.control = QLatin1String(control);
    c.boton = QLatin1String(boton);
    c.etiqueta = QStringLiteral("lbl") + QLatin1String(control);
    c.caption = QString::fromUtf8(caption);
    c.columna = QLatin1String(columna);
    c.soloEditando = soloEditando;
    return c;
}

CampoEnlazado cuentaConcepto(const char* control, const char* boton, const char* caption, const char* columna,
                             bool soloEditando = true)
{
    CampoEnlazado c = lookupConc(control, boton, caption, columna, soloEditando);
    c.posicionado = true;
    return c;
}

CampoEnlazado otraTabla(const char* control, const char* boton, const char* caption, const char* columna,
                        bool soloEditando, const char* tabla, const char* llave, const char* codigo,
                        const char* nombre, Seleccion sel)
{
    CampoEnlazado c = lookupConc(control, boton, caption, columna, soloEditando);
    c.tabla = QLatin1String(tabla);
    c.llave = QLatin1String(llave);
    c.codigo = QLatin1String(codigo);
    c.nombre = QLatin1String(nombre);
    c.picker = std::move(sel);
    return c;
}

DescriptorMaestra descriptorConceptos()
{
    DescriptorMaestra d;
    d.clase = TDatosCar::FormaConceptos;
    d.caption = QStringLiteral("Conceptos");
    d.dataSet = &DatosCar().TConcepto;
    d.tabla = QStringLiteral("CONCEPTO");
    d.llave = QStringLiteral("CONCID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")},
                  {QStringLiteral("Descripción"), QStringLiteral("DESCRIP")},
                  {QStringLiteral("Tipo"), QStringLiteral("TIPOIE")}};
    d.filtroMayusculas = true;
    d.consultaInicial = QStringLiteral("SELECT * FROM CONCEPTO ORDER BY DESCRIP");
    d.noEncontrado = QStringLiteral("Concepto no Encontrado!!!");
    d.derechoInsertar = QStringLiteral("131");
    d.derechoEditar = QStringLiteral("132");
    d.derechoEliminar = QStringLiteral("134");
    const Seleccion conceptos = seleccionConc("", "CONCEPTO", "Conceptos de Mora ", "CODIGO", "DESCRIP");
    d.enlazados = {
        cuentaConcepto("Edctaval", "btnCtaval", "Cuenta Concepto", "CTAVAL"),
        cuentaConcepto("Edctaint", "Btnctaint", "Cuenta Int. Financiero", "CTAINT", false),
        cuentaConcepto("Edctamor", "Btnctamor", "Cuenta Int. Mora", "CTAMOR", false),
        cuentaConcepto("Edctaorden", "btnctaorden", "Cuenta Orden", "CTAORDEN"),
        cuentaConcepto("EdCtaAcreedora", "btnctaacreedora", "Cuenta Acreedora", "CTAACREE"),
        cuentaConcepto("EdCtaAuxNIIF", "bCtaAuxNIIF", "Reclasificación NIIF", "CTAAUXNIIF"),
        cuentaConcepto("EdCtaCartera", "BtnCtaCartera", "Cuenta Cartera", "CTACARTERA"),
        cuentaConcepto("Edctaretiva", "BtnRteIva", "Cuenta Ret. IVA Rég. Simplificado", "CTAIVARSIMP"),
        otraTabla("EdIva", "BtnTipoiva", "IVA del concepto", "IVA", true, "TIPOIVA", "TIPOIVAID", "CODIGO", "PORCIVA",
                  seleccionConc("TTipoIva", "TIPOIVA", "Tipos de Iva ", "CODIGO", "PORCIVA", "Código", "Porcentaje")),
        otraTabla("EdTipoFuente", "BtnTipoFuente", "Tipo de Retencion Fuente", "TIPOFUENTEID", false, "TIPOFUENTE",
                  "TIPOFUENTEID", "CODIGO", "DESCRIPCION",
                  seleccionConc("", "TIPOFUENTE", "Tipos de Retencion Fuente ", "CODIGO", "DESCRIPCION", "Codigo",
                                "Descripcion")),
        otraTabla("EdCodigoica", "btnTipoicaC", "Tipo Autoretención ICA", "TIPOICA2ID", true, "TIPOICA2", "TIPOICA2ID",
                  "CODICA", "ACTIVIDAD", seleccionConc("TTipoICA", "TIPOICA2", "Tipos de Rete ICA", "CODICA", "ACTIVIDAD")),
        otraTabla("EdAutoCree", "btnCreeC", "Tipo Autoretención CREE", "TIPOCREEID", true, "TIPOCREE", "TIPOCREEID",
                  "CODCREE", "ACTIVIDAD", seleccionConc("TTipoCREE", "TIPOCREE", "Tipos de Rete CREE", "CODCREE", "ACTIVIDAD")),
        otraTabla("EdCptoGenDocInt", "btnConceptoDoc", "Concepto para generación de Documento de Interés", "", false,
                  "CONCEPTO", "CONCID", "CODIGO", "DESCRIP",
                  seleccionConc("", "CONCEPTO", "Conceptos ", "CODIGO", "DESCRIP", "CODIGO", "DESCRIPCION")),
        otraTabla("EdConMora", "btnConMora", "Concepto Mora", "", true, "CONCEPTO", "CONCID", "CODIGO", "DESCRIP", conceptos),
        otraTabla("EdConcRefinan", "BtnConcRefinan", "Concepto de Refinanciación", "", true, "CONCEPTO", "CONCID", "CODIGO",
                  "DESCRIP", conceptos),
        otraTabla("EdArticulo", "BtnArticulo", "Artículo Facturación Mora", "", true, "MATERIAL", "MATID", "CODIGO",
                  "DESCRIP", seleccionConc("TArticulos", "MATERIAL", "Artículos ", "CODIGO", "DESCRIP")),
        otraTabla("EdGrupCon", "BtnGrupCon", "Grupo de Conceptos", "GRUPOCONCEPTOID", true, "GRUPOCONCEPTO",
                  "GRUPOCONCEPTOID", "CODIGO", "DESCRIP",
                  seleccionConc("TGrupoCon", "GRUPOCONCEPTO", "Grupo de Conceptos ", "CODIGO", "DESCRIP")),
        otraTabla("EdCodDescuent", "btnCodDescuento", "Código Descuento", "CODDESCUENTOID", true, "CODIGOSDESCUENTOS",
                  "CODDESCUENTOID", "CODIGO", "DESCRIPCION",
                  seleccionConc("", "CODIGOSDESCUENTOS", "Codigos Descuentos", "CODIGO", "DESCRIPCION", "Codigo",
                                "Descripcion")),
        otraTabla("EdBanco1", "BtnBco1", "Banco 1", "BCOID", false, "BANCO", "BCOID", "CODIGO", "NOMBRE",
                  seleccionConc("TBancos", "BANCO", "Bancos ", "CODIGO", "NOMBRE", "Código", "Nombre")),
        otraTabla("EdBanco2", "BtnBanco2", "Banco 2", "BCOID2", false, "BANCO", "BCOID", "CODIGO", "NOMBRE",
                  seleccionConc("TBancos", "BANCO", "Bancos ", "CODIGO", "NOMBRE", "Código", "Nombre")),
    };
    // The bank lookups show no name.
    d.enlazados[d.enlazados.size() - 1].etiqueta.clear();
    d.enlazados[d.enlazados.size() - 2].etiqueta.clear();
    return d;
}

// Lookups emptied by Insert; the others keep what the previous concept showed.
const char* const kVaciadosAlInsertar[] = {"Edctaval", "Edctaint", "Edctamor", "Edctaorden", "EdCtaAuxNIIF", "EdIva",
                                          "EdArticulo", "EdCptoGenDocInt", "EdPorcDocInt", "Edctaretiva"};

const QStringList& ordenConceptos()
{
    static const QStringList o{
        "EdCampo1", "DBChksoloniif", "DBDescripcion", "RdIngreso", "RdEgreso", "Edctaval", "Edctaorden",
        "EdCtaAcreedora", "EdCtaAuxNIIF", "EdCtaCartera", "DBConcTeso", "DBConcVigAnt", "DBConVAnteriores",
        "DBConDifCobro", "EdRubro", "EdIva", "cmbRetTipo", "Edctaretiva", "EdTipoFuente", "EdCodigoica", "EdAutoCree",
        "EdCptoGenDocInt", "EdPorcDocInt", "EdConMora", "EdConcRefinan", "DBTipoTrans", "chkexcluirm", "chkCtaxPagar",
        "ChkConcCastigo", "EdArticulo", "EdGrupCon", "cmbPrioridad", "EdCodDescuent", "EdBanco1", "EdPorcBanco1",
        "EdBanco2", "EdPorcBanco2", "Edctaint", "Edctamor"};
    return o;
}

} // namespace

TConceptos::TConceptos(QWidget* parent) : TMaestraPatron(descriptorConceptos(), parent)
{
    construir();
    ordenEntrada(ordenConceptos());
    iniciar();
    // Search by description at start.
    cboxBuscar()->setCurrentIndex(1);
    cboxBuscarClick();
}

TConceptos::~TConceptos() = default;

void TConceptos::construir()
{
    db::DataSet* ds = d_.dataSet;
    EdCampo1()->setMaxLength(20);
    ui::forceUpperCase(EdCampo1());
    QFormLayout* f = detalle();
    auto linea = [&](const char* nombre, const char* caption, const char* campo, int largo, bool mayus) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        if (mayus)
            ui::forceUpperCase(e);
        f->addRow(QString::fromUtf8(caption), e);
        if (campo)
            ui::FieldLink::bind(e, ds, QLatin1String(campo));
        // After the binding, which takes the column's width.
        if (largo > 0)
            e->setMaxLength(largo);
        return e;
    };
    auto marca = [&](const char* nombre, const char* caption) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QLatin1String(nombre));
        f->addRow(QString(), c);
        return c;
    };
    auto filaLookup = [&](const char* control) {
        const CampoEnlazado* c = enlazado(QLatin1String(control));
        return filaCampo(f, c->caption, *c);
    };

    chkSoloNiif_ = marca("DBChksoloniif", "Solo NIIF");
    linea("DBDescripcion", "Descripción", "DESCRIP", 40, true);
    grpTipo_ = new QGroupBox(QStringLiteral("Tipo"), this);
    grpTipo_->setObjectName(QStringLiteral("GroupBox1"));
    auto* hl = new QHBoxLayout(grpTipo_);
    rdIngreso_ = new QRadioButton(QStringLiteral("Ingreso"), grpTipo_);
    rdIngreso_->setObjectName(QStringLiteral("RdIngreso"));
    rdEgreso_ = new QRadioButton(QStringLiteral("Egreso"), grpTipo_);
    rdEgreso_->setObjectName(QStringLiteral("RdEgreso"));
    hl->addWidget(rdIngreso_);
    hl->addWidget(rdEgreso_);
    lado_ = new QButtonGroup(this);
    lado_->addButton(rdIngreso_);
    lado_->addButton(rdEgreso_);
    f->addRow(grpTipo_);
    for (const char* c : {"Edctaval", "Edctaint", "Edctamor", "Edctaorden", "EdCtaAcreedora", "EdCtaAuxNIIF"})
        filaLookup(c);
    filaLookup("EdCtaCartera");
    if (auto* l = qobject_cast<QLabel*>(f->labelForField(findChild<QLineEdit*>(QStringLiteral("EdCtaCartera"))->parentWidget()))) {
        l->setObjectName(QStringLiteral("lbl6"));
        if (GlobalC().LeerVariableCargada(QStringLiteral("GFACT_SERVPUB")).trimmed() == QLatin1String("S"))
            l->setText(QStringLiteral("Cuenta Castigo"));
    }
    linea("DBConcTeso", "Conc. Tesorería (Q83917-4)", "CONVACT", 20, false);
    linea("DBConcVigAnt", "Conc. Vigencia Anterior", "CONVANT", 20, false);
    linea("DBConVAnteriores", "Conc. Vigencias Anteriores", "CONVANTERIORES", 20, false);
    linea("DBConDifCobro", "Conc. Dificil Recaudo", "CONDIFCOBRO", 20, false);
    linea("EdRubro", "Rubro Presupuestal", "RUBRO", 50, false);
    filaLookup("EdIva")->setMaxLength(6);
    cmbRetTipo_ = new QComboBox(this);
    cmbRetTipo_->setObjectName(QStringLiteral("cmbRetTipo"));
    cmbRetTipo_->addItems({QStringLiteral("Ninguna"), QStringLiteral("Retención en la Fuente"), QStringLiteral("Retención de IVA"),
                           QStringLiteral("Retención de ICA"), QStringLiteral("IVA Descontable"), QStringLiteral("Retención CREE"),
                           QStringLiteral("Otros con Base"), QStringLiteral("Autoretención en la Fuente"),
                           QStringLiteral("Autoretención de ICA"), QStringLiteral("Autoretención de CREE")});
    cmbRetTipo_->setToolTip(QStringLiteral("Seleccione tipo si la cuenta es tipo retención"));
    cmbRetTipo_->setCurrentIndex(-1);
    f->addRow(QStringLiteral("Concepto de Retención"), cmbRetTipo_);
    filaLookup("Edctaretiva");
    filaLookup("EdTipoFuente");
    filaLookup("EdCodigoica");
    filaLookup("EdAutoCree");
    filaLookup("EdCptoGenDocInt");
    auto* porc = new QLineEdit(this);
    porc->setObjectName(QStringLiteral("EdPorcDocInt"));
    porc->setMaxLength(6);
    f->addRow(QStringLiteral("% Para Generación de Documento de Interes"), porc);
    filaLookup("EdConMora");
    filaLookup("EdConcRefinan");
    chkTipoTrans_ = marca("DBTipoTrans", "Concepto Tipo Transferencia");
    chkExcluirm_ = marca("chkexcluirm", "Concepto Excento de mora");
    chkCtaxPagar_ = marca("chkCtaxPagar", "Concepto Tipo Cuenta por Pagar");
    ui::FieldLink::bind(marca("ChkConcCastigo", "Concepto Tipo Castigo"), ds, QStringLiteral("TIPOCASTIGO"));
    filaLookup("EdArticulo");
    filaLookup("EdGrupCon");
    cmbPrioridad_ = new QComboBox(this);
    cmbPrioridad_->setObjectName(QStringLiteral("cmbPrioridad"));
    cmbPrioridad_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    cmbPrioridad_->setCurrentIndex(-1);
    f->addRow(QStringLiteral("Prioridad"), cmbPrioridad_);
    filaLookup("EdCodDescuent");
    grpBancos_ = new QGroupBox(QStringLiteral("Distribuir Conceptos por Banco en Forma de Pago"), this);
    grpBancos_->setObjectName(QStringLiteral("grpConcxBanco"));
    auto* fb = new QFormLayout(grpBancos_);
    filaCampo(fb, QStringLiteral("Banco 1"), *enlazado(QStringLiteral("EdBanco1")));
    auto* p1 = new QLineEdit(grpBancos_);
    p1->setObjectName(QStringLiteral("EdPorcBanco1"));
    fb->addRow(QStringLiteral("% Banco 1"), p1);
    ui::FieldLink::bind(p1, ds, QStringLiteral("PORCDIS"));
    filaCampo(fb, QStringLiteral("Banco 2"), *enlazado(QStringLiteral("EdBanco2")));
    auto* p2 = new QLineEdit(grpBancos_);
    p2->setObjectName(QStringLiteral("EdPorcBanco2"));
    fb->addRow(QStringLiteral("% Banco 2"), p2);
    ui::FieldLink::bind(p2, ds, QStringLiteral("PORCDIS2"));
    f->addRow(grpBancos_);
    grpBancos_->setVisible(false);
    // Financing and late-interest accounts are kept but not shown.
    for (const char* c : {"Edctaint", "Edctamor"}) {
        QWidget* fila = findChild<QLineEdit*>(QLatin1String(c))->parentWidget();
        f->setRowVisible(fila, false);
    }
    mostrarRetIva(false);
    for (const char* c : {"EdGrupCon", "EdCodDescuent", "EdArticulo"})
        ui::forceUpperCase(findChild<QLineEdit*>(QLatin1String(c)));

    DBGdDatos()->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 100},
                             {QStringLiteral("DESCRIP"), QStringLiteral("Descripción"), 300},
                             {QStringLiteral("TIPOIE"), QStringLiteral("Tipo"), 50}});

    connect(rdIngreso_, &QRadioButton::clicked, this, [this] {
        if (editando())
            d_.dataSet->field(QStringLiteral("TIPOIE")).setValue(QStringLiteral("I"));
    });
    connect(rdEgreso_, &QRadioButton::clicked, this, [this] {
        if (editando())
            d_.dataSet->field(QStringLiteral("TIPOIE")).setValue(QStringLiteral("E"));
    });
    connect(cmbRetTipo_, qOverload<int>(&QComboBox::activated), this, [this](int) { cmbRetTipoClick(); });
    connect(cmbPrioridad_, qOverload<int>(&QComboBox::activated), this, [this](int) { cmbPrioridadClick(); });
    connect(chkExcluirm_, &QCheckBox::clicked, this, [this] { chkexcluirmClick(); });
    // "Solo NIIF" and the transfer mark store "F" when cleared.
    for (auto [box, campo] : {std::pair{chkSoloNiif_, "SOLONIIF"}, std::pair{chkTipoTrans_, "TIPOTRANS"}}) {
        const QString c = QLatin1String(campo);
        connect(box, &QCheckBox::clicked, this, [this, c](bool on) {
            if (editando())
                d_.dataSet->field(c).setValue(on ? QStringLiteral("S") : QStringLiteral("F"));
            else
                refrescarMarcas();
        });
    }
    auto* accion = popMenu()->addAction(QStringLiteral("Concepto por Clasificación"));
    accion->setObjectName(QStringLiteral("ConceptoporClasificacin1"));
    connect(accion, &QAction::triggered, this, [this] { ConceptoporClasificacin1Click(); });
}

void TConceptos::FormShow()
{
    TMaestraPatron::FormShow();
    grpBancos_->setVisible(GlobalC().LeerVariable(QStringLiteral("GCHKDISTRIBUIRCONCXBCO_SP")).trimmed() == QLatin1String("S"));
}

void TConceptos::cboxBuscarClick()
{
    TMaestraPatron::cboxBuscarClick();
}

void TConceptos::bbtnBuscarClick()
{
    TMaestraPatron::bbtnBuscarClick();
}

void TConceptos::btnListaClick()
{
    TMaestraPatron::btnListaClick();
    if (vistaGrid() && !filtro_.trimmed().isEmpty())
        lbltitulo()->setText(QStringLiteral("Modo Filtrado ") + filtro_);
    Actualizalockup();
}

bool TConceptos::habilitado(const QString& control) const
{
    QWidget* w = findChild<QWidget*>(control);
    return w && w->isEnabled() && w->isVisibleTo(const_cast<TConceptos*>(this));
}

QString TConceptos::siguienteControl(const QString& control) const
{
    auto primero = [this](std::initializer_list<const char*> lista, const char* siNo) {
        for (const char* c : lista)
            if (habilitado(QLatin1String(c)))
                return QString::fromLatin1(c);
        return QString::fromLatin1(siNo);
    };
    if (control == QLatin1String("DBDescripcion"))
        return grpTipo_->isEnabled() ? QStringLiteral("RdIngreso") : QStringLiteral("Edctaval");
    if (control == QLatin1String("RdIngreso") || control == QLatin1String("RdEgreso"))
        return QStringLiteral("Edctaval");
    if (control == QLatin1String("cmbRetTipo"))
        return primero({"Edctaretiva", "EdTipoFuente", "EdCodigoica", "EdAutoCree", "EdCptoGenDocInt"}, "EdConMora");
    if (control == QLatin1String("Edctaretiva"))
        return primero({"EdTipoFuente", "EdCptoGenDocInt"}, "EdConMora");
    if (control == QLatin1String("EdTipoFuente") || control == QLatin1String("EdCodigoica")
        || control == QLatin1String("EdAutoCree"))
        return primero({"EdCptoGenDocInt"}, "EdConMora");
    if (control == QLatin1String("EdCodDescuent"))
        return grpBancos_->isVisibleTo(const_cast<TConceptos*>(this)) ? QStringLiteral("EdBanco1") : QString();
    if (control == QLatin1String("EdPorcBanco2") || control == QLatin1String("Edctamor"))
        return QString();
    return TMaestraPatron::siguienteControl(control);
}

bool TConceptos::teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Space && w->objectName() == QLatin1String("EdPorcDocInt")) {
        abrirPicker(QStringLiteral("EdCptoGenDocInt"));
        return true;
    }
    if (key == Qt::Key_Space && w->objectName() == QLatin1String("EdCodDescuent"))
        return false;
    return TMaestraPatron::teclaDetalle(w, key, mods);
}

bool TConceptos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == EdCampo1() && !vistaGrid()
        && TDatosCar::ConceptoSaltaCodigo(EdCampo1()->text())) {
        const bool r = TMaestraPatron::eventFilter(watched, event);
        if (auto* d = findChild<QWidget*>(QStringLiteral("DBDescripcion")))
            d->setFocus();
        return r;
    }
    const bool r = TMaestraPatron::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut && watched->objectName() == QLatin1String("EdIva")) {
        auto* l = findChild<QLabel*>(QStringLiteral("lblEdIva"));
        auto* e = findChild<QLineEdit*>(QStringLiteral("EdIva"));
        if (l && e)
            l->setText(e->text().trimmed().isEmpty() || l->text().isEmpty() ? QString() : l->text().remove(QStringLiteral(" %")) + QStringLiteral(" %"));
    }
    if (event->type() == QEvent::FocusOut && watched->objectName() == QLatin1String("EdPorcDocInt")) {
        if (auto* e = findChild<QLineEdit*>(QStringLiteral("EdCptoGenDocInt")); e && e->text().trimmed().isEmpty())
            findChild<QLineEdit*>(QStringLiteral("EdPorcDocInt"))->clear();
    }
    if (event->type() == QEvent::FocusOut && watched->objectName() == QLatin1String("EdCptoGenDocInt")) {
        if (findChild<QLineEdit*>(QStringLiteral("EdCptoGenDocInt"))->text().trimmed().isEmpty())
            findChild<QLineEdit*>(QStringLiteral("EdPorcDocInt"))->clear();
    }
    return r;
}

void TConceptos::vaciarLookup(const QString& control)
{
    if (auto* e = findChild<QLineEdit*>(control))
        e->clear();
    if (auto* l = findChild<QLabel*>(QStringLiteral("lbl") + control))
        l->clear();
}

void TConceptos::habilitarLookup(const QString& control, bool on)
{
    if (auto* e = findChild<QLineEdit*>(control))
        e->setEnabled(on);
    if (const CampoEnlazado* c = enlazado(control))
        if (auto* b = findChild<QAbstractButton*>(c->boton))
            b->setEnabled(on);
}

void TConceptos::mostrarRetIva(bool on)
{
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("Edctaretiva")))
        detalle()->setRowVisible(e->parentWidget(), on);
}

void TConceptos::refrescarMarcas()
{
    db::DataSet* ds = d_.dataSet;
    const bool hay = ds->isActive() && !ds->isEmpty();
    chkSoloNiif_->setChecked(hay && ds->field(QStringLiteral("SOLONIIF")).asString().trimmed() == QLatin1String("S"));
    chkTipoTrans_->setChecked(hay && ds->field(QStringLiteral("TIPOTRANS")).asString().trimmed() == QLatin1String("S"));
}

void TConceptos::Actualizalockup()
{
    db::DataSet* ds = d_.dataSet;
    if (!ds || !ds->isActive() || ds->isEmpty() || ds->state() == db::DataSetState::Insert)
        return;
    const db::DataField* concid = ds->findField(QStringLiteral("CONCID"));
    if (!concid || concid->isNull())
        return;
    for (const CampoEnlazado& c : d_.enlazados)
        vaciarLookup(c.control);
    vaciarLookup(QStringLiteral("EdPorcDocInt"));
    mostrarRetIva(false);
    // Accounts, VAT type, group, discount code, banks and tax types from the record.
    TMaestraPatron::Actualizalockup();
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblEdIva")); l && !l->text().isEmpty())
        l->setText(l->text() + QStringLiteral(" %"));
    const auto texto = [ds](const char* campo) { return ds->field(QLatin1String(campo)).asString().trimmed(); };
    chkExcluirm_->setChecked(texto("EXCLUIRM") == QLatin1String("S"));
    chkCtaxPagar_->setChecked(texto("CTAXPAGAR") == QLatin1String("S"));
    lado_->setExclusive(false);
    rdIngreso_->setChecked(texto("TIPOIE") == QLatin1String("I"));
    rdEgreso_->setChecked(texto("TIPOIE") != QLatin1String("I"));
    lado_->setExclusive(true);
    refrescarMarcas();
    // The extension row: late-interest, refinancing and interest-document concepts and the item.
    db::Query& q = DatosC().QConsulta;
    q.reset();
    q.setSql(QStringLiteral("SELECT C1.CODIGO, C1.DESCRIP, C2.CODIGO, C2.DESCRIP, C3.CODIGO, C3.DESCRIP, M.CODIGO, "
                            "M.DESCRIP FROM CONCEPTOSELF S LEFT JOIN CONCEPTO C1 ON C1.CONCID = S.CONCMORA "
                            "LEFT JOIN CONCEPTO C2 ON C2.CONCID = S.CONCREFINAN LEFT JOIN CONCEPTO C3 ON "
                            "C3.CONCID = S.CONDOCINT LEFT JOIN MATERIAL M ON M.MATID = S.MATID WHERE S.CONCID = :ID"));
    q.setParam(QStringLiteral("ID"), concid->value());
    q.open();
    if (!q.eof()) {
        int i = 0;
        for (const char* c : {"EdConMora", "EdConcRefinan", "EdCptoGenDocInt", "EdArticulo"}) {
            findChild<QLineEdit*>(QLatin1String(c))->setText(q.field(i).asString().trimmed());
            findChild<QLabel*>(QStringLiteral("lbl") + QLatin1String(c))->setText(q.field(i + 1).asString().trimmed());
            i += 2;
        }
    }
    q.close();
    const QString ret = texto("RETTIPO");
    cmbRetTipo_->setCurrentIndex(TDatosCar::IndiceRetTipo(ret));
    if (ret == QLatin1String("I"))
        mostrarRetIva(true);
    else
        vaciarLookup(QStringLiteral("Edctaretiva"));
    if (!ds->field(QStringLiteral("PORCDOCINT")).isNull())
        findChild<QLineEdit*>(QStringLiteral("EdPorcDocInt"))->setText(ds->field(QStringLiteral("PORCDOCINT")).asString());
    const bool exento = texto("EXCLUIRM") == QLatin1String("S");
    habilitarLookup(QStringLiteral("EdCptoGenDocInt"), !exento);
    findChild<QLineEdit*>(QStringLiteral("EdPorcDocInt"))->setEnabled(!exento);
    const QString prioridad = texto("PRIORIDAD");
    const int p = prioridad.toInt();
    cmbPrioridad_->setCurrentIndex(p >= 1 && p <= 5 ? p - 1 : -1);
    habilitarLookup(QStringLiteral("EdTipoFuente"), ret == QLatin1String("R") || ret == QLatin1String("F"));
    habilitarLookup(QStringLiteral("EdCodigoica"), ret == QLatin1String("A"));
    habilitarLookup(QStringLiteral("EdAutoCree"), ret == QLatin1String("U"));
}

void TConceptos::cmbRetTipoClick()
{
    if (!editando())
        return;
    const int i = cmbRetTipo_->currentIndex();
    habilitarLookup(QStringLiteral("EdTipoFuente"), false);
    if (i != 1)
        vaciarLookup(QStringLiteral("EdTipoFuente"));
    habilitarLookup(QStringLiteral("EdCodigoica"), false);
    if (i != 8)
        vaciarLookup(QStringLiteral("EdCodigoica"));
    habilitarLookup(QStringLiteral("EdAutoCree"), false);
    if (i != 9)
        vaciarLookup(QStringLiteral("EdAutoCree"));
    d_.dataSet->field(QStringLiteral("RETTIPO")).setValue(TDatosCar::LetraRetTipo(i));
    if (i == 2) {
        mostrarRetIva(true);
    } else {
        vaciarLookup(QStringLiteral("Edctaretiva"));
        mostrarRetIva(false);
    }
    if (i == 1 || i == 7)
        habilitarLookup(QStringLiteral("EdTipoFuente"), true);
    if (i == 8)
        habilitarLookup(QStringLiteral("EdCodigoica"), true);
    if (i == 9)
        habilitarLookup(QStringLiteral("EdAutoCree"), true);
}

void TConceptos::chkexcluirmClick()
{
    if (!editando())
        return;
    const bool on = chkExcluirm_->isChecked();
    habilitarLookup(QStringLiteral("EdCptoGenDocInt"), !on);
    findChild<QLineEdit*>(QStringLiteral("EdPorcDocInt"))->setEnabled(!on);
    findChild<QLineEdit*>(QStringLiteral("EdConMora"))->setEnabled(on);
    findChild<QAbstractButton*>(QStringLiteral("BtnConcRefinan"))->setEnabled(on);
}

void TConceptos::cmbPrioridadClick()
{
    if (editando() && cmbPrioridad_->currentIndex() >= 0)
        d_.dataSet->field(QStringLiteral("PRIORIDAD")).setValue(cmbPrioridad_->currentIndex() + 1);
}

bool TConceptos::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    using N = ui::DBNavigator;
    db::DataSet* ds = d_.dataSet;
    if (b == N::Insert)
        tipoAnterior_.clear();
    if (b == N::Delete && TDatosCar::ConceptoNoEliminable(EdCampo1()->text())) {
        dialogs::current().information(QStringLiteral("Registro de Sistema. No se puede Borrar"));
        return false;
    }
    if (b == N::Edit && ds->isActive() && !ds->isEmpty())
        tipoAnterior_ = ds->field(QStringLiteral("TIPOIE")).asString().trimmed();
    if (b == N::Post && !tipoAnterior_.isEmpty()
        && ds->field(QStringLiteral("TIPOIE")).asString().trimmed() != tipoAnterior_) {
        db::Query& q = DatosC().QConsulTemp;
        q.reset();
        q.setSql(QStringLiteral("SELECT FIRST 1 DEDOCUMID FROM DEDOCUM WHERE CONCID = :ID"));
        q.setParam(QStringLiteral("ID"), ds->field(QStringLiteral("CONCID")).value());
        q.open();
        const bool usado = !q.eof();
        q.close();
        if (usado) {
            dialogs::current().warning(QStringLiteral("No se puede Cambiar el tipo de concepto porque tiene movimientos"));
            EdCampo1()->setFocus();
            return false;
        }
    }
    return TMaestraPatron::DBNavigatorBeforeAction(b);
}

void TConceptos::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    using N = ui::DBNavigator;
    if (b == N::Insert) {
        for (const char* c : kVaciadosAlInsertar)
            vaciarLookup(QLatin1String(c));
        lado_->setExclusive(false);
        rdIngreso_->setChecked(false);
        rdEgreso_->setChecked(false);
        lado_->setExclusive(true);
        chkExcluirm_->setChecked(false);
        chkCtaxPagar_->setChecked(false);
        refrescarMarcas();
        // Shown only: the record gets RETTIPO and PRIORIDAD when the user picks an item.
        cmbRetTipo_->setCurrentIndex(0);
        cmbPrioridad_->setCurrentIndex(0);
        mostrarRetIva(false);
        for (const char* c : {"EdTipoFuente", "EdCodigoica", "EdAutoCree"}) {
            vaciarLookup(QLatin1String(c));
            habilitarLookup(QLatin1String(c), false);
        }
        habilitarLookup(QStringLiteral("EdCptoGenDocInt"), true);
        findChild<QLineEdit*>(QStringLiteral("EdPorcDocInt"))->setEnabled(true);
        return;
    }
    if (b == N::Edit) {
        if (TDatosCar::ConceptoBloqueado(EdCampo1()->text())) {
            EdCampo1()->setReadOnly(true);
            grpTipo_->setEnabled(false);
            if (auto* d = findChild<QWidget*>(QStringLiteral("DBDescripcion")))
                d->setFocus();
        }
        return;
    }
    EdCampo1()->setReadOnly(false);
    grpTipo_->setEnabled(true);
    Actualizalockup();
}

void TConceptos::ConceptoporClasificacin1Click()
{
    db::DataSet* ds = d_.dataSet;
    if (!ds->isActive() || ds->isEmpty() || ds->state() == db::DataSetState::Insert
        || ds->field(QStringLiteral("CONCID")).isNull()) {
        // The accounts by class live in the row of a saved concept.
        dialogs::current().information(QStringLiteral("Debe guardar el Concepto antes de asignar sus cuentas por clasificación"));
        return;
    }
    if (!clasificacion_)
        clasificacion_ = new TConcxClasificacion(this);
    clasificacion_->Abrir(ds->field(QStringLiteral("CONCID")).value(), ds->field(QStringLiteral("CODIGO")).asString().trimmed());
}

} // namespace masters
