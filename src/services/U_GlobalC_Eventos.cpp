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
