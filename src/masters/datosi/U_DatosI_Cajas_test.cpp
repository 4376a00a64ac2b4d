#include "masters/datosi/U_DatosI.h"

#include "sales/U_DatosF.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <QDateTime>

#include <gtest/gtest.h>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class DatosICajas : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        ASSERT_TRUE(hasDatosI());
    }
    void TearDown() override
    {
        for (const auto& e : TDatosI::Catalogo())
            DatosI().Dataset(QLatin1String(e.dataset))->close();
        if (hasDatosF())
            DatosF().TDevCompras.close();
        ServicesFixture::TearDown();
    }
    static db::DataSet& abrir(db::DataSet& ds, const QString& sql)
    {
        ds.close();
        ds.setCommandText(sql);
        ds.open();
        return ds;
    }
    // Posts the pending row; true when it reached the table (an insert always ends with the silent abort).
    static bool grabarNuevo(db::DataSet& ds, const QString& tabla)
    {
        const int antes = valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
        EXPECT_THROW(ds.post(), db::Abort);
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt() > antes;
    }
};

TEST_F(DatosICajas, CashBoxesNeedCodeAndPathAndKeepTheInactiveBox)
{
    FormaPrueba forma(QStringLiteral("TCajas"));
    db::DataSet& ds = abrir(DatosI().TCajas, QStringLiteral("SELECT * FROM CAJA ORDER BY CODIGO"));
    const struct {
        const char* codigo;
        const char* ruta;
        const char* rechazo;
        const char* foco;
    } casos[] = {
        {"", "C:\\CAJA1.FDB", "Debe asignar un Código a la Caja", "EdCampo1"},
        {"01", " ", "Debe asignar una Ruta a la Caja", "EdRuta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rechazo);
        dialogs().clear();
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setValue(QString::fromLatin1(c.codigo));
        ds.field(QStringLiteral("RUTA")).setValue(QString::fromLatin1(c.ruta));
        EXPECT_FALSE(grabarNuevo(ds, QStringLiteral("CAJA")));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
        EXPECT_EQ(forma.focos.last(), QLatin1String(c.foco));
        EXPECT_EQ(ds.state(), db::DataSetState::Insert);
        ds.cancel();
    }
    // Ticked, the box is inactive; a second box with the same code is refused and stays pending.
    forma.marcados.insert(QStringLiteral("chkinactiva"));
    ds.append();
    ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("01"));
    ds.field(QStringLiteral("RUTA")).setValue(QStringLiteral("SRV:/datos/caja1.fdb"));
    ASSERT_TRUE(grabarNuevo(ds, QStringLiteral("CAJA")));
    EXPECT_EQ(valor(QStringLiteral("SELECT INACTIVA FROM CAJA WHERE CODIGO = \"01\"")).toString(), QStringLiteral("S"));
    dialogs().clear();
    ds.append();
    ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("01"));
    ds.field(QStringLiteral("RUTA")).setValue(QStringLiteral("OTRA"));
    EXPECT_FALSE(grabarNuevo(ds, QStringLiteral("CAJA")));
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("Advertencia al Insertar.  Registro ya Existente.")));
    EXPECT_EQ(ds.state(), db::DataSetState::Insert);
    ds.cancel();

    // Unticked on an edit: active again, no audit line.
    abrir(ds, QStringLiteral("SELECT * FROM CAJA ORDER BY CODIGO"));
    forma.marcados.clear();
    ds.edit();
    ds.field(QStringLiteral("RUTA")).setValue(QStringLiteral("SRV:/datos/caja1b.fdb"));
    ds.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT INACTIVA || RUTA FROM CAJA WHERE CODIGO = \"01\"")).toString(),
              QStringLiteral("NSRV:/datos/caja1b.fdb"));
    EXPECT_EQ(auditorias(QStringLiteral("Caja")), 0);

    dialogs().answerConfirm(false, QStringLiteral("Eliminar Caja"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAJA")).toInt(), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Caja"));
    ds.remove();
    dialogs().verifyAllAnswered();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAJA")).toInt(), 0);
}

TEST_F(DatosICajas, DayDiscountsAreCheckedReopenedOnTheirDaysAndAudited)
{
    FormaPrueba forma(QStringLiteral("TDescDias"));
    db::DataSet& ds = abrir(DatosI().TDescuentoDia, QStringLiteral("SELECT * FROM DESCDIAS ORDER BY DIAS"));
    ds.append();
    ds.field(QStringLiteral("PORC")).setValue(5);
    EXPECT_FALSE(grabarNuevo(ds, QStringLiteral("DESCDIAS")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe ingresar la cantidad de Días")));
    ds.field(QStringLiteral("DIAS")).setValue(30);
    ds.field(QStringLiteral("PORC")).clear();
    EXPECT_FALSE(grabarNuevo(ds, QStringLiteral("DESCDIAS")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe ingresar el Descuento")));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("DBdescuento"));
    ds.field(QStringLiteral("PORC")).setValue(5);
    ASSERT_TRUE(grabarNuevo(ds, QStringLiteral("DESCDIAS")));
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("DIAS")).asInteger(), 30);
    EXPECT_EQ(auditorias(QStringLiteral("Descuento por Días")), 0);

    ds.edit();
    ds.field(QStringLiteral("PORC")).setValue(7);
    ds.post();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Descuento por Días 30 - 7")), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Descuento por Días"));
    ds.remove();
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Descuento por Días 30 - 7")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DESCDIAS")).toInt(), 0);
}

class DatosIDevComprasFP : public DatosICajas {
protected:
    void SetUp() override
    {
        DatosICajas::SetUp();
        ASSERT_TRUE(hasDatosF());
        for (const char* c : {"EF", "CEA1", "CND"})
            formaPago(QString::fromLatin1(c), QStringLiteral("N"));
        usd = formaPago(QStringLiteral("USD"), QStringLiteral("S"));
        testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                              {QStringLiteral("800"), QStringLiteral("PAGADOR")});
        devolucion = testsupport::insertar(
            QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
            {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),
             QStringLiteral("FECHA"), QStringLiteral("FORMAPAGO")},
            {1, QStringLiteral("DC"), QStringLiteral("01"), QStringLiteral("00000007"), QDateTime(QDate(2024, 3, 12), QTime(0, 0)),
             QStringLiteral("MU")});
        abrir(DatosF().TDevCompras, QStringLiteral("SELECT k.*, t.nit, t.nombre FROM KARDEX k LEFT JOIN TERCEROS t ON t.TERID = "
                                                   "k.CLIENTE WHERE k.KARDEXID = ") + devolucion);
        DatosI().TDDevComprasFP.open();
    }
    static QString formaPago(const QString& codigo, const QString& moneda)
    {
        const QVariant existe = valor(QStringLiteral("SELECT FORMAPAGOID FROM FORMAPAGO WHERE CODIGO = :P0"), {codigo});
        if (!existe.isNull()) {
            DatosC().BDActual.execute(QStringLiteral("UPDATE FORMAPAGO SET MONEDAEXT = ? WHERE FORMAPAGOID = ?"), {moneda, existe});
            return existe.toString();
        }
        return testsupport::insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                     {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("TIPO"), QStringLiteral("MONEDAEXT")},
                                     {codigo, QStringLiteral("FORMA ") + codigo, QStringLiteral("1"), moneda});
    }
    bool grabar(const QString& codigo, const QString& valorTexto, const QString& nit = QStringLiteral("800"))
    {
        forma.cajas[QStringLiteral("EdFormaPago")] = codigo;
        forma.cajas[QStringLiteral("EdValor")] = valorTexto;
        forma.cajas[QStringLiteral("EdTerFP")] = nit;
        db::DataSet& fp = DatosI().TDDevComprasFP;
        fp.append();
        const bool guardada = grabarNuevo(fp, QStringLiteral("DEKARDEXFP"));
        if (!guardada)
            fp.cancel();
        return guardada;
    }
    FormaPrueba forma{QStringLiteral("TDevolucionesCompras")};
    QString usd, devolucion;
};

TEST_F(DatosIDevComprasFP, PaymentLinesAreCheckedStoredOnTheReturnAndAudited)
{
    const struct {
        const char* codigo;
        const char* valor;
        const char* nit;
        const char* rechazo;
        double guardado;
    } casos[] = {
        {" ", "10", "800", "Debe Ingresar la Forma de Pago", 0},
        {" CEA1", "10", "800", "Forma de Pago no Valida para Facturas de Venta", 0},
        {"CND", "10", "800", "Forma de Pago no Valida para Facturas de Venta", 0},
        {"EF", "", "800", "Debe Ingresar el valor de la Forma de Pago", 0},
        {"EF", "12.5.3", "800", "Valor inválido", 0},
        {"EF", "10", "", "Debe ingresar el tercero de la forma de pago", 0},
        {"XX", "10", "800", "Forma de Pago NO Existe!", 0},
        {"EF", "10", "999", "Tercero No Existe!", 0},
        {"EF", "1,234,567.50", "800", nullptr, 1234567.5},
    };
    db::DataSet& fp = DatosI().TDDevComprasFP;
    for (const auto& c : casos) {
        SCOPED_TRACE((QString::fromLatin1(c.codigo) + QLatin1Char('/') + QString::fromLatin1(c.valor)).toStdString());
        dialogs().clear();
        const bool guardada = grabar(QString::fromLatin1(c.codigo), QString::fromLatin1(c.valor), QString::fromLatin1(c.nit));
        if (c.rechazo) {
            EXPECT_FALSE(guardada);
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
            continue;
        }
        ASSERT_TRUE(guardada) << dialogs().dump().toStdString();
        EXPECT_DOUBLE_EQ(fp.field(QStringLiteral("VALOR")).asFloat(), c.guardado);
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXFP WHERE KARDEXID = :P0 AND TERID IS NOT NULL"),
                    {devolucion.toLongLong()})
                  .toInt(),
              1);
    EXPECT_EQ(fp.recordCount(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Forma de Pago EF en Devolución de Venta No. 0100000007")), 1);
    EXPECT_EQ(forma.actualizaciones,
              (QStringList{QStringLiteral("ActualizalockupFPDevCompras"), QStringLiteral("MostrarTotalFP")}));

    // The detail view shows the payment form's code and name.
    forma.vistaDetalle();
    fp.refresh();
    EXPECT_EQ(fp.field(QStringLiteral("codigo")).asString(), QStringLiteral("EF"));
    EXPECT_EQ(fp.field(QStringLiteral("descrip")).asString(), QStringLiteral("FORMA EF"));

    // Edit and delete are audited; once the return is posted its lines stay as they are.
    forma.cajas[QStringLiteral("EdValor")] = QStringLiteral("20");
    fp.edit();
    fp.post();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Forma de Pago EF en Devolución de Venta No. 0100000007")), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR FROM DEKARDEXFP WHERE KARDEXID = :P0"), {devolucion.toLongLong()}).toDouble(), 20);
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = FECHA WHERE KARDEXID = ?"), {devolucion.toLongLong()});
    dialogs().clear();
    fp.edit();
    forma.cajas[QStringLiteral("EdValor")] = QStringLiteral("30");
    EXPECT_THROW(fp.post(), db::Abort);
    fp.cancel();
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Forma de Pago de la Devolución de Venta"));
    EXPECT_THROW(fp.remove(), db::Abort);
    EXPECT_EQ(dialogs().texts(Kind::Warning), (QStringList{QStringLiteral("Devolución asentada. No se puede modificar"),
                                                           QStringLiteral("Devolución asentada. No se puede modificar")}));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR FROM DEKARDEXFP WHERE KARDEXID = :P0"), {devolucion.toLongLong()}).toDouble(), 20);
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = NULL WHERE KARDEXID = ?"), {devolucion.toLongLong()});
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Forma de Pago de la Devolución de Venta"));
    fp.remove();
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Forma de Pago EF en Devolución de Venta No. 0100000007")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXFP")).toInt(), 0);
}

TEST_F(DatosIDevComprasFP, ForeignCurrencyAddsAMissingRateAndRoundsHalvesToEven)
{
    dialogs().answerConfirm(false, QStringLiteral("No existe tasa de cambio"));
    EXPECT_FALSE(grabar(QStringLiteral("USD"), QStringLiteral("100")));
    dialogs().answerConfirm(true);
    dialogs().answerInput(QStringLiteral("abc"), QStringLiteral("Digite la Tasa de Cambio"));
    EXPECT_FALSE(grabar(QStringLiteral("USD"), QStringLiteral("100")));
    EXPECT_EQ(dialogs().texts(Kind::Warning), (QStringList{QStringLiteral("Debe Ingresar la Tasa de Cambio a la Forma de Pago"),
                                                           QStringLiteral("Factor de Conversión inválido")}));
    // The rate stays even when the line then fails on its third party.
    dialogs().answerConfirm(true);
    dialogs().answerInput(QStringLiteral("0.5"));
    EXPECT_FALSE(grabar(QStringLiteral("USD"), QStringLiteral("5"), QStringLiteral("999")));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT FACTORCONV FROM DEFPTASA WHERE FORMAPAGOID = :P0 AND FECHA = :P1"),
                           {usd.toLongLong(), QDateTime(QDate(2024, 3, 12), QTime(0, 0))})
                         .toDouble(),
                     0.5);
    const struct {
        const char* valor;
        double guardado;
    } casos[] = {{"5", 2}, {"7", 4}, {"9", 4}, {"1,001", 500}};  // 2.5 → 2, 3.5 → 4, 4.5 → 4
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        ASSERT_TRUE(grabar(QStringLiteral("USD"), QString::fromLatin1(c.valor))) << dialogs().dump().toStdString();
        EXPECT_DOUBLE_EQ(DatosI().TDDevComprasFP.field(QStringLiteral("VALOR")).asFloat(), c.guardado);
        EXPECT_DOUBLE_EQ(DatosI().TDDevComprasFP.field(QStringLiteral("FACTORCONV")).asFloat(), 0.5);
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEFPTASA")).toInt(), 1);
}
