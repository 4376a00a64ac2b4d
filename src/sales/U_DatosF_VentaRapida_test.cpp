#include "sales/U_DatosF_PruebaComun.h"
#include "sales/U_DatosF_VentaRapida.h"
#include "sales/U_PrefijosFacElec.h"

#include "support/TemplateDb.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class VentaRapida : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        exec(QStringLiteral("UPDATE OR INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO) VALUES ('01', 'MOSTRADOR') MATCHING (CODPREFIJO)"));
        exec(QStringLiteral("INSERT INTO BANCO (BCOID, CODIGO) VALUES (7, 'CAJA')"));
        exec(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES (1, 'FV', '01', '00000000')"));
        exec(QStringLiteral("UPDATE OR INSERT INTO TIPOIVA (CODIGO, PORCIVA) VALUES ('19', 19) MATCHING (CODIGO)"));
        cargar("GBANCOCON", QStringLiteral("CAJA"));
        cargar("GVALORUVT", QStringLiteral("40000"));
        forma.vistaDetalle();
        for (const char* c : {"EdFacturar", "EdNitTer", "EdNitTer2"})
            forma.cajas[QString::fromLatin1(c)] = QStringLiteral("00");
        forma.cajas[QStringLiteral("DBPorcIva")] = QStringLiteral("19");
        bod = bodega(QStringLiteral("01"));
        forma.cajas[QStringLiteral("lblBodega")] = QStringLiteral("01");
    }
    void TearDown() override
    {
        if (hasDatosF()) {
            DatosF().TDVtaRapida.close();
            DatosF().TVtaRapida.close();
            DatosF().TDVtaTouch.close();
        }
        PruebaDatosF::TearDown();
    }
    static long long exec(const QString& sql, const QVariantList& v = {}) { return DatosC().BDActual.execute(sql, v); }
    static void abrirLista()
    {
        db::DataSet& v = DatosF().TVtaRapida;
        v.close();
        v.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE CODCOMP = 'FV' ORDER BY KARDEXID"));
        v.open();
        DatosF().TDVtaRapida.open();
    }
    QString venta(const QString& numero, const QString& prefijo = QStringLiteral("01"))
    {
        const QString id = documento(QStringLiteral("FV"), prefijo, numero, {QStringLiteral("VENDEDOR"), QStringLiteral("CLIENTE")},
                                     {1, 1});
        abrirLista();
        DatosF().TVtaRapida.locate(QStringLiteral("KARDEXID"), id.toLongLong());
        return id;
    }
    // A new quick sale with the values a user types.
    void nuevaVenta(const QString& numero)
    {
        db::DataSet& ds = DatosF().TVtaRapida;
        ds.append();
        ds.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
        ds.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CO"));
        for (const char* c : {"EdFacturar", "EdNitTer", "EdNitTer2"})
            if (forma.cajas.value(QString::fromLatin1(c)).isEmpty())
                forma.cajas[QString::fromLatin1(c)] = QStringLiteral("00");
    }
    // A line the user types: item code, quantity, unit value and base.
    void nuevaLinea(const QString& codigo, double cantidad, double precio)
    {
        forma.cajas[QStringLiteral("EdArticulo")] = codigo;
        db::DataSet& l = DatosF().TDVtaRapida;
        l.append();
        l.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        l.field(QStringLiteral("CANMAT")).setValue(cantidad);
        l.field(QStringLiteral("PRECIOLISTA")).setValue(precio);
        l.field(QStringLiteral("PRECIOBASE")).setValue(precio);
        l.field(QStringLiteral("PORCIVA")).setValue(19);
        l.field(QStringLiteral("PARCVTA")).setValue(precio * cantidad);
    }
    QString bod;
    FormaPrueba forma{QStringLiteral("TVtaRapida")};
};

TEST_F(VentaRapida, NewSaleIsStoredWithItsCounterAndTheNextEditIsSwallowedOnce)
{
    abrirLista();
    nuevaVenta(QStringLiteral("00000001"));
    EXPECT_THROW(DatosF().TVtaRapida.post(), db::Abort);
    const QVariant id = valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'FV' AND NUMERO = '00000001'"));
    ASSERT_TRUE(id.isValid()) << dialogs().messages().size();
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'FV' AND CODPREFIJO = '01'")).toString(),
              QStringLiteral("00000001"));
    EXPECT_EQ(kardex(id.toString(), QStringLiteral("BCOID")).toInt(), 7);
    EXPECT_EQ(kardex(id.toString(), QStringLiteral("PERIODO")).toString(), QStringLiteral("03"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Venta Mostrador No. 0100000001")), 1);
    db::DataSet& ds = DatosF().TVtaRapida;
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
    EXPECT_EQ(ds.field(QStringLiteral("KARDEXID")).asString(), id.toString());
    EXPECT_EQ(GlobalC().SiguienteVentaPropuesta, QStringLiteral("00000002"));
    EXPECT_THROW(ds.edit(), db::Abort);
    ds.edit();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Venta No. 0100000001")), 1);
    ds.cancel();
}

// With a fixed ship-to party the saved sale locks its party box and button; without it both take input.
TEST_F(VentaRapida, FixedShipToLocksThePartyAfterASave)
{
    abrirLista();
    for (const auto& [fijo, numero] : {std::pair{QStringLiteral("S"), QStringLiteral("00000001")},
                                       std::pair{QStringLiteral("N"), QStringLiteral("00000002")}}) {
        GlobalC().GrabarVariable(QStringLiteral("GDESPFIJO"), fijo);
        nuevaVenta(numero);
        EXPECT_THROW(DatosF().TVtaRapida.post(), db::Abort);
        EXPECT_EQ(forma.Habilitado(QStringLiteral("EdNitTer")), fijo == QLatin1String("N")) << fijo.toStdString();
        EXPECT_EQ(forma.Habilitado(QStringLiteral("BtnCliente")), fijo == QLatin1String("N")) << fijo.toStdString();
    }
}

// Two tills that propose the same number: the second is told the number exists and stores nothing.
TEST_F(VentaRapida, TwoTillsNeverShareANumber)
{
    db::Database otra;
    otra.open(testsupport::FreshDatabases::params(companyPath()));
    otra.startTransaction(GlobalC().TD1);
    otra.execute(QStringLiteral("INSERT INTO KARDEX (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO) "
                                "VALUES (1, 'FV', '01', '00000001', '2024-03-15', '03')"));
    ASSERT_TRUE(TGlobalC::GrabarConsecutivo(otra, 1, QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000001")));
    otra.commit(GlobalC().TD1.id);
    otra.close();

    abrirLista();
    nuevaVenta(QStringLiteral("00000001"));
    EXPECT_THROW(DatosF().TVtaRapida.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Número de Venta YA EXISTE !!!")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'FV'")).toInt(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Venta Mostrador")), 0);
    // With the next number it goes through and the counter follows.
    DatosF().TVtaRapida.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("00000002"));
    EXPECT_THROW(DatosF().TVtaRapida.post(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'FV' AND CODPREFIJO = '01'")).toString(),
              QStringLiteral("00000002"));
}

TEST_F(VentaRapida, HeaderRefusals)
{
    const QString mesa = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                               {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                                               {QStringLiteral("M1"), QStringLiteral("MESA 1")});
    documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000009"), {QStringLiteral("DESPACHAR_A")},
              {mesa.toLongLong()});
    struct Caso {
        const char* caso;
        std::function<void()> preparar;
        const char* mensaje;
        const char* foco;
    } casos[] = {
        {"prefijo fuera de la lista", [] { GlobalC().PrefijosPermitidos = QStringLiteral("02,03"); },
         "Prefijo No permitido Para el usuario por el Sistema", "DBCodPrefijo"},
        {"mesa abierta",
         [this] {
             cargar("GMOSTRARDESPA", QStringLiteral("S"));
             forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("M1");
         },
         "La Mesa se encuentra Abierta en Factura 0100000009", "EdNitTer"},
        {"cliente inexistente", [this] { forma.cajas[QStringLiteral("EdFacturar")] = QStringLiteral("999"); },
         "Cliente NO EXISTE!!!", "EdFacturar"},
        {"sin banco", [] { cargar("GBANCOCON", QStringLiteral("NOHAY")); },
         "No se ha Configurado Banco Predeterminado en Configuración/Adiconales!!!", "DBObservaciones"},
        {"año fiscal", [] { GlobalC().AnoFiscal = 2025; }, "Fecha no Corresponde al Año Fiscal de la Empresa", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        abrirLista();
        c.preparar();
        nuevaVenta(QStringLiteral("00000001"));
        forma.focos.clear();
        EXPECT_THROW(DatosF().TVtaRapida.post(), db::Abort);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
        if (c.foco)
            EXPECT_TRUE(forma.focos.contains(QString::fromLatin1(c.foco)));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE NUMERO = '00000001'")).toInt(), 0);
        DatosF().TVtaRapida.cancel();
        dialogs().clear();
        GlobalC().PrefijosPermitidos.clear();
        GlobalC().AnoFiscal = 2024;
        cargar("GMOSTRARDESPA", QString());
        cargar("GBANCOCON", QStringLiteral("CAJA"));
        forma.cajas[QStringLiteral("EdFacturar")] = QStringLiteral("00");
        forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("00");
    }
}

TEST_F(VentaRapida, DiscountLevelsGiftQuantitiesAndSerialCounts)
{
    const double sinIgual[5] = {1, 2, 3, 4, 5};
    struct {
        double descuentos[5];
        double precio;
        double permitido;
    } niveles[] = {
        {{10, 10, 5, 5, 0}, 99, 0},   // no strict maximum among the first four: the fifth
        {{12, 10, 5, 5, 0}, 99, 12},
        {{5, 8, 5, 5, 3}, 2, 8},      // the level whose price is the line's
    };
    for (const auto& n : niveles)
        EXPECT_DOUBLE_EQ(ventarapida::DescuentoPermitido(sinIgual, n.descuentos, n.precio, 0, false), n.permitido);
    const double d[5] = {1, 2, 3, 4, 5};
    EXPECT_DOUBLE_EQ(ventarapida::DescuentoPermitido(sinIgual, d, 99, 2, true), 3);

    EXPECT_DOUBLE_EQ(ventarapida::CantidadObsequio(3, 2, 1), 1);
    EXPECT_DOUBLE_EQ(ventarapida::CantidadObsequio(4, 2, 1), 2);
    EXPECT_DOUBLE_EQ(ventarapida::CantidadObsequio(3, 0, 1), 0);  // a rule without a quantity grants nothing

    struct {
        const char* texto;
        int cantidad, largos;
    } seriales[] = {
        {"A1,\r\nB2,\r\nC3", 3, 0},
        {"A1\r\nB2\r\nC3", 1, 0},
        {"A1,0123456789012345678901234567890123456789X", 2, 1},
    };
    for (const auto& s : seriales) {
        int c = 0, l = 0;
        ventarapida::ContarSeriales(ventarapida::LimpiarSeriales(QString::fromLatin1(s.texto)), 40, c, l);
        EXPECT_EQ(c, s.cantidad) << s.texto;
        EXPECT_EQ(l, s.largos) << s.texto;
    }
}

// A sale with a line that earns a gift and a serial line, then one line deleted with its log.
TEST_F(VentaRapida, ScenarioLinesGiftSerialsAndDeletion)
{
    const QString art = articulo(QStringLiteral("ART1"));
    const QString regalo = articulo(QStringLiteral("REG1"));
    const QString serie = articulo(QStringLiteral("SER1"), {QStringLiteral("TIPSERIAL")}, {QStringLiteral("S")});
    exec(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (?, ?, 1, 10)"),
         {regalo.toLongLong(), bod.toLongLong()});
    exec(QStringLiteral("INSERT INTO OBSEQUIO (CODIGO, ACTIVO, MATPRIID, MATOBSID, CANTIDAD, CANTPARAOBS) "
                        "VALUES ('R1', 'S', ?, ?, 1, 2)"),
         {art.toLongLong(), regalo.toLongLong()});
    cargar("GPRECIOSLOTE", QStringLiteral("S"));
    QString pedidos;
    DatosF().PedirSerialesLinea = [&pedidos](const QString&, const QString&, const QString&, const QString& titulo) {
        pedidos = titulo;
        return QStringLiteral("S-1,\r\nS-2");
    };
    const QString id = venta(QStringLiteral("00000001"));
    db::DataSet& l = DatosF().TDVtaRapida;

    nuevaLinea(QStringLiteral("ART1"), 3, 1000);
    EXPECT_THROW(l.post(), db::Abort);
    nuevaLinea(QStringLiteral("SER1"), 3, 500);
    EXPECT_THROW(l.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("La Cantidad de Seriales (2) no es la misma Cantidad del Artículo (3)")));
    l.field(QStringLiteral("CANLISTA")).setValue(2);
    l.field(QStringLiteral("CANMAT")).setValue(2);
    EXPECT_THROW(l.post(), db::Abort);
    EXPECT_EQ(pedidos, QStringLiteral("Seriales Artículo SER1"));

    const auto lineas = [&id](const QString& matid) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0 AND MATID = :P1"),
                     {id.toLongLong(), matid.toLongLong()})
            .toInt();
    };
    EXPECT_EQ(lineas(art), 1);
    EXPECT_EQ(lineas(serie), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT CANMAT FROM DEKARDEX WHERE KARDEXID = :P0 AND MATID = :P1 AND PRECIOLISTA = 0"),
                    {id.toLongLong(), regalo.toLongLong()})
                  .toDouble(),
              1);
    const QString lineaSerie = valor(QStringLiteral("SELECT DEKARDEXID FROM DEKARDEX WHERE KARDEXID = :P0 AND MATID = :P1"),
                                     {id.toLongLong(), serie.toLongLong()})
                                   .toString();
    EXPECT_EQ(valor(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {lineaSerie.toLongLong()})
                  .toString(),
              QStringLiteral("S-1,S-2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT VENREFID FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {lineaSerie.toLongLong()}).toInt(), 1);
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("VRBASE")).toDouble(), 4000);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo ART1 Cant. 3.00 en Vta Mostrador No. 01 00000001")), 1);
    EXPECT_EQ(l.state(), db::DataSetState::Browse);

    // The deletion and its log go together: a refused log keeps the line.
    DatosF().GuardarLineaEliminada = [](const QString&, const QString&, const QString&, const QString&) { return false; };
    ASSERT_TRUE(l.locate(QStringLiteral("DEKARDEXID"), lineaSerie.toLongLong()));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Artículo de la Venta"));
    EXPECT_THROW(l.remove(), db::Abort);
    EXPECT_TRUE(existeLinea(lineaSerie));
    QStringList registradas;
    DatosF().GuardarLineaEliminada = [&registradas](const QString& linea, const QString&, const QString& usuario, const QString&) {
        registradas << linea + QLatin1Char('/') + usuario;
        return true;
    };
    ASSERT_TRUE(l.locate(QStringLiteral("DEKARDEXID"), lineaSerie.toLongLong()));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Artículo de la Venta"));
    EXPECT_THROW(l.remove(), db::Abort);
    EXPECT_FALSE(existeLinea(lineaSerie));
    EXPECT_EQ(registradas, QStringList{lineaSerie + QStringLiteral("/ADMIN")});
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("VRBASE")).toDouble(), 3000);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Art. SER1 en Vta Mostrador No. 0100000001")), 1);
}

TEST_F(VentaRapida, UvtCapOpensThePrefixDialog)
{
    const QString id = venta(QStringLiteral("00000001"));
    exec(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = '00000001' WHERE CODCOMP = 'FV' AND CODPREFIJO = '01'"));
    int mostrado = 0;
    DatosF().MostrarPrefijosFacElec = [&mostrado](const QString&) {
        ++mostrado;
        return true;
    };
    struct {
        const char* caso;
        double base;
        const char* preArr;
        bool abre;
    } casos[] = {
        {"200000", 200000, "", true},
        {"199999.99", 199999.99, "", false},
        {"prefijo GPreArr", 200000, "01", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        mostrado = 0;
        GlobalC().GrabarVariable(QStringLiteral("GPreArr"), QString::fromLatin1(c.preArr));
        DatosF().TopeUVT(id, c.base);
        EXPECT_EQ(mostrado, c.abre ? 1 : 0);
    }
    // The moved sale's number went back to its series once.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'FV' AND CODPREFIJO = '01'")).toString(),
              QStringLiteral("00000000"));
    EXPECT_TRUE(dialogs().shown(Kind::Information, QStringLiteral("El valor supera los 5 UVT, debe cambiar el prefijo")));
}

class PrefijosFacElec : public VentaRapida {
protected:
    void SetUp() override
    {
        VentaRapida::SetUp();
        for (const char* p : {"FE", "FX", "FY"})
            exec(QStringLiteral("UPDATE OR INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO, FACTELECTRONICA) VALUES (?, ?, 'S') "
                                "MATCHING (CODPREFIJO)"),
                 {QString::fromLatin1(p), QStringLiteral("ELECTRONICA ") + QString::fromLatin1(p)});
    }
    static QString numeroDe(const QString& id) { return kardex(id, QStringLiteral("CODPREFIJO || NUMERO")).toString(); }
};

TEST_F(PrefijosFacElec, MovesTheSaleWithItsCounterOrNotAtAll)
{
    const QString id = venta(QStringLiteral("00000005"));
    // Outside the electronic prefixes: stays open.
    auto r = sales::AceptarPrefijoFacElec(id, QStringLiteral("01"));
    EXPECT_FALSE(r.cerrar);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("Prefijo no existe!!")));
    // A number of the new series already stored: counter and sale stay as they were.
    exec(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES (1, 'FV', 'FE', '00000003')"));
    documento(QStringLiteral("FV"), QStringLiteral("FE"), QStringLiteral("00000004"));
    r = sales::AceptarPrefijoFacElec(id, QStringLiteral("FE"));
    EXPECT_TRUE(r.cerrar);
    EXPECT_FALSE(r.movida);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error,
                                       QStringLiteral("Advertencia al Insertar.  Registro ya Existente. Actualizar Consecutivos!!")));
    EXPECT_EQ(numeroDe(id), QStringLiteral("0100000005"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODPREFIJO = 'FE'")).toString(),
              QStringLiteral("00000003"));
    // Next free number: both move.
    r = sales::AceptarPrefijoFacElec(id, QStringLiteral("FX"));
    EXPECT_TRUE(r.movida);
    EXPECT_EQ(numeroDe(id), QStringLiteral("FX001"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODPREFIJO = 'FX'")).toString(), QStringLiteral("001"));
    // Any other failure is shown.
    r = sales::AceptarPrefijoFacElec(QStringLiteral("999999"), QStringLiteral("FE"));
    EXPECT_FALSE(r.movida);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error, QStringLiteral("La factura no existe.")));
}

TEST_F(PrefijosFacElec, TemporaryNumberKeptAndPickerBound)
{
    const QString id = venta(QStringLiteral("*15"));
    cargar("GACTCONSECIMP", QStringLiteral("S"));
    EXPECT_TRUE(sales::AceptarPrefijoFacElec(id, QStringLiteral("FE")).movida);
    EXPECT_EQ(numeroDe(id), QStringLiteral("FE*15"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONSECUTIVO WHERE CODPREFIJO = 'FE'")).toInt(), 0);

    const auto codigos = [](const QString& lista) {
        QStringList r;
        for (const auto& p : sales::PrefijosFacElec(lista))
            r << p.first;
        return r;
    };
    EXPECT_EQ(codigos(QStringLiteral(",FE,FX")), (QStringList{QStringLiteral("FE"), QStringLiteral("FX")}));
    EXPECT_EQ(codigos(QString()), (QStringList{QStringLiteral("FE"), QStringLiteral("FX"), QStringLiteral("FY")}));
    EXPECT_EQ(codigos(QStringLiteral("FE') OR ('1'='1")), QStringList());
}

TEST_F(VentaRapida, TouchLinesShowTheSaleTotalComputedOnce)
{
    const QString art = articulo(QStringLiteral("ART1"));
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000001"));
    for (double p : {1000.0, 2500.0, 500.0})
        linea(id, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("PARCVTA"), QStringLiteral("CANLISTA"),
                   QStringLiteral("PRECIOBASE"), QStringLiteral("PRECIOIVA"), QStringLiteral("TIPUND")},
              {art.toLongLong(), bod.toLongLong(), p, 2.0, 840.34, 159.66, QStringLiteral("D")});
    db::DataSet& t = DatosF().TDVtaTouch;
    t.setCommandText(QStringLiteral("SELECT D.* FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID WHERE D.KARDEXID = ") + id +
                     QStringLiteral(" ORDER BY D.DEKARDEXID"));
    t.open();
    // A line stored after the read does not change what this reading shows.
    linea(id, {QStringLiteral("PARCVTA")}, {7.0});
    for (t.first(); !t.eof(); t.next()) {
        EXPECT_DOUBLE_EQ(t.field(QStringLiteral("NETO")).asFloat(), 4000);
        EXPECT_NEAR(t.field(QStringLiteral("VrBase")).asFloat(), 1680.68, 1e-9);
        EXPECT_NEAR(t.field(QStringLiteral("VrIva")).asFloat(), 319.32, 1e-9);
        EXPECT_EQ(t.field(QStringLiteral("Nomunidad")).asString(), QStringLiteral("UNI"));
    }
    t.refresh();
    t.first();
    EXPECT_DOUBLE_EQ(t.field(QStringLiteral("NETO")).asFloat(), 4007);
}

// An edited line goes through the rule and is written back after the post with its change audit.
TEST_F(VentaRapida, EditedLineWritesOneChangeLineAndANewLineRespectsThePrefixLimit)
{
    const QString art = articulo(QStringLiteral("ART1"));
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000001"),
                                 {QStringLiteral("VENDEDOR"), QStringLiteral("CLIENTE")}, {1, 1});
    const QString l = linea(id,
                            {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT"), QStringLiteral("CANLISTA"),
                             QStringLiteral("PRECIOLISTA"), QStringLiteral("PRECIOBASE"), QStringLiteral("DESCUENTO"),
                             QStringLiteral("TIPUND"), QStringLiteral("PORCIVA")},
                            {art.toLongLong(), bod.toLongLong(), 2.0, 2.0, 100.0, 100.0, 0.0, QStringLiteral("D"), 19.0});
    abrirLista();
    ASSERT_TRUE(DatosF().TVtaRapida.locate(QStringLiteral("KARDEXID"), id.toLongLong()));
    db::DataSet& ds = DatosF().TDVtaRapida;
    ASSERT_TRUE(ds.locate(QStringLiteral("DEKARDEXID"), l.toLongLong()));
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("ART1");
    ds.edit();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Art. ART1 Cant. 2")), 1);
    ds.field(QStringLiteral("CANMAT")).setValue(3);
    ds.field(QStringLiteral("CANLISTA")).setValue(3);
    ds.post();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT CANMAT FROM DEKARDEX WHERE DEKARDEXID = :P0"), {l.toLongLong()}).toDouble(), 3);
    EXPECT_EQ(auditorias(QStringLiteral("FV.0100000001 Articulo.ART1 Cambia Cant. de 2.00 a 3.00")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia descuento")), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Artículo")), 0);

    // The prefix allows one line per invoice: a second is refused before it starts.
    exec(QStringLiteral("UPDATE PREFIJO SET NUMLINFACXPRE = 1 WHERE CODPREFIJO = '01'"));
    EXPECT_THROW(ds.append(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning, QStringLiteral("No puede insertar más artículos porque sobrepasa el límite permitido de items.")));
    exec(QStringLiteral("UPDATE PREFIJO SET NUMLINFACXPRE = NULL WHERE CODPREFIJO = '01'"));
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("PRIORIDAD")).asString().trimmed(), QStringLiteral("7"));
    ds.cancel();
}
