#include "services/U_GlobalC.h"
#include "services/Sucursales.h"
#include "services/U_GlobalC_Eventos.h"
#include "services/U_EnvioCorreo.h"

#include "services/U_DatosC.h"

#include "dialogs/Dialogs.h"

#include <QDir>
#include <QSysInfo>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

std::unique_ptr<TDatosC> gDatosC;
std::unique_ptr<TGlobalC> gGlobalC;

QDate fechaCompilacion()
{
    // __DATE__ is "Mmm dd yyyy"; the program's date stands where a signing date is asked for.
    const QDate d = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return d.isValid() ? d : QDate::currentDate();
}

QString nombreTerminal()
{
    QString ip = QStringLiteral("127.0.0.1");
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (ifaddrs* i = list; i; i = i->ifa_next) {
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
                continue;
            const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
            if (ntohl(in->sin_addr.s_addr) >> 24 == 127)
                continue;
            char text[INET_ADDRSTRLEN] = {};
            if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
                ip = QString::fromLatin1(text);
                break;
            }
        }
        freeifaddrs(list);
    }
    return (QSysInfo::machineHostName() + QLatin1Char('/') + ip).left(30);
}

} // namespace

TDatosC& DatosC()
{
    if (!gDatosC)
        throw std::logic_error("TDatosC no creado");
    return *gDatosC;
}

bool hasDatosC()
{
    return bool(gDatosC);
}

TGlobalC& GlobalC()
{
    if (!gGlobalC)
        throw std::logic_error("TGlobalC no creado");
    return *gGlobalC;
}

bool hasGlobalC()
{
    return bool(gGlobalC);
}

namespace services {

namespace {
struct ModuloCompartido {
    int orden;
    QString nombre;
    std::function<void()> crear;
    std::function<void()> destruir;
};

std::vector<ModuloCompartido>& modulosRegistrados()
{
    static std::vector<ModuloCompartido> modulos;
    return modulos;
}

// How many registered modules the current set made, so a failed start-up destroys only those.
size_t gModulosCreados = 0;
} // namespace

void registrarModuloCompartido(int orden, const QString& nombre, std::function<void()> crear,
                               std::function<void()> destruir)
{
    auto& modulos = modulosRegistrados();
    std::erase_if(modulos, [&](const ModuloCompartido& m) { return m.nombre == nombre; });
    const auto pos = std::upper_bound(modulos.begin(), modulos.end(), orden,
                                      [](int o, const ModuloCompartido& m) { return o < m.orden; });
    modulos.insert(pos, ModuloCompartido{orden, nombre, std::move(crear), std::move(destruir)});
}

void createSharedModules()
{
    destroySharedModules();
    gDatosC = std::make_unique<TDatosC>();
    gGlobalC = std::make_unique<TGlobalC>();
    // The first load point: the working user's or branch's report folder.
    gGlobalC->LlamadasCarga = [](TGlobalC::LlamadaCarga llamada) {
        if (llamada == TGlobalC::LlamadaCarga::AsignarCarpetaEspecificos)
            AsignarCarpetaEspecificos();
    };
    for (const ModuloCompartido& m : modulosRegistrados()) {
        m.crear();
        ++gModulosCreados;
    }
}

void destroySharedModules()
{
    const auto& modulos = modulosRegistrados();
    while (gModulosCreados > 0) {
        --gModulosCreados;
        if (gModulosCreados < modulos.size())
            modulos[gModulosCreados].destruir();
    }
    gGlobalC.reset();
    gDatosC.reset();
}

} // namespace services

TGlobalC::TGlobalC()
    : Version(QStringLiteral("2024"))
    , Terminal(nombreTerminal())
    , FechaPrograma(fechaCompilacion())
{
    TD1.id = 1;
    TD1.isolation = db::Isolation::ReadCommitted;
    TD2.id = 2;
    TD2.isolation = db::Isolation::Snapshot;
}


QString TGlobalC::carpeta(const QString& file) const
{
    return CarpetaPrograma.isEmpty() ? QDir::current().filePath(file) : QDir(CarpetaPrograma).filePath(file);
}

QString TGlobalC::CarpetaTrabajoPredeterminada()
{
    const QString configurada = qEnvironmentVariable("CONTABLE_CARPETA_TRABAJO");
    QString ruta = configurada.isEmpty() ? QDir::homePath() : configurada;
    if (!ruta.endsWith(QLatin1Char('/')))
        ruta += QLatin1Char('/');
    return ruta;
}

bool TGlobalC::VerificarCarpetaTemporal()
{
    const QString key = QStringLiteral("GRUTAUSU") + NombreUsuario;
    QString ruta = LeerVariable(key);
    if (ruta.isEmpty())
        ruta = CarpetaTrabajoPredeterminada();  // what the settings load stores for a user without one
    if (QDir(ruta).exists()) {
        RutaUsuario = ruta;
        return true;
    }
    if (!ruta.isEmpty() && QDir().mkpath(ruta)) {
        dialogs::current().warning(QStringLiteral("Se Creo La carpeta\n") + ruta + QStringLiteral("\n")
                                   + QStringLiteral(" Para el Usuario: ") + NombreUsuario);
        RutaUsuario = ruta;
        return true;
    }
    // Fallback work folder of the installation.
    const QString tempo = QDir(QDir::tempPath()).filePath(QStringLiteral("tempo")) + QLatin1Char('/');
    if (QDir().mkpath(tempo)) {
        dialogs::current().warning(QStringLiteral("Se asigno la carpeta \n") + tempo + QStringLiteral("\n para ")
                                   + NombreUsuario);
        RutaUsuario = tempo;
        GrabarVariable(key, RutaUsuario);
        return true;
    }
    dialogs::current().error(QStringLiteral(
        "No Existe Carpeta Temporal Configurada para Este usuario \npor favor Dirijase a\n Archivo >>Configuraciones>> "));
    return false;
}
