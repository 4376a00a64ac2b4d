// Save rules of small masters whose forms live in other modules: commission types, neighbourhoods.
#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Reglas.h"

#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

const QString kFormaTipoComi = QStringLiteral("TTipoComi");

[[noreturn]] void menRechazar(const QString& forma, const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(forma, control);
    throw db::Abort();
}

bool menVacio(db::DataSet& ds, const char* campo)
{
    const db::DataField& f = ds.field(QLatin1String(campo));
    return f.isNull() || f.asString().trimmed().isEmpty();
}

patron::Accion menAuditar(const char* operacion, const char* prefijo, const char* campo)
{
    return [operacion, prefijo, campo](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QLatin1String(operacion), QString::fromUtf8(prefijo) + ds.field(QLatin1String(campo)).asString());
    };
}

void enlazarTipoComi(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TTipoComi"));
    d.forma = kFormaTipoComi;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.trasInsertar = menAuditar("BC1", "Insertar Tipo de Comisión No. ", "CODIGO");
    d.trasAplicar = menAuditar("BC2", "Editar Tipo de Comisión No. ", "CODIGO");
    d.confirmarEliminar = QStringLiteral("Eliminar Tipo de Comisión");
    d.verificarEliminar = menAuditar("BC4", "Borrar Tipo de Comisión No. ", "CODIGO");
    d.verificarGrabar = [](db::DataSet& ds) {
        const QString& f = kFormaTipoComi;
        if (menVacio(ds, "CODIGO"))
            menRechazar(f, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Código al Tipo de Comisión"));
        if (menVacio(ds, "DESCRIP"))
            menRechazar(f, QStringLiteral("DBDescripcion"), QStringLiteral("Debe asignar la Descripción al Tipo de Comisión"));
        if (ds.field(QStringLiteral("PORCCOMI")).isNull())
            menRechazar(f, QStringLiteral("Porcentaje"), QStringLiteral("Debe asignar el Valor del Porcentaje al Tipo de Comisión"));
        QString texto = patron::textoForma(f, QStringLiteral("Porcentaje")).trimmed();
        if (texto.isEmpty())
            texto = ds.field(QStringLiteral("PORCCOMI")).asString();
        bool ok = false;
        const double porc = texto.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || porc > 100 || porc < 0)
            menRechazar(f, QStringLiteral("Porcentaje"), QStringLiteral("Debe asignar un Porcentaje de Comisión válido"));
    };
    patron::Enlazar(ds, d);
}

const QString kFormaBarrio = QStringLiteral("TBarrioin");

void enlazarBarrios(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TBarrioin"));
    d.forma = kFormaBarrio;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.trasInsertar = [](db::DataSet& ds) {
        menAuditar("INM3", "Insertar un Barrio ", "CODIGO")(ds);
        patron::actualizarForma(kFormaBarrio, QStringLiteral("Actualizar"));
    };
    d.auditoriaEditar = patron::texto(QStringLiteral("Editar Barrio con Codigo. "), QStringLiteral("CODIGO"));
    d.confirmarEliminar = QStringLiteral("Esta seguro de Eliminar el Barrio");
    d.siPreseleccionado = true;
    d.controlFocoNo = QStringLiteral("EdCampo1");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Eliminaron el Barrio con Codigo "), QStringLiteral("CODIGO"), true);
    d.trasEliminar = patron::TrasEliminar::Silencioso;
    d.trasEliminarSiempre = [](db::DataSet& ds) {
        patron::actualizarForma(kFormaBarrio, QStringLiteral("ConsxDef"));
        if (ds.isActive())
            ds.refresh();
    };
    d.verificarGrabar = [](db::DataSet& ds) {
        const QString& f = kFormaBarrio;
        if (menVacio(ds, "CODIGO"))
            menRechazar(f, QStringLiteral("EdCampo1"), QStringLiteral("El Código es un dato obligatorio"));
        if (menVacio(ds, "NOMBRE"))
            menRechazar(f, QStringLiteral("EdNombre"), QStringLiteral("El Nombre es un dato obligatorio"));
        if (ds.field(QStringLiteral("CIUDANEID")).isNull()) {
            dialogs::current().warning(QStringLiteral("La ciudad es un dato obligatorio"));
            throw db::Abort();
        }
        const QString codigo = ds.field(QStringLiteral("CODIGO")).asString();
        if (ds.state() == db::DataSetState::Insert) {
            if (GlobalC().ExisteRegistro(codigo, QStringLiteral("BARRIOIN"), QStringLiteral("CODIGO"))) {
                dialogs::current().warning(QStringLiteral("Codigo ya Existe"));
                throw db::Abort();
            }
        } else {
            GlobalC().GrabarLogAudi(QStringLiteral("Se edito el Barrio con codigo") + codigo);
        }
    };
    patron::Enlazar(ds, d);
    ds.onCalcFields = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("BARRIOINID")).isNull())
            return;
        try {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT NOMBRE FROM CIUDANE WHERE CIUDANEID = :C"));
            q.setParam(QStringLiteral("C"), ds.field(QStringLiteral("CIUDANEID")).value());
            q.open();
            if (!q.eof())
                ds.field(QStringLiteral("nomciudad")).setValue(q.field(0).asString());
        } catch (const db::Error&) {
            // The city's name beside the row is not worth an error.
        }
    };
}

} // namespace

void enlazarDatosIMaestrosMenores(TDatosI& datos)
{
    enlazarTipoComi(datos.TTipoComi);
    enlazarBarrios(datos.TBarrioin);
}
