#include "services/ReporteGlobal.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"

bool TGlobalC::PrefijoEnCadena(const QString& prefijosPermitidos, const QString& prefijo) const
{
    return services::PrefijoEnCadena(prefijosPermitidos, prefijo);
}

bool TGlobalC::PrefijoExceptuado(const QString& prefijosExceptuados, const QString& prefijo) const
{
    return services::PrefijoExceptuado(prefijosExceptuados, prefijo);
}

bool TGlobalC::FormaPagoPermitida(const QString& formaPago)
{
    return services::FormaPagoPermitida(*this, formaPago);
}

void TGlobalC::ImprimirComprobante(const QString& codComp, const QString& codPrefijo, const QString& numero)
{
    services::ImprimirComprobante(*this, DatosC(), codComp, codPrefijo, numero);
}

bool TGlobalC::ReportGetValue(const QString& name, QVariant& value)
{
    return services::ReportGetValue(*this, DatosC(), name, value);
}

void TGlobalC::cargarreporte(const QString& archivo, report::Report& reporte)
{
    if (!reporte.load(archivo, services::CarpetasReportes(*this)))
        throw db::Abort();  // the user has been told which file is missing
    // the module's report answers its variables through ReportGetValue
    reporte.setVariables(services::VariablesReporte(*this, DatosC()));
    if (LeerVariable(QStringLiteral("GFVIMPDIRECTA")) == QLatin1String("S")) {
        report::PrintOptions o;
        o.showDialog = false;
        reporte.print(o);
    } else {
        reporte.showPreview();
    }
}
