#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using dialogs::Kind;
using testsupport::valor;

namespace {

const QString kFallo = QStringLiteral("No se pudo Sacar Copia de seguridad Automática.");

} // namespace

// The backup through the database service, in the embedded engine (empty server name).
class CopiaServicio : public ServicesFixture {
protected:
    // The demo company open as an opening leaves it, with the service copy as its kind.
    void abrir()
    {
        connectAdmin();
        connectCompany();
        GlobalC().CodigoEmpresa = DatosC().TEmpresas.field(QStringLiteral("CODIGO")).asString();
        GlobalC().TipoBackup = QStringLiteral("G");
        setSetting(QStringLiteral("GFECULCOP"), QStringLiteral("05/01/2020"));
    }
    QString ultimaCopia() { return valor(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = \"GFECULCOP\"")).toString(); }

    QStringList lineas;
    std::function<void(const QString&)> anotar = [this](const QString& l) { lineas << l; };
};

TEST_F(CopiaServicio, AutomaticCopyWritesTheBackupAndStampsTheDate)
{
    abrir();
    TGlobalC& g = GlobalC();
    QTemporaryDir carpeta;
    g.ClaveBD = QStringLiteral("clave-secreta-9");
    bool resultado = false;
    g.MostrarBackupLog = [&] { resultado = g.BackupServicio(anotar); };
    g.CopiaAutomaticaGBK(carpeta.path());

    ASSERT_TRUE(resultado) << qPrintable(dialogs().dump());
    EXPECT_FALSE(g.CopiaFallida);
    EXPECT_TRUE(g.BDCopia == companyPath()) << qPrintable(g.BDCopia);
    EXPECT_TRUE(g.ArchivoCopia.startsWith(QDir(carpeta.path()).filePath(QStringLiteral("Copia Aut. "))));
    EXPECT_TRUE(g.ArchivoCopia.endsWith(QStringLiteral(".GBK")));
    EXPECT_GT(QFileInfo(g.ArchivoCopia).size(), 0);
    // the service's own lines come first and the form's closing line last
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas.last(), QStringLiteral("Backup Terminado"));
    EXPECT_FALSE(lineas.join(u'\n').contains(g.ClaveBD));
    EXPECT_TRUE(dialogs().noMessages());

    g.FinalizarBackup();
    EXPECT_TRUE(DatosC().BDActual.isOpen());
    EXPECT_EQ(ultimaCopia(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(CopiaServicio, FailedBackupRaisesTheFlagAndKeepsTheDate)
{
    abrir();
    TGlobalC& g = GlobalC();
    QTemporaryDir carpeta;
    g.ClaveBD = QStringLiteral("clave-secreta-9");
    g.BDCopia = QDir(carpeta.path()).filePath(QStringLiteral("NO_EXISTE.GDB"));
    g.ArchivoCopia = QDir(carpeta.path()).filePath(QStringLiteral("Copia.GBK"));
    g.CopiaFallida = false;

    EXPECT_FALSE(g.BackupServicio(anotar));
    EXPECT_TRUE(g.CopiaFallida);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, kFallo));
    EXPECT_FALSE(lineas.contains(QStringLiteral("Backup Terminado")));
    for (const auto& m : dialogs().messages())
        EXPECT_FALSE(m.text.contains(g.ClaveBD));

    g.FinalizarBackup();
    EXPECT_TRUE(DatosC().BDActual.isOpen());
    EXPECT_EQ(ultimaCopia(), QStringLiteral("05/01/2020"));

    // another kind of copy leaves the company as it is
    g.TipoBackup = QStringLiteral("Z");
    g.CopiaFallida = false;
    g.FinalizarBackup();
    EXPECT_EQ(ultimaCopia(), QStringLiteral("05/01/2020"));
}

// The same backup through a Firebird server (the one the server-mode tests use).
TEST_F(CopiaServicio, BackupThroughTheServer)
{
    const QString servidor = qEnvironmentVariable("CONTABLE_TEST_SERVER");
    if (servidor.isEmpty())
        GTEST_SKIP() << "Sin servidor Firebird configurado (CONTABLE_TEST_SERVER)";
    TGlobalC& g = GlobalC();
    // a folder the server's own account may read and write
    QTemporaryDir carpeta;
    QFile::setPermissions(carpeta.path(), QFileDevice::Permissions(0x7777));
    const QString base = QDir(carpeta.path()).filePath(QStringLiteral("EMPRESA.GDB"));
    ASSERT_TRUE(QFile::copy(companyPath(), base));
    QFile::setPermissions(base, QFileDevice::Permissions(0x6666));
    g.Servidor = servidor;
    g.ClaveBD = qEnvironmentVariable("CONTABLE_TEST_SERVER_PASSWORD");
    g.BDCopia = base;
    g.ArchivoCopia = QDir(carpeta.path()).filePath(QStringLiteral("Copia Aut. EMPRESA.GBK"));
    EXPECT_TRUE(g.BackupServicio(anotar)) << qPrintable(dialogs().dump());
    EXPECT_FALSE(g.CopiaFallida);
    EXPECT_GT(QFileInfo(g.ArchivoCopia).size(), 0);
    EXPECT_EQ(lineas.last(), QStringLiteral("Backup Terminado"));

    dialogs().clear();
    g.BDCopia = QDir(carpeta.path()).filePath(QStringLiteral("NO_EXISTE.GDB"));
    EXPECT_FALSE(g.BackupServicio(anotar));
    EXPECT_TRUE(g.CopiaFallida);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, kFallo));
    for (const auto& m : dialogs().messages())
        EXPECT_FALSE(!g.ClaveBD.isEmpty() && m.text.contains(g.ClaveBD));
}
