#pragma once

#include <QString>

// The withholdings of a sales invoice: the rates of the header's ICA and CREE types, and the
// withholding-concept lines (DEKARDEXDTO) with their computed value.
namespace ventas {

// Withholding types a concept line of a sales invoice accepts.
bool ConceptoDeRetencion(const QString& rettipo);

struct ConceptoRetencion {
    bool encontrado = false;
    long long concid = 0;
    QString codigo, descrip, rettipo;
};
// The concept by its code, or by its key.
ConceptoRetencion LeerConcepto(const QString& codigo);
ConceptoRetencion LeerConceptoId(long long concid);

// The value a concept line deducts: base × rate per mille for an ICA concept ("C"), per cent
// otherwise; whole units when `entero` (GREDONDEARRETFAC), else two decimals.
double ValorConcepto(const QString& rettipo, double base, double porcentaje, bool entero);

// The rate of an ICA type (per mille) or a CREE type (per cent) by its code; 0 when the code is
// empty or unknown (the header's save rule refuses an unknown code).
double PorcentajeIca(const QString& codica);
double PorcentajeCree(const QString& codcree);

// The refusal before inserting ('I'), deleting ('D') or editing ('E') a concept line of an invoice,
// as for a payment-form line (see RechazoAccionFormaPago) with the concept page's texts.
QString RechazoAccionConcepto(char accion, long long kardexid, bool* informacion = nullptr);

} // namespace ventas
