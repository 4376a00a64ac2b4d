#pragma once

#include "app/ui/KVR_MaestraMDCLX.h"
#include "services/U_DatosC_Patron.h"
#include "db/DataSet.h"

#include "sales/U_VentasDescuentos.h"
#include "sales/U_VentasLista.h"
#include "sales/U_VentasOrigen.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace ui {
class DataGrid;
class DBNavigator;
}

namespace sales {

class MarcoDetalleVenta;

// The dataset is being edited or inserted into.
inline bool EnEdicion(const db::DataSet& ds)
{
    return ds.state() == db::DataSetState::Edit || ds.state() == db::DataSetState::Insert;
}

// "Ventas": the sales invoice form. Invoices of kind "FV" are listed, their header typed (prefix,
// number, customer, seller, payment form, term, withholdings), their lines entered by item code or
// barcode with prices, taxes and discounts, and the payment forms of a "MU" invoice distributed.
// The computations live in the sales core (ventas::); the form fills them from its controls, and
// its controls carry the names the save rules read.
class TVentas : public app::TfrmMaestraMD, public patron::FormaDuena {
public:
    explicit TVentas(QWidget* parent = nullptr);
    ~TVentas() override;

    static TVentas* instancia();

    // --- frame (list, period, keys)
    void FormShow() override;
    void FormActivate();
    void cboxPeriodoClick() override;
    void cboxBuscarClick() override;
    void bbtnBuscarClick() override;
    void btnListaClick() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers mods) override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    void AbrirLista(bool soloHoy = false);
    QString TextoFiltro() const { return textoFiltro_; }
    // Posts the current invoice (F2, "Asentar (F2)"); true when the engine posted it.
    bool btnAsentarClick();
    void AsentarF21Click();
    void btnAsentarPulsado() { btnAsentarClick(); }
    // Reverses the current invoice (F3, "Reversar (F3)"); true when the engine reversed it.
    bool btnReversarClick();
    void ReversarF31Click();
    // With the right "648", the range reversal dialog.
    void BtnReversarRangoClick();
    // Voids the current posted invoice ("Anular "); true when the engine voided it.
    bool btnanularClick();
    void btnanularPulsado() { btnanularClick(); }
    // The checks on payment, withholdings, lines and warehouses before posting; false after its
    // message (U_Ventas_AsentarChequeos.cpp).
    bool ChequeosAsentar(long long kardexid);
    // Set while the print action posts and e-mails the invoice.
    bool ImpresionDesdeAsentar = false;
    // Keeps the invoice's printable text in KARDEXSELF.FVANUTXT before a void.
    void InsertarDataAnulado();
    QString ConsultaActual() const { return consultaLista_; }
    // The user's lock date; in navigator mode the header edit is cancelled. False when refused.
    bool ValidarFecBloqUsu(bool modoNavegador);
    void MostrarResumenArticulos();
    // The columns of the invoice and line grids by the display settings.
    void ColumnasListas();
    void DBGdDatosCellClick();
    // The list row of a reviewed invoice (drawn in blue).
    static bool FilaRevisada(int fila);

    // --- header (fields, display, totals)
    void EdCodPrefijoExit();
    void EdCampo1Exit();
    void EdFechaExit();
    void EdNitTerExit();
    void EdNitTer2Exit();
    void EdBancoExit();
    void EdDespacharExit();
    void EdCentroExit();
    void EdAreaExit();
    void DBEAIUExit();
    void cmbFormapagoClick();
    void DBPlazoExit();
    void ChkprontoClick();
    void cmbTipoFacturaClick();
    void SugerirFP();
    void PanelesPrefijo(const QString& prefijo);
    void MostrarDatosEncabezado();
    void CalcularRetenciones();
    void MostrarTotales();
    void MostrarTotalFP();
    void MostrarDif();

    // --- lines
    void EdArticuloExit();
    void cmbTipundClick();
    void EdBodegaExit();
    // The lot picker of the line being entered, for the item typed and the warehouse given: the lot
    // (or size and colour) chosen is kept for the line's save and a lot item priced by lot is
    // repriced with it. False when the picker was left without a choice the line needs.
    bool ElegirLoteLinea(const QString& codigoBodega);
    // The warehouse a new line starts with: the user's, else the company's, else "00".
    QString BodegaPredeterminada() const;
    void DBCantidadExit();
    void DBVrUnidadExit();
    void DBDctoExit();
    void DBDcto2Exit();
    void DBDcto3Exit();
    void edPorcIvaExit();
    void DBExcentoExit();
    void DBiconsumoExit();
    void DBPreciobaseExit();
    void DbDAjusteExit();
    void EdTasaConvDetExit();
    void ChkExcIvaClick();
    bool CambioPrecio(int key, Qt::KeyboardModifiers mods);
    void CalcularImpuestosLinea();
    // With GLISTAPRECIOS: the customer's own price list sets the line's list price (U_Ventas_Precios.cpp).
    void PrecioListaCliente();
    // With GAEXCENTO and a remission named on the line: a price other than the remission's is
    // carried as surcharge (U_Ventas_Precios.cpp).
    void GuardaPrecioRemision();
    // Ctrl+D in the lists: the general discount of the invoice, its lines repriced with GMOSTRARDESPA.
    void DescuentoGeneralLista();
    // Escape, F11 and Enter in the exchange rate of the header.
    QString SiguienteCampoTasa();
    bool TeclaTasa(QObject* campo, QKeyEvent* k);
    void MostrarPrecioBase();
    void MostrarDatosLinea();
    void PonerFormatosLinea();
    void MostrarExistenciaLinea();
    void btnAIUClick();
    void DescuentoGeneralenCascada1Click();
    void CambiarNmerodeFactura1Click();
    void btnListaDeClick() override;
    void bbtnBuscarDeClick() override;
    // The first line of the invoice whose item code starts with the text (by "Código") or whose item
    // name contains it (by "Nombre"); "%" stands for any text. -1 when none.
    int BuscarLinea(const QString& texto, bool porNombre) const;
    // The same from row `desde` on, walking by `paso` (1 forward, -1 back).
    int BuscarLinea(const QString& texto, bool porNombre, int desde, int paso) const;
    // The previous and next line matching the line search; the first and last hit stay put.
    void btnAntBusquedaClick() override;
    void btnSigBusquedaClick() override;
    bool DBNavigatorDeBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorDeClick(ui::DBNavigator::Button b) override;
    // Where Enter moves from a header or line field ("Post": the save).
    QString SiguienteCampoEncabezado(const QString& campo);
    QString SiguienteCampoLinea(const QString& campo);
    // Enter, Escape and F11 in a header or line field being edited; true when consumed.
    bool TeclaCampo(QObject* campo, QKeyEvent* k);
    // Key filters of the INC and foreign-price boxes: false when the character is discarded.
    static bool TeclaIconsumoAceptada(QChar c);
    static bool TeclaTasaAceptada(QChar c, const QString& texto);

    // --- payment forms
    bool DBNavigatorDe1BeforeAction(ui::DBNavigator::Button b);
    void DBNavigatorDe1Click(ui::DBNavigator::Button b);
    void EdFormaPagoExit();
    void EdValorEnter();
    void EdValorExit();
    void EdTerFPExit();
    void DBPlazoFPExit();
    void BtnDisPagosClick();
    void MostrarDatosFormaPago();

    // --- after the header navigator inserted or edited (U_Ventas_Nuevo.cpp)
    // The defaults of a new invoice.
    void DespuesInsertar();
    // Focus and whether the customer may be changed.
    void DespuesEditar();
    // With GNOCEMOSTCOM+user: the current invoice has lines not yet sent to the kitchen.
    bool FacturaSinComandar() const;
    void HabilitarDespacharA();

    // --- filling from other documents (U_Ventas_Origen.cpp)
    // "PV" or "RS" and the number typed in "Pedido Nº": that document's header data.
    void EdpedidoExit();
    // Another invoice of this or last year: its header data and the reference NROFACTVEN.
    void EdNrofacturaExit();
    // The customer's pending order or remission lines of the line's item.
    void BtnnropedClick();
    void BtnnroremClick();
    void BtnImportarClick();
    void BImpArtRemClick();
    bool TeclaOrigen(QObject* campo, QKeyEvent* k);
    QString TipoDocOrigen() const { return tipoDocOrigen_; }
    QString NumeroDocOrigen() const { return numeroDocOrigen_; }

    // --- withholdings: the header panel and the concept-line page (U_Ventas_Conceptos.cpp)
    void DBRFteExit();
    void DBRIvaExit();
    void DBCODICAExit();
    void EdRCreeExit();
    void BtnTipoicaClick();
    void BtnCreeCClick();
    void BtnTipoRetencionClick();
    // The ICA and CREE rates of the header beside their type codes.
    void MostrarRetenciones();
    bool DBNavigatorDe2BeforeAction(ui::DBNavigator::Button b);
    void DBNavigatorDe2Click(ui::DBNavigator::Button b);
    void EdCampo1De2Exit();
    void BtnconceptoClick();
    // Base or rate left: the line's value from the concept's withholding type.
    void DBBaseretExit();
    void DBPorcRetExit() { DBBaseretExit(); }
    // The rate caption and the VAT box by the concept's withholding type.
    void MostrarRet();
    void MostrarConceptoDto();
    QString SiguienteCampoRetencion(const QString& campo);
    // Space, Enter, Escape and F11 in the withholding panel and on the concept page.
    bool TeclaRetencion(QObject* campo, QKeyEvent* k);

    // --- the owning form seen by the save rules
    QString Texto(const QString& control) const override;
    void Enfocar(const QString& control) override;
    void Actualizar(const QString& rutina) override;
    bool Visible(const QString& control) const override;
    void PresionarNavegador(const QString& navegador, const QString& boton) override;
    void PonerTexto(const QString& control, const QString& texto) override;
    void ElegirItem(const QString& combo, int indice) override;
    void Mostrar(const QString& control, bool visible) override;
    int ItemElegido(const QString& combo) const override;
    bool Marcado(const QString& control) const override;
    void MostrarPagina(const QString& pagina) override;
    bool Habilitado(const QString& control) const override;

    // Workstation date (tests fix it).
    std::function<QDate()> Hoy = [] { return QDate::currentDate(); };
    std::function<QTime()> HoraServidor = [] { return ventas::HoraServidor(); };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void construirEncabezado();
    void construirTotales();
    void construirLineas();
    void construirFormasPago();
    void construirOpciones();
    void construirSelectores();
    void construirConceptos();
    void construirOrigen();
    // The header bar and panel locked while a payment or concept line is typed.
    void BloquearEncabezado(bool bloquear);
    // Posting steps (U_Ventas_Asentar.cpp).
    bool contratoValido(long long id);
    void despuesDeAsentar(long long id);
    void enviarFacturaCorreo(long long id);
    bool cierreAsentado(long long id);
    bool vetoDespues_ = false;
    bool desdeImprimir_ = false;  // the posting was started by the print action
    enum class OrigenCopia { Documento, Factura, FacturaAnterior };
    void copiarEncabezado(const ventas::EncabezadoOrigen& e, OrigenCopia origen);
    void elegirPendiente(bool pedidos);
    // The registered master form of a code opened modally, or the shared lookup over its table.
    std::optional<QString> elegirCodigo(const QString& clase, const QString& tabla, const QString& titulo,
                                        const QString& campo, const QString& nombre);
    // The picker of a code box (prefix, third parties, bank, item, warehouse, payment form).
    void Seleccionar(const QString& control);
    QWidget* hijo(const QString& nombre) const;
    QLineEdit* edit(const QString& nombre) const;
    QLabel* etiqueta(const QString& nombre) const;
    void ponerEtiqueta(const char* nombre, const QString& texto);
    void mostrarControl(const char* nombre, bool visible);
    bool editando() const;
    bool insertando() const;
    bool lineaEditando() const;
    QString variable(const QString& clave) const;
    bool bandera(const QString& clave) const;
    long long kardexid() const;
    bool rechazarLinea(const QString& mensaje, bool informacion = false);
    void recalcularLinea();
    bool diaSinIvaPrecio();
    void abrirLineas();
    void pintarFormasPago();
    // The header navigator's rules before insert, delete and edit (U_Ventas_Busqueda.cpp).
    bool reglasNavegador(ui::DBNavigator::Button b);
    void focoRechazo();
    void focoNuevo();
    void abrirConsulta(const QString& sql, const ventas::Parametros& params);

    QString condicionesLista_;
    ventas::Parametros parametrosLista_;
    QString consultaLista_;
    QString camposOrden_ = QStringLiteral("K.CODPREFIJO, K.NUMERO");
    QString textoFiltro_;
    QString tipoDocOrigen_, numeroDocOrigen_;
    // The last line search, walked by the previous/next buttons (the search box is cleared after it).
    QString busquedaLinea_;
    bool busquedaPorNombre_ = false;
    // Line-entry state kept while the invoice is open.
    QString factorArticulo_, grupoArticulo_, listaPrecios_;
    double precioEspecialDetal_ = 0, precioEspecialMayor_ = 0;
    bool incTecleado_ = false;
    QString tipoUndPreciado_, articuloPreciado_;
    double existenciaBodega_ = -1;
    bool lineasEnlazadas_ = false;
    bool clientePorBoton_ = false;  // the customer exit runs after a pick: no ship-to question

    ui::DBNavigator* navFP_ = nullptr;
    ui::DBNavigator* navDto_ = nullptr;
    MarcoDetalleVenta* marcoFP_ = nullptr;
    MarcoDetalleVenta* marcoDto_ = nullptr;
    ui::DataGrid* gridDto_ = nullptr;
    QWidget* pagina3_ = nullptr;
    ui::DataGrid* gridFP_ = nullptr;
    QWidget* pagina2_ = nullptr;
    QWidget* pnl1_ = nullptr;
    ui::DataGrid* dbgrd1_ = nullptr;
    std::unique_ptr<patron::FormaRegistrada> registro_;
};

// Registers the form with the menus.
void registrarFormaVentas();

} // namespace sales
