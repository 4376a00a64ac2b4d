#include "services/ui/U_ArchivosScript.h"

#include "script/Interpreter.h"
#include "support/TestDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The chosen file's name in capitals; only images and documents are loaded, with their extension.
TEST(ArchivosScript, PickersAnswerTheChosenFile)
{
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope(dlg);
    QTemporaryDir dir;
    for (const char* n : {"factura.Pdf", "nota.txt"}) {
        QFile f(dir.filePath(QLatin1String(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(n);
    }
    auto anterior = services::DialogoAbrirArchivoScript();
    std::optional<QString> respuesta;
    services::DialogoAbrirArchivoScript() = [&](const QString&, const QString&) { return respuesta; };
    script::Interpreter in;
    services::RegistrarArchivosScript(in);
    auto correr = [&](const char* cuerpo) {
        in.setSource(QStringLiteral("var R: String;\nbegin\n") + QString::fromUtf8(cuerpo) + QStringLiteral("\nend."));
        EXPECT_TRUE(in.compile());
        in.run();
        return in.variable(QStringLiteral("R")).toString();
    };
    respuesta = dir.filePath(QStringLiteral("factura.Pdf"));
    EXPECT_EQ(correr("R := KVR_GE_CargarArchivo('Archivo', '*.pdf');"), QStringLiteral("FACTURA.PDF"));
    EXPECT_EQ(services::ArchivoCargado().extension, QStringLiteral(".PDF"));
    EXPECT_EQ(services::ArchivoCargado().contenido, QByteArray("factura.Pdf"));
    EXPECT_EQ(correr("R := KVR_GE_AbrirRuta('Archivo', '*.*');"), dir.filePath(QStringLiteral("factura.Pdf")).toUpper());

    respuesta = dir.filePath(QStringLiteral("nota.txt"));
    EXPECT_EQ(correr("R := KVR_GE_CargarArchivo('Archivo', '*.*');"), QString());
    EXPECT_TRUE(dlg.shownExactly(dialogs::Kind::Warning, QStringLiteral("Formato de archivo no valido")));
    EXPECT_EQ(services::ArchivoCargado().extension, QStringLiteral(".PDF"));  // the earlier content stays

    respuesta.reset();
    EXPECT_EQ(correr("R := 'x' + KVR_GE_AbrirRuta('Archivo', '*.*');"), QStringLiteral("x"));
    services::DialogoAbrirArchivoScript() = anterior;
}
