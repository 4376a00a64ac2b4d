#include "app/ui/KVR_MaestraCLX.h"
#include "ui/UpperCaseEdit.h"

#include "app/KVR_Libreria.h"
#include "dialogs/Dialogs.h"
#include "sheet/DataSetExport.h"
#include "sheet/SheetWriter.h"
#include "ui/FieldLink.h"
#include "ui/KeyMap.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

void exportarGrid(ui::DataGrid& grid)
{
    db::DataSet* ds = grid.dataSet();
    if (!ds || !ds->isActive())
        return;
    TLib& lib = Lib();
    const bool sinExcel = lib.LeerVariable(QStringLiteral("GSINEXCEL")) == QLatin1String("S");
    std::vector<sheet::ExportColumn> cols;
    const QStringList titulos = grid.titles();
    for (int c = 0; c < titulos.size(); ++c) {
        if (grid.isColumnHidden(c) || grid.columnField(c) < 0)
            continue;
        cols.push_back({grid.columnField(c), titulos[c], int(cols.size())});
    }

    if (sinExcel) {
        const auto destino = lib.hooks().guardarComo
                                 ? lib.hooks().guardarComo(QStringLiteral("Guardar Como"), QStringLiteral("xls"))
                                 : std::nullopt;
        if (!destino || destino->isEmpty()) {
            dialogs::current().information(QStringLiteral("Proceso cancelado."));
            return;
        }
        auto w = sheet::openMinimalXls(*destino);
        sheet::writeDataSet(*ds, cols, *w, 0);
        w->finish();
        if (!ds->isEmpty())
            ds->last();
        return;
    }
    const QString destino = lib.LibroTemporal();
    auto w = sheet::openXlsx(destino);
    sheet::writeDataSet(*ds, cols, *w, 0);
    w->finish();
    lib.EjecutarPrograma(destino);
}

TfrmMaestra::Entorno& TfrmMaestra::entorno()
{
    static Entorno e;
    return e;
}

namespace {

QToolButton* boton(QWidget* parent, const char* name, const QString& hint, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* etiqueta(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

TfrmMaestra::TfrmMaestra(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TfrmMaestra"));
    resize(720, 480);

    pnBarra_ = new QWidget(this);
    pnBarra_->setObjectName(QStringLiteral("PnBarra"));
    btnLista_ = boton(pnBarra_, "btnLista", QStringLiteral("Detalle"), QStyle::SP_FileDialogDetailedView);
    btnimagen_ = boton(pnBarra_, "btnimagen", QStringLiteral("Listado"), QStyle::SP_FileDialogListView);
    btnimagen_->hide();
    btntemp_ = boton(pnBarra_, "btntemp", QString(), QStyle::SP_FileIcon);
    btntemp_->hide();
    btnExporta_ = boton(pnBarra_, "btnExporta", QStringLiteral("Exportar (TAB)"), QStyle::SP_DialogApplyButton);
    lblBuscar_ = etiqueta(pnBarra_, "lblBuscar", QStringLiteral("Filtrar"));
    edBuscar_ = new QLineEdit(pnBarra_);
    edBuscar_->setObjectName(QStringLiteral("EdBuscar"));
    edBuscar_->setToolTip(QStringLiteral("Texto a Buscar (% comodin)"));
    label2_ = etiqueta(pnBarra_, "Label2", QStringLiteral("Por"));
    cboxBuscar_ = new QComboBox(pnBarra_);
    cboxBuscar_->setObjectName(QStringLiteral("cboxBuscar"));
    cboxBuscar_->setToolTip(QStringLiteral("F5,F6,F7,F8 para Seleccionar"));
    bbtnBuscar_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), pnBarra_);
    bbtnBuscar_->setObjectName(QStringLiteral("bbtnBuscar"));
    bbtnBuscar_->setToolTip(QStringLiteral("Busqueda"));
    gridExcel_ = new QPushButton(QStringLiteral("Excel"), pnBarra_);
    gridExcel_->setObjectName(QStringLiteral("GridExcel"));
    for (QPushButton* b : {bbtnBuscar_, gridExcel_}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    navigator_ = new ui::DBNavigator(pnBarra_);
    navigator_->setObjectName(QStringLiteral("DBNavigator"));
    lbltitulo_ = etiqueta(pnBarra_, "lbltitulo", QStringLiteral("Modo Filtrado"));

    auto* fila = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnLista_, btnExporta_, lblBuscar_, edBuscar_, label2_, cboxBuscar_,
                                                      bbtnBuscar_, gridExcel_, navigator_})
        fila->addWidget(w);
    fila->addStretch();
    auto* barra = new QVBoxLayout(pnBarra_);
    barra->setContentsMargins(4, 4, 4, 2);
    barra->addLayout(fila);
    barra->addWidget(lbltitulo_);

    scBoxDatos_ = new QWidget(this);
    scBoxDatos_->setObjectName(QStringLiteral("ScBoxDatos"));
    grid_ = new ui::DataGrid(scBoxDatos_);
    grid_->setObjectName(QStringLiteral("DBGdDatos"));
    panelDetalle_ = new QWidget(scBoxDatos_);
    panelDetalle_->setObjectName(QStringLiteral("pnDetalle"));
    detalle_ = new QFormLayout(panelDetalle_);
    edCampo1_ = new QLineEdit(panelDetalle_);
    edCampo1_->setObjectName(QStringLiteral("EdCampo1"));
    detalle_->addRow(QStringLiteral("Código"), edCampo1_);
    auto* datos = new QVBoxLayout(scBoxDatos_);
    datos->setContentsMargins(0, 0, 0, 0);
    datos->addWidget(grid_);
    datos->addWidget(panelDetalle_);
    panelDetalle_->hide();

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addWidget(pnBarra_);
    todo->addWidget(scBoxDatos_, 1);

    popMenu_ = new QMenu(this);
    popMenu_->setObjectName(QStringLiteral("popMenu"));

    connect(btnLista_, &QToolButton::clicked, this, [this] { btnListaClick(); });
    connect(btnExporta_, &QToolButton::clicked, this, [this] { btnExportaClick(); });
    connect(bbtnBuscar_, &QPushButton::clicked, this, [this] { bbtnBuscarClick(); });
    connect(gridExcel_, &QPushButton::clicked, this, [this] { GridExcelClick(); });
    connect(cboxBuscar_, &QComboBox::activated, this, [this](int) { cboxBuscarClick(); });
    ui::forceUpperCase(edBuscar_);
    grid_->onDoubleClick = [this] { DBGdDatosDblClick(); };
    grid_->onTitleClick = [this](int c) { DBGdDatosTitleClick(c); };
    navigator_->beforeAction = [this](ui::DBNavigator::Button b) { return DBNavigatorBeforeAction(b); };
    navigator_->onClick = [this](ui::DBNavigator::Button b) { DBNavigatorClick(b); };

    qApp->installEventFilter(this);
}

TfrmMaestra::~TfrmMaestra()
{
    qApp->removeEventFilter(this);
}

void TfrmMaestra::setEtiquetaCampo1(const QString& caption)
{
    if (auto* l = qobject_cast<QLabel*>(detalle_->labelForField(edCampo1_)))
        l->setText(caption);
}

void TfrmMaestra::enlazar(db::DataSet* dataSet, const QString& codigo)
{
    ds_ = dataSet;
    grid_->setDataSet(dataSet);
    navigator_->setDataSet(dataSet);
    ui::FieldLink::bind(edCampo1_, dataSet, codigo);
}

bool TfrmMaestra::vistaGrid() const
{
    return !grid_->isHidden();
}

bool TfrmMaestra::filtroVacio() const
{
    return edBuscar_->text().trimmed().isEmpty();
}

void TfrmMaestra::setBuscarDefault(bool on)
{
    bbtnBuscar_->setDefault(on);
}

bool TfrmMaestra::buscarDefault() const
{
    return bbtnBuscar_->isDefault();
}

void TfrmMaestra::focoLista()
{
    if (vistaGrid())
        grid_->setFocus();
    else
        edBuscar_->setFocus();
}

bool TfrmMaestra::dentro(QObject* o) const
{
    auto* w = qobject_cast<QWidget*>(o);
    return w && (w == this || isAncestorOf(w));
}

// --- handlers

void TfrmMaestra::FormShow()
{
    if (!vistaGrid()) {
        grid_->show();
        panelDetalle_->hide();
    }
    tag_ = 1;
    keyPreview_ = true;
    edBuscar_->clear();
    grid_->setFocus();
}

void TfrmMaestra::btnListaClick()
{
    btntemp_->setIcon(btnLista_->icon());
    btntemp_->setToolTip(btnLista_->toolTip());
    btnLista_->setIcon(btnimagen_->icon());
    btnLista_->setToolTip(btnimagen_->toolTip());
    btnimagen_->setIcon(btntemp_->icon());
    btnimagen_->setToolTip(btntemp_->toolTip());
    if (vistaGrid()) {
        grid_->hide();
        panelDetalle_->show();
        tag_ = 0;
        edBuscar_->setFocus();
    } else {
        panelDetalle_->hide();
        grid_->show();
        tag_ = 1;
        keyPreview_ = true;
        setBuscarDefault(false);
        grid_->setFocus();
    }
    edBuscar_->clear();
}

void TfrmMaestra::DBGdDatosDblClick()
{
    btnListaClick();
}

void TfrmMaestra::DBGdDatosTitleClick(int column)
{
    const int f = grid_->columnField(column);
    if (!ds_ || f < 0)
        return;
    try {
        ds_->setIndexFieldNames(ds_->field(f).name());
    } catch (...) {
        // a column the dataset cannot sort by keeps the order
    }
}

bool TfrmMaestra::FormKeyDown(int key, Qt::KeyboardModifiers mods)
{
    const ui::keys::Action a = ui::keys::form(key, mods, {vistaGrid(), filtroVacio()});
    if (a == ui::keys::Action::DetailView) {
        btnListaClick();
        return true;
    }
    if (a == ui::keys::Action::Close) {
        close();
        return true;
    }
    return Teclas_Comunes(key, mods);
}

bool TfrmMaestra::FormKeyPress(const QString& text)
{
    if (!vistaGrid())
        return false;
    const QString c = ui::keys::filterStart(text);
    if (c.isEmpty())
        return false;
    edBuscar_->setText(c);
    edBuscar_->setFocus();
    edBuscar_->setCursorPosition(int(c.size()));
    return true;
}

void TfrmMaestra::EdBuscarEnter()
{
    keyPreview_ = false;
    setBuscarDefault(true);
}

void TfrmMaestra::EdBuscarExit()
{
    if (vistaGrid())
        keyPreview_ = true;
}

bool TfrmMaestra::EdBuscarKeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Escape) {
        if (vistaGrid()) {
            edBuscar_->clear();
            keyPreview_ = true;
            grid_->setFocus();
            setBuscarDefault(false);
        } else if (!edBuscar_->text().isEmpty()) {
            edBuscar_->clear();
        } else {
            btnListaClick();
        }
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && buscarDefault()) {
        bbtnBuscarClick();
        return true;
    }
    return Teclas_Comunes(key, mods);
}

bool TfrmMaestra::Teclas_Comunes(int key, Qt::KeyboardModifiers mods)
{
    using ui::keys::Action;
    const Action a = ui::keys::common(key, mods, {vistaGrid(), filtroVacio()});
    switch (a) {
    case Action::Edit: navigator_->btnClick(ui::DBNavigator::Edit); break;
    case Action::Refresh: navigator_->btnClick(ui::DBNavigator::Refresh); break;
    case Action::Insert: navigator_->btnClick(ui::DBNavigator::Insert); break;
    case Action::Delete: navigator_->btnClick(ui::DBNavigator::Delete); break;
    case Action::Export: btnExporta_->click(); break;
    case Action::Prior: navigator_->btnClick(ui::DBNavigator::Prior); return true;
    case Action::First: navigator_->btnClick(ui::DBNavigator::First); return true;
    case Action::Next: navigator_->btnClick(ui::DBNavigator::Next); return true;
    case Action::Last: navigator_->btnClick(ui::DBNavigator::Last); return true;
    case Action::Selector1:
    case Action::Selector2:
    case Action::Selector3:
    case Action::Selector4: {
        const int i = ui::keys::selectorIndex(a);
        if (i < cboxBuscar_->count()) {
            cboxBuscar_->setCurrentIndex(i);
            cboxBuscarClick();
        }
        break;
    }
    default: return false;
    }
    if (vistaGrid() && isVisible()) {
        edBuscar_->clear();
        keyPreview_ = true;
        grid_->setFocus();
        setBuscarDefault(false);
    }
    return true;
}

void TfrmMaestra::cboxBuscarClick()
{
    focoLista();
}

void TfrmMaestra::bbtnBuscarClick()
{
    if (filtroVacio() && !edCampo1_->text().isEmpty()) {
        navigator_->btnClick(ui::DBNavigator::Edit);
        return;
    }
    edBuscar_->clear();
    if (vistaGrid()) {
        grid_->setFocus();
        keyPreview_ = true;
        setBuscarDefault(false);
    } else {
        edBuscar_->setFocus();
    }
}

bool TfrmMaestra::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    if ((b == ui::DBNavigator::Delete || b == ui::DBNavigator::Edit) && edCampo1_->text().trimmed().isEmpty())
        return false;
    const bool editando = ds_ && (ds_->state() == db::DataSetState::Edit || ds_->state() == db::DataSetState::Insert);
    if ((b == ui::DBNavigator::Post || b == ui::DBNavigator::Cancel) && !vistaGrid() && editando) {
        edCampo1_->setFocus();
        // what is still being typed reaches the record before it is saved
        if (b == ui::DBNavigator::Post && !ui::FieldLink::commitAll(scBoxDatos_))
            return false;
    }
    return true;
}

void TfrmMaestra::DBNavigatorClick(ui::DBNavigator::Button b)
{
    const bool editando = ds_ && (ds_->state() == db::DataSetState::Edit || ds_->state() == db::DataSetState::Insert);
    if (!vistaGrid() && editando)
        edCampo1_->setFocus();
    if (b == ui::DBNavigator::Insert || b == ui::DBNavigator::Edit) {
        if (vistaGrid())
            btnListaClick();
        keyPreview_ = false;
        tag_ = 1;
        habilitarBusqueda(false);
        edCampo1_->setFocus();
    } else if (vistaGrid()) {
        keyPreview_ = true;
    } else {
        tag_ = 0;
        habilitarBusqueda(true);
    }
    if (!vistaGrid() && edBuscar_->isEnabled())
        edBuscar_->setFocus();
    navigator_->update();
}

void TfrmMaestra::habilitarBusqueda(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{edBuscar_, cboxBuscar_, bbtnBuscar_, btnLista_})
        w->setEnabled(on);
}

void TfrmMaestra::ScBoxDatosEnter()
{
    if (tag_ == 0 && !vistaGrid())
        edBuscar_->setFocus();
}

void TfrmMaestra::mover(ui::DBNavigator::Button b)
{
    navigator_->btnClick(b);
    focoLista();
}

void TfrmMaestra::GridExcelClick()
{
    if (entorno().exportarDenegado && entorno().exportarDenegado()) {
        dialogs::current().warning(QStringLiteral("Este Usuario No tiene Permiso para Exportar a Excel"));
        return;
    }
    try {
        exportarGrid(*grid_);
    } catch (const std::exception& e) {
        dialogs::current().error(QString::fromUtf8(e.what()));
    }
}

void TfrmMaestra::FormClose()
{
    if (ds_ && (ds_->state() == db::DataSetState::Edit || ds_->state() == db::DataSetState::Insert))
        navigator_->btnClick(ui::DBNavigator::Cancel);
    if (!vistaGrid())
        btnListaClick();
}

// --- events

void TfrmMaestra::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.left() + qRound(r.width() / 2.0 - width() / 2.0), r.top() + qRound(r.height() / 2.0 - height() / 2.0));
    }
    FormShow();
}

void TfrmMaestra::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TfrmMaestra::keyPressEvent(QKeyEvent* event)
{
    // Escape and Enter belong to the key map, not to the dialog's own reject and default button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

bool TfrmMaestra::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::KeyPress && t != QEvent::FocusIn && t != QEvent::FocusOut)
        return QDialog::eventFilter(watched, event);
    if (!dentro(watched) || !isVisible())
        return QDialog::eventFilter(watched, event);

    if (t == QEvent::FocusIn) {
        if (watched == edBuscar_)
            EdBuscarEnter();
        else if (watched != grid_ && scBoxDatos_->isAncestorOf(static_cast<QWidget*>(watched)) && tag_ == 0)
            ScBoxDatosEnter();
        return false;
    }
    if (t == QEvent::FocusOut) {
        if (watched == edBuscar_)
            EdBuscarExit();
        return false;
    }

    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == edBuscar_)
        return EdBuscarKeyDown(k->key(), k->modifiers());
    if (watched == edCampo1_ && ui::keys::blockedInCode(k->text()))
        return true;
    if ((watched == grid_ || watched == grid_->viewport()) && k->key() == Qt::Key_Space) {
        popMenu_->popup(mapToGlobal(QPoint(grid_->width() / 2, grid_->height() / 2)));
        return true;
    }
    if (!keyPreview_)
        return false;
    if (FormKeyDown(k->key(), k->modifiers()))
        return true;
    return FormKeyPress(k->text());
}

} // namespace app
