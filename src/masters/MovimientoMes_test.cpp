#include "masters/MovimientoMes.h"

#include "db/DataSet.h"
#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

using namespace testsupport;

class MovimientoMes : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        otra = insertar(QStringLiteral("SUCURSAL"), QStringLiteral("SUCID"), {QStringLiteral("CODSUC"), QStringLiteral("NOMSUC")},
                        {QStringLiteral("02"), QStringLiteral("NORTE")})
                   .toInt();
    }
    int otra = 0;
    // One posted (or pending) voucher of one line.
    void linea(int sucid, const QString& cuenta, const char* tipo, double valor, const QDate& fecha, const char* periodo,
               bool asentado = true)
    {
        static int numero = 0;
        const QString pucid = valor_(cuenta);
        const QString movid = insertar(
            QStringLiteral("MOVI"), QStringLiteral("MOVID"),
            {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
             QStringLiteral("FECHA"), QStringLiteral("FECASENT"), QStringLiteral("PERIODO")},
            {sucid, QStringLiteral("CC"), QStringLiteral("00"), QString::number(++numero), fecha.startOfDay().addSecs(3600),
             asentado ? QVariant(fecha.startOfDay()) : QVariant(), QString::fromLatin1(periodo)});
        insertar(QStringLiteral("DEMOVI"), QStringLiteral("DMVID"),
                 {QStringLiteral("MOVID"), QStringLiteral("PUCID"), QStringLiteral("TIPOCD"), QStringLiteral("VALORTRA")},
                 {movid.toInt(), pucid.toInt(), QString::fromLatin1(tipo), valor});
    }
    static QString valor_(const QString& cuenta)
    {
        return testsupport::valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = :P0"), {cuenta}).toString();
    }
    double campo(db::DataSet& ds, const QString& nombre) { return ds.field(nombre).asFloat(); }
};

} // namespace

TEST_F(MovimientoMes, PeriodsOfAParentAndAnAuxiliaryByBranchAndForAll)
{
    // 2024 is a leap year: the 29th of February belongs to February.
    linea(1, QStringLiteral("110505.01"), "D", 100, QDate(2024, 1, 10), "00");
    linea(1, QStringLiteral("110505.01"), "D", 50, QDate(2024, 1, 15), "01");
    linea(1, QStringLiteral("111005.01"), "C", 30, QDate(2024, 2, 29), "02");
    linea(1, QStringLiteral("110505.01"), "C", 5, QDate(2024, 12, 20), "12");
    linea(1, QStringLiteral("110505.01"), "D", 7, QDate(2024, 12, 31), "13");
    linea(otra, QStringLiteral("110505.01"), "D", 1000, QDate(2024, 3, 5), "03");
    linea(1, QStringLiteral("110505.01"), "D", 999, QDate(2024, 4, 1), "04", false);  // not posted
    linea(1, QStringLiteral("110505.01"), "D", 888, QDate(2023, 12, 31), "12");       // other year

    TDatosC& d = DatosC();
    db::DataSet& suc = d.QSalCtaSuc;
    db::DataSet& tot = d.QSalCtaTot;
    masters::CargarMovimientoMes(suc, d.BDActual, QStringLiteral("11"), 2024, 1);
    masters::CargarMovimientoMes(tot, d.BDActual, QStringLiteral("11"), 2024, std::nullopt);
    ASSERT_EQ(suc.recordCount(), 1);
    EXPECT_EQ(suc.field(QStringLiteral("CODIGO")).asString().trimmed(), QStringLiteral("11"));
    const struct {
        const char* campo;
        double sucursal, todas;
    } casos[] = {
        {"TOTDB00", 100, 100}, {"TOTDB01", 50, 50},   {"TOTCR02", 30, 30},   {"TOTDB03", 0, 1000},
        {"TOTDB04", 0, 0},     {"TOTCR12", 5, 5},     {"TOTDB12", 0, 0},     {"TOTDB13", 7, 7},
        {"SALDO00", 100, 100}, {"SALDO01", 150, 150}, {"SALDO02", 120, 120}, {"SALDO03", 120, 1120},
        {"SALDO11", 120, 1120}, {"SALDO12", 115, 1115}, {"SALDO13", 122, 1122},
    };
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(campo(suc, QLatin1String(c.campo)), c.sucursal) << c.campo;
        EXPECT_DOUBLE_EQ(campo(tot, QLatin1String(c.campo)), c.todas) << c.campo;
    }

    // An auxiliary counts its own lines only; an account without lines gives no row.
    masters::CargarMovimientoMes(suc, d.BDActual, QStringLiteral("110505.01"), 2024, 1);
    ASSERT_EQ(suc.recordCount(), 1);
    EXPECT_DOUBLE_EQ(campo(suc, QStringLiteral("TOTCR02")), 0);
    EXPECT_DOUBLE_EQ(campo(suc, QStringLiteral("SALDO02")), 150);
    masters::CargarMovimientoMes(suc, d.BDActual, QStringLiteral("13"), 2024, std::nullopt);
    EXPECT_EQ(suc.recordCount(), 0);
}
