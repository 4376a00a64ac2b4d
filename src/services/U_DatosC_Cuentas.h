#pragma once

#include "db/DataSet.h"

class TDatosC;

// Datasets of the connection data module: chart of accounts, DIAN, SARLAFT and NIIF concepts, NIIF notes.
// TDatosC inherits them, so they are reached as DatosC().<dataset>.
class DatosCuentas {
public:
    virtual ~DatosCuentas() = default;

protected:
    // Called once by the TDatosC constructor: connections, command texts and event handlers.
    void enlazarCuentas(TDatosC& datos);
};
