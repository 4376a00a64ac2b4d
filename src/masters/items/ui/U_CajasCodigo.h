#pragma once

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace masters {

// Caps what a box takes below its column's size (the data link sets the column's size as the
// maximum on every show); a code box also swallows the apostrophe, the double quote and the comma.
inline void limitarCaja(QLineEdit* e, int largo, bool codigo = false)
{
    const QString clase = codigo ? QStringLiteral("[^'\",]") : QStringLiteral(".");
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^%1{0,%2}$").arg(clase).arg(largo)), e));
}

} // namespace masters
