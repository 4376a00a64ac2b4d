#include "masters/Terceros.h"

#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "support/ServicesFixture.h"

#include "db/Query.h"

#include <gtest/gtest.h>

namespace {
using CT = terceros::CampoTercero;
}

namespace {

struct CasoNombre {
    const char* nombre;
    bool apellidosPrimero;
    const char *nombre1, *nombre2, *apellido1, *apellido2;
};

} // namespace

// Words are counted by spaces: two spaces make an empty word; words past the fourth are dropped.
TEST(TercerosNombres, SplitOfAFullName)
{
    const CasoNombre casos[] = {
        {"JUAN CARLOS PEREZ GOMEZ", false, "JUAN", "CARLOS", "PEREZ", "GOMEZ"},
        {"JUAN CARLOS PEREZ GOMEZ", true, "PEREZ", "GOMEZ", "JUAN", "CARLOS"},
        {"ANA  MARIA", false, "ANA", "", "MARIA", ""},
        {"ANA MARIA", false, "ANA", "", "MARIA", ""},
        {"ANA MARIA", true, "MARIA", "", "ANA", ""},
        {"PEDRO", false, "PEDRO", "", "", ""},
        {"PEDRO", true, "", "", "PEDRO", ""},
        {"A B C D E", false, "A", "B", "C", "D"},
    };
    for (const auto& c : casos) {
        const terceros::PartesNombre p = terceros::DividirNombre(QString::fromLatin1(c.nombre), c.apellidosPrimero);
        EXPECT_EQ(p.nombre1, QString::fromLatin1(c.nombre1)) << c.nombre << c.apellidosPrimero;
        EXPECT_EQ(p.nombre2, QString::fromLatin1(c.nombre2)) << c.nombre << c.apellidosPrimero;
        EXPECT_EQ(p.apellido1, QString::fromLatin1(c.apellido1)) << c.nombre << c.apellidosPrimero;
        EXPECT_EQ(p.apellido2, QString::fromLatin1(c.apellido2)) << c.nombre << c.apellidosPrimero;
    }
    EXPECT_EQ(terceros::ConTar(QStringLiteral("A  B C"), QStringLiteral(" ")), 3);
}

// The allowed cities are read strictly from their "CIUDANEID = n" terms; anything else is unreadable.
TEST(TercerosCiudades, AllowedCitiesAreReadStrictly)
{
    EXPECT_FALSE(terceros::CiudadesPermitidas(QString()).ids.has_value());
    EXPECT_TRUE(terceros::CiudadesPermitidas(QString()).legible);
    const terceros::Ciudades dos = terceros::CiudadesPermitidas(QStringLiteral(" AND (CIUDANEID = 5 OR t.ciudaneid=7)"));
    ASSERT_TRUE(dos.legible);
    EXPECT_EQ(*dos.ids, (QList<long long>{5, 7}));
    EXPECT_EQ(*terceros::CiudadesPermitidas(QStringLiteral("(CIUDANEID = 9)")).ids, QList<long long>{9});
    for (const char* malo : {"CIUDANEID = 5 OR 1=1", "CIUDANEID = 5; DELETE FROM TERCEROS", "CIUDANEID IN (5,6)",
                             "CIUDANEID = '5'", "ZONA1 = 3"})
        EXPECT_FALSE(terceros::CiudadesPermitidas(QString::fromLatin1(malo)).legible) << malo;
}

// Statements of the search run against a company with a few third parties.
class TercerosBusqueda : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("INSERT INTO CIUDANE (CIUDANEID, CODIGO, NOMBRE) VALUES (501, '05001', 'MEDELLIN')"));
        bd.execute(QStringLiteral("INSERT INTO CIUDANE (CIUDANEID, CODIGO, NOMBRE) VALUES (502, '11001', 'BOGOTA')"));
        bd.execute(QStringLiteral("INSERT INTO ZONAS (ZONAID, CODIGO, NOMBRE) VALUES (601, '01', 'NORTE')"));
        bd.execute(QStringLiteral("INSERT INTO CLASIFICA (CLASIFICAID, CODIGO, NOMBRE) VALUES (701, '10', 'MAYORISTA')"));
        const auto tercero = [&bd](const char* nit, const char* nittri, const char* nombre, int ciudad, const char* inactivo,
                                   int clasif) {
            bd.execute(QStringLiteral("INSERT INTO TERCEROS (NIT, NITTRI, NOMBRE, CIUDANEID, INACTIVO, ZONA1, CLASIFICAID) "
                                      "VALUES (?, ?, ?, ?, ?, 601, ?)"),
                       {QString::fromLatin1(nit), QString::fromLatin1(nittri), QString::fromLatin1(nombre), ciudad,
                        inactivo ? QVariant(QString::fromLatin1(inactivo)) : QVariant(), clasif});
        };
        tercero("QC100", "Q9001", "QACME LTDA", 501, nullptr, 701);
        tercero("QC200", "QC2001", "QACME SUR", 502, "S", 701);
        tercero("Q9003", "Q8003", "QBETA SA", 502, "N", 1);
        tercero("QC300", "Q7004", "Q50% OFF", 501, nullptr, 1);
    }
    static QStringList ordenados(QStringList l)
    {
        l.sort();
        return l;
    }
    static QStringList nits(const terceros::Consulta& c)
    {
        EXPECT_TRUE(c.error.isEmpty()) << c.error.toStdString();
        db::Query q(&DatosC().BDActual);
        q.setSql(c.sql);
        for (const auto& p : c.parametros)
            q.setParam(p.first, p.second);
        q.open();
        QStringList r;
        // Only the third parties of this test; the demo company has its own.
        for (; !q.eof(); q.next())
            if (q.field(QStringLiteral("NIT")).asString().startsWith(QLatin1Char('Q')))
                r << q.field(QStringLiteral("NIT")).asString().trimmed();
        return r;
    }
};

TEST_F(TercerosBusqueda, FieldsRestrictionsAndWildcards)
{
    const terceros::Ciudades todas;
    EXPECT_EQ(nits(terceros::ConsultaBusqueda(CT::Nombre, QStringLiteral("QACME"), todas, false)),
              (QStringList{QStringLiteral("QC100"), QStringLiteral("QC200")}));
    // A prefix search uses the index; "%" inside the text matches any run.
    EXPECT_TRUE(terceros::ConsultaBusqueda(CT::Nombre, QStringLiteral("QACME"), todas, false)
                    .sql.contains(QLatin1String("STARTING WITH")));
    EXPECT_EQ(nits(terceros::ConsultaBusqueda(CT::Nombre, QStringLiteral("Q%SUR"), todas, false)),
              QStringList{QStringLiteral("QC200")});
    // A "%" the user means literally still is a wildcard, and the text never reaches the statement.
    const terceros::Consulta inyeccion =
        terceros::ConsultaBusqueda(CT::Nombre, QStringLiteral("X' OR '1'='1"), todas, false);
    EXPECT_FALSE(inyeccion.sql.contains(QLatin1String("'1'")));
    EXPECT_TRUE(nits(inyeccion).isEmpty());

    // "*" with the classification: every third party once, joined to its own classification.
    QStringList todos = nits(terceros::ConsultaBusqueda(CT::Clasificacion, QStringLiteral("*"), todas, false));
    EXPECT_EQ(todos.size(), 4);
    EXPECT_EQ(todos.removeDuplicates(), 0);
    EXPECT_EQ(ordenados(nits(terceros::ConsultaBusqueda(CT::Clasificacion, QStringLiteral("MAY"), todas, false))),
              (QStringList{QStringLiteral("QC100"), QStringLiteral("QC200")}));

    // "NIT-Código" matches either column; the active-only switch restricts both alternatives.
    EXPECT_EQ(nits(terceros::ConsultaBusqueda(CT::NitCodigo, QStringLiteral("QC2"), todas, false)),
              QStringList{QStringLiteral("QC200")});
    EXPECT_TRUE(nits(terceros::ConsultaBusqueda(CT::NitCodigo, QStringLiteral("QC2"), todas, true)).isEmpty());
    EXPECT_EQ(nits(terceros::ConsultaBusqueda(CT::NitCodigo, QStringLiteral("Q9"), todas, true)),
              (QStringList{QStringLiteral("Q9003"), QStringLiteral("QC100")}));

    // Allowed cities restrict every search; an unreadable setting finds nothing.
    const terceros::Ciudades medellin = terceros::CiudadesPermitidas(QStringLiteral("CIUDANEID = 501"));
    EXPECT_EQ(ordenados(nits(terceros::ConsultaBusqueda(CT::Zona, QStringLiteral("0"), medellin, false))),
              (QStringList{QStringLiteral("QC100"), QStringLiteral("QC300")}));
    const terceros::Consulta ilegible = terceros::ConsultaBusqueda(
        CT::Nombre, QStringLiteral("A"), terceros::CiudadesPermitidas(QStringLiteral("1=1")), false);
    EXPECT_FALSE(ilegible.error.isEmpty());
    EXPECT_TRUE(ilegible.sql.isEmpty());

    // The type filter combines roles and orders by the chosen fields.
    DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROS SET CLIENTE = 'S' WHERE NIT IN ('QC100', 'Q9003')"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROS SET OTRO = 'S' WHERE NIT = 'Q9003'"));
    EXPECT_EQ(nits(terceros::ConsultaTipo({QStringLiteral("CLIENTE")}, QStringLiteral("NIT"))),
              (QStringList{QStringLiteral("Q9003"), QStringLiteral("QC100")}));
    EXPECT_EQ(nits(terceros::ConsultaTipo({QStringLiteral("CLIENTE"), QStringLiteral("OTRO")}, QStringLiteral("NOMBRE"))),
              QStringList{QStringLiteral("Q9003")});
    EXPECT_FALSE(terceros::ConsultaTipo({QStringLiteral("1=1 OR X")}, QStringLiteral("NOMBRE;DROP")).sql.contains(
        QLatin1String("DROP")));
}

// The display reads the extension, the marketing row and every coded field in one statement; a
// reference to a row that no longer exists leaves only that code empty.
TEST_F(TercerosBusqueda, DisplayReadsEverythingAtOnce)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = 'QC100'"));
    q.open();
    const long long terid = q.field(0).asInt64();
    q.close();
    bd.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, VENDEDOR1, SUELDO) VALUES (?, 1, 1500)"), {terid});
    bd.execute(QStringLiteral("UPDATE TERCEROS SET ZONA2 = 99999 WHERE TERID = ?"), {terid});
    const QHash<QString, QVariant> r = terceros::LeerTercero(terid);
    EXPECT_TRUE(r.value(QStringLiteral("X.EXISTE")).toBool());
    EXPECT_FALSE(r.value(QStringLiteral("M.EXISTE")).toBool());
    EXPECT_EQ(r.value(QStringLiteral("V1.CODIGO")).toString().trimmed(), QStringLiteral("00"));
    EXPECT_EQ(r.value(QStringLiteral("Z1.CODIGO")).toString().trimmed(), QStringLiteral("01"));
    EXPECT_EQ(r.value(QStringLiteral("C1.NOMBRE")).toString().trimmed(), QStringLiteral("MAYORISTA"));
    EXPECT_EQ(r.value(QStringLiteral("CI.NOMBRE")).toString().trimmed(), QStringLiteral("MEDELLIN"));
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("X.SUELDO")).toDouble(), 1500.0);
    EXPECT_TRUE(r.value(QStringLiteral("Z2.CODIGO")).isNull());
    EXPECT_TRUE(terceros::LeerTercero(987654).isEmpty());
}
