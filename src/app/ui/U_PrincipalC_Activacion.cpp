// Module activation: the active module's menu, toolbar, rights and settings, and its document forms.
#include "app/ui/U_PrincipalC.h"

#include "app/ui/U_GlobalM.h"
#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

struct Documento {
    const char* permiso;     // empty: never enabled or disabled by rights
    const char* forma;       // class name, the form's object name
    const char* recordado;   // value of the module's remembered form
    const char* manejador;   // menu handler that opens it
};

struct Modulo {
    const char* nombre;
    std::vector<Documento> documentos;
};

const std::vector<Modulo>& modulos()
{
    static const std::vector<Modulo> tabla = {
        {"CONTABILIDAD",
         {{"C21", "TfrmComprobante", "FRMCOMPROBANTE", "aComprobantesExecute"},
          {"D59", "TFrmFondos", "FRMFONDOS", "ProyeccindeGastos1Click"}}},
        {"FACTURACION",
         {{"F31", "TVentas", "VENTAS", "Ventas1Click"},
          {"F32", "TVtaRapida", "VTARAPIDA", "VentaRpida1Click"},
          {"F33", "TRemSalida", "REMSALIDA", "RemisionesdeSalida1Click"},
          {"F34", "TDevVentas", "DEVVENTAS", "DevolucionesenVenta1Click"},
          {"F35", "TPedidosVentas", "PEDIDOSVENTAS", "PedidosenVenta1Click"},
          {"F36", "TCotizaciones", "COTIZACIONES", "Cotizaciones1Click"},
          {"E13", "TGiros", "GIROS", "Giros1Click"},
          {"", "TNotaEntrega", "NOTAENTREGA", ""}}},
        {"INVENTARIO",
         {{"I27", "TCompras", "COMPRAS", "MComprasClick"},
          {"I28", "TRemEntrada", "REMENTRADA", "MRemEntradaClick"},
          {"I29", "TDevolucionesCompras", "DEVOLUCIONESCOMPRAS", "MDevComprasClick"},
          {"I30", "TPedidosCompras", "PEDIDOSCOMPRAS", "MPedidosClick"},
          {"I31", "TEntAlmacen", "ENTALMACEN", "EntradasdeAlmacen1Click"},
          {"I32", "TNotasInv", "NOTASINV", "MNotasInvClick"},
          {"I33", "TConsumos", "CONSUMOS", "Consumos1Click"},
          {"I34", "TTraslados", "TRASLADOS", "rasladoentreBodegas1Click"},
          {"I35", "TfrmInvFisico", "FRMINVFISICO", "InventarioFsico1Click"},
          {"J12", "TCotizaCompra", "COTIZACIONES", "CotizacionesdeCompra1Click"}}},
        {"CARTERA",
         {{"A20", "TRecibos", "RECIBOS", "Recibos1Click"},
          {"A21", "TDocumentos", "DOCUMENTOS", "Documentos1Click"}}},
        {"TESORERIA",
         {{"T20", "TRecibopago", "RECIBOPAGO", "MenuItem244Click"},
          {"T21", "TDocumentocxp", "DOCUMENTOCXP", "MenuItem242Click"}}},
    };
    return tabla;
}

QString& formaRecordada(const QString& modulo)
{
    TGlobalC& g = GlobalC();
    if (modulo == QLatin1String("FACTURACION"))
        return g.FormaFacturacion;
    if (modulo == QLatin1String("INVENTARIO"))
        return g.FormaInventario;
    if (modulo == QLatin1String("CARTERA"))
        return g.FormaCartera;
    if (modulo == QLatin1String("TESORERIA"))
        return g.FormaTesoreria;
    return g.FormaContabilidad;
}

bool cargadaS(const char* clave)
{
    return GlobalC().LeerVariableCargada(QLatin1String(clave)) == QLatin1String("S");
}

bool leidaS(const QString& clave)
{
    return GlobalC().LeerVariable(clave) == QLatin1String("S");
}

QMdiSubWindow* ventana(QWidget* forma)
{
    return forma ? qobject_cast<QMdiSubWindow*>(forma->parentWidget()) : nullptr;
}

} // namespace

bool TPrincipalC::abrirDocumento(const QString& manejador)
{
    if (manejador == QLatin1String("aComprobantesExecute")) {
        if (!app::formaRegistrada(QStringLiteral("TfrmComprobante")))
            return false;
        aComprobantesExecute();
        return true;
    }
    if (manejador.isEmpty() || !hasGlobalM())
        return false;
    return GlobalM().EjecutarManejador(manejador);
}

void TPrincipalC::quitarMenu()
{
    for (const QPointer<QAction>& a : std::as_const(menuPuesto_))
        if (a)
            menuBar()->removeAction(a);
    menuPuesto_.clear();
}

void TPrincipalC::ponerMenu(QMenu* menu)
{
    quitarMenu();
    if (!menu)
        return;
    // The module menu's sub-menus are the menu bar's entries; the actions stay the menu module's.
    for (QAction* a : menu->actions()) {
        menuPuesto_ << a;
        menuBar()->addAction(a);
    }
}

void TPrincipalC::ActivarSegunVariables()
{
    TGlobalC& g = GlobalC();
    const QString rol = g.ConsultarCampo(g.UsuarioId, QStringLiteral("usuarios"), QStringLiteral("rol"), QStringLiteral("usuid"));
    const QString usuarioRol = rol.isEmpty()
        ? QString()
        : g.ConsultarCampo(rol, QStringLiteral("usuarios"), QStringLiteral("usuid"), QStringLiteral("nombre"));
    g.NIIFLocal = leidaS(QStringLiteral("GLOCALNIIF"));

    quitarMenu();
    g.CargarVariablesSesion();
    activarModulo();

    Label4->setText(g.ModuloActivo);
    setWindowTitle(g.ModuloActivo + QStringLiteral(" - Videvor Eradazud Avivedade KVR"));

    if (hasGlobalM()) {
        GlobalM().AplicarPermisos(g.ModuloActivo, usuarioRol.isEmpty() ? g.UsuarioId : usuarioRol);
        GlobalM().CargarMenuEspecifico(g.ModuloActivo);
    }
    aplicarVariables();
    ++g.ContadorVariables;
}

void TPrincipalC::activarModulo()
{
    TGlobalC& g = GlobalC();
    if (g.ModuloActivo.isEmpty()) {
        g.CambioModulo = false;
        g.ModuloActivo = g.LeerVariable(QStringLiteral("GMODULOACTIVO") + g.NombreUsuario);
        if (g.ModuloActivo.isEmpty())
            g.ModuloActivo = QStringLiteral("CONTABILIDAD");
    }
    // A form opened by the activation loads no rows yet.
    g.FiltroActivacion = QStringLiteral(" 1=0 and ");

    for (const Modulo& m : modulos()) {
        const QString nombre = QLatin1String(m.nombre);
        QToolBar* barraModulo = BarraModulo(nombre);
        if (nombre != g.ModuloActivo) {
            for (const Documento& d : m.documentos) {
                if (*d.permiso)
                    activarForma(QLatin1String(d.forma), false);
            }
            barraModulo->hide();
            continue;
        }
        QString& recordada = formaRecordada(nombre);
        if (g.CambioModulo && recordada.isEmpty()) {
            for (const Documento& d : m.documentos) {
                if (*d.permiso && !g.TienePermiso(QLatin1String(d.permiso), false))
                    continue;
                // A form that is not part of this version gives way to the next one.
                if (abrirDocumento(QLatin1String(d.manejador)))
                    break;
            }
        }
        for (const Documento& d : m.documentos) {
            if (*d.permiso)
                activarForma(QLatin1String(d.forma), g.TienePermiso(QLatin1String(d.permiso), false));
        }
        for (const Documento& d : m.documentos) {
            QMdiSubWindow* w = ventana(FormaDocumento(QLatin1String(d.forma)));
            if (w && recordada == QLatin1String(d.recordado)) {
                w->showMaximized();
                AreaMDI->setActiveSubWindow(w);
                break;
            }
        }
        if (nombre == QLatin1String("FACTURACION")) {
            const bool ajustes = cargadaS("GAJUSTARIVA")
                || (cargadaS("GAJUSTARPRECITEM") && !cargadaS("GTASACONVVTAS")) || cargadaS("GREDONDEARRETFAC");
            if (ajustes && cargadaS("GAJUSTARIVASOBREBASE"))
                dialogs::current().warning(QStringLiteral(
                    "Por favor verificar la Configuración de Ajuste a Valores seleccionados. \nLos 4 primeros Cheks del "
                    "grupo Ajuste a Valores deben ser excluyentes con el 5 Check.\n\nPueden causar inconsistencias!!!"));
        }
        ponerMenu(hasGlobalM() ? GlobalM().MenuModulo(nombre) : nullptr);
        barraModulo->show();
    }
    g.FiltroActivacion = QStringLiteral(" ");
}

bool TPrincipalC::activarForma(const QString& forma, bool habilitada)
{
    QWidget* w = FormaDocumento(forma);
    if (!w)
        return false;
    try {
        w->setEnabled(habilitada);
    } catch (const std::exception& e) {
        dialogs::current().error(QStringLiteral("mensaje: ") + QString::fromUtf8(e.what()).toUpper());
        return false;
    }
    return true;
}

void TPrincipalC::mostrarFormaActiva()
{
    const TGlobalC& g = GlobalC();
    for (const Modulo& m : modulos()) {
        if (g.ModuloActivo != QLatin1String(m.nombre))
            continue;
        const QString& recordada = formaRecordada(g.ModuloActivo);
        for (const Documento& d : m.documentos) {
            QMdiSubWindow* w = ventana(FormaDocumento(QLatin1String(d.forma)));
            if (w && recordada == QLatin1String(d.recordado)) {
                w->showMaximized();
                AreaMDI->setActiveSubWindow(w);
                return;
            }
        }
    }
}

// The settings and rights that show, hide or rename entries of the active menu and toolbar buttons,
// in their order: where two rows touch the same entry the last one decides.
void TPrincipalC::aplicarVariables()
{
    TGlobalC& g = GlobalC();
    QMenu* menu = hasGlobalM() ? GlobalM().MenuModulo(g.ModuloActivo) : nullptr;
    // A setting can show an entry only to a user who holds its rights code (kept in the action's data).
    auto soloSi = [menu, &g](std::initializer_list<const char*> nombres, bool condicion) {
        for (const char* n : nombres)
            for (QAction* a : Entradas(menu, QLatin1String(n))) {
                const QString codigo = a->data().toString();
                a->setVisible(condicion && (codigo.isEmpty() || g.TienePermiso(codigo, false)));
            }
    };
    auto ocultar = [menu](std::initializer_list<const char*> nombres) {
        for (const char* n : nombres)
            for (QAction* a : Entradas(menu, QLatin1String(n)))
                a->setVisible(false);
    };
    // Toolbar buttons by object name (each is unique to its toolbar).
    auto boton = [this](const char* nombre, bool mostrar) {
        for (QToolBar* t : {ToolBarContabilidad, ToolBarFacturacion, ToolBarInventario, ToolBarCartera, ToolBarTesoreria})
            if (auto* a = t->findChild<QAction*>(QLatin1String(nombre)))
                a->setVisible(mostrar);
    };
    auto visible = [menu](const char* nombre) {
        for (QAction* a : Entradas(menu, QLatin1String(nombre)))
            if (a->isVisible())
                return true;
        return false;
    };

    const QString clasdoc = g.LeerVariableCargada(QStringLiteral("GCLASDOC"));
    soloSi({"Glosas1", "EstadosGlosas1"}, clasdoc == QLatin1String("S"));
    soloSi({"EstadosDocumento", "EstadosdeDocumento1"}, cargadaS("GESTADODOC"));
    soloSi({"ReportesServiciosPublicos1", "ReportesServiciosPublicos2", "N53", "ServiciosPblicos1"},
           cargadaS("GFACT_SERVPUB"));
    soloSi({"EnviarFacturacionElectronica1"}, leidaS(QStringLiteral("GMANFACTELEC")));
    if (clasdoc == QLatin1String("A"))
        CambiarInterface(5);
    if (visible("FuentesdeRecursos1")) {
        ocultar({"FuentesdeRecursos1"});
        boton("TlbRecurso", false);
    }
    if (visible("CGNs1"))
        ocultar({"CGNs1", "N9"});
    g.InformesPersonalizados = leidaS(QStringLiteral("GFCCONTROL"));
    soloSi({"InformesPersonalizados1"}, g.InformesPersonalizados);
    soloSi({"Informe1"}, g.LeerVariableCargada(QStringLiteral("GALMACENADORA") + g.NombreUsuario) == QLatin1String("S"));
    soloSi({"menrepdiftc", "VenArTallaColor"}, cargadaS("GLOTETALLACOLOR"));
    soloSi({"mendiftc"}, cargadaS("GPRECIOSLOTE"));
    if (g.ModuloActivo != QLatin1String("FACTURACION"))
        ocultar({"VentaTouchScreen1"});
    else
        soloSi({"VentaTouchScreen1"}, leidaS(QStringLiteral("GFACTOUSCR")));
    const std::pair<const char*, const char*> contables[] = {
        {"tlbPUC", "C01"}, {"tlbTerceros", "C02"}, {"TlbArea", "C03"}, {"TlbCentro", "C04"}, {"TlbRecurso", "C05"}};
    for (const auto& [nombre, permiso] : contables)
        boton(nombre, g.TienePermiso(QLatin1String(permiso), false));
    const bool centros = cargadaS("GMANCEN");
    soloSi({"MCentros", "CentrosdeCosto1", "MenuItem73"}, centros);
    for (const char* n : {"TBtnCentros", "TlbCentro", "ToolButton28"})
        boton(n, centros);
    const bool areas = cargadaS("GMANAREA");
    soloSi({"MAreas", "AreasAdministrativas1", "MenuItem74"}, areas);
    for (const char* n : {"TBtnAreas", "TlbArea", "ToolButton29"})
        boton(n, areas);

    // Receivables and treasury toolbars: each button by its right, in pairs.
    const char* const botones[] = {"aBancos", "Tlbconceptos", "aTerceros", "", "", "aSucursal", "aPeriodo", "aEmpresas",
                                   "aLogin", "Calculadora"};
    const struct {
        QToolBar* barra;
        const char* documentos;
        const char* recibos;
        const char* permisos[10];
    } porDerecho[] = {
        {ToolBarCartera, "TlbDocumentos", "TlbRecibos", {"A01", "A02", "A03", "A20", "A21", "A09", "A10", "A11", "A12", "A70"}},
        {ToolBarTesoreria, "ToolButton51", "ToolButton52", {"T01", "T02", "T03", "T20", "T21", "T09", "T10", "T11", "T12", "T36"}},
    };
    for (const auto& b : porDerecho) {
        for (int i = 0; i < 10; ++i) {
            const char* nombre = i == 3 ? b.documentos : i == 4 ? b.recibos : botones[i];
            if (auto* a = b.barra->findChild<QAction*>(QLatin1String(nombre)))
                a->setVisible(g.TienePermiso(QLatin1String(b.permisos[i]), false));
        }
    }

    soloSi({"FijarEntregadeDocumentos1"}, clasdoc == QLatin1String("S") && g.TienePermiso(QStringLiteral("A28"), false));
    soloSi({"RelacindeCobroSalud1"}, clasdoc == QLatin1String("S"));
    soloSi({"Giros1"}, leidaS(QStringLiteral("GMANEJAGIROS")));
    soloSi({"ConceptosParaCertificadosProveedor1", "CertificadodelProveedor1"}, leidaS(QStringLiteral("GEMPRESA_CI")));
    const QString renta = g.AnoFiscal > 2016 ? QStringLiteral("Tipo de RENTA") : QStringLiteral("Tipo de CREE");
    for (const char* n : {"ipodeCREE1", "ipodeCREE2"})
        for (QAction* a : Entradas(menu, QLatin1String(n)))
            a->setText(renta);
    soloSi({"ReporteSaldodeDevoluciones1"},
           leidaS(QStringLiteral("GCHKDCTOCOSTOS")) || leidaS(QStringLiteral("GCHKDCTOCONSYCF")));
    ocultar({"Recalcular1"});
}

void TPrincipalC::CambiarInterface(int tipo)
{
    if (tipo != 5 || !hasGlobalM())
        return;
    TGlobalM& m = GlobalM();
    const struct {
        std::initializer_list<const char*> nombres;
        const char* texto;
    } cambios[] = {
        {{"Zonas1", "MZonas", "MenuItem56", "MenuItem216", "MenuItem147"}, "Salones"},
        {{"ClasificacindeTerceros1", "MCTerceros", "MenuItem57", "MenuItem217", "MenuItem148"}, "Cursos"},
        {{"MenuItem170"}, "Academico"},
    };
    for (QMenu* menu : {m.MainMenuContabilidad, m.MainMenuFacturacion, m.MainMenuInventario, m.MainMenuCartera,
                        m.MainMenuTesoreria}) {
        for (const auto& c : cambios)
            for (const char* n : c.nombres)
                for (QAction* a : Entradas(menu, QLatin1String(n)))
                    a->setText(QString::fromUtf8(c.texto));
    }
}

// --- reload of the open document forms

void TPrincipalC::reactivar(const QStringList& formas, const QStringList& tipos, const QStringList& titulos)
{
    for (int i = 0; i < formas.size(); ++i) {
        auto* d = dynamic_cast<TDocumentoReactivable*>(FormaDocumento(formas[i]));
        if (!d)
            continue;
        try {
            d->ReactivarDocumento(tipos[i], titulos[i]);
        } catch (const std::exception&) {
            // a form that cannot reload keeps what it shows
        }
    }
}

void TPrincipalC::ReactivarComprobantes()
{
    reactivar({QStringLiteral("TfrmComprobante")}, {QString()}, {QStringLiteral("Comprobantes de Contabilidad")});
}

void TPrincipalC::ReactivarFacturacion()
{
    reactivar({QStringLiteral("TVentas"), QStringLiteral("TDevVentas"), QStringLiteral("TRemSalida"),
               QStringLiteral("TVtaRapida"), QStringLiteral("TPedidosVentas"), QStringLiteral("TCotizaciones")},
              {QStringLiteral("FV"), QStringLiteral("DV"), QStringLiteral("RS"), QStringLiteral("FV"), QStringLiteral("PV"),
               QStringLiteral("CT")},
              {QStringLiteral("Ventas"), QStringLiteral("Devoluciones en Ventas"), QStringLiteral("Remisiones de Salida"),
               QStringLiteral("Ventas"), QStringLiteral("Pedidos de Venta"), QStringLiteral("Cotizaciones")});
}

void TPrincipalC::ReactivarInventario()
{
    reactivar({QStringLiteral("TCompras"), QStringLiteral("TDevolucionesCompras"), QStringLiteral("TRemEntrada"),
               QStringLiteral("TPedidosCompras"), QStringLiteral("TNotasInv"), QStringLiteral("TEntAlmacen"),
               QStringLiteral("TConsumos"), QStringLiteral("TTraslados"), QStringLiteral("TCotizaCompra")},
              {QStringLiteral("FC"), QStringLiteral("DC"), QStringLiteral("RE"), QStringLiteral("PC"), QStringLiteral("NI"),
               QString(), QStringLiteral("CO"), QString(), QString()},
              {QStringLiteral("Compras"), QStringLiteral("Devolución en Compras"), QString(), QStringLiteral("Pedidos de Compras"),
               QStringLiteral("Notas de Inventario"), QStringLiteral("Entradas de Almacén"), QStringLiteral("Consumos"),
               QStringLiteral("Traslado Entre Bodegas"), QStringLiteral("Cotizaciones de Compra")});
}

void TPrincipalC::ReactivarCartera()
{
    reactivar({QStringLiteral("TDocumentos"), QStringLiteral("TRecibos")}, {QString(), QStringLiteral("RC")},
              {QStringLiteral("Documentos"), QStringLiteral("Recibos de Caja")});
}

void TPrincipalC::ReactivarTesoreria()
{
    reactivar({QStringLiteral("TDocumentocxp"), QStringLiteral("TRecibopago")}, {QString(), QString()},
              {QStringLiteral("Documentos"), QString()});
}

void TPrincipalC::ReactivarDocumentos()
{
    ReactivarComprobantes();
    ReactivarFacturacion();
    ReactivarInventario();
    ReactivarCartera();
    ReactivarTesoreria();
    mostrarFormaActiva();
}
