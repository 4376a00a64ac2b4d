#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

using dialogs::Kind;

using testsupport::auditorias;

namespace {

const QString kConsulta = QStringLiteral("SELECT * FROM CENTROS ORDER BY NRO");
const QString kConflicto = QStringLiteral("Los datos han sido modificados por otro usuario");


QString descripcion(const QString& nro)
{
    return GlobalC().ConsultarCampo(nro, QStringLiteral("CENTROS"), QStringLiteral("DESCRIP"), QStringLiteral("NRO"));
}

} // namespace

class PatronGrabar : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO CENTROS (NRO, DESCRIP) VALUES (?, ?)"),
                                  {QStringLiteral("10"), QStringLiteral("VENTAS")});
        centros().setCommandText(kConsulta);
        centros().open();
        ASSERT_TRUE(centros().locate(QStringLiteral("NRO"), QStringLiteral("10")));
    }
    void TearDown() override
    {
        centros().close();
        ServicesFixture::TearDown();
    }
    db::DataSet& centros() { return DatosC().TCentros; }

    // A second workstation: its own attachment and its own dataset on the same table.
    struct Estacion {
        explicit Estacion(const QString& ruta)
        {
            bd.open(testsupport::FreshDatabases::params(ruta));
            ds.setCommandText(kConsulta);
            ds.open();
        }
        ~Estacion()
        {
            ds.close();
            bd.close();
        }
        db::Database bd;
        db::DataSet ds{&bd};
    };

    std::unique_ptr<testsupport::FormaPrueba> forma = std::make_unique<testsupport::FormaPrueba>(QStringLiteral("TCentros"));
};

TEST_F(PatronGrabar, SecondWorkstationToSaveGetsTheConflictAndSeesTheFirstOnesValues)
{
    Estacion otra(companyPath());
    patron::Descriptor d;
    d.auditoriaEditar = patron::texto(QStringLiteral("Edita Centro de Costo No. "), QStringLiteral("NRO"));
    patron::Enlazar(otra.ds, d);

    ASSERT_TRUE(otra.ds.locate(QStringLiteral("NRO"), QStringLiteral("10")));
    otra.ds.edit();
    otra.ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("VENTAS NORTE"));
    otra.ds.post();
    EXPECT_EQ(descripcion(QStringLiteral("10")), QStringLiteral("VENTAS NORTE"));

    // This workstation read the row before the other one changed it.
    centros().edit();
    centros().field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("VENTAS SUR"));
    EXPECT_THROW(centros().post(), db::Abort);

    EXPECT_TRUE(dialogs().shownExactly(Kind::Plain, kConflicto));
    EXPECT_EQ(centros().state(), db::DataSetState::Browse);
    EXPECT_EQ(centros().changeCount(), 0);
    EXPECT_EQ(centros().field(QStringLiteral("DESCRIP")).asString().trimmed(), QStringLiteral("VENTAS NORTE"));
    EXPECT_EQ(descripcion(QStringLiteral("10")), QStringLiteral("VENTAS NORTE"));
    // Only the change that reached the database was audited.
    EXPECT_EQ(auditorias(QStringLiteral("Edita Centro de Costo No. 10")), 1);

    // Repeated on the reloaded row, the change goes through.
    dialogs().clear();
    centros().edit();
    centros().field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("VENTAS SUR"));
    centros().post();
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(descripcion(QStringLiteral("10")), QStringLiteral("VENTAS SUR"));
    EXPECT_EQ(auditorias(QStringLiteral("Edita Centro de Costo No. 10")), 2);
}

TEST_F(PatronGrabar, AChangeIsCleanedOfCommentMarkersBeforeItIsApplied)
{
    centros().edit();
    centros().field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("A--B /*X*/ \"C\" 'D'"));
    centros().post();
    EXPECT_EQ(descripcion(QStringLiteral("10")), QStringLiteral("AB X \"C\" 'D'"));
}

TEST_F(PatronGrabar, NoToTheDeleteQuestionKeepsTheRowAndWritesNoAudit)
{
    dialogs().answerConfirm(false, QStringLiteral("Eliminar Centro de Costo"));
    EXPECT_THROW(centros().remove(), db::Abort);
    dialogs().verifyAllAnswered();
    EXPECT_EQ(centros().field(QStringLiteral("NRO")).asString().trimmed(), QStringLiteral("10"));
    EXPECT_EQ(centros().changeCount(), 0);
    EXPECT_EQ(descripcion(QStringLiteral("10")), QStringLiteral("VENTAS"));
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Centro de Costo")), 0);
    EXPECT_EQ(forma->focos, QStringList{QString()});
}

TEST_F(PatronGrabar, YesDeletesAnUnusedRowAndAuditsItsTrimmedCode)
{
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Centro de Costo"));
    centros().remove();
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(descripcion(QStringLiteral("10")), QString());
    EXPECT_FALSE(centros().locate(QStringLiteral("NRO"), QStringLiteral("10")));
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Centro de Costo No. 10")), 1);
}

TEST_F(PatronGrabar, ADeleteTheDatabaseRefusesShowsTheRefusalTextAndTheRowAgain)
{
    const QString cenid = GlobalC().ConsultarCampo(QStringLiteral("10"), QStringLiteral("CENTROS"), QStringLiteral("CENID"),
                                                   QStringLiteral("NRO"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CIEXCC (PUCID, CENID, CTACIERRE) SELECT FIRST 1 PUCID, ?, PUCID FROM PLANCUENTAS"),
                              {cenid.toInt()});
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Centro de Costo"));
    EXPECT_THROW(centros().remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Centro de Costo tiene movimiento. No se puede Eliminar!!!")));
    EXPECT_EQ(centros().changeCount(), 0);
    EXPECT_TRUE(centros().locate(QStringLiteral("NRO"), QStringLiteral("10")));
    EXPECT_EQ(descripcion(QStringLiteral("10")), QStringLiteral("VENTAS"));
    // The delete's audit is written on Yes, before the database is asked.
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Centro de Costo No. 10")), 1);
}

// The refusal names the referring table only when the database refused by a foreign key.
TEST_F(PatronGrabar, RefusalTextCarriesTheForeignKeyTableOnlyForAForeignKeyRefusal)
{
    patron::Descriptor d;
    d.confirmarEliminar = QStringLiteral("Eliminar");
    d.rechazoEliminarTabla = [](db::DataSet&, const QString& tabla) {
        return QStringLiteral("Centro tiene movimiento") + tabla + QStringLiteral(". No se puede Eliminar!!!");
    };
    const struct {
        const char* caso;
        bool referido;  // a CIEXCC row refers to the centre; else another workstation removed it
        const char* texto;
    } casos[] = {
        {"llave foranea", true, "Centro tiene movimiento en la tabla CIEXCC. No se puede Eliminar!!!"},
        {"otra falla", false, "Centro tiene movimiento. No se puede Eliminar!!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        DatosC().BDActual.execute(QStringLiteral("DELETE FROM CIEXCC"));
        DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO CENTROS (NRO, DESCRIP) VALUES (?, ?) MATCHING (NRO)"),
                                  {QStringLiteral("20"), QStringLiteral("REFERIDO")});
        db::DataSet ds(&DatosC().BDActual);
        ds.setCommandText(kConsulta);
        patron::Enlazar(ds, d);
        ds.open();
        ASSERT_TRUE(ds.locate(QStringLiteral("NRO"), QStringLiteral("20")));
        if (c.referido)
            DatosC().BDActual.execute(
                QStringLiteral("INSERT INTO CIEXCC (PUCID, CENID, CTACIERRE) SELECT FIRST 1 PUCID, ?, PUCID FROM PLANCUENTAS"),
                {ds.field(QStringLiteral("CENID")).asInteger()});
        else
            DatosC().BDActual.execute(QStringLiteral("DELETE FROM CENTROS WHERE NRO = ?"), {QStringLiteral("20")});
        dialogs().answerConfirm(true);
        EXPECT_THROW(ds.remove(), db::Abort);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.texto)));
        EXPECT_EQ(ds.changeCount(), 0);
    }
}

TEST_F(PatronGrabar, OneShotNoEditarRefusesOnlyTheNextEdit)
{
    patron::Descriptor d;
    d.honraNoEditar = true;
    db::DataSet ds(&DatosC().BDActual);
    ds.setCommandText(kConsulta);
    patron::Enlazar(ds, d);
    ds.open();

    GlobalC().NoEditar = true;
    EXPECT_THROW(ds.edit(), db::Abort);
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
    EXPECT_FALSE(GlobalC().NoEditar);
    ds.edit();
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
    ds.cancel();
    EXPECT_TRUE(dialogs().noMessages());

    // A dataset that does not honour the flag leaves it raised for the one that does.
    GlobalC().NoEditar = true;
    centros().edit();
    EXPECT_EQ(centros().state(), db::DataSetState::Edit);
    centros().cancel();
    EXPECT_TRUE(GlobalC().NoEditar);
}

TEST(PatronFormas, ARegisteredFormAnswersUntilItGoes)
{
    {
        testsupport::FormaPrueba f(QStringLiteral("TPrueba"));
        f.cajas.insert(QStringLiteral("EdCampo1"), QStringLiteral("X1"));
        EXPECT_EQ(patron::textoForma(QStringLiteral("TPrueba"), QStringLiteral("EdCampo1")), QStringLiteral("X1"));
        patron::enfocar(QStringLiteral("TPrueba"), QStringLiteral("EdCampo1"));
        patron::actualizarForma(QStringLiteral("TPrueba"), QStringLiteral("Actualiza"));
        EXPECT_EQ(f.focos, QStringList{QStringLiteral("EdCampo1")});
        EXPECT_EQ(f.actualizaciones, QStringList{QStringLiteral("Actualiza")});
    }
    EXPECT_EQ(patron::forma(QStringLiteral("TPrueba")), nullptr);
    EXPECT_EQ(patron::textoForma(QStringLiteral("TPrueba"), QStringLiteral("EdCampo1")), QString());
    patron::enfocar(QStringLiteral("TPrueba"));  // no form: nothing happens
}

TEST_F(PatronGrabar, ConflictAfterPostByVariant)
{
    const struct {
        const char* caso;
        patron::TrasGrabar modo;
        Kind tipo;
        const char* mensaje;
        bool aborta;
        const char* queda;  // DESCRIP shown afterwards
    } casos[] = {
        {"estandar", patron::TrasGrabar::Estandar, Kind::Plain, "Los datos han sido modificados por otro usuario", true, "OTRA 1"},
        {"aviso sin abortar", patron::TrasGrabar::AvisoSinAbortar, Kind::Warning, "Posiblemente otro usuario", false, "OTRA 1"},
        {"aviso y sigue", patron::TrasGrabar::AvisoYSigue, Kind::Plain, "Los datos han sido modificados por otro usuario", false,
         "OTRA 2"},
    };
    // AvisoSinAbortar does not reload: it shows the row as this workstation read it.
    int vuelta = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        ++vuelta;
        patron::Descriptor d;
        d.trasGrabar = c.modo;
        d.avisoConflicto = QStringLiteral("Posiblemente otro usuario");
        d.auditoriaEditar = patron::fijo(QStringLiteral("EDICION PRUEBA"));
        db::DataSet ds(&DatosC().BDActual);
        ds.setCommandText(kConsulta);
        patron::Enlazar(ds, d);
        ds.open();
        ASSERT_TRUE(ds.locate(QStringLiteral("NRO"), QStringLiteral("10")));
        const QString leida = ds.field(QStringLiteral("DESCRIP")).asString();
        DatosC().BDActual.execute(QStringLiteral("UPDATE CENTROS SET DESCRIP = ? WHERE NRO = ?"),
                                  {QStringLiteral("OTRA %1").arg(vuelta), QStringLiteral("10")});
        ds.edit();
        ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("MIA"));
        if (c.aborta)
            EXPECT_THROW(ds.post(), db::Abort);
        else
            EXPECT_NO_THROW(ds.post());
        EXPECT_TRUE(dialogs().shownExactly(c.tipo, QString::fromUtf8(c.mensaje)));
        EXPECT_EQ(ds.changeCount(), 0);
        const QString esperado = c.modo == patron::TrasGrabar::AvisoSinAbortar ? leida : QStringLiteral("OTRA %1").arg(vuelta);
        EXPECT_EQ(ds.field(QStringLiteral("DESCRIP")).asString().trimmed(), esperado.trimmed());
        EXPECT_EQ(descripcion(QStringLiteral("10")), QStringLiteral("OTRA %1").arg(vuelta));
        EXPECT_EQ(auditorias(QStringLiteral("EDICION PRUEBA")), 0);
    }
}

TEST_F(PatronGrabar, RefusedDeleteByVariant)
{
    const QString cenid = GlobalC().ConsultarCampo(QStringLiteral("10"), QStringLiteral("CENTROS"), QStringLiteral("CENID"),
                                                   QStringLiteral("NRO"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CIEXCC (PUCID, CENID, CTACIERRE) SELECT FIRST 1 PUCID, ?, PUCID FROM PLANCUENTAS"),
                              {cenid.toInt()});
    const struct {
        const char* caso;
        patron::TrasEliminar modo;
        bool mensaje;  // the refusal text is shown (as `tipo`)
        Kind tipo;
        bool aborta;
    } casos[] = {
        {"estandar", patron::TrasEliminar::Estandar, true, Kind::Warning, true},
        {"mensaje simple", patron::TrasEliminar::MensajeSimple, true, Kind::Plain, true},
        {"silencioso", patron::TrasEliminar::Silencioso, false, Kind::Warning, false},
        {"un error sin examinar", patron::TrasEliminar::UnErrorSinExaminar, false, Kind::Warning, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        int siempre = 0;
        patron::Descriptor d;
        d.trasEliminar = c.modo;
        d.rechazoEliminar = patron::fijo(QStringLiteral("No se puede Eliminar!!!"));
        d.trasEliminarSiempre = [&siempre](db::DataSet&) { ++siempre; };
        db::DataSet ds(&DatosC().BDActual);
        ds.setCommandText(kConsulta);
        patron::Enlazar(ds, d);
        ds.open();
        ASSERT_TRUE(ds.locate(QStringLiteral("NRO"), QStringLiteral("10")));
        if (c.aborta)
            EXPECT_THROW(ds.remove(), db::Abort);
        else
            EXPECT_NO_THROW(ds.remove());
        if (c.mensaje)
            EXPECT_TRUE(dialogs().shownExactly(c.tipo, QStringLiteral("No se puede Eliminar!!!")));
        else
            EXPECT_TRUE(dialogs().noMessages());
        EXPECT_EQ(siempre, 1);
        EXPECT_EQ(descripcion(QStringLiteral("10")), QStringLiteral("VENTAS"));
        if (c.modo != patron::TrasEliminar::UnErrorSinExaminar) {
            EXPECT_EQ(ds.changeCount(), 0);
            EXPECT_TRUE(ds.locate(QStringLiteral("NRO"), QStringLiteral("10")));
        }
    }
}
