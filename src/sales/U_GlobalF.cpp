#include "sales/U_GlobalF.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_DevVentaServicios.h"

#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"

#include <memory>
#include <stdexcept>

namespace {

std::unique_ptr<TGlobalF> gGlobalF;
sales::FabricaSupervisor gFabricaSupervisor;
std::shared_ptr<sales::DialogosLotes> gDialogosLotes;

void cargaVentas(TGlobalC::LlamadaCarga llamada)
{
    if (!hasGlobalF())
        return;
    switch (llamada) {
    case TGlobalC::LlamadaCarga::ActualizarFechaCompCostos:
        GlobalF().ActualizarFechaCompCostos(false);
        break;
    case TGlobalC::LlamadaCarga::CargarGruposPermitidos:
        GlobalF().CargarGruposPermitidos();
        break;
    case TGlobalC::LlamadaCarga::FinCarga:
        GlobalF().BloqueoAdvertencias = TGlobalF::Bandera(QStringLiteral("GIMPRIMIRBLOCK"));
        break;
    default:
        break;
    }
}

} // namespace

TGlobalF& GlobalF()
{
    if (!gGlobalF)
        throw std::logic_error("TGlobalF no creado");
    return *gGlobalF;
}

bool hasGlobalF()
{
    return bool(gGlobalF);
}

TGlobalF::TGlobalF()
{
    ComprobanteVenta = sales::comprobanteVenta;
    DocumentoCarteraKardex = sales::documentoCarteraKardex;
    GenerarConsumoComboKardex = sales::generarConsumoComboKardex;
    CruceFormasPago = sales::cruceFormasPago;
    ReciboDevVentaContado = sales::devservicios::ReciboDevVentaContado;
    ReciboAnticipoDevVenta = sales::devservicios::ReciboAnticipoDevVenta;
    AbonarDevVentaFactura = sales::devservicios::AbonarDevVentaFactura;
    DevArriendoCxP = sales::devservicios::DevArriendoCxP;
    DevArriendoContrato = sales::devservicios::DevArriendoContrato;
    if (!hasGlobalC())
        return;
    TGlobalC& g = GlobalC();
    // The authorisation step of every module (ledger posting, scripts, forms) is this one.
    g.AutorizarOperacion = [](const QString& titulo, const QString& grupo, const QString& modo, const QString& texto) {
        return hasGlobalF() && GlobalF().AutorizarOperacion(titulo, grupo, texto, modo);
    };
    // The load points are shared by every module: what was installed before still runs.
    auto previas = g.LlamadasCarga;
    g.LlamadasCarga = [previas](TGlobalC::LlamadaCarga llamada) {
        if (previas)
            previas(llamada);
        cargaVentas(llamada);
    };
    BloqueoAdvertencias = g.LeerVariableCargada(QStringLiteral("GIMPRIMIRBLOCK")) == QLatin1String("S");
}

TGlobalF::~TGlobalF()
{
    if (hasGlobalC())
        GlobalC().AutorizarOperacion = nullptr;
}

QString TGlobalF::Ajuste(const QString& clave)
{
    return sales::asiento::ajuste(clave);
}

QString TGlobalF::AjusteSinMemo(const QString& clave)
{
    TGlobalC& g = GlobalC();
    const QString cargado = g.Cargado(clave).texto;
    return cargado.isEmpty() ? g.LeerVariable(clave) : cargado;
}

void TGlobalF::EntregarRazones(const QString& razones, bool interactivo)
{
    if (razones.isEmpty())
        return;
    TGlobalC& g = GlobalC();
    const QStringList lineas = razones.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QString aviso = QStringLiteral("Se Produjeron Advertencias al validar la existencia de los Artículos.");
    if (interactivo && BloqueoAdvertencias && !g.ModoDesatendido) {
        if (!g.AbrirArchivoAdvertencias()) {
            g.HayAdvertencias = true;
            return;
        }
        for (const QString& l : lineas)
            g.EscribirAdvertencia(l);
        g.EscribirAdvertencia(QStringLiteral("Finalizado"));
        if (!g.AdvertenciasEnVentana)
            dialogs::current().warning(aviso);
        g.MostrarAdvertencias();
    } else if (interactivo) {
        if (g.ModoDesatendido) {
            g.MensajesDesatendido += razones;
        } else {
            for (const QString& l : lineas)
                g.EscribirAdvertencia(l);
            dialogs::current().warning(aviso);
            g.MostrarAdvertencias();
        }
    } else {
        for (const QString& l : lineas)
            g.EscribirAdvertencia(l);
    }
    g.HayAdvertencias = true;
}

namespace sales {

void crearGlobalF()
{
    gGlobalF.reset();
    gGlobalF = std::make_unique<TGlobalF>();
}

void destruirGlobalF()
{
    gGlobalF.reset();
}

void InstalarDialogoSupervisor(FabricaSupervisor fabrica)
{
    gFabricaSupervisor = std::move(fabrica);
}

std::unique_ptr<DialogoSupervisor> CrearDialogoSupervisor()
{
    return gFabricaSupervisor ? gFabricaSupervisor() : nullptr;
}

void InstalarDialogosLotes(std::shared_ptr<DialogosLotes> dialogos)
{
    gDialogosLotes = std::move(dialogos);
}

DialogosLotes* dialogosLotes()
{
    return gDialogosLotes.get();
}

} // namespace sales
