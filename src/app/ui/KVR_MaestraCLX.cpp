#include "app/ui/KVR_MaestraCLX.h"
#include "ui/UpperCaseEdit.h"

#include "app/KVR_Libreria.h"
#include "db/DataSet.h"
#include "db/Error.h"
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

QToolButton* botonBarra(QWidget* parent, const char* name, const QString& hint, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* etiquetaBarra(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// --- the list-and-detail mechanism

void ListaDetalle::crear(QWidget* parent, const Nombres& n)
{
    barra = new QWidget(parent);
    barra->setObjectName(QLatin1String(n.barra));
    btnLista = botonBarra(barra, n.btnLista, QStringLiteral("Detalle"), QStyle::SP_FileDialogDetailedView);
    btnimagen = botonBarra(barra, n.btnimagen, QStringLiteral("Listado"), QStyle::SP_FileDialogListView);
    btnimagen->hide();
    btntemp = botonBarra(barra, n.btntemp, QString(), QStyle::SP_FileIcon);
    btntemp->hide();
    lblBuscar = etiquetaBarra(barra, n.lblBuscar, QString::fromUtf8(n.captionBuscar));
    edBuscar = new QLineEdit(barra);
    edBuscar->setObjectName(QLatin1String(n.edBuscar));
    edBuscar->setToolTip(QStringLiteral("Texto a Buscar (% comodin)"));
    ui::forceUpperCase(edBuscar);
    lblPor = etiquetaBarra(barra, n.lblPor, QStringLiteral("Por"));
    cboxBuscar = new QComboBox(barra);
    cboxBuscar->setObjectName(QLatin1String(n.cboxBuscar));
    cboxBuscar->setToolTip(QStringLiteral("F5,F6,F7,F8 para Seleccionar"));
    bbtnBuscar = new QPushButton(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), barra);
    bbtnBuscar->setObjectName(QLatin1String(n.bbtnBuscar));
    bbtnBuscar->setToolTip(QStringLiteral("Busqueda"));
    bbtnBuscar->setAutoDefault(false);
    bbtnBuscar->setFocusPolicy(Qt::NoFocus);
    navigator = new ui::DBNavigator(barra);
    navigator->setObjectName(QLatin1String(n.navigator));

    scBox = new QWidget(parent);
    scBox->setObjectName(QLatin1String(n.scBox));
    grid = new ui::DataGrid(scBox);
    grid->setObjectName(QLatin1String(n.grid));
    panelDetalle = new QWidget(scBox);
    panelDetalle->setObjectName(QLatin1String(n.panelDetalle));
    detalle = new QFormLayout(panelDetalle);
    campo1 = new QLineEdit(panelDetalle);
    campo1->setObjectName(QLatin1String(n.campo1));
    detalle->addRow(QString::fromUtf8("Código"), campo1);
    auto* datos = new QVBoxLayout(scBox);
    datos->setContentsMargins(0, 0, 0, 0);
    datos->addWidget(grid);
    datos->addWidget(panelDetalle);
    panelDetalle->hide();
}

void ListaDetalle::enlazar(db::DataSet* dataSet, const QString& codigo)
{
    ds = dataSet;
    grid->setDataSet(dataSet);
    navigator->setDataSet(dataSet);
    ui::FieldLink::bind(campo1, dataSet, codigo);
}

bool ListaDetalle::vistaGrid() const
{
    return !grid->isHidden();
}

bool ListaDetalle::filtroVacio() const
{
    return edBuscar->text().trimmed().isEmpty();
}

bool ListaDetalle::editando() const
{
    return ds && (ds->state() == db::DataSetState::Edit || ds->state() == db::DataSetState::Insert);
}

void ListaDetalle::intercambiarBoton()
{
    btntemp->setIcon(btnLista->icon());
    btntemp->setToolTip(btnLista->toolTip());
    btnLista->setIcon(btnimagen->icon());
    btnLista->setToolTip(btnimagen->toolTip());
    btnimagen->setIcon(btntemp->icon());
    btnimagen->setToolTip(btntemp->toolTip());
}

void ListaDetalle::mostrarGrid(bool enGrid)
{
    if (enGrid) {
        panelDetalle->hide();
        grid->show();
    } else {
        grid->hide();
        panelDetalle->show();
    }
}

void ListaDetalle::habilitarBusqueda(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{edBuscar, cboxBuscar, bbtnBuscar, btnLista})
        w->setEnabled(on);
}

void ListaDetalle::focoLista()
{
    if (vistaGrid())
        grid->setFocus();
    else
        edBuscar->setFocus();
}

TfrmMaestra::TfrmMaestra(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TfrmMaestra"));
    resize(720, 480);

    ld_.crear(this, {"ScBoxDatos", "DBGdDatos", "pnDetalle", "EdCampo1", "PnBarra", "btnLista", "btnimagen", "btntemp", "lblBuscar",
                     "EdBuscar", "Label2", "cboxBuscar", "bbtnBuscar", "DBNavigator", "Filtrar"});
    QWidget* pnBarra = ld_.barra;
    btnExporta_ = botonBarra(pnBarra, "btnExporta", QStringLiteral("Exportar (TAB)"), QStyle::SP_DialogApplyButton);
    gridExcel_ = new QPushButton(QStringLiteral("Excel"), pnBarra);
    gridExcel_->setObjectName(QStringLiteral("GridExcel"));
    gridExcel_->setAutoDefault(false);
    gridExcel_->setFocusPolicy(Qt::NoFocus);
    lbltitulo_ = etiquetaBarra(pnBarra, "lbltitulo", QStringLiteral("Modo Filtrado"));

    auto* fila = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ld_.btnLista, btnExporta_, ld_.lblBuscar, ld_.edBuscar, ld_.lblPor,
                                                      ld_.cboxBuscar, ld_.bbtnBuscar, gridExcel_, ld_.navigator})
        fila->addWidget(w);
    fila->addStretch();
    auto* barra = new QVBoxLayout(pnBarra);
    barra->setContentsMargins(4, 4, 4, 2);
    barra->addLayout(fila);
    barra->addWidget(lbltitulo_);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addWidget(ld_.barra);
    todo->addWidget(ld_.scBox, 1);

    popMenu_ = new QMenu(this);
    popMenu_->setObjectName(QStringLiteral("popMenu"));

    connect(ld_.btnLista, &QToolButton::clicked, this, [this] { btnListaClick(); });
    connect(btnExporta_, &QToolButton::clicked, this, [this] { btnExportaClick(); });
    connect(ld_.bbtnBuscar, &QPushButton::clicked, this, [this] { bbtnBuscarClick(); });
    connect(gridExcel_, &QPushButton::clicked, this, [this] { GridExcelClick(); });
    connect(ld_.cboxBuscar, &QComboBox::activated, this, [this](int) { cboxBuscarClick(); });
    ld_.grid->onDoubleClick = [this] { DBGdDatosDblClick(); };
    ld_.grid->onTitleClick = [this](int c) { DBGdDatosTitleClick(c); };
    ld_.navigator->beforeAction = [this](ui::DBNavigator::Button b) { return DBNavigatorBeforeAction(b); };
    ld_.navigator->onClick = [this](ui::DBNavigator::Button b) { DBNavigatorClick(b); };

    qApp->installEventFilter(this);
}

TfrmMaestra::~TfrmMaestra()
{
    qApp->removeEventFilter(this);
}

void TfrmMaestra::setEtiquetaCampo1(const QString& caption)
{
    if (auto* l = qobject_cast<QLabel*>(ld_.detalle->labelForField(ld_.campo1)))
        l->setText(caption);
}

namespace {

// The database's refusal of a record as the user reads it.
QString razonRechazo(const db::UpdateError& e)
{
    if (e.conflict)
        return QStringLiteral("Los datos han sido modificados por otro usuario");
    const db::Error error(e.message, e.codes);
    if (error.isDuplicateKey())
        return QStringLiteral("Advertencia al Grabar.  Registro ya Existente.");
    if (error.isForeignKey())
        return QStringLiteral("Advertencia al Grabar.  El registro está relacionado con otra información.");
    if (error.isTruncation())
        return QStringLiteral("Advertencia al Grabar.  Un dato es más largo de lo que el campo admite.");
    if (error.isLockConflict())
        return QStringLiteral("Advertencia al Grabar.  Otro usuario tiene el registro en uso; intente de nuevo.");
    return QStringLiteral("Advertencia al Grabar.  La base de datos no aceptó el registro: ") + e.message;
}

} // namespace

void TfrmMaestra::enlazar(db::DataSet* dataSet, const QString& codigo)
{
    ld_.enlazar(dataSet, codigo);
    // A descendant that handles refusals itself keeps its handler.
    if (dataSet && !dataSet->onUpdateError) {
        dataSet->onUpdateError = [this](db::DataSet&, const db::UpdateError& e) {
            if (rechazo_.isEmpty())
                rechazo_ = razonRechazo(e);
            return db::UpdateAction::Fail;
        };
    }
}

bool TfrmMaestra::rechazoTrasGrabar()
{
    db::DataSet* ds = ld_.ds;
    const QString razon = rechazo_;
    rechazo_.clear();
    if (razon.isEmpty() || !ds || ds->changeCount() == 0)
        return false;
    dialogs::current().warning(razon);
    rechazoPendiente_ = true;
    try {
        ds->edit();
    } catch (const db::Abort&) {
    }
    return ds->state() == db::DataSetState::Edit;
}

bool TfrmMaestra::vistaGrid() const
{
    return ld_.vistaGrid();
}

bool TfrmMaestra::filtroVacio() const
{
    return ld_.filtroVacio();
}

void TfrmMaestra::setBuscarDefault(bool on)
{
    ld_.bbtnBuscar->setDefault(on);
}

bool TfrmMaestra::buscarDefault() const
{
    return ld_.bbtnBuscar->isDefault();
}

void TfrmMaestra::focoLista()
{
    ld_.focoLista();
}

bool TfrmMaestra::dentro(QObject* o) const
{
    auto* w = qobject_cast<QWidget*>(o);
    return w && (w == this || isAncestorOf(w));
}

// --- handlers

void TfrmMaestra::FormShow()
{
    ld_.mostrarGrid(true);
    ld_.tag = 1;
    keyPreview_ = true;
    ld_.edBuscar->clear();
    ld_.grid->setFocus();
}

void TfrmMaestra::btnListaClick()
{
    ld_.intercambiarBoton();
    if (vistaGrid()) {
        ld_.mostrarGrid(false);
        ld_.tag = 0;
        ld_.edBuscar->setFocus();
    } else {
        ld_.mostrarGrid(true);
        ld_.tag = 1;
        keyPreview_ = true;
        setBuscarDefault(false);
        ld_.grid->setFocus();
    }
    ld_.edBuscar->clear();
}

void TfrmMaestra::DBGdDatosDblClick()
{
    btnListaClick();
}

void ListaDetalle::ordenarPorColumna(int column)
{
    const int f = grid->columnField(column);
    if (!ds || f < 0)
        return;
    try {
        ds->setIndexFieldNames(ds->field(f).name());
    } catch (...) {
        // a column the dataset cannot sort by keeps the order
    }
}

bool ListaDetalle::iniciarFiltro(const QString& text)
{
    if (!vistaGrid())
        return false;
    const QString c = ui::keys::filterStart(text);
    if (c.isEmpty())
        return false;
    edBuscar->setText(c);
    edBuscar->setFocus();
    edBuscar->setCursorPosition(int(c.size()));
    return true;
}

ListaDetalle::Tecla ListaDetalle::ejecutarTecla(ui::keys::Action a, const std::function<void()>& selectorClick)
{
    using ui::keys::Action;
    switch (a) {
    case Action::Edit: navigator->btnClick(ui::DBNavigator::Edit); return Tecla::Accion;
    case Action::Refresh: navigator->btnClick(ui::DBNavigator::Refresh); return Tecla::Accion;
    case Action::Insert: navigator->btnClick(ui::DBNavigator::Insert); return Tecla::Accion;
    case Action::Delete: navigator->btnClick(ui::DBNavigator::Delete); return Tecla::Accion;
    case Action::Prior: navigator->btnClick(ui::DBNavigator::Prior); return Tecla::Movimiento;
    case Action::First: navigator->btnClick(ui::DBNavigator::First); return Tecla::Movimiento;
    case Action::Next: navigator->btnClick(ui::DBNavigator::Next); return Tecla::Movimiento;
    case Action::Last: navigator->btnClick(ui::DBNavigator::Last); return Tecla::Movimiento;
    case Action::Selector1:
    case Action::Selector2:
    case Action::Selector3:
    case Action::Selector4: {
        const int i = ui::keys::selectorIndex(a);
        if (i < cboxBuscar->count()) {
            cboxBuscar->setCurrentIndex(i);
            selectorClick();
        }
        return Tecla::Accion;
    }
    default: return Tecla::Ninguna;
    }
}

void TfrmMaestra::DBGdDatosTitleClick(int column)
{
    ld_.ordenarPorColumna(column);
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
    return ld_.iniciarFiltro(text);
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
            ld_.edBuscar->clear();
            keyPreview_ = true;
            ld_.grid->setFocus();
            setBuscarDefault(false);
        } else if (!ld_.edBuscar->text().isEmpty()) {
            ld_.edBuscar->clear();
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
    if (a == Action::Export) {
        btnExporta_->click();
    } else {
        switch (ld_.ejecutarTecla(a, [this] { cboxBuscarClick(); })) {
        case ListaDetalle::Tecla::Ninguna: return false;
        case ListaDetalle::Tecla::Movimiento: return true;
        case ListaDetalle::Tecla::Accion: break;
        }
    }
    if (vistaGrid() && isVisible()) {
        ld_.edBuscar->clear();
        keyPreview_ = true;
        ld_.grid->setFocus();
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
    if (filtroVacio() && !ld_.campo1->text().isEmpty()) {
        ld_.navigator->btnClick(ui::DBNavigator::Edit);
        return;
    }
    ld_.edBuscar->clear();
    if (vistaGrid()) {
        ld_.grid->setFocus();
        keyPreview_ = true;
        setBuscarDefault(false);
    } else {
        ld_.edBuscar->setFocus();
    }
}

bool TfrmMaestra::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    if ((b == ui::DBNavigator::Delete || b == ui::DBNavigator::Edit) && ld_.campo1->text().trimmed().isEmpty())
        return false;
    if (b == ui::DBNavigator::Post)
        rechazo_.clear();
    const bool editando = ld_.editando();
    if ((b == ui::DBNavigator::Post || b == ui::DBNavigator::Cancel) && !vistaGrid() && editando) {
        ld_.campo1->setFocus();
        // what is still being typed reaches the record before it is saved
        if (b == ui::DBNavigator::Post && !ui::FieldLink::commitAll(ld_.scBox))
            return false;
    }
    return true;
}

void TfrmMaestra::DBNavigatorClick(ui::DBNavigator::Button b)
{
    if (b == ui::DBNavigator::Post && rechazoTrasGrabar()) {
        b = ui::DBNavigator::Edit;  // the record stays in edit for correction
    } else if (b == ui::DBNavigator::Post) {
        rechazoPendiente_ = false;
    } else if (b == ui::DBNavigator::Cancel && rechazoPendiente_) {
        // The refused change is dropped: nothing is left that the database did not take.
        rechazoPendiente_ = false;
        if (ld_.ds && ld_.ds->changeCount() > 0)
            ld_.ds->cancelUpdates();
    }
    const bool editando = ld_.editando();
    if (!vistaGrid() && editando)
        ld_.campo1->setFocus();
    if (b == ui::DBNavigator::Insert || b == ui::DBNavigator::Edit) {
        if (vistaGrid())
            btnListaClick();
        keyPreview_ = false;
        ld_.tag = 1;
        ld_.habilitarBusqueda(false);
        ld_.campo1->setFocus();
    } else if (vistaGrid()) {
        keyPreview_ = true;
    } else {
        ld_.tag = 0;
        ld_.habilitarBusqueda(true);
    }
    if (!vistaGrid() && ld_.edBuscar->isEnabled())
        ld_.edBuscar->setFocus();
    ld_.navigator->update();
}


void TfrmMaestra::ScBoxDatosEnter()
{
    if (ld_.tag == 0 && !vistaGrid())
        ld_.edBuscar->setFocus();
}

void TfrmMaestra::mover(ui::DBNavigator::Button b)
{
    ld_.navigator->btnClick(b);
    focoLista();
}

void TfrmMaestra::GridExcelClick()
{
    if (entorno().exportarDenegado && entorno().exportarDenegado()) {
        dialogs::current().warning(QStringLiteral("Este Usuario No tiene Permiso para Exportar a Excel"));
        return;
    }
    try {
        exportarGrid(*ld_.grid);
    } catch (const std::exception& e) {
        dialogs::current().error(QString::fromUtf8(e.what()));
    }
}

void TfrmMaestra::FormClose()
{
    if (ld_.editando())
        ld_.navigator->btnClick(ui::DBNavigator::Cancel);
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
    // Escape and Enter belong to the key map, not to the dialog's own reject and default button;
    // in the detail edits Return moves to the next edit and posts from the last.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        siguienteCampo();
        return;
    }
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

bool TfrmMaestra::siguienteCampo()
{
    if (vistaGrid() || !ld_.editando())
        return false;
    QWidget* foco = QApplication::focusWidget();
    QList<QWidget*> campos;
    for (int i = 0; i < ld_.detalle->rowCount(); ++i) {
        QLayoutItem* item = ld_.detalle->itemAt(i, QFormLayout::FieldRole);
        QWidget* w = item ? item->widget() : nullptr;
        if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            campos << w;
    }
    int actual = -1;
    for (int i = 0; i < campos.size(); ++i) {
        if (campos[i] == foco || campos[i]->isAncestorOf(foco))
            actual = i;
    }
    if (actual < 0)
        return false;
    if (actual + 1 < campos.size())
        campos[actual + 1]->setFocus();
    else
        ld_.navigator->btnClick(ui::DBNavigator::Post);
    return true;
}

bool TfrmMaestra::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::KeyPress && t != QEvent::FocusIn && t != QEvent::FocusOut)
        return QDialog::eventFilter(watched, event);
    if (!dentro(watched) || !isVisible())
        return QDialog::eventFilter(watched, event);

    if (t == QEvent::FocusIn) {
        if (watched == ld_.edBuscar)
            EdBuscarEnter();
        else if (watched != ld_.grid && ld_.scBox->isAncestorOf(static_cast<QWidget*>(watched)) && ld_.tag == 0)
            ScBoxDatosEnter();
        return false;
    }
    if (t == QEvent::FocusOut) {
        if (watched == ld_.edBuscar)
            EdBuscarExit();
        return false;
    }

    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == ld_.edBuscar)
        return EdBuscarKeyDown(k->key(), k->modifiers());
    if (watched == ld_.campo1 && ui::keys::blockedInCode(k->text()))
        return true;
    if ((watched == ld_.grid || watched == ld_.grid->viewport()) && k->key() == Qt::Key_Space) {
        popMenu_->popup(mapToGlobal(QPoint(ld_.grid->width() / 2, ld_.grid->height() / 2)));
        return true;
    }
    if (!keyPreview_)
        return false;
    if (FormKeyDown(k->key(), k->modifiers()))
        return true;
    return FormKeyPress(k->text());
}

} // namespace app
