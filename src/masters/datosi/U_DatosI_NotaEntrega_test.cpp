#include "masters/datosi/U_DatosI.h"

#include "sales/U_DialogosVentas.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <QDateTime>

#include <gtest/gtest.h>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::insertar;
using testsupport::valor;

namespace {
// Scripted serial and lot dialogs.
struct NeLotesPrueba : sales::DialogosLotes {
    QString seriales, lote, vence;
    ResultadoLote Lote(const PedidoLote&) override { return {}; }
    ResultadoTallaColor TallaColor(const PedidoTallaColor&) override { return {}; }
    void Seriales(const QString&, const QString&, const QString&, const QString&) override {}
    SalidaLoteArt LotesArt(const EntradaLoteArt&) override { return {lote, vence, {}, {}, {}}; }
    SalidaSerialesArt SerialesArt(const EntradaSerialesArt&) override { return {seriales, true}; }
};
const QString kNeBase = QStringLiteral("SELECT K.*, T.NIT, T.NOMBRE FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                                       "WHERE K.SUCID = 1 AND K.CODCOMP = 'NE'");
}

class DatosINota : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        ASSERT_TRUE(hasDatosI());
        TGlobalC& g = GlobalC();
        g.PeriodoActual = QStringLiteral("03");
        g.AnoFiscal = 2024;
        g.PrefijosPermitidos.clear();
        g.PrefijosAdicionales.clear();
        cliente = tercero(QStringLiteral("800"));
        tercero(QStringLiteral("900"));
        otro = tercero(QStringLiteral("700"));
        a2 = insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                      {QStringLiteral("A2"), QStringLiteral("A2")});
        factura = documento(QStringLiteral("FV"), QStringLiteral("00000100"), cliente, true);
        linea(factura, QStringLiteral("1"), 10);
        const QString l2 = linea(factura, a2, 3);
        bd().execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, CENID) VALUES (?, 'L-9', 1)"), {l2.toLongLong()});
        forma.cajas = {{QStringLiteral("EdCodPrefijo"), QStringLiteral("00")},
                       {QStringLiteral("EdFecha"), QStringLiteral("12/03/2024")},
                       {QStringLiteral("EdNitTer"), QStringLiteral("800")},
                       {QStringLiteral("EdNitTer2"), QStringLiteral("900")},
                       {QStringLiteral("EdNrofactura"), QStringLiteral("0000000100")}};
        db::DataSet& ds = DatosI().TNotaEntrega;
        ds.close();
        ds.setCommandText(kNeBase);
        ds.open();
    }
    void TearDown() override
    {
        DatosI().TDNotaEntrega.close();
        DatosI().TNotaEntrega.close();
        ServicesFixture::TearDown();
    }
    static db::Database& bd() { return DatosC().BDActual; }
    static QString tercero(const QString& nit)
    {
        return insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                        {nit, QStringLiteral("T ") + nit});
    }
    static QString documento(const QString& codcomp, const QString& numero, const QString& ter, bool asentado)
    {
        const QString id = insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                                    {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"),
                                     QStringLiteral("NUMERO"), QStringLiteral("FECHA"), QStringLiteral("CLIENTE")},
                                    {1, codcomp, QStringLiteral("00"), numero, QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                     ter.toLongLong()});
        if (asentado)
            bd().execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = FECHA WHERE KARDEXID = ?"), {id.toLongLong()});
        return id;
    }
    static QString linea(const QString& kardexid, const QString& matid, double cantidad)
    {
        return insertar(QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"),
                        {QStringLiteral("KARDEXID"), QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT"),
                         QStringLiteral("CANLISTA"), QStringLiteral("PRECIOVTA")},
                        {kardexid.toLongLong(), matid.toLongLong(), 1, cantidad, cantidad, 5});
    }
    // A note of the invoice that handed over `cantidad` of the item.
    void entregado(const QString& numero, const QString& matid, double cantidad, bool asentado)
    {
        const QString n = documento(QStringLiteral("NE"), numero, cliente, asentado);
        bd().execute(QStringLiteral("INSERT INTO KARDEXSELF (KARDEXID, FACTID) VALUES (?, ?)"), {n.toLongLong(), factura.toLongLong()});
        linea(n, matid, cantidad);
    }
    // Types a new note and saves it; its KARDEXID, or "" when nothing was stored.
    QString nueva(const QString& numero)
    {
        db::DataSet& ds = DatosI().TNotaEntrega;
        const auto tecleado = forma.cajas;
        ds.append();  // a new note shows "00" in both identification boxes
        EXPECT_EQ(forma.cajas.value(QStringLiteral("EdNitTer")), QStringLiteral("00"));
        forma.cajas = tecleado;
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
        EXPECT_THROW(ds.post(), db::Abort);
        if (ds.state() == db::DataSetState::Insert)
            ds.cancel();
        return valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'NE' AND NUMERO = :P0"), {numero}).toString();
    }
    static int contar(const QString& sql, const QString& id) { return valor(sql, {id.toLongLong()}).toInt(); }
    FormaPrueba forma{QStringLiteral("TNotaEntrega")};
    QString cliente, otro, a2, factura;
};

TEST_F(DatosINota, ImportsWhatPostedNotesLeftAndSkipsWhatIsDelivered)
{
    entregado(QStringLiteral("00000050"), QStringLiteral("1"), 4, true);
    entregado(QStringLiteral("00000051"), QStringLiteral("1"), 4, false);  // unposted: not counted
    entregado(QStringLiteral("00000052"), a2, 3, true);                     // fully delivered
    dialogs().answerConfirm(true, QStringLiteral("Importar Articulos de la Factura a Nota de Entrega?"));
    const QString id = nueva(QStringLiteral("00000060"));
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    dialogs().verifyAllAnswered();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), id), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT CANMAT FROM DEKARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toDouble(), 6);
    EXPECT_EQ(valor(QStringLiteral("SELECT PRIORIDAD FROM DEKARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toString(),
              QStringLiteral("4"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FACTID FROM KARDEXSELF WHERE KARDEXID = :P0"), {id.toLongLong()}).toString(), factura);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Nota de Entrega No. 0000000060")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar  Artículos automaticamente de la FV en Nota de Entrega No. 0000000060")), 1);
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("ActualizalockupNotaEntrega")));
    EXPECT_FALSE(bd().inTransaction());
    EXPECT_FALSE(GlobalC().NoEditar);

    // The companion row goes with the line it belongs to; a second note of the same number is refused.
    bd().execute(QStringLiteral("DELETE FROM DEKARDEX WHERE KARDEXID IN (SELECT KARDEXID FROM KARDEX WHERE NUMERO = '00000052')"));
    dialogs().clear();
    dialogs().answerConfirm(true, QStringLiteral("Importar"));
    const QString id2 = nueva(QStringLiteral("00000061"));
    ASSERT_FALSE(id2.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT S.SERIALES FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID "
                                   "WHERE D.KARDEXID = :P0 AND D.MATID = :P1"),
                    {id2.toLongLong(), a2.toLongLong()})
                  .toString(),
              QStringLiteral("L-9"));
    dialogs().clear();
    nueva(QStringLiteral("00000061"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Número de Nota de Entrega YA EXISTE !!!")) ||
                dialogs().shown(Kind::Error, QStringLiteral("Registro ya Existente")))
        << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE NUMERO = '00000061'")).toInt(), 1);
    EXPECT_FALSE(bd().inTransaction());
}

TEST_F(DatosINota, NothingLeftVetoOrNoImportLeavesNoNote)
{
    entregado(QStringLiteral("00000050"), QStringLiteral("1"), 10, true);
    entregado(QStringLiteral("00000051"), a2, 3, true);
    dialogs().answerConfirm(true, QStringLiteral("Importar"));
    EXPECT_TRUE(nueva(QStringLiteral("00000060")).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La Factura Digitada no tiene Articulos por Entregar !!! ")));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Nota de Entrega No. 0000000060")), 0);
    EXPECT_FALSE(bd().inTransaction());

    // A script that says No: nothing linked, nothing kept.
    bd().execute(QStringLiteral("DELETE FROM DEKARDEX WHERE KARDEXID IN (SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'NE')"));
    bd().execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
                 {QStringLiteral("INS_NOTAENT"), QStringLiteral("prueba"), QStringLiteral("begin KVR_GE_Retorna('N'); end.")});
    dialogs().clear();
    EXPECT_TRUE(nueva(QStringLiteral("00000061")).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La Factura Digitada no tiene Articulos por Entregar !!! ")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEXSELF WHERE FACTID = :P0"), {factura.toLongLong()}).toInt(), 2);
    bd().execute(QStringLiteral("DELETE FROM SCRIPTS WHERE NOMSCRIPT = 'INS_NOTAENT'"));

    // A user who never imports keeps the note without lines, unasked.
    setSetting(QStringLiteral("GNOIMPFVNE") + GlobalC().NombreUsuario, QStringLiteral("S"));
    dialogs().clear();
    const QString id = nueva(QStringLiteral("00000062"));
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), id), 0);
}

TEST_F(DatosINota, HeaderRefusals)
{
    documento(QStringLiteral("FV"), QStringLiteral("00000101"), cliente, false);
    documento(QStringLiteral("FV"), QStringLiteral("00000102"), otro, true);
    const struct {
        const char* control;
        const char* texto;
        const char* mensaje;
        const char* prefijos;
    } casos[] = {
        {"EdFecha", "12/04/2024", "Fecha no Corresponde al Periodo Actual", ""},
        {"EdCodPrefijo", "00", "Prefijo No permitido Para el usuario por el Sistema", "01, 02"},
        {"EdNitTer", "555", "Cliente NO EXISTE!!!", ""},
        {"EdNrofactura", "", "Debe Asignar Factura a la Nota de Entrega", ""},
        {"EdNrofactura", "0000000101", "Factura no Existe", ""},
        {"EdNrofactura", "0000000102", "Factura no pertenece al tercero", ""},
        {"EdNitTer2", "555", "Vendedor NO EXISTE!!!", ""},
    };
    const auto cajas = forma.cajas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        GlobalC().PrefijosPermitidos = QString::fromLatin1(c.prefijos);
        dialogs().clear();
        db::DataSet& ds = DatosI().TNotaEntrega;
        ds.append();
        forma.cajas = cajas;
        forma.cajas[QLatin1String(c.control)] = QString::fromLatin1(c.texto);
        ds.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("00000070"));
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
        EXPECT_THROW(ds.post(), db::Abort);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje))) << dialogs().dump().toStdString();
        EXPECT_EQ(forma.focos.last(), QLatin1String(c.control));
        EXPECT_EQ(ds.state(), db::DataSetState::Insert);
        ds.cancel();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'NE'")).toInt(), 0);
}

TEST_F(DatosINota, EditAuditsChangesAndDeleteTakesLinesAndGivesTheNumberBack)
{
    dialogs().answerConfirm(true, QStringLiteral("Importar"));
    const QString id = nueva(QStringLiteral("00000060"));
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    db::DataSet& ds = DatosI().TNotaEntrega;
    ASSERT_TRUE(ds.locate(QStringLiteral("KARDEXID"), id.toLongLong()));
    // A list that reads the header's own columns shows the invoice as a calculated field.
    forma.visibles.insert(QString());
    ds.close();
    QStringList columnas;
    for (const QString& c : QString::fromLatin1(TDatosI::Entrada(QStringLiteral("TNotaEntrega"))->campos).split(QLatin1Char(';')))
        if (!c.section(QLatin1Char(':'), 3).contains(QLatin1Char('C')))
            columnas << QStringLiteral("K.") + c.section(QLatin1Char(':'), 0, 0);
    ds.setCommandText(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM KARDEX K WHERE K.CODCOMP = 'NE'"));
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("KARDEXID"), id.toLongLong()));
    EXPECT_EQ(ds.field(QStringLiteral("NROFACTVEN")).asString(), QStringLiteral("0000000100"));

    ds.edit();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Nota de Entrega No. 0000000060")), 1);
    forma.cajas[QStringLiteral("EdNitTer2")] = QStringLiteral("700");
    ds.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("CAMBIADA"));
    ds.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERV FROM KARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toString(),
              QStringLiteral("CAMBIADA"));
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Vendedor de la Nota de Entrega No. 00000060 de nit 900 a nit 700")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Cliente")), 0);

    // The counter holds this note's number: the delete gives it back, and takes the lines with it.
    bd().execute(QStringLiteral("UPDATE OR INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES "
                                "(1, 'NE', '00', '00000060') MATCHING (SUCID, CODCOMP, CODPREFIJO)"));
    dialogs().clear();
    dialogs().answerConfirm(false, QStringLiteral("Eliminar Nota de Entrega"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE KARDEXID = :P0"), id), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Nota de Entrega"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE KARDEXID = :P0"), id), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), id), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM KARDEXSELF WHERE KARDEXID = :P0"), id), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'NE'")).toString().trimmed(),
              QStringLiteral("00000059"));
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Nota de Entrega No. 0000000060")), 1);
}

TEST_F(DatosINota, InvoiceOfTheComparativeDatabase)
{
    const QString ruta = testsupport::freshCompanyDatabase();
    {
        db::Database anterior;
        anterior.open(testsupport::FreshDatabases::params(ruta));
        for (int i = 0; i < 5; ++i)
            anterior.execute(QStringLiteral("INSERT INTO MATERIAL (CODIGO, DESCRIP) VALUES (?, 'RELLENO')"), {QStringLiteral("R%1").arg(i)});
        anterior.execute(QStringLiteral("INSERT INTO MATERIAL (CODIGO, DESCRIP) VALUES ('A2', 'A2')"));
        anterior.execute(QStringLiteral("INSERT INTO TERCEROS (NIT, NOMBRE) VALUES ('800', 'CLIENTE')"));
        anterior.execute(QStringLiteral("INSERT INTO KARDEX (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENTAD, CLIENTE) "
                                        "SELECT 1, 'FV', '00', '00000100', '2023-12-01', '2023-12-01', TERID FROM TERCEROS "
                                        "WHERE NIT = '800'"));
        anterior.execute(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT, CANLISTA) SELECT K.KARDEXID, "
                                        "M.MATID, 1, 7, 7 FROM KARDEX K, MATERIAL M WHERE K.NUMERO = '00000100' AND M.CODIGO = 'A2'"));
        // An invoice whose second line's item this year lacks.
        anterior.execute(QStringLiteral("INSERT INTO MATERIAL (CODIGO, DESCRIP) VALUES ('VIEJO', 'SOLO EL AÑO ANTERIOR')"));
        anterior.execute(QStringLiteral("INSERT INTO KARDEX (SUCID, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECASENTAD, CLIENTE) "
                                        "SELECT 1, 'FV', '00', '00000200', '2023-12-01', '2023-12-01', TERID FROM TERCEROS "
                                        "WHERE NIT = '800'"));
        for (const char* codigo : {"A2", "VIEJO"})
            anterior.execute(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT, CANLISTA) SELECT K.KARDEXID, "
                                            "M.MATID, 1, 2, 2 FROM KARDEX K, MATERIAL M WHERE K.NUMERO = '00000200' AND M.CODIGO = ?"),
                             {QString::fromLatin1(codigo)});
        anterior.close();
    }
    setSetting(QStringLiteral("GCONBDCOMPARATIVO"), ruta);
    dialogs().answerConfirm(true, QStringLiteral("Importar"));
    const QString id = nueva(QStringLiteral("00000060"));
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT BDANTERIOR FROM KARDEXSELF WHERE KARDEXID = :P0"), {id.toLongLong()}).toString(),
              QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT MATID FROM DEKARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toString(), a2);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT CANMAT FROM DEKARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toDouble(), 7);

    // A failure in the middle of the import leaves nothing of the note.
    forma.cajas[QStringLiteral("EdNrofactura")] = QStringLiteral("0000000200");
    dialogs().clear();
    dialogs().answerConfirm(true, QStringLiteral("Importar"));
    EXPECT_TRUE(nueva(QStringLiteral("00000065")).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Articulo VIEJO no Existe!!")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                   "WHERE K.CODCOMP = 'NE'")).toInt(),
              1);
    EXPECT_FALSE(bd().inTransaction());

    // A missing comparative database: the warning names the path, never the password.
    const QString clave = GlobalC().ClaveBD;
    GlobalC().ClaveBD = QStringLiteral("secreta");
    setSetting(QStringLiteral("GCONBDCOMPARATIVO"), dir() + QStringLiteral("/NOEXISTE.FDB"));
    dialogs().clear();
    EXPECT_TRUE(nueva(QStringLiteral("00000061")).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Base de Datos: ") + dir() + QStringLiteral("/NOEXISTE.FDB No Existe!!!")));
    EXPECT_FALSE(dialogs().dump().contains(QStringLiteral("secreta")));
    GlobalC().ClaveBD = clave;
}

TEST_F(DatosINota, LinesAreCheckedAndSavedWithTheirCompanionRow)
{
    setSetting(QStringLiteral("GNOIMPFVNE") + GlobalC().NombreUsuario, QStringLiteral("S"));
    const QString nota = nueva(QStringLiteral("00000080"));
    ASSERT_FALSE(nota.isEmpty()) << dialogs().dump().toStdString();
    ASSERT_TRUE(DatosI().TNotaEntrega.locate(QStringLiteral("KARDEXID"), nota.toLongLong()));
    const QString grupo = insertar(QStringLiteral("GRUPMAT"), QStringLiteral("GRUPMATID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                                   {QStringLiteral("01"), QStringLiteral("UNO")});
    bd().execute(QStringLiteral("UPDATE MATERIAL SET GRUPMATID = ? WHERE MATID = ?"), {grupo.toLongLong(), a2.toLongLong()});
    bd().execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC) VALUES (?, 1, 0)"), {a2.toLongLong()});
    const QString cod1 = valor(QStringLiteral("SELECT CODIGO FROM MATERIAL WHERE MATID = 1")).toString().trimmed();
    db::DataSet& lineas = DatosI().TDNotaEntrega;
    lineas.open();
    // Types a line; true when a row reached the note.
    auto grabar = [&](const QString& articulo, const QString& bodega, const char* tipund, double cantidad) {
        forma.cajas[QStringLiteral("EdArticulo")] = articulo;
        forma.cajas[QStringLiteral("EdBodega")] = bodega;
        lineas.append();
        lineas.field(QStringLiteral("TIPUND")).setValue(QString::fromLatin1(tipund));
        lineas.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        lineas.field(QStringLiteral("CANMAT")).setValue(cantidad);
        const int antes = contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), nota);
        EXPECT_THROW(lineas.post(), db::Abort);
        const bool guardada = contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), nota) > antes;
        if (lineas.state() == db::DataSetState::Insert)
            lineas.cancel();
        return guardada;
    };
    const struct {
        const char* articulo;
        const char* bodega;
        const char* tipund;
        double cantidad;
        const char* mensaje;
        const char* foco;
    } casos[] = {
        {"", "00", "D", 1, "Debe asignar el Código del Artículo", "EdArticulo"},
        {"ZZ", "00", "D", 1, "El Artículo No. ZZ no existe", "EdArticulo"},
        {"A2", "", "D", 1, "Debe asignar el Código de la Bodega", "EdBodega"},
        {"A2", "ZZ", "D", 1, "La Bodega No. ZZ no existe", "EdBodega"},
        {"A2", "00", "M", 1, "El articulo no tiene factor para unidad mayor", "cmbTipund"},
        {"A2", "00", "D", -1, "La cantidad del Artículo no debe ser menor a 0", "DBCantidad"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        dialogs().clear();
        EXPECT_FALSE(grabar(QString::fromLatin1(c.articulo), QString::fromLatin1(c.bodega), c.tipund, c.cantidad));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje))) << dialogs().dump().toStdString();
        EXPECT_EQ(forma.focos.last(), QLatin1String(c.foco));
    }
    // A "00" group item goes out in a negative quantity.
    dialogs().clear();
    ASSERT_TRUE(grabar(cod1, QStringLiteral("00"), "D", -1)) << dialogs().dump().toStdString();
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo ") + cod1 + QStringLiteral(" en Nota de Entrega No. 0000000080")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT PRIORIDAD FROM DEKARDEX WHERE KARDEXID = :P0"), {nota.toLongLong()}).toString(),
              QStringLiteral("4"));

    // Serials: the count must match, and the companion row belongs to the line just written.
    auto lotes = std::make_shared<NeLotesPrueba>();
    sales::InstalarDialogosLotes(lotes);
    TGlobalC::ValorCargado lotesSi;
    lotesSi.texto = QStringLiteral("S");
    lotesSi.bandera = true;
    GlobalC().FijarCargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GPRECIOSLOTE"), lotesSi);
    bd().execute(QStringLiteral("UPDATE MATERIAL SET TIPSERIAL = 'S' WHERE MATID = ?"), {a2.toLongLong()});
    lotes->seriales = QStringLiteral("S1,\r\nS2");
    dialogs().clear();
    EXPECT_FALSE(grabar(QStringLiteral("A2"), QStringLiteral("00"), "D", 3));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La Cantidad de Seriales (2) no es la misma Cantidad del Artículo (3)")));
    ASSERT_TRUE(grabar(QStringLiteral("A2"), QStringLiteral("00"), "D", 2)) << dialogs().dump().toStdString();
    const QString linea = valor(QStringLiteral("SELECT DEKARDEXID FROM DEKARDEX WHERE KARDEXID = :P0 AND MATID = :P1"),
                                {nota.toLongLong(), a2.toLongLong()})
                              .toString();
    EXPECT_EQ(valor(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {linea.toLongLong()}).toString(),
              QStringLiteral("S1,S2"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Lote/Serial S1,S2 del Artículo A2 en Nota de Entrega No. 0000000080")), 1);

    // A lot item takes what the lot dialog gives and refuses an empty number.
    bd().execute(QStringLiteral("UPDATE MATERIAL SET TIPSERIAL = 'L' WHERE MATID = ?"), {a2.toLongLong()});
    dialogs().clear();
    EXPECT_FALSE(grabar(QStringLiteral("A2"), QStringLiteral("00"), "D", 1));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar el Número del Lote del Artículo")));
    lotes->lote = QStringLiteral("L-77");
    lotes->vence = QStringLiteral("31/12/2025");
    ASSERT_TRUE(grabar(QStringLiteral("A2"), QStringLiteral("00"), "D", 1)) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF WHERE SERIALES = 'L-77' AND FECVENLOTE = '2025-12-31'")).toInt(), 1);
    sales::InstalarDialogosLotes(nullptr);
    dialogs().clear();
    EXPECT_FALSE(grabar(QStringLiteral("A2"), QStringLiteral("00"), "D", 1));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("El Artículo maneja Lote!!! por favor verificar el Administrador del sistema.")));

    // The serial line's delete is audited with its serials and takes its companion row.
    lineas.refresh();
    ASSERT_TRUE(lineas.locate(QStringLiteral("DEKARDEXID"), linea.toLongLong()));
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("A2");
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Artículo de Nota de Entrega"));
    lineas.remove();
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Artículo A2 con lote/Serial S1,S2 en Nota de Entrega No. 0000000080")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE DEKARDEXID = :P0"), linea), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), linea), 0);

    // An inactive item moves nothing.
    bd().execute(QStringLiteral("UPDATE MATERIALSUC SET INACTIVO = 'S' WHERE MATID = ?"), {a2.toLongLong()});
    dialogs().clear();
    EXPECT_FALSE(grabar(QStringLiteral("A2"), QStringLiteral("00"), "D", 1));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Artículo Inactivo. No permite Movimientos ")));
    GlobalC().FijarCargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GPRECIOSLOTE"), TGlobalC::ValorCargado{});
}
