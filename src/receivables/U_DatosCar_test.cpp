#include "receivables/U_DatosCar.h"

#include "receivables/Receivables.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <gtest/gtest.h>

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::insertar;
using testsupport::valor;

namespace {

class CarteraEntorno : public ::testing::Environment {
public:
    void SetUp() override { receivables::registrar(); }
};
[[maybe_unused]] const auto* const kCarteraEntorno = ::testing::AddGlobalTestEnvironment(new CarteraEntorno);

int cuentaFilas(const QString& sql)
{
    return valor(sql).toInt();
}

// Posts the dataset as a form does: a refusal ends in db::Abort, caught here.
bool grabar(db::DataSet& ds)
{
    try {
        ds.post();
        return true;
    } catch (const db::Abort&) {
        return false;
    }
}

bool eliminar(db::DataSet& ds)
{
    try {
        ds.remove();
        return true;
    } catch (const db::Abort&) {
        return false;
    }
}

} // namespace

class DatosCarRules : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        ASSERT_TRUE(hasDatosCar());
        GlobalC().UsuarioAdministrador = true;
    }
    void TearDown() override
    {
        for (db::DataSet* ds : {&DatosCar().TConcepto, &DatosCar().TBanco, &DatosCar().TGrupoCon})
            ds->close();
        ServicesFixture::TearDown();
    }
    db::DataSet& conceptos()
    {
        db::DataSet& ds = DatosCar().TConcepto;
        if (!ds.isActive()) {
            ds.setCommandText(QStringLiteral("SELECT * FROM CONCEPTO ORDER BY DESCRIP"));
            ds.open();
        }
        return ds;
    }
    // A new concept with code and side and the form's boxes as given (group "00" unless said).
    void nuevoConcepto(testsupport::FormaPrueba& f, const QString& codigo, const QString& tipo = QStringLiteral("I"))
    {
        db::DataSet& ds = conceptos();
        ds.insert();
        ds.field(QStringLiteral("CODIGO")).setValue(codigo);
        ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("CONCEPTO ") + codigo);
        ds.field(QStringLiteral("TIPOIE")).setValue(tipo);
        f.cajas[QStringLiteral("EdCampo1")] = codigo;
        if (!f.cajas.contains(QStringLiteral("EdGrupCon")))
            f.cajas[QStringLiteral("EdGrupCon")] = QStringLiteral("00");
    }
    QString pucid(const char* codigo)
    {
        return valor(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = :P0"), {QLatin1String(codigo)}).toString();
    }
};

// Every unknown or wrong code stops the save with its message and focus, and nothing is written:
// neither the concept nor an extension row.
TEST_F(DatosCarRules, ConceptCodesAreCheckedBeforeAnythingIsWritten)
{
    struct Caso {
        const char* caja;
        const char* texto;
        const char* mensaje;
        const char* foco;
    };
    const Caso casos[] = {
        {"Edctaval", "1105", "Debe asignar una Cuenta Auxiliar.", "Edctaval"},
        {"EdCtaAuxNIIF", "1105", "Debe asignar una Cuenta Auxiliar para NIIF.", "EdCtaAuxNIIF"},
        {"Edctaval", "999999.99", "Cuenta NO EXISTE!!!", "Edctaval"},
        {"Edctaint", "999999.99", "Cuenta de interes financiero NO EXISTE!!!", "Edctaint"},
        {"Edctamor", "999999.99", "Cuenta de interes moratorio NO EXISTE!!!", "Edctamor"},
        {"EdIva", "ZZ", "IVA NO EXISTE!!!", "EdIva"},
        {"EdCtaAuxNIIF", "999999.99", "Cuenta Auxiliar NIIF no Existe!!!", "EdCtaAuxNIIF"},
        {"EdConMora", "ZZ", "Concepto NO EXISTE!!!", "EdConMora"},
        {"EdConcRefinan", "ZZ", "Concepto NO EXISTE!!!", "EdConcRefinan"},
        {"EdArticulo", "ZZ", "Articulo NO EXISTE!!!", "EdArticulo"},
        {"EdGrupCon", "ZZ", "Grupo de Concepto NO EXISTE, el dato es obligatorio!!!", "EdGrupCon"},
        {"EdGrupCon", "", "Grupo de Concepto NO EXISTE, el dato es obligatorio!!!", "EdGrupCon"},
        {"EdCptoGenDocInt", "ZZ", "Concepto Para generar Documento de Interés NO EXISTE!!!", "EdCptoGenDocInt"},
        {"EdCtaCartera", "999999.99", "Cuenta NO EXISTE!!!", "EdCtaCartera"},
        {"EdTipoFuente", "ZZ", "Tipo de Retencion Fuente NO EXISTE!!!", "EdTipoFuente"},
        {"EdCodigoica", "ZZ", "Tipo de ICA NO EXISTE!!!", "EdCodigoica"},
        {"EdAutoCree", "ZZ", "Tipo de CREE NO EXISTE!!!", "EdAutoCree"},
    };
    const int conceptosAntes = cuentaFilas(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO"));
    const int extensionesAntes = cuentaFilas(QStringLiteral("SELECT COUNT(*) FROM CONCEPTOSELF"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caja);
        testsupport::FormaPrueba f(TDatosCar::FormaConceptos);
        f.cajas[QLatin1String(c.caja)] = QString::fromUtf8(c.texto);
        // Valid lookups that the failing box comes after.
        f.cajas[QStringLiteral("EdConMora")] = f.cajas.value(QStringLiteral("EdConMora"), QStringLiteral("MOR"));
        nuevoConcepto(f, QStringLiteral("X1"));
        dialogs().clear();
        EXPECT_FALSE(grabar(conceptos()));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
        EXPECT_EQ(f.focos.value(0), QLatin1String(c.foco));
        EXPECT_EQ(conceptos().state(), db::DataSetState::Insert);
        conceptos().cancel();
    }
    EXPECT_EQ(cuentaFilas(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO")), conceptosAntes);
    EXPECT_EQ(cuentaFilas(QStringLiteral("SELECT COUNT(*) FROM CONCEPTOSELF")), extensionesAntes);
}

TEST_F(DatosCarRules, ConceptRequiresCodeSideOrderAccountAndConceptAccountForPayables)
{
    testsupport::FormaPrueba f(TDatosCar::FormaConceptos);
    nuevoConcepto(f, QString());
    EXPECT_FALSE(grabar(conceptos()));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar un Código al Concepto")));
    conceptos().cancel();

    nuevoConcepto(f, QStringLiteral("X2"), QString());
    dialogs().clear();
    EXPECT_FALSE(grabar(conceptos()));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar un Tipo al Concepto")));
    conceptos().cancel();

    // A kept creditor account with the order account emptied is refused.
    f.cajas[QStringLiteral("EdCtaAcreedora")] = QStringLiteral("220505.01");
    nuevoConcepto(f, QStringLiteral("X3"));
    dialogs().clear();
    EXPECT_FALSE(grabar(conceptos()));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Para utilizar la cuenta acreedora debe parametrizar la cuenta de orden.")));
    conceptos().cancel();
    f.cajas.remove(QStringLiteral("EdCtaAcreedora"));

    f.marcados.insert(QStringLiteral("chkCtaxPagar"));
    nuevoConcepto(f, QStringLiteral("X4"));
    dialogs().clear();
    EXPECT_FALSE(grabar(conceptos()));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe parametrizar la Cuenta de Concepto ")));
    EXPECT_EQ(f.focos.last(), QStringLiteral("Edctaval"));
    conceptos().cancel();
    EXPECT_EQ(cuentaFilas(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO WHERE CODIGO STARTING WITH 'X'")), 0);
}

// A saved concept: its ids from the boxes, its extension row in the same transaction, the list on
// the new concept and the form refreshed.
TEST_F(DatosCarRules, NewConceptStoresItsIdsAndExtensionRow)
{
    const QString grupo = insertar(QStringLiteral("GRUPOCONCEPTO"), QStringLiteral("GRUPOCONCEPTOID"),
                                   {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")}, {QStringLiteral("G1"), QStringLiteral("UNO")});
    const QString fuente = insertar(QStringLiteral("TIPOFUENTE"), QStringLiteral("TIPOFUENTEID"),
                                    {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")}, {QStringLiteral("F1"), QStringLiteral("SERVICIOS")});
    testsupport::FormaPrueba f(TDatosCar::FormaConceptos);
    f.cajas[QStringLiteral("EdGrupCon")] = QStringLiteral("G1");
    f.cajas[QStringLiteral("Edctaval")] = QStringLiteral("130505.01");
    f.cajas[QStringLiteral("Edctaorden")] = QStringLiteral("110505.01");
    f.cajas[QStringLiteral("EdCtaAcreedora")] = QStringLiteral("220505.01");
    f.cajas[QStringLiteral("EdCtaCartera")] = QStringLiteral("130505.01");
    f.cajas[QStringLiteral("EdConMora")] = QStringLiteral("MOR");
    f.cajas[QStringLiteral("EdCptoGenDocInt")] = QStringLiteral("MOR");
    f.cajas[QStringLiteral("EdPorcDocInt")] = QStringLiteral("5");
    f.cajas[QStringLiteral("EdTipoFuente")] = QStringLiteral("F1");
    f.marcados.insert(QStringLiteral("chkexcluirm"));
    nuevoConcepto(f, QStringLiteral("CAP"));
    conceptos().field(QStringLiteral("RETTIPO")).setValue(QStringLiteral("R"));
    EXPECT_FALSE(grabar(conceptos()));  // the insert is written by statement; the post itself ends silently
    EXPECT_TRUE(dialogs().noMessages());
    const QVariant concid = valor(QStringLiteral("SELECT CONCID FROM CONCEPTO WHERE CODIGO = 'CAP'"));
    ASSERT_TRUE(concid.isValid());
    const auto columna = [&](const char* c) {
        return valor(QStringLiteral("SELECT %1 FROM CONCEPTO WHERE CONCID = :P0").arg(QLatin1String(c)), {concid}).toString();
    };
    EXPECT_EQ(columna("CTAVAL"), pucid("130505.01"));
    EXPECT_EQ(columna("CTAORDEN"), pucid("110505.01"));
    EXPECT_EQ(columna("CTAACREE"), pucid("220505.01"));
    EXPECT_EQ(columna("CTACARTERA"), pucid("130505.01"));
    EXPECT_EQ(columna("GRUPOCONCEPTOID"), grupo);
    EXPECT_EQ(columna("TIPOFUENTEID"), fuente);
    EXPECT_EQ(columna("EXCLUIRM"), QStringLiteral("S"));
    EXPECT_EQ(columna("CTAXPAGAR"), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(columna("PORCDOCINT").toDouble(), 5.0);
    EXPECT_TRUE(columna("CTAINT").isEmpty());
    const QString mora = valor(QStringLiteral("SELECT CONCID FROM CONCEPTO WHERE CODIGO = 'MOR'")).toString();
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCMORA FROM CONCEPTOSELF WHERE CONCID = :P0"), {concid}).toString(), mora);
    EXPECT_EQ(valor(QStringLiteral("SELECT CONDOCINT FROM CONCEPTOSELF WHERE CONCID = :P0"), {concid}).toString(), mora);
    EXPECT_FALSE(valor(QStringLiteral("SELECT MATID FROM CONCEPTOSELF WHERE CONCID = :P0"), {concid}).isValid());
    EXPECT_EQ(conceptos().state(), db::DataSetState::Browse);
    EXPECT_EQ(conceptos().field(QStringLiteral("CONCID")).value().toString(), concid.toString());
    EXPECT_TRUE(f.actualizaciones.contains(QStringLiteral("Actualizalockup")));
    EXPECT_EQ(auditorias(QStringLiteral("Grabar Concepto No. CAP")), 1);

    // A concept saved with every extension box empty still gets its row, all empty.
    testsupport::FormaPrueba g(TDatosCar::FormaConceptos);
    nuevoConcepto(g, QStringLiteral("VACIO"));
    grabar(conceptos());
    EXPECT_EQ(cuentaFilas(QStringLiteral("SELECT COUNT(*) FROM CONCEPTOSELF S JOIN CONCEPTO C ON C.CONCID = S.CONCID "
                                         "WHERE C.CODIGO = 'VACIO' AND S.CONCMORA IS NULL AND S.CONDOCINT IS NULL")),
              1);
}

// An edit writes the extension after the change is applied; a concept that had no extension row gets one.
TEST_F(DatosCarRules, EditedConceptWritesItsExtension)
{
    const QString id = insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"),
                                {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("TIPOIE"), QStringLiteral("GRUPOCONCEPTOID")},
                                {QStringLiteral("VIEJO"), QStringLiteral("SIN EXTENSION"), QStringLiteral("I"), 1});
    testsupport::FormaPrueba f(TDatosCar::FormaConceptos);
    f.cajas[QStringLiteral("EdGrupCon")] = QStringLiteral("00");
    f.cajas[QStringLiteral("EdConcRefinan")] = QStringLiteral("DPP");
    db::DataSet& ds = conceptos();
    ASSERT_TRUE(ds.locate(QStringLiteral("CONCID"), id.toInt()));
    ds.edit();
    ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("CON EXTENSION"));
    EXPECT_TRUE(grabar(ds));
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIP FROM CONCEPTO WHERE CONCID = :P0"), {id}).toString().trimmed(),
              QStringLiteral("CON EXTENSION"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCREFINAN FROM CONCEPTOSELF WHERE CONCID = :P0"), {id}).toString(),
              valor(QStringLiteral("SELECT CONCID FROM CONCEPTO WHERE CODIGO = 'DPP'")).toString());
}

// A concept in use cannot be deleted: the refusal names the table that uses it, and the row stays.
TEST_F(DatosCarRules, ConceptInUseIsNotDeleted)
{
    const QString id = insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"),
                                {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE"), QStringLiteral("GRUPOCONCEPTOID")},
                                {QStringLiteral("USADO"), QStringLiteral("I"), 1});
    insertar(QStringLiteral("DEDOCUM"), QStringLiteral("DEDOCUMID"), {QStringLiteral("DOCUID"), QStringLiteral("CONCID")}, {1, id.toInt()});
    testsupport::FormaPrueba f(TDatosCar::FormaConceptos);
    db::DataSet& ds = conceptos();
    ASSERT_TRUE(ds.locate(QStringLiteral("CONCID"), id.toInt()));
    dialogs().answerConfirm(true, QStringLiteral("Desea eliminar el Concepto?"));
    EXPECT_FALSE(eliminar(ds));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Concepto tiene movimiento en la tabla DEDOCUM. No se puede Eliminar!!!")));
    EXPECT_EQ(cuentaFilas(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO WHERE CODIGO = 'USADO'")), 1);

    // One without use goes, with its extension row.
    const QString libre = insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"),
                                   {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE"), QStringLiteral("GRUPOCONCEPTOID")},
                                   {QStringLiteral("LIBRE"), QStringLiteral("I"), 1});
    insertar(QStringLiteral("CONCEPTOSELF"), QStringLiteral("CONCID"), {QStringLiteral("CONCID")}, {libre.toInt()});
    ds.refresh();
    ASSERT_TRUE(ds.locate(QStringLiteral("CONCID"), libre.toInt()));
    dialogs().answerConfirm(true);
    eliminar(ds);
    EXPECT_EQ(cuentaFilas(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO WHERE CODIGO = 'LIBRE'")), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONCEPTOSELF WHERE CONCID = :P0"), {libre}).toInt(), 0);
}

class DatosCarBancos : public DatosCarRules {
protected:
    db::DataSet& bancos()
    {
        db::DataSet& ds = DatosCar().TBanco;
        if (!ds.isActive()) {
            ds.setCommandText(QStringLiteral("SELECT * FROM BANCO ORDER BY NOMBRE"));
            ds.open();
        }
        return ds;
    }
};

TEST_F(DatosCarBancos, BankChecksAndWhatASavedBankStores)
{
    struct Caso {
        const char* caja;
        const char* texto;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"Edcodcta", "1110", "Debe asignar una Cuenta Auxiliar."},
        {"Edcodcta", "999999.99", "Cuenta NO EXISTE!!!"},
        {"EdNitTer", "NOEXISTE", "Cliente NO EXISTE!!!"},
        {"DbcodIca", "ZZ", "Tipo de ICA NO EXISTE!!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caja);
        testsupport::FormaPrueba f(TDatosCar::FormaBancos);
        f.cajas[QLatin1String(c.caja)] = QLatin1String(c.texto);
        bancos().insert();
        bancos().field(QStringLiteral("CODIGO")).setValue(QStringLiteral("B9"));
        dialogs().clear();
        EXPECT_FALSE(grabar(bancos()));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QLatin1String(c.mensaje)));
        EXPECT_EQ(f.focos.value(0), QLatin1String(c.caja));
        bancos().cancel();
    }
    // Allowed branches: every code must exist.
    {
        testsupport::FormaPrueba f(TDatosCar::FormaBancos);
        bancos().insert();
        bancos().field(QStringLiteral("CODIGO")).setValue(QStringLiteral("B9"));
        bancos().field(QStringLiteral("SUCPER")).setValue(QStringLiteral("01,XX"));
        dialogs().clear();
        EXPECT_FALSE(grabar(bancos()));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Sucursal XX NO EXISTE!!!")));
        EXPECT_EQ(f.focos.value(0), QStringLiteral("EdSUCPER"));
        bancos().cancel();
    }
    EXPECT_EQ(cuentaFilas(QStringLiteral("SELECT COUNT(*) FROM BANCO WHERE CODIGO = 'B9'")), 0);

    testsupport::FormaPrueba f(TDatosCar::FormaBancos);
    f.cajas[QStringLiteral("Edcodcta")] = QStringLiteral("111005.01");
    f.cajas[QStringLiteral("EdNitTer")] = QStringLiteral("00");
    f.combos[QStringLiteral("CmbTipoEgreso")] = 2;
    db::DataSet& ds = bancos();
    ds.insert();
    ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("B9"));
    ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("BANCO 9"));
    ds.field(QStringLiteral("CHINICIAL")).setValue(QStringLiteral("1000"));
    ds.field(QStringLiteral("CHFINAL")).setValue(QStringLiteral("1999"));
    ds.field(QStringLiteral("CONSECHEQ")).setValue(QStringLiteral("1001"));
    ds.field(QStringLiteral("SUCPER")).setValue(QStringLiteral("01"));
    dialogs().clear();
    grabar(ds);
    EXPECT_TRUE(dialogs().noMessages());
    const auto columna = [](const char* c) {
        return valor(QStringLiteral("SELECT %1 FROM BANCO WHERE CODIGO = 'B9'").arg(QLatin1String(c))).toString().trimmed();
    };
    EXPECT_EQ(columna("PUCID"), pucid("111005.01"));
    EXPECT_EQ(columna("TERBAN"), QStringLiteral("1"));
    EXPECT_EQ(columna("FORMATOCE"), QStringLiteral("2"));
    EXPECT_EQ(columna("CHINICIAL"), QStringLiteral("1000"));
    EXPECT_EQ(columna("CHFINAL"), QStringLiteral("1999"));
    EXPECT_EQ(columna("CONSECHEQ"), QStringLiteral("1001"));
    EXPECT_EQ(auditorias(QStringLiteral("Grabar Banco No. B9")), 1);
    EXPECT_TRUE(f.actualizaciones.contains(QStringLiteral("Actualizalockup")));

    // An edit that clears the account stores none.
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("B9")));
    ds.edit();
    f.cajas[QStringLiteral("Edcodcta")].clear();
    EXPECT_TRUE(grabar(ds));
    EXPECT_TRUE(columna("PUCID").isEmpty());

    // A bank a payment form uses cannot be deleted.
    insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"), {QStringLiteral("CODIGO"), QStringLiteral("BCOID")},
             {QStringLiteral("Z9"), ds.field(QStringLiteral("BCOID")).value()});
    dialogs().answerConfirm(true, QStringLiteral("Desea eliminar el Banco?"));
    EXPECT_FALSE(eliminar(ds));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Banco tiene movimiento. No se puede Eliminar!!!")));
    EXPECT_EQ(cuentaFilas(QStringLiteral("SELECT COUNT(*) FROM BANCO WHERE CODIGO = 'B9'")), 1);
}

class DatosCarGrupos : public DatosCarRules {
protected:
    db::DataSet& grupos()
    {
        if (!DatosCar().TGrupoCon.isActive())
            DatosCar().ConsxDefGrupoCon();
        return DatosCar().TGrupoCon;
    }
};

TEST_F(DatosCarGrupos, GroupChecksDuplicateCodeAndRefusedDelete)
{
    testsupport::FormaPrueba f(TDatosCar::FormaGrupoCon);
    db::DataSet& ds = grupos();
    ds.insert();
    ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("X"));
    EXPECT_FALSE(grabar(ds));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Código es un dato obligatorio")));
    ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("00"));
    ds.field(QStringLiteral("DESCRIP")).clear();
    dialogs().clear();
    EXPECT_FALSE(grabar(ds));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La descripción es un dato obligatorio")));
    EXPECT_EQ(f.focos.last(), QStringLiteral("DBDescrip"));
    ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("OTRO"));
    dialogs().clear();
    EXPECT_FALSE(grabar(ds));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El codigo ya Existe")));
    EXPECT_EQ(cuentaFilas(QStringLiteral("SELECT COUNT(*) FROM GRUPOCONCEPTO WHERE CODIGO = '00'")), 1);

    // A code typed in lower case is stored so.
    ds.field(QStringLiteral("CODIGO")).setValue(QStringLiteral("srv"));
    dialogs().clear();
    grabar(ds);
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(cuentaFilas(QStringLiteral("SELECT COUNT(*) FROM GRUPOCONCEPTO WHERE CODIGO = 'srv'")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Grupo de conceptos srv")), 1);

    // A group that concepts use: the delete is undone without a message and the list comes back.
    insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE"), QStringLiteral("GRUPOCONCEPTOID")},
             {QStringLiteral("ENSRV"), QStringLiteral("I"), valor(QStringLiteral("SELECT GRUPOCONCEPTOID FROM GRUPOCONCEPTO WHERE CODIGO = 'srv'"))});
    DatosCar().ConsxDefGrupoCon();
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("srv")));
    dialogs().clear();
    dialogs().answerConfirm(true, QStringLiteral("Esta seguro de eliminar el Grupo de Conceptos"));
    eliminar(ds);
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(cuentaFilas(QStringLiteral("SELECT COUNT(*) FROM GRUPOCONCEPTO WHERE CODIGO = 'srv'")), 1);
    EXPECT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("srv")));
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
}

// The system lists are matched whole.
TEST(CarteraListas, SystemCodesAreMatchedWhole)
{
    EXPECT_TRUE(TDatosCar::ConceptoBloqueado(QStringLiteral("DECADA")));
    EXPECT_TRUE(TDatosCar::ConceptoBloqueado(QStringLiteral("CX ")));
    EXPECT_FALSE(TDatosCar::ConceptoBloqueado(QStringLiteral("DECA")));
    EXPECT_FALSE(TDatosCar::ConceptoBloqueado(QStringLiteral("0")));
    EXPECT_FALSE(TDatosCar::ConceptoBloqueado(QStringLiteral("ICP")));
    EXPECT_FALSE(TDatosCar::ConceptoBloqueado(QString()));
    EXPECT_TRUE(TDatosCar::ConceptoNoEliminable(QStringLiteral("ICP")));
    EXPECT_FALSE(TDatosCar::ConceptoNoEliminable(QStringLiteral("DV")));
    EXPECT_TRUE(TDatosCar::ConceptoSaltaCodigo(QStringLiteral("DV")));
    EXPECT_TRUE(TDatosCar::BancoNoEliminable(QStringLiteral("BXP")));
    EXPECT_TRUE(TDatosCar::BancoCodigoBloqueado(QStringLiteral("BXC")));
    EXPECT_FALSE(TDatosCar::BancoCodigoBloqueado(QStringLiteral("BI")));
    EXPECT_TRUE(TDatosCar::BancoNombreBloqueado(QStringLiteral("BXP")));
    EXPECT_FALSE(TDatosCar::BancoNombreBloqueado(QStringLiteral("00")));
    EXPECT_EQ(TDatosCar::IndiceRetTipo(QStringLiteral("U")), 9);
    EXPECT_EQ(TDatosCar::IndiceRetTipo(QStringLiteral(" ")), -1);
    EXPECT_EQ(TDatosCar::LetraRetTipo(7), QStringLiteral("F"));
}

// With collections distributed by bank the two bank boxes give BCOID and BCOID2 (an unknown code
// none, without a message); otherwise the banks are left as they were.
TEST_F(DatosCarRules, ConceptBanksOnlyWithDistributionByBank)
{
    for (const bool distribuir : {false, true}) {
        SCOPED_TRACE(distribuir);
        setSetting(QStringLiteral("GCHKDISTRIBUIRCONCXBCO_SP"), distribuir ? QStringLiteral("S") : QStringLiteral("N"));
        testsupport::FormaPrueba f(TDatosCar::FormaConceptos);
        f.cajas[QStringLiteral("EdBanco1")] = QStringLiteral("00");
        f.cajas[QStringLiteral("EdBanco2")] = QStringLiteral("NOHAY");
        const QString codigo = distribuir ? QStringLiteral("DB1") : QStringLiteral("DB0");
        nuevoConcepto(f, codigo);
        grabar(conceptos());
        EXPECT_TRUE(dialogs().noMessages());
        EXPECT_EQ(valor(QStringLiteral("SELECT BCOID FROM CONCEPTO WHERE CODIGO = :P0"), {codigo}).toString(),
                  distribuir ? QStringLiteral("1") : QString());
        EXPECT_FALSE(valor(QStringLiteral("SELECT BCOID2 FROM CONCEPTO WHERE CODIGO = :P0"), {codigo}).isValid());
    }
}

// An edit of a concept another user removed meanwhile is undone and reported; no extension row
// is written for it.
TEST_F(DatosCarRules, ConceptEditMeetingAnotherUsersChange)
{
    const QString id = insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"),
                                {QStringLiteral("CODIGO"), QStringLiteral("TIPOIE"), QStringLiteral("GRUPOCONCEPTOID")},
                                {QStringLiteral("OTRO"), QStringLiteral("I"), 1});
    testsupport::FormaPrueba f(TDatosCar::FormaConceptos);
    f.cajas[QStringLiteral("EdGrupCon")] = QStringLiteral("00");
    f.cajas[QStringLiteral("EdConMora")] = QStringLiteral("MOR");
    db::DataSet& ds = conceptos();
    ASSERT_TRUE(ds.locate(QStringLiteral("CONCID"), id.toInt()));
    ds.edit();
    ds.field(QStringLiteral("DESCRIP")).setValue(QStringLiteral("CAMBIADO"));
    {
        db::Database otra;
        otra.open(testsupport::FreshDatabases::params(companyPath()));
        otra.execute(QStringLiteral("DELETE FROM CONCEPTO WHERE CONCID = ?"), {id.toInt()});
        otra.close();
    }
    EXPECT_FALSE(grabar(ds));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Plain, QStringLiteral("Los datos han sido modificados por otro usuario")));
    EXPECT_EQ(auditorias(QStringLiteral("El sistema canceló la edición del Concepto OTRO")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONCEPTOSELF WHERE CONCID = :P0"), {id}).toInt(), 0);
}
