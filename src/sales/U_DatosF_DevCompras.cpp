// Purchase returns: headers (TDevCompras) and lines (TDDevCompras). The save rules of header and
// lines and the write-back of an edited line live with the purchase save rules and are reached by name.
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <memory>

namespace {

const docf::Documento& docDevCompra()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TDevolucionesCompras");
        x.etiqueta = QStringLiteral("Devolución en Compra");
        return x;
    }();
    return d;
}

} // namespace

void TDatosF::enlazarDevCompras()
{
    TDevCompras.setUpdateTable(QStringLiteral("KARDEX"));
    TDevCompras.onNewRecord = [this](db::DataSet& ds) { TDevComprasNewRecord(ds); };
    TDevCompras.beforeEdit = [this](db::DataSet& ds) { TDevComprasBeforeEdit(ds); };
    TDevCompras.beforePost = [this](db::DataSet& ds) { TDevComprasBeforePost(ds); };
    TDevCompras.afterPost = [this](db::DataSet& ds) { TDevComprasAfterPost(ds); };
    TDevCompras.beforeDelete = [this](db::DataSet& ds) { TDevComprasBeforeDelete(ds); };
    TDevCompras.afterScroll = [this](db::DataSet& ds) { TDevComprasAfterScroll(ds); };

    definirCamposLineas(TDDevCompras);
    TDDevCompras.setCommandText(QStringLiteral("DEKARDEX"));
    TDDevCompras.setMaster(&TDevCompras, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
    TDDevCompras.setIndexFieldNames(QStringLiteral("KARDEXID"));
    docf::CampoCalculado(TDDevCompras, "codarticulo", db::FieldType::String, 25);
    docf::CampoCalculado(TDDevCompras, "Nomarticulo", db::FieldType::String, 250);
    docf::CampoCalculado(TDDevCompras, "Codbodega", db::FieldType::String, 6);
    docf::CampoCalculado(TDDevCompras, "Nomunidad", db::FieldType::String, 3);
    docf::CampoCalculado(TDDevCompras, "destalla", db::FieldType::String, 20);
    docf::CampoCalculado(TDDevCompras, "descolor", db::FieldType::String, 20);
    docf::CampoCalculado(TDDevCompras, "codbarra", db::FieldType::String, 15);
    camposDevCompras_ = std::make_unique<docf::CamposLinea>(TDDevCompras);
    TDDevCompras.onNewRecord = [this](db::DataSet& ds) { TDDevComprasNewRecord(ds); };
    TDDevCompras.beforePost = [this](db::DataSet& ds) { TDDevComprasBeforePost(ds); };
    TDDevCompras.afterPost = [this](db::DataSet& ds) { TDDevComprasAfterPost(ds); };
    TDDevCompras.beforeDelete = [this](db::DataSet& ds) { TDDevComprasBeforeDelete(ds); };
    TDDevCompras.afterDelete = [this](db::DataSet& ds) { TDDevComprasAfterDelete(ds); };
    TDDevCompras.onCalcFields = [this](db::DataSet& ds) { TDDevComprasCalcFields(ds); };
}

void TDatosF::TDevComprasNewRecord(db::DataSet& ds)
{
    docf::ValoresNuevos v;
    v.codcomp = QStringLiteral("DC");
    v.prefijoPredeterminado = GlobalC().TextoCargado(QStringLiteral("GPREFIJODC"));
    v.ceros = {QStringLiteral("TOTAL"),     QStringLiteral("RETFTE"),     QStringLiteral("RETIVA"),
               QStringLiteral("RETICA"),    QStringLiteral("AJUSTEIVA"),  QStringLiteral("AJUSTENETO"),
               QStringLiteral("VRRCREE"),   QStringLiteral("RETCREE")};
    v.restablecerForma = true;
    v.cajasCero = {QStringLiteral("EdArea"), QStringLiteral("EdNitTer"), QStringLiteral("EdNitTer2"),
                   QStringLiteral("EdBanco")};
    v.etiquetas = {QStringLiteral("LbNomArea"), QStringLiteral("lblNomTer"), QStringLiteral("lblNomTer2"),
                   QStringLiteral("lblnombanco")};
    docf::NuevoEncabezado(ds, docDevCompra(), v);
}

void TDatosF::TDevComprasBeforeEdit(db::DataSet& ds)
{
    docf::GuardiaEdicion(ds, docDevCompra(), QStringLiteral("TDevCompras"),
                         {QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"),
                          QStringLiteral("VENDEDOR"), QStringLiteral("FORMAPAGO")});
}

void TDatosF::TDevComprasBeforePost(db::DataSet& ds)
{
    EjecutarRegla(QStringLiteral("DevComprasBeforePost"), ds);
}

void TDatosF::TDevComprasAfterPost(db::DataSet& ds)
{
    docf::GrabarEncabezado(ds, QStringLiteral("EDIT_DEVCOMPRA"), true);
    ds.refresh();
}

void TDatosF::TDevComprasBeforeDelete(db::DataSet& ds)
{
    const docf::Documento& doc = docDevCompra();
    docf::Eliminacion e;
    e.pregunta = QStringLiteral("Eliminar Devolución en Compra");
    e.auditoria = QStringLiteral("Borrar Devolución en Compra No. ");
    e.objeto = QStringLiteral("la Devolución: ");
    // The return's last number goes back to its own branch's series.
    if (docf::EliminarDocumento(ds, e).confirmado)
        ds.refresh();
    patron::enfocar(doc.forma);
    throw db::Abort();
}

void TDatosF::TDevComprasAfterScroll(db::DataSet&)
{
    docf::EnfocarGrilla(docDevCompra());
}

void TDatosF::TDDevComprasNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("PRIORIDAD")).setValue(QStringLiteral("9"));
    ds.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
    for (const char* c : {"PRECIOLISTA", "PRECIOEXCENTO", "PRECIOICONSUMO", "PRECIOBASE", "PRECIOIVA", "DESCUENTO",
                          "REMTOTFAC", "DAJUSTEBASE"})
        ds.field(QString::fromLatin1(c)).setValue(0);
}

void TDatosF::TDDevComprasBeforePost(db::DataSet& ds)
{
    EjecutarRegla(QStringLiteral("DDevComprasBeforePost"), ds);
}

void TDatosF::TDDevComprasAfterPost(db::DataSet& ds)
{
    EjecutarRegla(QStringLiteral("DDevComprasAfterPost"), ds);
}

void TDatosF::TDDevComprasBeforeDelete(db::DataSet& ds)
{
    const docf::Documento& doc = docDevCompra();
    if (!dialogs::current().confirm(QStringLiteral("Eliminar Artículo de la Devolución en Compra"))) {
        patron::enfocar(doc.forma);
        throw db::Abort();
    }
    SerialesLineaEliminada = docf::SerialesLinea(ds.field(QStringLiteral("DEKARDEXID")).asString());
    GlobalC().GrabarLogAudi(docf::AuditoriaBorrarArticulo(
        patron::textoForma(doc.forma, QStringLiteral("EdArticulo")), SerialesLineaEliminada, doc.etiqueta,
        TDevCompras.field(QStringLiteral("CODPREFIJO")).asString(), TDevCompras.field(QStringLiteral("NUMERO")).asString()));
    patron::enfocar(doc.forma);
}

void TDatosF::TDDevComprasAfterDelete(db::DataSet& ds)
{
    docf::AplicarLinea(ds, docDevCompra(), docf::FallaLinea::Estandar);
    docf::RefrescarTotales(TDevCompras);
}

void TDatosF::TDDevComprasCalcFields(db::DataSet& ds)
{
    try {
        if (!docf::VistaDetalle(docDevCompra()))
            return;
        const docf::DatosLinea* d = camposDevCompras_ ? camposDevCompras_->buscar(ds) : nullptr;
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
}
