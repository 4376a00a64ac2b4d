#include "sales/U_DatosF.h"
#include "sales/U_DatosF_CertificadosGps.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

// The cities by their national statistics code, each in a country typed as its code.

namespace {

const QString kFormaCiudane = QStringLiteral("TCiudane");

QString codigoCiudad(db::DataSet& ds)
{
    return ds.field(QStringLiteral("CODIGO")).asString();
}

const docf::Maestro& maestroCiudane()
{
    static const docf::Maestro m = [] {
        docf::Maestro x;
        x.forma = kFormaCiudane;
        x.camposLlave = 1;
        x.auditoriaInsertar = [](db::DataSet& ds) { return QStringLiteral("Insertar Ciudad No. ") + codigoCiudad(ds); };
        x.auditoriaEditarDespues = [](db::DataSet& ds) { return QStringLiteral("Editar Ciudad No. ") + codigoCiudad(ds); };
        x.pregunta = QStringLiteral("Eliminar Ciudad");
        x.siPorDefecto = false;
        x.auditoriaEliminar = [](db::DataSet& ds) { return QStringLiteral("Borrar Ciudad No. ") + codigoCiudad(ds); };
        return x;
    }();
    return m;
}

void verificarCiudane(db::DataSet& ds)
{
    auto vacio = [&ds](const char* campo) { return ds.field(QLatin1String(campo)).asString().trimmed().isEmpty(); };
    if (vacio("CODIGO"))
        docf::Rechazar(kFormaCiudane, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Código a la Ciudad"));
    if (vacio("NOMBRE"))
        docf::Rechazar(kFormaCiudane, QStringLiteral("DBDescripcion"), QStringLiteral("Debe asignar un Nombre a la Ciudad"));
    const QString pais = patron::textoForma(kFormaCiudane, QStringLiteral("edpais")).trimmed();
    if (pais.isEmpty())
        docf::Rechazar(kFormaCiudane, QStringLiteral("edpais"), QStringLiteral("Debe asignar el Pais de la Ciudad"));
    const QString id = GlobalC().ConsultarCampo(pais, QStringLiteral("PAIS"), QStringLiteral("PAISID"), QStringLiteral("CODIGO"));
    if (id.isEmpty())
        docf::Rechazar(kFormaCiudane, QStringLiteral("edpais"), QStringLiteral("El Pais ") + pais + QStringLiteral(" no existe"));
    ds.field(QStringLiteral("PAISID")).setValue(id.toLongLong());
}

} // namespace

void TDatosF::enlazarCiudades()
{
    TCiudane.setUpdateTable(QStringLiteral("CIUDANE"));
    TCiudane.beforePost = [](db::DataSet& ds) {
        verificarCiudane(ds);
        docf::MaestroAntesDeGrabar(ds, maestroCiudane());
    };
    TCiudane.afterPost = [](db::DataSet& ds) { docf::MaestroDespuesDeGrabar(ds, maestroCiudane()); };
    TCiudane.beforeDelete = [](db::DataSet& ds) { docf::MaestroAntesDeEliminar(ds, maestroCiudane()); };
    TCiudane.afterDelete = [](db::DataSet& ds) { docf::MaestroDespuesDeEliminar(ds, maestroCiudane()); };
}

// ------------------------------------------------------------------ money-order fee ranges

namespace {

const QString kFormaImporte = QStringLiteral("TImporte");

QString idImporte(db::DataSet& ds)
{
    return ds.field(QStringLiteral("IMPORTEID")).asString();
}

const docf::Maestro& maestroImporte()
{
    static const docf::Maestro m = [] {
        docf::Maestro x;
        x.forma = kFormaImporte;
        x.camposLlave = 1;
        x.auditoriaInsertar = [](db::DataSet& ds) { return QStringLiteral("Insertar Importeid No. ") + idImporte(ds); };
        x.auditoriaEditarDespues = [](db::DataSet& ds) { return QStringLiteral("Editar Importeid No. ") + idImporte(ds); };
        x.pregunta = QStringLiteral("Eliminar Importe");
        x.siPorDefecto = false;
        x.auditoriaEliminar = [](db::DataSet& ds) { return QStringLiteral("Borrar Importeid No. ") + idImporte(ds); };
        return x;
    }();
    return m;
}

void verificarImporte(db::DataSet& ds)
{
    if (ds.field(QStringLiteral("RANGOINI")).isNull())
        docf::Rechazar(kFormaImporte, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Rango Inicial al Importe"));
    if (ds.field(QStringLiteral("RANGOFIN")).isNull())
        docf::Rechazar(kFormaImporte, QStringLiteral("DBRangoFin"), QStringLiteral("Debe asignar un Rango Final al Importe"));
    if (ds.field(QStringLiteral("VRIMPORTE")).isNull())
        docf::Rechazar(kFormaImporte, QStringLiteral("DBComision"), QStringLiteral("Debe asignar un Valor al Importe"));
    // Only a new range's lower bound is checked: an edited range may overlap on purpose.
    if (ds.state() != db::DataSetState::Insert)
        return;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM IMPORTE WHERE RANGOINI <= :V AND RANGOFIN >= :V"));
    q.setParam(QStringLiteral("V"), ds.field(QStringLiteral("RANGOINI")).asFloat());
    q.open();
    if (q.field(0).asInteger() > 0)
        docf::Rechazar(kFormaImporte, QStringLiteral("EdCampo1"),
                       QStringLiteral("El Rango Inicial ya Existe en Algunos de los Rangos Insertados!!!"));
}

} // namespace

void TDatosF::enlazarImporte()
{
    TImporte.setUpdateTable(QStringLiteral("IMPORTE"));
    TImporte.beforePost = [](db::DataSet& ds) {
        verificarImporte(ds);
        docf::MaestroAntesDeGrabar(ds, maestroImporte());
    };
    TImporte.afterPost = [](db::DataSet& ds) { docf::MaestroDespuesDeGrabar(ds, maestroImporte()); };
    TImporte.beforeDelete = [](db::DataSet& ds) { docf::MaestroAntesDeEliminar(ds, maestroImporte()); };
    TImporte.afterDelete = [](db::DataSet& ds) { docf::MaestroDespuesDeEliminar(ds, maestroImporte()); };
    sales::EnlazarCertificadosGps(*this);
}
