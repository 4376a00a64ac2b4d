#include "sales/ui/U_Ventas.h"
#include "sales/ui/PruebaFormaVentas.h"

#include "sales/PruebaVentas.h"
#include "sales/U_DatosF.h"

#include "support/QtHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using dialogs::Kind;
using N = ui::DBNavigator;

namespace {

// Invoices in two periods of fiscal year 2026; the list's period is March.
class BusquedaVentas : public PruebaFormaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        sesion(QStringLiteral("03"));
        GlobalC().AnoFiscal = 2026;
        operaciones({"641", "642", "644"});
        exec(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO, FORMAPAGO) VALUES ('FV', 'PREFIJO', 'CO')"));
        const auto tercero = [](const char* nit, const char* nombre) {
            return testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                         {QStringLiteral("NIT"), QStringLiteral("NOMBRE"), QStringLiteral("INACTIVO")},
                                         {QLatin1String(nit), QLatin1String(nombre), QStringLiteral("N")})
                .toInt();
        };
        zeta = tercero("900", "ZETA SA");
        alfa = tercero("800", "ALFA LTDA");
        marzo7 = factura(QStringLiteral("17"), QDate(2026, 3, 7), zeta, alfa);
        marzo9 = factura(QStringLiteral("18"), QDate(2026, 3, 9), alfa, alfa);
        febrero = factura(QStringLiteral("19"), QDate(2026, 2, 7), zeta, zeta);
    }
    int factura(const QString& numero, const QDate& fecha, int cliente, int despachar)
    {
        const int k = documento(QStringLiteral("FV"), numero, fecha, false, QStringLiteral("FV"));
        exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ?, DESPACHAR_A = ?, FORMAPAGO = 'CO' WHERE KARDEXID = ?"),
             {cliente, despachar, k});
        return k;
    }
    void abrir()
    {
        abrirForma([] { return QDate(2026, 3, 9); });
    }
    // The ids of the listed invoices, in list order.
    QList<int> buscar(int campo, const QString& texto, int periodo = 1)
    {
        form->cboxPeriodo()->setCurrentIndex(periodo);
        form->cboxBuscar()->setCurrentIndex(campo);
        form->cboxBuscarClick();
        form->EdBuscar()->setText(texto);
        form->bbtnBuscarClick();
        return ids();
    }
    QList<int> ids()
    {
        db::DataSet& v = DatosF().TVentas;
        QList<int> r;
        const int f = v.fieldIndex(QStringLiteral("KARDEXID"));
        for (int i = 0; i < v.recordCount(); ++i)
            r << v.value(i, f).toInt();
        return r;
    }

    int zeta = 0, alfa = 0, marzo7 = 0, marzo9 = 0, febrero = 0;
};

} // namespace

TEST_F(BusquedaVentas, SearchesByEachFieldWithBoundTextAndThePeriod)
{
    abrir();
    struct Caso {
        int campo;
        const char* texto;
        int periodo;  // 0 all periods, 1 current
        QList<int> esperado;
    } casos[] = {
        {0, "FV1", 1, {marzo7, marzo9}},        // prefix+number starts with, period kept
        {0, "FV1", 0, {marzo7, marzo9, febrero}},
        {1, "18", 1, {marzo9}},
        {2, "7", 1, {marzo7}},                  // a day of the current period and fiscal year
        {2, "07/02/2026", 0, {febrero}},         // a full date as typed
        {3, "ZETA", 0, {marzo7, febrero}},
        {4, "8", 1, {marzo9}},
        {5, "ALFA", 1, {marzo9, marzo7}},       // ship-to, ordered by the customer's name
        {0, "*", 1, {marzo7, marzo9}},          // "*" drops the search, keeps the period
        {3, "%ETA", 1, {marzo7}},               // "%" typed is a wildcard
    };
    for (const Caso& c : casos) {
        const QString texto = QLatin1String(c.texto);
        EXPECT_EQ(buscar(c.campo, texto, c.periodo), c.esperado) << c.campo << " " << c.texto;
    }
    EXPECT_FALSE(dialogs().texts(Kind::Warning).contains(QStringLiteral("Venta no Encontrada!!!")));

    // GFTODOSPERIODOS: a search ignores the period, "*" does not
    setSetting(QStringLiteral("GFTODOSPERIODOS"), QStringLiteral("S"));
    EXPECT_EQ(buscar(3, QStringLiteral("ZETA")), (QList<int>{marzo7, febrero}));
    EXPECT_EQ(buscar(0, QStringLiteral("*")), (QList<int>{marzo7, marzo9}));
}

TEST_F(BusquedaVentas, NothingFoundKeepsThePreviousListAndTitle)
{
    abrir();
    EXPECT_EQ(buscar(3, QStringLiteral("ZETA"), 0), (QList<int>{marzo7, febrero}));
    ASSERT_TRUE(form->vistaGrid());
    EXPECT_EQ(form->lbltitulo()->text(), QStringLiteral("Modo Filtrado: NOMBRE='ZETA'.  TODOS LOS PERIODOS"));
    // quotes and SQL in the text only fail to match
    EXPECT_EQ(buscar(3, QStringLiteral("X' OR '1'='1"), 0), (QList<int>{marzo7, febrero}));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Venta no Encontrada!!!")));
    EXPECT_EQ(form->TextoFiltro(), QStringLiteral("NOMBRE='ZETA'"));
    EXPECT_EQ(form->ConsultaActual(), DatosF().TVentas.commandText());
    // a ship-to search keeps the description
    EXPECT_EQ(buscar(5, QStringLiteral("ZETA"), 0), (QList<int>{febrero}));
    EXPECT_EQ(form->TextoFiltro(), QStringLiteral("NOMBRE='ZETA'"));
}

TEST_F(BusquedaVentas, NavigatorRefusesPostedPrintedForeignAndClosedPeriodInvoices)
{
    abrir();
    buscar(0, QStringLiteral("*"));
    db::DataSet& v = DatosF().TVentas;
    ASSERT_TRUE(v.locate(QStringLiteral("KARDEXID"), marzo7));
    exec(QStringLiteral("UPDATE KARDEX SET FECASENTAD = CURRENT_TIMESTAMP WHERE KARDEXID = ?"), {marzo7});
    EXPECT_FALSE(form->DBNavigator()->btnClick(N::Edit));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Factura Asentada. No se puede Modificar!!!")));
    EXPECT_FALSE(form->DBNavigatorBeforeAction(N::Delete));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Factura Asentada. No se puede eliminar!!!")));
    EXPECT_EQ(v.state(), db::DataSetState::Browse);

    ASSERT_TRUE(v.locate(QStringLiteral("KARDEXID"), marzo9));
    setSetting(QStringLiteral("GBLOQDOCXUSUARIO"), QStringLiteral("S"));
    exec(QStringLiteral("UPDATE KARDEX SET USUARIO = 'ANA' WHERE KARDEXID = ?"), {marzo9});
    v.refresh();
    ASSERT_TRUE(v.locate(QStringLiteral("KARDEXID"), marzo9));
    EXPECT_TRUE(form->DBNavigatorBeforeAction(N::Edit));  // ADMIN may
    addUser(QStringLiteral("PEDRO"), QString(), {QStringLiteral("641"), QStringLiteral("642")});
    loginAs(QStringLiteral("PEDRO"));
    EXPECT_FALSE(form->DBNavigatorBeforeAction(N::Edit));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Factura no corresponde al usuario.")));

    GlobalC().PeriodoActual = QStringLiteral("13");
    EXPECT_FALSE(form->DBNavigatorBeforeAction(N::Insert));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("No puede Insertar Facturas en este periodo.")));
}
