#include "app/ui/U_LogBackupRestore.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LogBackupRestore : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        testsupport::qtApp();
        connectAdmin();
        connectCompany();
        GlobalC().CodigoEmpresa = DatosC().TEmpresas.field(QStringLiteral("CODIGO")).asString();
        setSetting(QStringLiteral("GFECULCOP"), QStringLiteral("05/01/2020"));
    }
    QString ultimaCopia()
    {
        return testsupport::valor(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = \"GFECULCOP\"")).toString();
    }
};

// The opening's automatic copy reaches the form through the hook, the form lists the service's
// lines, and closing it reconnects the company and stamps the copy date.
TEST_F(LogBackupRestore, AutomaticCopyShowsTheLogAndStampsOnClose)
{
    TGlobalC& g = GlobalC();
    g.TipoBackup = QStringLiteral("G");
    g.ClaveBD = QStringLiteral("clave-secreta-9");
    app::TLogBackupRestore::registrar();
    ASSERT_TRUE(bool(g.MostrarBackupLog));
    QTemporaryDir carpeta;
    QString titulo;
    testsupport::onNextModal(
        [&](QWidget* w) {
            titulo = w->windowTitle();
            // asked to close at once: it closes when the copy is over
            static_cast<QDialog*>(w)->reject();
        },
        60000);
    g.CopiaAutomaticaGBK(carpeta.path());
    g.MostrarBackupLog = nullptr;
    app::TLogBackupRestore* forma = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("TLogBackupRestore"))
            forma = static_cast<app::TLogBackupRestore*>(w);
    ASSERT_TRUE(forma);
    EXPECT_FALSE(forma->isVisible());
    const QString ruta = forma->lblRuta()->text();
    const QString log = forma->memoLog()->toPlainText();
    delete forma;

    EXPECT_EQ(titulo, QStringLiteral("Backup"));
    EXPECT_EQ(ruta, QStringLiteral("Realizando Copia de Seguridad Automática en: \nServidor: \nRuta: ") + g.ArchivoCopia);
    EXPECT_TRUE(log.endsWith(QStringLiteral("Backup Terminado"))) << qPrintable(log);
    EXPECT_FALSE(log.contains(g.ClaveBD) || ruta.contains(g.ClaveBD));
    EXPECT_FALSE(g.CopiaFallida);
    EXPECT_GT(QFileInfo(g.ArchivoCopia).size(), 0);
    EXPECT_TRUE(DatosC().BDActual.isOpen());
    EXPECT_EQ(ultimaCopia(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(LogBackupRestore, FailedBackupWarnsAndLeavesTheDate)
{
    TGlobalC& g = GlobalC();
    g.TipoBackup = QStringLiteral("G");
    QTemporaryDir carpeta;
    g.BDCopia = carpeta.filePath(QStringLiteral("NO_EXISTE.GDB"));
    g.ArchivoCopia = carpeta.filePath(QStringLiteral("Copia.GBK"));
    app::TLogBackupRestore forma;
    EXPECT_FALSE(forma.Backup());
    EXPECT_TRUE(g.CopiaFallida);
    EXPECT_TRUE(dialogs().shown(dialogs::Kind::Warning, QStringLiteral("No se pudo Sacar Copia de seguridad Automática.")));
    EXPECT_FALSE(forma.memoLog()->toPlainText().contains(QStringLiteral("Backup Terminado")));
    forma.close();
    EXPECT_TRUE(DatosC().BDActual.isOpen());
    EXPECT_EQ(ultimaCopia(), QStringLiteral("05/01/2020"));
}

} // namespace
