#pragma once

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"

#include "db/DataSet.h"

#include <QString>
#include <QStringList>

// The inventory data module: the datasets of the item masters, of many small masters whose forms
// live in other modules, of delivery notes and purchase requisitions and of the payment lines of
// purchase returns. A form sets its dataset's command text (a SELECT on the table), opens it and
// edits through it; the dataset's rules (a patron::Descriptor built from DescriptorBase and the
// dataset's own texts and checks) write the rows and their audit lines. One instance, DatosI().
class TDatosI {
public:
    // How a dataset writes, as its catalogue entry says.
    enum class Insercion { Registro, Filtrado, Propia };
    enum class Edicion { W, R, Sentencia, Propia };
    enum class Borrado { Cambios, Sentencia, Propia };
    struct EntradaCatalogo {
        const char* dataset;
        const char* fuente;   // its data source's name
        const char* tabla;
        const char* maestro;  // data source of the master of a detail dataset, or ""
        const char* campos;   // "NAME:Type:size:flags;..." flags K key, R required, G generated, C calculated
        Insercion insercion;
        Edicion edicion;
        Borrado borrado;
        bool auditaEdicion;   // edit start and cancel write audit lines
        int camposLlave;      // leading data fields the dataset is reopened on after an insert
    };
    static const std::vector<EntradaCatalogo>& Catalogo();
    static const EntradaCatalogo* Entrada(const QString& dataset);

    // The text of the failed change-log edit or delete of the W form.
    static QString MensajeOtroUsuario();

    TDatosI();
    ~TDatosI();
    TDatosI(const TDatosI&) = delete;
    TDatosI& operator=(const TDatosI&) = delete;

    // Binds every dataset once more to the current company database.
    void DataModuleCreate();

    // A dataset by its own name or by its data source's name; nullptr when unknown.
    db::DataSet* Dataset(const QString& nombre);

    // The common rules of the dataset's catalogue entry: insert, edit and delete forms, the
    // number of fields the reopen uses, the W warning. The dataset's own rules add the owning
    // form, its checks, questions and audit texts, then patron::Enlazar installs them.
    static patron::Descriptor DescriptorBase(const QString& dataset);

    // True when every two-character level of a dotted item-group code is complete ("" too).
    static bool grupovalido(const QString& codigo);
    // Deletes the document line DEKARDEXID = id in its own transaction; false after a warning.
    bool EliminarArt(const QString& id);

    // Code of the record whose edit has just started (special and fair discounts).
    QString CodigoAnterior;
    // What the delivery-note form hands to the line save of a lot or size-and-colour item (the lot
    // dialog's number and expiry, the size-and-colour code chosen); the save consumes the lot ones.
    QString LotePendiente, FecVenLotePendiente, TallaColorPendiente;
    // Serials of the delivery-note line whose delete was last confirmed.
    QString SerialesBorrar;
    // The fee VAT value and the additional service's VAT value the money-order form works out.
    QString VrIvaGiro, VrIvaServAdic;

    db::DataSet TBodega{&DatosC().BDActual};
    db::DataSet TZonas{&DatosC().BDActual};
    db::DataSet TClasifica{&DatosC().BDActual};
    db::DataSet TEmpComunica{&DatosC().BDActual};
    db::DataSet TTIva{&DatosC().BDActual};
    db::DataSet TDescEsp{&DatosC().BDActual};
    db::DataSet TLineaMat{&DatosC().BDActual};
    db::DataSet TTipoComi{&DatosC().BDActual};
    db::DataSet TColor{&DatosC().BDActual};
    db::DataSet TTIca{&DatosC().BDActual};
    db::DataSet TMotivoDev{&DatosC().BDActual};
    db::DataSet TTalla{&DatosC().BDActual};
    db::DataSet TPuntos{&DatosC().BDActual};
    db::DataSet TObsArt{&DatosC().BDActual};
    db::DataSet TCajas{&DatosC().BDActual};
    db::DataSet TBarrioin{&DatosC().BDActual};
    db::DataSet TFamiliar{&DatosC().BDActual};
    db::DataSet TDeptoArt{&DatosC().BDActual};
    db::DataSet TRetCree{&DatosC().BDActual};
    db::DataSet TMarca{&DatosC().BDActual};
    db::DataSet TVehiculo{&DatosC().BDActual};
    db::DataSet TLinea{&DatosC().BDActual};
    db::DataSet TmarcaArt{&DatosC().BDActual};
    db::DataSet TActComer{&DatosC().BDActual};
    db::DataSet TDescFerias{&DatosC().BDActual};
    db::DataSet TObsequio{&DatosC().BDActual};
    db::DataSet TOcupacion{&DatosC().BDActual};
    db::DataSet TCodSerPub{&DatosC().BDActual};
    db::DataSet TGiros{&DatosC().BDActual};
    db::DataSet TNotaEntrega{&DatosC().BDActual};
    db::DataSet TDNotaEntrega{&DatosC().BDActual};
    db::DataSet TRequisicionCompra{&DatosC().BDActual};
    db::DataSet TDRequisicionCompra{&DatosC().BDActual};
    db::DataSet TCodCP{&DatosC().BDActual};
    db::DataSet TPais{&DatosC().BDActual};
    db::DataSet TDescuentoDia{&DatosC().BDActual};
    db::DataSet TCausal{&DatosC().BDActual};
    db::DataSet TRutas{&DatosC().BDActual};
    db::DataSet TOficina{&DatosC().BDActual};
    db::DataSet TUsuRuta{&DatosC().BDActual};
    db::DataSet TCliVend{&DatosC().BDActual};
    db::DataSet TMedida{&DatosC().BDActual};
    db::DataSet TZonavendia{&DatosC().BDActual};
    db::DataSet TUbicacionxBod{&DatosC().BDActual};
    db::DataSet TConsPromedio{&DatosC().BDActual};
    db::DataSet TSegmentoMer{&DatosC().BDActual};
    db::DataSet TComboMatInv{&DatosC().BDActual};
    db::DataSet TDDevComprasFP{&DatosC().BDActual};

private:
    void definirCampos();
};

// The single instance; exists between services::createSharedModules() and destroySharedModules()
// once masters::registrar() has put it in the start-up order.
TDatosI& DatosI();
bool hasDatosI();
