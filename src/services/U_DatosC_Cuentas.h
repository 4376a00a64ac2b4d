#pragma once

#include "db/DataSet.h"

#include "services/U_DatosC_Patron.h"

#include <QString>
#include <QVariant>
#include <functional>

class TDatosC;

// What the chart-of-accounts and concept forms offer the save rules beyond the owning-form
// interface of the save pattern: check boxes, the SARLAFT nature combo, the pages of the chart
// form and whether its list is showing. A form registered as a plain FormaDuena answers "not
// checked", "list hidden" and ignores the rest.
class FormaCuentas : public patron::FormaDuena {
public:
    // State of the named check box.
    virtual bool Marcado(const QString& control) const = 0;
    // Selects the item of that text in the named combo box.
    virtual void FijarTexto(const QString& control, const QString& texto) = 0;
    // Brings the page of that caption to the front.
    virtual void MostrarPagina(const QString& pagina) = 0;
    // The list grid is showing (the display fields are computed only then).
    virtual bool ListaVisible() const = 0;
};

// Datasets of the connection data module: chart of accounts, DIAN, SARLAFT and NIIF concepts, NIIF notes.
// TDatosC inherits them, so they are reached as DatosC().<dataset>.
class DatosCuentas {
public:
    virtual ~DatosCuentas() = default;

    db::DataSet TPlanCuentas;   // PLANCUENTAS, form TPlanCuentas
    db::DataSet TConcdian;      // CONCDIAN, form TConcDian
    db::DataSet TconceSARLAFT;  // CONCEPTOSARLAFT, form TConceSARLAFT
    db::DataSet TGrupoConNIIF;  // CONCEPTONIIF, form TGrupoConNIIF
    db::DataSet TNotasNIIF;     // NOTASNIIF, form TNotasNIIF

    // The parent of an account code (see the chart's levels); reads PLANCUENTAS for codes longer
    // than six characters.
    QString CtaMayor(const QString& codigo);
    // The same rule with the existence test given (no database).
    static QString CtaMayor(const QString& codigo, const std::function<bool(const QString&)>& existe);
    // Length rule of a code without a point: 1, 2, 4, 6 or 7 to 14 characters.
    static bool LongitudCuentaValida(const QString& codigo);
    // Next auxiliary after `ultimo` (a code "parent.suffix"): the suffix plus one at the same
    // width, wrapping past the width (…99 gives …00). Empty when the suffix is not a whole number.
    static QString SiguienteAuxiliar(const QString& ultimo);
    // The code proposed for a new account when `base` was current.
    QString CodigoPropuesto(const QString& base);

    // Values captured for the save rules (and read by the chart form after a post).
    QString CodigoBaseInsertar;      // current code when an insert started
    QString CodigoAnteriorCuenta;    // CODIGO when an edit started
    QString ManejaTercAnterior;      // MANEJATERC when an edit started
    QVariant ConcDianAnterior;       // CONCDIANID when an edit started

    // Chart of accounts handlers.
    void TPlanCuentasBeforeInsert(db::DataSet& ds);
    void TPlanCuentasNewRecord(db::DataSet& ds);
    void TPlanCuentasBeforeEdit(db::DataSet& ds);
    void TPlanCuentasBeforePost(db::DataSet& ds);
    void TPlanCuentasAfterPost(db::DataSet& ds);
    void TPlanCuentasBeforeDelete(db::DataSet& ds);
    void TPlanCuentasAfterDelete(db::DataSet& ds);
    db::UpdateAction TPlanCuentasUpdateError(db::DataSet& ds, const db::UpdateError& e);
    void TPlanCuentasCalcFields(db::DataSet& ds);

    // Concept and note handlers.
    void TConcdianBeforePost(db::DataSet& ds);
    void TConcdianAfterPost(db::DataSet& ds);
    void TConcdianBeforeDelete(db::DataSet& ds);
    void TConcdianAfterDelete(db::DataSet& ds);
    void TconceSARLAFTBeforePost(db::DataSet& ds);
    void TconceSARLAFTAfterPost(db::DataSet& ds);
    void TconceSARLAFTBeforeDelete(db::DataSet& ds);
    void TconceSARLAFTAfterDelete(db::DataSet& ds);
    void TGrupoConNIIFBeforePost(db::DataSet& ds);
    void TGrupoConNIIFAfterPost(db::DataSet& ds);
    void TGrupoConNIIFBeforeDelete(db::DataSet& ds);
    void TGrupoConNIIFAfterDelete(db::DataSet& ds);
    void TNotasNIIFBeforePost(db::DataSet& ds);
    void TNotasNIIFAfterPost(db::DataSet& ds);
    void TNotasNIIFBeforeDelete(db::DataSet& ds);
    void TNotasNIIFAfterDelete(db::DataSet& ds);

protected:
    // Called once by the TDatosC constructor: connections, command texts and event handlers.
    void enlazarCuentas(TDatosC& datos);

private:
    // Ids resolved from the chart form's boxes by the save rule, for the companion row.
    struct Relacionadas {
        QVariant depDB, depDBCC, depCR, depCRNIIF, depCRCC;
        QVariant vidaUtil, niifVidaUtil, salvLocal, salvNiif;
        QVariant cierreCos, cierreCR, areaD, terPago;
    };
    void validarCuenta(db::DataSet& ds, Relacionadas& r);
    void grabarCuentaSelf(int pucId, const Relacionadas& r);

    Relacionadas relacionadas_;
};
