#include "masters/lotes/ui/U_VistasExistencia.h"
#include "masters/lotes/ui/U_LotesComun.h"

#include "masters/lotes/U_Existencias.h"
#include "masters/lotes/U_Lotes.h"
#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "sales/U_LotesLinea.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace masters {

using namespace lotesui;

namespace {

QLabel* etiquetaVista(QWidget* padre, const QString& nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

void cabecera(QDialog* d, QVBoxLayout* v, QLabel** articulo, QLabel** nombre)
{
    auto* f = new QFormLayout;
    *articulo = new QLabel(d);
    *nombre = new QLabel(d);
    f->addRow(QStringLiteral("Artículo :"), *articulo);
    f->addRow(QStringLiteral("Nombre :"), *nombre);
    v->addLayout(f);
}

void ponerArticulo(const QString& matid, QLabel* articulo, QLabel* nombre)
{
    TGlobalC& g = GlobalC();
    articulo->setText(g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"), QStringLiteral("MATID")));
    nombre->setText(g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("DESCRIP"), QStringLiteral("MATID")));
}

bool unidadMayorVista()
{
    const QString u = lotes::Ajuste(QStringLiteral("GUNIDADPRED")).trimmed();
    return !u.isEmpty() && u != QLatin1String("0");
}

} // namespace

// ----------------------------------------------------------------------------- TfrmPVP

TfrmPVP::TfrmPVP(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmPVP"));
    setWindowTitle(QStringLiteral("Precios de Venta al Público"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Precio de Lista"), this), 0, 0);
    g->addWidget(etiquetaVista(this, QStringLiteral("lblpreciolista")), 0, 1);
    for (int n = 1; n <= 5; ++n) {
        g->addWidget(new QLabel(QStringLiteral("Dcto %1").arg(n), this), n, 0);
        g->addWidget(etiquetaVista(this, QStringLiteral("lbldcto%1").arg(n)), n, 1);
        g->addWidget(new QLabel(QStringLiteral("Precio de Venta %1").arg(n), this), n, 2);
        g->addWidget(etiquetaVista(this, QStringLiteral("lblpvp%1").arg(n)), n, 3);
    }
    g->addWidget(new QLabel(QStringLiteral("Existencia"), this), 6, 0);
    g->addWidget(etiquetaVista(this, QStringLiteral("lblExisten")), 6, 1);
    v->addLayout(g);
    QPushButton* b = boton(this, "BitBtn1", QStringLiteral("Cancelar"));
    v->addWidget(b, 0, Qt::AlignRight);
    connect(b, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPVP::Mostrar(const precios::DatosPVP& d)
{
    const precios::TextosPVP t = precios::CalcularPVP(d, unidadMayorVista());
    findChild<QLabel*>(QStringLiteral("lblpreciolista"))->setText(t.precioLista);
    findChild<QLabel*>(QStringLiteral("lblExisten"))->setText(t.existencia);
    for (int n = 1; n <= 5; ++n) {
        findChild<QLabel*>(QStringLiteral("lbldcto%1").arg(n))->setText(t.descuento[n - 1]);
        findChild<QLabel*>(QStringLiteral("lblpvp%1").arg(n))->setText(t.pvp[n - 1]);
    }
}

QString TfrmPVP::Etiqueta(const QString& nombre) const
{
    return findChild<QLabel*>(nombre)->text();
}

// ----------------------------------------------------------------------------- TPorUtilArt

TPorUtilArt::TPorUtilArt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPorUtilArt"));
    setWindowTitle(QStringLiteral("Porcentajes de Utilidad"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Artículo :"), etiquetaVista(this, QStringLiteral("lbArticulo")));
    f->addRow(QStringLiteral("Nombre :"), etiquetaVista(this, QStringLiteral("lbNombre")));
    v->addLayout(f);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Precios"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("% Util. / Costo Prom."), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("% Util. / Ult. Costo"), this), 0, 3);
    for (int n = 1; n <= 5; ++n) {
        g->addWidget(etiquetaVista(this, QStringLiteral("lblPrecio%1").arg(n)), n, 0);
        g->addWidget(etiquetaVista(this, QStringLiteral("LblPorUCP%1").arg(n)), n, 1);
        g->addWidget(new QLabel(QStringLiteral("%"), this), n, 2);
        g->addWidget(etiquetaVista(this, QStringLiteral("LblPorUUC%1").arg(n)), n, 3);
        g->addWidget(new QLabel(QStringLiteral("%"), this), n, 4);
    }
    v->addLayout(g);
    QPushButton* b = boton(this, "BitBtn1", QStringLiteral("Aceptar"));
    b->setDefault(true);
    v->addWidget(b, 0, Qt::AlignRight);
    connect(b, &QPushButton::clicked, this, &QDialog::accept);
}

void TPorUtilArt::FormShow(const QString& matid)
{
    TGlobalC& g = GlobalC();
    findChild<QLabel*>(QStringLiteral("lbArticulo"))
        ->setText(g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"), QStringLiteral("MATID")));
    findChild<QLabel*>(QStringLiteral("lbNombre"))
        ->setText(g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("DESCRIP"), QStringLiteral("MATID")));
    const precios::DatosUtilidad d = precios::LeerUtilidad(matid);
    const bool incluye = lotes::Bandera(QStringLiteral("GPREINCIVA"));
    for (int n = 1; n <= 5; ++n) {
        const double p = d.precio[n - 1];
        findChild<QLabel*>(QStringLiteral("lblPrecio%1").arg(n))->setText(numero(p, "###,###,###,##0.00"));
        findChild<QLabel*>(QStringLiteral("LblPorUCP%1").arg(n))->setText(precios::Margen(p, d.costo, incluye, d.porcIva));
        findChild<QLabel*>(QStringLiteral("LblPorUUC%1").arg(n))->setText(precios::Margen(p, d.ultimoCosto, incluye, d.porcIva));
    }
}

QString TPorUtilArt::Etiqueta(const QString& nombre) const
{
    return findChild<QLabel*>(nombre)->text();
}

// ----------------------------------------------------------------------------- TTotalesMes

TTotalesMes::TTotalesMes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TTotalesMes"));
    setWindowTitle(QStringLiteral("Totales por Mes"));
    auto* v = new QVBoxLayout(this);
    QLabel* nombre = nullptr;
    cabecera(this, v, &lbArticulo_, &nombre);
    lbArticulo_->setProperty("nombre", QVariant::fromValue(static_cast<QObject*>(nombre)));
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Bodega  :"), this));
    lbBodega_ = new QLabel(this);
    lbBodega_->setObjectName(QStringLiteral("lbBodega"));
    lbTodas_ = new QLabel(QStringLiteral("TODAS"), this);
    lbTodas_->setObjectName(QStringLiteral("lbTodas"));
    h->addWidget(lbBodega_);
    h->addWidget(lbTodas_);
    h->addStretch();
    v->addLayout(h);
    auto* tabs = new QTabWidget(this);
    const QStringList titulos = {QStringLiteral("ENTRADAS\nCANTIDAD"), QStringLiteral("ENTRADAS\nVALOR ($)"),
                                 QStringLiteral("SALIDAS\nCANTIDAD"),  QStringLiteral("SALIDAS\nVALOR ($)"),
                                 QStringLiteral("SALDO\nCANTIDAD"),    QStringLiteral("SALDO\nVALOR ($)")};
    sucursal_ = tabla(tabs, "DBGSucursal", titulos);
    todas_ = tabla(tabs, "DBGTodas", titulos);
    tabs->addTab(sucursal_, QStringLiteral(" &Sucursal Actual"));
    tabs->addTab(todas_, QStringLiteral(" &Todas las Sucursales"));
    v->addWidget(tabs);
    QPushButton* c = boton(this, "btnCancelar", QStringLiteral("Cerrar"));
    v->addWidget(c, 0, Qt::AlignRight);
    connect(c, &QPushButton::clicked, this, &QDialog::reject);
    // Closing the view closes what it showed.
    connect(this, &QDialog::finished, this, [] {
        DatosF().TTotalesMes.close();
        DatosF().TTotalesMesSuc.close();
    });
    resize(860, 480);
}

QTableWidget* TTotalesMes::pagina(int i) const
{
    return i == 0 ? sucursal_ : todas_;
}

void TTotalesMes::llenar(QTableWidget* t, db::DataSet& ds)
{
    static const char* const meses[] = {"00 - Inicial", "01 - Enero", "02 - Febrero", "03 - Marzo", "04 - Abril",
                                        "05 - Mayo", "06 - Junio", "07 - Julio", "08 - Agosto", "09 - Septiembre",
                                        "10 - Octubre", "11 - Noviembre", "12 - Diciembre"};
    t->setRowCount(13);
    for (int n = 0; n <= 12; ++n) {
        t->setVerticalHeaderItem(n, new QTableWidgetItem(QLatin1String(meses[n])));
        const QString p = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        int c = 0;
        for (const char* campo : {"COENTCAN", "COENTVAL", "COSALCAN", "COSALVAL", "COSACCAN", "COSACVAL"}) {
            const double v = ds.isActive() && !ds.isEmpty() ? ds.field(QLatin1String(campo) + p).asFloat() : 0;
            celda(t, n, c++, numero(v, "#,###,###,###,##0.00"), true);
        }
    }
    t->verticalHeader()->setVisible(true);
}

void TTotalesMes::Mostrar(const QString& matid, const QString& bodega)
{
    auto* nombre = qobject_cast<QLabel*>(lbArticulo_->property("nombre").value<QObject*>());
    ponerArticulo(matid, lbArticulo_, nombre);
    lbBodega_->setText(bodega);
    lbBodega_->setVisible(!bodega.isEmpty());
    lbTodas_->setVisible(bodega.isEmpty());
    llenar(sucursal_, DatosF().TTotalesMesSuc);
    llenar(todas_, DatosF().TTotalesMes);
}

// ----------------------------------------------------------------------------- TExisminmaxbod

TExisminmaxbod::TExisminmaxbod(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TExisminmaxbod"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral(" Existencia por Bodega  "), this);
    auto* f = new QFormLayout(g);
    total_ = etiquetaVista(g, QStringLiteral("lbTotal"));
    minima_ = edit(g, "EdMinima", 14);
    maxima_ = edit(g, "EdMaxima", 14);
    f->addRow(QStringLiteral("Total"), total_);
    f->addRow(QStringLiteral("Mínima"), minima_);
    f->addRow(QStringLiteral("Máxima"), maxima_);
    v->addWidget(g);
    auto* h = new QHBoxLayout;
    QPushButton* a = boton(this, "Btnaceptar", QStringLiteral("&Aceptar"));
    QPushButton* c = boton(this, "Btncancelar", QStringLiteral("&Cancelar"));
    h->addStretch();
    h->addWidget(a);
    h->addWidget(c);
    v->addLayout(h);
    minima_->installEventFilter(this);
    maxima_->installEventFilter(this);
    connect(a, &QPushButton::clicked, this, [this] { BtnaceptarClick(); });
    connect(c, &QPushButton::clicked, this, &QDialog::reject);
}

void TExisminmaxbod::FormShow(const QString& matid, const QString& bodid, const QString& nombreBodega)
{
    matid_ = matid;
    bodid_ = bodid;
    setWindowTitle(QStringLiteral("Bodega ") + nombreBodega);
    const existencias::MinMax m = existencias::LeerMinMax(matid, bodid);
    total_->setText(numero(m.total, "#,###,###,###"));
    minima_->setText(m.minimo);
    maxima_->setText(m.maximo);
    minima_->setFocus();
}

void TExisminmaxbod::BtnaceptarClick()
{
    QString error;
    if (!existencias::GrabarMinMax(matid_, bodid_, minima_->text(), maxima_->text(), &error) && !error.isEmpty()) {
        dialogs::current().warning(error);
        minima_->setFocus();
        return;
    }
    accept();
}

bool TExisminmaxbod::eventFilter(QObject* o, QEvent* e)
{
    auto* edit = static_cast<QLineEdit*>(o);
    if (e->type() == QEvent::FocusOut) {
        QString t = sales::lotes::SinMiles(edit->text());
        if (t.isEmpty())
            t = QStringLiteral("0");
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok) {
            dialogs::current().warning(QStringLiteral("Digite un valor numérico"));
            edit->setFocus();
        } else {
            edit->setText(numero(v, "###,###,###,##0.00"));
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == minima_)
                maxima_->setFocus();
            else
                findChild<QPushButton*>(QStringLiteral("Btnaceptar"))->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ----------------------------------------------------------------------------- TExisteBodega

TExisteBodega::TExisteBodega(bool remota, QWidget* parent) : QDialog(parent), remota_(remota)
{
    setObjectName(remota ? QStringLiteral("TExisteBodegaAnt") : QStringLiteral("TExisteBodega"));
    setWindowTitle(remota ? QStringLiteral("Existencia por Bodega Remota") : QStringLiteral("Existencia por Bodega"));
    auto* v = new QVBoxLayout(this);
    cabecera(this, v, &lbArticulo_, &lbNombre_);
    QStringList titulos = {QStringLiteral("Cód. Bodega"), QStringLiteral("Bodega"), QStringLiteral("Existencia")};
    if (!remota)
        titulos << QStringLiteral("Ubicación");
    grid_ = tabla(this, "DBGdDatos", titulos);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->installEventFilter(this);
    v->addWidget(grid_);
    if (!remota) {
        grid_->setContextMenuPolicy(Qt::CustomContextMenu);
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("PopupMenu1"));
        menu->addAction(QStringLiteral("Totales por Mes"), this, [this] { TotalesMesClick(); });
        menu->addAction(QStringLiteral("Existencia Máxima y Mínima"), this, [this] { MinMaxClick(); });
        connect(grid_, &QWidget::customContextMenuRequested, this,
                [this, menu](const QPoint& p) { menu->popup(grid_->viewport()->mapToGlobal(p)); });
    }
    resize(560, 320);
}

void TExisteBodega::Mostrar(const QString& matid)
{
    matid_ = matid;
    ponerArticulo(matid, lbArticulo_, lbNombre_);
    db::DataSet& ds = remota_ ? DatosF().TExisBodAnt : DatosF().TExisBod;
    grid_->setRowCount(0);
    if (ds.isActive()) {
        grid_->setRowCount(ds.recordCount());
        const bool ubicacion = ds.findField(QStringLiteral("UBICACION")) != nullptr;
        for (int i = 0; i < ds.recordCount(); ++i) {
            ds.moveTo(i);
            celda(grid_, i, 0, ds.field(QStringLiteral("CODIGO")).asString().trimmed());
            celda(grid_, i, 1, ds.field(QStringLiteral("NOMBRE")).asString().trimmed());
            celda(grid_, i, 2, numero(ds.field(QStringLiteral("VALOR")).asFloat(), "###,###,##0.000"), true);
            if (!remota_ && ubicacion)
                celda(grid_, i, 3, ds.field(QStringLiteral("UBICACION")).asString());
        }
        if (!ds.isEmpty()) {
            ds.first();
            grid_->setCurrentCell(0, 0);
        }
    }
    grid_->setFocus();
}

void TExisteBodega::TotalesMesClick()
{
    db::DataSet& ds = DatosF().TExisBod;
    const int fila = grid_->currentRow();
    if (!ds.isActive() || fila < 0 || fila >= ds.recordCount())
        return;
    ds.moveTo(fila);
    existencias::CargarTotalesMes(matid_, ds.field(QStringLiteral("BODID")).asString());
    TTotalesMes t(this);
    t.Mostrar(matid_, ds.field(QStringLiteral("CODIGO")).asString().trimmed() + QStringLiteral("  ") +
                          ds.field(QStringLiteral("NOMBRE")).asString().trimmed());
    t.exec();
    grid_->setFocus();
}

void TExisteBodega::MinMaxClick()
{
    db::DataSet& ds = DatosF().TExisBod;
    const int fila = grid_->currentRow();
    if (matid_.isEmpty() || !ds.isActive() || fila < 0 || fila >= ds.recordCount())
        return;
    ds.moveTo(fila);
    const QString bodid = ds.field(QStringLiteral("BODID")).asString();
    if (bodid.isEmpty())
        return;
    TExisminmaxbod d(this);
    d.FormShow(matid_, bodid, ds.field(QStringLiteral("NOMBRE")).asString().trimmed());
    d.exec();
    grid_->setFocus();
}

bool TExisteBodega::eventFilter(QObject* o, QEvent* e)
{
    if (o == grid_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (!remota_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            MinMaxClick();
            return true;
        }
        if (!remota_ && k->key() == Qt::Key_Space) {
            emit grid_->customContextMenuRequested(grid_->viewport()->rect().center());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ----------------------------------------------------------------------------- TSaldoDispArt

TSaldoDispArt::TSaldoDispArt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSaldoDispArt"));
    setWindowTitle(QStringLiteral("Saldo Disponible"));
    auto* v = new QVBoxLayout(this);
    tabla_ = lotesui::tabla(this, "DBSaldos", {QString(), QString()});
    tabla_->setRowCount(4);
    const char* const filas[] = {"Existencia Actual", "(+) Pendiente por Recibir", "(-)  Pendiente por Despachar", "Saldo Disponible"};
    for (int i = 0; i < 4; ++i)
        tabla_->setVerticalHeaderItem(i, new QTableWidgetItem(QString::fromUtf8(filas[i])));
    tabla_->verticalHeader()->setVisible(true);
    v->addWidget(tabla_);
    QPushButton* a = boton(this, "BtnAceptar", QStringLiteral("Aceptar"));
    a->setDefault(true);
    v->addWidget(a, 0, Qt::AlignRight);
    connect(a, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 220);
}

void TSaldoDispArt::FormShow(const QString& matid)
{
    TGlobalC& g = GlobalC();
    const existencias::SaldoDisponible s = existencias::CalcularSaldoDisponible(matid);
    tabla_->setHorizontalHeaderItem(
        0, new QTableWidgetItem(g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("UNIDAD"), QStringLiteral("MATID"))));
    tabla_->setHorizontalHeaderItem(
        1, new QTableWidgetItem(g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("UNIMAY"), QStringLiteral("MATID"))));
    const double valores[] = {s.existencia, s.porRecibir, s.porDespachar, s.disponible};
    for (int i = 0; i < 4; ++i) {
        celda(tabla_, i, 0, numero(valores[i], "###,##0.00"), true);
        celda(tabla_, i, 1, numero(valores[i] / s.factor, "###,##0.00"), true);
    }
}

} // namespace masters
