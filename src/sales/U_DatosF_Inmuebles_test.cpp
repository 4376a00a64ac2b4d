#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::insertar;
using testsupport::valor;

class Inmuebles : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        barrio = insertar(QStringLiteral("BARRIOIN"), QStringLiteral("BARRIOINID"), {QStringLiteral("NOMBRE")},
                          {QStringLiteral("CENTRO")});
        tipo = insertar(QStringLiteral("TIPOINM"), QStringLiteral("TIPOINMID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                        {QStringLiteral("CA"), QStringLiteral("CASA")});
        estadoA = estado(QStringLiteral("LIBRE"));
        estadoB = estado(QStringLiteral("ARRENDA"));
        dueno = valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = '79123456'")).toString();
        db::DataSet& ds = DatosF().TInmo;
        ds.setCommandText(QStringLiteral("SELECT * FROM INMUEBLE ORDER BY INMUEBLEID"));
        ds.open();
    }
    static QString estado(const QString& codigo)
    {
        return insertar(QStringLiteral("ESTADOINM"), QStringLiteral("ESTADOINMID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                        {codigo, QStringLiteral("ESTADO ") + codigo});
    }
    // A property for lease complete enough to be stored.
    void llenar(db::DataSet& ds, const QString& codigo)
    {
        ds.field(QStringLiteral("CODIGO")).setValue(codigo);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        ds.field(QStringLiteral("PARAA")).setValue(QStringLiteral("1"));
        ds.field(QStringLiteral("VALORARR")).setValue(1000000);
        ds.field(QStringLiteral("BARRIOINID")).setValue(barrio.toLongLong());
        ds.field(QStringLiteral("ZONAID")).setValue(1);
        ds.field(QStringLiteral("TIPOINMID")).setValue(tipo.toLongLong());
        ds.field(QStringLiteral("DIRECCION")).setValue(QStringLiteral("CALLE 1"));
        ds.field(QStringLiteral("PROPIETARIO1")).setValue(dueno.toLongLong());
    }
    QString barrio, tipo, estadoA, estadoB, dueno;
    FormaPrueba forma{QStringLiteral("TInmueble")};
};

TEST_F(Inmuebles, PropertyChecks)
{
    const struct {
        const char* caso;
        std::function<void(db::DataSet&)> cambio;
        const char* rechazo;  // nullptr: stored
        const char* foco;
    } casos[] = {
        {"para arriendo con valor de venta", [](db::DataSet& ds) { ds.field(QStringLiteral("VALORVEN")).setValue(5); },
         "El inmueble tiene un valor para la venta, por favor revise si el inmueble es para la venta", "ChkParav"},
        {"arriendo mayor que la venta",
         [](db::DataSet& ds) {
             ds.field(QStringLiteral("PARAV")).setValue(QStringLiteral("1"));
             ds.field(QStringLiteral("VALORVEN")).setValue(900000);
         },
         "El valor para la venta debe ser mayor que el valor del arriendo", "DBValorVen"},
        {"participación 50 y 49.99",
         [](db::DataSet& ds) {
             ds.field(QStringLiteral("PORCPROP1")).setValue(50);
             ds.field(QStringLiteral("PORCPROP2")).setValue(49.99);
         },
         "La Suma de % Participacion de los Propietarios debe ser 100% ", "DBporcProp1"},
        {"sin propietario", [](db::DataSet& ds) { ds.field(QStringLiteral("PROPIETARIO1")).clear(); },
         "El propietario principal del inmueble es un dato obligatorio ", "EdPropietario1"},
        {"banco que no se resolvió", [](db::DataSet&) {}, "El Banco no existe por favor digite el CODIGO del Banco correctamente ",
         "EdBanco"},
        {"venta igual al arriendo, participaciones 50/30/20",
         [](db::DataSet& ds) {
             ds.field(QStringLiteral("PARAV")).setValue(QStringLiteral("1"));
             ds.field(QStringLiteral("VALORVEN")).setValue(1000000);
             ds.field(QStringLiteral("PORCPROP1")).setValue(50);
             ds.field(QStringLiteral("PORCPROP2")).setValue(30);
             ds.field(QStringLiteral("PORCPROP3")).setValue(20);
         },
         nullptr, nullptr},
    };
    db::DataSet& ds = DatosF().TInmo;
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        forma.focos.clear();
        forma.cajas[QStringLiteral("EdBanco")] =
            QString::fromLatin1(c.caso) == QLatin1String("banco que no se resolvió") ? QStringLiteral("ZZ") : QString();
        ds.append();
        EXPECT_EQ(ds.field(QStringLiteral("ESTINM")).asString(), QStringLiteral("USADO"));
        llenar(ds, QStringLiteral("INM") + QString::number(++n));
        c.cambio(ds);
        EXPECT_THROW(ds.post(), db::Abort);
        if (c.rechazo) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
            EXPECT_EQ(forma.focos, QStringList{QString::fromLatin1(c.foco)});
            ds.cancel();
        } else {
            EXPECT_TRUE(dialogs().noMessages());
            EXPECT_EQ(auditorias(QStringLiteral("Insertar un Inmueble INM") + QString::number(n)), 1);
            EXPECT_EQ(ds.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("INM") + QString::number(n));
        }
    }
    EXPECT_TRUE(forma.paginasMostradas.contains(QStringLiteral("Propietarios y Referido")));
    EXPECT_TRUE(forma.paginasMostradas.contains(QStringLiteral("Registros")));
}

// A change of state is recorded once; a state given to a property that had none is not a change.
TEST_F(Inmuebles, StateChangesAreRecorded)
{
    db::DataSet& ds = DatosF().TInmo;
    ds.append();
    llenar(ds, QStringLiteral("INM1"));
    forma.cajas[QStringLiteral("EdEstados")] = QStringLiteral("LIBRE");
    EXPECT_THROW(ds.post(), db::Abort);
    ds.close();
    ds.setCommandText(QStringLiteral("SELECT * FROM INMUEBLE ORDER BY INMUEBLEID"));
    ds.open();
    EXPECT_EQ(ds.field(QStringLiteral("ESTADOINMID")).asString(), estadoA);
    const auto historias = [] { return valor(QStringLiteral("SELECT COUNT(*) FROM HISTOESTADOINM")).toInt(); };
    EXPECT_EQ(historias(), 0);

    ds.edit();
    forma.cajas[QStringLiteral("EdEstados")] = QStringLiteral("ARRENDA");
    ds.post();
    EXPECT_EQ(historias(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT ESTADOORIGEN || '>' || ESTADODESTINO FROM HISTOESTADOINM")).toString(),
              estadoA + QLatin1Char('>') + estadoB);
    EXPECT_EQ(auditorias(QStringLiteral("Se edito el inmueble con codigo INM1")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Editar el Inmueble con Codigo. INM1")), 1);

    forma.cajas[QStringLiteral("EdEstados")] = QStringLiteral("NOEXISTE");
    ds.edit();
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No Existe el Estado del Inmueble NOEXISTE")));
    ds.cancel();
    EXPECT_EQ(historias(), 1);
}

TEST_F(Inmuebles, TypesAndStatesRefuseATakenCode)
{
    FormaPrueba formaTipos(QStringLiteral("TTipoInmueble"));
    db::DataSet& ds = DatosF().TTipoinm;
    ds.setCommandText(QStringLiteral("SELECT * FROM TIPOINM ORDER BY TIPOINMID"));
    ds.open();
    ds.append();
    ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("CA"));
    ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("OTRA CASA"));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Codigo ya Existe")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TIPOINM")).toInt(), 1);
    ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("AP"));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TIPOINM")).toInt(), 2);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Tipo de Inmueble AP")), 1);
    // Deletion: the question with Yes preselected, the audit, the form's reload.
    dialogs().answerConfirm(true, QStringLiteral("Esta seguro de Eliminar el Tipo de Inmueble"));
    ds.remove();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TIPOINM")).toInt(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Eliminaron Tipo de Inmueble con Codigo AP")), 1);
    EXPECT_TRUE(formaTipos.actualizaciones.contains(QStringLiteral("ConsxDef")));
}

// A history row sets the property's state unless one dated today is already there.
TEST_F(Inmuebles, HistoryRowsSetThePropertyStateOncePerDay)
{
    const QString inm = insertar(QStringLiteral("INMUEBLE"), QStringLiteral("INMUEBLEID"),
                                 {QStringLiteral("CODIGO"), QStringLiteral("ESTADOINMID")}, {QStringLiteral("INM7"), estadoA.toLongLong()});
    FormaPrueba historial(QStringLiteral("THistorialInmueble"));
    DatosF().InmuebleHistorial = inm;
    db::DataSet& ds = DatosF().THistoEstadoInm;
    ds.setCommandText(QStringLiteral("SELECT * FROM HISTOESTADOINM ORDER BY HISTOESTADOINMID"));
    ds.open();
    for (const char* destino : {"ARRENDA", "LIBRE"}) {
        SCOPED_TRACE(destino);
        historial.cajas[QStringLiteral("EdEstadoOrigen")] = QStringLiteral("LIBRE");
        historial.cajas[QStringLiteral("EdEstadoDestino")] = QString::fromLatin1(destino);
        ds.append();
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        EXPECT_THROW(ds.post(), db::Abort);
        EXPECT_EQ(valor(QStringLiteral("SELECT ESTADOINMID FROM INMUEBLE WHERE INMUEBLEID = :P0"), {inm.toLongLong()}).toString(),
                  estadoB);
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM HISTOESTADOINM")).toInt(), 2);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Historial de Inmueble INM7")), 2);
}
