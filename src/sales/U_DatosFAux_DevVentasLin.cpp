// The sales return line: checks, tracking text, derived values; a new line written with its totals,
// extension row and combo components in one transaction.
#include "sales/U_DatosFAux_DevVentas.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux.h"
#include "sales/U_DatosFAux_VentasLin.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalI_Combos.h"
#include "sales/U_GlobalI_TallaColor.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/Registros.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace TDatosFAux {

namespace {

const QString kVdlForma = QStringLiteral("TDevVentas");

[[noreturn]] void vdlRechazar(const QString& mensaje, const QString& control)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(kVdlForma, control);
    throw db::Abort();
}

QString vdlCaja(const char* control) { return patron::textoForma(kVdlForma, QString::fromLatin1(control)).trimmed(); }

QString vdlTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

struct VdlLinea {
    QString kardexid, codcomp, prefijo, numero, dekardexid, matid, codigo, seriales;
    QVariant fecVence;
    double retfte = 0, retiva = 0, retica = 0, retcree = 0;
    bool unidadAux = false;
};

// The extension row of the line and its serial audit.
void vdlExtension(const VdlLinea& l)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const long long id = l.dekardexid.toLongLong();
    const QVariantList fila = docf::PrimeraFila(QStringLiteral("SELECT DEKARDEXID, SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {id});
    const QString documento = QStringLiteral(" del Artículo ") + l.codigo + QStringLiteral(" en Devolución en Venta No. ") +
                              l.prefijo + l.numero;
    if (!fila.isEmpty()) {
        bd.execute(QStringLiteral("UPDATE DEKARDEXSELF SET SERIALES = ?, FECVENLOTE = ? WHERE DEKARDEXID = ?"),
                   {l.seriales.isEmpty() ? QVariant() : QVariant(l.seriales), l.fecVence, id});
        if (!l.seriales.trimmed().isEmpty())
            g.GrabarLogAudi(QStringLiteral("Editar Lote/Serial ") + fila[1].toString() + QStringLiteral(" a Lote/Serial ") +
                            l.seriales + documento);
    } else if (!l.seriales.trimmed().isEmpty()) {
        bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, FECVENLOTE) VALUES (?, ?, ?)"),
                   {id, l.seriales, l.fecVence});
        g.GrabarLogAudi(QStringLiteral("Insertar Lote/Serial ") + l.seriales + documento);
    }
}

void vdlUnidadAuxiliar(const VdlLinea& l)
{
    if (l.unidadAux && dialogosLineaVenta().UnidadAuxiliar)
        dialogosLineaVenta().UnidadAuxiliar(QStringLiteral("dekardex"), l.dekardexid);
}

} // namespace

void DDevVentasBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    TDatosF& f = DatosF();
    db::DataSet& v = f.TDevVentas;
    VdlLinea l;
    l.kardexid = v.field(QStringLiteral("KARDEXID")).asString();
    if (l.kardexid.isEmpty())
        l.kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    l.codcomp = v.field(QStringLiteral("CODCOMP")).asString().trimmed();
    l.prefijo = v.field(QStringLiteral("CODPREFIJO")).asString();
    l.numero = v.field(QStringLiteral("NUMERO")).asString();
    l.retfte = v.field(QStringLiteral("RETFTE")).asFloat();
    l.retiva = v.field(QStringLiteral("RETIVA")).asFloat();
    l.retica = v.field(QStringLiteral("RETICA")).asFloat();
    l.retcree = v.field(QStringLiteral("RETCREE")).asFloat();
    const bool nueva = ds.state() == db::DataSetState::Insert;

    // 1-4. Item.
    l.codigo = vdlCaja("EdArticulo");
    if (l.codigo.isEmpty())
        vdlRechazar(QStringLiteral("Debe asignar el Código del Artículo"), QStringLiteral("EdArticulo"));
    const QVariantList a = docf::PrimeraFila(
        QStringLiteral("SELECT M.MATID, M.FACTOR, M.TIPSERIAL, M.SOLOINC, M.INC, M.ICUI, M.CHKUNIDADAUX, S.INACTIVO, "
                       "G.CODIGO, S.MATID FROM MATERIAL M LEFT JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :P1 "
                       "LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID WHERE M.CODIGO = :P0"),
        {l.codigo, g.SucursalActual});
    if (a.isEmpty())
        vdlRechazar(QStringLiteral("El Artículo No. ") + l.codigo + QStringLiteral(" no existe"), QStringLiteral("EdArticulo"));
    if (vdlTexto(a[7]) == QLatin1String("S"))
        vdlRechazar(QStringLiteral("Artículo Inactivo. No permite Movimientos "), QStringLiteral("EdArticulo"));
    l.matid = vdlTexto(a[0]);
    const QString tipserial = vdlTexto(a[2]);
    l.unidadAux = vdlTexto(a[6]) == QLatin1String("S");
    ds.field(QStringLiteral("MATID")).setValue(l.matid.toLongLong());

    // 5-7. Warehouse.
    const QString codBodega = vdlCaja("EdBodega");
    if (codBodega.isEmpty()) {
        const bool fija = g.BanderaCargada(g.ModuloActivo == QLatin1String("INVENTARIOS") ? QStringLiteral("GBODFIJAI")
                                                                                         : QStringLiteral("GBODFIJA"));
        if (fija)
            vdlRechazar(QStringLiteral("Debe Configurar Bodega Predeterminada en Parametros de Usuario"),
                        QStringLiteral("EdArticulo"));
        vdlRechazar(QStringLiteral("Debe asignar el Código de la Bodega"), QStringLiteral("EdBodega"));
    }
    const QVariantList b = docf::PrimeraFila(QStringLiteral("SELECT BODID, SUCID FROM BODEGA WHERE CODIGO = :P0"), {codBodega});
    if (b.isEmpty())
        vdlRechazar(QStringLiteral("La Bodega No. ") + codBodega + QStringLiteral(" no existe"), QStringLiteral("EdBodega"));
    ds.field(QStringLiteral("BODID")).setValue(b[0]);
    if (!b[1].isNull() && b[1].toLongLong() != g.SucursalActual)
        vdlRechazar(QStringLiteral("La Bodega No. ") + codBodega + QStringLiteral(" no Pertenece a la Sucursal ") +
                        vdlTexto(docf::PrimeraFila(QStringLiteral("SELECT CODSUC FROM SUCURSAL WHERE SUCID = :P0"), {g.SucursalActual})
                                     .value(0)),
                    QStringLiteral("EdBodega"));

    // 8-11.
    if (ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("M") &&
        (a[1].isNull() || a[1].toDouble() == 0))
        vdlRechazar(QStringLiteral("El articulo no tiene factor para unidad mayor"), QStringLiteral("cmbTipund"));
    if (g.LeerVariable(QStringLiteral("GFACT_SERVPUB")).trimmed() != QLatin1String("S") &&
        !ds.field(QStringLiteral("PRECIOLISTA")).isNull() && ds.field(QStringLiteral("PRECIOLISTA")).asFloat() < 0)
        vdlRechazar(QStringLiteral("El Valor Unitario del Artículo no debe ser menor a 0"), QStringLiteral("DBVrUnidad"));
    const double canlista = ds.field(QStringLiteral("CANLISTA")).asFloat();
    if (!ds.field(QStringLiteral("CANLISTA")).isNull() && !a[9].isNull()) {
        if (vdlTexto(a[5]) == QLatin1String("S") && g.LeerVariable(QStringLiteral("GPORCICUI")).trimmed().isEmpty())
            dialogs::current().warning(QStringLiteral(
                "Por favor Verificar el Porcentaje del ICUI en la Configuracion General, por que el Articulo esta chequeado "
                "como Impuesto Comestible (ICUI). \r\nSi deseas que se calcule el valor del ICUI, deberas parametrizar el "
                "porcentaje."));
        if (!vdlTexto(a[8]).startsWith(QLatin1String("00")) && canlista < 0)
            vdlRechazar(QStringLiteral("La cantidad del Artículo no debe ser menor a 0"), QStringLiteral("DBCantidad"));
    }
    const QString porcIva = vdlCaja("edPorcIva");
    QString porc = porcIva;
    porc.remove(QLatin1Char(','));
    if (docf::PrimeraFila(QStringLiteral("SELECT FIRST 1 TIPOIVAID FROM TIPOIVA WHERE PORCIVA = :P0"), {porc.toDouble()}).isEmpty())
        vdlRechazar(QStringLiteral("No existe un tipo de iva con porcentaje ") + porcIva, QStringLiteral("edPorcIva"));

    // 12-13. Tracking.
    ds.field(QStringLiteral("TALLACOLOR")).clear();
    l.dekardexid = nueva ? QString() : ds.field(QStringLiteral("DEKARDEXID")).asString();
    MarcasLineaVenta& m = marcasLineaVenta();
    if (g.BanderaCargada(QStringLiteral("GPRECIOSLOTE")) || tipserial == QLatin1String("L")) {
        if (tipserial == QLatin1String("S")) {
            const auto& dialogo = dialogosLineaVenta().Seriales;
            QString texto = dialogo ? dialogo(l.matid, vdlTexto(b[0]), l.dekardexid, QStringLiteral("Seriales Artículo ") + l.codigo)
                                    : QString();
            texto.remove(QLatin1Char('\r'));
            texto.remove(QLatin1Char('\n'));
            QStringList seriales;
            int largos = 0;
            for (const QString& s : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                if (s.trimmed().isEmpty())
                    continue;
                seriales << s.trimmed();
                if (s.trimmed().size() > 40)
                    ++largos;
            }
            const double canmat = ds.field(QStringLiteral("CANMAT")).asFloat();
            if (double(seriales.size()) != canmat)
                vdlRechazar(QStringLiteral("La Cantidad de Seriales (") + QString::number(seriales.size()) +
                                QStringLiteral(") no es la misma Cantidad del Artículo (") +
                                QString::number(canmat, 'g', 15) + QStringLiteral(")"),
                            QStringLiteral("DBCantidad"));
            if (largos > 0)
                vdlRechazar(QStringLiteral("La longitud de los seriales no debe ser mayor a 40 caracteres.\r\n\r\nHay ") +
                                QString::number(largos) + QStringLiteral(" Serial(es) mayor(es) a 40 caracteres"),
                            QStringLiteral("DBCantidad"));
            l.seriales = seriales.join(QLatin1Char(','));
        } else if (tipserial == QLatin1String("L")) {
            if (!sales::dialogosLotes())
                vdlRechazar(QStringLiteral("El Artículo maneja Lote!!! por favor verificar el Administrador del sistema."),
                            QStringLiteral("EdArticulo"));
            l.seriales = m.LoteLinea;
            l.fecVence = m.FecVenceLote.isValid() ? QVariant(QDateTime(m.FecVenceLote, QTime(0, 0))) : QVariant();
            m.LoteLinea.clear();
            m.FecVenceLote = QDate();
            if (l.seriales.isEmpty() || l.seriales.trimmed() == QLatin1String("/  /"))
                vdlRechazar(QStringLiteral("Debe asignar el Número del Lote del Artículo"), QStringLiteral("EdArticulo"));
        } else if (tipserial == QLatin1String("T")) {
            l.seriales = m.TallaColorLinea;
            if (!globali::CrearCodBarraTallaColor(l.seriales, DatosF().TallaColorBarra, l.matid))
                throw db::Abort();
            ds.field(QStringLiteral("TALLACOLOR")).setValue(l.seriales);
        }
    }

    // 14-16. Derived values.
    if (vdlTexto(a[3]) == QLatin1String("S"))
        ds.field(QStringLiteral("DAJUSTEBASE")).setValue(-ds.field(QStringLiteral("PRECIOBASE")).asFloat());
    else if (g.LeerVariable(QStringLiteral("GMANEJADAJUS")).trimmed() != QLatin1String("S"))
        ds.field(QStringLiteral("DAJUSTEBASE")).setValue(0);
    ds.field(QStringLiteral("DVRINC")).setValue(a[4].toDouble() * canlista);
    if (g.BanderaCargada(QStringLiteral("GTASACONVVTAS"))) {
        QString tasa = vdlCaja("EdTasaConvDet");
        tasa.remove(QLatin1Char(','));
        ds.field(QStringLiteral("PRECIOTASA")).setValue(tasa.toDouble());
    } else {
        ds.field(QStringLiteral("PRECIOTASA")).setValue(ds.field(QStringLiteral("PRECIOLISTA")).value());
    }

    db::Database& bd = DatosC().BDActual;
    if (!nueva) {
        vdlUnidadAuxiliar(l);
        db::TransactionGuard tx(bd, g.TD1);
        vdlExtension(l);
        tx.commit();
        g.LimpiarCamposTexto(ds);
        return;
    }

    // 17-20. A new line: insert, totals, extension and combo components together.
    {
        db::TransactionGuard tx(bd, g.TD1);
        try {
            if (!g.InsertarRegistro(ds, 1)) {
                tx.rollback();
                throw db::Abort();
            }
            l.dekardexid = services::ultimaLlaveInsertada().toString();
            CalcularTotalesKdx(l.kardexid, l.codcomp.isEmpty() ? QStringLiteral("DV") : l.codcomp, l.retfte, l.retiva,
                               l.retica, l.retcree);
            vdlExtension(l);
            globali::ExpandirComboLinea(l.matid, l.dekardexid);
            tx.commit();
        } catch (const db::Abort&) {
            tx.rollback();
            if (ds.isActive())
                ds.refresh();
            throw;
        } catch (const db::Error& e) {
            tx.rollback();
            if (ds.isActive())
                ds.refresh();
            dialogs::current().error(e.message());
            throw db::Abort();
        }
    }
    g.GrabarLogAudi(QStringLiteral("Insertar Artículo ") + l.codigo + QStringLiteral(" en Devolución en Venta No. ") +
                    l.prefijo + l.numero);
    if (v.isActive()) {
        v.refresh();
        v.locate(QStringLiteral("KARDEXID"), l.kardexid.toLongLong());
    }
    if (ds.isActive()) {
        ds.refresh();
        ds.locate(QStringLiteral("DEKARDEXID"), l.dekardexid.toLongLong());
    }
    patron::actualizarForma(kVdlForma, QStringLiteral("ActualizalockupDevVentas"));
    vdlUnidadAuxiliar(l);
    patron::actualizarForma(kVdlForma, QStringLiteral("ActualizalockupDeDevVentas"));
    if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
        patron::presionarNavegador(kVdlForma, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
    throw db::Abort();
}

void InstalarReglasDevVentas(TDatosF& datos)
{
    datos.ReglasGrabacion.insert(QStringLiteral("DevVentasBeforePost"), DevVentasBeforePost);
    datos.ReglasGrabacion.insert(QStringLiteral("DDevVentasBeforePost"), DDevVentasBeforePost);
}

} // namespace TDatosFAux
