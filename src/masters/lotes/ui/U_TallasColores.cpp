#include "masters/lotes/ui/U_TallasColores.h"
#include "masters/lotes/ui/U_LotesComun.h"

#include "masters/datosi/U_DatosI.h"
#include "masters/items/ui/U_CajasCodigo.h"
#include "masters/lotes/U_Lotes.h"
#include "sales/U_LotesLinea.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace masters {

using namespace lotesui;

namespace {

// The code boxes of sizes and colours take two characters and never Ñ, quotes or commas.
void cajaTallaColor(QLineEdit* e)
{
    ui::forceUpperCase(e);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[^'\",\\x{00D1}\\x{00F1}]{0,2}$")), e));
}

Seleccion seleccionTalla()
{
    return Seleccion{QStringLiteral("TTallas"), QStringLiteral("TALLA"), QStringLiteral("Tallas"),
                     {QStringLiteral("CODTALLA"), QStringLiteral("DESTALLA")},
                     {QStringLiteral("Código"), QStringLiteral("Descripción")}};
}

Seleccion seleccionColor()
{
    return Seleccion{QStringLiteral("TColoresFac"), QStringLiteral("COLOR"), QStringLiteral("Colores"),
                     {QStringLiteral("CODCOLOR"), QStringLiteral("DESCOLOR")},
                     {QStringLiteral("Código"), QStringLiteral("Descripción")}};
}

bool enterTc(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

} // namespace

// ----------------------------------------------------------------------------- TTallas

DescriptorMaestra TTallas::descriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TTallas");
    d.caption = QStringLiteral("Tallas");
    d.dataSet = &DatosI().TTalla;
    d.tabla = QStringLiteral("TALLA");
    d.llave = QStringLiteral("TALLAID");
    d.campoCodigo = QStringLiteral("CODTALLA");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODTALLA")},
                  {QStringLiteral("Descripción"), QStringLiteral("DESTALLA")}};
    d.noEncontrado = QStringLiteral("Dato no Encontrado!!!");
    return d;
}

TTallas::TTallas(QWidget* parent) : TMaestraPatron(descriptor(), parent)
{
    cajaTallaColor(EdCampo1());
    auto* descripcion = new QLineEdit(this);
    descripcion->setObjectName(QStringLiteral("DBdescripcion"));
    ui::forceUpperCase(descripcion);
    limitarCaja(descripcion, 10);
    detalle()->addRow(QStringLiteral("Descripción"), descripcion);
    ui::FieldLink::bind(descripcion, d_.dataSet, QStringLiteral("DESTALLA"));
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBdescripcion")});
    iniciar();
}

void TTallas::cboxBuscarClick()
{
    TMaestraPatron::cboxBuscarClick();
    // Descriptions are found by any part of them, codes by their beginning.
    d_.buscarContiene = campoBusqueda() == QLatin1String("DESTALLA");
}

void TTallas::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    if (b == ui::DBNavigator::Edit &&
        (EdCampo1()->text().trimmed() == QLatin1String("00") || lotes::Bandera(QStringLiteral("GLOTETALLACOLOR")))) {
        EdCampo1()->setReadOnly(true);
        findChild<QLineEdit*>(QStringLiteral("DBdescripcion"))->setFocus();
    }
}

// ----------------------------------------------------------------------------- TColoresFac

DescriptorMaestra TColoresFac::descriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TColoresFac");
    d.caption = QStringLiteral("Colores");
    d.dataSet = &DatosI().TColor;
    d.tabla = QStringLiteral("COLOR");
    d.llave = QStringLiteral("COLORID");
    d.campoCodigo = QStringLiteral("CODCOLOR");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODCOLOR")},
                  {QStringLiteral("Descripción"), QStringLiteral("DESCOLOR")}};
    d.noEncontrado = QStringLiteral("Dato no Encontrado!!!");
    d.codigoSistema = QStringLiteral("00");
    d.sistema = Sistema::CodigoBloqueado;
    d.mensajeSistema = QStringLiteral("Registro de Sistema. No se puede Editar ni Borrar");
    d.foco = QStringLiteral("DBdescripcion");
    d.derechoInsertar = QStringLiteral("341");
    d.derechoEditar = QStringLiteral("342");
    d.derechoEliminar = QStringLiteral("344");
    return d;
}

TColoresFac::TColoresFac(QWidget* parent) : TMaestraPatron(descriptor(), parent)
{
    cajaTallaColor(EdCampo1());
    auto* descripcion = new QLineEdit(this);
    descripcion->setObjectName(QStringLiteral("DBdescripcion"));
    ui::forceUpperCase(descripcion);
    limitarCaja(descripcion, 100);
    detalle()->addRow(QStringLiteral("Descripción"), descripcion);
    ui::FieldLink::bind(descripcion, d_.dataSet, QStringLiteral("DESCOLOR"));
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBdescripcion")});
    iniciar();
}

void TColoresFac::cboxBuscarClick()
{
    TMaestraPatron::cboxBuscarClick();
    d_.buscarContiene = campoBusqueda() == QLatin1String("DESCOLOR");
}

void TColoresFac::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    if (b == ui::DBNavigator::Edit && lotes::Bandera(QStringLiteral("GLOTETALLACOLOR"))) {
        EdCampo1()->setReadOnly(true);
        findChild<QLineEdit*>(QStringLiteral("DBdescripcion"))->setFocus();
    }
}

// ----------------------------------------------------------------------------- TSelColores

TSelColores::TSelColores(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSelColores"));
    setWindowTitle(QStringLiteral("Seleccionar Colores"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral(" Colores "), this);
    g->setObjectName(QStringLiteral("gbcolor"));
    auto* gv = new QVBoxLayout(g);
    cklista_ = new QListWidget(g);
    cklista_->setObjectName(QStringLiteral("cklista"));
    gv->addWidget(cklista_);
    v->addWidget(g);
    auto* h = new QHBoxLayout;
    QPushButton* a = boton(this, "Btnaceptar", QStringLiteral("&Aceptar"));
    QPushButton* c = boton(this, "Btncancelar", QStringLiteral("&Cancelar"));
    h->addStretch();
    h->addWidget(a);
    h->addWidget(c);
    v->addLayout(h);
    connect(a, &QPushButton::clicked, this, [this] { BtnaceptarClick(); });
    connect(c, &QPushButton::clicked, this, [this] {
        ColoresElegidos.clear();
        reject();
    });
}

void TSelColores::FormShow()
{
    ColoresElegidos.clear();
    cklista_->clear();
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT CODCOLOR, DESCOLOR FROM COLOR ORDER BY CODCOLOR"));
    for (q.open(); !q.eof(); q.next()) {
        auto* it = new QListWidgetItem(q.field(0).asString().trimmed().leftJustified(4, QLatin1Char(' ')) + q.field(1).asString(), cklista_);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    q.close();
    cklista_->setFocus();
}

void TSelColores::BtnaceptarClick()
{
    QStringList r;
    for (int i = 0; i < cklista_->count(); ++i)
        if (cklista_->item(i)->checkState() == Qt::Checked)
            r << cklista_->item(i)->text().left(4).trimmed();
    ColoresElegidos = r.join(QLatin1Char(','));
    accept();
}

// ----------------------------------------------------------------------------- TCopiarTallaColor

TCopiarTallaColor::TCopiarTallaColor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TCopiarTallaColor"));
    setWindowTitle(QStringLiteral("Copiar Articulo como..."));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("Datos del Nuevo Articulo"), this);
    auto* f = new QFormLayout(g);
    EdTallas_ = edit(g, "EdTallas");
    ui::forceUpperCase(EdTallas_);
    edcolores_ = edit(g, "edcolores");
    ui::forceUpperCase(edcolores_);
    auto* fila = new QHBoxLayout;
    fila->addWidget(edcolores_);
    QPushButton* sel = boton(g, "btnColores", QStringLiteral("..."));
    fila->addWidget(sel);
    f->addRow(QStringLiteral("Tallas"), EdTallas_);
    f->addRow(QStringLiteral("Colores"), fila);
    v->addWidget(g);
    auto* h = new QHBoxLayout;
    QPushButton* a = boton(this, "btnAceptar", QStringLiteral("Aceptar"));
    QPushButton* c = boton(this, "btnCancelar", QStringLiteral("Cancelar"));
    h->addStretch();
    h->addWidget(a);
    h->addWidget(c);
    v->addLayout(h);
    connect(a, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    connect(c, &QPushButton::clicked, this, [this] {
        Aceptado = false;
        reject();
    });
    connect(sel, &QPushButton::clicked, this, [this] { ColoresClick(); });
    connect(EdTallas_, &QLineEdit::returnPressed, edcolores_, [this] { edcolores_->setFocus(); });
}

void TCopiarTallaColor::FormShow(const QString& matid, bool desdeArticulo)
{
    matid_ = matid;
    desdeArticulo_ = desdeArticulo;
    Aceptado = false;
    EdTallas_->setText(GlobalC().LeerVariable(QStringLiteral("GTALLAS")));
    edcolores_->setText(GlobalC().LeerVariable(QStringLiteral("GCOLORES")));
    EdTallas_->setFocus();
}

QString TCopiarTallaColor::Tallas() const
{
    return EdTallas_->text();
}

QString TCopiarTallaColor::Colores() const
{
    return edcolores_->text();
}

void TCopiarTallaColor::ColoresClick()
{
    TSelColores sel(this);
    sel.FormShow();
    if (sel.cklista()->count() == 0) {
        dialogs::current().warning(QStringLiteral("No Hay Colores para Seleccionar"));
        return;
    }
    sel.exec();
    if (!sel.ColoresElegidos.isEmpty()) {
        edcolores_->setText(sel.ColoresElegidos);
        edcolores_->end(false);
    }
    edcolores_->setFocus();
}

void TCopiarTallaColor::btnAceptarClick()
{
    QString control;
    const QString error = tallas::VerificarListasVariantes(EdTallas_->text(), edcolores_->text(), matid_, desdeArticulo_, &control);
    if (!error.isEmpty()) {
        dialogs::current().warning(error);
        (control == QLatin1String("EdTallas") ? EdTallas_ : edcolores_)->setFocus();
        return;
    }
    GlobalC().GrabarVariable(QStringLiteral("GTALLAS"), EdTallas_->text());
    GlobalC().GrabarVariable(QStringLiteral("GCOLORES"), edcolores_->text());
    Aceptado = true;
    accept();
}

// ----------------------------------------------------------------------------- TCopTallaColor

TCopTallaColor::TCopTallaColor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TCopTallaColor"));
    setWindowTitle(QStringLiteral("Copiar Talla/Color"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGroupBox(this);
    g->setObjectName(QStringLiteral("GroupBox1"));
    auto* f = new QFormLayout(g);
    auto fila = [&](const char* nombre, QLabel** etiqueta, const QString& caption) {
        QLineEdit* e = edit(g, nombre);
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        *etiqueta = new QLabel(g);
        h->addWidget(*etiqueta);
        f->addRow(caption, h);
        return e;
    };
    Edtalla_ = fila("Edtalla", &Lbtalla_, QStringLiteral("Talla"));
    Edcolor_ = fila("Edcolor", &Lbcolor_, QStringLiteral("Color"));
    Edcantidad_ = fila("Edcantidad", &lbund_, QStringLiteral("Cantidad"));
    Lbtalla_->setObjectName(QStringLiteral("Lbtalla"));
    Lbcolor_->setObjectName(QStringLiteral("Lbcolor"));
    lbund_->setObjectName(QStringLiteral("lbund"));
    ui::forceUpperCase(Edtalla_);
    ui::forceUpperCase(Edcolor_);
    edcodbarra_ = edit(g, "edcodbarra", 15);
    f->addRow(QStringLiteral("Codigo Barras"), edcodbarra_);
    v->addWidget(g);
    DBDatos_ = tabla(this, "DBDatos", {QStringLiteral("Talla"), QStringLiteral("Color"), QStringLiteral("Codbarra"),
                                       QStringLiteral("Cantidad")});
    v->addWidget(DBDatos_);
    auto* h = new QHBoxLayout;
    QPushButton* a = boton(this, "Btnaceptar", QStringLiteral("&Aceptar"));
    QPushButton* c = boton(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    h->addStretch();
    h->addWidget(a);
    h->addWidget(c);
    v->addLayout(h);
    for (QLineEdit* e : {Edtalla_, Edcolor_, Edcantidad_, edcodbarra_})
        e->installEventFilter(this);
    connect(a, &QPushButton::clicked, this, [this] { BtnaceptarClick(); });
    connect(c, &QPushButton::clicked, this, &QDialog::reject);
}

void TCopTallaColor::FormShow(const QString& lineaId, const QString& nombreArticulo, const QString& unidad)
{
    lineaId_ = lineaId;
    findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->setTitle(nombreArticulo);
    lbund_->setText(unidad);
    for (QLineEdit* e : {Edtalla_, Edcolor_, Edcantidad_, edcodbarra_})
        e->clear();
    Lbtalla_->clear();
    Lbcolor_->clear();
    filas_.clear();
    DBDatos_->setRowCount(0);
    Edtalla_->setFocus();
}

void TCopTallaColor::elegir(QLineEdit* e, bool talla)
{
    const std::optional<QString> c = SeleccionarCodigo(talla ? seleccionTalla() : seleccionColor());
    e->setFocus();
    if (c && !c->isEmpty())
        e->setText(*c);
}

bool TCopTallaColor::Ins_TallaColor()
{
    TGlobalC& g = GlobalC();
    const QString talla = Edtalla_->text().trimmed(), color = Edcolor_->text().trimmed();
    const QString tallaid = g.ConsultarCampo(talla, QStringLiteral("TALLA"), QStringLiteral("TALLAID"), QStringLiteral("CODTALLA"));
    if (talla.isEmpty() || tallaid.isEmpty()) {
        dialogs::current().warning(QStringLiteral("Talla No Existe"));
        Edtalla_->setFocus();
        return false;
    }
    const QString colorid = g.ConsultarCampo(color, QStringLiteral("COLOR"), QStringLiteral("COLORID"), QStringLiteral("CODCOLOR"));
    if (color.isEmpty() || colorid.isEmpty()) {
        dialogs::current().warning(QStringLiteral("Color No Existe"));
        Edcolor_->setFocus();
        return false;
    }
    bool ok = false;
    const double cantidad = sales::lotes::SinMiles(Edcantidad_->text()).toDouble(&ok);
    if (!ok) {
        dialogs::current().warning(QStringLiteral("Cantidad No Valida"));
        Edcantidad_->setFocus();
        return false;
    }
    lotes::FilaLote f;
    f.tallaColor = talla + color;
    f.codBarra = edcodbarra_->text().trimmed().isEmpty() ? QStringLiteral(".") : edcodbarra_->text().trimmed();
    f.cantidad = cantidad;
    filas_ << f;
    const int r = DBDatos_->rowCount();
    DBDatos_->setRowCount(r + 1);
    celda(DBDatos_, r, 0, g.ConsultarCampo(talla, QStringLiteral("TALLA"), QStringLiteral("DESTALLA"), QStringLiteral("CODTALLA")));
    celda(DBDatos_, r, 1, g.ConsultarCampo(color, QStringLiteral("COLOR"), QStringLiteral("DESCOLOR"), QStringLiteral("CODCOLOR")));
    celda(DBDatos_, r, 2, f.codBarra);
    celda(DBDatos_, r, 3, numero(cantidad), true);
    for (QLineEdit* e : {Edtalla_, Edcolor_, Edcantidad_, edcodbarra_})
        e->clear();
    Lbtalla_->clear();
    Lbcolor_->clear();
    Edtalla_->setFocus();
    return true;
}

void TCopTallaColor::BtnaceptarClick()
{
    if (lotes::DividirLinea(lineaId_, filas_, lotes::Division::TallaColor))
        accept();
}

bool TCopTallaColor::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        TGlobalC& g = GlobalC();
        if (o == Edtalla_)
            Lbtalla_->setText(g.ConsultarCampo(Edtalla_->text().trimmed(), QStringLiteral("TALLA"), QStringLiteral("DESTALLA"),
                                               QStringLiteral("CODTALLA")));
        else if (o == Edcolor_)
            Lbcolor_->setText(g.ConsultarCampo(Edcolor_->text().trimmed(), QStringLiteral("COLOR"), QStringLiteral("DESCOLOR"),
                                               QStringLiteral("CODCOLOR")));
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (k->key() == Qt::Key_Space && (o == Edtalla_ || o == Edcolor_)) {
        elegir(static_cast<QLineEdit*>(o), o == Edtalla_);
        return true;
    }
    if (!enterTc(k))
        return QDialog::eventFilter(o, e);
    if (o == Edtalla_)
        Edcolor_->setFocus();
    else if (o == Edcolor_)
        Edcantidad_->setFocus();
    else if (o == Edcantidad_)
        edcodbarra_->setFocus();
    else if (!Edtalla_->text().trimmed().isEmpty() && !Edcolor_->text().trimmed().isEmpty() &&
             !Edcantidad_->text().trimmed().isEmpty())
        Ins_TallaColor();
    else
        findChild<QPushButton*>(QStringLiteral("Btnaceptar"))->setFocus();
    return true;
}

// ----------------------------------------------------------------------------- TTallaColorxBod

TTallaColorxBod::TTallaColorxBod(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TTallaColorxBod"));
    setWindowTitle(QStringLiteral("Talla/Color por bodega"));
    auto* v = new QVBoxLayout(this);
    cabecera_ = new QWidget(this);
    auto* f = new QFormLayout(cabecera_);
    lbArticulo_ = new QLabel(cabecera_);
    lbNombre_ = new QLabel(cabecera_);
    lbiva_ = new QLabel(cabecera_);
    lbiva_->setObjectName(QStringLiteral("lbiva"));
    f->addRow(QStringLiteral("Artículo :"), lbArticulo_);
    f->addRow(QStringLiteral("Nombre :"), lbNombre_);
    f->addRow(QStringLiteral("IVA :"), lbiva_);
    v->addWidget(cabecera_);
    filtro_ = new QWidget(this);
    auto* h = new QHBoxLayout(filtro_);
    Edtalla_ = edit(filtro_, "Edtalla", 2);
    Edcolor_ = edit(filtro_, "Edcolor", 3);
    h->addWidget(new QLabel(QStringLiteral("Talla"), filtro_));
    h->addWidget(Edtalla_);
    h->addWidget(new QLabel(QStringLiteral("Color"), filtro_));
    h->addWidget(Edcolor_);
    QPushButton* b = boton(filtro_, "Btnbuscar", QStringLiteral("Buscar"));
    b->setToolTip(QStringLiteral("Busqueda"));
    h->addWidget(b);
    v->addWidget(filtro_);
    DBGdDatos_ = tabla(this, "DBGdDatos", {QStringLiteral("Bodega"), QStringLiteral("Código de Barras"), QStringLiteral("Talla"),
                                           QStringLiteral("Color"), QStringLiteral("Saldo")});
    v->addWidget(DBGdDatos_);
    for (QWidget* w : {static_cast<QWidget*>(DBGdDatos_), static_cast<QWidget*>(Edtalla_), static_cast<QWidget*>(Edcolor_)})
        w->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, [this] { BtnbuscarClick(); });
    resize(620, 380);
}

void TTallaColorxBod::llenar(const QList<tallas::FilaTallaColor>& filas)
{
    filas_ = filas;
    DBGdDatos_->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        celda(DBGdDatos_, i, 0, filas[i].bodega);
        celda(DBGdDatos_, i, 1, filas[i].codbarra);
        celda(DBGdDatos_, i, 2, filas[i].talla);
        celda(DBGdDatos_, i, 3, filas[i].color);
        celda(DBGdDatos_, i, 4, numero(filas[i].valor), true);
    }
    if (!filas.isEmpty())
        DBGdDatos_->setCurrentCell(0, 0);
    DBGdDatos_->setFocus();
}

void TTallaColorxBod::Mostrar(const QString& matid)
{
    TGlobalC& g = GlobalC();
    matid_ = matid;
    Elegido.clear();
    cabecera_->setVisible(true);
    lbArticulo_->setText(g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"), QStringLiteral("MATID")));
    lbNombre_->setText(g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("DESCRIP"), QStringLiteral("MATID")));
    lbiva_->setText(g.ConsultarCampo(g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("TIPOIVAID"), QStringLiteral("MATID")),
                                     QStringLiteral("TIPOIVA"), QStringLiteral("PORCIVA"), QStringLiteral("TIPOIVAID")) +
                    QStringLiteral(" %"));
    filtro_->setVisible(tallas::TallaColorDesdeArticulos);
    Edtalla_->clear();
    Edcolor_->clear();
    llenar(tallas::TallaColorBodega(matid, QString(), true));
}

void TTallaColorxBod::MostrarMAtid(const QString& matid)
{
    matid_ = matid;
    Elegido.clear();
    cabecera_->setVisible(false);
    filtro_->setVisible(false);
    const bool sinBarras = lotes::Bandera(QStringLiteral("GNOCODBARRATC"));
    llenar(tallas::TallaColorBodega(matid, tallas::BodegaTallaColor, sinBarras));
    if (!sinBarras)
        tallas::BodegaTallaColor.clear();
}

void TTallaColorxBod::BtnbuscarClick()
{
    bool ninguno = false;
    const auto filas = tallas::FiltrarTallaColor(matid_, Edtalla_->text(), Edcolor_->text(), &ninguno);
    if (!ninguno)
        llenar(filas);
}

bool TTallaColorxBod::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (o == DBGdDatos_ && k->key() == Qt::Key_Tab) {
        const int fila = DBGdDatos_->currentRow();
        if (fila >= 0 && fila < filas_.size()) {
            Elegido = filas_[fila].nroserial;
            GlobalC().CodigoSeleccionado = Elegido;
        }
        accept();
        return true;
    }
    if (o == Edtalla_ || o == Edcolor_) {
        if (k->key() == Qt::Key_Space) {
            auto* e2 = static_cast<QLineEdit*>(o);
            const std::optional<QString> c = SeleccionarCodigo(o == Edtalla_ ? seleccionTalla() : seleccionColor());
            if (c && !c->isEmpty())
                e2->setText(*c);
            return true;
        }
        if (enterTc(k)) {
            if (o == Edtalla_)
                Edcolor_->setFocus();
            else
                findChild<QPushButton*>(QStringLiteral("Btnbuscar"))->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace masters
