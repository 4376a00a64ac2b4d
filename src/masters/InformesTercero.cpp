#include "masters/InformesTercero.h"

#include "app/KVR_Libreria.h"
#include "receivables/MovimientosCliente.h"
#include "services/ReporteGlobal.h"
#include "services/ConsultaInforme.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "treasury/MovimientosProveedor.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <array>
#include <functional>
#include <QDateTime>
#include <QList>
#include <QPair>

namespace informes {

namespace {

QVariant unoInforme(const QString& sql, const QVariant& v)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("V"), v);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

QVariant campoInforme(db::DataSet& ds, const char* campo)
{
    if (!ds.isActive() || ds.isEmpty())
        return QVariant();
    const db::DataField* f = ds.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->value() : QVariant();
}

double numeroInforme(db::DataSet& ds, const char* campo)
{
    return campoInforme(ds, campo).toDouble();
}

QString sinSaltos(QString s)
{
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

bool cargarInforme(report::Report& r, const QString& archivo, long long terid)
{
    if (!r.load(archivo, services::CarpetasReportes(GlobalC())))
        return false;
    r.setVariables(VariablesTercero(terid));
    return true;
}

} // namespace

bool AccesoInformesTercero()
{
    TGlobalC& g = GlobalC();
    if (g.TienePermiso(QStringLiteral("XH2"), false) && !g.TienePermiso(QStringLiteral("ADM"), false)) {
        dialogs::current().warning(QStringLiteral("Este Usuario No tiene Permiso para ver Informes del Tercero"));
        return false;
    }
    return true;
}

report::VariableTable VariablesTercero(long long terid)
{
    TGlobalC& g = GlobalC();
    TDatosC& d = DatosC();
    report::VariableTable t = services::VariablesReporte(g, d);
    const report::VariableHandler compartidas = t.handler();
    report::VariableTable v;
    const QString anio = QString::number(g.AnoFiscal);
    v.add(QStringLiteral("vnomemp"), [&g] { return QVariant(g.NombreEmpresa); });
    v.add(QStringLiteral("vnitemp"), [&g] { return QVariant(g.NitEmpresa); });
    v.add(QStringLiteral("vsucursal"),
          [&g] { return unoInforme(QStringLiteral("SELECT NOMSUC FROM SUCURSAL WHERE SUCID = :V"), g.SucursalActual); });
    v.add(QStringLiteral("usuario"), [&g] { return QVariant(g.NombreUsuario); });
    v.add(QStringLiteral("clasdoc"), [&g] { return QVariant(g.LeerVariable(QStringLiteral("GCLASDOC"))); });
    v.add(QStringLiteral("vnombre"), [terid] { return unoInforme(QStringLiteral("SELECT NOMBRE FROM TERCEROS WHERE TERID = :V"), terid); });
    v.add(QStringLiteral("vnitcli"), [terid] { return unoInforme(QStringLiteral("SELECT NIT FROM TERCEROS WHERE TERID = :V"), terid); });
    v.add(QStringLiteral("vrango"), [] { return QVariant(app::TLib::FechaLetras(QDate::currentDate())); });
    v.add(QStringLiteral("vfecini"), [anio] { return QVariant(QStringLiteral("01/01/") + anio); });
    v.add(QStringLiteral("vfecfin"), [anio] { return QVariant(QStringLiteral("31/12/") + anio); });
    v.add(QStringLiteral("vdocneto"), [&d] { return campoInforme(d.QInforme, "NETO"); });
    v.add(QStringLiteral("vdocvalor"), [&d] { return campoInforme(d.QInforme, "VALOR"); });
    v.add(QStringLiteral("vanticip"), [&d] { return campoInforme(d.QSeleccion, "ABONO"); });
    const auto abono = [&d](const char* tipo) {
        const double a = numeroInforme(d.QDocumento, "ABONO");
        return QVariant(campoInforme(d.QDocumento, "TIPOIE").toString().trimmed() == QLatin1String(tipo) ? a : -a);
    };
    v.add(QStringLiteral("valor"), [abono] { return abono("I"); });
    v.add(QStringLiteral("valor2"), [abono] { return abono("E"); });
    const auto total = [&d](const char* tipo) {
        const double valor = numeroInforme(d.QTemporal, "VALOR");
        const double interes = numeroInforme(d.QTemporal, "INTERES");
        const double signo = campoInforme(d.QTemporal, "TIPOIE").toString().trimmed() == QLatin1String(tipo) ? valor : -valor;
        return QVariant(signo + (interes > 0 ? interes : 0));
    };
    v.add(QStringLiteral("vtotalabono"), [total] { return total("I"); });
    v.add(QStringLiteral("vtotalabono2"), [total] { return total("E"); });
    const auto vacio = [](db::DataSet& ds) { return !ds.isActive() || ds.isEmpty(); };
    v.add(QStringLiteral("vimprimir"), [&d, vacio] {
        return QVariant(!vacio(d.QTemporal) ? 0 : (vacio(d.QSeleccion) ? 1 : 0));
    });
    v.add(QStringLiteral("vimprimir1"), [&d, vacio] { return QVariant(vacio(d.QSeleccion) ? 1 : 0); });
    v.add(QStringLiteral("vimp1"), [&d, vacio] { return QVariant(vacio(d.QSeleccion) ? 1 : 0); });
    v.add(QStringLiteral("vagrupar"), [] { return QVariant(0); });
    v.add(QStringLiteral("vagrupar2"), [] { return QVariant(0); });
    v.add(QStringLiteral("vveranticipo"), [] { return QVariant(true); });
    v.add(QStringLiteral("vdespachara"), [] { return QVariant(QStringLiteral("Todos")); });
    v.add(QStringLiteral("vmoneda"), [] { return QVariant(QString()); });
    const auto codigoDe = [&d](const char* campo, const char* tabla, const char* llave, const char* columna) {
        const QVariant id = campoInforme(d.QGeneral, campo);
        if (id.isNull() || !id.isValid())
            return QVariant(QString());
        return QVariant(GlobalC().ConsultarCampo(id.toString(), QLatin1String(tabla), QLatin1String(columna), QLatin1String(llave)));
    };
    v.add(QStringLiteral("vcodzona"), [codigoDe] { return codigoDe("ZONA1", "ZONAS", "ZONAID", "CODIGO"); });
    v.add(QStringLiteral("vnomzona"), [codigoDe] { return codigoDe("ZONA1", "ZONAS", "ZONAID", "NOMBRE"); });
    v.add(QStringLiteral("vcodclasi"), [codigoDe] { return codigoDe("CLASIFICAID", "CLASIFICA", "CLASIFICAID", "CODIGO"); });
    v.add(QStringLiteral("vnomclasi"), [codigoDe] { return codigoDe("CLASIFICAID", "CLASIFICA", "CLASIFICAID", "NOMBRE"); });
    v.add(QStringLiteral("vobservcar"), [&d] {
        return QVariant(sinSaltos(unoInforme(QStringLiteral("SELECT OBSERVCAR FROM TERCEROSSELF WHERE TERID = :V"),
                                             campoInforme(d.QGeneral, "TERID"))
                                      .toString()));
    });
    v.add(QStringLiteral("vobserv"), [&d] {
        return QVariant(sinSaltos(
            unoInforme(QStringLiteral("SELECT OBSERV FROM TERCEROS WHERE TERID = :V"), campoInforme(d.QGeneral, "TERID")).toString()));
    });
    v.add(QStringLiteral("vsaldoini"), [&g, terid] {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT SUM(CASE WHEN C.TIPOIE = 'E' THEN -DD.VALOR ELSE DD.VALOR END) FROM DOCUMENTO D "
                                "JOIN DEDOCUM DD ON DD.DOCUID = D.DOCUID JOIN CONCEPTO C ON C.CONCID = DD.CONCID "
                                "WHERE D.TERID = :T AND D.SUCID = :S AND D.FECASENT IS NOT NULL AND D.DOCUID <> 1 AND D.FECHA < :F"));
        q.setParam(QStringLiteral("T"), terid);
        q.setParam(QStringLiteral("S"), g.SucursalActual);
        q.setParam(QStringLiteral("F"), QDateTime(QDate(g.AnoFiscal, 1, 1), QTime(0, 0)));
        q.open();
        return QVariant(q.eof() || q.field(0).isNull() ? 0.0 : q.field(0).asFloat());
    });
    v.setFallback(compartidas);
    return v;
}

// Both movement reports: the query fills the shared datasets, the template names them, and the
// detail datasets are unlinked afterwards whatever happened.
static bool mostrarMovimientosTercero(long long terid, const std::function<void(const QString&)>& consultar,
                                      const QString& plantilla, const std::array<const char*, 5>& nombres,
                                      const QString& titulo)
{
    if (!AccesoInformesTercero())
        return false;
    const QString nit = unoInforme(QStringLiteral("SELECT NIT FROM TERCEROS WHERE TERID = :V"), terid).toString().trimmed();
    const QString nombre = unoInforme(QStringLiteral("SELECT NOMBRE FROM TERCEROS WHERE NIT = :V"), nit).toString().trimmed();
    bool mostrado = false;
    try {
        consultar(nit);
        report::Report r;
        if (cargarInforme(r, plantilla, terid)) {
            TDatosC& d = DatosC();
            db::DataSet* conjuntos[] = {&d.QInforme, &d.QTemporal, &d.QGeneral, &d.QSeleccion, &d.QDocumento};
            for (int i = 0; i < 5; ++i)
                r.setDataSet(QLatin1String(nombres[i]), conjuntos[i]);
            if (!d.QGeneral.isEmpty()) {
                report::PreviewOptions o;
                o.title = titulo;
                r.showPreview(o);
                mostrado = true;
            } else {
                dialogs::current().information(nombre.isEmpty() ? QStringLiteral("Ningún Cliente Tiene Movimiento a la Fecha")
                                                                : QStringLiteral("Cliente ") + nombre +
                                                                      QStringLiteral(" No Tiene Movimiento a la Fecha"));
            }
        }
    } catch (...) {
        cartera::DesenlazarMovimientos();
        throw;
    }
    cartera::DesenlazarMovimientos();
    return mostrado;
}

bool MovimientoCliente(long long terid)
{
    return mostrarMovimientosTercero(
        terid,
        [](const QString& nit) {
            cartera::FiltroMovimientosCliente f;
            f.nit = nit;
            cartera::ConsultarMovimientosCliente(f);
        },
        QStringLiteral("RepCar_MovCli.fr3"), {"MovCli1", "MovCli2", "MovCli3", "MovCli4", "MovCli5"},
        QStringLiteral(" Movimiento del Cliente  RepCar_MovCli.fr3"));
}

bool MovimientoProveedor(long long terid)
{
    return mostrarMovimientosTercero(
        terid,
        [](const QString& nit) {
            tesoreria::FiltroMovimientosProveedor f;
            f.nit = nit;
            tesoreria::ConsultarMovimientosProveedor(f);
        },
        QStringLiteral("RepT_MovPro.frf"), {"frDBDataSet1", "frDBDataSet2", "frDBDataSet3", "frDBDataSet4", "frDBDataSet5"},
        QStringLiteral("Movimiento del Proveedor"));
}

bool VentasDetalladas(long long terid)
{
    if (!AccesoInformesTercero())
        return false;
    TGlobalC& g = GlobalC();
    db::DataSet& q = DatosC().QInforme;
    services::ReabrirConsulta(q, QStringLiteral(
        "SELECT K.CODCOMP, K.CODPREFIJO, K.NUMERO, K.FECHA, K.CLIENTE, M.CODIGO, M.DESCRIP, M.UNIDAD, D.CANLISTA, "
        "D.PRECIOBASE * D.CANLISTA AS PRECIOBASE, D.PRECIOIVA * D.CANLISTA AS PRECIOIVA, D.DESCUENTO, D.PARCVTA "
        "FROM KARDEX K JOIN DEKARDEX D ON D.KARDEXID = K.KARDEXID JOIN MATERIAL M ON M.MATID = D.MATID "
        "WHERE K.CLIENTE = :T AND K.CODCOMP IN ('FV', 'DV') AND K.FECASENTAD IS NOT NULL AND K.FECANULADO IS NULL "
        "AND K.FECHA BETWEEN :F1 AND :F2 ORDER BY K.FECHA DESC"),
        {{QStringLiteral("T"), terid},
         {QStringLiteral("F1"), QDateTime(QDate(g.AnoFiscal, 1, 1), QTime(0, 0))},
         {QStringLiteral("F2"), QDateTime(QDate(g.AnoFiscal, 12, 31), QTime(23, 59, 59))}});
    report::Report r;
    if (!cargarInforme(r, QStringLiteral("RepF_VenDetArtDirecta.fr3"), terid))
        return false;
    r.setDataSet(QStringLiteral("VenCli"), &q);
    report::PreviewOptions o;
    o.title = QStringLiteral("Venta Detalla de Articulos - Terceros. RepF_VenDetArtDirecta.fr3");
    r.showPreview(o);
    return true;
}

bool HistoricoServiciosPublicos(long long terid)
{
    TGlobalC& g = GlobalC();
    TDatosC& d = DatosC();
    const auto abrir = [terid, &g](db::DataSet& ds, const QString& sql) {
        services::ReabrirConsulta(ds, sql, {{QStringLiteral("T"), terid}, {QStringLiteral("S"), g.SucursalActual}});
    };
    abrir(d.QGeneral, QStringLiteral(
        "SELECT T.NIT, T.NOMBRE, T.DIRECC1, C.NOMBRE AS CLASIFICACION, Z.NOMBRE AS NOM_ZONA, Z2.NOMBRE AS ZONA2, T.TELEF1, "
        "CASE WHEN T.SN_ACUEDUCTO = 'S' THEN 'X' ELSE '' END AS ACUEDUCTO, "
        "CASE WHEN T.SN_ALCANTARILLADO = 'S' THEN 'X' ELSE '' END AS ALCANTARILLADO, "
        "CASE WHEN T.SN_ASEO = 'S' THEN 'X' ELSE '' END AS ASEO, "
        "CASE WHEN T.HOGARICBF = 1 THEN 'X' ELSE '' END AS ICBF, "
        "CASE WHEN T.UBICACION = 1 THEN 'Rural' WHEN T.UBICACION = 2 THEN 'Urbano' ELSE '' END AS UBICACION, "
        "T.ZONA, T.SECTOR, T.MANZANA, T.PREDIO, T.MEJORA FROM TERCEROS T "
        "JOIN CLASIFICA C ON C.CLASIFICAID = T.CLASIFICAID JOIN ZONAS Z ON Z.ZONAID = T.ZONA1 "
        "LEFT JOIN ZONAS Z2 ON Z2.ZONAID = T.ZONA2 WHERE T.TERID = :T"));
    abrir(d.QInforme, QStringLiteral(
        "SELECT H.HISTOSUSPID, H.FECHA, CASE H.ESTADOSUSP WHEN 'R' THEN 'Reinstalado' WHEN 'S' THEN 'Suspendido' ELSE '' END AS TIPO, "
        "M.DESCRIPCION AS MOTIVO FROM HISTOSUSP H JOIN MOTIVODEV M ON M.MOTIVODEVID = H.MOTIVODEVID WHERE H.TERID = :T "
        "ORDER BY H.FECHA, H.HISTOSUSPID"));
    abrir(d.QTemporal, QStringLiteral(
        "SELECT H.HISTOMEDIDORID, H.FECHA, H.MEDIDOR AS NUMERO, H.MARCA, H.DIAMETRO, M.DESCRIPCION AS MOTIVO FROM HISTOMEDIDOR H "
        "LEFT JOIN MOTIVODEV M ON M.MOTIVODEVID = H.MOTIVODEVID WHERE H.TERID = :T ORDER BY H.FECHA, H.HISTOMEDIDORID"));
    abrir(d.QSeleccion, QStringLiteral(
        "SELECT DISTINCT K.FECHA, K.CODCOMP || K.CODPREFIJO || K.NUMERO AS NUMERO, K.NETO AS VALOR FROM KARDEX K "
        "WHERE K.CODCOMP = 'FV' AND K.FECASENTAD IS NOT NULL AND K.FECANULADO IS NULL AND K.SUCID = :S AND K.CLIENTE = :T "
        "ORDER BY 1"));
    abrir(d.QConsult2, QStringLiteral(
        "SELECT R.FECHA, R.CODCOMP || R.CODPREFIJO || R.NUMERO AS NUMERO, "
        "SUM(CASE WHEN C.TIPOIE = 'E' THEN -DR.VALOR ELSE DR.VALOR END) AS VALOR FROM RECIBO R "
        "JOIN DERECIBO DR ON DR.RECIBOID = R.RECIBOID JOIN CONCEPTO C ON C.CONCID = DR.CONCID "
        "WHERE R.CODCOMP = 'RC' AND R.TIPOIE = 'I' AND R.FECASENT IS NOT NULL AND R.SUCID = :S AND R.TERID = :T "
        "GROUP BY R.FECHA, R.CODCOMP || R.CODPREFIJO || R.NUMERO ORDER BY 1"));
    abrir(d.QConsult3, QStringLiteral(
        "SELECT K.FECHA, K.CODCOMP || K.CODPREFIJO || K.NUMERO AS NUMERO, "
        "SUM(D.PRECIOVTA * D.CANLISTA + COALESCE(D.DVRINC, 0)) AS VALOR, F.CODCOMP || F.CODPREFIJO || F.NUMERO AS NROFACTDEV "
        "FROM KARDEX K JOIN DEKARDEX D ON D.KARDEXID = K.KARDEXID LEFT JOIN KARDEXSELF S ON S.KARDEXID = K.KARDEXID "
        "LEFT JOIN KARDEX F ON F.KARDEXID = S.FACTID WHERE K.CODCOMP = 'DV' AND K.FECASENTAD IS NOT NULL AND K.FECANULADO IS NULL "
        "AND K.SUCID = :S AND K.CLIENTE = :T GROUP BY K.FECHA, K.CODCOMP || K.CODPREFIJO || K.NUMERO, "
        "F.CODCOMP || F.CODPREFIJO || F.NUMERO ORDER BY 1"));
    abrir(d.QConsult4, QStringLiteral(
        "SELECT DISTINCT K.FECHA, K.CODCOMP || K.CODPREFIJO || K.NUMERO AS NUMERO, K.FECANULADO FROM KARDEX K "
        "WHERE K.CODCOMP = 'FV' AND K.FECASENTAD IS NOT NULL AND K.FECANULADO IS NOT NULL AND K.SUCID = :S AND K.DESPACHAR_A = :T "
        "ORDER BY 1"));
    abrir(d.QConsult5, QStringLiteral(
        "SELECT R.FECHA, R.CODCOMP || R.CODPREFIJO || R.NUMERO AS NUMERO, SUM(DR.VALOR) AS VALOR FROM RECIBO R "
        "JOIN DERECIBO DR ON DR.RECIBOID = R.RECIBOID JOIN DEDOCUM DD ON DD.DEDOCUMID = DR.DEDOCUMID "
        "WHERE R.CODCOMP = 'CA' AND R.TIPOIE = 'I' AND R.FECASENT IS NOT NULL AND R.SUCID = :S AND R.TERID = :T "
        "AND DD.DOCUID = 1 GROUP BY R.FECHA, R.CODCOMP || R.CODPREFIJO || R.NUMERO ORDER BY 1"));
    report::Report r;
    if (!cargarInforme(r, QStringLiteral("RepF_RepHistoServPub.fr3"), terid))
        return false;
    r.setDataSet(QStringLiteral("MovCli1"), &d.QGeneral);
    r.setDataSet(QStringLiteral("MovCli2"), &d.QInforme);
    r.setDataSet(QStringLiteral("MovCli3"), &d.QTemporal);
    // Consumption deviations come with utilities billing: the dataset stays empty until then.
    r.setDataSet(QStringLiteral("MovCli5"), &d.QSeleccion);
    r.setDataSet(QStringLiteral("Datos7"), &d.QConsult2);
    r.setDataSet(QStringLiteral("Datos8"), &d.QConsult3);
    r.setDataSet(QStringLiteral("VenCli"), &d.QConsult4);
    r.setDataSet(QStringLiteral("Data1"), &d.QConsult5);
    report::PreviewOptions o;
    o.title = QStringLiteral("Historico de Servicios Publicos - RepF_RepHistoServPub.fr3");
    r.showPreview(o);
    return true;
}

} // namespace informes
