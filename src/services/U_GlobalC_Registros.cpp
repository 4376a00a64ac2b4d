#include "services/U_GlobalC.h"
#include "services/Registros.h"

#include "services/U_DatosC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>
#include <algorithm>
#include <QSet>

namespace {

[[noreturn]] void nombreInvalido()
{
    throw db::Error(QStringLiteral("Nombre de tabla o columna no válido"));
}

bool esTexto(const db::DataField& f)
{
    return f.type() == db::FieldType::String || f.type() == db::FieldType::Text;
}

bool esFechaHora(const db::DataField& f)
{
    return f.type() == db::FieldType::DateTime || f.type() == db::FieldType::Date;
}

// Columns of a table as the engine lists them (upper case), so that columns a query joins from
// other tables are never written to this one.
QSet<QString> columnasTabla(db::Query& q, const QString& tabla)
{
    q.reset();
    q.setSql(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :TABLA"));
    q.setParam(QStringLiteral("TABLA"), tabla.toUpper());
    q.open();
    QSet<QString> columnas;
    for (; !q.eof(); q.next())
        columnas.insert(q.field(0).asString().trimmed().toUpper());
    q.close();
    q.reset();
    return columnas;
}

// The fields the record statements write: every stored field of the table but the first (the
// surrogate key the database fills), in field order.
std::vector<int> camposDatos(db::DataSet& ds, const QSet<QString>& columnas)
{
    std::vector<int> campos;
    for (int i = 1; i < ds.fieldCount(); ++i) {
        const db::DataField& f = ds.field(i);
        if (f.def().calculated || f.def().readOnly)
            continue;
        if (!columnas.contains(f.name().toUpper()))
            continue;
        if (!TGlobalC::IdentificadorValido(f.name()))
            nombreInvalido();
        campos.push_back(i);
    }
    return campos;
}

// The value a record statement binds for a field: null stays null, date-times keep their date only,
// texts lose comment markers when asked.
QVariant valorCampo(const db::DataField& f, bool limpiar)
{
    if (f.isNull())
        return QVariant();
    if (esFechaHora(f))
        return QDateTime(f.asDate(), QTime(0, 0));
    if (esTexto(f))
        return limpiar ? TGlobalC::ReemplazarCaracteres(f.asString()) : f.asString();
    return f.value();
}

// Key values by which a new row is found again: numbers as whole numbers, dates as dates.
QVariant valorLlave(const db::DataField& f)
{
    if (f.isNull())
        return QVariant();
    if (esFechaHora(f))
        return QDateTime(f.asDate(), QTime(0, 0));
    if (esTexto(f))
        return f.asString();
    return QVariant(qlonglong(f.asFloat()));
}

QString tablaValidada(const db::DataSet& ds)
{
    const QString tabla = TGlobalC::TablaDeComando(ds.commandText());
    if (!TGlobalC::IdentificadorValido(tabla))
        nombreInvalido();
    return tabla;
}

QVariant& llaveInsertada()
{
    static QVariant llave;
    return llave;
}

struct Insercion {
    QString tabla;
    QString llaveGenerada;  // the dataset's first field when it is a column: read back from the insert
    std::vector<int> campos;
    QStringList llaves;     // names of the key fields of the new row
    QVariantList valores;   // and their values
};

// The table and the fields of the insert. Names that are not plain identifiers are a fault of the
// caller, not a refusal of the database: they throw before any statement is built.
Insercion preparar(db::DataSet& ds, db::Query& q, int camposLlave)
{
    Insercion r;
    r.tabla = tablaValidada(ds);
    const QSet<QString> columnas = columnasTabla(q, r.tabla);
    r.campos = camposDatos(ds, columnas);
    if (ds.fieldCount() > 0 && columnas.contains(ds.field(0).name().toUpper())
        && TGlobalC::IdentificadorValido(ds.field(0).name()))
        r.llaveGenerada = ds.field(0).name();
    if (r.campos.empty())
        throw db::Error(QStringLiteral("El conjunto de datos no tiene columnas de la tabla %1").arg(r.tabla));
    const int k = std::clamp(camposLlave, 0, 5);
    for (int i = 0; i < k && i < int(r.campos.size()); ++i) {
        const db::DataField& f = ds.field(r.campos[size_t(i)]);
        r.llaves << f.name();
        r.valores << valorLlave(f);
    }
    return r;
}

// Runs the INSERT of the current record on `q`. Throws db::Error when the database refuses it.
void insertar(db::DataSet& ds, db::Query& q, const Insercion& r, bool limpiar)
{
    QStringList columnas, marcas;
    for (size_t i = 0; i < r.campos.size(); ++i) {
        columnas << ds.field(r.campos[i]).name();
        marcas << QStringLiteral(":P%1").arg(i);
    }
    llaveInsertada() = QVariant();
    q.reset();
    q.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(r.tabla, columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')))
             + (r.llaveGenerada.isEmpty() ? QString() : QStringLiteral(" RETURNING ") + r.llaveGenerada));
    for (size_t i = 0; i < r.campos.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valorCampo(ds.field(r.campos[i]), limpiar));
    try {
        q.execute();
        if (!r.llaveGenerada.isEmpty())
            llaveInsertada() = q.field(0).value();
    } catch (...) {
        q.reset();
        throw;
    }
    q.reset();
}

// Reopens the dataset on `sql` restricted to the key of the new row, then refreshes it and moves
// to its last row.
void reabrir(db::DataSet& ds, const QString& sql, const QString& prefijo, const Insercion& r)
{
    QString texto = sql;
    for (int i = 0; i < r.llaves.size(); ++i)
        texto += QStringLiteral(" and %1%2 = :LLAVE%3").arg(prefijo, r.llaves[i]).arg(i + 1);
    ds.close();
    ds.clearParams();
    ds.setCommandText(texto);
    for (int i = 0; i < r.valores.size(); ++i)
        ds.setParam(QStringLiteral("LLAVE%1").arg(i + 1), r.valores[i]);
    ds.open();
    ds.refresh();
    ds.last();
}

QString mensajeInsertar(const QString& error)
{
    const QString mayus = error.toUpper();
    if (mayus.contains(QLatin1String("UNIQUE INDEX")))
        return QStringLiteral("Advertencia al Insertar.  Registro ya Existente.");
    if (mayus.contains(QLatin1String("CANTIDAD CON DECIMALES")))
        return QStringLiteral("Advertencia al Insertar.  Decimales en Cantidad.");
    if (mayus.contains(QLatin1String("KVR_VALOR_NIIF")))
        return QStringLiteral("Advertencia al Insertar.  Valor 2649 Debe ser Igual a Cero");
    if (mayus.contains(QLatin1String("KVR_AREAD")))
        return QStringLiteral("Advertencia al Insertar.  Area del detalle no pertenece al master");
    if (mayus.contains(QLatin1String("KVR_BFINDEREC_BD")))
        return QStringLiteral("Advertencia al Insertar. Recibo Asentado");
    return QStringLiteral("Advertencia al Insertar. No se pudo Insertar Registro por Validación Interna de Base de Datos.") +
           error;
}

} // namespace

QString TGlobalC::TablaDeComando(const QString& comando)
{
    const int at = comando.indexOf(QLatin1String("FROM"));
    if (at < 0)
        return comando.trimmed();
    const QString resto = comando.mid(at + 4, 20).trimmed();
    int fin = 0;
    while (fin < resto.size() && !resto.at(fin).isSpace() && resto.at(fin) != QLatin1Char(','))
        ++fin;
    const QString tabla = resto.left(fin);
    // A command that selects from a derived table writes to the health-claims users table.
    if (tabla.startsWith(QLatin1Char('(')))
        return QStringLiteral("usuahosp");
    return tabla;
}

QVariant services::ultimaLlaveInsertada()
{
    return llaveInsertada();
}

bool TGlobalC::InsertarRegistro(db::DataSet& dataset, int camposLlave)
{
    const Insercion r = preparar(dataset, DatosC().QConsulTemp, camposLlave);
    try {
        insertar(dataset, DatosC().QConsulTemp, r, true);
    } catch (const db::Error& e) {
        dialogs::current().error(mensajeInsertar(e.message()));
        return false;
    }
    dataset.cancel();
    if (dataset.commandText().contains(QLatin1String("FROM"))) {
        reabrir(dataset, QStringLiteral("SELECT * FROM %1 WHERE 1=1").arg(r.tabla), QString(), r);
    } else {
        dataset.refresh();
        dataset.last();
    }
    return true;
}

bool TGlobalC::InsertarRegistroFiltrado(db::DataSet& dataset, const QString& alias, const QString& consultaBase,
                                        int camposLlave)
{
    if (!IdentificadorValido(alias))
        nombreInvalido();
    const Insercion r = preparar(dataset, DatosC().QConsulTemp, camposLlave);
    try {
        insertar(dataset, DatosC().QConsulTemp, r, true);
    } catch (const db::Error& e) {
        dialogs::current().error(e.message().toUpper().contains(QLatin1String("UNIQUE INDEX"))
                                      ? QStringLiteral("Advertencia al Insertar.  Registro ya Existente.")
                                      : e.message());
        return false;
    }
    dataset.cancel();
    if (dataset.commandText().contains(QLatin1String("FROM")))
        reabrir(dataset, consultaBase, alias + QLatin1Char('.'), r);
    else {
        dataset.refresh();
        dataset.last();
    }
    return true;
}

void TGlobalC::ActualizarRegistro(db::DataSet& dataset)
{
    db::Query& q = DatosC().QConsulTemp;
    const QString tabla = tablaValidada(dataset);
    const std::vector<int> campos = camposDatos(dataset, columnasTabla(q, tabla));
    const db::DataField& llave = dataset.field(0);
    if (!IdentificadorValido(llave.name()))
        nombreInvalido();
    if (campos.empty())
        throw db::Error(QStringLiteral("El conjunto de datos no tiene columnas de la tabla %1").arg(tabla));
    QStringList asignaciones;
    for (size_t i = 0; i < campos.size(); ++i)
        asignaciones << QStringLiteral("%1 = :P%2").arg(dataset.field(campos[i]).name()).arg(i);
    try {
        q.reset();
        q.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :LLAVE")
                     .arg(tabla, asignaciones.join(QLatin1Char(',')), llave.name()));
        for (size_t i = 0; i < campos.size(); ++i)
            q.setParam(QStringLiteral("P%1").arg(i), valorCampo(dataset.field(campos[i]), false));
        q.setParam(QStringLiteral("LLAVE"), llave.value());
        q.execute();
        q.reset();
    } catch (const db::Error& e) {
        q.reset();
        dialogs::current().error(e.message().toUpper().contains(QLatin1String("UNIQUE INDEX"))
                                     ? QStringLiteral("Advertencia al Grabar.  Registro ya Existente.")
                                     : e.message());
    }
    // The row shown must be the one stored, whatever happened.
    dataset.cancelUpdates();
    dataset.refresh();
}

void TGlobalC::InsertarRegistroTabla(db::DataSet& dataset)
{
    db::Query& q = DatosC().QAdmin;
    const Insercion r = preparar(dataset, q, 1);
    insertar(dataset, q, r, false);
    // The value just inserted for the second field finds the new row again.
    const QVariant segundo = r.valores.isEmpty() ? QVariant() : r.valores.first();
    const QString campo = r.llaves.isEmpty() ? QString() : r.llaves.first();
    dataset.cancel();
    dataset.refresh();
    if (!campo.isEmpty())
        dataset.locate(campo, segundo, db::LocateCaseInsensitive);
}

QString TGlobalC::TablaLlaveForanea(const QString& error)
{
    // The engine writes "on table" in lower case; the test folds case.
    if (!error.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive))
        return QString();
    const int at = error.indexOf(QLatin1String("ON TABLE"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    QString tabla = error.mid(at + 8);
    const int fin = tabla.indexOf(QLatin1Char('\n'));
    if (fin >= 0)
        tabla = tabla.left(fin);
    tabla.remove(QLatin1Char('"'));
    return QStringLiteral(" en la tabla ") + tabla.trimmed();
}
