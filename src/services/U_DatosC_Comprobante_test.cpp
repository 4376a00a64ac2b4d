#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"
#include "support/TemplateDb.h"

#include "db/Error.h"
#include "db/Query.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>

using dialogs::Kind;

namespace {

// The voucher form as the tests play it: boxes hold what the test types, the rest is recorded.
class FormaDePrueba : public FormaComprobante {
public:
    QHash<QString, QString> cajas;
    QSet<QString> visibles;
    QSet<QString> marcados;
    QStringList focos;
    QStringList actualizaciones;
    int cancelaciones = 0;
    QString banco;

    std::function<void()> alProponerCheque;  // what another workstation does meanwhile
    QString BancoChequePropuesto() const override
    {
        if (alProponerCheque)
            alProponerCheque();
        return banco;
    }
    QString Texto(const QString& control) const override { return cajas.value(control); }
    void Enfocar(const QString& control) override { focos << control; }
    void Actualizar(const QString& rutina) override { actualizaciones << rutina; }
    bool Visible(const QString& control) const override { return visibles.contains(control); }
    bool Marcado(const QString& control) const override { return marcados.contains(control); }
    void PonerTexto(const QString& control, const QString& texto) override { cajas[control] = texto; }
    void CancelarEncabezado() override { ++cancelaciones; }
};

} // namespace

class Comprobante : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        TGlobalC& g = GlobalC();
        g.AnoFiscal = 2026;
        g.PeriodoActual = QStringLiteral("03");
        g.NombreUsuario = QStringLiteral("ADMIN");
        g.ModuloActivo = QStringLiteral("CONTABILIDAD");
        registro_ = std::make_unique<patron::FormaRegistrada>(QStringLiteral("TfrmComprobante"), forma);
        forma.cajas[QStringLiteral("EdAread")] = QStringLiteral("00");
        movi().setCommandText(QStringLiteral("SELECT * FROM MOVI"));
        movi().open();
    }
    void TearDown() override
    {
        registro_.reset();
        ServicesFixture::TearDown();
    }

public:
    // Reached from the tables of cases, whose lambdas take the fixture.
    db::DataSet& movi() { return DatosC().TMovi; }
    db::DataSet& lineas() { return DatosC().TDeMovi; }
    void ajustar(const QString& clave, const QString& valor) { setSetting(clave, valor); }
    FormaDePrueba forma;

protected:
    // The form's list of every voucher (an insert leaves the dataset on the new row).
    void reabrir()
    {
        movi().close();
        movi().setCommandText(QStringLiteral("SELECT * FROM MOVI"));
        movi().open();
    }
    db::Database& bd() { return DatosC().BDActual; }

    QString valor(const QString& sql, const QVariantList& params = {})
    {
        db::Query q(&bd());
        q.setSql(sql);
        for (int i = 0; i < params.size(); ++i)
            q.setParam(QStringLiteral("P%1").arg(i), params[i]);
        q.open();
        const QString v = q.eof() ? QStringLiteral("<nada>") : q.field(0).asString().trimmed();
        q.close();
        return v;
    }
    // The numbers of one row joined by "|", as they read ("1000", "0.5").
    QString cifras(const QString& sql, const QVariantList& params)
    {
        db::Query q(&bd());
        q.setSql(sql);
        for (int i = 0; i < params.size(); ++i)
            q.setParam(QStringLiteral("P%1").arg(i), params[i]);
        q.open();
        QStringList out;
        for (int i = 0; !q.eof() && i < q.fieldCount(); ++i)
            out << QString::number(q.field(i).asFloat());
        q.close();
        return out.join(QLatin1Char('|'));
    }
    QString consecutivo(const QString& prefijo = QStringLiteral("01"))
    {
        return TGlobalC::LeerConsecutivo(bd(), 1, QStringLiteral("CC"), prefijo);
    }
    QStringList auditoria()
    {
        QStringList out;
        db::Query q(&DatosC().BDLog);
        q.setSql(QStringLiteral("SELECT DOCUMENTO FROM LogAudi"));
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }
    bool auditado(const QString& texto)
    {
        return auditoria().contains(texto + QStringLiteral(" Suc.:01"));
    }

    // A new header with valid values; the test changes what it tests before posting.
    void nuevoEncabezado(const QString& numero = QStringLiteral("000001"))
    {
        movi().append();
        movi().field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("01"));
        movi().field(QStringLiteral("NUMERO")).setValue(numero);
        movi().field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    }
    // Inserts a header through the dataset; the insert ends the post with the silent abort.
    void insertarEncabezado(const QString& numero = QStringLiteral("000001"))
    {
        nuevoEncabezado(numero);
        EXPECT_THROW(movi().post(), db::Abort);
        ASSERT_TRUE(dialogs().texts(Kind::Warning).isEmpty()) << dialogs().dump().toStdString();
        ASSERT_TRUE(movi().locate(QStringLiteral("NUMERO"), numero));
        GlobalC().NoEditar = false;
    }

    // A new line on the current header with valid boxes; the test changes what it tests.
    void nuevaLinea(const QString& cuenta, const QString& tipo, double valorLinea, double valorNiif = 0)
    {
        if (!lineas().isActive())
            lineas().open();
        lineas().append();
        forma.cajas[QStringLiteral("EdCodCta")] = cuenta;
        forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("79123456");
        lineas().field(QStringLiteral("TIPOCD")).setValue(tipo);
        lineas().field(QStringLiteral("VALORTRA")).setValue(valorLinea);
        lineas().field(QStringLiteral("VALORTRANIIF")).setValue(valorNiif);
    }
    void insertarLinea(const QString& cuenta, const QString& tipo, double valorLinea, double valorNiif = 0)
    {
        nuevaLinea(cuenta, tipo, valorLinea, valorNiif);
        EXPECT_THROW(lineas().post(), db::Abort);
        ASSERT_TRUE(dialogs().texts(Kind::Warning).isEmpty()) << dialogs().dump().toStdString();
    }

private:
    std::unique_ptr<patron::FormaRegistrada> registro_;
};

TEST_F(Comprobante, NewHeaderTakesTheWorkingContext)
{
    GlobalC().PrefijosAdicionales = QStringLiteral("01");
    movi().append();
    EXPECT_EQ(movi().field(QStringLiteral("CODCOMP")).asString(), QStringLiteral("CC"));
    EXPECT_EQ(movi().field(QStringLiteral("CODPREFIJO")).asString(), QStringLiteral("01"));
    EXPECT_EQ(movi().field(QStringLiteral("PERIODO")).asString(), QStringLiteral("03"));
    EXPECT_EQ(movi().field(QStringLiteral("SUCID")).asInteger(), 1);
    EXPECT_EQ(movi().field(QStringLiteral("AREADID")).asInteger(), 1);  // area "00"
    EXPECT_EQ(movi().field(QStringLiteral("USUARIO")).asString(), QStringLiteral("ADMIN"));
    EXPECT_FALSE(movi().field(QStringLiteral("TOTDB")).isNull());
    movi().cancel();

    GlobalC().PrefijosAdicionales.clear();
    movi().append();
    EXPECT_EQ(movi().field(QStringLiteral("CODPREFIJO")).asString(), QStringLiteral("00"));
    movi().cancel();
}

TEST_F(Comprobante, HeaderRefusalsNameTheRuleAndStoreNothing)
{
    const struct {
        const char* nombre;
        std::function<void(Comprobante&)> preparar;
        const char* mensaje;
        const char* foco;
    } casos[] = {
        {"sin tipo", [](Comprobante& t) { t.movi().field(QStringLiteral("CODCOMP")).setValue(QString()); },
         "Debe asignar Tipo de Comprobante", "EdCodComp"},
        {"sin prefijo", [](Comprobante& t) { t.movi().field(QStringLiteral("CODPREFIJO")).setValue(QString()); },
         "Debe asignar un Prefijo al Comprobante", "EdCodPrefijo"},
        {"prefijo no permitido", [](Comprobante&) { GlobalC().PrefijosPermitidos = QStringLiteral("02,03"); },
         "Prefijo No permitido Para el usuario por el Sistema", "EdCodPrefijo"},
        {"sin número", [](Comprobante& t) { t.movi().field(QStringLiteral("NUMERO")).setValue(QStringLiteral("  ")); },
         "Debe asignar un Número al Comprobante", "EdCampo1"},
        {"sin fecha", [](Comprobante& t) { t.movi().field(QStringLiteral("FECHA")).clear(); },
         "Debe asignar una Fecha al Comprobante", "EdFecha"},
        {"sin área", [](Comprobante& t) { t.forma.cajas[QStringLiteral("EdAread")] = QString(); },
         "Debe asignar Area Administrativa", "EdAread"},
        {"otro mes", [](Comprobante& t) {
             t.movi().field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2026, 4, 15), QTime(0, 0)));
         },
         "Fecha no Corresponde al Periodo Actual", "EdFecha"},
        {"otro año", [](Comprobante& t) {
             t.movi().field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2025, 3, 15), QTime(0, 0)));
         },
         "Fecha no Corresponde al Periodo Actual", "EdFecha"},
        {"tipo inexistente", [](Comprobante& t) { t.movi().field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("ZZ")); },
         "Tipo de Comprobante NO ES VALIDO!!!", "EdCodComp"},
        {"prefijo inexistente", [](Comprobante& t) { t.movi().field(QStringLiteral("CODPREFIJO")).setValue(QStringLiteral("77")); },
         "Prefijo de Comprobante NO ES VALIDO!!!", "EdCodPrefijo"},
        {"área inexistente", [](Comprobante& t) { t.forma.cajas[QStringLiteral("EdAread")] = QStringLiteral("99"); },
         "Areas Administrativa NO EXISTE!!!", "EdAread"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogs().clear();
        forma.focos.clear();
        forma.cajas[QStringLiteral("EdAread")] = QStringLiteral("00");
        GlobalC().PrefijosPermitidos.clear();
        nuevoEncabezado();
        c.preparar(*this);
        EXPECT_THROW(movi().post(), db::Abort);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
        EXPECT_EQ(forma.focos.value(0), QLatin1String(c.foco));
        EXPECT_EQ(movi().state(), db::DataSetState::Insert);  // the user's values stay to be corrected
        movi().cancel();
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOVI")), QStringLiteral("0"));
    }
    EXPECT_EQ(consecutivo(), QStringLiteral("000"));
}

TEST_F(Comprobante, InsertedHeaderLandsAuditedNumberedAndRefusesTheNextEditOnce)
{
    bd().execute(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = ? WHERE CODCOMP = ?"),
                 {QStringLiteral("000117"), QStringLiteral("CC")});
    nuevoEncabezado(QStringLiteral("000120"));
    movi().field(QStringLiteral("OBS")).setValue(QStringLiteral("  pago de servicios  "));
    EXPECT_THROW(movi().post(), db::Abort);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT OBS || \"|\" || PERIODO || \"|\" || AREADID || \"|\" || USUARIO FROM MOVI "
                                   "WHERE NUMERO = :P0"),
                    {QStringLiteral("000120")}),
              QStringLiteral("pago de servicios|03|1|ADMIN"));
    EXPECT_TRUE(auditado(QStringLiteral("Inserta Comprobante No. 000120")));
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("Actualizalockup")));
    EXPECT_EQ(consecutivo(), QStringLiteral("000120"));

    // The row is shown: the refresh's edit request is refused once, silently; the next one goes on.
    ASSERT_TRUE(movi().locate(QStringLiteral("NUMERO"), QStringLiteral("000120")));
    EXPECT_THROW(movi().edit(), db::Abort);
    EXPECT_EQ(movi().state(), db::DataSetState::Browse);
    movi().edit();
    EXPECT_EQ(movi().state(), db::DataSetState::Edit);
    movi().cancel();
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(Comprobante, NumberingRowOnlyMovesForward)
{
    bd().execute(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = ? WHERE CODCOMP = ?"),
                 {QStringLiteral("000117"), QStringLiteral("CC")});
    insertarEncabezado(QStringLiteral("000120"));  // next was 000118
    EXPECT_EQ(consecutivo(), QStringLiteral("000120"));
    insertarEncabezado(QStringLiteral("000100"));
    EXPECT_EQ(consecutivo(), QStringLiteral("000120"));

    // A duplicate number is refused by the database and moves nothing.
    forma.focos.clear();
    nuevoEncabezado(QStringLiteral("000120"));
    EXPECT_THROW(movi().post(), db::Abort);
    movi().cancel();
    EXPECT_FALSE(dialogs().messages().empty());
    EXPECT_EQ(forma.focos.value(0), QStringLiteral("EdCampo1"));
    EXPECT_TRUE(GlobalC().NoEditar);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOVI")), QStringLiteral("2"));

    // Numbering per kind keeps the series under prefix "00".
    GlobalC().NoEditar = false;
    dialogs().clear();
    setSetting(QStringLiteral("GCONSXTIPO"), QStringLiteral("S"));
    bd().execute(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) VALUES (1, ?, ?, ?)"),
                 {QStringLiteral("CC"), QStringLiteral("00"), QStringLiteral("000004")});
    insertarEncabezado(QStringLiteral("000005"));
    EXPECT_EQ(consecutivo(QStringLiteral("00")), QStringLiteral("000005"));
    EXPECT_EQ(consecutivo(), QStringLiteral("000120"));
}

TEST_F(Comprobante, DeletingTheLastVoucherGivesItsNumberBack)
{
    // Numbers as wide as the demo's series "000": the numbering compares them as text.
    insertarEncabezado(QStringLiteral("001"));
    insertarEncabezado(QStringLiteral("002"));
    ASSERT_EQ(consecutivo(), QStringLiteral("002"));

    // An older voucher leaves the series alone.
    reabrir();
    ASSERT_TRUE(movi().locate(QStringLiteral("NUMERO"), QStringLiteral("001")));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Comprobante"));
    movi().remove();
    EXPECT_EQ(consecutivo(), QStringLiteral("002"));
    EXPECT_TRUE(auditado(QStringLiteral("Borrar Comprobante de Contabilidad No. CC01001")));

    ASSERT_TRUE(movi().locate(QStringLiteral("NUMERO"), QStringLiteral("002")));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Comprobante"));
    movi().remove();
    EXPECT_EQ(consecutivo(), QStringLiteral("001"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOVI")), QStringLiteral("0"));

    // No keeps the voucher and its number.
    insertarEncabezado(QStringLiteral("002"));
    dialogs().answerConfirm(false, QStringLiteral("Eliminar Comprobante"));
    EXPECT_THROW(movi().remove(), db::Abort);
    EXPECT_EQ(consecutivo(), QStringLiteral("002"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOVI")), QStringLiteral("1"));

    // A voucher changed meanwhile by another workstation is not deleted: the refusal is shown and
    // the row comes back.
    bd().execute(QStringLiteral("UPDATE MOVI SET OBS = ?"), {QStringLiteral("cambiado en otra estación")});
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Comprobante"));
    EXPECT_THROW(movi().remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning, QStringLiteral("Comprobante no se puede Eliminar. Posiblemente otro usuario lo tenga Abierto!!!")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOVI")), QStringLiteral("1"));
    EXPECT_TRUE(movi().locate(QStringLiteral("NUMERO"), QStringLiteral("002")));
}

TEST_F(Comprobante, NiifAdjustmentMovesToYearEndAndPeriodFollowsTheDate)
{
    nuevoEncabezado(QStringLiteral("000001"));
    movi().field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("NF"));
    movi().field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2026, 6, 15), QTime(0, 0)));
    EXPECT_THROW(movi().post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Information, QStringLiteral("El Comprobante es un Ajuste NIIF, debe tener Fecha de 31/12/2026. Se cambiara la Fecha.")));
    EXPECT_TRUE(dialogs().texts(Kind::Warning).isEmpty()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM MOVI WHERE CODCOMP = :P0"), {QStringLiteral("NF")}),
              QStringLiteral("12"));
    EXPECT_EQ(valor(QStringLiteral("SELECT EXTRACT(MONTH FROM FECHA) * 100 + EXTRACT(DAY FROM FECHA) FROM MOVI")),
              QStringLiteral("1231"));

    // Opening period: January keeps "00"; February is refused for a new voucher ...
    GlobalC().PeriodoActual = QStringLiteral("00");
    dialogs().clear();
    nuevoEncabezado(QStringLiteral("000002"));
    movi().field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2026, 1, 20), QTime(0, 0)));
    EXPECT_THROW(movi().post(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM MOVI WHERE NUMERO = :P0"), {QStringLiteral("000002")}),
              QStringLiteral("00"));
    GlobalC().NoEditar = false;
    nuevoEncabezado(QStringLiteral("000003"));
    movi().field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2026, 2, 20), QTime(0, 0)));
    EXPECT_THROW(movi().post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Fecha no Corresponde al Periodo Actual")));
    movi().cancel();

    // ... while an edited one takes period "02", with an audit record per changed key.
    dialogs().clear();
    reabrir();
    ASSERT_TRUE(movi().locate(QStringLiteral("NUMERO"), QStringLiteral("000002")));
    movi().edit();
    EXPECT_TRUE(auditado(QStringLiteral("Edita Comprobante No. 000002")));
    movi().field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(2026, 2, 20), QTime(0, 0)));
    movi().field(QStringLiteral("NUMERO")).setValue(QStringLiteral("000009"));
    movi().post();
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM MOVI WHERE NUMERO = :P0"), {QStringLiteral("000009")}),
              QStringLiteral("02"));
    EXPECT_TRUE(auditado(QStringLiteral("Cambia Número del Comprobante de 000002 a 000009")));
    EXPECT_FALSE(auditado(QStringLiteral("Cambia Tipo del Comprobante No. 000002 de CC a CC")));
}

TEST_F(Comprobante, LineRefusalsNameTheRuleAndStoreNothing)
{
    insertarEncabezado();
    bd().execute(QStringLiteral("INSERT INTO PLANCUENTAS (CODIGO, NOMBRE, TIPOC, INACTIVA) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("110505.02"), QStringLiteral("FISCAL"), QStringLiteral("F"), QStringLiteral("N")});
    bd().execute(QStringLiteral("INSERT INTO PLANCUENTAS (CODIGO, NOMBRE, TIPOC, INACTIVA) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("110505.03"), QStringLiteral("NIIF"), QStringLiteral("N"), QStringLiteral("N")});
    bd().execute(QStringLiteral("INSERT INTO PLANCUENTAS (CODIGO, NOMBRE, TIPOC, INACTIVA) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("110505.04"), QStringLiteral("INACTIVA"), QStringLiteral("A"), QStringLiteral("S")});
    bd().execute(QStringLiteral("UPDATE PLANCUENTAS SET CENTROS = ? WHERE CODIGO = ?"),
                 {QStringLiteral("01-05"), QStringLiteral("510506.01")});
    for (const char* nro : {"03", "07"})
        bd().execute(QStringLiteral("INSERT INTO CENTROS (NRO, DESCRIP) VALUES (?, ?)"), {QLatin1String(nro), QStringLiteral("C")});
    bd().execute(QStringLiteral("INSERT INTO AREAD (CODAREAD, NOMAREAD) VALUES (?, ?)"), {QStringLiteral("01"), QStringLiteral("A")});
    bd().execute(QStringLiteral("INSERT INTO AREAD (CODAREAD, NOMAREAD) VALUES (?, ?)"), {QStringLiteral("0102"), QStringLiteral("B")});
    bd().execute(QStringLiteral("INSERT INTO AREAD (CODAREAD, NOMAREAD) VALUES (?, ?)"), {QStringLiteral("02"), QStringLiteral("C")});
    // Account 130505.01 belongs to area 01.
    bd().execute(QStringLiteral("INSERT INTO PLANCUENTASSELF (PUCID, AREADID) SELECT P.PUCID, A.AREADID FROM PLANCUENTAS P, AREAD A "
                                "WHERE P.CODIGO = ? AND A.CODAREAD = ?"),
                 {QStringLiteral("130505.01"), QStringLiteral("01")});
    setSetting(QStringLiteral("GNITDIAN"), QStringLiteral("800197268"));

    using Caso = std::function<void(Comprobante&)>;
    auto caja = [](const char* control, const char* texto) -> Caso {
        return [=](Comprobante& t) { t.forma.cajas[QLatin1String(control)] = QString::fromUtf8(texto); };
    };
    auto ajuste = [](const char* clave, const char* v) -> Caso {
        return [=](Comprobante& t) { t.ajustar(QLatin1String(clave), QLatin1String(v)); };
    };
    auto y = [](Caso a, Caso b) -> Caso { return [=](Comprobante& t) { a(t); b(t); }; };
    const Caso niif10 = [](Comprobante& t) { t.lineas().field(QStringLiteral("VALORTRANIIF")).setValue(10.0); };
    const Caso valor0 = [](Comprobante& t) { t.lineas().field(QStringLiteral("VALORTRA")).setValue(0.0); };
    const Caso retencion = [](Comprobante& t) { t.forma.visibles << QStringLiteral("grpReten"); };
    const struct {
        const char* nombre;
        Caso preparar;
        const char* mensaje;  // nullptr: accepted
        const char* foco;
    } casos[] = {
        {"sin cuenta", caja("EdCodCta", ""), "Debe asignar una Cuenta al Asiento", "EdCodCta"},
        {"no auxiliar", caja("EdCodCta", "110505"), "la Cuenta del Asiento no es Auxiliar", "EdCodCta"},
        {"inactiva", caja("EdCodCta", "110505.04"), "la Cuenta del Asiento esta Inacitva", "EdCodCta"},
        {"solo fiscal con NIIF", y(caja("EdCodCta", "110505.02"), niif10), "Cuenta solo Fiscal", "EdValorNIIF"},
        {"solo NIIF con valor local", caja("EdCodCta", "110505.03"), "Cuenta solo NIIF", "EdValor"},
        {"solo NIIF en cero", y(caja("EdCodCta", "110505.03"), valor0), nullptr, nullptr},
        {"código desconocido con valor", caja("EdCodCta", "999999.99"), "Cuenta solo NIIF", "EdValor"},
        {"código desconocido en cero", y(caja("EdCodCta", "999999.99"), valor0), "Código Contable NO EXISTE!!!", "EdCodCta"},
        {"retención sin base", retencion, "Debe Digitar la Base de la Retención", "EdBase"},
        {"retención sin porcentaje",
         y(retencion, [](Comprobante& t) { t.lineas().field(QStringLiteral("BASERET")).setValue(100.0); }),
         "Debe Digitar Porcentaje de Retención", "EdPorRete"},
        {"retención sin porcentaje de IVA",
         y(y(retencion, [](Comprobante& t) { t.forma.visibles << QStringLiteral("EdPorIva"); }),
           [](Comprobante& t) {
               t.lineas().field(QStringLiteral("BASERET")).setValue(100.0);
               t.lineas().field(QStringLiteral("PORCRET")).setValue(2.5);
           }),
         "Debe Digitar Porcentaje de IVA", "EdPorIva"},
        {"retención de la DIAN sin base", y(retencion, caja("EdNitTer", "800197268")), "Tercero NO EXISTE!!!", "EdNitTer"},
        {"sin tercero", caja("EdNitTer", ""), "Debe asignar un Tercero al Asiento", "EdNitTer"},
        {"tercero inexistente", caja("EdNitTer", "123"), "Tercero NO EXISTE!!!", "EdNitTer"},
        {"centros: sin centro", y(ajuste("GMANCEN", "S"), caja("EdCC", "")), "Debe asignar Centro de Costo al Asiento", "EdCC"},
        {"centros: gasto fuera de su lista", y(y(ajuste("GMANCEN", "S"), caja("EdCodCta", "510506.01")), caja("EdCC", "07")),
         "Centro de costo 07 no válido para la cuenta 510506.01", "EdCC"},
        {"centros: gasto en su lista", y(y(ajuste("GMANCEN", "S"), caja("EdCodCta", "510506.01")), caja("EdCC", "03")), nullptr,
         nullptr},
        {"centros: activo en cualquiera", y(ajuste("GMANCEN", "S"), caja("EdCC", "07")), nullptr, nullptr},
        {"centros: inexistente", y(ajuste("GMANCEN", "S"), caja("EdCC", "88")), "Centro de Costo NO EXISTE!!!", "EdCC"},
        {"NIIF negativo", [](Comprobante& t) { t.lineas().field(QStringLiteral("VALORTRANIIF")).setValue(-5.0); },
         "El Valor no puede ser negativo!!!", "EdValorNIIF"},
        {"áreas por línea: sin área", y(ajuste("GAREAADMMULNIVEL", "S"), caja("EdAreAdm", "")),
         "Debe asignar Area Administrativa al Asiento", "EdAreAdm"},
        {"áreas por línea: inexistente", y(ajuste("GAREAADMMULNIVEL", "S"), caja("EdAreAdm", "99")),
         "Areas Administrativa NO EXISTE!!!", "EdCodCta"},
        {"áreas por línea: fuera del área de la cuenta",
         y(y(ajuste("GAREAADMMULNIVEL", "S"), caja("EdCodCta", "130505.01")), caja("EdAreAdm", "02")),
         "Area Administrativa No permitida para esta Cuenta ", "EdAreAdm"},
        {"áreas por línea: dentro del área de la cuenta",
         y(y(ajuste("GAREAADMMULNIVEL", "S"), caja("EdCodCta", "130505.01")), caja("EdAreAdm", "0102")), nullptr, nullptr},
        {"áreas: cuenta de otra área que el comprobante", y(ajuste("GMANAREA", "S"), caja("EdCodCta", "130505.01")),
         "El Area Administrativa 00 no se permite para la Cuenta 130505.01", "EdCodCta"},
        {"sin fuente de recurso", caja("EdRecurso", ""), "Fuente de Recurso NO EXISTE!!!", "EdRecurso"},
        {"ICA inexistente", caja("EdTipIca", "X1"), "Código Retención de I.C.A NO EXISTE!!!", "EdTipIca"},
        {"CREE inexistente", caja("EdTipCree", "X1"), "Código Retención de CREE NO EXISTE!!!", "EdTipCree"},
        {"concepto CREE inexistente", caja("edtConcD", "X1"), "Concepto DIAN CREE NO EXISTE!!!", "edtConcD"},
        {"actividad inexistente", caja("EdActProd", "X1"), "Actividad NO EXISTE!!!", "EdActProd"},
        {"concepto IVA inexistente", caja("EdConcdian", "X1"), "Concepto DIAN IVA NO EXISTE!!!", "EdConcdian"},
    };
    int aceptadas = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* clave : {"GMANCEN", "GMANAREA", "GAREAADMMULNIVEL"})
            setSetting(QLatin1String(clave), QStringLiteral("N"));
        forma.cajas.clear();
        forma.cajas[QStringLiteral("EdAread")] = QStringLiteral("00");
        forma.visibles.clear();
        forma.focos.clear();
        dialogs().clear();
        nuevaLinea(QStringLiteral("110505.01"), QStringLiteral("D"), 100);
        c.preparar(*this);
        EXPECT_THROW(lineas().post(), db::Abort);
        if (c.mensaje) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
            EXPECT_EQ(forma.focos.value(0), QLatin1String(c.foco));
            EXPECT_EQ(lineas().state(), db::DataSetState::Insert);
            lineas().cancel();
        } else {
            EXPECT_TRUE(dialogs().texts(Kind::Warning).isEmpty()) << dialogs().dump().toStdString();
            ++aceptadas;
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEMOVI")), QString::number(aceptadas));
    }
}

TEST_F(Comprobante, VoucherEnteredThroughTheDatasetsLandsWithItsTotals)
{
    insertarEncabezado(QStringLiteral("000007"));
    movi().edit();
    movi().field(QStringLiteral("OBS")).setValue(QStringLiteral("Compra\tde caja"));
    movi().post();
    dialogs().clear();
    const QString movid = movi().field(QStringLiteral("MOVID")).asString();

    insertarLinea(QStringLiteral("110505.01"), QStringLiteral("D"), 1000, 1000);
    EXPECT_TRUE(auditado(QStringLiteral("Inserta Asiento No. 110505.01")));
    EXPECT_GE(forma.cancelaciones, 1);  // the form refreshed its header
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("ActualizalockupDe")));
    // The cached header shows the stored totals without an apply of its own.
    EXPECT_DOUBLE_EQ(movi().field(QStringLiteral("TOTDB")).asFloat(), 1000);
    EXPECT_DOUBLE_EQ(movi().field(QStringLiteral("DIFERENCIA")).asFloat(), 1000);
    EXPECT_EQ(movi().changeCount(), 0);

    insertarLinea(QStringLiteral("413595.01"), QStringLiteral("C"), 400, 350);
    // The next line proposes what balances the voucher, with the header's text and document.
    lineas().append();
    EXPECT_EQ(lineas().field(QStringLiteral("TIPOCD")).asString(), QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(lineas().field(QStringLiteral("VALORTRA")).asFloat(), 600);
    EXPECT_DOUBLE_EQ(lineas().field(QStringLiteral("VALORTRANIIF")).asFloat(), 650);
    EXPECT_EQ(lineas().field(QStringLiteral("OBSTRA")).asString(), QStringLiteral("Comprade caja"));  // tab removed
    EXPECT_EQ(lineas().field(QStringLiteral("TIPDOCUM")).asString(), QStringLiteral("CC"));
    EXPECT_EQ(lineas().field(QStringLiteral("NRODOCUM")).asString(), QStringLiteral("01000007"));
    EXPECT_EQ(forma.cajas.value(QStringLiteral("EdCC")), QStringLiteral("00"));
    EXPECT_EQ(forma.cajas.value(QStringLiteral("EdRecurso")), QStringLiteral("00"));
    forma.cajas[QStringLiteral("EdCodCta")] = QStringLiteral("413595.01");
    forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("900123456");
    EXPECT_THROW(lineas().post(), db::Abort);
    ASSERT_TRUE(dialogs().texts(Kind::Warning).isEmpty()) << dialogs().dump().toStdString();

    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEMOVI WHERE MOVID = :P0"), {movid}), QStringLiteral("3"));
    // With one voucher shown, the lines show the names of their account and third party.
    EXPECT_EQ(lineas().field(QStringLiteral("CodCta")).asString(), QStringLiteral("413595.01"));
    EXPECT_EQ(lineas().field(QStringLiteral("Nomcta")).asString(), QStringLiteral("VENTAS DE MERCANCIAS"));
    EXPECT_EQ(lineas().field(QStringLiteral("NomTer")).asString(), QStringLiteral("PROVEEDOR DE PRUEBA S.A.S."));
    EXPECT_EQ(cifras(QStringLiteral("SELECT TOTDB, TOTCR, TOTDBNIIF, TOTCRNIIF, DIFERENCIA, DIFERENCIANIIF FROM MOVI "
                                    "WHERE MOVID = :P0"),
                     {movid}),
              QStringLiteral("1000|1000|1000|1000|0|0"));
    EXPECT_DOUBLE_EQ(movi().field(QStringLiteral("TOTCR")).asFloat(), 1000);
    EXPECT_DOUBLE_EQ(movi().field(QStringLiteral("DIFERENCIANIIF")).asFloat(), 0);
    // Codes became ids: account, third party, centre, source and the header's area.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                                   "JOIN TERCEROS T ON T.TERID = D.TERID JOIN CENTROS C ON C.CENID = D.CENID "
                                   "JOIN FUENTEREC F ON F.FUENTERECID = D.FUENTERECID "
                                   "WHERE D.MOVID = :P0 AND C.NRO = \"00\" AND F.FUENCODIGO = \"00\" AND D.AREADID = 1 "
                                   "AND D.BSINIVA = \"N\""),
                    {movid}),
              QStringLiteral("3"));

    // A changed line is applied and the totals follow it.
    ASSERT_TRUE(lineas().locate(QStringLiteral("VALORTRA"), 600.0));
    lineas().edit();
    lineas().field(QStringLiteral("VALORTRA")).setValue(500.0);
    lineas().post();
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(cifras(QStringLiteral("SELECT TOTCR FROM MOVI WHERE MOVID = :P0"), {movid}), QStringLiteral("900"));
    EXPECT_TRUE(auditado(QStringLiteral("Edita Asiento No. 413595.01")));
    EXPECT_DOUBLE_EQ(movi().field(QStringLiteral("TOTCR")).asFloat(), 900);

    // A deleted line too.
    ASSERT_TRUE(lineas().locate(QStringLiteral("VALORTRA"), 500.0));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Asiento"));
    lineas().remove();
    EXPECT_EQ(cifras(QStringLiteral("SELECT TOTCR, DIFERENCIA FROM MOVI WHERE MOVID = :P0"), {movid}),
              QStringLiteral("400|600"));
    EXPECT_TRUE(auditado(QStringLiteral("Borrar Asiento No. 413595.01")));
}

TEST_F(Comprobante, BalancedVoucherProposesTheNiifDifference)
{
    insertarEncabezado();
    insertarLinea(QStringLiteral("110505.01"), QStringLiteral("D"), 1000, 1050);
    insertarLinea(QStringLiteral("413595.01"), QStringLiteral("C"), 1000, 1000);
    lineas().append();
    EXPECT_EQ(lineas().field(QStringLiteral("TIPOCD")).asString(), QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(lineas().field(QStringLiteral("VALORTRA")).asFloat(), 0);
    EXPECT_DOUBLE_EQ(lineas().field(QStringLiteral("VALORTRANIIF")).asFloat(), 50);
    lineas().cancel();
}

TEST_F(Comprobante, InternalNoteNumbersAreUnique)
{
    insertarEncabezado();
    db::DataSet& notas = DatosC().TMovinota;
    notas.open();
    auto nueva = [&](const char* numero) {
        notas.append();
        notas.field(QStringLiteral("NRONOTA")).setValue(QLatin1String(numero));
        notas.field(QStringLiteral("TERID")).setValue(1);
    };
    nueva("N-1");
    notas.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOVINOTA WHERE NRONOTA = :P0"), {QStringLiteral("N-1")}),
              QStringLiteral("1"));
    EXPECT_EQ(notas.field(QStringLiteral("nomter")).asString(), QStringLiteral("GENERAL"));

    nueva(" N-1 ");
    EXPECT_THROW(notas.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Número de la Nota Interna ya Existe")));
    notas.cancel();
    nueva("");
    EXPECT_THROW(notas.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar el Número de la Nota Interna")));
    notas.cancel();

    // The stored note saved again with its own number is accepted.
    dialogs().clear();
    ASSERT_TRUE(notas.locate(QStringLiteral("NRONOTA"), QStringLiteral("N-1")));
    notas.edit();
    notas.field(QStringLiteral("TERID")).setValue(2);
    notas.post();
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_TRUE(auditado(QStringLiteral("Edita Nota Interna . N-1")));
    EXPECT_EQ(valor(QStringLiteral("SELECT TERID FROM MOVINOTA")), QStringLiteral("2"));
}

TEST_F(Comprobante, LineEventScriptReceivesVoucherAndLine)
{
    bd().execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
                 {QStringLiteral("EDIT_DECOM"), QStringLiteral("prueba"),
                  QStringLiteral("begin KVR_GE_GrabaParam(3, KVR_GE_LeeParam(1) + '/' + KVR_GE_LeeParam(2)); end.")});
    insertarEncabezado();
    const QString movid = movi().field(QStringLiteral("MOVID")).asString();
    insertarLinea(QStringLiteral("110505.01"), QStringLiteral("D"), 250);
    const QString dmvid = valor(QStringLiteral("SELECT DMVID FROM DEMOVI WHERE MOVID = :P0"), {movid});
    EXPECT_EQ(GlobalC().ParametroEvento3, movid + QLatin1Char('/') + dmvid);
    // After the refresh the new line is the current one again.
    EXPECT_EQ(lineas().field(QStringLiteral("DMVID")).asString(), dmvid);

    GlobalC().ParametroEvento3.clear();
    lineas().edit();
    lineas().field(QStringLiteral("VALORTRA")).setValue(300.0);
    lineas().post();
    EXPECT_EQ(GlobalC().ParametroEvento3, movid + QLatin1Char('/') + dmvid);
    EXPECT_EQ(cifras(QStringLiteral("SELECT TOTDB FROM MOVI WHERE MOVID = :P0"), {movid}), QStringLiteral("300"));
}

TEST_F(Comprobante, VoucherListShowsTheThirdPartyOfTheCurrentLine)
{
    insertarEncabezado(QStringLiteral("001"));
    insertarLinea(QStringLiteral("110505.01"), QStringLiteral("D"), 10);
    insertarEncabezado(QStringLiteral("002"));
    nuevaLinea(QStringLiteral("110505.01"), QStringLiteral("D"), 10);
    forma.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("900123456");
    EXPECT_THROW(lineas().post(), db::Abort);

    forma.visibles << QStringLiteral("grdLista");
    forma.focos.clear();
    reabrir();
    ASSERT_TRUE(movi().locate(QStringLiteral("NUMERO"), QStringLiteral("001")));
    movi().next();
    EXPECT_EQ(movi().field(QStringLiteral("NUMERO")).asString(), QStringLiteral("002"));
    EXPECT_EQ(forma.cajas.value(QStringLiteral("LblTerceroLista")), QStringLiteral("PROVEEDOR DE PRUEBA S.A.S."));
    movi().prior();
    EXPECT_EQ(forma.cajas.value(QStringLiteral("LblTerceroLista")), QStringLiteral("CLIENTE DE PRUEBA"));
    // Only the first scroll after the form was shown moves the focus.
    EXPECT_EQ(forma.focos, QStringList({QStringLiteral("EdBuscar"), QStringLiteral("grdLista")}));

    // The list's names are not shown when the company turns them off.
    setSetting(QStringLiteral("GBTERCEROCONTA"), QStringLiteral("S"));
    movi().next();
    EXPECT_EQ(forma.cajas.value(QStringLiteral("LblTerceroLista")), QStringLiteral("CLIENTE DE PRUEBA"));
}

TEST_F(Comprobante, VoucherEnteredThroughTheDatasetsPostsAndReverses)
{
    insertarEncabezado(QStringLiteral("000008"));
    const QString movid = movi().field(QStringLiteral("MOVID")).asString();
    insertarLinea(QStringLiteral("110505.01"), QStringLiteral("D"), 1234.56, 1234.56);
    insertarLinea(QStringLiteral("413595.01"), QStringLiteral("C"), 1234.56, 1234.56);
    dialogs().clear();

    const auto asentado = [&] {
        return valor(QStringLiteral("SELECT COUNT(*) FROM MOVI WHERE MOVID = :P0 AND FECASENT IS NOT NULL"), {movid});
    };
    const auto auditadoQueEmpieza = [&](const QString& inicio) {
        for (const QString& linea : auditoria())
            if (linea.startsWith(inicio))
                return true;
        return false;
    };

    ASSERT_TRUE(GlobalC().AsentarComprobante(movid, true, false)) << dialogs().dump().toStdString();
    EXPECT_EQ(asentado(), QStringLiteral("1"));
    EXPECT_TRUE(GlobalC().ComprobanteAsentado(movid));
    EXPECT_TRUE(auditadoQueEmpieza(QStringLiteral("Asentar Comprobante No. CC 01 000008 FEC:")));
    EXPECT_EQ(cifras(QStringLiteral("SELECT TOTDB, TOTCR, DIFERENCIA FROM MOVI WHERE MOVID = :P0"), {movid}),
              QStringLiteral("1234.56|1234.56|0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEMOVI WHERE MOVID = :P0"), {movid}), QStringLiteral("2"));

    ASSERT_TRUE(GlobalC().AsentarComprobante(movid, false, false)) << dialogs().dump().toStdString();
    EXPECT_EQ(asentado(), QStringLiteral("0"));
    EXPECT_FALSE(GlobalC().ComprobanteAsentado(movid));
    EXPECT_TRUE(auditadoQueEmpieza(QStringLiteral("Reversar Comprobante No. CC 01 000008 FEC:")));
    EXPECT_FALSE(GlobalC().HayAdvertencias);
}

TEST_F(Comprobante, ProposedChequeTakesTheBanksChequeNumber)
{
    insertarEncabezado(QStringLiteral("000009"));
    const QString movid = movi().field(QStringLiteral("MOVID")).asString();
    testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO"), QStringLiteral("CONSECHEQ")},
                          {QStringLiteral("B1"), QStringLiteral("000124")});
    const QString sinCheque = testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"),
                                                    {QStringLiteral("CODIGO")}, {QStringLiteral("B2")});
    const QString conCheque = valor(QStringLiteral("SELECT BCOID FROM BANCO WHERE CODIGO = \"B1\""));

    const auto documento = [&](const QString& cuenta) {
        return valor(QStringLiteral("SELECT D.NRODOCUM FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                                    "WHERE D.MOVID = :P0 AND P.CODIGO = :P1"),
                     {movid, cuenta});
    };
    forma.banco = conCheque;
    insertarLinea(QStringLiteral("110505.01"), QStringLiteral("C"), 500, 500);
    EXPECT_EQ(documento(QStringLiteral("110505.01")), QStringLiteral("000124"));
    EXPECT_EQ(lineas().field(QStringLiteral("NRODOCUM")).asString(), QStringLiteral("000124"));

    // A bank without a cheque number leaves the line's document as proposed.
    forma.banco = sinCheque;
    nuevaLinea(QStringLiteral("413595.01"), QStringLiteral("D"), 500, 500);
    lineas().field(QStringLiteral("NRODOCUM")).setValue(QStringLiteral("777"));
    EXPECT_THROW(lineas().post(), db::Abort);
    EXPECT_EQ(documento(QStringLiteral("413595.01")), QStringLiteral("777"));
}

// Money is decided in cents: binary dust never picks the side of the proposed line, and lines are
// stored to the cent so a voucher's stored lines add up exactly.
TEST_F(Comprobante, ProposedLineAndStoredLinesGoToTheCent)
{
    struct Linea {
        const char* tipo;
        double valor, niif;
    };
    struct Caso {
        std::vector<Linea> lineas;
        const char* tipo;
        double valor, niif;
    };
    const std::vector<Caso> casos = {
        // 0.30 against 0.10 + 0.20 is balanced: the NIIF difference decides, a credit of 50.
        {{{"D", 0.30, 100}, {"C", 0.10, 0}, {"C", 0.20, 50}}, "C", 0, 50},
        {{{"C", 0.30, 100}, {"D", 0.10, 0}, {"D", 0.20, 50}}, "D", 0, 50},
        // 1.005 is stored as 1.01 and balances 1.01.
        {{{"D", 1.005, 1.005}, {"C", 1.01, 1.01}}, "D", 0, 0},
        {{{"D", 0.1, 0}, {"D", 0.2, 0}}, "C", 0.3, 0},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(n);
        insertarEncabezado(QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0')));
        const QString movid = movi().field(QStringLiteral("MOVID")).asString();
        for (const Linea& l : c.lineas)
            insertarLinea(l.tipo[0] == 'D' ? QStringLiteral("110505.01") : QStringLiteral("413595.01"),
                          QLatin1String(l.tipo), l.valor, l.niif);
        lineas().append();
        EXPECT_EQ(lineas().field(QStringLiteral("TIPOCD")).asString(), QLatin1String(c.tipo));
        EXPECT_EQ(lineas().field(QStringLiteral("VALORTRA")).asFloat(), c.valor);
        EXPECT_EQ(lineas().field(QStringLiteral("VALORTRANIIF")).asFloat(), c.niif);
        lineas().cancel();
        // Every stored amount is a whole number of cents.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEMOVI WHERE MOVID = :P0 AND "
                                       "(ABS(VALORTRA * 100 - ROUND(VALORTRA * 100, 0)) > 0.000001 OR "
                                       "ABS(VALORTRANIIF * 100 - ROUND(VALORTRANIIF * 100, 0)) > 0.000001)"),
                        {movid}),
                  QStringLiteral("0"));
        reabrir();
    }
}

// The cached header equals the stored row after the lines rewrote it (totals and print prefix), so
// editing the header afterwards is not taken for another user's change.
TEST_F(Comprobante, HeaderEditAfterLinesIsKept)
{
    bd().execute(QStringLiteral("UPDATE PREFIJO SET PREIMP = 'CT' WHERE CODPREFIJO = '01'"));
    ajustar(QStringLiteral("GMANCODPREFIMPRESION"), QStringLiteral("S"));
    insertarEncabezado();
    const QString movid = movi().field(QStringLiteral("MOVID")).asString();
    insertarLinea(QStringLiteral("110505.01"), QStringLiteral("D"), 100, 100);
    EXPECT_EQ(movi().field(QStringLiteral("PREIMP")).asString(), QStringLiteral("CT"));

    movi().edit();
    movi().field(QStringLiteral("OBS")).setValue(QStringLiteral("CORREGIDO"));
    movi().post();
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT OBS FROM MOVI WHERE MOVID = :P0"), {movid}), QStringLiteral("CORREGIDO"));
}

// A new header and its numbering stand or fall together: a number the series cannot hold is refused
// before anything is stored, and a numbering that fails takes the header back with it.
TEST_F(Comprobante, HeaderAndSeriesAreWrittenTogether)
{
    bd().execute(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = ? WHERE CODCOMP = ?"),
                 {QStringLiteral("00000117"), QStringLiteral("CC")});
    nuevoEncabezado(QStringLiteral("000000120"));  // nine characters
    EXPECT_THROW(movi().post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Consecutivo CC 01 000000120\n"
                                                                     "Supera la Cantidad de Carácteres(8) permitidos.")))
        << dialogs().dump().toStdString();
    movi().cancel();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOVI")), QStringLiteral("0"));
    EXPECT_EQ(consecutivo(), QStringLiteral("00000117"));

    // The series refuses its update: the header is not left behind.
    dialogs().clear();
    bd().execute(QStringLiteral("CREATE EXCEPTION E_PRUEBA_SERIE 'serie bloqueada'"));
    bd().execute(QStringLiteral("CREATE TRIGGER T_PRUEBA_SERIE FOR CONSECUTIVO BEFORE UPDATE AS BEGIN "
                                "EXCEPTION E_PRUEBA_SERIE; END"));
    nuevoEncabezado(QStringLiteral("00000120"));
    EXPECT_THROW(movi().post(), db::Error);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOVI")), QStringLiteral("0"));
    EXPECT_EQ(consecutivo(), QStringLiteral("00000117"));
    EXPECT_FALSE(movi().locate(QStringLiteral("NUMERO"), QStringLiteral("00000120")));
}

// Another user adds a line to the same voucher while this one's insert is being finished: what
// follows the insert (here the cheque number) lands on this user's line, not on the newest one.
TEST_F(Comprobante, NewLineIsTheOneThisUserInserted)
{
    insertarEncabezado(QStringLiteral("000010"));
    const QString movid = movi().field(QStringLiteral("MOVID")).asString();
    testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO"), QStringLiteral("CONSECHEQ")},
                          {QStringLiteral("B1"), QStringLiteral("000124")});
    forma.banco = valor(QStringLiteral("SELECT BCOID FROM BANCO WHERE CODIGO = \"B1\""));
    db::Database otra;
    otra.open(testsupport::FreshDatabases::params(companyPath()));
    forma.alProponerCheque = [&] {
        otra.execute(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, VALORTRA, NRODOCUM) "
                                    "SELECT ?, PUCID, 'D', 9, 'AJENO' FROM PLANCUENTAS WHERE CODIGO = '413595.01'"),
                     {movid.toInt()});
    };
    insertarLinea(QStringLiteral("110505.01"), QStringLiteral("C"), 500, 500);
    forma.alProponerCheque = nullptr;
    otra.close();
    EXPECT_EQ(valor(QStringLiteral("SELECT D.NRODOCUM FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                                   "WHERE D.MOVID = :P0 AND P.CODIGO = '110505.01'"),
                    {movid}),
              QStringLiteral("000124"));
    EXPECT_EQ(valor(QStringLiteral("SELECT D.NRODOCUM FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                                   "WHERE D.MOVID = :P0 AND P.CODIGO = '413595.01'"),
                    {movid}),
              QStringLiteral("AJENO"));
}
