#include "sales/U_DatosF_PruebaComun.h"
#include "sales/U_DatosF_Terceros.h"

#include "db/Error.h"
#include "net/SecretStore.h"

#include <QTemporaryDir>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

// The writing steps of the third-party save rule, run for real on the company database.
class GrabarTerceros : public PruebaDatosF {
protected:
    void SetUp() override
    {
        claveAnterior_ = qgetenv("CONTABLE_CLAVE_INSTALACION");
        qputenv("CONTABLE_CLAVE_INSTALACION", llaves_.filePath(QStringLiteral("instalacion.key")).toLocal8Bit());
        PruebaDatosF::SetUp();
        DatosF().ReglasGrabacion.remove(QStringLiteral("TercerosGrabar"));
        DatosF().VerificarDigitoVerif = [](const QString&) { return true; };
        DatosF().RenumerarRuta = [this](const QString& zona, const QString& terid) { rutas << zona + '/' + terid; };
        testsupport::insertar(QStringLiteral("CIUDANE"), QStringLiteral("CIUDANEID"),
                              {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                              {QStringLiteral("11001"), QStringLiteral("BOGOTA")});
        testsupport::insertar(QStringLiteral("ZONAS"), QStringLiteral("ZONAID"), {QStringLiteral("CODIGO")},
                              {QStringLiteral("Z1")});
        testsupport::insertar(QStringLiteral("SMERCADO"), QStringLiteral("SMERID"), {QStringLiteral("CODIGO")},
                              {QStringLiteral("S1")});
        forma.cajas = {{QStringLiteral("edciudad"), QStringLiteral("11001")},
                       {QStringLiteral("EdZona1"), QStringLiteral("Z1")},
                       {QStringLiteral("EdClasificacion"), QStringLiteral("00")},
                       {QStringLiteral("DBResponsabilidadFiscal"), QStringLiteral("R-99-PN")}};
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
                                  {QStringLiteral("EDIT_TERADIC"), QStringLiteral("prueba"),
                                   QStringLiteral("begin KVR_GE_GrabaParam(4, KVR_GE_LeeParam(1) + '|' + "
                                                  "KVR_GE_LeeParam(2) + '|' + KVR_GE_LeeParam(3)); end.")});
    }
    void TearDown() override
    {
        if (hasDatosF()) {
            TDatosF& f = DatosF();
            f.TTerceros.close();
            f.RenumerarRuta = nullptr;
            f.VerificarDigitoVerif = nullptr;
            f.ReplicarTercero = nullptr;
            f.MostrarHistorialMedidor = nullptr;
        }
        PruebaDatosF::TearDown();
        qputenv("CONTABLE_CLAVE_INSTALACION", claveAnterior_);
    }
    static db::DataSet& nuevo(const QString& nit, const QString& nittri)
    {
        db::DataSet& ds = DatosF().TTerceros;
        ds.close();
        ds.clearParams();
        ds.setCommandText(QStringLiteral("SELECT * FROM TERCEROS WHERE TERID = 1"));
        ds.open();
        ds.append();
        ds.field(QStringLiteral("NIT")).setValue(nit);
        ds.field(QStringLiteral("NITTRI")).setValue(nittri);
        ds.field(QStringLiteral("TIPODOCIDEN")).setValue(QStringLiteral("C"));
        ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("TERCERO ") + nit);
        ds.field(QStringLiteral("CLIENTE")).setValue(QStringLiteral("S"));
        return ds;
    }
    static int filas(const char* tabla, const QString& nit)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM %1 X JOIN TERCEROS T ON T.TERID = X.TERID WHERE T.NIT = :P0")
                         .arg(QString::fromLatin1(tabla)),
                     {nit})
            .toInt();
    }
    static QVariant extension(const char* columna, const QString& nit)
    {
        return valor(QStringLiteral("SELECT X.%1 FROM TERCEROSSELF X JOIN TERCEROS T ON T.TERID = X.TERID WHERE T.NIT = :P0")
                         .arg(QString::fromLatin1(columna)),
                     {nit});
    }
    QTemporaryDir llaves_;
    QByteArray claveAnterior_;
    QStringList rutas;
    FormaPrueba forma{QStringLiteral("TTerceros")};
};

// A new third party writes its row, its extension and its marketing row together, with the typed
// references and the third party's own sex; the insert is audited, the event runs with "INSERT",
// the route is renumbered and the dataset shows the stored row.
TEST_F(GrabarTerceros, NewThirdPartyWritesThreeRowsAndRunsTheEvent)
{
    const QString ref = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                              {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE")},
                                              {QStringLiteral("R1"), QStringLiteral("R1"), QStringLiteral("REFERENCIA")});
    forma.cajas[QStringLiteral("EdSegmento")] = QStringLiteral("S1");
    forma.cajas[QStringLiteral("EdCiuPersonal")] = QStringLiteral("11001");
    forma.cajas[QStringLiteral("EdNitC1Personal")] = QStringLiteral("R1");
    forma.cajas[QStringLiteral("EdNomPersonal")] = QStringLiteral("PEDRO");
    forma.cajas[QStringLiteral("EdPlazoPP1")] = QStringLiteral("10");
    forma.cajas[QStringLiteral("EdPorcPP1")] = QStringLiteral("2.5");
    forma.cajas[QStringLiteral("EdClave")] = QStringLiteral("s3creta");
    forma.cajas[QStringLiteral("Ednomh1")] = QStringLiteral("LUIS");
    forma.combos[QStringLiteral("cmbsexoter")] = 1;
    forma.combos[QStringLiteral("cmbMoneda")] = 2;
    forma.combos[QStringLiteral("cmbMessarlaft")] = 2;
    forma.combos[QStringLiteral("cmbViviendaPropio")] = 0;

    db::DataSet& ds = nuevo(QStringLiteral("5001"), QStringLiteral("5001"));
    ds.post();
    ASSERT_TRUE(dialogs().noMessages());

    const QString terid = valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '5001'")).toString();
    ASSERT_FALSE(terid.isEmpty());
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
    EXPECT_EQ(ds.field(QStringLiteral("NIT")).asString(), QStringLiteral("5001"));
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(filas("TERCEROSSELF", QStringLiteral("5001")), 1);
    EXPECT_EQ(filas("TERMERCADEO", QStringLiteral("5001")), 1);
    EXPECT_EQ(extension("REFPERSONAL1", QStringLiteral("5001")).toString(), ref);
    EXPECT_EQ(extension("NOMPERSONAL", QStringLiteral("5001")).toString(), QStringLiteral("PEDRO"));
    EXPECT_EQ(extension("PLAZOPP1", QStringLiteral("5001")).toInt(), 10);
    EXPECT_DOUBLE_EQ(extension("PORCPP1", QStringLiteral("5001")).toDouble(), 2.5);
    EXPECT_EQ(extension("MONEDA", QStringLiteral("5001")).toString(), QStringLiteral("Euros"));
    EXPECT_EQ(extension("MESIF", QStringLiteral("5001")).toString(), QStringLiteral("03"));
    EXPECT_EQ(extension("VIVIENDAPROPIA", QStringLiteral("5001")).toString(), QStringLiteral("S"));
    EXPECT_EQ(extension("DECLARARENTA", QStringLiteral("5001")).toString(), QStringLiteral("N"));
    EXPECT_FALSE(extension("SMERID", QStringLiteral("5001")).isNull());
    EXPECT_TRUE(extension("PORCOMIVEN", QStringLiteral("5001")).isNull());
    EXPECT_EQ(extension("NUMPERCARGO", QStringLiteral("5001")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT SEXOTER FROM TERMERCADEO WHERE TERID = :P0"), {terid.toLongLong()}).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMHIJO1 FROM TERMERCADEO WHERE TERID = :P0"), {terid.toLongLong()}).toString(),
              QStringLiteral("LUIS"));

    // The password is stored protected and shown again in clear.
    const QString guardada = extension("CLAVE", QStringLiteral("5001")).toString();
    EXPECT_NE(guardada, QStringLiteral("s3creta"));
    EXPECT_TRUE(net::SecretStore::isProtected(guardada));
    EXPECT_EQ(terceros::ClaveLegible(terid.toLongLong(), guardada), QStringLiteral("s3creta"));

    EXPECT_EQ(auditorias(QStringLiteral("Insertar Tercero No. 5001")), 1);
    EXPECT_EQ(GlobalC().ParametroEvento4, terid + QStringLiteral("|5001|INSERT"));
    const QString zona = valor(QStringLiteral("SELECT ZONAID FROM ZONAS WHERE CODIGO = 'Z1'")).toString();
    EXPECT_EQ(rutas, QStringList{zona + '/' + terid});
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("Act_TerLookup")));
    EXPECT_EQ(valor(QStringLiteral("SELECT FECHACT FROM TERCEROS WHERE TERID = :P0"), {terid.toLongLong()}),
              valor(QStringLiteral("SELECT FECHCREAC FROM TERCEROS WHERE TERID = :P0"), {terid.toLongLong()}));
}

// Refusals before and after the first statement leave no third party behind: an unknown market
// segment is refused on its box; a marketing row the database refuses undoes the insert; a
// duplicate identification is told as such.
TEST_F(GrabarTerceros, RefusalsLeaveNothingHalfWritten)
{
    forma.cajas[QStringLiteral("EdSegmento")] = QStringLiteral("ZZ");
    db::DataSet& ds = nuevo(QStringLiteral("5002"), QStringLiteral("5002"));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Segmento de Mercado  No. ZZ no existe")));
    EXPECT_EQ(forma.focos.value(0), QStringLiteral("EdSegmento"));
    EXPECT_EQ(ds.state(), db::DataSetState::Insert);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = '5002'")).toInt(), 0);
    forma.cajas.remove(QStringLiteral("EdSegmento"));

    // A child's name longer than its column fails the marketing row, after the insert.
    dialogs().clear();
    forma.cajas[QStringLiteral("Ednomh1")] = QString(200, QLatin1Char('X'));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(ds.state(), db::DataSetState::Insert);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = '5002'")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROSSELF S WHERE NOT EXISTS "
                                   "(SELECT 1 FROM TERCEROS T WHERE T.TERID = S.TERID)")).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Tercero No. 5002")), 0);
    forma.cajas.remove(QStringLiteral("Ednomh1"));

    // Once fixed, the same record saves.
    dialogs().clear();
    ds.post();
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = '5002'")).toInt(), 1);

    db::DataSet& otro = nuevo(QStringLiteral("5003"), QStringLiteral("5002"));
    dialogs().clear();
    forma.focos.clear();
    EXPECT_THROW(otro.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Nit Ya EXISTE!!!")));
    EXPECT_EQ(forma.focos.value(0), QStringLiteral("DBNitTri"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = '5003'")).toInt(), 0);
    otro.cancel();
}

// An edit writes the extension and marketing rows by update; the copy to the integration database
// follows the stored edit; a missing integration database is reported and the new third party stays.
TEST_F(GrabarTerceros, EditsAndTheIntegrationDatabase)
{
    db::DataSet& ds = nuevo(QStringLiteral("5004"), QStringLiteral("5004"));
    ds.post();
    ASSERT_EQ(ds.state(), db::DataSetState::Browse);

    // A clear password stored by an older version is shown and saved protected on first read.
    const long long terid = ds.field(QStringLiteral("TERID")).asInt64();
    DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROSSELF SET CLAVE = 'vieja' WHERE TERID = ?"), {terid});
    EXPECT_EQ(terceros::ClaveLegible(terid, QStringLiteral("vieja")), QStringLiteral("vieja"));
    EXPECT_TRUE(net::SecretStore::isProtected(extension("CLAVE", QStringLiteral("5004")).toString()));

    QStringList copias;
    DatosF().ReplicarTercero = [&copias](const QString& nit) {
        copias << nit + QLatin1Char('|') +
                      valor(QStringLiteral("SELECT TELEF1 FROM TERCEROS WHERE NIT = :P0"), {nit}).toString() +
                      (DatosC().BDAnterior.isOpen() ? QStringLiteral("|abierta") : QString());
    };
    setSetting(QStringLiteral("GFACINTTER"), QStringLiteral("S"));
    setSetting(QStringLiteral("GRUTATERCERO"), companyPath());
    forma.cajas[QStringLiteral("EdNomPersonal")] = QStringLiteral("ANA");
    forma.combos[QStringLiteral("cmbsexoter")] = 2;
    ds.edit();
    ds.field(QStringLiteral("TELEF1")).setValue(QStringLiteral("555"));
    ds.post();
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(filas("TERCEROSSELF", QStringLiteral("5004")), 1);
    EXPECT_EQ(extension("NOMPERSONAL", QStringLiteral("5004")).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT SEXOTER FROM TERMERCADEO WHERE TERID = :P0"), {terid}).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(copias, QStringList{QStringLiteral("5004|555|abierta")});
    EXPECT_FALSE(DatosC().BDAnterior.isOpen());

    setSetting(QStringLiteral("GRUTATERCERO"), QStringLiteral("/no/existe/integra.fdb"));
    db::DataSet& otro = nuevo(QStringLiteral("5005"), QStringLiteral("5005"));
    otro.post();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Base de Datos: /no/existe/integra.fdb de Ledgora NO EXISTE!!!")));
    EXPECT_EQ(otro.state(), db::DataSetState::Browse);
    EXPECT_EQ(otro.field(QStringLiteral("NIT")).asString(), QStringLiteral("5005"));
    EXPECT_EQ(filas("TERCEROSSELF", QStringLiteral("5005")), 1);
}

// With public-utility billing an edit that changes the meter opens its history once.
TEST_F(GrabarTerceros, MeterChangeOpensItsHistory)
{
    db::DataSet& ds = nuevo(QStringLiteral("5006"), QStringLiteral("5006"));
    ds.post();
    QStringList historias;
    DatosF().MostrarHistorialMedidor = [&historias](const QString& terid, const QString& medidor, const QString& marca,
                                                    const QString&) { historias << terid + '|' + medidor + '|' + marca; };
    ds.edit();
    ds.field(QStringLiteral("MEDIDOR")).setValue(QStringLiteral("M-1"));
    ds.post();
    EXPECT_TRUE(historias.isEmpty());  // billing off

    setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("S"));
    ds.edit();
    ds.field(QStringLiteral("MEDIDOR")).setValue(QStringLiteral("M-2"));
    ds.field(QStringLiteral("MARCA")).setValue(QStringLiteral("ACME"));
    ds.post();
    ds.edit();
    ds.field(QStringLiteral("TELEF1")).setValue(QStringLiteral("1"));
    ds.post();
    EXPECT_EQ(historias, QStringList{ds.field(QStringLiteral("TERID")).asString() + QStringLiteral("|M-2|ACME")});
}

// An edit that takes another third party's identification is refused before its extension changes.
TEST_F(GrabarTerceros, DuplicateIdentificationOnAnEditChangesNothing)
{
    nuevo(QStringLiteral("5007"), QStringLiteral("5007")).post();
    db::DataSet& ds = nuevo(QStringLiteral("5008"), QStringLiteral("5008"));
    ds.post();
    forma.cajas[QStringLiteral("EdNomPersonal")] = QStringLiteral("NO DEBE QUEDAR");
    ds.edit();
    ds.field(QStringLiteral("NITTRI")).setValue(QStringLiteral("5007"));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Nit Ya EXISTE!!!")));
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
    EXPECT_TRUE(extension("NOMPERSONAL", QStringLiteral("5008")).isNull());
    ds.cancel();
}

// A user with a fixed zone may not save another one without the right "XB4"; with it, he may.
TEST_F(GrabarTerceros, FixedZoneNeedsItsRight)
{
    TGlobalC& g = GlobalC();
    testsupport::insertar(QStringLiteral("ZONAS"), QStringLiteral("ZONAID"), {QStringLiteral("CODIGO")}, {QStringLiteral("Z9")});
    setSetting(QStringLiteral("GZONA") + g.NombreUsuario, QStringLiteral("Z9"));
    g.UsuarioAdministrador = false;
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM DEUSUARIOS WHERE USUID = ? AND CODIGO = 'XB4'"),
                              {g.UsuarioId.toLongLong()});
    db::DataSet& ds = nuevo(QStringLiteral("5009"), QStringLiteral("5009"));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No tiene permiso de cambiar la Zona")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = '5009'")).toInt(), 0);

    DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEUSUARIOS (USUID, CODIGO) VALUES (?, 'XB4')"),
                              {g.UsuarioId.toLongLong()});
    dialogs().clear();
    ds.post();
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = '5009'")).toInt(), 1);
}
