#pragma once

#include <QMainWindow>
#include <QString>

class QLabel;

namespace app {

// The open company as the main window shows it (a row of `EMPRESAS`).
struct Empresa {
    int empresaId = 0;
    QString codigo;
    QString nombre;
    QString nit;
    QString archivo;
};

} // namespace app

// The main window: the open company in the title and, in the status bar, the company and the user.
class TPrincipalC : public QMainWindow {
public:
    TPrincipalC(const app::Empresa& empresa, const QString& usuario, QWidget* parent = nullptr);

    // Period captions and locks from the branch row.
    void ActivarPeriodo();
    // Module activation: settings, the module's menu and toolbar, rights, its document forms.
    void ActivarSegunVariables();

private:
    QLabel* lblEmpresa_;
    QLabel* lblUsuario_;
};
