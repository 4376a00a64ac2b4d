#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class Database;
class DataSet;
}

// Where a sales invoice takes its data from: the header of an order, a remission or another invoice
// (of this year or of the previous year's database), the order and remission lines still pending
// for the customer, and the line-import dialogs.
namespace ventas {

// A document of kind `codcomp` in branch `sucid` whose prefix followed by number, or whose number
// alone, equals `texto`. With `preferirExacto`, among several the one matching prefix and number
// wins; otherwise the first read. Empty when none.
struct DocumentoOrigen {
    bool encontrado = false;
    QString prefijo, numero;
    QString referencia() const { return prefijo + numero; }
};
DocumentoOrigen BuscarDocumentoOrigen(db::Database& bd, const QString& codcomp, long long sucid, const QString& texto,
                                      bool preferirExacto);

// The header data copied from the source, with the codes of its masters.
struct EncabezadoOrigen {
    bool encontrado = false;
    QString nitCliente, nitVendedor, nitDespachar, formaPago, codBanco, codArea, nroCentro, codIca, codCree, codFuente;
    QString exportacion, zonaFranca, contrato;
    double retiva = 0, retica = 0, retfte = 0, retcree = 0, factorConv = 0;
    QVariant tipoCreeId, contratoId, tipoFuenteId;
};
// Read by prefix and number and kind, in any branch. `factura`: the invoice reference's reading
// (area and cost centre required, exchange factor included).
EncabezadoOrigen LeerEncabezadoOrigen(db::Database& bd, const QString& codcomp, const QString& referencia, bool factura);

// The index of the payment-form combo for a stored payment form: "CR" 1, "MU" 2, anything else 0.
int IndiceFormaPago(const QString& formaPago);

// Order ("PV") or remission ("RS") lines of the customer still pending, as listed by the line's
// pickers: "Número", "Fecha", "Proveedor", "Saldo". `codigoArticulo` narrows them to the item (for
// orders, also to any item of the same reference); an unknown item narrows nothing.
void AbrirPendientes(db::DataSet& ds, bool pedidos, long long cliente, long long sucid, const QDate& fecha,
                     const QString& codigoArticulo);

// The line-import dialogs of the companion dialogs, installed by their module; unset: nothing opens.
struct DialogosImportacion {
    // From quotes, orders and remissions (TImportarArtFac): invoice id, target kind, line priority.
    std::function<void(const QString& kardexid, const QString& tipo, const QString& prioridad)> DeDocumentos;
    // From a spreadsheet (TImportarArtVta): invoice id and kind.
    std::function<void(const QString& kardexid, const QString& tipo)> DeArchivo;
};
DialogosImportacion& dialogosImportacion();

} // namespace ventas
