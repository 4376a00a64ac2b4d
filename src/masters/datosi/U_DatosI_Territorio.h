#pragma once

class TDatosI;

// Save rules of the zones, countries and return-reason datasets of the inventory data module.
void enlazarDatosITerritorio(TDatosI& datos);
// Save rules of the VAT and consumption-tax types.
void enlazarDatosITipoIva(TDatosI& datos);
