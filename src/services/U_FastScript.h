#pragma once

#include "script/Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The object `FastScript` that every script finds in its global unit from start-up: the editor's
// components the script library works with (the ODBC database and its two query areas, the DBF
// query and table, the plain SMTP component, the report designer's defaults, and the editor's memo
// and status lines). Each component is the very state the library functions use, so a script that
// opens FastScript.QOdbc sees the rows of ODBC area 1, and KVR_ES_SendMail leaves its host in
// FastScript.NMSMTP.
namespace services {

class OdbcScript;
class DbfScript;

// The plain SMTP component: port 25, no login, MIME attachments, plain text in "us-ascii"; the
// message's fields are cleared after a send unless ClearParams is off.
class SmtpScript {
public:
    QString host;
    int puerto = 25;
    QString usuario;  // the name given at the greeting; the component never logs in
    QString juegoCaracteres = QStringLiteral("us-ascii");
    QString subtipo = QStringLiteral("plain");
    QString codificacion = QStringLiteral("MIME");
    bool limpiarParametros = true;
    int tiempoEspera = 30000;  // milliseconds

    struct Mensaje {
        QString nombreRemitente, remitente, responderA, asunto;
        QStringList para, copia, copiaOculta, adjuntos, cuerpo;
    } mensaje;

    bool conectado() const { return conectado_; }
    // Each raises ScriptError with a clear text; `aviso` gets the progress texts.
    void conectar();
    void desconectar();
    void enviar();

    std::function<void(const QString&)> aviso;

private:
    bool conectado_ = false;
};

class ComponentesFastScript {
public:
    ComponentesFastScript(std::shared_ptr<OdbcScript> odbc, std::shared_ptr<DbfScript> dbf, std::function<bool()> restringido);

    SmtpScript smtp;
    QString titulo = QStringLiteral("Editor de Eventos Personalizados");  // the SMTP progress shows here
    QStringList memo, status;
    // Shows the editor (modal or not); installed where there is a screen.
    std::function<void(bool modal)> mostrar;

    // The script object, the same one for every run.
    std::shared_ptr<script::Object> objeto();

    std::shared_ptr<OdbcScript> odbc;
    std::shared_ptr<DbfScript> dbf;
    std::function<bool()> restringido;

private:
    std::shared_ptr<script::Object> objeto_;
};

} // namespace services
