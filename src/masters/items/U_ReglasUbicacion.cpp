#include "masters/items/U_ReglasUbicacion.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <memory>

namespace masters {

namespace {

const QString kFormaUbicacion = QStringLiteral("TUbicacionxBod");

[[noreturn]] void rechazarUbicacion(const QString& mensaje, const QString& control)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(kFormaUbicacion, control);
    throw db::Abort();
}

QString codigoArticuloUbicacion(db::DataSet& r)
{
    return GlobalC()
        .ConsultarCampo(r.field(QStringLiteral("MATID")).asString(), QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"),
                        QStringLiteral("MATID"))
        .trimmed();
}

// The warehouse and location of the row when its edit began, and the warehouse of the post.
struct EstadoUbicacion {
    QString bodega;
    QString ubicacion;
    QString bodegaGrabada;
};

} // namespace

QString ConsultaUbicacionxBod()
{
    return QStringLiteral("SELECT u.*, b.CODIGO, b.NOMBRE AS DESCRIP FROM UBICACIONXBOD u, BODEGA b, MATERIAL m "
                          "WHERE u.BODID = b.BODID AND u.MATID = m.MATID ");
}

void EnlazarUbicaciones(db::DataSet& ds)
{
    auto estado = std::make_shared<EstadoUbicacion>();
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TUbicacionxBod"));
    d.forma = kFormaUbicacion;
    d.controlCodigo = QStringLiteral("EdBodega");
    d.insercion = patron::Insercion::Filtrado;
    d.alias = QStringLiteral("u");
    d.consultaBase = ConsultaUbicacionxBod;
    d.camposLlave = 2;
    d.trasGrabar = patron::TrasGrabar::Actualizar;
    d.auditoriaInsertar = [estado](db::DataSet& r) {
        return QStringLiteral("Insertar Ubicación por Bodega No. ") + estado->bodegaGrabada + QStringLiteral(" al Articulo No. ")
               + codigoArticuloUbicacion(r);
    };
    d.trasInsertar = [](db::DataSet&) { patron::actualizarForma(kFormaUbicacion, QStringLiteral("Actualizalockup")); };
    d.confirmarEliminar = QStringLiteral("Eliminar Ubicación por Bodega?");
    d.eliminarPorSentencia = true;
    d.auditoriaEliminar = [](db::DataSet& r) {
        return QStringLiteral("Borrar Ubicación por Bodega No. ") + r.field(QStringLiteral("codigo")).asString().trimmed()
               + QStringLiteral(" del Artículo No. ") + codigoArticuloUbicacion(r);
    };
    d.verificarGrabar = [estado](db::DataSet& r) {
        TGlobalC& g = GlobalC();
        const QString bodega = patron::textoForma(kFormaUbicacion, QStringLiteral("EdBodega")).trimmed().toUpper();
        if (bodega.isEmpty())
            rechazarUbicacion(QStringLiteral("Debe digitar el código de la Bodega"), QStringLiteral("EdBodega"));
        const QString bodid = g.ConsultarCampo(bodega, QStringLiteral("BODEGA"), QStringLiteral("BODID"), QStringLiteral("CODIGO"));
        if (bodid.isEmpty())
            rechazarUbicacion(QStringLiteral("El código de la Bodega ") + bodega + QStringLiteral(" no existe"),
                              QStringLiteral("EdBodega"));
        r.field(QStringLiteral("BODID")).setValue(bodid.toLongLong());
        // The box may not have handed its text to the field yet when F11 or Enter posts.
        QString ubicacion = patron::textoForma(kFormaUbicacion, QStringLiteral("EdUbicacion")).trimmed();
        if (ubicacion.isEmpty())
            ubicacion = r.field(QStringLiteral("UBICACION")).asString().trimmed();
        if (ubicacion.isEmpty())
            rechazarUbicacion(QStringLiteral("Debe digitar la Ubicación de la Bodega"), QStringLiteral("EdUbicacion"));
        estado->bodegaGrabada = bodega;
        if (r.state() != db::DataSetState::Edit)
            return;
        const QString articulo = codigoArticuloUbicacion(r);
        if (bodega != estado->bodega)
            g.GrabarLogAudi(QStringLiteral("Cambia Código de Bodega de ") + estado->bodega + QStringLiteral(" a ") + bodega
                            + QStringLiteral(" de la Ubicación por Bodega del Art. ") + articulo);
        if (ubicacion != estado->ubicacion)
            g.GrabarLogAudi(QStringLiteral("Cambia Ubicación del Art. ") + bodega + QStringLiteral(" de ") + estado->ubicacion
                            + QStringLiteral(" a ") + ubicacion + QStringLiteral(" de la Ubicación del Art. ") + articulo);
    };
    patron::Enlazar(ds, d);
    auto base = ds.beforeEdit;
    ds.beforeEdit = [estado, base](db::DataSet& r) {
        estado->bodega = r.field(QStringLiteral("codigo")).asString().trimmed();
        estado->ubicacion = r.field(QStringLiteral("UBICACION")).asString().trimmed();
        if (base)
            base(r);
    };
}

} // namespace masters
