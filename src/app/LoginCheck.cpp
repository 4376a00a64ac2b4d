#include "app/LoginCheck.h"

#include "services/Clave.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <QDate>

namespace app {

namespace {

struct Usuario {
    bool found = false;
    QString id;
    QString nombre;
    QString inactivo;
    QString clave;
};

Usuario cargarUsuario(const QString& nombre)
{
    Usuario u;
    // Login names are at most ten characters: a longer one is no user.
    if (nombre.isEmpty() || nombre.size() > 10)
        return u;
    db::Query& q = DatosC().QPassword;
    q.reset();
    q.setSql(QStringLiteral("SELECT USUID, NOMBRE, INACTIVO, CLAVE FROM USUARIOS WHERE NOMBRE = :NOMBRE"));
    q.setParam(QStringLiteral("NOMBRE"), nombre);
    q.open();
    if (!q.eof()) {
        u.found = true;
        u.id = q.field(0).asString();
        u.nombre = q.field(1).asString();
        u.inactivo = q.field(2).asString();
        u.clave = q.field(3).asString();
    }
    q.close();
    return u;
}

LoginOutcome refuse(const QString& message, LoginFocus focus)
{
    LoginOutcome o;
    o.mensaje = message;
    o.foco = focus;
    return o;
}

LoginOutcome entrar(const Usuario& u)
{
    TGlobalC& g = GlobalC();
    g.UsuarioId = u.id;
    g.NombreUsuario = g.ConsultarCampo(u.id, QStringLiteral("USUARIOS"), QStringLiteral("NOMBRE"), QStringLiteral("USUID"));
    db::Query& q = DatosC().QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEUSUARIOS WHERE USUID = :USUID AND CODIGO = \"ADM\""));
    q.setParam(QStringLiteral("USUID"), u.id.toLongLong());
    q.open();
    g.UsuarioAdministrador = q.field(0).asInteger() > 0;
    q.close();
    g.SucursalesUsuario = g.LeerVariable(QStringLiteral("GSUCUSU") + g.NombreUsuario);

    db::DataSet& suc = DatosC().TSucursal;
    if (suc.isActive() && !suc.isEmpty()) {
        const QString codsuc = suc.field(QStringLiteral("CODSUC")).asString();
        if (!codsuc.isEmpty() && !g.SucursalPermitida(codsuc)) {
            g.UsuarioId.clear();
            return refuse(QStringLiteral("El Usuario no tiene permiso para entrar a esta Sucursal "), LoginFocus::None);
        }
    }
    g.VerificarCarpetaTemporal();
    LoginOutcome ok;
    ok.ok = true;
    return ok;
}

} // namespace

QString mensajePoliticaClave()
{
    return QStringList{QStringLiteral("La nueva contraseña NO es Valida."), QStringLiteral("Debe cumplir las Siguientes Condiciones: "),
                       QStringLiteral(" - Minimo 8 caracteres. "), QStringLiteral(" - Debe contener al Menos una Mayuscula "),
                       QStringLiteral(" - Debe contener al Menos una Minuscula."), QStringLiteral(" - Debe contener al Menos un Número."),
                       QStringLiteral(" - NO puede contener Caracteres Especiales.")}
        .join(QStringLiteral("\n\r"));
}

bool claveVencida(const QString& usuario)
{
    const Usuario u = cargarUsuario(usuario);
    TGlobalC& g = GlobalC();
    const QString tiempo = g.LeerVariable(QStringLiteral("GTIEMPOCONTRASEÑA")).trimmed();
    if (tiempo.isEmpty() || tiempo == QLatin1String("0") || !u.found)
        return false;
    const QDate last = QDate::fromString(g.LeerVariable(QStringLiteral("GFECACTCONT") + u.id).trimmed(), g.FormatoFechaCorta);
    if (!last.isValid())
        return true;
    return last.daysTo(QDate::currentDate()) >= tiempo.toInt();
}

LoginOutcome aceptarLogin(const LoginInput& in)
{
    TGlobalC& g = GlobalC();
    if (in.usuario.isEmpty())
        return refuse(QStringLiteral("Debe Digitar Usuario"), LoginFocus::Usuario);
    const QString nuevo = g.LeerVariable(QStringLiteral("GUSUNUEVO") + in.usuario.trimmed());
    const Usuario u = cargarUsuario(in.usuario);
    if (u.found && u.inactivo == QLatin1String("S"))
        return refuse(QStringLiteral("Usuario ") + in.usuario + QStringLiteral(" ESTA INACTIVO!!!"), LoginFocus::Usuario);
    if (!u.found)
        return refuse(QStringLiteral("Usuario ") + in.usuario + QStringLiteral(" NO EXISTE!!!"), LoginFocus::Usuario);
    if (!clave::coincide(g.LeerVariable(QStringLiteral("NV") + u.id), in.clave, u.clave))
        return refuse(QStringLiteral("Password Incorrecto!!!"), LoginFocus::Clave);
    if (in.debeCambiar && (in.nueva.isEmpty() || in.confirmacion.isEmpty()))
        return refuse(QStringLiteral("Debe Actualizar su Contraseña"), LoginFocus::Clave);
    const bool cambio = in.cambioVisible && (!in.nueva.isEmpty() || !in.confirmacion.isEmpty());
    if (in.clave.trimmed().isEmpty() && nuevo == QLatin1String("S") && !cambio)
        return refuse(QStringLiteral("Debe Asignar una Contraseña para poder Ingresar."), LoginFocus::Clave);
    if (cambio) {
        if (in.nueva != in.confirmacion)
            return refuse(QStringLiteral("Confirmación de la Contraseña No Coincide!!!"), LoginFocus::Confirmacion);
        if (!TGlobalC::ValidarClave(in.nueva))
            return refuse(mensajePoliticaClave(), LoginFocus::Confirmacion);
        // The verifier and its salt stand or fall together: one without the other locks the user out.
        const QString sal = clave::nuevaSal();
        db::TransactionGuard tx(DatosC().BDActual, g.TD1);
        bool grabada = false;
        try {
            db::Query& q = DatosC().QPassword;
            q.reset();
            q.setSql(QStringLiteral("UPDATE USUARIOS SET CLAVE = :CLAVE WHERE USUID = :USUID"));
            q.setParam(QStringLiteral("CLAVE"), clave::verificador(sal, in.nueva));
            q.setParam(QStringLiteral("USUID"), u.id.toLongLong());
            q.execute();
            q.reset();
            grabada = g.GrabarVariable(QStringLiteral("NV") + u.id, sal)
                && g.GrabarVariable(QStringLiteral("GFECACTCONT") + u.id, QDate::currentDate().toString(g.FormatoFechaCorta));
        } catch (const db::Error& e) {
            DatosC().QPassword.reset();
            return refuse(QStringLiteral("No se pudo cambiar la Contraseña: ") + e.message(), LoginFocus::Nueva);
        }
        if (!grabada)
            return refuse(QStringLiteral("No se pudo cambiar la Contraseña."), LoginFocus::Nueva);
        tx.commit();
    }
    return entrar(u);
}

LoginOutcome usuarioSWE()
{
    TGlobalC& g = GlobalC();
    g.UsuarioId.clear();
    QString nombre = qEnvironmentVariable("CONTABLE_USUARIO_SWE").trimmed().toUpper();
    if (nombre.isEmpty())
        nombre = QStringLiteral("ADMIN");
    const QString claveSWE = qEnvironmentVariable("CONTABLE_CLAVE_SWE");
    const Usuario u = cargarUsuario(nombre);
    LoginOutcome o;
    if (u.found && u.inactivo == QLatin1String("S"))
        o = refuse(QStringLiteral("Usuario ") + nombre + QStringLiteral(" ESTA INACTIVO!!!"), LoginFocus::Usuario);
    else if (!u.found)
        o = refuse(QStringLiteral("Usuario ") + nombre + QStringLiteral(" NO EXISTE!!!"), LoginFocus::Usuario);
    else if (!clave::coincide(g.LeerVariable(QStringLiteral("NV") + u.id), claveSWE, u.clave))
        o = refuse(QStringLiteral("Password Incorrecto!!!"), LoginFocus::Clave);
    else if (claveSWE.trimmed().isEmpty() && g.LeerVariable(QStringLiteral("GUSUNUEVO") + nombre) == QLatin1String("S"))
        o = refuse(QStringLiteral("Debe Asignar una Contraseña para poder Ingresar."), LoginFocus::Clave);
    else
        o = entrar(u);
    if (!o.ok)
        dialogs::current().warning(o.mensaje);
    return o;
}

} // namespace app
