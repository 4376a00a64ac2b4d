// Physical counts: headers (TInvFisico) keyed by their typed number, and lines (TDInvFisico) that
// keep their own serials, batch and size/colour data.
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DatosF_SerialesLinea.h"
#include "sales/U_DialogosVentas.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace {

const docf::Documento& docInvFisico()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TfrmInvFisico");
        x.etiqueta = QStringLiteral("Inv. Fisico");
        return x;
    }();
    return d;
}

QString cajaInvFisico(const char* control)
{
    return patron::textoForma(docInvFisico().forma, QString::fromLatin1(control));
}

[[noreturn]] void rechazarInvFisico(const char* control, const QString& mensaje)
{
    docf::Rechazar(docInvFisico().forma, QString::fromLatin1(control), mensaje);
}

bool banderaInvFisico(const char* clave)
{
    return GlobalC().LeerVariable(QString::fromLatin1(clave)).trimmed() == QLatin1String("S");
}

} // namespace

const char* const TDatosF::ConsultaInvFisico =
    "SELECT f.*,b.codigo codbodega FROM fisico f, bodega b WHERE f.bodid=b.bodid AND ";

void TDatosF::enlazarInvFisico()
{
    TInvFisico.setUpdateTable(QStringLiteral("FISICO"));
    TInvFisico.setFiltered(true);
    TInvFisico.onNewRecord = [](db::DataSet& ds) { ds.field(QStringLiteral("SUCID")).setValue(GlobalC().SucursalActual); };
    TInvFisico.beforeEdit = [](db::DataSet&) {
        TGlobalC& g = GlobalC();
        if (g.NoEditar) {
            g.NoEditar = false;
            throw db::Abort();
        }
    };
    TInvFisico.beforePost = [this](db::DataSet& ds) { TInvFisicoBeforePost(ds); };
    TInvFisico.afterPost = [](db::DataSet& ds) { GlobalC().ActualizarRegistro(ds); };
    TInvFisico.beforeDelete = [this](db::DataSet& ds) { TInvFisicoBeforeDelete(ds); };
    TInvFisico.afterScroll = [](db::DataSet&) { docf::EnfocarGrilla(docInvFisico()); };

    TDInvFisico.setCommandText(QStringLiteral("DEFISICO"));
    TDInvFisico.setMaster(&TInvFisico, QStringLiteral("FISICOID"), QStringLiteral("FISICOID"));
    TDInvFisico.setIndexFieldNames(QStringLiteral("FISICOID"));
    docf::CampoCalculado(TDInvFisico, "codarticulo", db::FieldType::String, 25);
    docf::CampoCalculado(TDInvFisico, "nomarticulo", db::FieldType::String, 250);
    docf::CampoCalculado(TDInvFisico, "Nomunidad", db::FieldType::String, 3);
    docf::CampoCalculado(TDInvFisico, "destalla", db::FieldType::String, 20);
    docf::CampoCalculado(TDInvFisico, "descolor", db::FieldType::String, 20);
    docf::CampoCalculado(TDInvFisico, "codbarra", db::FieldType::String, 15);
    TDInvFisico.onNewRecord = [](db::DataSet& ds) {
        ds.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
        ds.field(QStringLiteral("CANMAT")).setValue(1);
        if (patron::FormaDuena* f = patron::forma(docInvFisico().forma))
            f->ElegirItem(QStringLiteral("cmbTipund"), 0);
    };
    TDInvFisico.beforePost = [this](db::DataSet& ds) { TDInvFisicoBeforePost(ds); };
    TDInvFisico.afterPost = [this](db::DataSet& ds) {
        if (docf::AplicarLinea(ds, docInvFisico(), docf::FallaLinea::CancelarNavegador) && TInvFisico.isActive())
            TInvFisico.refresh();
    };
    TDInvFisico.beforeDelete = [this](db::DataSet& ds) {
        const docf::Documento& doc = docInvFisico();
        if (!dialogs::current().confirm(QStringLiteral("Eliminar Artículo de Inv. Físico"))) {
            patron::enfocar(doc.forma);
            throw db::Abort();
        }
        const QString seriales = ds.field(QStringLiteral("SERIALES")).asString().trimmed();
        GlobalC().GrabarLogAudi(QStringLiteral("Borrar Artículo ") + cajaInvFisico("EdArticulo") +
                                (seriales.isEmpty() ? QString() : QStringLiteral(" con lote/Serial ") + seriales) +
                                QStringLiteral(" en Inv. Fisico No. ") + TInvFisico.field(QStringLiteral("NUMERO")).asString());
        patron::enfocar(doc.forma);
    };
    TDInvFisico.afterDelete = [](db::DataSet& ds) { docf::AplicarLinea(ds, docInvFisico(), docf::FallaLinea::Estandar); };
    TDInvFisico.onCalcFields = [](db::DataSet& ds) {
        if (!docf::VistaDetalle(docInvFisico()) || ds.field(QStringLiteral("MATID")).isNull())
            return;
        try {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT CODIGO, DESCRIP, UNIDAD, UNIMAY FROM MATERIAL WHERE MATID = :M"));
            q.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
            q.open();
            if (q.eof())
                return;
            ds.field(QStringLiteral("codarticulo")).setValue(q.field(0).asString());
            ds.field(QStringLiteral("nomarticulo")).setValue(q.field(1).asString());
            const bool detal = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
            ds.field(QStringLiteral("Nomunidad")).setValue((detal ? q.field(2) : q.field(3)).asString().left(3));
        } catch (const db::Error&) {
            // The display fields stay as they were.
        }
    };
}

void TDatosF::TInvFisicoBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docInvFisico();
    db::Database& bd = DatosC().BDActual;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };

    if (campo("NUMERO").asString().trimmed().isEmpty())
        rechazarInvFisico("EdCampo1", QStringLiteral("Debe asignar un Número al Inventario Físico"));
    if (campo("FECHA").isNull())
        rechazarInvFisico("EdFecha", QStringLiteral("Debe asignar una Fecha al Inventario Físico"));
    const QString bodega = cajaInvFisico("EdBodega").trimmed();
    if (bodega.isEmpty())
        rechazarInvFisico("EdBodega", QStringLiteral("Debe asignar el Código de la Bodega"));
    const QString bodid = g.ConsultarCampo(bodega, QStringLiteral("BODEGA"), QStringLiteral("BODID"), QStringLiteral("CODIGO"));
    if (bodid.isEmpty())
        rechazarInvFisico("EdBodega", QStringLiteral("La Bodega No. ") + bodega + QStringLiteral(" no existe"));
    campo("BODID").setValue(bodid.toLongLong());
    const QString sucBodega =
        g.ConsultarCampo(bodid, QStringLiteral("BODEGA"), QStringLiteral("SUCID"), QStringLiteral("BODID")).trimmed();
    if (!sucBodega.isEmpty() && sucBodega != QString::number(g.SucursalActual))
        rechazarInvFisico("EdBodega", QStringLiteral("La Bodega No. ") + bodega + QStringLiteral(" no Pertenece a la Sucursal ") +
                                          g.ConsultarCampo(QString::number(g.SucursalActual), QStringLiteral("SUCURSAL"),
                                                           QStringLiteral("CODSUC"), QStringLiteral("SUCID")));
    if (ds.state() != db::DataSetState::Insert) {
        g.LimpiarCamposTexto(ds);
        return;
    }
    const QString condicion = CondicionInvFisico ? CondicionInvFisico()
                                                 : QStringLiteral(" f.SUCID = %1 ").arg(g.SucursalActual);
    bool escrito = false;
    try {
        db::TransactionGuard tx(bd, g.TD1);
        if (g.InsertarRegistroFiltrado(ds, QStringLiteral("f"), QLatin1String(ConsultaInvFisico) + condicion, 1)) {
            patron::actualizarForma(doc.forma, QStringLiteral("ActualizalockupInvFisico"));
            tx.commit();
            escrito = true;
        }
    } catch (const db::Error& e) {
        if (e.message().toUpper().contains(QLatin1String("UNIQUE INDEX")) || e.isDuplicateKey())
            dialogs::current().warning(QStringLiteral("Número de Inv. Físico YA EXISTE !!!"));
        else
            dialogs::current().error(e.message());
    }
    if (escrito && banderaInvFisico("GECOARTINVFI"))
        patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Insert"));
    g.NoEditar = true;
    throw db::Abort();
}

void TDatosF::TInvFisicoBeforeDelete(db::DataSet& ds)
{
    const docf::Documento& doc = docInvFisico();
    if (dialogs::current().confirm(QStringLiteral("Eliminar Inv. Físico"))) {
        db::Database& bd = DatosC().BDActual;
        try {
            db::TransactionGuard tx(bd, GlobalC().TD1);
            db::Query q(&bd);
            q.setSql(QStringLiteral("DELETE FROM FISICO WHERE FISICOID = :F"));
            q.setParam(QStringLiteral("F"), ds.field(QStringLiteral("FISICOID")).asInt64());
            q.execute();
            tx.commit();
        } catch (const db::Error& e) {
            ds.cancelUpdates();
            dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el Inventario Físico: ") +
                                       e.message());
        }
        patron::presionarNavegador(doc.forma, doc.navegador, QStringLiteral("Refresh"));
        ds.refresh();
    }
    patron::enfocar(doc.forma);
    throw db::Abort();
}

void TDatosF::TDInvFisicoBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docInvFisico();
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };

    // 1-2. Item (inactive ones are counted too) and quantity.
    const QString codigo = cajaInvFisico("EdArticulo").trimmed();
    if (codigo.isEmpty())
        rechazarInvFisico("EdArticulo", QStringLiteral("Debe asignar el Código del Artículo"));
    const QString matid = g.ConsultarCampo(codigo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"));
    if (matid.isEmpty())
        rechazarInvFisico("EdArticulo", QStringLiteral("El Artículo No. ") + codigo + QStringLiteral(" no existe"));
    campo("MATID").setValue(matid.toLongLong());
    if (campo("CANMAT").isNull())
        rechazarInvFisico("EdCampo1De", QStringLiteral("Debe asignar la cantidad del Artículo"));
    const double cantidad = campo("CANMAT").asFloat();
    if (cantidad < 0)
        rechazarInvFisico("EdCampo1De", QStringLiteral("La cantidad del Artículo no debe ser menor a 0"));

    // 3. Batch and size/colour data found before the save.
    const QString tipo =
        g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("TIPSERIAL"), QStringLiteral("MATID")).trimmed();
    if (banderaInvFisico("GPRECIOSLOTE") || banderaInvFisico("GLOTETALLACOLOR")) {
        if (tipo == QLatin1String("T")) {
            campo("TALLACOLOR").setValue(TallaColorBarra);
        } else if (tipo == QLatin1String("L")) {
            campo("SERIALES").setValue(SerialLoteLinea);
            const QDate vence = QDate::fromString(FechaVenceLoteLinea.trimmed(), QStringLiteral("MM/dd/yyyy"));
            if (vence.isValid())
                campo("FECVENLOTE").setValue(QDateTime(vence, QTime(0, 0)));
            else
                campo("FECVENLOTE").clear();
        }
    }
    // 4. Serials counted: exactly as many as the quantity.
    if (tipo == QLatin1String("S")) {
        sales::DialogosLotes::EntradaSerialesArt e;
        e.LineaId = campo("DEFISICOID").asString();
        e.TipoLinea = QStringLiteral("F");
        e.DesdeExistencia = false;
        e.MatId = matid;
        e.Titulo = QStringLiteral("Seriales Artículo ") + codigo;
        sales::DialogosLotes* dlg = sales::dialogosLotes();
        const QString seriales = docf::LimpiarSeriales(dlg ? dlg->SerialesArt(e).edseriales : QString());
        const QString error = docf::VerificarSeriales(seriales, cantidad, false);
        if (!error.isEmpty())
            rechazarInvFisico("EdCampo1De", error);
        campo("NUMSERIALES").setValue(seriales.trimmed());
    }

    if (ds.state() != db::DataSetState::Insert) {
        g.LimpiarCamposTexto(ds);
        return;
    }
    // 5. The new line, and the next one prepared.
    if (docf::InsertarLinea(ds, QStringLiteral("DEFISICO"), QStringLiteral("DEFISICOID")).isEmpty())
        throw db::Abort();
    if (TInvFisico.isActive() && TInvFisico.state() == db::DataSetState::Browse)
        TInvFisico.refresh();
    patron::actualizarForma(doc.forma, QStringLiteral("ActualizalockupDeInvFisico"));
    if (banderaInvFisico("GINVFISPOS")) {
        patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Insert"));
    } else if (banderaInvFisico("GECOARTINVFI")) {
        patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Insert"));
        if (patron::FormaDuena* f = patron::forma(doc.forma))
            f->PonerTexto(QStringLiteral("EdArticulo"), codigo);
    }
    throw db::Abort();
}
