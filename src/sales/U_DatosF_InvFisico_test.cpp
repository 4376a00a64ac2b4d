#include "sales/U_DatosF_PruebaComun.h"
#include "sales/U_DialogosVentas.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

namespace {

class SerialesConteoGuionados : public sales::DialogosLotes {
public:
    ResultadoLote Lote(const PedidoLote&) override { return {}; }
    ResultadoTallaColor TallaColor(const PedidoTallaColor&) override { return {}; }
    void Seriales(const QString&, const QString&, const QString&, const QString&) override {}
    SalidaSerialesArt SerialesArt(const EntradaSerialesArt& e) override
    {
        tipos << e.TipoLinea;
        return {respuesta, true};
    }
    QString respuesta;
    QStringList tipos;
};

} // namespace

class InvFisico : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        bodega(QStringLiteral("B1"));
        const QString ajena = bodega(QStringLiteral("B9"));
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (2, '02', 'NORTE')"));
        DatosC().BDActual.execute(QStringLiteral("UPDATE BODEGA SET SUCID = 2 WHERE BODID = ?"), {ajena.toLongLong()});
        dialogos = std::make_shared<SerialesConteoGuionados>();
        sales::InstalarDialogosLotes(dialogos);
        db::DataSet& ds = DatosF().TInvFisico;
        ds.setCommandText(QLatin1String(TDatosF::ConsultaInvFisico) + QStringLiteral(" f.SUCID = 1"));
        ds.open();
        DatosF().TDInvFisico.open();
    }
    void TearDown() override
    {
        sales::InstalarDialogosLotes(nullptr);
        if (hasDatosF()) {
            DatosF().TDInvFisico.close();
            DatosF().TInvFisico.close();
        }
        PruebaDatosF::TearDown();
    }
    bool nuevo(const QString& numero, const QString& bodega = QStringLiteral("B1"))
    {
        db::DataSet& ds = DatosF().TInvFisico;
        ds.append();
        forma.cajas[QStringLiteral("EdBodega")] = bodega;
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
        EXPECT_THROW(ds.post(), db::Abort);
        GlobalC().NoEditar = false;
        const bool escrito = valor(QStringLiteral("SELECT COUNT(*) FROM FISICO WHERE NUMERO = :P0"), {numero}).toInt() == 1 &&
                             ds.state() == db::DataSetState::Browse;
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
        return escrito;
    }
    bool nuevaLinea(const QString& codigo, const QVariant& cantidad)
    {
        db::DataSet& d = DatosF().TDInvFisico;
        d.append();
        forma.cajas[QStringLiteral("EdArticulo")] = codigo;
        d.field(QStringLiteral("CANMAT")).setValue(cantidad);
        EXPECT_THROW(d.post(), db::Abort);
        if (d.state() != db::DataSetState::Browse) {
            d.cancel();
            return false;
        }
        return true;
    }
    FormaPrueba forma{QStringLiteral("TfrmInvFisico")};
    std::shared_ptr<SerialesConteoGuionados> dialogos;
};

TEST_F(InvFisico, CountsQuantitiesAndSerials)
{
    articulo(QStringLiteral("ART1"));
    articulo(QStringLiteral("SER1"), {QStringLiteral("TIPSERIAL")}, {QStringLiteral("S")});
    EXPECT_FALSE(nuevo(QStringLiteral("F0"), QStringLiteral("B9")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La Bodega No. B9 no Pertenece a la Sucursal 01")));
    ASSERT_TRUE(nuevo(QStringLiteral("F1")));
    dialogs().clear();
    EXPECT_FALSE(nuevo(QStringLiteral("F1")));
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("YA EXISTE")) || dialogs().shown(Kind::Error, QString()));
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
    const QString f1 = valor(QStringLiteral("SELECT FISICOID FROM FISICO WHERE NUMERO = 'F1'")).toString();
    ASSERT_TRUE(DatosF().TInvFisico.locate(QStringLiteral("FISICOID"), f1.toLongLong()));

    const struct {
        const char* caso;
        const char* codigo;
        QVariant cantidad;
        const char* seriales;
        const char* rechazo;
    } casos[] = {
        {"cero", "ART1", 0.0, "", nullptr},
        {"negativa", "ART1", -1.0, "", "La cantidad del Artículo no debe ser menor a 0"},
        {"vacía", "ART1", QVariant(), "", "Debe asignar la cantidad del Artículo"},
        {"seriales de menos", "SER1", 2.0, "A1", "La Cantidad de Seriales (1) no es la misma Cantidad del Artículo (2)"},
        {"seriales justos", "SER1", 2.0, "A1,\r\nA2", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        dialogos->respuesta = QString::fromLatin1(c.seriales);
        const bool escrita = nuevaLinea(QString::fromLatin1(c.codigo), c.cantidad);
        if (c.rechazo) {
            EXPECT_FALSE(escrita);
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
            EXPECT_EQ(forma.focos.last(), QStringLiteral("EdCampo1De"));
        } else {
            EXPECT_TRUE(escrita);
        }
    }
    EXPECT_EQ(dialogos->tipos.last(), QStringLiteral("F"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEFISICO WHERE FISICOID = :P0"), {f1.toLongLong()}).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMSERIALES FROM DEFISICO WHERE FISICOID = :P0 AND CANMAT = 2"), {f1.toLongLong()})
                  .toString(),
              QStringLiteral("A1,A2"));
}

TEST_F(InvFisico, NextLineSettingsAndLifecycle)
{
    articulo(QStringLiteral("ART1"));
    ASSERT_TRUE(nuevo(QStringLiteral("F2")));
    const QString f2 = DatosF().TInvFisico.field(QStringLiteral("FISICOID")).asString();
    // Echo of the last item: a new line starting with the item just counted.
    GlobalC().GrabarVariable(QStringLiteral("GECOARTINVFI"), QStringLiteral("S"));
    forma.botones.clear();
    ASSERT_TRUE(nuevaLinea(QStringLiteral("ART1"), 3.0));
    EXPECT_EQ(forma.botones, QStringList{QStringLiteral("DBNavigatorDe.Insert")});
    EXPECT_EQ(forma.cajas.value(QStringLiteral("EdArticulo")), QStringLiteral("ART1"));
    // Item by item wins: a new empty line, the box left to the form.
    GlobalC().GrabarVariable(QStringLiteral("GINVFISPOS"), QStringLiteral("S"));
    forma.botones.clear();
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("ART1");
    db::DataSet& d = DatosF().TDInvFisico;
    d.append();
    d.field(QStringLiteral("CANMAT")).setValue(4.0);
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("ART1");
    EXPECT_THROW(d.post(), db::Abort);
    EXPECT_EQ(forma.botones, QStringList{QStringLiteral("DBNavigatorDe.Insert")});

    // Edit a line and the header, delete a line, delete the count with what is left of it.
    ASSERT_TRUE(d.locate(QStringLiteral("CANMAT"), 3.0));
    d.edit();
    d.field(QStringLiteral("CANMAT")).setValue(5.0);
    d.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEFISICO WHERE FISICOID = :P0 AND CANMAT = 5"), {f2.toLongLong()}).toInt(), 1);
    dialogs().answerConfirm(true);
    d.remove();
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Artículo ART1 en Inv. Fisico No. F2")), 1);
    db::DataSet& ds = DatosF().TInvFisico;
    ds.edit();
    ds.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("CONTEO"));
    ds.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERV FROM FISICO WHERE FISICOID = :P0"), {f2.toLongLong()}).toString(),
              QStringLiteral("CONTEO"));
    dialogs().answerConfirm(true);
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FISICO WHERE FISICOID = :P0"), {f2.toLongLong()}).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEFISICO WHERE FISICOID = :P0"), {f2.toLongLong()}).toInt(), 0);
}
