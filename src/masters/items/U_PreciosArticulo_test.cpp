#include "masters/items/U_PreciosArticulo.h"

#include <gtest/gtest.h>

using masters::ListasPrecio;

namespace {
ListasPrecio listas(std::initializer_list<const char*> factores, const char* base, const char* mayorBase)
{
    ListasPrecio l;
    int i = 0;
    for (const char* f : factores)
        l.factor[i++] = QLatin1String(f);
    for (int n = 0; n < 5; ++n) {
        l.detal[n] = QStringLiteral("0.00");
        l.mayor[n] = QStringLiteral("0.00");
    }
    l.detal[0] = QLatin1String(base);
    l.mayor[0] = QLatin1String(mayorBase);
    return l;
}
} // namespace

TEST(PreciosArticulo, FactorsOverTheBaseListRoundedToTheChosenDecimals)
{
    const struct {
        const char* f2;
        const char* base;
        const char* decimales;
        const char* detal2;
        const char* mayor2;
    } casos[] = {
        {"1.2", "1,000.00", "2", "1,200.00", "1,080.00"},
        {"1.5", "12345", "-3", "19,000.00", "1,000.00"},   // 18517.5 to thousands, half away from zero
        {"1.25", "1000", "0", "1,250.00", "1,125.00"},
        {"1.5", "1000", "-1", "1,500.00", "1,350.00"},
    };
    for (const auto& c : casos) {
        ListasPrecio l = listas({"1", c.f2}, c.base, "900");
        masters::CalcularFactor(l, 1, QLatin1String(c.decimales));  // leaving the factor box of list 2
        EXPECT_EQ(l.detal[1], QLatin1String(c.detal2)) << c.f2 << " " << c.decimales;
        EXPECT_EQ(l.mayor[1], QLatin1String(c.mayor2)) << c.f2 << " " << c.decimales;
    }
    // Leaving any price box runs every list in order: the base list is rounded as well.
    ListasPrecio l = listas({"1"}, "1234.56", "0");
    masters::Factores(l, QStringLiteral("-2"));
    EXPECT_EQ(l.detal[0], QStringLiteral("1,200.00"));
}

TEST(PreciosArticulo, OnlyAFactorTextOfExactlyOneMarksTheBaseAndABaseOfZeroComputesNothing)
{
    for (const char* f : {"1.0", "1.00", " 1", ""}) {
        ListasPrecio l = listas({f, "2"}, "1000", "900");
        EXPECT_EQ(masters::Listabase(l), -1) << f;
        masters::Factores(l, QStringLiteral("2"));
        EXPECT_EQ(l.detal[1], QStringLiteral("0.00")) << f;
    }
    ListasPrecio cero = listas({"1", "2"}, "0", "900");
    masters::Factores(cero, QStringLiteral("2"));
    EXPECT_EQ(cero.detal[1], QStringLiteral("0.00"));
    ListasPrecio letras = listas({"1", "x"}, "1000", "900");
    EXPECT_FALSE(masters::CalcularFactor(letras, 1, QStringLiteral("2")));
}

TEST(PreciosArticulo, RetailFromWholesaleByTheUnitFactor)
{
    const struct {
        const char* mayor;
        const char* factor;
        const char* detal;
        bool lleno;
    } casos[] = {{"30", "4", "8.00", true}, {"18", "4", "4.00", true}, {"1,000", "3", "333.00", true},
                 {"30", "0", "0.00", false}, {"30", "", "0.00", false}};
    for (const auto& c : casos) {
        ListasPrecio l = listas({}, "0.00", c.mayor);
        EXPECT_EQ(masters::DetalDesdeMayor(l, 0, QLatin1String(c.factor)), c.lleno) << c.mayor << "/" << c.factor;
        EXPECT_EQ(l.detal[0], QLatin1String(c.detal));
    }
    ListasPrecio vacia = listas({}, "", "30");
    EXPECT_FALSE(masters::DetalDesdeMayor(vacia, 0, QStringLiteral("4")));
    EXPECT_EQ(masters::FormatoPrecio(1234567.5), QStringLiteral("1,234,567.50"));
}
