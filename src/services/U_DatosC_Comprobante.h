#pragma once

#include "db/DataSet.h"

#include <QString>

class TDatosC;

// Datasets of the connection data module: ledger voucher header, lines and internal notes.
// TDatosC inherits them, so they are reached as DatosC().<dataset>.
class DatosComprobante {
public:
    virtual ~DatosComprobante() = default;

    // Totals of one voucher (U_DatosC_Totales.cpp): recomputes and stores the debit, credit and
    // NIIF totals of MOVI from its lines; true when it balances at two decimals.
    bool ActualizarDBCR(const QString& movid);

protected:
    // Called once by the TDatosC constructor: connections, command texts and event handlers.
    void enlazarComprobante(TDatosC& datos);
};
