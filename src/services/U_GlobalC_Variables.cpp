#include "services/U_GlobalC.h"

#include "services/U_DatosC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

QString TGlobalC::ClaveMayuscula(const QString& key)
{
    QString out = key;
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

QString TGlobalC::LeerVariable(const QString& key)
{
    db::Query& q = DatosC().QConsulVar;
    q.reset();
    q.setSql(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = :VARIAB"));
    q.setParam(QStringLiteral("VARIAB"), TGlobalC::ClaveMayuscula(key));
    q.open();
    const QString value = q.eof() ? QString() : q.field(0).asString();
    q.close();
    return value;
}

bool TGlobalC::GrabarVariable(const QString& key, const QString& value)
{
    const QString k = TGlobalC::ClaveMayuscula(key);
    db::Query& q = DatosC().QConsulVar;
    q.reset();
    q.setSql(QStringLiteral("SELECT VARIAB FROM VARIOS WHERE VARIAB = :VARIAB"));
    q.setParam(QStringLiteral("VARIAB"), k);
    q.open();
    const bool exists = !q.eof();
    q.close();

    // A missing key goes in with its value in one statement: a value the database refuses leaves
    // no key without content behind. A key another workstation created meanwhile is updated.
    auto rechazado = [&](const db::Error& e) {
        dialogs::current().error(QStringLiteral("No se pudo grabar el parámetro ") + k + QStringLiteral(": ") + e.message());
        q.reset();
        return false;
    };
    if (!exists) {
        try {
            q.reset();
            q.setSql(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (:VARIAB, :CONTENIDO)"));
            q.setParam(QStringLiteral("VARIAB"), k);
            q.setParam(QStringLiteral("CONTENIDO"), value);
            q.execute();
            return true;
        } catch (const db::Error& e) {
            if (!e.isDuplicateKey())
                return rechazado(e);
        }
    }
    try {
        q.reset();
        q.setSql(QStringLiteral("UPDATE VARIOS SET CONTENIDO = :CONTENIDO WHERE VARIAB = :VARIAB"));
        q.setParam(QStringLiteral("CONTENIDO"), value);
        q.setParam(QStringLiteral("VARIAB"), k);
        return q.execute() >= 1;
    } catch (const db::Error& e) {
        return rechazado(e);
    }
}

QString TGlobalC::LeerVariableAdmin(const QString& key)
{
    db::Query& q = DatosC().QAdmin;
    q.reset();
    q.setSql(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = :VARIAB"));
    q.setParam(QStringLiteral("VARIAB"), key);
    q.open();
    const QString value = q.eof() ? QString() : q.field(0).asString();
    q.close();
    return value;
}

void TGlobalC::GrabarVariableAdmin(const QString& key, const QString& value)
{
    db::Query& q = DatosC().QAdmin;
    q.reset();
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM VARIOS WHERE VARIAB = :VARIAB"));
    q.setParam(QStringLiteral("VARIAB"), key);
    q.open();
    const int count = q.field(0).asInteger();
    q.close();
    if (count == 0) {
        q.reset();
        q.setSql(QStringLiteral("INSERT INTO VARIOS (VARIAB) VALUES (:VARIAB)"));
        q.setParam(QStringLiteral("VARIAB"), key);
        q.execute();
    }
    q.reset();
    q.setSql(QStringLiteral("UPDATE VARIOS SET CONTENIDO = :CONTENIDO WHERE VARIAB = :VARIAB"));
    q.setParam(QStringLiteral("CONTENIDO"), value);
    q.setParam(QStringLiteral("VARIAB"), key);
    q.execute();
}

QString TGlobalC::LeerVariableCargada(const QString& key) const
{
    return variablesCargadas_.value(TGlobalC::ClaveMayuscula(key).toUpper());
}

bool TGlobalC::ExisteVariableCargada(const QString& key) const
{
    return variablesCargadas_.contains(TGlobalC::ClaveMayuscula(key).toUpper());
}

namespace {
QString claveCargada(TGlobalC::Tenedor tenedor, const QString& key)
{
    return QString::number(int(tenedor)) + QLatin1Char(':') + TGlobalC::ClaveMayuscula(key);
}
} // namespace

TGlobalC::ValorCargado TGlobalC::Cargado(Tenedor tenedor, const QString& key) const
{
    return cargados_.value(claveCargada(tenedor, key));
}

TGlobalC::ValorCargado TGlobalC::Cargado(const QString& key) const
{
    for (Tenedor t : {Tenedor::Global, Tenedor::Facturacion, Tenedor::Inventario, Tenedor::Cartera, Tenedor::Tesoreria}) {
        const auto it = cargados_.constFind(claveCargada(t, key));
        if (it != cargados_.constEnd())
            return *it;
    }
    return ValorCargado();
}

void TGlobalC::FijarCargado(Tenedor tenedor, const QString& key, const ValorCargado& valor)
{
    cargados_.insert(claveCargada(tenedor, key), valor);
}

void TGlobalC::CargarPrefijosUsuario()
{
    PrefijosAdicionales = LeerVariable(QStringLiteral("GAD_PREFSI_") + NombreUsuario).trimmed();
    PrefijosPermitidos = LeerVariable(QStringLiteral("GAD_PREFPR_") + NombreUsuario).trimmed();
    while (PrefijosPermitidos.contains(QLatin1String(",,")))
        PrefijosPermitidos.replace(QLatin1String(",,"), QLatin1String(","));
}
