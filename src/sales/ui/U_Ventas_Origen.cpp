// Filling a sales invoice from an order, a remission or another invoice, the pickers of the pending
// order and remission lines, and the line imports.
#include "sales/ui/U_Ventas.h"
#include "sales/ui/U_Ventas_Controles.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux.h"
#include "sales/U_DatosFAux_Ventas.h"
#include "sales/U_VentasOrigen.h"

#include "app/ui/KVR_MaestraSel.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/DBNavigator.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sales {

void TVentas::construirOrigen()
{
    db::DataSet* ds = &DatosF().TVentas;
    auto* pedido = ventasui::edit(this, "Edpedido");
    ui::forceUpperCase(pedido);
    auto* zona = new QCheckBox(QStringLiteral("ZN Franca"), this);
    zona->setObjectName(QStringLiteral("chkZonaFranca"));
    ui::FieldLink::bind(zona, ds, QStringLiteral("ZONAFRANCA"));
    detalle()->addRow(QStringLiteral("Pedido Nº"), ventasui::fila(this, {pedido, zona}));
    if (QLineEdit* factura = edit(QStringLiteral("EdNrofactura")))
        factura->setToolTip(QStringLiteral("Prefijo y Número de la Factura de Venta"));

    detalleDe()->addRow(QStringLiteral("Nro. Pedido"),
                        ventasui::fila(this, {ventasui::edit(this, "Ednroped"), ventasui::boton(this, "Btnnroped"),
                                              new QLabel(QStringLiteral("Nro. Remisión"), this),
                                              ventasui::edit(this, "Ednrorem"), ventasui::boton(this, "Btnnrorem")}));
    for (const char* n : {"Edpedido", "EdNrofactura", "Ednroped", "Ednrorem"})
        if (QWidget* w = hijo(QLatin1String(n)))
            w->installEventFilter(this);
    connect(findChild<QToolButton*>(QStringLiteral("Btnnroped")), &QToolButton::clicked, this, [this] { BtnnropedClick(); });
    connect(findChild<QToolButton*>(QStringLiteral("Btnnrorem")), &QToolButton::clicked, this, [this] { BtnnroremClick(); });

    auto* opciones = static_cast<QVBoxLayout*>(pnOpciones()->layout());
    auto* importar = new QPushButton(QStringLiteral("Importar"), pnOpciones());
    importar->setObjectName(QStringLiteral("BtnImportar"));
    importar->setToolTip(QStringLiteral("Importar Artículos de Documentos"));
    opciones->insertWidget(opciones->count() > 0 ? opciones->count() - 1 : 0, importar);
    connect(importar, &QPushButton::clicked, this, [this] { BtnImportarClick(); });
    auto* excel = new QPushButton(QStringLiteral("Importar .XLS"), pnOpciones());
    excel->setObjectName(QStringLiteral("BImpArtRem"));
    excel->setToolTip(QStringLiteral("Importar desde Archivo .XLS"));
    opciones->insertWidget(opciones->count() > 0 ? opciones->count() - 1 : 0, excel);
    connect(excel, &QPushButton::clicked, this, [this] { BImpArtRemClick(); });
    QAction* menu = Popmenu()->addAction(QStringLiteral("Importar Artículos"));
    menu->setObjectName(QStringLiteral("ImportarArtculos1"));
    connect(menu, &QAction::triggered, importar, &QPushButton::click);
}

// ------------------------------------------------------------------ header copies

void TVentas::copiarEncabezado(const ventas::EncabezadoOrigen& e, OrigenCopia origen)
{
    db::DataSet& v = DatosF().TVentas;
    const bool factura = origen != OrigenCopia::Documento;
    const bool contado = e.formaPago == QLatin1String("CO");
    ponerEtiqueta("EdNitTer", e.nitCliente);
    ponerEtiqueta("EdNitTer2", e.nitVendedor);
    if (contado)
        ponerEtiqueta("EdBanco", e.codBanco);
    ponerEtiqueta("EdDespachar", e.nitDespachar);
    ponerEtiqueta("EdTipoFuente", e.codFuente);
    v.field(QStringLiteral("RETFTE")).setValue(e.retfte);
    v.field(QStringLiteral("RETIVA")).setValue(e.retiva);
    QVariant tipoCree = e.tipoCreeId;
    if (origen == OrigenCopia::FacturaAnterior) {
        // Keys of the previous year's database mean nothing here: the CREE type goes by its code.
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT TIPOCREEID FROM TIPOCREE WHERE CODCREE = :C"));
        q.setParam(QStringLiteral("C"), e.codCree);
        q.open();
        tipoCree = q.eof() ? QVariant() : q.field(0).value();
    }
    v.field(QStringLiteral("TIPOCREEID")).setValue(tipoCree);
    v.field(QStringLiteral("CONTRATO")).setValue(e.contrato.isEmpty() ? QVariant() : QVariant(e.contrato));
    v.field(QStringLiteral("CONTRATOID")).setValue(e.contratoId);
    if (factura) {
        v.field(QStringLiteral("RETCREE")).setValue(e.retcree);
        if (origen == OrigenCopia::Factura)
            v.field(QStringLiteral("FACTORCONV")).setValue(e.factorConv);
        ponerEtiqueta("EdRCree", e.codCree);
    }
    ponerEtiqueta("DBCODICA", e.codIca);
    ponerEtiqueta("EdCentro", e.nroCentro);
    ponerEtiqueta("EdArea", e.codArea);
    v.field(QStringLiteral("EXPORTACION")).setValue(e.exportacion == QLatin1String("S") ? QStringLiteral("S")
                                                                                         : QStringLiteral("N"));
    v.field(QStringLiteral("ZONAFRANCA")).setValue(e.zonaFranca == QLatin1String("S") ? QStringLiteral("S")
                                                                                        : QStringLiteral("N"));
    auto* combo = findChild<QComboBox*>(QStringLiteral("cmbFormapago"));
    if (factura && combo)
        combo->setCurrentIndex(ventas::IndiceFormaPago(e.formaPago));
    if (contado)
        EdBancoExit();
    EdNitTerExit();
    EdNitTer2Exit();
    if (origen == OrigenCopia::FacturaAnterior)
        EdDespacharExit();
    if (combo) {
        if (!factura)
            combo->setCurrentIndex(ventas::IndiceFormaPago(e.formaPago));
        cmbFormapagoClick();
    }
    DBCODICAExit();
    EdCentroExit();
    EdAreaExit();
    MostrarRetenciones();
    Enfocar(QStringLiteral("cmbFormapago"));
}

void TVentas::EdpedidoExit()
{
    tipoDocOrigen_.clear();
    const QString texto = Texto(QStringLiteral("Edpedido")).trimmed();
    if (!texto.startsWith(QLatin1String("RS")) && !texto.startsWith(QLatin1String("PV")))
        return;
    tipoDocOrigen_ = texto.left(2);
    numeroDocOrigen_ = texto.mid(2);
    if (!editando())
        return;
    const ventas::DocumentoOrigen d =
        ventas::BuscarDocumentoOrigen(DatosC().BDActual, tipoDocOrigen_, GlobalC().SucursalActual, numeroDocOrigen_, false);
    if (!d.encontrado)
        return;
    ponerEtiqueta("Edpedido", d.referencia());
    const ventas::EncabezadoOrigen e = ventas::LeerEncabezadoOrigen(DatosC().BDActual, tipoDocOrigen_, d.referencia(), false);
    if (e.encontrado && !e.nitCliente.isEmpty())
        copiarEncabezado(e, OrigenCopia::Documento);
    DatosF().TVentas.field(QStringLiteral("OBSERV"))
        .setValue(QStringLiteral("VIENE DE LA ") + tipoDocOrigen_ + QLatin1Char(' ') + d.referencia());
}

void TVentas::EdNrofacturaExit()
{
    const QString texto = Texto(QStringLiteral("EdNrofactura")).trimmed();
    if (texto.isEmpty() || !editando())
        return;
    TGlobalC& g = GlobalC();
    db::DataSet& v = DatosF().TVentas;
    QString& origen = TDatosFAux::OrigenFacturaVenta();
    origen.clear();
    const ventas::DocumentoOrigen d =
        ventas::BuscarDocumentoOrigen(DatosC().BDActual, QStringLiteral("FV"), g.SucursalActual, texto, true);
    if (d.encontrado) {
        ponerEtiqueta("EdNrofactura", d.referencia());
        const ventas::EncabezadoOrigen e = ventas::LeerEncabezadoOrigen(DatosC().BDActual, QStringLiteral("FV"),
                                                                         d.referencia(), true);
        if (e.encontrado && !e.nitCliente.isEmpty())
            copiarEncabezado(e, OrigenCopia::Factura);
        v.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("VIENE DE LA FV ") + d.referencia());
        origen = QStringLiteral("AC");
    } else {
        const QString ruta = g.LeerVariable(QStringLiteral("GCONBDCOMPARATIVO")).trimmed();
        if (!ruta.isEmpty()) {
            db::Database& anterior = DatosC().BDAnterior;
            try {
                anterior.close();
                db::ConnectionParams p = DatosC().BDActual.params();
                p.database = ruta;
                anterior.open(p);
            } catch (const std::exception&) {
                dialogs::current().warning(QStringLiteral("Base de Datos Anterior: ") + ruta + QStringLiteral(" No Existe!!!"));
                Enfocar(QStringLiteral("EdNrofactura"));
                return;
            }
            // The branch of the previous database with the current branch's code.
            const QString codsuc = g.ConsultarCampo(QString::number(g.SucursalActual), QStringLiteral("SUCURSAL"),
                                                    QStringLiteral("CODSUC"), QStringLiteral("SUCID"));
            const QString sucAnterior = g.BuscarValorAnterior(codsuc, QStringLiteral("SUCURSAL"), QStringLiteral("SUCID"),
                                                              QStringLiteral("CODSUC"));
            const ventas::DocumentoOrigen a =
                ventas::BuscarDocumentoOrigen(anterior, QStringLiteral("FV"), sucAnterior.toLongLong(), texto, true);
            if (a.encontrado) {
                ponerEtiqueta("EdNrofactura", a.referencia());
                const ventas::EncabezadoOrigen e =
                    ventas::LeerEncabezadoOrigen(anterior, QStringLiteral("FV"), a.referencia(), true);
                if (e.encontrado && !e.nitCliente.isEmpty())
                    copiarEncabezado(e, OrigenCopia::FacturaAnterior);
                v.field(QStringLiteral("OBSERV"))
                    .setValue(QStringLiteral("VIENE DE LA FV ") + a.referencia() + QStringLiteral(" DEL AÑO ANTERIOR"));
                origen = QStringLiteral("AN");
            }
        }
    }
    v.field(QStringLiteral("NROFACTVEN")).setValue(texto);
}

// ------------------------------------------------------------------ line pickers

void TVentas::elegirPendiente(bool pedidos)
{
    if (!lineaEditando())
        return;
    TGlobalC& g = GlobalC();
    const db::DataSet& v = DatosF().TVentas;
    db::DataSet& q = DatosC().QSeleccion;
    ventas::AbrirPendientes(q, pedidos, v.field(QStringLiteral("CLIENTE")).asInt64(), g.SucursalActual,
                            v.field(QStringLiteral("FECHA")).asDate(), Texto(QStringLiteral("EdArticulo")));
    g.CodigoSeleccionado.clear();
    const std::optional<QString> codigo = app::pickers::SeleccionarDataSet5(
        q, pedidos ? QStringLiteral("Pedidos ") : QStringLiteral("Remisiones "),
        {QStringLiteral("NUMEROPED"), QStringLiteral("FECHA"), QStringLiteral("NOMBRE"), QStringLiteral("SALDO")},
        {QStringLiteral("Número"), QStringLiteral("Fecha"), QStringLiteral("Proveedor"), QStringLiteral("Saldo")},
        {110, 80, 220, 80});
    const QString campo = pedidos ? QStringLiteral("Ednroped") : QStringLiteral("Ednrorem");
    Enfocar(campo);
    if (codigo && !codigo->isEmpty())
        edit(campo)->setText(*codigo);
    g.CodigoSeleccionado.clear();
}

void TVentas::BtnnropedClick()
{
    elegirPendiente(true);
}

void TVentas::BtnnroremClick()
{
    elegirPendiente(false);
}

// ------------------------------------------------------------------ imports

void TVentas::BtnImportarClick()
{
    const long long k = kardexid();
    if (k == 0)
        return;
    db::DataSet& v = DatosF().TVentas;
    if (!v.field(QStringLiteral("FECASENTAD")).isNull()) {
        dialogs::current().warning(QStringLiteral("Factura de Venta Asentada. No puede importar Artículos."));
        return;
    }
    const QString id = QString::number(k);
    if (ventas::dialogosImportacion().DeDocumentos)
        ventas::dialogosImportacion().DeDocumentos(id, QStringLiteral("VN"), QStringLiteral("7"));
    TGlobalC& g = GlobalC();
    g.ParametroEvento1 = id;
    g.EjecutarEvento(QStringLiteral("IMPORTA_FACVTA"));
    const double retfte = v.field(QStringLiteral("RETFTE")).asFloat();
    const double retiva = v.field(QStringLiteral("RETIVA")).asFloat();
    const double retica = v.field(QStringLiteral("RETICA")).asFloat();
    const double retcree = v.field(QStringLiteral("RETCREE")).asFloat();
    abrirConsulta(consultaLista_, parametrosLista_);
    v.locate(QStringLiteral("KARDEXID"), k);
    DatosF().CalcularTotKdx(id, QStringLiteral("FV"), retfte, retiva, retica, retcree);
    TDatosF& d = DatosF();
    if (d.TDVentas.isActive())
        d.TDVentas.refresh();
    v.refresh();
    v.locate(QStringLiteral("KARDEXID"), k);
    MostrarDatosEncabezado();
    if (vistaGrid()) {
        EdBuscar()->setFocus();
        DBGdDatos()->setFocus();
    } else {
        paginas()->setCurrentWidget(pagina1());
        EdBuscarDe()->setFocus();
        if (DBGdDatosDe()->isVisible())
            DBGdDatosDe()->setFocus();
    }
}

void TVentas::BImpArtRemClick()
{
    const long long k = kardexid();
    if (k == 0)
        return;
    if (ventas::dialogosImportacion().DeArchivo)
        ventas::dialogosImportacion().DeArchivo(QString::number(k), QStringLiteral("F"));
}

// ------------------------------------------------------------------ keys

bool TVentas::TeclaOrigen(QObject* campo, QKeyEvent* k)
{
    const QString n = campo->objectName();
    const bool encabezado = n == QLatin1String("Edpedido") || n == QLatin1String("EdNrofactura");
    const bool linea = n == QLatin1String("Ednroped") || n == QLatin1String("Ednrorem");
    if (!encabezado && !linea)
        return false;
    const int key = k->key();
    if (key == Qt::Key_Space && linea && !(k->modifiers() & Qt::ControlModifier)) {
        elegirPendiente(n == QLatin1String("Ednroped"));
        return true;
    }
    ui::DBNavigator* nav = encabezado ? DBNavigator() : DBNavigatorDe();
    if (!nav || !nav->dataSet() || !EnEdicion(*nav->dataSet()))
        return false;
    if (key == Qt::Key_Escape) {
        nav->btnClick(ui::DBNavigator::Cancel);
        return true;
    }
    const bool enter = ventasui::esEnter(key);
    if (key == Qt::Key_F11 || (enter && n == QLatin1String("Ednroped"))) {
        ventasui::grabarDesde(nav, campo);
        return true;
    }
    if (!enter)
        return false;
    Enfocar(n == QLatin1String("Edpedido")       ? QStringLiteral("DBObservaciones")
            : n == QLatin1String("EdNrofactura") ? QStringLiteral("EdNitTer")
                                                 : QStringLiteral("Ednroped"));
    return true;
}

} // namespace sales
