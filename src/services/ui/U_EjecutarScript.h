#pragma once

#include <QDialog>

class QLineEdit;

namespace services {

// "Ejecutar Script": runs a stored event by name with five event parameters.
class TEjecutarScript : public QDialog {
public:
    explicit TEjecutarScript(QWidget* parent = nullptr);

    // Modal until closed. "&Ejecutar" ends the modal loop, the event runs with the dialog hidden and
    // the dialog shows again once the run returns; an error that leaves the run is shown and ends it.
    void Mostrar();

    // What "&Ejecutar" does: the fields become event parameters 1 to 5 and the event runs. A
    // run-time error of a script compiled from its source reaches the caller.
    bool Ejecutar();
    // The picker of the name field.
    void Seleccionar();

    static constexpr int kEjecutar = 2;  // exec() result of "&Ejecutar"

private:
    QLineEdit* nombre_;
    QLineEdit* parametros_[5];
};

} // namespace services
