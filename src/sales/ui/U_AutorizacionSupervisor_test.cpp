#include "sales/PruebaVentas.h"
#include "sales/ui/SalesForms.h"
#include "sales/ui/U_AutorizacionSupervisor.h"

#include "support/QtHarness.h"

#include <QGroupBox>
#include <QLineEdit>

using dialogs::Kind;
using testsupport::click;
using testsupport::find;
using testsupport::setText;

namespace {

// The program's wiring: the forms install the Qt dialog, and the ledger posting of a user without the
// right reaches it through the shared authorisation step.
class DialogoSupervisor : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        testsupport::qtApp();
        sales::registrarFormas();
        TGlobalC& g = GlobalC();
        g.AnoFiscal = 2026;
        g.PeriodoActual = QStringLiteral("03");
        g.BloqueoContabilidad = QStringLiteral("00");
        g.FechaTerminal = [] { return QDate(2026, 3, 10); };
    }

    qlonglong cuenta(const QString& codigo)
    {
        const QVariant id = uno(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = ?"), {codigo});
        if (!id.toString().isEmpty())
            return id.toLongLong();
        return testsupport::insertar(QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                     {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("MANEJATERC"),
                                      QStringLiteral("TIPOC"), QStringLiteral("INACTIVA"), QStringLiteral("RETTIPO")},
                                     {codigo, codigo, QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("N"),
                                      QStringLiteral("N")})
            .toLongLong();
    }
};

TEST_F(DialogoSupervisor, LedgerPostingOverBudgetAsksTheSupervisorOnScreen)
{
    setSetting(QStringLiteral("GCTRLPRESUPUESTO"), QStringLiteral("S"));
    exec(QStringLiteral("INSERT INTO PRESUPUESTO (PUCID, SUCID, CENID, PRDB03) VALUES (?, 1, 1, 100)"),
         {cuenta(QStringLiteral("510506.01"))});
    const QString movid = testsupport::insertar(
        QStringLiteral("MOVI"), QStringLiteral("MOVID"),
        {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
         QStringLiteral("FECHA"), QStringLiteral("PERIODO"), QStringLiteral("AREADID")},
        {1, QStringLiteral("CC"), QStringLiteral("01"), QStringLiteral("0001"), QDateTime(QDate(2026, 3, 10), QTime(9, 0)),
         QStringLiteral("03"), 1});
    for (const auto& [codigo, tipo] : {std::pair{"510506.01", "D"}, std::pair{"110505.01", "C"}})
        exec(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, VALORTRA, VALORTRANIIF, CENID) VALUES (?, ?, ?, 150, 150, 1)"),
             {movid.toLongLong(), cuenta(QLatin1String(codigo)), QLatin1String(tipo)});
    usuarioConClave(QStringLiteral("SUPER"), QStringLiteral("Super2026"), {QStringLiteral("XB4")});
    addUser(QStringLiteral("ANA"));
    loginAs(QStringLiteral("ANA"));

    bool visto = false;
    testsupport::onNextModal([&](QWidget* modal) {
        visto = true;
        auto* forma = qobject_cast<TAutorizacion*>(modal);
        ASSERT_NE(forma, nullptr);
        EXPECT_EQ(forma->windowTitle(), QStringLiteral("Autorizar Configuración"));
        EXPECT_EQ(find<QGroupBox>(forma, QStringLiteral("GroupBox1"))->title(), QStringLiteral("Contraseña"));
        EXPECT_TRUE(find<QLineEdit>(forma, QStringLiteral("EdUsuario"))->text().isEmpty());
        // a wrong password is refused and the dialog stays
        setText(forma, QStringLiteral("EdUsuario"), QStringLiteral("super"));
        setText(forma, QStringLiteral("EdPassWord"), QStringLiteral("otra"));
        click(forma, QStringLiteral("BtnAceptar"));
        EXPECT_TRUE(forma->isVisible());
        EXPECT_TRUE(find<QLineEdit>(forma, QStringLiteral("EdPassWord"))->text().isEmpty());
        setText(forma, QStringLiteral("EdPassWord"), QStringLiteral("Super2026"));
        click(forma, QStringLiteral("BtnAceptar"));
    });
    dialogs().answerConfirm(true, QStringLiteral("Desea Autorizar la Operación"));
    EXPECT_TRUE(GlobalC().AsentarComprobante(movid, true, true));
    EXPECT_TRUE(visto);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Password Incorrecto!!!")));
    EXPECT_FALSE(uno(QStringLiteral("SELECT FECASENT FROM MOVI WHERE MOVID = ?"), {movid}).toString().isEmpty());
    EXPECT_EQ(GlobalF().UsuarioAutoriza, QStringLiteral("SUPER"));
    EXPECT_EQ(GlobalC().NombreUsuario, QStringLiteral("ANA"));
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Usuario ANA autorizado por SUPER")), 1);
}

TEST_F(DialogoSupervisor, CancellingTheDialogRefuses)
{
    addUser(QStringLiteral("ANA"));
    loginAs(QStringLiteral("ANA"));
    testsupport::onNextModal([](QWidget* modal) { click(modal, QStringLiteral("BtnCancelar")); });
    EXPECT_FALSE(GlobalF().AutorizarOperacion(QStringLiteral("AUTORIZAR VENTA CREDITO"), QStringLiteral("Contraseña"),
                                              QStringLiteral("vender a credito"), QStringLiteral("T")));
    EXPECT_TRUE(GlobalF().UsuarioAutoriza.isEmpty());
    EXPECT_TRUE(dialogs().noMessages());
}

} // namespace
