#include "sales/U_GlobalF_AsentarDocsPrueba.h"

#include "db/Error.h"

namespace {

class RemisionesSalida : public PruebaDocumentosVenta {
protected:
    void SetUp() override
    {
        PruebaDocumentosVenta::SetUp();
        setSetting(QStringLiteral("GGENCOASENTAR"), QStringLiteral("S"));
        a = item(QStringLiteral("A"));
        b = item(QStringLiteral("B"));
        combo = item(QStringLiteral("CB"), QStringLiteral("00.CB"));
        existencia(a, 10);
        existencia(b, 5);
    }
    // A remission of 4 A and two combos of 3 A and 1 B each.
    int remision(const QString& formapago = QStringLiteral("CR"))
    {
        const int k = doc(QStringLiteral("RS"), formapago);
        lin(k, a, 4, 100);
        const int l = lin(k, combo, 2, 50);
        exec(QStringLiteral("INSERT INTO DEKDXCOMBO (DEKARDEXID, MATID, CANTIDAD) VALUES (?, ?, 3)"), {l, a});
        exec(QStringLiteral("INSERT INTO DEKDXCOMBO (DEKARDEXID, MATID, CANTIDAD) VALUES (?, ?, 1)"), {l, b});
        // the posting recalculates the lines first (in a transaction of its own, kept when it is
        // refused later); done here so that snapshots compare what the posting itself writes
        EXPECT_TRUE(f().RecalcularDocumento(QString::number(k), false));
        return k;
    }
    bool asentar(int k, bool si = true, bool anular = false, bool interactivo = false)
    {
        return f().AsentarRemSalida(QString::number(k), si, interactivo, anular);
    }
    QStringList comprobante()
    {
        QStringList r;
        for (const QStringList& x : filas(QStringLiteral("SELECT M.OBS, P.CODIGO, D.TIPOCD, D.VALORTRA FROM MOVI M JOIN DEMOVI D ON D.MOVID = M.MOVID "
                                                         "JOIN PLANCUENTAS P ON P.PUCID = D.PUCID WHERE M.CODCOMP = 'RS' ORDER BY D.DMVID")))
            r << x.join(QLatin1Char(' '));
        return r;
    }
    int a = 0, b = 0, combo = 0;
};

TEST_F(RemisionesSalida, PostsReversesAndVoidsWithStockVoucherAndCombos)
{
    ASSERT_TRUE(GlobalC().Motores.AsentarRemSalida);
    const int k = remision();
    const QString id = QString::number(k);
    const QStringList antes = foto();

    // through the dispatch by id, as the forms and the script bridge post
    dialogs::warnings().begin();
    ASSERT_TRUE(GlobalC().AsentarDocumentoKardex(id, true)) << lineas().toStdString();
    EXPECT_FALSE(uno(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = ?"), {k}).toString().isEmpty());
    // 4 A leave with the remission, 6 A and 2 B with the combos' consumption
    EXPECT_EQ(existenciaSuc(a), 0);
    EXPECT_EQ(existenciaSuc(b), 3);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'CO' AND FECASENTAD IS NOT NULL")).toInt(), 1);
    EXPECT_EQ(comprobante(), (QStringList{QStringLiteral("CLIENTE UNO 1435.01 D 40"), QStringLiteral("CLIENTE UNO 1435.02 C 40")}));
    EXPECT_EQ(auditoria(QStringLiteral("Asentar Remisión de Salida No. 01 ") + numero(k).mid(2)), 1);

    // the reversal puts every table back, but the cost the lines keep from their posting
    ASSERT_TRUE(GlobalC().AsentarDocumentoKardex(id, false)) << lineas().toStdString();
    auto sinLineas = [](QStringList l) {
        l.removeIf([](const QString& x) { return x.startsWith(QLatin1String("DEKARDEX:")); });
        return l;
    };
    EXPECT_EQ(sinLineas(foto()), sinLineas(antes));
    EXPECT_EQ(auditoria(QStringLiteral("Reversar Remisión de Salida No. ")), 1);

    // voiding reverses and empties it, with a zero-valued voucher marked void
    ASSERT_TRUE(asentar(k));
    ASSERT_TRUE(asentar(k, false, true)) << lineas().toStdString();
    EXPECT_FALSE(uno(QStringLiteral("SELECT FECANULADO FROM KARDEX WHERE KARDEXID = ?"), {k}).toString().isEmpty());
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CANMAT) FROM DEKARDEX WHERE KARDEXID = ?"), {k}).toDouble(), 0);
    EXPECT_EQ(comprobante(), (QStringList{QStringLiteral("A N U L A D A  1435.01 D 0"), QStringLiteral("A N U L A D A  1435.02 C 0")}));
    EXPECT_EQ(existenciaSuc(a), 10);
    EXPECT_EQ(existenciaSuc(b), 5);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'CO'")).toInt(), 0);
    EXPECT_EQ(auditoria(QStringLiteral("Anular Remisión No. ")), 1);
    EXPECT_EQ(auditoria(QStringLiteral("Reversar Remisión de Salida No. ")), 1);
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(RemisionesSalida, ChecksRefuseBeforeAnythingIsWritten)
{
    const int k = remision();
    const QString pn = numero(k);
    struct Caso {
        const char* nombre;
        bool asentar;
        std::function<void()> preparar;
        QString linea;
    };
    const QList<Caso> casos = {
        {"expired health registration", true,
         [this] {
             setSetting(QStringLiteral("GMOSREGSAN"), QStringLiteral("S"));
             exec(QStringLiteral("UPDATE MATERIAL SET FECHAREGSAN = '2026-03-04' WHERE MATID = ?"), {a});
         },
         QStringLiteral("Documento No. RS 01 ") + pn.mid(2) + QStringLiteral(": No se puede asentar, Registro Sanitario del Articulo A Vencido!!!")},
        {"voucher already there", true,
         [this, pn] {
             exec(QStringLiteral("INSERT INTO MOVI (SUCID, CODCOMP, CODPREFIJO, NUMERO) VALUES (1, 'RS', '01', ?)"), {pn.mid(2)});
         },
         QStringLiteral("Documento No. RS") + pn + QStringLiteral(": Comprobante de Contabilidad ya existe. ")},
        {"cost vouchers made up to its date", true,
         [this] { setSetting(QStringLiteral("GULTCOMPCOSTO1"), QStringLiteral("05/03/2026")); },
         QStringLiteral("Documento No. RS") + pn
             + QStringLiteral(": No se puede realizar la transacción.\nYa se contabilizaron Documentos hasta 05/03/2026.")},
        {"reversal of an unposted one has no voucher", false, [] {},
         QStringLiteral("Documento No. RS") + pn + QStringLiteral(": Comprobante de Contabilidad No Existe.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.preparar();
        const QStringList antes = foto();
        dialogs::warnings().begin();
        EXPECT_FALSE(asentar(k, c.asentar));
        EXPECT_TRUE(lineas().contains(c.linea)) << lineas().toStdString();
        EXPECT_EQ(foto(), antes);
        setSetting(QStringLiteral("GMOSREGSAN"), QStringLiteral("N"));
        setSetting(QStringLiteral("GULTCOMPCOSTO1"), QString());
        exec(QStringLiteral("DELETE FROM MOVI"));
    }
    // a registration expiring on the remission's own date does not refuse it
    setSetting(QStringLiteral("GMOSREGSAN"), QStringLiteral("S"));
    exec(QStringLiteral("UPDATE MATERIAL SET FECHAREGSAN = '2026-03-05' WHERE MATID = ?"), {a});
    ASSERT_TRUE(asentar(k)) << lineas().toStdString();

    // invoiced quantities, on the line or taken over by another document, keep it posted
    const int l = uno(QStringLiteral("SELECT MIN(DEKARDEXID) FROM DEKARDEX WHERE KARDEXID = ?"), {k}).toInt();
    const int fv = doc(QStringLiteral("FV"));
    const QString tomada = QStringLiteral("Documento No. RS") + pn + QStringLiteral(": La remisión tiene artículos que han sido facturados.");
    for (int vez = 0; vez < 2; ++vez) {
        if (vez == 0)
            exec(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 0.5 WHERE DEKARDEXID = ?"), {l});
        else
            linea(fv, a, b1, 1, QVariant(), l);
        const QStringList antes = foto();
        dialogs::warnings().begin();
        EXPECT_FALSE(asentar(k, false));
        EXPECT_EQ(dialogs::warnings().lines(), QStringList{tomada});
        EXPECT_EQ(foto(), antes);
        exec(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 0 WHERE DEKARDEXID = ?"), {l});
    }

    // a locked invoicing period ends the caller's action
    exec(QStringLiteral("DELETE FROM DEKARDEXSELF WHERE REMISIONID = ?"), {l});
    GlobalC().BloqueoFacturacion = QStringLiteral("04");
    const QStringList antes = foto();
    EXPECT_THROW(asentar(k, false), db::Abort);
    EXPECT_EQ(foto(), antes);
}

TEST_F(RemisionesSalida, AFailingStepInsideTheTransactionLeavesTheSnapshot)
{
    const int k = remision();
    fallarEn(QStringLiteral("MOVI"));
    fallarEn(QStringLiteral("DEKDXCOMBO"));
    for (const QString& tabla : {QStringLiteral("MOVI"), QStringLiteral("DEKDXCOMBO")}) {
        SCOPED_TRACE(tabla.toStdString());
        // the combo consumption is the last step: the stock, stamp and voucher before it go too
        if (tabla == QLatin1String("DEKDXCOMBO"))
            exec(QStringLiteral("CREATE TRIGGER T_PRUEBA_CO FOR KARDEX ACTIVE BEFORE INSERT POSITION 98 AS BEGIN "
                                "IF (NEW.CODCOMP = 'CO' AND RDB$GET_CONTEXT('USER_SESSION', 'FALLAR') = 'DEKDXCOMBO') "
                                "THEN EXCEPTION E_PRUEBA_DEKDXCOMBO; END"));
        activarFalla(tabla);
        const QStringList antes = foto();
        dialogs::warnings().begin();
        EXPECT_FALSE(asentar(k));
        EXPECT_TRUE(lineas().contains(QStringLiteral("Documento No. RS") + numero(k) + QStringLiteral(": Aborta Transacción: ")))
            << lineas().toStdString();
        EXPECT_EQ(foto(), antes);
        activarFalla(QString());
    }
    // and a reversal that fails keeps the posting whole
    ASSERT_TRUE(asentar(k)) << lineas().toStdString();
    const QStringList asentada = foto();
    activarFalla(QStringLiteral("MOVI"));
    EXPECT_FALSE(asentar(k, false));
    EXPECT_FALSE(asentar(k, false, true));
    EXPECT_EQ(foto(), asentada);
    activarFalla(QString());
}

TEST_F(RemisionesSalida, RemissionsWithoutVoucherPostAndReverse)
{
    setSetting(QStringLiteral("GNOCAUSREMSAL"), QStringLiteral("S"));
    const int k = remision();
    ASSERT_TRUE(asentar(k)) << lineas().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM MOVI")).toInt(), 0);
    EXPECT_EQ(existenciaSuc(a), 0);
    ASSERT_TRUE(asentar(k, false)) << lineas().toStdString();
    EXPECT_EQ(existenciaSuc(a), 10);
}

TEST_F(RemisionesSalida, CreditFindingsInBatchAreWrittenAndThePostingGoesOn)
{
    setSetting(QStringLiteral("GCONTROLMAXCREDITO"), QStringLiteral("S"));
    exec(QStringLiteral("UPDATE TERCEROS SET MAXCREDCXC = 1000, MAXCREDDIAS = 30 WHERE TERID = ?"), {cliente});
    exec(QStringLiteral("INSERT INTO DOCUMENTO (TIPOIE, CODCOMP, CODPREFIJO, NUMERO, TERID, SUCID, SALDO, FECASENT, FECVENCE) "
                        "VALUES ('I', 'FV', '01', '77', ?, 1, 800, '2026-01-01', ?)"),
         {cliente, QDateTime(QDate::currentDate().addDays(-40), QTime(0, 0))});
    // 250 of lines on 800 of debt: 1,000 < 1,050
    const int k = doc(QStringLiteral("RS"));
    lin(k, a, 1, 250);
    dialogs::warnings().begin();
    ASSERT_TRUE(asentar(k)) << lineas().toStdString();
    EXPECT_TRUE(lineas().contains(QStringLiteral("Documento No. RS") + numero(k)
                                  + QStringLiteral(": Cliente sobrepasa el máximo crédito permitido. Cupo Disponible: 200.00")))
        << lineas().toStdString();
    EXPECT_TRUE(lineas().contains(QStringLiteral("\nRemisión No 77 por 40 días"))) << lineas().toStdString();

    // a user is asked for a supervisor (the administrator authorises himself), and it is audited
    const int k2 = doc(QStringLiteral("RS"));
    lin(k2, a, 1, 150);
    ASSERT_TRUE(asentar(k2, true, false, true));
    EXPECT_EQ(auditoria(QStringLiteral(" Autorizar sobrepasar el máximo crédito permitido en Documento No. RS") + numero(k2)), 1);

    // a cash remission is not checked
    const int k3 = doc(QStringLiteral("RS"), QStringLiteral("CO"));
    lin(k3, a, 1, 150);
    dialogs::warnings().begin();
    ASSERT_TRUE(asentar(k3)) << lineas().toStdString();
    EXPECT_FALSE(lineas().contains(QStringLiteral("Cliente sobrepasa"))) << lineas().toStdString();
}

} // namespace
