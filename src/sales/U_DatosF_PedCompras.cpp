// Purchase orders (TPedCompras, TDPedCompras) and purchase quotes (TCotizaCompra, TDCotizaCompra):
// headers and lines written by statement in their save rules, numbered in the posting transaction.
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DatosF_Numeracion.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalI_TallaColor.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"


namespace {

const docf::Documento& docPedCompra()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TPedidosCompras");
        x.etiqueta = QStringLiteral("Pedido de Compra");
        return x;
    }();
    return d;
}

const docf::Documento& docCotizaCompra()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TCotizaCompra");
        x.etiqueta = QStringLiteral("Cotización de Compra");
        return x;
    }();
    return d;
}

QString pcNit(const QString& terid)
{
    return GlobalC().ConsultarCampo(terid, QStringLiteral("TERCEROS"), QStringLiteral("NIT"), QStringLiteral("TERID"));
}

// The third party of a NIT box; refused with `mensaje` when it is not one.
long long pcTercero(const QString& forma, const char* caja, const char* mensaje)
{
    const QString nit = patron::textoForma(forma, QString::fromLatin1(caja));
    const QString terid = GlobalC().ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (terid.isEmpty())
        docf::Rechazar(forma, QString::fromLatin1(caja), QString::fromUtf8(mensaje));
    return terid.toLongLong();
}

// The order reference of the header kept in its companion row.
void pcGuardarReferencia(long long kardexid, const QString& pedido)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("UPDATE OR INSERT INTO KARDEXSELF (KARDEXID, PEDIDO) VALUES (:K, :P) MATCHING (KARDEXID)"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.setParam(QStringLiteral("P"), pedido);
    q.execute();
}

} // namespace

bool docf::InsertarNumerado(db::DataSet& ds, const Documento& doc, const InsercionNumerada& ins)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString codcomp = ds.field(QStringLiteral("CODCOMP")).asString().trimmed();
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString();
    bool choque = false;
    try {
        db::TransactionGuard tx(bd, g.TD1);
        const bool escrito = ins.consulta.isEmpty() ? g.InsertarRegistro(ds, 4)
                                                    : g.InsertarRegistroFiltrado(ds, ins.alias, ins.consulta, 4);
        if (!escrito)
            return false;  // rolled back by the guard
        g.GrabarLogAudi(ins.auditoria);
        patron::actualizarForma(doc.forma, ins.rutina);
        const QString serie = g.PrefijoConsecutivo(prefijo);
        const QString siguiente = g.SiguienteConsecutivo(codcomp, prefijo);
        if (siguiente <= numero) {
            const QString actual = TGlobalC::LeerConsecutivo(bd, g.SucursalActual, codcomp, serie);
            choque = !TGlobalC::CambiarConsecutivo(bd, g.SucursalActual, codcomp, serie, actual, numero);
        }
        if (!choque) {
            tx.commit();
            return true;
        }
    } catch (const db::Error& e) {
        if (e.isDuplicateKey())
            dialogs::current().warning(ins.duplicado);
        else
            dialogs::current().error(e.message());
    }
    if (choque) {
        // The header went with the rollback: the list must not show it.
        ds.refresh();
        dialogs::current().warning(QStringLiteral("Otro usuario grabó un documento de la misma serie. "
                                                  "No se grabó el documento; intente de nuevo."));
    }
    return false;
}

void TDatosF::enlazarPedCompras()
{
    struct Par {
        db::DataSet* enc;
        db::DataSet* lin;
        bool cotizacion;
    };
    for (const Par& p : {Par{&TPedCompras, &TDPedCompras, false}, Par{&TCotizaCompra, &TDCotizaCompra, true}}) {
        const bool cot = p.cotizacion;
        p.enc->setUpdateTable(QStringLiteral("KARDEX"));
        p.enc->onNewRecord = [this, cot](db::DataSet& ds) { cot ? TCotizaCompraNewRecord(ds) : TPedComprasNewRecord(ds); };
        p.enc->beforeEdit = [this, cot](db::DataSet& ds) { cot ? TCotizaCompraBeforeEdit(ds) : TPedComprasBeforeEdit(ds); };
        p.enc->beforePost = [this, cot](db::DataSet& ds) { cot ? TCotizaCompraBeforePost(ds) : TPedComprasBeforePost(ds); };
        p.enc->afterPost = [this, cot](db::DataSet& ds) { LineasCompraDespuesEncabezado(cot, ds); };
        p.enc->beforeDelete = [this, cot](db::DataSet& ds) { EliminarPedidoCompra(cot, ds); };
        p.enc->afterScroll = [cot](db::DataSet&) { docf::EnfocarGrilla(cot ? docCotizaCompra() : docPedCompra()); };

        definirCamposLineas(*p.lin);
        p.lin->setCommandText(QStringLiteral("DEKARDEX"));
        p.lin->setMaster(p.enc, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
        p.lin->setIndexFieldNames(QStringLiteral("KARDEXID"));
        docf::CampoCalculado(*p.lin, "Nomunidad", db::FieldType::String, 3);
        docf::CampoCalculado(*p.lin, "destalla", db::FieldType::String, 20);
        docf::CampoCalculado(*p.lin, "descolor", db::FieldType::String, 20);
        docf::CampoCalculado(*p.lin, "codbarra", db::FieldType::String, 15);
        docf::CampoCalculado(*p.lin, "codarticulo", db::FieldType::String, 25);
        docf::CampoCalculado(*p.lin, "Codbodega", db::FieldType::String, 6);
        docf::CampoCalculado(*p.lin, "Nomarticulo", db::FieldType::String, 250);
        p.lin->onNewRecord = [](db::DataSet& ds) {
            for (const char* c : {"PRECIOLISTA", "PRECIOEXCENTO", "PRECIOICONSUMO", "PRECIOBASE", "PRECIOIVA", "DESCUENTO",
                                  "REMTOTFAC", "DAJUSTEBASE"})
                ds.field(QString::fromLatin1(c)).setValue(0);
            ds.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
        };
        p.lin->beforePost = [this, cot](db::DataSet& ds) { LineaCompraBeforePost(cot, ds); };
        p.lin->afterPost = [this, cot](db::DataSet& ds) { LineaCompraAfterPost(cot, ds); };
        p.lin->beforeDelete = [this, cot](db::DataSet& ds) { LineaCompraBeforeDelete(cot, ds); };
        p.lin->afterDelete = [this, cot](db::DataSet& ds) {
            db::DataSet& enc = cot ? TCotizaCompra : TPedCompras;
            docf::AplicarLinea(ds, cot ? docCotizaCompra() : docPedCompra(), docf::FallaLinea::Estandar);
            docf::RefrescarTotales(enc);
        };
        p.lin->onCalcFields = [this, cot](db::DataSet& ds) { LineaCompraCalcFields(cot, ds); };
    }
    camposPedCompras_ = std::make_unique<docf::CamposLinea>(TDPedCompras);
    camposCotizaCompra_ = std::make_unique<docf::CamposLinea>(TDCotizaCompra);
}

QString TDatosF::ConsultaPedCompras(bool cotizacion)
{
    const std::function<QString()>& cond = cotizacion ? CondicionCotizaCompra : CondicionPedCompras;
    const QString condicion = cond ? cond()
                                   : QStringLiteral(" k.SUCID = %1 AND k.CODCOMP = '%2' ")
                                         .arg(GlobalC().SucursalActual)
                                         .arg(cotizacion ? QStringLiteral("TC") : QStringLiteral("PC"));
    return QStringLiteral("SELECT k.*,t.nit,t.nombre FROM kardex k, terceros t WHERE t.terid= k.cliente AND ") + condicion;
}

// ------------------------------------------------------------------ purchase order header

void TDatosF::TPedComprasNewRecord(db::DataSet& ds)
{
    docf::ValoresNuevos v;
    v.codcomp = QStringLiteral("PC");
    v.prefijoPredeterminado = GlobalC().TextoCargado(QStringLiteral("GPREFIJOPC"));
    v.ceros = {QStringLiteral("TOTAL"),     QStringLiteral("RETFTE"),     QStringLiteral("RETIVA"),
               QStringLiteral("RETICA"),    QStringLiteral("AJUSTEIVA"),  QStringLiteral("AJUSTENETO"),
               QStringLiteral("VRRCREE"),   QStringLiteral("RETCREE")};
    v.factorConv = true;
    v.restablecerForma = true;
    v.cajasCero = {QStringLiteral("EdNitTer"), QStringLiteral("EdNitTer2"), QStringLiteral("EdBanco")};
    v.etiquetas = {QStringLiteral("lblNomTer"), QStringLiteral("lblNomTer2"), QStringLiteral("lblnombanco")};
    docf::NuevoEncabezado(ds, docPedCompra(), v);
}

void TDatosF::TPedComprasBeforeEdit(db::DataSet& ds)
{
    docf::GuardiaEdicion(ds, docPedCompra(), QStringLiteral("TPedCompras"),
                         {QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"),
                          QStringLiteral("VENDEDOR"), QStringLiteral("FORMAPAGO")});
}

void TDatosF::TPedComprasBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docPedCompra();
    const QString& f = doc.forma;
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };
    auto caja = [&](const char* c) { return patron::textoForma(f, QString::fromLatin1(c)).trimmed(); };

    const QString pedido = caja("Edpedido");
    const QString prefijo = campo("CODPREFIJO").asString().trimmed();
    if (prefijo.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Debe asignar un prefijo al Pedido de Compra"));
    if (!g.ExisteRegistro(caja("EdCodPrefijo"), QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
        docf::Rechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Prefijo de Pedido de Compra NO ES VALIDO!!!"));
    if (!g.PrefijosPermitidos.trimmed().isEmpty() && !g.PrefijoPermitido(prefijo))
        docf::Rechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
    if (campo("NUMERO").asString().trimmed().isEmpty())
        docf::Rechazar(f, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Número al Pedido de Compra"));
    if (campo("FECHA").isNull())
        docf::Rechazar(f, QStringLiteral("EdFecha"), QStringLiteral("Debe asignar una Fecha al Pedido de Compra"));
    const QDate fecha = campo("FECHA").asDate();
    if (g.BanderaCargada(QStringLiteral("GMANCEN"))) {
        const QString centro = caja("edCentro");
        if (centro.isEmpty())
            docf::Rechazar(f, QStringLiteral("edCentro"), QStringLiteral("Debe asignar el Centro de Costo a la Compra"));
        const QString id = g.ConsultarCampo(centro, QStringLiteral("CENTROS"), QStringLiteral("CENID"), QStringLiteral("NRO"));
        if (id.isEmpty())
            docf::Rechazar(f, QStringLiteral("edCentro"), QStringLiteral("Centro de Costo No. ") + centro + QStringLiteral(" no existe"));
        campo("CENID").setValue(id.toLongLong());
    }
    const QString actual = g.PeriodoActual.trimmed();
    if (nueva) {
        if (actual == QLatin1String("00")) {
            campo("PERIODO").setValue(QStringLiteral("00"));
        } else {
            const QString esperado = actual == QLatin1String("13") ? QStringLiteral("12") : actual;
            if (docf::MesDosDigitos(fecha) != esperado)
                docf::Rechazar(f, QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Periodo Actual"));
            campo("PERIODO").setValue(docf::MesDosDigitos(fecha));
        }
    }
    if (actual != QLatin1String("00") && fecha.year() != g.AnoFiscal)
        docf::Rechazar(f, QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));
    const long long proveedor = pcTercero(f, "EdNitTer", "Proveedor NO EXISTE!!!");
    campo("CLIENTE").setValue(proveedor);
    campo("VENDEDOR").setValue(pcTercero(f, "EdNitTer2", "Vendedor NO EXISTE!!!"));
    if (campo("FORMAPAGO").asString().trimmed() != QLatin1String("CO")) {
        if (campo("FECVENCE").isNull())
            docf::Rechazar(f, QStringLiteral("DBFecVen"), QStringLiteral("Debe asignar la Fecha de Vencimiento"));
    } else {
        const QString banco = g.ConsultarCampo(caja("EdBanco"), QStringLiteral("BANCO"), QStringLiteral("BCOID"), QStringLiteral("CODIGO"));
        if (banco.isEmpty())
            docf::Rechazar(f, QStringLiteral("EdBanco"), QStringLiteral("Banco NO EXISTE!!!"));
        campo("BCOID").setValue(banco.toLongLong());
    }
    const QString ica = caja("DBCODICA");
    if (ica.isEmpty()) {
        campo("TIPOICA2ID").clear();
    } else {
        const QString id = g.ConsultarCampo(ica, QStringLiteral("TIPOICA2"), QStringLiteral("TIPOICA2ID"), QStringLiteral("CODICA"));
        if (id.isEmpty())
            docf::Rechazar(f, QStringLiteral("DBCODICA"), QStringLiteral("Tipo de Ica NO EXISTE!!!"));
        campo("TIPOICA2ID").setValue(id.toLongLong());
    }
    const QString cree = caja("EdRCree");
    if (cree.isEmpty()) {
        campo("TIPOCREEID").clear();
    } else {
        const QString id = g.ConsultarCampo(cree, QStringLiteral("TIPOCREE"), QStringLiteral("TIPOCREEID"), QStringLiteral("CODCREE"));
        if (id.isEmpty())
            docf::Rechazar(f, QStringLiteral("EdRCree"), QStringLiteral("Tipo de CREE NO EXISTE!!!"));
        campo("TIPOCREEID").setValue(id.toLongLong());
    }
    if (g.ConsultarCampo(QString::number(proveedor), QStringLiteral("TERCEROSSELF"), QStringLiteral("AUTORRETEN"),
                         QStringLiteral("TERID")).trimmed() == QLatin1String("S")) {
        if (campo("RETFTE").asFloat() != 0)
            docf::Rechazar(f, QStringLiteral("DBRFte"),
                           QStringLiteral("Tercero Autorretenedor, No se le Aplica Retención en la Fuente!!!"));
        if (campo("RETCREE").asFloat() != 0)
            docf::Rechazar(f, QStringLiteral("EdRCree"),
                           QStringLiteral("Tercero Autorretenedor, No se le Aplica Retención C.R.E.E.!!!"));
    }

    if (nueva) {
        docf::InsercionNumerada ins;
        ins.consulta = ConsultaPedCompras(false);
        ins.auditoria = QStringLiteral("Insertar Pedido de Compra No. ") + campo("CODPREFIJO").asString() + campo("NUMERO").asString();
        ins.rutina = QStringLiteral("ActualizalockupPedCompras");
        ins.duplicado = QStringLiteral("Número de Pedido de Compra YA EXISTE !!!");
        if (docf::InsertarNumerado(ds, doc, ins)) {
            const long long kardexid = ds.field(QStringLiteral("KARDEXID")).asInt64();
            g.ParametroEvento1 = QString::number(kardexid);
            if (g.EjecutarEvento(QStringLiteral("EDIT_PEDC")))
                ds.refresh();
            if (!pedido.isEmpty())
                pcGuardarReferencia(kardexid, pedido);
            patron::actualizarForma(f, QStringLiteral("ActualizalockupPedCompras"));
            if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
                patron::presionarNavegador(f, doc.navegadorLineas, QStringLiteral("Insert"));
        }
        g.NoEditar = true;
        throw db::Abort();
    }

    if (!pedido.isEmpty())
        pcGuardarReferencia(campo("KARDEXID").asInt64(), pedido);
    auto guardado = [&](const char* c) { return ValorGuardado(QStringLiteral("TPedCompras"), QString::fromLatin1(c)); };
    const QString numAnt = guardado("NUMERO");
    if (guardado("CODPREFIJO") != campo("CODPREFIJO").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Prefijo del Pedido de Compra No. ") + numAnt + QStringLiteral(" de ") +
                        guardado("CODPREFIJO") + QStringLiteral(" a ") + campo("CODPREFIJO").asString());
    if (numAnt != campo("NUMERO").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Número del Pedido de Compra de ") + numAnt + QStringLiteral(" a ") +
                        campo("NUMERO").asString());
    if (guardado("CLIENTE") != campo("CLIENTE").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Cliente del Pedido Compras No. ") + numAnt + QStringLiteral(" de nit ") +
                        pcNit(guardado("CLIENTE")) + QStringLiteral(" a nit ") + pcNit(campo("CLIENTE").asString()));
    if (guardado("VENDEDOR") != campo("VENDEDOR").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Vendedor del Pedido de Compras No. ") + numAnt + QStringLiteral(" de nit ") +
                        pcNit(guardado("VENDEDOR")) + QStringLiteral(" a nit ") + pcNit(campo("VENDEDOR").asString()));
    if (guardado("FORMAPAGO") != campo("FORMAPAGO").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Forma de Pago del Pedido de Compras No. ") + numAnt + QStringLiteral(" de ") +
                        guardado("FORMAPAGO") + QStringLiteral(" a ") + campo("FORMAPAGO").asString());
    g.LimpiarCamposTexto(ds);
}

void TDatosF::LineasCompraDespuesEncabezado(bool cotizacion, db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    g.ActualizarRegistro(ds);
    g.ParametroEvento1 = ds.field(QStringLiteral("KARDEXID")).asString();
    db::DataSet& lin = cotizacion ? TDCotizaCompra : TDPedCompras;
    if (g.EjecutarEvento(cotizacion ? QStringLiteral("EDIT_FACCOTINV") : QStringLiteral("EDIT_PEDC")) && lin.isActive())
        lin.refresh();
}

void TDatosF::EliminarPedidoCompra(bool cotizacion, db::DataSet& ds)
{
    const docf::Documento& doc = cotizacion ? docCotizaCompra() : docPedCompra();
    docf::Eliminacion e;
    e.pregunta = cotizacion ? QStringLiteral("Eliminar Cotización de Compra") : QStringLiteral("Eliminar Pedido de Compra");
    e.auditoria = cotizacion ? QStringLiteral("Borrar Cotización de Compra No. ") : QStringLiteral("Borrar Pedido de Compra No. ");
    e.objeto = cotizacion ? QStringLiteral("la Cotización: ") : QStringLiteral("la factura: ");
    e.devuelveNumero = false;
    if (docf::EliminarDocumento(ds, e).confirmado)
        ds.refresh();
    patron::enfocar(doc.forma);
    throw db::Abort();
}

// ------------------------------------------------------------------ purchase quote header

void TDatosF::TCotizaCompraNewRecord(db::DataSet& ds)
{
    docf::ValoresNuevos v;
    v.codcomp = QStringLiteral("TC");
    v.periodo = false;
    v.prefijoPredeterminado = GlobalC().TextoCargado(QStringLiteral("GPREFIJOTC"));
    v.ceros = {QStringLiteral("TOTAL"),      QStringLiteral("RETFTE"),     QStringLiteral("RETIVA"),
               QStringLiteral("RETICA"),     QStringLiteral("AJUSTEIVA"),  QStringLiteral("AJUSTENETO"),
               QStringLiteral("AJUSTEBASE"), QStringLiteral("VRBASE"),     QStringLiteral("VRIVA"),
               QStringLiteral("VRRCREE"),    QStringLiteral("RETCREE")};
    v.restablecerForma = true;
    v.cajasCero = {QStringLiteral("EdNitTer"), QStringLiteral("EdNitTer2")};
    v.etiquetas = {QStringLiteral("lblNomTer"), QStringLiteral("lblNomTer2")};
    docf::NuevoEncabezado(ds, docCotizaCompra(), v);
    ds.field(QStringLiteral("PERIODO")).setValue(GlobalC().PeriodoActual);
}

void TDatosF::TCotizaCompraBeforeEdit(db::DataSet& ds)
{
    docf::GuardiaEdicion(ds, docCotizaCompra(), QStringLiteral("TCotizaCompra"), {});
}

void TDatosF::TCotizaCompraBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docCotizaCompra();
    const QString& f = doc.forma;
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };

    const QString prefijo = campo("CODPREFIJO").asString().trimmed();
    if (prefijo.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Debe asignar un prefijo a la Cotización de Compra"));
    if (!g.ExisteRegistro(patron::textoForma(f, QStringLiteral("EdCodPrefijo")).trimmed(), QStringLiteral("PREFIJO"),
                          QStringLiteral("CODPREFIJO")))
        docf::Rechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Prefijo de Cotización NO ES VALIDO!!!"));
    if (!g.PrefijosPermitidos.trimmed().isEmpty() && !g.PrefijoPermitido(prefijo)) {
        dialogs::current().warning(QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
        throw db::Abort();
    }
    if (campo("NUMERO").asString().trimmed().isEmpty())
        docf::Rechazar(f, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Número a la Cotización"));
    if (campo("FECHA").isNull())
        docf::Rechazar(f, QStringLiteral("EdFecha"), QStringLiteral("Debe asignar una Fecha a la Cotización"));
    const QDate fecha = campo("FECHA").asDate();
    if (nueva) {
        QString esperado = g.PeriodoActual.trimmed();
        if (esperado == QLatin1String("00"))
            esperado = QStringLiteral("01");
        else if (esperado == QLatin1String("13"))
            esperado = QStringLiteral("12");
        if (docf::MesDosDigitos(fecha) != esperado)
            docf::Rechazar(f, QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Periodo Actual"));
    }
    campo("PERIODO").setValue(docf::MesDosDigitos(fecha));
    if (fecha.year() != g.AnoFiscal)
        docf::Rechazar(f, QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));
    campo("CENID").setValue(1);
    campo("AREADID").setValue(1);
    campo("CLIENTE").setValue(pcTercero(f, "EdNitTer", "Cliente NO EXISTE!!!"));
    campo("VENDEDOR").setValue(pcTercero(f, "EdNitTer2", "Vendedor NO EXISTE!!!"));
    const QString formaPago = campo("FORMAPAGO").asString().trimmed();
    if (formaPago == QLatin1String("CR") && campo("FECVENCE").isNull())
        docf::Rechazar(f, QStringLiteral("DBFecVen"), QStringLiteral("Debe asignar la Fecha de Vencimiento"));
    if (formaPago == QLatin1String("CO"))
        campo("BCOID").setValue(1);

    if (nueva) {
        docf::InsercionNumerada ins;
        ins.consulta = ConsultaPedCompras(true);
        ins.auditoria = QStringLiteral("Insertar Cotización de Compra No. ") + campo("CODPREFIJO").asString() + campo("NUMERO").asString();
        ins.rutina = QStringLiteral("Actualizalockup");
        ins.duplicado = QStringLiteral("Número de Cotización YA EXISTE !!!");
        if (docf::InsertarNumerado(ds, doc, ins)) {
            g.ParametroEvento1 = ds.field(QStringLiteral("KARDEXID")).asString();
            if (g.EjecutarEvento(QStringLiteral("EDIT_FACCOTINV")))
                ds.refresh();
            if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
                patron::presionarNavegador(f, doc.navegadorLineas, QStringLiteral("Insert"));
        }
        g.NoEditar = true;
        throw db::Abort();
    }

    // Changes told against the stored values.
    auto antes = [&](const char* c) { return ds.field(QString::fromLatin1(c)).oldValue().toString(); };
    auto ahora = [&](const char* c) { return campo(c).asString(); };
    const QString texto = antes("CODCOMP") + QLatin1Char('-') + antes("CODPREFIJO") + QLatin1Char(' ') + antes("NUMERO");
    if (antes("CODPREFIJO") != ahora("CODPREFIJO"))
        g.GrabarLogAudi(QStringLiteral("Cambia Prefijo de la Cotización de Compra No. ") + texto + QStringLiteral("(de ") +
                        antes("CODPREFIJO") + QStringLiteral(" a ") + ahora("CODPREFIJO"));
    if (antes("NUMERO") != ahora("NUMERO"))
        g.GrabarLogAudi(QStringLiteral("Cambia Número de la Cotización de CompraNo. ") + texto + QStringLiteral("( de ") +
                        antes("NUMERO") + QStringLiteral(" a ") + ahora("NUMERO") + QStringLiteral(")"));
    if (antes("CLIENTE") != ahora("CLIENTE"))
        g.GrabarLogAudi(QStringLiteral("Cambia Cliente de la Cotización No. ") + texto + QStringLiteral(" de nit ") +
                        pcNit(antes("CLIENTE")) + QStringLiteral(" a nit ") + pcNit(ahora("CLIENTE")));
    if (antes("VENDEDOR") != ahora("VENDEDOR"))
        g.GrabarLogAudi(QStringLiteral("Cambia Vendedor de la Cotización No.No. ") + texto + QStringLiteral(" de nit ") +
                        pcNit(antes("VENDEDOR")) + QStringLiteral(" a nit ") + pcNit(ahora("VENDEDOR")));
    if (antes("FORMAPAGO") != ahora("FORMAPAGO"))
        g.GrabarLogAudi(QStringLiteral("Cambia Forma de Pago de la Cotización No. No. ") + texto + QStringLiteral(" de ") +
                        antes("FORMAPAGO") + QStringLiteral(" a ") + ahora("FORMAPAGO"));
    g.LimpiarCamposTexto(ds);
}
