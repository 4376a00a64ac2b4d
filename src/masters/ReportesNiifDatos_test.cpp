#include "masters/ReportesNiifDatos.h"

#include "masters/DatosNiif.h"
#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <gtest/gtest.h>

using namespace testsupport;
using dialogs::Kind;

namespace {

class DatosReportesNiif : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        reportes().close();
        reportes().setCommandText(QStringLiteral("select REPORTID,CODIGOREP,DESCRIPCION,FECHA,TIPONIIF FROM REPORTENIIF"));
        reportes().open();
    }
    void TearDown() override
    {
        lineas().close();
        reportes().close();
        GlobalC().NoEditar = false;
        ServicesFixture::TearDown();
    }
    static db::DataSet& reportes() { return masters::DatosNiif().TReporteNIIF; }
    static db::DataSet& lineas() { return masters::DatosNiif().TDereporteNIIF; }
    void nuevoReporte(const char* codigo)
    {
        reportes().append();
        reportes().field(QStringLiteral("CODIGOREP")).setValue(QLatin1String(codigo));
        reportes().field(QStringLiteral("DESCRIPCION")).setValue(QStringLiteral("BALANCE"));
        reportes().field(QStringLiteral("TIPONIIF")).setValue(QStringLiteral("S"));
        EXPECT_THROW(reportes().post(), db::Abort);  // inserted by statement, or refused
    }
    // A line typed with the form's controls: kind boxes and the current/non-current class.
    void nuevaLinea(const char* item, const char* formula, bool calcula, bool acumula, int cna)
    {
        forma.marcados.clear();
        if (calcula)
            forma.marcados.insert(QStringLiteral("chkCalcula"));
        if (acumula)
            forma.marcados.insert(QStringLiteral("chkacumula"));
        forma.combos[QStringLiteral("cmbcna")] = cna;
        lineas().append();
        lineas().field(QStringLiteral("ITEM")).setValue(QLatin1String(item));
        lineas().field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("LINEA ") + QLatin1String(item));
        lineas().field(QStringLiteral("CALCULO")).setValue(QLatin1String(formula));
        EXPECT_THROW(lineas().post(), db::Abort);
    }
    FormaPrueba forma{QStringLiteral("TReportesNIIF")};
};

} // namespace

TEST_F(DatosReportesNiif, ReportCodesAreUniqueAndLinesCheckTheirItemsAndFormula)
{
    nuevoReporte("001");
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Reporte de NIIF No. 001")), 1);
    nuevoReporte("001");
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Reporte 001  Ya Existe!!!")));
    EXPECT_EQ(forma.focos.value(0), QStringLiteral("EdCampo1"));
    reportes().cancel();
    ASSERT_TRUE(reportes().locate(QStringLiteral("CODIGOREP"), QStringLiteral("001")));
    lineas().open();

    struct Caso {
        const char* item;
        const char* formula;
        bool calcula, acumula;
        int cna;
        const char* aviso;  // "" = saved
        Kind tipo;
    };
    const Caso casos[] = {
        {"A1", "", false, true, 0, "", Kind::Warning},
        {"A2", "", false, false, 1, "", Kind::Warning},
        {"A1", "", false, false, 2, "Item A1  Ya Existe!!!", Kind::Warning},
        {"B3", "(A1+A2)-B9", true, false, 2, "Item B9 no Existe!!!", Kind::Plain},
        // The blanks belong to the codes: " A2" names no line.
        {"B3", "(A1 + A2)", true, false, 2, "Item  A2 no Existe!!!", Kind::Plain},
        {"B3", "(A1+A2)-A1", true, false, 2, "", Kind::Warning},
        {"B4", "NADA", false, false, -1, "", Kind::Warning},  // a formula is checked only on a calculated line
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.item) + " " + c.formula);
        dialogs().clear();
        forma.focos.clear();
        nuevaLinea(c.item, c.formula, c.calcula, c.acumula, c.cna);
        if (*c.aviso) {
            EXPECT_TRUE(dialogs().shownExactly(c.tipo, QString::fromUtf8(c.aviso))) << dialogs().dump().toStdString();
            lineas().cancel();
        }
    }
    const QString reportid = reportes().field(QStringLiteral("REPORTID")).asString();
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(ITEM || '/' || COALESCE(CALCULA, '-') || COALESCE(ACUMULA, '-') || COALESCE(CNA, '-'), ' ') "
                                   "FROM (SELECT * FROM DEREPORTENIIF WHERE REPORTID = :P0 ORDER BY ITEM)"),
                    {reportid.toInt()})
                  .toString(),
              QStringLiteral("A1/-SC A2/--N B3/S-T B4/---"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Item para Reporte NIIF No. 001")), 4);

    // Deleting the report takes the accounts of its lines with it.
    const QString a1 = valor(QStringLiteral("SELECT DEREPNIIFID FROM DEREPORTENIIF WHERE REPORTID = :P0 AND ITEM = 'A1'"),
                             {reportid.toInt()}).toString();
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO REPUCREPNIIF (DEREPNIIFID, PUCID, OPERAC) "
                                             "SELECT ?, PUCID, '+' FROM PLANCUENTAS WHERE CODIGO = '1105'"),
                              {a1.toInt()});
    lineas().close();
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Reporte"));
    reportes().remove();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM REPORTENIIF")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM REPUCREPNIIF")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEREPORTENIIF")).toInt(), 0);
}
