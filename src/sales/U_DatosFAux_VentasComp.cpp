// What the invoice line rule does around a saved line: dynamic-combo components, gift lines and
// the switch of a large invoice to an electronic prefix.
#include "sales/U_DatosFAux.h"
#include "sales/U_DatosFAux_VentasLin.h"

#include "sales/U_DatosF.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <cmath>

namespace TDatosFAux {

namespace {

const QString kVcmpForma = QStringLiteral("TVentas");

QList<FilaCombo> vcmpFilas(const QString& sql, long long id, bool conLlave)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    QList<FilaCombo> filas;
    for (; !q.eof(); q.next()) {
        FilaCombo f;
        int i = 0;
        if (conLlave)
            f.id = q.field(i++).asString();
        f.matid = q.field(i++).asString();
        f.codigo = q.field(i++).asString().trimmed();
        f.nombre = q.field(i++).asString().trimmed();
        f.cantidad = q.field(i++).asFloat();
        filas << f;
    }
    return filas;
}

bool vcmpEditar(const LineaVenta& l, QList<FilaCombo>& filas)
{
    const auto& editor = dialogosLineaVenta().EditarCombo;
    return editor && editor(QStringLiteral("Combos Dinamicos Art: ") + l.codigo, filas);
}

// The warehouse a gift is taken from: warehouse 1 for an item without stock, else the line's when
// it holds `necesaria`, else the first of the branch that does; empty when none has it.
QString vcmpBodegaObsequio(const QString& matid, const QString& bodid, double necesaria)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT G.CODIGO FROM MATERIAL M LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                            "WHERE M.MATID = :M"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.open();
    if (!q.eof() && q.field(0).asString().trimmed().startsWith(QLatin1String("00.")))
        return QStringLiteral("1");
    q.close();
    q.reset();
    q.setSql(QStringLiteral("SELECT FIRST 1 S.BODID FROM SALMATERIAL S WHERE S.MATID = :M AND S.SUCID = :S "
                            "AND S.EXISTENC >= :C ORDER BY CASE WHEN S.BODID = :B THEN 0 ELSE 1 END, S.BODID"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("S"), g.SucursalActual);
    q.setParam(QStringLiteral("C"), necesaria);
    q.setParam(QStringLiteral("B"), bodid.toLongLong());
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

// A gift line of the invoice, with its batch when the gift item keeps batches.
void vcmpLineaObsequio(const LineaVenta& l, const QString& matid, const QString& bodid, double cantidad, bool conLote,
                       bool deOrden)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT, CANLISTA, PRECIOLISTA, PRECIOVTA, "
                            "PRECIOBASE, PRECIOIVA, TIPUND, PRIORIDAD, OBSEQUIO) VALUES (:K, :M, :B, :C, :C2, 0, 0, 0, 0, 'D', '7', :O) "
                            "RETURNING DEKARDEXID"));
    q.setParam(QStringLiteral("K"), l.kardexid.toLongLong());
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("B"), bodid.toLongLong());
    q.setParam(QStringLiteral("C"), cantidad);
    q.setParam(QStringLiteral("C2"), cantidad);
    q.setParam(QStringLiteral("O"), deOrden ? QVariant(l.matid.toLongLong()) : QVariant());
    q.execute();
    const long long id = q.field(0).asInt64();
    q.reset();
    if (!conLote)
        return;
    q.setSql(QStringLiteral("SELECT FIRST 1 NROSERIAL, FECVENCE FROM SERIAL WHERE MATID = :M AND BODID = :B "
                            "AND SALDO >= :C ORDER BY FECVENCE"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("B"), bodid.toLongLong());
    q.setParam(QStringLiteral("C"), cantidad);
    q.open();
    if (q.eof())
        return;
    const QVariant lote = q.field(0).value();
    const QVariant vence = q.field(1).isNull() ? QVariant() : q.field(1).value();
    q.close();
    bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, FECVENLOTE) VALUES (?, ?, ?)"),
               {id, lote, vence});
}

[[noreturn]] void vcmpSinExistencias(const QString& forma)
{
    dialogs::current().warning(
        QStringLiteral("El Articulo a Insertar tiene asignado un Articulo Obsequio que no tiene Existencias"));
    patron::enfocar(forma, QStringLiteral("EdArticulo"));
    throw db::Abort();
}

} // namespace

QList<FilaCombo> ElegirCombosLinea(const LineaVenta& l)
{
    if (GlobalC().LeerVariable(QStringLiteral("GMANCOMDIN")).trimmed() != QLatin1String("S"))
        return {};
    QList<FilaCombo> filas =
        vcmpFilas(QStringLiteral("SELECT C.MATIDHIJO, M.CODIGO, M.DESCRIP, C.CANTIDAD FROM COMBOMAT C "
                                 "JOIN MATERIAL M ON M.MATID = C.MATIDHIJO WHERE C.MATID = :ID ORDER BY C.COMBOMATID"),
                  l.matid.toLongLong(), false);
    if (filas.isEmpty() || !vcmpEditar(l, filas))
        return {};
    return filas;
}

void GrabarCombosLinea(const QString& dekardexid, const QList<FilaCombo>& filas)
{
    for (const FilaCombo& f : filas)
        DatosC().BDActual.execute(
            QStringLiteral("INSERT INTO COMBOKARDEX (MATID, DEKARDEXID, CANTIDAD) VALUES (?, ?, ?)"),
            {f.matid.toLongLong(), dekardexid.toLongLong(), f.cantidad});
}

void CombosLineaEditada(const LineaVenta& l)
{
    if (GlobalC().LeerVariable(QStringLiteral("GMANCOMDIN")).trimmed() != QLatin1String("S"))
        return;
    QList<FilaCombo> guardadas = vcmpFilas(
        QStringLiteral("SELECT C.COMBOKARDEXID, C.MATID, M.CODIGO, M.DESCRIP, C.CANTIDAD FROM COMBOKARDEX C "
                       "JOIN MATERIAL M ON M.MATID = C.MATID WHERE C.DEKARDEXID = :ID ORDER BY C.COMBOKARDEXID"),
        l.dekardexid.toLongLong(), true);
    db::Database& bd = DatosC().BDActual;
    if (guardadas.isEmpty()) {
        const QList<FilaCombo> nuevas = ElegirCombosLinea(l);
        if (nuevas.isEmpty())
            return;
        db::TransactionGuard tx(bd, GlobalC().TD1);
        GrabarCombosLinea(l.dekardexid, nuevas);
        tx.commit();
        return;
    }
    if (!vcmpEditar(l, guardadas))
        return;
    // Every row is stored, wherever the editor's cursor was left.
    db::TransactionGuard tx(bd, GlobalC().TD1);
    for (const FilaCombo& f : guardadas)
        bd.execute(QStringLiteral("UPDATE COMBOKARDEX SET CANTIDAD = ? WHERE COMBOKARDEXID = ?"),
                   {f.cantidad, f.id.toLongLong()});
    tx.commit();
}

void ObsequiosLinea(const LineaVenta& l, const QString& forma, bool deOrden, bool redondearPar)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM OBSEQUIO WHERE MATPRIID = :M AND ACTIVO = 'S'"));
    q.setParam(QStringLiteral("M"), l.matid.toLongLong());
    q.open();
    if (q.field(0).asInteger() == 0)
        return;
    q.close();
    q.reset();
    // A customer's own rule before a classification's before a general one; the latest start first.
    q.setSql(QStringLiteral(
        "SELECT FIRST 1 O.MATOBSID, O.CANTIDAD, O.CANTPARAOBS, O.MATSEC, O.CANTOBSEC, "
        "(SELECT M.TIPSERIAL FROM MATERIAL M WHERE M.MATID = O.MATOBSID) "
        "FROM OBSEQUIO O JOIN KARDEX K ON K.KARDEXID = :K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
        "WHERE O.MATPRIID = :M AND O.ACTIVO = 'S' AND (O.TERID IS NULL OR O.TERID = K.CLIENTE) "
        "AND (O.CLASIFICAID IS NULL OR O.CLASIFICAID = T.CLASIFICAID) "
        "AND (O.FECINIOB IS NULL OR CAST(O.FECINIOB AS DATE) <= CAST(K.FECHA AS DATE)) "
        "AND (O.FECFINOB IS NULL OR CAST(O.FECFINOB AS DATE) >= CAST(K.FECHA AS DATE)) "
        "ORDER BY O.TERID DESCENDING NULLS LAST, O.CLASIFICAID DESCENDING NULLS LAST, O.FECINIOB DESCENDING NULLS LAST"));
    q.setParam(QStringLiteral("K"), l.kardexid.toLongLong());
    q.setParam(QStringLiteral("M"), l.matid.toLongLong());
    q.open();
    if (q.eof())
        return;
    const QString obsequio = q.field(0).asString();
    const double cantidad = q.field(1).asFloat();
    const double porCada = q.field(2).asFloat();
    const QString secundario = q.field(3).isNull() ? QString() : q.field(3).asString();
    const double cantidadSec = q.field(4).asFloat();
    const bool conLote = q.field(5).asString().trimmed() == QLatin1String("L");
    q.close();
    // A rule without units per gift gives no gift.
    const long long vendidas = static_cast<long long>(redondearPar ? std::nearbyint(l.canmat) : std::trunc(l.canmat));
    const long long veces = porCada >= 1 ? vendidas / static_cast<long long>(std::trunc(porCada)) : 0;
    if (!obsequio.isEmpty()) {
        const QString bodega = vcmpBodegaObsequio(obsequio, l.bodid, cantidad);
        if (bodega.isEmpty())
            vcmpSinExistencias(forma);
        const double q1 = double(veces) * cantidad;
        if (q1 > 0)
            vcmpLineaObsequio(l, obsequio, bodega, q1, conLote && !deOrden, deOrden);
    }
    if (!secundario.isEmpty() && secundario != QLatin1String("0")) {
        const QString bodega = vcmpBodegaObsequio(secundario, l.bodid, cantidad);
        if (bodega.isEmpty())
            vcmpSinExistencias(forma);
        const double q2 = double(veces) * cantidadSec;
        if (q2 > 0)
            vcmpLineaObsequio(l, secundario, bodega, q2, false, deOrden);
    }
}

void UmbralPrefijoElectronico(const LineaVenta& l, double baseEditada)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT SUM(COALESCE(D.PRECIOBASE, 0) * COALESCE(D.CANLISTA, 0)) FROM DEKARDEX D "
                            "WHERE D.KARDEXID = :K AND D.DEKARDEXID <> :D"));
    q.setParam(QStringLiteral("K"), l.kardexid.toLongLong());
    q.setParam(QStringLiteral("D"), l.nueva ? -1LL : l.dekardexid.toLongLong());
    q.open();
    const double base = q.field(0).asFloat() + (l.nueva ? 0 : baseEditada);
    q.close();
    if (base < 5 * g.DecimalCargado(QStringLiteral("GVALORUVT")))
        return;
    q.reset();
    q.setSql(QStringLiteral("SELECT K.CODPREFIJO, K.NUMERO, P.FACTELECTRONICA FROM KARDEX K "
                            "LEFT JOIN PREFIJO P ON P.CODPREFIJO = K.CODPREFIJO WHERE K.KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), l.kardexid.toLongLong());
    q.open();
    if (q.eof() || q.field(2).asString().trimmed() == QLatin1String("S"))
        return;
    const QString prefijo = q.field(0).asString().trimmed();
    const QString numero = q.field(1).asString().trimmed();
    q.close();
    bool mostrado = false, cambiado = false;
    QStringList exentos;
    for (const char* clave : {"GPREDUPLICADO_SP", "GPreArr", "GPREPRO", "GPreCXP"})
        exentos << g.TextoCargado(QString::fromLatin1(clave)).trimmed();
    if (!exentos.contains(prefijo)) {
        dialogs::current().information(QStringLiteral("El valor supera los 5 UVT, debe cambiar el prefijo"));
        mostrado = true;
        if (dialogosLineaVenta().PrefijosFacElec)
            cambiado = dialogosLineaVenta().PrefijosFacElec(l.kardexid);
    }
    // A new line's datasets were just brought up to date; they are read again only when the dialog
    // may have changed the invoice.
    if (mostrado) {
        if (!l.nueva)
            CalcularTotalesKdx(l.kardexid, l.codcomp.isEmpty() ? QStringLiteral("FV") : l.codcomp, l.retfte, l.retiva,
                               l.retica, l.retcree);
        TDatosF& f = DatosF();
        if (l.nueva && f.TVentas.isActive()) {
            f.TVentas.refresh();
            f.TVentas.locate(QStringLiteral("KARDEXID"), l.kardexid.toLongLong());
            if (f.TDVentas.isActive()) {
                f.TDVentas.refresh();
                f.TDVentas.locate(QStringLiteral("DEKARDEXID"), l.dekardexid.toLongLong());
            }
        }
        patron::actualizarForma(kVcmpForma, QStringLiteral("MostrarDatosEncabezado"));
        patron::actualizarForma(kVcmpForma, QStringLiteral("MostrarDatosLinea"));
    }
    if (!cambiado)
        return;
    // The old prefix gets its number back when the invoice had taken its last one.
    const QString actual = TGlobalC::LeerConsecutivo(bd, g.SucursalActual, QStringLiteral("FV"), prefijo).trimmed();
    if (actual == numero)
        TGlobalC::CambiarConsecutivo(bd, g.SucursalActual, QStringLiteral("FV"), prefijo, actual,
                                     TGlobalC::DecrementarConsecutivo(numero));
}

} // namespace TDatosFAux
