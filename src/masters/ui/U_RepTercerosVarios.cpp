#include "masters/ui/U_RepTercerosVarios.h"

#include "app/KVR_Libreria.h"
#include "app/ui/U_GlobalM.h"
#include "masters/TercerosReportes.h"
#include "masters/ui/U_RepTerceros.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Warnings.h"
#include "sheet/SheetWriter.h"
#include "sheet/Workbook.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>

namespace masters {

std::function<void(const QString&)>& AbrirLibroTerceros()
{
    static std::function<void(const QString&)> f = [](const QString& ruta) { app::Lib().EjecutarPrograma(ruta); };
    return f;
}

namespace {

QString rutaTrabajoVarios(const QString& base)
{
    return QDir(dialogs::warnings().folder())
        .filePath(base + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMddhhmmss")) + QStringLiteral(".xlsx"));
}

// One button of a dialog's bottom row and what it does; without an action it closes the dialog.
struct BotonVarios {
    QPushButton* boton;
    std::function<void()> accion;
};

void filaBotonesVarios(QDialog* d, QVBoxLayout* raiz, std::initializer_list<BotonVarios> botones)
{
    auto* b = new QHBoxLayout;
    raiz->addLayout(b);
    for (const BotonVarios& x : botones)
        b->addWidget(x.boton);
    for (const BotonVarios& x : botones) {
        if (x.accion)
            QObject::connect(x.boton, &QPushButton::clicked, d, x.accion);
        else
            QObject::connect(x.boton, &QPushButton::clicked, d, &QDialog::reject);
    }
}

QString textoDeVarios(const QWidget* w, const char* nombre)
{
    return w->findChild<QLineEdit*>(QLatin1String(nombre))->text();
}

report::VariableTable variablesEmpresaVarios()
{
    report::VariableTable t;
    t.add(QStringLiteral("vnomemp"), [] { return QVariant(GlobalC().NombreEmpresa); });
    t.add(QStringLiteral("vnitemp"), [] { return QVariant(GlobalC().NitEmpresa); });
    return t;
}

} // namespace

// ------------------------------------------------------------------ suppliers

TfrmRepProvee::TfrmRepProvee(QWidget* parent)
    : TDialogoTerceros(QStringLiteral("TfrmRepProvee"), QStringLiteral("Listado de Proveedores"), parent)
{
    auto* raiz = new QVBoxLayout(this);
    auto* rango = new QGroupBox(QStringLiteral("Rango a imprimir"), this);
    auto* g = new QGridLayout(rango);
    campoCodigo(g, 0, QStringLiteral("Código Inicial"), "Edcodinicial", "BtnCodTini", selTerceros());
    campoCodigo(g, 1, QStringLiteral("Código Final"), "EdCodfinal", "BtnCodTfin", selTerceros())->setText(QStringLiteral("ZZ"));
    campoCodigo(g, 2, QStringLiteral("Clasificación"), "Edclasifica", "BtnClaT", selClasificacion());
    const QPair<QDate, QDate> mes = terceros::MesDeTrabajo(GlobalC().PeriodoActual, GlobalC().AnoFiscal);
    campoFecha(g, 3, QStringLiteral("Fecha Inicial"), "Edfechaini")->setText(mes.first.toString(QStringLiteral("dd/MM/yyyy")));
    campoFecha(g, 4, QStringLiteral("Fecha Final"), "Edfechafin")->setText(mes.second.toString(QStringLiteral("dd/MM/yyyy")));
    campoTexto(g, 5, QStringLiteral("Encabezado"), "Edtitulo", 0, false);
    raiz->addWidget(rango);
    filaBotonesVarios(this, raiz, {{boton(QStringLiteral("&Imprimir"), "Btnimprimir"), [this] { BtnimprimirClick(); }},
                                   {boton(QStringLiteral("&Cancelar"), "Btncancelar"), nullptr}});
    cadena({QStringLiteral("Edcodinicial"), QStringLiteral("EdCodfinal"), QStringLiteral("Edclasifica"), QStringLiteral("Edfechaini"),
            QStringLiteral("Edfechafin"), QStringLiteral("Edtitulo"), QStringLiteral("Btnimprimir")});
    instalarTeclas();
}

void TfrmRepProvee::showEvent(QShowEvent* e)
{
    TDialogoTerceros::showEvent(e);
    findChild<QLineEdit*>(QStringLiteral("Edtitulo"))->setText(GlobalC().LeerVariable(QStringLiteral("GTITPROV")));
    enfocar(QStringLiteral("Edcodinicial"));
}

void TfrmRepProvee::BtnimprimirClick()
{
    TGlobalC& g = GlobalC();
    terceros::FiltrosProveedores f;
    f.codigoInicial = textoDeVarios(this, "Edcodinicial");
    f.codigoFinal = textoDeVarios(this, "EdCodfinal");
    f.clasifica = textoDeVarios(this, "Edclasifica");
    f.titulo = textoDeVarios(this, "Edtitulo");
    g.GrabarVariable(QStringLiteral("GTITPROV"), f.titulo);
    const terceros::FechaTexto ini = terceros::LeerFechaListado(textoDeVarios(this, "Edfechaini"));
    if (ini.fecha.isValid() || !ini.valida) {
        const terceros::FechaTexto fin = terceros::LeerFechaListado(textoDeVarios(this, "Edfechafin"));
        if (!ini.valida || !fin.fecha.isValid()) {
            dialogs::current().warning(QStringLiteral("Fecha no válida"));
            return;
        }
        f.fechaIni = ini.fecha;
        f.fechaFin = fin.fecha;
    }
    db::DataSet& q = DatosC().QGeneral;
    const terceros::SentenciaListado s = terceros::SentenciaProveedores(f);
    abrir(q, s.sql, s.parametros);
    report::VariableTable t = variablesEmpresaVarios();
    const QString clasifica = f.clasifica.trimmed();
    const QString nomClase = clasifica.isEmpty() ? QString()
                                                 : g.ConsultarCampo(clasifica, QStringLiteral("CLASIFICA"), QStringLiteral("NOMBRE"),
                                                                    QStringLiteral("CODIGO"))
                                                       .trimmed();
    t.add(QStringLiteral("vclasifica"), [clasifica] { return QVariant(clasifica.isEmpty() ? QStringLiteral("TODOS") : clasifica); });
    t.add(QStringLiteral("vnomclase"), [nomClase] { return QVariant(nomClase); });
    t.add(QStringLiteral("vciudane"), [&q] { return QVariant(q.isEmpty() ? QString() : q.field(QStringLiteral("X_CIUDANE")).asString()); });
    const QString titulo = f.titulo;
    t.add(QStringLiteral("vtitulo"), [titulo] { return QVariant(titulo); });
    previsualizar(QStringLiteral("RepC_Provee.frf"), QStringLiteral("No se encuentra el archivo RepC_Provee.frf "),
                  QStringLiteral("Listado de Terceros. RepC_Provee.frf"), {{QStringLiteral("frDBDataSet1"), &q}}, std::move(t));
}

// ------------------------------------------------------------------ internet users

TRepLisUsuariosInt::TRepLisUsuariosInt(QWidget* parent)
    : TDialogoTerceros(QStringLiteral("TRepLisUsuariosInt"), QStringLiteral("Listado de Usuarios de Internet"), parent)
{
    auto* raiz = new QVBoxLayout(this);
    auto* rango = new QGroupBox(QStringLiteral("Rango a imprimir "), this);
    auto* g = new QGridLayout(rango);
    campoCodigo(g, 0, QStringLiteral("Instalador"), "edcodins", "btncodins", selTerceros());
    campoCodigo(g, 1, QStringLiteral("Vendedor"), "Edcodven", "Btncodven", selTerceros());
    campoCodigo(g, 2, QStringLiteral("Clasificación"), "EdClasificacion", "BtnClasificacion", selClasificacion(), 6);
    campoTexto(g, 3, QStringLiteral("Torre"), "edtorre", 40);
    campoTexto(g, 4, QStringLiteral("Antena"), "edantena", 1);
    campoTexto(g, 5, QStringLiteral("MAC"), "edmac", 20);
    campoTexto(g, 6, QStringLiteral("IP"), "edip", 20);
    raiz->addWidget(rango);
    filaBotonesVarios(this, raiz, {{boton(QStringLiteral("&Imprimir"), "Btnimprimir"), [this] { BtnimprimirClick(); }},
                                   {boton(QStringLiteral("&Cancelar"), "Btncancelar"), nullptr}});
    cadena({QStringLiteral("edcodins"), QStringLiteral("Edcodven"), QStringLiteral("EdClasificacion"), QStringLiteral("edtorre"),
            QStringLiteral("edantena"), QStringLiteral("edmac"), QStringLiteral("edip"), QStringLiteral("Btnimprimir")});
    instalarTeclas();
}

void TRepLisUsuariosInt::BtnimprimirClick()
{
    terceros::FiltrosUsuariosInternet f;
    f.instalador = textoDeVarios(this, "edcodins");
    f.vendedor = textoDeVarios(this, "Edcodven");
    f.clasifica = textoDeVarios(this, "EdClasificacion");
    f.torre = textoDeVarios(this, "edtorre");
    f.antena = textoDeVarios(this, "edantena");
    f.mac = textoDeVarios(this, "edmac");
    f.ip = textoDeVarios(this, "edip");
    TDatosC& d = DatosC();
    const terceros::SentenciaListado detalle = terceros::SentenciaUsuariosInternet(f, false);
    const terceros::SentenciaListado resumen = terceros::SentenciaUsuariosInternet(f, true);
    abrir(d.QGeneral, detalle.sql, detalle.parametros);
    abrir(d.QInforme, resumen.sql, resumen.parametros);
    report::VariableTable t = variablesEmpresaVarios();
    const QString filtro = terceros::FiltroUsuariosInternet(f);
    t.add(QStringLiteral("vfiltro"), [filtro] { return QVariant(filtro); });
    previsualizar(QStringLiteral("RepF_LisUsuariosInt.frf"), QStringLiteral("No se encuentra el archivo RepF_LisUsuariosInt.frf "),
                  QStringLiteral("Listado de Usuarios Internet "),
                  {{QStringLiteral("frDBDataSet1"), &d.QGeneral}, {QStringLiteral("frDBDataSet2"), &d.QInforme}}, std::move(t));
}

// ------------------------------------------------------------------ inactivations

TRepMotivInacTer::TRepMotivInacTer(QWidget* parent)
    : TDialogoTerceros(QStringLiteral("TRepMotivInacTer"), QStringLiteral("Inactivación Tercero"), parent)
{
    auto* raiz = new QVBoxLayout(this);
    auto* caja = new QGroupBox(this);
    auto* g = new QGridLayout(caja);
    campoCodigo(g, 0, QStringLiteral("Tercero"), "EdCodTer", "BtnCodTer", selTerceros());
    campoCodigo(g, 1, QStringLiteral("Motivo"), "EdMotivo", "BtnMotivo",
                {QStringLiteral("TMotivosdev"), QStringLiteral("MOTIVODEV"), QStringLiteral("Motivos "),
                 {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")}, {QStringLiteral("Código"), QStringLiteral("Descripción")}});
    raiz->addWidget(caja);
    auto* fechas = new QGroupBox(QStringLiteral("Fecha de Inactivación"), this);
    auto* gf = new QGridLayout(fechas);
    campoFecha(gf, 0, QStringLiteral("Entre"), "Edfechaini");
    campoFecha(gf, 1, QStringLiteral("Hasta"), "EdFechafin");
    raiz->addWidget(fechas);
    filaBotonesVarios(this, raiz, {{boton(QStringLiteral("&Imprimir"), "BtnImprimir"), [this] { BtnimprimirClick(); }},
                                   {boton(QStringLiteral("&Cancelar"), "BtnCancelar"), nullptr}});
    cadena({QStringLiteral("EdCodTer"), QStringLiteral("EdMotivo"), QStringLiteral("Edfechaini"), QStringLiteral("EdFechafin"),
            QStringLiteral("BtnImprimir")});
    instalarTeclas();
}

void TRepMotivInacTer::BtnimprimirClick()
{
    terceros::FiltrosInactivos f;
    f.nit = textoDeVarios(this, "EdCodTer");
    f.motivo = textoDeVarios(this, "EdMotivo");
    const terceros::FechaTexto desde = terceros::LeerFechaListado(textoDeVarios(this, "Edfechaini"));
    const terceros::FechaTexto hasta = terceros::LeerFechaListado(textoDeVarios(this, "EdFechafin"));
    if (!desde.valida || !hasta.valida) {
        dialogs::current().warning(QStringLiteral("Fecha no válida"));
        return;
    }
    f.desde = desde.fecha;
    f.hasta = hasta.fecha;
    db::DataSet& q = DatosC().QGeneral;
    const terceros::SentenciaListado s = terceros::SentenciaInactivos(f);
    abrir(q, s.sql, s.parametros);
    report::VariableTable t = variablesEmpresaVarios();
    const auto campo = [&q](const char* c) { return q.isEmpty() ? QString() : q.field(QLatin1String(c)).asString().trimmed(); };
    t.add(QStringLiteral("vcad"), [campo] {
        const QString c = campo("CODIGO");
        return QVariant(c.isEmpty() ? QStringLiteral("--") : c);
    });
    t.add(QStringLiteral("vcad1"), [campo] {
        const QString c = campo("DESCRIPCION");
        return QVariant(c.isEmpty() ? QStringLiteral("SIN MOTIVO") : c);
    });
    t.add(QStringLiteral("vnit"), [campo] { return QVariant(campo("NIT")); });
    t.add(QStringLiteral("vnombre"), [campo] { return QVariant(campo("NOMBRE")); });
    t.add(QStringLiteral("vfecha"), [&q] {
        return QVariant(q.isEmpty() ? QString() : q.field(QStringLiteral("FECHINACTIVO")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
    });
    previsualizar(QStringLiteral("RepF_RepMotivInacTer.frf"), QStringLiteral("No se encuentra el archivo RepF_RepMotivInacTer "),
                  QStringLiteral("Inactivaciones Terceros por Motivo"), {{QStringLiteral("frDBDataSet1"), &q}}, std::move(t));
}

// ------------------------------------------------------------------ export by classification

TRepTercClasifica::TRepTercClasifica(QWidget* parent)
    : TDialogoTerceros(QStringLiteral("TRepTercClasifica"), QStringLiteral("Terceros por Clasificación"), parent)
{
    auto* raiz = new QVBoxLayout(this);
    auto* caja = new QGroupBox(QStringLiteral("Opciones"), this);
    auto* g = new QGridLayout(caja);
    campoCodigo(g, 0, QStringLiteral("Clasificación"), "Edclasifica", "BtnClaT", selClasificacion());
    raiz->addWidget(caja);
    QPushButton* exportar = boton(QStringLiteral("&Exportar"), "BtnExportar");
    exportar->setToolTip(QStringLiteral("Excel"));
    filaBotonesVarios(this, raiz, {{exportar, [this] { BtnExportarClick(); }},
                                   {boton(QStringLiteral("&Cancelar"), "Btncancelar"), nullptr}});
    cadena({QStringLiteral("Edclasifica"), QStringLiteral("BtnExportar")});
    instalarTeclas();
}

void TRepTercClasifica::BtnExportarClick()
{
    db::DataSet& q = DatosC().QGeneral;
    const terceros::SentenciaListado s = terceros::SentenciaTercerosClasificacion(textoDeVarios(this, "Edclasifica"));
    abrir(q, s.sql, s.parametros);
    auto progreso = dialogs::current().progress(QStringLiteral("Exportando"), q.recordCount());
    progreso->setMessage(QStringLiteral("Exportando Archivo TERCEROS..."));
    progreso->setItem(QStringLiteral("Un momento por Favor"));
    progreso->setPosition(0);
    const QString ruta = rutaTrabajoVarios(QStringLiteral("TercerosClasificacion"));
    {
        std::unique_ptr<sheet::Writer> w = sheet::openXlsx(ruta);
        terceros::EscribirTercerosClasificacion(q, *w, [&progreso] { progreso->step(); });
        w->finish();
    }
    progreso->finish();
    AbrirLibroTerceros()(ruta);
    dialogs::current().information(QStringLiteral("Exportar  Finalizado"));
    accept();
}

// ------------------------------------------------------------------ change of seller

TCambTercClientes::TCambTercClientes(QWidget* parent)
    : TDialogoTerceros(QStringLiteral("TCambTercClientes"), QStringLiteral("Cambiar Vendedor a los Clientes"), parent)
{
    auto* raiz = new QVBoxLayout(this);
    auto* caja = new QGroupBox(this);
    auto* g = new QGridLayout(caja);
    campoCodigo(g, 0, QStringLiteral("Vendedor"), "EdCodTer", "BtnCodTer", selTerceros());
    campoCodigo(g, 1, QStringLiteral("Nuevo Vendedor"), "EdCodNuevoTer", "BtnCodNuevoTer", selTerceros());
    raiz->addWidget(caja);
    auto* opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    auto* lo = new QHBoxLayout(opciones);
    for (const auto& [nombre, texto] : {std::pair{"rdVendedor", "Vendedor"}, {"rdCobrador", "Cobrador"}, {"rdAsesor", "Asesor"}}) {
        auto* r = new QRadioButton(QLatin1String(texto), opciones);
        r->setObjectName(QLatin1String(nombre));
        lo->addWidget(r);
    }
    findChild<QRadioButton*>(QStringLiteral("rdVendedor"))->setChecked(true);
    raiz->addWidget(opciones);
    filaBotonesVarios(this, raiz, {{boton(QStringLiteral("&Aceptar"), "BtnAceptar"), [this] { BtnAceptarClick(); }},
                                   {boton(QStringLiteral("&Cancelar"), "BtnCancelar"), nullptr}});
    cadena({QStringLiteral("EdCodTer"), QStringLiteral("EdCodNuevoTer"), QStringLiteral("BtnAceptar")});
    instalarTeclas();
}

void TCambTercClientes::BtnAceptarClick()
{
    const terceros::RolCambio rol = findChild<QRadioButton*>(QStringLiteral("rdCobrador"))->isChecked() ? terceros::RolCambio::Cobrador
                                    : findChild<QRadioButton*>(QStringLiteral("rdAsesor"))->isChecked() ? terceros::RolCambio::Asesor
                                                                                                         : terceros::RolCambio::Vendedor;
    const terceros::RechazoListado r =
        terceros::CambiarVendedorClientes(textoDeVarios(this, "EdCodTer").trimmed(), textoDeVarios(this, "EdCodNuevoTer").trimmed(), rol);
    if (!r.vacio()) {
        dialogs::current().warning(r.mensaje);
        if (!r.control.isEmpty())
            enfocar(r.control);
        return;
    }
    dialogs::current().information(QStringLiteral("Proceso Finalizado con Exito!"));
    enfocar(QStringLiteral("BtnCancelar"));
}

// ------------------------------------------------------------------ credit limits

TImpTerCuposExcel::TImpTerCuposExcel(QWidget* parent)
    : TDialogoTerceros(QStringLiteral("TImpTerCuposExcel"), QStringLiteral("Actualizar Cupos de Creditos a los Terceros desde Excel"),
                       parent)
{
    auto* raiz = new QVBoxLayout(this);
    auto* opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    auto* lo = new QHBoxLayout(opciones);
    auto* desdeExcel = new QCheckBox(QStringLiteral("Desde Excel"), opciones);
    desdeExcel->setObjectName(QStringLiteral("chkDesdeExcel"));
    auto* masivo = new QCheckBox(QStringLiteral("Masivo"), opciones);
    masivo->setObjectName(QStringLiteral("chkMasivo"));
    lo->addWidget(desdeExcel);
    lo->addWidget(masivo);
    raiz->addWidget(opciones);
    auto* archivo = new QGroupBox(this);
    archivo->setObjectName(QStringLiteral("GrupoArchivo"));
    auto* ga = new QGridLayout(archivo);
    // paths keep their case: file names are case-sensitive here
    QLineEdit* ruta = campoTexto(ga, 0, QStringLiteral("Ruta Archivo Excel"), "EdArchivo", 0, false);
    QPushButton* direc = boton(QStringLiteral("..."), "btnDirec");
    ga->addWidget(direc, 0, 2);
    connect(direc, &QPushButton::clicked, this, [ruta] {
        const QString elegido = QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open"));
        if (!elegido.isEmpty())
            ruta->setText(elegido);
    });
    raiz->addWidget(archivo);
    auto* valores = new QGroupBox(this);
    valores->setObjectName(QStringLiteral("GrupoValores"));
    auto* gv = new QGridLayout(valores);
    campoTexto(gv, 0, QStringLiteral("Máx. Crédito Compras"), "EdMaxCredCom");
    campoTexto(gv, 1, QStringLiteral("Máx. Crédito Ventas"), "EdMaxCredVentas");
    campoTexto(gv, 2, QStringLiteral("Plazo  Cartera"), "EdPlazoCartera");
    campoTexto(gv, 3, QStringLiteral("Plazo máximo en Mora"), "EdPlazoMaxMora");
    raiz->addWidget(valores);
    filaBotonesVarios(this, raiz, {{boton(QStringLiteral("&Actualizar"), "btnImportar"), [this] { btnImportarClick(); }},
                                   {boton(QStringLiteral("Exportar"), "btnbguardar"), [this] { btnbguardarClick(); }},
                                   {boton(QStringLiteral("&Cancelar"), "BtnCancelar"), nullptr}});
    connect(desdeExcel, &QCheckBox::clicked, this, [this, desdeExcel] { modo(desdeExcel); });
    connect(masivo, &QCheckBox::clicked, this, [this, masivo] { modo(masivo); });
    modo(nullptr);
    siguiente(QStringLiteral("chkDesdeExcel"), [archivo] {
        return archivo->isEnabled() ? QStringLiteral("EdArchivo") : QStringLiteral("chkMasivo");
    });
    siguiente(QStringLiteral("chkMasivo"), [valores] {
        return valores->isEnabled() ? QStringLiteral("EdMaxCredCom") : QStringLiteral("btnImportar");
    });
    cadena({QStringLiteral("EdArchivo"), QStringLiteral("btnImportar")});
    cadena({QStringLiteral("EdMaxCredCom"), QStringLiteral("EdMaxCredVentas"), QStringLiteral("EdPlazoCartera"),
            QStringLiteral("EdPlazoMaxMora"), QStringLiteral("btnImportar")});
    escapeA(QStringLiteral("EdArchivo"), QStringLiteral("BtnCancelar"));
    instalarTeclas();
}

void TImpTerCuposExcel::modo(QCheckBox* marcado)
{
    auto* desdeExcel = findChild<QCheckBox*>(QStringLiteral("chkDesdeExcel"));
    auto* masivo = findChild<QCheckBox*>(QStringLiteral("chkMasivo"));
    if (marcado && marcado->isChecked())
        (marcado == desdeExcel ? masivo : desdeExcel)->setChecked(false);
    findChild<QWidget*>(QStringLiteral("GrupoArchivo"))->setEnabled(!masivo->isChecked());
    findChild<QWidget*>(QStringLiteral("GrupoValores"))->setEnabled(!desdeExcel->isChecked());
}

void TImpTerCuposExcel::btnImportarClick()
{
    dialogs::Dialogs& d = dialogs::current();
    TGlobalC& g = GlobalC();
    if (findChild<QCheckBox*>(QStringLiteral("chkMasivo"))->isChecked()) {
        terceros::CuposMasivos m{textoDeVarios(this, "EdMaxCredCom"), textoDeVarios(this, "EdMaxCredVentas"), textoDeVarios(this, "EdPlazoCartera"),
                                 textoDeVarios(this, "EdPlazoMaxMora")};
        QString mensaje;
        if (!terceros::ActualizarCuposMasivo(m, mensaje)) {
            d.warning(mensaje);
            return;
        }
        d.information(QStringLiteral("Actualización Realizada"));
        accept();
        return;
    }
    if (!findChild<QCheckBox*>(QStringLiteral("chkDesdeExcel"))->isChecked()) {
        d.warning(QStringLiteral("Debe seleccionar un chek "));
        return;
    }
    const QString ruta = textoDeVarios(this, "EdArchivo").trimmed();
    if (ruta.isEmpty() || !QFileInfo::exists(ruta)) {
        d.warning(QStringLiteral("El Archivo ") + ruta + QStringLiteral(" no Existe"));
        return;
    }
    sheet::Workbook libro;
    if (!libro.open(ruta)) {
        d.warning(QStringLiteral("No fue Posible abrir el Archivo \n") + ruta
                  + QStringLiteral("\nNo se pueden Actualizar Los cupos de los Terceros"));
        return;
    }
    const sheet::Workbook::Rows filas = libro.readSheet(0);
    if (filas.size() <= 1) {
        d.warning(QStringLiteral("El Archivo \n") + ruta + QStringLiteral("\nNo tiene registros para Actualizar Los cupos de los Terceros"));
        return;
    }
    auto progreso = d.progress(QStringLiteral("Actualizando"), int(filas.size()));
    progreso->setMessage(QStringLiteral("Actualizando Los cupos de los Terceros..."));
    progreso->setItem(QStringLiteral("Un momento por Favor"));
    progreso->setPosition(0);
    if (!g.AbrirArchivoAdvertencias()) {
        progreso->finish();
        return;
    }
    terceros::ActualizarCuposDesdeFilas(filas);
    progreso->setPosition(int(filas.size()));
    progreso->finish();
    if (g.HayAdvertencias) {
        d.warning(QStringLiteral("Se Produjeron Advertencias al Actualizar Datos"));
        g.MostrarAdvertencias();
    } else {
        g.CerrarArchivoTexto();
        d.information(QStringLiteral("Actualización Realizada"));
    }
    accept();
}

void TImpTerCuposExcel::btnbguardarClick()
{
    const QString ruta = rutaTrabajoVarios(QStringLiteral("CuposTerceros"));
    std::unique_ptr<sheet::Writer> w = sheet::openXlsx(ruta);
    sheet::CellStyle titulo;
    titulo.bold = true;
    titulo.center = true;
    const QStringList titulos = terceros::TitulosCupos();
    for (int c = 0; c < titulos.size(); ++c) {
        w->setColumnWidth(c, 24);
        w->styledText(0, c, titulos[c], titulo);
    }
    w->finish();
    AbrirLibroTerceros()(ruta);
}

// ------------------------------------------------------------------ registration

void TDialogoTerceros::registrarFormas()
{
    app::registrarForma(QStringLiteral("TfrmRepTerceros"), [] { return new TfrmRepTerceros(); });
    app::registrarForma(QStringLiteral("TfrmRepProvee"), [] { return new TfrmRepProvee(); });
    app::registrarForma(QStringLiteral("TRepLisUsuariosInt"), [] { return new TRepLisUsuariosInt(); });
    app::registrarForma(QStringLiteral("TRepMotivInacTer"), [] { return new TRepMotivInacTer(); });
    app::registrarForma(QStringLiteral("TRepTercClasifica"), [] { return new TRepTercClasifica(); });
    app::registrarForma(QStringLiteral("TCambTercClientes"), [] { return new TCambTercClientes(); });
    app::registrarForma(QStringLiteral("TImpTerCuposExcel"), [] { return new TImpTerCuposExcel(); });
}

} // namespace masters
