#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;

namespace db { class Database; }

namespace services {

// "Eliminar Evento Personalizado": deletes a stored event by its exact name.
class TEliminarEvento : public QDialog {
public:
    explicit TEliminarEvento(db::Database& db, QWidget* parent = nullptr);

    // What "Aceptar" does: true when the row was deleted (the dialog then closes).
    bool Aceptar();
    void Seleccionar();

    // Called after a deletion: the editor empties its text and current event name.
    std::function<void()> alEliminar;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    db::Database& db_;
    QLineEdit* nombre_;
    class QPushButton* aceptar_;
};

} // namespace services
