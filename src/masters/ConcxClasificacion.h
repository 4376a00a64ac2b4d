#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// The accounts and treasury codes of a concept per subscriber use class, kept in the concept's
// CONCEPTOSELF row (commercial, industrial, official and residential, each also billed without
// metering).
namespace masters::clasificacion {

struct Campo {
    QString control;   // edit of the dialog
    QString columna;   // column of CONCEPTOSELF
    bool cuenta;       // holds an account: the edit shows its code, the column its PUCID
    QString mensaje;   // refusal of an account code that does not exist
};
// The 24 fields in the dialog's Enter order (per class: concept account, creditor account,
// treasury code, previous-years code, and the two accounts without metering).
const std::vector<Campo>& Campos();

// The edits' texts for a concept (every field empty when it has no row).
QHash<QString, QString> Leer(const QVariant& concid);

struct Rechazo {
    QString mensaje;
    QString control;
};
// Checks the account codes (first unknown one refused, nothing written) and writes the 24 columns
// into the concept's row, inserting it when missing. Every value is bound.
std::optional<Rechazo> Guardar(const QVariant& concid, const QHash<QString, QString>& textos);

} // namespace masters::clasificacion
