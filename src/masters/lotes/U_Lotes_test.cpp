#include "masters/lotes/PruebaLotes.h"
#include "masters/lotes/U_Lotes.h"
#include "masters/lotes/U_Seriales.h"
#include "sales/U_LotesLinea.h"

#include "sheet/SheetWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

using dialogs::Kind;
using testsupport::auditorias;

namespace {

// ------------------------------------------------------------------ serial text (no database)

TEST(SerialesTexto, RangesExpandOrAreRefused)
{
    struct Caso {
        const char* entrada;
        int cantidad;        // -1: refused
        const char* primero; // first serial, or the start of the refusal
        const char* ultimo;
    };
    const Caso casos[] = {
        {"A001-A010", 10, "A001", "A010"},
        {"A001 - A005", 5, "A001", "A005"},
        {"7-9", 3, "7", "9"},
        {"A010-A001", -1, "Rango no Valido", ""},
        {"A01-A005", -1, "Rango no Valido", ""},
        {"A001-B005", -1, "Rango no Valido", ""},
        {"A5-A5", -1, "Rango no Valido", ""},
        {"1-2-3", -1, "Rango no Valido", ""},
        {"-", -1, "Rango no Valido", ""},
        {"S00000000001-S99999999999", -1, "Rango no Valido. El rango", ""},
        {"X000001-X900000", -1, "Rango no Valido. El rango", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        QStringList serials;
        QString motivo;
        const bool ok = sales::lotes::ExpandirRango(QLatin1String(c.entrada), &serials, &motivo);
        if (c.cantidad < 0) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(motivo.startsWith(QLatin1String(c.primero))) << motivo.toStdString();
            EXPECT_TRUE(serials.isEmpty());
        } else {
            ASSERT_TRUE(ok) << motivo.toStdString();
            EXPECT_EQ(serials.size(), c.cantidad);
            EXPECT_EQ(serials.first(), QLatin1String(c.primero));
            EXPECT_EQ(serials.last(), QLatin1String(c.ultimo));
        }
    }
}

TEST(SerialesTexto, LineCountLengthAndLineBreaks)
{
    using sales::lotes::ValidarSerialesLinea;
    EXPECT_EQ(ValidarSerialesLinea(QStringLiteral("S1,\r\nS2,S3"), 3), QString());
    EXPECT_EQ(ValidarSerialesLinea(QStringLiteral("S1,S2"), 3),
              QStringLiteral("La Cantidad de Seriales (2) no es la misma Cantidad del Artículo (3)"));
    const QString largo(41, QLatin1Char('X'));
    EXPECT_TRUE(ValidarSerialesLinea(largo + QStringLiteral(",S2"), 2).contains(QStringLiteral("Hay 1 Serial(es) mayor(es) a 40")));
    EXPECT_EQ(ValidarSerialesLinea(QString(40, QLatin1Char('X')), 1), QString());

    masters::seriales::ListaSeriales l;
    l.CargarTexto(QStringLiteral("222,111;3001234567\n,abc"), true);
    EXPECT_EQ(l.Cantidad(), 3);
    EXPECT_TRUE(l.Contiene(QStringLiteral("ABC")));
    EXPECT_EQ(l.Texto(true), QStringLiteral("111;3001234567,222,abc"));
    QString error;
    EXPECT_TRUE(l.AgregarEntrada(QStringLiteral("A1-A3"), QString(), &error));
    EXPECT_EQ(l.Texto(false), QStringLiteral("111,222,A1,A2,A3,abc"));
    EXPECT_FALSE(l.AgregarEntrada(QStringLiteral("A3-A1"), QString(), &error));
    EXPECT_EQ(error, QStringLiteral("Rango no Valido"));
    EXPECT_EQ(l.Cantidad(), 6);
}

TEST(SerialesTexto, MaskedDatesAndThousands)
{
    using namespace sales::lotes;
    EXPECT_TRUE(FechaEnBlanco(QStringLiteral("  /  /    ")));
    EXPECT_FALSE(LeerFecha(QStringLiteral("  /  /    ")).isValid());
    EXPECT_EQ(LeerFecha(QStringLiteral("31/12/2025")), QDate(2025, 12, 31));
    EXPECT_FALSE(LeerFecha(QStringLiteral("31/02/2025")).isValid());
    EXPECT_EQ(SinMiles(QStringLiteral("1,234,567.50")), QStringLiteral("1234567.50"));
}

// ------------------------------------------------------------------ lots

class Lotes : public PruebaLotes {};

TEST_F(Lotes, SplitOfAPurchaseLineWritesEveryLotOrNone)
{
    const int mat = articulo(QStringLiteral("LOT1"), QStringLiteral("L"), 12);
    const int bod = 1;
    struct Caso {
        const char* codcomp;
        const char* tipund;
        double cantidades[3];
        QStringList esperado;  // CANLISTA/CANMAT/PARCOSTO of the new lines
    };
    const Caso casos[] = {
        {"FC", "D", {4, 6, 0}, {"4/4/4000", "6/6/6000"}},
        {"FV", "D", {4, 0, 0}, {"4/4/0"}},
        {"NI", "M", {2, 0, 0}, {"2/24/1000"}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codcomp);
        const int k = documento(QLatin1String(c.codcomp), QString::number(++n), QDate(2026, 3, 1));
        const int fuente = linea(k, mat, bod, 10,
                                 {{QStringLiteral("PRECIOLISTA"), 1000}, {QStringLiteral("PRECIOBASE"), 1000},
                                  {QStringLiteral("PRECIOVTA"), 500}, {QStringLiteral("PRECIONETO"), 1190},
                                  {QStringLiteral("TIPUND"), QLatin1String(c.tipund)}, {QStringLiteral("PARCOSTO"), 10000}});
        QList<masters::lotes::FilaLote> lotes;
        int i = 0;
        for (double q : c.cantidades) {
            masters::lotes::FilaLote f;
            f.numero = QStringLiteral("L%1").arg(++i);
            f.fecha = QDate(2027, 1, i);
            f.precioVta = 1500;
            f.cantidad = q;
            lotes << f;
        }
        ASSERT_TRUE(masters::lotes::DividirLineaLotes(QString::number(fuente), lotes)) << dialogs().dump().toStdString();
        QStringList r;
        for (const QStringList& f : filas(QStringLiteral("SELECT D.CANLISTA, D.CANMAT, D.PARCOSTO, X.SERIALES, X.PRECIOVTALOTE "
                                                         "FROM DEKARDEX D JOIN DEKARDEXSELF X ON X.DEKARDEXID = D.DEKARDEXID "
                                                         "WHERE D.KARDEXID = ? ORDER BY D.DEKARDEXID"),
                                          {k})) {
            r << QStringLiteral("%1/%2/%3").arg(f[0].toDouble()).arg(f[1].toDouble()).arg(f[2].toDouble());
            EXPECT_EQ(f[4].toDouble(), 1500);
        }
        EXPECT_EQ(r, c.esperado);
        // The source line stays.
        EXPECT_EQ(uno(QStringLiteral("SELECT CANMAT FROM DEKARDEX WHERE DEKARDEXID = ?"), {fuente}).toDouble(), 10);
    }

    // A failure on the second lot leaves nothing of the first behind.
    exec(QStringLiteral("CREATE EXCEPTION E_LOTE_MALO 'lote malo'"));
    exec(QStringLiteral("CREATE TRIGGER T_LOTE_MALO FOR DEKARDEXSELF BEFORE INSERT AS BEGIN "
                        "IF (NEW.SERIALES = 'MALO') THEN EXCEPTION E_LOTE_MALO; END"));
    const int k = documento(QStringLiteral("FC"), QStringLiteral("99"), QDate(2026, 3, 1));
    const int fuente = linea(k, mat, bod, 10, {{QStringLiteral("PRECIOLISTA"), 1000}, {QStringLiteral("PRECIOBASE"), 1000}});
    masters::lotes::FilaLote bueno, malo;
    bueno.numero = QStringLiteral("BUENO");
    bueno.cantidad = 4;
    malo.numero = QStringLiteral("MALO");
    malo.cantidad = 6;
    dialogs().clear();
    EXPECT_FALSE(masters::lotes::DividirLineaLotes(QString::number(fuente), {bueno, malo}));
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("No se grabó nada")));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = ?"), {k}).toInt(), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF WHERE SERIALES = 'BUENO'")).toInt(), 0);

    // A posted document is not split.
    const int asentado = documento(QStringLiteral("FC"), QStringLiteral("100"), QDate(2026, 3, 1), true);
    const int l2 = linea(asentado, mat, bod, 10);
    EXPECT_FALSE(masters::lotes::DividirLineaLotes(QString::number(l2), {bueno}));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = ?"), {asentado}).toInt(), 1);
}

TEST_F(Lotes, LotEditWritesWhatChangedWithItsAuditLines)
{
    setSetting(QStringLiteral("GPRECIOSXLOTES"), QStringLiteral("S"));
    const int mat = articulo(QStringLiteral("LOT2"), QStringLiteral("L"));
    const QString serial = testsupport::insertar(
        QStringLiteral("SERIAL"), QStringLiteral("SERIALID"),
        {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("NROSERIAL"), QStringLiteral("SALDO"), QStringLiteral("FECVENCE"),
         QStringLiteral("PRECIOVTALOTE"), QStringLiteral("PRECIOMAYLOTE"), QStringLiteral("DESCUENTOLOTE")},
        {mat, 1, QStringLiteral("L-1"), 5, QDateTime(QDate(2026, 6, 30), QTime(0, 0)), 1000, 900, 0});
    using masters::lotes::EdicionLote;
    QString error, control;
    // Refusals write nothing.
    EXPECT_FALSE(masters::lotes::EditarLote(EdicionLote{serial, QStringLiteral("31/02/2026"), {}, {}, {}, QStringLiteral("LOT2")},
                                            &error, &control));
    EXPECT_EQ(error, QStringLiteral("Debe digitar una fecha válida"));
    EXPECT_EQ(control, QStringLiteral("Edfecven"));
    EXPECT_FALSE(masters::lotes::EditarLote(
        EdicionLote{serial, QStringLiteral("  /  /    "), QStringLiteral("1.2.3"), {}, {}, QStringLiteral("LOT2")}, &error, &control));
    EXPECT_EQ(error, QStringLiteral("Precio no válido"));
    // Nothing typed: nothing written, the dialog may close.
    EXPECT_TRUE(masters::lotes::EditarLote(EdicionLote{serial, QStringLiteral("  /  /    "), {}, {}, {}, QStringLiteral("LOT2")},
                                           &error, &control));
    // The same values: the update runs, no audit line.
    EXPECT_TRUE(masters::lotes::EditarLote(
        EdicionLote{serial, QStringLiteral("30/06/2026"), QStringLiteral("1,000.00"), QStringLiteral("900"), QStringLiteral("0"),
                    QStringLiteral("LOT2")},
        &error, &control));
    EXPECT_EQ(auditorias(QStringLiteral("Modificar ")), 0);
    // New expiry and retail price: two lines.
    EXPECT_TRUE(masters::lotes::EditarLote(
        EdicionLote{serial, QStringLiteral("31/12/2026"), QStringLiteral("1,250.5"), QString(), QString(), QStringLiteral("LOT2")},
        &error, &control));
    EXPECT_EQ(auditorias(QStringLiteral("Modificar Fecha de Vencimiento del Lote del Artículo LOT2 de 30/06/2026 a 31/12/2026")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Modificar Precio Detal del Lote del Artículo LOT2 de 1,000.00 a 1,250.50")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Modificar Precio Mayor")), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT PRECIOVTALOTE FROM SERIAL WHERE SERIALID = ?"), {serial}).toDouble(), 1250.5);
}

TEST_F(Lotes, LotListInTheUsersUnitEarliestExpiryFirst)
{
    setSetting(QStringLiteral("GUNIDADPRED"), QStringLiteral("1"));
    const int mat = articulo(QStringLiteral("LOT3"), QStringLiteral("L"), 12);
    for (const auto& [nro, saldo, mes] : {std::tuple{"TARDE", 30.0, 9}, std::tuple{"PRONTO", 12.0, 2}, std::tuple{"VACIO", 0.0005, 1}})
        testsupport::insertar(QStringLiteral("SERIAL"), QStringLiteral("SERIALID"),
                              {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("NROSERIAL"), QStringLiteral("SALDO"),
                               QStringLiteral("FECVENCE")},
                              {mat, 1, QLatin1String(nro), saldo, QDateTime(QDate(2026, mes, 1), QTime(0, 0))});
    const auto l = masters::lotes::LotesBodega(QString::number(mat), QStringLiteral("1"));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].serial, QStringLiteral("PRONTO"));
    EXPECT_EQ(l[0].saldo, 1);
    EXPECT_EQ(l[1].saldo, 2.5);
    EXPECT_EQ(l[1].fecvence, QStringLiteral("01/09/2026"));
}

// ------------------------------------------------------------------ serials in stock and import

class SerialesExistencia : public PruebaLotes {};

TEST_F(SerialesExistencia, ImportFromWorkbookAndCsvKeepsGoodRowsAndReportsBadOnes)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("seriales.xlsx"));
    {
        auto w = sheet::openXlsx(xlsx);
        w->text(0, 0, QStringLiteral("S1"));
        w->text(1, 0, QStringLiteral("S2-S4"));
        w->text(2, 0, QStringLiteral("X-Y-Z"));
        w->number(3, 0, 77);
        w->finish();
    }
    const QString csv = dir.filePath(QStringLiteral("seriales.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SERIAL\nC01-C03\n");
    }
    struct Caso {
        QString archivo;
        bool sinTitulos;
        QString esperado;
        bool advertencias;
    };
    const Caso casos[] = {
        {xlsx, true, QStringLiteral("77,S1,S2,S3,S4"), true},
        {csv, false, QStringLiteral("C01,C02,C03"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo.toStdString());
        dialogs().clear();
        masters::seriales::ListaSeriales lista;
        const auto r = masters::seriales::ImportarSeriales(c.archivo, c.sinTitulos, false, lista);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(lista.Texto(false), c.esperado);
        EXPECT_EQ(r.advertencias, c.advertencias);
        if (c.advertencias) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Se Produjeron Advertencias o Inconsistencias al Actualizar Datos")));
            QString ruta;
            for (const auto& m : dialogs().messages())
                if (m.kind == Kind::WarningsFile)
                    ruta = m.text;
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
            const QString texto = QString::fromUtf8(f.readAll());
            EXPECT_TRUE(texto.contains(QStringLiteral("Rango no Valido X-Y-Z"))) << texto.toStdString();
        }
    }
    masters::seriales::ListaSeriales lista;
    EXPECT_TRUE(masters::seriales::ImportarSeriales(dir.filePath(QStringLiteral("no.xlsx")), true, false, lista)
                    .error.startsWith(QStringLiteral("No Existe el Archivo \n")));
}

TEST_F(SerialesExistencia, StockLookupWithPacksAndThePhoneLine)
{
    const int mat = articulo(QStringLiteral("CEL1"), QStringLiteral("S"));
    const int otra = bodega(QStringLiteral("02"));
    for (const auto& [nro, bod, saldo] : {std::tuple{"123:45", 1, 1.0}, std::tuple{"999", 1, 0.0}, std::tuple{"555", otra, 1.0}})
        testsupport::insertar(QStringLiteral("SERIAL"), QStringLiteral("SERIALID"),
                              {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("NROSERIAL"), QStringLiteral("SALDO")},
                              {mat, bod, QLatin1String(nro), saldo});
    using masters::seriales::BuscarEnExistencia;
    const QString m = QString::number(mat);
    EXPECT_TRUE(BuscarEnExistencia(m, QStringLiteral("1"), QStringLiteral("45"), false).isEmpty());
    EXPECT_EQ(BuscarEnExistencia(m, QStringLiteral("1"), QStringLiteral("45"), true).value(0).serial, QStringLiteral("123:45"));
    EXPECT_EQ(BuscarEnExistencia(m, QStringLiteral("1"), QStringLiteral("123"), true).value(0).serial, QStringLiteral("123:45"));
    EXPECT_TRUE(BuscarEnExistencia(m, QStringLiteral("1"), QStringLiteral("999"), true).isEmpty());  // no balance
    EXPECT_TRUE(BuscarEnExistencia(m, QStringLiteral("1"), QStringLiteral("555"), true).isEmpty());  // another warehouse
    masters::seriales::ActivarLineaTelefonica(m, QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("3001112233"), true);
    EXPECT_EQ(uno(QStringLiteral("SELECT NROSERIAL || '|' || NUMCELULAR FROM SERIAL WHERE MATID = ? AND BODID = 1 AND SALDO > 0"), {mat}),
              QStringLiteral("123:45;3001112233|3001112233"));
}

} // namespace
