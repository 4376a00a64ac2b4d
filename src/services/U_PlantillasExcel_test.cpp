#include "services/U_PlantillasExcel.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"

#include "sheet/SheetWriter.h"
#include "sheet/Workbook.h"

#include <QFile>

namespace {

class PlantillasExcel : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        GlobalC().NombreEmpresa = QStringLiteral("EMPRESA DEMO");
        GlobalC().RutaUsuario = dir();
        GlobalC().CarpetaPrograma = dir();
    }
    QVariant f(const char* nombre, const QStringList& args = {})
    {
        return services::plantillas::EjecutarFuncion(QLatin1String(nombre), args);
    }
};

TEST_F(PlantillasExcel, FuncionesVariablesYCuentas)
{
    db::Database& bd = DatosC().BDActual;
    const QVariant pucid = testsupport::valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = '110505.01'"));
    bd.execute(QStringLiteral("INSERT INTO SALCUENTAS (SUCID, AREADID, CENID, TERID, PUCID, TOTDB00, TOTCR01, TOTDB02) "
                              "VALUES (1, 1, 1, 1, ?, 100, 30, 7)"),
               {pucid});
    EXPECT_DOUBLE_EQ(f("KVR_VR_SaldoCuenta", {QStringLiteral("110505.01"), QStringLiteral("ene")}).toDouble(), 70);
    EXPECT_DOUBLE_EQ(f("KVR_VR_SaldoCuenta", {QStringLiteral("110505.01"), QStringLiteral("13")}).toDouble(), 77);
    EXPECT_DOUBLE_EQ(f("KVR_VR_MovimientoCuenta", {QStringLiteral("110505.01"), QStringLiteral("1"), QStringLiteral("DB-CR")}).toDouble(), -30);
    for (const char* p : {"14", "XX"})
        EXPECT_EQ(f("KVR_VR_SaldoCuenta", {QStringLiteral("110505.01"), QLatin1String(p)}).toString(),
                  QStringLiteral("***KVR_SaldoCuenta: Advertencia en parametro PERIODO: ") + QLatin1String(p));
    EXPECT_TRUE(f("KVR_VR_MovimientoCuenta", {QStringLiteral("110505.01"), QStringLiteral("1"), QStringLiteral("XY")})
                    .toString()
                    .startsWith(QStringLiteral("***KVR_NombreCuenta: Advertencia en parametro CUENTA-PERIODO")));

    // variables: "_NAME_" resolves, three underscores do not; the 101st name is refused
    f("KVR_VR_AsignarVariable", {QStringLiteral("CTA"), QStringLiteral("110505.01")});
    EXPECT_EQ(services::plantillas::LeerVariable(QStringLiteral("_CTA_")), QStringLiteral("110505.01"));
    EXPECT_EQ(services::plantillas::LeerVariable(QStringLiteral("_CTA_X_")), QStringLiteral("_CTA_X_"));
    EXPECT_FALSE(f("KVR_VR_NombreCuenta", {QStringLiteral("_CTA_")}).toString().isEmpty());
    for (int i = 0; i < 99; ++i)
        f("KVR_VR_AsignarVariable", {QStringLiteral("V%1").arg(i), QStringLiteral("x")});
    EXPECT_EQ(f("KVR_VR_AsignarVariable", {QStringLiteral("OTRA"), QStringLiteral("1")}).toString(),
              QStringLiteral("***Advertencia:  Variables: OTRA=1"));
    EXPECT_EQ(f("KVR_VR_AsignarVariable", {QStringLiteral("CTA"), QStringLiteral("2")}).toString(), QStringLiteral("2"));

    // library functions of the same names, and an unknown one
    EXPECT_EQ(f("kvr_ge_izq", {QStringLiteral("ABCDEF"), QStringLiteral("3")}).toString(), QStringLiteral("ABC"));
    EXPECT_EQ(f("KVR_GE_NOMEMP").toString(), QStringLiteral("EMPRESA DEMO"));
    EXPECT_TRUE(f("KVR_GE_NADA").toString().startsWith(QStringLiteral("***")));
    EXPECT_TRUE(f("KVR_BD_SQL", {QStringLiteral("9"), QStringLiteral("SELECT 1 FROM RDB$DATABASE")}).toString().startsWith(QStringLiteral("***")));
}

TEST_F(PlantillasExcel, LlenaUnaGuiaConFuncionesYFilasRepetidas)
{
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM ZONAS"));
    for (const char* z : {"Z1", "Z2", "Z3"})
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO ZONAS (CODIGO, NOMBRE) VALUES (?, ?)"),
                                  {QLatin1String(z), QStringLiteral("ZONA ") + QLatin1String(z)});
    const QString guia = dir() + QStringLiteral("/guia.xlsx");
    {
        auto w = sheet::openXlsx(guia);
        w->text(0, 0, QStringLiteral("<#KVR_GE_NOMEMP>"));
        w->text(0, 1, QStringLiteral("<#KVR_BD_SQL(1;SELECT CODIGO, NOMBRE FROM ZONAS ORDER BY CODIGO)>"));
        w->text(1, 0, QStringLiteral("Zona <#Tabla1.CODIGO>"));
        w->text(1, 1, QStringLiteral("<#Tabla1.NOMBRE>"));
        w->text(2, 0, QStringLiteral("Total"));
        w->text(2, 1, QStringLiteral("<#KVR_GE_REDONDEA(2.345;2)>"));
        w->text(2, 2, QStringLiteral("<#KVR_GE_DER((A3);2)>"));
        w->finish();
    }
    QString generado;
    ASSERT_TRUE(services::plantillas::GenerarReporteExcel(guia, QStringLiteral("salida.xlsx"), &generado))
        << dialogs().dump().toStdString();
    EXPECT_EQ(generado, dir() + QStringLiteral("/salida.xlsx"));
    sheet::Workbook w;
    ASSERT_TRUE(w.open(generado));
    const sheet::Workbook::Rows filas = w.readSheet(0);
    ASSERT_EQ(filas.size(), 5u);
    EXPECT_EQ(filas[0][0].toString(), QStringLiteral("EMPRESA DEMO"));
    EXPECT_EQ(filas[1][0].toString(), QStringLiteral("Zona Z1"));
    EXPECT_EQ(filas[3][1].toString(), QStringLiteral("ZONA Z3"));
    EXPECT_EQ(filas[4][0].toString(), QStringLiteral("Total"));
    EXPECT_EQ(filas[4][1].toString(), QStringLiteral("2.35"));
    EXPECT_EQ(filas[4][2].toString(), QStringLiteral("al"));  // the guide's cell A3, its last two letters

    // the legacy output and a missing guide
    ASSERT_TRUE(services::plantillas::GenerarReporteExcel(guia, QStringLiteral("salida.xls"), &generado));
    EXPECT_TRUE(QFile::exists(dir() + QStringLiteral("/salida.xls")));
    EXPECT_FALSE(services::plantillas::GenerarReporteExcel(QStringLiteral("nohay.xls"), QStringLiteral("x.xls")));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("No se encuentra el archivo nohay.xls ")));
}

} // namespace
