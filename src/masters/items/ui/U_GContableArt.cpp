#include "masters/items/ui/U_GContableArt.h"

#include "sales/U_DatosF.h"

#include "masters/items/ui/U_CajasCodigo.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace masters {

namespace {

struct CajaGCMat {
    int grupo;            // index in kCajasGrupos
    const char* caption;
    const char* edit;
    const char* boton;
    const char* columna;
    char tipo;            // 'A' account, 'C' concept
    const char* lado;     // concept type the picker lists
};

const char* const kCajasGrupos[] = {" Ventas ", " Inventarios / Compras", "Descuentos Condicionados - NIIF",
                                    " Producción ", " Remisiones  Local / NIIF", " Cartera ", " Tesoreria  "};
const char* const kCajasObjetos[] = {"GpVentas", "GpCompras", "p1", "GpProduccion", "GroupBox3", "GroupBox1",
                                     "GroupBox2"};

const CajaGCMat kCajasGCMat[] = {
    {0, "Ingresos", "EdVtaCr", "BtnVtaCr", "VTACR", 'A', ""},
    {0, "Ingresos Exportación", "EdVtaCrExp", "BtnVtaCrExp", "VTACREXP", 'A', ""},
    {0, "Dev. en Ventas", "EdDevVCr", "BtnDevVCr", "DEVVCR", 'A', ""},
    {0, "Dev. Exportación", "EdDevExportacion", "BtnDevExportacion", "DEVVTAEXP", 'A', ""},
    {0, "Costo de Ventas", "EdCostVtas", "BtnCostVtas", "COSTVTAS", 'A', ""},
    {0, "Costo de Exportación", "EdCostoExp", "BtnCostoExp", "COSTOEXP", 'A', ""},
    {0, "Imp. Consumo", "EdImpConsVta", "BtnImpConsVta", "IMPCONSVTA", 'A', ""},
    {0, "Dev. Imp. Consumo", "EdImpConsDevVta", "BtnImpConsDevVta", "IMPCONSDEVVTA", 'A', ""},
    {0, "Ingresos Zona Franca", "EdIngZonFra", "BtnIngZonFra", "VTAZNFRANCA", 'A', ""},
    {0, "Dev. Zona Franca", "EdDevZonFra", "BtnDevZonFra", "DEVVTAZNFRANCA", 'A', ""},
    {0, "Descuentos", "EdDescuentos", "BtnDescuentos", "CTADESCUENTO", 'A', ""},
    {0, "Cuenta del INC Cr", "EdCtaINC", "BtnCtaInc", "CTAINCCR", 'A', ""},
    {0, "Cuenta del INC Db", "EdCtaINCDb", "BtnCtaIncDb", "CTAINCDB", 'A', ""},
    {0, "Imp. ADVA", "EdImpAdvaVenta", "BtnImpAdvaVenta", "IMPADVAVEN", 'A', ""},
    {1, "Inventario", "EdInventario", "BtnCompCr", "COMPCR", 'A', ""},
    {1, "Inv. Importación", "EdInvImport", "BtInvImport", "INVIMPORTA", 'A', ""},
    {1, "Dev. en Compras", "EdDevCompra", "BtnDevCompra", "DEVCCR", 'A', ""},
    {1, "Dev. Importación", "EdDevImportacion", "BtnDevImportacion", "DEVCOMIMPORTA", 'A', ""},
    {1, "Imp. Consumo", "EdImpConsComp", "BtnImpConsComp", "IMPCONSCOMP", 'A', ""},
    {1, "Deterioro Inv. CR", "EdAjusteDB", "BtnAjusteDB", "CTAGASDETNIIF", 'A', ""},
    {1, "Imp. ADVA", "EdImpAdvaCom", "BtnImpAdvaCom", "IMPADVACOM", 'A', ""},
    {1, "Ing. Dcto Cond. Cr", "EdAjusteCR", "BtnAjusteCR", "CTAINVDETNIIF", 'A', ""},  // hidden row
    {2, "Inventario", "EdInvDesCodn", "BtInvDesCodn", "CTAINGDCTONIIF", 'A', ""},
    {2, "Costo de Ventas", "EdGasDesCodn", "BtGasDesCodn", "CTAGASDCTONIIF", 'A', ""},
    {3, "Materia Prima - Costos Producción", "EdCostDirMP", "BtnCostDirMP", "COSTDIRMP", 'A', ""},
    {3, "Mano-Obra - Costos Producción", "EdCostMO", "BtnCostMO", "COSTMO", 'A', ""},
    {3, "Equipo - Costos Producción", "EdCostEQ", "BtnCostEQ", "COSTEQ", 'A', ""},
    {3, "Administrativos - Costos Producción", "EdConsMP", "BtnConsMP", "CONSMPACI", 'A', ""},
    {3, "Materia Prima - Producto Proceso", "EdPropMP", "BtnPropMP", "PROPMP", 'A', ""},
    {3, "Mano-Obra - Producto Proceso", "EdPropMO", "BtnPropMO", "PROPMO", 'A', ""},
    {3, "Equipo - Producto Proceso", "EdPropEQ", "BtnPropEQ", "PROPEQ", 'A', ""},
    {3, "Administrativos - Producto Proceso", "EdPropAD", "BtnPropAD", "PROPAD", 'A', ""},
    {4, "Entrada Débito", "EdRemComDB", "BtnRemComDB", "REMCOMDB", 'A', ""},
    {4, "Entrada Crédito", "EdRemComCR", "BtnRemComCR", "REMCOMCR", 'A', ""},
    {4, "Salida Débito", "EdRemVtaDB", "BtnRemVtaDB", "REMVTADB", 'A', ""},
    {4, "Salida Crédito", "EdRemVtaCR", "BtnRemVtaCR", "REMVTACR", 'A', ""},
    {5, "Concepto Ventas", "EdConventas", "BConventas", "CONVENTAS", 'C', "I"},
    {5, "Concepto Dev. Ventas", "edcondevventas", "BCondevventas", "CONDEVVENTAS", 'C', "E"},
    {5, "Concepto Exportaciones", "Edconexporta", "btnconexporta", "CONEXPORTA", 'C', "I"},
    {6, "Concepto Compras", "edConcompras", "bconcompras", "CONCOMPRAS", 'C', "E"},
    {6, "Concepto Dev. Compras", "edCondevcompras", "bcondevcompras", "CONDEVCOMPRAS", 'C', "I"},
    {6, "Concepto Importaciones", "EdConcepImport", "btnConpImport", "CONIMPORTA", 'C', "E"},
};

CampoEnlazado enlazadoGCMat(const CajaGCMat& c)
{
    CampoEnlazado e;
    e.control = QLatin1String(c.edit);
    e.boton = QLatin1String(c.boton);
    e.caption = QString::fromUtf8(c.caption);
    e.columna = QLatin1String(c.columna);
    e.posicionado = c.tipo == 'A';
    e.soloEditando = true;  // browsing, the pickers and Space do nothing
    if (c.tipo == 'C') {
        e.tabla = QStringLiteral("CONCEPTO");
        e.llave = QStringLiteral("CONCID");
        e.nombre = QStringLiteral("DESCRIP");
        e.picker = {QStringLiteral("TConceptos"), QStringLiteral("CONCEPTO"), QStringLiteral("Conceptos"),
                    {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                    {QStringLiteral("Código"), QStringLiteral("Descripción")}};
    }
    return e;
}

} // namespace

DescriptorMaestra TGContableArt::descriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TGContableArt");
    d.caption = QStringLiteral("Grupo Contable de Artículos");
    d.dataSet = &DatosF().TGCMat;
    d.tabla = QStringLiteral("GCMAT");
    d.llave = QStringLiteral("GCMATID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")},
                  {QStringLiteral("Descripción"), QStringLiteral("DESCRIP")}};
    d.noEncontrado = QStringLiteral("Grupo Contable no Encontrado!!!");
    d.codigoSistema = QStringLiteral("00");
    d.sistema = Sistema::CodigoBloqueado;
    d.mensajeSistema = QStringLiteral("Registro de Sistema. No se puede Borrar");
    d.foco = QStringLiteral("DBDescripcion");
    d.derechoInsertar = QStringLiteral("081");
    d.derechoEditar = QStringLiteral("082");
    d.derechoEliminar = QStringLiteral("084");
    for (const CajaGCMat& c : kCajasGCMat)
        d.enlazados << enlazadoGCMat(c);
    return d;
}

TGContableArt::TGContableArt(QWidget* parent) : TMaestraPatron(descriptor(), parent)
{
    db::DataSet* ds = d_.dataSet;
    ui::forceUpperCase(EdCampo1());
    limitarCaja(EdCampo1(), 10, true);
    auto* descrip = new QLineEdit(this);
    descrip->setObjectName(QStringLiteral("DBDescripcion"));
    limitarCaja(descrip, 13);
    ui::forceUpperCase(descrip);
    detalle()->addRow(QStringLiteral("Descripción"), descrip);
    ui::FieldLink::bind(descrip, ds, QStringLiteral("DESCRIP"));

    QList<QFormLayout*> cajas;
    for (int i = 0; i < int(std::size(kCajasGrupos)); ++i) {
        auto* g = new QGroupBox(QString::fromUtf8(kCajasGrupos[i]), this);
        g->setObjectName(QLatin1String(kCajasObjetos[i]));
        cajas << new QFormLayout(g);
        detalle()->addRow(g);
    }
    for (int i = 0; i < d_.enlazados.size(); ++i) {
        const CajaGCMat& c = kCajasGCMat[i];
        if (QLatin1String(c.edit) == QLatin1String("EdAjusteCR")) {
            // Kept filled and read by the save, never shown.
            auto* oculto = new QWidget(this);
            oculto->hide();
            auto* f = new QFormLayout(oculto);
            filaCampo(f, d_.enlazados[i].caption, d_.enlazados[i]);
            continue;
        }
        filaCampo(cajas[c.grupo], d_.enlazados[i].caption, d_.enlazados[i]);
    }
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBDescripcion"),
                  QStringLiteral("EdInventario"), QStringLiteral("EdInvImport"), QStringLiteral("EdDevCompra"),
                  QStringLiteral("EdDevImportacion"), QStringLiteral("EdImpConsComp"), QStringLiteral("EdAjusteDB"),
                  QStringLiteral("EdImpAdvaCom"),
                  QStringLiteral("EdVtaCr"), QStringLiteral("EdVtaCrExp"), QStringLiteral("EdDevVCr"),
                  QStringLiteral("EdDevExportacion"), QStringLiteral("EdCostVtas"), QStringLiteral("EdCostoExp"),
                  QStringLiteral("EdImpConsVta"), QStringLiteral("EdImpConsDevVta"), QStringLiteral("EdIngZonFra"),
                  QStringLiteral("EdDevZonFra"), QStringLiteral("EdDescuentos"), QStringLiteral("EdCtaINC"),
                  QStringLiteral("EdCtaINCDb"), QStringLiteral("EdImpAdvaVenta"),
                  QStringLiteral("edConcompras"), QStringLiteral("edCondevcompras"), QStringLiteral("EdConcepImport"),
                  QStringLiteral("EdConventas"), QStringLiteral("edcondevventas"), QStringLiteral("Edconexporta"),
                  QStringLiteral("EdCostDirMP"), QStringLiteral("EdCostMO"), QStringLiteral("EdCostEQ"),
                  QStringLiteral("EdConsMP"), QStringLiteral("EdPropMP"), QStringLiteral("EdPropMO"),
                  QStringLiteral("EdPropEQ"), QStringLiteral("EdPropAD"),
                  QStringLiteral("EdRemComDB"), QStringLiteral("EdRemComCR"), QStringLiteral("EdRemVtaDB"),
                  QStringLiteral("EdRemVtaCR")});
    iniciar();
}

void TGContableArt::btnListaClick()
{
    TMaestraPatron::btnListaClick();
    if (!vistaGrid())
        Actualizalockup();
}

QString TGContableArt::siguienteControl(const QString& control) const
{
    // The conditional-discount boxes stand outside the chain and lead back to the sales income.
    if (control == QLatin1String("EdInvDesCodn"))
        return QStringLiteral("EdGasDesCodn");
    if (control == QLatin1String("EdGasDesCodn"))
        return QStringLiteral("EdVtaCr");
    if (control == QLatin1String("EdAjusteCR"))
        return QStringLiteral("EdInvDesCodn");
    return TMaestraPatron::siguienteControl(control);
}

void TGContableArt::actualizarRutina(const QString& rutina)
{
    if (rutina == QLatin1String("ActualizalockupGContableArt"))
        Actualizalockup();
    else
        TMaestraPatron::actualizarRutina(rutina);
}

} // namespace masters
