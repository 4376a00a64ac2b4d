#include "masters/ui/U_Clasificacion.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_GlobalC.h"

#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {

namespace {

DescriptorMaestra descriptorClasificacion()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TClasificacion");
    d.caption = QStringLiteral("Clasificación de Terceros");
    d.dataSet = &DatosI().TClasifica;
    d.tabla = QStringLiteral("CLASIFICA");
    d.llave = QStringLiteral("CLASIFICAID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}, {QStringLiteral("Descripción"), QStringLiteral("NOMBRE")}};
    d.noEncontrado = QStringLiteral("Clasificación de Tercero no Encontrada!!!");
    d.codigoSistema = QStringLiteral("00");
    d.sistema = Sistema::CodigoBloqueado;
    d.mensajeSistema = QStringLiteral("Registro de Sistema. No se puede Borrar");
    d.foco = QStringLiteral("DBDescripcion");
    d.derechoInsertar = QStringLiteral("041");
    d.derechoEditar = QStringLiteral("042");
    d.derechoEliminar = QStringLiteral("044");
    const std::pair<const char*, const char*> servicios[] = {
        {"EdCodSUI", "Código SUI Acueducto"}, {"EdCodSUIAlc", "Código SUI Alcantarillado"}, {"EdCodSUIAseo", "Código SUI Aseo"}};
    const char* const columnas[] = {"CODSERPUBID", "CODSERPUBALCID", "CODSERPUBASEOID"};
    const char* const botones[] = {"BtnCodSUI", "BtnCodSUIAlc", "BtnCodSUIAseo"};
    const char* const etiquetas[] = {"LbNomCodSerPub", "LbNomCodSerPub1", "LbNomCodSerPub2"};
    for (int i = 0; i < 3; ++i) {
        CampoEnlazado c;
        c.control = QLatin1String(servicios[i].first);
        c.boton = QLatin1String(botones[i]);
        c.etiqueta = QLatin1String(etiquetas[i]);
        c.caption = QString::fromUtf8(servicios[i].second);
        c.columna = QLatin1String(columnas[i]);
        c.tabla = QStringLiteral("CODSERPUB");
        c.llave = QStringLiteral("CODSERPUBID");
        // The service codes' own form comes with utility billing; until then the shared lookup picks.
        c.picker = {QStringLiteral("TCodSerPub"), QStringLiteral("CODSERPUB"), QStringLiteral("Codigos Servicios Publicos"),
                    {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                    {QStringLiteral("Código"), QStringLiteral("Nombre")}};
        c.soloEditando = true;
        d.enlazados << c;
    }
    return d;
}

struct ListaClasificacion {
    const char* nombre;
    const char* caption;
    const char* campo;
    QStringList entradas;
};

// Each entry stores the number or letters before its dash; the blank entry stores "".
QString codigoEntrada(const QString& texto)
{
    const int guion = texto.indexOf(QLatin1Char('-'));
    return guion < 0 ? QString() : texto.left(guion).trimmed();
}

} // namespace

TClasificacion::TClasificacion(QWidget* parent) : TMaestraPatron(descriptorClasificacion(), parent)
{
    db::DataSet* ds = d_.dataSet;
    ui::forceUpperCase(EdCampo1());
    EdCampo1()->setMaxLength(8);
    auto* descripcion = new QLineEdit(this);
    descripcion->setObjectName(QStringLiteral("DBDescripcion"));
    descripcion->setMaxLength(40);
    ui::forceUpperCase(descripcion);
    ui::FieldLink::bind(descripcion, ds, QStringLiteral("NOMBRE"));
    detalle()->addRow(QStringLiteral("Descripción"), descripcion);

    servicios_ = new QGroupBox(QStringLiteral("Opciones de Servicios Publicos"), this);
    servicios_->setObjectName(QStringLiteral("GrpServiciosPublicos"));
    auto* columna = new QVBoxLayout(servicios_);
    auto* sui = new QGroupBox(QStringLiteral("Informe SUI"), servicios_);
    auto* fSui = new QFormLayout(sui);
    auto* cartera = new QGroupBox(QStringLiteral("Informe Cuentas por Cobrar"), servicios_);
    auto* fCartera = new QFormLayout(cartera);
    columna->addWidget(sui);
    columna->addWidget(cartera);
    detalle()->addRow(servicios_);

    auto lista = [&](const ListaClasificacion& l) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(l.nombre));
        c->addItem(QString(), QString());
        for (const QString& e : l.entradas)
            c->addItem(e, codigoEntrada(e));
        c->setProperty("campo", QLatin1String(l.campo));
        connect(c, &QComboBox::activated, this, [this, c] { listaElegida(c); });
        fSui->addRow(QString::fromUtf8(l.caption), c);
        listas_ << c;
    };
    auto tonelada = [&](const char* nombre, const char* caption, const char* campo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
        fSui->addRow(QString::fromUtf8(caption), e);
    };
    lista({"cmbClaseUso", "Clase de Uso", "CLASEUSO", {QStringLiteral("R- Residencial"), QStringLiteral("NR- No Residencial")}});
    lista({"cmbCodClaseUso", "Código Clase de Uso", "COD_CLASEUSO",
           {QStringLiteral("1- Bajo-Bajo"), QStringLiteral("2- Bajo"), QStringLiteral("3- Medio Bajo"), QStringLiteral("4- Medio"),
            QStringLiteral("5- Medio Alto"), QStringLiteral("6- Alto"), QStringLiteral("10- Industrial"),
            QStringLiteral("11- Comercial"), QStringLiteral("12- Oficial"), QStringLiteral("13- Especial"),
            QStringLiteral("14- Temporal"), QStringLiteral("15- Multiusuario Mixto")}});
    lista({"cmbTipoProd", "Tipo Productor", "TIPOPRODUCTOR",
           {QStringLiteral("1- Pequeño"), QStringLiteral("2- Grande < 1.5T o 6 M3"), QStringLiteral("3- Grande > 1.5T o 6 M3"),
            QStringLiteral("4- Inmueble Desocupado")}});
    lista({"CmbFactorProd", "Factor de Producción", "FACTPRODUCCION",
           {QStringLiteral("1- F1 (estrato 1)"), QStringLiteral("2- F2 (estrato 2)"), QStringLiteral("3- F3 (estrato 3)"),
            QStringLiteral("4- F4 (estrato 4)"), QStringLiteral("5- F5 (estrato 5)"), QStringLiteral("6- F6 (estrato 6)"),
            QStringLiteral("7- F7 (pequeño productor no residencial)"), QStringLiteral("8- F8 (Inmuebles o Lotes Desocupados)"),
            QStringLiteral("9- Gran Productor menos de 6 m3"), QStringLiteral("10- Gran Productor más de 6 m3")}});
    tonelada("dbtonResiduos", "Residuos NO Aprovechables (Ton.)", "TONRESIDUOS");
    tonelada("dbtonLimpieza", "Limpieza Urbana - TRLU (Ton.)", "TONLIMPIEZA");
    tonelada("dbtonBarrido", "Barrido y Limpieza (Ton.)", "TONBARRIDO");
    tonelada("dbtonAprovechadas", "Efectivamente Aprovechadas (Ton.)", "TONAPROVECHADAS");
    tonelada("dbtonRechazo", "Rechazo del Aprovecha. - TRRA (Ton.)", "TONRECHAZO");
    lista({"CmbIndiceAct", "Indice de Actualización Aplicado", "INDICEACTAPLI",
           {QStringLiteral("1- Tarifaria local"), QStringLiteral("2- Por variación del IPC"),
            QStringLiteral("3- Por impuestos Contribuciones y tasas"), QStringLiteral("4- Costos de operación particulares"),
            QStringLiteral("5- Aplicación de progresividad"), QStringLiteral("6- Inversiones ambientales"),
            QStringLiteral("7- Costos medios de tasas ambientales"),
            QStringLiteral("8- Demas ajustes previstos por ente regulador")}});
    crearEnlazados(fCartera);
    for (QLineEdit* e : {findChild<QLineEdit*>(QStringLiteral("EdCodSUI")), findChild<QLineEdit*>(QStringLiteral("EdCodSUIAlc")),
                         findChild<QLineEdit*>(QStringLiteral("EdCodSUIAseo"))}) {
        if (e) {
            e->setMaxLength(8);
            ui::forceUpperCase(e);
        }
    }

    adicionales_ = new QPushButton(QStringLiteral("Datos Adicionales..."), this);
    adicionales_->setObjectName(QStringLiteral("btnDatosAdicionales"));
    adicionales_->setFocusPolicy(Qt::NoFocus);
    connect(adicionales_, &QPushButton::clicked, this, [this] { btnDatosAdicionalesClick(); });
    detalle()->addRow(adicionales_);

    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBDescripcion"), QStringLiteral("cmbClaseUso"),
                  QStringLiteral("cmbCodClaseUso"), QStringLiteral("cmbTipoProd"), QStringLiteral("CmbFactorProd"),
                  QStringLiteral("dbtonResiduos"), QStringLiteral("dbtonLimpieza"), QStringLiteral("dbtonBarrido"),
                  QStringLiteral("dbtonAprovechadas"), QStringLiteral("dbtonRechazo"), QStringLiteral("CmbIndiceAct"),
                  QStringLiteral("EdCodSUI"), QStringLiteral("EdCodSUIAlc"), QStringLiteral("EdCodSUIAseo")});
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 100},
                             {QStringLiteral("NOMBRE"), QStringLiteral("Descripción"), 400}});
    lbltitulo()->setText(QStringLiteral("Clasificación de Terceros "));
    mostrarServicios();
    Act_ClasificacionLookup();
}

bool TClasificacion::ServiciosPublicos()
{
    return GlobalC().LeerVariable(QStringLiteral("GFACT_SERVPUB")).trimmed() == QLatin1String("S");
}

void TClasificacion::mostrarServicios()
{
    const bool si = ServiciosPublicos();
    servicios_->setVisible(si);
    resize(width(), si ? 568 : 248);
}

void TClasificacion::showEvent(QShowEvent* event)
{
    TMaestraPatron::showEvent(event);
    mostrarServicios();
}

void TClasificacion::habilitarTipoProductor()
{
    auto* clase = findChild<QComboBox*>(QStringLiteral("cmbClaseUso"));
    auto* tipo = findChild<QComboBox*>(QStringLiteral("cmbTipoProd"));
    if (clase && tipo)
        tipo->setEnabled(clase->currentData().toString() == QLatin1String("NR"));
}

void TClasificacion::Act_ClasificacionLookup()
{
    TMaestraPatron::Actualizalockup();
    db::DataSet* ds = d_.dataSet;
    const bool hay = ds && ds->isActive() && !ds->isEmpty();
    for (QComboBox* l : listas_) {
        const QString valor = hay ? ds->field(l->property("campo").toString()).asString().trimmed() : QString();
        const int i = valor.isEmpty() ? 0 : l->findData(valor);
        l->setCurrentIndex(i < 0 ? 0 : i);
    }
    habilitarTipoProductor();
}

void TClasificacion::Actualizalockup()
{
    Act_ClasificacionLookup();
}

void TClasificacion::actualizarRutina(const QString& rutina)
{
    if (rutina == QLatin1String("Act_ClasificacionLookup")) {
        Act_ClasificacionLookup();
        return;
    }
    TMaestraPatron::actualizarRutina(rutina);
}

void TClasificacion::listaElegida(QComboBox* lista)
{
    if (editando())
        d_.dataSet->field(lista->property("campo").toString()).setValue(lista->currentData().toString());
    if (lista->objectName() == QLatin1String("cmbClaseUso"))
        habilitarTipoProductor();
}

QString TClasificacion::siguienteControl(const QString& control) const
{
    if (control == QLatin1String("DBDescripcion") && !ServiciosPublicos())
        return QString();
    if (control == QLatin1String("cmbCodClaseUso")) {
        auto* tipo = findChild<QComboBox*>(QStringLiteral("cmbTipoProd"));
        return tipo && tipo->isEnabled() ? QStringLiteral("cmbTipoProd") : QStringLiteral("EdCodSUI");
    }
    return TMaestraPatron::siguienteControl(control);
}

void TClasificacion::btnDatosAdicionalesClick()
{
    db::DataSet* ds = d_.dataSet;
    if (!ds->isActive() || ds->isEmpty() || ds->field(QStringLiteral("CLASIFICAID")).isNull())
        return;
    GlobalC().ParametroEvento1 = ds->field(QStringLiteral("CLASIFICAID")).asString();
    GlobalC().EjecutarEvento(QStringLiteral("EDIT_CLASIFADIC"));
}

} // namespace masters
