#pragma once

#include <QString>

namespace net {
class HttpClient;
}

// The technical key of an electronic-invoicing resolution, asked of the provider's service.
namespace masters::prefijos {

struct ClaveTecnica {
    bool vacia = false;  // the service knows no such resolution (no key and no start date)
    QString clave, desde, hasta, fechaInicial, fechaFinal;  // dates as "dd/mm/yyyy"
};

// Settings: the provider's service address and the key the tax authority publishes for its test set.
inline QString ClaveUrlServicio() { return QStringLiteral("GURLSERVFEL"); }
inline QString ClaveTecnicaSett() { return QStringLiteral("GCLAVETECNICASETT"); }

// The tax id without the check digit (the text before the first "-").
QString NitSinDigito(const QString& nit);
// "yyyy-mm-dd..." as "dd/mm/yyyy"; "" for an empty value.
QString FechaServicio(const QString& valor);
// GET <base>/PREFIJO/GetDataResolucion with the three values percent-encoded. Throws net::NetError
// (time-out, refused certificate or connection) and std::runtime_error for a reply that is not JSON.
ClaveTecnica ConsultarClaveTecnica(net::HttpClient& http, const QString& base, const QString& nit,
                                   const QString& resolucion, const QString& prefijo);

} // namespace masters::prefijos
