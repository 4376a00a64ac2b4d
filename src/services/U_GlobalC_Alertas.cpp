#include "services/U_GlobalC.h"

#include "services/ReporteGlobal.h"
#include "services/U_DatosC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "report/Report.h"

#include <QDateTime>

// Start-up and alert reports: what needs attention when a user enters a module.

namespace {

const QString kFechaDia = QStringLiteral("dd/MM/yyyy");
const QString kFechaMes = QStringLiteral("MM/dd/yyyy");

// A once-a-day gate on a setting holding the date of the last showing (dd/mm/yyyy): true, after
// storing today, when it is empty, unreadable or a day or more old.
bool pasarPuertaDiaria(TGlobalC& g, const QString& clave)
{
    const QDate hoy = QDate::currentDate();
    const QString guardada = g.LeerVariable(clave).trimmed();
    const QDate ultima = QDate::fromString(guardada, kFechaDia);
    if (!guardada.isEmpty() && ultima.isValid() && ultima.daysTo(hoy) < 1)
        return false;
    g.GrabarVariable(clave, hoy.toString(kFechaDia));
    return true;
}

// Whole number of a setting; 0 when it is not one.
int entero(const QString& t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void reiniciar(db::DataSet& ds)
{
    ds.close();
    ds.clearParams();
    ds.setCommandText(QString());
}

QDate fechaServidor()
{
    db::Query& q = DatosC().QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
    q.open();
    const QDate hoy = q.field(0).asDateTime().date();
    q.close();
    return hoy;
}

enum class Componente { Report, FrReport1 };

// Finds the template (the company's folder first), feeds it the dataset under the data
// component's name and previews it under the report name "<titulo> - <archivo>".
void mostrar(TGlobalC& g, const QString& archivo, const QString& titulo, const QString& datos, db::DataSet& ds,
             Componente componente, const QString& finTitulo = QStringLiteral(" "))
{
    const report::TemplateFolders carpetas = services::CarpetasReportes(g);
    if (report::findTemplate(archivo, carpetas).isEmpty()) {
        dialogs::current().warning(QStringLiteral("No se encuentra el archivo ") + archivo + QStringLiteral(" "));
        throw db::Abort();
    }
    report::Report r;
    if (!r.load(archivo, carpetas))
        throw db::Abort();  // the file itself was refused; the user has been told
    r.setDataSet(datos, &ds);
    if (componente == Componente::Report) {
        r.setVariables(services::VariablesReporte(g, DatosC()));
    } else {
        report::VariableTable t;
        t.setFallback([&g](const QString& name, QVariant& value) { return g.frReport1GetValue(name, value); });
        r.setVariables(std::move(t));
    }
    report::PreviewOptions o;
    o.title = titulo + QStringLiteral(" - ") + archivo + finTitulo;
    r.showPreview(o);
}

// Receivable documents falling due between today and the limit (both included).
const char* const kCuentasPorCobrar =
    "SELECT T.NIT, C.NOMBRE AS CIUDAD, D.DOCUID, T.NOMBRE, T.DIRECC1, T.TELEF1, D.CODCOMP, D.CODPREFIJO, D.NUMERO, "
    "D.DETALLE, D.FECHA, D.FECVENCE, D.SALDO, D.NETO, D.VRBASE, D.FECINI, T.NITTRI, T.REPLEG, D.VRINICIAL, D.SOAT, "
    "D.FECSERV, D.FACTORCONV, D.VRBASE AS VRBASE1, D.CLASDOC "
    "FROM DOCUMENTO D "
    "JOIN TERCEROS T ON T.TERID = D.TERID "
    "JOIN CIUDANE C ON C.CIUDANEID = T.CIUDANEID "
    "JOIN PREFIJO P ON P.CODPREFIJO = D.CODPREFIJO "
    "WHERE D.TIPOIE = 'I' AND D.FECASENT IS NOT NULL AND D.DOCUID <> 1 AND D.SALDO <> 0 "
    "AND D.FECVENCE >= :DESDE AND D.FECVENCE < :HASTA "
    "ORDER BY T.NOMBRE, T.NIT, D.FECHA, D.CODCOMP, D.CODPREFIJO, D.NUMERO";

} // namespace

void TGlobalC::RepCarPendiente()
{
    if (!pasarPuertaDiaria(*this, QStringLiteral("GREPCARPENDIENTE")))
        return;
    db::DataSet& q = DatosC().QGeneral;
    reiniciar(q);
    q.setCommandText(QStringLiteral(
        "SELECT T.NIT, COALESCE(D.CODCOMP, '') || COALESCE(D.CODPREFIJO, '') || COALESCE(D.NUMERO, '') AS NUMERO, "
        "T.NOMBRE, D.NETO, D.FECHA, D.FECVENCE, SUM(DD.SALVAL) AS SALDO "
        "FROM DOCUMENTO D "
        "JOIN DEDOCUM DD ON DD.DOCUID = D.DOCUID "
        "JOIN TERCEROS T ON T.TERID = D.TERID "
        "WHERE D.TIPOIE = 'I' AND D.FECASENT IS NOT NULL AND D.DOCUID <> 1 AND D.FECVENCE < :MANANA "
        "AND DD.SALVAL > 0 "
        "GROUP BY T.NIT, T.NOMBRE, D.NETO, D.FECHA, D.FECVENCE, "
        "COALESCE(D.CODCOMP, '') || COALESCE(D.CODPREFIJO, '') || COALESCE(D.NUMERO, '') "
        "ORDER BY T.NOMBRE, D.FECVENCE"));
    q.setParam(QStringLiteral("MANANA"), QDate::currentDate().addDays(1));
    q.open();
    mostrar(*this, QStringLiteral("RepCar_CarPendDetIni.fr3"), QStringLiteral("Cartera Pendiente"),
            QStringLiteral("frxDBDataset1"), q, Componente::Report);
}

void TGlobalC::RepResCXC(int dias)
{
    if (!pasarPuertaDiaria(*this, QStringLiteral("GREPRESCXC")))
        return;
    const QDate hoy = QDate::currentDate();
    db::DataSet& q = DatosC().QGeneral;
    reiniciar(q);
    q.setCommandText(QLatin1String(kCuentasPorCobrar));
    q.setParam(QStringLiteral("DESDE"), hoy);
    q.setParam(QStringLiteral("HASTA"), hoy.addDays(dias + 1));
    q.open();
    mostrar(*this, QStringLiteral("RepCar_Resumencxcini.fr3"), QStringLiteral("Cuentas Por Cobrar"),
            QStringLiteral("frxDBDataset1"), q, Componente::Report);
}

void TGlobalC::RepResCXP(int dias, bool forzado)
{
    // Forced, the date is still stored by the same rule.
    if (!pasarPuertaDiaria(*this, QStringLiteral("GREPRESCXP")) && !forzado)
        return;
    const QDate hoy = QDate::currentDate();
    db::DataSet& q = DatosC().QGeneral;
    reiniciar(q);
    q.setCommandText(QStringLiteral(
        "SELECT T.NIT, D.DOCUID, T.NOMBRE, D.CODCOMP, D.CODPREFIJO, D.NUMERO, D.DETALLE, D.FECHA, D.FECVENCE, "
        "D.NETO, D.SALDO, D.FACTORCONV, D.VRBASE, D.NROFACPROV "
        "FROM DOCUMENTO D "
        "JOIN TERCEROS T ON T.TERID = D.TERID "
        "WHERE D.TIPOIE = 'E' AND D.SUCID = 1 AND D.FECASENT IS NOT NULL AND D.SALDO <> 0 "
        "AND D.FECVENCE >= :DESDE AND D.FECVENCE < :HASTA "
        "ORDER BY T.NOMBRE, D.FECVENCE, D.CODCOMP, D.CODPREFIJO, D.NUMERO"));
    q.setParam(QStringLiteral("DESDE"), hoy);
    q.setParam(QStringLiteral("HASTA"), hoy.addDays(dias + 1));
    q.open();
    mostrar(*this, QStringLiteral("RepT_ResumencxpIni.fr3"), QStringLiteral("Cuentas Por Pagar"),
            QStringLiteral("frxDBDataset1"), q, Componente::Report);
}

void TGlobalC::RepHolgInv()
{
    if (!pasarPuertaDiaria(*this, QStringLiteral("GREPHOLGFEC") + NombreUsuario))
        return;
    // A slack that is not a whole number lists only the items at or below their minimum.
    const int holgura = entero(LeerVariable(QStringLiteral("GHOLGURAINV")));
    db::DataSet& q = DatosC().QGeneral;
    reiniciar(q);
    q.setCommandText(QStringLiteral(
        "SELECT CODIGO, DESCRIP, EXISTENC, EXISTMIN, EXISTMAX, OPCION FROM ("
        "SELECT M.CODIGO, M.DESCRIP, S.EXISTENC, S.EXISTMIN, S.EXISTMAX, "
        "CASE WHEN S.EXISTENC <= S.EXISTMIN THEN 'R' "
        "WHEN S.EXISTENC < S.EXISTMIN + CAST(:HOLGURA AS INTEGER) THEN 'N' ELSE 'V' END AS OPCION "
        "FROM MATERIAL M "
        "JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :SUCID "
        "WHERE M.MATID <> 1 AND S.EXISTMIN > 0) "
        "WHERE OPCION <> 'V' "
        "ORDER BY CODIGO"));
    q.setParam(QStringLiteral("HOLGURA"), holgura);
    q.setParam(QStringLiteral("SUCID"), SucursalActual);
    q.open();
    mostrar(*this, QStringLiteral("RepF_ResumenArtInv.fr3"), QStringLiteral("Existencia de Articulos Inventario"),
            QStringLiteral("frxDBDataset3"), q, Componente::Report);
}

void TGlobalC::RepDevolucionesPendientes()
{
    if (ModuloActivo != QLatin1String("INVENTARIO") || !Cargado(Tenedor::Inventario, QStringLiteral("GDIAALERTADEV")).bandera)
        return;
    const QDate hoy = QDate::currentDate();
    if (LeerVariable(QStringLiteral("GFECHAULTALERTADEV")) == hoy.toString(kFechaMes))
        return;
    GrabarVariable(QStringLiteral("GFECHAULTALERTADEV"), hoy.toString(kFechaMes));
    const int dias = entero(Cargado(Tenedor::Inventario, QStringLiteral("GDIASDEALERTADEV")).texto);
    db::DataSet& q = DatosC().QInforme;
    reiniciar(q);
    q.setCommandText(QStringLiteral(
        "SELECT T.NIT, T.NOMBRE, "
        "COALESCE(K.CODCOMP, '') || COALESCE(K.CODPREFIJO, '') || COALESCE(K.NUMERO, '') AS REM, K.FECHA, "
        "M.FACTOR, M.DESCRIP, M.CODIGO, DK.CANMAT, DK.REMTOTFAC, DK.PARCOSTO, DK.FECMAXDEVRE "
        "FROM DEKARDEX DK "
        "JOIN KARDEX K ON K.KARDEXID = DK.KARDEXID "
        "JOIN TERCEROS T ON T.TERID = K.CLIENTE "
        "JOIN MATERIAL M ON M.MATID = DK.MATID "
        "JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
        "LEFT JOIN DEKARDEXSELF DS ON DS.DEKARDEXID = DK.DEKARDEXID "
        "WHERE K.CODCOMP = 'RE' AND K.SUCID = 1 AND K.FECASENTAD IS NOT NULL "
        "AND DK.FECMAXDEVRE >= :DESDE AND DK.FECMAXDEVRE < :HASTA "
        "AND COALESCE(DK.CANMAT, 0) <> COALESCE(DK.REMTOTFAC, 0) "
        "AND DS.REMISIONID IS NULL "
        "ORDER BY 3, 4"));
    q.setParam(QStringLiteral("DESDE"), hoy);
    q.setParam(QStringLiteral("HASTA"), hoy.addDays(dias + 1));
    q.open();
    if (q.recordCount() == 0)
        return;
    mostrar(*this, QStringLiteral("RepF_DiasAlertaDev.fr3"), QStringLiteral("Devoluciones pendientes por entregar"),
            QStringLiteral("frDBDataSet1"), q, Componente::FrReport1, QString());
}

void TGlobalC::RepAlertArticulosVenc()
{
    if (ModuloActivo != QLatin1String("INVENTARIO") || !Cargado(Tenedor::Inventario, QStringLiteral("GDIAALERTART")).bandera)
        return;
    const QString diasTexto = LeerVariable(QStringLiteral("GDIASALERTART"));
    if (diasTexto.isEmpty())
        return;
    const QDate manana = QDate::currentDate().addDays(1);
    db::DataSet& q = DatosC().QInforme;
    reiniciar(q);
    q.setCommandText(QStringLiteral(
        "SELECT M.*, S.FECVENCE, S.SALDO, S.NROSERIAL AS NUMERO, MS.COSTO, "
        "CASE WHEN S.FECVENCE < :MANANA THEN 'Vencido' ELSE 'Por vencer' END AS ESTADO "
        "FROM SERIAL S "
        "JOIN MATERIAL M ON M.MATID = S.MATID "
        "JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
        "JOIN MATERIALSUC MS ON MS.MATID = M.MATID AND MS.SUCID = :SUCID "
        "WHERE M.TIPSERIAL = 'L' AND S.FECVENCE IS NOT NULL AND S.FECVENCE < :HASTA "
        "ORDER BY M.CODIGO, S.FECVENCE"));
    q.setParam(QStringLiteral("MANANA"), manana);
    q.setParam(QStringLiteral("SUCID"), SucursalActual);
    q.setParam(QStringLiteral("HASTA"), manana.addDays(entero(diasTexto)));
    q.open();
    if (q.recordCount() == 0)
        return;
    mostrar(*this, QStringLiteral("RepI_AlertArticulosVenc.fr3"), QStringLiteral("Articulos por vencer"),
            QStringLiteral("DBDataset5"), q, Componente::FrReport1, QString());
}

void TGlobalC::RepExportacionCP()
{
    if (LeerVariable(QStringLiteral("GEMPRESA_CI")) != QLatin1String("S") || ExportacionesMostradas)
        return;
    // Nothing here stops the activation: a missing template is still warned about.
    try {
        db::DataSet& q = DatosC().QGeneral;
        reiniciar(q);
        if (LeerVariable(QStringLiteral("GASOCVENTAS")) != QLatin1String("S")) {
            q.setCommandText(QStringLiteral(
                "SELECT * FROM (SELECT CP.*, CAST(FLOOR(CP.FACEXPOR - CAST(:HOY AS DATE)) AS INTEGER) AS DIASVEN "
                "FROM CP) WHERE DIASVEN <= 90 ORDER BY FACEXPOR"));
        } else {
            // Bought: the lines of the certificate's purchase less what was returned of each item;
            // sold: the certificate's quantities in sales, in units. Both per code and deadline.
            q.setCommandText(QStringLiteral(
                "SELECT CODIGO, FACEXPOR, DIASVEN FROM ("
                "SELECT CODIGO, FACEXPOR, DIASVEN, SUM(COMPRADO) - SUM(VENDIDO) AS PENDIENTE FROM ("
                "SELECT CP.CODIGO, CP.FACEXPOR, CAST(FLOOR(CP.FACEXPOR - CAST(:HOY AS DATE)) AS INTEGER) AS DIASVEN, "
                "COALESCE((SELECT SUM(DK.CANLISTA - COALESCE((SELECT SUM(DD.CANLISTA) FROM DEKARDEX DD "
                "JOIN KARDEX KD ON KD.KARDEXID = DD.KARDEXID "
                "JOIN KARDEXSELF KS ON KS.KARDEXID = KD.KARDEXID "
                "JOIN MATERIAL MD ON MD.MATID = DD.MATID "
                "WHERE KS.FACTID = K.KARDEXID AND MD.CODIGO = MK.CODIGO "
                "AND KD.FECASENTAD IS NOT NULL AND KD.FECANULADO IS NULL), 0)) "
                "FROM DEKARDEX DK "
                "JOIN KARDEX K ON K.KARDEXID = DK.KARDEXID "
                "JOIN MATERIAL MK ON MK.MATID = DK.MATID "
                "WHERE K.KARDEXID = CP.KARDEXID AND K.FECASENTAD IS NOT NULL AND K.FECANULADO IS NULL), 0) AS COMPRADO, "
                "COALESCE((SELECT SUM(C.CANTIDADCP * CASE WHEN DV.TIPUND = 'M' THEN COALESCE(MV.FACTOR, 1) ELSE 1 END) "
                "FROM DEKARDEXCP C "
                "JOIN DEKARDEX DV ON DV.DEKARDEXID = C.DEKARDEXID "
                "JOIN KARDEX KV ON KV.KARDEXID = DV.KARDEXID "
                "LEFT JOIN MATERIAL MV ON MV.MATID = DV.MATID "
                "WHERE C.CPID = CP.CPID AND KV.FECASENTAD IS NOT NULL AND KV.FECANULADO IS NULL), 0) AS VENDIDO "
                "FROM CP) "
                "GROUP BY CODIGO, FACEXPOR, DIASVEN) "
                "WHERE PENDIENTE > 0 AND DIASVEN <= 90 "
                "ORDER BY FACEXPOR"));
        }
        q.setParam(QStringLiteral("HOY"), fechaServidor());
        q.open();
        mostrar(*this, QStringLiteral("RepF_ExportacionesCP.fr3"), QStringLiteral("Exportaciones por Vencer"),
                QStringLiteral("frxDBDataset2"), q, Componente::Report);
        ExportacionesMostradas = true;
    } catch (const db::Abort&) {
    } catch (const db::Error&) {
    }
}

bool TGlobalC::frReport1GetValue(const QString& name, QVariant& value)
{
    db::DataSet& fila = DatosC().QInforme;
    const auto numero = [&fila](const char* campo) { return fila.field(QLatin1String(campo)).asFloat(); };
    const QDate hoy = QDate::currentDate();
    if (name == QLatin1String("vnomemp")) {
        value = NombreEmpresa;
    } else if (name == QLatin1String("vnitemp")) {
        value = NitEmpresa;
    } else if (name == QLatin1String("vsucursal")) {
        value = ConsultarCampo(QString::number(SucursalActual), QStringLiteral("SUCURSAL"), QStringLiteral("NOMSUC"),
                               QStringLiteral("SUCID"));
    } else if (name == QLatin1String("vcostopar")) {
        const double canmat = numero("CANMAT");
        value = canmat != 0 ? numero("PARCOSTO") / canmat * (canmat - numero("REMTOTFAC")) : 0.0;
    } else if (name == QLatin1String("vmostrar")) {
        value = 100;
    } else if (name == QLatin1String("vfecha")) {
        value = QStringLiteral("01/04/2014");
    } else if (name == QLatin1String("vrangodv")) {
        const int dias = entero(Cargado(Tenedor::Inventario, QStringLiteral("GDIASDEALERTADEV")).texto);
        value = hoy.toString(kFechaMes) + QStringLiteral("  Al  ") + hoy.addDays(dias).toString(kFechaMes);
    } else if (name == QLatin1String("vsaldo")) {
        value = numero("CANMAT") - numero("REMTOTFAC");
    } else if (name == QLatin1String("vdiasxvencer")) {
        value = fila.field(QStringLiteral("FECVENCE")).asDate().day() - hoy.day();
    } else if (name == QLatin1String("vNomImageQR")) {
        value = NomImageQR;
    } else {
        return false;
    }
    return true;
}
