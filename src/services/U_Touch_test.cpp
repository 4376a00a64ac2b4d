#include "services/U_Touch.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include "db/Query.h"

using dialogs::Kind;
using testsupport::valor;

TEST(TouchDisposicion, CeldasLineasYBotonesDeNavegacion)
{
    touch::Pantalla p;
    p.codigo = QStringLiteral("01");
    p.distribucion = QStringLiteral("V ");
    p.filasColumnas = 2;
    p.ancho = 400;
    p.alto = 300;
    std::vector<touch::Boton> botones(5);
    for (int i = 0; i < 5; ++i)
        botones[size_t(i)].codigo = QString::number(i + 1);
    EXPECT_EQ(touch::LineasPorColumna(5, 2), 4);
    const std::vector<touch::Celda> celdas = touch::Disponer(p, botones);
    ASSERT_EQ(celdas.size(), 8u);
    EXPECT_EQ(celdas[0].ancho, 195);
    EXPECT_EQ(celdas[0].alto, 71);
    // four per column: the fifth starts the second column
    EXPECT_EQ(celdas[3].left, 5);
    EXPECT_EQ(celdas[4].left, 200);
    EXPECT_EQ(celdas[4].top, 5);
    EXPECT_EQ(celdas[5].tipo, touch::Celda::Retornar);
    EXPECT_EQ(celdas[6].tipo, touch::Celda::Principal);
    EXPECT_EQ(celdas[7].tipo, touch::Celda::Salir);

    // the main panel gets "Salir" alone; a panel without buttons leaves its first cell empty
    p.codigo = QStringLiteral("00");
    const std::vector<touch::Celda> principal = touch::Disponer(p, {});
    ASSERT_EQ(principal.size(), 1u);
    EXPECT_EQ(principal[0].tipo, touch::Celda::Salir);
    EXPECT_GT(principal[0].top, 5);

    // lines: a small fraction adds one, 0 columns lay out as one line
    const struct {
        int botones, fc, lineas;
    } casos[] = {{5, 2, 4}, {2, 2, 3}, {8, 2, 6}, {0, 3, 2}, {5, 0, 1}, {4, 4, 3}, {0, 5, 1}};
    for (const auto& c : casos)
        EXPECT_EQ(touch::LineasPorColumna(c.botones, c.fc), c.lineas) << c.botones << "/" << c.fc;
    p.filasColumnas = 0;
    EXPECT_EQ(touch::Disponer(p, botones)[0].ancho, 390);

    EXPECT_EQ(touch::ColorDeNombre(QStringLiteral("clWhite")), QStringLiteral("#ffffff"));
    EXPECT_EQ(touch::ColorDeNombre(QStringLiteral("clBlue")), QStringLiteral("#0000ff"));
    EXPECT_EQ(touch::ColorDeNombre(QString(), QStringLiteral("#000000")), QStringLiteral("#000000"));
}

class TouchMotor : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        m = std::make_unique<touch::Motor>();
        m->MostrarPantalla = [this](int i) { mostradas << i; };
        m->CerrarPantalla = [this](int i) {
            cerradas << i;
            m->PantallaCerrada();
        };
        m->AbrirArticulo = [this] { ++articulos; };
        m->AbrirSecuencia = [this] { ++secuencias; };
    }

    void fila(const char* tipo, const char* codigo, const char* display = "", const char* accion = "")
    {
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO CONFIGTOUCH (TIPO, CODDISPLAY, DESDISPLAY, DISPLAY, ACCION, "
                                                 "FILASCOLUM, ALTO, ANCHO) VALUES (?, ?, ?, ?, ?, 2, 300, 400)"),
                                  {QLatin1String(tipo), QLatin1String(codigo), QLatin1String(codigo), QLatin1String(display),
                                   QLatin1String(accion)});
    }

    std::unique_ptr<touch::Motor> m;
    QList<int> mostradas, cerradas;
    int articulos = 0, secuencias = 0;
};

TEST_F(TouchMotor, RutaPilaYBanderas)
{
    fila("DP", "00");
    fila("DP", "10");
    fila("DP", "20");
    fila("BT", "12", "00", "10");   // opens panel 10
    fila("BT", "1", "10", "20");    // opens panel 20
    fila("BT", "A", "20");          // ends the path
    fila("BT", "V", "20", "10");    // back to panel 10: a cycle
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO) VALUES (77, 'T77')"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SECUENCIAS (SECUENCIA, MATID) VALUES ('12,A', 77)"));

    m->Cargar();
    ASSERT_EQ(m->Pantallas().size(), 3u);
    EXPECT_EQ(valor(QStringLiteral("SELECT INDICEACCION FROM CONFIGTOUCH WHERE CODDISPLAY = '1'")).toInt(), 2);
    ASSERT_TRUE(m->Iniciar(1));
    EXPECT_EQ(m->Pila(), std::vector<int>{0});

    m->PulsarBoton(QStringLiteral("12"), 1);
    m->PulsarBoton(QStringLiteral("1"), 2);  // "1" is part of "12": not appended
    EXPECT_EQ(m->Ruta(), QStringLiteral("12"));
    EXPECT_EQ(m->Pila(), (std::vector<int>{0, 1, 2}));
    // the cycle returns to the open panel instead of stacking it again
    m->PulsarBoton(QStringLiteral("V"), 1);
    EXPECT_EQ(m->Pila(), (std::vector<int>{0, 1}));
    EXPECT_LE(m->Pila().size(), m->Pantallas().size());
    m->PulsarBoton(QStringLiteral("1"), 2);

    m->PulsarBoton(QStringLiteral("A"), -1);
    EXPECT_EQ(articulos, 1);
    EXPECT_TRUE(m->BotonArticulo());
    // the item was looked up while the path held it; afterwards the last code is gone again
    m->Salir();
    EXPECT_FALSE(m->BotonArticulo());
    EXPECT_TRUE(m->SinEscape());
    EXPECT_TRUE(m->Pila().empty());

    ASSERT_TRUE(m->Iniciar(1));
    m->PulsarBoton(QStringLiteral("12"), 1);
    m->Retornar();
    EXPECT_EQ(m->Pila(), std::vector<int>{0});
    EXPECT_TRUE(m->Ruta().isEmpty());
    m->PulsarBoton(QStringLiteral("12"), 1);
    m->Principal();
    EXPECT_EQ(m->Pila(), std::vector<int>{0});
    EXPECT_FALSE(m->BotonArticulo());
    m->Escape();
    EXPECT_FALSE(m->SinEscape());
    EXPECT_TRUE(m->Pila().empty());
}

TEST_F(TouchMotor, RutaHallaElArticuloYConfigurarAbreLaSecuencia)
{
    fila("DP", "00");
    fila("BT", "B7", "00");
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO MATERIAL (MATID, CODIGO) VALUES (55, 'T55')"));
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SECUENCIAS (SECUENCIA, MATID) VALUES ('B7', 55)"));
    m->Cargar();
    ASSERT_TRUE(m->Iniciar(0));
    m->AbrirSecuencia = [this] {
        ++secuencias;
        EXPECT_EQ(m->ArticuloDeRuta(), QStringLiteral("55"));
    };
    m->PulsarBoton(QStringLiteral("B7"), -1);
    EXPECT_EQ(secuencias, 1);
    EXPECT_TRUE(m->FormaSecuencia());
    EXPECT_EQ(articulos, 0);
}

TEST_F(TouchMotor, SinPantallaPrincipal)
{
    fila("DP", "10");
    m->Cargar();
    EXPECT_FALSE(m->Iniciar(1));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Information, QStringLiteral("debe crear la pantalla principal con codigo 00")));
    EXPECT_TRUE(mostradas.isEmpty());
}
