#pragma once

#include "db/DataSet.h"

#include <QString>

namespace masters {

// Price lists: the headers (TListaPre over LISTAPRECIO) and their item prices (TDListaPre over
// DELISTAPRECIO, detail of the header on LISTAPRECIOID), with their save rules. The price-list form
// ("TListaPre") owns the item box the line rule reads. Lists are kept apart by module: the
// inventory module's ("I") and the invoicing ones ("F", empty or NULL).
class TDatosListaPre {
public:
    TDatosListaPre();

    db::DataSet TListaPre;
    db::DataSet TDListaPre;

    // The module filter of the active module, on alias L.
    static QString CondicionModulo();
    // Reopens the lists of the active module, with an extra condition (on alias L, values bound)
    // and the order given.
    void AbrirListas(const QString& condicion = QString(), const QVariantList& valores = {},
                     const QString& orden = QStringLiteral("L.DESCRIPCION"));

    // The code of a new list: the greatest code (as text) incremented, "001" when there is none.
    static QString SiguienteCodigo();
    // The greatest list code now stored.
    static QString UltimoCodigo();

private:
    void TListaPreAfterPost(db::DataSet& ds);
    void TDListaPreBeforePost(db::DataSet& ds);
    void TDListaPreAfterPost(db::DataSet& ds);
};

TDatosListaPre& DatosListaPre();
bool hasDatosListaPre();
void crearDatosListaPre();
void destruirDatosListaPre();

// Copies the list `listaid` under a new code and description (lines with their prices), in one
// transaction; the copy is an invoicing list. Refusals are warnings. Returns the new list's id, ""
// when refused or failed.
QString CopiarListaPrecio(const QString& listaid, const QString& codigo, const QString& descripcion);

// Imports item prices into the list from a text file: one line per item, "code,retail,wholesale",
// prices with "." as decimal point. Each line is written on its own; a line whose item is unknown
// or whose prices do not read goes to the warnings file. Returns the lines written.
int ImportarPreciosLista(const QString& listaid, const QString& archivo);

} // namespace masters
