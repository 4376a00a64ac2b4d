// Suspension, suspension observation and identity-card dialogs, and the popup commands of the
// form of third parties that open the companion windows.
#include "masters/ui/U_CompanerosTerceros.h"

#include "app/ui/U_GlobalM.h"
#include "masters/CompanerosTerceros.h"
#include "masters/FacturaCartera.h"
#include "masters/InformesTercero.h"
#include "masters/ui/U_Terceros.h"
#include "masters/ui/U_TercerosServPub.h"
#include "masters/ui/U_Vehiculos.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTextCursor>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {

namespace {

QLineEdit* cajaDlg(QWidget* padre, QFormLayout* f, const QString& caption, const char* nombre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    f->addRow(caption, e);
    return e;
}

QString textoDlg(QWidget* w, const char* nombre)
{
    auto* e = w->findChild<QLineEdit*>(QLatin1String(nombre));
    return e ? e->text() : QString();
}

QVariant terceroActualDlg()
{
    db::DataSet& t = DatosF().TTerceros;
    if (!t.isActive() || t.isEmpty())
        return QVariant();
    const QVariant v = t.field(QStringLiteral("TERID")).value();
    return v.isNull() ? QVariant() : v;
}

const char* const kAjustesCargo[6] = {"GCODPREFIJOSUS", "GARTICULOSUS", "GVALORSUS", "GCODPREFIJOREC", "GARTICULOREC", "GVALORREC"};
const char* const kEditsCargo[6] = {"EdCodprefijoSus", "EdArticuloSus", "EdValorSus", "EdcodPrefijoRec", "EdArticuloRec", "EdvalorRec"};

} // namespace

// ------------------------------------------------------------------ suspension

QVariant THistoSuspensiones::Siguiente;
bool THistoSuspensiones::SuspenderSiguiente = true;
bool THistoSuspensiones::EstadoPorLaForma = false;
std::function<void()> THistoSuspensiones::Restaurar;
std::function<void()> THistoSuspensiones::Refrescar;

THistoSuspensiones::THistoSuspensiones(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("THistoSuspensiones"));
    setWindowTitle(QStringLiteral("Historico de Suspensiones"));
    auto* v = new QVBoxLayout(this);
    auto* datos = new QGroupBox(QStringLiteral("Datos para Suspensión o Reconexión"), this);
    datos->setObjectName(QStringLiteral("GrpDatos"));
    auto* f = new QFormLayout(datos);
    auto* fecha = cajaDlg(this, f, QStringLiteral("Fecha"), "EdtFecha");
    fecha->setInputMask(QStringLiteral("99/99/9999;_"));
    cajaDlg(this, f, QStringLiteral("Código de Motivo"), "EdMotivo");
    auto* motivo = new QLabel(this);
    motivo->setObjectName(QStringLiteral("lblmotivo"));
    f->addRow(QString(), motivo);
    auto* info = new QLabel(this);
    info->setObjectName(QStringLiteral("lblinformativo"));
    f->addRow(QString(), info);
    cajaDlg(this, f, QStringLiteral("Lectura de Corte"), "EdLectCorte");
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("MemoObserv"));
    f->addRow(QStringLiteral("Observaciones"), memo);
    v->addWidget(datos);
    connect(findChild<QLineEdit*>(QStringLiteral("EdMotivo")), &QLineEdit::editingFinished, this, [this, motivo] {
        const QString c = textoDlg(this, "EdMotivo").trimmed();
        motivo->setText(c.isEmpty() ? QString()
                                    : GlobalC().ConsultarCampo(c, QStringLiteral("MOTIVODEV"), QStringLiteral("DESCRIPCION"),
                                                               QStringLiteral("CODIGO")));
    });
    const char* grupos[2] = {"Datos para Generar Factura de Suspensión", "Datos para Generar Factura de Reconexión"};
    const char* valores[2] = {"Valor Suspensión", "Valor Reconexión"};
    for (int g = 0; g < 2; ++g) {
        auto* grupo = new QGroupBox(QString::fromUtf8(grupos[g]), this);
        auto* fg = new QFormLayout(grupo);
        cajaDlg(this, fg, QStringLiteral("Prefijo"), kEditsCargo[3 * g]);
        cajaDlg(this, fg, QStringLiteral("Cód. Artículo"), kEditsCargo[3 * g + 1]);
        cajaDlg(this, fg, QString::fromUtf8(valores[g]), kEditsCargo[3 * g + 2]);
        v->addWidget(grupo);
    }
    auto* botones = new QDialogButtonBox(this);
    auto* aceptar = botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    aceptar->setObjectName(QStringLiteral("BtnAceptar"));
    auto* cancelar = botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    connect(aceptar, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { reject(); });
    v->addWidget(botones);
    for (const char* n : {"EdtFecha", "EdMotivo", "EdLectCorte", "MemoObserv", "EdCodprefijoSus", "EdArticuloSus", "EdValorSus",
                          "EdcodPrefijoRec", "EdArticuloRec", "EdvalorRec"})
        findChild<QWidget*>(QLatin1String(n))->installEventFilter(this);
}

namespace {
// The Enter chain of the suspension dialog; "" is the accept button.
const char* const kOrdenSuspension[][2] = {{"EdtFecha", "EdMotivo"},          {"EdMotivo", "EdLectCorte"},
                                           {"EdLectCorte", "MemoObserv"},     {"MemoObserv", "EdCodprefijoSus"},
                                           {"EdCodprefijoSus", "EdArticuloSus"}, {"EdArticuloSus", "EdValorSus"},
                                           {"EdValorSus", "EdcodPrefijoRec"}, {"EdcodPrefijoRec", "EdArticuloRec"},
                                           {"EdArticuloRec", "EdvalorRec"},   {"EdvalorRec", "BtnAceptar"}};
} // namespace

void THistoSuspensiones::picker(const QString& control)
{
    Seleccion s;
    if (control == QLatin1String("EdMotivo"))
        s = {QStringLiteral("TMotivosdev"), QStringLiteral("MOTIVODEV"), QStringLiteral("Motivos"),
             {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")}, {QStringLiteral("Código"), QStringLiteral("Descripción")}};
    else if (control.contains(QLatin1String("refijo")))
        s = {QStringLiteral("TPrefijo"), QStringLiteral("PREFIJO"), QStringLiteral("Prefijos"),
             {QStringLiteral("CODPREFIJO"), QStringLiteral("DESPREFIJO")}, {QStringLiteral("Código"), QStringLiteral("Descripción")}};
    else
        s = {QStringLiteral("TArticulos"), QStringLiteral("MATERIAL"), QStringLiteral("Artículos"),
             {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")}, {QStringLiteral("Código"), QStringLiteral("Descripción")}};
    const std::optional<QString> codigo = SeleccionarCodigo(s);
    auto* e = findChild<QLineEdit*>(control);
    e->setFocus();
    if (codigo && !codigo->isEmpty()) {
        e->setText(*codigo);
        emit e->editingFinished();
    }
}

bool THistoSuspensiones::eventFilter(QObject* o, QEvent* e)
{
    const QString n = o->objectName();
    const bool valor = n == QLatin1String("EdValorSus") || n == QLatin1String("EdvalorRec");
    if (valor && e->type() == QEvent::FocusIn) {
        // Typed without thousands separators, shown with them.
        auto* ed = static_cast<QLineEdit*>(o);
        ed->setText(ed->text().remove(QLatin1Char(',')));
    } else if (valor && e->type() == QEvent::FocusOut) {
        auto* ed = static_cast<QLineEdit*>(o);
        bool ok = false;
        const double v = companeros::LeerValorCargo(ed->text(), &ok);
        if (ok)
            ed->setText(QLocale(QLocale::English, QLocale::UnitedStates).toString(v, 'f', 2));
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
        findChild<QPushButton*>(QStringLiteral("BtnCancelar"))->setFocus();
        return true;
    }
    const bool codigo = n == QLatin1String("EdMotivo") || n.contains(QLatin1String("refijo")) || n.contains(QLatin1String("Articulo"));
    if (codigo && k->key() == Qt::Key_Space) {
        picker(n);
        return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (auto* m = qobject_cast<QPlainTextEdit*>(o)) {
            const QTextCursor c = m->textCursor();
            if (c.blockNumber() != 0 || c.positionInBlock() != 0)
                return QDialog::eventFilter(o, e);
        }
        for (const auto& par : kOrdenSuspension)
            if (n == QLatin1String(par[0])) {
                findChild<QWidget*>(QLatin1String(par[1]))->setFocus();
                return true;
            }
    }
    return QDialog::eventFilter(o, e);
}

void THistoSuspensiones::reject()
{
    if (Restaurar)
        Restaurar();
    QDialog::reject();
}

void THistoSuspensiones::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (Siguiente.isValid()) {
        TerIdTercero = Siguiente;
        Suspender = SuspenderSiguiente;
        Siguiente = QVariant();
    }
    findChild<QLineEdit*>(QStringLiteral("EdMotivo"))->clear();
    findChild<QLabel*>(QStringLiteral("lblmotivo"))->clear();
    findChild<QLineEdit*>(QStringLiteral("EdtFecha"))->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    findChild<QGroupBox*>(QStringLiteral("GrpDatos"))->setTitle(Suspender ? QStringLiteral("Suspender") : QStringLiteral("Reinstalar"));
    const companeros::UltimaSuspension u = companeros::LeerUltimaSuspension(TerIdTercero.toLongLong());
    findChild<QLabel*>(QStringLiteral("lblinformativo"))->setText(companeros::TextoInformativo(u));
    for (int i = 0; i < 6; ++i) {
        QString valor = GlobalC().LeerVariable(QLatin1String(kAjustesCargo[i]));
        if ((i == 2 || i == 5) && valor.trimmed().isEmpty())
            valor = QStringLiteral("0");
        findChild<QLineEdit*>(QLatin1String(kEditsCargo[i]))->setText(valor);
    }
    findChild<QLineEdit*>(QStringLiteral("EdLectCorte"))->setText(u.lectura);
    findChild<QPlainTextEdit*>(QStringLiteral("MemoObserv"))->setPlainText(u.observacion);
    findChild<QLineEdit*>(QStringLiteral("EdtFecha"))->setFocus();
}

void THistoSuspensiones::btnAceptarClick()
{
    TGlobalC& g = GlobalC();
    dialogs::Dialogs& dlg = dialogs::current();
    for (int i = 0; i < 6; ++i)
        g.GrabarVariable(QLatin1String(kAjustesCargo[i]), textoDlg(this, kEditsCargo[i]));
    const QString motivo = textoDlg(this, "EdMotivo").trimmed();
    if (motivo.isEmpty() ||
        g.ConsultarCampo(motivo, QStringLiteral("MOTIVODEV"), QStringLiteral("MOTIVODEVID"), QStringLiteral("CODIGO")).isEmpty()) {
        dlg.warning(QStringLiteral("Motivo no Existe"));
        findChild<QLineEdit*>(QStringLiteral("EdMotivo"))->setFocus();
        return;
    }
    const QDate fecha = QDate::fromString(textoDlg(this, "EdtFecha").trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!fecha.isValid()) {
        dlg.warning(QStringLiteral("'") + textoDlg(this, "EdtFecha") + QStringLiteral("' no es una fecha válida"));
        findChild<QLineEdit*>(QStringLiteral("EdtFecha"))->setFocus();
        return;
    }
    const QString verbo = Suspender ? QStringLiteral("Suspender") : QStringLiteral("Reinstalar");
    companeros::Suspension s;
    s.terid = TerIdTercero.toLongLong();
    s.suspender = Suspender;
    s.fecha = fecha;
    s.motivo = motivo;
    s.lectura = textoDlg(this, "EdLectCorte");
    s.observacion = findChild<QPlainTextEdit*>(QStringLiteral("MemoObserv"))->toPlainText();
    s.escribirEstado = !EstadoPorLaForma;
    s.registrar = dlg.confirm(QStringLiteral("Desea ") + verbo + QStringLiteral(" el Tercero"));
    if (dlg.confirm(QStringLiteral("Desea Generar Factura para ") + verbo)) {
        const int base = Suspender ? 0 : 3;
        bool ok = false;
        companeros::CargoServicio c;
        c.prefijo = textoDlg(this, kEditsCargo[base]);
        c.articulo = textoDlg(this, kEditsCargo[base + 1]);
        c.valor = companeros::LeerValorCargo(textoDlg(this, kEditsCargo[base + 2]), &ok);
        if (!ok) {
            dlg.warning(QStringLiteral("'") + textoDlg(this, kEditsCargo[base + 2]) + QStringLiteral("' no es un valor válido"));
            return;
        }
        s.cargo = c;
    }
    if (!s.registrar && !s.cargo) {
        if (Restaurar)
            Restaurar();
        accept();
        return;
    }
    // A refusal keeps the dialog open: the user corrects it or cancels (which puts the box back).
    const companeros::ResultadoSuspension r = companeros::RegistrarSuspension(s);
    if (!r.ok)
        return;
    if (!s.registrar && Restaurar)
        Restaurar();
    if (Refrescar)
        Refrescar();
    accept();
}

// ------------------------------------------------------------------ suspension observation

TObservHistoSusp::TObservHistoSusp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TObservHistoSusp"));
    setWindowTitle(QStringLiteral("Observación de Suspensión"));
    auto* v = new QVBoxLayout(this);
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("MemoObserv"));
    v->addWidget(memo);
    auto* botones = new QDialogButtonBox(this);
    auto* aceptar = botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    aceptar->setObjectName(QStringLiteral("BtnAceptar"));
    botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    connect(aceptar, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(botones);
}

void TObservHistoSusp::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    auto* memo = findChild<QPlainTextEdit*>(QStringLiteral("MemoObserv"));
    memo->setPlainText(companeros::LeerUltimaSuspension(terceroActualDlg().toLongLong()).observacion);
    memo->setFocus();
}

void TObservHistoSusp::btnAceptarClick()
{
    const QVariant terid = terceroActualDlg();
    if (terid.isValid()) {
        companeros::GrabarObservacionUltima(terid.toLongLong(), findChild<QPlainTextEdit*>(QStringLiteral("MemoObserv"))->toPlainText());
        DatosF().TTerceros.refresh();
    }
    accept();
}

// ------------------------------------------------------------------ identity card

TLecturaCedulaP::TLecturaCedulaP(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TLecturaCedulaP"));
    setWindowTitle(QStringLiteral("Lectura de Cedula"));
    auto* v = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Registrar"), this);
    auto* g = new QVBoxLayout(grupo);
    auto* memo = new QPlainTextEdit(grupo);
    memo->setObjectName(QStringLiteral("edcadena"));
    memo->setTabChangesFocus(false);
    memo->setWordWrapMode(QTextOption::WrapAnywhere);
    memo->installEventFilter(this);
    g->addWidget(memo);
    v->addWidget(grupo);
    auto* botones = new QDialogButtonBox(this);
    auto* aceptar = botones->addButton(QStringLiteral("Registrar "), QDialogButtonBox::AcceptRole);
    aceptar->setObjectName(QStringLiteral("BtnAceptar"));
    auto* salir = botones->addButton(QStringLiteral("Salir"), QDialogButtonBox::RejectRole);
    salir->setObjectName(QStringLiteral("BtnCancelar"));
    connect(aceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    v->addWidget(botones);
}

void TLecturaCedulaP::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    GlobalC().GrabarVariable(QStringLiteral("GCONTROLPUSU") + GlobalC().NombreUsuario, QStringLiteral("N"));
    auto* memo = findChild<QPlainTextEdit*>(QStringLiteral("edcadena"));
    memo->clear();
    memo->setFocus();
}

bool TLecturaCedulaP::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && o == findChild<QPlainTextEdit*>(QStringLiteral("edcadena"))) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // The reader's final Enter registers the frame.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            BtnAceptarClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TLecturaCedulaP::BtnAceptarClick()
{
    TGlobalC& g = GlobalC();
    auto* memo = findChild<QPlainTextEdit*>(QStringLiteral("edcadena"));
    const QString texto = memo->toPlainText().trimmed();
    if (texto.isEmpty()) {
        dialogs::current().warning(QString::fromLatin1(companeros::kMensajeCedulaFallida));
        memo->setFocus();
        return;
    }
    const companeros::LecturaCedula l =
        g.LeerVariable(QStringLiteral("GHCHKCAPTDATOSP")).trimmed() == QLatin1String("S")
            ? companeros::LeerTramaConfigurable(texto, g.LeerVariable(QStringLiteral("SeptramaP")),
                                                g.LeerVariable(QStringLiteral("TramaP")))
            : companeros::LeerTramaFija(texto);
    companeros::GuardarLectura(l, g.NombreUsuario);
    if (!l.ok) {
        dialogs::current().warning(l.mensaje);
        memo->setFocus();
        return;
    }
    g.GrabarVariable(QStringLiteral("GCONTROLPUSU") + g.NombreUsuario, QStringLiteral("S"));
    accept();
}

void LlenarDesdeCedula(TTercerosForma* forma)
{
    TGlobalC& g = GlobalC();
    const QString u = g.NombreUsuario;
    if (g.LeerVariable(QStringLiteral("GCONTROLPUSU") + u) != QLatin1String("S"))
        return;
    db::DataSet& t = DatosF().TTerceros;
    auto leer = [&](const char* k) { return g.LeerVariable(QLatin1String(k) + u); };
    QString cedula = leer("GCEDULAPUSU").trimmed();
    while (cedula.size() > 1 && cedula.startsWith(QLatin1Char('0')))
        cedula.remove(0, 1);
    forma->EdCampo1()->setText(cedula);
    t.field(QStringLiteral("NIT")).setValue(cedula);
    t.field(QStringLiteral("NITTRI")).setValue(cedula);
    if (auto* n = forma->findChild<QComboBox*>(QStringLiteral("CBoxNaturaleza"))) {
        const int i = n->findText(QStringLiteral("NATURAL"), Qt::MatchContains);
        if (i >= 0)
            n->setCurrentIndex(i);
        forma->CBoxNaturalezaChange();
    }
    const QString a1 = leer("GAPELL1PUSU"), a2 = leer("GAPELL2PUSU"), n1 = leer("GNOMBRE1PUSU"), n2 = leer("GNOMBRE2PUSU");
    t.field(QStringLiteral("APELLIDO1")).setValue(a1);
    t.field(QStringLiteral("APELLIDO2")).setValue(a2);
    t.field(QStringLiteral("NOMBRE1")).setValue(n1);
    t.field(QStringLiteral("NOMBRE2")).setValue(n2);
    t.field(QStringLiteral("NOMBRE")).setValue(n1 + QLatin1Char(' ') + n2 + QLatin1Char(' ') + a1 + QLatin1Char(' ') + a2);
    if (auto* tipo = forma->findChild<QComboBox*>(QStringLiteral("CBoxTipo")))
        tipo->setCurrentIndex(0);
    if (db::DataField* rh = t.findField(QStringLiteral("RH")))
        rh->setValue(leer("GRHPUSU"));
    for (const auto& [edit, etiqueta, tabla, col] :
         {std::tuple{"EdOcupacion", "LbNomOcupacion", "OCUPACION", "DESCRIP"}, std::tuple{"EdClasificacion", "LbNomClasificacion", "CLASIFICA", "NOMBRE"}}) {
        if (auto* e = forma->findChild<QLineEdit*>(QLatin1String(edit)))
            e->setText(QStringLiteral("00"));
        if (auto* l = forma->findChild<QLabel*>(QLatin1String(etiqueta)))
            l->setText(g.ConsultarCampo(QStringLiteral("00"), QLatin1String(tabla), QLatin1String(col), QStringLiteral("CODIGO")));
    }
    if (auto* w = forma->findChild<QWidget*>(QStringLiteral("DBciudadexp")))
        w->setFocus();
    g.GrabarVariable(QStringLiteral("GCONTROLPUSU") + u, QStringLiteral("N"));
}

// ------------------------------------------------------------------ commands of the form of third parties

void registrarFormasCompaneros()
{
    app::registrarForma(QStringLiteral("TDeSucTer"), [] { return new TDeSucTerForma(); });
    app::registrarForma(QStringLiteral("TFamiliares"), [] { return new TFamiliares(); });
    app::registrarForma(QStringLiteral("TPresVentas"), [] { return new TPresVentas(); });
    app::registrarForma(QStringLiteral("TLectServicios"), [] { return new TLectServicios(); });
    app::registrarForma(QStringLiteral("THistoSuspensiones"), [] { return new THistoSuspensiones(); });
    app::registrarForma(QStringLiteral("TObservHistoSusp"), [] { return new TObservHistoSusp(); });
    app::registrarForma(QStringLiteral("TLecturaCedulaP"), [] { return new TLecturaCedulaP(); });
    app::registrarForma(QStringLiteral("TvehiculosF"), [] { return new TvehiculosF(); });
}

void agregarComandosCompaneros(TTercerosForma* forma)
{
    QMenu* menu = forma->popMenu();
    auto abrir = [](const QString& clase) {
        if (hasGlobalM())
            GlobalM().AbrirForma(clase, TGlobalM::Patron::Modal);
    };
    auto comando = [&](const char* caption, const char* nombre, const char* derecho, bool necesitaTercero,
                       std::function<void(const QVariant&)> accion) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(nombre));
        const QString d = QLatin1String(derecho);
        QObject::connect(a, &QAction::triggered, forma, [d, necesitaTercero, accion] {
            if (!d.isEmpty() && !GlobalC().TienePermiso(d, true))
                return;
            const QVariant terid = terceroActualDlg();
            if (necesitaTercero && !terid.isValid())
                return;
            accion(terid);
        });
        return a;
    };
    comando("Sucursales", "Sucursales1", "D74", true, [forma, abrir](const QVariant& terid) {
        TDeSucTerForma::Siguiente = terid;
        db::DataSet& t = DatosF().TTerceros;
        abrir(QStringLiteral("TDeSucTer"));
        Q_UNUSED(t);
        forma->DBGdDatos()->setFocus();
    });
    comando("Familiares", "Familiares1", "D82", true, [abrir](const QVariant& terid) {
        TFamiliares::Siguiente = terid;
        abrir(QStringLiteral("TFamiliares"));
    });
    comando("Presupuesto de Ventas", "EPresupuestodeVentas1", "D96", true, [abrir](const QVariant& terid) {
        TPresVentas::Siguiente = terid;
        abrir(QStringLiteral("TPresVentas"));
    });
    comando("Lectura de Servicios", "LecturadeServicios1", "D97", true, [abrir](const QVariant& terid) {
        TLectServicios::Siguiente = terid;
        abrir(QStringLiteral("TLectServicios"));
    });
    agregarPaginasServPub(forma);
    QAction* historico = comando("Historico Servicios Publicos", "HistoricoServiciosPublicos1", "", true, [forma](const QVariant& terid) {
        forma->hide();
        informes::HistoricoServiciosPublicos(terid.toLongLong());
        forma->show();
    });
    QAction* factura = comando("Factura de la Cartera Actual", "FacturadelaCarteraActual1", "N03", true,
                               [](const QVariant& terid) { factura::FacturaCarteraAct(terid.toLongLong()); });
    QObject::connect(menu, &QMenu::aboutToShow, forma, [historico, factura] {
        const bool activo = GlobalC().LeerVariable(QStringLiteral("GFACT_SERVPUB")).trimmed() == QLatin1String("S");
        historico->setVisible(activo);
        factura->setVisible(activo);
    });

    // The report buttons and the identity-card reader.
    auto* fila = new QWidget(forma);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    const auto boton = [&](const char* nombre, const char* caption, std::function<void()> accion) {
        auto* b = new QPushButton(QString::fromUtf8(caption), fila);
        b->setObjectName(QLatin1String(nombre));
        b->setFocusPolicy(Qt::NoFocus);
        h->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, forma, std::move(accion));
    };
    const auto informe = [forma](bool (*f)(long long), bool ocultar) {
        const QVariant terid = terceroActualDlg();
        if (!terid.isValid())
            return;
        if (ocultar)
            forma->hide();
        f(terid.toLongLong());
        if (ocultar) {
            forma->show();
            forma->DBGdDatos()->setFocus();
        }
    };
    boton("BtnRepMov", "Mov Cartera", [informe] { informe(informes::MovimientoCliente, true); });
    boton("BtnRepMovPro", "Mov. Tesorería", [informe] { informe(informes::MovimientoProveedor, true); });
    boton("BtnPrint1", "&Informe Ventas", [informe] { informe(informes::VentasDetalladas, false); });
    boton("btncedula", "Cédula", [forma] {
        db::DataSet& t = DatosF().TTerceros;
        if (t.state() != db::DataSetState::Edit && t.state() != db::DataSetState::Insert)
            return;
        if (hasGlobalM())
            GlobalM().AbrirForma(QStringLiteral("TLecturaCedulaP"), TGlobalM::Patron::Modal);
        LlenarDesdeCedula(forma);
    });
    h->addStretch(1);
    forma->detalle()->addRow(fila);
    QAction* observacion =
        comando("Editar Observación de Suspensión", "EditarObservacindeSuspensin1", "", true, [abrir](const QVariant&) {
            abrir(QStringLiteral("TObservHistoSusp"));
        });
    // Only while the current subscriber is suspended, and utility entries only with utility billing.
    QObject::connect(menu, &QMenu::aboutToShow, forma, [observacion] {
        const QVariant terid = terceroActualDlg();
        const bool suspendido =
            terid.isValid() && GlobalC().ConsultarCampo(terid.toString(), QStringLiteral("TERCEROS"), QStringLiteral("SN_SUSPEND"),
                                                        QStringLiteral("TERID")) == QLatin1String("S");
        observacion->setVisible(suspendido);
    });
}

} // namespace masters
