#pragma once

#include "db/DataSet.h"

#include <QString>

class TDatosC;

// Datasets of the connection data module: cost centres, administrative areas, funding sources and accounts per centre.
// TDatosC inherits them, so they are reached as DatosC().<dataset>.
//
// Their forms set the command texts when they open (the closing accounts per centre on
// ConsultaCiexcc plus the account's condition) and register themselves as owning forms
// (patron::registrarForma) under "TCentros", "TAread", "TFuenteRec" and "TCenxCta"; the save rules
// read the forms' boxes "EdCampo1", "Edctautilcc", "Edctaperejecc", "EdCodPrefijo", "EdCen1" and
// "EdPuc1", and call their refresh routines "Actualizalockup" (TCentros) and "Actualiza" (TCenxCta).
class DatosCentros {
public:
    virtual ~DatosCentros() = default;

    db::DataSet TCentros;  // CENTROS
    db::DataSet TAread;    // AREAD
    db::DataSet TRecurso;  // FUENTEREC
    db::DataSet TCiexcc;   // CIEXCC with the centre's and the closing account's texts

    // Base query of TCiexcc; the form adds the condition on the account.
    static const QString ConsultaCiexcc;

    void TCentrosBeforePost(db::DataSet& ds);
    void TCentrosAfterPost(db::DataSet& ds);
    void TCentrosBeforeDelete(db::DataSet& ds);
    void TCentrosAfterDelete(db::DataSet& ds);

    void TAreadBeforePost(db::DataSet& ds);
    void TAreadAfterPost(db::DataSet& ds);
    void TAreadBeforeDelete(db::DataSet& ds);
    void TAreadAfterDelete(db::DataSet& ds);

    void TRecursoBeforeEdit(db::DataSet& ds);
    void TRecursoBeforePost(db::DataSet& ds);
    void TRecursoAfterPost(db::DataSet& ds);
    void TRecursoBeforeCancel(db::DataSet& ds);
    void TRecursoBeforeDelete(db::DataSet& ds);
    void TRecursoAfterDelete(db::DataSet& ds);

    void TCiexccBeforePost(db::DataSet& ds);
    void TCiexccAfterPost(db::DataSet& ds);
    void TCiexccBeforeDelete(db::DataSet& ds);
    void TCiexccAfterDelete(db::DataSet& ds);
    void TCiexccCalcFields(db::DataSet& ds);

protected:
    // Called once by the TDatosC constructor: connections, command texts and event handlers.
    void enlazarCentros(TDatosC& datos);
};
