#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class DevVentas : public PruebaDatosF {
protected:
    QString abrir(const QString& numero)
    {
        const QString id = documento(QStringLiteral("DV"), QStringLiteral("02"), numero);
        db::DataSet& enc = DatosF().TDevVentas;
        enc.close();
        enc.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE CODCOMP = 'DV' ORDER BY KARDEXID"));
        enc.open();
        enc.locate(QStringLiteral("KARDEXID"), id.toLongLong());
        DatosF().TDDevVentas.open();
        return id;
    }
    FormaPrueba forma{QStringLiteral("TDevVentas")};
};

TEST_F(DevVentas, NewReturnDefaultsAndFormReset)
{
    cargar("GPREFIJODV", QStringLiteral("07"));
    cargar("GFVCENTRO", QStringLiteral("05"));
    forma.cajas[QStringLiteral("lblNomTer")] = QStringLiteral("ALGUIEN");
    abrir(QStringLiteral("00000001"));
    db::DataSet& ds = DatosF().TDevVentas;
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("CODCOMP")).asString(), QStringLiteral("DV"));
    EXPECT_EQ(ds.field(QStringLiteral("PERIODO")).asString(), QStringLiteral("3"));
    EXPECT_EQ(ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed(), QStringLiteral("07"));
    EXPECT_EQ(ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed(), QStringLiteral("CO"));
    // The demo company has area and cost centre "00" only when it defines them.
    const QVariant area = valor(QStringLiteral("SELECT AREADID FROM AREAD WHERE CODAREAD = '00'"));
    EXPECT_EQ(ds.field(QStringLiteral("AREADID")).isNull(), !area.isValid());
    EXPECT_EQ(forma.cajas.value(QStringLiteral("EdCentro")), QStringLiteral("05"));
    EXPECT_EQ(forma.cajas.value(QStringLiteral("EdNitTer")), QStringLiteral("00"));
    EXPECT_EQ(forma.cajas.value(QStringLiteral("lblNomTer")), QString());
    EXPECT_EQ(forma.combos.value(QStringLiteral("cmbFormapago")), 0);
    EXPECT_TRUE(forma.visibles.contains(QStringLiteral("PContado")));
    EXPECT_FALSE(forma.visibles.contains(QStringLiteral("PCredito")));
    ds.cancel();
}

// The edit guard consumes the one-shot flag and keeps the values the save rule compares.
TEST_F(DevVentas, EditGuardConsumesTheFlagAndSavesOldValues)
{
    abrir(QStringLiteral("00000009"));
    db::DataSet& ds = DatosF().TDevVentas;
    GlobalC().NoEditar = true;
    EXPECT_THROW(ds.edit(), db::Abort);
    EXPECT_FALSE(GlobalC().NoEditar);
    ds.edit();
    EXPECT_EQ(DatosF().ValorGuardado(QStringLiteral("TDevVentas"), QStringLiteral("NUMERO")), QStringLiteral("00000009"));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Devolución en Venta No. 0200000009")), 1);
    // With its save rule in place the header is written back, the event runs and the totals follow.
    DatosF().ReglasGrabacion[QStringLiteral("DevVentasBeforePost")] = [](db::DataSet&) {};
    ds.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("revisada"));
    ds.post();
    EXPECT_EQ(kardex(ds.field(QStringLiteral("KARDEXID")).asString(), QStringLiteral("OBSERV")).toString(),
              QStringLiteral("revisada"));
    EXPECT_DOUBLE_EQ(kardex(ds.field(QStringLiteral("KARDEXID")).asString(), QStringLiteral("TOTAL")).toDouble(), 0);
}

TEST_F(DevVentas, LineDeletionAuditsTheSerialsAndRefreshesTheTotals)
{
    const QString id = abrir(QStringLiteral("00000001"));
    const QString l = linea(id, {QStringLiteral("PRECIOBASE"), QStringLiteral("CANLISTA"), QStringLiteral("PRECIOLISTA")},
                            {100.0, 1.0, 100.0});
    linea(id, {QStringLiteral("PRECIOBASE"), QStringLiteral("CANLISTA"), QStringLiteral("PRECIOLISTA")}, {50.0, 1.0, 50.0});
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES) VALUES (?, 'S1,S2')"),
                              {l.toLongLong()});
    DatosF().TDDevVentas.refresh();
    ASSERT_TRUE(DatosF().TDDevVentas.locate(QStringLiteral("DEKARDEXID"), l.toLongLong()));
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("ART9");
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Artículo de Devolución en Venta"));
    DatosF().TDDevVentas.remove();
    EXPECT_FALSE(existeLinea(l));
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Artículo ART9 con lote/Serial S1,S2 en Devolución en Venta No. 0200000001")), 1);
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("VRBASE")).toDouble(), 50);
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("ActualizalockupDevVentas")));
}

TEST_F(DevVentas, ReturnDeletionGivesItsNumberBack)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                             "VALUES (1, 'DV', '02', '00000031')"));
    const QString id = abrir(QStringLiteral("00000031"));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Devolución en Venta"));
    EXPECT_THROW(DatosF().TDevVentas.remove(), db::Abort);
    EXPECT_FALSE(kardex(id, QStringLiteral("KARDEXID")).isValid());
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'DV'")).toString(),
              QStringLiteral("00000030"));
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Devolución en Venta No. 0200000031")), 1);
    EXPECT_EQ(DatosF().TDevVentas.recordCount(), 0);
    // A posted return stays.
    const QString asentada = abrir(QStringLiteral("00000032"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = FECHA WHERE KARDEXID = ?"),
                              {asentada.toLongLong()});
    EXPECT_THROW(DatosF().TDevVentas.remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Devolución asentada. No se puede modificar")));
    EXPECT_TRUE(kardex(asentada, QStringLiteral("KARDEXID")).isValid());
}
