// The spreadsheet exports of the scripts: a work area, or a report area filled with a query, through
// the routine library's export.
#include "app/U_FuncionesLib.h"

#include "app/KVR_Libreria.h"
#include "app/U_ExcelAux.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "script/Interpreter.h"
#include "services/U_FuncionesScript.h"
#include "services/U_FuncionesScriptAreas.h"

#include <array>
#include <memory>

namespace app {

namespace {

using script::ScriptError;
using script::Value;

// Report areas 1 to 5 of the services module: kept for the process, apart from the work areas.
db::DataSet* areaReporte(long long n, db::Database* base)
{
    static std::array<std::unique_ptr<db::DataSet>, 6> areas;
    if (n < 1 || n > 5)
        throw ScriptError(QStringLiteral("El área de reporte %1 no existe: van del 1 al 5").arg(n), QStringLiteral("ERangeError"));
    if (!areas[size_t(n)])
        areas[size_t(n)] = std::make_unique<db::DataSet>(base);
    return areas[size_t(n)].get();
}

// The query opens in the area when the engine classes it as returning rows; anything else is
// refused and leaves the area closed, as does a query that fails to open.
bool llenarAreaReporte(db::DataSet& ds, db::Database* base, const QString& sql)
{
    ds.close();
    ds.setDatabase(base);
    ds.setCommandText(sql);
    try {
        db::Query q(base);
        q.setSql(sql);
        q.setParamCheck(false);
        if (!q.returnsRows()) {
            dialogs::current().message(QStringLiteral("No se puede ejecutar UPDATE, DELETE o INSERT en esta area de trabajo."));
            return false;
        }
        ds.open();
        return true;
    } catch (const std::exception&) {
        ds.close();
        return false;
    }
}

} // namespace

void RegistrarFuncionesExportar(script::Interpreter& in, services::TFuncionesScript& funciones)
{
    services::AreasScript& areas = funciones.areas();
    auto h = [&areas](const QString& n, std::vector<Value>& a) -> Value {
        const long long k = a[0].toInt();
        db::DataSet* ds = nullptr;
        if (n == QLatin1String("KVR_GE_EXPOEXCEL") || n == QLatin1String("KVR_GE_EXPOEXCELT")) {
            ds = areas.area(static_cast<int>(k));
            if (!ds)
                throw ScriptError(QStringLiteral("El área de trabajo %1 no existe").arg(k), QStringLiteral("ERangeError"));
        } else {
            ds = areaReporte(k, areas.baseEmpresa());
            llenarAreaReporte(*ds, areas.baseEmpresa(), a[1].toString());
        }
        if (!ds->isActive())
            return Value();  // nothing to export
        if (n == QLatin1String("KVR_GE_EXPOEXCEL") || n == QLatin1String("KVR_GE_EXPOEXCELSQL"))
            Lib().ExportarExcel(*ds);
        else if (n == QLatin1String("KVR_GE_EXPOEXCELT"))
            Lib().ExportarExcelTitulo(*ds, a[1].toString());
        else if (n == QLatin1String("KVR_GE_EXPOEXCELSQLT"))
            Lib().ExportarExcelTitulo(*ds, a[2].toString());
        else
            Lib().ExportarExcelSinPrimerCampo(*ds, a[2].toString());
        return Value();
    };
    // a QR image of any text, in the folder the invoice templates load their QR images from
    in.addFunction(QStringLiteral("function KVR_GE_QR(vnomimageQR, gcodeQR: string): String"), [](const QString&, std::vector<Value>& a) {
        TExcelAux aux;
        const QString texto = a[1].toString();
        aux.textoQR = [texto] { return texto; };
        aux.GuardarImagenQR(a[0].toString());
        return Value();
    });
    for (const char* d : {"procedure KVR_GE_ExpoExcelSQL(varea: Integer; vsql: String)", "procedure KVR_GE_ExpoExcel(varea: Integer)",
                          "procedure KVR_GE_ExpoExcelSQLT(varea: Integer; vsql, Titulo: String)",
                          "procedure KVR_GE_ExpoExcelSQLT1(varea: Integer; vsql, Titulo: String)",
                          "procedure KVR_GE_ExpoExcelT(varea: Integer; Titulo: String)"})
        in.addFunction(QLatin1String(d), h);
}

} // namespace app
