#include "sales/PruebaVentas.h"

#include "db/DataSet.h"
#include "dialogs/Warnings.h"

using dialogs::Kind;

namespace {

// Batch and size-colour forms that answer as the test says and remember what they were given.
class LotesGuionados : public sales::DialogosLotes {
public:
    ResultadoLote Lote(const PedidoLote& p) override
    {
        lotes.push_back(p);
        return respuestaLote;
    }
    ResultadoTallaColor TallaColor(const PedidoTallaColor& p) override
    {
        tallas.push_back(p);
        return respuestaTalla;
    }
    void Seriales(const QString&, const QString& lineaId, const QString&, const QString& titulo) override
    {
        seriales << lineaId + QLatin1Char('|') + titulo;
    }
    std::vector<PedidoLote> lotes;
    std::vector<PedidoTallaColor> tallas;
    QStringList seriales;
    ResultadoLote respuestaLote;
    ResultadoTallaColor respuestaTalla;
};

class SerialesDoc : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        b1 = bodega(QStringLiteral("B1"));
        formas = std::make_shared<LotesGuionados>();
        sales::InstalarDialogosLotes(formas);
    }
    int b1 = 0;
    std::shared_ptr<LotesGuionados> formas;
};

TEST_F(SerialesDoc, LinesMustCarryTheirSerials)
{
    const int serie = articulo(QStringLiteral("SER"), QStringLiteral("S"));
    const int ropa = articulo(QStringLiteral("ROPA"), QStringLiteral("T"));
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("10"), QDate(2026, 3, 1), false);
    linea(fv, serie, b1, 1, QStringLiteral("X1"));
    const int sinSerial = linea(fv, serie, b1, 1, QStringLiteral(" "));
    EXPECT_FALSE(f().ValidarSerialesRequeridos(true, QStringLiteral("FV"), QStringLiteral("10"), QStringLiteral("01")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Artículo SER no tiene seriales")));
    EXPECT_FALSE(f().ValidarSerialesRequeridos(false, QStringLiteral("FV"), QStringLiteral("10"), QStringLiteral("01")));
    EXPECT_EQ(dialogs::warnings().lines(), QStringList{QStringLiteral("Documento No. FV0110: Artículo SER no tiene seriales.")});
    // a line that came from a remission is not asked for them
    exec(QStringLiteral("UPDATE DEKARDEXSELF SET REMISIONID = 5 WHERE DEKARDEXID = ?"), {sinSerial});
    EXPECT_TRUE(f().ValidarSerialesRequeridos(true, QStringLiteral("FV"), QStringLiteral("10"), QStringLiteral("01")));
    // a purchase order only checks sizes and colours
    const int pc = documento(QStringLiteral("PC"), QStringLiteral("11"), QDate(2026, 3, 1), false);
    linea(pc, serie, b1, 1);
    EXPECT_TRUE(f().ValidarSerialesRequeridos(true, QStringLiteral("PC"), QStringLiteral("11"), QStringLiteral("01")));
    linea(pc, ropa, b1, 1);
    GlobalC().ModoDesatendido = true;
    EXPECT_FALSE(f().ValidarSerialesRequeridos(true, QStringLiteral("PC"), QStringLiteral("11"), QStringLiteral("01")));
    EXPECT_EQ(GlobalC().MensajesDesatendido, QStringLiteral("El Artículo ROPA no tiene talla/color"));
}

TEST_F(SerialesDoc, DuplicatedSerials)
{
    const int serie = articulo(QStringLiteral("SER"), QStringLiteral("S"));
    const int otro = articulo(QStringLiteral("OTRO"), QStringLiteral("S"));
    exec(QStringLiteral("INSERT INTO SERIAL (MATID, BODID, NROSERIAL, SALDO) VALUES (?, ?, 'EN-STOCK', 1)"), {otro, b1});
    exec(QStringLiteral("INSERT INTO SERIAL (MATID, BODID, NROSERIAL, SALDO) VALUES (?, ?, 'VENDIDO', 0)"), {otro, b1});
    struct Caso {
        const char* seriales;
        const char* resultado;
    };
    const Caso casos[] = {
        {"A,,VENDIDO, B", "OK"},
        {"A, B,C, A", "Serial Duplicado. El serial A del material SER esta siendo ya usado en la misma factura."},
        {"A,EN-STOCK", "Serial Duplicado. El serial EN-STOCK del material SER ya fue usado y tiene existencia en el material OTRO."},
    };
    for (const Caso& c : casos) {
        const int dv = documento(QStringLiteral("DV"), QString::fromUtf8(c.seriales).left(10), QDate(2026, 3, 1), false);
        linea(dv, serie, b1, 1, QLatin1String(c.seriales));
        EXPECT_EQ(f().ValidarSerialesDuplicados(QString::number(dv)), QLatin1String(c.resultado)) << c.seriales;
    }
}

TEST_F(SerialesDoc, BarcodeLookup)
{
    const int camisa = articulo(QStringLiteral("CAM01"), QStringLiteral("T"));
    const int lapiz = articulo(QStringLiteral("LAPIZ"));
    exec(QStringLiteral("UPDATE MATERIAL SET CODBARRA = '0000000012345' WHERE MATID = ?"), {lapiz});
    exec(QStringLiteral("INSERT INTO TALLA (TALLAID, CODTALLA, DESTALLA) VALUES (1, 'M ', 'MEDIANA')"));
    exec(QStringLiteral("INSERT INTO COLOR (COLORID, CODCOLOR, DESCOLOR) VALUES (2, 'AZ', 'AZUL')"));
    exec(QStringLiteral("INSERT INTO DEMATBARRA (MATID, CODBARRA, TALLAID, COLORID) VALUES (?, '7700001', 1, 2)"), {camisa});
    setSetting(QStringLiteral("GLOTETALLACOLOR"), QStringLiteral("S"));
    struct Caso {
        const char* texto;
        const char* codigo;
        const char* tallaColor;
    };
    const Caso casos[] = {{"", "", ""},          {"LAPIZ", "LAPIZ", ""},     {"12345", "LAPIZ", ""},
                          {"7700001", "CAM01", "MAZ"}, {"CAM010204", "CAM01", "0204"}, {"NADA", "", ""}};
    for (const Caso& c : casos) {
        TGlobalF::SeleccionLinea sel;
        EXPECT_EQ(f().BuscarArticuloCodBarra(QLatin1String(c.texto), sel), QLatin1String(c.codigo)) << c.texto;
        EXPECT_EQ(sel.TallaColorSel, QLatin1String(c.tallaColor)) << c.texto;
    }
    setSetting(QStringLiteral("GGENCODEAN13"), QStringLiteral("S"));
    articulo(QStringLiteral("99123"), QStringLiteral("T"));
    TGlobalF::SeleccionLinea sel;
    EXPECT_EQ(f().BuscarArticuloCodBarra(QStringLiteral("1230101"), sel), QStringLiteral("99123"));
    EXPECT_EQ(sel.TallaColorSel, QStringLiteral("0101"));
}

TEST_F(SerialesDoc, BatchPickerSuggestsTheOldestBatchStillFree)
{
    setSetting(QStringLiteral("GPRECIOSLOTE"), QStringLiteral("S"));
    setSetting(QStringLiteral("GSUGLOTESANT"), QStringLiteral("S"));
    setSetting(QStringLiteral("GFIJOLOTEANTIGUO"), QStringLiteral("S"));
    const int lote = articulo(QStringLiteral("LECHE"), QStringLiteral("L"));
    for (const auto& [nro, saldo, dia] : {std::tuple{"VIEJO", 3, 1}, std::tuple{"MEDIO", 5, 10}, std::tuple{"NUEVO", 9, 20}})
        exec(QStringLiteral("INSERT INTO SERIAL (MATID, BODID, NROSERIAL, SALDO, FECVENCE) VALUES (?, ?, ?, ?, ?)"),
             {lote, b1, QLatin1String(nro), saldo, QDate(2026, 6, dia)});
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("1"), QDate(2026, 3, 1), false);
    linea(fv, lote, b1, 3, QStringLiteral("VIEJO"));  // the oldest is taken up by the document

    db::DataSet linea(&bd());
    linea.setCommandText(QStringLiteral("SELECT * FROM DEKARDEX WHERE KARDEXID = :K"));
    linea.setParam(QStringLiteral("K"), fv);
    linea.open();
    linea.insert();
    linea.field(QStringLiteral("KARDEXID")).setValue(fv);
    formas->respuestaLote = {QStringLiteral("MEDIO"), QStringLiteral("06/10/2026")};
    TGlobalF::SeleccionLinea sel;
    EXPECT_TRUE(f().SeleccionarSerialLote(linea, QStringLiteral("LECHE"), QStringLiteral("B1"), QStringLiteral("K"),
                                          QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N"), sel));
    ASSERT_EQ(formas->lotes.size(), 1u);
    EXPECT_EQ(formas->lotes[0].loteSugerido, QStringLiteral("MEDIO"));
    EXPECT_EQ(formas->lotes[0].titulo, QStringLiteral("Lote de Artículo LECHE"));
    EXPECT_FALSE(formas->lotes[0].grupoDatosHabilitado);
    EXPECT_EQ(sel.LoteSel, QStringLiteral("MEDIO"));
    EXPECT_EQ(sel.FecVenceLoteSel, QStringLiteral("06/10/2026"));
    linea.cancel();

    // a line being edited gets no suggestion; a browsing one no picker at all
    linea.edit();
    f().SeleccionarSerialLote(linea, QStringLiteral("LECHE"), QStringLiteral("B1"), QStringLiteral("K"), QStringLiteral("S"),
                              QStringLiteral("N"), QStringLiteral("N"), sel);
    ASSERT_EQ(formas->lotes.size(), 2u);
    EXPECT_TRUE(formas->lotes[1].loteSugerido.isEmpty());
    linea.cancel();
    f().SeleccionarSerialLote(linea, QStringLiteral("LECHE"), QStringLiteral("B1"), QStringLiteral("K"), QStringLiteral("S"),
                              QStringLiteral("N"), QStringLiteral("N"), sel);
    EXPECT_EQ(formas->lotes.size(), 2u);
}

TEST_F(SerialesDoc, SizeColourPickerLeftWithoutChoiceStopsTheCaller)
{
    setSetting(QStringLiteral("GPRECIOSLOTE"), QStringLiteral("S"));
    setSetting(QStringLiteral("GLOTETALLACOLOR"), QStringLiteral("S"));
    const int ropa = articulo(QStringLiteral("ROPA"), QStringLiteral("T"));
    const int fv = documento(QStringLiteral("FV"), QStringLiteral("1"), QDate(2026, 3, 1), false);
    const int l = linea(fv, ropa, b1, 1);
    db::DataSet linea(&bd());
    linea.setCommandText(QStringLiteral("SELECT * FROM DEKARDEX WHERE DEKARDEXID = :L"));
    linea.setParam(QStringLiteral("L"), l);
    linea.open();
    linea.edit();
    formas->respuestaTalla = {QStringLiteral("N"), QString()};
    TGlobalF::SeleccionLinea sel;
    EXPECT_FALSE(f().SeleccionarSerialLote(linea, QStringLiteral("ROPA"), QStringLiteral("B1"), QStringLiteral("K"),
                                           QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("S"), sel));
    formas->respuestaTalla = {QStringLiteral("0203"), QStringLiteral("7709")};
    EXPECT_TRUE(f().SeleccionarSerialLote(linea, QStringLiteral("ROPA"), QStringLiteral("B1"), QStringLiteral("K"),
                                          QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("S"), sel));
    EXPECT_EQ(sel.TallaColorSel, QStringLiteral("0203"));
    EXPECT_EQ(sel.CodBarraTallaColorSel, QStringLiteral("7709"));
    EXPECT_EQ(formas->tallas[0].lineaId, QString::number(l));

    // viewing: by the item's type, and a warning for plain items
    const int serie = articulo(QStringLiteral("SER"), QStringLiteral("S"));
    f().VerSerialesLotes(QString::number(l), QString::number(serie), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("K"));
    EXPECT_EQ(formas->seriales, QStringList{QString::number(l) + QStringLiteral("|Seriales Artículo SER")});
    f().VerSerialesLotes(QString::number(l), QString::number(ropa), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("K"));
    EXPECT_TRUE(formas->tallas.back().soloConsulta);
    f().VerSerialesLotes(QString::number(l), QString::number(articulo(QStringLiteral("PLANO"))), QStringLiteral("N"),
                         QStringLiteral("1"), QStringLiteral("K"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Artículo no es de Tipo Serial ó Lote!!")));
}

} // namespace
