#include "masters/lotes/ui/U_SerialesArt.h"
#include "masters/lotes/ui/U_LotesArt.h"
#include "masters/lotes/ui/U_LotesComun.h"
#include "masters/lotes/ui/U_VistasExistencia.h"

#include "app/ui/KVR_MaestraSel.h"
#include "masters/lotes/U_Lotes.h"
#include "masters/lotes/U_PreciosVista.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace masters {

using namespace lotesui;

namespace {
bool enterSerial(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}
} // namespace

// ----------------------------------------------------------------------------- TSelSeriales

TSelSeriales::TSelSeriales(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSelSeriales"));
    setWindowTitle(QStringLiteral("Seleccionar Seriales"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral(" Seriales "), this);
    g->setObjectName(QStringLiteral("gbserial"));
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
    h->addStretch();
    v->addLayout(h);
    connect(a, &QPushButton::clicked, this, [this] { BtnaceptarClick(); });
    connect(c, &QPushButton::clicked, this, [this] {
        SerialesElegidos.clear();
        reject();
    });
}

void TSelSeriales::FormShow(const QString& codigoArticulo, const QStringList& serials)
{
    findChild<QGroupBox*>(QStringLiteral("gbserial"))->setTitle(QStringLiteral(" Artículo ") + codigoArticulo + QLatin1Char(' '));
    SerialesElegidos.clear();
    cklista_->clear();
    for (const QString& s : serials) {
        auto* it = new QListWidgetItem(s.leftJustified(38, QLatin1Char(' ')), cklista_);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // Up to 15 rows one column; from 16 rows trunc(rows / 15) + 1 columns, at most three.
    const int n = int(serials.size());
    const int columnas = n <= 15 ? 1 : qMin(3, n / 15 + 1);
    cklista_->setFlow(QListView::TopToBottom);
    cklista_->setWrapping(columnas > 1);
    cklista_->setFixedWidth(columnas == 1 ? 250 : 212 * columnas);
    cklista_->setFixedHeight((columnas == 1 ? 22 : 17) * qMin(n <= 15 ? qMax(n, 1) : 15, 15) + 8);
    cklista_->setProperty("columnas", columnas);
    adjustSize();
}

void TSelSeriales::BtnaceptarClick()
{
    QStringList r;
    for (int i = 0; i < cklista_->count(); ++i)
        if (cklista_->item(i)->checkState() == Qt::Checked)
            r << cklista_->item(i)->text().trimmed();
    SerialesElegidos = r.join(QLatin1Char(','));
    accept();
}

// ----------------------------------------------------------------------------- TImportarSeriales

TImportarSeriales::TImportarSeriales(TSerialesArt* serialesArt, QWidget* parent) : QDialog(parent), serialesArt_(serialesArt)
{
    setObjectName(QStringLiteral("TImportarSeriales"));
    setWindowTitle(QStringLiteral("Importar Seriales desde Excel"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("Opciones"), this);
    auto* f = new QFormLayout(g);
    auto* fila = new QHBoxLayout;
    EdArchivo_ = edit(g, "EdArchivo");
    EdArchivo_->setToolTip(QStringLiteral("Archivos de Excel"));
    QPushButton* dir = boton(g, "btnDirec", QStringLiteral("..."));
    QPushButton* info = boton(g, "btninfo", QStringLiteral("?"));
    info->setToolTip(QStringLiteral("Estructura del Archivo"));
    fila->addWidget(EdArchivo_);
    fila->addWidget(dir);
    fila->addWidget(info);
    f->addRow(QStringLiteral("Archivo"), fila);
    chkChkTitulos_ = new QCheckBox(QStringLiteral("Estructura del Archivo Excel sin Titulos"), g);
    chkChkTitulos_->setObjectName(QStringLiteral("chkChkTitulos"));
    chkChkTitulos_->setChecked(true);
    f->addRow(chkChkTitulos_);
    v->addWidget(g);
    auto* h = new QHBoxLayout;
    QPushButton* imp = boton(this, "btnImportar", QStringLiteral("&Importar"));
    QPushButton* c = boton(this, "Btncancelar", QStringLiteral("&Cancelar"));
    h->addStretch();
    h->addWidget(imp);
    h->addWidget(c);
    v->addLayout(h);
    connect(imp, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    connect(c, &QPushButton::clicked, this, &QDialog::reject);
    connect(dir, &QPushButton::clicked, this, [this] { btnDirecClick(); });
    connect(info, &QPushButton::clicked, this, [this] { btninfoClick(); });
    connect(EdArchivo_, &QLineEdit::returnPressed, imp, [imp] { imp->setFocus(); });
}

void TImportarSeriales::btnDirecClick()
{
    const QString archivo = QFileDialog::getOpenFileName(this, QStringLiteral("Archivo"), QString(),
                                                         QStringLiteral("Archivos de Excel (*.xlsx *.xls *.csv)"));
    if (!archivo.isEmpty())
        EdArchivo_->setText(archivo);
}

void TImportarSeriales::btninfoClick()
{
    dialogs::current().information(QStringLiteral("Estructura del archivo excel: \n\nSerial"));
}

void TImportarSeriales::btnImportarClick()
{
    const seriales::ResultadoImportacion r = seriales::ImportarSeriales(
        EdArchivo_->text(), chkChkTitulos_->isChecked(), lotes::Bandera(QStringLiteral("GMANLINTEL")), serialesArt_->lista());
    serialesArt_->refrescar();
    if (!r.error.isEmpty()) {
        dialogs::current().warning(r.error);
        return;
    }
    accept();
}

// ----------------------------------------------------------------------------- TSerialesArt

TSerialesArt::TSerialesArt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSerialesArt"));
    setWindowTitle(QStringLiteral("Seriales Artículo"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("Registro de Seriales "), this);
    auto* gv = new QVBoxLayout(g);
    DBGrid1_ = tabla(g, "DBGrid1", {QStringLiteral("Serial"), QStringLiteral("Número")});
    DBGrid1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1_->horizontalHeader()->setStretchLastSection(true);
    DBGrid1_->installEventFilter(this);
    gv->addWidget(DBGrid1_);
    v->addWidget(g);
    auto* f = new QFormLayout;
    EdNroSerial_ = edit(this, "EdNroSerial", 40);
    f->addRow(QStringLiteral("Serial No."), EdNroSerial_);
    panelPack_ = new QWidget(this);
    auto* fp = new QFormLayout(panelPack_);
    fp->setContentsMargins(0, 0, 0, 0);
    EdPack_ = edit(panelPack_, "EdPack", 20);
    fp->addRow(QStringLiteral("Pack  No."), EdPack_);
    f->addRow(panelPack_);
    panelTel_ = new QWidget(this);
    auto* ft = new QFormLayout(panelTel_);
    ft->setContentsMargins(0, 0, 0, 0);
    edlineatel_ = edit(panelTel_, "edlineatel", 12);
    ft->addRow(QStringLiteral("Linea Tel."), edlineatel_);
    f->addRow(panelTel_);
    lbcantidad_ = new QLabel(this);
    lbcantidad_->setObjectName(QStringLiteral("lbcantidad"));
    f->addRow(QStringLiteral("Cant."), lbcantidad_);
    v->addLayout(f);
    auto* h = new QHBoxLayout;
    btnSeleccionar_ = boton(this, "btnSeleccionar", QStringLiteral("Seleccionar"));
    btnEliminar_ = boton(this, "btnEliminar", QStringLiteral("Eliminar"));
    btnImportar_ = boton(this, "btnImportar", QStringLiteral("&Importar"));
    btnImportar_->setToolTip(QStringLiteral("Excel"));
    QPushButton* a = boton(this, "Btnaceptar", QStringLiteral("Aceptar"));
    QPushButton* c = boton(this, "Btncancelar", QStringLiteral("Cancelar"));
    for (QPushButton* b : {btnSeleccionar_, btnEliminar_, btnImportar_, a, c})
        h->addWidget(b);
    v->addLayout(h);
    for (QLineEdit* e : {EdNroSerial_, EdPack_, edlineatel_})
        e->installEventFilter(this);
    connect(a, &QPushButton::clicked, this, [this] { BtnaceptarClick(); });
    connect(c, &QPushButton::clicked, this, [this] { BtncancelarClick(); });
    connect(btnEliminar_, &QPushButton::clicked, this, [this] { btnEliminarClick(); });
    connect(btnSeleccionar_, &QPushButton::clicked, this, [this] { SeleccionarClick(); });
    connect(btnImportar_, &QPushButton::clicked, this, [this] { btnImportarClick(); });
}

bool TSerialesArt::conPack() const
{
    return lotes::Bandera(QStringLiteral("GMANEJOPACK"));
}

bool TSerialesArt::conTelefono() const
{
    // Read from the settings table each time it is needed.
    return GlobalC().LeerVariable(QStringLiteral("GMANLINTEL")) == QLatin1String("S");
}

void TSerialesArt::FormShow(const Entrada& entrada)
{
    entrada_ = entrada;
    aceptado_ = false;
    soloLectura_ = entrada.SoloLectura;
    setWindowTitle(entrada.Titulo.isEmpty() ? QStringLiteral("Seriales Artículo") : entrada.Titulo);
    edlineatel_->clear();
    QString texto;
    if (!entrada.LineaId.isEmpty() && entrada.LineaId == UltimaLineaId)
        texto = UltimosSeriales;
    else if (!entrada.LineaId.isEmpty())
        texto = seriales::SerialesGuardados(entrada.TipoLinea, entrada.LineaId);
    textoInicial_ = texto;
    edseriales_ = texto;
    btnSeleccionar_->setVisible(entrada.DesdeExistencia);
    const bool tel = conTelefono();
    panelPack_->setVisible(conPack() && !entrada.DesdeExistencia);
    panelTel_->setVisible(conPack() && tel);
    DBGrid1_->setColumnHidden(1, !tel);
    lista_.CargarTexto(texto, tel);
    refrescar();
    EdNroSerial_->setEnabled(!soloLectura_);
    btnEliminar_->setEnabled(!soloLectura_);
    btnImportar_->setEnabled(!soloLectura_);
    if (soloLectura_)
        DBGrid1_->setFocus();
    else
        EdNroSerial_->setFocus();
    EdNroSerial_->clear();
    EdPack_->clear();
}

void TSerialesArt::refrescar()
{
    const auto& filas = lista_.Filas();
    DBGrid1_->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        celda(DBGrid1_, i, 0, filas[i].serial);
        celda(DBGrid1_, i, 1, filas[i].celular);
    }
    if (!filas.isEmpty() && DBGrid1_->currentRow() < 0)
        DBGrid1_->setCurrentCell(0, 0);
    lbcantidad_->setText(QString::number(lista_.Cantidad()));
}

void TSerialesArt::insertarseriales()
{
    QString entrada = EdNroSerial_->text().trimmed();
    const QString telefono = edlineatel_->text().trimmed();
    if (conPack() && !entrada_.DesdeExistencia)
        entrada += QLatin1Char(':') + EdPack_->text().trimmed();
    QString error;
    if (!lista_.AgregarEntrada(entrada, conTelefono() ? telefono : QString(), &error)) {
        dialogs::current().error(error);
        EdNroSerial_->setFocus();
        refrescar();
        return;
    }
    EdNroSerial_->clear();
    if (!entrada.contains(QLatin1Char('-'))) {
        EdPack_->clear();
        edlineatel_->clear();
    }
    refrescar();
}

bool TSerialesArt::buscarEnExistencia(bool conCelular)
{
    const QList<seriales::SerialExistencia> r =
        seriales::BuscarEnExistencia(entrada_.MatId, entrada_.BodId, EdNroSerial_->text().trimmed(), conPack());
    if (r.isEmpty()) {
        dialogs::current().warning(QStringLiteral("El serial no existe"));
        EdNroSerial_->setFocus();
        return false;
    }
    QString elegido = r.first().serial;
    QString celular = r.first().celular;
    if (r.size() > 1) {
        db::DataSet ds;
        db::FieldDef fd;
        fd.name = QStringLiteral("SERIAL");
        fd.size = 60;
        ds.addField(fd);
        ds.createDataSet();
        for (const auto& s : r) {
            ds.append();
            ds.field(0).setValue(s.serial);
            ds.post();
        }
        const std::optional<QString> c =
            app::pickers::SeleccionarDataSet(ds, QStringLiteral("Seriales"), {QStringLiteral("SERIAL")}, {QStringLiteral("Serial")});
        if (!c)
            return false;
        elegido = *c;
        for (const auto& s : r)
            if (s.serial == elegido)
                celular = s.celular;
    }
    EdNroSerial_->setText(elegido);
    if (conCelular && !celular.isEmpty())
        edlineatel_->setText(celular);
    return true;
}

void TSerialesArt::agregarSiNuevo(const QString& serial)
{
    if (serial.trimmed().isEmpty())
        return;
    if (lista_.Contiene(serial)) {
        dialogs::current().warning(QStringLiteral("Serial ya Digitado en este documento!!!"));
        EdNroSerial_->setFocus();
        return;
    }
    insertarseriales();
}

void TSerialesArt::EdNroSerialEnter()
{
    const bool tel = conTelefono();
    if (tel && entrada_.DesdeExistencia) {
        if (!buscarEnExistencia(true))
            return;
        (panelPack_->isVisible() ? EdPack_ : edlineatel_)->setFocus();
        return;
    }
    if (entrada_.DesdeExistencia && !EdNroSerial_->text().trimmed().isEmpty() && !buscarEnExistencia(false))
        return;
    if (!conPack() || entrada_.DesdeExistencia)
        agregarSiNuevo(EdNroSerial_->text());
    else if (!EdNroSerial_->text().trimmed().isEmpty())
        EdPack_->setFocus();
}

void TSerialesArt::EdPackEnter()
{
    if (panelTel_->isVisible()) {
        edlineatel_->setFocus();
        return;
    }
    const QString serial = EdNroSerial_->text().trimmed(), pack = EdPack_->text().trimmed();
    if (serial.isEmpty() || pack.isEmpty())
        return;
    if (lista_.Contiene(serial + QLatin1Char(':') + pack)) {
        dialogs::current().warning(QStringLiteral("Serial ya Digitado en este documento!!!"));
        return;
    }
    insertarseriales();
    EdNroSerial_->setFocus();
}

void TSerialesArt::edlineatelEnter()
{
    const bool tel = conTelefono();
    if (entrada_.DesdeExistencia) {
        const QString x = EdNroSerial_->text().trimmed();
        if (seriales::BuscarEnExistencia(entrada_.MatId, entrada_.BodId, x, conPack()).isEmpty()) {
            dialogs::current().warning(QStringLiteral("El serial no existe"));
            EdNroSerial_->setFocus();
            return;
        }
        if (tel && !edlineatel_->text().trimmed().isEmpty())
            seriales::ActivarLineaTelefonica(entrada_.MatId, entrada_.BodId, x, edlineatel_->text(), conPack());
        const QList<seriales::SerialExistencia> r = seriales::BuscarEnExistencia(entrada_.MatId, entrada_.BodId, x, conPack());
        if (r.size() <= 1 && !r.isEmpty()) {
            QString s = r.first().serial;
            if (tel && s.contains(QLatin1Char(';')))
                s = s.left(int(s.indexOf(QLatin1Char(';'))));
            EdNroSerial_->setText(s);
        } else if (r.size() > 1 && !buscarEnExistencia(false)) {
            return;
        }
    } else {
        const QString serial = EdNroSerial_->text().trimmed(), pack = EdPack_->text().trimmed();
        if (!serial.isEmpty() && !pack.isEmpty()) {
            if (lista_.Contiene(serial + QLatin1Char(':') + pack))
                dialogs::current().warning(QStringLiteral("Serial ya Digitado en este documento!!!"));
            else
                insertarseriales();
            EdNroSerial_->setFocus();
            return;
        }
    }
    if ((conPack() && entrada_.DesdeExistencia) || !conPack())
        agregarSiNuevo(EdNroSerial_->text());
    else if (!EdNroSerial_->text().trimmed().isEmpty())
        EdPack_->setFocus();
}

void TSerialesArt::btnEliminarClick()
{
    if (soloLectura_ || lista_.Cantidad() == 0)
        return;
    QStringList elegidos;
    for (const QModelIndex& i : DBGrid1_->selectionModel()->selectedRows())
        elegidos << DBGrid1_->item(i.row(), 0)->text();
    if (elegidos.size() > 1) {
        if (!dialogs::current().confirm(QStringLiteral("Eliminar los Seriales Seleccionados")))
            return;
        for (const QString& s : elegidos)
            lista_.Eliminar(s);
    } else {
        const int fila = DBGrid1_->currentRow();
        if (fila < 0 || !dialogs::current().confirm(QStringLiteral("Eliminar Serial")))
            return;
        lista_.Eliminar(DBGrid1_->item(fila, 0)->text());
    }
    DBGrid1_->clearSelection();
    refrescar();
}

void TSerialesArt::SeleccionarClick()
{
    const QStringList stock = seriales::SerialesEnExistencia(entrada_.MatId, entrada_.BodId);
    if (stock.isEmpty()) {
        dialogs::current().warning(QStringLiteral("No Hay Seriales para Seleccionar"));
        return;
    }
    if (!picker_)
        picker_ = new TSelSeriales(this);
    picker_->FormShow(GlobalC().ConsultarCampo(entrada_.MatId, QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"),
                                               QStringLiteral("MATID")),
                      stock);
    picker_->exec();
    const bool tel = conTelefono();
    for (const QString& e : picker_->SerialesElegidos.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString serial = e.trimmed(), telefono;
        const int p = int(serial.indexOf(QLatin1Char(';')));
        if (p >= 0) {
            telefono = serial.mid(p + 1);
            serial = serial.left(p);
        }
        if (tel && telefono.isEmpty()) {
            for (const auto& s : seriales::BuscarEnExistencia(entrada_.MatId, entrada_.BodId, serial, false))
                if (s.serial == serial)
                    telefono = s.celular;
        }
        if (lista_.Contiene(serial))
            continue;
        if (tel && telefono.isEmpty()) {
            EdNroSerial_->setText(serial);
            edlineatel_->setFocus();
            refrescar();
            return;
        }
        lista_.Agregar(serial, telefono);
    }
    EdNroSerial_->setFocus();
    refrescar();
}

void TSerialesArt::btnImportarClick()
{
    if (!importar_)
        importar_ = new TImportarSeriales(this, this);
    importar_->exec();
    refrescar();
}

void TSerialesArt::BtnaceptarClick()
{
    if (!soloLectura_)
        edseriales_ = lista_.Texto(conTelefono());
    aceptado_ = true;
    UltimaLineaId = entrada_.SoloConsulta ? QString() : entrada_.LineaId;
    UltimosSeriales = edseriales_;
    accept();
}

void TSerialesArt::BtncancelarClick()
{
    // Leaving without "Aceptar" changes nothing: the line keeps its text and the memory stays.
    edseriales_ = textoInicial_;
    aceptado_ = false;
    reject();
}

bool TSerialesArt::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == DBGrid1_) {
            if (k->key() == Qt::Key_Delete) {
                btnEliminarClick();
                return true;
            }
            const QString t = k->text();
            if (!soloLectura_ && t.size() == 1 && ((t >= QLatin1String("0") && t <= QLatin1String("z")) || t == QLatin1String("*") ||
                                                   t == QLatin1String("%"))) {
                EdNroSerial_->setText(t);
                EdNroSerial_->setFocus();
                EdNroSerial_->end(false);
                return true;
            }
        } else if (enterSerial(k)) {
            if (o == EdNroSerial_)
                EdNroSerialEnter();
            else if (o == EdPack_)
                EdPackEnter();
            else if (o == edlineatel_)
                edlineatelEnter();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ----------------------------------------------------------------------------- TSerialxBod

TSerialxBod::TSerialxBod(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSerialxBod"));
    setWindowTitle(QStringLiteral("Seriales por Bodega"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    lbArticulo_ = new QLabel(this);
    lbNombre_ = new QLabel(this);
    lbiva_ = new QLabel(this);
    lbiva_->setObjectName(QStringLiteral("lbiva"));
    f->addRow(QStringLiteral("Artículo :"), lbArticulo_);
    f->addRow(QStringLiteral("Nombre :"), lbNombre_);
    f->addRow(QStringLiteral("IVA :"), lbiva_);
    v->addLayout(f);
    pnbuscar_ = new QWidget(this);
    pnbuscar_->setObjectName(QStringLiteral("pnbuscar"));
    auto* h = new QHBoxLayout(pnbuscar_);
    h->addWidget(new QLabel(QStringLiteral("Serial"), pnbuscar_));
    h->addWidget(new QLabel(QStringLiteral("/Num."), pnbuscar_));
    Edbuscar_ = edit(pnbuscar_, "Edbuscar");
    h->addWidget(Edbuscar_);
    QPushButton* b = boton(pnbuscar_, "btnBuscar", QStringLiteral("Buscar"));
    b->setToolTip(QStringLiteral("Busqueda"));
    QPushButton* ant = boton(pnbuscar_, "btnAntBusqueda", QStringLiteral("<"));
    ant->setToolTip(QStringLiteral("Buscar Anterior (Ctrl+J)"));
    QPushButton* sig = boton(pnbuscar_, "btnSigBusqueda", QStringLiteral(">"));
    sig->setToolTip(QStringLiteral("Buscar Siguiente (Ctrl+K)"));
    h->addWidget(b);
    h->addWidget(ant);
    h->addWidget(sig);
    v->addWidget(pnbuscar_);
    DBGdDatos_ = tabla(this, "DBGdDatos",
                       {QStringLiteral("Bodega"), QStringLiteral("Descripción"), QStringLiteral("Serial"), QStringLiteral("Saldo"),
                        QStringLiteral("Fecha Vcto."), QStringLiteral("Precio Vta."), QStringLiteral("Desc."), QStringLiteral("Precio Neto"),
                        QStringLiteral("Número")});
    v->addWidget(DBGdDatos_);
    DBGdDatos_->installEventFilter(this);
    Edbuscar_->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, [this] { btnBuscarClick(); });
    connect(ant, &QPushButton::clicked, this, [this] { Siguiente(-1); });
    connect(sig, &QPushButton::clicked, this, [this] { Siguiente(1); });
    resize(820, 420);
}

void TSerialxBod::FormShow(const QString& matid)
{
    TGlobalC& g = GlobalC();
    matid_ = matid;
    codigo_ = g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"), QStringLiteral("MATID")).trimmed();
    tipo_ = g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("TIPSERIAL"), QStringLiteral("MATID")).trimmed();
    const bool lote = tipo_ == QLatin1String("L");
    setWindowTitle(lote ? QStringLiteral("Lotes por Bodega") : QStringLiteral("Seriales por Bodega"));
    lbArticulo_->setText(codigo_);
    lbNombre_->setText(g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("DESCRIP"), QStringLiteral("MATID")));
    lbiva_->setText(g.ConsultarCampo(g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("TIPOIVAID"), QStringLiteral("MATID")),
                                     QStringLiteral("TIPOIVA"), QStringLiteral("PORCIVA"), QStringLiteral("TIPOIVAID")) +
                    QStringLiteral(" %"));
    pnbuscar_->setVisible(tipo_ == QLatin1String("S"));
    const QString u = lotes::Ajuste(QStringLiteral("GUNIDADPRED")).trimmed();
    const bool mayor = !u.isEmpty() && u != QLatin1String("0");
    DBGdDatos_->setHorizontalHeaderItem(2, new QTableWidgetItem(lote ? QStringLiteral("Lote") : QStringLiteral("Serial")));
    DBGdDatos_->setHorizontalHeaderItem(5, new QTableWidgetItem(mayor ? QStringLiteral("Precio May.") : QStringLiteral("Precio Vta.")));
    for (int c = 4; c <= 7; ++c)
        DBGdDatos_->setColumnHidden(c, !lote);
    DBGdDatos_->setColumnHidden(8, lote || !lotes::Bandera(QStringLiteral("GMANEJOPACK")));
    filas_ = seriales::SerialesPorBodega(matid);
    DBGdDatos_->setRowCount(int(filas_.size()));
    for (int i = 0; i < filas_.size(); ++i) {
        const auto& f = filas_[i];
        celda(DBGdDatos_, i, 0, f.codigo);
        celda(DBGdDatos_, i, 1, f.nombre);
        celda(DBGdDatos_, i, 2, f.nroserial);
        celda(DBGdDatos_, i, 3, numero(f.valor, "###,###,##0.000"), true);
        celda(DBGdDatos_, i, 4, f.fecvence);
        celda(DBGdDatos_, i, 5, numero(f.precio), true);
        celda(DBGdDatos_, i, 6, numero(f.descuento, "##0.00"), true);
        celda(DBGdDatos_, i, 7, numero(f.neto), true);
        celda(DBGdDatos_, i, 8, f.numcelular);
    }
    if (!filas_.isEmpty())
        DBGdDatos_->setCurrentCell(0, 0);
    DBGdDatos_->setFocus();
}

bool TSerialxBod::ir(const QString& serial)
{
    for (int i = 0; i < filas_.size(); ++i)
        if (filas_[i].nroserial.compare(serial, Qt::CaseInsensitive) == 0) {
            DBGdDatos_->setCurrentCell(i, 2);
            return true;
        }
    return false;
}

void TSerialxBod::btnBuscarClick()
{
    const QString x = Edbuscar_->text().trimmed();
    if (x.isEmpty())
        return;
    hallados_ = seriales::BuscarSerialVista(matid_, x);
    actual_ = 0;
    if (hallados_.isEmpty() || !ir(hallados_.first().first))
        dialogs::current().warning(QStringLiteral("No Existe el serial ") + x);
    Edbuscar_->clear();
    DBGdDatos_->setFocus();
}

void TSerialxBod::Siguiente(int paso)
{
    const int n = actual_ + paso;
    if (n < 0 || n >= hallados_.size())
        return;
    actual_ = n;
    ir(hallados_[n].first);
}

void TSerialxBod::EnterFila()
{
    const int fila = DBGdDatos_->currentRow();
    if (fila < 0 || fila >= filas_.size())
        return;
    TGlobalC& g = GlobalC();
    // The user's own rows give "092" here (a role's rights are not consulted), or "ADM".
    bool derecho = g.UsuarioAdministrador || g.TienePermiso(QStringLiteral("ADM"), false);
    if (!derecho) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEUSUARIOS WHERE USUID = :U AND CODIGO = '092'"));
        q.setParam(QStringLiteral("U"), g.UsuarioId.toLongLong());
        q.open();
        derecho = q.field(0).asInteger() > 0;
        q.close();
    }
    if (tipo_ == QLatin1String("L")) {
        if (!derecho) {
            dialogs::current().error(QStringLiteral("El Usuario no tiene permiso para cambiar el precio del Lote"));
            return;
        }
        TEditarLote editar(this);
        editar.FormShow(filas_[fila].serialId, codigo_);
        editar.exec();
        FormShow(matid_);
        DBGdDatos_->setCurrentCell(qMin(fila, DBGdDatos_->rowCount() - 1), 0);
    } else if (tipo_ == QLatin1String("S") && lotes::Bandera(QStringLiteral("GMANEJOPACK"))) {
        if (!derecho) {
            dialogs::current().error(QStringLiteral("El Usuario no tiene permiso para Modificar Número del Serial"));
            return;
        }
        const std::optional<QString> respuesta =
            dialogs::current().input(QStringLiteral("Activar Número de Celular"), QStringLiteral("Digite el Número"));
        const QString numeroCel = respuesta ? respuesta->trimmed() : QString();
        if (numeroCel.isEmpty())
            return;
        if (seriales::ActualizarCelular(filas_[fila].serialId, numeroCel, codigo_))
            FormShow(matid_);
    }
}

bool TSerialxBod::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == Edbuscar_) {
        if (enterSerial(k)) {
            btnBuscarClick();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            Edbuscar_->clear();
            DBGdDatos_->setFocus();
            return true;
        }
        return false;
    }
    if (k->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (k->modifiers() & Qt::ControlModifier) {
        if (k->key() == Qt::Key_J)
            Siguiente(-1);
        else if (k->key() == Qt::Key_K)
            Siguiente(1);
        return true;
    }
    if (enterSerial(k)) {
        EnterFila();
        return true;
    }
    if (k->key() == Qt::Key_F3 && tipo_ == QLatin1String("L")) {
        const int fila = DBGdDatos_->currentRow();
        if (fila >= 0 && fila < filas_.size()) {
            precios::DatosPVP d = precios::LeerPVP(matid_);
            // The lot's own figures; prices 2 to 5 keep the item's.
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT PRECIOVTALOTE, PRECIOMAYLOTE, SALDO FROM SERIAL WHERE SERIALID = :S"));
            q.setParam(QStringLiteral("S"), filas_[fila].serialId.toLongLong());
            q.open();
            if (!q.eof()) {
                d.precio[0] = q.field(0).asFloat();
                d.precioM[0] = q.field(1).asFloat();
                d.existenc = q.field(2).asFloat();
            }
            q.close();
            TfrmPVP pvp(this);
            pvp.Mostrar(d);
            pvp.exec();
            DBGdDatos_->setFocus();
        }
        return true;
    }
    const QString t = k->text();
    if (pnbuscar_->isVisible() && t.size() == 1 && ((t >= QLatin1String("0") && t <= QLatin1String("z")) || t == QLatin1String("%"))) {
        Edbuscar_->setText(t);
        Edbuscar_->setFocus();
        Edbuscar_->end(false);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace masters
