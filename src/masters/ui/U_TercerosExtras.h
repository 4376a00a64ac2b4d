#pragma once

class QWidget;

namespace masters {

class TTercerosForma;

namespace extrasTerceros {

// A new third party whose code is a patient's identification takes the patient's data
// ("GSUGTERXUSUAHOS"); called when the code is left during an insert.
void SugerirPaciente(TTercerosForma& f);
// A double click on "Fecha Actualización" or "Fecha Creación" sets today while a record is edited.
void InstalarFechas(TTercerosForma& f);
// Enter in an editor that ends its page and goes on in another one; false for any other editor.
bool SaltoDePagina(TTercerosForma& f, QWidget* w);

} // namespace extrasTerceros
} // namespace masters
