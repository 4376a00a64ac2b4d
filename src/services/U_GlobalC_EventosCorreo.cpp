// The script functions that send e-mail: plain SMTP from the script's own values, and the module's
// mail service with the user's accounts.
#include "services/U_GlobalC_Eventos.h"

#include "services/U_FastScript.h"
#include "services/U_FuncionesScript.h"

#include <QRegularExpression>

namespace {

using script::Value;

// Plain SMTP as the scripts have always sent it, through the FastScript SMTP component: port 25
// (or the port after "host:"), no login.
bool enviarSimple(services::SmtpScript& smtp, const QString& servidor, const QString& nombre, const QString& remitente,
                  const QString& destino, const QString& adjuntos, const QString& asunto, const QString& cuerpo)
{
    try {
        QString host = servidor.trimmed();
        int puerto = 25;
        const int dos = host.lastIndexOf(QLatin1Char(':'));
        if (dos > 0) {
            bool ok = false;
            const int p = host.mid(dos + 1).toInt(&ok);
            if (ok) {
                puerto = p;
                host = host.left(dos);
            }
        }
        smtp.host = host;
        smtp.puerto = puerto;
        smtp.conectar();
        // a fresh message: what a failed send left must not go to this recipient
        smtp.mensaje = services::SmtpScript::Mensaje();
        services::SmtpScript::Mensaje& m = smtp.mensaje;
        m.nombreRemitente = nombre;
        m.remitente = remitente;
        m.para << destino.trimmed();
        m.adjuntos = adjuntos.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        m.asunto = asunto;
        m.cuerpo = QStringList{cuerpo + QStringLiteral("\n\r\n\r") + QStringLiteral("  Este es un mensaje generado por KVR SOFTWARE - ")};
        smtp.enviar();
        smtp.desconectar();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Value ejecutarCorreo(TGlobalC& g, const QString& n, std::vector<Value>& a)
{
    auto s = [&](size_t i) { return a[i].toString(); };
    if (n == QLatin1String("KVR_ES_SENDMAIL")) return Value(enviarSimple(g.FuncionesScript().fastScript().smtp, s(0), s(1), s(2), s(3), s(4), s(5), s(6)));
    QString resultado;
    bool ok = false;
    if (n == QLatin1String("KVR_ES_SENDMAILSSL")) {
        ok = g.EnviarCorreo(s(0), s(1), s(2), s(3), s(4), s(5), resultado, static_cast<int>(a[7].toInt()), a[8].toBool());
        a[6] = Value(resultado);
    } else if (n == QLatin1String("KVR_ES_SENDMAILSSL2")) {
        ok = g.EnviarCorreoCuentaH(s(0), s(1), s(2), s(3), s(4), s(5), resultado, static_cast<int>(a[7].toInt()), a[8].toBool(),
                                   a[9].toBool());
        a[6] = Value(resultado);
    } else if (n == QLatin1String("KVR_ES_SENDMAILSSLCOT")) {
        QStringList adjuntos;
        for (size_t i = 5; i <= 11; ++i)
            adjuntos << s(i);
        ok = g.EnviarCorreoNotificacion(s(0), s(1), s(2), s(3), s(4), adjuntos, resultado, static_cast<int>(a[13].toInt()),
                                        a[14].toBool());
        a[12] = Value(resultado);
    }
    return Value(ok);
}

} // namespace

void RegistrarFuncionesCorreo(TGlobalC& g, script::Interpreter& in)
{
    auto h = [&g](const QString& nombre, std::vector<Value>& args) { return ejecutarCorreo(g, nombre, args); };
    static const char* const declaraciones[] = {
        "function KVR_ES_SendMail(vHost, vfromname, vfromaddress, vtoaddress, vattachments, vsubject, vbody: String): Boolean",
        "function KVR_ES_SendMailSSL(vHost, vfromaddress, vccaddress, vsubject, vbody, vattachments: String; var vSuccess: String; vPort: Integer; vlogin: Boolean): Boolean",
        "function KVR_ES_SendMailSSL2(vHost, vfromaddress, vccaddress, vsubject, vbody, vattachments: String; var vSuccess: String; vPort: Integer; vlogin: Boolean; vhtml: Boolean): Boolean",
        "function KVR_ES_SendMailSslCot(vHost, vfromaddress, vccaddress, vsubject, vbody, vattachments, vattachments1, vattachments2, vattachments3, vattachments4, vattachments5, vattachments6: String; var vSuccess: String; vPort: Integer; vlogin: Boolean): Boolean",
    };
    for (const char* d : declaraciones)
        in.addFunction(QLatin1String(d), h);
}
