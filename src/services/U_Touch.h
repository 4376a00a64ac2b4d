#pragma once

#include <QString>
#include <functional>
#include <vector>

// The touch-screen engine without its screens: the configured panels and buttons, the layout of a
// panel, and the navigation (stack of open panels, path of buttons pressed, outcome flags). The
// screens that show a panel are thin forms that call back into it.
namespace touch {

struct Pantalla {
    long long id = 0;
    QString codigo, descripcion, distribucion;
    int filasColumnas = 0, indice = -1, sizeLetra = 8;
    double alto = 0, ancho = 0;
    QString colorFondo, colorLetra, tipoLetra;
    bool negrilla = false, inclinada = false, subrayada = false, tachada = false;
};

struct Boton {
    long long id = 0;
    QString codigo, descripcion, pantalla, imagen, accion;
    int indiceAccion = -1;  // the panel it opens, -1 when it ends the path
};

// One cell of a laid-out panel.
struct Celda {
    enum Tipo { Configurado, Retornar, Principal, Salir };
    Tipo tipo = Configurado;
    QString texto, codigo, color;  // color: of the navigation buttons ("clBlue" ...)
    int indiceAccion = -1;
    double left = 0, top = 0, ancho = 0, alto = 0;
};

// Lines per column (vertical) or per row (horizontal) of a panel with that many configured buttons.
int LineasPorColumna(int botones, int filasColumnas);
// The cells of a panel: its buttons, then "Retornar", "Principal" and "Salir" ("Salir" alone on the
// main panel "00"); sizes rounded to whole pixels.
std::vector<Celda> Disponer(const Pantalla& p, const std::vector<Boton>& botones);
// A colour name of the configuration ("clWhite", "clBlue" ...) as "#rrggbb"; unknown names give the
// fallback.
QString ColorDeNombre(const QString& nombre, const QString& predeterminado = QStringLiteral("#ffffff"));

class Motor {
public:
    // What the screens do; each does nothing while unset.
    std::function<void(int indice)> MostrarPantalla;  // shows that panel (modal in the program)
    std::function<void(int indice)> CerrarPantalla;
    std::function<void()> AbrirArticulo;              // the item form at the end of a path
    std::function<void()> AbrirSecuencia;             // the sequence form (configuring)

    // Renumbers INDICEACCION where it changed and reads the panels and buttons of the company.
    void Cargar();
    bool Cargado() const { return cargado_; }
    // Runs a touch sale (mode 1) or configuration (mode 0): shows the main panel; false (after the
    // message "debe crear la pantalla principal con codigo 00") when there is none.
    bool Iniciar(int modo);
    // The item of the path (SECUENCIAS), empty when none.
    QString ArticuloDeRuta() const;

    void PulsarBoton(const QString& codigo, int indiceAccion);
    void Retornar();
    void Principal();
    void Salir();
    void Escape();
    // A panel closed (by the user or by the engine).
    void PantallaCerrada();

    const std::vector<Pantalla>& Pantallas() const { return pantallas_; }
    std::vector<Boton> BotonesDe(const QString& pantalla) const;
    const std::vector<int>& Pila() const { return pila_; }
    const QString& Ruta() const { return ruta_; }
    const QString& UltimoCodigo() const { return ultimo_; }
    bool BotonArticulo() const { return botonArticulo_; }
    bool SinEscape() const { return sinEscape_; }
    bool FormaSecuencia() const { return formaSecuencia_; }
    void LimpiarFormaSecuencia() { formaSecuencia_ = false; }
    int Modo() const { return modo_; }

private:
    void cerrarTodas();
    void quitarUltimoCodigo();
    int indicePrincipal() const;

    std::vector<Pantalla> pantallas_;
    std::vector<Boton> botones_;
    std::vector<int> pila_;
    QString ruta_, ultimo_;
    int modo_ = 1;
    bool cargado_ = false, botonArticulo_ = false, sinEscape_ = true, formaSecuencia_ = false;
    bool cerrando_ = false;
};

Motor& motor();

} // namespace touch
