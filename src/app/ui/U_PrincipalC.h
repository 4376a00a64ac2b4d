#pragma once

#include "app/Session.h"

#include <QMainWindow>

class QLabel;

// The main window: the open company in the title and, in the status bar, the company and the user.
class TPrincipalC : public QMainWindow {
public:
    TPrincipalC(const app::Empresa& empresa, const QString& usuario, QWidget* parent = nullptr);

private:
    QLabel* lblEmpresa_;
    QLabel* lblUsuario_;
};
