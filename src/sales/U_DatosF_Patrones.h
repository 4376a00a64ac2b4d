#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <unordered_map>

#include "db/DataSet.h"


// The handler patterns every document dataset of the sales data module follows. A dataset's
// handler names the pattern and gives its values; refusals show a warning, focus a control and end
// with db::Abort, which leaves the record as it was.
namespace docf {

// The values of one document kind the patterns need.
struct Documento {
    QString forma;                                        // owning form ("TVentas")
    QString etiqueta;                                     // in messages and audit lines ("Venta")
    QString navegador = QStringLiteral("DBNavigator");    // header navigator
    QString navegadorLineas = QStringLiteral("DBNavigatorDe");
    QString grilla = QStringLiteral("DBGdDatos");
    QString buscar = QStringLiteral("EdBuscar");
};

// A warning, the focus to the control (the form when empty) and the silent cancel.
[[noreturn]] void Rechazar(const QString& forma, const QString& control, const QString& mensaje);

// Adds a calculated field (display values the handlers fill) to a dataset being defined.
void CampoCalculado(db::DataSet& ds, const char* nombre, db::FieldType tipo = db::FieldType::String, int tam = 0);

// ------------------------------------------------------------------ new-record defaults
struct ValoresNuevos {
    QString codcomp;
    bool periodo = true;                 // PERIODO := the current period as a whole number
    QString prefijoPredeterminado;       // the user's default prefix of the kind (already resolved)
    QStringList ceros;                   // TOTAL, rates, values and adjustments set to 0
    bool factorConv = false;             // FACTORCONV := 1
    QString formaPago = QStringLiteral("CO");
    bool restablecerForma = false;       // boxes "00", labels empty, combo on "Contado"
    QStringList cajasCero;               // the form's boxes reset to "00"
    QStringList etiquetas;               // the form's labels emptied
};
void NuevoEncabezado(db::DataSet& ds, const Documento& doc, const ValoresNuevos& v);
// The user's fixed prefix when set, else `predeterminado`.
QString PrefijoUsuario(const QString& predeterminado);

// ------------------------------------------------------------------ edit guard
// Skip-next-edit flag (consumed, silent cancel), audit "Editar <label> No. <prefix><number>" and the
// listed fields into the dataset's saved-value slots.
void GuardiaEdicion(db::DataSet& ds, const Documento& doc, const QString& nombreDataSet,
                    const QStringList& camposGuardados);
// The document is posted (FECASENTAD set), read afresh; `asentando` also counts ASENTANDO "S".
bool DocumentoAsentado(const QString& kardexid, bool asentando = false);
// Posted-document refusal: warning, Cancel on the lines navigator and Refresh on the header one as asked.
[[noreturn]] void RechazoAsentado(const Documento& doc, const QString& mensaje, bool cancelarLineas,
                                  bool refrescarEncabezado);

// ------------------------------------------------------------------ document deletion
struct Eliminacion {
    QString pregunta;        // "Eliminar Compra"
    QString auditoria;       // "Borrar Compra No. " (prefix and number follow)
    QString objeto;          // "la factura: "
    bool devuelveNumero = true;
};
// Confirms and, on Yes, deletes the KARDEX row in the posting transaction, giving the number back
// when it is the series' last. Returns whether the user said Yes and whether the row went.
struct ResultadoEliminacion {
    bool confirmado = false;
    bool eliminado = false;
};
ResultadoEliminacion EliminarDocumento(db::DataSet& ds, const Eliminacion& e);

// ------------------------------------------------------------------ line deletion
// SERIALES of a line's DEKARDEXSELF row.
QString SerialesLinea(const QString& dekardexid);
// "Borrar Artículo <code>[ con lote/Serial <serials>] en <label> No. <prefix><number>".
QString AuditoriaBorrarArticulo(const QString& codigo, const QString& seriales, const QString& etiqueta,
                                const QString& prefijo, const QString& numero);

// ------------------------------------------------------------------ write-backs
// Header write-back: ActualizarRegistro, current document := KARDEXID, the event, totals, locate.
// Returns whether a script ran.
bool GrabarEncabezado(db::DataSet& ds, const QString& evento, bool totales);
enum class FallaLinea {
    Estandar,          // cancel updates, refresh, conflict message, abort
    MensajeAntes,      // cancel updates, conflict message, refresh, abort
    CancelarNavegador, // cancel updates, Cancel on the navigator, conflict message; no abort
};
// Applies a line dataset's pending changes; false after the failure variant (when it does not abort).
bool AplicarLinea(db::DataSet& ds, const Documento& doc, FallaLinea falla, const QString& navegador = QString());
// The optimistic-lock message.
QString MensajeBloqueo();

// Own insert of a new line: the current record written by one INSERT of its table's fields (the
// key filled by the database and returned), the dataset's insert cancelled, the dataset refreshed
// and placed on the new row. The database's refusal is shown as the shared insert shows it; then
// "" is returned and the record stays in insert state.
QString InsertarLinea(db::DataSet& ds, const QString& tabla, const QString& llave);

// Totals refresh of the document current in the header dataset.
void RefrescarTotales(db::DataSet& encabezado);

// ------------------------------------------------------------------ master record pattern
// The masters edited beside the documents (real estate, branches of third parties): a new record
// inserted by statement, an edit applied after its post, a confirmed delete applied after it.
struct Maestro {
    QString forma;
    int camposLlave = 1;
    QString tabla, llave;                              // own insert returning the key (camposLlave < 0)
    std::function<QString(db::DataSet&)> auditoriaInsertar;
    QString localizar;                                 // key field the new record is located by ("" none)
    QString rutinaInsertar;                            // form routine after an insert ("" none)
    std::function<QString(db::DataSet&)> auditoriaEditarAntes;   // before post of an edit
    std::function<QString(db::DataSet&)> auditoriaEditarDespues; // after a successful apply
    QString pregunta;
    bool siPorDefecto = true;
    QString focoNo;                                    // control focused when not confirmed ("" the form)
    std::function<QString(db::DataSet&)> auditoriaEliminar;
    QString recargar;                                  // form routine after a delete ("" none)
};
// Step 1 (after the dataset's own checks): inserting ends with db::Abort, editing returns.
void MaestroAntesDeGrabar(db::DataSet& ds, const Maestro& m);
void MaestroDespuesDeGrabar(db::DataSet& ds, const Maestro& m);
void MaestroAntesDeEliminar(db::DataSet& ds, const Maestro& m);
void MaestroDespuesDeEliminar(db::DataSet& ds, const Maestro& m);

// ------------------------------------------------------------------ display fields and focus
// While the form shows its detail view (visible, list grid hidden).
bool VistaDetalle(const Documento& doc);
// What the display fields of a document line show, read for all the lines of a document at once.
struct DatosLinea {
    long long matid = 0, bodid = 0;
    QString codigo, descrip, unidad, unimay, referencia, tipserial, codbodega;
    double porutil = 0;
    QString seriales;    // first 40 characters of DEKARDEXSELF.SERIALES
    QString fecvenlote;  // its batch expiry, dd/MM/yyyy
    QString codbarra, destalla, descolor;  // of the size/colour DEMATBARRA row (all empty when none)
    QString remision;    // kind, prefix and number of the remission the line came from
};
// One cache per line dataset: filled by one statement per fetch of a document's lines (the
// dataset's reset empties it), a line in edit or insert read on its own. Null when the line has no
// item or warehouse or nothing could be read.
class CamposLinea : public db::DataSetObserver {
public:
    explicit CamposLinea(db::DataSet& ds);
    ~CamposLinea() override;
    const DatosLinea* buscar(db::DataSet& ds);
    void limpiar();
    void dataSetReset(db::DataSet&) override { limpiar(); }
    void dataSetDestroyed(db::DataSet&) override { vivo_ = false; }

private:
    void cargar(long long kardexid);
    db::DataSet& ds_;
    bool vivo_ = true;  // false once the dataset is gone
    long long kardexid_ = -1;
    std::unordered_map<long long, DatosLinea> filas_;
    DatosLinea suelta_;
};

// Grid focus: the first scroll after the form was made or resized focuses search box and grid.
void EnfocarGrilla(const Documento& doc);

// The month a new document of the current period must be dated in: the opening period "00" takes
// January and the closing period "13" December.
QString MesDelPeriodo(const QString& periodo);
// The period a document dated in `mes` ("01".."12") is stored under: the opening and closing periods
// keep their own code for January and December.
QString PeriodoDelDocumento(const QString& periodo, const QString& mes);
// A date's month as two digits.
QString MesDosDigitos(const QDate& fecha);

// The first row of a statement whose values are bound as :P0, :P1 ...; empty when it finds nothing.
QVariantList PrimeraFila(const QString& sql, const QVariantList& valores);

} // namespace docf
