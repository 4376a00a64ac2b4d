#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

TEST(CajaMenorValores, TypedAmountsRatesAndBalance)
{
    const struct {
        const char* texto;
        bool valido;
        double valor;
    } tecleados[] = {{"1,250.50", true, 1250.5}, {"10", true, 10}, {"1,000,000", true, 1000000}, {"12a", false, 0}};
    for (const auto& t : tecleados) {
        double v = 0;
        EXPECT_EQ(TDatosF::ValorTecleadoCajaMenor(QString::fromLatin1(t.texto), v), t.valido) << t.texto;
        if (t.valido)
            EXPECT_DOUBLE_EQ(v, t.valor) << t.texto;
    }
    EXPECT_DOUBLE_EQ(TDatosF::ValorMonedaCajaMenor(39.5, 10), 395);
    EXPECT_DOUBLE_EQ(TDatosF::ValorMonedaCajaMenor(2.5, 5), 12);
    EXPECT_DOUBLE_EQ(TDatosF::ValorMonedaCajaMenor(3.5, 1), 4);
    EXPECT_TRUE(TDatosF::SaldoPedidoAlcanza(100.004, 100));
    EXPECT_FALSE(TDatosF::SaldoPedidoAlcanza(100, 100.01));
    EXPECT_TRUE(TDatosF::SaldoPedidoAlcanza(100, 100));
}

class CajaMenor : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("UPDATE OR INSERT INTO PREFIJO (CODPREFIJO) VALUES ('01') MATCHING (CODPREFIJO)"));
        testsupport::insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("CODIGO")}, {QStringLiteral("C1")});
        testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                              {QStringLiteral("CODIGO"), QStringLiteral("MONEDAEXT")}, {QStringLiteral("USD"), QStringLiteral("S")});
        db::DataSet& ds = DatosF().TCajaMenor;
        ds.setCommandText(QLatin1String(TDatosF::ConsultaCajaMenor));
        ds.open();
    }
    void TearDown() override
    {
        if (hasDatosF())
            DatosF().TCajaMenor.close();
        PruebaDatosF::TearDown();
    }
    bool nuevo(const QString& numero, const QString& valorTecleado, const QString& formaPago = QString(),
               const QString& prefijo = QStringLiteral("01"))
    {
        db::DataSet& ds = DatosF().TCajaMenor;
        ds.append();
        forma.cajas[QStringLiteral("Edconcepto")] = QStringLiteral("C1");
        forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("900123456");
        forma.cajas[QStringLiteral("EdValor")] = valorTecleado;
        forma.cajas[QStringLiteral("EdFormapago")] = formaPago;
        ds.field(QStringLiteral("CODPREFIJO")).setValue(prefijo);
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
        EXPECT_THROW(ds.post(), db::Abort);
        const bool escrito = valor(QStringLiteral("SELECT COUNT(*) FROM CAJAMENOR WHERE NUMERO = :P0"), {numero}).toInt() == 1;
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
        return escrito;
    }
    static double valorGuardado(const QString& numero)
    {
        return valor(QStringLiteral("SELECT VALOR FROM CAJAMENOR WHERE NUMERO = :P0"), {numero}).toDouble();
    }
    FormaPrueba forma{QStringLiteral("TCajaMenor")};
};

TEST_F(CajaMenor, MovementsValuesRatesAndCounter)
{
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                             "VALUES (1, 'CM', '01', '00000010') MATCHING (SUCID, CODCOMP, CODPREFIJO)"));
    ASSERT_TRUE(nuevo(QStringLiteral("00000020"), QStringLiteral("1,250.50")));
    EXPECT_DOUBLE_EQ(valorGuardado(QStringLiteral("00000020")), 1250.5);
    EXPECT_EQ(forma.cajas.value(QStringLiteral("EdCentro")), QStringLiteral("00"));
    EXPECT_EQ(forma.cajas.value(QStringLiteral("EdFormapago")), QStringLiteral("00"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'CM' AND CODPREFIJO = '01'")).toString(),
              QStringLiteral("00000020"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar E/S Caja Menor No. 0100000020")), 1);
    EXPECT_EQ(DatosF().TCajaMenor.field(QStringLiteral("nitcliente")).asString(), QStringLiteral("900123456"));

    dialogs().clear();
    EXPECT_FALSE(nuevo(QStringLiteral("00000021"), QStringLiteral("doce")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Valor inválido")));

    // Foreign currency without a rate of the day: the rate is asked, stored, and halves go to even.
    dialogs().clear();
    dialogs().answerConfirm(true);
    dialogs().answerInput(QStringLiteral("2.5"));
    ASSERT_TRUE(nuevo(QStringLiteral("00000022"), QStringLiteral("5"), QStringLiteral("USD")));
    EXPECT_DOUBLE_EQ(valorGuardado(QStringLiteral("00000022")), 12);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEFPTASA WHERE FACTORCONV = 2.5")).toInt(), 1);
    // Refusing to add a rate refuses the movement.
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM DEFPTASA"));
    dialogs().clear();
    dialogs().answerConfirm(false);
    EXPECT_FALSE(nuevo(QStringLiteral("00000023"), QStringLiteral("5"), QStringLiteral("USD")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe Ingresar la Tasa de Cambio a la Forma de Pago")));

    // A number below the counter leaves it.
    ASSERT_TRUE(nuevo(QStringLiteral("00000015"), QStringLiteral("1")));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'CM' AND CODPREFIJO = '01'")).toString(),
              QStringLiteral("00000022"));

    // Deleting: No leaves it, Yes takes it away with its audit line.
    db::DataSet& ds = DatosF().TCajaMenor;
    dialogs().answerConfirm(false);
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(auditorias(QStringLiteral("Borra E/S Caja Menor No. ")), 0);
    dialogs().answerConfirm(true);
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(auditorias(QStringLiteral("Borra E/S Caja Menor No. ")), 1);
}

TEST_F(CajaMenor, PrefixListsAndOrderBalance)
{
    // The permitted list rules even when the invoicing list would allow the prefix.
    GlobalC().PrefijosPermitidos = QStringLiteral("02");
    cargar("GFILPREFIJOS", QStringLiteral("S"));
    cargar("GCADPREFIJOS", QStringLiteral("01"));
    EXPECT_FALSE(nuevo(QStringLiteral("00000030"), QStringLiteral("1")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Prefijo No permitido Para el usuario por el Sistema")));
    GlobalC().PrefijosPermitidos.clear();
    ASSERT_TRUE(nuevo(QStringLiteral("00000031"), QStringLiteral("1")));
    cargar("GFILEXCPREFACT", QStringLiteral("S"));
    cargar("GCADEXCPREFACT", QStringLiteral("01"));
    dialogs().clear();
    EXPECT_FALSE(nuevo(QStringLiteral("00000032"), QStringLiteral("1")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Préfijo 01 No es permitido para el Usuario")));
    cargar("GFILEXCPREFACT", QString());
    cargar("GFILPREFIJOS", QString());

    // An order of the third party with 100.004 open: 100 is accepted, 100.01 refused.
    const QString terid = valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '900123456'")).toString();
    const QString pv = documento(QStringLiteral("PV"), QStringLiteral("01"), QStringLiteral("00000077"),
                                 {QStringLiteral("CLIENTE"), QStringLiteral("FECASENTAD"), QStringLiteral("TOTAL")},
                                 {terid.toLongLong(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 100.004});
    const QString art = articulo(QStringLiteral("ART1"));
    linea(pv, {QStringLiteral("MATID"), QStringLiteral("CANMAT"), QStringLiteral("REMTOTFAC")}, {art.toLongLong(), 2.0, 0.0});
    forma.cajas[QStringLiteral("Edprefijo")] = QStringLiteral("01");
    forma.cajas[QStringLiteral("EdNumero")] = QStringLiteral("00000077");
    ASSERT_TRUE(nuevo(QStringLiteral("00000033"), QStringLiteral("100")));
    EXPECT_EQ(valor(QStringLiteral("SELECT KARDEXID FROM CAJAMENOR WHERE NUMERO = '00000033'")).toString(), pv);
    dialogs().clear();
    EXPECT_FALSE(nuevo(QStringLiteral("00000034"), QStringLiteral("100.01")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Valor Mayor que el Saldo del Pedido")));
    // A wholly invoiced order is not found.
    DatosC().BDActual.execute(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 2 WHERE KARDEXID = ?"), {pv.toLongLong()});
    dialogs().clear();
    EXPECT_FALSE(nuevo(QStringLiteral("00000035"), QStringLiteral("1")));
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning, QStringLiteral("No existe este pedido o No corresponde al tercero o el PV ya está facturado")));
}
