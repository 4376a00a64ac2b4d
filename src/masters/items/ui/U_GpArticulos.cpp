#include "masters/items/ui/U_GpArticulos.h"

#include "sales/U_DatosF.h"
#include "services/U_GlobalC.h"

#include "masters/items/ui/U_CajasCodigo.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace masters {

DescriptorMaestra TGpArticulos::descriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TGpArticulos");
    d.caption = QStringLiteral("Grupos de Artículos");
    d.dataSet = &DatosF().TGrupMat;
    d.tabla = QStringLiteral("GRUPMAT");
    d.llave = QStringLiteral("GRUPMATID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")},
                  {QStringLiteral("Descripción"), QStringLiteral("DESCRIP")}};
    d.noEncontrado = QStringLiteral("Grupo de Artículo no Encontrado!!!");
    d.codigoSistema = QStringLiteral("00.");
    d.sistema = Sistema::CodigoBloqueado;
    d.mensajeSistema = QStringLiteral("Registro de Sistema. No se puede Borrar");
    d.derechoInsertar = QStringLiteral("011");
    d.derechoEditar = QStringLiteral("012");
    d.derechoEliminar = QStringLiteral("014");
    d.foco = QStringLiteral("DBDescripcion");
    return d;
}

namespace {

struct ChequeoGrupo {
    const char* nombre;
    const char* caption;
    const char* campo;  // "" = not data-aware
};

// The check boxes of the detail, in entry order; the profit, ports and counter edits sit between.
const ChequeoGrupo kChequeosGrupo[] = {
    {"DBChkBonificado", "Bonificado", "BONIFICADO"},
    {"chkInactivo", "Inactivo para Reportes", "INACTIVO"},
    {"ChkExcIva", "Excluido de I.V.A.", ""},
};
const ChequeoGrupo kChequeosGrupoFinal[] = {
    {"chkobservart", "Preguntar Observaciones en Detalle de Facturas", "OBSERVART"},
    {"chkpropinart", "Sugiere Propina al Facturar", "PROPINART"},
    {"chkINAFACT", "Inactivo para Facturar", "INAFACT"},
    {"CDChkAreaCoc", "Área Cocina", "AREACOCINA"},
};

} // namespace

// The code box losing the focus while the form is destroyed must not reach this form's handler.
TGpArticulos::~TGpArticulos()
{
    EdCampo1()->disconnect(this);
}

TGpArticulos::TGpArticulos(QWidget* parent) : TMaestraPatron(descriptor(), parent)
{
    db::DataSet* ds = d_.dataSet;
    ui::forceUpperCase(EdCampo1());
    limitarCaja(EdCampo1(), 8, true);
    auto linea = [&](const char* nombre, const char* caption, const char* campo, int largo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        limitarCaja(e, largo);
        ui::forceUpperCase(e);
        detalle()->addRow(QString::fromUtf8(caption), e);
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
        return e;
    };
    auto chequeo = [&](const ChequeoGrupo& c) {
        auto* b = new QCheckBox(QString::fromUtf8(c.caption), this);
        b->setObjectName(QLatin1String(c.nombre));
        detalle()->addRow(QString(), b);
        if (*c.campo)
            ui::FieldLink::bind(b, ds, QLatin1String(c.campo));
        return b;
    };
    linea("DBDescripcion", "Descripción", "DESCRIP", 40);
    linea("DBPorUtil", "Porcentaje Utilidad %", "PORUTIL", 9);
    for (const ChequeoGrupo& c : kChequeosGrupo)
        chequeo(c);
    chkInactivo_ = chk("chkInactivo");
    chkExcIva_ = chk("ChkExcIva");
    // The exclusion box answers only the user's clicks, and only while the group is edited.
    connect(chkExcIva_, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!editando())
            return;
        d_.dataSet->field(QStringLiteral("EXCLUIDO")).setValue(marcado ? QStringLiteral("S") : QString());
    });
    linea("DBPuertoI", "Puerto Impresora", "PUERTO", 9);
    linea("DBPuerto2", "Puerto Imp. Copia", "PUERTO2", 9);
    edConsecutivo_ = new QLineEdit(this);
    edConsecutivo_->setObjectName(QStringLiteral("Edconsecutivo"));
    lbConsecutivo_ = new QLabel(QStringLiteral("Consec. Comanda"), this);
    lbConsecutivo_->setObjectName(QStringLiteral("Lbconsecutivo"));
    detalle()->addRow(lbConsecutivo_, edConsecutivo_);
    ui::FieldLink::bind(edConsecutivo_, ds, QStringLiteral("CONSECOMAN"));
    for (const ChequeoGrupo& c : kChequeosGrupoFinal)
        chequeo(c);

    connect(EdCampo1(), &QLineEdit::editingFinished, this, [this] { visibilidadTercerNivel(EdCampo1()->text()); });

    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBDescripcion"), QStringLiteral("DBPorUtil"),
                  QStringLiteral("DBChkBonificado"), QStringLiteral("chkInactivo"), QStringLiteral("ChkExcIva"),
                  QStringLiteral("DBPuertoI"), QStringLiteral("DBPuerto2"), QStringLiteral("Edconsecutivo"),
                  QStringLiteral("chkobservart"), QStringLiteral("chkpropinart"), QStringLiteral("chkINAFACT"),
                  QStringLiteral("CDChkAreaCoc")});
    iniciar();
    Actualizalockup();
}

QCheckBox* TGpArticulos::chk(const char* nombre) const
{
    return findChild<QCheckBox*>(QLatin1String(nombre));
}

bool TGpArticulos::modoRestaurante()
{
    TGlobalC& g = GlobalC();
    QString v = g.LeerVariableCargada(QStringLiteral("GMOSTRARDESPA") + g.NombreUsuario).trimmed();
    if (v.isEmpty())
        v = g.LeerVariableCargada(QStringLiteral("GMOSTRARDESPA")).trimmed();
    return v == QLatin1String("S");
}

bool TGpArticulos::manejaDecreto()
{
    return GlobalC().LeerVariable(QStringLiteral("GMANDEC2694")).trimmed() == QLatin1String("S");
}

void TGpArticulos::FormShow()
{
    TMaestraPatron::FormShow();
    const bool restaurante = modoRestaurante();
    lbConsecutivo_->setVisible(restaurante);
    edConsecutivo_->setVisible(restaurante);
    Actualizalockup();
}

void TGpArticulos::visibilidadTercerNivel(const QString& codigo)
{
    const bool tercero = codigo.trimmed().size() >= 7;
    chkInactivo_->setVisible(tercero);
    chkExcIva_->setVisible(manejaDecreto() && tercero);
}

void TGpArticulos::Actualizalockup()
{
    TMaestraPatron::Actualizalockup();
    visibilidadTercerNivel(EdCampo1()->text());
    chkExcIva_->setChecked(false);
    db::DataSet* ds = d_.dataSet;
    if (chkExcIva_->isVisibleTo(this) && ds->isActive() && !ds->isEmpty())
        chkExcIva_->setChecked(ds->field(QStringLiteral("EXCLUIDO")).asString().trimmed() == QLatin1String("S"));
}

QString TGpArticulos::siguienteControl(const QString& control) const
{
    // Hidden boxes are passed over in the entry order.
    QString siguiente = TMaestraPatron::siguienteControl(control);
    while (!siguiente.isEmpty()) {
        QWidget* w = findChild<QWidget*>(siguiente);
        if (w && !w->isHidden())
            return siguiente;
        siguiente = TMaestraPatron::siguienteControl(siguiente);
    }
    return siguiente;
}

} // namespace masters
