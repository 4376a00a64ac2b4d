#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class FormasPago : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        for (const char* banco : {"BC0101", "BCA1"})
            testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")},
                                  {QString::fromLatin1(banco)});
        abrirFP();
    }
    static void abrirFP()
    {
        db::DataSet& ds = DatosF().TFormaPago;
        ds.close();
        // The system payment forms every company has are left out of these cases.
        ds.setCommandText(QStringLiteral("SELECT * FROM FORMAPAGO WHERE CODIGO NOT IN ('00', 'CIA', 'CNC', 'CEA', 'CC', 'CT') "
                                         "ORDER BY CODIGO"));
        ds.open();
    }
    static QVariant columna(const QString& codigo, const QString& col)
    {
        return valor(QStringLiteral("SELECT ") + col + QStringLiteral(" FROM FORMAPAGO WHERE CODIGO = :P0"), {codigo});
    }
    FormaPrueba forma{QStringLiteral("TFormaPago")};
};

TEST_F(FormasPago, PaymentFormSaveRules)
{
    const struct {
        const char* caso;
        const char* codigo;
        const char* radio;
        const char* banco;
        const char* rechazo;  // nullptr: stored
        const char* foco;
        const char* tipo;     // stored type
    } casos[] = {
        {"sin código", "", "rdContado", "BC0101", "Debe asignar un Código a la Forma de Pago", "EdCampo1", nullptr},
        {"contado sin banco", "EF", "rdContado", "  ", "Debe Asignar Banco a esta Forma Pago!!!", "EdBanco", nullptr},
        {"banco inexistente", "EF", "rdContado", "ZZ", "Banco NO EXISTE!!!", "EdBanco", nullptr},
        {"cheques sin banco", "CH", "rdCheques", "", nullptr, nullptr, "1"},
        {"CIA con contado", "CIA1", "rdContado", "BC0101", nullptr, nullptr, "8"},
        {"anticipo ANT", "ANT1", "rdanticipos", "BC0101",
         "El código para este tipo de forma de pago debe comenzar con la palabra CIA ", nullptr, nullptr},
        {"anticipo otro terminal", "CEA2", "rdanticipos", "BC0101",
         "El código del Banco debe contener el mismo terminal del código de la Forma de Pago", nullptr, nullptr},
        {"anticipo CEA", "CEA1", "rdanticipos", "BCA1", nullptr, nullptr, "1"},
    };
    db::DataSet& ds = DatosF().TFormaPago;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        forma.focos.clear();
        forma.marcados = {QString::fromLatin1(c.radio)};
        forma.cajas[QStringLiteral("EdBanco")] = QString::fromLatin1(c.banco);
        forma.cajas[QStringLiteral("EdCampo1")] = QString::fromLatin1(c.codigo);
        ds.append();
        EXPECT_EQ(ds.field(QStringLiteral("TIPO")).asString(), QStringLiteral("1"));
        EXPECT_EQ(ds.field(QStringLiteral("MONEDAEXT")).asString(), QStringLiteral("N"));
        ds.field(QStringLiteral("CODIGO")).setValue(QString::fromLatin1(c.codigo));
        ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("FORMA"));
        EXPECT_THROW(ds.post(), db::Abort);
        if (c.rechazo) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
            EXPECT_EQ(forma.focos, c.foco ? QStringList{QString::fromLatin1(c.foco)} : QStringList{});
            ds.cancel();
        } else {
            EXPECT_TRUE(dialogs().noMessages());
            const QString codigo = QString::fromLatin1(c.codigo);
            EXPECT_EQ(columna(codigo, QStringLiteral("TIPO")).toString().trimmed(), QString::fromLatin1(c.tipo));
            EXPECT_EQ(auditorias(QStringLiteral("Insertar Forma de Pago No. ") + codigo), 1);
        }
    }
}

// An unknown NIT of the credit's third party keeps the one stored; a used payment form stays.
TEST_F(FormasPago, ThirdPartyAndRefusedDeletion)
{
    const QString ter = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                              {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                                              {QStringLiteral("123"), QStringLiteral("TERCERO")});
    const QString fp = testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                             {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("TIPO"),
                                              QStringLiteral("TERID")},
                                             {QStringLiteral("CR"), QStringLiteral("CREDITO"), QStringLiteral("2"),
                                              ter.toLongLong()});
    abrirFP();
    db::DataSet& ds = DatosF().TFormaPago;
    forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("999");
    forma.cajas[QStringLiteral("EdCampo1")] = QStringLiteral("CR");
    ds.edit();
    ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("CREDITO 30"));
    ds.post();
    EXPECT_EQ(columna(QStringLiteral("CR"), QStringLiteral("TERID")).toString(), ter);
    EXPECT_EQ(columna(QStringLiteral("CR"), QStringLiteral("DESCRIP")).toString(), QStringLiteral("CREDITO 30"));
    EXPECT_EQ(auditorias(QStringLiteral("Edita Forma Pago No. CR")), 1);

    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("1"));
    testsupport::insertar(QStringLiteral("DEKARDEXFP"), QStringLiteral("DEKARDEXFPID"),
                          {QStringLiteral("KARDEXID"), QStringLiteral("FORMAPAGOID"), QStringLiteral("VALOR")},
                          {id.toLongLong(), fp.toLongLong(), 10.0});
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Forma de Pago"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Forma de Pago tiene movimiento. No se puede Eliminar!!!")));
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_TRUE(columna(QStringLiteral("CR"), QStringLiteral("FORMAPAGOID")).isValid());
}

TEST_F(FormasPago, TypeNamesOnlyInTheList)
{
    testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                          {QStringLiteral("CODIGO"), QStringLiteral("TIPO")}, {QStringLiteral("TC"), QStringLiteral("3")});
    forma.vistaDetalle();
    abrirFP();
    EXPECT_TRUE(DatosF().TFormaPago.field(QStringLiteral("nomtipo")).isNull());
    forma.vistaLista();
    abrirFP();
    EXPECT_EQ(DatosF().TFormaPago.field(QStringLiteral("nomtipo")).asString(), QStringLiteral("TARJETA DE CREDITO"));
}

TEST_F(FormasPago, ExchangeRates)
{
    testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                          {QStringLiteral("CODIGO"), QStringLiteral("MONEDAEXT")}, {QStringLiteral("USD"), QStringLiteral("S")});
    abrirFP();
    FormaPrueba tasas(QStringLiteral("TTasaCambio"));
    db::DataSet& ds = DatosF().TDeFPTasa;
    ds.open();
    ds.append();
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe ingresar la fecha de la tasa de cambio")));
    ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe ingresar la tasa de cambio")));
    EXPECT_EQ(tasas.focos, (QStringList{QStringLiteral("EdCampo1"), QStringLiteral("DBFactorConv")}));
    ds.field(QStringLiteral("FACTORCONV")).setValue(3950.5);
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Inserta Tasa de Cambio del 15/03/2024 a Forma Pago No. USD")), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Tasa de Cambio"));
    ds.remove();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEFPTASA")).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borra Tasa de Cambio del 15/03/2024 a Forma Pago No. USD")), 1);
}
