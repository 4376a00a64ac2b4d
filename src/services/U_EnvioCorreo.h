#pragma once
#include "net/Transport.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// E-mail sending of the shared services module: SMTP with the user's account (or the
// installation's notification account) and the e-invoicing platform's mail service. TGlobalC
// owns one TEnvioCorreo and forwards its EnviarCorreo, EnviarCorreoCuentaH,
// EnviarCorreoNotificacion and EnviaEmail to it; what it needs from the module comes in Entorno.

// Installation settings for mail; the notification password arrives already revealed.
struct TConfigCorreo {
    QString ServidorPublico;        // used when a caller or the settings give no server
    QString ServidorNotificacion;
    QString CorreoNotificacion;
    QString ClaveNotificacion;
    int PuertoNotificacion = 465;
    QString ServicioCorreo;         // host of the mail service
    int PuertoServicio = 443;
    net::TransportOptions Transporte;
};

class TEnvioCorreo {
public:
    struct Entorno {
        // A setting of VARIOS by its full key (the user's name already appended).
        std::function<QString(const QString& clave)> LeerVariable;
        QString Usuario;
        // Turns a credential kept in protected form back (settings key, stored value).
        std::function<QString(const QString& clave, const QString& guardado)> Revelar;
        // The mail login dialog: fills the three values; false when cancelled.
        std::function<bool(QString& usuario, QString& clave, QString& remitente)> PedirLoginCorreo;
    };

    TEnvioCorreo(Entorno entorno, TConfigCorreo config);

    // The module's mail account (loaded from GUSUARIOMAIL, GPASSWORDMAIL and GMAIL + user).
    QString UsuarioCorreo, ClaveCorreo, CorreoRemitente;
    bool LoginCorreoCancelado = false;

    // Throw db::Abort after their warning when a port setting is not a whole number.
    bool EnviarCorreo(const QString& servidor, const QString& destinatarios, const QString& copia, const QString& asunto,
                      const QString& cuerpo, const QString& adjunto, QString& resultado, int puerto, bool pedirLogin);
    bool EnviarCorreoCuentaH(const QString& servidor, const QString& destinatarios, const QString& copia,
                             const QString& asunto, const QString& cuerpo, const QString& adjunto, QString& resultado,
                             int puerto, bool pedirLogin, bool cuerpoHtml);
    // adjuntos: up to seven paths, blank ones skipped.
    bool EnviarCorreoNotificacion(const QString& servidor, const QString& destinatarios, const QString& copia,
                                  const QString& asunto, const QString& cuerpo, const QStringList& adjuntos,
                                  QString& resultado, int puerto, bool pedirLogin);
    // adjuntos: up to ten paths, empty ones skipped.
    bool EnviaEmail(const QString& destinatarios, const QString& asunto, const QString& cuerpo, const QStringList& adjuntos);

    // The mail service request ("/Mail/SendMail") for these values; files read as Base64.
    static QByteArray SolicitudCorreo(const QString& destinatarios, const QString& asunto, const QString& cuerpo,
                                      const QStringList& adjuntos);

    // Request and reply of the last EnviaEmail.
    QByteArray CuerpoSolicitud;
    QString RespuestaServicio;

private:
    enum class Via { Usuario, CuentaH, Notificacion };
    bool enviar(Via via, QString servidor, const QString& destinatarios, const QString& asunto, const QString& cuerpo,
                const QStringList& adjuntos, QString& resultado, int puerto, bool pedirLogin, bool cuerpoHtml);
    bool enviarNotificacion(const QString& destinatarios, const QString& asunto, const QString& cuerpo,
                            const QStringList& adjuntos, QString& resultado);
    QString variable(const QString& clave) const;

    Entorno entorno_;
    TConfigCorreo config_;
};
