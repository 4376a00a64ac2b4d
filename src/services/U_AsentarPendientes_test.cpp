#include "services/U_AsentarPendientes.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "db/Error.h"
#include "dialogs/Warnings.h"

#include <QFile>
#include <set>

using dialogs::Kind;
namespace ap = asentarpendientes;

using testsupport::insertar;
using testsupport::auditorias;

namespace {



bool asentado(const QString& tabla, const QString& llave, const QString& id)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FECASENT FROM ") + tabla + QStringLiteral(" WHERE ") + llave
             + QStringLiteral(" = :ID"));
    q.setParam(QStringLiteral("ID"), id.toLongLong());
    q.open();
    const bool r = !q.field(0).isNull();
    q.close();
    return r;
}

// A voucher's lines as "C90 D100", sorted.
QString lineasDe(const QString& movid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT TIPOCD, VALORTRA FROM DEMOVI WHERE MOVID = :ID ORDER BY TIPOCD, VALORTRA"));
    q.setParam(QStringLiteral("ID"), movid.toLongLong());
    QStringList r;
    for (q.open(); !q.eof(); q.next())
        r << q.field(0).asString() + QString::number(q.field(1).asFloat());
    q.close();
    return r.join(' ');
}

QDateTime dia(int d, int m = 3)
{
    return QDate(2026, m, d).startOfDay();
}

QStringList log()
{
    return dialogs::warnings().lines();
}

} // namespace

class AsentarPendientes : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        TGlobalC& g = GlobalC();
        g.NombreUsuario = QStringLiteral("ADMIN");
        g.PeriodoActual = QStringLiteral("03");
        g.AnoFiscal = 2026;
        g.BloqueoContabilidad = g.BloqueoCartera = g.BloqueoTesoreria = QStringLiteral("00");
    }

    void TearDown() override
    {
        GlobalC().Motores = {};
        ap::enlaces() = {};
        ServicesFixture::TearDown();
    }

    // Runs the entry answering the period dialog and the confirmation.
    void ejecutar(ap::Tipo tipo, int opcion, bool confirmar = true)
    {
        if (opcion != ap::Cancelado)
            dialogs().answerConfirm(confirmar);
        ap::Ejecutar(tipo, [&](const QString& titulo) {
            titulos << titulo;
            return opcion;
        });
        dialogs().verifyAllAnswered();
    }

    // Stand-in engines of the document modules: they stamp the row inside the caller's transaction
    // and refuse (with their own reason) or fail when told to.
    void motoresDeCartera()
    {
        auto motor = [this](const char* tabla, const char* llave) {
            return [this, tabla, llave](const QString& id) -> bool {
                orden << id;
                EXPECT_TRUE(DatosC().BDActual.inTransaction(GlobalC().TD2.id));
                DatosC().BDActual.execute(QStringLiteral("UPDATE ") + QLatin1String(tabla)
                                              + QStringLiteral(" SET FECASENT = CURRENT_TIMESTAMP WHERE ")
                                              + QLatin1String(llave) + QStringLiteral(" = ?"),
                                          {id.toLongLong()});
                if (errores.count(id))
                    throw db::Error(errores.at(id));
                if (rechazos.count(id)) {
                    GlobalC().EscribirAdvertencia(QStringLiteral("rechazado ") + id);
                    return false;
                }
                return true;
            };
        };
        TGlobalC::MotoresAsentamiento& m = GlobalC().Motores;
        auto docs = motor("DOCUMENTO", "DOCUID");
        auto recibos = motor("RECIBO", "RECIBOID");
        m.AsentarDocumentoCxC = [docs](const QString& id, bool asentar, bool mensajes) {
            EXPECT_TRUE(asentar);
            EXPECT_FALSE(mensajes);
            return docs(id);
        };
        m.AsentarReciboCaja = [recibos](const QString& id, bool asentar, bool mensajes, bool ultimo) {
            EXPECT_TRUE(asentar && !mensajes && !ultimo);
            return recibos(id);
        };
        m.AsentarComprobanteEgreso = m.AsentarReciboCaja;
    }

    QString documento(const QString& periodo, const QDateTime& fecha, double valor = 100, double descuento = 0,
                      int sucursal = 1)
    {
        return insertar("DOCUMENTO", "DOCUID",
                        {"SUCID", "CODCOMP", "CODPREFIJO", "NUMERO", "TIPOIE", "FECHA", "PERIODO", "VALOR", "DESCUENTO"},
                        {sucursal, "FA", "01", QString::number(++numero), "I", fecha, periodo, valor, descuento});
    }

    QString recibo(const QString& tipoie, double neto, const std::vector<double>& formas)
    {
        const QString id = insertar("RECIBO", "RECIBOID",
                                    {"SUCID", "CODCOMP", "CODPREFIJO", "NUMERO", "TIPOIE", "FECHA", "PERIODO", "NETO"},
                                    {1, tipoie == "I" ? "RC" : "CE", "01", QString::number(++numero), tipoie,
                                     dia(1 + numero % 28), "03", neto});
        for (double f : formas)
            insertar("DERECIFP", "DRECIFPID", {"RECIBOID", "FORMAPAGO", "VALOR"}, {id, "EF", f});
        return id;
    }

    void abona(const QString& reciboid, const QString& docuid)
    {
        const QString cuota = insertar("DEDOCUM", "DEDOCUMID", {"DOCUID", "VALOR", "SALVAL"}, {docuid, 100, 100});
        insertar("DERECIBO", "DRECIBOID", {"RECIBOID", "DEDOCUMID", "VALOR"}, {reciboid, cuota, 100});
    }

    QString voucher(const QDateTime& fecha, double debito, double credito, const QString& periodo = QStringLiteral("03"))
    {
        const QString id = insertar("MOVI", "MOVID", {"SUCID", "CODCOMP", "CODPREFIJO", "NUMERO", "FECHA", "PERIODO", "OBS"},
                                    {1, "CC", "01", QString::number(++numero), fecha, periodo, "PENDIENTE"});
        const QString caja = GlobalC().ConsultarCampo("110505.01", "PLANCUENTAS", "PUCID", "CODIGO");
        const QString ventas = GlobalC().ConsultarCampo("413595.01", "PLANCUENTAS", "PUCID", "CODIGO");
        const QString sql = QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, VALORTRA, TERID, CENID, FUENTERECID) "
                                           "VALUES (?, ?, ?, ?, 1, 1, 1)");
        DatosC().BDActual.execute(sql, {id.toInt(), caja.toInt(), "D", debito});
        DatosC().BDActual.execute(sql, {id.toInt(), ventas.toInt(), "C", credito});
        return id;
    }

    QStringList titulos, orden;
    std::set<QString> rechazos;
    std::map<QString, QString> errores;
    int numero = 0;
};

TEST_F(AsentarPendientes, VouchersPostOneByOneAndTheRefusedOneKeepsItsReason)
{
    const QString v1 = voucher(dia(3), 100, 100);
    const QString v2 = voucher(dia(1), 100, 90);  // unbalanced
    const QString v3 = voucher(dia(2), 50, 50);
    const QString otroPeriodo = voucher(dia(2, 4), 10, 10, QStringLiteral("04"));

    // The voucher list open in the voucher form.
    DatosC().TMovi.setCommandText(QStringLiteral("SELECT * FROM MOVI"));
    DatosC().TMovi.open();

    ejecutar(ap::Tipo::Comprobantes, ap::PeriodoActual);

    // The open list shows the stamps the run wrote.
    ASSERT_TRUE(DatosC().TMovi.locate(QStringLiteral("MOVID"), v1.toInt()));
    EXPECT_FALSE(DatosC().TMovi.field(QStringLiteral("FECASENT")).isNull());
    EXPECT_EQ(titulos, QStringList({"Asentar Pendientes"}));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Confirmation, "Asentar Documentos Pendientes del Periodo Actual?"));
    EXPECT_TRUE(asentado("MOVI", "MOVID", v1));
    EXPECT_TRUE(asentado("MOVI", "MOVID", v3));
    EXPECT_FALSE(asentado("MOVI", "MOVID", v2));
    EXPECT_FALSE(asentado("MOVI", "MOVID", otroPeriodo));
    EXPECT_EQ(lineasDe(v2), QStringLiteral("C90 D100"));
    const QStringList lineas = log();
    ASSERT_FALSE(lineas.isEmpty());
    EXPECT_EQ(lineas.first(), QStringLiteral("Resultado de asentar pendientes:"));
    EXPECT_TRUE(lineas.join('\n').contains("DESBALANCEADO!!!CC 01 2")) << lineas.join('\n').toStdString();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, "Se Produjeron Advertencias al asentar pendientes."));
    EXPECT_TRUE(dialogs().shown(Kind::WarningsFile, dialogs::warnings().path()));
    EXPECT_EQ(auditorias("Asentar Pendientes Contabilidad del Periodo 03"),
              1);
    ASSERT_EQ(dialogs().progresses().size(), 1u);
    const testsupport::ProgressRecord& p = *dialogs().progresses().front();
    EXPECT_EQ(p.message, QStringLiteral("Asentando Comprobantes pendientes ..."));
    EXPECT_EQ(p.item, QStringLiteral("Un momento por favor..."));
    EXPECT_EQ(p.maximum, 3);
    EXPECT_EQ(p.position, 3);
    EXPECT_TRUE(p.finished);
}

// With the third parties' data check on, every voucher's reasons stay in the run's one warnings file.
TEST_F(AsentarPendientes, OutdatedThirdPartiesOfEveryVoucherStayInTheLog)
{
    setSetting(QStringLiteral("GACTTERSARLAFT"), QStringLiteral("S"));
    DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROS SET FECHACT = '2000-01-01' WHERE TERID = 1"));
    const QString nit = GlobalC().ConsultarCampo("1", "TERCEROS", "NIT", "TERID");
    const QString v1 = voucher(dia(1), 10, 10);
    const QString v2 = voucher(dia(2), 20, 20);

    ejecutar(ap::Tipo::Comprobantes, ap::PeriodoActual);

    EXPECT_FALSE(asentado("MOVI", "MOVID", v1));
    EXPECT_FALSE(asentado("MOVI", "MOVID", v2));
    const QStringList lineas = log();
    ASSERT_FALSE(lineas.isEmpty());
    EXPECT_EQ(lineas.first(), QStringLiteral("Resultado de asentar pendientes:"));
    // One line per third party and account of each voucher.
    EXPECT_EQ(lineas.count(QStringLiteral("SUCEDIERON LAS SIGUIENTES ADVERTENCIAS AL ASENTAR:")), 2);
    EXPECT_EQ(lineas.count(QStringLiteral("Actualizar Datos del Tercero ") + nit), 4) << lineas.join('\n').toStdString();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, "Se Produjeron Advertencias al asentar pendientes."));
    // Shown once, at the end of the run.
    EXPECT_EQ(dialogs().texts(Kind::WarningsFile).size(), 1);
}

TEST_F(AsentarPendientes, DatabaseErrorOfOneVoucherIsLoggedAndTheRunGoesOn)
{
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("CREATE EXCEPTION E_PRUEBA_BLOQUEO 'voucher held by a test'"));
    bd.execute(QStringLiteral("CREATE TRIGGER T_PRUEBA_BLOQUEO FOR MOVI BEFORE UPDATE AS BEGIN "
                              "IF (NEW.NUMERO = '1' AND NEW.FECASENT IS NOT NULL) THEN EXCEPTION E_PRUEBA_BLOQUEO; END"));
    const QString falla = voucher(dia(1), 10, 10);
    const QString bien = voucher(dia(2), 10, 10);

    ejecutar(ap::Tipo::Comprobantes, ap::TodosLosPeriodos);

    EXPECT_FALSE(asentado("MOVI", "MOVID", falla));
    EXPECT_TRUE(asentado("MOVI", "MOVID", bien));
    // The error text follows its line; the engine's text may span several lines.
    const QString texto = log().join('\n');
    const int i = int(texto.indexOf(QStringLiteral("\nAborta Transaccion.\n")));
    ASSERT_GE(i, 0) << texto.toStdString();
    EXPECT_TRUE(texto.mid(i).contains("voucher held by a test")) << texto.toStdString();
    EXPECT_TRUE(dialogs().shown(Kind::WarningsFile, QString()));
    EXPECT_EQ(auditorias("Asentar Pendientes Contabilidad de Todos los Periodos"),
              1);
}

TEST_F(AsentarPendientes, LockedPeriodsAreLeftOutAndNamed)
{
    motoresDeCartera();
    TGlobalC& g = GlobalC();
    g.BloqueoCartera = QStringLiteral("05");
    const QString p4 = documento("04", dia(1, 4));
    const QString p6 = documento("06", dia(2, 6));
    const QString p5tarde = documento("05", dia(20, 5));
    const QString p5 = documento("05", dia(10, 5));
    documento("05", dia(10, 5), 100, 0, 2);  // another branch

    // The working period "03" sorts below the lock: nothing happens and the log is left as it was.
    QFile previo(dialogs::warnings().path());
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("run anterior\n");
    previo.close();
    ap::Ejecutar(ap::Tipo::DocumentosCartera, [](const QString&) { return int(ap::PeriodoActual); });
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, "Periodo Bloqueado. No puede asentar pendientes."));
    EXPECT_TRUE(orden.isEmpty());
    EXPECT_EQ(log(), QStringList({"run anterior"}));

    dialogs().clear();
    ejecutar(ap::Tipo::DocumentosCartera, ap::TodosLosPeriodos);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Confirmation, "Asentar Documentos Pendientes de Todos los periodos?"));
    EXPECT_EQ(orden, QStringList({p5, p5tarde, p6}));  // oldest first, open periods of this branch only
    EXPECT_FALSE(asentado("DOCUMENTO", "DOCUID", p4));
    EXPECT_EQ(log(), QStringList({"Resultado de asentar pendientes:",
                                  "Los documentos pendientes hasta el periodo 04, no fueron asentados porque los "
                                  "periodos se encuentran bloqueados."}));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, "Se Produjeron Advertencias al asentar pendientes."));
    EXPECT_EQ(auditorias("Asentar Documentos Pendientes de Cartera: Documento FA01"),
              3);
    const testsupport::ProgressRecord& p = *dialogs().progresses().back();
    EXPECT_EQ(p.item, QStringLiteral("FA 01 ") + GlobalC().ConsultarCampo(p6, "DOCUMENTO", "NUMERO", "DOCUID"));
}

TEST_F(AsentarPendientes, CleanRunShowsNothingAndRefusalsRollBack)
{
    motoresDeCartera();
    const QString a = documento("03", dia(1));
    const QString b = documento("03", dia(2));
    ejecutar(ap::Tipo::DocumentosCartera, ap::TodosLosPeriodos);
    EXPECT_EQ(orden, QStringList({a, b}));
    EXPECT_EQ(log(), QStringList({"Resultado de asentar pendientes:"}));
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_TRUE(dialogs().texts(Kind::WarningsFile).isEmpty());

    // A refusal of the engine rolls back what it wrote; the next row still posts.
    dialogs().clear();
    orden.clear();
    const QString c = documento("03", dia(3));
    const QString d = documento("03", dia(4));
    rechazos = {c};
    ejecutar(ap::Tipo::DocumentosCartera, ap::PeriodoActual);
    EXPECT_EQ(orden, QStringList({c, d}));
    EXPECT_FALSE(asentado("DOCUMENTO", "DOCUID", c));
    EXPECT_TRUE(asentado("DOCUMENTO", "DOCUID", d));
    EXPECT_EQ(log(), QStringList({"Resultado de asentar pendientes:", "rechazado " + c}));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, "Se Produjeron Advertencias al asentar pendientes."));
}

TEST_F(AsentarPendientes, PrePostingChecksSkipTheRowWithItsReason)
{
    motoresDeCartera();
    TGlobalC& g = GlobalC();
    addUser(QStringLiteral("OPERADOR"));
    loginAs(QStringLiteral("OPERADOR"));
    setSetting(QStringLiteral("GGENCONCAR"), QStringLiteral("S"));
    setSetting(QStringLiteral("GRESDIAOPERCONT"), QStringLiteral("S"));
    g.CargarVariablesSesion();

    // The ledger's operating day is 2 March: earlier documents are refused.
    const QString asentadoYa = voucher(dia(2), 1, 1);
    DatosC().BDActual.execute(QStringLiteral("UPDATE MOVI SET FECASENT = FECHA WHERE MOVID = ?"), {asentadoYa.toInt()});
    const QString doc1 = documento("03", dia(1));               // before the operating day
    const QString doc2 = documento("03", dia(2), -50, 60);      // deductions above |value|
    const QString doc3 = documento("03", dia(2), -50, 50);
    const QString uno = QString::number(numero - 2), dos = QString::number(numero - 1);
    ejecutar(ap::Tipo::DocumentosCartera, ap::PeriodoActual);
    EXPECT_EQ(orden, QStringList({doc3}));
    EXPECT_EQ(log(), QStringList({"Resultado de asentar pendientes:",
                                  "Documento FA 01 " + uno + " no se puede Asentar, Transacción Restringida al dia Operativo.",
                                  "Documento FA 01 " + dos + ": El total de los descuentos excede el valor del documento."}));
    Q_UNUSED(doc1);
    Q_UNUSED(doc2);
}

TEST_F(AsentarPendientes, ReceiptsNeedPostedDocumentsAndMatchingPaymentForms)
{
    motoresDeCartera();
    const QString documentoUno = QStringLiteral("1");  // the receivables' own placeholder, seeded in every company
    ASSERT_EQ(GlobalC().ConsultarCampo(documentoUno, "DOCUMENTO", "CODCOMP", "DOCUID"), QStringLiteral("00"));
    const QString pendiente = documento("03", dia(1));

    const QString descuadrado = recibo("I", 100, {50, 49.99});
    const QString cuadrado = recibo("I", 100, {60, 40});
    const QString sobreUno = recibo("I", 100, {100});
    abona(sobreUno, documentoUno);
    const QString sobrePendiente = recibo("I", 100, {100});
    abona(sobrePendiente, pendiente);
    const QString egresoSobreUno = recibo("E", 100, {100});
    abona(egresoSobreUno, documentoUno);
    const QString egresoDescuadrado = recibo("E", 100, {99.99});
    const QString egreso = recibo("E", 100, {100});
    auto num = [](const QString& id) {
        return GlobalC().ConsultarCampo(id, "RECIBO", "NUMERO", "RECIBOID");
    };

    ejecutar(ap::Tipo::RecibosCaja, ap::PeriodoActual);
    EXPECT_EQ(titulos.last(), QStringLiteral("Asentar Recibos Pendientes"));
    EXPECT_EQ(orden, QStringList({cuadrado, sobreUno}));
    EXPECT_EQ(log(), QStringList({"Resultado de asentar pendientes:",
                                  "Recibo RC 01 " + num(descuadrado) +
                                      ": El total de las formas de pago no es igual al total del recibo.",
                                  "Recibo RC 01 " + num(sobrePendiente) + ": Los Documentos abonados no están Asentados."}));

    orden.clear();
    dialogs().clear();
    ejecutar(ap::Tipo::ComprobantesEgreso, ap::PeriodoActual);
    EXPECT_EQ(titulos.last(), QStringLiteral("Asentar Comprobantes Pendientes"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Confirmation, "Asentar Comp. de Egreso Pendientes del Periodo Actual?"));
    EXPECT_EQ(orden, QStringList({egreso}));
    EXPECT_EQ(log(), QStringList({"Resultado de asentar pendientes:",
                                  "El Comprob. Egreso CE 01 " + num(egresoSobreUno) +
                                      ": Los Documentos abonados no están Asentados.",
                                  "Comprob. Egreso CE 01 " + num(egresoDescuadrado) +
                                      ": El total de las formas de pago no es igual al total del recibo."}));
    EXPECT_EQ(auditorias("Asentar Comprob. Egreso Pendientes: Comprob. Egreso CE01"),
              1);
}

TEST_F(AsentarPendientes, EngineErrorsAreNamedByTheirConstraint)
{
    motoresDeCartera();
    QString formaPago = QStringLiteral("EF");
    ap::enlaces().FormaPagoEnCurso = [&] { return formaPago; };
    struct Caso {
        ap::Tipo tipo;
        const char* error;
        const char* forma;
        const char* linea;  // %1: the document's identity
    };
    const Caso casos[] = {
        {ap::Tipo::DocumentosCartera, "violation of PRIMARY or UNIQUE KEY ... unique index \"IDXMOVI\"", "EF",
         "Documento %1: Comprobante de Contabilidad Ya Existe"},
        {ap::Tipo::DocumentosCartera, "deadlock", "EF", "Documento %1: Advertencia de Transacción: deadlock"},
        {ap::Tipo::RecibosCaja, "unique index \"IDXMOVI\"", "EF", "Recibo %1: Comprobante de Contabilidad Ya Existe."},
        {ap::Tipo::RecibosCaja, "unique index \"IDX_DOC_LLAVE\"", "CP",
         "Recibo %1: Documento de Cheque Posfechado ya Existe."},
        {ap::Tipo::RecibosCaja, "check CHK_SALINT failed", "EF",
         "Recibo %1: El interes abonado excede el saldo de intereses del concepto."},
        {ap::Tipo::ComprobantesEgreso, "unique index \"IDXMOVI\"", "EF",
         "Comprob.Egreso %1: Comprobante de Contabilidad Ya Existe."},
        {ap::Tipo::ComprobantesEgreso, "unique index \"IDX_DOC_LLAVE\"", "EF",
         "Comprob.Egreso %1: Documento de la Década ya Existe."},
        {ap::Tipo::ComprobantesEgreso, "unique index \"IDX_DOC_LLAVE\"", "CP",
         "Comprob.Egreso  %1: Documento de Cheque Posfechado ya Existe."},
        {ap::Tipo::ComprobantesEgreso, "Operation violates CHECK constraint chk_salval", "EF",
         "Comprob.Egreso  %1: El valor abonado excede el saldo del concepto."},
        {ap::Tipo::ComprobantesEgreso, "lock conflict", "EF",
         "Comprob.Egreso %1: Advertencia de Transacción: lock conflict"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        dialogs().clear();
        formaPago = QLatin1String(c.forma);
        QString id, identidad;
        if (c.tipo == ap::Tipo::DocumentosCartera) {
            id = documento("03", dia(1));
            identidad = "FA 01 " + QString::number(numero);
        } else {
            id = recibo(c.tipo == ap::Tipo::RecibosCaja ? "I" : "E", 100, {100});
            identidad = (c.tipo == ap::Tipo::RecibosCaja ? "RC 01 " : "CE 01 ") + QString::number(numero);
        }
        errores = {{id, QLatin1String(c.error)}};
        ejecutar(c.tipo, ap::PeriodoActual);
        EXPECT_FALSE(asentado(c.tipo == ap::Tipo::DocumentosCartera ? "DOCUMENTO" : "RECIBO",
                              c.tipo == ap::Tipo::DocumentosCartera ? "DOCUID" : "RECIBOID", id));
        EXPECT_EQ(log(), QStringList({"Resultado de asentar pendientes:", QString::fromUtf8(c.linea).arg(identidad)}));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, "Se Produjeron Advertencias al asentar pendientes."));
    }
}

TEST_F(AsentarPendientes, NothingRunsWhileEditingOrWhenCancelled)
{
    motoresDeCartera();
    documento("03", dia(1));
    QFile previo(dialogs::warnings().path());
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("run anterior\n");
    previo.close();

    ap::enlaces().EditandoDocumentoCartera = [] { return true; };
    bool mostrado = false;
    ap::Ejecutar(ap::Tipo::DocumentosCartera, [&](const QString&) {
        mostrado = true;
        return int(ap::PeriodoActual);
    });
    EXPECT_FALSE(mostrado);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, "Para esta opción no debe estar editando documentos!!!"));

    dialogs().clear();
    GlobalC().OpcionPendientesTesoreria = 1;
    for (ap::Tipo t : {ap::Tipo::DocumentosCartera, ap::Tipo::RecibosCaja, ap::Tipo::ComprobantesEgreso})
        ap::Ejecutar(t, [](const QString&) { return int(ap::Cancelado); });
    EXPECT_EQ(GlobalC().OpcionPendientesTesoreria, 9);
    // A declined confirmation stops as well.
    ap::enlaces().EditandoDocumentoCartera = nullptr;
    ejecutar(ap::Tipo::DocumentosCartera, ap::PeriodoActual, false);
    EXPECT_TRUE(orden.isEmpty());
    EXPECT_EQ(log(), QStringList({"run anterior"}));
    EXPECT_TRUE(dialogs().progresses().empty());
}

TEST_F(AsentarPendientes, MissingEngineIsAReasonNotASuccess)
{
    const QString id = documento("03", dia(1));
    ejecutar(ap::Tipo::DocumentosCartera, ap::PeriodoActual);
    EXPECT_FALSE(asentado("DOCUMENTO", "DOCUID", id));
    ASSERT_EQ(log().size(), 2);
    EXPECT_TRUE(log().at(1).contains("AsentarDocumentoCxC"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, "Se Produjeron Advertencias al asentar pendientes."));
}
