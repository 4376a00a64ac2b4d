#include "masters/items/ui/U_ArticulosClasificacion.h"

#include "app/KVR_Libreria.h"
#include "app/ui/KVR_MaestraSel.h"
#include "masters/datosi/U_DatosI.h"
#include "masters/ui/MaestraPatron.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "ui/FieldLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QToolButton>

#include "ui/DBNavigator.h"

namespace masters::clasificacion {

namespace {

bool editandoArticulo()
{
    const db::DataSetState s = DatosF().TMaterial.state();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

template <class T>
T* hijo(QWidget* forma, const char* nombre)
{
    return forma->findChild<T*>(QLatin1String(nombre));
}

struct CajaCodigo {
    const char* control;
    const char* etiqueta;  // "" = none
    const char* tabla;
    const char* columna;
    const char* descripcion;  // of the label
    const char* forma;        // "" = the shared lookup
    const char* titulo;
    bool soloEditando;
};

const CajaCodigo kCajasCodigo[] = {
    {"EdLinea", "lbnomlinea", "LINEAMAT", "CODIGO", "DESCRIP", "TLineaMat", "Lineas de Artículos", true},
    {"EdDptoArt", "lbldescripdptoart", "DEPTOART", "CODIGO", "DESCRIP", "TDeptoArt", "Departamentos", true},
    {"edmarca", "lbMarca", "MARCAART", "CODIGO", "DESCRIP", "TMarcaArticulo", "Marcas", false},
    {"EdSubAran", "LbSubAran", "CODCP", "CODIGO", "NOMBRE", "TConCertProv", "Subpartida Arancelaria", true},
    {"EdMedida", "", "MEDIDA", "CODMEDIDA", "", "TMedidas", "Medidas", false},
    {"Edcolor", "", "COLOR", "CODCOLOR", "DESCOLOR", "TColoresFac", "Colores", false},
    {"EdUnidad", "", "CODIGOSUNIDADES", "CODIGO", "DESCRIP", "", "Códigos de Unidades ", true},
    {"EdUnidadM", "", "CODIGOSUNIDADES", "CODIGO", "DESCRIP", "", "Códigos de Unidades ", true},
    {"EdTipoBien", "", "TIPOBIEN", "CODIGO", "DESCRIPCION", "", "Tipo de Bien ", true},
    {"EdBienServicio", "", "CODIGOBIENSERVICIO", "CODIGO", "DESCRIPCION", "", "Código Bien Servicio", true},
};

const CajaCodigo* cajaCodigo(const QString& control)
{
    for (const CajaCodigo& c : kCajasCodigo)
        if (control == QLatin1String(c.control))
            return &c;
    return nullptr;
}

void mostrarDescripcion(QWidget* forma, const CajaCodigo& c)
{
    if (!*c.etiqueta)
        return;
    auto* e = hijo<QLineEdit>(forma, c.control);
    auto* l = hijo<QLabel>(forma, c.etiqueta);
    if (!e || !l)
        return;
    const QString codigo = e->text().trimmed();
    l->setText(codigo.isEmpty() ? QString()
                                : GlobalC().ConsultarCampo(codigo, QLatin1String(c.tabla), QLatin1String(c.descripcion),
                                                           QLatin1String(c.columna)).trimmed());
}

// Exit, Space and the INC amount of the classification boxes.
class FiltroClasificacion : public QObject {
public:
    explicit FiltroClasificacion(QWidget* forma) : QObject(forma), forma_(forma) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* e = qobject_cast<QLineEdit*>(watched);
        if (!e)
            return false;
        const CajaCodigo* c = cajaCodigo(e->objectName());
        if (event->type() == QEvent::KeyPress && c && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            Elegir(forma_, e->objectName());
            return true;  // never a blank in a code
        }
        if (event->type() == QEvent::FocusOut) {
            if (c)
                mostrarDescripcion(forma_, *c);
            if (e->objectName() == QLatin1String("DBINC") && e->text().trimmed().isEmpty() && editandoArticulo()) {
                e->setText(QStringLiteral("0"));
                DatosF().TMaterial.field(QStringLiteral("INC")).setValue(0);
            }
        }
        return false;
    }

private:
    QWidget* forma_;
};

void habilitarBaseExenta(QWidget* forma)
{
    auto* icui = hijo<QCheckBox>(forma, "ChkICUI");
    auto* base = hijo<QCheckBox>(forma, "ChkImpBaseExent");
    auto* monto = hijo<QLineEdit>(forma, "EdImpBaseExenta");
    base->setEnabled(icui->isChecked());
    monto->setEnabled(icui->isChecked() && base->isChecked());
}

void habilitarSubpartida(QWidget* forma, bool limpiar)
{
    const bool con = hijo<QComboBox>(forma, "CmbConBen")->currentIndex() == 1;
    auto* sub = hijo<QLineEdit>(forma, "EdSubAran");
    sub->setEnabled(con);
    if (!con && limpiar) {
        sub->clear();
        hijo<QLabel>(forma, "LbSubAran")->clear();
    }
}

bool habilitadoYVisible(QWidget* forma, const char* nombre)
{
    QWidget* w = hijo<QWidget>(forma, nombre);
    return w && w->isEnabled() && !w->isHidden();
}

bool panelMostrado(QWidget* forma, const char* panel)
{
    QWidget* p = hijo<QWidget>(forma, panel);
    return p && !p->isHidden();
}

const QString kPost = QStringLiteral("#post");

// Where Enter goes from a box whose next box depends on the page shown: "" stays put.
QString destinoPagina(QWidget* forma, bool tipoBienPorPost)
{
    auto* paginas = hijo<QTabWidget>(forma, "PaginaDatos");
    switch (paginas ? paginas->currentIndex() : -1) {
    case 0: return QStringLiteral("EdExisMinima");
    case 1: return QStringLiteral("DBCodBarras");
    case 2:
        if (panelMostrado(forma, "gprecios"))
            return QStringLiteral("EdPrecio1");
        if (panelMostrado(forma, "gpcostos"))
            return QStringLiteral("Edcosinforma");
        return tipoBienPorPost ? QStringLiteral("EdTipoBien") : kPost;
    default: return QString();
    }
}

QString destinoBaseExenta(QWidget* forma)
{
    return habilitadoYVisible(forma, "EdImpBaseExenta") ? QStringLiteral("EdImpBaseExenta") : QStringLiteral("EdPrecio1");
}

// The next box of the item form's Enter path from `desde`; kPost saves; an empty text leaves the
// key to the form. `tratado` tells whether the box belongs to this path at all.
QString siguienteCaja(QWidget* forma, QWidget* w, bool& tratado)
{
    static const QHash<QString, QString> fijos = [] {
        QHash<QString, QString> h;
        const char* const pares[][2] = {
            {"edFechaAct", "DBNombre"},       {"DBNombre", "CkInactivo"},         {"CkInactivo", "EdGrupo"},
            {"EdGrupo", "CmbTipoMaterial"},   {"CmbTipoMaterial", "EdIva"},       {"EdIva", "DBUnidad"},
            {"DBUnidad", "DBUniMay"},         {"DBFactor", "DBFactorglb"},        {"DBFactorglb", "EdLinea"},
            {"EdLinea", "EdGrupoCont"},       {"CmbConBen", "EdDptoArt"},         {"EdDptoArt", "edmarca"},
            {"cmbtiposerial", "EdUnidad"},    {"EdUnidad", "EdUnidadM"},          {"EdUnidadM", "DBFactor"},
            {"EdTipoBien", "chkIPUU"},        {"EdBienServicio", "DBFactor"},     {"DBCodBarras", "DBReferencia"},
            {"DBReferencia", "DBPeso"},       {"DBPeso", "DBComision"},           {"DBComision", "DBPORCOMISION"},
            {"edimpuesto", "edporcIco"},      {"EdExisMinima", "EdExisMaxima"},   {"EdExisMaxima", "Edhorasserv"},
            {"EdFactor", "DBRutaFicha"},      {"Edhorasserv", "EdCosIndFab"},     {"DBporutil", "DBTiempoServ"},
            {"DBTiempoServ", "ChkUnidadAux"}, {"DBEdNomArticulo", "DBBONO1"},     {"DBBONO1", "DBBONO2"},
            {"DBBONO2", "DBMESGARAN"},        {"DBMESGARAN", "CmbResMinAg"},      {"CmbResMinAg", "DBCodBarras"},
            {"DBPORCOMISION", "edubicacion"}, {"edubicacion", "edimpuesto"},      {"edporcIco", "CRedime"},
            {"CRedime", "Edcolor"},           {"Edcolor", "DbImpADVA"},           {"DbImpADVA", "EdMedida"},
            {"EdMedida", "DBINC"},            {"DBINC", "ChkSoloINC"},            {"ChkSoloINC", "ChkINCAsumido"},
            {"ChkINCAsumido", "DBModelo"},    {"DBModelo", "EdFactor"},           {"DBRutaFicha", "DBSku"},
            {"DBSku", "EdObservaciones"},     {"EdImpBaseExenta", "EdPrecio1"},   {"DBCodCums", "DBConcentra"},
            {"DBConcentra", "DBRegInvima"},   {"DBRegInvima", "DBPrinActivo"},    {"DBPrinActivo", "DBPresentacion"},
            {"DBEdit1", "DBPresentacion"},    {"DBPresentacion", "DBCANTPRE"},    {"DBCANTPRE", "DBVOLUMEN"},
            {"DBVOLUMEN", "DBEmpaque"},       {"DBEmpaque", "cmbCanal"},          {"DBFechaRegSan", "DBCRiesgo"},
            {"DBCRiesgo", "DBFFarmaceutica"}, {"DBFFarmaceutica", "cmbUnidMed"},
        };
        for (const auto& p : pares)
            h.insert(QLatin1String(p[0]), QLatin1String(p[1]));
        for (const char* n : {"chkIPUU", "ChkICUI", "cmbUnidMed"})
            h.insert(QLatin1String(n), kPost);
        return h;
    }();
    const QString n = w->objectName();
    tratado = true;
    const auto it = fijos.constFind(n);
    if (it != fijos.constEnd())
        return *it;
    if (n == QLatin1String("EdGrupoCont"))
        return panelMostrado(forma, "ChkExcIva") ? QStringLiteral("ChkExcIva") : QStringLiteral("CmbConBen");
    if (n == QLatin1String("DBUniMay")) {
        TGlobalC& g = GlobalC();
        const bool lotes = g.BanderaCargada(QStringLiteral("GPRECIOSLOTE")) || g.LeerVariable(QStringLiteral("GPRECIOSLOTE")) == QLatin1String("S");
        return lotes ? QStringLiteral("cmbtiposerial") : QStringLiteral("EdUnidad");
    }
    if (n == QLatin1String("edmarca"))
        return habilitadoYVisible(forma, "EdSubAran") && panelMostrado(forma, "PnArancelaria") ? QStringLiteral("EdSubAran")
                                                                                            : destinoPagina(forma, false);
    if (n == QLatin1String("EdSubAran"))
        return destinoPagina(forma, true);
    if (n == QLatin1String("ChkExcIva"))
        return destinoPagina(forma, false);
    if (n == QLatin1String("ChkUnidadAux"))
        return habilitadoYVisible(forma, "DBEdNomArticulo") ? QStringLiteral("DBEdNomArticulo") : QStringLiteral("DBBONO1");
    if (n == QLatin1String("DBRutaFoto"))
        return habilitadoYVisible(forma, "ChkImpBaseExent") ? QStringLiteral("ChkImpBaseExent") : destinoBaseExenta(forma);
    if (n == QLatin1String("ChkImpBaseExent"))
        return destinoBaseExenta(forma);
    if (n == QLatin1String("cmbCanal"))
        return panelMostrado(forma, "PnRegSanitario") ? QStringLiteral("DBFechaRegSan") : QStringLiteral("DBCRiesgo");
    if (n == QLatin1String("EdObservaciones")) {
        // Enter moves on only from the start of the text.
        auto* e = qobject_cast<QLineEdit*>(w);
        return e && e->cursorPosition() == 0 ? QStringLiteral("DBRutaFoto") : QString();
    }
    tratado = false;
    return QString();
}

void pulsarNavegador(QWidget* forma, ui::DBNavigator::Button b)
{
    if (auto* nav = forma->findChild<ui::DBNavigator*>(QStringLiteral("DBNavigator")))
        nav->btnClick(b);
}

// Esc, F11 and Enter of a box of the path; true when the key was used.
bool teclaRuta(QWidget* forma, QWidget* w, int key)
{
    if (!w->isVisible())
        return false;
    if (key == Qt::Key_Escape) {
        pulsarNavegador(forma, ui::DBNavigator::Cancel);
        return true;
    }
    if (key == Qt::Key_F11) {
        pulsarNavegador(forma, ui::DBNavigator::Post);
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    bool tratado = false;
    const QString destino = siguienteCaja(forma, w, tratado);
    if (!tratado)
        return false;
    if (destino == kPost) {
        pulsarNavegador(forma, ui::DBNavigator::Post);
        return true;
    }
    if (destino.isEmpty())
        return !qobject_cast<QLineEdit*>(w) || w->objectName() != QLatin1String("EdObservaciones");
    if (QWidget* d = hijo<QWidget>(forma, destino.toLatin1().constData())) {
        if (auto* paginas = hijo<QTabWidget>(forma, "PaginaDatos"))
            for (int i = 0; i < paginas->count(); ++i)
                if (paginas->widget(i)->isAncestorOf(d))
                    paginas->setCurrentIndex(i);
        d->setFocus();
    }
    return true;
}

// Enter, Esc and F11 of the check boxes and lists of the path (the edits have theirs too).
class FiltroRutaArticulo : public QObject {
public:
    explicit FiltroRutaArticulo(QWidget* forma) : QObject(forma), forma_(forma) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && event->type() == QEvent::KeyPress && w->hasFocus())
            return teclaRuta(forma_, w, static_cast<QKeyEvent*>(event)->key());
        // The exempt base and the observations offer their menu only while the item is edited.
        if (w && event->type() == QEvent::ContextMenu && !editandoArticulo()
            && (w->objectName() == QLatin1String("EdImpBaseExenta") || w->objectName() == QLatin1String("EdObservaciones")))
            return true;
        return false;
    }

private:
    QWidget* forma_;
};

// The item's amounts: "############.00" while typed, "###,###,###,###.00" otherwise, in any locale.
// The record's own display would show them bare; this puts the format back after every change
// and takes it away again before a save reads the boxes.
class FormatoImportesArticulo : public QObject, public db::DataSetObserver {
public:
    explicit FormatoImportesArticulo(QWidget* forma) : QObject(forma), forma_(forma)
    {
        setObjectName(QStringLiteral("FormatoImportesArticulo"));
        DatosF().TMaterial.addObserver(this);
        for (QLineEdit* e : cajas())
            e->installEventFilter(this);
    }
    ~FormatoImportesArticulo() override
    {
        if (hasDatosF())
            DatosF().TMaterial.removeObserver(this);
    }
    void formatear()
    {
        if (grabando_)
            return;
        for (QLineEdit* e : cajas())
            if (!e->hasFocus())
                poner(e, false);
    }
    void paraGrabar(bool si)
    {
        if (si)
            for (QLineEdit* e : cajas())
                poner(e, true);
        grabando_ = si;
    }
    void dataSetReset(db::DataSet&) override { formatear(); }
    void recordChanged(db::DataSet&, int) override { formatear(); }
    void currentChanged(db::DataSet&, int) override { formatear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* e = qobject_cast<QLineEdit*>(watched))
                poner(e, true);
        if (event->type() == QEvent::FocusOut)
            QMetaObject::invokeMethod(this, [this] { formatear(); }, Qt::QueuedConnection);
        return false;
    }

private:
    QList<QLineEdit*> cajas() const
    {
        QList<QLineEdit*> r;
        for (const char* n : {"DBPORCOMISION", "DBINC", "DbImpADVA", "EdImpBaseExenta"})
            if (auto* e = hijo<QLineEdit>(forma_, n))
                r << e;
        return r;
    }
    static void poner(QLineEdit* e, bool editando)
    {
        const QString t = e->text().trimmed();
        if (t.isEmpty())
            return;
        bool ok = false;
        const double v = QString(t).remove(QLatin1Char(',')).toDouble(&ok);
        if (ok)
            e->setText(editando ? QString::number(v, 'f', 2) : QLocale(QLocale::English, QLocale::UnitedStates).toString(v, 'f', 2));
    }
    QWidget* forma_;
    bool grabando_ = false;
};

} // namespace

void Instalar(QWidget* forma)
{
    // The boxes this page adds to the characteristics page, bound to the item.
    QWidget* pagina = forma->findChild<QWidget*>(QStringLiteral("Pagina1"));
    auto* layout = pagina ? qobject_cast<QFormLayout*>(pagina->layout()) : nullptr;
    db::DataSet* ds = &DatosF().TMaterial;
    auto nueva = [&](const char* nombre, const QString& caption, const char* campo, int largo) {
        auto* e = new QLineEdit(pagina ? pagina : forma);
        e->setObjectName(QLatin1String(nombre));
        if (largo > 0)
            e->setMaxLength(largo);
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
        if (layout)
            layout->addRow(caption, e);
        return e;
    };
    nueva("DbImpADVA", QStringLiteral("Imp. ADVA"), "IMPADVA", 0);
    nueva("EdImpBaseExenta", QStringLiteral("Imp. Base Exenta"), "IMPBASEEXENTA", 0)->setToolTip(QStringLiteral("IMPUESTO BASE EXENTO"));
    nueva("DBEdNomArticulo", QStringLiteral("Nombre Unidad Auxiliar"), "NOMARTICULO", 0);
    auto* lbSub = new QLabel(pagina ? pagina : forma);
    lbSub->setObjectName(QStringLiteral("LbSubAran"));

    // Further bound boxes of the information, characteristics and pharmacy pages.
    auto enPagina = [&](const char* paginaNombre, const char* nombre, const QString& caption, const char* campo, int largo) {
        QWidget* pg = forma->findChild<QWidget*>(QLatin1String(paginaNombre));
        auto* lay = pg ? qobject_cast<QFormLayout*>(pg->layout()) : nullptr;
        auto* e = new QLineEdit(pg ? pg : forma);
        e->setObjectName(QLatin1String(nombre));
        if (largo > 0)
            e->setMaxLength(largo);
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
        if (lay)
            lay->addRow(caption, e);
        return e;
    };
    enPagina("Pagina3", "DBporutil", QStringLiteral("Porc. de Utilidad"), "PORUTIL", 0);
    enPagina("Pagina3", "DBTiempoServ", QStringLiteral("Tiempo de Servicio (min.)"), "TIEMPOSERV", 0);
    enPagina("Pagina3", "DBBONO1", QStringLiteral(" Bono Promocional "), "BONO1", 0);
    enPagina("Pagina3", "DBBONO2", QStringLiteral(" Bono Promocional "), "BONO2", 0);
    enPagina("Pagina3", "DBMESGARAN", QStringLiteral(" Garantía - Cantidad de Meses"), "MESGARAN", 0);
    enPagina("Pagina1", "DBModelo", QStringLiteral("Modelo"), "MODELOART", 0);
    enPagina("Pagina1", "DBSku", QStringLiteral("SKU"), "SKU", 0);
    enPagina("TabSheet1", "DBConcentra", QStringLiteral("Concentración"), "CONCENTRACION", 0);
    enPagina("TabSheet1", "DBRegInvima", QStringLiteral("Registro Invima"), "REGIMVIMA", 0);
    enPagina("TabSheet1", "DBPresentacion", QStringLiteral("Presentación Comercial"), "PRESENTACION", 0);
    enPagina("TabSheet1", "DBEdit1", QStringLiteral("Nombre Comercial"), "NOMCOMERCIAL", 0);
    enPagina("TabSheet1", "DBCANTPRE", QStringLiteral("Cantidad Presentación"), "CANTPRE", 0);
    enPagina("TabSheet1", "DBVOLUMEN", QStringLiteral("Volumen"), "VOLUMEN", 0);
    enPagina("TabSheet1", "DBEmpaque", QStringLiteral("Empaque"), "EMPAQUE", 0)->setToolTip(QStringLiteral("Ejm: Frasco"));
    enPagina("TabSheet1", "DBCRiesgo", QStringLiteral("Clasif. de Riesgo"), "CRIESGO", 0);
    enPagina("TabSheet1", "DBFFarmaceutica", QStringLiteral("Forma Farmaceutica"), "FFARMACEUTICA", 0);
    if (QWidget* farmacia = forma->findChild<QWidget*>(QStringLiteral("TabSheet1"))) {
        // The health registration's expiry, shown only where the company asks for it.
        auto* pn = new QWidget(farmacia);
        pn->setObjectName(QStringLiteral("PnRegSanitario"));
        auto* fl = new QFormLayout(pn);
        fl->setContentsMargins(0, 0, 0, 0);
        auto* fecha = new QLineEdit(pn);
        fecha->setObjectName(QStringLiteral("DBFechaRegSan"));
        ui::FieldLink::bind(fecha, ds, QStringLiteral("FECHAREGSAN"));
        fl->addRow(QStringLiteral("Fecha Vencimiento del Registro"), fecha);
        if (auto* lay = qobject_cast<QFormLayout*>(farmacia->layout()))
            lay->addRow(pn);
        pn->hide();
    }
    // "Excluido de IVA" in the header panel, written by its own click.
    {
        auto* excIva = new QCheckBox(QStringLiteral("Excluido de IVA"), forma);
        excIva->setObjectName(QStringLiteral("ChkExcIva"));
        excIva->hide();
        if (auto* grupoCont = hijo<QLineEdit>(forma, "EdGrupoCont"))
            if (auto* fila = qobject_cast<QHBoxLayout*>(grupoCont->parentWidget() ? grupoCont->parentWidget()->layout() : nullptr))
                fila->addWidget(excIva);
        QObject::connect(excIva, &QCheckBox::clicked, forma, [excIva] {
            if (!editandoArticulo())
                return;
            db::DataField& f = DatosF().TMaterial.field(QStringLiteral("EXCLUIDO"));
            if (excIva->isChecked())
                f.setValue(QStringLiteral("S"));
            else
                f.clear();
        });
    }
    // The tariff subheading on its own panel, with its picker and name.
    if (auto* sub = hijo<QLineEdit>(forma, "EdSubAran")) {
        sub->setToolTip(QStringLiteral("Subpartida Aranceraria"));
        QWidget* contenedor = sub->parentWidget();
        auto* lay = contenedor ? qobject_cast<QFormLayout*>(contenedor->layout()) : nullptr;
        auto* pn = new QWidget(contenedor ? contenedor : forma);
        pn->setObjectName(QStringLiteral("PnArancelaria"));
        auto* h = new QHBoxLayout(pn);
        h->setContentsMargins(0, 0, 0, 0);
        if (lay) {
            int fila = -1;
            QFormLayout::ItemRole rol;
            lay->getWidgetPosition(sub, &fila, &rol);
            lay->removeWidget(sub);
            h->addWidget(sub);
            h->addWidget(lbSub);
            if (fila >= 0)
                lay->setWidget(fila, QFormLayout::FieldRole, pn);
        }
    }
    // Picker buttons beside the code boxes.
    const char* const botones[][2] = {{"EdLinea", "btnlinea"},       {"EdDptoArt", "btnDptoArt"}, {"edmarca", "Btnmarca"},
                                      {"EdSubAran", "BtnSubAran"},   {"EdMedida", "BtnMedida"},   {"Edcolor", "Btncolor"},
                                      {"EdUnidad", "BtnUnidad"},     {"EdUnidadM", "BtnUnidadM"}, {"EdTipoBien", "BtnTipoBien"},
                                      {"EdBienServicio", "BtnBienServicio"}};
    for (const auto& b : botones) {
        auto* e = hijo<QLineEdit>(forma, b[0]);
        auto* fila = e && e->parentWidget() ? qobject_cast<QHBoxLayout*>(e->parentWidget()->layout()) : nullptr;
        auto* boton = new QToolButton(e && e->parentWidget() ? e->parentWidget() : forma);
        boton->setObjectName(QLatin1String(b[1]));
        boton->setText(QStringLiteral("..."));
        boton->setFocusPolicy(Qt::NoFocus);
        if (fila)
            fila->insertWidget(fila->indexOf(e) + 1, boton);
        const QString control = QLatin1String(b[0]);
        QObject::connect(boton, &QToolButton::clicked, forma, [forma, control] { Elegir(forma, control); });
    }
    auto* ruta = new FiltroRutaArticulo(forma);
    for (QWidget* w : forma->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w)) && !w->objectName().isEmpty()) {
            bool tratado = false;
            siguienteCaja(forma, w, tratado);
            if (tratado)
                w->installEventFilter(ruta);
        }

    new FormatoImportesArticulo(forma);
    auto* filtro = new FiltroClasificacion(forma);
    for (const CajaCodigo& c : kCajasCodigo)
        if (auto* e = hijo<QLineEdit>(forma, c.control))
            e->installEventFilter(filtro);
    if (auto* inc = hijo<QLineEdit>(forma, "DBINC"))
        inc->installEventFilter(filtro);

    auto* icui = hijo<QCheckBox>(forma, "ChkICUI");
    auto* base = hijo<QCheckBox>(forma, "ChkImpBaseExent");
    auto* soloInc = hijo<QCheckBox>(forma, "ChkSoloINC");
    auto* asumido = hijo<QCheckBox>(forma, "ChkINCAsumido");
    auto* aux = hijo<QCheckBox>(forma, "ChkUnidadAux");
    QObject::connect(icui, &QCheckBox::clicked, forma, [forma] {
        if (editandoArticulo())
            habilitarBaseExenta(forma);
    });
    QObject::connect(base, &QCheckBox::clicked, forma, [forma, base] {
        if (editandoArticulo())
            hijo<QLineEdit>(forma, "EdImpBaseExenta")->setEnabled(base->isChecked());
    });
    // The two INC options exclude each other.
    QObject::connect(soloInc, &QCheckBox::clicked, forma, [soloInc, asumido] {
        if (soloInc->isChecked())
            asumido->setChecked(false);
    });
    QObject::connect(asumido, &QCheckBox::clicked, forma, [soloInc, asumido] {
        if (asumido->isChecked())
            soloInc->setChecked(false);
    });
    QObject::connect(aux, &QCheckBox::clicked, forma, [forma, aux] {
        hijo<QLineEdit>(forma, "DBEdNomArticulo")->setEnabled(aux->isChecked());
    });
    QObject::connect(hijo<QComboBox>(forma, "CmbConBen"), &QComboBox::activated, forma,
                     [forma](int) { habilitarSubpartida(forma, true); });
    Habilitar(forma);
}

void Habilitar(QWidget* forma)
{
    if (auto* excIva = hijo<QCheckBox>(forma, "ChkExcIva")) {
        const bool ver = GlobalC().LeerVariable(QStringLiteral("GMANDEC2694")) == QLatin1String("S");
        excIva->setVisible(ver);
        const db::DataSet& ds = DatosF().TMaterial;
        excIva->setChecked(ver && ds.isActive() && !ds.isEmpty() && ds.field(QStringLiteral("EXCLUIDO")).asString().trimmed() == QLatin1String("S"));
    }
    habilitarBaseExenta(forma);
    hijo<QLineEdit>(forma, "DBEdNomArticulo")->setEnabled(hijo<QCheckBox>(forma, "ChkUnidadAux")->isChecked());
    habilitarSubpartida(forma, false);
    if (const CajaCodigo* c = cajaCodigo(QStringLiteral("EdSubAran")))
        mostrarDescripcion(forma, *c);
}

void Elegir(QWidget* forma, const QString& control)
{
    const CajaCodigo* c = cajaCodigo(control);
    auto* e = forma->findChild<QLineEdit*>(control);
    if (!c || !e)
        return;
    if (c->soloEditando && !editandoArticulo())
        return;
    if (!e->isEnabled())
        return;
    TGlobalC& g = GlobalC();
    g.CodigoSeleccionado.clear();
    std::optional<QString> codigo;
    if (*c->forma) {
        if (control == QLatin1String("EdDptoArt")) {
            // A typed department lists that one only.
            db::DataSet& deptos = DatosI().TDeptoArt;
            app::TLib::LimpiarConsulta(deptos);
            deptos.clearParams();
            const QString typed = e->text().trimmed();
            deptos.setCommandText(typed.isEmpty() ? QStringLiteral("SELECT * FROM DEPTOART ORDER BY CODIGO")
                                                  : QStringLiteral("SELECT * FROM DEPTOART WHERE CODIGO = :COD"));
            if (!typed.isEmpty())
                deptos.setParam(QStringLiteral("COD"), typed);
            deptos.open();
        }
        codigo = SeleccionarCodigo(Seleccion{QLatin1String(c->forma), QLatin1String(c->tabla), QString::fromUtf8(c->titulo),
                                             {QLatin1String(c->columna), QLatin1String(*c->descripcion ? c->descripcion : c->columna)},
                                             {QStringLiteral("Código"), QStringLiteral("Nombre")}});
    } else {
        QStringList campos{QStringLiteral("CODIGO"), QLatin1String(c->descripcion)};
        QStringList titulos{QStringLiteral("Código"), QStringLiteral("Nombre")};
        if (control == QLatin1String("EdTipoBien")) {
            campos << QStringLiteral("TOPEUVT");
            titulos << QStringLiteral("Tope UVT");
        }
        codigo = app::pickers::SeleccionarTabla(DatosC().BDActual, DatosC().QSeleccion, QLatin1String(c->tabla),
                                                QString::fromUtf8(c->titulo), campos, titulos);
    }
    e->setFocus();
    if (codigo && !codigo->isEmpty())
        e->setText(*codigo);
    mostrarDescripcion(forma, *c);
    g.CodigoSeleccionado.clear();
}

} // namespace masters::clasificacion

namespace masters::clasificacion {

void Mostrar(QWidget* forma)
{
    TGlobalC& g = GlobalC();
    if (auto* pn = hijo<QWidget>(forma, "PnArancelaria"))
        pn->setVisible(g.LeerVariable(QStringLiteral("GEMPRESA_CI")) == QLatin1String("S"));
    if (auto* pn = hijo<QWidget>(forma, "PnRegSanitario"))
        pn->setVisible(g.LeerVariable(QStringLiteral("GMOSREGSAN")) == QLatin1String("S"));
}

} // namespace masters::clasificacion

namespace masters::clasificacion {

void AntesDeGrabar(QWidget* forma, bool grabando)
{
    if (auto* f = forma->findChild<FormatoImportesArticulo*>(QStringLiteral("FormatoImportesArticulo")))
        f->paraGrabar(grabando);
}

} // namespace masters::clasificacion
