#include "app/ui/U_PrincipalC.h"

#include <QLabel>
#include <QStatusBar>

TPrincipalC::TPrincipalC(const app::Empresa& empresa, const QString& usuario, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TPrincipalC"));
    setWindowTitle(QStringLiteral("Contable - ") + empresa.nombre);

    lblEmpresa_ = new QLabel(empresa.codigo + QStringLiteral(" - ") + empresa.nombre, this);
    lblEmpresa_->setObjectName(QStringLiteral("lblEmpresa"));
    lblUsuario_ = new QLabel(QStringLiteral("Usuario: ") + usuario, this);
    lblUsuario_->setObjectName(QStringLiteral("lblUsuario"));
    statusBar()->addWidget(lblEmpresa_, 1);
    statusBar()->addPermanentWidget(lblUsuario_);

    resize(1024, 700);
}

void TPrincipalC::ActivarPeriodo() {}

void TPrincipalC::ActivarSegunVariables() {}
