#include "app/ui/StartupForms.h"

#include "app/ui/U_Password.h"
#include "app/ui/U_PrincipalC.h"
#include "app/ui/U_SelEmpresaSig.h"
#include "app/ui/U_SucPer.h"
#include "services/U_GlobalC.h"

#include <QApplication>

StartupForms::StartupForms()
    : password_(std::make_unique<TPassword>())
{
}

StartupForms::~StartupForms() = default;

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
    const TGlobalC& g = GlobalC();
    app::Empresa empresa;
    empresa.empresaId = g.EmpresaId.toInt();
    empresa.codigo = g.CodigoEmpresa;
    empresa.nombre = g.NombreEmpresa;
    empresa.nit = g.NitEmpresa;
    empresa.archivo = g.RutaBD;
    principal_ = std::make_unique<TPrincipalC>(empresa, g.NombreUsuario);
}

void StartupForms::socketWebServer()
{
    // The socket web server form arrives with the server mode.
}

void StartupForms::fuelImport()
{
    // The unattended fuel-station import form arrives with its integration.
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
