#include "app/ui/U_AsentarPendientes.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QRadioButton>

namespace ap = asentarpendientes;

class AsentarPendientesForm : public ServicesFixture {
protected:
    void SetUp() override
    {
        testsupport::qtApp();
        ServicesFixture::SetUp();
        connectCompany();
        TGlobalC& g = GlobalC();
        g.PeriodoActual = QStringLiteral("03");
        g.BloqueoCartera = g.BloqueoTesoreria = QStringLiteral("00");
        g.NombreUsuario = QStringLiteral("ADMIN");
        // Stand-in engines that stamp what they post.
        g.Motores.AsentarDocumentoCxC = [this](const QString& id, bool, bool) {
            posted << id;
            DatosC().BDActual.execute(QStringLiteral("UPDATE DOCUMENTO SET FECASENT = CURRENT_TIMESTAMP WHERE DOCUID = ?"),
                                      {id.toInt()});
            return true;
        };
        g.Motores.AsentarComprobanteEgreso = [this](const QString& id, bool, bool, bool) {
            posted << id;
            return true;
        };
    }
    void TearDown() override
    {
        GlobalC().Motores = {};
        ServicesFixture::TearDown();
    }

    QString pendiente(const char* tabla, const char* llave, const char* codcomp, const char* tipoie, const QString& periodo)
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("INSERT INTO %1 (SUCID, CODCOMP, CODPREFIJO, NUMERO, TIPOIE, FECHA, PERIODO) "
                                "VALUES (1, :C, \"01\", \"1\", :T, CURRENT_TIMESTAMP, :P) RETURNING %2")
                     .arg(QLatin1String(tabla), QLatin1String(llave)));
        q.setParam(QStringLiteral("C"), QLatin1String(codcomp));
        q.setParam(QStringLiteral("T"), QLatin1String(tipoie));
        q.setParam(QStringLiteral("P"), periodo);
        q.execute();
        return q.field(0).asString();
    }

    QStringList posted;
};

TEST_F(AsentarPendientesForm, PeriodDialogStartsOnTheCurrentPeriodAndCarriesTheRunsCaption)
{
    const QString actual = pendiente("DOCUMENTO", "DOCUID", "FA", "I", QStringLiteral("03"));
    const QString anterior = pendiente("DOCUMENTO", "DOCUID", "FA", "I", QStringLiteral("02"));

    // Cancelled: nothing asked, nothing posted.
    testsupport::onNextModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Asentar Documentos Pendientes"));
        EXPECT_TRUE(testsupport::find<QRadioButton>(w, "RdPer")->isChecked());
        testsupport::click(w, "BtnCancelar");
    });
    AsentarPendientes(ap::Tipo::DocumentosCartera, nullptr);
    EXPECT_TRUE(posted.isEmpty());

    // Accepted as shown: the current period.
    dialogs().answerConfirm(true, QStringLiteral("Periodo Actual"));
    testsupport::onNextModal([](QWidget* w) { testsupport::click(w, "BtnAceptar"); });
    AsentarPendientes(ap::Tipo::DocumentosCartera, nullptr);
    EXPECT_EQ(posted, QStringList({actual}));

    posted.clear();
    dialogs().answerConfirm(true, QStringLiteral("Todos los periodos"));
    testsupport::onNextModal([](QWidget* w) {
        testsupport::find<QRadioButton>(w, "RdTodos")->setChecked(true);
        testsupport::click(w, "BtnAceptar");
    });
    AsentarPendientes(ap::Tipo::DocumentosCartera, nullptr);
    EXPECT_EQ(posted, QStringList({anterior}));
    dialogs().verifyAllAnswered();
}

TEST_F(AsentarPendientesForm, TreasuryDialogStoresItsChoiceInTheSharedModule)
{
    const QString egreso = pendiente("RECIBO", "RECIBOID", "CE", "E", QStringLiteral("01"));
    testsupport::onNextModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Asentar Comprobantes Pendientes"));
        testsupport::find<QRadioButton>(w, "Rdtodos")->setChecked(true);
        testsupport::click(w, "BtnCancelar");
    });
    AsentarPendientes(ap::Tipo::ComprobantesEgreso, nullptr);
    EXPECT_EQ(GlobalC().OpcionPendientesTesoreria, 9);
    EXPECT_TRUE(posted.isEmpty());

    dialogs().answerConfirm(true, QStringLiteral("Comp.de Egreso Pendientes de Todos"));
    testsupport::onNextModal([](QWidget* w) {
        EXPECT_TRUE(testsupport::find<QRadioButton>(w, "Rdperact")->isChecked());
        testsupport::find<QRadioButton>(w, "Rdtodos")->setChecked(true);
        testsupport::click(w, "BtnAceptar");
    });
    AsentarPendientes(ap::Tipo::ComprobantesEgreso, nullptr);
    EXPECT_EQ(GlobalC().OpcionPendientesTesoreria, 1);
    EXPECT_EQ(posted, QStringList({egreso}));
    dialogs().verifyAllAnswered();
}
