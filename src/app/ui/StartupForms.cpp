#include "app/ui/StartupForms.h"

#include "app/ui/KVR_MaestraMDCLX.h"
#include "app/ui/U_GlobalM.h"
#include "app/ui/U_Password.h"
#include "app/ui/U_PrincipalC.h"
#include "app/ui/U_SelEmpresaSig.h"
#include "app/ui/U_SucPer.h"
#include "services/U_GlobalC.h"

#include <QApplication>

StartupForms::StartupForms()
    : password_(std::make_unique<TPassword>())
{
    // The menu module is one of the shared modules; the program's main creates it, a test may not have.
    if (!hasGlobalM()) {
        app::crearGlobalM();
        globalMPropio_ = true;
    }
}

StartupForms::~StartupForms()
{
    app::TfrmMaestraMD::entorno().areaMdi = nullptr;
    principal_.reset();
    if (globalMPropio_)
        app::destruirGlobalM();
}

void StartupForms::selectCompany()
{
    auto* form = new TSelEmpresaSig;  // frees itself on close
    form->exec();
}

void StartupForms::login()
{
    password_->exec();
}

bool StartupForms::branchAndPeriod(bool show)
{
    TfrmSucPer form;
    if (show)
        form.exec();
    else
        form.BtnAceptarClick();
    return form.aceptado();
}

void StartupForms::connectMain()
{
    principal_ = std::make_unique<TPrincipalC>();
    // Document forms open inside the main form.
    app::TfrmMaestraMD::entorno().areaMdi = [this] { return principal_ ? principal_->AreaDocumentos() : nullptr; };
    principal_->Conectar(true);
}

bool StartupForms::socketWebServer()
{
    // Not part of this version: the start says so where unattended runs are read, and fails.
    GlobalC().EscribirAdvertencia(QStringLiteral(
        "El servidor web de documentos (inicio SWE) no está disponible en esta versión del programa. "
        "No se procesó ningún documento."));
    return false;
}

bool StartupForms::fuelImport()
{
    GlobalC().EscribirAdvertencia(QStringLiteral(
        "La importación de ventas de estaciones de combustible (inicio APISPEED) no está disponible en esta "
        "versión del programa. No se importó ninguna venta."));
    return false;
}

int StartupForms::runEventLoop()
{
    if (!principal_)
        return 1;
    principal_->showMaximized();
    return QApplication::exec();
}

void StartupForms::quit()
{
    principal_.reset();
}
