#pragma once

#include "masters/ui/U_RepTercerosComun.h"

#include <functional>

class QCheckBox;

namespace masters {

// "Listado de Proveedores".
class TfrmRepProvee : public TDialogoTerceros {
public:
    explicit TfrmRepProvee(QWidget* parent = nullptr);
    void BtnimprimirClick();

protected:
    void showEvent(QShowEvent* e) override;
};

// "Listado de Usuarios de Internet".
class TRepLisUsuariosInt : public TDialogoTerceros {
public:
    explicit TRepLisUsuariosInt(QWidget* parent = nullptr);
    void BtnimprimirClick();
};

// "Inactivación Tercero": third parties with an inactivation reason.
class TRepMotivInacTer : public TDialogoTerceros {
public:
    explicit TRepMotivInacTer(QWidget* parent = nullptr);
    void BtnimprimirClick();
};

// "Terceros por Clasificación": the workbook of every third party of a classification.
class TRepTercClasifica : public TDialogoTerceros {
public:
    explicit TRepTercClasifica(QWidget* parent = nullptr);
    void BtnExportarClick();
};

// "Cambiar Vendedor a los Clientes".
class TCambTercClientes : public TDialogoTerceros {
public:
    explicit TCambTercClientes(QWidget* parent = nullptr);
    void BtnAceptarClick();
};

// "Actualizar Cupos de Creditos a los Terceros desde Excel".
class TImpTerCuposExcel : public TDialogoTerceros {
public:
    explicit TImpTerCuposExcel(QWidget* parent = nullptr);
    void btnImportarClick();
    void btnbguardarClick();

private:
    void modo(QCheckBox* marcado);
};

// A written workbook, opened with the desktop's program (tests replace it).
std::function<void(const QString&)>& AbrirLibroTerceros();

} // namespace masters
