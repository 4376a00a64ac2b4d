#include "masters/items/U_ReglasBodega.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace masters {

namespace {

const QString kFormaBodegas = QStringLiteral("TBodegas");

[[noreturn]] void rechazarBodega(const QString& mensaje, const QString& control)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(kFormaBodegas, control);
    throw db::Abort();
}

patron::Descriptor descriptorBodegas()
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TBodega"));
    d.forma = kFormaBodegas;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Bodega No. "), QStringLiteral("CODIGO"));
    d.auditoriaEditar = patron::texto(QStringLiteral("Editar Bodega No. "), QStringLiteral("CODIGO"));
    d.confirmarEliminar = QStringLiteral("Eliminar Bodega");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Bodega No. "), QStringLiteral("CODIGO"));
    // A warehouse that documents or balances still name: the same text as a plain message.
    d.trasEliminar = patron::TrasEliminar::MensajeSimple;
    d.rechazoEliminar = patron::fijo(TDatosI::MensajeOtroUsuario());
    return d;
}

} // namespace

void TBodegaBeforePost(db::DataSet& ds)
{
    if (ds.field(QStringLiteral("CODIGO")).asString().trimmed().isEmpty())
        rechazarBodega(QStringLiteral("Debe asignar un Código a la Bodega"), QStringLiteral("EdCampo1"));
    const QString suc = patron::textoForma(kFormaBodegas, QStringLiteral("EdSuc")).trimmed();
    if (suc.isEmpty()) {
        ds.field(QStringLiteral("SUCID")).clear();
    } else {
        db::Query& q = DatosC().QConsulta;
        q.reset();
        q.setSql(QStringLiteral("SELECT SUCID FROM SUCURSAL WHERE CODSUC = :COD"));
        q.setParam(QStringLiteral("COD"), suc);
        q.open();
        const bool hay = !q.eof();
        const qlonglong sucid = hay ? q.field(0).asString().toLongLong() : 0;
        q.close();
        q.reset();
        if (!hay)
            rechazarBodega(QStringLiteral("Sucursal NO EXISTE!!!"), QStringLiteral("EdSuc"));
        ds.field(QStringLiteral("SUCID")).setValue(sucid);
    }
    static const patron::Descriptor d = descriptorBodegas();
    patron::AntesDeGrabar(ds, d);
}

void EnlazarBodegas(db::DataSet& bodegas)
{
    auto desc = std::make_shared<const patron::Descriptor>(descriptorBodegas());
    bodegas.beforePost = [](db::DataSet& ds) { TBodegaBeforePost(ds); };
    bodegas.afterPost = [desc](db::DataSet& x) { patron::DespuesDeGrabar(x, *desc); };
    bodegas.beforeDelete = [desc](db::DataSet& x) { patron::AntesDeEliminar(x, *desc); };
    bodegas.afterDelete = [desc](db::DataSet& x) { patron::DespuesDeEliminar(x, *desc); };
}

} // namespace masters
