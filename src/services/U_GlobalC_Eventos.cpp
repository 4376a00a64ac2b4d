#include "services/U_GlobalC_Eventos.h"
#include "services/U_EnvioCorreo.h"

// Here, where the runner's type is complete.
TGlobalC::~TGlobalC() = default;

bool TGlobalC::EjecutarEvento(const QString& nombre)
{
    // Made on first use: most sessions never run a script, and registering the library costs.
    if (!eventos_)
        eventos_ = std::make_unique<Eventos>(*this);
    return eventos_->runner.EjecutarEvento(nombre);
}

services::TFuncionesScript& TGlobalC::FuncionesScript()
{
    if (!eventos_)
        eventos_ = std::make_unique<Eventos>(*this);
    return eventos_->runner.funciones();
}

namespace {

// Where each ledger switch lives among the loaded settings.
struct Interruptor {
    const char* codigo;
    TGlobalC::Tenedor tenedor;
    const char* clave;
};
const Interruptor kInterruptores[] = {
    {"CAR", TGlobalC::Tenedor::Cartera, "GGENCONCAR"},
    {"TES", TGlobalC::Tenedor::Tesoreria, "GGENCONTES"},
    {"FACT", TGlobalC::Tenedor::Global, "GFACINTEGRAR"},
    {"INV", TGlobalC::Tenedor::Facturacion, "GGENCOASENTAR"},
};

TGlobalC::ValorCargado banderaGlobalCEventos(bool valor)
{
    TGlobalC::ValorCargado v;
    v.texto = valor ? QStringLiteral("S") : QStringLiteral("N");
    v.bandera = valor;
    return v;
}

} // namespace

services::InterruptoresGeneracion InterruptoresActuales(const TGlobalC& g)
{
    services::InterruptoresGeneracion s;
    s.contableCartera = g.Cargado(TGlobalC::Tenedor::Cartera, QStringLiteral("GGENCONCAR")).bandera;
    s.contableTesoreria = g.Cargado(TGlobalC::Tenedor::Tesoreria, QStringLiteral("GGENCONTES")).bandera;
    s.facturacionIntegrada = g.Cargado(TGlobalC::Tenedor::Global, QStringLiteral("GFACINTEGRAR")).bandera;
    s.contableInventario = g.Cargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GGENCOASENTAR")).bandera;
    s.contablePrestamos = g.GeneracionContablePrestamos;
    return s;
}

bool TGlobalC::FijarGeneracionContable(const QString& codigo, bool valor)
{
    if (codigo == QLatin1String("CARF")) {
        GeneracionContablePrestamos = valor;
        return true;
    }
    for (const Interruptor& i : kInterruptores)
        if (codigo == QLatin1String(i.codigo)) {
            // the in-memory copy only: the stored setting stays, and the next load restores it
            FijarCargado(i.tenedor, QLatin1String(i.clave), banderaGlobalCEventos(valor));
            return true;
        }
    return false;
}

void services::ContextoGlobalC::actualizarVariablesVentas()
{
    for (const char* clave : {"GPRECIOSLOTE", "GMANEJOPACK", "GPRECIOSXLOTES", "GLOTETALLACOLOR"}) {
        const QString k = QLatin1String(clave);
        g_.FijarCargado(TGlobalC::Tenedor::Facturacion, k, banderaGlobalCEventos(g_.LeerVariable(k) == QLatin1String("S")));
    }
}
