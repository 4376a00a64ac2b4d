#include "sales/PruebaVentas.h"

using dialogs::Kind;

namespace {

class Supervisor : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        addUser(QStringLiteral("ANA"));
        loginAs(QStringLiteral("ANA"));
    }
    bool autorizar(const QString& modo = QStringLiteral("T"))
    {
        return f().AutorizarOperacion(QStringLiteral("Permitir Descuento"), QStringLiteral("Contraseña"),
                                      QStringLiteral("cambiar el descuento"), modo);
    }
    void sigueAna()
    {
        EXPECT_EQ(GlobalC().NombreUsuario, QStringLiteral("ANA"));
        EXPECT_EQ(GlobalC().UsuarioId, uno(QStringLiteral("SELECT USUID FROM USUARIOS WHERE NOMBRE = 'ANA'")).toString());
        EXPECT_FALSE(GlobalC().UsuarioAdministrador);
    }
};

TEST_F(Supervisor, AdministratorsPassAtOnceWithoutDialog)
{
    auto estado = SupervisorGuionado::instalar({});
    for (const char* nombre : {"ADMIN", "JEFE"}) {
        if (QLatin1String(nombre) == QLatin1String("JEFE"))
            addUser(QStringLiteral("JEFE"), QString(), {QStringLiteral("ADM")});
        loginAs(QLatin1String(nombre));
        EXPECT_TRUE(autorizar(QStringLiteral("A"))) << nombre;
        EXPECT_EQ(f().UsuarioAutoriza, QLatin1String(nombre));
    }
    EXPECT_EQ(estado->mostrado, 0);
}

TEST_F(Supervisor, SupervisorWithRightAuthorisesAndIsNeverLoggedIn)
{
    usuarioConClave(QStringLiteral("SUPER"), QStringLiteral("Clave123"), {QStringLiteral("XB4")});
    // a wrong password first: refused inside the dialog, then the right one
    auto estado = SupervisorGuionado::instalar({{QStringLiteral("super"), QStringLiteral("otra")},
                                                {QStringLiteral("NADIE"), QStringLiteral("x")},
                                                {QStringLiteral("SUPER"), QStringLiteral("Clave123")}});
    EXPECT_TRUE(autorizar());
    EXPECT_EQ(estado->rechazos, (QStringList{QStringLiteral("Password Incorrecto!!!"), QStringLiteral("Usuario NADIE NO EXISTE!!!")}));
    EXPECT_EQ(estado->titulos, QStringList{QStringLiteral("Permitir Descuento|Contraseña")});
    EXPECT_EQ(f().UsuarioAutoriza, QStringLiteral("SUPER"));
    sigueAna();
    EXPECT_EQ(testsupport::auditorias(QStringLiteral(
                  "Usuario ANA autorizado por SUPER para realizar operacion siguiente cambiar el descuento")),
              1);
    // the password is nowhere in the audit log
    db::Query q(&DatosC().BDLog);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM LogAudi WHERE DOCUMENTO CONTAINING 'Clave123'"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0);
    q.close();
}

TEST_F(Supervisor, RefusalsAndWhoMayAuthorise)
{
    usuarioConClave(QStringLiteral("CAJERO"), QStringLiteral("c1"));
    usuarioConClave(QStringLiteral("SUPER"), QStringLiteral("s1"), {QStringLiteral("XB4")});
    usuarioConClave(QStringLiteral("JEFE"), QStringLiteral("j1"), {QStringLiteral("ADM")});
    usuarioConClave(QStringLiteral("ROSA"), QStringLiteral("r1"));
    setSetting(QStringLiteral("GUSUPERMADMIN") + QStringLiteral("ROSA"), QStringLiteral("S"));
    struct Caso {
        const char* firmante;
        const char* clave;
        const char* modo;
        bool autoriza;
        const char* mensaje;  // warning or error shown, "" none
    };
    const Caso casos[] = {
        {"CAJERO", "c1", "T", false, "El usuario no tiene permiso para cambiar el descuento"},
        {"ROSA", "r1", "T", true, ""},
        {"SUPER", "s1", "A", false, "Opción válida solo para Usuario ADMIN"},
        {"JEFE", "j1", "A", true, ""},
        {"", "", "T", false, ""},  // the dialog left without signing
    };
    for (const Caso& c : casos) {
        dialogs().clear();
        std::deque<std::pair<QString, QString>> intentos;
        if (*c.firmante)
            intentos.push_back({QLatin1String(c.firmante), QLatin1String(c.clave)});
        SupervisorGuionado::instalar(intentos);
        EXPECT_EQ(autorizar(QLatin1String(c.modo)), c.autoriza) << c.firmante << c.modo;
        EXPECT_EQ(f().UsuarioAutoriza, c.autoriza ? QLatin1String(c.firmante) : QString()) << c.firmante;
        if (*c.mensaje)
            EXPECT_TRUE(dialogs().shown(dialogs::Kind::Warning, QString::fromUtf8(c.mensaje))
                        || dialogs().shown(dialogs::Kind::Error, QString::fromUtf8(c.mensaje)))
                << c.firmante;
        else
            EXPECT_TRUE(dialogs().noMessages()) << c.firmante;
        sigueAna();
    }
}

TEST_F(Supervisor, UnattendedAndWithoutDialogTheAnswerIsNo)
{
    usuarioConClave(QStringLiteral("SUPER"), QStringLiteral("s1"), {QStringLiteral("XB4")});
    EXPECT_FALSE(autorizar());  // no dialog installed
    auto estado = SupervisorGuionado::instalar({{QStringLiteral("SUPER"), QStringLiteral("s1")}});
    GlobalC().ModoDesatendido = true;
    EXPECT_FALSE(autorizar());
    EXPECT_EQ(estado->mostrado, 0);
    GlobalC().ModoDesatendido = false;
    // the shared hook is this step: scripts and the ledger reach it with (caption, group, mode, text)
    ASSERT_TRUE(bool(GlobalC().AutorizarOperacion));
    EXPECT_TRUE(GlobalC().AutorizarOperacion(QStringLiteral("Autorizar"), QStringLiteral("Contraseña"), QStringLiteral("T"),
                                             QStringLiteral("algo")));
    EXPECT_EQ(estado->mostrado, 1);
    sigueAna();
}

} // namespace
