#include "app/ui/KVR_MaestraMDCLX.h"

#include "app/KVR_Libreria.h"
#include "app/ui/U_AyudaBuscar.h"
#include "dialogs/Dialogs.h"
#include "sheet/DataSetExport.h"
#include "sheet/SheetWriter.h"
#include "ui/FieldLink.h"
#include "ui/KeyMap.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QFile>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {

using ui::DBNavigator;
using ui::keys::Action;

const char* const kSinExcel = "No Tiene Instalado el Excel,\n"
                              "Recuerde en Administración parametrizar\n"
                              "la opción \"No Utiliza Excel\" en:\n"
                              "LOG y Configuración/Configuración/Continuación";

// The keys of the document forms: the common keys of the master forms without Tab, plus F4 (the
// period) on the header; the lines have no refresh key.
Action accion(int key, Qt::KeyboardModifiers mods, const ListaDetalle& ld, bool lineas)
{
    const bool vacio = ld.filtroVacio();
    if (key == Qt::Key_F4 && vacio && !(mods & (Qt::ControlModifier | Qt::AltModifier)))
        return lineas ? Action::None : Action::Period;
    const Action a = ui::keys::common(key, mods, {ld.vistaGrid(), vacio});
    if (a == Action::Export || (lineas && a == Action::Refresh))
        return Action::None;
    return a;
}

bool esEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool dentroDe(const QWidget* contenedor, const QWidget* w)
{
    return w && (w == contenedor || contenedor->isAncestorOf(w));
}

// The shown grid columns that have a field, placed from column `desde`; sinPrimera leaves the
// first of them out, the others keeping their place.
std::vector<sheet::ExportColumn> columnas(const ui::DataGrid& grid, int desde, bool sinPrimera)
{
    std::vector<sheet::ExportColumn> out;
    const QStringList titulos = grid.titles();
    int n = 0;
    for (int c = 0; c < titulos.size(); ++c) {
        if (grid.isColumnHidden(c) || grid.columnField(c) < 0)
            continue;
        if (!(sinPrimera && n == 0))
            out.push_back({grid.columnField(c), titulos[c], desde + n});
        ++n;
    }
    return out;
}

} // namespace

TfrmMaestraMD::Entorno& TfrmMaestraMD::entorno()
{
    static Entorno e;
    return e;
}

TfrmMaestraMD::TfrmMaestraMD(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TfrmMaestraMD"));
    resize(860, 560);

    // --- header
    cab_.crear(this, {"ScBoxDatos", "DBGdDatos", "pnDetalle", "EdCampo1", "PnBarra", "btnLista", "btnimagen", "btntemp",
                      "lblBuscar", "EdBuscar", "Label2", "cboxBuscar", "bbtnBuscar", "DBNavigator", "Filtrar"});
    cab_.navigator->button(DBNavigator::Refresh)->setToolTip(QStringLiteral("Refrescar(F12)"));
    QWidget* pnBarra = cab_.barra;
    pnBarra->setAutoFillBackground(true);
    lblen_ = etiquetaBarra(pnBarra, "lblen", QStringLiteral("En"));
    cboxPeriodo_ = new QComboBox(pnBarra);
    cboxPeriodo_->setObjectName(QStringLiteral("cboxPeriodo"));
    cboxPeriodo_->setToolTip(QStringLiteral("F4: Cambia el Periodo de busqueda"));
    cboxPeriodo_->addItems({QStringLiteral("Todos los Periodos"), QStringLiteral("Periodo Actual")});
    btnGridExcel_ = new QPushButton(QStringLiteral("Excel"), pnBarra);
    btnGridExcel_->setObjectName(QStringLiteral("btnGridExcel"));
    btnGridExcel_->setAutoDefault(false);
    btnGridExcel_->setFocusPolicy(Qt::NoFocus);
    lbltitulo_ = etiquetaBarra(pnBarra, "lbltitulo", QStringLiteral("Modo Filtrado"));
    auto* fila = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cab_.btnLista, cab_.lblBuscar, cab_.edBuscar, cab_.lblPor,
                                                      cab_.cboxBuscar, lblen_, cboxPeriodo_, cab_.bbtnBuscar,
                                                      btnGridExcel_, cab_.navigator})
        fila->addWidget(w);
    fila->addStretch();
    auto* barra = new QVBoxLayout(pnBarra);
    barra->setContentsMargins(4, 4, 4, 2);
    barra->addLayout(fila);
    barra->addWidget(lbltitulo_);

    // --- pages and lines
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("paginas"));
    pagina1_ = new QWidget;
    pagina1_->setObjectName(QStringLiteral("pagina1"));
    paginas_->addTab(pagina1_, QStringLiteral("Detalle de Documento"));
    lin_.crear(pagina1_, {"ScBoxDatosDe", "DBGdDatosDe", "pnDetalleDe", "EdCampo1De", "pnBarraDet", "btnListaDe",
                          "btnimagenDe", "btntempDe", "Label3", "EdBuscarDe", "Label4", "CboxBuscarDe", "bbtnBuscarDe",
                          "DBNavigatorDe", "Buscar"});
    lin_.navigator->button(DBNavigator::Refresh)->setToolTip(QStringLiteral("Refrescar"));
    lin_.edBuscar->setFocusPolicy(Qt::ClickFocus);  // Tab skips it
    lin_.barra->setAutoFillBackground(true);
    btnAntBusqueda_ = botonBarra(lin_.barra, "btnAntBusqueda", QStringLiteral("Buscar Anterior (Ctrl+J)"),
                                 QStyle::SP_ArrowUp);
    btnSigBusqueda_ = botonBarra(lin_.barra, "btnSigBusqueda", QStringLiteral("Buscar Siguiente (Ctrl+K)"),
                                 QStyle::SP_ArrowDown);
    auto* filaDe = new QHBoxLayout(lin_.barra);
    filaDe->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{lin_.btnLista, btnAntBusqueda_, btnSigBusqueda_, lin_.lblBuscar,
                                                      lin_.edBuscar, lin_.lblPor, lin_.cboxBuscar, lin_.bbtnBuscar,
                                                      lin_.navigator})
        filaDe->addWidget(w);
    filaDe->addStretch();
    auto* pag = new QVBoxLayout(pagina1_);
    pag->setContentsMargins(0, 0, 0, 0);
    pag->addWidget(lin_.barra);
    pag->addWidget(lin_.scBox, 1);

    pnOpciones_ = new QWidget(this);
    pnOpciones_->setObjectName(QStringLiteral("pnOpciones"));
    auto* opciones = new QVBoxLayout(pnOpciones_);
    opciones->setContentsMargins(2, 2, 2, 2);
    opciones->addStretch();

    cuerpo_ = new QVBoxLayout;
    cuerpo_->addWidget(cab_.scBox, 1);
    cuerpo_->addWidget(paginas_, 1);
    auto* centro = new QHBoxLayout;
    centro->addWidget(pnOpciones_);
    centro->addLayout(cuerpo_, 1);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addWidget(pnBarra);
    todo->addLayout(centro, 1);
    mostrarPaginas(false);

    popmenu_ = new QMenu(this);
    popmenu_->setObjectName(QStringLiteral("Popmenu"));

    connect(cab_.btnLista, &QToolButton::clicked, this, [this] { btnListaClick(); });
    connect(cab_.bbtnBuscar, &QPushButton::clicked, this, [this] { bbtnBuscarClick(); });
    connect(btnGridExcel_, &QPushButton::clicked, this, [this] { btnGridExcelClick(); });
    connect(cab_.cboxBuscar, &QComboBox::activated, this, [this](int) { cboxBuscarClick(); });
    connect(cboxPeriodo_, &QComboBox::activated, this, [this](int) { cboxPeriodoClick(); });
    cab_.grid->onDoubleClick = [this] { DBGdDatosDblClick(); };
    cab_.grid->onTitleClick = [this](int c) { DBGdDatosTitleClick(c); };
    cab_.navigator->beforeAction = [this](DBNavigator::Button b) { return DBNavigatorBeforeAction(b); };
    cab_.navigator->onClick = [this](DBNavigator::Button b) { DBNavigatorClick(b); };

    connect(lin_.btnLista, &QToolButton::clicked, this, [this] { btnListaDeClick(); });
    connect(lin_.bbtnBuscar, &QPushButton::clicked, this, [this] { bbtnBuscarDeClick(); });
    connect(lin_.cboxBuscar, &QComboBox::activated, this, [this](int) { CboxBuscarDeClick(); });
    connect(btnAntBusqueda_, &QToolButton::clicked, this, [this] { btnAntBusquedaClick(); });
    connect(btnSigBusqueda_, &QToolButton::clicked, this, [this] { btnSigBusquedaClick(); });
    lin_.grid->onDoubleClick = [this] { DBGdDatosDeDblClick(); };
    lin_.navigator->beforeAction = [this](DBNavigator::Button b) { return DBNavigatorDeBeforeAction(b); };
    lin_.navigator->onClick = [this](DBNavigator::Button b) { DBNavigatorDeClick(b); };

    focoConexion_ = connect(qApp, &QApplication::focusChanged, this,
                            [this](QWidget* antes, QWidget* ahora) { focoCambiado(antes, ahora); });
    qApp->installEventFilter(this);
}

TfrmMaestraMD::~TfrmMaestraMD()
{
    // the focus leaves the closing window after this part of the form is gone
    disconnect(focoConexion_);
    qApp->removeEventFilter(this);
}

void TfrmMaestraMD::Mostrar()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->show();  // opened before
        return;
    }
    QMdiArea* area = entorno().areaMdi ? entorno().areaMdi() : nullptr;
    if (area) {
        area->addSubWindow(this)->show();
        return;
    }
    show();
}

void TfrmMaestraMD::enlazar(db::DataSet* dataSet, const QString& codigo)
{
    cab_.enlazar(dataSet, codigo);
}

void TfrmMaestraMD::enlazarDe(db::DataSet* dataSet, const QString& codigo)
{
    lin_.enlazar(dataSet, codigo);
}

void TfrmMaestraMD::setBuscarDefault(bool on)
{
    cab_.bbtnBuscar->setDefault(on);
}

bool TfrmMaestraMD::buscarDefault() const
{
    return cab_.bbtnBuscar->isDefault();
}

void TfrmMaestraMD::setBuscarDeDefault(bool on)
{
    lin_.bbtnBuscar->setDefault(on);
}

bool TfrmMaestraMD::buscarDeDefault() const
{
    return lin_.bbtnBuscar->isDefault();
}

bool TfrmMaestraMD::dentro(const QWidget* w) const
{
    return dentroDe(this, w);
}

void TfrmMaestraMD::mostrarPaginas(bool on)
{
    paginas_->setVisible(on);
    // the header detail keeps its own height while the lines take the rest
    cuerpo_->setStretchFactor(cab_.scBox, on ? 0 : 1);
}

void TfrmMaestraMD::enfocarPaginas()
{
    if (paginas_->isHidden())
        mostrarPaginas(true);
    paginas_->setFocus();
}

void TfrmMaestraMD::habilitarCabecera(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cab_.edBuscar, cab_.cboxBuscar, cab_.bbtnBuscar, cab_.btnLista,
                                                      btnGridExcel_})
        w->setEnabled(on);
}

void TfrmMaestraMD::lineasAGrid()
{
    if (lin_.vistaGrid())
        return;
    lin_.intercambiarBoton();
    lin_.mostrarGrid(true);
    lin_.tag = 1;
    setBuscarDeDefault(false);
    paginas_->setEnabled(true);
    pnOpciones_->setEnabled(true);
    lin_.edBuscar->clear();
}

// --- header handlers

void TfrmMaestraMD::FormShow()
{
    cab_.mostrarGrid(true);
    mostrarPaginas(false);
    cab_.tag = 1;
    lin_.tag = 1;
    keyPreview_ = true;
    cab_.edBuscar->clear();
    lin_.edBuscar->clear();
    setWindowIcon(QApplication::windowIcon());
    cab_.grid->setFocus();
    const QString usuario = Lib().hooks().usuario ? Lib().hooks().usuario() : QString();
    if (TAyudaBuscar::debeMostrarse(usuario)) {
        // once the form is on screen, as the notice is modal
        QTimer::singleShot(0, this, [this] {
            TAyudaBuscar ayuda(this);
            ayuda.exec();
        });
    }
}

void TfrmMaestraMD::btnListaClick()
{
    cab_.intercambiarBoton();
    if (cab_.vistaGrid()) {
        // the lines follow the header now shown
        if (cab_.ds && cab_.ds->state() != db::DataSetState::Insert && !lin_.campo1->text().isEmpty())
            lin_.navigator->btnClick(DBNavigator::Refresh);
        cab_.mostrarGrid(false);
        mostrarPaginas(true);
        cab_.tag = 0;
        cab_.edBuscar->setFocus();
    } else {
        cab_.mostrarGrid(true);
        mostrarPaginas(false);
        cab_.tag = 1;
        keyPreview_ = true;
        setBuscarDefault(false);
        cab_.grid->setFocus();
    }
    cab_.edBuscar->clear();
}

void TfrmMaestraMD::DBGdDatosDblClick()
{
    btnListaClick();
}

void TfrmMaestraMD::DBGdDatosTitleClick(int column)
{
    cab_.ordenarPorColumna(column);
}

bool TfrmMaestraMD::FormKeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (cab_.vistaGrid() && esEnter(key)) {
        btnListaClick();
        return true;
    }
    return Teclas_Comunes(key, mods);
}

bool TfrmMaestraMD::FormKeyPress(const QString& text)
{
    return cab_.iniciarFiltro(text);
}

void TfrmMaestraMD::EdBuscarEnter()
{
    keyPreview_ = false;
    setBuscarDefault(true);
    if (!cab_.vistaGrid()) {
        paginas_->setCurrentWidget(pagina1_);
        lineasAGrid();
    }
}

void TfrmMaestraMD::EdBuscarExit()
{
    setBuscarDefault(false);
    if (cab_.vistaGrid() || !cab_.editando())
        keyPreview_ = true;
}

bool TfrmMaestraMD::EdBuscarKeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Escape) {
        if (cab_.vistaGrid()) {
            cab_.edBuscar->clear();
            keyPreview_ = true;
            cab_.grid->setFocus();
            setBuscarDefault(false);
        } else if (!cab_.edBuscar->text().isEmpty()) {
            cab_.edBuscar->clear();
        } else {
            btnListaClick();
        }
        return true;
    }
    if (esEnter(key) && buscarDefault()) {
        bbtnBuscarClick();
        return true;
    }
    return Teclas_Comunes(key, mods);
}

bool TfrmMaestraMD::Teclas_Comunes(int key, Qt::KeyboardModifiers mods)
{
    const Action a = accion(key, mods, cab_, false);
    if (a == Action::Period) {
        cboxPeriodo_->setCurrentIndex(cboxPeriodo_->currentIndex() != TodosLosPeriodos ? TodosLosPeriodos : PeriodoActual);
        cboxPeriodoClick();
    } else {
        switch (cab_.ejecutarTecla(a, [this] { cboxBuscarClick(); })) {
        case ListaDetalle::Tecla::Ninguna: return false;
        case ListaDetalle::Tecla::Movimiento: return true;
        case ListaDetalle::Tecla::Accion: break;
        }
    }
    if (cab_.vistaGrid() && isVisible()) {
        cab_.edBuscar->clear();
        keyPreview_ = true;
        cab_.grid->setFocus();
        setBuscarDefault(false);
    }
    return true;
}

void TfrmMaestraMD::cboxBuscarClick()
{
    cab_.focoLista();
}

void TfrmMaestraMD::cboxPeriodoClick()
{
    cab_.focoLista();
}

void TfrmMaestraMD::bbtnBuscarClick()
{
    if (cab_.filtroVacio() && !cab_.campo1->text().isEmpty()) {
        cab_.navigator->btnClick(DBNavigator::Edit);
        return;
    }
    if (cab_.vistaGrid()) {
        cab_.edBuscar->clear();
        keyPreview_ = true;
        setBuscarDefault(false);
        cab_.grid->setFocus();
    } else {
        const bool teniaTexto = !cab_.edBuscar->text().isEmpty();
        cab_.edBuscar->clear();
        if (teniaTexto)
            cab_.edBuscar->setFocus();
    }
}

bool TfrmMaestraMD::DBNavigatorBeforeAction(DBNavigator::Button b)
{
    if ((b == DBNavigator::Delete || b == DBNavigator::Edit) && cab_.campo1->text().trimmed().isEmpty())
        return false;
    if ((b == DBNavigator::Post || b == DBNavigator::Cancel) && !cab_.vistaGrid() && cab_.editando()) {
        cab_.campo1->setFocus();
        // what is still being typed reaches the record before it is saved
        if (b == DBNavigator::Post && !ui::FieldLink::commitAll(cab_.scBox))
            return false;
    }
    return true;
}

void TfrmMaestraMD::DBNavigatorClick(DBNavigator::Button b)
{
    if (!cab_.vistaGrid() && cab_.edBuscar->isEnabled())
        cab_.edBuscar->setFocus();
    if (b == DBNavigator::Insert || b == DBNavigator::Edit) {
        if (cab_.vistaGrid())
            btnListaClick();
        // after the switch, whose refresh of the lines enables the document buttons again
        paginas_->setEnabled(false);
        pnOpciones_->setEnabled(false);
        keyPreview_ = false;
        cab_.tag = 1;
        cab_.campo1->setFocus();
        habilitarCabecera(false);
    } else if (cab_.vistaGrid()) {
        keyPreview_ = true;
    } else {
        lineasAGrid();
        paginas_->setEnabled(true);
        pnOpciones_->setEnabled(true);
        habilitarCabecera(true);
        cab_.tag = 0;
    }
    if (!cab_.vistaGrid() && cab_.edBuscar->isEnabled())
        cab_.edBuscar->setFocus();
    cab_.navigator->update();
    // after saving, dropping or rereading the header the lines come next
    if ((b == DBNavigator::Post || b == DBNavigator::Cancel || b == DBNavigator::Refresh) && !cab_.vistaGrid())
        enfocarPaginas();
}

void TfrmMaestraMD::ScBoxDatosEnter()
{
    if (cab_.tag == 0 && !cab_.vistaGrid() && cab_.barra->isEnabled())
        cab_.edBuscar->setFocus();
}

void TfrmMaestraMD::PnBarraEnter()
{
    QPalette p = cab_.barra->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Midlight));
    cab_.barra->setPalette(p);
    p = lin_.barra->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Window));
    lin_.barra->setPalette(p);
}

void TfrmMaestraMD::paginasEnter()
{
    QPalette p = lin_.barra->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Midlight));
    lin_.barra->setPalette(p);
    p = cab_.barra->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Window));
    cab_.barra->setPalette(p);
    keyPreview_ = false;
    setBuscarDefault(false);
    if (paginas_->currentWidget() != pagina1_)
        return;
    if (paginas_->isHidden())
        mostrarPaginas(true);
    if (lin_.vistaGrid())
        lin_.grid->setFocus();
    else if (lin_.edBuscar->isEnabled())
        lin_.edBuscar->setFocus();
}

void TfrmMaestraMD::mover(DBNavigator::Button b)
{
    cab_.navigator->btnClick(b);
    cab_.edBuscar->setFocus();
    if (cab_.vistaGrid())
        cab_.grid->setFocus();
    update();
}

void TfrmMaestraMD::FormClose()
{
    if (lin_.editando())
        lin_.navigator->btnClick(DBNavigator::Cancel);
    if (cab_.editando())
        cab_.navigator->btnClick(DBNavigator::Cancel);
    if (!cab_.vistaGrid())
        btnListaClick();
    const Qt::WindowStates sinTamano = ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowState(sub->windowState() & sinTamano);
    else
        setWindowState(windowState() & sinTamano);
}

// --- export

void TfrmMaestraMD::escribirDocumentos(sheet::Writer& w, bool conLineas, bool archivo)
{
    db::DataSet* ds = cab_.ds;
    if (!ds || !ds->isActive())
        return;
    const std::vector<sheet::ExportColumn> cols = columnas(*cab_.grid, 0, false);
    if (!conLineas) {
        sheet::writeDataSet(*ds, cols, w, 0);
        if (archivo && !ds->isEmpty())
            ds->last();
        return;
    }
    // the workbook takes every lines column from the second one; the file drops the first
    const std::vector<sheet::ExportColumn> colsDe = columnas(*lin_.grid, archivo ? 0 : 1, archivo);
    if (cab_.vistaGrid())
        btnListaClick();
    db::DataSet* de = lin_.ds;
    int fila = 0;
    for (int i = 0; i < ds->recordCount(); ++i) {
        ds->moveTo(i);  // the lines follow the header
        sheet::writeHeadings(cols, w, fila);
        sheet::writeRecord(*ds, i, cols, w, fila + 1);
        sheet::writeHeadings(colsDe, w, fila + 2);
        fila += 3;
        if (de && de->isActive()) {
            for (int j = 0; j < de->recordCount(); ++j)
                sheet::writeRecord(*de, j, colsDe, w, fila++);
        }
        fila += 2;
    }
}

void TfrmMaestraMD::btnGridExcelClick()
{
    db::DataSet* ds = cab_.ds;
    if (!ds || !ds->isActive())
        return;
    TLib& lib = Lib();
    const bool archivo = lib.LeerVariable(QStringLiteral("GSINEXCEL")) == QLatin1String("S");
    std::optional<QString> destino;
    if (archivo) {
        if (lib.hooks().guardarComo)
            destino = lib.hooks().guardarComo(QStringLiteral("Guardar Como"), QStringLiteral("xls"));
        if (!destino || destino->isEmpty()) {
            dialogs::current().information(QStringLiteral("Proceso cancelado."));
            return;
        }
    }
    const bool conLineas = dialogs::current().confirm(QStringLiteral("Exportar los Respectivos Detalles"), false);
    if (archivo) {
        try {
            auto w = sheet::openMinimalXls(*destino);
            escribirDocumentos(*w, conLineas, true);
            w->finish();
        } catch (const std::exception& e) {
            dialogs::current().error(QString::fromUtf8(e.what()));
        }
        return;
    }

    const int posicion = ds->recNo();
    const QString libro = lib.LibroTemporal();
    bool escrito = false;
    try {
        auto w = sheet::openXlsx(libro);
        escribirDocumentos(*w, conLineas, false);
        w->finish();
        escrito = true;
    } catch (...) {
        // a failure while writing drops the workbook without a message
    }
    if (posicion > 0)
        ds->moveTo(posicion - 1);
    if (conLineas && !cab_.vistaGrid())
        btnListaClick();
    if (escrito && lib.EjecutarPrograma(libro) <= 32) {
        // Nothing will open it: the temporary workbook is not left behind.
        QFile::remove(libro);
        dialogs::current().error(QString::fromUtf8(kSinExcel));
    }
}

// --- line handlers

void TfrmMaestraMD::btnListaDeClick()
{
    if (lin_.vistaGrid()) {
        lin_.intercambiarBoton();
        lin_.mostrarGrid(false);
        lin_.tag = 0;
        lin_.edBuscar->setFocus();
    } else {
        lineasAGrid();
        lin_.grid->setFocus();
    }
    lin_.edBuscar->clear();
}

void TfrmMaestraMD::DBGdDatosDeDblClick()
{
    btnListaDeClick();
}

bool TfrmMaestraMD::DBGdDatosDeKeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (lin_.vistaGrid() && esEnter(key)) {
        btnListaDeClick();
        return true;
    }
    if (lin_.vistaGrid() && key == Qt::Key_Escape) {
        cab_.edBuscar->setFocus();
        return true;
    }
    if (mods & Qt::ControlModifier) {
        if (key == Qt::Key_J) {
            btnAntBusqueda_->click();
            return true;
        }
        if (key == Qt::Key_K) {
            btnSigBusqueda_->click();
            return true;
        }
    }
    return Teclas_ComunesDe(key, mods);
}

bool TfrmMaestraMD::DBGdDatosDeKeyPress(const QString& text)
{
    if (!lin_.vistaGrid())
        return false;
    // "*" means all rows to a filter, not to a search
    const QString c = text == QLatin1String("%") ? text : ui::keys::filterStart(text, false);
    if (c.isEmpty())
        return false;
    lin_.edBuscar->setText(c);
    lin_.edBuscar->setFocus();
    lin_.edBuscar->setCursorPosition(int(c.size()));
    return true;
}

void TfrmMaestraMD::EdBuscarDeEnter()
{
    setBuscarDeDefault(true);
}

bool TfrmMaestraMD::EdBuscarDeKeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Escape) {
        if (lin_.vistaGrid()) {
            lin_.edBuscar->clear();
            lin_.grid->setFocus();
            setBuscarDeDefault(false);
        } else if (!lin_.edBuscar->text().isEmpty()) {
            lin_.edBuscar->clear();
        } else {
            btnListaDeClick();
        }
        return true;
    }
    if (mods & Qt::ControlModifier) {
        if (key == Qt::Key_J) {
            btnAntBusqueda_->click();
            return true;
        }
        if (key == Qt::Key_K) {
            btnSigBusqueda_->click();
            return true;
        }
    }
    if (esEnter(key) && buscarDeDefault()) {
        bbtnBuscarDeClick();
        return true;
    }
    return Teclas_ComunesDe(key, mods);
}

void TfrmMaestraMD::bbtnBuscarDeClick()
{
    const QString campo = lin_.campo1->text();
    if (lin_.filtroVacio() && !campo.isEmpty() && campo != QLatin1String("/  /")) {
        lin_.navigator->btnClick(DBNavigator::Edit);
        return;
    }
    if (lin_.vistaGrid()) {
        lin_.edBuscar->clear();
        setBuscarDeDefault(false);
        lin_.grid->setFocus();
    } else {
        const bool teniaTexto = !lin_.edBuscar->text().isEmpty();
        lin_.edBuscar->clear();
        if (teniaTexto)
            lin_.edBuscar->setFocus();
    }
}

void TfrmMaestraMD::CboxBuscarDeClick()
{
    if (!paginas_->isEnabled() || !paginas_->isVisible())
        return;
    lin_.focoLista();
}

bool TfrmMaestraMD::Teclas_ComunesDe(int key, Qt::KeyboardModifiers mods)
{
    const Action a = accion(key, mods, lin_, true);
    // The lines have no refresh key.
    if (a == Action::Refresh)
        return false;
    switch (lin_.ejecutarTecla(a, [this] { CboxBuscarDeClick(); })) {
    case ListaDetalle::Tecla::Ninguna: return false;
    case ListaDetalle::Tecla::Movimiento: return true;
    case ListaDetalle::Tecla::Accion: break;
    }
    if (lin_.vistaGrid() && isVisible()) {
        lin_.edBuscar->clear();
        lin_.grid->setFocus();
        setBuscarDeDefault(false);
    }
    return true;
}

bool TfrmMaestraMD::DBNavigatorDeBeforeAction(DBNavigator::Button b)
{
    if ((b == DBNavigator::Delete || b == DBNavigator::Edit) && lin_.campo1->text().trimmed().isEmpty())
        return false;
    if (cab_.campo1->text().trimmed().isEmpty()) {
        mostrarPaginas(true);
        dialogs::current().information(QStringLiteral("Debe Insertar primero el encabezado del documento"));
        return false;
    }
    if ((b == DBNavigator::Post || b == DBNavigator::Cancel) && !lin_.vistaGrid() && lin_.editando()) {
        lin_.campo1->setFocus();
        if (b == DBNavigator::Post && !ui::FieldLink::commitAll(lin_.scBox))
            return false;
    }
    return true;
}

void TfrmMaestraMD::DBNavigatorDeClick(DBNavigator::Button b)
{
    if (b == DBNavigator::Insert || b == DBNavigator::Edit) {
        if (lin_.navigator->isShown(b)) {
            // the header stays as it is while one of its lines is edited
            for (QWidget* w : std::initializer_list<QWidget*>{cab_.barra, cab_.scBox, pnOpciones_})
                w->setEnabled(false);
            // the search box is disabled before the detail view shows, so the focus never stops
            // there on its way to the first line edit
            const bool desdeGrid = lin_.vistaGrid();
            lin_.tag = 1;
            if (lin_.edBuscar->hasFocus())
                lin_.campo1->setFocus();
            lin_.habilitarBusqueda(false);
            if (desdeGrid)
                btnListaDeClick();
            lin_.tag = 1;
            lin_.campo1->setFocus();
        }
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{cab_.barra, cab_.scBox, pnOpciones_})
            w->setEnabled(true);
        if (!lin_.vistaGrid()) {
            lin_.tag = 0;
            lin_.habilitarBusqueda(true);
        }
    }
    if (!cab_.vistaGrid() && !lin_.vistaGrid() && lin_.edBuscar->isEnabled())
        lin_.edBuscar->setFocus();
    lin_.navigator->update();
}

void TfrmMaestraMD::ScBoxDatosDeEnter()
{
    if (lin_.tag == 0 && !lin_.vistaGrid())
        lin_.edBuscar->setFocus();
}

// --- events

void TfrmMaestraMD::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmMaestraMD::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

// Focus entering a panel from outside it runs the panel's handler, outermost first, as the
// handlers may send the focus on.
void TfrmMaestraMD::focoCambiado(QWidget* antes, QWidget* ahora)
{
    if (!isVisible() || (!dentro(antes) && !dentro(ahora)))
        return;
    if (antes == cab_.edBuscar)
        EdBuscarExit();
    if (!ahora || !dentro(ahora))
        return;
    const auto entra = [&](QWidget* panel) { return dentroDe(panel, ahora) && !dentroDe(panel, antes); };
    const auto sigue = [&] { return QApplication::focusWidget() == ahora; };
    if (entra(cab_.barra))
        PnBarraEnter();
    if (entra(paginas_)) {
        paginasEnter();
        if (!sigue())
            return;
    }
    if (entra(cab_.scBox) && ahora != cab_.grid) {
        ScBoxDatosEnter();
        if (!sigue())
            return;
    }
    if (entra(lin_.scBox) && ahora != lin_.grid) {
        ScBoxDatosDeEnter();
        if (!sigue())
            return;
    }
    if (ahora == cab_.edBuscar)
        EdBuscarEnter();
    else if (ahora == lin_.edBuscar)
        EdBuscarDeEnter();
}

bool TfrmMaestraMD::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    // the key once, at the control that has the focus, not again as it travels up to the form
    if (!w || !isVisible() || !dentro(w) || (w != QApplication::focusWidget() && w != this))
        return QWidget::eventFilter(watched, event);

    auto* k = static_cast<QKeyEvent*>(event);
    const int key = k->key();
    const Qt::KeyboardModifiers mods = k->modifiers();
    if (w == cab_.edBuscar)
        return EdBuscarKeyDown(key, mods);
    if (w == lin_.edBuscar)
        return EdBuscarDeKeyDown(key, mods);
    if (w == cab_.grid && key == Qt::Key_Space) {
        popmenu_->popup(mapToGlobal(QPoint(cab_.grid->width() / 2, cab_.grid->height() / 2)));
        return true;
    }
    if (keyPreview_ && (FormKeyDown(key, mods) || FormKeyPress(k->text())))
        return true;
    if (w == lin_.grid)
        return DBGdDatosDeKeyDown(key, mods) || DBGdDatosDeKeyPress(k->text());
    return false;
}

} // namespace app
