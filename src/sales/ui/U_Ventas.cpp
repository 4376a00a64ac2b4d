#include "sales/ui/U_Ventas.h"

#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "sales/U_VentasLinea.h"
#include "sales/U_VentasTotales.h"

#include "app/ui/U_GlobalM.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/DBNavigator.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace sales {

namespace {

const QString kVfClase = QStringLiteral("TVentas");
TVentas* vfInstancia = nullptr;

// Reviewed invoices (REVISADO "S") are listed in blue; every cell is otherwise drawn as usual.
class VfRevisadas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (TVentas::FilaRevisada(index.row()))
            option->palette.setColor(QPalette::Text, Qt::blue);
    }
};

QLineEdit* vfEdit(QWidget* padre, const char* nombre, db::DataSet* ds = nullptr, const char* campo = nullptr)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    if (ds && campo)
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
    return e;
}

QToolButton* vfBoton(QWidget* padre, const char* nombre)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* vfEtiqueta(QWidget* padre, const char* nombre, const QString& texto = QString())
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

QWidget* vfFila(QWidget* padre, std::initializer_list<QWidget*> ws, const char* nombre = nullptr)
{
    auto* f = new QWidget(padre);
    if (nombre)
        f->setObjectName(QLatin1String(nombre));
    auto* h = new QHBoxLayout(f);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : ws)
        h->addWidget(w);
    h->addStretch();
    return f;
}

} // namespace

TVentas* TVentas::instancia()
{
    return vfInstancia;
}

TVentas::TVentas(QWidget* parent) : app::TfrmMaestraMD(parent)
{
    setObjectName(kVfClase);
    setWindowTitle(QStringLiteral("Ventas"));
    vfInstancia = this;
    TDatosF& d = DatosF();
    d.TDVentas.setIndexFieldNames(QStringLiteral("kardexid;dekardexid"));

    construirEncabezado();
    construirTotales();
    construirLineas();
    construirFormasPago();
    construirConceptos();
    construirOpciones();
    construirOrigen();
    construirSelectores();

    cboxBuscar()->addItems({QStringLiteral("Prefijo+Número"), QStringLiteral("Número"), QStringLiteral("Fecha"),
                            QStringLiteral("Cliente"), QStringLiteral("Código"), QStringLiteral("Despachar a")});
    CboxBuscarDe()->addItems({QStringLiteral("Código"), QStringLiteral("Nombre")});
    cboxPeriodo()->addItem(QStringLiteral("Día Actual"));
    ColumnasListas();
    DBGdDatos()->setItemDelegate(new VfRevisadas(DBGdDatos()));

    // The list opens with the invoices of today of the current period.
    condicionesLista_.clear();
    try {
        AbrirLista(true);
    } catch (const std::exception& e) {
        dialogs::current().error(QStringLiteral("mensaje: ") + QString::fromLocal8Bit(e.what()).toUpper());
    }
    enlazar(&d.TVentas, QStringLiteral("NUMERO"));
    abrirLineas();

    TGlobalC& g = GlobalC();
    mostrarControl("LbCentro", bandera(QStringLiteral("GMANCEN")));
    mostrarControl("EdCentro", bandera(QStringLiteral("GMANCEN")));
    mostrarControl("EdArea", bandera(QStringLiteral("GMANAREA")));
    mostrarControl("Edcupodispon", bandera(QStringLiteral("GCONTROLMAXCREDITO")));
    mostrarControl("pnFactura", false);

    g.KardexIdVentaActual = [] {
        return hasDatosF() && DatosF().TVentas.isActive() && !DatosF().TVentas.isEmpty()
                   ? DatosF().TVentas.field(QStringLiteral("KARDEXID")).asString()
                   : QString();
    };
    g.NetoVentaActual = [] {
        return hasDatosF() && DatosF().TVentas.isActive() && !DatosF().TVentas.isEmpty()
                   ? DatosF().TVentas.field(QStringLiteral("NETO")).asFloat()
                   : 0.0;
    };
    d.ConsultaVentas = [] { return vfInstancia ? vfInstancia->ConsultaActual() : QString(); };
    registro_ = std::make_unique<patron::FormaRegistrada>(kVfClase, *this);
}

TVentas::~TVentas()
{
    registro_.reset();
    if (vfInstancia == this)
        vfInstancia = nullptr;
    if (hasGlobalC()) {
        GlobalC().KardexIdVentaActual = nullptr;
        GlobalC().NetoVentaActual = nullptr;
    }
    if (hasDatosF())
        DatosF().ConsultaVentas = nullptr;
}

// ------------------------------------------------------------------ layout

void TVentas::construirEncabezado()
{
    TDatosF& d = DatosF();
    db::DataSet* ds = &d.TVentas;
    QFormLayout* f = detalle();

    auto* prefijo = vfEdit(this, "EdCodPrefijo", ds, "CODPREFIJO");
    prefijo->setMaxLength(2);
    ui::forceUpperCase(prefijo);
    auto* fecha = vfEdit(this, "EdFecha", ds, "FECHA");
    auto* asentada = vfEdit(this, "DBFecAsentad", ds, "FECASENTAD");
    asentada->setReadOnly(true);
    f->insertRow(0, QStringLiteral("Prefijo"), vfFila(this, {prefijo, vfBoton(this, "btnPrefijo"), vfEtiqueta(this, "pnanulado", QStringLiteral("ANUL."))}));
    f->addRow(QStringLiteral("Fecha"), vfFila(this, {fecha, new QLabel(QStringLiteral("Asent."), this), asentada,
                                                      vfEtiqueta(this, "lblreclamo")}));
    auto* tipoFactura = new QComboBox(this);
    tipoFactura->setObjectName(QStringLiteral("cmbTipoFactura"));
    tipoFactura->addItems({QStringLiteral("Estandar"), QStringLiteral("AIU"), QStringLiteral("Exportación"),
                           QStringLiteral("Mandato")});
    auto* pronto = new QCheckBox(QStringLiteral("Pronto Pago"), this);
    pronto->setObjectName(QStringLiteral("Chkpronto"));
    auto* exportacion = new QCheckBox(QStringLiteral("Exportación"), this);
    exportacion->setObjectName(QStringLiteral("chkexportacion"));
    ui::FieldLink::bind(exportacion, ds, QStringLiteral("EXPORTACION"));
    f->addRow(QStringLiteral("Tipo"), vfFila(this, {tipoFactura, pronto, exportacion}));
    f->addRow(QStringLiteral("Cliente"), vfFila(this, {vfEdit(this, "EdNitTer"), vfBoton(this, "BtnCliente"),
                                                        vfEtiqueta(this, "lblNomTer"), vfEtiqueta(this, "lblDireccion"),
                                                        vfEtiqueta(this, "Edcupodispon")}));
    f->addRow(QStringLiteral("Vendedor"), vfFila(this, {vfEdit(this, "EdNitTer2"), vfBoton(this, "BtnVendedor"),
                                                         vfEtiqueta(this, "lblNomTer2")}));
    f->addRow(QStringLiteral("Despachar a"), vfFila(this, {vfEdit(this, "EdDespachar"), vfBoton(this, "btnDespachar"),
                                                            vfEtiqueta(this, "lblDespachar")}));
    auto* formaPago = new QComboBox(this);
    formaPago->setObjectName(QStringLiteral("cmbFormapago"));
    formaPago->addItems({QStringLiteral("Contado"), QStringLiteral("Crédito"), QStringLiteral("Múltiples")});
    QWidget* credito = vfFila(this, {new QLabel(QStringLiteral("Plazo"), this), vfEdit(this, "DBPlazo", ds, "PLAZODIAS"),
                                     new QLabel(QStringLiteral("Vence"), this), vfEdit(this, "DBFecVen", ds, "FECVENCE")},
                              "PCredito");
    QWidget* contado = vfFila(this, {new QLabel(QStringLiteral("Banco"), this), vfEdit(this, "EdBanco"),
                                     vfBoton(this, "BtnBanco"), vfEtiqueta(this, "lblnombanco"),
                                     vfEdit(this, "DBTipDocum", ds, "TIPODOC"), vfEdit(this, "DBDocumento", ds, "DOCUMENTO")},
                              "PContado");
    f->addRow(QStringLiteral("Forma de Pago"), vfFila(this, {formaPago, credito, contado}));
    f->addRow(QStringLiteral("Centro / Área"),
              vfFila(this, {vfEtiqueta(this, "LbCentro", QStringLiteral("Centro")), vfEdit(this, "EdCentro"),
                            vfEtiqueta(this, "LbNomCentro"), vfEdit(this, "EdArea"), vfEtiqueta(this, "LbNomArea")},
                     "PnCenAre"));
    QWidget* factura = vfFila(this, {new QLabel(QStringLiteral("Factura"), this), vfEdit(this, "EdNrofactura")}, "pnFactura");
    QWidget* pp = vfFila(this, {new QLabel(QStringLiteral("Dcto. P.P."), this), vfEdit(this, "DBDescuentoPP", ds, "DESCUENTOPP")},
                         "PanelPP");
    pp->hide();
    f->addRow(QString(), vfFila(this, {factura, pp}));
    auto* obs = new QPlainTextEdit(this);
    obs->setObjectName(QStringLiteral("DBObservaciones"));
    obs->setMaximumHeight(50);
    ui::FieldLink::bind(obs, ds, QStringLiteral("OBSERV"));
    f->addRow(QStringLiteral("Observaciones"), obs);
    QWidget* ret = vfFila(this, {new QLabel(QStringLiteral("Ret. Fuente"), this), vfEdit(this, "DBRFte", ds, "RETFTE"),
                                 new QLabel(QStringLiteral("R. Iva"), this), vfEdit(this, "DBRIva", ds, "RETIVA"),
                                 new QLabel(QStringLiteral("Tipo RetFuente"), this), vfEdit(this, "EdTipoFuente"),
                                 vfBoton(this, "BtnTipoRetencion"),
                                 vfEtiqueta(this, "Label12", QStringLiteral("R. Ica")), vfEdit(this, "DBCODICA"),
                                 vfBoton(this, "BtnTipoica"), vfEtiqueta(this, "lbretica"),
                                 vfEtiqueta(this, "Label71", QStringLiteral("xM")),
                                 new QLabel(QStringLiteral("R. Cree"), this), vfEdit(this, "EdRCree"),
                                 vfBoton(this, "BtnCreeC"), vfEtiqueta(this, "DBRetCree"),
                                 new QLabel(QStringLiteral("%"), this)},
                          "pnRetenciones");
    f->addRow(QStringLiteral("Retenciones"), ret);
    QWidget* tasa = vfFila(this, {new QLabel(QStringLiteral("Tasa"), this), vfEdit(this, "DBfactorConv1", ds, "FACTORCONV"),
                                  vfEtiqueta(this, "lblMoneda")},
                           "PnTasa");
    QWidget* aiu = vfFila(this, {new QLabel(QStringLiteral("% AIU"), this), vfEdit(this, "DBEAIU", ds, "PORCUTIAIU")}, "pnlAIU");
    f->addRow(QString(), vfFila(this, {tasa, aiu}));
    tasa->hide();
    aiu->hide();
    for (const char* n : {"EdCodPrefijo", "EdCampo1", "EdFecha", "EdNitTer", "EdNitTer2", "EdBanco", "DBPlazo", "DBRFte",
                          "DBRIva", "EdTipoFuente", "DBCODICA", "EdRCree", "DBfactorConv1", "cmbTipoFactura", "Chkpronto", "EdDespachar", "cmbFormapago", "DBTipDocum",
                          "DBDocumento", "DBFecVen", "DBObservaciones", "DBDescuentoPP", "EdCentro", "EdArea", "DBEAIU"})
        hijo(QLatin1String(n))->installEventFilter(this);
    EdCampo1()->installEventFilter(this);
    connect(formaPago, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cmbFormapagoClick(); });
    connect(tipoFactura, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cmbTipoFacturaClick(); });
    connect(pronto, &QCheckBox::clicked, this, [this] { ChkprontoClick(); });
}

void TVentas::construirTotales()
{
    auto* pntot = new QWidget(this);
    pntot->setObjectName(QStringLiteral("Pntot"));
    auto* g = new QGridLayout(pntot);
    g->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* titulo;
        const char* nombre;
    } totales[] = {{"Vr. Neto", "lblVrNeto"},        {"Vr. Base", "lblVrBase"},       {"Vr. Iva", "lblVrIva"},
                   {"I.Consumo", "lblIConsumo"},     {"Vr. Total", "lblVrTotal"},     {"Retenciones", "lblRetenciones"},
                   {"Imp. ADVA", "DBText13"},        {"Vr. IPUU", "lblVrIpuu"},       {"Vr. ICUI", "lblVrIcui"},
                   {"Base Ajust.", "LblBaseAjust"},  {"Iva Ajustada", "LblIvaAjust"}, {"Total F.P.", "lblTotalFP"},
                   {"Diferencia", "lblDiferencia"}};
    int i = 0;
    for (const auto& t : totales) {
        QLabel* titulo = vfEtiqueta(pntot, t.nombre == QLatin1String("lblTotalFP")      ? "lblfp1"
                                           : t.nombre == QLatin1String("lblDiferencia") ? "lbldif"
                                           : t.nombre == QLatin1String("DBText13")      ? "Label75"
                                           : t.nombre == QLatin1String("LblBaseAjust")  ? "Label83"
                                           : t.nombre == QLatin1String("LblIvaAjust")   ? "Label84"
                                                                                        : "",
                                    QLatin1String(t.titulo));
        QLabel* valor = vfEtiqueta(pntot, t.nombre, QStringLiteral("0.00"));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(titulo, i / 5 * 2, i % 5);
        g->addWidget(valor, i / 5 * 2 + 1, i % 5);
        ++i;
    }
    detalle()->addRow(pntot);
    for (const char* n : {"lblfp1", "lblTotalFP", "lbldif", "lblDiferencia", "Label75", "DBText13", "Label83",
                          "LblBaseAjust", "Label84", "LblIvaAjust"})
        mostrarControl(n, false);
}

void TVentas::construirOpciones()
{
    auto* opciones = static_cast<QVBoxLayout*>(pnOpciones()->layout());
    const struct {
        const char* nombre;
        const char* texto;
        const char* ayuda;
        void (TVentas::*accion)();
    } botones[] = {{"BtnDisPagos", "Distribuir", "Distribuir Formas de Pago", &TVentas::BtnDisPagosClick},
                   {"btnAIU", "AIU", "Insertar Artículo AIU", &TVentas::btnAIUClick},
                   {"btnAsentar", "Asentar (F2)", "Asentar", &TVentas::btnAsentarPulsado},
                   {"btnReversar", "Reversar (F3)", "Reversar", &TVentas::ReversarF31Click},
                   {"btnanular", "Anular ", "Anular", &TVentas::btnanularPulsado},
                   {"BtnReversarRango", "Reversar Rango", "Reversar Rango de Facturas", &TVentas::BtnReversarRangoClick}};
    int pos = 0;
    for (const auto& b : botones) {
        auto* p = new QPushButton(QLatin1String(b.texto), pnOpciones());
        p->setObjectName(QLatin1String(b.nombre));
        p->setToolTip(QLatin1String(b.ayuda));
        opciones->insertWidget(pos++, p);
        const auto accion = b.accion;
        connect(p, &QPushButton::clicked, this, [this, accion] { (this->*accion)(); });
    }
    QAction* cascada = Popmenu()->addAction(QStringLiteral("Descuento General en Cascada"));
    cascada->setObjectName(QStringLiteral("DescuentoGeneralenCascada1"));
    connect(cascada, &QAction::triggered, this, [this] { DescuentoGeneralenCascada1Click(); });
    QAction* renumerar = Popmenu()->addAction(QStringLiteral("Cambiar Número de Factura"));
    renumerar->setObjectName(QStringLiteral("CambiarNmerodeFactura1"));
    renumerar->setVisible(false);
    connect(renumerar, &QAction::triggered, this, [this] { CambiarNmerodeFactura1Click(); });

    // The floating item summary of the list view.
    pnl1_ = new QWidget(this);
    pnl1_->setObjectName(QStringLiteral("pnl1"));
    auto* v = new QVBoxLayout(pnl1_);
    dbgrd1_ = new ui::DataGrid(pnl1_);
    dbgrd1_->setObjectName(QStringLiteral("dbgrd1"));
    v->addWidget(dbgrd1_);
    pnl1_->resize(497, 185);
    pnl1_->hide();
}

// ------------------------------------------------------------------ helpers

QWidget* TVentas::hijo(const QString& nombre) const
{
    return findChild<QWidget*>(nombre);
}

QLineEdit* TVentas::edit(const QString& nombre) const
{
    return findChild<QLineEdit*>(nombre);
}

QLabel* TVentas::etiqueta(const QString& nombre) const
{
    return findChild<QLabel*>(nombre);
}

void TVentas::ponerEtiqueta(const char* nombre, const QString& texto)
{
    if (QLabel* l = etiqueta(QLatin1String(nombre)))
        l->setText(texto);
    else if (QLineEdit* e = edit(QLatin1String(nombre)))
        e->setText(texto);
}

void TVentas::mostrarControl(const char* nombre, bool visible)
{
    if (QWidget* w = hijo(QLatin1String(nombre)))
        w->setVisible(visible);
}

bool TVentas::editando() const
{
    return EnEdicion(DatosF().TVentas);
}

bool TVentas::insertando() const
{
    return DatosF().TVentas.state() == db::DataSetState::Insert;
}

bool TVentas::lineaEditando() const
{
    return EnEdicion(DatosF().TDVentas);
}

QString TVentas::variable(const QString& clave) const
{
    return GlobalC().LeerVariable(clave);
}

bool TVentas::bandera(const QString& clave) const
{
    return GlobalC().LeerVariable(clave).trimmed() == QLatin1String("S");
}

long long TVentas::kardexid() const
{
    const db::DataSet& v = DatosF().TVentas;
    return v.isActive() && !v.isEmpty() ? v.field(QStringLiteral("KARDEXID")).asInt64() : 0;
}

// ------------------------------------------------------------------ frame

void TVentas::AbrirLista(bool soloHoy)
{
    const QDate hoy = Hoy();
    ventas::Condicion lista = ventas::FiltroLista();
    const int item = cboxPeriodo()->currentIndex();
    ventas::PeriodoLista periodo = item == 0   ? ventas::PeriodoLista::Todos
                                   : item == 2 ? ventas::PeriodoLista::Hoy
                                               : ventas::PeriodoLista::Actual;
    ventas::Condicion per = ventas::FiltroPeriodo(periodo, hoy);
    condicionesLista_ = lista.sql + per.sql;
    parametrosLista_ = lista.params + per.params;
    if (soloHoy && periodo != ventas::PeriodoLista::Hoy) {
        const ventas::Condicion dia = ventas::FiltroPeriodo(ventas::PeriodoLista::Hoy, hoy);
        condicionesLista_ += dia.sql;
        parametrosLista_ += dia.params;
    }
    consultaLista_ = ventas::ConsultaLista(condicionesLista_);
    db::DataSet& ds = DatosF().TVentas;
    if (ds.isActive())
        ds.close();
    ds.clearParams();
    ds.setCommandText(consultaLista_);
    for (const auto& p : parametrosLista_)
        ds.setParam(p.first, p.second);
    ds.open();
}

void TVentas::abrirLineas()
{
    TDatosF& d = DatosF();
    if (!lineasEnlazadas_) {
        enlazarDe(&d.TDVentas, QStringLiteral("DEKARDEXID"));
        lineasEnlazadas_ = true;
    }
    if (d.TVentas.isActive()) {
        if (!d.TDVentas.isActive())
            d.TDVentas.open();
        if (!d.TDVentasFP.isActive())
            d.TDVentasFP.open();
        if (!d.TDVentasDto.isActive())
            d.TDVentasDto.open();
    }
}

void TVentas::ColumnasListas()
{
    // Optional columns follow their settings.
    struct Columna {
        const char* campo;
        const char* titulo;
        int ancho;
        const char* ajuste;  // shown only when this setting is "S"; nullptr: always
    };
    const Columna lista[] = {{"CODPREFIJO", "Pr", 30, nullptr},
                             {"PREIMP", "Prefijo Impresión", 60, "GMANCODPREFIMPRESION"},
                             {"NUMERO", "Número", 70, nullptr},
                             {"FECHA", "Fecha", 75, nullptr},
                             {"NIT", "Código", 90, nullptr},
                             {"NOMBRE", "Cliente", 220, nullptr},
                             {"NETO", "Vr. Neto", 100, nullptr},
                             {"NUMPEDIDOVTA", "Pedido de Ventas", 120, "GNUMPEDIDOVTAENVTA"},
                             {"FECASENTAD", "Asentada", 75, nullptr},
                             {"NOMDESPACHA", "Despachar a", 150, "GMOSDESPACHARA"},
                             {"OBSERV", "Observación", 150, "GMOSOBSVEN"},
                             {"IMPRESA", "Impresa", 40, nullptr},
                             {"CHEQUEADO", "Chequeada", 40, "GRIDCHEQ"},
                             {"CODVEN", "Cod Vendedor", 80, "GMOSTRARVENDVEN"},
                             {"NOMVENDEDOR", "Vendedor", 150, "GMOSTRARVENDVEN"},
                             {"FORMAPAGO", "Forma Pago", 50, "GFORMAPAGOVEN"},
                             {"HORA", "Hora", 45, "GMOSHORAVEN"},
                             {"HORAASEN", "H.Asen", 45, "GMOSHORAVEN"},
                             {"PERIODO", "Periodo", 40, nullptr},
                             {"ZONATERCERO", "Zona Tercero", 100, "GMOSNOMZONA"},
                             {"ENVIADO", "Enviado", 40, "GMANFACTELEC"},
                             {"CUFE", "Cufe", 150, "GMANFACTELEC"}};
    std::vector<ui::GridColumn> columnas;
    for (const Columna& c : lista)
        if (!c.ajuste || bandera(QLatin1String(c.ajuste)))
            columnas.push_back({QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.ancho});
    DBGdDatos()->setColumns(columnas);
    const Columna lineas[] = {{"codarticulo", "Cód. Artículo", 90, nullptr},
                              {"Nomarticulo", "Artículo", 220, nullptr},
                              {"Codbodega", "Bod", 40, nullptr},
                              {"nomunidad", "Und", 40, nullptr},
                              {"CANLISTA", "Cantidad", 70, nullptr},
                              {"PRECIONETO", "Vr. Neto", 90, nullptr},
                              {"PARCVTA", "Vr. Parcial", 100, nullptr},
                              {"PORCIVA", "IVA", 40, nullptr},
                              {"VrBase", "Vr. Base", 90, "GBASEIVAFAC"},
                              {"VrIva", "Vr. IVA", 90, "GBASEIVAFAC"},
                              {"lotef", "Lote", 80, "GMUESTRALF"},
                              {"fecvenlotef", "Fecha Vencimiento", 80, "GMUESTRALF"},
                              {"codremision", "No. Remisión", 90, nullptr},
                              {"PRECIOEXCENTO", "Recargo", 70, "GAEXCENTO"},
                              {"porutil", "% Util.", 50, "GMOSTPORCRENT"}};
    columnas.clear();
    for (const Columna& c : lineas)
        if (!c.ajuste || bandera(QLatin1String(c.ajuste)))
            columnas.push_back({QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.ancho});
    if (bandera(QStringLiteral("GREFERENCIA")))
        columnas.front().title = QStringLiteral("Referencia");
    DBGdDatosDe()->setColumns(columnas);
}

void TVentas::FormShow()
{
    app::TfrmMaestraMD::FormShow();
    ColumnasListas();
    cboxBuscar()->setCurrentIndex(0);
    cboxBuscarClick();
    CboxBuscarDe()->setCurrentIndex(0);
    CboxBuscarDeClick();
    cboxPeriodo()->setCurrentIndex(2);
    cboxPeriodoClick();
    FormActivate();
}

bool TVentas::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return app::TfrmMaestraMD::event(e);
}

void TVentas::FormActivate()
{
    TGlobalC& g = GlobalC();
    g.FormaFacturacion = QStringLiteral("VENTA");
    mostrarControl("pnRetenciones", bandera(QStringLiteral("GRETENFAC")) &&
                                        Texto(QStringLiteral("EdCodPrefijo")).trimmed() != QLatin1String("ND"));
    const bool usuarioDcto = bandera(QStringLiteral("GNOMODDESC") + g.NombreUsuario);
    if (QWidget* w = hijo(QStringLiteral("DBDcto")))
        w->setEnabled(!bandera(QStringLiteral("GDCTOXART")) && !usuarioDcto);
    if (QWidget* w = hijo(QStringLiteral("cmbTipund")))
        w->setEnabled(!bandera(QStringLiteral("GTIPOUNDFIJO")));
    const bool cascada = bandera(QStringLiteral("GDCTOCASCADA"));
    mostrarControl("DBDcto2", cascada);
    mostrarControl("DBDcto3", cascada);
    if (QAction* a = Popmenu()->findChild<QAction*>(QStringLiteral("DescuentoGeneralenCascada1")))
        a->setVisible(cascada);
    QString inc = variable(QStringLiteral("GIMPCONSUMOFAC"));
    if (inc.trimmed().isEmpty())
        inc = variable(QStringLiteral("GIMPCONSUMO"));
    mostrarControl("DBiconsumo", inc.trimmed() == QLatin1String("S"));
    if (QWidget* w = hijo(QStringLiteral("DBiconsumo")))
        w->setEnabled(!bandera(QStringLiteral("GIMPCONSFIJO")));
    mostrarControl("PnDajus", bandera(QStringLiteral("GMANEJADAJUS")));
    mostrarControl("DBExcento", bandera(QStringLiteral("GAEXCENTO")));
    if (QWidget* w = hijo(QStringLiteral("DBVrUnidad")))
        w->setEnabled(!bandera(QStringLiteral("GPRECFIJOS")));
    if (QWidget* w = hijo(QStringLiteral("edPorcIva")))
        w->setEnabled(!bandera(QStringLiteral("GIVAFIJO")));
    if (QWidget* w = hijo(QStringLiteral("EdCodPrefijo")))
        w->setEnabled(!bandera(QStringLiteral("GPREFACFIJO")));
    if (QWidget* w = hijo(QStringLiteral("EdNitTer2")))
        w->setEnabled(!bandera(QStringLiteral("GVENFIJO")));
    if (QWidget* w = hijo(QStringLiteral("cmbFormapago")))
        w->setEnabled(!bandera(QStringLiteral("GPAGOFIJOFACT")));
    const bool tasa = bandera(QStringLiteral("GTASACONVVTAS"));
    mostrarControl("EdTasaConvDet", tasa);
    mostrarControl("PnTasa", tasa);
    ponerEtiqueta("lblMoneda", variable(QStringLiteral("GMONEDAEXT")));
    mostrarControl("lblsumcantidad", bandera(QStringLiteral("GMOSCANTOTART")));
    mostrarControl("pnlAIU", bandera(QStringLiteral("GMANAIU")));
    mostrarControl("btnAIU", bandera(QStringLiteral("GMANAIU")));
    mostrarControl("ChkExcIva", bandera(QStringLiteral("GMANDEC2694")));
}

void TVentas::cboxPeriodoClick()
{
    // The conditions only: the list is requeried by the next search, under the new period.
    const int item = cboxPeriodo()->currentIndex();
    const ventas::PeriodoLista periodo = item == 0   ? ventas::PeriodoLista::Todos
                                         : item == 2 ? ventas::PeriodoLista::Hoy
                                                     : ventas::PeriodoLista::Actual;
    const ventas::Condicion lista = ventas::FiltroLista();
    const ventas::Condicion per = ventas::FiltroPeriodo(periodo, Hoy());
    condicionesLista_ = lista.sql + per.sql;
    parametrosLista_ = lista.params + per.params;
    abrirLineas();
    app::TfrmMaestraMD::cboxPeriodoClick();
}

void TVentas::btnListaClick()
{
    app::TfrmMaestraMD::btnListaClick();
    TDatosF& d = DatosF();
    if (vistaGrid()) {
        if (d.TVentas.isActive() && d.TVentas.state() == db::DataSetState::Browse)
            d.TVentas.refresh();
    } else {
        pnl1_->hide();
        MostrarDatosEncabezado();
        for (db::DataSet* ds : {&d.TDVentas, &d.TDVentasFP, &d.TDVentasDto})
            if (ds->isActive() && ds->state() == db::DataSetState::Browse && !ds->isEmpty())
                ds->first();
        MostrarDatosLinea();
        mostrarControl("PnTallaColor", bandera(QStringLiteral("GLOTETALLACOLOR")));
        MostrarConceptoDto();
        MostrarRet();
    }
}

bool TVentas::FormKeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (vistaGrid() && pnl1_->isVisible())
        pnl1_->hide();
    if (key == Qt::Key_D && mods == Qt::ControlModifier && !editando() &&
        (DBGdDatos()->hasFocus() || DBGdDatosDe()->hasFocus())) {
        DescuentoGeneralLista();
        return true;
    }
    if ((key == Qt::Key_F2 || key == Qt::Key_F3) && mods == Qt::NoModifier && !editando()) {
        if (key == Qt::Key_F2)
            AsentarF21Click();
        else
            ReversarF31Click();
        return true;
    }
    return app::TfrmMaestraMD::FormKeyDown(key, mods);
}

bool TVentas::ValidarFecBloqUsu(bool modoNavegador)
{
    const QDate fecha = DatosF().TVentas.field(QStringLiteral("FECHA")).asDate();
    if (!ventas::FechaBloqueadaUsuario(fecha))
        return true;
    dialogs::current().information(QStringLiteral("Usuario bloqueado para facturación en esta fecha"));
    if (modoNavegador && editando()) {
        DBNavigator()->btnClick(ui::DBNavigator::Cancel);
        if (!vistaGrid())
            btnListaClick();
    }
    return false;
}

bool TVentas::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    if (b == ui::DBNavigator::Post && !ValidarFecBloqUsu(true))
        return false;
    if (!app::TfrmMaestraMD::DBNavigatorBeforeAction(b))
        return false;
    return reglasNavegador(b);
}

void TVentas::DBNavigatorClick(ui::DBNavigator::Button b)
{
    app::TfrmMaestraMD::DBNavigatorClick(b);
    abrirLineas();
    if (b == ui::DBNavigator::Insert)
        DespuesInsertar();
    else if (b == ui::DBNavigator::Edit)
        DespuesEditar();
    else
        MostrarDatosEncabezado();
}

bool TVentas::FilaRevisada(int fila)
{
    if (!hasDatosF())
        return false;
    const db::DataSet& ds = DatosF().TVentas;
    const int f = ds.isActive() ? ds.fieldIndex(QStringLiteral("REVISADO")) : -1;
    return f >= 0 && fila >= 0 && fila < ds.recordCount() &&
           ds.value(fila, f).toString().trimmed() == QLatin1String("S");
}

void TVentas::DBGdDatosCellClick()
{
    MostrarResumenArticulos();
}

void TVentas::MostrarResumenArticulos()
{
    if (!bandera(QStringLiteral("GMOSRESART")) || !vistaGrid() || kardexid() == 0) {
        pnl1_->hide();
        return;
    }
    TDatosC& dc = DatosC();
    db::DataSet& q = dc.QGeneral;
    if (q.isActive())
        q.close();
    q.clearParams();
    q.setCommandText(QStringLiteral("SELECT M.CODIGO, M.DESCRIP, B.CODIGO AS BODEGA, D.* FROM DEKARDEX D "
                                    "LEFT JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN BODEGA B ON B.BODID = D.BODID "
                                    "WHERE D.KARDEXID = :K ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("K"), kardexid());
    q.open();
    dbgrd1_->setDataSet(&q);
    if (!pnl1_->isVisible()) {
        pnl1_->resize(497, 185);
        pnl1_->move(qMax(0, width() - 30 - 497), 10);
    }
    pnl1_->show();
    pnl1_->raise();
}

// ------------------------------------------------------------------ the owning form

QString TVentas::Texto(const QString& control) const
{
    if (QLineEdit* e = edit(control))
        return e->text();
    if (QLabel* l = etiqueta(control))
        return l->text();
    if (auto* c = findChild<QComboBox*>(control))
        return c->currentText();
    return QString();
}

void TVentas::Enfocar(const QString& control)
{
    if (control.isEmpty()) {
        setFocus();
        return;
    }
    QWidget* w = hijo(control);
    if (!w)
        return;
    for (int i = 0; i < paginas()->count(); ++i)
        if (paginas()->widget(i)->isAncestorOf(w))
            paginas()->setCurrentIndex(i);
    w->setFocus();
}

void TVentas::Actualizar(const QString& rutina)
{
    if (rutina == QLatin1String("MostrarDatosEncabezado"))
        MostrarDatosEncabezado();
    else if (rutina == QLatin1String("MostrarTotalFP"))
        MostrarTotalFP();
    else if (rutina == QLatin1String("MostrarDif"))
        MostrarDif();
    else if (rutina == QLatin1String("MostrarDatosLinea"))
        MostrarDatosLinea();
    else if (rutina == QLatin1String("MostrarDatosFormaPago"))
        MostrarDatosFormaPago();
    else if (rutina == QLatin1String("MostrarConceptoDto"))
        MostrarConceptoDto();
    else if (rutina == QLatin1String("EdNrofacturaExit"))
        EdNrofacturaExit();
}

bool TVentas::Visible(const QString& control) const
{
    if (control.isEmpty())
        return isVisible() && !vistaGrid();
    QWidget* w = hijo(control);
    return w && w->isVisibleTo(const_cast<TVentas*>(this)) && !w->isHidden();
}

void TVentas::PresionarNavegador(const QString& navegador, const QString& boton)
{
    ui::DBNavigator* nav = navegador == QLatin1String("DBNavigatorDe")    ? DBNavigatorDe()
                           : navegador == QLatin1String("DBNavigatorDe1") ? navFP_
                           : navegador == QLatin1String("DBNavigatorDe2") ? navDto_
                                                                         : DBNavigator();
    if (!nav || !nav->dataSet() || !nav->dataSet()->isActive())
        return;
    if (boton == QLatin1String("Insert"))
        nav->btnClick(ui::DBNavigator::Insert);
    else if (boton == QLatin1String("Cancel"))
        nav->btnClick(ui::DBNavigator::Cancel);
    else if (boton == QLatin1String("Refresh")) {
        nav->dataSet()->refresh();
        // A line written by its save rule changes the header's totals.
        if (nav == DBNavigator())
            MostrarTotales();
    }
}

void TVentas::PonerTexto(const QString& control, const QString& texto)
{
    if (QLineEdit* e = edit(control))
        e->setText(texto);
    else if (QLabel* l = etiqueta(control))
        l->setText(texto);
}

void TVentas::ElegirItem(const QString& combo, int indice)
{
    if (auto* c = findChild<QComboBox*>(combo))
        c->setCurrentIndex(indice);
}

void TVentas::Mostrar(const QString& control, bool visible)
{
    if (QWidget* w = hijo(control))
        w->setVisible(visible);
}

int TVentas::ItemElegido(const QString& combo) const
{
    if (auto* c = findChild<QComboBox*>(combo))
        return c->currentIndex();
    return -1;
}

bool TVentas::Marcado(const QString& control) const
{
    if (auto* c = findChild<QCheckBox*>(control))
        return c->isChecked();
    return false;
}

void TVentas::MostrarPagina(const QString& pagina)
{
    if (pagina == QLatin1String("Pagina2") && pagina2_)
        paginas()->setCurrentWidget(pagina2_);
    else if (pagina == QLatin1String("pagina1"))
        paginas()->setCurrentWidget(pagina1());
}

bool TVentas::Habilitado(const QString& control) const
{
    QWidget* w = hijo(control);
    if (!w || !w->isEnabled())
        return false;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return !e->isReadOnly();
    return true;
}

bool TVentas::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const QString n = watched->objectName();
        static const QHash<QString, void (TVentas::*)()> salidas = {
            {QStringLiteral("EdCodPrefijo"), &TVentas::EdCodPrefijoExit},
            {QStringLiteral("EdCampo1"), &TVentas::EdCampo1Exit},
            {QStringLiteral("EdFecha"), &TVentas::EdFechaExit},
            {QStringLiteral("EdNitTer"), &TVentas::EdNitTerExit},
            {QStringLiteral("EdNitTer2"), &TVentas::EdNitTer2Exit},
            {QStringLiteral("EdBanco"), &TVentas::EdBancoExit},
            {QStringLiteral("EdDespachar"), &TVentas::EdDespacharExit},
            {QStringLiteral("EdCentro"), &TVentas::EdCentroExit},
            {QStringLiteral("EdArea"), &TVentas::EdAreaExit},
            {QStringLiteral("DBEAIU"), &TVentas::DBEAIUExit},
            {QStringLiteral("DBPlazo"), &TVentas::DBPlazoExit},
            {QStringLiteral("DBRFte"), &TVentas::DBRFteExit},
            {QStringLiteral("DBRIva"), &TVentas::DBRIvaExit},
            {QStringLiteral("DBCODICA"), &TVentas::DBCODICAExit},
            {QStringLiteral("EdRCree"), &TVentas::EdRCreeExit},
            {QStringLiteral("EdCampo1De2"), &TVentas::EdCampo1De2Exit},
            {QStringLiteral("Edpedido"), &TVentas::EdpedidoExit},
            {QStringLiteral("EdNrofactura"), &TVentas::EdNrofacturaExit},
            {QStringLiteral("DBBaseret"), &TVentas::DBBaseretExit},
            {QStringLiteral("DBPorcRet"), &TVentas::DBPorcRetExit},
            {QStringLiteral("EdArticulo"), &TVentas::EdArticuloExit},
            {QStringLiteral("EdBodega"), &TVentas::EdBodegaExit},
            {QStringLiteral("DBCantidad"), &TVentas::DBCantidadExit},
            {QStringLiteral("DBVrUnidad"), &TVentas::DBVrUnidadExit},
            {QStringLiteral("DBDcto"), &TVentas::DBDctoExit},
            {QStringLiteral("DBDcto2"), &TVentas::DBDcto2Exit},
            {QStringLiteral("DBDcto3"), &TVentas::DBDcto3Exit},
            {QStringLiteral("edPorcIva"), &TVentas::edPorcIvaExit},
            {QStringLiteral("DBExcento"), &TVentas::DBExcentoExit},
            {QStringLiteral("DBiconsumo"), &TVentas::DBiconsumoExit},
            {QStringLiteral("DBPreciobase"), &TVentas::DBPreciobaseExit},
            {QStringLiteral("DbDAjuste"), &TVentas::DbDAjusteExit},
            {QStringLiteral("EdTasaConvDet"), &TVentas::EdTasaConvDetExit},
            {QStringLiteral("EdFormaPago"), &TVentas::EdFormaPagoExit},
            {QStringLiteral("EdValor"), &TVentas::EdValorExit},
            {QStringLiteral("EdTerFP"), &TVentas::EdTerFPExit},
            {QStringLiteral("DBPlazoFP"), &TVentas::DBPlazoFPExit},
        };
        const auto it = salidas.constFind(n);
        if (it != salidas.cend()) {
            // The exit reads the record: what was typed reaches it first.
            if (ui::FieldLink* link = ui::FieldLink::of(qobject_cast<QWidget*>(watched)))
                link->commit();
            // A refusal inside an exit handler ends the handler, never the event loop.
            try {
                (this->*it.value())();
            } catch (const db::Abort&) {
            } catch (const db::Error& e) {
                dialogs::current().error(e.message());
            }
        }
    } else if (event->type() == QEvent::FocusIn && watched->objectName() == QLatin1String("EdValor")) {
        EdValorEnter();
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString n = watched->objectName();
        if ((n == QLatin1String("DBVrUnidad") || n == QLatin1String("DBCantidad") || n == QLatin1String("EdTasaConvDet")) &&
            (k->modifiers() & Qt::ControlModifier) && CambioPrecio(k->key(), k->modifiers()))
            return true;
        if (k->key() == Qt::Key_Space && !(k->modifiers() & Qt::ControlModifier)) {
            static const QStringList conSelector = {
                QStringLiteral("EdCodPrefijo"), QStringLiteral("EdNitTer"), QStringLiteral("EdNitTer2"),
                QStringLiteral("EdDespachar"),  QStringLiteral("EdBanco"),  QStringLiteral("EdBodega"),
                QStringLiteral("EdFormaPago")};
            auto* e = qobject_cast<QLineEdit*>(watched);
            if (conSelector.contains(n) || (n == QLatin1String("EdArticulo") && e && e->text().trimmed().isEmpty())) {
                Seleccionar(n);
                return true;
            }
        }
        if (TeclaRetencion(watched, k) || TeclaOrigen(watched, k) || TeclaTasa(watched, k) || TeclaCampo(watched, k))
            return true;
        if (!k->text().isEmpty() && !(k->modifiers() & Qt::ControlModifier)) {
            const QChar c = k->text().at(0);
            if (n == QLatin1String("DBiconsumo") && c.isPrint() && !TeclaIconsumoAceptada(c))
                return true;
            if (n == QLatin1String("EdTasaConvDet") && c.isPrint())
                if (auto* e = qobject_cast<QLineEdit*>(watched); e && !TeclaTasaAceptada(c, e->text()))
                    return true;
        }
    }
    return app::TfrmMaestraMD::eventFilter(watched, event);
}

void registrarFormaVentas()
{
    // The menu module keeps the one instance of the form.
    app::registrarForma(QStringLiteral("TVentas"), [] { return static_cast<QWidget*>(new TVentas()); });
}

} // namespace sales
