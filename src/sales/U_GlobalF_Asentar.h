#pragma once

// Helpers shared by the posting engine's source files.

#include <QDate>
#include <QString>
#include <QVariantList>

#include <cmath>
#include <memory>
#include <vector>

namespace sales::asiento {

// Half away from zero on the value's decimal digits, as amounts are written: 66.67 / 2 gives 33.34
// although the binary quotient lies a hair below 33.335.
inline double redondear(double valor, int decimales)
{
    if (valor == 0 || std::isnan(valor) || std::isinf(valor))
        return valor == 0 || std::isnan(valor) ? 0.0 : valor;
    const double f = std::pow(10.0, decimales);
    const double escalado = std::fabs(valor) * f;
    const double r = std::round(QString::number(escalado, 'f', 6).toDouble()) / f;
    const double con = valor < 0 ? -r : r;
    return con == 0 ? 0.0 : con;
}

// To the cent, as amounts are posted.
inline double centavos(double valor)
{
    return redondear(valor, 2);
}

// To the whole peso; the rounding to six places first keeps float noise from tipping a half.
inline double pesos(double valor)
{
    return std::nearbyint(redondear(valor, 6));
}

} // namespace sales::asiento

namespace sales::asiento {

// Quantities served on the origin line of a document line (order or remission it was made from;
// `origen` its DEKARDEXID, 0 when none), advanced when posting and taken back when reversing;
// over-served origins leave a warning line.
void AvanzarOrigen(long long origen, const QString& codcomp, const QString& documento, const QString& codigoArticulo,
                   double canmat, bool asentar);

// The customer's (sales invoice) or supplier's (purchase invoice) last document, when the document is
// not older than the one recorded. Called once per document.
void UltimoDocumentoTercero(long long kardexid, const QString& codcomp, bool asentar);

} // namespace sales::asiento

namespace sales::asiento {

// Settings read once per posting: while a MemoAjustes lives, ajuste() keeps what it has read (a
// posting reads the same few keys for every line of every document it touches).
class MemoAjustes {
public:
    MemoAjustes();
    ~MemoAjustes();
    MemoAjustes(const MemoAjustes&) = delete;
    MemoAjustes& operator=(const MemoAjustes&) = delete;

private:
    bool propio_;
};
QString ajuste(const QString& clave);
// A yes/no setting: "S" is yes.
inline bool ajusteSi(const QString& clave)
{
    return ajuste(clave) == QLatin1String("S");
}

} // namespace sales::asiento

namespace db {
class Query;
}

namespace sales::asiento {

// Statements kept prepared while a MemoAjustes lives: one per SQL text on the company connection. A
// posting runs the same few statements for every line, and preparing them is what costs.
db::Query& consulta(const QString& sql);
// '?' markers bound in order; rows affected.
long long ejecutar(const QString& sql, const QVariantList& valores);
// The first value of a one-row query, '?' markers bound in order; null when there is no row.
QVariant valor(const QString& sql, const QVariantList& valores);
// The kept statement of a text with '?' markers, bound in order, to run with open() or execute().
db::Query& sentencia(const QString& sql, const QVariantList& valores);

// While one lives, the average-cost replays at `fecha` and branch `sucid` of the items given take each
// item's posted lines of the few days before the date from reads made here for all of them at once,
// instead of one read per document line. Those lines lie before the document, so its own posting does
// not change what the replay takes from them. An inner one (a nested posting) hides the outer one
// while it lives.
class LineasRecientesCosteo {
public:
    LineasRecientesCosteo(std::vector<long long> items, const QDate& fecha, long long sucid);
    ~LineasRecientesCosteo();
    LineasRecientesCosteo(const LineasRecientesCosteo&) = delete;
    LineasRecientesCosteo& operator=(const LineasRecientesCosteo&) = delete;
};

} // namespace sales::asiento

namespace sales {

// The "FV" voucher of an invoice (U_GlobalF_CompVenta.cpp) and its receivable document
// (U_GlobalF_DocCartera.cpp), as TGlobalF installs them in its seams.
bool comprobanteVenta(bool generar, bool interactivo, const QString& kardexid);
bool documentoCarteraKardex(bool crear, bool interactivo, bool anular, const QString& kardexid);
// The crossing receipt of advances and credit notes of an invoice (U_GlobalF_Cruce.cpp).
bool cruceFormasPago(bool asentar, bool interactivo, const QString& kardexid, const QString& cliente, const QString& prefijo,
                     const QString& numero);
// The consumption "CO" of the components chosen per line for dynamic combos (U_GlobalF_AsentarCombos.cpp).
bool generarConsumoComboKardex(bool asentar, bool interactivo, const QString& kardexid, const QString& clase);
// Posts (or reverses) the credit-note crossing receipt through the receivables engine with the
// receivables module's voucher flag (GGENCONCAR) off: the invoice's own voucher books the crossing.
// The flag is restored afterwards, also when the engine fails or throws (U_GlobalF_Cruce.cpp).
bool asentarReciboCruce(const QString& reciboid, bool asentar, bool interactivo);

} // namespace sales

namespace sales::asiento {

// Payment checks of an invoice before its posting (U_GlobalF_AsentarChequeosPago.cpp); false after
// reporting the refusal. ChequeoPagos may adjust the payment lines (written at once, kept).
bool ChequeoPlazo(long long kardexid, bool interactivo);
bool ChequeoPagos(long long kardexid, const QString& cabezaBlancos, const QString& cabezaJunta, bool interactivo);
bool ChequeoCupo(long long kardexid, const QString& prefijoNumero, bool interactivo);

} // namespace sales::asiento

namespace sales::asiento {

// The consumption "CO" of a sales document's combo components, read from `tabla` (DEKDXCOMBO for fixed
// combos, COMBOKARDEX for dynamic ones): created and posted, or reversed and deleted.
bool ConsumoCombos(bool asentar, bool interactivo, const QString& kardexid, const QString& clase, const QString& tabla);

} // namespace sales::asiento

namespace dialogs {
class Progress;
}

namespace sales::asiento {

// The progress window of the posting in course while a user is at the screen; null in batch and
// unattended runs and outside a posting. The posting's steps set its texts and advance it.
dialogs::Progress* progreso();
void progresoMensaje(const QString& texto);
void progresoItem(const QString& texto);
void progresoAvanzar();

// Opens the progress window of one posting (only when interactive and not unattended) and closes
// it when it goes out of scope; a posting nested in another keeps the outer window.
class ProgresoAsiento {
public:
    ProgresoAsiento(bool interactivo, const QString& mensaje, int maximo);
    ~ProgresoAsiento();
    ProgresoAsiento(const ProgresoAsiento&) = delete;
    ProgresoAsiento& operator=(const ProgresoAsiento&) = delete;

private:
    std::unique_ptr<dialogs::Progress> propio_;
};

// One stage of the posting in course with a bar of its own (the inventory lines): shows its message
// with the bar at 0 of `maximo`, and gives the window back its message, bar and position when done,
// so the steps after it advance as before. Does nothing without a window.
class EtapaProgreso {
public:
    EtapaProgreso(const QString& mensaje, int maximo);
    ~EtapaProgreso();
    EtapaProgreso(const EtapaProgreso&) = delete;
    EtapaProgreso& operator=(const EtapaProgreso&) = delete;

private:
    dialogs::Progress* ventana_ = nullptr;
    QString mensaje_;
    int maximo_ = 0, posicion_ = 0;
};

} // namespace sales::asiento
