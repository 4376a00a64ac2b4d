#pragma once

#include <QDate>
#include <QString>
#include <functional>

// What the sales invoice form needs around the posting engine: the being-posted mark and the
// value checks it makes before the engine runs.
namespace ventas {

// Sets (with the attachment that holds it) or clears ASENTANDO of the invoice in a statement of its
// own, committed at once, so other workstations see it.
void MarcarAsentando(long long kardexid, bool marca);

// Clears the mark on every way out of the scope it was set in.
class GuardaAsentando {
public:
    explicit GuardaAsentando(long long kardexid);
    ~GuardaAsentando();
    GuardaAsentando(const GuardaAsentando&) = delete;
    GuardaAsentando& operator=(const GuardaAsentando&) = delete;

private:
    long long kardexid_;
};

// The user's prefix lists refuse the prefix: the message, else empty.
QString RechazoPrefijo(const QString& prefijo);

// A sales return refers to the invoice: on a cash invoice any return naming it, on a credit one a
// return of its posted receivable document (only a posted return when `soloAsentadas`).
bool RelacionadaEnDevolucion(long long kardexid, bool soloAsentadas);

// The branch's invoicing lock period ("00" when empty).
QString PeriodoBloqueoFacturacion();

// Value adjustments of the invoice (header and, unless GMANEJADAJUS, its lines) back to 0.
void LimpiarAjustes(long long kardexid);

// Sum of PRECIOBASE x CANLISTA over the lines, rounded to a whole number (a tie to the even one).
double BaseUVT(long long kardexid);
// The invoice must move to an electronic prefix: five UVT reached on a prefix that is neither
// electronic nor one of the exempt prefixes.
bool SuperaCincoUVT(long long kardexid, const QString& prefijo);

// Days the customer's oldest open posted receivable is overdue, when the prefix refuses overdue
// customers (NOFACTERCEROS) beyond its DIASMORA; 0 when it passes. `limite` gets DIASMORA.
int DiasMoraRechazo(long long cliente, const QString& prefijo, const QDate& hoy, int* limite);

// GNOFACTCARTFIN: the customer is late on the instalments of its posted, not refinanced financed
// documents: the earliest due date of an instalment still owing lies more than the customer's
// MAXCREDDIAS (when above 0) days before the invoice date.
bool ClienteMorosoCarteraFinanciera(long long cliente, const QDate& fecha);

// "Autorización de Facturación ... " written to RESOLUCION from the prefix's resolution.
QString TextoResolucion(const QString& prefijo);

// A posted invoice has what its posting must leave: the ledger voucher (GFACINTEGRAR) and, for its
// credit part not settled by credit notes, the receivable document (GINTFACCAR). Read only.
bool AsientoVentaCompleto(long long kardexid, long long sucid);
// A reversed invoice still has its ledger voucher (GFACINTEGRAR) or, for a credit part, its
// receivable document (GINTFACCAR). Read only.
bool RestosDeAsiento(long long kardexid, long long sucid);

// The outputs around a posting whose platforms are installed by their own modules; unset, each
// does nothing (the invoice e-mail then finds no file, the electronic invoice no CUFE).
struct SalidasVenta {
    // The dialog confirming base and VAT before posting (TConfBaseCompra).
    std::function<void(long long kardexid)> ConfirmarBase;
    // The export declaration of an export sale (TDEX).
    std::function<void(long long kardexid)> DeclaracionExportacion;
    // The invoice printed to "FACTURA-" + prefix + number + ".PDF" in the user's work folder; the
    // path written, empty when none.
    std::function<QString(long long kardexid)> ImprimirPdf;
    // The electronic invoice sent to the provider (`proveedor` GPROV_TEC_FEL).
    std::function<void(long long kardexid, const QString& proveedor)> FacturaElectronica;
    // The provider's state of an electronic invoice ("EXITOSA": accepted), asked before a reversal.
    std::function<QString(long long kardexid)> EstadoFacturaElectronica;
    // The delivery note printed after posting.
    std::function<void(long long kardexid)> NotaEntrega;
};
SalidasVenta& salidasVenta();

} // namespace ventas
