#include "services/U_GlobalC.h"

#include "services/U_DatosC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThread>

namespace {

// Local paths are taken relative to the start-up file's folder.
QString rutaLocal(const QString& path, const QDir& base)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(base.absoluteFilePath(path));
}

void copiarPlantilla(const QString& target, const QString& source)
{
    if (!QFileInfo::exists(target) && QFileInfo::exists(source))
        QFile::copy(source, target);
}

} // namespace

QString TGlobalC::LeerAdminBD()
{
    copiarPlantilla(carpeta(QStringLiteral("ADMIN.gdb")), carpeta(QStringLiteral("ADMIN.cop")));
    copiarPlantilla(carpeta(QStringLiteral("ADMINBD.inf")), carpeta(QStringLiteral("ADMINBD.cop")));

    QString servidor;
    QString ruta;
    Servidor.clear();
    ServidorPredeterminado = true;
    // Read once per start; a second reading starts from the file alone.
    TerminalAdministrador = false;
    BloqueoEntrada = false;

    const QString path = carpeta(QStringLiteral("ADMINBD.inf"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        dialogs::current().error(QStringLiteral("No se encontró el archivo ADMINBD.inf"));
        return QString();
    }
    // Files written on Windows hold Windows-1252; ours hold UTF-8.
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);

    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        const QString upper = line.toUpper();
        auto after = [&](const char* key) { return upper.mid(int(qstrlen(key))); };
        if (upper.startsWith(QLatin1String("SERVIDOR="))) {
            servidor = after("SERVIDOR=").trimmed();
            Servidor = servidor;
        } else if (upper.startsWith(QLatin1String("RUTABD="))) {
            // Paths keep their case: file names are case-sensitive here.
            ruta = line.mid(7).trimmed();
        } else if (upper.startsWith(QLatin1String("PREDETERMINADO="))) {
            ServidorPredeterminado = after("PREDETERMINADO=").trimmed() == QLatin1String("S");
        } else if (upper.startsWith(QLatin1String("ADMINTER="))) {
            TerminalAdministrador = after("ADMINTER=").trimmed() == QLatin1String("S");
        } else if (upper.startsWith(QLatin1String("BLOQENTRADA="))) {
            // Only the one character after the key counts.
            BloqueoEntrada = after("BLOQENTRADA=").left(1) == QLatin1String("S");
        } else if (upper.startsWith(QLatin1String("EMPRESA="))) {
            EmpresaPredeterminada = after("EMPRESA=").trimmed();
        } else if (upper.startsWith(QLatin1String("LISTADO="))) {
            EmpresaListado = after("LISTADO=").trimmed();
        }
    }
    if (servidor.isEmpty() && ruta.isEmpty()) {
        dialogs::current().error(QStringLiteral("Parámetros Incorrectos del Archivo ADMINBD.inf"));
        return QString();
    }
    if (servidor.isEmpty()) {
        // The embedded engine: a path relative to the start-up file, or the installation's folder
        // holding "ADMIN.gdb".
        ruta = rutaLocal(ruta, QFileInfo(path).absoluteDir());
        if (QFileInfo(ruta).isDir())
            ruta = QDir(ruta).filePath(QStringLiteral("ADMIN.gdb"));
        return ruta;
    }
    return servidor + QLatin1Char(':') + ruta;
}

void TGlobalC::verificaProcesadores()
{
    const int n = QThread::idealThreadCount();
    if (n == 1)
        dialogs::current().message(QStringLiteral("Numero de Procesadores en Uso: ") + QString::number(n));
}

bool TGlobalC::IniciarBDAdmin()
{
    return conectarBDAdmin(true);
}

bool TGlobalC::ConectarBDAdmin()
{
    return conectarBDAdmin(false);
}

bool TGlobalC::conectarBDAdmin(bool full)
{
    if (Regional.toString(99.99, 'f', 2).contains(QLatin1Char(','))) {
        dialogs::current().warning(QStringLiteral(
            "Debe Modificar la Configuración Regional de Números en Panel de Control: \n\rSeparador de decimales (.)\n\rSeparador de miles (,)"));
        return false;
    }
    if (!QDate::fromString(QStringLiteral("31/12/2000"), FormatoFechaCorta).isValid()) {
        dialogs::current().warning(QStringLiteral(
            "Debe Modificar la Configuración Regional de Fechas en Panel de Control: \n\rFormato de Fecha Corta dd/MM/aaaa"));
        return false;
    }
    const QString cadena = LeerAdminBD();
    if (full && BloqueoEntrada) {
        dialogs::current().warning(QStringLiteral(
            "En este momento se encuentra Bloqueado el Acceso a Cualquier Módulo.\n\nPor favor espere a que el Administrador del Sistema Desbloquee el Acceso."));
        return false;
    }
    if (cadena.isEmpty())
        return false;
    // The installation's database password comes from its environment, never from the program.
    if (ClaveBD.isEmpty())
        ClaveBD = qEnvironmentVariable("CONTABLE_CLAVE_BD");

    TDatosC& d = DatosC();
    try {
        TDatosC::Conectar(d.BDAdmin, cadena, ClaveBD);
        d.QAdmin.reset();
        d.QAdmin.setSql(QStringLiteral("SELECT COUNT(*) AS maximo FROM piensa"));
        d.QAdmin.open();
        d.QAdmin.close();
        RutaBDAdmin = cadena;
        verificaProcesadores();
    } catch (const std::exception& e) {
        TDatosC::Desconectar(d.BDAdmin);
        const QString text = dynamic_cast<const db::Error*>(&e) ? static_cast<const db::Error&>(e).message()
                                                                  : QString::fromUtf8(e.what());
        if (text.toUpper().contains(QLatin1String("PASSWORD")))
            dialogs::current().error(QStringLiteral(
                "Clave de Acceso a Servidor Incorrecta.\n\nConsulte con el administrador del sistema para solucionar el problema."));
        else
            dialogs::current().error(QStringLiteral("Imposible conectar con la base de datos : ") + cadena
                                     + QStringLiteral("\n\nPosiblemente un programa FireWall se encuentra ejecutando en el "
                                                      "servidor o no está instalado el Interbase Cliente en esta terminal "));
        return false;
    }
    if (!full)
        return true;

    // Reminder of overdue automatic copies; never stops the start.
    try {
        db::Query& q = d.QConsultaEmpresas;
        q.reset();
        q.setSql(QStringLiteral("select EMPRESAID,CODIGO,NOMBRE,NIT,ANOFIS,ULTPERIODO,ARCHIVO,CONSOLIDA,RUTALOGO,"
                                "FECHAULTBACKUP,HORAULTBACKUP,DIAMESBACKUP from empresas "
                                "where REALIZABACKUP = \"S\" order by ANOFIS desc"));
        q.open();
        const QDateTime now = QDateTime::currentDateTime();
        QString text;
        int shown = 0;
        for (; !q.eof() && shown < 5; q.next()) {
            QDateTime last(QDate(1900, 1, 1), QTime(1, 0));
            const QDate fecha = q.field(QStringLiteral("FECHAULTBACKUP")).asDate();
            if (fecha.isValid() && !q.field(QStringLiteral("HORAULTBACKUP")).asString().isEmpty())
                last = QDateTime(fecha, QTime(23, 59));
            const int days = q.field(QStringLiteral("DIAMESBACKUP")).asString() == QLatin1String("00") ? 2 : 33;
            if (last < now.addDays(-days)) {
                text += q.field(QStringLiteral("CODIGO")).asString() + QStringLiteral(" - ")
                    + q.field(QStringLiteral("NOMBRE")).asString() + QStringLiteral(" - ")
                    + q.field(QStringLiteral("ANOFIS")).asString() + QLatin1Char('\n');
                ++shown;
            }
        }
        q.close();
        if (shown > 0)
            dialogs::current().warning(QStringLiteral("Existen empresas sin Backup, favor revisar en Administración\n") + text);
    } catch (const std::exception&) {
    }

    try {
        ActualizarTablaEmpresas();
    } catch (const std::exception&) {
    }
    try {
        db::Query& q = d.QAdmin;
        q.reset();
        q.setSql(QStringLiteral(
            "UPDATE EMPRESAS SET REALIZABACKUP = \"S\", HORABACKUP01 = \"13:00\", "
            "SOLOBACKUPMENSUAL = CASE WHEN ANOFIS = :ANO THEN \"N\" ELSE \"S\" END, "
            "HORABACKUP02 = CASE WHEN ANOFIS = :ANO THEN \"20:00\" ELSE NULL END, "
            "DIAMESBACKUP = CASE WHEN ANOFIS = :ANO THEN \"00\" ELSE \"01\" END "
            "WHERE REALIZABACKUP IS NULL"));
        q.setParam(QStringLiteral("ANO"), QString::number(QDate::currentDate().year()));
        q.execute();
    } catch (const std::exception&) {
    }
    return true;
}

QStringList TGlobalC::ActualizarTablaEmpresas()
{
    static const char* const columns[][2] = {
        {"REALIZABACKUP", "CHAR(1)"},     {"HORABACKUP01", "VARCHAR(13)"},   {"HORABACKUP02", "VARCHAR(13)"},
        {"HORABACKUP03", "VARCHAR(13)"},  {"FECHAULTBACKUP", "TIMESTAMP"},   {"HORAULTBACKUP", "VARCHAR(13)"},
        {"SOLOBACKUPMENSUAL", "CHAR(1)"}, {"DIAMESBACKUP", "VARCHAR(2)"},    {"REALIZARESTORE", "CHAR(1)"},
        {"RESTORELUNES", "CHAR(1)"},      {"RESTOREMARTES", "CHAR(1)"},      {"RESTOREMIERCOLES", "CHAR(1)"},
        {"RESTOREJUEVES", "CHAR(1)"},     {"RESTOREVIERNES", "CHAR(1)"},     {"RESTORESABADO", "CHAR(1)"},
        {"RESTOREDOMINGO", "CHAR(1)"},    {"HORARESTORE", "VARCHAR(13)"},
    };
    QStringList added;
    db::Query& q = DatosC().QAdmin;
    for (const auto& c : columns) {
        const QString name = QLatin1String(c[0]);
        try {
            q.reset();
            q.setSql(QStringLiteral("SELECT FIRST 1 %1 FROM EMPRESAS").arg(name));
            q.open();
            q.close();
        } catch (const db::Error&) {
            q.reset();
            q.setSql(QStringLiteral("ALTER TABLE EMPRESAS ADD %1 %2").arg(name, QLatin1String(c[1])));
            q.execute();
            added << name;
        }
    }
    q.reset();
    return added;
}
