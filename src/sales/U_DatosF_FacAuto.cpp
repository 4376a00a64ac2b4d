// Items of a third party's automatic invoicing (TFacAuto), detail of the third parties (TTerceros).
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DatosF_VentaRapida.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

const QString kFaForma = QStringLiteral("TFacAuto");

QString faTexto(const char* control)
{
    return patron::textoForma(kFaForma, QString::fromLatin1(control)).trimmed();
}

QString faNit()
{
    return DatosF().TTerceros.isActive() ? DatosF().TTerceros.field(QStringLiteral("NIT")).asString() : QString();
}

} // namespace

void TDatosF::enlazarFacAuto()
{
    db::FieldDef llave;
    llave.name = QStringLiteral("FACAUTOID");
    llave.type = db::FieldType::Integer;
    llave.key = true;
    TFacAuto.addField(llave);
    docf::CampoCalculado(TFacAuto, "codigo", db::FieldType::String, 15);
    docf::CampoCalculado(TFacAuto, "descrip", db::FieldType::String, 40);
    TFacAuto.setCommandText(QStringLiteral("FACAUTO"));
    TFacAuto.setMaster(&TTerceros, QStringLiteral("TERID"), QStringLiteral("TERID"));
    TFacAuto.setIndexFieldNames(QStringLiteral("TERID"));
    TFacAuto.onNewRecord = [this](db::DataSet& ds) { TFacAutoNewRecord(ds); };
    TFacAuto.beforePost = [this](db::DataSet& ds) { TFacAutoBeforePost(ds); };
    TFacAuto.afterPost = [this](db::DataSet& ds) { TFacAutoAfterPost(ds); };
    TFacAuto.beforeDelete = [this](db::DataSet& ds) { TFacAutoBeforeDelete(ds); };
    TFacAuto.afterDelete = [this](db::DataSet& ds) { TFacAutoAfterDelete(ds); };
    TFacAuto.onCalcFields = [this](db::DataSet& ds) { TFacAutoCalcFields(ds); };
}

void TDatosF::TFacAutoNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("TIPO")).setValue(QStringLiteral("V"));
    ds.field(QStringLiteral("MONEDAEXT")).setValue(QStringLiteral("N"));
    ds.field(QStringLiteral("CANTIDAD")).setValue(1.0);
}

void TDatosF::TFacAutoBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString articulo = faTexto("EdArticulo");
    if (articulo.isEmpty())
        docf::Rechazar(kFaForma, QStringLiteral("EdArticulo"), QStringLiteral("Debe asignar un Artículo"));
    if (faTexto("DBValor").isEmpty())
        docf::Rechazar(kFaForma, QStringLiteral("DBValor"), QStringLiteral("Debe asignar valor al Artículo"));
    const QVariant matid = ventarapida::Valor(QStringLiteral("SELECT MATID FROM MATERIAL WHERE CODIGO = ?"), {articulo});
    if (!matid.isValid())
        docf::Rechazar(kFaForma, QStringLiteral("EdArticulo"), QStringLiteral("Artículo NO EXISTE!!!"));
    ds.field(QStringLiteral("MATID")).setValue(matid);
    const QString centro = faTexto("Edcentro");
    if (!centro.isEmpty()) {
        const QVariant id = ventarapida::Valor(QStringLiteral("SELECT CENID FROM CENTROS WHERE NRO = ?"), {centro});
        if (!id.isValid())
            docf::Rechazar(kFaForma, QStringLiteral("Edcentro"), QStringLiteral("Centro de Costo NO EXISTE!!!"));
        ds.field(QStringLiteral("CENID")).setValue(id);
    } else {
        ds.field(QStringLiteral("CENID")).clear();
    }
    const QString tercero = faTexto("Edtercero");
    if (!tercero.isEmpty()) {
        const QVariant id = ventarapida::Valor(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = ?"), {tercero});
        if (!id.isValid())
            docf::Rechazar(kFaForma, QStringLiteral("Edtercero"), QStringLiteral("Tercero NO EXISTE!!!"));
        ds.field(QStringLiteral("TERID2")).setValue(id);
    } else {
        ds.field(QStringLiteral("TERID2")).clear();
    }
    if (!ds.field(QStringLiteral("TERID2")).isNull() &&
        ds.field(QStringLiteral("TERID2")).asInt64() == ds.field(QStringLiteral("TERID")).asInt64())
        docf::Rechazar(kFaForma, QStringLiteral("Edtercero"), QStringLiteral("Tercero de Causación debe ser Diferente al Tercero!!!"));
    if (ds.state() == db::DataSetState::Insert) {
        const QString codigo = articulo;
        if (g.InsertarRegistro(ds, 1)) {
            g.GrabarLogAudi(QStringLiteral("Insertar Art. ") + codigo + QStringLiteral(" de Fact. automática al tercero ") + faNit());
            patron::actualizarForma(kFaForma, QStringLiteral("Actualizalookup"));
        }
        throw db::Abort();
    }
    g.LimpiarCamposTexto(ds);
}

void TDatosF::TFacAutoAfterPost(db::DataSet& ds)
{
    const QString codigo = ds.field(QStringLiteral("codigo")).asString();
    if (ds.applyUpdates(-1) > 0) {
        ds.cancelUpdates();
        dialogs::current().warning(docf::MensajeBloqueo());
        ds.refresh();
        throw db::Abort();
    }
    GlobalC().GrabarLogAudi(QStringLiteral("Editar Art. ") + codigo + QStringLiteral(" de Fact. Automática al tercero ") + faNit());
}

void TDatosF::TFacAutoBeforeDelete(db::DataSet& ds)
{
    if (!dialogs::current().confirm(QStringLiteral("Eliminar Artículo"))) {
        patron::enfocar(kFaForma);
        throw db::Abort();
    }
    GlobalC().GrabarLogAudi(QStringLiteral("Borrar Art. ") + ds.field(QStringLiteral("codigo")).asString() +
                            QStringLiteral(" de Fact. Automática al Tercero ") + faNit());
    patron::enfocar(kFaForma);
}

void TDatosF::TFacAutoAfterDelete(db::DataSet& ds)
{
    if (ds.applyUpdates(-1) > 0) {
        ds.cancelUpdates();
        ds.refresh();
        dialogs::current().warning(docf::MensajeBloqueo());
        throw db::Abort();
    }
}

void TDatosF::TFacAutoCalcFields(db::DataSet& ds)
{
    try {
        if (!patron::formaVisible(kFaForma) || !patron::formaVisible(kFaForma, QStringLiteral("DBGdDatos")))
            return;
        if (ds.field(QStringLiteral("MATID")).isNull())
            return;
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT CODIGO, DESCRIP FROM MATERIAL WHERE MATID = :M"));
        q.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
        q.open();
        if (q.eof())
            return;
        ds.field(QStringLiteral("codigo")).setValue(q.field(0).asString());
        ds.field(QStringLiteral("descrip")).setValue(q.field(1).asString());
    } catch (...) {
    }
}
