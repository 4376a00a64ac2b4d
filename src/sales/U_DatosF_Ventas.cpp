// The sales invoice datasets: headers (TVentas), lines (TDVentas) and commissions (TKardexCom).
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <memory>

namespace {

const docf::Documento& docVenta()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TVentas");
        x.etiqueta = QStringLiteral("Venta");
        return x;
    }();
    return d;
}

const QString kFormaComision = QStringLiteral("TKardexCom");

QString codigoArticulo(const QString& matid)
{
    return GlobalC().ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"), QStringLiteral("MATID"));
}

// Rates written as plain decimal numbers (3800, 3950.5).
QString numeroPlano(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

void TDatosF::enlazarVentas()
{
    TVentas.setUpdateTable(QStringLiteral("KARDEX"));
    TVentas.onNewRecord = [this](db::DataSet& ds) { TVentasNewRecord(ds); };
    TVentas.beforeEdit = [this](db::DataSet& ds) { TVentasBeforeEdit(ds); };
    TVentas.beforePost = [this](db::DataSet& ds) { TVentasBeforePost(ds); };
    TVentas.afterPost = [this](db::DataSet& ds) { TVentasAfterPost(ds); };
    TVentas.beforeDelete = [this](db::DataSet& ds) { TVentasBeforeDelete(ds); };
    TVentas.afterDelete = [this](db::DataSet& ds) { TVentasAfterDelete(ds); };
    TVentas.afterScroll = [this](db::DataSet& ds) { TVentasAfterScroll(ds); };

    definirCamposLineas(TDVentas);
    TDVentas.setCommandText(QStringLiteral("DEKARDEX"));
    TDVentas.setMaster(&TVentas, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
    TDVentas.setIndexFieldNames(QStringLiteral("KARDEXID"));
    docf::CampoCalculado(TDVentas, "codarticulo", db::FieldType::String, 25);
    docf::CampoCalculado(TDVentas, "Nomarticulo", db::FieldType::String, 250);
    docf::CampoCalculado(TDVentas, "Codbodega", db::FieldType::String, 6);
    docf::CampoCalculado(TDVentas, "nomunidad", db::FieldType::String, 3);
    docf::CampoCalculado(TDVentas, "porutil", db::FieldType::Float);
    docf::CampoCalculado(TDVentas, "VrBase", db::FieldType::Float);
    docf::CampoCalculado(TDVentas, "VrIva", db::FieldType::Float);
    docf::CampoCalculado(TDVentas, "lotef", db::FieldType::String, 40);
    docf::CampoCalculado(TDVentas, "fecvenlotef", db::FieldType::String, 10);
    docf::CampoCalculado(TDVentas, "destalla", db::FieldType::String, 40);
    docf::CampoCalculado(TDVentas, "descolor", db::FieldType::String, 40);
    docf::CampoCalculado(TDVentas, "codbarra", db::FieldType::String, 15);
    docf::CampoCalculado(TDVentas, "codremision", db::FieldType::String, 20);
    camposVentas_ = std::make_unique<docf::CamposLinea>(TDVentas);
    TDVentas.onNewRecord = [this](db::DataSet& ds) { TDVentasNewRecord(ds); };
    TDVentas.beforeInsert = [this](db::DataSet& ds) { TDVentasBeforeInsert(ds); };
    TDVentas.beforeEdit = [this](db::DataSet& ds) { TDVentasBeforeEdit(ds); };
    TDVentas.beforePost = [this](db::DataSet& ds) { TDVentasBeforePost(ds); };
    TDVentas.afterPost = [this](db::DataSet& ds) { TDVentasAfterPost(ds); };
    TDVentas.beforeDelete = [this](db::DataSet& ds) { TDVentasBeforeDelete(ds); };
    TDVentas.afterDelete = [this](db::DataSet& ds) { TDVentasAfterDelete(ds); };
    TDVentas.onCalcFields = [this](db::DataSet& ds) { TDVentasCalcFields(ds); };

    TKardexCom.setCommandText(QStringLiteral("KARDEXCOM"));
    TKardexCom.setMaster(&TVentas, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
    {
        db::FieldDef llave;
        llave.name = QStringLiteral("KARDEXCOMID");
        llave.type = db::FieldType::Integer;
        llave.key = true;
        TKardexCom.addField(llave);
    }
    TKardexCom.onNewRecord = [this](db::DataSet& ds) { TKardexComNewRecord(ds); };
    TKardexCom.beforeEdit = [this](db::DataSet& ds) { TKardexComBeforeEdit(ds); };
    TKardexCom.beforePost = [this](db::DataSet& ds) { TKardexComBeforePost(ds); };
    TKardexCom.afterPost = [this](db::DataSet& ds) { TKardexComAfterPost(ds); };
    TKardexCom.beforeDelete = [this](db::DataSet& ds) { TKardexComBeforeDelete(ds); };
    TKardexCom.afterDelete = [this](db::DataSet& ds) { TKardexComAfterDelete(ds); };
}

void TDatosF::definirCamposLineas(db::DataSet& ds)
{
    db::FieldDef llave;
    llave.name = QStringLiteral("DEKARDEXID");
    llave.type = db::FieldType::Integer;
    llave.key = true;
    ds.addField(llave);
}

// ------------------------------------------------------------------ header

void TDatosF::TVentasNewRecord(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    docf::ValoresNuevos v;
    v.codcomp = QStringLiteral("FV");
    v.periodo = false;
    v.prefijoPredeterminado = g.TextoCargado(QStringLiteral("GPREFIJO"));
    v.ceros = {QStringLiteral("TOTAL"),    QStringLiteral("RETFTE"),     QStringLiteral("RETIVA"),
               QStringLiteral("RETICA"),   QStringLiteral("VRIVAEXC"),   QStringLiteral("AJUSTEIVA"),
               QStringLiteral("AJUSTENETO"), QStringLiteral("PROPINA"),  QStringLiteral("VRRCREE"),
               QStringLiteral("RETCREE"),  QStringLiteral("VRINC")};
    switch (g.EnteroCargado(QStringLiteral("GFPPRED"))) {
    case 0: v.formaPago = QStringLiteral("CO"); break;
    case 1: v.formaPago = QStringLiteral("CR"); break;
    case 2: v.formaPago = QStringLiteral("MU"); break;
    default: v.formaPago = QString(); break;  // any other number leaves it empty
    }
    docf::NuevoEncabezado(ds, docVenta(), v);
    if (v.formaPago.isNull())
        ds.field(QStringLiteral("FORMAPAGO")).clear();
    // The daily rate, read now, when sales convert rates and a rate is set.
    QString factor = QStringLiteral("1");
    if (g.BanderaCargada(QStringLiteral("GTASACONVVTAS"))) {
        const QString tasa = g.LeerVariable(QStringLiteral("GTASADIA")).trimmed();
        if (!tasa.isEmpty() && tasa != QLatin1String("0"))
            factor = tasa;
    }
    ds.field(QStringLiteral("FACTORCONV")).setValue(factor);
}

void TDatosF::TVentasBeforeEdit(db::DataSet& ds)
{
    docf::GuardiaEdicion(ds, docVenta(), QStringLiteral("TVentas"), {});
}

void TDatosF::TVentasBeforePost(db::DataSet& ds)
{
    EjecutarRegla(QStringLiteral("VentasBeforePost"), ds);
}

void TDatosF::TVentasAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString();
    const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    // 1. A changed exchange rate: every line has to be looked at again.
    if (g.BanderaCargada(QStringLiteral("GTASACONVVTAS"))) {
        const db::DataField& f = ds.field(QStringLiteral("FACTORCONV"));
        const QVariant antes = f.oldValue();
        const double nuevo = f.asFloat();
        bool esNumero = false;
        const double viejo = antes.isValid() ? antes.toDouble(&esNumero) : 0;
        if (!esNumero) {
            g.GrabarLogAudi(QStringLiteral("Inserta Tasa por Valor ") + numeroPlano(nuevo) + QStringLiteral(" en FV") +
                            prefijo + numero);
        } else if (viejo != nuevo) {
            dialogs::current().warning(
                QStringLiteral("Se modificá el valor de la tasa. debe repasar cada uno de los articulos"));
            g.GrabarLogAudi(QStringLiteral("Cambia Tasa ") + numeroPlano(viejo) + QStringLiteral(" por ") +
                            numeroPlano(nuevo) + QStringLiteral(" en FV") + prefijo + numero);
        }
    }
    // 2. The invoice written back by its key.
    const QString formaPago = ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed();
    g.ActualizarRegistro(ds);
    // 3. A cash sale to the generic customer asks for the customer's data.
    const QString nitContado = g.TextoCargado(QStringLiteral("GCLIENTECON")).trimmed();
    if (formaPago != QLatin1String("CR") && !nitContado.isEmpty() &&
        patron::textoForma(docVenta().forma, QStringLiteral("EdNitTer")) == nitContado) {
        abrirKardexConsulta(kardexid);
        if (MostrarClienteContado)
            MostrarClienteContado(kardexid);
        patron::actualizarForma(docVenta().forma, QStringLiteral("MostrarDatosEncabezado"));
        ds.refresh();
    }
    // 4. Transport data of the special invoice 18 printed as type 3.
    if (g.TextoCargado(QStringLiteral("GTIPFACESP")).trimmed() == QLatin1String("18") &&
        g.EnteroCargado(QStringLiteral("GTIPOFACTVEN")) == 3) {
        abrirKardexConsulta(kardexid);
        if (MostrarDatosTransporte)
            MostrarDatosTransporte(kardexid);
    }
    // 5. The event; the lines and the position are refreshed only when a script ran.
    g.ParametroEvento1 = kardexid;
    if (g.EjecutarEvento(QStringLiteral("EDIT_FACVTA"))) {
        if (TDVentas.isActive())
            TDVentas.refresh();
        ds.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
    }
}

void TDatosF::abrirKardexConsulta(const QString& kardexid)
{
    db::Query& q = DatosC().QConsulta;
    q.reset();
    q.setSql(QStringLiteral("SELECT * FROM KARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid.toLongLong());
    q.open();
}

void TDatosF::TVentasBeforeDelete(db::DataSet& ds)
{
    // A posted invoice is never deleted through the module.
    if (docf::DocumentoAsentado(ds.field(QStringLiteral("KARDEXID")).asString(), true))
        docf::RechazoAsentado(docVenta(), QStringLiteral("Factura asentada. No se puede modificar"), false, true);
    docf::Eliminacion e;
    e.pregunta = QStringLiteral("Eliminar Venta");
    e.auditoria = QStringLiteral("Borrar Venta No. ");
    e.objeto = QStringLiteral("la factura: ");
    // Whatever the answer, the dataset's own delete goes on and the list is reloaded after it.
    docf::EliminarDocumento(ds, e);
}

void TDatosF::TVentasAfterDelete(db::DataSet& ds)
{
    const QString consulta = ConsultaVentas ? ConsultaVentas() : ds.commandText();
    ds.close();
    ds.setCommandText(QString());
    ds.setCommandText(consulta);
    ds.open();
    patron::enfocar(docVenta().forma);
    throw db::Abort();
}

void TDatosF::TVentasAfterScroll(db::DataSet&)
{
    docf::EnfocarGrilla(docVenta());
}

// ------------------------------------------------------------------ lines

void TDatosF::TDVentasNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("PRIORIDAD")).setValue(QStringLiteral("7"));
    for (const char* c : {"PRECIOLISTA", "PRECIOEXCENTO", "PRECIOICONSUMO", "PRECIOBASE", "PRECIOIVA", "DESCUENTO",
                          "REMTOTFAC", "DAJUSTEBASE"})
        ds.field(QString::fromLatin1(c)).setValue(0);
    ds.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
    ds.field(QStringLiteral("CANLISTA")).setValue(1);
}

void TDatosF::TDVentasBeforeInsert(db::DataSet&)
{
    if (!TVentas.isActive() || TVentas.isEmpty())
        return;
    TGlobalC& g = GlobalC();
    // The prefix's own limit, else the general maximum; 0 or less: no limit.
    const QString porPrefijo = g.ConsultarCampo(TVentas.field(QStringLiteral("CODPREFIJO")).asString(),
                                                QStringLiteral("PREFIJO"), QStringLiteral("NUMLINFACXPRE"),
                                                QStringLiteral("CODPREFIJO"))
                                   .trimmed();
    const long long limite = porPrefijo.isEmpty() ? g.EnteroCargado(QStringLiteral("GFV_RENFACT")) : porPrefijo.toLongLong();
    if (limite <= 0)
        return;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), TVentas.field(QStringLiteral("KARDEXID")).asInt64());
    q.open();
    if (q.field(0).asInt64() >= limite) {
        dialogs::current().warning(
            QStringLiteral("No puede insertar más artículos porque sobrepasa el límite permitido de items."));
        throw db::Abort();
    }
}

void TDatosF::TDVentasBeforeEdit(db::DataSet& ds)
{
    ValoresGuardados[QStringLiteral("TDVentas.DESCUENTO")] = ds.field(QStringLiteral("DESCUENTO")).asString();
    ValoresGuardados[QStringLiteral("TDVentas.CANMAT")] = ds.field(QStringLiteral("CANMAT")).asString();
}

void TDatosF::TDVentasBeforePost(db::DataSet& ds)
{
    EjecutarRegla(QStringLiteral("DVentasBeforePost"), ds);
}

void TDatosF::TDVentasAfterPost(db::DataSet& ds)
{
    EjecutarRegla(QStringLiteral("DVentasAfterPost"), ds);
}

void TDatosF::TDVentasBeforeDelete(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docVenta();
    const QString kardexid = TVentas.field(QStringLiteral("KARDEXID")).asString();
    const QString dekardexid = ds.field(QStringLiteral("DEKARDEXID")).asString();
    const QString prefijo = TVentas.field(QStringLiteral("CODPREFIJO")).asString();
    const QString numero = TVentas.field(QStringLiteral("NUMERO")).asString();
    // A line of a posted invoice, or of one being posted, stays.
    if (docf::DocumentoAsentado(kardexid, true))
        docf::RechazoAsentado(doc, QStringLiteral("Factura asentada. No se puede modificar"), false, true);

    // 1. Supervisor authorisation for a printed line, else the confirmation.
    const QString codigo = codigoArticulo(ds.field(QStringLiteral("MATID")).asString());
    const bool impresa = ds.field(QStringLiteral("IMPRESO")).asString().trimmed() == QLatin1String("S");
    if (impresa && !g.TienePermiso(QStringLiteral("XB4"), false) && g.BanderaCargada(QStringLiteral("GMOSTRARDESPA"))) {
        const bool autorizado =
            g.AutorizarOperacion && g.AutorizarOperacion(QStringLiteral("Borrar Articulo"), QStringLiteral("Contraseña"),
                                                         QStringLiteral("T"),
                                                         QStringLiteral("Borrar Articulo ") + codigo +
                                                             QStringLiteral(" en Venta"));
        if (!autorizado) {
            patron::enfocar(doc.forma);
            throw db::Abort();
        }
    } else if (!dialogs::current().confirm(QStringLiteral("Eliminar Artículo de la Venta"))) {
        patron::enfocar(doc.forma);
        throw db::Abort();
    }

    // 2. The event may veto the deletion; an answer left by an earlier script does not count.
    g.ParametroEvento1 = kardexid;
    g.ParametroEvento2 = dekardexid;
    g.RetornoEvento.clear();
    g.EjecutarEvento(QStringLiteral("FAC_BORRARART"));
    if (g.RetornoEvento.trimmed() == QLatin1String("N"))
        throw db::Abort();

    // 3-8. The record of the deleted line, the delete and the totals commit or fail together.
    db::Database& bd = DatosC().BDActual;
    bool eliminada = false;
    {
        db::TransactionGuard tx(bd, g.TD2);
        SerialesLineaEliminada = docf::SerialesLinea(dekardexid);
        QString motivo;
        if (g.BanderaCargada(QStringLiteral("GPREGMOTELI"))) {
            db::DataSet motivos(&bd);
            motivos.setCommandText(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MOTIVODEV ORDER BY CODIGO"));
            motivos.open();
            if (SeleccionarDataSet)
                motivo = SeleccionarDataSet(motivos, QStringLiteral("Seleccione el motivo de Eliminacion"),
                                            {QStringLiteral("codigo"), QStringLiteral("descripcion")},
                                            {QStringLiteral("Codigo"), QStringLiteral("descripcion")})
                             .trimmed();
            g.CodigoSeleccionado = motivo;
            if (motivo.isEmpty()) {
                dialogs::current().warning(
                    QStringLiteral("No se puede eliminar Articulo,<br> no tiene motivo de eliminacion"));
                tx.rollback();
                throw db::Abort();
            }
        }
        if (!GuardarLineaEliminada) {
            dialogs::current().warning(QStringLiteral(
                "No se puede eliminar Articulo: el registro de artículos eliminados no está disponible."));
            tx.rollback();
            throw db::Abort();
        }
        try {
            const QString autorizador = UsuarioAutorizador ? UsuarioAutorizador() : QString();
            GuardarLineaEliminada(dekardexid, motivo, g.NombreUsuario,
                                  autorizador.isEmpty() ? g.NombreUsuario : autorizador);
            db::Query q(&bd);
            q.setSql(QStringLiteral("DELETE FROM DEKARDEX WHERE DEKARDEXID = :D"));
            q.setParam(QStringLiteral("D"), dekardexid.toLongLong());
            q.execute();
            if (ds.changeCount() > 0)
                ds.cancelUpdates();
            docf::RefrescarTotales(TVentas);
            tx.commit();
            eliminada = true;
        } catch (const db::Error& e) {
            tx.rollback();
            dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el Artículo: ") +
                                       e.message());
        }
    }
    if (eliminada) {
        if (TVentas.state() == db::DataSetState::Browse && TVentas.changeCount() == 0)
            TVentas.refresh();
        g.GrabarLogAudi(docf::AuditoriaBorrarArticulo(codigo, SerialesLineaEliminada, doc.etiqueta, prefijo, numero));
        patron::actualizarForma(doc.forma, QStringLiteral("MostrarDif"));
    }
    // 9.
    patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Refresh"));
    patron::presionarNavegador(doc.forma, doc.navegador, QStringLiteral("Refresh"));
    patron::enfocar(doc.forma);
    throw db::Abort();
}

void TDatosF::TDVentasAfterDelete(db::DataSet& ds)
{
    docf::AplicarLinea(ds, docVenta(), docf::FallaLinea::Estandar);
    docf::RefrescarTotales(TVentas);
}

void TDatosF::TDVentasCalcFields(db::DataSet& ds)
{
    try {
        if (!docf::VistaDetalle(docVenta()))
            return;
        if (ds.field(QStringLiteral("MATID")).isNull() || ds.field(QStringLiteral("BODID")).isNull())
            return;
        const double canlista = ds.field(QStringLiteral("CANLISTA")).asFloat();
        ds.field(QStringLiteral("VrBase")).setValue(ds.field(QStringLiteral("PRECIOBASE")).asFloat() * canlista);
        ds.field(QStringLiteral("VrIva")).setValue(ds.field(QStringLiteral("PRECIOIVA")).asFloat() * canlista);
        const docf::DatosLinea* d = camposVentas_ ? camposVentas_->buscar(ds) : nullptr;
        if (!d)
            return;
        TGlobalC& g = GlobalC();
        ds.field(QStringLiteral("codarticulo"))
            .setValue(g.BanderaCargada(QStringLiteral("GREFERENCIA")) ? d->referencia : d->codigo);
        ds.field(QStringLiteral("Nomarticulo")).setValue(d->descrip);
        ds.field(QStringLiteral("Codbodega")).setValue(d->codbodega);
        ds.field(QStringLiteral("porutil")).setValue(d->porutil);
        const bool detal = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
        ds.field(QStringLiteral("nomunidad")).setValue((detal ? d->unidad : d->unimay).left(3));
        if (d->tipserial == QLatin1String("L") || d->tipserial == QLatin1String("T")) {
            if (d->tipserial == QLatin1String("L") && g.BanderaCargada(QStringLiteral("GMUESTRALF"))) {
                ds.field(QStringLiteral("lotef")).setValue(d->seriales);
                ds.field(QStringLiteral("fecvenlotef")).setValue(d->fecvenlote);
            } else {
                ds.field(QStringLiteral("codbarra")).setValue(d->codbarra);
                ds.field(QStringLiteral("destalla")).setValue(d->destalla);
                ds.field(QStringLiteral("descolor")).setValue(d->descolor);
            }
        }
        if (!d->remision.isEmpty())
            ds.field(QStringLiteral("codremision")).setValue(d->remision);
    } catch (...) {
        // The line shows what was filled before.
    }
}

// ------------------------------------------------------------------ commissions

void TDatosF::TKardexComNewRecord(db::DataSet& ds)
{
    if (!Comision.fechaAsentado.trimmed().isEmpty())
        docf::Rechazar(kFormaComision, QStringLiteral("EdBuscar"),
                       QStringLiteral("No puede Insertar Porcentajes de Comisión porque el Documento esta Asentado"));
    ds.field(QStringLiteral("KARDEXID")).setValue(Comision.kardexid.toLongLong());
}

void TDatosF::TKardexComBeforeEdit(db::DataSet&)
{
    if (!Comision.fechaAsentado.trimmed().isEmpty())
        docf::Rechazar(kFormaComision, QStringLiteral("EdBuscar"),
                       QStringLiteral("No puede Editar Porcentajes de Comisión porque el Documento esta Asentado"));
}

void TDatosF::TKardexComBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString& f = kFormaComision;
    const QString tipo = patron::textoForma(f, QStringLiteral("EdTipoComi")).trimmed();
    if (tipo.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdTipoComi"), QStringLiteral("Debe asignar un Tipo de Comisión a la Factura"));
    const QString tipoId =
        g.ConsultarCampo(tipo, QStringLiteral("TIPOCOMI"), QStringLiteral("TIPOCOMIID"), QStringLiteral("CODIGO"));
    if (tipoId.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdTipoComi"), QStringLiteral("Tipo de Comisión no existe"));
    ds.field(QStringLiteral("TIPOCOMIID")).setValue(tipoId.toLongLong());
    if (ds.field(QStringLiteral("PORCCOMI")).isNull())
        docf::Rechazar(f, QStringLiteral("EdCampo1"),
                       QStringLiteral("Debe asignar el Valor del Porcentaje a Comisión de la Factura"));
    // The box as typed: not a number, above 100 or below 0 is refused; 0 and 100 pass.
    QString porcentaje = patron::textoForma(f, QStringLiteral("EdCampo1")).trimmed();
    if (porcentaje.isEmpty())
        porcentaje = ds.field(QStringLiteral("PORCCOMI")).asString();
    bool esNumero = false;
    const double p = porcentaje.toDouble(&esNumero);
    if (!esNumero || p > 100 || p < 0)
        docf::Rechazar(f, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Porcentaje de Comisión válido"));
    if (ds.field(QStringLiteral("VRBASE")).isNull())
        docf::Rechazar(f, QStringLiteral("DBVrBase"), QStringLiteral("Debe asignar un Valor Base a la Comisión de la Factura"));
    if (ds.field(QStringLiteral("VRCOM")).isNull())
        docf::Rechazar(f, QStringLiteral("DBVrComision"), QStringLiteral("Debe asignar un Valor de Comisión "));
    if (ds.state() == db::DataSetState::Insert) {
        const QString auditoria = QStringLiteral("Insertar Porcentaje de Comisión ") +
                                  ds.field(QStringLiteral("PORCCOMI")).asString() + QStringLiteral(" de Documento ") +
                                  Comision.prefijo + Comision.numero;
        if (g.InsertarRegistro(ds, 0)) {
            g.GrabarLogAudi(auditoria);
            patron::actualizarForma(f, QStringLiteral("ActualizalockupKardexCom"));
        }
        throw db::Abort();
    }
    g.LimpiarCamposTexto(ds);
}

void TDatosF::TKardexComAfterPost(db::DataSet& ds)
{
    const QString porc = ds.field(QStringLiteral("PORCCOMI")).asString();
    docf::Documento doc;
    doc.forma = kFormaComision;
    docf::AplicarLinea(ds, doc, docf::FallaLinea::MensajeAntes);
    GlobalC().GrabarLogAudi(QStringLiteral("Editar Comisión del ") + porc + QStringLiteral(" de Documento No. ") +
                            Comision.prefijo + Comision.numero);
}

void TDatosF::TKardexComBeforeDelete(db::DataSet& ds)
{
    const QString& f = kFormaComision;
    if (!Comision.fechaAsentado.trimmed().isEmpty())
        docf::Rechazar(f, QStringLiteral("EdBuscar"),
                       QStringLiteral("No puede Borrar Porcentajes de Comision porque el Documento esta Asentado"));
    if (!dialogs::current().confirm(QStringLiteral("Eliminar Porcentaje de Comisión de Documento"))) {
        patron::enfocar(f);
        throw db::Abort();
    }
    GlobalC().GrabarLogAudi(QStringLiteral("Borrar Comisión del ") + ds.field(QStringLiteral("PORCCOMI")).asString() +
                            QStringLiteral(" de Documento No. ") + Comision.prefijo + Comision.numero);
    patron::enfocar(f);
}

void TDatosF::TKardexComAfterDelete(db::DataSet& ds)
{
    docf::Documento doc;
    doc.forma = kFormaComision;
    docf::AplicarLinea(ds, doc, docf::FallaLinea::Estandar);
}
