#include "masters/ui/U_Fondos.h"

#include "masters/DatosFondos.h"
#include "masters/Fondos.h"
#include "masters/ui/MaestraPatron.h"
#include "masters/ui/U_PlanCuentas.h"

#include "app/KVR_Libreria.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace masters {

namespace {

const QString kClaseFondos = QStringLiteral("TFrmFondos");

QLineEdit* editFondo(QWidget* padre, const char* nombre, db::DataSet* ds, const char* campo, bool soloLectura = false)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(soloLectura);
    if (ds && campo)
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
    return e;
}

QToolButton* botonFondo(QWidget* padre, const char* nombre)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QWidget* filaFondo(QWidget* padre, std::initializer_list<QWidget*> ws)
{
    auto* f = new QWidget(padre);
    auto* h = new QHBoxLayout(f);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : ws)
        h->addWidget(w);
    h->addStretch();
    return f;
}

} // namespace

TFrmFondos::TFrmFondos(QWidget* parent) : app::TfrmMaestraMD(parent)
{
    setObjectName(kClaseFondos);
    setWindowTitle(QStringLiteral("Proyección de Gastos"));
    TDatosFondos& d = DatosFondos();
    db::DataSet* ds = &d.TFondos;

    edPrefijo_ = editFondo(this, "EdCodPrefijo", ds, "CODPREFIJO");
    edPrefijo_->setMaxLength(2);
    ui::forceUpperCase(edPrefijo_);
    auto* btnPrefijo = botonFondo(this, "btnPrefijo");
    edFecha_ = editFondo(this, "DBFecha", ds, "FECHA");
    lblAsentada_ = new QLabel(this);
    lblAsentada_->setObjectName(QStringLiteral("DBText1"));
    edNit_ = editFondo(this, "EdNitTer", nullptr, nullptr);
    auto* btnTercero = botonFondo(this, "BtnTercero");
    lblNomTer_ = new QLabel(this);
    lblNomTer_->setObjectName(QStringLiteral("lblNomTer"));
    auto* obs = new QPlainTextEdit(this);
    obs->setObjectName(QStringLiteral("DBObservaciones"));
    obs->setMaximumHeight(60);
    ui::FieldLink::bind(obs, ds, QStringLiteral("OBSERV"));
    edValor_ = editFondo(this, "DBValor", ds, "VALOR");
    edTasa_ = editFondo(this, "DBTasa", ds, "TASA");
    edCuotas_ = editFondo(this, "DBCuotas", ds, "CUOTAS");
    auto* fecPago = editFondo(this, "DBFecPago", ds, "FECPAGO", true);
    auto* valCausar = editFondo(this, "DBValcausar", ds, "VALCAUSAR", true);
    edCtaD_ = editFondo(this, "EdcodctaD", nullptr, nullptr);
    auto* btnD = botonFondo(this, "btnCodCtaD");
    edCtaC_ = editFondo(this, "EdcodctaC", nullptr, nullptr);
    auto* btnC = botonFondo(this, "btnCodCtaC");

    enlazar(ds, QStringLiteral("NUMERO"));
    QFormLayout* f = detalle();
    f->insertRow(0, QStringLiteral("Número"), filaFondo(this, {edPrefijo_, btnPrefijo}));
    f->addRow(QStringLiteral("Fecha"), edFecha_);
    f->addRow(QStringLiteral("Asentada "), lblAsentada_);
    f->addRow(QStringLiteral("Tercero"), filaFondo(this, {edNit_, btnTercero, lblNomTer_}));
    f->addRow(QStringLiteral("Observaciones"), obs);
    f->addRow(QStringLiteral("Valor"), edValor_);
    f->addRow(QStringLiteral("Tasa"), filaFondo(this, {edTasa_, new QLabel(QStringLiteral("%"), this)}));
    f->addRow(QStringLiteral("Cuotas"), edCuotas_);
    f->addRow(QStringLiteral("Fecha Pago"), fecPago);
    f->addRow(QStringLiteral("Valor a Causar"), valCausar);
    f->addRow(QStringLiteral("Cuenta D"), filaFondo(this, {edCtaD_, btnD}));
    f->addRow(QStringLiteral("Cuenta C"), filaFondo(this, {edCtaC_, btnC}));

    auto* opciones = static_cast<QVBoxLayout*>(pnOpciones()->layout());
    const struct {
        const char* nombre;
        const char* texto;
        const char* ayuda;
        void (TFrmFondos::*accion)();
    } botones[] = {{"btnAsentar", "Asentar", "Asentar (F2)", &TFrmFondos::btnAsentarClick},
                   {"btnReversar", "Reversar", "Reversar (F3)", &TFrmFondos::btnReversarClick},
                   {"BtnCalcular", "Calcular", "Calcular", &TFrmFondos::BtnCalcularClick}};
    int pos = 0;
    for (const auto& b : botones) {
        auto* p = new QPushButton(QLatin1String(b.texto), pnOpciones());
        p->setObjectName(QLatin1String(b.nombre));
        p->setToolTip(QLatin1String(b.ayuda));
        opciones->insertWidget(pos++, p);
        const auto accion = b.accion;
        connect(p, &QPushButton::clicked, this, [this, accion] { (this->*accion)(); });
    }
    connect(btnPrefijo, &QToolButton::clicked, this, [this] { picker(QStringLiteral("EdCodPrefijo")); });
    connect(btnTercero, &QToolButton::clicked, this, [this] { picker(QStringLiteral("EdNitTer")); });
    connect(btnD, &QToolButton::clicked, this, [this] { picker(QStringLiteral("EdcodctaD")); });
    connect(btnC, &QToolButton::clicked, this, [this] { picker(QStringLiteral("EdcodctaC")); });
    for (QWidget* w : {static_cast<QWidget*>(edPrefijo_), static_cast<QWidget*>(edNit_), static_cast<QWidget*>(edValor_),
                       static_cast<QWidget*>(edTasa_), static_cast<QWidget*>(edCuotas_), static_cast<QWidget*>(edCtaD_),
                       static_cast<QWidget*>(edCtaC_)})
        w->installEventFilter(this);

    cboxBuscar()->addItems({QStringLiteral("Prefijo+Número"), QStringLiteral("Número"), QStringLiteral("Fecha")});
    CboxBuscarDe()->addItems({QStringLiteral("Fecha")});
    DBGdDatos()->setColumns({{QStringLiteral("CODPREFIJO"), QStringLiteral("Prefijo")},
                             {QStringLiteral("NUMERO"), QStringLiteral("Número"), 60},
                             {QStringLiteral("FECHA"), QStringLiteral("Fecha"), 70},
                             {QStringLiteral("OBSERV"), QStringLiteral("Observaciones"), 300},
                             {QStringLiteral("FECASENTAD"), QStringLiteral("Asentado"), 70}});

    // Opened on the current branch and period, as at creation, until the first search.
    TGlobalC& g = GlobalC();
    baseFiltro_ = QStringLiteral(" WHERE SUCID = :SUCID AND PERIODO = :PERIODO");
    baseParams_ = {{QStringLiteral("SUCID"), g.SucursalActual}, {QStringLiteral("PERIODO"), g.PeriodoActual}};
    QStringList prefijos;
    const QString cond = g.FiltroPrefijosUsuario(QString(), &prefijos);
    baseFiltro_ += cond;
    for (int i = 0; i < prefijos.size(); ++i)
        baseParams_.append({QStringLiteral("PREF%1").arg(i + 1), prefijos[i]});
    try {
        abrirCabecera(QString(), {}, QStringLiteral("CODPREFIJO, NUMERO"));
    } catch (const std::exception& e) {
        dialogs::current().error(QStringLiteral("mensaje: ") + QString::fromLocal8Bit(e.what()).toUpper());
    }
    d.TDeFondos.setMaster(ds, QStringLiteral("FONDOID"), QStringLiteral("FONDOID"));
    d.AbrirCuotas(ds->isActive() && !ds->isEmpty() ? ds->field(QStringLiteral("FONDOID")).value() : QVariant());
    enlazarDe(&d.TDeFondos, QStringLiteral("VALOR"));
    DBGdDatosDe()->setColumns({{QStringLiteral("FECHA"), QStringLiteral("Fecha"), 60},
                               {QStringLiteral("VALOR"), QStringLiteral("Valor"), 120},
                               {QStringLiteral("VALORCAUSAR"), QStringLiteral("Causar"), 120}});
    DBNavigatorDe()->hide();
    registro_ = std::make_unique<patron::FormaRegistrada>(kClaseFondos, *this);
}

TFrmFondos::~TFrmFondos()
{
    registro_.reset();
    if (hasDatosFondos())
        DatosFondos().TDeFondos.setMaster(nullptr, QString(), QString());
}

void TFrmFondos::abrirCabecera(const QString& condicion, const QList<QPair<QString, QVariant>>& params,
                               const QString& orden)
{
    db::DataSet& ds = DatosFondos().TFondos;
    app::TLib::LimpiarConsulta(ds);
    ds.clearParams();
    ds.setCommandText(QStringLiteral("SELECT * FROM FONDOS") + baseFiltro_ + condicion + QStringLiteral(" ORDER BY ") + orden);
    for (const auto& p : baseParams_)
        ds.setParam(p.first, p.second);
    for (const auto& p : params)
        ds.setParam(p.first, p.second);
    ds.open();
}

void TFrmFondos::FormShow()
{
    app::TfrmMaestraMD::FormShow();
    cboxBuscar()->setCurrentIndex(0);
    cboxBuscarClick();
    cboxPeriodo()->setCurrentIndex(TodosLosPeriodos);
    cboxPeriodoClick();
    ActualizaLookup();
}

void TFrmFondos::cboxBuscarClick()
{
    static const char* const columnas[] = {"CODPREFIJO;NUMERO", "NUMERO", "FECHA"};
    const int i = qBound(0, cboxBuscar()->currentIndex(), 2);
    campo_ = QLatin1String(columnas[i]);
    DatosFondos().TFondos.setIndexFieldNames(campo_);
    app::TfrmMaestraMD::cboxBuscarClick();
}

void TFrmFondos::cboxPeriodoClick()
{
    TGlobalC& g = GlobalC();
    baseFiltro_ = QStringLiteral(" WHERE SUCID = :SUCID");
    baseParams_ = {{QStringLiteral("SUCID"), g.SucursalActual}};
    if (cboxPeriodo()->currentIndex() == PeriodoActual) {
        baseFiltro_ += QStringLiteral(" AND PERIODO = :PERIODO");
        baseParams_.append({QStringLiteral("PERIODO"), g.PeriodoActual});
    }
    QStringList prefijos;
    baseFiltro_ += g.FiltroPrefijosUsuario(QString(), &prefijos);
    for (int i = 0; i < prefijos.size(); ++i)
        baseParams_.append({QStringLiteral("PREF%1").arg(i + 1), prefijos[i]});
    app::TfrmMaestraMD::cboxPeriodoClick();
}

void TFrmFondos::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed();
    if (!texto.isEmpty()) {
        db::DataSet& ds = DatosFondos().TFondos;
        const QString anteriorSql = ds.commandText();
        QList<QPair<QString, QVariant>> anteriores;
        for (const QString& n : {QStringLiteral("SUCID"), QStringLiteral("PERIODO"), QStringLiteral("TEXTO")})
            if (anteriorSql.contains(QLatin1Char(':') + n))
                anteriores.append({n, ds.param(n)});
        const QString anteriorFiltro = filtro_;
        const int item = cboxBuscar()->currentIndex();
        filtro_ = item == 0 ? QStringLiteral("PREF+NUMERO='") + texto + QLatin1Char('\'')
                            : campo_ + QStringLiteral("='") + texto + QLatin1Char('\'');
        QString cond;
        QList<QPair<QString, QVariant>> params;
        if (texto != QLatin1String("*")) {
            if (item == 0) {
                cond = QStringLiteral(" AND CODPREFIJO || NUMERO LIKE :TEXTO");
                params.append({QStringLiteral("TEXTO"), texto + QLatin1Char('%')});
            } else if (item == 1) {
                cond = QStringLiteral(" AND NUMERO LIKE :TEXTO");
                params.append({QStringLiteral("TEXTO"), texto + QLatin1Char('%')});
            } else {
                TGlobalC& g = GlobalC();
                const QString dia = texto.size() <= 2 ? texto + QLatin1Char('/') + g.PeriodoActual + QLatin1Char('/')
                                                            + QString::number(g.AnoFiscal)
                                                      : texto;
                const QDate fecha = QDate::fromString(dia, QStringLiteral("d/M/yyyy"));
                if (!fecha.isValid()) {
                    dialogs::current().error(QStringLiteral("'") + texto + QStringLiteral("' no es una fecha válida"));
                    filtro_ = anteriorFiltro;
                    return;
                }
                cond = QStringLiteral(" AND FECHA = :TEXTO");
                params.append({QStringLiteral("TEXTO"), fecha.startOfDay()});
            }
        }
        abrirCabecera(cond, params, item == 0 ? QStringLiteral("CODPREFIJO, NUMERO") : campo_);
        if (ds.isEmpty() && texto != QLatin1String("*")) {
            dialogs::current().warning(QStringLiteral("Fondo no Encontrado!!!"));
            app::TLib::LimpiarConsulta(ds);
            ds.clearParams();
            ds.setCommandText(anteriorSql);
            for (const auto& p : anteriores)
                ds.setParam(p.first, p.second);
            ds.open();
            filtro_ = anteriorFiltro;
        }
        if (vistaGrid() && !filtro_.trimmed().isEmpty())
            lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_
                                 + (cboxPeriodo()->currentIndex() == PeriodoActual ? QStringLiteral(".  PERIODO ACTUAL")
                                                                                   : QStringLiteral(".  TODOS LOS PERIODOS")));
    }
    app::TfrmMaestraMD::bbtnBuscarClick();
}

void TFrmFondos::btnListaClick()
{
    app::TfrmMaestraMD::btnListaClick();
    if (!vistaGrid()) {
        ActualizaLookup();
        if (DatosFondos().TDeFondos.isActive())
            DatosFondos().TDeFondos.first();
    }
}

QString TFrmFondos::bloqueoCont() const
{
    const QString b = GlobalC().ConsultarCampo(QString::number(GlobalC().SucursalActual), QStringLiteral("SUCURSAL"),
                                               QStringLiteral("PERBLOQ"), QStringLiteral("SUCID")).trimmed();
    return b.isEmpty() ? QStringLiteral("00") : b;
}

bool TFrmFondos::asentadaFila() const
{
    db::DataSet& ds = DatosFondos().TFondos;
    return ds.isActive() && !ds.isEmpty() && !ds.field(QStringLiteral("FECASENTAD")).isNull();
}

void TFrmFondos::avisoFoco(const QString& texto)
{
    dialogs::current().warning(texto);
    if (vistaGrid())
        DBGdDatos()->setFocus();
    else
        EdBuscarDe()->setFocus();
}

bool TFrmFondos::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    if (!app::TfrmMaestraMD::DBNavigatorBeforeAction(b))
        return false;
    using N = ui::DBNavigator;
    TGlobalC& g = GlobalC();
    db::DataSet& ds = DatosFondos().TFondos;
    const QString periodoFila = ds.isActive() && !ds.isEmpty() ? ds.field(QStringLiteral("PERIODO")).asString().trimmed() : QString();
    if (b == N::Insert) {
        if (g.PeriodoActual == QLatin1String("13")) {
            dialogs::current().information(QStringLiteral("No puede Insertar Fondos en este periodo."));
            return false;
        }
        if (g.PeriodoActual < bloqueoCont()) {
            avisoFoco(QStringLiteral("Periodo bloqueado. No puede insertar Fondo!!!"));
            return false;
        }
    } else if (b == N::Delete || b == N::Edit) {
        const bool borrar = b == N::Delete;
        if (asentadaFila()) {
            avisoFoco(borrar ? QStringLiteral("Fondo Asentado. No se puede Eliminar!!!")
                             : QStringLiteral("Fondo Asentado. No se puede Modificar!!!"));
            return false;
        }
        if (periodoFila < bloqueoCont()) {
            avisoFoco(borrar ? QStringLiteral("Periodo bloqueado. No puede borrar el Fondo!!!")
                             : QStringLiteral("Periodo bloqueado. No puede modificar el Fondo!!!"));
            return false;
        }
    }
    return true;
}

void TFrmFondos::DBNavigatorClick(ui::DBNavigator::Button b)
{
    app::TfrmMaestraMD::DBNavigatorClick(b);
    using N = ui::DBNavigator;
    if (b == N::Insert) {
        edPrefijo_->setFocus();
        DatosFondos().TFondos.field(QStringLiteral("FECHA")).setValue(QDate::currentDate().startOfDay());
        for (QLineEdit* e : {edCtaD_, edCtaC_, edNit_})
            e->clear();
        lblNomTer_->clear();
        return;
    }
    if (b == N::Edit) {
        edPrefijo_->setFocus();
        return;
    }
    if (!vistaGrid())
        ActualizaLookup();
}

void TFrmFondos::ActualizaLookup()
{
    db::DataSet& ds = DatosFondos().TFondos;
    if (!ds.isActive() || ds.isEmpty() || ds.field(QStringLiteral("FONDOID")).isNull())
        return;
    for (QLineEdit* e : {edNit_, edCtaD_, edCtaC_})
        e->clear();
    lblNomTer_->clear();
    TGlobalC& g = GlobalC();
    const auto codigo = [&](const char* columna) {
        const db::DataField& f = ds.field(QLatin1String(columna));
        return f.isNull() ? QString()
                          : g.ConsultarCampo(f.asString(), QStringLiteral("PLANCUENTAS"), QStringLiteral("CODIGO"),
                                             QStringLiteral("PUCID")).trimmed();
    };
    edCtaD_->setText(codigo("CTAD"));
    edCtaC_->setText(codigo("CTAC"));
    const db::DataField& ter = ds.field(QStringLiteral("TERID"));
    if (!ter.isNull()) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT NIT, NOMBRE FROM TERCEROS WHERE TERID = :TERID"));
        q.setParam(QStringLiteral("TERID"), ter.value());
        q.open();
        if (!q.eof()) {
            edNit_->setText(q.field(0).asString().trimmed());
            lblNomTer_->setText(q.field(1).asString().trimmed());
        }
    }
    const db::DataField& asentada = ds.field(QStringLiteral("FECASENTAD"));
    lblAsentada_->setText(asentada.isNull() ? QString() : asentada.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
}

void TFrmFondos::calcularPago()
{
    db::DataSet& ds = DatosFondos().TFondos;
    if (edCuotas_->text().trimmed().isEmpty() || edValor_->text().trimmed().isEmpty() || edTasa_->text().trimmed().isEmpty())
        return;
    if (ds.state() != db::DataSetState::Edit && ds.state() != db::DataSetState::Insert)
        return;
    for (QLineEdit* e : {edValor_, edTasa_, edCuotas_})
        if (ui::FieldLink* l = ui::FieldLink::of(e))
            l->commit();
    const QDate fecha = ds.field(QStringLiteral("FECHA")).asDateTime().date();
    const CalculoFondo c = CalcularCuotas(ds.field(QStringLiteral("VALOR")).asFloat(), ds.field(QStringLiteral("TASA")).asFloat(),
                                          ds.field(QStringLiteral("CUOTAS")).asInteger(), fecha);
    ds.field(QStringLiteral("FECPAGO")).setValue(c.fecpago.isValid() ? QVariant(c.fecpago.startOfDay()) : QVariant());
    ds.field(QStringLiteral("VALCAUSAR")).setValue(std::round(c.valcausar * 100.0) / 100.0);
}

void TFrmFondos::BtnCalcularClick()
{
    db::DataSet& ds = DatosFondos().TFondos;
    if (!ds.isActive() || ds.isEmpty() || ds.field(QStringLiteral("FONDOID")).isNull())
        return;
    const int id = ds.field(QStringLiteral("FONDOID")).asInteger();
    if (CalcularFondo(DatosC().BDActual, id) == ResultadoCalculo::Calculado) {
        ds.refresh();
        ds.locate(QStringLiteral("FONDOID"), id);
        DatosFondos().AbrirCuotas(id);
    }
}

void TFrmFondos::btnAsentarClick()
{
    db::DataSet& ds = DatosFondos().TFondos;
    if (ds.isActive() && !ds.isEmpty()) {
        const int id = ds.field(QStringLiteral("FONDOID")).asInteger();
        const bool antes = asentadaFila();
        const bool hecho = AsentarProyeccion(id, antes);
        if (hecho || (!antes && !hecho)) {
            ds.refresh();
            ds.locate(QStringLiteral("FONDOID"), id);
            DatosFondos().AbrirCuotas(id);
            ActualizaLookup();
        }
    }
    if (vistaGrid())
        DBGdDatos()->setFocus();
    else
        EdBuscar()->setFocus();
}

void TFrmFondos::btnReversarClick()
{
    db::DataSet& ds = DatosFondos().TFondos;
    if (ds.isActive() && !ds.isEmpty()) {
        const int id = ds.field(QStringLiteral("FONDOID")).asInteger();
        if (ReversarProyeccion(id, asentadaFila()) || asentadaFila()) {
            ds.refresh();
            ds.locate(QStringLiteral("FONDOID"), id);
            ActualizaLookup();
        }
    }
    if (vistaGrid())
        DBGdDatos()->setFocus();
    else
        EdBuscar()->setFocus();
}

void TFrmFondos::EdCodPrefijoExit()
{
    db::DataSet& ds = DatosFondos().TFondos;
    const bool insertando = ds.state() == db::DataSetState::Insert;
    if (!insertando && ds.state() != db::DataSetState::Edit)
        return;
    const QString prefijo = edPrefijo_->text().trimmed();
    if (prefijo.isEmpty())
        return;
    if (!GlobalC().PrefijoPermitido(prefijo)) {
        dialogs::current().warning(QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
        edPrefijo_->setFocus();
        return;
    }
    if (ui::FieldLink* l = ui::FieldLink::of(edPrefijo_))
        l->commit();
    if (insertando)
        ds.field(QStringLiteral("NUMERO")).setAsString(GlobalC().SiguienteConsecutivo(QStringLiteral("CG"), prefijo));
}

void TFrmFondos::picker(const QString& control)
{
    db::DataSet& ds = DatosFondos().TFondos;
    const bool editando = ds.state() == db::DataSetState::Insert || ds.state() == db::DataSetState::Edit;
    auto* edit = findChild<QLineEdit*>(control);
    if (!edit || (control != QLatin1String("EdNitTer") && !editando))
        return;
    Seleccion s;
    if (control == QLatin1String("EdCodPrefijo"))
        s = {QStringLiteral("TPrefijo"), QStringLiteral("PREFIJO"), QStringLiteral("Prefijos "),
             {QStringLiteral("CODPREFIJO"), QStringLiteral("DESPREFIJO")}, {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    else if (control == QLatin1String("EdNitTer"))
        s = {QStringLiteral("TTerceros"), QStringLiteral("TERCEROS"), QStringLiteral("Terceros "),
             {QStringLiteral("NIT"), QStringLiteral("NOMBRE")}, {QStringLiteral("Nit"), QStringLiteral("Nombre")}};
    else {
        s = {QStringLiteral("TPlanCuentas"), QStringLiteral("PLANCUENTAS"), QStringLiteral("Plan de Cuentas "),
             {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}, {QStringLiteral("Código"), QStringLiteral("Nombre")}};
        if (!edit->text().trimmed().isEmpty())
            TPlanCuentas::Posicionar(edit->text().trimmed());
    }
    const std::optional<QString> codigo = SeleccionarCodigo(s);
    TPlanCuentas::Posicionar(QString());
    edit->setFocus();
    if (codigo && !codigo->isEmpty()) {
        edit->setText(*codigo);
        if (ui::FieldLink* l = ui::FieldLink::of(edit))
            l->commit();
    }
    GlobalC().CodigoSeleccionado.clear();
    if (control == QLatin1String("EdNitTer"))
        lblNomTer_->setText(GlobalC().ConsultarCampo(edNit_->text().trimmed(), QStringLiteral("TERCEROS"),
                                                     QStringLiteral("NOMBRE"), QStringLiteral("NIT")));
}

bool TFrmFondos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == edPrefijo_)
            EdCodPrefijoExit();
        else if (watched == edValor_ || watched == edTasa_ || watched == edCuotas_)
            calcularPago();
        else if (watched == edNit_)
            lblNomTer_->setText(GlobalC().ConsultarCampo(edNit_->text().trimmed(), QStringLiteral("TERCEROS"),
                                                         QStringLiteral("NOMBRE"), QStringLiteral("NIT")));
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        if (watched == edPrefijo_ || watched == edNit_ || watched == edCtaD_ || watched == edCtaC_) {
            picker(watched->objectName());
            return true;
        }
        if (watched == edTasa_ || watched == edCuotas_) {
            picker(QStringLiteral("EdcodctaD"));
            return true;
        }
    }
    return app::TfrmMaestraMD::eventFilter(watched, event);
}

QString TFrmFondos::Texto(const QString& control) const
{
    if (auto* e = findChild<QLineEdit*>(control))
        return e->text();
    return QString();
}

void TFrmFondos::Enfocar(const QString& control)
{
    if (control.isEmpty()) {
        setFocus();
        return;
    }
    if (auto* w = findChild<QWidget*>(control))
        w->setFocus();
}

void TFrmFondos::Actualizar(const QString& rutina)
{
    if (rutina == QLatin1String("ActualizaLookup"))
        ActualizaLookup();
    else if (rutina == QLatin1String("Cuotas") && DatosFondos().TFondos.isActive() && !DatosFondos().TFondos.isEmpty())
        DatosFondos().AbrirCuotas(DatosFondos().TFondos.field(QStringLiteral("FONDOID")).value());
}

} // namespace masters
