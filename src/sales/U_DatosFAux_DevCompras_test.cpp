#include "sales/U_DatosFAux_ComprasPrueba.h"

#include "support/TemplateDb.h"

#include <functional>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

// The purchase return rules (header, copy of the returned invoice, lines) through TDevCompras and
// TDDevCompras under a stand-in of the return form.
class DevCompras : public PruebaCompras {
public:
    void SetUp() override
    {
        PruebaCompras::SetUp();
        testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")}, {QStringLiteral("BQ1")});
        a1 = item(QStringLiteral("A1"));
        a2 = item(QStringLiteral("A2"));
        abrir();
        teclear();
    }
    void TearDown() override
    {
        TDatosC::Desconectar(DatosC().BDAnterior);
        PruebaCompras::TearDown();
    }
    void abrir()
    {
        db::DataSet& h = DatosF().TDevCompras;
        h.close();
        h.setCommandText(QStringLiteral("SELECT k.*,t.nit,t.nombre FROM kardex k, terceros t WHERE t.terid= k.cliente "
                                        "AND k.CODCOMP = 'DC' ORDER BY k.KARDEXID"));
        h.open();
        DatosF().TDDevCompras.open();
    }
    void teclear()
    {
        forma.cajas = {{QStringLiteral("EdNitTer"), QStringLiteral("811111111")},
                       {QStringLiteral("EdNitTer2"), QStringLiteral("822222222")},
                       {QStringLiteral("EdBanco"), QStringLiteral("BQ1")}};
    }
    // A new return typed with that number, date and payment form; its KARDEXID, "" when not written.
    QString nueva(const QString& numero, const QDate& fecha = QDate(2024, 3, 20), const QString& formaPago = QStringLiteral("CO"),
                  const std::function<void(db::DataSet&)>& preparar = {})
    {
        db::DataSet& h = DatosF().TDevCompras;
        // A new record clears the header boxes; the user types them afterwards.
        const auto tecleado = forma.cajas;
        h.append();
        forma.cajas = tecleado;
        h.field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("DC"));
        h.field(QStringLiteral("SUCID")).setValue(1);
        h.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
        h.field(QStringLiteral("NUMERO")).setValue(numero);
        h.field(QStringLiteral("FECHA")).setValue(QDateTime(fecha, QTime(0, 0)));
        h.field(QStringLiteral("FORMAPAGO")).setValue(formaPago);
        for (const char* c : {"RETFTE", "RETIVA", "RETICA", "RETCREE"})
            h.field(QString::fromLatin1(c)).setValue(0);
        if (preparar)
            preparar(h);
        EXPECT_FALSE(postear(h));
        if (h.state() != db::DataSetState::Browse)
            h.cancel();
        GlobalC().NoEditar = false;
        return valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'DC' AND NUMERO = :P0"), {numero}).toString();
    }
    // Edits a stored return through the dataset; true when the post went through.
    bool editar(const QString& kardexid, const std::function<void(db::DataSet&)>& cambios)
    {
        abrir();
        db::DataSet& h = DatosF().TDevCompras;
        EXPECT_TRUE(h.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong()));
        h.edit();
        if (cambios)
            cambios(h);
        const bool ok = postear(h);
        if (h.state() != db::DataSetState::Browse)
            h.cancel();
        return ok;
    }
    // The purchase invoice a return gives back: two lines (the first with a batch and VAT as cost),
    // a payment line and a concept line.
    QString facturaCompra(const QString& formaPago)
    {
        const QString k = doc(QStringLiteral("FC"), QStringLiteral("00000050"), true, formaPago);
        bd().execute(QStringLiteral("UPDATE KARDEX SET CUFE = 'CUFE50', HORAASEN = '10:30' WHERE KARDEXID = ?"), {k.toLongLong()});
        const QString l1 = linea(k, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANLISTA"), QStringLiteral("CANMAT"),
                                     QStringLiteral("PRECIOLISTA"), QStringLiteral("PRECIOBASE"), QStringLiteral("PRECIOIVA"),
                                     QStringLiteral("PORCIVA")},
                                 {a1.toLongLong(), bodega1.toLongLong(), 2, 2, 119, 100, 19, 19});
        bd().execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, IVAGASTO) VALUES (?, 'L1', 38)"),
                     {l1.toLongLong()});
        linea(k, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANLISTA"), QStringLiteral("CANMAT"),
                  QStringLiteral("PRECIOLISTA"), QStringLiteral("PRECIOBASE"), QStringLiteral("PORCIVA")},
             {a2.toLongLong(), bodega1.toLongLong(), 1, 1, 50, 50, 0});
        bd().execute(QStringLiteral("UPDATE OR INSERT INTO FORMAPAGO (CODIGO, DESCRIP) VALUES ('QQ', 'PRUEBA') MATCHING (CODIGO)"));
        bd().execute(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) "
                                    "SELECT ?, FORMAPAGOID, 288 FROM FORMAPAGO WHERE CODIGO = 'QQ'"),
                     {k.toLongLong()});
        const QString concepto = testsupport::insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"),
                                                       {QStringLiteral("CODIGO")}, {QStringLiteral("CQ1")});
        bd().execute(QStringLiteral("INSERT INTO DEKARDEXDTO (KARDEXID, CONCID, VALORDTO, BASERETD, PORCRETD) VALUES (?, ?, 5, 250, 2)"),
                     {k.toLongLong(), concepto.toLongLong()});
        return k;
    }
    void nombrarFactura(const QString& origen)
    {
        forma.cajas[QStringLiteral("EdNrofactura")] = QStringLiteral("0100000050");
        TDatosFAuxInv::OrigenFacturaCompra() = origen;
    }
    static int filasDe(const char* tabla, const QString& kardexid)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabla) + QStringLiteral(" WHERE KARDEXID = :P0"),
                      {kardexid.toLongLong()});
    }
    static void fijarSiguiente(const QString& ultimo)
    {
        bd().execute(QStringLiteral("UPDATE OR INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                    "VALUES (1, 'DC', '01', ?) MATCHING (SUCID, CODCOMP, CODPREFIJO)"),
                     {ultimo});
    }
    static QString consecutivo()
    {
        return valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE SUCID = 1 AND CODCOMP = 'DC' AND CODPREFIJO = '01'"))
            .toString()
            .trimmed();
    }

    FormaPrueba forma{QStringLiteral("TDevolucionesCompras")};
    QString a1, a2;
};

TEST_F(DevCompras, HeaderRefusalsNameTheirControlAndWriteNothing)
{
    const struct {
        const char* caso;
        std::function<void(DevCompras&, db::DataSet&)> preparar;
        QDate fecha;
        QString formaPago, mensaje, control;
    } casos[] = {
        {"prefijo desconocido", [](DevCompras&, db::DataSet& h) { h.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("ZZ")); },
         QDate(2024, 3, 20), QStringLiteral("CO"), QStringLiteral("Prefijo de Devolución en Compra NO ES VALIDO!!!"),
         QStringLiteral("EdCodPrefijo")},
        {"prefijo fuera de la lista", [](DevCompras&, db::DataSet&) { GlobalC().PrefijosPermitidos = QStringLiteral("1"); },
         QDate(2024, 3, 20), QStringLiteral("CO"), QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"),
         QStringLiteral("EdCodPrefijo")},
        {"otro mes", {}, QDate(2024, 4, 2), QStringLiteral("CO"), QStringLiteral("Fecha no Corresponde al Periodo Actual"),
         QStringLiteral("EdFecha")},
        {"proveedor desconocido", [](DevCompras& f, db::DataSet&) { f.forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("1"); },
         QDate(2024, 3, 20), QStringLiteral("CO"), QStringLiteral("Proveedor NO EXISTE!!!"), QStringLiteral("EdNitTer")},
        {"vendedor desconocido", [](DevCompras& f, db::DataSet&) { f.forma.cajas[QStringLiteral("EdNitTer2")] = QStringLiteral("1"); },
         QDate(2024, 3, 20), QStringLiteral("CO"), QStringLiteral("Vendedor NO EXISTE!!!"), QStringLiteral("EdNitTer2")},
        {"crédito sin vencimiento", {}, QDate(2024, 3, 20), QStringLiteral("CR"), QStringLiteral("Debe asignar la Fecha de Vencimiento"),
         QStringLiteral("DBFecVen")},
        {"banco desconocido", [](DevCompras& f, db::DataSet&) { f.forma.cajas[QStringLiteral("EdBanco")] = QStringLiteral("ZZ"); },
         QDate(2024, 3, 20), QStringLiteral("CO"), QStringLiteral("Banco NO EXISTE!!!"), QStringLiteral("EdBanco")},
        {"motivo desconocido", [](DevCompras& f, db::DataSet&) { f.forma.cajas[QStringLiteral("EdMotivodev")] = QStringLiteral("ZZ"); },
         QDate(2024, 3, 20), QStringLiteral("CO"), QStringLiteral("Motivo de Devolución NO EXISTE!!!"), QStringLiteral("EdMotivodev")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        forma.focos.clear();
        teclear();
        GlobalC().PrefijosPermitidos.clear();
        EXPECT_TRUE(nueva(QStringLiteral("00000001"), c.fecha, c.formaPago, [&](db::DataSet& h) {
                        if (c.preparar)
                            c.preparar(*this, h);
                    }).isEmpty());
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, c.mensaje));
        EXPECT_EQ(forma.focos.value(0), c.control);
    }
    // With the prefix in the user's list, or an empty list, it passes.
    GlobalC().PrefijosPermitidos = QStringLiteral("1,01");
    dialogs().clear();
    teclear();
    EXPECT_FALSE(nueva(QStringLiteral("00000001")).isEmpty()) << dialogs().dump().toStdString();
}

TEST_F(DevCompras, PeriodsZeroAndThirteenTakeJanuaryAndDecember)
{
    GlobalC().PeriodoActual = QStringLiteral("00");
    EXPECT_FALSE(nueva(QStringLiteral("00000001"), QDate(2024, 1, 9)).isEmpty()) << dialogs().dump().toStdString();
    GlobalC().PeriodoActual = QStringLiteral("13");
    EXPECT_FALSE(nueva(QStringLiteral("00000002"), QDate(2024, 12, 30)).isEmpty()) << dialogs().dump().toStdString();
    EXPECT_TRUE(nueva(QStringLiteral("00000003"), QDate(2024, 11, 30)).isEmpty());
    // An edited return meets the fiscal year, not the period.
    const QString id = valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'DC' AND NUMERO = '00000001'")).toString();
    dialogs().clear();
    EXPECT_TRUE(editar(id, [](db::DataSet& h) { h.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 6, 1), QTime())); }))
        << dialogs().dump().toStdString();
    EXPECT_FALSE(editar(id, [](db::DataSet& h) { h.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2023, 6, 1), QTime())); }));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa")));
}

TEST_F(DevCompras, TheSeriesMovesOnlyUpToATypedNumber)
{
    const struct {
        const char* numero;
        const char* despues;
    } casos[] = {{"015", "015"}, {"012", "012"}, {"010", "011"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        fijarSiguiente(QStringLiteral("011"));
        ASSERT_FALSE(nueva(QString::fromLatin1(c.numero)).isEmpty()) << dialogs().dump().toStdString();
        EXPECT_EQ(consecutivo(), QString::fromLatin1(c.despues));
    }
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Devolución en Compra No. 01015")), 1);
    // The number taken meets the unique index; nothing is left of the second return.
    dialogs().clear();
    fijarSiguiente(QStringLiteral("011"));
    nueva(QStringLiteral("015"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'DC' AND NUMERO = '015'")), 1);
    EXPECT_EQ(dialogs().texts(Kind::Error).size(), 1);
}

TEST_F(DevCompras, AReturnWithPaymentLinesKeepsSeveralForms)
{
    const QString id = nueva(QStringLiteral("00000001"), QDate(2024, 3, 20), QStringLiteral("MU"));
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    bd().execute(QStringLiteral("UPDATE OR INSERT INTO FORMAPAGO (CODIGO, DESCRIP) VALUES ('QQ', 'PRUEBA') MATCHING (CODIGO)"));
    bd().execute(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR) SELECT ?, FORMAPAGOID, 10 FROM FORMAPAGO "
                                "WHERE CODIGO = 'QQ'"),
                 {id.toLongLong()});
    EXPECT_FALSE(editar(id, [](db::DataSet& h) { h.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CO")); }));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("No puede Cambiar la forma de Pago porque ya existen detalles de pago")));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("cmbFormapago"));
    EXPECT_EQ(kardex(id, QStringLiteral("FORMAPAGO")).toString().trimmed(), QStringLiteral("MU"));
}

TEST_F(DevCompras, ChangingOnlyTheSellerWritesOneAuditLine)
{
    const QString id = nueva(QStringLiteral("00000001"));
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    tercero(QStringLiteral("833333333"));
    forma.cajas[QStringLiteral("EdNitTer2")] = QStringLiteral("833333333");
    EXPECT_TRUE(editar(id, {})) << dialogs().dump().toStdString();
    EXPECT_EQ(auditorias(QStringLiteral("Cambia ")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Vendedor de la Devolución en Compras No. 00000001 de nit 822222222 a nit 833333333")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT T.NIT FROM KARDEX K JOIN TERCEROS T ON T.TERID = K.VENDEDOR WHERE K.KARDEXID = :P0"),
                    {id.toLongLong()})
                  .toString(),
              QStringLiteral("833333333"));
}

TEST_F(DevCompras, TheInvoiceIsCopiedWithItsRowsButPaymentsOnlyForSeveralForms)
{
    const QString fc = facturaCompra(QStringLiteral("CO"));
    nombrarFactura(QStringLiteral("AC"));
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos de la Factura a Devolver?"));
    const QString id = nueva(QStringLiteral("00000001"));
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT FACTID FROM KARDEXSELF WHERE KARDEXID = :P0"), {id.toLongLong()}).toString(), fc);
    EXPECT_EQ(filasDe("DEKARDEX", id), 2);
    EXPECT_EQ(filasDe("DEKARDEXDTO", id), 1);
    EXPECT_EQ(filasDe("DEKARDEXFP", id), 0);
    // Serials and VAT as cost of one invoice line travel in one extension row.
    const QList<QVariant> ext = {
        valor(QStringLiteral("SELECT S.SERIALES FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID WHERE D.KARDEXID = :P0"),
              {id.toLongLong()}),
        valor(QStringLiteral("SELECT S.IVAGASTO FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID WHERE D.KARDEXID = :P0"),
              {id.toLongLong()})};
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID "
                                    "WHERE D.KARDEXID = :P0"),
                     {id.toLongLong()}),
              1);
    EXPECT_EQ(ext[0].toString(), QStringLiteral("L1"));
    EXPECT_DOUBLE_EQ(ext[1].toDouble(), 38);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0 AND PRIORIDAD = '9'"), {id.toLongLong()}), 2);
    EXPECT_GT(kardex(id, QStringLiteral("TOTAL")).toDouble(), 0);
    EXPECT_EQ(kardex(id, QStringLiteral("CUFEFACTANT")).toString(), QStringLiteral("CUFE50"));
    EXPECT_EQ(kardex(id, QStringLiteral("NUMEROFACTANT")).toString(), QStringLiteral("00000050"));
    EXPECT_EQ(kardex(id, QStringLiteral("FECHAFACTANT")).toString(), QStringLiteral("15/03/2024 10:30"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar  Artículos automaticamente de la FC en Devolución de Compra No. 0100000001")), 1);

    // A return paid in several forms also takes the payment lines.
    bd().execute(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = 'MU' WHERE KARDEXID = ?"), {fc.toLongLong()});
    teclear();
    nombrarFactura(QStringLiteral("AC"));
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos"));
    const QString mu = nueva(QStringLiteral("00000002"), QDate(2024, 3, 20), QStringLiteral("MU"));
    ASSERT_FALSE(mu.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(filasDe("DEKARDEX", mu), 2);
    EXPECT_EQ(filasDe("DEKARDEXFP", mu), 1);
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("MostrarTotalFP")));
}

TEST_F(DevCompras, AnsweringNoKeepsTheLinkWithoutLines)
{
    const QString fc = facturaCompra(QStringLiteral("CO"));
    nombrarFactura(QStringLiteral("AC"));
    dialogs().answerConfirm(false, QStringLiteral("Importar Articulos de la Factura a Devolver?"));
    const QString id = nueva(QStringLiteral("00000001"));
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT FACTID FROM KARDEXSELF WHERE KARDEXID = :P0"), {id.toLongLong()}).toString(), fc);
    EXPECT_EQ(filasDe("DEKARDEX", id), 0);
    EXPECT_EQ(filasDe("DEKARDEXDTO", id), 0);

    // The edited return without lines offers the copy again (edited-return variant).
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos de la Factura a Devolver?"));
    EXPECT_TRUE(editar(id, {})) << dialogs().dump().toStdString();
    EXPECT_EQ(filasDe("DEKARDEX", id), 2);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0 AND PRIORIDAD = '4'"), {id.toLongLong()}), 2);
    EXPECT_EQ(filasDe("DEKARDEXDTO", id), 0);
}

TEST_F(DevCompras, AnInvoiceOfAnotherSupplierIsRefused)
{
    facturaCompra(QStringLiteral("CO"));
    bd().execute(QStringLiteral("UPDATE KARDEX SET CLIENTE = ? WHERE CODCOMP = 'FC'"), {vendedor.toLongLong()});
    nombrarFactura(QStringLiteral("AC"));
    EXPECT_TRUE(nueva(QStringLiteral("00000001")).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Factura no pertenece al Proveedor")));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("EdNrofactura"));
}

// The previous year's database holds the invoice under other ids; the copy maps them by code.
TEST_F(DevCompras, APreviousYearInvoiceIsCopiedByCodesOrNotAtAll)
{
    const QString ruta = testsupport::freshCompanyDatabase();
    {
        db::Database anterior;
        anterior.open(testsupport::FreshDatabases::params(ruta));
        auto exec = [&](const QString& sql, const QVariantList& v = {}) { anterior.execute(sql, v); };
        auto id = [&](const QString& sql) {
            db::Query q(&anterior);
            q.setSql(sql);
            q.open();
            const long long r = q.field(0).asInt64();
            q.close();
            return r;
        };
        // Shift the generators so the previous year's ids differ from the current ones.
        for (int i = 0; i < 7; ++i)
            exec(QStringLiteral("INSERT INTO MATERIAL (CODIGO, DESCRIP) VALUES (?, 'RELLENO')"), {QStringLiteral("R%1").arg(i)});
        exec(QStringLiteral("INSERT INTO MATERIAL (CODIGO, DESCRIP) VALUES ('A1', 'A1')"));
        exec(QStringLiteral("INSERT INTO MATERIAL (CODIGO, DESCRIP) VALUES ('VIEJO', 'SOLO EL AÑO ANTERIOR')"));
        exec(QStringLiteral("INSERT INTO BODEGA (CODIGO, NOMBRE, SUCID) VALUES ('ZX', 'RELLENO', 1)"));
        exec(QStringLiteral("INSERT INTO BODEGA (CODIGO, NOMBRE, SUCID) VALUES ('B1', 'B1', 1)"));
        exec(QStringLiteral("INSERT INTO TERCEROS (NIT, NOMBRE) VALUES ('811111111', 'PROVEEDOR')"));
        exec(QStringLiteral("INSERT INTO KARDEX (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, FORMAPAGO, FECASENTAD, CLIENTE) "
                            "SELECT 1, 'FC', '01', '00000050', '2023-11-10', '11', 'CO', '2023-11-10', TERID FROM TERCEROS "
                            "WHERE NIT = '811111111'"));
        exec(QStringLiteral("INSERT INTO KARDEX (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, FORMAPAGO, FECASENTAD, CLIENTE) "
                            "SELECT 1, 'FC', '01', '00000060', '2023-11-10', '11', 'CO', '2023-11-10', TERID FROM TERCEROS "
                            "WHERE NIT = '811111111'"));
        const long long b1 = id(QStringLiteral("SELECT BODID FROM BODEGA WHERE CODIGO = 'B1'"));
        const long long m1 = id(QStringLiteral("SELECT MATID FROM MATERIAL WHERE CODIGO = 'A1'"));
        const long long viejo = id(QStringLiteral("SELECT MATID FROM MATERIAL WHERE CODIGO = 'VIEJO'"));
        const long long k50 = id(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE NUMERO = '00000050'"));
        const long long k60 = id(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE NUMERO = '00000060'"));
        ASSERT_NE(QString::number(m1), a1);
        exec(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANLISTA, CANMAT, PRECIOLISTA) VALUES (?, ?, ?, 3, 3, 20)"),
             {k50, m1, b1});
        exec(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANLISTA, CANMAT, PRECIOLISTA) VALUES (?, ?, ?, 1, 1, 20)"),
             {k60, m1, b1});
        exec(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANLISTA, CANMAT, PRECIOLISTA) VALUES (?, ?, ?, 1, 1, 20)"),
             {k60, viejo, b1});
        anterior.close();
    }
    setSetting(QStringLiteral("GCONBDCOMPARATIVO"), ruta);

    nombrarFactura(QStringLiteral("AN"));
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos"));
    const QString id = nueva(QStringLiteral("00000001"));
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT MATID FROM DEKARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toString(), a1);
    EXPECT_EQ(valor(QStringLiteral("SELECT BODID FROM DEKARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toString(), bodega1);
    EXPECT_FALSE(valor(QStringLiteral("SELECT FACTID FROM KARDEXSELF WHERE KARDEXID = :P0"), {id.toLongLong()}).isNull());

    // A line whose item the current database lacks stops the copy and the whole new return.
    teclear();
    forma.cajas[QStringLiteral("EdNrofactura")] = QStringLiteral("0100000060");
    dialogs().clear();
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos"));
    EXPECT_TRUE(nueva(QStringLiteral("00000002")).isEmpty());
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("El Artículo VIEJO no existe en la base de datos actual.")));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                    "WHERE K.CODCOMP = 'DC'")),
              1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM KARDEXSELF S JOIN KARDEX K ON K.KARDEXID = S.KARDEXID WHERE K.CODCOMP = 'DC'")), 1);
    // The password of the comparative database is in no message.
    for (const auto& m : dialogs().messages())
        EXPECT_FALSE(!GlobalC().ClaveBD.isEmpty() && m.text.contains(GlobalC().ClaveBD));
}

// ------------------------------------------------------------------ return lines

class DevComprasLineas : public DevCompras {
public:
    void SetUp() override
    {
        DevCompras::SetUp();
        devolucion = nueva(QStringLiteral("00000009"));
        ASSERT_FALSE(devolucion.isEmpty()) << dialogs().dump().toStdString();
        abrir();
        ASSERT_TRUE(DatosF().TDevCompras.locate(QStringLiteral("KARDEXID"), devolucion.toLongLong()));
        DatosF().TDDevCompras.refresh();
        forma.cajas = {{QStringLiteral("EdArticulo"), QStringLiteral("A1")},
                       {QStringLiteral("EdBodega"), QStringLiteral("B1")},
                       {QStringLiteral("edPorcIva"), QStringLiteral("19")}};
        dialogs().clear();
    }
    QString linea(double cantidad, double costo)
    {
        db::DataSet& d = DatosF().TDDevCompras;
        const int antes = lineas(devolucion);
        d.append();
        d.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        d.field(QStringLiteral("CANMAT")).setValue(cantidad);
        d.field(QStringLiteral("PRECIOLISTA")).setValue(costo);
        d.field(QStringLiteral("PORCIVA")).setValue(19);
        d.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
        EXPECT_FALSE(postear(d));
        if (lineas(devolucion) == antes) {
            if (d.state() != db::DataSetState::Browse)
                d.cancel();
            return QString();
        }
        return d.field(QStringLiteral("DEKARDEXID")).asString();
    }
    QString devolucion;
};

TEST_F(DevComprasLineas, ACostOfZeroPassesWithAnExtensionRowAndBelowZeroIsRefused)
{
    const QString id = linea(1, 0);
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {id.toLongLong()}), 1);
    EXPECT_DOUBLE_EQ(extension(id, "IVAGASTO").toDouble(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo A1 en Devolución en Compra No. 0100000009")), 1);
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("ActualizalockupDeDevCompras")));

    EXPECT_TRUE(linea(1, -1).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Valor Unitario del Artículo debe ser mayor a 0")));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("DBVrUnidad"));

    // An edit is applied after the post, audited and totalled.
    db::DataSet& d = DatosF().TDDevCompras;
    ASSERT_TRUE(d.locate(QStringLiteral("DEKARDEXID"), id.toLongLong()));
    d.edit();
    d.field(QStringLiteral("PRECIOLISTA")).setValue(30);
    EXPECT_TRUE(postear(d)) << dialogs().dump().toStdString();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIOLISTA FROM DEKARDEX WHERE DEKARDEXID = :P0"), {id.toLongLong()}).toDouble(), 30);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Artículo A1 en Devoluciones en Compra No.0100000009")), 1);
}

TEST_F(DevComprasLineas, SerialsAreChosenInStockAndBatchesNeedTracking)
{
    item(QStringLiteral("SER"), QStringLiteral("S"));
    item(QStringLiteral("LOT"), QStringLiteral("L"));
    sales::DialogosLotes::EntradaSerialesArt pedido;
    auto dialogo = LotesGuion::instalar();
    dialogo->seriales = [&](const sales::DialogosLotes::EntradaSerialesArt& e) {
        pedido = e;
        return QStringLiteral("S1");
    };
    // Without tracking on, a serial item passes without serials and a batch item is refused.
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("SER");
    EXPECT_FALSE(linea(2, 5).isEmpty()) << dialogs().dump().toStdString();
    EXPECT_TRUE(pedido.Titulo.isEmpty());
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("LOT");
    EXPECT_TRUE(linea(1, 5).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning, QStringLiteral("El Artículo maneja Lote!!! por favor verificar el Administrador del sistema.")));

    cargar("GPRECIOSLOTE", QStringLiteral("S"));
    dialogs().clear();
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("SER");
    EXPECT_TRUE(linea(2, 5).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("La Cantidad de Seriales (1) no es la misma Cantidad del Artículo (2)")));
    EXPECT_TRUE(pedido.DesdeExistencia);
    EXPECT_EQ(pedido.BodId, bodega1);

    dialogo->lotes = [](const sales::DialogosLotes::EntradaLoteArt& e) {
        sales::DialogosLotes::SalidaLoteArt r;
        r.EdNumero = e.ConSelector == QLatin1String("S") && e.LoteEntrada.isEmpty() ? QStringLiteral("LT-7") : QString();
        return r;
    };
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("LOT");
    const QString id = linea(1, 5);
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(extension(id, "SERIALES").toString(), QStringLiteral("LT-7"));
}

TEST_F(DevComprasLineas, AnEditedSizeColourLineMakesTheBarcodeOfItsNewItem)
{
    cargar("GPRECIOSLOTE", QStringLiteral("S"));
    cargar("GLOTETALLACOLOR", QStringLiteral("S"));
    testsupport::insertar(QStringLiteral("TALLA"), QStringLiteral("TALLAID"), {QStringLiteral("CODTALLA")}, {QStringLiteral("01")});
    testsupport::insertar(QStringLiteral("COLOR"), QStringLiteral("COLORID"), {QStringLiteral("CODCOLOR")}, {QStringLiteral("02")});
    item(QStringLiteral("T1"), QStringLiteral("T"));
    const QString t2 = item(QStringLiteral("T2"), QStringLiteral("T"));
    auto dialogo = LotesGuion::instalar();
    dialogo->codigo = QStringLiteral("0102");
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("T1");
    const QString id = linea(1, 5);
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    db::DataSet& d = DatosF().TDDevCompras;
    ASSERT_TRUE(d.locate(QStringLiteral("DEKARDEXID"), id.toLongLong()));
    d.edit();
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("T2");
    EXPECT_TRUE(postear(d)) << dialogs().dump().toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEMATBARRA WHERE MATID = :P0"), {t2.toLongLong()}), 1);
    EXPECT_EQ(extension(id, "SERIALES").toString(), QStringLiteral("0102"));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Lote/Serial 0102 a Lote/Serial 0102 del Artículo T2")), 1);
}

TEST_F(DevCompras, TheComparativeDatabaseIsOpenedOrTheSaveStops)
{
    setSetting(QStringLiteral("GCONBDCOMPARATIVO"), dir() + QStringLiteral("/NOEXISTE.GDB"));
    EXPECT_TRUE(nueva(QStringLiteral("00000001")).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Base de Datos Anterior: ") + dir() + QStringLiteral("/NOEXISTE.GDB No Existe!!!")));

    // A credit return asks even when the invoice has no payable document there; No stops it.
    setSetting(QStringLiteral("GCONBDCOMPARATIVO"), testsupport::freshCompanyDatabase());
    dialogs().clear();
    dialogs().answerConfirm(false, QStringLiteral("Factura Credito Ya fue Cancelado, Desea Continuar "));
    EXPECT_TRUE(nueva(QStringLiteral("00000002"), QDate(2024, 3, 20), QStringLiteral("CR"), [](db::DataSet& h) {
                    h.field(QStringLiteral("FECVENCE")).setValue(QDateTime(QDate(2024, 4, 20), QTime()));
                }).isEmpty());
    dialogs().answerConfirm(true, QStringLiteral("Factura Credito Ya fue Cancelado"));
    EXPECT_FALSE(nueva(QStringLiteral("00000003"), QDate(2024, 3, 20), QStringLiteral("CR"), [](db::DataSet& h) {
                     h.field(QStringLiteral("FECVENCE")).setValue(QDateTime(QDate(2024, 4, 20), QTime()));
                 }).isEmpty())
        << dialogs().dump().toStdString();
}
