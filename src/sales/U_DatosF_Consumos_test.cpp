#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class Consumos : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("UPDATE OR INSERT INTO PREFIJO (CODPREFIJO) VALUES ('01') MATCHING (CODPREFIJO)"));
        testsupport::insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("CODIGO")},
                              {QStringLiteral("C1")});
        testsupport::insertar(QStringLiteral("VEHICULO"), QStringLiteral("VEHICULOID"), {QStringLiteral("PLACA")},
                              {QStringLiteral("ABC123")});
        bodega(QStringLiteral("B1"));
        db::DataSet& ds = DatosF().TConsumos;
        ds.setCommandText(QStringLiteral("SELECT K.*, T.NOMBRE FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                                         "WHERE K.CODCOMP = 'CO'"));
        ds.open();
        DatosF().TDConsumos.open();
    }
    void TearDown() override
    {
        if (hasDatosF()) {
            DatosF().TDConsumos.close();
            DatosF().TConsumos.close();
        }
        PruebaDatosF::TearDown();
    }
    bool nuevo(const QString& numero, const QString& nit, const QString& concepto, const QString& placa = QString())
    {
        db::DataSet& ds = DatosF().TConsumos;
        ds.append();
        forma.cajas[QStringLiteral("EdCodPrefijo")] = QStringLiteral("01");
        forma.cajas[QStringLiteral("EdNitTer")] = nit;
        forma.cajas[QStringLiteral("Edconcepto")] = concepto;
        forma.cajas[QStringLiteral("edvehiculo")] = placa;
        ds.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
        EXPECT_THROW(ds.post(), db::Abort);
        GlobalC().NoEditar = false;
        const bool escrito =
            valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'CO' AND NUMERO = :P0"), {numero}).toInt() == 1 &&
            ds.state() == db::DataSetState::Browse;
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
        return escrito;
    }
    bool nuevaLinea(const QString& codigo, double cantidad, double costo, const QString& referido = QString())
    {
        db::DataSet& d = DatosF().TDConsumos;
        d.append();
        forma.cajas[QStringLiteral("EdArticulo")] = codigo;
        forma.cajas[QStringLiteral("EdBodega")] = QStringLiteral("B1");
        forma.cajas[QStringLiteral("EdClienteRef")] = referido;
        d.field(QStringLiteral("CANMAT")).setValue(cantidad);
        d.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        d.field(QStringLiteral("PARCOSTO")).setValue(costo);
        EXPECT_THROW(d.post(), db::Abort);
        if (d.state() != db::DataSetState::Browse) {
            d.cancel();
            return false;
        }
        return true;
    }
    FormaPrueba forma{QStringLiteral("TConsumos")};
};

TEST_F(Consumos, ThirdPartyConceptAndVehicle)
{
    const struct {
        const char* caso;
        const char* nit;
        const char* concepto;
        const char* placa;
        const char* rechazo;
    } casos[] = {
        {"sin tercero", "", "C1", "", "Debe asignar el Tercero al Consumo"},
        {"tercero desconocido", "NADIE", "C1", "", "Tercero  No. NADIE no existe"},
        {"sin concepto", "900123456", "", "", "Debe asignar el Concepto al Consumo"},
        {"placa desconocida", "900123456", "C1", "ZZZ999", "Placa Vehículo  No. ZZZ999 no existe"},
        {"sin vehículo", "900123456", "C1", "", nullptr},
        {"con vehículo", "900123456", "C1", "ABC123", nullptr},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        const bool escrito = nuevo(QStringLiteral("C%1").arg(++n), QString::fromLatin1(c.nit), QString::fromLatin1(c.concepto),
                                   QString::fromLatin1(c.placa));
        if (c.rechazo) {
            EXPECT_FALSE(escrito);
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
        } else {
            EXPECT_TRUE(escrito);
        }
    }
    EXPECT_FALSE(valor(QStringLiteral("SELECT VEHICULOID FROM KARDEX WHERE CODCOMP = 'CO' AND NUMERO = 'C6'")).isNull());
    EXPECT_TRUE(valor(QStringLiteral("SELECT VEHICULOID FROM KARDEX WHERE CODCOMP = 'CO' AND NUMERO = 'C5'")).isNull());
}

// Lines: the referring third party checked and kept; a combo ends as its components; the total follows.
TEST_F(Consumos, LinesCombosAndLifecycle)
{
    const QString simple = articulo(QStringLiteral("ART1"));
    const QString combo = articulo(QStringLiteral("COMBO"));
    const QString hijo = articulo(QStringLiteral("HIJO"));
    testsupport::insertar(QStringLiteral("COMBOMAT"), QStringLiteral("COMBOMATID"),
                          {QStringLiteral("MATID"), QStringLiteral("MATIDHIJO"), QStringLiteral("CANTIDAD"), QStringLiteral("PRECIOC")},
                          {combo.toLongLong(), hijo.toLongLong(), 2.0, 10.0});
    // the component is costed at the branch's cost
    testsupport::insertar(QStringLiteral("MATERIALSUC"), QStringLiteral("MATID"),
                          {QStringLiteral("MATID"), QStringLiteral("SUCID"), QStringLiteral("COSTO")}, {hijo.toLongLong(), 1, 10.0});
    ASSERT_TRUE(nuevo(QStringLiteral("C100"), QStringLiteral("900123456"), QStringLiteral("C1")));
    const QString co = DatosF().TConsumos.field(QStringLiteral("KARDEXID")).asString();
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Consumo No. 01C100")), 1);

    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(QStringLiteral("ART1"), 1, 5, QStringLiteral("NADIE")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Tercero NADIE no existe")));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("EdClienteRef"));

    ASSERT_TRUE(nuevaLinea(QStringLiteral("ART1"), 1, 5, QStringLiteral("79123456")));
    EXPECT_EQ(valor(QStringLiteral("SELECT S.VENREFID FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID "
                                   "WHERE D.KARDEXID = :P0 AND D.MATID = :P1"),
                    {co.toLongLong(), simple.toLongLong()})
                  .toString(),
              valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '79123456'")).toString());
    EXPECT_DOUBLE_EQ(kardex(co, QStringLiteral("TOTAL")).toDouble(), 5);

    ASSERT_TRUE(nuevaLinea(QStringLiteral("COMBO"), 3, 0));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0 AND MATID = :P1"),
                    {co.toLongLong(), combo.toLongLong()})
                  .toInt(),
              0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT CANMAT FROM DEKARDEX WHERE KARDEXID = :P0 AND MATID = :P1"),
                           {co.toLongLong(), hijo.toLongLong()})
                         .toDouble(),
                     6);
    EXPECT_DOUBLE_EQ(kardex(co, QStringLiteral("TOTAL")).toDouble(), 65);
    EXPECT_EQ(DatosF().TDConsumos.recordCount(), 2);

    // Edit a line, edit the header, delete a line, delete the consumption.
    db::DataSet& d = DatosF().TDConsumos;
    ASSERT_TRUE(d.locate(QStringLiteral("MATID"), simple.toLongLong()));
    d.edit();
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("ART1");
    forma.cajas[QStringLiteral("EdClienteRef")] = QString();
    d.field(QStringLiteral("PARCOSTO")).setValue(15.0);
    d.post();
    EXPECT_DOUBLE_EQ(kardex(co, QStringLiteral("TOTAL")).toDouble(), 75);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Artículo ART1 en Consumo No.01C100")), 1);
    dialogs().answerConfirm(true);
    d.remove();
    EXPECT_DOUBLE_EQ(kardex(co, QStringLiteral("TOTAL")).toDouble(), 60);

    db::DataSet& ds = DatosF().TConsumos;
    ds.edit();
    forma.cajas[QStringLiteral("Edconcepto")] = QStringLiteral("C1");
    forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("79123456");
    ds.post();
    EXPECT_EQ(kardex(co, QStringLiteral("CLIENTE")).toString(),
              valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '79123456'")).toString());
    EXPECT_EQ(auditorias(QStringLiteral("Editar Consumo No. 01C100")), 1);
    dialogs().answerConfirm(true);
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), {co.toLongLong()}).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Consumo No. 01C100")), 1);
}
