#include "sales/U_DatosF.h"

#include "sales/U_DatosFAuxInv.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QLocale>
#include <memory>
#include <utility>

namespace datosfgrupos {

const QString kOtroUsuario = QStringLiteral(
    "Posiblemente otro usuario está editando este registro. Si no es así pulse el botón refrescar antes de editarlo");


struct FilaGCMat {
    const char* campo;
    const char* caja;
    char tipo;        // 'A' account, 'C' concept
    const char* lado; // concept side demanded ("I", "E") or ""
    const char* noExiste;
    const char* segundo;
};

// The ledger accounts and concepts of an accounting group, in the order they are checked.
const FilaGCMat kFilasGCMat[] = {
    {"VTACR", "EdVtaCr", 'A', "", "Cuenta de Ingresos no existe", "Cuenta de Ingresos debe ser Auxiliar"},
    {"VTACREXP", "EdVtaCrExp", 'A', "", "Cuenta de Ingresos de Exportación no existe", "Cuenta de Ingresos de Exportación debe ser Auxiliar"},
    {"DEVVCR", "EdDevVCr", 'A', "", "Cuenta de Devoluciones en Venta no existe", "Cuenta de devoluciones en Venta debe ser Auxiliar"},
    {"COSTVTAS", "EdCostVtas", 'A', "", "Cuenta Costo de Ventas no existe", "Cuenta Costo de Ventas debe ser Auxiliar"},
    {"IMPCONSVTA", "EdImpConsVta", 'A', "", "Cuenta de Impuesto al Consumo no existe", "Cuenta Impuesto al Consumo debe ser Auxiliar"},
    {"IMPCONSDEVVTA", "EdImpConsDevVta", 'A', "", "Cuenta de Impuesto al Consumo no existe", "Cuenta Impuesto al Consumo debe ser Auxiliar"},
    {"CONVENTAS", "EdConventas", 'C', "", "Concepto de Ventas no existe", ""},
    {"CONDEVVENTAS", "edcondevventas", 'C', "", "Concepto de Devoluciones en Ventas no existe", ""},
    {"CONEXPORTA", "Edconexporta", 'C', "I", "Concepto de Exportaciones no existe", "EL Concepto de Devoluciones en Exportaciones debe ser de tipo Ingreso"},
    {"COMPCR", "EdInventario", 'A', "", "Cuenta de Inventario no existe", "Cuenta de Inventario debe ser Auxiliar"},
    {"INVIMPORTA", "EdInvImport", 'A', "", "Cuenta de Inventario Importación no existe", "Cuenta de Inventario Importación debe ser Auxiliar"},
    {"DEVCCR", "EdDevCompra", 'A', "", "Cuenta de Devoluciones en Compra no existe", "Cuenta de Devoluciones en Compra debe ser Auxiliar"},
    {"IMPCONSCOMP", "EdImpConsComp", 'A', "", "Cuenta de Compras Impuesto al Consumo no existe", "Cuenta de Compras Impuesto al Consumo debe ser Auxiliar"},
    {"IMPADVACOM", "EdImpAdvaCom", 'A', "", "Cuenta de Compras Impuesto ADVA no existe", "Cuenta de Compras Impuesto ADVA debe ser Auxiliar"},
    {"IMPADVAVEN", "EdImpAdvaVenta", 'A', "", "Cuenta de Ventas Impuesto ADVA no existe", "Cuenta de Ventas Impuesto ADVA debe ser Auxiliar"},
    {"CTAGASDETNIIF", "EdAjusteDB", 'A', "", "Cuenta Deterioro Gasto DB no existe", "Cuenta Deterioro Gasto DB debe ser Auxiliar"},
    {"CTAINVDETNIIF", "EdAjusteCR", 'A', "", "Cuenta Deterioro Inventario CR no existe", "Cuenta Deterioro Inventario CR debe ser Auxiliar"},
    {"CONCOMPRAS", "edConcompras", 'C', "", "Concepto de Compras no existe", ""},
    {"CONDEVCOMPRAS", "edCondevcompras", 'C', "I", "Concepto de Devoluciones en Compras no existe", "EL Concepto de Devoluciones en Compras debe ser de tipo Ingreso"},
    {"CONIMPORTA", "EdConcepImport", 'C', "E", "Concepto de Importaciones no existe", "EL Concepto de Importaciones debe ser de tipo Egreso"},
    {"CTAINGDCTONIIF", "EdInvDesCodn", 'A', "", "Cuenta Inventario por Descuento Condicionado no existe", "Cuenta Inventario por Descuento Condicionado debe ser Auxiliar"},
    {"CTAGASDCTONIIF", "EdGasDesCodn", 'A', "", "Cuenta Costo de ventas por Descuento Condicionado no existe", "Cuenta Costo de ventas por Descuento Condicionado debe ser Auxiliar"},
    {"COSTEQ", "EdCostEQ", 'A', "", "Cuenta de Equipos Costos de Produccion no existe", "Cuenta de Equipos Costos de Produccion debe ser Auxiliar"},
    {"COSTDIRMP", "EdCostDirMP", 'A', "", "Cuenta de Producción Costos Directos Materia Prima no existe", "Cuenta de Producción Costos Directos Materia Prima debe ser Auxiliar"},
    {"COSTMO", "EdCostMO", 'A', "", "Cuenta de Producción Costos Mano de Obra no existe", "Cuenta de Producción Costos Mano de Obra debe ser Auxiliar"},
    {"CONSMPACI", "EdConsMP", 'A', "", "Cuenta de Consumos de Materia Prima a Indirectos no existe", "Cuenta de Consumos de Materia Prima a Indirectos debe ser Auxiliar"},
    {"REMCOMDB", "EdRemComDB", 'A', "", "Cuenta de Remisiones en Compra Débito no existe", "Cuenta de Remisiones en Compra Débito debe ser Auxiliar"},
    {"REMCOMCR", "EdRemComCR", 'A', "", "Cuenta de Remisiones en Compra Crédito no existe", "Cuenta de Remisiones en Compra Crédito debe ser Auxiliar"},
    {"REMVTADB", "EdRemVtaDB", 'A', "", "Cuenta de Remisiones en Venta Débito no existe", "Cuenta de Remisiones en Venta Débito debe ser Auxiliar"},
    {"REMVTACR", "EdRemVtaCR", 'A', "", "Cuenta de Remisiones en Venta Crédito no existe", "Cuenta de Remisiones en Venta Crédito debe ser Auxiliar"},
    {"PROPMP", "EdPropMP", 'A', "", "Cuenta de Producción Producto Proceso Materia Prima no existe", "Cuenta de Producción Producto Proceso Materia Prima debe ser Auxiliar"},
    {"PROPMO", "EdPropMO", 'A', "", "Cuenta de Producción Producto Proceso Mano de Obra no existe", "Cuenta de Producción Producto Proceso Mano de Obra debe ser Auxiliar"},
    {"PROPAD", "EdPropAD", 'A', "", "Cuenta de Producción Producto Proceso Administrativos de Obra no existe", "Cuenta de Producción Producto Proceso Administrativos debe ser Auxiliar"},
    {"PROPEQ", "EdPropEQ", 'A', "", "Cuenta de Producción Producto Proceso Equipo no existe", "Cuenta de Producción Producto Proceso Equipo debe ser Auxiliar"},
    {"COSTOEXP", "EdCostoExp", 'A', "", "Cuenta de Costo de Exportación no existe", "Cuenta de Costo de Exportación debe ser Auxiliar"},
    {"DEVCOMIMPORTA", "EdDevImportacion", 'A', "", "Cuenta de Devoluciones en Importaciones no existe", "Cuenta de Devoluciones en Importaciones debe ser Auxiliar"},
    {"DEVVTAEXP", "EdDevExportacion", 'A', "", "Cuenta de Devoluciones en Importaciones no existe", "Cuenta de Devoluciones en Importaciones debe ser Auxiliar"},
    {"VTAZNFRANCA", "EdIngZonFra", 'A', "", "Cuenta de Zona Franca en ventas no existe", "Cuenta de Zona Franca en ventas debe ser Auxiliar"},
    {"DEVVTAZNFRANCA", "EdDevZonFra", 'A', "", "Cuenta de Devoluciones Zona Franca en ventas no existe", "Cuenta de Devoluciones Zona Franca en ventas debe ser Auxiliar"},
    {"CTADESCUENTO", "EdDescuentos", 'A', "", "Cuenta de Descuento en ventas no existe", "Cuenta de Descuento en ventas debe ser Auxiliar"},
    {"CTAINCCR", "EdCtaINC", 'A', "", "Cuenta del INC Cr no Existe", "Cuenta del INC Cr Debe ser Auxiliar"},
    {"CTAINCDB", "EdCtaINCDb", 'A', "", "Cuenta del INC Db no Existe", "Cuenta del INC Db Debe ser Auxiliar"},

};

[[noreturn]] void rechazarEn(const QString& forma, const QString& mensaje, const QString& control)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(forma, control);
    throw db::Abort();
}

patron::Descriptor descriptorGrupos()
{
    patron::Descriptor d;
    d.forma = QStringLiteral("TGpArticulos");
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Grupo de Artículo No. "), QStringLiteral("CODIGO"));
    d.trasGrabar = patron::TrasGrabar::AvisoSinAbortar;
    d.avisoConflicto = kOtroUsuario;
    d.avisoSimple = true;
    d.auditoriaEditar = patron::texto(QStringLiteral("Editar Grupo de Artículo No. "), QStringLiteral("CODIGO"));
    d.confirmarEliminar = QStringLiteral("Eliminar Grupo de Artículo");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Grupo de Artículo No. "), QStringLiteral("CODIGO"));
    d.trasEliminar = patron::TrasEliminar::MensajeSimple;
    d.rechazoEliminar = patron::fijo(kOtroUsuario);
    return d;
}

patron::Descriptor descriptorGCMat()
{
    patron::Descriptor d;
    d.forma = QStringLiteral("TGContableArt");
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Grupo Cont. de Art. No. "), QStringLiteral("CODIGO"));
    d.trasInsertar = [](db::DataSet&) { patron::actualizarForma(QStringLiteral("TGContableArt"), QStringLiteral("ActualizalockupGContableArt")); };
    d.trasGrabar = patron::TrasGrabar::AvisoSinAbortar;
    d.avisoConflicto = kOtroUsuario;
    d.auditoriaEditar = patron::texto(QStringLiteral("Editar Grupo Cont. de Art. No. "), QStringLiteral("CODIGO"));
    d.confirmarEliminar = QStringLiteral("Eliminar Grupo Contable de Artículos");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Grupo Cont. de Art. No. "), QStringLiteral("CODIGO"));
    d.trasEliminar = patron::TrasEliminar::Estandar;
    d.rechazoEliminar = patron::fijo(kOtroUsuario);
    return d;
}

// True when the field holds an id that no row of its table has any more.
bool idHuerfano(const db::DataField& f, char tipo)
{
    if (f.isNull() || f.asString().trimmed().isEmpty())
        return false;
    const bool cuenta = tipo == 'A';
    db::Query& q = DatosC().QConsulta;
    q.reset();
    q.setSql(cuenta ? QStringLiteral("SELECT COUNT(*) FROM PLANCUENTAS WHERE PUCID = :ID")
                    : QStringLiteral("SELECT COUNT(*) FROM CONCEPTO WHERE CONCID = :ID"));
    q.setParam(QStringLiteral("ID"), f.asString().trimmed().toLongLong());
    q.open();
    const bool huerfano = q.field(0).asString().toInt() == 0;
    q.close();
    q.reset();
    return huerfano;
}

} // namespace datosfgrupos

void TDatosF::TGrupMatBeforePost(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TGpArticulos");
    const QString codigo = TDatosFAuxInv::FormatearCodigoPuntos(ds.field(QStringLiteral("CODIGO")).asString());
    ds.field(QStringLiteral("CODIGO")).setValue(codigo);
    if (codigo.isEmpty())
        datosfgrupos::rechazarEn(forma, QStringLiteral("Debe asignar un Código al Grupo del Artículo"), QStringLiteral("EdCampo1"));
    if (!grupovalido(codigo))
        datosfgrupos::rechazarEn(forma, QStringLiteral("Grupo de Artículo Invalido"), QStringLiteral("EdCampo1"));
    if (codigo.size() > 3) {
        const QString mayor = codigo.size() == 8 ? codigo.left(6) : codigo.left(codigo.size() - 3);
        if (GlobalC().ConsultarCampo(mayor, QStringLiteral("GRUPMAT"), QStringLiteral("GRUPMATID"), QStringLiteral("CODIGO")).isEmpty())
            datosfgrupos::rechazarEn(forma, QStringLiteral("El Grupo Mayor : ") + mayor + QStringLiteral(" No Existe"), QStringLiteral("EdCampo1"));
    }
    if (ds.field(QStringLiteral("DESCRIP")).asString().trimmed().isEmpty())
        datosfgrupos::rechazarEn(forma, QStringLiteral("Debe asignar una Descripción al Grupo del Artículo"), QStringLiteral("DBDescripcion"));
    const QString utilidad = patron::textoForma(forma, QStringLiteral("DBPorUtil")).trimmed();
    if (!utilidad.isEmpty()) {
        bool ok = false;
        const double v = QLocale::c().toDouble(utilidad, &ok);
        if (!ok)
            datosfgrupos::rechazarEn(forma, QStringLiteral("Debe asignar un Porcentaje de Descuento válido"), QStringLiteral("DBPorUtil"));
        if (v > 100 || v < 0)
            datosfgrupos::rechazarEn(forma, QStringLiteral("Debe asignar un Porcentaje de Utilidad válido"), QStringLiteral("DBPorUtil"));
    }
    static const patron::Descriptor d = datosfgrupos::descriptorGrupos();
    patron::AntesDeGrabar(ds, d);
}

void TDatosF::TGCMatBeforePost(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TGContableArt");
    if (ds.field(QStringLiteral("CODIGO")).asString().trimmed().isEmpty())
        datosfgrupos::rechazarEn(forma, QStringLiteral("Debe asignar un Código al Grupo Contable de Artículos"), QStringLiteral("EdCampo1"));
    if (ds.field(QStringLiteral("DESCRIP")).asString().trimmed().isEmpty())
        datosfgrupos::rechazarEn(forma, QStringLiteral("Debe asignar Descripción al Grupo Contable de Artículos"), QStringLiteral("DBDescripcion"));
    TGlobalC& g = GlobalC();
    for (const datosfgrupos::FilaGCMat& f : datosfgrupos::kFilasGCMat) {
        const QString caja = QLatin1String(f.caja);
        QString texto = patron::textoForma(forma, caja);
        const QString campo = QLatin1String(f.campo);
        if (campo == QLatin1String("CTAINCCR") || campo == QLatin1String("CTAINCDB"))
            texto = texto.trimmed();
        if (texto.isEmpty()) {
            // A stored id whose account or concept no longer exists shows an empty box; saving the
            // group must not lose it, so only an id that still resolves is cleared.
            if (!datosfgrupos::idHuerfano(ds.field(campo), f.tipo))
                ds.field(campo).clear();
            continue;
        }
        if (f.tipo == 'A') {
            const QString pucid = g.ConsultarCampo(texto, QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"), QStringLiteral("CODIGO"));
            if (pucid.isEmpty())
                datosfgrupos::rechazarEn(forma, QString::fromUtf8(f.noExiste), caja);
            // Only auxiliary accounts take postings.
            if (!texto.contains(QLatin1Char('.')))
                datosfgrupos::rechazarEn(forma, QString::fromUtf8(f.segundo), caja);
            ds.field(campo).setValue(pucid.toLongLong());
        } else {
            db::Query& q = DatosC().QConsulta;
            q.reset();
            q.setSql(QStringLiteral("SELECT CONCID, TIPOIE FROM CONCEPTO WHERE CODIGO = :CODIGO"));
            q.setParam(QStringLiteral("CODIGO"), texto);
            q.open();
            const bool hay = !q.eof();
            const QString concid = hay ? q.field(0).asString() : QString();
            const QString lado = hay ? q.field(1).asString().trimmed() : QString();
            q.close();
            q.reset();
            if (!hay)
                datosfgrupos::rechazarEn(forma, QString::fromUtf8(f.noExiste), caja);
            if (*f.lado && lado != QLatin1String(f.lado))
                datosfgrupos::rechazarEn(forma, QString::fromUtf8(f.segundo), caja);
            ds.field(campo).setValue(concid.toLongLong());
        }
    }
    static const patron::Descriptor d = datosfgrupos::descriptorGCMat();
    patron::AntesDeGrabar(ds, d);
}

bool TDatosF::grupovalido(const QString& codigo)
{
    for (int p = 0; p < codigo.size(); p += 3) {
        QString nivel = codigo.mid(p, 2);
        // Blanks and control characters do not count as part of a level.
        while (!nivel.isEmpty() && nivel.back().unicode() <= 32)
            nivel.chop(1);
        while (!nivel.isEmpty() && nivel.front().unicode() <= 32)
            nivel.remove(0, 1);
        if (nivel.size() != 2)
            return false;
    }
    return true;
}

void TDatosF::enlazarGrupos()
{
    TGrupMat.beforePost = [this](db::DataSet& ds) { TGrupMatBeforePost(ds); };
    TGCMat.beforePost = [this](db::DataSet& ds) { TGCMatBeforePost(ds); };
    for (auto [ds, d] : {std::pair{&TGrupMat, datosfgrupos::descriptorGrupos()},
                         std::pair{&TGCMat, datosfgrupos::descriptorGCMat()}}) {
        auto desc = std::make_shared<const patron::Descriptor>(d);
        ds->afterPost = [desc](db::DataSet& x) { patron::DespuesDeGrabar(x, *desc); };
        ds->beforeDelete = [desc](db::DataSet& x) { patron::AntesDeEliminar(x, *desc); };
        ds->afterDelete = [desc](db::DataSet& x) { patron::DespuesDeEliminar(x, *desc); };
    }
}
