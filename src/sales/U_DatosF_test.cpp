#include "sales/U_DatosF_PruebaComun.h"

#include "sales/U_DatosF_Patrones.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

namespace {

QString consecutivo(const QString& prefijo)
{
    return valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE SUCID = 1 AND CODCOMP = 'FV' AND CODPREFIJO = :P0"),
                 {prefijo})
        .toString();
}

void fijarConsecutivo(const QString& prefijo, const QString& numero)
{
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                             "VALUES (1, 'FV', ?, ?) MATCHING (SUCID, CODCOMP, CODPREFIJO)"),
                              {prefijo, numero});
}

bool locateKardex(const QString& kardexid)
{
    return DatosF().TVentas.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
}

} // namespace

class DatosFMarco : public PruebaDatosF {
protected:
    FormaPrueba forma{QStringLiteral("TVentas")};
};

TEST_F(DatosFMarco, IsMadeOnceInTheStartUpOrderWithItsDatasetsClosed)
{
    ASSERT_TRUE(hasDatosF());
    EXPECT_EQ(DatosF().TVentas.database(), &DatosC().BDActual);
    EXPECT_EQ(DatosF().TExisBodAnt.database(), &DatosC().BDAnterior);
    EXPECT_FALSE(DatosF().TVentas.isActive());
    EXPECT_FALSE(DatosF().TExisBod.isActive());
}

// Deleting a document gives its number back only when it holds the series' last number.
TEST_F(DatosFMarco, DocumentDeletionGivesBackOnlyTheLastNumber)
{
    const struct {
        const char* caso;
        const char* numero;
        bool si;
        const char* contador;  // after the deletion
    } casos[] = {
        {"el último", "00000125", true, "00000124"},
        {"el último con blancos", "00000125  ", true, "00000124"},
        {"uno anterior", "00000120", true, "00000125"},
        {"respuesta No", "00000125", false, "00000125"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        DatosC().BDActual.execute(QStringLiteral("DELETE FROM KARDEX"));
        fijarConsecutivo(QStringLiteral("01"), QStringLiteral("00000125"));
        const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QString::fromLatin1(c.numero));
        linea(id, {QStringLiteral("CANMAT")}, {1});
        abrirVentas();
        ASSERT_TRUE(locateKardex(id));
        dialogs().answerConfirm(c.si);
        EXPECT_THROW(DatosF().TVentas.remove(), db::Abort);
        EXPECT_EQ(consecutivo(QStringLiteral("01")), QString::fromLatin1(c.contador));
        const int quedan = valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toInt();
        EXPECT_EQ(quedan, c.si ? 0 : 1);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toInt(),
                  c.si ? 0 : 1);
        // The list is reloaded from the database either way.
        EXPECT_EQ(DatosF().TVentas.recordCount(), quedan);
        EXPECT_EQ(auditorias(QStringLiteral("Borrar Venta No. 01") + QString::fromLatin1(c.numero).left(8)), c.si ? 1 : 0);
        DatosC().BDLog.execute(QStringLiteral("DELETE FROM LogAudi"));
    }
}

TEST_F(DatosFMarco, ARefusedDocumentDeletionKeepsTheDocumentAndItsNumber)
{
    DatosC().BDActual.execute(QStringLiteral("CREATE EXCEPTION E_NO_BORRAR 'documento protegido'"));
    DatosC().BDActual.execute(QStringLiteral(
        "CREATE TRIGGER T_NO_BORRAR FOR KARDEX ACTIVE BEFORE DELETE POSITION 0 AS BEGIN EXCEPTION E_NO_BORRAR; END"));
    fijarConsecutivo(QStringLiteral("01"), QStringLiteral("00000125"));
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000125"));
    abrirVentas();
    ASSERT_TRUE(locateKardex(id));
    dialogs().answerConfirm(true);
    EXPECT_THROW(DatosF().TVentas.remove(), db::Abort);
    EXPECT_TRUE(dialogs().shown(Kind::Warning,
                                          QStringLiteral("Ocurrió la siguiente advertencia al eliminar la factura: ")));
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("documento protegido")));
    EXPECT_EQ(consecutivo(QStringLiteral("01")), QStringLiteral("00000125"));
    EXPECT_EQ(DatosF().TVentas.recordCount(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Venta")), 0);
}

TEST_F(DatosFMarco, APostedInvoiceIsNotDeleted)
{
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000007"),
                                 {QStringLiteral("FECASENTAD")}, {QDateTime(QDate(2024, 3, 16), QTime(0, 0))});
    abrirVentas();
    ASSERT_TRUE(locateKardex(id));
    EXPECT_THROW(DatosF().TVentas.remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Factura asentada. No se puede modificar")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toInt(), 1);
    EXPECT_TRUE(forma.botones.contains(QStringLiteral("DBNavigator.Refresh")));
}

// The header's own insert sets the flag; the first edit request after it is swallowed, once.
TEST_F(DatosFMarco, TheFirstEditAfterAnOwnInsertIsSwallowedOnce)
{
    documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000001"));
    abrirVentas();
    GlobalC().NoEditar = true;
    EXPECT_THROW(DatosF().TVentas.edit(), db::Abort);
    EXPECT_FALSE(GlobalC().NoEditar);
    EXPECT_EQ(DatosF().TVentas.state(), db::DataSetState::Browse);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Venta No. ")), 0);
    DatosF().TVentas.edit();
    EXPECT_EQ(DatosF().TVentas.state(), db::DataSetState::Edit);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Venta No. 0100000001")), 1);
    DatosF().TVentas.cancel();
}

TEST_F(DatosFMarco, TheListGridTakesTheFocusOnTheFirstScrollOnly)
{
    documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000001"));
    documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000002"));
    forma.vistaLista();
    GlobalC().GrillaEnfocada = false;
    abrirVentas();
    DatosF().TVentas.next();
    DatosF().TVentas.first();
    EXPECT_EQ(forma.focos, (QStringList{QStringLiteral("EdBuscar"), QStringLiteral("DBGdDatos")}));
    // The form clears the flag when it is resized.
    GlobalC().GrillaEnfocada = false;
    DatosF().TVentas.next();
    EXPECT_EQ(forma.focos.size(), 4);
}

TEST_F(DatosFMarco, EliminarArtDeletesOneLineAndAMissingOneIsNoFailure)
{
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000001"));
    const QString a = linea(id, {QStringLiteral("CANMAT")}, {1});
    const QString b = linea(id, {QStringLiteral("CANMAT")}, {2});
    EXPECT_TRUE(DatosF().EliminarArt(a));
    EXPECT_FALSE(existeLinea(a));
    EXPECT_TRUE(existeLinea(b));
    EXPECT_TRUE(DatosF().EliminarArt(QStringLiteral("999999")));
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
}

// The size/colour barcode of a line: empty whenever the size or the colour is unknown.
TEST_F(DatosFMarco, BuscarTCFindsTheBarcodeOfTheLinesSizeAndColour)
{
    const QString mat = articulo(QStringLiteral("CAMISA"), {QStringLiteral("TIPSERIAL")}, {QStringLiteral("T")});
    const QString talla = testsupport::insertar(QStringLiteral("TALLA"), QStringLiteral("TALLAID"),
                                                {QStringLiteral("CODTALLA"), QStringLiteral("DESTALLA")},
                                                {QStringLiteral("M1"), QStringLiteral("MEDIANA")});
    const QString color = testsupport::insertar(QStringLiteral("COLOR"), QStringLiteral("COLORID"),
                                                {QStringLiteral("CODCOLOR"), QStringLiteral("DESCOLOR")},
                                                {QStringLiteral("AZ"), QStringLiteral("AZUL")});
    testsupport::insertar(QStringLiteral("DEMATBARRA"), QStringLiteral("DEMATBARRAID"),
                          {QStringLiteral("MATID"), QStringLiteral("CODBARRA"), QStringLiteral("TALLAID"),
                           QStringLiteral("COLORID")},
                          {mat.toLongLong(), QStringLiteral("7701234"), talla.toLongLong(), color.toLongLong()});
    const QString id = documento(QStringLiteral("FC"), QStringLiteral("01"), QStringLiteral("00000001"));
    const struct {
        const char* tallacolor;
        const char* barra;
    } casos[] = {{"M1AZ", "7701234"}, {"XXAZ", ""}, {"M1XX", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tallacolor);
        const QString l = linea(id, {QStringLiteral("MATID"), QStringLiteral("TALLACOLOR")},
                                {mat.toLongLong(), QString::fromLatin1(c.tallacolor)});
        GlobalC().CodBarraLineaEdicion = QStringLiteral("previo");
        DatosF().BuscarTC(l, mat);
        EXPECT_EQ(GlobalC().CodBarraLineaEdicion, QString::fromLatin1(c.barra));
    }
}

// The pattern's apply: a line changed by another workstation since it was read is not overwritten.
TEST_F(DatosFMarco, ALineChangedElsewhereShowsTheOptimisticLockMessage)
{
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000001"));
    const QString tipo = testsupport::insertar(QStringLiteral("TIPOCOMI"), QStringLiteral("TIPOCOMIID"),
                                               {QStringLiteral("CODIGO")}, {QStringLiteral("V1")});
    const QString com = testsupport::insertar(
        QStringLiteral("KARDEXCOM"), QStringLiteral("KARDEXCOMID"),
        {QStringLiteral("KARDEXID"), QStringLiteral("TIPOCOMIID"), QStringLiteral("PORCCOMI"), QStringLiteral("VRBASE"),
         QStringLiteral("VRCOM")},
        {id.toLongLong(), tipo.toLongLong(), 5, 1000, 50});
    FormaPrueba comision(QStringLiteral("TKardexCom"));
    comision.cajas[QStringLiteral("EdTipoComi")] = QStringLiteral("V1");
    DatosF().Comision = {QString(), id, QStringLiteral("01"), QStringLiteral("00000001")};
    abrirVentas();
    db::DataSet& ds = DatosF().TKardexCom;
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEXCOM SET PORCCOMI = 7 WHERE KARDEXCOMID = ?"), {com.toLongLong()});
    ds.edit();
    ds.field(QStringLiteral("PORCCOMI")).setValue(9);
    comision.cajas[QStringLiteral("EdCampo1")] = QStringLiteral("9");
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, docf::MensajeBloqueo()));
    EXPECT_EQ(ds.field(QStringLiteral("PORCCOMI")).asFloat(), 7.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT PORCCOMI FROM KARDEXCOM WHERE KARDEXCOMID = :P0"), {com.toLongLong()}).toDouble(), 7.0);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Comisión")), 0);
}
