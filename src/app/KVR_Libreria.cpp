#include "app/KVR_Libreria.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "sheet/DataSetExport.h"
#include "sheet/SheetWriter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace app {

namespace {

const char* const kMeses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                              "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

QString nombreMes(int mes)
{
    return (mes >= 1 && mes <= 12) ? QString::fromLatin1(kMeses[mes - 1]) : QString();
}

int entero(const QString& texto, const char* que)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' no es un valor entero valido (%2)")
                                        .arg(texto, QLatin1String(que)).toStdString());
    return n;
}

// The absolute value written out positionally with at most 15 significant digits, as the shortest
// decimal form the workstations print ("2.675", "0.0000015", "1000000000000000").
QString digitosDecimales(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    const QString s = QString::fromLatin1(buf);
    const int e = s.indexOf(QLatin1Char('e'));
    QString mant = s.left(e);
    mant.remove(QLatin1Char('.'));
    const int exp = s.mid(e + 1).toInt();
    while (mant.size() > 1 && mant.endsWith(QLatin1Char('0')))
        mant.chop(1);
    // mant holds d1 d2 ... dn meaning d1.d2...dn x 10^exp
    QString out;
    if (exp < 0) {
        out = QStringLiteral("0.") + QString(-exp - 1, QLatin1Char('0')) + mant;
    } else if (exp + 1 >= mant.size()) {
        out = mant + QString(exp + 1 - mant.size(), QLatin1Char('0'));
    } else {
        out = mant.left(exp + 1) + QLatin1Char('.') + mant.mid(exp + 1);
    }
    return out;
}

// Mask formatting: "0" forces a digit, "#" shows one when there is one, "," groups thousands,
// "." separates the decimals.
QString aplicarMascara(const QString& mascara, double valor)
{
    const int punto = mascara.indexOf(QLatin1Char('.'));
    const QString entera = punto < 0 ? mascara : mascara.left(punto);
    int minDec = 0, maxDec = 0;
    if (punto >= 0)
        for (int i = punto + 1; i < mascara.size(); ++i) {
            if (mascara[i] == QLatin1Char('0'))
                minDec = ++maxDec;
            else if (mascara[i] == QLatin1Char('#'))
                ++maxDec;
        }
    const int minEnt = int(entera.count(QLatin1Char('0')));
    const bool agrupar = entera.contains(QLatin1Char(','));

    QString s = QString::number(std::fabs(valor), 'f', maxDec);
    QString ent = s.section(QLatin1Char('.'), 0, 0);
    QString dec = s.section(QLatin1Char('.'), 1);
    while (dec.size() > minDec && dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    if (ent == QLatin1String("0") && minEnt == 0)
        ent.clear();
    while (ent.size() < minEnt)
        ent.prepend(QLatin1Char('0'));
    if (agrupar)
        for (int i = int(ent.size()) - 3; i > 0; i -= 3)
            ent.insert(i, QLatin1Char(','));
    QString out = dec.isEmpty() ? ent : ent + QLatin1Char('.') + dec;
    if (out.isEmpty())
        out = QStringLiteral("0");
    const bool cero = !out.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (valor < 0 && !cero) ? QLatin1Char('-') + out : out;
}

} // namespace

TLib& Lib()
{
    static TLib lib;
    return lib;
}

void TLib::setHooks(Hooks hooks)
{
    hooks_ = std::move(hooks);
}

QString TLib::leer(const QString& key) const
{
    return hooks_.leerVariable ? hooks_.leerVariable(key) : QString();
}

db::Query& TLib::consulta()
{
    if (!consulTemp_)
        throw std::logic_error("TLib: no hay consulta compartida (QConsulTemp) asignada");
    return *consulTemp_;
}

// --- dataset reset and server queries

void TLib::LimpiarConsulta(db::Query& query)
{
    query.reset();
}

void TLib::LimpiarConsulta(db::DataSet& dataSet)
{
    dataSet.close();
    dataSet.setCommandText(QString());
    dataSet.clearParams();
}

QByteArray TLib::BlobATexto(const db::DataField& field)
{
    return field.asBytes();
}

QByteArray TLib::BlobATexto(const db::Field& field)
{
    return field.asBytes();
}

QDate TLib::FechaServidor()
{
    db::Query& q = consulta();
    LimpiarConsulta(q);
    q.setSql(QStringLiteral("SELECT CAST(\"Now\" AS Date) actual from RDB$DATABASE"));
    q.open();
    return q.field(QStringLiteral("actual")).asDateTime().date();
}

QString TLib::HoraServidor()
{
    db::Query& q = consulta();
    LimpiarConsulta(q);
    q.setSql(QStringLiteral("select CAST(\"now\" as TimeStamp ) fecha from  RDB$DATABASE"));
    q.open();
    return q.field(QStringLiteral("fecha")).asDateTime().toString(QStringLiteral("HH:mm"));
}

bool TLib::ExisteCampo(const QString& tabla, const QString& campo)
{
    db::Query& q = consulta();
    LimpiarConsulta(q);
    q.setSql(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$SYSTEM_FLAG = 0 "
                            "AND RDB$RELATION_NAME = :TABLA AND RDB$FIELD_NAME = :CAMPO "
                            "ORDER BY RDB$FIELD_POSITION"));
    q.setParam(QStringLiteral("TABLA"), tabla);
    q.setParam(QStringLiteral("CAMPO"), campo);
    q.open();
    const bool existe = !q.eof();
    LimpiarConsulta(q);
    return existe;
}

// --- files and programs

bool TLib::ArchivoEnUso(const QString& archivo)
{
    const QFileInfo info(archivo);
    if (!info.exists())
        return false;
    // The desktop spreadsheet programs leave a lock file beside a workbook they hold open.
    if (QFileInfo::exists(info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#'))))
        return true;
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const bool libre = ::flock(f.handle(), LOCK_EX | LOCK_NB) == 0;
    if (libre)
        ::flock(f.handle(), LOCK_UN);
    f.close();
    return !libre;
}

int TLib::EjecutarPrograma(const QString& archivo, const QString& parametros, const QString& carpeta, int)
{
    // Arguments are passed apart from the program, never through a shell.
    const QStringList args = QProcess::splitCommand(parametros);
    bool ok = false;
    if (hooks_.lanzar) {
        ok = hooks_.lanzar(archivo, args, carpeta);
    } else {
        const QString program = QStandardPaths::findExecutable(archivo);
        if (!program.isEmpty())
            ok = QProcess::startDetached(program, args, carpeta);
        else if (QFileInfo(archivo).isFile() || archivo.contains(QLatin1String("://")))
            ok = QDesktopServices::openUrl(QUrl::fromUserInput(archivo, carpeta));
        else if (!args.isEmpty())
            // a Windows helper such as a text viewer: show its document with the desktop's own program
            ok = QDesktopServices::openUrl(QUrl::fromUserInput(args.first(), carpeta));
    }
    return ok ? 42 : 2;
}

// --- texts

QString TLib::Izquierda(const QString& texto, int n)
{
    return texto.left(std::max(0, n));
}

QString TLib::Derecha(const QString& texto, int n)
{
    return texto.right(std::max(0, n));
}

QString TLib::RellenarIzquierda(const QString& texto, QChar c, int ancho)
{
    return texto.size() >= ancho ? texto : QString(ancho - texto.size(), c) + texto;
}

QString TLib::RellenarDerecha(const QString& texto, QChar c, int ancho)
{
    return texto.size() >= ancho ? texto : texto + QString(ancho - texto.size(), c);
}

QString TLib::CerosIzquierda(long long numero, int ancho)
{
    return RellenarIzquierda(QString::number(numero), QLatin1Char('0'), ancho).right(std::max(0, ancho));
}

QString TLib::Elemento(const QString& texto, int n, QChar separador)
{
    const QStringList partes = texto.split(separador);
    return (n >= 0 && n < partes.size()) ? partes[n] : QString();
}

int TLib::ContarCaracter(QChar c, const QString& texto)
{
    return int(texto.count(c));
}

int TLib::PosicionCaracter(QChar c, const QString& texto, int n)
{
    if (n > 0) {
        int vistos = 0;
        for (int i = 0; i < texto.size(); ++i)
            if (texto[i] == c && ++vistos == n)
                return i + 1;
    }
    return int(texto.size()) + 1;
}

int TLib::UltimaPosicionCaracter(QChar c, const QString& texto)
{
    return PosicionCaracter(c, texto, ContarCaracter(c, texto));
}

QString TLib::ContarElementosLista(const QString& lista, int n)
{
    int items = 0, largos = 0;
    for (const QString& item : lista.split(QLatin1Char(','))) {
        if (item.isEmpty())
            continue;
        ++items;
        if (item.size() > n)
            ++largos;
    }
    return QString::number(items) + QLatin1Char(';') + QString::number(largos);
}

bool TLib::SinLetras(const QString& texto)
{
    for (QChar c : texto)
        if (c.unicode() >= 65 && c.unicode() <= 122)
            return false;
    return true;
}

QString TLib::QuitarCerosIzquierda(const QString& texto)
{
    int i = 0;
    while (i < texto.size() && texto[i] == QLatin1Char('0'))
        ++i;
    return texto.mid(i);
}

QString TLib::LimpiarTexto(const QString& texto)
{
    QString s = texto.trimmed();
    s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    static const QRegularExpression espacios(QStringLiteral(" {2,}"));
    s.replace(espacios, QStringLiteral(" "));
    return s;
}

QString TLib::ExtraerPeso(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("(\\d*\\.?\\d{3}?){1}"));
    QString ultimo;
    auto it = re.globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength() > 0)
            ultimo = m.captured();
    }
    return ultimo;
}

// --- numbers

double TLib::Redondear(const QString& decimales, double valor)
{
    const int d = entero(decimales, "decimales");
    if (valor == 0 || std::isnan(valor))
        return 0;
    if (std::isinf(valor))
        return valor;
    const bool negativo = valor < 0;

    QString s = QStringLiteral("0") + digitosDecimales(valor);
    if (!s.contains(QLatin1Char('.')))
        s += QStringLiteral(".0");
    const int punto = int(s.indexOf(QLatin1Char('.'))) + 1;  // 1-based
    const int p = d > 0 ? punto + d : punto + d - 1;
    s += QLatin1Char('0');
    if (p < 1)
        return 0;
    if (p >= s.size()) {
        const double v = s.toDouble();
        return negativo ? -v : v;
    }
    int siguiente = p;  // 0-based index of the character after position p
    if (s[siguiente] == QLatin1Char('.'))
        ++siguiente;
    const bool subir = siguiente < s.size() && s[siguiente].digitValue() >= 5;
    for (int i = p; i < s.size(); ++i)
        if (s[i] != QLatin1Char('.'))
            s[i] = QLatin1Char('0');
    if (subir) {
        // add one at position p in decimal, carrying left; the leading "0" takes a last carry
        for (int i = p - 1; i >= 0; --i) {
            if (s[i] == QLatin1Char('.'))
                continue;
            if (s[i] == QLatin1Char('9')) {
                s[i] = QLatin1Char('0');
                continue;
            }
            s[i] = QChar(s[i].unicode() + 1);
            break;
        }
    }
    const double v = s.toDouble();
    return negativo ? -v : v;
}

QString TLib::FormatoNumero(const QString& mascara, double valor)
{
    return aplicarMascara(mascara, valor);
}

QString TLib::FormatoDerecha(const QString& mascara, double valor)
{
    const QString s = aplicarMascara(mascara, valor);
    const int ancho = int(mascara.size());
    return s.size() > ancho ? s.right(ancho) : RellenarIzquierda(s, QLatin1Char(' '), ancho);
}

QString TLib::FormatoIzquierda(const QString& mascara, double valor)
{
    const QString s = aplicarMascara(mascara, valor);
    const int ancho = int(mascara.size());
    return s.size() > ancho ? s.left(ancho) : RellenarDerecha(s, QLatin1Char(' '), ancho);
}

QString TLib::MascaraDecimales(const QString& decimales, bool conDecimales)
{
    if (!conDecimales)
        return QStringLiteral(".00");
    const int n = entero(decimales, "decimales");
    return n > 0 ? QLatin1Char('.') + QString(n, QLatin1Char('0')) : QString();
}

double TLib::ValorPresente(double valor, double tasa, const QDate& fecha1, const QDate& fecha2)
{
    const double dias = std::fabs(double(fecha1.daysTo(fecha2)));
    return valor / std::pow(1 + tasa / 100, dias / 365);
}

QString TLib::LetraColumna(int columna)
{
    QString s;
    while (columna > 0) {
        const int r = (columna - 1) % 26;
        s.prepend(QChar('A' + r));
        columna = (columna - 1) / 26;
    }
    return s;
}

// --- dates

QString TLib::FechaTexto(const QDate& fecha)
{
    return CerosIzquierda(fecha.month(), 2) + QLatin1Char('/') + CerosIzquierda(fecha.day(), 2) + QLatin1Char('/')
           + CerosIzquierda(fecha.year(), 4);
}

QString TLib::ArmarFecha(int primero, int segundo, int anio)
{
    return CerosIzquierda(primero, 2) + QLatin1Char('/') + CerosIzquierda(segundo, 2) + QLatin1Char('/')
           + QString::number(anio);
}

int TLib::DiasMes(int mes)
{
    switch (mes) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 2: return 28;
    default: return 30;
    }
}

QDate TLib::UltimoDiaMes(int mes, int anio)
{
    const int dias = DiasMes(mes) + ((mes == 2 && QDate::isLeapYear(anio)) ? 1 : 0);
    const QDate d(anio, mes, dias);
    if (!d.isValid())
        throw std::invalid_argument(QStringLiteral("Fecha invalida: mes %1, año %2").arg(mes).arg(anio).toStdString());
    return d;
}

QDate TLib::PrimerDiaMes(int mes, int anio)
{
    const QDate d(anio, mes, 1);
    if (!d.isValid())
        throw std::invalid_argument(QStringLiteral("Fecha invalida: mes %1, año %2").arg(mes).arg(anio).toStdString());
    return d;
}

int TLib::MesesEntre(const QDate& fecha1, const QDate& fecha2)
{
    return (fecha2.year() - fecha1.year()) * 12 + (fecha2.month() - fecha1.month());
}

QString TLib::NombrePeriodo(int periodo)
{
    if (periodo == 0)
        return QStringLiteral("Inicial");
    if (periodo == 13)
        return QStringLiteral("Cierres");
    return nombreMes(periodo);
}

QString TLib::NombreDia(const QDate& fecha)
{
    static const char* const dias[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
    return fecha.isValid() ? QString::fromLatin1(dias[fecha.dayOfWeek() - 1]) : QString();
}

QString TLib::FechaLetras(const QDate& fecha)
{
    return nombreMes(fecha.month()) + QLatin1Char(' ') + QString::number(fecha.day()) + QStringLiteral(" de ")
           + QString::number(fecha.year());
}

QString TLib::FechaLarga(const QDate& fecha)
{
    return QString::number(fecha.day()) + QStringLiteral(" de ") + nombreMes(fecha.month()) + QStringLiteral(" de ")
           + QString::number(fecha.year());
}

QString TLib::FechaMesAbreviado(const QDate& fecha)
{
    return nombreMes(fecha.month()).left(3).toUpper() + QLatin1Char('-') + CerosIzquierda(fecha.day(), 2)
           + QLatin1Char('/') + QString::number(fecha.year());
}

QString TLib::FechaEstilo(const QString& estilo, const QString& espacios, const QDate& fecha)
{
    const int e = entero(estilo, "estilo");
    const auto sep = [&] { return QString(std::max(0, entero(espacios, "espacios")), QLatin1Char(' ')); };
    const QString dia = CerosIzquierda(fecha.day(), 2), mes = CerosIzquierda(fecha.month(), 2);
    switch (e) {
    case 1: return FechaLetras(fecha);
    case 2: return FechaMesAbreviado(fecha);
    case 3: return dia + sep() + mes + sep() + QString::number(fecha.year());
    case 4: return dia + sep() + mes + sep() + CerosIzquierda(fecha.year(), 2);
    case 5: return dia + QStringLiteral(" de ") + nombreMes(fecha.month()) + QStringLiteral(" de ")
                   + QString::number(fecha.year());
    default: return QString();
    }
}

QString TLib::Hora12(const QString& hora)
{
    QString hh = hora.mid(0, 2);
    QString sufijo = QStringLiteral("a.m.");
    bool ok = false;
    const int h = hh.toInt(&ok);
    if (ok && h >= 13 && h <= 24) {
        hh = CerosIzquierda(h - 12, 2);
        sufijo = QStringLiteral("p.m.");
    }
    return hh + QLatin1Char(':') + hora.mid(3, 2) + QLatin1Char(':') + hora.mid(6, 2) + QLatin1Char(' ') + sufijo;
}

// --- amounts in words

QString TLib::cientos(int numero)
{
    static const char* const unidades[] = {"", "UN ", "DOS ", "TRES ", "CUATRO ", "CINCO ", "SEIS ", "SIETE ", "OCHO ", "NUEVE "};
    static const char* const diez[] = {"DIEZ ", "ONCE ", "DOCE ", "TRECE ", "CATORCE ", "QUINCE ", "DIECISEIS ",
                                       "DIECISIETE ", "DIECIOCHO ", "DIECINUEVE "};
    static const char* const decenas[] = {"", "", "", "TREINTA ", "CUARENTA ", "CINCUENTA ", "SESENTA ", "SETENTA ",
                                          "OCHENTA ", "NOVENTA "};
    static const char* const centenas[] = {"", "", "DOSCIENTOS ", "TRESCIENTOS ", "CUATROCIENTOS ", "QUINIENTOS ",
                                           "SEISCIENTOS ", "SETECIENTOS ", "OCHOCIENTOS ", "NOVECIENTOS "};
    if (numero <= 0 || numero > 999)
        return QString();
    const int h = numero / 100, r = numero % 100, t = r / 10, u = r % 10;
    QString s;
    if (h == 1)
        s += r == 0 ? QStringLiteral("CIEN ") : QStringLiteral("CIENTO ");
    else
        s += QLatin1String(centenas[h]);
    if (t == 1)
        return s + QLatin1String(diez[u]);
    if (t == 2) {
        if (u == 0)
            return s + QStringLiteral("VEINTE ");
        return s + QStringLiteral("VEINTI") + QLatin1String(unidades[u]);
    }
    s += QLatin1String(decenas[t]);
    if (u != 0 && t >= 3)
        s += QStringLiteral("Y ");
    return s + QLatin1String(unidades[u]);
}

namespace {

struct Grupos {
    int a = 0, b = 0, c = 0, d = 0;
    double h = 0;
    QString texto;     // words of the integer part, empty for 0
    bool redondo = false;
    bool negativo = false;
};

// Words of up to six digits: the thousands and the units.
QString miles(long long n)
{
    const int m = int(n / 1000), u = int(n % 1000);
    return (m > 0 ? TLib::cientos(m) + QStringLiteral("MIL ") : QString()) + TLib::cientos(u);
}

Grupos grupos(double valor)
{
    Grupos g;
    g.negativo = valor < 0;
    double x = std::fabs(valor);
    // Amounts of 10^18 and more are beyond what a double carries to the unit: no words.
    if (!(x < 1e18))
        return g;
    // Groups of 10^12 (billones) in front of the thousands of millions.
    const double E = std::trunc(x / 1e12);
    x -= E * 1e12;
    const double A = std::trunc(x / 1e9);
    const double B = std::trunc((x - A * 1e9) / 1e6);
    const double C = std::trunc((x - A * 1e9 - B * 1e6) / 1000);
    const double D = std::trunc(x - A * 1e9 - B * 1e6 - C * 1000);
    g.a = int(A), g.b = int(B), g.c = int(C), g.d = int(D);
    g.h = std::nearbyint((x - A * 1e9 - B * 1e6 - C * 1000 - D) * 100);  // ties to even
    if (g.h >= 100) {
        // 1.999 is two units, not one and 100/100
        Grupos r = grupos(std::trunc(std::fabs(valor)) + 1);
        r.negativo = g.negativo;
        return r;
    }
    g.redondo = g.c == 0 && g.d == 0;
    if (E > 0)
        g.texto += miles((long long)E) + (E == 1 ? QStringLiteral("BILLON ") : QStringLiteral("BILLONES "));
    if (g.a > 0)
        g.texto += TLib::cientos(g.a) + QStringLiteral("MIL ");
    if (g.b > 0)
        g.texto += TLib::cientos(g.b);
    if (g.a > 0 || g.b > 0)
        g.texto += g.b == 1 ? QStringLiteral("MILLON ") : QStringLiteral("MILLONES ");
    if (g.c > 0)
        g.texto += TLib::cientos(g.c) + QStringLiteral("MIL ");
    g.texto += TLib::cientos(g.d);
    return g;
}

QString conSigno(const Grupos& g, const QString& texto)
{
    return g.negativo && !texto.isEmpty() ? QStringLiteral("MENOS ") + texto : texto;
}

} // namespace

QString TLib::ValorLetrasMoneda(const QString& moneda, double valor)
{
    const Grupos g = grupos(valor);
    if (g.texto.isEmpty())
        return QString();
    QString centavos;
    if (g.h != 0)
        centavos = QStringLiteral(" CON ") + CerosIzquierda((long long)g.h, 2) + QStringLiteral("/100");
    return conSigno(g, g.texto + (g.redondo ? QStringLiteral("DE ") : QString()) + moneda + centavos);
}

QString TLib::ValorLetras(double valor)
{
    const Grupos g = grupos(valor);
    if (g.texto.isEmpty())
        return QString();
    QString moneda = leer(QStringLiteral("GMONEDA")).trimmed();
    if (moneda.isEmpty())
        moneda = QStringLiteral("PESOS");
    const QString fraccion = leer(QStringLiteral("GFRACCIONMONEDA")).trimmed();
    QString centavos;
    if (g.h != 0) {
        if (fraccion.isEmpty())
            centavos = QStringLiteral(" CON ") + CerosIzquierda((long long)g.h, 2) + QStringLiteral("/100");
        else
            centavos = QStringLiteral(" CON ") + ValorLetrasMoneda(QString(), g.h) + fraccion;
    }
    QString s = g.texto + (g.redondo ? QStringLiteral("DE ") : QString()) + moneda + centavos;
    if (leer(QStringLiteral("GVALORLETRASSINUN")) == QLatin1String("S") && s.startsWith(QLatin1String("UN MIL ")))
        s.remove(0, 3);
    return conSigno(g, s);
}

// --- spreadsheet export

QString TLib::CarpetaUsuario() const
{
    const QString usuario = hooks_.usuario ? hooks_.usuario() : QString();
    const QString carpeta = leer(QStringLiteral("GRUTAUSU") + usuario).trimmed();
    return carpeta.isEmpty() ? QDir::homePath() : carpeta;
}

QString TLib::LibroTemporal() const
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return QDir(dir).filePath(QStringLiteral("Libro_%1.xlsx")
                                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))));
}

void TLib::ExportarExcel(db::DataSet& dataSet)
{
    exportar(dataSet, QString(), QString(), false, false);
}

void TLib::ExportarExcelTitulo(db::DataSet& dataSet, const QString& titulo, const QString& archivo)
{
    exportar(dataSet, titulo, archivo, true, false);
}

void TLib::ExportarExcelSinPrimerCampo(db::DataSet& dataSet, const QString& titulo)
{
    exportar(dataSet, titulo, QString(), true, true);
}

void TLib::exportar(db::DataSet& ds, const QString& titulo, const QString& archivo, bool conTitulo,
                    bool sinPrimerCampo)
{
    const bool sinExcel = leer(QStringLiteral("GSINEXCEL")) == QLatin1String("S");
    // a caller's file name is a name, never a path of its own
    const QString nombre = QFileInfo(archivo).fileName();
    const int desde = sinPrimerCampo ? 1 : 0;

    std::vector<sheet::ExportColumn> cols;
    for (int i = desde; i < ds.fieldCount(); ++i)
        cols.push_back({i, ds.field(i).name(), sinExcel ? i : i - desde});

    if (sinExcel) {
        QString destino;
        if (!nombre.isEmpty()) {
            destino = QDir(CarpetaUsuario()).filePath(nombre);
        } else {
            const std::optional<QString> elegido =
                hooks_.guardarComo ? hooks_.guardarComo(QStringLiteral("Guardar Como"), QStringLiteral("xls"))
                                   : std::nullopt;
            if (!elegido || elegido->isEmpty()) {
                dialogs::current().information(QStringLiteral("Proceso cancelado."));
                return;
            }
            destino = *elegido;
        }
        auto w = sheet::openMinimalXls(destino);
        int filaTitulos = 0;
        if (conTitulo) {
            const QString t = titulo.trimmed().toUpper();
            if (!t.isEmpty())
                w->text(0, 0, t);
            filaTitulos = 1;
        }
        sheet::writeDataSet(ds, cols, *w, filaTitulos);
        w->finish();
        if (!ds.isEmpty())
            ds.last();
        return;
    }

    // in place of driving the spreadsheet program: a workbook that the desktop then opens
    const QString destino = nombre.isEmpty()
                                ? LibroTemporal()
                                : QDir(CarpetaUsuario()).filePath(QFileInfo(nombre).completeBaseName() + QStringLiteral(".xlsx"));
    auto w = sheet::openXlsx(destino);
    int filaTitulos = 0;
    if (conTitulo && !titulo.trimmed().isEmpty()) {
        w->heading(0, 0, titulo);
        filaTitulos = 1;
    }
    sheet::writeDataSet(ds, cols, *w, filaTitulos);
    w->finish();
    EjecutarPrograma(destino);
}

} // namespace app
