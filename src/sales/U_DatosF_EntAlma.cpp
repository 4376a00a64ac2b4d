// Warehouse entries: headers (TEntAlma over ENTALMA) and lines (TDEntAlma over DENTALMA). No kind,
// prefix, counter or totals: an entry is its number, its date and its supplier.
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

const docf::Documento& docEntAlma()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TEntAlmacen");
        x.etiqueta = QStringLiteral("Entrada de Almacén");
        return x;
    }();
    return d;
}

QString cajaEntAlma(const char* control)
{
    return patron::textoForma(docEntAlma().forma, QString::fromLatin1(control));
}

// The warehouse typed for a line: its id, after the checks every purchase-side line makes
// (present, existing, of the current branch or of none).
long long bodegaLineaEntAlma(const QString& forma)
{
    TGlobalC& g = GlobalC();
    const QString codigo = patron::textoForma(forma, QStringLiteral("EdBodega")).trimmed();
    if (codigo.isEmpty())
        docf::Rechazar(forma, QStringLiteral("EdBodega"), QStringLiteral("Debe asignar el Código de la Bodega"));
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT BODID, SUCID FROM BODEGA WHERE CODIGO = :C"));
    q.setParam(QStringLiteral("C"), codigo);
    q.open();
    if (q.eof())
        docf::Rechazar(forma, QStringLiteral("EdBodega"), QStringLiteral("La Bodega No. ") + codigo + QStringLiteral(" no existe"));
    const long long bodid = q.field(0).asInt64();
    if (!q.field(1).isNull() && q.field(1).asInteger() != g.SucursalActual)
        docf::Rechazar(forma, QStringLiteral("EdBodega"),
                       QStringLiteral("La Bodega No. ") + codigo + QStringLiteral(" no Pertenece a la Sucursal ") +
                           g.ConsultarCampo(QString::number(g.SucursalActual), QStringLiteral("SUCURSAL"),
                                            QStringLiteral("CODSUC"), QStringLiteral("SUCID")));
    return bodid;
}

} // namespace

void TDatosF::enlazarEntAlma()
{
    db::FieldDef llave;
    llave.name = QStringLiteral("ENTALMAID");
    llave.type = db::FieldType::Integer;
    llave.key = true;
    TEntAlma.addField(llave);
    TEntAlma.setUpdateTable(QStringLiteral("ENTALMA"));
    TEntAlma.onNewRecord = [this](db::DataSet& ds) { TEntAlmaNewRecord(ds); };
    TEntAlma.beforeEdit = [this](db::DataSet& ds) { TEntAlmaBeforeEdit(ds); };
    TEntAlma.beforePost = [this](db::DataSet& ds) { TEntAlmaBeforePost(ds); };
    TEntAlma.afterPost = [this](db::DataSet& ds) { TEntAlmaAfterPost(ds); };
    TEntAlma.beforeDelete = [this](db::DataSet& ds) { TEntAlmaBeforeDelete(ds); };
    TEntAlma.afterScroll = [](db::DataSet&) { docf::EnfocarGrilla(docEntAlma()); };

    db::FieldDef linea;
    linea.name = QStringLiteral("DENTALMAID");
    linea.type = db::FieldType::Integer;
    linea.key = true;
    TDEntAlma.addField(linea);
    TDEntAlma.setCommandText(QStringLiteral("DENTALMA"));
    TDEntAlma.setMaster(&TEntAlma, QStringLiteral("ENTALMAID"), QStringLiteral("ENTALMAID"));
    TDEntAlma.setIndexFieldNames(QStringLiteral("ENTALMAID"));
    docf::CampoCalculado(TDEntAlma, "codigo", db::FieldType::String, 25);
    docf::CampoCalculado(TDEntAlma, "descrip", db::FieldType::String, 250);
    docf::CampoCalculado(TDEntAlma, "Codbodega", db::FieldType::String, 6);
    docf::CampoCalculado(TDEntAlma, "Nomunidad", db::FieldType::String, 3);
    TDEntAlma.beforePost = [this](db::DataSet& ds) { TDEntAlmaBeforePost(ds); };
    TDEntAlma.afterPost = [this](db::DataSet& ds) { TDEntAlmaAfterPost(ds); };
    TDEntAlma.beforeDelete = [this](db::DataSet& ds) { TDEntAlmaBeforeDelete(ds); };
    TDEntAlma.afterDelete = [this](db::DataSet& ds) { TDEntAlmaAfterDelete(ds); };
    TDEntAlma.onCalcFields = [this](db::DataSet& ds) { TDEntAlmaCalcFields(ds); };
}

QString TDatosF::ConsultaEntAlma()
{
    const QString condicion = CondicionEntAlma ? CondicionEntAlma()
                                               : QStringLiteral(" e.SUCID = %1 ").arg(GlobalC().SucursalActual);
    return QStringLiteral("SELECT e.*, t.NIT, t.NOMBRE FROM ENTALMA e, TERCEROS t WHERE t.TERID = e.PROVEEDOR AND ") +
           condicion;
}

void TDatosF::TEntAlmaNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("SUCID")).setValue(GlobalC().SucursalActual);
}

void TDatosF::TEntAlmaBeforeEdit(db::DataSet&)
{
    TGlobalC& g = GlobalC();
    if (g.NoEditar) {
        g.NoEditar = false;
        throw db::Abort();
    }
}

void TDatosF::TEntAlmaBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docEntAlma();
    const QString& f = doc.forma;
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };

    if (campo("NUMERO").asString().trimmed().isEmpty())
        docf::Rechazar(f, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Número a la Entrada de Almacén"));
    if (campo("FECHA").isNull())
        docf::Rechazar(f, QStringLiteral("DBFecha"), QStringLiteral("Debe asignar una Fecha a la Entrada de Almacén"));
    const QString nit = cajaEntAlma("EdProveedor").trimmed();
    if (nit.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdProveedor"), QStringLiteral("Debe asignar un Proveedor a la Entrada de Almacén"));
    const QDate fecha = campo("FECHA").asDate();
    const patron::FormaDuena* forma = patron::forma(f);
    if (nueva && forma && forma->ItemElegido(QStringLiteral("cboxPeriodo")) == 1) {
        if (docf::MesDosDigitos(fecha) != docf::MesDelPeriodo(g.PeriodoActual.trimmed()))
            docf::Rechazar(f, QStringLiteral("DBFecha"), QStringLiteral("Fecha no Corresponde al Periodo Actual"));
    }
    campo("PERIODO").setValue(docf::MesDosDigitos(fecha));
    if (fecha.year() != g.AnoFiscal)
        docf::Rechazar(f, QStringLiteral("DBFecha"), QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));
    const QString proveedor = g.ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (proveedor.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdProveedor"), QStringLiteral("Tercero NO Existe"));
    campo("PROVEEDOR").setValue(proveedor.toLongLong());

    if (!nueva) {
        g.LimpiarCamposTexto(ds);
        return;
    }
    const QString numero = campo("NUMERO").asString();
    if (g.InsertarRegistroFiltrado(ds, QStringLiteral("e"), ConsultaEntAlma(), 1)) {
        g.GrabarLogAudi(QStringLiteral("Insertar Entrada de Almacén No. ") + numero);
        patron::actualizarForma(f, QStringLiteral("ActualizaLookup"));
    }
    g.NoEditar = true;
    if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
        patron::presionarNavegador(f, doc.navegadorLineas, QStringLiteral("Insert"));
    throw db::Abort();
}

void TDatosF::TEntAlmaAfterPost(db::DataSet& ds)
{
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString();
    GlobalC().ActualizarRegistro(ds);
    GlobalC().GrabarLogAudi(QStringLiteral("Editar Entrada de Almacén No. ") + numero);
}

void TDatosF::TEntAlmaBeforeDelete(db::DataSet& ds)
{
    const docf::Documento& doc = docEntAlma();
    if (dialogs::current().confirm(QStringLiteral("Eliminar Entrada de Almacén"))) {
        TGlobalC& g = GlobalC();
        db::Database& bd = DatosC().BDActual;
        try {
            db::TransactionGuard tx(bd, g.TD1);
            db::Query q(&bd);
            q.setSql(QStringLiteral("DELETE FROM ENTALMA WHERE ENTALMAID = :E"));
            q.setParam(QStringLiteral("E"), ds.field(QStringLiteral("ENTALMAID")).asInt64());
            q.execute();
            g.GrabarLogAudi(QStringLiteral("Borrar Entrada de Almacén No. ") + ds.field(QStringLiteral("NUMERO")).asString());
            tx.commit();
        } catch (const db::Error& e) {
            if (ds.changeCount() > 0)
                ds.cancelUpdates();
            dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar la Entrada de Almacén: ") +
                                       e.message());
        }
        ds.refresh();
    }
    patron::enfocar(doc.forma);
    throw db::Abort();
}

void TDatosF::TDEntAlmaBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docEntAlma();
    const QString& f = doc.forma;
    const QString codigo = cajaEntAlma("EdArticulo").trimmed();
    if (codigo.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdArticulo"), QStringLiteral("Debe asignar el Código del Artículo"));
    const QString matid = g.ConsultarCampo(codigo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"));
    if (matid.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdArticulo"), QStringLiteral("El Artículo No. ") + codigo + QStringLiteral(" no existe"));
    ds.field(QStringLiteral("MATID")).setValue(matid.toLongLong());
    // Negative quantities are returns of what was received; only nothing is refused.
    if (ds.field(QStringLiteral("CANTIDAD")).asFloat() == 0)
        docf::Rechazar(f, QStringLiteral("DBCantidad"), QStringLiteral("Debe asignar la Cantidad del artículo"));
    ds.field(QStringLiteral("BODID")).setValue(bodegaLineaEntAlma(f));

    if (ds.state() != db::DataSetState::Insert) {
        // The order link belongs to the item: another item drops it.
        const QString guardado = g.ConsultarCampo(ds.field(QStringLiteral("DENTALMAID")).asString(), QStringLiteral("DENTALMA"),
                                                  QStringLiteral("MATID"), QStringLiteral("DENTALMAID"));
        if (guardado != matid)
            ds.field(QStringLiteral("NUMPEDIDO")).setValue(QString());
        g.LimpiarCamposTexto(ds);
        return;
    }
    if (g.InsertarRegistro(ds, 1)) {
        g.GrabarLogAudi(QStringLiteral("Insertar Artículo en Entrada de Almacén No. ") +
                        TEntAlma.field(QStringLiteral("NUMERO")).asString());
        patron::actualizarForma(f, QStringLiteral("ActualizaLookupDe"));
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(f, doc.navegadorLineas, QStringLiteral("Insert"));
    }
    throw db::Abort();
}

void TDatosF::TDEntAlmaAfterPost(db::DataSet& ds)
{
    if (!docf::AplicarLinea(ds, docEntAlma(), docf::FallaLinea::CancelarNavegador))
        return;
    GlobalC().GrabarLogAudi(QStringLiteral("Editar Artículo en Entrada de Almacén No.") +
                            TEntAlma.field(QStringLiteral("NUMERO")).asString());
}

void TDatosF::TDEntAlmaBeforeDelete(db::DataSet&)
{
    const bool si = dialogs::current().confirm(QStringLiteral("Eliminar Artículo de Entrada de Almacén"));
    patron::enfocar(docEntAlma().forma);
    if (!si)
        throw db::Abort();
}

void TDatosF::TDEntAlmaAfterDelete(db::DataSet& ds)
{
    docf::AplicarLinea(ds, docEntAlma(), docf::FallaLinea::Estandar);
    GlobalC().GrabarLogAudi(QStringLiteral("Borrar Artículo en Entrada de Almacén No. ") +
                            TEntAlma.field(QStringLiteral("NUMERO")).asString());
}

void TDatosF::TDEntAlmaCalcFields(db::DataSet& ds)
{
    try {
        if (!docf::VistaDetalle(docEntAlma()))
            return;
        if (ds.field(QStringLiteral("MATID")).isNull() || ds.field(QStringLiteral("BODID")).isNull())
            return;
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT M.CODIGO, M.DESCRIP, M.UNIDAD, M.UNIMAY, B.CODIGO FROM MATERIAL M, BODEGA B "
                                "WHERE M.MATID = :M AND B.BODID = :B"));
        q.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
        q.setParam(QStringLiteral("B"), ds.field(QStringLiteral("BODID")).asInt64());
        q.open();
        if (q.eof())
            return;
        ds.field(QStringLiteral("codigo")).setValue(q.field(0).asString());
        ds.field(QStringLiteral("descrip")).setValue(q.field(1).asString());
        ds.field(QStringLiteral("Codbodega")).setValue(q.field(4).asString());
        const bool detal = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
        ds.field(QStringLiteral("Nomunidad")).setValue((detal ? q.field(2) : q.field(3)).asString().left(3));
    } catch (...) {
    }
}
