#include "app/AdminBdInf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace app {

namespace {

// Local paths are taken relative to the start-up file's folder, where the program runs.
QString localPath(const QString& path, const QDir& base)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(base.absoluteFilePath(path));
}

} // namespace

QString AdminBdInf::adminDatabase() const
{
    return servidor.isEmpty() ? rutaBd : servidor + QLatin1Char(':') + rutaBd;
}

QString AdminBdInf::companyDatabase(const QString& archivo) const
{
    if (!servidor.isEmpty())
        return servidor + QLatin1Char(':') + archivo;
    return localPath(archivo, QFileInfo(rutaBd).absoluteDir());
}

AdminBdInf readAdminBdInf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw StartupError(QStringLiteral("No se encontró el archivo ADMINBD.inf"));

    AdminBdInf inf;
    // Files written on Windows hold Windows-1252; ours hold UTF-8.
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        const QString upper = line.toUpper();
        auto value = [&](const char* key) { return line.mid(int(qstrlen(key))).trimmed(); };
        if (upper.startsWith(QLatin1String("SERVIDOR=")))
            inf.servidor = value("SERVIDOR=").toUpper();
        // Paths keep their case: file names are case-sensitive here.
        else if (upper.startsWith(QLatin1String("RUTABD=")))
            inf.rutaBd = value("RUTABD=");
        else if (upper.startsWith(QLatin1String("PREDETERMINADO=")))
            inf.servidorPredeterminado = value("PREDETERMINADO=").toUpper() == QLatin1String("S");
        else if (upper.startsWith(QLatin1String("EMPRESA=")))
            inf.empresa = value("EMPRESA=").toUpper();
    }
    if (inf.servidor.isEmpty() && inf.rutaBd.isEmpty())
        throw StartupError(QStringLiteral("Parámetros Incorrectos del Archivo ADMINBD.inf"));
    if (inf.servidor.isEmpty()) {
        inf.rutaBd = localPath(inf.rutaBd, QFileInfo(path).absoluteDir());
        // A folder names the installation's folder, which holds "ADMIN.gdb".
        if (QFileInfo(inf.rutaBd).isDir())
            inf.rutaBd = QDir(inf.rutaBd).filePath(QStringLiteral("ADMIN.gdb"));
    }
    return inf;
}

} // namespace app
