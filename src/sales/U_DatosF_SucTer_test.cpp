#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class SucursalesTercero : public PruebaDatosF {
protected:
    void abrirSucursales(const QString& terid)
    {
        DatosF().TerceroSucursales = terid;
        db::DataSet& ds = DatosF().TDeSucTer;
        ds.close();
        ds.setParam(QStringLiteral("TERID"), terid.toLongLong());
        ds.open();
    }
    // A branch typed in the form; true when it was stored.
    bool nueva(const QString& ciudad, const QString& sede, const QString& centro = QString())
    {
        db::DataSet& ds = DatosF().TDeSucTer;
        forma.cajas[QStringLiteral("EdCampo1")] = ciudad;
        forma.cajas[QStringLiteral("DBSede")] = sede;
        forma.cajas[QStringLiteral("EdCentro")] = centro;
        ds.append();
        ds.field(QStringLiteral("CIUDAD")).setValue(ciudad);
        if (!sede.isEmpty())
            ds.field(QStringLiteral("SEDE")).setValue(sede.toInt());
        const int antes = valor(QStringLiteral("SELECT COUNT(*) FROM DETERSUC")).toInt();
        EXPECT_THROW(ds.post(), db::Abort);
        const bool guardada = valor(QStringLiteral("SELECT COUNT(*) FROM DETERSUC")).toInt() > antes;
        if (!guardada)
            ds.cancel();
        return guardada;
    }
    FormaPrueba forma{QStringLiteral("TDeSucTer")};
};

TEST_F(SucursalesTercero, BranchNumbersAreUniqueWithinTheThirdParty)
{
    const QString a = valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '79123456'")).toString();
    const QString b = valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '900123456'")).toString();
    abrirSucursales(a);
    EXPECT_TRUE(nueva(QStringLiteral("BOGOTA"), QStringLiteral("1")));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Ciudad Detalle de Suc. del Tercero BOGOTA del Tercero 79123456")), 1);
    EXPECT_EQ(DatosF().TDeSucTer.recordCount(), 1);
    EXPECT_EQ(DatosF().TDeSucTer.field(QStringLiteral("FECHACT")).asDate(), QDate::currentDate());
    EXPECT_FALSE(nueva(QStringLiteral("CALI"), QStringLiteral("1")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Sede No. 1 ya existe en el Tercero ")));
    EXPECT_TRUE(nueva(QStringLiteral("CALI"), QString()));
    EXPECT_TRUE(nueva(QStringLiteral("CALI"), QString()));
    // A cost-centre box of blanks clears the centre instead of being looked up.
    EXPECT_TRUE(nueva(QStringLiteral("PASTO"), QString(), QStringLiteral("   ")));
    EXPECT_FALSE(nueva(QStringLiteral("PASTO"), QString(), QStringLiteral("ZZ")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Centro de Costo  No. ZZ no existe")));
    // Only this third party's branches are shown.
    EXPECT_EQ(DatosF().TDeSucTer.recordCount(), 4);

    abrirSucursales(b);
    EXPECT_TRUE(nueva(QStringLiteral("MEDELLIN"), QStringLiteral("1")));
    EXPECT_EQ(DatosF().TDeSucTer.recordCount(), 1);

    // Keeping its own number on an edit passes.
    abrirSucursales(a);
    db::DataSet& ds = DatosF().TDeSucTer;
    ASSERT_TRUE(ds.locate(QStringLiteral("SEDE"), 1));
    forma.cajas[QStringLiteral("DBSede")] = QStringLiteral("1");
    forma.cajas[QStringLiteral("EdCampo1")] = QStringLiteral("BOGOTA");
    forma.cajas[QStringLiteral("EdCentro")] = QString();
    ds.edit();
    ds.field(QStringLiteral("TELEF1")).setValue(QStringLiteral("555"));
    ds.post();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Ciudad de Detalle Suc. del Tercero BOGOTA de Tercero 79123456")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT TELEF1 FROM DETERSUC WHERE SEDE = 1 AND TERID = :P0"), {a.toLongLong()}).toString(),
              QStringLiteral("555"));
}
