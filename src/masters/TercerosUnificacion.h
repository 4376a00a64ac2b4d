#pragma once

#include <QString>

// Merging of duplicate records: every reference to the replaced record moves to the survivor and the
// replaced record is deleted. Each merge runs inside the caller's open transaction of the company
// connection when there is one (its failure is the caller's to undo), else in a transaction of its
// own: a failure leaves both records as they were and reaches the caller.
namespace terceros {

// Third parties by NIT. False, with nothing changed, when either NIT names no third party, both name
// the same one, or the event "UNIF_TER" answers "N". With `tomarDatos` the survivor takes the
// replaced record's data (not its NIT, tax identifier or document type).
bool UnificarTercero(const QString& nitReemplazar, const QString& nitSobrevive, bool tomarDatos);

// Health-service users by CEDULA; the event is "UNIF_USUH".
bool UnificarUsuarioHospital(const QString& cedulaReemplazar, const QString& cedulaSobrevive, bool tomarDatos);

} // namespace terceros
