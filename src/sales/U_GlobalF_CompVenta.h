#pragma once

// The ledger voucher "FV" of one sales invoice, shared by the voucher's source files: the header
// values read once, the defaults every line carries and the families of lines.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace sales::compventa {

using Fila = QList<QVariant>;
// Rows of a statement with '?' markers bound in order (prepared once while a posting runs).
QList<Fila> leer(const QString& sql, const QVariantList& valores);
double num(const QVariant& v);
QString txt(const QVariant& v);
// An account id, or null when empty or 0.
QVariant cuentaId(const QVariant& v);

struct Linea {
    QVariant pucid;
    double valor = 0;
    char lado = 'D';
    QVariant terid;               // invalid: the customer
    QVariant cenid;               // invalid: the invoice's
    bool docPropio = false;       // tipdocum/nrodocum instead of the document reference
    QString tipdocum, nrodocum;
    bool sinCredFiscal = false;   // card lines
    bool credFiscalPropio = false;  // credFiscal instead of the voucher's
    QVariant credFiscal;
    QVariant baseret, porcret, poriva;
    bool ivaNulos = false;        // IVAEXO and BSINIVA written NULL
    bool reducido = false;        // only the columns of the combo cost lines
    QString falta;                // what to name when the account is missing
};

class ComprobanteFV {
public:
    ComprobanteFV(long long kardexid, bool interactivo);

    bool generar();
    bool eliminar();

    QString cuentaCartera;  // the receivable account of the voucher; empty when several

    // header
    long long kardexid;
    bool interactivo;
    QVariant cliente, cenid, areadid, sucid, bcoid, tipoica2id, tipocreeid;
    QString formapago, codcomp, prefijo, numero, tipodoc, documento, nrocontrol, periodo, obs, factrempost;
    QDate fecha;
    bool anulada = false, exportacion = false, zonafranca = false;
    double total = 0, ajusteNeto = 0, vrbase = 0, ajusteBase = 0, vriva = 0, ajusteIva = 0, vrivaexc = 0,
           ajusteIvaExc = 0, vrrfte = 0, vrrica = 0, vrrcree = 0, vrriva = 0, retfte = 0, retica = 0, retcree = 0,
           retiva = 0, vripuu = 0, vricui = 0, neto = 0, porcutiaiu = 0;
    // derived
    long long movid = 0;
    QString textoComp, textoLinea, referencia;
    QVariant credFiscal, areaLinea, fuente;
    QVariant ctaIcaV, ctaAutoIcaV, ctaCreeVta, ctaCreeAsumida, ctaCliente, ctaRetCli, ctaBanco;
    QString codIca;
    bool autorretenedor = false, autoCree = false;
    double autoFuente = 0, autoCreeTotal = 0;
    bool sinCredFiscalDesde = false;  // a line of a third party of its own clears it from there on

    // Reports a refusal through the voucher's channel and answers false.
    bool rechazar(const QString& texto);
    // One DEMOVI line; false (after the report) when its account is missing.
    bool linea(const Linea& l);
    // Account of a setting: ids as stored; codigo: the setting holds the account's code.
    QVariant cuentaAjuste(const QString& clave, bool codigo = false);

    // families (U_GlobalF_CompVenta.cpp)
    bool lineasCartera();
    bool lineasRetenciones();
    bool lineasConceptos();
    bool lineasAutorretencion();
    // families (U_GlobalF_CompVentaIngresos.cpp)
    bool lineasIngresos();
    bool lineasDescuentos();
    bool lineasAiu();
    bool lineasIva();
    bool lineasIvaExcluido();
    bool lineasImpuestos();
    bool lineasAjusteNeto();
    bool lineasRemisiones();
    bool lineasCombos();
    void cuadrarAiu();

    // Lines grouped also by the customer's branch carried by each line (GMANTERSUCRSFV): the area
    // and cost centre in force, set by the rows and put back to the invoice's after some families.
    bool porSucursal = false;
    QVariant areaActual, cenActual;
    QString sucursalColumnas() const;               // two trailing columns: branch area, branch cost centre
    QString sucursalGrupo(int primera) const;       // their positions for GROUP BY, or ""
    void sucursalFila(const Fila& r, int primera, Linea* linea);  // linea: the row's own line (revenue, discounts)
    void sucursalReiniciar() { areaActual = areaLinea; cenActual = cenid; }

    // Lease contract of a real-estate invoice (GFACT_INM) and associate customers (U_GlobalF_CompVentaInm.cpp).
    struct Arriendo {
        bool hay = false;
        QVariant arrendatario[3], propietario[3];
        double porcentaje[3] = {0, 0, 0};
        bool simplificado[3] = {false, false, false};
        double porcIva = 0;
        bool esArrendatario(const QVariant& t) const;
        bool ivaCalifica(int i) const;
    } arriendo;
    bool asociado = false;
    QVariant ctaAsociado;
    void leerArriendo();
    // The owner split of a revenue row (codigo: the row's item code); false after a refusal.
    bool ingresoInmueble(const Linea& fila, const QString& codigo, bool comoAsociado);
    bool ivaInmueble(const Linea& fila, double base);
    bool conceptoInmueble(const Linea& fila, const QString& codigoConcepto);
    bool repartir(const Linea& fila, const QList<std::pair<int, double>>& seleccion, bool conCeros);
    void cuadrarArriendo();

    QVariant cuentaAiuReducida;
    bool aiuReducido = false;
    QVariant ultimoTercero, ultimoCentro;  // of the last revenue or discount row, for the AIU lines

private:
    bool leerCabecera();
    long long buscarComprobante(const QVariant& suc);
};

} // namespace sales::compventa
