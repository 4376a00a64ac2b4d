#include "services/U_Touch.h"

#include "services/U_DatosC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace touch {

namespace {

bool siTouch(const QString& v)
{
    return v.trimmed() == QLatin1String("S");
}

} // namespace

int LineasPorColumna(int botones, int filasColumnas)
{
    const int n = 1 + botones;
    int c = n + 3;
    if (c % 3 != 0)
        ++c;
    if (filasColumnas <= 0)
        return 1;
    const double l = double(c) / filasColumnas;
    const double entero = std::floor(l);
    const double fraccion = l - entero;
    int lineas = int(entero);
    if (fraccion >= 0.5)
        lineas = int(std::nearbyint(l));  // the current rounding mode: an exact half to the even one
    else if (fraccion > 0)
        lineas = int(entero) + 1;
    return lineas <= 0 ? 1 : lineas;
}

std::vector<Celda> Disponer(const Pantalla& p, const std::vector<Boton>& botones)
{
    const int lineas = LineasPorColumna(int(botones.size()), p.filasColumnas);
    const int fc = std::max(1, p.filasColumnas);  // a panel saved with 0 is laid out as 1
    const bool horizontal = QString(p.distribucion).remove(QLatin1Char(' ')) == QLatin1String("H");
    const double ancho = horizontal ? (p.ancho - 10) / lineas : (p.ancho - 10) / fc;
    const double alto = horizontal ? (p.alto - 15) / fc : (p.alto - 15) / lineas;
    std::vector<Celda> celdas;
    double left = 5, top = 5;
    int contador = 1;
    auto avanzar = [&] {
        if (contador >= lineas) {
            if (horizontal) {
                top += alto;
                left = 5;
            } else {
                left += ancho;
                top = 5;
            }
            contador = 0;
        } else if (horizontal) {
            left += ancho;
        } else {
            top += alto;
        }
        ++contador;
    };
    auto poner = [&](Celda c) {
        c.left = std::round(left);
        c.top = std::round(top);
        c.ancho = std::round(ancho);
        c.alto = std::round(alto);
        celdas.push_back(c);
        avanzar();
    };
    for (const Boton& b : botones) {
        Celda c;
        c.texto = b.descripcion;
        c.codigo = b.codigo;
        c.indiceAccion = b.indiceAccion;
        poner(c);
    }
    if (botones.empty())
        avanzar();  // the cell of the panel's own first button stays empty
    const bool principal = p.codigo.trimmed() == QLatin1String("00");
    if (!principal) {
        poner({Celda::Retornar, QStringLiteral("Retornar"), QStringLiteral("retorna"), QStringLiteral("clBlue")});
        poner({Celda::Principal, QStringLiteral("Principal"), QStringLiteral("Forma Inicial"), QStringLiteral("clGreen")});
    }
    poner({Celda::Salir, QStringLiteral("Salir"), QStringLiteral("salir"), QStringLiteral("clRed")});
    return celdas;
}

QString ColorDeNombre(const QString& nombre, const QString& predeterminado)
{
    static const QHash<QString, QString> colores{
        {QStringLiteral("CLBLACK"), QStringLiteral("#000000")},   {QStringLiteral("CLMAROON"), QStringLiteral("#800000")},
        {QStringLiteral("CLGREEN"), QStringLiteral("#008000")},   {QStringLiteral("CLOLIVE"), QStringLiteral("#808000")},
        {QStringLiteral("CLNAVY"), QStringLiteral("#000080")},    {QStringLiteral("CLPURPLE"), QStringLiteral("#800080")},
        {QStringLiteral("CLTEAL"), QStringLiteral("#008080")},    {QStringLiteral("CLGRAY"), QStringLiteral("#808080")},
        {QStringLiteral("CLSILVER"), QStringLiteral("#c0c0c0")},  {QStringLiteral("CLRED"), QStringLiteral("#ff0000")},
        {QStringLiteral("CLLIME"), QStringLiteral("#00ff00")},    {QStringLiteral("CLYELLOW"), QStringLiteral("#ffff00")},
        {QStringLiteral("CLBLUE"), QStringLiteral("#0000ff")},    {QStringLiteral("CLFUCHSIA"), QStringLiteral("#ff00ff")},
        {QStringLiteral("CLAQUA"), QStringLiteral("#00ffff")},    {QStringLiteral("CLWHITE"), QStringLiteral("#ffffff")},
        {QStringLiteral("CLMONEYGREEN"), QStringLiteral("#c0dcc0")}, {QStringLiteral("CLSKYBLUE"), QStringLiteral("#a6caf0")},
        {QStringLiteral("CLCREAM"), QStringLiteral("#fffbf0")},   {QStringLiteral("CLMEDGRAY"), QStringLiteral("#a0a0a4")},
        {QStringLiteral("CLBTNFACE"), QStringLiteral("#f0f0f0")},
    };
    const QString n = nombre.trimmed().toUpper();
    if (n.isEmpty())
        return predeterminado;
    return colores.value(n, predeterminado);
}

Motor& motor()
{
    static Motor m;
    return m;
}

void Motor::Cargar()
{
    db::Database& bd = DatosC().BDActual;
    // only rows whose index changed are written
    bd.execute(QStringLiteral(
        "UPDATE CONFIGTOUCH C SET INDICEACCION = (SELECT COUNT(*) FROM CONFIGTOUCH D WHERE D.TIPO = 'DP' "
        "AND D.CONFIGTOUCHID < C.CONFIGTOUCHID) WHERE C.TIPO = 'DP' AND C.INDICEACCION IS DISTINCT FROM "
        "(SELECT COUNT(*) FROM CONFIGTOUCH D WHERE D.TIPO = 'DP' AND D.CONFIGTOUCHID < C.CONFIGTOUCHID)"));
    bd.execute(QStringLiteral(
        "UPDATE CONFIGTOUCH C SET INDICEACCION = (SELECT FIRST 1 S.INDICEACCION FROM CONFIGTOUCH S WHERE S.TIPO = 'DP' "
        "AND S.CODDISPLAY = C.ACCION ORDER BY S.CONFIGTOUCHID) WHERE C.TIPO = 'BT' AND COALESCE(C.ACCION, '') <> '' "
        "AND C.INDICEACCION IS DISTINCT FROM (SELECT FIRST 1 S.INDICEACCION FROM CONFIGTOUCH S WHERE S.TIPO = 'DP' "
        "AND S.CODDISPLAY = C.ACCION ORDER BY S.CONFIGTOUCHID)"));
    pantallas_.clear();
    botones_.clear();
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT CONFIGTOUCHID, CODDISPLAY, DESDISPLAY, DISTRIBUCION, FILASCOLUM, ALTO, ANCHO, "
                            "COLORFONDO, COLORLETRA, TIPOLETRA, SIZELETRA, LETRANEGRILLA, LETRAINCLINADA, LETRASUBRAYADA, "
                            "LETRATACHADA, INDICEACCION FROM CONFIGTOUCH WHERE TIPO = 'DP' ORDER BY INDICEACCION"));
    for (q.open(); !q.eof(); q.next()) {
        Pantalla p;
        p.id = q.field(0).asInteger();
        p.codigo = q.field(1).asString().trimmed();
        p.descripcion = q.field(2).asString().trimmed();
        p.distribucion = q.field(3).asString();
        p.filasColumnas = int(q.field(4).asInteger());
        p.alto = q.field(5).asFloat();
        p.ancho = q.field(6).asFloat();
        p.colorFondo = q.field(7).asString().trimmed();
        p.colorLetra = q.field(8).asString().trimmed();
        p.tipoLetra = q.field(9).asString().trimmed();
        p.sizeLetra = std::max(8, int(q.field(10).asInteger()));
        p.negrilla = siTouch(q.field(11).asString());
        p.inclinada = siTouch(q.field(12).asString());
        p.subrayada = siTouch(q.field(13).asString());
        p.tachada = siTouch(q.field(14).asString());
        p.indice = int(q.field(15).asInteger());
        pantallas_.push_back(p);
    }
    q.close();
    q.setSql(QStringLiteral("SELECT CONFIGTOUCHID, CODDISPLAY, DESDISPLAY, DISPLAY, IMAGEN, ACCION, INDICEACCION "
                            "FROM CONFIGTOUCH WHERE TIPO = 'BT' ORDER BY CONFIGTOUCHID"));
    for (q.open(); !q.eof(); q.next()) {
        Boton b;
        b.id = q.field(0).asInteger();
        b.codigo = q.field(1).asString().trimmed();
        b.descripcion = q.field(2).asString().trimmed();
        b.pantalla = q.field(3).asString().trimmed();
        b.imagen = q.field(4).asString().trimmed();
        b.accion = q.field(5).asString().trimmed();
        b.indiceAccion = q.field(6).isNull() || b.accion.isEmpty() ? -1 : int(q.field(6).asInteger());
        botones_.push_back(b);
    }
    q.close();
    pila_.clear();
    pila_.reserve(pantallas_.size());
    cargado_ = true;
}

std::vector<Boton> Motor::BotonesDe(const QString& pantalla) const
{
    std::vector<Boton> r;
    for (const Boton& b : botones_)
        if (b.pantalla == pantalla.trimmed())
            r.push_back(b);
    return r;
}

int Motor::indicePrincipal() const
{
    for (const Pantalla& p : pantallas_)
        if (p.codigo == QLatin1String("00"))
            return p.indice;
    return -1;
}

bool Motor::Iniciar(int modo)
{
    modo_ = modo;
    botonArticulo_ = false;
    sinEscape_ = true;
    const int principal = indicePrincipal();
    if (principal < 0) {
        dialogs::current().information(QStringLiteral("debe crear la pantalla principal con codigo 00"));
        return false;
    }
    pila_.assign(1, principal);
    if (MostrarPantalla)
        MostrarPantalla(principal);
    return true;
}

QString Motor::ArticuloDeRuta() const
{
    if (ruta_.isEmpty())
        return QString();
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FIRST 1 MATID FROM SECUENCIAS WHERE SECUENCIA = :RUTA"));
    q.setParam(QStringLiteral("RUTA"), ruta_);
    q.open();
    const QString matid = q.eof() ? QString() : q.field(0).asString();
    q.close();
    return matid;
}

void Motor::PulsarBoton(const QString& codigo, int indiceAccion)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return;
    ultimo_ = c;
    // stored sequences were written this way: a code found anywhere in the path's text is not added again
    if (!ruta_.contains(c))
        ruta_ += (ruta_.isEmpty() ? QString() : QStringLiteral(",")) + c;
    if (indiceAccion >= 0 && indiceAccion < int(pantallas_.size())) {
        const auto abierta = std::find(pila_.begin(), pila_.end(), indiceAccion);
        if (abierta != pila_.end()) {
            // a panel already open further up the path is returned to, never opened twice
            while (!pila_.empty() && pila_.back() != indiceAccion) {
                const int arriba = pila_.back();
                pila_.pop_back();
                if (CerrarPantalla)
                    CerrarPantalla(arriba);
            }
            return;
        }
        pila_.push_back(indiceAccion);
        if (MostrarPantalla)
            MostrarPantalla(indiceAccion);
        return;
    }
    botonArticulo_ = true;
    if (modo_ == 1 || ruta_.isEmpty()) {
        if (AbrirArticulo)
            AbrirArticulo();
    } else {
        formaSecuencia_ = true;
        if (AbrirSecuencia)
            AbrirSecuencia();
    }
    quitarUltimoCodigo();
}

void Motor::Retornar()
{
    botonArticulo_ = false;
    if (pila_.empty())
        return;
    const int arriba = pila_.back();
    pila_.pop_back();
    if (CerrarPantalla)
        CerrarPantalla(arriba);
}

void Motor::Principal()
{
    botonArticulo_ = false;
    cerrarTodas();
    Iniciar(modo_);
}

void Motor::Salir()
{
    botonArticulo_ = false;
    cerrarTodas();
}

void Motor::Escape()
{
    sinEscape_ = false;
    cerrarTodas();
}

void Motor::PantallaCerrada()
{
    if (!botonArticulo_)
        quitarUltimoCodigo();
}

void Motor::cerrarTodas()
{
    std::vector<int> abiertas;
    abiertas.swap(pila_);
    for (auto it = abiertas.rbegin(); it != abiertas.rend(); ++it)
        if (CerrarPantalla)
            CerrarPantalla(*it);
}

void Motor::quitarUltimoCodigo()
{
    const int coma = ruta_.lastIndexOf(QLatin1Char(','));
    ruta_ = coma < 0 ? QString() : ruta_.left(coma);
}

} // namespace touch
