#include "sales/U_DatosFAux_Ventas.h"
#include "sales/U_DatosFAux.h"
#include "sales/U_DatosFAux_Copia.h"

#include "dialogs/Dialogs.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Query.h"

#include <QDateTime>
#include <QHash>
#include <QVariant>

namespace TDatosFAux {

namespace {

const QString kVediForma = QStringLiteral("TVentas");

// A stored value as the audit shows it: dates as day/month/year, numbers without trailing zeros.
QString vediTexto(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.metaType().id() == QMetaType::QDateTime) {
        const QDateTime t = v.toDateTime();
        return t.time() == QTime(0, 0) ? t.date().toString(QStringLiteral("dd/MM/yyyy"))
                                       : t.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Keeps one column of the invoice's extension row in step: updated when the row exists, else inserted.
void vediEnPaso(const QString& kardexid, const QString& columna, const QVariant& valor)
{
    DatosC().BDActual.execute(
        QStringLiteral("UPDATE OR INSERT INTO KARDEXSELF (KARDEXID, %1) VALUES (?, ?) MATCHING (KARDEXID)").arg(columna),
        {kardexid.toLongLong(), valor});
}

bool vediTieneLineas(const QString& kardexid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FIRST 1 DEKARDEXID FROM DEKARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid.toLongLong());
    q.open();
    return !q.eof();
}

} // namespace

void EditarEncabezadoVenta(db::DataSet& ds, const EncabezadoVenta& e)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();

    if (patron::formaVisible(kVediForma, QStringLiteral("PnContrato"))) {
        vediEnPaso(kardexid, QStringLiteral("CONTRATOHOS"), e.contrato);
        patron::actualizarForma(kVediForma, QStringLiteral("MostrarDatosEncabezado"));
    }
    if (patron::formaVisible(kVediForma, QStringLiteral("pnPedido")) && !e.pedido.isEmpty())
        vediEnPaso(kardexid, QStringLiteral("PEDIDO"), e.pedido);
    if (g.BanderaCargada(QStringLiteral("GALMACENADORA")) && !e.pases.isEmpty())
        bd.execute(QStringLiteral("UPDATE OR INSERT INTO KARDEXALM (KARDEXID, PASESALID) VALUES (?, ?) MATCHING (KARDEXID)"),
                   {kardexid.toLongLong(), e.pases});
    const QVariant nroFactura = e.nroFactura.isEmpty() ? QVariant() : QVariant(e.nroFactura);
    if (!e.factId.isEmpty()) {
        bd.execute(QStringLiteral("UPDATE OR INSERT INTO KARDEXSELF (KARDEXID, FACTID, NROFACTDEV) VALUES (?, ?, ?) "
                                  "MATCHING (KARDEXID)"),
                   {kardexid.toLongLong(), e.factId.toLongLong(), nroFactura});
    } else {
        bd.execute(QStringLiteral("UPDATE KARDEXSELF SET FACTID = NULL, NROFACTDEV = ? WHERE KARDEXID = ?"),
                   {nroFactura, kardexid.toLongLong()});
    }

    // Lines of the referenced invoice imported into a debit note that has none yet.
    if (!e.factId.isEmpty() && !vediTieneLineas(kardexid) &&
        dialogs::current().confirm(QStringLiteral("Importar Articulos de la Factura a Devolver?"))) {
        CopiarLineasFuente(e.origenFactura == QLatin1String("AN") ? VarianteCopia::E : VarianteCopia::D, e.factId, kardexid,
                           g.SucursalActual);
        CalcularTotalesKdx(kardexid, ds.field(QStringLiteral("CODCOMP")).asString(),
                           ds.field(QStringLiteral("RETFTE")).asFloat(), ds.field(QStringLiteral("RETIVA")).asFloat(),
                           ds.field(QStringLiteral("RETICA")).asFloat(), ds.field(QStringLiteral("RETCREE")).asFloat());
        g.GrabarLogAudi(QStringLiteral("681"), QStringLiteral("Insertar  Artículos automaticamente de la FV en Venta No. ") +
                                                   ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed() +
                                                   ds.field(QStringLiteral("NUMERO")).asString().trimmed());
    }

    // One audit line per changed field, ids shown by their codes.
    const QString numeroAnterior = vediTexto(ds.field(QStringLiteral("NUMERO")).oldValue());
    const QString deNo = QStringLiteral(" de la Factura No. ") + numeroAnterior;
    const struct {
        const char* campo;
        QString inicio;    // text before the old value
        QString medio;     // text between old and new
        const char* tabla; // lookup of the id, or nullptr
        const char* codigo;
    } cambios[] = {
        {"CODPREFIJO", QStringLiteral("Cambia prefijo") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"NUMERO", QStringLiteral("Cambia Número de la Factura de "), QStringLiteral(" a "), nullptr, nullptr},
        {"FECHA", QStringLiteral("Cambia Fecha") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"EXPORTACION", QStringLiteral("Cambia Exportación") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"PRONTOPAGO", QStringLiteral("Cambia Pronto Pago") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"ZONAFRANCA", QStringLiteral("Cambia Zona Franca") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"NROCONTROL", QStringLiteral("Cambia Número Control") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"BCOID", QStringLiteral("Cambia Banco") + deNo + QStringLiteral(" de banco "), QStringLiteral(" a banco "), "BANCO", "CODIGO"},
        {"TIPODOC", QStringLiteral("Cambia Tipo Doc") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"DOCUMENTO", QStringLiteral("Cambia Documento") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"PLAZODIAS", QStringLiteral("Cambia Plazo días") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"FECVENCE", QStringLiteral("Cambia Fecha vcto") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"OBSERV", QStringLiteral("Cambia Observaciones") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"PORCUTIAIU", QStringLiteral("Cambia Porcentaje AIU") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"FACTORCONV", QStringLiteral("Cambia Tasa Moneda") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"FACTREMPOST", QStringLiteral("Cambia Factura con RS") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"RETFTE", QStringLiteral("Cambia Ret. Fuente") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"TIPOICA2ID", QStringLiteral("Cambia R. Ica") + deNo + QStringLiteral(" de código ica "), QStringLiteral(" a código ica "), "TIPOICA2", "CODICA"},
        {"TIPOCREEID", QStringLiteral("Cambia R. Cree") + deNo + QStringLiteral(" de código ica "), QStringLiteral(" a código ica "), "TIPOCREE", "CODCREE"},
        {"CONTRATO", QStringLiteral("Cambia Contrato") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"CENID", QStringLiteral("Cambia Centro de Costo") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), "CENTROS", "NRO"},
        {"AREADID", QStringLiteral("Cambia Area") + deNo + QStringLiteral(" de "), QStringLiteral(" a "), "AREAD", "CODAREAD"},
        {"CLIENTE", QStringLiteral("Cambia Cliente") + deNo + QStringLiteral(" de nit "), QStringLiteral(" a nit "), "TERCEROS", "NIT"},
        {"VENDEDOR", QStringLiteral("Cambia Vendedor") + deNo + QStringLiteral(" de nit "), QStringLiteral(" a nit "), "TERCEROS", "NIT"},
        {"FORMAPAGO", QStringLiteral("Cambia Forma de Pago de Factura No. ") + numeroAnterior + QStringLiteral(" de "), QStringLiteral(" a "), nullptr, nullptr},
        {"DESPACHAR_A", QStringLiteral("Cambia Despachar a") + deNo + QStringLiteral(" de nit "), QStringLiteral(" a nit "), "TERCEROS", "NIT"},
    };
    const QHash<QString, QString> llaves = {{QStringLiteral("BANCO"), QStringLiteral("BCOID")},
                                            {QStringLiteral("TIPOICA2"), QStringLiteral("TIPOICA2ID")},
                                            {QStringLiteral("TIPOCREE"), QStringLiteral("TIPOCREEID")},
                                            {QStringLiteral("CENTROS"), QStringLiteral("CENID")},
                                            {QStringLiteral("AREAD"), QStringLiteral("AREADID")},
                                            {QStringLiteral("TERCEROS"), QStringLiteral("TERID")}};
    for (const auto& c : cambios) {
        const QString campo = QString::fromLatin1(c.campo);
        const db::DataField* f = ds.findField(campo);
        if (!f)
            continue;
        QString antes = vediTexto(f->oldValue());
        QString ahora = vediTexto(f->value());
        if (campo == QLatin1String("TIPODOC"))
            antes = antes.trimmed();
        if (antes == ahora)
            continue;
        if (c.tabla) {
            const QString tabla = QString::fromLatin1(c.tabla);
            const QString codigo = QString::fromLatin1(c.codigo);
            antes = antes.isEmpty() ? QString() : g.ConsultarCampo(antes, tabla, codigo, llaves.value(tabla));
            ahora = ahora.isEmpty() ? QString() : g.ConsultarCampo(ahora, tabla, codigo, llaves.value(tabla));
        }
        g.GrabarLogAudi(c.inicio + antes + c.medio + ahora);
    }
}

} // namespace TDatosFAux
