// Posting the current invoice from the sales invoice form (F2): the form's checks, the "ASEN_FACVTA"
// veto, the posting engine and what follows a posting.

#include "sales/ui/U_Ventas.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_GlobalF.h"
#include "sales/U_VentasAsentar.h"
#include "sales/U_VentasLista.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/DataGrid.h"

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
        // 20. the branch's invoicing lock period
        QString bloqueo = vasUno(QStringLiteral("SELECT PERBLOQFAC FROM SUCURSAL WHERE SUCID = ?"), {g.SucursalActual})
                              .toString()
                              .trimmed();
        if (bloqueo.isEmpty())
            bloqueo = QStringLiteral("00");
        if (f.periodo < bloqueo)
            return rechazo(QStringLiteral("Periodo bloqueado. No puede asentar la Venta!!!"));
        // 22, 25. lines
        if (vasUno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = ?"), {id}).toInt() == 0)
            return rechazo(QStringLiteral("La Factura no tiene detalle. No puede asentar la Venta!!!"));
        if (ajuste(QStringLiteral("GCANTCERO")) == QLatin1String("S") &&
            vasUno(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = ? AND COALESCE(CANLISTA, 0) = 0"), {id}).toInt() > 0)
            return rechazo(QStringLiteral("La Factura Tiene Articulos Con Cantidad 0. No puede asentar la Venta!!!"));
        // 26. credit due date
        if (f.formapago == QLatin1String("CR") && f.fecha.isValid() && f.vence.isValid() && f.fecha > f.vence)
            return rechazo(QStringLiteral("La fecha de vencimiento debe ser mayor o igual a la fecha de expedición!!!"));
        // 27. items inactive at the branch
        if (GlobalF().ValidarArticulosInactivos(QString::number(id)))
            return rechazo(QString());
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
            return rechazo(QString());
        }
        g.AbrirArchivoAdvertencias();
        asentada = GlobalF().AsentarVenta(QString::number(id), true, true, false, true);
        if (!asentada) {
            ventas::LimpiarAjustes(id);
            if (g.HayAdvertencias && ajuste(QStringLiteral("GIMPRIMIRBLOCK")) == QLatin1String("S"))
                dialogs::current().warning(QStringLiteral("Se Produjeron Advertencias al Asentar la Factura."));
        } else {
            // nothing after the commit undoes the posting: each step reports its own trouble
            try {
                GlobalF().CerrarPedidosFacturados(QString::number(id), true);
                DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET RESOLUCION = ? WHERE KARDEXID = ?"),
                                          {ventas::TextoResolucion(f.prefijo), id});
                g.ParametroEvento1 = QString::number(id);
                g.EjecutarEvento(QStringLiteral("ASEN_FACVTADES"));
            } catch (const std::exception& e) {
                dialogs::current().warning(QString::fromLocal8Bit(e.what()));
            }
        }
    }
    v.refresh();
    v.locate(QStringLiteral("KARDEXID"), id);
    if (!vistaGrid())
        MostrarDatosEncabezado();
    focoRechazo();
    return asentada;
}

} // namespace sales
