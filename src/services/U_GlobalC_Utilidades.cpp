#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <stdexcept>

namespace {

const QStringList kModulosGlobalCUtilidades = {QStringLiteral("CONTABILIDAD"), QStringLiteral("FACTURACION"),
                              QStringLiteral("INVENTARIO"), QStringLiteral("CARTERA"), QStringLiteral("TESORERIA")};

// Captions are compared without accelerator marks and blanks, upper-casing only a to z (accented
// letters must be written as the menu has them).
QString tituloComparable(const QString& titulo)
{
    QString t = titulo;
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    for (QChar& c : t) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return t;
}

bool esSub(const QString& tipo)
{
    return tipo.compare(QLatin1String("SUB"), Qt::CaseInsensitive) == 0;
}

} // namespace

void TGlobalC::CargarMenuEspecifico(NodoMenu& menu, const QString& modulo, int imagen)
{
    const QString ruta = carpeta(QStringLiteral("Especificos/MENU.txt"));
    if (!QFileInfo::exists(ruta))
        return;
    if (kModulosGlobalCUtilidades.contains(modulo)) {
        if (MenusEspecificosCargados.contains(modulo))
            return;
        MenusEspecificosCargados << modulo;
    }
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("No se pudo leer " + ruta.toStdString());
    // Files written on the workstations are in the Windows code page unless they are valid UTF-8.
    const QByteArray bytes = archivo.readAll();
    QString texto = QString::fromUtf8(bytes);
    if (texto.contains(QChar::ReplacementCharacter))
        texto = QString::fromLatin1(bytes);
    for (const QString& linea : texto.split(QLatin1Char('\n'))) {
        if (linea.count(QLatin1Char(':')) != 4)
            continue;
        const QStringList campos = linea.split(QLatin1Char(':'));
        if (campos.at(0).toUpper() != modulo)
            continue;
        EntradaEspecifica entrada;
        entrada.tipo = campos.at(2);
        entrada.titulo = campos.at(3);
        entrada.script = campos.at(4);
        entrada.imagen = imagen;
        if (esSub(entrada.tipo) && campos.at(1).isEmpty())
            CrearMenuEspecifico(menu, 0, entrada);
        else
            UbicarMenuEspecifico(menu, campos.at(1), entrada);
    }
}

void TGlobalC::UbicarMenuEspecifico(NodoMenu& nivel, const QString& ruta, const EntradaEspecifica& entrada)
{
    const int coma = ruta.indexOf(QLatin1Char(','));
    const QString primero = tituloComparable(coma < 0 ? ruta : ruta.left(coma));
    const QString resto = coma < 0 ? QString() : ruta.mid(coma + 1);
    // The count is taken once: an entry inserted after a match takes the place of a later item.
    const int cantidad = nivel.CantidadHijos();
    for (int i = 0; i < cantidad; ++i) {
        std::unique_ptr<NodoMenu> item = nivel.Hijo(i);
        if (!item)
            continue;
        if (tituloComparable(item->Titulo()) != primero) {
            UbicarMenuEspecifico(*item, ruta, entrada);
            continue;
        }
        if (!resto.isEmpty())
            UbicarMenuEspecifico(*item, resto, entrada);
        else if (esSub(entrada.tipo))
            CrearMenuEspecifico(*item, 0, entrada);
        else
            CrearMenuEspecifico(nivel, i + 1, entrada);
    }
}

void TGlobalC::CrearMenuEspecifico(NodoMenu& nivel, int posicion, const EntradaEspecifica& entrada)
{
    nivel.InsertarHijo(posicion, entrada.titulo, entrada.imagen, entrada.script);
}

void TGlobalC::MenuEspecificoClick(const QString& palabraClave)
{
    if (!palabraClave.isEmpty())
        EjecutarEvento(palabraClave);
}

QString TGlobalC::CampoSeparado(const QString& texto, int numero, QChar separador, const QString& siNoExiste)
{
    if (numero < 1)
        return QString();
    const QStringList campos = texto.split(separador);
    if (numero <= campos.size())
        return campos.at(numero - 1);
    if (ModoSilencioso)
        return QString();
    dialogs::current().message(QStringLiteral("Número de Campo No Existe"));
    return siNoExiste;
}

bool TGlobalC::EjecutarYEsperar(const QString& programa, const QStringList& parametros)
{
    QProcess proceso;
    proceso.setProgram(programa);
    proceso.setArguments(parametros);
    proceso.setProcessChannelMode(QProcess::ForwardedChannels);
    proceso.start();
    if (!proceso.waitForStarted())
        return false;
    while (!proceso.waitForFinished(1)) {
        if (proceso.state() == QProcess::NotRunning)
            break;
        QCoreApplication::processEvents();
    }
    return true;
}

bool TGlobalC::RegistrarLibreria()
{
    const QString carpetaTrabajo = CarpetaTrabajoPredeterminada();
    if (!QDir().mkpath(carpetaTrabajo))
        throw std::runtime_error("No se Pudo Crear " + carpetaTrabajo.toStdString());
    QFile sello(QDir(carpetaTrabajo).filePath(QStringLiteral("versiondll.txt")));
    QDate nueva = QDate::currentDate();
    if (sello.exists()) {
        QDate fechaSello;
        if (sello.open(QIODevice::ReadOnly | QIODevice::Text)) {
            fechaSello = QDate::fromString(QString::fromLatin1(sello.readLine()).trimmed(), FormatoFechaCorta);
            sello.close();
        }
        QFile version(carpeta(QStringLiteral("TABLASKVR.inf")));
        if (!version.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error("No se pudo leer TABLASKVR.inf");
        QTextStream in(&version);
        QDate fechaVersion;
        while (!in.atEnd()) {
            const QString linea = in.readLine().trimmed().toUpper();
            if (linea.startsWith(QLatin1String("VERSION="))) {
                fechaVersion = QDate::fromString(linea.mid(8, 8), QStringLiteral("yyyyMMdd"));
                break;
            }
        }
        if (!fechaVersion.isValid() || !(fechaSello < fechaVersion))
            return false;
        nueva = fechaVersion;
    }
    if (!sello.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error("No se pudo escribir " + sello.fileName().toStdString());
    sello.write(nueva.toString(FormatoFechaCorta).toLatin1() + '\n');
    return true;
}
