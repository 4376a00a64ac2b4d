#include "services/ui/U_CopRecEventoFS.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

using dialogs::Kind;

namespace {

class CopRecEventoFS : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        testsupport::qtApp();
        connectCompany();
        dialogo = std::make_unique<services::TCopRecEventoFS>(DatosC().BDActual);
        copia = QDir(workFolder()).filePath(QStringLiteral("copia.txt"));
    }
    void evento(const QString& nombre, const QString& fuente, const QString& concepto = QString(),
                const QString& compilado = QString())
    {
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT, COMPILADO) VALUES (?, ?, ?, ?)"),
                                  {nombre, concepto, fuente, compilado.isEmpty() ? QVariant() : QVariant(compilado)});
    }
    QString especifico(const QString& archivo) const { return QDir(dir()).filePath(QStringLiteral("Especificos/") + archivo); }
    static void escribir(const QString& ruta, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray leer(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
    }
    // NOMSCRIPT, CONCEPTO, CONSCRIPT and COMPILADO of every row, by name
    QStringList filas()
    {
        QStringList r;
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT NOMSCRIPT, CONCEPTO, CONSCRIPT, COMPILADO FROM SCRIPTS ORDER BY NOMSCRIPT"));
        q.open();
        for (; !q.eof(); q.next())
            r << QStringLiteral("%1|%2|%3|%4").arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                                                   q.field(3).asString());
        return r;
    }
    void opcionRecuperar(const QString& ruta, const QString& nombre = QString())
    {
        testsupport::click(dialogo.get(), QStringLiteral("RbRecuperar"));
        testsupport::find<QLineEdit>(dialogo.get(), QStringLiteral("EdRuta"))->setText(ruta);
        testsupport::find<QLineEdit>(dialogo.get(), QStringLiteral("EdNombre"))->setText(nombre);
    }

    std::unique_ptr<services::TCopRecEventoFS> dialogo;
    QString copia;
};

TEST_F(CopRecEventoFS, DefaultBackupName)
{
    const QDateTime momento(QDate(2026, 3, 7), QTime(9, 5));
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("/datos/EMPRESA.GDB"), QStringLiteral("Eventos-EMPRESA-20260307-0905.txt")},
        {QStringLiteral("127.0.0.1:/datos/demo.gdb"), QStringLiteral("Eventos-demo-20260307-0905.txt")},
        {QStringLiteral("C:\\Datos\\Emp.Gdb"), QStringLiteral("Eventos-Emp-20260307-0905.txt")},
        {QStringLiteral("/datos/emp.fdb"), QStringLiteral("Eventos-emp.fdb-20260307-0905.txt")},
        {QStringLiteral("/datos/EMP.GDB.GDB"), QStringLiteral("Eventos-EMP.GDB-20260307-0905.txt")},
    };
    for (const auto& [bd, esperado] : casos)
        EXPECT_EQ(services::TCopRecEventoFS::NombreCopia(QStringLiteral("/copias"), bd, momento),
                  QStringLiteral("/copias/") + esperado) << bd.toStdString();
}

TEST_F(CopRecEventoFS, TheOptionsSwitchTheFileButtonAndTheEventGroup)
{
    auto* ruta = testsupport::find<QLineEdit>(dialogo.get(), QStringLiteral("EdRuta"));
    auto* grupo = testsupport::find<QGroupBox>(dialogo.get(), QStringLiteral("GbRecuperarEvento"));
    auto* boton = testsupport::findWidget(dialogo.get(), QStringLiteral("BtnArchivo"));
    dialogo->show();
    EXPECT_TRUE(testsupport::find<QRadioButton>(dialogo.get(), QStringLiteral("RbCopia"))->isChecked());
    const QString base = QFileInfo(companyPath()).completeBaseName();
    EXPECT_TRUE(QFileInfo(ruta->text()).fileName().startsWith(QStringLiteral("Eventos-") + base + QLatin1Char('-')))
        << ruta->text().toStdString();
    EXPECT_FALSE(boton->isVisible());
    EXPECT_FALSE(grupo->isEnabled());

    testsupport::click(dialogo.get(), QStringLiteral("RbRecuperar"));
    EXPECT_TRUE(boton->isVisible());
    EXPECT_TRUE(grupo->isEnabled());
    dialogo->elegirArchivo = [] { return QStringLiteral("/otra/copia.txt"); };
    testsupport::click(dialogo.get(), QStringLiteral("BtnArchivo"));
    EXPECT_EQ(ruta->text(), QStringLiteral("/otra/copia.txt"));

    // back to the copy: a path already there stays
    testsupport::click(dialogo.get(), QStringLiteral("RbCopia"));
    EXPECT_EQ(ruta->text(), QStringLiteral("/otra/copia.txt"));
    ruta->clear();
    testsupport::click(dialogo.get(), QStringLiteral("RbCopia"));
    EXPECT_FALSE(ruta->text().isEmpty());

    // restoring from a file that is not there
    opcionRecuperar(QDir(workFolder()).filePath(QStringLiteral("no_esta.txt")));
    testsupport::click(dialogo.get(), QStringLiteral("BtnAceptar"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Archivo No Existe.")));
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(dialogo->focusWidget(), ruta);
}

TEST_F(CopRecEventoFS, TheCopyHasTheEventsThenTheCompanyFiles)
{
    evento(QStringLiteral("EV1"), QStringLiteral("begin\n  x;\nend."), QStringLiteral("no viaja"), QStringLiteral("tampoco"));
    evento(QStringLiteral("EV2"), QStringLiteral("begin end.\r\n"));
    escribir(especifico(QStringLiteral("MENU.txt")), "Entrada 1\r\nEntrada 2\r\n");
    escribir(especifico(QStringLiteral("SCRIPKVR.txt")), "");  // empty: left out
    testsupport::find<QLineEdit>(dialogo.get(), QStringLiteral("EdRuta"))->setText(copia);
    dialogo->show();
    testsupport::click(dialogo.get(), QStringLiteral("BtnAceptar"));

    EXPECT_EQ(leer(copia), QByteArray("**EVENTO:EV1**\r\n \r\nbegin\r\n  x;\r\nend.\r\n\r\n"
                                      "**EVENTO:EV2**\r\n \r\nbegin end.\r\n\r\n"
                                      "**MENU**\r\n\r\nEntrada 1\r\nEntrada 2\r\n\r\n"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Copia Realizada.")));
    ASSERT_EQ(dialogs().progresses().size(), 1u);
    const auto& p = *dialogs().progresses()[0];
    EXPECT_EQ(p.caption, QStringLiteral("Realizando Copia..."));
    EXPECT_EQ(p.maximum, 2);
    EXPECT_EQ(p.position, 2);
    EXPECT_TRUE(p.finished);
    EXPECT_FALSE(dialogo->isVisible());
}

// Backup, then restore into an empty table and folder: the events and the files come back as they were.
TEST_F(CopRecEventoFS, RestoreGivesBackWhatTheCopyTook)
{
    for (const bool conArchivos : {false, true}) {
        SCOPED_TRACE(conArchivos ? "con archivos" : "sin archivos");
        DatosC().BDActual.execute(QStringLiteral("DELETE FROM SCRIPTS"));
        QDir(QDir(dir()).filePath(QStringLiteral("Especificos"))).removeRecursively();
        dialogs().clear();
        evento(QStringLiteral("PRIMERO"), QStringLiteral("begin\n  KVR_GE_Retorna('ñandú');\n\nend."));
        evento(QStringLiteral("Mixto"), QStringLiteral("  // línea con blanco al inicio\n\nbegin end."));
        evento(QStringLiteral("ULTIMO"), QStringLiteral("begin end."));
        const QByteArray menu = "[Menu]\r\nOpcion=EVENTO1\r\n\r\nÚltima\r\n";
        const QByteArray lista = "uno\r\ndos\r\n";
        if (conArchivos) {
            escribir(especifico(QStringLiteral("MENU.txt")), menu);
            escribir(especifico(QStringLiteral("SCRIPKVR.txt")), lista);
        }
        const QStringList antes = filas();
        dialogo->HacerCopia(copia);
        if (!conArchivos) {
            EXPECT_TRUE(leer(copia).endsWith("**EVENTO:ULTIMO**\r\n \r\nbegin end.\r\n\r\n"));
        }

        DatosC().BDActual.execute(QStringLiteral("DELETE FROM SCRIPTS"));
        QDir(QDir(dir()).filePath(QStringLiteral("Especificos"))).removeRecursively();
        opcionRecuperar(copia);
        EXPECT_TRUE(dialogo->Aceptar());
        EXPECT_EQ(filas(), antes);
        if (conArchivos) {
            EXPECT_EQ(leer(especifico(QStringLiteral("MENU.txt"))), menu);
            EXPECT_EQ(leer(especifico(QStringLiteral("SCRIPKVR.txt"))), lista);
        } else {
            EXPECT_FALSE(QFile::exists(especifico(QStringLiteral("MENU.txt"))));
        }
        EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Copia Recuperada con Exito.")));
        ASSERT_EQ(dialogs().progresses().size(), 2u);
        EXPECT_EQ(dialogs().progresses()[1]->caption, QStringLiteral("Recuperando Copia..."));
        EXPECT_TRUE(dialogs().progresses()[1]->finished);
    }
}

TEST_F(CopRecEventoFS, RestoreAsksBeforeReplacingAndKeepsDescriptionAndCompiledForm)
{
    evento(QStringLiteral("EV1"), QStringLiteral("viejo 1"), QStringLiteral("desc 1"), QStringLiteral("comp 1"));
    evento(QStringLiteral("ev2"), QStringLiteral("viejo 2"), QStringLiteral("desc 2"));
    escribir(copia, "cabecera que no es de ningun evento\r\n"
                    "**EVENTO:EV1**\r\n \r\nnuevo 1\r\n\r\n"
                    "**EVENTO:EV2**\r\n \r\nnuevo 2\r\n\r\n"
                    "**EVENTO:EV3**\r\n \r\nnuevo 3\r\n\r\n");
    dialogs().answerConfirm(true, QStringLiteral("El evento EV1 Ya Existe. Desea reemplazarlo?"));
    dialogs().answerConfirm(false, QStringLiteral("El evento EV2 Ya Existe. Desea reemplazarlo?"));
    opcionRecuperar(copia);
    EXPECT_TRUE(dialogo->Aceptar());
    dialogs().verifyAllAnswered();
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("EV1|desc 1|nuevo 1|comp 1"), QStringLiteral("EV3||nuevo 3|"),
                                    QStringLiteral("ev2|desc 2|viejo 2|")}));
}

TEST_F(CopRecEventoFS, RestoreOfOneEventStillRestoresTheCompanyFiles)
{
    escribir(especifico(QStringLiteral("MENU.txt")), "existente\r\n");
    escribir(copia, "**EVENTO:UNO**\r\n \r\nbegin\r\n  // **MENU** en una línea del script\r\nend.\r\n\r\n"
                    "**EVENTO:DOS**\r\n \r\ndos\r\n\r\n"
                    "**EVENTO:**\r\n \r\nsin nombre\r\n\r\n"
                    "**SCRIPKVR**\r\n\r\nlista\r\n**MENU**\r\n\r\nmenu nuevo\r\n**SCRIPKVR**\r\notra linea\r\n\r\n");
    opcionRecuperar(copia, QStringLiteral("uno"));
    EXPECT_TRUE(dialogo->Aceptar());
    // the event's text ends at the line holding a marker; the section copies from there
    EXPECT_EQ(filas(), QStringList{QStringLiteral("UNO||begin|")});
    EXPECT_EQ(leer(especifico(QStringLiteral("MENU.txt"))), QByteArray("existente\r\n\r\nend.\r\n\r\nmenu nuevo\r\n"));
    EXPECT_EQ(leer(especifico(QStringLiteral("SCRIPKVR.txt"))), QByteArray("lista\r\n\r\notra linea\r\n"));
}

TEST_F(CopRecEventoFS, AHostileEventNameInTheFileIsRefused)
{
    escribir(copia, "**EVENTO:../../etc/passwd**\r\n \r\nmalo\r\n\r\n"
                    "**EVENTO:NOMBRE_DE_MAS_DE_VEINTE_CARACTERES**\r\n \r\nlargo\r\n\r\n"
                    "**EVENTO:BUENO**\r\n \r\nbien\r\n\r\n");
    opcionRecuperar(copia);
    EXPECT_TRUE(dialogo->Aceptar());
    EXPECT_EQ(filas(), QStringList{QStringLiteral("BUENO||bien|")});
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Nombre de evento no válido en la copia: ../../etc/passwd")));
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("NOMBRE_DE_MAS_DE_VEINTE_CARACTERES")));
    EXPECT_FALSE(QFile::exists(QDir(dir()).filePath(QStringLiteral("etc/passwd"))));
}

} // namespace
