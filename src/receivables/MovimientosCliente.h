#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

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
    // Further conditions on the documents (and so on the lines applied to them), each bound:
    QStringList prefijos;      // only documents of these prefixes (CODPREFIJO)
    QString contrato;          // only documents of the lease contract with this NUMERO, with GFACT_INM on
    // A document belongs to the third party of its instalments (else its own), as with GTERCDETDOC
    // "S", for this query only: the report form need not switch the company-wide setting.
    bool terceroDetalle = false;
    bool agruparDocumento = false;  // applied lines summed per document
    bool todasSucursales = false;
    bool agruparRecibo = false;     // applied lines summed per receipt
    bool porConcepto = false;       // documents listed per instalment concept
    bool bancoAjusteCambio = false; // advances also count payments on the bank of GBANCOAJUSCAMTARCDOC
};

void ConsultarMovimientosCliente(const FiltroMovimientosCliente& f);
// Clears the master link, index and master fields of the four detail datasets.
void DesenlazarMovimientos();

} // namespace cartera
