#pragma once

#include <QDialog>
#include <QString>

namespace touch {
class Motor;
struct Pantalla;
}

// The screens of the touch engine: one modal dialog per configured panel, its buttons laid out by
// the engine, every press handed back to it.
namespace touchui {

class TPantallaTouch : public QDialog {
public:
    TPantallaTouch(touch::Motor& motor, const touch::Pantalla& pantalla, QWidget* parent = nullptr);
    int Indice() const { return indice_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    touch::Motor& motor_;
    int indice_;
};

// Points the engine's screen callbacks at these dialogs (the item form stays the caller's).
void InstalarPantallas(touch::Motor& motor);

} // namespace touchui
