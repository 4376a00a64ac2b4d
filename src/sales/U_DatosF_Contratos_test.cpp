#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::insertar;
using testsupport::valor;

class Contratos : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        dueno = valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '79123456'")).toLongLong();
        otro = valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '900123456'")).toLongLong();
        inm = insertar(QStringLiteral("INMUEBLE"), QStringLiteral("INMUEBLEID"), {QStringLiteral("CODIGO"), QStringLiteral("PROPIETARIO1")},
                       {QStringLiteral("INM1"), dueno})
                  .toLongLong();
    }
    void TearDown() override
    {
        DatosF().TFacAutoIn.close();
        DatosF().TConinm.close();
        PruebaDatosF::TearDown();
    }
    void abrir()
    {
        db::DataSet& ds = DatosF().TConinm;
        ds.close();
        ds.setCommandText(QString::fromLatin1(TDatosF::ConsultaContratos) + QStringLiteral(" ORDER BY C.CONTRATOINMID"));
        ds.open();
    }
    // A stored contract from 2024-01-01 to 2024-12-31 at 1000000, opened in the dataset.
    long long guardado()
    {
        const long long id = insertar(QStringLiteral("CONTRATOINM"), QStringLiteral("CONTRATOINMID"),
                                      {QStringLiteral("NUMERO"), QStringLiteral("INMUEBLEID"), QStringLiteral("ARRENDATARIO1"),
                                       QStringLiteral("ARRENDATARIO2"), QStringLiteral("CANON"), QStringLiteral("FECHAINI"),
                                       QStringLiteral("FECHAFIN"), QStringLiteral("PORCMORA")},
                                      {QStringLiteral("C1"), inm, dueno, dueno, 1000000.0, fecha(2024, 1, 1), fecha(2024, 12, 31), 0.0})
                                 .toLongLong();
        abrir();
        return id;
    }
    static QDateTime fecha(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }
    static int cambios() { return auditorias(QStringLiteral("El contrato con numero ")); }
    static int historias() { return valor(QStringLiteral("SELECT COUNT(*) FROM HISTOINM")).toInt(); }
    long long dueno = 0, otro = 0, inm = 0;
    FormaPrueba forma{QStringLiteral("TContratosinm")};
};

TEST_F(Contratos, ContractChecks)
{
    const struct {
        const char* caso;
        std::function<void(db::DataSet&, FormaPrueba&)> cambio;
        const char* rechazo;  // nullptr: stored
        const char* foco;
        const char* pagina;
    } casos[] = {
        {"sin número", [](db::DataSet& ds, FormaPrueba&) { ds.field(QStringLiteral("NUMERO")).clear(); },
         "El Número es un dato obligatorio", "EdCampo1", nullptr},
        {"sin arrendatario", [](db::DataSet& ds, FormaPrueba&) { ds.field(QStringLiteral("ARRENDATARIO1")).clear(); },
         "El Arrendatario Principal es un dato obligatorio", "EdArr1", "Arrendatarios"},
        {"fiador que no se resolvió", [](db::DataSet&, FormaPrueba& f) { f.cajas[QStringLiteral("EdFia2")] = QStringLiteral("123"); },
         "El Segundo Fiador del inmueble no existe por favor digite el NIT correctamente ", "EdFia2", "Fiadores"},
        {"vence antes de empezar",
         [](db::DataSet& ds, FormaPrueba&) { ds.field(QStringLiteral("FECHAFIN")).setValue(fecha(2024, 1, 31)); },
         "La fecha inicial no puede ser mayor que la fecha de vencimiento. ", "DBFechaFin", nullptr},
        {"sin vencimiento", [](db::DataSet& ds, FormaPrueba&) { ds.field(QStringLiteral("FECHAFIN")).clear(); },
         "La fecha inicial no puede ser mayor que la fecha de vencimiento. ", "DBFechaFin", nullptr},
        {"mismo día", [](db::DataSet&, FormaPrueba&) {}, nullptr, nullptr, nullptr},
    };
    abrir();
    db::DataSet& ds = DatosF().TConinm;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        forma.focos.clear();
        forma.paginasMostradas.clear();
        forma.cajas.clear();
        ds.append();
        ds.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("C9"));
        ds.field(QStringLiteral("INMUEBLEID")).setValue(inm);
        ds.field(QStringLiteral("ARRENDATARIO1")).setValue(otro);
        ds.field(QStringLiteral("CANON")).setValue(800000.0);
        ds.field(QStringLiteral("FECHAINI")).setValue(fecha(2024, 2, 1));
        ds.field(QStringLiteral("FECHAFIN")).setValue(fecha(2024, 2, 1));
        c.cambio(ds, forma);
        EXPECT_THROW(ds.post(), db::Abort);
        if (c.rechazo) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
            EXPECT_EQ(forma.focos, QStringList{QString::fromLatin1(c.foco)});
            if (c.pagina)
                EXPECT_EQ(forma.paginasMostradas, QStringList{QString::fromLatin1(c.pagina)});
            EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONTRATOINM")).toInt(), 0);
            ds.cancel();
        } else {
            EXPECT_TRUE(dialogs().noMessages());
            EXPECT_EQ(auditorias(QStringLiteral("Insertar un Contrato C9")), 1);
            EXPECT_EQ(ds.field(QStringLiteral("NUMERO")).asString(), QStringLiteral("C9"));
            EXPECT_EQ(ds.field(QStringLiteral("CODINM")).asString(), QStringLiteral("INM1"));
            // Empty percentages are stored as 0.
            EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(FIANZA, -1) + COALESCE(PORCOMISION, -1) + COALESCE(PORCIVA, -1) + "
                                           "COALESCE(PORCMORA, -1) FROM CONTRATOINM"))
                          .toDouble(),
                      0.0);
            EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("Actualizar")));
        }
    }
}

// Each change of an existing contract leaves one audit line; an extension archives the period that ends.
TEST_F(Contratos, EditsAreAuditedAndExtensionsKeepTheRent)
{
    const long long id = guardado();
    db::DataSet& ds = DatosF().TConinm;
    ds.edit();
    ds.field(QStringLiteral("CANON")).setValue(1100000.0);
    ds.post();
    EXPECT_EQ(cambios(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("El contrato con numero C1 se le ha modificado el valor del canon de 1000000 a 1100000")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Editar el Contrato con número. C1")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT CANON FROM CONTRATOINM")).toDouble(), 1100000.0);
    EXPECT_EQ(historias(), 0);

    ds.edit();
    ds.field(QStringLiteral("FECHAFIN")).setValue(fecha(2025, 12, 31));
    ds.post();
    EXPECT_EQ(cambios(), 2);
    EXPECT_EQ(auditorias(QStringLiteral("El contrato con numero C1 se le ha modificado la fecha de vencimiento del contrato de ")), 1);
    EXPECT_EQ(historias(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT CANON FROM HISTOINM WHERE CONTRATOINMID = :P0"), {id}).toDouble(), 1100000.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT FECHA FROM HISTOINM")).toDateTime(), fecha(2024, 12, 31));

    ds.edit();
    ds.field(QStringLiteral("FECHAFIN")).setValue(fecha(2025, 6, 30));
    ds.field(QStringLiteral("ARRENDATARIO2")).setValue(otro);
    ds.post();
    EXPECT_EQ(cambios(), 4);
    EXPECT_EQ(historias(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("El contrato con numero C1 se le ha modificado el Arrendatario 2 con cedula 79123456 por 900123456")),
              1);
    EXPECT_EQ(valor(QStringLiteral("SELECT FECHAFIN FROM CONTRATOINM")).toDateTime(), fecha(2025, 6, 30));
}

TEST_F(Contratos, DeletionAsksWithNoPreselected)
{
    guardado();
    db::DataSet& ds = DatosF().TConinm;
    dialogs().answerConfirm(false, QStringLiteral("Eliminar Contrato"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONTRATOINM")).toInt(), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Contrato"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONTRATOINM")).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Eliminaron el Contrato con Número C1 del inmueble")), 1);
    EXPECT_TRUE(forma.botones.contains(QStringLiteral("DBNavigator.Refresh")));
}

TEST_F(Contratos, BillingItemsNeedAKnownItem)
{
    const long long id = guardado();
    insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
             {QStringLiteral("ADM"), QStringLiteral("ADMINISTRACION")});
    FormaPrueba facturacion(QStringLiteral("TFacAutoIn"));
    db::DataSet& ds = DatosF().TFacAutoIn;
    ds.open();
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("TIPO")).asString(), QStringLiteral("P"));
    EXPECT_EQ(ds.field(QStringLiteral("VALOR")).asFloat(), 1.0);
    EXPECT_EQ(ds.field(QStringLiteral("CONTRATOINMID")).asInt64(), id);
    facturacion.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("NOEXISTE");
    facturacion.cajas[QStringLiteral("DBValor")] = QStringLiteral("1.00");
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Artículo NO EXISTE!!!")));
    EXPECT_EQ(facturacion.focos, QStringList{QStringLiteral("EdArticulo")});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FACAUTOIN")).toInt(), 0);

    facturacion.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("ADM");
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FACAUTOIN WHERE CONTRATOINMID = :P0"), {id}).toInt(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Art. ADM de Fact. automática del Contrato C1")), 1);
    // Edited and deleted through the dataset, each with its audit line.
    ASSERT_EQ(ds.recordCount(), 1);
    ds.edit();
    ds.field(QStringLiteral("VALOR")).setValue(250000.0);
    ds.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM FACAUTOIN")).toDouble(), 250000.0);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Art. ADM de Fact. Automática del Contrato C1")), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Artículo"));
    ds.remove();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FACAUTOIN")).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Art. ADM de Fact. Automática del Contrato C1")), 1);
}
