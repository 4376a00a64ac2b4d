#include "masters/items/ui/U_ListaPrecios.h"

#include "masters/items/U_ListaPrecios.h"
#include "masters/items/ui/U_CajasCodigo.h"
#include "masters/ui/MaestraPatron.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace masters {

namespace {

const QString kClaseListaPre = QStringLiteral("TListaPre");

bool enterLP(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QLineEdit* cajaLP(QWidget* padre, const char* nombre, int largo, bool mayusculas)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        limitarCaja(e, largo);
    if (mayusculas)
        ui::forceUpperCase(e);
    return e;
}

bool hayLista()
{
    db::DataSet& ds = DatosListaPre().TListaPre;
    return ds.isActive() && !ds.isEmpty() && !ds.field(QStringLiteral("LISTAPRECIOID")).isNull();
}

} // namespace

TListaPre::TListaPre(QWidget* parent) : app::TfrmMaestraMD(parent)
{
    setObjectName(kClaseListaPre);
    setWindowTitle(QStringLiteral("Lista de Precios"));
    TDatosListaPre& d = DatosListaPre();
    d.AbrirListas();
    enlazar(&d.TListaPre, QStringLiteral("CODIGO"));
    ui::forceUpperCase(EdCampo1());
    EdCampo1()->setMaxLength(10);
    DBObservaciones_ = cajaLP(this, "DBObservaciones", 80, false);
    ui::FieldLink::bind(DBObservaciones_, &d.TListaPre, QStringLiteral("DESCRIPCION"));
    detalle()->addRow(QStringLiteral("Descripción"), DBObservaciones_);
    cboxBuscar()->addItems({QStringLiteral("Número"), QStringLiteral("Descripción")});
    DBGdDatos()->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Lista No."), 80},
                             {QStringLiteral("DESCRIPCION"), QStringLiteral("Descripción"), 300}});

    // Lines: the item box is the rule's; the prices are bound.
    enlazarDe(&d.TDListaPre, QStringLiteral("DELISTAPRECIOID"));
    EdCampo1De()->setFocusPolicy(Qt::NoFocus);
    EdCampo1De()->setReadOnly(true);
    auto* fila = new QWidget(this);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    EdArticulo_ = cajaLP(fila, "EdArticulo", 25, true);
    auto* btnArt = new QToolButton(fila);
    btnArt->setObjectName(QStringLiteral("btnBtnArticulo"));
    btnArt->setText(QStringLiteral("..."));
    btnArt->setFocusPolicy(Qt::NoFocus);
    LblNomArticulo_ = new QLabel(fila);
    LblNomArticulo_->setObjectName(QStringLiteral("LblNomArticulo"));
    h->addWidget(EdArticulo_);
    h->addWidget(btnArt);
    h->addWidget(LblNomArticulo_, 1);
    detalleDe()->addRow(QStringLiteral("Articulo"), fila);
    EdPrecio_ = cajaLP(this, "EdPrecio", 0, false);
    EdPrecioM_ = cajaLP(this, "EdPrecioM", 0, false);
    ui::FieldLink::bind(EdPrecio_, &d.TDListaPre, QStringLiteral("PRECIO"));
    ui::FieldLink::bind(EdPrecioM_, &d.TDListaPre, QStringLiteral("PRECIOM"));
    detalleDe()->addRow(QStringLiteral("Precio"), EdPrecio_);
    detalleDe()->addRow(QStringLiteral("Precio Mayor"), EdPrecioM_);
    CboxBuscarDe()->addItems({QStringLiteral("Código"), QStringLiteral("Descripción")});
    DBGdDatosDe()->setColumns({{QStringLiteral("NCODIGO"), QStringLiteral("Código"), 100},
                               {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 300},
                               {QStringLiteral("PRECIO"), QStringLiteral("Precio Detal"), 110},
                               {QStringLiteral("PRECIOM"), QStringLiteral("Precio al Mayor"), 110}});
    connect(btnArt, &QToolButton::clicked, this, [this] { btnBtnArticuloClick(); });
    connect(EdArticulo_, &QLineEdit::editingFinished, this, [this] { EdArticuloExit(); });

    auto* importar = new QPushButton(QStringLiteral("Importar"), pnOpciones());
    importar->setObjectName(QStringLiteral("BtnImportar"));
    importar->setToolTip(QStringLiteral("Importar Artículos de Documentos"));
    static_cast<QVBoxLayout*>(pnOpciones()->layout())->insertWidget(0, importar);
    connect(importar, &QPushButton::clicked, this, [this] { BtnImportarClick(); });
    QAction* copiar = Popmenu()->addAction(QStringLiteral("Copiar Lista de Precio Como"), this,
                                           [this] { CopiarListadePrecioComo1Click(); });
    copiar->setObjectName(QStringLiteral("CopiarListadePrecioComo1"));

    for (QWidget* w : std::initializer_list<QWidget*>{EdCampo1(), DBObservaciones_, EdArticulo_, EdPrecio_, EdPrecioM_})
        w->installEventFilter(this);
    registro_ = std::make_unique<patron::FormaRegistrada>(kClaseListaPre, *this);
}

TListaPre::~TListaPre()
{
    registro_.reset();
}

void TListaPre::reabrir()
{
    DatosListaPre().AbrirListas();
}

void TListaPre::FormShow()
{
    reabrir();
    app::TfrmMaestraMD::FormShow();
    cboxBuscar()->setCurrentIndex(0);
    cboxBuscarClick();
}

void TListaPre::changeEvent(QEvent* event)
{
    // Coming back to the form shows the lists of the module now active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && hasDatosListaPre()) {
        db::DataSet& ds = DatosListaPre().TListaPre;
        if (ds.state() == db::DataSetState::Browse && DatosListaPre().TDListaPre.state() == db::DataSetState::Browse)
            reabrir();
    }
    app::TfrmMaestraMD::changeEvent(event);
}

void TListaPre::cboxBuscarClick()
{
    campo_ = cboxBuscar()->currentIndex() == 1 ? QStringLiteral("DESCRIPCION") : QStringLiteral("CODIGO");
    DatosListaPre().TListaPre.setIndexFieldNames(campo_);
    app::TfrmMaestraMD::cboxBuscarClick();
}

void TListaPre::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed();
    if (texto.isEmpty())
        return;
    TDatosListaPre& d = DatosListaPre();
    if (texto == QLatin1String("*"))
        d.AbrirListas();
    else if (campo_ == QLatin1String("CODIGO"))
        d.AbrirListas(QStringLiteral(" AND L.CODIGO LIKE :V0"), {texto + QLatin1Char('%')});
    else
        d.AbrirListas(QStringLiteral(" AND L.DESCRIPCION = :V0"), {texto});
    d.TListaPre.setIndexFieldNames(campo_);
    filtro_ = campo_ + QStringLiteral("='") + texto + QLatin1Char('\'');
    if (vistaGrid())
        lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
    app::TfrmMaestraMD::bbtnBuscarClick();
}

namespace {

// A new row is written by statement and its post ends silently: the form then finishes the post as
// the navigator would have.
bool grabarNuevo(db::DataSet* ds, const std::function<void()>& trasGrabar)
{
    if (!ds || ds->state() != db::DataSetState::Insert)
        return true;
    try {
        ds->post();
    } catch (const db::Abort&) {
    }
    if (ds->state() == db::DataSetState::Browse)
        trasGrabar();
    return false;
}

} // namespace

bool TListaPre::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    if (!app::TfrmMaestraMD::DBNavigatorBeforeAction(b))
        return false;
    if (b == ui::DBNavigator::Post)
        return grabarNuevo(dataSet(), [this] { DBNavigatorClick(ui::DBNavigator::Post); });
    return true;
}

bool TListaPre::DBNavigatorDeBeforeAction(ui::DBNavigator::Button b)
{
    if (!app::TfrmMaestraMD::DBNavigatorDeBeforeAction(b))
        return false;
    if (b == ui::DBNavigator::Post)
        return grabarNuevo(dataSetDe(), [this] { DBNavigatorDeClick(ui::DBNavigator::Post); });
    return true;
}

void TListaPre::DBNavigatorClick(ui::DBNavigator::Button b)
{
    app::TfrmMaestraMD::DBNavigatorClick(b);
    if (b == ui::DBNavigator::Insert)
        DatosListaPre().TListaPre.field(QStringLiteral("CODIGO")).setValue(TDatosListaPre::SiguienteCodigo());
}

bool TListaPre::EdCampo1Exit()
{
    db::DataSet& ds = DatosListaPre().TListaPre;
    if (ds.state() != db::DataSetState::Insert)
        return true;
    const QString codigo = TDatosListaPre::SiguienteCodigo();
    ds.field(QStringLiteral("CODIGO")).setValue(codigo);
    EdCampo1()->setText(codigo);
    if (TDatosListaPre::UltimoCodigo() == codigo) {
        dialogs::current().warning(QStringLiteral("Codigo de Reporte ya Existe !!!"));
        EdCampo1()->setFocus();
        return false;
    }
    return true;
}

void TListaPre::DBNavigatorDeClick(ui::DBNavigator::Button b)
{
    app::TfrmMaestraMD::DBNavigatorDeClick(b);
    if (b == ui::DBNavigator::Insert) {
        EdArticulo_->clear();
        LblNomArticulo_->clear();
        EdArticulo_->setFocus();
    } else if (b == ui::DBNavigator::Edit) {
        EdArticulo_->setFocus();
    }
    if (b != ui::DBNavigator::Insert && !DBGdDatos()->isVisible())
        ActualizalockupDeListaPre();
}

void TListaPre::btnListaDeClick()
{
    app::TfrmMaestraMD::btnListaDeClick();
    if (!DBGdDatos()->isVisible())
        ActualizalockupDeListaPre();
}

void TListaPre::bbtnBuscarDeClick()
{
    const QString texto = EdBuscarDe()->text().trimmed();
    if (texto.isEmpty() || !hayLista())
        return;
    db::Query q(&DatosC().BDActual);
    const bool porCodigo = CboxBuscarDe()->currentIndex() != 1;
    q.setSql(QStringLiteral("SELECT FIRST 1 D.DELISTAPRECIOID FROM DELISTAPRECIO D JOIN MATERIAL M ON M.MATID = D.MATID "
                            "WHERE D.LISTAPRECIOID = :L AND ") +
             (porCodigo ? QStringLiteral("M.CODIGO LIKE :T") : QStringLiteral("M.DESCRIP LIKE :T")));
    q.setParam(QStringLiteral("L"), DatosListaPre().TListaPre.field(QStringLiteral("LISTAPRECIOID")).asInt64());
    q.setParam(QStringLiteral("T"), (porCodigo ? QString() : QStringLiteral("%")) + texto.toUpper() + QLatin1Char('%'));
    q.open();
    if (!q.eof())
        DatosListaPre().TDListaPre.locate(QStringLiteral("DELISTAPRECIOID"), q.field(0).asInt64());
    if (!DBGdDatos()->isVisible())
        ActualizalockupDeListaPre();
}

void TListaPre::ActualizalockupDeListaPre()
{
    db::DataSet& ds = DatosListaPre().TDListaPre;
    if (!ds.isActive() || ds.isEmpty() || ds.field(QStringLiteral("DELISTAPRECIOID")).isNull())
        return;
    EdArticulo_->setText(ds.field(QStringLiteral("NCODIGO")).asString());
    LblNomArticulo_->setText(ds.field(QStringLiteral("NOMBRE")).asString());
}

void TListaPre::EdArticuloExit()
{
    const QString codigo = EdArticulo_->text().trimmed();
    if (codigo.isEmpty())
        return;
    LblNomArticulo_->setText(
        GlobalC().ConsultarCampo(codigo, QStringLiteral("MATERIAL"), QStringLiteral("DESCRIP"), QStringLiteral("CODIGO")));
}

void TListaPre::btnBtnArticuloClick()
{
    const auto elegido =
        SeleccionarCodigo({QStringLiteral("TArticulos"), QStringLiteral("MATERIAL"), QStringLiteral("Artículos"),
                           {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                           {QStringLiteral("Código"), QStringLiteral("Nombre")}});
    EdArticulo_->setFocus();
    if (elegido) {
        EdArticulo_->setText(*elegido);
        EdArticuloExit();
    }
}

void TListaPre::CopiarListadePrecioComo1Click()
{
    if (!hayLista())
        return;
    TCopiarListaPreComo dialogo(this);
    dialogo.exec();
    DBGdDatos()->setFocus();
    reabrir();
}

void TListaPre::BtnImportarClick()
{
    if (!hayLista())
        return;
    TImportarArtLista dialogo(this);
    dialogo.exec();
    EdCampo1()->setFocus();
    db::DataSet& ds = DatosListaPre().TListaPre;
    const QVariant id = ds.field(QStringLiteral("LISTAPRECIOID")).value();
    reabrir();
    ds.locate(QStringLiteral("LISTAPRECIOID"), id);
}

QString TListaPre::Texto(const QString& control) const
{
    if (control == QLatin1String("EdCampo1"))
        return EdCampo1()->text();
    if (auto* e = findChild<QLineEdit*>(control))
        return e->text();
    return QString();
}

void TListaPre::Enfocar(const QString& control)
{
    if (control.isEmpty()) {
        setFocus();
        return;
    }
    if (auto* w = control == QLatin1String("EdCampo1") ? EdCampo1() : findChild<QWidget*>(control))
        w->setFocus();
}

void TListaPre::Actualizar(const QString& rutina)
{
    if (rutina == QLatin1String("ActualizalockupDeListaPre"))
        ActualizalockupDeListaPre();
}

bool TListaPre::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == EdArticulo_)
            EdArticuloExit();
        else if (watched == EdPrecio_ || watched == EdPrecioM_)
            static_cast<QLineEdit*>(watched)->setText(
                DatosListaPre().TDListaPre.isActive() && !DatosListaPre().TDListaPre.isEmpty()
                    ? DatosListaPre()
                          .TDListaPre.field(watched == EdPrecio_ ? QStringLiteral("PRECIO") : QStringLiteral("PRECIOM"))
                          .displayText()
                    : static_cast<QLineEdit*>(watched)->text());
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool cabecera = watched == EdCampo1() || watched == DBObservaciones_;
        ui::DBNavigator* nav = cabecera ? DBNavigator() : DBNavigatorDe();
        if (watched == EdCampo1() || watched == DBObservaciones_ || watched == EdArticulo_ || watched == EdPrecio_ ||
            watched == EdPrecioM_) {
            if (key == Qt::Key_F11) {
                nav->btnClick(ui::DBNavigator::Post);
                return true;
            }
            if (key == Qt::Key_Escape) {
                nav->btnClick(ui::DBNavigator::Cancel);
                return true;
            }
        }
        if (watched == EdArticulo_ && key == Qt::Key_Space) {
            btnBtnArticuloClick();
            return true;
        }
        if (enterLP(key)) {
            if (watched == EdCampo1()) {
                if (EdCampo1Exit())
                    DBObservaciones_->setFocus();
                return true;
            }
            if (watched == DBObservaciones_ || watched == EdPrecioM_) {
                nav->btnClick(ui::DBNavigator::Post);
                return true;
            }
            if (watched == EdArticulo_) {
                EdPrecio_->setFocus();
                return true;
            }
            if (watched == EdPrecio_) {
                EdPrecioM_->setFocus();
                return true;
            }
        }
    }
    return app::TfrmMaestraMD::eventFilter(watched, event);
}

// ------------------------------------------------------------------ copy of a list

TCopiarListaPreComo::TCopiarListaPreComo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TCopiarListaPreComo"));
    setWindowTitle(QStringLiteral("Copiar Lista de Precio Como"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout();
    EdCodigo_ = cajaLP(this, "EdCodigo", 10, true);
    EdDescrip_ = cajaLP(this, "EdDescrip", 80, true);
    f->addRow(QStringLiteral("Código"), EdCodigo_);
    f->addRow(QStringLiteral("Descripción"), EdDescrip_);
    v->addLayout(f);
    auto* botones = new QDialogButtonBox(this);
    btnAceptar_ = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    btnAceptar_->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar_->setAutoDefault(false);
    auto* cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    v->addWidget(botones);
    connect(btnAceptar_, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {EdCodigo_, EdDescrip_})
        e->installEventFilter(this);
}

void TCopiarListaPreComo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EdCodigo_->clear();
    EdDescrip_->setText(hayLista() ? DatosListaPre().TListaPre.field(QStringLiteral("DESCRIPCION")).asString() : QString());
    EdCodigo_->setFocus();
}

void TCopiarListaPreComo::btnAceptarClick()
{
    if (!hayLista())
        return;
    const QString id = CopiarListaPrecio(DatosListaPre().TListaPre.field(QStringLiteral("LISTAPRECIOID")).asString(),
                                         EdCodigo_->text(), EdDescrip_->text());
    if (id.isEmpty()) {
        EdCodigo_->setFocus();
        return;
    }
    DatosListaPre().AbrirListas();
    accept();
}

bool TCopiarListaPreComo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && enterLP(static_cast<QKeyEvent*>(event)->key())) {
        if (watched == EdCodigo_)
            EdDescrip_->setFocus();
        else
            btnAceptar_->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------------ import

TImportarArtLista::TImportarArtLista(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TImportarArtLista"));
    setWindowTitle(QStringLiteral("Importar Articulos"));
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout();
    h->addWidget(new QLabel(QStringLiteral("Ruta Archivo"), this));
    EdArchivo_ = new QLineEdit(this);
    EdArchivo_->setObjectName(QStringLiteral("EdArchivo"));
    h->addWidget(EdArchivo_, 1);
    auto* dir = new QPushButton(QStringLiteral("..."), this);
    dir->setObjectName(QStringLiteral("btnDirec"));
    dir->setFocusPolicy(Qt::NoFocus);
    h->addWidget(dir);
    v->addLayout(h);
    auto* botones = new QDialogButtonBox(this);
    btnImportar_ = botones->addButton(QStringLiteral("&Importar"), QDialogButtonBox::ActionRole);
    btnImportar_->setObjectName(QStringLiteral("btnImportar"));
    btnImportar_->setAutoDefault(false);
    auto* cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("Btncancelar"));
    v->addWidget(botones);
    connect(dir, &QPushButton::clicked, this, [this] { btnDirecClick(); });
    connect(btnImportar_, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    EdArchivo_->installEventFilter(this);
}

void TImportarArtLista::btnDirecClick()
{
    const QString elegido = QFileDialog::getOpenFileName(this, QStringLiteral("Importar Articulos"), EdArchivo_->text());
    if (!elegido.isEmpty())
        EdArchivo_->setText(elegido);
}

void TImportarArtLista::btnImportarClick()
{
    if (!hayLista())
        return;
    if (!QFileInfo(EdArchivo_->text().trimmed()).isFile()) {
        ImportarPreciosLista(QString(), EdArchivo_->text());  // says the file is missing
        EdArchivo_->setFocus();
        return;
    }
    ImportarPreciosLista(DatosListaPre().TListaPre.field(QStringLiteral("LISTAPRECIOID")).asString(), EdArchivo_->text());
    accept();
}

bool TImportarArtLista::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdArchivo_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space) {
            btnDirecClick();
            return true;
        }
        if (enterLP(key)) {
            btnImportar_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace masters
