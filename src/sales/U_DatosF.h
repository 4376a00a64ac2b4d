#pragma once

#include "db/DataSet.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace docf {
class CamposLinea;
}

// The sales and inventory data module: the datasets over which the sales, purchase and inventory
// document forms (and the masters edited beside them) read and edit their records, and the
// handlers that carry the documents' editing rules. One instance, reached through DatosF().
// Each dataset's data source is its name with "D" for the leading "T"; forms bind to the dataset.
class TDatosF {
public:
    TDatosF();
    ~TDatosF();
    TDatosF(const TDatosF&) = delete;
    TDatosF& operator=(const TDatosF&) = delete;

    // Binds the datasets to the company connection and installs the handlers; opens nothing.
    void DataModuleCreate();

    // ------------------------------------------------------------------ datasets
    db::DataSet TTerceros, TMaterial, TGrupMat, TGCMat;
    db::DataSet TNotasInv, TDNotasInv, TRemSalida, TDRemSalida;
    db::DataSet TExisBod, TTotalesMes, TTotalesMesSuc, TExisBodAnt;
    db::DataSet TVentas, TDVentas, TDVentasFP, TDVentasDto, TKardexCom;
    db::DataSet TCompras, TDCompras, TDComprasFP, TDComprasDto;
    db::DataSet TPedCompras, TDPedCompras, TDevCompras, TDDevCompras, TDDevComprasDto;
    db::DataSet TRemEntrada, TDRemEntrada;
    db::DataSet TDevVentas, TDDevVentas, TDDevVentasFP, TDDevVentasDto;
    db::DataSet TFacAuto, TPedVentas, TDPedVentas, TCotizacion, TDCotizacion;
    db::DataSet TTrasla, TDeTrasla, TVtaRapida, TDVtaRapida;
    db::DataSet TFormaPago, TDeFPTasa;
    db::DataSet TInvFisico, TDInvFisico, TDeMatBarra, TDeMatProv;
    db::DataSet TConsumos, TDConsumos, TEntAlma, TDEntAlma;
    db::DataSet TDeSucTer, TCiudane, TComboMat, TPresuCombo, TPuntos, TCajaMenor, TDVtaTouch;
    db::DataSet TInmo, TConinm, TTipoinm, TFotoinm, TEstadoInm, THistoEstadoInm, TFacAutoIn, TRecInm;
    db::DataSet TCotizaCompra, TDCotizaCompra, TImporte, TDekardexCP, TEmpresaGPS;

    // ------------------------------------------------------------------ module state
    // Saved-value slots: values at the start of the latest edit of each dataset, read by its save rule.
    QHash<QString, QString> ValoresGuardados;  // "dataset.FIELD" -> text
    QString ValorGuardado(const QString& dataset, const QString& campo) const
    {
        return ValoresGuardados.value(dataset + QLatin1Char('.') + campo);
    }
    // SERIALES of the line of the latest line deletion.
    QString SerialesLineaEliminada;
    // Shared by several line rules.
    QString TallaColorBarra, PrecioVtaLote, DescuentoLote, PrecioMayLote, SerialLoteLinea;
    // "S" while imported amounts are to stay in whole units (fuel-station import).
    QString RedondearValores;
    // Set by the document recalculation while it calls the totals; the totals may clear it.
    bool RecalculandoDocumento = false;
    // The document the commission form was opened for.
    struct DocumentoComision {
        QString fechaAsentado;  // empty while not posted
        QString kardexid, prefijo, numero;
    } Comision;

    // ------------------------------------------------------------------ routines
    // Recomputes and stores the totals of one unposted KARDEX document; database errors reach the caller.
    void CalcularTotKdx(const QString& kardexid, const QString& codcomp, double retfte, double retiva, double retica,
                        double retcree);
    // Deletes one DEKARDEX line in the posting transaction; false after its warning.
    bool EliminarArt(const QString& dekardexid);
    // The barcode of the size and colour of a line, left in TGlobalC::CodBarraLineaEdicion.
    void BuscarTC(const QString& dekardexid, const QString& matid);

    // ------------------------------------------------------------------ hooks of higher modules
    // Records a deleted sales line (DEKARDEXEL) inside the caller's transaction; installed by the
    // sales document services. While unset a line that must be recorded is not deleted.
    std::function<bool(const QString& dekardexid, const QString& motivo, const QString& usuario,
                       const QString& autorizador)>
        GuardarLineaEliminada;
    // The user that authorised the last supervisor operation (kept by the sales document services).
    std::function<QString()> UsuarioAutorizador;
    // Picker over an open dataset; returns the chosen row's code, "" when nothing was chosen.
    std::function<QString(db::DataSet& ds, const QString& titulo, const QStringList& campos, const QStringList& titulos)>
        SeleccionarDataSet;
    // Modal dialogs of the invoice write-back, given the invoice's KARDEXID (open on QConsulta).
    std::function<void(const QString& kardexid)> MostrarClienteContado;
    std::function<void(const QString& kardexid)> MostrarDatosTransporte;
    // Save rules of the document datasets that live with the save-rule bodies; while one is unset
    // its dataset refuses the post with a message.
    QHash<QString, std::function<void(db::DataSet&)>> ReglasGrabacion;  // "VentasBeforePost" -> rule
    void EjecutarRegla(const QString& nombre, db::DataSet& ds);

    // ------------------------------------------------------------------ sales invoice handlers
    void TVentasNewRecord(db::DataSet& ds);
    void TVentasBeforeEdit(db::DataSet& ds);
    void TVentasBeforePost(db::DataSet& ds);
    void TVentasAfterPost(db::DataSet& ds);
    void TVentasBeforeDelete(db::DataSet& ds);
    void TVentasAfterDelete(db::DataSet& ds);
    void TVentasAfterScroll(db::DataSet& ds);
    void TDVentasNewRecord(db::DataSet& ds);
    void TDVentasBeforeInsert(db::DataSet& ds);
    void TDVentasBeforeEdit(db::DataSet& ds);
    void TDVentasBeforePost(db::DataSet& ds);
    void TDVentasAfterPost(db::DataSet& ds);
    void TDVentasBeforeDelete(db::DataSet& ds);
    void TDVentasAfterDelete(db::DataSet& ds);
    void TDVentasCalcFields(db::DataSet& ds);
    void TKardexComNewRecord(db::DataSet& ds);
    void TKardexComBeforeEdit(db::DataSet& ds);
    void TKardexComBeforePost(db::DataSet& ds);
    void TKardexComAfterPost(db::DataSet& ds);
    void TKardexComBeforeDelete(db::DataSet& ds);
    void TKardexComAfterDelete(db::DataSet& ds);

    // The sales invoice form's current list query, which the invoice list is reopened on.
    std::function<QString()> ConsultaVentas;

    // ------------------------------------------------------------------ payment forms and rates
    void TFormaPagoNewRecord(db::DataSet& ds);
    void TFormaPagoBeforePost(db::DataSet& ds);
    void TFormaPagoAfterPost(db::DataSet& ds);
    void TFormaPagoCalcFields(db::DataSet& ds);
    void TDeFPTasaBeforePost(db::DataSet& ds);
    void TDeFPTasaAfterPost(db::DataSet& ds);

    // ------------------------------------------------------------------ payment-form lines of documents
    // One set of handlers for the lines of sales invoices, purchases and sales returns.
    enum class DocumentoFP { Venta, Compra, DevVenta };
    void LineaFPBeforePost(DocumentoFP tipo, db::DataSet& ds);
    void LineaFPAfterPost(DocumentoFP tipo, db::DataSet& ds);
    void LineaFPBeforeDelete(DocumentoFP tipo, db::DataSet& ds);
    void LineaFPAfterDelete(DocumentoFP tipo, db::DataSet& ds);
    void LineaFPCalcFields(DocumentoFP tipo, db::DataSet& ds);

    // ------------------------------------------------------------------ purchase invoices
    void TComprasNewRecord(db::DataSet& ds);
    void TComprasBeforeEdit(db::DataSet& ds);
    void TComprasBeforePost(db::DataSet& ds);
    void TComprasAfterPost(db::DataSet& ds);
    void TComprasBeforeDelete(db::DataSet& ds);
    void TDComprasNewRecord(db::DataSet& ds);
    void TDComprasBeforeEdit(db::DataSet& ds);
    void TDComprasBeforeDelete(db::DataSet& ds);
    // The purchase form's list condition (branch and kind "FC"), on alias "k"; the save rule reopens
    // the list on it. Unset: the current branch's purchases.
    std::function<QString()> CondicionCompras;
    // Drops the size/colour barcode of a line that no other line of the item uses (inventory services).
    std::function<void(const QString& dekardexid, const QString& matid)> BorrarCodBarraTallaColor;

    // ------------------------------------------------------------------ real estate and branches
    void TInmoNewRecord(db::DataSet& ds);
    void TInmoVerificar(db::DataSet& ds);           // the property's own checks before the save
    void THistoEstadoInmVerificar(db::DataSet& ds);
    void TDeSucTerVerificar(db::DataSet& ds);
    QString EstadoInmuebleAlEditar;  // the property's state when its latest edit began
    // The records the masters' forms were opened for.
    QString InmuebleFoto, InmuebleHistorial, TerceroSucursales;

    // ------------------------------------------------------------------ third parties (U_DatosF_Terceros.cpp)
    void TTercerosNewRecord(db::DataSet& ds);
    void TTercerosBeforeEdit(db::DataSet& ds);
    void TTercerosAfterPost(db::DataSet& ds);
    void TTercerosBeforeDelete(db::DataSet& ds);
    void TTercerosAfterDelete(db::DataSet& ds);
    void TTercerosCalcFields(db::DataSet& ds);
    db::UpdateAction TTercerosUpdateError(db::DataSet& ds, const db::UpdateError& e);
    // The values of the third party when its latest edit began, by column name (related third
    // parties by their NIT, price lists by their code); read by the change audit.
    QHash<QString, QString> ValoresAnterioresTercero;
    QString ValorAnteriorTercero(const char* campo) const
    {
        return ValoresAnterioresTercero.value(QString::fromLatin1(campo));
    }
    // Renumbers the route order of a zone from a third party on; installed by the masters module
    // (the route services live there). Unset: nothing is renumbered.
    std::function<void(const QString& zonaId, const QString& terceroId)> RenumerarRuta;
    // The tax authority's check digit of "number-digit"; shows its own message and gives false when
    // wrong. Installed by the masters module; unset, a number that needs the check is refused.
    std::function<bool(const QString& nitConDigito)> VerificarDigitoVerif;
    // The save rule of third parties. A rule registered as "TercerosGrabar" takes the place of its
    // writing steps (tests look at the checked record that way).
    void TTercerosBeforePost(db::DataSet& ds);
    // Copies a saved third party (by NIT) into the integration database open on DatosC().BDAnterior;
    // installed by the module that owns the integration. Unset: the copy is reported as unavailable.
    std::function<void(const QString& nit)> ReplicarTercero;
    // The change audit of an edited third party, run by the save rule after the extension rows are
    // written. Unset: only the dataset's own audit line is written.
    std::function<void(db::DataSet& ds)> AuditarCambiosTercero;
    // The meter-history dialog, shown when an edit changes a subscriber's meter (public-utility
    // billing). Unset: nothing is shown.
    std::function<void(const QString& terid, const QString& medidor, const QString& marca, const QString& diametro)>
        MostrarHistorialMedidor;

    // ------------------------------------------------------------------ sales returns
    void TDevVentasNewRecord(db::DataSet& ds);
    void TDevVentasBeforeEdit(db::DataSet& ds);
    void TDevVentasBeforePost(db::DataSet& ds);
    void TDevVentasAfterPost(db::DataSet& ds);
    void TDevVentasBeforeDelete(db::DataSet& ds);
    void TDevVentasAfterScroll(db::DataSet& ds);
    void TDDevVentasNewRecord(db::DataSet& ds);
    void TDDevVentasBeforeEdit(db::DataSet& ds);
    void TDDevVentasBeforePost(db::DataSet& ds);
    void TDDevVentasAfterPost(db::DataSet& ds);
    void TDDevVentasBeforeDelete(db::DataSet& ds);
    void TDDevVentasAfterDelete(db::DataSet& ds);
    void TDDevVentasCalcFields(db::DataSet& ds);
    // Unit kind and item code of the return line being edited.
    QString TipoUnidadLineaDev, ArticuloLineaDev;

    // ------------------------------------------------------------------ quick sale (U_DatosF_VentaRapida*.cpp)
    void TVtaRapidaNewRecord(db::DataSet& ds);
    void TVtaRapidaBeforeEdit(db::DataSet& ds);
    void TVtaRapidaBeforePost(db::DataSet& ds);
    void TVtaRapidaAfterPost(db::DataSet& ds);
    void TVtaRapidaBeforeDelete(db::DataSet& ds);
    void TVtaRapidaAfterScroll(db::DataSet& ds);
    void TDVtaRapidaNewRecord(db::DataSet& ds);
    void TDVtaRapidaBeforeInsert(db::DataSet& ds);
    void TDVtaRapidaBeforeEdit(db::DataSet& ds);
    void TDVtaRapidaBeforePost(db::DataSet& ds);  // the line save rule (U_DatosF_VentaRapidaLinea.cpp)
    void TDVtaRapidaAfterPost(db::DataSet& ds);
    void TDVtaRapidaBeforeDelete(db::DataSet& ds);
    void TDVtaRapidaAfterDelete(db::DataSet& ds);
    void TDVtaRapidaAfterScroll(db::DataSet& ds);
    void TDVtaRapidaCalcFields(db::DataSet& ds);
    // "E" when the table of an edited sale changed and the user asked for a kitchen order.
    QString MarcaReimpComanda;
    // Set when an edit changes the bill-to party: the special discounts are applied after the post.
    bool AplicarDctosEspeciales = false;
    // The quick-sale form's state the rules read and set.
    struct EstadoVentaRapida {
        QString nitDespacharAnterior;  // ship-to NIT when the edit began (the previous table)
        QString filtro;                // the list's current condition, without WHERE
        QString consultaBase;
        double pesoBascula = 0;        // the last scale weight read
        QString factorUnidad;          // unit factor of the item last typed
        QString grupoArticulo;         // item-group code of the item last typed
    } VentaRapida;
    // Line values when its edit began, read by the change audit after the post.
    struct AnteriorLineaRapida {
        QString Matid, Descuento, Canmat, Preciovta, Precioneto;
    } LineaRapidaAnterior;
    // Outputs that come with their own modules; unset they do nothing.
    std::function<void(const QString& kardexid, const QString& tipo)> ImprimirComanda;
    std::function<void(const QString& linea1, const QString& linea2)> EscribirDisplay;
    std::function<void(const QString& kardexid)> AplicarDescuentosEspeciales;
    // The serials dialog of an outgoing line (item, warehouse, line id, title); returns the memo's
    // text. Unset: a serial item cannot be sold while inventory is kept by serials.
    std::function<QString(const QString& matid, const QString& bodid, const QString& lineaId, const QString& titulo)>
        PedirSerialesLinea;
    // The electronic-invoice prefix dialog for a sale; true when the sale was moved. Unset: the
    // dialog the forms installed (sales::InstalarDialogoPrefijosFacElec).
    std::function<bool(const QString& kardexid)> MostrarPrefijosFacElec;
    // The base total of the sale at or above 5 UVT with a prefix that is not electronic: opens the
    // prefix dialog and gives the old number back when the sale moved. True when it moved.
    bool TopeUVT(const QString& kardexid, double baseTotal);

    // ------------------------------------------------------------------ remissions, orders, quotes, automatic invoicing
    // (U_DatosF_Remisiones.cpp, U_DatosF_Pedidos.cpp, U_DatosF_Cotizaciones.cpp, U_DatosF_FacAuto.cpp)
    void TRemSalidaNewRecord(db::DataSet& ds);
    void TRemSalidaBeforeEdit(db::DataSet& ds);
    void TRemSalidaBeforePost(db::DataSet& ds);
    void TRemSalidaAfterPost(db::DataSet& ds);
    void TRemSalidaBeforeDelete(db::DataSet& ds);
    void TRemSalidaAfterScroll(db::DataSet& ds);
    void TDRemSalidaBeforeInsert(db::DataSet& ds);
    void TPedVentasNewRecord(db::DataSet& ds);
    void TPedVentasBeforeEdit(db::DataSet& ds);
    void TPedVentasBeforePost(db::DataSet& ds);
    void TPedVentasAfterPost(db::DataSet& ds);
    void TPedVentasBeforeDelete(db::DataSet& ds);
    void TCotizacionNewRecord(db::DataSet& ds);
    void TCotizacionBeforeEdit(db::DataSet& ds);
    void TCotizacionBeforePost(db::DataSet& ds);
    void TCotizacionAfterPost(db::DataSet& ds);
    void TCotizacionBeforeDelete(db::DataSet& ds);
    void TFacAutoNewRecord(db::DataSet& ds);
    void TFacAutoBeforePost(db::DataSet& ds);
    void TFacAutoAfterPost(db::DataSet& ds);
    void TFacAutoBeforeDelete(db::DataSet& ds);
    void TFacAutoAfterDelete(db::DataSet& ds);
    void TFacAutoCalcFields(db::DataSet& ds);
    // The exit-pass dialog of warehouse companies for the remission current in TRemSalida.
    std::function<void()> MostrarDatosAlmRS;
    // The advance dialog of a layaway, given the order's date.
    std::function<void(const QDate& fecha)> MostrarAnticipo;
    // The list conditions of the order and quote forms (on alias "k"); the new document's list is
    // reopened on them. Unset: the current branch's documents of the kind.
    std::function<QString()> CondicionPedVentas, CondicionCotizaciones;

    // ------------------------------------------------------------------ touch sale lines (U_DatosF_VtaTouch.cpp)
    void TDVtaTouchCalcFields(db::DataSet& ds);
    // The sum of the line partials of the sale, read once per refresh of the lines.
    double NetoVtaTouch = 0;
    long long NetoVtaTouchKardex = -1;

    // ------------------------------------------------------------------ items and item groups
    // (U_DatosF_Articulos.cpp, U_DatosF_Grupos.cpp; the item save rule is TDatosFAuxInv's)
    void TMaterialNewRecord(db::DataSet& ds);
    void TMaterialBeforeEdit(db::DataSet& ds);
    void TMaterialBeforePost(db::DataSet& ds);
    void TMaterialAfterPost(db::DataSet& ds);
    void TMaterialBeforeDelete(db::DataSet& ds);
    // The item's values when its edit began, read by the save rule's change audit.
    struct AnteriorArticulo {
        QString Codigo, Nombre;
        QString Precio[5], PrecioM[5];  // "###########0.00"
        QString ExistMin, ExistMax;     // "###,###,###,##0.00"
        QString Unidad, UniMay, CodGrupo, TipMat, GCMatId, CodBarra, Inactivo, CodIva;
        long long Factor = 0, FactorGlb = 0;
        double Descuento[5] = {0, 0, 0, 0, 0};
        double DctoMax = 0;
    } ArticuloAnterior;
    // Item code the item form opens on; set by a caller, cleared when the form closes.
    QString CodigoArticuloInicial;
    // The two texts the event scripts of the item read: the item id and the action ("INSERT", "EDIT").
    QString IdDocumentoEvento, IdLineaEvento;
    // The statement the item list reads one item or the system item by: every MATERIAL column, the
    // group's code and name, the branch's location, prices and stock, the brand's name (outer join).
    // `condicion` is appended after the branch condition (e.g. " AND M.MATID = :MATID").
    static QString ConsultaArticulo(const QString& condicion);
    // Reopens TMaterial on one item of the current branch (by id, or by code when matid is empty).
    void AbrirArticulo(const QString& matid, const QString& codigo = QString());
    // Fields of the list that come from the joined tables: never written to MATERIAL.
    static bool CampoDeLista(const QString& campo);
    // Save rules of the item groups and item accounting groups.
    void TGrupMatBeforePost(db::DataSet& ds);
    void TGCMatBeforePost(db::DataSet& ds);
    // True when every two-character level of a group code is complete.
    static bool grupovalido(const QString& codigo);

    // ------------------------------------------------------------------ purchase-side documents
    // Purchase returns (U_DatosF_DevCompras.cpp); header and line save rules and the write-back of an
    // edited line are the rules "DevComprasBeforePost", "DDevComprasBeforePost", "DDevComprasAfterPost".
    void TDevComprasNewRecord(db::DataSet& ds);
    void TDevComprasBeforeEdit(db::DataSet& ds);
    void TDevComprasBeforePost(db::DataSet& ds);
    void TDevComprasAfterPost(db::DataSet& ds);
    void TDevComprasBeforeDelete(db::DataSet& ds);
    void TDevComprasAfterScroll(db::DataSet& ds);
    void TDDevComprasNewRecord(db::DataSet& ds);
    void TDDevComprasBeforePost(db::DataSet& ds);
    void TDDevComprasAfterPost(db::DataSet& ds);
    void TDDevComprasBeforeDelete(db::DataSet& ds);
    void TDDevComprasAfterDelete(db::DataSet& ds);
    void TDDevComprasCalcFields(db::DataSet& ds);
    // Warehouse entries (U_DatosF_EntAlma.cpp).
    void TEntAlmaNewRecord(db::DataSet& ds);
    void TEntAlmaBeforeEdit(db::DataSet& ds);
    void TEntAlmaBeforePost(db::DataSet& ds);
    void TEntAlmaAfterPost(db::DataSet& ds);
    void TEntAlmaBeforeDelete(db::DataSet& ds);
    void TDEntAlmaBeforePost(db::DataSet& ds);
    void TDEntAlmaAfterPost(db::DataSet& ds);
    void TDEntAlmaBeforeDelete(db::DataSet& ds);
    void TDEntAlmaAfterDelete(db::DataSet& ds);
    void TDEntAlmaCalcFields(db::DataSet& ds);
    // The entry form's list condition on alias "e" (branch, period); unset: the current branch's entries.
    std::function<QString()> CondicionEntAlma;
    // The entry list's statement: every ENTALMA column with the supplier's NIT and name.
    QString ConsultaEntAlma();
    // Discount and withholding-concept lines of purchases, invoices and both returns (U_DatosF_Descuentos.cpp).
    enum class DocumentoDto { Compra, Venta, DevCompra, DevVenta };
    void LineaDtoBeforePost(DocumentoDto tipo, db::DataSet& ds);
    void LineaDtoAfterPost(DocumentoDto tipo, db::DataSet& ds);
    void LineaDtoBeforeDelete(DocumentoDto tipo, db::DataSet& ds);
    void LineaDtoAfterDelete(DocumentoDto tipo, db::DataSet& ds);
    void LineaDtoCalcFields(DocumentoDto tipo, db::DataSet& ds);
    db::DataSet& encabezadoDto(DocumentoDto tipo);
    // Purchase orders and purchase quotes (U_DatosF_PedCompras.cpp, U_DatosF_PedComprasLin.cpp).
    void TPedComprasNewRecord(db::DataSet& ds);
    void TPedComprasBeforeEdit(db::DataSet& ds);
    void TPedComprasBeforePost(db::DataSet& ds);
    void TCotizaCompraNewRecord(db::DataSet& ds);
    void TCotizaCompraBeforeEdit(db::DataSet& ds);
    void TCotizaCompraBeforePost(db::DataSet& ds);
    // The rest is one body for both kinds (`cotizacion` true for quotes).
    void LineasCompraDespuesEncabezado(bool cotizacion, db::DataSet& ds);
    void EliminarPedidoCompra(bool cotizacion, db::DataSet& ds);
    void LineaCompraBeforePost(bool cotizacion, db::DataSet& ds);
    void LineaCompraAfterPost(bool cotizacion, db::DataSet& ds);
    void LineaCompraBeforeDelete(bool cotizacion, db::DataSet& ds);
    void LineaCompraCalcFields(bool cotizacion, db::DataSet& ds);
    // The forms' list conditions on alias "k"; unset: the current branch's orders ("PC") or quotes ("TC").
    std::function<QString()> CondicionPedCompras, CondicionCotizaCompra;
    QString ConsultaPedCompras(bool cotizacion);
    // Incoming remissions (U_DatosF_RemEntrada.cpp).
    void TRemEntradaNewRecord(db::DataSet& ds);
    void TRemEntradaBeforeEdit(db::DataSet& ds);
    void TRemEntradaBeforePost(db::DataSet& ds);
    void TRemEntradaAfterPost(db::DataSet& ds);
    void TRemEntradaBeforeDelete(db::DataSet& ds);
    // The remission form's list condition on alias "k"; unset: the current branch's remissions.
    std::function<QString()> CondicionRemEntrada;
    QString ConsultaRemEntrada();
    void TDRemEntradaBeforePost(db::DataSet& ds);
    void TDRemEntradaAfterPost(db::DataSet& ds);
    // The serial entry dialog of a line (line id, caption); gives the memo's text. Unset: no serials
    // are typed, so a serial item's line is refused by its count.
    std::function<QString(const QString& lineaId, const QString& titulo)> CapturarSeriales;
    // Whether an item is on the supplier's inventory cost list (price-list services); unset: not checked.
    std::function<bool(const QString& terid, const QString& matid)> ArticuloEnListaCostos;
    // The reception record dialog of warehouse companies; unset: not shown.
    std::function<void()> MostrarDatosAlmacena;
    // The auxiliary-unit dialog of a line (table, line id); unset: not shown.
    std::function<void(const QString& tabla, const QString& id)> MostrarUnidadAuxiliar;
    // ------------------------------------------------------------------ inventory notes (U_DatosF_NotasInv.cpp)
    // Stores the sum of the lines' PARCOSTO as the note's TOTAL; refreshes TNotasInv when it rests.
    void CalTotNI(const QString& kardexid);
    void TNotasInvNewRecord(db::DataSet& ds);
    void TNotasInvBeforeEdit(db::DataSet& ds);
    void TNotasInvBeforePost(db::DataSet& ds);
    void TNotasInvAfterPost(db::DataSet& ds);
    void TNotasInvBeforeDelete(db::DataSet& ds);
    void TNotasInvAfterDelete(db::DataSet& ds);
    void TDNotasInvNewRecord(db::DataSet& ds);
    void TDNotasInvBeforePost(db::DataSet& ds);
    void TDNotasInvAfterPost(db::DataSet& ds);
    void TDNotasInvBeforeDelete(db::DataSet& ds);
    void TDNotasInvAfterDelete(db::DataSet& ds);
    void TDNotasInvCalcFields(db::DataSet& ds);
    // The conditioned-discount lines of a posted purchase copied into a new note, all or nothing;
    // false after its message.
    bool CopiarDctoCondicionado(const QString& kardexid, long long factura);
    // The part of a line's discount that lands on what is left in stock of what was bought.
    static double AjusteDctoCondicionado(double descuento, double comprado, double existencia);
    // The auxiliary-unit dialog of a line (table name, line id); installed by the inventory forms.
    std::function<void(const QString& tabla, const QString& lineaId)> UnidadAuxiliar;

    // ------------------------------------------------------------------ transfers (U_DatosF_Traslados.cpp)
    void TTraslaNewRecord(db::DataSet& ds);
    void TTraslaBeforePost(db::DataSet& ds);
    void TTraslaAfterPost(db::DataSet& ds);
    void TTraslaBeforeDelete(db::DataSet& ds);
    void TDeTraslaBeforePost(db::DataSet& ds);
    void TDeTraslaAfterPost(db::DataSet& ds);
    void TDeTraslaBeforeDelete(db::DataSet& ds);
    void TDeTraslaAfterDelete(db::DataSet& ds);
    void TDeTraslaCalcFields(db::DataSet& ds);
    // The transfer list's base statement (alias "t"); the form's list condition follows it.
    static const char* const ConsultaTraslados;
    // The transfer form's current list condition; unset: the current branch's transfers.
    std::function<QString()> CondicionTraslados;
    static bool TrasladoAsentado(const QString& traslaid);

    // ------------------------------------------------------------------ consumptions (U_DatosF_Consumos.cpp)
    void TConsumosNewRecord(db::DataSet& ds);
    void TConsumosBeforePost(db::DataSet& ds);
    void TConsumosAfterPost(db::DataSet& ds);
    void TConsumosBeforeDelete(db::DataSet& ds);
    void TDConsumosBeforePost(db::DataSet& ds);
    void TDConsumosCalcFields(db::DataSet& ds);
    // Stores the sum of the consumption's PARCOSTO as its TOTAL; refreshes TConsumos when it rests.
    void TotalizarConsumo(const QString& kardexid);

    // ------------------------------------------------------------------ physical counts (U_DatosF_InvFisico.cpp)
    void TInvFisicoBeforePost(db::DataSet& ds);
    void TInvFisicoBeforeDelete(db::DataSet& ds);
    void TDInvFisicoBeforePost(db::DataSet& ds);
    // The count list's base statement (alias "f"); the form's list condition follows it.
    static const char* const ConsultaInvFisico;
    // The count form's current list condition; unset: the current branch's counts.
    std::function<QString()> CondicionInvFisico;
    // Expiry of the batch in SerialLoteLinea, as the batch picker keeps it ("MM/dd/yyyy").
    QString FechaVenceLoteLinea;

    // ------------------------------------------------------------------ petty cash (U_DatosF_CajaMenor.cpp)
    void TCajaMenorBeforePost(db::DataSet& ds);
    void TCajaMenorBeforeDelete(db::DataSet& ds);
    // The petty-cash list's base statement (alias "c"), concept code and description joined.
    static const char* const ConsultaCajaMenor;
    // A typed amount: "," dropped, "." the decimal point; false when it is no number.
    static bool ValorTecleadoCajaMenor(const QString& texto, double& valor);
    // A foreign-currency amount in local currency: whole units, halves to even.
    static double ValorMonedaCajaMenor(double tasa, double valor);
    // The order's open balance covers the value, compared to the cent.
    static bool SaldoPedidoAlcanza(double saldo, double valor);
    // ------------------------------------------------------------------ lease contracts (U_DatosF_Contratos.cpp)
    static const char* const ConsultaContratos;  // base query a new contract is reopened on
    void TConinmBeforePost(db::DataSet& ds);
    void TConinmAfterPost(db::DataSet& ds);
    void TConinmBeforeDelete(db::DataSet& ds);
    void AuditarCambiosContrato(db::DataSet& ds);
    void TFacAutoInVerificar(db::DataSet& ds);

private:
    void enlazarVentas();
    void enlazarFormaPago();
    void enlazarDocumentoFP();
    void enlazarDevVentas();
    void enlazarCompras();
    void enlazarInmuebles();
    void enlazarSucTer();
    void enlazarTerceros();
    void enlazarCiudades();
    void enlazarImporte();
    void enlazarArticulos();
    void enlazarCodBarras();  // extra barcodes and suppliers of the item (U_DatosF_CodBarras.cpp)
    void enlazarGrupos();
    void enlazarVentaRapida();
    void enlazarVtaTouch();
    void enlazarDocumentosVenta();
    void enlazarFacAuto();
    void enlazarPedidosCotizaciones();
    // purchase-side documents
    void enlazarDevCompras();
    void enlazarEntAlma();
    void enlazarDescuentos();
    void enlazarPedCompras();
    void enlazarRemEntrada();
    void enlazarRemEntradaLineas();
    void rechazarDtoAsentado(DocumentoDto tipo);
    void enlazarNotasInv();
    void enlazarTraslados();
    void enlazarConsumos();
    void enlazarInvFisico();
    void enlazarCajaMenor();
    void enlazarContratos();
    void definirCamposLineas(db::DataSet& ds);
    // Opens the document's KARDEX row on the shared QConsulta for the invoice dialogs.
    void abrirKardexConsulta(const QString& kardexid);

    // Display-field caches of the invoice and return lines. Declared last, so they let go of their
    // datasets before the datasets are destroyed.
    std::unique_ptr<docf::CamposLinea> camposVentas_;
    std::unique_ptr<docf::CamposLinea> camposDevVentas_;
    std::unique_ptr<docf::CamposLinea> camposVtaRapida_;
    std::unique_ptr<docf::CamposLinea> camposRemSalida_, camposPedVentas_, camposCotizacion_;
    std::unique_ptr<docf::CamposLinea> camposDevCompras_;
    std::unique_ptr<docf::CamposLinea> camposPedCompras_;
    std::unique_ptr<docf::CamposLinea> camposCotizaCompra_;
    std::unique_ptr<docf::CamposLinea> camposRemEntrada_;
};

// The single instance; exists while the shared modules exist and the sales module is registered.
TDatosF& DatosF();
bool hasDatosF();

namespace sales {
// Makes and destroys the single instance (the start-up order calls them).
void crearDatosF();
void destruirDatosF();
}
