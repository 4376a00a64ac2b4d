#include "sales/U_DatosFAux_Ventas.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux.h"
#include "sales/U_DatosFAux_Copia.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <QDate>
#include <QVariant>

namespace TDatosFAux {

namespace {

const QString kVinsForma = QStringLiteral("TVentas");

// The list the header dataset is reopened on: the branch's invoices, narrowed to the user's own
// and to the period the form's list shows.
QString vinsConsultaLista(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    QString sql = QStringLiteral("SELECT K.*, T.NIT, T.NOMBRE FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                                 "WHERE K.SUCID = %1 AND K.CODCOMP = 'FV'")
                      .arg(g.SucursalActual);
    if (g.BanderaCargada(QStringLiteral("GFILVENTUSU")) && !g.TienePermiso(QStringLiteral("ADM"), false) &&
        !g.TienePermiso(QStringLiteral("XB4"), false))
        sql += QStringLiteral(" AND K.USUARIO = '%1'").arg(QString(g.NombreUsuario).replace(QLatin1Char('\''), QStringLiteral("''")));
    patron::FormaDuena* f = patron::forma(kVinsForma);
    int periodo = f ? f->ItemElegido(QStringLiteral("cboxPeriodo")) : 0;
    // "Día Actual" would hide a new invoice of another day: the list moves to the active period.
    if (periodo == 2 && ds.field(QStringLiteral("FECHA")).asDate() != QDate::currentDate()) {
        periodo = 1;
        f->ElegirItem(QStringLiteral("cboxPeriodo"), 1);
    }
    if (periodo == 1)
        sql += QStringLiteral(" AND K.PERIODO = '%1'").arg(g.PeriodoActual.left(2));
    else if (periodo == 2)
        sql += QStringLiteral(" AND K.FECHA >= CAST('TODAY' AS TIMESTAMP) AND K.FECHA < CAST('TOMORROW' AS TIMESTAMP)");
    return sql;
}

// Raises the counter to `numero` when the next number is not greater, comparing as text; a
// number typed below it fills a gap and leaves the counter. Runs in the caller's transaction.
void vinsRegistrarNumero(const QString& codcomp, const QString& prefijoDoc, const QString& numero)
{
    TGlobalC& g = GlobalC();
    if (g.BanderaCargada(QStringLiteral("GACTCONSECIMP")))
        return;
    db::Database& bd = DatosC().BDActual;
    const QString prefijo = g.BanderaCargada(QStringLiteral("GCONSECUNICOFAC")) ? QStringLiteral("00") : prefijoDoc;
    for (int intento = 0; intento < 3; ++intento) {
        const QString siguiente = TGlobalC::SiguienteConsecutivo(bd, g.SucursalActual, codcomp, prefijo);
        if (QString::compare(siguiente, numero) > 0)
            return;
        const QString anterior = TGlobalC::LeerConsecutivo(bd, g.SucursalActual, codcomp, prefijo);
        if (TGlobalC::CambiarConsecutivo(bd, g.SucursalActual, codcomp, prefijo, anterior, numero))
            return;
    }
    throw db::Error(QStringLiteral("El consecutivo de ") + codcomp + prefijo +
                    QStringLiteral(" está ocupado por otra estación. Intente grabar de nuevo."));
}

void vinsExtension(const QString& kardexid, const QString& columnas, const QVariantList& valores)
{
    QStringList marcas;
    for (int i = 0; i < valores.size(); ++i)
        marcas << QStringLiteral("?");
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO KARDEXSELF (KARDEXID, %1) VALUES (?, %2) MATCHING (KARDEXID)")
                                  .arg(columnas, marcas.join(QLatin1Char(','))),
                              QVariantList{kardexid.toLongLong()} + valores);
}

QVariant vinsNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

void vinsTotales(db::DataSet& ds)
{
    CalcularTotalesKdx(ds.field(QStringLiteral("KARDEXID")).asString(), ds.field(QStringLiteral("CODCOMP")).asString(),
                       ds.field(QStringLiteral("RETFTE")).asFloat(), ds.field(QStringLiteral("RETIVA")).asFloat(),
                       ds.field(QStringLiteral("RETICA")).asFloat(), ds.field(QStringLiteral("RETCREE")).asFloat());
}

// The kind with which the order was typed ("PV" or "RS"), as the form's order box left it.
QString vinsClasePedido()
{
    const QString clase = patron::textoForma(kVinsForma, QStringLiteral("EdClasePedido")).trimmed();
    return clase.isEmpty() ? QStringLiteral("PV") : clase;
}

// The invoice a debit note refers to: linked, and its lines imported when the user wants them.
void vinsImportarFactura(db::DataSet& ds, const EncabezadoVenta& e, const QString& kardexid)
{
    TGlobalC& g = GlobalC();
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
    const bool multiple = ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed() == QLatin1String("MU");
    g.RetornoEvento = QStringLiteral("S");
    g.ParametroEvento1 = e.factId;
    vinsExtension(kardexid, QStringLiteral("FACTID, NROFACTDEV"), {e.factId.toLongLong(), vinsNulo(e.nroFactura)});
    if (e.origenFactura == QLatin1String("AN")) {
        if (dialogs::current().confirm(QStringLiteral("Importar Articulos de la Factura a Devolver?"))) {
            if (!CopiarLineasFuente(VarianteCopia::B, e.factId, kardexid, g.SucursalActual))
                throw db::Abort();
            g.GrabarLogAudi(QStringLiteral("681"),
                            QStringLiteral("Insertar  Artículos Automaticamente de la FV en Devolución en Venta No. ") +
                                prefijo + numero);
        }
        if (multiple)
            CopiarFormasPagoFuente(VarianteCopia::B, e.factId, kardexid);
        CopiarDescuentosFuente(VarianteCopia::B, e.factId, kardexid);
        return;
    }
    if (dialogs::current().confirm(QStringLiteral("Importar Articulos de la Factura?"))) {
        CopiarLineasFuente(VarianteCopia::A, e.factId, kardexid, g.SucursalActual);
        g.GrabarLogAudi(QStringLiteral("681"),
                        QStringLiteral("Insertar  Artículos automaticamente de la FV en Venta No. ") + prefijo + numero);
    }
    if (multiple)
        CopiarFormasPagoFuente(VarianteCopia::A, e.factId, kardexid);
    CopiarDescuentosFuente(VarianteCopia::A, e.factId, kardexid);
    vinsTotales(ds);
}

} // namespace

void InsertarEncabezadoVenta(db::DataSet& ds, const EncabezadoVenta& e)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString codcomp = ds.field(QStringLiteral("CODCOMP")).asString().trimmed();
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
    const QString formaPago = ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed();
    const QString consulta = vinsConsultaLista(ds);
    try {
        {
            db::TransactionGuard tx(bd, g.TD1);
            if (!g.InsertarRegistroFiltrado(ds, QStringLiteral("K"), consulta, 4)) {
                tx.rollback();
                throw db::Abort();
            }
            g.GrabarLogAudi(QStringLiteral("641"), QStringLiteral("Insertar Venta No. ") + prefijo + numero);
            vinsRegistrarNumero(codcomp, prefijo, numero);
            tx.commit();
        }
        // The header exists from here on; what follows enriches it, each statement by itself.
        const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
        if (patron::formaVisible(kVinsForma, QStringLiteral("PnContrato")) && !e.contrato.trimmed().isEmpty())
            vinsExtension(kardexid, QStringLiteral("CONTRATOHOS"), {e.contrato});
        if (!e.factId.isEmpty())
            vinsImportarFactura(ds, e, kardexid);
        if (!e.pedidoId.isEmpty()) {
            g.RetornoEvento = QStringLiteral("S");
            g.ParametroEvento1 = e.pedidoId;
            vinsExtension(kardexid, QStringLiteral("FACTID, NROFACTDEV"), {e.pedidoId.toLongLong(), vinsNulo(e.pedidoTexto)});
            if (dialogs::current().confirm(QStringLiteral("Importar Articulos del Pedido No. ") +
                                           patron::textoForma(kVinsForma, QStringLiteral("Edpedido")) + QStringLiteral("?"))) {
                CopiarLineasFuente(VarianteCopia::C, e.pedidoId, kardexid, g.SucursalActual);
                vinsTotales(ds);
                g.GrabarLogAudi(QStringLiteral("681"), QStringLiteral("Insertar  Artículos automaticamente de la ") +
                                                           vinsClasePedido() + QStringLiteral(" en Venta No. ") + prefijo +
                                                           numero);
            }
            if (formaPago == QLatin1String("MU"))
                CopiarFormasPagoFuente(VarianteCopia::C, e.pedidoId, kardexid);
            CopiarDescuentosFuente(VarianteCopia::C, e.pedidoId, kardexid);
        }
        if (patron::formaVisible(kVinsForma, QStringLiteral("pnPedido")) && !e.pedido.isEmpty())
            vinsExtension(kardexid, QStringLiteral("PEDIDO"), {e.pedido});
        if (g.BanderaCargada(QStringLiteral("GALMACENADORA")) && !e.pases.isEmpty())
            DatosC().BDActual.execute(QStringLiteral("INSERT INTO KARDEXALM (KARDEXID, PASESALID) VALUES (?, ?)"),
                                      {kardexid.toLongLong(), e.pases});
        patron::actualizarForma(kVinsForma, QStringLiteral("MostrarDatosEncabezado"));
        if (formaPago != QLatin1String("CR") &&
            patron::textoForma(kVinsForma, QStringLiteral("EdNitTer")) == g.TextoCargado(QStringLiteral("GCLIENTECON")) &&
            DatosF().MostrarClienteContado) {
            DatosF().MostrarClienteContado(kardexid);
            patron::actualizarForma(kVinsForma, QStringLiteral("MostrarDatosEncabezado"));
            ds.refresh();
            ds.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
            patron::enfocar(kVinsForma, QStringLiteral("DBGdDatosDe"));
        }
        if (g.TextoCargado(QStringLiteral("GTIPFACESP")).trimmed() == QLatin1String("18") &&
            g.LeerVariable(QStringLiteral("GTIPOFACTVEN") + g.NombreUsuario).trimmed() == QLatin1String("3") &&
            DatosF().MostrarDatosTransporte)
            DatosF().MostrarDatosTransporte(kardexid);
        g.ParametroEvento1 = kardexid;
        if (g.EjecutarEvento(QStringLiteral("EDIT_FACVTA"))) {
            ds.refresh();
            ds.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
        }
        // The edit the form starts after this save is swallowed once.
        g.NoEditar = true;
        ds.refresh();
        ds.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
        if (DatosF().TDVentas.isActive())
            DatosF().TDVentas.refresh();
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(kVinsForma, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
    } catch (const db::Error& err) {
        if (err.isDuplicateKey())
            dialogs::current().warning(QStringLiteral("Número de Venta YA EXISTE !!!"));
        else
            dialogs::current().error(err.message());
    }
    throw db::Abort();
}

} // namespace TDatosFAux
