#include "report/Template.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace report;

namespace {

void write(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QString failure(const QByteArray& xml)
{
    try {
        parseTemplate(xml, QString(), QStringLiteral("prueba.fr3"));
    } catch (const Error& e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(ReportTemplate, SavesAndReadsBackEveryAttribute)
{
    const QByteArray xml = R"(<contable-report version="1" name="Comprobante">
  <page size="Letter" orientation="landscape" left="5" top="6" right="7" bottom="8"/>
  <variable name="vtitulo" value="'Sin título'"/>
  <band type="GroupHeader" name="G" condition="Data.CODIGO" height="6" keep-together="true"/>
  <band type="MasterData" name="M" dataset="Data" height="[IIF(Data.VALOR > 0, 5, 0)]" can-grow="true" child="H" new-page-after="true">
    <text name="T" x="1" y="[2 * 2]" width="50" height="5" font="DejaVu Serif" size="11" bold="true" align="right" valign="middle"
          frame="left,bottom" frame-width="0.5" color="#ff0000" fill="#eeeeee" wrap="false" can-grow="true" format="#,##0.00"
          visible="[Data.VALOR &lt;&gt; 0]">Valor [Data.VALOR]</text>
    <line x="0" y="5" width="100" height="0" frame-width="0.3"/>
    <barcode x="60" width="30" height="10" symbology="ean13" show-text="false">[Data.EAN]</barcode>
    <qrcode x="90" width="10" height="10">[Data.CUFE]</qrcode>
    <picture x="0" width="10" height="10" source="field">[Data.FOTO]</picture>
    <chart width="50" height="30" label="[Data.NOMBRE]" band="M">[Data.VALOR]</chart>
  </band>
  <band type="Child" name="H" height="4"/>
  <band type="GroupFooter" name="GF" height="6"/>
</contable-report>)";
    const Template a = parseTemplate(xml);
    const Template b = parseTemplate(saveTemplate(a));
    for (const Template* t : {&a, &b}) {
        EXPECT_EQ(t->name, QStringLiteral("Comprobante"));
        EXPECT_TRUE(t->page.landscape);
        EXPECT_DOUBLE_EQ(t->page.pageWidth(), 279.4);
        EXPECT_DOUBLE_EQ(t->page.bottom, 8);
        ASSERT_EQ(t->variables.size(), 1u);
        EXPECT_EQ(t->variables[0].value, QStringLiteral("'Sin título'"));
        ASSERT_EQ(t->bands.size(), 4u);
        const Band& m = t->bands[1];
        EXPECT_EQ(m.type, BandType::MasterData);
        EXPECT_EQ(m.height.expression, QStringLiteral("IIF(Data.VALOR > 0, 5, 0)"));
        EXPECT_TRUE(m.canGrow && m.newPageAfter);
        EXPECT_EQ(m.child, QStringLiteral("H"));
        EXPECT_TRUE(t->bands[0].keepTogether);
        EXPECT_EQ(t->bands[0].condition, QStringLiteral("Data.CODIGO"));
        ASSERT_EQ(m.objects.size(), 6u);
        const ReportObject& o = m.objects[0];
        EXPECT_EQ(o.y.expression, QStringLiteral("2 * 2"));
        EXPECT_EQ(o.fontFamily, QStringLiteral("DejaVu Serif"));
        EXPECT_TRUE(o.bold);
        EXPECT_EQ(o.align, Qt::AlignRight | Qt::AlignVCenter);
        EXPECT_EQ(o.frame, FrameLeft | FrameBottom);
        EXPECT_EQ(o.color, QColor(Qt::red));
        EXPECT_FALSE(o.wordWrap);
        EXPECT_EQ(o.displayFormat, QStringLiteral("#,##0.00"));
        EXPECT_EQ(o.visible, QStringLiteral("Data.VALOR <> 0"));
        EXPECT_EQ(o.text, QStringLiteral("Valor [Data.VALOR]"));
        EXPECT_EQ(m.objects[2].symbology, QStringLiteral("ean13"));
        EXPECT_FALSE(m.objects[2].showText);
        EXPECT_EQ(m.objects[3].kind, ObjectKind::QRCode);
        EXPECT_EQ(m.objects[4].source, QStringLiteral("field"));
        EXPECT_EQ(m.objects[5].label, QStringLiteral("[Data.NOMBRE]"));
    }
}

TEST(ReportTemplate, RefusesOtherFormatsAndBadContentNamingTheFile)
{
    EXPECT_EQ(failure("<?xml version=\"1.0\"?><OtroReporte Version=\"4\"/>"),
              QStringLiteral("El archivo prueba.fr3 no es una plantilla de reportes de este sistema (su elemento raíz es <OtroReporte>)"));
    EXPECT_EQ(failure(QByteArray("\x00\x01TPF0\x0bbinario", 14)),
              QStringLiteral("El archivo prueba.fr3 no es una plantilla de reportes de este sistema"));
    const struct {
        const char* xml;
        const char* contains;
    } bad[] = {
        {"<contable-report><band type=\"Lateral\"/></contable-report>", "tipo de banda Lateral"},
        {"<contable-report><band type=\"MasterData\" height=\"x\"/></contable-report>", "height no es un número"},
        {"<contable-report><band type=\"MasterData\"><text>[1 +]</text></band></contable-report>", "posición"},
        {"<contable-report><band type=\"GroupHeader\"/></contable-report>", "no tiene condición"},
        {"<contable-report><page size=\"B9\"/></contable-report>", "tamaño de página B9"},
        {"<contable-report><band type=\"MasterData\"><barcode symbology=\"pdf417\"/></band></contable-report>", "pdf417"},
        {"<contable-report><band type=\"MasterData\"><text></band></contable-report>", "prueba.fr3"},
    };
    for (const auto& c : bad) {
        const QString msg = failure(c.xml);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.contains))) << c.xml << " -> " << msg.toStdString();
        EXPECT_TRUE(msg.contains(QStringLiteral("prueba.fr3"))) << msg.toStdString();
    }
}

TEST(ReportTemplate, IncludesSharedBandsFromTheSameFolderOnly)
{
    QTemporaryDir dir;
    write(dir.filePath("Comun_Cabecera.fr3"),
          "<contable-report><variable name=\"vlema\" value=\"'x'\"/>"
          "<band type=\"PageHeader\" height=\"12\"><text>[vnomemp]</text></band></contable-report>");
    write(dir.filePath("Reporte.fr3"),
          "<contable-report><include file=\"Comun_Cabecera.fr3\"/><band type=\"MasterData\" height=\"5\"/></contable-report>");
    const Template t = loadTemplate(dir.filePath("Reporte.fr3"));
    ASSERT_EQ(t.bands.size(), 2u);
    EXPECT_EQ(t.bands[0].type, BandType::PageHeader);
    EXPECT_EQ(t.variables.size(), 1u);
    EXPECT_EQ(t.path, QFileInfo(dir.filePath("Reporte.fr3")).absoluteFilePath());

    for (const char* name : {"../secreto.fr3", "/etc/passwd", "sub/x.fr3", "..\\x.fr3"}) {
        write(dir.filePath("Malo.fr3"),
              QStringLiteral("<contable-report><include file=\"%1\"/></contable-report>").arg(QLatin1String(name)).toUtf8());
        try {
            loadTemplate(dir.filePath("Malo.fr3"));
            ADD_FAILURE() << name;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("inclusión no válida"))) << e.message().toStdString();
        }
    }
    write(dir.filePath("Ciclo.fr3"), "<contable-report><include file=\"Ciclo.fr3\"/></contable-report>");
    EXPECT_THROW(loadTemplate(dir.filePath("Ciclo.fr3")), Error);
    try {
        loadTemplate(dir.filePath("NoEsta.fr3"));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No se encuentra el archivo NoEsta.fr3"));
    }
}
