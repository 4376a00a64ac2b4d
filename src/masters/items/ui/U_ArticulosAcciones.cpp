// The item form's companions (barcodes, suppliers, prices, serials and lots, locations, combos), the
// item copy and its size/colour variants, the additional-data script, the photo and the technical sheet.
#include "masters/items/ui/U_Articulos.h"

#include "app/ui/U_GlobalM.h"
#include "masters/items/U_CompanerosArticulo.h"
#include "masters/items/U_CopiarArticulo.h"
#include "masters/items/ui/U_CodBarras.h"
#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "ui/DataGrid.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

namespace masters {

namespace {

bool editandoArticulo()
{
    const db::DataSetState s = DatosF().TMaterial.state();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

// The edit of a path box put into a row with its button.
QPushButton* botonJunto(QLineEdit* caja, const char* nombre, const QString& texto)
{
    auto* form = qobject_cast<QFormLayout*>(caja->parentWidget()->layout());
    QFormLayout* destino = nullptr;
    int fila = -1;
    QFormLayout::ItemRole rol;
    for (QFormLayout* f : caja->parentWidget()->findChildren<QFormLayout*>()) {
        f->getWidgetPosition(caja, &fila, &rol);
        if (fila >= 0) {
            destino = f;
            break;
        }
    }
    if (!destino && form) {
        form->getWidgetPosition(caja, &fila, &rol);
        destino = fila >= 0 ? form : nullptr;
    }
    auto* boton = new QPushButton(texto, caja->parentWidget());
    boton->setObjectName(QLatin1String(nombre));
    boton->setFocusPolicy(Qt::NoFocus);
    if (!destino)
        return boton;
    auto* w = new QWidget(caja->parentWidget());
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    delete destino->replaceWidget(caja, w);
    h->addWidget(caja, 1);
    h->addWidget(boton);
    return boton;
}

// Desktop programs open a photo or a sheet; the path keeps its case.
bool abrirConEscritorio(const QString& ruta)
{
    const CompanerosArticulo& c = companerosArticulo();
    if (c.AbrirArchivo)
        return c.AbrirArchivo(ruta);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

} // namespace

void TArticulos::crearArchivos()
{
    auto* foto = findChild<QLineEdit*>(QStringLiteral("DBRutaFoto"));
    auto* ficha = findChild<QLineEdit*>(QStringLiteral("DBRutaFicha"));
    if (!foto || !ficha)
        return;
    QPushButton* bFoto = botonJunto(foto, "BtnArchivo", QStringLiteral("..."));
    QPushButton* bFicha = botonJunto(ficha, "btnBtnopen", QStringLiteral("Abrir"));
    connect(bFoto, &QPushButton::clicked, this, [this] { BtnArchivoClick(); });
    connect(bFicha, &QPushButton::clicked, this, [this] { btnBtnopenClick(); });
    foto->installEventFilter(this);

    // The photo, and the placeholder where none can be shown.
    auto* pagina = foto->parentWidget();
    while (pagina && !qobject_cast<QFormLayout*>(pagina->layout()))
        pagina = pagina->parentWidget();
    auto* zona = new QWidget(this);
    auto* h = new QHBoxLayout(zona);
    h->setContentsMargins(0, 0, 0, 0);
    imgfoto_ = new QLabel(zona);
    imgfoto_->setObjectName(QStringLiteral("imgfoto"));
    imgfoto_->setFixedSize(160, 120);
    imgfoto_->setScaledContents(true);
    lfoto_ = new QLabel(QStringLiteral("E S P A C I O\nF O T O"), zona);
    lfoto_->setObjectName(QStringLiteral("lfoto"));
    lfoto_->setEnabled(false);
    lfoto_->setFixedSize(160, 120);
    lfoto_->setAlignment(Qt::AlignCenter);
    auto* script = new QPushButton(QStringLiteral("Datos Adicionales..."), zona);
    script->setObjectName(QStringLiteral("BtnScript"));
    connect(script, &QPushButton::clicked, this, [this] { BtnScriptClick(); });
    h->addWidget(imgfoto_);
    h->addWidget(lfoto_);
    h->addWidget(script);
    h->addStretch(1);
    if (pagina)
        static_cast<QFormLayout*>(pagina->layout())->addRow(zona);
    mostrarFoto();
}

// ------------------------------------------------------------------ companions

void TArticulos::PreciodeVentaalPublico1Click()
{
    if (!GlobalC().VerificarPermiso(QStringLiteral("X03")))
        return;
    const QString matid = matidActual();
    if (!matid.isEmpty() && companerosArticulo().PreciosPublico)
        companerosArticulo().PreciosPublico(matid);
}

void TArticulos::ExistenciaporPrecios1Click()
{
    if (!TGlobalF::Bandera(QStringLiteral("GPRECIOSLOTE")) || !GlobalC().VerificarPermiso(QStringLiteral("X04")))
        return;
    const QString matid = matidActual();
    const QString tipo = matid.isEmpty() ? QString() : DatosF().TMaterial.field(QStringLiteral("TIPSERIAL")).asString().trimmed();
    // Items without serials, lots, sizes or colours have nothing to show.
    if (tipo != QLatin1String("S") && tipo != QLatin1String("L") && tipo != QLatin1String("T"))
        return;
    if (companerosArticulo().ExistenciaSerialLote)
        companerosArticulo().ExistenciaSerialLote(matid, tipo);
}

void TArticulos::CdigosdeBarra1Click()
{
    if (!GlobalC().VerificarPermiso(QStringLiteral("X08")))
        return;
    db::DataSet& m = DatosF().TMaterial;
    const QString matid = matidActual();
    if (matid.isEmpty())
        return;
    TDeMatBarra forma(this);
    forma.setWindowTitle(QStringLiteral("Códigos de Barras de Artículo ") + m.field(QStringLiteral("CODIGO")).asString() +
                         QLatin1Char(' ') + m.field(QStringLiteral("DESCRIP")).asString());
    db::DataSet& ds = DatosF().TDeMatBarra;
    if (ds.isActive())
        ds.refresh();
    else
        ds.open();
    forma.exec();
    // Closed again, so moving through the items does not read the item's rows each time.
    if (ds.state() == db::DataSetState::Browse)
        ds.close();
}

void TArticulos::CdigosporProveedor1Click()
{
    TGlobalC& g = GlobalC();
    if (!g.VerificarPermiso(QStringLiteral("X09")) || !g.VerificarPermiso(QStringLiteral("XA6")))
        return;
    db::DataSet& m = DatosF().TMaterial;
    const QString matid = matidActual();
    if (matid.isEmpty())
        return;
    TDeMatProv forma(this);
    forma.setWindowTitle(QStringLiteral("Códigos de Proveedor de Artículo ") + m.field(QStringLiteral("CODIGO")).asString() +
                         QLatin1Char(' ') + m.field(QStringLiteral("DESCRIP")).asString());
    db::DataSet& ds = DatosF().TDeMatProv;
    if (ds.isActive())
        ds.refresh();
    else
        ds.open();
    forma.exec();
    // Closed again, so moving through the items does not read the item's rows each time.
    if (ds.state() == db::DataSetState::Browse)
        ds.close();
}

void TArticulos::UbicacinporBodega1Click()
{
    if (!GlobalC().VerificarPermiso(QStringLiteral("X10")))
        return;
    const QString matid = matidActual();
    if (!matid.isEmpty() && companerosArticulo().UbicacionBodega)
        companerosArticulo().UbicacionBodega(matid);
}

void TArticulos::combo(bool inventario)
{
    if (!GlobalC().VerificarPermiso(inventario ? QStringLiteral("X12") : QStringLiteral("X11")))
        return;
    const QString matid = matidActual();
    const auto& abrir = inventario ? companerosArticulo().ComboInventario : companerosArticulo().Combos;
    if (matid.isEmpty() || !abrir)
        return;
    // With combos kept to services, only items of a group coded "00..." hold components.
    if (GlobalC().LeerVariable(QStringLiteral("COMBOSERVI")) == QLatin1String("S") &&
        !DatosF().TMaterial.field(QStringLiteral("codgrupo")).asString().startsWith(QLatin1String("00"))) {
        dialogs::current().information(QStringLiteral("No puede crear Combos en este Articulo!!!"));
        return;
    }
    abrir(matid);
    setFocus();
}

void TArticulos::CombosdeArticulos1Click()
{
    combo(false);
}

void TArticulos::CombodeInventario1Click()
{
    combo(true);
}

void TArticulos::DatosAdicionales1Click()
{
    if (GlobalC().VerificarPermiso(QStringLiteral("X13")))
        BtnScriptClick();
}

void TArticulos::BtnScriptClick()
{
    const QString matid = matidActual();
    if (matid.isEmpty())
        return;
    TGlobalC& g = GlobalC();
    g.ParametroEvento1 = matid;
    DatosF().IdDocumentoEvento = matid;
    g.EjecutarEvento(QStringLiteral("EDIT_ARTADIC"));
    if (g.RetornoEvento == QLatin1String("S"))
        DBNavigator()->btnClick(ui::DBNavigator::Refresh);
}

// ------------------------------------------------------------------ copies

void TArticulos::CopiarArticulocomo1Click()
{
    TGlobalC& g = GlobalC();
    if (!g.VerificarPermiso(QStringLiteral("X15")) || !g.VerificarPermiso(QStringLiteral("091")))
        return;
    if (matidActual().isEmpty())
        return;
    TCopiarArtComo dialogo(this);
    dialogo.exec();
}

void TArticulos::CrearTallasyColores1Click()
{
    if (!GlobalC().VerificarPermiso(QStringLiteral("X16")))
        return;
    const QString matid = matidActual();
    if (matid.isEmpty())
        return;
    QString tallas, colores;
    if (companerosArticulo().PedirTallasColores) {
        if (!companerosArticulo().PedirTallasColores(matid, &tallas, &colores))
            return;
    } else {
        const auto t = dialogs::current().input(QStringLiteral("Crear Tallas y Colores"),
                                                QStringLiteral("Tallas (separadas por comas)"));
        if (!t || t->trimmed().isEmpty())
            return;
        const auto c = dialogs::current().input(QStringLiteral("Crear Tallas y Colores"),
                                                QStringLiteral("Colores (separados por comas)"));
        if (!c || c->trimmed().isEmpty())
            return;
        tallas = *t;
        colores = *c;
    }
    CrearTallasColores(matid, tallas, colores);
    DatosF().TMaterial.refresh();
    ActualizalockupArticulos();
}

// ------------------------------------------------------------------ photo and technical sheet

void TArticulos::mostrarFoto()
{
    if (!imgfoto_)
        return;
    auto* caja = findChild<QLineEdit*>(QStringLiteral("DBRutaFoto"));
    const QString ruta = caja ? caja->text().trimmed() : QString();
    QImage imagen;
    if (!ruta.isEmpty()) {
        QImageReader lector(ruta);
        lector.setDecideFormatFromContent(true);
        imagen = lector.read();
    }
    const bool hay = !imagen.isNull();
    if (hay)
        imgfoto_->setPixmap(QPixmap::fromImage(imagen));
    else
        imgfoto_->clear();
    imgfoto_->setVisible(hay);
    lfoto_->setVisible(!hay);
}

void TArticulos::DBRutaFotoExit()
{
    mostrarFoto();
}

void TArticulos::BtnArchivoClick()
{
    if (!editandoArticulo())
        return;
    auto* caja = findChild<QLineEdit*>(QStringLiteral("DBRutaFoto"));
    const QString actual = caja->text().trimmed();
    const QString inicio = actual.isEmpty() ? QDir::homePath() : actual;
    const QString elegido = QFileDialog::getOpenFileName(
        this, QStringLiteral("Abrir Archivo de Foto"), inicio,
        QStringLiteral("Todos (*.jpg *.jpeg *.ddw *.bmp *.png *.xpm *.ico);;JPG (*.jpeg *.jpg);;Drawing (*.ddw);;"
                       "Bitmaps (*.bmp);;PINGs (*.png);;Pixmaps (*.xpm);;Icons (*.ico)"));
    if (!elegido.isEmpty()) {
        caja->setText(QDir::toNativeSeparators(elegido));
        DatosF().TMaterial.field(QStringLiteral("RUTAFOTO")).setValue(caja->text());
    }
    mostrarFoto();
    caja->setFocus();
}

void TArticulos::btnBtnopenClick()
{
    auto* caja = findChild<QLineEdit*>(QStringLiteral("DBRutaFicha"));
    const QString ruta = caja->text().trimmed();
    if (!ruta.isEmpty()) {
        // Only the kinds a sheet may be; anything else is not run.
        if (!TipoArchivoArticulo(ruta).isEmpty() && !abrirConEscritorio(ruta))
            dialogs::current().warning(QStringLiteral("No se pudo abrir el archivo ") + ruta);
        return;
    }
    if (!editandoArticulo())
        return;
    // The box cleared while editing: a new sheet is chosen and copied into the sheets folder.
    const QString matid = DatosF().TMaterial.field(QStringLiteral("MATID")).asString();
    const QString guardada = matid.isEmpty() ? QString()
                                             : GlobalC().ConsultarCampo(matid, QStringLiteral("MATERIAL"),
                                                                        QStringLiteral("RUTAFICHA"), QStringLiteral("MATID"));
    const QString elegido = QFileDialog::getOpenFileName(
        this, QStringLiteral(" Documento a Asignar a Articulo"), guardada.isEmpty() ? QDir::homePath() : guardada,
        QStringLiteral(" Todos (*.jpg *.ddw *.bmp *.png *.xpm *.ico *.pdf *.doc *.docx *.xls *.xlsx *.txt);;JPG (*.jpeg *.jpg);;"
                       "(*.bmp);;PINGs (*.png);; Documentos de Word (*.doc *.docx);; Documentos de Excel (*.xls *.xlsx);; "
                       "Documentos texto (*.txt);;Documentos (*.pdf)"));
    if (!elegido.isEmpty() && !matid.isEmpty()) {
        const QString destino = AsignarFichaTecnica(matid, elegido);
        if (!destino.isEmpty()) {
            caja->setText(destino);
            DatosF().TMaterial.field(QStringLiteral("RUTAFICHA")).setValue(destino);
        }
    }
    caja->setFocus();
}

} // namespace masters
