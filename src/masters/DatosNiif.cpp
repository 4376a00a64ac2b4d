#include "masters/DatosNiif.h"
#include "masters/CuentasNiif.h"
#include "masters/ReportesNiifDatos.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Cuentas.h"
#include "services/U_GlobalC.h"

#include <memory>

namespace masters {

namespace {

std::unique_ptr<TDatosNiif> gDatosNiif;

const QString kFormaEstructura = QStringLiteral("TEstructuraResulIntegral");

[[noreturn]] void rechazarEstructura(const QString& texto, const QString& control)
{
    dialogs::current().warning(texto);
    patron::enfocar(kFormaEstructura, control);
    throw db::Abort();
}

const patron::Descriptor& descEstructura()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaEstructura;
        x.controlCodigo = QStringLiteral("EdCampo1");
        x.auditoriaInsertar =
            patron::texto(QStringLiteral("Insertar Estructura Resultado Integral "), QStringLiteral("POSICION"));
        x.trasInsertar = [](db::DataSet& ds) {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT MAX(ESTRUCRESULINTID) FROM ESTRUCRESULINT"));
            q.open();
            const QVariant id = q.eof() ? QVariant() : q.field(0).value();
            q.close();
            if (ds.isActive()) {
                ds.refresh();
                if (id.isValid())
                    ds.locate(QStringLiteral("ESTRUCRESULINTID"), id);
            }
        };
        x.trasGrabar = patron::TrasGrabar::AvisoSinAbortar;
        x.avisoConflicto = QStringLiteral("Posiblemente otro usuario está editando este registro. Si no es así pulse "
                                          "el botón refrescar antes de editarlo");
        x.auditoriaEditar = patron::texto(
            QStringLiteral("Se edito la Estructura de estado de resultado integral con posicion "), QStringLiteral("POSICION"));
        x.confirmarEliminar =
            QStringLiteral("Esta seguro de eliminar la Posición de La Estructura del Estado Financiero de Resultado Integral");
        x.siPreseleccionado = true;
        x.controlFocoNo = QStringLiteral("EdCampo1");
        x.auditoriaEliminar = patron::texto(
            QStringLiteral("Se elimino La Estructura del Estado Financiero de Resultado Integral "), QStringLiteral("POSICION"));
        x.trasEliminar = patron::TrasEliminar::Silencioso;
        x.trasEliminarSiempre = [](db::DataSet& ds) {
            patron::actualizarForma(kFormaEstructura, QStringLiteral("Actualizalockup"));
            if (ds.isActive())
                ds.refresh();
        };
        return x;
    }();
    return d;
}

} // namespace

TDatosNiif::TDatosNiif()
{
    TEstrucResulIntegral.setDatabase(&DatosC().BDActual);
    TEstrucResulIntegral.addField({QStringLiteral("ESTRUCRESULINTID"), db::FieldType::Integer, 0, true});
    patron::Enlazar(TEstrucResulIntegral, descEstructura());
    // The row's own checks come before the pattern's insert.
    TEstrucResulIntegral.beforePost = [this](db::DataSet& ds) { TEstrucResulIntegralBeforePost(ds); };
    EnlazarCuentasNiif(TRepucInfNIIF, [this] { return ItemCuentas; });
    EnlazarReportesNiif(TReporteNIIF, TDereporteNIIF);
}

void TDatosNiif::TEstrucResulIntegralBeforePost(db::DataSet& ds)
{
    const db::DataField& posicion = ds.field(QStringLiteral("POSICION"));
    if (posicion.isNull() || posicion.asString().trimmed().isEmpty())
        rechazarEstructura(QStringLiteral("Debe digitar la Posición del campo"), QStringLiteral("EdCampo1"));
    if (ds.field(QStringLiteral("NOMCAMPO")).asString().trimmed().isEmpty())
        rechazarEstructura(QStringLiteral("El Nombre del Campo es obligatorio"), QStringLiteral("DbNomcampos"));
    const auto* f = dynamic_cast<FormaCuentas*>(patron::forma(kFormaEstructura));
    const bool acumula = f && f->Marcado(QStringLiteral("ChkAcumula"));
    ds.field(QStringLiteral("ACUMULA")).setAsString(acumula ? QStringLiteral("S") : QStringLiteral("N"));
    TGlobalC& g = GlobalC();
    if (ds.state() == db::DataSetState::Insert) {
        if (g.ExisteRegistro(posicion.asString().trimmed(), QStringLiteral("ESTRUCRESULINT"), QStringLiteral("POSICION")))
            rechazarEstructura(QStringLiteral("La posición ya Existe"), QStringLiteral("EdCampo1"));
    } else {
        g.GrabarLogAudi(QStringLiteral("Se edito Estructura de Resultado Integral") + posicion.asString());
    }
    patron::AntesDeGrabar(ds, descEstructura());
}

TDatosNiif& DatosNiif()
{
    return *gDatosNiif;
}

bool hasDatosNiif()
{
    return gDatosNiif != nullptr;
}

void crearDatosNiif()
{
    gDatosNiif = std::make_unique<TDatosNiif>();
}

void destruirDatosNiif()
{
    gDatosNiif.reset();
}

} // namespace masters
