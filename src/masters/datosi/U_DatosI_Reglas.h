#pragma once

class TDatosI;

// Save rules of the cash boxes, the day discounts and the payment lines of purchase returns.
void enlazarDatosICajas(TDatosI& datos);
