#include "services/U_PlantillasExcel.h"

#include "services/ReporteGlobal.h"
#include "services/U_DatosC.h"
#include "services/U_FuncionesScript.h"
#include "services/U_FuncionesScriptAreas.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "report/Report.h"
#include "script/Value.h"
#include "sheet/EditableBook.h"
#include "sheet/SheetWriter.h"
#include "sheet/TemplatePackage.h"
#include "sheet/Workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <vector>

namespace services::plantillas {

namespace {

struct EstadoPlantillas {
    std::vector<std::pair<QString, QString>> variables;  // at most 100, never cleared
    std::unique_ptr<db::DataSet> tablas[10], master, detalle;
    QString lectura;  // the workbook cell references read: the output when it exists, else the guide
};

EstadoPlantillas& estadoPlantillas()
{
    static EstadoPlantillas e;
    return e;
}

const QSet<QString>& funcionesLibreria()
{
    // the template functions that behave as the script functions of the same names
    static const QSet<QString> f = {
        QStringLiteral("KVR_GE_LEEPARAM"),   QStringLiteral("KVR_GE_GRABAPARAM"), QStringLiteral("KVR_GE_EJECUTAREVENTO"),
        QStringLiteral("KVR_GE_LEEVAR"),     QStringLiteral("KVR_GE_GRABAVAR"),   QStringLiteral("KVR_GE_PERMISO"),
        QStringLiteral("KVR_GE_INPUT"),      QStringLiteral("KVR_GE_GUSUARIO"),
        QStringLiteral("KVR_GE_LEERCLIP"),   QStringLiteral("KVR_GE_COPYCLIP"),   QStringLiteral("KVR_GE_FECHA_MDA"),
        QStringLiteral("KVR_GE_FECHALETRAS"), QStringLiteral("KVR_GE_FECHA_DD"),  QStringLiteral("KVR_GE_FECHA_MM"),
        QStringLiteral("KVR_GE_FECHA_AA"),   QStringLiteral("KVR_GE_MESLETRAS"),  QStringLiteral("KVR_GE_FECPRIDIA"),
        QStringLiteral("KVR_GE_FECULTDIA"),  QStringLiteral("KVR_GE_IZQ"),        QStringLiteral("KVR_GE_DER"),
        QStringLiteral("KVR_GE_CEROS_I"),    QStringLiteral("KVR_GE_PADR"),       QStringLiteral("KVR_GE_PADL"),
        QStringLiteral("KVR_GE_FORMATOTXT"), QStringLiteral("KVR_DE_STRINGREPLACE"), QStringLiteral("KVR_GE_REDONDEA"),
    };
    return f;
}

QString asignarVariable(const QString& nombre, const QString& valor)
{
    auto& v = estadoPlantillas().variables;
    for (auto& p : v)
        if (p.first == nombre) {
            p.second = valor;
            return valor;
        }
    if (v.size() >= 100)
        return QStringLiteral("***Advertencia:  Variables: ") + nombre + QLatin1Char('=') + valor;
    v.emplace_back(nombre, valor);
    return valor;
}

// "ENE" ... "DIC" or a number as two digits; empty when not a period 00 to 13.
QString periodoPlantilla(const QString& p)
{
    static const QStringList meses = {QStringLiteral("ENE"), QStringLiteral("FEB"), QStringLiteral("MAR"), QStringLiteral("ABR"),
                                      QStringLiteral("MAY"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AGO"),
                                      QStringLiteral("SEP"), QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DIC")};
    const QString t = p.trimmed().toUpper();
    const int mes = int(meses.indexOf(t));
    if (mes >= 0)
        return QStringLiteral("%1").arg(mes + 1, 2, 10, QLatin1Char('0'));
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 0 || n > 13)
        return QString();
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QVariant sumaCuenta(const QString& cuenta, const QString& expr)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT SUM(%1) FROM SALCUENTAS S JOIN PLANCUENTAS P ON P.PUCID = S.PUCID WHERE P.CODIGO = :CODIGO")
                 .arg(expr));
    q.setParam(QStringLiteral("CODIGO"), cuenta);
    q.open();
    const double v = q.field(0).asFloat();
    q.close();
    return v;
}

void abrirTablaPlantilla(db::DataSet& ds, db::Database& bd, const QString& sql)
{
    ds.close();
    ds.setDatabase(&bd);
    db::Query q(&bd);
    q.setSql(sql);
    q.setParamCheck(false);
    // only what returns rows, as the engine classes the prepared statement
    if (!q.returnsRows()) {
        dialogs::current().message(QStringLiteral("No se puede ejecutar UPDATE, DELETE o INSERT en esta area de trabajo."));
        return;
    }
    ds.setCommandText(sql);
    try {
        ds.open();
    } catch (const std::exception&) {
        // the table stays closed
    }
}

QString textoCelda(const QVariant& v)
{
    if (!v.isValid())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return script::floatToString(v.toDouble());
    if (v.typeId() == QMetaType::Bool)
        return QStringLiteral("a boolean: ") + (v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
    return v.toString();
}

QString leerCeldaPlantilla(const QString& referencia)
{
    int fila = 0, columna = 0;
    if (!sheet::EditableBook::parseCell(referencia, fila, columna))
        return QString();
    const QString ruta = estadoPlantillas().lectura;
    if (ruta.isEmpty())
        return QStringLiteral("You need to open a file first");
    sheet::Workbook w;
    if (!w.open(ruta) || w.sheetCount() == 0)
        return QString();
    const sheet::Workbook::Rows filas = w.readSheet(0);
    if (size_t(fila) >= filas.size() || size_t(columna) >= filas[size_t(fila)].size())
        return QString();
    return textoCelda(filas[size_t(fila)][size_t(columna)]);
}

} // namespace

std::function<void(const QString&)>& AbrirGenerado()
{
    static std::function<void(const QString&)> f;
    return f;
}

std::function<QString(double)>& MontoEnLetras()
{
    static std::function<QString(double)> f;
    return f;
}

db::DataSet* Tabla(const QString& nombre)
{
    EstadoPlantillas& e = estadoPlantillas();
    const QString n = nombre.trimmed().toUpper();
    auto hacer = [](std::unique_ptr<db::DataSet>& p) {
        if (!p)
            p = std::make_unique<db::DataSet>();
        return p.get();
    };
    if (n == QLatin1String("DATAMASTER"))
        return hacer(e.master);
    if (n == QLatin1String("DATADETALLE"))
        return hacer(e.detalle);
    static const QRegularExpression re(QStringLiteral("^(CON2)?TABLA([1-5])$"));
    const QRegularExpressionMatch m = re.match(n);
    if (!m.hasMatch())
        return nullptr;
    return hacer(e.tablas[(m.captured(1).isEmpty() ? 0 : 5) + m.captured(2).toInt() - 1]);
}

QString LeerVariable(const QString& entrada)
{
    QString texto = entrada.trimmed();
    // variables: "_NAME_" pairs, while an even number of "_" remains
    for (int vuelta = 0; vuelta < 100; ++vuelta) {
        texto.replace(QStringLiteral("__"), QStringLiteral("_"));
        const int cuenta = int(texto.count(QLatin1Char('_')));
        if (cuenta == 0 || cuenta % 2 != 0)
            break;
        bool cambio = false;
        int desde = 0;
        for (int k = 0; k < cuenta / 2 && !cambio; ++k) {
            const int a = int(texto.indexOf(QLatin1Char('_'), desde));
            const int b = int(texto.indexOf(QLatin1Char('_'), a + 1));
            if (a < 0 || b < 0)
                break;
            const QString nombre = texto.mid(a + 1, b - a - 1);
            for (const auto& p : estadoPlantillas().variables)
                if (p.first == nombre) {
                    texto.replace(QLatin1Char('_') + nombre + QLatin1Char('_'), p.second);
                    cambio = true;
                    break;
                }
            desde = b + 1;
        }
        if (!cambio)
            break;
    }
    // cell references in parentheses
    for (int n = 0, vuelta = 0; vuelta < 1000; ++vuelta) {
        int abre = -1, cierra = -1, desde = 0;
        for (int k = 0; k <= n; ++k) {
            abre = int(texto.indexOf(QLatin1Char('('), desde));
            cierra = int(texto.indexOf(QLatin1Char(')'), desde));
            if (abre < 0 || cierra < 0)
                break;
            desde = abre + 1;
        }
        if (abre < 0 || cierra < 0 || cierra < abre)
            break;
        const QString ref = texto.mid(abre + 1, cierra - abre - 1);
        const QString valor = leerCeldaPlantilla(ref);
        if (!valor.isEmpty() && valor != ref)
            texto.replace(QLatin1Char('(') + ref + QLatin1Char(')'), valor);
        else
            ++n;
    }
    return texto;
}

QVariant EjecutarFuncion(const QString& nombreDado, const QStringList& argumentosDados)
{
    const QString nombre = nombreDado.trimmed().toUpper();
    QStringList a;
    for (const QString& x : argumentosDados)
        a << LeerVariable(x);
    while (a.size() < 8)
        a << QString();
    TGlobalC& g = GlobalC();
    try {
        if (nombre == QLatin1String("KVR_VR_ASIGNARVARIABLE"))
            return asignarVariable(a[0], a[1]);
        if (nombre == QLatin1String("KVR_VR_LEER")) {
            const QString t = LeerVariable(dialogs::current().input(QStringLiteral("Entrada de Datos"), a[0]).value_or(QString()));
            return asignarVariable(a[1], t);
        }
        if (nombre == QLatin1String("KVR_VR_NOMBRECUENTA")) {
            try {
                return g.ConsultarCampo(a[0], QStringLiteral("PLANCUENTAS"), QStringLiteral("NOMBRE"), QStringLiteral("CODIGO"));
            } catch (const std::exception&) {
                return QStringLiteral("***KVR_NombreCuenta: Advertencia en parametro CUENTA: ") + a[0];
            }
        }
        if (nombre == QLatin1String("KVR_VR_SALDOCUENTA") || nombre == QLatin1String("KVR_VR_MOVIMIENTOCUENTA")) {
            const bool saldo = nombre == QLatin1String("KVR_VR_SALDOCUENTA");
            const QString per = periodoPlantilla(a[1]);
            if (per.isEmpty())
                return (saldo ? QStringLiteral("***KVR_SaldoCuenta: Advertencia en parametro PERIODO: ")
                              : QStringLiteral("***KVR_MovimientoCuenta: Advertencia en parametro PERIODO: "))
                    + a[1];
            const QString aviso = QStringLiteral("***KVR_NombreCuenta: Advertencia en parametro CUENTA-PERIODO: ") + a[0]
                + QLatin1Char('-') + a[1];
            QString expr;
            if (saldo) {
                QStringList partes{QStringLiteral("COALESCE(S.TOTDB00, 0) - COALESCE(S.TOTCR00, 0)")};
                for (int m = 1; m <= per.toInt(); ++m)
                    partes << QStringLiteral("COALESCE(S.TOTDB%1, 0) - COALESCE(S.TOTCR%1, 0)").arg(m, 2, 10, QLatin1Char('0'));
                expr = partes.join(QStringLiteral(" + "));
            } else {
                const QString k = a[2].trimmed().toUpper();
                const QString db = QStringLiteral("COALESCE(S.TOTDB%1, 0)").arg(per), cr = QStringLiteral("COALESCE(S.TOTCR%1, 0)").arg(per);
                if (k == QLatin1String("DB")) expr = db;
                else if (k == QLatin1String("CR")) expr = cr;
                else if (k == QLatin1String("DB-CR")) expr = db + QStringLiteral(" - ") + cr;
                else if (k == QLatin1String("CR-DB")) expr = cr + QStringLiteral(" - ") + db;
                else return aviso;
            }
            try {
                const double v = sumaCuenta(a[0], expr).toDouble();
                const QChar clase = a[0].trimmed().isEmpty() ? QChar() : a[0].trimmed().at(0);
                return saldo && (clase == QLatin1Char('2') || clase == QLatin1Char('3') || clase == QLatin1Char('4')) ? -v : v;
            } catch (const std::exception&) {
                return aviso;
            }
        }
        if (nombre == QLatin1String("KVR_VR_MASTERDETALLE")) {
            db::DataSet* m = Tabla(QStringLiteral("DataMaster"));
            db::DataSet* d = Tabla(QStringLiteral("DataDetalle"));
            m->close();
            d->close();
            d->setMaster(nullptr, QString(), QString());
            // the key columns: "A;B" arrives split like any other arguments
            QStringList claves;
            for (qsizetype k = 2; k < a.size(); ++k)
                if (!a[k].trimmed().isEmpty())
                    claves << a[k].trimmed();
            const QString indice = claves.join(QLatin1Char(';'));
            QString estado;
            for (auto [ds, sql, rotulo] : {std::tuple{m, a[0], QStringLiteral("Master")}, std::tuple{d, a[1], QStringLiteral("Detalle")}}) {
                ds->setDatabase(&DatosC().BDActual);
                ds->setCommandText(sql);
                ds->setIndexFieldNames(indice);
                try {
                    // the detail shows the rows of the master's current record
                    if (ds == d && !indice.isEmpty())
                        ds->setMaster(m, indice, indice);
                    ds->open();
                    estado += (estado.isEmpty() ? QString() : QStringLiteral(". ")) + rotulo + QStringLiteral(": ") + sql
                        + QStringLiteral(" - Activada!");
                } catch (const std::exception& e) {
                    const QString aviso = QStringLiteral("***Advertencia ") + (rotulo == QLatin1String("Master") ? QStringLiteral("Data") : rotulo)
                        + QStringLiteral(": ") + sql + QStringLiteral(" - NO Activada!");
                    const auto* error = dynamic_cast<const db::Error*>(&e);
                    dialogs::current().message((error ? error->message() : QString::fromLocal8Bit(e.what())) + QLatin1Char('\n') + aviso);
                    estado = QStringLiteral("***Advertencia ") + rotulo + QStringLiteral(": ") + sql + QStringLiteral(" - NO Activada!");
                    if (rotulo == QLatin1String("Master"))
                        continue;
                }
            }
            return estado;
        }
        if (nombre == QLatin1String("KVR_BD_SQL") || nombre == QLatin1String("KVR_BD_SQL2")) {
            const bool dos = nombre == QLatin1String("KVR_BD_SQL2");
            const QString prefijo = dos ? QStringLiteral("Con2Tabla") : QStringLiteral("Tabla");
            db::DataSet* t = Tabla(prefijo + a[0].trimmed());
            if (!t)
                return QStringLiteral("***Advertencia ") + prefijo + a[0] + QStringLiteral(": ") + a[1] + QStringLiteral(" NO Activada!");
            abrirTablaPlantilla(*t, dos ? DatosC().BDAnterior : DatosC().BDActual, a[1]);
            return prefijo + a[0] + QStringLiteral(": ") + a[1] + QStringLiteral(" Activada!");
        }
        if (nombre == QLatin1String("KVR_BD_CONECTAR2"))
            return g.FuncionesScript().areas().ConectarBDAnterior(a[0]);
        if (nombre == QLatin1String("KVR_BD_LOCKUP"))
            return g.ConsultarCampo(a[0], a[1], a[3], a[2]);
        if (nombre == QLatin1String("KVR_GE_NOMUSU"))
            return g.NombreUsuario;
        if (nombre == QLatin1String("KVR_GE_NOMEMP"))
            return g.NombreEmpresa;
        if (nombre == QLatin1String("KVR_GE_NITEMP"))
            return g.NitEmpresa;
        if (nombre == QLatin1String("KVR_GE_SELECCIONAR")) {
            g.CodigoSeleccionado.clear();
            const auto& elegir = Seleccionar();
            if (!elegir)
                return QStringLiteral("***KVR_GE_SELECCIONAR: no hay selector de tablas en esta sesión");
            return elegir(a[0], a[1], {a[2], a[3], a[4]}, {a[5], a[6], a[7]}).value_or(QString());
        }
        if (nombre == QLatin1String("KVR_GE_MONTO_ESC")) {
            const std::function<QString(double)>& f = MontoEnLetras();
            return f ? f(a[0].toDouble()) : a[0];
        }
        if (funcionesLibreria().contains(nombre)) {
            std::vector<script::Value> args;
            for (const QString& x : a)
                args.emplace_back(x);
            const script::Value r = g.FuncionesScript().EjecutarFuncionScript1(nombre, args);
            return r.toString();
        }
    } catch (const std::exception& e) {
        const auto* se = dynamic_cast<const script::ScriptError*>(&e);
        return QStringLiteral("***") + nombreDado + QStringLiteral(": ") + (se ? se->message : QString::fromLocal8Bit(e.what()));
    }
    return QStringLiteral("***Función de plantilla desconocida: ") + nombreDado;
}

namespace {

using FilaGuia = sheet::TemplatePackage::Row;
using HojaLlena = sheet::TemplatePackage::SheetFill;

const QRegularExpression& etiquetaPlantilla()
{
    static const QRegularExpression re(QStringLiteral("<#([^>]*)>"));
    return re;
}

// "Tabla.CAMPO" of a tag; false for a function call.
bool campoDeEtiqueta(const QString& etiqueta, QString& tabla, QString& campo)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z0-9_]+)\\.([A-Za-z0-9_$]+)\\s*$"));
    const QRegularExpressionMatch m = re.match(etiqueta);
    if (!m.hasMatch() || !Tabla(m.captured(1)))
        return false;
    tabla = m.captured(1);
    campo = m.captured(2);
    return true;
}

// The table a row repeats over: the first table named by a field tag of its cells.
db::DataSet* tablaDeFila(const FilaGuia& fila)
{
    for (const auto& c : fila.cells) {
        if (c.value.typeId() != QMetaType::QString)
            continue;
        for (auto it = etiquetaPlantilla().globalMatch(c.value.toString()); it.hasNext();) {
            QString tabla, campo;
            if (campoDeEtiqueta(it.next().captured(1), tabla, campo))
                return Tabla(tabla);
        }
    }
    return nullptr;
}

// A field's value as the cell takes it: numbers as numbers, dates as dates, a null as nothing.
QVariant valorCampoPlantilla(db::DataSet* t, const QString& nombre)
{
    db::DataField* f = t->isActive() && !t->isEmpty() ? t->findField(nombre) : nullptr;
    if (!f || f->isNull())
        return QVariant();
    switch (f->type()) {
    case db::FieldType::Integer:
    case db::FieldType::BigInt:
    case db::FieldType::SmallInt:
    case db::FieldType::Float: return f->asFloat();
    case db::FieldType::Date: return f->asDate();
    case db::FieldType::DateTime: return f->asDateTime();
    case db::FieldType::Boolean: return f->asBoolean();
    default: return f->asString();
    }
}

QString textoEnCelda(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return textoCelda(v);
}

// A cell's text with its tags replaced; a cell that is one tag keeps the tag's value and type.
QVariant sustituirEtiquetas(const QString& texto)
{
    static const QRegularExpression llamada(QStringLiteral("^\\s*([A-Za-z0-9_]+)\\s*(?:\\((.*)\\))?\\s*$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString out;
    int ultimo = 0, etiquetas = 0;
    QVariant unico;
    for (auto it = etiquetaPlantilla().globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += texto.mid(ultimo, m.capturedStart() - ultimo);
        QVariant v;
        QString tabla, campo;
        if (campoDeEtiqueta(m.captured(1), tabla, campo)) {
            v = valorCampoPlantilla(Tabla(tabla), campo);
        } else {
            const QRegularExpressionMatch l = llamada.match(m.captured(1));
            v = l.hasMatch() ? EjecutarFuncion(l.captured(1), l.captured(2).isEmpty() ? QStringList() : l.captured(2).split(QLatin1Char(';')))
                             : QVariant(QStringLiteral("***") + m.captured(1));
        }
        unico = v;
        out += textoEnCelda(v);
        ultimo = int(m.capturedEnd());
        ++etiquetas;
    }
    out += texto.mid(ultimo);
    const QString t = texto.trimmed();
    if (etiquetas == 1 && t.startsWith(QLatin1String("<#")) && t.endsWith(QLatin1Char('>')) && t.indexOf(QLatin1String("<#"), 1) < 0)
        return unico;
    return out;
}

// Where each template row of a sheet goes: a row without field tags once, moved by the rows the
// blocks above it added; a block of consecutive rows over one table once per record; a block over
// the master repeats, for each master record, its rows and, in place of the detail rows among
// them, those rows once per detail record of that master.
HojaLlena llenarHoja(const std::vector<FilaGuia>& filas)
{
    HojaLlena hoja;
    auto poner = [&](const FilaGuia& f, int salida) {
        sheet::TemplatePackage::Placement p{f.number, salida, {}};
        for (const auto& c : f.cells)
            if (c.value.typeId() == QMetaType::QString && c.value.toString().contains(QLatin1String("<#")))
                p.values[c.column] = sustituirEtiquetas(c.value.toString());
        hoja.rows.push_back(std::move(p));
    };
    db::DataSet* const master = Tabla(QStringLiteral("DataMaster"));
    db::DataSet* const detalle = Tabla(QStringLiteral("DataDetalle"));
    int desplazamiento = 0;
    for (size_t i = 0; i < filas.size();) {
        const FilaGuia& f = filas[i];
        db::DataSet* banda = tablaDeFila(f);
        if (!banda) {
            poner(f, f.number + desplazamiento);
            hoja.shiftAfter[f.number] = desplazamiento;
            ++i;
            continue;
        }
        std::vector<db::DataSet*> tablas{banda};
        size_t j = i + 1;
        for (; j < filas.size() && filas[j].number == filas[j - 1].number + 1; ++j) {
            db::DataSet* t = tablaDeFila(filas[j]);
            if (t != banda && !(banda == master && t == detalle))
                break;
            tablas.push_back(t);
        }
        int salida = f.number + desplazamiento;
        if (banda->isActive())
            for (banda->first(); !banda->eof(); banda->next())
                for (size_t k = i; k < j;) {
                    if (tablas[k - i] != detalle || banda == detalle) {
                        poner(filas[k++], salida++);
                        continue;
                    }
                    size_t fin = k;
                    while (fin < j && tablas[fin - i] == detalle)
                        ++fin;
                    if (detalle->isActive())
                        for (detalle->first(); !detalle->eof(); detalle->next())
                            for (size_t d = k; d < fin; ++d)
                                poner(filas[d], salida++);
                    k = fin;
                }
        const int ultima = filas[j - 1].number;
        desplazamiento = salida - (ultima + 1);
        hoja.shiftAfter[ultima] = desplazamiento;
        i = j;
    }
    return hoja;
}

// Each output row's values, the template's own where the fill left them: for the outputs that
// carry values only.
std::map<int, std::map<int, QVariant>> valoresDeHoja(const std::vector<FilaGuia>& filas, const HojaLlena& hoja)
{
    std::map<int, const FilaGuia*> porNumero;
    for (const FilaGuia& f : filas)
        porNumero[f.number] = &f;
    std::map<int, std::map<int, QVariant>> out;
    for (const auto& p : hoja.rows) {
        auto& fila = out[p.outputRow];
        if (const auto it = porNumero.find(p.templateRow); it != porNumero.end())
            for (const auto& c : it->second->cells)
                fila[c.column] = c.value;
        for (const auto& [c, v] : p.values)
            fila[c] = v;
    }
    return out;
}

} // namespace

std::function<std::optional<QString>(const QString&, const QString&, const QStringList&, const QStringList&)>& Seleccionar()
{
    static std::function<std::optional<QString>(const QString&, const QString&, const QStringList&, const QStringList&)> f;
    return f;
}

bool GenerarReporteExcel(const QString& guia, const QString& salida, QString* generado)
{
    TGlobalC& g = GlobalC();
    dialogs::Dialogs& d = dialogs::current();
    const QString ruta = QFileInfo(guia).isAbsolute() ? guia : report::findTemplate(guia, CarpetasReportes(g));
    if (ruta.isEmpty() || !QFileInfo::exists(ruta)) {
        d.warning(QStringLiteral("No se encuentra el archivo ") + guia + QStringLiteral(" "));
        return false;
    }
    QString destino = salida;
    if (QFileInfo(destino).isRelative())
        destino = QDir(g.RutaUsuario.isEmpty() ? QFileInfo(ruta).absolutePath() : g.RutaUsuario).filePath(destino);
    const bool salidaXls = QFileInfo(destino).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0;

    // an .xlsx guide is filled in its own package, so its formatting carries over; other guides
    // (.xls, text) give their values only
    sheet::TemplatePackage paquete;
    sheet::Workbook w;
    std::vector<std::vector<FilaGuia>> hojas;
    const bool esPaquete = paquete.open(ruta);
    if (esPaquete) {
        for (int h = 0; h < paquete.sheetCount(); ++h)
            hojas.push_back(paquete.rows(h));
    } else {
        if (!w.open(ruta)) {
            d.warning(QStringLiteral("No se pudo leer la plantilla ") + guia + QStringLiteral(": ") + w.error());
            return false;
        }
        for (int h = 0; h < w.sheetCount(); ++h) {
            const sheet::Workbook::Rows valores = w.readSheet(h);
            std::vector<FilaGuia> filas;
            for (size_t r = 0; r < valores.size(); ++r) {
                FilaGuia f{int(r) + 1, {}};
                for (size_t c = 0; c < valores[r].size(); ++c)
                    if (valores[r][c].isValid())
                        f.cells.push_back({int(c) + 1, valores[r][c]});
                if (!f.cells.empty())
                    filas.push_back(std::move(f));
            }
            hojas.push_back(std::move(filas));
        }
    }
    estadoPlantillas().lectura = QFileInfo::exists(destino) ? destino : ruta;

    std::vector<HojaLlena> llenas;
    for (const auto& filas : hojas)
        llenas.push_back(llenarHoja(filas));
    try {
        if (salidaXls) {
            // the legacy file: the first sheet's texts and numbers
            auto escritor = sheet::openMinimalXls(destino);
            if (!hojas.empty())
                for (const auto& [r, fila] : valoresDeHoja(hojas[0], llenas[0]))
                    for (const auto& [c, v] : fila) {
                        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Bool)
                            escritor->number(r - 1, c - 1, v.toDouble());
                        else if (v.isValid() && !textoEnCelda(v).isEmpty())
                            escritor->text(r - 1, c - 1, textoEnCelda(v));
                    }
            escritor->finish();
        } else if (esPaquete) {
            paquete.save(destino, llenas);
        } else {
            sheet::EditableBook libro;
            libro.load(w);
            for (int h = 0; h < libro.sheetCount(); ++h) {
                sheet::EditableBook::Sheet& hoja = libro.sheet(h);
                hoja.cells.clear();
                for (const auto& [r, fila] : valoresDeHoja(hojas[size_t(h)], llenas[size_t(h)]))
                    for (const auto& [c, v] : fila)
                        if (v.isValid())
                            hoja.cells[{r - 1, c - 1}].value = v.typeId() == QMetaType::Double ? v : QVariant(textoEnCelda(v));
            }
            libro.save(destino);
        }
    } catch (const std::exception& e) {
        d.error(QStringLiteral("No se pudo generar ") + destino + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        return false;
    }
    if (generado)
        *generado = destino;
    return true;
}

} // namespace services::plantillas
