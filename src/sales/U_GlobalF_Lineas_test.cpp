#include "sales/PruebaVentas.h"

using dialogs::Kind;

namespace {

class Lineas : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        b1 = bodega(QStringLiteral("B1"));
    }
    int b1 = 0;
};

TEST_F(Lineas, DeletedSaleLineIsLoggedWithItsReasonAndUsers)
{
    const int a = articulo(QStringLiteral("ART1"));
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("77"), QDate(2026, 3, 1), false);
    exec(QStringLiteral("UPDATE KARDEX SET CENID = 1 WHERE KARDEXID = ?"), {fv});
    const int l = linea(fv, a, b1, 2, QStringLiteral("S-1"));
    exec(QStringLiteral("UPDATE DEKARDEX SET PRECIONETO = 1500, TALLACOLOR = '0102' WHERE DEKARDEXID = ?"), {l});
    exec(QStringLiteral("UPDATE DEKARDEXSELF SET OBSMAT = 'sin salsa' WHERE DEKARDEXID = ?"), {l});
    GlobalC().FechaTerminal = [] { return QDate(2026, 3, 2); };

    // in the transaction of the delete: both go or neither
    {
        db::TransactionGuard tx(bd(), GlobalC().TD1);
        ASSERT_TRUE(f().GuardarLineaEliminada(QString::number(l), QStringLiteral("  "), QStringLiteral("SUPER"), QString()));
        exec(QStringLiteral("DELETE FROM DEKARDEX WHERE DEKARDEXID = ?"), {l});
        tx.commit();
    }
    const auto r = filas(QStringLiteral("SELECT E.NUMKDX, E.CODMAT, E.CODBOD, E.CODDEV, E.CODCEN, E.CANMAT, E.PRECIONETO, "
                                        "E.TALLACOLOR, E.USUARIO, E.USUARIOAUT, S.OBSMAT, S.SERIALES, E.HORAEL "
                                        "FROM DEKARDEXEL E JOIN DEKARDEXELSELF S ON S.DEKARDEXELID = E.DEKARDEXELID"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].mid(0, 12), (QStringList{QStringLiteral("FV0177"), QStringLiteral("ART1"), QStringLiteral("B1"),
                                            QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("2"), QStringLiteral("1500"),
                                            QStringLiteral("0102"), QStringLiteral("ADMIN"), QStringLiteral("SUPER"),
                                            QStringLiteral("sin salsa"), QStringLiteral("S-1")}));
    EXPECT_EQ(r[0][12].size(), 8);  // the server's time, hh:mm:ss
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT FECHAEL FROM DEKARDEXEL")).toDateTime().date(), QDate(2026, 3, 2));

    // a document without cost centre still keeps the log of its lines; a blank or unknown id logs nothing
    const int sinCentro = linea(documento(QStringLiteral("FV"), QStringLiteral("78"), QDate(2026, 3, 1), false), a, b1, 1);
    EXPECT_TRUE(f().GuardarLineaEliminada(QString::number(sinCentro), QStringLiteral("03"), QString(), QStringLiteral("ANA")));
    EXPECT_FALSE(f().GuardarLineaEliminada(QStringLiteral(" "), QString(), QString(), QString()));
    EXPECT_FALSE(f().GuardarLineaEliminada(QStringLiteral("999999"), QString(), QString(), QString()));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXEL")).toInt(), 2);
}

TEST_F(Lineas, ItemGroupsInactiveForInvoicingAndAllowedGroups)
{
    const int inactivo = grupo(QStringLiteral("05"));
    exec(QStringLiteral("UPDATE GRUPMAT SET INAFACT = 'S' WHERE GRUPMATID = ?"), {inactivo});
    const int a = articulo(QStringLiteral("A1"), QStringLiteral("N"), inactivo);
    const int b = articulo(QStringLiteral("B1"), QStringLiteral("N"), inactivo);
    const int c = articulo(QStringLiteral("C1"));
    EXPECT_TRUE(f().GrupoInactivoFacturar(QStringLiteral("A1")));
    EXPECT_FALSE(f().GrupoInactivoFacturar(QStringLiteral("C1")));
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("1"), QDate(2026, 3, 1), false);
    linea(fv, a, b1, 1);
    linea(fv, c, b1, 1);
    linea(fv, b, b1, 1);
    EXPECT_TRUE(f().ValidarGruposInactivos(QString::number(fv)));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information,
                                       QStringLiteral("El grupo de los siguientes articulos estan inactivos para facturar o cotizar:"
                                                      "\nA1-ARTICULO A1\nB1-ARTICULO B1")));
    const int limpio = documento(QStringLiteral("FV"), QStringLiteral("2"), QDate(2026, 3, 1), false);
    linea(limpio, c, b1, 1);
    EXPECT_FALSE(f().ValidarGruposInactivos(QString::number(limpio)));

    struct Caso {
        const char* lista;
        const char* grupo;
        bool permitido;
    };
    const Caso casos[] = {{"01,,05", "05", true}, {"01,,05", "02", false}, {"01, 05", "05", false},
                          {"", "99", true},       {" 01,05 ", "01 ", true}};
    for (const Caso& k : casos) {
        setSetting(QStringLiteral("GAD_GRART_ADMIN"), QLatin1String(k.lista));
        GlobalC().LlamadasCarga(TGlobalC::LlamadaCarga::CargarGruposPermitidos);
        EXPECT_EQ(f().GrupoArtPermitido(QLatin1String(k.grupo)), k.permitido) << k.lista << " " << k.grupo;
    }
    EXPECT_EQ(f().GruposPermitidos, QStringLiteral("01,05"));
}

TEST_F(Lineas, DefaultBatchAndSizeColourForPostedLinesWithout)
{
    const int ropa = articulo(QStringLiteral("CAMISA"), QStringLiteral("T"));
    const int lote = articulo(QStringLiteral("LECHE"), QStringLiteral("L"));
    const int fc = documento(QStringLiteral("FC"), QStringLiteral("1"), QDate(2026, 1, 2));
    const int lRopa = linea(fc, ropa, b1, 2);
    const int lLote = linea(fc, lote, b1, 3, QString());
    exec(QStringLiteral("UPDATE DEKARDEX SET TALLACOLOR = 'XX' WHERE DEKARDEXID = ?"), {lLote});
    const int pedido = documento(QStringLiteral("PV"), QStringLiteral("1"), QDate(2026, 1, 2));
    const int lPedido = linea(pedido, ropa, b1, 1);

    dialogs().answerConfirm(false, QStringLiteral("sin Talla/Color"));
    f().AsignarSerialPorDefecto(QString(), QStringLiteral("T"), true, QStringLiteral("0000"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF WHERE DEKARDEXID = ?"), {lRopa}).toInt(), 0);

    dialogs().answerConfirm(true, QStringLiteral("Artículo(s) presenta(n) movimientos sin Talla/Color. \n\nDesea asignar valor por defecto. "));
    f().AsignarSerialPorDefecto(QStringLiteral("%1,%2").arg(ropa).arg(lote), QStringLiteral("T"), true, QStringLiteral("0000"));
    dialogs().answerConfirm(true, QStringLiteral("sin Lote"));
    f().AsignarSerialPorDefecto(QString::number(lote), QStringLiteral("L"), false, QStringLiteral("00"));
    const auto serialesDe = [&](int l) {
        return filas(QStringLiteral("SELECT S.SERIALES, D.TALLACOLOR FROM DEKARDEX D LEFT JOIN DEKARDEXSELF S "
                                    "ON S.DEKARDEXID = D.DEKARDEXID WHERE D.DEKARDEXID = ?"),
                     {l})
            .value(0);
    };
    EXPECT_EQ(serialesDe(lRopa), (QStringList{QStringLiteral("0000"), QStringLiteral("0000")}));
    EXPECT_EQ(serialesDe(lLote), (QStringList{QStringLiteral("00"), QStringLiteral("XX")}));
    EXPECT_EQ(serialesDe(lPedido), (QStringList{QString(), QString()}));  // orders are not stock
    EXPECT_EQ(uno(QStringLiteral("SELECT DESTALLA FROM TALLA WHERE CODTALLA = '00'")).toString(), QStringLiteral("SIN TALLA"));
    EXPECT_EQ(uno(QStringLiteral("SELECT DESCOLOR FROM COLOR WHERE CODCOLOR = '00'")).toString(), QStringLiteral("SIN COLOR"));
}

TEST_F(Lineas, LeaseAdjustmentReversal)
{
    const int contrato = testsupport::insertar(QStringLiteral("CONTRATOINM"), QStringLiteral("CONTRATOINMID"),
                                               {QStringLiteral("NUMERO"), QStringLiteral("CANON"), QStringLiteral("FECHAFIN")},
                                               {QStringLiteral("C-9"), 1200000, QDate(2021, 3, 1)})
                             .toInt();
    for (const auto& [fecha, canon] : {std::pair{QDate(2019, 3, 1), 1000000.0}, std::pair{QDate(2020, 3, 1), 1100000.0},
                                       std::pair{QDate(2020, 7, 1), 1150000.0}})
        exec(QStringLiteral("INSERT INTO HISTOINM (CONTRATOINMID, FECHA, CANON) VALUES (?, ?, ?)"), {contrato, fecha, canon});
    f().ReversarAjusteContrato(QString::number(contrato), QDate(2020, 6, 1));
    EXPECT_EQ(filas(QStringLiteral("SELECT CANON FROM CONTRATOINM WHERE CONTRATOINMID = ?"), {contrato}).value(0).value(0),
              QStringLiteral("1100000"));
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT FECHAFIN FROM CONTRATOINM")).toDateTime().date(), QDate(2020, 3, 1));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM HISTOINM")).toInt(), 2);
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("El contrato numero C-9 se reverso al dia 01/03/2020 con un canon de 1100000.00")), 1);
    f().ReversarAjusteContrato(QString::number(contrato), QDate(2019, 1, 1));  // nothing before that date
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM HISTOINM")).toInt(), 2);
}

} // namespace
