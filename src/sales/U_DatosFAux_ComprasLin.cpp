// Save rules of purchase invoice lines (TDCompras).
#include "sales/U_DatosFAux_Compras.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux.h"
#include "sales/U_DatosFAux_ComprasComun.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalI_TallaColor.h"
#include "sales/U_LotesLinea.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QLocale>
#include <cmath>

namespace TDatosFAuxInv {


namespace {

const QString kFc = QLatin1String(kFormaCompras);

// The event "EDIT_DEFACCOM" runs once per save of a line; cleared when a before-post run begins.
bool gComprasEventoCorrido = false;

const docf::Documento& docComprasLin()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = kFc;
        x.etiqueta = QStringLiteral("Compra");
        return x;
    }();
    return d;
}

QString comprasMiles(double v)
{
    return QLocale(QLocale::English).toString(v, 'f', 2);
}

double comprasNumero(QString texto)
{
    return texto.remove(QLatin1Char(',')).trimmed().toDouble();
}

// A source line the purchase line draws on (order, remission, requisition).
struct FuenteCompra {
    bool hallada = false;
    long long id = 0;
    double saldo = 0;
    double precioLista = 0;
    QDate fecha;
};

FuenteCompra comprasLeerFuente(db::Query& q)
{
    FuenteCompra f;
    q.open();
    if (!q.eof()) {
        f.hallada = true;
        f.id = q.field(0).asInt64();
        f.saldo = q.field(1).asFloat();
        f.fecha = q.field(2).asDate();
        f.precioLista = q.field(3).asFloat();
    }
    q.close();
    return f;
}

const char* const kComprasFuenteSelect =
    "SELECT FIRST 1 D.DEKARDEXID, COALESCE(D.CANMAT, 0) - COALESCE(D.REMTOTFAC, 0), K.FECHA, D.PRECIOLISTA "
    "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID ";

// The source line by the typed document number (kind + prefix + number) of the current branch.
FuenteCompra comprasFuentePorNumero(const QString& codcomp, const QString& numero, long long matid,
                                    const QVariant& proveedor, const QString& dekardexid = QString())
{
    db::Query q(&DatosC().BDActual);
    QString sql = QString::fromLatin1(kComprasFuenteSelect) +
                  QStringLiteral("WHERE K.CODCOMP = :C AND K.FECASENTAD IS NOT NULL AND K.SUCID = :S AND D.MATID = :M "
                                 "AND TRIM(K.CODCOMP) || TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :N ");
    if (proveedor.isValid())
        sql += QStringLiteral("AND K.CLIENTE = :T ");
    if (!dekardexid.isEmpty())
        sql += QStringLiteral("AND D.DEKARDEXID = :D ");
    q.setSql(sql + QStringLiteral("ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("C"), codcomp);
    q.setParam(QStringLiteral("S"), GlobalC().SucursalActual);
    q.setParam(QStringLiteral("M"), matid);
    q.setParam(QStringLiteral("N"), QString(numero).remove(QLatin1Char(' ')));
    if (proveedor.isValid())
        q.setParam(QStringLiteral("T"), proveedor);
    if (!dekardexid.isEmpty())
        q.setParam(QStringLiteral("D"), dekardexid.toLongLong());
    return comprasLeerFuente(q);
}

// The source line an edited line is already linked to (column of its extension row).
FuenteCompra comprasFuenteEnlazada(const QString& columna, long long dekardexid, long long matid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QString::fromLatin1(kComprasFuenteSelect) +
             QStringLiteral("WHERE D.MATID = :M AND D.DEKARDEXID = (SELECT S.%1 FROM DEKARDEXSELF S WHERE S.DEKARDEXID = :D)")
                 .arg(columna));
    q.setParam(QStringLiteral("M"), matid);
    q.setParam(QStringLiteral("D"), dekardexid);
    return comprasLeerFuente(q);
}

struct EnlacesCompra {
    QVariant pedido, remision, requisicion;
    bool alguno() const { return pedido.isValid() || remision.isValid() || requisicion.isValid(); }
};

// Writes the line's extension row: inserted when it has none, updated otherwise. Returns the
// SERIALES stored before (empty for a new row) and whether a row existed.
bool comprasExtension(long long id, const EnlacesCompra& e, const compras::Rastreo& r, bool preciosLote, bool ivaMayor,
                      double montoIva, QString* serialesAntes)
{
    db::Database& bd = DatosC().BDActual;
    const bool existe = compras::unoCmp(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {id}).toInt() > 0;
    if (existe && serialesAntes)
        *serialesAntes = compras::unoCmp(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {id}).toString();
    if (!existe && !e.alguno() && r.texto.isEmpty() && !ivaMayor)
        return false;
    QStringList columnas = {QStringLiteral("PEDIDOID"), QStringLiteral("REMISIONID"), QStringLiteral("REQUISICIONID"),
                            QStringLiteral("SERIALES"), QStringLiteral("FECVENLOTE")};
    // The serial text travels whole as one bound value, whatever its length.
    QVariantList valores = {e.pedido, e.remision, e.requisicion, r.texto.isEmpty() ? QVariant() : QVariant(r.texto),
                            r.fecVence};
    // A row made only for the VAT as cost carries nothing else.
    const bool soloIva = !existe && !e.alguno() && r.texto.isEmpty();
    if (soloIva) {
        columnas.clear();
        valores.clear();
    }
    if (preciosLote && !soloIva) {
        columnas << QStringLiteral("PRECIOVTALOTE") << QStringLiteral("DESCUENTOLOTE") << QStringLiteral("PRECIOMAYLOTE");
        valores << TDatosFAux::Redondear(2, r.precioVta) << TDatosFAux::Redondear(2, r.descuento)
                << TDatosFAux::Redondear(2, r.precioMay);
    }
    if (ivaMayor) {
        columnas << QStringLiteral("IVAGASTO");
        valores << montoIva;
    }
    if (existe) {
        QStringList asignaciones;
        for (const QString& c : columnas)
            asignaciones << c + QStringLiteral(" = ?");
        bd.execute(QStringLiteral("UPDATE DEKARDEXSELF SET ") + asignaciones.join(QStringLiteral(", ")) +
                       QStringLiteral(" WHERE DEKARDEXID = ?"),
                   valores + QVariantList{id});
    } else {
        QStringList marcas;
        for (int i = 0; i <= columnas.size(); ++i)
            marcas << QStringLiteral("?");
        bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID") +
                       (columnas.isEmpty() ? QString() : QStringLiteral(", ") + columnas.join(QStringLiteral(", "))) +
                       QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                   QVariantList{id} + valores);
    }
    return existe;
}

void comprasTotales(db::DataSet& h)
{
    DatosF().CalcularTotKdx(h.field(QStringLiteral("KARDEXID")).asString(), h.field(QStringLiteral("CODCOMP")).asString(),
                            h.field(QStringLiteral("RETFTE")).asFloat(), h.field(QStringLiteral("RETIVA")).asFloat(),
                            h.field(QStringLiteral("RETICA")).asFloat(), h.field(QStringLiteral("RETCREE")).asFloat());
}

void comprasRefrescarEncabezado(db::DataSet& h)
{
    if (h.isActive() && h.state() == db::DataSetState::Browse && h.changeCount() == 0) {
        const QVariant id = h.field(QStringLiteral("KARDEXID")).value();
        h.refresh();
        h.locate(QStringLiteral("KARDEXID"), id);
    }
}

// Runs "EDIT_DEFACCOM" once per save; true when a script ran now.
bool comprasEvento(db::DataSet& ds, const QString& kardexid, const QString& dekardexid)
{
    TGlobalC& g = GlobalC();
    g.ParametroEvento1 = kardexid;
    g.ParametroEvento2 = dekardexid;
    if (gComprasEventoCorrido)
        return false;
    gComprasEventoCorrido = true;
    if (!g.EjecutarEvento(QStringLiteral("EDIT_DEFACCOM")))
        return false;
    ds.refresh();
    ds.locate(QStringLiteral("DEKARDEXID"), dekardexid.toLongLong());
    return true;
}

QString comprasCodigoArticulo(db::DataSet& ds)
{
    const QString enCaja = compras::cajaCmp(kFc, "EdArticulo").trimmed();
    if (!enCaja.isEmpty())
        return enCaja;
    return GlobalC().ConsultarCampo(ds.field(QStringLiteral("MATID")).asString(), QStringLiteral("MATERIAL"),
                                    QStringLiteral("CODIGO"), QStringLiteral("MATID"));
}

} // namespace

bool KardexAsentado()
{
    db::DataSet& h = DatosF().TCompras;
    return h.isActive() && !h.isEmpty() && docf::DocumentoAsentado(h.field(QStringLiteral("KARDEXID")).asString());
}

void DComprasBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    TDatosF& datos = DatosF();
    db::DataSet& h = datos.TCompras;
    db::Database& bd = DatosC().BDActual;
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };
    gComprasEventoCorrido = false;

    // 1. A posted purchase keeps its lines.
    if (KardexAsentado())
        docf::RechazoAsentado(docComprasLin(), QStringLiteral("Compra asentada. No se puede modificar"), true, true);
    // 2-4. Item and warehouse.
    const QString codigo = compras::validarArticulo(ds, kFc);
    const QString matid = campo("MATID").asString();
    compras::validarBodega(ds, kFc);
    // 5. Wholesale unit needs the item's factor.
    if (campo("TIPUND").asString().trimmed() == QLatin1String("M") &&
        compras::unoCmp(QStringLiteral("SELECT FACTOR FROM MATERIAL WHERE MATID = :P0"), {matid.toLongLong()}).isNull())
        compras::rechazarCmp(kFc, "cmbTipund", QStringLiteral("El articulo no tiene factor para unidad mayor"));
    // 6. Area per line.
    if (g.BanderaCargada(QStringLiteral("GAREAADMMULNIVEL"))) {
        const QString area = compras::cajaCmp(kFc, "EdAreAdm").trimmed();
        if (area.isEmpty()) {
            campo("AREADID").clear();
        } else {
            const QString id =
                g.ConsultarCampo(area, QStringLiteral("AREAD"), QStringLiteral("AREADID"), QStringLiteral("CODAREAD"));
            if (id.isEmpty())
                compras::rechazarCmp(kFc, "EdAreAdm", QStringLiteral("Areas Administrativa NO EXISTE!!!"));
            campo("AREADID").setValue(id.toLongLong());
        }
    }
    // 7-8. Signs: only service items ("00" groups) may cost less than nothing.
    if (!campo("PRECIOLISTA").isNull() && campo("PRECIOLISTA").asFloat() < 0) {
        const QString grupo = compras::unoCmp(QStringLiteral("SELECT G.CODIGO FROM MATERIAL M JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                                                 "WHERE M.MATID = :P0"),
                                  {matid.toLongLong()})
                                  .toString();
        if (grupo.left(2) != QLatin1String("00"))
            compras::rechazarCmp(kFc, "DBVrUnidad", QStringLiteral("El Valor Unitario del Artículo no debe ser menor a 0"));
    }
    if (!campo("CANLISTA").isNull() && campo("CANLISTA").asFloat() < 0)
        compras::rechazarCmp(kFc, "DBCantidad", QStringLiteral("La cantidad del Artículo no debe ser menor a 0"));
    // 9. Foreign-currency cost, and the line total kept to the decimals of the typed rate.
    const QString tasaTexto = compras::cajaCmp(kFc, "EdTasaConvDet");
    if (g.BanderaCargada(QStringLiteral("GTASACONVMON")))
        campo("PRECIOTASA").setValue(comprasNumero(tasaTexto));
    else
        campo("PRECIOTASA").setValue(campo("PRECIOLISTA").value());
    {
        const int punto = tasaTexto.indexOf(QLatin1Char('.'));
        int n = punto < 0 ? 0 : int(tasaTexto.size()) - (punto + 1);
        if (n < 1)
            n = 2;
        campo("PARCTASA").setValue(TDatosFAux::Redondear(n, campo("CANLISTA").asFloat() * campo("PRECIOTASA").asFloat()));
    }
    // 10. VAT rate.
    compras::validarTasaIva(ds, kFc);
    // 11. One line draws on at most two of order, remission and requisition.
    const QString pedido = compras::cajaCmp(kFc, "Ednroped").trimmed();
    const QString remision = compras::cajaCmp(kFc, "Ednrorem").trimmed();
    const QString requisicion = compras::cajaCmp(kFc, "EdnroReq").trimmed();
    if (!pedido.isEmpty() && !remision.isEmpty() && !requisicion.isEmpty())
        compras::rechazarCmp(kFc, "Ednroped",
                 QStringLiteral("No puede asignar un Pedido, una Remisión y una Requsición a la Compra. Debe asignar solo "
                                "uno de los tres"));
    // 12. Sale prices.
    if (g.BanderaCargada(QStringLiteral("GACTPRECVTA")) && dialogosCompras().ModificarPrecioVenta)
        dialogosCompras().ModificarPrecioVenta();
    // 13. Serials, batch or size and colour.
    EnlacesCompra enlaces;
    compras::Rastreo r;
    campo("TALLACOLOR").setValue(QString());
    const QString tipserial = compras::unoCmp(QStringLiteral("SELECT TIPSERIAL FROM MATERIAL WHERE MATID = :P0"), {matid.toLongLong()})
                                  .toString()
                                  .trimmed();
    const bool lotes = g.BanderaCargada(QStringLiteral("GPRECIOSLOTE"));
    const bool preciosLote = g.BanderaCargada(QStringLiteral("GPRECIOSXLOTES"));
    const QString lineaId = campo("DEKARDEXID").asString();
    const QString bodid = campo("BODID").asString();
    const bool sinRastreo = !remision.isEmpty() && g.LeerVariable(QStringLiteral("GNOPEDSE")).trimmed() == QLatin1String("S");
    if ((lotes || tipserial == QLatin1String("L")) && !sinRastreo) {
        sales::DialogosLotes* dlg = sales::dialogosLotes();
        if (tipserial == QLatin1String("S")) {
            sales::DialogosLotes::EntradaSerialesArt e;
            e.TipoLinea = QStringLiteral("K");
            e.LineaId = lineaId;
            e.Titulo = QStringLiteral("Seriales Artículo ") + codigo;
            // From a remission the serials are chosen among those in stock.
            e.DesdeExistencia = !remision.isEmpty();
            e.MatId = matid;
            e.BodId = bodid;
            const QString texto = sales::lotes::LimpiarSeriales(dlg ? dlg->SerialesArt(e).edseriales : QString());
            compras::validarSeriales(kFc, texto, campo("CANMAT").asFloat());
            r.texto = texto.trimmed();
        } else if (tipserial == QLatin1String("L")) {
            if (!lotes || !dlg)
                compras::rechazarCmp(kFc, "EdArticulo",
                         QStringLiteral("El Artículo maneja Lote!!! por favor verificar el Administrador del sistema."));
            sales::DialogosLotes::EntradaLoteArt e;
            e.LineaId = lineaId;
            e.TipoLinea = QStringLiteral("K");
            e.LoteEntrada = QStringLiteral("S");
            e.MatId = matid;
            e.BodId = bodid;
            e.CodArticulo = codigo;
            e.Titulo = QStringLiteral("Lote de Artículo ") + codigo;
            const sales::DialogosLotes::SalidaLoteArt lote = dlg->LotesArt(e);
            r.texto = lote.EdNumero.trimmed();
            if (r.texto.isEmpty() || r.texto == QLatin1String("/  /"))
                compras::rechazarCmp(kFc, "EdArticulo", QStringLiteral("Debe asignar el Número del Lote del Artículo"));
            if (!sales::lotes::FechaEnBlanco(lote.edFecha)) {
                const QDate f = sales::lotes::LeerFecha(lote.edFecha);
                if (f.isValid())
                    r.fecVence = QDateTime(f, QTime(0, 0));
            }
            if (preciosLote) {
                r.precioVta = comprasNumero(lote.EdPreciovta);
                r.descuento = comprasNumero(lote.EdDescuento);
                r.precioMay = comprasNumero(lote.Edpreciomayor);
            }
        } else if (tipserial == QLatin1String("T") && g.BanderaCargada(QStringLiteral("GLOTETALLACOLOR"))) {
            QString codBarra;
            r.texto = compras::tallaColor(kFc, lineaId, codigo, bodid, codBarra);
            const QString anterior = g.ArticuloLineaEdicion.trimmed();
            const bool cambioArticulo = !nueva && !anterior.isEmpty() && anterior != matid;
            if (!cambioArticulo && !globali::CrearCodBarraTallaColor(r.texto, codBarra, matid))
                throw db::Abort();
            campo("TALLACOLOR").setValue(r.texto);
        }
    }
    // 14-16. Source documents.
    const long long matidNum = matid.toLongLong();
    const QDate fechaCompra = h.field(QStringLiteral("FECHA")).asDate();
    const double canmat = campo("CANMAT").asFloat();
    if (!pedido.isEmpty()) {
        const FuenteCompra f = nueva ? comprasFuentePorNumero(QStringLiteral("PC"), pedido, matidNum,
                                                              h.field(QStringLiteral("CLIENTE")).value())
                                     : comprasFuenteEnlazada(QStringLiteral("PEDIDOID"), campo("DEKARDEXID").asInt64(),
                                                             matidNum);
        if (nueva && f.hallada && fechaCompra < f.fecha)
            compras::rechazarCmp(kFc, "Ednroped", QStringLiteral("Pedido No.  ") + pedido + QStringLiteral(" Fecha Posterior a  la Compra."));
        if (!f.hallada)
            compras::rechazarCmp(kFc, "Ednroped",
                     QStringLiteral("Pedido No. ") + pedido +
                         QStringLiteral(" no existe ó no tiene relacionado el Artículo y el Proveedor de la Compra "));
        if (f.saldo == 0)
            compras::rechazarCmp(kFc, "Ednroped",
                     QStringLiteral("El artículo del Pedido No. ") + pedido + QStringLiteral(" no tiene saldo pendiente a facturar"));
        if (f.saldo < canmat)
            compras::rechazarCmp(kFc, "DBCantidad",
                     QStringLiteral("La cantidad del artículo excede el saldo pendiente del Pedido. La máxima cantidad "
                                    "permitida es  ") +
                         comprasMiles(f.saldo));
        enlaces.pedido = f.id;
    }
    if (!remision.isEmpty()) {
        const FuenteCompra f =
            nueva ? comprasFuentePorNumero(QStringLiteral("RE"), remision, matidNum, h.field(QStringLiteral("CLIENTE")).value(),
                                           compras::cajaCmp(kFc, "Lbldekardexid").trimmed())
                  : comprasFuenteEnlazada(QStringLiteral("REMISIONID"), campo("DEKARDEXID").asInt64(), matidNum);
        if (nueva && f.hallada && fechaCompra < f.fecha)
            compras::rechazarCmp(kFc, "Ednrorem",
                     QStringLiteral("Fecha de Remisión No. ") + remision + QStringLiteral(" Posterior a la Compra."));
        if (!f.hallada)
            compras::rechazarCmp(kFc, "EdArticulo",
                     QStringLiteral("Remisión No. ") + remision +
                         QStringLiteral(" No existe, No tiene relacionado el Artículo ó No Corresponde al Proveedor de la "
                                        "Compra."));
        if (f.saldo == 0)
            compras::rechazarCmp(kFc, "EdArticulo",
                     QStringLiteral("Artículo en la Remisión No. ") + remision +
                         QStringLiteral(" no tiene saldo pendiente a facturar."));
        if (f.saldo < canmat)
            compras::rechazarCmp(kFc, "DBCantidad",
                     QStringLiteral("La cantidad del artículo excede el saldo pendiente de la Remisión. La máxima cantidad "
                                    "permitida es ") +
                         comprasMiles(f.saldo));
        // The unit cost is the remission's, compared at two decimals.
        double costoRemision = f.precioLista;
        if (g.BanderaCargada(QStringLiteral("GTASACONVMON"))) {
            double factor = h.field(QStringLiteral("FACTORCONV")).asFloat();
            if (factor == 0)
                factor = 1;
            costoRemision = TDatosFAux::Redondear(2, f.precioLista / factor) * factor;
        }
        if (TDatosFAux::Redondear(2, costoRemision) != TDatosFAux::Redondear(2, campo("PRECIOLISTA").asFloat()))
            compras::rechazarCmp(kFc, "DBVrUnidad",
                     QStringLiteral("El valor de la unidad del artículo debe ser el mismo valor del artículo en la "
                                    "Remisión $") +
                         comprasMiles(f.precioLista));
        enlaces.remision = f.id;
    }
    if (!requisicion.isEmpty()) {
        const FuenteCompra f = comprasFuentePorNumero(QStringLiteral("RQ"), requisicion, matidNum, QVariant());
        if (f.hallada && fechaCompra < f.fecha)
            compras::rechazarCmp(kFc, "EdnroReq",
                     QStringLiteral("Requisición No. ") + requisicion + QStringLiteral(" Fecha Posterior a  la Compra."));
        if (!f.hallada)
            compras::rechazarCmp(kFc, "EdnroReq",
                     QStringLiteral("Requisición No. ") + requisicion +
                         QStringLiteral(" no existe ó no tiene relacionado el Artículo de la Compra "));
        if (f.saldo == 0)
            compras::rechazarCmp(kFc, "EdnroReq",
                     QStringLiteral("El artículo de la Requisición No. ") + requisicion +
                         QStringLiteral(" no tiene saldo pendiente a facturar"));
        if (f.saldo < canmat)
            compras::rechazarCmp(kFc, "DBCantidad",
                     QStringLiteral("La cantidad del artículo excede el saldo pendiente de la Requisición. La máxima "
                                    "cantidad permitida es  ") +
                         comprasMiles(f.saldo));
        enlaces.requisicion = f.id;
    }
    // 17. A cost above the item's unit cost is told, not refused.
    if (campo("TIPUND").asString().trimmed() == QLatin1String("D")) {
        const double costo = compras::unoCmp(QStringLiteral("SELECT COSTOUNITARIO FROM MATERIALSUC WHERE MATID = :P0 AND SUCID = :P1"),
                                 {matidNum, g.SucursalActual})
                                 .toDouble();
        if (costo > 0 && campo("PRECIOBASE").asFloat() > costo)
            dialogs::current().warning(QStringLiteral("Precio de Compra supera el Valor Unitario del Articulo"));
    }
    // 19. VAT carried as cost.
    bool ivaMayor = false;
    const double ivaCosto = compras::ivaGasto(matid, campo("CANLISTA").asFloat(), campo("PRECIOLISTA").asFloat(),
                                     campo("PRECIOEXCENTO").asFloat(), &ivaMayor);
    const QString prefijo = h.field(QStringLiteral("CODPREFIJO")).asString();
    const QString numero = h.field(QStringLiteral("NUMERO")).asString();
    const QString kardexid = h.field(QStringLiteral("KARDEXID")).asString();
    const bool auxiliar =
        compras::unoCmp(QStringLiteral("SELECT CHKUNIDADAUX FROM MATERIAL WHERE MATID = :P0"), {matidNum}).toString().trimmed() ==
        QLatin1String("S");

    if (nueva) {
        // 18, 20. The line, its extension row and the totals stand or fall together.
        long long id = 0;
        try {
            db::TransactionGuard tx(bd, g.TD1);
            id = compras::insertarLinea(ds);
            comprasExtension(id, enlaces, r, preciosLote, ivaMayor, ivaCosto, nullptr);
            comprasTotales(h);
            tx.commit();
        } catch (const db::Error& e) {
            compras::mostrarErrorInsercion(e.message(), e.isDuplicateKey());
            throw db::Abort();
        }
        compras::ubicarLineaNueva(ds, id);
        comprasRefrescarEncabezado(h);
        g.GrabarLogAudi(QStringLiteral("Insertar Artículo ") + codigo + QStringLiteral(" en Compra No. ") + prefijo + numero);
        if (!r.texto.trimmed().isEmpty())
            g.GrabarLogAudi(QStringLiteral("Insertar Lote/Serial ") + r.texto + QStringLiteral(" del Artículo ") + codigo +
                            QStringLiteral(" en Compra No. ") + prefijo + numero);
        if (comprasEvento(ds, kardexid, QString::number(id))) {
            comprasTotales(h);
            comprasRefrescarEncabezado(h);
        }
        if (auxiliar)
            compras::unidadAuxiliar(QString::number(id));
        patron::actualizarForma(kFc, QStringLiteral("ActualizalockupDeCompras"));
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(kFc, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
        throw db::Abort();
    }

    // 20-21. An edited line: its extension row follows what was typed.
    const long long id = campo("DEKARDEXID").asInt64();
    QString serialesAntes;
    const bool existia = comprasExtension(id, enlaces, r, preciosLote, ivaMayor, ivaCosto, &serialesAntes);
    if (!r.texto.trimmed().isEmpty()) {
        if (existia)
            g.GrabarLogAudi(QStringLiteral("Editar Lote/Serial ") + serialesAntes + QStringLiteral(" a Lote/Serial ") + r.texto +
                            QStringLiteral(" del Artículo ") + codigo + QStringLiteral(" en Compra No. ") + prefijo + numero);
        else
            g.GrabarLogAudi(QStringLiteral("Insertar Lote/Serial ") + r.texto + QStringLiteral(" del Artículo ") + codigo +
                            QStringLiteral(" en Compra No. ") + prefijo + numero);
    }
    if (!existia && auxiliar)
        compras::unidadAuxiliar(QString::number(id));
    // 23.
    g.LimpiarCamposTexto(ds);
}

void DComprasAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    db::DataSet& h = DatosF().TCompras;
    const QString codigo = comprasCodigoArticulo(ds);
    const QString dekardexid = ds.field(QStringLiteral("DEKARDEXID")).asString();
    if (docf::AplicarLinea(ds, docComprasLin(), docf::FallaLinea::CancelarNavegador)) {
        g.GrabarLogAudi(QStringLiteral("Editar Artículo ") + codigo + QStringLiteral(" en Compra No.") +
                        h.field(QStringLiteral("CODPREFIJO")).asString() + h.field(QStringLiteral("NUMERO")).asString());
        comprasTotales(h);
        comprasRefrescarEncabezado(h);
    }
    comprasEvento(ds, h.field(QStringLiteral("KARDEXID")).asString(), dekardexid);
}

void DComprasCalcFields(db::DataSet& ds)
{
    if (!docf::VistaDetalle(docComprasLin()))
        return;
    try {
        if (ds.field(QStringLiteral("MATID")).isNull() || ds.field(QStringLiteral("BODID")).isNull())
            return;
        TGlobalC& g = GlobalC();
        auto poner = [&](const char* c, const QVariant& v) { ds.field(QString::fromLatin1(c)).setValue(v); };
        const double cantidad = ds.field(QStringLiteral("CANLISTA")).asFloat();
        poner("VrBase", cantidad * ds.field(QStringLiteral("PRECIOBASE")).asFloat());
        poner("VrIva", cantidad * ds.field(QStringLiteral("PRECIOIVA")).asFloat());
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT M.CODIGO, M.REFERENCIA, M.DESCRIP, M.UNIDAD, M.UNIMAY, M.TIPSERIAL, B.CODIGO, B.BODTEMP "
                                "FROM MATERIAL M, BODEGA B WHERE M.MATID = :M AND B.BODID = :B"));
        q.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
        q.setParam(QStringLiteral("B"), ds.field(QStringLiteral("BODID")).asInt64());
        q.open();
        QString tipserial;
        if (!q.eof()) {
            poner("codarticulo",
                  g.BanderaCargada(QStringLiteral("GREFERENCIAINV")) ? q.field(1).asString() : q.field(0).asString());
            poner("Nomarticulo", q.field(2).asString());
            poner("Codbodega", q.field(7).asString().trimmed() == QLatin1String("S") ? QStringLiteral(" ") : q.field(6).asString());
            const bool detal = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
            poner("Nomunidad", (detal ? q.field(3).asString() : q.field(4).asString()).left(3));
            tipserial = q.field(5).asString().trimmed();
        }
        q.close();
        QString lote, fecha, barra, talla, color;
        if (tipserial == QLatin1String("L") || tipserial == QLatin1String("T")) {
            db::Query s(&DatosC().BDActual);
            s.setSql(QStringLiteral("SELECT SUBSTRING(SERIALES FROM 1 FOR 40), FECVENLOTE FROM DEKARDEXSELF WHERE DEKARDEXID = :D"));
            s.setParam(QStringLiteral("D"), ds.field(QStringLiteral("DEKARDEXID")).asInt64());
            s.open();
            const QString serial = s.eof() ? QString() : s.field(0).asString();
            const QDate vence = s.eof() ? QDate() : s.field(1).asDate();
            s.close();
            if (tipserial == QLatin1String("L") && g.BanderaCargada(QStringLiteral("GMUESTRALC"))) {
                lote = serial;
                fecha = vence.isValid() ? vence.toString(g.FormatoFechaCorta) : QString();
            } else if (serial.size() >= 4) {
                db::Query b(&DatosC().BDActual);
                b.setSql(QStringLiteral("SELECT D.CODBARRA, T.DESTALLA, C.DESCOLOR FROM DEMATBARRA D "
                                        "JOIN TALLA T ON T.TALLAID = D.TALLAID JOIN COLOR C ON C.COLORID = D.COLORID "
                                        "WHERE D.MATID = :M AND T.CODTALLA = :T AND C.CODCOLOR = :C"));
                b.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
                b.setParam(QStringLiteral("T"), serial.left(2));
                b.setParam(QStringLiteral("C"), serial.mid(2, 2));
                b.open();
                if (!b.eof()) {
                    barra = b.field(0).asString();
                    talla = b.field(1).asString();
                    color = b.field(2).asString();
                }
                b.close();
            }
        }
        poner("lotec", lote);
        poner("fecvenlotec", fecha);
        poner("destalla", talla);
        poner("descolor", color);
        poner("codbarra", barra);
    } catch (...) {
        // the display of a line never stops the form
    }
}

} // namespace TDatosFAuxInv
