#include "sales/U_VentasLinea.h"
#include "sales/U_VentasTotales.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ventas;

namespace {

struct CasoLinea {
    const char* nombre;
    std::function<void(Linea&, ArticuloLinea&, AjustesLinea&, EncabezadoLinea&)> preparar;
    std::function<void(const Linea&)> verificar;
};

} // namespace

TEST(VentasLineaCalculo, CasesOfPricesAndTaxes)
{
    const CasoLinea casos[] = {
        {"discounts cascade: 10 and 10 on 1000 is 810",
         [](Linea& l, ArticuloLinea&, AjustesLinea&, EncabezadoLinea&) {
             l.precioLista = 1000;
             l.descuento = 10;
             l.dctoAdic = 10;
             l.canLista = 1;
         },
         [](const Linea& l) { EXPECT_DOUBLE_EQ(l.precioVta, 810); }},
        {"all four discounts and the surcharge that is not discounted",
         [](Linea& l, ArticuloLinea&, AjustesLinea&, EncabezadoLinea& e) {
             l.precioLista = 1000;
             l.descuento = 10;
             l.dctoAdic = 10;
             l.descuento3 = 50;
             l.descuento4 = 50;
             l.precioExcento = 10;
             e.factorConv = 2;
             l.canLista = 2;
         },
         [](const Linea& l) {
             EXPECT_DOUBLE_EQ(l.precioVta, 202.5);
             EXPECT_DOUBLE_EQ(l.precioBase, 222.5);  // surcharge 10 at rate 2
             EXPECT_DOUBLE_EQ(l.parcVta, 445);
         }},
        {"prices with VAT: 1190 at 19 % splits into 1000 and 190",
         [](Linea& l, ArticuloLinea&, AjustesLinea& s, EncabezadoLinea&) {
             s.preIncIva = true;
             l.precioLista = 1190;
             l.porciva = 19;
             l.canLista = 1;
         },
         [](const Linea& l) {
             EXPECT_DOUBLE_EQ(l.precioBase, 1000);
             EXPECT_DOUBLE_EQ(l.precioIva, 190);
             EXPECT_DOUBLE_EQ(l.precioNeto, 1190);
         }},
        {"prices without VAT: 1190 at 19 % adds 226.1",
         [](Linea& l, ArticuloLinea&, AjustesLinea&, EncabezadoLinea&) {
             l.precioLista = 1190;
             l.porciva = 19;
             l.canLista = 3;
         },
         [](const Linea& l) {
             EXPECT_DOUBLE_EQ(l.precioBase, 1190);
             EXPECT_NEAR(l.precioIva, 226.1, 1e-9);
             EXPECT_NEAR(l.precioNeto, 1416.1, 1e-9);
             EXPECT_DOUBLE_EQ(l.parcVta, 4248.3);
             EXPECT_DOUBLE_EQ(l.canmat, 3);
         }},
        {"INC 8 % and VAT 19 % inside 1270",
         [](Linea& l, ArticuloLinea& a, AjustesLinea& s, EncabezadoLinea&) {
             s.preIncIva = true;
             s.impConsumoFac = true;
             a.porimpcons = 8;
             l.precioLista = 1270;
             l.porciva = 19;
             l.canLista = 1;
         },
         [](const Linea& l) {
             EXPECT_DOUBLE_EQ(l.precioBase, 1000);
             EXPECT_DOUBLE_EQ(l.precioIconsumo, 80);
             EXPECT_DOUBLE_EQ(l.precioIva, 190);
             EXPECT_DOUBLE_EQ(l.precioNeto, 1270);
         }},
        {"INC off on invoices: none even with an item INC",
         [](Linea& l, ArticuloLinea& a, AjustesLinea&, EncabezadoLinea&) {
             a.impcons = 50;
             l.precioLista = 1000;
             l.canLista = 1;
             l.precioIconsumo = 99;
         },
         [](const Linea& l) { EXPECT_DOUBLE_EQ(l.precioIconsumo, 0); }},
        {"a typed INC is kept and taken out of the price",
         [](Linea& l, ArticuloLinea& a, AjustesLinea& s, EncabezadoLinea& e) {
             s.preIncIva = true;
             s.impConsumoFac = true;
             a.impcons = 50;
             e.incTecleado = true;
             l.precioIconsumo = 100;
             l.precioLista = 1290;
             l.porciva = 19;
             l.canLista = 1;
         },
         [](const Linea& l) {
             EXPECT_DOUBLE_EQ(l.precioIconsumo, 100);
             EXPECT_DOUBLE_EQ(l.precioBase, 1000);
             EXPECT_DOUBLE_EQ(l.precioNeto, 1290);
         }},
        {"IPUU: weight 20 at UVT 40000 is 40 per unit out of the base and back in the net",
         [](Linea& l, ArticuloLinea& a, AjustesLinea& s, EncabezadoLinea&) {
             s.valorUvt = 40000;
             a.ipuu = true;
             a.peso = 20;
             l.precioLista = 1040;
             l.canLista = 3;
         },
         [](const Linea& l) {
             EXPECT_DOUBLE_EQ(l.ipuuUnidad, 40);
             EXPECT_DOUBLE_EQ(l.precioIpuu, 120);
             EXPECT_DOUBLE_EQ(l.precioBase, 1000);
             EXPECT_DOUBLE_EQ(l.precioNeto, 1040);
         }},
        {"wholesale: factor 12 and INC 50 give 600 per unit and 12 retail units each",
         [](Linea& l, ArticuloLinea& a, AjustesLinea& s, EncabezadoLinea&) {
             s.impConsumoFac = true;
             a.factor = 12;
             a.impcons = 50;
             l.tipund = QStringLiteral("M");
             l.precioLista = 12000;
             l.canLista = 1.5;
         },
         [](const Linea& l) {
             EXPECT_DOUBLE_EQ(l.precioIconsumo, 600);
             EXPECT_DOUBLE_EQ(l.canmat, 18);
         }},
        {"an empty line keeps its typed base and totals its net price",
         [](Linea& l, ArticuloLinea&, AjustesLinea& s, EncabezadoLinea&) {
             s.preIncIva = true;
             l.precioBase = 500;
             l.porciva = 19;
         },
         [](const Linea& l) {
             EXPECT_DOUBLE_EQ(l.precioBase, 500);
             EXPECT_DOUBLE_EQ(l.precioNeto, 595);
             EXPECT_DOUBLE_EQ(l.parcVta, 595);
         }},
        {"price adjustment to hundreds: 1234.5 becomes 1200",
         [](Linea& l, ArticuloLinea&, AjustesLinea& s, EncabezadoLinea&) {
             s.ajustarPrecItem = true;
             s.numAjusPrecio = -2;
             l.precioLista = 1234.5;
             l.canLista = 1;
         },
         [](const Linea& l) { EXPECT_DOUBLE_EQ(l.precioVta, 1200); }},
        {"foreign total from the typed price with a thousands comma",
         [](Linea& l, ArticuloLinea&, AjustesLinea& s, EncabezadoLinea& e) {
             s.tasaConvVtas = true;
             e.tasaConvDet = QStringLiteral("1,250.5");
             e.factorConv = 4000;
             l.precioLista = 5002000;
             l.canLista = 2;
         },
         [](const Linea& l) { EXPECT_DOUBLE_EQ(l.parcTasa, 2501); }},
        {"ICUI 10 % raises the split and is added back",
         [](Linea& l, ArticuloLinea& a, AjustesLinea& s, EncabezadoLinea&) {
             s.preIncIva = true;
             s.porcIcui = 10;
             a.icui = true;
             l.precioLista = 1290;
             l.porciva = 19;
             l.canLista = 1;
         },
         [](const Linea& l) {
             EXPECT_DOUBLE_EQ(l.precioBase, 1000);
             EXPECT_DOUBLE_EQ(l.impIcui, 100);
             EXPECT_DOUBLE_EQ(l.porciva, 19);
             EXPECT_DOUBLE_EQ(l.precioNeto, 1290);
             EXPECT_EQ(l.icuiBaseExenta, QStringLiteral("N"));
         }},
        {"ICUI on an exempt base takes the item's fixed value",
         [](Linea& l, ArticuloLinea& a, AjustesLinea& s, EncabezadoLinea&) {
             s.porcIcui = 10;
             a.icui = true;
             a.chkImpBaseExenta = true;
             a.impBaseExenta = 30;
             l.precioLista = 1030;
             l.canLista = 1;
         },
         [](const Linea& l) {
             EXPECT_DOUBLE_EQ(l.impIcui, 30);
             EXPECT_DOUBLE_EQ(l.precioBase, 1000);
             EXPECT_EQ(l.icuiBaseExenta, QStringLiteral("S"));
         }},
        {"ICUI never on an export invoice",
         [](Linea& l, ArticuloLinea& a, AjustesLinea& s, EncabezadoLinea& e) {
             s.porcIcui = 10;
             a.icui = true;
             e.exportacion = true;
             l.precioLista = 1000;
             l.canLista = 1;
         },
         [](const Linea& l) { EXPECT_DOUBLE_EQ(l.impIcui, 0); }},
        {"an item taxed only with INC has its base adjusted away",
         [](Linea& l, ArticuloLinea& a, AjustesLinea&, EncabezadoLinea&) {
             a.soloInc = true;
             l.precioLista = 1000;
             l.canLista = 1;
         },
         [](const Linea& l) {
             EXPECT_DOUBLE_EQ(l.dajusteBase, -1000);
             EXPECT_DOUBLE_EQ(l.precioNeto, 0);
         }},
    };
    for (const CasoLinea& c : casos) {
        SCOPED_TRACE(c.nombre);
        Linea l;
        ArticuloLinea a;
        AjustesLinea s;
        EncabezadoLinea e;
        c.preparar(l, a, s, e);
        CalcularImpuestosLinea(l, a, s, e);
        c.verificar(l);
    }
}

TEST(VentasLineaCalculo, TypedNumbersAndAmountsShown)
{
    bool ok = false;
    EXPECT_DOUBLE_EQ(NumeroTecleado(QStringLiteral("1,234,567.5"), &ok), 1234567.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(NumeroTecleado(QStringLiteral("12a"), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Miles(1234567.5), QStringLiteral("1,234,567.50"));
    EXPECT_EQ(Miles(-150000), QStringLiteral("-150,000.00"));
    EXPECT_EQ(Miles(0.005), QStringLiteral("0.01"));
    EXPECT_EQ(Miles(999.994), QStringLiteral("999.99"));
    EXPECT_TRUE(MostrarEditorPrecioBase(QStringLiteral("0"), QStringLiteral("")));
    EXPECT_FALSE(MostrarEditorPrecioBase(QStringLiteral("1,000"), QStringLiteral("0")));
    EXPECT_FALSE(MostrarEditorPrecioBase(QStringLiteral("x"), QStringLiteral("0")));
}

TEST(VentasLineaCalculo, FormatsOfTheLineBoxes)
{
    struct Caso {
        bool cuatro;
        const char* dec;
        bool cant;
        const char* decCant;
        const char* valorMuestra;
        const char* valorEdicion;
        const char* cantidadMuestra;
        const char* cantidadEdicion;
    } casos[] = {
        {false, "4", false, "", "###,###,###,##0.00", "#############.00", "###,###,###,##0.#####", "############0.#####"},
        {true, "", false, "", "###,###,###,##0.00", "#############.00", "###,###,###,##0.#####", "############0.#####"},
        {true, "4", true, "3", "###,###,###,##0.0000", "#############.0000", "###,###,###,##0.###", "############0.###"},
        {true, "0", true, "0", "###,###,###,##0", "#############", "###,###,###,##0.", "############0."},
    };
    for (const Caso& c : casos) {
        const FormatosLinea f = CalcularFormatosLinea(c.cuatro, QLatin1String(c.dec), c.cant, QLatin1String(c.decCant));
        EXPECT_EQ(f.valorMuestra, QLatin1String(c.valorMuestra));
        EXPECT_EQ(f.valorEdicion, QLatin1String(c.valorEdicion));
        EXPECT_EQ(f.cantidadMuestra, QLatin1String(c.cantidadMuestra));
        EXPECT_EQ(f.cantidadEdicion, QLatin1String(c.cantidadEdicion));
    }
}

TEST(VentasTotalesEncabezado, WithholdingsTotalsAndNetAdjustment)
{
    struct Caso {
        const char* nombre;
        std::function<void(EntradaRetenciones&)> preparar;
        std::function<void(const Retenciones&)> verificar;
    };
    const Caso casos[] = {
        {"ICA per mille and source withholding per cent",
         [](EntradaRetenciones& e) {
             e.vrbase = 1000000;
             e.vrtotal = 1190000;
             e.vriva = 190000;
             e.retica = 10;
             e.retfte = 2.5;
         },
         [](const Retenciones& r) {
             EXPECT_DOUBLE_EQ(r.vrrica, 10000);
             EXPECT_DOUBLE_EQ(r.vrrfte, 25000);
             EXPECT_DOUBLE_EQ(r.total, 1155000);
             EXPECT_DOUBLE_EQ(r.vrdctos, 35000);
         }},
        {"whole units with GREDONDEARRETFAC, cents without",
         [](EntradaRetenciones& e) {
             e.vrbase = 1001;
             e.retfte = 2.5;
             e.redondearRet = true;
         },
         [](const Retenciones& r) { EXPECT_DOUBLE_EQ(r.vrrfte, 25); }},
        {"VAT withholding on VAT plus its adjustment",
         [](EntradaRetenciones& e) {
             e.vrbase = 1000000;
             e.vriva = 190000;
             e.ajusteiva = 10;
             e.retiva = 15;
         },
         [](const Retenciones& r) { EXPECT_DOUBLE_EQ(r.vrriva, 28501.5); }},
        {"self-withholding concepts count nowhere; the others in total and deductions",
         [](EntradaRetenciones& e) {
             e.vrtotal = 1000;
             e.conceptos[QLatin1Char('F')] = 100;
             e.conceptos[QLatin1Char('A')] = 100;
             e.conceptos[QLatin1Char('U')] = 100;
             e.conceptos[QLatin1Char('D')] = 30;
             e.conceptos[QLatin1Char('N')] = 20;
         },
         [](const Retenciones& r) {
             EXPECT_DOUBLE_EQ(r.total, 950);
             EXPECT_DOUBLE_EQ(r.vrdctos, 50);
         }},
        {"exempt VAT subtracted after the rounding",
         [](EntradaRetenciones& e) {
             e.vrtotal = 1000;
             e.vrivaexc = 190;
         },
         [](const Retenciones& r) { EXPECT_DOUBLE_EQ(r.total, 810); }},
        {"net adjustment: 1000.50 goes down to even",
         [](EntradaRetenciones& e) {
             e.vrtotal = 1000.5;
             e.ajustarNeto = true;
         },
         [](const Retenciones& r) { EXPECT_DOUBLE_EQ(r.ajusteneto, -0.5); }},
        {"net adjustment: 1001.50 goes up to even",
         [](EntradaRetenciones& e) {
             e.vrtotal = 1001.5;
             e.ajustarNeto = true;
         },
         [](const Retenciones& r) { EXPECT_DOUBLE_EQ(r.ajusteneto, 0.5); }},
        {"a self-withholding company settles with source and CREE added back",
         [](EntradaRetenciones& e) {
             e.vrbase = 1000;
             e.vrtotal = 1000;
             e.retfte = 2.55;
             e.ajustarNeto = true;
             e.empresaAutorretenedora = true;
             e.conceptos[QLatin1Char('R')] = 0.2;
         },
         [](const Retenciones& r) {
             // total 1000 - 25.5 - 0.2 = 974.3; settled 974.3 + 25.7 = 1000
             EXPECT_DOUBLE_EQ(r.ajusteneto, 0);
         }},
        {"AIU: the service groups are taken out and the AIU item added back",
         [](EntradaRetenciones& e) {
             e.vrbase = 3000;
             e.baseGrupoAiu = 2500;
             e.baseArticuloAiu = 250;
             e.retfte = 10;
         },
         [](const Retenciones& r) { EXPECT_DOUBLE_EQ(r.vrrfte, 75); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntradaRetenciones e;
        c.preparar(e);
        c.verificar(CalcularRetenciones(e));
    }
    EXPECT_DOUBLE_EQ(DiferenciaFormasPago(QStringLiteral("MU"), 119000, 100000), 19000);
    EXPECT_DOUBLE_EQ(DiferenciaFormasPago(QStringLiteral("CO"), 119000, 100000), 0);
}
