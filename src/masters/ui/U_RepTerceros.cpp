#include "masters/ui/U_RepTerceros.h"
#include "masters/ui/U_RepTercerosVarios.h"

#include "app/KVR_Libreria.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Warnings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace masters {

namespace {

const struct {
    const char* nombre;
    const char* texto;
} kTiposRep[terceros::kTiposTercero] = {
    {"chkcliente", "Cliente"}, {"chkVendedor", "Vendedor"}, {"chkCobrador", "Cobrador"}, {"chkEmpleado", "Empleado"},
    {"chkProveedor", "Proveedor"}, {"chkFiador", "Fiador"}, {"ChkOtro", "Otro"}, {"ChkMesa", "Mesa"},
    {"ChkMostrador", "Mostrador"}, {"cHKinq", "Inquilino"}, {"cHkPropi", "Propietario Inmueble"}, {"chkPEP", "PEP"},
    {"ChkAsociado", "Asociado"}, {"ChkICBF", "ICBF"},
};

const char* const kOpcionesVentas[] = {"chkobserv", "chkfoto", "chkclientesinfac", "chkClientesFactCarga",
                                       "ChkClasiVend", "ChkAgNittri", "ChkTipoVIP", "ChkDatosAdic"};

} // namespace

std::function<QString()>& TfrmRepTerceros::RutaCsv()
{
    static std::function<QString()> f = [] {
        return QFileDialog::getSaveFileName(nullptr, QStringLiteral("Save As"), QString(),
                                            QStringLiteral("Todos los Archivos (*.csv)"));
    };
    return f;
}

std::function<void(const QString&)>& TfrmRepTerceros::AbrirLibro()
{
    return AbrirLibroTerceros();
}

QCheckBox* TfrmRepTerceros::chk(const char* nombre, const QString& texto)
{
    auto* c = new QCheckBox(texto, this);
    c->setObjectName(QLatin1String(nombre));
    c->installEventFilter(this);
    return c;
}

TfrmRepTerceros::TfrmRepTerceros(QWidget* parent)
    : TDialogoTerceros(QStringLiteral("TfrmRepTerceros"), QStringLiteral("Listado Terceros"), parent)
{
    auto* raiz = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    auto* derecha = new QVBoxLayout;
    raiz->addLayout(izquierda);
    raiz->addLayout(derecha);

    auto* rango = new QGroupBox(QStringLiteral("Rango a imprimir"), this);
    auto* g = new QGridLayout(rango);
    const Seleccion ter = selTerceros();
    const Seleccion cla = selClasificacion();
    const Seleccion zonas{QStringLiteral("TZonas"), QStringLiteral("ZONAS"), QStringLiteral("Zonas "),
                          {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}, {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    campoCodigo(g, 0, QStringLiteral("Código Inicial"), "Edcodinicial", "BtnCodTini", ter);
    campoCodigo(g, 1, QStringLiteral("Código Final"), "Edcodfinal", "BtnCodTfin", ter)->setText(QStringLiteral("ZZ"));
    campoCodigo(g, 2, QStringLiteral("Vendedor"), "Edvendedor", "btnvendedor", ter);
    campoCodigo(g, 3, QStringLiteral("Asesor"), "EdVend2", "BtnVend2", ter);
    campoCodigo(g, 4, QStringLiteral("Clasificación"), "Edclasifica", "BtnClaT", cla);
    campoCodigo(g, 5, QStringLiteral("Clasificación 2"), "EdClasifica2", "btnclasifica2", cla);
    campoCodigo(g, 6, QStringLiteral("Zona 1"), "EdZona", "btnZona", zonas);
    campoCodigo(g, 7, QStringLiteral("Zona 2"), "Edzona2", "Btnzona2", zonas);
    campoCodigo(g, 8, QStringLiteral("Ciudad"), "edciudad", "Bciudad",
                {QStringLiteral("TCiudane"), QStringLiteral("CIUDANE"), QStringLiteral("Ciudades "),
                 {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}, {QStringLiteral("Código"), QStringLiteral("Nombre")}},
                8);
    campoCodigo(g, 9, QStringLiteral("Barrio"), "EdBarrio", "BtnBarrio",
                {QStringLiteral("TBarrioin"), QStringLiteral("BARRIOIN"), QStringLiteral("Barrios "),
                 {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}, {QStringLiteral("Código"), QStringLiteral("Nombre")}},
                6)
        ->setToolTip(QStringLiteral(" Zona 2 del Tercero"));
    QLineEdit* cuenta = campoCodigo(g, 10, QStringLiteral("Cta Aux. Deudores"), "edtCuenta", "btnCuenta",
                                    {QStringLiteral("TPlanCuentas"), QStringLiteral("PLANCUENTAS"), QStringLiteral("Plan de Cuentas "),
                                     {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                                     {QStringLiteral("Código"), QStringLiteral("Nombre")}});
    connect(cuenta, &QLineEdit::editingFinished, this, [cuenta] {
        const QString t = cuenta->text().trimmed();
        if (t.isEmpty() || (t.size() > 7 && t.at(6) == QLatin1Char('.')))
            return;
        dialogs::current().information(QStringLiteral("Se debe seleccionar solo cuentas auxiliares"));
        cuenta->clear();
        cuenta->setFocus();
    });
    auto* precio = new QComboBox(this);
    precio->setObjectName(QStringLiteral("cbbCmbListaPrecio"));
    precio->addItems({QStringLiteral("Ninguno"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4"), QStringLiteral("5")});
    g->addWidget(new QLabel(QStringLiteral("Tipo de Precio"), this), 11, 0);
    g->addWidget(precio, 11, 1);
    izquierda->addWidget(rango);

    auto* ident = new QGroupBox(QStringLiteral(" Identificación por "), this);
    auto* li = new QHBoxLayout(ident);
    auto* rcodigo = new QRadioButton(QStringLiteral("Código"), ident);
    rcodigo->setObjectName(QStringLiteral("rcodigo"));
    rcodigo->setChecked(true);
    auto* rnit = new QRadioButton(QStringLiteral("NIT"), ident);
    rnit->setObjectName(QStringLiteral("rnit"));
    li->addWidget(rcodigo);
    li->addWidget(rnit);
    izquierda->addWidget(ident);

    auto* formatos = new QGroupBox(QStringLiteral("Tipo de Formatos"), this);
    auto* lf = new QHBoxLayout(formatos);
    auto* f1 = new QRadioButton(QStringLiteral("Formato 1"), formatos);
    f1->setObjectName(QStringLiteral("Rform1"));
    f1->setChecked(true);
    auto* f2 = new QRadioButton(QStringLiteral("Formato 2"), formatos);
    f2->setObjectName(QStringLiteral("Rform2"));
    lf->addWidget(f1);
    lf->addWidget(f2);
    izquierda->addWidget(formatos);

    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    auto* lfi = new QGridLayout(filtros);
    auto* activo = new QRadioButton(QStringLiteral("Activo"), filtros);
    activo->setObjectName(QStringLiteral("RdActivo"));
    auto* inactivo = new QRadioButton(QStringLiteral("Inactivo"), filtros);
    inactivo->setObjectName(QStringLiteral("RdInactivo"));
    auto* todos = new QRadioButton(QStringLiteral("Todos"), filtros);
    todos->setObjectName(QStringLiteral("RdTodos"));
    todos->setChecked(true);
    lfi->addWidget(activo, 0, 0);
    lfi->addWidget(inactivo, 0, 1);
    lfi->addWidget(todos, 0, 2);
    QLineEdit* motivo = campoCodigo(lfi, 1, QStringLiteral("Motivo"), "EdMotivo", "btnBtnmotivo",
                                    {QStringLiteral("TMotivosdev"), QStringLiteral("MOTIVODEV"), QStringLiteral("Motivos "),
                                     {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")},
                                     {QStringLiteral("Código"), QStringLiteral("Descripción")}});
    const auto estado = [this, inactivo, motivo] {
        motivo->setEnabled(inactivo->isChecked());
        findChild<QWidget*>(QStringLiteral("btnBtnmotivo"))->setEnabled(inactivo->isChecked());
        if (inactivo->isChecked())
            motivo->setFocus();
    };
    for (QRadioButton* r : {activo, inactivo, todos})
        connect(r, &QRadioButton::toggled, this, estado);
    estado();
    izquierda->addWidget(filtros);

    auto* anterior = new QGroupBox(QStringLiteral("Empresa del año anterior"), this);
    auto* la = new QGridLayout(anterior);
    campoTexto(la, 0, QStringLiteral("Ruta"), "Edruta", 0, false);
    izquierda->addWidget(anterior);

    auto* opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    auto* lo = new QVBoxLayout(opciones);
    lo->addWidget(chk("ChkOrden", QStringLiteral("Ordenar Alfabéticamente")));
    findChild<QCheckBox*>(QStringLiteral("ChkOrden"))->setChecked(true);
    lo->addWidget(chk("chkobserv", QStringLiteral("Imprimir observaciones")));
    lo->addWidget(chk("chkfoto", QStringLiteral("Imprimir Foto")));
    lo->addWidget(chk("chkclientesinfac", QStringLiteral("Solo Clientes sin Facturas")));
    lo->addWidget(chk("chkClientesFactCarga", QStringLiteral("Clientes Facturados en Carga")));
    lo->addWidget(chk("ChkClasiVend", QStringLiteral("Mostrar Clasificación y Vendedor")));
    lo->addWidget(chk("ChkAgNittri", QStringLiteral("Agrupar por NIT")));
    lo->addWidget(chk("ChkTipoVIP", QStringLiteral("Mostrar tipo  (VIP)")));
    lo->addWidget(chk("ChkDatosAdic", QStringLiteral("Datos Adicionales")));
    QCheckBox* ventas = chk("chkVentas", QStringLiteral("Imprimir Valor de Ventas"));
    lo->addWidget(ventas);
    connect(ventas, &QCheckBox::toggled, this, [this] { chkVentasClick(); });
    derecha->addWidget(opciones);

    auto* fechas = new QGroupBox(this);
    auto* lfe = new QGridLayout(fechas);
    QCheckBox* entre = chk("ChkClieFacEntFec", QStringLiteral("Clientes Facturados entre :"));
    lfe->addWidget(entre, 0, 0, 1, 2);
    QLineEdit* vIni = campoFecha(lfe, 1, QStringLiteral("Fecha Inicial"), "Edfechaini");
    QLineEdit* vFin = campoFecha(lfe, 2, QStringLiteral("Fecha Final"), "EdFechafin");
    connect(entre, &QCheckBox::toggled, this, [this, vIni, vFin](bool on) {
        vIni->setEnabled(on);
        vFin->setEnabled(on);
        findChild<QWidget*>(QStringLiteral("chkclientesinfac"))->setEnabled(on);
    });
    lfe->addWidget(new QLabel(QStringLiteral("Clientes Creados entre :"), this), 3, 0, 1, 2);
    campoFecha(lfe, 4, QStringLiteral("Fecha Inicial"), "Edfechacreini");
    campoFecha(lfe, 5, QStringLiteral("Fecha Final"), "Edfechacrefin");
    lfe->addWidget(new QLabel(QStringLiteral("Fecha de Inactivación"), this), 6, 0, 1, 2);
    campoFecha(lfe, 7, QStringLiteral("Fecha Inicial"), "edFecIniIna");
    campoFecha(lfe, 8, QStringLiteral("Fecha Final"), "edFecFinIna");
    derecha->addWidget(fechas);

    auto* tipos = new QGroupBox(QStringLiteral(" Tipo de Tercero "), this);
    auto* lt = new QGridLayout(tipos);
    for (int i = 0; i < terceros::kTiposTercero; ++i) {
        tipos_[i] = chk(kTiposRep[i].nombre, QString::fromUtf8(kTiposRep[i].texto));
        lt->addWidget(tipos_[i], i / 2, i % 2);
    }
    derecha->addWidget(tipos);

    auto* botones = new QHBoxLayout;
    QPushButton* imprimir = boton(QStringLiteral("&Imprimir"), "Btnimprimir");
    imprimir->setToolTip(QStringLiteral("imprimir"));
    QPushButton* excel = boton(QStringLiteral("Excel"), "BtnGridExcel1");
    excel->setToolTip(QStringLiteral("Excel"));
    QPushButton* csv = boton(QStringLiteral("&Csv"), "btnCsv");
    csv->setToolTip(QStringLiteral("csv"));
    QPushButton* cancelar = boton(QStringLiteral("&Cancelar"), "Btncancelar");
    botones->addWidget(imprimir);
    botones->addWidget(excel);
    botones->addWidget(csv);
    botones->addWidget(cancelar);
    derecha->addLayout(botones);
    connect(imprimir, &QPushButton::clicked, this, [this] { BtnimprimirClick(QStringLiteral("imprimir")); });
    connect(excel, &QPushButton::clicked, this, [this] { BtnimprimirClick(QStringLiteral("Excel")); });
    connect(csv, &QPushButton::clicked, this, [this] { btnCsvClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    cadena({QStringLiteral("Edcodinicial"), QStringLiteral("Edcodfinal"), QStringLiteral("Edvendedor"), QStringLiteral("EdVend2"),
            QStringLiteral("Edclasifica"), QStringLiteral("EdClasifica2"), QStringLiteral("EdZona"), QStringLiteral("Edzona2"),
            QStringLiteral("edciudad"), QStringLiteral("EdBarrio"), QStringLiteral("edtCuenta"), QStringLiteral("cbbCmbListaPrecio")});
    siguiente(QStringLiteral("cbbCmbListaPrecio"), [rnit] { return rnit->isChecked() ? QStringLiteral("rnit") : QStringLiteral("rcodigo"); });
    cadena({QStringLiteral("rcodigo"), QStringLiteral("rnit"), QStringLiteral("Rform1"), QStringLiteral("Rform2"),
            QStringLiteral("RdActivo"), QStringLiteral("RdInactivo"), QStringLiteral("RdTodos"), QStringLiteral("ChkClieFacEntFec")});
    cadena({QStringLiteral("EdMotivo"), QStringLiteral("ChkClieFacEntFec")});
    siguiente(QStringLiteral("ChkClieFacEntFec"),
              [entre] { return entre->isChecked() ? QStringLiteral("Edfechaini") : QStringLiteral("Edfechacreini"); });
    cadena({QStringLiteral("Edfechaini"), QStringLiteral("EdFechafin"), QStringLiteral("Edfechacreini"), QStringLiteral("Edfechacrefin"),
            QStringLiteral("edFecIniIna"), QStringLiteral("edFecFinIna"), QStringLiteral("ChkOrden"), QStringLiteral("chkobserv"),
            QStringLiteral("chkfoto")});
    siguiente(QStringLiteral("chkfoto"), [this] {
        return findChild<QWidget*>(QStringLiteral("chkclientesinfac"))->isEnabled() ? QStringLiteral("chkclientesinfac")
                                                                                     : QStringLiteral("chkcliente");
    });
    cadena({QStringLiteral("chkclientesinfac"), QStringLiteral("chkClientesFactCarga"), QStringLiteral("ChkClasiVend"),
            QStringLiteral("ChkAgNittri"), QStringLiteral("ChkTipoVIP"), QStringLiteral("ChkDatosAdic"), QStringLiteral("chkVentas"),
            QStringLiteral("chkcliente"), QStringLiteral("chkVendedor"), QStringLiteral("ChkOtro"), QStringLiteral("chkCobrador"),
            QStringLiteral("chkEmpleado"), QStringLiteral("ChkMesa"), QStringLiteral("chkProveedor"), QStringLiteral("chkFiador"),
            QStringLiteral("ChkMostrador"), QStringLiteral("cHKinq"), QStringLiteral("cHkPropi"), QStringLiteral("chkPEP"),
            QStringLiteral("ChkAsociado"), QStringLiteral("ChkICBF"), QStringLiteral("Edruta"), QStringLiteral("Btnimprimir")});
    espacioVisible(QStringLiteral("EdBarrio"));
    espacioVisible(QStringLiteral("EdMotivo"));
    instalarTeclas();
}

void TfrmRepTerceros::showEvent(QShowEvent* e)
{
    TDialogoTerceros::showEvent(e);
    findChild<QLineEdit*>(QStringLiteral("Edruta"))->setText(GlobalC().LeerVariable(QStringLiteral("GRUTAEMPANTREP")));
    rotulosSegunClase();
    enfocar(QStringLiteral("Edcodinicial"));
}

void TfrmRepTerceros::rotulosSegunClase()
{
    const bool colegio = GlobalC().LeerVariable(QStringLiteral("GCLASDOC")) == QLatin1String("A");
    const auto rotulo = [this](const char* control, const QString& texto) {
        QWidget* w = findChild<QWidget*>(QLatin1String(control));
        if (!w || !w->parentWidget())
            return;
        auto* g = qobject_cast<QGridLayout*>(w->parentWidget()->layout());
        if (!g)
            return;
        const int i = g->indexOf(w);
        int fila = 0, col = 0, rs = 0, cs = 0;
        g->getItemPosition(i, &fila, &col, &rs, &cs);
        if (auto* l = qobject_cast<QLabel*>(g->itemAtPosition(fila, 0)->widget()))
            l->setText(texto);
    };
    rotulo("Edclasifica", colegio ? QStringLiteral("Curso") : QStringLiteral("Clasificación"));
    rotulo("EdClasifica2", colegio ? QStringLiteral("Curso 2") : QStringLiteral("Clasificación 2"));
    rotulo("EdZona", colegio ? QStringLiteral("Salon") : QStringLiteral("Zona"));
    rotulo("Edzona2", colegio ? QStringLiteral("Salon 2") : QStringLiteral("Zona 2"));
    tipos_[int(terceros::TipoTercero::Mesa)]->setText(colegio ? QStringLiteral("Alumno") : QStringLiteral("Mesa"));
}

void TfrmRepTerceros::chkVentasClick()
{
    const bool marcado = findChild<QCheckBox*>(QStringLiteral("chkVentas"))->isChecked();
    for (const char* n : kOpcionesVentas) {
        auto* c = findChild<QCheckBox*>(QLatin1String(n));
        if (marcado)
            c->setChecked(false);
        c->setEnabled(!marcado);
    }
}

terceros::FiltrosListado TfrmRepTerceros::filtros(bool& fechasValidas) const
{
    terceros::FiltrosListado f;
    const auto texto = [this](const char* n) { return findChild<QLineEdit*>(QLatin1String(n))->text(); };
    const auto marcado = [this](const char* n) {
        const auto* b = findChild<QAbstractButton*>(QLatin1String(n));
        return b && b->isChecked();
    };
    fechasValidas = true;
    const auto fecha = [&](const char* n) {
        const terceros::FechaTexto t = terceros::LeerFechaListado(texto(n));
        fechasValidas = fechasValidas && t.valida;
        return t.fecha;
    };
    f.codigoInicial = texto("Edcodinicial");
    f.codigoFinal = texto("Edcodfinal");
    f.vendedor = texto("Edvendedor");
    f.asesor = texto("EdVend2");
    f.clasifica = texto("Edclasifica");
    f.clasifica2 = texto("EdClasifica2");
    f.zona1 = texto("EdZona");
    f.zona2 = texto("Edzona2");
    f.ciudad = texto("edciudad");
    f.barrio = texto("EdBarrio");
    f.cuenta = texto("edtCuenta");
    f.tipoPrecio = findChild<QComboBox*>(QStringLiteral("cbbCmbListaPrecio"))->currentIndex();
    f.porNit = marcado("rnit");
    f.ordenAlfabetico = marcado("ChkOrden");
    f.observaciones = marcado("chkobserv");
    f.foto = marcado("chkfoto");
    f.sinFacturas = marcado("chkclientesinfac");
    f.facturadosCarga = marcado("chkClientesFactCarga");
    f.clasiVend = marcado("ChkClasiVend");
    f.agruparNit = marcado("ChkAgNittri");
    f.tipoVip = marcado("ChkTipoVIP");
    f.datosAdic = marcado("ChkDatosAdic");
    f.ventas = marcado("chkVentas");
    f.formato2 = marcado("Rform2");
    f.creaIni = fecha("Edfechacreini");
    f.creaFin = fecha("Edfechacrefin");
    f.inacIni = fecha("edFecIniIna");
    f.inacFin = fecha("edFecFinIna");
    f.facturadosEntre = marcado("ChkClieFacEntFec");
    f.ventaIni = fecha("Edfechaini");
    f.ventaFin = fecha("EdFechafin");
    for (int i = 0; i < terceros::kTiposTercero; ++i)
        f.tipos[i] = tipos_[i]->isChecked();
    f.estado = marcado("RdActivo")     ? terceros::FiltrosListado::Estado::Activo
               : marcado("RdInactivo") ? terceros::FiltrosListado::Estado::Inactivo
                                       : terceros::FiltrosListado::Estado::Todos;
    f.motivo = texto("EdMotivo");
    f.ruta = texto("Edruta").trimmed();
    return f;
}

bool TfrmRepTerceros::BtnimprimirClick(const QString& hint)
{
    TGlobalC& g = GlobalC();
    TDatosC& d = DatosC();
    dialogs::Dialogs& dlg = dialogs::current();
    bool fechasValidas = true;
    const terceros::FiltrosListado f = filtros(fechasValidas);
    g.GrabarVariable(QStringLiteral("GRUTAEMPANTREP"), f.ruta);
    if (!fechasValidas) {
        dlg.warning(QStringLiteral("Fecha no válida"));
        return false;
    }
    QHash<QString, QVariant> llaves;
    const terceros::RechazoListado r = terceros::ValidarListado(f, llaves);
    if (!r.vacio()) {
        dlg.warning(r.mensaje);
        enfocar(r.control);
        return false;
    }
    const bool dosBases = terceros::ModoDosBasesListado(f, g.AnoFiscal);
    if (dosBases) {
        try {
            TDatosC::Conectar(d.BDAnterior, f.ruta, g.ClaveBD);
        } catch (const std::exception&) {
            dlg.warning(QStringLiteral("No se pudo conectar con Base de Datos Año Anterior: ") + f.ruta);
            return false;
        }
    }
    terceros::AbrirListado(f, llaves, d.QGeneral, dosBases ? &d.BDAnterior : nullptr, g.AnoFiscal);
    if (hint == QLatin1String("csv"))
        return true;
    if (hint == QLatin1String("Excel")) {
        const QString ruta = QDir(dialogs::warnings().folder())
                                 .filePath(QStringLiteral("ListadoTerceros_%1.xlsx")
                                               .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"))));
        terceros::ExportarListadoExcel(f, d.QGeneral, ruta);
        AbrirLibro()(ruta);
    } else {
        const QString plantilla = terceros::PlantillaListado(f);
        previsualizar(plantilla, QStringLiteral("No se encuentra el archivo ") + plantilla,
                      QStringLiteral("Listado de Terceros - ") + plantilla, {{QStringLiteral("DatosRepTerceros"), &d.QGeneral}},
                      terceros::VariablesListado(f, d.QGeneral));
    }
    // the shared dataset is left in its natural order for its next user
    d.QGeneral.setIndexFieldNames(QString());
    if (dosBases)
        TDatosC::Desconectar(d.BDAnterior);
    return true;
}

void TfrmRepTerceros::btnCsvClick()
{
    const QString ruta = RutaCsv()();
    if (ruta.trimmed().isEmpty()) {
        dialogs::current().information(QStringLiteral("Debe seleccionar una ruta"));
        return;
    }
    auto progreso = dialogs::current().progress(QStringLiteral("Exportando"), 0);
    progreso->setPosition(0);
    if (!BtnimprimirClick(QStringLiteral("csv"))) {
        progreso->finish();
        return;
    }
    bool fechasValidas = true;
    progreso->setMaximum(DatosC().QGeneral.recordCount());
    terceros::ExportarListadoCsv(filtros(fechasValidas), DatosC().QGeneral, ruta);
    progreso->setPosition(DatosC().QGeneral.recordCount());
    progreso->finish();
    DatosC().QGeneral.setIndexFieldNames(QString());
    TDatosC::Desconectar(DatosC().BDAnterior);
}

} // namespace masters
