// Lines of purchase orders (TDPedCompras) and purchase quotes (TDCotizaCompra).
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalI_TallaColor.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QLocale>

namespace {

QString pclForma(bool cotizacion)
{
    return cotizacion ? QStringLiteral("TCotizaCompra") : QStringLiteral("TPedidosCompras");
}

docf::Documento pclDocumento(bool cotizacion)
{
    docf::Documento d;
    d.forma = pclForma(cotizacion);
    d.etiqueta = cotizacion ? QStringLiteral("Cotización") : QStringLiteral("Pedido de Compra");
    return d;
}

QString pclMonto(double v)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(v, 'f', 2);
}

// A typed amount: "," dropped, "." the decimal point.
double pclNumero(const QString& texto, bool* ok)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(','));
    return t.toDouble(ok);
}

// The line of a posted source document (sales order "PV" or requisition "RQ") for the item; its
// balance still to be filled. Refusals as each kind tells them.
struct PclFuente {
    const char* codcomp;
    const char* caja;
    const char* noExiste;   // after the typed text
    const char* sinSaldo;   // before / after the typed text
    const char* sinSaldoFin;
    const char* excede;
    const char* posterior;
    bool porTercero;
};

long long pclFuente(db::DataSet& ds, const PclFuente& fuente, const QString& texto, long long cliente, const QDate& fecha)
{
    TGlobalC& g = GlobalC();
    const QString forma = pclForma(false);
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT D.DEKARDEXID, COALESCE(D.CANMAT, 0) - COALESCE(D.REMTOTFAC, 0), K.FECHA "
                            "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                            "WHERE TRIM(K.CODCOMP) || TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :T AND K.CODCOMP = :C "
                            "AND K.FECASENTAD IS NOT NULL AND K.SUCID = :S AND D.MATID = :M") +
             (fuente.porTercero ? QStringLiteral(" AND K.CLIENTE = :CLI") : QString()));
    QString compacto = texto;
    compacto.remove(QLatin1Char(' '));
    q.setParam(QStringLiteral("T"), compacto);
    q.setParam(QStringLiteral("C"), QString::fromLatin1(fuente.codcomp));
    q.setParam(QStringLiteral("S"), g.SucursalActual);
    q.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
    if (fuente.porTercero)
        q.setParam(QStringLiteral("CLI"), cliente);
    q.open();
    const QString caja = QString::fromLatin1(fuente.caja);
    if (q.eof())
        docf::Rechazar(forma, caja, QStringLiteral("Documento No.  ") + texto + QString::fromUtf8(fuente.noExiste));
    const long long id = q.field(0).asInt64();
    const double saldo = q.field(1).asFloat();
    const QDate fechaFuente = q.field(2).asDate();
    if (saldo == 0)
        docf::Rechazar(forma, caja, QString::fromUtf8(fuente.sinSaldo) + texto + QString::fromUtf8(fuente.sinSaldoFin));
    if (saldo < ds.field(QStringLiteral("CANMAT")).asFloat())
        docf::Rechazar(forma, QStringLiteral("DBCantidad"), QString::fromUtf8(fuente.excede) + pclMonto(saldo));
    if (fecha < fechaFuente)
        docf::Rechazar(forma, caja, QString::fromUtf8(fuente.posterior) + texto + QStringLiteral(" fecha posterior al Pedido"));
    return id;
}

} // namespace

void TDatosF::LineaCompraBeforePost(bool cotizacion, db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento doc = pclDocumento(cotizacion);
    const QString& f = doc.forma;
    db::DataSet& enc = cotizacion ? TCotizaCompra : TPedCompras;
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto caja = [&](const char* c) { return patron::textoForma(f, QString::fromLatin1(c)).trimmed(); };
    db::Database& bd = DatosC().BDActual;

    // 1-2. The item, active in the branch.
    const QString codigo = caja("EdArticulo");
    if (codigo.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdArticulo"), QStringLiteral("Debe asignar el Código del Artículo"));
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT M.MATID, M.FACTOR, M.TIPSERIAL, M.CHKUNIDADAUX, S.INACTIVO, S.EXISTENC, S.EXISTMAX "
                            "FROM MATERIAL M LEFT JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :S "
                            "WHERE M.CODIGO = :C"));
    q.setParam(QStringLiteral("S"), g.SucursalActual);
    q.setParam(QStringLiteral("C"), codigo);
    q.open();
    if (q.eof())
        docf::Rechazar(f, QStringLiteral("EdArticulo"), QStringLiteral("El Artículo No. ") + codigo + QStringLiteral(" no existe"));
    const long long matid = q.field(0).asInt64();
    const double factor = q.field(1).asFloat();
    const QString tipserial = q.field(2).asString().trimmed();
    const bool unidadAux = q.field(3).asString().trimmed() == QLatin1String("S");
    const bool inactivo = q.field(4).asString().trimmed() == QLatin1String("S");
    const double existenc = q.field(5).asFloat();
    const double existmax = q.field(6).asFloat();
    q.close();
    if (inactivo)
        docf::Rechazar(f, QStringLiteral("EdArticulo"), QStringLiteral("Artículo Inactivo. No permite Movimientos "));
    ds.field(QStringLiteral("MATID")).setValue(matid);
    // 3. The warehouse, of the branch or of none.
    const QString bodega = caja("EdBodega");
    if (bodega.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdBodega"), QStringLiteral("Debe asignar el Código de la Bodega"));
    q.setSql(QStringLiteral("SELECT BODID, SUCID FROM BODEGA WHERE CODIGO = :C"));
    q.setParam(QStringLiteral("C"), bodega);
    q.open();
    if (q.eof())
        docf::Rechazar(f, QStringLiteral("EdBodega"), QStringLiteral("La Bodega No. ") + bodega + QStringLiteral(" no existe"));
    ds.field(QStringLiteral("BODID")).setValue(q.field(0).asInt64());
    if (!q.field(1).isNull() && q.field(1).asInteger() != g.SucursalActual)
        docf::Rechazar(f, QStringLiteral("EdBodega"),
                       QStringLiteral("La Bodega No. ") + bodega + QStringLiteral(" no Pertenece a la Sucursal ") +
                           g.ConsultarCampo(QString::number(g.SucursalActual), QStringLiteral("SUCURSAL"),
                                            QStringLiteral("CODSUC"), QStringLiteral("SUCID")));
    q.close();
    // 4-6. Unit, cost, quantity.
    if (ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("M") && factor == 0)
        docf::Rechazar(f, QStringLiteral("cmbTipund"), QStringLiteral("El articulo no tiene factor para unidad mayor"));
    const db::DataField& precio = ds.field(QStringLiteral("PRECIOLISTA"));
    if (!precio.isNull() && (precio.asFloat() < 0 || (cotizacion && precio.asFloat() == 0)))
        docf::Rechazar(f, QStringLiteral("DBVrUnidad"), QStringLiteral("El Valor Unitario del Artículo debe ser mayor a 0"));
    if (cotizacion && precio.isNull())
        docf::Rechazar(f, QStringLiteral("DBVrUnidad"), QStringLiteral("El Valor Unitario del Artículo debe ser mayor a 0"));
    const db::DataField& cantidad = ds.field(QStringLiteral("CANLISTA"));
    if (!cantidad.isNull() && cantidad.asFloat() <= 0)
        docf::Rechazar(f, QStringLiteral("DBCantidad"), QStringLiteral("La cantidad del Artículo debe ser mayor a 0"));
    // 7. One source per line.
    const QString nroPed = cotizacion ? QString() : caja("Ednroped");
    const QString nroReq = cotizacion ? QString() : caja("EdnroReq");
    if (!nroPed.isEmpty() && !nroReq.isEmpty())
        docf::Rechazar(f, QStringLiteral("Ednroped"),
                       QStringLiteral("No puede asignar un Pedido y una Requisición a la Venta. Debe asignar solo uno de los dos"));
    // 8. A VAT rate that exists.
    const QString iva = caja("edPorcIva");
    bool ivaOk = false;
    const double porcIva = pclNumero(iva, &ivaOk);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM TIPOIVA WHERE PORCIVA = :P"));
    q.setParam(QStringLiteral("P"), porcIva);
    q.open();
    const bool ivaExiste = ivaOk && q.field(0).asInteger() > 0;
    q.close();
    if (!ivaExiste)
        docf::Rechazar(f, QStringLiteral("edPorcIva"), QStringLiteral("No existe un tipo de iva con porcentaje ") + iva);
    // 9. Above the branch's maximum stock: told, saved.
    const double canmat = ds.field(QStringLiteral("CANMAT")).asFloat();
    if (!cotizacion && existmax != 0 && existenc + canmat > existmax)
        dialogs::current().warning(QStringLiteral("La cantidad del artículo quedará superior a la existencia máxima"));
    // 10.
    if (ds.field(QStringLiteral("REMTOTFAC")).isNull())
        ds.field(QStringLiteral("REMTOTFAC")).setValue(0);
    ds.field(QStringLiteral("TALLACOLOR")).setValue(QString());

    QString lote;
    long long pedidoId = 0, requisicionId = 0;
    if (!cotizacion) {
        // 11. Size and colour of the line.
        if (g.BanderaCargada(QStringLiteral("GPRECIOSLOTE")) && tipserial == QLatin1String("T") &&
            g.BanderaCargada(QStringLiteral("GLOTETALLACOLOR"))) {
            QString codBarra;
            lote = TallaColorBarra;
            if (lote.isEmpty()) {
                sales::DialogosLotes* dl = sales::dialogosLotes();
                sales::DialogosLotes::ResultadoTallaColor r;
                r.codigo = QStringLiteral("N");
                if (dl) {
                    sales::DialogosLotes::PedidoTallaColor p;
                    p.lineaId = ds.field(QStringLiteral("DEKARDEXID")).asString();
                    p.origen = QStringLiteral("K");
                    p.codigoArticulo = codigo;
                    p.titulo = QStringLiteral("Lote de Artículo ") + codigo;
                    r = dl->TallaColor(p);
                }
                if (r.codigo == QLatin1String("N")) {
                    patron::enfocar(f, QStringLiteral("EdArticulo"));
                    throw db::Abort();
                }
                lote = r.codigo;
                codBarra = r.codBarra;
            } else {
                codBarra = TallaColorBarra;
            }
            if (!globali::CrearCodBarraTallaColor(lote, codBarra, QString::number(matid)))
                throw db::Abort();
            ds.field(QStringLiteral("TALLACOLOR")).setValue(lote);
        }
        // 12-13. Source sales order or requisition.
        const long long cliente = TPedCompras.field(QStringLiteral("CLIENTE")).asInt64();
        const QDate fecha = TPedCompras.field(QStringLiteral("FECHA")).asDate();
        if (!nroPed.isEmpty()) {
            static const PclFuente pv{"PV", "Ednroped",
                                      " no existe ó no tiene relacionado el Artículo y el Proveedor de el Pedido ",
                                      "Artículo en el Pedido No. ", " no tiene saldo pendiente a facturar",
                                      "La cantidad del artículo excede el saldo pendiente del Pedido. La máxima cantidad "
                                      "permitida es ",
                                      "Pedido No. ", true};
            pedidoId = pclFuente(ds, pv, nroPed, cliente, fecha);
        }
        if (!nroReq.isEmpty()) {
            static const PclFuente rq{"RQ", "EdnroReq", " no existe ó no tiene relacionado el Artículo ",
                                      "Artículo en la Requisición No. ", " no tiene saldo pendiente a facturar",
                                      "La cantidad del artículo excede el saldo pendiente de la Requisición. La máxima "
                                      "cantidad permitida es ",
                                      "Requisición No. ", false};
            requisicionId = pclFuente(ds, rq, nroReq, cliente, fecha);
        }
    }

    // 14. A new line written by statement, the totals and the header refreshed.
    const QString prefijoNumero = enc.field(QStringLiteral("CODPREFIJO")).asString() + enc.field(QStringLiteral("NUMERO")).asString();
    QString lineaId = ds.field(QStringLiteral("DEKARDEXID")).asString();
    if (nueva) {
        if (!g.InsertarRegistro(ds, 0))
            throw db::Abort();
        g.GrabarLogAudi((cotizacion ? QStringLiteral("Insertar Artículo en Cotización de Compra No. ")
                                    : QStringLiteral("Insertar Artículo en Pedido de Compra No. ")) +
                        prefijoNumero);
        docf::RefrescarTotales(enc);
        q.setSql(QStringLiteral("SELECT MAX(DEKARDEXID) FROM DEKARDEX WHERE KARDEXID = :K"));
        q.setParam(QStringLiteral("K"), enc.field(QStringLiteral("KARDEXID")).asInt64());
        q.open();
        lineaId = q.field(0).asString();
        q.close();
    }
    // 15. The auxiliary unit of the line.
    if (unidadAux && MostrarUnidadAuxiliar)
        MostrarUnidadAuxiliar(QStringLiteral("dekardex"), lineaId);
    // 16. The line's companion row: its sources and its size and colour.
    if (!cotizacion) {
        auto ponerId = [&](db::Query& s, const char* p, long long v) {
            s.setParam(QString::fromLatin1(p), v ? QVariant(v) : QVariant());
        };
        const bool existe = g.ExisteRegistro(lineaId, QStringLiteral("DEKARDEXSELF"), QStringLiteral("DEKARDEXID"));
        const QString auditoriaLote = QStringLiteral("Insertar Lote/Serial ") + lote +
                                      QStringLiteral(" del Artículo en Pedido de Compra No. ") + prefijoNumero;
        db::Query s(&bd);
        if (!existe && (pedidoId || requisicionId || !lote.isEmpty())) {
            s.setSql(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, PEDIDOID, REQUISICIONID, SERIALES) VALUES (:D, :P, :R, :L)"));
            s.setParam(QStringLiteral("D"), lineaId.toLongLong());
            ponerId(s, "P", pedidoId);
            ponerId(s, "R", requisicionId);
            s.setParam(QStringLiteral("L"), lote);
            s.execute();
            g.GrabarLogAudi(auditoriaLote);
        } else if (existe) {
            s.setSql(lote.isEmpty()
                         ? QStringLiteral("UPDATE DEKARDEXSELF SET PEDIDOID = :P, REQUISICIONID = :R WHERE DEKARDEXID = :D")
                         : QStringLiteral("UPDATE DEKARDEXSELF SET PEDIDOID = :P, REQUISICIONID = :R, SERIALES = :L "
                                          "WHERE DEKARDEXID = :D"));
            s.setParam(QStringLiteral("D"), lineaId.toLongLong());
            ponerId(s, "P", pedidoId);
            ponerId(s, "R", requisicionId);
            if (!lote.isEmpty())
                s.setParam(QStringLiteral("L"), lote);
            s.execute();
            if (!lote.trimmed().isEmpty())
                g.GrabarLogAudi(auditoriaLote);
        }
    }
    if (!nueva) {
        g.LimpiarCamposTexto(ds);
        return;
    }
    // 17.
    patron::actualizarForma(f, cotizacion ? QStringLiteral("ActualizalockupDe") : QStringLiteral("ActualizalockupDePedCompras"));
    if (cotizacion) {
        g.ParametroEvento1 = enc.field(QStringLiteral("KARDEXID")).asString();
        g.ParametroEvento2 = lineaId;
        if (g.EjecutarEvento(QStringLiteral("EDIT_DECOTFCINV"))) {
            ds.refresh();
            docf::RefrescarTotales(enc);
        }
    }
    if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
        patron::presionarNavegador(f, doc.navegadorLineas, QStringLiteral("Insert"));
    throw db::Abort();
}

void TDatosF::LineaCompraAfterPost(bool cotizacion, db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento doc = pclDocumento(cotizacion);
    db::DataSet& enc = cotizacion ? TCotizaCompra : TPedCompras;
    const QString prefijoNumero = enc.field(QStringLiteral("CODPREFIJO")).asString() + enc.field(QStringLiteral("NUMERO")).asString();
    if (docf::AplicarLinea(ds, doc, docf::FallaLinea::CancelarNavegador)) {
        g.GrabarLogAudi((cotizacion ? QStringLiteral("Editar Artículo en Cotización No.")
                                    : QStringLiteral("Editar Artículo en Pedido de Compra No.")) +
                        prefijoNumero);
        docf::RefrescarTotales(enc);
    } else if (!cotizacion) {
        return;
    }
    if (cotizacion) {
        g.ParametroEvento1 = enc.field(QStringLiteral("KARDEXID")).asString();
        g.ParametroEvento2 = ds.field(QStringLiteral("DEKARDEXID")).asString();
        if (g.EjecutarEvento(QStringLiteral("EDIT_DECOTFCINV")))
            ds.refresh();
    }
}

void TDatosF::LineaCompraBeforeDelete(bool cotizacion, db::DataSet& ds)
{
    const docf::Documento doc = pclDocumento(cotizacion);
    db::DataSet& enc = cotizacion ? TCotizaCompra : TPedCompras;
    if (!dialogs::current().confirm(cotizacion ? QStringLiteral("Eliminar Artículo de la Cotización")
                                               : QStringLiteral("Eliminar Artículo del Pedido de Compra"))) {
        patron::enfocar(doc.forma);
        throw db::Abort();
    }
    SerialesLineaEliminada = docf::SerialesLinea(ds.field(QStringLiteral("DEKARDEXID")).asString());
    GlobalC().GrabarLogAudi(docf::AuditoriaBorrarArticulo(
        patron::textoForma(doc.forma, QStringLiteral("EdArticulo")), SerialesLineaEliminada, doc.etiqueta,
        enc.field(QStringLiteral("CODPREFIJO")).asString(), enc.field(QStringLiteral("NUMERO")).asString()));
    patron::enfocar(doc.forma);
}

void TDatosF::LineaCompraCalcFields(bool cotizacion, db::DataSet& ds)
{
    try {
        if (!docf::VistaDetalle(pclDocumento(cotizacion)))
            return;
        docf::CamposLinea* cache = cotizacion ? camposCotizaCompra_.get() : camposPedCompras_.get();
        const docf::DatosLinea* d = cache ? cache->buscar(ds) : nullptr;
        if (!d)
            return;
        ds.field(QStringLiteral("codarticulo")).setValue(d->codigo);
        ds.field(QStringLiteral("Nomarticulo")).setValue(d->descrip);
        ds.field(QStringLiteral("Codbodega")).setValue(d->codbodega);
        const bool detal = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
        ds.field(QStringLiteral("Nomunidad")).setValue((detal ? d->unidad : d->unimay).left(3));
        if (!cotizacion && d->tipserial == QLatin1String("T")) {
            ds.field(QStringLiteral("codbarra")).setValue(d->codbarra);
            ds.field(QStringLiteral("destalla")).setValue(d->destalla);
            ds.field(QStringLiteral("descolor")).setValue(d->descolor);
        }
    } catch (...) {
    }
}
