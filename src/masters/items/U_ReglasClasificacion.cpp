#include "masters/items/U_ReglasClasificacion.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_DatosC_Patron.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"

namespace masters {

namespace {

[[noreturn]] void rechazarClasificacion(const QString& forma, const QString& mensaje, const QString& control)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(forma, control);
    throw db::Abort();
}

bool codigoVacio(db::DataSet& ds, const char* campo)
{
    return ds.field(QLatin1String(campo)).asString().trimmed().isEmpty();
}

patron::Descriptor descriptorDeptos()
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TDeptoArt"));
    d.forma = QStringLiteral("TDeptoArt");
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Departamento del Artículo  No. "), QStringLiteral("CODIGO"));
    d.auditoriaEditar = patron::texto(QStringLiteral("Editar el Departamento del Artículo con No. "), QStringLiteral("CODIGO"));
    d.confirmarEliminar = QStringLiteral("Esta Seguro de Eliminar el Departamento");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Departamento del Articulo. "), QStringLiteral("CODIGO"), true);
    d.trasEliminar = patron::TrasEliminar::MensajeSimple;
    d.verificarGrabar = [](db::DataSet& ds) {
        if (codigoVacio(ds, "CODIGO"))
            rechazarClasificacion(QStringLiteral("TDeptoArt"), QStringLiteral("Debe asignar un Código al Departamento"),
                                  QStringLiteral("EdCampo1"));
    };
    return d;
}

patron::Descriptor descriptorMarcas()
{
    const QString forma = QStringLiteral("TMarcaArticulo");
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TmarcaArt"));
    d.forma = forma;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Marca del Artículo No. "), QStringLiteral("CODIGO"));
    d.auditoriaEditar = patron::texto(QStringLiteral("Grabar Marca de articulo No. "), QStringLiteral("CODIGO"));
    d.auditoriaIniciarEdicion = patron::texto(QStringLiteral("Inicia Edición Marca del Artículo No. "), QStringLiteral("CODIGO"));
    d.auditoriaCancelarEdicion = patron::texto(QStringLiteral("Cancela Edición Marca del Artículo No. "), QStringLiteral("CODIGO"), true);
    d.confirmarEliminar = QStringLiteral("Eliminar Marca de Articulos ");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Marca del Artículo No. "), QStringLiteral("CODIGO"), true);
    d.rechazoEliminarSentencia = [](db::DataSet&, const QString& error) {
        return QStringLiteral("Ocurrió la siguiente advertencia al eliminar la Marca: ") + error;
    };
    d.verificarGrabar = [forma](db::DataSet& ds) {
        if (codigoVacio(ds, "CODIGO"))
            rechazarClasificacion(forma, QStringLiteral("Debe asignar un Código a la Marca del Artículo"), QStringLiteral("EdCampo1"));
        if (codigoVacio(ds, "DESCRIP"))
            rechazarClasificacion(forma, QStringLiteral("Debe asignar una Descripción a la Marca del Artículo"),
                                  QStringLiteral("DBdescripcion"));
    };
    return d;
}

} // namespace

void EnlazarDeptos(db::DataSet& deptos)
{
    patron::Enlazar(deptos, descriptorDeptos());
    // The system department is never edited; the base rules' own edit step follows.
    auto base = deptos.beforeEdit;
    deptos.beforeEdit = [base](db::DataSet& ds) {
        if (ds.field(QStringLiteral("CODIGO")).asString().trimmed() == QLatin1String("00")) {
            dialogs::current().information(QStringLiteral("Registro de Sistema. No se puede Modificar"));
            throw db::Abort();
        }
        if (base)
            base(ds);
    };
}

void EnlazarMarcas(db::DataSet& marcas)
{
    patron::Enlazar(marcas, descriptorMarcas());
}

} // namespace masters

namespace masters {

namespace {

patron::Descriptor descriptorLineas()
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TLineaMat"));
    d.forma = QStringLiteral("TLineaMat");
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Línea de Artículo No. "), QStringLiteral("CODIGO"));
    d.auditoriaEditar = patron::texto(QStringLiteral("Editar Línea de Artículo No. "), QStringLiteral("CODIGO"));
    d.confirmarEliminar = QStringLiteral("Eliminar Línea de Artículo");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Línea de Artículo No. "), QStringLiteral("CODIGO"));
    d.rechazoEliminar = patron::fijo(TDatosI::MensajeOtroUsuario());
    d.verificarGrabar = [](db::DataSet& ds) {
        if (codigoVacio(ds, "CODIGO"))
            rechazarClasificacion(QStringLiteral("TLineaMat"), QStringLiteral("Debe asignar un Código a la Línea de Artículo"),
                                  QStringLiteral("EdCampo1"));
    };
    return d;
}

} // namespace

void EnlazarLineas(db::DataSet& lineas)
{
    patron::Enlazar(lineas, descriptorLineas());
}

} // namespace masters
