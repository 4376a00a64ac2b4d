#include "sales/U_DatosF_CertificadosGps.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"

#include "app/KVR_Libreria.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include <cmath>

namespace sales {

namespace {

const QString kFormaRegCP = QStringLiteral("TRegCP");
const QString kFormaEmpresaGps = QStringLiteral("TEmpresaGPS");

double redondearCP(double v) { return std::round(v * 100.0) / 100.0; }

const docf::Maestro& maestroDekardexCP()
{
    static const docf::Maestro m = [] {
        docf::Maestro x;
        x.forma = kFormaRegCP;
        x.camposLlave = 1;
        x.auditoriaInsertar = [](db::DataSet& ds) {
            return QStringLiteral("Insertar Registro DekardexCP No. ") + ds.field(QStringLiteral("DEKARDEXCPID")).asString();
        };
        return x;
    }();
    return m;
}

QVariant unValorCP(const QString& sql, const QList<QPair<QString, QVariant>>& params)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    for (const auto& p : params)
        q.setParam(p.first, p.second);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

// Checks 1 to 3 of an assignment: the certificate, the quantity and, unless "NOCONTROLCPCI", that the
// certificate and the sales line still have it.
void verificarDekardexCP(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString codigo = patron::textoForma(kFormaRegCP, QStringLiteral("Edcodigo")).trimmed();
    if (codigo.isEmpty())
        docf::Rechazar(kFormaRegCP, QStringLiteral("Edcodigo"), QStringLiteral("Debe asignar Código CP"));
    const QString cpid = g.ConsultarCampo(codigo, QStringLiteral("CP"), QStringLiteral("CPID"), QStringLiteral("CODIGO"));
    if (cpid.isEmpty())
        docf::Rechazar(kFormaRegCP, QStringLiteral("Edcodigo"), QStringLiteral("Código CP no Existe"));
    ds.field(QStringLiteral("CPID")).setValue(cpid.toLongLong());
    db::DataSet& linea = DatosF().TDVentas;
    const bool hayLinea = linea.isActive() && !linea.isEmpty();
    if (ds.field(QStringLiteral("DEKARDEXID")).isNull() && hayLinea)
        ds.field(QStringLiteral("DEKARDEXID")).setValue(linea.field(QStringLiteral("DEKARDEXID")).value());
    if (ds.field(QStringLiteral("CANTIDADCP")).isNull())
        docf::Rechazar(kFormaRegCP, QStringLiteral("EdCantidadCP"), QStringLiteral("Debe asignar Cantidad"));
    if (g.LeerVariable(QStringLiteral("NOCONTROLCPCI")) == QLatin1String("S"))
        return;

    // The sales line as stored (the invoice's current line when it is that one).
    const QVariant dekardexid = ds.field(QStringLiteral("DEKARDEXID")).value();
    db::Query l(&DatosC().BDActual);
    l.setSql(QStringLiteral("SELECT D.MATID, D.TIPUND, D.CANLISTA, M.FACTOR FROM DEKARDEX D LEFT JOIN MATERIAL M ON M.MATID = D.MATID "
                            "WHERE D.DEKARDEXID = :ID"));
    l.setParam(QStringLiteral("ID"), dekardexid);
    l.open();
    if (l.eof())
        return;
    const QVariant matid = l.field(0).value();
    const bool mayor = l.field(1).asString().trimmed() == QLatin1String("M");
    const double canlista = l.field(2).asFloat();
    const double factor = l.field(3).asFloat();
    l.close();
    const QVariant propia = ds.state() == db::DataSetState::Insert ? QVariant(-1) : ds.field(QStringLiteral("DEKARDEXCPID")).value();

    // Purchased quantity of the item on the certificate's document, less what other assignments of
    // this certificate already took (wholesale lines count by the item's factor).
    const double comprado = unValorCP(QStringLiteral("SELECT COALESCE(SUM(D.CANLISTA), 0) FROM CP C JOIN DEKARDEX D ON D.KARDEXID = C.KARDEXID "
                                                     "WHERE C.CPID = :CPID AND D.MATID = :MATID"),
                                      {{QStringLiteral("CPID"), cpid.toLongLong()}, {QStringLiteral("MATID"), matid}})
                                .toDouble();
    const double asignado =
        unValorCP(QStringLiteral("SELECT COALESCE(SUM(A.CANTIDADCP * CASE WHEN D.TIPUND = 'M' THEN "
                                 "CASE WHEN COALESCE(M.FACTOR, 0) > 0 THEN M.FACTOR ELSE 1 END ELSE 1 END), 0) "
                                 "FROM DEKARDEXCP A JOIN DEKARDEX D ON D.DEKARDEXID = A.DEKARDEXID "
                                 "LEFT JOIN MATERIAL M ON M.MATID = D.MATID "
                                 "WHERE A.CPID = :CPID AND D.MATID = :MATID AND A.DEKARDEXCPID <> :PROPIA"),
                  {{QStringLiteral("CPID"), cpid.toLongLong()}, {QStringLiteral("MATID"), matid}, {QStringLiteral("PROPIA"), propia}})
            .toDouble();
    const double cantidad = ds.field(QStringLiteral("CANTIDADCP")).asFloat();
    const double pedida = redondearCP(mayor && factor > 0 ? cantidad * factor : cantidad);
    if (redondearCP(comprado - asignado) < pedida)
        docf::Rechazar(kFormaRegCP, QStringLiteral("EdCantidadCP"), QStringLiteral("Cantidad Supera Existencia de CP!!"));
    const double otras = unValorCP(QStringLiteral("SELECT COALESCE(SUM(CANTIDADCP), 0) FROM DEKARDEXCP WHERE DEKARDEXID = :ID "
                                                  "AND DEKARDEXCPID <> :PROPIA"),
                                   {{QStringLiteral("ID"), dekardexid}, {QStringLiteral("PROPIA"), propia}})
                             .toDouble();
    if (otras + cantidad > canlista)
        docf::Rechazar(kFormaRegCP, QStringLiteral("EdCantidadCP"), QStringLiteral("Cantidad Digitada supera la Cantidad de la Venta!!"));
}

void eliminarDekardexCP(db::DataSet& ds)
{
    if (dialogs::current().confirm(QStringLiteral("Eliminar Registro?"), false)) {
        TGlobalC& g = GlobalC();
        const QString id = ds.field(QStringLiteral("DEKARDEXCPID")).asString();
        db::TransactionGuard tx(DatosC().BDActual, g.TD1);
        try {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("DELETE FROM DEKARDEXCP WHERE DEKARDEXCPID = :ID"));
            q.setParam(QStringLiteral("ID"), id.toLongLong());
            q.execute();
            tx.commit();
            g.GrabarLogAudi(QStringLiteral("Borrar Registro DekardexCP. ") + id);
        } catch (const db::Error& e) {
            if (tx.active())
                tx.rollback();
            ds.cancelUpdates();
            dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar la linea: ") + e.message());
        }
        patron::presionarNavegador(kFormaRegCP, QStringLiteral("DBNavigator"), QStringLiteral("Refresh"));
    }
    patron::enfocar(kFormaRegCP);
    throw db::Abort();
}

// ------------------------------------------------------------------ GPS companies

QString nitGps(db::DataSet& ds) { return ds.field(QStringLiteral("NIT")).asString(); }

const docf::Maestro& maestroEmpresaGps()
{
    static const docf::Maestro m = [] {
        docf::Maestro x;
        x.forma = kFormaEmpresaGps;
        x.camposLlave = 1;
        x.auditoriaInsertar = [](db::DataSet& ds) { return QStringLiteral("Insertar Empresa GPS No. ") + nitGps(ds); };
        x.auditoriaEditarDespues = [](db::DataSet& ds) { return QStringLiteral("Editar Empresa GPS No. ") + nitGps(ds); };
        x.pregunta = QStringLiteral("Eliminar Empresa GPS");
        x.siPorDefecto = false;
        x.auditoriaEliminar = [](db::DataSet& ds) { return QStringLiteral("Borrar Empresa GPS No. ") + nitGps(ds); };
        return x;
    }();
    return m;
}

void verificarEmpresaGps(db::DataSet& ds)
{
    // An empty city box keeps the company's city.
    const QString ciudad = patron::textoForma(kFormaEmpresaGps, QStringLiteral("edciudad")).trimmed();
    if (ciudad.isEmpty())
        return;
    const QString id = GlobalC().ConsultarCampo(ciudad, QStringLiteral("CIUDANE"), QStringLiteral("CIUDANEID"), QStringLiteral("CODIGO"));
    if (id.isEmpty())
        docf::Rechazar(kFormaEmpresaGps, QStringLiteral("edciudad"), QStringLiteral("La ciudad ") + ciudad + QStringLiteral(" no existe"));
    ds.field(QStringLiteral("CIUDANEID")).setValue(id.toLongLong());
}

} // namespace

void EnlazarCertificadosGps(TDatosF& d)
{
    d.TDekardexCP.setUpdateTable(QStringLiteral("DEKARDEXCP"));
    d.TDekardexCP.beforeEdit = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("Editar Registro No. ") + ds.field(QStringLiteral("CPID")).asString());
    };
    d.TDekardexCP.beforePost = [](db::DataSet& ds) {
        verificarDekardexCP(ds);
        const bool insertando = ds.state() == db::DataSetState::Insert;
        try {
            docf::MaestroAntesDeGrabar(ds, maestroDekardexCP());
        } catch (const db::Abort&) {
            // The form's list follows the insert, also when it failed.
            if (insertando)
                patron::actualizarForma(kFormaRegCP, QStringLiteral("Actualizar"));
            throw;
        }
    };
    d.TDekardexCP.afterPost = [](db::DataSet& ds) {
        GlobalC().ActualizarRegistro(ds);
        GlobalC().GrabarLogAudi(QStringLiteral("Grabar Registro No. ") + ds.field(QStringLiteral("CPID")).asString());
    };
    d.TDekardexCP.beforeDelete = [](db::DataSet& ds) { eliminarDekardexCP(ds); };

    d.TEmpresaGPS.setUpdateTable(QStringLiteral("EMPRESAGPS"));
    d.TEmpresaGPS.beforePost = [](db::DataSet& ds) {
        verificarEmpresaGps(ds);
        docf::MaestroAntesDeGrabar(ds, maestroEmpresaGps());
    };
    d.TEmpresaGPS.afterPost = [](db::DataSet& ds) { docf::MaestroDespuesDeGrabar(ds, maestroEmpresaGps()); };
    d.TEmpresaGPS.beforeDelete = [](db::DataSet& ds) { docf::MaestroAntesDeEliminar(ds, maestroEmpresaGps()); };
    d.TEmpresaGPS.afterDelete = [](db::DataSet& ds) { docf::MaestroDespuesDeEliminar(ds, maestroEmpresaGps()); };
}

} // namespace sales
