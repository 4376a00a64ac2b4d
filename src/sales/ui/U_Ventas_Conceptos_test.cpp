#include "sales/ui/U_Ventas.h"
#include "sales/ui/PruebaFormaVentas.h"

#include "sales/PruebaVentas.h"
#include "sales/U_DatosF.h"
#include "sales/U_VentasConceptos.h"

#include "support/QtHarness.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using dialogs::Kind;
using N = ui::DBNavigator;

namespace {

// An invoice of today with a base of 2,000,000, the ICA type "ICA1" (9.66 per mille), the CREE
// type "CR1" (0.4 %) and withholding concepts of types "C", "R" and "I".
class RetencionesVentas : public PruebaFormaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        sesionDeHoy();
        TGlobalC& g = GlobalC();
        const int cliente = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                                  {QStringLiteral("NIT"), QStringLiteral("NOMBRE"), QStringLiteral("INACTIVO")},
                                                  {QStringLiteral("800100"), QStringLiteral("CLIENTE"), QStringLiteral("N")})
                                .toInt();
        exec(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO, FORMAPAGO) VALUES ('FV', 'PREFIJO', 'CO')"));
        operaciones({"642"});
        exec(QStringLiteral("INSERT INTO BANCO (CODIGO, NOMBRE) VALUES ('B1', 'CAJA')"));
        exec(QStringLiteral("INSERT INTO TIPOICA2 (CODICA, ACTIVIDAD, PORCICA) VALUES ('ICA1', 'COMERCIO', 9.66)"));
        exec(QStringLiteral("INSERT INTO TIPOCREE (CODCREE, ACTIVIDAD, PORCREE) VALUES ('CR1', 'COMERCIO', 0.4)"));
        for (const auto& [codigo, tipo, lado] : {std::tuple{"C1", "C", "E"}, std::tuple{"R1", "R", "E"},
                                                 std::tuple{"I1", "I", "E"}, std::tuple{"N1", "N", "E"},
                                                 std::tuple{"X1", "R", "I"}})
            exec(QStringLiteral("INSERT INTO CONCEPTO (CODIGO, DESCRIP, TIPOIE, RETTIPO) VALUES (?, ?, ?, ?)"),
                 {QLatin1String(codigo), QStringLiteral("CONCEPTO ") + QLatin1String(codigo), QLatin1String(lado),
                  QLatin1String(tipo)});
        kardexid = documento(QStringLiteral("FV"), QStringLiteral("1"), hoy, false, QStringLiteral("FV"));
        exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ?, VENDEDOR = ?, DESPACHAR_A = ?, FORMAPAGO = 'CO', PERIODO = ?, VRBASE = 2000000, "
                            "VRTOTAL = 2000000 WHERE KARDEXID = ?"),
             {cliente, cliente, cliente, g.PeriodoActual, kardexid});
        abrirEnDetalle(kardexid);
    }
    void escribir(const char* control, const QString& texto) { testsupport::setText(form.get(), QLatin1String(control), texto); }
    QString texto(const char* control) const { return form->Texto(QLatin1String(control)); }
    N* navegador() const { return form->findChild<N*>(QStringLiteral("DBNavigatorDe2")); }
    // A concept line typed on the page and saved with the navigator.
    void concepto(const char* codigo, const QString& base, const QString& porcentaje)
    {
        ASSERT_TRUE(navegador()->btnClick(N::Insert)) << dialogs().dump().toStdString();
        escribir("EdCampo1De2", QLatin1String(codigo));
        form->EdCampo1De2Exit();
        escribir("DBBaseret", base);
        form->DBBaseretExit();
        escribir("DBPorcRet", porcentaje);
        form->DBPorcRetExit();
        navegador()->btnClick(N::Post);
    }
    double valorConcepto(const char* codigo)
    {
        return uno(QStringLiteral("SELECT D.VALORDTO FROM DEKARDEXDTO D JOIN CONCEPTO C ON C.CONCID = D.CONCID "
                                  "WHERE D.KARDEXID = ? AND C.CODIGO = ?"),
                   {kardexid, QLatin1String(codigo)})
            .toDouble();
    }

    int kardexid = 0;
};

} // namespace

TEST_F(RetencionesVentas, ValueOfAConceptLineByItsWithholdingType)
{
    const struct {
        const char* tipo;
        double base, porcentaje;
        bool entero;
        double valor;
    } casos[] = {
        {"C", 1000000, 4.14, false, 4140},     // ICA: per mille
        {"R", 1000000, 2.5, false, 25000},     // per cent
        {"R", 123456, 1, false, 1234.56},      // two decimals
        {"R", 123456, 1, true, 1235},          // GREDONDEARRETFAC: whole units
        {"I", 190000, 15, false, 28500},
        {"", 1000, 10, false, 100},            // an unknown concept reads as per cent
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ventas::ValorConcepto(QLatin1String(c.tipo), c.base, c.porcentaje, c.entero), c.valor)
            << c.tipo << ' ' << c.base;
}

TEST_F(RetencionesVentas, HeaderRatesFollowTheirTypesAndRecomputeAtOnce)
{
    db::DataSet& v = DatosF().TVentas;
    v.edit();
    escribir("DBCODICA", QStringLiteral("ICA1"));
    form->DBCODICAExit();
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("RETICA")).asFloat(), 9.66);
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("VRRICA")).asFloat(), 19320);
    EXPECT_EQ(texto("lbretica"), QStringLiteral("9.66"));
    // a rate emptied is 0 and leaves the total at once
    escribir("DBRFte", QStringLiteral("2.5"));
    form->DBRFteExit();
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("VRRFTE")).asFloat(), 50000);
    escribir("DBRFte", QString());
    form->DBRFteExit();
    EXPECT_FALSE(v.field(QStringLiteral("RETFTE")).isNull());
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("RETFTE")).asFloat(), 0);
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("VRRFTE")).asFloat(), 0);
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("TOTAL")).asFloat(), 2000000 - 19320);
    // a known CREE type gives its rate; an unknown one 0, and the save refuses the code
    escribir("EdRCree", QStringLiteral("CR1"));
    form->EdRCreeExit();
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("RETCREE")).asFloat(), 0.4);
    EXPECT_EQ(texto("DBRetCree"), QStringLiteral("0.40"));
    escribir("EdRCree", QStringLiteral("ZZ"));
    form->EdRCreeExit();
    EXPECT_DOUBLE_EQ(v.field(QStringLiteral("RETCREE")).asFloat(), 0);
    escribir("EdBanco", QStringLiteral("B1"));
    dialogs().clear();
    form->DBNavigator()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("Tipo de Cree NO EXISTE!!!")) ||
                dialogs().shown(Kind::Error, QStringLiteral("Tipo de Cree NO EXISTE!!!")))
        << dialogs().dump().toStdString();
    EXPECT_TRUE(sales::EnEdicion(v));
    // the keyboard path of the panel
    EXPECT_EQ(form->SiguienteCampoRetencion(QStringLiteral("DBRFte")), QStringLiteral("EdTipoFuente"));
    EXPECT_EQ(form->SiguienteCampoRetencion(QStringLiteral("EdTipoFuente")), QStringLiteral("DBCODICA"));
    EXPECT_EQ(form->SiguienteCampoRetencion(QStringLiteral("DBRIva")), QStringLiteral("EdRCree"));
    EXPECT_EQ(form->SiguienteCampoRetencion(QStringLiteral("EdRCree")), QStringLiteral("Post"));
    setSetting(QStringLiteral("GMANAREA"), QStringLiteral("S"));
    EXPECT_EQ(form->SiguienteCampoRetencion(QStringLiteral("EdRCree")), QStringLiteral("EdArea"));
    v.cancel();
}

TEST_F(RetencionesVentas, ConceptLinesAreTypedComputedAndReduceTheTotal)
{
    concepto("C1", QStringLiteral("1000000"), QStringLiteral("4.14"));
    EXPECT_DOUBLE_EQ(valorConcepto("C1"), 4140) << dialogs().dump().toStdString();
    // the line saved, the header and the page's search are free again
    EXPECT_EQ(DatosF().TDVentasDto.state(), db::DataSetState::Browse);
    EXPECT_TRUE(form->DBNavigator()->isEnabled());
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("EdBuscarDe2"))->isEnabled());
    concepto("R1", QStringLiteral("1000000"), QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(valorConcepto("R1"), 25000) << dialogs().dump().toStdString();
    EXPECT_DOUBLE_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXDTO WHERE KARDEXID = ?"), {kardexid}).toDouble(), 2);
    // the invoice's totals are recomputed with the concept lines
    EXPECT_DOUBLE_EQ(uno(QStringLiteral("SELECT VRDCTOS FROM KARDEX WHERE KARDEXID = ?"), {kardexid}).toDouble(), 29140);
    // the page's search finds a line by its concept code and shows it in the editor
    DatosF().TDVentasDto.refresh();
    auto* buscar = form->findChild<QLineEdit*>(QStringLiteral("EdBuscarDe2"));
    ASSERT_NE(buscar, nullptr);
    for (const char* codigo : {"C1", "R1"}) {
        buscar->setText(QLatin1String(codigo));
        form->findChild<QToolButton*>(QStringLiteral("BBtnBuscarDe2"))->click();
        EXPECT_EQ(texto("EdCampo1De2"), QLatin1String(codigo));
    }
    // the list button swaps the grid and the editor
    const bool lista = form->Visible(QStringLiteral("DBGdDatosDe2"));
    form->findChild<QToolButton*>(QStringLiteral("BtnListaDe2"))->click();
    EXPECT_NE(form->Visible(QStringLiteral("DBGdDatosDe2")), lista);
    EXPECT_EQ(form->Visible(QStringLiteral("ScBoxDatosDe2")), lista);

    // the editor adapts to the concept: "I" shows the VAT box, "C" relabels the rate
    ASSERT_TRUE(navegador()->btnClick(N::Insert));
    escribir("EdCampo1De2", QStringLiteral("I1"));
    form->EdCampo1De2Exit();
    EXPECT_TRUE(form->Visible(QStringLiteral("grpporiva")));
    EXPECT_EQ(texto("Lblnomconcep"), QStringLiteral("CONCEPTO I1"));
    EXPECT_EQ(form->SiguienteCampoRetencion(QStringLiteral("DBPorcRet")), QStringLiteral("DBPorIva"));
    escribir("EdCampo1De2", QStringLiteral("C1"));
    form->EdCampo1De2Exit();
    EXPECT_FALSE(form->Visible(QStringLiteral("grpporiva")));
    EXPECT_EQ(texto("Label55"), QStringLiteral("(xM) Ica "));
    EXPECT_EQ(form->SiguienteCampoRetencion(QStringLiteral("DBPorcRet")), QStringLiteral("DBvalordto"));
    // a type "N" concept leaves the editor as it was; the save refuses it
    escribir("EdCampo1De2", QStringLiteral("N1"));
    form->EdCampo1De2Exit();
    EXPECT_EQ(texto("Label55"), QStringLiteral("(xM) Ica "));
    escribir("DBBaseret", QStringLiteral("1000"));
    escribir("DBPorcRet", QStringLiteral("1"));
    form->DBBaseretExit();
    dialogs().clear();
    navegador()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("El concepto no es de tipo Retención !!")))
        << dialogs().dump().toStdString();
    // an income concept is refused
    escribir("EdCampo1De2", QStringLiteral("X1"));
    dialogs().clear();
    navegador()->btnClick(N::Post);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("El Concepto debe ser tipo Egreso")))
        << dialogs().dump().toStdString();
    navegador()->btnClick(N::Cancel);
    EXPECT_DOUBLE_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXDTO WHERE KARDEXID = ?"), {kardexid}).toDouble(), 2);
}

TEST_F(RetencionesVentas, APostedInvoicesConceptPageIsReadOnly)
{
    concepto("R1", QStringLiteral("1000000"), QStringLiteral("2.5"));
    ASSERT_DOUBLE_EQ(valorConcepto("R1"), 25000);
    exec(QStringLiteral("UPDATE KARDEX SET FECASENTAD = CURRENT_TIMESTAMP WHERE KARDEXID = ?"), {kardexid});
    const struct {
        N::Button boton;
        const char* mensaje;
    } casos[] = {{N::Insert, "Factura asentada. No se pueden insertar Descuentos"},
                 {N::Edit, "Factura asentada. No puede modificar el Descuento."},
                 {N::Delete, "Factura asentada. No puede eliminar el Descuento."}};
    for (const auto& c : casos) {
        dialogs().clear();
        EXPECT_FALSE(navegador()->btnClick(c.boton));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje))) << dialogs().dump().toStdString();
    }
    EXPECT_EQ(DatosF().TDVentasDto.state(), db::DataSetState::Browse);
    EXPECT_DOUBLE_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXDTO WHERE KARDEXID = ?"), {kardexid}).toDouble(), 1);
}
