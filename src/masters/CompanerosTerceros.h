#pragma once

// What the windows that hang off one third party do without a screen: the branch number proposal,
// the seller's sales budget, the service readings, the suspension of a subscriber with its charge
// invoice, and the reading of an identity card typed by its reader.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace companeros {

// ---- branches
// The branch number proposed for a new branch: the highest of the third party's plus 1, 1 for the first.
int ProponerSede(long long terid);
// Branch numbers from this one up cannot be changed once stored.
constexpr int kSedeBloqueada = 500;

// ---- sales budget
struct Presupuesto {
    std::array<double, 12> presupuesto{};  // preene .. predic
    std::array<double, 12> ejecutado{};    // posted invoices less posted returns of the seller, per month
};
// The twelve budget columns of the seller's extension row (0 when empty or missing).
std::array<double, 12> LeerPresupuesto(long long terid);
// Executed amount per month "01".."12" in one grouped read; no year, branch or annulment condition.
std::array<double, 12> EjecutadoVendedor(long long terid);
// The same month by month, one read each (kept to check the grouped read against).
double EjecutadoMes(long long terid, int mes);
// Writes the twelve budget values in one update (inserting the extension row when missing).
void GrabarPresupuesto(long long terid, const std::array<double, 12>& valores);
// "###,###,###,##0.00" and "###########0.00 %": executed over budget, 0 when the budget is 0.
QString TextoEjecutado(double valor);
QString TextoPorcentaje(double ejecutado, double presupuesto);

// ---- service readings: LECTSERVINI then January .. December; an empty text is an empty value.
extern const char* const kColumnasLectura[13];
std::array<QString, 13> LeerLecturas(long long terid);
// True when the extension row existed and was updated, false when it was inserted. Throws
// db::Error when a value is not a number (nothing is written then).
bool GrabarLecturas(long long terid, const std::array<QString, 13>& valores);

// ---- suspension history
struct UltimaSuspension {
    bool existe = false;
    long long id = 0;
    QDate fecha;
    QString estado;   // "S", "R"
    QString motivo;   // reason code
    QString lectura;
    QString observacion;
};
UltimaSuspension LeerUltimaSuspension(long long terid);
// "SUSPENDIDO el dd/mm/yyyy por Motivo: X", "" without history.
QString TextoInformativo(const UltimaSuspension& u);

struct CargoServicio {
    QString prefijo;
    QString articulo;  // item code
    double valor = 0;
};
struct Suspension {
    long long terid = 0;
    bool suspender = true;       // false: reinstate
    bool registrar = true;       // write the history row and the state (the first question's Yes)
    // false while the form of third parties edits the subscriber: its pending edit, posted right
    // after, stores SN_SUSPEND (a direct write would make that edit a conflict).
    bool escribirEstado = true;
    QDate fecha;
    QString motivo;              // MOTIVODEV code
    QString lectura;
    QString observacion;
    std::optional<CargoServicio> cargo;  // the charge invoice (the second question's Yes)
};
struct ResultadoSuspension {
    bool ok = false;
    long long kardexid = 0;   // the charge invoice, when one was written
    QString numero;
    bool asentada = false;
};
// Writes the history row, the subscriber's state and date, the charge invoice's header and line and
// claims its number, all in one transaction; then posts the invoice through the sales posting
// engine. Refuses before writing anything when the reason is unknown, the item is unknown or a
// charge is asked while no posting engine is registered. Messages go to the dialogs.
ResultadoSuspension RegistrarSuspension(const Suspension& s);
// Writes the observation of the subscriber's latest history row; false when there is none.
bool GrabarObservacionUltima(long long terid, const QString& observacion);
// A charge value typed with "," thousands separators.
double LeerValorCargo(const QString& texto, bool* ok = nullptr);

// ---- identity-card reading
struct LecturaCedula {
    QString cedula, apellido1, apellido2, nombre1, nombre2, sexo, fechaNac, rh;
    // The per-user settings written, in the order the values were read (also on failure).
    QList<QPair<QString, QString>> leidos;
    bool ok = false;
    QString mensaje;  // the warning of a failed reading
};
extern const char* const kMensajeCedulaFallida;
extern const char* const kMensajeTramaDistinta;
// The card's fixed frame ("MSGGET" marker or the two-comma start).
LecturaCedula LeerTramaFija(const QString& texto);
// The frame configured by a separator ("SeptramaP") and the field names ("TramaP").
LecturaCedula LeerTramaConfigurable(const QString& texto, const QString& separador, const QString& campos);
// The reading's values stored under the per-user keys ("GCEDULAPUSU" + user ...).
void GuardarLectura(const LecturaCedula& l, const QString& usuario);

} // namespace companeros
