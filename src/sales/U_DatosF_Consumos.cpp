// Consumptions: headers (TConsumos) numbered in the posting transaction, and lines (TDConsumos) with
// their referring third party, serials, batches and size/colour codes; a combo line becomes its
// components.
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Numeracion.h"

#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DatosF_SerialesLinea.h"
#include "sales/U_GlobalI_Combos.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

const docf::Documento& docConsumo()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TConsumos");
        x.etiqueta = QStringLiteral("Consumo");
        return x;
    }();
    return d;
}

QString cajaConsumo(const char* control)
{
    return patron::textoForma(docConsumo().forma, QString::fromLatin1(control));
}

[[noreturn]] void rechazarConsumo(const char* control, const QString& mensaje)
{
    docf::Rechazar(docConsumo().forma, QString::fromLatin1(control), mensaje);
}

// A required code looked up in its table; refused when empty or unknown.
QString buscarConsumo(const char* control, const QString& tabla, const QString& columna, const QString& llave,
                      const QString& vacio, const QString& desconocido)
{
    const QString texto = cajaConsumo(control).trimmed();
    if (texto.isEmpty() && !vacio.isEmpty())
        rechazarConsumo(control, vacio);
    if (texto.isEmpty())
        return QString();
    const QString id = GlobalC().ConsultarCampo(texto, tabla, columna, llave);
    if (id.isEmpty())
        rechazarConsumo(control, desconocido.arg(texto));
    return id;
}

} // namespace

void TDatosF::TotalizarConsumo(const QString& kardexid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("UPDATE KARDEX SET TOTAL = (SELECT COALESCE(SUM(PARCOSTO), 0) FROM DEKARDEX WHERE KARDEXID = :K) "
                            "WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid.trimmed().toLongLong());
    q.execute();
    if (TConsumos.isActive() && TConsumos.state() == db::DataSetState::Browse && TConsumos.changeCount() == 0)
        TConsumos.refresh();
}

void TDatosF::enlazarConsumos()
{
    TConsumos.setUpdateTable(QStringLiteral("KARDEX"));
    TConsumos.setFiltered(true);
    TConsumos.onNewRecord = [this](db::DataSet& ds) { TConsumosNewRecord(ds); };
    TConsumos.beforeEdit = [](db::DataSet&) {
        TGlobalC& g = GlobalC();
        if (g.NoEditar) {
            g.NoEditar = false;
            throw db::Abort();
        }
    };
    TConsumos.beforePost = [this](db::DataSet& ds) { TConsumosBeforePost(ds); };
    TConsumos.afterPost = [this](db::DataSet& ds) { TConsumosAfterPost(ds); };
    TConsumos.beforeDelete = [this](db::DataSet& ds) { TConsumosBeforeDelete(ds); };

    definirCamposLineas(TDConsumos);
    TDConsumos.setCommandText(QStringLiteral("DEKARDEX"));
    TDConsumos.setMaster(&TConsumos, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
    TDConsumos.setIndexFieldNames(QStringLiteral("KARDEXID"));
    docf::CampoCalculado(TDConsumos, "CodArticulo", db::FieldType::String, 25);
    docf::CampoCalculado(TDConsumos, "NomArticulo", db::FieldType::String, 250);
    docf::CampoCalculado(TDConsumos, "CodBodega", db::FieldType::String, 6);
    docf::CampoCalculado(TDConsumos, "Nomunidad", db::FieldType::String, 3);
    docf::CampoCalculado(TDConsumos, "destalla", db::FieldType::String, 20);
    docf::CampoCalculado(TDConsumos, "descolor", db::FieldType::String, 20);
    docf::CampoCalculado(TDConsumos, "codbarra", db::FieldType::String, 15);
    TDConsumos.onNewRecord = [](db::DataSet& ds) {
        ds.field(QStringLiteral("PRIORIDAD")).setValue(QStringLiteral("8"));
        for (const char* c : {"SALCAN", "SALCOST", "REMTOTFAC", "DAJUSTEBASE"})
            ds.field(QString::fromLatin1(c)).setValue(0);
        ds.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
    };
    TDConsumos.beforePost = [this](db::DataSet& ds) { TDConsumosBeforePost(ds); };
    TDConsumos.afterPost = [this](db::DataSet& ds) {
        if (docf::AplicarLinea(ds, docConsumo(), docf::FallaLinea::CancelarNavegador)) {
            GlobalC().GrabarLogAudi(QStringLiteral("Editar Artículo ") + cajaConsumo("EdArticulo") +
                                    QStringLiteral(" en Consumo No.") + TConsumos.field(QStringLiteral("CODPREFIJO")).asString() +
                                    TConsumos.field(QStringLiteral("NUMERO")).asString());
            TotalizarConsumo(TConsumos.field(QStringLiteral("KARDEXID")).asString());
        }
    };
    TDConsumos.beforeDelete = [this](db::DataSet& ds) {
        const docf::Documento& doc = docConsumo();
        if (!dialogs::current().confirm(QStringLiteral("Eliminar Artículo del Consumo"))) {
            patron::enfocar(doc.forma);
            throw db::Abort();
        }
        SerialesLineaEliminada = docf::SerialesLinea(ds.field(QStringLiteral("DEKARDEXID")).asString());
        GlobalC().GrabarLogAudi(docf::AuditoriaBorrarArticulo(
            cajaConsumo("EdArticulo"), SerialesLineaEliminada, doc.etiqueta,
            TConsumos.field(QStringLiteral("CODPREFIJO")).asString(), TConsumos.field(QStringLiteral("NUMERO")).asString()));
        patron::enfocar(doc.forma);
    };
    TDConsumos.afterDelete = [this](db::DataSet& ds) {
        docf::AplicarLinea(ds, docConsumo(), docf::FallaLinea::Estandar);
        TotalizarConsumo(TConsumos.field(QStringLiteral("KARDEXID")).asString());
    };
}

void TDatosF::TConsumosNewRecord(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    docf::ValoresNuevos v;
    v.codcomp = QStringLiteral("CO");
    v.periodo = false;
    v.formaPago = QString();
    v.prefijoPredeterminado = g.TextoCargado(QStringLiteral("GPREFIJO"));
    v.ceros = {QStringLiteral("TOTAL"),  QStringLiteral("VRBASE"), QStringLiteral("VRIVA"),
               QStringLiteral("VRICONSUMO"), QStringLiteral("VRRFTE"), QStringLiteral("VRRIVA"),
               QStringLiteral("VRRICA"), QStringLiteral("VRRCREE"), QStringLiteral("RETCREE")};
    v.cajasCero = {QStringLiteral("EdArea")};
    v.etiquetas = {QStringLiteral("EdNitTer"),    QStringLiteral("Edconcepto"), QStringLiteral("edvehiculo"),
                   QStringLiteral("LbNomCentro"), QStringLiteral("LbNomArea"),  QStringLiteral("lblNomTer"),
                   QStringLiteral("Lblnomconcep")};
    docf::NuevoEncabezado(ds, docConsumo(), v);
    ds.field(QStringLiteral("USUACREA")).clear();  // no user is set on a new consumption
    ds.field(QStringLiteral("PERIODO")).setValue(g.PeriodoActual);
}

void TDatosF::TConsumosBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docConsumo();
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };
    const bool nuevo = ds.state() == db::DataSetState::Insert;

    if (campo("CODPREFIJO").asString().trimmed().isEmpty())
        rechazarConsumo("EdCampo1", QStringLiteral("Debe asignar un Prefijo al Consumo"));
    const QString prefijoCaja = cajaConsumo("EdCodPrefijo").trimmed();
    if (!g.ExisteRegistro(prefijoCaja, QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
        rechazarConsumo("EdCodPrefijo", QStringLiteral("Prefijo de Consumo NO ES VALIDO!!!"));
    if (!g.PrefijosPermitidos.trimmed().isEmpty() && !g.PrefijoPermitido(prefijoCaja))
        rechazarConsumo("EdCodPrefijo", QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
    if (campo("NUMERO").asString().trimmed().isEmpty())
        rechazarConsumo("EdCampo1", QStringLiteral("Debe asignar un Número al Consumo"));
    if (campo("FECHA").isNull())
        rechazarConsumo("DBFecha", QStringLiteral("Debe asignar una Fecha al Consumo"));
    const QDate fecha = campo("FECHA").asDate();
    const QString periodo = g.PeriodoActual.trimmed();
    const QString mes = docf::MesDosDigitos(fecha);
    if (nuevo) {
        if (mes != docf::MesDelPeriodo(periodo))
            rechazarConsumo("DBFecha", QStringLiteral("Fecha no Corresponde al Periodo Actual"));
    }
    campo("PERIODO").setValue(docf::PeriodoDelDocumento(periodo, mes));
    if (fecha.year() != g.AnoFiscal)
        rechazarConsumo("DBFecha", QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));

    if (g.BanderaCargada(QStringLiteral("GMANCEN")))
        campo("CENID").setValue(buscarConsumo("EdCentro", QStringLiteral("CENTROS"), QStringLiteral("CENID"), QStringLiteral("NRO"),
                                              QStringLiteral("Debe asignar el Centro de Costo al Consumo"),
                                              QStringLiteral("Centro  No. %1 no existe"))
                                    .toLongLong());
    if (g.BanderaCargada(QStringLiteral("GMANAREA")))
        campo("AREADID").setValue(buscarConsumo("EdArea", QStringLiteral("AREAD"), QStringLiteral("AREADID"),
                                                QStringLiteral("CODAREAD"),
                                                QStringLiteral("Debe asignar el Area Administrativa al Consumo"),
                                                QStringLiteral("Area Administrativa  No. %1 no existe"))
                                      .toLongLong());
    campo("CLIENTE").setValue(buscarConsumo("EdNitTer", QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"),
                                            QStringLiteral("Debe asignar el Tercero al Consumo"),
                                            QStringLiteral("Tercero  No. %1 no existe"))
                                  .toLongLong());
    campo("CONCEPTO").setValue(buscarConsumo("Edconcepto", QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"),
                                             QStringLiteral("CODIGO"), QStringLiteral("Debe asignar el Concepto al Consumo"),
                                             QStringLiteral("Concepto  No. %1 no existe"))
                                   .toLongLong());
    const QString vehiculo = buscarConsumo("edvehiculo", QStringLiteral("VEHICULO"), QStringLiteral("VEHICULOID"),
                                           QStringLiteral("PLACA"), QString(), QStringLiteral("Placa Vehículo  No. %1 no existe"));
    if (vehiculo.isEmpty())
        campo("VEHICULOID").clear();
    else
        campo("VEHICULOID").setValue(vehiculo.toLongLong());

    if (!nuevo) {
        g.LimpiarCamposTexto(ds);
        return;
    }

    const bool escrito = docf::InsertarNumerado(ds, doc, {QString(), QString(), QStringLiteral("Insertar Consumo No. ") + campo("CODPREFIJO").asString() + campo("NUMERO").asString(),
                                                      QStringLiteral("ActualizalockupConsumos"), QStringLiteral("Número de Consumo YA EXISTE !!!")});
    if (escrito) {
        const long long kardexid = campo("KARDEXID").asInt64();
        g.ParametroEvento1 = QString::number(kardexid);
        if (g.EjecutarEvento(QStringLiteral("EDIT_CONSUMO"))) {
            ds.refresh();
            ds.locate(QStringLiteral("KARDEXID"), kardexid);
        }
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Insert"));
    }
    g.NoEditar = true;
    throw db::Abort();
}

void TDatosF::TConsumosAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const long long kardexid = ds.field(QStringLiteral("KARDEXID")).asInt64();
    const QString texto = QStringLiteral("Editar Consumo No. ") + ds.field(QStringLiteral("CODPREFIJO")).asString() +
                          ds.field(QStringLiteral("NUMERO")).asString();
    g.ActualizarRegistro(ds);
    g.GrabarLogAudi(texto);
    g.ParametroEvento1 = QString::number(kardexid);
    if (g.EjecutarEvento(QStringLiteral("EDIT_CONSUMO"))) {
        ds.refresh();
        ds.locate(QStringLiteral("KARDEXID"), kardexid);
    }
}

void TDatosF::TConsumosBeforeDelete(db::DataSet& ds)
{
    const docf::Documento& doc = docConsumo();
    if (dialogs::current().confirm(QStringLiteral("Eliminar Consumo"))) {
        db::Database& bd = DatosC().BDActual;
        try {
            db::TransactionGuard tx(bd, GlobalC().TD1);
            db::Query q(&bd);
            q.setSql(QStringLiteral("DELETE FROM KARDEX WHERE KARDEXID = :K"));
            q.setParam(QStringLiteral("K"), ds.field(QStringLiteral("KARDEXID")).asInt64());
            q.execute();
            GlobalC().GrabarLogAudi(QStringLiteral("Borrar Consumo No. ") + ds.field(QStringLiteral("CODPREFIJO")).asString() +
                                    ds.field(QStringLiteral("NUMERO")).asString());
            tx.commit();
        } catch (const db::Error& e) {
            ds.cancelUpdates();
            dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el Consumo: ") + e.message());
        }
        patron::presionarNavegador(doc.forma, doc.navegador, QStringLiteral("Refresh"));
        ds.refresh();
    }
    patron::enfocar(doc.forma);
    throw db::Abort();
}

void TDatosF::TDConsumosBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docConsumo();
    db::Database& bd = DatosC().BDActual;
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };
    const QString kardexid = TConsumos.field(QStringLiteral("KARDEXID")).asString();
    const QString enConsumo = QStringLiteral(" en Consumo No. ") + TConsumos.field(QStringLiteral("CODPREFIJO")).asString() +
                              TConsumos.field(QStringLiteral("NUMERO")).asString();

    // 1-4. Item, warehouse, referring third party, line concept.
    const QString codigo = cajaConsumo("EdArticulo").trimmed();
    if (codigo.isEmpty())
        rechazarConsumo("EdArticulo", QStringLiteral("Debe asignar el Código del Artículo"));
    const QString matid = g.ConsultarCampo(codigo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"));
    if (matid.isEmpty())
        rechazarConsumo("EdArticulo", QStringLiteral("El Artículo No. ") + codigo + QStringLiteral(" no existe"));
    double existMin = 0, existencia = 0;
    {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT INACTIVO, EXISTMIN, EXISTENC FROM MATERIALSUC WHERE MATID = :M AND SUCID = :S"));
        q.setParam(QStringLiteral("M"), matid.toLongLong());
        q.setParam(QStringLiteral("S"), g.SucursalActual);
        q.open();
        if (!q.eof() && q.field(0).asString().trimmed() == QLatin1String("S"))
            rechazarConsumo("EdArticulo", QStringLiteral("Artículo Inactivo. No permite Movimientos "));
        if (!q.eof()) {
            existMin = q.field(1).asFloat();
            existencia = q.field(2).asFloat();
        }
    }
    campo("MATID").setValue(matid.toLongLong());
    const QString bodega = cajaConsumo("EdBodega").trimmed();
    if (bodega.isEmpty())
        rechazarConsumo("EdBodega", QStringLiteral("Debe asignar el Código de la Bodega"));
    const QString bodid = g.ConsultarCampo(bodega, QStringLiteral("BODEGA"), QStringLiteral("BODID"), QStringLiteral("CODIGO"));
    if (bodid.isEmpty())
        rechazarConsumo("EdBodega", QStringLiteral("La Bodega No. ") + bodega + QStringLiteral(" no existe"));
    campo("BODID").setValue(bodid.toLongLong());
    const QString sucBodega =
        g.ConsultarCampo(bodid, QStringLiteral("BODEGA"), QStringLiteral("SUCID"), QStringLiteral("BODID")).trimmed();
    if (!sucBodega.isEmpty() && sucBodega != QString::number(g.SucursalActual))
        rechazarConsumo("EdBodega", QStringLiteral("La Bodega No. ") + bodega + QStringLiteral(" no Pertenece a la Sucursal ") +
                                        g.ConsultarCampo(QString::number(g.SucursalActual), QStringLiteral("SUCURSAL"),
                                                         QStringLiteral("CODSUC"), QStringLiteral("SUCID")));
    QString referido;
    const QString nitRef = cajaConsumo("EdClienteRef").trimmed();
    if (!nitRef.isEmpty()) {
        referido = g.ConsultarCampo(nitRef, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
        if (referido.isEmpty())
            rechazarConsumo("EdClienteRef", QStringLiteral("El Tercero ") + nitRef + QStringLiteral(" no existe"));
    }
    const QString conceptoD = cajaConsumo("EdconceptoD").trimmed();
    if (conceptoD.isEmpty()) {
        campo("CONCEPTOD").clear();
    } else {
        const QString id = g.ConsultarCampo(conceptoD, QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), QStringLiteral("CODIGO"));
        if (id.isEmpty())
            rechazarConsumo("EdconceptoD", QStringLiteral("Concepto  No. ") + conceptoD + QStringLiteral(" no existe"));
        campo("CONCEPTOD").setValue(id.toLongLong());
    }
    // 5. Minimum stock is told, never refused.
    const double cantidad = campo("CANMAT").asFloat();
    if (existMin != 0 && existencia - cantidad < existMin)
        dialogs::current().warning(QStringLiteral("La cantidad del artículo quedará inferior a la existencia mínima"));

    // 6-9. Identity of what is consumed.
    campo("TALLACOLOR").clear();
    docf::PedidoIdentidad p;
    p.forma = doc.forma;
    p.origen = QStringLiteral("K");
    p.lineaId = campo("DEKARDEXID").asString();
    p.matid = matid;
    p.bodid = bodid;
    p.codigo = codigo;
    p.cantidad = cantidad;
    p.sale = true;
    p.entra = false;
    docf::IdentidadLinea id;
    if (!docf::LeerIdentidadLinea(p, id))
        throw db::Abort();
    if (!id.tallaColor.isEmpty())
        campo("TALLACOLOR").setValue(id.tallaColor);

    // 10-11. The line and its companion row (always written, with the referring third party).
    QString lineaId;
    if (nueva) {
        lineaId = docf::InsertarLinea(ds, QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"));
        if (lineaId.isEmpty())
            throw db::Abort();
        g.GrabarLogAudi(QStringLiteral("Insertar Artículo ") + codigo + enConsumo);
        TotalizarConsumo(kardexid);
    } else {
        lineaId = campo("DEKARDEXID").asString();
    }
    {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :D"));
        q.setParam(QStringLiteral("D"), lineaId.toLongLong());
        q.open();
        const bool existe = !q.eof();
        const QString anterior = existe ? q.field(0).asString() : QString();
        q.close();
        db::Query w(&bd);
        w.setSql(existe ? QStringLiteral("UPDATE DEKARDEXSELF SET SERIALES = :S, VENREFID = :R WHERE DEKARDEXID = :D")
                        : QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, VENREFID) VALUES (:D, :S, :R)"));
        w.setParam(QStringLiteral("D"), lineaId.toLongLong());
        w.setParam(QStringLiteral("S"), id.texto);
        w.setParam(QStringLiteral("R"), referido.isEmpty() ? QVariant() : QVariant(referido.toLongLong()));
        w.execute();
        const QString sufijo = QStringLiteral(" del Artículo ") + codigo + enConsumo;
        if (!id.texto.trimmed().isEmpty())
            g.GrabarLogAudi(existe ? QStringLiteral("Editar Lote/Serial ") + anterior + QStringLiteral(" a Lote/Serial ") + id.texto + sufijo
                                   : QStringLiteral("Insertar Lote/Serial ") + id.texto + sufijo);
    }
    // 12. Auxiliary unit.
    if (g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CHKUNIDADAUX"), QStringLiteral("MATID")).trimmed() ==
            QLatin1String("S") &&
        UnidadAuxiliar)
        UnidadAuxiliar(QStringLiteral("dekardex"), lineaId);
    // 13. A combo is consumed as its components.
    // The components and the removal of the combo line go together.
    bool combo = false;
    {
        db::TransactionGuard tx(bd, g.TD1);
        combo = globali::InsertarComponentesCombo(kardexid, matid, cantidad, bodid);
        if (combo) {
            db::Query q(&bd);
            q.setSql(QStringLiteral("DELETE FROM DEKARDEX WHERE DEKARDEXID = :D"));
            q.setParam(QStringLiteral("D"), lineaId.toLongLong());
            q.execute();
        }
        tx.commit();
    }
    if (combo) {
        ds.refresh();
        TotalizarConsumo(kardexid);
        if (nueva)
            throw db::Abort();
    }
    if (nueva) {
        patron::actualizarForma(doc.forma, QStringLiteral("ActualizalockupDeConsumos"));
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Insert"));
        throw db::Abort();
    }
    g.LimpiarCamposTexto(ds);
}

void TDatosF::TDConsumosCalcFields(db::DataSet& ds)
{
    // Filled in the grid view too: only the form must be showing.
    patron::FormaDuena* f = patron::forma(docConsumo().forma);
    if (!f || !f->Visible(QString()))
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
        const bool detal = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
        ds.field(QStringLiteral("Nomunidad")).setValue((detal ? q.field(3) : q.field(4)).asString().left(3));
    } catch (const db::Error&) {
        // The display fields stay as they were.
    }
}
