#include "sales/U_DatosF_PruebaComun.h"
#include "sales/U_DialogosVentas.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

namespace {

class SerialesTrasladoGuionados : public sales::DialogosLotes {
public:
    ResultadoLote Lote(const PedidoLote&) override { return {}; }
    ResultadoTallaColor TallaColor(const PedidoTallaColor&) override { return {}; }
    void Seriales(const QString&, const QString&, const QString&, const QString&) override {}
    SalidaSerialesArt SerialesArt(const EntradaSerialesArt& e) override
    {
        bodegas << e.BodId;
        return {respuesta, true};
    }
    QString respuesta;
    QStringList bodegas;
};

} // namespace

class Traslados : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("UPDATE OR INSERT INTO PREFIJO (CODPREFIJO) VALUES ('01') MATCHING (CODPREFIJO)"));
        bd.execute(QStringLiteral("INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (2, '02', 'NORTE')"));
        b1 = bodega(QStringLiteral("B1"));
        bodega(QStringLiteral("B2"));
        const QString b3 = bodega(QStringLiteral("B3"));
        bd.execute(QStringLiteral("UPDATE BODEGA SET SUCID = 1 WHERE BODID = ?"), {b1.toLongLong()});
        bd.execute(QStringLiteral("UPDATE BODEGA SET SUCID = 2 WHERE BODID = ?"), {b3.toLongLong()});
        dialogos = std::make_shared<SerialesTrasladoGuionados>();
        sales::InstalarDialogosLotes(dialogos);
        db::DataSet& ds = DatosF().TTrasla;
        ds.setCommandText(QLatin1String(TDatosF::ConsultaTraslados) + QStringLiteral(" t.SUCID = 1"));
        ds.open();
        DatosF().TDeTrasla.open();
    }
    void TearDown() override
    {
        sales::InstalarDialogosLotes(nullptr);
        if (hasDatosF()) {
            DatosF().TDeTrasla.close();
            DatosF().TTrasla.close();
        }
        PruebaDatosF::TearDown();
    }
    bool nuevo(const QString& numero, const QDate& fecha, const QString& bodfin, const QString& sucfin = QString())
    {
        db::DataSet& ds = DatosF().TTrasla;
        ds.append();
        forma.cajas[QStringLiteral("EdCodPrefijo")] = QStringLiteral("01");
        forma.cajas[QStringLiteral("EdBodini")] = QStringLiteral("B1");
        forma.cajas[QStringLiteral("EdBodfin")] = bodfin;
        forma.cajas[QStringLiteral("Edsucfin")] = sucfin;
        ds.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(fecha, QTime(0, 0)));
        EXPECT_THROW(ds.post(), db::Abort);
        GlobalC().NoEditar = false;
        const bool escrito =
            valor(QStringLiteral("SELECT COUNT(*) FROM TRASLA WHERE NUMERO = :P0"), {numero}).toInt() == 1 &&
            ds.state() == db::DataSetState::Browse;
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
        return escrito;
    }
    bool nuevaLinea(const QString& codigo, double cantidad)
    {
        db::DataSet& d = DatosF().TDeTrasla;
        const int antes = d.recordCount();
        d.append();
        forma.cajas[QStringLiteral("EdArticulo")] = codigo;
        d.field(QStringLiteral("CANTIDAD")).setValue(cantidad);
        EXPECT_THROW(d.post(), db::Abort);
        if (d.state() != db::DataSetState::Browse) {
            d.cancel();
            return false;
        }
        return d.recordCount() == antes + 1;
    }
    FormaPrueba forma{QStringLiteral("TTraslados")};
    QString b1;
    std::shared_ptr<SerialesTrasladoGuionados> dialogos;
};

TEST_F(Traslados, BranchesWarehousesAndYears)
{
    const struct {
        const char* caso;
        const char* periodo;
        QDate fecha;
        const char* bodfin;
        const char* sucfin;
        const char* rechazo;  // nullptr when written
    } casos[] = {
        {"en la sucursal", "03", QDate(2024, 3, 4), "B2", "", nullptr},
        {"sucursal destino igual", "03", QDate(2024, 3, 4), "B2", "01",
         "La Sucursal Destino No puede ser igual a la Sucursal Actual. \nSi el traslado es entre la misma Sucursal No debe "
         "digitar Ningun valor en este campo"},
        {"sucursal desconocida", "03", QDate(2024, 3, 4), "B2", "ZZ", "Sucursal Final no Existe"},
        {"a otra sucursal", "03", QDate(2024, 3, 4), "B3", "02", nullptr},
        {"bodega de otra sucursal", "03", QDate(2024, 3, 4), "B1", "02", "La Bodega No. B1 no Pertenece a la Sucursal 02"},
        {"bodega ajena sin destino", "03", QDate(2024, 3, 4), "B3", "", "La Bodega No. B3 no Pertenece a la Sucursal 01"},
        {"otro año en apertura", "00", QDate(2023, 1, 4), "B2", "", nullptr},
        {"otro año", "03", QDate(2023, 3, 4), "B2", "", "Fecha no Corresponde al Año Fiscal de la Empresa"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        GlobalC().PeriodoActual = QString::fromLatin1(c.periodo);
        const bool escrito = nuevo(QStringLiteral("T%1").arg(++n), c.fecha, QString::fromLatin1(c.bodfin),
                                   QString::fromLatin1(c.sucfin));
        if (c.rechazo) {
            EXPECT_FALSE(escrito);
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
        } else {
            EXPECT_TRUE(escrito);
            EXPECT_TRUE(dialogs().noMessages());
        }
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT SUCFIN FROM TRASLA WHERE NUMERO = 'T4'")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM TRASLA WHERE NUMERO = 'T7'")).toString(), QStringLiteral("00"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'TR' AND CODPREFIJO = '01'")).toString(),
              QStringLiteral("T7"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Traslado No. 01T1")), 1);
    // The same number again: nothing written, the counter and the transaction left alone.
    GlobalC().PeriodoActual = QStringLiteral("03");
    dialogs().clear();
    EXPECT_FALSE(nuevo(QStringLiteral("T1"), QDate(2024, 3, 4), QStringLiteral("B2")));
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
}

TEST_F(Traslados, LinesSerialsMinimumStockAndPosting)
{
    GlobalC().GrabarVariable(QStringLiteral("GPRECIOSLOTE"), QStringLiteral("S"));
    const QString serie = articulo(QStringLiteral("SER1"), {QStringLiteral("TIPSERIAL")}, {QStringLiteral("S")});
    const QString simple = articulo(QStringLiteral("ART1"));
    testsupport::insertar(QStringLiteral("MATERIALSUC"), QStringLiteral("MATID"),
                          {QStringLiteral("MATID"), QStringLiteral("SUCID"), QStringLiteral("EXISTMIN")},
                          {simple.toLongLong(), 1, 5.0});
    testsupport::insertar(QStringLiteral("SALMATERIAL"), QStringLiteral("MATID"),
                          {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("SUCID"), QStringLiteral("EXISTENC")},
                          {simple.toLongLong(), b1.toLongLong(), 1, 8.0});
    ASSERT_TRUE(nuevo(QStringLiteral("T100"), QDate(2024, 3, 4), QStringLiteral("B2")));
    const QString tr = DatosF().TTrasla.field(QStringLiteral("TRASLAID")).asString();

    dialogos->respuesta = QStringLiteral("X1,\r\nX2");
    EXPECT_FALSE(nuevaLinea(QStringLiteral("SER1"), 3));
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("La Cantidad de Seriales (2)")));
    ASSERT_TRUE(nuevaLinea(QStringLiteral("SER1"), 2));
    EXPECT_EQ(dialogos->bodegas.last(), b1);  // serials come from the origin warehouse
    EXPECT_EQ(valor(QStringLiteral("SELECT S.SERIALES FROM DETRASLASELF S JOIN DETRASLA D ON D.DETRASLAID = S.DETRASLAID "
                                   "WHERE D.TRASLAID = :P0 AND D.MATID = :P1"),
                    {tr.toLongLong(), serie.toLongLong()})
                  .toString(),
              QStringLiteral("X1,X2"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Lote/Serial X1,X2 del Artículo SER1 en Traslado No. 01T100")), 1);

    // 8 in stock, minimum 5: moving 4 warns; with the setting on it is refused.
    dialogs().clear();
    ASSERT_TRUE(nuevaLinea(QStringLiteral("ART1"), 4));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Plain, QStringLiteral("La existencia del Material va a quedar Menor que la Existencia Mínima")));
    GlobalC().GrabarVariable(QStringLiteral("GTRASBODEXIS"), QStringLiteral("S"));
    EXPECT_FALSE(nuevaLinea(QStringLiteral("ART1"), 4));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("EdArticulo"));
    ASSERT_TRUE(nuevaLinea(QStringLiteral("ART1"), 3));
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(QStringLiteral("ART1"), 0));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar la Cantidad del artículo")));

    // A posted transfer keeps its lines as they are.
    DatosC().BDActual.execute(QStringLiteral("UPDATE TRASLA SET FECASENTAD = CURRENT_TIMESTAMP WHERE TRASLAID = ?"),
                              {tr.toLongLong()});
    dialogs().clear();
    db::DataSet& d = DatosF().TDeTrasla;
    d.edit();
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("ART1");
    d.field(QStringLiteral("CANTIDAD")).setValue(1.0);
    EXPECT_THROW(d.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Traslado asentado. No se puede modificar")));
    d.cancel();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DETRASLA WHERE TRASLAID = :P0 AND CANTIDAD = 1"), {tr.toLongLong()}).toInt(), 0);
}

// Create, edit and delete a transfer; its lines go with it.
TEST_F(Traslados, TransferLifecycle)
{
    articulo(QStringLiteral("ART1"));
    ASSERT_TRUE(nuevo(QStringLiteral("T200"), QDate(2024, 3, 4), QStringLiteral("B2")));
    const QString tr = DatosF().TTrasla.field(QStringLiteral("TRASLAID")).asString();
    ASSERT_TRUE(nuevaLinea(QStringLiteral("ART1"), 2));
    db::DataSet& d = DatosF().TDeTrasla;
    d.edit();
    d.field(QStringLiteral("CANTIDAD")).setValue(6.0);
    d.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT CANTIDAD FROM DETRASLA WHERE TRASLAID = :P0"), {tr.toLongLong()}).toDouble(), 6);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Artículo ART1 en Traslado No.01T200")), 1);

    db::DataSet& ds = DatosF().TTrasla;
    ASSERT_TRUE(ds.locate(QStringLiteral("TRASLAID"), tr.toLongLong()));
    ds.edit();
    forma.cajas[QStringLiteral("EdBodfin")] = QStringLiteral("B2");
    ds.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("URGENTE"));
    ds.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERV FROM TRASLA WHERE TRASLAID = :P0"), {tr.toLongLong()}).toString(),
              QStringLiteral("URGENTE"));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Traslado No. 01T200")), 1);

    dialogs().answerConfirm(true);
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TRASLA WHERE TRASLAID = :P0"), {tr.toLongLong()}).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DETRASLA WHERE TRASLAID = :P0"), {tr.toLongLong()}).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Traslado No. 01T200")), 1);
}
