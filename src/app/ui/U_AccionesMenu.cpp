#include "app/ui/U_AccionesMenu.h"

#include "app/KVR_Libreria.h"
#include "app/ui/KVR_MaestraSel.h"
#include "app/ui/U_GlobalM.h"
#include "app/ui/U_PrincipalC.h"

#include "services/ReporteGlobal.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "services/U_PlantillasExcel.h"
#include "services/U_Touch.h"
#include "services/ui/U_PantallasTouch.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "report/Report.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace app::acciones {

namespace {

QString textoErrorAccionesMenu(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const db::Error*>(&e))
        return error->message();
    return QString::fromLocal8Bit(e.what());
}

// A listing of the receivables menu over the shared query, in the older template of the main form.
void listadoCartera(const QString& sql, const QString& titulo, const QString& archivo)
{
    TGlobalC& g = GlobalC();
    const report::TemplateFolders carpetas = services::CarpetasReportes(g);
    if (report::findTemplate(archivo, carpetas).isEmpty()) {
        dialogs::current().warning(QStringLiteral("No se encuentra el archivo ") + archivo + QStringLiteral(" "));
        return;
    }
    db::DataSet& q = DatosC().QGeneral;
    q.close();
    q.clearParams();
    q.setCommandText(sql);
    q.open();
    report::Report r;
    if (!r.load(archivo, carpetas))
        return;
    r.setDataSet(QStringLiteral("frDBDataSet1"), &q);
    r.setVariables(services::VariablesReporte(g, DatosC()));
    report::PreviewOptions o;
    o.title = titulo;
    r.showPreview(o);
    if (hasGlobalM() && GlobalM().Principal)
        GlobalM().Principal->update();
}

// "host:path" split; a bare path (a drive letter is no host) has no server part.
std::pair<QString, QString> servidorYRutaAcciones(const QString& base)
{
    const int dos = int(base.indexOf(QLatin1Char(':')));
    if (dos <= 1)
        return {QString(), base};
    return {base.left(dos), base.mid(dos + 1)};
}

// A companion program of the program folder; a Spanish message when it is not there.
void companeroAcciones(const QString& relativo)
{
    const QString c = GlobalC().CarpetaPrograma;
    const QString ruta = QDir(c.isEmpty() ? QDir::currentPath() : c).filePath(relativo);
    if (!QFileInfo(ruta).isFile() || Lib().EjecutarPrograma(ruta) <= 32)
        dialogs::current().warning(QStringLiteral("No se encuentra el programa ") + relativo + QStringLiteral(" en la carpeta del programa."));
}

bool escribirLineasAcciones(const QString& ruta, const QStringList& lineas)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        dialogs::current().error(QStringLiteral("No se pudo escribir el archivo ") + ruta);
        return false;
    }
    for (const QString& l : lineas)
        f.write(l.toLocal8Bit() + '\n');
    return true;
}

void registrarAccionMenuMas(const char* manejador, ManejadorMenu f)
{
    if (!manejadorRegistrado(QLatin1String(manejador)))
        registrarManejador(QLatin1String(manejador), std::move(f));
}

} // namespace

void RecalcularApartados()
{
    dialogs::Dialogs& d = dialogs::current();
    if (!d.confirm(QStringLiteral("Recalcular Saldos de Apartados")))
        return;
    db::Database& bd = DatosC().BDActual;
    auto progreso = d.progress(QStringLiteral("Recalcular Apartados"), 2);
    progreso->setMessage(QStringLiteral("Actualizando Apartados ..."));
    progreso->setItem(QString());
    progreso->setPosition(0);
    // one grouped statement instead of a read and an update per order; all or nothing
    db::TransactionGuard tx(bd, GlobalC().TD1);
    try {
        bd.execute(QStringLiteral("UPDATE KARDEX SET ANTICIPOADIC = 0 WHERE CODCOMP = 'PV'"));
        progreso->step();
        bd.execute(QStringLiteral(
            "UPDATE KARDEX K SET ANTICIPOADIC = (SELECT SUM(COALESCE(C.VALOR, 0)) FROM CAJAMENOR C "
            "WHERE C.KARDEXID = K.KARDEXID AND C.FECASENT IS NOT NULL) WHERE K.CODCOMP = 'PV' AND EXISTS "
            "(SELECT 1 FROM CAJAMENOR C WHERE C.KARDEXID = K.KARDEXID AND C.FECASENT IS NOT NULL)"));
        progreso->step();
        tx.commit();
        progreso->finish();
    } catch (const std::exception& e) {
        if (tx.active())
            tx.rollback();
        progreso->finish();
        d.error(textoErrorAccionesMenu(e));
    }
}

void ListadoBancos()
{
    listadoCartera(QStringLiteral("SELECT B.CODIGO, B.NOMBRE, B.NROCTABCO, P.CODIGO AS CODCTA FROM BANCO B "
                                  "LEFT JOIN PLANCUENTAS P ON B.PUCID = P.PUCID ORDER BY B.CODIGO"),
                   QStringLiteral("Listado de Bancos"), QStringLiteral("RepCar_Bancos.frf"));
}

void ListadoConceptos()
{
    listadoCartera(QStringLiteral("SELECT C.CODIGO, C.DESCRIP, C.TIPOIE, P.CODIGO AS CUENTA FROM CONCEPTO C "
                                  "JOIN PLANCUENTAS P ON P.PUCID = C.CTAVAL ORDER BY C.DESCRIP"),
                   QStringLiteral("Listado de Conceptos"), QStringLiteral("RepCar_Conceptos.frf"));
}

void LogApi()
{
    db::DataSet& q = DatosC().QGeneral;
    q.close();
    q.clearParams();
    q.setCommandText(QStringLiteral("SELECT * FROM LOGAPI"));
    q.open();
    pickers::SeleccionarDataSet(q, QStringLiteral("Log de API "),
                                {QStringLiteral("DESCRIPCION"), QStringLiteral("HORA"), QStringLiteral("FECHA")},
                                {QStringLiteral("Descripción"), QStringLiteral("Hora"), QStringLiteral("Fecha")});
}

void Visualizacion()
{
    touch::Motor& m = touch::motor();
    touchui::InstalarPantallas(m);
    bool aceptada = false;
    m.AbrirSecuencia = [&aceptada] {
        aceptada = false;
        // the sequence form comes with the touch sale; until then a path that ends does nothing
        if (hasGlobalM() && formaRegistrada(QStringLiteral("TSecuencia")))
            if (auto* f = qobject_cast<QDialog*>(GlobalM().AbrirForma(QStringLiteral("TSecuencia"), TGlobalM::Patron::Modal)))
                aceptada = f->result() == QDialog::Accepted;
    };
    if (!m.Cargado())
        m.Cargar();
    for (;;) {
        m.LimpiarFormaSecuencia();
        aceptada = false;
        if (!m.Iniciar(0))
            break;
        if (!(m.FormaSecuencia() && aceptada))
            break;
    }
    m.LimpiarFormaSecuencia();
    m.AbrirSecuencia = nullptr;
}

void GenerarComprobantesDinarex()
{
    TGlobalC& g = GlobalC();
    const QString carpeta = g.RutaUsuario.isEmpty() ? QDir::currentPath() : g.RutaUsuario;
    if (!escribirLineasAcciones(QDir(carpeta).filePath(QStringLiteral("rutaBD.txt")),
                                {g.LeerVariable(QStringLiteral("GRUTAEMPDOS")), DatosC().BDActual.params().database,
                                 QString::number(g.SucursalActual)}))
        return;
    companeroAcciones(QStringLiteral("Dinarex.exe"));
}

void ActualizarPreciosOpenCart()
{
    TGlobalC& g = GlobalC();
    const auto [servidor, ruta] = servidorYRutaAcciones(DatosC().BDActual.params().database);
    const QString c = g.CarpetaPrograma.isEmpty() ? QDir::currentPath() : g.CarpetaPrograma;
    if (!escribirLineasAcciones(QDir(c).filePath(QStringLiteral("KVR_OpenCart/ConfigOpenCart.inf")),
                                {QStringLiteral("RUTABD=") + ruta, QStringLiteral("SERVIDOR=") + servidor,
                                 QStringLiteral("USERSIS=") + g.NombreUsuario}))
        return;
    companeroAcciones(QStringLiteral("KVR_OpenCart/Tiendex.exe"));
}

void InformeExcel(const QString& guia, const QString& salida)
{
    QString generado;
    if (services::plantillas::GenerarReporteExcel(guia, salida, &generado) && services::plantillas::AbrirGenerado())
        services::plantillas::AbrirGenerado()(generado);
}

void registrarAccionesMenu()
{
    registrarAccionMenuMas("RecalcularApartados1Click", [] { RecalcularApartados(); });
    registrarAccionMenuMas("Bancos2Click", [] { ListadoBancos(); });
    registrarAccionMenuMas("Conceptos2Click", [] { ListadoConceptos(); });
    registrarAccionMenuMas("LogAPI1Click", [] { LogApi(); });
    registrarAccionMenuMas("Visualizacin1Click", [] { Visualizacion(); });
    registrarAccionMenuMas("GenerarComprobantesaQ8391741Click", [] { GenerarComprobantesDinarex(); });
    registrarAccionMenuMas("ActualizarPreciosOpenCart1Click", [] { ActualizarPreciosOpenCart(); });
    // the custom events named by a setting, and one by its own name
    static const struct {
        const char* manejador;
        const char* clave;
    } eventos[] = {
        {"LibrodeVentasPersonalizado1Click", "GSCRIPTLIBVEN"},
        {"CompdeRetenciondeIVA1Click", "GSCRIPTREPRET"},
        {"ComprdeImpuestosobrelaRenta1Click", "GSCRIPTLIBRETENREN"},
    };
    for (const auto& e : eventos) {
        const QString clave = QLatin1String(e.clave);
        registrarAccionMenuMas(e.manejador, [clave] { GlobalC().EjecutarEvento(GlobalC().LeerVariable(clave).trimmed()); });
    }
    registrarAccionMenuMas("ImportarArtculosconsaldo0paraReportes1Click",
                           [] { GlobalC().EjecutarEvento(QStringLiteral("MIGRAR_SALMATERIAL")); });
    registrarAccionMenuMas("InformeVentas1Click", [] { InformeExcel(QStringLiteral("xlsVentas.xls"), QStringLiteral("xlsVentasgenerado.xls")); });
    registrarAccionMenuMas("InformeGastos1Click", [] { InformeExcel(QStringLiteral("xlsGastos.xls"), QStringLiteral("xlsGastosgenerado.xls")); });
    registrarAccionMenuMas("InformeUtilidad1Click",
                           [] { InformeExcel(QStringLiteral("xlsUtilidad.xls"), QStringLiteral("xlsUtilidadgenerado.xls")); });
}

} // namespace app::acciones
