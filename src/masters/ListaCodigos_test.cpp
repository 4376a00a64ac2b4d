#include "masters/ListaCodigos.h"

#include <gtest/gtest.h>

using namespace masters::listas;

TEST(ListaCodigos, WholeCodesAreCompared)
{
    const struct {
        const char* lista;
        const char* codigo;
        char separador;
        bool esta;
    } casos[] = {
        {"10,", "1", ',', false},   // a prefix of a listed code is not listed
        {"10,", "10", ',', true},
        {"01,02,", "02", ',', true},
        {"01,02", "02", ',', true},  // the last comma may be missing
        {"0102", "01", ',', false},  // typed without commas: one unknown code
        {"", "01", ',', false},
        {"O-13;O-15", "O-15", ';', true},
        {"O-13;O-15", "O-1", ';', false},
        {" 01 , 02 ,", "01", ',', true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Contiene(QLatin1String(c.lista), QLatin1String(c.codigo), QLatin1Char(c.separador)), c.esta)
            << c.lista << " / " << c.codigo;
}

TEST(ListaCodigos, JoinedWithOrWithoutTheLastSeparator)
{
    EXPECT_EQ(Unir({"01", "02"}, QLatin1Char(','), true), QStringLiteral("01,02,"));
    EXPECT_EQ(Unir({"O-13", "O-15"}, QLatin1Char(';'), false), QStringLiteral("O-13;O-15"));
    EXPECT_EQ(Unir({}, QLatin1Char(';'), false), QString());
    EXPECT_EQ(Unir({}, QLatin1Char(','), true), QString());
    const QString item = Item(QStringLiteral("1"), 2, QStringLiteral("GENERAL"), true);
    EXPECT_EQ(item, QStringLiteral("1  GENERAL") + QString(33, QLatin1Char(' ')));
    EXPECT_EQ(CodigoDeItem(item, 2), QStringLiteral("1"));
    EXPECT_EQ(Item(QStringLiteral("EFECTIVO"), 10, QString(), false), QStringLiteral("EFECTIVO  "));
}
