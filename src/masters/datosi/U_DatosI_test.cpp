#include "masters/datosi/U_DatosI.h"

#include "masters/Masters.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <gtest/gtest.h>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::valor;

namespace {

// The module's data modules join the start-up order before any fixture creates the shared modules.
class MastersEntorno : public ::testing::Environment {
public:
    void SetUp() override { masters::registrar(); }
};
[[maybe_unused]] const auto* const kMastersEntorno = ::testing::AddGlobalTestEnvironment(new MastersEntorno);

// A second workstation on the same company database.
struct EstacionDatosI {
    EstacionDatosI(const QString& ruta, const QString& sql)
    {
        bd.open(testsupport::FreshDatabases::params(ruta));
        ds.setCommandText(sql);
        ds.open();
    }
    ~EstacionDatosI()
    {
        ds.close();
        bd.close();
    }
    db::Database bd;
    db::DataSet ds{&bd};
};

const QString kDeptos = QStringLiteral("SELECT DEPTOARTID, CODIGO, DESCRIP FROM DEPTOART ORDER BY CODIGO");
const QString kColores = QStringLiteral("SELECT COLORID, CODCOLOR, DESCOLOR FROM COLOR ORDER BY CODCOLOR");
const QString kMarcas = QStringLiteral("SELECT MARCAARTID, CODIGO, DESCRIP FROM MARCAART ORDER BY CODIGO");

} // namespace

class DatosIFrame : public ServicesFixture {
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
        ServicesFixture::TearDown();
    }
    // The dataset wired by its catalogue forms with the texts a dataset's own rules would give.
    db::DataSet& preparar(const QString& nombre, const QString& sql, const QString& campoCodigo)
    {
        db::DataSet& ds = *DatosI().Dataset(nombre);
        patron::Descriptor d = TDatosI::DescriptorBase(nombre);
        d.forma = QStringLiteral("TPruebaI");
        d.controlCodigo = QStringLiteral("EdCampo1");
        d.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Prueba No. "), campoCodigo);
        d.auditoriaEditar = patron::texto(QStringLiteral("Editar Prueba No. "), campoCodigo);
        d.confirmarEliminar = QStringLiteral("Eliminar Prueba");
        d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Prueba No. "), campoCodigo);
        d.rechazoEliminar = patron::fijo(QStringLiteral("Advertencia al borrar: "));
        const TDatosI::EntradaCatalogo* e = TDatosI::Entrada(nombre);
        if (e && e->auditaEdicion) {
            d.auditoriaIniciarEdicion = patron::texto(QStringLiteral("Inicia Edición Prueba No. "), campoCodigo);
            d.auditoriaCancelarEdicion = patron::texto(QStringLiteral("Cancela Edición Prueba No. "), campoCodigo, true);
        }
        patron::Enlazar(ds, d);
        ds.close();
        ds.setCommandText(sql);
        ds.open();
        return ds;
    }
    testsupport::FormaPrueba forma{QStringLiteral("TPruebaI")};
};

TEST_F(DatosIFrame, EveryCatalogueDatasetIsThereWithItsFieldsAndSource)
{
    EXPECT_EQ(TDatosI::Catalogo().size(), 48u);
    for (const auto& e : TDatosI::Catalogo()) {
        db::DataSet* ds = DatosI().Dataset(QLatin1String(e.dataset));
        ASSERT_TRUE(ds) << e.dataset;
        EXPECT_EQ(DatosI().Dataset(QLatin1String(e.fuente)), ds) << e.fuente;
        EXPECT_EQ(ds->database(), &DatosC().BDActual);
        EXPECT_EQ(ds->updateTable(), QLatin1String(e.tabla));
    }
    EXPECT_EQ(DatosI().Dataset(QStringLiteral("DTICa")), &DatosI().TTIca);
    EXPECT_EQ(DatosI().TDNotaEntrega.master(), &DatosI().TNotaEntrega);
    EXPECT_EQ(DatosI().Dataset(QStringLiteral("TNoExiste")), nullptr);
}

TEST_F(DatosIFrame, InsertReopensOnTheNewRowAndADuplicateStaysPending)
{
    db::DataSet& ds = preparar(QStringLiteral("TDeptoArt"), kDeptos, QStringLiteral("CODIGO"));
    ds.append();
    ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("10"));
    ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("ASEO"));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 1);  // reopened on the new row alone
    EXPECT_EQ(ds.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("10"));
    EXPECT_GT(ds.field(QStringLiteral("DEPTOARTID")).asInteger(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Prueba No. 10")), 1);

    ds.append();
    ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("00"));
    ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("OTRO"));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("Advertencia al Insertar.  Registro ya Existente.")));
    EXPECT_EQ(ds.state(), db::DataSetState::Insert);
    EXPECT_EQ(ds.field(QStringLiteral("DESCRIP")).asString(), QStringLiteral("OTRO"));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("EdCampo1"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Prueba No. 00")), 0);
}

TEST_F(DatosIFrame, ChangeLogEditsConflictWithASecondWorkstationInFormWAndR)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO COLOR (CODCOLOR, DESCOLOR) VALUES (\"RJ\", \"ROJO\")"));
    struct Caso {
        const char* dataset;
        QString sql, tabla, codigo, columna;
        bool aborta;
        Kind tipo;
        QString mensaje;
    };
    const Caso casos[] = {
        {"TDeptoArt", kDeptos, QStringLiteral("DEPTOART"), QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), false,
         Kind::Warning, TDatosI::MensajeOtroUsuario()},
        {"TColor", kColores, QStringLiteral("COLOR"), QStringLiteral("CODCOLOR"), QStringLiteral("DESCOLOR"), true, Kind::Plain,
         QStringLiteral("Los datos han sido modificados por otro usuario")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dataset);
        dialogs().clear();
        db::DataSet& ds = preparar(QLatin1String(c.dataset), c.sql, c.codigo);
        ASSERT_TRUE(ds.locate(c.codigo, ds.field(c.codigo).asString()));
        const QString codigo = ds.field(c.codigo).asString();
        {
            EstacionDatosI otra(companyPath(), c.sql);
            otra.bd.execute(QStringLiteral("UPDATE %1 SET %2 = \"DE LA OTRA\" WHERE %3 = ?").arg(c.tabla, c.columna, c.codigo),
                            {codigo});
        }
        ds.edit();
        ds.field(c.columna).setValue(QStringLiteral("DE ESTA"));
        if (c.aborta)
            EXPECT_THROW(ds.post(), db::Abort);
        else
            ds.post();
        EXPECT_TRUE(dialogs().shownExactly(c.tipo, c.mensaje));
        EXPECT_EQ(ds.state(), db::DataSetState::Browse);
        EXPECT_EQ(ds.changeCount(), 0);
        EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :P0").arg(c.columna, c.tabla, c.codigo), {codigo})
                      .toString()
                      .trimmed(),
                  QStringLiteral("DE LA OTRA"));
        EXPECT_EQ(auditorias(QStringLiteral("Editar Prueba No.")), 0);
    }
}

TEST_F(DatosIFrame, StatementEditsOverwriteTheOtherWorkstationAndAuditStartAndCancel)
{
    db::DataSet& ds = preparar(QStringLiteral("TmarcaArt"), kMarcas, QStringLiteral("CODIGO"));
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("00")));
    ds.edit();
    EXPECT_EQ(auditorias(QStringLiteral("Inicia Edición Prueba No. 00")), 1);
    {
        EstacionDatosI otra(companyPath(), kMarcas);
        otra.bd.execute(QStringLiteral("UPDATE MARCAART SET DESCRIP = \"DE LA OTRA\" WHERE CODIGO = \"00\""));
    }
    ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("DE ESTA"));
    ds.post();
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIP FROM MARCAART WHERE CODIGO = \"00\"")).toString(), QStringLiteral("DE ESTA"));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Prueba No. 00")), 1);

    // Cancelling an edit is audited, cancelling an insert is not.
    ds.edit();
    ds.cancel();
    EXPECT_EQ(auditorias(QStringLiteral("Cancela Edición Prueba No. 00")), 1);
    ds.append();
    ds.cancel();
    EXPECT_EQ(auditorias(QStringLiteral("Cancela Edición Prueba")), 1);
}

TEST_F(DatosIFrame, StatementDeleteAsksAndNoChangesNothing)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO MARCAART (CODIGO, DESCRIP) VALUES (\"Z1\", \"ZETA\")"));
    db::DataSet& ds = preparar(QStringLiteral("TmarcaArt"), kMarcas, QStringLiteral("CODIGO"));
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("Z1")));

    dialogs().answerConfirm(false, QStringLiteral("Eliminar Prueba"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MARCAART WHERE CODIGO = \"Z1\"")).toInt(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Prueba")), 0);
    EXPECT_EQ(ds.changeCount(), 0);

    dialogs().answerConfirm(true, QStringLiteral("Eliminar Prueba"));
    EXPECT_THROW(ds.remove(), db::Abort);  // the row goes by statement, the dataset re-reads
    dialogs().verifyAllAnswered();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MARCAART WHERE CODIGO = \"Z1\"")).toInt(), 0);
    EXPECT_FALSE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("Z1")));
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Prueba No. Z1")), 1);
}

TEST_F(DatosIFrame, StatementDeleteRefusedByTheDatabaseRollsBackWithItsText)
{
    // A document line holds the item: its delete is refused and the fixed text leads the engine's message.
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO KARDEX (KARDEXID, SUCID, CODCOMP, CODPREFIJO, NUMERO) VALUES (70, 1, \"FV\", \"01\", \"1\")"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEKARDEX (DEKARDEXID, KARDEXID, MATID) VALUES (71, 70, 1)"));
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TMotivoDev"));  // a statement-written delete
    d.confirmarEliminar = QStringLiteral("Eliminar Prueba");
    d.rechazoEliminar = patron::fijo(QStringLiteral("No se pudo borrar: "));
    db::DataSet mat(&DatosC().BDActual);
    mat.setCommandText(QStringLiteral("SELECT MATID, CODIGO FROM MATERIAL WHERE MATID = 1"));
    mat.setUpdateTable(QStringLiteral("MATERIAL"));
    patron::Enlazar(mat, d);
    mat.open();
    dialogs().answerConfirm(true);
    EXPECT_THROW(mat.remove(), db::Abort);
    ASSERT_FALSE(dialogs().messages().empty());
    EXPECT_EQ(dialogs().messages().back().kind, Kind::Warning);
    EXPECT_TRUE(dialogs().messages().back().text.startsWith(QStringLiteral("No se pudo borrar: ")));
    EXPECT_TRUE(dialogs().messages().back().text.contains(QStringLiteral("DEKARDEX")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MATERIAL WHERE MATID = 1")).toInt(), 1);
    EXPECT_EQ(mat.recordCount(), 1);

    // The shared line delete of the module takes the line away.
    EXPECT_TRUE(DatosI().EliminarArt(QStringLiteral("71")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE DEKARDEXID = 71")).toInt(), 0);
}

TEST(DatosIGrupoValido, EveryLevelMustBeComplete)
{
    const struct {
        const char* codigo;
        bool valido;
    } casos[] = {{"01.02.03", true}, {"", true}, {"01.", true}, {"01.02.", true}, {"01.2", false}, {"0", false},
                 {"01. 2.03", false}, {"01.02.0 ", false}};
    for (const auto& c : casos)
        EXPECT_EQ(TDatosI::grupovalido(QString::fromLatin1(c.codigo)), c.valido) << c.codigo;
}
