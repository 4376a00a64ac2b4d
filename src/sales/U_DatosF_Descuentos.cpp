// Discount and withholding-concept lines (DEKARDEXDTO) of purchases, sales invoices, purchase
// returns and sales returns: one rule, with what each document kind does differently.
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

struct ConfigDto {
    docf::Documento doc;
    const char* kind;           // "FC", "DC" in audit lines; empty when the kind writes none
    const char* asentada;       // posted-document message
    bool asentadoEnBase;        // posted read from the database (else from the header dataset)
    const char* porcentaje;     // message of a missing withholding percentage
    const char* lado;           // concept side required
    const char* ladoMensaje;
    bool tipoDeCuenta;          // withholding type of the concept's value account (else of the concept)
    const char* tipos;          // letters accepted
    const char* tipoMensaje;
    bool tercero;               // the third party the withholding is owed to
    const char* rutina;         // display routine after an insert
    const char* editar;         // audit after an applied edit ("" none)
    const char* borrar;         // audit of a delete ("" none)
    const char* campoConcepto;  // calculated description field
};

const ConfigDto& configDto(TDatosF::DocumentoDto tipo)
{
    auto hacer = [](const char* forma, const char* navegador) {
        docf::Documento d;
        d.forma = QString::fromLatin1(forma);
        d.navegadorLineas = QString::fromLatin1(navegador);
        return d;
    };
    static const ConfigDto compra{hacer("TCompras", "DBNavigatorDe1"), "FC", "Compra asentada. No se puede modificar",
                                  true, "Debe asignar porcentaje de la Retención !", "I",
                                  "El Concepto debe ser tipo Ingreso", true, "RICVOEB",
                                  "La cuenta del concepto no es tipo Retención !!", true, "ActualizalockupDtoCompras",
                                  "Editar Retencion en Compra No.", "Borrar Retención en Compra No. ", "concepto"};
    static const ConfigDto venta{hacer("TVentas", "DBNavigatorDe2"), "", "Factura asentada. No se puede modificar",
                                 true, "Debe asignar porcentaje de la Retención !", "E",
                                 "El Concepto debe ser tipo Egreso", false, "RICEBFAU",
                                 "El concepto no es de tipo Retención !!", false, "MostrarConceptoDto", "", "",
                                 "CONCEPTO"};
    static const ConfigDto devCompra{hacer("TDevolucionesCompras", "DBNavigatorDe1"), "DC",
                                     "Devolución asentada. No se puede modificar", false,
                                     "Debe asignar porcentaje de la Retencion !", "I", "El Concepto debe ser tipo Ingreso",
                                     true, "RICVOEB", "La cuenta del concepto no es tipo Retención !!", false,
                                     "ActualizalockupDtoDevCompras", "Editar Retencion en Devolución en Compra No.",
                                     "Borrar Retención en Dev. en Compra No. ", "concepto"};
    static const ConfigDto devVenta{hacer("TDevVentas", "DBNavigatorDe2"), "", "Factura asentada. No se puede modificar",
                                    false, "Debe asignar porcentaje de la Retención !", "E",
                                    "El Concepto debe ser tipo Egreso", false, "RICEBFAU",
                                    "El concepto no es de tipo Retención !!", false, "ActualizalockupDtoDevVentas", "",
                                    "", "CONCEPTO"};
    switch (tipo) {
    case TDatosF::DocumentoDto::Compra: return compra;
    case TDatosF::DocumentoDto::Venta: return venta;
    case TDatosF::DocumentoDto::DevCompra: return devCompra;
    case TDatosF::DocumentoDto::DevVenta: break;
    }
    return devVenta;
}

QString codigoPrefijoNumero(db::DataSet& enc)
{
    return enc.field(QStringLiteral("CODPREFIJO")).asString() + enc.field(QStringLiteral("NUMERO")).asString();
}

} // namespace

db::DataSet& TDatosF::encabezadoDto(DocumentoDto tipo)
{
    switch (tipo) {
    case DocumentoDto::Compra: return TCompras;
    case DocumentoDto::Venta: return TVentas;
    case DocumentoDto::DevCompra: return TDevCompras;
    case DocumentoDto::DevVenta: break;
    }
    return TDevVentas;
}

void TDatosF::enlazarDescuentos()
{
    const std::pair<db::DataSet*, DocumentoDto> miembros[] = {{&TDComprasDto, DocumentoDto::Compra},
                                                              {&TDVentasDto, DocumentoDto::Venta},
                                                              {&TDDevComprasDto, DocumentoDto::DevCompra},
                                                              {&TDDevVentasDto, DocumentoDto::DevVenta}};
    for (const auto& [ds, tipo] : miembros) {
        db::FieldDef llave;
        llave.name = QStringLiteral("DEKARDEXDTOID");
        llave.type = db::FieldType::Integer;
        llave.key = true;
        ds->addField(llave);
        ds->setCommandText(QStringLiteral("DEKARDEXDTO"));
        ds->setMaster(&encabezadoDto(tipo), QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
        ds->setIndexFieldNames(QStringLiteral("KARDEXID"));
        docf::CampoCalculado(*ds, configDto(tipo).campoConcepto, db::FieldType::String, 40);
        const DocumentoDto t = tipo;
        ds->beforePost = [this, t](db::DataSet& d) { LineaDtoBeforePost(t, d); };
        ds->afterPost = [this, t](db::DataSet& d) { LineaDtoAfterPost(t, d); };
        ds->beforeDelete = [this, t](db::DataSet& d) { LineaDtoBeforeDelete(t, d); };
        ds->afterDelete = [this, t](db::DataSet& d) { LineaDtoAfterDelete(t, d); };
        ds->onCalcFields = [this, t](db::DataSet& d) { LineaDtoCalcFields(t, d); };
    }
}

// A line of a posted document is neither saved nor deleted.
void TDatosF::rechazarDtoAsentado(DocumentoDto tipo)
{
    const ConfigDto& c = configDto(tipo);
    db::DataSet& enc = encabezadoDto(tipo);
    const bool asentado = c.asentadoEnBase ? docf::DocumentoAsentado(enc.field(QStringLiteral("KARDEXID")).asString())
                                           : !enc.field(QStringLiteral("FECASENTAD")).isNull();
    if (asentado)
        docf::RechazoAsentado(c.doc, QString::fromUtf8(c.asentada), true, true);
}

void TDatosF::LineaDtoBeforePost(DocumentoDto tipo, db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const ConfigDto& c = configDto(tipo);
    const QString& f = c.doc.forma;
    const QString cajaConcepto = c.doc.navegadorLineas == QLatin1String("DBNavigatorDe1") ? QStringLiteral("EdCampo1De1")
                                                                                          : QStringLiteral("EdCampo1De2");
    rechazarDtoAsentado(tipo);
    const QString codigo = patron::textoForma(f, cajaConcepto).trimmed();
    if (codigo.isEmpty())
        docf::Rechazar(f, cajaConcepto, QStringLiteral("Debe asignar un Concepto al Item"));
    if (ds.field(QStringLiteral("VALORDTO")).asFloat() < 0)
        docf::Rechazar(f, QStringLiteral("DBvalordto"), QStringLiteral("El valor al concepto debe ser >= 0"));
    if (ds.field(QStringLiteral("BASERETD")).asFloat() == 0)
        docf::Rechazar(f, QStringLiteral("DBBaseret"), QStringLiteral("Debe asignar la Base de la Retención !!"));
    if (ds.field(QStringLiteral("PORCRETD")).asFloat() == 0)
        docf::Rechazar(f, QStringLiteral("DBPorcRet"), QString::fromUtf8(c.porcentaje));

    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT C.CONCID, C.TIPOIE, C.RETTIPO, P.RETTIPO FROM CONCEPTO C "
                            "LEFT JOIN PLANCUENTAS P ON P.PUCID = C.CTAVAL WHERE C.CODIGO = :C"));
    q.setParam(QStringLiteral("C"), codigo);
    q.open();
    if (q.eof())
        docf::Rechazar(f, cajaConcepto, QStringLiteral("Concepto NO EXISTE!!!"));
    ds.field(QStringLiteral("CONCID")).setValue(q.field(0).asInt64());
    const QString lado = q.field(1).asString().trimmed();
    const QString retencion = q.field(c.tipoDeCuenta ? 3 : 2).asString().trimmed();
    q.close();
    if (c.tercero) {
        const QString nit = patron::textoForma(f, QStringLiteral("EdTerRete")).trimmed();
        if (nit.isEmpty()) {
            ds.field(QStringLiteral("TERID")).clear();
        } else {
            const QString terid = g.ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
            if (terid.isEmpty())
                docf::Rechazar(f, QStringLiteral("EdTerRete"), QStringLiteral("¡Tercero NO EXISTE!"));
            ds.field(QStringLiteral("TERID")).setValue(terid.toLongLong());
        }
    }
    if (lado != QLatin1String(c.lado))
        docf::Rechazar(f, cajaConcepto, QString::fromUtf8(c.ladoMensaje));
    if (retencion.size() != 1 || !QString::fromLatin1(c.tipos).contains(retencion))
        docf::Rechazar(f, cajaConcepto, QString::fromUtf8(c.tipoMensaje));

    if (ds.state() != db::DataSetState::Insert) {
        g.LimpiarCamposTexto(ds);
        return;
    }
    const QString concid = ds.field(QStringLiteral("CONCID")).asString();
    db::DataSet& enc = encabezadoDto(tipo);
    if (g.InsertarRegistro(ds, 0)) {
        if (*c.kind)
            g.GrabarLogAudi(QStringLiteral("Insertar concepto de Retención : ") +
                            g.ConsultarCampo(concid, QStringLiteral("CONCEPTO"), QStringLiteral("DESCRIP"), QStringLiteral("CONCID")) +
                            QStringLiteral(" en ") + QLatin1String(c.kind) + QLatin1Char(' ') +
                            enc.field(QStringLiteral("CODPREFIJO")).asString() + QLatin1Char(' ') +
                            enc.field(QStringLiteral("NUMERO")).asString());
        docf::RefrescarTotales(enc);
        patron::actualizarForma(f, QString::fromLatin1(c.rutina));
    }
    throw db::Abort();
}

void TDatosF::LineaDtoAfterPost(DocumentoDto tipo, db::DataSet& ds)
{
    const ConfigDto& c = configDto(tipo);
    if (!docf::AplicarLinea(ds, c.doc, docf::FallaLinea::CancelarNavegador))
        return;
    db::DataSet& enc = encabezadoDto(tipo);
    if (*c.editar)
        GlobalC().GrabarLogAudi(QString::fromUtf8(c.editar) + codigoPrefijoNumero(enc));
    docf::RefrescarTotales(enc);
}

void TDatosF::LineaDtoBeforeDelete(DocumentoDto tipo, db::DataSet&)
{
    const ConfigDto& c = configDto(tipo);
    // Deleting a line changes a posted document as much as saving one.
    rechazarDtoAsentado(tipo);
    const bool si = dialogs::current().confirm(QStringLiteral("Eliminar  Retención "));
    if (si && *c.borrar)
        GlobalC().GrabarLogAudi(QString::fromUtf8(c.borrar) + codigoPrefijoNumero(encabezadoDto(tipo)));
    patron::enfocar(c.doc.forma);
    if (!si)
        throw db::Abort();
}

void TDatosF::LineaDtoAfterDelete(DocumentoDto tipo, db::DataSet& ds)
{
    docf::AplicarLinea(ds, configDto(tipo).doc, docf::FallaLinea::Estandar);
    docf::RefrescarTotales(encabezadoDto(tipo));
}

void TDatosF::LineaDtoCalcFields(DocumentoDto tipo, db::DataSet& ds)
{
    try {
        const ConfigDto& c = configDto(tipo);
        if (!docf::VistaDetalle(c.doc) || ds.field(QStringLiteral("CONCID")).isNull())
            return;
        db::Query& q = DatosC().QConsulTemp;
        q.reset();
        q.setSql(QStringLiteral("SELECT DESCRIP FROM CONCEPTO WHERE CONCID = :C"));
        q.setParam(QStringLiteral("C"), ds.field(QStringLiteral("CONCID")).asInt64());
        q.open();
        if (!q.eof())
            ds.field(QString::fromLatin1(c.campoConcepto)).setValue(q.field(0).asString());
        q.reset();
    } catch (...) {
    }
}
