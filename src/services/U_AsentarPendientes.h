#pragma once

#include <QString>
#include <functional>

// Batch posting of the documents of the current branch that were saved but never posted: each
// document in a transaction of its own, oldest first; the reasons for every document left unposted
// go to the warnings file, shown at the end. One document's failure never stops the run.
namespace asentarpendientes {

enum class Tipo {
    Comprobantes,        // ledger vouchers (MOVI)
    DocumentosCartera,   // receivables documents (DOCUMENTO, TIPOIE "I")
    RecibosCaja,         // cash receipts (RECIBO, TIPOIE "I")
    ComprobantesEgreso,  // payment vouchers (RECIBO, TIPOIE "E")
};

// The period choice of the run's dialog.
enum Opcion { PeriodoActual = 0, TodosLosPeriodos = 1, Cancelado = 9 };

// Shows the run's period dialog with this caption and returns the choice.
using DialogoPeriodo = std::function<int(const QString& caption)>;

// What belongs to the receivables and treasury modules and their forms; each does nothing while unset.
struct Enlaces {
    std::function<bool()> EditandoDocumentoCartera;  // a receivables document is open for editing
    std::function<QString()> FormaPagoEnCurso;       // payment form of the line the posting stopped on
    std::function<void()> RefrescarDocumentosCartera;
    std::function<void()> RefrescarRecibosCartera;
    std::function<void()> RefrescarRecibosTesoreria;
};
Enlaces& enlaces();

// The caption the run gives its period dialog.
QString tituloDialogo(Tipo tipo);

// The whole run of one menu entry.
void Ejecutar(Tipo tipo, const DialogoPeriodo& dialogo);

} // namespace asentarpendientes
