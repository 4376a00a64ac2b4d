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

class DatosIGiros : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        ASSERT_TRUE(hasDatosI());
        insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                 {QStringLiteral("GIR"), QStringLiteral("GIROS")});
        insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                 {QStringLiteral("BG"), QStringLiteral("BANCO GIROS")});
        servicio = insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                            {QStringLiteral("FAX"), QStringLiteral("FAX")});
        insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                 {QStringLiteral("SMS"), QStringLiteral("SMS")});
        for (const char* nit : {"800", "900"})
            insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                     {QString::fromLatin1(nit), QStringLiteral("T")});
        setSetting(QStringLiteral("GBANCOCON"), QStringLiteral("BG"));
        setSetting(QStringLiteral("GOFIORIGEN") + GlobalC().NombreUsuario, QStringLiteral("O1"));
    }
    void TearDown() override
    {
        DatosI().TGiros.close();
        DatosI().TOficina.close();
        DatosI().VrIvaGiro.clear();
        DatosI().VrIvaServAdic.clear();
        ServicesFixture::TearDown();
    }
    // An office through its rule; true when it was stored.
    bool oficina(const QString& codigo, const QString& ciudad, const QString& articulo, const QString& concepto)
    {
        FormaPrueba forma(QStringLiteral("TOficina"));
        forma.cajas = {{QStringLiteral("EdCiudad"), ciudad}, {QStringLiteral("EdArticulo"), articulo},
                       {QStringLiteral("Edconcepto"), concepto}};
        db::DataSet& ds = DatosI().TOficina;
        if (!ds.isActive()) {
            ds.setCommandText(QStringLiteral("SELECT * FROM OFICINA ORDER BY CODIGO"));
            ds.open();
        }
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setValue(codigo);
        ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("OFICINA ") + codigo);
        EXPECT_THROW(ds.post(), db::Abort);
        if (ds.state() == db::DataSetState::Insert)
            ds.cancel();
        return !valor(QStringLiteral("SELECT OFICINAID FROM OFICINA WHERE CODIGO = :P0"), {codigo}).isNull();
    }
    QString lineas(const QString& kardexid)
    {
        return valor(QStringLiteral("SELECT LIST(MATID || ':' || CAST(PARCVTA AS INTEGER), ',') FROM (SELECT MATID, PARCVTA "
                                    "FROM DEKARDEX WHERE KARDEXID = :P0 ORDER BY DEKARDEXID)"),
                     {kardexid.toLongLong()})
            .toString();
    }
    QString servicio;
};

TEST_F(DatosIGiros, OfficesRefuseTheFirstUnknownCodeInOrder)
{
    const struct {
        const char* ciudad;
        const char* articulo;
        const char* concepto;
        const char* mensaje;
    } casos[] = {
        {"ZZ", "ZZ", "ZZ", "La Ciudad Asignada no Existe !!!"},
        {"00", "ZZ", "ZZ", "El Articulo Asignado no Existe !!!"},
        {"00", "FAX", "ZZ", "El Concepto Asignado no Existe !!!"},
        {"00", "FAX", "", "Debe asignar un Concepto a la Oficina"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        dialogs().clear();
        EXPECT_FALSE(oficina(QStringLiteral("O1"), QString::fromLatin1(c.ciudad), QString::fromLatin1(c.articulo),
                             QString::fromLatin1(c.concepto)));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
    }
    dialogs().clear();
    ASSERT_TRUE(oficina(QStringLiteral("O1"), QStringLiteral("00"), QStringLiteral("FAX"), QStringLiteral("GIR")))
        << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT MATID FROM OFICINA WHERE CODIGO = 'O1'")).toString(), servicio);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Oficina No. O1")), 1);
}

TEST_F(DatosIGiros, MoneyOrdersWriteHeaderAndLinesTogetherAndRefuseOncePosted)
{
    ASSERT_TRUE(oficina(QStringLiteral("O1"), QStringLiteral("00"), QStringLiteral("FAX"), QStringLiteral("GIR")));
    ASSERT_TRUE(oficina(QStringLiteral("O2"), QStringLiteral("00"), QStringLiteral("FAX"), QStringLiteral("GIR")));
    FormaPrueba forma(QStringLiteral("TGiros"));
    forma.cajas = {{QStringLiteral("EdRemitente"), QStringLiteral("800")}, {QStringLiteral("EdDestinatario"), QStringLiteral("900")},
                   {QStringLiteral("EdCiudadDest"), QStringLiteral("00")}, {QStringLiteral("EdOficinaDest"), QStringLiteral("O2")},
                   {QStringLiteral("EdPorcIVA"), QStringLiteral("19")},     {QStringLiteral("EdImporte"), QStringLiteral("1,000")},
                   {QStringLiteral("EdServFAX"), QStringLiteral("SMS")},     {QStringLiteral("EdPorcIVAServ"), QStringLiteral("0")},
                   {QStringLiteral("EdVrServicio"), QStringLiteral("500")}};
    DatosI().VrIvaGiro = QStringLiteral("190");
    db::DataSet& ds = DatosI().TGiros;
    ds.setCommandText(QStringLiteral("SELECT K.* FROM KARDEX K WHERE K.CODCOMP = 'FV' AND K.GIRO = 'S'"));
    ds.open();
    auto nuevo = [&](const QString& numero) {
        ds.append();
        ds.field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("00"));
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
        ds.field(QStringLiteral("VALORGIRO")).setValue(50000);
        EXPECT_THROW(ds.post(), db::Abort);
        if (ds.state() == db::DataSetState::Insert)
            ds.cancel();
        return valor(QStringLiteral("SELECT KARDEXID FROM KARDEX WHERE GIRO = 'S' AND NUMERO = :P0"), {numero}).toString();
    };
    // A value that is no number stops everything before anything is written.
    DatosI().VrIvaServAdic = QStringLiteral("x");
    EXPECT_TRUE(nuevo(QStringLiteral("00000001")).isEmpty());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Vr IVA del Articulo del Servicio Adicional es Inválido")));
    DatosI().VrIvaServAdic.clear();
    dialogs().clear();
    const QString id = nuevo(QStringLiteral("00000001"));
    ASSERT_FALSE(id.isEmpty()) << dialogs().dump().toStdString();
    const QString sms = valor(QStringLiteral("SELECT MATID FROM MATERIAL WHERE CODIGO = 'SMS'")).toString();
    EXPECT_EQ(lineas(id), servicio + QStringLiteral(":1190,") + sms + QStringLiteral(":500"));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Giro No. 0000000001")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT CIUDANEID FROM KARDEXSELF WHERE KARDEXID = :P0"), {id.toLongLong()}).toInt(), 1);

    // Without the service its line goes.
    ASSERT_TRUE(ds.locate(QStringLiteral("KARDEXID"), id.toLongLong()));
    forma.cajas[QStringLiteral("EdServFAX")].clear();
    ds.edit();
    ds.post();
    EXPECT_EQ(lineas(id), servicio + QStringLiteral(":1190"));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Giro No. 0000000001")), 1);

    // Posted: refused, nothing changes.
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = FECHA WHERE KARDEXID = ?"), {id.toLongLong()});
    dialogs().clear();
    ds.edit();
    ds.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("CAMBIO"));
    EXPECT_THROW(ds.post(), db::Abort);
    ds.cancel();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Giro asentado. No se puede Modificar")));
    EXPECT_TRUE(forma.botones.contains(QStringLiteral("DBNavigator.Refresh")));
    EXPECT_TRUE(valor(QStringLiteral("SELECT OBSERV FROM KARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).isNull());

    // The delete of the last one drawn gives its number back and takes its lines.
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = NULL WHERE KARDEXID = ?"), {id.toLongLong()});
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES "
                                             "(1, 'FV', '00', '00000001') MATCHING (SUCID, CODCOMP, CODPREFIJO)"));
    ASSERT_TRUE(ds.locate(QStringLiteral("KARDEXID"), id.toLongLong()));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Giro"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE KARDEXID = :P0"), {id.toLongLong()}).toInt(), 0);
    EXPECT_EQ(lineas(id), QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = 'FV' AND CODPREFIJO = '00'")).toString(),
              QStringLiteral("00000000"));
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Giro No. 0000000001")), 1);
}
