#include "services/U_GlobalC.h"

#include "services/U_DatosC.h"

#include "db/DataSet.h"
#include "db/Error.h"

#include <QRegularExpression>

namespace {

// A value that cannot be compared with the key (text for a numeric key, a text no column of that
// width can hold) simply matches no row.
bool sinCoincidencia(const db::Error& e)
{
    constexpr long iscArithExcept = 335544321L;
    constexpr long iscConvertError = 335544334L;
    constexpr long iscNumericOutOfRange = 335544779L;
    return e.isTruncation() || e.hasCode(iscArithExcept) || e.hasCode(iscConvertError) || e.hasCode(iscNumericOutOfRange);
}

} // namespace

bool TGlobalC::IdentificadorValido(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}$"));
    return re.match(name).hasMatch();
}

QString TGlobalC::lookup(db::Database& database, const QString& value, const QString& table, const QString& column,
                         const QString& keyColumn)
{
    if (value.trimmed().isEmpty())
        return QString();
    // Names come from the caller's code, never from a user; anything but a plain name is refused
    // before it reaches the statement.
    if (!IdentificadorValido(table) || !IdentificadorValido(column) || !IdentificadorValido(keyColumn))
        throw db::Error(QStringLiteral("Nombre de tabla o columna no válido"));
    db::Query* q = nullptr;
    TDatosC& d = DatosC();
    if (&database == &d.BDActual)
        q = &d.QConsulVar;
    else if (&database == &d.BDOficial)
        q = &d.QConsulTempOfi;
    else
        q = &d.QAnterior6;
    q->reset();
    q->setSql(QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %3 = :VALOR").arg(column, table, keyColumn));
    q->setParam(QStringLiteral("VALOR"), value);
    try {
        q->open();
    } catch (const db::Error& e) {
        q->reset();
        if (sinCoincidencia(e))
            return QString();
        throw;
    }
    const QString result = q->eof() ? QString() : q->field(0).asString();
    q->close();
    return result;
}

QString TGlobalC::ConsultarCampo(const QString& value, const QString& table, const QString& column,
                                 const QString& keyColumn)
{
    return lookup(DatosC().BDActual, value, table, column, keyColumn);
}

QString TGlobalC::BuscarValorOficial(const QString& value, const QString& table, const QString& column,
                                     const QString& keyColumn)
{
    return lookup(DatosC().BDOficial, value, table, column, keyColumn);
}

QString TGlobalC::BuscarValorAnterior(const QString& value, const QString& table, const QString& column,
                                      const QString& keyColumn)
{
    return lookup(DatosC().BDAnterior, value, table, column, keyColumn);
}

bool TGlobalC::ExisteRegistro(const QString& value, const QString& table, const QString& column)
{
    if (!IdentificadorValido(table) || !IdentificadorValido(column))
        throw db::Error(QStringLiteral("Nombre de tabla o columna no válido"));
    db::Query& q = DatosC().QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :VALOR").arg(table, column));
    q.setParam(QStringLiteral("VALOR"), value);
    try {
        q.open();
    } catch (const db::Error& e) {
        q.reset();
        if (sinCoincidencia(e))
            return false;
        throw;
    }
    const bool found = q.field(0).asInteger() > 0;
    q.close();
    return found;
}

bool TGlobalC::SucursalPermitida(const QString& codigo) const
{
    if (SucursalesUsuario.isEmpty())
        return true;
    const QStringList items = SucursalesUsuario.split(QLatin1Char(','));
    for (const QString& item : items) {
        if (!item.isEmpty() && item == codigo)
            return true;
    }
    return false;
}

bool TGlobalC::CentroPermitidoCuenta(const QString& centro, const QString& cuenta)
{
    const QString centros = ConsultarCampo(cuenta, QStringLiteral("PLANCUENTAS"), QStringLiteral("CENTROS"),
                                           QStringLiteral("CODIGO"));
    if (centros.isEmpty())
        return true;
    QString rest = centros;
    while (true) {
        const int comma = rest.indexOf(QLatin1Char(','));
        const QString item = comma < 0 ? rest : rest.left(comma);
        const int dash = item.indexOf(QLatin1Char('-'));
        if (dash >= 0) {
            const QString low = item.left(dash).trimmed();
            const QString high = item.mid(dash + 1).trimmed();
            if (high.isEmpty() ? low == centro : (low <= centro && centro <= high))
                return true;
        } else if (item.trimmed() == centro) {
            return true;
        }
        if (comma < 0)
            return false;
        rest = rest.mid(comma + 1).left(255);
    }
}

QString TGlobalC::ReemplazarCaracteres(const QString& text)
{
    QString out = text;
    out.remove(QStringLiteral("--"));
    out.remove(QStringLiteral("/*"));
    out.remove(QStringLiteral("*/"));
    return out;
}

bool TGlobalC::LimpiarCamposTexto(db::DataSet& dataset)
{
    for (int i = 1; i < dataset.fieldCount(); ++i) {
        db::DataField& f = dataset.field(i);
        if (f.def().calculated || f.def().readOnly)
            continue;  // not part of the record that is written
        if ((f.type() == db::FieldType::String || f.type() == db::FieldType::Text) && !f.isNull())
            f.setValue(ReemplazarCaracteres(f.asString()));
    }
    return true;
}
