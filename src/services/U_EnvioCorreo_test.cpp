#include "U_EnvioCorreo.h"

#include "db/Error.h"
#include "net/Json.h"
#include "support/NetStandIns.h"
#include "support/TestDialogs.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::HttpStandIn;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;
using testsupport::SmtpStandIn;
using testsupport::TestCa;
using testsupport::TestDialogs;

namespace {
struct EnvioCorreo : ::testing::Test {
    TestCa ca;
    SmtpStandIn notificacion{SmtpStandIn::Mode::ImplicitTls, ca.serverContext()};
    SmtpStandIn propio{SmtpStandIn::Mode::StartTls, ca.serverContext()};
    HttpStandIn servicio{ca.serverContext()};
    QTemporaryDir dir;
    QHash<QString, QString> variables;
    int dialogosLogin = 0;
    bool cancelarLogin = false;
    bool loginSinRemitente = false;
    TestDialogs dlg;
    dialogs::ScopedDialogs scoped{dlg};
    std::unique_ptr<TEnvioCorreo> correo;

    void SetUp() override
    {
        notificacion.setCredentials("avisos@empresa.co", "claveAvisos");
        TConfigCorreo config;
        config.ServidorNotificacion = "127.0.0.1";
        config.PuertoNotificacion = notificacion.port();
        config.CorreoNotificacion = "avisos@empresa.co";
        config.ClaveNotificacion = "claveAvisos";
        config.ServicioCorreo = "127.0.0.1";
        config.PuertoServicio = servicio.port();
        config.Transporte.caFile = ca.caFile();
        config.Transporte.timeoutMs = 10000;
        TEnvioCorreo::Entorno entorno;
        entorno.Usuario = "ANA";
        entorno.LeerVariable = [this](const QString& k) { return variables.value(k); };
        entorno.Revelar = [](const QString&, const QString& guardado) { return guardado.mid(4); };  // "PROT" + clear
        entorno.PedirLoginCorreo = [this](QString& u, QString& c, QString& r) {
            ++dialogosLogin;
            if (cancelarLogin)
                return false;
            u = "usuario", c = "clave", r = loginSinRemitente ? "" : "ana@empresa.co";
            return true;
        };
        correo = std::make_unique<TEnvioCorreo>(entorno, config);
    }

    QString archivo(const QString& nombre, const QByteArray& contenido)
    {
        QFile f(dir.filePath(nombre));
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
        return f.fileName();
    }

    void cuentaCompleta()
    {
        correo->UsuarioCorreo = "usuario";
        correo->ClaveCorreo = "clave";
        correo->CorreoRemitente = "ana@empresa.co";
    }
};
} // namespace

TEST_F(EnvioCorreo, SinLoginUsaLaCuentaDeNotificacion)
{
    QString resultado;
    EXPECT_TRUE(correo->EnviarCorreo("127.0.0.9", "cliente@correo.co", "", "Factura", "Hola", archivo("f.pdf", "%PDF"),
                                     resultado, 1, false));
    EXPECT_EQ(resultado, " Mensaje enviado!!");
    ASSERT_EQ(notificacion.mails().size(), 1u);
    EXPECT_EQ(notificacion.mails()[0].from, "<avisos@empresa.co>");
    EXPECT_EQ(notificacion.loginUser(), "avisos@empresa.co");
    EXPECT_TRUE(notificacion.mails()[0].data.contains("application/pdf; name=\"f.pdf\""));
    EXPECT_EQ(dialogosLogin, 0);
}

TEST_F(EnvioCorreo, ServidorDeLosAjustesDelUsuario)
{
    cuentaCompleta();
    variables["GSERVIDORANA"] = "127.0.0.1";
    variables["GPUERTOANA"] = QString::number(propio.port());
    QString resultado;
    // The caller's server and port are replaced; recipients are a comma-separated list.
    EXPECT_TRUE(correo->EnviarCorreo("127.0.0.9", "a@x.co, b@y.co", "", "Asunto", "Cuerpo", "", resultado, 1, false))
        << resultado.toStdString();
    ASSERT_EQ(propio.mails().size(), 1u);
    EXPECT_TRUE(propio.mails()[0].overTls);  // STARTTLS since GCORREOSEGURO is not "S"
    EXPECT_EQ(propio.mails()[0].recipients, (QList<QByteArray>{"<a@x.co>", "<b@y.co>"}));
    EXPECT_EQ(propio.mails()[0].from, "<ana@empresa.co>");

    // With the server set but no port, the caller's server and port stand.
    variables.remove("GPUERTOANA");
    variables["GSERVIDORANA"] = "127.0.0.9";
    EXPECT_TRUE(correo->EnviarCorreo("127.0.0.1", "a@x.co", "", "Asunto", "Cuerpo", "", resultado, propio.port(), false));
    EXPECT_EQ(propio.mails().size(), 2u);

    // Implicit TLS asked for, against a server that only speaks STARTTLS: refused, with the client's text.
    variables["GCORREOSEGURO" "ANA"] = "S";
    EXPECT_FALSE(correo->EnviarCorreo("127.0.0.1", "a@x.co", "", "Asunto", "Cuerpo", "", resultado, propio.port(), false));
    EXPECT_FALSE(resultado.isEmpty());
    EXPECT_FALSE(resultado.contains("clave"));
    EXPECT_EQ(propio.mails().size(), 2u);
}

TEST_F(EnvioCorreo, PuertoNoNumericoAvisaYAborta)
{
    cuentaCompleta();
    struct Case {
        const char* clave;
        const char* valor;
        const char* aviso;
    };
    const Case cases[] = {{"GPUERTOANA", "58x", "Numero de puerto incorrecto."},
                          {"GPUERTOPROXANA", "80 80", "Numero de puerto proxy incorrecto."}};
    for (const Case& c : cases) {
        variables.clear();
        variables["GSERVIDORANA"] = variables["GSERVPROXANA"] = "127.0.0.1";
        variables["GPUERTOANA"] = variables["GPUERTOPROXANA"] = "25";
        variables[c.clave] = c.valor;
        QString resultado;
        EXPECT_THROW(correo->EnviarCorreo("", "a@x.co", "", "s", "b", "", resultado, 25, false), db::Abort);
        EXPECT_TRUE(dlg.shownExactly(dialogs::Kind::Warning, c.aviso));
        dlg.clear();
    }
    EXPECT_TRUE(propio.mails().empty());
}

TEST_F(EnvioCorreo, DialogoDeLoginCanceladoOIncompleto)
{
    cuentaCompleta();
    cancelarLogin = true;
    QString resultado = "previo";
    EXPECT_FALSE(correo->EnviarCorreo("127.0.0.1", "a@x.co", "", "s", "b", "", resultado, propio.port(), true));
    EXPECT_EQ(dialogosLogin, 1);  // shown although the account was complete
    EXPECT_TRUE(resultado.isEmpty());
    EXPECT_TRUE(correo->LoginCorreoCancelado);
    EXPECT_TRUE(correo->UsuarioCorreo.isEmpty());

    // The second account of the user, read from its settings, with an HTML body.
    cuentaCompleta();
    cancelarLogin = false;
    variables["GUSUARIOMAILHANA"] = "usuario";
    variables["GPASSWORDMAILHANA"] = "PROTclave";
    variables["GMAILHANA"] = "ventas@empresa.co";
    EXPECT_TRUE(correo->EnviarCorreoCuentaH("127.0.0.1", "a@x.co", "", "s", "<b>hola</b>", "", resultado, propio.port(),
                                            false, true));
    EXPECT_FALSE(correo->LoginCorreoCancelado);
    ASSERT_EQ(propio.mails().size(), 1u);
    EXPECT_EQ(propio.mails()[0].from, "<ventas@empresa.co>");
    EXPECT_TRUE(propio.mails()[0].data.contains("Content-Type: text/html; charset=UTF-8"));

    // A login typed without the sender address: nothing is sent.
    loginSinRemitente = true;
    EXPECT_FALSE(correo->EnviarCorreo("127.0.0.1", "a@x.co", "", "s", "b", "", resultado, propio.port(), true));
    EXPECT_EQ(resultado, "Falta de Parametros");
    EXPECT_EQ(propio.mails().size(), 1u);
}

TEST_F(EnvioCorreo, NotificacionConVariosAdjuntosPorStartTls)
{
    cuentaCompleta();
    const QStringList adjuntos{archivo("a.pdf", "A"), "", archivo("c.xml", "<c/>"), "", "", "", ""};
    QString resultado;
    EXPECT_TRUE(correo->EnviarCorreoNotificacion("127.0.0.1", "a@x.co", "", "s", "b", adjuntos, resultado, propio.port(), false));
    ASSERT_EQ(propio.mails().size(), 1u);
    const QByteArray data = propio.mails()[0].data;
    EXPECT_TRUE(data.contains("filename=\"a.pdf\""));
    EXPECT_TRUE(data.contains("filename=\"c.xml\""));
    EXPECT_LT(data.indexOf("a.pdf"), data.indexOf("c.xml"));
}

TEST_F(EnvioCorreo, ServicioDeCorreoJson)
{
    QString respuesta = "Email enviado con exito.";
    servicio.setHandler([&](const RecordedRequest&) { return ScriptedReply{200, {}, respuesta.toUtf8()}; });
    QStringList adjuntos(10);
    adjuntos[0] = archivo("uno.pdf", "111");
    adjuntos[2] = archivo("tres.pdf", "333");
    EXPECT_TRUE(correo->EnviaEmail("c@x.co", "Asunto", "linea \"uno\"\r\nlinea dos", adjuntos));

    const RecordedRequest sent = servicio.requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/Mail/SendMail");
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(sent.body,
              "{\"from\":\"\",\"to\":\"c@x.co\",\"subject\":\"Asunto\",\"body\":\"linea 'uno'<br>linea dos\","
              "\"attachmentKVR\":[{\"fileName\":\"uno.pdf\",\"fileExtension\":\".PDF\",\"fileBase64\":\"MTEx\"},"
              "{\"fileName\":\"tres.pdf\",\"fileExtension\":\".PDF\",\"fileBase64\":\"MzMz\"}],"
              "\"attachmentName\":\"Asunto\",\"displayName\":\"\",\"typeOriginEmail\":\"NOT\",\"bcc\":false,\"forward\":true}");
    EXPECT_TRUE(dlg.noMessages());

    for (const char* otra : {"EMAIL ENVIADO CON EXITO.", "Email enviado con exito. ", "Error: buzón lleno"}) {
        respuesta = otra;
        EXPECT_FALSE(correo->EnviaEmail("c@x.co", "A", "b", {})) << otra;
    }
    EXPECT_TRUE(dlg.noMessages());
}

TEST_F(EnvioCorreo, ServicioInalcanzableMuestraError)
{
    TConfigCorreo config;
    config.ServicioCorreo = "127.0.0.1";
    config.PuertoServicio = servicio.port();  // trusted by nobody: no CA given
    TEnvioCorreo sinConfianza({}, config);
    EXPECT_FALSE(sinConfianza.EnviaEmail("c@x.co", "A", "b", {}));
    EXPECT_TRUE(dlg.shownExactly(dialogs::Kind::Error, "Inconvenientes al conectar con la API !!!"));
    EXPECT_TRUE(servicio.requests().empty());
}
