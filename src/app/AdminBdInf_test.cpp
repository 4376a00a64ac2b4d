#include "app/AdminBdInf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString writeInf(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = QDir(dir.path()).filePath("ADMINBD.inf");
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
    return path;
}

QString startupError(const QString& path)
{
    try {
        app::readAdminBdInf(path);
    } catch (const app::StartupError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(AdminBdInf, ReadsKeysInAnyCaseTheLaterWinning)
{
    QTemporaryDir dir;
    const struct {
        QByteArray text;
        QString admin;        // relative to the folder when local
        bool predeterminado;
        QString empresa;
    } cases[] = {
        {"servidor= srvdatos \r\nrutabd=/datos/ADMIN.gdb\r\n", "SRVDATOS:/datos/ADMIN.gdb", true, ""},
        {"RUTABD=ADMIN.gdb\nEMPRESA=demo\n", "ADMIN.gdb", true, "DEMO"},
        {"RUTABD=uno.gdb\nRUTABD=dos.gdb\nPREDETERMINADO=N\nOTRA=1\n", "dos.gdb", false, ""},
        {"  PREDETERMINADO=s  \nSERVIDOR=127.0.0.1\nRUTABD=/d/A.gdb\n", "127.0.0.1:/d/A.gdb", true, ""},
        // The key must lead the line.
        {"RUTABD=a.gdb\n#SERVIDOR=x\n", "a.gdb", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const app::AdminBdInf inf = app::readAdminBdInf(writeInf(dir, c.text));
        const QString expected = c.admin.contains(':') ? c.admin : QDir(dir.path()).filePath(c.admin);
        EXPECT_EQ(inf.adminDatabase(), expected);
        EXPECT_EQ(inf.servidorPredeterminado, c.predeterminado);
        EXPECT_EQ(inf.empresa, c.empresa);
    }
}

TEST(AdminBdInf, FolderOrRelativePathsResolveBesideTheFile)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("datos");
    const app::AdminBdInf inf = app::readAdminBdInf(writeInf(dir, "SERVIDOR=\nRUTABD=datos\n"));
    EXPECT_EQ(inf.adminDatabase(), QDir(dir.path()).filePath("datos/ADMIN.gdb"));
    EXPECT_EQ(inf.companyDatabase("/srv/EMP.GDB"), "/srv/EMP.GDB");
    EXPECT_EQ(inf.companyDatabase("EMP.GDB"), QDir(dir.path()).filePath("datos/EMP.GDB"));

    app::AdminBdInf remote;
    remote.servidor = "SRV";
    remote.rutaBd = "/d/ADMIN.gdb";
    EXPECT_EQ(remote.companyDatabase("/d/EMP.GDB"), "SRV:/d/EMP.GDB");
}

TEST(AdminBdInf, MissingFileOrNoDatabaseIsAStartupError)
{
    QTemporaryDir dir;
    EXPECT_EQ(startupError(QDir(dir.path()).filePath("ADMINBD.inf")), "No se encontró el archivo ADMINBD.inf");
    EXPECT_EQ(startupError(writeInf(dir, "PREDETERMINADO=S\nRUTABD=\n")),
              "Parámetros Incorrectos del Archivo ADMINBD.inf");
}
