// Transfers between warehouses and branches: headers (TTrasla) numbered in the posting transaction,
// and lines (TDeTrasla) with their serials, batches and size/colour codes in DETRASLASELF.
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DatosF_SerialesLinea.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

const docf::Documento& docTraslado()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TTraslados");
        x.etiqueta = QStringLiteral("Traslado");
        return x;
    }();
    return d;
}

QString cajaTraslado(const char* control)
{
    return patron::textoForma(docTraslado().forma, QString::fromLatin1(control));
}

[[noreturn]] void rechazarTraslado(const char* control, const QString& mensaje)
{
    docf::Rechazar(docTraslado().forma, QString::fromLatin1(control), mensaje);
}

QString codigoSucursalTraslado(const QString& sucid)
{
    return GlobalC().ConsultarCampo(sucid, QStringLiteral("SUCURSAL"), QStringLiteral("CODSUC"), QStringLiteral("SUCID"));
}

QString sucursalBodegaTraslado(const QString& bodid)
{
    return GlobalC().ConsultarCampo(bodid, QStringLiteral("BODEGA"), QStringLiteral("SUCID"), QStringLiteral("BODID")).trimmed();
}

} // namespace

const char* const TDatosF::ConsultaTraslados =
    "SELECT t.*,a.codigo codbodini,b.codigo codbodfin FROM trasla t,bodega a,bodega b WHERE t.bodini=a.bodid AND "
    "t.bodfin=b.bodid AND ";

bool TDatosF::TrasladoAsentado(const QString& traslaid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FECASENTAD FROM TRASLA WHERE TRASLAID = :T"));
    q.setParam(QStringLiteral("T"), traslaid.trimmed().toLongLong());
    q.open();
    return !q.eof() && !q.field(0).isNull();
}

void TDatosF::enlazarTraslados()
{
    TTrasla.setUpdateTable(QStringLiteral("TRASLA"));
    TTrasla.onNewRecord = [this](db::DataSet& ds) { TTraslaNewRecord(ds); };
    TTrasla.beforeEdit = [](db::DataSet&) {
        TGlobalC& g = GlobalC();
        if (g.NoEditar) {
            g.NoEditar = false;
            throw db::Abort();
        }
    };
    TTrasla.beforePost = [this](db::DataSet& ds) { TTraslaBeforePost(ds); };
    TTrasla.afterPost = [this](db::DataSet& ds) { TTraslaAfterPost(ds); };
    TTrasla.beforeDelete = [this](db::DataSet& ds) { TTraslaBeforeDelete(ds); };
    TTrasla.afterScroll = [](db::DataSet&) { docf::EnfocarGrilla(docTraslado()); };

    TDeTrasla.setCommandText(QStringLiteral("DETRASLA"));
    TDeTrasla.setMaster(&TTrasla, QStringLiteral("TRASLAID"), QStringLiteral("TRASLAID"));
    TDeTrasla.setIndexFieldNames(QStringLiteral("TRASLAID"));
    docf::CampoCalculado(TDeTrasla, "codarticulo", db::FieldType::String, 25);
    docf::CampoCalculado(TDeTrasla, "Nomarticulo", db::FieldType::String, 250);
    docf::CampoCalculado(TDeTrasla, "Nomunidad", db::FieldType::String, 3);
    docf::CampoCalculado(TDeTrasla, "destalla", db::FieldType::String, 20);
    docf::CampoCalculado(TDeTrasla, "descolor", db::FieldType::String, 20);
    docf::CampoCalculado(TDeTrasla, "codbarra", db::FieldType::String, 15);
    TDeTrasla.onNewRecord = [](db::DataSet& ds) { ds.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D")); };
    TDeTrasla.beforePost = [this](db::DataSet& ds) { TDeTraslaBeforePost(ds); };
    TDeTrasla.afterPost = [this](db::DataSet& ds) { TDeTraslaAfterPost(ds); };
    TDeTrasla.beforeDelete = [this](db::DataSet& ds) { TDeTraslaBeforeDelete(ds); };
    TDeTrasla.afterDelete = [this](db::DataSet& ds) { TDeTraslaAfterDelete(ds); };
    TDeTrasla.onCalcFields = [this](db::DataSet& ds) { TDeTraslaCalcFields(ds); };
}

void TDatosF::TTraslaNewRecord(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    ds.field(QStringLiteral("PERIODO")).setValue(g.PeriodoActual);
    ds.field(QStringLiteral("CODPREFIJO")).setValue(docf::PrefijoUsuario(g.TextoCargado(QStringLiteral("GPREFIJO"))));
    ds.field(QStringLiteral("SUCID")).setValue(g.SucursalActual);
}

void TDatosF::TTraslaBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docTraslado();
    db::Database& bd = DatosC().BDActual;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };

    // 1-7. Prefix, number, date, warehouses typed.
    if (campo("CODPREFIJO").asString().trimmed().isEmpty())
        rechazarTraslado("EdCodPrefijo", QStringLiteral("Debe asignar un prefijo al Traslado"));
    const QString prefijoCaja = cajaTraslado("EdCodPrefijo").trimmed();
    if (!g.ExisteRegistro(prefijoCaja, QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
        rechazarTraslado("EdCodPrefijo", QStringLiteral("Prefijo de Traslado NO ES VALIDO!!!"));
    if (!g.PrefijosPermitidos.trimmed().isEmpty() && !g.PrefijoPermitido(prefijoCaja))
        rechazarTraslado("EdCodPrefijo", QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
    if (campo("NUMERO").asString().trimmed().isEmpty())
        rechazarTraslado("EdCampo1", QStringLiteral("Debe asignar un Número al Traslado"));
    if (campo("FECHA").isNull())
        rechazarTraslado("DBFecha", QStringLiteral("Debe asignar una Fecha al Traslado"));
    const QString bodIni = cajaTraslado("EdBodini").trimmed();
    const QString bodFin = cajaTraslado("EdBodfin").trimmed();
    if (bodIni.isEmpty())
        rechazarTraslado("EdBodini", QStringLiteral("Debe Ingresar la Bodega Inicial"));
    if (bodFin.isEmpty())
        rechazarTraslado("EdBodfin", QStringLiteral("Debe Ingresar la Bodega Final"));

    // 8-10. Period and year; the opening period takes any year.
    const QDate fecha = campo("FECHA").asDate();
    const QString periodo = g.PeriodoActual.trimmed();
    const QString mes = docf::MesDosDigitos(fecha);
    if (ds.state() == db::DataSetState::Insert) {
        if (mes != docf::MesDelPeriodo(periodo))
            rechazarTraslado("DBFecha", QStringLiteral("Fecha no Corresponde al Periodo Actual"));
    }
    campo("PERIODO").setValue(docf::PeriodoDelDocumento(periodo, mes));
    if (fecha.year() != g.AnoFiscal && periodo != QLatin1String("00"))
        rechazarTraslado("DBFecha", QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));

    // 11-14. Warehouses and branches.
    const QString actual = QString::number(g.SucursalActual);
    const QString ini = g.ConsultarCampo(bodIni, QStringLiteral("BODEGA"), QStringLiteral("BODID"), QStringLiteral("CODIGO"));
    if (ini.isEmpty())
        rechazarTraslado("EdBodini", QStringLiteral("Bodega Inicial no Existe"));
    campo("BODINI").setValue(ini.toLongLong());
    const QString sucIni = sucursalBodegaTraslado(ini);
    if (!sucIni.isEmpty() && sucIni != actual)
        rechazarTraslado("EdBodini", QStringLiteral("La Bodega No. ") + bodIni + QStringLiteral(" no Pertenece a la Sucursal ") +
                                         codigoSucursalTraslado(actual));
    const QString fin = g.ConsultarCampo(bodFin, QStringLiteral("BODEGA"), QStringLiteral("BODID"), QStringLiteral("CODIGO"));
    if (fin.isEmpty())
        rechazarTraslado("EdBodfin", QStringLiteral("Bodega Final no Existe"));
    campo("BODFIN").setValue(fin.toLongLong());
    const QString sucursalDestino = cajaTraslado("Edsucfin").trimmed();
    QString esperada = actual;
    if (sucursalDestino.isEmpty()) {
        campo("SUCFIN").clear();
    } else {
        const QString id = g.ConsultarCampo(sucursalDestino, QStringLiteral("SUCURSAL"), QStringLiteral("SUCID"),
                                            QStringLiteral("CODSUC")).trimmed();
        if (id == actual)
            rechazarTraslado("Edsucfin", QStringLiteral("La Sucursal Destino No puede ser igual a la Sucursal Actual. \n"
                                                        "Si el traslado es entre la misma Sucursal No debe digitar Ningun "
                                                        "valor en este campo"));
        if (id.isEmpty())
            rechazarTraslado("Edsucfin", QStringLiteral("Sucursal Final no Existe"));
        campo("SUCFIN").setValue(id.toLongLong());
        esperada = id;
    }
    const QString sucFin = sucursalBodegaTraslado(fin);
    if (!sucFin.isEmpty() && sucFin != esperada)
        rechazarTraslado("EdBodfin", QStringLiteral("La Bodega No. ") + bodFin + QStringLiteral(" no Pertenece a la Sucursal ") +
                                         codigoSucursalTraslado(esperada));

    if (ds.state() != db::DataSetState::Insert) {
        g.LimpiarCamposTexto(ds);
        return;
    }

    // 15-17. The new transfer and its counter, together or not at all.
    const QString prefijo = campo("CODPREFIJO").asString().trimmed();
    const QString numero = campo("NUMERO").asString();
    const QString condicion = CondicionTraslados ? CondicionTraslados()
                                                 : QStringLiteral(" t.SUCID = %1 ").arg(g.SucursalActual);
    bool escrita = false;
    try {
        db::TransactionGuard tx(bd, g.TD1);
        if (g.InsertarRegistroFiltrado(ds, QStringLiteral("t"), QLatin1String(ConsultaTraslados) + condicion, 3)) {
            g.GrabarLogAudi(QStringLiteral("Insertar Traslado No. ") + campo("CODPREFIJO").asString() + numero);
            patron::actualizarForma(doc.forma, QStringLiteral("ActualizaLookup"));
            if (g.SiguienteConsecutivo(QStringLiteral("TR"), prefijo) <= numero) {
                db::Query q(&bd);
                q.setSql(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = :N WHERE SUCID = :S AND CODCOMP = 'TR' "
                                        "AND CODPREFIJO = :P"));
                q.setParam(QStringLiteral("N"), numero);
                q.setParam(QStringLiteral("S"), g.SucursalActual);
                q.setParam(QStringLiteral("P"), prefijo);
                q.execute();
            }
            tx.commit();
            escrita = true;
        }
    } catch (const db::Error& e) {
        if (e.message().toUpper().contains(QLatin1String("UNIQUE INDEX")) || e.isDuplicateKey())
            dialogs::current().warning(QStringLiteral("Número de Traslado YA EXISTE !!!"));
        else
            dialogs::current().error(e.message());
    }
    if (escrita) {
        g.ParametroEvento1 = campo("TRASLAID").asString();
        if (g.EjecutarEvento(QStringLiteral("EDIT_TRASLA")))
            ds.refresh();
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Insert"));
    }
    g.NoEditar = true;
    throw db::Abort();
}

void TDatosF::TTraslaAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString texto = QStringLiteral("Editar Traslado No. ") + ds.field(QStringLiteral("CODPREFIJO")).asString() +
                          ds.field(QStringLiteral("NUMERO")).asString();
    const QString id = ds.field(QStringLiteral("TRASLAID")).asString();
    g.ActualizarRegistro(ds);
    g.GrabarLogAudi(texto);
    g.ParametroEvento1 = id;
    if (g.EjecutarEvento(QStringLiteral("EDIT_TRASLA")) && TDeTrasla.isActive())
        TDeTrasla.refresh();
}

void TDatosF::TTraslaBeforeDelete(db::DataSet& ds)
{
    const docf::Documento& doc = docTraslado();
    if (dialogs::current().confirm(QStringLiteral("Eliminar Traslado"))) {
        db::Database& bd = DatosC().BDActual;
        try {
            db::TransactionGuard tx(bd, GlobalC().TD1);
            db::Query q(&bd);
            q.setSql(QStringLiteral("DELETE FROM TRASLA WHERE TRASLAID = :T"));
            q.setParam(QStringLiteral("T"), ds.field(QStringLiteral("TRASLAID")).asInt64());
            q.execute();
            GlobalC().GrabarLogAudi(QStringLiteral("Borrar Traslado No. ") + ds.field(QStringLiteral("CODPREFIJO")).asString() +
                                    ds.field(QStringLiteral("NUMERO")).asString());
            tx.commit();
        } catch (const db::Error& e) {
            ds.cancelUpdates();
            dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el traslado: ") + e.message());
        }
        patron::presionarNavegador(doc.forma, doc.navegador, QStringLiteral("Refresh"));
        ds.refresh();
    }
    patron::enfocar(doc.forma);
    throw db::Abort();
}

void TDatosF::TDeTraslaBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docTraslado();
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };
    const QString traslaid = TTrasla.field(QStringLiteral("TRASLAID")).asString();
    const QString enTraslado = QStringLiteral(" en Traslado No. ") + TTrasla.field(QStringLiteral("CODPREFIJO")).asString() +
                               TTrasla.field(QStringLiteral("NUMERO")).asString();

    // 1. A posted transfer keeps its lines.
    if (TrasladoAsentado(traslaid)) {
        dialogs::current().warning(QStringLiteral("Traslado asentado. No se puede modificar"));
        patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Cancel"));
        patron::presionarNavegador(doc.forma, doc.navegador, QStringLiteral("Refresh"));
        throw db::Abort();
    }
    // 2-3. Item and quantity.
    const QString codigo = cajaTraslado("EdArticulo").trimmed();
    if (codigo.isEmpty())
        rechazarTraslado("EdArticulo", QStringLiteral("Debe asignar el Código del Artículo"));
    const QString matid = g.ConsultarCampo(codigo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"));
    if (matid.isEmpty())
        rechazarTraslado("EdArticulo", QStringLiteral("El Artículo No. ") + codigo + QStringLiteral(" no existe"));
    db::Database& bd = DatosC().BDActual;
    {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT INACTIVO FROM MATERIALSUC WHERE MATID = :M AND SUCID = :S"));
        q.setParam(QStringLiteral("M"), matid.toLongLong());
        q.setParam(QStringLiteral("S"), g.SucursalActual);
        q.open();
        if (!q.eof() && q.field(0).asString().trimmed() == QLatin1String("S"))
            rechazarTraslado("EdArticulo", QStringLiteral("Artículo Inactivo. No permite Movimientos "));
    }
    campo("MATID").setValue(matid.toLongLong());
    const double cantidad = campo("CANTIDAD").asFloat();
    if (cantidad == 0)
        rechazarTraslado("DBCantidad", QStringLiteral("Debe asignar la Cantidad del artículo"));

    // 4-8. Identity of what moves, taken from the origin warehouse.
    campo("TALLACOLOR").clear();
    const QString bodini = TTrasla.field(QStringLiteral("BODINI")).asString();
    docf::PedidoIdentidad p;
    p.forma = doc.forma;
    p.origen = QStringLiteral("T");
    p.lineaId = campo("DETRASLAID").asString();
    p.matid = matid;
    p.bodid = bodini;
    p.codigo = codigo;
    p.cantidad = cantidad;
    p.sale = true;
    p.entra = false;
    docf::IdentidadLinea id;
    if (!docf::LeerIdentidadLinea(p, id))
        throw db::Abort();
    if (!id.tallaColor.isEmpty())
        campo("TALLACOLOR").setValue(id.tallaColor);

    // 9. Minimum stock of the origin warehouse.
    if (nueva) {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT COALESCE((SELECT EXISTMIN FROM MATERIALSUC WHERE MATID = :M AND SUCID = :S), 0), "
                                "COALESCE((SELECT EXISTENC FROM SALMATERIAL WHERE MATID = :M AND SUCID = :S AND BODID = :B), 0) "
                                "FROM RDB$DATABASE"));
        q.setParam(QStringLiteral("M"), matid.toLongLong());
        q.setParam(QStringLiteral("S"), TTrasla.field(QStringLiteral("SUCID")).asInt64());
        q.setParam(QStringLiteral("B"), bodini.toLongLong());
        q.open();
        if (q.field(1).asFloat() - cantidad < q.field(0).asFloat()) {
            dialogs::current().message(QStringLiteral("La existencia del Material va a quedar Menor que la Existencia Mínima"));
            if (g.LeerVariable(QStringLiteral("GTRASBODEXIS")).trimmed() == QLatin1String("S")) {
                patron::enfocar(doc.forma, QStringLiteral("EdArticulo"));
                throw db::Abort();
            }
        }
    }

    // 10-11. The line and its serials.
    QString lineaId;
    if (nueva) {
        lineaId = docf::InsertarLinea(ds, QStringLiteral("DETRASLA"), QStringLiteral("DETRASLAID"));
        if (lineaId.isEmpty())
            throw db::Abort();
        g.GrabarLogAudi(QStringLiteral("Insertar Artículo ") + codigo + enTraslado);
    } else {
        lineaId = campo("DETRASLAID").asString();
    }
    docf::GrabarIdentidadTraslado(lineaId, id.texto, QStringLiteral(" del Artículo ") + codigo + enTraslado);

    // 12. Auxiliary unit.
    if (g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CHKUNIDADAUX"), QStringLiteral("MATID")).trimmed() ==
            QLatin1String("S") &&
        UnidadAuxiliar)
        UnidadAuxiliar(QStringLiteral("detrasla"), lineaId);

    if (nueva) {
        patron::actualizarForma(doc.forma, QStringLiteral("ActualizaLookupDe"));
        g.ParametroEvento1 = traslaid;
        g.ParametroEvento2 = lineaId;
        if (g.EjecutarEvento(QStringLiteral("EDIT_DETRASLA")))
            ds.refresh();
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Insert"));
        throw db::Abort();
    }
    g.LimpiarCamposTexto(ds);
}

void TDatosF::TDeTraslaAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    if (docf::AplicarLinea(ds, docTraslado(), docf::FallaLinea::CancelarNavegador))
        g.GrabarLogAudi(QStringLiteral("Editar Artículo ") + cajaTraslado("EdArticulo") + QStringLiteral(" en Traslado No.") +
                        TTrasla.field(QStringLiteral("CODPREFIJO")).asString() +
                        TTrasla.field(QStringLiteral("NUMERO")).asString());
    g.ParametroEvento1 = TTrasla.field(QStringLiteral("TRASLAID")).asString();
    g.ParametroEvento2 = ds.field(QStringLiteral("DETRASLAID")).asString();
    if (g.EjecutarEvento(QStringLiteral("EDIT_DETRASLA")))
        ds.refresh();
}

void TDatosF::TDeTraslaBeforeDelete(db::DataSet& ds)
{
    const docf::Documento& doc = docTraslado();
    if (!dialogs::current().confirm(QStringLiteral("Eliminar Artículo del Traslado"))) {
        patron::enfocar(doc.forma);
        throw db::Abort();
    }
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT SERIALES FROM DETRASLASELF WHERE DETRASLAID = :D"));
    q.setParam(QStringLiteral("D"), ds.field(QStringLiteral("DETRASLAID")).asInt64());
    q.open();
    SerialesLineaEliminada = q.eof() ? QString() : q.field(0).asString();
    q.close();
    GlobalC().GrabarLogAudi(docf::AuditoriaBorrarArticulo(
        cajaTraslado("EdArticulo"), SerialesLineaEliminada, doc.etiqueta,
        TTrasla.field(QStringLiteral("CODPREFIJO")).asString(), TTrasla.field(QStringLiteral("NUMERO")).asString()));
    patron::enfocar(doc.forma);
}

void TDatosF::TDeTraslaAfterDelete(db::DataSet& ds)
{
    docf::AplicarLinea(ds, docTraslado(), docf::FallaLinea::Estandar);
    GlobalC().GrabarLogAudi(QStringLiteral("Borrar Artículo en Traslado No. ") +
                            TTrasla.field(QStringLiteral("CODPREFIJO")).asString() +
                            TTrasla.field(QStringLiteral("NUMERO")).asString());
}

void TDatosF::TDeTraslaCalcFields(db::DataSet& ds)
{
    if (!docf::VistaDetalle(docTraslado()) || ds.field(QStringLiteral("MATID")).isNull())
        return;
    try {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT CODIGO, DESCRIP, UNIDAD, UNIMAY FROM MATERIAL WHERE MATID = :M"));
        q.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
        q.open();
        if (q.eof())
            return;
        ds.field(QStringLiteral("codarticulo")).setValue(q.field(0).asString());
        ds.field(QStringLiteral("Nomarticulo")).setValue(q.field(1).asString());
        const bool detal = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
        ds.field(QStringLiteral("Nomunidad")).setValue((detal ? q.field(2) : q.field(3)).asString().left(3));
        const QString tc = ds.field(QStringLiteral("TALLACOLOR")).asString().trimmed();
        if (!tc.isEmpty() && GlobalC().LeerVariable(QStringLiteral("GLOTETALLACOLOR")).trimmed() == QLatin1String("S")) {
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
