// The save rule of a quick-sale line (TDVtaRapida) and the 5 UVT cap of sales without an
// electronic-invoicing prefix.
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DatosF_VentaRapida.h"
#include "sales/U_GlobalI_Combos.h"
#include "sales/U_GlobalI_TallaColor.h"
#include "sales/U_PrefijosFacElec.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace ventarapida {

double DescuentoPermitido(const double precios[5], const double descuentos[5], double precioLista, int listaUsuario,
                          bool porListaUsuario)
{
    if (porListaUsuario)
        return descuentos[qBound(0, listaUsuario, 4)];
    for (int k = 0; k < 5; ++k)
        if (precios[k] == precioLista)
            return descuentos[k];
    // No level has the price: the one of the first four levels strictly above every other of them.
    for (int k = 0; k < 4; ++k) {
        bool mayor = true;
        for (int j = 0; j < 4; ++j)
            if (j != k && !(descuentos[k] > descuentos[j]))
                mayor = false;
        if (mayor)
            return descuentos[k];
    }
    return descuentos[4];
}

double CantidadObsequio(double canmat, double cantParaObs, double cantidad)
{
    // A rule without a quantity that earns the gift grants nothing (it would divide by zero).
    if (cantParaObs <= 0)
        return 0;
    return std::floor(std::round(canmat) / cantParaObs) * cantidad;
}

QString LimpiarSeriales(const QString& texto)
{
    QString t = texto;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}

void ContarSeriales(const QString& texto, int ancho, int& cantidad, int& largos)
{
    cantidad = 0;
    largos = 0;
    if (texto.trimmed().isEmpty())
        return;
    for (const QString& s : texto.split(QLatin1Char(','))) {
        if (s.trimmed().isEmpty())
            continue;
        ++cantidad;
        if (s.trimmed().size() > ancho)
            ++largos;
    }
}

long long InsertarFila(db::DataSet& ds, const QString& tabla, const QString& llave)
{
    db::Database& bd = DatosC().BDActual;
    db::Query cols(&bd);
    cols.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"));
    cols.setParam(QStringLiteral("T"), tabla.toUpper());
    QStringList columnas;
    for (cols.open(); !cols.eof(); cols.next())
        columnas << cols.field(0).asString().trimmed().toUpper();
    cols.close();
    QStringList nombres, marcas;
    QVariantList valores;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const db::DataField& f = ds.field(i);
        const QString nombre = f.name().toUpper();
        if (f.def().calculated || nombre == llave.toUpper() || !columnas.contains(nombre) || f.isNull())
            continue;
        nombres << nombre;
        marcas << QStringLiteral(":P%1").arg(valores.size());
        QVariant v = f.value();
        if (f.type() == db::FieldType::String || f.type() == db::FieldType::Text)
            v = TGlobalC::ReemplazarCaracteres(f.asString());
        valores << v;
    }
    db::Query ins(&bd);
    ins.setSql(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + nombres.join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING ") + llave);
    for (int i = 0; i < valores.size(); ++i)
        ins.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    ins.execute();
    return ins.field(0).asInt64();
}

} // namespace ventarapida

namespace {

struct VrlArticulo {
    long long matid = 0;
    QString codigo, tipserial, soloinc, grupo, observart;
    double factor = 0, inc = 0;
    bool hayFactor = false;
    // of the branch
    QString inactivo;
    double preciomind = 0, preciominm = 0, ultcosto = 0, costo = 0, dctomax = 0, existenc = 0, existmin = 0;
    double precio[5] = {0, 0, 0, 0, 0}, preciom[5] = {0, 0, 0, 0, 0}, descuento[5] = {0, 0, 0, 0, 0};
};

bool vrlLeerArticulo(const QString& codigo, VrlArticulo& a)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral(
        "SELECT M.MATID, M.CODIGO, M.FACTOR, M.TIPSERIAL, M.SOLOINC, M.INC, G.CODIGO, G.OBSERVART, S.INACTIVO, "
        "S.PRECIOMIND, S.PRECIOMINM, S.PRECULTPROV, S.COSTO, S.DCTOMAX, S.EXISTENC, S.EXISTMIN, "
        "S.PRECIO1, S.PRECIO2, S.PRECIO3, S.PRECIO4, S.PRECIO5, S.PRECIOM1, S.PRECIOM2, S.PRECIOM3, S.PRECIOM4, "
        "S.PRECIOM5, S.DESCUENTO1, S.DESCUENTO2, S.DESCUENTO3, S.DESCUENTO4, S.DESCUENTO5 "
        "FROM MATERIAL M LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
        "LEFT JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :S WHERE M.CODIGO = :C"));
    q.setParam(QStringLiteral("S"), GlobalC().SucursalActual);
    q.setParam(QStringLiteral("C"), codigo);
    q.open();
    if (q.eof())
        return false;
    a.matid = q.field(0).asInt64();
    a.codigo = q.field(1).asString().trimmed();
    a.hayFactor = !q.field(2).isNull() && q.field(2).asFloat() != 0;
    a.factor = q.field(2).asFloat();
    a.tipserial = q.field(3).asString().trimmed();
    a.soloinc = q.field(4).asString().trimmed();
    a.inc = q.field(5).asFloat();
    a.grupo = q.field(6).asString().trimmed();
    a.observart = q.field(7).asString().trimmed();
    a.inactivo = q.field(8).asString().trimmed();
    a.preciomind = q.field(9).asFloat();
    a.preciominm = q.field(10).asFloat();
    a.ultcosto = q.field(11).asFloat();
    a.costo = q.field(12).asFloat();
    a.dctomax = q.field(13).asFloat();
    a.existenc = q.field(14).asFloat();
    a.existmin = q.field(15).asFloat();
    for (int i = 0; i < 5; ++i) {
        a.precio[i] = q.field(16 + i).asFloat();
        a.preciom[i] = q.field(21 + i).asFloat();
        a.descuento[i] = q.field(26 + i).asFloat();
    }
    return true;
}

void vrlAutorizar(const QString& titulo, const QString& texto, const QString& foco, const QString& auditoriaOk,
                  const QString& auditoriaRechazo = QString())
{
    TGlobalC& g = GlobalC();
    const bool ok = g.AutorizarOperacion &&
                    g.AutorizarOperacion(titulo, QStringLiteral("Contraseña"), QStringLiteral("T"), texto);
    if (!ok) {
        if (!auditoriaRechazo.isEmpty())
            g.GrabarLogAudi(auditoriaRechazo);
        patron::enfocar(ventarapida::Doc().forma, foco);
        throw db::Abort();
    }
    if (!auditoriaOk.isEmpty())
        g.GrabarLogAudi(auditoriaOk);
}

QString vrlFocoValor()
{
    patron::FormaDuena* f = patron::forma(ventarapida::Doc().forma);
    return f && f->Habilitado(QStringLiteral("DBVrUnidad")) ? QStringLiteral("DBVrUnidad") : QStringLiteral("EdArticulo");
}

// The gift lines of a rule of the item, in the caller's transaction.
void vrlObsequios(const QString& kardexid, const VrlArticulo& a, const QString& bodid, double canmat)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    if (!ventarapida::Valor(QStringLiteral("SELECT FIRST 1 1 FROM OBSEQUIO WHERE ACTIVO = 'S' AND MATPRIID = ?"), {a.matid}).isValid())
        return;
    db::Query k(&bd);
    k.setSql(QStringLiteral("SELECT K.CLIENTE, K.FECHA, T.CLASIFICAID FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                            "WHERE K.KARDEXID = :K"));
    k.setParam(QStringLiteral("K"), kardexid.toLongLong());
    k.open();
    const QVariant cliente = k.eof() ? QVariant() : k.field(0).value();
    const QVariant fecha = k.eof() ? QVariant() : k.field(1).value();
    const QVariant clasifica = k.eof() ? QVariant() : k.field(2).value();
    k.close();
    db::Query r(&bd);
    r.setSql(QStringLiteral(
        "SELECT FIRST 1 MATOBSID, CANTPARAOBS, CANTIDAD, MATSEC, CANTOBSEC FROM OBSEQUIO "
        "WHERE ACTIVO = 'S' AND MATPRIID = :M AND (TERID IS NULL OR TERID = :T) "
        "AND (CLASIFICAID IS NULL OR CLASIFICAID = :C) AND (FECINIOB IS NULL OR FECINIOB <= :F) "
        "AND (FECFINOB IS NULL OR FECFINOB >= :F) ORDER BY TERID DESC NULLS LAST, CLASIFICAID DESC NULLS LAST, "
        "FECINIOB DESC NULLS LAST"));
    r.setParam(QStringLiteral("M"), a.matid);
    r.setParam(QStringLiteral("T"), cliente);
    r.setParam(QStringLiteral("C"), clasifica);
    r.setParam(QStringLiteral("F"), fecha);
    r.open();
    if (r.eof())
        return;
    struct Regalo {
        QVariant matid;
        double cantidad;
    };
    const double cantParaObs = r.field(1).asFloat();
    const double base = r.field(2).asFloat();
    const Regalo regalos[2] = {{r.field(0).value(), ventarapida::CantidadObsequio(canmat, cantParaObs, base)},
                               {r.field(3).value(), ventarapida::CantidadObsequio(canmat, cantParaObs, r.field(4).asFloat())}};
    r.close();
    for (const Regalo& rg : regalos) {
        if (!rg.matid.isValid())
            continue;
        const long long matObs = rg.matid.toLongLong();
        // Warehouse of the gift: "1" for combos and services, else one with enough stock.
        QVariant bodega;
        const QString grupo = ventarapida::Valor(QStringLiteral("SELECT G.CODIGO FROM MATERIAL M JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                                                   "WHERE M.MATID = ?"),
                                    {matObs})
                                  .toString()
                                  .trimmed();
        if (grupo.startsWith(QLatin1String("00.")))
            bodega = 1;
        else if (ventarapida::Valor(QStringLiteral("SELECT EXISTENC FROM SALMATERIAL WHERE MATID = ? AND BODID = ? AND SUCID = ?"),
                       {matObs, bodid.toLongLong(), g.SucursalActual})
                     .toDouble() >= base)
            bodega = bodid.toLongLong();
        else
            bodega = ventarapida::Valor(QStringLiteral("SELECT FIRST 1 BODID FROM SALMATERIAL WHERE MATID = ? AND SUCID = ? AND "
                                          "EXISTENC >= ? ORDER BY BODID"),
                           {matObs, g.SucursalActual, base});
        if (!bodega.isValid()) {
            dialogs::current().warning(
                QStringLiteral("El Articulo a Insertar tiene asignado un Articulo Obsequio que no tiene Existencias"));
            patron::enfocar(ventarapida::Doc().forma, QStringLiteral("EdArticulo"));
            throw db::Abort();
        }
        if (rg.cantidad > 0)
            bd.execute(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANLISTA, CANMAT, PRECIOLISTA, PRECIOVTA, "
                                      "PRECIOBASE, PRECIOIVA, PRIORIDAD) VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, '7')"),
                       {kardexid.toLongLong(), matObs, bodega, rg.cantidad, rg.cantidad});
    }
}

// The companion row of the line: serials and seller.
void vrlCompanero(const QString& dekardexid, const QString& seriales, const QVariant& vendedor, const QString& codigo,
                  double canmat, const QString& documento)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT SERIALES, VENREFID FROM DEKARDEXSELF WHERE DEKARDEXID = :D"));
    q.setParam(QStringLiteral("D"), dekardexid.toLongLong());
    q.open();
    const QString cantidad = QStringLiteral(" Cant. ") + ventarapida::Formato(canmat, 2) + QStringLiteral(" en Vta Mostrador No. ") + documento;
    if (q.eof()) {
        q.close();
        if (!seriales.isEmpty()) {
            bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, VENREFID) VALUES (?, ?, ?)"),
                       {dekardexid.toLongLong(), seriales, vendedor});
            g.GrabarLogAudi(QStringLiteral("Insertar Lote/Serial ") + seriales + QStringLiteral(" del Artículo ") + codigo +
                            cantidad);
        } else {
            bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, VENREFID) VALUES (?, ?)"),
                       {dekardexid.toLongLong(), vendedor});
        }
        return;
    }
    const QString anteriores = q.field(0).asString();
    const bool sinVendedor = q.field(1).isNull();
    q.close();
    bd.execute(QStringLiteral("UPDATE DEKARDEXSELF SET SERIALES = ? WHERE DEKARDEXID = ?"),
               {seriales, dekardexid.toLongLong()});
    if (sinVendedor)
        bd.execute(QStringLiteral("UPDATE DEKARDEXSELF SET VENREFID = ? WHERE DEKARDEXID = ?"), {vendedor, dekardexid.toLongLong()});
    if (!seriales.trimmed().isEmpty())
        g.GrabarLogAudi(QStringLiteral("Editar Lote/Serial ") + anteriores + QStringLiteral(" a Lote/Serial ") + seriales +
                        QStringLiteral(" del Artículo ") + codigo + cantidad);
}

} // namespace

void TDatosF::TDVtaRapidaBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = ventarapida::Doc();
    const QString forma = doc.forma;
    const QString kardexid = TVtaRapida.field(QStringLiteral("KARDEXID")).asString();
    const bool nueva = ds.state() == db::DataSetState::Insert;
    // 1-2.
    if (ventarapida::Valor(QStringLiteral("SELECT ASENTANDO FROM KARDEX WHERE KARDEXID = ?"), {kardexid.toLongLong()}).toString().trimmed() ==
        QLatin1String("S")) {
        dialogs::current().warning(QStringLiteral("Factura en proceso de asentar. No se puede modificar"));
        patron::presionarNavegador(forma, doc.navegadorLineas, QStringLiteral("Cancel"));
        throw db::Abort();
    }
    if (docf::DocumentoAsentado(kardexid)) {
        dialogs::current().warning(QStringLiteral("Factura asentada. No se puede modificar"));
        patron::presionarNavegador(forma, doc.navegadorLineas, QStringLiteral("Cancel"));
        throw db::Abort();
    }
    // 3.
    const double uvt = g.DecimalCargado(QStringLiteral("GVALORUVT"));
    if (uvt == 0) {
        dialogs::current().warning(QStringLiteral(
            "Debe Parametrizar el Valor de las UVT en Cartera-Configuraciones Generales-Financiamiento"));
        throw db::Abort();
    }
    // 4-5. Item and warehouse.
    const QString codigo = ventarapida::Texto("EdArticulo");
    if (codigo.isEmpty())
        ventarapida::Rechazar(QStringLiteral("EdArticulo"), QStringLiteral("Debe asignar el Código del Artículo"));
    VrlArticulo a;
    if (!vrlLeerArticulo(codigo, a))
        ventarapida::Rechazar(QStringLiteral("EdArticulo"), QStringLiteral("El Artículo No. ") + codigo + QStringLiteral(" no existe"));
    if (a.inactivo == QLatin1String("S"))
        ventarapida::Rechazar(QStringLiteral("EdArticulo"), QStringLiteral("Artículo Inactivo. No permite Movimientos "));
    ds.field(QStringLiteral("MATID")).setValue(a.matid);
    ds.field(QStringLiteral("BODID")).setValue(ventarapida::Valor(QStringLiteral("SELECT BODID FROM BODEGA WHERE CODIGO = ?"), {ventarapida::Texto("lblBodega")}));
    // 6-9.
    if (ds.field(QStringLiteral("CANLISTA")).isNull() && ds.field(QStringLiteral("CANMAT")).asFloat() == 1)
        ds.field(QStringLiteral("CANLISTA")).setValue(1);
    const bool hayPrecio = !ds.field(QStringLiteral("PRECIOLISTA")).isNull();
    const double precioLista = ds.field(QStringLiteral("PRECIOLISTA")).asFloat();
    const double canlista = ds.field(QStringLiteral("CANLISTA")).asFloat();
    const QString tipund = ds.field(QStringLiteral("TIPUND")).asString().trimmed();
    if (g.LeerVariable(QStringLiteral("GPERMDETVALCERO")).trimmed() == QLatin1String("S") && hayPrecio && precioLista == 0)
        ventarapida::Rechazar(vrlFocoValor(), QStringLiteral("El articulo no puede tener valor de unidad igual a 0"));
    if (g.LeerVariable(QStringLiteral("GCANTCERO")).trimmed() == QLatin1String("S") &&
        !ds.field(QStringLiteral("CANLISTA")).isNull() && canlista == 0)
        ventarapida::Rechazar(QStringLiteral("DBCantidad"), QStringLiteral("La Cantidad del Articulo debe ser Mayor a Cero"));
    if (tipund == QLatin1String("M") && !a.hayFactor)
        ventarapida::Rechazar(QStringLiteral("cmbTipund"), QStringLiteral("El articulo no tiene factor para unidad mayor"));
    // 10. Prices.
    const bool xb4 = g.TienePermiso(QStringLiteral("XB4"), false);
    if (hayPrecio) {
        const double minimo = tipund == QLatin1String("M") ? a.preciominm : a.preciomind;
        if (canlista > 0 && minimo > 0 && precioLista < minimo && !xb4) {
            dialogs::current().warning(QStringLiteral("No posee permisos para facturar este artículo, El Valor es menor al Precio "
                                                      "Mínimo. Pongase en contacto con un Supervisor"));
            vrlAutorizar(QStringLiteral("Facturar Precio Menor al Precio Mínimo"),
                         QStringLiteral("Facturar con Precio Menor al Precio Mínimo."), vrlFocoValor(),
                         QStringLiteral("Autorización para Facturar en Vta Mostrador con Precio Menor al Precio de Lista. "));
        }
        if (!a.grupo.startsWith(QLatin1String("00"))) {
            if (precioLista < 0)
                ventarapida::Rechazar(QStringLiteral("DBVrUnidad"), QStringLiteral("El Valor Unitario del Artículo no debe ser menor a 0"));
            if (canlista > 0) {
                const double factorForma = VentaRapida.factorUnidad.toDouble();
                const double factor = tipund == QLatin1String("M") && factorForma != 0 ? factorForma : 1;
                const double base = ds.field(QStringLiteral("PRECIOBASE")).asFloat();
                const bool callar = g.LeerVariable(QStringLiteral("GNOMOSALEIMPCON")).trimmed() == QLatin1String("S");
                auto costo = [&](double valor, const char* ajuste, const QString& mensaje) {
                    if (base < valor && g.BanderaCargada(QString::fromLatin1(ajuste))) {
                        if (!callar)
                            dialogs::current().warning(mensaje);
                        patron::enfocar(forma, vrlFocoValor());
                        throw db::Abort();
                    }
                };
                costo(a.ultcosto * factor, "GNOFACULCOS", QStringLiteral("El Valor del Artículo es menor al último costo."));
                costo(a.costo * factor, "GNOFACTURAR", QStringLiteral("El Valor del Artículo es menor al Costo Promedio."));
                if (g.LeerVariable(QStringLiteral("GNOFACMENPRECIOLIS")).trimmed() == QLatin1String("S")) {
                    const int n = qBound(0, int(g.EnteroCargado(QStringLiteral("GPRELISART"))), 4);
                    patron::FormaDuena* f = patron::forma(forma);
                    const bool mayor = f ? f->ItemElegido(QStringLiteral("cmbTipund")) == 1 : tipund == QLatin1String("M");
                    const double lista = mayor ? a.preciom[n] : a.precio[n];
                    if (precioLista < lista && !xb4) {
                        dialogs::current().warning(QStringLiteral("El Valor del Artículo es menor al Precio de Lista."));
                        vrlAutorizar(QStringLiteral("Facturar Precio Menor al Precio Lista"),
                                     QStringLiteral("Facturar con Precio Menor al Precio de Lista."), vrlFocoValor(),
                                     QStringLiteral("Autorización para Facturar en Vta Mostrador con Precio Menor al Precio de "
                                                    "Lista. "));
                    }
                }
            }
        }
    }
    // 11-12.
    if (!ds.field(QStringLiteral("CANLISTA")).isNull() && !(canlista > 0))
        ventarapida::Rechazar(QStringLiteral("DBCantidad"), QStringLiteral("La cantidad del Artículo no debe ser menor o igual a cero"));
    if (!VentaRapida.grupoArticulo.startsWith(QLatin1String("00"))) {
        bool ok = false;
        const double existencia = ventarapida::Texto("LblExisten").remove(QLatin1Char(',')).toDouble(&ok);
        if (ok && canlista > existencia)
            dialogs::current().warning(QStringLiteral("La cantidad a Vender Excede la Existencia total"));
    }
    // 13. Discount limit.
    const double descuento = ds.field(QStringLiteral("DESCUENTO")).asFloat();
    if (g.BanderaCargada(QStringLiteral("GCONTROLARMAXDCTO"))) {
        const double permitido =
            ventarapida::DescuentoPermitido(tipund == QLatin1String("D") ? a.precio : a.preciom, a.descuento, precioLista,
                               int(g.EnteroCargado(QStringLiteral("GPRELISART"))),
                               g.BanderaCargada(QStringLiteral("GCONTROLARDCTOLISTA")));
        if (descuento > permitido) {
            dialogs::current().warning(QStringLiteral("El Descuento del ") + ventarapida::Formato(descuento, 2) +
                                       QStringLiteral("% del Artículo sobrepasa al máximo descuento permitido ") +
                                       ventarapida::Formato(permitido, 2) + QStringLiteral("%"));
            vrlAutorizar(QStringLiteral("Permitir Descuento"), QStringLiteral("cambiar el descuento"), QStringLiteral("DBDcto"),
                         QString(), QStringLiteral("Permitir Descuento. "));
        }
    } else if (!xb4 && g.NombreUsuario != QLatin1String("ADMIN") && !g.TienePermiso(QStringLiteral("ADM"), false) &&
               a.dctomax > 0 && descuento > a.dctomax) {
        dialogs::current().warning(QStringLiteral("Porcentaje del Descuento Supera el Máximo de Porcentaje Permitido, ") +
                                   QString::number(a.dctomax, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))) +
                                   QStringLiteral("!!!"));
        vrlAutorizar(QStringLiteral("Autorizar Descuento Menor al Minimo Permitido"),
                     QStringLiteral("Facturar con Descuento Menor al Minimo Permitido."), QStringLiteral("DBDcto"),
                     QStringLiteral("Autorización para Facturar con Descuento Menor al Minimo Permitido. "));
    }
    // 14.
    const QString porcIva = ventarapida::Texto("DBPorcIva");
    bool ivaNumero = false;
    const double iva = porcIva.toDouble(&ivaNumero);
    if (!ivaNumero || !ventarapida::Valor(QStringLiteral("SELECT FIRST 1 TIPOIVAID FROM TIPOIVA WHERE PORCIVA = ?"), {iva}).isValid())
        ventarapida::Rechazar(QStringLiteral("DBPorcIva"), QStringLiteral("No existe un tipo de iva con porcentaje ") + porcIva);
    // 15. Serials, batch, size and colour.
    ds.field(QStringLiteral("TALLACOLOR")).clear();
    QString seriales;
    const double canmat = ds.field(QStringLiteral("CANMAT")).asFloat();
    if (g.TextoCargado(QStringLiteral("GPRECIOSLOTE")).trimmed() == QLatin1String("S")) {
        if (a.tipserial == QLatin1String("S")) {
            if (!PedirSerialesLinea)
                ventarapida::Rechazar(QStringLiteral("DBCantidad"), QStringLiteral("Los seriales del artículo no se pueden capturar aquí."));
            const QString memo = ventarapida::LimpiarSeriales(PedirSerialesLinea(QString::number(a.matid), ds.field(QStringLiteral("BODID")).asString(),
                                                                    ds.field(QStringLiteral("DEKARDEXID")).asString(),
                                                                    QStringLiteral("Seriales Artículo ") + a.codigo));
            int cuenta = 0, largos = 0;
            ventarapida::ContarSeriales(memo, 40, cuenta, largos);
            if (cuenta != canmat)
                ventarapida::Rechazar(QStringLiteral("DBCantidad"), QStringLiteral("La Cantidad de Seriales (%1) no es la misma Cantidad del "
                                                                      "Artículo (%2)")
                                                           .arg(cuenta)
                                                           .arg(canmat));
            if (largos > 0)
                ventarapida::Rechazar(QStringLiteral("DBCantidad"),
                         QStringLiteral("La longitud de los seriales no debe ser mayor a 40 caracteres.\r\n\r\nHay %1 Serial(es) "
                                        "mayor(es) a 40 caracteres")
                             .arg(largos));
            seriales = memo.trimmed();
        } else if (a.tipserial == QLatin1String("L")) {
            seriales = SerialLoteLinea;
            SerialLoteLinea.clear();
        } else if (a.tipserial == QLatin1String("T")) {
            seriales = TallaColorBarra;
            if (!globali::CrearCodBarraTallaColor(seriales, QString(), QString::number(a.matid)))
                throw db::Abort();
            ds.field(QStringLiteral("TALLACOLOR")).setValue(seriales);
        }
    }
    // 16. Minimum stock warnings; they never stop the save, nor does a failure to read them.
    try {
        const QString bodid = ds.field(QStringLiteral("BODID")).asString();
        const double minBodega = bodid.isEmpty() ? 0
                                                 : ventarapida::Valor(QStringLiteral("SELECT EXISTMIN FROM MATEXBOD WHERE MATID = ? AND "
                                                                        "BODID = ? AND SUCID = ?"),
                                                         {a.matid, bodid.toLongLong(), g.SucursalActual})
                                                       .toDouble();
        if (minBodega != 0) {
            const double enBodega = ventarapida::Valor(QStringLiteral("SELECT EXISTENC FROM SALMATERIAL WHERE MATID = ? AND BODID = ? AND SUCID = ?"),
                                          {a.matid, bodid.toLongLong(), g.SucursalActual})
                                        .toDouble();
            if (enBodega - canmat < minBodega)
                dialogs::current().warning(
                    QStringLiteral("La cantidad del artículo en bodega quedará inferior a la existencia mínima de la bodega"));
        }
        if (a.existmin != 0 && a.existenc - canmat < a.existmin)
            dialogs::current().warning(QStringLiteral("La cantidad del artículo quedará inferior a la existencia mínima"));
    } catch (const db::Error&) {
    }
    // 17-18.
    ds.field(QStringLiteral("DAJUSTEBASE")).setValue(a.soloinc == QLatin1String("S") ? -ds.field(QStringLiteral("PRECIOBASE")).asFloat() : 0.0);
    ds.field(QStringLiteral("DVRINC")).setValue(a.inc * canlista);

    const QString prefijo = TVtaRapida.field(QStringLiteral("CODPREFIJO")).asString();
    const QString numero = TVtaRapida.field(QStringLiteral("NUMERO")).asString();
    const QString documento = prefijo + QLatin1Char(' ') + numero;
    const QVariant vendedor = TVtaRapida.field(QStringLiteral("VENDEDOR")).value();
    if (!nueva) {
        // 20, 22. An edited line: its companion row now, its values after the post.
        const QString dekardexid = ds.field(QStringLiteral("DEKARDEXID")).asString();
        vrlCompanero(dekardexid, seriales, vendedor, QString(), canmat, documento);
        double otras = ventarapida::Valor(QStringLiteral("SELECT SUM(PRECIOBASE * CANLISTA) FROM DEKARDEX WHERE KARDEXID = ? AND "
                                            "DEKARDEXID <> ?"),
                             {kardexid.toLongLong(), dekardexid.toLongLong()})
                           .toDouble();
        otras += ds.field(QStringLiteral("PRECIOBASE")).asFloat() * canlista;
        if (TopeUVT(kardexid, otras)) {
            docf::RefrescarTotales(TVtaRapida);
            patron::actualizarForma(forma, QStringLiteral("Actualizalookup"));
            patron::actualizarForma(forma, QStringLiteral("ActualizalookupDe"));
        }
        g.LimpiarCamposTexto(ds);
        return;
    }

    // 19-21. A new line, its companion row, combo, gifts and totals as one unit of work.
    long long dekardexid = 0;
    db::Database& bd = DatosC().BDActual;
    try {
        db::TransactionGuard tx(bd, g.TD1);
        dekardexid = ventarapida::InsertarFila(ds, QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"));
        vrlCompanero(QString::number(dekardexid), seriales, vendedor, a.codigo, canmat, documento);
        globali::ExpandirComboLinea(QString::number(a.matid), QString::number(dekardexid));
        vrlObsequios(kardexid, a, ds.field(QStringLiteral("BODID")).asString(), canmat);
        CalcularTotKdx(kardexid, TVtaRapida.field(QStringLiteral("CODCOMP")).asString(),
                       TVtaRapida.field(QStringLiteral("RETFTE")).asFloat(), TVtaRapida.field(QStringLiteral("RETIVA")).asFloat(),
                       TVtaRapida.field(QStringLiteral("RETICA")).asFloat(), TVtaRapida.field(QStringLiteral("RETCREE")).asFloat());
        tx.commit();
    } catch (const db::Error& e) {
        dialogs::current().error(QStringLiteral("Advertencia al Insertar. No se pudo Insertar Registro. ") + e.message());
        throw db::Abort();
    }
    g.GrabarLogAudi(QStringLiteral("Insertar Artículo ") + a.codigo + QStringLiteral(" Cant. ") + ventarapida::Formato(canmat, 2) +
                    QStringLiteral(" en Vta Mostrador No. ") + documento);
    ds.cancel();
    if (TVtaRapida.state() == db::DataSetState::Browse && TVtaRapida.changeCount() == 0)
        TVtaRapida.refresh();
    if (TVtaRapida.field(QStringLiteral("KARDEXID")).asString() != kardexid &&
        !TVtaRapida.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong())) {
        dialogs::current().warning(QStringLiteral("Advertencia!!!\r\nEstá ubicado en otra factura. Ubique Nuevamente la "
                                                  "Factura que estaba editando"));
        throw db::Abort();
    }
    ds.refresh();
    ds.locate(QStringLiteral("DEKARDEXID"), dekardexid);
    patron::actualizarForma(forma, QStringLiteral("ActualizalookupDe"));
    patron::actualizarForma(forma, QStringLiteral("btnListaDeClick"));
    if (EscribirDisplay)
        EscribirDisplay(ds.field(QStringLiteral("Nomarticulo")).asString() + QLatin1Char(' ') +
                            ventarapida::Formato(ds.field(QStringLiteral("PARCVTA")).asFloat(), 0),
                        QStringLiteral("SUBTOTAL ") + ventarapida::Formato(TVtaRapida.field(QStringLiteral("TOTAL")).asFloat(), 0));
    VentaRapida.pesoBascula = 0;
    patron::ponerTexto(forma, QStringLiteral("lblpeso"), QStringLiteral("0"));
    // The event runs on the stored line, after the commit.
    g.ParametroEvento1 = kardexid;
    g.ParametroEvento2 = QString::number(dekardexid);
    g.ParametroEvento3 = QStringLiteral("I");
    if (g.EjecutarEvento(QStringLiteral("EDIT_DEFACVTA"))) {
        docf::RefrescarTotales(TVtaRapida);
        TVtaRapida.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
        if (g.BanderaCargada(QStringLiteral("GVENTAMOSPOS")))
            patron::actualizarForma(forma, QStringLiteral("VerTipopos"));
        ds.refresh();
        ds.locate(QStringLiteral("DEKARDEXID"), dekardexid);
    }
    if (a.observart == QLatin1String("S"))
        patron::actualizarForma(forma, QStringLiteral("BtnObsmatClick"));
    const double base = ventarapida::Valor(QStringLiteral("SELECT SUM(PRECIOBASE * CANLISTA) FROM DEKARDEX WHERE KARDEXID = ?"),
                              {kardexid.toLongLong()})
                            .toDouble();
    if (TopeUVT(kardexid, base)) {
        if (TVtaRapida.state() == db::DataSetState::Browse && TVtaRapida.changeCount() == 0)
            TVtaRapida.refresh();
        TVtaRapida.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
    }
    if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
        patron::presionarNavegador(forma, doc.navegadorLineas, QStringLiteral("Insert"));
    throw db::Abort();
}

bool TDatosF::TopeUVT(const QString& kardexid, double baseTotal)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT K.CODPREFIJO, K.NUMERO, P.FACTELECTRONICA, K.SUCID FROM KARDEX K LEFT JOIN PREFIJO P ON "
                            "P.CODPREFIJO = K.CODPREFIJO WHERE K.KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid.toLongLong());
    q.open();
    if (q.eof())
        return false;
    const QString prefijo = q.field(0).asString();
    const QString numero = q.field(1).asString().trimmed();
    const bool electronico = q.field(2).asString().trimmed() == QLatin1String("S");
    const int sucid = q.field(3).asInteger();
    q.close();
    if (baseTotal < 5 * g.DecimalCargado(QStringLiteral("GVALORUVT")) || electronico)
        return false;
    bool movida = false;
    QStringList exentos;
    for (const char* k : {"GPREDUPLICADO_SP", "GPreArr", "GPrePro", "GPreCXP"})
        exentos << g.LeerVariable(QString::fromLatin1(k)).trimmed();
    if (!exentos.contains(prefijo.trimmed())) {
        dialogs::current().information(QStringLiteral("El valor supera los 5 UVT, debe cambiar el prefijo"));
        movida = MostrarPrefijosFacElec ? MostrarPrefijosFacElec(kardexid) : sales::MostrarDialogoPrefijosFacElec(kardexid);
    }
    if (!movida)
        return false;
    // The old number goes back to its series when it was the series' last.
    try {
        db::TransactionGuard tx(bd, g.TD1);
        bool existe = false;
        const QString actual = TGlobalC::LeerConsecutivo(bd, sucid ? sucid : g.SucursalActual, QStringLiteral("FV"), prefijo, &existe);
        if (existe && actual.trimmed() == numero)
            TGlobalC::CambiarConsecutivo(bd, sucid ? sucid : g.SucursalActual, QStringLiteral("FV"), prefijo, actual,
                                         TGlobalC::DecrementarConsecutivo(actual.trimmed()));
        tx.commit();
    } catch (const db::Error& e) {
        dialogs::current().warning(e.message());
    }
    return true;
}
