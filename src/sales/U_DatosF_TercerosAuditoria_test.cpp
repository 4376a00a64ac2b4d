#include "sales/U_DatosF_PruebaComun.h"
#include "sales/U_DatosF_Terceros.h"

#include <QTemporaryDir>

using testsupport::FormaPrueba;
using testsupport::valor;

// The change audit of an edited third party, through the save rule on the company database.
class AuditoriaTerceros : public PruebaDatosF {
protected:
    void SetUp() override
    {
        claveAnterior_ = qgetenv("CONTABLE_CLAVE_INSTALACION");
        qputenv("CONTABLE_CLAVE_INSTALACION", llaves_.filePath(QStringLiteral("instalacion.key")).toLocal8Bit());
        PruebaDatosF::SetUp();
        DatosF().ReglasGrabacion.remove(QStringLiteral("TercerosGrabar"));
        DatosF().VerificarDigitoVerif = [](const QString&) { return true; };
        for (const auto& c : {std::pair{"11001", "BOGOTA"}, std::pair{"05001", "MEDELLIN"}})
            testsupport::insertar(QStringLiteral("CIUDANE"), QStringLiteral("CIUDANEID"),
                                  {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                                  {QString::fromLatin1(c.first), QString::fromLatin1(c.second)});
        testsupport::insertar(QStringLiteral("ZONAS"), QStringLiteral("ZONAID"), {QStringLiteral("CODIGO")},
                              {QStringLiteral("Z1")});
        forma.cajas = {{QStringLiteral("edciudad"), QStringLiteral("11001")},
                       {QStringLiteral("EdZona1"), QStringLiteral("Z1")},
                       {QStringLiteral("EdClasificacion"), QStringLiteral("00")},
                       {QStringLiteral("DBResponsabilidadFiscal"), QStringLiteral("R-99-PN")},
                       {QStringLiteral("EdPorcPP1"), QStringLiteral("1000")},
                       {QStringLiteral("EdClave"), QStringLiteral("primera")}};
        db::DataSet& ds = DatosF().TTerceros;
        ds.close();
        ds.clearParams();
        ds.setCommandText(QStringLiteral("SELECT * FROM TERCEROS WHERE TERID = 1"));
        ds.open();
        ds.append();
        ds.field(QStringLiteral("NIT")).setValue(QStringLiteral("7001"));
        ds.field(QStringLiteral("NITTRI")).setValue(QStringLiteral("7001"));
        ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("ANTES"));
        ds.field(QStringLiteral("TIPODOCIDEN")).setValue(QStringLiteral("C"));
        ds.field(QStringLiteral("CLIENTE")).setValue(QStringLiteral("S"));
        ds.field(QStringLiteral("DESCUENTO")).setValue(1000.0);
        ds.field(QStringLiteral("MAXCREDCXC")).setValue(1000.0);
        try {
            ds.post();
        } catch (const std::exception&) {
            for (const auto& m : dialogs().messages())
                ADD_FAILURE() << m.text.toStdString();
            throw;
        }
        ASSERT_EQ(ds.state(), db::DataSetState::Browse);
        desde_ = lineas().size();
    }
    void TearDown() override
    {
        if (hasDatosF()) {
            DatosF().TTerceros.close();
            DatosF().VerificarDigitoVerif = nullptr;
        }
        PruebaDatosF::TearDown();
        qputenv("CONTABLE_CLAVE_INSTALACION", claveAnterior_);
    }
    // The audit lines written since the third party was made.
    QStringList lineas() const
    {
        db::Query q(&DatosC().BDLog);
        q.setSql(QStringLiteral("SELECT DOCUMENTO FROM LogAudi ORDER BY 1"));
        q.open();
        QStringList r;
        for (; !q.eof(); q.next())
            r << q.field(0).asString();
        return r;
    }
    QStringList nuevas() const
    {
        QStringList todas = lineas();
        QStringList r;
        for (const QString& l : todas)
            if (l.startsWith(QLatin1String("Cambia")))
                r << l.left(l.lastIndexOf(QLatin1String(" Suc.:")));  // the branch the log adds
        return r;
    }
    QTemporaryDir llaves_;
    QByteArray claveAnterior_;
    qsizetype desde_ = 0;
    FormaPrueba forma{QStringLiteral("TTerceros")};
};

// Name and city changed: one line each, with old and new; equal numbers written differently, an
// untouched box and the password write nothing.
TEST_F(AuditoriaTerceros, ChangedValuesWriteOneLineEach)
{
    db::DataSet& ds = DatosF().TTerceros;
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("DESPUES"));
    ds.field(QStringLiteral("DESCUENTO")).setValue(1000.00);
    ds.field(QStringLiteral("MAXCREDCXC")).setValue(1000.00);
    forma.cajas[QStringLiteral("edciudad")] = QStringLiteral("05001");
    forma.cajas[QStringLiteral("EdPorcPP1")] = QStringLiteral("1000.00");
    forma.cajas[QStringLiteral("EdClave")] = QStringLiteral("s3creta");
    ds.post();
    ASSERT_TRUE(dialogs().noMessages());
    EXPECT_EQ(nuevas(), (QStringList{QStringLiteral("Cambia Ciudad de Tercero7001 de 11001 a 05001"),
                                     QStringLiteral("Cambia Nombre Tercero 7001 de ANTES a DESPUES")}));
    for (const QString& l : lineas())
        EXPECT_FALSE(l.contains(QLatin1String("s3creta")) || l.contains(QLatin1String("primera"))) << l.toStdString();
}

// Roles and tax flags: a line for the state they change to; commercial terms without the NIT.
TEST_F(AuditoriaTerceros, RolesFlagsAndTerms)
{
    db::DataSet& ds = DatosF().TTerceros;
    ds.edit();
    ds.field(QStringLiteral("PROVEED")).setValue(QStringLiteral("S"));
    ds.field(QStringLiteral("CLIENTE")).setValue(QStringLiteral("N"));
    forma.marcados.insert(QStringLiteral("ChkGranContri"));
    forma.cajas[QStringLiteral("Edplazo")] = QStringLiteral("30");
    ds.post();
    ASSERT_TRUE(dialogs().noMessages());
    const QStringList l = nuevas();
    EXPECT_TRUE(l.contains(QStringLiteral("Cambia Tercero 7001 a ser Tipo Proveedor "))) << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Cambia Tercero 7001 a No ser Tipo Cliente "))) << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Cambia Tercero 7001 a Gran Contribuyente "))) << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Cambia Plazo  Cartera del Tercero:  de  a 30"))) << l.join('\n').toStdString();
    EXPECT_EQ(l.size(), 4) << l.join('\n').toStdString();
}
