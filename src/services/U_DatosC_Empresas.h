#pragma once

#include "db/DataSet.h"

#include <QString>
#include <QStringList>
#include <vector>

class TDatosC;

// Save rules of the companies (TEmpresas, administration database), the branches (TSucursal) and the
// document numbering masters: prefixes, numbering rows and sequences. TDatosC inherits them, so the
// datasets are reached as DatosC().<dataset>.
//
// The rules read the owning forms' plain boxes through patron::FormaDuena: "TfrmListEmpresas" (focus
// only), "TSucursal" (city, folder, warehouses, account and concept boxes, the two check boxes, whether
// "paginadatos" and "DBoperacion" show), "TPrefijo" (format combos, check boxes, "Edctaclideu",
// "EdBodega", the technical key "EdClaveTecnica") and "TSecuencias" ("EdCampo1", "EdcodArtIni").
class DatosEmpresas {
public:
    virtual ~DatosEmpresas() = default;

    db::DataSet TPrefijo;      // PREFIJO
    db::DataSet TConsecutivo;  // CONSECUTIVO
    db::DataSet TSecuencias;   // SECUENCIAS with the item's code and description

    // --- companies
    void TEmpresasNewRecord(db::DataSet& ds);
    void TEmpresasBeforePost(db::DataSet& ds);
    void TEmpresasAfterPost(db::DataSet& ds);
    void TEmpresasBeforeDelete(db::DataSet& ds);
    void TEmpresasAfterDelete(db::DataSet& ds);

    // The company's database file as stored: blanks around it removed and the typed case kept; a name
    // without an extension gets ".GDB"; a name without a folder goes into `carpetaDatos` (left as it
    // is when that is empty: the company opening resolves it beside the administration database).
    static QString NormalizarArchivoEmpresa(const QString& archivo, const QString& carpetaDatos);
    // Administration setting naming the folder of new company files.
    static QString ClaveCarpetaDatos() { return QStringLiteral("GCARPETADATOS"); }

    // --- branches
    void TSucursalNewRecord(db::DataSet& ds);
    void TSucursalBeforePost(db::DataSet& ds);
    void TSucursalAfterPost(db::DataSet& ds);
    void TSucursalBeforeDelete(db::DataSet& ds);
    void TSucursalAfterDelete(db::DataSet& ds);

    // A code box of the branch form and the column that keeps the id of its row.
    struct CampoSucursal {
        const char* caja;
        const char* columna;
        bool concepto;  // CONCEPTO.CONCID by code, else PLANCUENTAS.PUCID
        int pagina;     // page of the branch form
        const char* caption;
        const char* etiqueta;  // name label
        const char* boton;
    };
    // The account and concept boxes in the order the save checks them (the adjustments account last).
    static const std::vector<CampoSucursal>& CamposSucursal();

    // --- prefixes
    void TPrefijoBeforePost(db::DataSet& ds);
    void TPrefijoAfterPost(db::DataSet& ds);
    void TPrefijoBeforeDelete(db::DataSet& ds);
    void TPrefijoAfterDelete(db::DataSet& ds);
    void TConsecutivoAfterPost(db::DataSet& ds);
    void TSecuenciasBeforePost(db::DataSet& ds);
    void TSecuenciasAfterPost(db::DataSet& ds);
    void TSecuenciasBeforeDelete(db::DataSet& ds);
    void TSecuenciasAfterDelete(db::DataSet& ds);
    void TSecuenciasCalcFields(db::DataSet& ds);

    // A print-format combo of the prefix form: the stored value is the item's position less one
    // (the first item stores -1), except where `desplazado` is false (the position itself).
    struct FormatoPrefijo {
        QString columna;
        QString combo;
        bool desplazado;
        QStringList items;
    };
    static const std::vector<FormatoPrefijo>& FormatosPrefijo();
    // The combo position that shows a stored value: the first item for an empty or unknown value.
    static int PosicionFormato(const FormatoPrefijo& f, const QVariant& valor);
    // Default payment form of a prefix: items "Ninguno", "Contado", "Credito", "Multiple".
    static QStringList ItemsFormaPagoPrefijo();
    static QString CodigoFormaPagoPrefijo(int item);  // "" for no item
    static int ItemFormaPagoPrefijo(const QString& codigo);

    // The technical key of a prefix's electronic-invoicing resolution, a secret of the company: kept
    // protected in PREFIJO.CLAVETECNICAFV under a name made of table, column and prefix. The one
    // reader of the clear key: an old clear value is returned and saved back protected, once.
    static QString ClaveTecnicaPrefijo(const QString& codigoPrefijo);
    static QString NombreSecretoClaveTecnica(const QString& codigoPrefijo);
    // The stored form of a clear key ("" stays empty; a protected value is kept as it is).
    static QString ProtegerClaveTecnica(const QString& codigoPrefijo, const QString& clave);

    // Settings key of a point-of-sale header or footer line of a prefix ("GFVPRE_PIE1" + code). A
    // one-character code is padded with "_", never with a blank that the database would ignore, so
    // every code takes two characters and "PIE10"+"X" never meets "PIE1"+"0X". The printouts that
    // read the lines use this same key.
    static QString LlaveLineaPrefijo(const QString& base, const QString& codigoPrefijo);

protected:
    // Called once by the TDatosC constructor: connections, command texts and event handlers.
    void enlazarEmpresas(TDatosC& datos);

private:
    void enlazarPrefijos(TDatosC& datos);
};
