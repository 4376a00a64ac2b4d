#include "services/U_ImpresionTexto.h"

#include <gtest/gtest.h>

using namespace impresion;

namespace {

QByteArray bytes(const char* s, int n) { return QByteArray(s, n); }

// A small voucher listing as its print routine writes it: condensed, a heading row with two items,
// a line with an "ñ", a skipped row and the totals, then the end of the document.
const QStringList kListado = {
    QStringLiteral("pr_conden()"),
    QStringLiteral("pr_enfa()"),
    QStringLiteral("0,0,\"CG-15 Caja\""),
    QStringLiteral("0,20,\"17/12/2026\""),
    QStringLiteral("pr_noenfa()"),
    QString::fromUtf8("1,0,\"Año\""),
    QStringLiteral("1,10,\"150.000\""),
    QStringLiteral("3,2,\"Total\""),
    QStringLiteral("3,12,\"150.000\""),
    QStringLiteral("pr_normal()"),
};

} // namespace

TEST(ConversionTexto, ListadoConvertidoByteAByte)
{
    const QByteArray archivo = "\x0F"
                               "\r\nCG-15 Caja          17/12/2026"
                               "\r\nA\xC3\xB1o       150.000 \r\n"
                               "\r\n  Total     150.000"
                               "\r\n\r\n\r\n\r\n\x1Bi\x12\r\n";
    EXPECT_EQ(convertirATexto(kListado), archivo);

    const QString raw = QString::fromUtf8("\\x0F"
                                          "CG-15 Caja          17/12/2026\\x0D\\x0A"
                                          "A\\164o       150.000\\x0D\\x0A"
                                          "\\x0D\\x0A  Total     150.000"
                                          "\\x12\\x12\\x12\\x12\\x12");
    EXPECT_EQ(convertirARaw(kListado, false), raw);

    QByteArray enviado;
    ASSERT_TRUE(decodificarRaw(raw, enviado));
    EXPECT_EQ(enviado, QByteArray("\x0F"
                                  "CG-15 Caja          17/12/2026\r\n"
                                  "A\xA4o       150.000\r\n"
                                  "\r\n  Total     150.000"
                                  "\x12\x12\x12\x12\x12"));
}

TEST(ConversionTexto, CasosDeDisposicion)
{
    struct Caso {
        const char* nombre;
        QStringList lineas;
        QByteArray archivo;
        QString raw;
    };
    const Caso casos[] = {
        {"primera fila 0", {"0,0,\"A\"", "1,0,\"B\""}, "\r\nA\r\nB", "A\\x0D\\x0AB"},
        {"filas 1 y 4", {"1,0,\"A\"", "4,0,\"B\""}, "\r\nA \r\n \r\n\r\nB", "A\\x0D\\x0A\\x0D\\x0A\\x0D\\x0AB"},
        {"misma fila, columnas 5 y 20", {"0,5,\"AB\"", "0,20,\"CD\""}, "\r\n     AB             CD",
         "     AB             CD"},
        {"columna dentro del texto anterior", {"0,5,\"ABCDEFGHIJ\"", "0,8,\"XY\""}, "\r\n     ABCDEFGHIJXY",
         "     ABCDEFGHIJXY"},
        {"fila con un solo texto antes del fin", {"0,0,\"A\"", "1,2,\"X\"", "pr_normal()"},
         "\r\nA\r\n  X\r\n\r\n\r\n\r\n\x1Bi\x12\r\n", "A\\x0D\\x0A  X\\x12\\x12\\x12\\x12\\x12"},
        {"comillas dentro del texto", {"0,0,\"Dijo \"sí\"\""}, "\r\nDijo \"s\xC3\xAD\"", QString::fromUtf8("Dijo \"sí\"")},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(convertirATexto(c.lineas), c.archivo) << c.nombre;
        EXPECT_EQ(convertirARaw(c.lineas, false), c.raw) << c.nombre;
    }
}

TEST(ConversionTexto, CajonYCondensadoConSalto)
{
    // the drawer pulse is a line of its own in the file conversion and leaves the row pending
    EXPECT_EQ(convertirATexto({"0,0,\"Caja\"", "CHR(27)+CHR(112)+CHR(0)+CHR(100)+CHR(250)"}),
              bytes("\x1Bp\x00" "d\xFA\r\n\r\nCaja", 13));
    // "Ñ" only becomes a printer byte on the raw road
    EXPECT_EQ(convertirARaw({QString::fromUtf8("0,0,\"NIÑO\""), "pr_conden()", "1,0,\"X\""}, true),
              QStringLiteral("NI\\165O\\x0F\\x0AX"));
    EXPECT_EQ(convertirARaw({"pr_conden()"}, false), QStringLiteral("\\x0F"));
}

TEST(ConversionTexto, FilaOColumnaNoNumericaDetieneLaConversion)
{
    for (const char* linea : {"a,1,\"x\"", "1,b,\"x\"", "texto suelto", "3"}) {
        EXPECT_THROW(convertirATexto({"0,0,\"A\"", linea}), ErrorConversion) << linea;
        EXPECT_THROW(convertirARaw({"0,0,\"A\"", linea}, false), ErrorConversion) << linea;
    }
}

TEST(ConversionTexto, DecodificacionDelTextoEscapado)
{
    struct Caso {
        const char* texto;
        bool valido;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"\\x1Bp\\000\\100\\250", true, bytes("\x1Bp\x00\x64\xFA", 5)},
        {"\\999", true, "\xE7"},  // low 8 bits of 999
        {"\\x0d\\X0A", true, "\r\n"},
        {"AB\\12aC", false, "AB"},  // bytes before the bad escape are kept
        {"\\xZZ", false, ""},
        {"fin\\1", false, "fin"},  // cut short
        {"", true, ""},
    };
    for (const Caso& c : casos) {
        QByteArray out;
        EXPECT_EQ(decodificarRaw(QString::fromLatin1(c.texto), out), c.valido) << c.texto;
        EXPECT_EQ(out, c.bytes) << c.texto;
    }
    QByteArray out;
    ASSERT_TRUE(decodificarRaw(QString::fromUtf8("añ€"), out));
    EXPECT_EQ(out, QByteArray("a\xF1?"));
}

TEST(ConversionTexto, EleccionDeImpresora)
{
    const QStringList instaladas = {QStringLiteral("OFICINA_LASER"), QStringLiteral("EPSON_FX890"),
                                    QStringLiteral("EPSON_TM20")};
    EXPECT_EQ(elegirImpresora(QStringLiteral("epson"), instaladas), QStringLiteral("EPSON_FX890"));
    EXPECT_EQ(elegirImpresora(QStringLiteral("tm20"), instaladas), QStringLiteral("EPSON_TM20"));
    EXPECT_EQ(elegirImpresora(QStringLiteral("Bodega"), instaladas), QStringLiteral("Bodega"));
}
