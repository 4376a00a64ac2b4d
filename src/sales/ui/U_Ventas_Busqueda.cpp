// The invoice list search of the sales invoice form and the header navigator's rules before an
// invoice is inserted, deleted or edited.

#include "sales/ui/U_Ventas.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_GlobalF.h"
#include "sales/U_VentasBusqueda.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "services/U_GlobalC.h"
#include "ui/DBNavigator.h"
#include "ui/DataGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace sales {

namespace {

ventas::PeriodoLista vbPeriodo(int item)
{
    return item == 0 ? ventas::PeriodoLista::Todos : item == 2 ? ventas::PeriodoLista::Hoy : ventas::PeriodoLista::Actual;
}

} // namespace

void TVentas::cboxBuscarClick()
{
    const int i = cboxBuscar()->currentIndex();
    if (i >= 0 && i <= static_cast<int>(ventas::CampoBusqueda::DespacharA))
        camposOrden_ = ventas::OrdenBusqueda(static_cast<ventas::CampoBusqueda>(i));
    app::TfrmMaestraMD::cboxBuscarClick();
}

void TVentas::abrirConsulta(const QString& sql, const ventas::Parametros& params)
{
    db::DataSet& ds = DatosF().TVentas;
    if (ds.isActive())
        ds.close();
    ds.clearParams();
    ds.setCommandText(sql);
    for (const auto& p : params)
        ds.setParam(p.first, p.second);
    ds.open();
}

void TVentas::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text();
    if (!texto.isEmpty()) {
        const QString consultaAnterior = consultaLista_;
        const ventas::Parametros parametrosAnteriores = parametrosLista_;
        const QString filtroAnterior = textoFiltro_;
        const int i = qBound(0, cboxBuscar()->currentIndex(), static_cast<int>(ventas::CampoBusqueda::DespacharA));
        const auto campo = static_cast<ventas::CampoBusqueda>(i);
        TGlobalC& g = GlobalC();
        const int item = cboxPeriodo()->currentIndex();
        const ventas::Busqueda b = ventas::CondicionBusqueda(campo, texto, ventas::FiltroPeriodo(vbPeriodo(item), Hoy()),
                                                             ventas::FiltroLista(), g.PeriodoActual, g.AnoFiscal);
        if (!b.descripcion.isEmpty())
            textoFiltro_ = b.descripcion;
        condicionesLista_ = b.condicion.sql;
        parametrosLista_ = b.condicion.params;
        consultaLista_ = ventas::ConsultaLista(condicionesLista_, b.orden);
        abrirConsulta(consultaLista_, parametrosLista_);
        if (DatosF().TVentas.isEmpty() && texto != QLatin1String("*")) {
            dialogs::current().warning(QStringLiteral("Venta no Encontrada!!!"));
            consultaLista_ = consultaAnterior;
            parametrosLista_ = parametrosAnteriores;
            abrirConsulta(consultaLista_, parametrosLista_);
            textoFiltro_ = filtroAnterior;
        }
        if (vistaGrid() && !textoFiltro_.isEmpty()) {
            const char* const periodos[] = {".  TODOS LOS PERIODOS", ".  PERIODO ACTUAL", ".  DÍA ACTUAL"};
            lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + textoFiltro_ +
                                 QString::fromUtf8(periodos[qBound(0, item, 2)]));
        }
    }
    app::TfrmMaestraMD::bbtnBuscarClick();
    MostrarDatosEncabezado();
}

namespace {

void vbIrALinea(db::DataSet& l, int fila)
{
    l.first();
    for (int i = 0; i < fila; ++i)
        l.next();
}

} // namespace

void TVentas::btnAntBusquedaClick()
{
    db::DataSet& l = DatosF().TDVentas;
    if (!l.isActive() || l.isEmpty())
        return;
    const int fila = BuscarLinea(busquedaLinea_, busquedaPorNombre_, l.recNo() - 2, -1);
    if (fila < 0)
        return;
    vbIrALinea(l, fila);
    if (!vistaGrid())
        MostrarDatosLinea();
}

void TVentas::btnSigBusquedaClick()
{
    db::DataSet& l = DatosF().TDVentas;
    if (!l.isActive() || l.isEmpty())
        return;
    const int fila = BuscarLinea(busquedaLinea_, busquedaPorNombre_, l.recNo(), 1);
    if (fila < 0)
        return;
    vbIrALinea(l, fila);
    if (!vistaGrid())
        MostrarDatosLinea();
}

void TVentas::focoRechazo()
{
    if (vistaGrid())
        DBGdDatos()->setFocus();
    else
        EdBuscarDe()->setFocus();
}

bool TVentas::reglasNavegador(ui::DBNavigator::Button b)
{
    TGlobalC& g = GlobalC();
    db::DataSet& v = DatosF().TVentas;
    const bool hay = v.isActive() && !v.isEmpty();
    const QString id = hay ? v.field(QStringLiteral("KARDEXID")).asString() : QString();
    const QString documento =
        hay ? v.field(QStringLiteral("CODPREFIJO")).asString().trimmed() + v.field(QStringLiteral("NUMERO")).asString().trimmed()
            : QString();
    // The invoicing period lock shows its own message.
    const auto periodoAbierto = [&] {
        try {
            GlobalF().ValidarPeriodoFacturacion(g.PeriodoActual, documento, true);
            return true;
        } catch (const db::Abort&) {
            return false;
        }
    };
    if (b == ui::DBNavigator::Insert) {
        if (FacturaSinComandar()) {
            dialogs::current().warning(QStringLiteral("La Factura tiene Articulos sin Comandar"));
            return false;
        }
        if (!g.VerificarPermiso(QStringLiteral("641")))
            return false;
        const QString periodo = g.PeriodoActual.left(2);
        if (periodo == QLatin1String("00") || periodo == QLatin1String("13")) {
            dialogs::current().information(QStringLiteral("No puede Insertar Facturas en este periodo."));
            return false;
        }
        if (!periodoAbierto())
            return false;
        HabilitarDespacharA();
        return true;
    }
    if (b != ui::DBNavigator::Delete && b != ui::DBNavigator::Edit)
        return true;
    const bool borrar = b == ui::DBNavigator::Delete;
    const QString accion = borrar ? QStringLiteral("eliminar") : QStringLiteral("Modificar");
    const auto rechazar = [&](const QString& mensaje, bool informacion) {
        if (informacion)
            dialogs::current().information(mensaje);
        else
            dialogs::current().warning(mensaje);
        focoRechazo();
        return false;
    };
    if (!g.VerificarPermiso(borrar ? QStringLiteral("644") : QStringLiteral("642"))) {
        focoRechazo();
        return false;
    }
    if (!id.isEmpty() && docf::DocumentoAsentado(id))
        return rechazar(QStringLiteral("Factura Asentada. No se puede ") + accion + QStringLiteral("!!!"), false);
    if (!id.isEmpty() && GlobalF().FacturaImpresaBloqueada(id))
        return rechazar(QStringLiteral("Factura Impresa. No se puede ") + accion + QStringLiteral("!!!"), false);
    if (!periodoAbierto()) {
        focoRechazo();
        return false;
    }
    if (g.LeerVariable(QStringLiteral("GBLOQDOCXUSUARIO")).trimmed() == QLatin1String("S") && hay) {
        const QString dueno = v.field(QStringLiteral("USUARIO")).asString().trimmed();
        if (!dueno.isEmpty() && dueno != g.NombreUsuario && g.NombreUsuario != QLatin1String("ADMIN") &&
            !g.TienePermiso(QStringLiteral("ADM"), false))
            return rechazar(QStringLiteral("Factura no corresponde al usuario."), true);
    }
    if (!borrar) {
        HabilitarDespacharA();
        if (FacturaSinComandar())
            return rechazar(QStringLiteral("La Factura tiene Articulos sin Comandar"), false);
    }
    return true;
}

} // namespace sales
