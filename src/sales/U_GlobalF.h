#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class DataSet;
}

// The sales services module: what sales and inventory documents lean on while they are entered and
// posted (serial, batch and size-colour balances, stock checks, numbering, supervisor authorisation,
// deleted-line log, orders made from invoices ...). One instance, reached through GlobalF(); made at
// start-up after the data modules of sales and items.
//
// Routines called inside a posting neither begin, commit nor roll back: they run in the caller's
// transaction on the company connection and a false result makes the caller roll back.
class TGlobalF {
public:
    TGlobalF();
    ~TGlobalF();
    TGlobalF(const TGlobalF&) = delete;
    TGlobalF& operator=(const TGlobalF&) = delete;

    // A sales setting: the value loaded with the session, or read afresh when none was loaded.
    // While a posting runs (sales::asiento::MemoAjustes), each key is read once.
    static QString Ajuste(const QString& clave);
    static QString AjusteSinMemo(const QString& clave);
    static bool Bandera(const QString& clave) { return Ajuste(clave) == QLatin1String("S"); }

    // === supervisor authorisation (U_GlobalF_Autorizar.cpp)
    // Mode "T": any supervisor with the right; "A": only an administrator. True when authorised.
    bool AutorizarOperacion(const QString& titulo, const QString& grupo, const QString& texto, const QString& modo);
    // Who authorised the last operation (the current user when he needed nobody); empty when nobody did.
    QString UsuarioAutoriza;
    // NIT of the third party being edited (kept when its edit starts, cleared when its form goes back to the list).
    QString NitTerceroEdicion;

    // === numbering, counts and locks (U_GlobalF_Numeracion.cpp)
    bool CambiarNumeroFactura(const QString& prefijo, const QString& kardexid);
    QString ConsecutivoTemporal();
    void ActualizarFechaCompCostos(bool mensaje);
    QString FechaCompCostos;  // date of the latest posted cost voucher, dd/mm/yyyy; empty when none
    bool AsentarInvFisico(const QString& fisicoid, bool asentar);
    // The current record of the physical-count dataset (FISICO) / outgoing-remission dataset (KARDEX).
    static bool InvFisicoAsentado(db::DataSet& tInvFisico);
    static bool RemSalidaAsentada(db::DataSet& tRemSalida);
    bool FacturaImpresaBloqueada(const QString& kardexid);
    // Raised by a count posting; the voucher form lowers and raises it around cancelling an edit.
    bool InvFisicoRecienAsentado = false;

    // === serial, batch and size-colour balances (U_GlobalF_Seriales.cpp)
    bool ActualizarSeriales(const QString& kardexid, const QString& codcomp, bool interactivo, bool asentar);
    void RegenerarSeriales(const QString& matid);
    bool ExisteSerial(const QString& tipo, const QString& matid, const QDate& fecha, const QString& serial,
                      const QString& bodid);
    QString MoverSerial(const QString& codcomp, const QString& clave, const QString& tipo, const QString& modo,
                        const QString& matid, const QString& bodid, const QString& serial, double cantidad,
                        const QDate& fecVence, const QDate& fecha, bool asentar, double precioVta, double descuento,
                        double costo, double precioMay);
    void BorrarSerial(const QString& matid, const QString& bodid, const QString& alterno, const QString& serial);
    bool ModoCompleto = false;       // full mode of ActualizarSeriales, set by RegenerarSeriales
    QString FiltroArticulo;          // item of the full mode; empty: all
    bool TrasladoSucursales = false; // while the notes of a transfer between branches are posted
    QString RazonesAcumuladas;       // every run's reasons, appended
    bool BloqueoAdvertencias = false;  // starts from GIMPRIMIRBLOCK; raised by inventory postings

    // Reasons of a run delivered through the warnings channel: shown, written, or the socket answer.
    void EntregarRazones(const QString& razones, bool interactivo);

    // === stock checks (U_GlobalF_Existencias.cpp)
    bool ValidarExistenciaDocumento(const QString& kardexid, bool interactivo);
    bool RevalidarDocumentosPosteriores(const QString& kardexid, bool asentar);
    bool ChequeoTouch = false;  // raised by the touch sale's kitchen-order check

    // === deleted lines, item groups, default batches, lease adjustment (U_GlobalF_Lineas.cpp)
    bool GuardarLineaEliminada(const QString& dekardexid, const QString& razon, const QString& usuarioAutoriza,
                               const QString& usuario);
    bool GrupoInactivoFacturar(const QString& codigoArticulo);
    bool ValidarGruposInactivos(const QString& kardexid);
    void CargarGruposPermitidos();
    bool GrupoArtPermitido(const QString& grupo) const;
    QString GruposPermitidos;
    // matids: the recalculation's item list (comma-separated ids), empty for all.
    void AsignarSerialPorDefecto(const QString& matids, const QString& tipo, bool tallaColor, const QString& valor);
    void ReversarAjusteContrato(const QString& contratoinmid, const QDate& fecha);

    // === orders kept in step with invoices (U_GlobalF_Pedidos.cpp)
    bool GenerarPedidoFactura(const QString& kardexid, bool crear, bool interactivo);
    void CerrarPedidosFacturados(const QString& kardexid, bool cerrar);
    bool DistribuirLotesPedido(const QString& kardexid);
    QString DuplicarLineaKardex(const QString& dekardexid);

    // === items, branches and warehouses (U_GlobalF_Articulos.cpp)
    void CrearArticulosBodegas(const QString& matids, const QString& sucid);
    void MostrarExistenciaCosto(const QString& matid, const QString& bodid, const QString& terid);
    QString UltPrecioProv, CostoArticulo, ExistenciaSucursal, ExistenciaBodega;
    void CopiarPreciosSucursales(const QString& matid);

    // === inventory recalculation (U_GlobalF_Recalculo.cpp)
    // Rebuilds the branch's balances of the listed items (comma-separated ids; empty: every item,
    // after a confirmation) from the posted documents: monthly warehouse balances, branch stock and
    // average cost, serial and batch balances, pending quantities of remission and order lines. It
    // joins a transaction TD1 the caller has open (the caller then commits or rolls back), else runs
    // in one of its own. Failures and inconsistencies go to the warnings (TGlobalC::HayAdvertencias).
    void RecalcularInventario(const QString& matids, const QString& sucid);
    // The recalculation with its own warnings file and its closing message (`mensaje`: also on success).
    void EjecutarRecalculoInventario(const QString& matids, const QString& sucid, bool mensaje);
    // Raised by callers that changed history: the next recalculation replays costs from 1 January.
    bool RecalcularDesdeInicio = false;

    // === serial checks, barcode lookup, pickers (U_GlobalF_SerialesDoc.cpp)
    bool ValidarSerialesRequeridos(bool interactivo, const QString& codcomp, const QString& numero,
                                   const QString& prefijo);
    QString ValidarSerialesDuplicados(const QString& kardexid);
    // What the line being entered takes over (the sales data module's LoteSel, FecVenceLoteSel,
    // TallaColorSel and CodBarraTallaColorSel).
    struct SeleccionLinea {
        QString LoteSel, FecVenceLoteSel, TallaColorSel, CodBarraTallaColorSel;
    };
    QString BuscarArticuloCodBarra(const QString& texto, SeleccionLinea& seleccion);
    // False when the caller's action must stop (the size-colour picker was left without a choice).
    bool SeleccionarSerialLote(db::DataSet& linea, const QString& codigoArticulo, const QString& codigoBodega,
                               const QString& origen, const QString& flag1, const QString& flag2,
                               const QString& flagTallaColor, SeleccionLinea& seleccion);
    void VerSerialesLotes(const QString& lineaId, const QString& matid, const QString& flag, const QString& modo,
                          const QString& origen);

    // === bases per product line, points, posting checks (U_GlobalF_Puntos.cpp)
    bool GenerarBasesLinea(const QString& kardexid, bool interactivo);
    bool ValidarArticulosInactivos(const QString& kardexid);
    bool BodegaPermitida(const QString& codigoBodega);
    QString LeerDocumentoTercero(const QString& texto);
    // One invoice, or (empty id) every posted invoice dated between the two "MM/DD/YYYY" dates.
    void RecalcularPuntos(const QString& kardexid, const QString& desde = QString(), const QString& hasta = QString());

    // === posting engine: stock balances, average cost, inventory step, invoice posting
    // (U_GlobalF_AsentarExistencias.cpp, U_GlobalF_AsentarCostos.cpp, U_GlobalF_AsentarKardex.cpp,
    // U_GlobalF_AsentarVenta.cpp). Everything runs inside the caller's transaction except AsentarVenta,
    // which owns the one transaction of an invoice posting.
    struct Saldo {
        double Cantidad = 0, Costo = 0, CostoFiscal = 0, Promedio = 0, PromedioFiscal = 0, UltimoPromedio = 0;
    };
    Saldo SaldoCosteo;            // running balance left by RecalcularCostoPromedio
    QString MensajeExistencias;   // database text of the last refused stock statement
    // Switches of the cost replay (console commands); off in ordinary work.
    bool ActCostosNotas = false, ActCostosNotasNegativas = false, ActCostosSoloConsumos = false;
    // mes: "01" to "12". True when it failed.
    bool ActualizarExistencias(const QString& codcomp, const QString& documento, bool interactivo, bool asentar,
                               double costo, double cantidad, const QString& codigoArticulo, long long sucid,
                               long long bodid, long long matid, const QString& mes);
    // True when at least one line was refused.
    bool RecalcularCostoPromedio(long long matid, const QDate& fecha, long long sucid, bool inclusivo, bool interactivo);
    // The inventory step's outcome. Reclamado: the document was already in the asked state (another
    // workstation posted or reversed it first); nothing was written.
    enum class ResultadoKardex { Hecho, Advertencias, Reclamado };
    ResultadoKardex AsentarKardex(const QString& kardexid, bool asentar, bool interactivo);
    bool AsentarVenta(const QString& kardexid, bool asentar, bool interactivo, bool anular, bool calcularValores);
    // Posting state (U_GlobalF_AsentarChequeos.cpp). A locked period reports and throws db::Abort.
    void ValidarPeriodoFacturacion(const QString& periodo, const QString& documento, bool interactivo);
    bool DocumentoAsentado(const QString& kardexid);
    // The lines of a document recomputed from list price, discounts and the item's taxes, then its
    // totals and points, in a transaction of its own (U_GlobalF_Recalcular.cpp); the second leaves
    // the lines of items with INC alone (the invoice posting's preparation). False after reporting.
    bool RecalcularDocumento(const QString& kardexid, bool interactivo);
    bool RecalcularDocumentoSinINC(const QString& kardexid, bool interactivo);
    // Whether the invoice's "FV" voucher can be built (period open in accounting, every account it
    // needs configured); before a reversal only the period and the withholding concepts. False
    // after reporting the first thing missing (U_GlobalF_ValidarCuentas.cpp).
    bool ValidarCuentasVenta(bool asentar, bool interactivo, const QString& prefijo, const QString& numero,
                             const QString& kardexid);
    // The same for a sales return ("DV") and an outgoing remission ("RS").
    bool ValidarCuentasDevVenta(bool asentar, bool interactivo, const QString& prefijo, const QString& numero,
                                const QString& kardexid);
    bool ValidarCuentasRemSalida(bool asentar, bool interactivo, const QString& prefijo, const QString& numero,
                                 const QString& kardexid);
    // The checks before an invoice's posting transaction; false after reporting the refusal.
    bool ChequearVenta(const QString& kardexid, bool asentar, bool interactivo, bool anular);
    // Voiding of reversed sales documents (U_GlobalF_AsentarAnular.cpp): values to 0, the annulment
    // third party as customer, posted and annulled stamps. `interactivo` reaches the voucher routine;
    // false when the zero-valued voucher was refused (the caller rolls back).
    bool AnularFactura(const QString& kardexid, bool interactivo = false);
    void AnularRemSalida(const QString& kardexid, bool interactivo = false);
    // The ledger voucher "RS" of an outgoing remission, written and posted or posted back and deleted
    // (U_GlobalF_CompRemSalida.cpp); false when the voucher posting refused.
    bool ComprobanteRemSalida(bool asentar, bool interactivo, const QString& kardexid);
    void AnularPedidoVenta(const QString& kardexid);
    // The consumption document "CO" of the combo components of a posted sales document
    // (U_GlobalF_AsentarCombos.cpp); clase "FV", "DV" or "RS". False after a reported refusal.
    bool GenerarConsumoCombo(bool asentar, bool interactivo, const QString& kardexid, const QString& clase);
    // Seams of the posting steps, installed with the module (U_GlobalF_CompVenta.cpp,
    // U_GlobalF_DocCartera.cpp, U_GlobalF_AsentarCombos.cpp, U_GlobalF_Cruce.cpp); a test may put a
    // stand-in. An unset one refuses inside AsentarVenta.
    std::function<bool(bool asentar, bool interactivo, const QString& kardexid)> ComprobanteVenta;
    std::function<bool(bool asentar, bool interactivo, bool anular, const QString& kardexid)> DocumentoCarteraKardex;
    std::function<bool(bool asentar, bool interactivo, const QString& kardexid, const QString& clase)> GenerarConsumoComboKardex;
    // The crossing receipt of advances and credit notes (U_GlobalF_Cruce.cpp); a credit-note receipt
    // is posted through GlobalC().Motores.AsentarReciboCaja, which the receivables engine registers.
    std::function<bool(bool asentar, bool interactivo, const QString& kardexid, const QString& cliente,
                       const QString& prefijo, const QString& numero)>
        CruceFormasPago;
    QString CuentaCarteraFV, DocuIdFV;
    bool AsentandoEnLote = false, AnulandoVtaRapida = false;
    // Inventory-note lines completed and valued before the note is posted, and its total
    // (U_GlobalF_NotaInv.cpp). The first runs in a transaction of its own unless TransaccionExterna;
    // the second always in the caller's. False after reporting the database's reason.
    bool RecalcularNotaInv(const QString& kardexid, bool interactivo);
    bool RecalcularNotaInvTraslado(const QString& kardexid, bool interactivo);
    bool TransaccionExterna = false;
    // Nesting markers of inventory-note postings made from sales postings.
    bool AnidandoNotaInv = false, AnidandoConsumo = false;

    // === outgoing remissions, sales returns, orders and quotes (U_GlobalF_RemSalida.cpp,
    // U_GlobalF_DevVenta*.cpp, U_GlobalF_PedidosAsentar.cpp). Each posting runs its checks, then one
    // transaction; true when it was committed.
    bool AsentarRemSalida(const QString& kardexid, bool asentar, bool interactivo, bool anular);
    bool AsentarDevVenta(const QString& kardexid, bool asentar, bool interactivo, bool recalcular);
    bool AsentarPedidoVenta(const QString& kardexid, bool asentar, bool interactivo, bool anular);
    bool AsentarCotizacion(const QString& kardexid, bool asentar, bool interactivo, bool recalcular);
    // Layaway orders: the advance checked, and the goods moved to the layaway warehouse with the
    // advance turned into a receipt (posted through the inventory-note and receipt engines).
    bool ValidarAnticipoPedido(const QString& kardexid);
    bool TrasladoApartado(const QString& kardexid, bool asentar);
    // The "DV" voucher of a return and its receivable effect; inside the return's transaction.
    bool ComprobanteDevVenta(bool generar, bool interactivo, const QString& kardexid);
    bool DocumentoCarteraDevVenta(bool asentar, bool interactivo, const QString& kardexid);
    // Set and cleared within one return posting: the credit document written, the customer account
    // of its voucher, a cash refund settled against advances, a several-forms return counted as cash.
    QString DocuidCartera, PucidCartera;
    bool DevolucionContadoAnticipo = false, DevolucionContadoMU = false;
    QString DevolucionAnticipoMU = QStringLiteral("N");
    // Services a return calls for its receipts and owner payables (U_GlobalF_DevVentaServicios*.cpp),
    // installed with the module; they post through the receivables and payables engines and refuse
    // while those are missing. A test may put a stand-in; while unset a return that needs one is refused.
    std::function<bool(bool asentar, bool interactivo, const QString& kardexid)> ReciboDevVentaContado;
    std::function<bool(bool asentar, bool interactivo, const QString& kardexid, double valor)> ReciboAnticipoDevVenta;
    std::function<bool(bool asentar, bool interactivo, const QString& kardexid)> AbonarDevVentaFactura;
    std::function<bool(bool asentar, const QString& kardexid, const QString& facturaid, const QString& contratoinmid)>
        DevArriendoCxP, DevArriendoContrato;
    // Posting stamp and instalment balances of a receipt (the receivables engine's).
    std::function<bool(const QString& reciboid, bool asentar)> MarcarAsentadoRecibo;
};

// The single instance; exists while the shared modules do (sales::registrar puts it in their order).
TGlobalF& GlobalF();
bool hasGlobalF();

namespace sales {
// Start-up order of the sales services among the shared modules.
constexpr int kOrdenGlobalF = 9;
void crearGlobalF();
void destruirGlobalF();
// The sales posting engine in the shared services' dispatch (made right after TGlobalF).
void instalarMotoresVenta();
void retirarMotoresVenta();
// Remissions and orders in the same dispatch.
void instalarMotoresDocumentos();
void retirarMotoresDocumentos();
} // namespace sales
