#pragma once

// What the postings of remissions, returns, orders and quotes share: the refusal channel of one
// posting and the customer's credit checks.

#include "sales/U_GlobalF_Asentar.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace sales::asentardocs {

// Where one posting's reasons go: the unattended answer, a dialog, or a batch line headed by the
// document ("Documento No. RS0112").
struct Canal {
    bool interactivo = false;
    QString cabeza;
    // Reports and answers false; `linea` follows the heading in the batch line.
    bool rechazar(const QString& dialogo, const QString& linea) const;
    // The same text for a user and for the batch line, which has no heading.
    bool rechazarSinCabeza(const QString& texto) const;
    // A batch finding that does not stop the posting: the heading and the text.
    void aviso(const QString& texto) const;
};

// The customer's credit limit and arrears before a posting on credit.
struct Credito {
    QString clase;         // "RS", "PV"
    QString prefijo, numero;
    QVariant cliente, maximo, maximoDias;  // MAXCREDCXC, MAXCREDDIAS (null: no limit)
    double valor = 0;      // what the document adds to the debt
    bool revisarMonto = true;
};
// Sigue: nothing found, or authorised; Hallazgos: batch findings were written; Rechazo: the
// authorisation was refused (reported).
enum class ResultadoCredito { Sigue, Hallazgos, Rechazo };
ResultadoCredito ChequeoCredito(const Credito& c, const Canal& canal);

// The header of a remission, return, order or quote as its posting reads it (KARDEX and the
// customer's credit limits).
struct CabeceraDoc {
    QString codcomp, prefijo, numero, observ, periodo, formapago, apartado, exportacion, contrato, nrofactven, cufeAnterior;
    // docuid and contratoid: null when empty or 0; maximo, maximoDias: MAXCREDCXC, MAXCREDDIAS
    QVariant sucid, docuid, cliente, vendedor, areadid, cenid, contratoid, factorconv, fecha, fecvence, bcoid, maximo, maximoDias;
    double total = 0, ajusteNeto = 0, vrinc = 0, vrrcree = 0, vrrica = 0, vrriva = 0, vrrfte = 0, vrbase = 0, neto = 0;
};
// False when there is no document with that KARDEXID.
bool LeerCabecera(long long kardexid, CabeceraDoc& c);

// "###,###,###,##0.00"
QString monto(double v);
// The branch's cost-voucher date (invalid when none); documents on or before it are closed.
QDate cierreCostos();
// One value of a statement with '?' markers; null when there is no row.
using sales::asiento::valor;
// Invalid, null or blank.
bool valorVacio(const QVariant& v);
bool usuarioAlmacen();
// Whether the order posting that runs the layaway steps has a user at the screen (they take no
// flag of their own); set by that posting for its duration.
bool& apartadoInteractivo();

} // namespace sales::asentardocs
