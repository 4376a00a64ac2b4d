#include "schema/Demo.h"
#include "schema/Schema.h"

#include "db/Query.h"
#include "support/TemplateDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

db::ConnectionParams at(const QString& path)
{
    db::ConnectionParams p;
    p.database = path;
    return p;
}

QVariant scalar(db::Database& d, const QString& sql)
{
    db::Query q(&d);
    q.setSql(sql);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

QStringList column(db::Database& d, const QString& sql)
{
    db::Query q(&d);
    q.setSql(sql);
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << q.field(0).asString().trimmed();
    return out;
}

QStringList userTables(db::Database& d)
{
    QStringList t = column(d, QStringLiteral(
        "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"));
    for (QString& s : t)
        s = s.toUpper();
    t.sort();
    return t;
}

} // namespace

TEST(SchemaScript, SplitsAtTerminatorsOutsideQuotesAndComments)
{
    const QString script = QStringLiteral(
        "-- a comment; with a semicolon\n"
        "INSERT INTO T VALUES (\"a;b\", 'c;''d');\n"
        "/* block; comment */ SELECT 1 FROM X;\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T1 FOR T AS BEGIN NEW.A = 1; NEW.B = 2; END^\n"
        "SET TERM ; ^\n"
        "DELETE FROM T;\n"
        "   \n");
    const QStringList s = schema::splitStatements(script);
    ASSERT_EQ(s.size(), 4) << s.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(s[0], QStringLiteral("INSERT INTO T VALUES (\"a;b\", 'c;''d')"));
    EXPECT_EQ(s[1], QStringLiteral("SELECT 1 FROM X"));
    EXPECT_EQ(s[2], QStringLiteral("CREATE TRIGGER T1 FOR T AS BEGIN NEW.A = 1; NEW.B = 2; END"));
    EXPECT_EQ(s[3], QStringLiteral("DELETE FROM T"));
}

TEST(SchemaScript, LogPathReplacesFinalGdbOrAppends)
{
    const struct {
        const char* company;
        const char* log;
    } cases[] = {
        {"/data/DEMO.GDB", "/data/DEMO.LOG"},
        {"/data/demo.gdb", "/data/demo.LOG"},
        {"server:/data/Emp.Gdb", "server:/data/Emp.LOG"},
        {"/data/DEMO.FDB", "/data/DEMO.FDB.LOG"},
        {"/data.GDB/DEMO", "/data.GDB/DEMO.LOG"},
        {"/data/GDB", "/data/GDB.LOG"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schema::logPathFor(QString::fromLatin1(c.company)), QString::fromLatin1(c.log)) << c.company;
}

TEST(SchemaCreate, FreshDatabasesHoldTheirTablesAndSeeds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        schema::Kind kind;
        const char* file;
        QStringList mustHave;
    } cases[] = {
        {schema::Kind::Admin, "ADMIN.gdb", {"EMPRESAS", "VARIOS", "LOGAUDI", "PIENSA"}},
        {schema::Kind::Company, "E.GDB", {"VARIOS", "CONSECUTIVO", "USUARIOS", "DEUSUARIOS", "OPERACION",
                                          "SUCURSAL", "PREFIJO", "TIPOCOMPR", "PLANCUENTAS", "TERCEROS",
                                          "CENTROS", "AREAD", "MOVI", "DEMOVI", "MOVINOTA", "SALCUENTAS", "SCRIPTS"}},
        {schema::Kind::Log, "E.LOG", {"LOGAUDI", "SEGUIMIENTO"}},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        schema::create(c.kind, at(path));
        db::Database d;
        d.open(at(path));
        const QStringList tables = userTables(d);
        EXPECT_EQ(tables, schema::tableNames(c.kind)) << c.file;
        for (const QString& t : c.mustHave)
            EXPECT_TRUE(tables.contains(t)) << c.file << " lacks " << t.toStdString();
        EXPECT_EQ(scalar(d, QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")).toInt(), 1);
        EXPECT_EQ(scalar(d, QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")).toString(),
                  QStringLiteral("WIN1252"));
    }

    db::Database company;
    company.open(at(dir.filePath(QStringLiteral("E.GDB"))));
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = \"VERSION\"")).toString(),
              schema::databaseVersion());
    EXPECT_GE(schema::databaseVersion(), QStringLiteral("20191001"));
    EXPECT_FALSE(scalar(company, QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = \"ACTUALIZADAM2020\""))
                     .toString().isEmpty());
    // The system rows that postings and balances rely on.
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT NIT FROM TERCEROS WHERE TERID = 1")).toString().trimmed(), "00");
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = \"ANULA\"")).toInt(), 1);
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT TRIM(NRO) FROM CENTROS WHERE CENID = 1")).toString(), "00");
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT TRIM(CODAREAD) FROM AREAD WHERE AREADID = 1")).toString(), "00");
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT PERBLOQ FROM SUCURSAL WHERE SUCID = 1")).toString(), "00");
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT FUENCODIGO FROM FUENTEREC WHERE FUENTERECID = 1")).toString(), "00");
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT COUNT(*) FROM OPERACION WHERE CODIGO IN (\"ADM\", \"E82\", \"XD3\")")).toInt(), 3);
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT COUNT(*) FROM TIPOCOMPR WHERE CODCOMP IN (\"CC\", \"NF\", \"FV\")")).toInt(), 3);
    // The reserved receivable document reads "000000" as kind, prefix and number run together, with
    // its instalment "000", dated before any document.
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT TRIM(CODCOMP) || TRIM(CODPREFIJO) || TRIM(NUMERO) FROM DOCUMENTO "
                                             "WHERE DOCUID = 1")).toString(), "000000");
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO WHERE DOCUID = 1 AND FECHA <= \"1900-01-01\"")).toInt(), 1);
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT ITEM FROM DEDOCUM WHERE DEDOCUMID = 1 AND DOCUID = 1")).toString(), "000");
    // Receipt line keys carry the names existing installations use, generators and triggers alike.
    for (const char* sql : {"SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = \"DERECIBO\" "
                            "AND RDB$FIELD_NAME = \"DRECIBOID\"",
                            "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = \"DERECIFP\" "
                            "AND RDB$FIELD_NAME = \"DRECIFPID\"",
                            "SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN (\"DRECIBOID_GEN\", \"DRECIFPID_GEN\")"})
        EXPECT_EQ(scalar(company, QLatin1String(sql)).toInt(), QString::fromLatin1(sql).contains("GENERATORS") ? 2 : 1) << sql;
    company.execute(QStringLiteral("INSERT INTO DERECIFP (RECIBOID, VALOR) VALUES (1, 5)"));
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT DRECIFPID FROM DERECIFP")).toInt(), 1);
    // Accented seed text arrives intact through the WIN1252 columns.
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT DESCRIPCION FROM CONCEPTOCORRECCION WHERE CODIGO = \"2\"")).toString().left(10),
              QStringLiteral("Anulación "));
}

TEST(SchemaCreate, KeylessInsertsTakeTheNextKeyPastTheReservedRows)
{
    db::Database d;
    d.open(at(testsupport::freshCompanyDatabase()));
    const struct {
        const char* insert;
        const char* key;
        const char* table;
        int expected;
    } cases[] = {
        {"INSERT INTO TERCEROS (NIT, NOMBRE) VALUES (\"123\", \"X\")", "TERID", "TERCEROS", 3},
        {"INSERT INTO CENTROS (NRO) VALUES (\"01\")", "CENID", "CENTROS", 2},
        {"INSERT INTO AREAD (CODAREAD) VALUES (\"01\")", "AREADID", "AREAD", 2},
        {"INSERT INTO SUCURSAL (CODSUC) VALUES (\"02\")", "SUCID", "SUCURSAL", 2},
        {"INSERT INTO FUENTEREC (FUENCODIGO) VALUES (\"01\")", "FUENTERECID", "FUENTEREC", 2},
        {"INSERT INTO MANDATO (CODIGO) VALUES (\"2\")", "MANDATOID", "MANDATO", 3},
        {"INSERT INTO CONCEPTOCORRECCION (CODIGO) VALUES (\"6\")", "CONCEPTOCORRECCIONID", "CONCEPTOCORRECCION", 6},
        {"INSERT INTO PLANCUENTAS (CODIGO) VALUES (\"1\")", "PUCID", "PLANCUENTAS", 1},
        {"INSERT INTO USUARIOS (NOMBRE) VALUES (\"ANA\")", "USUID", "USUARIOS", 1},
    };
    for (const auto& c : cases) {
        d.execute(QString::fromLatin1(c.insert));
        const QString max = QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(c.key), QLatin1String(c.table));
        EXPECT_EQ(scalar(d, max).toInt(), c.expected) << c.table;
    }
    // A key given explicitly is kept.
    d.execute(QStringLiteral("INSERT INTO CENTROS (CENID, NRO) VALUES (50, \"50\")"));
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT CENID FROM CENTROS WHERE NRO = \"50\"")).toInt(), 50);
}

TEST(SchemaConstraints, VoucherDeleteCascadesAndReferencedRowsAreProtected)
{
    db::Database d;
    d.open(at(testsupport::freshCompanyDatabase()));
    d.execute(QStringLiteral("INSERT INTO PLANCUENTAS (PUCID, CODIGO) VALUES (10, \"110505.01\")"));
    d.execute(QStringLiteral("INSERT INTO MOVI (MOVID, SUCID, CODCOMP, CODPREFIJO, NUMERO, AREADID) VALUES (7, 1, \"CC\", \"1\", \"001\", 1)"));
    d.execute(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, TERID, CENID, AREADID, FUENTERECID, TIPOCD, VALORTRA) VALUES (7, 10, 1, 1, 1, 1, \"D\", 100)"));
    d.execute(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, TERID, CENID, TIPOCD, VALORTRA) VALUES (7, 10, 2, 1, \"C\", 100)"));
    d.execute(QStringLiteral("INSERT INTO MOVINOTA (MOVID, NRONOTA, TERID) VALUES (7, \"1\", 1)"));

    // An account with lines cannot go; the error names the referring table.
    try {
        d.execute(QStringLiteral("DELETE FROM PLANCUENTAS WHERE PUCID = 10"));
        ADD_FAILURE() << "account with lines deleted";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isForeignKey()) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("DEMOVI"))) << e.message().toStdString();
    }
    // A line pointing to a missing third party is refused.
    EXPECT_THROW(d.execute(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, TERID) VALUES (7, 10, 999)")), db::Error);

    d.execute(QStringLiteral("DELETE FROM MOVI WHERE MOVID = 7"));
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM DEMOVI")).toInt(), 0);
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM MOVINOTA")).toInt(), 0);

    // A user's rights go with the user.
    d.execute(QStringLiteral("INSERT INTO USUARIOS (USUID, NOMBRE) VALUES (5, \"ANA\")"));
    d.execute(QStringLiteral("INSERT INTO DEUSUARIOS (USUID, CODIGO) VALUES (5, \"ADM\")"));
    d.execute(QStringLiteral("DELETE FROM USUARIOS WHERE USUID = 5"));
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM DEUSUARIOS")).toInt(), 0);
}

TEST(SchemaConstraints, NamedIndexesExistAndNameTheirDuplicates)
{
    db::Database d;
    d.open(at(testsupport::freshCompanyDatabase()));
    const QStringList indexes = column(d, QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES"));
    for (const char* name : {"IDXMOVI", "IDX_TER_NITTRI", "REL_SUC_CTADVTOTAL", "REL_MOVI_DEMOVI"})
        EXPECT_TRUE(indexes.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(indexes.contains(QStringLiteral("REL_PRE_AREAD")));

    // Callers recognise these duplicates by the index name and "UNIQUE" in the error text.
    const struct {
        const char* insert;
        const char* index;
    } cases[] = {
        {"INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO) VALUES (1, \"CC\", \"1\", \"001\")", "IDXMOVI"},
        {"INSERT INTO TERCEROS (NIT, NITTRI) VALUES (\"X1\", \"800\")", "IDX_TER_NITTRI"},
    };
    for (const auto& c : cases) {
        d.execute(QString::fromLatin1(c.insert));
        QString second = QString::fromLatin1(c.insert).replace(QStringLiteral("\"X1\""), QStringLiteral("\"X2\""));
        try {
            d.execute(second);
            ADD_FAILURE() << "duplicate accepted: " << c.index;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.isDuplicateKey()) << e.message().toStdString();
            EXPECT_TRUE(e.message().toUpper().contains(QStringLiteral("UNIQUE INDEX"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.index))) << e.message().toStdString();
        }
    }
}

// An older company lacks the indexes later versions added: the upgrade puts back exactly those,
// plain and computed alike, and a second run finds nothing to do.
TEST(SchemaConstraints, MissingIndexesAreCreatedOnce)
{
    db::Database d;
    d.open(at(testsupport::freshCompanyDatabase()));
    EXPECT_TRUE(schema::createMissingIndexes(d).isEmpty());
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN "
                                          "('IDX_KARDEX_FECHAASENTADA', 'IDX_DEMOVI_MOVPUC', 'IDX_KARDEX_FECHADESC')");
    EXPECT_EQ(scalar(d, cuenta).toInt(), 3);
    for (const char* indice : {"IDX_KARDEX_FECHAASENTADA", "IDX_DEMOVI_MOVPUC", "IDX_KARDEX_FECHADESC"})
        d.execute(QStringLiteral("DROP INDEX ") + QLatin1String(indice));
    const int total = scalar(d, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES")).toInt();
    EXPECT_TRUE(schema::createMissingIndexes(d).isEmpty());
    EXPECT_EQ(scalar(d, cuenta).toInt(), 3);
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES")).toInt(), total + 3);
}

// The structure upgrade runs against new databases too: what it adds to these tables must already
// be there at its final width, so each of its additions fails and is skipped.
TEST(SchemaConstraints, UpgradeAdditionsAreAlreadyPresent)
{
    db::Database d;
    d.open(at(testsupport::freshCompanyDatabase()));
    for (const char* add : {
             "ALTER TABLE SUCURSAL ADD CTADTODVPARCIAL INTEGER",
             "ALTER TABLE SUCURSAL ADD NORADICADOFEL CHAR(1)",
             "ALTER TABLE SUCURSAL ADD CTADVTOTAL INTEGER",
             "ALTER TABLE PREFIJO ADD PREFEND VARCHAR(6)",
             "ALTER TABLE PREFIJO ADD NUMININDELE VARCHAR(20)",
             "ALTER TABLE PREFIJO ADD ARCHENVFACEST VARCHAR(30)",
             "ALTER TABLE PREFIJO ADD PUNTOVTA VARCHAR(70)",
             "ALTER TABLE DEMOVI ADD CONTRATOINMID INTEGER",
             "ALTER TABLE TERCEROS ADD ENTIDADESTADO CHAR(1)",
             "ALTER TABLE TERCEROS ADD CODIGOREGIONAL VARCHAR(30)",
             "ALTER TABLE TIPOICA2 ADD CTAICAP INTEGER",
             "CREATE TABLE TIPODOCUMENTO (TIPODOCUMENTOID INTEGER NOT NULL)",
             "CREATE TABLE MANDATO (MANDATOID INTEGER NOT NULL)",
             "CREATE TABLE MEDIOPAGO (MEDIOPAGOID INTEGER NOT NULL)",
             "CREATE TABLE LOGAPI (LOGAPIID INTEGER NOT NULL)",
         })
        EXPECT_THROW(d.execute(QString::fromLatin1(add)), db::Error) << add;

    const struct {
        const char* table;
        const char* column;
        int width;
    } widths[] = {
        {"VARIOS", "CONTENIDO", 400}, {"MOVI", "NUMERO", 15}, {"TERCEROS", "OBSERV", 500},
        {"AREAD", "CODPREFIJO", 200}, {"TIPODOCUMENTO", "CODIGO", 3},
    };
    for (const auto& w : widths) {
        const QString sql = QStringLiteral(
            "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
            "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = '%1' AND R.RDB$FIELD_NAME = '%2'")
                                .arg(QLatin1String(w.table), QLatin1String(w.column));
        EXPECT_EQ(scalar(d, sql).toInt(), w.width) << w.table << "." << w.column;
    }
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM TIPODOCUMENTO WHERE CODIGO = \"NIT\"")).toInt(), 1);
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = \"GENVIAPDF\"")).toString(), "N");
}

TEST(SchemaDemo, CreatesOnceAndReuses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString where = dir.filePath(QStringLiteral("demo"));
    const schema::DemoPaths first = schema::ensureDemo(where);
    EXPECT_TRUE(first.created);
    EXPECT_EQ(first.log, QDir(where).absoluteFilePath(QStringLiteral("DEMO.LOG")));

    db::Database company;
    company.open(at(first.company));
    company.execute(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (\"MARCA\", \"1\")"));
    company.close();

    const schema::DemoPaths again = schema::ensureDemo(where);
    EXPECT_FALSE(again.created);
    company.open(at(again.company));
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = \"MARCA\"")).toString(), "1");

    // The administrator enters with the empty password and holds every right but the hiding ones.
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT COALESCE(CLAVE, \"\") FROM USUARIOS WHERE NOMBRE = \"ADMIN\"")).toString(), "");
    const QStringList rights = column(company, QStringLiteral(
        "SELECT D.CODIGO FROM DEUSUARIOS D JOIN USUARIOS U ON U.USUID = D.USUID WHERE U.NOMBRE = \"ADMIN\""));
    EXPECT_TRUE(rights.contains(QStringLiteral("ADM")));
    EXPECT_FALSE(rights.contains(QStringLiteral("XB7")));
    EXPECT_EQ(rights.size(), scalar(company, QStringLiteral(
        "SELECT COUNT(*) FROM OPERACION WHERE CODIGO NOT IN (\"XB7\", \"XC7\", \"XC8\", \"XB9\")")).toInt());
    for (const char* code : {"1105", "1110", "1305", "2205", "2408", "4135", "5105", "6135", "110505.01", "9"})
        EXPECT_EQ(scalar(company, QStringLiteral("SELECT COUNT(*) FROM PLANCUENTAS WHERE CODIGO = \"%1\"")
                                      .arg(QLatin1String(code))).toInt(), 1) << code;
    EXPECT_EQ(scalar(company, QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = \"CC\"")).toString(), "000");
    EXPECT_GE(scalar(company, QStringLiteral("SELECT COUNT(*) FROM TERCEROS")).toInt(), 4);

    db::Database admin;
    admin.open(at(again.admin));
    EXPECT_EQ(scalar(admin, QStringLiteral("SELECT ARCHIVO FROM EMPRESAS WHERE CODIGO = \"DEMO\"")).toString(), again.company);
    EXPECT_EQ(scalar(admin, QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = \"ULTEMP\"")).toString(), "DEMO");

    db::Database log;
    log.open(at(again.log));
    log.execute(QStringLiteral("INSERT INTO LogAudi (USUARIO, DOCUMENTO, TERMINAL) VALUES (\"ADMIN\", \"Prueba\", \"pc/127.0.0.1\")"));
    EXPECT_FALSE(scalar(log, QStringLiteral("SELECT FECHACREAC FROM LogAudi")).isNull());

    QFile inf(again.startup);
    ASSERT_TRUE(inf.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(inf.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("SERVIDOR="), QStringLiteral("RUTABD=") + again.admin,
                                  QStringLiteral("PREDETERMINADO=S"), QStringLiteral("EMPRESA=DEMO")}));
}

TEST(SchemaTemplate, CopiesAreIndependent)
{
    testsupport::FreshDatabases a;
    testsupport::FreshDatabases b;
    ASSERT_NE(a.company(), b.company());
    {
        db::Database d;
        d.open(at(a.company()));
        d.execute(QStringLiteral("INSERT INTO TERCEROS (NIT, NOMBRE) VALUES (\"55\", \"SOLO EN A\")"));
    }
    db::Database d;
    d.open(at(b.company()));
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = \"55\"")).toInt(), 0);
    d.close();

    // A demo copy points at its own company database, not at the template's.
    testsupport::FreshDatabases demo(true);
    db::Database admin;
    admin.open(at(demo.admin()));
    EXPECT_EQ(scalar(admin, QStringLiteral("SELECT ARCHIVO FROM EMPRESAS")).toString(), demo.company());
    EXPECT_TRUE(QFile::exists(demo.log()));
    EXPECT_TRUE(QFile::exists(QDir(demo.dir()).filePath(QStringLiteral("ADMINBD.inf"))));
}
