#pragma once

#include <QString>

namespace sales {

// Hands the posting of one sales invoice to the local socket web service: the request is written to
// SOCKETPROCESOS, "GET /ASENTAR/<token>" is sent to GIPSOCKETWEBLOCAL:GPUERTOSOCKETWEB and the
// service's verdict comes back: "OK" when it posted, else its reason (empty when it did not answer
// in time). The token ends in a random part so that no other workstation can guess it.
QString AsentarVentaRemota(const QString& kardexid, bool asentar, bool anular, bool calcularValores);

// Time allowed for the whole exchange, in milliseconds (tests shorten it).
extern int TiempoSocketAsentarMs;

} // namespace sales
