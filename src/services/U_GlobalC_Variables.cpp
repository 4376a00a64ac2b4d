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

    bool ok = true;
    // The value goes in a second statement, so a row another workstation created meanwhile is
    // still updated when this insert fails.
    if (!exists) {
        try {
            q.reset();
            q.setSql(QStringLiteral("INSERT INTO VARIOS (VARIAB) VALUES (:VARIAB)"));
            q.setParam(QStringLiteral("VARIAB"), k);
            q.execute();
        } catch (const db::Error& e) {
            ok = false;
            dialogs::current().error(
                QStringLiteral("La Base de Datos Presenta Inconsistencias, Debe Optimizarla, mensaje: ")
                + e.message().toUpper());
        }
    }
    try {
        q.reset();
        q.setSql(QStringLiteral("UPDATE VARIOS SET CONTENIDO = :CONTENIDO WHERE VARIAB = :VARIAB"));
        q.setParam(QStringLiteral("CONTENIDO"), value);
        q.setParam(QStringLiteral("VARIAB"), k);
        if (q.execute() < 1)
            ok = false;
    } catch (const db::Error&) {
        ok = false;
        dialogs::current().error(QStringLiteral("La Base de Datos Presenta Inconsistencias, Debe Optimizarla"));
    }
    return ok;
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
