// Save rules of the public-utility masters: service codes, causes and average consumption.
#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Reglas.h"

#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

namespace {

const QString kFormaCodSerPub = QStringLiteral("TCodSerPub");
const QString kFormaCausal = QStringLiteral("TCausal");
const QString kFormaConsProm = QStringLiteral("TConsPromEstrato");

[[noreturn]] void spRechazar(const QString& forma, const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(forma, control);
    throw db::Abort();
}

bool spVacio(db::DataSet& ds, const char* campo)
{
    const db::DataField& f = ds.field(QLatin1String(campo));
    return f.isNull() || f.asString().trimmed().isEmpty();
}

QString spCampo(db::DataSet& ds, const char* campo)
{
    return ds.field(QLatin1String(campo)).asString();
}

void enlazarCodSerPub(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TCodSerPub"));
    d.forma = kFormaCodSerPub;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.trasInsertar = [](db::DataSet& ds) {
        GlobalC().ParametroEvento1 = spCampo(ds, "CODSERPUBID");
        GlobalC().GrabarLogAudi(QStringLiteral("041"), QStringLiteral("Insertar Código de Servicio Publicos  ") + spCampo(ds, "CODIGO"));
    };
    d.trasAplicar = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("042"), QStringLiteral("Editar Código de Servicios Publicos No. ") + spCampo(ds, "CODIGO"));
    };
    d.confirmarEliminar = QStringLiteral("Eliminar Código de Servicio Publico ");
    d.verificarEliminar = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("044"), QStringLiteral("Borrar Código de Servicio Publico ") + spCampo(ds, "CODIGO"));
    };
    d.trasEliminar = patron::TrasEliminar::MensajeSimple;
    d.verificarGrabar = [](db::DataSet& ds) {
        if (spVacio(ds, "CODIGO"))
            spRechazar(kFormaCodSerPub, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Código "));
    };
    patron::Enlazar(ds, d);
}

void enlazarCausal(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TCausal"));
    d.forma = kFormaCausal;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.trasInsertar = [](db::DataSet& ds) {
        GlobalC().ParametroEvento1 = spCampo(ds, "CAUSALID");
        GlobalC().GrabarLogAudi(QStringLiteral("LE1"), QStringLiteral("Insertar Causal  ") + spCampo(ds, "CODIGO"));
    };
    d.confirmarEliminar = QStringLiteral("Eliminar Causal");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Causal "), QStringLiteral("CODIGO"));
    d.operacionEliminar = QStringLiteral("LE4");
    d.rechazoEliminar = patron::fijo(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el Causal: "));
    d.verificarGrabar = [](db::DataSet& ds) {
        if (spVacio(ds, "CODIGO"))
            spRechazar(kFormaCausal, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar el Código de la Causal"));
        if (spVacio(ds, "NOMBRE"))
            spRechazar(kFormaCausal, QStringLiteral("dbNombre"), QStringLiteral("Debe asignar el Nombre de la Causal"));
    };
    patron::Enlazar(ds, d);
    // Written by statement; the audit line goes whatever the update gave.
    ds.afterPost = [](db::DataSet& ds) {
        const QString codigo = spCampo(ds, "CODIGO");
        GlobalC().ActualizarRegistro(ds);
        GlobalC().GrabarLogAudi(QStringLiteral("LE2"), QStringLiteral("Editar Causal ") + codigo + QStringLiteral("%"));
    };
}

QString spPeriodoAno(db::DataSet& ds)
{
    return spCampo(ds, "PERIODO") + spCampo(ds, "ANO");
}

void enlazarConsPromedio(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TConsPromedio"));
    d.forma = kFormaConsProm;
    d.controlCodigo = QStringLiteral("DBAno");
    d.auditoriaIniciarEdicion = [](db::DataSet& ds) { return QStringLiteral("Editar Consumo Promedio No. ") + spPeriodoAno(ds); };
    d.auditoriaCancelarEdicion = [](db::DataSet& ds) {
        return QStringLiteral("Cancelar Edición de Consumo Promedio Estrato No. ") + spPeriodoAno(ds).trimmed();
    };
    d.trasInsertar = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("Insertar Consumo Promedio Estrato ") + spPeriodoAno(ds));
        patron::actualizarForma(kFormaConsProm, QStringLiteral("Actualizalockup"));
    };
    d.auditoriaEditar = [](db::DataSet& ds) {
        const QString clase = GlobalC().ConsultarCampo(spCampo(ds, "CLASIFICAID"), QStringLiteral("CLASIFICA"),
                                                       QStringLiteral("CODIGO"), QStringLiteral("CLASIFICAID"));
        return QStringLiteral("Grabar Consumo Promedio Clasificacion: ") + clase + QStringLiteral(" .Periodo: ") + spPeriodoAno(ds) +
               QStringLiteral(". Cantidad: ") + spCampo(ds, "CANTIDAD");
    };
    d.confirmarEliminar = QStringLiteral("Eliminar Consumo Promedio");
    d.auditoriaEliminar = [](db::DataSet& ds) { return QStringLiteral("Borrar Consumo Promedio No. ") + spPeriodoAno(ds).trimmed(); };
    d.rechazoEliminar = patron::fijo(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el Consumo Promedio: "));
    d.verificarGrabar = [](db::DataSet& ds) {
        const QString& f = kFormaConsProm;
        if (spVacio(ds, "ANO"))
            spRechazar(f, QStringLiteral("DBAno"), QStringLiteral("Debe asignar Año al Consumo Promedio Estrato"));
        if (spVacio(ds, "PERIODO"))
            spRechazar(f, QStringLiteral("DBPeriodo"), QStringLiteral("Debe asignar Periodo al Consumo Promedio Estrato"));
        if (ds.field(QStringLiteral("CANTIDAD")).isNull())
            spRechazar(f, QStringLiteral("DBCantidad"), QStringLiteral("Debe asignar Cantidad al Consumo Promedio Estrato"));
        // The class the form was opened for.
        const QString clase = patron::textoForma(f, QStringLiteral("ClasificaId")).trimmed();
        if (clase.isEmpty())
            ds.field(QStringLiteral("CLASIFICAID")).clear();
        else
            ds.field(QStringLiteral("CLASIFICAID")).setValue(clase.toLongLong());
    };
    patron::Enlazar(ds, d);
}

} // namespace

void enlazarDatosIServiciosPublicos(TDatosI& datos)
{
    enlazarCodSerPub(datos.TCodSerPub);
    enlazarCausal(datos.TCausal);
    enlazarConsPromedio(datos.TConsPromedio);
}
