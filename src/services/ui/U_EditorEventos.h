#pragma once

#include "script/Interpreter.h"

#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace db { class Database; }

namespace services {

class TFuncionesScript;
class TEliminarEvento;
class TCopRecEventoFS;

// Editor of the stored event scripts: write, compile, run or step, evaluate, and store a script
// with its compiled form in SCRIPTS.
class TEditorEventos : public QWidget {
    Q_OBJECT
public:
    TEditorEventos(TFuncionesScript& funciones, db::Database& baseEmpresa, QWidget* parent = nullptr);
    ~TEditorEventos() override;

    // The event being edited; empty for a new script.
    const QString& nombreEvento() const { return nombre_; }

    // What the open, save and evaluate dialogs do.
    bool abrir(const QString& nombre);  // false when no such row
    bool guardarComo(const QString& nombre, const QString& descripcion);
    QString evaluar(const QString& expresion);

    bool enEjecucion() const { return corriendo_; }
    bool enPausa() const { return pausado_; }

    void nuevo();
    void guardar();
    void guardarComoDialogo();
    void ejecutar(bool pasoAPaso);
    void salir();
    void eliminar();      // the delete dialog, made on first use
    void copiaSeguridad();  // the backup dialog, made on first use
    void reportes();

    // Opens the report designer on the services' report (the app installs it).
    std::function<void()> abrirDisenadorReportes;

private:
    TFuncionesScript& funciones_;
    db::Database& db_;
    script::Interpreter interprete_;
    QPlainTextEdit* memo_;
    QPlainTextEdit* status_;
    QTreeWidget* arbol_;
    TEliminarEvento* eliminar_ = nullptr;
    TCopRecEventoFS* copia_ = nullptr;
    QString nombre_;
    QString compilado_;
    bool corriendo_ = false;
    bool pausado_ = false;
    bool conPasos_ = false;

    bool compilar();
    void ponerCursor(int linea, int columna);
    void abrirDialogo();
    void evaluarDialogo();
    void fijarTitulo();
    void llenarArbol();
};

} // namespace services
