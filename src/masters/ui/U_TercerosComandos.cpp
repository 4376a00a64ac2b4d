// The commands of the form of third parties: the popup entries this version carries, each behind
// its right or setting, and the "Datos Adicionales..." button. Entries whose forms are not part of
// this version are left out of the menu.
#include "masters/ui/U_Terceros.h"

#include "app/ui/KVR_MaestraSel.h"
#include "masters/TercerosComandos.h"
#include "masters/ui/U_TercerosDialogos.h"
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Terceros.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "services/ui/U_DialogosCorreo.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace masters {

namespace {

QString campoCmd(const char* c)
{
    db::DataSet& ds = DatosF().TTerceros;
    if (!ds.isActive() || ds.isEmpty())
        return QString();
    db::DataField* f = ds.findField(QString::fromLatin1(c));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

template <class T>
T* dialogoCmd(QWidget* forma)
{
    T* d = forma->findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
    if (!d)
        d = new T(forma);
    return d;
}

} // namespace

void TTercerosForma::construirComandos()
{
    QMenu* m = popMenu();
    QAction* filtro = nullptr;
    for (QAction* a : m->actions())
        if (a->menu())
            filtro = a;
    QAction* vendedor = findChild<QAction*>(QStringLiteral("VendedorenTerceroCliente1"));
    const auto entrada = [this, m](QAction* antes, const QString& caption, const char* nombre, const char* derecho,
                                   std::function<void()> accion) {
        auto* a = new QAction(caption, m);
        a->setObjectName(QString::fromLatin1(nombre));
        m->insertAction(antes, a);
        const QString d = derecho ? QString::fromLatin1(derecho) : QString();
        connect(a, &QAction::triggered, this, [d, accion] {
            if (!d.isEmpty() && !GlobalC().TienePermiso(d, true))
                return;
            accion();
        });
        return a;
    };
    const auto separador = [m](QAction* antes) { m->insertSeparator(antes); };

    entrada(filtro, QStringLiteral("Estadisticas"), "Estadisticas1", "D75", [this] {
        auto* d = dialogoCmd<TEstadisticasTerc>(this);
        d->FormShow();
        d->exec();
        setFocus();
    });
    entrada(filtro, QStringLiteral("Cuentas del Tercero"), "CuemtasdelTerceros1", "D76", [this] { CuentasTercero(false); });
    entrada(filtro, QStringLiteral("Cuentas del tercero Todas las Sucursales"), "CuentasdelterceroTodaslasSucursales1",
            "D77", [this] { CuentasTercero(true); });
    entrada(filtro, QStringLiteral("Inactivar Tercero"), "ActivarTerceros1", nullptr, [this] { ActivarTerceros1Click(); });
    entrada(filtro, QStringLiteral("Historial Activación / Inactivación"), "HistorialActivacinInactivacin1", "D79", [] {
        const long long terid = campoCmd("TERID").toLongLong();
        db::DataSet& q = DatosC().QGeneral;
        q.close();
        q.clearParams();
        q.setCommandText(QStringLiteral(
            "SELECT H.FECHAINAC AS FECHA, M.DESCRIPCION, H.ACCION, H.USUARIO FROM HISTOTERINAC H INNER JOIN TERCEROS T "
            "ON T.TERID = H.TERID INNER JOIN MOTIVODEV M ON M.MOTIVODEVID = H.MOTIVODEVID WHERE H.TERID = :T "
            "ORDER BY H.FECHAINAC, H.HISTOTERINACID"));
        q.setParam(QStringLiteral("T"), terid);
        q.open();
        app::pickers::SeleccionarDataSet5(q, QStringLiteral("Historial de Activación e Inactivación de ") + campoCmd("NOMBRE"),
                                     {QStringLiteral("FECHA"), QStringLiteral("DESCRIPCION"), QStringLiteral("ACCION"),
                                      QStringLiteral("USUARIO")},
                                     {QStringLiteral("Fecha"), QStringLiteral("Motivo"), QStringLiteral("Acción"),
                                      QStringLiteral("Usuario")},
                                     {80, 250, 80, 100});
    });
    entrada(filtro, QStringLiteral("Historial de Entradas"), "EHistorialdeEntradas1", "D80", [] {
        db::DataSet& q = DatosC().QGeneral;
        q.close();
        q.clearParams();
        q.setCommandText(QStringLiteral("SELECT FECHA, HORA, CASE WHEN TIPO = 'E' THEN 'ENTRADA' ELSE 'SALIDA' END AS ACCION, "
                                        "USUARIO FROM HISTOENTRADA WHERE TERID = :T ORDER BY FECHA"));
        q.setParam(QStringLiteral("T"), campoCmd("TERID").toLongLong());
        q.open();
        app::pickers::SeleccionarDataSet5(q, QStringLiteral("Historial de Entradas de ") + campoCmd("NOMBRE"),
                                          {QStringLiteral("FECHA"), QStringLiteral("HORA"), QStringLiteral("ACCION"),
                                           QStringLiteral("USUARIO")},
                                          {QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("Acción"),
                                           QStringLiteral("Usuario")},
                                          {80, 80, 80, 100});
    });
    entrada(filtro, QStringLiteral("Editar Nombre Tributario"), "EditarNombreTributario1", "D81", [this] {
        auto* d = dialogoCmd<TNombresTer>(this);
        d->FormShow();
        d->exec();
    });
    entrada(filtro, QStringLiteral("Fiador"), "Fiador2", "D83", [this] {
        auto* d = dialogoCmd<TFiador>(this);
        d->Terid = campoCmd("TERID").toLongLong();
        d->FormShow();
        d->exec();
        setFocus();
    });
    entrada(filtro, QStringLiteral("Clave de Vendedor - Touch"), "ClavedeVendedorTouch1", "D84", [this] {
        if (campoCmd("TERID").isEmpty())
            return;
        auto* d = dialogoCmd<TClaveTouch>(this);
        d->FormShow();
        d->exec();
    });
    separador(filtro);
    separador(vendedor);
    entrada(vendedor, QStringLiteral("Reportes Personalizados"), "ReportesPersonalizados1", "D93", [] {
        const QString terid = campoCmd("TERID");
        if (terid.isEmpty())
            return;
        GlobalC().ParametroEvento1 = terid;
        GlobalC().EjecutarEvento(QStringLiteral("EDIT_TERADIC2"));
    });
    separador(vendedor);
    entrada(vendedor, QStringLiteral("Historial CRM"), "HistorialCRM1", "D98", [this] { HistorialCRM1Click(); });

    // "Datos Adicionales...": the installation's script of additional data.
    auto* fila = new QWidget(this);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    auto* adicionales = new QPushButton(QStringLiteral("Datos Adicionales..."), fila);
    adicionales->setObjectName(QStringLiteral("BtnDatosAdicionales"));
    h->addWidget(adicionales);
    auto* verificar = new QPushButton(QStringLiteral("Verificar datos E-mail"), fila);
    verificar->setObjectName(QStringLiteral("BtnVerDatEmail"));
    h->addWidget(verificar);
    h->addStretch(1);
    connect(verificar, &QPushButton::clicked, this, [this] {
        if (campoCmd("TERID").isEmpty())
            return;
        auto* d = findChild<services::TContVerEmail*>();
        if (!d)
            d = new services::TContVerEmail(this);
        d->FormShow({campoCmd("NITTRI"), campoCmd("NOMBRE"), campoCmd("DIRECC1"), campoCmd("TELEF1"), campoCmd("EMAIL"),
                     campoCmd("REPLEG")});
        d->exec();
        setFocus();
    });
    detalle()->addRow(fila);
    connect(adicionales, &QPushButton::clicked, this, [] {
        const QString terid = campoCmd("TERID");
        if (terid.isEmpty())
            return;
        TGlobalC& g = GlobalC();
        g.ParametroEvento1 = terid;
        g.ParametroEvento2.clear();
        g.ParametroEvento3 = QStringLiteral("ADIC");
        g.EjecutarEvento(QStringLiteral("EDIT_TERADIC"));
    });
}

void TTercerosForma::prepararComandos()
{
    const QString terid = campoCmd("TERID");
    const QString inactivo = terid.isEmpty() ? QString()
                                             : GlobalC().ConsultarCampo(terid, QStringLiteral("TERCEROS"),
                                                                        QStringLiteral("INACTIVO"), QStringLiteral("TERID"));
    if (QAction* a = findChild<QAction*>(QStringLiteral("ActivarTerceros1")))
        a->setText(inactivo.trimmed() == QLatin1String("S") ? QStringLiteral("Activar Tercero")
                                                            : QStringLiteral("Inactivar Tercero"));
    if (QAction* a = findChild<QAction*>(QStringLiteral("VendedorenTerceroCliente1")))
        a->setVisible(campoCmd("CLIENTE") == QLatin1String("S"));
}

void TTercerosForma::CuentasTercero(bool todasSucursales)
{
    TGlobalC& g = GlobalC();
    g.CodigoSeleccionado.clear();
    const long long terid = campoCmd("TERID").toLongLong();
    QStringList rapidas;
    if (!todasSucursales)
        for (const QString& c : g.LeerVariable(QStringLiteral("GCUENTASACCRAP")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!c.trimmed().isEmpty())
                rapidas << c.trimmed();
    db::DataSet& q = DatosC().QGeneral;
    terceros::AbrirCuentasTercero(q, terid, g.AnoFiscal, todasSucursales ? std::nullopt : std::optional<int>(g.SucursalActual),
                                  rapidas);
    app::pickers::formatearCampos(q, 6);
    app::pickers::SeleccionarTercero(q, QStringLiteral("Cuentas de ") + campoCmd("NOMBRE"),
                                {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("SALINI"),
                                 QStringLiteral("DEBITOS"), QStringLiteral("CREDITOS"), QStringLiteral("SALDO")},
                                {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Saldo Inicial"),
                                 QStringLiteral("Débitos"), QStringLiteral("Créditos"), QStringLiteral("Saldo")},
                                {64, 200, 80, 80, 80, 80});
    if (!todasSucursales)
        setFocus();
}

void TTercerosForma::ActivarTerceros1Click()
{
    TGlobalC& g = GlobalC();
    if (!g.VerificarPermiso(QStringLiteral("102")))
        return;
    const QString terid = campoCmd("TERID");
    if (terid.isEmpty())
        return;
    const QString inactivo =
        g.ConsultarCampo(terid, QStringLiteral("TERCEROS"), QStringLiteral("INACTIVO"), QStringLiteral("TERID")).trimmed();
    if (inactivo == QLatin1String("S") && terceros::MotivoPermanente(terid.toLongLong()) &&
        !g.TienePermiso(QStringLiteral("ADM"), false) && !g.UsuarioAdministrador) {
        dialogs::current().information(QStringLiteral("No se puede Activar Tercero sin autorización del Administrador"));
        // Without the supervisor service nobody can authorise it.
        if (!g.AutorizarOperacion ||
            !g.AutorizarOperacion(QStringLiteral("Autorizar Configuración"), QStringLiteral("Contraseña"), QStringLiteral("T"),
                                  QStringLiteral("Configurar Parámetros de Usuarios")))
            return;
    }
    auto* d = dialogoCmd<TConfMotivInacTer>(this);
    d->Inactivo = inactivo;
    d->FormShow();
    d->exec();
    if (vistaGrid())
        DBGdDatos()->setFocus();
    else
        EdBuscar()->setFocus();
}

void TTercerosForma::HistorialCRM1Click()
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDAnterior;
    try {
        bd.close();
        db::ConnectionParams p = DatosC().BDActual.params();
        p.database = g.LeerVariable(QStringLiteral("GRUTACONTRATO")).trimmed();
        if (p.database.isEmpty())
            throw db::Error(QStringLiteral("sin ruta"));
        bd.open(p);
    } catch (const std::exception&) {
        try {
            bd.close();
        } catch (const std::exception&) {
        }
        dialogs::current().warning(QStringLiteral("Debe Digitar Correctamente la Ruta Servidor:Ruta de la Base de contratos "
                                                  "en Configuración - Generales"));
        return;
    }
    const QString nit = campoCmd("NIT");
    if (nit.isEmpty()) {
        bd.close();
        return;
    }
    {
        db::DataSet llamadas(&bd);
        try {
            terceros::AbrirHistorialCRM(llamadas, nit);
        } catch (const db::Error& e) {
            dialogs::current().warning(QStringLiteral("No se pudo leer el historial CRM: ") + e.message());
            llamadas.close();
            bd.close();
            return;
        }
        if (llamadas.isEmpty()) {
            dialogs::current().information(QStringLiteral("El tercero no tiene asociado ningún CRM"));
        } else {
            THistorialCRMTer d(llamadas, this);
            d.FormShow(nit);
            d.exec();
        }
        llamadas.close();
    }
    bd.close();
}

} // namespace masters
