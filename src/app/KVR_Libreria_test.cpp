#include "app/KVR_Libreria.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "sheet/Workbook.h"
#include "support/AppFixture.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/file.h>

using app::TLib;

namespace {

// A library of its own per test, its settings from a table the test fills.
struct LibConSettings {
    TLib lib;
    QHash<QString, QString> settings;
    LibConSettings()
    {
        TLib::Hooks h;
        h.leerVariable = [this](const QString& k) { return settings.value(k); };
        lib.setHooks(h);
    }
};

TEST(TLibTexto, PaddingCuttingAndPieces)
{
    EXPECT_EQ(TLib::CerosIzquierda(7, 2), "07");
    EXPECT_EQ(TLib::CerosIzquierda(12345, 2), "45");
    EXPECT_EQ(TLib::CerosIzquierda(2024, 2), "24");
    EXPECT_EQ(TLib::RellenarIzquierda("ABCDE", '*', 3), "ABCDE");
    EXPECT_EQ(TLib::RellenarIzquierda("AB", '*', 4), "**AB");
    EXPECT_EQ(TLib::RellenarDerecha("AB", ' ', 4), "AB  ");
    EXPECT_EQ(TLib::Izquierda("ABC", 5), "ABC");
    EXPECT_EQ(TLib::Derecha("ABCDE", 2), "DE");
    EXPECT_EQ(TLib::Elemento("a,,c", 1, ','), "");
    EXPECT_EQ(TLib::Elemento("a,,c", 2, ','), "c");
    EXPECT_EQ(TLib::Elemento("a,,c", 3, ','), "");
    EXPECT_EQ(TLib::PosicionCaracter('/', "01/02/2024", 2), 6);
    EXPECT_EQ(TLib::PosicionCaracter('/', "01/02/2024", 3), 11);
    EXPECT_EQ(TLib::PosicionCaracter('/', "01/02/2024", 0), 11);
    EXPECT_EQ(TLib::PosicionCaracter('/', "", 1), 1);
    EXPECT_EQ(TLib::UltimaPosicionCaracter('.', "1.2.3"), 4);
    EXPECT_EQ(TLib::UltimaPosicionCaracter('.', "123"), 4);
    EXPECT_EQ(TLib::QuitarCerosIzquierda("000"), "");
    EXPECT_EQ(TLib::QuitarCerosIzquierda("00105"), "105");
    EXPECT_EQ(TLib::LimpiarTexto("  uno\r\ndos   tres  "), "uno dos tres");
    EXPECT_TRUE(TLib::SinLetras(""));
    EXPECT_TRUE(TLib::SinLetras("123-45"));
    EXPECT_FALSE(TLib::SinLetras("12_3"));  // the signs between Z and a count as letters
    EXPECT_EQ(TLib::ExtraerPeso("ST,GS,+  001.250kg"), "001.250");
}

TEST(TLibTexto, ContarElementosListaSkipsEmptyItems)
{
    const QString s40(40, 'A'), s41(41, 'B');
    EXPECT_EQ(TLib::ContarElementosLista(s40 + "," + s41 + "," + s40, 40), "3;1");
    EXPECT_EQ(TLib::ContarElementosLista("AB,,CD", 40), "2;0");
    EXPECT_EQ(TLib::ContarElementosLista(",AB,", 1), "1;1");
}

TEST(TLibNumeros, RedondearWorksOnTheDecimalText)
{
    struct Case { const char* d; double v; double expected; };
    const Case cases[] = {
        {"2", 2.675, 2.68}, {"2", -2.675, -2.68}, {"0", 0.5, 1}, {"0", -2.5, -3}, {"-2", 149.99, 100},
        {"-1", 125, 130}, {"2", 1.005, 1.01}, {"2", 0.000001, 0}, {"8", 0.0000015, 0.0000015},
        {"2", 0, 0}, {"2", 9.995, 10}, {"0", 999.5, 1000}, {"-3", 600, 1000}, {"-4", 600, 0},
        {"2", 1.5, 1.5}, {"5", 0.000005, 0.00001},
        {"2", 1234567890123.455, 1234567890123.46},
        // 10^15 and above keep their value instead of collapsing to 0
        {"2", 1e15, 1e15}, {"-3", 2.5e15, 2.5e15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TLib::Redondear(c.d, c.v), c.expected) << c.d << " " << c.v;
    EXPECT_THROW(TLib::Redondear("x", 1.0), std::invalid_argument);
}

TEST(TLibNumeros, MasksAndColumns)
{
    EXPECT_EQ(TLib::FormatoDerecha("###,##0.00", 1234.5), "  1,234.50");
    EXPECT_EQ(TLib::FormatoIzquierda("###,##0.00", 1234.5), "1,234.50  ");
    EXPECT_EQ(TLib::FormatoDerecha("#0.00", 123456.7), "56.70");  // a longer result keeps its end
    EXPECT_EQ(TLib::FormatoIzquierda("#0.00", 123456.7), "12345");
    EXPECT_EQ(TLib::FormatoNumero("###,###,###,##0.00", -0.001), "0.00");
    EXPECT_EQ(TLib::FormatoNumero("000", 7), "007");
    EXPECT_EQ(TLib::FormatoNumero("#,##0.##", 1234.5), "1,234.5");
    EXPECT_EQ(TLib::MascaraDecimales("3", true), ".000");
    EXPECT_EQ(TLib::MascaraDecimales("0", true), "");
    EXPECT_EQ(TLib::MascaraDecimales("4", false), ".00");
    const std::pair<int, const char*> cols[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"},
                                                {702, "ZZ"}, {703, "AAA"}, {0, ""}, {-3, ""}};
    for (auto [n, s] : cols)
        EXPECT_EQ(TLib::LetraColumna(n), s) << n;
    EXPECT_NEAR(TLib::ValorPresente(1100, 10, QDate(2024, 1, 1), QDate(2023, 1, 1)), 1000, 1e-9);
}

TEST(TLibFechas, TextsNamesAndMonths)
{
    const QDate d(2020, 1, 5);
    EXPECT_EQ(TLib::FechaTexto(d), "01/05/2020");
    EXPECT_EQ(TLib::ArmarFecha(5, 1, 2020), "05/01/2020");
    EXPECT_EQ(TLib::FechaLetras(d), "Enero 5 de 2020");
    EXPECT_EQ(TLib::FechaLarga(d), "5 de Enero de 2020");
    EXPECT_EQ(TLib::FechaMesAbreviado(d), "ENE-05/2020");
    EXPECT_EQ(TLib::FechaEstilo("3", "2", d), "05  01  2020");
    EXPECT_EQ(TLib::FechaEstilo("4", "1", d), "05 01 20");
    EXPECT_EQ(TLib::FechaEstilo("5", "0", d), "05 de Enero de 2020");
    EXPECT_EQ(TLib::FechaEstilo("9", "0", d), "");
    EXPECT_EQ(TLib::NombreDia(d), "Domingo");
    EXPECT_EQ(TLib::NombrePeriodo(0), "Inicial");
    EXPECT_EQ(TLib::NombrePeriodo(9), "Septiembre");
    EXPECT_EQ(TLib::NombrePeriodo(13), "Cierres");
    EXPECT_EQ(TLib::NombrePeriodo(14), "");
    EXPECT_EQ(TLib::DiasMes(2), 28);
    EXPECT_EQ(TLib::DiasMes(4), 30);
    EXPECT_EQ(TLib::UltimoDiaMes(2, 2024), QDate(2024, 2, 29));
    EXPECT_EQ(TLib::UltimoDiaMes(2, 2023), QDate(2023, 2, 28));
    EXPECT_EQ(TLib::PrimerDiaMes(3, 2024), QDate(2024, 3, 1));
    EXPECT_THROW(TLib::PrimerDiaMes(13, 2024), std::invalid_argument);
    EXPECT_EQ(TLib::MesesEntre(QDate(2024, 1, 31), QDate(2024, 2, 1)), 1);
    EXPECT_EQ(TLib::MesesEntre(QDate(2024, 3, 1), QDate(2024, 1, 1)), -2);
    EXPECT_EQ(TLib::Hora12("12:30:00"), "12:30:00 a.m.");
    EXPECT_EQ(TLib::Hora12("24:00:00"), "12:00:00 p.m.");
    EXPECT_EQ(TLib::Hora12("13:05:09"), "01:05:09 p.m.");
    EXPECT_EQ(TLib::Hora12("00:10:00"), "00:10:00 a.m.");
}

TEST(TLibLetras, AmountsInWords)
{
    LibConSettings l;
    const std::pair<double, const char*> cases[] = {
        {0, ""},
        {0.5, ""},
        {1, "UN PESOS"},
        {21, "VEINTIUN PESOS"},
        {100, "CIEN PESOS"},
        {101, "CIENTO UN PESOS"},
        {1000, "UN MIL PESOS"},
        {1000.5, "UN MIL PESOS CON 50/100"},
        {1000000, "UN MILLON DE PESOS"},
        {2500000, "DOS MILLONES QUINIENTOS MIL PESOS"},
        {3000000, "TRES MILLONES DE PESOS"},
        {3000001, "TRES MILLONES UN PESOS"},
        {1000000000, "UN MIL MILLONES DE PESOS"},
        {1001000000, "UN MIL UN MILLON DE PESOS"},
        {35478.25, "TREINTA Y CINCO MIL CUATROCIENTOS SETENTA Y OCHO PESOS CON 25/100"},
        {999999999999.99, "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS "
                          "NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE PESOS CON 99/100"},
        {16.05, "DIECISEIS PESOS CON 05/100"},
        {120, "CIENTO VEINTE PESOS"},
        {999999.999, "UN MILLON DE PESOS"},  // hundredths that round to 100 carry into the units
    };
    for (auto [v, s] : cases)
        EXPECT_EQ(l.lib.ValorLetras(v), s) << v;
    EXPECT_EQ(TLib::ValorLetrasMoneda("DOLARES", 1.5), "UN DOLARES CON 50/100");
    EXPECT_EQ(TLib::ValorLetrasMoneda("", 2), "DOS ");
    EXPECT_EQ(TLib::cientos(0), "");
    EXPECT_EQ(TLib::cientos(215), "DOSCIENTOS QUINCE ");
}

TEST(TLibLetras, SettingsChangeCurrencyFractionAndLeadingUn)
{
    LibConSettings l;
    l.settings["GMONEDA"] = "  DOLARES ";
    EXPECT_EQ(l.lib.ValorLetras(2), "DOS DOLARES");
    l.settings["GMONEDA"] = "";
    l.settings["GFRACCIONMONEDA"] = " CENTAVOS ";
    EXPECT_EQ(l.lib.ValorLetras(10.01), "DIEZ PESOS CON UN CENTAVOS");
    EXPECT_EQ(l.lib.ValorLetras(10.5), "DIEZ PESOS CON CINCUENTA CENTAVOS");
    l.settings["GFRACCIONMONEDA"] = "";
    l.settings["GVALORLETRASSINUN"] = "S";
    EXPECT_EQ(l.lib.ValorLetras(1500), "MIL QUINIENTOS PESOS");
    EXPECT_EQ(l.lib.ValorLetras(21000), "VEINTIUN MIL PESOS");
    EXPECT_EQ(l.lib.ValorLetras(1000000000), "MIL MILLONES DE PESOS");
    EXPECT_EQ(l.lib.ValorLetras(-1500), "MENOS MIL QUINIENTOS PESOS");
}

TEST(TLibLetras, NegativeAndBeyondThousandsOfMillions)
{
    LibConSettings l;
    const std::pair<double, const char*> cases[] = {
        {-1, "MENOS UN PESOS"},
        {-35478.25, "MENOS TREINTA Y CINCO MIL CUATROCIENTOS SETENTA Y OCHO PESOS CON 25/100"},
        {-0.5, ""},
        {-3000000, "MENOS TRES MILLONES DE PESOS"},
        {-1.999, "MENOS DOS PESOS"},
        {1e12, "UN BILLON DE PESOS"},
        {1000000000001, "UN BILLON UN PESOS"},
        {2500000000000, "DOS BILLONES QUINIENTOS MIL MILLONES DE PESOS"},
        {1001001000000, "UN BILLON UN MIL UN MILLON DE PESOS"},
        {21000000000000, "VEINTIUN BILLONES DE PESOS"},
        {1234567000000000, "UN MIL DOSCIENTOS TREINTA Y CUATRO BILLONES QUINIENTOS SESENTA Y SIETE MIL MILLONES DE PESOS"},
        {1e12 + 0.25, "UN BILLON DE PESOS CON 25/100"},
        {999999999999.999, "UN BILLON DE PESOS"},
        {1e18, ""},
    };
    for (auto [v, s] : cases)
        EXPECT_EQ(l.lib.ValorLetras(v), s) << qPrintable(QString::number(v, 'f', 3));
    EXPECT_EQ(TLib::ValorLetrasMoneda("DOLARES", -2.5), "MENOS DOS DOLARES CON 50/100");
}

TEST(TLibArchivos, ArchivoEnUso)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("libro.xls");
    EXPECT_FALSE(TLib::ArchivoEnUso(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    EXPECT_FALSE(TLib::ArchivoEnUso(path));

    // held with an exclusive lock by another open
    QFile held(path);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(TLib::ArchivoEnUso(path));
    held.close();
    EXPECT_FALSE(TLib::ArchivoEnUso(path));

    // open in a desktop spreadsheet program, which leaves its lock file beside it
    QFile lock(dir.filePath(".~lock.libro.xls#"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_TRUE(TLib::ArchivoEnUso(path));
}

TEST(TLibArchivos, EjecutarProgramaPassesArgumentsApart)
{
    TLib lib;
    QString program, folder;
    QStringList args;
    TLib::Hooks h;
    h.lanzar = [&](const QString& p, const QStringList& a, const QString& f) {
        program = p, args = a, folder = f;
        return true;
    };
    lib.setHooks(h);
    EXPECT_GT(lib.EjecutarPrograma("notepad.exe", "\"C:/tempo/adv ertencias.log\"; rm -rf /", "/tmp"), 32);
    EXPECT_EQ(program, "notepad.exe");
    EXPECT_EQ(args, (QStringList{"C:/tempo/adv ertencias.log;", "rm", "-rf", "/"}));
    h.lanzar = [](const QString&, const QStringList&, const QString&) { return false; };
    lib.setHooks(h);
    EXPECT_LE(lib.EjecutarPrograma("nada"), 32);
}

class TLibServidor : public testsupport::AppFixture {};

TEST_F(TLibServidor, ServerDateTimeAndColumns)
{
    TLib lib;
    db::Query q(&companyDb());
    lib.setQConsulTemp(&q);
    EXPECT_EQ(lib.FechaServidor(), QDate::currentDate());
    EXPECT_TRUE(q.isOpen());
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(lib.HoraServidor()).hasMatch());
    EXPECT_TRUE(lib.ExisteCampo("TERCEROS", "NOMBRE"));
    EXPECT_FALSE(lib.ExisteCampo("terceros", "NOMBRE"));
    EXPECT_FALSE(lib.ExisteCampo("TERCEROS", "NO_EXISTE"));
    EXPECT_FALSE(lib.ExisteCampo("TERCEROS\" OR 1=1 --", "NOMBRE"));
    EXPECT_FALSE(q.isOpen());
    EXPECT_TRUE(q.sql().isEmpty());
}

// --- dataset exports

class TLibExport : public testsupport::AppFixture {
protected:
    TLibExport()
    {
        TLib::Hooks h;
        h.leerVariable = [this](const QString& k) { return settings.value(k); };
        h.usuario = [] { return QStringLiteral("ANA"); };
        h.guardarComo = [this](const QString& title, const QString& ext) -> std::optional<QString> {
            asked << title + "|" + ext;
            return saveAs;
        };
        h.lanzar = [this](const QString& f, const QStringList&, const QString&) {
            opened << f;
            return true;
        };
        lib.setHooks(h);
        ds.addField({"CODIGO", db::FieldType::String, 10});
        ds.addField({"VALOR", db::FieldType::Float});
        ds.createDataSet();
        ds.append();
        ds.field("CODIGO").setAsString("ABC");
        ds.field("VALOR").setAsFloat(1.5);
        ds.post();
        ds.first();
    }
    QByteArray read(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    TLib lib;
    db::DataSet ds;
    QHash<QString, QString> settings;
    std::optional<QString> saveAs;
    QStringList asked, opened;
};

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

const QByteArray kBof = hex("09 08 08 00 00 00 10 00 00 00 00 00");
const QByteArray kEof = hex("0A 00 00 00");

TEST_F(TLibExport, MinimalFileByteByByte)
{
    settings["GSINEXCEL"] = "S";
    saveAs = workFolder() + "/lista.xls";
    lib.ExportarExcel(ds);
    EXPECT_EQ(asked, QStringList{"Guardar Como|xls"});
    const QByteArray expected = kBof
        + hex("04 02 0E 00 00 00 00 00 00 00 06 00") + "CODIGO"
        + hex("04 02 0D 00 00 00 01 00 00 00 05 00") + "VALOR"
        + hex("04 02 0B 00 01 00 00 00 00 00 03 00") + "ABC"
        + hex("03 02 0E 00 01 00 01 00 00 00 00 00 00 00 00 00 F8 3F")
        + kEof;
    EXPECT_EQ(read(*saveAs).toHex(' '), expected.toHex(' '));
    EXPECT_TRUE(ds.eof() || ds.recNo() == ds.recordCount());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(TLibExport, MinimalFileLayoutsOfTitleAndFirstField)
{
    settings["GSINEXCEL"] = "S";
    db::DataSet empty;
    empty.addField({"NOMBRE", db::FieldType::String, 10});
    empty.createDataSet();
    saveAs = workFolder() + "/vacio.xls";
    lib.ExportarExcel(empty);
    EXPECT_EQ(read(*saveAs), kBof + hex("04 02 0E 00 00 00 00 00 00 00 06 00") + "NOMBRE" + kEof);

    // empty title: row 0 stays empty and the headings go to row 1; the file name needs no dialog
    settings["GRUTAUSUANA"] = workFolder();
    lib.ExportarExcelTitulo(empty, "   ", "../fuera/titulo.xls");
    EXPECT_FALSE(QFile::exists(workFolder() + "/../fuera/titulo.xls"));
    EXPECT_EQ(read(workFolder() + "/titulo.xls"), kBof + hex("04 02 0E 00 01 00 00 00 00 00 06 00") + "NOMBRE" + kEof);

    // without the first field: column 0 holds only the title, in capitals
    saveAs = workFolder() + "/sin.xls";
    lib.ExportarExcelSinPrimerCampo(ds, " lista ");
    const QByteArray expected = kBof + hex("04 02 0D 00 00 00 00 00 00 00 05 00") + "LISTA"
        + hex("04 02 0D 00 01 00 01 00 00 00 05 00") + "VALOR"
        + hex("03 02 0E 00 02 00 01 00 00 00 00 00 00 00 00 00 F8 3F") + kEof;
    EXPECT_EQ(read(*saveAs).toHex(' '), expected.toHex(' '));
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(TLibExport, CancelledSaveWritesNothing)
{
    settings["GSINEXCEL"] = "S";
    saveAs.reset();
    lib.ExportarExcel(ds);
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, "Proceso cancelado."));
    EXPECT_TRUE(QDir(workFolder()).entryList(QDir::Files).filter(".xls").isEmpty());
}

TEST_F(TLibExport, WorkbookPathWritesARealWorkbookAndOpensIt)
{
    settings["GRUTAUSUANA"] = workFolder();
    lib.ExportarExcelTitulo(ds, "Cartera", "cartera.xls");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QDir(workFolder()).filePath("cartera.xlsx"));
    sheet::Workbook wb;
    ASSERT_TRUE(wb.open(opened[0])) << wb.error().toStdString();
    const auto rows = wb.readSheet(0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].toString(), "Cartera");
    EXPECT_EQ(rows[1][0].toString(), "CODIGO");
    EXPECT_EQ(rows[1][1].toString(), "VALOR");
    EXPECT_EQ(rows[2][0].toString(), "ABC");
    EXPECT_EQ(rows[2][1].toDouble(), 1.5);
    EXPECT_EQ(ds.recNo(), 1);  // the position stays
}

} // namespace
