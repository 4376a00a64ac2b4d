#include "masters/items/ui/U_Articulos.h"
#include "masters/items/ui/U_ArticulosClasificacion.h"
#include "masters/lotes/ui/LotesForms.h"

#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "sales/U_BusquedaArticulos.h"
#include "masters/items/U_PreciosArticulo.h"
#include "masters/items/U_VistasArticulo.h"
#include "sales/U_DatosFAuxInv.h"
#include "services/U_GlobalC.h"

#include "app/KVR_Libreria.h"
#include "app/ui/U_GlobalM.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "ui/FieldLink.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace masters {

namespace {

const char* const kNumeros[] = {"EdExisMinima", "EdExisMaxima", "edimpuesto", "edporcIco", "Edcosinforma", "Edcostounit",
                                "edPreciominD", "edPreciominM", "EdDescMax", "EdCosIndFab"};

QString dosDecimales(double v)
{
    return FormatoPrecio(v);
}

bool esPrecio(const QString& n, QString* familia = nullptr)
{
    for (const char* f : {"EdPrecioM", "EdPrecio"}) {
        if (n.startsWith(QLatin1String(f)) && n.size() == int(qstrlen(f)) + 1 && n.back().isDigit()) {
            if (familia)
                *familia = QLatin1String(f);
            return true;
        }
    }
    return false;
}

} // namespace

TArticulos::TArticulos(QWidget* parent) : app::TfrmMaestra(parent)
{
    setObjectName(QStringLiteral("TArticulos"));
    setWindowTitle(QStringLiteral("Artículos"));
    TDatosF& d = DatosF();
    // The list starts with the system item of the branch; searches fill it.
    abrirInicial();
    enlazar(&d.TMaterial, QStringLiteral("CODIGO"));
    setEtiquetaCampo1(QStringLiteral("Código"));
    EdCampo1()->setMaxLength(25);
    construir();
    clasificacion::Instalar(this);
    crearMenu();
    DBGdDatos()->setColumns({{"CODIGO", "Código"},           {"DESCRIP", "Nombre"},       {"UNIDAD", "Unidad"},
                             {"REFERENCIA", "Referencia"},   {"precio1", "Precio"},       {"precio2", "Precio"},
                             {"precio3", "Precio"},          {"precio4", "Precio"},       {"precio5", ""},
                             {"preciom1", "Precio Mayor"},   {"preciom2", "Precio Mayor"}, {"preciom3", "Precio Mayor"},
                             {"preciom4", "Precio Mayor"},   {"preciom5", "Precio Mayor"}, {"existenc", "Existencia"},
                             {"nomgrupo", "Grupo"},          {"ubicacion", "Ubicacion"},  {"CODBARRA", "Código de Barras"},
                             {"PORVIVA", "% IVA"},           {"nomMarca", "MARCA"},       {"ubicacion", "Ubicación"}});
    cboxBuscar()->addItems({QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Grupo:Articulo"),
                            QStringLiteral("Referencia"), QStringLiteral("Marca"), QStringLiteral("Ubicación")});
    cboxBuscar()->setCurrentIndex(0);
    cboxBuscarClick();
    registro_ = new patron::FormaRegistrada(QLatin1String(TDatosFAuxInv::kFormaArticulos), *this);
    // Stock per branch, variants, combos and prices of the current item.
    instalarAccionesArticulo(this, [] {
        db::DataSet& ds = DatosF().TMaterial;
        return ds.isActive() && !ds.isEmpty() ? ds.field(QStringLiteral("MATID")).asString() : QString();
    });
}

TArticulos::~TArticulos()
{
    delete registro_;
}

void TArticulos::abrirInicial()
{
    db::DataSet& ds = DatosF().TMaterial;
    ds.close();
    ds.clearParams();
    ds.setCommandText(TDatosF::ConsultaArticulo(QStringLiteral(" AND M.MATID = 1")));
    ds.setParam(QStringLiteral("SUCID"), GlobalC().SucursalActual);
    ds.open();
    ultimaConsulta_.sql = ds.commandText();
    ultimaConsulta_.params = {qMakePair(QStringLiteral("SUCID"), QVariant(GlobalC().SucursalActual))};
}

QLineEdit* TArticulos::caja(const char* nombre, int largo, bool mayusculas)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    if (mayusculas)
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
    e->installEventFilter(this);
    return e;
}

QLineEdit* TArticulos::cajaCampo(const char* nombre, const char* campo, int largo, bool mayusculas)
{
    QLineEdit* e = caja(nombre, largo, mayusculas);
    ui::FieldLink::bind(e, &DatosF().TMaterial, QLatin1String(campo));
    return e;
}

void TArticulos::construir()
{
    QFormLayout* f = detalle();
    auto fila = [this](std::initializer_list<QWidget*> ws) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* x : ws)
            h->addWidget(x);
        return w;
    };
    auto etiqueta = [this](const char* nombre) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    auto combo = [this](const char* nombre, const QStringList& entradas) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(nombre));
        c->addItems(entradas);
        c->installEventFilter(this);
        return c;
    };
    auto marca = [this](const char* nombre, const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QLatin1String(nombre));
        return c;
    };

    f->addRow(QStringLiteral("Actualizado"), caja("edFechaAct", 10));
    f->addRow(QStringLiteral("Nombre"), cajaCampo("DBNombre", "DESCRIP", 250, true));
    f->addRow(QString(), marca("CkInactivo", QStringLiteral("Inactivo")));
    LbNomGrupo_ = etiqueta("LbNomGrupo");
    f->addRow(QStringLiteral("Grupo"), fila({caja("EdGrupo", 8), LbNomGrupo_}));
    f->addRow(QStringLiteral("Grupo Contable"), fila({caja("EdGrupoCont", 10), etiqueta("LbNomGrupoCont")}));
    LbIva_ = etiqueta("LbIva");
    f->addRow(QStringLiteral("Tipo de IVA"), fila({caja("EdIva", 6), LbIva_}));
    f->addRow(QStringLiteral("Unidad"), fila({cajaCampo("DBUnidad", "UNIDAD", 8, true), new QLabel(QStringLiteral("Mayor"), this),
                                             cajaCampo("DBUniMay", "UNIMAY", 8, true)}));
    f->addRow(QStringLiteral("Factor"), fila({cajaCampo("DBFactor", "FACTOR", 8, false), new QLabel(QStringLiteral("Global"), this),
                                             cajaCampo("DBFactorglb", "FACTORGLB", 11, false)}));
    f->addRow(QStringLiteral("Línea"), fila({caja("EdLinea", 6), etiqueta("lbnomlinea")}));
    f->addRow(QStringLiteral("Tipo de Material"),
              combo("CmbTipoMaterial", {"Materia Prima", "Mano de Obra", "Equipo", "Producto Proceso", "Producto Terminado",
                                        "Administrativo", "Actividad"}));
    f->addRow(QStringLiteral("Tipo de Serial"), combo("cmbtiposerial", {"Serial", "Lote", "Ninguno"}));
    f->addRow(QStringLiteral("Departamento"), fila({caja("EdDptoArt", 6), etiqueta("lbldescripdptoart")}));
    f->addRow(QStringLiteral("Beneficio"), combo("CmbConBen", {"Sin Beneficio", "Con Beneficio"}));
    f->addRow(QStringLiteral("Marca"), fila({caja("edmarca", 10, true), etiqueta("lbMarca")}));

    PaginaDatos_ = new QTabWidget(this);
    PaginaDatos_->setObjectName(QStringLiteral("PaginaDatos"));
    // Page 0: information.
    auto* p0 = new QWidget(this);
    p0->setObjectName(QStringLiteral("Pagina3"));
    auto* l0 = new QFormLayout(p0);
    existencias_ = new QGroupBox(QStringLiteral(" Existencias "), p0);
    existencias_->setObjectName(QStringLiteral("GbExistencias"));
    auto* le = new QFormLayout(existencias_);
    existencia_ = etiqueta("existencia");
    le->addRow(QStringLiteral("Total"), existencia_);
    le->addRow(QStringLiteral("Mínima"), caja("EdExisMinima"));
    le->addRow(QStringLiteral("Máxima"), caja("EdExisMaxima"));
    l0->addRow(existencias_);
    BtnExistencia_ = new QPushButton(QStringLiteral("Existencia por Bodega"), p0);
    BtnExistencia_->setObjectName(QStringLiteral("BtnExistencia"));
    connect(BtnExistencia_, &QPushButton::clicked, this, [this] { BtnExistenciaClick(); });
    l0->addRow(BtnExistencia_);
    l0->addRow(QStringLiteral("Costos Ind. de Fabricación %"), caja("EdCosIndFab"));
    l0->addRow(QStringLiteral("Horas de Servicio"), cajaCampo("Edhorasserv", "HORASSERV", 11, false));
    PaginaDatos_->addTab(p0, QStringLiteral("  &Información"));
    // Page 1: characteristics.
    auto* p1 = new QWidget(this);
    p1->setObjectName(QStringLiteral("Pagina1"));
    auto* l1 = new QFormLayout(p1);
    l1->addRow(QStringLiteral("Código de Barras"), cajaCampo("DBCodBarras", "CODBARRA", 40, true));
    l1->addRow(QStringLiteral("Referencia"), cajaCampo("DBReferencia", "REFERENCIA", 12, true));
    l1->addRow(QStringLiteral("Peso"), cajaCampo("DBPeso", "PESO", 6, false));
    l1->addRow(QStringLiteral("Comisión"), cajaCampo("DBComision", "COMISION", 10, false));
    l1->addRow(QStringLiteral("% Comisión"), cajaCampo("DBPORCOMISION", "PORCOMISION", 13, false));
    l1->addRow(QStringLiteral("Imp. Consumo"), fila({caja("edimpuesto"), caja("edporcIco")}));
    l1->addRow(QStringLiteral("INC"), cajaCampo("DBINC", "INC", 40, false));
    l1->addRow(QStringLiteral("Observaciones"), caja("EdObservaciones", 250));
    l1->addRow(QStringLiteral("Ubicación"), caja("edubicacion", 40, true));
    l1->addRow(QStringLiteral("Factor Puntos"), fila({caja("EdFactor"), combo("CRedime", {"S", "N"})}));
    // Classification and tax boxes: shown and kept, so a save writes back what the item holds.
    l1->addRow(QStringLiteral("Medida / Color"), fila({caja("EdMedida", 50, true), caja("Edcolor", 2, true)}));
    l1->addRow(QStringLiteral("Subpartida Arancelaria"), caja("EdSubAran", 30, true));
    l1->addRow(QStringLiteral("Unidades (Detal / Mayor)"), fila({caja("EdUnidad", 10, true), caja("EdUnidadM", 10, true)}));
    l1->addRow(QStringLiteral("Tipo de Bien / Bien o Servicio"), fila({caja("EdTipoBien", 10, true), caja("EdBienServicio", 20, true)}));
    l1->addRow(QString(), fila({marca("ChkUnidadAux", QStringLiteral("Manejo Unidad Auxiliar")), marca("chkIPUU", QStringLiteral("IPUU")),
                                marca("ChkICUI", QStringLiteral("ICUI")), marca("ChkImpBaseExent", QStringLiteral("Impuesto como base exenta."))}));
    l1->addRow(QString(), fila({marca("ChkSoloINC", QStringLiteral("Solo Impuestos INC")), marca("ChkINCAsumido", QStringLiteral("INC Asumido"))}));
    l1->addRow(QStringLiteral("Canal / Unidad Medicamento"),
               fila({combo("cmbCanal", {"", "Comercial", "Institucional"}),
                     combo("cmbUnidMed", {"", "A: Presentación Comercial", "B: Unidad de Embalaje", "C: Unidad de Dispensación",
                                          "D: Unidad de concentración"})}));
    l1->addRow(QStringLiteral("Resolución 162"), combo("CmbResMinAg", {"Ninguno", "Agricola", "Pecuario"}));
    // Paths keep their case: they name files.
    l1->addRow(QStringLiteral("Foto"), cajaCampo("DBRutaFoto", "RUTAFOTO", 250, false));
    l1->addRow(QStringLiteral("Ficha Técnica"), cajaCampo("DBRutaFicha", "RUTAFICHA", 250, false));
    PaginaDatos_->addTab(p1, QStringLiteral("  &Características"));
    // Page 2: prices and costs.
    auto* p2 = new QWidget(this);
    p2->setObjectName(QStringLiteral("Pagina4"));
    auto* l2 = new QVBoxLayout(p2);
    gprecios_ = new QGroupBox(p2);
    gprecios_->setObjectName(QStringLiteral("gprecios"));
    auto* gp = new QGridLayout(gprecios_);
    Pnlnvdef_ = new QWidget(p2);
    Pnlnvdef_->setObjectName(QStringLiteral("Pnlnvdef"));
    auto* gd = new QGridLayout(Pnlnvdef_);
    gp->addWidget(new QLabel(QStringLiteral("Detal"), this), 1, 0);
    gp->addWidget(new QLabel(QStringLiteral("Mayor"), this), 2, 0);
    gd->addWidget(new QLabel(QStringLiteral("Dcto. %"), this), 1, 0);
    gd->addWidget(new QLabel(QStringLiteral("Escala"), this), 2, 0);
    gd->addWidget(new QLabel(QStringLiteral("Factor"), this), 3, 0);
    gd->addWidget(new QLabel(QStringLiteral("Divisor"), this), 4, 0);
    for (int n = 1; n <= 5; ++n) {
        gp->addWidget(new QLabel(QStringLiteral("Lista %1").arg(n), this), 0, n);
        gp->addWidget(caja(QStringLiteral("EdPrecio%1").arg(n).toLatin1().constData()), 1, n);
        gp->addWidget(caja(QStringLiteral("EdPrecioM%1").arg(n).toLatin1().constData()), 2, n);
        gd->addWidget(caja(QStringLiteral("EdDescuento%1").arg(n).toLatin1().constData()), 1, n);
        QLineEdit* escala = caja(QStringLiteral("EdEscalaMin%1").arg(n).toLatin1().constData());
        escala->setToolTip(QStringLiteral("Cantidad Minima para precio %1").arg(n));
        gd->addWidget(escala, 2, n);
        gd->addWidget(caja(QStringLiteral("EdFactor%1").arg(n).toLatin1().constData()), 3, n);
        gd->addWidget(caja(QStringLiteral("EdDivisor%1").arg(n).toLatin1().constData()), 4, n);
    }
    l2->addWidget(gprecios_);
    l2->addWidget(Pnlnvdef_);
    auto* minimos = new QWidget(p2);
    auto* lm = new QFormLayout(minimos);
    lm->addRow(QStringLiteral("Precio Mínimo al Detal"), caja("edPreciominD"));
    lm->addRow(QStringLiteral("Precio Mínimo al Mayor"), caja("edPreciominM"));
    lm->addRow(QStringLiteral("Descuento Máximo %"), caja("EdDescMax", 3));
    l2->addWidget(minimos);
    gpcostos_ = new QGroupBox(p2);
    gpcostos_->setObjectName(QStringLiteral("gpcostos"));
    auto* lc = new QFormLayout(gpcostos_);
    lc->addRow(QStringLiteral("Costo Informativo"), caja("Edcosinforma"));
    lc->addRow(QStringLiteral("Valor Unitario"), caja("Edcostounit"));
    lc->addRow(QStringLiteral("Costo Prom. Actual"), etiqueta("costopromedio"));
    lc->addRow(QStringLiteral("Último Costo Compra"), etiqueta("ultimocosto"));
    l2->addWidget(gpcostos_);
    PaginaDatos_->addTab(p2, QStringLiteral("  &Precios y Costos"));
    // Page 3: pharmacy.
    auto* p3 = new QWidget(this);
    p3->setObjectName(QStringLiteral("TabSheet1"));
    auto* l3 = new QFormLayout(p3);
    l3->addRow(QStringLiteral("CUMS"), cajaCampo("DBCodCums", "CODCUMS", 9, true));
    l3->addRow(QStringLiteral("Principio Activo"), cajaCampo("DBPrinActivo", "PRINCIPIOACT", 60, true));
    PaginaDatos_->addTab(p3, QStringLiteral("Farmacia"));
    PaginaDatos_->setCurrentIndex(2);
    f->addRow(PaginaDatos_);

    // Enter moves on along a fixed chain; the classification path (clasificacion::Instalar) is seen first.
    const char* const cadena[][2] = {
        {"EdCampo1", "edFechaAct"},     {"edFechaAct", "DBNombre"},        {"EdIva", "DBUnidad"},
        {"DBUnidad", "DBUniMay"},       {"DBFactor", "DBFactorglb"},       {"DBFactorglb", "EdLinea"},
        {"EdDptoArt", "edmarca"},       {"DBCodBarras", "DBReferencia"},   {"DBReferencia", "DBPeso"},
        {"DBPeso", "DBComision"},       {"DBComision", "DBPORCOMISION"},   {"edimpuesto", "edporcIco"},
        {"EdExisMinima", "EdExisMaxima"}, {"EdExisMaxima", "Edhorasserv"}, {"EdFactor", "DBRutaFicha"},
        {"EdPrecioM5", "EdDescuento1"}, {"EdDescuento5", "EdEscalaMin1"},  {"EdEscalaMin5", "EdFactor1"},
        {"EdFactor5", "EdDivisor1"},    {"EdDivisor5", "edPreciominD"},    {"edPreciominD", "edPreciominM"},
        {"edPreciominM", "EdDescMax"},  {"EdDescMax", "Edcosinforma"},     {"Edcosinforma", "Edcostounit"},
        {"Edcostounit", "DBCodCums"},   {"EdCosIndFab", "Edhorasserv"},
    };
    for (const auto& c : cadena)
        siguiente_.insert(QLatin1String(c[0]), QLatin1String(c[1]));
    for (int n = 1; n <= 5; ++n) {
        siguiente_.insert(QStringLiteral("EdPrecio%1").arg(n), QStringLiteral("EdPrecioM%1").arg(n));
        if (n < 5) {
            siguiente_.insert(QStringLiteral("EdPrecioM%1").arg(n), QStringLiteral("EdPrecio%1").arg(n + 1));
            for (const char* fam : {"EdDescuento", "EdEscalaMin", "EdFactor", "EdDivisor"})
                siguiente_.insert(QLatin1String(fam) + QString::number(n), QLatin1String(fam) + QString::number(n + 1));
        }
    }
    EdCampo1()->installEventFilter(this);
}

// ------------------------------------------------------------------ owning form

QString TArticulos::Texto(const QString& control) const
{
    if (control == QLatin1String("EdCampo1"))
        return EdCampo1()->text();
    if (auto* e = findChild<QLineEdit*>(control))
        return e->text();
    if (auto* c = findChild<QComboBox*>(control))
        return c->currentText();
    return QString();
}

void TArticulos::Enfocar(const QString& control)
{
    if (control.isEmpty()) {
        setFocus();
        return;
    }
    if (auto* w = control == QLatin1String("EdCampo1") ? EdCampo1() : findChild<QWidget*>(control))
        w->setFocus();
}

void TArticulos::Actualizar(const QString& rutina)
{
    if (rutina == QLatin1String("ActualizalockupArticulos"))
        ActualizalockupArticulos();
}

void TArticulos::PonerTexto(const QString& control, const QString& texto)
{
    if (auto* e = control == QLatin1String("EdCampo1") ? EdCampo1() : findChild<QLineEdit*>(control))
        e->setText(texto);
}

bool TArticulos::Marcado(const QString& control) const
{
    auto* c = findChild<QCheckBox*>(control);
    return c && c->isChecked();
}

int TArticulos::ItemElegido(const QString& control) const
{
    auto* c = findChild<QComboBox*>(control);
    return c ? c->currentIndex() : -1;
}

void TArticulos::MostrarPagina(const QString& pagina)
{
    if (auto* p = PaginaDatos_->findChild<QWidget*>(pagina))
        PaginaDatos_->setCurrentWidget(p);
}

// ------------------------------------------------------------------ refresh

void TArticulos::limpiarLibres()
{
    for (const char* n : {"EdGrupo", "EdGrupoCont", "EdIva", "EdLinea", "EdDptoArt", "edmarca", "EdObservaciones", "edFechaAct",
                          "edubicacion", "EdFactor", "EdCosIndFab", "EdDescMax"})
        findChild<QLineEdit*>(QLatin1String(n))->clear();
    for (int n = 1; n <= 5; ++n)
        for (const char* fam : {"EdPrecio", "EdPrecioM", "EdDescuento", "EdEscalaMin", "EdFactor", "EdDivisor"})
            findChild<QLineEdit*>(QLatin1String(fam) + QString::number(n))->clear();
    for (const char* n : {"EdExisMinima", "EdExisMaxima", "edimpuesto", "edporcIco", "Edcosinforma", "Edcostounit",
                          "edPreciominD", "edPreciominM"})
        findChild<QLineEdit*>(QLatin1String(n))->setText(QStringLiteral("0.00"));
    for (const char* n : {"LbNomGrupo", "LbNomGrupoCont", "LbIva", "lbnomlinea", "lbldescripdptoart", "lbMarca"})
        findChild<QLabel*>(QLatin1String(n))->clear();
    existencia_->setText(QStringLiteral("0.00"));
    findChild<QComboBox*>(QStringLiteral("CmbTipoMaterial"))->setCurrentIndex(4);
    findChild<QComboBox*>(QStringLiteral("CmbConBen"))->setCurrentIndex(0);
    QComboBox* serial = findChild<QComboBox*>(QStringLiteral("cmbtiposerial"));
    serial->setCurrentIndex(serial->count() - 1);
    findChild<QComboBox*>(QStringLiteral("CRedime"))->setCurrentIndex(1);
    findChild<QCheckBox*>(QStringLiteral("CkInactivo"))->setChecked(false);
    for (const char* n : {"ChkSoloINC", "ChkINCAsumido", "chkIPUU", "ChkICUI"})
        findChild<QCheckBox*>(QLatin1String(n))->setChecked(false);
    for (const char* n : {"cmbCanal", "cmbUnidMed", "CmbResMinAg"})
        findChild<QComboBox*>(QLatin1String(n))->setCurrentIndex(0);
    if (findChild<QLabel*>(QStringLiteral("LbSubAran")))
        clasificacion::Habilitar(this);
}

void TArticulos::ActualizalockupArticulos()
{
    limpiarLibres();
    mostrarFoto();
    db::DataSet& ds = DatosF().TMaterial;
    if (!ds.isActive() || ds.isEmpty() || ds.field(QStringLiteral("MATID")).isNull())
        return;
    const QString matid = ds.field(QStringLiteral("MATID")).asString();
    db::Query& q = DatosC().QConsulTemp1;
    auto fijarPar = [&](const char* caja, const char* etiqueta, const QString& sql) {
        q.reset();
        q.setSql(sql);
        q.setParam(QStringLiteral("MATID"), matid.toLongLong());
        q.open();
        if (!q.eof()) {
            findChild<QLineEdit*>(QLatin1String(caja))->setText(q.field(0).asString().trimmed());
            if (etiqueta)
                findChild<QLabel*>(QLatin1String(etiqueta))->setText(q.field(1).asString().trimmed());
        }
        q.close();
        q.reset();
    };
    fijarPar("EdGrupo", "LbNomGrupo", QStringLiteral("SELECT G.CODIGO, G.DESCRIP FROM MATERIAL M JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID WHERE M.MATID = :MATID"));
    fijarPar("EdGrupoCont", "LbNomGrupoCont", QStringLiteral("SELECT G.CODIGO, G.DESCRIP FROM MATERIAL M JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE M.MATID = :MATID"));
    fijarPar("EdLinea", "lbnomlinea", QStringLiteral("SELECT L.CODIGO, L.DESCRIP FROM MATERIAL M JOIN LINEAMAT L ON L.LINEAMATID = M.LINEAMATID WHERE M.MATID = :MATID"));
    fijarPar("EdIva", nullptr, QStringLiteral("SELECT T.CODIGO FROM MATERIAL M JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID WHERE M.MATID = :MATID"));
    fijarPar("EdDptoArt", "lbldescripdptoart", QStringLiteral("SELECT D.CODIGO, D.DESCRIP FROM MATERIAL M JOIN DEPTOART D ON D.DEPTOARTID = M.DEPTOARTID WHERE M.MATID = :MATID"));
    fijarPar("edmarca", "lbMarca", QStringLiteral("SELECT B.CODIGO, B.DESCRIP FROM MATERIAL M JOIN MARCAART B ON B.MARCAARTID = M.MARCAARTID WHERE M.MATID = :MATID"));
    const QString iva = GlobalC().ConsultarCampo(ds.field(QStringLiteral("TIPOIVAID")).asString(), QStringLiteral("TIPOIVA"),
                                                 QStringLiteral("PORCIVA"), QStringLiteral("TIPOIVAID"));
    if (!iva.isEmpty())
        LbIva_->setText(iva + QStringLiteral(" %"));

    q.reset();
    q.setSql(QStringLiteral("SELECT * FROM MATERIALSUC WHERE MATID = :MATID AND SUCID = :SUCID"));
    q.setParam(QStringLiteral("MATID"), matid.toLongLong());
    q.setParam(QStringLiteral("SUCID"), GlobalC().SucursalActual);
    q.open();
    TDatosF::AnteriorArticulo& a = DatosF().ArticuloAnterior;
    if (!q.eof()) {
        auto num = [&](const char* c) { return q.field(QLatin1String(c)).asFloat(); };
        auto txt = [&](const char* c) { return q.field(QLatin1String(c)).isNull() ? QString() : q.field(QLatin1String(c)).asString(); };
        auto poner = [this](const QString& n, const QString& t) { findChild<QLineEdit*>(n)->setText(t); };
        const QDateTime fecha = q.field(QStringLiteral("FECACT")).asDateTime();
        poner(QStringLiteral("edFechaAct"), fecha.isValid() ? fecha.date().toString(GlobalC().FormatoFechaCorta) : QString());
        existencia_->setText(dosDecimales(num("EXISTENC")));
        for (const char* c : {"EXISTMIN", "EXISTMAX"})
            poner(QLatin1String(c) == QLatin1String("EXISTMIN") ? QStringLiteral("EdExisMinima") : QStringLiteral("EdExisMaxima"),
                  dosDecimales(num(c)));
        poner(QStringLiteral("edimpuesto"), dosDecimales(num("IMPCONS")));
        poner(QStringLiteral("edporcIco"), dosDecimales(num("PORIMPCONS")));
        poner(QStringLiteral("EdObservaciones"), txt("OBSERV"));
        poner(QStringLiteral("Edcosinforma"), dosDecimales(num("COSTESTPRD")));
        poner(QStringLiteral("Edcostounit"), dosDecimales(num("COSTOUNITARIO")));
        poner(QStringLiteral("EdCosIndFab"), txt("PORCOSIND"));
        for (int n = 1; n <= 5; ++n) {
            const QString s = QString::number(n);
            poner(QStringLiteral("EdPrecio") + s, dosDecimales(num(("PRECIO" + s).toLatin1().constData())));
            poner(QStringLiteral("EdPrecioM") + s, dosDecimales(num(("PRECIOM" + s).toLatin1().constData())));
            poner(QStringLiteral("EdDescuento") + s, dosDecimales(num(("DESCUENTO" + s).toLatin1().constData())));
            poner(QStringLiteral("EdEscalaMin") + s, dosDecimales(num(("ESCALAMIN" + s).toLatin1().constData())));
            poner(QStringLiteral("EdFactor") + s, txt(("FACTOR" + s).toLatin1().constData()));
            poner(QStringLiteral("EdDivisor") + s, txt(("DIVISOR" + s).toLatin1().constData()));
            a.Precio[n - 1] = QLocale::c().toString(num(("PRECIO" + s).toLatin1().constData()), 'f', 2);
            a.PrecioM[n - 1] = QLocale::c().toString(num(("PRECIOM" + s).toLatin1().constData()), 'f', 2);
        }
        poner(QStringLiteral("edPreciominD"), dosDecimales(num("PRECIOMIND")));
        poner(QStringLiteral("edPreciominM"), dosDecimales(num("PRECIOMINM")));
        poner(QStringLiteral("EdDescMax"), txt("DCTOMAX"));
        poner(QStringLiteral("edubicacion"), txt("UBICACION"));
        poner(QStringLiteral("EdFactor"), txt("POS_FACPTO"));
        findChild<QComboBox*>(QStringLiteral("CRedime"))->setCurrentIndex(txt("POS_REDIME") == QLatin1String("S") ? 0 : 1);
        findChild<QCheckBox*>(QStringLiteral("CkInactivo"))->setChecked(txt("INACTIVO") == QLatin1String("S"));
        findChild<QLabel*>(QStringLiteral("costopromedio"))->setText(dosDecimales(num("COSTO")));
        findChild<QLabel*>(QStringLiteral("ultimocosto"))->setText(dosDecimales(num("PRECULTPROV")));
        a.ExistMin = dosDecimales(num("EXISTMIN"));
        a.ExistMax = dosDecimales(num("EXISTMAX"));
    }
    q.close();
    q.reset();
    // The references of the item by their codes, and its marks.
    auto porLlave = [&](const char* cajaNombre, const char* campo, const char* tabla, const char* codigo, const char* llave) {
        const QString id = ds.field(QLatin1String(campo)).asString();
        findChild<QLineEdit*>(QLatin1String(cajaNombre))
            ->setText(id.isEmpty() ? QString()
                                   : GlobalC().ConsultarCampo(id, QLatin1String(tabla), QLatin1String(codigo), QLatin1String(llave)).trimmed());
    };
    porLlave("EdMedida", "MEDIDAID", "MEDIDA", "CODMEDIDA", "MEDIDAID");
    porLlave("Edcolor", "COLORID", "COLOR", "CODCOLOR", "COLORID");
    porLlave("EdSubAran", "CODCPID", "CODCP", "CODIGO", "CODCPID");
    porLlave("EdUnidad", "CODUNIDADID", "CODIGOSUNIDADES", "CODIGO", "CODUNIDADID");
    porLlave("EdUnidadM", "CODUNIDADMAYID", "CODIGOSUNIDADES", "CODIGO", "CODUNIDADID");
    porLlave("EdTipoBien", "TIPOBIENID", "TIPOBIEN", "CODIGO", "TIPOBIENID");
    porLlave("EdBienServicio", "CODIGOBIENSERVICIOID", "CODIGOBIENSERVICIO", "CODIGO", "CODIGOBIENSERVICIOID");
    const struct {
        const char* caja;
        const char* campo;
    } marcas[] = {{"ChkUnidadAux", "CHKUNIDADAUX"}, {"chkIPUU", "IPUU"},           {"ChkICUI", "ICUI"},
                  {"ChkImpBaseExent", "CHKIMPBASEEXENTA"}, {"ChkSoloINC", "SOLOINC"}, {"ChkINCAsumido", "INCASUMIDO"}};
    for (const auto& m : marcas)
        findChild<QCheckBox*>(QLatin1String(m.caja))->setChecked(ds.field(QLatin1String(m.campo)).asString() == QLatin1String("S"));
    const QString canal = ds.field(QStringLiteral("CANAL")).asString();
    findChild<QComboBox*>(QStringLiteral("cmbCanal"))
        ->setCurrentIndex(canal == QLatin1String("COM") ? 1 : canal == QLatin1String("INS") ? 2 : 0);
    const QString medic = ds.field(QStringLiteral("UNIDMEDIC")).asString();
    findChild<QComboBox*>(QStringLiteral("cmbUnidMed"))
        ->setCurrentIndex(medic.size() == 1 && medic[0] >= QLatin1Char('A') && medic[0] <= QLatin1Char('D') ? medic[0].unicode() - 'A' + 1 : 0);
    const QString res = ds.field(QStringLiteral("RES162")).asString();
    findChild<QComboBox*>(QStringLiteral("CmbResMinAg"))
        ->setCurrentIndex(res == QLatin1String("AGR") ? 1 : res == QLatin1String("PEC") ? 2 : 0);

    static const char* const tipos[] = {"MP", "MO", "EQ", "PP", "PT", "AD", "AC"};
    const QString tipmat = ds.field(QStringLiteral("TIPMAT")).asString();
    for (int i = 0; i < 7; ++i)
        if (tipmat == QLatin1String(tipos[i]))
            findChild<QComboBox*>(QStringLiteral("CmbTipoMaterial"))->setCurrentIndex(i);
    findChild<QComboBox*>(QStringLiteral("CmbConBen"))->setCurrentIndex(ds.field(QStringLiteral("CONBEN")).asString() == QLatin1String("C") ? 1 : 0);
    QComboBox* serial = findChild<QComboBox*>(QStringLiteral("cmbtiposerial"));
    const QString tipser = ds.field(QStringLiteral("TIPSERIAL")).asString();
    for (int i = 0; i < serial->count(); ++i)
        if (serial->itemText(i).left(1) == tipser || (tipser == QLatin1String("T") && serial->itemText(i) == QLatin1String("Talla/Color")))
            serial->setCurrentIndex(i);
    clasificacion::Habilitar(this);
}

// ------------------------------------------------------------------ show, close, views

void TArticulos::FormShow()
{
    TGlobalC& g = GlobalC();
    DecimalesRedondeo = g.LeerVariableCargada(QStringLiteral("GAJUSTARPRECITEM")) == QLatin1String("S") &&
                                g.LeerVariableCargada(QStringLiteral("GTASACONVVTAS")) != QLatin1String("S")
                            ? g.LeerVariable(QStringLiteral("GNUMAJUSPRECIO"))
                            : QStringLiteral("2");
    if (DecimalesRedondeo.trimmed().isEmpty())
        DecimalesRedondeo = QStringLiteral("0");
    QComboBox* serial = findChild<QComboBox*>(QStringLiteral("cmbtiposerial"));
    const QStringList entradas = g.LeerVariable(QStringLiteral("GLOTETALLACOLOR")) == QLatin1String("S")
                                     ? QStringList{"Serial", "Lote", "Talla/Color", "Ninguno"}
                                     : QStringList{"Serial", "Lote", "Ninguno"};
    if (serial->count() != entradas.size()) {
        serial->clear();
        serial->addItems(entradas);
    }
    app::TfrmMaestra::FormShow();
    TDatosF& d = DatosF();
    if (!d.CodigoArticuloInicial.isEmpty())
        d.AbrirArticulo(QString(), d.CodigoArticuloInicial);
    else if (d.TMaterial.isActive())
        d.TMaterial.refresh();
    else
        abrirInicial();
    g.CodigoSeleccionado.clear();
    aplicarPermisos();
    clasificacion::Mostrar(this);
    ActualizalockupArticulos();
}

void TArticulos::aplicarPermisos()
{
    TGlobalC& g = GlobalC();
    const bool admin = g.UsuarioAdministrador;
    // These rights restrict their holders; administrators pass every test.
    const bool sinExistencias = !admin && g.TienePermiso(QStringLiteral("XD2"), false);
    const bool sinPrecios = !admin && g.TienePermiso(QStringLiteral("XB7"), false);
    const bool sinDescuentos = !admin && g.TienePermiso(QStringLiteral("XB9"), false);
    DBGdDatos()->setColumnHidden(14, sinExistencias);
    existencias_->setVisible(!sinExistencias);
    verExistencias_ = !sinExistencias;
    BtnExistencia_->setVisible(!sinExistencias && bool(vistasArticulo().ExistenciaBodegas));
    gprecios_->setVisible(!sinPrecios);
    Pnlnvdef_->setVisible(!sinDescuentos);
    verPorcentajes_ = g.TienePermiso(QStringLiteral("XF8"), false) || g.TienePermiso(QStringLiteral("ADM"), false);
    // Price lists hidden by setting, except for the administrators.
    const bool ocultarListas = !sinPrecios && g.NombreUsuario != QLatin1String("ADMIN") && !admin;
    const bool sinMayor = g.LeerVariable(QStringLiteral("GNOPRECIOMAYOR") + g.NombreUsuario) == QLatin1String("S");
    for (int n = 1; n <= 5; ++n) {
        const bool oculta = ocultarListas && g.LeerVariable(QStringLiteral("GNOVERPREC%1").arg(n)) == QLatin1String("S");
        findChild<QLineEdit*>(QStringLiteral("EdPrecio%1").arg(n))->setVisible(!oculta);
        findChild<QLineEdit*>(QStringLiteral("EdPrecioM%1").arg(n))->setVisible(!oculta && !sinMayor);
    }
    // The serial type only where serials and lots are handled.
    const bool lotes = g.BanderaCargada(QStringLiteral("GPRECIOSLOTE")) || g.LeerVariable(QStringLiteral("GPRECIOSLOTE")) == QLatin1String("S");
    QComboBox* serial = findChild<QComboBox*>(QStringLiteral("cmbtiposerial"));
    serial->setVisible(lotes);
    if (QWidget* etiquetaSerial = detalle()->labelForField(serial))
        etiquetaSerial->setVisible(lotes);
    // Costs only for the holders of XA6.
    const bool costos = g.TienePermiso(QStringLiteral("XA6"), false);
    PaginaDatos_->setTabText(2, costos ? QStringLiteral(" &Precios y Costos") : QStringLiteral(" &Precios"));
    gpcostos_->setVisible(costos);
    QString lista = g.LeerVariableCargada(QStringLiteral("GPRELISART") + g.NombreUsuario);
    if (lista.isEmpty())
        lista = g.LeerVariableCargada(QStringLiteral("GPRELISART"));
    const int propia = lista.toInt();
    const bool mayor = sales::OpcionesLista::DeSesion().unidadMayor;
    for (int n = 0; n < 5; ++n) {
        DBGdDatos()->setColumnHidden(4 + n, sinPrecios || n != propia);
        DBGdDatos()->setColumnHidden(9 + n, sinPrecios || mayor || g.LeerVariable(QStringLiteral("GMOSPRECM")) != QLatin1String("S") ||
                                                n != propia);
    }
    const bool referencia = g.LeerVariable(QStringLiteral("GREFLISART")) == QLatin1String("S");
    DBGdDatos()->setColumnHidden(2, referencia);
    DBGdDatos()->setColumnHidden(3, !referencia);
    DBGdDatos()->setColumnHidden(16, g.LeerVariable(QStringLiteral("GUBICALISART")) != QLatin1String("S"));
    DBGdDatos()->setColumnHidden(17, g.LeerVariable(QStringLiteral("GCODBARART")) != QLatin1String("S"));
    DBGdDatos()->setColumnHidden(18, g.LeerVariable(QStringLiteral("GMUESTRAIVA")) != QLatin1String("N"));
    DBGdDatos()->setColumnHidden(19, g.LeerVariable(QStringLiteral("GMUESTRAMF")) != QLatin1String("S"));
    DBGdDatos()->setColumnHidden(20, g.LeerVariable(QStringLiteral("GMOSTRARUBICACIONART")) != QLatin1String("S"));
}

void TArticulos::FormClose()
{
    app::TfrmMaestra::FormClose();
    DatosF().CodigoArticuloInicial.clear();
}

void TArticulos::btnListaClick()
{
    if (vistaGrid() && !GlobalC().UsuarioAdministrador && GlobalC().TienePermiso(QStringLiteral("XC8"), false)) {
        dialogs::current().warning(QStringLiteral("Este Usuario No tiene Permiso para ver detalle de Articulos"));
        return;
    }
    app::TfrmMaestra::btnListaClick();
    if (vistaGrid()) {
        if (!DescripcionFiltro.trimmed().isEmpty())
            lbltitulo()->setText(QStringLiteral("Modo Filtrado ") + DescripcionFiltro);
    } else {
        ActualizalockupArticulos();
    }
}

void TArticulos::btnExportaClick()
{
    db::DataSet& ds = DatosF().TMaterial;
    if (ds.isActive() && !ds.isEmpty())
        GlobalC().CodigoSeleccionado = ds.field(QStringLiteral("CODIGO")).asString();
    close();
}

bool TArticulos::FormKeyPress(const QString& text)
{
    const bool r = app::TfrmMaestra::FormKeyPress(text);
    if (!GlobalC().CodigoSeleccionado.isEmpty())
        close();
    return r;
}

bool TArticulos::FormKeyDown(int key, Qt::KeyboardModifiers mods)
{
    const bool r = app::TfrmMaestra::FormKeyDown(key, mods);
    if (key >= Qt::Key_F5 && key <= Qt::Key_F8)
        cboxBuscarClick();
    if (key == Qt::Key_F2) {
        if (GlobalC().VerificarPermiso(QStringLiteral("096"))) {
            ExistenciaporBodega1Click();
            enfocarGrilla();
        }
        return true;
    }
    if (key == Qt::Key_F3 || key == Qt::Key_F4) {
        if (GlobalC().VerificarPermiso(QStringLiteral("096"))) {
            if (key == Qt::Key_F3)
                PreciodeVentaalPublico1Click();
            else
                ExistenciaporPrecios1Click();
            enfocarGrilla();
        }
        return true;
    }
    return r;
}

// ------------------------------------------------------------------ search

void TArticulos::cboxBuscarClick()
{
    static const char* const campos[] = {"CODIGO", "DESCRIP", "CODGRUPO;DESCRIP", "REFERENCIA", "nomMarca", "UBICACION"};
    const int i = qBound(0, cboxBuscar()->currentIndex(), 5);
    CamposBusqueda = QLatin1String(campos[i]);
    app::TfrmMaestra::cboxBuscarClick();
}

void TArticulos::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed().toUpper();
    if (!texto.isEmpty()) {
        db::DataSet& ds = DatosF().TMaterial;
        const QString previoFiltro = DescripcionFiltro;
        const sales::OpcionesBusqueda o = sales::OpcionesBusqueda::DeSesion(OrigenLlamada.isEmpty() ? app::origenLlamada() : OrigenLlamada);
        const sales::ConsultaLista c = sales::ConsultaBusqueda(o, sales::CampoBusqueda(qBound(0, cboxBuscar()->currentIndex(), 5)), texto);
        auto abrir = [&ds](const QString& sql, const QList<QPair<QString, QVariant>>& params) {
            ds.close();
            ds.clearParams();
            ds.setCommandText(sql);
            for (const auto& p : params)
                ds.setParam(p.first, p.second);
            ds.open();
        };
        abrir(c.sql, c.params);
        if (ds.isEmpty() || ds.field(QStringLiteral("CODIGO")).asString().isEmpty()) {
            dialogs::current().warning(QStringLiteral("Artículo no Encontrado!!!"));
            abrir(ultimaConsulta_.sql, ultimaConsulta_.params);
            DescripcionFiltro = previoFiltro;
        } else {
            ultimaConsulta_ = c;
            DescripcionFiltro = CamposBusqueda + QLatin1Char('=') + texto;
            if (vistaGrid())
                lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + DescripcionFiltro);
        }
    }
    ActualizalockupArticulos();
    app::TfrmMaestra::bbtnBuscarClick();
}

// ------------------------------------------------------------------ navigator

bool TArticulos::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    clasificacion::AntesDeGrabar(this, b == ui::DBNavigator::Post);
    const bool base = app::TfrmMaestra::DBNavigatorBeforeAction(b);
    clasificacion::AntesDeGrabar(this, false);
    if (!base)
        return false;
    TGlobalC& g = GlobalC();
    db::DataSet& ds = DatosF().TMaterial;
    TDatosF::AnteriorArticulo& a = DatosF().ArticuloAnterior;
    switch (b) {
    case ui::DBNavigator::Insert:
        if (!g.VerificarPermiso(QStringLiteral("091")))
            return false;
        grupoAnterior_.clear();
        tipoSerialAnterior_ = -2;
        a = TDatosF::AnteriorArticulo();
        findChild<QLineEdit*>(QStringLiteral("DBFactor"))->setReadOnly(false);
        return true;
    case ui::DBNavigator::Delete:
        if (ds.field(QStringLiteral("CODIGO")).asString() == QLatin1String("00")) {
            dialogs::current().information(QStringLiteral("Registro de Sistema. No se puede Borrar"));
            return false;
        }
        return g.VerificarPermiso(QStringLiteral("094"));
    case ui::DBNavigator::Edit:
        if (!g.VerificarPermiso(QStringLiteral("092")))
            return false;
        grupoAnterior_ = Texto(QStringLiteral("EdGrupo"));
        tipoSerialAnterior_ = ItemElegido(QStringLiteral("cmbtiposerial"));
        // The unit factor can no longer change once the item has moved.
        findChild<QLineEdit*>(QStringLiteral("DBFactor"))
            ->setReadOnly(TDatosFAuxInv::ArticuloConMovimientoAsentado(ds.field(QStringLiteral("MATID")).asString()));
        return true;
    case ui::DBNavigator::Post: {
        if (ds.state() != db::DataSetState::Edit)
            return true;
        const QString matid = ds.field(QStringLiteral("MATID")).asString();
        const QString grupo = Texto(QStringLiteral("EdGrupo"));
        const bool servicioAntes = grupoAnterior_.startsWith(QLatin1String("00."));
        const bool servicioAhora = grupo.startsWith(QLatin1String("00."));
        if (!grupoAnterior_.isEmpty() && servicioAntes != servicioAhora && TDatosFAuxInv::ArticuloConMovimientoAsentado(matid)) {
            dialogs::current().warning(
                QStringLiteral("Articulo con Movimiento.\nNo puede cambiar el grupo del Artículo a uno de servicios o viceversa"));
            Enfocar(QStringLiteral("EdGrupo"));
            return false;
        }
        if (tipoSerialAnterior_ != -2 && tipoSerialAnterior_ != ItemElegido(QStringLiteral("cmbtiposerial")) &&
            TDatosFAuxInv::ArticuloConMovimientoAsentado(matid)) {
            dialogs::current().warning(QStringLiteral("Artículo con Movimiento.\nNo puede cambiar el Tipo de Serial del Artículo"));
            Enfocar(QStringLiteral("cmbtiposerial"));
            return false;
        }
        return true;
    }
    default:
        return true;
    }
}

void TArticulos::DBNavigatorClick(ui::DBNavigator::Button b)
{
    app::TfrmMaestra::DBNavigatorClick(b);
    TGlobalC& g = GlobalC();
    db::DataSet& ds = DatosF().TMaterial;
    if (b == ui::DBNavigator::Insert) {
        limpiarLibres();
        for (int n = 1; n <= 5; ++n)
            for (const char* fam : {"EdPrecio", "EdPrecioM"})
                findChild<QLineEdit*>(QLatin1String(fam) + QString::number(n))->clear();
        findChild<QLineEdit*>(QStringLiteral("EdLinea"))->setText(QStringLiteral("00"));
        findChild<QLineEdit*>(QStringLiteral("edFechaAct"))->setText(QDate::currentDate().toString(g.FormatoFechaCorta));
        if (g.LeerVariable(QStringLiteral("GCONSECART")) == QLatin1String("S")) {
            QString ultimo = g.LeerVariable(QStringLiteral("GVALCONSART"));
            if (ultimo.isEmpty()) {
                db::Query& q = DatosC().QConsulTemp1;
                q.reset();
                q.setSql(QStringLiteral("SELECT MAX(CODIGO) FROM MATERIAL"));
                q.open();
                ultimo = q.field(0).asString();
                q.close();
                q.reset();
            }
            ds.field(QStringLiteral("CODIGO")).setValue(TGlobalC::IncrementarConsecutivo(ultimo));
        }
    } else if (b == ui::DBNavigator::Edit) {
        findChild<QLineEdit*>(QStringLiteral("edFechaAct"))->setText(QDate::currentDate().toString(g.FormatoFechaCorta));
        // The system item keeps its code.
        if (ds.field(QStringLiteral("CODIGO")).asString() == QLatin1String("00")) {
            EdCampo1()->setReadOnly(true);
            Enfocar(QStringLiteral("DBNombre"));
        }
    } else {
        EdCampo1()->setReadOnly(false);
        ActualizalockupArticulos();
    }
}

// ------------------------------------------------------------------ boxes

void TArticulos::entrarNumero(QLineEdit* e)
{
    e->setText(QString(e->text()).remove(QLatin1Char(',')));
}

void TArticulos::salirNumero(QLineEdit* e)
{
    const QString n = e->objectName();
    QString familia;
    const bool precio = esPrecio(n, &familia);
    const bool numerico = precio || std::any_of(std::begin(kNumeros), std::end(kNumeros), [&n](const char* x) { return n == QLatin1String(x); });
    if (n.startsWith(QLatin1String("EdFactor")) && n.size() == 9 && n.back().isDigit()) {
        ListasPrecio l;
        for (int i = 0; i < 5; ++i) {
            l.detal[i] = Texto(QStringLiteral("EdPrecio%1").arg(i + 1));
            l.mayor[i] = Texto(QStringLiteral("EdPrecioM%1").arg(i + 1));
            l.factor[i] = Texto(QStringLiteral("EdFactor%1").arg(i + 1));
        }
        const int i = n.back().digitValue() - 1;
        if (CalcularFactor(l, i, DecimalesRedondeo)) {
            PonerTexto(QStringLiteral("EdPrecio%1").arg(i + 1), l.detal[i]);
            PonerTexto(QStringLiteral("EdPrecioM%1").arg(i + 1), l.mayor[i]);
        }
        return;
    }
    if (!numerico || n.startsWith(QLatin1String("EdDescuento")) || n == QLatin1String("EdDescMax"))
        return;
    QString t = e->text().trimmed();
    if (t.isEmpty())
        t = QStringLiteral("0");
    double v = 0;
    if (!TDatosFAuxInv::TextoNumero(QString(t).remove(QLatin1Char(',')), &v)) {
        // Stock limits and consumption tax are refused by the save rule.
        static const QHash<QString, QString> mensajes = {
            {QStringLiteral("edPreciominD"), QStringLiteral("Precio Detal Inválido.")},
            {QStringLiteral("edPreciominM"), QStringLiteral("Precio Detal Inválido.")},
            {QStringLiteral("Edcosinforma"), QStringLiteral("Costo Informativo Inválido.")},
            {QStringLiteral("Edcostounit"), QStringLiteral("Costo Unitario Inválido.")},
            {QStringLiteral("EdCosIndFab"), QStringLiteral("Porcentaje de Costos Indirectos de Fabricación Inválido.")}};
        QString m = mensajes.value(n);
        if (precio)
            m = familia == QLatin1String("EdPrecioM") ? QStringLiteral("Precio Mayor Inválido.") : QStringLiteral("Precio Detal Inválido.");
        if (!m.isEmpty()) {
            dialogs::current().warning(m);
            e->setFocus();
        }
        return;
    }
    e->setText(n == QLatin1String("EdCosIndFab") ? QLocale::c().toString(v, 'f', 2) : dosDecimales(v));
    if (!precio)
        return;
    ListasPrecio l;
    for (int i = 0; i < 5; ++i) {
        l.detal[i] = Texto(QStringLiteral("EdPrecio%1").arg(i + 1));
        l.mayor[i] = Texto(QStringLiteral("EdPrecioM%1").arg(i + 1));
        l.factor[i] = Texto(QStringLiteral("EdFactor%1").arg(i + 1));
    }
    if (familia == QLatin1String("EdPrecioM")) {
        const int i = n.back().digitValue() - 1;
        if (DetalDesdeMayor(l, i, Texto(QStringLiteral("DBFactor"))))
            PonerTexto(QStringLiteral("EdPrecio%1").arg(i + 1), l.detal[i]);
    }
    masters::Factores(l, DecimalesRedondeo);
    for (int i = 0; i < 5; ++i) {
        PonerTexto(QStringLiteral("EdPrecio%1").arg(i + 1), l.detal[i]);
        PonerTexto(QStringLiteral("EdPrecioM%1").arg(i + 1), l.mayor[i]);
    }
}

void TArticulos::Listabase()
{
    ListasPrecio l;
    for (int i = 0; i < 5; ++i) {
        l.detal[i] = Texto(QStringLiteral("EdPrecio%1").arg(i + 1));
        l.mayor[i] = Texto(QStringLiteral("EdPrecioM%1").arg(i + 1));
        l.factor[i] = Texto(QStringLiteral("EdFactor%1").arg(i + 1));
    }
    masters::Listabase(l, &PrecioBase, &PrecioMayorBase);
}

void TArticulos::Factores()
{
    for (int i = 1; i <= 5; ++i)
        if (auto* e = findChild<QLineEdit*>(QStringLiteral("EdFactor%1").arg(i)))
            salirNumero(e);
}

void TArticulos::picker(const char* cajaNombre, const char* forma)
{
    db::DataSet& ds = DatosF().TMaterial;
    if (ds.state() != db::DataSetState::Insert && ds.state() != db::DataSetState::Edit)
        return;
    QLineEdit* e = findChild<QLineEdit*>(QLatin1String(cajaNombre));
    GlobalC().CodigoSeleccionado.clear();
    if (!app::formaRegistrada(QLatin1String(forma))) {
        dialogs::current().information(QStringLiteral("La forma ") + QLatin1String(forma) + QStringLiteral(" no está disponible en esta versión"));
        e->setFocus();
        return;
    }
    if (hasGlobalM())
        GlobalM().AbrirForma(QLatin1String(forma), TGlobalM::Patron::Modal);
    e->setFocus();
    if (!GlobalC().CodigoSeleccionado.isEmpty())
        e->setText(GlobalC().CodigoSeleccionado);
    GlobalC().CodigoSeleccionado.clear();
}

bool TArticulos::teclaCaja(QLineEdit* e, int key)
{
    const QString n = e == EdCampo1() ? QStringLiteral("EdCampo1") : e->objectName();
    if (key == Qt::Key_Escape) {
        DBNavigator()->btnClick(ui::DBNavigator::Cancel);
        return true;
    }
    if (key == Qt::Key_F11) {
        DBNavigator()->btnClick(ui::DBNavigator::Post);
        return true;
    }
    if (key == Qt::Key_Space) {
        if (n == QLatin1String("EdGrupo")) {
            picker("EdGrupo", "TGpArticulos");
            return true;
        }
        if (n == QLatin1String("EdGrupoCont")) {
            picker("EdGrupoCont", "TGContableArt");
            return true;
        }
        if (n == QLatin1String("EdIva")) {
            picker("EdIva", "TTipoIva");
            return true;
        }
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const QString destino = siguiente_.value(n);
        if (destino.isEmpty())
            return false;
        if (QWidget* w = findChild<QWidget*>(destino)) {
            for (int i = 0; i < PaginaDatos_->count(); ++i)
                if (PaginaDatos_->widget(i)->isAncestorOf(w))
                    PaginaDatos_->setCurrentIndex(i);
            w->setFocus();
        }
        return true;
    }
    return false;
}

bool TArticulos::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && (e->window() == this)) {
        if (event->type() == QEvent::FocusIn) {
            const QString n = e->objectName();
            if (esPrecio(n) || std::any_of(std::begin(kNumeros), std::end(kNumeros), [&n](const char* x) { return n == QLatin1String(x); }))
                entrarNumero(e);
        } else if (event->type() == QEvent::FocusOut) {
            salirNumero(e);
            if (e->objectName() == QLatin1String("DBRutaFoto"))
                DBRutaFotoExit();
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (e == EdCampo1() || e->objectName() == QLatin1String("DBNombre")) {
                const QString t = k->text();
                if (t == QLatin1String("\"") || t == QLatin1String("'") || t == QLatin1String(","))
                    return true;
            }
            if (!vistaGrid() && teclaCaja(e, k->key()))
                return true;
        }
    }
    return app::TfrmMaestra::eventFilter(watched, event);
}

} // namespace masters
