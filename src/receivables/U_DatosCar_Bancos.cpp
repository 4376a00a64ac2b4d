#include "receivables/U_DatosCar.h"

#include "services/U_DatosC_Cuentas.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

namespace {

QString cajaBanco(const char* control)
{
    return patron::textoForma(TDatosCar::FormaBancos, QLatin1String(control)).trimmed();
}

[[noreturn]] void rechazarBanco(const char* control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(TDatosCar::FormaBancos, QLatin1String(control));
    throw db::Abort();
}

void resolverBanco(db::DataSet& ds, const char* campo, const char* control, const char* tabla, const char* llave,
                   const char* columna, const QString& mensaje)
{
    const QString codigo = cajaBanco(control);
    db::DataField& f = ds.field(QLatin1String(campo));
    if (codigo.isEmpty()) {
        f.clear();
        return;
    }
    const QString id = GlobalC().ConsultarCampo(codigo, QLatin1String(tabla), QLatin1String(llave), QLatin1String(columna));
    if (id.isEmpty())
        rechazarBanco(control, mensaje);
    f.setValue(id.toLongLong());
}

void verificarBanco(db::DataSet& ds)
{
    if (ds.field(QStringLiteral("CODIGO")).asString().trimmed().isEmpty())
        rechazarBanco("EdCampo1", QStringLiteral("Debe asignar un Código al Banco"));
    const QString cuenta = cajaBanco("Edcodcta");
    if (!cuenta.isEmpty() && !cuenta.contains(QLatin1Char('.')))
        rechazarBanco("Edcodcta", QStringLiteral("Debe asignar una Cuenta Auxiliar."));
    resolverBanco(ds, "PUCID", "Edcodcta", "PLANCUENTAS", "PUCID", "CODIGO", QStringLiteral("Cuenta NO EXISTE!!!"));
    if (patron::FormaDuena* f = patron::forma(TDatosCar::FormaBancos)) {
        const int formato = f->ItemElegido(QStringLiteral("CmbTipoEgreso"));
        if (formato >= 0)
            ds.field(QStringLiteral("FORMATOCE")).setValue(formato);
    }
    resolverBanco(ds, "TERBAN", "EdNitTer", "TERCEROS", "TERID", "NIT", QStringLiteral("Cliente NO EXISTE!!!"));
    resolverBanco(ds, "TIPOICA2ID", "DbcodIca", "TIPOICA2", "TIPOICA2ID", "CODICA", QStringLiteral("Tipo de ICA NO EXISTE!!!"));
    const QString sucursales = ds.field(QStringLiteral("SUCPER")).asString().trimmed();
    if (!sucursales.isEmpty()) {
        for (const QString& parte : sucursales.split(QLatin1Char(','))) {
            const QString codigo = parte.trimmed();
            if (codigo.isEmpty())
                continue;
            if (GlobalC().ConsultarCampo(codigo, QStringLiteral("SUCURSAL"), QStringLiteral("SUCID"), QStringLiteral("CODSUC")).isEmpty())
                rechazarBanco("EdSUCPER", QStringLiteral("Sucursal ") + codigo + QStringLiteral(" NO EXISTE!!!"));
        }
    }
}

} // namespace

void cartera::EnlazarBancos(TDatosCar& d)
{
    db::DataSet& ds = d.TBanco;
    patron::Descriptor desc;
    desc.forma = TDatosCar::FormaBancos;
    desc.controlCodigo = QStringLiteral("EdCampo1");
    desc.camposLlave = 1;
    desc.trasInsertar = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("113"), QStringLiteral("Grabar Banco No. ") +
                                                           ds.field(QStringLiteral("CODIGO")).asString());
        patron::actualizarForma(TDatosCar::FormaBancos, QStringLiteral("Actualizalockup"));
    };
    desc.confirmarEliminar = QStringLiteral("Desea eliminar el Banco?");
    desc.rechazoEliminar = patron::fijo(QStringLiteral("Banco tiene movimiento. No se puede Eliminar!!!"));
    ds.beforePost = [desc](db::DataSet& ds) {
        verificarBanco(ds);
        patron::AntesDeGrabar(ds, desc);
    };
    ds.afterPost = [](db::DataSet& ds) {
        const QString codigo = ds.field(QStringLiteral("CODIGO")).asString();
        if (ds.applyUpdates(-1) > 0) {
            ds.cancelUpdates();
            dialogs::current().message(QString::fromUtf8(patron::MensajeConflicto));
            ds.refresh();
            GlobalC().GrabarLogAudi(QStringLiteral("115"),
                                    QStringLiteral("El sistema canceló la edición del Banco ") + codigo.trimmed());
            throw db::Abort();
        }
        GlobalC().GrabarLogAudi(QStringLiteral("113"), QStringLiteral("Grabar Banco No. ") + codigo);
    };
    ds.afterInsert = [](db::DataSet&) {
        auto* f = dynamic_cast<FormaCuentas*>(patron::forma(TDatosCar::FormaBancos));
        if (f && !f->ListaVisible())
            GlobalC().GrabarLogAudi(QStringLiteral("111"), QStringLiteral("Insertar Banco"));
    };
    ds.beforeEdit = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("112"), QStringLiteral("Editar Banco No. ") +
                                                           ds.field(QStringLiteral("CODIGO")).asString());
    };
    ds.beforeCancel = [](db::DataSet& ds) {
        if (ds.state() == db::DataSetState::Insert)
            GlobalC().GrabarLogAudi(QStringLiteral("115"), QStringLiteral("Cancelar Inserción de Banco"));
        else if (ds.state() == db::DataSetState::Edit)
            GlobalC().GrabarLogAudi(QStringLiteral("115"), QStringLiteral("Cancelar Edición de Banco No. ") +
                                                               ds.field(QStringLiteral("CODIGO")).asString().trimmed());
    };
    ds.beforeDelete = [desc](db::DataSet& ds) {
        patron::AntesDeEliminar(ds, desc);
        GlobalC().GrabarLogAudi(QStringLiteral("114"), QStringLiteral("Borrar Banco No. ") +
                                                           ds.field(QStringLiteral("CODIGO")).asString().trimmed());
    };
    ds.afterDelete = [desc](db::DataSet& ds) { patron::DespuesDeEliminar(ds, desc); };
}
