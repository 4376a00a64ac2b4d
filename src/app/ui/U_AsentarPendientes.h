#pragma once

#include "services/U_AsentarPendientes.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

// "Asentar Pendientes": the period of a batch posting of ledger vouchers, receivables documents or
// cash receipts. Opcion: 0 current period, 1 all periods, 9 cancelled.
class TAsentarPen : public QDialog {
    Q_OBJECT
public:
    explicit TAsentarPen(QWidget* parent = nullptr);
    int Opcion = asentarpendientes::Cancelado;

    QRadioButton* RdPer;
    QRadioButton* RdTodos;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;

protected:
    void showEvent(QShowEvent* e) override;
};

// "Asentar Pendientes" of the treasury: the choice goes to TGlobalC::OpcionPendientesTesoreria;
// cancelling leaves it as the caller set it.
class TAsentarPenTes : public QDialog {
    Q_OBJECT
public:
    explicit TAsentarPenTes(QWidget* parent = nullptr);

    QRadioButton* Rdperact;
    QRadioButton* Rdtodos;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;
};

// The menu entries' run: the period dialog of the kind, created anew with the caption of the run and
// shown modally over owner, then the batch posting.
void AsentarPendientes(asentarpendientes::Tipo tipo, QWidget* owner);
