#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;

namespace services {

// "Ejecutar Script desde Archivo": stores the text of a plain file as an event and runs it.
class TEjecutarScriptarchivo : public QDialog {
public:
    explicit TEjecutarScriptarchivo(QWidget* parent = nullptr);

    // Only users holding "ADM" may open the dialog; others are told so.
    static bool PermisoAbrir();

    // Modal until closed; as the run dialog, but after a refusal of "&Ejecutar" it stays hidden.
    void Mostrar();

    // What "&Ejecutar" does. False after a refusal (the user has been told); true once the event
    // ran or was found missing. A file that cannot be read, and a run-time error of a script compiled
    // from its source, reach the caller.
    bool Ejecutar();

    // The file dialog of the path button; the chosen path, or empty.
    std::function<QString()> elegirArchivo;

    static constexpr int kEjecutar = 2;

private:
    QLineEdit* ruta_;
    QLineEdit* nombre_;
    QLineEdit* parametros_[5];
};

} // namespace services
