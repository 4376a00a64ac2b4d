#include "masters/TercerosComandos.h"

#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "support/ServicesFixture.h"

#include "db/DataSet.h"
#include "db/Query.h"

#include <gtest/gtest.h>

#include <QDateTime>

using testsupport::insertar;

// The tax name proposed by the count of its spaces.
TEST(NombreTributario, SplitBySpaces)
{
    const struct {
        const char* texto;
        const char* n1;
        const char* n2;
        const char* a1;
        const char* a2;
    } casos[] = {{"ANA", "ANA", "", "", ""},
                 {"ANA PEREZ", "ANA", "", "PEREZ", ""},
                 {"ANA  PEREZ", "ANA", "", "", "PEREZ"},
                 {"ANA PEREZ GOMEZ", "ANA", "", "PEREZ", "GOMEZ"},
                 {"ANA MARIA PEREZ GOMEZ DIAZ", "ANA", "MARIA", "PEREZ", "GOMEZ"}};
    for (const auto& c : casos) {
        const terceros::PartesNombre p = terceros::PropuestaNombreTributario(QString::fromLatin1(c.texto));
        EXPECT_EQ(p.nombre1, QLatin1String(c.n1)) << c.texto;
        EXPECT_EQ(p.nombre2, QLatin1String(c.n2)) << c.texto;
        EXPECT_EQ(p.apellido1, QLatin1String(c.a1)) << c.texto;
        EXPECT_EQ(p.apellido2, QLatin1String(c.a2)) << c.texto;
    }
}

class CuentasTerceroDb : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        terid = insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                         {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE")},
                         {QStringLiteral("9001"), QStringLiteral("9001"), QStringLiteral("CLIENTE CUENTAS")})
                    .toLongLong();
        for (const auto& c : {std::pair{"139905.91", "CLIENTES Q"}, std::pair{"229905.91", "PROVEEDORES Q"},
                              std::pair{"119905.91", "CAJA Q"}})
            cuentas.insert(QString::fromLatin1(c.first),
                           insertar(QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                    {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                                    {QString::fromLatin1(c.first), QString::fromLatin1(c.second)}));
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC) VALUES (2, 'Q2')"));
    }
    // A voucher with one line of the third party.
    void linea(int sucid, const QString& periodo, const QDate& fecha, bool asentado, const char* cuenta, char tipo,
               double valor)
    {
        static int numero = 0;
        const QString movid = insertar(
            QStringLiteral("MOVI"), QStringLiteral("MOVID"),
            {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
             QStringLiteral("FECHA"), QStringLiteral("PERIODO"), QStringLiteral("FECASENT")},
            {sucid, QStringLiteral("CT"), QStringLiteral("00"), QString::number(++numero), QDateTime(fecha, QTime(0, 0)),
             periodo, asentado ? QVariant(QDateTime(fecha, QTime(0, 0))) : QVariant()});
        insertar(QStringLiteral("DEMOVI"), QStringLiteral("DMVID"),
                 {QStringLiteral("MOVID"), QStringLiteral("PUCID"), QStringLiteral("TIPOCD"), QStringLiteral("TERID"),
                  QStringLiteral("VALORTRA")},
                 {movid.toLongLong(), cuentas.value(QString::fromLatin1(cuenta)).toLongLong(), QString(QLatin1Char(tipo)),
                  terid, valor});
    }
    QStringList filas(std::optional<int> sucid, const QStringList& rapidas = {})
    {
        db::DataSet ds(&DatosC().BDActual);
        terceros::AbrirCuentasTercero(ds, terid, 2024, sucid, rapidas);
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next())
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(ds.field(QStringLiteral("CODIGO")).asString().trimmed())
                     .arg(ds.field(QStringLiteral("SALINI")).asFloat())
                     .arg(ds.field(QStringLiteral("DEBITOS")).asFloat())
                     .arg(ds.field(QStringLiteral("CREDITOS")).asFloat())
                     .arg(ds.field(QStringLiteral("SALDO")).asFloat());
        ds.close();
        return r;
    }
    long long terid = 0;
    QHash<QString, QString> cuentas;
};

// Opening vouchers up to January 31 and the year's posted movements, per branch or all branches;
// an opening cancelled by the year still shows; unposted and late opening vouchers never count.
TEST_F(CuentasTerceroDb, BalancesPerAccountForTheYear)
{
    linea(1, QStringLiteral("00"), QDate(2024, 1, 1), true, "139905.91", 'D', 100);
    linea(1, QStringLiteral("03"), QDate(2024, 3, 5), true, "139905.91", 'C', 100);
    linea(1, QStringLiteral("04"), QDate(2024, 4, 5), true, "119905.91", 'D', 40);
    linea(1, QStringLiteral("04"), QDate(2024, 4, 6), false, "119905.91", 'D', 999);
    linea(1, QStringLiteral("00"), QDate(2024, 2, 15), true, "119905.91", 'D', 999);
    linea(1, QStringLiteral("05"), QDate(2023, 5, 1), true, "119905.91", 'D', 999);
    linea(2, QStringLiteral("06"), QDate(2024, 6, 1), true, "229905.91", 'C', 70);

    EXPECT_EQ(filas(1), (QStringList{QStringLiteral("119905.91 0 40 0 40"), QStringLiteral("139905.91 100 0 100 0")}));
    // Every branch, in name order.
    EXPECT_EQ(filas(std::nullopt), (QStringList{QStringLiteral("119905.91 0 40 0 40"), QStringLiteral("139905.91 100 0 100 0"),
                                                QStringLiteral("229905.91 0 0 70 -70")}));
    // The quick-access accounts narrow the branch statement only.
    EXPECT_EQ(filas(1, {QStringLiteral("139905.91")}), QStringList{QStringLiteral("139905.91 100 0 100 0")});
    EXPECT_EQ(filas(std::nullopt, {QStringLiteral("139905.91")}).size(), 3);
    EXPECT_TRUE(filas(3).isEmpty());
}

// The last posted purchase of a branch and what the row of the third party keeps.
TEST_F(CuentasTerceroDb, LastDocumentOfAKind)
{
    for (const auto& d : {std::tuple{"FC", "10", QDate(2024, 3, 1), 500.0, true}, std::tuple{"FC", "11", QDate(2024, 3, 9), 700.0, true},
                          std::tuple{"FC", "12", QDate(2024, 4, 1), 900.0, false}})
        insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                 {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
                  QStringLiteral("FECHA"), QStringLiteral("CLIENTE"), QStringLiteral("TOTAL"), QStringLiteral("FECASENTAD")},
                 {1, QString::fromLatin1(std::get<0>(d)), QStringLiteral("00"), QString::fromLatin1(std::get<1>(d)),
                  QDateTime(std::get<2>(d), QTime(0, 0)), terid, std::get<3>(d),
                  std::get<4>(d) ? QVariant(QDateTime(std::get<2>(d), QTime(0, 0))) : QVariant()});
    const terceros::UltimoDocumento c = terceros::UltimoDocumentoTercero(DatosC().BDActual, terid, QStringLiteral("FC"), 1);
    ASSERT_TRUE(c.hallado);
    EXPECT_EQ(c.fecha, QDate(2024, 3, 9));
    EXPECT_DOUBLE_EQ(c.valor, 700);
    EXPECT_EQ(c.numero, QStringLiteral("0011"));
    EXPECT_FALSE(terceros::UltimoDocumentoTercero(DatosC().BDActual, terid, QStringLiteral("FV"), 1).hallado);
    EXPECT_FALSE(terceros::UltimoGuardado(DatosC().BDActual, terid, true).hallado);
}
