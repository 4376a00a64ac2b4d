#include "services/U_GlobalC.h"

#include "services/U_DatosC.h"
#include "schema/Schema.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTextStream>

namespace {

const char* const kMesesGlobalCEmpresa[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                              "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// "Enero 5 de 2020".
QString fechaLetras(const QDate& d)
{
    return QStringLiteral("%1 %2 de %3").arg(QLatin1String(kMesesGlobalCEmpresa[d.month() - 1])).arg(d.day()).arg(d.year());
}

QString campoGlobalCEmpresa(db::DataSet& ds, const char* name)
{
    db::DataField* f = ds.findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

int enteroGlobalCEmpresa(const QString& text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

bool tablaExiste(db::Query& q, const QString& table)
{
    q.reset();
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"));
    q.setParam(QStringLiteral("T"), table);
    q.open();
    const bool found = q.field(0).asInteger() > 0;
    q.close();
    return found;
}

} // namespace

QString TGlobalC::NombreBDLog(const QString& companyDatabase)
{
    QString base = companyDatabase.trimmed();
    if (base.endsWith(QLatin1String(".GDB")))
        base.chop(4);
    return base + QStringLiteral(".LOG");
}

QString TGlobalC::ParametroBDEmpresa(const QString& archivo, const QString& rutaLogo)
{
    QString server;
    if (ServidorPredeterminado) {
        server = Servidor;
    } else if (!rutaLogo.trimmed().isEmpty()) {
        Servidor = rutaLogo.trimmed();
        server = Servidor;
    }
    if (!server.isEmpty())
        return server + QLatin1Char(':') + archivo;
    // The embedded engine: relative files live beside the administration database.
    if (archivo.isEmpty() || QDir::isAbsolutePath(archivo) || RutaBDAdmin.contains(QLatin1Char(':')))
        return archivo;
    return QDir::cleanPath(QFileInfo(RutaBDAdmin).absoluteDir().absoluteFilePath(archivo));
}

bool TGlobalC::conectarEmpresa(const QString& archivo, const QString& rutaLogo)
{
    TDatosC& d = DatosC();
    TDatosC::Desconectar(d.BDActual);
    const QString param = ParametroBDEmpresa(archivo, rutaLogo);
    try {
        TDatosC::Conectar(d.BDActual, param, ClaveBD);
        return true;
    } catch (const std::exception&) {
        dialogs::current().warning(QStringLiteral("No se puede Conectar a ") + Servidor + QLatin1Char(':') + archivo);
        return false;
    }
}

void TGlobalC::AbrirEmpresa()
{
    abrirEmpresa(true);
}

void TGlobalC::AbrirEmpresaPorCodigo()
{
    abrirEmpresa(false);
}

void TGlobalC::abrirEmpresa(bool interactive)
{
    TDatosC& d = DatosC();
    db::DataSet& emp = d.TEmpresas;
    d.AbrirEmpresas();
    const QString archivo = campoGlobalCEmpresa(emp, "ARCHIVO").trimmed();
    CodigoEmpresa = campoGlobalCEmpresa(emp, "CODIGO");
    if (!conectarEmpresa(archivo, campoGlobalCEmpresa(emp, "RUTALOGO")))
        return;
    const QString param = d.BDActual.params().database;

    if (interactive && !VerificarVersionBD()) {
        if (!dialogs::current().confirm(QStringLiteral(
                "La versión actual de la Base de Datos no corresponde con la del programa.\nDebe Actualizar Base de Datos por "
                "el Módulo de Administración, \nya que NO se Actualiza desde el 01/01/2019.\n\nDesea sin embargo Abrir la Empresa?"))) {
            SalirPrograma = true;
            return;
        }
    }

    const QString log = NombreBDLog(param);
    bool logOk = false;
    for (int attempt = 0; attempt < 2 && !logOk; ++attempt) {
        try {
            TDatosC::Conectar(d.BDLog, log, ClaveBD);
            logOk = true;
        } catch (const std::exception&) {
        }
    }
    if (!logOk) {
        dialogs::current().warning(QStringLiteral("No se puede conectar la Base de LOG ") + log);
        return;
    }

    CrearUsuarioAdmin();
    SalirPrograma = false;

    const QString periodo = campoGlobalCEmpresa(emp, "ULTPERIODO").trimmed();
    PeriodoActual = periodo.isEmpty() ? QStringLiteral("00") : periodo;
    AnoFiscal = campoGlobalCEmpresa(emp, "ANOFIS").trimmed().toInt();
    NombreEmpresa = campoGlobalCEmpresa(emp, "NOMBRE");
    OcultarFuentesRecurso = true;
    EmpresaId = campoGlobalCEmpresa(emp, "EMPRESAID");
    NitEmpresa = campoGlobalCEmpresa(emp, "NIT");
    SucursalActual = enteroGlobalCEmpresa(campoGlobalCEmpresa(emp, "ULTSUC"), 1);
    CodigoSucursal = ConsultarCampo(QString::number(SucursalActual), QStringLiteral("sucursal"), QStringLiteral("codsuc"),
                                    QStringLiteral("sucid"));
    RutaBD = param;

    GrabarVariable(QStringLiteral("GNOMEMP"), NombreEmpresa);
    GrabarVariable(QStringLiteral("GNITEMP"), NitEmpresa);
    GrabarVariable(QStringLiteral("GREPRESEMP"), campoGlobalCEmpresa(emp, "REPRES"));

    const QString realiza = campoGlobalCEmpresa(emp, "REALIZABACKUP").trimmed();
    emp.close();

    chequearIntegridad();

    db::Query& q = d.QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral("SELECT count(*) FROM sucursal"));
    q.open();
    SucursalUnica = q.field(0).asInteger() == 1;
    q.close();

    recordatorioCopia(interactive, !(realiza.isEmpty() || realiza == QLatin1String("N")));

    if (interactive) {
        const QString espacio = EspacioDisco(param.contains(QLatin1Char(':')) ? QString() : QFileInfo(param).absolutePath());
        if (!espacio.isEmpty())
            dialogs::current().warning(espacio);
        if (tablaExiste(q, QStringLiteral("DEMOVI")) && tablaExiste(q, QStringLiteral("MOVI"))) {
            q.reset();
            q.setSql(QStringLiteral("UPDATE DEMOVI D SET D.AREADID = (SELECT M.AREADID FROM MOVI M WHERE M.MOVID = D.MOVID) "
                                    "WHERE D.AREADID IS NULL"));
            q.execute();
            q.reset();
        }
    }
}

void TGlobalC::chequearIntegridad()
{
    const QDate ok = QDate::fromString(LeerVariable(QStringLiteral("GFECBASEOK")).trimmed(), FormatoFechaCorta);
    if (ok.isValid() && ok >= QDate::currentDate())
        return;

    struct Check {
        const char* table;
        const char* sql;
    };
    // Tables this database does not have yet hold nothing to check. Groups with an empty key are
    // left out in the statement itself, so a duplicate is found even when empty keys sort first.
    static const Check duplicates[] = {
        {"TERCEROS", "SELECT FIRST 1 NIT FROM TERCEROS WHERE NIT IS NOT NULL AND NIT <> \"\" GROUP BY NIT HAVING COUNT(TERID) > 1"},
        {"MOVI", "SELECT FIRST 1 NUMERO FROM MOVI WHERE NUMERO IS NOT NULL AND NUMERO <> \"\" "
                 "GROUP BY CODCOMP, CODPREFIJO, NUMERO, SUCID HAVING COUNT(*) > 1"},
        {"KARDEX", "SELECT FIRST 1 NUMERO FROM KARDEX WHERE NUMERO IS NOT NULL AND NUMERO <> \"\" "
                   "GROUP BY CODCOMP, CODPREFIJO, NUMERO, SUCID HAVING COUNT(*) > 1"},
        {"DOCUMENTO", "SELECT FIRST 1 NUMERO FROM DOCUMENTO WHERE NUMERO IS NOT NULL AND NUMERO <> \"\" "
                      "GROUP BY TIPOIE, CODCOMP, CODPREFIJO, NUMERO, SUCID HAVING COUNT(*) > 1"},
        {"RECIBO", "SELECT FIRST 1 NUMERO FROM RECIBO WHERE NUMERO IS NOT NULL AND NUMERO <> \"\" "
                   "GROUP BY CODCOMP, CODPREFIJO, NUMERO, SUCID HAVING COUNT(*) > 1"},
    };

    db::Query& q = DatosC().QConsulTemp;
    auto progress = dialogs::current().progress(QStringLiteral("Chequeando Inconsistencias...."), 7);
    progress->setMessage(QStringLiteral("Chequeando Inconsistencias...."));
    progress->setItem(QStringLiteral("Un momento por favor..."));
    progress->setPosition(0);
    bool finding = false;
    try {
        auto count = [&](const QString& sql) {
            q.reset();
            q.setSql(sql);
            q.open();
            const int n = q.field(0).asInteger();
            q.close();
            return n;
        };
        if (tablaExiste(q, QStringLiteral("DOCUMENTO"))
            && count(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO WHERE DOCUID = 1")) == 0)
            dialogs::current().warning(QStringLiteral(
                "ADVERTENCIA!!!\n\nNo existe el Documento 00 con ID 1. Contactar a KVR para solucionar esta inconsistencia"));
        progress->step();
        if (tablaExiste(q, QStringLiteral("DEDOCUM"))
            && count(QStringLiteral("SELECT COUNT(*) FROM DEDOCUM WHERE DEDOCUMID = 1 AND ITEM = \"000\" AND DOCUID = 1")) == 0)
            dialogs::current().warning(QStringLiteral(
                "ADVERTENCIA!!!\n\nNo existe el Detalle de Documento 00 con ID 1. Contactar a KVR para solucionar esta inconsistencia"));
        progress->step();
        for (const Check& c : duplicates) {
            if (tablaExiste(q, QLatin1String(c.table))) {
                q.reset();
                q.setSql(QLatin1String(c.sql));
                q.open();
                if (!q.eof())
                    finding = true;
                q.close();
            }
            progress->step();
        }
    } catch (const std::exception&) {
        finding = true;
    }
    progress->finish();
    if (finding) {
        dialogs::current().warning(QStringLiteral(
            "ADVERTENCIA!!!\n\nLa Base de Datos presenta Inconsistencias en la Información.\nSe hace necesario Optimizarla "
            "Inmediatamente para evitar perdida de información"));
        return;
    }
    GrabarVariable(QStringLiteral("GFECBASEOK"), QDate::currentDate().toString(FormatoFechaCorta));
}

bool TGlobalC::VersionCompatible(const QString& versionBD, const QString& versionArchivo)
{
    if (versionBD >= QLatin1String("20191001"))
        return true;
    return versionArchivo == QLatin1String("20191023") || versionArchivo == versionBD;
}

bool TGlobalC::DebeActualizarEstructura(const QString& stamp, const QDate& fechaPrograma)
{
    const QString s = stamp.trimmed();
    QDate fecha = QDate(2019, 1, 1);
    if (!s.isEmpty() && s != QLatin1String("S")) {
        const QDate parsed = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
        if (parsed.isValid())
            fecha = parsed;
    }
    return fecha < fechaPrograma;
}

bool TGlobalC::VerificarVersionBD()
{
    QString path = carpeta(QStringLiteral("TABLASKVR.inf"));
    // Installed programs keep the version file beside them.
    if (!QFileInfo::exists(path) && CarpetaPrograma.isEmpty() && QCoreApplication::instance())
        path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TABLASKVR.inf"));
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error("TABLASKVR.inf");
        QTextStream in(&file);
        QString versionArchivo;
        bool found = false;
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed().toUpper();
            if (line.startsWith(QLatin1String("VERSION="))) {
                versionArchivo = line.mid(8).trimmed();
                found = true;
                break;
            }
        }
        if (!found)
            return true;
        VersionTablas = versionArchivo;
        QString versionBD = LeerVariable(QStringLiteral("VERSION"));
        if (versionBD.isEmpty()) {
            GrabarVariable(QStringLiteral("VERSION"), versionArchivo);
            versionBD = versionArchivo;
        }
        if (versionBD >= QLatin1String("20191001")) {
            const QString stampKey = QStringLiteral("ACTUALIZADAM2020");
            if (DebeActualizarEstructura(LeerVariable(stampKey), FechaPrograma)) {
                // Indexes a later version added; one the engine refuses goes to the warnings file.
                for (const QString& r : schema::createMissingIndexes(DatosC().BDActual))
                    EscribirAdvertencia(QStringLiteral("Índice no creado: ") + r);
                if (ActualizarEstructura && ActualizarEstructura())
                    GrabarVariable(stampKey, QDate::currentDate().toString(FormatoFechaCorta));
            }
        }
        return VersionCompatible(versionBD, versionArchivo);
    } catch (const std::exception&) {
        dialogs::current().error(QStringLiteral("No se encontró el archivo TABLASKVR.inf"));
        return false;
    }
}

void TGlobalC::ReconectarEmpresa()
{
    TDatosC& d = DatosC();
    d.AbrirEmpresas();
    const QString archivo = campoGlobalCEmpresa(d.TEmpresas, "ARCHIVO").trimmed();
    if (!conectarEmpresa(archivo, campoGlobalCEmpresa(d.TEmpresas, "RUTALOGO")))
        return;
    if (!VerificarVersionBD()) {
        if (!dialogs::current().confirm(QStringLiteral(
                "La versión actual de la Base de Datos no corresponde con la del programa.\nDebe Actualizar Base de Datos por "
                "el Módulo de Administración.\n\nDesea sin embargo Abrir la Empresa?")))
            SalirPrograma = true;
    }
}

QString TGlobalC::EspacioDisco(const QString& raiz)
{
    if (raiz.isEmpty())
        return QString();
    QStorageInfo info(raiz);
    if (!info.isValid() || !info.isReady())
        return QString();
    const double gb = double(info.bytesAvailable()) / 1024.0 / 1024.0 / 1024.0;
    return gb < 10 ? QStringLiteral("Espacio Disponible en Disco C: Menor a 10GB, Se Recomienda Liberar Espacio.") : QString();
}

void TGlobalC::recordatorioCopia(bool interactive, bool sinCopiaAutomatica)
{
    QString ultima = LeerVariable(QStringLiteral("GFECULCOP"));
    if (ultima.isEmpty())
        ultima = QStringLiteral("01/01/") + QString::number(AnoFiscal);
    // Values that are no whole number fall back to their defaults.
    const int diasCopia = enteroGlobalCEmpresa(LeerVariable(QStringLiteral("GDIASCOPAU")), 999);
    const QString adv = LeerVariable(QStringLiteral("GDIASADV"));
    const int diasAdv = enteroGlobalCEmpresa(adv.isEmpty() ? QStringLiteral("1") : adv, 1);
    const QDate fecha = QDate::fromString(ultima.trimmed(), FormatoFechaCorta);
    const qint64 dias = fecha.isValid() ? fecha.daysTo(QDate::currentDate()) : 1;

    if (interactive && dias >= diasAdv) {
        dialogs::current().warning(fecha.isValid()
                                       ? QStringLiteral("Recuerde Hacer copia de seguridad!!!\nUltima Copia ") + fechaLetras(fecha)
                                       : QStringLiteral("Recuerde Hacer copia de seguridad!!!"));
    }
    if (LeerVariable(QStringLiteral("GTIPOBACKUP")).isEmpty())
        GrabarVariable(QStringLiteral("GTIPOBACKUP"), QStringLiteral("G"));
    TipoBackup = LeerVariable(QStringLiteral("GTIPOBACKUP"));

    if (!sinCopiaAutomatica && dias >= diasCopia) {
        if (TipoBackup == QLatin1String("G"))
            CopiaAutomaticaGBK(LeerVariable(QStringLiteral("GRUTACOPIAS")));
        else
            copiaComprimida();
    }
}

void TGlobalC::CopiaAutomaticaGBK(const QString& carpetaCopia)
{
    CopiaFallida = true;
    if (carpetaCopia.trimmed().isEmpty()) {
        dialogs::current().warning(QStringLiteral(
            "No se pudo realizar la copia automática debe especificar la ruta donde se almacenara en Administración "
            "Log-Configuración "));
        return;
    }
    QString folder = carpetaCopia;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    QString file = RutaBD.mid(RutaBD.lastIndexOf(QLatin1Char('/')) + 1);
    file = file.mid(file.lastIndexOf(QLatin1Char('\\')) + 1);
    if (file.endsWith(QLatin1String(".GDB"), Qt::CaseInsensitive))
        file.chop(4);
    const QDateTime now = QDateTime::currentDateTime();
    ArchivoCopia = folder + QStringLiteral("Copia Aut. ") + file + QLatin1Char('-') + now.toString(QStringLiteral("yyyyMMdd"))
        + QLatin1Char('-') + now.toString(QStringLiteral("HHmm")) + QStringLiteral(".GBK");
    const QString param = DatosC().BDActual.params().database;
    const int colon = param.indexOf(QLatin1Char(':'));
    BDCopia = colon < 0 ? param : param.mid(colon + 1);
    if (MostrarBackupLog)
        MostrarBackupLog();
}
