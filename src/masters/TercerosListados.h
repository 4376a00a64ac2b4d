#pragma once

// The listing of third parties without its screen: the filters of the form, the statement they
// build, the merge of the previous year's database, the report variables, the template choice and
// the two exports (spreadsheet and CSV).
#include "report/Report.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {
class DataSet;
class Database;
}

namespace terceros {

// The fourteen type checks, in the order they are tested.
enum class TipoTercero { Cliente, Vendedor, Cobrador, Empleado, Proveedor, Fiador, Otro, Mesa, Mostrador, Inquilino,
                         Propietario, Pep, Asociado, Icbf };
constexpr int kTiposTercero = 14;

struct FiltrosListado {
    QString codigoInicial;
    QString codigoFinal = QStringLiteral("ZZ");
    QString vendedor, asesor, clasifica, clasifica2, zona1, zona2, ciudad, barrio, cuenta;
    int tipoPrecio = 0;        // 0 "Ninguno", else 1 to 5
    bool porNit = false;       // "Identificación por" "NIT" (else "Código")
    bool ordenAlfabetico = true;
    bool observaciones = false, foto = false, sinFacturas = false, facturadosCarga = false, clasiVend = false,
         agruparNit = false, tipoVip = false, datosAdic = false, ventas = false;
    bool formato2 = false;
    QDate creaIni, creaFin, inacIni, inacFin;  // invalid: empty
    bool facturadosEntre = false;               // "Clientes Facturados entre :"
    QDate ventaIni, ventaFin;
    bool tipos[kTiposTercero] = {};
    enum class Estado { Todos, Activo, Inactivo } estado = Estado::Todos;
    QString motivo;
    QString ruta;  // the previous year's company database

    bool tipo(TipoTercero t) const { return tipos[int(t)]; }
};

// Why a listing was refused: the message and the object name of the control to focus.
struct RechazoListado {
    QString mensaje;
    QString control;
    bool vacio() const { return mensaje.isEmpty(); }
};

// A date of a masked edit "dd/mm/yyyy": empty (nullopt inside) when it holds only the mask; a text
// that is no date sets `valida` false.
struct FechaTexto {
    QDate fecha;
    bool valida = true;
};
FechaTexto LeerFechaListado(const QString& texto);

// The statement and its parameters.
struct SentenciaListado {
    QString sql;
    QHash<QString, QVariant> parametros;
};

// The statement for one database, the sale set bounded by [desde, hasta] (invalid: open).
// `conVentas`: with the sale-date filter.
SentenciaListado ConstruirSentenciaListado(const FiltrosListado& f, const QHash<QString, QVariant>& llaves, bool conVentas,
                                           const QDate& desde, const QDate& hasta);

// True when the sale dates start in a year before the fiscal year: the previous year's database
// is merged.
bool ModoDosBasesListado(const FiltrosListado& f, int anoFiscal);

// Checks the filters and looks up the keys (city, neighbourhood, sellers, account) in the current
// database; a refusal names its control.
RechazoListado ValidarListado(const FiltrosListado& f, QHash<QString, QVariant>& llaves);

// Opens the listing into `ds` (an in-memory dataset on the current connection). In two-database
// mode the previous year is read from `anterior` (already connected) and merged.
void AbrirListado(const FiltrosListado& f, const QHash<QString, QVariant>& llaves, db::DataSet& ds, db::Database* anterior,
                  int anoFiscal);

// The previous-year rows merged into the current listing by TERID: a later invoice date brings
// its number; a third party found only there is appended with the copied columns.
void UnirInfoTerceros(db::DataSet& actual, db::DataSet& anterior);

// The template of the options; "Listado de Terceros - " + this names the report.
QString PlantillaListado(const FiltrosListado& f);

// The texts of the filters for the report heading, looked up once per listing.
struct TextosListado {
    QString vtipoter, vclasifica, vzona, vfiltrocta, vfacturado, vcreados, vvendedor, vasesor, vfilciudad, vfilbarrio;
};
TextosListado TextosFiltroListado(const FiltrosListado& f);

// The report variables, answered from the options and the current row of `ds`.
report::VariableTable VariablesListado(const FiltrosListado& f, const db::DataSet& ds);
// One variable by name (false when it is not one of the listing's).
bool VariableListado(const FiltrosListado& f, const TextosListado& t, const db::DataSet& ds, const QString& nombre,
                     QVariant& valor);

// The spreadsheet of the open listing (.xlsx at `ruta`).
void ExportarListadoExcel(const FiltrosListado& f, db::DataSet& ds, const QString& ruta);
// The CSV file of the open listing: one line per row, no header, never quoted, commas and line
// breaks removed from the text fields, CRLF, Windows-1252.
void ExportarListadoCsv(const FiltrosListado& f, db::DataSet& ds, const QString& ruta);
// One CSV line (without its CRLF) of the current row.
QString LineaCsvListado(const FiltrosListado& f, const db::DataSet& ds);

} // namespace terceros
