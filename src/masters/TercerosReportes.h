#pragma once

// The small listings and tools of third parties without their screens: suppliers, internet users,
// inactivations, the export by classification, the change of seller and the credit limits.
#include "masters/TercerosListados.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class DataSet;
}
namespace sheet {
class Writer;
}

namespace terceros {

// ---- suppliers
struct FiltrosProveedores {
    QString codigoInicial, codigoFinal = QStringLiteral("ZZ"), clasifica;
    QDate fechaIni, fechaFin;  // the date filter applies when the initial date is given
    QString titulo;
};
SentenciaListado SentenciaProveedores(const FiltrosProveedores& f);
// The first and last day of the working period's month (0 taken as 1, 13 as 12) of the year.
QPair<QDate, QDate> MesDeTrabajo(const QString& periodo, int ano);

// ---- internet users
struct FiltrosUsuariosInternet {
    QString instalador, vendedor, clasifica, torre, antena, mac, ip;
};
SentenciaListado SentenciaUsuariosInternet(const FiltrosUsuariosInternet& f, bool resumen);
QString FiltroUsuariosInternet(const FiltrosUsuariosInternet& f);  // "vfiltro"

// ---- inactivations
struct FiltrosInactivos {
    QString nit, motivo;
    QDate desde, hasta;  // invalid: no bound
};
SentenciaListado SentenciaInactivos(const FiltrosInactivos& f);

// ---- export by classification
// The columns A to BR of a third party, shared with the exchange files, then this export's four.
struct ColumnaTerceroExp {
    const char* titulo;
    const char* campo;  // column of the export row
    enum Tipo { Texto, SinSaltos, SinSaltosNiComillas, Numero, Fecha, TextoCelda, Cuota } tipo;
    bool extension;     // written only when the third party has its extension row
};
const std::vector<ColumnaTerceroExp>& ColumnasTercerosIntercambio();  // A to BR
const std::vector<ColumnaTerceroExp>& ColumnasTercerosClasificacion(); // A to BV
// The export rows: one joined statement, ordered by NIT; `clasifica` empty for every classification.
SentenciaListado SentenciaTercerosClasificacion(const QString& clasifica);
// Writes the header and one row per third party of the open rows; `avance` after each row.
void EscribirTercerosClasificacion(db::DataSet& ds, sheet::Writer& w, const std::function<void()>& avance = {});

// ---- change of seller of clients
enum class RolCambio { Vendedor, Cobrador, Asesor };
// Validates both codes (message and control on refusal) and moves every client of the current
// person to the new one in one transaction; a database error rolls everything back and gives the
// message "Ocurrió una Advertencia al actualizar el Tercero. Por favor vuelva a intentarlo.".
RechazoListado CambiarVendedorClientes(const QString& actual, const QString& nuevo, RolCambio rol);

// ---- credit limits
struct CuposMasivos {
    QString maxCredCompras, maxCredVentas, plazoCartera, plazoMora;  // empty: unchanged
};
// Every value is checked before anything is written; false with a message when one is no number.
bool ActualizarCuposMasivo(const CuposMasivos& c, QString& mensaje);
// The rows of a sheet (title row first). Every row is checked first: an unknown NIT or a value that
// is no number is listed in the warnings file and the row skipped; the others are written in one
// transaction. Returns how many rows were written.
int ActualizarCuposDesdeFilas(const std::vector<std::vector<QVariant>>& filas);
// The titles "NIT" ... "PLAZO MAXIMO EN MORA" of the sheet to fill.
QStringList TitulosCupos();

} // namespace terceros
