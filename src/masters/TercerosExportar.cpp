#include "masters/TercerosListados.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"
#include "sheet/SheetWriter.h"

#include <QFile>
#include <QSet>
#include <stdexcept>

namespace terceros {

namespace {

QString campoExp(const db::DataSet& ds, const char* nombre)
{
    const int i = ds.fieldIndex(QLatin1String(nombre));
    return i < 0 ? QString() : ds.field(i).asString().trimmed();
}

// Never quoted: a comma or a line break would split the field.
QString limpioCsv(QString s)
{
    s.remove(QLatin1Char(','));
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QByteArray a1252(const QString& linea)
{
    if (db::win1252::representable(linea))
        return db::win1252::fromUnicode(linea);
    QByteArray r;
    for (const QChar c : linea)
        r += db::win1252::representable(QString(c)) ? db::win1252::fromUnicode(QString(c)) : QByteArray("?");
    return r;
}

struct ColumnaExcelLis {
    const char* titulo;
    double ancho;
    std::function<QString(const db::DataSet&)> valor;
};

} // namespace

QString LineaCsvListado(const FiltrosListado& f, const db::DataSet& ds)
{
    const int iNac = ds.fieldIndex(QStringLiteral("X_FECNACI"));
    const QDate nacimiento = iNac < 0 ? QDate() : ds.field(iNac).asDate();
    const QStringList campos{
        campoExp(ds, f.porNit ? "NITTRI" : "NIT"), campoExp(ds, "NOMBRE"),     campoExp(ds, "DIRECC1"),
        campoExp(ds, "X_CIUDAD"),                 campoExp(ds, "TELEF1"),
        nacimiento.isValid() ? nacimiento.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
        campoExp(ds, "EMAIL"),                    campoExp(ds, "REPLEG"),     campoExp(ds, "NOMBZONA1"),
        campoExp(ds, "X_INACTIVO"),               campoExp(ds, "NOMCLA1"),
    };
    QStringList limpios;
    for (const QString& c : campos)
        limpios << limpioCsv(c);
    return limpios.join(QLatin1Char(','));
}

void ExportarListadoCsv(const FiltrosListado& f, db::DataSet& ds, const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("No se pudo crear el archivo %1: %2").arg(ruta, archivo.errorString()).toStdString());
    // one line per third party, also where its several sellers repeat it in the listing
    const int id = ds.fieldIndex(QStringLiteral("TERID"));
    QSet<QString> escritos;
    for (ds.first(); !ds.eof(); ds.next()) {
        if (id >= 0) {
            const QString terid = ds.field(id).asString();
            if (escritos.contains(terid))
                continue;
            escritos.insert(terid);
        }
        const QByteArray linea = a1252(LineaCsvListado(f, ds)) + "\r\n";
        if (archivo.write(linea) != linea.size())
            throw std::runtime_error(QStringLiteral("No se pudo escribir el archivo %1").arg(ruta).toStdString());
    }
    archivo.close();
}

void ExportarListadoExcel(const FiltrosListado& f, db::DataSet& ds, const QString& ruta)
{
    const TextosListado t = TextosFiltroListado(f);
    const auto var = [&](const char* nombre) {
        QVariant v;
        VariableListado(f, t, ds, QLatin1String(nombre), v);
        return v.toString();
    };
    std::unique_ptr<sheet::Writer> w = sheet::openXlsx(ruta);
    sheet::CellStyle negrita;
    negrita.bold = true;
    sheet::CellStyle titulo = negrita;
    titulo.center = true;
    w->mergedText(0, 2, 5, QStringLiteral("LISTADO DE TERCEROS"), titulo);
    w->setRowHeight(0, 30);
    const auto rotulo = [&](int fila, int col, const QString& texto, const QString& valor) {
        w->styledText(fila, col, texto, negrita);
        w->text(fila, col + 1, valor);
    };
    rotulo(1, 0, QStringLiteral("TIPO DE TERCERO"), t.vtipoter);
    rotulo(1, 3, QStringLiteral("CIUDAD"), t.vfilciudad.isEmpty() ? QStringLiteral("TODAS") : t.vfilciudad);
    if (!t.vcreados.isEmpty())
        rotulo(1, 6, QStringLiteral("CREADOS ENTRE:"), t.vcreados);
    rotulo(2, 0, QStringLiteral("CLASIFICACION"), t.vclasifica);
    if (!t.vvendedor.isEmpty())
        rotulo(2, 3, QStringLiteral("VENDEDOR:"), t.vvendedor);
    rotulo(3, 0, QStringLiteral("ZONAS"), t.vzona.isEmpty() ? QStringLiteral("TODAS") : t.vzona);
    if (!t.vfacturado.isEmpty())
        rotulo(3, 3, QStringLiteral("CLIENTES FACTURADOS ENTRE:"), t.vfacturado);
    rotulo(4, 0, QStringLiteral("CTA. DEUDORES"), t.vfiltrocta);
    rotulo(4, 2, QStringLiteral("BARRIO"), t.vfilbarrio);

    const auto campo = [](const char* c) { return [c](const db::DataSet& d) { return campoExp(d, c); }; };
    const auto variable = [&](const char* v) { return [&var, v](const db::DataSet&) { return var(v); }; };
    std::vector<ColumnaExcelLis> cols{
        {"CODIGO", 15, variable("videntificacion")}, {"NOMBRE", 45, campo("NOMBRE")},
        {"DIRECCION", 45, campo("DIRECC1")},        {"CIUDAD", 30, variable("vciudad")},
        {"DEPARTAMENTO", 30, variable("vdepartamento")}, {"TELEFONO", 15, campo("TELEF1")},
        {"EMAIL", 30, campo("EMAIL")},               {"REP. LEGAL", 45, campo("REPLEG")},
        {"EMAIL EMPRESA", 45, variable("vemailempre")},
    };
    if (f.clasiVend) {
        cols.push_back({"CLASIFICACION", 15, campo("NOMCLASIFICACION")});
        cols.push_back({"VENDEDOR", 30, campo("VENDEDOR")});
        if (f.tipoVip)
            cols.push_back({"VIP", 15, variable("vvip")});
    }
    if (f.datosAdic) {
        cols.push_back({"ZONA", 15, campo("NOMBZONA1")});
        cols.push_back({"CUPO CREDITO", 15, campo("MAXCREDCXC")});
        cols.push_back({"DESCUENTO", 15, campo("DESCUENTO")});
        cols.push_back({"PLAZO CARTERA", 15, campo("MAXPLAZO")});
        cols.push_back({"PLAZO MAX. MORA", 15, campo("MAXCREDDIAS")});
    }
    sheet::CellStyle cabecera;
    cabecera.bold = true;
    cabecera.whiteOnTeal = true;
    cabecera.border = true;
    cabecera.center = true;
    for (int c = 0; c < int(cols.size()); ++c) {
        w->setColumnWidth(c, cols[c].ancho);
        w->styledText(5, c, QLatin1String(cols[c].titulo), cabecera);
    }
    sheet::CellStyle celda;
    celda.border = true;
    sheet::CellStyle codigo = celda;
    codigo.textFormat = true;
    int fila = 6;
    for (ds.first(); !ds.eof(); ds.next()) {
        for (int c = 0; c < int(cols.size()); ++c) {
            const QString v = cols[c].valor(ds);
            if (v.isEmpty())
                w->styledBlank(fila, c, c == 0 ? codigo : celda);
            else
                w->styledText(fila, c, v, c == 0 ? codigo : celda);
        }
        ++fila;
    }
    w->finish();
}

} // namespace terceros
