#include "services/U_GlobalC.h"

#include "support/ServicesFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using dialogs::Kind;

namespace {

// A plain menu tree standing in for the forms' menus.
struct Item {
    QString titulo;
    int imagen = -1;
    QString script;
    std::vector<std::shared_ptr<Item>> hijos;
};

class Vista : public TGlobalC::NodoMenu {
public:
    explicit Vista(Item& item) : item_(item) {}
    QString Titulo() const override { return item_.titulo; }
    int CantidadHijos() const override { return int(item_.hijos.size()); }
    std::unique_ptr<NodoMenu> Hijo(int i) const override { return std::make_unique<Vista>(*item_.hijos.at(i)); }
    void InsertarHijo(int posicion, const QString& titulo, int imagen, const QString& script) override
    {
        auto nuevo = std::make_shared<Item>();
        nuevo->titulo = titulo;
        nuevo->imagen = imagen;
        nuevo->script = script;
        item_.hijos.insert(item_.hijos.begin() + posicion, nuevo);
    }

private:
    Item& item_;
};

// The tree from indented lines (two blanks a level); captions keep their own trailing blanks.
Item arbol(const QStringList& lineas)
{
    Item raiz;
    std::vector<Item*> pila{&raiz};
    for (const QString& linea : lineas) {
        int nivel = 0;
        while (linea.mid(nivel * 2, 2) == QLatin1String("  "))
            ++nivel;
        pila.resize(nivel + 1);
        auto item = std::make_shared<Item>();
        item->titulo = linea.mid(nivel * 2);
        pila.back()->hijos.push_back(item);
        pila.push_back(item.get());
    }
    return raiz;
}

void volcar(const Item& item, int nivel, QStringList& out)
{
    for (const auto& h : item.hijos) {
        QString linea = QString(nivel * 2, QLatin1Char(' ')) + h->titulo;
        if (h->imagen >= 0)
            linea += QStringLiteral(" [%1|%2]").arg(h->script).arg(h->imagen);
        out << linea;
        volcar(*h, nivel + 1, out);
    }
}

QStringList volcado(const Item& raiz)
{
    QStringList out;
    volcar(raiz, 0, out);
    return out;
}

const QStringList kMenu = {
    QStringLiteral("Mó&dulos"),
    QStringLiteral("  Inventario"),
    QStringLiteral("Archivo   "),
    QStringLiteral("  &Terceros"),
    QStringLiteral("  Tablas"),
    QStringLiteral("    Zonas"),
    QStringLiteral("    Bancos"),
    QStringLiteral("  -"),
    QStringLiteral("  Salir"),
    QStringLiteral("Movimientos   "),
    QStringLiteral("  Documentos"),
    QStringLiteral("    Facturas"),
    QStringLiteral("Imprimir   "),
    QStringLiteral("  Documentos"),
    QStringLiteral("    Facturas"),
};

class MenuEspecifico : public ServicesFixture {
protected:
    void escribir(const QStringList& lineas)
    {
        QDir(dir()).mkpath(QStringLiteral("Especificos"));
        QFile f(QDir(dir()).filePath(QStringLiteral("Especificos/MENU.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lineas.join(QStringLiteral("\r\n")).toUtf8());
    }
    QStringList cargar(const QString& modulo, Item& raiz)
    {
        Vista v(raiz);
        GlobalC().CargarMenuEspecifico(v, modulo, 20);
        return volcado(raiz);
    }
};

} // namespace

TEST_F(MenuEspecifico, FileRules)
{
    struct Caso {
        const char* nombre;
        QString linea;
        QStringList esperado;
    };
    // The base menu with new lines inserted, each after the base line of that index.
    auto con = [](std::initializer_list<std::pair<int, QString>> inserciones) {
        QStringList esperado = kMenu;
        int corrimiento = 0;
        for (const auto& [despuesDe, linea] : inserciones)
            esperado.insert(despuesDe + 1 + corrimiento++, linea);
        return esperado;
    };
    const std::vector<Caso> casos = {
        {"sub con ruta de dos niveles, cada coincidencia recibe su copia",
          "FACTURACION:Documentos,Facturas:SUB:Exportar pedidos:EXPPEDIDOS", con({{11, "      Exportar pedidos [EXPPEDIDOS|20]"}, {14, "      Exportar pedidos [EXPPEDIDOS|20]"}})},
        {"tras un item hallado dos niveles abajo", "FACTURACION:Zonas:DESPUES:Rutas:RUTAS", con({{5, "    Rutas [RUTAS|20]"}})},
        {"sub sin ruta va primero en la barra", "FACTURACION::sub:Inicio:INI", con({{-1, "Inicio [INI|20]"}})},
        {"sin ruta y sin SUB no agrega nada", "FACTURACION::X:Nada:NADA", kMenu},
        {"& y mayusculas no cuentan, blancos al final tampoco; modulo en minusculas",
          "facturacion:TERCEROS,:x:Nuevo tercero:", con({{3, "  Nuevo tercero [|20]"}})},
        {"sub bajo un titulo con blancos", "FACTURACION:archivo:SUB:Primero:P1", con({{2, "  Primero [P1|20]"}})},
        {"tilde escrita como en el menu", "FACTURACION:Mó&dulos:SUB:Otro:O", con({{0, "  Otro [O|20]"}})},
        {"cinco dos puntos", "FACTURACION:Zonas:X:A:B:C", kMenu},
        {"tres dos puntos", "FACTURACION:Zonas:SUB:A", kMenu},
        {"otro modulo", "CARTERA:Zonas:SUB:A:B", kMenu},
        {"ruta que no existe", "FACTURACION:Archivo,Nomina:SUB:A:B", kMenu},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        GlobalC().MenusEspecificosCargados.clear();
        escribir({caso.linea});
        Item raiz = arbol(kMenu);
        EXPECT_EQ(cargar(QStringLiteral("FACTURACION"), raiz), caso.esperado);
    }
}

TEST_F(MenuEspecifico, EachModuleIsLoadedOnceAndAMissingFileRaisesNoFlag)
{
    Item raiz = arbol(kMenu);
    cargar(QStringLiteral("FACTURACION"), raiz);
    EXPECT_TRUE(GlobalC().MenusEspecificosCargados.isEmpty());

    escribir({QStringLiteral("FACTURACION:Zonas:X:Rutas:RUTAS"), QStringLiteral("INVENTARIO::SUB:Bodega:BOD"),
              QStringLiteral("sin dos puntos")});
    QStringList primera = cargar(QStringLiteral("FACTURACION"), raiz);
    EXPECT_EQ(primera.filter(QStringLiteral("Rutas")).size(), 1);
    EXPECT_EQ(cargar(QStringLiteral("FACTURACION"), raiz), primera);

    Item inventario = arbol(kMenu);
    EXPECT_EQ(cargar(QStringLiteral("INVENTARIO"), inventario).first(), QStringLiteral("Bodega [BOD|20]"));
    EXPECT_EQ(GlobalC().MenusEspecificosCargados, (QStringList{"FACTURACION", "INVENTARIO"}));
}

TEST_F(MenuEspecifico, FieldSplitter)
{
    TGlobalC& g = GlobalC();
    struct Caso {
        QString texto;
        int numero;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {"A;B;C", 1, "A"}, {"A;B;C", 2, "B"}, {"A;B;C", 3, "C"}, {"ABC", 1, "ABC"},
        {"A;;C", 2, ""},   {"A;B;", 3, ""},   {"A;B;C", 0, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(g.CampoSeparado(c.texto, c.numero, QLatin1Char(';')), c.esperado) << c.texto.toStdString() << " " << c.numero;
    EXPECT_TRUE(dialogs().noMessages());

    EXPECT_EQ(g.CampoSeparado("A;B;C", 4, QLatin1Char(';'), "anterior"), "anterior");
    EXPECT_TRUE(dialogs().shownExactly(Kind::Plain, QStringLiteral("Número de Campo No Existe")));
    dialogs().clear();
    g.ModoSilencioso = true;
    EXPECT_EQ(g.CampoSeparado("A;B;C", 4, QLatin1Char(';'), "anterior"), "");
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(MenuEspecifico, RunAndWaitPassesArgumentsWithoutAShell)
{
    const QString archivo = QDir(workFolder()).filePath(QStringLiteral("a b;$(rm x).txt"));
    EXPECT_TRUE(GlobalC().EjecutarYEsperar(QStringLiteral("touch"), {archivo}));
    EXPECT_TRUE(QFileInfo::exists(archivo));
    EXPECT_FALSE(GlobalC().EjecutarYEsperar(QStringLiteral("programa-que-no-existe-kvr"), {}));
}

TEST_F(MenuEspecifico, LibraryStampIsRenewedOnlyForANewerVersion)
{
    TGlobalC& g = GlobalC();
    QFile version(QDir(dir()).filePath(QStringLiteral("TABLASKVR.inf")));
    ASSERT_TRUE(version.open(QIODevice::WriteOnly | QIODevice::Truncate));
    version.write("[General]\n  version=20240315\n");
    version.close();
    const QString sello = QDir(workFolder()).filePath(QStringLiteral("versiondll.txt"));
    auto leer = [&] {
        QFile f(sello);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
    };
    auto poner = [&](const QString& fecha) {
        QFile f(sello);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(fecha.toLatin1() + "\n");
    };

    EXPECT_TRUE(g.RegistrarLibreria());
    EXPECT_EQ(leer(), QDate::currentDate().toString(g.FormatoFechaCorta));

    struct Caso {
        QString sello;
        bool renueva;
        QString queda;
    };
    for (const Caso& c : std::vector<Caso>{{"14/03/2024", true, "15/03/2024"},
                                           {"15/03/2024", false, "15/03/2024"},
                                           {"16/03/2024", false, "16/03/2024"}}) {
        poner(c.sello);
        EXPECT_EQ(g.RegistrarLibreria(), c.renueva) << c.sello.toStdString();
        EXPECT_EQ(leer(), c.queda);
    }

    QFile::remove(version.fileName());
    EXPECT_THROW(g.RegistrarLibreria(), std::runtime_error);
}
