#pragma once

#include "db/DataSet.h"

class TDatosC;

// Datasets of the connection data module: cost centres, administrative areas, funding sources and accounts per centre.
// TDatosC inherits them, so they are reached as DatosC().<dataset>.
class DatosCentros {
public:
    virtual ~DatosCentros() = default;

protected:
    // Called once by the TDatosC constructor: connections, command texts and event handlers.
    void enlazarCentros(TDatosC& datos);
};
