#pragma once

#include "db/DataSet.h"

namespace masters {

// Datasets of the NIIF statement structures, with their save rules; one instance for the life of
// the company connection (made with the shared data modules).
class TDatosNiif {
public:
    TDatosNiif();

    db::DataSet TEstrucResulIntegral;  // ESTRUCRESULINT, form TEstructuraResulIntegral
    db::DataSet TRepucInfNIIF;         // REPUCREPNIIF, form TCuentaInforNIIF
    db::DataSet TReporteNIIF;          // REPORTENIIF, form TReportesNIIF
    db::DataSet TDereporteNIIF;        // DEREPORTENIIF, lines of TReporteNIIF by REPORTID
    // The report line (DEREPNIIFID) whose accounts the accounts form shows; new rows take it.
    QString ItemCuentas;

private:
    void TEstrucResulIntegralBeforePost(db::DataSet& ds);
};

TDatosNiif& DatosNiif();
bool hasDatosNiif();
void crearDatosNiif();
void destruirDatosNiif();

} // namespace masters
