#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::FormaPrueba;

using testsupport::auditorias;
using testsupport::valor;

namespace {



int pucid(const char* codigo)
{
    return GlobalC()
        .ConsultarCampo(QString::fromLatin1(codigo), QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"), QStringLiteral("CODIGO"))
        .toInt();
}

} // namespace

class Centros : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
    }
    void TearDown() override
    {
        for (db::DataSet* ds : {&DatosC().TCentros, &DatosC().TAread, &DatosC().TRecurso, &DatosC().TCiexcc})
            ds->close();
        ServicesFixture::TearDown();
    }
    static void abrir(db::DataSet& ds, const QString& comando)
    {
        ds.close();
        ds.clearParams();
        ds.setCommandText(comando);
        ds.open();
    }
    // Posts and expects the silent end every save rule of these datasets gives a new row.
    static void grabarNuevo(db::DataSet& ds) { EXPECT_THROW(ds.post(), db::Abort); }

    FormaPrueba formaCentros{QStringLiteral("TCentros")};
    FormaPrueba formaAreas{QStringLiteral("TAread")};
    FormaPrueba formaRecursos{QStringLiteral("TFuenteRec")};
    FormaPrueba formaCenxCta{QStringLiteral("TCenxCta")};
};

TEST_F(Centros, CostCentreSaveRules)
{
    const struct {
        const char* caso;
        const char* nro;
        const char* utilidad;
        const char* perdida;
        const char* rechazo;  // warning, or nullptr when stored
        const char* foco;
    } casos[] = {
        {"sin código", "  ", "", "", "Debe asignar un Código al Centro de Costo", "EdCampo1"},
        {"utilidad inexistente", "50", "9999", "", "Cuenta de utilidad NO EXISTE!!!", "Edctautilcc"},
        {"pérdida inexistente", "50", "360505", "9999", "Cuenta de pérdida NO EXISTE!!!", "Edctaperejecc"},
        {"sin cuentas de cierre", "50", "", "", nullptr, nullptr},
        {"con cuentas de cierre", "51", "360505", " 3605 ", nullptr, nullptr},
    };
    db::DataSet& ds = DatosC().TCentros;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        formaCentros.focos.clear();
        formaCentros.actualizaciones.clear();
        abrir(ds, QStringLiteral("SELECT * FROM CENTROS ORDER BY NRO"));
        formaCentros.cajas[QStringLiteral("Edctautilcc")] = QString::fromUtf8(c.utilidad);
        formaCentros.cajas[QStringLiteral("Edctaperejecc")] = QString::fromUtf8(c.perdida);
        ds.append();
        ds.field(QStringLiteral("NRO")).setValue(QString::fromLatin1(c.nro));
        ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("PRUEBA"));
        grabarNuevo(ds);
        const QString nro = QString::fromLatin1(c.nro);
        const QString auditoria = QStringLiteral("Insertar Centro de Costo No. ") + nro;
        if (c.rechazo) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
            EXPECT_EQ(formaCentros.focos, QStringList{QString::fromLatin1(c.foco)});
            EXPECT_EQ(ds.state(), db::DataSetState::Insert);
            EXPECT_FALSE(valor(QStringLiteral("SELECT CENID FROM CENTROS WHERE NRO = :P0"), {nro}).isValid());
            EXPECT_EQ(auditorias(auditoria), 0);
            ds.cancel();
            continue;
        }
        EXPECT_TRUE(dialogs().noMessages());
        EXPECT_EQ(ds.state(), db::DataSetState::Browse);
        ASSERT_EQ(ds.recordCount(), 1);
        EXPECT_EQ(ds.field(QStringLiteral("NRO")).asString().trimmed(), nro);
        EXPECT_EQ(auditorias(auditoria), 1);
        EXPECT_EQ(formaCentros.actualizaciones, QStringList{QStringLiteral("Actualizalockup")});
        const QVariant util = valor(QStringLiteral("SELECT CTAUTILCC FROM CENTROS WHERE NRO = :P0"), {nro});
        const QVariant perd = valor(QStringLiteral("SELECT CTAPEREJECC FROM CENTROS WHERE NRO = :P0"), {nro});
        if (*c.utilidad) {
            EXPECT_EQ(util.toInt(), pucid("360505"));
            EXPECT_EQ(perd.toInt(), pucid("3605"));
        } else {
            EXPECT_FALSE(util.isValid());
            EXPECT_FALSE(perd.isValid());
        }
    }
}

TEST_F(Centros, ACostCentreCodeTheDatabaseRefusesWritesNoAudit)
{
    db::DataSet& ds = DatosC().TCentros;
    abrir(ds, QStringLiteral("SELECT * FROM CENTROS ORDER BY NRO"));
    ds.append();
    ds.field(QStringLiteral("NRO")).setValue(QStringLiteral("00"));
    grabarNuevo(ds);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error, QStringLiteral("Advertencia al Insertar.  Registro ya Existente.")));
    EXPECT_EQ(ds.state(), db::DataSetState::Insert);
    EXPECT_EQ(formaCentros.focos, QStringList{QStringLiteral("EdCampo1")});
    EXPECT_TRUE(formaCentros.actualizaciones.isEmpty());
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Centro de Costo")), 0);
    ds.cancel();
}

class Areas : public Centros {
protected:
    void SetUp() override
    {
        Centros::SetUp();
        for (auto [codigo, prefijos] : {std::pair{"01", "FV,RC"}, std::pair{"03", "10,11"}})
            DatosC().BDActual.execute(QStringLiteral("INSERT INTO AREAD (CODAREAD, NOMAREAD, CODPREFIJO) VALUES (?, ?, ?)"),
                                      {QLatin1String(codigo), QStringLiteral("AREA"), QLatin1String(prefijos)});
        abrir(DatosC().TAread, QStringLiteral("SELECT * FROM AREAD ORDER BY CODAREAD"));
    }
    void ponerPrefijos(const QString& prefijos)
    {
        formaAreas.cajas[QStringLiteral("EdCodPrefijo")] = prefijos;
        DatosC().TAread.field(QStringLiteral("CODPREFIJO")).setValue(prefijos);
    }
};

TEST_F(Areas, APrefixBelongsToOneAreaByPlainContainment)
{
    const struct {
        const char* caso;
        const char* codigo;
        const char* prefijos;
        const char* rechazo;
        const char* foco;
    } casos[] = {
        {"prefijo de otra área", "02", "RC", "Prefijos RC estan parametrizados en el area administrativa 01", "EdCodPrefijo"},
        {"contenido en la lista", "02", "R", "Prefijos R estan parametrizados en el area administrativa 01", "EdCodPrefijo"},
        {"uno de varios", "02", "XX,FV", "Prefijos XX,FV estan parametrizados en el area administrativa 01", "EdCodPrefijo"},
        {"1 dentro de 10,11", "02", "1", "Prefijos 1 estan parametrizados en el area administrativa 03", "EdCodPrefijo"},
        {"sin código", "", "ZZ", "Debe asignar un Código al Area", "EdCampo1"},
        {"prefijo libre", "02", "ZZ", nullptr, nullptr},
    };
    db::DataSet& ds = DatosC().TAread;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        formaAreas.focos.clear();
        abrir(ds, QStringLiteral("SELECT * FROM AREAD ORDER BY CODAREAD"));
        ds.append();
        ds.field(QStringLiteral("CODAREAD")).setValue(QString::fromLatin1(c.codigo));
        ponerPrefijos(QString::fromLatin1(c.prefijos));
        grabarNuevo(ds);
        if (c.rechazo) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
            EXPECT_EQ(formaAreas.focos, QStringList{QString::fromLatin1(c.foco)});
            EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM AREAD")).toInt(), 3);
            ds.cancel();
        } else {
            EXPECT_TRUE(dialogs().noMessages());
            EXPECT_EQ(valor(QStringLiteral("SELECT CODPREFIJO FROM AREAD WHERE CODAREAD = :P0"), {QStringLiteral("02")}).toString(),
                      QStringLiteral("ZZ"));
            EXPECT_EQ(auditorias(QStringLiteral("Insertar Area Admin. No. 02")), 1);
        }
    }
}

TEST_F(Areas, AnAreaKeepsItsOwnPrefixesAndClearingThemStoresNull)
{
    db::DataSet& ds = DatosC().TAread;
    ASSERT_TRUE(ds.locate(QStringLiteral("CODAREAD"), QStringLiteral("01")));
    ds.edit();
    ds.field(QStringLiteral("NOMAREAD")).setValue(QStringLiteral("VENTAS"));
    ponerPrefijos(QStringLiteral("FV,RC"));
    ds.post();
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMAREAD FROM AREAD WHERE CODAREAD = :P0"), {QStringLiteral("01")}).toString(),
              QStringLiteral("VENTAS"));

    ds.edit();
    ponerPrefijos(QString());
    ds.post();
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM AREAD WHERE CODAREAD = :P0 AND CODPREFIJO IS NULL"),
                    {QStringLiteral("01")}).toInt(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Edita Area Admin. No. 01")), 2);
}

TEST_F(Centros, FundingSourceEmptyCodeIsRefusedBeforeAnythingIsWritten)
{
    db::DataSet& ds = DatosC().TRecurso;
    abrir(ds, QStringLiteral("SELECT * FROM FUENTEREC ORDER BY FUENCODIGO"));
    ds.append();
    ds.field(QStringLiteral("FUENNOMBRE")).setValue(QStringLiteral("SIN CODIGO"));
    grabarNuevo(ds);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar un Código al Recurso ")));
    EXPECT_EQ(formaRecursos.focos, QStringList{QStringLiteral("EdCampo1")});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FUENTEREC")).toInt(), 1);
    // Cancelling a new row is not the cancel of an edit: nothing is recorded.
    ds.cancel();
    EXPECT_EQ(auditorias(QStringLiteral("Cancelar")), 0);

    dialogs().clear();
    ds.append();
    ds.field(QStringLiteral("FUENCODIGO")).setValue(QStringLiteral("R1"));
    grabarNuevo(ds);
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Fuente de Recurso R1")), 1);
}

TEST_F(Centros, FundingSourceEditStartCancelAndSaveAreAudited)
{
    db::DataSet& ds = DatosC().TRecurso;
    abrir(ds, QStringLiteral("SELECT * FROM FUENTEREC ORDER BY FUENCODIGO"));
    ASSERT_TRUE(ds.locate(QStringLiteral("FUENCODIGO"), QStringLiteral("00")));
    ds.edit();
    ds.cancel();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Fuente de Recurso 00")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cancelar Edición de Fuente de Recurso 00")), 1);

    ds.edit();
    ds.field(QStringLiteral("FUENNOMBRE")).setValue(QStringLiteral("PROPIOS"));
    ds.post();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Fuente de Recurso 00")), 2);
    EXPECT_EQ(auditorias(QStringLiteral("Grabar Fuente de Recurso 00")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Cancelar")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT FUENNOMBRE FROM FUENTEREC WHERE FUENCODIGO = :P0"), {QStringLiteral("00")}).toString(),
              QStringLiteral("PROPIOS"));
}

class CuentasPorCentro : public Centros {
protected:
    void SetUp() override
    {
        Centros::SetUp();
        cuenta = pucid("1105");
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO CENTROS (NRO, DESCRIP) VALUES (?, ?)"),
                                  {QStringLiteral("20"), QStringLiteral("PLANTA")});
        abrirCuenta();
    }
    void abrirCuenta()
    {
        db::DataSet& ds = DatosC().TCiexcc;
        ds.close();
        ds.clearParams();
        ds.setCommandText(DatosCentros::ConsultaCiexcc + QStringLiteral(" AND C.PUCID = :PUCID"));
        ds.setParam(QStringLiteral("PUCID"), cuenta);
        ds.open();
    }
    void fila(const char* centro, const char* cierre)
    {
        DatosC().BDActual.execute(
            QStringLiteral("INSERT INTO CIEXCC (PUCID, CENID, CTACIERRE) SELECT ?, CENID, ? FROM CENTROS WHERE NRO = ?"),
            {cuenta, pucid(cierre), QLatin1String(centro)});
    }
    int filas(const char* centro)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM CIEXCC C JOIN CENTROS CN ON CN.CENID = C.CENID "
                                    "WHERE C.PUCID = :P0 AND CN.NRO = :P1"),
                     {cuenta, QLatin1String(centro)})
            .toInt();
    }
    int cuenta = 0;
};

TEST_F(CuentasPorCentro, SaveRulesAndTheInsertOnTheFilteredQuery)
{
    const struct {
        const char* caso;
        const char* centro;
        const char* cierre;
        const char* rechazo;
        const char* foco;
    } casos[] = {
        {"sin centro", "", "360505", "Debe asignar un Centro", "EdCen1"},
        {"centro inexistente", "ZZ", "360505", "El Centro No existe", "EdCen1"},
        {"sin cuenta", "20", "", "Debe asignar una Cuenta", "EdPuc1"},
        {"cuenta inexistente", "20", "999", "la Cuenta No existe", "EdPuc1"},
    };
    db::DataSet& ds = DatosC().TCiexcc;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        formaCenxCta.focos.clear();
        formaCenxCta.cajas[QStringLiteral("EdCen1")] = QString::fromLatin1(c.centro);
        formaCenxCta.cajas[QStringLiteral("EdPuc1")] = QString::fromLatin1(c.cierre);
        ds.append();
        ds.field(QStringLiteral("PUCID")).setValue(cuenta);
        grabarNuevo(ds);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
        EXPECT_EQ(formaCenxCta.focos, QStringList{QString::fromLatin1(c.foco)});
        ds.cancel();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CIEXCC")).toInt(), 0);

    dialogs().clear();
    formaCenxCta.cajas[QStringLiteral("EdCen1")] = QStringLiteral("20");
    formaCenxCta.cajas[QStringLiteral("EdPuc1")] = QStringLiteral("360505");
    ds.append();
    ds.field(QStringLiteral("PUCID")).setValue(cuenta);
    grabarNuevo(ds);
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(filas("20"), 1);
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("CodCen")).asString().trimmed(), QStringLiteral("20"));
    EXPECT_EQ(ds.field(QStringLiteral("Nomcen")).asString().trimmed(), QStringLiteral("PLANTA"));
    EXPECT_EQ(ds.field(QStringLiteral("CodCierre")).asString(), QStringLiteral("360505"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Centro No. 20 a la Cuenta No. 360505")), 1);
    EXPECT_EQ(formaCenxCta.actualizaciones, QStringList{QStringLiteral("Actualiza")});

    // A change is written by statement after the post.
    formaCenxCta.cajas[QStringLiteral("EdPuc1")] = QStringLiteral("3605");
    ds.edit();
    ds.post();
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(valor(QStringLiteral("SELECT CTACIERRE FROM CIEXCC WHERE PUCID = :P0"), {cuenta}).toInt(), pucid("3605"));
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(ds.field(QStringLiteral("CodCierre")).asString(), QStringLiteral("3605"));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Cuenta por Centro No. 20")), 1);
}

TEST_F(CuentasPorCentro, DeleteRemovesEveryRowOfTheSameAccountAndCentre)
{
    fila("20", "360505");
    fila("20", "3605");
    fila("00", "360505");
    abrirCuenta();
    db::DataSet& ds = DatosC().TCiexcc;
    ASSERT_EQ(ds.recordCount(), 3);
    ASSERT_TRUE(ds.locate(QStringLiteral("CodCen"), QStringLiteral("20")));

    dialogs().answerConfirm(false, QStringLiteral("Eliminar Cuenta por Centros"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(filas("20"), 2);
    EXPECT_EQ(ds.recordCount(), 3);

    dialogs().answerConfirm(true, QStringLiteral("Eliminar Cuenta por Centros"));
    EXPECT_THROW(ds.remove(), db::Abort);
    dialogs().verifyAllAnswered();
    EXPECT_EQ(filas("20"), 0);
    EXPECT_EQ(filas("00"), 1);
    EXPECT_EQ(ds.changeCount(), 0);
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("CodCen")).asString().trimmed(), QStringLiteral("00"));
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Centro No.20 de la Cuetna No. 1105")), 1);
    EXPECT_EQ(formaCenxCta.focos, (QStringList{QString(), QString()}));
}
