#include "masters/ui/MaestraPatron.h"

#include "app/KVR_Libreria.h"
#include "app/ui/KVR_MaestraSel.h"
#include "app/ui/U_GlobalM.h"
#include "masters/ui/U_PlanCuentas.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/FieldLink.h"
#include "ui/KeyMap.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>

namespace masters {

CampoEnlazado CampoDeTabla(const char* control, const char* boton, const char* etiqueta, const char* caption, const char* columna,
                           const char* tabla, const char* llave, const char* codigo, const char* nombre, const char* clase,
                           const char* titulo)
{
    CampoEnlazado c;
    c.control = QLatin1String(control);
    c.boton = QLatin1String(boton);
    c.etiqueta = QLatin1String(etiqueta);
    c.caption = QString::fromUtf8(caption);
    c.columna = QLatin1String(columna);
    c.tabla = QLatin1String(tabla);
    c.llave = QLatin1String(llave);
    c.codigo = QLatin1String(codigo);
    c.nombre = QLatin1String(nombre);
    if (clase)
        c.picker = {QLatin1String(clase), c.tabla, QString::fromUtf8(titulo), {c.codigo, c.nombre},
                    {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    return c;
}

std::optional<QString> SeleccionarCodigo(const Seleccion& s)
{
    TGlobalC& g = GlobalC();
    g.CodigoSeleccionado.clear();
    if (hasGlobalM() && app::formaRegistrada(s.clase)) {
        GlobalM().AbrirForma(s.clase, TGlobalM::Patron::Modal);
        const QString codigo = g.CodigoSeleccionado;
        if (codigo.isEmpty())
            return std::nullopt;
        return codigo;
    }
    return app::pickers::SeleccionarTabla(DatosC().BDActual, DatosC().QSeleccion, s.tabla, s.titulo, s.campos,
                                          s.titulos);
}

namespace {

// Statement parameters named in a command text, to put a query back as it was.
QList<QPair<QString, QVariant>> parametrosDe(const db::DataSet& ds)
{
    QList<QPair<QString, QVariant>> p;
    static const QRegularExpression re(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    auto it = re.globalMatch(ds.commandText());
    while (it.hasNext()) {
        const QString nombre = it.next().captured(1);
        bool ya = false;
        for (const auto& x : p)
            ya = ya || x.first.compare(nombre, Qt::CaseInsensitive) == 0;
        if (!ya)
            p.append({nombre, ds.param(nombre)});
    }
    return p;
}

// The dataset a picker has just reopened on a typed code: the master created for that picker
// keeps it so.
db::DataSet* g_reabiertoPorPicker = nullptr;

bool esIdentificador(const QString& s)
{
    return TGlobalC::IdentificadorValido(s);
}

} // namespace

TMaestraPatron::TMaestraPatron(DescriptorMaestra d, QWidget* parent) : app::TfrmMaestra(parent), d_(std::move(d))
{
    setObjectName(d_.clase);
    setWindowTitle(d_.caption);
    setEtiquetaCampo1(d_.captionCodigo);
    for (const auto& b : d_.busqueda)
        cboxBuscar()->addItem(b.titulo);
    campo_ = d_.campoCodigo;
    // The save rules and the dataset's computed fields ask the form from the first query on.
    registro_ = std::make_unique<patron::FormaRegistrada>(d_.clase, *this);
}

TMaestraPatron::~TMaestraPatron()
{
    if (d_.dataSet && observador_.forma)
        d_.dataSet->removeObserver(&observador_);
}

void TMaestraPatron::Observador::currentChanged(db::DataSet&, int)
{
    if (activo || !forma || forma->vistaGrid() || forma->editando())
        return;
    activo = true;
    try {
        forma->mostrarRegistro();
    } catch (...) {
        activo = false;
        throw;
    }
    activo = false;
}

void TMaestraPatron::iniciar()
{
    db::DataSet* ds = d_.dataSet;
    enlazar(ds, d_.campoCodigo);
    if (d_.abrirAlCrear && ds != g_reabiertoPorPicker) {
        const QString sql = d_.consultaInicial.isEmpty()
                                ? QStringLiteral("SELECT * FROM ") + d_.tabla + QStringLiteral(" ORDER BY ") + d_.campoCodigo
                                : d_.consultaInicial;
        abrirConsulta(sql);
    }
    cboxBuscar()->setCurrentIndex(0);
    cboxBuscarClick();
    observador_.forma = this;
    ds->addObserver(&observador_);
    connect(popMenu(), &QMenu::aboutToShow, this, [this] {
        if (!popMenuPopup())
            popMenu()->close();
    });
}

void TMaestraPatron::abrirConsulta(const QString& sql, const QList<QPair<QString, QVariant>>& params)
{
    db::DataSet* ds = d_.dataSet;
    app::TLib::LimpiarConsulta(*ds);
    ds->clearParams();
    ds->setCommandText(sql);
    for (const auto& p : params)
        ds->setParam(p.first, p.second);
    ds->open();
}

bool TMaestraPatron::editando() const
{
    const db::DataSet* ds = d_.dataSet;
    return ds && (ds->state() == db::DataSetState::Edit || ds->state() == db::DataSetState::Insert);
}

// ------------------------------------------------------------------ search

void TMaestraPatron::cboxBuscarClick()
{
    const int i = cboxBuscar()->currentIndex();
    if (i >= 0 && i < d_.busqueda.size() && !d_.busqueda[i].columna.isEmpty()) {
        campo_ = d_.busqueda[i].columna;
        d_.dataSet->setIndexFieldNames(campo_);
    }
    app::TfrmMaestra::cboxBuscarClick();
}

void TMaestraPatron::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed().toUpper();
    if (!texto.isEmpty() && esIdentificador(campo_) && esIdentificador(d_.tabla)) {
        db::DataSet* ds = d_.dataSet;
        const QString anterior = filtro_;
        filtro_ = campo_ + QLatin1Char('=') + texto;
        const QString sqlAnterior = ds->commandText();
        const auto paramsAnteriores = parametrosDe(*ds);
        QString sql = QStringLiteral("SELECT * FROM ") + d_.tabla;
        QList<QPair<QString, QVariant>> params;
        if (texto != QLatin1String("*")) {
            sql += d_.filtroMayusculas ? QStringLiteral(" WHERE UPPER(") + campo_ + QStringLiteral(") LIKE :TEXTO")
                                       : QStringLiteral(" WHERE ") + campo_ + QStringLiteral(" LIKE :TEXTO");
            params.append({QStringLiteral("TEXTO"), (d_.buscarContiene ? QStringLiteral("%") : QString()) + texto + QLatin1Char('%')});
        }
        bool largo = false;
        try {
            abrirConsulta(sql + QStringLiteral(" ORDER BY ") + campo_, params);
        } catch (const db::Error& e) {
            // A text longer than the column matches nothing.
            if (!e.isTruncation())
                throw;
            largo = true;
        }
        if (largo || !ds->isActive() || ds->isEmpty() || ds->field(d_.campoCodigo).asString().trimmed().isEmpty()) {
            dialogs::current().warning(d_.noEncontrado);
            abrirConsulta(sqlAnterior, paramsAnteriores);
            filtro_ = anterior;
        }
        ds->setIndexFieldNames(campo_);
        if (vistaGrid() && !filtro_.trimmed().isEmpty())
            lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
    }
    app::TfrmMaestra::bbtnBuscarClick();
    Actualizalockup();
}

void TMaestraPatron::cerrarBusqueda(const QString& anterior, const std::function<void()>& reabrir)
{
    if (d_.dataSet->isEmpty()) {
        dialogs::current().warning(d_.noEncontrado);
        reabrir();
        filtro_ = anterior;
    }
    if (vistaGrid() && !filtro_.isEmpty())
        lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
}

void TMaestraPatron::btnListaClick()
{
    app::TfrmMaestra::btnListaClick();
    if (!vistaGrid())
        Actualizalockup();
}

void TMaestraPatron::btnExportaClick()
{
    db::DataSet* ds = d_.dataSet;
    if (ds && ds->isActive() && !ds->isEmpty())
        GlobalC().CodigoSeleccionado = ds->field(d_.campoCodigo).asString().trimmed();
    close();
}

// ------------------------------------------------------------------ navigator

bool TMaestraPatron::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    if (!app::TfrmMaestra::DBNavigatorBeforeAction(b))
        return false;
    using N = ui::DBNavigator;
    if (!d_.codigoSistema.isEmpty() && d_.sistema != Sistema::Ninguno) {
        const bool sistema = EdCampo1()->text().trimmed() == d_.codigoSistema;
        const bool refusa = b == N::Delete || (b == N::Edit && d_.sistema == Sistema::NoEditarNiEliminar);
        if (sistema && refusa) {
            dialogs::current().information(d_.mensajeSistema);
            return false;
        }
    }
    const QString derecho = b == N::Insert ? d_.derechoInsertar
                            : b == N::Edit ? d_.derechoEditar
                            : b == N::Delete ? d_.derechoEliminar
                                             : QString();
    if (!derecho.isEmpty() && !GlobalC().VerificarPermiso(derecho))
        return false;
    return true;
}

void TMaestraPatron::DBNavigatorClick(ui::DBNavigator::Button b)
{
    app::TfrmMaestra::DBNavigatorClick(b);
    using N = ui::DBNavigator;
    if (b == N::Insert) {
        EdCampo1()->setReadOnly(false);
        Actualizalockup();
        return;
    }
    if (b == N::Edit) {
        if (d_.sistema == Sistema::CodigoBloqueado && !d_.codigoSistema.isEmpty()
            && EdCampo1()->text().trimmed() == d_.codigoSistema) {
            EdCampo1()->setReadOnly(true);
            if (QWidget* w = findChild<QWidget*>(d_.foco.isEmpty() ? siguienteControl(EdCampo1()->objectName()) : d_.foco))
                enfocarControl(w);
        }
        return;
    }
    EdCampo1()->setReadOnly(false);
    if (!vistaGrid())
        Actualizalockup();
}

bool TMaestraPatron::popMenuPopup()
{
    return d_.derechoPopup.isEmpty() || GlobalC().VerificarPermiso(d_.derechoPopup);
}

// ------------------------------------------------------------------ code fields

void TMaestraPatron::crearEnlazados(QFormLayout* destino)
{
    QFormLayout* f = destino ? destino : detalle();
    for (const CampoEnlazado& c : d_.enlazados)
        filaCampo(f, c.caption, c);
}

QLineEdit* TMaestraPatron::filaCampo(QFormLayout* destino, const QString& caption, const CampoEnlazado& c,
                                     QWidget* panel)
{
    QWidget* fila = panel ? panel : new QWidget(this);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(fila);
    edit->setObjectName(c.control);
    auto* boton = new QToolButton(fila);
    boton->setObjectName(c.boton);
    boton->setText(QStringLiteral("..."));
    boton->setFocusPolicy(Qt::NoFocus);
    h->addWidget(edit);
    h->addWidget(boton);
    QLabel* etiqueta = nullptr;
    if (!c.etiqueta.isEmpty()) {
        etiqueta = new QLabel(fila);
        etiqueta->setObjectName(c.etiqueta);
        h->addWidget(etiqueta, 1);
    }
    if (panel) {
        h->insertWidget(0, new QLabel(caption, fila));
        destino->addRow(fila);
    } else {
        destino->addRow(caption, fila);
    }
    enlazarCampo(c, edit, boton, etiqueta);
    return edit;
}

void TMaestraPatron::enlazarCampo(const CampoEnlazado& c, QLineEdit* edit, QAbstractButton* boton, QLabel*)
{
    if (!enlazado(c.control))
        d_.enlazados.append(c);
    edit->setObjectName(c.control);
    const QString nombre = c.control;
    if (boton)
        connect(boton, &QAbstractButton::clicked, this, [this, nombre] { abrirPicker(nombre); });
}

const CampoEnlazado* TMaestraPatron::enlazado(const QString& control) const
{
    for (const CampoEnlazado& c : d_.enlazados)
        if (c.control == control)
            return &c;
    return nullptr;
}

void TMaestraPatron::abrirPicker(const QString& control)
{
    const CampoEnlazado* c = enlazado(control);
    auto* edit = findChild<QLineEdit*>(control);
    if (!c || !edit)
        return;
    if (c->soloEditando && !editando()) {
        if (!c->avisoNoEditando.isEmpty())
            dialogs::current().warning(c->avisoNoEditando);
        return;
    }
    TGlobalC& g = GlobalC();
    g.CodigoSeleccionado.clear();
    const QString actual = edit->text().trimmed();
    if (c->posicionado && !actual.isEmpty() && c->picker.clase == QLatin1String("TPlanCuentas"))
        TPlanCuentas::Posicionar(actual);
    if (c->filtrado && !actual.isEmpty() && c->picker.clase == QLatin1String("TPlanCuentas"))
        g.FiltroCuenta = actual;
    db::DataSet* reabrir = !actual.isEmpty() ? c->reabrirEn : nullptr;
    QString sqlAnterior;
    QList<QPair<QString, QVariant>> paramsAnteriores;
    if (reabrir) {
        sqlAnterior = reabrir->commandText();
        paramsAnteriores = parametrosDe(*reabrir);
        app::TLib::LimpiarConsulta(*reabrir);
        reabrir->clearParams();
        reabrir->setCommandText(QStringLiteral("SELECT * FROM ") + c->tabla + QStringLiteral(" WHERE ") + c->codigo +
                                (c->reabrirPrefijo ? QStringLiteral(" STARTING WITH :CODIGO") : QStringLiteral(" = :CODIGO")) +
                                QStringLiteral(" ORDER BY ") + c->codigo);
        reabrir->setParam(QStringLiteral("CODIGO"), actual);
        reabrir->open();
        g_reabiertoPorPicker = reabrir;
    }
    const Seleccion sel = c->picker;
    std::optional<QString> codigo;
    try {
        codigo = SeleccionarCodigo(sel);
    } catch (...) {
        g_reabiertoPorPicker = nullptr;
        throw;
    }
    g_reabiertoPorPicker = nullptr;
    // The master shows all its rows again the next time it is opened; a row it left being edited stays.
    if (sqlAnterior.isEmpty())
        sqlAnterior = QStringLiteral("SELECT * FROM ") + c->tabla + QStringLiteral(" ORDER BY ") + c->codigo;
    if (reabrir && reabrir->state() == db::DataSetState::Browse) {
        app::TLib::LimpiarConsulta(*reabrir);
        reabrir->clearParams();
        reabrir->setCommandText(sqlAnterior);
        for (const auto& p : paramsAnteriores)
            reabrir->setParam(p.first, p.second);
        reabrir->open();
    }
    TPlanCuentas::Posicionar(QString());  // not left for a later showing when the lookup answered
    if (c->filtrado)
        g.FiltroCuenta.clear();
    edit->setFocus();
    if (codigo && !codigo->isEmpty())
        edit->setText(*codigo);
    salirEnlazado(control);
    g.CodigoSeleccionado.clear();
}

void TMaestraPatron::salirEnlazado(const QString& control)
{
    const CampoEnlazado* c = enlazado(control);
    auto* edit = findChild<QLineEdit*>(control);
    if (!c || !edit || c->etiqueta.isEmpty())
        return;
    auto* etiqueta = findChild<QLabel*>(c->etiqueta);
    if (!etiqueta)
        return;
    const QString codigo = edit->text().trimmed();
    etiqueta->setText(codigo.isEmpty() ? QString() : GlobalC().ConsultarCampo(codigo, c->tabla, c->nombre, c->codigo));
}

void TMaestraPatron::Actualizalockup()
{
    QList<const CampoEnlazado*> usados;
    for (const CampoEnlazado& c : d_.enlazados) {
        if (c.columna.isEmpty())
            continue;
        if (auto* e = findChild<QLineEdit*>(c.control))
            e->clear();
        if (auto* l = c.etiqueta.isEmpty() ? nullptr : findChild<QLabel*>(c.etiqueta))
            l->clear();
        usados << &c;
    }
    db::DataSet* ds = d_.dataSet;
    if (usados.isEmpty() || !ds || !ds->isActive() || ds->isEmpty() || d_.llave.isEmpty()
        || ds->state() == db::DataSetState::Insert)
        return;
    const db::DataField* llave = ds->findField(d_.llave);
    if (!llave || llave->isNull())
        return;
    // One statement: the master row joined with one alias per code field that holds a key.
    QStringList columnas, uniones;
    QList<const CampoEnlazado*> leidos;
    for (const CampoEnlazado* c : usados) {
        const db::DataField* f = ds->findField(c->columna);
        if (!f || f->isNull() || f->asString().trimmed().isEmpty())
            continue;
        if (!esIdentificador(c->columna) || !esIdentificador(c->tabla) || !esIdentificador(c->llave)
            || !esIdentificador(c->codigo) || !esIdentificador(c->nombre))
            continue;
        const QString a = QStringLiteral("E%1").arg(leidos.size());
        columnas << a + QLatin1Char('.') + c->codigo << a + QLatin1Char('.') + c->nombre;
        uniones << QStringLiteral(" LEFT JOIN ") + c->tabla + QLatin1Char(' ') + a + QStringLiteral(" ON ") + a
                       + QLatin1Char('.') + c->llave + QStringLiteral(" = M.") + c->columna;
        leidos << c;
    }
    if (leidos.isEmpty() || !esIdentificador(d_.tabla) || !esIdentificador(d_.llave))
        return;
    db::Query& q = DatosC().QConsulta;
    q.reset();
    q.setSql(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + d_.tabla
             + QStringLiteral(" M") + uniones.join(QString()) + QStringLiteral(" WHERE M.") + d_.llave
             + QStringLiteral(" = :LLAVE"));
    q.setParam(QStringLiteral("LLAVE"), llave->value());
    q.open();
    if (!q.eof()) {
        for (int i = 0; i < leidos.size(); ++i) {
            if (auto* e = findChild<QLineEdit*>(leidos[i]->control))
                e->setText(q.field(2 * i).asString().trimmed());
            if (auto* l = leidos[i]->etiqueta.isEmpty() ? nullptr : findChild<QLabel*>(leidos[i]->etiqueta))
                l->setText(q.field(2 * i + 1).asString().trimmed());
        }
    }
    q.close();
}

// ------------------------------------------------------------------ key map of the detail

void TMaestraPatron::ordenEntrada(const QStringList& controles)
{
    // The base form watches every key and focus change of the application; the detail's share
    // is taken in eventFilter.
    orden_ = controles;
}

QString TMaestraPatron::siguienteControl(const QString& control) const
{
    const qsizetype i = orden_.indexOf(control);
    if (i < 0 || i + 1 >= orden_.size())
        return QString();
    return orden_[i + 1];
}

void TMaestraPatron::enfocarControl(QWidget* w)
{
    if (!w)
        return;
    // A control on a page of a tab widget: that page comes to the front first.
    for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr)) {
            const int i = tabs->indexOf(p);
            if (i >= 0)
                tabs->setCurrentIndex(i);
        }
    }
    w->setFocus();
}

bool TMaestraPatron::teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers)
{
    ui::DBNavigator* nav = DBNavigator();
    const QString nombre = w->objectName();
    if (key == Qt::Key_Escape && editando()) {
        nav->btnClick(ui::DBNavigator::Cancel);
        return true;
    }
    if (key == Qt::Key_F11) {
        if (editando())
            nav->btnClick(ui::DBNavigator::Post);
        return true;
    }
    if (key == Qt::Key_Space && enlazado(nombre)) {
        abrirPicker(nombre);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            const QTextCursor c = memo->textCursor();
            if (c.blockNumber() != 0 || c.positionInBlock() != 0)
                return false;
        }
        if (!orden_.contains(nombre))
            return false;
        const QString siguiente = siguienteControl(nombre);
        if (siguiente.isEmpty()) {
            if (editando())
                nav->btnClick(ui::DBNavigator::Post);
            return true;
        }
        // Controls hidden at this level are skipped; a page of a tab widget counts as shown while its tab
        // is, though not in front.
        const auto alcanzable = [this](QWidget* c) {
            for (QWidget* p = c; p && p != this; p = p->parentWidget()) {
                auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
                const int i = tabs ? tabs->indexOf(p) : -1;
                if (i >= 0 ? !tabs->isTabVisible(i) : p->isHidden())
                    return false;
            }
            return true;
        };
        QString n = siguiente;
        QWidget* destino = findChild<QWidget*>(n);
        QStringList vistos{nombre};
        while (destino && !alcanzable(destino)) {
            vistos << n;
            n = siguienteControl(n);
            if (vistos.contains(n))
                return true;  // the chain ends on hidden controls: the focus stays
            if (n.isEmpty()) {
                if (editando())
                    nav->btnClick(ui::DBNavigator::Post);
                return true;
            }
            destino = findChild<QWidget*>(n);
        }
        enfocarControl(destino);
        return true;
    }
    return false;
}

bool TMaestraPatron::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut) && isAncestorOf(w)
        && !vistaGrid() && (orden_.contains(w->objectName()) || enlazado(w->objectName()))) {
        if (event->type() == QEvent::FocusOut) {
            if (enlazado(w->objectName()))
                salirEnlazado(w->objectName());
        } else {
            auto* k = static_cast<QKeyEvent*>(event);
            if (!(w == EdCampo1() && ui::keys::blockedInCode(k->text())) && teclaDetalle(w, k->key(), k->modifiers()))
                return true;
        }
    }
    return app::TfrmMaestra::eventFilter(watched, event);
}

// ------------------------------------------------------------------ owning form

QString TMaestraPatron::Texto(const QString& control) const
{
    QWidget* w = findChild<QWidget*>(control);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return QString();
}

void TMaestraPatron::Enfocar(const QString& control)
{
    if (control.isEmpty()) {
        setFocus();
        return;
    }
    enfocarControl(findChild<QWidget*>(control));
}

void TMaestraPatron::Actualizar(const QString& rutina)
{
    if (rutina == QLatin1String("Actualizalockup"))
        Actualizalockup();
    else
        actualizarRutina(rutina);
}

void TMaestraPatron::actualizarRutina(const QString&) {}

bool TMaestraPatron::Marcado(const QString& control) const
{
    auto* c = findChild<QCheckBox*>(control);
    return c && c->isChecked();
}

void TMaestraPatron::FijarTexto(const QString& control, const QString& texto)
{
    if (auto* c = findChild<QComboBox*>(control))
        c->setCurrentIndex(c->findText(texto));
}

void TMaestraPatron::MostrarPagina(const QString& pagina)
{
    for (QTabWidget* t : findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == pagina)
                t->setCurrentIndex(i);
}

} // namespace masters
