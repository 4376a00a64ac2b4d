#include "masters/lotes/ui/U_LotesArt.h"
#include "masters/lotes/ui/U_LotesComun.h"

#include "sales/U_LotesLinea.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace masters {

using namespace lotesui;
using sales::lotes::FechaEnBlanco;
using sales::lotes::LeerFecha;
using sales::lotes::SinMiles;

namespace {
bool esEnter(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}
} // namespace

// ----------------------------------------------------------------------------- TSelLotes

TSelLotes::TSelLotes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSelLotes"));
    setWindowTitle(QStringLiteral("Seleccionar Lote"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral(" Lotes "), this);
    g->setObjectName(QStringLiteral("gbserial"));
    auto* gv = new QVBoxLayout(g);
    DBlotes_ = tabla(g, "DBlotes",
                     {QStringLiteral("No. Lote"), QStringLiteral("Fecha Vcto."), QStringLiteral("Existencia"), QStringLiteral("Precio Vta."),
                      QStringLiteral("Precio Mayor"), QStringLiteral("Desc."), QStringLiteral("Costo")});
    DBlotes_->installEventFilter(this);
    gv->addWidget(DBlotes_);
    v->addWidget(g);
    auto* h = new QHBoxLayout;
    QPushButton* a = boton(this, "Btnaceptar", QStringLiteral("&Aceptar"));
    QPushButton* c = boton(this, "Btncancelar", QStringLiteral("&Cancelar"));
    h->addStretch();
    h->addWidget(a);
    h->addWidget(c);
    v->addLayout(h);
    connect(a, &QPushButton::clicked, this, [this] { BtnaceptarClick(); });
    connect(c, &QPushButton::clicked, this, [this] { BtncancelarClick(); });
}

void TSelLotes::Mostrar(const QList<lotes::LoteBodega>& lotes)
{
    LoteElegido.clear();
    FechaElegida.clear();
    lotes_ = lotes;
    const bool precios = lotes::Bandera(QStringLiteral("GPRECIOSXLOTES"));
    DBlotes_->setRowCount(int(lotes.size()));
    for (int i = 0; i < lotes.size(); ++i) {
        const lotes::LoteBodega& l = lotes[i];
        celda(DBlotes_, i, 0, l.serial);
        celda(DBlotes_, i, 1, l.fecvence);
        celda(DBlotes_, i, 2, numero(l.saldo), true);
        celda(DBlotes_, i, 3, numero(l.precio), true);
        celda(DBlotes_, i, 4, numero(l.preciomay), true);
        celda(DBlotes_, i, 5, numero(l.descuento, "##0.00"), true);
        celda(DBlotes_, i, 6, numero(l.costo), true);
    }
    for (int c = 3; c < 7; ++c)
        DBlotes_->setColumnHidden(c, !precios);
    resize(precios ? 700 : 380, 300);
    if (!lotes.isEmpty())
        DBlotes_->setCurrentCell(0, 0);
    DBlotes_->setFocus();
}

void TSelLotes::BtnaceptarClick()
{
    const int fila = DBlotes_->currentRow();
    if (fila >= 0 && fila < lotes_.size()) {
        LoteElegido = lotes_[fila].serial.trimmed();
        FechaElegida = lotes_[fila].fecvence.trimmed();
    }
    accept();
}

void TSelLotes::BtncancelarClick()
{
    LoteElegido.clear();
    FechaElegida.clear();
    reject();
}

bool TSelLotes::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBlotes_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (esEnter(k) || k->key() == Qt::Key_Tab) {
            BtnaceptarClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ----------------------------------------------------------------------------- TLotesArt

TLotesArt::TLotesArt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TLotesArt"));
    setWindowTitle(QStringLiteral("Lote de Artículo"));
    auto* v = new QVBoxLayout(this);
    gdatos_ = new QGroupBox(QStringLiteral("Datos del Lote "), this);
    gdatos_->setObjectName(QStringLiteral("gdatos"));
    auto* f = new QFormLayout(gdatos_);
    auto* filaNumero = new QHBoxLayout;
    EdNumero_ = edit(gdatos_, "EdNumero", 40);
    Btnlote_ = boton(gdatos_, "Btnlote", QStringLiteral("..."));
    filaNumero->addWidget(EdNumero_);
    filaNumero->addWidget(Btnlote_);
    f->addRow(QStringLiteral("&Número"), filaNumero);
    edFecha_ = editFecha(gdatos_, "edFecha");
    lbFecha_ = new QLabel(QStringLiteral("&Fecha Vcto."), gdatos_);
    f->addRow(lbFecha_, edFecha_);
    panelPrecios_ = new QWidget(gdatos_);
    auto* fp = new QFormLayout(panelPrecios_);
    fp->setContentsMargins(0, 0, 0, 0);
    EdPreciovta_ = edit(panelPrecios_, "EdPreciovta");
    Edpreciomayor_ = edit(panelPrecios_, "Edpreciomayor");
    EdDescuento_ = edit(panelPrecios_, "EdDescuento");
    fp->addRow(QStringLiteral("Precio Vta."), EdPreciovta_);
    fp->addRow(QStringLiteral("Precio Mayor"), Edpreciomayor_);
    auto* filaDesc = new QHBoxLayout;
    filaDesc->addWidget(EdDescuento_);
    filaDesc->addWidget(new QLabel(QStringLiteral("%"), panelPrecios_));
    fp->addRow(QStringLiteral("Descuento"), filaDesc);
    f->addRow(panelPrecios_);
    v->addWidget(gdatos_);
    Btnaceptar_ = boton(this, "Btnaceptar", QStringLiteral("&Aceptar"));
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(Btnaceptar_);
    v->addLayout(h);
    editPrecio(EdPreciovta_, QStringLiteral("###,###,##0.00"));
    editPrecio(Edpreciomayor_, QStringLiteral("###,###,##0.00"));
    editPrecio(EdDescuento_, QStringLiteral("##0.00"));
    for (QLineEdit* e : {EdNumero_, edFecha_, EdPreciovta_, Edpreciomayor_, EdDescuento_})
        e->installEventFilter(this);
    connect(Btnaceptar_, &QPushButton::clicked, this, [this] { BtnaceptarClick(); });
    connect(Btnlote_, &QPushButton::clicked, this, [this] { BtnloteClick(); });
}

bool TLotesArt::preciosVisibles() const
{
    return entrada_.LoteEntrada == QLatin1String("S") && lotes::Bandera(QStringLiteral("GPRECIOSXLOTES"));
}

void TLotesArt::FormShow(const Entrada& entrada)
{
    entrada_ = entrada;
    setWindowTitle(entrada.Titulo.isEmpty() ? QStringLiteral("Lote de Artículo") : entrada.Titulo);
    const bool soloFechas = lotes::Bandera(QStringLiteral("GFECVENCEXLOTES"));
    const bool precios = lotes::Bandera(QStringLiteral("GPRECIOSXLOTES"));
    const bool entra = entrada.LoteEntrada == QLatin1String("S");
    // 1. Layout by what the line does with the lot.
    lbFecha_->setVisible(entra);
    edFecha_->setVisible(entra);
    panelPrecios_->setVisible(entra && precios);
    edFecha_->setEnabled(!(entra && soloFechas));
    EdNumero_->setInputMask(entra && soloFechas ? QStringLiteral("99/99/9999; ") : QString());
    gdatos_->setEnabled(entrada.GrupoDatosHabilitado);
    EdNumero_->setReadOnly(entrada.NumeroSoloLectura);
    // 2. The lot stored on the line.
    const lotes::LoteLinea guardado = lotes::LoteGuardado(entrada.TipoLinea, entrada.LineaId);
    if (entrada.LineaId == UltimaLineaId) {
        EdNumero_->clear();
        if (!entrada.LineaId.isEmpty())
            EdNumero_->setText(guardado.numero);
    } else if (!entrada.LineaId.isEmpty()) {
        EdNumero_->setText(guardado.numero);
        if (entra) {
            edFecha_->setText(guardado.fecha.isValid() ? guardado.fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString());
            if (precios && entrada.TipoLinea != QLatin1String("F")) {
                EdPreciovta_->setText(numero(guardado.precioVta));
                EdDescuento_->setText(numero(guardado.descuento));
                Edpreciomayor_->setText(numero(guardado.precioMay));
            }
        }
    }
    // 3. A suggested lot replaces the number.
    if (!entrada.LoteSugerido.isEmpty())
        EdNumero_->setText(entrada.LoteSugerido);
    // 5. A line without lot suggests the item's branch price 1.
    if (EdNumero_->text().trimmed().isEmpty() && precios) {
        EdPreciovta_->setText(numero(lotes::PrecioSugerido(entrada.CodArticulo)));
        EdDescuento_->setText(QStringLiteral("0.00"));
        Edpreciomayor_->setText(QStringLiteral("0.00"));
    }
    // 6. The picker button only with the warehouse's lots.
    Btnlote_->setVisible(entrada.ConSelector == QLatin1String("S"));
    // 4. The focus.
    if (gdatos_->isEnabled())
        EdNumero_->setFocus();
    else
        Btnaceptar_->setFocus();
}

void TLotesArt::BtnloteClick()
{
    if (!picker_)
        picker_ = new TSelLotes(this);
    picker_->Mostrar(lotes::LotesBodega(entrada_.MatId, entrada_.BodId));
    picker_->exec();
    if (!picker_->LoteElegido.isEmpty()) {
        EdNumero_->setText(picker_->LoteElegido);
        edFecha_->setText(picker_->FechaElegida);
    }
    EdNumero_->setFocus();
}

void TLotesArt::siguiente(QWidget* desde)
{
    if (desde == edFecha_)
        (panelPrecios_->isVisible() ? static_cast<QWidget*>(EdPreciovta_) : Btnaceptar_)->setFocus();
    else if (desde == EdPreciovta_)
        Edpreciomayor_->setFocus();
    else if (desde == Edpreciomayor_)
        EdDescuento_->setFocus();
    else if (desde == EdDescuento_)
        Btnaceptar_->setFocus();
}

bool TLotesArt::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (o == EdNumero_ && k->key() == Qt::Key_Space && entrada_.ConSelector == QLatin1String("S")) {
        BtnloteClick();
        return true;
    }
    if (!esEnter(k))
        return QDialog::eventFilter(o, e);
    if (o == EdNumero_) {
        if (edFecha_->isVisible() && lotes::Bandera(QStringLiteral("GFECVENCEXLOTES"))) {
            const QDate d = LeerFecha(TextoFecha(EdNumero_));
            if (!d.isValid()) {
                EdNumero_->clear();
                edFecha_->clear();
                EdNumero_->setFocus();
                dialogs::current().error(QStringLiteral("Fecha No Valida"));
            } else {
                edFecha_->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
                siguiente(edFecha_);
            }
        } else if (edFecha_->isVisible()) {
            edFecha_->setFocus();
        } else {
            Btnaceptar_->setFocus();
        }
        return true;
    }
    siguiente(static_cast<QWidget*>(o));
    return true;
}

void TLotesArt::BtnaceptarClick()
{
    auto rechazo = [](const QString& m, QWidget* w) {
        dialogs::current().warning(m);
        w->setFocus();
    };
    const QString numeroLote = TextoFecha(EdNumero_).trimmed();
    if (numeroLote.isEmpty() || (EdNumero_->inputMask().size() && FechaEnBlanco(TextoFecha(EdNumero_))))
        return rechazo(QStringLiteral("Debe asignar el Número del Lote del Artículo"), EdNumero_);
    if (lotes::Bandera(QStringLiteral("GFECVENCEXLOTES")) && edFecha_->isVisible() && !LeerFecha(numeroLote).isValid())
        return rechazo(QStringLiteral("Debe asignar una Fecha válida"), EdNumero_);
    if (!FechaEnBlanco(TextoFecha(edFecha_)) && !LeerFecha(TextoFecha(edFecha_)).isValid())
        return rechazo(QStringLiteral("Debe asignar una Fecha de vencimiento válida del Lote del Artículo"), edFecha_);
    if (panelPrecios_->isVisible()) {
        if (EdPreciovta_->text().trimmed().isEmpty())
            return rechazo(QStringLiteral("Debe asignar el precio del Lote"), EdPreciovta_);
        if (EdDescuento_->text().trimmed().isEmpty())
            return rechazo(QStringLiteral("Debe asignar el descuento del Lote"), EdDescuento_);
        if (Edpreciomayor_->text().trimmed().isEmpty())
            return rechazo(QStringLiteral("Debe asignar el precio al mayor del Lote"), Edpreciomayor_);
    }
    accept();
}

void TLotesArt::done(int r)
{
    UltimaLineaId = entrada_.SoloConsulta ? QString() : entrada_.LineaId;
    entrada_.LoteSugerido.clear();
    for (QLineEdit* e : {EdPreciovta_, Edpreciomayor_, EdDescuento_})
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0.00"));
    QDialog::done(r);
}

TLotesArt::Salida TLotesArt::Resultado() const
{
    Salida s;
    s.EdNumero = TextoFecha(EdNumero_);
    s.edFecha = TextoFecha(edFecha_);
    if (s.edFecha.trimmed().isEmpty())
        s.edFecha = sales::DialogosLotes::FechaVacia();
    s.EdPreciovta = EdPreciovta_->text();
    s.Edpreciomayor = Edpreciomayor_->text();
    s.EdDescuento = EdDescuento_->text();
    return s;
}

// ----------------------------------------------------------------------------- TcopLotesArt

TcopLotesArt::TcopLotesArt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TcopLotesArt"));
    setWindowTitle(QStringLiteral("Copiar Lotes/Articulo"));
    auto* v = new QVBoxLayout(this);
    GroupBox1_ = new QGroupBox(QStringLiteral("Datos del Lote "), this);
    GroupBox1_->setObjectName(QStringLiteral("GroupBox1"));
    auto* f = new QFormLayout(GroupBox1_);
    EdNumero_ = edit(GroupBox1_, "EdNumero", 20);
    f->addRow(QStringLiteral("&Número"), EdNumero_);
    panelFecha_ = new QWidget(GroupBox1_);
    auto* ff = new QFormLayout(panelFecha_);
    ff->setContentsMargins(0, 0, 0, 0);
    edFecha_ = editFecha(panelFecha_, "edFecha");
    ff->addRow(QStringLiteral("&Fecha Vcto."), edFecha_);
    f->addRow(panelFecha_);
    panelPrecios_ = new QWidget(GroupBox1_);
    auto* fp = new QFormLayout(panelPrecios_);
    fp->setContentsMargins(0, 0, 0, 0);
    EdPreciovta_ = edit(panelPrecios_, "EdPreciovta");
    Edpreciomayor_ = edit(panelPrecios_, "Edpreciomayor");
    EdDescuento_ = edit(panelPrecios_, "EdDescuento");
    fp->addRow(QStringLiteral("Precio Vta."), EdPreciovta_);
    fp->addRow(QStringLiteral("Precio Mayor"), Edpreciomayor_);
    fp->addRow(QStringLiteral("Descuento"), EdDescuento_);
    f->addRow(panelPrecios_);
    edcantidad_ = edit(GroupBox1_, "edcantidad");
    f->addRow(QStringLiteral("Cantidad"), edcantidad_);
    v->addWidget(GroupBox1_);
    auto* g2 = new QGroupBox(this);
    g2->setObjectName(QStringLiteral("GroupBox2"));
    auto* gv = new QVBoxLayout(g2);
    DBDatos_ = tabla(g2, "DBDatos",
                     {QStringLiteral("Número"), QStringLiteral("Fecha Vcto"), QStringLiteral("Precio Vta"), QStringLiteral("Precio Mayor"),
                      QStringLiteral("Desc %"), QStringLiteral("Cant.")});
    gv->addWidget(DBDatos_);
    v->addWidget(g2);
    auto* h = new QHBoxLayout;
    Btnaceptar_ = boton(this, "Btnaceptar", QStringLiteral("&Aceptar"));
    QPushButton* c = boton(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    h->addStretch();
    h->addWidget(Btnaceptar_);
    h->addWidget(c);
    v->addLayout(h);
    editPrecio(EdPreciovta_, QStringLiteral("###,###,##0.00"), true);
    editPrecio(Edpreciomayor_, QStringLiteral("###,###,##0.00"), true);
    editPrecio(EdDescuento_, QStringLiteral("##0.00"), true);
    for (QLineEdit* e : {EdNumero_, edFecha_, EdPreciovta_, Edpreciomayor_, EdDescuento_, edcantidad_})
        e->installEventFilter(this);
    connect(Btnaceptar_, &QPushButton::clicked, this, [this] { BtnaceptarClick(); });
    connect(c, &QPushButton::clicked, this, &QDialog::reject);
}

void TcopLotesArt::FormShow(const QString& lineaId, const QString& nombreArticulo)
{
    lineaId_ = lineaId;
    GroupBox1_->setTitle(nombreArticulo);
    for (QLineEdit* e : {EdNumero_, edFecha_, EdPreciovta_, Edpreciomayor_, EdDescuento_, edcantidad_})
        e->clear();
    filas_.clear();
    DBDatos_->setRowCount(0);
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT M.TIPSERIAL, D.CANMAT FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID WHERE D.DEKARDEXID = :D"));
    q.setParam(QStringLiteral("D"), lineaId.toLongLong());
    q.open();
    completo_ = !q.eof() && q.field(0).asString().trimmed() == QLatin1String("L") && q.field(1).asFloat() > 0;
    q.close();
    GroupBox1_->setEnabled(!lotes::Bandera(QStringLiteral("GFIJOLOTEANTIGUO")));
    const bool soloFechas = lotes::Bandera(QStringLiteral("GFECVENCEXLOTES"));
    const bool precios = lotes::Bandera(QStringLiteral("GPRECIOSXLOTES"));
    panelFecha_->setVisible(completo_);
    edFecha_->setEnabled(!(completo_ && soloFechas));
    EdNumero_->setInputMask(completo_ && soloFechas ? QStringLiteral("99/99/9999; ") : QString());
    panelPrecios_->setVisible(completo_ && precios);
    if (GroupBox1_->isEnabled())
        EdNumero_->setFocus();
    else
        Btnaceptar_->setFocus();
    if (precios) {
        const QString codigo = GlobalC().ConsultarCampo(
            GlobalC().ConsultarCampo(lineaId, QStringLiteral("DEKARDEX"), QStringLiteral("MATID"), QStringLiteral("DEKARDEXID")),
            QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"), QStringLiteral("MATID"));
        EdPreciovta_->setText(numero(lotes::PrecioSugerido(codigo)));
        EdDescuento_->setText(QStringLiteral("0.00"));
        Edpreciomayor_->setText(QStringLiteral("0.00"));
    }
}

bool TcopLotesArt::rechazar(const QString& mensaje, QWidget* foco)
{
    dialogs::current().warning(mensaje);
    foco->setFocus();
    return false;
}

void TcopLotesArt::InsLotesArt()
{
    const bool precios = panelPrecios_->isVisible();
    const bool fecha = panelFecha_->isVisible();
    auto vacioOCero = [](QLineEdit* e) {
        const QString t = SinMiles(e->text());
        return t.isEmpty() || t == QLatin1String("0.00");
    };
    if (TextoFecha(EdNumero_).trimmed().isEmpty() && FechaEnBlanco(TextoFecha(edFecha_)) && edcantidad_->text().trimmed().isEmpty()
        && (!precios || (vacioOCero(EdPreciovta_) && vacioOCero(Edpreciomayor_) && vacioOCero(EdDescuento_)))) {
        Btnaceptar_->setFocus();
        return;
    }
    const QString numeroLote = TextoFecha(EdNumero_).trimmed();
    if (numeroLote.isEmpty() || (EdNumero_->inputMask().size() && FechaEnBlanco(numeroLote)))
        return void(rechazar(QStringLiteral("Debe asignar el Número del Lote del Artículo"), EdNumero_));
    const QDate vence = LeerFecha(TextoFecha(edFecha_));
    if (fecha && !vence.isValid())
        return void(rechazar(QStringLiteral("Debe asignar una Fecha de vencimiento válida del Lote del Artículo"), edFecha_));
    if (precios) {
        if (EdPreciovta_->text().trimmed().isEmpty())
            return void(rechazar(QStringLiteral("Debe asignar el precio de venta del Lote"), EdPreciovta_));
        if (Edpreciomayor_->text().trimmed().isEmpty())
            return void(rechazar(QStringLiteral("Debe asignar el precio al mayor del Lote"), Edpreciomayor_));
        if (EdDescuento_->text().trimmed().isEmpty())
            return void(rechazar(QStringLiteral("Debe asignar el descuento del Lote"), EdDescuento_));
    }
    if (edcantidad_->text().trimmed().isEmpty())
        return void(rechazar(QStringLiteral("Debe asignar una cantidad al Lote"), edcantidad_));
    lotes::FilaLote f;
    bool ok = true;
    if (precios) {
        f.precioVta = SinMiles(EdPreciovta_->text()).toDouble(&ok);
        if (!ok)
            return void(rechazar(QStringLiteral("Precio Venta No Valido"), EdPreciovta_));
        f.precioMay = SinMiles(Edpreciomayor_->text()).toDouble(&ok);
        if (!ok)
            return void(rechazar(QStringLiteral("Precio Mayor No Valido"), Edpreciomayor_));
        f.descuento = SinMiles(EdDescuento_->text()).toDouble(&ok);
        if (!ok)
            return void(rechazar(QStringLiteral("Descuento No Valido"), EdDescuento_));
    }
    f.cantidad = SinMiles(edcantidad_->text()).toDouble(&ok);
    if (!ok)
        return void(rechazar(QStringLiteral("Cantidad No Valida"), edcantidad_));
    f.numero = numeroLote.left(20);
    f.fecha = fecha ? vence : QDate();
    filas_ << f;
    const int r = DBDatos_->rowCount();
    DBDatos_->setRowCount(r + 1);
    celda(DBDatos_, r, 0, f.numero);
    celda(DBDatos_, r, 1, f.fecha.isValid() ? f.fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    celda(DBDatos_, r, 2, numero(f.precioVta), true);
    celda(DBDatos_, r, 3, numero(f.precioMay), true);
    celda(DBDatos_, r, 4, numero(f.descuento, "##0.00"), true);
    celda(DBDatos_, r, 5, numero(f.cantidad), true);
    for (QLineEdit* e : {EdNumero_, edFecha_, EdPreciovta_, Edpreciomayor_, EdDescuento_, edcantidad_})
        e->clear();
    EdNumero_->setFocus();
}

void TcopLotesArt::BtnaceptarClick()
{
    if (lotes::DividirLineaLotes(lineaId_, filas_))
        accept();
}

bool TcopLotesArt::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (!esEnter(k))
        return QDialog::eventFilter(o, e);
    const bool precios = panelPrecios_->isVisible();
    if (o == EdNumero_) {
        if (panelFecha_->isVisible() && lotes::Bandera(QStringLiteral("GFECVENCEXLOTES"))) {
            const QDate d = LeerFecha(TextoFecha(EdNumero_));
            if (!d.isValid()) {
                EdNumero_->clear();
                edFecha_->clear();
                EdNumero_->setFocus();
                dialogs::current().error(QStringLiteral("Fecha No Valida"));
            } else {
                edFecha_->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
                (precios ? EdPreciovta_ : edcantidad_)->setFocus();
            }
        } else {
            (panelFecha_->isVisible() ? edFecha_ : edcantidad_)->setFocus();
        }
    } else if (o == edFecha_) {
        (precios ? EdPreciovta_ : edcantidad_)->setFocus();
    } else if (o == EdPreciovta_) {
        Edpreciomayor_->setFocus();
    } else if (o == Edpreciomayor_) {
        EdDescuento_->setFocus();
    } else if (o == EdDescuento_) {
        edcantidad_->setFocus();
    } else if (o == edcantidad_) {
        InsLotesArt();
    }
    return true;
}

// ----------------------------------------------------------------------------- TEditarLote

TEditarLote::TEditarLote(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TEditarLote"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("Modificar"), this);
    g->setObjectName(QStringLiteral("GroupBox1"));
    auto* f = new QFormLayout(g);
    Edfecven_ = editFecha(g, "Edfecven");
    f->addRow(QStringLiteral("Fecha Vcto. "), Edfecven_);
    panelPrecios_ = new QWidget(g);
    auto* fp = new QFormLayout(panelPrecios_);
    fp->setContentsMargins(0, 0, 0, 0);
    Edpredetal_ = edit(panelPrecios_, "Edpredetal");
    Edpremay_ = edit(panelPrecios_, "Edpremay");
    Eddesc_ = edit(panelPrecios_, "Eddesc");
    fp->addRow(QStringLiteral("Precio Detal"), Edpredetal_);
    fp->addRow(QStringLiteral("Precio Mayor"), Edpremay_);
    fp->addRow(QStringLiteral("Descuento"), Eddesc_);
    f->addRow(panelPrecios_);
    v->addWidget(g);
    auto* h = new QHBoxLayout;
    BtnAceptar_ = boton(this, "BtnAceptar", QStringLiteral("&Aceptar"));
    QPushButton* c = boton(this, "Btncancelar", QStringLiteral("&Cancelar"));
    h->addStretch();
    h->addWidget(BtnAceptar_);
    h->addWidget(c);
    v->addLayout(h);
    for (QLineEdit* e : {Edfecven_, Edpredetal_, Edpremay_, Eddesc_})
        e->installEventFilter(this);
    connect(BtnAceptar_, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
    connect(c, &QPushButton::clicked, this, &QDialog::reject);
}

void TEditarLote::FormShow(const QString& serialId, const QString& codigoArticulo)
{
    serialId_ = serialId;
    codigo_ = codigoArticulo;
    panelPrecios_->setVisible(lotes::Bandera(QStringLiteral("GPRECIOSXLOTES")));
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT NROSERIAL, FECVENCE, PRECIOVTALOTE, PRECIOMAYLOTE, DESCUENTOLOTE FROM SERIAL WHERE SERIALID = :S"));
    q.setParam(QStringLiteral("S"), serialId.toLongLong());
    q.open();
    if (!q.eof()) {
        setWindowTitle(QStringLiteral("Lote No. ") + q.field(0).asString().trimmed());
        Edfecven_->setText(q.field(1).isNull() ? QString() : q.field(1).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        Edpredetal_->setText(numero(q.field(2).asFloat()));
        Edpremay_->setText(numero(q.field(3).asFloat()));
        Eddesc_->setText(numero(q.field(4).asFloat(), "##0.00"));
    }
    q.close();
    Edfecven_->setFocus();
}

void TEditarLote::BtnAceptarClick()
{
    lotes::EdicionLote e;
    e.serialId = serialId_;
    e.fecha = TextoFecha(Edfecven_);
    e.precioDetal = Edpredetal_->text();
    e.precioMayor = Edpremay_->text();
    e.descuento = Eddesc_->text();
    e.codigoArticulo = codigo_;
    QString error, control;
    if (!lotes::EditarLote(e, &error, &control)) {
        dialogs::current().warning(error);
        if (auto* w = findChild<QWidget*>(control))
            w->setFocus();
        return;
    }
    accept();
}

bool TEditarLote::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (!esEnter(k))
        return QDialog::eventFilter(o, e);
    const bool precios = panelPrecios_->isVisible();
    if (o == Edfecven_)
        (precios ? static_cast<QWidget*>(Edpredetal_) : BtnAceptar_)->setFocus();
    else if (o == Edpredetal_)
        Edpremay_->setFocus();
    else if (o == Edpremay_)
        Eddesc_->setFocus();
    else
        BtnAceptar_->setFocus();
    return true;
}

} // namespace masters
