#include "masters/items/ui/U_CodBarras.h"

#include "masters/items/U_CopiarArticulo.h"
#include "masters/items/ui/U_CajasCodigo.h"
#include "masters/ui/MaestraPatron.h"
#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {

namespace {

bool esEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Keys shared by the detail boxes of both forms: F11 posts, Escape cancels.
bool teclaComun(app::TfrmMaestra* f, int key)
{
    if (key == Qt::Key_F11) {
        f->DBNavigator()->btnClick(ui::DBNavigator::Post);
        return true;
    }
    if (key == Qt::Key_Escape) {
        f->DBNavigator()->btnClick(ui::DBNavigator::Cancel);
        return true;
    }
    return false;
}

QLineEdit* cajaCB(QWidget* padre, const char* nombre, int largo, bool mayusculas)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        limitarCaja(e, largo);
    if (mayusculas)
        ui::forceUpperCase(e);
    return e;
}

QString textoDe(const QObject* raiz, const QString& control, QLineEdit* campo1)
{
    if (control == QLatin1String("EdCampo1"))
        return campo1->text();
    if (auto* e = raiz->findChild<QLineEdit*>(control))
        return e->text();
    return QString();
}

void enfocarEn(QWidget* raiz, const QString& control, QLineEdit* campo1)
{
    if (control.isEmpty()) {
        raiz->setFocus();
        return;
    }
    if (auto* w = control == QLatin1String("EdCampo1") ? campo1 : raiz->findChild<QWidget*>(control))
        w->setFocus();
}

bool editandoDS(db::DataSet* ds)
{
    return ds && (ds->state() == db::DataSetState::Insert || ds->state() == db::DataSetState::Edit);
}

} // namespace

// ------------------------------------------------------------------ barcodes

TDeMatBarra::TDeMatBarra(QWidget* parent) : app::TfrmMaestra(parent)
{
    setObjectName(QStringLiteral("TDeMatBarra"));
    setWindowTitle(QStringLiteral("Códigos de Barras de Artículo"));
    db::DataSet* ds = &DatosF().TDeMatBarra;
    setEtiquetaCampo1(QStringLiteral("Cód. Barras"));
    limitarCaja(EdCampo1(), 18);
    pntallacolor_ = new QWidget(this);
    pntallacolor_->setObjectName(QStringLiteral("pntallacolor"));
    auto* fl = new QFormLayout(pntallacolor_);
    fl->setContentsMargins(0, 0, 0, 0);
    auto fila = [this, fl](const char* caja, const char* boton, const char* etiqueta, const QString& caption,
                           QLineEdit** e, QLabel** l, void (TDeMatBarra::*click)()) {
        auto* w = new QWidget(pntallacolor_);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        *e = cajaCB(w, caja, 2, true);
        auto* b = new QPushButton(QStringLiteral("..."), w);
        b->setObjectName(QLatin1String(boton));
        b->setFocusPolicy(Qt::NoFocus);
        *l = new QLabel(w);
        (*l)->setObjectName(QLatin1String(etiqueta));
        h->addWidget(*e);
        h->addWidget(b);
        h->addWidget(*l, 1);
        fl->addRow(caption, w);
        connect(b, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
        (*e)->installEventFilter(this);
    };
    fila("Edtalla", "btntalla", "Lbtalla", QStringLiteral("Talla"), &Edtalla_, &Lbtalla_, &TDeMatBarra::btntallaClick);
    fila("Edcolor", "Btncolor", "Lbcolor", QStringLiteral("Color"), &Edcolor_, &Lbcolor_, &TDeMatBarra::BtncolorClick);
    detalle()->addRow(pntallacolor_);
    EdCampo1()->installEventFilter(this);
    connect(Edtalla_, &QLineEdit::editingFinished, this,
            [this] { salirCodigo(Edtalla_, Lbtalla_, "TALLA", "CODTALLA", "DESTALLA"); });
    connect(Edcolor_, &QLineEdit::editingFinished, this,
            [this] { salirCodigo(Edcolor_, Lbcolor_, "COLOR", "CODCOLOR", "DESCOLOR"); });
    enlazar(ds, QStringLiteral("CODBARRA"));
    registro_ = std::make_unique<patron::FormaRegistrada>(QStringLiteral("TDeMatBarra"), *this);
}

TDeMatBarra::~TDeMatBarra() = default;

void TDeMatBarra::FormShow()
{
    app::TfrmMaestra::FormShow();
    db::DataSet& ds = DatosF().TDeMatBarra;
    if (!ds.isActive())
        ds.open();
    const bool tc = TGlobalF::Bandera(QStringLiteral("GLOTETALLACOLOR"));
    pntallacolor_->setVisible(tc);
    // Only the barcode and, with sizes and colours, their names show in the grid.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        db::DataField& f = ds.field(i);
        const QString n = f.name();
        if (n.compare(QLatin1String("CODBARRA"), Qt::CaseInsensitive) == 0) {
            f.setVisible(true);
            f.setDisplayLabel(QStringLiteral("Código Barras"));
        }
        else if (n == QLatin1String("destalla") || n == QLatin1String("descolor")) {
            f.setVisible(tc);
            f.setDisplayLabel(n == QLatin1String("destalla") ? QStringLiteral("Talla") : QStringLiteral("Color"));
        } else {
            f.setVisible(false);
        }
    }
    DBGdDatos()->reset();
    if (ds.isActive())
        ds.first();
    Act_Lookup();
}

void TDeMatBarra::btnListaClick()
{
    app::TfrmMaestra::btnListaClick();
    if (vistaGrid())
        DatosF().TDeMatBarra.first();
    else
        Act_Lookup();
}

bool TDeMatBarra::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    if (!app::TfrmMaestra::DBNavigatorBeforeAction(b))
        return false;
    const char* derecho = b == ui::DBNavigator::Insert ? "091"
                          : b == ui::DBNavigator::Delete ? "094"
                          : b == ui::DBNavigator::Edit   ? "092"
                                                         : nullptr;
    return !derecho || GlobalC().VerificarPermiso(QLatin1String(derecho));
}

void TDeMatBarra::DBNavigatorClick(ui::DBNavigator::Button b)
{
    app::TfrmMaestra::DBNavigatorClick(b);
    if (b == ui::DBNavigator::Insert) {
        for (QLineEdit* e : {Edtalla_, Edcolor_}) {
            e->clear();
            e->setEnabled(true);
            e->setReadOnly(false);
        }
        Lbtalla_->clear();
        Lbcolor_->clear();
        EdCampo1()->setFocus();
    } else if (b == ui::DBNavigator::Edit) {
        // The pair of an existing barcode does not change.
        Edtalla_->setEnabled(false);
        Edcolor_->setEnabled(false);
        EdCampo1()->setFocus();
    } else {
        Edtalla_->setEnabled(true);
        Edcolor_->setEnabled(true);
        Act_Lookup();
    }
}

void TDeMatBarra::Act_Lookup()
{
    if (!TGlobalF::Bandera(QStringLiteral("GLOTETALLACOLOR")))
        return;
    Edtalla_->clear();
    Edcolor_->clear();
    Lbtalla_->clear();
    Lbcolor_->clear();
    db::DataSet& ds = DatosF().TDeMatBarra;
    if (!ds.isActive() || ds.isEmpty() || ds.state() == db::DataSetState::Insert)
        return;
    Edtalla_->setText(ds.field(QStringLiteral("codtalla")).asString());
    Lbtalla_->setText(ds.field(QStringLiteral("destalla")).asString());
    Edcolor_->setText(ds.field(QStringLiteral("codcolor")).asString());
    Lbcolor_->setText(ds.field(QStringLiteral("descolor")).asString());
}

void TDeMatBarra::elegir(QLineEdit* e, QLabel* l, const char* clase, const char* tabla, const char* codigo,
                         const char* nombre, const QString& titulo)
{
    if (DatosF().TDeMatBarra.state() != db::DataSetState::Insert)
        return;
    const auto elegido = SeleccionarCodigo(
        {QLatin1String(clase), QLatin1String(tabla), titulo, {QLatin1String(codigo), QLatin1String(nombre)},
         {QStringLiteral("Código"), QStringLiteral("Descripción")}});
    e->setFocus();
    if (elegido) {
        e->setText(*elegido);
        salirCodigo(e, l, tabla, codigo, nombre);
    }
}

void TDeMatBarra::btntallaClick()
{
    elegir(Edtalla_, Lbtalla_, "TTallas", "TALLA", "CODTALLA", "DESTALLA", QStringLiteral("Tallas"));
}

void TDeMatBarra::BtncolorClick()
{
    elegir(Edcolor_, Lbcolor_, "TColoresFac", "COLOR", "CODCOLOR", "DESCOLOR", QStringLiteral("Colores"));
}

void TDeMatBarra::salirCodigo(QLineEdit* e, QLabel* l, const char* tabla, const char* codigo, const char* nombre)
{
    const QString texto = e->text().trimmed();
    l->setText(texto.isEmpty() ? QString()
                               : GlobalC().ConsultarCampo(texto, QLatin1String(tabla), QLatin1String(nombre),
                                                          QLatin1String(codigo)));
}

QString TDeMatBarra::Texto(const QString& control) const
{
    return textoDe(this, control, EdCampo1());
}

void TDeMatBarra::Enfocar(const QString& control)
{
    enfocarEn(this, control, EdCampo1());
}

void TDeMatBarra::Actualizar(const QString& rutina)
{
    if (rutina == QLatin1String("Act_Lookup")) {
        Act_Lookup();
    } else if (rutina == QLatin1String("BloquearTallaColor")) {
        Edtalla_->setReadOnly(true);
        Edcolor_->setReadOnly(true);
    } else if (rutina == QLatin1String("DesbloquearTallaColor")) {
        Edtalla_->setReadOnly(false);
        Edcolor_->setReadOnly(false);
    }
}

bool TDeMatBarra::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == Edtalla_)
            salirCodigo(Edtalla_, Lbtalla_, "TALLA", "CODTALLA", "DESTALLA");
        else if (watched == Edcolor_)
            salirCodigo(Edcolor_, Lbcolor_, "COLOR", "CODCOLOR", "DESCOLOR");
    }
    if (event->type() == QEvent::KeyPress && (watched == EdCampo1() || watched == Edtalla_ || watched == Edcolor_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (teclaComun(this, key))
            return true;
        if (key == Qt::Key_Space && (watched == Edtalla_ || watched == Edcolor_)) {
            watched == Edtalla_ ? btntallaClick() : BtncolorClick();
            return true;
        }
        if (esEnter(key)) {
            if (watched == EdCampo1() && pntallacolor_->isVisible() && Edtalla_->isEnabled())
                Edtalla_->setFocus();
            else if (watched == Edtalla_)
                Edcolor_->setFocus();
            else
                DBNavigator()->btnClick(ui::DBNavigator::Post);
            return true;
        }
    }
    return app::TfrmMaestra::eventFilter(watched, event);
}

// ------------------------------------------------------------------ suppliers

TDeMatProv::TDeMatProv(QWidget* parent) : app::TfrmMaestra(parent)
{
    setObjectName(QStringLiteral("TDeMatProv"));
    setWindowTitle(QStringLiteral("Códigos de Proveedor de Artículo"));
    db::DataSet* ds = &DatosF().TDeMatProv;
    EdCampo1()->setVisible(false);
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    EdNitTer_ = cajaCB(w, "EdNitTer", 13, true);
    auto* b = new QPushButton(QStringLiteral("..."), w);
    b->setObjectName(QStringLiteral("Btnprovedor"));
    b->setFocusPolicy(Qt::NoFocus);
    lblNomTer_ = new QLabel(w);
    lblNomTer_->setObjectName(QStringLiteral("lblNomTer"));
    h->addWidget(EdNitTer_);
    h->addWidget(b);
    h->addWidget(lblNomTer_, 1);
    detalle()->addRow(QStringLiteral("Proveedor"), w);
    connect(b, &QPushButton::clicked, this, [this] { BtnprovedorClick(); });
    EdCodigo_ = cajaCB(this, "EdCodigo", 15, false);
    detalle()->addRow(QStringLiteral("Código"), EdCodigo_);
    ui::FieldLink::bind(EdCodigo_, ds, QStringLiteral("CODBARRA"));
    auto* ultima = new QGroupBox(QStringLiteral(" Ultima Compra "), this);
    auto* fu = new QFormLayout(ultima);
    for (const auto& [nombre, campo, caption] :
         {std::tuple{"DBFecUltProv", "FECULTPROV", "Fecha "}, std::tuple{"DBPrecUltProv", "PRECULTPROV", "Costo"},
          std::tuple{"DBCanUltProv", "CANULTPROV", "Cantidad"}}) {
        auto* e = cajaCB(ultima, nombre, 0, false);
        e->setReadOnly(true);
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
        fu->addRow(QLatin1String(caption), e);
    }
    detalle()->addRow(ultima);
    for (QLineEdit* e : {EdNitTer_, EdCodigo_})
        e->installEventFilter(this);
    connect(EdNitTer_, &QLineEdit::editingFinished, this, [this] { EdNitTerExit(); });
    enlazar(ds, QStringLiteral("DEMATPROVID"));
    registro_ = std::make_unique<patron::FormaRegistrada>(QStringLiteral("TDeMatProv"), *this);
}

TDeMatProv::~TDeMatProv() = default;

void TDeMatProv::FormShow()
{
    app::TfrmMaestra::FormShow();
    db::DataSet& ds = DatosF().TDeMatProv;
    if (!ds.isActive())
        ds.open();
    const struct {
        const char* campo;
        const char* titulo;
    } columnas[] = {{"NIT", "Nit"}, {"TERCERO", "Proveedor"}, {"CODBARRA", "Código"},
                    {"PRECULTPROV", "Ult. Costo"}, {"CANULTPROV", "Ult. Cantidad"}, {"FECULTPROV", "Fecha Ult. Compra"}};
    for (int i = 0; i < ds.fieldCount(); ++i)
        ds.field(i).setVisible(false);
    for (const auto& c : columnas)
        if (ds.fieldIndex(QLatin1String(c.campo)) >= 0) {
            ds.field(QLatin1String(c.campo)).setVisible(true);
            ds.field(QLatin1String(c.campo)).setDisplayLabel(QString::fromUtf8(c.titulo));
        }
    DBGdDatos()->reset();
    if (ds.isActive())
        ds.first();
    ActualizalockupDeMatProv();
}

void TDeMatProv::btnListaClick()
{
    app::TfrmMaestra::btnListaClick();
    if (vistaGrid())
        DatosF().TDeMatProv.first();
    else
        ActualizalockupDeMatProv();
}

bool TDeMatProv::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    if (!app::TfrmMaestra::DBNavigatorBeforeAction(b))
        return false;
    const char* derecho = b == ui::DBNavigator::Insert ? "091"
                          : b == ui::DBNavigator::Delete ? "094"
                          : b == ui::DBNavigator::Edit   ? "092"
                                                         : nullptr;
    return !derecho || GlobalC().VerificarPermiso(QLatin1String(derecho));
}

void TDeMatProv::DBNavigatorClick(ui::DBNavigator::Button b)
{
    app::TfrmMaestra::DBNavigatorClick(b);
    if (b == ui::DBNavigator::Insert) {
        ActualizalockupDeMatProv();
        EdNitTer_->setFocus();
    } else if (b == ui::DBNavigator::Edit) {
        EdNitTer_->setFocus();
    } else if (!vistaGrid()) {
        ActualizalockupDeMatProv();
    }
}

void TDeMatProv::ActualizalockupDeMatProv()
{
    EdNitTer_->clear();
    lblNomTer_->clear();
    db::DataSet& ds = DatosF().TDeMatProv;
    if (!ds.isActive() || ds.isEmpty() || ds.state() == db::DataSetState::Insert ||
        ds.field(QStringLiteral("TERID")).isNull())
        return;
    EdNitTer_->setText(ds.field(QStringLiteral("NIT")).asString());
    lblNomTer_->setText(ds.field(QStringLiteral("TERCERO")).asString());
}

void TDeMatProv::BtnprovedorClick()
{
    if (!editandoDS(&DatosF().TDeMatProv))
        return;
    const auto elegido = SeleccionarCodigo({QStringLiteral("TTerceros"), QStringLiteral("TERCEROS"), QStringLiteral("Terceros"),
                                            {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                                            {QStringLiteral("Nit"), QStringLiteral("Nombre")}});
    if (elegido) {
        EdNitTer_->setText(*elegido);
        EdNitTerExit();
    }
    EdNitTer_->setFocus();
}

void TDeMatProv::EdNitTerExit()
{
    const QString nit = EdNitTer_->text().trimmed();
    lblNomTer_->setText(nit.isEmpty() ? QString()
                                      : GlobalC().ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("NOMBRE"),
                                                                 QStringLiteral("NIT")));
}

QString TDeMatProv::Texto(const QString& control) const
{
    return textoDe(this, control, EdCampo1());
}

void TDeMatProv::Enfocar(const QString& control)
{
    enfocarEn(this, control, EdCampo1());
}

void TDeMatProv::Actualizar(const QString& rutina)
{
    if (rutina == QLatin1String("ActualizalockupDeMatProv"))
        ActualizalockupDeMatProv();
}

bool TDeMatProv::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == EdNitTer_)
        EdNitTerExit();
    if (event->type() == QEvent::KeyPress && (watched == EdNitTer_ || watched == EdCodigo_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (teclaComun(this, key))
            return true;
        if (key == Qt::Key_Space && watched == EdNitTer_) {
            BtnprovedorClick();
            return true;
        }
        if (esEnter(key)) {
            if (watched == EdNitTer_)
                EdCodigo_->setFocus();
            else
                DBNavigator()->btnClick(ui::DBNavigator::Post);
            return true;
        }
    }
    return app::TfrmMaestra::eventFilter(watched, event);
}

// ------------------------------------------------------------------ item copy

TCopiarArtComo::TCopiarArtComo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TCopiarArtComo"));
    setWindowTitle(QStringLiteral("Copiar Articulo como..."));
    auto* v = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Datos del Nuevo Articulo"), this);
    auto* f = new QFormLayout(grupo);
    EdCodigo_ = cajaCB(grupo, "EdCodigo", 25, true);
    EdDescrip_ = cajaCB(grupo, "EdDescrip", 250, true);
    f->addRow(QStringLiteral("Código"), EdCodigo_);
    f->addRow(QStringLiteral("Descripción"), EdDescrip_);
    v->addWidget(grupo);
    auto* botones = new QDialogButtonBox(this);
    btnAceptar_ = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    btnAceptar_->setObjectName(QStringLiteral("btnAceptar"));
    auto* cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    v->addWidget(botones);
    connect(btnAceptar_, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    btnAceptar_->setAutoDefault(false);
    for (QLineEdit* e : {EdCodigo_, EdDescrip_})
        e->installEventFilter(this);
}

void TCopiarArtComo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EdCodigo_->clear();
    db::DataSet& m = DatosF().TMaterial;
    EdDescrip_->setText(m.isActive() && !m.isEmpty() ? m.field(QStringLiteral("DESCRIP")).asString() : QString());
    EdCodigo_->setFocus();
}

void TCopiarArtComo::btnAceptarClick()
{
    db::DataSet& m = DatosF().TMaterial;
    if (!m.isActive() || m.isEmpty())
        return;
    const QString nuevo = CopiarArticulo(m.field(QStringLiteral("MATID")).asString(), EdCodigo_->text(), EdDescrip_->text());
    if (nuevo.isEmpty()) {
        EdCodigo_->setFocus();
        return;
    }
    m.refresh();
    accept();
}

bool TCopiarArtComo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (esEnter(key)) {
            if (watched == EdCodigo_)
                EdDescrip_->setFocus();
            else
                btnAceptar_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace masters
