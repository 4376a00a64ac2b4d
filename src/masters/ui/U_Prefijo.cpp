#include "masters/ui/U_Prefijo.h"

#include "masters/Prefijos.h"
#include "masters/ui/U_ConfiPosPrefijo.h"
#include "masters/ui/U_SelecCodigos.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Empresas.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "net/HttpClient.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace masters {

namespace {

const QStringList& pfSistema()
{
    static const QStringList s = {QStringLiteral("00"), QStringLiteral("MC"), QStringLiteral("RC"), QStringLiteral("XC"),
                                  QStringLiteral("XP")};
    return s;
}

const QStringList& pfTiposFactura()
{
    static const QStringList t = {QString(), QStringLiteral("POS"), QStringLiteral("COM"), QStringLiteral("PAP"),
                                  QStringLiteral("ELE"), QStringLiteral("CON")};
    return t;
}

DescriptorMaestra pfDescriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TPrefijo");
    d.caption = QStringLiteral("Prefijos de Documentos");
    d.dataSet = &DatosC().TPrefijo;
    d.tabla = QStringLiteral("PREFIJO");
    d.llave = QStringLiteral("CODPREFIJO");
    d.campoCodigo = QStringLiteral("CODPREFIJO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODPREFIJO")},
                  {QStringLiteral("Descripción"), QStringLiteral("DESPREFIJO")}};
    d.filtroMayusculas = true;
    d.noEncontrado = QStringLiteral("Prefijo no Encontrado!!!");
    d.derechoInsertar = QStringLiteral("141");
    d.derechoEditar = QStringLiteral("142");
    d.derechoEliminar = QStringLiteral("144");
    d.derechoPopup = QStringLiteral("146");
    CampoEnlazado cuenta;
    cuenta.control = QStringLiteral("Edctaclideu");
    cuenta.boton = QStringLiteral("Btnctaclideu");
    cuenta.caption = QStringLiteral("Auxiliar Deudores");
    cuenta.columna = QStringLiteral("CTACLIDEU");
    CampoEnlazado bodega;
    bodega.control = QStringLiteral("EdBodega");
    bodega.boton = QStringLiteral("btnBtnBodega");
    bodega.etiqueta = QStringLiteral("lblBodega");
    bodega.caption = QStringLiteral("Bodega");
    bodega.columna = QStringLiteral("BODEGA");
    bodega.tabla = QStringLiteral("BODEGA");
    bodega.llave = QStringLiteral("BODID");
    bodega.picker = {QStringLiteral("TBodegas"), QStringLiteral("BODEGA"), QStringLiteral("Bodegas"),
                     {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}, {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    bodega.soloEditando = true;
    d.enlazados = {cuenta, bodega};
    return d;
}

} // namespace

TPrefijo::TPrefijo(QWidget* parent) : TMaestraPatron(pfDescriptor(), parent)
{
    db::DataSet* ds = d_.dataSet;
    ui::forceUpperCase(EdCampo1());
    EdCampo1()->setMaxLength(2);
    auto* desc = new QLineEdit(this);
    desc->setObjectName(QStringLiteral("DBDescripcion"));
    desc->setMaxLength(40);
    ui::forceUpperCase(desc);
    ui::FieldLink::bind(desc, ds, QStringLiteral("DESPREFIJO"));
    detalle()->addRow(QStringLiteral("Descripción"), desc);

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PaginasPrefijo"));
    detalle()->addRow(paginas_);
    auto pagina = [this](const QString& titulo) {
        auto* w = new QWidget(paginas_);
        auto* f = new QFormLayout(w);
        paginas_->addTab(w, titulo);
        return f;
    };
    auto linea = [&](QFormLayout* f, const char* nombre, const QString& caption, const char* campo, int largo,
                     bool mayus = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        if (largo > 0)
            e->setMaxLength(largo);
        if (mayus)
            ui::forceUpperCase(e);
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
        f->addRow(caption, e);
        return e;
    };
    auto combo = [&](QFormLayout* f, const QString& nombre, const QString& caption, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(nombre);
        c->addItems(items);
        f->addRow(caption, c);
        return c;
    };
    auto formato = [&](QFormLayout* f, const char* combo_, const QString& caption) {
        for (const auto& fm : DatosEmpresas::FormatosPrefijo())
            if (fm.combo == QLatin1String(combo_))
                return combo(f, fm.combo, caption, fm.items);
        return static_cast<QComboBox*>(nullptr);
    };
    auto marca = [&](QFormLayout* f, const char* nombre, const QString& caption, const char* campo = nullptr) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(nombre));
        if (campo)
            ui::FieldLink::bind(c, ds, QLatin1String(campo));
        f->addRow(c);
        return c;
    };
    auto boton = [&](QFormLayout* f, const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setFocusPolicy(Qt::NoFocus);
        f->addRow(b);
        return b;
    };

    // General data.
    QFormLayout* g = pagina(QStringLiteral("General"));
    marca(g, "ChkCajoMone", QStringLiteral("No Maneja Cajón Monedero"));
    marca(g, "ChkSoloNiif", QStringLiteral("Prefijo NIIF"));
    linea(g, "DBPreImp", QStringLiteral("Código Prefijo Impresión"), "PREIMP", 20, true);
    linea(g, "DBCaja", QStringLiteral("Maquina / Caja"), "CAJA", 12, true);
    linea(g, "DBUbicacion", QStringLiteral("Ubicación"), "UBICACION", 70, true);
    linea(g, "DBSerial", QStringLiteral("Serial"), "SERIAL", 50, true);
    for (const CampoEnlazado& c : d_.enlazados)
        if (c.control == QLatin1String("EdBodega"))
            filaCampo(g, c.caption, c);
    QLineEdit* prefPv = linea(g, "DBPreFactPV", QStringLiteral("Prefijo para Facturar Pedido"), "PREFACTPV", 2, true);
    connect(prefPv, &QLineEdit::editingFinished, this, [this] { DBPreFactPVExit(); });
    linea(g, "DBPuntoVta", QStringLiteral("Punto de Venta"), "PUNTOVTA", 70, true);
    combo(g, QStringLiteral("cmbformapago"), QStringLiteral("Forma de Pago"), DatosEmpresas::ItemsFormaPagoPrefijo());
    linea(g, "DBNumLin", QStringLiteral("Renglones por Factura"), "NUMLINFACXPRE", 0);
    linea(g, "DBFPPermitidas", QStringLiteral("Formas de Pago Permitidas"), "FPPERMITIDAS", 70, true);
    connect(boton(g, "BtnFormaPago", QStringLiteral("Formas de Pago...")), &QPushButton::clicked, this,
            [this] { BtnFormaPagoClick(); });
    marca(g, "ChkNoFacTerceros", QStringLiteral("No Permitir Facturar a Terceros con Mora Mayor a"));
    linea(g, "DBDiasMora", QStringLiteral("Días."), "DIASMORA", 0);
    for (const CampoEnlazado& c : d_.enlazados)
        if (c.control == QLatin1String("Edctaclideu"))
            filaCampo(g, c.caption, c);
    connect(boton(g, "BtnAdicional", QStringLiteral("Datos Adicionales")), &QPushButton::clicked, this,
            [this] { BtnAdicionalClick(); });

    // Print formats.
    QFormLayout* f = pagina(QStringLiteral("Formatos"));
    QComboBox* factura = formato(f, "cmbformatofacvta", QStringLiteral("Formato Factura de Venta"));
    connect(boton(f, "btnconfig", QStringLiteral("Configurar")), &QPushButton::clicked, this, [this] { btnconfigClick(); });
    linea(f, "DBArchFacEst", QStringLiteral("Archivo Factura Estándar"), "ARCHFACEST", 40);
    linea(f, "DBArchFacEstTouch", QStringLiteral("Archivo Factura Estándar Venta Touch"), "ARCHFACESTTOUCH", 30);
    linea(f, "DBNomScript", QStringLiteral("Nombre Evento Personalizado"), "NOMSCRIPT", 20);
    formato(f, "cmbtipoDevVen", QStringLiteral("Formato Devolución en Venta"));
    linea(f, "DBNomScriptDV", QStringLiteral("Nombre Evento Personalizado"), "NOMSCRIPTDV", 20);
    QComboBox* recibo = formato(f, "cmbtiporeccaj", QStringLiteral("Formato Recibo de Caja"));
    connect(boton(f, "btnconfRC", QStringLiteral("Configurar")), &QPushButton::clicked, this, [this] { btnconfRCClick(); });
    linea(f, "DBScriptRecc", QStringLiteral("Nombre Evento Personalizado"), "SCRIPTRECC", 20);
    linea(f, "DBArchCotizacion", QStringLiteral("Archivo Cotizaciones"), "ARCHCOTIZACION", 30);
    formato(f, "CmbTipoTraslado", QStringLiteral("Tipo de Formato"));
    linea(f, "DBPuertoImp", QStringLiteral("Puerto de Impresión"), "PUERTOIMP", 50);
    linea(f, "DBPuertoCopia", QStringLiteral("Copia de la Factura "), "PUERTOCOPIA", 50);
    formato(f, "CmbTipoFactHos", QStringLiteral("Tipo de Factura de Venta"));
    formato(f, "CmbTipoPSHos", QStringLiteral("Tipo de Prestación de Servicios"));
    linea(f, "DBArchOsEstFV", QStringLiteral("Archivo Estándar Graf. II FV"), "ARCHOSESTFV", 30);
    linea(f, "DBArchOsEstPS", QStringLiteral("Archivo Estándar Graf. II PS"), "ARCHOSESTPS", 30);
    formato(f, "cmbtipocajamenor", QStringLiteral("Tipo de Formato"));
    connect(factura, &QComboBox::currentIndexChanged, this, [this] { habilitarConfigurar(); });
    connect(recibo, &QComboBox::currentIndexChanged, this, [this] { habilitarConfigurar(); });

    // Billing resolution.
    QFormLayout* r = pagina(QStringLiteral("Resolución"));
    marca(r, "DBChkMResolucion", QStringLiteral("Mostrar Resolucion de Facturacion"), "CHKMRESOLUCION");
    linea(r, "DBNumResolucion", QStringLiteral("Num. Resolucion"), "NUMRESOLUCION", 400);
    linea(r, "DBFechaExpReso", QStringLiteral("Fecha de Expedicion"), "FECHAEXPRESO", 0);
    QComboBox* tipo = combo(r, QStringLiteral("cmbTipoFacturacion"), QStringLiteral("Tipo de Facturacion"),
                            {QString(), QStringLiteral("Pos"), QStringLiteral("Computador"), QStringLiteral("Papel"),
                             QStringLiteral("Electronica"), QStringLiteral("Contingencia")});
    connect(tipo, &QComboBox::currentIndexChanged, this, [this] { cmbTipoFacturacionChange(); });
    marca(r, "DBChkAlerta", QStringLiteral("Alerta de Terminación de Consecutivos"), "CHKALERTA");
    linea(r, "DBAlertInicial", QStringLiteral("Rango Inicial"), "ALERTINICIAL", 10);
    linea(r, "DBAlertFinal", QStringLiteral("Rango Final"), "ALERTFINAL", 10);
    linea(r, "DBAlertFalta", QStringLiteral("Alertar cuando falten"), "ALERTFALTA", 10);
    linea(r, "DBDiasVenDian", QStringLiteral("Dias Res. DIAN"), "DIASVENDIAN", 0);
    linea(r, "DBFechaResoVen", QStringLiteral("Fecha de Vencimiento"), "FECHARESO_VEN", 0);

    // Electronic invoicing.
    QFormLayout* e = pagina(QStringLiteral("Facturación Electrónica"));
    QCheckBox* fel = marca(e, "DBChkFactElect", QStringLiteral("Facturacion Electrónica"), "FACTELECTRONICA");
    connect(fel, &QCheckBox::clicked, this, [this] { DBChkFactElectClick(); });
    grupoFel_ = new QGroupBox(QStringLiteral("Facturas"), this);
    grupoFel_->setObjectName(QStringLiteral("GrpFacElect"));
    auto* gf = new QFormLayout(grupoFel_);
    e->addRow(grupoFel_);
    marca(gf, "DBChkContingencia", QStringLiteral("Prefijo de Contingencia"), "CONTINGENCIA");
    marca(gf, "DBChkEnviarFEAsent", QStringLiteral("Enviar Facturación Electronica al Asentar"), "ENVIARFEASENT");
    QLineEdit* prefe = linea(gf, "DBPrefijoFE", QStringLiteral("Prefijo"), "PREFE", 6, true);
    connect(prefe, &QLineEdit::editingFinished, this, [this] { DBPrefijoFEExit(); });
    QLineEdit* resol = linea(gf, "DBResolucion", QStringLiteral("Resolucion"), "RESOLUCION", 50);
    connect(resol, &QLineEdit::editingFinished, this, [this] { DBResolucionExit(); });
    linea(gf, "DBNumIniFacEle", QStringLiteral("Numeración Inicial"), "NUMINIFACELE", 20);
    linea(gf, "DBNumFinFacEle", QStringLiteral("Numeración Final"), "NUMFINFACELE", 20);
    linea(gf, "DBFecIniFel", QStringLiteral("Fecha  Inicio"), "FECINIFEL", 0);
    linea(gf, "DBFecFinFel", QStringLiteral("Fecha  Fin"), "FECFINFEL", 0);
    auto* clave = new QLineEdit(this);
    clave->setObjectName(QStringLiteral("EdClaveTecnica"));
    clave->setMaxLength(500);
    clave->setEchoMode(QLineEdit::Password);  // a secret of the company
    gf->addRow(QStringLiteral("Clave Tecnica"), clave);
    marca(gf, "ChkNoEnviarPrefFactElect", QStringLiteral("No Enviar Prefijo al Facturar"));
    linea(gf, "DBPrefEDV", QStringLiteral("Prefijo"), "PREFEDV", 6, true);
    linea(gf, "DBNumIniDevEle", QStringLiteral("Numeración Inicial"), "NUMINIDEVELE", 20);
    linea(gf, "DBNumFinDevEle", QStringLiteral("Numeración Final"), "NUMFINDEVELE", 20);
    marca(gf, "ChkNoEnviarPrefDevElect", QStringLiteral("No Enviar Prefijo al Facturar"));
    linea(e, "DBPrefEND", QStringLiteral("Prefijo"), "PREFEND", 20, true);
    linea(e, "DBNumIniNDEle", QStringLiteral("Numeración Inicial"), "NUMININDELE", 20);
    linea(e, "DBNumFinNDEle", QStringLiteral("Numeración Final"), "NUMFINNDELE", 20);
    formato(e, "cmbformenvfact", QStringLiteral("Formato Envio Factura de Venta"));
    linea(e, "DBArchEnvFacEst", QStringLiteral("Archivo Factura Estándar"), "ARCHENVFACEST", 30);
    linea(e, "DBNomScriptEnv", QStringLiteral("Nombre Evento Personalizado"), "NOMSCRIPTENV", 20);

    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("ChkCajoMone"), QStringLiteral("ChkSoloNiif"),
                  QStringLiteral("DBDescripcion"), QStringLiteral("DBPreImp"), QStringLiteral("DBCaja"),
                  QStringLiteral("DBUbicacion"), QStringLiteral("DBSerial"), QStringLiteral("EdBodega"),
                  QStringLiteral("DBPreFactPV"), QStringLiteral("DBPuntoVta"), QStringLiteral("cmbformatofacvta"),
                  QStringLiteral("DBArchFacEst"), QStringLiteral("DBArchFacEstTouch"), QStringLiteral("DBNomScript"),
                  QStringLiteral("cmbformapago"), QStringLiteral("DBNumLin"), QStringLiteral("DBFPPermitidas"),
                  QStringLiteral("ChkNoFacTerceros"), QStringLiteral("DBDiasMora"), QStringLiteral("cmbtipoDevVen"),
                  QStringLiteral("DBNomScriptDV"), QStringLiteral("cmbtiporeccaj"), QStringLiteral("DBScriptRecc"),
                  QStringLiteral("DBArchCotizacion"), QStringLiteral("DBChkMResolucion"), QStringLiteral("DBNumResolucion"),
                  QStringLiteral("DBFechaExpReso"), QStringLiteral("cmbTipoFacturacion"), QStringLiteral("DBChkAlerta"),
                  QStringLiteral("DBAlertInicial"), QStringLiteral("DBAlertFinal"), QStringLiteral("DBAlertFalta"),
                  QStringLiteral("DBDiasVenDian"), QStringLiteral("DBFechaResoVen"), QStringLiteral("CmbTipoTraslado"),
                  QStringLiteral("DBPuertoImp"), QStringLiteral("DBPuertoCopia"), QStringLiteral("Edctaclideu"),
                  QStringLiteral("CmbTipoFactHos"), QStringLiteral("CmbTipoPSHos"), QStringLiteral("DBArchOsEstFV"),
                  QStringLiteral("DBArchOsEstPS"), QStringLiteral("cmbtipocajamenor"), QStringLiteral("DBChkFactElect"),
                  QStringLiteral("DBChkContingencia"), QStringLiteral("DBChkEnviarFEAsent"), QStringLiteral("DBPrefijoFE"),
                  QStringLiteral("DBResolucion"), QStringLiteral("DBNumIniFacEle"), QStringLiteral("DBNumFinFacEle"),
                  QStringLiteral("DBFecIniFel"), QStringLiteral("DBFecFinFel"), QStringLiteral("EdClaveTecnica"),
                  QStringLiteral("ChkNoEnviarPrefFactElect"), QStringLiteral("DBPrefEDV"), QStringLiteral("DBNumIniDevEle"),
                  QStringLiteral("DBNumFinDevEle"), QStringLiteral("ChkNoEnviarPrefDevElect"), QStringLiteral("DBPrefEND"),
                  QStringLiteral("DBNumIniNDEle"), QStringLiteral("DBNumFinNDEle"), QStringLiteral("cmbformenvfact"),
                  QStringLiteral("DBArchEnvFacEst"), QStringLiteral("DBNomScriptEnv")});
    clienteHttp = [] { return std::make_unique<net::HttpClient>(); };
    iniciar();
    if (db::DataField* k = ds->findField(QStringLiteral("CODPREFIJO")))
        k->setKey(true);
    DBGdDatos()->setColumns({{QStringLiteral("CODPREFIJO"), QStringLiteral("Código")},
                             {QStringLiteral("DESPREFIJO"), QStringLiteral("Descripción"), 350}});
    findChild<QCheckBox*>(QStringLiteral("DBChkFactElect"))->setEnabled(false);
    grupoFel_->setEnabled(false);
    habilitarConfigurar();
}

TPrefijo::~TPrefijo() = default;

int TPrefijo::ItemElegido(const QString& combo) const
{
    auto* c = findChild<QComboBox*>(combo);
    return c ? c->currentIndex() : -1;
}

bool TPrefijo::Visible(const QString& control) const
{
    if (control.isEmpty())
        return isVisible();
    QWidget* w = findChild<QWidget*>(control);
    return w && w->isVisibleTo(this);
}

void TPrefijo::ponerCampo(const QString& campo, const QVariant& valor)
{
    db::DataSet* ds = d_.dataSet;
    if (!editando())
        return;
    db::DataField& f = ds->field(campo);
    if (valor.isNull() || valor.toString().isEmpty())
        f.clear();
    else
        f.setValue(valor);
}

void TPrefijo::habilitarConfigurar()
{
    const int factura = ItemElegido(QStringLiteral("cmbformatofacvta"));
    const int recibo = ItemElegido(QStringLiteral("cmbtiporeccaj"));
    findChild<QPushButton*>(QStringLiteral("btnconfig"))->setEnabled(factura == 3 || factura == 10);
    findChild<QPushButton*>(QStringLiteral("btnconfRC"))->setEnabled(recibo == 4 || recibo == 11);
}

void TPrefijo::habilitarFel(bool edicion)
{
    auto* fel = findChild<QCheckBox*>(QStringLiteral("DBChkFactElect"));
    fel->setEnabled(edicion);
    const bool abierto = edicion && fel->isChecked();
    grupoFel_->setEnabled(abierto);
    for (const char* c : {"ChkNoEnviarPrefFactElect", "ChkNoEnviarPrefDevElect"})
        findChild<QCheckBox*>(QLatin1String(c))->setEnabled(abierto);
}

void TPrefijo::Actualizalockup()
{
    TMaestraPatron::Actualizalockup();
    db::DataSet* ds = d_.dataSet;
    // A new record shows nothing of the record shown before it.
    const bool vacio = !ds || !ds->isActive() || ds->isEmpty() || ds->state() == db::DataSetState::Insert;
    cargando_ = true;
    for (const auto& f : DatosEmpresas::FormatosPrefijo())
        if (auto* c = findChild<QComboBox*>(f.combo))
            c->setCurrentIndex(vacio ? 0 : DatosEmpresas::PosicionFormato(f, ds->field(f.columna).value()));
    findChild<QComboBox*>(QStringLiteral("cmbformapago"))
        ->setCurrentIndex(vacio ? 0 : DatosEmpresas::ItemFormaPagoPrefijo(ds->field(QStringLiteral("FORMAPAGO")).asString()));
    const qsizetype tipo = vacio ? 0 : pfTiposFactura().indexOf(ds->field(QStringLiteral("TIPOFACTURA")).asString().trimmed());
    findChild<QComboBox*>(QStringLiteral("cmbTipoFacturacion"))->setCurrentIndex(tipo < 0 ? 0 : int(tipo));
    const struct {
        const char* control;
        const char* campo;
    } marcas[] = {{"ChkCajoMone", "CAJOMONE"},
                  {"ChkSoloNiif", "SOLONIIF"},
                  {"ChkNoEnviarPrefFactElect", "NOENVIARFE"},
                  {"ChkNoEnviarPrefDevElect", "NOENVIARDEVFE"},
                  {"ChkNoFacTerceros", "NOFACTERCEROS"}};
    for (const auto& m : marcas)
        findChild<QCheckBox*>(QLatin1String(m.control))
            ->setChecked(!vacio && ds->field(QLatin1String(m.campo)).asString() == QLatin1String("S"));
    QString clave;
    if (!vacio) {
        try {
            clave = DatosEmpresas::ClaveTecnicaPrefijo(ds->field(QStringLiteral("CODPREFIJO")).asString());
        } catch (const std::exception&) {
            // protected with another installation's key: shown empty, typed again by the user
        }
    }
    findChild<QLineEdit*>(QStringLiteral("EdClaveTecnica"))->setText(clave);
    cargando_ = false;
    habilitarConfigurar();
    grupoFel_->setEnabled(false);
}

void TPrefijo::bbtnBuscarClick()
{
    const QString anterior = filtro_;
    TMaestraPatron::bbtnBuscarClick();
    // The filter is described by the searched column's caption in capitals.
    if (filtro_ != anterior && !filtro_.isEmpty())
        filtro_ = campo_ == QLatin1String("DESPREFIJO") ? QStringLiteral("DESCRIPCION") : QStringLiteral("CODIGO");
    if (vistaGrid() && !filtro_.isEmpty())
        lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
}

bool TPrefijo::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    if (b == ui::DBNavigator::Delete && pfSistema().contains(EdCampo1()->text().trimmed())) {
        dialogs::current().information(QStringLiteral("Registro de Sistema. No se puede Editar ni Borrar"));
        return false;
    }
    return TMaestraPatron::DBNavigatorBeforeAction(b);
}

void TPrefijo::DBNavigatorClick(ui::DBNavigator::Button b)
{
    using N = ui::DBNavigator;
    TMaestraPatron::DBNavigatorClick(b);
    auto* desc = findChild<QLineEdit*>(QStringLiteral("DBDescripcion"));
    if (b == N::Insert) {
        habilitarFel(true);
        grupoFel_->setEnabled(false);
        return;
    }
    if (b == N::Edit) {
        habilitarFel(true);
        const QString codigo = EdCampo1()->text().trimmed();
        if (codigo == QLatin1String("XC") || codigo == QLatin1String("XP")) {
            EdCampo1()->setReadOnly(true);
            desc->setReadOnly(true);
            enfocarControl(findChild<QWidget*>(QStringLiteral("DBPreImp")));
        } else if (pfSistema().contains(codigo)) {
            EdCampo1()->setReadOnly(true);
            enfocarControl(desc);
        }
        return;
    }
    desc->setReadOnly(false);
    findChild<QCheckBox*>(QStringLiteral("DBChkFactElect"))->setEnabled(false);
}

void TPrefijo::btnconfigClick()
{
    if (!editando())
        return;
    if (!confFactura_)
        confFactura_ = std::make_unique<TConfiPosPrefijo>(this);
    confFactura_->Prefijo = d_.dataSet->field(QStringLiteral("CODPREFIJO")).asString();
    confFactura_->exec();
}

void TPrefijo::btnconfRCClick()
{
    if (!editando())
        return;
    if (!confRecibo_)
        confRecibo_ = std::make_unique<TConfiPosPrefijoCar>(this);
    confRecibo_->Prefijo = d_.dataSet->field(QStringLiteral("CODPREFIJO")).asString();
    confRecibo_->exec();
    confRecibo_->Prefijo = QStringLiteral("-");
}

void TPrefijo::BtnAdicionalClick()
{
    const QString codigo = d_.dataSet->isActive() ? d_.dataSet->field(QStringLiteral("CODPREFIJO")).asString().trimmed() : QString();
    if (codigo.isEmpty())
        return;
    TGlobalC& g = GlobalC();
    g.ParametroEvento1 = codigo;
    g.EjecutarEvento(QStringLiteral("EDIT_PREFIJO"));
}

void TPrefijo::BtnFormaPagoClick()
{
    auto* edit = findChild<QLineEdit*>(QStringLiteral("DBFPPermitidas"));
    TGlobalC& g = GlobalC();
    g.CodigoSeleccionado = edit->text();
    TSelecFormaPago picker(this);
    picker.ValorAnterior = edit->text();
    picker.exec();
    if (editando())
        ponerCampo(QStringLiteral("FPPERMITIDAS"), g.CodigoSeleccionado);
    edit->setText(g.CodigoSeleccionado);
    g.CodigoSeleccionado.clear();
}

void TPrefijo::DBPreFactPVExit()
{
    auto* edit = findChild<QLineEdit*>(QStringLiteral("DBPreFactPV"));
    const QString codigo = edit->text().trimmed();
    if (codigo.isEmpty() || !editando())
        return;
    if (GlobalC().ConsultarCampo(codigo, QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO"), QStringLiteral("CODPREFIJO")).isEmpty()) {
        edit->clear();
        ponerCampo(QStringLiteral("PREFACTPV"), QVariant());
    }
}

void TPrefijo::DBChkFactElectClick()
{
    if (!editando())
        return;
    auto* fel = findChild<QCheckBox*>(QStringLiteral("DBChkFactElect"));
    habilitarFel(true);
    if (fel->isChecked())
        return;
    if (dialogs::current().confirm(QStringLiteral("Al Desactivar este check, Se borrara la información de Facturación "
                                                  "Electronica, ¿Desea Desactivarla? ")))
        LimpiarCamposFEL();
}

void TPrefijo::LimpiarCamposFEL()
{
    for (const char* c : {"ChkNoEnviarPrefFactElect", "ChkNoEnviarPrefDevElect"})
        findChild<QCheckBox*>(QLatin1String(c))->setChecked(false);
    ponerCampo(QStringLiteral("CONTINGENCIA"), QStringLiteral("N"));
    ponerCampo(QStringLiteral("ENVIARFEASENT"), QStringLiteral("N"));
    for (const char* c : {"PREFE", "NUMINIFACELE", "NUMFINFACELE", "RESOLUCION", "FECINIFEL", "FECFINFEL", "PREFEDV",
                          "NUMINIDEVELE", "NUMFINDEVELE"})
        ponerCampo(QLatin1String(c), QVariant());
    findChild<QLineEdit*>(QStringLiteral("EdClaveTecnica"))->clear();
}

void TPrefijo::DBPrefijoFEExit()
{
    if (!editando() || findChild<QLineEdit*>(QStringLiteral("DBPrefijoFE"))->text().trimmed() != QLatin1String("SETT"))
        return;
    // The tax authority's test set.
    ponerCampo(QStringLiteral("NUMINIFACELE"), QStringLiteral("1"));
    ponerCampo(QStringLiteral("NUMFINFACELE"), QStringLiteral("5000000"));
    ponerCampo(QStringLiteral("RESOLUCION"), QStringLiteral("18760000001"));
    ponerCampo(QStringLiteral("FECINIFEL"), QDateTime(QDate(2019, 1, 19), QTime()));
    ponerCampo(QStringLiteral("FECFINFEL"), QDateTime(QDate(2030, 1, 19), QTime()));
    ponerCampo(QStringLiteral("PREFEDV"), QStringLiteral("SETT"));
    ponerCampo(QStringLiteral("NUMINIDEVELE"), QStringLiteral("1"));
    ponerCampo(QStringLiteral("NUMFINDEVELE"), QStringLiteral("5000"));
    findChild<QLineEdit*>(QStringLiteral("EdClaveTecnica"))
        ->setText(GlobalC().LeerVariable(prefijos::ClaveTecnicaSett()).trimmed());
}

void TPrefijo::DBResolucionExit()
{
    db::DataSet* ds = d_.dataSet;
    auto* clave = findChild<QLineEdit*>(QStringLiteral("EdClaveTecnica"));
    const QString resolucion = findChild<QLineEdit*>(QStringLiteral("DBResolucion"))->text().trimmed();
    const QString prefe = ds->field(QStringLiteral("PREFE")).asString().trimmed();
    if (!editando() || !findChild<QCheckBox*>(QStringLiteral("DBChkFactElect"))->isChecked() || !clave->text().isEmpty()
        || prefe.isEmpty() || resolucion.isEmpty())
        return;
    TGlobalC& g = GlobalC();
    QString prefijo = prefe.isEmpty() ? ds->field(QStringLiteral("CODPREFIJO")).asString().trimmed() : prefe;
    const QString nitEmpresa = g.LeerVariable(QStringLiteral("GNITTEREMP")).trimmed();
    const QString nitTri = nitEmpresa.isEmpty()
                               ? QString()
                               : g.ConsultarCampo(nitEmpresa, QStringLiteral("TERCEROS"), QStringLiteral("NITTRI"), QStringLiteral("NIT"));
    if (nitTri.trimmed().isEmpty()) {
        dialogs::current().message(QStringLiteral("Debe Configurar Tercero Empresa en Contabilidad !!!"));
        clave->setFocus();
        return;
    }
    if (findChild<QCheckBox*>(QStringLiteral("ChkNoEnviarPrefFactElect"))->isChecked())
        prefijo = QStringLiteral("KVR123");
    try {
        std::unique_ptr<net::HttpClient> http = clienteHttp();
        const prefijos::ClaveTecnica r = prefijos::ConsultarClaveTecnica(
            *http, g.LeerVariable(prefijos::ClaveUrlServicio()), prefijos::NitSinDigito(nitTri), resolucion, prefijo);
        if (r.vacia) {
            clave->clear();
            dialogs::current().message(QStringLiteral("Debes actualizar prefijos !!!\nIr a Portal Web / Tablas / Principales / "
                                                      "Prefijos dar clic en el botón Actualizar"));
        } else {
            clave->setText(r.clave);
            ponerCampo(QStringLiteral("NUMINIFACELE"), r.desde);
            ponerCampo(QStringLiteral("NUMFINFACELE"), r.hasta);
            const auto fecha = [](const QString& t) {
                const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
                return d.isValid() ? QVariant(QDateTime(d, QTime())) : QVariant();
            };
            ponerCampo(QStringLiteral("FECINIFEL"), fecha(r.fechaInicial));
            ponerCampo(QStringLiteral("FECFINFEL"), fecha(r.fechaFinal));
        }
    } catch (const std::exception& e) {
        const auto* bd = dynamic_cast<const db::Error*>(&e);
        dialogs::current().message(QStringLiteral("Inconsistencias al Buscar la Clave tecnica, ") +
                                   (bd ? bd->message() : QString::fromUtf8(e.what())));
        return;
    }
    clave->setFocus();
}

void TPrefijo::cmbTipoFacturacionChange()
{
    if (cargando_)
        return;
    const int i = ItemElegido(QStringLiteral("cmbTipoFacturacion"));
    ponerCampo(QStringLiteral("TIPOFACTURA"), i > 0 && i < pfTiposFactura().size() ? pfTiposFactura()[i] : QString());
}

} // namespace masters
