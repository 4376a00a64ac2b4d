#include "app/ui/U_Consola.h"

#include "app/U_EstadisticasInventario.h"

namespace app {

void registrarComandosEstadisticas()
{
    auto registrar = [](const char* nombre, ComandoConsola f) {
        if (!comandoRegistrado(Consola::Inventario, QLatin1String(nombre)))
            registrarComando(Consola::Inventario, QLatin1String(nombre), std::move(f));
    };
    registrar("ACTSALLOTE", [](const QString&) { inventario::InicializarSaldoLotes(); });
    registrar("INVEDAD", [](const QString&) { inventario::InventarioPorEdades(); });
    registrar("ACTESTADISTICAS", [](const QString&) { inventario::ActualizarEstadisticas(); });
}

} // namespace app
