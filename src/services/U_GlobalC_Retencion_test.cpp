#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "dialogs/Warnings.h"

using dialogs::Kind;

namespace {

class RetencionTercero : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
    }

    // A supplier with these regime flags (letters of "SAEG" set) and an account of this withholding type.
    QString proveedor(const QString& banderas, const QVariant& porcRecip = {})
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("INSERT INTO TERCEROS (NIT, NOMBRE, PROVEED, PORCRECIP) VALUES (:N, :N, \"S\", :P) RETURNING TERID"));
        q.setParam(QStringLiteral("N"), QStringLiteral("PROV") + QString::number(++terceros_));
        q.setParam(QStringLiteral("P"), porcRecip);
        q.execute();
        const qlonglong terid = q.field(0).asInt64();
        auto bandera = [&](char c) { return banderas.contains(QLatin1Char(c)) ? QStringLiteral("S") : QStringLiteral("N"); };
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, REGSIMPLIF, AUTORRETEN, TEREXENTO, GRANCONTRI) "
                                                 "VALUES (?, ?, ?, ?, ?)"),
                                  {terid, bandera('S'), bandera('A'), bandera('E'), bandera('G')});
        return QString::number(terid);
    }

    QString cuenta(const QString& tipo)
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("INSERT INTO PLANCUENTAS (CODIGO, NOMBRE, RETTIPO) VALUES (:C, :C, :T) RETURNING PUCID"));
        q.setParam(QStringLiteral("C"), QStringLiteral("2365%1.01").arg(++cuentas_, 2, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("T"), tipo);
        q.execute();
        return QString::number(q.field(0).asInt64());
    }

private:
    int terceros_ = 0;
    int cuentas_ = 0;
};

TEST_F(RetencionTercero, RegimesOfSupplierAndCompanyDecide)
{
    const QString fuenteEmpresaS = QStringLiteral(" Empresa Regimen Simplificado, No puede Aplicar Retención en la Fuente !!!");
    struct Caso {
        QString proveedor;  // flags set
        QString tipo;       // account's withholding type
        QString empresa;    // company's regime
        QString lote;       // batch message, empty when allowed
        QString pantalla;   // screen message
    };
    const std::vector<Caso> casos = {
        // A simplified supplier passes; only the company's regime can refuse.
        {QStringLiteral("S"), QStringLiteral("I"), QStringLiteral("C"), {}, {}},
        {QStringLiteral("S"), QStringLiteral("R"), QStringLiteral("G"), {}, {}},
        {QStringLiteral("S"), QStringLiteral("I"), QStringLiteral("S"),
         QStringLiteral(" Empresa Regimen Simplificado, No puede Aplicar Retención del I.V.A.!!!"),
         QStringLiteral(" Empresa Regimen Simplificado, No puede Aplicar Retención del I.V.A !!!")},
        // The first flag wins: simplified before self-withholder.
        {QStringLiteral("SA"), QStringLiteral("R"), QStringLiteral("C"), {}, {}},
        {QStringLiteral("A"), QStringLiteral("R"), QStringLiteral("C"),
         QStringLiteral(" Proveedor es Autorretenedor, No se le Aplica Retención en la Fuente!!!"),
         QStringLiteral(" Proveedor es Autorretenedor, No se le Aplica Retención en la Fuente!!!")},
        {QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("C"),
         QStringLiteral(" Proveedor es Autorretenedor, No se le Aplica Retención del I.V.A.!!!"),
         QStringLiteral(" Proveedor es Autorretenedor, No se le Aplica Retención del I.V.A !!!")},
        // An exempt supplier may be withheld at source unless the company is simplified.
        {QStringLiteral("E"), QStringLiteral("R"), QStringLiteral("C"), {}, {}},
        {QStringLiteral("E"), QStringLiteral("R"), QStringLiteral("S"), fuenteEmpresaS, fuenteEmpresaS},
        {QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("G"),
         QStringLiteral(" Proveedor es Exento, No se le Aplica Retención del I.V.A.!!!"),
         QStringLiteral(" Proveedor es Exento, No se le Aplica Retención del I.V.A !!!")},
        // Large taxpayer with VAT withholding.
        {QStringLiteral("G"), QStringLiteral("I"), QStringLiteral("G"),
         QStringLiteral(" Proveedor es Gran Contribuyente, No Aplica Retención del I.V.A.!!!"),
         QStringLiteral(" Proveedor es Gran Contribuyente, No Aplica Retención del I.V.A !!!")},
        {QStringLiteral("G"), QStringLiteral("I"), QStringLiteral("C"),
         QStringLiteral(" Proveedor es Gran Contribuyente, No Aplica Retención del I.V.A.!!!"),
         QStringLiteral(" Proveedor es Gran Contribuyente, No Aplica Retención del I.V.A !!!")},
        {QStringLiteral("G"), QStringLiteral("I"), QStringLiteral("S"),
         QStringLiteral(" Empresa Regimen Simplificado, No puede Aplicar Retención del I.V.A.!!!"),
         QStringLiteral(" Empresa Regimen Simplificado, No puede Aplicar Retención del I.V.A !!!")},
        {QStringLiteral("G"), QStringLiteral("I"), QStringLiteral("A"), {}, {}},
        {QStringLiteral("G"), QStringLiteral("R"), QStringLiteral("C"), {}, {}},
        // Common regime supplier; an account that withholds nothing.
        {QString(), QStringLiteral("R"), QStringLiteral("C"), {}, {}},
        {QString(), QStringLiteral("R"), QStringLiteral("S"), fuenteEmpresaS, fuenteEmpresaS},
        {QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("S"), {}, {}},
    };
    TGlobalC& g = GlobalC();
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1: proveedor %2, cuenta %3, empresa %4").arg(n++).arg(c.proveedor, c.tipo, c.empresa).toStdString());
        const QString terid = proveedor(c.proveedor);
        const QString pucid = cuenta(c.tipo);

        dialogs().clear();
        dialogs::warnings().begin();
        g.HayAdvertencias = false;
        EXPECT_EQ(g.ValidarRetencionTercero(terid, pucid, false, c.empresa, QStringLiteral("0005"), QStringLiteral("01"),
                                            QStringLiteral("FC"), QString()),
                  c.lote.isEmpty());
        EXPECT_EQ(dialogs::warnings().lines(),
                  c.lote.isEmpty() ? QStringList() : QStringList{QStringLiteral("En Documento FC 01 0005") + c.lote});
        EXPECT_EQ(g.HayAdvertencias, !c.lote.isEmpty());
        EXPECT_TRUE(dialogs().noMessages());

        // On screen: a warning box and nothing in the file.
        dialogs::warnings().begin();
        EXPECT_EQ(g.ValidarRetencionTercero(terid, pucid, true, c.empresa, QStringLiteral("0005"), QStringLiteral("01"),
                                            QStringLiteral("FC"), QString()),
                  c.lote.isEmpty());
        EXPECT_EQ(dialogs().texts(Kind::Warning), c.pantalla.isEmpty() ? QStringList() : QStringList{c.pantalla});
        EXPECT_TRUE(dialogs::warnings().lines().isEmpty());
    }
}

TEST_F(RetencionTercero, IgnoresTheUnattendedMode)
{
    TGlobalC& g = GlobalC();
    g.ModoDesatendido = true;
    dialogs::warnings().begin();
    EXPECT_FALSE(g.ValidarRetencionTercero(proveedor(QStringLiteral("A"), 2.5), cuenta(QStringLiteral("I")), false,
                                           QStringLiteral("C"), QStringLiteral("9"), QStringLiteral("02"), QStringLiteral("FC"),
                                           QString()));
    EXPECT_TRUE(g.MensajesDesatendido.isEmpty());
    EXPECT_EQ(dialogs::warnings().lines().size(), 1);
}

} // namespace
