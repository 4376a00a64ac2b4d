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

TEST_F(DatosICajas, CommissionTypesCheckTheirPercentageOnceAndAudit)
{
    FormaPrueba forma(QStringLiteral("TTipoComi"));
    db::DataSet& ds = abrir(DatosI().TTipoComi, QStringLiteral("SELECT * FROM TIPOCOMI ORDER BY CODIGO"));
    const struct {
        const char* codigo;
        const char* descrip;
        const char* porcentaje;  // typed; nullptr leaves the column empty
        const char* mensaje;
        const char* foco;
    } casos[] = {
        {"", "VENTAS", "5", "Debe asignar un Código al Tipo de Comisión", "EdCampo1"},
        {"V1", "", "5", "Debe asignar la Descripción al Tipo de Comisión", "DBDescripcion"},
        {"V1", "VENTAS", nullptr, "Debe asignar el Valor del Porcentaje al Tipo de Comisión", "Porcentaje"},
        {"V1", "VENTAS", "150", "Debe asignar un Porcentaje de Comisión válido", "Porcentaje"},
        {"V1", "VENTAS", "-1", "Debe asignar un Porcentaje de Comisión válido", "Porcentaje"},
        {"V1", "VENTAS", "cinco", "Debe asignar un Porcentaje de Comisión válido", "Porcentaje"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        dialogs().clear();
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setValue(QString::fromLatin1(c.codigo));
        ds.field(QStringLiteral("DESCRIP")).setValue(QString::fromLatin1(c.descrip));
        if (c.porcentaje)
            ds.field(QStringLiteral("PORCCOMI")).setValue(QString::fromLatin1(c.porcentaje).toDouble());
        forma.cajas[QStringLiteral("Porcentaje")] = QString::fromLatin1(c.porcentaje ? c.porcentaje : "");
        EXPECT_FALSE(grabarNuevo(ds, QStringLiteral("TIPOCOMI")));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
        EXPECT_EQ(dialogs().messages().size(), 1u);
        EXPECT_EQ(forma.focos.last(), QLatin1String(c.foco));
        EXPECT_EQ(ds.state(), db::DataSetState::Insert);
        ds.cancel();
    }
    dialogs().clear();
    ds.append();
    ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("V1"));
    ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("VENTAS"));
    ds.field(QStringLiteral("PORCCOMI")).setValue(100);
    forma.cajas[QStringLiteral("Porcentaje")] = QStringLiteral("100");
    ASSERT_TRUE(grabarNuevo(ds, QStringLiteral("TIPOCOMI"))) << dialogs().dump().toStdString();
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Tipo de Comisión No. V1")), 1);
    ds.edit();
    ds.field(QStringLiteral("PORCCOMI")).setValue(2.5);
    forma.cajas[QStringLiteral("Porcentaje")] = QStringLiteral("2,5");
    ds.post();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PORCCOMI FROM TIPOCOMI WHERE CODIGO = 'V1'")).toDouble(), 2.5);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Tipo de Comisión No. V1")), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Tipo de Comisión"));
    ds.remove();
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Tipo de Comisión No. V1")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TIPOCOMI WHERE CODIGO = 'V1'")).toInt(), 0);
}

TEST_F(DatosICajas, NeighbourhoodsNeedCodeNameAndCityAndAreAudited)
{
    FormaPrueba forma(QStringLiteral("TBarrioin"));
    db::DataSet& ds = abrir(DatosI().TBarrioin, QStringLiteral("SELECT * FROM BARRIOIN ORDER BY BARRIOINID"));
    auto teclear = [&](const char* codigo, const char* nombre, bool ciudad) {
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setValue(QString::fromLatin1(codigo));
        ds.field(QStringLiteral("NOMBRE")).setValue(QString::fromLatin1(nombre));
        if (ciudad)
            ds.field(QStringLiteral("CIUDANEID")).setValue(1);
    };
    const struct {
        const char* codigo;
        const char* nombre;
        bool ciudad;
        const char* mensaje;
    } casos[] = {
        {"", "CENTRO", true, "El Código es un dato obligatorio"},
        {"B1", "", true, "El Nombre es un dato obligatorio"},
        {"B1", "CENTRO", false, "La ciudad es un dato obligatorio"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        dialogs().clear();
        teclear(c.codigo, c.nombre, c.ciudad);
        EXPECT_FALSE(grabarNuevo(ds, QStringLiteral("BARRIOIN")));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
        ds.cancel();
    }
    dialogs().clear();
    teclear("B1", "CENTRO", true);
    ASSERT_TRUE(grabarNuevo(ds, QStringLiteral("BARRIOIN"))) << dialogs().dump().toStdString();
    EXPECT_EQ(auditorias(QStringLiteral("Insertar un Barrio B1")), 1);
    EXPECT_EQ(forma.actualizaciones, QStringList{QStringLiteral("Actualizar")});
    EXPECT_EQ(ds.field(QStringLiteral("nomciudad")).asString(), QStringLiteral("GENERAL"));
    teclear("B1", "OTRO", true);
    EXPECT_FALSE(grabarNuevo(ds, QStringLiteral("BARRIOIN")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Codigo ya Existe")));
    ds.cancel();

    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("CENTRO HISTORICO"));
    ds.post();
    EXPECT_EQ(auditorias(QStringLiteral("Se edito el Barrio con codigoB1")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Barrio con Codigo. B1")), 1);

    dialogs().answerConfirm(false, QStringLiteral("Esta seguro de Eliminar el Barrio"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(forma.focos.last(), QStringLiteral("EdCampo1"));
    dialogs().answerConfirm(true, QStringLiteral("Esta seguro de Eliminar el Barrio"));
    ds.remove();
    EXPECT_EQ(auditorias(QStringLiteral("Eliminaron el Barrio con Codigo B1")), 1);
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("ConsxDef")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM BARRIOIN")).toInt(), 0);
}

TEST_F(DatosICajas, UtilityCodesAndCausesAreCheckedAndAudited)
{
    FormaPrueba formaCodigos(QStringLiteral("TCodSerPub"));
    db::DataSet& cod = abrir(DatosI().TCodSerPub, QStringLiteral("SELECT * FROM CODSERPUB ORDER BY CODIGO"));
    cod.append();
    EXPECT_FALSE(grabarNuevo(cod, QStringLiteral("CODSERPUB")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar un Código ")));
    cod.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("ACU"));
    cod.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("ACUEDUCTO"));
    ASSERT_TRUE(grabarNuevo(cod, QStringLiteral("CODSERPUB")));
    EXPECT_EQ(GlobalC().ParametroEvento1, cod.field(QStringLiteral("CODSERPUBID")).asString());
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Código de Servicio Publicos  ACU")), 1);
    dialogs().clear();
    cod.append();
    cod.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("ACU"));
    EXPECT_FALSE(grabarNuevo(cod, QStringLiteral("CODSERPUB")));
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("Advertencia al Insertar.  Registro ya Existente.")));
    cod.cancel();
    dialogs().clear();
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Código de Servicio Publico "));
    cod.remove();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CODSERPUB")).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Código de Servicio Publico ACU")), 1);

    FormaPrueba formaCausal(QStringLiteral("TCausal"));
    db::DataSet& cau = abrir(DatosI().TCausal, QStringLiteral("SELECT * FROM CAUSAL ORDER BY CODIGO"));
    dialogs().clear();
    cau.append();
    cau.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("C1"));
    EXPECT_FALSE(grabarNuevo(cau, QStringLiteral("CAUSAL")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar el Nombre de la Causal")));
    EXPECT_EQ(formaCausal.focos.last(), QStringLiteral("dbNombre"));
    cau.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("SIN LECTURA"));
    ASSERT_TRUE(grabarNuevo(cau, QStringLiteral("CAUSAL")));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Causal  C1")), 1);
    cau.edit();
    cau.field(QStringLiteral("TIPO")).setValue(QStringLiteral("PROCESO"));
    cau.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO FROM CAUSAL WHERE CODIGO = 'C1'")).toString(), QStringLiteral("PROCESO"));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Causal C1%")), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Causal"));
    EXPECT_THROW(cau.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAUSAL WHERE CODIGO = 'C1'")).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Causal C1")), 1);
}

TEST_F(DatosICajas, AverageConsumptionTakesTheFormsClassAndAuditsEditAndCancel)
{
    FormaPrueba forma(QStringLiteral("TConsPromEstrato"));
    forma.cajas[QStringLiteral("ClasificaId")] =
        valor(QStringLiteral("SELECT FIRST 1 CLASIFICAID FROM CLASIFICA ORDER BY CLASIFICAID")).toString();
    db::DataSet& ds = abrir(DatosI().TConsPromedio, QStringLiteral("SELECT * FROM CONSPROMEDIO ORDER BY PERIODO, ANO"));
    ds.append();
    ds.field(QStringLiteral("ANO")).setValue(QStringLiteral("2024"));
    ds.field(QStringLiteral("PERIODO")).setValue(QStringLiteral("03"));
    EXPECT_FALSE(grabarNuevo(ds, QStringLiteral("CONSPROMEDIO")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar Cantidad al Consumo Promedio Estrato")));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("DBCantidad"));
    ds.field(QStringLiteral("CANTIDAD")).setValue(12.5);
    ASSERT_TRUE(grabarNuevo(ds, QStringLiteral("CONSPROMEDIO"))) << dialogs().dump().toStdString();
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Consumo Promedio Estrato 032024")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT CLASIFICAID FROM CONSPROMEDIO")).toString(), forma.cajas[QStringLiteral("ClasificaId")]);
    ds.append();
    ds.cancel();
    EXPECT_EQ(auditorias(QStringLiteral("Cancelar Edición de Consumo Promedio")), 0);
    ds.edit();
    ds.cancel();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Consumo Promedio No. 032024")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cancelar Edición de Consumo Promedio Estrato No. 032024")), 1);
    ds.edit();
    ds.field(QStringLiteral("CANTIDAD")).setValue(20);
    ds.post();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT CANTIDAD FROM CONSPROMEDIO")).toDouble(), 20);
    EXPECT_EQ(auditorias(QStringLiteral("Grabar Consumo Promedio Clasificacion: ")), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Consumo Promedio"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONSPROMEDIO")).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Consumo Promedio No. 032024")), 1);
}

TEST_F(DatosICajas, FairDiscountsNeedARangeAndCannotGoWhileApplied)
{
    FormaPrueba forma(QStringLiteral("TDescFerias"));
    db::DataSet& ds = abrir(DatosI().TDescFerias, QStringLiteral("SELECT * FROM DESCFERIAS ORDER BY GRUPOINI"));
    const struct {
        const char* grupoIni;
        const char* grupoFin;
        const char* porc;
        const char* fechaIni;
        const char* fechaFin;
        const char* mensaje;
    } casos[] = {
        {"", "", "5", nullptr, nullptr, "No puede Crear un Descuento con Grupo y Articulos Vacios"},
        {"XX", "ZZ", "5", nullptr, nullptr, "Codigo del Grupo del Articulo Inicial no Valido"},
        {"00.", "ZZ", nullptr, nullptr, nullptr, "Debe ingresar el porcentaje de Descuento "},
        {"00.", "ZZ", "5", "2024-03-01", nullptr, "Debe ingresar la fecha en que vence el Descuento"},
        {"00.", "ZZ", "5", "2024-03-10", "2024-03-01", "Fecha Inicial es mayor que la Fecha Final"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        dialogs().clear();
        ds.append();
        EXPECT_EQ(ds.field(QStringLiteral("GRUPOFIN")).asString(), QStringLiteral("ZZ"));
        ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("F1"));
        ds.field(QStringLiteral("GRUPOINI")).setValue(QString::fromLatin1(c.grupoIni));
        ds.field(QStringLiteral("GRUPOFIN")).setValue(QString::fromLatin1(c.grupoFin));
        if (c.porc)
            ds.field(QStringLiteral("PORCDESC")).setValue(QString::fromLatin1(c.porc).toDouble());
        if (c.fechaIni)
            ds.field(QStringLiteral("FECHAINI")).setValue(QDateTime(QDate::fromString(QString::fromLatin1(c.fechaIni), Qt::ISODate), QTime(0, 0)));
        if (c.fechaFin)
            ds.field(QStringLiteral("FECHAFIN")).setValue(QDateTime(QDate::fromString(QString::fromLatin1(c.fechaFin), Qt::ISODate), QTime(0, 0)));
        EXPECT_FALSE(grabarNuevo(ds, QStringLiteral("DESCFERIAS")));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje))) << dialogs().dump().toStdString();
        ds.cancel();
    }
    dialogs().clear();
    ds.append();
    ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("F1"));
    ds.field(QStringLiteral("GRUPOINI")).setValue(QStringLiteral("00."));
    ds.field(QStringLiteral("PORCDESC")).setValue(10);
    ASSERT_TRUE(grabarNuevo(ds, QStringLiteral("DESCFERIAS"))) << dialogs().dump().toStdString();
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Descuento De Ferias No. F1")), 1);

    DatosC().BDActual.execute(QStringLiteral("UPDATE DESCFERIAS SET APLICADO = 'S'"));
    ds.refresh();
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Descuento De Ferias"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning, QStringLiteral("No puede Eliminar el Descuento por que se encuentra Activo\\r Debe Desactivarlo con Click derecho")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DESCFERIAS")).toInt(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Descuento De Ferias")), 0);
}

TEST_F(DatosICajas, PointMovementsTakeTheirSignFromTheirKind)
{
    const QString terid = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                                {QStringLiteral("NIT"), QStringLiteral("NOMBRE")}, {QStringLiteral("800"), QStringLiteral("CLIENTE")});
    FormaPrueba forma(QStringLiteral("TPuntos"));
    db::DataSet& ds = abrir(DatosI().TPuntos, QStringLiteral("SELECT * FROM PUNTOS ORDER BY FECHA"));
    auto grabar = [&](const char* nit, double puntos, bool redime) {
        forma.cajas[QStringLiteral("Edtercero")] = QString::fromLatin1(nit);
        if (redime)
            forma.marcados.insert(QStringLiteral("optredime"));
        else
            forma.marcados.remove(QStringLiteral("optredime"));
        ds.append();
        ds.field(QStringLiteral("PUNTOS")).setValue(puntos);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        const bool guardado = grabarNuevo(ds, QStringLiteral("PUNTOS"));
        if (ds.state() == db::DataSetState::Insert)
            ds.cancel();
        return guardado;
    };
    EXPECT_FALSE(grabar("", 5, false));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar el cliente")));
    EXPECT_FALSE(grabar("999", 5, false));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Cliente No Existe")));
    ASSERT_TRUE(grabar("800", 50, true));
    ASSERT_TRUE(grabar("800", -50, false));
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(TIPORA || CAST(PUNTOS AS INTEGER), ',') FROM (SELECT TIPORA, PUNTOS FROM PUNTOS "
                                   "ORDER BY PUNTOSID)"))
                  .toString(),
              QStringLiteral("R-50,A50"));
    EXPECT_EQ(ds.recordCount(), 2);  // the customer's movements
    EXPECT_EQ(ds.field(QStringLiteral("nit")).asString(), QStringLiteral("800"));
    EXPECT_EQ(auditorias(QStringLiteral("Puntos")), 0);
    Q_UNUSED(terid);
}

TEST_F(DatosICajas, GiftRulesTurnTheirCodesIntoKeys)
{
    testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                          {QStringLiteral("800"), QStringLiteral("CLIENTE")});
    const QString regalo = testsupport::insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                                                 {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                                                 {QStringLiteral("REG"), QStringLiteral("REGALO")});
    const QString principal = valor(QStringLiteral("SELECT CODIGO FROM MATERIAL WHERE MATID = 1")).toString().trimmed();
    FormaPrueba forma(QStringLiteral("TObsequios"));
    db::DataSet& ds = abrir(DatosI().TObsequio,
                            QStringLiteral("SELECT O.*, P.CODIGO AS MATPRI, B.CODIGO AS MATOBS FROM OBSEQUIO O JOIN MATERIAL P ON "
                                           "P.MATID = O.MATPRIID JOIN MATERIAL B ON B.MATID = O.MATOBSID"));
    const struct {
        const char* principal;
        const char* obsequio;
        const char* tercero;
        const char* mensaje;
    } casos[] = {
        {"", "REG", "", "Debe asignar un Articulo Principal"},
        {"ZZ", "REG", "", "El Codigo del Articulo Principal no Existe"},
        {"P", "ZZ", "", "El Codigo del Articulo Obsequio no Existe"},
        {"P", "REG", "999", "Tercero no Existe"},
    };
    auto teclear = [&](const QString& pri, const QString& obs, const QString& nit) {
        forma.cajas = {{QStringLiteral("EdArticuloPri"), pri}, {QStringLiteral("EdArticuloObs"), obs}, {QStringLiteral("edtEdNitTer"), nit}};
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("OB1"));
        ds.field(QStringLiteral("CANTPARAOBS")).setValue(10);
        ds.field(QStringLiteral("CANTIDAD")).setValue(1);
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        dialogs().clear();
        const QString pri = QString::fromLatin1(c.principal) == QLatin1String("P") ? principal : QString::fromLatin1(c.principal);
        teclear(pri, QString::fromLatin1(c.obsequio), QString::fromLatin1(c.tercero));
        EXPECT_FALSE(grabarNuevo(ds, QStringLiteral("OBSEQUIO")));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje))) << dialogs().dump().toStdString();
        ds.cancel();
    }
    dialogs().clear();
    forma.marcados.insert(QStringLiteral("ChkActivo"));
    teclear(principal, QStringLiteral("REG"), QStringLiteral("800"));
    ASSERT_TRUE(grabarNuevo(ds, QStringLiteral("OBSEQUIO"))) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT ACTIVO || MATOBSID FROM OBSEQUIO")).toString(), QStringLiteral("S") + regalo);
    EXPECT_FALSE(valor(QStringLiteral("SELECT TERID FROM OBSEQUIO")).isNull());
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Obsequio No. OB1")), 1);

    // Emptying the third party clears it.
    ds.edit();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Obsequio No. OB1")), 1);
    forma.cajas[QStringLiteral("edtEdNitTer")].clear();
    ds.post();
    EXPECT_TRUE(valor(QStringLiteral("SELECT TERID FROM OBSEQUIO")).isNull());
    EXPECT_EQ(auditorias(QStringLiteral("Grabar Obsequio No. OB1")), 1);
    const QString id = valor(QStringLiteral("SELECT OBSEQUIOID FROM OBSEQUIO")).toString();
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Obsequio? "));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM OBSEQUIO")).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Obsequio No. ") + id), 1);
}

TEST_F(DatosICajas, SpecialDiscountsCheckRangesDatesAndHours)
{
    FormaPrueba forma(QStringLiteral("TDescEsp"));
    db::DataSet& ds = abrir(DatosI().TDescEsp, QStringLiteral("SELECT * FROM DESCESP ORDER BY CODIGO"));
    const struct {
        const char* campo;
        const char* valor;
        const char* fechaIni;
        const char* fechaFin;
        const char* horaIni;
        const char* horaFin;
        const char* mensaje;
    } casos[] = {
        {"ARTICULOFIN", "", "  /  /    ", "  /  /    ", "  :  ", "  :  ", "Codigo del Articulo Final no Valido"},
        {"GRUPOFIN", "", "  /  /    ", "  /  /    ", "  :  ", "  :  ", "Codigo del Grupo del Articulo final no Valido"},
        {"CLIENTE", "999", "  /  /    ", "  /  /    ", "  :  ", "  :  ", "NIT del Cliente no Valido"},
        {"DESCUENTO", nullptr, "  /  /    ", "  /  /    ", "  :  ", "  :  ",
         "Debe ingresar el porcentaje de Descuento, Porcentaje Pago de Contado o Precio Sugerido "},
        {"OBS", "", "01/03/2024", "  /  /    ", "  :  ", "  :  ", "Debe ingresar la fecha en que vence el Descuento"},
        {"OBS", "", "31/02/2024", "  /  /    ", "  :  ", "  :  ", "Fecha Inicial NO válida !!!"},
        {"OBS", "", "10/03/2024", "01/03/2024", "  :  ", "  :  ", "Fecha Inicial debe ser menor que la fecha Final !!!"},
        {"OBS", "", "  /  /    ", "  /  /    ", "10:00", "08:00", "Hora Inicial debe ser menor que la hora Final !!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        dialogs().clear();
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("001"));
        ds.field(QStringLiteral("DESCUENTO")).setValue(0);  // a zero is a value
        if (QLatin1String(c.campo) == QLatin1String("DESCUENTO"))
            ds.field(QStringLiteral("DESCUENTO")).clear();
        else if (QLatin1String(c.campo) != QLatin1String("OBS"))
            ds.field(QLatin1String(c.campo)).setValue(QString::fromLatin1(c.valor));
        forma.cajas = {{QStringLiteral("DBFechaini"), QString::fromLatin1(c.fechaIni)},
                       {QStringLiteral("DBFechafin"), QString::fromLatin1(c.fechaFin)},
                       {QStringLiteral("DBhoraini"), QString::fromLatin1(c.horaIni)},
                       {QStringLiteral("DBhorafin"), QString::fromLatin1(c.horaFin)}};
        EXPECT_FALSE(grabarNuevo(ds, QStringLiteral("DESCESP")));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje))) << dialogs().dump().toStdString();
        ds.cancel();
    }
    // Equal dates and hours pass; the fields take the edits.
    dialogs().clear();
    ds.append();
    ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("001"));
    ds.field(QStringLiteral("DESCUENTO")).setValue(0);
    forma.cajas = {{QStringLiteral("DBFechaini"), QStringLiteral("01/03/2024")}, {QStringLiteral("DBFechafin"), QStringLiteral("01/03/2024")},
                   {QStringLiteral("DBhoraini"), QStringLiteral("08:00")},      {QStringLiteral("DBhorafin"), QStringLiteral("08:00")}};
    ASSERT_TRUE(grabarNuevo(ds, QStringLiteral("DESCESP"))) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT HORAINI || ARTICULOFIN FROM DESCESP")).toString(), QStringLiteral("08:00ZZ"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FECHAFIN FROM DESCESP")).toDateTime().date(), QDate(2024, 3, 1));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Descuento Especial No. 001")), 1);

    ds.edit();
    ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("002"));
    ds.post();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Descuento Especial 001 como 002")), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Descuento Especial"));
    ds.remove();
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Descuento Especial 002")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DESCESP")).toInt(), 0);
}
