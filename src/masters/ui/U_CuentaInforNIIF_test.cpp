#include "masters/ui/U_CuentaInforNIIF.h"

#include "masters/CuentasNiif.h"
#include "masters/DatosNiif.h"
#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace testsupport;
using dialogs::Kind;

namespace {

// A report with an accumulating line "A1", and the chart's accounts 110505 and 1105.
class PruebaCuentasNiif : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().UsuarioAdministrador = true;
        const QString reporte = insertar(QStringLiteral("REPORTENIIF"), QStringLiteral("REPORTID"),
                                         {QStringLiteral("CODIGOREP"), QStringLiteral("DESCRIPCION")},
                                         {QStringLiteral("001"), QStringLiteral("BALANCE")});
        linea = insertar(QStringLiteral("DEREPORTENIIF"), QStringLiteral("DEREPNIIFID"),
                         {QStringLiteral("REPORTID"), QStringLiteral("ITEM"), QStringLiteral("ACUMULA")},
                         {reporte.toInt(), QStringLiteral("A1"), QStringLiteral("S")});
        otra = insertar(QStringLiteral("DEREPORTENIIF"), QStringLiteral("DEREPNIIFID"),
                        {QStringLiteral("REPORTID"), QStringLiteral("ITEM"), QStringLiteral("ACUMULA")},
                        {reporte.toInt(), QStringLiteral("A2"), QStringLiteral("S")});
        pucCaja = pucid("110505");
        pucOtra = pucid("1105");
        ASSERT_FALSE(pucCaja.isEmpty());
        ASSERT_FALSE(pucOtra.isEmpty());
    }
    void TearDown() override
    {
        masters::DatosNiif().TRepucInfNIIF.close();
        GlobalC().NoEditar = false;
        ServicesFixture::TearDown();
    }
    static QString pucid(const char* codigo)
    {
        return GlobalC().ConsultarCampo(QLatin1String(codigo), QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                        QStringLiteral("CODIGO"));
    }
    static db::DataSet& ds() { return masters::DatosNiif().TRepucInfNIIF; }
    int filas(const QString& item) { return valor(QStringLiteral("SELECT COUNT(*) FROM REPUCREPNIIF WHERE DEREPNIIFID = :P0"), {item.toInt()}).toInt(); }
    QString linea, otra, pucCaja, pucOtra;
};

} // namespace

// The save rules, headless, with a stand-in for the accounts form.
TEST_F(PruebaCuentasNiif, AccountMustExistAndTheRowTakesItsKeyThePlusAndTheLine)
{
    FormaPrueba forma{QStringLiteral("TCuentaInforNIIF")};
    masters::DatosNiif().ItemCuentas = linea;
    ds().close();
    ds().clearParams();
    ds().setCommandText(masters::ConsultaCuentasNiif());
    ds().setParam(QStringLiteral("ITEM"), linea.toLongLong());
    ds().open();

    for (const char* codigo : {"", "999999"}) {
        SCOPED_TRACE(codigo);
        dialogs().clear();
        forma.focos.clear();
        forma.cajas[QStringLiteral("EdcodPuc")] = QLatin1String(codigo);
        ds().append();
        EXPECT_THROW(ds().post(), db::Abort);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Plain, QStringLiteral("Cuenta No Existe !!!")));
        EXPECT_EQ(forma.focos.value(0), QStringLiteral("EdcodPuc"));
        ds().cancel();
    }
    EXPECT_EQ(filas(linea), 0);

    forma.cajas[QStringLiteral("EdcodPuc")] = QStringLiteral("110505");
    ds().append();
    EXPECT_THROW(ds().post(), db::Abort);  // inserted by statement
    EXPECT_EQ(valor(QStringLiteral("SELECT PUCID || OPERAC FROM REPUCREPNIIF WHERE DEREPNIIFID = :P0"), {linea.toInt()}).toString(),
              pucCaja + QStringLiteral("+"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Cuenta para Reporte Reporte de NIIF")), 1);
    EXPECT_TRUE(GlobalC().NoEditar);
    GlobalC().NoEditar = false;
    ASSERT_EQ(ds().recordCount(), 1);
    EXPECT_EQ(ds().field(QStringLiteral("codigo")).asString(), QStringLiteral("110505"));
    EXPECT_FALSE(ds().field(QStringLiteral("nombre")).asString().isEmpty());

    // A changed row is written by its own statement; nothing is left to apply.
    forma.cajas[QStringLiteral("EdcodPuc")] = QStringLiteral("1105");
    ds().edit();
    ds().post();
    EXPECT_EQ(valor(QStringLiteral("SELECT PUCID FROM REPUCREPNIIF WHERE DEREPNIIFID = :P0"), {linea.toInt()}).toString(), pucOtra);
    EXPECT_EQ(ds().field(QStringLiteral("codigo")).asString(), QStringLiteral("1105"));

    dialogs().answerConfirm(true, QStringLiteral("Eliminar Cuenta"));
    ds().remove();
    EXPECT_EQ(filas(linea), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Cuenta No. 1105")), 1);
}

TEST_F(PruebaCuentasNiif, FormListsTheLinesAccountsAndAddsOneTypedAsAUserWould)
{
    qtApp();
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO REPUCREPNIIF (DEREPNIIFID, PUCID, OPERAC) VALUES (?, ?, '+')"),
                              {otra.toInt(), pucCaja.toInt()});
    masters::TCuentaInforNIIF f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.Abrir(linea);
    processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cuentas Detalle Informes NIIF"));
    EXPECT_EQ(ds().recordCount(), 0);  // the other line's account is not listed
    if (f.vistaGrid())
        f.btnListaClick();

    f.DBNavigator()->btnClick(ui::DBNavigator::Insert);
    ASSERT_EQ(ds().state(), db::DataSetState::Insert);
    auto* cuenta = f.findChild<QLineEdit*>(QStringLiteral("EdcodPuc"));
    cuenta->setFocus();
    QTest::keyClicks(cuenta, QStringLiteral("110505"));
    QTest::keyClick(cuenta, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(ds().state(), db::DataSetState::Browse) << dialogs().dump().toStdString();
    EXPECT_EQ(filas(linea), 1);
    EXPECT_EQ(ds().recordCount(), 1);
    EXPECT_EQ(cuenta->text(), QStringLiteral("110505"));
    EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("lbnombre"))->text().isEmpty());
    GlobalC().NoEditar = false;

    // Search by account code: a prefix finds it; nothing found keeps the list with the warning.
    f.EdBuscar()->setText(QStringLiteral("1105"));
    f.bbtnBuscarClick();
    EXPECT_EQ(ds().recordCount(), 1);
    f.EdBuscar()->setText(QStringLiteral("2"));
    f.bbtnBuscarClick();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Cuenta no Encontrada!!!")));
    EXPECT_EQ(ds().recordCount(), 1);
    EXPECT_EQ(f.descripcionFiltro(), QStringLiteral("CODIGO = 1105"));
    f.close();
}
