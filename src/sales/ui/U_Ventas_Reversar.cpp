// Reversing the current invoice from the sales invoice form (F3).

#include "sales/ui/U_Ventas.h"

#include "sales/ui/U_ReversarRangoFac.h"
#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "sales/U_VentasAsentar.h"

#include "db/Database.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <QPushButton>

namespace sales {

void TVentas::BtnReversarRangoClick()
{
    if (!GlobalC().VerificarPermiso(QStringLiteral("648"))) {
        focoRechazo();
        return;
    }
    TReversarRangoFac dialogo(this);
    dialogo.exec();
    if (DatosF().TVentas.isActive())
        DatosF().TVentas.refresh();
}

void TVentas::ReversarF31Click()
{
    btnReversarClick();
}

bool TVentas::btnReversarClick()
{
    db::DataSet& v = DatosF().TVentas;
    if (!v.isActive() || v.isEmpty() || EnEdicion(v))
        return false;
    const long long id = v.field(QStringLiteral("KARDEXID")).asInt64();
    TGlobalC& g = GlobalC();
    const auto rechazo = [this](const QString& mensaje, bool informacion = false) {
        if (informacion)
            dialogs::current().information(mensaje);
        else if (!mensaje.isEmpty())
            dialogs::current().warning(mensaje);
        focoRechazo();
        return false;
    };
    const bool xg2 = g.TienePermiso(QStringLiteral("XG2"), false);
    const QString usuarioFactura = v.field(QStringLiteral("USUARIO")).asString().trimmed();
    if (g.LeerVariable(QStringLiteral("GBLOQDOCXUSUARIO")).trimmed() == QLatin1String("S") && !usuarioFactura.isEmpty() &&
        usuarioFactura != g.NombreUsuario && id != 0 && g.NombreUsuario != QLatin1String("ADMIN") &&
        !g.TienePermiso(QStringLiteral("ADM"), false))
        return rechazo(QStringLiteral("Factura Corresponde a Otro usuario."), true);
    if (!g.VerificarPermiso(QStringLiteral("648")))
        return rechazo(QString());
    if (!ValidarFecBloqUsu(false))
        return rechazo(QString());
    const QString prefijo = v.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    if (const QString m = ventas::RechazoPrefijo(prefijo); !m.isEmpty())
        return rechazo(m);
    if (id == 0)
        return rechazo(QString());

    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT K.FECASENTAD, K.FECANULADO, K.PERIODO, K.CUFE, K.IMPORTADO, K.FECRECLAMO, P.PREFE, "
                            "K.NUMERO, K.FECHA, K.CONTRATOINMID, K.CODCOMP, P.FACTELECTRONICA FROM KARDEX K "
                            "LEFT JOIN PREFIJO P ON P.CODPREFIJO = K.CODPREFIJO WHERE K.KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), id);
    q.open();
    if (q.eof())
        return rechazo(QString());
    const bool asentada = !q.field(0).isNull();
    const bool anulada = !q.field(1).isNull();
    const QString periodo = q.field(2).asString().trimmed();
    const QString cufe = q.field(3).asString().trimmed();
    const bool importada = q.field(4).asString().trimmed() == QLatin1String("S");
    const bool reclamo = !q.field(5).isNull();
    const QString prefe = q.field(6).asString().trimmed();
    const QString numero = q.field(7).asString().trimmed();
    const QDate fecha = q.field(8).asDate();
    const bool inmueble = !q.field(9).isNull() && q.field(10).asString().trimmed() == QLatin1String("FV");
    const bool electronica = q.field(11).asString().trimmed() == QLatin1String("S");
    q.close();
    const auto ajuste = [&g](const QString& clave) { return g.LeerVariable(clave).trimmed(); };
    if (anulada && !xg2)
        return rechazo(QStringLiteral("Factura Anulada. No se puede Reversar!!!"));
    if (!asentada)
        return rechazo(QStringLiteral("Factura YA REVERSADA!!!"));
    if (importada)
        return rechazo(QStringLiteral("Factura Importada. No se puede Reversar!!!"));
    if (ajuste(QStringLiteral("GRESDIAOPER")) == QLatin1String("S") && !g.ValidarDiaOperativo(QStringLiteral("F"), fecha))
        return rechazo(QStringLiteral("Transacción Restringida al Dia Operativo"));
    if (periodo < ventas::PeriodoBloqueoFacturacion())
        return rechazo(QStringLiteral("Periodo bloqueado. No puede reversar la Venta!!!"));
    if (reclamo)
        return rechazo(QStringLiteral("La factura tiene asignado un reclamo. No se puede reversar !!!"), true);
    if (!cufe.isEmpty() && prefe != QLatin1String("VALIDA"))
        return rechazo(QStringLiteral("La Factura tiene Asociada Facturación Electrónica. No se puede Reversar!"));
    if (ventas::RelacionadaEnDevolucion(id, false))
        return rechazo(QStringLiteral("La Factura se encuentra Relacionada en una Devolución. No puede Reversar la Venta!!!"));
    // a real-estate invoice's treasury document is not reversed with it
    if (ajuste(QStringLiteral("GSOLOINMPROPIOS")) != QLatin1String("S") && ajuste(QStringLiteral("GFACT_INM")) == QLatin1String("S") &&
        inmueble)
        dialogs::current().warning(QStringLiteral("Recuerde Eliminar Manualmente el Documento en Tesoreria"));
    if (ajuste(QStringLiteral("GNOREPSEREXI")) == QLatin1String("S"))
        if (const QString r = GlobalF().ValidarSerialesDuplicados(QString::number(id)).trimmed(); r != QLatin1String("OK"))
            return rechazo(r);

    g.RetornoEvento = QStringLiteral("S");
    g.ParametroEvento1 = QString::number(id);
    g.EjecutarEvento(QStringLiteral("REVE_FACVTA"));
    if (g.RetornoEvento.trimmed() == QLatin1String("N"))
        return rechazo(QString());
    // an electronic invoice the provider already accepted stays
    if (electronica && ventas::salidasVenta().EstadoFacturaElectronica &&
        ventas::salidasVenta().EstadoFacturaElectronica(id).trimmed() == QLatin1String("EXITOSA")) {
        dialogs::current().warning(QStringLiteral("La Factura ya fue Transmitida, No se Puede Reversar"));
        v.refresh();
        v.locate(QStringLiteral("KARDEXID"), id);
        focoRechazo();
        return false;
    }

    if (!GlobalF().AsentarVenta(QString::number(id), false, true, false, true))
        return rechazo(QString());

    // After the engine's commit: the electronic number goes only now that the reversal stands.
    db::Database& bd = DatosC().BDActual;
    GlobalF().CerrarPedidosFacturados(QString::number(id), false);
    bd.execute(QStringLiteral("UPDATE KARDEX SET RESOLUCION = '', NUMEROFEL = NULL, FECANULADO = NULL WHERE KARDEXID = ?"), {id});
    if (g.LeerVariable(QStringLiteral("GFACTOUSCR")).trimmed() == QLatin1String("S"))
        bd.execute(QStringLiteral("UPDATE KARDEX K SET K.CLIENTE = (SELECT FIRST 1 T0.TERID FROM TERCEROS T0 WHERE T0.NIT = '00') "
                                  "WHERE K.KARDEXID = ? AND EXISTS (SELECT 1 FROM TERCEROS T WHERE T.TERID = K.CLIENTE AND "
                                  "(T.MESA = 'S' OR T.MOSTRADOR = 'S'))"),
                   {id});
    ventas::LimpiarAjustes(id);
    g.GrabarLogAudi(QStringLiteral("Reversar anulacion de la Venta No. ") + prefijo + QLatin1Char(' ') + numero);
    v.refresh();
    g.ParametroEvento1 = QString::number(id);
    if (g.EjecutarEvento(QStringLiteral("REVE_FACVTADES"))) {
        v.refresh();
        if (DatosF().TDVentas.isActive())
            DatosF().TDVentas.refresh();
    }
    v.locate(QStringLiteral("KARDEXID"), id);
    // The engine checks before its commit that nothing of the posting is left; what it committed
    // is never half-undone by hand here, only reported.
    if (ventas::RestosDeAsiento(id, g.SucursalActual))
        dialogs::current().warning(QStringLiteral("No se pudo reversar la Venta. Por favor intente más tarde."));
    if (!vistaGrid())
        MostrarDatosEncabezado();
    focoRechazo();
    return true;
}

} // namespace sales
