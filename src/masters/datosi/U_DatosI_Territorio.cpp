#include "masters/datosi/U_DatosI_Territorio.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

namespace {

const QString kTerritorioCodigo = QStringLiteral("EdCampo1");

[[noreturn]] void rechazarTerritorio(const QString& forma, const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(forma, control);
    throw db::Abort();
}

bool vacioTerritorio(db::DataSet& ds, const char* campo)
{
    const db::DataField& f = ds.field(QLatin1String(campo));
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// Audit line with its operation code, of the current record.
patron::Accion auditarTerritorio(const QString& operacion, const QString& prefijo, const char* campo, bool recortar = false)
{
    return [operacion, prefijo, campo, recortar](db::DataSet& ds) {
        const QString v = ds.field(QLatin1String(campo)).asString();
        GlobalC().GrabarLogAudi(operacion, prefijo + (recortar ? v.trimmed() : v));
    };
}

void enlazarZonas(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TZonas"));
    d.forma = QStringLiteral("TZonas");
    d.controlCodigo = kTerritorioCodigo;
    d.trasInsertar = auditarTerritorio(QStringLiteral("031"), QStringLiteral("Insertar Zona No. "), "CODIGO");
    d.trasAplicar = auditarTerritorio(QStringLiteral("032"), QStringLiteral("Editar Zona No. "), "CODIGO");
    d.confirmarEliminar = QStringLiteral("Eliminar Zona");
    d.verificarEliminar = auditarTerritorio(QStringLiteral("034"), QStringLiteral("Borrar Zona No. "), "CODIGO", true);
    d.trasEliminar = patron::TrasEliminar::MensajeSimple;
    d.verificarGrabar = [](db::DataSet& ds) {
        const QString forma = QStringLiteral("TZonas");
        if (vacioTerritorio(ds, "CODIGO"))
            rechazarTerritorio(forma, kTerritorioCodigo, QStringLiteral("Debe asignar un Código a la Zona"));
        // The shortage account is typed as its code and kept as its key; an empty edit clears it.
        const QString cuenta = patron::textoForma(forma, QStringLiteral("EdctaFal")).trimmed();
        db::DataField& f = ds.field(QStringLiteral("CTAFALTANTE"));
        if (cuenta.isEmpty()) {
            f.clear();
            return;
        }
        const QString pucid = GlobalC().ConsultarCampo(cuenta, QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                                       QStringLiteral("CODIGO"));
        if (pucid.isEmpty())
            rechazarTerritorio(forma, QStringLiteral("EdctaFal"), QStringLiteral("La Cuenta ") + cuenta + QStringLiteral(" no Existe!!"));
        f.setValue(pucid.toInt());
    };
    patron::Enlazar(ds, d);
}

void enlazarPais(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TPais"));
    d.forma = QStringLiteral("TPais");
    d.controlCodigo = kTerritorioCodigo;
    d.trasInsertar = auditarTerritorio(QStringLiteral("BN1"), QStringLiteral("Insertar País No. "), "CODIGO");
    d.trasAplicar = auditarTerritorio(QStringLiteral("BN2"), QStringLiteral("Editar Pais No. "), "CODIGO");
    d.confirmarEliminar = QStringLiteral("Eliminar País");
    d.verificarEliminar = auditarTerritorio(QStringLiteral("BN4"), QStringLiteral("Borrar País No. "), "CODIGO");
    d.trasEliminar = patron::TrasEliminar::MensajeSimple;
    d.verificarGrabar = [](db::DataSet& ds) {
        const QString forma = QStringLiteral("TPais");
        if (vacioTerritorio(ds, "CODIGO"))
            rechazarTerritorio(forma, kTerritorioCodigo, QStringLiteral("Debe asignar un Código al País"));
        if (vacioTerritorio(ds, "NOMBRE"))
            rechazarTerritorio(forma, QStringLiteral("DBDescripcion"), QStringLiteral("Debe asignar un Nombre al País"));
    };
    patron::Enlazar(ds, d);
}

void enlazarMotivoDev(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TMotivoDev"));
    d.forma = QStringLiteral("TMotivosdev");
    d.controlCodigo = kTerritorioCodigo;
    d.confirmarEliminar = QStringLiteral("Eliminar Motivo de Devolución");
    d.rechazoEliminar = patron::fijo(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el Motivo de Devolución: "));
    d.verificarGrabar = [](db::DataSet& ds) {
        const QString forma = QStringLiteral("TMotivosdev");
        if (vacioTerritorio(ds, "CODIGO"))
            rechazarTerritorio(forma, kTerritorioCodigo, QStringLiteral("Debe asignar el Código del Motivo de Devolución"));
        if (vacioTerritorio(ds, "DESCRIPCION"))
            rechazarTerritorio(forma, QStringLiteral("DBDescripcion"),
                               QStringLiteral("Debe asignar la Descripción del Motivo de Devolución"));
        // A known correction concept is kept as its key; anything else leaves the column as it was.
        const QString concepto = patron::textoForma(forma, QStringLiteral("EdConceptoCorreccion")).trimmed();
        if (concepto.isEmpty())
            return;
        const QString id = GlobalC().ConsultarCampo(concepto, QStringLiteral("CONCEPTOCORRECCION"),
                                                    QStringLiteral("CONCEPTOCORRECCIONID"), QStringLiteral("CODIGO"));
        if (!id.isEmpty())
            ds.field(QStringLiteral("CONCEPTOCORRECCIONID")).setValue(id.toInt());
    };
    patron::Enlazar(ds, d);
}

} // namespace

void enlazarDatosITerritorio(TDatosI& datos)
{
    enlazarZonas(datos.TZonas);
    enlazarPais(datos.TPais);
    enlazarMotivoDev(datos.TMotivoDev);
}
