#include "masters/ui/U_CompanerosTerceros.h"

#include "app/ui/U_GlobalM.h"
#include "masters/CompanerosTerceros.h"
#include "masters/datosi/U_DatosI.h"
#include "masters/ui/U_Terceros.h"
#include "masters/ui/U_Vehiculos.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace masters {

namespace {

QString textoComp(const QString& sql, const QVariant& v)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("V"), v);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

QLineEdit* cajaComp(QWidget* forma, QFormLayout* f, const QString& caption, const char* nombre, db::DataSet* ds,
                    const char* campo, int largo, bool mayus = true)
{
    auto* e = new QLineEdit(forma);
    e->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    if (mayus)
        ui::forceUpperCase(e);
    if (ds && campo)
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
    f->addRow(caption, e);
    return e;
}

CampoEnlazado enlazadoComp(const char* control, const char* boton, const char* etiqueta, const char* caption, const char* columna,
                           const char* tabla, const char* llave, const char* codigo, const char* nombre, const char* clase,
                           const char* titulo)
{
    return CampoDeTabla(control, boton, etiqueta, caption, columna, tabla, llave, codigo, nombre, clase, titulo);
}

bool teclaEnterComp(QEvent* e, int* key = nullptr)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (key)
        *key = k;
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

// ------------------------------------------------------------------ branches

QVariant TDeSucTerForma::Siguiente;

namespace {
DescriptorMaestra descriptorDeSucTer()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TDeSucTer");
    d.caption = QStringLiteral("Detalle Sucursales del Tercero");
    d.dataSet = &DatosF().TDeSucTer;
    d.tabla = QStringLiteral("DETERSUC");
    d.llave = QStringLiteral("DETERSUCID");
    d.campoCodigo = QStringLiteral("CIUDAD");
    d.captionCodigo = QStringLiteral("Ciudad");
    d.busqueda = {{QStringLiteral("CIUDAD"), QStringLiteral("CIUDAD")}};
    d.abrirAlCrear = false;
    d.derechoInsertar = QStringLiteral("BH1");
    d.derechoEditar = QStringLiteral("BH2");
    d.derechoEliminar = QStringLiteral("BH4");
    CampoEnlazado ciudad = enlazadoComp("edciudad", "Bciudad", "lbnomciudad", "Cód. Ciudad", "CIUDANEID", "CIUDANE", "CIUDANEID",
                                        "CODIGO", "NOMBRE", "TCiudane", "Ciudades");
    ciudad.soloEditando = true;
    ciudad.reabrirEn = &DatosF().TCiudane;  // the picker opens on the typed city
    d.enlazados = {ciudad,
                   enlazadoComp("EdCentro", "btnCentro", "LblCentro", "C. de Costo", "CENID", "CENTROS", "CENID", "NRO", "DESCRIP",
                                "TCentros", "Centros de Costo"),
                   enlazadoComp("EdArea", "btnArea", "LblArea", "Area Admin.", "AREADID", "AREAD", "AREADID", "CODAREAD",
                                "NOMAREAD", "TAread", "Areas")};
    return d;
}
} // namespace

TDeSucTerForma::TDeSucTerForma(QWidget* parent) : TMaestraPatron(descriptorDeSucTer(), parent)
{
    db::DataSet* ds = d_.dataSet;
    EdCampo1()->setMaxLength(25);
    ui::forceUpperCase(EdCampo1());
    QFormLayout* f = detalle();
    crearEnlazados();
    // The city code first, then the city as written on the branch.
    auto* edciudad = findChild<QLineEdit*>(QStringLiteral("edciudad"));
    edciudad->setMaxLength(8);
    ui::forceUpperCase(edciudad);
    ui::forceUpperCase(findChild<QLineEdit*>(QStringLiteral("EdArea")));
    connect(edciudad, &QLineEdit::editingFinished, this, [this, edciudad] {
        const QString codigo = edciudad->text().trimmed();
        const QString nombre = codigo.isEmpty() ? QString()
                                                : GlobalC().ConsultarCampo(codigo, QStringLiteral("CIUDANE"), QStringLiteral("NOMBRE"),
                                                                           QStringLiteral("CODIGO"));
        findChild<QLabel*>(QStringLiteral("lbnomciudad"))->setText(nombre);
        if (editando()) {
            EdCampo1()->setText(nombre);
            d_.dataSet->field(QStringLiteral("CIUDAD")).setValue(nombre);
        }
    });
    auto* sede = cajaComp(this, f, QStringLiteral("Sede"), "DBSede", ds, "SEDE", 6);
    sede->setValidator(nullptr);
    cajaComp(this, f, QStringLiteral("Nombre Sede"), "DBNomsede", ds, "NOMSEDE", 20);
    cajaComp(this, f, QStringLiteral("Dirección"), "DBdireccion", ds, "DIRECC1", 80);
    cajaComp(this, f, QStringLiteral("Teléfono"), "DBtelefono", ds, "TELEF1", 40);
    auto* inactiva = new QCheckBox(QStringLiteral("Inactiva"), this);
    inactiva->setObjectName(QStringLiteral("DBChkINACTIVA"));
    ui::FieldLink::bind(inactiva, ds, QStringLiteral("INACTIVA"));
    inactiva->setEnabled(false);
    f->addRow(QString(), inactiva);
    ordenEntrada({QStringLiteral("edciudad"), QStringLiteral("EdCampo1"), QStringLiteral("DBSede"), QStringLiteral("DBNomsede"),
                  QStringLiteral("DBdireccion"), QStringLiteral("DBtelefono"), QStringLiteral("EdCentro"), QStringLiteral("EdArea"),
                  QStringLiteral("DBChkINACTIVA")});
    abrirConsulta(QStringLiteral("SELECT * FROM DETERSUC WHERE TERID = :TERID ORDER BY CIUDAD"), {{QStringLiteral("TERID"), -1}});
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("DETERSUCID"), QStringLiteral("DETERSUCID"), 80},
                             {QStringLiteral("nomciudad"), QStringLiteral("Ciudad"), 160},
                             {QStringLiteral("DIRECC1"), QStringLiteral("Dirección"), 250},
                             {QStringLiteral("TELEF1"), QStringLiteral("Teléfono"), 120}});
}

void TDeSucTerForma::showEvent(QShowEvent* e)
{
    TMaestraPatron::showEvent(e);
    if (Siguiente.isValid()) {
        TerIdTercero = Siguiente;
        Siguiente = QVariant();
    }
    abrirTercero();
}

void TDeSucTerForma::abrirTercero()
{
    DatosF().TerceroSucursales = TerIdTercero.toString();
    setWindowTitle(QStringLiteral("Detalle de Suc. del Tercero ") +
                   textoComp(QStringLiteral("SELECT NIT FROM TERCEROS WHERE TERID = :V"), TerIdTercero) + QLatin1Char(' ') +
                   textoComp(QStringLiteral("SELECT NOMBRE FROM TERCEROS WHERE TERID = :V"), TerIdTercero));
    abrirConsulta(QStringLiteral("SELECT * FROM DETERSUC WHERE TERID = :TERID ORDER BY CIUDAD"),
                  {{QStringLiteral("TERID"), TerIdTercero.isValid() ? TerIdTercero.toLongLong() : -1LL}});
    Act_DSucLookup();
}

void TDeSucTerForma::Act_DSucLookup()
{
    TMaestraPatron::Actualizalockup();
}

void TDeSucTerForma::actualizarRutina(const QString& rutina)
{
    if (rutina == QLatin1String("Act_DSucLookup"))
        Act_DSucLookup();
    else
        TMaestraPatron::actualizarRutina(rutina);
}

bool TDeSucTerForma::Habilitado(const QString& control) const
{
    auto* w = findChild<QWidget*>(control);
    return !w || w->isEnabled();
}

QString TDeSucTerForma::siguienteControl(const QString& control) const
{
    if (control == QLatin1String("EdCampo1")) {
        auto* sede = findChild<QWidget*>(QStringLiteral("DBSede"));
        return sede && sede->isEnabled() ? QStringLiteral("DBSede") : QStringLiteral("DBNomsede");
    }
    return TMaestraPatron::siguienteControl(control);
}

void TDeSucTerForma::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    using N = ui::DBNavigator;
    db::DataSet* ds = d_.dataSet;
    auto* sede = findChild<QLineEdit*>(QStringLiteral("DBSede"));
    auto* inactiva = findChild<QCheckBox*>(QStringLiteral("DBChkINACTIVA"));
    auto* edciudad = findChild<QLineEdit*>(QStringLiteral("edciudad"));
    if (b == N::Insert && ds->state() == db::DataSetState::Insert) {
        edciudad->clear();
        findChild<QLabel*>(QStringLiteral("lbnomciudad"))->clear();
        inactiva->setEnabled(true);
        sede->setEnabled(true);
        ds->field(QStringLiteral("TERID")).setValue(TerIdTercero.toLongLong());
        ds->field(QStringLiteral("SEDE")).setValue(companeros::ProponerSede(TerIdTercero.toLongLong()));
        edciudad->setFocus();
        return;
    }
    if (b == N::Edit && ds->state() == db::DataSetState::Edit) {
        inactiva->setEnabled(true);
        // Numbers from 500 up stay as they are.
        sede->setEnabled(ds->field(QStringLiteral("SEDE")).asInteger() < companeros::kSedeBloqueada);
        edciudad->setFocus();
        return;
    }
    if (!vistaGrid())
        Act_DSucLookup();
    inactiva->setEnabled(false);
    sede->setEnabled(true);
}

void TDeSucTerForma::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed().toUpper();
    if (!texto.isEmpty()) {
        // Only this third party's branches, whatever the text.
        if (texto == QLatin1String("*"))
            abrirTercero();
        else
            abrirConsulta(QStringLiteral("SELECT * FROM DETERSUC WHERE TERID = :TERID AND CIUDAD STARTING WITH :T ORDER BY CIUDAD"),
                          {{QStringLiteral("TERID"), TerIdTercero.toLongLong()}, {QStringLiteral("T"), texto}});
        if (vistaGrid())
            lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + texto);
    }
    Act_DSucLookup();
    app::TfrmMaestra::bbtnBuscarClick();
}

void TDeSucTerForma::btnExportaClick()
{
    db::DataSet* ds = d_.dataSet;
    if (ds->isActive() && !ds->isEmpty())
        GlobalC().CodigoSeleccionado = ds->field(QStringLiteral("DIRECC1")).asString().trimmed();
    close();
}

// ------------------------------------------------------------------ family members

QVariant TFamiliares::Siguiente;

namespace {
const QStringList& parentescosComp()
{
    static const QStringList p{QStringLiteral("CONYUGUE"), QStringLiteral("HIJO"),    QStringLiteral("PADRE"),
                               QStringLiteral("MADRE"),    QStringLiteral("HERMANO"), QStringLiteral("SOBRINO"),
                               QStringLiteral("PRIMO"),    QStringLiteral("TIO"),     QStringLiteral("SUEGRO"),
                               QStringLiteral("NIETO")};
    return p;
}

DescriptorMaestra descriptorFamiliares()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TFamiliares");
    d.caption = QStringLiteral("Familiares");
    d.dataSet = &DatosI().TFamiliar;
    d.tabla = QStringLiteral("FAMILIAR");
    d.llave = QStringLiteral("FAMILIARID");
    d.campoCodigo = QStringLiteral("NIUP");
    d.captionCodigo = QStringLiteral("Numero de Identificación");
    d.busqueda = {{QStringLiteral("IDENTIFICACION"), QStringLiteral("NIUP")}, {QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE")}};
    d.noEncontrado = QStringLiteral("Familiar no Encontrado!!!");
    d.abrirAlCrear = false;
    auto zona = [](const char* control, const char* boton, const char* etiqueta, const char* caption) {
        CampoEnlazado c = enlazadoComp(control, boton, etiqueta, caption, "", "ZONAS", "ZONAID", "CODIGO", "NOMBRE", "TZonas", "Zonas");
        c.soloEditando = true;
        return c;
    };
    CampoEnlazado clasif = enlazadoComp("EdClasificacion", "BtnClasificacion", "LbNomClasificacion", "Clasificación", "",
                                        "CLASIFICA", "CLASIFICAID", "CODIGO", "NOMBRE", "TClasificacion", "Clasificaciones");
    clasif.soloEditando = true;
    d.enlazados = {zona("EdZona1", "BtnZona1", "LbNomZona1", "Zona"), zona("EdZona2", "BtnZona2", "LbNomZona2", "Zona 2"), clasif};
    return d;
}
} // namespace

TFamiliares::TFamiliares(QWidget* parent) : TMaestraPatron(descriptorFamiliares(), parent)
{
    db::DataSet* ds = d_.dataSet;
    QFormLayout* f = detalle();
    EdCampo1()->setMaxLength(20);
    auto* cliente = new QToolButton(this);
    cliente->setObjectName(QStringLiteral("BtnCliente"));
    cliente->setText(QStringLiteral("..."));
    cliente->setFocusPolicy(Qt::NoFocus);
    f->addRow(QString(), cliente);
    connect(cliente, &QToolButton::clicked, this, [this] {
        const std::optional<QString> nit = SeleccionarCodigo({QString(), QStringLiteral("TERCEROS"), QStringLiteral("Terceros"),
                                                              {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                                                              {QStringLiteral("Código"), QStringLiteral("Nombre")}});
        if (nit && !nit->isEmpty()) {
            EdCampo1()->setText(*nit);
            EdCampo1Exit();
        }
    });
    connect(EdCampo1(), &QLineEdit::editingFinished, this, [this] { EdCampo1Exit(); });
    for (const auto& [nombre, caption] : {std::pair{"chkinactivo", "Inactivo"}, std::pair{"chkDesafiliado", "Desafiliado"},
                                          std::pair{"chkinhabil", "Inhábil"}}) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QLatin1String(nombre));
        f->addRow(QString(), c);
    }
    cajaComp(this, f, QStringLiteral("Nombres"), "DBNombreFa", ds, "NOMBRE", 120);
    auto* nac = cajaComp(this, f, QStringLiteral("Fecha de Nacimiento"), "DBFecha", ds, "FECNACIMIENT", 10, false);
    Q_UNUSED(nac);
    auto* afi = cajaComp(this, f, QStringLiteral("Fecha de Afiliación"), "dbedFECAFILIACION", ds, "FECAFILIACION", 10, false);
    Q_UNUSED(afi);
    auto* parentesco = new QComboBox(this);
    parentesco->setObjectName(QStringLiteral("cmbparentesco"));
    parentesco->addItems(parentescosComp());
    f->addRow(QStringLiteral("Parentesco"), parentesco);
    connect(parentesco, &QComboBox::activated, this, [this](int i) {
        if (editando())
            d_.dataSet->field(QStringLiteral("PARENTESCO")).setValue(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    });
    auto* sexo = new QComboBox(this);
    sexo->setObjectName(QStringLiteral("cmbSexo"));
    sexo->addItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMENINO")});
    f->addRow(QStringLiteral("Sexo"), sexo);
    connect(sexo, &QComboBox::activated, this, [this](int i) {
        if (editando())
            d_.dataSet->field(QStringLiteral("SEXO")).setValue(i == 1 ? QStringLiteral("F") : QStringLiteral("M"));
    });
    crearEnlazados();
    auto* obs = new QPlainTextEdit(this);
    obs->setObjectName(QStringLiteral("DBObservaciones"));
    ui::FieldLink::bind(obs, ds, QStringLiteral("OBSERV"));
    f->addRow(QStringLiteral("Observaciones"), obs);
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("chkinactivo"), QStringLiteral("chkDesafiliado"),
                  QStringLiteral("chkinhabil"), QStringLiteral("DBNombreFa"), QStringLiteral("DBFecha"),
                  QStringLiteral("dbedFECAFILIACION"), QStringLiteral("cmbparentesco"), QStringLiteral("cmbSexo"),
                  QStringLiteral("EdZona1"), QStringLiteral("EdZona2"), QStringLiteral("EdClasificacion"),
                  QStringLiteral("DBObservaciones")});
    abrirConsulta(QStringLiteral("SELECT * FROM FAMILIAR WHERE TERID = :T ORDER BY NIUP"), {{QStringLiteral("T"), -1}});
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("NIUP"), QStringLiteral("IDENTIFICACION"), 120},
                             {QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"), 300},
                             {QStringLiteral("SEXO"), QStringLiteral("SEXO"), 50},
                             {QStringLiteral("nomparentes"), QStringLiteral("PARENTESCO"), 120}});
}

void TFamiliares::showEvent(QShowEvent* e)
{
    TMaestraPatron::showEvent(e);
    if (Siguiente.isValid()) {
        TerIdTercero = Siguiente;
        Siguiente = QVariant();
    }
    abrirTercero();
}

void TFamiliares::abrirTercero()
{
    abrirConsulta(QStringLiteral("SELECT * FROM FAMILIAR WHERE TERID = :T ORDER BY NIUP"),
                  {{QStringLiteral("T"), TerIdTercero.isValid() ? TerIdTercero.toLongLong() : -1LL}});
    setWindowTitle(QStringLiteral("Familiares de: ") +
                   textoComp(QStringLiteral("SELECT NOMBRE FROM TERCEROS WHERE TERID = :V"), TerIdTercero));
    const bool academico = GlobalC().LeerVariable(QStringLiteral("GCLASDOC")).trimmed() == QLatin1String("A");
    const struct {
        const char* control;
        const char* normal;
        const char* academico;
    } etiquetas[] = {{"EdZona1", "Zona", "Salon"}, {"EdZona2", "Zona 2", "Salon 2"}, {"EdClasificacion", "Clasificación", "Curso"}};
    for (const auto& e : etiquetas) {
        auto* w = findChild<QLineEdit*>(QLatin1String(e.control));
        QWidget* fila = w ? w->parentWidget() : nullptr;
        if (auto* l = fila ? qobject_cast<QLabel*>(detalle()->labelForField(fila)) : nullptr)
            l->setText(QString::fromUtf8(academico ? e.academico : e.normal));
        else if (auto* l2 = w ? qobject_cast<QLabel*>(detalle()->labelForField(w)) : nullptr)
            l2->setText(QString::fromUtf8(academico ? e.academico : e.normal));
    }
    actualizaLoockup();
}

void TFamiliares::Limpiarcampos()
{
    findChild<QComboBox*>(QStringLiteral("cmbparentesco"))->setCurrentIndex(0);
    findChild<QComboBox*>(QStringLiteral("cmbSexo"))->setCurrentIndex(0);
    for (const char* c : {"chkinactivo", "chkDesafiliado", "chkinhabil"})
        findChild<QCheckBox*>(QLatin1String(c))->setChecked(false);
    for (const char* c : {"EdZona1", "EdZona2", "EdClasificacion"})
        findChild<QLineEdit*>(QLatin1String(c))->clear();
    for (const char* c : {"LbNomZona1", "LbNomZona2", "LbNomClasificacion"})
        findChild<QLabel*>(QLatin1String(c))->clear();
}

void TFamiliares::actualizaLoockup()
{
    db::DataSet* ds = d_.dataSet;
    if (!ds->isActive() || ds->isEmpty() || ds->state() == db::DataSetState::Insert)
        return;
    const QString sexo = ds->field(QStringLiteral("SEXO")).asString().trimmed();
    findChild<QComboBox*>(QStringLiteral("cmbSexo"))
        ->setCurrentIndex(sexo == QLatin1String("M") ? 0 : sexo == QLatin1String("F") ? 1 : -1);
    const int p = ds->field(QStringLiteral("PARENTESCO")).asString().trimmed().toInt();
    findChild<QComboBox*>(QStringLiteral("cmbparentesco"))->setCurrentIndex(p >= 1 && p <= 10 ? p - 1 : -1);
    findChild<QCheckBox*>(QStringLiteral("chkinactivo"))->setChecked(ds->field(QStringLiteral("INACTIVO")).asString() == QLatin1String("S"));
    findChild<QCheckBox*>(QStringLiteral("chkDesafiliado"))
        ->setChecked(ds->field(QStringLiteral("DESAFILIADO")).asString() == QLatin1String("S"));
    findChild<QCheckBox*>(QStringLiteral("chkinhabil"))->setChecked(ds->field(QStringLiteral("INHABIL")).asString() == QLatin1String("S"));
    const struct {
        const char* columna;
        const char* edit;
        const char* etiqueta;
        const char* tabla;
        const char* llave;
    } codigos[] = {{"ZONA1", "EdZona1", "LbNomZona1", "ZONAS", "ZONAID"},
                   {"ZONA2", "EdZona2", "LbNomZona2", "ZONAS", "ZONAID"},
                   {"CLASIFICAID", "EdClasificacion", "LbNomClasificacion", "CLASIFICA", "CLASIFICAID"}};
    for (const auto& c : codigos) {
        const QString id = ds->field(QLatin1String(c.columna)).asString();
        TGlobalC& g = GlobalC();
        findChild<QLineEdit*>(QLatin1String(c.edit))
            ->setText(id.isEmpty() ? QString() : g.ConsultarCampo(id, QLatin1String(c.tabla), QStringLiteral("CODIGO"), QLatin1String(c.llave)));
        findChild<QLabel*>(QLatin1String(c.etiqueta))
            ->setText(id.isEmpty() ? QString() : g.ConsultarCampo(id, QLatin1String(c.tabla), QStringLiteral("NOMBRE"), QLatin1String(c.llave)));
    }
}

void TFamiliares::actualizarRutina(const QString& rutina)
{
    if (rutina == QLatin1String("actualizaLoockup"))
        actualizaLoockup();
    else
        TMaestraPatron::actualizarRutina(rutina);
}

void TFamiliares::EdCampo1Exit()
{
    const QString n = EdCampo1()->text().trimmed();
    if (n.isEmpty() || !editando())
        return;
    db::DataSet* ds = d_.dataSet;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT NOMBRE FROM TERCEROS WHERE NIT = :N"));
    q.setParam(QStringLiteral("N"), n);
    q.open();
    if (q.eof()) {
        dialogs::current().warning(QStringLiteral("¡Familiar no existe en terceros!"));
        EdCampo1()->setFocus();
        return;
    }
    ds->field(QStringLiteral("NOMBRE")).setValue(q.field(0).asString());
    q.close();
    q.setSql(QStringLiteral("SELECT FECNACI, FECAFILIA, Z1.CODIGO, Z2.CODIGO, C.CODIGO FROM TERCEROS T "
                            "LEFT JOIN ZONAS Z1 ON Z1.ZONAID = T.ZONA1 LEFT JOIN ZONAS Z2 ON Z2.ZONAID = T.ZONA2 "
                            "LEFT JOIN CLASIFICA C ON C.CLASIFICAID = T.CLASIFICAID WHERE T.NITTRI = :N"));
    q.setParam(QStringLiteral("N"), n);
    try {
        q.open();
    } catch (const db::Error&) {
        return;
    }
    if (q.eof())
        return;
    if (!q.field(0).isNull())
        ds->field(QStringLiteral("FECNACIMIENT")).setValue(q.field(0).asDateTime());
    if (!q.field(1).isNull())
        ds->field(QStringLiteral("FECAFILIACION")).setValue(q.field(1).asDateTime());
    const char* edits[] = {"EdZona1", "EdZona2", "EdClasificacion"};
    for (int i = 0; i < 3; ++i)
        if (!q.field(2 + i).isNull())
            findChild<QLineEdit*>(QLatin1String(edits[i]))->setText(q.field(2 + i).asString().trimmed());
}

void TFamiliares::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    db::DataSet* ds = d_.dataSet;
    if (b == ui::DBNavigator::Insert && ds->state() == db::DataSetState::Insert) {
        ds->field(QStringLiteral("TERID")).setValue(TerIdTercero.toLongLong());
        Limpiarcampos();
        ds->field(QStringLiteral("PARENTESCO")).setValue(QStringLiteral("01"));
        ds->field(QStringLiteral("SEXO")).setValue(QStringLiteral("M"));
        ds->field(QStringLiteral("FECAFILIACION")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        EdCampo1()->setFocus();
        return;
    }
    actualizaLoockup();
}

void TFamiliares::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed().toUpper();
    if (!texto.isEmpty() && (campo_ == QLatin1String("NIUP") || campo_ == QLatin1String("NOMBRE"))) {
        const QString anterior = filtro_;
        filtro_ = campo_ + QStringLiteral("=") + texto;
        if (texto == QLatin1String("*"))
            abrirConsulta(QStringLiteral("SELECT * FROM FAMILIAR WHERE TERID = :T ORDER BY ") + campo_,
                          {{QStringLiteral("T"), TerIdTercero.toLongLong()}});
        else
            abrirConsulta(QStringLiteral("SELECT * FROM FAMILIAR WHERE TERID = :T AND UPPER(") + campo_ +
                              QStringLiteral(") STARTING WITH :B ORDER BY ") + campo_,
                          {{QStringLiteral("T"), TerIdTercero.toLongLong()}, {QStringLiteral("B"), texto}});
        cerrarBusqueda(anterior, [this] { abrirTercero(); });
    }
    app::TfrmMaestra::bbtnBuscarClick();
    actualizaLoockup();
}

void TFamiliares::btnExportaClick()
{
    db::DataSet* ds = d_.dataSet;
    if (ds->isActive() && !ds->isEmpty())
        GlobalC().CodigoSeleccionado = ds->field(QStringLiteral("NIUP")).asString().trimmed();
}

// ------------------------------------------------------------------ sales budget

QVariant TPresVentas::Siguiente;

TPresVentas::TPresVentas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPresVentas"));
    setWindowTitle(QStringLiteral("Presupuesto de Ventas"));
    auto* v = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Presupuesto de Ventas"), this);
    auto* g = new QGridLayout(grupo);
    const char* titulos[] = {"Periodos", "Presupuestado", "Ejecutado", "%"};
    for (int c = 0; c < 4; ++c)
        g->addWidget(new QLabel(QLatin1String(titulos[c]), grupo), 0, c);
    static const char* const meses[] = {"01 Enero", "02 Febrero", "03 Marzo",      "04 Abril",   "05 Mayo",      "06 Junio",
                                        "07 Julio", "08 Agosto",  "09 Septiembre", "10 Octubre", "11 Noviembre", "12 Diciembre"};
    static const char* const editores[] = {"EdtPreEne", "EdtPreFeb", "EdtPreMar", "EdtPreAbr", "EdtPreMay", "EdtPreJun",
                                           "EdtPreJul", "EdtPreAgo", "EdtPreSep", "EdtPreOct", "EdtPreNov", "EdtPreDic"};
    static const char* const ejecutados[] = {"lbene", "lbfeb", "lbmar", "lbabr", "lbmay", "lbjun",
                                             "lbjul", "lbago", "lbsep", "lboct", "lbnov", "lbdic"};
    for (int m = 0; m < 12; ++m) {
        g->addWidget(new QLabel(QLatin1String(meses[m]), grupo), m + 1, 0);
        auto* e = new QLineEdit(grupo);
        e->setObjectName(QLatin1String(editores[m]));
        e->installEventFilter(this);
        connect(e, &QLineEdit::editingFinished, this, [this, m] { porcentaje(m); });
        edits_[m] = e;
        g->addWidget(e, m + 1, 1);
        ejecutados_[m] = new QLabel(grupo);
        ejecutados_[m]->setObjectName(QLatin1String(ejecutados[m]));
        ejecutados_[m]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(ejecutados_[m], m + 1, 2);
        porcentajes_[m] = new QLabel(grupo);
        porcentajes_[m]->setObjectName(QStringLiteral("lbp%1").arg(m + 1));
        porcentajes_[m]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(porcentajes_[m], m + 1, 3);
    }
    v->addWidget(grupo);
}

void TPresVentas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (Siguiente.isValid()) {
        TerIdVendedor = Siguiente;
        Siguiente = QVariant();
    }
    cargar();
    edits_[0]->setFocus();
}

void TPresVentas::cargar()
{
    const long long terid = TerIdVendedor.toLongLong();
    setWindowTitle(QStringLiteral("Presupuesto de Ventas: ") +
                   textoComp(QStringLiteral("SELECT NOMBRE FROM TERCEROS WHERE TERID = :V"), TerIdVendedor));
    const std::array<double, 12> p = companeros::LeerPresupuesto(terid);
    Ejecutado = companeros::EjecutadoVendedor(terid);
    for (int m = 0; m < 12; ++m) {
        edits_[m]->setText(QString::number(p[m], 'g', 15));
        ejecutados_[m]->setText(companeros::TextoEjecutado(Ejecutado[m]));
        porcentajes_[m]->setText(companeros::TextoPorcentaje(Ejecutado[m], p[m]));
    }
}

void TPresVentas::porcentaje(int mes)
{
    porcentajes_[mes]->setText(companeros::TextoPorcentaje(Ejecutado[mes], edits_[mes]->text().trimmed().toDouble()));
}

void TPresVentas::Grabar()
{
    if (!TerIdVendedor.isValid() || TerIdVendedor.isNull())
        return;
    std::array<double, 12> v{};
    for (int m = 0; m < 12; ++m)
        v[m] = edits_[m]->text().trimmed().toDouble();  // an empty or unreadable budget stores 0
    try {
        companeros::GrabarPresupuesto(TerIdVendedor.toLongLong(), v);
    } catch (const db::Error& e) {
        dialogs::current().error(e.message());
        return;
    }
    if (DatosF().TTerceros.isActive())
        DatosF().TTerceros.refresh();
}

void TPresVentas::done(int r)
{
    // However it closes, the budget is saved.
    Grabar();
    QDialog::done(r);
}

bool TPresVentas::eventFilter(QObject* o, QEvent* e)
{
    int key = 0;
    if (e->type() == QEvent::KeyPress) {
        key = static_cast<QKeyEvent*>(e)->key();
        const int m = int(std::find(edits_.begin(), edits_.end(), o) - edits_.begin());
        if (m < 12) {
            if (key == Qt::Key_Space) {
                Grabar();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                porcentaje(m);
                if (m == 11)
                    reject();
                else
                    edits_[m + 1]->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// ------------------------------------------------------------------ service readings

QVariant TLectServicios::Siguiente;

TLectServicios::TLectServicios(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TLectServicios"));
    setWindowTitle(QStringLiteral("Lecturas de Servicios"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout();
    static const char* const captions[] = {"Inicial", "Enero",  "Febrero",    "Marzo",   "Abril",     "Mayo",     "Junio",
                                           "Julio",   "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    static const char* const nombres[] = {"EdLectIni", "EdLectEne", "EdLectFeb", "EdLectMar", "EdLectAbr", "EdLectMay", "EdLectJun",
                                          "EdLectJul", "EdLectAgo", "EdLectSep", "EdLectOct", "EdLectNov", "EdLectDic"};
    for (int i = 0; i < 13; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombres[i]));
        e->setMaxLength(10);
        e->installEventFilter(this);
        edits_[i] = e;
        f->addRow(QLatin1String(captions[i]), e);
    }
    v->addLayout(f);
    auto* botones = new QDialogButtonBox(this);
    auto* aceptar = botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    aceptar->setObjectName(QStringLiteral("BtnAceptar"));
    auto* cancelar = botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    connect(aceptar, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    connect(cancelar, &QPushButton::clicked, this, [this] {
        limpiar();
        reject();
    });
    v->addWidget(botones);
}

void TLectServicios::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (Siguiente.isValid()) {
        TerIdTercero = Siguiente;
        Siguiente = QVariant();
    }
    limpiar();
    CargarLecturas();
    const QString servicio = GlobalC().LeerVariable(QStringLiteral("GNOMSERVICIO") + GlobalC().NombreUsuario).trimmed();
    setWindowTitle(servicio.isEmpty() ? QStringLiteral("Lecturas de Servicios") : QStringLiteral("Lecturas de ") + servicio);
    edits_[0]->setFocus();
}

void TLectServicios::limpiar()
{
    for (QLineEdit* e : edits_)
        e->clear();
}

void TLectServicios::CargarLecturas()
{
    const std::array<QString, 13> v = companeros::LeerLecturas(TerIdTercero.toLongLong());
    for (int i = 0; i < 13; ++i)
        edits_[i]->setText(v[i]);
}

void TLectServicios::btnAceptarClick()
{
    std::array<QString, 13> v;
    for (int i = 0; i < 13; ++i)
        v[i] = edits_[i]->text();
    try {
        const bool actualizado = companeros::GrabarLecturas(TerIdTercero.toLongLong(), v);
        dialogs::current().information(actualizado ? QStringLiteral("¡Registro acutalizado con exito!")
                                                   : QStringLiteral("¡Registro almacenado con exito!"));
    } catch (const db::Error& e) {
        dialogs::current().error(e.message());
        return;
    }
    accept();
    limpiar();
}

bool TLectServicios::eventFilter(QObject* o, QEvent* e)
{
    int key = 0;
    if (e->type() == QEvent::KeyPress) {
        key = static_cast<QKeyEvent*>(e)->key();
        const int i = int(std::find(edits_.begin(), edits_.end(), o) - edits_.begin());
        if (i < 13) {
            if (key == Qt::Key_Escape) {
                limpiar();
                reject();
                return true;
            }
            if (teclaEnterComp(e)) {
                if (i == 12)
                    findChild<QPushButton*>(QStringLiteral("BtnAceptar"))->setFocus();
                else
                    edits_[i + 1]->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace masters
