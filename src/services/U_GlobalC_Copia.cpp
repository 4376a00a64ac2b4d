#include "services/U_GlobalC.h"

#include "services/U_DatosC.h"

#include "dialogs/Dialogs.h"

#include <QDateTime>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <firebird/Interface.h>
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

// The engine's text (a service line or an error) as shown: UTF-8 when it is valid, else Windows-1252.
QString textoMotor(const char* data, qsizetype size)
{
    const QByteArray bytes(data, size);
    QString s = QString::fromUtf8(bytes);
    if (s.contains(QChar::ReplacementCharacter))
        s = QString::fromLatin1(bytes);
    return s;
}

QString textoErrorGlobalCCopia(Firebird::IStatus* status)
{
    char buffer[2048];
    Firebird::IUtil* util = Firebird::fb_get_master_interface()->getUtilInterface();
    const unsigned n = util->formatStatus(buffer, sizeof(buffer), status);
    return textoMotor(buffer, qsizetype(std::min<size_t>(n, sizeof(buffer) - 1)));
}

// Runs the backup through the service manager of `servidor` (in-process when empty) and hands every
// output line to `linea`; returns the engine's error text, empty on success.
QString backupPorServicio(const QString& servidor, const QString& clave, const QString& base, const QString& archivo,
                          const std::function<void(const QString&)>& linea)
{
    using namespace Firebird;
    IMaster* master = Firebird::fb_get_master_interface();
    IUtil* util = master->getUtilInterface();
    ThrowStatusWrapper status(master->getStatus());
    IProvider* provider = nullptr;
    IService* service = nullptr;
    IXpbBuilder* attach = nullptr;
    IXpbBuilder* start = nullptr;
    QString error;
    try {
        provider = master->getDispatcher();
        attach = util->getXpbBuilder(&status, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        attach->insertString(&status, isc_spb_user_name, "SYSDBA");
        if (!clave.isEmpty())
            attach->insertString(&status, isc_spb_password, clave.toUtf8().constData());
        const QByteArray nombre = servidor.trimmed().isEmpty()
            ? QByteArray("service_mgr")
            : servidor.trimmed().toUtf8() + QByteArray(":service_mgr");
        service = provider->attachServiceManager(&status, nombre.constData(), attach->getBufferLength(&status),
                                                 attach->getBuffer(&status));

        start = util->getXpbBuilder(&status, IXpbBuilder::SPB_START, nullptr, 0);
        start->insertTag(&status, isc_action_svc_backup);
        start->insertString(&status, isc_spb_dbname, QFile::encodeName(base).constData());
        start->insertString(&status, isc_spb_bkp_file, QFile::encodeName(archivo).constData());
        start->insertTag(&status, isc_spb_verbose);
        service->start(&status, start->getBufferLength(&status), start->getBuffer(&status));

        // One line per query until the service sends an empty one at its end.
        const unsigned char pedido[] = {isc_info_svc_line};
        std::vector<unsigned char> respuesta(16 * 1024);
        for (bool fin = false; !fin;) {
            service->query(&status, 0, nullptr, sizeof(pedido), pedido, unsigned(respuesta.size()), respuesta.data());
            const unsigned char* p = respuesta.data();
            const unsigned char* const end = p + respuesta.size();
            while (p < end && *p != isc_info_end) {
                const unsigned char tag = *p++;
                if (tag == isc_info_svc_line && p + 2 <= end) {
                    const int largo = int(p[0]) | (int(p[1]) << 8);
                    p += 2;
                    if (largo == 0 || p + largo > end) {
                        fin = true;
                        break;
                    }
                    if (linea)
                        linea(textoMotor(reinterpret_cast<const char*>(p), largo));
                    p += largo;
                } else if (tag == isc_info_truncated || tag == isc_info_data_not_ready) {
                    continue;
                } else {
                    fin = true;
                    break;
                }
            }
        }
        service->detach(&status);
        service = nullptr;
    } catch (const FbException& e) {
        error = textoErrorGlobalCCopia(e.getStatus());
        if (error.isEmpty())
            error = QStringLiteral("Error del servicio de copias");
    }
    CheckStatusWrapper quiet(master->getStatus());
    if (service) {
        service->detach(&quiet);
        if (quiet.getState() & IStatus::STATE_ERRORS)
            service->release();
    }
    if (start)
        start->dispose();
    if (attach)
        attach->dispose();
    if (provider)
        provider->release();
    quiet.dispose();
    status.dispose();
    return error;
}

} // namespace

bool TGlobalC::BackupServicio(const std::function<void(const QString&)>& linea)
{
    CopiaFallida = true;
    QString error = backupPorServicio(Servidor, ClaveBD, BDCopia, ArchivoCopia, linea);
    // A local target that did not come out is a failure even when the service kept quiet; a
    // target on another machine is only seen by that machine.
    if (error.isEmpty() && Servidor.trimmed().isEmpty() && QFileInfo(ArchivoCopia).size() <= 0)
        error = QStringLiteral("No se generó el archivo ") + ArchivoCopia;
    if (!error.isEmpty()) {
        dialogs::current().warning(QStringLiteral("No se pudo Sacar Copia de seguridad Automática.\n\n") + error);
        return false;
    }
    if (linea)
        linea(QStringLiteral("Backup Terminado"));
    CopiaFallida = false;
    return true;
}

void TGlobalC::FinalizarBackup()
{
    if (TipoBackup != QLatin1String("G"))
        return;
    try {
        TDatosC& d = DatosC();
        d.AbrirEmpresas();
        if (!d.TEmpresas.locate(QStringLiteral("CODIGO"), CodigoEmpresa))
            return;
        ReconectarEmpresa();
        if (!CopiaFallida)
            GrabarVariable(QStringLiteral("GFECULCOP"), QDate::currentDate().toString(FormatoFechaCorta));
    } catch (...) {
        // the copy is over either way; the opening goes on
    }
}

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
