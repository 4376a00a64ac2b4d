#pragma once

// Shared by the files of the third-party save rule (sales data module).
#include "db/DataSet.h"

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

} // namespace terceros
