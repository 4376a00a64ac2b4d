#pragma once

#include <QString>

namespace industry {

// A subscriber's meter as the third party being saved holds it.
struct CambioMedidor {
    QString terid, medidor, marca, diametro;
};

// The description of a reason code of MOTIVODEV ("" when there is none).
QString DescripcionMotivo(const QString& codigo);

// Records a meter change with its date (dd/MM/yyyy as typed) and reason code, audits it and has the
// third-party form show the subscriber again. False, after its warning, when the reason does not
// exist or the date cannot be read; nothing is recorded then.
bool RegistrarCambioMedidor(const CambioMedidor& c, const QString& fecha, const QString& motivo);

} // namespace industry
