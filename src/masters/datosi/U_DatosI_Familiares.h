#pragma once

class TDatosI;

// Save rules of the family members of a third party (TFamiliar) and of the vehicles (TVehiculo).
void enlazarDatosIFamiliares(TDatosI& datos);

// The vehicles with their line, make, colour and body type (a vehicle lacking one is not listed);
// ends in a condition, so a filter is added with " AND ...".
extern const char* const kConsultaVehiculos;
