#include "app/ui/U_PrincipalC.h"

#include "app/KVR_Libreria.h"
#include "app/ui/U_GlobalM.h"
#include "app/ui/U_Password.h"
#include "app/ui/U_SelEmpresaSig.h"
#include "app/ui/U_SucPer.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QLabel* etiqueta(const QString& texto, QWidget* parent, const char* nombre = nullptr)
{
    auto* l = new QLabel(texto, parent);
    if (nombre)
        l->setObjectName(QLatin1String(nombre));
    return l;
}

QString valorBloqueo(const db::DataSet& s, const char* columna)
{
    const QString v = s.field(QLatin1String(columna)).asString().trimmed();
    return v.isEmpty() ? QStringLiteral("00") : v;
}

} // namespace

TPrincipalC::TPrincipalC(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TPrincipalC"));
    setWindowTitle(QStringLiteral("Videvor Eradazud Avivedade Ledgora"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    // Header: company, period, module.
    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* cabecera = new QHBoxLayout(Panel1);
    cabecera->setContentsMargins(8, 4, 8, 4);
    lblEmpresa = etiqueta(QString(), Panel1, "lblEmpresa");
    lblperiodo = etiqueta(QString(), Panel1, "lblperiodo");
    Label4 = etiqueta(QString(), Panel1, "Label4");
    for (QLabel* l : {lblEmpresa, lblperiodo, Label4}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    cabecera->addWidget(etiqueta(QStringLiteral("EMPRESA: "), Panel1));
    cabecera->addWidget(lblEmpresa, 1);
    cabecera->addWidget(etiqueta(QStringLiteral("PERIODO: "), Panel1));
    cabecera->addWidget(lblperiodo, 1);
    cabecera->addWidget(etiqueta(QStringLiteral("MODULO:"), Panel1));
    cabecera->addWidget(Label4, 1);
    layout->addWidget(Panel1);

    construirBarras(central);

    // Document area with the background image under the document forms.
    AreaMDI = new QMdiArea(central);
    AreaMDI->setObjectName(QStringLiteral("AreaMDI"));
    imgDemoOrig = new QLabel(AreaMDI->viewport());
    imgDemoOrig->setObjectName(QStringLiteral("imgDemoOrig"));
    imgDemoOrig->setScaledContents(true);
    imgDemoOrig->lower();

    layout->addWidget(AreaMDI, 1);

    // Status bar: five panels of 250, 200, 200, 200 and 100 pixels, the first four centred.
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    const int anchos[5] = {250, 200, 200, 200, 100};
    for (int i = 0; i < 5; ++i) {
        StatusBar1[i] = etiqueta(QString(), statusBar());
        StatusBar1[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        StatusBar1[i]->setMinimumWidth(anchos[i]);
        if (i < 4)
            StatusBar1[i]->setAlignment(Qt::AlignCenter);
        statusBar()->addWidget(StatusBar1[i]);
    }

    // Keep-alive of the company connection from creation on, also under the start-up dialogs.
    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(300000);
    connect(tmr1, &QTimer::timeout, this, [this] { tmr1Timer(); });
    tmr1->start();

    if (hasGlobalM())
        GlobalM().Principal = this;
    resize(1024, 700);
}

TPrincipalC::~TPrincipalC()
{
    quitarMenu();
    if (hasGlobalM() && GlobalM().Principal == this)
        GlobalM().Principal = nullptr;
}

// --- toolbars

namespace {

// One toolbar button: its object name, the shared action it runs (or its own handler), caption, hint,
// and the form it opens (none: always there).
struct Boton {
    const char* nombre;
    const char* accion;
    const char* texto;
    const char* ayuda;
    const char* forma;
    char patron;  // 'M' modal, 'D' document, ' ' a handler of the main form
};

const Boton kSeparador = {"-", "", "", "", "", ' '};

bool hayForma(const char* forma)
{
    return !*forma || app::formaRegistrada(QLatin1String(forma));
}

QWidget* abrirForma(const char* forma, char patron)
{
    if (!hasGlobalM())
        return nullptr;
    return GlobalM().AbrirForma(QLatin1String(forma),
                                patron == 'D' ? TGlobalM::Patron::Documento : TGlobalM::Patron::Modal);
}

} // namespace

void TPrincipalC::construirBarras(QWidget* central)
{
    // Shared actions of the main form; the menus run them by name.
    const Boton acciones[] = {
        {"aPUC", "", "Plan de Cuentas", "", "TPlanCuentas", 'M'},
        {"aTerceros", "", "Terceros", "", "TTerceros", 'M'},
        {"aSucursal", "", "Sucursales", "", "TSucursal", ' '},
        {"aAreas", "", "Areas Administrativas", "", "TAread", 'M'},
        {"aCentros", "", "Centros de Costo", "", "TCentros", 'M'},
        {"aRecursos", "", "Fuentes de Recurso", "", "TFuenteRec", 'M'},
        {"aComprobantes", "", "Comprobantes", "", "TfrmComprobante", ' '},
        {"aPeriodo", "", "Periodo", "Cambiar Periodo", "", ' '},
        {"aEmpresas", "", "Empresas", "Listado de Empresas", "", ' '},
        {"aLogin", "", "Login", "Cambio de Usuario", "", ' '},
        {"aBancos", "", "Bancos", "", "TBancos", 'M'},
    };
    const QHash<QString, QString> atajos = {{QStringLiteral("aPUC"), QStringLiteral("Ctrl+T")},
                                            {QStringLiteral("aTerceros"), QStringLiteral("Ctrl+W")},
                                            {QStringLiteral("aSucursal"), QStringLiteral("Ctrl+U")},
                                            {QStringLiteral("aPeriodo"), QStringLiteral("Ctrl+R")}};
    QHash<QString, Boton> porAccion;
    for (const Boton& b : acciones) {
        porAccion.insert(QLatin1String(b.nombre), b);
        if (!hayForma(b.forma))
            continue;
        auto* a = new QAction(QString::fromUtf8(b.texto), this);
        a->setObjectName(QLatin1String(b.nombre));
        a->setToolTip(QString::fromUtf8(*b.ayuda ? b.ayuda : b.texto));
        a->setShortcut(QKeySequence(atajos.value(QLatin1String(b.nombre))));
        const QString nombre = QLatin1String(b.nombre);
        const char* forma = b.forma;
        const char patron = b.patron;
        connect(a, &QAction::triggered, this, [this, nombre, forma, patron] {
            if (nombre == QLatin1String("aPeriodo"))
                aPeriodoExecute();
            else if (nombre == QLatin1String("aEmpresas"))
                aEmpresasExecute();
            else if (nombre == QLatin1String("aLogin"))
                aLoginExecute();
            else if (nombre == QLatin1String("aSucursal"))
                aSucursalExecute();
            else if (nombre == QLatin1String("aComprobantes"))
                aComprobantesExecute();
            else
                abrirForma(forma, patron);
        });
        addAction(a);
    }
    aPeriodo = findChild<QAction*>(QStringLiteral("aPeriodo"), Qt::FindDirectChildrenOnly);
    aEmpresas = findChild<QAction*>(QStringLiteral("aEmpresas"), Qt::FindDirectChildrenOnly);
    aLogin = findChild<QAction*>(QStringLiteral("aLogin"), Qt::FindDirectChildrenOnly);

    // Buttons that name an action run it; the others open their form or run their handler.
    auto accion = [](const char* nombre, const char* boton = nullptr) {
        return Boton{boton ? boton : nombre, nombre, "", "", "", ' '};
    };
    const Boton calculadora = {"Calculadora", "", "Calculadora", "", "", 'C'};
    const Boton articulosF = {"TBtnArticulos", "", "Artículos", "", "TArticulos", 'M'};
    const Boton articulosI = {"ToolButton23", "", "Artículos", "", "TArticulos", 'M'};
    const Boton grupos = {"TBtnGrupos", "", "Grupos de Artículos", "", "TGpArticulos", 'M'};
    const Boton bodegas = {"TBtnBodegas", "", "Bodegas", "", "TBodegas", 'M'};
    const Boton conceptos = {"Tlbconceptos", "", "Conceptos", "", "TConceptos", 'M'};
    const Boton pucF = {"TBtnPUC", "aPUC", "Plan de Cuentas", "", "", ' '};
    const struct {
        QToolBar** barra;
        const char* nombre;
        std::vector<Boton> botones;
    } barras[] = {
        {&ToolBarContabilidad, "ToolBarContabilidad",
         {accion("aPUC", "tlbPUC"), accion("aTerceros", "tlbTerceros"), accion("aSucursal"), accion("aAreas", "TlbArea"),
          accion("aCentros", "TlbCentro"), accion("aRecursos", "TlbRecurso"), kSeparador, accion("aPeriodo"), kSeparador,
          accion("aEmpresas"), accion("aLogin"), calculadora, accion("aComprobantes")}},
        {&ToolBarFacturacion, "ToolBarFacturacion",
         {accion("aTerceros"), articulosF, kSeparador, grupos, bodegas, pucF, accion("aCentros", "TBtnCentros"),
          accion("aAreas", "TBtnAreas"), kSeparador, accion("aSucursal"), kSeparador, accion("aPeriodo"),
          accion("aEmpresas"), accion("aLogin"), calculadora}},
        {&ToolBarInventario, "ToolBarInventario",
         {accion("aTerceros"), articulosI, kSeparador, grupos, bodegas, pucF, accion("aCentros", "ToolButton28"),
          accion("aAreas", "ToolButton29"), kSeparador, accion("aSucursal"), kSeparador, accion("aPeriodo"),
          accion("aEmpresas"), accion("aLogin"), calculadora}},
        {&ToolBarCartera, "ToolBarCartera",
         {accion("aBancos"), conceptos, accion("aSucursal"), accion("aTerceros"),
          {"TlbDocumentos", "", "Documentos", "", "TDocumentos", 'D'},
          {"TlbRecibos", "", "Recibos de Caja", "", "TRecibos", 'D'}, kSeparador, accion("aPeriodo"),
          accion("aEmpresas"), accion("aLogin"), kSeparador, calculadora}},
        {&ToolBarTesoreria, "ToolBarTesoreria",
         {accion("aBancos"), conceptos, accion("aSucursal"), accion("aTerceros"),
          {"ToolButton51", "", "Documentos", "", "TDocumentocxp", 'D'},
          {"ToolButton52", "", "Comprobantes de Egreso", "", "TRecibopago", 'D'}, kSeparador, accion("aPeriodo"),
          accion("aEmpresas"), accion("aLogin"), kSeparador, calculadora}},
    };
    for (const auto& b : barras) {
        auto* t = new QToolBar(central);
        t->setObjectName(QLatin1String(b.nombre));
        t->setMovable(false);
        t->setToolButtonStyle(Qt::ToolButtonTextOnly);
        t->hide();
        central->layout()->addWidget(t);
        *b.barra = t;
        bool separar = false;
        for (const Boton& boton : b.botones) {
            if (boton.nombre[0] == '-') {
                separar = !t->actions().isEmpty();
                continue;
            }
            QString texto = QString::fromUtf8(boton.texto);
            QString ayuda = QString::fromUtf8(boton.ayuda);
            QAction* compartida = nullptr;
            if (*boton.accion) {
                compartida = findChild<QAction*>(QLatin1String(boton.accion), Qt::FindDirectChildrenOnly);
                if (!compartida)
                    continue;  // its form is not part of this version
                texto = compartida->text();
                ayuda = compartida->toolTip();
            } else if (!hayForma(boton.forma)) {
                continue;
            }
            if (separar)
                t->addSeparator();
            separar = false;
            // A button of its own, so that the rights of one toolbar do not hide it in another.
            auto* a = new QAction(texto, t);
            a->setObjectName(QLatin1String(boton.nombre));
            a->setToolTip(ayuda.isEmpty() ? texto : ayuda);
            a->setStatusTip(a->toolTip());
            if (compartida) {
                connect(a, &QAction::triggered, compartida, &QAction::trigger);
            } else if (boton.patron == 'C') {
                connect(a, &QAction::triggered, this, [this] { ToolButton9Click(); });
            } else {
                const char* forma = boton.forma;
                const char patron = boton.patron;
                // The invoicing toolbar's item button opens the items as the invoicing caller ("F").
                const QString origen = qstrcmp(boton.nombre, "TBtnArticulos") == 0 ? QStringLiteral("F") : QString();
                connect(a, &QAction::triggered, this, [forma, patron, origen] {
                    app::fijarOrigenLlamada(origen);
                    abrirForma(forma, patron);
                    app::fijarOrigenLlamada(QString());
                });
            }
            t->addAction(a);
        }
    }
}

// --- connection

void TPrincipalC::Conectar(bool conectar)
{
    TDatosC& d = DatosC();
    if (conectar)
        reconectar();
    else
        TDatosC::Desconectar(d.BDActual);

    const QString texto = conectar
        ? QStringLiteral("Un Momento mientras se Abren los Archivos necesarios para Ejecutar la Aplicación...")
        : QStringLiteral("Cerrando la Base de Datos Actual ...");
    auto progreso = dialogs::current().progress(texto, 3, false);
    progreso->setMessage(texto);
    progreso->step();
    progreso->step();
    if (conectar) {
        if (!d.TSucursal.isActive())
            d.TSucursal.open();
    } else {
        d.TSucursal.close();
    }
    if (conectar) {
        progreso->step();
        TGlobalC& g = GlobalC();
        lblEmpresa->setText(g.NombreEmpresa);
        ActivarPeriodo();
        g.ContadorVariables = 0;
        ActivarSegunVariables();
    }
    progreso->finish();
}

void TPrincipalC::reconectar()
{
    db::Database& bd = DatosC().BDActual;
    if (!bd.isOpen())
        bd.open(bd.params());
}

void TPrincipalC::ActivarPeriodo()
{
    TGlobalC& g = GlobalC();
    TDatosC& d = DatosC();
    lblperiodo->setText(app::TLib::NombrePeriodo(g.PeriodoActual.toInt()).toUpper() + QStringLiteral(" - ")
                        + QString::number(g.AnoFiscal));
    if (!d.TSucursal.isActive())
        d.TSucursal.open();
    const bool hay = d.TSucursal.locate(QStringLiteral("SUCID"), g.SucursalActual);
    StatusBar1[1]->setText(QStringLiteral("SUCURSAL: ")
                           + (hay ? d.TSucursal.field(QStringLiteral("NOMSUC")).asString() : QString()));
    StatusBar1[2]->setText(QStringLiteral("USUARIO: ")
                           + g.ConsultarCampo(g.UsuarioId, QStringLiteral("usuarios"), QStringLiteral("nombre"),
                                              QStringLiteral("usuid")));
    if (hay) {
        g.BloqueoContabilidad = valorBloqueo(d.TSucursal, "PERBLOQ");
        g.BloqueoInventario = valorBloqueo(d.TSucursal, "PERBLOQINV");
        g.BloqueoFacturacion = valorBloqueo(d.TSucursal, "PERBLOQFAC");
        g.BloqueoCartera = valorBloqueo(d.TSucursal, "PERBLOQCAR");
        g.BloqueoTesoreria = valorBloqueo(d.TSucursal, "PERBLOQT");
    } else {
        for (QString* b : {&g.BloqueoContabilidad, &g.BloqueoInventario, &g.BloqueoFacturacion, &g.BloqueoCartera,
                           &g.BloqueoTesoreria})
            *b = QStringLiteral("00");
    }
}

void TPrincipalC::Destruirformas()
{
    TDatosC& d = DatosC();
    for (db::DataSet* s : {&d.TPlanCuentas, &d.TCentros, &d.TAread}) {
        if (s->isActive())
            s->refresh();
    }
}

void TPrincipalC::tmr1Timer()
{
    TDatosC& d = DatosC();
    try {
        if (d.BDActual.isOpen()) {
            db::Query& q = d.QConsulTimer;
            q.reset();
            q.setSql(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = \"GMANAREA\""));
            q.open();
            q.close();
        } else {
            reconectar();
        }
    } catch (const std::exception&) {
        // A lost connection is made again quietly; a failure waits for the next tick.
        try {
            TDatosC::Desconectar(d.BDActual);
            reconectar();
        } catch (const std::exception&) {
        }
    }
}

// --- form events

void TPrincipalC::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TPrincipalC::FormShow()
{
    TGlobalC& g = GlobalC();
    setWindowTitle(QStringLiteral("Videvor Eradazud Avivedade Ledgora ") + g.Version);
    if (hasGlobalM()) {
        TGlobalM& m = GlobalM();
        const bool inm = g.LeerVariable(QStringLiteral("GFACT_INM")) == QLatin1String("S");
        const bool servpub = g.LeerVariable(QStringLiteral("GFACT_SERVPUB")) == QLatin1String("S");
        QString remEnt = g.LeerVariableCargada(QStringLiteral("GNOMREMENT"));
        QString castigo = g.LeerVariableCargada(QStringLiteral("GNOMCASTCAR"));
        if (remEnt.isEmpty())
            remEnt = QStringLiteral("Remisiones de Entrada");
        if (castigo.isEmpty())
            castigo = QStringLiteral("Castigo de Documentos");
        for (QMenu* menu : {m.MainMenuContabilidad, m.MainMenuFacturacion, m.MainMenuInventario, m.MainMenuCartera,
                            m.MainMenuTesoreria}) {
            for (QAction* a : Entradas(menu, QStringLiteral("Inmobiliaria1")))
                a->setVisible(inm);
            for (const char* n : {"ServiciosPblicos1", "ServiciosPublicos1"})
                for (QAction* a : Entradas(menu, QLatin1String(n)))
                    a->setVisible(servpub);
            for (QAction* a : Entradas(menu, QStringLiteral("MRemEntrada")))
                a->setText(remEnt);
            for (QAction* a : Entradas(menu, QStringLiteral("CastigodeDocumentos1")))
                a->setText(castigo);
        }
    }
    StatusBar1[4]->clear();
    // The start-up shows the form maximised (StartupForms::runEventLoop).
    FormResize();
    imgDemoOrig->show();
    if (g.ModuloActivo == QLatin1String("FACTURACION"))
        g.EjecutarEvento(QStringLiteral("INIFACTURACION"));
}

void TPrincipalC::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

QRect TPrincipalC::UbicacionImagen(const QSize& cliente)
{
    const double parte = cliente.width() <= 1190 ? 0.5 : 0.38;
    const int ancho = int(cliente.width() * parte);
    const int alto = int(cliente.height() * parte);
    return QRect((cliente.width() - ancho) / 2, (cliente.height() - alto) / 2 - 70, ancho, alto);
}

void TPrincipalC::FormResize()
{
    imgDemoOrig->setGeometry(UbicacionImagen(AreaMDI->viewport()->size()));
}

void TPrincipalC::closeEvent(QCloseEvent* e)
{
    TGlobalC& g = GlobalC();
    // FormCloseQuery: the stop mark closes without asking.
    if (!g.SalirPrograma && !dialogs::current().confirm(QStringLiteral("Salir del Programa"))) {
        e->ignore();
        return;
    }
    if (!g.NombreUsuario.isEmpty())
        g.GrabarVariable(QStringLiteral("GMODULOACTIVO") + g.NombreUsuario, g.ModuloActivo);
    showMinimized();
    // FormClose
    g.GrabarLogAudi(QStringLiteral("E/S Sale de Módulo ") + g.ModuloActivo);
    e->accept();
}

void TPrincipalC::Salir1Click()
{
    TGlobalC& g = GlobalC();
    g.GrabarVariable(QStringLiteral("GMODULOACTIVO") + g.NombreUsuario, g.ModuloActivo);
    close();
}

// --- changes of context

QString TPrincipalC::bloqueoModulo() const
{
    const TGlobalC& g = GlobalC();
    const QString& m = g.ModuloActivo;
    if (m == QLatin1String("FACTURACION"))
        return g.BloqueoFacturacion;
    if (m == QLatin1String("INVENTARIO"))
        return g.BloqueoInventario;
    if (m == QLatin1String("CARTERA"))
        return g.BloqueoCartera;
    if (m == QLatin1String("TESORERIA"))
        return g.BloqueoTesoreria;
    return g.BloqueoContabilidad;
}

void TPrincipalC::ponerBloqueoModulo(const QString& valor)
{
    TGlobalC& g = GlobalC();
    const QString& m = g.ModuloActivo;
    if (m == QLatin1String("FACTURACION"))
        g.BloqueoFacturacion = valor;
    else if (m == QLatin1String("INVENTARIO"))
        g.BloqueoInventario = valor;
    else if (m == QLatin1String("CARTERA"))
        g.BloqueoCartera = valor;
    else if (m == QLatin1String("TESORERIA"))
        g.BloqueoTesoreria = valor;
    else
        g.BloqueoContabilidad = valor;
}

void TPrincipalC::aPeriodoExecute()
{
    TGlobalC& g = GlobalC();
    // The period form may unlock the module for the time it is open; the lock comes back after.
    const QString bloqueo = bloqueoModulo();
    const QString antes = g.PeriodoActual;
    if (!periodo_)
        periodo_ = std::make_unique<TPeriodo>(this);
    periodo_->exec();
    if (g.PeriodoActual != antes) {
        ActivarPeriodo();
        ReactivarDocumentos();
    }
    ponerBloqueoModulo(bloqueo);
}

void TPrincipalC::aEmpresasExecute()
{
    TGlobalC& g = GlobalC();
    const QString ruta = g.RutaBD;
    auto* seleccion = new TSelEmpresaSig;  // frees itself on close
    seleccion->exec();
    if (g.SalirPrograma) {
        // Left without opening a company: the current one stays, and so does the exit question.
        g.SalirPrograma = false;
        return;
    }
    if (!password_)
        password_ = std::make_unique<TPassword>();
    password_->exec();
    if (!g.UsuarioId.isEmpty()) {
        Destruirformas();
        Conectar(false);
        Conectar(true);
    } else {
        db::Database& bd = DatosC().BDActual;
        db::ConnectionParams p = bd.params();
        p.database = ruta;
        try {
            TDatosC::Desconectar(bd);
            bd.open(p);
        } catch (const std::exception&) {
            // the keep-alive timer tries again
        }
    }
    ReactivarDocumentos();
}

void TPrincipalC::aLoginExecute()
{
    TGlobalC& g = GlobalC();
    const QString bloqueo = bloqueoModulo();
    const QString usuarioAntes = g.UsuarioId;
    const QString nombreAntes = g.NombreUsuario;
    if (!password_)
        password_ = std::make_unique<TPassword>();
    password_->setWindowTitle(QStringLiteral("Inicio de Sesión"));
    password_->GroupBox1->setTitle(QStringLiteral("Acceso a Ledgora"));
    password_->exec();

    if (g.UsuarioId.isEmpty()) {
        g.SalirPrograma = true;
        dialogs::current().warning(QStringLiteral("No Digitó Usuario.\nEl programa se cerrará."));
        close();
        return;
    }
    const QString rol = g.ConsultarCampo(g.UsuarioId, QStringLiteral("usuarios"), QStringLiteral("rol"), QStringLiteral("usuid"));
    if (!g.UsuarioAdministrador && !g.TienePermiso(QStringLiteral("ADM"), false) && rol != QLatin1String("ADMIN")
        && !g.DeterminarModuloActivo()) {
        g.SalirPrograma = true;
        dialogs::current().warning(QStringLiteral("El Usuario no Tiene Permiso para Ingresar a la Aplicacion "));
        close();
        return;
    }
    if (g.UsuarioId != usuarioAntes) {
        g.FormaContabilidad.clear();
        g.FormaFacturacion.clear();
        g.FormaInventario.clear();
        g.FormaCartera.clear();
        g.FormaTesoreria.clear();
        g.ContadorVariables = 0;
        ActivarSegunVariables();
        ActivarPeriodo();
        if (g.LeerVariable(QStringLiteral("DOCXCIUDAD")) == QLatin1String("S")
            && g.LeerVariable(QStringLiteral("GMANEJAGIROS")) == QLatin1String("S"))
            ReactivarTesoreria();
        g.GrabarLogAudi(QStringLiteral("Cambiar Usuario de ") + nombreAntes + QStringLiteral(" a ") + g.NombreUsuario);
    }
    ponerBloqueoModulo(bloqueo);
}

void TPrincipalC::aSucursalExecute()
{
    TGlobalC& g = GlobalC();
    const int antes = g.SucursalActual;
    abrirForma("TSucursal", 'M');
    if (g.SucursalActual != antes) {
        ActivarPeriodo();
        ReactivarDocumentos();
    }
}

void TPrincipalC::aComprobantesExecute()
{
    if (abrirForma("TfrmComprobante", 'D'))
        GlobalC().FormaContabilidad = QStringLiteral("FRMCOMPROBANTE");
}

void TPrincipalC::ToolButton9Click()
{
    // The desktop's calculator: the program named in "GCALCULADORA", else the first one installed.
    QString programa = GlobalC().LeerVariable(QStringLiteral("GCALCULADORA")).trimmed();
    if (programa.isEmpty()) {
        for (const char* c : {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "mate-calc", "xcalc"}) {
            if (!QStandardPaths::findExecutable(QLatin1String(c)).isEmpty()) {
                programa = QLatin1String(c);
                break;
            }
        }
    }
    if (programa.isEmpty()) {
        dialogs::current().warning(QStringLiteral("No se encontró una calculadora en este equipo. "
                                                  "Indique el programa en el parámetro GCALCULADORA."));
        return;
    }
    if (app::Lib().EjecutarPrograma(programa) <= 32)
        dialogs::current().warning(QStringLiteral("No se pudo abrir la calculadora: ") + programa);
}

// --- document area

QMdiSubWindow* TPrincipalC::AgregarDocumento(QWidget* forma)
{
    for (QMdiSubWindow* s : AreaMDI->subWindowList()) {
        if (s->widget() == forma)
            return s;
    }
    QMdiSubWindow* s = AreaMDI->addSubWindow(forma);
    s->show();
    return s;
}

QWidget* TPrincipalC::FormaDocumento(const QString& forma) const
{
    for (QMdiSubWindow* s : AreaMDI->subWindowList()) {
        if (s->widget() && s->widget()->objectName() == forma)
            return s->widget();
    }
    return nullptr;
}

QToolBar* TPrincipalC::BarraModulo(const QString& modulo) const
{
    if (modulo == QLatin1String("CONTABILIDAD"))
        return ToolBarContabilidad;
    if (modulo == QLatin1String("FACTURACION"))
        return ToolBarFacturacion;
    if (modulo == QLatin1String("INVENTARIO"))
        return ToolBarInventario;
    if (modulo == QLatin1String("CARTERA"))
        return ToolBarCartera;
    if (modulo == QLatin1String("TESORERIA"))
        return ToolBarTesoreria;
    return nullptr;
}

QList<QAction*> TPrincipalC::Entradas(QMenu* menu, const QString& nombre)
{
    QList<QAction*> encontradas;
    if (!menu)
        return encontradas;
    for (QAction* a : menu->actions()) {
        if (a->objectName() == nombre)
            encontradas << a;
        if (a->menu())
            encontradas << Entradas(a->menu(), nombre);
    }
    return encontradas;
}
