#pragma once

#include "services/U_DatosC.h"

#include "db/DataSet.h"

#include <QString>
#include <functional>

// The item datasets of the sales and inventory data module: the items (TMaterial) with their branch
// prices and stock as the item form reads them, the item groups (TGrupMat) and the item accounting
// groups (TGCMat); the values of an item kept when its edit starts, and the item code the item form
// opens on. One instance, DatosArt(), created in the start-up order beside the sales data module.
class DatosArticulos {
public:
    DatosArticulos();
    ~DatosArticulos();
    DatosArticulos(const DatosArticulos&) = delete;
    DatosArticulos& operator=(const DatosArticulos&) = delete;

    db::DataSet TMaterial{&DatosC().BDActual};
    db::DataSet TGrupMat{&DatosC().BDActual};
    db::DataSet TGCMat{&DatosC().BDActual};

    // The item's values when its edit began, read by the save rule's change audit.
    struct Anterior {
        QString Codigo, Nombre;
        QString Precio[5], PrecioM[5];  // "###########0.00"
        QString ExistMin, ExistMax;     // "###,###,###,##0.00"
        QString Unidad, UniMay, CodGrupo, TipMat, GCMatId, CodBarra, Inactivo, CodIva;
        long long Factor = 0, FactorGlb = 0;
        double Descuento[5] = {0, 0, 0, 0, 0};
        double DctoMax = 0;
    } ArticuloAnterior;

    // Item code the item form opens on; set by a caller, cleared when the form closes.
    QString CodigoArticuloInicial;
    // The two texts the event scripts of the item read: the item id and the action ("INSERT", "EDIT").
    QString IdDocumentoEvento, IdLineaEvento;

    // Handlers of TMaterial (installed by the constructor).
    void TMaterialNewRecord(db::DataSet& ds);
    void TMaterialBeforeEdit(db::DataSet& ds);
    void TMaterialBeforePost(db::DataSet& ds);
    void TMaterialAfterPost(db::DataSet& ds);
    void TMaterialBeforeDelete(db::DataSet& ds);

    // The statement the item list reads one item or the system item by: every MATERIAL column, the
    // group's code and name, the branch's location, prices and stock, the brand's name (outer join).
    // `condicion` is appended after the branch condition (e.g. " AND M.MATID = :MATID").
    static QString ConsultaArticulo(const QString& condicion);
    // Reopens TMaterial on one item of the current branch (by id, or by code when matid is empty).
    void AbrirArticulo(const QString& matid, const QString& codigo = QString());

    // Fields of the list that come from the joined tables: never written to MATERIAL.
    static bool CampoDeLista(const QString& campo);
};

DatosArticulos& DatosArt();
bool hasDatosArt();

namespace masters {
// Routines of the sales document services that the item save rule calls (tests put stand-ins in
// their place).
struct ServiciosArticulo {
    // Copies the prices of the item's row of the current branch into its rows of the other branches.
    std::function<void(const QString& matid)> CopiarPreciosSucursales;
    // Stock-balance rows of the item in the warehouses of a branch (nothing with more than 10).
    std::function<void(const QString& matid, const QString& sucid)> CrearArticulosBodegas;
};
ServiciosArticulo& serviciosArticulo();
} // namespace masters
