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
            QString estado;
            for (auto [ds, sql, rotulo] : {std::tuple{m, a[0], QStringLiteral("Master")}, std::tuple{d, a[1], QStringLiteral("Detalle")}}) {
                ds->setDatabase(&DatosC().BDActual);
                ds->setCommandText(sql);
                ds->setIndexFieldNames(a[2]);
                try {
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
    sheet::Workbook w;
    if (!w.open(ruta)) {
        d.warning(QStringLiteral("No se pudo leer la plantilla ") + guia + QStringLiteral(": ") + w.error());
        return false;
    }
    estadoPlantillas().lectura = QFileInfo::exists(destino) ? destino : ruta;
    sheet::EditableBook libro;
    libro.load(w);
    static const QRegularExpression etiqueta(QStringLiteral("<#([^>]*)>"));
    static const QRegularExpression campo(QStringLiteral("^\\s*([A-Za-z0-9_]+)\\.([A-Za-z0-9_$]+)\\s*$"));
    static const QRegularExpression llamada(QStringLiteral("^\\s*([A-Za-z0-9_]+)\\s*(?:\\((.*)\\))?\\s*$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    auto sustituir = [&](const QString& texto, bool& numero) -> QVariant {
        QString out;
        int ultimo = 0, etiquetas = 0;
        QVariant unico;
        for (auto it = etiqueta.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += texto.mid(ultimo, m.capturedStart() - ultimo);
            QVariant v;
            const QRegularExpressionMatch c = campo.match(m.captured(1));
            db::DataSet* t = c.hasMatch() ? Tabla(c.captured(1)) : nullptr;
            if (t) {
                db::DataField* f = t->isActive() && !t->isEmpty() ? t->findField(c.captured(2)) : nullptr;
                v = f ? (f->type() == db::FieldType::Float || f->type() == db::FieldType::Integer || f->type() == db::FieldType::BigInt
                             ? QVariant(f->asFloat())
                             : QVariant(f->asString()))
                      : QVariant(QString());
            } else {
                const QRegularExpressionMatch l = llamada.match(m.captured(1));
                v = l.hasMatch() ? EjecutarFuncion(l.captured(1), l.captured(2).isEmpty() ? QStringList() : l.captured(2).split(QLatin1Char(';')))
                                 : QVariant(QStringLiteral("***") + m.captured(1));
            }
            unico = v;
            out += textoCelda(v);
            ultimo = int(m.capturedEnd());
            ++etiquetas;
        }
        out += texto.mid(ultimo);
        // a cell that is one number-valued tag stays a number
        numero = etiquetas == 1 && unico.typeId() == QMetaType::Double && texto.trimmed().startsWith(QLatin1String("<#"))
            && texto.trimmed().endsWith(QLatin1Char('>'));
        return numero ? unico : QVariant(out);
    };
    for (int h = 0; h < libro.sheetCount(); ++h) {
        sheet::EditableBook::Sheet& hoja = libro.sheet(h);
        const std::vector<std::vector<QVariant>> filas = libro.values(h);
        hoja.cells.clear();
        int salidaFila = 0;
        for (const auto& fila : filas) {
            // the table this row repeats over: the first table named by a field tag
            db::DataSet* banda = nullptr;
            for (const QVariant& v : fila)
                for (auto it = etiqueta.globalMatch(v.toString()); it.hasNext() && !banda;) {
                    const QRegularExpressionMatch c = campo.match(it.next().captured(1));
                    if (c.hasMatch())
                        banda = Tabla(c.captured(1));
                }
            auto escribir = [&] {
                for (size_t k = 0; k < fila.size(); ++k) {
                    if (!fila[k].isValid())
                        continue;
                    bool numero = false;
                    const QVariant v = fila[k].typeId() == QMetaType::QString ? sustituir(fila[k].toString(), numero) : fila[k];
                    hoja.cells[{salidaFila, int(k)}].value = v;
                }
                ++salidaFila;
            };
            if (!banda) {
                escribir();
                continue;
            }
            if (!banda->isActive())
                continue;
            for (banda->first(); !banda->eof(); banda->next())
                escribir();
        }
    }
    try {
        if (QFileInfo(destino).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0) {
            // the legacy file: the first sheet's texts and numbers
            auto escritor = sheet::openMinimalXls(destino);
            const std::vector<std::vector<QVariant>> valores = libro.values(0);
            for (size_t r = 0; r < valores.size(); ++r)
                for (size_t c = 0; c < valores[r].size(); ++c) {
                    const QVariant& v = valores[r][c];
                    if (v.typeId() == QMetaType::Double)
                        escritor->number(int(r), int(c), v.toDouble());
                    else if (v.isValid())
                        escritor->text(int(r), int(c), v.toString());
                }
            escritor->finish();
        } else {
            libro.save(destino);
        }
    } catch (const std::exception& e) {
        d.error(QStringLiteral("No se pudo generar ") + destino + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()));
        return false;
    }
    if (generado)
        *generado = destino;
    return true;
}

} // namespace services::plantillas
