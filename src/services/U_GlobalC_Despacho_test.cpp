#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "db/Error.h"

#include <stdexcept>

using dialogs::Kind;

using testsupport::insertar;

namespace {


QString kardex(const QString& codcomp, const QString& prefijo = QStringLiteral("01"),
               const QString& numero = QStringLiteral("100"))
{
    return insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                    {"SUCID", "CODCOMP", "CODPREFIJO", "NUMERO"}, {1, codcomp, prefijo, numero});
}

QString campo(const QString& sql, const QString& id)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("ID"), id.toLongLong());
    q.open();
    const QString v = q.eof() || q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
    q.close();
    return v;
}

} // namespace

// Every engine replaced by a stand-in that records how it was called.
class Despacho : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        TGlobalC::MotoresAsentamiento& m = GlobalC().Motores;
        auto b = [](bool v) { return QString::number(int(v)); };
        auto uno = [this, b](const char* nombre) {
            return [this, b, nombre](const QString& id, bool asentar, bool mensajes) {
                llamadas << QStringLiteral("%1(%2,%3,%4)").arg(QLatin1String(nombre), id, b(asentar), b(mensajes));
                return resultado;
            };
        };
        auto marca = [this, b](const char* nombre) {
            return [this, b, nombre](const QString& id, bool asentar, bool mensajes, bool f) {
                llamadas << QStringLiteral("%1(%2,%3,%4,%5)").arg(QLatin1String(nombre), id, b(asentar), b(mensajes), b(f));
                return resultado;
            };
        };
        m.AsentarVenta = [this, b](const QString& id, bool asentar, bool mensajes, bool anular, bool recalcular) {
            llamadas << QStringLiteral("AsentarVenta(%1,%2,%3,%4,%5)")
                            .arg(id, b(asentar), b(mensajes), b(anular), b(recalcular));
            return resultado;
        };
        m.AsentarPedidoVenta = marca("AsentarPedidoVenta");
        m.AsentarRemSalida = marca("AsentarRemSalida");
        m.LimpiarAnidamientoNotaInv = [this] { llamadas << QStringLiteral("LimpiarAnidamientoNotaInv"); };
        m.AsentarCompra = uno("AsentarCompra");
        m.AsentarNotaInv = uno("AsentarNotaInv");
        m.AsentarConsumo = uno("AsentarConsumo");
        m.AsentarRemEntrada = uno("AsentarRemEntrada");
        m.AsentarPedidoCompra = marca("AsentarPedidoCompra");
        m.AsentarDevCompra = marca("AsentarDevCompra");
        m.AsentarDocumentoCxC = uno("AsentarDocumentoCxC");
        m.AsentarDocumentoCxP = uno("AsentarDocumentoCxP");
        m.AsentarReciboCaja = marca("AsentarReciboCaja");
        m.AsentarComprobanteEgreso = marca("AsentarComprobanteEgreso");
    }

    void TearDown() override
    {
        GlobalC().Motores = {};
        ServicesFixture::TearDown();
    }

    QStringList llamadas;
    bool resultado = true;
};

TEST_F(Despacho, InventoryAndSalesDocumentsGoToTheirModulesEngine)
{
    TGlobalC& g = GlobalC();
    struct Caso {
        const char* codcomp;
        QString asentar, reversar;  // the calls, with %1 for the key
    };
    const Caso casos[] = {
        {"FV", "AsentarVenta(%1,1,1,0,1)", "AsentarVenta(%1,0,1,0,1)"},
        {"FC", "AsentarCompra(%1,1,1)", "AsentarCompra(%1,0,1)"},
        {"NI", "LimpiarAnidamientoNotaInv|AsentarNotaInv(%1,1,1)", "LimpiarAnidamientoNotaInv|AsentarNotaInv(%1,0,1)"},
        {"CO", "AsentarConsumo(%1,1,1)", "AsentarConsumo(%1,0,1)"},
        {"PV", "AsentarPedidoVenta(%1,1,1,0)", "AsentarPedidoVenta(%1,0,1,0)"},
        {"PC", "AsentarPedidoCompra(%1,1,1,0)", "AsentarPedidoCompra(%1,0,1,0)"},
        {"RE", "AsentarRemEntrada(%1,1,1)", "AsentarRemEntrada(%1,0,1)"},
        {"DC", "AsentarDevCompra(%1,1,1,1)", "AsentarDevCompra(%1,0,1,1)"},
        {"RS", "AsentarRemSalida(%1,1,1,0)", "AsentarRemSalida(%1,0,1,0)"},
        {"CT", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codcomp);
        const QString id = kardex(QLatin1String(c.codcomp));
        for (bool asentar : {true, false}) {
            for (bool r : {true, false}) {
                llamadas.clear();
                resultado = r;
                QString esperado = asentar ? c.asentar : c.reversar;
                if (!esperado.isEmpty())
                    esperado = esperado.arg(id);
                EXPECT_EQ(g.AsentarDocumentoKardex(id, asentar), r && !esperado.isEmpty());
                EXPECT_EQ(llamadas.join(QLatin1Char('|')), esperado);
            }
        }
    }
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(Despacho, AnnulmentReachesOnlyTheVoidableKindsWithVoidOn)
{
    TGlobalC& g = GlobalC();
    const std::pair<const char*, QString> casos[] = {
        {"FV", "AsentarVenta(%1,0,1,1,1)"},
        {"PV", "AsentarPedidoVenta(%1,0,1,1)"},
        {"PC", "AsentarPedidoCompra(%1,0,1,1)"},
        {"FC", ""},
        {"NI", ""},
    };
    for (const auto& [codcomp, esperado] : casos) {
        SCOPED_TRACE(codcomp);
        const QString id = kardex(QLatin1String(codcomp));
        llamadas.clear();
        EXPECT_EQ(g.AnularDocumentoKardex(id), !esperado.isEmpty());
        EXPECT_EQ(llamadas.join(QLatin1Char('|')), esperado.isEmpty() ? esperado : esperado.arg(id));
    }
}

TEST_F(Despacho, ReceiptsAndReceivablesGoByTheirKind)
{
    TGlobalC& g = GlobalC();
    const QString rc = insertar("RECIBO", "RECIBOID", {"SUCID", "CODCOMP", "TIPOIE"}, {1, "RC", "I"});
    const QString ce = insertar("RECIBO", "RECIBOID", {"SUCID", "CODCOMP", "TIPOIE"}, {1, "CE", "E"});
    const QString nc = insertar("RECIBO", "RECIBOID", {"SUCID", "CODCOMP", "TIPOIE"}, {1, "NC", "I"});
    const QString cxc = insertar("DOCUMENTO", "DOCUID", {"SUCID", "CODCOMP", "TIPOIE"}, {1, "FA", "I"});
    const QString cxp = insertar("DOCUMENTO", "DOCUID", {"SUCID", "CODCOMP", "TIPOIE"}, {1, "DP", "E"});
    const QString otro = insertar("DOCUMENTO", "DOCUID", {"SUCID", "CODCOMP", "TIPOIE"}, {1, "XX", "X"});

    EXPECT_TRUE(g.AsentarRecibo(rc, true));
    EXPECT_TRUE(g.AsentarRecibo(ce, false));
    EXPECT_FALSE(g.AsentarRecibo(nc, true));
    EXPECT_TRUE(g.AsentarDocumentoCartera(cxc, false));
    EXPECT_TRUE(g.AsentarDocumentoCartera(cxp, true));
    EXPECT_FALSE(g.AsentarDocumentoCartera(otro, true));
    EXPECT_EQ(llamadas, QStringList({"AsentarReciboCaja(" + rc + ",1,1,0)", "AsentarComprobanteEgreso(" + ce + ",0,1,0)",
                                     "AsentarDocumentoCxC(" + cxc + ",0,1)", "AsentarDocumentoCxP(" + cxp + ",1,1)"}));
}

TEST_F(Despacho, UnknownKeysAndMissingEnginesNeverSucceed)
{
    TGlobalC& g = GlobalC();
    for (const QString& id : {QString(), QStringLiteral("999999"), QStringLiteral("1 OR 1=1")}) {
        EXPECT_FALSE(g.AsentarDocumentoKardex(id, true));
        EXPECT_FALSE(g.AnularDocumentoKardex(id));
        EXPECT_FALSE(g.AsentarRecibo(id, true));
        EXPECT_FALSE(g.AsentarDocumentoCartera(id, true));
        g.ImprimirFacturaKardex(id);
        g.ImprimirFacturaPOS(id);
    }
    EXPECT_TRUE(llamadas.isEmpty());
    EXPECT_TRUE(dialogs().noMessages());

    // A registered engine that has not come yet refuses aloud.
    g.Motores = {};
    const QString fv = kardex(QStringLiteral("FV"));
    EXPECT_FALSE(g.AsentarDocumentoKardex(fv, true));
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning,
        QStringLiteral("No se puede procesar el documento: la rutina AsentarVenta del módulo que lo asienta no está "
                       "disponible.")));
}

TEST_F(Despacho, PrintingFallsBackToTheQuickSalePrint)
{
    TGlobalC& g = GlobalC();
    bool falla = false;
    g.Motores.ImprimirFactura = [&](const QString& id, const QString& numero, const QString& codcomp,
                                    const QString& prefijo, const QString& extra, const QString& modo) {
        llamadas << QStringList{"ImprimirFactura", id, numero, codcomp, prefijo, extra, modo}.join(',');
        if (falla)
            throw std::runtime_error("form not created");
    };
    g.Motores.ImprFact = [&](const QString& id, const QString& codcomp, const QString& prefijo, const QString& numero,
                             const QString& e1, const QString& e2, const QString& e3, const QString& modo) {
        llamadas << QStringList{"ImprFact", id, codcomp, prefijo, numero, e1, e2, e3, modo}.join(',');
        throw db::Error(QStringLiteral("printer offline"));  // ignored
    };
    const QString fv = kardex(QStringLiteral("FV"), QStringLiteral("FE"), QStringLiteral("77"));
    const QString sinPrefijo = kardex(QStringLiteral("FV"), QString(), QStringLiteral("78"));

    g.ImprimirFacturaKardex(fv);
    EXPECT_EQ(llamadas, QStringList({"ImprimirFactura," + fv + ",77,FV,FE,,N"}));
    llamadas.clear();
    falla = true;
    g.ImprimirFacturaKardex(fv);
    EXPECT_EQ(llamadas, QStringList({"ImprimirFactura," + fv + ",77,FV,FE,,N", "ImprFact," + fv + ",FV,FE,77,,,,N"}));
    llamadas.clear();
    g.ImprimirFacturaPOS(fv);
    g.ImprimirFacturaKardex(sinPrefijo);
    g.ImprimirFacturaPOS(sinPrefijo);
    EXPECT_EQ(llamadas, QStringList({"ImprFact," + fv + ",FV,FE,77,,,,N"}));
    EXPECT_TRUE(dialogs().noMessages());
}

// Payables documents: totals recomputed, treasury checks, posting in its own transaction.
class DespachoTesoreria : public Despacho {
protected:
    void SetUp() override
    {
        Despacho::SetUp();
        conceptoE = insertar("CONCEPTO", "CONCID", {"TIPOIE"}, {"E"});
        conceptoI = insertar("CONCEPTO", "CONCID", {"TIPOIE"}, {"I"});
        GlobalC().NombreUsuario = QStringLiteral("ADMIN");
        GlobalC().BloqueoTesoreria = QStringLiteral("03");
    }

    // A payables document of 1000 + 50 interest less a 100 deduction line, 30 withheld.
    QString documento(const QString& codcomp, const QString& periodo, bool asentado, const QString& usuario = QString(),
                      const QString& importado = QString())
    {
        const QString id = insertar("DOCUMENTO", "DOCUID",
                                    {"SUCID", "CODCOMP", "CODPREFIJO", "NUMERO", "TIPOIE", "FECHA", "FECASENT",
                                     "PERIODO", "USUARIO", "IMPORTADO"},
                                    {1, codcomp, "01", "1", "E", QDate(2026, 4, 10).startOfDay(),
                                     asentado ? QVariant(QDate(2026, 4, 10).startOfDay()) : QVariant(), periodo,
                                     usuario, importado});
        insertar("DEDOCUM", "DEDOCUMID", {"DOCUID", "CONCID", "VALORINI", "INTERES", "VALOR", "SALVAL", "FECVENCE"},
                 {id, conceptoE, 1000, 50, 1000, 1000, QDate(2026, 6, 1).startOfDay()});
        insertar("DEDOCUM", "DEDOCUMID", {"DOCUID", "CONCID", "VALORINI", "INTERES", "VALOR", "SALVAL", "FECVENCE"},
                 {id, conceptoI, 100, 0, 100, 100, QDate(2026, 5, 1).startOfDay()});
        insertar("DEDOCRET", "DEDOCRETID", {"DOCUID", "VALOR"}, {id, 30});
        return id;
    }

    QString totales(const QString& id)
    {
        return QStringList{campo("SELECT VALOR FROM DOCUMENTO WHERE DOCUID = :ID", id),
                           campo("SELECT DESCUENTO FROM DOCUMENTO WHERE DOCUID = :ID", id),
                           campo("SELECT NETO FROM DOCUMENTO WHERE DOCUID = :ID", id),
                           campo("SELECT SALDO FROM DOCUMENTO WHERE DOCUID = :ID", id),
                           GlobalC().ConsultarCampo(id, "DOCUMENTO", "FECVENCE", "DOCUID").left(10)}
            .join(' ');
    }

    QString conceptoE, conceptoI;
};

TEST_F(DespachoTesoreria, RecomputesTotalsAndPostsInItsOwnTransaction)
{
    TGlobalC& g = GlobalC();
    // The engine stamps the document and answers as told; the stamp stays only when it said yes.
    bool enTransaccion = false;
    g.Motores.AsentarDocumentoCxP = [&](const QString& id, bool asentar, bool mensajes) {
        llamadas << QStringLiteral("CxP(%1,%2,%3)").arg(id).arg(asentar).arg(mensajes);
        enTransaccion = DatosC().BDActual.inTransaction(g.TD2.id);
        DatosC().BDActual.execute(QStringLiteral("UPDATE DOCUMENTO SET FECASENT = CURRENT_TIMESTAMP WHERE DOCUID = ?"),
                                  {id.toLongLong()});
        return resultado;
    };
    const QString dp = documento(QStringLiteral("DP"), QStringLiteral("04"), false);
    const QString nd = documento(QStringLiteral("ND"), QStringLiteral("04"), false);

    resultado = false;
    EXPECT_TRUE(g.AsentarDocumentoTesoreria(dp, true));
    EXPECT_TRUE(enTransaccion);
    EXPECT_EQ(campo("SELECT FECASENT FROM DOCUMENTO WHERE DOCUID = :ID", dp), QStringLiteral("<null>"));
    // Totals are written before the posting and stay: (1000 + 50) - 100 - 0 = 950, net 950 - 30.
    EXPECT_EQ(totales(dp), QStringLiteral("950 30 920 920 2026-05-01"));

    resultado = true;
    EXPECT_TRUE(g.AsentarDocumentoTesoreria(nd, true));
    EXPECT_NE(campo("SELECT FECASENT FROM DOCUMENTO WHERE DOCUID = :ID", nd), QStringLiteral("<null>"));
    EXPECT_EQ(totales(nd), QStringLiteral("950 30 980 980 2026-05-01"));
    EXPECT_EQ(llamadas, QStringList({"CxP(" + dp + ",1,1)", "CxP(" + nd + ",1,1)"}));
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(DespachoTesoreria, RefusedChecksAbortBeforeAnythingIsWritten)
{
    TGlobalC& g = GlobalC();
    setSetting(QStringLiteral("GBLOQDOCXUSUARIOT"), QStringLiteral("S"));
    g.CargarVariablesSesion();
    const QString pagado = documento(QStringLiteral("DP"), QStringLiteral("04"), true);
    DatosC().BDActual.execute(QStringLiteral("UPDATE DEDOCUM SET SALVAL = 400 WHERE DOCUID = ? AND VALOR = 1000"),
                              {pagado.toLongLong()});
    const QString grande = documento(QStringLiteral("DP"), QStringLiteral("04"), false);
    DatosC().BDActual.execute(QStringLiteral("UPDATE DEDOCRET SET VALOR = 951 WHERE DOCUID = ?"), {grande.toLongLong()});

    struct Caso {
        const char* nombre;
        QString id;
        bool asentar;
        QString usuario;
        QString mensaje;  // empty: silent
        Kind tipo = Kind::Warning;
    };
    const std::vector<Caso> casos = {
        {"already posted", documento("DP", "04", true), true, "ADMIN", "Documento YA ASENTADO!!!"},
        {"locked period", documento("DP", "02", false), true, "ADMIN",
         "Periodo bloqueado. No puede asentar el Documento!!!"},
        {"deductions above the value", grande, true, "ADMIN", "El total de los descuentos excede el valor del documento."},
        {"another user's document", documento("DP", "04", false, "PEDRO"), true, "JUAN",
         "Documento Pertenece a Otro Usuario.", Kind::Information},
        {"reversing an unposted document", documento("DP", "04", false), false, "ADMIN", ""},
        {"reversing an imported document", documento("DP", "04", true, "", "S"), false, "ADMIN",
         "No puede reversar el documento porque fue creado en otro módulo"},
        {"reversing in a locked period", documento("DP", "01", true), false, "ADMIN",
         "Periodo bloqueado. No puede reversar el Documento!!!"},
        {"reversing a paid document", pagado, false, "ADMIN", "No puede reversar el documento porque tiene abonos."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogs().clear();
        llamadas.clear();
        g.NombreUsuario = c.usuario;
        const QString antes = totales(c.id);
        EXPECT_THROW(g.AsentarDocumentoTesoreria(c.id, c.asentar), db::Abort);
        EXPECT_TRUE(llamadas.isEmpty());
        EXPECT_EQ(totales(c.id), antes);
        if (c.mensaje.isEmpty())
            EXPECT_TRUE(dialogs().noMessages());
        else
            EXPECT_TRUE(dialogs().shownExactly(c.tipo, c.mensaje));
        EXPECT_EQ(dialogs().messages().size(), c.mensaje.isEmpty() ? 0u : 1u);
    }
    // The owner check holds for both ways and yields to the administrator.
    g.NombreUsuario = QStringLiteral("JUAN");
    g.UsuarioAdministrador = true;
    EXPECT_TRUE(g.AsentarDocumentoTesoreria(documento("DP", "04", false, "PEDRO"), true));
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
}

TEST_F(DespachoTesoreria, OperatingDayRestrictionsRefuseWithTheirOwnMessage)
{
    TGlobalC& g = GlobalC();
    addUser(QStringLiteral("OPERADOR"));
    loginAs(QStringLiteral("OPERADOR"));
    const QString id = documento(QStringLiteral("DP"), QStringLiteral("04"), false);
    documento(QStringLiteral("DP"), QStringLiteral("04"), false);
    DatosC().BDActual.execute(QStringLiteral("UPDATE DOCUMENTO SET FECHA = ? WHERE DOCUID <> ?"),
                              {QDate(2026, 4, 11).startOfDay(), id.toLongLong()});
    setSetting(QStringLiteral("GRESDIAOPERTES"), QStringLiteral("S"));
    g.CargarVariablesSesion();
    EXPECT_THROW(g.AsentarDocumentoTesoreria(id, true), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Transacción Restringida al Dia Operativo")));

    dialogs().clear();
    setSetting(QStringLiteral("GRESDIAOPERTES"), QStringLiteral("N"));
    setSetting(QStringLiteral("GGENCONTES"), QStringLiteral("S"));
    setSetting(QStringLiteral("GRESDIAOPERCONT"), QStringLiteral("S"));
    g.CargarVariablesSesion();
    EXPECT_THROW(g.AsentarDocumentoTesoreria(id, true), db::Abort);  // no posted voucher: no ledger day
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning,
        QStringLiteral("No se puede Asentar Comprobante de Contabilidad, Transacción Restringida al Dia Operativo")));
    EXPECT_TRUE(llamadas.isEmpty());
}

TEST_F(DespachoTesoreria, EngineErrorsAreShownAndRolledBack)
{
    TGlobalC& g = GlobalC();
    int vez = 0;
    g.Motores.AsentarDocumentoCxP = [&](const QString& id, bool, bool) -> bool {
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("UPDATE DOCUMENTO SET FECASENT = CURRENT_TIMESTAMP WHERE DOCUID = ?"), {id.toLongLong()});
        if (++vez == 1) {
            // The same voucher twice: the ledger's unique index refuses the second.
            const QString sql = QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO) "
                                               "VALUES (1, \"CP\", \"01\", \"7\")");
            bd.execute(sql);
            bd.execute(sql);
        }
        throw db::Error(QStringLiteral("saldo insuficiente"));
    };
    const QString id = documento(QStringLiteral("DP"), QStringLiteral("04"), false);
    EXPECT_TRUE(g.AsentarDocumentoTesoreria(id, true));
    EXPECT_TRUE(g.AsentarDocumentoTesoreria(id, true));
    EXPECT_EQ(dialogs().texts(Kind::Warning),
              QStringList({"Comprobante de Contabilidad Ya Existe.", "saldo insuficiente"}));
    EXPECT_EQ(campo("SELECT FECASENT FROM DOCUMENTO WHERE DOCUID = :ID", id), QStringLiteral("<null>"));
    EXPECT_EQ(campo("SELECT COUNT(*) FROM MOVI WHERE SUCID = :ID", QStringLiteral("1")), QStringLiteral("0"));
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
}
