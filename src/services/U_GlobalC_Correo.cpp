#include "services/U_EnvioCorreo.h"
#include "services/U_GlobalC.h"

#include "net/NetError.h"
#include "net/SecretStore.h"

// Installation settings of the mail routines, in the administration database: the default public
// SMTP server, the notification account (its password protected like every credential) and the
// host of the e-invoicing platform's mail service. None has a value in the program.
namespace {
const QString kServidorPublico = QStringLiteral("GCORREOSERVIDORPUBLICO");
const QString kNotifServidor = QStringLiteral("GCORREONOTIFSERVIDOR");
const QString kNotifCuenta = QStringLiteral("GCORREONOTIFCUENTA");
const QString kNotifClave = QStringLiteral("GCORREONOTIFCLAVE");
const QString kNotifPuerto = QStringLiteral("GCORREONOTIFPUERTO");
const QString kServicio = QStringLiteral("GCORREOSERVICIO");
const QString kServicioPuerto = QStringLiteral("GCORREOSERVICIOPUERTO");

int puerto(const QString& texto, int porDefecto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n > 0 && n < 65536 ? n : porDefecto;
}

QString revelar(const QString& key, const QString& guardado, const std::function<void(const QString&)>& regrabar)
{
    if (guardado.isEmpty())
        return QString();
    try {
        return net::SecretStore().read(key, guardado, regrabar);
    } catch (const net::NetError&) {
        // a value protected with another installation's key cannot be used here; the user types it again
        return QString();
    }
}
} // namespace

QString TGlobalC::LeerClaveProtegida(const QString& key)
{
    return revelar(key, LeerVariable(key), [&](const QString& protegido) { GrabarVariable(key, protegido); });
}

bool TGlobalC::GrabarClaveProtegida(const QString& key, const QString& value)
{
    QString protegido;
    try {
        protegido = value.isEmpty() ? QString() : net::SecretStore().protect(key, value);
    } catch (const net::NetError&) {
        return false;
    }
    return GrabarVariable(key, protegido);
}

TEnvioCorreo& TGlobalC::correo()
{
    if (!correo_) {
        TConfigCorreo config;
        config.ServidorPublico = LeerVariableAdmin(kServidorPublico).trimmed();
        config.ServidorNotificacion = LeerVariableAdmin(kNotifServidor).trimmed();
        config.CorreoNotificacion = LeerVariableAdmin(kNotifCuenta).trimmed();
        config.ClaveNotificacion = revelar(kNotifClave, LeerVariableAdmin(kNotifClave),
                                           [&](const QString& p) { GrabarVariableAdmin(kNotifClave, p); });
        config.PuertoNotificacion = puerto(LeerVariableAdmin(kNotifPuerto), 465);
        config.ServicioCorreo = LeerVariableAdmin(kServicio).trimmed();
        config.PuertoServicio = puerto(LeerVariableAdmin(kServicioPuerto), 443);

        TEnvioCorreo::Entorno entorno;
        entorno.LeerVariable = [this](const QString& key) { return LeerVariable(key); };
        entorno.Usuario = NombreUsuario;
        entorno.Revelar = [this](const QString& key, const QString& guardado) {
            return revelar(key, guardado, [this, key](const QString& p) { GrabarVariable(key, p); });
        };
        entorno.PedirLoginCorreo = [this](QString& u, QString& c, QString& r) {
            return PedirLoginCorreo && PedirLoginCorreo(u, c, r);
        };
        correo_ = std::make_unique<TEnvioCorreo>(std::move(entorno), std::move(config));
    }
    return *correo_;
}

namespace {
// The module's mail account lives in TGlobalC; the sender works on its own copy during one send.
struct CuentaCompartida {
    TGlobalC& g;
    TEnvioCorreo& c;
    CuentaCompartida(TGlobalC& global, TEnvioCorreo& correo) : g(global), c(correo)
    {
        c.UsuarioCorreo = g.UsuarioCorreo;
        c.ClaveCorreo = g.ClaveCorreo;
        c.CorreoRemitente = g.CorreoRemitente;
    }
    ~CuentaCompartida()
    {
        g.UsuarioCorreo = c.UsuarioCorreo;
        g.ClaveCorreo = c.ClaveCorreo;
        g.CorreoRemitente = c.CorreoRemitente;
        g.LoginCorreoCancelado = c.LoginCorreoCancelado;
    }
};
} // namespace

bool TGlobalC::EnviarCorreo(const QString& servidor, const QString& destinatarios, const QString& copia,
                            const QString& asunto, const QString& cuerpo, const QString& adjunto, QString& resultado,
                            int puerto, bool pedirLogin)
{
    CuentaCompartida cuenta(*this, correo());
    return cuenta.c.EnviarCorreo(servidor, destinatarios, copia, asunto, cuerpo, adjunto, resultado, puerto, pedirLogin);
}

bool TGlobalC::EnviarCorreoCuentaH(const QString& servidor, const QString& destinatarios, const QString& copia,
                                   const QString& asunto, const QString& cuerpo, const QString& adjunto,
                                   QString& resultado, int puerto, bool pedirLogin, bool cuerpoHtml)
{
    CuentaCompartida cuenta(*this, correo());
    return cuenta.c.EnviarCorreoCuentaH(servidor, destinatarios, copia, asunto, cuerpo, adjunto, resultado, puerto,
                                        pedirLogin, cuerpoHtml);
}

bool TGlobalC::EnviarCorreoNotificacion(const QString& servidor, const QString& destinatarios, const QString& copia,
                                        const QString& asunto, const QString& cuerpo, const QStringList& adjuntos,
                                        QString& resultado, int puerto, bool pedirLogin)
{
    CuentaCompartida cuenta(*this, correo());
    return cuenta.c.EnviarCorreoNotificacion(servidor, destinatarios, copia, asunto, cuerpo, adjuntos, resultado,
                                             puerto, pedirLogin);
}

bool TGlobalC::EnviaEmail(const QString& destinatarios, const QString& asunto, const QString& cuerpo,
                          const QStringList& adjuntos)
{
    return correo().EnviaEmail(destinatarios, asunto, cuerpo, adjuntos);
}
