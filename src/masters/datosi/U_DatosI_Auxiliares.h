#pragma once

class TDatosI;

// Save rules of the classifications of third parties and of the small masters that describe third parties and their vehicles: communication
// companies, occupations, market segments, commercial activities, vehicle makes and lines.
void enlazarDatosIAuxiliares(TDatosI& datos);

// The query of the vehicle lines: every line with its make's name (a line without a make is not
// listed); ends in a condition, so a filter is added with " AND ...".
extern const char* const kConsultaLineas;
