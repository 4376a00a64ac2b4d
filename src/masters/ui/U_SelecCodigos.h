#pragma once

#include <QChar>
#include <QDialog>
#include <QString>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace masters {

// The check-list pickers of code lists: every code of a table with the codes of the current list
// (TGlobalC.CodigoSeleccionado) checked; Accept leaves the new list there, Cancel the previous one
// (or, without a previous value, what the caller put there). Codes are compared whole.
class TSelecCodigos : public QDialog {
public:
    struct Config {
        QString clase;         // object name
        QString caption;
        QString grupo;         // caption of the list's group
        QString consulta;      // code and name columns, ordered
        int ancho;             // code width
        bool conNombre;        // the item shows the name
        QChar separador;
        bool separadorFinal;   // a separator after the last code too
        bool todos;            // "Seleccionar Todos"
        bool anteriorYExcluidos;  // previous value and exclusion list in use
        QString progreso;      // message of the progress during Accept
    };
    explicit TSelecCodigos(Config c, QWidget* parent = nullptr);

    // Set by the caller before showing.
    QString ValorAnterior;  // restored by Cancel
    QString Excluidos;      // codes that cannot be chosen

    QListWidget* ChkListaCampos() const { return lista_; }
    QCheckBox* chkSelTodos() const { return todos_; }

    void FormShow();
    void BtnAceptarClick();
    void BtnCancelarClick();
    void chkSelTodosClick();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override { BtnCancelarClick(); }

private:
    QString listaMarcada() const;

    Config c_;
    QListWidget* lista_;
    QCheckBox* todos_ = nullptr;
    int cantidad_ = 0;
};

// "Prefijos", "Formas de Pago" and "Responsabilidades  Fiscales".
class TSelecPrefijos : public TSelecCodigos {
public:
    explicit TSelecPrefijos(QWidget* parent = nullptr);
};
class TSelecFormaPago : public TSelecCodigos {
public:
    explicit TSelecFormaPago(QWidget* parent = nullptr);
};
class TSelecResponsabilidades : public TSelecCodigos {
public:
    explicit TSelecResponsabilidades(QWidget* parent = nullptr);
};

} // namespace masters
