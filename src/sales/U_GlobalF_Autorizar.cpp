#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalF.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

struct FirmanteSupervisor {
    QString usuid;
    QString nombre;
    QString inactivo;
    QString rol;
};

FirmanteSupervisor leerFirmante(const QString& nombre)
{
    FirmanteSupervisor f;
    if (nombre.isEmpty() || nombre.size() > 10)
        return f;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT USUID, NOMBRE, INACTIVO, ROL FROM USUARIOS WHERE NOMBRE = :NOMBRE"));
    q.setParam(QStringLiteral("NOMBRE"), nombre);
    q.open();
    if (!q.eof()) {
        f.usuid = q.field(0).asString();
        f.nombre = q.field(1).asString();
        f.inactivo = q.field(2).asString().trimmed();
        f.rol = q.field(3).asString().trimmed();
    }
    q.close();
    return f;
}

bool tieneDerecho(const QString& usuid, const QString& codigo)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEUSUARIOS WHERE USUID = :USUID AND CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("USUID"), usuid.toLongLong());
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.open();
    const bool tiene = q.field(0).asInteger() > 0;
    q.close();
    return tiene;
}

// A right held by the user, or by the role user whose rights he takes, as the rights check reads it.
bool tieneDerechoORol(const FirmanteSupervisor& f, const QString& codigo)
{
    QString dueno = f.usuid;
    if (!f.rol.isEmpty()) {
        const FirmanteSupervisor rol = leerFirmante(f.rol);
        if (!rol.usuid.isEmpty())
            dueno = rol.usuid;
    }
    return tieneDerecho(dueno, codigo);
}

} // namespace

bool TGlobalF::AutorizarOperacion(const QString& titulo, const QString& grupo, const QString& texto,
                                  const QString& modo)
{
    TGlobalC& g = GlobalC();
    UsuarioAutoriza.clear();
    if (g.UsuarioAdministrador || g.NombreUsuario == QLatin1String("ADMIN")) {
        UsuarioAutoriza = g.NombreUsuario;
        return true;
    }
    // Nobody can type a password in an unattended run: the answer is no, without a dialog.
    if (g.ModoDesatendido)
        return false;
    std::unique_ptr<sales::DialogoSupervisor> dialogo = sales::CrearDialogoSupervisor();
    if (!dialogo)
        return false;

    // The signer is checked here and never becomes the current user: the user who asked stays
    // logged in whatever happens in between.
    FirmanteSupervisor firmante;
    const QString firmado = dialogo->Firmar(titulo, grupo, [&](const QString& usuario, const QString& clave) -> QString {
        const QString nombre = usuario.trimmed().toUpper();
        if (nombre.isEmpty())
            return QStringLiteral("Debe Digitar Usuario");
        const FirmanteSupervisor f = leerFirmante(nombre);
        if (f.usuid.isEmpty())
            return QStringLiteral("Usuario ") + nombre + QStringLiteral(" NO EXISTE!!!");
        if (f.inactivo == QLatin1String("S"))
            return QStringLiteral("Usuario ") + nombre + QStringLiteral(" ESTA INACTIVO!!!");
        if (!g.VerificarClaveUsuario(nombre, clave))
            return QStringLiteral("Password Incorrecto!!!");
        firmante = f;
        return QString();
    });
    if (firmado.isEmpty() || firmante.usuid.isEmpty())
        return false;

    const bool administrador = firmante.nombre == QLatin1String("ADMIN") || tieneDerecho(firmante.usuid, QStringLiteral("ADM"));
    if (modo == QLatin1String("A") && !administrador) {
        dialogs::current().warning(QStringLiteral("Opción válida solo para Usuario ADMIN"));
        return false;
    }
    const bool puede = administrador || tieneDerechoORol(firmante, QStringLiteral("XB4"))
        || g.LeerVariable(QStringLiteral("GUSUPERMADMIN") + firmante.nombre) == QLatin1String("S");
    if (!puede) {
        dialogs::current().error(QStringLiteral("El usuario no tiene permiso para ") + texto);
        return false;
    }
    UsuarioAutoriza = firmante.nombre;
    g.GrabarLogAudi(QStringLiteral("000"), QStringLiteral("Usuario ") + g.NombreUsuario + QStringLiteral(" autorizado por ")
                                               + firmante.nombre + QStringLiteral(" para realizar operacion siguiente ")
                                               + texto);
    return true;
}
