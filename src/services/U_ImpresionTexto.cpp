#include "services/U_ImpresionTexto.h"

#include "report/Expression.h"
#include "report/Labels.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace impresion {

namespace {

const QString kCrLf = QStringLiteral("\\x0D\\x0A");
const QString kCajon = QStringLiteral("CHR(27)+CHR(112)+CHR(0)+CHR(100)+CHR(250)");

bool esTokenIgnorado(const QString& linea)
{
    return linea.isEmpty() || linea == QLatin1String("pr_enfa()") || linea == QLatin1String("pr_noenfa()")
        || linea == QLatin1String("pr_Extend()") || linea == QLatin1String("pr_NoExtend()");
}

int enteroImpresionTexto(const QString& texto)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok)
        throw ErrorConversion(QStringLiteral("'%1' no es un valor entero válido").arg(texto));
    return n;
}

struct Posicionada {
    int fila;
    int columna;
    QString texto;
};

// "fila,columna,"texto"": the text is what lies between the first and the last character after
// the second comma; quotes inside it are not escaped.
Posicionada posicionada(const QString& linea)
{
    const int c1 = linea.indexOf(QLatin1Char(','));
    const int c2 = c1 < 0 ? -1 : linea.indexOf(QLatin1Char(','), c1 + 1);
    if (c2 < 0)
        enteroImpresionTexto(QString());  // not a positioned line: no row and column to read
    Posicionada p{enteroImpresionTexto(linea.left(c1)), enteroImpresionTexto(linea.mid(c1 + 1, c2 - c1 - 1)), QString()};
    const QString resto = linea.mid(c2 + 1);
    if (resto.size() > 2)
        p.texto = resto.mid(1, resto.size() - 2);
    return p;
}

QString relleno(int columna, const QString& texto)
{
    return QString(qMax(0, columna), QLatin1Char(' ')) + texto;
}

} // namespace

bool leerLineas(const QString& ruta, QStringList& lineas)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString texto = QString::fromUtf8(f.readAll());
    lineas = texto.split(QLatin1Char('\n'));
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    for (QString& l : lineas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return true;
}

QByteArray convertirATexto(const QStringList& lineas)
{
    QByteArray out;
    // a text is written after a line end, so the output starts with an empty line
    auto escribir = [&out](const QString& texto) {
        out += "\r\n";
        out += texto.toUtf8();
    };
    int filaActual = 0;
    int escrita = 0;
    QString pendiente, unida;
    for (const QString& linea : lineas) {
        if (linea == QLatin1String("pr_conden()")) {
            out += '\x0F';
            continue;
        }
        if (esTokenIgnorado(linea))
            continue;
        if (linea == QLatin1String("pr_normal()")) {
            escribir(!unida.isEmpty() ? unida : pendiente);
            unida.clear();
            pendiente.clear();
            out += "\r\n\r\n\r\n\r\n\x1B\x69\x12\r\n";
            continue;
        }
        if (linea.contains(kCajon)) {
            out += QByteArray("\x1B\x70\x00\x64\xFA\r\n", 7);
            continue;
        }
        const Posicionada p = posicionada(linea);
        const int R = p.fila;
        const int P = filaActual;
        filaActual = R;
        const QString& T = p.texto;
        const QString padded = relleno(p.columna, T);
        if (R > P + 1) {
            if (!pendiente.isEmpty() && escrita < P) {
                escribir(pendiente);
                pendiente = padded;
                unida.clear();
            } else if (escrita == P && !pendiente.isEmpty()) {
                escribir(pendiente);
                pendiente.clear();
                unida.clear();
            }
            for (int i = 0; i < R - P - 1; ++i)
                out += " \r\n";
            if (!T.isEmpty() && escrita == P && T != pendiente)
                escribir(padded);
            escrita = R - 1;
        } else if (T.contains(QLatin1String("CHR(13)")) || T.contains(QLatin1String("CHR(10)"))
                   || T.contains(QLatin1String("CHR(27)")) || T.contains(QLatin1String("CHR(105)"))) {
            if (!pendiente.isEmpty()) {
                escribir(pendiente);
                escrita = P;
                pendiente = padded;
            }
            out += "\r\n";
        } else if (R == P) {
            pendiente += QString(qMax(0, p.columna - int(pendiente.size())), QLatin1Char(' ')) + T;
            unida = pendiente;
        } else {
            if (!unida.isEmpty()) {
                escribir(unida);
                escrita = P;
                unida.clear();
            } else if (!pendiente.isEmpty()) {
                escribir(pendiente);
                escrita = P;
                pendiente.clear();
            }
            pendiente = padded;
        }
    }
    if (!unida.isEmpty())
        escribir(unida);
    else if (!pendiente.isEmpty())
        escribir(pendiente);
    return out;
}

QString convertirARaw(const QStringList& lineas, bool saltoCondensado)
{
    QString S, X, Y;
    int filaActual = 0;
    int escrita = 0;
    for (const QString& linea : lineas) {
        QString avance;
        if (linea == QLatin1String("pr_conden()")) {
            S += X + (saltoCondensado ? QStringLiteral("\\x0F\\x0A") : QStringLiteral("\\x0F"));
            X.clear();
            Y.clear();
            continue;
        }
        if (esTokenIgnorado(linea))
            continue;
        if (linea == QLatin1String("pr_normal()")) {
            S += X;
            X.clear();
            S += QStringLiteral("\\x12\\x12\\x12\\x12\\x12");
            Y.clear();
            continue;
        }
        Posicionada p = posicionada(linea);
        const int R = p.fila;
        const int C = p.columna;
        const int P = filaActual;
        filaActual = R;
        QString T = p.texto;
        // A typed backslash stays a backslash on paper: only the codes written here become control bytes.
        T.replace(QLatin1Char('\\'), QLatin1String("\\092"));
        T.replace(QChar(0x00F1), QLatin1String("\\164"));
        T.replace(QChar(0x00D1), QLatin1String("\\165"));
        if (R > P + 1) {
            if (!Y.isEmpty() && escrita < P) {
                Y = relleno(C, T);
                S += X + kCrLf;
                X = Y;
            }
            if (escrita == P && !Y.isEmpty()) {
                S += X + kCrLf;
                X = T;
                Y.clear();
                T.clear();
            }
            avance = kCrLf.repeated(R - P - 1);
            if (T == QLatin1String(" ")) {
                Y = C == 0 ? avance : relleno(C, T) + avance;
            } else {
                Y = avance + relleno(C, T);
                X = Y;
            }
            if (!T.isEmpty() && escrita == P && T != Y) {
                S += avance + relleno(C, T) + kCrLf;
                X.clear();
                Y.clear();
            }
            escrita = R - 1;
        } else if (R == P) {
            // the escapes count as one character each on paper: "\164" is four, so three are taken off
            const bool enie = Y.contains(QLatin1String("\\164")) || Y.contains(QLatin1String("\\165"));
            const int salto = Y.indexOf(QLatin1String("\\x0A "));
            const int inicio = salto >= 0 ? salto + (enie ? 7 : 4) : (enie ? 3 : 0);
            const int visible = int(qMax<qsizetype>(0, Y.size() - inicio));
            Y += QString(qMax(0, C - visible), QLatin1Char(' ')) + T;
            X = Y;
        } else {
            if (!X.isEmpty()) {
                S += X + kCrLf;
                escrita = P;
                X.clear();
            } else if (!Y.isEmpty()) {
                S += QLatin1Char(' ') + kCrLf;
                escrita = P;
            }
            Y = relleno(C, T);
            X = Y;
        }
    }
    if (std::any_of(X.cbegin(), X.cend(), [](QChar c) { return c != QLatin1Char(' '); }))
        S += X;
    else
        S += Y;
    return S;
}

bool decodificarRaw(const QString& texto, QByteArray& bytes)
{
    bytes.clear();
    bytes.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c != QLatin1Char('\\')) {
            bytes += c.unicode() <= 0xFF ? char(c.unicode()) : '?';
            continue;
        }
        if (i + 3 >= texto.size())
            return false;
        bool ok = false;
        int n = 0;
        const QChar t = texto.at(i + 1);
        if (t == QLatin1Char('x') || t == QLatin1Char('X')) {
            const QString hex = texto.mid(i + 2, 2);
            n = hex.toInt(&ok, 16);
            ok = ok && hex.at(0).isLetterOrNumber();
        } else {
            const QString dec = texto.mid(i + 1, 3);
            n = dec.toInt(&ok, 10);
            ok = ok && (dec.at(0).isDigit() || dec.at(0) == QLatin1Char('-') || dec.at(0) == QLatin1Char('+'));
        }
        if (!ok)
            return false;
        bytes += char(n & 0xFF);
        i += 3;
    }
    return true;
}

QString elegirImpresora(const QString& nombre, const QStringList& instaladas)
{
    for (const QString& cola : instaladas)
        if (cola.contains(nombre, Qt::CaseInsensitive))
            return cola;
    return nombre;
}

namespace {

QString lpstat(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("lpstat"), args);
    if (!p.waitForStarted(10000))
        return {};
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace

QStringList impresorasInstaladas()
{
    QStringList colas;
    const QStringList lineas = lpstat({QStringLiteral("-e")}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& l : lineas)
        if (!l.trimmed().isEmpty())
            colas << l.trimmed();
    return colas;
}

QString impresoraPredeterminada()
{
    // "system default destination: NAME" or "no system default destination"
    const QString salida = lpstat({QStringLiteral("-d")}).trimmed();
    const int dos = salida.indexOf(QLatin1String("destination:"));
    return dos < 0 ? QString() : salida.mid(dos + 12).trimmed();
}

bool enviarRaw(const QString& cola, const QByteArray& bytes, QString* motivo)
{
    try {
        report::sendRawToQueue(cola, bytes, QStringLiteral("lp"), QStringLiteral("Documento Ledgora"));
        return true;
    } catch (const report::Error& e) {
        if (motivo)
            *motivo = e.message();
        return false;
    }
}

bool archivoRetenido(const QString& ruta)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    const int fd = ::open(nativa.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool retenido = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return retenido;
}

bool borrarSiExiste(const QString& ruta)
{
    const QFileInfo info(ruta);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (archivoRetenido(ruta))
        return false;
    return QFile::remove(ruta);
}

} // namespace impresion
