// Outgoing remissions (TRemSalida, TDRemSalida), and the line handlers that remissions, sales
// orders and quotes share.
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_DocVentas.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <memory>

namespace docventas {

QString CodigoArticulo(const QString& matid)
{
    if (matid.trimmed().isEmpty())
        return QString();
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT CODIGO FROM MATERIAL WHERE MATID = :M"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

void EnlazarLineas(const Lineas& descriptor, std::unique_ptr<docf::CamposLinea>& campos)
{
    // The lambdas share the descriptor: it lives as long as the dataset's handlers.
    const auto p = std::make_shared<const Lineas>(descriptor);
    const Lineas& l = *p;
    db::DataSet& ds = *l.lineas;
    ds.setCommandText(QStringLiteral("DEKARDEX"));
    ds.setMaster(l.encabezado, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
    ds.setIndexFieldNames(QStringLiteral("KARDEXID"));
    docf::CampoCalculado(ds, "codarticulo", db::FieldType::String, 25);
    docf::CampoCalculado(ds, "Nomarticulo", db::FieldType::String, 250);
    docf::CampoCalculado(ds, "Codbodega", db::FieldType::String, 6);
    docf::CampoCalculado(ds, "Nomunidad", db::FieldType::String, 3);
    if (l.tallaColor) {
        docf::CampoCalculado(ds, "destalla", db::FieldType::String, 20);
        docf::CampoCalculado(ds, "descolor", db::FieldType::String, 20);
        docf::CampoCalculado(ds, "codbarra", db::FieldType::String, 15);
    }
    campos = std::make_unique<docf::CamposLinea>(ds);
    docf::CamposLinea* c = campos.get();
    ds.onNewRecord = [p](db::DataSet& d) { NuevaLinea(*p, d); };
    ds.beforeEdit = [](db::DataSet& d) { EditarLinea(d); };
    ds.beforePost = [p](db::DataSet& d) { DatosF().EjecutarRegla(p->regla, d); };
    ds.afterPost = [p](db::DataSet& d) { LineaDespuesDeGrabar(*p, d); };
    ds.beforeDelete = [p](db::DataSet& d) { LineaAntesDeEliminar(*p, d); };
    ds.afterDelete = [p](db::DataSet& d) { LineaDespuesDeEliminar(*p, d); };
    ds.onCalcFields = [p, c](db::DataSet& d) { CamposLinea(*p, c, d); };
}

void NuevaLinea(const Lineas& l, db::DataSet& ds)
{
    if (!l.prioridad.isEmpty())
        ds.field(QStringLiteral("PRIORIDAD")).setValue(l.prioridad);
    ds.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
    if (l.cantidadUno)
        ds.field(QStringLiteral("CANLISTA")).setValue(1);
    for (const char* c : {"PRECIOLISTA", "PRECIOEXCENTO", "PRECIOICONSUMO", "PRECIOBASE", "PRECIOIVA", "DESCUENTO",
                          "REMTOTFAC", "DAJUSTEBASE"})
        ds.field(QString::fromLatin1(c)).setValue(0);
}

void EditarLinea(db::DataSet& ds)
{
    TDatosF& f = DatosF();
    f.TipoUnidadLineaDev = ds.field(QStringLiteral("TIPUND")).asString();
    f.ArticuloLineaDev = CodigoArticulo(ds.field(QStringLiteral("MATID")).asString());
}

void LineaDespuesDeGrabar(const Lineas& l, db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    db::DataSet& enc = *l.encabezado;
    const QString dekardexid = ds.field(QStringLiteral("DEKARDEXID")).asString();
    if (docf::AplicarLinea(ds, l.doc, docf::FallaLinea::CancelarNavegador)) {
        g.GrabarLogAudi(l.auditoriaEditar(patron::textoForma(l.doc.forma, QStringLiteral("EdArticulo"))) +
                        enc.field(QStringLiteral("CODPREFIJO")).asString() + enc.field(QStringLiteral("NUMERO")).asString());
        docf::RefrescarTotales(enc);
    }
    g.ParametroEvento1 = enc.field(QStringLiteral("KARDEXID")).asString();
    g.ParametroEvento2 = dekardexid;
    if (g.EjecutarEvento(l.eventoLinea)) {
        ds.refresh();
        if (l.volverALinea) {
            ds.locate(QStringLiteral("DEKARDEXID"), dekardexid.toLongLong());
            if (enc.state() == db::DataSetState::Browse && enc.changeCount() == 0)
                enc.refresh();
        }
    }
}

void LineaAntesDeEliminar(const Lineas& l, db::DataSet& ds)
{
    if (!dialogs::current().confirm(l.preguntaEliminar)) {
        patron::enfocar(l.doc.forma);
        throw db::Abort();
    }
    db::DataSet& enc = *l.encabezado;
    DatosF().SerialesLineaEliminada = docf::SerialesLinea(ds.field(QStringLiteral("DEKARDEXID")).asString());
    GlobalC().GrabarLogAudi(docf::AuditoriaBorrarArticulo(
        patron::textoForma(l.doc.forma, QStringLiteral("EdArticulo")), DatosF().SerialesLineaEliminada, l.doc.etiqueta,
        enc.field(QStringLiteral("CODPREFIJO")).asString(), enc.field(QStringLiteral("NUMERO")).asString()));
    patron::enfocar(l.doc.forma);
}

void LineaDespuesDeEliminar(const Lineas& l, db::DataSet& ds)
{
    docf::AplicarLinea(ds, l.doc, docf::FallaLinea::Estandar);
    docf::RefrescarTotales(*l.encabezado);
}

void CamposLinea(const Lineas& l, docf::CamposLinea* campos, db::DataSet& ds)
{
    try {
        if (!docf::VistaDetalle(l.doc))
            return;
        const docf::DatosLinea* d = campos ? campos->buscar(ds) : nullptr;
        if (!d)
            return;
        ds.field(QStringLiteral("codarticulo")).setValue(d->codigo);
        ds.field(QStringLiteral("Nomarticulo")).setValue(d->descrip);
        ds.field(QStringLiteral("Codbodega")).setValue(d->codbodega);
        const bool detal = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
        ds.field(QStringLiteral("Nomunidad")).setValue((detal ? d->unidad : d->unimay).left(3));
        if (l.tallaColor && d->tipserial == QLatin1String("T")) {
            ds.field(QStringLiteral("codbarra")).setValue(d->codbarra);
            ds.field(QStringLiteral("destalla")).setValue(d->destalla);
            ds.field(QStringLiteral("descolor")).setValue(d->descolor);
        }
    } catch (...) {
    }
}

void EliminarEncabezado(db::DataSet& ds, const docf::Documento& doc, const QString& pregunta, const QString& auditoria,
                        const QString& objeto)
{
    docf::Eliminacion e;
    e.pregunta = pregunta;
    e.auditoria = auditoria;
    e.objeto = objeto;
    e.devuelveNumero = false;
    if (docf::EliminarDocumento(ds, e).confirmado) {
        patron::presionarNavegador(doc.forma, doc.navegador, QStringLiteral("Refresh"));
        if (ds.isActive() && ds.changeCount() == 0)
            ds.refresh();
    }
    patron::enfocar(doc.forma);
    throw db::Abort();
}

// ------------------------------------------------------------------ remissions

const docf::Documento& DocRemision()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TRemSalida");
        x.etiqueta = QStringLiteral("Remisión de Salida");
        return x;
    }();
    return d;
}

} // namespace docventas

namespace {

docventas::Lineas lineasRemision(TDatosF& f)
{
    return [&f] {
        docventas::Lineas x;
        x.doc = docventas::DocRemision();
        x.encabezado = &f.TRemSalida;
        x.lineas = &f.TDRemSalida;
        x.regla = QStringLiteral("DRemSalidaBeforePost");
        x.eventoLinea = QStringLiteral("EDIT_DEREMSAL");
        x.prioridad = QStringLiteral("6");
        x.preguntaEliminar = QStringLiteral("Eliminar Artículo de la Remisión de Salida");
        x.auditoriaEditar = [](const QString& articulo) {
            return QStringLiteral("Editar Artículo ") + articulo + QStringLiteral(" en Remisión de Salida No.");
        };
        return x;
    }();
}

} // namespace

void TDatosF::enlazarDocumentosVenta()
{
    TRemSalida.setUpdateTable(QStringLiteral("KARDEX"));
    TRemSalida.onNewRecord = [this](db::DataSet& ds) { TRemSalidaNewRecord(ds); };
    TRemSalida.beforeEdit = [this](db::DataSet& ds) { TRemSalidaBeforeEdit(ds); };
    TRemSalida.beforePost = [this](db::DataSet& ds) { TRemSalidaBeforePost(ds); };
    TRemSalida.afterPost = [this](db::DataSet& ds) { TRemSalidaAfterPost(ds); };
    TRemSalida.beforeDelete = [this](db::DataSet& ds) { TRemSalidaBeforeDelete(ds); };
    TRemSalida.afterScroll = [this](db::DataSet& ds) { TRemSalidaAfterScroll(ds); };
    definirCamposLineas(TDRemSalida);
    TDRemSalida.beforeInsert = [this](db::DataSet& ds) { TDRemSalidaBeforeInsert(ds); };
    docventas::EnlazarLineas(lineasRemision(*this), camposRemSalida_);
    enlazarPedidosCotizaciones();
}

void TDatosF::TRemSalidaNewRecord(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    docf::ValoresNuevos v;
    v.codcomp = QStringLiteral("RS");
    v.prefijoPredeterminado = g.TextoCargado(QStringLiteral("GPREFIJORS"));
    v.ceros = {QStringLiteral("TOTAL"),      QStringLiteral("RETFTE"),  QStringLiteral("RETIVA"), QStringLiteral("RETICA"),
               QStringLiteral("AJUSTEIVA"),  QStringLiteral("AJUSTENETO"), QStringLiteral("VRRCREE"), QStringLiteral("RETCREE")};
    v.restablecerForma = true;
    v.cajasCero = {QStringLiteral("EdNitTer")};
    v.etiquetas = {QStringLiteral("lblNomTer"), QStringLiteral("lblNomTer2"), QStringLiteral("lbldespachar"),
                   QStringLiteral("lblnombanco"), QStringLiteral("EdNitTer2"), QStringLiteral("EdDespachar")};
    docf::NuevoEncabezado(ds, docventas::DocRemision(), v);
    patron::ponerTexto(docventas::DocRemision().forma, QStringLiteral("EdBanco"), g.TextoCargado(QStringLiteral("GBANCOCON")));
}

void TDatosF::TRemSalidaBeforeEdit(db::DataSet& ds)
{
    docf::GuardiaEdicion(ds, docventas::DocRemision(), QStringLiteral("TRemSalida"),
                         {QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"),
                          QStringLiteral("VENDEDOR"), QStringLiteral("DESPACHAR_A")});
}

void TDatosF::TRemSalidaBeforePost(db::DataSet& ds)
{
    EjecutarRegla(QStringLiteral("RemSalidaBeforePost"), ds);
}

void TDatosF::TRemSalidaAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    g.ActualizarRegistro(ds);
    if (g.BanderaCargada(QStringLiteral("GALMACENADORA")) && MostrarDatosAlmRS)
        MostrarDatosAlmRS();
    g.ParametroEvento1 = ds.field(QStringLiteral("KARDEXID")).asString();
    if (g.EjecutarEvento(QStringLiteral("EDIT_REMSAL")) && TDRemSalida.isActive())
        TDRemSalida.refresh();
}

void TDatosF::TRemSalidaBeforeDelete(db::DataSet& ds)
{
    docventas::EliminarEncabezado(ds, docventas::DocRemision(), QStringLiteral("Eliminar Remisión de Salida"),
                       QStringLiteral("Borrar Remisión de Salida No. "), QStringLiteral("la factura: "));
}

void TDatosF::TRemSalidaAfterScroll(db::DataSet&)
{
    docf::EnfocarGrilla(docventas::DocRemision());
}

void TDatosF::TDRemSalidaBeforeInsert(db::DataSet&)
{
    const QString texto = GlobalC().LeerVariable(QStringLiteral("GFV_RENREM")).trimmed();
    if (texto.isEmpty())
        return;
    bool entero = false;
    const long long limite = texto.toLongLong(&entero);
    if (!entero) {
        dialogs::current().warning(QStringLiteral("Los Renglones por Remisión (") + texto +
                                   QStringLiteral(") no son un número entero. Corrija la configuración de Facturación."));
        throw db::Abort();
    }
    if (limite <= 0)
        return;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), TRemSalida.field(QStringLiteral("KARDEXID")).asInt64());
    q.open();
    if (q.field(0).asInt64() < limite)
        return;
    dialogs::current().warning(QStringLiteral("No puede insertar más artículos porque sobrepasa el límite permitido de items."));
    throw db::Abort();
}
