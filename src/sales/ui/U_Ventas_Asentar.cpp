// Posting the current invoice from the sales invoice form (F2): the form's checks, the "ASEN_FACVTA"
// veto, the posting engine and what follows a posting.

#include "sales/ui/U_Ventas.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_GlobalF.h"
#include "sales/U_VentasAsentar.h"
#include "sales/U_VentasAsentarChequeos.h"
#include "sales/U_VentasLista.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/DataGrid.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace sales {

namespace {

// One row of the invoice and its parties, read afresh for the checks.
struct VasFactura {
    QString prefijo, usuario, formapago, periodo, cliente, nitCliente, clienteInactivo, despachaInactivo,
        vendedorInactivo, vendedorEsVendedor;
    QDate fecha, vence;
    bool anulada = false, hayVendedor = false, hayDespacha = false;
};

bool vasLeer(long long id, VasFactura& f)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral(
        "SELECT K.CODPREFIJO, K.USUARIO, K.FORMAPAGO, K.PERIODO, K.CLIENTE, T.NIT, T.INACTIVO, D.TERID, D.INACTIVO, "
        "V.TERID, V.INACTIVO, V.VENDED, K.FECHA, K.FECVENCE, K.FECANULADO FROM KARDEX K "
        "LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE LEFT JOIN TERCEROS D ON D.TERID = K.DESPACHAR_A "
        "LEFT JOIN TERCEROS V ON V.TERID = K.VENDEDOR WHERE K.KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), id);
    q.open();
    if (q.eof())
        return false;
    const auto t = [&q](int i) { return q.field(i).asString().trimmed(); };
    f.prefijo = t(0);
    f.usuario = t(1);
    f.formapago = t(2);
    f.periodo = t(3);
    f.cliente = t(4);
    f.nitCliente = t(5);
    f.clienteInactivo = t(6);
    f.hayDespacha = !q.field(7).isNull();
    f.despachaInactivo = t(8);
    f.hayVendedor = !q.field(9).isNull();
    f.vendedorInactivo = t(10);
    f.vendedorEsVendedor = t(11);
    f.fecha = q.field(12).asDate();
    f.vence = q.field(13).asDate();
    f.anulada = !q.field(14).isNull();
    return true;
}

QVariant vasUno(const QString& sql, const QVariantList& valores)
{
    db::Query q(&DatosC().BDActual);
    QString conNombres;
    int n = 0;
    for (QChar c : sql)
        conNombres += c == QLatin1Char('?') ? QStringLiteral(":V%1").arg(n++) : QString(c);
    q.setSql(conNombres);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("V%1").arg(i), valores[i]);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

} // namespace

void TVentas::AsentarF21Click()
{
    if (auto* b = findChild<QPushButton*>(QStringLiteral("btnAsentar")))
        b->click();
    else
        btnAsentarClick();
}

bool TVentas::btnAsentarClick()
{
    db::DataSet& v = DatosF().TVentas;
    if (!v.isActive() || v.isEmpty() || EnEdicion(v))
        return false;
    const long long id = v.field(QStringLiteral("KARDEXID")).asInt64();
    if (id == 0)
        return false;
    TGlobalC& g = GlobalC();
    const auto rechazo = [this](const QString& mensaje, bool informacion = false) {
        if (!mensaje.isEmpty()) {
            if (informacion)
                dialogs::current().information(mensaje);
            else
                dialogs::current().warning(mensaje);
        }
        focoRechazo();
        return false;
    };
    const auto ajuste = [&g](const QString& clave) { return g.LeerVariable(clave).trimmed(); };

    ventas::LimpiarAjustes(id);
    bool asentada = false;
    {
        ventas::GuardaAsentando marca(id);
        VasFactura f;
        if (!vasLeer(id, f))
            return rechazo(QString());
        const QString usuario = g.NombreUsuario;
        // 1. the user's prefixes, before everything else
        if (const QString m = ventas::RechazoPrefijo(f.prefijo); !m.isEmpty())
            return rechazo(m);
        // 2. five UVT on a paper prefix
        if (ventas::SuperaCincoUVT(id, f.prefijo))
            return rechazo(QStringLiteral("El Valor Total Supera Las 5 UVT, Debe Cambiar el Préfijo \"") + f.prefijo +
                           QStringLiteral("\" por uno FEL"));
        // 3. items of groups inactive for invoicing
        if (GlobalF().ValidarGruposInactivos(QString::number(id)))
            return rechazo(QString());
        // 4. another user's invoice
        if (ajuste(QStringLiteral("GBLOQDOCXUSUARIO")) == QLatin1String("S") && !f.usuario.isEmpty() && f.usuario != usuario &&
            usuario != QLatin1String("ADMIN") && !g.TienePermiso(QStringLiteral("ADM"), false))
            return rechazo(QStringLiteral("Factura Pertenece a Otro Usuario."), true);
        // 5, 6. right and the user's lock date
        if (!g.VerificarPermiso(QStringLiteral("647")))
            return rechazo(QString());
        if (!ValidarFecBloqUsu(false))
            return rechazo(QString());
        // 7. the cash customer
        if (ajuste(QStringLiteral("GDATOSCLIENCON")) == QLatin1String("S") &&
            (f.cliente == QLatin1String("1") ||
             (!ajuste(QStringLiteral("GCLIENTECON")).isEmpty() && f.nitCliente == ajuste(QStringLiteral("GCLIENTECON"))))) {
            dialogs::current().warning(QStringLiteral("No puede asentar la Factura, Cliente Contado !!!"));
            if (QWidget* w = hijo(QStringLiteral("EdNitTer")); w && w->isEnabled() && !vistaGrid())
                w->setFocus();
            return false;
        }
        // 8. late on financed instalments, unless the user holds "XB4" or a supervisor allows it
        if (ajuste(QStringLiteral("GNOFACTCARTFIN")) == QLatin1String("S") &&
            ventas::ClienteMorosoCarteraFinanciera(f.cliente.toLongLong(), f.fecha)) {
            dialogs::current().warning(QStringLiteral("Cliente Moroso"));
            if (!g.TienePermiso(QStringLiteral("XB4"), false) &&
                !GlobalF().AutorizarOperacion(QStringLiteral("Permitir Asentar"), QStringLiteral("Contraseña"),
                                              QStringLiteral("Permitir Asentar"), QStringLiteral("T"))) {
                g.GrabarLogAudi(QStringLiteral("Permitir Asentar. "));
                return rechazo(QString());
            }
        }
        // 9, 10. inactive or overdue customer
        if (f.clienteInactivo == QLatin1String("S"))
            return rechazo(QStringLiteral("Cliente Inactivo. No se puede Factuar!!!"), true);
        int limite = 0;
        if (ventas::DiasMoraRechazo(f.cliente.toLongLong(), f.prefijo, Hoy(), &limite) > 0)
            return rechazo(QStringLiteral("Tercero Sobrepasa los (") + QString::number(limite) + QStringLiteral(") días de Mora! "));
        // 11 to 13. ship-to and seller
        if (f.hayDespacha && f.despachaInactivo == QLatin1String("S"))
            return rechazo(QStringLiteral("Despachar a Inactivo. No se puede Factuar!!!"), true);
        if (f.hayVendedor && f.vendedorInactivo == QLatin1String("S"))
            return rechazo(QStringLiteral("Vendedor Inactivo. No se puede Facturar!!!"), true);
        if (ajuste(QStringLiteral("VALTERCVEND")) == QLatin1String("S") && f.hayVendedor &&
            f.vendedorEsVendedor != QLatin1String("S"))
            return rechazo(QStringLiteral("Tercero no es Tipo Vendedor. No se puede Facturar!!!"), true);
        // 14, 15. voided or posted
        if (f.anulada)
            return rechazo(QStringLiteral("Factura Anulada. No se pueden Asentar!!!"));
        if (docf::DocumentoAsentado(QString::number(id)))
            return rechazo(QStringLiteral("Factura YA ASENTADA"));
        // 16 to 38. payment, withholdings, lines and warehouses
        if (!ChequeosAsentar(id))
            return false;
        // 39. dated in the future
        if (f.fecha.isValid() && f.fecha > Hoy() &&
            !dialogs::current().confirm(QStringLiteral("La Fecha de la Factura es mayor a la Fecha Actual, ¿Deseas Continuar?"),
                                         false))
            return rechazo(QString());

        // the "before" script may veto
        g.RetornoEvento = QStringLiteral("S");
        g.ParametroEvento1 = QString::number(id);
        g.EjecutarEvento(QStringLiteral("ASEN_FACVTA"));
        if (g.RetornoEvento.trimmed() == QLatin1String("N")) {
            v.refresh();
            v.locate(QStringLiteral("KARDEXID"), id);
            if (DatosF().TDVentas.isActive())
                DatosF().TDVentas.refresh();
            return rechazo(QString());
        }
        // base and VAT recalculated and confirmed before the engine
        bool recalcular = true;
        if (ajuste(QStringLiteral("GCONFIRMARBASEFV")) == QLatin1String("S")) {
            recalcular = !GlobalF().RecalcularDocumento(QString::number(id), true);
            if (ventas::salidasVenta().ConfirmarBase)
                ventas::salidasVenta().ConfirmarBase(id);
        }
        if (!contratoValido(id))
            return rechazo(QString());
        if (ajuste(QStringLiteral("GGENIVACONCEP")) == QLatin1String("S"))
            if (const QString tipo = ventas::TipoIvaSinConcepto(id); !tipo.isEmpty())
                return rechazo(QStringLiteral("Debe Parametrizar concepto de Iva de tipos de Iva ") + tipo +
                               QStringLiteral(" !!!"));
        if (!g.AbrirArchivoAdvertencias())
            return rechazo(QString());
        g.HayAdvertencias = false;
        asentada = GlobalF().AsentarVenta(QString::number(id), true, true, false, recalcular);
        if (!asentada) {
            ventas::LimpiarAjustes(id);
            if (g.HayAdvertencias && ajuste(QStringLiteral("GIMPRIMIRBLOCK")) == QLatin1String("S")) {
                dialogs::current().warning(QStringLiteral("Se Produjeron Advertencias al Asentar la Factura."));
                g.MostrarAdvertencias();
            }
            g.HayAdvertencias = false;
        } else {
            // nothing after the commit undoes the posting: each step reports its own trouble
            try {
                GlobalF().CerrarPedidosFacturados(QString::number(id), true);
                DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET RESOLUCION = ? WHERE KARDEXID = ?"),
                                          {ventas::TextoResolucion(f.prefijo), id});
                if (Marcado(QStringLiteral("chkexportacion")) && ajuste(QStringLiteral("GEMPRESA_CI")) == QLatin1String("S") &&
                    ventas::salidasVenta().DeclaracionExportacion)
                    ventas::salidasVenta().DeclaracionExportacion(id);
                despuesDeAsentar(id);
            } catch (const std::exception& e) {
                dialogs::current().warning(QString::fromLocal8Bit(e.what()));
            }
        }
        if (ajuste(QStringLiteral("GCONFIRMARBASEFV")) == QLatin1String("S"))
            ventas::DistribuirAjusteBase(id);
    }
    // the mark is cleared: what follows reads the posting as other workstations see it
    v.refresh();
    v.locate(QStringLiteral("KARDEXID"), id);
    if (!vistaGrid())
        MostrarDatosEncabezado();
    focoRechazo();
    if (asentada && !vetoDespues_)
        asentada = cierreAsentado(id);
    vetoDespues_ = false;
    return asentada;
}

bool TVentas::contratoValido(long long id)
{
    TGlobalC& g = GlobalC();
    if (g.LeerVariable(QStringLiteral("GFACCONTRATOS")).trimmed() != QLatin1String("S"))
        return true;
    const QString contrato =
        vasUno(QStringLiteral("SELECT CONTRATO FROM KARDEX WHERE KARDEXID = ?"), {id}).toString().trimmed();
    if (contrato.isEmpty())
        return true;
    db::Database& contratos = DatosC().BDAnterior;
    const QString ruta = g.LeerVariable(QStringLiteral("GRUTACONTRATO")).trimmed();
    try {
        contratos.close();
        db::ConnectionParams p = DatosC().BDActual.params();
        p.database = ruta;
        contratos.open(p);
    } catch (const std::exception&) {
        dialogs::current().warning(QStringLiteral("Debe Digitar Correctamente la Ruta Servidor:Ruta de la Base de contratos en "
                                                  "Configuración - Generales"));
        return false;
    }
    bool existe = false;
    try {
        db::Query q(&contratos);
        q.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CONTRATOS WHERE TRIM(CODPREFIJO) || TRIM(NUMERO) = :C"));
        q.setParam(QStringLiteral("C"), contrato);
        q.open();
        existe = !q.eof();
    } catch (const std::exception&) {
        existe = false;
    }
    contratos.close();
    if (!existe)
        dialogs::current().warning(QStringLiteral("El Contrato no existe "));
    return existe;
}

void TVentas::despuesDeAsentar(long long id)
{
    TGlobalC& g = GlobalC();
    db::DataSet& v = DatosF().TVentas;
    const auto ajuste = [&g](const QString& clave) { return g.LeerVariable(clave).trimmed(); };
    // a temporary number has become the final one: the list shows this invoice alone under it
    if (ajuste(QStringLiteral("GACTCONSECIMP")) == QLatin1String("S") && v.isActive() && !v.isEmpty() &&
        v.field(QStringLiteral("NUMERO")).asString().startsWith(QLatin1Char('*'))) {
        const ventas::Condicion lista = ventas::FiltroLista();
        const ventas::Condicion per = ventas::FiltroPeriodo(ventas::PeriodoLista::Todos, Hoy());
        condicionesLista_ = lista.sql + per.sql + QStringLiteral(" AND K.KARDEXID = :KUNICA");
        parametrosLista_ = lista.params + per.params;
        parametrosLista_.append({QStringLiteral("KUNICA"), id});
        consultaLista_ = ventas::ConsultaLista(condicionesLista_);
        abrirConsulta(consultaLista_, parametrosLista_);
    }
    g.ParametroEvento1 = QString::number(id);
    const bool corrio = g.EjecutarEvento(QStringLiteral("ASEN_FACVTADES"));
    v.refresh();
    if (corrio && DatosF().TDVentas.isActive())
        DatosF().TDVentas.refresh();
    v.locate(QStringLiteral("KARDEXID"), id);
    if (g.RetornoEvento.trimmed() == QLatin1String("N")) {
        vetoDespues_ = true;
        return;
    }
    if (ajuste(QStringLiteral("GENVIAFACEMAIL") + g.NombreUsuario) == QLatin1String("S") && !desdeImprimir_)
        enviarFacturaCorreo(id);
}

void TVentas::enviarFacturaCorreo(long long id)
{
    TGlobalC& g = GlobalC();
    QString archivo;
    try {
        ImpresionDesdeAsentar = true;
        if (ventas::salidasVenta().ImprimirPdf)
            archivo = ventas::salidasVenta().ImprimirPdf(id);
        ImpresionDesdeAsentar = false;
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT K.CODPREFIJO, K.NUMERO, T.EMAIL FROM KARDEX K LEFT JOIN TERCEROS T ON "
                                "T.TERID = K.CLIENTE WHERE K.KARDEXID = :K"));
        q.setParam(QStringLiteral("K"), id);
        q.open();
        const QString nombre = QStringLiteral("FACTURA-") + q.field(0).asString().trimmed() + q.field(1).asString().trimmed() +
                               QStringLiteral(".PDF");
        const QString correo = q.field(2).asString().trimmed();
        q.close();
        if (correo.isEmpty()) {
            dialogs::current().warning(QStringLiteral("El cliente no tiene email asignado. No se envio el corrreo"));
            return;
        }
        if (archivo.isEmpty() || !QFileInfo::exists(archivo)) {
            dialogs::current().warning(QStringLiteral("El archivo no se genero correctamente. No se puede enviar"));
            return;
        }
        const QString cuerpo = g.LeerVariable(QStringLiteral("GCUERPOMAIL") + g.NombreUsuario);
        QString resultado;
        bool enviado = false;
        // the installation's outgoing server (its own settings, else the public one)
        try {
            enviado = g.EnviarCorreo(QString(), correo, QString(), nombre, cuerpo, archivo, resultado, 587, false);
        } catch (const std::exception&) {
            enviado = g.EnviarCorreoNotificacion(QString(), correo, QString(), nombre, cuerpo, {archivo}, resultado, 587, false);
        }
        if (!enviado && !resultado.isEmpty()) {
            dialogs::current().warning(QStringLiteral("No se envio correo por Problemas de Conexion"));
            g.HayAdvertencias = true;
        }
    } catch (const std::exception&) {
        ImpresionDesdeAsentar = false;
        dialogs::current().warning(QStringLiteral("Problemas al Generar Archivo a Enviar (Asentar fac) : ") + archivo);
    }
}

bool TVentas::cierreAsentado(long long id)
{
    TGlobalC& g = GlobalC();
    const auto ajuste = [&g](const QString& clave) { return g.LeerVariable(clave).trimmed(); };
    db::DataSet& v = DatosF().TVentas;
    // A posting the engine committed is only ever undone whole, by the engine's reversal.
    if (!ventas::AsientoVentaCompleto(id, g.SucursalActual)) {
        dialogs::current().warning(QStringLiteral("No se pudo asentar la Venta. Por favor intente más tarde."));
        GlobalF().AsentarVenta(QString::number(id), false, true, false, false);
        v.refresh();
        v.locate(QStringLiteral("KARDEXID"), id);
        return false;
    }
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT K.FECASENTAD, P.FACTELECTRONICA, P.ENVIARFEASENT FROM KARDEX K LEFT JOIN PREFIJO P ON "
                            "P.CODPREFIJO = K.CODPREFIJO WHERE K.KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), id);
    q.open();
    const bool posteada = !q.eof() && !q.field(0).isNull();
    const bool electronica = !q.eof() && q.field(1).asString().trimmed() == QLatin1String("S");
    const bool enviar = !q.eof() && q.field(2).asString().trimmed() == QLatin1String("S");
    q.close();
    if (enviar && posteada && electronica) {
        try {
            if (ventas::salidasVenta().FacturaElectronica)
                ventas::salidasVenta().FacturaElectronica(id, ajuste(QStringLiteral("GPROV_TEC_FEL")));
        } catch (const std::exception&) {
            DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET CUFE = NULL, MENSAJEFE = ? WHERE KARDEXID = ?"),
                                      {QStringLiteral("Inconsistencias al Crear el PDF, Revisar Reporte de Venta"), id});
        }
        if (vasUno(QStringLiteral("SELECT CUFE FROM KARDEX WHERE KARDEXID = ?"), {id}).toString().trimmed().isEmpty())
            dialogs::current().warning(QStringLiteral("No se Pudo Enviar Facturación Electrónica, Por Favor Verificar Reporte "
                                                      "Facturación Pendiente por Enviar!!!"));
    }
    if (enviar) {
        v.refresh();
        v.locate(QStringLiteral("KARDEXID"), id);
    }
    if (posteada && ajuste(QStringLiteral("GIMPNOTAENTASEN")) == QLatin1String("S") && ventas::salidasVenta().NotaEntrega)
        ventas::salidasVenta().NotaEntrega(id);
    if (ajuste(QStringLiteral("GARTSINPESO")) == QLatin1String("S")) {
        const QStringList sinPeso = ventas::ArticulosSinPeso(id);
        if (!sinPeso.isEmpty() && g.AbrirArchivoAdvertencias()) {
            g.EscribirAdvertencia(QStringLiteral("Se han facturado artículos sin peso:"));
            for (const QString& a : sinPeso)
                g.EscribirAdvertencia(a);
            g.MostrarAdvertencias();
        }
    }
    return posteada;
}

} // namespace sales
