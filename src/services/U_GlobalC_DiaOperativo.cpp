#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

namespace {

// Where a module's operating day comes from: the latest FECHA of the rows this fixed fragment selects.
struct FuenteDia {
    const char* modulo;
    const char* desde;  // FROM ... WHERE ...
};

const FuenteDia kValidar[] = {
    {"F", "FROM KARDEX WHERE FECASENTAD IS NOT NULL AND CODCOMP <> \"CT\""},
    {"I", "FROM KARDEX WHERE FECASENTAD IS NOT NULL AND CODCOMP NOT IN (\"PC\", \"TC\", \"RQ\")"},
    {"D", "FROM DOCUMENTO WHERE TIPOIE = \"I\""},
    {"R", "FROM RECIBO WHERE TIPOIE = \"I\""},
    {"DT", "FROM DOCUMENTO WHERE TIPOIE = \"E\""},
    {"RT", "FROM RECIBO WHERE TIPOIE = \"E\""},
    {"CGR", "FROM REMESA WHERE FECASENTAD IS NOT NULL"},
    {"CGM", "FROM MANIFIESTO WHERE FECASENTAD IS NOT NULL"},
    {"CGF", "FROM FACTTRA WHERE FECASENTAD IS NOT NULL"},
    {"H", "FROM FACTSER WHERE FECASENT IS NOT NULL"},
    {"P", "FROM ORDPRO WHERE FECASENTAD IS NOT NULL"},
    {"CO", "FROM KARDEX WHERE FECASENTAD IS NOT NULL"},
    {"PT", "FROM KARDEX WHERE FECASENTAD IS NOT NULL"},
    {"CONT", "FROM MOVI WHERE FECASENT IS NOT NULL"},
};

struct FuenteMarca {
    const char* modulo;
    const char* desde;
    const char* abreviatura;
};

const FuenteMarca kMarca[] = {
    {"C", "FROM MOVI", "CON"},
    {"F", "FROM KARDEX WHERE FECASENTAD IS NOT NULL AND CODCOMP NOT IN (\"PV\", \"CT\")", "FAC"},
    {"I", "FROM KARDEX WHERE FECASENTAD IS NOT NULL AND CODCOMP NOT IN (\"PC\", \"TC\", \"RQ\")", "INV"},
    {"D", "FROM DOCUMENTO WHERE TIPOIE = \"I\"", "CAR"},
    {"R", "FROM RECIBO WHERE TIPOIE = \"I\"", "CAR"},
    {"DT", "FROM DOCUMENTO WHERE TIPOIE = \"E\"", "TES"},
    {"RT", "FROM RECIBO WHERE TIPOIE = \"E\"", "TES"},
    {"DCF", "FROM DOCUFIN", "CARFIN"},
    {"RCF", "FROM RECFI", "CARFIN"},
    {"CGR", "FROM REMESA", "CARGA"},
    {"CGM", "FROM MANIFIESTO", "CARGA"},
    {"CGF", "FROM FACTTRA", "CARGA"},
};

// The latest document date; invalid when the module has no document. An unknown code is an error.
QDate ultimaFecha(const QString& modulo, const char* desde)
{
    if (!desde)
        throw db::Error(QStringLiteral("Módulo de día operativo desconocido: ") + modulo);
    db::Query& q = DatosC().QConsulDiaOp;
    q.reset();
    q.setSql(QStringLiteral("SELECT MAX(FECHA) ") + QLatin1String(desde));
    q.open();
    const QDate fecha = q.field(0).isNull() ? QDate() : q.field(0).asDateTime().date();
    q.close();
    return fecha;
}

} // namespace

bool TGlobalC::ValidarDiaOperativo(const QString& modulo, const QDate& fecha)
{
    if (ActualizarDiaOperativo)
        ActualizarDiaOperativo();
    if (TienePermiso(QStringLiteral("XG5"), false))
        return true;

    if ((modulo == QLatin1String("D") || modulo == QLatin1String("R"))
        && LeerVariable(QStringLiteral("GDIAFECSIS")) == QLatin1String("S"))
        return fecha >= QDate::currentDate();

    const char* desde = nullptr;
    for (const FuenteDia& f : kValidar)
        if (modulo == QLatin1String(f.modulo))
            desde = f.desde;
    const QDate dia = ultimaFecha(modulo, desde);
    if (!dia.isValid() || fecha < dia)
        return false;
    if (fecha == dia)
        return true;

    if (modulo == QLatin1String("F") && LeerVariable(QStringLiteral("GACTDIAFAC")) == QLatin1String("S"))
        return fecha == QDate::fromString(LeerVariable(QStringLiteral("GFECHAOPERFACT")).trimmed(),
                                          FormatoFechaCorta);
    if (ModoDesatendido)
        return false;
    const QString nueva = fecha.toString(FormatoFechaCorta);
    return dialogs::current().confirm(QStringLiteral("Día Operativo Actual: ") + dia.toString(FormatoFechaCorta)
                                      + QStringLiteral(".\nDesea cambiar a día Operativo:") + nueva)
        && dialogs::current().confirm(QStringLiteral("Confirme que desea cambiar día Operativo a ") + nueva);
}

QString TGlobalC::TextoDiaOperacion(const QString& modulo, const QDate& fecha)
{
    const FuenteMarca* fuente = nullptr;
    for (const FuenteMarca& f : kMarca)
        if (modulo == QLatin1String(f.modulo))
            fuente = &f;
    const QDate dia = ultimaFecha(modulo, fuente ? fuente->desde : nullptr);
    if (dia.isValid() && dia > fecha)
        return QStringLiteral(" FEC:") + fecha.toString(FormatoFechaCorta) + QStringLiteral(" DOP:")
            + dia.toString(FormatoFechaCorta) + QStringLiteral(" MOD:") + QLatin1String(fuente->abreviatura);
    return QStringLiteral(" SIN DOP ");
}
