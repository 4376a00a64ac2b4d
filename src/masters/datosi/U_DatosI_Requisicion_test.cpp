#include "masters/datosi/U_DatosI.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <QDateTime>

#include <gtest/gtest.h>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::insertar;
using testsupport::valor;

class DatosIRequisicion : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        ASSERT_TRUE(hasDatosI());
        TGlobalC& g = GlobalC();
        g.PeriodoActual = QStringLiteral("03");
        g.AnoFiscal = 2024;
        g.PrefijosPermitidos.clear();
        g.PrefijosAdicionales.clear();
        for (const char* nit : {"800", "900"})
            insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                     {QString::fromLatin1(nit), QStringLiteral("T")});
        if (valor(QStringLiteral("SELECT COUNT(*) FROM TIPOIVA WHERE PORCIVA = 19")).toInt() == 0)
            insertar(QStringLiteral("TIPOIVA"), QStringLiteral("TIPOIVAID"), {QStringLiteral("CODIGO"), QStringLiteral("PORCIVA")},
                     {QStringLiteral("R19"), 19});
        // No default prefix: a new requisition takes the user's purchase-quote prefix.
        setSetting(QStringLiteral("GPREFIJOTC") + g.NombreUsuario, QStringLiteral("00"));
        cajas = {{QStringLiteral("EdCodPrefijo"), QStringLiteral("00")},
                 {QStringLiteral("EdFecha"), QStringLiteral("12/03/2024")},
                 {QStringLiteral("EdNitTer"), QStringLiteral("800")},
                 {QStringLiteral("EdNitTer2"), QStringLiteral("900")}};
        db::DataSet& ds = DatosI().TRequisicionCompra;
        ds.close();
        ds.setCommandText(QStringLiteral("SELECT K.*, T.NIT, T.NOMBRE FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                                         "WHERE K.SUCID = 1 AND K.CODCOMP = 'RQ'"));
        ds.open();
    }
    void TearDown() override
    {
        DatosI().TDRequisicionCompra.close();
        DatosI().TRequisicionCompra.close();
        GlobalC().NoEditar = false;
        ServicesFixture::TearDown();
    }
    // Types a new requisition and saves it; its KARDEXID or "".
    QString nueva(const QString& numero, const QString& formaPago = QStringLiteral("CO"))
    {
        db::DataSet& ds = DatosI().TRequisicionCompra;
        ds.append();
        forma.cajas = cajas;
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
        ds.field(QStringLiteral("FORMAPAGO")).setValue(formaPago);
        EXPECT_THROW(ds.post(), db::Abort);
        if (ds.state() == db::DataSetState::Insert)
            ds.cancel();
        return valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE CODCOMP = 'RQ' AND NUMERO = :P0"), {numero}).toString();
    }
    FormaPrueba forma{QStringLiteral("TRequisicionCompra")};
    QHash<QString, QString> cajas;
};

TEST_F(DatosIRequisicion, HeaderIsCheckedAndItsFirstEditIsNeverSwallowed)
{
    EXPECT_TRUE(nueva(QStringLiteral("00000001"), QStringLiteral("CR")).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar la Fecha de Vencimiento")));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("DBFecVen"));
    dialogs().clear();
    const QString id = nueva(QStringLiteral("00000001"));
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT BCOID FROM KARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toInt(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Requisición de Compra No. 0000000001")), 1);
    EXPECT_FALSE(GlobalC().NoEditar);

    // Right after the insert, and with a flag another document's insert left behind, the user's edit goes through.
    GlobalC().NoEditar = true;
    db::DataSet& ds = DatosI().TRequisicionCompra;
    ASSERT_TRUE(ds.locate(QStringLiteral("KARDEXID"), id.toLongLong()));
    ds.edit();
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
    EXPECT_EQ(auditorias(QStringLiteral("Editar Requisición de Compra No. 0000000001")), 1);
    forma.cajas = cajas;
    ds.field(QStringLiteral("NUMERO")).setValue(QStringLiteral("00000002"));
    ds.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO FROM KARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toString(),
              QStringLiteral("00000002"));
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Número de la Requisición de CompraNo. RQ-00 00000001( de 00000001 a 00000002)")), 1);
    EXPECT_TRUE(GlobalC().NoEditar);  // not this document's to consume
}

TEST_F(DatosIRequisicion, LinesAreCheckedTotalledAndGoWithTheirRequisition)
{
    const QString id = nueva(QStringLiteral("00000001"));
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    db::DataSet& h = DatosI().TRequisicionCompra;
    ASSERT_TRUE(h.locate(QStringLiteral("KARDEXID"), id.toLongLong()));
    db::DataSet& lineas = DatosI().TDRequisicionCompra;
    lineas.open();
    auto grabar = [&](double precio, double cantidad, const char* iva) {
        lineas.append();
        forma.cajas[QStringLiteral("EdArticulo")] = valor(QStringLiteral("SELECT CODIGO FROM MATERIAL WHERE MATID = 1")).toString().trimmed();
        forma.cajas[QStringLiteral("EdBodega")] = QStringLiteral("00");
        forma.cajas[QStringLiteral("edPorcIva")] = QString::fromLatin1(iva);
        lineas.field(QStringLiteral("PRECIOLISTA")).setValue(precio);
        lineas.field(QStringLiteral("PRECIOBASE")).setValue(precio);  // as the form works it out
        lineas.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        lineas.field(QStringLiteral("CANMAT")).setValue(cantidad);
        lineas.field(QStringLiteral("PORCIVA")).setValue(QString::fromLatin1(iva).toDouble());
        EXPECT_THROW(lineas.post(), db::Abort);
        if (lineas.state() == db::DataSetState::Insert)
            lineas.cancel();
    };
    const struct {
        double precio, cantidad;
        const char* iva;
        const char* mensaje;
    } casos[] = {
        {0, 1, "19", "El Valor Unitario del Artículo debe ser mayor a 0"},
        {10, 0, "19", "La cantidad del Artículo debe ser mayor a 0"},
        {10, 1, "7", "No existe un tipo de iva con porcentaje 7"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        dialogs().clear();
        grabar(c.precio, c.cantidad, c.iva);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje))) << dialogs().dump().toStdString();
    }
    dialogs().clear();
    grabar(100, 2, "19");
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toInt(), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VRBASE FROM KARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toDouble(), 200);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo en Requisición de Compra No. 0000000001")), 1);

    // The delete takes the lines; the number is kept by the counter.
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Requisición de Compra"));
    EXPECT_THROW(h.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Requisición de Compra No. 0000000001")), 1);
}
