#include "app/ui/U_GlobalM.h"

#include <QMenu>

#include <memory>

namespace {
std::unique_ptr<TGlobalM> instancia;
}

TGlobalM::TGlobalM(QObject* parent) : QObject(parent) {}

TGlobalM::~TGlobalM() = default;

QMenu* TGlobalM::MenuModulo(const QString& modulo) const
{
    if (modulo == QLatin1String("CONTABILIDAD"))
        return MainMenuContabilidad;
    if (modulo == QLatin1String("FACTURACION"))
        return MainMenuFacturacion;
    if (modulo == QLatin1String("INVENTARIO"))
        return MainMenuInventario;
    if (modulo == QLatin1String("CARTERA"))
        return MainMenuCartera;
    if (modulo == QLatin1String("TESORERIA"))
        return MainMenuTesoreria;
    return nullptr;
}

void TGlobalM::Contabilidad1Click() {}
void TGlobalM::Facturacin2Click() {}
void TGlobalM::Inventario1Click() {}
void TGlobalM::Cartera1Click() {}
void TGlobalM::Tesorera1Click() {}

bool TGlobalM::EjecutarManejador(const QString&)
{
    return false;
}

void TGlobalM::CargarMenuEspecifico(const QString&) {}

void TGlobalM::AplicarPermisos(const QString&, const QString&) {}

TGlobalM& GlobalM()
{
    return *instancia;
}

bool hasGlobalM()
{
    return instancia != nullptr;
}

void app::crearGlobalM()
{
    instancia.reset();
    instancia = std::make_unique<TGlobalM>();
}

void app::destruirGlobalM()
{
    instancia.reset();
}
