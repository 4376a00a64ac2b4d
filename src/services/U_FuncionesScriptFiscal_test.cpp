#include "services/U_FuncionesScriptFiscal.h"

#include "support/QtHarness.h"
#include "support/TestDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <gtest/gtest.h>

namespace {

QString bibliotecaFiscalPrueba()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libimpresora_fiscal_prueba.so"));
}

} // namespace

// The script functions reach the driver's exports with the arguments converted as the drivers
// expect; without a configured library they answer "not available" after a message.
TEST(FiscalScript, ArgumentsReachTheStandInDriver)
{
    testsupport::qtApp();
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope(dlg);
    QString configurada;
    services::FiscalScript fiscal([&](const QString& clave) {
        return clave == QLatin1String("GLIBFISCALBEMATECH") || clave == QLatin1String("GLIBFISCALHKA") ? configurada : QString();
    });
    script::Interpreter in;
    fiscal.registrar(in);
    auto correr = [&](const QString& cuerpo) {
        in.setSource(QStringLiteral("var R: String; s: String;\nbegin\n") + cuerpo + QStringLiteral("\nend."));
        EXPECT_TRUE(in.compile()) << in.errorMessage().toStdString();
        in.run();
        return in.variable(QStringLiteral("R")).toString();
    };

    // none configured
    EXPECT_EQ(correr(QStringLiteral("R := IntToStr(KVR_PR_Bematech_FI_LecturaX) + BoolToStr(KVR_PR_OPENFPCTRL('COM1'), True);")),
              QStringLiteral("0False"));
    EXPECT_TRUE(dlg.shown(dialogs::Kind::Warning, QStringLiteral("GLIBFISCALBEMATECH")));
    EXPECT_TRUE(dlg.shown(dialogs::Kind::Warning, QStringLiteral("GLIBFISCALHKA")));

    configurada = bibliotecaFiscalPrueba();
    ASSERT_TRUE(QFile::exists(configurada)) << configurada.toStdString();
    dlg.clear();
    EXPECT_EQ(correr(QStringLiteral(
                  "R := IntToStr(KVR_PR_Bematech_FI_VendeArticulo('001', 'Pan', 'T1', 'I', '2', 2, '1.50', '$', '0'))"
                  " + IntToStr(KVR_PR_Bematech_FI_EspacioEntreLineas(8))"
                  " + IntToStr(KVR_PR_Bematech_FI_NumeroSerie('x'))"
                  " + IntToStr(KVR_PR_Bematech_FI_SubTotal(s))"
                  " + BoolToStr(KVR_PR_OPENFPCTRL('COM1'), True) + BoolToStr(KVR_PR_OPENFPCTRL('COM9'), True)"
                  " + BoolToStr(KVR_PR_SENDCMD('I0X'), True);")),
              QStringLiteral("111-2TrueFalseTrue"));
    EXPECT_TRUE(dlg.noMessages());
    QLibrary lib(configurada);
    auto registro = reinterpret_cast<const char* (*)()>(lib.resolve("PruebaRegistro"));
    ASSERT_TRUE(registro);
    EXPECT_EQ(QString::fromLatin1(registro()),
              QStringLiteral("Vende(001,Pan,T1,I,2,2,1.50,$,0)Espacio(8)SerieSubTotalOpen(COM1)Open(COM9)Cmd(I0X)"));

    // an integer argument whose text is not a decimal integer ends the script
    EXPECT_THROW(correr(QStringLiteral("KVR_PR_Bematech_FI_ProgramaAlicuota('12', 'x');")), script::ScriptError);
    // an export the library lacks is reported and answers "not available"
    EXPECT_EQ(correr(QStringLiteral("R := IntToStr(KVR_PR_Bematech_FI_LecturaX);")), QStringLiteral("0"));
    EXPECT_TRUE(dlg.shown(dialogs::Kind::Warning, QStringLiteral("Bematech_FI_LecturaX")));
}
