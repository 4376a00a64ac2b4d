#include "sales/ui/U_ConsolaVentas.h"

#include "sales/U_GlobalF.h"

#include "app/ui/U_Consola.h"
#include "app/ui/U_GlobalM.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <vector>

namespace sales {

namespace {

struct FacturaBasesConsola {
    QString kardexid, documento, formapago;
    double vrbase = 0;
};

// The credit invoice's bases go to its receivable document, whose base becomes the invoice's.
void copiarBasesDocumentoConsola(const FacturaBasesConsola& f)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT FIRST 1 DOCUID FROM DOCUMENTO WHERE TIPOIE = 'I' AND CODCOMP = 'FV' "
                            "AND TRIM(CODPREFIJO) || TRIM(NUMERO) = :DOC"));
    q.setParam(QStringLiteral("DOC"), f.documento);
    q.open();
    if (q.eof()) {
        q.close();
        return;
    }
    const long long docuid = q.field(0).asInteger();
    q.close();
    db::TransactionGuard tx(bd, GlobalC().TD2);
    bd.execute(QStringLiteral("DELETE FROM DOC_LINEA WHERE DOCUID = ?"), {docuid});
    bd.execute(QStringLiteral("INSERT INTO DOC_LINEA (DOCUID, CODLINEA, VRBASEL, TIPOPRECIO) "
                              "SELECT ?, CODLINEA, VRBASEL, TIPOPRECIO FROM KARDEXLINEA WHERE KARDEXID = ?"),
               {docuid, f.kardexid.toLongLong()});
    bd.execute(QStringLiteral("UPDATE DOCUMENTO SET VRBASE = ?, VRINICIAL = NETO WHERE DOCUID = ?"), {f.vrbase, docuid});
    tx.commit();
}

} // namespace

void ActualizarBasesLinea()
{
    TGlobalC& g = GlobalC();
    dialogs::Dialogs& d = dialogs::current();
    g.HayAdvertencias = false;
    if (!g.AbrirArchivoAdvertencias())
        return;
    std::vector<FacturaBasesConsola> facturas;
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT KARDEXID, TRIM(CODPREFIJO) || TRIM(NUMERO), FORMAPAGO, VRBASE FROM KARDEX "
                                "WHERE CODCOMP = 'FV' AND FECASENTAD IS NOT NULL AND FECANULADO IS NULL ORDER BY FECHA"));
        for (q.open(); !q.eof(); q.next())
            facturas.push_back({q.field(0).asString(), q.field(1).asString(), q.field(2).asString().trimmed(),
                                q.field(3).asFloat()});
        q.close();
    }
    auto progreso = d.progress(QStringLiteral("Ejecutar Comando"), int(facturas.size()));
    progreso->setMessage(QStringLiteral("Actualizando Bases por Lineas y precios de Facturas de Venta ..."));
    progreso->setPosition(0);
    for (const FacturaBasesConsola& f : facturas) {
        progreso->setItem(QStringLiteral("Factura:") + f.documento);
        try {
            GlobalF().GenerarBasesLinea(f.kardexid, false);
            if (f.formapago == QLatin1String("CR"))
                copiarBasesDocumentoConsola(f);
        } catch (const db::Error& e) {
            g.EscribirAdvertencia(QStringLiteral("Factura ") + f.documento + QStringLiteral(": ") + e.message());
        }
        progreso->step();
    }
    progreso->finish();
    if (g.HayAdvertencias)
        d.warning(QStringLiteral("Se produjeron Advertencias al Actualizar Bases por Lineas en Facturas de Venta."));
    else
        d.information(QStringLiteral("Bases por líneas de Facturas de Venta actualizadas con Exito"));
    g.GrabarLogAudi(QStringLiteral("Actualización de Bases por lineas de Facturas de Venta. ") + g.NombreUsuario);
    if (g.HayAdvertencias)
        g.MostrarAdvertencias();
    else
        g.CerrarArchivoTexto();
}

void registrarComandosConsola()
{
    app::registrarComando(app::Consola::Facturacion, QStringLiteral("CREARMATBOD"), [](const QString&) {
        if (hasGlobalF())
            GlobalF().CrearArticulosBodegas(QString(), QString::number(GlobalC().SucursalActual));
    });
    app::registrarComando(app::Consola::Facturacion, QStringLiteral("ACTBASELINEA"), [](const QString&) {
        if (hasGlobalF())
            ActualizarBasesLinea();
    });
    // "Actualizar Fecha" (invoicing) and "Actualizar Fecha de Comp. Costos" (inventory)
    for (const char* manejador : {"ActualizarFecha1Click", "ActualizarFechadeCompCostos1Click"})
        app::registrarManejador(QLatin1String(manejador), [] {
            if (hasGlobalF())
                GlobalF().ActualizarFechaCompCostos(true);
        });
    // switches of the next inventory recalculation, cleared once it has run
    static const struct {
        const char* comando;
        bool TGlobalF::*bandera;
        const char* mensaje;
    } banderas[] = {
        {"ACTCOSSAL", &TGlobalF::ActCostosNotasNegativas,
         "Variable de Actualización de Costos de Notas de Inventario Negativas y Consumos ACTIVADA!!!"},
        {"ACTCOSNI", &TGlobalF::ActCostosNotas,
         "Variable de Actualización de Costos de Todas las Notas de Inventario y Consumos ACTIVADA!!!"},
        {"ACTSOLOCON", &TGlobalF::ActCostosSoloConsumos, "Variable de Actualización de Costos de SOLO Consumos ACTIVADA!!!"},
        {"RECALTODO", &TGlobalF::RecalcularDesdeInicio, "Variable para Recalcular Todo Activada."},
    };
    for (const auto& b : banderas) {
        const auto bandera = b.bandera;
        const QString mensaje = QString::fromUtf8(b.mensaje);
        app::registrarComando(app::Consola::Inventario, QLatin1String(b.comando), [bandera, mensaje](const QString&) {
            if (!hasGlobalF())
                return;
            GlobalF().*bandera = true;
            dialogs::current().information(mensaje);
        });
    }
}

} // namespace sales
