#include "services/U_GlobalC.h"

#include "dialogs/Warnings.h"

bool TGlobalC::AbrirArchivoAdvertencias()
{
    return dialogs::warnings().begin();
}

void TGlobalC::EscribirAdvertencia(const QString& linea)
{
    dialogs::warnings().append(linea);
    HayAdvertencias = true;
}

void TGlobalC::MostrarAdvertencias()
{
    dialogs::warnings().show();
}
