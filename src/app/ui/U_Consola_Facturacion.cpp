#include "app/ui/U_Consola.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <vector>

// The invoicing console's commands that need nothing of the sales services; those that do are
// registered by the sales module.
namespace app {

namespace {

void registrarFac(const char* nombre, ComandoConsola f)
{
    if (!comandoRegistrado(Consola::Facturacion, QLatin1String(nombre)))
        registrarComando(Consola::Facturacion, QLatin1String(nombre), std::move(f));
}

// A switch setting: "S" on a company without its row, else the opposite of what it holds.
void alternarFac(const QString& clave)
{
    TGlobalC& g = GlobalC();
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM VARIOS WHERE VARIAB = :V"));
    q.setParam(QStringLiteral("V"), clave);
    q.open();
    const bool existe = q.field(0).asInteger() > 0;
    q.close();
    dialogs::Dialogs& d = dialogs::current();
    if (!existe) {
        g.GrabarVariable(clave, QStringLiteral("S"));
        d.message(QStringLiteral("Comando Activado Correctamente."));
        return;
    }
    const QString nuevo = g.LeerVariable(clave).trimmed() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
    g.GrabarVariable(clave, nuevo);
    d.message(nuevo == QLatin1String("S") ? QStringLiteral("Comando Activado.") : QStringLiteral("Comando Desactivado."));
}

bool autorizarFac(const char* titulo, const char* texto)
{
    TGlobalC& g = GlobalC();
    // refused while the sales services have not installed the supervisor check
    return g.AutorizarOperacion
        && g.AutorizarOperacion(QLatin1String(titulo), QStringLiteral("Contraseña"), QStringLiteral("T"), QLatin1String(texto));
}

void remisionesImpresasFac()
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT K.KARDEXID, K.CODPREFIJO, K.NUMERO, S.CODSUC FROM KARDEX K "
                            "JOIN SUCURSAL S ON S.SUCID = K.SUCID WHERE K.CODCOMP = 'RS' AND K.FECASENTAD IS NOT NULL "
                            "AND COALESCE(K.IMPRESA, '') <> 'S' ORDER BY K.FECHA"));
    struct Remision {
        long long id;
        QString prefijo, numero, sucursal;
    };
    std::vector<Remision> remisiones;
    for (q.open(); !q.eof(); q.next())
        remisiones.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed(),
                              q.field(3).asString().trimmed()});
    q.close();
    auto progreso = dialogs::current().progress(QStringLiteral("Ejecutar Comando"), int(remisiones.size()));
    progreso->setMessage(QStringLiteral("Actualizando Impresión de Remisiones de Salida..."));
    progreso->setPosition(0);
    db::Query log(&DatosC().BDLog);
    log.setSql(QStringLiteral("SELECT COUNT(*) FROM LogAudi WHERE DOCUMENTO = :DOCUMENTO"));
    db::Query marcar(&DatosC().BDActual);
    marcar.setSql(QStringLiteral("UPDATE KARDEX SET IMPRESA = 'S' WHERE KARDEXID = :ID"));
    for (const Remision& r : remisiones) {
        progreso->setItem(QStringLiteral("Factura:") + r.prefijo + r.numero);
        log.setParam(QStringLiteral("DOCUMENTO"), QStringLiteral("Imprimir Remisión de Salida ") + r.prefijo
                                                     + QLatin1Char(' ') + r.numero + QStringLiteral(" Suc.:") + r.sucursal);
        log.open();
        const bool impresa = log.field(0).asInteger() > 0;
        log.close();
        if (impresa) {
            marcar.setParam(QStringLiteral("ID"), r.id);
            marcar.execute();
        }
        progreso->step();
    }
    progreso->finish();
}

} // namespace

void registrarComandosFacturacion()
{
    registrarFac("ACTVALDK", [](const QString&) { GlobalC().GrabarVariable(QStringLiteral("VACTVAL"), QStringLiteral("S")); });
    registrarFac("DESACTVALDK", [](const QString&) { GlobalC().GrabarVariable(QStringLiteral("VACTVAL"), QStringLiteral("N")); });
    registrarFac("CHILKAT", [](const QString&) { alternarFac(QStringLiteral("CHILKAT")); });
    registrarFac("IMPRESIONSP", [](const QString&) { alternarFac(QStringLiteral("IMPRESIONSP")); });
    registrarFac("ACTGRUPSER", [](const QString&) {
        const std::optional<QString> codigo =
            dialogs::current().input(QStringLiteral("Grupo Servicios"), QStringLiteral("Digite el Código"));
        if (!codigo)
            return;
        TGlobalC& g = GlobalC();
        const QString id = codigo->trimmed().isEmpty()
            ? QString()
            : g.ConsultarCampo(codigo->trimmed(), QStringLiteral("GRUPMAT"), QStringLiteral("GRUPMATID"), QStringLiteral("CODIGO"));
        g.GrabarVariable(QStringLiteral("GCODGRUPSER"), id.trimmed());
    });
    registrarFac("SETCOMANDAS", [](const QString&) {
        if (!autorizarFac("Inicializar Consecutivos de las Comandas", "borrar los consecutivos de las comandas"))
            return;
        GlobalC().GrabarLogAudi(QStringLiteral("Borra consecutivos de comanda "));
        DatosC().BDActual.execute(QStringLiteral("UPDATE GRUPMAT SET CONSECOMAN = '0000'"));
        dialogs::current().information(QStringLiteral("Consecutivo de comandas Inicializado"));
    });
    registrarFac("MODIPREC", [](const QString&) {
        if (!autorizarFac("Permitir Modificar Precios", "Modificar Precios"))
            return;
        dialogs::current().information(QStringLiteral("Puede Modificar Precios solo para esta Sesión. \n"
                                                      "Al reiniciar la aplicación volverá a la configuración original."));
        TGlobalC& g = GlobalC();
        TGlobalC::ValorCargado libre = g.Cargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GPRECFIJOS"));
        libre.bandera = false;
        libre.texto = QStringLiteral("N");
        g.FijarCargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GPRECFIJOS"), libre);
        g.GrabarLogAudi(QStringLiteral("Autorización para Modificar Precios. "));
    });
    registrarFac("RSIMPRESA", [](const QString&) { remisionesImpresasFac(); });
}

} // namespace app
