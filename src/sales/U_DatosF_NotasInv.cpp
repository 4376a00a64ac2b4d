// Inventory notes: headers (TNotasInv) with their numbering and conditioned-discount copy, lines
// (TDNotasInv) with their serials, batches and size/colour codes, and the note total CalTotNI.
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Numeracion.h"

#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DatosF_SerialesLinea.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalI_TallaColor.h"

#include "sales/U_DatosFAux.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace {

const docf::Documento& docNotaInv()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TNotasInv");
        x.etiqueta = QStringLiteral("Nota Inv.");
        return x;
    }();
    return d;
}

QString cajaNotaInv(const char* control)
{
    return patron::textoForma(docNotaInv().forma, QString::fromLatin1(control));
}

[[noreturn]] void rechazarNotaInv(const char* control, const QString& mensaje)
{
    docf::Rechazar(docNotaInv().forma, QString::fromLatin1(control), mensaje);
}

// Stock of the items of a purchase in the branch's warehouses from January 1st to `hasta`, counting
// posted documents only, by item; one grouped read for the whole copy. Never below 0.
QHash<long long, double> existenciasNotaInv(long long factura, int sucid, const QDate& hasta)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral(
        "SELECT D.MATID, COALESCE(SUM(CASE WHEN K.CODCOMP IN ('NI','FC','PT','DV','RE','TR') THEN D.CANMAT "
        "ELSE -D.CANMAT END), 0) "
        "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
        "WHERE D.MATID IN (SELECT F.MATID FROM DEKARDEX F WHERE F.KARDEXID = :FC) "
        "AND K.SUCID = :S AND K.FECASENTAD IS NOT NULL AND K.FECHA >= :D AND K.FECHA <= :H "
        "AND K.CODCOMP IN ('NI','FC','PT','DV','RE','TR','RS','FV','DC','CO','OC','PS') "
        "AND (D.CONREM IS NULL OR TRIM(D.CONREM) = '' OR K.CODCOMP IN ('RE','RS')) GROUP BY D.MATID"));
    q.setParam(QStringLiteral("FC"), factura);
    q.setParam(QStringLiteral("S"), sucid);
    q.setParam(QStringLiteral("D"), QDateTime(QDate(hasta.year(), 1, 1), QTime(0, 0)));
    q.setParam(QStringLiteral("H"), QDateTime(hasta, QTime(23, 59, 59)));
    QHash<long long, double> r;
    for (q.open(); !q.eof(); q.next()) {
        const double existencia = q.field(1).asFloat();
        r.insert(q.field(0).asInt64(), existencia < 0 ? 0 : existencia);
    }
    return r;
}

} // namespace

double TDatosF::AjusteDctoCondicionado(double descuento, double comprado, double existencia)
{
    if (existencia <= 0)
        return 0;
    if (comprado <= existencia)
        return descuento;
    const double ajuste = TDatosFAux::Redondear(2, existencia / comprado * descuento);
    return ajuste > descuento ? descuento : ajuste;
}

void TDatosF::enlazarNotasInv()
{
    TNotasInv.setUpdateTable(QStringLiteral("KARDEX"));
    TNotasInv.setFiltered(true);
    TNotasInv.onNewRecord = [this](db::DataSet& ds) { TNotasInvNewRecord(ds); };
    TNotasInv.beforeEdit = [this](db::DataSet& ds) { TNotasInvBeforeEdit(ds); };
    TNotasInv.beforePost = [this](db::DataSet& ds) { TNotasInvBeforePost(ds); };
    TNotasInv.afterPost = [this](db::DataSet& ds) { TNotasInvAfterPost(ds); };
    TNotasInv.beforeDelete = [this](db::DataSet& ds) { TNotasInvBeforeDelete(ds); };
    TNotasInv.afterDelete = [this](db::DataSet& ds) { TNotasInvAfterDelete(ds); };

    definirCamposLineas(TDNotasInv);
    TDNotasInv.setCommandText(QStringLiteral("DEKARDEX"));
    TDNotasInv.setMaster(&TNotasInv, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
    TDNotasInv.setIndexFieldNames(QStringLiteral("KARDEXID"));
    docf::CampoCalculado(TDNotasInv, "CodArticulo", db::FieldType::String, 25);
    docf::CampoCalculado(TDNotasInv, "NomArticulo", db::FieldType::String, 250);
    docf::CampoCalculado(TDNotasInv, "CodBodega", db::FieldType::String, 6);
    docf::CampoCalculado(TDNotasInv, "Nomunidad", db::FieldType::String, 3);
    docf::CampoCalculado(TDNotasInv, "destalla", db::FieldType::String, 20);
    docf::CampoCalculado(TDNotasInv, "descolor", db::FieldType::String, 20);
    docf::CampoCalculado(TDNotasInv, "codbarra", db::FieldType::String, 15);
    TDNotasInv.onNewRecord = [this](db::DataSet& ds) { TDNotasInvNewRecord(ds); };
    TDNotasInv.beforePost = [this](db::DataSet& ds) { TDNotasInvBeforePost(ds); };
    TDNotasInv.afterPost = [this](db::DataSet& ds) { TDNotasInvAfterPost(ds); };
    TDNotasInv.beforeDelete = [this](db::DataSet& ds) { TDNotasInvBeforeDelete(ds); };
    TDNotasInv.afterDelete = [this](db::DataSet& ds) { TDNotasInvAfterDelete(ds); };
    TDNotasInv.onCalcFields = [this](db::DataSet& ds) { TDNotasInvCalcFields(ds); };
}

void TDatosF::CalTotNI(const QString& kardexid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("UPDATE KARDEX SET TOTAL = (SELECT COALESCE(SUM(PARCOSTO), 0) FROM DEKARDEX WHERE KARDEXID = :K) "
                            "WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid.trimmed().toLongLong());
    q.execute();
    if (TNotasInv.isActive() && TNotasInv.state() == db::DataSetState::Browse && TNotasInv.changeCount() == 0)
        TNotasInv.refresh();
}

void TDatosF::TNotasInvNewRecord(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    docf::ValoresNuevos v;
    v.codcomp = QStringLiteral("NI");
    v.periodo = false;
    v.formaPago = QString();  // a note has no payment form
    v.prefijoPredeterminado = g.TextoCargado(QStringLiteral("GPREFIJO"));
    v.ceros = {QStringLiteral("TOTAL"),  QStringLiteral("VRBASE"), QStringLiteral("VRIVA"),
               QStringLiteral("VRICONSUMO"), QStringLiteral("VRRFTE"), QStringLiteral("VRRIVA"),
               QStringLiteral("VRRICA"), QStringLiteral("VRRCREE"), QStringLiteral("RETCREE")};
    v.cajasCero = {QStringLiteral("EdArea"), QStringLiteral("EdNitTer")};
    v.etiquetas = {QStringLiteral("Edconcepto"), QStringLiteral("LbNomCentro"), QStringLiteral("LbNomArea"),
                   QStringLiteral("Lblnomconcep")};
    docf::NuevoEncabezado(ds, docNotaInv(), v);
    ds.field(QStringLiteral("PERIODO")).setValue(g.PeriodoActual);
    ds.field(QStringLiteral("CLIENTE")).setValue(1);
}

void TDatosF::TNotasInvBeforeEdit(db::DataSet&)
{
    TGlobalC& g = GlobalC();
    if (g.NoEditar) {
        g.NoEditar = false;
        throw db::Abort();
    }
}

void TDatosF::TNotasInvBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docNotaInv();
    db::Database& bd = DatosC().BDActual;
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };

    // 1-5. Prefix, number, date.
    if (campo("CODPREFIJO").asString().trimmed().isEmpty())
        rechazarNotaInv("EdCampo1", QStringLiteral("Debe asignar un Prefijo a la Nota de Inv."));
    const QString prefijoCaja = cajaNotaInv("EdCodPrefijo").trimmed();
    if (!g.ExisteRegistro(prefijoCaja, QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
        rechazarNotaInv("EdCodPrefijo", QStringLiteral("Prefijo de Nota de Inventario NO ES VALIDO!!!"));
    if (!g.PrefijosPermitidos.trimmed().isEmpty() && !g.PrefijoPermitido(prefijoCaja))
        rechazarNotaInv("EdCodPrefijo", QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
    if (campo("NUMERO").asString().trimmed().isEmpty())
        rechazarNotaInv("EdCampo1", QStringLiteral("Debe asignar un Número a la Nota de Inv."));
    if (campo("FECHA").isNull())
        rechazarNotaInv("DBFecha", QStringLiteral("Debe asignar una Fecha a la Nota de Inv."));
    const QDate fecha = campo("FECHA").asDate();

    // 6-8. Period and fiscal year: "00" and "13" keep their own period.
    const QString periodo = g.PeriodoActual.trimmed();
    const QString mes = docf::MesDosDigitos(fecha);
    if (nueva) {
        if (mes != docf::MesDelPeriodo(periodo))
            rechazarNotaInv("DBFecha", QStringLiteral("Fecha no Corresponde al Periodo Actual"));
    }
    campo("PERIODO").setValue(docf::PeriodoDelDocumento(periodo, mes));
    if (fecha.year() != g.AnoFiscal)
        rechazarNotaInv("DBFecha", QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));

    // 9-12. Cost centre, area, concept, third party.
    if (g.LeerVariableCargada(QStringLiteral("GMANCEN")).trimmed() == QLatin1String("S")) {
        const QString centro = cajaNotaInv("EdCentro").trimmed();
        if (centro.isEmpty())
            rechazarNotaInv("EdCentro", QStringLiteral("Debe asignar el Centro de Costo a la Nota de Inventario"));
        const QString id = g.ConsultarCampo(centro, QStringLiteral("CENTROS"), QStringLiteral("CENID"), QStringLiteral("NRO"));
        if (id.isEmpty())
            rechazarNotaInv("EdCentro", QStringLiteral("Centro  No. ") + centro + QStringLiteral(" no existe"));
        campo("CENID").setValue(id.toLongLong());
    }
    if (g.LeerVariableCargada(QStringLiteral("GMANAREA")).trimmed() == QLatin1String("S")) {
        const QString area = cajaNotaInv("EdArea").trimmed();
        if (area.isEmpty())
            rechazarNotaInv("EdArea", QStringLiteral("Debe asignar el Area Administrativa a la Nota de Inventario"));
        const QString id = g.ConsultarCampo(area, QStringLiteral("AREAD"), QStringLiteral("AREADID"), QStringLiteral("CODAREAD"));
        if (id.isEmpty())
            rechazarNotaInv("EdArea", QStringLiteral("Area Administrativa  No. ") + area + QStringLiteral(" no existe"));
        campo("AREADID").setValue(id.toLongLong());
    }
    const QString concepto = cajaNotaInv("Edconcepto").trimmed();
    if (concepto.isEmpty()) {
        campo("CONCEPTO").clear();
    } else {
        const QString id = g.ConsultarCampo(concepto, QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), QStringLiteral("CODIGO"));
        if (id.isEmpty())
            rechazarNotaInv("Edconcepto", QStringLiteral("Concepto  No. ") + concepto + QStringLiteral(" no existe"));
        campo("CONCEPTO").setValue(id.toLongLong());
    }
    const QString nit = cajaNotaInv("EdNitTer").trimmed();
    if (nit.isEmpty())
        rechazarNotaInv("EdNitTer", QStringLiteral("Debe asignar el Tercero a la Nota de Inventario"));
    const QString terid = g.ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (terid.isEmpty())
        rechazarNotaInv("EdNitTer", QStringLiteral("Tercero No. ") + nit + QStringLiteral(" no existe"));
    campo("CLIENTE").setValue(terid.toLongLong());

    // 13. The purchase a conditioned-discount note refers to.
    long long factura = 0;
    const QString nroFactura = cajaNotaInv("EdNrofactura").trimmed();
    if (!nroFactura.isEmpty()) {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT KARDEXID, CLIENTE FROM KARDEX WHERE CODCOMP = 'FC' AND SUCID = :S "
                                "AND TRIM(CODPREFIJO) || TRIM(NUMERO) = :T AND FECASENTAD IS NOT NULL AND FECHA <= :F"));
        q.setParam(QStringLiteral("S"), g.SucursalActual);
        q.setParam(QStringLiteral("T"), nroFactura);
        q.setParam(QStringLiteral("F"), campo("FECHA").value());
        q.open();
        if (q.eof())
            rechazarNotaInv("EdNrofactura", QStringLiteral("Factura de Compra no Existe"));
        if (q.field(1).asString() != campo("CLIENTE").asString())
            rechazarNotaInv("EdNrofactura", QStringLiteral("Factura no pertenece al Proveedor"));
        factura = q.field(0).asInt64();
    }

    if (!nueva) {
        g.LimpiarCamposTexto(ds);
        return;
    }

    // 14. The new note, numbered in the posting transaction: insert and counter roll back together.
    const bool escrita = docf::InsertarNumerado(ds, doc, {QString(), QString(), QStringLiteral("Insertar Nota Inv. No. ") + campo("CODPREFIJO").asString() + campo("NUMERO").asString(),
                                                      QStringLiteral("ActualizalockupNotasInv"), QStringLiteral("Número de Nota de Inventario YA EXISTE !!!")});
    if (escrita) {
        const QString kardexid = campo("KARDEXID").asString();
        if (factura)
            CopiarDctoCondicionado(kardexid, factura);
        g.ParametroEvento1 = kardexid;
        if (g.EjecutarEvento(QStringLiteral("EDIT_NINV")) && TNotasInv.isActive())
            TNotasInv.refresh();
        if (TDNotasInv.isActive())
            TDNotasInv.refresh();
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Insert"));
    }
    g.NoEditar = true;
    throw db::Abort();
}

bool TDatosF::CopiarDctoCondicionado(const QString& kardexid, long long factura)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const long long nota = kardexid.trimmed().toLongLong();
    db::Query enc(&bd);
    enc.setSql(QStringLiteral("SELECT CODPREFIJO, NUMERO, FECHA, PORPORPAG FROM KARDEX WHERE KARDEXID = :K"));
    enc.setParam(QStringLiteral("K"), nota);
    enc.open();
    if (enc.eof())
        return false;
    const QString documento = enc.field(0).asString() + enc.field(1).asString();
    const QDate fecha = enc.field(2).asDate();
    const double porcentaje = enc.field(3).asFloat();
    enc.close();

    // The whole copy or nothing: a failure part-way would leave half a note.
    QStringList auditorias;
    try {
        db::TransactionGuard tx(bd, g.TD1);
        db::Query q(&bd);
        q.setSql(QStringLiteral("UPDATE OR INSERT INTO KARDEXSELF (KARDEXID, FACTID) VALUES (:K, :F) MATCHING (KARDEXID)"));
        q.setParam(QStringLiteral("K"), nota);
        q.setParam(QStringLiteral("F"), factura);
        q.execute();

        db::Query lineas(&bd);
        lineas.setSql(QStringLiteral(
            "SELECT D.MATID, D.BODID, D.TIPUND, D.TALLACOLOR, D.PRECIOBASE, D.CANLISTA, D.CANMAT, S.SERIALES, S.FECVENLOTE "
            "FROM DEKARDEX D LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID WHERE D.KARDEXID = :F"));
        lineas.setParam(QStringLiteral("F"), factura);
        db::Query ins(&bd);
        ins.setSql(QStringLiteral(
            "INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, TIPUND, TALLACOLOR, PRIORIDAD, CANLISTA, CANMAT, PRECIOLISTA, "
            "PRECIOVTA, SALCAN, SALCOST, REMTOTFAC, DAJUSTEBASE, PRECIOTASA, PARCOSTO) "
            "VALUES (:K, :M, :B, :U, :TC, '5', 0, 0, 0, 0, 0, 0, 0, 0, :PT, :PC) RETURNING DEKARDEXID"));
        db::Query self(&bd);
        self.setSql(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, FECVENLOTE) VALUES (:D, :S, :F)"));
        const QHash<long long, double> existencias = existenciasNotaInv(factura, g.SucursalActual, fecha);
        for (lineas.open(); !lineas.eof(); lineas.next()) {
            const long long matid = lineas.field(0).asInt64();
            const double descuento = TDatosFAux::Redondear(
                2, lineas.field(4).asFloat() * lineas.field(5).asFloat() * (porcentaje / 100));
            const double ajuste = AjusteDctoCondicionado(descuento, lineas.field(6).asFloat(), existencias.value(matid));
            ins.setParam(QStringLiteral("K"), nota);
            ins.setParam(QStringLiteral("M"), lineas.field(0).value());
            ins.setParam(QStringLiteral("B"), lineas.field(1).value());
            ins.setParam(QStringLiteral("U"), lineas.field(2).value());
            ins.setParam(QStringLiteral("TC"), lineas.field(3).value());
            ins.setParam(QStringLiteral("PT"), -descuento);
            ins.setParam(QStringLiteral("PC"), -ajuste);
            ins.execute();
            const long long nueva = ins.field(0).asInt64();
            const QString seriales = lineas.field(7).asString();
            if (!lineas.field(7).isNull() && !seriales.isEmpty()) {
                self.setParam(QStringLiteral("D"), nueva);
                self.setParam(QStringLiteral("S"), seriales);
                self.setParam(QStringLiteral("F"), lineas.field(8).value());
                self.execute();
                auditorias << QStringLiteral("Insertar Lote/Serial ") + seriales +
                                  QStringLiteral(" del Artículos automaticamente de la FC en la Nota de Inventario No. ") +
                                  documento;
            }
        }
        lineas.close();
        tx.commit();
    } catch (const db::Error& e) {
        if (e.message().toUpper().contains(QLatin1String("UNIQUE INDEX")))
            dialogs::current().warning(QStringLiteral("Número de Nota de Inventario YA EXISTE !!!"));
        else
            dialogs::current().error(e.message());
        return false;
    }
    for (const QString& a : auditorias)
        g.GrabarLogAudi(a);
    CalTotNI(kardexid);
    if (TDNotasInv.isActive())
        TDNotasInv.refresh();
    g.GrabarLogAudi(QStringLiteral("Insertar Artículos automaticamente de la FC en la Nota de Inventario No. ") + documento);
    return true;
}

void TDatosF::TNotasInvAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docNotaInv();
    if (ds.applyUpdates(-1) != 0) {
        ds.cancelUpdates();
        patron::presionarNavegador(doc.forma, doc.navegador, QStringLiteral("Cancel"));
        dialogs::current().warning(docf::MensajeBloqueo());
    } else {
        g.GrabarLogAudi(QStringLiteral("Editar Nota Inv. No. ") + ds.field(QStringLiteral("CODPREFIJO")).asString() +
                        ds.field(QStringLiteral("NUMERO")).asString());
    }
    g.ParametroEvento1 = ds.field(QStringLiteral("KARDEXID")).asString();
    if (g.EjecutarEvento(QStringLiteral("EDIT_NINV")))
        ds.refresh();
}

void TDatosF::TNotasInvBeforeDelete(db::DataSet& ds)
{
    const docf::Documento& doc = docNotaInv();
    if (!dialogs::current().confirm(QStringLiteral("Eliminar Nota de Inventario"))) {
        patron::enfocar(doc.forma);
        throw db::Abort();
    }
    GlobalC().GrabarLogAudi(QStringLiteral("Borrar Nota Inv. No. ") + ds.field(QStringLiteral("CODPREFIJO")).asString() +
                            ds.field(QStringLiteral("NUMERO")).asString().trimmed());
    patron::enfocar(doc.forma);
}

void TDatosF::TNotasInvAfterDelete(db::DataSet& ds)
{
    if (ds.applyUpdates(-1) == 0)
        return;
    ds.cancelUpdates();
    ds.refresh();
    dialogs::current().warning(docf::MensajeBloqueo());
    throw db::Abort();
}

void TDatosF::TDNotasInvNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("PRIORIDAD")).setValue(QStringLiteral("5"));
    for (const char* c : {"SALCAN", "SALCOST", "REMTOTFAC", "DAJUSTEBASE"})
        ds.field(QString::fromLatin1(c)).setValue(0);
    ds.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
}

void TDatosF::TDNotasInvBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docNotaInv();
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };
    const QString prefijo = TNotasInv.field(QStringLiteral("CODPREFIJO")).asString();
    const QString numero = TNotasInv.field(QStringLiteral("NUMERO")).asString();
    const QString enNota = QStringLiteral(" en Nota Inv. No. ") + prefijo + numero;

    // 1-3. Item, warehouse, line concept.
    const QString codigo = cajaNotaInv("EdArticulo").trimmed();
    if (codigo.isEmpty())
        rechazarNotaInv("EdArticulo", QStringLiteral("Debe asignar el Código del Artículo"));
    const QString matid = g.ConsultarCampo(codigo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"));
    if (matid.isEmpty())
        rechazarNotaInv("EdArticulo", QStringLiteral("El Artículo No. ") + codigo + QStringLiteral(" no existe"));
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT INACTIVO FROM MATERIALSUC WHERE MATID = :M AND SUCID = :S"));
        q.setParam(QStringLiteral("M"), matid.toLongLong());
        q.setParam(QStringLiteral("S"), g.SucursalActual);
        q.open();
        if (!q.eof() && q.field(0).asString().trimmed() == QLatin1String("S"))
            rechazarNotaInv("EdArticulo", QStringLiteral("Artículo Inactivo. No permite Movimientos "));
    }
    campo("MATID").setValue(matid.toLongLong());
    const QString bodega = cajaNotaInv("EdBodega").trimmed();
    if (bodega.isEmpty())
        rechazarNotaInv("EdBodega", QStringLiteral("Debe asignar el Código de la Bodega"));
    const QString bodid = g.ConsultarCampo(bodega, QStringLiteral("BODEGA"), QStringLiteral("BODID"), QStringLiteral("CODIGO"));
    if (bodid.isEmpty())
        rechazarNotaInv("EdBodega", QStringLiteral("La Bodega No. ") + bodega + QStringLiteral(" no existe"));
    campo("BODID").setValue(bodid.toLongLong());
    const QString sucBodega = g.ConsultarCampo(bodid, QStringLiteral("BODEGA"), QStringLiteral("SUCID"), QStringLiteral("BODID")).trimmed();
    if (!sucBodega.isEmpty() && sucBodega != QString::number(g.SucursalActual))
        rechazarNotaInv("EdBodega", QStringLiteral("La Bodega No. ") + bodega + QStringLiteral(" no Pertenece a la Sucursal ") +
                                        g.ConsultarCampo(QString::number(g.SucursalActual), QStringLiteral("SUCURSAL"),
                                                         QStringLiteral("CODSUC"), QStringLiteral("SUCID")));
    const QString conceptoD = cajaNotaInv("EdconceptoD").trimmed();
    if (conceptoD.isEmpty()) {
        campo("CONCEPTOD").clear();
    } else {
        const QString id = g.ConsultarCampo(conceptoD, QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), QStringLiteral("CODIGO"));
        if (id.isEmpty())
            rechazarNotaInv("EdconceptoD", QStringLiteral("Concepto  No. ") + conceptoD + QStringLiteral(" no existe"));
        campo("CONCEPTOD").setValue(id.toLongLong());
    }

    // 4-8. Serials, batch or size/colour code of the line.
    campo("TALLACOLOR").clear();
    docf::IdentidadLinea id;
    docf::PedidoIdentidad p;
    p.forma = doc.forma;
    p.origen = QStringLiteral("K");
    p.lineaId = campo("DEKARDEXID").asString();
    p.matid = matid;
    p.bodid = bodid;
    p.codigo = codigo;
    p.cantidad = campo("CANMAT").asFloat();
    p.sale = campo("CANLISTA").asFloat() < 0;
    p.entra = p.cantidad > 0;
    p.serialesLibres = numero.trimmed().startsWith(QLatin1String("AJSER"));
    if (!docf::LeerIdentidadLinea(p, id))
        throw db::Abort();
    if (!id.tallaColor.isEmpty())
        campo("TALLACOLOR").setValue(id.tallaColor);

    // 9. The new line, its id from the insert.
    QString lineaId;
    if (nueva) {
        lineaId = docf::InsertarLinea(ds, QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"));
        if (lineaId.isEmpty())
            throw db::Abort();
        g.GrabarLogAudi(QStringLiteral("Insertar Artículo ") + codigo + enNota);
        CalTotNI(TNotasInv.field(QStringLiteral("KARDEXID")).asString());
    } else {
        lineaId = campo("DEKARDEXID").asString();
    }

    // 10. The line's companion row.
    docf::GrabarIdentidadLinea(lineaId, id, p.cantidad > 0,
                               QStringLiteral(" del Artículo ") + codigo + enNota);

    // 11. The auxiliary unit of the item.
    if (g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CHKUNIDADAUX"), QStringLiteral("MATID")).trimmed() ==
            QLatin1String("S") &&
        UnidadAuxiliar)
        UnidadAuxiliar(QStringLiteral("dekardex"), lineaId);

    // 12. Minimum stock is told, not refused.
    if (p.cantidad < 0) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT EXISTMIN, EXISTENC FROM MATERIALSUC WHERE MATID = :M AND SUCID = :S"));
        q.setParam(QStringLiteral("M"), matid.toLongLong());
        q.setParam(QStringLiteral("S"), g.SucursalActual);
        q.open();
        if (!q.eof() && q.field(0).asFloat() != 0 && q.field(1).asFloat() + p.cantidad < q.field(0).asFloat())
            dialogs::current().warning(QStringLiteral("La cantidad del artículo quedará inferior a la existencia mínima"));
    }

    if (nueva) {
        // 13. The event and the next line.
        patron::actualizarForma(doc.forma, QStringLiteral("ActualizalockupDeNotasInv"));
        g.ParametroEvento1 = TNotasInv.field(QStringLiteral("KARDEXID")).asString();
        g.ParametroEvento2 = lineaId;
        if (g.EjecutarEvento(QStringLiteral("EDIT_DNINV")))
            ds.refresh();
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Insert"));
        throw db::Abort();
    }
    g.LimpiarCamposTexto(ds);
}

void TDatosF::TDNotasInvAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docNotaInv();
    const QString kardexid = TNotasInv.field(QStringLiteral("KARDEXID")).asString();
    if (docf::AplicarLinea(ds, doc, docf::FallaLinea::CancelarNavegador)) {
        g.GrabarLogAudi(QStringLiteral("Editar Artículo ") + cajaNotaInv("EdArticulo") + QStringLiteral(" en Nota Inv. No.") +
                        TNotasInv.field(QStringLiteral("CODPREFIJO")).asString() +
                        TNotasInv.field(QStringLiteral("NUMERO")).asString());
        CalTotNI(kardexid);
    }
    g.ParametroEvento1 = kardexid;
    g.ParametroEvento2 = ds.field(QStringLiteral("DEKARDEXID")).asString();
    if (g.EjecutarEvento(QStringLiteral("EDIT_DNINV")))
        ds.refresh();
}

void TDatosF::TDNotasInvBeforeDelete(db::DataSet& ds)
{
    const docf::Documento& doc = docNotaInv();
    if (!dialogs::current().confirm(QStringLiteral("Eliminar Artículo de la Nota de Inventario"))) {
        patron::enfocar(doc.forma);
        throw db::Abort();
    }
    SerialesLineaEliminada = docf::SerialesLinea(ds.field(QStringLiteral("DEKARDEXID")).asString());
    GlobalC().GrabarLogAudi(docf::AuditoriaBorrarArticulo(
        cajaNotaInv("EdArticulo"), SerialesLineaEliminada, doc.etiqueta,
        TNotasInv.field(QStringLiteral("CODPREFIJO")).asString(), TNotasInv.field(QStringLiteral("NUMERO")).asString()));
    patron::enfocar(doc.forma);
}

void TDatosF::TDNotasInvAfterDelete(db::DataSet& ds)
{
    docf::AplicarLinea(ds, docNotaInv(), docf::FallaLinea::Estandar);
    CalTotNI(TNotasInv.field(QStringLiteral("KARDEXID")).asString());
}

void TDatosF::TDNotasInvCalcFields(db::DataSet& ds)
{
    if (!docf::VistaDetalle(docNotaInv()))
        return;
    if (ds.field(QStringLiteral("MATID")).isNull() || ds.field(QStringLiteral("BODID")).isNull())
        return;
    try {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT M.CODIGO, M.DESCRIP, B.CODIGO, M.UNIDAD, M.UNIMAY FROM MATERIAL M, BODEGA B "
                                "WHERE M.MATID = :M AND B.BODID = :B"));
        q.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
        q.setParam(QStringLiteral("B"), ds.field(QStringLiteral("BODID")).asInt64());
        q.open();
        if (q.eof())
            return;
        ds.field(QStringLiteral("CodArticulo")).setValue(q.field(0).asString());
        ds.field(QStringLiteral("NomArticulo")).setValue(q.field(1).asString());
        ds.field(QStringLiteral("CodBodega")).setValue(q.field(2).asString());
        const QString unidad = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D")
                                   ? q.field(3).asString()
                                   : q.field(4).asString();
        ds.field(QStringLiteral("Nomunidad")).setValue(unidad.left(3));
        const QString tc = ds.field(QStringLiteral("TALLACOLOR")).asString().trimmed();
        if (!tc.isEmpty() && GlobalC().LeerVariableCargada(QStringLiteral("GLOTETALLACOLOR")).trimmed() == QLatin1String("S")) {
            db::Query t(&DatosC().BDActual);
            t.setSql(QStringLiteral("SELECT T.DESTALLA, C.DESCOLOR, B.CODBARRA FROM TALLA T JOIN COLOR C ON C.CODCOLOR = :C "
                                    "LEFT JOIN DEMATBARRA B ON B.MATID = :M AND B.TALLAID = T.TALLAID AND B.COLORID = C.COLORID "
                                    "WHERE T.CODTALLA = :T"));
            t.setParam(QStringLiteral("T"), tc.left(2));
            t.setParam(QStringLiteral("C"), tc.right(2));
            t.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
            t.open();
            if (!t.eof()) {
                ds.field(QStringLiteral("destalla")).setValue(t.field(0).asString());
                ds.field(QStringLiteral("descolor")).setValue(t.field(1).asString());
                ds.field(QStringLiteral("codbarra")).setValue(t.field(2).asString());
            }
        }
    } catch (const db::Error&) {
        // The display fields stay as they were.
    }
}
