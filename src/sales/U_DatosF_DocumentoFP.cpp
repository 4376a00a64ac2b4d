// Payment-form lines (DEKARDEXFP) of sales invoices, purchases and sales returns: one set of
// handlers, told once and varied by the document.
#include "sales/U_DatosF.h"

#include "sales/U_DatosFAux.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace {

struct ConfigFP {
    QString forma;
    QString navegadorFP;
    QString asentado;       // refusal of a posted document
    QString enDocumento;    // " en Venta No. "
    QString insertarEn;     // the insert audit's words before prefix and number
    bool blancoInsertar;    // a blank between prefix and number in the insert audit
    QString pregunta;
    QString eventoInsertar, eventoEditar;
    QString rutinaLinea;    // shows the current payment line
};

const ConfigFP& configFP(TDatosF::DocumentoFP tipo)
{
    static const ConfigFP venta{QStringLiteral("TVentas"),
                                QStringLiteral("DBNavigatorDe1"),
                                QStringLiteral("Factura asentada. No se puede modificar"),
                                QStringLiteral(" en Venta No. "),
                                QStringLiteral(" en Venta No. "),
                                true,
                                QStringLiteral("Eliminar Forma de Pago de la Venta"),
                                QStringLiteral("INS_FPFV"),
                                QStringLiteral("EDIT_FPFV"),
                                QStringLiteral("MostrarDatosFormaPago")};
    static const ConfigFP compra{QStringLiteral("TCompras"),
                                 QStringLiteral("DBNavigatorDe2"),
                                 QStringLiteral("Compra asentada. No se puede modificar"),
                                 QStringLiteral(" en Compra No. "),
                                 QStringLiteral(" en Copmra No. "),
                                 true,
                                 QStringLiteral("Eliminar Forma de Pago de la Compra"),
                                 QStringLiteral("INS_FPFC"),
                                 QStringLiteral("EDIT_FPFC"),
                                 QStringLiteral("Act_DCompraLookup2")};
    static const ConfigFP devolucion{QStringLiteral("TDevVentas"),
                                     QStringLiteral("DBNavigatorDe1"),
                                     QStringLiteral("Devolución asentada. No se puede modificar"),
                                     QStringLiteral(" en Devolución de Venta No. "),
                                     QStringLiteral(" en Devolución de Venta No. "),
                                     false,
                                     QStringLiteral("Eliminar Forma de Pago de la Devolución de Venta"),
                                     QString(),
                                     QString(),
                                     QStringLiteral("ActualizalockupFPDevVentas")};
    switch (tipo) {
    case TDatosF::DocumentoFP::Venta: return venta;
    case TDatosF::DocumentoFP::Compra: return compra;
    case TDatosF::DocumentoFP::DevVenta: break;
    }
    return devolucion;
}

db::DataSet& encabezadoFP(TDatosF::DocumentoFP tipo)
{
    TDatosF& f = DatosF();
    switch (tipo) {
    case TDatosF::DocumentoFP::Venta: return f.TVentas;
    case TDatosF::DocumentoFP::Compra: return f.TCompras;
    case TDatosF::DocumentoFP::DevVenta: break;
    }
    return f.TDevVentas;
}

db::DataSet& lineasFP(TDatosF::DocumentoFP tipo)
{
    TDatosF& f = DatosF();
    switch (tipo) {
    case TDatosF::DocumentoFP::Venta: return f.TDVentasFP;
    case TDatosF::DocumentoFP::Compra: return f.TDComprasFP;
    case TDatosF::DocumentoFP::DevVenta: break;
    }
    return f.TDDevVentasFP;
}

docf::Documento documentoFP(const ConfigFP& c)
{
    docf::Documento d;
    d.forma = c.forma;
    d.navegadorLineas = c.navegadorFP;
    return d;
}

QString prefijoNumero(db::DataSet& enc, bool blanco)
{
    return enc.field(QStringLiteral("CODPREFIJO")).asString() + (blanco ? QStringLiteral(" ") : QString()) +
           enc.field(QStringLiteral("NUMERO")).asString();
}

QString codigoDeFormaPago(db::DataSet& ds)
{
    return GlobalC().ConsultarCampo(ds.field(QStringLiteral("FORMAPAGOID")).asString(), QStringLiteral("FORMAPAGO"),
                                    QStringLiteral("CODIGO"), QStringLiteral("FORMAPAGOID"));
}

// The value typed: thousands separators "," dropped, "." the decimal point.
bool leerValorFP(const QString& texto, double* valor)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    *valor = t.toDouble(&ok);
    return ok;
}

// The invoice's VAT-exempt lines of capped goods, when the payment form loses the exemption: asked,
// and on Yes repriced with their item's VAT, the totals recomputed and the line's value set to the
// new net. False when nothing was repriced.
bool repreciarDiaSinIva(db::DataSet& ds, db::DataSet& enc, const QString& forma)
{
    db::Database& bd = DatosC().BDActual;
    const long long kardexid = enc.field(QStringLiteral("KARDEXID")).asInt64();
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT D.DEKARDEXID, D.PRECIOBASE, D.CANMAT, COALESCE(I.PORCIVA, 0) FROM DEKARDEX D "
                            "JOIN MATERIAL M ON M.MATID = D.MATID JOIN TIPOBIEN B ON B.TIPOBIENID = M.TIPOBIENID "
                            "LEFT JOIN TIPOIVA I ON I.TIPOIVAID = M.TIPOIVAID "
                            "WHERE D.KARDEXID = :K AND COALESCE(D.PORCIVA, 0) = 0 AND B.TOPEUVT > 0"));
    q.setParam(QStringLiteral("K"), kardexid);
    struct Linea {
        long long id;
        QVariant base;
        double canmat, tasa;
    };
    std::vector<Linea> lineas;
    for (q.open(); !q.eof(); q.next())
        lineas.push_back({q.field(0).asInt64(), q.field(1).value(), q.field(2).asFloat(), q.field(3).asFloat()});
    q.close();
    if (lineas.empty())
        return false;
    if (!dialogs::current().confirm(QStringLiteral(
            " Existen Productos Excentos de IVA y la Forma de Pago debe ser con Efectivo, Tarjetas Crédito o Débito.  "
            "Su Pago se Efectuará con una Forma de Pago Distinta a éstas y Perderá los Descuentos,  Desea Continuar? "))) {
        patron::enfocar(forma, QStringLiteral("EdFormaPago"));
        throw db::Abort();
    }
    const bool conIva = GlobalC().BanderaCargada(QStringLiteral("GPREINCIVA"));
    db::Query u(&bd);
    u.setSql(QStringLiteral("UPDATE DEKARDEX SET PORCIVA = :T, PRECIOIVA = :I, PRECIOLISTA = :L, PRECIOVTA = :L, "
                            "PRECIONETO = :L, PRECIOTASA = :L, PARCVTA = :P WHERE DEKARDEXID = :D"));
    for (const Linea& l : lineas) {
        const double base = l.base.toDouble();
        const double lista = l.base.isValid() ? (conIva ? TDatosFAux::Redondear(2, base * (1 + l.tasa / 100)) : base) : 0;
        u.setParam(QStringLiteral("T"), l.tasa);
        u.setParam(QStringLiteral("I"), TDatosFAux::Redondear(7, base * l.tasa / 100));
        u.setParam(QStringLiteral("L"), lista);
        u.setParam(QStringLiteral("P"), l.canmat * lista);
        u.setParam(QStringLiteral("D"), l.id);
        u.execute();
    }
    if (DatosF().TDVentas.isActive() && DatosF().TDVentas.changeCount() == 0)
        DatosF().TDVentas.refresh();
    // The header is refreshed once the payment line left its insert (a refresh now would drop it).
    DatosF().CalcularTotKdx(QString::number(kardexid), enc.field(QStringLiteral("CODCOMP")).asString(),
                            enc.field(QStringLiteral("RETFTE")).asFloat(), enc.field(QStringLiteral("RETIVA")).asFloat(),
                            enc.field(QStringLiteral("RETICA")).asFloat(), enc.field(QStringLiteral("RETCREE")).asFloat());
    q.reset();
    q.setSql(QStringLiteral("SELECT NETO FROM KARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.open();
    ds.field(QStringLiteral("VALOR")).setValue(q.eof() ? 0.0 : q.field(0).asFloat());
    return true;
}

} // namespace

void TDatosF::enlazarDocumentoFP()
{
    for (DocumentoFP tipo : {DocumentoFP::Venta, DocumentoFP::Compra, DocumentoFP::DevVenta}) {
        db::DataSet& ds = lineasFP(tipo);
        ds.setCommandText(QStringLiteral("DEKARDEXFP"));
        ds.setMaster(&encabezadoFP(tipo), QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
        ds.setIndexFieldNames(QStringLiteral("KARDEXID"));
        db::FieldDef llave;
        llave.name = QStringLiteral("DEKARDEXFPID");
        llave.type = db::FieldType::Integer;
        llave.key = true;
        ds.addField(llave);
        docf::CampoCalculado(ds, "codigo", db::FieldType::String, tipo == DocumentoFP::DevVenta ? 3 : 4);
        docf::CampoCalculado(ds, "descrip", db::FieldType::String, 40);
        docf::CampoCalculado(ds, "valorconv", db::FieldType::Float, 0);
        ds.beforePost = [this, tipo](db::DataSet& x) { LineaFPBeforePost(tipo, x); };
        ds.afterPost = [this, tipo](db::DataSet& x) { LineaFPAfterPost(tipo, x); };
        ds.beforeDelete = [this, tipo](db::DataSet& x) { LineaFPBeforeDelete(tipo, x); };
        ds.afterDelete = [this, tipo](db::DataSet& x) { LineaFPAfterDelete(tipo, x); };
        ds.onCalcFields = [this, tipo](db::DataSet& x) { LineaFPCalcFields(tipo, x); };
    }
}

void TDatosF::LineaFPBeforePost(DocumentoFP tipo, db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const ConfigFP& c = configFP(tipo);
    const docf::Documento doc = documentoFP(c);
    db::DataSet& enc = encabezadoFP(tipo);
    const bool venta = tipo == DocumentoFP::Venta;
    const bool compra = tipo == DocumentoFP::Compra;
    const QString kardexid = enc.field(QStringLiteral("KARDEXID")).asString();
    const QString& f = c.forma;

    // 1. Lines of a posted document stay as they are.
    if (docf::DocumentoAsentado(kardexid))
        docf::RechazoAsentado(doc, c.asentado, true, true);
    // 2-4. The payment form's code.
    const QString codigo = patron::textoForma(f, QStringLiteral("EdFormaPago"));
    const QString recortado = codigo.trimmed();
    if (recortado.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdFormaPago"), QStringLiteral("Debe Ingresar la Forma de Pago"));
    if (venta && !g.FormaPagoPermitida(recortado))
        docf::Rechazar(f, QStringLiteral("EdFormaPago"),
                       QStringLiteral("Forma de pago no valida, seleccione la forma de pago permitida por el usuario."));
    if (compra) {
        if (recortado.startsWith(QLatin1String("CIA")) || recortado == QLatin1String("CC") ||
            codigo == QLatin1String("CNC") || codigo == QLatin1String("CT"))
            docf::Rechazar(f, QStringLiteral("EdFormaPago"), QStringLiteral("Forma de Pago no Valida para Facturas de Compra"));
    } else if (recortado.startsWith(QLatin1String("CEA")) || codigo == QLatin1String("CND")) {
        docf::Rechazar(f, QStringLiteral("EdFormaPago"), QStringLiteral("Forma de Pago no Valida para Facturas de Venta"));
    }
    // 5-7. Value and third party typed.
    const QString textoValor = patron::textoForma(f, QStringLiteral("EdValor"));
    if (textoValor.trimmed().isEmpty())
        docf::Rechazar(f, QStringLiteral("EdValor"), QStringLiteral("Debe Ingresar el valor de la Forma de Pago"));
    double valor = 0;
    if (!leerValorFP(textoValor, &valor))
        docf::Rechazar(f, QStringLiteral("EdValor"), QStringLiteral("Valor inválido"));
    const QString nit = patron::textoForma(f, QStringLiteral("EdTerFP")).trimmed();
    if (nit.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdTerFP"), QStringLiteral("Debe ingresar el tercero de la forma de pago"));
    // 8. The payment form.
    db::Database& bd = DatosC().BDActual;
    db::Query fp(&bd);
    fp.setSql(QStringLiteral("SELECT FORMAPAGOID, TIPO, MONEDAEXT, CTAXPAGAR, BCOID FROM FORMAPAGO WHERE CODIGO = :C"));
    fp.setParam(QStringLiteral("C"), recortado);
    fp.open();
    if (fp.eof())
        docf::Rechazar(f, QStringLiteral("EdFormaPago"), QStringLiteral("Forma de Pago NO Existe!"));
    const long long formapagoid = fp.field(0).asInt64();
    const QString tipoFP = fp.field(1).asString().trimmed();
    const bool extranjera = fp.field(2).asString().trimmed() == QLatin1String("S");
    const bool porPagar = fp.field(3).asString().trimmed() == QLatin1String("S");
    const QString bcoid = fp.field(4).isNull() ? QString() : fp.field(4).asString();
    fp.close();
    ds.field(QStringLiteral("FORMAPAGOID")).setValue(formapagoid);

    if (venta) {
        // 9. Credit for a user who may not invoice on credit needs a supervisor.
        if (g.LeerVariable(QStringLiteral("GNOFACCRED") + g.NombreUsuario).trimmed() == QLatin1String("S") &&
            tipoFP == QLatin1String("2") && g.NombreUsuario != QLatin1String("ADMIN") &&
            !g.TienePermiso(QStringLiteral("ADM"), false)) {
            dialogs::current().warning(QStringLiteral("Forma de Pago ") + codigo +
                                       QStringLiteral(" No es permitida para el Usuario!!!"));
            const bool autorizado =
                g.AutorizarOperacion &&
                g.AutorizarOperacion(QStringLiteral("Autorizar Facturar con Forma de Pago a Credito"),
                                     QStringLiteral("Contraseña"), QStringLiteral("T"),
                                     QStringLiteral("Autorizar Facturar con Forma de Pago a Credito."));
            if (!autorizado) {
                patron::ponerTexto(f, QStringLiteral("EdFormaPago"), QString());
                patron::enfocar(f, QStringLiteral("EdFormaPago"));
                throw db::Abort();
            }
            g.GrabarLogAudi(QStringLiteral("Autorización para Facturar con Forma de Pago a Credito. "));
        }
        // 10. A credit note to cross: a posted one of this customer with balance.
        if (codigo == QLatin1String("CNC")) {
            const QString num = patron::textoForma(f, QStringLiteral("EdbNum")).trimmed();
            if (num.isEmpty())
                docf::Rechazar(f, QStringLiteral("EdbNum"), QStringLiteral("Seleccione el Documento"));
            db::Query q(&bd);
            q.setSql(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO WHERE TIPOIE = 'I' AND TERID = :T AND CODCOMP = 'NC' "
                                    "AND CODPREFIJO = :P AND NUMERO = :N AND FECHA <= :F AND SALDO <> 0 "
                                    "AND FECASENT IS NOT NULL AND SUCID = :S"));
            q.setParam(QStringLiteral("T"), enc.field(QStringLiteral("CLIENTE")).asInt64());
            q.setParam(QStringLiteral("P"), patron::textoForma(f, QStringLiteral("EdbCodpr")));
            q.setParam(QStringLiteral("N"), num);
            q.setParam(QStringLiteral("F"), enc.field(QStringLiteral("FECHA")).asDateTime());
            q.setParam(QStringLiteral("S"), g.SucursalActual);
            q.open();
            if (q.field(0).asInteger() == 0)
                docf::Rechazar(f, QStringLiteral("EdbNum"), QStringLiteral("Documento no valido o No correspondel al cliente"));
        }
    }

    // 11. Foreign currency: the rate of the document's date, added here when missing.
    if (extranjera) {
        const QDate dia = enc.field(QStringLiteral("FECHA")).asDate();
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT FACTORCONV FROM DEFPTASA WHERE FORMAPAGOID = :F AND FECHA >= :D AND FECHA < :D1"));
        q.setParam(QStringLiteral("F"), formapagoid);
        q.setParam(QStringLiteral("D"), QDateTime(dia, QTime(0, 0)));
        q.setParam(QStringLiteral("D1"), QDateTime(dia.addDays(1), QTime(0, 0)));
        q.open();
        double factor = 0;
        if (!q.eof()) {
            factor = q.field(0).asFloat();
            q.close();
        } else {
            q.close();
            const QString falta = QStringLiteral("Debe Ingresar la Tasa de Cambio a la Forma de Pago");
            if (!dialogs::current().confirm(
                    QStringLiteral("No existe tasa de cambio para la fecha de la factura. Desea agregarla?"), true))
                docf::Rechazar(f, QStringLiteral("EdFormaPago"), falta);
            const auto respuesta = dialogs::current().input(QStringLiteral("Agregar Tasa de Cambio"),
                                                            QStringLiteral("Digite la Tasa de Cambio"));
            const QString tasa = respuesta ? respuesta->trimmed() : QString();
            if (tasa.isEmpty())
                docf::Rechazar(f, QStringLiteral("EdFormaPago"), falta);
            bool ok = false;
            factor = tasa.toDouble(&ok);
            if (!ok)
                docf::Rechazar(f, QStringLiteral("EdFormaPago"), QStringLiteral("Factor de Conversión inválido"));
            db::Query ins(&bd);
            ins.setSql(QStringLiteral("INSERT INTO DEFPTASA (FORMAPAGOID, FECHA, FACTORCONV) VALUES (:F, :D, :T)"));
            ins.setParam(QStringLiteral("F"), formapagoid);
            ins.setParam(QStringLiteral("D"), QDateTime(dia, QTime(0, 0)));
            ins.setParam(QStringLiteral("T"), factor);
            ins.execute();
        }
        ds.field(QStringLiteral("FACTORCONV")).setValue(factor);
        ds.field(QStringLiteral("VALOR")).setValue(TDatosFAux::RedondearPar(factor * valor));
    } else {
        ds.field(QStringLiteral("VALOR")).setValue(valor);
    }

    // 12. The line's third party.
    const QString terid = g.ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (terid.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdTerFP"), QStringLiteral("Tercero No Existe!"));
    ds.field(QStringLiteral("TERID")).setValue(terid.toLongLong());

    // The driver of the purchase's cargo manifest pays it.
    if (compra && codigo == QLatin1String("CXP") &&
        g.LeerVariable(QStringLiteral("GMANMANICOMPRAS")).trimmed() == QLatin1String("S")) {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT M.CONDUCTOR FROM KARDEXSELF S JOIN MANIFIESTO M ON M.MANIFIESTOID = S.MANIFIID "
                                "WHERE S.KARDEXID = :K"));
        q.setParam(QStringLiteral("K"), kardexid.toLongLong());
        q.open();
        if (!q.eof() && q.field(0).asString() != terid)
            docf::Rechazar(f, QStringLiteral("EdTerFP"), QStringLiteral("Tercero No pertenece al manifiesto!"));
    }

    // 13. A payable payment form may not pay more than its account holds for the third party.
    if (venta && porPagar && g.LeerVariable(QStringLiteral("GVALIDASALDOCON")).trimmed() == QLatin1String("S")) {
        if (bcoid.isEmpty())
            docf::Rechazar(f, QStringLiteral("EdFormaPago"), QStringLiteral("Esta Forma De Pago No Tiene Banco!"));
        const QString tercero = !terid.isEmpty() ? terid : enc.field(QStringLiteral("CLIENTE")).asString();
        db::Query q(&bd);
        q.setSql(QStringLiteral(
            "SELECT SUM(CASE WHEN D.TIPOCD = 'D' THEN D.VALORTRA ELSE -D.VALORTRA END) FROM DEMOVI D "
            "JOIN MOVI M ON M.MOVID = D.MOVID JOIN BANCO B ON B.PUCID = D.PUCID "
            "WHERE B.BCOID = :B AND D.TERID = :T AND M.SUCID = :S AND M.FECASENT IS NOT NULL"));
        q.setParam(QStringLiteral("B"), bcoid.toLongLong());
        q.setParam(QStringLiteral("T"), tercero.toLongLong());
        q.setParam(QStringLiteral("S"), g.SucursalActual);
        q.open();
        const double saldo = q.field(0).asFloat();
        q.close();
        if (saldo > 0)
            docf::Rechazar(f, QStringLiteral("EdFormaPago"), QStringLiteral("Cuenta no tiene saldo!!!"));
        if (valor > -saldo)
            docf::Rechazar(f, QStringLiteral("EdFormaPago"),
                           QStringLiteral("El Saldo de la Forma de Pago Es Inferior Al Valor A Pagar!"));
    }

    // 14. On the VAT-exempt day exempt goods are only exempt when paid in cash or by card.
    bool repreciadas = false;
    if (venta) {
        const TGlobalC::ValorCargado dia = g.Cargado(QStringLiteral("GFECEXCENTOIVA"));
        const QDate diaSinIva =
            dia.fecha.isValid() ? dia.fecha : QDate::fromString(dia.texto.trimmed(), QStringLiteral("d/M/yyyy"));
        const QDate fechaFactura = enc.field(QStringLiteral("FECHA")).asDate();
        if (diaSinIva.isValid() && diaSinIva == QDate::currentDate() && fechaFactura == diaSinIva &&
            tipoFP != QLatin1String("1") && tipoFP != QLatin1String("3"))
            repreciadas = repreciarDiaSinIva(ds, enc, f);
    }

    // 15. A new line is written here; 16. an edited one is cleaned and posted.
    if (ds.state() != db::DataSetState::Insert) {
        g.LimpiarCamposTexto(ds);
        return;
    }
    const QString auditoria = QStringLiteral("Insertar Forma de Pago ") + recortado + c.insertarEn +
                              prefijoNumero(enc, c.blancoInsertar);
    const QString id = docf::InsertarLinea(ds, QStringLiteral("DEKARDEXFP"), QStringLiteral("DEKARDEXFPID"));
    if (!id.isEmpty()) {
        g.GrabarLogAudi(auditoria);
        patron::actualizarForma(f, c.rutinaLinea);
        patron::actualizarForma(f, QStringLiteral("MostrarTotalFP"));
        if (!c.eventoInsertar.isEmpty()) {
            g.ParametroEvento1 = kardexid;
            g.ParametroEvento2 = id;
            if (g.EjecutarEvento(c.eventoInsertar)) {
                patron::actualizarForma(f, QStringLiteral("MostrarTotalFP"));
                ds.refresh();
                ds.locate(QStringLiteral("DEKARDEXFPID"), id.toLongLong());
                patron::actualizarForma(f, c.rutinaLinea);
            }
        }
    }
    if (repreciadas) {
        if (enc.state() == db::DataSetState::Browse && enc.changeCount() == 0)
            enc.refresh();
        patron::actualizarForma(f, QStringLiteral("MostrarDif"));
    }
    throw db::Abort();
}

void TDatosF::LineaFPAfterPost(DocumentoFP tipo, db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const ConfigFP& c = configFP(tipo);
    db::DataSet& enc = encabezadoFP(tipo);
    const QString id = ds.field(QStringLiteral("DEKARDEXFPID")).asString();
    const QString codigo = codigoDeFormaPago(ds);
    if (!docf::AplicarLinea(ds, documentoFP(c), docf::FallaLinea::CancelarNavegador, c.navegadorFP))
        return;
    g.GrabarLogAudi(QStringLiteral("Editar Forma de Pago ") + codigo + c.enDocumento + prefijoNumero(enc, false));
    patron::actualizarForma(c.forma, QStringLiteral("MostrarTotalFP"));
    if (c.eventoEditar.isEmpty())
        return;
    g.ParametroEvento1 = enc.field(QStringLiteral("KARDEXID")).asString();
    g.ParametroEvento2 = id;
    if (g.EjecutarEvento(c.eventoEditar)) {
        patron::actualizarForma(c.forma, QStringLiteral("MostrarTotalFP"));
        ds.refresh();
        patron::actualizarForma(c.forma, c.rutinaLinea);
    }
}

void TDatosF::LineaFPBeforeDelete(DocumentoFP tipo, db::DataSet& ds)
{
    const ConfigFP& c = configFP(tipo);
    db::DataSet& enc = encabezadoFP(tipo);
    // A payment line of a posted document is never deleted through the module.
    if (docf::DocumentoAsentado(enc.field(QStringLiteral("KARDEXID")).asString()))
        docf::RechazoAsentado(documentoFP(c), c.asentado, false, true);
    if (!dialogs::current().confirm(c.pregunta)) {
        patron::enfocar(c.forma);
        throw db::Abort();
    }
    GlobalC().GrabarLogAudi(QStringLiteral("Borrar Forma de Pago ") + codigoDeFormaPago(ds) + c.enDocumento +
                            prefijoNumero(enc, false));
    patron::enfocar(c.forma);
}

void TDatosF::LineaFPAfterDelete(DocumentoFP tipo, db::DataSet& ds)
{
    const ConfigFP& c = configFP(tipo);
    docf::AplicarLinea(ds, documentoFP(c), docf::FallaLinea::Estandar);
    patron::actualizarForma(c.forma, QStringLiteral("MostrarTotalFP"));
}

void TDatosF::LineaFPCalcFields(DocumentoFP tipo, db::DataSet& ds)
{
    try {
        if (!docf::VistaDetalle(documentoFP(configFP(tipo))) || ds.field(QStringLiteral("FORMAPAGOID")).isNull())
            return;
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT CODIGO, DESCRIP FROM FORMAPAGO WHERE FORMAPAGOID = :F"));
        q.setParam(QStringLiteral("F"), ds.field(QStringLiteral("FORMAPAGOID")).asInt64());
        q.open();
        if (!q.eof()) {
            ds.field(QStringLiteral("codigo")).setValue(q.field(0).asString());
            ds.field(QStringLiteral("descrip")).setValue(q.field(1).asString());
        }
        const double valor = ds.field(QStringLiteral("VALOR")).asFloat();
        const double factor = ds.field(QStringLiteral("FACTORCONV")).asFloat();
        ds.field(QStringLiteral("valorconv")).setValue(factor != 0 ? TDatosFAux::RedondearPar(valor / factor) : valor);
    } catch (...) {
    }
}
