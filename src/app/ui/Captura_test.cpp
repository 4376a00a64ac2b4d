#include "app/ui/Captura.h"

#include "support/QtHarness.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every form the tool offers comes out as a picture of the form (not a blank one) over the demo
// company made once in one folder; the main form and the master take the size asked for.
TEST(Captura, EveryFormComesOutAsAPicture)
{
    testsupport::qtApp();
    QTemporaryDir dir;
    qputenv("CONTABLE_CARPETA_TRABAJO", QFile::encodeName(dir.path()));
    const QString demo = dir.filePath("demo");
    for (const QString& forma : app::formasCaptura()) {
        const QString png = dir.filePath(forma + ".png");
        ASSERT_EQ(app::Captura(forma, png, demo, QSize(900, 640)), 0) << qPrintable(forma);
        QImage img(png, "PNG");
        ASSERT_FALSE(img.isNull()) << qPrintable(forma);
        if (forma == "principal" || forma == "maestra") {
            EXPECT_EQ(img.size(), QSize(900, 640)) << qPrintable(forma);
        }
        QSet<QRgb> colores;
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3)
                colores.insert(img.pixel(x, y));
        EXPECT_GT(colores.size(), 3) << qPrintable(forma);
    }
    qunsetenv("CONTABLE_CARPETA_TRABAJO");

    EXPECT_EQ(app::Captura("nada", dir.filePath("nada.png"), demo), 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("nada.png")));
    for (const char* forma : {"login", "sucper", "principal", "maestra"})
        EXPECT_TRUE(app::usoCaptura().contains(forma));
}

} // namespace
