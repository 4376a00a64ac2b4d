// Lines of incoming remissions (TDRemEntrada): item, warehouse, quantities, the orders, outgoing
// remissions and requisitions they fulfil, serials, batch or size/colour, and their companion row.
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
#include <cmath>

namespace {

const docf::Documento& docRemEntradaLin()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TRemEntrada");
        x.etiqueta = QStringLiteral("Remisión de Entrada");
        return x;
    }();
    return d;
}

QString relMonto(double v)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(v, 'f', 2);
}

// A typed amount: "," dropped, "." the decimal point; 0 when it does not read.
double relNumero(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(','));
    return t.toDouble();
}

QString relTexto(double v)
{
    return QString::number(v, 'f', 2);
}

struct RelFuente {
    const char* codcomp;
    const char* caja;
    bool porTercero;
    const char* posterior;   // text, then this
    const char* noExiste;    // before / after the text
    const char* noExisteFin;
    const char* sinSaldo;
    const char* sinSaldoFin;
    const char* excede;
};

// The fulfilled line of a posted source document: by the typed text on a new line (with the date
// check), by the stored link on an edited one. Returns its DEKARDEXID.
long long relFuente(db::DataSet& ds, db::DataSet& enc, const RelFuente& fu, const QString& texto, long long guardado)
{
    TGlobalC& g = GlobalC();
    const QString& f = docRemEntradaLin().forma;
    const QString caja = QString::fromLatin1(fu.caja);
    db::Query q(&DatosC().BDActual);
    const bool porTexto = guardado == 0;
    QString sql = QStringLiteral("SELECT D.DEKARDEXID, COALESCE(D.CANMAT, 0) - COALESCE(D.REMTOTFAC, 0), K.FECHA "
                                 "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID WHERE D.MATID = :M ");
    if (porTexto) {
        sql += QStringLiteral("AND TRIM(K.CODCOMP) || TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :T AND K.CODCOMP = :C "
                              "AND K.FECASENTAD IS NOT NULL AND K.SUCID = :S");
        if (fu.porTercero)
            sql += QStringLiteral(" AND K.CLIENTE = :CLI");
    } else {
        sql += QStringLiteral("AND D.DEKARDEXID = :D");
    }
    q.setSql(sql);
    q.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
    if (porTexto) {
        QString compacto = texto;
        compacto.remove(QLatin1Char(' '));
        q.setParam(QStringLiteral("T"), compacto);
        q.setParam(QStringLiteral("C"), QString::fromLatin1(fu.codcomp));
        q.setParam(QStringLiteral("S"), g.SucursalActual);
        if (fu.porTercero)
            q.setParam(QStringLiteral("CLI"), enc.field(QStringLiteral("CLIENTE")).asInt64());
    } else {
        q.setParam(QStringLiteral("D"), guardado);
    }
    q.open();
    if (!q.eof() && porTexto && enc.field(QStringLiteral("FECHA")).asDateTime() < q.field(2).asDateTime())
        docf::Rechazar(f, caja, QString::fromUtf8(fu.posterior).arg(texto));
    if (q.eof())
        docf::Rechazar(f, caja, QString::fromUtf8(fu.noExiste) + texto + QString::fromUtf8(fu.noExisteFin));
    const long long id = q.field(0).asInt64();
    const double saldo = q.field(1).asFloat();
    if (saldo == 0)
        docf::Rechazar(f, caja, QString::fromUtf8(fu.sinSaldo) + texto + QString::fromUtf8(fu.sinSaldoFin));
    if (ds.field(QStringLiteral("CANMAT")).asFloat() > saldo)
        docf::Rechazar(f, QStringLiteral("DBCantidad"), QString::fromUtf8(fu.excede) + relMonto(saldo));
    return id;
}

long long relGuardado(const QString& dekardexid, const char* columna)
{
    return GlobalC()
        .ConsultarCampo(dekardexid, QStringLiteral("DEKARDEXSELF"), QString::fromLatin1(columna), QStringLiteral("DEKARDEXID"))
        .toLongLong();
}

} // namespace

void TDatosF::enlazarRemEntradaLineas()
{
    definirCamposLineas(TDRemEntrada);
    TDRemEntrada.setCommandText(QStringLiteral("DEKARDEX"));
    TDRemEntrada.setMaster(&TRemEntrada, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
    TDRemEntrada.setIndexFieldNames(QStringLiteral("KARDEXID"));
    docf::CampoCalculado(TDRemEntrada, "codarticulo", db::FieldType::String, 25);
    docf::CampoCalculado(TDRemEntrada, "Nomarticulo", db::FieldType::String, 250);
    docf::CampoCalculado(TDRemEntrada, "Codbodega", db::FieldType::String, 6);
    docf::CampoCalculado(TDRemEntrada, "Nomunidad", db::FieldType::String, 3);
    docf::CampoCalculado(TDRemEntrada, "destalla", db::FieldType::String, 20);
    docf::CampoCalculado(TDRemEntrada, "descolor", db::FieldType::String, 20);
    docf::CampoCalculado(TDRemEntrada, "codbarra", db::FieldType::String, 15);
    camposRemEntrada_ = std::make_unique<docf::CamposLinea>(TDRemEntrada);
    TDRemEntrada.onNewRecord = [](db::DataSet& ds) {
        ds.field(QStringLiteral("PRIORIDAD")).setValue(QStringLiteral("1"));
        ds.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
        for (const char* c : {"PRECIOLISTA", "PRECIOEXCENTO", "PRECIOICONSUMO", "PRECIOBASE", "PRECIOIVA", "DESCUENTO",
                              "REMTOTFAC", "DAJUSTEBASE"})
            ds.field(QString::fromLatin1(c)).setValue(0);
    };
    TDRemEntrada.beforeEdit = [this](db::DataSet& ds) {
        for (const char* c : {"MATID", "BODID", "TIPUND", "CANLISTA", "DESCUENTO", "PRECIOLISTA", "PORCIVA", "PRECIOICONSUMO"})
            ValoresGuardados[QStringLiteral("TDRemEntrada.") + QLatin1String(c)] = ds.field(QString::fromLatin1(c)).asString();
    };
    TDRemEntrada.beforePost = [this](db::DataSet& ds) { TDRemEntradaBeforePost(ds); };
    TDRemEntrada.afterPost = [this](db::DataSet& ds) { TDRemEntradaAfterPost(ds); };
    TDRemEntrada.beforeDelete = [this](db::DataSet& ds) {
        const docf::Documento& doc = docRemEntradaLin();
        if (!dialogs::current().confirm(QStringLiteral("Eliminar Artículo de la Remisión de Entrada"))) {
            patron::enfocar(doc.forma);
            throw db::Abort();
        }
        SerialesLineaEliminada = docf::SerialesLinea(ds.field(QStringLiteral("DEKARDEXID")).asString());
        GlobalC().GrabarLogAudi(docf::AuditoriaBorrarArticulo(
            patron::textoForma(doc.forma, QStringLiteral("EdArticulo")), SerialesLineaEliminada, doc.etiqueta,
            TRemEntrada.field(QStringLiteral("CODPREFIJO")).asString(), TRemEntrada.field(QStringLiteral("NUMERO")).asString()));
        patron::enfocar(doc.forma);
    };
    TDRemEntrada.afterDelete = [this](db::DataSet& ds) {
        docf::AplicarLinea(ds, docRemEntradaLin(), docf::FallaLinea::Estandar);
        docf::RefrescarTotales(TRemEntrada);
    };
    TDRemEntrada.onCalcFields = [this](db::DataSet& ds) {
        try {
            if (!docf::VistaDetalle(docRemEntradaLin()))
                return;
            const docf::DatosLinea* d = camposRemEntrada_ ? camposRemEntrada_->buscar(ds) : nullptr;
            if (!d)
                return;
            ds.field(QStringLiteral("codarticulo")).setValue(d->codigo);
            ds.field(QStringLiteral("Nomarticulo")).setValue(d->descrip);
            ds.field(QStringLiteral("Codbodega")).setValue(d->codbodega);
            const bool detal = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
            ds.field(QStringLiteral("Nomunidad")).setValue((detal ? d->unidad : d->unimay).left(3));
            if (d->tipserial == QLatin1String("T")) {
                ds.field(QStringLiteral("codbarra")).setValue(d->codbarra);
                ds.field(QStringLiteral("destalla")).setValue(d->destalla);
                ds.field(QStringLiteral("descolor")).setValue(d->descolor);
            }
        } catch (...) {
        }
    };
}

void TDatosF::TDRemEntradaBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docRemEntradaLin();
    const QString& f = doc.forma;
    db::DataSet& enc = TRemEntrada;
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto caja = [&](const char* c) { return patron::textoForma(f, QString::fromLatin1(c)).trimmed(); };
    db::Database& bd = DatosC().BDActual;
    const QString prefijoNumero = enc.field(QStringLiteral("CODPREFIJO")).asString() + enc.field(QStringLiteral("NUMERO")).asString();

    // 1. A posted remission keeps its lines.
    if (docf::DocumentoAsentado(enc.field(QStringLiteral("KARDEXID")).asString()))
        docf::RechazoAsentado(doc, QStringLiteral("Remisión de Entrada asentada. No se puede modificar."), true, true);
    // 2-4. The item, active in the branch.
    const QString codigo = caja("EdArticulo");
    if (codigo.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdArticulo"), QStringLiteral("Debe asignar el Código del Artículo"));
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT M.MATID, M.TIPSERIAL, M.IVAMAYOR, M.CHKUNIDADAUX, I.PORCIVA, S.INACTIVO, "
                            "S.EXISTENC, S.EXISTMAX FROM MATERIAL M LEFT JOIN TIPOIVA I ON I.TIPOIVAID = M.TIPOIVAID "
                            "LEFT JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :S WHERE M.CODIGO = :C"));
    q.setParam(QStringLiteral("S"), g.SucursalActual);
    q.setParam(QStringLiteral("C"), codigo);
    q.open();
    if (q.eof())
        docf::Rechazar(f, QStringLiteral("EdArticulo"), QStringLiteral("El Artículo No. ") + codigo + QStringLiteral(" no existe"));
    const long long matid = q.field(0).asInt64();
    const QString tipserial = q.field(1).asString().trimmed();
    const bool ivaMayor = q.field(2).asString().trimmed() == QLatin1String("S");
    const bool unidadAux = q.field(3).asString().trimmed() == QLatin1String("S");
    const double tasaArticulo = q.field(4).asFloat();
    const bool inactivo = q.field(5).asString().trimmed() == QLatin1String("S");
    const double existSuc = q.field(6).asFloat(), maxSuc = q.field(7).asFloat();
    q.close();
    if (inactivo)
        docf::Rechazar(f, QStringLiteral("EdArticulo"), QStringLiteral("Artículo Inactivo. No permite Movimientos "));
    ds.field(QStringLiteral("MATID")).setValue(matid);
    // 5. Only items of the supplier's cost list, when remissions need one.
    if (g.LeerVariable(QStringLiteral("GREMLISTPRE")).trimmed() == QLatin1String("S") && ArticuloEnListaCostos &&
        !ArticuloEnListaCostos(enc.field(QStringLiteral("CLIENTE")).asString(), QString::number(matid))) {
        // The form tells the item missing from the list when the item box is left.
        patron::enfocar(f, QStringLiteral("EdArticulo"));
        throw db::Abort();
    }
    // 6. The warehouse, of the branch or of none.
    const QString bodega = caja("EdBodega");
    if (bodega.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdBodega"), QStringLiteral("Debe asignar el Código de la Bodega"));
    q.setSql(QStringLiteral("SELECT BODID, SUCID FROM BODEGA WHERE CODIGO = :C"));
    q.setParam(QStringLiteral("C"), bodega);
    q.open();
    if (q.eof())
        docf::Rechazar(f, QStringLiteral("EdBodega"), QStringLiteral("La Bodega No. ") + bodega + QStringLiteral(" no existe"));
    const long long bodid = q.field(0).asInt64();
    const bool otraSucursal = !q.field(1).isNull() && q.field(1).asInteger() != g.SucursalActual;
    q.close();
    ds.field(QStringLiteral("BODID")).setValue(bodid);
    if (otraSucursal)
        docf::Rechazar(f, QStringLiteral("EdBodega"),
                       QStringLiteral("La Bodega No. ") + bodega + QStringLiteral(" no Pertenece a la Sucursal ") +
                           g.ConsultarCampo(QString::number(g.SucursalActual), QStringLiteral("SUCURSAL"),
                                            QStringLiteral("CODSUC"), QStringLiteral("SUCID")));
    // 7-9. Value, quantity, VAT rate.
    if (!ds.field(QStringLiteral("PRECIOLISTA")).isNull() && ds.field(QStringLiteral("PRECIOLISTA")).asFloat() < 0)
        docf::Rechazar(f, QStringLiteral("DBVrUnidad"), QStringLiteral("El Valor Unitario del Artículo debe ser mayor o igual a 0"));
    if (!ds.field(QStringLiteral("CANLISTA")).isNull() && ds.field(QStringLiteral("CANLISTA")).asFloat() <= 0)
        docf::Rechazar(f, QStringLiteral("DBCantidad"), QStringLiteral("La cantidad del Artículo debe ser mayor a 0"));
    const QString iva = caja("edPorcIva");
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM TIPOIVA WHERE PORCIVA = :P"));
    q.setParam(QStringLiteral("P"), relNumero(iva));
    q.open();
    const bool ivaExiste = !iva.isEmpty() && q.field(0).asInteger() > 0;
    q.close();
    if (!ivaExiste)
        docf::Rechazar(f, QStringLiteral("edPorcIva"), QStringLiteral("No existe un tipo de iva con porcentaje ") + iva);
    // 10.
    if (ds.field(QStringLiteral("REMTOTFAC")).isNull())
        ds.field(QStringLiteral("REMTOTFAC")).setValue(0);
    ds.field(QStringLiteral("TALLACOLOR")).setValue(QString());
    QString seriales, vencimiento;
    const double canmat = ds.field(QStringLiteral("CANMAT")).asFloat();
    const QString lineaId = ds.field(QStringLiteral("DEKARDEXID")).asString();
    // 11. Serials, batch or size and colour.
    if (g.BanderaCargada(QStringLiteral("GPRECIOSLOTE")) || tipserial == QLatin1String("L")) {
        if (tipserial == QLatin1String("S")) {
            QString texto = CapturarSeriales ? CapturarSeriales(lineaId, QStringLiteral("Seriales Artículo ") + codigo) : QString();
            texto.remove(QLatin1Char('\r'));
            texto.remove(QLatin1Char('\n'));
            const QStringList lista = texto.trimmed().isEmpty() ? QStringList() : texto.split(QLatin1Char(','));
            int largos = 0;
            for (const QString& s : lista)
                largos += s.size() > 40 ? 1 : 0;
            if (lista.size() != canmat)
                docf::Rechazar(f, QStringLiteral("DBCantidad"),
                               QStringLiteral("La Cantidad de Seriales (%1) no es la misma Cantidad del Artículo (%2)")
                                   .arg(lista.size())
                                   .arg(QString::number(canmat, 'g', 15)));
            if (largos > 0)
                docf::Rechazar(f, QStringLiteral("DBCantidad"),
                               QStringLiteral("La longitud de los seriales no debe ser mayor a 40 caracteres.\n\nHay %1 "
                                              "Serial(es) mayor(es) a 40 caracteres")
                                   .arg(largos));
            seriales = texto.trimmed();
        } else if (tipserial == QLatin1String("L")) {
            sales::DialogosLotes* dl = sales::dialogosLotes();
            if (!g.BanderaCargada(QStringLiteral("GPRECIOSLOTE")) || !dl)
                docf::Rechazar(f, QStringLiteral("EdArticulo"),
                               QStringLiteral("El Artículo maneja Lote!!! por favor verificar el Administrador del sistema."));
            sales::DialogosLotes::PedidoLote p;
            p.matid = QString::number(matid);
            p.bodid = QString::number(bodid);
            p.origen = QStringLiteral("K");
            p.lineaId = lineaId;
            p.codigoArticulo = codigo;
            p.titulo = QStringLiteral("Lote de Artículo ") + codigo;
            const sales::DialogosLotes::ResultadoLote r = dl->Lote(p);
            seriales = r.numero;
            if (seriales.isEmpty() || seriales.trimmed() == QLatin1String("/  /"))
                docf::Rechazar(f, QStringLiteral("EdArticulo"), QStringLiteral("Debe asignar el Número del Lote del Artículo"));
            vencimiento = r.fecha;
        } else if (tipserial == QLatin1String("T") && g.BanderaCargada(QStringLiteral("GLOTETALLACOLOR"))) {
            QString codBarra;
            seriales = TallaColorBarra;
            if (seriales.isEmpty()) {
                sales::DialogosLotes* dl = sales::dialogosLotes();
                sales::DialogosLotes::ResultadoTallaColor r;
                r.codigo = QStringLiteral("N");
                if (dl) {
                    sales::DialogosLotes::PedidoTallaColor p;
                    p.lineaId = lineaId;
                    p.origen = QStringLiteral("K");
                    p.codigoArticulo = codigo;
                    p.titulo = QStringLiteral("Lote de Artículo ") + codigo;
                    r = dl->TallaColor(p);
                }
                if (r.codigo == QLatin1String("N")) {
                    patron::enfocar(f, QStringLiteral("EdArticulo"));
                    throw db::Abort();
                }
                seriales = r.codigo;
                codBarra = r.codBarra;
            }
            if (!globali::CrearCodBarraTallaColor(seriales, codBarra, QString::number(matid)))
                throw db::Abort();
            ds.field(QStringLiteral("TALLACOLOR")).setValue(seriales);
        }
    }
    // 12-14. The documents the line fulfils.
    long long pedido = 0, remision = 0, requisicion = 0;
    const QString nroPed = caja("Ednroped"), nroRem = caja("Ednrorem"), nroReq = caja("EdnroReq");
    if (!nroPed.isEmpty()) {
        static const RelFuente pc{"PC", "Ednroped", true, "Pedido No. %1 fecha Posterior a Remisión", "Documento No.  ",
                                  " no existe ó no tiene relacionado el Artículo y el Proveedor de la Remisión",
                                  "Artículo en el Pedido No. ", " no tiene saldo pendiente a facturar",
                                  "La cantidad del artículo excede el saldo pendiente del Pedido. La máxima cantidad "
                                  "permitida es "};
        pedido = relFuente(ds, enc, pc, nroPed, nueva ? 0 : relGuardado(lineaId, "PEDIDOID"));
    }
    if (!nroRem.isEmpty()) {
        static const RelFuente rs{"RS", "Ednrorem", true, "Remisión  No. %1 fecha Posterior a Remisión", "Remisión No. ",
                                  " no existe ó no tiene relacionado el Artículo y el Proveedor de la Remisión.",
                                  "Artículo en la Remisión No. ", " no tiene saldo pendiente a facturar.",
                                  "La cantidad del artículo excede el saldo pendiente de la Remisión. La máxima "
                                  "cantidad permitida es "};
        remision = relFuente(ds, enc, rs, nroRem, nueva ? 0 : relGuardado(lineaId, "REMISIONID"));
    }
    if (!nroReq.isEmpty()) {
        static const RelFuente rq{"RQ", "EdnroReq", false, "Requisición No. %1 Fecha Posterior a  la Compra.",
                                  "Requisición No. ", " no existe ó no tiene relacionado el Artículo de la Compra ",
                                  "El artículo de la Requisición No. ", " no tiene saldo pendiente a facturar",
                                  "La cantidad del artículo excede el saldo pendiente de la Requisición. La máxima "
                                  "cantidad permitida es  "};
        requisicion = relFuente(ds, enc, rq, nroReq, 0);
    }
    // 15. The latest return date, or none.
    const QString maxDev = caja("DBFecMaxDevRE");
    if (!maxDev.isEmpty() && maxDev != QLatin1String("/  /")) {
        const QDate d = QDate::fromString(maxDev, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            docf::Rechazar(f, QStringLiteral("DBFecMaxDevRE"), QStringLiteral("La Fecha no es Valida. Formato(dd/mm/aaaa)"));
        ds.field(QStringLiteral("FECMAXDEVRE")).setValue(QDateTime(d, QTime(0, 0)));
        if (enc.field(QStringLiteral("FECHA")).asDate() > d)
            docf::Rechazar(f, QStringLiteral("DBFecMaxDevRE"),
                           QStringLiteral("La Fecha de Maxima de Devolución debe ser mayor que la Fecha de la Remisión."));
    } else {
        ds.field(QStringLiteral("FECMAXDEVRE")).setValue(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    }
    // 16. A new line written by statement.
    QString id = lineaId;
    if (nueva) {
        if (!g.InsertarRegistro(ds, 0))
            throw db::Abort();
        g.GrabarLogAudi(QStringLiteral("Insertar Artículo ") + codigo + QStringLiteral(" en Remisión de Entrada No. ") + prefijoNumero);
        docf::RefrescarTotales(enc);
        q.setSql(QStringLiteral("SELECT MAX(DEKARDEXID) FROM DEKARDEX WHERE KARDEXID = :K"));
        q.setParam(QStringLiteral("K"), enc.field(QStringLiteral("KARDEXID")).asInt64());
        q.open();
        id = q.field(0).asString();
        q.close();
    }
    // 17. Above the maximum stock: told, saved.
    q.setSql(QStringLiteral("SELECT EXISTENC, EXISTMAX FROM SALMATERIAL WHERE MATID = :M AND BODID = :B AND SUCID = :S"));
    q.setParam(QStringLiteral("M"), matid);
    q.setParam(QStringLiteral("B"), bodid);
    q.setParam(QStringLiteral("S"), g.SucursalActual);
    q.open();
    if (!q.eof() && q.field(1).asFloat() != 0 && q.field(1).asFloat() < q.field(0).asFloat() + canmat)
        dialogs::current().warning(QStringLiteral("La cantidad del artículo en bodega quedará superior a la existencia máxima"));
    q.close();
    if (maxSuc != 0 && maxSuc < existSuc + canmat)
        dialogs::current().warning(QStringLiteral("La cantidad del artículo quedará superior a la existencia máxima"));
    // 18. The companion row: links, serials or batch, batch prices, VAT carried as expense.
    QVariant ivaGasto;
    if (ivaMayor) {
        const double x = ds.field(QStringLiteral("PRECIOLISTA")).asFloat() + ds.field(QStringLiteral("PRECIOEXCENTO")).asFloat();
        const double unidad = x - x / (tasaArticulo / 100 + 1);
        ivaGasto = relTexto(std::nearbyint(ds.field(QStringLiteral("CANLISTA")).asFloat() * unidad)).toDouble();
    }
    const bool preciosLote = g.BanderaCargada(QStringLiteral("GPRECIOSXLOTES"));
    auto idONulo = [](long long v) { return v ? QVariant(v) : QVariant(); };
    const QVariant fecVence = vencimiento.isEmpty() ? QVariant()
                                                    : QVariant(QDateTime(QDate::fromString(vencimiento, QStringLiteral("MM/dd/yyyy")), QTime(0, 0)));
    const QString sufijo = QStringLiteral(" del Artículo ") + codigo + QStringLiteral(" en Remisión de Entrada No. ") + prefijoNumero;
    bool existe = false;
    const QString anteriores = [&] {
        db::Query s(&bd);
        s.setSql(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :D"));
        s.setParam(QStringLiteral("D"), id.toLongLong());
        s.open();
        existe = !s.eof();
        return existe ? s.field(0).asString() : QString();
    }();
    db::Query s(&bd);
    if (existe) {
        QString sql = QStringLiteral("UPDATE DEKARDEXSELF SET PEDIDOID = :P, REMISIONID = :R, REQUISICIONID = :Q, SERIALES = :L, "
                                     "FECVENLOTE = :F");
        if (preciosLote)
            sql += QStringLiteral(", PRECIOVTALOTE = :PV, DESCUENTOLOTE = :DL, PRECIOMAYLOTE = :PM");
        if (ivaMayor)
            sql += QStringLiteral(", IVAGASTO = :IG");
        s.setSql(sql + QStringLiteral(" WHERE DEKARDEXID = :D"));
    } else if (pedido || remision || requisicion || !seriales.isEmpty()) {
        s.setSql(preciosLote ? QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, PEDIDOID, SERIALES, REMISIONID, REQUISICIONID, "
                                              "FECVENLOTE, PRECIOVTALOTE, DESCUENTOLOTE, PRECIOMAYLOTE) "
                                              "VALUES (:D, :P, :L, :R, :Q, :F, :PV, :DL, :PM)")
                             : QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, PEDIDOID, SERIALES, REMISIONID, REQUISICIONID, "
                                              "FECVENLOTE) VALUES (:D, :P, :L, :R, :Q, :F)"));
    }
    if (!s.sql().isEmpty()) {
        s.setParam(QStringLiteral("D"), id.toLongLong());
        s.setParam(QStringLiteral("P"), idONulo(pedido));
        s.setParam(QStringLiteral("R"), idONulo(remision));
        s.setParam(QStringLiteral("Q"), idONulo(requisicion));
        s.setParam(QStringLiteral("L"), seriales);
        s.setParam(QStringLiteral("F"), fecVence);
        if (preciosLote) {
            s.setParam(QStringLiteral("PV"), relTexto(relNumero(PrecioVtaLote)).toDouble());
            s.setParam(QStringLiteral("DL"), relTexto(relNumero(DescuentoLote)).toDouble());
            s.setParam(QStringLiteral("PM"), relTexto(relNumero(PrecioMayLote)).toDouble());
        }
        if (existe && ivaMayor)
            s.setParam(QStringLiteral("IG"), ivaGasto);
        s.execute();
        if (!seriales.trimmed().isEmpty())
            g.GrabarLogAudi(existe ? QStringLiteral("Editar Lote/Serial ") + anteriores + QStringLiteral(" a Lote/Serial ") + seriales + sufijo
                                   : QStringLiteral("Insertar Lote/Serial ") + seriales + sufijo);
    }
    if (!existe) {
        if (unidadAux && MostrarUnidadAuxiliar)
            MostrarUnidadAuxiliar(QStringLiteral("dekardex"), id);
        if (ivaMayor) {
            db::Query v(&bd);
            v.setSql(QStringLiteral("UPDATE OR INSERT INTO DEKARDEXSELF (DEKARDEXID, IVAGASTO) VALUES (:D, :IG) MATCHING (DEKARDEXID)"));
            v.setParam(QStringLiteral("D"), id.toLongLong());
            v.setParam(QStringLiteral("IG"), ivaGasto);
            v.execute();
        }
    }
    if (!nueva) {
        g.LimpiarCamposTexto(ds);
        return;
    }
    // 19.
    patron::actualizarForma(f, QStringLiteral("ActualizalockupDeRemEntrada"));
    g.ParametroEvento1 = enc.field(QStringLiteral("KARDEXID")).asString();
    g.ParametroEvento2 = id;
    g.EjecutarEvento(QStringLiteral("EDIT_DEFACREMENT"));
    if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
        patron::presionarNavegador(f, doc.navegadorLineas, QStringLiteral("Insert"));
    throw db::Abort();
}

void TDatosF::TDRemEntradaAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docRemEntradaLin();
    db::DataSet& enc = TRemEntrada;
    const QString codigo = patron::textoForma(doc.forma, QStringLiteral("EdArticulo"));
    auto antes = [&](const char* c) { return ValorGuardado(QStringLiteral("TDRemEntrada"), QString::fromLatin1(c)); };
    QStringList cambios;
    auto cambio = [&](const char* c, const QString& texto, const QString& de, const QString& a) {
        if (antes(c) != ds.field(QString::fromLatin1(c)).asString())
            cambios << texto + de + QStringLiteral(" a ") + a;
    };
    auto codigoDe = [&](const QString& id, const char* tabla, const char* llave) {
        return g.ConsultarCampo(id, QString::fromLatin1(tabla), QStringLiteral("CODIGO"), QString::fromLatin1(llave));
    };
    cambio("MATID", QStringLiteral("Cambia Articulo de la Remisión de Entrada de codigo "), codigoDe(antes("MATID"), "MATERIAL", "MATID"),
           QStringLiteral("codigo ") + codigoDe(ds.field(QStringLiteral("MATID")).asString(), "MATERIAL", "MATID"));
    cambio("BODID", QStringLiteral("Cambia Bodega de la Remisión de Entrada de codigo "), codigoDe(antes("BODID"), "BODEGA", "BODID"),
           QStringLiteral("codigo ") + codigoDe(ds.field(QStringLiteral("BODID")).asString(), "BODEGA", "BODID"));
    for (const auto& [c, t] : {std::pair{"TIPUND", "Tipo de Unidad"}, std::pair{"CANLISTA", "Cantidad"},
                               std::pair{"DESCUENTO", "Descuento"}, std::pair{"PRECIOLISTA", "Valor Unidad"},
                               std::pair{"PORCIVA", "Porcentaje IVA"}, std::pair{"PRECIOICONSUMO", "Impuesto al Consumo"}})
        cambio(c, QStringLiteral("Cambia ") + QString::fromUtf8(t) + QStringLiteral(" de la Remisión de Entrada de "), antes(c),
               ds.field(QString::fromLatin1(c)).asString());
    const QString kardexid = enc.field(QStringLiteral("KARDEXID")).asString();
    const QString lineaId = ds.field(QStringLiteral("DEKARDEXID")).asString();
    if (docf::AplicarLinea(ds, doc, docf::FallaLinea::CancelarNavegador)) {
        g.GrabarLogAudi(QStringLiteral("Editar Artículo ") + codigo + QStringLiteral(" en Remisión de Entrada No.") +
                        enc.field(QStringLiteral("CODPREFIJO")).asString() + enc.field(QStringLiteral("NUMERO")).asString());
        docf::RefrescarTotales(enc);
        for (const QString& c : cambios)
            g.GrabarLogAudi(c);
    }
    g.ParametroEvento1 = kardexid;
    g.ParametroEvento2 = lineaId;
    g.EjecutarEvento(QStringLiteral("EDIT_DEFACREMENT"));
}
