// Save rules of purchase return lines (TDDevCompras).
#include "sales/U_DatosFAux_Compras.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux_ComprasComun.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalI_TallaColor.h"
#include "sales/U_LotesLinea.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"

namespace TDatosFAuxInv {


namespace {

const QString kDcLin = QLatin1String(kFormaDevCompras);

const docf::Documento& docDevComprasLin()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = kDcLin;
        x.etiqueta = QStringLiteral("Devolución en Compra");
        return x;
    }();
    return d;
}

void devLinTotales(db::DataSet& h)
{
    DatosF().CalcularTotKdx(h.field(QStringLiteral("KARDEXID")).asString(), h.field(QStringLiteral("CODCOMP")).asString(),
                            h.field(QStringLiteral("RETFTE")).asFloat(), h.field(QStringLiteral("RETIVA")).asFloat(),
                            h.field(QStringLiteral("RETICA")).asFloat(), h.field(QStringLiteral("RETCREE")).asFloat());
}

void devLinRefrescarEncabezado(db::DataSet& h)
{
    if (h.isActive() && h.state() == db::DataSetState::Browse && h.changeCount() == 0) {
        const QVariant id = h.field(QStringLiteral("KARDEXID")).value();
        h.refresh();
        h.locate(QStringLiteral("KARDEXID"), id);
    }
}

// Every return line has an extension row: inserted or updated. Returns the SERIALES stored before
// and whether a row existed.
bool devLinExtension(long long id, const QString& texto, double montoIva, QString* antes)
{
    db::Database& bd = DatosC().BDActual;
    const bool existe = compras::unoCmp(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {id}).toInt() > 0;
    if (existe) {
        if (antes)
            *antes = compras::unoCmp(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {id}).toString();
        bd.execute(QStringLiteral("UPDATE DEKARDEXSELF SET SERIALES = ?, IVAGASTO = ? WHERE DEKARDEXID = ?"),
                   {texto.isEmpty() ? QVariant() : QVariant(texto), montoIva, id});
    } else if (!texto.isEmpty()) {
        bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, IVAGASTO) VALUES (?, ?, ?)"),
                   {id, texto, montoIva});
    } else {
        bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, IVAGASTO) VALUES (?, ?)"), {id, montoIva});
    }
    return existe;
}

} // namespace

void DDevComprasBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    db::DataSet& h = DatosF().TDevCompras;
    db::Database& bd = DatosC().BDActual;
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };

    // 1-2. Item and warehouse.
    const QString codigo = compras::validarArticulo(ds, kDcLin);
    const QString matid = campo("MATID").asString();
    compras::validarBodega(ds, kDcLin);
    // 3. A returned unit may cost nothing, never less.
    if (!campo("PRECIOLISTA").isNull() && campo("PRECIOLISTA").asFloat() < 0)
        compras::rechazarCmp(kDcLin, "DBVrUnidad", QStringLiteral("El Valor Unitario del Artículo debe ser mayor a 0"));
    // 4. VAT rate.
    compras::validarTasaIva(ds, kDcLin);
    // 5. What goes back is chosen among what is in stock.
    campo("TALLACOLOR").setValue(QString());
    QString texto;
    const QString tipserial = compras::unoCmp(QStringLiteral("SELECT TIPSERIAL FROM MATERIAL WHERE MATID = :P0"), {matid.toLongLong()})
                                  .toString()
                                  .trimmed();
    const bool lotes = g.BanderaCargada(QStringLiteral("GPRECIOSLOTE"));
    const QString lineaId = campo("DEKARDEXID").asString();
    const QString bodid = campo("BODID").asString();
    if (lotes || tipserial == QLatin1String("L")) {
        sales::DialogosLotes* dlg = sales::dialogosLotes();
        if (tipserial == QLatin1String("S")) {
            sales::DialogosLotes::EntradaSerialesArt e;
            e.TipoLinea = QStringLiteral("K");
            e.LineaId = lineaId;
            e.Titulo = QStringLiteral("Seriales Artículo ") + codigo;
            e.DesdeExistencia = true;
            e.MatId = matid;
            e.BodId = bodid;
            const QString t = sales::lotes::LimpiarSeriales(dlg ? dlg->SerialesArt(e).edseriales : QString());
            compras::validarSeriales(kDcLin, t, campo("CANMAT").asFloat());
            texto = t.trimmed();
        } else if (tipserial == QLatin1String("L")) {
            if (!lotes || !dlg)
                compras::rechazarCmp(kDcLin, "EdArticulo",
                         QStringLiteral("El Artículo maneja Lote!!! por favor verificar el Administrador del sistema."));
            // An existing batch of the item in the warehouse, its number only.
            sales::DialogosLotes::EntradaLoteArt e;
            e.LineaId = lineaId;
            e.TipoLinea = QStringLiteral("K");
            e.ConSelector = QStringLiteral("S");
            e.MatId = matid;
            e.BodId = bodid;
            e.CodArticulo = codigo;
            e.Titulo = QStringLiteral("Lote de Artículo ") + codigo;
            texto = dlg->LotesArt(e).EdNumero;
            if (texto.trimmed().isEmpty() || texto.trimmed() == QLatin1String("/  /"))
                compras::rechazarCmp(kDcLin, "EdArticulo", QStringLiteral("Debe asignar el Número del Lote del Artículo"));
        } else if (tipserial == QLatin1String("T") && g.BanderaCargada(QStringLiteral("GLOTETALLACOLOR"))) {
            QString codBarra;
            texto = compras::tallaColor(kDcLin, lineaId, codigo, bodid, codBarra);
            if (!globali::CrearCodBarraTallaColor(texto, codBarra, matid))
                throw db::Abort();
            campo("TALLACOLOR").setValue(texto);
        }
    }
    // 7. VAT carried as cost (0 for items without it).
    const double ivaCosto = compras::ivaGasto(matid, campo("CANLISTA").asFloat(), campo("PRECIOLISTA").asFloat(),
                                     campo("PRECIOEXCENTO").asFloat(), nullptr);
    const bool auxiliar = compras::unoCmp(QStringLiteral("SELECT CHKUNIDADAUX FROM MATERIAL WHERE MATID = :P0"), {matid.toLongLong()})
                              .toString()
                              .trimmed() == QLatin1String("S");
    const QString prefijo = h.field(QStringLiteral("CODPREFIJO")).asString();
    const QString numero = h.field(QStringLiteral("NUMERO")).asString();
    const QString sufijo = QStringLiteral(" del Artículo ") + codigo + QStringLiteral(" en Devolución en Compra No. ") + prefijo + numero;

    if (nueva) {
        // 6, 9. The line, its extension row and the totals stand or fall together.
        long long id = 0;
        try {
            db::TransactionGuard tx(bd, g.TD1);
            id = compras::insertarLinea(ds);
            devLinExtension(id, texto, ivaCosto, nullptr);
            devLinTotales(h);
            tx.commit();
        } catch (const db::Error& e) {
            compras::mostrarErrorInsercion(e.message(), e.isDuplicateKey());
            throw db::Abort();
        }
        compras::ubicarLineaNueva(ds, id);
        devLinRefrescarEncabezado(h);
        g.GrabarLogAudi(QStringLiteral("Insertar Artículo ") + codigo + QStringLiteral(" en Devolución en Compra No. ") +
                        prefijo + numero);
        if (!texto.isEmpty())
            g.GrabarLogAudi(QStringLiteral("Insertar Lote/Serial ") + texto + sufijo);
        // 8.
        if (auxiliar)
            compras::unidadAuxiliar(QString::number(id));
        // 10.
        patron::actualizarForma(kDcLin, QStringLiteral("ActualizalockupDeDevCompras"));
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(kDcLin, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
        throw db::Abort();
    }

    const long long id = campo("DEKARDEXID").asInt64();
    if (auxiliar)
        compras::unidadAuxiliar(QString::number(id));
    QString antes;
    const bool existia = devLinExtension(id, texto, ivaCosto, &antes);
    if (!texto.trimmed().isEmpty())
        g.GrabarLogAudi(existia ? QStringLiteral("Editar Lote/Serial ") + antes + QStringLiteral(" a Lote/Serial ") + texto + sufijo
                                : QStringLiteral("Insertar Lote/Serial ") + texto + sufijo);
    // 11.
    g.LimpiarCamposTexto(ds);
}

void DDevComprasAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    db::DataSet& h = DatosF().TDevCompras;
    QString codigo = patron::textoForma(kDcLin, QStringLiteral("EdArticulo")).trimmed();
    if (codigo.isEmpty())
        codigo = g.ConsultarCampo(ds.field(QStringLiteral("MATID")).asString(), QStringLiteral("MATERIAL"),
                                  QStringLiteral("CODIGO"), QStringLiteral("MATID"));
    if (!docf::AplicarLinea(ds, docDevComprasLin(), docf::FallaLinea::CancelarNavegador))
        return;
    g.GrabarLogAudi(QStringLiteral("Editar Artículo ") + codigo + QStringLiteral(" en Devoluciones en Compra No.") +
                    h.field(QStringLiteral("CODPREFIJO")).asString() + h.field(QStringLiteral("NUMERO")).asString());
    devLinTotales(h);
    devLinRefrescarEncabezado(h);
}

} // namespace TDatosFAuxInv
