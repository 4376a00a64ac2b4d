#include "services/ui/U_EjecutarScriptArchivo.h"

#include "script/Interpreter.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

using dialogs::Kind;

namespace {

class EjecutarScriptArchivo : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        testsupport::qtApp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        dialogo = std::make_unique<services::TEjecutarScriptarchivo>();
    }
    QString archivo(const QString& nombre, const QByteArray& contenido)
    {
        const QString ruta = QDir(workFolder()).filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    void llenar(const QString& ruta, const QString& nombre, const QString& parametro1 = QString())
    {
        testsupport::find<QLineEdit>(dialogo.get(), QStringLiteral("EdRuta"))->setText(ruta);
        testsupport::find<QLineEdit>(dialogo.get(), QStringLiteral("EdNombre"))->setText(nombre);
        testsupport::find<QLineEdit>(dialogo.get(), QStringLiteral("EdParametro1"))->setText(parametro1);
    }
    QVariant columna(const QString& col, const QString& nombre)
    {
        return testsupport::valor(QStringLiteral("SELECT ") + col + QStringLiteral(" FROM SCRIPTS WHERE NOMSCRIPT = :P0"), {nombre});
    }

    std::unique_ptr<services::TEjecutarScriptarchivo> dialogo;
};

TEST_F(EjecutarScriptArchivo, StoresTheFileInCapitalsAndRunsIt)
{
    const QString ruta = archivo(QStringLiteral("evento.txt"),
                                 "begin\r\n  KVR_GE_Retorna('hola ' + KVR_GE_LeeParam(1));\r\nend.\r\n");
    llenar(ruta, QStringLiteral("DESDE_ARCHIVO"), QStringLiteral("uno"));
    dialogo->show();
    EXPECT_TRUE(dialogo->Ejecutar());
    EXPECT_FALSE(dialogo->isVisible());
    // the literal was upper-cased with the rest of the text
    EXPECT_EQ(GlobalC().RetornoEvento, QStringLiteral("HOLA uno"));
    EXPECT_EQ(columna(QStringLiteral("CONSCRIPT"), QStringLiteral("DESDE_ARCHIVO")).toString(),
              QStringLiteral("BEGIN\n  KVR_GE_RETORNA('HOLA ' + KVR_GE_LEEPARAM(1));\nEND.\n"));
    EXPECT_EQ(columna(QStringLiteral("CONCEPTO"), QStringLiteral("DESDE_ARCHIVO")).toString(), QStringLiteral("DESDE_ARCHIVO"));

    // the same name again: the row takes the new text (whatever the letter case typed)
    llenar(archivo(QStringLiteral("otro.txt"), "begin KVR_GE_Retorna('otro'); end."), QStringLiteral("desde_archivo"));
    EXPECT_TRUE(dialogo->Ejecutar());
    EXPECT_EQ(GlobalC().RetornoEvento, QStringLiteral("OTRO"));
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS")).toInt(), 1);
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(EjecutarScriptArchivo, ARowWithACompiledFormGoesOnRunningIt)
{
    script::Interpreter compilador;
    compilador.addFunction(QStringLiteral("procedure KVR_GE_Retorna(valor: String)"),
                           [](const QString&, std::vector<script::Value>&) { return script::Value(); });
    compilador.setSource(QStringLiteral("begin KVR_GE_Retorna('compilado'); end."));
    ASSERT_TRUE(compilador.compile());
    const QString compilado = compilador.compiledForm();
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT, COMPILADO) VALUES (?, ?, ?, ?)"),
                              {QStringLiteral("EV"), QStringLiteral("descripción"), QStringLiteral("begin end."), compilado});

    llenar(archivo(QStringLiteral("ev.txt"), "begin KVR_GE_Retorna('archivo'); end."), QStringLiteral("EV"));
    EXPECT_TRUE(dialogo->Ejecutar());
    EXPECT_EQ(GlobalC().RetornoEvento, QStringLiteral("compilado"));
    EXPECT_EQ(columna(QStringLiteral("CONSCRIPT"), QStringLiteral("EV")).toString(),
              QStringLiteral("BEGIN KVR_GE_RETORNA('ARCHIVO'); END.\n"));
    EXPECT_EQ(columna(QStringLiteral("COMPILADO"), QStringLiteral("EV")).toString(), compilado);
    EXPECT_EQ(columna(QStringLiteral("CONCEPTO"), QStringLiteral("EV")).toString(), QStringLiteral("descripción"));
}

TEST_F(EjecutarScriptArchivo, RefusesWithoutPathFileOrName)
{
    const QString existe = archivo(QStringLiteral("bueno.txt"), "begin KVR_GE_Retorna('corrió'); end.");
    const QString falta = QDir(workFolder()).filePath(QStringLiteral("falta.txt"));
    struct Caso {
        QString ruta, nombre, mensaje;
    };
    const Caso casos[] = {
        {QString(), QStringLiteral("EV"), QStringLiteral("Debe asignar la ruta del Archivo a Importar")},
        {falta, QStringLiteral("EV"), QStringLiteral("No Existe el Archivo ") + falta + QStringLiteral(", no se puede Importar")},
        {workFolder(), QStringLiteral("EV"), QStringLiteral("No Existe el Archivo ") + workFolder() + QStringLiteral(", no se puede Importar")},
        {existe, QStringLiteral("  "), QStringLiteral("Debe asignar el nombre al evento")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        dialogs().clear();
        llenar(c.ruta, c.nombre);
        dialogo->show();
        EXPECT_FALSE(dialogo->Ejecutar());
        EXPECT_FALSE(dialogo->isVisible());
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, c.mensaje));
    }
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS")).toInt(), 0);
    EXPECT_TRUE(GlobalC().RetornoEvento.isEmpty());
}

TEST_F(EjecutarScriptArchivo, OnlyUsersHoldingAdmMayOpenIt)
{
    EXPECT_TRUE(services::TEjecutarScriptarchivo::PermisoAbrir());
    EXPECT_TRUE(dialogs().noMessages());
    addUser(QStringLiteral("CAJERO"));
    loginAs(QStringLiteral("CAJERO"));
    EXPECT_FALSE(services::TEjecutarScriptarchivo::PermisoAbrir());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Usuario no Tiene Permiso para Ingresar")));
}

TEST_F(EjecutarScriptArchivo, TheFileButtonFillsThePath)
{
    dialogo->elegirArchivo = [] { return QStringLiteral("/tmp/elegido.txt"); };
    testsupport::click(dialogo.get(), QStringLiteral("BtnArchivo"));
    EXPECT_EQ(testsupport::find<QLineEdit>(dialogo.get(), QStringLiteral("EdRuta"))->text(), QStringLiteral("/tmp/elegido.txt"));
    dialogo->elegirArchivo = [] { return QString(); };  // cancelled
    testsupport::click(dialogo.get(), QStringLiteral("BtnArchivo"));
    EXPECT_EQ(testsupport::find<QLineEdit>(dialogo.get(), QStringLiteral("EdRuta"))->text(), QStringLiteral("/tmp/elegido.txt"));
}

} // namespace
