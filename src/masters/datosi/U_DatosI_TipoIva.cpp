#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Territorio.h"

#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

namespace {

const QString kFormaTipoIva = QStringLiteral("TTipoIva");

[[noreturn]] void rechazarTipoIva(const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(kFormaTipoIva, control);
    throw db::Abort();
}

// A code typed in an edit of the form kept as its key; an empty edit empties the column.
void resolverTipoIva(db::DataSet& ds, const char* control, const char* columna, const char* tabla, const char* llave,
                     const char* mensaje)
{
    const QString codigo = patron::textoForma(kFormaTipoIva, QLatin1String(control)).trimmed();
    db::DataField& f = ds.field(QLatin1String(columna));
    if (codigo.isEmpty()) {
        f.clear();
        return;
    }
    const QString id = GlobalC().ConsultarCampo(codigo, QLatin1String(tabla), QLatin1String(llave), QStringLiteral("CODIGO"));
    if (id.isEmpty())
        rechazarTipoIva(QLatin1String(control), QString::fromUtf8(mensaje));
    f.setValue(id.toInt());
}

void verificarTipoIva(db::DataSet& ds)
{
    if (ds.field(QStringLiteral("CODIGO")).asString().trimmed().isEmpty())
        rechazarTipoIva(QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Código al Tipo de Iva"));
    if (ds.field(QStringLiteral("PORCIVA")).isNull())
        rechazarTipoIva(QStringLiteral("Porcentaje"), QStringLiteral("Debe asignar el Valor del Porcentaje al Tipo de Iva"));
    QString texto = patron::textoForma(kFormaTipoIva, QStringLiteral("Porcentaje")).trimmed();
    if (texto.isEmpty())
        texto = ds.field(QStringLiteral("PORCIVA")).asString();
    bool ok = false;
    const double porc = texto.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || porc > 100 || porc < 0)
        rechazarTipoIva(QStringLiteral("Porcentaje"), QStringLiteral("Debe asignar un Porcentaje de Iva válido"));
    struct Cuenta {
        const char* control;
        const char* columna;
        const char* mensaje;
    };
    static const Cuenta antes[] = {
        {"Edctacom", "CTAIVACOMPRAS", "Cuenta de Iva Compras no existe"},
        {"EdCtaVta", "CTAIVAVENTAS", "Cuenta de Iva Ventas no existe"},
        {"edCtaDevCom", "CTAIVADEVCOM", "Cuenta de Iva Devolución en Compras no existe"},
        {"edCtadevvta", "CTAIVADEVVTA", "Cuenta de Iva Devolución en Ventas no existe"},
        {"EdCtaIvaExc", "CTAIVAEXC", "Cuenta de Iva Excluido en Ventas no existe"},
    };
    static const Cuenta despues[] = {
        {"EdCtaBon", "CTAIVABONI", "Cuenta de Iva Bonificado no existe"},
        {"EdCtaBonComp", "CTAIVABONICOMPRAS", "Cuenta de Iva Bonificado en Compras no existe"},
        {"EdCtaBonDevCom", "CTAIVABONIDEVCOM", "Cuenta de Iva Bonificado en Devoluciones en Compras no existe"},
        {"EdCtaBonDevVta", "CTAIVABONIDEVVTA", "Cuenta de Iva Bonificado en Devoluciones en Ventas no existe"},
        {"EdCtaIvaImp", "CTAIVAIMP", "Cuenta de Iva Importación en Ventas no existe"},
    };
    for (const Cuenta& c : antes)
        resolverTipoIva(ds, c.control, c.columna, "PLANCUENTAS", "PUCID", c.mensaje);
    // The VAT / consumption-tax option is not offered: every type is VAT.
    ds.field(QStringLiteral("TIPO")).setValue(patron::forma(kFormaTipoIva) && patron::forma(kFormaTipoIva)->Marcado(QStringLiteral("rbConsumo"))
                                                  ? QStringLiteral("C")
                                                  : QStringLiteral("I"));
    for (const Cuenta& c : despues)
        resolverTipoIva(ds, c.control, c.columna, "PLANCUENTAS", "PUCID", c.mensaje);
    resolverTipoIva(ds, "EdConceIva", "CONCID", "CONCEPTO", "CONCID", "Concepto de Cartera no existe");
}

patron::Accion auditarTipoIva(const char* operacion, const char* prefijo, bool recortar = false)
{
    return [operacion, prefijo, recortar](db::DataSet& ds) {
        const QString v = ds.field(QStringLiteral("CODIGO")).asString();
        GlobalC().GrabarLogAudi(QLatin1String(operacion), QLatin1String(prefijo) + (recortar ? v.trimmed() : v));
    };
}

} // namespace

void enlazarDatosITipoIva(TDatosI& datos)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TTIva"));
    d.forma = kFormaTipoIva;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.trasInsertar = [](db::DataSet& ds) {
        auditarTipoIva("281", "Insertar Tipo de Iva No. ")(ds);
        patron::actualizarForma(kFormaTipoIva, QStringLiteral("ActualizalockupTipoIva"));
    };
    d.trasAplicar = auditarTipoIva("282", "Editar Tipo de Iva No. ");
    d.confirmarEliminar = QStringLiteral("Eliminar Tipo de Iva");
    d.verificarEliminar = auditarTipoIva("284", "Borrar Tipo de Iva No. ");
    d.verificarGrabar = verificarTipoIva;
    patron::Enlazar(datos.TTIva, d);
}
