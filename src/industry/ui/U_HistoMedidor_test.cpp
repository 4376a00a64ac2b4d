#include "industry/ui/U_HistoMedidor.h"

#include "industry/Industry.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/FormaPrueba.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include "db/Query.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace testsupport;

class HistoMedidor : public ServicesFixture {
protected:
    void SetUp() override
    {
        industry::registrar();
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("INSERT INTO MOTIVODEV (CODIGO, DESCRIPCION) VALUES ('QM1', 'MEDIDOR DANADO')"));
        terid = insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                         {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE")},
                         {QStringLiteral("Q77"), QStringLiteral("Q77"), QStringLiteral("SUSCRIPTOR Q")});
    }
    static int filas()
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM HISTOMEDIDOR")).toInt();
    }
    QString terid;
    FormaPrueba forma{QStringLiteral("TTerceros")};
};

} // namespace

// A change is recorded only with an existing reason and a readable date; it is audited and the
// third-party form shows the subscriber again. Two changes of one day are two rows in key order.
TEST_F(HistoMedidor, RecordsTheChangeWithItsReason)
{
    const industry::CambioMedidor c{terid, QStringLiteral("M-9"), QStringLiteral("ACME"), QStringLiteral("1/2")};
    EXPECT_FALSE(industry::RegistrarCambioMedidor(c, QStringLiteral("01/03/2026"), QStringLiteral("NOPE")));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Motivo no Existe")));
    EXPECT_FALSE(industry::RegistrarCambioMedidor(c, QStringLiteral("31/02/2026"), QStringLiteral("QM1")));
    EXPECT_EQ(filas(), 0);

    EXPECT_TRUE(industry::RegistrarCambioMedidor(c, QStringLiteral("01/03/2026"), QStringLiteral("QM1")));
    EXPECT_TRUE(industry::RegistrarCambioMedidor(c, QStringLiteral("01/03/2026"), QStringLiteral("QM1")));
    EXPECT_EQ(filas(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT FIRST 1 MEDIDOR || '|' || MARCA || '|' || DIAMETRO FROM HISTOMEDIDOR "
                                   "ORDER BY HISTOMEDIDORID"))
                  .toString(),
              QStringLiteral("M-9|ACME|1/2"));
    EXPECT_EQ(auditorias(QStringLiteral("01/03/2026 Registra Historial de Medidor por Motivo: QM1 a Tercero: Q77")), 2);
    EXPECT_EQ(forma.actualizaciones.count(QStringLiteral("Act_TerLookup")), 2);
}

// The dialog starts on today's date with the subscriber's name; Cancel records nothing.
TEST_F(HistoMedidor, DialogAcceptsAndCancels)
{
    industry::THistoMedidor d;
    d.Preparar({terid, QStringLiteral("M-1"), QString(), QString()});
    d.show();
    processEvents();
    EXPECT_EQ(find<QLabel>(&d, QStringLiteral("lblinformativo"))->text(), QStringLiteral("SUSCRIPTOR Q"));
    EXPECT_EQ(find<QLineEdit>(&d, QStringLiteral("EdtFecha"))->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    find<QLineEdit>(&d, QStringLiteral("EdMotivo"))->setText(QStringLiteral("QM1"));
    d.EdMotivoExit();
    EXPECT_EQ(find<QLabel>(&d, QStringLiteral("lblmotivo"))->text(), QStringLiteral("MEDIDOR DANADO"));
    find<QPushButton>(&d, QStringLiteral("Btncancelar"))->click();
    EXPECT_EQ(filas(), 0);
    d.show();
    processEvents();
    EXPECT_TRUE(find<QLineEdit>(&d, QStringLiteral("EdMotivo"))->text().isEmpty());
    find<QLineEdit>(&d, QStringLiteral("EdMotivo"))->setText(QStringLiteral("QM1"));
    find<QPushButton>(&d, QStringLiteral("BtnAceptar"))->click();
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}
