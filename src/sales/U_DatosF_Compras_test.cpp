#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class Compras : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO PREFIJO (CODPREFIJO) VALUES ('01') MATCHING (CODPREFIJO)"));
        testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")}, {QStringLiteral("B1")});
        db::DataSet& ds = DatosF().TCompras;
        ds.setCommandText(QStringLiteral("SELECT k.*,t.nit,t.nombre FROM kardex k, terceros t WHERE t.terid= k.cliente "
                                         "AND k.CODCOMP = 'FC'"));
        ds.open();
    }
    // The boxes typed after the new record reset them.
    void teclear()
    {
        forma.cajas[QStringLiteral("EdNitTer")] = proveedor;
        forma.cajas[QStringLiteral("EdNitTer2")] = vendedor;
        forma.cajas[QStringLiteral("EdBanco")] = QStringLiteral("B1");
    }
    void fijarSiguiente(const QString& ultimo)
    {
        DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                                 "VALUES (1, 'FC', '01', ?) MATCHING (SUCID, CODCOMP, CODPREFIJO)"),
                                  {ultimo});
    }
    // A new purchase typed with that number, date and payment form; true when it was written.
    bool nueva(const QString& numero, const QDate& fecha, const QString& formaPago = QStringLiteral("CO"),
               const QDate& vence = QDate())
    {
        db::DataSet& ds = DatosF().TCompras;
        ds.append();
        teclear();
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(fecha, QTime(0, 0)));
        ds.field(QStringLiteral("FORMAPAGO")).setValue(formaPago);
        if (vence.isValid())
            ds.field(QStringLiteral("FECVENCE")).setValue(QDateTime(vence, QTime(0, 0)));
        EXPECT_THROW(ds.post(), db::Abort);
        const bool escrita =
            valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'FC' AND NUMERO = :P0"), {numero}).toInt() == 1 &&
            ds.state() == db::DataSetState::Browse;
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
        return escrita;
    }
    static QString consecutivo()
    {
        return valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'FC' AND CODPREFIJO = '01'")).toString();
    }
    FormaPrueba forma{QStringLiteral("TCompras")};
    QString proveedor = QStringLiteral("900123456");
    QString vendedor = QStringLiteral("79123456");
};

// A new purchase is written by its save rule, numbered, audited; the next edit is swallowed.
TEST_F(Compras, ANewPurchaseMovesTheSeriesOnOnlyForward)
{
    fijarSiguiente(QStringLiteral("00000119"));
    ASSERT_TRUE(nueva(QStringLiteral("00000150"), QDate(2024, 3, 10)));
    EXPECT_EQ(consecutivo(), QStringLiteral("00000150"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Compra No. 0100000150")), 1);
    EXPECT_TRUE(GlobalC().NoEditar);
    EXPECT_EQ(DatosF().TCompras.field(QStringLiteral("NUMERO")).asString(), QStringLiteral("00000150"));
    EXPECT_EQ(DatosF().TCompras.field(QStringLiteral("PERIODO")).asString(), QStringLiteral("03"));
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("ActualizalockupCompras")));
    EXPECT_THROW(DatosF().TCompras.edit(), db::Abort);
    GlobalC().NoEditar = false;

    ASSERT_TRUE(nueva(QStringLiteral("00000100"), QDate(2024, 3, 10)));
    EXPECT_EQ(consecutivo(), QStringLiteral("00000150"));
    // The same number again writes nothing and leaves the counter; the flag is set anyway.
    GlobalC().NoEditar = false;
    EXPECT_FALSE(nueva(QStringLiteral("00000150"), QDate(2024, 3, 11)));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'FC'")).toInt(), 2);
    EXPECT_EQ(consecutivo(), QStringLiteral("00000150"));
    EXPECT_TRUE(GlobalC().NoEditar);
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
}

TEST_F(Compras, DatesPeriodAndDueDate)
{
    const struct {
        const char* caso;
        const char* periodo;
        QDate fecha;
        const char* formaPago;
        QDate vence;
        const char* rechazo;
    } casos[] = {
        {"periodo 13 en diciembre", "13", QDate(2024, 12, 5), "CO", QDate(), nullptr},
        {"periodo 13 en noviembre", "13", QDate(2024, 11, 5), "CO", QDate(), "Fecha no Corresponde al Periodo Actual"},
        {"otro año", "03", QDate(2023, 3, 5), "CO", QDate(), "Fecha no Corresponde al Año Fiscal de la Empresa"},
        {"crédito sin vencimiento", "03", QDate(2024, 3, 5), "CR", QDate(), "Debe asignar la Fecha de Vencimiento"},
        {"vence un día antes", "03", QDate(2024, 3, 5), "CR", QDate(2024, 3, 4),
         "Fecha de Vencimiento debe ser mayor a la Fecha de la Factura"},
        {"vence el mismo día", "03", QDate(2024, 3, 5), "CR", QDate(2024, 3, 5), nullptr},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        GlobalC().PeriodoActual = QString::fromLatin1(c.periodo);
        const QString numero = QStringLiteral("0000020") + QString::number(++n);
        const bool escrita = nueva(numero, c.fecha, QString::fromLatin1(c.formaPago), c.vence);
        GlobalC().NoEditar = false;
        if (c.rechazo) {
            EXPECT_FALSE(escrita);
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
        } else {
            EXPECT_TRUE(escrita);
            EXPECT_TRUE(dialogs().noMessages());
        }
    }
}

TEST_F(Compras, UnknownPartiesAndSelfWithholdingSupplier)
{
    const QString prov = valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '900123456'")).toString();
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO TERCEROSSELF (TERID, AUTORRETEN) VALUES (?, 'S') MATCHING (TERID)"),
                              {prov.toLongLong()});
    vendedor = QStringLiteral("NADIE");
    EXPECT_FALSE(nueva(QStringLiteral("00000301"), QDate(2024, 3, 5)));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Vendedor NO EXISTE!!!")));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("EdNitTer2"));
    vendedor = QStringLiteral("79123456");
    db::DataSet& ds = DatosF().TCompras;
    ds.append();
    teclear();
    ds.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
    ds.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("00000302"));
    ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    ds.field(QStringLiteral("RETFTE")).setValue(2.5);
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Tercero Autorretenedor, No se le Aplica Retención en la Fuente!!!")));
    ds.cancel();
}

// An edited purchase: one audit line per change, written back by its key, its totals recomputed.
TEST_F(Compras, AnEditedPurchaseIsAuditedAndWrittenBack)
{
    ASSERT_TRUE(nueva(QStringLiteral("00000401"), QDate(2024, 3, 5)));
    GlobalC().NoEditar = false;
    db::DataSet& ds = DatosF().TCompras;
    const QString id = ds.field(QStringLiteral("KARDEXID")).asString();
    // The form's list, not the new row's key, is what the purchase is edited in.
    ds.close();
    ds.clearParams();
    ds.setCommandText(QStringLiteral("SELECT k.*,t.nit,t.nombre FROM kardex k, terceros t WHERE t.terid= k.cliente"));
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("KARDEXID"), id.toLongLong()));
    linea(id, {QStringLiteral("PRECIOBASE"), QStringLiteral("CANLISTA"), QStringLiteral("PRECIOLISTA")}, {200.0, 2.0, 200.0});
    ds.edit();
    forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("79123456");
    ds.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("00000402"));
    ds.post();
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Número de la Compra de 00000401 a 00000402")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Proveedor de la Compra No 00000401 de nit 900123456 a nit 79123456")), 1);
    EXPECT_EQ(kardex(id, QStringLiteral("NUMERO")).toString(), QStringLiteral("00000402"));
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("VRBASE")).toDouble(), 400);
}
