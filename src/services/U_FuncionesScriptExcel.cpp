#include "services/U_FuncionesScriptExcel.h"

#include "script/Value.h"
#include "sheet/Workbook.h"

namespace services {

using script::ScriptError;
using script::Value;

ExcelScript::ExcelScript() = default;
ExcelScript::~ExcelScript() = default;

QString ExcelScript::LetraColumna(long long n)
{
    QString t;
    while (n > 0) {
        t.prepend(QChar(QLatin1Char(char('A' + (n - 1) % 26))));
        n = (n - 1) / 26;
    }
    return t;
}

void ExcelScript::registrar(script::Interpreter& in)
{
    auto h = [this](const QString& n, std::vector<Value>& a) { return ejecutar(n, a); };
    for (const char* d : {"function KVR_GE_ExcelAbrir(vnombre: String): boolean", "function KVR_GE_SeleccionarHoja(numhoja: integer): boolean",
                          "function KVR_GE_ExcelLeerCelda(columna, fila: integer): String", "procedure KVR_GE_ExcelCerrar()",
                          "function KVR_GE_ExcelNumeroFilas(): Integer", "function KVR_GE_ExcelNumeroColumnas(): Integer",
                          "function KVR_GE_EXCELLETRACOLUMNA(n: Integer): String",
                          // declared for the scripts that name it; it has no action
                          "function KVR_GE_CrearExcelDataset(varea: integer): boolean"})
        in.addFunction(QLatin1String(d), h);
}

Value ExcelScript::ejecutar(const QString& n, std::vector<Value>& a)
{
    if (n == QLatin1String("KVR_GE_EXCELLETRACOLUMNA")) return Value(LetraColumna(a[0].toInt()));
    if (n == QLatin1String("KVR_GE_CREAREXCELDATASET")) return Value();
    if (n == QLatin1String("KVR_GE_EXCELABRIR")) {
        // any failure is a false answer
        auto libro = std::make_unique<sheet::Workbook>();
        if (!libro->open(a[0].toString()))
            return Value(false);
        libro_ = std::move(libro);
        celdas_.clear();
        filas_ = columnas_ = 0;
        return Value(true);
    }
    if (n == QLatin1String("KVR_GE_EXCELCERRAR")) {
        libro_.reset();
        celdas_.clear();
        filas_ = columnas_ = 0;
        return Value();
    }
    if (n == QLatin1String("KVR_GE_EXCELNUMEROFILAS")) return Value(filas_);
    if (n == QLatin1String("KVR_GE_EXCELNUMEROCOLUMNAS")) return Value(columnas_);
    if (!libro_)
        throw ScriptError(QStringLiteral("No hay una hoja de cálculo abierta"));
    if (n == QLatin1String("KVR_GE_SELECCIONARHOJA")) {
        const long long hoja = a[0].toInt();
        if (hoja < 1 || hoja > libro_->sheetCount())
            throw ScriptError(QStringLiteral("La hoja %1 no existe en el libro").arg(hoja), QStringLiteral("ERangeError"));
        celdas_ = libro_->readSheet(static_cast<int>(hoja - 1));
        filas_ = static_cast<long long>(celdas_.size());
        columnas_ = 0;
        for (const auto& fila : celdas_)
            columnas_ = std::max(columnas_, static_cast<long long>(fila.size()));
        return Value();
    }
    if (n == QLatin1String("KVR_GE_EXCELLEERCELDA")) {
        // the first argument is the row, the second the column (1-based)
        const long long fila = a[0].toInt(), columna = a[1].toInt();
        if (fila < 1 || columna < 1 || fila > filas_ || columna > columnas_)
            throw ScriptError(QStringLiteral("La celda (%1, %2) está fuera de la hoja leída").arg(fila).arg(columna), QStringLiteral("ERangeError"));
        const auto& f = celdas_[size_t(fila - 1)];
        if (size_t(columna - 1) >= f.size())
            return Value(QString());
        const QVariant v = f[size_t(columna - 1)];
        if (v.typeId() == QMetaType::Double)
            return Value(script::floatToString(v.toDouble()));
        return Value(v.toString());
    }
    return Value();
}

} // namespace services
