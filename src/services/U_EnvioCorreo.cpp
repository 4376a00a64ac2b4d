#include "U_EnvioCorreo.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "net/HttpClient.h"
#include "net/Json.h"
#include "net/Mail.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString Enviado = QStringLiteral(" Mensaje enviado!!");
const QString FaltanParametros = QStringLiteral("Falta de Parametros");
const QString RespuestaExito = QStringLiteral("Email enviado con exito.");

// A port setting; a value that is not a whole number stops the caller's action after the warning.
int puertoDe(const QString& texto, const QString& aviso)
{
    bool ok = false;
    const int puerto = texto.trimmed().toInt(&ok);
    if (!ok) {
        dialogs::current().warning(aviso);
        throw db::Abort();
    }
    return puerto;
}

QList<net::MailAttachment> adjuntosDe(const QStringList& rutas)
{
    QList<net::MailAttachment> out;
    for (const QString& ruta : rutas)
        if (!ruta.trimmed().isEmpty())
            out << net::MailAttachment::fromFile(ruta.trimmed());
    return out;
}
} // namespace

TEnvioCorreo::TEnvioCorreo(Entorno entorno, TConfigCorreo config)
    : entorno_(std::move(entorno)), config_(std::move(config))
{
}

QString TEnvioCorreo::variable(const QString& clave) const
{
    return entorno_.LeerVariable ? entorno_.LeerVariable(clave + entorno_.Usuario) : QString();
}

bool TEnvioCorreo::EnviarCorreo(const QString& servidor, const QString& destinatarios, const QString&,
                                const QString& asunto, const QString& cuerpo, const QString& adjunto,
                                QString& resultado, int puerto, bool pedirLogin)
{
    return enviar(Via::Usuario, servidor, destinatarios, asunto, cuerpo, {adjunto}, resultado, puerto, pedirLogin, false);
}

bool TEnvioCorreo::EnviarCorreoCuentaH(const QString& servidor, const QString& destinatarios, const QString&,
                                       const QString& asunto, const QString& cuerpo, const QString& adjunto,
                                       QString& resultado, int puerto, bool pedirLogin, bool cuerpoHtml)
{
    return enviar(Via::CuentaH, servidor, destinatarios, asunto, cuerpo, {adjunto}, resultado, puerto, pedirLogin, cuerpoHtml);
}

bool TEnvioCorreo::EnviarCorreoNotificacion(const QString& servidor, const QString& destinatarios, const QString&,
                                            const QString& asunto, const QString& cuerpo, const QStringList& adjuntos,
                                            QString& resultado, int puerto, bool pedirLogin)
{
    return enviar(Via::Notificacion, servidor, destinatarios, asunto, cuerpo, adjuntos.mid(0, 7), resultado, puerto,
                  pedirLogin, false);
}

bool TEnvioCorreo::enviar(Via via, QString servidor, const QString& destinatarios, const QString& asunto,
                          const QString& cuerpo, const QStringList& adjuntos, QString& resultado, int puerto,
                          bool pedirLogin, bool cuerpoHtml)
{
    LoginCorreoCancelado = false;
    if (UsuarioCorreo.trimmed().isEmpty())
        return enviarNotificacion(destinatarios, asunto, cuerpo, adjuntos, resultado);

    net::TransportOptions transporte = config_.Transporte;
    net::SmtpSecurity seguridad = net::SmtpSecurity::StartTls;
    if (via != Via::Notificacion) {
        const QString proxy = variable(QStringLiteral("GSERVPROX")), puertoProxy = variable(QStringLiteral("GPUERTOPROX"));
        if (!proxy.isEmpty() && !puertoProxy.isEmpty()) {
            transporte.proxyPort = puertoDe(puertoProxy, QStringLiteral("Numero de puerto proxy incorrecto."));
            transporte.proxyHost = proxy;
        }
        const QString propio = variable(QStringLiteral("GSERVIDOR")), puertoPropio = variable(QStringLiteral("GPUERTO"));
        if (!propio.isEmpty() && !puertoPropio.isEmpty()) {
            puerto = puertoDe(puertoPropio, QStringLiteral("Numero de puerto incorrecto."));
            servidor = propio;
        }
        if (variable(QStringLiteral("GCORREOSEGURO")) == QLatin1String("S"))
            seguridad = net::SmtpSecurity::ImplicitTls;
    }
    if (servidor.trimmed().isEmpty())
        servidor = config_.ServidorPublico;

    if (via == Via::CuentaH) {
        const QString clave = QStringLiteral("GPASSWORDMAILH") + entorno_.Usuario;
        const QString guardada = entorno_.LeerVariable ? entorno_.LeerVariable(clave) : QString();
        UsuarioCorreo = variable(QStringLiteral("GUSUARIOMAILH"));
        ClaveCorreo = entorno_.Revelar ? entorno_.Revelar(clave, guardada) : guardada;
        CorreoRemitente = variable(QStringLiteral("GMAILH"));
    }

    const bool completa = !UsuarioCorreo.trimmed().isEmpty() && !ClaveCorreo.isEmpty() && !CorreoRemitente.trimmed().isEmpty();
    if (pedirLogin || !completa) {
        QString usuario = UsuarioCorreo, clave = ClaveCorreo, remitente = CorreoRemitente;
        if (entorno_.PedirLoginCorreo && entorno_.PedirLoginCorreo(usuario, clave, remitente)) {
            UsuarioCorreo = usuario;
            ClaveCorreo = clave;
            CorreoRemitente = remitente;
        } else {
            UsuarioCorreo.clear();
            ClaveCorreo.clear();
            CorreoRemitente.clear();
            LoginCorreoCancelado = true;
        }
    }
    if (LoginCorreoCancelado) {
        resultado.clear();
        return false;
    }
    if (UsuarioCorreo.trimmed().isEmpty() || ClaveCorreo.isEmpty() || CorreoRemitente.trimmed().isEmpty()) {
        resultado = FaltanParametros;
        return false;
    }
    try {
        net::MailMessage mensaje;
        mensaje.from = CorreoRemitente.trimmed();
        for (const QString& d : destinatarios.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!d.trimmed().isEmpty())
                mensaje.to << d.trimmed();
        mensaje.subject = asunto;
        mensaje.body = cuerpo;
        mensaje.html = cuerpoHtml;
        mensaje.attachments = adjuntosDe(adjuntos);
        net::SmtpClient({servidor.trimmed(), puerto, seguridad, UsuarioCorreo.trimmed(), ClaveCorreo}, transporte).send(mensaje);
    } catch (const net::NetError& e) {
        resultado = e.text();
        return false;
    }
    resultado = Enviado;
    return true;
}

bool TEnvioCorreo::enviarNotificacion(const QString& destinatarios, const QString& asunto, const QString& cuerpo,
                                      const QStringList& adjuntos, QString& resultado)
{
    try {
        net::MailMessage mensaje;
        mensaje.from = config_.CorreoNotificacion;
        mensaje.to << destinatarios.trimmed();  // this road takes the recipients text as one address
        mensaje.subject = asunto;
        mensaje.body = cuerpo;
        mensaje.attachments = adjuntosDe(adjuntos);
        net::SmtpClient({config_.ServidorNotificacion, config_.PuertoNotificacion, net::SmtpSecurity::ImplicitTls,
                         config_.CorreoNotificacion, config_.ClaveNotificacion},
                        config_.Transporte)
            .send(mensaje);
    } catch (const net::NetError& e) {
        resultado = e.text();
        return false;
    }
    resultado = Enviado;
    return true;
}

QByteArray TEnvioCorreo::SolicitudCorreo(const QString& destinatarios, const QString& asunto, const QString& cuerpo,
                                         const QStringList& adjuntos)
{
    net::OrderedJson archivos = net::OrderedJson::array();
    for (const QString& ruta : adjuntos.mid(0, 10)) {
        if (ruta.isEmpty())
            continue;
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::ReadOnly))
            throw net::NetError(net::ErrorKind::Input, QStringLiteral("No se pudo leer %1.").arg(QFileInfo(ruta).fileName()));
        archivos.append(net::OrderedJson::object()
                            .add("fileName", QFileInfo(ruta).fileName())
                            .add("fileExtension", ".PDF")
                            .add("fileBase64", QString::fromLatin1(archivo.readAll().toBase64())));
    }
    QString texto = cuerpo;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(QLatin1Char('"'), QLatin1Char('\''));
    return net::OrderedJson::object()
        .add("from", "")
        .add("to", destinatarios)
        .add("subject", asunto)
        .add("body", texto)
        .add("attachmentKVR", archivos)
        .add("attachmentName", asunto)
        .add("displayName", "")
        .add("typeOriginEmail", "NOT")
        .add("bcc", false)
        .add("forward", true)
        .toJson();
}

bool TEnvioCorreo::EnviaEmail(const QString& destinatarios, const QString& asunto, const QString& cuerpo,
                              const QStringList& adjuntos)
{
    RespuestaServicio.clear();
    try {
        CuerpoSolicitud = SolicitudCorreo(destinatarios, asunto, cuerpo, adjuntos);
        // SetConnection: the service's host on 443 with TLS, reconnected at every send.
        net::HttpClient http(config_.Transporte);
        const QString url = QStringLiteral("https://%1:%2/Mail/SendMail").arg(config_.ServicioCorreo).arg(config_.PuertoServicio);
        const net::HttpResponse respuesta = http.post(url, CuerpoSolicitud, "application/json");
        const QString texto = QString::fromUtf8(respuesta.body);
        if (!texto.trimmed().isEmpty())
            RespuestaServicio = texto;
    } catch (const net::NetError&) {
        dialogs::current().error(QStringLiteral("Inconvenientes al conectar con la API !!!"));
        return false;
    }
    return RespuestaServicio == RespuestaExito;
}
