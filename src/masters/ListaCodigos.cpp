#include "masters/ListaCodigos.h"

namespace masters::listas {

QStringList Codigos(const QString& lista, QChar separador)
{
    QStringList r;
    for (const QString& p : lista.split(separador)) {
        const QString c = p.trimmed();
        if (!c.isEmpty())
            r << c;
    }
    return r;
}

bool Contiene(const QString& lista, const QString& codigo, QChar separador)
{
    const QString c = codigo.trimmed();
    return !c.isEmpty() && Codigos(lista, separador).contains(c);
}

QString Unir(const QStringList& codigos, QChar separador, bool alFinal)
{
    QString r;
    for (const QString& c : codigos)
        r += c + separador;
    if (!alFinal && !r.isEmpty())
        r.chop(1);
    return r.trimmed();
}

QString Item(const QString& codigo, int ancho, const QString& nombre, bool conNombre)
{
    QString r = codigo.leftJustified(ancho, QLatin1Char(' '));
    if (conNombre)
        r += QLatin1Char(' ') + nombre.leftJustified(40, QLatin1Char(' '));
    return r;
}

QString CodigoDeItem(const QString& item, int ancho)
{
    return item.left(ancho).trimmed();
}

} // namespace masters::listas
