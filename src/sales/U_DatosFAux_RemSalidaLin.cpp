// Outgoing remission lines ("RS"): checks, tracking text, source order or "RE" remission line; a new
// line written with its totals, extension row, combo components and gift lines in one transaction.
#include "sales/U_DatosFAux.h"
#include "sales/U_DatosFAux_VentasLin.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalF.h"
#include "sales/U_GlobalI_Combos.h"
#include "sales/U_GlobalI_TallaColor.h"

#include "services/Registros.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QLocale>

namespace TDatosFAux {

namespace {

const QString kVrsForma = QStringLiteral("TRemSalida");

[[noreturn]] void vrsRechazar(const QString& mensaje, const QString& control)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(kVrsForma, control);
    throw db::Abort();
}

QString vrsCaja(const char* control) { return patron::textoForma(kVrsForma, QString::fromLatin1(control)).trimmed(); }

QString vrsTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QString vrsMonto(double v)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(v, 'f', 2);
}

bool vrsPrecioVisible()
{
    patron::FormaDuena* f = patron::forma(kVrsForma);
    return f && f->Visible(QStringLiteral("DBVrUnidad")) && f->Habilitado(QStringLiteral("DBVrUnidad"));
}

// The source line of an order ("PV") or an "RE" remission: id, balance, price, date.
QVariantList vrsFuente(const LineaVenta& l, const QString& codcomp, const QString& referencia, const char* columnaLink)
{
    const QString cols = QStringLiteral("D.DEKARDEXID, COALESCE(D.CANMAT, 0) - COALESCE(D.REMTOTFAC, 0), D.PRECIOLISTA, K.FECHA");
    if (l.nueva)
        return docf::PrimeraFila(QStringLiteral("SELECT FIRST 1 ") + cols +
                           QStringLiteral(" FROM KARDEX K JOIN DEKARDEX D ON D.KARDEXID = K.KARDEXID "
                                          "WHERE K.CODCOMP = :P0 AND K.FECASENTAD IS NOT NULL AND K.SUCID = :P1 "
                                          "AND TRIM(K.CODCOMP) || TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :P2 "
                                          "AND D.MATID = :P3 AND K.CLIENTE = :P4 ORDER BY D.DEKARDEXID"),
                       {codcomp, GlobalC().SucursalActual, referencia, l.matid.toLongLong(), l.cliente.toLongLong()});
    return docf::PrimeraFila(QStringLiteral("SELECT ") + cols +
                       QStringLiteral(" FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.%1 "
                                      "JOIN KARDEX K ON K.KARDEXID = D.KARDEXID WHERE S.DEKARDEXID = :P0 AND D.MATID = :P1")
                           .arg(QLatin1String(columnaLink)),
                   {l.dekardexid.toLongLong(), l.matid.toLongLong()});
}

struct VrsExtra {
    QString codigo;
    bool unidadAux = false;
    double existMinSuc = 0, existenciaSuc = 0;
};

// Steps 1 to 13: the checks; fills `l` and the line's derived columns.
VrsExtra vrsValidar(db::DataSet& ds, LineaVenta& l)
{
    TGlobalC& g = GlobalC();
    db::DataSet& v = DatosF().TRemSalida;
    VrsExtra x;
    l.nueva = ds.state() == db::DataSetState::Insert;
    l.kardexid = v.field(QStringLiteral("KARDEXID")).asString();
    if (l.kardexid.isEmpty())
        l.kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    l.codcomp = QStringLiteral("RS");
    l.prefijo = v.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    l.numero = v.field(QStringLiteral("NUMERO")).asString().trimmed();
    l.dekardexid = l.nueva ? QString() : ds.field(QStringLiteral("DEKARDEXID")).asString();
    const QVariantList cab = docf::PrimeraFila(QStringLiteral("SELECT FECASENTAD, CLIENTE, FECHA, RETFTE, RETIVA, RETICA, RETCREE "
                                                    "FROM KARDEX WHERE KARDEXID = :P0"),
                                     {l.kardexid.toLongLong()});
    if (!cab.isEmpty() && !cab[0].isNull()) {
        docf::Documento doc;
        doc.forma = kVrsForma;
        docf::RechazoAsentado(doc, QStringLiteral("Remisión de Salida asentada. No se puede modificar."), true, true);
    }
    if (!cab.isEmpty()) {
        l.cliente = vrsTexto(cab[1]);
        l.fecha = cab[2].toDateTime().date();
        l.retfte = cab[3].toDouble();
        l.retiva = cab[4].toDouble();
        l.retica = cab[5].toDouble();
        l.retcree = cab[6].toDouble();
    }

    // 2. Item.
    l.codigo = vrsCaja("EdArticulo");
    if (l.codigo.isEmpty())
        vrsRechazar(QStringLiteral("Debe asignar el Código del Artículo"), QStringLiteral("EdArticulo"));
    const QVariantList a = docf::PrimeraFila(
        QStringLiteral("SELECT M.MATID, M.TIPSERIAL, M.CHKUNIDADAUX, S.INACTIVO, S.PRECIOMIND, S.PRECIOMINM, S.PRECULTPROV, "
                       "S.COSTO, S.EXISTENC, S.EXISTMIN, G.CODIGO, M.ICUI, M.CHKIMPBASEEXENTA, M.IMPBASEEXENTA, M.FACTOR "
                       "FROM MATERIAL M LEFT JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :P1 "
                       "LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID WHERE M.CODIGO = :P0"),
        {l.codigo, g.SucursalActual});
    if (a.isEmpty())
        vrsRechazar(QStringLiteral("El Artículo No. ") + l.codigo + QStringLiteral(" no existe"), QStringLiteral("EdArticulo"));
    if (vrsTexto(a[3]) == QLatin1String("S"))
        vrsRechazar(QStringLiteral("Artículo Inactivo. No permite Movimientos "), QStringLiteral("EdArticulo"));
    l.matid = vrsTexto(a[0]);
    l.tipserial = vrsTexto(a[1]);
    x.codigo = l.codigo;
    x.unidadAux = vrsTexto(a[2]) == QLatin1String("S");
    x.existenciaSuc = a[8].toDouble();
    x.existMinSuc = a[9].toDouble();
    ds.field(QStringLiteral("MATID")).setValue(l.matid.toLongLong());

    // 3. Warehouse.
    const QString codBodega = vrsCaja("EdBodega");
    if (codBodega.isEmpty())
        vrsRechazar(QStringLiteral("Debe asignar el Código de la Bodega"), QStringLiteral("EdBodega"));
    const QVariantList b = docf::PrimeraFila(QStringLiteral("SELECT BODID, SUCID FROM BODEGA WHERE CODIGO = :P0"), {codBodega});
    if (b.isEmpty())
        vrsRechazar(QStringLiteral("La Bodega No. ") + codBodega + QStringLiteral(" no existe"), QStringLiteral("EdBodega"));
    l.bodid = vrsTexto(b[0]);
    ds.field(QStringLiteral("BODID")).setValue(l.bodid.toLongLong());
    if (!b[1].isNull() && b[1].toLongLong() != g.SucursalActual)
        vrsRechazar(QStringLiteral("La Bodega No. ") + codBodega + QStringLiteral(" no Pertenece a la Sucursal ") +
                        vrsTexto(docf::PrimeraFila(QStringLiteral("SELECT CODSUC FROM SUCURSAL WHERE SUCID = :P0"), {g.SucursalActual})
                                     .value(0)),
                    QStringLiteral("EdBodega"));

    // 4-8. Prices.
    const db::DataField& precio = ds.field(QStringLiteral("PRECIOLISTA"));
    const double canlista = ds.field(QStringLiteral("CANLISTA")).asFloat();
    const bool mayor = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("M");
    if (!precio.isNull()) {
        const double minimo = mayor ? a[5].toDouble() : a[4].toDouble();
        if (canlista > 0 && minimo > 0 && precio.asFloat() < minimo && !g.TienePermiso(QStringLiteral("XB4"), false)) {
            dialogs::current().warning(QStringLiteral("No posee permisos para facturar este artículo, El Valor es menor al "
                                                      "Precio Mínimo. Pongase en contacto con un Supervisor"));
            if (!GlobalF().AutorizarOperacion(QStringLiteral("Facturar Precio Menor al Precio Mínimo"),
                                              QStringLiteral("Contraseña"),
                                              QStringLiteral("Facturar con Precio Menor al Precio Mínimo."),
                                              QStringLiteral("T"))) {
                patron::enfocar(kVrsForma, vrsPrecioVisible() ? QStringLiteral("DBVrUnidad") : QStringLiteral("EdArticulo"));
                throw db::Abort();
            }
            g.GrabarLogAudi(QStringLiteral("Autorización para Facturar con Precio Menor al Precio de Lista. "));
        }
        const QString porcIcui = g.LeerVariable(QStringLiteral("GPORCICUI")).trimmed();
        const bool icui = vrsTexto(a[11]) == QLatin1String("S");
        double exenta = 0;
        if (icui && vrsTexto(a[12]) == QLatin1String("S"))
            exenta = a[13].toDouble() != 0 ? a[13].toDouble() : a[7].toDouble() * porcIcui.toDouble() / 100;
        if (icui && porcIcui.isEmpty())
            dialogs::current().warning(QStringLiteral(
                "Por favor Verificar el Porcentaje del ICUI en la Configuracion General, por que el Articulo esta chequeado "
                "como Impuesto Comestible (ICUI). \r\nSi deseas que se calcule el valor del ICUI, deberas parametrizar el "
                "porcentaje."));
        if (!vrsTexto(a[10]).startsWith(QLatin1String("00"))) {
            if (precio.asFloat() < 0)
                vrsRechazar(QStringLiteral("El Valor Unitario del Artículo no debe ser menor a 0"), QStringLiteral("DBVrUnidad"));
            if (canlista > 0) {
                const double factor = mayor && !a[14].isNull() && a[14].toDouble() != 0 ? a[14].toDouble() : 1;
                const double base = ds.field(QStringLiteral("PRECIOBASE")).asFloat() + exenta;
                const bool soloAviso = g.LeerVariable(QStringLiteral("GFACTPROYULT")).trimmed() == QLatin1String("S");
                const struct {
                    double costo;
                    const char* clave;
                    const char* mensaje;
                } costos[] = {{a[6].toDouble(), "GNOFACULCOS", "El Valor del Artículo es menor al último costo."},
                              {a[7].toDouble(), "GNOFACTURAR", "El Valor del Artículo es menor al Costo Promedio."}};
                for (const auto& c : costos)
                    if (base < c.costo * factor && g.BanderaCargada(QString::fromLatin1(c.clave))) {
                        dialogs::current().warning(QString::fromUtf8(c.mensaje));
                        if (!soloAviso) {
                            patron::enfocar(kVrsForma, QStringLiteral("DBVrUnidad"));
                            throw db::Abort();
                        }
                    }
            }
        }
    }
    // 9-10.
    if (!ds.field(QStringLiteral("CANLISTA")).isNull() && canlista <= 0)
        vrsRechazar(QStringLiteral("La cantidad del Artículo debe ser mayor a 0"), QStringLiteral("DBCantidad"));
    const QString porcIva = vrsCaja("edPorcIva");
    QString porc = porcIva;
    porc.remove(QLatin1Char(','));
    if (docf::PrimeraFila(QStringLiteral("SELECT FIRST 1 TIPOIVAID FROM TIPOIVA WHERE PORCIVA = :P0"), {porc.toDouble()}).isEmpty())
        vrsRechazar(QStringLiteral("No existe un tipo de iva con porcentaje ") + porcIva, QStringLiteral("edPorcIva"));
    if (ds.field(QStringLiteral("REMTOTFAC")).isNull())
        ds.field(QStringLiteral("REMTOTFAC")).setValue(0);
    ds.field(QStringLiteral("TALLACOLOR")).clear();
    l.canmat = ds.field(QStringLiteral("CANMAT")).asFloat();
    l.canlista = canlista;

    // 11. Tracking.
    MarcasLineaVenta& m = marcasLineaVenta();
    if (g.BanderaCargada(QStringLiteral("GPRECIOSLOTE")) || l.tipserial == QLatin1String("L")) {
        if (l.tipserial == QLatin1String("S")) {
            const auto& dialogo = dialogosLineaVenta().Seriales;
            QString texto = dialogo ? dialogo(l.matid, l.bodid, l.dekardexid, QStringLiteral("Seriales Artículo ") + l.codigo)
                                    : QString();
            texto.remove(QLatin1Char('\r'));
            texto.remove(QLatin1Char('\n'));
            QStringList seriales;
            int largos = 0;
            for (const QString& s : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                if (s.trimmed().isEmpty())
                    continue;
                seriales << s.trimmed();
                largos += s.trimmed().size() > 40 ? 1 : 0;
            }
            if (double(seriales.size()) != l.canmat)
                vrsRechazar(QStringLiteral("La Cantidad de Seriales (") + QString::number(seriales.size()) +
                                QStringLiteral(") no es la misma Cantidad del Artículo (") +
                                QString::number(l.canmat, 'g', 15) + QStringLiteral(")"),
                            QStringLiteral("DBCantidad"));
            if (largos > 0)
                vrsRechazar(QStringLiteral("La longitud de los seriales no debe ser mayor a 40 caracteres.\r\n\r\nHay ") +
                                QString::number(largos) + QStringLiteral(" Serial(es) mayor(es) a 40 caracteres"),
                            QStringLiteral("DBCantidad"));
            l.seriales = seriales.join(QLatin1Char(','));
        } else if (l.tipserial == QLatin1String("L")) {
            if (!sales::dialogosLotes())
                vrsRechazar(QStringLiteral("El Artículo maneja Lote!!! por favor verificar el Administrador del sistema."),
                            QStringLiteral("EdArticulo"));
            l.seriales = m.LoteLinea;
            m.LoteLinea.clear();
            if (g.PeriodoActual.trimmed() != QLatin1String("00") &&
                (l.seriales.isEmpty() || l.seriales.trimmed() == QLatin1String("/  /")))
                vrsRechazar(QStringLiteral("Debe asignar el Número del Lote del Artículo"), QStringLiteral("EdArticulo"));
        } else if (l.tipserial == QLatin1String("T")) {
            l.seriales = m.TallaColorLinea;
            if (!globali::CrearCodBarraTallaColor(l.seriales, DatosF().TallaColorBarra, l.matid))
                throw db::Abort();
            ds.field(QStringLiteral("TALLACOLOR")).setValue(l.seriales);
        }
    }

    // 12. Source order line.
    const QString pedido = vrsCaja("Ednroped");
    if (!pedido.isEmpty()) {
        const QVariantList f = vrsFuente(l, QStringLiteral("PV"), pedido, "PEDIDOID");
        if (l.nueva && !f.isEmpty() && l.fecha < f[3].toDateTime().date())
            vrsRechazar(QStringLiteral("Pedido  No. ") + pedido + QStringLiteral(" fecha Posterior a Remisión"),
                        QStringLiteral("Ednroped"));
        if (!f.isEmpty() && precio.asFloat() != f[2].toDouble())
            vrsRechazar(QStringLiteral("El valor de la unidad del artículo debe ser el mismo valor del artículo en el Pedido $") +
                            QString::number(f[2].toDouble(), 'g', 15),
                        QStringLiteral("DBVrUnidad"));
        if (f.isEmpty())
            vrsRechazar(QStringLiteral("Documento No.  ") + pedido +
                            QStringLiteral(" no existe ó no tiene relacionado el Artículo y el Proveedor de la Remisión"),
                        QStringLiteral("Ednroped"));
        if (f[1].toDouble() == 0)
            vrsRechazar(QStringLiteral("Artículo en el Pedido No. ") + pedido + QStringLiteral(" no tiene saldo pendiente a facturar"),
                        QStringLiteral("Ednroped"));
        if (f[1].toDouble() < l.canmat)
            vrsRechazar(QStringLiteral("La cantidad del artículo excede el saldo pendiente del Pedido. La máxima cantidad "
                                       "permitida es ") +
                            vrsMonto(f[1].toDouble()),
                        QStringLiteral("DBCantidad"));
        l.pedidoId = vrsTexto(f[0]);
    }
    // 13. Source "RE" remission line.
    const QString remision = vrsCaja("Ednrorem");
    if (!remision.isEmpty()) {
        const QVariantList f = vrsFuente(l, QStringLiteral("RE"), remision, "REMISIONID");
        if (l.nueva && !f.isEmpty() && l.fecha < f[3].toDateTime().date())
            vrsRechazar(QStringLiteral("Remisión  No. ") + remision + QStringLiteral(" fecha Posterior a Remisión"),
                        QStringLiteral("Ednrorem"));
        if (f.isEmpty())
            vrsRechazar(QStringLiteral("Remisión No. ") + remision +
                            QStringLiteral(" no existe ó no tiene relacionado el Artículo y el Proveedor de la Remisión."),
                        QStringLiteral("Ednrorem"));
        if (f[1].toDouble() == 0)
            vrsRechazar(QStringLiteral("Artículo en la Remisión No. ") + remision +
                            QStringLiteral(" no tiene saldo pendiente a facturar."),
                        QStringLiteral("Ednrorem"));
        if (f[1].toDouble() < l.canmat)
            vrsRechazar(QStringLiteral("La cantidad del artículo excede el saldo pendiente de la Remisión. La máxima cantidad "
                                       "permitida es ") +
                            vrsMonto(f[1].toDouble()),
                        QStringLiteral("DBCantidad"));
        if (precio.asFloat() != f[2].toDouble())
            vrsRechazar(QStringLiteral("El valor de la unidad del artículo debe ser el mismo valor del artículo en la "
                                       "Remisión $") +
                            vrsMonto(f[2].toDouble()),
                        QStringLiteral("DBVrUnidad"));
        l.remisionId = vrsTexto(f[0]);
    }
    return x;
}

// Step 16: the extension row, written for every new line.
void vrsExtension(const LineaVenta& l)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const long long id = l.dekardexid.toLongLong();
    QVariant area, centro;
    if (g.LeerVariable(QStringLiteral("GMANTERSUCRSFV")).trimmed() == QLatin1String("S")) {
        const QVariantList s = docf::PrimeraFila(QStringLiteral("SELECT D.AREADID, D.CENID FROM KARDEXSELF K JOIN DETERSUC D ON "
                                                      "D.DETERSUCID = K.DETERSUCID WHERE K.KARDEXID = :P0"),
                                       {l.kardexid.toLongLong()});
        if (!s.isEmpty()) {
            area = s[0];
            centro = s[1];
        }
    }
    auto nulo = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t.toLongLong()); };
    const QVariantList fila = docf::PrimeraFila(QStringLiteral("SELECT DEKARDEXID, SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {id});
    const QString texto = QStringLiteral(" del Artículo ") + l.codigo + QStringLiteral(" en Remisión de Salida No. ") +
                          l.prefijo + l.numero;
    const QVariant seriales = l.seriales.isEmpty() ? QVariant() : QVariant(l.seriales);
    if (fila.isEmpty()) {
        bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, PEDIDOID, SERIALES, REMISIONID, AREADID, CENID) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {id, nulo(l.pedidoId), seriales, nulo(l.remisionId), area, centro});
        g.GrabarLogAudi(QStringLiteral("Insertar Lote/Serial ") + l.seriales + texto);
        return;
    }
    bd.execute(QStringLiteral("UPDATE DEKARDEXSELF SET PEDIDOID = ?, SERIALES = ?, REMISIONID = ?, AREADID = ?, CENID = ? "
                              "WHERE DEKARDEXID = ?"),
               {nulo(l.pedidoId), seriales, nulo(l.remisionId), area, centro, id});
    if (!l.seriales.trimmed().isEmpty())
        g.GrabarLogAudi(QStringLiteral("Editar Lote/Serial ") + fila[1].toString() + QStringLiteral(" a Lote/Serial ") +
                        l.seriales + texto);
}

// Step 18: minimum stock warnings.
void vrsMinimos(const LineaVenta& l, const VrsExtra& x)
{
    const QVariantList s = docf::PrimeraFila(QStringLiteral("SELECT EXISTENC, EXISTMIN FROM SALMATERIAL WHERE MATID = :P0 AND "
                                                  "BODID = :P1 AND SUCID = :P2"),
                                   {l.matid.toLongLong(), l.bodid.toLongLong(), GlobalC().SucursalActual});
    if (!s.isEmpty() && s[1].toDouble() != 0 && s[1].toDouble() > s[0].toDouble() - l.canmat)
        dialogs::current().warning(
            QStringLiteral("La cantidad del artículo en bodega quedará inferior a la existencia mínima de la bodega"));
    if (x.existMinSuc != 0 && x.existMinSuc > x.existenciaSuc - l.canmat)
        dialogs::current().warning(QStringLiteral("La cantidad del artículo quedará inferior a la existencia mínima"));
}

void vrsTotales(const LineaVenta& l)
{
    CalcularTotalesKdx(l.kardexid, QStringLiteral("RS"), l.retfte, l.retiva, l.retica, l.retcree);
}

} // namespace

void DRemSalidaBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::DataSet& cab = DatosF().TRemSalida;
    LineaVenta l;
    const VrsExtra x = vrsValidar(ds, l);
    if (!l.nueva) {
        {
            db::TransactionGuard tx(bd, g.TD1);
            vrsExtension(l);
            tx.commit();
        }
        if (x.unidadAux && dialogosLineaVenta().UnidadAuxiliar)
            dialogosLineaVenta().UnidadAuxiliar(QStringLiteral("dekardex"), l.dekardexid);
        vrsMinimos(l, x);
        g.LimpiarCamposTexto(ds);
        return;
    }
    {
        db::TransactionGuard tx(bd, g.TD1);
        try {
            if (!g.InsertarRegistro(ds, 1)) {
                tx.rollback();
                throw db::Abort();
            }
            l.dekardexid = services::ultimaLlaveInsertada().toString();
            vrsTotales(l);
            vrsExtension(l);
            globali::ExpandirComboLinea(l.matid, l.dekardexid);
            ObsequiosLinea(l, kVrsForma, true, true);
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
    g.GrabarLogAudi(QStringLiteral("Insertar Artículo ") + l.codigo + QStringLiteral(" en Remisión de Salida No. ") + l.prefijo +
                    l.numero);
    if (cab.isActive()) {
        cab.refresh();
        cab.locate(QStringLiteral("KARDEXID"), l.kardexid.toLongLong());
    } else if (ds.isActive()) {
        ds.refresh();
    }
    if (ds.isActive())
        ds.locate(QStringLiteral("DEKARDEXID"), l.dekardexid.toLongLong());
    if (x.unidadAux && dialogosLineaVenta().UnidadAuxiliar)
        dialogosLineaVenta().UnidadAuxiliar(QStringLiteral("dekardex"), l.dekardexid);
    vrsMinimos(l, x);
    g.ParametroEvento1 = l.kardexid;
    g.ParametroEvento2 = l.dekardexid;
    if (g.EjecutarEvento(QStringLiteral("EDIT_DEREMSAL"))) {
        vrsTotales(l);
        if (cab.isActive()) {
            cab.refresh();
            cab.locate(QStringLiteral("KARDEXID"), l.kardexid.toLongLong());
        }
    }
    patron::actualizarForma(kVrsForma, QStringLiteral("ActualizalockupDeRemSalida"));
    if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
        patron::presionarNavegador(kVrsForma, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
    throw db::Abort();
}

} // namespace TDatosFAux
