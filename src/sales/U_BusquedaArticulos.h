#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace sales {

// What the statements of the item list depend on in the session.
struct OpcionesLista {
    int sucid = 1;
    bool unidadMayor = false;    // the user's default unit is wholesale: wholesale prices, stock in wholesale units
    bool precioConDcto = false;  // prices net of their list's discount
    bool reemplazoCombos = false;  // a combo (group "00.") shows the stock of its component priced 1
    static OpcionesLista DeSesion();
};

// The search's further conditions, decided from the settings, the active module and the caller.
struct OpcionesBusqueda : OpcionesLista {
    QList<qlonglong> bodegas;           // warehouse restriction: stock summed over these warehouses
    bool soloConExistencia = false;     // only items with stock (service groups "00." too unless by warehouse)
    bool existenciaBodegaPred = false;  // stock counted by warehouse: branch and restricted stock above 0
    bool soloTerminados = false;        // only finished products (TIPMAT "PT")
    bool soloActivos = false;           // items whose branch row is marked inactive are left out
    // origen: the item form's caller kind ("F", "FV" or empty).
    static OpcionesBusqueda DeSesion(const QString& origen);
};

enum class CampoBusqueda { Codigo, Nombre, GrupoArticulo, Referencia, Marca, Ubicacion };

struct ConsultaLista {
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// One item or the system item of the branch (parameter :SUCID; the condition adds its own), brand by outer join.
QString ConsultaArticulo(const OpcionesLista& o, const QString& condicion);

// The search of the item list: the typed text (already upper-cased) against the field, "*" for every
// item; the text is bound, "%" inside it stays a wildcard. Items without a brand or without a row in
// the branch are not listed.
ConsultaLista ConsultaBusqueda(const OpcionesBusqueda& o, CampoBusqueda campo, const QString& texto);

} // namespace sales
