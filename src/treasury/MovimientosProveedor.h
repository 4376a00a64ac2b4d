#pragma once

#include <QDate>
#include <QString>

// The supplier movements query: the suppliers (QGeneral) and, linked to them by TERID, their posted
// payables documents (QInforme), the payments applied to them (QTemporal), their advances
// (QSeleccion) and the other lines of their payment vouchers (QDocumento), all shared datasets of
// the connection data module, left open for the report.
namespace tesoreria {

struct FiltroMovimientosProveedor {
    QString nit;
    QDate corte;                   // movements on or before it
    bool subtotalComprobante = false;
    bool subtotalDocumento = false;  // wins over the previous one
    bool todasSucursales = false;
    bool ajusteCambio = false;     // advances also through the exchange-adjustment bank
    QString codcomp, prefijo, numero;
};

void ConsultarMovimientosProveedor(const FiltroMovimientosProveedor& f);

} // namespace tesoreria
