#pragma once

#include "db/DataSet.h"

#include "services/U_DatosC_Patron.h"

#include <QString>

class TDatosC;

// The voucher form as the voucher datasets see it, beyond the boxes every owning form gives: which
// of its controls are shown, its check boxes, the boxes the line rules fill in, and the list view.
// The Qt form implements it and registers itself as "TfrmComprobante"; a form registered under that
// name that does not implement it counts as showing nothing optional.
class FormaComprobante : public patron::FormaDuena {
public:
    // Whether the named control is shown ("grpReten", "EdPorIva", "grdLista" the voucher list).
    virtual bool Visible(const QString& control) const = 0;
    // Whether the named check box is marked ("chkSinIVA").
    virtual bool Marcado(const QString& control) const = 0;
    // Writes a plain box or label ("EdCC", "EdRecurso", "EdAreAdm", "LblAreAdm", "EdPorRete",
    // "LblTerceroLista" the third party's name under the list).
    virtual void PonerTexto(const QString& control, const QString& texto) = 0;
    // The header navigator's cancel action, whose handler refreshes the form.
    virtual void CancelarEncabezado() = 0;
    // A bank whose next cheque the form proposed for the line being inserted ("" when none).
    virtual QString BancoChequePropuesto() const { return QString(); }
    // The first-scroll flag the form clears when it is shown or resized.
    bool primerScrollHecho = false;
};

// Datasets of the connection data module: ledger voucher header, lines and internal notes.
// TDatosC inherits them, so they are reached as DatosC().<dataset>.
class DatosComprobante {
public:
    virtual ~DatosComprobante() = default;

    // The header (MOVI): opened by the voucher form on its own query, whose fields come in the
    // table's order (MOVID, SUCID, CODCOMP, CODPREFIJO, NUMERO ...).
    db::DataSet TMovi;
    // The lines (DEMOVI) and internal notes (MOVINOTA), details of TMovi by MOVID.
    db::DataSet TDeMovi;
    db::DataSet TMovinota;

    // Totals of one voucher (U_DatosC_Totales.cpp): recomputes and stores the debit, credit and
    // NIIF totals of MOVI from its lines; true when it balances at two decimals.
    bool ActualizarDBCR(const QString& movid);
    // Copies the sums of the voucher's lines into the cached header row without writing anything;
    // mode 1 also runs the voucher form's header cancel action (which refreshes the form).
    void actualizaTotalesMovi(const QString& movid, int modo);

    // Line data remembered between lines: the next new line takes them. Other processes may set
    // the text before they add lines through TDeMovi.
    QString ObsLineaRecordada;
    QString TipDocumRecordado;
    QString NroDocumRecordado;

    // Header handlers.
    void TMoviNewRecord(db::DataSet& ds);
    void TMoviBeforeEdit(db::DataSet& ds);
    void TMoviBeforePost(db::DataSet& ds);
    void TMoviAfterPost(db::DataSet& ds);
    void TMoviBeforeDelete(db::DataSet& ds);
    void TMoviAfterDelete(db::DataSet& ds);
    void TMoviAfterScroll(db::DataSet& ds);
    // Internal notes.
    void TMovinotaBeforePost(db::DataSet& ds);
    void TMovinotaAfterPost(db::DataSet& ds);
    void TMovinotaBeforeDelete(db::DataSet& ds);
    void TMovinotaAfterDelete(db::DataSet& ds);
    void TMovinotaCalcFields(db::DataSet& ds);
    // Lines.
    void TDeMoviBeforeInsert(db::DataSet& ds);
    void TDeMoviNewRecord(db::DataSet& ds);
    void TDeMoviBeforePost(db::DataSet& ds);
    void TDeMoviAfterPost(db::DataSet& ds);
    void TDeMoviBeforeDelete(db::DataSet& ds);
    void TDeMoviAfterDelete(db::DataSet& ds);
    void TDeMoviCalcFields(db::DataSet& ds);

protected:
    // Called once by the TDatosC constructor: connections, command texts and event handlers.
    void enlazarComprobante(TDatosC& datos);

private:
    // Kind, prefix and number of the header as they were when its edit began.
    QString codCompAnterior_, prefijoAnterior_, numeroAnterior_;
    // The header being inserted, for the numbering that follows a successful insert.
    QString codCompNuevo_, prefijoNuevo_, numeroNuevo_;
    // The account code and the voucher of the line being saved, for what follows its write.
    QString codCtaLinea_, movidLinea_;
    // The save pattern of each dataset.
    patron::Descriptor descMovi_, descDeMovi_, descMovinota_;

    void numerarComprobanteInsertado();
    void trasInsertarLinea();
    void trasAplicarLinea(db::DataSet& ds);
};
