#include "sales/U_LotesLinea.h"

namespace sales::lotes {

QString SinMiles(const QString& texto)
{
    QString r = texto;
    r.remove(QLatin1Char(','));
    return r.trimmed();
}

bool FechaEnBlanco(const QString& texto)
{
    for (QChar c : texto)
        if (c != QLatin1Char(' ') && c != QLatin1Char('/') && c != QLatin1Char('_'))
            return false;
    return true;
}

QDate LeerFecha(const QString& texto)
{
    if (FechaEnBlanco(texto))
        return QDate();
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString TextoFecha(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("  /  /    ");
}

QString LimpiarSeriales(const QString& texto)
{
    QString r = texto;
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    return r;
}

QStringList EntradasSeriales(const QString& texto)
{
    QStringList r;
    for (const QString& e : LimpiarSeriales(texto).split(QLatin1Char(',')))
        if (!e.trimmed().isEmpty())
            r << e.trimmed();
    return r;
}

QString ValidarSerialesLinea(const QString& texto, double cantidad)
{
    const QStringList entradas = EntradasSeriales(texto);
    if (qAbs(double(entradas.size()) - qAbs(cantidad)) > 0.0005)
        return QStringLiteral("La Cantidad de Seriales (%1) no es la misma Cantidad del Artículo (%2)")
            .arg(entradas.size())
            .arg(QString::number(cantidad, 'g', 15));
    int largos = 0;
    for (const QString& e : entradas)
        if (e.size() > 40)
            ++largos;
    if (largos > 0)
        return QStringLiteral("La longitud de los seriales no debe ser mayor a 40 caracteres.\r\n\r\nHay %1 Serial(es) mayor(es) a "
                              "40 caracteres")
            .arg(largos);
    return QString();
}

namespace {
void partirSerial(const QString& texto, QString* prefijo, QString* digitos)
{
    int i = texto.size();
    while (i > 0 && texto.at(i - 1).isDigit() && texto.at(i - 1).unicode() < 128)
        --i;
    *prefijo = texto.left(i);
    *digitos = texto.mid(i);
}
} // namespace

bool ExpandirRango(const QString& entrada, QStringList* serials, QString* motivo)
{
    motivo->clear();
    const int guiones = int(entrada.count(QLatin1Char('-')));
    if (guiones == 0)
        return false;
    const QString invalido = QStringLiteral("Rango no Valido");
    if (guiones > 1) {
        *motivo = invalido;
        return false;
    }
    const int p = int(entrada.indexOf(QLatin1Char('-')));
    QString pi, di, pf, df;
    partirSerial(entrada.left(p).trimmed(), &pi, &di);
    partirSerial(entrada.mid(p + 1).trimmed(), &pf, &df);
    if (pi != pf || di.isEmpty() || di.size() != df.size() || !(di < df)) {
        *motivo = invalido;
        return false;
    }
    // Digit runs are read as 32-bit numbers; a longer run or a run of too many serials is refused
    // rather than wrapped or left to exhaust memory.
    bool ok1 = false, ok2 = false;
    const qint64 desde = di.toLongLong(&ok1);
    const qint64 hasta = df.toLongLong(&ok2);
    if (!ok1 || !ok2 || hasta > 2147483647LL || hasta - desde + 1 > MaximoSerialesRango) {
        *motivo = QStringLiteral("Rango no Valido. El rango %1 es demasiado grande").arg(entrada.trimmed());
        return false;
    }
    const int ancho = int(di.size());
    for (qint64 n = desde; n <= hasta; ++n)
        serials->append(pi + QStringLiteral("%1").arg(n, ancho, 10, QLatin1Char('0')));
    return true;
}

} // namespace sales::lotes
