#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class DocumentosVenta : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        exec(QStringLiteral("UPDATE OR INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO) VALUES ('01', 'PEDIDOS') MATCHING (CODPREFIJO)"));
        exec(QStringLiteral("INSERT INTO BANCO (BCOID, CODIGO) VALUES (7, 'CAJA')"));
        cargar("GBANCOCON", QStringLiteral("CAJA"));
        for (FormaPrueba* f : {&pedidos, &cotizaciones}) {
            for (const char* c : {"EdNitTer", "EdNitTer2", "EdDespachar"})
                f->cajas[QString::fromLatin1(c)] = QStringLiteral("00");
            f->cajas[QStringLiteral("EdBanco")] = QStringLiteral("CAJA");
            f->cajas[QStringLiteral("EdCodPrefijo")] = QStringLiteral("01");
        }
    }
    void TearDown() override
    {
        if (hasDatosF()) {
            TDatosF& f = DatosF();
            for (db::DataSet* ds : {&f.TDPedVentas, &f.TDCotizacion, &f.TDRemSalida, &f.TPedVentas, &f.TCotizacion,
                                    &f.TRemSalida, &f.TFacAuto, &f.TTerceros})
                ds->close();
        }
        PruebaDatosF::TearDown();
    }
    static long long exec(const QString& sql, const QVariantList& v = {}) { return DatosC().BDActual.execute(sql, v); }
    static void abrir(db::DataSet& ds, const char* codcomp)
    {
        ds.close();
        ds.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE CODCOMP = '%1' ORDER BY KARDEXID").arg(QString::fromLatin1(codcomp)));
        ds.open();
    }
    // A new document of the kind, as typed, saved; returns what the database holds for its prefix.
    static void nuevo(db::DataSet& ds, const QString& numero, const QDate& fecha)
    {
        ds.append();
        ds.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(fecha, QTime(0, 0)));
    }
    static QString periodoDe(const char* codcomp, const QString& numero)
    {
        return valor(QStringLiteral("SELECT PERIODO FROM KARDEX WHERE CODCOMP = :P0 AND NUMERO = :P1"),
                     {QString::fromLatin1(codcomp), numero})
            .toString()
            .trimmed();
    }
    FormaPrueba pedidos{QStringLiteral("TPedidosVentas")};
    FormaPrueba cotizaciones{QStringLiteral("TCotizaciones")};
};

TEST_F(DocumentosVenta, OrderRenumberingKeepsTheWidthAndALayawayUsesTheUsersCounter)
{
    GlobalC().GrabarVariable(QStringLiteral("GACTCONSECPV"), QStringLiteral("S"));
    documento(QStringLiteral("PV"), QStringLiteral("01"), QStringLiteral("00000007"));
    documento(QStringLiteral("PV"), QStringLiteral("01"), QStringLiteral("00000012"));
    exec(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES (1, 'PV', '01', '00000012')"));
    db::DataSet& ds = DatosF().TPedVentas;
    abrir(ds, "PV");
    nuevo(ds, QStringLiteral("00000007"), QDate(2024, 3, 20));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_EQ(periodoDe("PV", QStringLiteral("00000013")), QStringLiteral("03"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'PV' AND CODPREFIJO = '01'")).toString(),
              QStringLiteral("00000013"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Pedido de Venta No. PV0100000013")), 1);
    // The edit the form asks for next is swallowed once.
    EXPECT_THROW(ds.edit(), db::Abort);
    EXPECT_FALSE(GlobalC().NoEditar);

    // A layaway of a user numbered by his own counter; the document counter stays.
    cargar("GAPARTADO", QStringLiteral("S"));
    cargar("GPREFIJOT", QStringLiteral("01"));
    GlobalC().GrabarVariable(QStringLiteral("GCHKCONSECAPARTA") + GlobalC().NombreUsuario, QStringLiteral("S"));
    GlobalC().GrabarVariable(QStringLiteral("GCONSECAPARTA") + GlobalC().NombreUsuario, QStringLiteral("A0041"));
    nuevo(ds, QStringLiteral("00000007"), QDate(2024, 3, 20));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_EQ(periodoDe("PV", QStringLiteral("A0042")), QStringLiteral("03"));
    EXPECT_EQ(GlobalC().LeerVariable(QStringLiteral("GCONSECAPARTA") + GlobalC().NombreUsuario), QStringLiteral("A0042"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'PV' AND CODPREFIJO = '01'")).toString(),
              QStringLiteral("00000013"));
}

TEST_F(DocumentosVenta, PeriodsOfOrdersAndQuotes)
{
    struct Caso {
        const char* caso;
        bool cotizacion;
        const char* periodo;
        QDate fecha;
        const char* guardado;  // nullptr: refused with the message
        const char* mensaje;
    } casos[] = {
        {"pedido en 00", false, "00", QDate(2023, 7, 4), "00", nullptr},
        {"pedido en 13 de diciembre", false, "13", QDate(2024, 12, 5), "12", nullptr},
        {"pedido fuera del periodo", false, "03", QDate(2024, 4, 5), nullptr, "Fecha no Corresponde al Periodo Actual"},
        {"cotización en 00 de enero", true, "00", QDate(2024, 1, 9), "01", nullptr},
        {"cotización en 00 de febrero", true, "00", QDate(2024, 2, 9), nullptr, "Fecha no Corresponde al Periodo Actual"},
        {"cotización de otro año", true, "00", QDate(2023, 1, 9), nullptr, "Fecha no Corresponde al Año Fiscal de la Empresa"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        GlobalC().PeriodoActual = QString::fromLatin1(c.periodo);
        db::DataSet& ds = c.cotizacion ? DatosF().TCotizacion : DatosF().TPedVentas;
        const char* codcomp = c.cotizacion ? "CT" : "PV";
        abrir(ds, codcomp);
        const QString numero = QStringLiteral("%1").arg(++n, 8, 10, QLatin1Char('0'));
        nuevo(ds, numero, c.fecha);
        EXPECT_THROW(ds.post(), db::Abort);
        if (c.guardado) {
            EXPECT_EQ(periodoDe(codcomp, numero), QString::fromLatin1(c.guardado));
        } else {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
            EXPECT_EQ(periodoDe(codcomp, numero), QString());
            ds.cancel();
        }
        GlobalC().NoEditar = false;
        dialogs().clear();
    }
}

TEST_F(DocumentosVenta, QuoteKeepsItsPriceListAndAnEditClearsIt)
{
    exec(QStringLiteral("INSERT INTO LISTPREC (LISTPRECID, CODIGO) VALUES (3, 'L1')"));
    cotizaciones.cajas[QStringLiteral("Edpresupuesto")] = QStringLiteral("L1");
    db::DataSet& ds = DatosF().TCotizacion;
    abrir(ds, "CT");
    nuevo(ds, QStringLiteral("00000001"), QDate(2024, 3, 2));
    EXPECT_THROW(ds.post(), db::Abort);
    const QString id = valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'CT'")).toString();
    EXPECT_EQ(valor(QStringLiteral("SELECT LISTPRECID FROM KARDEXSELF WHERE KARDEXID = :P0"), {id.toLongLong()}).toInt(), 3);
    cotizaciones.cajas[QStringLiteral("Edpresupuesto")] = QStringLiteral("NOHAY");
    GlobalC().NoEditar = false;
    ASSERT_TRUE(ds.locate(QStringLiteral("KARDEXID"), id.toLongLong()));
    ds.edit();
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Presupuesto NO EXISTE!!!")));
    cotizaciones.cajas[QStringLiteral("Edpresupuesto")] = QString();
    ds.post();
    EXPECT_TRUE(valor(QStringLiteral("SELECT LISTPRECID FROM KARDEXSELF WHERE KARDEXID = :P0"), {id.toLongLong()}).isNull());
}

TEST_F(DocumentosVenta, RemissionLineLimitDeletionAndTheSwallowedEdit)
{
    const QString id = documento(QStringLiteral("RS"), QStringLiteral("01"), QStringLiteral("00000004"));
    for (int i = 0; i < 3; ++i)
        linea(id, {QStringLiteral("CANLISTA")}, {1.0});
    db::DataSet& ds = DatosF().TRemSalida;
    abrir(ds, "RS");
    DatosF().TDRemSalida.open();
    struct {
        const char* valor;
        bool refusa;
    } limites[] = {{"3", true}, {"0", false}, {"", false}, {"4", false}};
    for (const auto& l : limites) {
        SCOPED_TRACE(l.valor);
        GlobalC().GrabarVariable(QStringLiteral("GFV_RENREM"), QString::fromLatin1(l.valor));
        if (l.refusa) {
            EXPECT_THROW(DatosF().TDRemSalida.append(), db::Abort);
            EXPECT_TRUE(dialogs().shownExactly(
                Kind::Warning, QStringLiteral("No puede insertar más artículos porque sobrepasa el límite permitido de items.")));
        } else {
            DatosF().TDRemSalida.append();
            EXPECT_EQ(DatosF().TDRemSalida.field(QStringLiteral("PRIORIDAD")).asString().trimmed(), QStringLiteral("6"));
            DatosF().TDRemSalida.cancel();
        }
        dialogs().clear();
    }
    // A new remission written by its rule: the edit that follows is swallowed once.
    DatosF().ReglasGrabacion[QStringLiteral("RemSalidaBeforePost")] = [](db::DataSet&) {
        GlobalC().NoEditar = true;
        throw db::Abort();
    };
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("CODCOMP")).asString(), QStringLiteral("RS"));
    EXPECT_THROW(ds.post(), db::Abort);
    ds.cancel();
    EXPECT_THROW(ds.edit(), db::Abort);
    ds.edit();
    ds.cancel();
    // Deleting the series' last remission leaves its counter.
    exec(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES (1, 'RS', '01', '00000004')"));
    ASSERT_TRUE(ds.locate(QStringLiteral("KARDEXID"), id.toLongLong()));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Remisión de Salida"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_FALSE(kardex(id, QStringLiteral("KARDEXID")).isValid());
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'RS'")).toString(), QStringLiteral("00000004"));
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Remisión de Salida No. 0100000004")), 1);
}

TEST_F(DocumentosVenta, AutomaticInvoicingRows)
{
    FormaPrueba forma{QStringLiteral("TFacAuto")};
    const QString mat = articulo(QStringLiteral("ART1"));
    const QString otro = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                               {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                                               {QStringLiteral("800"), QStringLiteral("OTRO")});
    db::DataSet& t = DatosF().TTerceros;
    t.close();
    t.setCommandText(QStringLiteral("SELECT * FROM TERCEROS WHERE NIT = '00'"));
    t.open();
    db::DataSet& ds = DatosF().TFacAuto;
    ds.open();
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("ART1");
    forma.cajas[QStringLiteral("DBValor")] = QStringLiteral("0");
    forma.cajas[QStringLiteral("Edtercero")] = QStringLiteral("00");
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("TIPO")).asString(), QStringLiteral("V"));
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("CANTIDAD")).asFloat(), 1);
    ds.field(QStringLiteral("VALOR")).setValue(0);
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Tercero de Causación debe ser Diferente al Tercero!!!")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FACAUTO")).toInt(), 0);
    forma.cajas[QStringLiteral("Edtercero")] = QStringLiteral("800");
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT TERID2 FROM FACAUTO WHERE MATID = :P0"), {mat.toLongLong()}).toString(), otro);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Art. ART1 de Fact. automática al tercero 00")), 1);
}
