#pragma once

class TDatosI;

// Save rules of the zones, countries and return-reason datasets of the inventory data module.
void enlazarDatosITerritorio(TDatosI& datos);
// Save rules of the VAT and consumption-tax types.
void enlazarDatosITipoIva(TDatosI& datos);
// Save rules of the ICA and CREE withholding types.
void enlazarDatosIRetenciones(TDatosI& datos);
// The query the ICA types are reopened on after an insert: every type, with or without accounts.
extern const char* const kConsultaTiposIca;
