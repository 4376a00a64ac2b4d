#include "masters/CompanerosTerceros.h"

#include "masters/Masters.h"
#include "sales/PruebaVentas.h"

#include "db/Error.h"

#include <gtest/gtest.h>

namespace {

using testsupport::auditorias;
using testsupport::insertar;
using testsupport::valor;

class Companeros : public PruebaVentas {
protected:
    void SetUp() override
    {
        masters::registrar();
        PruebaVentas::SetUp();
        GlobalC().SucursalActual = 1;
        GlobalC().PeriodoActual = QStringLiteral("03");
    }
    long long tercero(const char* nit, const char* nombre = "SUSCRIPTOR")
    {
        return insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                        {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE"), QStringLiteral("SN_SUSPEND")},
                        {QLatin1String(nit), QLatin1String(nit), QLatin1String(nombre), QStringLiteral("N")})
            .toLongLong();
    }
    void sede(long long terid, int numero)
    {
        exec(QStringLiteral("INSERT INTO DETERSUC (TERID, CIUDAD, SEDE) VALUES (?, 'X', ?)"), {terid, numero});
    }
};

TEST_F(Companeros, BranchNumberProposal)
{
    const long long a = tercero("A1");
    const long long b = tercero("B1");
    EXPECT_EQ(companeros::ProponerSede(a), 1);
    sede(a, 1);
    EXPECT_EQ(companeros::ProponerSede(a), 2);
    sede(a, 2);
    EXPECT_EQ(companeros::ProponerSede(a), 3);
    sede(a, 7);
    EXPECT_EQ(companeros::ProponerSede(a), 8);
    // Another third party's branches do not count.
    EXPECT_EQ(companeros::ProponerSede(b), 1);
}

// Executed sales per month: posted invoices less posted returns of the seller, every branch and year.
TEST_F(Companeros, SalesBudgetAgainstExecutedSales)
{
    const long long vendedor = tercero("V1", "VENDEDOR");
    const int a = articulo(QStringLiteral("ART1"));
    const auto venta = [&](const char* codcomp, int mes, double precio, double cant, bool asentada, int sucid = 1) {
        const int k = documento(QLatin1String(codcomp), QString::number(mes * 100 + int(precio)), QDate(2026, mes, 10), asentada);
        exec(QStringLiteral("UPDATE KARDEX SET VENDEDOR = ?, SUCID = ? WHERE KARDEXID = ?"), {vendedor, sucid, k});
        const int l = linea(k, a, 1, cant);
        exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOBASE = ?, DAJUSTEBASE = 1 WHERE DEKARDEXID = ?"), {precio, l});
    };
    venta("FV", 1, 99, 2, true);      // (99 + 1) x 2 = 200
    venta("FV", 1, 49, 1, true, 2);   // another branch counts: 50
    venta("FV", 1, 999, 1, false);    // not posted: nothing
    venta("FV", 2, 9, 1, true);       // 10
    venta("DV", 2, 29, 1, true);      // -30: the returns exceed the sales
    venta("FC", 3, 999, 1, true);     // purchases are not sales
    const std::array<double, 12> e = companeros::EjecutadoVendedor(vendedor);
    EXPECT_DOUBLE_EQ(e[0], 250);
    EXPECT_DOUBLE_EQ(e[1], -20);
    EXPECT_DOUBLE_EQ(e[2], 0);
    for (int m = 1; m <= 12; ++m)
        EXPECT_DOUBLE_EQ(companeros::EjecutadoMes(vendedor, m), e[m - 1]) << m;

    EXPECT_EQ(companeros::TextoEjecutado(1234567.5), QStringLiteral("1,234,567.50"));
    EXPECT_EQ(companeros::TextoPorcentaje(250, 1000), QStringLiteral("25.00 %"));
    EXPECT_EQ(companeros::TextoPorcentaje(250, 0), QStringLiteral("0.00 %"));
    EXPECT_EQ(companeros::TextoPorcentaje(-20, 100), QStringLiteral("-20.00 %"));
    EXPECT_EQ(companeros::TextoPorcentaje(0, 1000), QStringLiteral("0.00 %"));

    // A seller without an extension row gets one; the budget reads back.
    std::array<double, 12> p{};
    p[0] = 1000;
    p[11] = 5;
    companeros::GrabarPresupuesto(vendedor, p);
    EXPECT_EQ(companeros::LeerPresupuesto(vendedor), p);
    p[0] = 0;
    companeros::GrabarPresupuesto(vendedor, p);
    EXPECT_EQ(companeros::LeerPresupuesto(vendedor)[0], 0);
}

TEST_F(Companeros, ServiceReadingsInsertThenUpdate)
{
    const long long t = tercero("S1");
    std::array<QString, 13> v;
    v[0] = QStringLiteral("100");
    v[3] = QStringLiteral("130.5");
    EXPECT_FALSE(companeros::GrabarLecturas(t, v));  // inserted
    std::array<QString, 13> leido = companeros::LeerLecturas(t);
    EXPECT_EQ(leido[0], QStringLiteral("100"));
    EXPECT_EQ(leido[3], QStringLiteral("130.5"));
    EXPECT_TRUE(leido[1].isEmpty());
    v[3].clear();
    v[12] = QStringLiteral("200");
    EXPECT_TRUE(companeros::GrabarLecturas(t, v));  // updated
    leido = companeros::LeerLecturas(t);
    EXPECT_TRUE(leido[3].isEmpty());
    EXPECT_EQ(leido[12], QStringLiteral("200"));
    // A reading that is not a number writes nothing.
    v[0] = QStringLiteral("ABC");
    EXPECT_THROW(companeros::GrabarLecturas(t, v), db::Error);
    EXPECT_EQ(companeros::LeerLecturas(t)[0], QStringLiteral("100"));
}

class SuspensionesTercero : public Companeros {
protected:
    void SetUp() override
    {
        Companeros::SetUp();
        motivo = insertar(QStringLiteral("MOTIVODEV"), QStringLiteral("MOTIVODEVID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")},
                          {QStringLiteral("M1"), QStringLiteral("FALTA DE PAGO")})
                     .toLongLong();
        terid = tercero("777");
        // A service: posting stamps it without stock.
        matid = articulo(QStringLiteral("RECON"), QStringLiteral("N"), grupo(QStringLiteral("00.01")));
    }
    companeros::Suspension suspension(bool suspender, const QDate& fecha, bool cargo = false)
    {
        companeros::Suspension s;
        s.terid = terid;
        s.suspender = suspender;
        s.fecha = fecha;
        s.motivo = QStringLiteral("M1");
        s.lectura = QStringLiteral("1234");
        s.observacion = QStringLiteral("SIN PAGO");
        if (cargo)
            s.cargo = companeros::CargoServicio{QStringLiteral("01"), QStringLiteral("RECON"), 25000.5};
        return s;
    }
    int cuenta(const char* tabla)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)).toInt();
    }
    long long motivo = 0, terid = 0;
    int matid = 0;
};

TEST_F(SuspensionesTercero, SuspendThenReinstate)
{
    EXPECT_FALSE(companeros::LeerUltimaSuspension(terid).existe);
    EXPECT_EQ(companeros::TextoInformativo(companeros::LeerUltimaSuspension(terid)), QString());
    ASSERT_TRUE(companeros::RegistrarSuspension(suspension(true, QDate(2024, 3, 15))).ok);
    EXPECT_EQ(valor(QStringLiteral("SELECT SN_SUSPEND FROM TERCEROS WHERE TERID = :P0"), {terid}).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FECSUSPEND FROM TERCEROSSELF WHERE TERID = :P0"), {terid}).toDate(), QDate(2024, 3, 15));
    companeros::UltimaSuspension u = companeros::LeerUltimaSuspension(terid);
    EXPECT_EQ(u.estado, QStringLiteral("S"));
    EXPECT_EQ(u.lectura, QStringLiteral("1234"));
    EXPECT_EQ(companeros::TextoInformativo(u), QStringLiteral("SUSPENDIDO el 15/03/2024 por Motivo: M1"));
    EXPECT_EQ(auditorias(QStringLiteral("15/03/2024 Suspender por Motivo: M1 a Tercero: 777")), 1);

    ASSERT_TRUE(companeros::RegistrarSuspension(suspension(false, QDate(2024, 4, 2))).ok);
    EXPECT_EQ(valor(QStringLiteral("SELECT SN_SUSPEND FROM TERCEROS WHERE TERID = :P0"), {terid}).toString(), QStringLiteral("N"));
    EXPECT_TRUE(valor(QStringLiteral("SELECT FECSUSPEND FROM TERCEROSSELF WHERE TERID = :P0"), {terid}).isNull());
    EXPECT_EQ(companeros::LeerUltimaSuspension(terid).estado, QStringLiteral("R"));
    EXPECT_EQ(cuenta("HISTOSUSP"), 2);

    // The observation edit touches only the latest row.
    EXPECT_TRUE(companeros::GrabarObservacionUltima(terid, QStringLiteral("RECONECTADO")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM HISTOSUSP WHERE OBSERVACION = 'SIN PAGO'")).toInt(), 1);
    EXPECT_EQ(companeros::LeerUltimaSuspension(terid).observacion, QStringLiteral("RECONECTADO"));

    // An unknown reason writes nothing.
    companeros::Suspension s = suspension(true, QDate(2024, 5, 1));
    s.motivo = QStringLiteral("ZZ");
    EXPECT_FALSE(companeros::RegistrarSuspension(s).ok);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Motivo no Existe")));
    EXPECT_EQ(cuenta("HISTOSUSP"), 2);
}

TEST_F(SuspensionesTercero, ChargeWithoutTheSalesEngineWritesNothing)
{
    auto motor = GlobalC().Motores.AsentarVenta;
    GlobalC().Motores.AsentarVenta = nullptr;
    EXPECT_FALSE(companeros::RegistrarSuspension(suspension(true, QDate(2024, 3, 15), true)).ok);
    GlobalC().Motores.AsentarVenta = motor;
    EXPECT_EQ(cuenta("HISTOSUSP"), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'FV'")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT SN_SUSPEND FROM TERCEROS WHERE TERID = :P0"), {terid}).toString(), QStringLiteral("N"));
}

TEST_F(SuspensionesTercero, AFailingLineLeavesNothing)
{
    exec(QStringLiteral("CREATE EXCEPTION E_PRUEBA_LINEA 'linea rechazada'"));
    exec(QStringLiteral("CREATE TRIGGER T_PRUEBA_LINEA FOR DEKARDEX ACTIVE BEFORE INSERT POSITION 0 AS "
                        "BEGIN EXCEPTION E_PRUEBA_LINEA; END"));
    const QString antes = TGlobalC::SiguienteConsecutivo(bd(), 1, QStringLiteral("FV"), QStringLiteral("01"));
    EXPECT_FALSE(companeros::RegistrarSuspension(suspension(true, QDate(2024, 3, 15), true)).ok);
    EXPECT_TRUE(dialogs().shown(dialogs::Kind::Warning, QStringLiteral("El Detalle con el Articulo ")));
    EXPECT_TRUE(dialogs().shown(dialogs::Kind::Warning, QStringLiteral(" de la Factura con N° ") + antes));
    EXPECT_EQ(cuenta("HISTOSUSP"), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'FV'")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT SN_SUSPEND FROM TERCEROS WHERE TERID = :P0"), {terid}).toString(), QStringLiteral("N"));
    EXPECT_EQ(TGlobalC::SiguienteConsecutivo(bd(), 1, QStringLiteral("FV"), QStringLiteral("01")), antes);
}

// The charge invoice is written with the history and posted through the sales engine.
TEST_F(SuspensionesTercero, ChargeInvoiceIsWrittenAndPosted)
{
    ASSERT_TRUE(GlobalC().Motores.AsentarVenta);
    const QString numero = TGlobalC::SiguienteConsecutivo(bd(), 1, QStringLiteral("FV"), QStringLiteral("01"));
    const companeros::ResultadoSuspension r = companeros::RegistrarSuspension(suspension(true, QDate(2026, 3, 15), true));
    ASSERT_TRUE(r.ok);
    ASSERT_GT(r.kardexid, 0);
    EXPECT_EQ(r.numero, numero);
    EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM KARDEX WHERE KARDEXID = :P0"), {r.kardexid}).toString(), QStringLiteral("03"));
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERV FROM KARDEX WHERE KARDEXID = :P0"), {r.kardexid}).toString(),
              QStringLiteral(" FACTURA - SUSPENSION DEL SERVICIO "));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PARCVTA FROM DEKARDEX WHERE KARDEXID = :P0"), {r.kardexid}).toDouble(), 25000.5);
    EXPECT_EQ(cuenta("HISTOSUSP"), 1);
    // The number was claimed with the invoice.
    EXPECT_EQ(TGlobalC::SiguienteConsecutivo(bd(), 1, QStringLiteral("FV"), QStringLiteral("01")),
              TGlobalC::IncrementarConsecutivo(numero));
    EXPECT_EQ(r.asentada, !valor(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = :P0"), {r.kardexid}).isNull());
    EXPECT_TRUE(r.asentada) << dialogs().dump().toStdString();
    bool ok = false;
    EXPECT_DOUBLE_EQ(companeros::LeerValorCargo(QStringLiteral("25,000.50"), &ok), 25000.5);
    EXPECT_TRUE(ok);
}

// ------------------------------------------------------------------ identity card

struct CasoCedula {
    const char* nombre;
    QString trama;
    bool ok;
    const char *cedula, *ap1, *ap2, *n1, *n2, *sexo, *fecha, *rh;
};

TEST(CompanerosCedula, FixedFrames)
{
    // Short frame: no marker, the data after the second comma; fields from position 12.
    const QString corta = QStringLiteral("X,Y,0079123456XPEREZ,GOMEZ,JUAN,CARLOS,0M0198000500722222222A+");
    // Long frame: the marker, 43 characters after it, 80 kept, fields from position 11.
    const QString relleno = QString(40, QLatin1Char('9'));
    const QString larga = QStringLiteral("ABCMSGGET") + QString(43 - 1, QLatin1Char('Z')) +
                          QStringLiteral("0012345678LOPEZ,DIAZ,ANA,0F0199901203199999999AB") + QChar(0x00A8) + relleno;
    const CasoCedula casos[] = {
        {"short", corta, true, "0079123456", "PEREZ", "GOMEZ", "JUAN", "CARLOS", "M", "07/05/1980", "A+"},
        {"long", larga, true, "0012345678", "LOPEZ", "DIAZ", "ANA", "", "F", "31/12/1999", "AB+"},
        {"spaces and case", QStringLiteral("x,y,0079123456xperez ,gomez,juan,carlos,0m0198000500722222222o") + QChar(0x00AD), true,
         "0079123456", "PEREZ", "GOMEZ", "JUAN", "CARLOS", "M", "07/05/1980", "O+"},
        {"minus by apostrophe", QStringLiteral("X,Y,0079123456XPEREZ,GOMEZ,JUAN,CARLOS,0M0198000500722222222A'"), true,
         "0079123456", "PEREZ", "GOMEZ", "JUAN", "CARLOS", "M", "07/05/1980", "A-"},
        {"bad date", QStringLiteral("X,Y,0079123456XPEREZ,GOMEZ,JUAN,CARLOS,0M0198001300722222222A+"), false, "", "", "", "", "",
         "", "", ""},
        {"missing field", QStringLiteral("X,Y,0079123456XPEREZ"), false, "", "", "", "", "", "", "", ""},
    };
    for (const CasoCedula& c : casos) {
        SCOPED_TRACE(c.nombre);
        const companeros::LecturaCedula l = companeros::LeerTramaFija(c.trama);
        EXPECT_EQ(l.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(l.mensaje, QString::fromLatin1(companeros::kMensajeCedulaFallida));
            continue;
        }
        EXPECT_EQ(l.cedula, QLatin1String(c.cedula));
        EXPECT_EQ(l.apellido1, QLatin1String(c.ap1));
        EXPECT_EQ(l.apellido2, QLatin1String(c.ap2));
        EXPECT_EQ(l.nombre1, QLatin1String(c.n1));
        EXPECT_EQ(l.nombre2, QLatin1String(c.n2));
        EXPECT_EQ(l.sexo, QLatin1String(c.sexo));
        EXPECT_EQ(l.fechaNac, QLatin1String(c.fecha));
        EXPECT_EQ(l.rh, QLatin1String(c.rh));
    }
}

TEST(CompanerosCedula, ConfigurableFrames)
{
    const QString campos = QStringLiteral("CODIGO,APELLIDO1,APELLIDO2,NOMBRE1,NOMBRE2,SEXO,FECHANAC,RH");
    companeros::LecturaCedula l =
        companeros::LeerTramaConfigurable(QStringLiteral("0079123456;PEREZ;GOMEZ;JUAN;CARLOS;M;19800507;O+"), QStringLiteral(";"), campos);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.cedula, QStringLiteral("0079123456"));
    EXPECT_EQ(l.nombre2, QStringLiteral("CARLOS"));
    EXPECT_EQ(l.fechaNac, QStringLiteral("07/05/1980"));
    EXPECT_EQ(l.rh, QStringLiteral("O+"));
    // Four values for five names: the second name is left empty.
    l = companeros::LeerTramaConfigurable(QStringLiteral("123\tPEREZ\tGOMEZ\tJUAN"), QStringLiteral("TAB"),
                                          QStringLiteral("CODIGO,APELLIDO1,APELLIDO2,NOMBRE1,NOMBRE2"));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.nombre1, QStringLiteral("JUAN"));
    EXPECT_TRUE(l.nombre2.isEmpty());
    l = companeros::LeerTramaConfigurable(QStringLiteral("123 PEREZ"), QStringLiteral("ESPACIO"), QStringLiteral("CODIGO,APELLIDO1"));
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(l.apellido1, QStringLiteral("PEREZ"));
    // Refusals.
    EXPECT_EQ(companeros::LeerTramaConfigurable(QStringLiteral("1,2"), QStringLiteral("#"), campos).mensaje,
              QStringLiteral("Debe ingresar Un Separador De Trama Valido"));
    EXPECT_EQ(companeros::LeerTramaConfigurable(QStringLiteral("1,2"), QStringLiteral(","), QStringLiteral("CODIGO,APELLIDO1,SEXO")).mensaje,
              QString::fromLatin1(companeros::kMensajeTramaDistinta));
    EXPECT_EQ(companeros::LeerTramaConfigurable(QStringLiteral("1,19801350"), QStringLiteral(","), QStringLiteral("CODIGO,FECHANAC")).mensaje,
              QString::fromLatin1(companeros::kMensajeTramaDistinta));
    EXPECT_EQ(companeros::LeerTramaConfigurable(QStringLiteral("1"), QStringLiteral(","), QStringLiteral(" ")).mensaje,
              QString::fromLatin1(companeros::kMensajeCedulaFallida));
}

} // namespace
