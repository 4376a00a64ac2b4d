#include "masters/ui/U_FuerzaVentas.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace masters {

namespace {

QStringList diasFuerzaVentas()
{
    return {QString(), QStringLiteral("LUNES"), QStringLiteral("MARTES"), QStringLiteral("MIERCOLES"), QStringLiteral("JUEVES"),
            QStringLiteral("VIERNES"), QStringLiteral("SABADO"), QStringLiteral("DOMINGO")};
}

// A row of edit, picker button and name label.
QLineEdit* filaFuerzaVentas(QWidget* forma, QFormLayout* destino, const QString& caption, const char* edit, const char* boton,
                            const char* etiqueta, QToolButton** btn = nullptr)
{
    auto* panel = new QWidget(forma);
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    auto* e = new QLineEdit(panel);
    e->setObjectName(QLatin1String(edit));
    ui::forceUpperCase(e);
    auto* b = new QToolButton(panel);
    b->setObjectName(QLatin1String(boton));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    auto* l = new QLabel(panel);
    l->setObjectName(QLatin1String(etiqueta));
    h->addWidget(e);
    h->addWidget(b);
    h->addWidget(l, 1);
    destino->addRow(caption, panel);
    if (btn)
        *btn = b;
    return e;
}

QVariant valorFuerzaVentas(const QString& sql, const QVariant& v)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("V"), v);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

const char* const kConsultaUsuRuta = "SELECT R.* FROM USURUTA R JOIN USUARIOS U ON U.USUID = R.USUID";
const char* const kConsultaZonaVenDia =
    "SELECT V.* FROM ZONAVENDIA V JOIN ZONAS Z ON Z.ZONAID = V.ZONAID JOIN TERCEROS T ON T.TERID = V.VENDEDORID";

} // namespace

// ------------------------------------------------------------------ zone picker

TSelecZonas::TSelecZonas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSelecZonas"));
    setWindowTitle(QStringLiteral("Zonas"));
    auto* v = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Listado de Zonas"), this);
    auto* g = new QVBoxLayout(grupo);
    lista_ = new QListWidget(grupo);
    lista_->setObjectName(QStringLiteral("ChkListaCampos"));
    g->addWidget(lista_);
    v->addWidget(grupo);
    auto* botones = new QDialogButtonBox(this);
    auto* aceptar = botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    connect(aceptar, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(botones);
}

void TSelecZonas::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    cargar();
}

void TSelecZonas::cargar()
{
    const QStringList actuales = GlobalC().CodigoSeleccionado.split(QLatin1Char(','));
    lista_->clear();
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT CODIGO, NOMBRE FROM ZONAS ORDER BY CODIGO"));
    q.open();
    for (; !q.eof(); q.next()) {
        const QString codigo = q.field(0).asString().trimmed();
        auto* item = new QListWidgetItem(codigo.leftJustified(10, QLatin1Char(' '), true)
                                             + q.field(1).asString().trimmed().leftJustified(40, QLatin1Char(' '), true),
                                         lista_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(actuales.contains(codigo) ? Qt::Checked : Qt::Unchecked);
    }
}

QString TSelecZonas::elegidas() const
{
    QString r;
    auto progreso = dialogs::current().progress(QStringLiteral("Zonas "), lista_->count());
    if (progreso) {
        progreso->setMessage(QStringLiteral("Zonas "));
        progreso->setItem(QStringLiteral("Un momento por favor"));
    }
    for (int i = 0; i < lista_->count(); ++i) {
        if (progreso)
            progreso->step();
        if (lista_->item(i)->checkState() == Qt::Checked)
            r += lista_->item(i)->text().left(10).trimmed() + QLatin1Char(',');
    }
    return r.trimmed();
}

void TSelecZonas::btnAceptarClick()
{
    GlobalC().CodigoSeleccionado = elegidas();
    accept();
}

// ------------------------------------------------------------------ route programme

namespace {

DescriptorMaestra descriptorUsuRuta()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TUsuRuta");
    d.caption = QStringLiteral("Programación de Rutas");
    d.dataSet = &DatosI().TUsuRuta;
    d.tabla = QStringLiteral("USURUTA");
    d.llave = QStringLiteral("USURUTAID");
    d.campoCodigo = QStringLiteral("ZONAS");
    d.captionCodigo = QStringLiteral("Zonas");
    d.busqueda = {{QStringLiteral("Usuario"), QStringLiteral("USUID")}, {QStringLiteral("Fecha"), QStringLiteral("FECHA")}};
    d.noEncontrado = QStringLiteral("Ruta no Encontrada!!");
    d.consultaInicial = QString::fromLatin1(kConsultaUsuRuta) + QStringLiteral(" ORDER BY R.USURUTAID");
    d.derechoInsertar = QStringLiteral("HE1");
    d.derechoEditar = QStringLiteral("HE2");
    d.derechoEliminar = QStringLiteral("HE4");
    return d;
}

} // namespace

TUsuRuta::TUsuRuta(QWidget* parent) : TMaestraPatron(descriptorUsuRuta(), parent)
{
    db::DataSet* ds = d_.dataSet;
    // The list is filled through the picker: no quotes or commas from the keyboard.
    EdCampo1()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"',]*")), EdCampo1()));
    auto* btnZonas = new QToolButton(this);
    btnZonas->setObjectName(QStringLiteral("btnZonas"));
    btnZonas->setText(QStringLiteral("..."));
    btnZonas->setFocusPolicy(Qt::NoFocus);
    detalle()->addRow(QString(), btnZonas);
    connect(btnZonas, &QToolButton::clicked, this, [this] { btnZonasClick(); });
    QToolButton* btnUsuario = nullptr;
    QLineEdit* usuario = filaFuerzaVentas(this, detalle(), QStringLiteral("Usuario"), "edtUsuario", "btnUsuario", "lblUsuario",
                                          &btnUsuario);
    connect(usuario, &QLineEdit::editingFinished, this, [this, usuario] {
        findChild<QLabel*>(QStringLiteral("lblUsuario"))
            ->setText(usuario->text().trimmed().isEmpty()
                          ? QString()
                          : GlobalC().ConsultarCampo(usuario->text().trimmed(), QStringLiteral("USUARIOS"),
                                                     QStringLiteral("DESCRIPCION"), QStringLiteral("NOMBRE")));
    });
    connect(btnUsuario, &QToolButton::clicked, this, [this, usuario] {
        if (!editando())
            return;
        const std::optional<QString> elegido =
            SeleccionarCodigo({QString(), QStringLiteral("USUARIOS"), QStringLiteral("Usuarios "),
                               {QStringLiteral("NOMBRE"), QStringLiteral("DESCRIPCION")},
                               {QStringLiteral("Nombre"), QStringLiteral("Descripcion")}});
        if (elegido && !elegido->isEmpty()) {
            usuario->setText(*elegido);
            emit usuario->editingFinished();
        }
        usuario->setFocus();
    });
    auto* fecha = new QLineEdit(this);
    fecha->setObjectName(QStringLiteral("edfecha"));
    fecha->setInputMask(QStringLiteral("99/99/9999"));
    detalle()->addRow(QStringLiteral("Fecha"), fecha);
    auto* observacion = new QPlainTextEdit(this);
    observacion->setObjectName(QStringLiteral("DBObservacion"));
    ui::FieldLink::bind(observacion, ds, QStringLiteral("OBSERVACION"));
    detalle()->addRow(QStringLiteral("Observaciones"), observacion);
    auto* chk = new QCheckBox(QStringLiteral("Es Programacion On/Off"), this);
    chk->setObjectName(QStringLiteral("ChkProgramacion"));
    detalle()->addRow(chk);
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("edtUsuario"), QStringLiteral("edfecha"), QStringLiteral("DBObservacion")});
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("NOMBRE"), QStringLiteral("Usuario"), 100},
                             {QStringLiteral("FECHA"), QStringLiteral("Fecha"), 100},
                             {QStringLiteral("ZONAS"), QStringLiteral("Zonas"), 300}});
}

void TUsuRuta::Act_UsuRutaLookup()
{
    db::DataSet* ds = d_.dataSet;
    if (!ds->isActive() || ds->isEmpty() || ds->field(QStringLiteral("USURUTAID")).isNull())
        return;
    const QVariant usuid = ds->field(QStringLiteral("USUID")).value();
    findChild<QLineEdit*>(QStringLiteral("edtUsuario"))
        ->setText(valorFuerzaVentas(QStringLiteral("SELECT NOMBRE FROM USUARIOS WHERE USUID = :V"), usuid).toString().trimmed());
    findChild<QLabel*>(QStringLiteral("lblUsuario"))
        ->setText(valorFuerzaVentas(QStringLiteral("SELECT DESCRIPCION FROM USUARIOS WHERE USUID = :V"), usuid).toString().trimmed());
    findChild<QLineEdit*>(QStringLiteral("edfecha"))
        ->setText(ds->field(QStringLiteral("FECHA")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    findChild<QCheckBox*>(QStringLiteral("ChkProgramacion"))
        ->setChecked(ds->field(QStringLiteral("PRO_ON_OFF")).asString().trimmed() == QLatin1String("S"));
}

void TUsuRuta::Actualizalockup()
{
    TMaestraPatron::Actualizalockup();
    Act_UsuRutaLookup();
}

void TUsuRuta::actualizarRutina(const QString& rutina)
{
    if (rutina == QLatin1String("Act_UsuRutaLookup"))
        Act_UsuRutaLookup();
    else
        TMaestraPatron::actualizarRutina(rutina);
}

void TUsuRuta::btnZonasClick()
{
    GlobalC().CodigoSeleccionado = EdCampo1()->text();
    if (!zonas_)
        zonas_ = new TSelecZonas(this);
    zonas_->exec();
    const QString lista = GlobalC().CodigoSeleccionado;
    if (!lista.isEmpty()) {
        EdCampo1()->setText(lista);
        if (editando())
            d_.dataSet->field(QStringLiteral("ZONAS")).setValue(lista);
        GlobalC().CodigoSeleccionado.clear();
    }
    EdCampo1()->setFocus();
}

void TUsuRuta::cboxBuscarClick()
{
    campo_ = cboxBuscar()->currentIndex() == 1 ? QStringLiteral("FECHA") : QStringLiteral("USUID");
    d_.dataSet->setIndexFieldNames(campo_);
    app::TfrmMaestra::cboxBuscarClick();
}

void TUsuRuta::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed().toUpper();
    if (!texto.isEmpty()) {
        db::DataSet* ds = d_.dataSet;
        const QString anterior = filtro_;
        const QString sqlAnterior = ds->commandText();
        filtro_ = campo_ + QStringLiteral(" = ") + texto;
        QString sql = QString::fromLatin1(kConsultaUsuRuta);
        QList<QPair<QString, QVariant>> params;
        bool valido = true;
        if (texto != QLatin1String("*")) {
            if (campo_ == QLatin1String("FECHA")) {
                const QDate f = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
                valido = f.isValid();
                sql += QStringLiteral(" WHERE CAST(R.FECHA AS DATE) = :TEXTO");
                params.append({QStringLiteral("TEXTO"), f});
            } else {
                sql += QStringLiteral(" WHERE U.NOMBRE LIKE :TEXTO");
                params.append({QStringLiteral("TEXTO"), texto + QLatin1Char('%')});
            }
        }
        sql += QStringLiteral(" ORDER BY R.") + campo_;
        if (valido)
            abrirConsulta(sql, params);
        if (!valido || ds->isEmpty()) {
            dialogs::current().warning(d_.noEncontrado);
            abrirConsulta(sqlAnterior);
            filtro_ = anterior;
        }
        if (vistaGrid() && !filtro_.trimmed().isEmpty())
            lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
    }
    app::TfrmMaestra::bbtnBuscarClick();
    Act_UsuRutaLookup();
}

void TUsuRuta::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    using N = ui::DBNavigator;
    if (b == N::Insert && editando()) {
        findChild<QLineEdit*>(QStringLiteral("edtUsuario"))->clear();
        findChild<QLabel*>(QStringLiteral("lblUsuario"))->clear();
        findChild<QLineEdit*>(QStringLiteral("edfecha"))->clear();
        findChild<QCheckBox*>(QStringLiteral("ChkProgramacion"))->setChecked(false);
        findChild<QLineEdit*>(QStringLiteral("edtUsuario"))->setFocus();
        return;
    }
    if (b == N::Edit) {
        findChild<QLineEdit*>(QStringLiteral("edtUsuario"))->setFocus();
        return;
    }
    if (!vistaGrid())
        Act_UsuRutaLookup();
}

// ------------------------------------------------------------------ seller's zone per weekday

namespace {

DescriptorMaestra descriptorZonaVenDia()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TZonaVenDia");
    d.caption = QStringLiteral("ZonaVenDia");
    d.dataSet = &DatosI().TZonavendia;
    d.tabla = QStringLiteral("ZONAVENDIA");
    d.llave = QStringLiteral("ZONAVENDIAID");
    d.campoCodigo = QStringLiteral("ZONAVENDIAID");
    d.busqueda = {{QStringLiteral("Código Zona"), QStringLiteral("Z.CODIGO")},
                  {QStringLiteral("Nombre Zona"), QStringLiteral("Z.NOMBRE")},
                  {QStringLiteral("Codigo Vendedor"), QStringLiteral("T.NIT")},
                  {QStringLiteral("Nombre Vendedor"), QStringLiteral("T.NOMBRE")}};
    d.noEncontrado = QStringLiteral("Zona, vendedor y dia no Encontrada!!");
    d.consultaInicial = QString::fromLatin1(kConsultaZonaVenDia) + QStringLiteral(" ORDER BY V.ZONAVENDIAID");
    d.derechoInsertar = QStringLiteral("981");
    d.derechoEditar = QStringLiteral("982");
    d.derechoEliminar = QStringLiteral("984");
    CampoEnlazado zona;
    zona.control = QStringLiteral("EdCodZon");
    zona.boton = QStringLiteral("BtnZona");
    zona.etiqueta = QStringLiteral("LbNomZona");
    zona.caption = QStringLiteral("Zona");
    zona.columna = QStringLiteral("ZONAID");
    zona.tabla = QStringLiteral("ZONAS");
    zona.llave = QStringLiteral("ZONAID");
    zona.picker = {QStringLiteral("TZonas"), QStringLiteral("ZONAS"), QStringLiteral("Zonas"),
                   {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}, {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    CampoEnlazado vendedor;
    vendedor.control = QStringLiteral("EdCodVen");
    vendedor.boton = QStringLiteral("Btncodven");
    vendedor.etiqueta = QStringLiteral("LbNomVendedor");
    vendedor.caption = QStringLiteral("Vendedor");
    vendedor.columna = QStringLiteral("VENDEDORID");
    vendedor.tabla = QStringLiteral("TERCEROS");
    vendedor.llave = QStringLiteral("TERID");
    vendedor.codigo = QStringLiteral("NIT");
    vendedor.picker = {QString(), QStringLiteral("TERCEROS"), QStringLiteral("Terceros"),
                       {QStringLiteral("NIT"), QStringLiteral("NOMBRE")}, {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    d.enlazados = {zona, vendedor};
    return d;
}

} // namespace

TZonaVenDia::TZonaVenDia(QWidget* parent) : TMaestraPatron(descriptorZonaVenDia(), parent)
{
    EdCampo1()->setReadOnly(true);
    crearEnlazados();
    for (const char* nombre : {"EdCodZon", "EdCodVen"})
        ui::forceUpperCase(findChild<QLineEdit*>(QLatin1String(nombre)));
    auto* dia = new QComboBox(this);
    dia->setObjectName(QStringLiteral("CmbDiaSemana"));
    dia->addItems(diasFuerzaVentas());
    detalle()->addRow(QStringLiteral("Día de la Semana"), dia);
    ordenEntrada({QStringLiteral("EdCodZon"), QStringLiteral("EdCodVen"), QStringLiteral("CmbDiaSemana")});
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("codzona"), QStringLiteral("Código Zona"), 80},
                             {QStringLiteral("nomzona"), QStringLiteral("Nombre Zona"), 200},
                             {QStringLiteral("codvendedor"), QStringLiteral("Código Vendedor"), 100},
                             {QStringLiteral("nomvendedor"), QStringLiteral("Nombre Vendedor"), 250},
                             {QStringLiteral("nomdia"), QStringLiteral("Dia"), 80}});
}

void TZonaVenDia::Act_ZonaVenDiaLookup()
{
    db::DataSet* ds = d_.dataSet;
    if (!ds->isActive() || ds->isEmpty() || ds->field(QStringLiteral("ZONAVENDIAID")).isNull())
        return;
    const int dia = ds->field(QStringLiteral("DIASEMANA")).asInteger();
    findChild<QComboBox*>(QStringLiteral("CmbDiaSemana"))->setCurrentIndex(dia >= 0 && dia <= 7 ? dia : 0);
}

void TZonaVenDia::Actualizalockup()
{
    TMaestraPatron::Actualizalockup();
    Act_ZonaVenDiaLookup();
}

int TZonaVenDia::ItemElegido(const QString& combo) const
{
    auto* c = findChild<QComboBox*>(combo);
    return c ? c->currentIndex() : -1;
}

void TZonaVenDia::cboxBuscarClick()
{
    const int i = cboxBuscar()->currentIndex();
    if (i >= 0 && i < d_.busqueda.size())
        campo_ = d_.busqueda[i].columna;
    app::TfrmMaestra::cboxBuscarClick();
}

void TZonaVenDia::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed().toUpper();
    static const QStringList columnas{QStringLiteral("Z.CODIGO"), QStringLiteral("Z.NOMBRE"), QStringLiteral("T.NIT"),
                                      QStringLiteral("T.NOMBRE")};
    if (!texto.isEmpty() && columnas.contains(campo_)) {
        db::DataSet* ds = d_.dataSet;
        const QString anterior = filtro_;
        const QString sqlAnterior = ds->commandText();
        filtro_ = campo_ + QStringLiteral(" = ") + texto;
        QString sql = QString::fromLatin1(kConsultaZonaVenDia);
        QList<QPair<QString, QVariant>> params;
        if (texto != QLatin1String("*")) {
            sql += QStringLiteral(" WHERE ") + campo_ + QStringLiteral(" LIKE :TEXTO");
            params.append({QStringLiteral("TEXTO"), texto + QLatin1Char('%')});
        }
        abrirConsulta(sql + QStringLiteral(" ORDER BY ") + campo_, params);
        if (ds->isEmpty()) {
            dialogs::current().warning(d_.noEncontrado);
            abrirConsulta(sqlAnterior);
            filtro_ = anterior;
        }
        if (vistaGrid() && !filtro_.trimmed().isEmpty())
            lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
    }
    app::TfrmMaestra::bbtnBuscarClick();
    Actualizalockup();
}

void TZonaVenDia::btnExportaClick()
{
    db::DataSet* ds = d_.dataSet;
    if (ds->isActive() && !ds->isEmpty())
        GlobalC().CodigoSeleccionado = ds->field(QStringLiteral("codzona")).asString().trimmed();
    close();
}

void TZonaVenDia::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    using N = ui::DBNavigator;
    if (b == N::Insert && editando()) {
        for (const char* nombre : {"EdCodZon", "EdCodVen"})
            findChild<QLineEdit*>(QLatin1String(nombre))->clear();
        for (const char* nombre : {"LbNomZona", "LbNomVendedor"})
            findChild<QLabel*>(QLatin1String(nombre))->clear();
        findChild<QComboBox*>(QStringLiteral("CmbDiaSemana"))->setCurrentIndex(0);
    }
    if (b == N::Insert || b == N::Edit) {
        findChild<QLineEdit*>(QStringLiteral("EdCodZon"))->setFocus();
        return;
    }
    if (!vistaGrid())
        Act_ZonaVenDiaLookup();
}

// ------------------------------------------------------------------ sellers of a customer

namespace {

DescriptorMaestra descriptorClienteVend()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TClienteVend");
    d.caption = QStringLiteral("Vendedor en Tercero-Cliente");
    d.dataSet = &DatosI().TCliVend;
    d.tabla = QStringLiteral("CLIVEND");
    d.llave = QString();
    d.campoCodigo = QStringLiteral("CLIENTEID");
    d.busqueda = {{QStringLiteral("Nit"), QStringLiteral("VENDEDORID")}};
    d.noEncontrado = QStringLiteral("Tercero no Encontrado!!!");
    d.abrirAlCrear = false;
    return d;
}

} // namespace

TClienteVend::TClienteVend(QWidget* parent) : TMaestraPatron(descriptorClienteVend(), parent)
{
    EdCampo1()->setReadOnly(true);
    QToolButton* boton = nullptr;
    QLineEdit* vendedor = filaFuerzaVentas(this, detalle(), QStringLiteral("Vendedor"), "EdVendedor", "BtnVendedor",
                                           "LbNomVendedor", &boton);
    vendedor->setToolTip(QStringLiteral("Vendedor"));
    QFont negrita = font();
    negrita.setBold(true);
    findChild<QLabel*>(QStringLiteral("LbNomVendedor"))->setFont(negrita);
    connect(vendedor, &QLineEdit::editingFinished, this, [this, vendedor] {
        const QString nit = vendedor->text().trimmed();
        findChild<QLabel*>(QStringLiteral("LbNomVendedor"))
            ->setText(nit.isEmpty() ? QString()
                                    : GlobalC().ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("NOMBRE"),
                                                               QStringLiteral("NIT")));
    });
    connect(boton, &QToolButton::clicked, this, [vendedor] {
        const std::optional<QString> elegido =
            SeleccionarCodigo({QString(), QStringLiteral("TERCEROS"), QStringLiteral("Terceros"),
                               {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                               {QStringLiteral("Código"), QStringLiteral("Nombre")}});
        vendedor->setFocus();
        if (elegido && !elegido->isEmpty()) {
            vendedor->setText(*elegido);
            emit vendedor->editingFinished();
        }
    });
    ordenEntrada({QStringLiteral("EdVendedor")});
    abrirConsulta(QStringLiteral("SELECT * FROM CLIVEND WHERE 1 = 0"));
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("codvendedor"), QStringLiteral("NIT VENDEDOR"), 120},
                             {QStringLiteral("nomvendedor"), QStringLiteral("NOMBRE VENDEDOR"), 350}});
}

QVariant TClienteVend::ClienteSiguiente;

void TClienteVend::showEvent(QShowEvent* event)
{
    TMaestraPatron::showEvent(event);
    if (ClienteSiguiente.isValid()) {
        TerIdCliente = ClienteSiguiente;
        ClienteSiguiente = QVariant();
    }
    abrirCliente();
}

void TClienteVend::abrirCliente()
{
    abrirConsulta(QStringLiteral("SELECT * FROM CLIVEND WHERE CLIENTEID = :C ORDER BY VENDEDORID"),
                  {{QStringLiteral("C"), TerIdCliente}});
    setWindowTitle(QStringLiteral("Vendedores de: ")
                   + valorFuerzaVentas(QStringLiteral("SELECT NOMBRE FROM TERCEROS WHERE TERID = :V"), TerIdCliente)
                         .toString()
                         .trimmed());
    actualizaLoockup();
}

void TClienteVend::actualizaLoockup()
{
    db::DataSet* ds = d_.dataSet;
    auto* edit = findChild<QLineEdit*>(QStringLiteral("EdVendedor"));
    auto* etiqueta = findChild<QLabel*>(QStringLiteral("LbNomVendedor"));
    if (!ds->isActive() || ds->isEmpty() || ds->state() == db::DataSetState::Insert) {
        edit->clear();
        etiqueta->clear();
        return;
    }
    edit->setText(ds->field(QStringLiteral("codvendedor")).asString().trimmed());
    etiqueta->setText(ds->field(QStringLiteral("nomvendedor")).asString().trimmed());
}

void TClienteVend::Actualizalockup()
{
    actualizaLoockup();
}

void TClienteVend::actualizarRutina(const QString& rutina)
{
    if (rutina == QLatin1String("actualizaLoockup"))
        actualizaLoockup();
    else
        TMaestraPatron::actualizarRutina(rutina);
}

void TClienteVend::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed().toUpper();
    if (!texto.isEmpty()) {
        db::DataSet* ds = d_.dataSet;
        const QString anterior = filtro_;
        const QString sqlAnterior = ds->commandText();
        const auto paramsAnteriores = QList<QPair<QString, QVariant>>{{QStringLiteral("C"), TerIdCliente}};
        // The typed NIT stands for its third party's key; an unknown NIT keeps every seller.
        const QString terid = texto == QLatin1String("*")
                                  ? QString()
                                  : valorFuerzaVentas(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = :V"), texto).toString();
        filtro_ = QStringLiteral("VENDEDORID=") + terid;
        abrirConsulta(QStringLiteral("SELECT * FROM CLIVEND WHERE CLIENTEID = :C AND CAST(VENDEDORID AS VARCHAR(20)) LIKE :T "
                                     "ORDER BY VENDEDORID"),
                      {{QStringLiteral("C"), TerIdCliente}, {QStringLiteral("T"), terid + QLatin1Char('%')}});
        if (ds->isEmpty()) {
            dialogs::current().warning(d_.noEncontrado);
            if (sqlAnterior.contains(QLatin1String(":T")))
                abrirConsulta(QStringLiteral("SELECT * FROM CLIVEND WHERE CLIENTEID = :C ORDER BY VENDEDORID"), paramsAnteriores);
            else
                abrirConsulta(sqlAnterior, paramsAnteriores);
            filtro_ = anterior;
        }
        if (vistaGrid() && !filtro_.trimmed().isEmpty())
            lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
    }
    app::TfrmMaestra::bbtnBuscarClick();
    actualizaLoockup();
}

void TClienteVend::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    using N = ui::DBNavigator;
    auto* edit = findChild<QLineEdit*>(QStringLiteral("EdVendedor"));
    if (b == N::Insert && editando()) {
        d_.dataSet->field(QStringLiteral("CLIENTEID")).setValue(TerIdCliente);
        edit->clear();
        findChild<QLabel*>(QStringLiteral("LbNomVendedor"))->clear();
        edit->setFocus();
        return;
    }
    if (b == N::Edit) {
        edit->setFocus();
        return;
    }
    if (!vistaGrid())
        actualizaLoockup();
}

} // namespace masters
