#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Comun.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QMap>
#include <algorithm>
#include <array>
#include <cmath>

using namespace sales::comun;

namespace {

// The price type of a line: the number of the highest list price (sorted ascending) not above the
// line's price; below them all, the lowest.
int tipoPrecioLinea(std::array<double, 5> precios, double precio)
{
    std::sort(precios.begin(), precios.end());
    int tipo = 1;
    for (int i = 0; i < 5; ++i)
        if (precios[size_t(i)] <= precio)
            tipo = i + 1;
    return tipo;
}

} // namespace

bool TGlobalF::GenerarBasesLinea(const QString& kardexid, bool interactivo)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const bool conIva = Bandera(QStringLiteral("GPREINCIVA"));
    QString prefijo, numero;
    try {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT CODPREFIJO, NUMERO FROM KARDEX WHERE KARDEXID = :ID"));
        q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
        q.open();
        if (!q.eof()) {
            prefijo = q.field(0).asString();
            numero = q.field(1).asString();
        }
        q.close();
        q.reset();
        q.setSql(QStringLiteral("SELECT L.CODIGO, D.TIPUND, D.PRECIONETO, D.PRECIOLISTA, D.PRECIOBASE, D.CANLISTA, "
                                "MS.PRECIO1, MS.PRECIO2, MS.PRECIO3, MS.PRECIO4, MS.PRECIO5, MS.PRECIOM1, MS.PRECIOM2, "
                                "MS.PRECIOM3, MS.PRECIOM4, MS.PRECIOM5 FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                "LEFT JOIN LINEAMAT L ON L.LINEAMATID = M.LINEAMATID "
                                "LEFT JOIN MATERIALSUC MS ON MS.MATID = D.MATID AND MS.SUCID = :SUCID "
                                "WHERE D.KARDEXID = :ID ORDER BY L.CODIGO"));
        q.setParam(QStringLiteral("SUCID"), g.SucursalActual);
        q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
        q.open();
        QMap<QPair<QString, int>, double> bases;
        for (; !q.eof(); q.next()) {
            const int desde = q.field(1).asString().trimmed() == QLatin1String("M") ? 11 : 6;
            std::array<double, 5> precios{};
            for (int i = 0; i < 5; ++i)
                precios[size_t(i)] = q.field(desde + i).asFloat();
            const double precio = conIva ? q.field(2).asFloat() : q.field(3).asFloat();
            bases[qMakePair(q.field(0).asString(), tipoPrecioLinea(precios, precio))] += q.field(4).asFloat() * q.field(5).asFloat();
        }
        q.close();
        // the invoice's rows are rebuilt whole, whoever calls, so a second run never adds twice
        bd.execute(QStringLiteral("DELETE FROM KARDEXLINEA WHERE KARDEXID = ?"), {kardexid.toLongLong()});
        for (auto it = bases.constBegin(); it != bases.constEnd(); ++it)
            bd.execute(QStringLiteral("INSERT INTO KARDEXLINEA (KARDEXID, CODLINEA, TIPOPRECIO, VRBASEL) VALUES (?, ?, ?, ?)"),
                       {kardexid.toLongLong(), it.key().first, it.key().second, it.value()});
        return true;
    } catch (const db::Error& e) {
        const QString mensaje = QString::fromUtf8(e.what());
        if (interactivo) {
            dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia : ") + mensaje);
            return false;
        }
        g.EscribirAdvertencia(QStringLiteral("Documento No. FV ") + prefijo + QLatin1Char(' ') + numero
                              + QStringLiteral(":No se puede crear bases por línea.") + QStringLiteral("Ocurrió la siguiente advertencia:")
                              + mensaje);
        return true;
    }
}

bool TGlobalF::ValidarArticulosInactivos(const QString& kardexid)
{
    TGlobalC& g = GlobalC();
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT M.CODIGO FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                            "JOIN MATERIALSUC MS ON MS.MATID = D.MATID AND MS.SUCID = :SUCID "
                            "WHERE D.KARDEXID = :ID AND MS.INACTIVO = 'S' ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("SUCID"), g.SucursalActual);
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    QStringList codigos;
    for (; !q.eof(); q.next())
        codigos << q.field(0).asString();
    q.close();
    if (codigos.isEmpty())
        return false;
    if (!g.AbrirArchivoAdvertencias())
        return false;
    const bool ventana = g.AdvertenciasEnVentana;
    g.AdvertenciasEnVentana = false;
    g.EscribirAdvertencia(QStringLiteral("INCONSISTENCIA AL ASENTAR"));
    for (const QString& c : codigos)
        g.EscribirAdvertencia(QStringLiteral("Articulo ") + c + QStringLiteral(" Inactivo"));
    dialogs::current().warning(QStringLiteral("Articulos Inactivos"));
    g.MostrarAdvertencias();
    g.AdvertenciasEnVentana = ventana;
    return true;
}

bool TGlobalF::BodegaPermitida(const QString& codigoBodega)
{
    TGlobalC& g = GlobalC();
    QString lista;
    if (g.ModuloActivo == QLatin1String("INVENTARIO")) {
        lista = g.Cargado(TGlobalC::Tenedor::Facturacion, QStringLiteral("GBODPERINV")).texto;
        if (lista.isEmpty())
            lista = g.LeerVariable(QStringLiteral("GBODPERINV") + g.NombreUsuario);
    } else {
        lista = g.BodegasSucursal;
        if (lista.isEmpty())
            lista = g.LeerVariable(QStringLiteral("GBODEGASPER") + QString::number(g.SucursalActual));
    }
    if (lista.trimmed().isEmpty())
        return true;
    return lista.split(QLatin1Char(',')).contains(codigoBodega);
}

QString TGlobalF::LeerDocumentoTercero(const QString& texto)
{
    if (Bandera(QStringLiteral("GLEERDOCTER")) && texto.size() > 20) {
        QString nit = texto.left(10).trimmed();
        while (nit.startsWith(QLatin1Char('0')))
            nit.remove(0, 1);
        return nit;
    }
    if (texto.isEmpty())
        return QString();
    TGlobalC& g = GlobalC();
    const QString nit = g.ConsultarCampo(texto, QStringLiteral("TERCEROS"), QStringLiteral("NIT"), QStringLiteral("NIT"));
    if (!nit.isEmpty())
        return nit;
    return g.ConsultarCampo(texto, QStringLiteral("TERCEROS"), QStringLiteral("NIT"), QStringLiteral("TARJETAPUNTOS"));
}

void TGlobalF::RecalcularPuntos(const QString& kardexid, const QString& desde, const QString& hasta)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    bool ok = false;
    const double base = Ajuste(QStringLiteral("GBASEPUNTOS")).trimmed().toDouble(&ok);
    if (!ok) {
        // without a valid minimum no invoice can be judged: nothing is written
        dialogs::current().warning(QStringLiteral("El valor mínimo de factura para puntos (GBASEPUNTOS) no es un número válido."));
        return;
    }
    bool okFactor = false;
    double factor = Ajuste(QStringLiteral("GFACTGLOPUN")).trimmed().toDouble(&okFactor);
    if (!okFactor)
        factor = 0;
    const bool soloTarjeta = Bandera(QStringLiteral("GSOLOGANAPUN"));
    const QString beneficiario = Bandera(QStringLiteral("GFAC_ACUPUNDESA")) ? QStringLiteral("K.DESPACHAR_A")
                                                                            : QStringLiteral("K.CLIENTE");
    const bool rango = kardexid.trimmed().isEmpty();
    const QDate inicio = QDate::fromString(desde.trimmed(), QStringLiteral("MM/dd/yyyy"));
    const QDate fin = QDate::fromString(hasta.trimmed(), QStringLiteral("MM/dd/yyyy"));
    db::Query q(&bd);
    if (rango) {
        bd.execute(QStringLiteral("UPDATE KARDEX SET PUNXVEN = 0 WHERE FECASENTAD IS NOT NULL AND FECHA >= ? AND FECHA < ?"),
                   {inicio, fin.addDays(1)});
        q.setSql(QStringLiteral("SELECT K.KARDEXID, K.TOTAL + COALESCE(K.AJUSTENETO, 0), T.TARJETAPUNTOS FROM KARDEX K LEFT JOIN TERCEROS T "
                                "ON T.TERID = ") + beneficiario
                 + QStringLiteral(" WHERE K.CODCOMP = 'FV' AND K.FECASENTAD IS NOT NULL AND K.FECHA >= :DESDE AND K.FECHA < :HASTA "
                                  "ORDER BY K.NUMERO"));
        q.setParam(QStringLiteral("DESDE"), inicio);
        q.setParam(QStringLiteral("HASTA"), fin.addDays(1));
    } else {
        q.setSql(QStringLiteral("SELECT K.KARDEXID, K.TOTAL + COALESCE(K.AJUSTENETO, 0), T.TARJETAPUNTOS FROM KARDEX K LEFT JOIN TERCEROS T "
                                "ON T.TERID = ") + beneficiario + QStringLiteral(" WHERE K.KARDEXID = :ID AND K.CODCOMP = 'FV'"));
        q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    }
    q.open();
    struct Factura {
        long long id;
        double total;
        bool tarjeta;
    };
    QList<Factura> facturas;
    for (; !q.eof(); q.next())
        facturas << Factura{q.field(0).asInt64(), q.field(1).asFloat(), !q.field(2).asString().trimmed().isEmpty()};
    q.close();
    std::unique_ptr<dialogs::Progress> progreso;
    if (rango)
        progreso = dialogs::current().progress(QStringLiteral("Actualizando Puntos de Mercadeo ..."), int(facturas.size()));
    db::Query puntos(&bd);
    puntos.setSql(QStringLiteral("SELECT SUM(D.PARCVTA * COALESCE(MS.POS_FACPTO, 0)) FROM DEKARDEX D LEFT JOIN MATERIALSUC MS "
                                 "ON MS.MATID = D.MATID AND MS.SUCID = :SUCID WHERE D.KARDEXID = :ID"));
    for (const Factura& fa : facturas) {
        if (progreso)
            progreso->step();
        if (soloTarjeta && !fa.tarjeta)
            continue;
        puntos.setParam(QStringLiteral("SUCID"), g.SucursalActual);
        puntos.setParam(QStringLiteral("ID"), fa.id);
        puntos.open();
        const double total = puntos.field(0).asFloat() * factor;
        puntos.close();
        if (fa.total > base)
            bd.execute(QStringLiteral("UPDATE KARDEX SET PUNXVEN = ? WHERE KARDEXID = ?"), {std::nearbyint(total), fa.id});
    }
    if (progreso)
        progreso->finish();
    if (rango)
        dialogs::current().information(QStringLiteral("Proceso de recalculo finalizado"));
}
