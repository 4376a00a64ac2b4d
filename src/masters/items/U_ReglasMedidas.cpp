#include "masters/items/U_ReglasMedidas.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <memory>

namespace masters {

namespace {

[[noreturn]] void rechazarMedidas(const QString& forma, const QString& mensaje, const QString& control)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(forma, control);
    throw db::Abort();
}

bool vacioMedidas(db::DataSet& ds, const char* campo)
{
    return ds.field(QLatin1String(campo)).asString().trimmed().isEmpty();
}

} // namespace

void EnlazarCodCP(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TConCertProv");
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TCodCP"));
    d.forma = forma;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.confirmarEliminar = QStringLiteral("Eliminar Concepto ?");
    d.rechazoEliminar = patron::fijo(QStringLiteral("Concepto No se puede Eliminar!!!"));
    d.verificarGrabar = [forma](db::DataSet& r) {
        if (vacioMedidas(r, "CODIGO"))
            rechazarMedidas(forma, QStringLiteral("Debe asignar un Código al Concepto "), QStringLiteral("EdCampo1"));
    };
    patron::Enlazar(ds, d);
}

void EnlazarMedidas(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TMedidas");
    auto insertada = std::make_shared<QString>();
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TMedida"));
    d.forma = forma;
    d.controlCodigo = QStringLiteral("EdCampo1");
    // Read before the insert: the shared routine reopens the dataset.
    d.verificarGrabar = [insertada](db::DataSet& r) {
        *insertada = r.field(QStringLiteral("CODMEDIDA")).asString().trimmed();
    };
    d.trasInsertar = [insertada](db::DataSet&) {
        GlobalC().GrabarLogAudi(QStringLiteral("281"), QStringLiteral("Insertar Medida ") + *insertada);
    };
    d.confirmarEliminar = QStringLiteral("Eliminar Medida");
    d.verificarEliminar = [](db::DataSet& r) {
        GlobalC().GrabarLogAudi(QStringLiteral("BN4"),
                                QStringLiteral("Borrar Medida No. ") + r.field(QStringLiteral("CODMEDIDA")).asString().trimmed());
    };
    d.trasEliminar = patron::TrasEliminar::MensajeSimple;
    d.rechazoEliminar = patron::fijo(TDatosI::MensajeOtroUsuario());
    patron::Enlazar(ds, d);
}

void EnlazarObsArt(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TObsxArt");
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TObsArt"));
    d.forma = forma;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.confirmarEliminar = QStringLiteral("Eliminar Observaciones");
    d.trasEliminar = patron::TrasEliminar::MensajeSimple;
    d.rechazoEliminar = patron::fijo(TDatosI::MensajeOtroUsuario());
    d.verificarGrabar = [forma](db::DataSet& r) {
        if (vacioMedidas(r, "CODIGO"))
            rechazarMedidas(forma, QStringLiteral("Debe asignar un Código a las Observaciones"), QStringLiteral("EdCampo1"));
        if (vacioMedidas(r, "OBSERV"))
            rechazarMedidas(forma, QStringLiteral("Debe digitar las Observaciones"), QStringLiteral("DBObserv"));
    };
    patron::Enlazar(ds, d);
}

} // namespace masters
