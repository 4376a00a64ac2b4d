#include "script/Value.h"
#include "services/ReporteGlobal.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/InformesPrueba.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using dialogs::Kind;

namespace {

struct PresentadorReportesScript : report::Presenter {
    std::vector<report::PreparedReport> vistos;
    int impresos = 0;
    bool conDialogo = false;
    void preview(const report::PreparedReport& r, const report::PreviewOptions&) override { vistos.push_back(r); }
    void print(const report::PreparedReport&, const report::PrintOptions& o) override
    {
        ++impresos;
        conDialogo = conDialogo || o.showDialog;
    }
};

class ReportesScript : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        testsupport::qtApp();
        connectCompany();
        TGlobalC& g = GlobalC();
        g.CarpetaPrograma = programa_.path();
        g.RutaUsuario = usuario_.path();
        QFile f(QDir(programa_.path()).filePath(QStringLiteral("Lista.fr3")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<contable-report><band type=\"MasterData\" dataset=\"Data\" height=\"5\">"
                "<text width=\"80\" height=\"5\">[vparRep3] [Data.FACTSERID]</text></band></contable-report>");
        f.close();
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO FACTSER (FACTSERID) VALUES (5)"));
    }
    bool correr(const QString& cuerpo)
    {
        DatosC().BDActual.execute(QStringLiteral("DELETE FROM SCRIPTS"));
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('REP', 'x', ?)"),
                                  {QStringLiteral("begin\n") + cuerpo + QStringLiteral("\nend.")});
        return GlobalC().EjecutarEvento(QStringLiteral("REP"));
    }

    QTemporaryDir programa_, usuario_;
    PresentadorReportesScript presentador_;
    report::ScopedPresenter instalado_{&presentador_};
};

} // namespace

TEST_F(ReportesScript, TemplatesFedFromWorkAreasWithReportParameters)
{
    // preview over area 5 with a parameter set in any case of its name
    ASSERT_TRUE(correr(QStringLiteral("KVR_PR_ParRep(3, 'hola'); KVR_PR_SQLReporte('SELECT FACTSERID FROM FACTSER');"
                                      "KVR_PR_Reporte('Lista.fr3');")));
    ASSERT_EQ(presentador_.vistos.size(), 1u);
    EXPECT_EQ(testsupport::textosInforme(presentador_.vistos[0]), QStringList{QStringLiteral("hola 5")});

    // straight to paper without the print dialog, and to a PDF in the user's folder
    ASSERT_TRUE(correr(QStringLiteral("KVR_BD_sql(6, 'SELECT FACTSERID FROM FACTSER'); KVR_PR_Reportetabla('Lista.fr3', False);"
                                      "KVR_PR_ReportetablaPDF('Lista.fr3', 'lista.pdf');")));
    EXPECT_EQ(presentador_.impresos, 1);
    EXPECT_FALSE(presentador_.conDialogo);
    QFile pdf(QDir(usuario_.path()).filePath(QStringLiteral("lista.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));

    // a parameter number outside 1 to 50 and a missing template stop the script
    EXPECT_THROW(correr(QStringLiteral("KVR_PR_ParRep(51, 'x');")), script::ScriptError);
    try {
        correr(QStringLiteral("KVR_PR_Reportetabla('NoHay.fr3', True);"));
        ADD_FAILURE() << "no abort";
    } catch (const script::ScriptError& e) {
        EXPECT_EQ(e.kind, QStringLiteral("EAbort"));
        EXPECT_TRUE(e.message.isEmpty());
    }
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No se encuentra el archivo NoHay.fr3")));
}

TEST_F(ReportesScript, TextPrintingWritesTheWorkFile)
{
    ASSERT_TRUE(correr(QStringLiteral("if KVR_PR_IniciarImp then begin KVR_PR_enfa; KVR_PR_N(1, 5, 'TOTAL'); KVR_PR_N2('fin'); end;")));
    const QString ruta = GlobalC().ArchivoTexto;
    GlobalC().CerrarArchivoTexto();
    QFile f(QDir(usuario_.path()).filePath(QStringLiteral("FteRep.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("pr_enfa()")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("fin")));
}
