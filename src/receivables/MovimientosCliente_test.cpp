#include "receivables/MovimientosCliente.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "db/DataSet.h"

#include <QDateTime>
#include <QSet>

#include <utility>

#include <gtest/gtest.h>

using testsupport::insertar;

namespace {

const QDateTime kFechaMovCli(QDate(2026, 3, 1), QTime());

// Rows of a dataset as "NIT PREFIX-NUMBER" (documents) or "NIT CC-CP-CN" (applied lines), with a value.
QSet<QString> filasMovCli(db::DataSet& ds, const char* prefijo, const char* numero, const char* valor)
{
    QSet<QString> out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.field(QStringLiteral("NIT")).asString().trimmed() + QLatin1Char(' ') +
                   ds.field(QLatin1String(prefijo)).asString().trimmed() + QLatin1Char('-') +
                   ds.field(QLatin1String(numero)).asString().trimmed() + QLatin1Char('=') +
                   QString::number(ds.field(QLatin1String(valor)).asFloat());
    return out;
}

} // namespace

class MovimientosClienteFiltros : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        GlobalC().SucursalActual = 1;
        const QString a = tercero("900A"), b = tercero("900B");
        ingreso_ = insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE")},
                            {QStringLiteral("FAC"), QStringLiteral("I")});
        const QString contrato = insertar(QStringLiteral("CONTRATOINM"), QStringLiteral("CONTRATOINMID"), {QStringLiteral("NUMERO")},
                                          {QStringLiteral("K1")});
        // Document 1 of A: one instalment of B (paid 100), one of its own.
        const QString d1 = documento(a, "01", "1", QVariant());
        const QString cuotaB = cuota(d1, b, 600);
        cuota(d1, QVariant(), 400);
        const QString r = insertar(QStringLiteral("RECIBO"), QStringLiteral("RECIBOID"),
                                   {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
                                    QStringLiteral("TIPOIE"), QStringLiteral("TERID"), QStringLiteral("FECHA"), QStringLiteral("FECASENT")},
                                   {1, QStringLiteral("RC"), QStringLiteral("01"), QStringLiteral("50"), QStringLiteral("I"), a, kFechaMovCli,
                                    kFechaMovCli});
        insertar(QStringLiteral("DERECIBO"), QStringLiteral("DRECIBOID"),
                 {QStringLiteral("RECIBOID"), QStringLiteral("DEDOCUMID"), QStringLiteral("CONCID"), QStringLiteral("VALOR")},
                 {r, cuotaB, ingreso_, 100});
        // Document 2 of A under the lease contract; document 3 of B.
        cuota(documento(a, "02", "2", contrato), QVariant(), 300);
        cuota(documento(b, "01", "3", QVariant()), QVariant(), 200);
    }
    static QString tercero(const char* nit)
    {
        return insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                        {QLatin1String(nit), QStringLiteral("CLIENTE ") + QLatin1String(nit)});
    }
    static QString documento(const QString& terid, const char* prefijo, const char* numero, const QVariant& contrato)
    {
        return insertar(QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUID"),
                        {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
                         QStringLiteral("TIPOIE"), QStringLiteral("TERID"), QStringLiteral("FECHA"), QStringLiteral("FECASENT"),
                         QStringLiteral("CONTRATOINMID")},
                        {1, QStringLiteral("FV"), QLatin1String(prefijo), QLatin1String(numero), QStringLiteral("I"), terid, kFechaMovCli,
                         kFechaMovCli, contrato});
    }
    QString cuota(const QString& docu, const QVariant& terid, double valor)
    {
        return insertar(QStringLiteral("DEDOCUM"), QStringLiteral("DEDOCUMID"),
                        {QStringLiteral("DOCUID"), QStringLiteral("CONCID"), QStringLiteral("VALOR"), QStringLiteral("SALVAL"),
                         QStringLiteral("TERID")},
                        {docu, ingreso_, valor, valor, terid});
    }
    QString ingreso_;
};

// The instalments' third party (by setting or for one call), the lease contract and the
// prefix filter; every value is bound, so a quote in a prefix matches nothing.
TEST_F(MovimientosClienteFiltros, DetailThirdPartyContractAndPrefixes)
{
    struct Caso {
        const char* nombre;
        const char* gtercdetdoc;
        bool terceroDetalle;
        const char* gfactInm;
        QString nit, contrato;
        QStringList prefijos;
        QSet<QString> clientes, documentos, aplicados;
    };
    const QSet<QString> todosDocs{"900A 01-1=1000", "900A 02-2=300", "900B 01-3=200"};
    const Caso casos[] = {
        {"document's own third party", "N", false, "S", {}, {}, {}, {"900A", "900B"}, todosDocs, {"900A FV-01-1=100"}},
        {"instalments' third party by setting", "S", false, "N", {}, {}, {},
         {"900A", "900B"}, {"900A 01-1=400", "900A 02-2=300", "900B 01-1=600", "900B 01-3=200"}, {"900B FV-01-1=100"}},
        {"instalments' third party for the call, one customer", "N", true, "N", "900B", {}, {},
         {"900B"}, {"900B 01-1=600", "900B 01-3=200"}, {"900B FV-01-1=100"}},
        {"the other customer no longer has the instalment of B", "N", true, "N", "900A", {}, {},
         {"900A"}, {"900A 01-1=400", "900A 02-2=300"}, {}},
        {"contract", "N", false, "S", {}, "K1", {}, {"900A"}, {"900A 02-2=300"}, {}},
        {"contract without lease invoicing is ignored", "N", false, "N", {}, "K1", {}, {"900A", "900B"}, todosDocs, {"900A FV-01-1=100"}},
        {"unknown contract", "N", false, "S", {}, "K9", {}, {}, {}, {}},
        {"a quote in a contract is a value, not SQL", "N", false, "S", {}, "K1' OR 'X' = 'X", {}, {}, {}, {}},
        {"one prefix", "N", false, "N", {}, {}, {"02"}, {"900A"}, {"900A 02-2=300"}, {}},
        {"prefixes, a blank one skipped", "N", false, "N", {}, {}, {" 01 ", " "}, {"900A", "900B"},
         {"900A 01-1=1000", "900B 01-3=200"}, {"900A FV-01-1=100"}},
        {"a quote in a prefix is a value, not SQL", "N", false, "N", {}, {}, {"01' OR 'X' = 'X"}, {}, {}, {}},
    };
    TDatosC& d = DatosC();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        setSetting(QStringLiteral("GTERCDETDOC"), QLatin1String(c.gtercdetdoc));
        setSetting(QStringLiteral("GFACT_INM"), QLatin1String(c.gfactInm));
        cartera::FiltroMovimientosCliente f;
        f.nit = c.nit;
        f.contrato = c.contrato;
        f.prefijos = c.prefijos;
        f.terceroDetalle = c.terceroDetalle;
        cartera::ConsultarMovimientosCliente(f);
        QSet<QString> clientes;
        for (d.QGeneral.first(); !d.QGeneral.eof(); d.QGeneral.next())
            clientes << d.QGeneral.field(QStringLiteral("NIT")).asString().trimmed();
        cartera::DesenlazarMovimientos();
        EXPECT_EQ(clientes, c.clientes);
        EXPECT_EQ(filasMovCli(d.QInforme, "CODPREFIJO", "NUMERO", "NETO"), c.documentos);
        QSet<QString> aplicados;
        for (d.QTemporal.first(); !d.QTemporal.eof(); d.QTemporal.next())
            aplicados << d.QTemporal.field(QStringLiteral("NIT")).asString().trimmed() + QLatin1Char(' ') +
                             d.QTemporal.field(QStringLiteral("CC")).asString().trimmed() + QLatin1Char('-') +
                             d.QTemporal.field(QStringLiteral("CP")).asString().trimmed() + QLatin1Char('-') +
                             d.QTemporal.field(QStringLiteral("CN")).asString().trimmed() + QLatin1Char('=') +
                             QString::number(d.QTemporal.field(QStringLiteral("VALOR")).asFloat());
        EXPECT_EQ(aplicados, c.aplicados);
        if (QLatin1String(c.gfactInm) == QLatin1String("S") && !c.documentos.isEmpty()) {
            // With lease invoicing each document carries its contract number.
            QSet<QString> contratos;
            for (d.QInforme.first(); !d.QInforme.eof(); d.QInforme.next())
                contratos << d.QInforme.field(QStringLiteral("NUMCONTRATO")).asString().trimmed();
            EXPECT_TRUE(contratos.contains(QStringLiteral("K1")));
        }
    }
}

// Advances count the payments through the "BIA" banks, and the exchange-adjustment bank of
// GBANCOAJUSCAMTARCDOC only when asked.
TEST_F(MovimientosClienteFiltros, AdvancesTakeTheExchangeBankOnlyWhenAsked)
{
    const QString a = insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                               {QStringLiteral("900C"), QStringLiteral("CLIENTE 900C")});
    const QString r = insertar(QStringLiteral("RECIBO"), QStringLiteral("RECIBOID"),
                               {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
                                QStringLiteral("TIPOIE"), QStringLiteral("TERID"), QStringLiteral("FECHA"), QStringLiteral("FECASENT")},
                               {1, QStringLiteral("RC"), QStringLiteral("01"), QStringLiteral("77"), QStringLiteral("I"), a, kFechaMovCli,
                                kFechaMovCli});
    for (const auto& [banco, valor] : {std::pair{"BIA1", 50}, std::pair{"AJC", 30}, std::pair{"OTRO", 20}}) {
        const QString bco = insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")}, {QLatin1String(banco)});
        insertar(QStringLiteral("DERECIFP"), QStringLiteral("DRECIFPID"), {QStringLiteral("RECIBOID"), QStringLiteral("VALOR"), QStringLiteral("BCOID")},
                 {r, valor, bco});
    }
    setSetting(QStringLiteral("GBANCOAJUSCAMTARCDOC"), QStringLiteral("AJC"));
    TDatosC& d = DatosC();
    for (const auto& [conBanco, abono] : {std::pair{false, -50.0}, std::pair{true, -80.0}}) {
        SCOPED_TRACE(conBanco);
        cartera::FiltroMovimientosCliente f;
        f.nit = QStringLiteral("900C");
        f.bancoAjusteCambio = conBanco;
        cartera::ConsultarMovimientosCliente(f);
        cartera::DesenlazarMovimientos();
        ASSERT_FALSE(d.QSeleccion.isEmpty());
        d.QSeleccion.first();
        EXPECT_EQ(d.QSeleccion.field(QStringLiteral("ABONO")).asFloat(), abono);
    }
}
