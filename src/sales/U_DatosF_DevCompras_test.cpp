#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class DevComprasDatos : public PruebaDatosF {
protected:
    void TearDown() override
    {
        if (hasDatosF()) {
            DatosF().TDDevCompras.close();
            DatosF().TDevCompras.close();
        }
        PruebaDatosF::TearDown();
    }
    // A return of branch `sucid` in the open list; returns its KARDEXID.
    QString abrir(const QString& numero, int sucid = 1)
    {
        const QString id = documento(QStringLiteral("DC"), QStringLiteral("04"), numero);
        DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET SUCID = ? WHERE KARDEXID = ?"), {sucid, id.toLongLong()});
        db::DataSet& enc = DatosF().TDevCompras;
        enc.close();
        enc.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE CODCOMP = 'DC' ORDER BY KARDEXID"));
        enc.open();
        enc.locate(QStringLiteral("KARDEXID"), id.toLongLong());
        DatosF().TDDevCompras.open();
        return id;
    }
    static void serie(int sucid, const QString& ultimo)
    {
        DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                                 "VALUES (?, 'DC', '04', ?) MATCHING (SUCID, CODCOMP, CODPREFIJO)"),
                                  {sucid, ultimo});
    }
    static QString ultimo(int sucid)
    {
        return valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE SUCID = :P0 AND CODCOMP = 'DC' AND CODPREFIJO = '04'"),
                     {sucid})
            .toString();
    }
    FormaPrueba forma{QStringLiteral("TDevolucionesCompras")};
};

TEST_F(DevComprasDatos, NewReturnTakesTheUsersFixedPrefixAndResetsTheForm)
{
    cargar("GPREFIJODC", QStringLiteral("07"));
    abrir(QStringLiteral("00000001"));
    db::DataSet& ds = DatosF().TDevCompras;
    for (const QString& fijo : {QString(), QStringLiteral("09")}) {
        GlobalC().PrefijosAdicionales = fijo;
        forma.cajas[QStringLiteral("LbNomArea")] = QStringLiteral("AREA");
        ds.append();
        EXPECT_EQ(ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed(), fijo.isEmpty() ? QStringLiteral("07") : fijo);
        EXPECT_EQ(ds.field(QStringLiteral("CODCOMP")).asString(), QStringLiteral("DC"));
        EXPECT_EQ(ds.field(QStringLiteral("USUACREA")).asString(), GlobalC().NombreUsuario);
        EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("RETCREE")).asFloat(), 0);
        EXPECT_EQ(forma.cajas.value(QStringLiteral("EdArea")), QStringLiteral("00"));
        EXPECT_EQ(forma.cajas.value(QStringLiteral("LbNomArea")), QString());
        EXPECT_FALSE(forma.visibles.contains(QStringLiteral("PCredito")));
        ds.cancel();
    }
    GlobalC().PrefijosAdicionales.clear();
    DatosF().TDDevCompras.append();
    EXPECT_EQ(DatosF().TDDevCompras.field(QStringLiteral("PRIORIDAD")).asString(), QStringLiteral("9"));
    EXPECT_EQ(DatosF().TDDevCompras.field(QStringLiteral("TIPUND")).asString(), QStringLiteral("D"));
    DatosF().TDDevCompras.cancel();
}

// A header the save rule refuses is not saved; an accepted edit is written back and audited.
TEST_F(DevComprasDatos, SavesGoThroughTheirRules)
{
    abrir(QStringLiteral("00000001"));
    db::DataSet& ds = DatosF().TDevCompras;
    ds.append();
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_FALSE(dialogs().dump().isEmpty());
    ds.cancel();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'DC'")).toInt(), 1);
    // With its rule the edited header is written back and audited at the edit.
    DatosF().ReglasGrabacion[QStringLiteral("DevComprasBeforePost")] = [](db::DataSet&) {};
    ds.edit();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Devolución en Compra No. 0400000001")), 1);
    ds.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("revisada"));
    ds.post();
    EXPECT_EQ(kardex(ds.field(QStringLiteral("KARDEXID")).asString(), QStringLiteral("OBSERV")).toString(),
              QStringLiteral("revisada"));
}

// Deleting a return gives its number back only when it is its own branch's last, blanks trimmed.
TEST_F(DevComprasDatos, DeletionGivesTheLastNumberBackInTheReturnsBranch)
{
    testsupport::insertar(QStringLiteral("SUCURSAL"), QStringLiteral("SUCID"),
                          {QStringLiteral("SUCID"), QStringLiteral("CODSUC"), QStringLiteral("NOMSUC")},
                          {7, QStringLiteral("07"), QStringLiteral("OTRA")});
    const struct {
        const char* caso;
        int sucid;
        const char* serie;
        const char* despues;
    } casos[] = {
        {"último", 1, "00000012", "00000011"},
        {"no es el último", 1, "00000013", "00000013"},
        {"con blanco final", 1, "00000012 ", "00000011"},
        {"de otra sucursal", 7, "00000012", "00000011"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        serie(1, QStringLiteral("00000050"));
        serie(c.sucid, QString::fromLatin1(c.serie));
        const QString id = abrir(QStringLiteral("00000012"), c.sucid);
        dialogs().answerConfirm(true, QStringLiteral("Eliminar Devolución en Compra"));
        EXPECT_THROW(DatosF().TDevCompras.remove(), db::Abort);
        EXPECT_FALSE(kardex(id, QStringLiteral("KARDEXID")).isValid());
        EXPECT_EQ(ultimo(c.sucid).trimmed(), QString::fromLatin1(c.despues));
        if (c.sucid != 1) {
            EXPECT_EQ(ultimo(1), QStringLiteral("00000050"));
        }
    }
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Devolución en Compra No. 0400000012")), 4);
    // Said No: the return and the counter stay.
    serie(1, QStringLiteral("00000012"));
    const QString id = abrir(QStringLiteral("00000012"));
    dialogs().answerConfirm(false);
    EXPECT_THROW(DatosF().TDevCompras.remove(), db::Abort);
    EXPECT_TRUE(kardex(id, QStringLiteral("KARDEXID")).isValid());
    EXPECT_EQ(ultimo(1), QStringLiteral("00000012"));
}

TEST_F(DevComprasDatos, LineDeletionAuditsItsSerialsAndTotalsFollow)
{
    const QString id = abrir(QStringLiteral("00000003"));
    const QString l = linea(id, {QStringLiteral("PRECIOBASE"), QStringLiteral("CANLISTA"), QStringLiteral("PRECIOLISTA")},
                            {100.0, 1.0, 100.0});
    linea(id, {QStringLiteral("PRECIOBASE"), QStringLiteral("CANLISTA"), QStringLiteral("PRECIOLISTA")}, {40.0, 1.0, 40.0});
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES) VALUES (?, 'S1')"),
                              {l.toLongLong()});
    db::DataSet& d = DatosF().TDDevCompras;
    d.refresh();
    ASSERT_TRUE(d.locate(QStringLiteral("DEKARDEXID"), l.toLongLong()));
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("A1");
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Artículo de la Devolución en Compra"));
    d.remove();
    EXPECT_FALSE(existeLinea(l));
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Artículo A1 con lote/Serial S1 en Devolución en Compra No. 0400000003")), 1);
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("VRBASE")).toDouble(), 40);
}
