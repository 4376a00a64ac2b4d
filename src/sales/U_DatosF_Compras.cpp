// Purchase invoices: headers (TCompras) with their save rule, and lines (TDCompras).
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Patrones.h"
#include "sales/U_GlobalI_TallaColor.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

const docf::Documento& docCompra()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TCompras");
        x.etiqueta = QStringLiteral("Compra");
        return x;
    }();
    return d;
}

QString cajaCompra(const char* control)
{
    return patron::textoForma(docCompra().forma, QString::fromLatin1(control));
}

QString nitDe(const QString& terid)
{
    return GlobalC().ConsultarCampo(terid, QStringLiteral("TERCEROS"), QStringLiteral("NIT"), QStringLiteral("TERID"));
}

// The manifest's link on the purchase's companion row: updated, or the row made.
void enlazarManifiesto(long long kardexid, long long manifiid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("UPDATE OR INSERT INTO KARDEXSELF (KARDEXID, MANIFIID) VALUES (:K, :M) MATCHING (KARDEXID)"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.setParam(QStringLiteral("M"), manifiid);
    q.execute();
}

} // namespace

void TDatosF::enlazarCompras()
{
    if (!BorrarCodBarraTallaColor)
        BorrarCodBarraTallaColor = globali::BorrarCodBarraTallaColor;
    TCompras.setUpdateTable(QStringLiteral("KARDEX"));
    TCompras.onNewRecord = [this](db::DataSet& ds) { TComprasNewRecord(ds); };
    TCompras.beforeEdit = [this](db::DataSet& ds) { TComprasBeforeEdit(ds); };
    TCompras.beforePost = [this](db::DataSet& ds) { TComprasBeforePost(ds); };
    TCompras.afterPost = [this](db::DataSet& ds) { TComprasAfterPost(ds); };
    TCompras.beforeDelete = [this](db::DataSet& ds) { TComprasBeforeDelete(ds); };
    TCompras.afterScroll = [](db::DataSet&) { docf::EnfocarGrilla(docCompra()); };

    definirCamposLineas(TDCompras);
    TDCompras.setCommandText(QStringLiteral("DEKARDEX"));
    TDCompras.setMaster(&TCompras, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
    TDCompras.setIndexFieldNames(QStringLiteral("KARDEXID"));
    docf::CampoCalculado(TDCompras, "codarticulo", db::FieldType::String, 25);
    docf::CampoCalculado(TDCompras, "Codbodega", db::FieldType::String, 6);
    docf::CampoCalculado(TDCompras, "Nomarticulo", db::FieldType::String, 250);
    docf::CampoCalculado(TDCompras, "Nomunidad", db::FieldType::String, 3);
    docf::CampoCalculado(TDCompras, "destalla", db::FieldType::String, 20);
    docf::CampoCalculado(TDCompras, "descolor", db::FieldType::String, 20);
    docf::CampoCalculado(TDCompras, "codbarra", db::FieldType::String, 15);
    docf::CampoCalculado(TDCompras, "VrBase", db::FieldType::Float, 0);
    docf::CampoCalculado(TDCompras, "VrIva", db::FieldType::Float, 0);
    docf::CampoCalculado(TDCompras, "lotec", db::FieldType::String, 20);
    docf::CampoCalculado(TDCompras, "fecvenlotec", db::FieldType::String, 20);
    TDCompras.onNewRecord = [this](db::DataSet& ds) { TDComprasNewRecord(ds); };
    TDCompras.beforeEdit = [this](db::DataSet& ds) { TDComprasBeforeEdit(ds); };
    TDCompras.beforePost = [this](db::DataSet& ds) { EjecutarRegla(QStringLiteral("DComprasBeforePost"), ds); };
    TDCompras.afterPost = [this](db::DataSet& ds) { EjecutarRegla(QStringLiteral("DComprasAfterPost"), ds); };
    TDCompras.onCalcFields = [this](db::DataSet& ds) {
        // The display body lives with the purchase save rules; until then the lines show their own fields.
        if (const auto regla = ReglasGrabacion.value(QStringLiteral("DComprasCalcFields")))
            regla(ds);
    };
    TDCompras.beforeDelete = [this](db::DataSet& ds) { TDComprasBeforeDelete(ds); };
    TDCompras.afterDelete = [this](db::DataSet& ds) {
        docf::AplicarLinea(ds, docCompra(), docf::FallaLinea::Estandar);
        docf::RefrescarTotales(TCompras);
    };
}

void TDatosF::TComprasNewRecord(db::DataSet& ds)
{
    docf::ValoresNuevos v;
    v.codcomp = QStringLiteral("FC");
    v.prefijoPredeterminado = GlobalC().TextoCargado(QStringLiteral("GPREFIJOFC"));
    v.ceros = {QStringLiteral("TOTAL"),     QStringLiteral("RETFTE"),     QStringLiteral("RETIVA"),
               QStringLiteral("RETICA"),    QStringLiteral("AJUSTEIVA"),  QStringLiteral("AJUSTENETO"),
               QStringLiteral("VRRCREE"),   QStringLiteral("RETCREE")};
    v.factorConv = true;
    v.restablecerForma = true;
    v.cajasCero = {QStringLiteral("EdArea"), QStringLiteral("EdNitTer"), QStringLiteral("EdNitTer2"),
                   QStringLiteral("EdBanco")};
    v.etiquetas = {QStringLiteral("lblNomTer"), QStringLiteral("lblNomTer2"), QStringLiteral("lblnombanco")};
    docf::NuevoEncabezado(ds, docCompra(), v);
}

void TDatosF::TComprasBeforeEdit(db::DataSet& ds)
{
    docf::GuardiaEdicion(ds, docCompra(), QStringLiteral("TCompras"),
                         {QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"),
                          QStringLiteral("VENDEDOR"), QStringLiteral("FORMAPAGO")});
}

void TDatosF::TComprasBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docCompra();
    const QString& f = doc.forma;
    db::Database& bd = DatosC().BDActual;
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };

    // 1. A posted purchase is not changed.
    if (!nueva && docf::DocumentoAsentado(campo("KARDEXID").asString())) {
        dialogs::current().warning(QStringLiteral("Compra asentada. No se puede modificar"));
        patron::presionarNavegador(f, doc.navegador, QStringLiteral("Cancel"));
        patron::presionarNavegador(f, doc.navegador, QStringLiteral("Refresh"));
        patron::enfocar(f, patron::formaVisible(f, doc.grilla) ? doc.grilla : doc.buscar);
        throw db::Abort();
    }
    // 2-4. Prefix.
    const QString prefijo = campo("CODPREFIJO").asString().trimmed();
    if (prefijo.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Debe asignar un prefijo a la Factura de Compra"));
    if (!g.ExisteRegistro(prefijo, QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
        docf::Rechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Prefijo de Compra NO ES VALIDO!!!"));
    if (!g.PrefijosPermitidos.trimmed().isEmpty() && !g.PrefijoPermitido(prefijo))
        docf::Rechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
    // 5-8. Number, dates, rate.
    if (campo("NUMERO").asString().trimmed().isEmpty())
        docf::Rechazar(f, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Número a la Compra"));
    if (campo("FECHA").isNull())
        docf::Rechazar(f, QStringLiteral("EdFecha"), QStringLiteral("Debe asignar una Fecha a la Compra"));
    const QDate fecha = campo("FECHA").asDate();
    if (campo("FECEMI").isNull())
        campo("FECEMI").setValue(campo("FECHA").value());
    if (g.BanderaCargada(QStringLiteral("GTASACONVMON")) && campo("FACTORCONV").isNull())
        docf::Rechazar(f, QStringLiteral("DBfactorConv"), QStringLiteral("Debe Asignar Factor de Conversión"));
    // 9. The supplier's pending incoming remissions are told, not refused.
    if (g.LeerVariable(QStringLiteral("GINVMOSREMPEN")).trimmed() == QLatin1String("S") ||
        g.LeerVariable(QStringLiteral("GMOSREMENTPEN")).trimmed() == QLatin1String("S")) {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                "JOIN TERCEROS T ON T.TERID = K.CLIENTE WHERE K.CODCOMP = 'RE' AND K.FECASENTAD IS NOT NULL "
                                "AND K.FECHA <= :F AND T.NIT = :NIT AND COALESCE(D.CANMAT, 0) - COALESCE(D.REMTOTFAC, 0) > 0"));
        q.setParam(QStringLiteral("F"), QDateTime(fecha, QTime(23, 59, 59)));
        q.setParam(QStringLiteral("NIT"), cajaCompra("EdNitTer").trimmed());
        q.open();
        if (q.field(0).asInteger() > 0)
            dialogs::current().warning(QStringLiteral("El Cliente posee Remisiones de Entrada pendientes por Facturar"));
    }
    // 10-12. Period and fiscal year.
    const QString mes = docf::MesDosDigitos(fecha);
    if (nueva) {
        if (mes != docf::MesDelPeriodo(g.PeriodoActual.trimmed()))
            docf::Rechazar(f, QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Periodo Actual"));
    }
    campo("PERIODO").setValue(mes);
    if (fecha.year() != g.AnoFiscal)
        docf::Rechazar(f, QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));
    // 13. Concept.
    const QString concepto = cajaCompra("EdConceptoc").trimmed();
    if (concepto.isEmpty()) {
        campo("CONCEPTO").clear();
    } else {
        const QString id = g.ConsultarCampo(concepto, QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), QStringLiteral("CODIGO"));
        if (id.isEmpty())
            docf::Rechazar(f, QStringLiteral("EdConceptoc"), QStringLiteral("Concepto No. ") + concepto + QStringLiteral(" No Existe"));
        campo("CONCEPTO").setValue(id.toLongLong());
    }
    // 14-15. Cost centre and area, when managed.
    if (g.BanderaCargada(QStringLiteral("GMANCEN"))) {
        const QString centro = cajaCompra("EdCentro").trimmed();
        if (centro.isEmpty())
            docf::Rechazar(f, QStringLiteral("EdCentro"), QStringLiteral("Debe asignar el Centro de Costo a la Compra"));
        const QString id = g.ConsultarCampo(centro, QStringLiteral("CENTROS"), QStringLiteral("CENID"), QStringLiteral("NRO"));
        if (id.isEmpty())
            docf::Rechazar(f, QStringLiteral("EdCentro"), QStringLiteral("Centro de Costo No. ") + centro + QStringLiteral(" no existe"));
        campo("CENID").setValue(id.toLongLong());
    }
    if (g.BanderaCargada(QStringLiteral("GMANAREA"))) {
        const QString area = cajaCompra("EdArea").trimmed();
        if (area.isEmpty())
            docf::Rechazar(f, QStringLiteral("EdArea"), QStringLiteral("Debe asignar el Area Administrativa a la Compra"));
        const QString id = g.ConsultarCampo(area, QStringLiteral("AREAD"), QStringLiteral("AREADID"), QStringLiteral("CODAREAD"));
        if (id.isEmpty())
            docf::Rechazar(f, QStringLiteral("EdArea"),
                           QStringLiteral("Area Administrativa  No. ") + area + QStringLiteral(" no existe"));
        campo("AREADID").setValue(id.toLongLong());
    }
    // 16-17. Supplier and seller.
    const QString proveedor = g.ConsultarCampo(cajaCompra("EdNitTer"), QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                               QStringLiteral("NIT"));
    if (proveedor.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdNitTer"), QStringLiteral("Proveedor NO EXISTE!!!"));
    campo("CLIENTE").setValue(proveedor.toLongLong());
    const QString vendedor = g.ConsultarCampo(cajaCompra("EdNitTer2"), QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                              QStringLiteral("NIT"));
    if (vendedor.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdNitTer2"), QStringLiteral("Vendedor NO EXISTE!!!"));
    campo("VENDEDOR").setValue(vendedor.toLongLong());
    // 18. Payment form.
    const QString formaPago = campo("FORMAPAGO").asString().trimmed();
    if (formaPago == QLatin1String("CO")) {
        const QString banco = g.ConsultarCampo(cajaCompra("EdBanco"), QStringLiteral("BANCO"), QStringLiteral("BCOID"),
                                               QStringLiteral("CODIGO"));
        if (banco.isEmpty())
            docf::Rechazar(f, QStringLiteral("EdBanco"), QStringLiteral("Banco NO EXISTE!!!"));
        campo("BCOID").setValue(banco.toLongLong());
    } else if (formaPago == QLatin1String("CR")) {
        if (campo("FECVENCE").isNull())
            docf::Rechazar(f, QStringLiteral("DBFecVen"), QStringLiteral("Debe asignar la Fecha de Vencimiento"));
        if (fecha > campo("FECVENCE").asDate())
            docf::Rechazar(f, QStringLiteral("DBFecVen"),
                           QStringLiteral("Fecha de Vencimiento debe ser mayor a la Fecha de la Factura"));
    }
    // 19. A self-withholding supplier is not withheld on.
    if (g.ConsultarCampo(proveedor, QStringLiteral("TERCEROSSELF"), QStringLiteral("AUTORRETEN"), QStringLiteral("TERID"))
            .trimmed() == QLatin1String("S")) {
        if (campo("RETFTE").asFloat() != 0)
            docf::Rechazar(f, QStringLiteral("DBRFte"),
                           QStringLiteral("Tercero Autorretenedor, No se le Aplica Retención en la Fuente!!!"));
        if (campo("RETCREE").asFloat() != 0)
            docf::Rechazar(f, QStringLiteral("EdRCree"),
                           QStringLiteral("Tercero Autorretenedor, No se le Aplica Retención C.R.E.E.!!!"));
    }
    // 20-21. ICA and CREE types.
    const QString ica = cajaCompra("DBCODICA").trimmed();
    if (ica.isEmpty()) {
        campo("TIPOICA2ID").clear();
    } else {
        const QString id = g.ConsultarCampo(ica, QStringLiteral("TIPOICA2"), QStringLiteral("TIPOICA2ID"), QStringLiteral("CODICA"));
        if (id.isEmpty())
            docf::Rechazar(f, QStringLiteral("DBCODICA"), QStringLiteral("Tipo de Ica NO EXISTE!!!"));
        campo("TIPOICA2ID").setValue(id.toLongLong());
    }
    const QString cree = cajaCompra("EdRCree").trimmed();
    if (cree.isEmpty()) {
        campo("TIPOCREEID").clear();
    } else {
        const QString id = g.ConsultarCampo(cree, QStringLiteral("TIPOCREE"), QStringLiteral("TIPOCREEID"), QStringLiteral("CODCREE"));
        if (id.isEmpty())
            docf::Rechazar(f, QStringLiteral("EdRCree"), QStringLiteral("Tipo de CREE NO EXISTE!!!"));
        campo("TIPOCREEID").setValue(id.toLongLong());
    }
    // 22. The payables document takes the supplier's number.
    if (g.TextoCargado(QStringLiteral("GGENTESNPROV")).trimmed() != QLatin1String("N") &&
        campo("NROFACPROV").asString().size() > 20)
        docf::Rechazar(f, QStringLiteral("EdNroFacProv"),
                       QStringLiteral("El Número de la Factura del proveedor no debe ser mayor a 20 caracteres porque con "
                                      "este número se genera el documento de tesorería."));
    // 23. The cargo manifest.
    long long manifiid = 0;
    const QString manifiesto = cajaCompra("Edmanifiesto").trimmed();
    if (g.BanderaCargada(QStringLiteral("GMODTRANS")) &&
        g.LeerVariable(QStringLiteral("GMANMANICOMPRAS")).trimmed() == QLatin1String("S") && !manifiesto.isEmpty()) {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT MANIFIESTOID, FECANULADO, FECHALIQ, FECASENTAD FROM MANIFIESTO "
                                "WHERE TRIM(CODPREFIJO) || TRIM(NROMANIFI) = :M"));
        q.setParam(QStringLiteral("M"), manifiesto);
        q.open();
        auto informar = [&](const QString& texto) {
            dialogs::current().information(texto);
            patron::enfocar(f, QStringLiteral("Edmanifiesto"));
            throw db::Abort();
        };
        if (!q.eof() && !q.field(1).isNull())
            informar(QStringLiteral("El Manifiesto No. ") + manifiesto + QStringLiteral(" esta ANULADO !!!"));
        if (q.eof())
            informar(QStringLiteral("El Manifiesto No. ") + manifiesto + QStringLiteral(" No Existe !!!"));
        if (!q.field(2).isNull())
            informar(QStringLiteral("Debe asignar otro manifiesto, porque el Manifiesto No. ") + manifiesto +
                     QStringLiteral(" ya esta Liquidado!!!"));
        if (q.field(3).isNull())
            informar(QStringLiteral("Debe asignar otro manifiesto, porque el Manifiesto No. ") + manifiesto +
                     QStringLiteral(" no esta Asentado!!!"));
        manifiid = q.field(0).asInt64();
    }

    if (nueva) {
        // 24. The new purchase, numbered in the posting transaction.
        const QString numero = campo("NUMERO").asString();
        const QString codcomp = campo("CODCOMP").asString().trimmed();
        const QString auditoria = QStringLiteral("Insertar Compra No. ") + campo("CODPREFIJO").asString() + numero;
        const QString condicion = CondicionCompras
                                      ? CondicionCompras()
                                      : QStringLiteral(" k.SUCID = %1 AND k.CODCOMP = 'FC' ").arg(g.SucursalActual);
        bool escrita = false;
        try {
            db::TransactionGuard tx(bd, g.TD1);
            if (g.InsertarRegistroFiltrado(
                    ds, QStringLiteral("k"),
                    QStringLiteral("SELECT k.*,t.nit,t.nombre FROM kardex k, terceros t WHERE t.terid= k.cliente AND ") +
                        condicion,
                    4)) {
                g.GrabarLogAudi(auditoria);
                patron::actualizarForma(f, QStringLiteral("ActualizalockupCompras"));
                // Counters compare as text: a typed number past the series moves it on.
                const QString siguiente = g.SiguienteConsecutivo(codcomp, prefijo);
                if (siguiente <= numero) {
                    db::Query q(&bd);
                    q.setSql(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = :N WHERE SUCID = :S AND CODCOMP = :C "
                                            "AND CODPREFIJO = :P"));
                    q.setParam(QStringLiteral("N"), numero);
                    q.setParam(QStringLiteral("S"), g.SucursalActual);
                    q.setParam(QStringLiteral("C"), codcomp);
                    q.setParam(QStringLiteral("P"), prefijo);
                    q.execute();
                }
                tx.commit();
                escrita = true;
            }
        } catch (const db::Error& e) {
            if (e.isDuplicateKey())
                dialogs::current().warning(QStringLiteral("Número de Compra YA EXISTE !!!"));
            else
                dialogs::current().error(e.message());
        }
        if (escrita) {
            const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
            g.ParametroEvento1 = kardexid;
            if (g.EjecutarEvento(QStringLiteral("EDIT_FACCOM")) && TDCompras.isActive())
                TDCompras.refresh();
            if (manifiid)
                enlazarManifiesto(kardexid.toLongLong(), manifiid);
            patron::actualizarForma(f, QStringLiteral("ActualizalockupCompras"));
            if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
                patron::presionarNavegador(f, doc.navegadorLineas, QStringLiteral("Insert"));
        }
        g.NoEditar = true;
        throw db::Abort();
    }

    // 25. An edited purchase: the manifest link, one audit line per change, the text cleaned.
    if (manifiid)
        enlazarManifiesto(campo("KARDEXID").asInt64(), manifiid);
    auto guardado = [&](const char* c) { return ValorGuardado(QStringLiteral("TCompras"), QString::fromLatin1(c)); };
    const QString numAnt = guardado("NUMERO");
    if (guardado("CODPREFIJO") != campo("CODPREFIJO").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Prefijo de la Compra No ") + numAnt + QStringLiteral(" de ") +
                        guardado("CODPREFIJO") + QStringLiteral(" a ") + campo("CODPREFIJO").asString());
    if (numAnt != campo("NUMERO").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Número de la Compra de ") + numAnt + QStringLiteral(" a ") +
                        campo("NUMERO").asString());
    if (guardado("CLIENTE") != campo("CLIENTE").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Proveedor de la Compra No ") + numAnt + QStringLiteral(" de nit ") +
                        nitDe(guardado("CLIENTE")) + QStringLiteral(" a nit ") + nitDe(campo("CLIENTE").asString()));
    if (guardado("VENDEDOR") != campo("VENDEDOR").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Vendedor de la Compra No ") + numAnt + QStringLiteral("  de nit ") +
                        nitDe(guardado("VENDEDOR")) + QStringLiteral(" a nit ") + nitDe(campo("VENDEDOR").asString()));
    if (guardado("FORMAPAGO") != campo("FORMAPAGO").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Forma de Pago de la Compra de ") + guardado("FORMAPAGO") +
                        QStringLiteral(" a ") + campo("FORMAPAGO").asString());
    g.LimpiarCamposTexto(ds);
}

void TDatosF::TComprasAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString();
    if (g.BanderaCargada(QStringLiteral("GTASACONVMON"))) {
        const db::DataField& f = ds.field(QStringLiteral("FACTORCONV"));
        const QVariant antes = f.oldValue();
        const double nuevo = f.asFloat();
        bool esNumero = false;
        const double viejo = antes.isValid() ? antes.toDouble(&esNumero) : 0;
        if (!esNumero) {
            g.GrabarLogAudi(QStringLiteral("Inserta Tasa por Valor ") + QString::number(nuevo, 'g', 15) +
                            QStringLiteral(" en FC") + prefijo + numero);
        } else if (viejo != nuevo) {
            dialogs::current().warning(
                QStringLiteral("Se modificó el valor de la tasa. debe repasar cada uno de los articulos"));
            g.GrabarLogAudi(QStringLiteral("Cambia Tasa ") + QString::number(viejo, 'g', 15) + QStringLiteral(" por ") +
                            QString::number(nuevo, 'g', 15) + QStringLiteral(" en FC") + prefijo + numero);
        }
    }
    g.ActualizarRegistro(ds);
    g.ParametroEvento1 = ds.field(QStringLiteral("KARDEXID")).asString();
    if (g.EjecutarEvento(QStringLiteral("EDIT_FACCOM")) && TDCompras.isActive())
        TDCompras.refresh();
    docf::RefrescarTotales(ds);
}

void TDatosF::TComprasBeforeDelete(db::DataSet& ds)
{
    const docf::Documento& doc = docCompra();
    if (docf::DocumentoAsentado(ds.field(QStringLiteral("KARDEXID")).asString()))
        docf::RechazoAsentado(doc, QStringLiteral("Compra asentada. No se puede modificar"), false, true);
    docf::Eliminacion e;
    e.pregunta = QStringLiteral("Eliminar Compra");
    e.auditoria = QStringLiteral("Borrar Compras No. ");
    e.objeto = QStringLiteral("la factura: ");
    if (docf::EliminarDocumento(ds, e).confirmado)
        ds.refresh();
    patron::enfocar(doc.forma);
    throw db::Abort();
}

void TDatosF::TDComprasNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("PRIORIDAD")).setValue(QStringLiteral("2"));
    for (const char* c : {"PRECIOLISTA", "PRECIOEXCENTO", "PRECIOICONSUMO", "PRECIOBASE", "PRECIOIVA", "DESCUENTO",
                          "REMTOTFAC", "DAJUSTEBASE"})
        ds.field(QString::fromLatin1(c)).setValue(0);
    ds.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
}

void TDatosF::TDComprasBeforeEdit(db::DataSet& ds)
{
    const QString matid = ds.field(QStringLiteral("MATID")).asString();
    BuscarTC(ds.field(QStringLiteral("DEKARDEXID")).asString(), matid);
    GlobalC().ArticuloLineaEdicion = matid;
}

void TDatosF::TDComprasBeforeDelete(db::DataSet& ds)
{
    const docf::Documento& doc = docCompra();
    // A line of a posted purchase stays.
    if (docf::DocumentoAsentado(TCompras.field(QStringLiteral("KARDEXID")).asString()))
        docf::RechazoAsentado(doc, QStringLiteral("Compra asentada. No se puede modificar"), false, true);
    if (!dialogs::current().confirm(QStringLiteral("Eliminar Artículo de la Compra"))) {
        patron::enfocar(doc.forma);
        throw db::Abort();
    }
    const QString dekardexid = ds.field(QStringLiteral("DEKARDEXID")).asString();
    SerialesLineaEliminada = docf::SerialesLinea(dekardexid);
    if (BorrarCodBarraTallaColor)
        BorrarCodBarraTallaColor(dekardexid, ds.field(QStringLiteral("MATID")).asString());
    GlobalC().GrabarLogAudi(docf::AuditoriaBorrarArticulo(
        patron::textoForma(doc.forma, QStringLiteral("EdArticulo")), SerialesLineaEliminada, doc.etiqueta,
        TCompras.field(QStringLiteral("CODPREFIJO")).asString(), TCompras.field(QStringLiteral("NUMERO")).asString()));
    patron::enfocar(doc.forma);
}
