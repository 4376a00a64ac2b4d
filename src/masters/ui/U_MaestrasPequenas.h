#pragma once

#include "db/DataSet.h"

#include "masters/ui/MaestraPatron.h"
#include "ui/DataGrid.h"

#include <QString>
#include <vector>

class QComboBox;

class QLineEdit;

namespace masters {

// One data-aware control of a small master's detail view.
struct EditPequena {
    enum class Tipo { Linea, Memo, Lista, Marca };
    QString nombre;     // object name
    QString caption;
    QString campo;
    int largo = 0;      // most characters accepted (0 = the field's)
    bool mayusculas = false;
    Tipo tipo = Tipo::Linea;
    QStringList entradas;  // entries of a list, entry 0 writes ""
    QStringList datos;     // the value each entry writes, when not its own text
};

// What a small master adds to the pattern: its detail controls in Enter order, the code edit's
// width and case, the grid columns and the list title.
struct PequenaMaestra {
    DescriptorMaestra d;
    int largoCodigo = 0;
    bool codigoMayusculas = false;
    std::vector<EditPequena> edits;
    std::vector<ui::GridColumn> columnas;  // empty: every column of the dataset
    QString titulo;                        // "" = "Modo Filtrado"
};

// A small master form built from its description: the code edit, its own controls, then its code
// fields, Enter walking them in that order.
class TMaestraPequena : public TMaestraPatron {
public:
    explicit TMaestraPequena(PequenaMaestra p, QWidget* parent = nullptr);
};

class TSelecPrefijos;

// The administrative areas: the document prefixes of an area are ticked in the prefix picker.
class TAreadForma : public TMaestraPequena {
public:
    explicit TAreadForma(QWidget* parent = nullptr);
    // Button or Space in the prefix list, only while inserting or editing.
    void btnPrefijoClick();

protected:
    bool teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods) override;

private:
    TSelecPrefijos* picker_ = nullptr;
};

// The VAT and consumption-tax types: three system types whose code and rate stay as they are,
// ten accounts and the receivable concept.
class TTipoIvaForma : public TMaestraPequena {
public:
    explicit TTipoIvaForma(QWidget* parent = nullptr);
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;

private:
    void bloquearSistema(bool bloquear);
};

// The fee ranges of money orders; a search for a value lists the ranges that contain it.
class TImporteForma : public TMaestraPequena, private db::DataSetObserver {
public:
    explicit TImporteForma(QWidget* parent = nullptr);
    ~TImporteForma() override;
    void bbtnBuscarClick() override;
    void Actualizalockup() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLineEdit*> importes() const;
    static void formatearImporte(QLineEdit* e, bool editando);
    void formatearImportes();
    bool grabando_ = false;  // the amounts are being read back for a save
    void dataSetReset(db::DataSet&) override { formatearImportes(); }
    void recordChanged(db::DataSet&, int) override { formatearImportes(); }
    void currentChanged(db::DataSet&, int) override { formatearImportes(); }
};

// A new form of that small master class (nullptr for another class).
TMaestraPatron* CrearPequena(const QString& clase);

// The descriptions of the small masters by form class; nullptr for another class.
const PequenaMaestra* DescripcionPequena(const QString& clase);
// Classes of the small masters, to register them.
QStringList ClasesPequenas();

} // namespace masters
