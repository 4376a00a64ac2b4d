#include "services/U_GlobalC.h"

#include "services/U_DatosC.h"

#include "dialogs/Dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <minizip/zip.h>

namespace {

// Zips one file under its own name; false on any failure (the partial archive is removed).
bool comprimir(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray targetName = QFile::encodeName(target);
    zipFile zf = zipOpen64(targetName.constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    bool ok = zipOpenNewFileInZip64(zf, QFileInfo(source).fileName().toUtf8().constData(), nullptr, nullptr, 0, nullptr, 0,
                                    nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1)
        == ZIP_OK;
    QByteArray chunk;
    while (ok && !(chunk = in.read(1 << 20)).isEmpty())
        ok = zipWriteInFileInZip(zf, chunk.constData(), unsigned(chunk.size())) == ZIP_OK;
    ok = zipCloseFileInZip(zf) == ZIP_OK && ok;
    ok = zipClose(zf, nullptr) == ZIP_OK && ok;
    if (!ok)
        QFile::remove(target);
    return ok;
}

} // namespace

// The compressed copy of a company database kept on this machine: the database file is zipped
// into "Copias" under the copy folder while the company connection is closed, so the copy is
// consistent. A database on a server is copied by the database service instead.
void TGlobalC::copiaComprimida()
{
    TDatosC& d = DatosC();
    const QString param = d.BDActual.params().database;
    const QString folder = LeerVariable(QStringLiteral("GRUTACOPIAS")).trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        dialogs::current().warning(QStringLiteral("No se puede Sacar Copia Automática. \nNo existe la Carpeta ") + folder);
        return;
    }
    const QString copias = QDir(folder).filePath(QStringLiteral("Copias"));
    if (!QDir().mkpath(copias)) {
        dialogs::current().warning(QStringLiteral("No se pudo crear la Carpeta ") + copias
                                   + QStringLiteral("\\. Posiblemente la carpeta Ledgora no esté compartida Totalmente"));
        return;
    }
    QString name = QFileInfo(param).fileName();
    if (name.endsWith(QLatin1String(".GDB"), Qt::CaseInsensitive))
        name.chop(4);
    const QDateTime now = QDateTime::currentDateTime();
    const QString target = QDir(copias).filePath(QStringLiteral("Copia Aut. ") + name + QLatin1Char('-')
                                                 + now.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-')
                                                 + now.toString(QStringLiteral("HHmm")) + QStringLiteral(".ZIP"));
    if (param.contains(QLatin1Char(':')) || !QFileInfo::exists(param)) {
        dialogs::current().warning(QStringLiteral("No se pudo Sacar copia de ") + param + QStringLiteral(" a ") + target
                                   + QStringLiteral("\n\nDebe Compartir la Carpeta Donde se encuentre la Base de Datos o "
                                                    "Verificar que ningun usuario este trabajando. "));
        return;
    }
    const db::ConnectionParams params = d.BDActual.params();
    TDatosC::Desconectar(d.BDActual);
    const bool ok = comprimir(param, target);
    TDatosC::Conectar(d.BDActual, params.database, ClaveBD);
    if (!ok) {
        dialogs::current().warning(QStringLiteral("No se pudo Sacar copia de ") + param + QStringLiteral(" a ") + target
                                   + QStringLiteral("\n\nDebe Compartir la Carpeta Donde se encuentre la Base de Datos o "
                                                    "Verificar que ningun usuario este trabajando. "));
        return;
    }
    GrabarVariable(QStringLiteral("GFECULCOP"), QDate::currentDate().toString(FormatoFechaCorta));
}
