#pragma once

// Small helpers shared by the sales services' source files.

#include "db/Query.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cmath>

namespace sales::comun {

// Ids of a comma-separated list ("12, 15,20"); pieces that are not numbers are left out.
inline QList<qlonglong> listaIds(const QString& texto)
{
    QList<qlonglong> ids;
    for (const QString& pieza : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = pieza.trimmed().toLongLong(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

// " AND <columna> IN (:<prefijo>0, ...)" for a list, "" without one; bind with enlazarIds.
inline QString condicionIds(const QString& columna, const QList<qlonglong>& ids, const QString& prefijo = QStringLiteral("MID"))
{
    if (ids.isEmpty())
        return QString();
    QStringList marcas;
    for (int i = 0; i < ids.size(); ++i)
        marcas << QStringLiteral(":%1%2").arg(prefijo).arg(i);
    return QStringLiteral(" AND ") + columna + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

inline void enlazarIds(db::Query& q, const QList<qlonglong>& ids, const QString& prefijo = QStringLiteral("MID"))
{
    for (int i = 0; i < ids.size(); ++i)
        q.setParam(QStringLiteral("%1%2").arg(prefijo).arg(i), ids[i]);
}

// Rounding half away from zero to `decimales` places.
inline double redondear(double valor, int decimales)
{
    const double f = std::pow(10.0, decimales);
    const double r = std::round(valor * f) / f;
    return r == 0 ? 0.0 : r;
}

// "###,###,###0.000"
inline QString formatoCantidad(double valor)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(redondear(valor, 3), 'f', 3);
}

// The first day of the company's fiscal year.
inline QDate inicioAno(int ano)
{
    return QDate(ano > 0 ? ano : QDate::currentDate().year(), 1, 1);
}

} // namespace sales::comun
