// The public-utility tabs of the form of third parties ("Serv. Públicos" and "SUI Serv. Públicos"),
// shown while utility billing is on, with the suspension check box that opens the suspension
// dialog, and the utility entries of the form's popup menu (suspension and meter histories).
#include "masters/ui/U_TercerosServPub.h"

#include "app/ui/KVR_MaestraSel.h"
#include "app/ui/U_GlobalM.h"
#include "masters/CompanerosTerceros.h"
#include "masters/ui/U_CompanerosTerceros.h"
#include "masters/ui/U_Terceros.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "ui/FieldLink.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

namespace masters {

namespace {

bool ajusteServPub(const char* clave)
{
    return GlobalC().LeerVariable(QLatin1String(clave)).trimmed() == QLatin1String("S");
}

struct ListaServPub {
    const char* nombre;
    const char* caption;
    const char* columna;
    const char* items;  // items separated by "|"; the first (empty) item is added
};

const ListaServPub kListasServPub[] = {
    {"cmbDsctoRecoleccion", "Descuento por Recolección", "DSCTORECOLECCION", "0- No Tiene Dscto|1- Tiene Dscto"},
    {"cmbCaracterizacion", "Cuenta con Caracterización", "CARACTERIZACION", "0- SI|1- NO "},
    {"cmbUbicacion", "Ubicación", "UBICACION", "1- Rural|2- Urbano|3-Centro Poblado"},
    {"cmbEstadoMedidor", "Estado del Medidor", "ESTADOMEDIDOR", "1- Buen Estado|2- Dañado|3- Sin Medidor"},
    {"cmbTipoAforo", "Tipo de Aforo", "TIPOAFORO", "1- No Tiene|2- Ordinario|3- Extraordinario|4- Permanente"},
    {"Cmbpredutil", "Inf. Predial Utilizada", "INF_PREDIAL", "1- N. Predial Nacional|2- Inf. predial catastro|3- Predio sin homologar"},
    {"Cmbdiassinpres", "Presento mas de 15 días sin prestación", "PRESTACION_SERV", "1- Si|2- No"},
    {"Cmbvivienda", "Vivienda de Interes Prioritario", "CONDICIONES_ESP",
     "0- Predio sin cond. espec.|1- Es VIP|2- EDU|3- VIP y EDU"},
    {"Cmbdetconsumo", "Determinación Consumo", "DETERMINACION_CONS",
     "1- Medidor leído|2- Medidor por promedio|3- Suscriptor suspendido|4- Susc. con corte del serv.|5- Pago anticipado"},
    {"Cmbmedvertimiento", "Tipo de Medición de Vertimiento", "TIPO_MED_VERT",
     "1- Base en la med. del serv. de acue.|2- Base en cons. de otros periodos|3- Base en los cons. en circun. similares|"
     "4- Base en abonos individuales|5- Suscriptor suspendido|6- Suscriptor con corte del servicio|7- Pago anticipado"},
    {"CmbRecPuerta", "Recolección Puerta a Puerta", "RECOLECPUERTA",
     "1- Recolección con servicio puerta a puerta.|2- Recolección sin servicio puerta a puerta."},
    {"CmbIniquilinato", "Iniquilinato", "INIQUILINATO", "1- Si es Iniquilinato.|2- No es Iniquilinato."},
    {"CmbInteresSocial", "Vivienda Interés Social", "INTERESSOCIAL", "1- Si.|2- No."},
};

// The code an item stores: the digit its text begins with; the empty first item stores nothing.
QString codigoItemServPub(const QString& item)
{
    return item.isEmpty() ? QString() : item.left(1);
}

// The pages and their behaviour on one form of third parties.
class PaginasServPub : public QObject, public db::DataSetObserver {
public:
    explicit PaginasServPub(TTercerosForma* f) : QObject(f), forma_(f)
    {
        db::DataSet& ds = DatosF().TTerceros;
        ds.addObserver(this);
        construir();
        f->installEventFilter(this);
    }
    ~PaginasServPub() override
    {
        if (ds_)
            ds_->removeObserver(this);
        // The suspension dialog's hand-back named this form.
        THistoSuspensiones::Restaurar = nullptr;
        THistoSuspensiones::Refrescar = nullptr;
        THistoSuspensiones::EstadoPorLaForma = false;
    }

    void construir();
    void mostrar();
    void habilitar();
    void clicSuspendido(bool marcado);

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == forma_ && e->type() == QEvent::Show)
            aplicarAjustes();
        if (e->type() == QEvent::KeyPress && o != forma_) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (QWidget* destino = siguiente(o->objectName())) {
                    // A field of another tab: that tab comes to the front first.
                    QTabWidget* paginas = forma_->PaginaDatos();
                    for (int i = 0; i < paginas->count(); ++i)
                        if (paginas->widget(i)->isAncestorOf(destino))
                            paginas->setCurrentIndex(i);
                    destino->setFocus();
                    return true;
                }
            }
        }
        return QObject::eventFilter(o, e);
    }
    void currentChanged(db::DataSet&, int) override { mostrar(); }
    void dataSetReset(db::DataSet&) override { mostrar(); }
    void stateChanged(db::DataSet&) override { habilitar(); }
    void dataSetDestroyed(db::DataSet&) override { ds_ = nullptr; }

private:
    void aplicarAjustes();
    // Where Enter goes from a control of the utility tabs (nullptr: nowhere of these tabs).
    QWidget* siguiente(const QString& control) const;
    QStringList orden_;
    QCheckBox* marca(QFormLayout* f, const char* nombre, const char* caption, const char* campo);
    QLineEdit* caja(QFormLayout* f, const char* nombre, const char* caption, const char* campo, int largo = 15);
    template <class T>
    T* c(const char* nombre) const
    {
        return forma_->findChild<T*>(QLatin1String(nombre));
    }
    bool editando() const
    {
        return ds_ && (ds_->state() == db::DataSetState::Edit || ds_->state() == db::DataSetState::Insert);
    }

    TTercerosForma* forma_;
    db::DataSet* ds_ = &DatosF().TTerceros;
    QWidget* pagServ_ = nullptr;
    QWidget* pagSui_ = nullptr;
    QList<QCheckBox*> marcas_;
    bool mostrando_ = false;
    bool componentes_ = false;  // GCOMPONENTEASEO
};

QCheckBox* PaginasServPub::marca(QFormLayout* f, const char* nombre, const char* caption, const char* campo)
{
    auto* b = new QCheckBox(QString::fromUtf8(caption), forma_);
    b->setObjectName(QLatin1String(nombre));
    if (campo)
        ui::FieldLink::bind(b, ds_, QLatin1String(campo));
    f->addRow(b);
    marcas_ << b;
    return b;
}

QLineEdit* PaginasServPub::caja(QFormLayout* f, const char* nombre, const char* caption, const char* campo, int largo)
{
    auto* e = new QLineEdit(forma_);
    e->setObjectName(QLatin1String(nombre));
    e->setMaxLength(largo);
    if (campo)
        ui::FieldLink::bind(e, ds_, QLatin1String(campo));
    f->addRow(QString::fromUtf8(caption), e);
    return e;
}

void PaginasServPub::construir()
{
    QTabWidget* paginas = forma_->PaginaDatos();
    if (!paginas)
        return;
    pagServ_ = new QWidget(paginas);
    pagServ_->setObjectName(QStringLiteral("PagServPub"));
    auto* g = new QGridLayout(pagServ_);
    auto* datos = new QGroupBox(QStringLiteral("Datos Servicios"), pagServ_);
    auto* fd = new QFormLayout(datos);
    marca(fd, "DBChkAcueducto", "Usuario Acueducto", "SN_ACUEDUCTO");
    marca(fd, "DBChkAlcantarillado", "Usuario Alcantarillado", "SN_ALCANTARILLADO");
    marca(fd, "ChkFuentesAlternas", "Fuentes Alternas", nullptr);
    marca(fd, "DBChkALTOCONS", "Excepción Alto Consumo", "SN_ALTOCONS");
    marca(fd, "DBChkMedidor", "Número Medidor", "SN_MEDIDOR");
    caja(fd, "DBMEDIDOR", "", "MEDIDOR", 20);
    marca(fd, "DBChkServSusp", "Servicio Suspendido", "SN_SUSPEND");
    caja(fd, "DBFECSUSPEND", "Fecha  Suspensión", nullptr, 10)->setEnabled(false);
    marca(fd, "DBChkServDesc", "Servicio Desconectado", "SN_DESCONEC");
    caja(fd, "DBFECDESCONEC", "Fecha  Suspensión", nullptr, 10);
    marca(fd, "dbchkCODIFICAR", "Usuario sin Codificar", "CODIFICAR");
    caja(fd, "DBAforo", "Aforo", "AFORO");
    caja(fd, "DBMarca", "Marca", "MARCA", 50);
    caja(fd, "DBDIAMETRO", "Diámetro", "DIAMETRO", 50);
    caja(fd, "dbdireccPostal", "Dirección Postal", "DIRECCPOSTAL", 10);
    caja(fd, "DBCONSRUTA", "Consecutivo Ruta", "CONSRUTA", 20);
    caja(fd, "DBPREDNACIONAL", "N. Predial Nal.", "PREDNACIONAL", 50);
    g->addWidget(datos, 0, 0, 2, 1);

    auto* aseo = new QGroupBox(QStringLiteral("Aseo"), pagServ_);
    auto* fa = new QFormLayout(aseo);
    marca(fa, "DBChkAseo", "Usuario Aseo", "SN_ASEO");
    marca(fa, "DBChkSN_ASEO2", "Comercialización", "SN_ASEO2");
    marca(fa, "dbchkLimpieza", "Limpieza Urbana", "SN_LIMPIEZA");
    marca(fa, "DBChkSN_ASEO3", "Barrido y Limpieza", "SN_ASEO3");
    marca(fa, "dbchkAprovechamiento", "Aprovechamiento", "SN_APROVECHAMIENTO");
    marca(fa, "DBChkSN_ASEO1", "Recolección y Transporte", "SN_ASEO1");
    marca(fa, "DBChkSN_ASEO4", "Disposición Final", "SN_ASEO4");
    marca(fa, "DBChkSN_ASEO5", "Tratamiento Lixiviados", "SN_ASEO5");
    marca(fa, "DBChkMantCompAseo", "Mantener Comp. de Aseo", "SN_MANTCOMPASEO");
    caja(fa, "DBFECCOMPASEO", "", nullptr, 10);
    caja(fa, "DBNROASEOSCOM", "Cant. Aseo a Facturar", "NROASEOSCOM");
    g->addWidget(aseo, 0, 1);

    auto* adicionales = new QGroupBox(QStringLiteral("Datos Adicionales"), pagServ_);
    auto* fx = new QFormLayout(adicionales);
    caja(fx, "DBZona", "Zona", "ZONA", 50);
    caja(fx, "DBSECTOR", "Sector", "SECTOR", 50);
    caja(fx, "DBMANZANA", "Manzana", "MANZANA", 50);
    caja(fx, "DBPredio", "Predio", "PREDIO", 50);
    caja(fx, "DBMEJORA", "Mejora", "MEJORA", 50);
    caja(fx, "DBDOCUMENTO", "Cedula / Nit Propietario", "DOCUMENTO", 25);
    caja(fx, "dbporcPagoMin", "Pago Mínimo Para Abonos", "PORCPAGOMIN")->setToolTip(QStringLiteral("Ejm: 20"));
    caja(fx, "dbdiasVcto", "Sumar Dias a la Fecha de Vcto  al Facturar", "DIASVCTO");
    caja(fx, "DBFrecRecoleccion", "Frecuencia Recolección", "FRECREC");
    caja(fx, "DBFrecBarrido", "Frecuencia de Barrido", "FRECBARRIDO");
    g->addWidget(adicionales, 1, 1);

    auto* descuentos = new QGroupBox(QStringLiteral("Descuentos y Topes"), pagServ_);
    auto* ft = new QFormLayout(descuentos);
    caja(ft, "DBCARGOFIJO", "Cargo Fijo", "DCTOCARGOFIJO");
    caja(ft, "DBCONSUMO", "Consumo", "DCTOCONSUMO");
    caja(ft, "DBCARGOFIJOAlca", "Cargo Fijo", "DCTOCARGOFIJOALCA");
    caja(ft, "DBVERTIMIENTO", "Vertimiento", "DCTOVERTIMIENTO");
    caja(ft, "DBTopeCargoFijo", "Tope Cargo Fijo", "TOPECARGOFIJO");
    caja(ft, "DBTopeConsumo", "Tope Consumo", "TOPECONSUMO");
    caja(ft, "DBTopeCargoFijoAlca", "Tope Cargo Fijo", "TOPECARGOFIJOALCA");
    caja(ft, "DBTopeVertimiento", "Tope Vertimiento", "TOPEVERTIMIENTO");
    g->addWidget(descuentos, 2, 0, 1, 2);

    pagSui_ = new QWidget(paginas);
    pagSui_->setObjectName(QStringLiteral("PagSUIServPub"));
    auto* fs = new QFormLayout(pagSui_);
    auto* icbf = new QCheckBox(QStringLiteral("Hogar ICBF"), forma_);
    icbf->setObjectName(QStringLiteral("dbchkHOGARICBF"));
    fs->addRow(icbf);
    marcas_ << icbf;
    connect(icbf, &QCheckBox::toggled, this, [this](bool on) {
        if (!mostrando_ && editando())
            ds_->field(QStringLiteral("HOGARICBF")).setValue(on ? 1 : 0);
    });
    caja(fs, "dbMULTIUSUARIORES", "Unds Multiusuario Residencial", "MULTIUSUARIORES", 2);
    caja(fs, "dbMULTIUSUARIONORES", "Unds Multiusuario NO Residencial", "MULTIUSUARIONORES", 2);
    for (const ListaServPub& l : kListasServPub) {
        auto* cb = new QComboBox(forma_);
        cb->setObjectName(QLatin1String(l.nombre));
        cb->addItem(QString());
        cb->addItems(QString::fromUtf8(l.items).split(QLatin1Char('|')));
        const QString columna = QLatin1String(l.columna);
        // A choice writes its code only while the record is being edited.
        connect(cb, &QComboBox::activated, this, [this, cb, columna](int) {
            if (!editando())
                return;
            const QString codigo = codigoItemServPub(cb->currentText());
            db::DataField& f = ds_->field(columna);
            if (codigo.isEmpty())
                f.clear();
            else
                f.setValue(codigo);
        });
        (QLatin1String(l.nombre) == QLatin1String("cmbDsctoRecoleccion") ? fa : fs)->addRow(QString::fromUtf8(l.caption), cb);
    }

    // Enter moves through the tabs in their order, with the turns the fields' states decide.
    for (QWidget* pagina : {pagServ_, pagSui_})
        for (QWidget* w : pagina->findChildren<QWidget*>())
            if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w)) &&
                !w->objectName().isEmpty()) {
                orden_ << w->objectName();
                w->installEventFilter(this);
            }
    connect(c<QCheckBox>("DBChkServSusp"), &QCheckBox::clicked, this, [this](bool on) { clicSuspendido(on); });
    for (const char* n : {"DBChkMedidor", "DBChkServDesc", "DBChkMantCompAseo", "DBChkAseo"})
        connect(c<QCheckBox>(n), &QCheckBox::toggled, this, [this] { habilitar(); });
    connect(c<QCheckBox>("DBChkMedidor"), &QCheckBox::clicked, this, [this](bool on) {
        if (!on && editando())
            ds_->field(QStringLiteral("MEDIDOR")).clear();
    });
    connect(c<QCheckBox>("DBChkServDesc"), &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            c<QLineEdit>("DBFECDESCONEC")->clear();
    });
    connect(c<QCheckBox>("DBChkMantCompAseo"), &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            c<QLineEdit>("DBFECCOMPASEO")->clear();
    });
    aplicarAjustes();
    mostrar();
    habilitar();
}

QWidget* PaginasServPub::siguiente(const QString& control) const
{
    const auto marcado = [this](const char* n) { return c<QCheckBox>(n)->isChecked(); };
    const auto activo = [this](const char* n) { return forma_->findChild<QWidget*>(QLatin1String(n))->isEnabled(); };
    QString d;
    if (control == QLatin1String("DBChkAcueducto"))
        d = QStringLiteral("DBChkAlcantarillado");
    else if (control == QLatin1String("DBChkAlcantarillado"))
        d = QStringLiteral("ChkFuentesAlternas");
    else if (control == QLatin1String("DBChkMedidor"))
        d = marcado("DBChkMedidor") ? QStringLiteral("DBMEDIDOR") : QStringLiteral("DBChkServSusp");
    else if (control == QLatin1String("DBMEDIDOR"))
        d = QStringLiteral("DBChkServSusp");
    else if (control == QLatin1String("DBAforo"))
        d = QStringLiteral("DBMarca");
    else if (control == QLatin1String("DBChkAseo"))
        d = marcado("DBChkAseo") ? QStringLiteral("DBChkSN_ASEO2") : QStringLiteral("DBZona");
    else if (control == QLatin1String("DBChkSN_ASEO2"))
        d = activo("dbchkLimpieza") ? QStringLiteral("dbchkLimpieza") : QStringLiteral("DBChkSN_ASEO3");
    else if (control == QLatin1String("DBChkSN_ASEO3"))
        d = activo("dbchkAprovechamiento") ? QStringLiteral("dbchkAprovechamiento") : QStringLiteral("DBChkSN_ASEO1");
    else if (control == QLatin1String("DBChkSN_ASEO1"))
        d = QStringLiteral("DBChkSN_ASEO4");
    else if (control == QLatin1String("DBChkSN_ASEO4"))
        d = QStringLiteral("DBChkSN_ASEO5");
    else if (control == QLatin1String("DBChkSN_ASEO5"))
        d = QStringLiteral("DBChkMantCompAseo");
    else if (control == QLatin1String("DBChkMantCompAseo"))
        d = activo("DBFECCOMPASEO") ? QStringLiteral("DBFECCOMPASEO") : QStringLiteral("DBNROASEOSCOM");
    else if (control == QLatin1String("DBFECCOMPASEO"))
        d = QStringLiteral("DBNROASEOSCOM");
    else if (control == QLatin1String("DBNROASEOSCOM"))
        d = QStringLiteral("cmbDsctoRecoleccion");
    else if (control == QLatin1String("DBPredio"))
        d = QStringLiteral("DBMEJORA");
    else if (control == QLatin1String("DBCARGOFIJO"))
        d = QStringLiteral("DBCONSUMO");
    else if (control == QLatin1String("DBCONSUMO"))
        d = QStringLiteral("DBCARGOFIJOAlca");
    else if (control == QLatin1String("DBCARGOFIJOAlca"))
        d = QStringLiteral("DBVERTIMIENTO");
    else if (control == QLatin1String("DBVERTIMIENTO"))
        d = QStringLiteral("DBTopeCargoFijo");
    else if (control == QLatin1String("cmbEstadoMedidor"))
        d = QStringLiteral("cmbTipoAforo");
    else if (control == QLatin1String("CmbInteresSocial"))
        d = QStringLiteral("cmbViviendaPropio");  // on to "SARLAFT"
    else if (control == QLatin1String("cmbTipoAforo"))
        d = QStringLiteral("dbMULTIUSUARIORES");
    else {
        // The other fields: the next enabled one of the tab order.
        for (int i = orden_.indexOf(control) + 1; i > 0 && i < orden_.size(); ++i)
            if (activo(orden_[i].toLatin1().constData())) {
                d = orden_[i];
                break;
            }
    }
    return d.isEmpty() ? nullptr : forma_->findChild<QWidget*>(d);
}

void PaginasServPub::aplicarAjustes()
{
    QTabWidget* paginas = forma_->PaginaDatos();
    const bool activo = ajusteServPub("GFACT_SERVPUB");
    for (QWidget* p : {pagServ_, pagSui_}) {
        const int i = paginas->indexOf(p);
        if (activo && i < 0)
            paginas->addTab(p, p == pagServ_ ? QStringLiteral("Serv. Públicos") : QStringLiteral("SUI Serv. Públicos"));
        else if (!activo && i >= 0)
            paginas->removeTab(i);
    }
    componentes_ = ajusteServPub("GCOMPONENTEASEO");
    if (componentes_) {
        c<QCheckBox>("DBChkSN_ASEO1")->setText(QStringLiteral("Recolección"));
        c<QCheckBox>("DBChkSN_ASEO5")->setText(QStringLiteral("Transporte"));
        c<QCheckBox>("DBChkSN_ASEO3")->setText(QStringLiteral("Barrido"));
    } else {
        c<QCheckBox>("DBChkSN_ASEO1")->setText(QStringLiteral("Recolección y Transporte"));
        c<QCheckBox>("DBChkSN_ASEO5")->setText(QStringLiteral("Tratamiento Lixiviados"));
        c<QCheckBox>("DBChkSN_ASEO3")->setText(QStringLiteral("Barrido y Limpieza"));
    }
    habilitar();
}

void PaginasServPub::mostrar()
{
    if (!ds_ || !pagServ_)
        return;
    mostrando_ = true;
    const bool hay = ds_->isActive() && !ds_->isEmpty();
    for (const ListaServPub& l : kListasServPub) {
        auto* cb = c<QComboBox>(l.nombre);
        const QString v = hay ? ds_->field(QLatin1String(l.columna)).asString().trimmed() : QString();
        int elegido = 0;
        for (int i = 1; i < cb->count(); ++i)
            if (!v.isEmpty() && codigoItemServPub(cb->itemText(i)) == v.left(1))
                elegido = i;
        cb->setCurrentIndex(elegido);
    }
    const QString icbf = hay ? ds_->field(QStringLiteral("HOGARICBF")).asString().trimmed() : QString();
    c<QCheckBox>("dbchkHOGARICBF")->setChecked(icbf == QLatin1String("1") || icbf == QLatin1String("S"));
    // The extension row's utility values.
    QString fuentes;
    QDate susp, desc, aseo;
    if (hay && ds_->state() != db::DataSetState::Insert) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT FUENTESALTERNAS, FECSUSPEND, FECDESCONEC, FECCOMPASEO FROM TERCEROSSELF WHERE TERID = :T"));
        q.setParam(QStringLiteral("T"), ds_->field(QStringLiteral("TERID")).value());
        q.open();
        if (!q.eof()) {
            fuentes = q.field(0).asString().trimmed();
            susp = q.field(1).isNull() ? QDate() : q.field(1).asDate();
            desc = q.field(2).isNull() ? QDate() : q.field(2).asDate();
            aseo = q.field(3).isNull() ? QDate() : q.field(3).asDate();
        }
    }
    c<QCheckBox>("ChkFuentesAlternas")->setChecked(fuentes == QLatin1String("S"));
    const auto fecha = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    c<QLineEdit>("DBFECSUSPEND")->setText(fecha(susp));
    c<QLineEdit>("DBFECDESCONEC")->setText(fecha(desc));
    c<QLineEdit>("DBFECCOMPASEO")->setText(fecha(aseo));
    mostrando_ = false;
    habilitar();
}

void PaginasServPub::habilitar()
{
    if (!pagServ_)
        return;
    const bool ed = editando();
    for (QCheckBox* b : std::as_const(marcas_))
        b->setEnabled(ed);
    c<QLineEdit>("DBMEDIDOR")->setEnabled(ed && c<QCheckBox>("DBChkMedidor")->isChecked());
    c<QLineEdit>("DBFECSUSPEND")->setEnabled(false);
    c<QLineEdit>("DBFECDESCONEC")->setEnabled(ed && c<QCheckBox>("DBChkServDesc")->isChecked());
    const bool aseo = ed && c<QCheckBox>("DBChkAseo")->isChecked();
    for (const char* n : {"DBChkSN_ASEO1", "DBChkSN_ASEO2", "DBChkSN_ASEO3", "DBChkSN_ASEO4", "DBChkSN_ASEO5", "DBChkMantCompAseo"})
        c<QCheckBox>(n)->setEnabled(aseo);
    for (const char* n : {"dbchkLimpieza", "dbchkAprovechamiento"})
        c<QCheckBox>(n)->setEnabled(aseo && !componentes_);
    for (const char* n : {"DBNROASEOSCOM", "DBFrecRecoleccion", "DBFrecBarrido"})
        c<QLineEdit>(n)->setEnabled(aseo);
    c<QComboBox>("cmbDsctoRecoleccion")->setEnabled(aseo);
    c<QLineEdit>("DBFECCOMPASEO")->setEnabled(aseo && c<QCheckBox>("DBChkMantCompAseo")->isChecked());
}

void PaginasServPub::clicSuspendido(bool marcado)
{
    if (!marcado)
        c<QLineEdit>("DBFECSUSPEND")->clear();
    const QVariant terid = ds_->isActive() && !ds_->isEmpty() ? ds_->field(QStringLiteral("TERID")).value() : QVariant();
    if (terid.isNull() || !hasGlobalM())
        return;
    THistoSuspensiones::Siguiente = terid;
    THistoSuspensiones::SuspenderSiguiente = marcado;
    THistoSuspensiones::EstadoPorLaForma = editando();
    {
        // Declined or cancelled: the box goes back to where it was.
        THistoSuspensiones::Restaurar = [this, marcado] {
            auto* b = c<QCheckBox>("DBChkServSusp");
            b->setChecked(!marcado);
            if (editando())
                ds_->field(QStringLiteral("SN_SUSPEND")).setValue(marcado ? QStringLiteral("N") : QStringLiteral("S"));
        };
        THistoSuspensiones::Refrescar = [this] {
            if (editando())
                forma_->DBNavigator()->btnClick(ui::DBNavigator::Post);
            forma_->Act_TerLookup();
            mostrar();
        };
    }
    GlobalM().AbrirForma(QStringLiteral("THistoSuspensiones"), TGlobalM::Patron::Modal);
    THistoSuspensiones::EstadoPorLaForma = false;
}

// A read-only history list of the current third party in the shared selection form.
void historialServPub(const QString& sql, const QString& titulo, const QStringList& campos, const QStringList& titulos)
{
    db::DataSet& t = DatosF().TTerceros;
    if (!t.isActive() || t.isEmpty())
        return;
    db::DataSet& g = DatosC().QGeneral;
    g.close();
    g.setCommandText(sql);
    g.setParam(QStringLiteral("T"), t.field(QStringLiteral("TERID")).value());
    g.open();
    QList<int> anchos;
    for (int i = 0; i < campos.size(); ++i)
        anchos << 100;
    app::pickers::SeleccionarDataSet7(g, titulo + t.field(QStringLiteral("NOMBRE")).asString().trimmed(), campos, titulos, anchos);
}

} // namespace

const char* const kHistorialSuspension =
    "SELECT H.HISTOSUSPID AS ID, H.FECHA, M.DESCRIPCION, "
    "CASE H.ESTADOSUSP WHEN 'S' THEN 'SUSPENDER' WHEN 'R' THEN 'REINSTALAR' ELSE '' END AS ESTADO, "
    "H.LECTURA, H.USUARIO, H.OBSERVACION FROM HISTOSUSP H JOIN MOTIVODEV M ON M.MOTIVODEVID = H.MOTIVODEVID "
    "WHERE H.TERID = :T ORDER BY H.FECHA, H.HISTOSUSPID";
const char* const kHistorialMedidor =
    "SELECT H.FECHA, M.DESCRIPCION, H.MEDIDOR, H.MARCA, H.DIAMETRO FROM HISTOMEDIDOR H "
    "JOIN MOTIVODEV M ON M.MOTIVODEVID = H.MOTIVODEVID WHERE H.TERID = :T ORDER BY H.FECHA, H.HISTOMEDIDORID";

void agregarPaginasServPub(TTercerosForma* forma)
{
    new PaginasServPub(forma);
    QMenu* menu = forma->popMenu();
    QAction* susp = menu->addAction(QStringLiteral("Historial Suspención / Reinstalación"));
    susp->setObjectName(QStringLiteral("HistorialSuspencinReinstalacin1"));
    QObject::connect(susp, &QAction::triggered, forma, [] {
        historialServPub(QString::fromLatin1(kHistorialSuspension), QStringLiteral("Historial de Suspensión e Reinstalación de "),
                         {QStringLiteral("ID"), QStringLiteral("FECHA"), QStringLiteral("DESCRIPCION"), QStringLiteral("ESTADO"),
                          QStringLiteral("LECTURA"), QStringLiteral("USUARIO"), QStringLiteral("OBSERVACION")},
                         {QStringLiteral("Consecutivo"), QStringLiteral("Fecha"), QStringLiteral("Motivo"), QStringLiteral("Acción"),
                          QStringLiteral("Lectura de Corte"), QStringLiteral("Usuario"), QStringLiteral("Observación")});
    });
    QAction* medidor = menu->addAction(QStringLiteral("Historial de Medidor"));
    medidor->setObjectName(QStringLiteral("HistorialdeMedidor1"));
    QObject::connect(medidor, &QAction::triggered, forma, [] {
        historialServPub(QString::fromLatin1(kHistorialMedidor), QStringLiteral("Historial de Medidor "),
                         {QStringLiteral("FECHA"), QStringLiteral("DESCRIPCION"), QStringLiteral("MEDIDOR"), QStringLiteral("MARCA"),
                          QStringLiteral("DIAMETRO")},
                         {QStringLiteral("Fecha"), QStringLiteral("Motivo"), QStringLiteral("Medidor"), QStringLiteral("Marca"),
                          QStringLiteral("Diametro")});
    });
    // Utility entries only while utility billing is on.
    QObject::connect(menu, &QMenu::aboutToShow, forma, [susp, medidor] {
        const bool activo = ajusteServPub("GFACT_SERVPUB");
        susp->setVisible(activo);
        medidor->setVisible(activo);
    });
}

} // namespace masters
