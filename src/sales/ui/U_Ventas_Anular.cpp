// Voiding the current posted invoice from the sales invoice form.

#include "sales/ui/U_Ventas.h"

#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "sales/U_VentasAnular.h"
#include "sales/U_VentasAsentar.h"

#include "db/Database.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <QInputDialog>
#include <QLabel>

namespace sales {

namespace {

// The reason list of the void ("Anular Factura"): the chosen MOTIVODEV goes to the invoice.
bool vanMotivoQt(long long kardexid)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT MOTIVODEVID, CODIGO, DESCRIPCION FROM MOTIVODEV ORDER BY CODIGO"));
    q.open();
    QStringList textos;
    QList<int> ids;
    for (; !q.eof(); q.next()) {
        ids << q.field(0).asInteger();
        textos << q.field(1).asString().trimmed() + QStringLiteral(" - ") + q.field(2).asString().trimmed();
    }
    q.close();
    if (ids.isEmpty())
        return false;
    bool ok = false;
    const QString elegido = QInputDialog::getItem(nullptr, QStringLiteral("Anular Factura"), QStringLiteral("Motivo"), textos, 0,
                                                  false, &ok);
    if (!ok)
        return false;
    bd.execute(QStringLiteral("UPDATE KARDEX SET MOTIVODEVID = ? WHERE KARDEXID = ?"), {ids.value(textos.indexOf(elegido)), kardexid});
    return true;
}

} // namespace

void TVentas::InsertarDataAnulado()
{
    const long long id = kardexid();
    if (id == 0)
        return;
    MostrarDatosEncabezado();  // the controls show this invoice, also from the list view
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT CONTRATO, PROPINA FROM KARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), id);
    q.open();
    ventas::EncabezadoAnulado e;
    if (!q.eof()) {
        e.contrato = q.field(0).asString().trimmed();
        e.propina = q.field(1).asString();
    }
    q.close();
    e.prefijo = Texto(QStringLiteral("EdCodPrefijo"));
    e.numero = Texto(QStringLiteral("EdCampo1"));
    e.fecha = Texto(QStringLiteral("EdFecha"));
    e.codCliente = Texto(QStringLiteral("EdNitTer"));
    e.nomCliente = Texto(QStringLiteral("lblNomTer"));
    e.codVendedor = Texto(QStringLiteral("EdNitTer2"));
    e.nomVendedor = Texto(QStringLiteral("lblNomTer2"));
    e.codDespachar = Texto(QStringLiteral("EdDespachar"));
    e.nomDespachar = Texto(QStringLiteral("lblDespachar"));
    e.formaPago = Texto(QStringLiteral("cmbFormapago"));
    e.observaciones = Texto(QStringLiteral("DBObservaciones"));
    e.retFuente = Texto(QStringLiteral("DBRFte"));
    e.codIca = Texto(QStringLiteral("DBCODICA"));
    e.retIva = Texto(QStringLiteral("DBRIva"));
    e.codCree = Texto(QStringLiteral("EdRCree"));
    e.codCentro = Texto(QStringLiteral("EdCentro"));
    e.nomCentro = Texto(QStringLiteral("LbNomCentro"));
    e.codArea = Texto(QStringLiteral("EdArea"));
    e.nomArea = Texto(QStringLiteral("LbNomArea"));
    e.anoFiscal = GlobalC().AnoFiscal;
    ventas::GuardarTextoAnulado(id, ventas::TextoAnulado(e, id));
}

bool TVentas::btnanularClick()
{
    db::DataSet& v = DatosF().TVentas;
    const long long id = kardexid();
    if (id == 0 || EnEdicion(v))
        return false;
    TGlobalC& g = GlobalC();
    const auto rechazo = [this](const QString& mensaje) {
        if (!mensaje.isEmpty())
            dialogs::current().warning(mensaje);
        focoRechazo();
        return false;
    };
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FECASENTAD, FECANULADO, PERIODO, IMPORTADO, CUFE, FECHA, CONTRATOINMID, CODCOMP, "
                            "CODPREFIJO FROM KARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), id);
    q.open();
    if (q.eof())
        return rechazo(QString());
    const bool asentada = !q.field(0).isNull();
    const bool anulada = !q.field(1).isNull();
    const QString periodo = q.field(2).asString().trimmed();
    const bool importada = q.field(3).asString().trimmed() == QLatin1String("S");
    const bool cufe = !q.field(4).asString().trimmed().isEmpty();
    const QDate fecha = q.field(5).asDate();
    const bool inmueble = !q.field(6).isNull() && q.field(7).asString().trimmed() == QLatin1String("FV") &&
                          q.field(8).asString().trimmed() == QLatin1String("AR");
    q.close();
    const auto ajuste = [&g](const QString& clave) { return g.LeerVariable(clave).trimmed(); };
    if (anulada)
        return rechazo(QStringLiteral("Factura ya Anulada!!!"));
    if (importada)
        return rechazo(QStringLiteral("Factura Importada. No se puede Anular!!!"));
    if (!asentada)
        return rechazo(QStringLiteral("Factura no asentada. No se puede ANULAR!!!"));
    if (periodo < ventas::PeriodoBloqueoFacturacion())
        return rechazo(QStringLiteral("Periodo bloqueado. No puede Anular la Venta!!!"));
    if (ventas::RelacionadaEnDevolucion(id, true))
        return rechazo(QStringLiteral("La Factura se encuentra Relacionada en una Devolución. No puede Anular la Venta!!!"));
    if (ajuste(QStringLiteral("GRESDIAOPER")) == QLatin1String("S") && !g.ValidarDiaOperativo(QStringLiteral("F"), fecha))
        return rechazo(QStringLiteral("Transacción Restringida al Dia Operativo"));
    if (cufe)
        return rechazo(QStringLiteral("Factura Enviada Electronicamente, NO puede ser Anular"));
    if (!g.TienePermiso(QStringLiteral("XA7"), false) &&
        !GlobalF().AutorizarOperacion(QStringLiteral("Anular Documento"), QStringLiteral("Contraseña"), QStringLiteral("anular"),
                                      QStringLiteral("T")))
        return rechazo(QString());
    if (ajuste(QStringLiteral("GFACT_INM")) == QLatin1String("S") && inmueble)
        dialogs::current().warning(QStringLiteral("Recuerde Eliminar Manualmente el Documento en Tesoreria"));
    // The voided invoice goes to the party "ANULA", whose receivables need an account.
    if (ajuste(QStringLiteral("GFACINTEGRAR")) == QLatin1String("S") && ajuste(QStringLiteral("GCTACLI")).isEmpty() &&
        g.ConsultarCampo(QStringLiteral("ANULA"), QStringLiteral("TERCEROS"), QStringLiteral("CTACLI"), QStringLiteral("NIT"))
            .trimmed()
            .isEmpty())
        return rechazo(QStringLiteral("Debe Configurar una Cuenta de Deudores al tercero ANULA"));
    try {
        InsertarDataAnulado();
    } catch (const std::exception&) {
        // the frozen text is a courtesy: its failure does not stop the void
    }
    if (!ventas::HayDialogoMotivo())
        ventas::InstalarConfirmarMotivo(vanMotivoQt);
    if (!ventas::PedirMotivoAnulacion(id))
        return rechazo(QString());
    g.RetornoEvento = QStringLiteral("S");
    g.ParametroEvento1 = QString::number(id);
    g.EjecutarEvento(QStringLiteral("ANUL_FACVTA"));
    if (g.RetornoEvento.trimmed() == QLatin1String("N"))
        return rechazo(QString());
    if (!GlobalF().AsentarVenta(QString::number(id), false, true, true, true))
        return rechazo(QString());
    for (db::DataSet* ds : {&DatosF().TDVentasDto, &DatosF().TDVentasFP, &DatosF().TDVentas})
        if (ds->isActive())
            ds->refresh();
    v.refresh();
    v.locate(QStringLiteral("KARDEXID"), id);
    mostrarControl("pnanulado", true);
    ponerEtiqueta("lblTotalFP", QStringLiteral("0.00"));
    g.ParametroEvento1 = QString::number(id);
    if (g.EjecutarEvento(QStringLiteral("ANUL_FACVTADES"))) {
        v.refresh();
        v.locate(QStringLiteral("KARDEXID"), id);
        if (DatosF().TDVentas.isActive())
            DatosF().TDVentas.refresh();
    }
    focoRechazo();
    return true;
}

} // namespace sales
