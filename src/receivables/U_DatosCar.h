#pragma once

#include "services/U_DatosC.h"

#include "db/DataSet.h"

#include <QString>
#include <QVariant>

// The receivables data module: the datasets of concepts (CONCEPTO), banks and cash accounts
// (BANCO) and concept groups (GRUPOCONCEPTO), with their save rules. A form sets the command text
// of its dataset, opens it and edits through it; the rules read the form's code boxes by their
// control names (patron::FormaDuena), resolve them and write the ids. One instance, DatosCar().
class TDatosCar {
public:
    TDatosCar();
    ~TDatosCar();
    TDatosCar(const TDatosCar&) = delete;
    TDatosCar& operator=(const TDatosCar&) = delete;

    // Binds every dataset once more to the current company database.
    void DataModuleCreate();

    db::DataSet TConcepto{&DatosC().BDActual};  // form TConceptos
    db::DataSet TBanco{&DatosC().BDActual};     // form TBancos
    db::DataSet TGrupoCon{&DatosC().BDActual};  // form TGrupoCon

    // Ids of the concept's extension row (CONCEPTOSELF) the last concept check resolved; null
    // when the box was empty.
    struct ExtensionConcepto {
        QVariant concMora, matId, concRefinan, conDocInt;
    };
    ExtensionConcepto Extension;

    // Owning forms of the datasets, as the rules name them.
    static const QString FormaConceptos;
    static const QString FormaBancos;
    static const QString FormaGrupoCon;

    // Reopens the concept groups on every group ordered by code (the group form's ConsxDef).
    void ConsxDefGrupoCon();
    // The system concept and bank lists.
    static bool ConceptoNoEliminable(const QString& codigo);
    static bool ConceptoBloqueado(const QString& codigo);     // code and side locked while editing
    static bool ConceptoSaltaCodigo(const QString& codigo);   // the code field passes the focus on
    static bool BancoNoEliminable(const QString& codigo);
    static bool BancoCodigoBloqueado(const QString& codigo);
    static bool BancoNombreBloqueado(const QString& codigo);
    // Withholding kinds by item of the concepts form's combo ("N", "R", ... "U"); -1 / "" outside.
    static int IndiceRetTipo(const QString& letra);
    static QString LetraRetTipo(int indice);
};

TDatosCar& DatosCar();
bool hasDatosCar();
void crearDatosCar();
void destruirDatosCar();

namespace cartera {
// Writes the concept's extension row (inserted when missing) with the four ids, on the company
// connection in the caller's transaction (or its own).
void EscribirExtension(const QVariant& concid, const TDatosCar::ExtensionConcepto& e);
// Save rules, installed by the data module.
void EnlazarConceptos(TDatosCar& d);
void EnlazarBancos(TDatosCar& d);
void EnlazarGrupoCon(TDatosCar& d);
} // namespace cartera
