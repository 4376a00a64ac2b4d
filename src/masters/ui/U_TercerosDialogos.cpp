#include "masters/ui/U_TercerosDialogos.h"

#include "masters/TercerosComandos.h"
#include "masters/ui/MaestraPatron.h"
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Terceros.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {

namespace {

db::DataSet& tercerosDlg() { return DatosF().TTerceros; }

QString campoDlg(const char* c)
{
    db::DataSet& ds = tercerosDlg();
    if (!ds.isActive() || ds.isEmpty())
        return QString();
    db::DataField* f = ds.findField(QString::fromLatin1(c));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

long long teridDlg() { return campoDlg("TERID").toLongLong(); }

QLineEdit* cajaDlg(QFormLayout* f, QWidget* padre, const QString& caption, const char* nombre, int largo = 0)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    f->addRow(caption, e);
    return e;
}

QPushButton* botonDlg(QHBoxLayout* h, QWidget* padre, const QString& caption, const char* nombre)
{
    auto* b = new QPushButton(caption, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    h->addWidget(b);
    return b;
}

QString montoDlg(double v)
{
    return QLocale(QLocale::English).toString(v, 'f', 2);
}

// Refreshes the third parties after a dialog wrote to them, keeping the current row.
void refrescarTercerosDlg()
{
    db::DataSet& ds = tercerosDlg();
    if (ds.isActive())
        ds.refresh();
}

} // namespace

// ------------------------------------------------------------------ statistics

TEstadisticasTerc::TEstadisticasTerc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TEstadisticasTerc"));
    setWindowTitle(QStringLiteral("Estadisticas del Tercero"));
    auto* v = new QVBoxLayout(this);
    const auto grupo = [this, v](const QString& titulo, QLabel*& fecha, QLabel*& valor, QLabel*& numero, const char* sufijo) {
        auto* g = new QGroupBox(titulo, this);
        auto* f = new QFormLayout(g);
        fecha = new QLabel(g);
        valor = new QLabel(g);
        numero = new QLabel(g);
        fecha->setObjectName(QStringLiteral("lblFecha") + QLatin1String(sufijo));
        valor->setObjectName(QStringLiteral("lblValor") + QLatin1String(sufijo));
        numero->setObjectName(QStringLiteral("lblNumero") + QLatin1String(sufijo));
        f->addRow(QStringLiteral("Fecha "), fecha);
        f->addRow(QStringLiteral("Valor"), valor);
        f->addRow(QStringLiteral("Número"), numero);
        v->addWidget(g);
    };
    grupo(QStringLiteral(" Ultima Compra "), fechaCom_, valorCom_, numCom_, "Com");
    grupo(QStringLiteral(" Ultima Venta"), fechaVen_, valorVen_, numVen_, "Ven");
    auto* h = new QHBoxLayout;
    connect(botonDlg(h, this, QStringLiteral("Actualizar"), "btnActualizar"), &QPushButton::clicked, this,
            [this] { btnActualizarClick(); });
    connect(botonDlg(h, this, QStringLiteral("&Aceptar"), "btnAceptar"), &QPushButton::clicked, this, &QDialog::accept);
    v->addLayout(h);
}

void TEstadisticasTerc::poner(bool compra, const QString& fecha, double valor, const QString& numero)
{
    (compra ? fechaCom_ : fechaVen_)->setText(fecha);
    (compra ? valorCom_ : valorVen_)->setText(fecha.isEmpty() && valor == 0 ? QString() : montoDlg(valor));
    (compra ? numCom_ : numVen_)->setText(numero);
    (compra ? vrCom_ : vrVen_) = valor;
}

void TEstadisticasTerc::FormShow()
{
    setWindowTitle(QStringLiteral("Estadisticas del Cliente : ") + campoDlg("NIT"));
    const terceros::UltimoDocumento c = terceros::UltimoGuardado(DatosC().BDActual, teridDlg(), true);
    const terceros::UltimoDocumento v = terceros::UltimoGuardado(DatosC().BDActual, teridDlg(), false);
    poner(true, c.hallado ? c.fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString(), c.valor, c.numero);
    poner(false, v.hallado ? v.fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString(), v.valor, v.numero);
}

void TEstadisticasTerc::btnActualizarClick()
{
    TGlobalC& g = GlobalC();
    const long long terid = teridDlg();
    const QString anterior = g.LeerVariable(QStringLiteral("GRUTABDCOMPBALCOMP")).trimmed();
    bool conectada = false;
    for (const bool compra : {true, false}) {
        const QString codcomp = compra ? QStringLiteral("FC") : QStringLiteral("FV");
        terceros::UltimoDocumento d = terceros::UltimoDocumentoTercero(DatosC().BDActual, terid, codcomp, g.SucursalActual);
        const bool vacio = (compra ? fechaCom_ : fechaVen_)->text().isEmpty();
        if (!d.hallado && vacio && !anterior.isEmpty()) {
            // The previous year's database; any failure leaves the values shown.
            try {
                db::Database& bd = DatosC().BDAnterior;
                if (!conectada) {
                    bd.close();
                    db::ConnectionParams p = DatosC().BDActual.params();
                    p.database = anterior;
                    bd.open(p);
                    conectada = true;
                }
                d = terceros::UltimoDocumentoTercero(bd, terid, codcomp, g.SucursalActual);
                if (!d.hallado)
                    d = terceros::UltimoGuardado(bd, terid, compra);
            } catch (const std::exception&) {
                d = {};
            }
        }
        if (d.hallado)
            poner(compra, d.fecha.toString(QStringLiteral("dd/MM/yyyy")), d.valor, d.numero);
    }
    if (conectada)
        DatosC().BDAnterior.close();
    if (fechaCom_->text().isEmpty() && fechaVen_->text().isEmpty()) {
        dialogs::current().information(QStringLiteral("No hay datos por Actualizar"));
        return;
    }
    db::Database& bd = DatosC().BDActual;
    const auto fecha = [](QLabel* l) {
        return QDateTime(QDate::fromString(l->text(), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    };
    if (!fechaCom_->text().isEmpty())
        bd.execute(QStringLiteral("UPDATE TERCEROS SET FECHULTCOM = ?, VRULTCOM = ?, NROULTCOM = ? WHERE TERID = ?"),
                   {fecha(fechaCom_), vrCom_, numCom_->text().left(10), terid});
    if (!fechaVen_->text().isEmpty())
        bd.execute(QStringLiteral("UPDATE TERCEROS SET FECHULTVEN = ?, VRULTVEN = ?, NROULTVEN = ? WHERE TERID = ?"),
                   {fecha(fechaVen_), vrVen_, numVen_->text().left(10), terid});
    refrescarTercerosDlg();
    dialogs::current().information(QStringLiteral("Proceso de Actualización de Estadísticas finalizado"));
}

// ------------------------------------------------------------------ tax name

TNombresTer::TNombresTer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TNombresTer"));
    setWindowTitle(QStringLiteral("Nombre del Tercero"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("Nombre del Tercero "), this);
    auto* f = new QFormLayout(g);
    nombre1_ = cajaDlg(f, g, QStringLiteral("Primer Nombre"), "EdNombre1", 15);
    nombre2_ = cajaDlg(f, g, QStringLiteral("Segundo Nombre"), "EdNombre2", 15);
    apellido1_ = cajaDlg(f, g, QStringLiteral("Primer Apellido"), "EdApellido1", 15);
    apellido2_ = cajaDlg(f, g, QStringLiteral("Segundo Apellido"), "EdApellido2", 15);
    for (QLineEdit* e : {nombre1_, nombre2_, apellido1_, apellido2_})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    v->addWidget(g);
    auto* h = new QHBoxLayout;
    connect(botonDlg(h, this, QStringLiteral("&Aceptar"), "BtnAceptar"), &QPushButton::clicked, this,
            [this] { BtnAceptarClick(); });
    connect(botonDlg(h, this, QStringLiteral("&Cancelar"), "BtnCancelar"), &QPushButton::clicked, this, &QDialog::reject);
    v->addLayout(h);
}

void TNombresTer::FormShow()
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT NOMBRE1, NOMBRE2, APELLIDO1, APELLIDO2, NOMBRE, NOMREGTRI FROM TERCEROS WHERE TERID = :T"));
    q.setParam(QStringLiteral("T"), teridDlg());
    q.open();
    if (!q.eof()) {
        nombre1_->setText(q.field(0).asString().trimmed());
        nombre2_->setText(q.field(1).asString().trimmed());
        apellido1_->setText(q.field(2).asString().trimmed());
        apellido2_->setText(q.field(3).asString().trimmed());
        if (nombre1_->text().isEmpty() && nombre2_->text().isEmpty() && apellido1_->text().isEmpty() &&
            apellido2_->text().isEmpty()) {
            const QString tributario = q.field(5).asString().trimmed();
            const terceros::PartesNombre p =
                terceros::PropuestaNombreTributario(tributario.isEmpty() ? q.field(4).asString() : tributario);
            nombre1_->setText(p.nombre1);
            nombre2_->setText(p.nombre2);
            apellido1_->setText(p.apellido1);
            apellido2_->setText(p.apellido2);
        }
    }
    nombre1_->setFocus();
}

void TNombresTer::BtnAceptarClick()
{
    const long long terid = teridDlg();
    if (terid == 0)
        return;
    const QString completo = nombre1_->text() + QLatin1Char(' ') + nombre2_->text() + QLatin1Char(' ') + apellido1_->text() +
                             QLatin1Char(' ') + apellido2_->text();
    DatosC().BDActual.execute(
        QStringLiteral("UPDATE TERCEROS SET NOMBRE1 = ?, NOMBRE2 = ?, APELLIDO1 = ?, APELLIDO2 = ?, NOMREGTRI = ? WHERE TERID = ?"),
        {nombre1_->text(), nombre2_->text(), apellido1_->text(), apellido2_->text(), completo.left(80), terid});
    refrescarTercerosDlg();
    accept();
}

// ------------------------------------------------------------------ activation

TConfMotivInacTer::TConfMotivInacTer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TConfMotivInacTer"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    fecha_ = cajaDlg(f, this, QStringLiteral("Fecha"), "EdFecha");
    fecha_->setInputMask(QStringLiteral("99/99/9999;_"));
    auto* fila = new QWidget(this);
    auto* hm = new QHBoxLayout(fila);
    hm->setContentsMargins(0, 0, 0, 0);
    motivo_ = new QLineEdit(fila);
    motivo_->setObjectName(QStringLiteral("EdMotivo"));
    descripcion_ = new QLabel(fila);
    descripcion_->setObjectName(QStringLiteral("lblMotivo"));
    auto* pick = new QPushButton(QStringLiteral("..."), fila);
    pick->setObjectName(QStringLiteral("BtnMotivo"));
    pick->setFocusPolicy(Qt::NoFocus);
    hm->addWidget(motivo_);
    hm->addWidget(pick);
    hm->addWidget(descripcion_, 1);
    f->addRow(QStringLiteral("Código de Motivo"), fila);
    v->addLayout(f);
    connect(motivo_, &QLineEdit::editingFinished, this, [this] { EdMotivoExit(); });
    connect(pick, &QPushButton::clicked, this, [this] { BtnMotivoClick(); });
    auto* h = new QHBoxLayout;
    connect(botonDlg(h, this, QStringLiteral("&Aceptar"), "BtnAceptar"), &QPushButton::clicked, this,
            [this] { BtnAceptarClick(); });
    connect(botonDlg(h, this, QStringLiteral("&Cancelar"), "BtnCancelar"), &QPushButton::clicked, this, &QDialog::reject);
    v->addLayout(h);
}

void TConfMotivInacTer::FormShow()
{
    setWindowTitle(Inactivo == QLatin1String("S") ? QStringLiteral("Activar Tercero") : QStringLiteral("Inactivar Tercero"));
    motivo_->clear();
    descripcion_->clear();
    fecha_->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    fecha_->setFocus();
}

void TConfMotivInacTer::EdMotivoExit()
{
    descripcion_->setText(GlobalC().ConsultarCampo(motivo_->text().trimmed(), QStringLiteral("MOTIVODEV"),
                                                   QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO")));
}

void TConfMotivInacTer::BtnMotivoClick()
{
    const std::optional<QString> c = SeleccionarCodigo(
        {QStringLiteral("TMotivosdev"), QStringLiteral("MOTIVODEV"), QStringLiteral("Motivos"),
         {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")}, {QStringLiteral("Código"), QStringLiteral("Descripción")}});
    if (c && !c->isEmpty())
        motivo_->setText(*c);
    EdMotivoExit();
    motivo_->setFocus();
}

void TConfMotivInacTer::BtnAceptarClick()
{
    TGlobalC& g = GlobalC();
    const QString codigo = motivo_->text().trimmed();
    const QString id = g.ConsultarCampo(codigo, QStringLiteral("MOTIVODEV"), QStringLiteral("MOTIVODEVID"), QStringLiteral("CODIGO"));
    if (codigo.isEmpty() || id.isEmpty()) {
        dialogs::current().warning(QStringLiteral("Motivo no Existe"));
        motivo_->setFocus();
        return;
    }
    const QDate fecha = QDate::fromString(fecha_->text(), QStringLiteral("dd/MM/yyyy"));
    if (!fecha.isValid()) {
        dialogs::current().warning(QStringLiteral("'") + fecha_->text() + QStringLiteral("' no es una fecha válida"));
        fecha_->setFocus();
        return;
    }
    const bool inactivar = Inactivo != QLatin1String("S");
    if (dialogs::current().confirm(inactivar ? QStringLiteral("Desea Inactivar el Tercero")
                                             : QStringLiteral("Desea Activar el Tercero"))) {
        try {
            terceros::CambiarActivacion(teridDlg(), id.toLongLong(), fecha, inactivar);
        } catch (const db::Error& e) {
            dialogs::current().error(QStringLiteral("No se pudo cambiar el estado del Tercero: ") + e.message());
            return;
        }
        const QString nit = campoDlg("NIT");
        refrescarTercerosDlg();
        g.GrabarLogAudi((inactivar ? QStringLiteral("Inactivar por ") : QStringLiteral("Activar por ")) + codigo +
                        QStringLiteral(" a ") + nit);
    }
    accept();
}

// ------------------------------------------------------------------ guarantor

TFiador::TFiador(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFiador"));
    setWindowTitle(QStringLiteral("Fiador"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    nit_ = cajaDlg(f, this, QStringLiteral("Doc. Identificación"), "EdNitFiador", 20);
    nombre_ = cajaDlg(f, this, QStringLiteral("Nombre"), "EdNomFiador", 120);
    direccion_ = cajaDlg(f, this, QStringLiteral("Dirección"), "EdDirFiador", 120);
    telefono_ = cajaDlg(f, this, QStringLiteral("Teléfono"), "EdTelFiador", 40);
    email_ = cajaDlg(f, this, QStringLiteral("Correo Electrónico"), "EdEmailFiador", 100);
    connect(email_, &QLineEdit::editingFinished, this, [this] { EdEmailExit(); });
    v->addLayout(f);
    auto* h = new QHBoxLayout;
    connect(botonDlg(h, this, QStringLiteral("&Aceptar"), "BtnAceptar"), &QPushButton::clicked, this,
            [this] { BtnAceptarClick(); });
    v->addLayout(h);
}

void TFiador::FormShow()
{
    const terceros::Fiador f = terceros::LeerFiador(Terid);
    nit_->setText(f.nit.trimmed());
    nombre_->setText(f.nombre.trimmed());
    direccion_->setText(f.direccion.trimmed());
    telefono_->setText(f.telefono.trimmed());
    email_->setText(f.email.trimmed());
    nit_->setFocus();
}

void TFiador::EdEmailExit()
{
    const QString t = email_->text().trimmed();
    if (!t.isEmpty() && !(t.indexOf(QLatin1Char('@')) >= 1 && t.contains(QLatin1Char('.'))))
        dialogs::current().warning(QStringLiteral("¡Dirección de correo electrónico no valida!"));
}

void TFiador::BtnAceptarClick()
{
    const std::pair<QLineEdit*, const char*> requeridos[] = {
        {nit_, "¡Código del fiador Invalido!"},
        {nombre_, "¡Nombre del fiador Invalido!"},
        {direccion_, "¡Dirección del fiador Invalido!"},
        {telefono_, "¡Teléfono del fiador Invalido!"}};
    for (const auto& r : requeridos)
        if (r.first->text().trimmed().isEmpty()) {
            dialogs::current().warning(QString::fromUtf8(r.second));
            r.first->setFocus();
            return;
        }
    const terceros::Fiador f{nit_->text().trimmed(), nombre_->text().trimmed(), direccion_->text().trimmed(),
                             email_->text().trimmed(), telefono_->text().trimmed()};
    bool actualizado = false;
    try {
        actualizado = terceros::GuardarFiador(Terid, f);
    } catch (const db::Error& e) {
        dialogs::current().error(QStringLiteral("No se pudo guardar el fiador: ") + e.message());
        return;
    }
    if (actualizado) {
        dialogs::current().information(QStringLiteral("¡Registro acutalizado con existo!"));
        accept();
    } else {
        dialogs::current().information(QStringLiteral("¡Registro almacenado con existo!"));
    }
}

// ------------------------------------------------------------------ touch password

TClaveTouch::TClaveTouch(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TClaveTouch"));
    setWindowTitle(QStringLiteral("Clave Vendedor Touch"));
    auto* v = new QVBoxLayout(this);
    auto* modificar = new QGroupBox(QStringLiteral("Modificar Clave"), this);
    auto* fm = new QFormLayout(modificar);
    clave_ = cajaDlg(fm, modificar, QStringLiteral("Clave Vendedor Touch"), "EdClave", 20);
    clave_->setEchoMode(QLineEdit::Password);
    mostrar_ = new QCheckBox(QStringLiteral("Mostrar"), modificar);
    mostrar_->setObjectName(QStringLiteral("ChkMostrar"));
    fm->addRow(mostrar_);
    connect(mostrar_, &QCheckBox::clicked, this, [this] { ChkMostrarClick(); });
    v->addWidget(modificar);
    cambiar_ = new QGroupBox(QStringLiteral("Cambiar Clave"), this);
    cambiar_->setObjectName(QStringLiteral("GrpCambiar"));
    auto* fc = new QFormLayout(cambiar_);
    anterior_ = cajaDlg(fc, cambiar_, QStringLiteral("Clave Anterior"), "EdClaveAnterior", 20);
    nueva_ = cajaDlg(fc, cambiar_, QStringLiteral("Clave Nueva"), "EdClaveNueva", 20);
    confirmar_ = cajaDlg(fc, cambiar_, QStringLiteral("Confirmar"), "EdConfirmar", 20);
    for (QLineEdit* e : {anterior_, nueva_, confirmar_})
        e->setEchoMode(QLineEdit::Password);
    v->addWidget(cambiar_);
    auto* h = new QHBoxLayout;
    connect(botonDlg(h, this, QStringLiteral("Ca&mbiar"), "BtnCambiar"), &QPushButton::clicked, this,
            [this] { CambiarContrasena(); });
    aceptar_ = botonDlg(h, this, QStringLiteral("&Aceptar"), "BtnAceptar");
    connect(aceptar_, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
    connect(botonDlg(h, this, QStringLiteral("&Cancelar"), "BtnCancelar"), &QPushButton::clicked, this, &QDialog::reject);
    v->addLayout(h);
}

void TClaveTouch::FormShow()
{
    for (QLineEdit* e : {clave_, anterior_, nueva_, confirmar_})
        e->clear();
    mostrar_->setChecked(false);
    clave_->setEchoMode(QLineEdit::Password);
    mostrar_->setEnabled(GlobalC().NombreUsuario == QLatin1String("ADMIN"));
    // The stored password is never put into the dialog; the box takes a first one only.
    const bool tiene = !terceros::ClaveTouchGuardada(teridDlg()).isEmpty();
    clave_->setEnabled(!tiene);
    cambiar_->setVisible(false);
    (tiene ? static_cast<QWidget*>(aceptar_) : clave_)->setFocus();
}

void TClaveTouch::ChkMostrarClick()
{
    clave_->setEchoMode(mostrar_->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void TClaveTouch::CambiarContrasena()
{
    cambiar_->setVisible(true);
    anterior_->setFocus();
}

void TClaveTouch::BtnAceptarClick()
{
    const long long terid = teridDlg();
    if (terid == 0)
        return;
    if (!cambiar_->isHidden()) {
        if (anterior_->text().isEmpty() || nueva_->text().isEmpty() || confirmar_->text().isEmpty()) {
            dialogs::current().warning(QStringLiteral(" Debes Digitar las Claves en Todos los Campos !!! "));
            anterior_->setFocus();
            return;
        }
        if (!terceros::VerificarClaveTouch(terid, anterior_->text())) {
            dialogs::current().warning(QStringLiteral(" La Clave Anterior es Incorrecta !!! "));
            confirmar_->setFocus();
            return;
        }
        if (nueva_->text() != confirmar_->text()) {
            dialogs::current().warning(QStringLiteral(" La Confirmación de la Contraseña No Coincide !!! "));
            confirmar_->setFocus();
            return;
        }
        terceros::GuardarClaveTouch(terid, nueva_->text());
    } else if (terceros::ClaveTouchGuardada(terid).isEmpty()) {
        terceros::GuardarClaveTouch(terid, clave_->text());
    }
    GlobalC().GrabarLogAudi(QStringLiteral("Modificación Clave Vendedor Touch a Tercero ") + campoDlg("NIT"));
    refrescarTercerosDlg();
    accept();
}

// ------------------------------------------------------------------ CRM history

THistorialCRMTer::THistorialCRMTer(db::DataSet& llamadas, QWidget* parent) : QDialog(parent), llamadas_(llamadas)
{
    setObjectName(QStringLiteral("THistorialCRMTer"));
    auto* v = new QVBoxLayout(this);
    grid_ = new ui::DataGrid(this);
    grid_->setObjectName(QStringLiteral("DBGdDatos"));
    grid_->setDataSet(&llamadas_);
    grid_->setColumns({{QStringLiteral("FECHACRM"), QStringLiteral("Fecha CRM")},
                       {QStringLiteral("NUMCRM"), QStringLiteral("Número CRM")},
                       {QStringLiteral("HORAINI"), QStringLiteral("Hora Inicio")},
                       {QStringLiteral("HORAFIN"), QStringLiteral("Hora Fin")},
                       {QStringLiteral("DESEST"), QStringLiteral("Estado")},
                       {QStringLiteral("SOLNIT"), QStringLiteral("Diligenciado")}});
    v->addWidget(grid_);
    detalle_ = new QLabel(this);
    detalle_->setObjectName(QStringLiteral("lblDetalle"));
    detalle_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(detalle_);
    clasificacion_ = new QComboBox(this);
    clasificacion_->setObjectName(QStringLiteral("cmbClasificacion"));
    clasificacion_->setEnabled(false);
    for (const char* c : {"Correspondencia", "Solicitud de Servicio", "Solicitud de Cotización", "Reclamo Comercial",
                          "Queja de Producto", "Queja de Servicio", "Acción Preventiva", "Acción Correctiva",
                          "Control de Producto No Conforme ", "SUI_Peticion o queja", "SUI_Recurso de Reposición",
                          "SUI_R. Reposicion y S. de apelacion", "Sugerencia de Mejora", "Quejas y Reclamos",
                          "Soporte Tecnico"})
        clasificacion_->addItem(QString::fromUtf8(c));
    v->addWidget(clasificacion_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { MostrarLlamada(); });
}

void THistorialCRMTer::FormShow(const QString& nit)
{
    setWindowTitle(QStringLiteral("Historial de Contacto No. ") + nit);
    MostrarLlamada();
}

void THistorialCRMTer::MostrarLlamada()
{
    if (!llamadas_.isActive() || llamadas_.isEmpty()) {
        detalle_->clear();
        return;
    }
    const auto c = [this](const char* n) {
        db::DataField* f = llamadas_.findField(QString::fromLatin1(n));
        if (!f || f->isNull())
            return QString();
        if (f->type() == db::FieldType::DateTime || f->type() == db::FieldType::Date)
            return f->asDate().toString(QStringLiteral("dd/MM/yyyy"));
        return f->asString().trimmed();
    };
    QStringList l;
    l << QStringLiteral("Número CRM: ") + c("NUMCRM") << QStringLiteral("Fecha CRM: ") + c("FECHACRM")
      << QStringLiteral("Fecha: ") + c("FECHA") << QStringLiteral("Hora Inicial: ") + c("HORAINI")
      << QStringLiteral("Hora Final: ") + c("HORAFIN") << QStringLiteral("Estado: ") + c("CODEST") + QLatin1Char(' ') + c("DESEST")
      << QStringLiteral("Tipo Contacto: ") + c("CODTIPO") + QLatin1Char(' ') + c("DESTIPO")
      << QStringLiteral("Grupo: ") + c("CODGRUPO") + QLatin1Char(' ') + c("DESGRUPO")
      << QStringLiteral("Diligenciado por: ") + c("SOLNIT") + QLatin1Char(' ') + c("SOLNOMBRE")
      << QStringLiteral("Reasignado a: ") + c("REASNIT") + QLatin1Char(' ') + c("REASNOM")
      << QStringLiteral("Solucion: ") + c("SOLUCION");
    detalle_->setText(l.join(QLatin1Char('\n')));
    bool ok = false;
    const int i = c("CLASIFICACION").toInt(&ok);
    clasificacion_->setCurrentIndex(ok && i >= 0 && i < clasificacion_->count() ? i : 0);
}

} // namespace masters
