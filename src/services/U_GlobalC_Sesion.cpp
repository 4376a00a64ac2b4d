#include "services/U_GlobalC.h"

#include "services/U_DatosC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

// The activation of a module: what is read afresh at every activation, the module's start script,
// alerts and reports, and the settings load on the first activation after login or a settings
// change.

namespace {

using Tenedor = TGlobalC::Tenedor;
using ValorGlobalCSesion = TGlobalC::ValorCargado;

const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

ValorGlobalCSesion bandera(bool on)
{
    ValorGlobalCSesion v;
    v.bandera = on;
    v.texto = on ? QStringLiteral("S") : QString();
    return v;
}

ValorGlobalCSesion textoGlobalCSesion(const QString& t)
{
    ValorGlobalCSesion v;
    v.texto = t;
    return v;
}

// Days of a report setting: 0 when empty or not a whole number.
int dias(const QString& t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QDate fechaServidorGlobalCSesion()
{
    db::Query& q = DatosC().QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
    q.open();
    const QDate hoy = q.field(0).asDateTime().date();
    q.close();
    return hoy;
}

} // namespace

void TGlobalC::CargarVariablesSesion()
{
    const bool fac = ModuloActivo == QLatin1String("FACTURACION");
    const bool inv = ModuloActivo == QLatin1String("INVENTARIO");
    const bool car = ModuloActivo == QLatin1String("CARTERA");
    const bool tes = ModuloActivo == QLatin1String("TESORERIA");
    const auto si = [this](const char* key) { return LeerVariable(QLatin1String(key)) == QLatin1String("S"); };
    const auto llamar = [this](LlamadaSesion punto) {
        if (LlamadasSesion)
            LlamadasSesion(punto);
    };

    // Marks a posting run may have left behind; the e-invoicing services' answer mark and the memo
    // of the user's postings join these once those services keep them.
    AdvertenciasEnVentana = false;
    ModoDesatendido = false;

    const bool alertaDev = si("GDIAALERTADEV");
    FijarCargado(Tenedor::Inventario, QStringLiteral("GDIAALERTADEV"), bandera(alertaDev));
    FijarCargado(Tenedor::Inventario, QStringLiteral("GDIASDEALERTADEV"), textoGlobalCSesion(LeerVariable(QStringLiteral("GDIASDEALERTADEV"))));
    bool alertaArt = false;
    if (inv) {
        alertaArt = si("GDIAALERTART");
        FijarCargado(Tenedor::Inventario, QStringLiteral("GDIAALERTART"), bandera(alertaArt));
        FijarCargado(Tenedor::Inventario, QStringLiteral("GDIASALERTART"), textoGlobalCSesion(LeerVariable(QStringLiteral("GDIASALERTART"))));
    }
    FijarCargado(Tenedor::Global, QStringLiteral("GNOMREMENT"), textoGlobalCSesion(LeerVariable(QStringLiteral("GNOMREMENT"))));
    FijarCargado(Tenedor::Global, QStringLiteral("GNOMCASTCAR"), textoGlobalCSesion(LeerVariable(QStringLiteral("GNOMCASTCAR"))));

    if (fac)
        EjecutarEvento(QStringLiteral("INI_FAC"));
    else if (car)
        EjecutarEvento(QStringLiteral("INI_CAR"));

    if (fac) {
        FijarCargado(Tenedor::Facturacion, QStringLiteral("GBODFIJA"), bandera(si("GBODFIJA")));
        llamar(LlamadaSesion::InformeFacturasContCartera);
    } else if (inv) {
        FijarCargado(Tenedor::Facturacion, QStringLiteral("GBODFIJA"), bandera(si("GBODFIJAI")));
        RepExportacionCP();
        if (alertaDev)
            RepDevolucionesPendientes();
        if (alertaArt)
            RepAlertArticulosVenc();
    }

    if (inv)
        FijarCargado(Tenedor::Facturacion, QStringLiteral("GBASEIVA"), bandera(si("GBASEIVACOM")));
    else if (fac)
        FijarCargado(Tenedor::Facturacion, QStringLiteral("GBASEIVA"), bandera(si("GBASEIVAFAC")));

    if (car && si("GMOSCUENTACOB"))
        RepResCXC(dias(LeerVariable(QStringLiteral("GDIASCOBRAR"))));
    else if (tes && si("GMOSCUENTAPAGAR"))
        RepResCXP(dias(LeerVariable(QStringLiteral("GDIASPAGAR"))), false);

    if (inv) {
        FijarCargado(Tenedor::Facturacion, QStringLiteral("GIVASOBREBASECOMPRA"), bandera(si("GIVASOBREBASECOMPRA")));
        FijarCargado(Tenedor::Facturacion, QStringLiteral("GAJUSTARIVASOBREBASE"), bandera(false));
        if (!LeerVariable(QStringLiteral("GHOLGURAINV")).isEmpty())
            RepHolgInv();
    }
    if (fac) {
        FijarCargado(Tenedor::Facturacion, QStringLiteral("GAJUSTARIVASOBREBASE"), bandera(si("GAJUSTARIVASOBREBASE")));
        FijarCargado(Tenedor::Facturacion, QStringLiteral("GIVASOBREBASECOMPRA"), bandera(false));
    }
    FijarCargado(Tenedor::Facturacion, QStringLiteral("GEXISBODPRED"), bandera(fac && si("GEXISBODPRED")));
    FijarCargado(Tenedor::Facturacion, QStringLiteral("GARTCONEXIST"), bandera(fac && si("GARTCONEXIST")));

    if (fac && si("GMANFACTELEC"))
        llamar(LlamadaSesion::RepFactElectonica);

    // Module changes between two loads keep the snapshot and the loaded values.
    if (ContadorVariables >= 1)
        return;
    cargarConfiguracion();
}

void TGlobalC::AbrirInfoSAC()
{
    const QDate hoy = QDate::currentDate();
    const QString claveSac = QStringLiteral("GMOSTRARINFOSAC") + UsuarioId;
    const QString guardada = LeerVariable(claveSac).trimmed();
    const QDate ultima = QDate::fromString(guardada, kFormatoFecha);
    // A stored text that is not a date counts as never shown.
    if (!ultima.isValid() || ultima.daysTo(hoy) > 7) {
        GrabarVariable(claveSac, hoy.toString(kFormatoFecha));
        if (LlamadasSesion)
            LlamadasSesion(LlamadaSesion::VentanaAsesores);
    }

    QString aviso;
    QDate costo = QDate::fromString(LeerVariable(QStringLiteral("GULTCOMPCOSTO") + QString::number(SucursalActual)).trimmed(),
                                    kFormatoFecha);
    if (!costo.isValid())
        costo = QDate(1900, 1, 1);
    const QDate servidor = fechaServidorGlobalCSesion();
    if (costo.daysTo(servidor) > 45 && servidor.year() == AnoFiscal)
        aviso = QStringLiteral("Pendiente Generar Comprobante de Costos, han transcurrido mas de 45 Días.\n");
    if ((ModuloActivo == QLatin1String("FACTURACION") || ModuloActivo == QLatin1String("INVENTARIO"))
        && LeerVariable(QStringLiteral("GRECALACTBD")) == QLatin1String("N"))
        aviso += QStringLiteral("Pendiente recalcular Inventario por Actualización de Base de Datos");
    if (!aviso.isEmpty())
        dialogs::current().information(aviso);
}

void TGlobalC::actualizarEndpointsFEL()
{
    QString proveedor = LeerVariable(QStringLiteral("GPROV_TEC_FEL")).trimmed();
    if (proveedor == QLatin1String("0"))
        proveedor = QStringLiteral("7");
    ProveedorFEL = proveedor;
    FijarCargado(Tenedor::Global, QStringLiteral("GPROV_TEC_FEL"), textoGlobalCSesion(proveedor));
    if (proveedor.isEmpty())
        return;

    QString url, ruta;
    bool numero = false;
    const int id = proveedor.toInt(&numero);
    if (numero) {
        db::Query& q = DatosC().QConsulTemp;
        q.reset();
        q.setSql(QStringLiteral("SELECT URL, RUTA FROM PROVEEDORFEL WHERE PROVEEDORID = :PROVEEDORID"));
        q.setParam(QStringLiteral("PROVEEDORID"), id);
        q.open();
        if (!q.eof()) {
            url = q.field(0).asString();
            ruta = q.field(1).asString();
        }
        q.close();
    }
    GrabarVariable(QStringLiteral("GWSDLWS"), ruta);
    GrabarVariable(QStringLiteral("GURLWS"), url);

    if ((proveedor == QLatin1String("7") || proveedor == QLatin1String("8"))
        && LeerVariable(QStringLiteral("GMANFACTELEC")) == QLatin1String("S") && TokenServicioFEL)
        GrabarClaveProtegida(QStringLiteral("USUARIOFE"), TokenServicioFEL());

    repararEstadosFEL();
}

void TGlobalC::repararEstadosFEL()
{
    // A CUFE without success, or success without a CUFE; the condition is checked again on each
    // row so an invoice another workstation settled meanwhile is left alone.
    static const QString kInconsistente = QStringLiteral(
        "((COALESCE(TRIM(CUFE), '') = '' AND ESTADODIAN = 'EXITOSA') "
        "OR (CODCOMP = 'FV' AND COALESCE(TRIM(CUFE), '') <> '' AND COALESCE(ESTADODIAN, '') <> 'EXITOSA'))");
    try {
        db::Query& q = DatosC().QConsulTemp;
        q.reset();
        q.setSql(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE ") + kInconsistente);
        q.open();
        QList<long long> ids;
        for (; !q.eof(); q.next())
            ids << q.field(0).asInt64();
        q.close();
        for (long long id : ids) {
            q.reset();
            q.setSql(QStringLiteral("UPDATE KARDEX SET CUFE = NULL, ESTADODIAN = NULL WHERE KARDEXID = :KARDEXID AND ")
                     + kInconsistente);
            q.setParam(QStringLiteral("KARDEXID"), id);
            q.execute();
        }
        q.reset();
    } catch (const db::Error&) {
        // a row another workstation holds ends the repair; the next load tries again
    }
}
