#include "masters/datosi/U_DatosI_Rutas.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <algorithm>

namespace {

[[noreturn]] void rechazarRuta(const QString& forma, const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(forma, control);
    throw db::Abort();
}

void enlazarRutas(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TRutas");
    patron::Descriptor d = TDatosI::DescriptorBase(forma);
    d.forma = forma;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.confirmarEliminar = QStringLiteral("Eliminar Ruta");
    d.operacionEliminar = QStringLiteral("LE4");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Ruta "), QStringLiteral("CODIGO"));
    d.rechazoEliminar = patron::fijo(QStringLiteral("Ocurrió la siguiente advertencia al eliminar la Ruta: "));
    d.verificarGrabar = [forma](db::DataSet& ds) {
        if (patron::textoForma(forma, QStringLiteral("EdCampo1")).trimmed().isEmpty())
            rechazarRuta(forma, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Código a la Ruta"));
        if (patron::textoForma(forma, QStringLiteral("EdNombre")).trimmed().isEmpty())
            rechazarRuta(forma, QStringLiteral("EdNombre"), QStringLiteral("Debe asignar un Nombre a la Ruta"));
        // The schedule lists are not bound: their positions are the stored numbers.
        const std::pair<const char*, const char*> listas[] = {
            {"CmbDiaSemana", "DIASEMANA"}, {"CmbMes", "MES"}, {"CmbFrecuencia", "FRECUENCIA"}};
        patron::FormaDuena* f = patron::forma(forma);
        for (const auto& [lista, columna] : listas)
            ds.field(QLatin1String(columna)).setValue(f ? std::max(0, f->ItemElegido(QLatin1String(lista))) : 0);
    };
    patron::Enlazar(ds, d);
}

} // namespace

void enlazarDatosIRutas(TDatosI& datos)
{
    enlazarRutas(datos.TRutas);
}
