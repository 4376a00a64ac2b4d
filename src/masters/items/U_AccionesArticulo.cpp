#include "masters/items/U_AccionesArticulo.h"

#include "sales/U_GlobalF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QLocale>

namespace masters {

namespace accionesart {

bool hayArticulo(db::DataSet& material)
{
    return material.isActive() && !material.isEmpty() && !material.field(QStringLiteral("MATID")).asString().isEmpty();
}

} // namespace accionesart

void RecalcularArticulo(db::DataSet& material)
{
    TGlobalC& g = GlobalC();
    if (!g.VerificarPermiso(QStringLiteral("X14")) || !accionesart::hayArticulo(material))
        return;
    const QString matid = material.field(QStringLiteral("MATID")).asString();
    const QString codigo = material.field(QStringLiteral("CODIGO")).asString();
    TGlobalF& f = GlobalF();
    f.RecalcularDesdeInicio = true;
    f.EjecutarRecalculoInventario(matid, QString::number(g.SucursalActual), true);
    // The special cost modes that console commands switch on serve one run only.
    f.ActCostosNotas = f.ActCostosNotasNegativas = f.ActCostosSoloConsumos = false;
    if (g.HayAdvertencias) {
        g.GrabarLogAudi(QStringLiteral("X14"), QStringLiteral("Inconsistencias al Recalcular Inventario Articulo ") + codigo);
    } else {
        g.GrabarLogAudi(QStringLiteral("X14"), QStringLiteral("Recalcular Inventario Articulo ") + codigo);
        dialogs::current().information(QStringLiteral("Proceso Realizado con Exito"));
    }
}

void CambiarFactorUnidadMayor(db::DataSet& material)
{
    TGlobalC& g = GlobalC();
    dialogs::Dialogs& dlg = dialogs::current();
    if (!g.VerificarPermiso(QStringLiteral("X17")) || !accionesart::hayArticulo(material))
        return;
    if (!dlg.confirm(QStringLiteral("ADVERTENCIA!!!\n\nEsta opción Afectará el Inventario y el Costo promedio del Articulo \n"
                                    "podiendo cambiar los Resultados que hasta el momento se venian presentado.\n\n"
                                    "Está Seguro de Cambiar el Factor de la Unidad Mayor?"),
                     false))
        return;
    const std::optional<QString> respuesta =
        dlg.input(QStringLiteral("Cambiar Factor "), QStringLiteral("Digite Nuevo Factor de Unidad Mayor"));
    if (!respuesta || respuesta->isEmpty())
        return;
    bool ok = false;
    const double factor = QLocale::c().toDouble(respuesta->trimmed(), &ok);
    if (!ok) {
        dlg.warning(QStringLiteral("Valor de Factor no Valido"));
        return;
    }
    const long long matid = material.field(QStringLiteral("MATID")).asInt64();
    const QString codigo = material.field(QStringLiteral("CODIGO")).asString();
    const QString anterior = QString::number(material.field(QStringLiteral("FACTOR")).asFloat(), 'g', 15);

    db::Database& bd = DatosC().BDActual;
    g.HayAdvertencias = false;
    bool cambiado = false;
    try {
        db::TransactionGuard tx(bd, g.TD1);
        db::Query q(&bd);
        q.setSql(QStringLiteral("UPDATE MATERIAL SET FACTOR = :F WHERE MATID = :M"));
        q.setParam(QStringLiteral("F"), factor);
        q.setParam(QStringLiteral("M"), matid);
        q.execute();
        q.reset();
        q.setSql(QStringLiteral("UPDATE DEKARDEX SET CANMAT = CANLISTA * :F WHERE MATID = :M AND TIPUND = :U"));
        q.setParam(QStringLiteral("F"), factor);
        q.setParam(QStringLiteral("M"), matid);
        q.setParam(QStringLiteral("U"), QStringLiteral("M"));
        q.execute();
        // The recalculation joins this transaction, so its warnings undo the change too.
        GlobalF().EjecutarRecalculoInventario(QString::number(matid), QString::number(g.SucursalActual), true);
        if (g.HayAdvertencias) {
            tx.rollback();
        } else {
            tx.commit();
            cambiado = true;
        }
    } catch (const db::Error& e) {
        dlg.warning(e.message());
    }
    if (cambiado) {
        dlg.information(QStringLiteral("Cambio de Factor Realizado con Exito"));
    } else {
        dlg.information(QStringLiteral("No se pudo Cambiar el Factor de la Unidad Mayor \n"
                                       "ya que produciria Saldos Negativos en Existencias o en Costos"));
    }
    if (material.state() == db::DataSetState::Browse)
        material.refresh();
    g.GrabarLogAudi(QStringLiteral("X17"),
                    QStringLiteral("Cambiar Factor Articulo ") + codigo + QStringLiteral(" de ") + anterior +
                        QStringLiteral(" a ") + *respuesta);
}

} // namespace masters

#include "masters/items/U_VistasArticulo.h"

namespace masters {
VistasArticulo& vistasArticulo()
{
    static VistasArticulo v;
    return v;
}
} // namespace masters
