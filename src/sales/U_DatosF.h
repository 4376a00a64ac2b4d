#pragma once

#include "db/DataSet.h"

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
    // The save rule of third parties; its writing steps run as the rule "TercerosGrabar" until they
    // land here, so a third party is never saved half-checked.
    void TTercerosBeforePost(db::DataSet& ds);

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
    void enlazarGrupos();
    void enlazarNotasInv();
    void enlazarTraslados();
    void enlazarConsumos();
    void enlazarInvFisico();
    void enlazarCajaMenor();
    void definirCamposLineas(db::DataSet& ds);
    // Opens the document's KARDEX row on the shared QConsulta for the invoice dialogs.
    void abrirKardexConsulta(const QString& kardexid);

    // Display-field caches of the invoice and return lines. Declared last, so they let go of their
    // datasets before the datasets are destroyed.
    std::unique_ptr<docf::CamposLinea> camposVentas_;
    std::unique_ptr<docf::CamposLinea> camposDevVentas_;
};

// The single instance; exists while the shared modules exist and the sales module is registered.
TDatosF& DatosF();
bool hasDatosF();

namespace sales {
// Makes and destroys the single instance (the start-up order calls them).
void crearDatosF();
void destruirDatosF();
}
