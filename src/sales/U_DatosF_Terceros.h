#pragma once

// Shared by the files of the third-party save rule (sales data module).
#include "db/DataSet.h"
#include "db/Database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

namespace terceros {

// The form the rule reads its controls from.
inline const QString& FormaTerceros()
{
    static const QString f = QStringLiteral("TTerceros");
    return f;
}

// Values the rule gathers for the extension (TERCEROSSELF) and marketing (TERMERCADEO) rows while it
// runs; a null QVariant writes a null.
struct Trabajo {
    QHash<QString, QVariant> extension;
    QHash<QString, QVariant> mercadeo;
    QString codigo;  // the code as typed in the form's key box
};

// The first checks of a save: code, identification, name, cities, zones, related third parties,
// classification, commercial values and contact data. A refusal shows its message, focuses the
// control on its page and throws db::Abort.
void VerificarGenerales(db::DataSet& ds, Trabajo& t);
// The next checks: tax and accounting data, transport, service and marketing data, roles, bank,
// contact references and the fiscal responsibility.
void VerificarImpuestos(db::DataSet& ds, Trabajo& t);
// The last checks before anything is written: the references and KYC data of the extension row
// (cities, country, market segment, prompt-payment terms, internet data).
void VerificarReferencias(Trabajo& t);
// Writes the third party: a new one with its extension and marketing rows in one transaction (the
// dataset then shows the stored row in browse state); an edited one's extension and marketing rows,
// before the dataset posts the record itself.
void Grabar(db::DataSet& ds, Trabajo& t);
// The copy of a saved third party to the integration database ("GFACINTTER", "GRUTATERCERO");
// shows its warning and gives up when that database cannot be reached.
void CopiarEdicion(const QString& nit);

// The internet service password of TERCEROSSELF.CLAVE: stored protected, shown again in clear. An
// older clear value is read once and saved protected.
QString ClaveProtegida(const QString& clave);
QString ClaveLegible(long long terid, const QString& guardada);

// The change audit of an edited third party (one line per changed value, against the values of
// TDatosF::ValoresAnterioresTercero); installed as TDatosF::AuditarCambiosTercero.
void AuditarCambios(db::DataSet& ds);

// The seller's touch-sale password (TERCEROS.CLAVETOUCH), kept as a salted one-way verifier: the
// stored value is never shown. ClaveTouchGuardada gives it ("" when none), saving a clear value
// of an older version as its verifier first; VerificarClaveTouch compares a typed password (trimmed)
// with it; GuardarClaveTouch stores the trimmed text (empty: none).
QString ClaveTouchGuardada(long long terid);
bool VerificarClaveTouch(long long terid, const QString& clave);
void GuardarClaveTouch(long long terid, const QString& clave);

// Activation or inactivation: the flag, reason and date with their history row, in one transaction.
void CambiarActivacion(long long terid, long long motivoId, const QDate& fecha, bool inactivar);
// True when the reason that inactivated the third party is permanent.
bool MotivoPermanente(long long terid);

// The guarantor's data of a third party (TERCEROSSELF). GuardarFiador gives true when it updated the
// existing extension row, false when it made one.
struct Fiador {
    QString nit, nombre, direccion, email, telefono;
};
Fiador LeerFiador(long long terid);
bool GuardarFiador(long long terid, const Fiador& f);

// Makes room in an older company database for what the dialogs keep (run by the structure upgrade).
void ActualizarEstructura(db::Database& bd);

} // namespace terceros
