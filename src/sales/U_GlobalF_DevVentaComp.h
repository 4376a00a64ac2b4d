#pragma once

// The ledger voucher "DV" of one sales return, shared by its source files: the header read once,
// the current side, and the families of lines (customer side and taxes in U_GlobalF_DevVentaComp.cpp,
// the sales side in U_GlobalF_DevVentaCompVentas.cpp).

#include "sales/U_GlobalF_CompVenta.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace sales::compdev {

using sales::compventa::Fila;

// Document reference of a line: "DV" + prefix + number, the return's own prefix and number, the
// header's TIPODOC and DOCUMENTO, or "FV" + prefix + number.
enum class Ref { DV, Propia, Cabecera, FV };

struct LineaDV {
    QVariant pucid;
    char lado = 'C';
    double valor = 0;
    QVariant terid;        // invalid: the customer
    Ref ref = Ref::Propia;
    QString tipdocum, nrodocum;  // header reference given by the line (payment lines)
    bool credFiscal = false;
    bool sinControl = false;  // no control number
    bool ivaNulos = false;    // IVAEXO and BSINIVA written NULL
    QVariant baseret, porcret, poriva;
    QString falta;            // what to name when the account is missing
};

class ComprobanteDV {
public:
    ComprobanteDV(long long kardexid, bool interactivo);
    bool generar();
    bool eliminar();

    long long kardexid;
    bool interactivo;
    long long movid = 0;
    char lado = 'C';

    // header
    QString codcomp, prefijo, numero, periodo, formapago, tipodoc, documento, nrocontrol, nrofactven, obs, nombre;
    QDate fecha;
    QVariant cliente, cenid, areadid, sucid, bcoid, tipoica2id, tipocreeid, credFiscal, areaLinea, fuente;
    bool exportacion = false, zonafranca = false;
    double total = 0, ajusteNeto = 0, vrbase = 0, ajusteBase = 0, ajusteIva = 0, vrivaexc = 0, vrrfte = 0, vrrica = 0,
           vrrcree = 0, vrriva = 0, retfte = 0, retica = 0, retcree = 0, retiva = 0, vripuu = 0, vricui = 0;
    // derived
    QVariant ctaIcaV, ctaAutoIcaV, ctaCree, ctaCreeAsumida, ctaCliente, ctaRetCli;
    QString codIca;
    bool autorretenedor = false, autoCree = false;
    double autoFuente = 0, autoCreeTotal = 0, valorTotal = 0, incTotal = 0;
    int lineasCliente = 0;  // customer-side concept lines written

    bool rechazar(const QString& dialogo, const QString& linea);
    bool linea(const LineaDV& l);
    QVariant cuentaAjuste(const QString& clave);

    // customer side and taxes (U_GlobalF_DevVentaComp.cpp)
    bool ladoCliente();
    bool lineasTarjeta(const Fila& fp, double baseDenominador);
    bool lineasImpuestos();
    // sales side (U_GlobalF_DevVentaCompVentas.cpp)
    bool ladoVentas();

    // The lease contract of the returned invoice (GFACT_INM) and its owners.
    struct Contrato {
        bool hay = false;
        QVariant arrendatario[3], propietario[3];
        double porcentaje[3] = {0, 0, 0};
        bool simplificado[3] = {false, false, false};
        bool esArrendatario(const QVariant& t) const;
    } contrato;
    void leerContrato();
    // Lines of `fila` split among owners (third party, amount); written when `conCeros` or above 0.
    bool repartir(const LineaDV& fila, const QList<std::pair<QVariant, double>>& partes, bool conCeros);

private:
    bool leerCabecera();
};

// Amounts of `valor` by weight among the chosen owners, the last taking what the others leave, so
// that the amounts always add up to the value (positions without an owner are skipped).
QList<std::pair<QVariant, double>> repartoPropietarios(double valor, const QList<std::pair<QVariant, double>>& pesos);

} // namespace sales::compdev
