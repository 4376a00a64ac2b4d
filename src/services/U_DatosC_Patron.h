#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace db {
class DataSet;
}

// The save pattern shared by the master datasets of the data modules: new rows are inserted by
// statement in BeforePost (the post then ends with the silent db::Abort), changed rows are cleaned
// and applied after the post (a conflict shows "Los datos han sido modificados por otro usuario",
// discards the change and reloads), deletes are confirmed (Yes/No, No preselected), audited and
// applied, and a refused delete shows the table's refusal text. Every step also exists on its own,
// so a dataset with special rules calls the steps it keeps from its own handler.
//
// Usage (in a data module's enlazarX):
//
//     static const patron::Descriptor desc = [] {
//         patron::Descriptor d;
//         d.forma = QStringLiteral("TCentros");
//         d.controlCodigo = QStringLiteral("EdNro");
//         d.camposLlave = 1;
//         d.auditoriaInsertar = patron::texto("Insertar Centro de Costo No. ", "NRO");
//         d.auditoriaEditar = patron::texto("Edita Centro de Costo No. ", "NRO");
//         d.confirmarEliminar = QStringLiteral("Eliminar Centro de Costo");
//         d.auditoriaEliminar = patron::texto("Borrar Centro de Costo No. ", "NRO", true);
//         d.rechazoEliminar = patron::fijo("Centro de Costo tiene movimiento. No se puede Eliminar!!!");
//         return d;
//     }();
//     TCentros.beforePost = [this](db::DataSet& ds) { TCentrosBeforePost(ds); };
//     ...
//     void DatosCentros::TCentrosBeforePost(db::DataSet& ds)
//     {
//         ... own checks: dialogs::current().warning(...); patron::enfocar(desc.forma, "EdNro"); throw db::Abort();
//         patron::AntesDeGrabar(ds, desc);   // insert by statement + abort, or clean and go on
//     }
//     TCentros.afterPost    = [](db::DataSet& ds) { patron::DespuesDeGrabar(ds, desc); };
//     TCentros.beforeDelete = [](db::DataSet& ds) { patron::AntesDeEliminar(ds, desc); };
//     TCentros.afterDelete  = [](db::DataSet& ds) { patron::DespuesDeEliminar(ds, desc); };
//
// or simply patron::Enlazar(TCentros, desc) to wire all of them with the descriptor's hooks.
// Tests stand in for the owning form with testsupport::FormaPrueba (tests/support/FormaPrueba.h).
// Refusals end with db::Abort; the code that called post()/remove() (a form, a test) catches it.
namespace patron {

// ------------------------------------------------------------------ owning forms
// The form that owns a dataset, as the save rules see it: the text of its plain code boxes, the
// focus and a refresh of what it shows beside the data-aware edits. The Qt forms implement it and
// register themselves by their class name while they exist; tests register a stand-in.
class FormaDuena {
public:
    virtual ~FormaDuena() = default;
    // Text of the named box or data-aware edit; "" when the form has none of that name.
    virtual QString Texto(const QString& control) const = 0;
    // Focus to the named control, or to the form itself when the name is empty.
    virtual void Enfocar(const QString& control) = 0;
    // Runs the named refresh routine of the form ("Actualizalockup", "Actualiza" ...).
    virtual void Actualizar(const QString& rutina) = 0;

    // What the document handlers also do to a form. A form that lacks one of them counts as
    // showing nothing optional and ignores the request. Enfocar shows the page of a control first.
    // Whether the named control is shown; the empty name asks for the form itself (so a document
    // form shows its detail view while it is visible and its list grid "DBGdDatos" is not).
    virtual bool Visible(const QString& control) const { Q_UNUSED(control); return false; }
    // Presses a navigator's button: "Insert", "Cancel" or "Refresh".
    virtual void PresionarNavegador(const QString& navegador, const QString& boton)
    {
        Q_UNUSED(navegador);
        Q_UNUSED(boton);
    }
    // Writes a plain box or label.
    virtual void PonerTexto(const QString& control, const QString& texto)
    {
        Q_UNUSED(control);
        Q_UNUSED(texto);
    }
    // Chooses the item of a combo box, and shows or hides a panel.
    virtual void ElegirItem(const QString& combo, int indice)
    {
        Q_UNUSED(combo);
        Q_UNUSED(indice);
    }
    virtual void Mostrar(const QString& control, bool visible)
    {
        Q_UNUSED(control);
        Q_UNUSED(visible);
    }
    // The chosen item of a combo box (-1 when the form has none of that name).
    virtual int ItemElegido(const QString& combo) const { Q_UNUSED(combo); return -1; }
    // Whether the named check box or radio button is marked.
    virtual bool Marcado(const QString& control) const { Q_UNUSED(control); return false; }
    // Shows the named page of the form's page control (before a refused control gets the focus).
    virtual void MostrarPagina(const QString& pagina) { Q_UNUSED(pagina); }
    // Whether the named control takes input (a read-only or disabled box does not).
    virtual bool Habilitado(const QString& control) const { Q_UNUSED(control); return true; }
    // Lets the named control take input or not.
    virtual void Habilitar(const QString& control, bool habilitado)
    {
        Q_UNUSED(control);
        Q_UNUSED(habilitado);
    }
};

// Registers the form under its name (replacing any other); quitarForma only removes that same form.
void registrarForma(const QString& nombre, FormaDuena* forma);
void quitarForma(const QString& nombre, FormaDuena* forma);
FormaDuena* forma(const QString& nombre);  // nullptr when that form is not open

// Shortcuts that do nothing (or give "") when the form is not open.
QString textoForma(const QString& nombre, const QString& control);
void enfocar(const QString& nombre, const QString& control = QString());
void actualizarForma(const QString& nombre, const QString& rutina);
bool formaVisible(const QString& nombre, const QString& control = QString());
void presionarNavegador(const QString& nombre, const QString& navegador, const QString& boton);
void ponerTexto(const QString& nombre, const QString& control, const QString& texto);
void habilitar(const QString& nombre, const QString& control, bool habilitado);

// Registers a form for a scope (a form's lifetime, a test).
class FormaRegistrada {
public:
    FormaRegistrada(const QString& nombre, FormaDuena& forma);
    ~FormaRegistrada();
    FormaRegistrada(const FormaRegistrada&) = delete;
    FormaRegistrada& operator=(const FormaRegistrada&) = delete;

private:
    QString nombre_;
    FormaDuena* forma_;
};

// ------------------------------------------------------------------ texts
// A text made from the current record (audit texts, refusal texts). Empty function: no text.
using Texto = std::function<QString(db::DataSet&)>;
// prefix + the field's value (trimmed when recortar).
Texto texto(const QString& prefijo, const QString& campo, bool recortar = false);
Texto fijo(const QString& texto);

using Accion = std::function<void(db::DataSet&)>;

// ------------------------------------------------------------------ descriptor
enum class Insercion {
    Registro,   // TGlobalC::InsertarRegistro
    Filtrado,   // TGlobalC::InsertarRegistroFiltrado with `alias` and `consultaBase`
    EnCache,    // no insert by statement: the new row is posted and applied after the post
};

enum class TrasGrabar {
    Estandar,      // apply; on failure: cancel updates, plain conflict message, refresh, abort
    AvisoSinAbortar,  // apply; on failure: cancel updates, warn `avisoConflicto`; no refresh, no abort
    AvisoYSigue,   // apply; on failure: cancel updates, refresh, conflict message; no abort
    Actualizar,    // no apply: TGlobalC::ActualizarRegistro writes the row
    AplicarSinExaminar,  // apply and refresh, result not examined
    Nada,          // nothing after the post
};

enum class TrasEliminar {
    Estandar,      // apply; on failure: cancel updates, `rechazoEliminar` as a warning, refresh, abort
    MensajeSimple, // same with `rechazoEliminar` as a plain message
    Silencioso,    // on failure: cancel updates and refresh, no message, no abort
    UnErrorSinExaminar,  // applied allowing one error, result not examined
};

struct Descriptor {
    // Owning form and the control that gets the focus after a failed insert (its first edit).
    QString forma;
    QString controlCodigo;

    // Insert by statement.
    Insercion insercion = Insercion::Registro;
    int camposLlave = 1;
    QString alias;  // Filtrado: alias of the table in the base query
    std::function<QString()> consultaBase;  // Filtrado: the form's base query, ending in a condition
    Texto auditoriaInsertar;  // written after a successful insert
    Accion trasInsertar;      // after a successful insert (form refresh, numbering ...)

    // Change.
    bool limpiarTexto = true;  // TGlobalC::LimpiarCamposTexto before a changed record is posted
    TrasGrabar trasGrabar = TrasGrabar::Estandar;
    QString avisoConflicto;   // AvisoSinAbortar's warning
    bool avisoSimple = false; // AvisoSinAbortar shows it as a plain message
    Texto auditoriaEditar;    // written after a successful apply (Actualizar: after the statement)
    bool auditoriaEditarAdmin = false;  // in the administration log, written whatever the apply gave ...
    QString operacionAdmin;             // ... with this operation code
    Accion trasAplicar;       // after a successful apply (totals, event script)

    // Edit.
    bool honraNoEditar = false;   // BeforeEdit consumes TGlobalC::NoEditar and refuses that edit
    Texto auditoriaIniciarEdicion;  // BeforeEdit audit
    Texto auditoriaCancelarEdicion; // BeforeCancel audit of an edit in progress

    // Delete.
    QString confirmarEliminar;   // empty: no confirmation
    bool siPreseleccionado = false;
    QString controlFocoNo;       // control focused on No (empty: the form)
    bool refrescarEnNo = false;
    Accion verificarEliminar;    // own checks on Yes (may show a message and throw db::Abort)
    Texto auditoriaEliminar;     // written on Yes, before the delete is applied
    QString operacionAdminEliminar;  // non-empty: the delete audit goes to the administration log
    bool enfocarTrasSi = true;
    TrasEliminar trasEliminar = TrasEliminar::Estandar;
    // The refusal text; for a foreign-key refusal `tablaForanea` is " en la tabla X" (else "").
    std::function<QString(db::DataSet&, const QString& tablaForanea)> rechazoEliminarTabla;
    Texto rechazoEliminar;       // used when rechazoEliminarTabla is empty
    Accion trasEliminarExito;    // after a successful delete (totals)
    Accion trasEliminarSiempre;  // after the apply whatever its result (Silencioso's form refresh)
    // Statement-written delete: on Yes, BeforeDelete itself deletes the row by its first field (the key,
    // bound) in a transaction of the company connection, writes the delete audit line and commits; a
    // refusal rolls back, discards the change log and warns `rechazoEliminarSentencia` (by default
    // `rechazoEliminar` followed by the database's message). Then the dataset is refreshed,
    // `trasEliminarSiempre` runs, the focus goes to the form and the dataset's own delete is aborted.
    bool eliminarPorSentencia = false;
    QString operacionEliminar;  // operation code of its audit line (company log)
    std::function<QString(db::DataSet&, const QString& errorBD)> rechazoEliminarSentencia;

    // The dataset's own checks, run first by the handlers that Enlazar installs (throw db::Abort).
    Accion verificarGrabar;
};

// ------------------------------------------------------------------ steps
// BeforePost, after the dataset's own checks (the caller runs them first). Insert state: inserts by
// statement (unless EnCache), audits and runs trasInsertar on success, focuses controlCodigo on
// failure, and always ends with db::Abort. Edit state: cleans the text fields (unless limpiarTexto
// is false) and returns, so the post goes on.
void AntesDeGrabar(db::DataSet& ds, const Descriptor& d);
// AfterPost by `trasGrabar`.
void DespuesDeGrabar(db::DataSet& ds, const Descriptor& d);
// BeforeEdit: the one-shot TGlobalC::NoEditar (when honraNoEditar) and the start-of-edit audit.
void AntesDeEditar(db::DataSet& ds, const Descriptor& d);
// BeforeCancel: the cancel-of-edit audit.
void AntesDeCancelar(db::DataSet& ds, const Descriptor& d);
// BeforeDelete: confirmation, own checks, audit, focus.
void AntesDeEliminar(db::DataSet& ds, const Descriptor& d);
// The statement-written delete of BeforeDelete (eliminarPorSentencia); always ends with db::Abort.
void EliminarPorSentencia(db::DataSet& ds, const Descriptor& d);
// AfterDelete by `trasEliminar`.
void DespuesDeEliminar(db::DataSet& ds, const Descriptor& d);

// The conflict message of the apply after a post.
inline const char* const MensajeConflicto = "Los datos han sido modificados por otro usuario";

// Installs beforePost (verificarGrabar then AntesDeGrabar), afterPost, beforeEdit, beforeCancel,
// beforeDelete and afterDelete on the dataset; the handlers keep their own copy of the descriptor.
void Enlazar(db::DataSet& ds, const Descriptor& d);

} // namespace patron
