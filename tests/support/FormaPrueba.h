#pragma once

#include "services/U_DatosC_Patron.h"

#include <QHash>
#include <QSet>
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

    QSet<QString> visibles;         // controls shown ("" the form itself)
    QStringList botones;            // navigator buttons pressed, as "navigator.button"
    QHash<QString, int> combos;     // combo name -> chosen item
    QSet<QString> marcados;         // check boxes and radio buttons marked
    QStringList paginasMostradas;   // pages shown, in order
    QSet<QString> deshabilitados;   // controls that take no input

    QString Texto(const QString& control) const override { return cajas.value(control); }
    void Enfocar(const QString& control) override { focos << control; }
    void Actualizar(const QString& rutina) override { actualizaciones << rutina; }
    bool Visible(const QString& control) const override { return visibles.contains(control); }
    void PresionarNavegador(const QString& navegador, const QString& boton) override
    {
        botones << navegador + QLatin1Char('.') + boton;
    }
    void PonerTexto(const QString& control, const QString& texto) override { cajas[control] = texto; }
    void ElegirItem(const QString& combo, int indice) override { combos[combo] = indice; }
    void Mostrar(const QString& control, bool visible) override
    {
        if (visible)
            visibles.insert(control);
        else
            visibles.remove(control);
    }
    int ItemElegido(const QString& combo) const override { return combos.value(combo, -1); }
    bool Marcado(const QString& control) const override { return marcados.contains(control); }
    void MostrarPagina(const QString& pagina) override { paginasMostradas << pagina; }
    bool Habilitado(const QString& control) const override { return !deshabilitados.contains(control); }
    void Habilitar(const QString& control, bool habilitado) override
    {
        if (habilitado)
            deshabilitados.remove(control);
        else
            deshabilitados.insert(control);
    }
    // A document form showing its detail view (visible, list grid hidden) or its list.
    void vistaDetalle() { visibles.insert(QString()); visibles.remove(QStringLiteral("DBGdDatos")); }
    void vistaLista() { visibles.insert(QString()); visibles.insert(QStringLiteral("DBGdDatos")); }

private:
    patron::FormaRegistrada registro_;
};

} // namespace testsupport
