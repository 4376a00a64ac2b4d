#include "db/DataSet.h"

#include "support/TestDb.h"

using db::DataSet;
using db::UpdateAction;
using db::UpdateKind;
using db::UpdateMode;
using testsupport::DbTest;

namespace {

class DbDataSetApply : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        db().execute("CREATE TABLE CENTROS (CENID INTEGER NOT NULL PRIMARY KEY, NRO VARCHAR(10) NOT NULL, "
                     "NOMBRE VARCHAR(60), VALOR DOUBLE PRECISION)");
        db().execute("CREATE GENERATOR GEN_CENTROS");
        db().execute("CREATE TRIGGER CENTROS_BI FOR CENTROS BEFORE INSERT AS BEGIN "
                     "IF (NEW.CENID IS NULL) THEN NEW.CENID = GEN_ID(GEN_CENTROS, 1); END");
        db().execute("INSERT INTO CENTROS VALUES (1, '01', 'Ventas', 10)");
        db().execute("INSERT INTO CENTROS VALUES (2, '02', 'Compras', NULL)");
        db().execute("INSERT INTO CENTROS VALUES (3, '03', NULL, 30)");
        db().execute("SET GENERATOR GEN_CENTROS TO 100");
    }

    void openCentros(DataSet& ds, const QString& sql = QStringLiteral("SELECT * FROM CENTROS ORDER BY CENID"))
    {
        ds.setDatabase(&db());
        ds.setCommandText(sql);
        ds.open();
        ds.field("CENID").setKey(true);
    }

    QStringList rows(db::Database& d)
    {
        db::Query q(&d);
        q.setSql("SELECT CENID, NRO, NOMBRE, VALOR FROM CENTROS ORDER BY CENID");
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4").arg(q.field(0).asString(), q.field(1).asString(),
                                                      q.field(2).isNull() ? "null" : q.field(2).asString(),
                                                      q.field(3).isNull() ? "null" : q.field(3).asString());
        return out;
    }
};

} // namespace

TEST_F(DbDataSetApply, WritesInsertsEditsAndDeletes)
{
    for (UpdateMode mode : {UpdateMode::WhereAll, UpdateMode::WhereKey}) {
        SCOPED_TRACE(int(mode));
        db().execute("DELETE FROM CENTROS WHERE CENID > 3");
        db().execute("UPDATE CENTROS SET NOMBRE = NULL WHERE CENID = 3");
        db().execute("INSERT INTO CENTROS VALUES (4, '04', 'Temporal', 1)");
        DataSet ds;
        openCentros(ds);
        ds.setUpdateMode(mode);
        EXPECT_EQ(ds.updateTable(), "CENTROS");
        ASSERT_EQ(ds.recordCount(), 4);

        ds.locate("CENID", 3);  // NOMBRE null: found through IS NULL
        ds.edit();
        ds.field("NOMBRE").setAsString("Ñandú S.A.");
        ds.post();
        ds.locate("CENID", 4);
        ds.remove();
        ds.append();
        ds.field("NRO").setAsString("05");
        ds.field("VALOR").setAsFloat(5.5);
        ds.post();
        EXPECT_EQ(ds.changeCount(), 3);

        EXPECT_EQ(ds.applyUpdates(-1), 0);
        EXPECT_EQ(ds.changeCount(), 0);
        EXPECT_GT(ds.field("CENID").asInteger(), 100);  // key filled by the trigger comes back
        const QString newId = ds.field("CENID").asString();
        EXPECT_EQ(rows(db()), QStringList({"1 01 Ventas 10", "2 02 Compras null", QString::fromUtf8("3 03 Ñandú S.A. 30"),
                                           newId + " 05 null 5.5"}));
        db().execute("DELETE FROM CENTROS WHERE CENID > 3");
    }
}

// Another workstation changed one row since it was read: that row is reported, and nothing of
// the other rows' changes is lost.
TEST_F(DbDataSetApply, ConflictIsReportedAndNothingElseIsLost)
{
    DataSet ds;
    openCentros(ds);
    auto other = testDb().connect();
    other->execute("UPDATE CENTROS SET NOMBRE = 'Otro' WHERE CENID = 2");

    ds.locate("CENID", 1);
    ds.edit();
    ds.field("NOMBRE").setAsString("Mio 1");
    ds.post();
    ds.locate("CENID", 2);
    ds.edit();
    ds.field("VALOR").setAsFloat(7);
    ds.post();
    ds.locate("CENID", 3);
    ds.remove();

    std::vector<std::pair<UpdateKind, bool>> reported;
    QString failedNro;
    ds.onUpdateError = [&](DataSet& d, const db::UpdateError& e) {
        reported.emplace_back(e.kind, e.conflict);
        failedNro = d.field("NRO").asString();
        return UpdateAction::Fail;
    };
    EXPECT_EQ(ds.applyUpdates(-1), 1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], std::make_pair(UpdateKind::Modify, true));
    EXPECT_EQ(failedNro, "02");
    // Own transaction rolled back whole: the log is intact and the database untouched.
    EXPECT_EQ(ds.changeCount(), 3);
    EXPECT_EQ(rows(db()), QStringList({"1 01 Ventas 10", "2 02 Otro null", "3 03 null 30"}));

    // Skipping the conflict writes the others and keeps only the skipped row pending.
    ds.onUpdateError = [](DataSet&, const db::UpdateError&) { return UpdateAction::Skip; };
    EXPECT_EQ(ds.applyUpdates(-1), 0);
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_EQ(rows(db()), QStringList({"1 01 Mio 1 10", "2 02 Otro null"}));

    // The pattern after a failed apply: drop the change and show what is stored.
    ds.cancelUpdates();
    ds.refresh();
    ASSERT_TRUE(ds.locate("CENID", 2));
    EXPECT_EQ(ds.field("NOMBRE").asString(), "Otro");
    EXPECT_EQ(ds.recordCount(), 2);
}

// Where-all finds a row by every value read, so a change of any column by someone else is a
// conflict; where-key only looks at the key.
TEST_F(DbDataSetApply, UpdateModeDecidesWhatIsAConflict)
{
    for (auto [mode, errors] : {std::pair{UpdateMode::WhereAll, 1}, std::pair{UpdateMode::WhereKey, 0}}) {
        DataSet ds;
        openCentros(ds);
        ds.setUpdateMode(mode);
        db().execute("UPDATE CENTROS SET VALOR = VALOR + 1 WHERE CENID = 1");
        ds.edit();
        ds.field("NOMBRE").setAsString("Cambio");
        ds.post();
        EXPECT_EQ(ds.applyUpdates(0), errors) << int(mode);
    }
    // A database refusal is an error too, with the server's text.
    DataSet ds;
    openCentros(ds);
    ds.append();
    ds.field("CENID").setAsInteger(1);
    ds.field("NRO").setAsString("XX");
    ds.post();
    db::UpdateError seen;
    ds.onUpdateError = [&](DataSet&, const db::UpdateError& e) {
        seen = e;
        return UpdateAction::Fail;
    };
    EXPECT_EQ(ds.applyUpdates(), 1);
    EXPECT_FALSE(seen.conflict);
    EXPECT_EQ(seen.kind, UpdateKind::Insert);
    EXPECT_FALSE(seen.message.isEmpty());
}

TEST_F(DbDataSetApply, JoinedColumnsAreNotWrittenAndCallerTransactionIsUsed)
{
    db().execute("CREATE TABLE AREAS (CENID INTEGER, AREA VARCHAR(20))");
    db().execute("INSERT INTO AREAS VALUES (1, 'Norte')");
    DataSet ds;
    openCentros(ds, "SELECT C.*, A.AREA FROM CENTROS C LEFT JOIN AREAS A ON A.CENID = C.CENID ORDER BY C.CENID");
    EXPECT_EQ(ds.updateTable(), "CENTROS");
    ds.edit();
    ds.field("NOMBRE").setAsString("Con area");
    ds.post();

    db::TransactionDesc td;
    td.id = 1;
    db().startTransaction(td);
    EXPECT_EQ(ds.applyUpdates(), 0);
    EXPECT_EQ(ds.changeCount(), 0);
    db().rollback(1);  // the caller's transaction decides
    EXPECT_EQ(rows(db())[0], "1 01 Ventas 10");
}

// Lines follow their voucher by re-query; a new line takes the voucher's key and is written.
TEST_F(DbDataSetApply, DetailFollowsMasterByQuery)
{
    db().execute("CREATE TABLE MOVI (MOVID INTEGER NOT NULL PRIMARY KEY, NUMERO VARCHAR(8))");
    db().execute("CREATE TABLE DEMOVI (DEMOVID INTEGER NOT NULL PRIMARY KEY, MOVID INTEGER, DEBITO DOUBLE PRECISION)");
    db().execute("INSERT INTO MOVI VALUES (1, '0001')");
    db().execute("INSERT INTO MOVI VALUES (2, '0002')");
    db().execute("INSERT INTO DEMOVI VALUES (10, 1, 100)");
    db().execute("INSERT INTO DEMOVI VALUES (11, 1, 200)");
    db().execute("INSERT INTO DEMOVI VALUES (20, 2, 300)");

    DataSet movi(&db());
    movi.setCommandText("SELECT * FROM MOVI ORDER BY MOVID");
    DataSet demovi(&db());
    demovi.setCommandText("DEMOVI");
    demovi.setMaster(&movi, "MOVID", "MOVID");
    demovi.setIndexFieldNames("DEMOVID");
    movi.open();
    demovi.open();
    auto lines = [&] {
        QStringList out;
        for (int r = 0; r < demovi.recordCount(); ++r)
            out << demovi.value(r, demovi.fieldIndex("DEMOVID")).toString();
        return out;
    };
    EXPECT_EQ(lines(), QStringList({"10", "11"}));
    movi.next();
    EXPECT_EQ(lines(), QStringList({"20"}));

    demovi.append();
    EXPECT_EQ(demovi.field("MOVID").asInteger(), 2);
    demovi.field("DEMOVID").setAsInteger(21);
    demovi.post();
    // An unapplied line stays with its voucher while the master moves away and back.
    movi.first();
    EXPECT_EQ(lines(), QStringList({"10", "11"}));
    movi.next();
    EXPECT_EQ(lines(), QStringList({"20", "21"}));
    EXPECT_EQ(demovi.applyUpdates(), 0);

    // A change made elsewhere shows once the master comes back to the voucher.
    db().execute("UPDATE DEMOVI SET DEBITO = 999 WHERE DEMOVID = 10");
    movi.first();
    ASSERT_TRUE(demovi.locate("DEMOVID", 10));
    EXPECT_EQ(demovi.field("DEBITO").asFloat(), 999.0);
    movi.next();
    EXPECT_EQ(lines(), QStringList({"20", "21"}));
}
