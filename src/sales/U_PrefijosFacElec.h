#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// Moving a sale to an electronic-invoicing prefix (the "Prefijos FEL" dialog's work, without the screen).
namespace sales {

// The electronic-invoicing prefixes (code, name) the user may choose, ordered by code: those of the
// user's invoicing prefix list ("GCADPREFIJOS"; a leading comma is dropped), all when it is empty.
QList<QPair<QString, QString>> PrefijosFacElec(const QString& listaUsuario);

struct ResultadoPrefijoFacElec {
    bool movida = false;   // the sale now has the chosen prefix
    bool cerrar = false;   // the dialog closes (false: the user may try again)
    QString foco;          // control to focus when it stays open
};
// Accept: checks the typed prefix and moves the sale. The new number and its counter are written
// in one transaction: both or neither. Every refusal and failure is shown.
ResultadoPrefijoFacElec AceptarPrefijoFacElec(const QString& kardexid, const QString& prefijo);

// The dialog itself, installed by the forms; unset, a sale is never moved (false).
void InstalarDialogoPrefijosFacElec(std::function<bool(const QString& kardexid)> dialogo);
bool MostrarDialogoPrefijosFacElec(const QString& kardexid);

} // namespace sales
