#include "masters/ui/U_Sucursal.h"

#include "services/Sucursales.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Empresas.h"
#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace masters {

namespace {

CampoEnlazado sucCampo(const DatosEmpresas::CampoSucursal& c)
{
    CampoEnlazado e;
    e.control = QLatin1String(c.caja);
    e.boton = QLatin1String(c.boton);
    e.etiqueta = QLatin1String(c.etiqueta);
    e.caption = QString::fromUtf8(c.caption);
    e.columna = QLatin1String(c.columna);
    e.soloEditando = true;
    e.filtrado = !c.concepto;
    if (c.concepto) {
        e.tabla = QStringLiteral("CONCEPTO");
        e.llave = QStringLiteral("CONCID");
        e.nombre = QStringLiteral("DESCRIP");
        e.picker = {QStringLiteral("TConceptos"), QStringLiteral("CONCEPTO"), QStringLiteral("Conceptos"),
                    {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")}, {QStringLiteral("Código"), QStringLiteral("Descripción")}};
    }
    return e;
}

DescriptorMaestra sucDescriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TSucursal");
    d.caption = QStringLiteral("Sucursales");
    d.dataSet = &DatosC().TSucursal;
    d.tabla = QStringLiteral("SUCURSAL");
    d.llave = QStringLiteral("SUCID");
    d.campoCodigo = QStringLiteral("CODSUC");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODSUC")}, {QStringLiteral("Descripción"), QStringLiteral("NOMSUC")}};
    d.abrirAlCrear = false;
    d.derechoInsertar = QStringLiteral("151");
    d.derechoEditar = QStringLiteral("152");
    d.derechoEliminar = QStringLiteral("154");
    d.derechoPopup = QStringLiteral("156");
    CampoEnlazado ciudad;
    ciudad.control = QStringLiteral("EdCiudad");
    ciudad.boton = QStringLiteral("bciudad");
    ciudad.etiqueta = QStringLiteral("lblCiudad");
    ciudad.caption = QStringLiteral("Ciudad");
    ciudad.columna = QStringLiteral("CIUDANEID");
    ciudad.tabla = QStringLiteral("CIUDANE");
    ciudad.llave = QStringLiteral("CIUDANEID");
    ciudad.picker = {QStringLiteral("TCiudane"), QStringLiteral("CIUDANE"), QStringLiteral("Ciudades"),
                     {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}, {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    ciudad.soloEditando = true;
    d.enlazados = {ciudad};
    for (const auto& c : DatosEmpresas::CamposSucursal())
        d.enlazados << sucCampo(c);
    return d;
}

} // namespace

TSucursal::TSucursal(QWidget* parent) : TMaestraPatron(sucDescriptor(), parent)
{
    setWindowTitle(QStringLiteral("Sucursales"));
    db::DataSet* ds = d_.dataSet;
    ui::forceUpperCase(EdCampo1());
    EdCampo1()->setMaxLength(2);
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("paginadatos"));
    detalle()->addRow(paginas_);
    QFormLayout* p[3];
    const QString titulos[] = {QStringLiteral("  &Datos Generales  "), QStringLiteral("  &Integración Contable Carga  "),
                               QStringLiteral(" Integración  Carga con Tesorería")};
    for (int i = 0; i < 3; ++i) {
        auto* w = new QWidget(paginas_);
        p[i] = new QFormLayout(w);
        paginas_->addTab(w, titulos[i]);
    }
    auto linea = [&](const char* nombre, const QString& caption, const char* campo, int largo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        e->setMaxLength(largo);
        ui::forceUpperCase(e);
        if (campo)
            ui::FieldLink::bind(e, ds, QLatin1String(campo));
        p[0]->addRow(caption, e);
        return e;
    };
    linea("DBDescripcion", QStringLiteral("Descripción"), "NOMSUC", 40);
    linea("DBDireccion", QStringLiteral("Dirección"), "DIRECCION", 80);
    filaCampo(p[0], QStringLiteral("Ciudad"), d_.enlazados.first());
    linea("DBCiudad", QStringLiteral("Ciudad (texto)"), "CIUDAD", 20);
    linea("DBTelefono", QStringLiteral("Teléfono"), "TELEFONO", 20);
    linea("Ednomepecificos", QStringLiteral("Carpeta Específicos"), nullptr, 60);
    linea("Edbodper", QStringLiteral("Bodegas Permitidas"), nullptr, 400)->setToolTip(QStringLiteral("Ej: 01,02,03"));
    linea("DBoperacion", QStringLiteral("Cód. Operación"), "CODOPEEMP", 4);
    auto* plano = new QCheckBox(QStringLiteral("No Incluir en Archivos Ministerio"), this);
    plano->setObjectName(QStringLiteral("ChkNoPlanoMin"));
    p[0]->addRow(plano);
    linea("DBNumResolucion", QStringLiteral("Numero Resolución "), "NUMRESOLUCION", 250);
    auto* radicado = new QCheckBox(QStringLiteral("No Valida Radicado al Enviar FEL"), this);
    radicado->setObjectName(QStringLiteral("ChkNoRadicadoFEL"));
    radicado->setToolTip(radicado->text());
    p[0]->addRow(radicado);
    linea("DBPrefHos", QStringLiteral("Prefijo Hospital"), "PREFHOS", 4);
    QStringList orden = {QStringLiteral("EdCampo1"),  QStringLiteral("DBDescripcion"),   QStringLiteral("DBDireccion"),
                         QStringLiteral("EdCiudad"),  QStringLiteral("DBCiudad"),        QStringLiteral("DBTelefono"),
                         QStringLiteral("Ednomepecificos"), QStringLiteral("Edbodper"), QStringLiteral("DBoperacion"),
                         QStringLiteral("ChkNoPlanoMin"), QStringLiteral("DBNumResolucion"), QStringLiteral("ChkNoRadicadoFEL")};
    for (qsizetype i = 1; i < d_.enlazados.size(); ++i) {
        const CampoEnlazado c = d_.enlazados[i];
        const auto& campo = DatosEmpresas::CamposSucursal()[size_t(i - 1)];
        filaCampo(p[campo.pagina], c.caption, c);
        orden << c.control;
    }
    ordenEntrada(orden);
    auto* seleccionar = new QPushButton(QStringLiteral("&Seleccionar"), this);
    seleccionar->setObjectName(QStringLiteral("btnAceptar"));
    connect(seleccionar, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    detalle()->addRow(seleccionar);
    if (!ds->isActive() && DatosC().BDActual.isOpen())
        ds->open();
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("CODSUC"), QStringLiteral("Código")}, {QStringLiteral("NOMSUC"), QStringLiteral("Descripción"), 350}});
    FormActivate();
}

void TSucursal::showEvent(QShowEvent* e)
{
    TMaestraPatron::showEvent(e);
    FormActivate();
}

void TSucursal::FormActivate()
{
    TGlobalC& g = GlobalC();
    const bool carga = g.LeerVariable(QStringLiteral("GMODTRANS")) == QLatin1String("S");
    paginas_->setTabVisible(1, carga);
    paginas_->setTabVisible(2, carga);
    for (const char* c : {"DBoperacion", "DBNumResolucion"}) {
        auto* w = findChild<QWidget*>(QLatin1String(c));
        w->setVisible(carga);
        if (auto* l = qobject_cast<QLabel*>(static_cast<QFormLayout*>(w->parentWidget()->layout())->labelForField(w)))
            l->setVisible(carga);
    }
    auto* hos = findChild<QWidget*>(QStringLiteral("DBPrefHos"));
    const bool hospital = !carga && g.LeerVariable(QStringLiteral("GCLASDOC")) == QLatin1String("S");
    hos->setVisible(hospital);
    if (auto* l = qobject_cast<QLabel*>(static_cast<QFormLayout*>(hos->parentWidget()->layout())->labelForField(hos)))
        l->setVisible(hospital);
    // The CREE withholding became an income-tax one from 2017.
    const bool renta = g.AnoFiscal >= 2017;
    for (const char* c : {"Edctartecree", "EdRteCree", "Edctaautocree"}) {
        auto* w = findChild<QWidget*>(QLatin1String(c));
        auto* fila = w ? w->parentWidget() : nullptr;
        auto* f = fila ? qobject_cast<QFormLayout*>(fila->parentWidget()->layout()) : nullptr;
        if (auto* l = f ? qobject_cast<QLabel*>(f->labelForField(fila)) : nullptr) {
            const bool auto_ = QLatin1String(c) == QLatin1String("Edctaautocree");
            l->setText(auto_ ? (renta ? QStringLiteral("AutoRet.  Renta") : QStringLiteral("AutoRet.  Cree"))
                             : (renta ? QStringLiteral("Ret. Renta") : QStringLiteral("Ret.  Cree")));
        }
    }
}

bool TSucursal::Visible(const QString& control) const
{
    if (control.isEmpty())
        return isVisible();
    if (control == QLatin1String("paginadatos"))
        return paginas_->isTabVisible(1);
    QWidget* w = findChild<QWidget*>(control);
    return w && !w->isHidden();
}

bool TSucursal::Marcado(const QString& control) const
{
    auto* c = findChild<QCheckBox*>(control);
    return c && c->isChecked();
}

void TSucursal::MostrarPagina(const QString& pagina)
{
    bool numero = false;
    const int i = pagina.toInt(&numero);
    if (numero && i >= 0 && i < paginas_->count())
        paginas_->setCurrentIndex(i);
}

void TSucursal::PonerTexto(const QString& control, const QString& texto)
{
    if (auto* e = findChild<QLineEdit*>(control))
        e->setText(texto);
    else if (auto* l = findChild<QLabel*>(control))
        l->setText(texto);
}

void TSucursal::bbtnBuscarClick()
{
    // A locate on the open table: no query, no filter, nothing said when nothing matches.
    const QString texto = EdBuscar()->text().trimmed();
    db::DataSet* ds = d_.dataSet;
    if (!texto.isEmpty() && ds->isActive()) {
        for (int fila = 0; fila < ds->recordCount(); ++fila) {
            if (ds->displayText(fila, ds->field(campo_).index()).startsWith(texto)) {
                ds->moveTo(fila);
                break;
            }
        }
    }
    app::TfrmMaestra::bbtnBuscarClick();
}

bool TSucursal::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    db::DataSet* ds = d_.dataSet;
    if (b == ui::DBNavigator::Delete && ds->isActive() && !ds->isEmpty()
        && ds->field(QStringLiteral("SUCID")).asInteger() == 1) {
        dialogs::current().information(QStringLiteral("Registro de Sistema. No se puede Editar ni Borrar"));
        return false;
    }
    return TMaestraPatron::DBNavigatorBeforeAction(b);
}

void TSucursal::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    if (b == ui::DBNavigator::Insert)
        paginas_->setCurrentIndex(0);
}

void TSucursal::Actualizalockup()
{
    TMaestraPatron::Actualizalockup();
    for (const char* c : {"Ednomepecificos", "Edbodper"})
        findChild<QLineEdit*>(QLatin1String(c))->clear();
    auto* plano = findChild<QCheckBox*>(QStringLiteral("ChkNoPlanoMin"));
    auto* radicado = findChild<QCheckBox*>(QStringLiteral("ChkNoRadicadoFEL"));
    plano->setChecked(false);
    radicado->setChecked(false);
    db::DataSet* ds = d_.dataSet;
    if (!ds->isActive() || ds->isEmpty() || ds->state() == db::DataSetState::Insert
        || ds->field(QStringLiteral("SUCID")).isNull())
        return;
    TGlobalC& g = GlobalC();
    const QString id = ds->field(QStringLiteral("SUCID")).asString();
    findChild<QLineEdit*>(QStringLiteral("Ednomepecificos"))->setText(g.LeerVariable(QStringLiteral("GNOMESPECIFICOS") + id));
    findChild<QLineEdit*>(QStringLiteral("Edbodper"))->setText(g.LeerVariable(QStringLiteral("GBODEGASPER") + id));
    plano->setChecked(ds->field(QStringLiteral("NOPLANOMIN")).asString() == QLatin1String("S"));
    radicado->setChecked(ds->field(QStringLiteral("NORADICADOFEL")).asString() == QLatin1String("S"));
}

void TSucursal::btnAceptarClick()
{
    db::DataSet* ds = d_.dataSet;
    if (!ds->isActive() || ds->isEmpty() || editando())
        return;
    TGlobalC& g = GlobalC();
    if (!g.SucursalPermitida(ds->field(QStringLiteral("CODSUC")).asString().trimmed())) {
        dialogs::current().warning(QStringLiteral("El Usuario no tiene permiso para entrar a esta Sucursal "));
        if (vistaGrid())
            DBGdDatos()->setFocus();
        else
            EdBuscar()->setFocus();
        return;
    }
    if (services::SeleccionarSucursal(ds->field(QStringLiteral("SUCID")).asInteger()))
        close();
}

} // namespace masters
