#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Reversing every posted sales invoice of a range without asking anything: the invoices that cannot
// be reversed get their reason line in the warnings file.
namespace ventas {

struct RangoReversar {
    QString prefijoIni, prefijoFin, numeroIni, numeroFin, clasificacion;
    QDate fechaIni, fechaFin;
};

// The refusal of the filters (message and the field to focus), empty when they are usable.
struct RechazoRango {
    QString mensaje, campo;
    bool informacion = false;
};
RechazoRango ValidarRango(const RangoReversar& r);

// Reverses the range in batch (no dialog per invoice); prefixes and numbers compare as text. The
// reasons go to the warnings file under its heading, shown at the end when there is any. Returns the
// reason lines; `reversadas` gets the count of invoices reversed.
QStringList ReversarRango(const RangoReversar& r, int* reversadas = nullptr);

} // namespace ventas
