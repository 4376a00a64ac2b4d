#pragma once

class TDatosI;

// Save rules of the routes and of the sales force: route schedule of users, sellers of a customer
// and the seller's zone per weekday.
void enlazarDatosIRutas(TDatosI& datos);

class QDate;
class QString;
class QVariant;
// The clash check of a route programme: another programme of that date holds one of the zones
// (of that user only when an edit changed the user); `editada` is the key of the programme being
// edited (null for a new one).
bool ChoqueProgramacionRuta(const QDate& fecha, const QString& zonas, const QVariant& usuario, const QVariant& editada,
                            bool cambioUsuario);
