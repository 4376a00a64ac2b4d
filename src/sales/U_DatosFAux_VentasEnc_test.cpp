#include "sales/U_DatosF_PruebaComun.h"

#include "sales/U_DatosFAux_Ventas.h"
#include "sales/U_GlobalF.h"

#include "db/Error.h"

#include <functional>

using dialogs::Kind;
using testsupport::FormaPrueba;

// The invoice header save rule through the invoice dataset, with the form's boxes filled as the
// user would leave them for a valid cash invoice.
class EncabezadoVenta : public PruebaDatosF {
public:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        cliente = tercero(QStringLiteral("800100"), QStringLiteral("S"), QStringLiteral("N"));
        vendedor = tercero(QStringLiteral("900200"), QStringLiteral("N"), QStringLiteral("S"));
        banco = testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")},
                                      {QStringLiteral("B1")});
        cajasValidas();
        forma.vistaDetalle();
        id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000007"),
                       {QStringLiteral("FORMAPAGO")}, {QStringLiteral("CO")});
    }
    // The boxes of a valid cash invoice and no optional setting on.
    void cajasValidas()
    {
        forma.cajas = {{QStringLiteral("EdCodPrefijo"), QStringLiteral("01")},
                       {QStringLiteral("EdFecha"), QStringLiteral("15/03/2024")},
                       {QStringLiteral("EdNitTer"), QStringLiteral("800100")},
                       {QStringLiteral("EdNitTer2"), QStringLiteral("900200")},
                       {QStringLiteral("EdDespachar"), QStringLiteral("800100")},
                       {QStringLiteral("EdBanco"), QStringLiteral("B1")}};
        for (const char* clave : {"GFILPREFIJOS", "GCADPREFIJOS", "GFILEXCPREFACT", "GCADEXCPREFACT", "GCONTROLTERCEROS",
                                  "GCONTROLMAXCREDITO", "GTASACONVVTAS"})
            cargar(clave, QString());
    }
    static QString tercero(const QString& nit, const QString& cli, const QString& ven, const QString& inactivo = "N")
    {
        return testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                     {QStringLiteral("NIT"), QStringLiteral("CLIENTE"), QStringLiteral("VENDED"),
                                      QStringLiteral("INACTIVO")},
                                     {nit, cli, ven, inactivo});
    }
    // Edits the invoice through its dataset: true when the save went through.
    bool grabar(const std::function<void(db::DataSet&)>& cambios = {})
    {
        abrirVentas();
        db::DataSet& v = DatosF().TVentas;
        EXPECT_TRUE(v.locate(QStringLiteral("KARDEXID"), id.toLongLong()));
        v.edit();
        if (cambios)
            cambios(v);
        try {
            v.post();
            return true;
        } catch (const db::Abort&) {
            v.cancel();
            return false;
        }
    }
    // A new invoice through the dataset: true when its row was written. The dataset's own post
    // never writes a new header, so the save always ends silently.
    bool insertar(const QDate& fecha, const QString& numero)
    {
        abrirVentas();
        db::DataSet& v = DatosF().TVentas;
        v.append();
        v.field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("FV"));
        v.field(QStringLiteral("SUCID")).setValue(1);
        v.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
        v.field(QStringLiteral("NUMERO")).setValue(numero);
        v.field(QStringLiteral("FECHA")).setValue(QDateTime(fecha, QTime(0, 0)));
        v.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CO"));
        forma.cajas[QStringLiteral("EdFecha")] = fecha.toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_THROW(v.post(), db::Abort);
        if (v.state() != db::DataSetState::Browse)
            v.cancel();
        return facturas(numero) == 1;
    }
    static int facturas(const QString& numero)
    {
        return testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'FV' AND NUMERO = :P0"), {numero})
            .toInt();
    }
    static QString contador(const QString& prefijo = QStringLiteral("01"))
    {
        return testsupport::valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE SUCID = 1 AND CODCOMP = 'FV' "
                                                 "AND CODPREFIJO = :P0"),
                                  {prefijo})
            .toString()
            .trimmed();
    }
    static void fijarContador(const QString& prefijo, const QString& valor)
    {
        DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                                 "VALUES (1, 'FV', ?, ?) MATCHING (SUCID, CODCOMP, CODPREFIJO)"),
                                  {prefijo, valor});
    }

    FormaPrueba forma{QStringLiteral("TVentas")};
    QString cliente, vendedor, banco, id;
    int insertadas = 0;
};

TEST_F(EncabezadoVenta, AValidInvoiceStoresThePartiesAndDefaults)
{
    EXPECT_TRUE(grabar([](db::DataSet& v) { v.field(QStringLiteral("FACTORCONV")).setValue(0); }));
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(kardex(id, QStringLiteral("CLIENTE")).toString(), cliente);
    EXPECT_EQ(kardex(id, QStringLiteral("DESPACHAR_A")).toString(), cliente);
    EXPECT_EQ(kardex(id, QStringLiteral("VENDEDOR")).toString(), vendedor);
    EXPECT_EQ(kardex(id, QStringLiteral("BCOID")).toString(), banco);
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("FACTORCONV")).toDouble(), 1);  // "0" is stored as 1
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("RETFTE")).toDouble(), 0);
    EXPECT_EQ(kardex(id, QStringLiteral("PERIODO")).toString(), QStringLiteral("03"));
    EXPECT_EQ(kardex(id, QStringLiteral("PRONTOPAGO")).toString().trimmed(), QStringLiteral("N"));
}

TEST_F(EncabezadoVenta, RefusalsNameTheirControlAndChangeNothing)
{
    const QDateTime marzo(QDate(2024, 3, 15), QTime(0, 0));
    const struct {
        const char* caso;
        std::function<void(EncabezadoVenta&, db::DataSet&)> preparar;
        QString mensaje;
        QString control;
    } casos[] = {
        {"sin prefijo", [](EncabezadoVenta&, db::DataSet& v) { v.field(QStringLiteral("CODPREFIJO")).setValue(QString()); },
         QStringLiteral("Debe asignar un prefijo a la Factura de Venta"), QStringLiteral("EdCodPrefijo")},
        {"prefijo desconocido",
         [](EncabezadoVenta& t, db::DataSet&) { t.forma.cajas[QStringLiteral("EdCodPrefijo")] = QStringLiteral("ZZ"); },
         QStringLiteral("Prefijo de Venta NO ES VALIDO!!!"), QStringLiteral("EdCodPrefijo")},
        {"prefijo excluido",
         [](EncabezadoVenta&, db::DataSet&) {
             cargar("GFILPREFIJOS", QStringLiteral("X"));
             cargar("GCADPREFIJOS", QStringLiteral("01,02"));
             cargar("GFILEXCPREFACT", QStringLiteral("X"));
             cargar("GCADEXCPREFACT", QStringLiteral("01"));
         },
         QStringLiteral("El Préfijo 01 No es permitido para el Usuario"), QStringLiteral("EdCodPrefijo")},
        {"otro año",
         [](EncabezadoVenta& t, db::DataSet&) { t.forma.cajas[QStringLiteral("EdFecha")] = QStringLiteral("15/03/2025"); },
         QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"), QStringLiteral("EdFecha")},
        {"cliente inactivo",
         [](EncabezadoVenta&, db::DataSet&) {
             tercero(QStringLiteral("700"), QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("S"));
         },
         QStringLiteral("Tercero Inactivo "), QStringLiteral("EdNitTer")},
        {"cliente desconocido",
         [](EncabezadoVenta& t, db::DataSet&) { t.forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("123"); },
         QStringLiteral("Cliente NO EXISTE!!!"), QStringLiteral("EdNitTer")},
        {"no es cliente",
         [](EncabezadoVenta& t, db::DataSet&) {
             cargar("GCONTROLTERCEROS", QStringLiteral("S"));
             t.forma.cajas[QStringLiteral("EdDespachar")] = QStringLiteral("900200");
         },
         QStringLiteral("El Tercero Asignado en Despachar a,\r\nno es un Cliente"), QStringLiteral("EdDespachar")},
        {"contado sin banco",
         [](EncabezadoVenta& t, db::DataSet&) { t.forma.cajas[QStringLiteral("EdBanco")] = QString(); },
         QStringLiteral("Banco NO EXISTE!!!"), QStringLiteral("EdBanco")},
        {"crédito sin vencimiento",
         [](EncabezadoVenta&, db::DataSet& v) { v.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CR")); },
         QStringLiteral("Debe asignar la Fecha de Vencimiento"), QStringLiteral("DBFecVen")},
        {"vence antes de la fecha",
         [marzo](EncabezadoVenta&, db::DataSet& v) {
             v.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CR"));
             v.field(QStringLiteral("FECVENCE")).setValue(marzo.addDays(-1));
         },
         QStringLiteral("La fecha de vencimiento debe ser mayor o igual a la fecha de expedición!!!"), QStringLiteral("DBPlazo")},
        {"plazo sin máximo del tercero",
         [marzo](EncabezadoVenta&, db::DataSet& v) {
             cargar("GCONTROLMAXCREDITO", QStringLiteral("S"));
             v.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CR"));
             v.field(QStringLiteral("FECVENCE")).setValue(marzo.addDays(10));
             v.field(QStringLiteral("PLAZODIAS")).setValue(10);
         },
         QStringLiteral("Máximo días de plazo debe ser menor o igual a los asignados al tercero!!!"), QStringLiteral("DBPlazo")},
        {"tasa obligatoria", [](EncabezadoVenta&, db::DataSet&) { cargar("GTASACONVVTAS", QStringLiteral("S")); },
         QStringLiteral("Debe Asignar Factor de Conversión"), QStringLiteral("DBfactorConv1")},
        {"tipo de ica desconocido",
         [](EncabezadoVenta& t, db::DataSet&) { t.forma.cajas[QStringLiteral("DBCODICA")] = QStringLiteral("99"); },
         QStringLiteral("Tipo de Ica NO EXISTE!!!"), QStringLiteral("DBCODICA")},
        {"pedido de contado no encontrado",
         [](EncabezadoVenta& t, db::DataSet&) { t.forma.cajas[QStringLiteral("Edpedido")] = QStringLiteral("0100000001"); },
         QStringLiteral("Pedido de venta de Contado no encontrado"), QStringLiteral("Edpedido")},
        {"AIU sin porcentaje", [](EncabezadoVenta&, db::DataSet& v) { v.field(QStringLiteral("TIPOFACTURA")).setValue(1); },
         QStringLiteral("Factura Tipo AIU, El Porcentaje debe ser Mayor a cero"), QStringLiteral("DBEAIU")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (QByteArray(c.caso) == "cliente inactivo")
            forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("700");
        dialogs().clear();
        forma.focos.clear();
        const bool grabada = grabar([&](db::DataSet& v) {
            v.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("cambio"));
            c.preparar(*this, v);
        });
        EXPECT_FALSE(grabada);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, c.mensaje));
        EXPECT_EQ(forma.focos, QStringList{c.control});
        EXPECT_TRUE(kardex(id, QStringLiteral("OBSERV")).isNull());
        // Back to the valid invoice for the next case.
        cajasValidas();
        DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET OBSERV = NULL WHERE KARDEXID = ?"), {id.toLongLong()});
    }
}

TEST_F(EncabezadoVenta, APostedInvoiceIsRefusedAndReread)
{
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = CURRENT_TIMESTAMP WHERE KARDEXID = ?"),
                              {id.toLongLong()});
    EXPECT_FALSE(grabar([](db::DataSet& v) { v.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("x")); }));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Factura asentada. No se puede Modificar")));
    EXPECT_EQ(forma.botones, (QStringList{QStringLiteral("DBNavigator.Cancel"), QStringLiteral("DBNavigator.Refresh")}));
    EXPECT_EQ(forma.focos, QStringList{QStringLiteral("EdBuscar")});
    EXPECT_TRUE(kardex(id, QStringLiteral("OBSERV")).isNull());
    EXPECT_FALSE(GlobalF().DocumentoAsentado(QStringLiteral("999999")));
}

// A new invoice must fall in the active period; "00" and "13" stand for January and December.
TEST_F(EncabezadoVenta, NewInvoicesFollowTheActivePeriod)
{
    const struct {
        const char* periodo;
        QDate fecha;
        bool pasa;
    } casos[] = {
        {"03", QDate(2024, 3, 1), true},  {"03", QDate(2024, 4, 1), false}, {"00", QDate(2024, 1, 31), true},
        {"00", QDate(2024, 2, 1), false}, {"13", QDate(2024, 12, 1), true}, {"13", QDate(2024, 11, 30), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.periodo) + " " + c.fecha.toString(Qt::ISODate).toStdString());
        GlobalC().PeriodoActual = QString::fromLatin1(c.periodo);
        dialogs().clear();
        EXPECT_EQ(insertar(c.fecha, QStringLiteral("0000010%1").arg(&c - casos)), c.pasa);
        if (!c.pasa)
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Fecha no Corresponde al Periodo Actual")));
    }
    // An edit keeps its month whatever the active period, and the period follows the date.
    GlobalC().NoEditar = false;
    GlobalC().PeriodoActual = QStringLiteral("05");
    forma.cajas[QStringLiteral("EdFecha")] = QStringLiteral("20/06/2024");
    EXPECT_TRUE(grabar([](db::DataSet& v) {
        v.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 6, 20), QTime(0, 0)));
    }));
    EXPECT_EQ(kardex(id, QStringLiteral("PERIODO")).toString(), QStringLiteral("06"));
}

// With DIASMORA 30 a debt due 31 days ago stops the invoice, one due 30 days ago does not; 0 never.
TEST_F(EncabezadoVenta, OverdueCustomersAgainstThePrefixAllowance)
{
    DatosC().BDActual.execute(QStringLiteral("UPDATE PREFIJO SET NOFACTERCEROS = 'S' WHERE CODPREFIJO = '01'"));
    const QString doc = testsupport::insertar(
        QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUID"),
        {QStringLiteral("TERID"), QStringLiteral("FECVENCE"), QStringLiteral("SALDO"), QStringLiteral("FECASENT")},
        {cliente.toLongLong(), QDateTime(QDate::currentDate().addDays(-31), QTime(0, 0)), 100.0,
         QDateTime(QDate(2024, 1, 1), QTime(0, 0))});
    const struct {
        int diasMora;
        int vencidoHace;
        bool pasa;
    } casos[] = {{30, 31, false}, {30, 30, true}, {0, 400, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.diasMora * 1000 + c.vencidoHace);
        DatosC().BDActual.execute(QStringLiteral("UPDATE PREFIJO SET DIASMORA = ? WHERE CODPREFIJO = '01'"), {c.diasMora});
        DatosC().BDActual.execute(QStringLiteral("UPDATE DOCUMENTO SET FECVENCE = ? WHERE DOCUID = ?"),
                                  {QDateTime(QDate::currentDate().addDays(-c.vencidoHace), QTime(0, 0)), doc.toLongLong()});
        dialogs().clear();
        EXPECT_EQ(grabar(), c.pasa);
        if (!c.pasa)
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Tercero Sobrepasa los (30) días de Mora! ")));
    }
}

// The resolution and numbering alerts of the prefix only advise.
TEST_F(EncabezadoVenta, PrefixAlertsAdviseAndLetTheSaveGoOn)
{
    const QDate hoy = QDate::currentDate();
    const struct {
        QDate resolucion;
        const char* numero;
        QStringList avisos;
    } casos[] = {
        {hoy.addDays(1), "000119",
         {QStringLiteral("La fecha de la resolución de la DIAN está próximo a vencer en 1 día.")}},
        {hoy.addDays(-5), "000120",
         {QStringLiteral("La fecha de la resolución de la DIAN está vencida en 5 días."),
          QStringLiteral("El número de Facturas permitidas para este Prefijo ha sido o esta por Superarse!")}},
        {hoy.addDays(30), "000119", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        DatosC().BDActual.execute(
            QStringLiteral("UPDATE PREFIJO SET CHKALERTA = 'S', DIASVENDIAN = '10', FECHARESO_VEN = ?, ALERTINICIAL = '100', "
                           "ALERTFINAL = '130', ALERTFALTA = '10' WHERE CODPREFIJO = '01'"),
            {QDateTime(c.resolucion, QTime(0, 0))});
        DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET NUMERO = ? WHERE KARDEXID = ?"),
                                  {QString::fromLatin1(c.numero), id.toLongLong()});
        dialogs().clear();
        EXPECT_TRUE(grabar());
        QStringList vistos = dialogs().texts(Kind::Information) + dialogs().texts(Kind::Warning);
        EXPECT_EQ(vistos, c.avisos);
    }
}

// The insert writes the header and raises the counter in one transaction; a number below the
// counter fills a gap, a duplicate leaves nothing, and the next edit is swallowed once.
TEST_F(EncabezadoVenta, NewInvoicesAreInsertedAndNumbered)
{
    fijarContador(QStringLiteral("01"), QStringLiteral("000124"));
    const QDate fecha(2024, 3, 10);
    EXPECT_TRUE(insertar(fecha, QStringLiteral("000125")));
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(contador(), QStringLiteral("000125"));
    // The edit the form starts right after the insert is swallowed once.
    EXPECT_THROW(DatosF().TVentas.edit(), db::Abort);
    EXPECT_FALSE(GlobalC().NoEditar);
    EXPECT_EQ(DatosF().TVentas.field(QStringLiteral("NUMERO")).asString().trimmed(), QStringLiteral("000125"));
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Insertar Venta No. 01000125")), 1);
    EXPECT_TRUE(insertar(fecha, QStringLiteral("000118")));
    EXPECT_EQ(contador(), QStringLiteral("000125"));

    // A duplicate number leaves no second row and the counter as it was.
    dialogs().clear();
    insertar(fecha, QStringLiteral("000125"));
    EXPECT_EQ(facturas(QStringLiteral("000125")), 1);
    EXPECT_FALSE(dialogs().messages().empty());
    EXPECT_EQ(contador(), QStringLiteral("000125"));

    // One counter for every prefix.
    cargar("GCONSECUNICOFAC", QStringLiteral("S"));
    fijarContador(QStringLiteral("00"), QStringLiteral("000200"));
    EXPECT_TRUE(insertar(fecha, QStringLiteral("000201")));
    EXPECT_EQ(contador(QStringLiteral("00")), QStringLiteral("000201"));
    EXPECT_EQ(contador(), QStringLiteral("000125"));
}

// An edit writes one audit line per changed field, ids shown by their codes, and keeps the
// extension row in step with the form.
TEST_F(EncabezadoVenta, AnEditAuditsEachChangedFieldAndKeepsTheExtension)
{
    tercero(QStringLiteral("800300"), QStringLiteral("S"), QStringLiteral("N"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET OBSERV = 'uno', CLIENTE = ?, DESPACHAR_A = ?, VENDEDOR = ?, "
                                             "BCOID = ?, FACTORCONV = 1, RETFTE = 0, RETIVA = 0, RETICA = 0, RETCREE = 0, "
                                             "PRONTOPAGO = 'N', TIPOFACTURA = 0 WHERE KARDEXID = ?"),
                              {cliente.toLongLong(), cliente.toLongLong(), vendedor.toLongLong(), banco.toLongLong(),
                               id.toLongLong()});
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO KARDEXSELF (KARDEXID, FACTID, CONTRATOHOS) VALUES (?, 77, 'C-1')"),
                              {id.toLongLong()});
    forma.visibles.insert(QStringLiteral("PnContrato"));
    forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("800300");
    forma.cajas[QStringLiteral("EdDespachar")] = QStringLiteral("800300");
    const int antes = testsupport::auditorias(QStringLiteral("Cambia "));
    EXPECT_TRUE(grabar([](db::DataSet& v) { v.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("dos")); }));
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Cambia Observaciones de la Factura No. 00000007 de uno a dos")), 1);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Cambia Cliente de la Factura No. 00000007 de nit 800100 a nit 800300")), 1);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Cambia Despachar a de la Factura No. 00000007 de nit 800100 a nit 800300")), 1);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Cambia ")) - antes, 3);
    // An empty contract box clears the contract; an ordinary invoice loses the order id.
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT COALESCE(CONTRATOHOS, '') || '|' || COALESCE(FACTID, 0) FROM KARDEXSELF "
                                                "WHERE KARDEXID = :P0"),
                                 {id.toLongLong()})
                  .toString(),
              QStringLiteral("|0"));
}

// Exit passes of a bonded warehouse: each must name a posted remission of the customer with its
// warehouse row; the invoice keeps the text.
TEST_F(EncabezadoVenta, ExitPassesAreCheckedAndKept)
{
    cargar("GALMACENADORA", QStringLiteral("S"));
    const QString rs = documento(QStringLiteral("RS"), QStringLiteral("01"), QStringLiteral("P1"),
                                 {QStringLiteral("CLIENTE"), QStringLiteral("FECASENTAD")},
                                 {cliente.toLongLong(), QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    forma.cajas[QStringLiteral("edpase")] = QStringLiteral("P1");
    EXPECT_FALSE(grabar());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Número del Pase de Salida:P1 NO Existe  !!!! ")));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO KARDEXALM (KARDEXID) VALUES (?)"), {rs.toLongLong()});
    dialogs().clear();
    EXPECT_TRUE(grabar()) << dialogs().dump().toStdString();
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT PASESALID FROM KARDEXALM WHERE KARDEXID = :P0"), {id.toLongLong()})
                  .toString(),
              QStringLiteral("P1"));
}
