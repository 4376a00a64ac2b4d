#pragma once

#include <QDate>
#include <QString>

// The client movements query: the customers (QGeneral) and, linked to them by TERID, their posted
// receivable documents (QInforme), the receipt lines applied to those documents (QTemporal), their
// advances (QSeleccion) and their other receipt lines (QDocumento), all shared datasets of the
// connection data module. The report prints them; the caller unlinks the details afterwards.
namespace cartera {

struct FiltroMovimientosCliente {
    QString nit;               // only that customer
    QString despacharA;        // only documents shipped to the third party with that NIT
    QDate desde, hasta;        // both or no date condition
    QString documento;         // CODCOMP + CODPREFIJO + NUMERO of one document
    bool agruparDocumento = false;  // applied lines summed per document
    bool todasSucursales = false;
    bool agruparRecibo = false;     // applied lines summed per receipt
    bool porConcepto = false;       // documents listed per instalment concept
};

void ConsultarMovimientosCliente(const FiltroMovimientosCliente& f);
// Clears the master link, index and master fields of the four detail datasets.
void DesenlazarMovimientos();

} // namespace cartera
