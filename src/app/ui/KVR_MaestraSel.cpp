#include "app/ui/KVR_MaestraSel.h"
#include "ui/UpperCaseEdit.h"

#include "app/KVR_Libreria.h"
#include "app/ui/KVR_MaestraCLX.h"
#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "ui/KeyMap.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

std::function<void(const QString&)>& TfrmMaestraSel::codigoSeleccionado()
{
    static std::function<void(const QString&)> f;
    return f;
}

TfrmMaestraSel::TfrmMaestraSel(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TfrmMaestraSel"));
    setWindowTitle(QStringLiteral("Seleccionar"));
    resize(640, 420);

    pnBarra_ = new QWidget(this);
    pnBarra_->setObjectName(QStringLiteral("PnBarra"));
    btnExporta_ = new QToolButton(pnBarra_);
    btnExporta_->setObjectName(QStringLiteral("btnExporta"));
    btnExporta_->setToolTip(QStringLiteral("Exportar (TAB)"));
    btnExporta_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnExporta_->setFocusPolicy(Qt::NoFocus);
    auto* label1 = new QLabel(QStringLiteral("Buscar"), pnBarra_);
    label1->setObjectName(QStringLiteral("Label1"));
    edBuscar_ = new QLineEdit(pnBarra_);
    edBuscar_->setObjectName(QStringLiteral("EdBuscar"));
    auto* label2 = new QLabel(QStringLiteral("Por"), pnBarra_);
    label2->setObjectName(QStringLiteral("Label2"));
    cboxBuscar_ = new QComboBox(pnBarra_);
    cboxBuscar_->setObjectName(QStringLiteral("cboxBuscar"));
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
    navigator_->setVisibleButtons({ui::DBNavigator::First, ui::DBNavigator::Prior, ui::DBNavigator::Next,
                                   ui::DBNavigator::Last, ui::DBNavigator::Refresh});
    lbltitulo_ = new QLabel(QStringLiteral("Nombre de la Tabla "), pnBarra_);
    lbltitulo_->setObjectName(QStringLiteral("lbltitulo"));

    auto* fila = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnExporta_, label1, edBuscar_, label2, cboxBuscar_, bbtnBuscar_,
                                                      gridExcel_, navigator_})
        fila->addWidget(w);
    fila->addStretch();
    auto* barra = new QVBoxLayout(pnBarra_);
    barra->setContentsMargins(4, 4, 4, 2);
    barra->addWidget(lbltitulo_);
    barra->addLayout(fila);

    auto* sc = new QWidget(this);
    sc->setObjectName(QStringLiteral("ScBoxDatos"));
    grid_ = new ui::DataGrid(sc);
    grid_->setObjectName(QStringLiteral("DBGdDatos"));
    auto* datos = new QVBoxLayout(sc);
    datos->setContentsMargins(0, 0, 0, 0);
    datos->addWidget(grid_);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addWidget(pnBarra_);
    todo->addWidget(sc, 1);

    connect(btnExporta_, &QToolButton::clicked, this, [this] { btnExportaClick(); });
    connect(bbtnBuscar_, &QPushButton::clicked, this, [this] { bbtnBuscarClick(); });
    connect(gridExcel_, &QPushButton::clicked, this, [this] { GridExcelClick(); });
    connect(cboxBuscar_, &QComboBox::activated, this, [this](int) { cboxBuscarClick(); });
    ui::forceUpperCase(edBuscar_);
    grid_->onDoubleClick = [this] { btnExportaClick(); };
    qApp->installEventFilter(this);
}

TfrmMaestraSel::~TfrmMaestraSel()
{
    qApp->removeEventFilter(this);
}

QString TfrmMaestraSel::campoOrden() const
{
    const int i = cboxBuscar_->currentIndex();
    return i >= 0 && i < entradasSelector() ? Campo[size_t(i)] : QString();
}

void TfrmMaestraSel::FormShow()
{
    codigo_.clear();
    elegido_ = false;
    edBuscar_->clear();
    cboxBuscar_->clear();
    for (int i = 0; i < entradasSelector(); ++i)
        if (!Titulo[size_t(i)].isEmpty() && !Campo[size_t(i)].isEmpty())
            cboxBuscar_->addItem(Titulo[size_t(i)]);
    std::vector<ui::GridColumn> cols;
    for (size_t i = 0; i < Campo.size(); ++i)
        if (!Campo[i].isEmpty())
            cols.push_back({Campo[i], Titulo[i], Ancho[i]});
    grid_->setDataSet(DataSetSel);
    grid_->setColumns(std::move(cols));
    navigator_->setDataSet(DataSetSel);
    keyPreview_ = true;
    edBuscar_->setFocus();
    if (cboxBuscar_->count() > 0) {
        cboxBuscar_->setCurrentIndex(0);
        cboxBuscarClick();
    }
}

void TfrmMaestraSel::cboxBuscarClick()
{
    const QString campo = campoOrden();
    if (DataSetSel && !campo.isEmpty()) {
        try {
            DataSetSel->setIndexFieldNames(campo);
        } catch (...) {
            // a field the dataset cannot sort by keeps the order
        }
    }
    grid_->setFocus();
}

void TfrmMaestraSel::bbtnBuscarClick()
{
    const QString texto = edBuscar_->text().trimmed();
    if (DataSetSel && DataSetSel->isActive()) {
        if (texto == QLatin1String("*")) {
            DataSetSel->setFiltered(false);
        } else {
            const QString campo = campoOrden();
            // "%" stands for any run of characters; everything else is literal
            QStringList partes = db::foldText(texto).split(QLatin1Char('%'));
            for (QString& p : partes)
                p = QRegularExpression::escape(p);
            const QRegularExpression re(QLatin1Char('^') + partes.join(QLatin1String(".*")));
            DataSetSel->setFilter([campo, re](const db::DataSet& d) {
                const QString v = d.field(campo).asString();
                return !v.isEmpty() && re.match(db::foldText(v)).hasMatch();
            });
            DataSetSel->setFiltered(true);
            DataSetSel->first();
        }
    }
    edBuscar_->clear();
    keyPreview_ = true;
    bbtnBuscar_->setDefault(false);
    grid_->setFocus();
}

void TfrmMaestraSel::btnExportaClick()
{
    QString campo = CampoRetorno.isEmpty() ? Campo[0] : CampoRetorno;
    CampoRetorno.clear();
    QString valor;
    if (DataSetSel && DataSetSel->isActive() && !DataSetSel->isEmpty())
        if (const db::DataField* f = DataSetSel->findField(campo))
            valor = f->asString();
    codigo_ = valor;
    elegido_ = true;
    if (codigoSeleccionado())
        codigoSeleccionado()(valor);
    accept();
}

void TfrmMaestraSel::GridExcelClick()
{
    try {
        exportarGrid(*grid_);
    } catch (const std::exception& e) {
        dialogs::current().error(QString::fromUtf8(e.what()));
    }
}

void TfrmMaestraSel::FormClose()
{
    if (DataSetSel && DataSetSel->isActive()) {
        DataSetSel->setFiltered(false);
        if (DataSetSel->state() == db::DataSetState::Edit || DataSetSel->state() == db::DataSetState::Insert)
            DataSetSel->cancel();
    }
    CampoRetorno.clear();
}

bool TfrmMaestraSel::Teclas_Comunes(int key)
{
    if (!edBuscar_->text().trimmed().isEmpty())
        return false;
    switch (key) {
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8: {
        const int i = key - Qt::Key_F5;
        if (i < cboxBuscar_->count()) {
            cboxBuscar_->setCurrentIndex(i);
            cboxBuscarClick();
        }
        break;
    }
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnExporta_->click();
        break;
    default:
        return false;
    }
    if (isVisible()) {
        edBuscar_->clear();
        grid_->setFocus();
    }
    return true;
}

void TfrmMaestraSel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.left() + qRound(r.width() / 2.0 - width() / 2.0), r.top() + qRound(r.height() / 2.0 - height() / 2.0));
    }
    FormShow();
}

void TfrmMaestraSel::done(int result)
{
    // picking (accept) and leaving (Escape, the system menu) both end here
    FormClose();
    QDialog::done(result);
}

void TfrmMaestraSel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmMaestraSel::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !isVisible() || !(w == this || isAncestorOf(w)))
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && watched == edBuscar_) {
        keyPreview_ = false;
        bbtnBuscar_->setDefault(true);
        return false;
    }
    if (event->type() == QEvent::FocusOut && watched == edBuscar_) {
        keyPreview_ = true;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == edBuscar_) {
        if (k->key() == Qt::Key_Escape) {
            edBuscar_->clear();
            grid_->setFocus();
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !edBuscar_->text().trimmed().isEmpty()) {
            bbtnBuscarClick();
            return true;
        }
        return Teclas_Comunes(k->key());
    }
    if (!keyPreview_)
        return false;
    if (k->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (Teclas_Comunes(k->key()))
        return true;
    const QString c = ui::keys::filterStart(k->text(), false);
    if (c.isEmpty())
        return false;
    edBuscar_->setText(c);
    edBuscar_->setFocus();
    edBuscar_->setCursorPosition(int(c.size()));
    return true;
}

// --- third parties' accounts

std::function<void(const QString&)>& TfrmMaestraSelTer::mostrarSaldos()
{
    static std::function<void(const QString&)> f;
    return f;
}

int& TfrmMaestraSelTer::tercero()
{
    static int terid = 0;
    return terid;
}

TfrmMaestraSelTer::TfrmMaestraSelTer(QWidget* parent) : TfrmMaestraSel(parent)
{
    setObjectName(QStringLiteral("TfrmMaestraSelTer"));
    gridExcel_->hide();
}

void TfrmMaestraSelTer::bbtnBuscarClick()
{
    const QString texto = edBuscar_->text().trimmed();
    const QString campo = campoOrden();
    if (DataSetSel && DataSetSel->isActive() && !texto.isEmpty() && !campo.isEmpty())
        DataSetSel->locate(campo, texto, db::LocatePartialKey);
    edBuscar_->clear();
    keyPreview_ = true;
    bbtnBuscar_->setDefault(false);
    grid_->setFocus();
}

void TfrmMaestraSelTer::btnExportaClick()
{
    QString cuenta;
    if (DataSetSel && DataSetSel->isActive() && !DataSetSel->isEmpty())
        if (const db::DataField* f = DataSetSel->findField(Campo[0]))
            cuenta = f->asString();
    codigo_ = cuenta;
    elegido_ = true;
    if (codigoSeleccionado())
        codigoSeleccionado()(cuenta);
    // the lookup stays open on the accounts
    if (!cuenta.isEmpty() && mostrarSaldos())
        mostrarSaldos()(cuenta);
}

void TfrmMaestraSelTer::FormClose()
{
    if (DataSetSel && DataSetSel->isActive()
        && (DataSetSel->state() == db::DataSetState::Edit || DataSetSel->state() == db::DataSetState::Insert))
        DataSetSel->cancel();
}

// --- pickers

namespace pickers {

namespace {

std::unique_ptr<TfrmMaestraSel>& selHolder()
{
    static std::unique_ptr<TfrmMaestraSel> f;
    return f;
}

std::unique_ptr<TfrmMaestraSelTer>& terHolder()
{
    static std::unique_ptr<TfrmMaestraSelTer> f;
    return f;
}

std::optional<QString> mostrar(TfrmMaestraSel& frm, db::DataSet& ds, const QString& titulo, const QStringList& campos,
                               const QStringList& titulos, const QList<int>& anchos, int columnas)
{
    formatearCampos(ds, columnas + 1);
    frm.DataSetSel = &ds;
    for (int i = 0; i < 7; ++i) {
        frm.Campo[size_t(i)] = i < columnas ? campos.value(i) : QString();
        frm.Titulo[size_t(i)] = i < columnas ? titulos.value(i) : QString();
        frm.Ancho[size_t(i)] = i < columnas ? anchos.value(i) : 0;
    }
    frm.lbltitulo()->setText(titulo);
    frm.exec();
    if (!frm.elegido())
        return std::nullopt;
    return frm.codigo();
}

bool identificador(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    return re.match(s).hasMatch();
}

} // namespace

TfrmMaestraSel& frmMaestraSel()
{
    auto& f = selHolder();
    if (!f)
        f = std::make_unique<TfrmMaestraSel>();
    return *f;
}

TfrmMaestraSelTer& frmMaestraSelTer()
{
    auto& f = terHolder();
    if (!f)
        f = std::make_unique<TfrmMaestraSelTer>();
    return *f;
}

void liberar()
{
    selHolder().reset();
    terHolder().reset();
}

void formatearCampos(db::DataSet& ds, int hasta)
{
    for (int i = 1; i < hasta && i < ds.fieldCount(); ++i) {
        db::DataField& f = ds.field(i);
        switch (f.type()) {
        case db::FieldType::Float: f.setDisplayFormat(QStringLiteral("###,###,###,##0.00")); break;
        case db::FieldType::Integer:
        case db::FieldType::SmallInt:
        case db::FieldType::BigInt: f.setDisplayFormat(QStringLiteral("###,###,###,##0")); break;
        default: break;
        }
    }
}

std::optional<QString> SeleccionarDataSet(db::DataSet& ds, const QString& titulo, const QStringList& campos,
                                          const QStringList& titulos)
{
    return mostrar(frmMaestraSel(), ds, titulo, campos, titulos, {}, 3);
}

std::optional<QString> SeleccionarDataSetFuente(db::DataSet& ds, const QString& titulo, const QStringList& campos,
                                                const QStringList& titulos, int alturaFuente)
{
    TfrmMaestraSel& frm = frmMaestraSel();
    const QFont antes = frm.DBGdDatos()->font();
    QFont grande = antes;
    grande.setPixelSize(std::max(1, alturaFuente));
    frm.DBGdDatos()->setFont(grande);
    std::optional<QString> r;
    try {
        r = mostrar(frm, ds, titulo, campos, titulos, {}, 3);
    } catch (...) {
        frm.DBGdDatos()->setFont(antes);
        throw;
    }
    frm.DBGdDatos()->setFont(antes);
    return r;
}

std::optional<QString> SeleccionarDataSet5(db::DataSet& ds, const QString& titulo, const QStringList& campos,
                                           const QStringList& titulos, const QList<int>& anchos)
{
    return mostrar(frmMaestraSel(), ds, titulo, campos, titulos, anchos, 5);
}

std::optional<QString> SeleccionarDataSet7(db::DataSet& ds, const QString& titulo, const QStringList& campos,
                                           const QStringList& titulos, const QList<int>& anchos)
{
    return mostrar(frmMaestraSel(), ds, titulo, campos, titulos, anchos, 7);
}

std::optional<QString> SeleccionarTercero(db::DataSet& ds, const QString& titulo, const QStringList& campos,
                                          const QStringList& titulos, const QList<int>& anchos)
{
    return mostrar(frmMaestraSelTer(), ds, titulo, campos, titulos, anchos, 7);
}

std::optional<QString> SeleccionarTabla(db::Database& db, db::DataSet& seleccion, const QString& tabla,
                                        const QString& titulo, const QStringList& campos, const QStringList& titulos)
{
    if (TfrmMaestraSel::codigoSeleccionado())
        TfrmMaestraSel::codigoSeleccionado()(QString());
    QStringList usados;
    for (int i = 0; i < 3 && i < campos.size(); ++i)
        if (!campos[i].trimmed().isEmpty())
            usados << campos[i].trimmed();
    // names go into the statement, so only plain identifiers are taken
    if (!identificador(tabla) || usados.isEmpty() || !std::all_of(usados.begin(), usados.end(), identificador))
        throw std::invalid_argument("SeleccionarTabla: nombre de tabla o campo no valido");
    TLib::LimpiarConsulta(seleccion);
    seleccion.clearFields();
    seleccion.setDatabase(&db);
    seleccion.setCommandText(QStringLiteral("SELECT ") + usados.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                             + tabla);
    seleccion.open();
    return mostrar(frmMaestraSel(), seleccion, titulo, usados, titulos.mid(0, usados.size()), {}, int(usados.size()));
}

} // namespace pickers

} // namespace app
