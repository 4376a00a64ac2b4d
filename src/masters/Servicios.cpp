#include "masters/Servicios.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

namespace masters::servicios {

namespace {

int inicioContador(const QString& numero)
{
    int i = int(numero.size());
    while (i > 0 && numero.at(i - 1).isDigit() && numero.at(i - 1).unicode() < 128)
        --i;
    return i;
}

// A fixed text of the program; its first twelve characters are used in turn.
const QString kClaveXor = QStringLiteral("LdgKvr#2O19xQ!");

} // namespace

QString ReversarConsecutivo(const QString& numero)
{
    const int inicio = inicioContador(numero);
    const QString digitos = numero.mid(inicio);
    bool ok = false;
    qlonglong valor = digitos.toLongLong(&ok);
    int ancho = int(digitos.size());
    if (digitos.isEmpty() || !ok) {
        valor = 0;
        ancho = 3;
    }
    const qlonglong anterior = valor - 1;
    ancho = qMax(ancho, int(QString::number(anterior).size()));
    const QString cuerpo = QString::number(qAbs(anterior)).rightJustified(anterior < 0 ? ancho - 1 : ancho, QLatin1Char('0'));
    return numero.left(inicio) + (anterior < 0 ? QStringLiteral("-") : QString()) + cuerpo;
}

int DigitoVerificacion(const QString& digitos)
{
    static const int pesos[] = {3, 7, 13, 17, 19, 23, 29, 37, 41, 43, 47, 53, 59, 67, 71};
    if (digitos.isEmpty() || digitos.size() > 15)
        return -1;
    int suma = 0;
    for (int i = 0; i < digitos.size(); ++i) {
        const QChar c = digitos.at(digitos.size() - 1 - i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        suma += (c.unicode() - '0') * pesos[i];
    }
    const int r = suma % 11;
    return r <= 1 ? r : 11 - r;
}

bool verificaDigitoVerif(const QString& nitConDigito)
{
    const qsizetype guion = nitConDigito.indexOf(QLatin1Char('-'));
    const QString numero = guion < 0 ? QString() : nitConDigito.left(guion);
    const QString digito = guion < 0 ? QString() : nitConDigito.mid(guion + 1, 1);
    const int calculado = DigitoVerificacion(numero);
    if (guion < 0 || calculado < 0 || digito.isEmpty() || !digito.at(0).isDigit()) {
        dialogs::current().message(QStringLiteral("NIT no es correcto"));
        return false;
    }
    if (digito.toInt() != calculado) {
        dialogs::current().message(QStringLiteral("Digito de verificación es incorrecto"));
        return false;
    }
    return true;
}

QString DigitoControlEAN13(const QString& codigo)
{
    if (codigo.size() < 12)
        throw std::invalid_argument("código EAN-13 incompleto");
    int suma = 0;
    for (int i = 0; i < 12; ++i) {
        const QChar c = codigo.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw std::invalid_argument("'" + QString(c).toStdString() + "' no es un número válido");
        suma += (c.unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    }
    return QString::number((10 - suma % 10) % 10);
}

void RenumerarRuta(const QString& zonaId, const QString& terceroId)
{
    TGlobalC& g = GlobalC();
    const QString clave = QStringLiteral("GFACT_SERVPUB");
    const QString servicios = g.ExisteVariableCargada(clave) ? g.LeerVariableCargada(clave) : g.LeerVariable(clave);
    if (servicios.trimmed() != QLatin1String("S"))
        return;
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT CONSRUTA FROM TERCEROS WHERE TERID = :TERID"));
    q.setParam(QStringLiteral("TERID"), terceroId.toLongLong());
    q.open();
    QString posicion = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    if (posicion.isEmpty())
        return;
    q.reset();
    q.setSql(QStringLiteral("SELECT T.TERID FROM TERCEROS T JOIN ZONAS Z ON Z.ZONAID = T.ZONA1 "
                            "WHERE T.ZONA1 = :ZONA AND T.TERID <> :TERID AND T.CONSRUTA >= :POSICION "
                            "ORDER BY T.CONSRUTA"));
    q.setParam(QStringLiteral("ZONA"), zonaId.toLongLong());
    q.setParam(QStringLiteral("TERID"), terceroId.toLongLong());
    q.setParam(QStringLiteral("POSICION"), posicion);
    q.open();
    QList<qlonglong> siguientes;
    for (; !q.eof(); q.next())
        siguientes << q.field(0).asInteger();
    q.close();
    db::Query u(&bd);
    for (qlonglong id : siguientes) {
        posicion = TGlobalC::IncrementarConsecutivo(posicion);
        u.reset();
        u.setSql(QStringLiteral("UPDATE TERCEROS SET CONSRUTA = :POSICION WHERE TERID = :TERID"));
        u.setParam(QStringLiteral("POSICION"), posicion);
        u.setParam(QStringLiteral("TERID"), id);
        u.execute();
    }
}

namespace {

QString observacion(const QString& codigo)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT OBSERV FROM OBSART WHERE CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("CODIGO"), codigo.toUpper());
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

} // namespace

QString ExpandirObservacion(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    const QString cola = t.right(4);
    QString codigo;
    if (cola.size() == 4) {
        if (cola.at(0) == QLatin1Char('.'))
            codigo = cola.mid(1);
        else if (cola.at(1) == QLatin1Char('.'))
            codigo = cola.mid(2);
        else if (cola.at(2) == QLatin1Char('.'))
            codigo = cola.mid(3);
    } else {
        // Shorter texts: the last "." that leaves 1 to 3 characters after it.
        const qsizetype punto = t.lastIndexOf(QLatin1Char('.'));
        if (punto >= 0 && t.size() - punto - 1 >= 1 && t.size() - punto - 1 <= 3)
            codigo = t.mid(punto + 1);
    }
    if (codigo.isEmpty())
        return QString();
    const QString obs = observacion(codigo);
    if (obs.isEmpty())
        return QString();
    t.replace(QLatin1Char('.') + codigo, obs);
    return t;
}

QString ReemplazarObservaciones(const QString& texto)
{
    QString resultado = texto;
    qsizetype abre = -1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) != QLatin1Char('.'))
            continue;
        if (abre < 0) {
            abre = i;
            continue;
        }
        const QString codigo = texto.mid(abre + 1, i - abre - 1);
        const QString obs = codigo.isEmpty() ? QString() : observacion(codigo);
        if (!obs.isEmpty()) {
            resultado.replace(QLatin1Char('.') + codigo + QLatin1Char('.'), obs);
            abre = -1;
        } else {
            abre = i;
        }
    }
    return resultado;
}

int CaracterEnCadena(const QString& texto, QChar)
{
    return int(texto.count(QLatin1Char(',')));
}

Sentencia InsertarRegistroVtaRapida(db::DataSet& ds)
{
    const QString consulta = ds.commandText();
    QString tabla = consulta;
    const qsizetype from = consulta.indexOf(QLatin1String("FROM"), 0, Qt::CaseInsensitive);
    if (from >= 0) {
        const QString resto = consulta.mid(from + 4, 20).trimmed();
        tabla = resto.section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
        if (tabla.startsWith(QLatin1Char('(')))
            tabla = QStringLiteral("usuahosp");
    }
    if (!TGlobalC::IdentificadorValido(tabla))
        throw std::invalid_argument("InsertarRegistroVtaRapida: tabla no valida");
    Sentencia s;
    QStringList columnas, valores;
    for (int i = 1; i < ds.fieldCount(); ++i) {
        db::DataField& f = ds.field(i);
        if (f.def().calculated)
            continue;
        const QString nombre = f.name();
        if (!TGlobalC::IdentificadorValido(nombre))
            continue;
        columnas << nombre;
        valores << QLatin1Char(':') + nombre;
        QVariant v;
        if (!f.isNull())
            v = f.type() == db::FieldType::DateTime ? QVariant(f.asDateTime().date().startOfDay()) : f.value();
        s.parametros.append({nombre, v});
    }
    s.sql = QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
        + QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
    return s;
}

QString EncriptarXOR(const QString& texto)
{
    QString r = texto;
    for (int i = 0; i < r.size(); ++i)
        r[i] = QChar(ushort(r.at(i).unicode() ^ kClaveXor.at(i % 12).unicode()));
    return r;
}

QString EncriptarCadena(const QString& texto)
{
    return EncriptarXOR(texto);
}

bool GetFechaCreacionArchivo(const QString& ruta, QDateTime& fecha)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        fecha = QDateTime();
        return false;
    }
    f.close();
    const QFileInfo info(ruta);
    fecha = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    fecha = fecha.toLocalTime();
    return true;
}

namespace {
QImage& imagenCompartida()
{
    static QImage imagen;
    return imagen;
}
} // namespace

void cargarjpg(const QString& ruta)
{
    QImage& imagen = imagenCompartida();
    imagen = QImage();
    QImage nueva;
    if (!nueva.load(ruta))
        throw std::runtime_error("No se puede leer la imagen " + ruta.toStdString());
    imagen = nueva;
}

const QImage& Imagen()
{
    return imagenCompartida();
}

} // namespace masters::servicios
