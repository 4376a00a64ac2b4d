#pragma once

#include "services/U_DatosC_Patron.h"

#include <QHash>
#include <QStringList>

namespace testsupport {

// A stand-in for the form that owns a dataset: boxes the test fills, and a record of the focus
// requests and refresh routines the save rules asked for. Registered under its name for its lifetime.
class FormaPrueba : public patron::FormaDuena {
public:
    explicit FormaPrueba(const QString& nombre) : registro_(nombre, *this) {}

    QHash<QString, QString> cajas;  // control name -> text
    QStringList focos;              // controls focused, in order ("" for the form itself)
    QStringList actualizaciones;    // refresh routines run, in order

    QHash<QString, bool> marcas;    // check boxes checked
    QHash<QString, int> indices;    // combo boxes: entry shown
    QStringList paginas;            // pages made active, in order

    QString Texto(const QString& control) const override { return cajas.value(control); }
    void Enfocar(const QString& control) override { focos << control; }
    void Actualizar(const QString& rutina) override { actualizaciones << rutina; }
    void FijarTexto(const QString& control, const QString& texto) override { cajas[control] = texto; }
    bool Marcado(const QString& control) const override { return marcas.value(control); }
    int Indice(const QString& control) const override { return indices.value(control, -1); }
    void MostrarPagina(const QString& pagina) override { paginas << pagina; }

private:
    patron::FormaRegistrada registro_;
};

} // namespace testsupport
