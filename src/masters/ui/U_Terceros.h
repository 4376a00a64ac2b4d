#pragma once

#include "masters/ui/MaestraPatron.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace terceros {
class LectorTercero;
struct Consulta;
}

namespace masters {

// "Terceros": customers, suppliers, sellers, employees and every other counterpart, over the sales
// data module's TTerceros. The save rule of that dataset reads the unbound controls of this form
// by name; the detail view shows them again on every move (Act_TerLookup). As a picker it gives
// the current third party's code.
class TTercerosForma : public TMaestraPatron {
public:
    explicit TTercerosForma(QWidget* parent = nullptr);
    ~TTercerosForma() override;

    // --- handlers
    void FormShow() override;
    void cboxBuscarClick() override;
    void bbtnBuscarClick() override;
    void btnListaClick() override;
    void DBGdDatosDblClick() override;
    bool DBNavigatorBeforeAction(ui::DBNavigator::Button b) override;
    void DBNavigatorClick(ui::DBNavigator::Button b) override;
    void Actualizalockup() override { Act_TerLookup(); }
    bool popMenuPopup() override;

    // Empties the unbound controls; shows the current record in them.
    void Limpiarcampos();
    void Act_TerLookup();
    // Leaving the code and the name.
    void EdCampo1Exit();
    void DBNombreExit();
    void DBNitTriExit();
    void CBoxTipoClick();
    void CBoxNaturalezaChange();
    // The type filter item of a role column ("CLIENTE" ...).
    void FiltrarTipo(const QString& columna);

    // --- the owning form as the save rule reads it
    int ItemElegido(const QString& combo) const override;
    void PonerTexto(const QString& control, const QString& texto) override;
    void ElegirItem(const QString& combo, int indice) override;
    void Mostrar(const QString& control, bool visible) override;
    bool Visible(const QString& control) const override;
    // False for a control this window lacks or locks: the save rule keeps the stored value then.
    bool Habilitado(const QString& control) const override;
    void PresionarNavegador(const QString& navegador, const QString& boton) override;

    // --- the accounting and SARLAFT tabs, the lists and code fields of the other tabs (U_TercerosCodigos.cpp)
    void DeudorContributivo(bool ambos);
    void EdListaPreExit(bool compras);
    void CargarImagen(const QString& caja);

    // --- commands of the popup menu (U_TercerosComandos.cpp)
    void CuentasTercero(bool todasSucursales);
    void ActivarTerceros1Click();
    void HistorialCRM1Click();

    // The order fields and description of the last search.
    const QString& camposOrden() const { return camposOrden_; }
    QTabWidget* PaginaDatos() const { return paginas_; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods) override;
    void actualizarRutina(const QString& rutina) override;
    QString siguienteControl(const QString& control) const override;

private:
    QWidget* pagina(const char* nombre, const QString& caption, QFormLayout** forma);
    QLineEdit* caja(QFormLayout* f, const QString& caption, const char* nombre, const char* campo = nullptr,
                    int largo = 0);
    QLineEdit* codigo(QFormLayout* f, const QString& caption, const char* control, const char* etiqueta,
                      const char* tabla, const char* llave, const char* nombreCol = "NOMBRE",
                      const char* codigoCol = "CODIGO");
    QCheckBox* marca(QFormLayout* f, const QString& caption, const char* nombre, const char* campo = nullptr);
    QComboBox* lista(QFormLayout* f, const QString& caption, const char* nombre, const QStringList& items);
    void limpiar(bool salvoMostrados);
    bool abrirBusqueda(const terceros::Consulta& c, bool avisar);
    void construirEncabezado();
    void construirPaginas();
    void aplicarAjustes();
    void disposicionNombre(bool juridica);
    void habilitarRoles(bool si);
    void valoresNuevos();
    bool ajuste(const char* clave) const;
    void construirCodigos();
    void construirComandos();
    void prepararComandos();
    void ajustesCodigos();
    void mostrarCodigos(terceros::LectorTercero& lector);
    static const QStringList& ClavesCodigos();
    std::optional<QString> siguienteCodigos(const QString& control) const;
    QString campoTextoRegistro(const char* columna) const;
    // Controls by name, gathered once (the display runs on every move).
    template <class T>
    T* control(const QString& nombre) const
    {
        return qobject_cast<T*>(controles_.value(nombre));
    }
    template <class T>
    T* control(const char* nombre) const
    {
        return control<T>(QString::fromLatin1(nombre));
    }

    QTabWidget* paginas_ = nullptr;
    QList<QWidget*> libres_;            // unbound controls emptied by Limpiarcampos
    QList<QCheckBox*> roles_;           // role check boxes, enabled only while editing
    QString camposOrden_ = QStringLiteral("NOMBRE");
    QHash<QString, QAction*> tipos_;    // type-filter items by role column
    QAction* tipoOtro_ = nullptr;
    bool mostrando_ = false;
    QHash<QString, QWidget*> controles_;
    std::unique_ptr<terceros::LectorTercero> lector_;
    // The boxes the display fills straight from the read, with their column's position in it.
    QList<QPair<QWidget*, int>> mostrados_;
    int layoutNombre_ = -1;  // the name-row layout shown (-1 none yet)
    // Settings read when the window is shown.
    bool internet_ = false, transporte_ = false, nomter_ = false, valNit_ = false;
    int diasMora_ = 0;
    // Enter order of the fields of U_TercerosCodigos.cpp ("" saves).
    QHash<QString, QString> siguientesCodigos_;
    QStringList ordenCodigos_;
    // Positions of ClavesCodigos() in the display's read, for the reader they were taken from.
    QVector<int> indicesCodigos_;
    const terceros::LectorTercero* lectorCodigos_ = nullptr;
};

} // namespace masters
