// The checks of the sales invoice form's posting on payment, withholdings, lines and warehouses,
// made after the invoice's own state has been checked and before the "ASEN_FACVTA" script.

#include "sales/ui/U_Ventas.h"

#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "sales/U_VentasAsentar.h"
#include "sales/U_VentasAsentarChequeos.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

namespace sales {

namespace {

struct VacFactura {
    QString prefijo, formapago, periodo, codigo, nitCliente, zonaFranca, exportacion;
    QDate fecha, vence;
    double retfte = 0;
    bool hayTipoFuente = false, hayIncoterms = false;
};

VacFactura vacLeer(long long id)
{
    VacFactura f;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT K.CODPREFIJO, K.FORMAPAGO, K.PERIODO, K.CODCOMP, T.NIT, K.ZONAFRANCA, K.EXPORTACION, "
                            "K.FECHA, K.FECVENCE, K.RETFTE, K.TIPOFUENTEID, K.INCOTERMSID, K.NUMERO FROM KARDEX K "
                            "LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE WHERE K.KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), id);
    q.open();
    if (q.eof())
        return f;
    const auto t = [&q](int i) { return q.field(i).asString().trimmed(); };
    f.prefijo = t(0);
    f.formapago = t(1);
    f.periodo = t(2);
    f.codigo = t(3) + QLatin1Char(' ') + t(0) + QLatin1Char(' ') + t(12);
    f.nitCliente = t(4);
    f.zonaFranca = t(5);
    f.exportacion = t(6);
    f.fecha = q.field(7).asDate();
    f.vence = q.field(8).asDate();
    f.retfte = q.field(9).asFloat();
    f.hayTipoFuente = !q.field(10).isNull();
    f.hayIncoterms = !q.field(11).isNull();
    return f;
}

long long vacContar(const QString& sql, long long id)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("K"), id);
    q.open();
    return q.eof() ? 0 : q.field(0).asInt64();
}

} // namespace

bool TVentas::ChequeosAsentar(long long id)
{
    TGlobalC& g = GlobalC();
    dialogs::Dialogs& d = dialogs::current();
    const QString usuario = g.NombreUsuario;
    const auto ajuste = [&g](const QString& clave) { return g.LeerVariable(clave).trimmed(); };
    const auto bandera = [&](const QString& clave) { return ajuste(clave) == QLatin1String("S"); };
    const auto rechazo = [this](const QString& mensaje) {
        if (!mensaje.isEmpty())
            dialogs::current().warning(mensaje);
        focoRechazo();
        return false;
    };
    const VacFactura f = vacLeer(id);
    const bool administrador = usuario == QLatin1String("ADMIN") || g.TienePermiso(QStringLiteral("ADM"), false);

    // 16. credit the user may not give, unless a supervisor allows it
    if (bandera(QStringLiteral("GNOFACCRED") + usuario) && !administrador && ventas::PagoACredito(id, f.formapago)) {
        d.warning(QStringLiteral("Forma de Pago No es permitida para el Usuario!!!"));
        if (!GlobalF().AutorizarOperacion(QStringLiteral("Autorizar Facturar con Forma de Pago a Credito"),
                                          QStringLiteral("Contraseña"),
                                          QStringLiteral("Autorizar Facturar con Forma de Pago a Credito."), QStringLiteral("T")))
            return rechazo(QString());
        g.GrabarLogAudi(QStringLiteral("Autorización para Facturar con Forma de Pago a Credito. ") + f.codigo);
    }
    // 17. an electronic invoice names its source-withholding type
    if (bandera(QStringLiteral("GMANFACTELEC")) && f.retfte != 0 && !f.hayTipoFuente) {
        d.message(QStringLiteral("Debe Seleccionar un Tipo de Retencion en la Fuente"));
        return rechazo(QString());
    }
    // 18. the minimum base of the customers' withholding account
    const QString cuentaRet = ajuste(QStringLiteral("GCTARETCLI"));
    if (bandera(QStringLiteral("GFACINTEGRAR")) && !cuentaRet.isEmpty()) {
        const bool confirmar = bandera(QStringLiteral("GCONFBASEMINRETFTE"));
        switch (ventas::ControlBaseMinima(id, cuentaRet)) {
        case ventas::BaseMinimaRete::MayorSinRetencion:
            if (!confirmar)
                return rechazo(QStringLiteral("Valor de la Factura es mayor o Igual a la Base Minima y no tiene R. Fte. No "
                                              "se pueden Asentar!!!"));
            if (!d.confirm(QStringLiteral("Valor de la Factura es mayor o Igual a la Base Minima y no tiene R. Fte, Desea "
                                          "Continuar!!!")))
                return rechazo(QString());
            break;
        case ventas::BaseMinimaRete::MenorConRetencion:
            if (!confirmar)
                return rechazo(QStringLiteral("Valor de la Factura es Menor a la Base Minima y tiene R. Fte. No se pueden "
                                              "Asentar!!!"));
            if (!d.confirm(QStringLiteral("Valor de la Factura es Menor a la Base Minima y tiene R. Fte, Desea Continuar!!!")))
                return rechazo(QString());
            break;
        case ventas::BaseMinimaRete::Pasa: break;
        }
    }
    // 19. the operating day
    if (bandera(QStringLiteral("GRESDIAOPER")) && !g.ValidarDiaOperativo(QStringLiteral("F"), f.fecha))
        return rechazo(QStringLiteral("Transacción Restringida al Dia Operativo"));
    // 20. the branch's invoicing lock period
    if (f.periodo < ventas::PeriodoBloqueoFacturacion())
        return rechazo(QStringLiteral("Periodo bloqueado. No puede asentar la Venta!!!"));
    // 21. free-zone income accounts
    if (f.zonaFranca == QLatin1String("S") && ventas::FaltaCuentaZonaFranca(id))
        return rechazo(QStringLiteral("Debe Configurar la cuenta de Ingresos de Zona Franca del Articulo!!!"));
    // 22. lines
    if (vacContar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :K"), id) == 0)
        return rechazo(QStringLiteral("La Factura no tiene detalle. No puede asentar la Venta!!!"));
    // 23. consumption tax not managed
    QString inc = ajuste(QStringLiteral("GIMPCONSUMOFAC"));
    if (inc != QLatin1String("S") && !bandera(QStringLiteral("GNOMOSALEIMPCON")) && ventas::TieneImpuestoConsumo(id) &&
        !d.confirm(QStringLiteral("La Factura tiene articulos con Impuesto al Consumo. Desea Continuar!!!"), false))
        return rechazo(QString());
    // 24, 25. price or quantity 0
    if (bandera(QStringLiteral("GPERMDETVALCERO")) && ventas::TienePrecioCero(id))
        return rechazo(QStringLiteral("La Factura Tiene Articulos Con Precio 0. No puede asentar la Venta!!!"));
    if (bandera(QStringLiteral("GCANTCERO")) &&
        vacContar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :K AND COALESCE(CANLISTA, 0) = 0"), id) > 0)
        return rechazo(QStringLiteral("La Factura Tiene Articulos Con Cantidad 0. No puede asentar la Venta!!!"));
    // 26. credit due date
    if (f.formapago == QLatin1String("CR") && f.fecha.isValid() && f.vence.isValid() && f.fecha > f.vence)
        return rechazo(QStringLiteral("La fecha de vencimiento debe ser mayor o igual a la fecha de expedición!!!"));
    // 27. items inactive at the branch
    if (GlobalF().ValidarArticulosInactivos(QString::number(id)))
        return rechazo(QString());
    // 28. negative prices
    if (const QString a = ventas::ArticuloPrecioNegativo(id); !a.isEmpty())
        return rechazo(QStringLiteral("El Valor Unitario del Artículo ") + a + QStringLiteral(" no debe ser menor a 0!!!"));
    // 29, 30. below cost
    if (bandera(QStringLiteral("GNOFACULCOS")))
        if (const QString l = ventas::ListaBajoCosto(id, false); !l.isEmpty())
            return rechazo(QStringLiteral("El Valor Unitario del o los Articulos es menor al último costo!!!\n"
                                          "Listado de Articulos: \n") +
                           l);
    if (bandera(QStringLiteral("GNOFACTURAR")))
        if (const QString l = ventas::ListaBajoCosto(id, true); !l.isEmpty())
            return rechazo(QStringLiteral("El Valor Unitario del o los Articulos es menor al Costo Promedio!!!\n"
                                          "Listado de Articulos: \n") +
                           l);
    // 31. the user's warehouses
    if (const QString lista = ajuste(QStringLiteral("GBODEGASPERFV") + usuario); !lista.isEmpty())
        if (const QString b = ventas::BodegaNoPermitida(id, lista); !b.isEmpty())
            return rechazo(QStringLiteral("Bodega ") + b + QStringLiteral(" No permitida!!!"));
    // 32. payment forms of the prefix
    if (const QString fp = ventas::FormaPagoNoPermitidaPrefijo(id, f.prefijo); !fp.isEmpty())
        return rechazo(QStringLiteral("Forma de Pago ") + fp + QStringLiteral(" No permitida!!!"));
    // 33. the user's cost centres
    if (const QString lista = ajuste(QStringLiteral("GCENCOSTOSPERF") + usuario); !lista.isEmpty())
        if (const QString c = ventas::CentroNoPermitido(id, lista); !c.isEmpty())
            return rechazo(QStringLiteral("Centro de Costos ") + c + QStringLiteral(" No permitido Para el Usuario!!!"));
    // 34. the prefix's warehouse
    if (bandera(QStringLiteral("GRESBODPREF")))
        if (const QString b = ventas::BodegaFueraDelPrefijo(id, f.prefijo); !b.isEmpty())
            return rechazo(QStringLiteral("Bodega ") + b + QStringLiteral(" No permitida para el prefijo!!!"));
    // 35. an electronic export names its Incoterms
    if (bandera(QStringLiteral("GMANFACTELEC")) && f.exportacion == QLatin1String("S") && !f.hayIncoterms)
        return rechazo(QStringLiteral("Debe Agregar Codigo Incoterms en el Detalle de la factura  !!!"));
    // 36. payment forms against payable accounts
    if (bandera(QStringLiteral("GVALIDASALDOCON")))
        if (const QString m = ventas::SaldoFormasPagoPorPagar(id, g.SucursalActual); !m.isEmpty())
            return rechazo(m);
    // 37, 38. withholding below the minimum base
    const auto baseMinima = [&](bool delCliente) {
        if (!ventas::RetencionBajoBaseMinima(id, delCliente, cuentaRet, ajuste(QStringLiteral("GCTARETSCLI"))))
            return true;
        if (!d.confirm(QStringLiteral("Esta factura No se le debe aplicar retención en la fuente!!. Desea continuar?"), false))
            return false;
        g.GrabarLogAudi(QStringLiteral("Le aplica Ret Fte al cliente ") + f.nitCliente +
                        QStringLiteral(" con base menor al tope en la ") + f.codigo);
        return true;
    };
    if (bandera(QStringLiteral("GVALRETFUENTE")) && !baseMinima(false))
        return rechazo(QString());
    if (bandera(QStringLiteral("GVALRFTETERC")) && !baseMinima(true))
        return rechazo(QString());
    return true;
}

} // namespace sales
