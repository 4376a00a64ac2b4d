// The pickers of the sales invoice form: the registered master form of each code, opened modally,
// or the shared lookup over its table while that form is not registered.
#include "sales/ui/U_Ventas.h"

#include "sales/U_DatosF.h"

#include "app/ui/KVR_MaestraSel.h"
#include "app/ui/U_GlobalM.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <QLineEdit>
#include <QToolButton>

namespace sales {

namespace {

struct VsSelector {
    const char* boton;
    const char* control;
    const char* clase;
    const char* tabla;
    const char* titulo;
    const char* campo;
    const char* nombre;
    bool linea;  // acts on the line dataset (else on the header or the payment-form line)
};

const VsSelector kVsSelectores[] = {
    {"btnPrefijo", "EdCodPrefijo", "TPrefijo", "PREFIJO", "Prefijos de Documentos", "CODPREFIJO", "DESPREFIJO", false},
    {"BtnCliente", "EdNitTer", "TTerceros", "TERCEROS", "Terceros", "NIT", "NOMBRE", false},
    {"BtnVendedor", "EdNitTer2", "TTerceros", "TERCEROS", "Terceros", "NIT", "NOMBRE", false},
    {"btnDespachar", "EdDespachar", "TTerceros", "TERCEROS", "Terceros", "NIT", "NOMBRE", false},
    {"BtnBanco", "EdBanco", "TBancos", "BANCO", "Bancos", "CODIGO", "NOMBRE", false},
    {"BtnArticulo", "EdArticulo", "TArticulos", "MATERIAL", "Artículos", "CODIGO", "DESCRIP", true},
    {"BtnBodega", "EdBodega", "TBodegas", "BODEGA", "Bodegas", "CODIGO", "NOMBRE", true},
    {"BtnFormaPago", "EdFormaPago", "TFormaPago", "FORMAPAGO", "Formas de Pago", "CODIGO", "DESCRIP", false},
};

} // namespace

void TVentas::construirSelectores()
{
    for (const VsSelector& s : kVsSelectores) {
        QToolButton* b = findChild<QToolButton*>(QLatin1String(s.boton));
        if (!b)
            continue;
        const QString control = QLatin1String(s.control);
        connect(b, &QToolButton::clicked, this, [this, control] { Seleccionar(control); });
    }
}

void TVentas::Seleccionar(const QString& control)
{
    const VsSelector* s = nullptr;
    for (const VsSelector& x : kVsSelectores)
        if (control == QLatin1String(x.control))
            s = &x;
    QLineEdit* e = edit(control);
    if (!s || !e)
        return;
    // Only while the record the code belongs to is edited.
    const db::DataSet& ds = s->linea                                      ? DatosF().TDVentas
                            : control == QLatin1String("EdFormaPago")     ? DatosF().TDVentasFP
                                                                          : DatosF().TVentas;
    if (!EnEdicion(ds))
        return;
    TGlobalC& g = GlobalC();
    g.CodigoSeleccionado.clear();
    std::optional<QString> codigo;
    if (hasGlobalM() && app::formaRegistrada(QLatin1String(s->clase))) {
        GlobalM().AbrirForma(QLatin1String(s->clase), TGlobalM::Patron::Modal);
        if (!g.CodigoSeleccionado.isEmpty())
            codigo = g.CodigoSeleccionado;
    } else {
        codigo = app::pickers::SeleccionarTabla(DatosC().BDActual, DatosC().QSeleccion, QLatin1String(s->tabla),
                                                QLatin1String(s->titulo),
                                                {QLatin1String(s->campo), QLatin1String(s->nombre)},
                                                {QStringLiteral("Código"), QStringLiteral("Nombre")});
    }
    g.CodigoSeleccionado.clear();
    e->setFocus();
    if (codigo && !codigo->isEmpty())
        e->setText(*codigo);
    // The picked code runs the field's exit (the prefix's runs when the user leaves it).
    if (control == QLatin1String("EdNitTer")) {
        clientePorBoton_ = true;
        EdNitTerExit();
        clientePorBoton_ = false;
    }
    else if (control == QLatin1String("EdNitTer2"))
        EdNitTer2Exit();
    else if (control == QLatin1String("EdBanco"))
        EdBancoExit();
    else if (control == QLatin1String("EdArticulo"))
        EdArticuloExit();
    else if (control == QLatin1String("EdBodega"))
        EdBodegaExit();
    else if (control == QLatin1String("EdFormaPago"))
        EdFormaPagoExit();
}

} // namespace sales
