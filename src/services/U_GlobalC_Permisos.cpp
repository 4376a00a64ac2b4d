#include "services/U_GlobalC.h"

#include "services/Clave.h"
#include "services/U_DatosC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <QRegularExpression>
#include <QSet>

namespace {

struct Modulo {
    const char* nombre;
    const char* denegacion;
};
const Modulo kModulos[] = {
    {"CONTABILIDAD", "XD3"}, {"FACTURACION", "XD4"}, {"INVENTARIO", "XD5"}, {"CARTERA", "XD6"}, {"TESORERIA", "XD7"},
};

} // namespace

bool TGlobalC::TienePermiso(const QString& codigo, bool mostrarMensaje)
{
    if (UsuarioAdministrador)
        return true;
    QString owner;
    const QString rol = ConsultarCampo(UsuarioId, QStringLiteral("USUARIOS"), QStringLiteral("ROL"), QStringLiteral("USUID"));
    if (!rol.isEmpty())
        owner = ConsultarCampo(rol, QStringLiteral("USUARIOS"), QStringLiteral("USUID"), QStringLiteral("NOMBRE"));
    if (owner.isEmpty())
        owner = UsuarioId;

    bool held = false;
    // Operation codes are at most three characters; nothing longer can be held.
    if (!owner.isEmpty() && !codigo.isEmpty() && codigo.size() <= 3) {
        db::Query& q = DatosC().QConsulTemp;
        q.reset();
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEUSUARIOS WHERE USUID = :USUID AND CODIGO = :CODIGO"));
        q.setParam(QStringLiteral("USUID"), owner.toLongLong());
        q.setParam(QStringLiteral("CODIGO"), codigo);
        q.open();
        held = q.field(0).asInteger() > 0;
        q.close();
    }
    if (!held && mostrarMensaje) {
        const QString descripcion = ConsultarCampo(codigo, QStringLiteral("OPERACION"), QStringLiteral("DESCRIPCION"),
                                                   QStringLiteral("CODIGO"));
        dialogs::current().warning(QStringLiteral("Operación de ") + descripcion + QStringLiteral(" No Válida para el Usuario"));
    }
    return held;
}

void TGlobalC::CrearUsuarioAdmin()
{
    db::Database& company = DatosC().BDActual;
    db::Query& q = DatosC().QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE NOMBRE = \"ADMIN\""));
    q.open();
    const bool exists = q.field(0).asInteger() > 0;
    q.close();
    if (exists)
        return;
    // User and rights together, so a failure never leaves an administrator without rights.
    db::TransactionGuard tx(company, TD1);
    q.reset();
    q.setSql(QStringLiteral("INSERT INTO USUARIOS (NOMBRE, DESCRIPCION) VALUES (\"ADMIN\", \"ADMINISTRADOR DEL SISTEMA\") "
                            "RETURNING USUID"));
    q.execute();
    const long long usuid = q.field(0).asInt64();
    q.reset();
    q.setSql(QStringLiteral("INSERT INTO DEUSUARIOS (USUID, CODIGO) SELECT :USUID, CODIGO FROM OPERACION "
                            "WHERE CODIGO NOT IN (\"XB7\", \"XC7\", \"XC8\", \"XB9\")"));
    q.setParam(QStringLiteral("USUID"), usuid);
    q.execute();
    q.reset();
    tx.commit();
    GrabarVariable(QStringLiteral("GUSUNUEVOADMIN"), QStringLiteral("S"));
}

bool TGlobalC::DeterminarModuloActivo()
{
    const QString rol = ConsultarCampo(UsuarioId, QStringLiteral("USUARIOS"), QStringLiteral("ROL"), QStringLiteral("USUID"));
    const bool todos = UsuarioAdministrador || TienePermiso(QStringLiteral("ADM"), false) || rol == QLatin1String("ADMIN");
    auto permitido = [&](const QString& modulo) {
        for (const Modulo& m : kModulos) {
            if (modulo == QLatin1String(m.nombre))
                return todos || !TienePermiso(QLatin1String(m.denegacion), false);
        }
        return false;
    };
    if (permitido(ModuloActivo))
        return true;
    const QString recordado = LeerVariable(QStringLiteral("GMODULOACTIVO") + NombreUsuario);
    if (permitido(recordado)) {
        ModuloActivo = recordado;
        return true;
    }
    for (const Modulo& m : kModulos) {
        if (permitido(QLatin1String(m.nombre))) {
            ModuloActivo = QLatin1String(m.nombre);
            return true;
        }
    }
    return false;
}

bool TGlobalC::PrefijoPermitido(const QString& prefijo) const
{
    if (PrefijosPermitidos.isEmpty())
        return true;
    for (const QString& code : PrefijosPermitidos.split(QLatin1Char(','))) {
        if (code.trimmed() == prefijo.trimmed())
            return true;
    }
    return false;
}

QString TGlobalC::FiltroPrefijosUsuario(const QString& alias, QStringList* codigos)
{
    if (codigos)
        codigos->clear();
    if (PrefijosPermitidos.trimmed().isEmpty())
        return QString();
    QString a = alias.trimmed();
    // The alias names a table of the caller's statement.
    if (!a.isEmpty() && !IdentificadorValido(a))
        throw db::Error(QStringLiteral("Nombre de tabla o columna no válido"));
    if (!a.isEmpty())
        a += QLatin1Char('.');
    if (PrefijosPermitidos.startsWith(QLatin1Char(',')))
        PrefijosPermitidos = PrefijosPermitidos.mid(1);
    QString lista = PrefijosPermitidos.trimmed() + QLatin1Char(',') + PrefijosAdicionales.trimmed();
    while (lista.contains(QLatin1String(",,")))
        lista.replace(QLatin1String(",,"), QLatin1String(","));
    QStringList parts;
    int n = 0;
    for (const QString& code : lista.split(QLatin1Char(','))) {
        if (code.isEmpty())
            continue;
        ++n;
        parts << QStringLiteral("%1CODPREFIJO = :PREF%2").arg(a).arg(n);
        if (codigos)
            *codigos << code;
    }
    return QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(" ) ");
}

bool TGlobalC::ValidarClave(const QString& clave)
{
    static const QRegularExpression soloAlfanum(QStringLiteral("^[A-Za-z0-9]+$"));
    static const QRegularExpression minuscula(QStringLiteral("[a-z]"));
    static const QRegularExpression mayuscula(QStringLiteral("[A-Z]"));
    static const QRegularExpression digito(QStringLiteral("[0-9]"));
    return clave.size() > 7 && soloAlfanum.match(clave).hasMatch() && minuscula.match(clave).hasMatch()
        && mayuscula.match(clave).hasMatch() && digito.match(clave).hasMatch();
}

bool TGlobalC::VerificarClaveUsuario(const QString& usuario, const QString& clave)
{
    if (usuario.isEmpty() || usuario.size() > 10)
        return false;
    db::Query& q = DatosC().QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral("SELECT USUID, CLAVE FROM USUARIOS WHERE NOMBRE = :NOMBRE"));
    q.setParam(QStringLiteral("NOMBRE"), usuario);
    q.open();
    if (q.eof()) {
        q.close();
        return false;
    }
    const QString usuid = q.field(0).asString();
    const QString verificador = q.field(1).asString();
    q.close();
    return clave::coincide(LeerVariable(QStringLiteral("NV") + usuid), clave, verificador);
}

namespace {

void mostrarTodo(std::vector<EntradaMenu>& entries)
{
    for (EntradaMenu& e : entries) {
        e.visible = true;
        mostrarTodo(e.hijos);
    }
}

bool esDenegacion(const QString& keyword)
{
    static const QStringList denials{QStringLiteral("XD3"), QStringLiteral("XD4"), QStringLiteral("XD5"), QStringLiteral("XD6"),
                                     QStringLiteral("XD7")};
    return denials.contains(keyword.toUpper());
}

// Applies the rule to the sub-entries; hides the entry when every sub-entry counts as hidden.
void reglaSubEntradas(EntradaMenu& entry, const QSet<QString>& held)
{
    int hidden = 0;
    for (EntradaMenu& sub : entry.hijos) {
        const QString key = sub.palabraClave;
        if (key.size() >= 4)
            continue;
        if (!key.isEmpty()) {
            const bool has = held.contains(key.toUpper());
            sub.visible = esDenegacion(key) ? !has : has;
            if (!sub.visible)
                ++hidden;
        } else if (sub.titulo == QLatin1String("-")) {
            ++hidden;
        } else {
            reglaSubEntradas(sub, held);
            if (!sub.visible)
                ++hidden;
        }
    }
    if (!entry.hijos.empty() && hidden == int(entry.hijos.size()))
        entry.visible = false;
}

} // namespace

void TGlobalC::AplicarPermisosMenu(std::vector<EntradaMenu>& menu, const QString& usuarioId)
{
    mostrarTodo(menu);
    if (UsuarioAdministrador)
        return;
    QSet<QString> held;
    if (!usuarioId.isEmpty()) {
        db::Query& q = DatosC().QConsulTemp;
        q.reset();
        q.setSql(QStringLiteral("SELECT CODIGO FROM DEUSUARIOS WHERE USUID = :USUID"));
        q.setParam(QStringLiteral("USUID"), usuarioId.toLongLong());
        for (q.open(); !q.eof(); q.next())
            held.insert(q.field(0).asString().trimmed().toUpper());
        q.close();
    }
    for (EntradaMenu& top : menu) {
        const QString key = top.palabraClave;
        if (key.size() >= 4)
            continue;
        if (!key.isEmpty() && !held.contains(key.toUpper())) {
            top.visible = false;
            continue;
        }
        reglaSubEntradas(top, held);
    }
}

namespace {

// Items of a user list are compared as stored: "01, 02" allows "01" and " 02", not "02".
bool enLista(const QString& lista, const QString& codigo)
{
    if (lista.isEmpty())
        return true;
    const QString buscado = codigo.trimmed();
    for (const QString& item : lista.split(QLatin1Char(','))) {
        if (item == buscado)
            return true;
    }
    return false;
}

} // namespace

bool TGlobalC::BodegaPermitidaFac(const QString& bodega) const
{
    return enLista(Cargado(Tenedor::Facturacion, QStringLiteral("GBODPERFV")).texto, bodega);
}

bool TGlobalC::BodegaPermitidaInv(const QString& bodega) const
{
    return enLista(Cargado(Tenedor::Facturacion, QStringLiteral("GBODPERINV")).texto, bodega);
}

bool TGlobalC::CCostosPermitidos(const QString& centro) const
{
    // The inventory module has a list of its own, whichever form the centre was typed in.
    const QString key = ModuloActivo == QLatin1String("INVENTARIO") ? QStringLiteral("GCCOSTOSPERI")
                                                                     : QStringLiteral("GCCOSTOSPERF");
    return enLista(Cargado(Tenedor::Facturacion, key).texto, centro);
}

bool TGlobalC::buscarCuenta(const QString& pucid)
{
    // Read at every check: the list has no editor and may change while the user works.
    const QString lista = LeerVariable(QStringLiteral("GCUENTASPER") + NombreUsuario);
    if (lista.isEmpty())
        return true;
    const QString codigo = ConsultarCampo(pucid, QStringLiteral("PLANCUENTAS"), QStringLiteral("CODIGO"),
                                          QStringLiteral("PUCID"));
    for (const QString& item : lista.split(QLatin1Char(','))) {
        if (!codigo.isEmpty() && item == codigo)
            return true;
    }
    return false;
}
