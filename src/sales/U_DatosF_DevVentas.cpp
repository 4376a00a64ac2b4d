// Sales returns: headers (TDevVentas) and lines (TDDevVentas).
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <memory>

namespace {

const docf::Documento& docDevVenta()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TDevVentas");
        x.etiqueta = QStringLiteral("Devolución en Venta");
        return x;
    }();
    return d;
}

const QString kDevAsentada = QStringLiteral("Devolución asentada. No se puede modificar");

QString prefijoNumeroDev()
{
    db::DataSet& enc = DatosF().TDevVentas;
    return enc.field(QStringLiteral("CODPREFIJO")).asString() + enc.field(QStringLiteral("NUMERO")).asString();
}

} // namespace

void TDatosF::enlazarDevVentas()
{
    TDevVentas.setUpdateTable(QStringLiteral("KARDEX"));
    TDevVentas.onNewRecord = [this](db::DataSet& ds) { TDevVentasNewRecord(ds); };
    TDevVentas.beforeEdit = [this](db::DataSet& ds) { TDevVentasBeforeEdit(ds); };
    TDevVentas.beforePost = [this](db::DataSet& ds) { TDevVentasBeforePost(ds); };
    TDevVentas.afterPost = [this](db::DataSet& ds) { TDevVentasAfterPost(ds); };
    TDevVentas.beforeDelete = [this](db::DataSet& ds) { TDevVentasBeforeDelete(ds); };
    TDevVentas.afterScroll = [this](db::DataSet& ds) { TDevVentasAfterScroll(ds); };

    definirCamposLineas(TDDevVentas);
    TDDevVentas.setCommandText(QStringLiteral("DEKARDEX"));
    TDDevVentas.setMaster(&TDevVentas, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
    TDDevVentas.setIndexFieldNames(QStringLiteral("KARDEXID"));
    docf::CampoCalculado(TDDevVentas, "codarticulo", db::FieldType::String, 25);
    docf::CampoCalculado(TDDevVentas, "Nomarticulo", db::FieldType::String, 250);
    docf::CampoCalculado(TDDevVentas, "Codbodega", db::FieldType::String, 6);
    docf::CampoCalculado(TDDevVentas, "Nomunidad", db::FieldType::String, 3);
    docf::CampoCalculado(TDDevVentas, "destalla", db::FieldType::String, 20);
    docf::CampoCalculado(TDDevVentas, "descolor", db::FieldType::String, 20);
    docf::CampoCalculado(TDDevVentas, "codbarra", db::FieldType::String, 15);
    camposDevVentas_ = std::make_unique<docf::CamposLinea>(TDDevVentas);
    TDDevVentas.onNewRecord = [this](db::DataSet& ds) { TDDevVentasNewRecord(ds); };
    TDDevVentas.beforeEdit = [this](db::DataSet& ds) { TDDevVentasBeforeEdit(ds); };
    TDDevVentas.beforePost = [this](db::DataSet& ds) { TDDevVentasBeforePost(ds); };
    TDDevVentas.afterPost = [this](db::DataSet& ds) { TDDevVentasAfterPost(ds); };
    TDDevVentas.beforeDelete = [this](db::DataSet& ds) { TDDevVentasBeforeDelete(ds); };
    TDDevVentas.afterDelete = [this](db::DataSet& ds) { TDDevVentasAfterDelete(ds); };
    TDDevVentas.onCalcFields = [this](db::DataSet& ds) { TDDevVentasCalcFields(ds); };
}

void TDatosF::TDevVentasNewRecord(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    docf::ValoresNuevos v;
    v.codcomp = QStringLiteral("DV");
    v.prefijoPredeterminado = g.TextoCargado(QStringLiteral("GPREFIJODV"));
    v.ceros = {QStringLiteral("TOTAL"),     QStringLiteral("RETFTE"),    QStringLiteral("RETIVA"),
               QStringLiteral("RETICA"),    QStringLiteral("VRIVAEXC"),  QStringLiteral("AJUSTEIVA"),
               QStringLiteral("AJUSTENETO"), QStringLiteral("VRRCREE"),  QStringLiteral("RETCREE"),
               QStringLiteral("VRINC")};
    v.restablecerForma = true;
    v.cajasCero = {QStringLiteral("EdArea"), QStringLiteral("EdNitTer"), QStringLiteral("EdNitTer2"),
                   QStringLiteral("EdBanco"), QStringLiteral("EdMotivodev")};
    v.etiquetas = {QStringLiteral("LbNomArea"), QStringLiteral("LbNomCentro"), QStringLiteral("lblNomTer"),
                   QStringLiteral("lblNomTer2"), QStringLiteral("lblnombanco"), QStringLiteral("LbNomMotivo")};
    docf::NuevoEncabezado(ds, docDevVenta(), v);
    // Area and cost centre "00" of the company (empty when it has none).
    const QString area = g.ConsultarCampo(QStringLiteral("00"), QStringLiteral("AREAD"), QStringLiteral("AREADID"),
                                          QStringLiteral("CODAREAD"));
    const QString centro = g.ConsultarCampo(QStringLiteral("00"), QStringLiteral("CENTROS"), QStringLiteral("CENID"),
                                            QStringLiteral("NRO"));
    area.isEmpty() ? ds.field(QStringLiteral("AREADID")).clear() : ds.field(QStringLiteral("AREADID")).setValue(area.toLongLong());
    centro.isEmpty() ? ds.field(QStringLiteral("CENID")).clear() : ds.field(QStringLiteral("CENID")).setValue(centro.toLongLong());
    const QString centroFac = g.TextoCargado(QStringLiteral("GFVCENTRO")).trimmed();
    patron::ponerTexto(docDevVenta().forma, QStringLiteral("EdCentro"), centroFac.isEmpty() ? QStringLiteral("00") : centroFac);
}

void TDatosF::TDevVentasBeforeEdit(db::DataSet& ds)
{
    // Consumes the one-shot flag like the other document headers: left set, it would swallow the
    // next edit of whatever document comes first.
    docf::GuardiaEdicion(ds, docDevVenta(), QStringLiteral("TDevVentas"),
                         {QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"),
                          QStringLiteral("VENDEDOR"), QStringLiteral("FORMAPAGO")});
}

void TDatosF::TDevVentasBeforePost(db::DataSet& ds)
{
    EjecutarRegla(QStringLiteral("DevVentasBeforePost"), ds);
}

void TDatosF::TDevVentasAfterPost(db::DataSet& ds)
{
    docf::GrabarEncabezado(ds, QStringLiteral("EDIT_DEVVTA"), true);
}

void TDatosF::TDevVentasBeforeDelete(db::DataSet& ds)
{
    const docf::Documento& doc = docDevVenta();
    if (docf::DocumentoAsentado(ds.field(QStringLiteral("KARDEXID")).asString(), true))
        docf::RechazoAsentado(doc, kDevAsentada, false, true);
    docf::Eliminacion e;
    e.pregunta = QStringLiteral("Eliminar Devolución en Venta");
    e.auditoria = QStringLiteral("Borrar Devolución en Venta No. ");
    e.objeto = QStringLiteral("la factura: ");
    if (docf::EliminarDocumento(ds, e).confirmado)
        ds.refresh();  // the header navigator's Refresh
    patron::enfocar(doc.forma);
    throw db::Abort();
}

void TDatosF::TDevVentasAfterScroll(db::DataSet&)
{
    docf::EnfocarGrilla(docDevVenta());
}

void TDatosF::TDDevVentasNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("PRIORIDAD")).setValue(QStringLiteral("4"));
    ds.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
    ds.field(QStringLiteral("CANLISTA")).setValue(1);
    for (const char* c : {"PRECIOLISTA", "PRECIOEXCENTO", "PRECIOICONSUMO", "PRECIOBASE", "PRECIOIVA", "DESCUENTO",
                          "REMTOTFAC", "DAJUSTEBASE"})
        ds.field(QString::fromLatin1(c)).setValue(0);
}

void TDatosF::TDDevVentasBeforeEdit(db::DataSet& ds)
{
    TipoUnidadLineaDev = ds.field(QStringLiteral("TIPUND")).asString();
    ArticuloLineaDev = GlobalC().ConsultarCampo(ds.field(QStringLiteral("MATID")).asString(), QStringLiteral("MATERIAL"),
                                                QStringLiteral("CODIGO"), QStringLiteral("MATID"));
}

void TDatosF::TDDevVentasBeforePost(db::DataSet& ds)
{
    EjecutarRegla(QStringLiteral("DDevVentasBeforePost"), ds);
}

void TDatosF::TDDevVentasAfterPost(db::DataSet& ds)
{
    const docf::Documento& doc = docDevVenta();
    if (!docf::AplicarLinea(ds, doc, docf::FallaLinea::CancelarNavegador))
        return;
    GlobalC().GrabarLogAudi(QStringLiteral("Editar Artículo ") + patron::textoForma(doc.forma, QStringLiteral("EdArticulo")) +
                            QStringLiteral(" en Devolución en Venta No.") + prefijoNumeroDev());
    docf::RefrescarTotales(TDevVentas);
}

void TDatosF::TDDevVentasBeforeDelete(db::DataSet& ds)
{
    const docf::Documento& doc = docDevVenta();
    // A line of a posted return stays.
    if (docf::DocumentoAsentado(TDevVentas.field(QStringLiteral("KARDEXID")).asString(), true))
        docf::RechazoAsentado(doc, kDevAsentada, false, true);
    if (!dialogs::current().confirm(QStringLiteral("Eliminar Artículo de Devolución en Venta"))) {
        patron::enfocar(doc.forma);
        throw db::Abort();
    }
    SerialesLineaEliminada = docf::SerialesLinea(ds.field(QStringLiteral("DEKARDEXID")).asString());
    GlobalC().GrabarLogAudi(docf::AuditoriaBorrarArticulo(
        patron::textoForma(doc.forma, QStringLiteral("EdArticulo")), SerialesLineaEliminada, doc.etiqueta,
        TDevVentas.field(QStringLiteral("CODPREFIJO")).asString(), TDevVentas.field(QStringLiteral("NUMERO")).asString()));
    patron::enfocar(doc.forma);
}

void TDatosF::TDDevVentasAfterDelete(db::DataSet& ds)
{
    docf::AplicarLinea(ds, docDevVenta(), docf::FallaLinea::Estandar);
    docf::RefrescarTotales(TDevVentas);
    patron::actualizarForma(docDevVenta().forma, QStringLiteral("ActualizalockupDevVentas"));
}

void TDatosF::TDDevVentasCalcFields(db::DataSet& ds)
{
    try {
        if (!docf::VistaDetalle(docDevVenta()))
            return;
        const docf::DatosLinea* d = camposDevVentas_ ? camposDevVentas_->buscar(ds) : nullptr;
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
