#include "services/U_FuncionesScriptExcel.h"

#include "script/Value.h"
#include "sheet/EditableBook.h"
#include "sheet/Workbook.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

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
                          "function KVR_GE_CrearExcelDataset(varea: integer): boolean",
                          "function KVR_GE_ExcelCrear(): boolean", "function KVR_GE_ExcelGuardar(): boolean",
                          "function KVR_GE_ExcelEditaCelda(columna, fila, valor: string): boolean",
                          "function KVR_GE_EXCELCOMBINACELDA(columna, fila: string): boolean",
                          "function KVR_GE_EXCELNEGRILLA(columna, fila: string): boolean",
                          "function KVR_GE_EXCELCOLORLETRABLANCO(columna, fila: string): boolean",
                          "function KVR_GE_EXCELCOLORINTERIOR(columna, fila: string): boolean",
                          "function KVR_GE_EXCELBORDENEGRO(columna, fila: string): boolean",
                          "function KVR_GE_EXCELFORMATO(columna, fila, valor: string): boolean",
                          "function KVR_GE_EXCELANCHOCELDA(columna, fila, valor: string): boolean",
                          "function KVR_GE_EXCELCENTRARCOLUMNA(columna, fila: string): boolean",
                          "function KVR_GE_CENTRARCELDAHORIZONTAL(columna, fila: string): boolean",
                          "function KVR_GE_CENTRARCELDAVERTICAL(columna, fila: string): boolean"})
        in.addFunction(QLatin1String(d), h);
}

Value ExcelScript::ejecutar(const QString& n, std::vector<Value>& a)
{
    if (n == QLatin1String("KVR_GE_EXCELLETRACOLUMNA")) return Value(LetraColumna(a[0].toInt()));
    if (n == QLatin1String("KVR_GE_CREAREXCELDATASET")) return Value();
    if (n == QLatin1String("KVR_GE_EXCELCREAR") || n == QLatin1String("KVR_GE_EXCELABRIR")) {
        // any failure is a false answer
        auto libro = std::make_unique<sheet::EditableBook>();
        QString ruta;
        if (n == QLatin1String("KVR_GE_EXCELCREAR")) {
            libro->create();
        } else {
            sheet::Workbook origen;
            ruta = a[0].toString();
            if (!origen.open(ruta))
                return Value(false);
            libro->load(origen);
        }
        libro_ = std::move(libro);
        ruta_ = ruta;
        hoja_ = 0;
        celdas_.clear();
        filas_ = columnas_ = 0;
        return Value(true);
    }
    if (n == QLatin1String("KVR_GE_EXCELCERRAR")) {
        libro_.reset();
        ruta_.clear();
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
        hoja_ = int(hoja - 1);
        celdas_ = libro_->values(hoja_);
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
    if (n == QLatin1String("KVR_GE_EXCELGUARDAR")) {
        // an opened .xlsx is written back; anything else becomes an .xlsx beside it (or, new, in the work folder)
        QString destino = ruta_;
        if (destino.isEmpty()) {
            const QString carpeta = carpetaTrabajo ? carpetaTrabajo() : QString();
            destino = QDir(carpeta.isEmpty() ? QDir::currentPath() : carpeta).filePath(QStringLiteral("Libro1.xlsx"));
        } else if (QFileInfo(destino).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0) {
            const QFileInfo info(destino);
            destino = info.dir().filePath(info.completeBaseName() + QStringLiteral(".xlsx"));
        }
        try {
            libro_->save(destino);
        } catch (const std::exception& e) {
            throw ScriptError(QString::fromUtf8(e.what()), QStringLiteral("EOleException"));
        }
        return Value(true);
    }
    sheet::EditableBook::Range rango;
    try {
        rango = sheet::EditableBook::range(a[0].toString(), a[1].toString());
    } catch (const std::invalid_argument& e) {
        throw ScriptError(QString::fromUtf8(e.what()), QStringLiteral("EOleException"));
    }
    if (n == QLatin1String("KVR_GE_EXCELCOMBINACELDA")) {
        libro_->sheet(hoja_).merges.push_back(rango);
        return Value(true);
    }
    if (n == QLatin1String("KVR_GE_EXCELANCHOCELDA")) {
        bool ok = false;
        const double ancho = a[2].toString().trimmed().toDouble(&ok);
        if (!ok || ancho < 0 || ancho > 255)
            throw ScriptError(QStringLiteral("'%1' no es un ancho de columna").arg(a[2].toString()), QStringLiteral("EOleException"));
        for (int c = rango.column1; c <= rango.column2; ++c)
            libro_->sheet(hoja_).widths[c] = ancho;
        return Value(true);
    }
    for (sheet::EditableBook::Cell* c : libro_->cells(hoja_, rango)) {
        if (n == QLatin1String("KVR_GE_EXCELEDITACELDA")) {
            // a number stays a number, as the spreadsheet takes a typed value
            const QString texto = a[2].toString();
            bool ok = false;
            const double v = texto.trimmed().toDouble(&ok);
            c->value = texto.isEmpty() ? QVariant() : ok ? QVariant(v) : QVariant(texto);
        } else if (n == QLatin1String("KVR_GE_EXCELNEGRILLA")) {
            c->style.bold = true;
        } else if (n == QLatin1String("KVR_GE_EXCELCOLORLETRABLANCO")) {
            c->style.whiteFont = true;
        } else if (n == QLatin1String("KVR_GE_EXCELCOLORINTERIOR")) {
            c->style.fill = true;
        } else if (n == QLatin1String("KVR_GE_EXCELBORDENEGRO")) {
            c->style.border = true;
        } else if (n == QLatin1String("KVR_GE_EXCELFORMATO")) {
            c->style.numberFormat = a[2].toString();
        } else if (n == QLatin1String("KVR_GE_EXCELCENTRARCOLUMNA") || n == QLatin1String("KVR_GE_CENTRARCELDAHORIZONTAL")) {
            c->style.centred = true;
        } else if (n == QLatin1String("KVR_GE_CENTRARCELDAVERTICAL")) {
            c->style.middle = true;
        }
    }
    return Value(true);
}

} // namespace services
