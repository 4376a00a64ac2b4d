#include "net/Zip.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryFile>

#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace net {

namespace {
NetError damaged()
{
    return NetError(ErrorKind::Protocol, QStringLiteral("El archivo ZIP está dañado."));
}

bool safeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) || name.contains(QLatin1Char(':'))
        || name.contains(QChar(0)))
        return false;
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}
} // namespace

QByteArray zipFiles(const ZipEntries& entries)
{
    // minizip writes to files; the archive holds only what the caller is about to send anyway.
    QTemporaryFile temp;
    if (!temp.open())
        throw NetError(ErrorKind::Other, QStringLiteral("No se pudo crear el archivo ZIP."));
    const QByteArray path = QFile::encodeName(temp.fileName());
    temp.close();
    zipFile zip = zipOpen64(path.constData(), APPEND_STATUS_CREATE);
    if (!zip)
        throw NetError(ErrorKind::Other, QStringLiteral("No se pudo crear el archivo ZIP."));
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& [name, data] : entries) {
        if (!safeName(name)) {
            zipClose(zip, nullptr);
            throw NetError(ErrorKind::Input, QStringLiteral("Nombre no válido dentro del ZIP: %1").arg(name));
        }
        zip_fileinfo info{};
        info.tmz_date = {uInt(now.time().second()), uInt(now.time().minute()), uInt(now.time().hour()),
                         uInt(now.date().day()), uInt(now.date().month() - 1), uInt(now.date().year())};
        const QByteArray entryName = name.toUtf8();
        if (zipOpenNewFileInZip4_64(zip, entryName.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                    0, 1 << 11 /* names in UTF-8 */, 1) != ZIP_OK
            || zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) != ZIP_OK
            || zipCloseFileInZip(zip) != ZIP_OK) {
            zipClose(zip, nullptr);
            throw NetError(ErrorKind::Other, QStringLiteral("No se pudo crear el archivo ZIP."));
        }
    }
    zipClose(zip, nullptr);
    QFile file(temp.fileName());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

ZipEntries unzipFiles(const QByteArray& archive, qint64 maxTotalBytes)
{
    QTemporaryFile temp;
    if (!temp.open() || temp.write(archive) != archive.size())
        throw NetError(ErrorKind::Other, QStringLiteral("No se pudo leer el archivo ZIP."));
    temp.close();
    unzFile zip = unzOpen64(QFile::encodeName(temp.fileName()).constData());
    if (!zip)
        throw damaged();
    ZipEntries out;
    qint64 total = 0;
    auto fail = [&](NetError e) {
        unzClose(zip);
        throw e;
    };
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[1024] = {};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            fail(damaged());
        const QString entry = (info.flag & (1 << 11)) ? QString::fromUtf8(name) : QString::fromLatin1(name);
        if (entry.endsWith(QLatin1Char('/')))
            continue;  // folders come with their files
        if (!safeName(entry))
            fail(NetError(ErrorKind::Protocol, QStringLiteral("Nombre no permitido dentro del ZIP: %1").arg(entry)));
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            fail(damaged());
        QByteArray data;
        char chunk[65536];
        for (int n; (n = unzReadCurrentFile(zip, chunk, sizeof chunk)) != 0;) {
            if (n < 0) {
                unzCloseCurrentFile(zip);
                fail(damaged());
            }
            total += n;
            // Counted as it inflates: the sizes the archive declares may lie.
            if (total > maxTotalBytes) {
                unzCloseCurrentFile(zip);
                fail(NetError(ErrorKind::Limit, QStringLiteral("El contenido del ZIP excede el tamaño permitido.")));
            }
            data.append(chunk, n);
        }
        if (unzCloseCurrentFile(zip) != UNZ_OK)
            fail(damaged());  // CRC mismatch
        out.append({entry, data});
    }
    unzClose(zip);
    if (out.isEmpty() && !archive.startsWith("PK"))
        throw damaged();
    return out;
}

} // namespace net
