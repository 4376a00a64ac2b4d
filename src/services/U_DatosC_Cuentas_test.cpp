#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <QHash>
#include <QSet>
#include <set>

using dialogs::Kind;

namespace {

// Stand-in for the forms that own these datasets: boxes typed by the test, and a record of what
// the save rules asked of the form.
class FormaPrueba : public FormaCuentas {
public:
    QHash<QString, QString> textos;
    QSet<QString> marcados;
    bool listaVisible = true;
    QStringList enfocados, rutinas, paginas;
    QHash<QString, QString> fijados;

    QString Texto(const QString& control) const override { return textos.value(control); }
    void Enfocar(const QString& control) override { enfocados << control; }
    void Actualizar(const QString& rutina) override { rutinas << rutina; }
    bool Marcado(const QString& control) const override { return marcados.contains(control); }
    void FijarTexto(const QString& control, const QString& texto) override { fijados[control] = texto; }
    void MostrarPagina(const QString& pagina) override { paginas << pagina; }
    bool ListaVisible() const override { return listaVisible; }
};

class DatosCuentasTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
    }

    db::DataSet& abrir(db::DataSet& ds, const QString& sql)
    {
        ds.close();
        ds.setCommandText(sql);
        ds.open();
        return ds;
    }
    db::DataSet& plan()
    {
        return abrir(DatosC().TPlanCuentas, QStringLiteral("SELECT * FROM PLANCUENTAS ORDER BY CODIGO"));
    }

    QVariant valor(const QString& sql, const QVariantList& params = {}) { return testsupport::valor(sql, params); }
    int contar(const QString& sql, const QVariantList& params = {}) { return valor(sql, params).toInt(); }
    int pucId(const QString& codigo)
    {
        return contar(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = :P0"), {codigo});
    }
    bool existeCuenta(const QString& codigo)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM PLANCUENTAS WHERE CODIGO = :P0"), {codigo}) > 0;
    }
    int insertarId(const QString& sql, const QVariantList& params)
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(sql);
        for (int i = 0; i < params.size(); ++i)
            q.setParam(QStringLiteral("P%1").arg(i), params[i]);
        q.execute();
        return q.field(0).asInteger();
    }

    // Audit texts in order, without the branch mark.
    QStringList auditoria()
    {
        QStringList out;
        db::Query q(&DatosC().BDLog);
        q.setSql(QStringLiteral("SELECT DOCUMENTO FROM LOGAUDI ORDER BY LOGAUDIID"));
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asString().remove(QStringLiteral(" Suc.:01"));
        q.close();
        return out;
    }

    // A new account posted through the dataset; the save always ends the post silently.
    void nuevaCuenta(const QString& codigo, const QString& retTipo = QStringLiteral("N"),
                     const QString& manejaTerc = QStringLiteral("N"))
    {
        db::DataSet& ds = DatosC().TPlanCuentas;
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setAsString(codigo);
        ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("CUENTA ") + codigo);
        ds.field(QStringLiteral("RETTIPO")).setAsString(retTipo);
        ds.field(QStringLiteral("MANEJATERC")).setAsString(manejaTerc);
        EXPECT_THROW(ds.post(), db::Abort);
    }

    FormaPrueba forma;
};

// ------------------------------------------------------------------ code structure

TEST(CuentasCodigo, LongitudYCuentaMayor)
{
    struct Caso {
        const char* codigo;
        bool longitudValida;
    };
    const Caso longitudes[] = {
        {"1", true}, {"11", true}, {"110", false}, {"1105", true}, {"11050", false}, {"110505", true},
        {"1105051", true}, {"11050501", true}, {"11050501020304", true}, {"110505010203045", false},
    };
    for (const Caso& c : longitudes)
        EXPECT_EQ(DatosCuentas::LongitudCuentaValida(QString::fromLatin1(c.codigo)), c.longitudValida) << c.codigo;

    const std::set<QString> existentes{QStringLiteral("1105050")};
    const auto existe = [&](const QString& c) { return existentes.count(c) > 0; };
    const std::pair<const char*, const char*> mayores[] = {
        {"110505.01", "110505"},  // auxiliary: the part before the point
        {"110505.01.02", "110505"},
        {"11050501", "1105050"},  // its first seven digits exist
        {"11050601", "110506"},   // else its first six
        {"1105", "11"},
        {"110505", "1105"},
        {"11", "1"},
        {"1", ""},
    };
    for (const auto& [codigo, mayor] : mayores)
        EXPECT_EQ(DatosCuentas::CtaMayor(QString::fromLatin1(codigo), existe), QString::fromLatin1(mayor)) << codigo;

    const std::pair<const char*, const char*> siguientes[] = {
        {"110505.02", "110505.03"}, {"110505.09", "110505.10"}, {"110505.99", "110505.00"},
        {"110505.009", "110505.010"}, {"110505.0A", ""}, {"110505.", ""},
    };
    for (const auto& [ultimo, siguiente] : siguientes)
        EXPECT_EQ(DatosCuentas::SiguienteAuxiliar(QString::fromLatin1(ultimo)), QString::fromLatin1(siguiente)) << ultimo;
}

// Each code posted in turn: refusals leave nothing behind, accepted codes are stored with their
// companion row and audit (a later case may need an earlier one as its parent).
TEST_F(DatosCuentasTest, EstructuraDelCodigoAlGrabar)
{
    patron::FormaRegistrada registrada(QStringLiteral("TPlanCuentas"), forma);
    plan();
    struct Caso {
        const char* codigo;
        const char* rechazo;  // nullptr: stored
        const char* retTipo = "N";
        const char* manejaTerc = "N";
    };
    const Caso casos[] = {
        {"", "Debe asignar un Código a la Cuenta"},
        {"110505.", "Código de Cuenta no Valido."},
        {"110", "Longitud de Cuenta no Valido. Máximo 14 y Múltiplo de 2"},
        {"11050", "Longitud de Cuenta no Valido. Máximo 14 y Múltiplo de 2"},
        {"110505010203045", "Longitud de Cuenta no Valido. Máximo 14 y Múltiplo de 2"},
        {"1906", "No Existe Cuenta Mayor para esta Cuenta"},
        {"119999.01", "No Existe Cuenta Mayor para esta Cuenta"},
        {"11050601", "No Existe Cuenta Mayor para esta Cuenta"},
        {"1106", nullptr},
        {"1105051", nullptr},
        {"11050511", nullptr},  // parent 1105051
        {"11050599", nullptr},  // 1105059 missing: parent 110505
        {"110505.05", nullptr},
        {"236540.02", "Cuenta Tipo Retención no se puede dividir en Terceros!!!", "R", "S"},
        {"236540.03", nullptr, "R", "N"},
    };
    for (const Caso& c : casos) {
        const QString codigo = QString::fromLatin1(c.codigo);
        SCOPED_TRACE(c.codigo);
        dialogs().clear();
        forma.enfocados.clear();
        nuevaCuenta(codigo, QString::fromLatin1(c.retTipo), QString::fromLatin1(c.manejaTerc));
        db::DataSet& ds = DatosC().TPlanCuentas;
        if (c.rechazo) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
            EXPECT_EQ(ds.state(), db::DataSetState::Insert);  // the user's values stay to be corrected
            EXPECT_EQ(ds.field(QStringLiteral("CODIGO")).asString(), codigo);
            EXPECT_EQ(forma.enfocados.value(0), QString::fromLatin1(c.manejaTerc[0] == 'S' ? "chkManTer" : "EdCampo1"));
            ds.cancel();
            if (!codigo.isEmpty()) {
                EXPECT_FALSE(existeCuenta(codigo));
            }
        } else {
            EXPECT_TRUE(dialogs().noMessages());
            EXPECT_TRUE(existeCuenta(codigo));
            EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PLANCUENTASSELF WHERE PUCID = :P0"), {pucId(codigo)}), 1);
            EXPECT_EQ(auditoria().value(auditoria().size() - 1), QStringLiteral("Insertar Cuenta No. ") + codigo);
        }
    }

    // A code that exists already passes the structure checks; the database refuses it.
    dialogs().clear();
    forma.enfocados.clear();
    const int registros = int(auditoria().size());
    nuevaCuenta(QStringLiteral("110505.01"));
    EXPECT_TRUE(dialogs().shown(Kind::Error, QStringLiteral("Registro ya Existente")));
    EXPECT_EQ(forma.enfocados, QStringList{QStringLiteral("EdCampo1")});
    EXPECT_EQ(auditoria().size(), registros);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PLANCUENTASSELF WHERE PUCID = :P0"), {pucId(QStringLiteral("110505.01"))}), 0);
}

TEST_F(DatosCuentasTest, CuentaNuevaEscribeSuFilaCompaneraYConceptos)
{
    setSetting(QStringLiteral("GMANAREA"), QStringLiteral("S"));
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("INSERT INTO AREAD (CODAREAD, NOMAREAD) VALUES (?, ?)"), {QStringLiteral("ADM"), QStringLiteral("ADMON")});
    bd.execute(QStringLiteral("INSERT INTO CENTROS (NRO, DESCRIP) VALUES (?, ?)"), {QStringLiteral("10"), QStringLiteral("VENTAS")});
    bd.execute(QStringLiteral("INSERT INTO CONCDIAN (CODIGO, NOMBRE) VALUES (?, ?)"), {QStringLiteral("5001"), QStringLiteral("PAGOS")});
    bd.execute(QStringLiteral("INSERT INTO CONCEPTONIIF (CODIGO, NOMBRE) VALUES (?, ?)"), {QStringLiteral("EF01"), QStringLiteral("EFECTIVO")});
    bd.execute(QStringLiteral("INSERT INTO CONCEPTOSARLAFT (CODIGO, NOMBRE) VALUES (?, ?)"), {QStringLiteral("S1"), QStringLiteral("CAJA")});

    forma.textos = {
        {QStringLiteral("EdDepDB"), QStringLiteral("513530.01")},  {QStringLiteral("EdDepDBCC"), QStringLiteral("10")},
        {QStringLiteral("EdDepCR"), QStringLiteral("110505.01")},  {QStringLiteral("EdCTACRNIIF"), QStringLiteral(" 111005.01 ")},
        {QStringLiteral("EdDepCRCC"), QStringLiteral("00")},       {QStringLiteral("EdVidaUtil"), QStringLiteral("60")},
        {QStringLiteral("EdtNiifVida"), QStringLiteral("")},       {QStringLiteral("EdtSalvaLocal"), QStringLiteral("1500.5")},
        {QStringLiteral("EdtSalvaNiif"), QStringLiteral("20")},    {QStringLiteral("Edcierrecos"), QStringLiteral("360505")},
        {QStringLiteral("edcierreCR"), QStringLiteral("310505.01")}, {QStringLiteral("EdAread"), QStringLiteral("ADM")},
        {QStringLiteral("Edterpago"), QStringLiteral("79123456")}, {QStringLiteral("EdConcdian"), QStringLiteral("5001")},
        {QStringLiteral("EdConceptoNIIF"), QStringLiteral("EF01")}, {QStringLiteral("EdConceSarlaft"), QStringLiteral("S1")},
        {QStringLiteral("eddian"), QStringLiteral("NOEXISTE")},  // read only for accounts without a point
    };
    forma.marcados = {QStringLiteral("ChkRetenciones")};
    patron::FormaRegistrada registrada(QStringLiteral("TPlanCuentas"), forma);
    plan();
    nuevaCuenta(QStringLiteral("110505.02"));
    ASSERT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();

    const int id = pucId(QStringLiteral("110505.02"));
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT S.*, P.CONCDIANID, P.CONCEPTONIIFID, P.CONCISARLAFTID, P.RETENCIONES "
                            "FROM PLANCUENTASSELF S JOIN PLANCUENTAS P ON P.PUCID = S.PUCID WHERE S.PUCID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    ASSERT_FALSE(q.eof());
    const auto id_ = [&](const char* sql, const QString& v) { return contar(QString::fromLatin1(sql), {v}); };
    EXPECT_EQ(q.field(QStringLiteral("DEPDB")).asInteger(), pucId(QStringLiteral("513530.01")));
    EXPECT_EQ(q.field(QStringLiteral("DEPDBCC")).asInteger(), id_("SELECT CENID FROM CENTROS WHERE NRO = :P0", QStringLiteral("10")));
    EXPECT_EQ(q.field(QStringLiteral("DEPCR")).asInteger(), pucId(QStringLiteral("110505.01")));
    EXPECT_EQ(q.field(QStringLiteral("DEPCRNIIF")).asInteger(), pucId(QStringLiteral("111005.01")));
    EXPECT_EQ(q.field(QStringLiteral("DEPCRCC")).asInteger(), 1);
    EXPECT_EQ(q.field(QStringLiteral("VIDAUTIL")).asInteger(), 60);
    EXPECT_TRUE(q.field(QStringLiteral("NIIFVIDAUTIL")).isNull());
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("SALVLOCAL")).asFloat(), 1500.5);
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("SALVNIIF")).asFloat(), 20);
    EXPECT_EQ(q.field(QStringLiteral("CIERRECOST")).asInteger(), pucId(QStringLiteral("360505")));
    EXPECT_EQ(q.field(QStringLiteral("CIERRECR")).asInteger(), pucId(QStringLiteral("310505.01")));
    EXPECT_EQ(q.field(QStringLiteral("AREADID")).asInteger(),
              id_("SELECT AREADID FROM AREAD WHERE CODAREAD = :P0", QStringLiteral("ADM")));
    EXPECT_EQ(q.field(QStringLiteral("TERPAGOID")).asInteger(),
              id_("SELECT TERID FROM TERCEROS WHERE NIT = :P0", QStringLiteral("79123456")));
    for (const char* vacio : {"AJUSINFDB", "AJUSINFCR", "AJUSINFDBCC", "AJUSINFCRCC"})
        EXPECT_TRUE(q.field(QString::fromLatin1(vacio)).isNull()) << vacio;
    EXPECT_EQ(q.field(QStringLiteral("CONCDIANID")).asInteger(),
              id_("SELECT CONCDIANID FROM CONCDIAN WHERE CODIGO = :P0", QStringLiteral("5001")));
    EXPECT_EQ(q.field(QStringLiteral("CONCEPTONIIFID")).asInteger(),
              id_("SELECT CONCEPTONIIFID FROM CONCEPTONIIF WHERE CODIGO = :P0", QStringLiteral("EF01")));
    EXPECT_EQ(q.field(QStringLiteral("CONCISARLAFTID")).asInteger(),
              id_("SELECT CONCISARLAFTID FROM CONCEPTOSARLAFT WHERE CODIGO = :P0", QStringLiteral("S1")));
    EXPECT_EQ(q.field(QStringLiteral("RETENCIONES")).asString(), QStringLiteral("S"));
    q.close();
    EXPECT_EQ(forma.rutinas, (QStringList{QStringLiteral("Actualizarcmb"), QStringLiteral("Actualizalockup")}));
}

// Every related code typed on the form is checked before anything is written; the change of an
// auxiliary account is refused with the box's own message and focus.
TEST_F(DatosCuentasTest, CodigosRelacionadosRechazados)
{
    setSetting(QStringLiteral("GMANAREA"), QStringLiteral("S"));
    patron::FormaRegistrada registrada(QStringLiteral("TPlanCuentas"), forma);
    struct Caso {
        const char* cuenta;
        const char* caja;
        const char* texto;
        const char* mensaje;
        bool paginaDepreciacion;
    };
    const Caso casos[] = {
        {"110505.01", "EdDepDB", "999999.99", "Cuenta Débito de Depreciación/Amortización NO EXISTE!!!", true},
        {"110505.01", "EdDepDB", "110505", "Cuenta Débito de Depreciación/Amortización dede ser Auxiliar!!!", true},
        {"110505.01", "EdDepDB", "110505.01", "Cuenta Débito de Depreciación/Amortización no valida!!!", true},
        {"110505.01", "EdDepDBCC", "99", "Centro de Costos Cuenta Depreciación/Amortización Débito NO EXISTE!!!", true},
        {"110505.01", "EdDepCR", "110505.01", "Cuenta Crédito de Depreciación/Amortización no valida!!!", true},
        {"110505.01", "EdCTACRNIIF", "1105", "Cuenta Crédito de Depreciación/Amortización dede ser Auxiliar!!!", true},
        {"110505.01", "EdCTACRNIIF", "110505.01", "Cuenta Crédito NIIF de Depreciación/Amortización no valida!!!", true},
        {"110505.01", "EdDepCRCC", "99", "Centro de Costos Cuenta Depreciación/Amortización Crédito NO EXISTE!!!", true},
        {"110505.01", "Edcierrecos", "9999", "Cuenta de Cierre Débito NO EXISTE!!!", true},
        {"110505.01", "edcierreCR", "9999", "Cuenta de Cierre Crédito NO EXISTE!!!", true},
        {"110505.01", "EdConcdian", "ZZ", "Concepto DIAN NO EXISTE!!!", false},
        {"1105", "eddian", "ZZ", "Concepto DIAN NO EXISTE!!!", false},
        {"110505.01", "EdConceptoNIIF", "ZZ", "Concepto NIIF NO EXISTE!!!", false},
        {"110505.01", "EdConceSarlaft", "ZZ", "Concepto SARLAFT NO EXISTE!!!", false},
        {"110505.01", "EdAread", "ZZ", "Area Administrativa NO EXISTE!!!", false},
        {"110505.01", "Edterpago", "1", "Tercero para Pago NO EXISTE!!!", false},
    };
    db::DataSet& ds = plan();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.caja) + " " + c.texto);
        dialogs().clear();
        forma.enfocados.clear();
        forma.paginas.clear();
        forma.textos = {{QString::fromLatin1(c.caja), QString::fromLatin1(c.texto)}};
        ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QString::fromLatin1(c.cuenta)));
        ds.edit();
        ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("CAMBIADO"));
        EXPECT_THROW(ds.post(), db::Abort);
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
        EXPECT_EQ(forma.enfocados, QStringList{QString::fromLatin1(c.caja)});
        EXPECT_EQ(forma.paginas,
                  c.paginaDepreciacion ? QStringList{QStringLiteral(" Depreciación")} : QStringList());
        EXPECT_EQ(ds.state(), db::DataSetState::Edit);
        ds.cancel();
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PLANCUENTASSELF")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PLANCUENTAS WHERE NOMBRE = :P0"), {QStringLiteral("CAMBIADO")}), 0);
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(DatosCuentasTest, CambioDeCuentaAuditadoYAplicado)
{
    patron::FormaRegistrada registrada(QStringLiteral("TPlanCuentas"), forma);
    forma.textos = {{QStringLiteral("Edterpago"), QStringLiteral("79123456")}};
    db::DataSet& ds = plan();
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("130505.01")));
    ds.edit();
    EXPECT_EQ(DatosC().ManejaTercAnterior, QStringLiteral("S"));
    const int id = pucId(QStringLiteral("130505.01"));
    ds.field(QStringLiteral("CODIGO")).setAsString(QStringLiteral("130505.02"));
    ds.field(QStringLiteral("MANEJATERC")).setAsString(QStringLiteral("N"));
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("CLIENTES -- NACIONALES"));
    ds.post();
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();
    EXPECT_EQ(auditoria(), (QStringList{QStringLiteral("Cambia Código de Cuenta 130505.01 a 130505.02"),
                                        QStringLiteral("Cambia Manejo de terceros a N en Cuenta 130505.02"),
                                        QStringLiteral("Edita Cuenta No. 130505.02")}));
    EXPECT_EQ(pucId(QStringLiteral("130505.02")), id);
    EXPECT_EQ(valor(QStringLiteral("SELECT MANEJATERC FROM PLANCUENTAS WHERE PUCID = :P0"), {id}).toString(), QStringLiteral("N"));
    // Text fields are cleaned of comment markers before they are stored.
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM PLANCUENTAS WHERE PUCID = :P0"), {id}).toString().trimmed(),
              QStringLiteral("CLIENTES  NACIONALES"));
    EXPECT_EQ(contar(QStringLiteral("SELECT TERPAGOID FROM PLANCUENTASSELF WHERE PUCID = :P0"), {id}),
              contar(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = :P0"), {QStringLiteral("79123456")}));
}

// The companion row is written before the dataset's own apply, so it keeps its values when the
// apply then loses against another workstation.
TEST_F(DatosCuentasTest, ConflictoAlAplicarConservaLaFilaCompanera)
{
    patron::FormaRegistrada registrada(QStringLiteral("TPlanCuentas"), forma);
    forma.textos = {{QStringLiteral("Edterpago"), QStringLiteral("79123456")}};
    db::DataSet& ds = plan();
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("110505.01")));
    const int id = pucId(QStringLiteral("110505.01"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE PLANCUENTAS SET NOMBRE = ? WHERE PUCID = ?"),
                              {QStringLiteral("OTRA ESTACION"), id});
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("MIA"));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Plain, QStringLiteral("Los datos han sido modificados por otro usuario")));
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString().trimmed(), QStringLiteral("OTRA ESTACION"));
    EXPECT_EQ(contar(QStringLiteral("SELECT TERPAGOID FROM PLANCUENTASSELF WHERE PUCID = :P0"), {id}),
              contar(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = :P0"), {QStringLiteral("79123456")}));
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(DatosCuentasTest, CodigoPropuestoYValoresIniciales)
{
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("INSERT INTO PLANCUENTAS (CODIGO, NOMBRE) VALUES (?, ?)"), {QStringLiteral("110505.02"), QStringLiteral("X")});
    bd.execute(QStringLiteral("INSERT INTO PLANCUENTAS (CODIGO, NOMBRE) VALUES (?, ?)"), {QStringLiteral("110510"), QStringLiteral("X")});
    bd.execute(QStringLiteral("INSERT INTO PLANCUENTAS (CODIGO, NOMBRE) VALUES (?, ?)"), {QStringLiteral("15"), QStringLiteral("X")});
    bd.execute(QStringLiteral("INSERT INTO PLANCUENTAS (CODIGO, NOMBRE) VALUES (?, ?)"), {QStringLiteral("413595.99"), QStringLiteral("X")});
    bd.execute(QStringLiteral("INSERT INTO PLANCUENTAS (CODIGO, NOMBRE) VALUES (?, ?)"), {QStringLiteral("513530.0A"), QStringLiteral("X")});
    struct Caso {
        const char* actual;
        const char* propuesta;
        const char* tipoSal;
    };
    const Caso casos[] = {
        {"110505", "110505.03", "C"},     // after .01 and .02
        {"110505.01", "110505.03", "C"},  // an auxiliary proposes past the greatest of its parent
        {"110510", "110510.01", "C"},     // no auxiliary yet
        {"1105", "1105", "C"},            // short codes are proposed as they are
        {"15", "15", "C"},
        {"13", "13", "N"},
        {"413595", "413595.00", "N"},     // the width of the suffix does not grow
        {"513530", "", "N"},              // last suffix not a number: no proposal
    };
    db::DataSet& ds = plan();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.actual);
        ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QString::fromLatin1(c.actual)));
        ds.insert();
        EXPECT_EQ(DatosC().CodigoBaseInsertar, QString::fromLatin1(c.actual));
        EXPECT_EQ(ds.field(QStringLiteral("CODIGO")).asString(), QString::fromLatin1(c.propuesta));
        EXPECT_EQ(ds.field(QStringLiteral("TIPOSAL")).asString(), QString::fromLatin1(c.tipoSal));
        EXPECT_EQ(ds.field(QStringLiteral("MANEJATERC")).asString(), QStringLiteral("N"));
        EXPECT_EQ(ds.field(QStringLiteral("RETTIPO")).asString(), QStringLiteral("N"));
        EXPECT_EQ(ds.field(QStringLiteral("TIPOC")).asString(), QStringLiteral("A"));
        ds.cancel();
    }
}

TEST_F(DatosCuentasTest, EliminarCuentaConSubcuentasOMovimiento)
{
    patron::FormaRegistrada registrada(QStringLiteral("TPlanCuentas"), forma);
    const int movId = insertarId(QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO) "
                                                "VALUES (1, :P0, :P1, :P2) RETURNING MOVID"),
                                 {QStringLiteral("CC"), QStringLiteral("01"), QStringLiteral("001")});
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID) VALUES (?, ?)"),
                              {movId, pucId(QStringLiteral("110505.01"))});
    db::DataSet& ds = plan();

    // A parent account with sub-accounts.
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("1105")));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Cuenta"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Cuenta Mayor con Subdivisiones No se puede Eliminar!!!")));
    EXPECT_TRUE(existeCuenta(QStringLiteral("1105")));
    EXPECT_TRUE(auditoria().isEmpty());

    // No keeps the row without a record.
    dialogs().clear();
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("513530.01")));
    dialogs().answerConfirm(false, QStringLiteral("Eliminar Cuenta"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_TRUE(existeCuenta(QStringLiteral("513530.01")));
    EXPECT_TRUE(auditoria().isEmpty());

    // An account that voucher lines use: the database refuses and names the table.
    dialogs().clear();
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("110505.01")));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Cuenta"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Cuenta tiene movimiento en la tabla DEMOVI. No se puede Eliminar!!!")));
    EXPECT_TRUE(existeCuenta(QStringLiteral("110505.01")));
    EXPECT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("110505.01")));  // shown again
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("Borrar Cuenta No. 110505.01")});

    // A free auxiliary goes, with its companion row.
    dialogs().clear();
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO PLANCUENTASSELF (PUCID) VALUES (?)"), {pucId(QStringLiteral("513530.01"))});
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("513530.01")));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Cuenta"));
    ds.remove();
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_FALSE(existeCuenta(QStringLiteral("513530.01")));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PLANCUENTASSELF")), 0);
}

TEST_F(DatosCuentasTest, CamposDeLaListaSoloConLaListaVisible)
{
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("INSERT INTO CONCEPTONIIF (CODIGO, NOMBRE) VALUES (?, ?)"), {QStringLiteral("EF01"), QStringLiteral("EFECTIVO")});
    bd.execute(QStringLiteral("UPDATE PLANCUENTAS SET TIPOC = \"N\", TIPOSAL = \"N\", CONCEPTONIIFID = "
                              "(SELECT CONCEPTONIIFID FROM CONCEPTONIIF) WHERE CODIGO = ?"), {QStringLiteral("110505.01")});
    bd.execute(QStringLiteral("UPDATE PLANCUENTAS SET TIPOC = \"F\" WHERE CODIGO = ?"), {QStringLiteral("1105")});
    patron::FormaRegistrada registrada(QStringLiteral("TPlanCuentas"), forma);
    struct Caso {
        const char* codigo;
        const char* tipo;
        const char* corriente;
        const char* concepto;
    };
    const Caso casos[] = {
        {"110505.01", "NIIF", "NO CORRIENTE", "EFECTIVO"},
        {"1105", "2649", "CORRIENTE", ""},
        {"3105", "Ambas", "NO APLICA", ""},
    };
    db::DataSet& ds = plan();
    for (const Caso& c : casos) {
        ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QString::fromLatin1(c.codigo)));
        EXPECT_EQ(ds.field(QStringLiteral("Tipo")).asString(), QString::fromLatin1(c.tipo)) << c.codigo;
        EXPECT_EQ(ds.field(QStringLiteral("Corriente")).asString(), QString::fromLatin1(c.corriente)) << c.codigo;
        EXPECT_EQ(ds.field(QStringLiteral("DeconceptoNIIF")).asString(), QString::fromLatin1(c.concepto)) << c.codigo;
    }
    forma.listaVisible = false;
    plan();
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("110505.01")));
    EXPECT_TRUE(ds.field(QStringLiteral("DeconceptoNIIF")).asString().isEmpty());
    EXPECT_TRUE(ds.field(QStringLiteral("Tipo")).asString().isEmpty());
}

// ------------------------------------------------------------------ concepts and notes

TEST_F(DatosCuentasTest, ConceptoDianObligaCodigoYNoSeEliminaEnUso)
{
    patron::FormaRegistrada registrada(QStringLiteral("TConcDian"), forma);
    db::DataSet& ds = abrir(DatosC().TConcdian, QStringLiteral("SELECT * FROM CONCDIAN ORDER BY CODIGO"));
    ds.append();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("SIN CODIGO"));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar un Código al Concepto")));
    EXPECT_EQ(forma.enfocados, QStringList{QStringLiteral("EdCampo1")});
    dialogs().clear();
    ds.field(QStringLiteral("CODIGO")).setAsString(QStringLiteral("5001"));
    ds.field(QStringLiteral("LITERAL")).setAsString(QStringLiteral("A"));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().noMessages());
    const int id = contar(QStringLiteral("SELECT CONCDIANID FROM CONCDIAN WHERE CODIGO = :P0"), {QStringLiteral("5001")});
    ASSERT_GT(id, 0);
    EXPECT_TRUE(auditoria().isEmpty());

    DatosC().BDActual.execute(QStringLiteral("UPDATE PLANCUENTAS SET CONCDIANID = ? WHERE CODIGO = ?"), {id, QStringLiteral("1105")});
    abrir(ds, QStringLiteral("SELECT * FROM CONCDIAN ORDER BY CODIGO"));
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("5001")));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Concepto Dian."));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Concepto DIAN No se puede Eliminar!!!")));
    EXPECT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("5001")));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONCDIAN WHERE CODIGO = :P0"), {QStringLiteral("5001")}), 1);
}

TEST_F(DatosCuentasTest, NaturalezaSarlaftDesdeElCombo)
{
    patron::FormaRegistrada registrada(QStringLiteral("TConceSARLAFT"), forma);
    db::DataSet& ds = abrir(DatosC().TconceSARLAFT, QStringLiteral("SELECT * FROM CONCEPTOSARLAFT ORDER BY CODIGO"));
    const std::pair<const char*, const char*> casos[] = {{"S1", "Crédito"}, {"S2", ""}, {"S3", "Débito"}};
    for (const auto& [codigo, combo] : casos) {
        SCOPED_TRACE(codigo);
        forma.textos[QStringLiteral("cmbDC")] = QString::fromUtf8(combo);
        forma.fijados.clear();
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setAsString(QString::fromLatin1(codigo));
        EXPECT_THROW(ds.post(), db::Abort);
        EXPECT_TRUE(dialogs().noMessages());
        // The stored nature, and the combo shows the nature of the concept just stored.
        const QVariant naturaleza =
            valor(QStringLiteral("SELECT NATURALEZA FROM CONCEPTOSARLAFT WHERE CODIGO = :P0"), {QString::fromLatin1(codigo)});
        const QString esperada = QString::fromUtf8(combo).left(1) == QStringLiteral("D")   ? QStringLiteral("D")
                                 : QString::fromUtf8(combo).left(1) == QStringLiteral("C") ? QStringLiteral("C")
                                                                                           : QString();
        EXPECT_EQ(naturaleza.isNull(), esperada.isEmpty());
        EXPECT_EQ(naturaleza.toString(), esperada);
        EXPECT_EQ(forma.fijados.value(QStringLiteral("cmbDC"), QStringLiteral("(sin fijar)")), QString::fromUtf8(combo));
    }
    ds.append();
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar un Código al Concepto")));
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(DatosCuentasTest, ConceptoNiifCodigoUnicoYAuditoria)
{
    patron::FormaRegistrada registrada(QStringLiteral("TGrupoConNIIF"), forma);
    db::DataSet& ds = abrir(DatosC().TGrupoConNIIF, QStringLiteral("SELECT * FROM CONCEPTONIIF ORDER BY CODIGO"));
    const auto nuevo = [&](const QString& codigo, const QString& nombre) {
        dialogs().clear();
        forma.enfocados.clear();
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setAsString(codigo);
        ds.field(QStringLiteral("NOMBRE")).setAsString(nombre);
        EXPECT_THROW(ds.post(), db::Abort);
    };
    nuevo(QString(), QStringLiteral("X"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Código es un dato obligatorio")));
    EXPECT_EQ(forma.enfocados, QStringList{QStringLiteral("EdCampo1")});
    ds.cancel();
    nuevo(QStringLiteral("EF01"), QString());
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La descripción es un dato obligatorio")));
    EXPECT_EQ(forma.enfocados, QStringList{QStringLiteral("DBNOMBRE")});
    ds.cancel();

    nuevo(QStringLiteral("EF01"), QStringLiteral("EFECTIVO"));
    EXPECT_TRUE(dialogs().noMessages());
    const int id = contar(QStringLiteral("SELECT CONCEPTONIIFID FROM CONCEPTONIIF WHERE CODIGO = :P0"), {QStringLiteral("EF01")});
    EXPECT_EQ(ds.field(QStringLiteral("CONCEPTONIIFID")).asInteger(), id);
    nuevo(QStringLiteral("EF01"), QStringLiteral("OTRO"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El codigo ya Existe")));
    ds.cancel();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONCEPTONIIF")), 1);

    abrir(ds, QStringLiteral("SELECT * FROM CONCEPTONIIF ORDER BY CODIGO"));
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("EFECTIVO Y EQUIVALENTES"));
    ds.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM CONCEPTONIIF WHERE CONCEPTONIIFID = :P0"), {id}).toString(),
              QStringLiteral("EFECTIVO Y EQUIVALENTES"));
    EXPECT_EQ(auditoria(), (QStringList{QStringLiteral("Insertar Grupo de conceptos NIIF EF01"),
                                        QStringLiteral("Se edito el Grupo de conceptos NIIF EF01"),
                                        QStringLiteral("Se edito el Grupo de conceptos con Codigo. EF01")}));

    // A concept in use: the refused delete shows nothing and the list is reloaded.
    DatosC().BDActual.execute(QStringLiteral("UPDATE PLANCUENTAS SET CONCEPTONIIFID = ? WHERE CODIGO = ?"), {id, QStringLiteral("1105")});
    dialogs().clear();
    forma.rutinas.clear();
    dialogs().answerConfirm(true, QStringLiteral("Esta seguro de eliminar el Grupo de Conceptos"));
    ds.remove();
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(forma.rutinas, QStringList{QStringLiteral("ConsxDef")});
    EXPECT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("EF01")));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONCEPTONIIF")), 1);
}

TEST_F(DatosCuentasTest, NotaNiifConConceptoOpcional)
{
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO CONCEPTONIIF (CODIGO, NOMBRE) VALUES (?, ?)"),
                              {QStringLiteral("EF01"), QStringLiteral("EFECTIVO")});
    patron::FormaRegistrada registrada(QStringLiteral("TNotasNIIF"), forma);
    db::DataSet& ds = abrir(DatosC().TNotasNIIF, QStringLiteral("SELECT * FROM NOTASNIIF ORDER BY CODIGO"));
    struct Caso {
        const char* codigo;
        const char* concepto;
        bool aceptada;
    };
    const Caso casos[] = {{"1", "", true}, {"2", "NOEXISTE", false}, {"3", "EF01", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogs().clear();
        forma.enfocados.clear();
        forma.textos[QStringLiteral("EdConceptoNIIF")] = QString::fromLatin1(c.concepto);
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setAsString(QString::fromLatin1(c.codigo));
        ds.field(QStringLiteral("CONTENIDO")).setAsString(QStringLiteral("Revelación de la nota"));
        EXPECT_THROW(ds.post(), db::Abort);
        const int filas = contar(QStringLiteral("SELECT COUNT(*) FROM NOTASNIIF WHERE CODIGO = :P0"), {QString::fromLatin1(c.codigo)});
        if (c.aceptada) {
            EXPECT_TRUE(dialogs().noMessages());
            EXPECT_EQ(filas, 1);
        } else {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Concepto NIIF NO EXISTE!!!")));
            EXPECT_EQ(forma.enfocados, QStringList{QStringLiteral("EdConceptoNIIF")});
            EXPECT_EQ(filas, 0);
            ds.cancel();
        }
    }
    EXPECT_TRUE(valor(QStringLiteral("SELECT CONCEPTONIIFID FROM NOTASNIIF WHERE CODIGO = :P0"), {QStringLiteral("1")}).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCEPTONIIFID FROM NOTASNIIF WHERE CODIGO = :P0"), {QStringLiteral("3")}).toInt(),
              contar(QStringLiteral("SELECT CONCEPTONIIFID FROM CONCEPTONIIF")));
    EXPECT_EQ(auditoria(), (QStringList{QStringLiteral("Insertar Nota NIIF No. 1"), QStringLiteral("Insertar Nota NIIF No. 3")}));

    // Delete: confirmed, no record of it.
    abrir(ds, QStringLiteral("SELECT * FROM NOTASNIIF ORDER BY CODIGO"));
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), QStringLiteral("1")));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Nota"));
    ds.remove();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NOTASNIIF")), 1);
    EXPECT_EQ(auditoria().size(), 2);
}

} // namespace
