#pragma once

class TDatosI;

// Save rules of the cash boxes, the day discounts and the payment lines of purchase returns.
void enlazarDatosICajas(TDatosI& datos);
// Save rules of the delivery-note header (form "TNotaEntrega").
void enlazarDatosINotaEntrega(TDatosI& datos);
// Save rules of the delivery-note lines.
void enlazarDatosIDNotaEntrega(TDatosI& datos);
// Save rules of the purchase requisitions (form "TRequisicionCompra"), header and lines.
void enlazarDatosIRequisicion(TDatosI& datos);
// Save rules of the commission types.
void enlazarDatosIMaestrosMenores(TDatosI& datos);
// Save rules of the public-utility service codes, causes and average consumption.
void enlazarDatosIServiciosPublicos(TDatosI& datos);
// Save rules of the money orders and their offices.
void enlazarDatosIGiros(TDatosI& datos);
// Save rules of the fair discounts and the loyalty-point movements.
void enlazarDatosIPromociones(TDatosI& datos);
