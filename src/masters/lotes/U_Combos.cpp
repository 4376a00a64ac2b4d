#include "masters/lotes/U_Combos.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "app/KVR_Libreria.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <memory>

namespace masters::combos {

namespace {

[[noreturn]] void rechazarComboInv(const QString& mensaje, const QString& control)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(QStringLiteral("TComboArtInv"), control);
    throw db::Abort();
}

QString codigoArticuloInv(const QString& matid)
{
    return GlobalC().ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"), QStringLiteral("MATID")).trimmed();
}

} // namespace

void EnlazarComboMatInv(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TComboArtInv");
    struct Anterior {
        QString codigo;
        double cantidad = 0;
    };
    auto anterior = std::make_shared<Anterior>();
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TComboMatInv"));
    d.forma = forma;
    d.controlCodigo = QStringLiteral("EdArticulo");
    d.alias = QStringLiteral("c");
    d.consultaBase = [] {
        return QStringLiteral("SELECT c.*, m.codigo, m.descrip FROM COMBOMATINV c, material m WHERE c.matidhijo=m.matid ");
    };
    d.auditoriaInsertar = [](db::DataSet& r) {
        return QStringLiteral("Insertar Artículo No. ") + r.field(QStringLiteral("codigo")).asString().trimmed() +
               QStringLiteral(" al Combo del Artículo No. ") + codigoArticuloInv(r.field(QStringLiteral("MATID")).asString());
    };
    d.trasInsertar = [forma](db::DataSet&) { patron::actualizarForma(forma, QStringLiteral("Actualizalockup")); };
    d.confirmarEliminar = QStringLiteral("Eliminar Artículo del Combo");
    d.eliminarPorSentencia = true;
    d.auditoriaEliminar = [](db::DataSet& r) {
        return QStringLiteral("Borrar Artículo No. ") + r.field(QStringLiteral("codigo")).asString().trimmed() +
               QStringLiteral(" del Combo del Artículo No. ") + codigoArticuloInv(r.field(QStringLiteral("MATID")).asString());
    };
    d.verificarGrabar = [forma, anterior](db::DataSet& r) {
        TGlobalC& g = GlobalC();
        const QString codigo = patron::textoForma(forma, QStringLiteral("EdArticulo")).trimmed();
        if (codigo.isEmpty())
            rechazarComboInv(QStringLiteral("Debe digitar el código del artículo"), QStringLiteral("EdArticulo"));
        const QString matid = g.ConsultarCampo(codigo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"));
        if (matid.isEmpty())
            rechazarComboInv(QStringLiteral("El código del artículo ") + codigo + QStringLiteral(" no existe"),
                             QStringLiteral("EdArticulo"));
        r.field(QStringLiteral("MATIDHIJO")).setValue(matid.toLongLong());
        if (db::DataField* f = r.findField(QStringLiteral("codigo")); f && r.state() == db::DataSetState::Insert)
            f->setValue(codigo);
        if (patron::textoForma(forma, QStringLiteral("Edcantidad")).trimmed().isEmpty())
            rechazarComboInv(QStringLiteral("Debe digitar la cantidad del artículo"), QStringLiteral("Edcantidad"));
        if (r.state() != db::DataSetState::Edit)
            return;
        const QString articulo = codigoArticuloInv(r.field(QStringLiteral("MATID")).asString());
        if (codigo != anterior->codigo)
            g.GrabarLogAudi(QStringLiteral("Cambia Código de Art. de ") + anterior->codigo + QStringLiteral(" a ") + codigo +
                            QStringLiteral(" del Combo del Art. ") + articulo);
        const double cantidad = app::TLib::Redondear(QStringLiteral("3"), r.field(QStringLiteral("CANTIDAD")).asFloat());
        if (cantidad != anterior->cantidad)
            g.GrabarLogAudi(QStringLiteral("Cambia Cant. del Art. ") + codigo + QStringLiteral(" de ") +
                            QString::number(anterior->cantidad, 'g', 15) + QStringLiteral(" a ") +
                            QString::number(cantidad, 'g', 15) + QStringLiteral(" del Combo del Art. ") + articulo);
    };
    patron::Enlazar(ds, d);
    auto base = ds.beforeEdit;
    ds.beforeEdit = [anterior, base](db::DataSet& r) {
        anterior->codigo = r.field(QStringLiteral("codigo")).asString().trimmed();
        anterior->cantidad = app::TLib::Redondear(QStringLiteral("3"), r.field(QStringLiteral("CANTIDAD")).asFloat());
        if (base)
            base(r);
    };
}

} // namespace masters::combos
