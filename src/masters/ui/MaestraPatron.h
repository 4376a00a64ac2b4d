#pragma once

#include "app/ui/KVR_MaestraCLX.h"
#include "services/U_DatosC_Cuentas.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace masters {

// Where a picked code comes from: the registered master form of that class, opened modally as a
// picker, or, while no such form is registered, the shared lookup over the table.
struct Seleccion {
    QString clase;          // form class ("TCentros", "TPlanCuentas" ...)
    QString tabla;          // table of the lookup
    QString titulo;         // lookup title
    QStringList campos;     // lookup columns, the code first
    QStringList titulos;    // their captions
};
// Clears the picked value, lets the user pick and gives the code; nothing when nothing was picked.
std::optional<QString> SeleccionarCodigo(const Seleccion& s);

// A code field of a master form: a plain edit holding the code of a row of another table, a picker
// button and a name label. The stored column of the master holds that row's key.
struct CampoEnlazado {
    QString control;      // object name of the edit ("EdCtaUtil")
    QString boton;        // object name of the picker button
    QString etiqueta;     // object name of the name label ("" when it has none)
    QString caption;      // row caption in the detail view
    QString columna;      // stored column of the master table ("" when the form fills it itself)
    QString tabla = QStringLiteral("PLANCUENTAS");
    QString llave = QStringLiteral("PUCID");
    QString codigo = QStringLiteral("CODIGO");
    QString nombre = QStringLiteral("NOMBRE");
    Seleccion picker{QStringLiteral("TPlanCuentas"), QStringLiteral("PLANCUENTAS"), QStringLiteral("Plan de Cuentas "),
                     {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                     {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    bool soloEditando = false;   // the picker acts only while inserting or editing ...
    QString avisoNoEditando;     // ... and warns with this text otherwise ("" = silently)
    bool posicionado = false;    // the chart is first reopened on the code in the edit
    bool filtrado = false;       // the chart opens on the accounts whose code begins with the edit's text
    // The picker's master lists only the rows of this dataset whose code is the typed one (or begins with
    // it), and the dataset is put back as it was afterwards; nullptr: the master lists all its rows.
    db::DataSet* reabrirEn = nullptr;
    bool reabrirPrefijo = false;
};

// A code field over another table's key, code and name columns. With `clase` the picker is that form's,
// listing code and name under `titulo`; without it the picker stays the chart of accounts'.
CampoEnlazado CampoDeTabla(const char* control, const char* boton, const char* etiqueta, const char* caption, const char* columna,
                           const char* tabla, const char* llave, const char* codigo, const char* nombre,
                           const char* clase = nullptr, const char* titulo = nullptr);

// How the record that comes with every company database is protected.
enum class Sistema {
    Ninguno,
    NoEliminar,          // delete refused
    NoEditarNiEliminar,  // edit and delete refused
    CodigoBloqueado,     // delete refused, code read-only while editing
};

// The values that describe one master form. A member form fills one and adds its extras.
struct DescriptorMaestra {
    QString clase;                 // form class and object name ("TCentros")
    QString caption;               // window caption
    db::DataSet* dataSet = nullptr;  // dataset of a data module (its save rule does the writing)
    QString tabla;                 // table read
    QString llave;                 // key column of the table (for the lookup refresh)
    QString campoCodigo;           // column bound to EdCampo1
    QString captionCodigo = QStringLiteral("Código");
    struct Busqueda {
        QString titulo;
        QString columna;  // "" for an entry without a field
    };
    QList<Busqueda> busqueda;      // selector entries; the first is the code
    bool filtroMayusculas = false; // the column is compared in capitals
    bool buscarContiene = false;   // the typed text anywhere in the column, not only at its start
    QString consultaInicial;       // "" = every column ordered by the code
    bool abrirAlCrear = true;      // false: the member opens the dataset itself before iniciar()
    QString noEncontrado = QStringLiteral("Dato no Encontrado!!!");
    QString codigoSistema;         // "" = none
    Sistema sistema = Sistema::Ninguno;
    QString mensajeSistema;
    QString derechoInsertar, derechoEditar, derechoEliminar, derechoPopup;  // "" = not checked
    QList<CampoEnlazado> enlazados;
    QString foco;                  // control focused after Edit of a system record (the name)
};

// The master form pattern on the base master form: binding, field choice, SQL filter (the text
// bound, the column from the form's own list), pick step, system record and rights around the
// navigator, code fields with their pickers and name labels (filled by one joined statement), and
// the Enter order of the detail controls. It is also the owning form the save rules talk to.
//
// A member form:
//     DescriptorMaestra d; d.clase = "TCentros"; d.dataSet = &DatosC().TCentros; d.tabla = "CENTROS";
//     d.llave = "CENID"; d.campoCodigo = "NRO"; d.busqueda = {{"Código", "NRO"}, {"Nombre", "DESCRIP"}};
//     d.derechoInsertar = "051"; ... d.enlazados = {{"EdCtaUtil", "btnCtaUtil", "lblCtaUtil", "Cuenta", "CTAUTILCC"}};
//     class TCentros : public TMaestraPatron { TCentros() : TMaestraPatron(d) {
//         ... own data-aware edits in detalle() ...; crearEnlazados(); ordenEntrada({...}); iniciar(); } };
// and registers it with app::registrarForma("TCentros", ...) in masters::registrarFormas().
class TMaestraPatron : public app::TfrmMaestra, public FormaCuentas {
public:
    explicit TMaestraPatron(DescriptorMaestra d, QWidget* parent = nullptr);
    ~TMaestraPatron() override;

    const DescriptorMaestra& descriptor() const { return d_; }
    const QString& campoBusqueda() const { return campo_; }
    const QString& descripcionFiltro() const { return filtro_; }

    // --- handlers of the pattern (a member's own calls these first)
    void cboxBuscarClick() override;
    void bbtnBuscarClick() override;
    void btnListaClick() override;
    void btnExportaClick() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    // Fills the code fields' edits and labels from the current record.
    virtual void Actualizalockup();
    // The popup menu's rights gate; false when refused.
    virtual bool popMenuPopup();

    // The picker of a code field (button or Space), and the name lookup of its Exit.
    void abrirPicker(const QString& control);
    void salirEnlazado(const QString& control);

    // --- the owning form seen by the save rules
    QString Texto(const QString& control) const override;
    void Enfocar(const QString& control) override;
    void Actualizar(const QString& rutina) override;
    bool Marcado(const QString& control) const override;
    void FijarTexto(const QString& control, const QString& texto) override;
    void MostrarPagina(const QString& pagina) override;
    bool ListaVisible() const override { return vistaGrid(); }

protected:
    // Rows of the code fields in the detail view (or in `destino` when given).
    void crearEnlazados(QFormLayout* destino = nullptr);
    // One code field's row (edit, picker button, name label) added to `destino` under `caption` and
    // wired; with `panel` the row is that widget, caption inside it. Returns the edit.
    QLineEdit* filaCampo(QFormLayout* destino, const QString& caption, const CampoEnlazado& c,
                         QWidget* panel = nullptr);
    // Wires a code field laid out by the member form itself.
    void enlazarCampo(const CampoEnlazado& c, QLineEdit* edit, QAbstractButton* boton, QLabel* etiqueta);
    // The Enter order of the detail controls (object names); the last one posts.
    void ordenEntrada(const QStringList& controles);
    // Where Enter goes from a control: the next one of the order by default; "" posts.
    virtual QString siguienteControl(const QString& control) const;
    // Binds and opens the dataset, selects entry 0. Call at the end of the member's constructor.
    void iniciar();
    // Opens the dataset on a statement with its parameters.
    void abrirConsulta(const QString& sql, const QList<QPair<QString, QVariant>>& params = {});
    // The end of a member's own search: when it found nothing, warns, runs `reabrir` and puts back the
    // filter `anterior`; the list view's title shows the filter in force.
    void cerrarBusqueda(const QString& anterior, const std::function<void()>& reabrir);
    // Runs the other refresh routines the save rules name ("Actualizarcmb" ...).
    virtual void actualizarRutina(const QString& rutina);
    bool editando() const;
    const CampoEnlazado* enlazado(const QString& control) const;
    // Focus on a control by name, bringing its page to the front.
    void enfocarControl(QWidget* w);

    // The detail view shows the record the dataset moved to (grid, search, refresh).
    virtual void mostrarRegistro() { Actualizalockup(); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Key map of one detail control; true when the key was used.
    virtual bool teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods);

    DescriptorMaestra d_;
    QString campo_;    // search field
    QString filtro_;   // filter description

private:
    struct Observador : db::DataSetObserver {
        TMaestraPatron* forma = nullptr;
        bool activo = false;
        void currentChanged(db::DataSet&, int) override;
        void dataSetDestroyed(db::DataSet&) override { forma = nullptr; }
    };
    Observador observador_;
    QStringList orden_;
    std::unique_ptr<patron::FormaRegistrada> registro_;
};

} // namespace masters
