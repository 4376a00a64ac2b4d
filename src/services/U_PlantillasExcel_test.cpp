#include "services/U_PlantillasExcel.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"

#include "net/Zip.h"
#include "sheet/SheetWriter.h"
#include "sheet/Workbook.h"

#include <QDate>
#include <QFile>
#include <QXmlStreamReader>
#include <xlsxwriter.h>

#include <array>
#include <map>

namespace {

// What a test reads back from a written package: the parts, and of the first sheet its cells
// (style, type, value or text, formula), merged ranges and dimension.
struct LibroLeidoPlantilla {
    struct Celda {
        QString s, t, valor, formula;
    };
    std::map<QString, QByteArray> partes;
    std::map<QString, Celda> celdas;
    QStringList combinadas;
    QString dimension;

    explicit LibroLeidoPlantilla(const QString& ruta)
    {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            return;
        for (const auto& [nombre, datos] : net::unzipFiles(f.readAll()))
            partes[nombre] = datos;
        QStringList compartidos;
        for (QXmlStreamReader c(partes[QStringLiteral("xl/sharedStrings.xml")]); !c.atEnd();)
            if (c.readNext() == QXmlStreamReader::StartElement && c.name() == QLatin1String("t"))
                compartidos << c.readElementText();
        QXmlStreamReader x(partes[QStringLiteral("xl/worksheets/sheet1.xml")]);
        QString ref;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = x.attributes();
            if (x.name() == QLatin1String("c")) {
                ref = a.value(QLatin1String("r")).toString();
                celdas[ref] = {a.value(QLatin1String("s")).toString(), a.value(QLatin1String("t")).toString(), QString(), QString()};
            } else if (x.name() == QLatin1String("v") || x.name() == QLatin1String("t")) {
                Celda& c = celdas[ref];
                c.valor = x.readElementText();
                if (c.t == QLatin1String("s"))
                    c.valor = compartidos.value(c.valor.toInt());
            } else if (x.name() == QLatin1String("f")) {
                celdas[ref].formula = x.readElementText();
            } else if (x.name() == QLatin1String("mergeCell")) {
                combinadas << a.value(QLatin1String("ref")).toString();
            } else if (x.name() == QLatin1String("dimension")) {
                dimension = a.value(QLatin1String("ref")).toString();
            }
        }
    }
    // The <cols> element of the first sheet: the column widths.
    QByteArray columnas()
    {
        const QByteArray& h = partes[QStringLiteral("xl/worksheets/sheet1.xml")];
        const qsizetype a = h.indexOf("<cols>"), b = h.indexOf("</cols>");
        return a < 0 || b < 0 ? QByteArray() : h.mid(a, b - a);
    }
};

// A styled guide written cell by cell: text, or a text beginning "=" as a formula; a style
// name per cell ("negrilla", "numero", "fecha" or none); merged ranges; the first column wide.
struct CeldaGuia {
    int fila, columna;
    const char* texto;
    const char* estilo;
};
void escribirGuiaConEstilos(const QString& ruta, const std::vector<CeldaGuia>& celdas,
                            const std::vector<std::array<int, 4>>& combinadas)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(ruta).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    std::map<std::string, lxw_format*> estilos;
    estilos["negrilla"] = workbook_add_format(wb);
    format_set_bold(estilos["negrilla"]);
    format_set_align(estilos["negrilla"], LXW_ALIGN_CENTER);
    estilos["numero"] = workbook_add_format(wb);
    format_set_num_format(estilos["numero"], "#,##0.00");
    estilos["fecha"] = workbook_add_format(wb);
    format_set_num_format(estilos["fecha"], "dd/mm/yyyy");
    worksheet_set_column(ws, 0, 0, 28, nullptr);
    for (const auto& m : combinadas)
        worksheet_merge_range(ws, lxw_row_t(m[0]), lxw_col_t(m[1]), lxw_row_t(m[2]), lxw_col_t(m[3]), "", nullptr);
    for (const CeldaGuia& c : celdas) {
        lxw_format* f = c.estilo ? estilos[c.estilo] : nullptr;
        if (c.texto[0] == '=')
            worksheet_write_formula(ws, lxw_row_t(c.fila), lxw_col_t(c.columna), c.texto, f);
        else
            worksheet_write_string(ws, lxw_row_t(c.fila), lxw_col_t(c.columna), c.texto, f);
    }
    workbook_close(wb);
}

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
    // The guide filled by a stored event script calling KVR_ES_VISUALREPORT.
    bool llenarPorScript(const QString& guia, const QString& salida)
    {
        DatosC().BDActual.execute(QStringLiteral("DELETE FROM SCRIPTS"));
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('INFORME', 'x', ?)"),
                                  {QStringLiteral("begin if not KVR_ES_VISUALREPORT('%1', '%2', False) then KVR_GE_Retorna('N'); end.")
                                       .arg(guia, salida)});
        return GlobalC().EjecutarEvento(QStringLiteral("INFORME"));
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

// A styled guide filled through a stored script keeps the guide's package: the same styles and
// column widths, each filled cell with its template cell's style, numbers and dates as numbers,
// texts inline and escaped, and the rows, formula, merged ranges and dimension below a repeated row
// moved by the rows it added (or removed, when the query gives none).
TEST_F(PlantillasExcel, LaSalidaConservaElFormatoDeLaGuia)
{
    const QString filas = QStringLiteral(
        "SELECT 'Z1' AS CODIGO, 'Uno & \"dos\"' AS NOMBRE, 1234.5 AS VALOR, CAST('2026-03-15' AS DATE) AS FECHA FROM RDB$DATABASE "
        "UNION ALL SELECT 'Z2', 'Dos', 7, CAST('2026-03-16' AS DATE) FROM RDB$DATABASE "
        "UNION ALL SELECT 'Z3', 'Tres', 0.25, NULL FROM RDB$DATABASE");
    const QString guia = dir() + QStringLiteral("/estilos.xlsx");
    struct Caso {
        const char* nombre;
        QString sql;
        int registros;
    };
    const Caso casos[] = {
        {"tres registros", filas, 3},
        {"ninguno", filas + QStringLiteral(" ORDER BY 1 ROWS 0"), 0},
    };
    const int serial = int(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 15)));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QByteArray abrir = QStringLiteral("<#KVR_BD_SQL(1;%1)>").arg(c.sql).toUtf8();
        escribirGuiaConEstilos(guia,
                               {{0, 0, "<#KVR_GE_NOMEMP>", "negrilla"},
                                {0, 4, abrir.constData(), nullptr},
                                {1, 0, "Zona", "negrilla"},
                                {1, 1, "Valor", "negrilla"},
                                {1, 2, "Fecha", "negrilla"},
                                {2, 0, "<#Tabla1.CODIGO> - <#Tabla1.NOMBRE>", nullptr},
                                {2, 1, "<#Tabla1.VALOR>", "numero"},
                                {2, 2, "<#Tabla1.FECHA>", "fecha"},
                                {4, 0, "Total", "negrilla"},
                                {4, 2, "=SUM(B3:B3)", "numero"}},
                               {{0, 0, 0, 2}, {4, 0, 4, 1}});
        ASSERT_TRUE(llenarPorScript(guia, QStringLiteral("estilos_salida.xlsx"))) << dialogs().dump().toStdString();
        LibroLeidoPlantilla g(guia), s(dir() + QStringLiteral("/estilos_salida.xlsx"));
        ASSERT_FALSE(s.celdas.empty());
        EXPECT_EQ(s.partes[QStringLiteral("xl/styles.xml")], g.partes[QStringLiteral("xl/styles.xml")]);
        EXPECT_EQ(s.columnas(), g.columnas());
        EXPECT_FALSE(s.columnas().isEmpty());

        EXPECT_EQ(s.celdas[QStringLiteral("A1")].valor, QStringLiteral("EMPRESA DEMO"));
        EXPECT_EQ(s.celdas[QStringLiteral("A1")].t, QStringLiteral("inlineStr"));
        EXPECT_EQ(s.celdas[QStringLiteral("A1")].s, g.celdas[QStringLiteral("A1")].s);
        EXPECT_EQ(s.celdas[QStringLiteral("B2")].s, g.celdas[QStringLiteral("B2")].s);
        for (int k = 0; k < c.registros; ++k) {
            const QString r = QString::number(3 + k);
            EXPECT_EQ(s.celdas[QStringLiteral("B") + r].s, g.celdas[QStringLiteral("B3")].s);
            EXPECT_EQ(s.celdas[QStringLiteral("B") + r].t, QString());
            EXPECT_EQ(s.celdas[QStringLiteral("C") + r].s, g.celdas[QStringLiteral("C3")].s);
        }
        const int total = 5 + c.registros - 1;
        const QString t = QString::number(total);
        EXPECT_EQ(s.celdas[QStringLiteral("A") + t].valor, QStringLiteral("Total"));
        EXPECT_EQ(s.celdas[QStringLiteral("A") + t].s, g.celdas[QStringLiteral("A5")].s);
        EXPECT_EQ(s.celdas[QStringLiteral("C") + t].s, g.celdas[QStringLiteral("C5")].s);
        EXPECT_EQ(s.combinadas, (QStringList{QStringLiteral("A1:C1"), QStringLiteral("A%1:B%1").arg(total)}));
        EXPECT_EQ(s.dimension, QStringLiteral("A1:E%1").arg(total));
        if (c.registros == 3) {
            EXPECT_EQ(s.celdas[QStringLiteral("A3")].valor, QStringLiteral("Z1 - Uno & \"dos\""));
            EXPECT_EQ(s.celdas[QStringLiteral("B3")].valor, QStringLiteral("1234.5"));
            EXPECT_EQ(s.celdas[QStringLiteral("C3")].valor, QString::number(serial));
            EXPECT_EQ(s.celdas[QStringLiteral("C4")].valor, QString::number(serial + 1));
            EXPECT_EQ(s.celdas[QStringLiteral("B5")].valor, QStringLiteral("0.25"));
            EXPECT_EQ(s.celdas[QStringLiteral("C5")].valor, QString());  // a null date leaves the cell empty
            EXPECT_EQ(s.celdas[QStringLiteral("C7")].formula, QStringLiteral("SUM(B3:B5)"));
        }
        EXPECT_FALSE(s.celdas.count(QStringLiteral("A%1").arg(total + 1)));
    }
}

// Under a block over the master, the detail rows repeat for each master record with that record's
// details only, whether the detail query reads them all or is bound to the master's key; the
// master's rows (a header and a footer with a merged range) repeat around them.
TEST_F(PlantillasExcel, MaestroConSusDetalles)
{
    const QString guia = dir() + QStringLiteral("/maestro.xlsx");
    const QString detalles = QStringLiteral("SELECT 2 AS ID, 7 AS VALOR FROM RDB$DATABASE UNION ALL SELECT 1, 10.5 FROM RDB$DATABASE "
                                            "UNION ALL SELECT 1, 20 FROM RDB$DATABASE UNION ALL SELECT 3, 99 FROM RDB$DATABASE");
    struct Caso {
        const char* nombre;
        QString detalle;
    };
    const Caso casos[] = {
        {"detalle filtrado por la clave", detalles},
        {"detalle ligado por parametro", QStringLiteral("SELECT ID, VALOR FROM (%1) D WHERE ID = :ID").arg(detalles)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QByteArray enlazar = QStringLiteral(
            "<#KVR_VR_MasterDetalle(SELECT 1 AS ID, 'Primero' AS NOMBRE FROM RDB$DATABASE UNION ALL SELECT 2, 'Segundo' FROM RDB$DATABASE;"
            "%1;ID)>").arg(c.detalle).toUtf8();
        escribirGuiaConEstilos(guia,
                               {{0, 0, enlazar.constData(), nullptr},
                                {1, 0, "Pedido <#DataMaster.ID>", "negrilla"},
                                {1, 1, "<#DataMaster.NOMBRE>", "negrilla"},
                                {2, 1, "<#DataDetalle.VALOR>", "numero"},
                                {3, 0, "Fin de <#DataMaster.NOMBRE>", nullptr},
                                {4, 0, "Fin", "negrilla"}},
                               {{3, 0, 3, 1}});
        ASSERT_TRUE(llenarPorScript(guia, QStringLiteral("maestro_salida.xlsx"))) << dialogs().dump().toStdString();
        LibroLeidoPlantilla g(guia), s(dir() + QStringLiteral("/maestro_salida.xlsx"));
        EXPECT_TRUE(s.celdas[QStringLiteral("A1")].valor.startsWith(QStringLiteral("Master: "))) << s.celdas[QStringLiteral("A1")].valor.toStdString();
        const std::vector<std::pair<const char*, const char*>> esperado = {
            {"A2", "Pedido 1"}, {"B2", "Primero"}, {"B3", "10.5"}, {"B4", "20"},  {"A5", "Fin de Primero"},
            {"A6", "Pedido 2"}, {"B6", "Segundo"}, {"B7", "7"},    {"A8", "Fin de Segundo"}, {"A9", "Fin"}};
        for (const auto& [ref, valor] : esperado)
            EXPECT_EQ(s.celdas[QLatin1String(ref)].valor, QLatin1String(valor)) << ref;
        for (const char* ref : {"B3", "B4", "B7"})
            EXPECT_EQ(s.celdas[QLatin1String(ref)].s, g.celdas[QStringLiteral("B3")].s) << ref;
        EXPECT_EQ(s.celdas[QStringLiteral("A6")].s, g.celdas[QStringLiteral("A2")].s);
        EXPECT_EQ(s.celdas[QStringLiteral("A9")].s, g.celdas[QStringLiteral("A5")].s);
        EXPECT_EQ(s.combinadas, (QStringList{QStringLiteral("A5:B5"), QStringLiteral("A8:B8")}));
        EXPECT_EQ(s.dimension, QStringLiteral("A1:B9"));
    }
}

} // namespace
