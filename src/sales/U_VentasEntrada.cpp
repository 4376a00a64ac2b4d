#include "sales/U_VentasEntrada.h"

#include "sales/U_DatosFAux.h"

#include "services/U_DatosC.h"

#include "db/Query.h"

namespace ventas {

namespace {

const char* const kVeSelectArticulo =
    "SELECT M.MATID, M.CODIGO, M.DESCRIP, M.TIPMAT, M.TIPSERIAL, M.UNIDAD, M.UNIMAY, M.FACTOR, M.IMPADVA, "
    "M.FECHAREGSAN, I.PORCIVA, M.TIPOIVAID, G.CODIGO, G.INAFACT, G.EXCLUIDO, M.EXCLUIDO FROM MATERIAL M "
    "LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID LEFT JOIN TIPOIVA I ON I.TIPOIVAID = M.TIPOIVAID ";

bool veLeer(db::Query& q, ArticuloVenta& a)
{
    q.open();
    if (q.eof()) {
        q.close();
        return false;
    }
    a.encontrado = true;
    a.matid = q.field(0).asInt64();
    a.codigo = q.field(1).asString().trimmed();
    a.descrip = q.field(2).asString().trimmed();
    a.tipmat = q.field(3).asString().trimmed();
    a.tipserial = q.field(4).asString().trimmed();
    a.unidad = q.field(5).asString().trimmed();
    a.unimay = q.field(6).asString().trimmed();
    a.factor = q.field(7).asFloat();
    a.impadvaNulo = q.field(8).isNull();
    a.impadva = q.field(8).asFloat();
    if (!q.field(9).isNull())
        a.fecharegsan = q.field(9).asDate();
    if (!q.field(11).isNull())
        a.porcivaTipo = q.field(10).asFloat();
    a.grupo = q.field(12).asString().trimmed();
    a.grupoInafact = q.field(13).asString().trimmed() == QLatin1String("S");
    a.grupoExcluido = q.field(14).asString().trimmed() == QLatin1String("S");
    a.excluido = q.field(15).asString().trimmed() == QLatin1String("S");
    q.close();
    return true;
}

// Kinds that add to stock and kinds that take from it.
const char* const kVeEntradas = "'NI', 'FC', 'PT', 'DV', 'RE', 'TR'";
const char* const kVeSalidas = "'RS', 'FV', 'DC', 'CO', 'OC', 'PS'";

} // namespace

ArticuloVenta BuscarArticuloVenta(const QString& codigoOBarra)
{
    ArticuloVenta a;
    const QString c = codigoOBarra.trimmed();
    if (c.isEmpty())
        return a;
    db::Query q(&DatosC().BDActual);
    for (const char* donde : {"WHERE M.CODIGO = :C", "WHERE M.CODBARRA = :C",
                              "WHERE M.MATID = (SELECT FIRST 1 B.MATID FROM DEMATBARRA B WHERE B.CODBARRA = :C)"}) {
        q.reset();
        q.setSql(QLatin1String(kVeSelectArticulo) + QLatin1String(donde));
        q.setParam(QStringLiteral("C"), c);
        if (veLeer(q, a))
            return a;
    }
    return a;
}

QString RechazoArticulo(const ArticuloVenta& a, const QDate& fecha, bool validarRegistroSanitario, bool permitirMP,
                        bool* vaciar)
{
    if (vaciar)
        *vaciar = false;
    if (!a.encontrado)
        return QString();
    if (a.grupoInafact) {
        if (vaciar)
            *vaciar = true;
        return QStringLiteral(
            "El Articulo pertenece a un grupo de articulos que no se puede facturar, por favor seleccione otro");
    }
    if (validarRegistroSanitario && a.fecharegsan.isValid() && a.fecharegsan < fecha)
        return QStringLiteral("Registro Sanitario del Articulo ") + a.codigo + QStringLiteral(" Vencido!");
    const bool aceptado = a.tipmat == QLatin1String("PT") || a.tipmat == QLatin1String("PP") ||
                          (permitirMP && a.tipmat == QLatin1String("MP"));
    if (!aceptado)
        return permitirMP ? QStringLiteral("El Articulo no es un Producto Terminado O Producto Proceso o Materia Prima. "
                                           "No se puede Facturar.")
                          : QStringLiteral("El Articulo no es un Producto Terminado O Producto Proceso. No se puede Facturar.");
    return QString();
}

double PorcIvaLinea(const EstadoIvaLinea& e, std::optional<double> porcivaTipo)
{
    const bool conserva = !e.porcivaVacio && e.porcivaActual != 0 && !e.insertando &&
                          e.codigoTecleado.trimmed() == e.codigoPreciado.trimmed() && !e.exportacion && !e.zonaFranca;
    if (conserva)
        return e.porcivaActual;
    if (e.exportacion || e.zonaFranca)
        return 0;
    return porcivaTipo.has_value() ? *porcivaTipo : e.porcivaActual;
}

QString ListaPreciosLinea(const QString& listaCliente, const QString& predeterminada)
{
    if (!listaCliente.trimmed().isEmpty())
        return listaCliente.trimmed();
    return QString::number(predeterminada.trimmed().toInt() + 1);
}

Escalas LeerEscalas(long long matid, int sucid)
{
    Escalas e{};
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT ESCALAMIN1, PRECIO1, PRECIOM1, DESCUENTO1, ESCALAMIN2, PRECIO2, PRECIOM2, DESCUENTO2, "
                            "ESCALAMIN3, PRECIO3, PRECIOM3, DESCUENTO3, ESCALAMIN4, PRECIO4, PRECIOM4, DESCUENTO4, "
                            "ESCALAMIN5, PRECIO5, PRECIOM5, DESCUENTO5 FROM MATERIALSUC WHERE MATID = :M AND SUCID = :S"));
    q.setParam(QStringLiteral("M"), matid);
    q.setParam(QStringLiteral("S"), sucid);
    q.open();
    if (!q.eof())
        for (int k = 0; k < 5; ++k)
            e[k] = EscalaCantidad{q.field(4 * k).asFloat(), q.field(4 * k + 1).asFloat(), q.field(4 * k + 2).asFloat(),
                                  q.field(4 * k + 3).asFloat()};
    q.close();
    return e;
}

std::optional<PrecioEscala> PrecioPorEscala(const Escalas& escalas, double cantidad, bool mayor)
{
    std::optional<PrecioEscala> r;
    for (const EscalaCantidad& e : escalas)
        if (e.minimo > 0 && e.minimo <= cantidad)
            r = PrecioEscala{mayor ? e.precioM : e.precio, e.descuento};
    return r;
}

std::optional<PrecioUnidad> PrecioListaUnidad(long long matid, int sucid, const QString& lista, bool mayor)
{
    bool ok = false;
    const int n = lista.trimmed().isEmpty() ? 1 : lista.trimmed().toInt(&ok);
    if (!lista.trimmed().isEmpty() && (!ok || n < 1 || n > 5))
        return std::nullopt;
    // Column names from the list number only.
    const QString columna = (mayor ? QStringLiteral("S.PRECIOM") : QStringLiteral("S.PRECIO")) + QString::number(n);
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT ") + columna +
             QStringLiteral(", S.IMPCONS, S.ESCALAMIN1, M.UNIDAD, M.UNIMAY FROM MATERIALSUC S JOIN MATERIAL M ON M.MATID = "
                            "S.MATID WHERE S.MATID = :M AND S.SUCID = :S"));
    q.setParam(QStringLiteral("M"), matid);
    q.setParam(QStringLiteral("S"), sucid);
    q.open();
    std::optional<PrecioUnidad> r;
    if (!q.eof())
        r = PrecioUnidad{q.field(0).asFloat(), q.field(1).asFloat(), q.field(2).asFloat(),
                         (mayor ? q.field(4) : q.field(3)).asString().trimmed()};
    q.close();
    return r;
}

double ExistenciaFecha(long long matid, long long bodid, int sucid, int anoFiscal, const QDate& fecha)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT SUM(CASE WHEN K.CODCOMP IN (") + QLatin1String(kVeEntradas) +
             QStringLiteral(") THEN D.CANMAT ELSE -D.CANMAT END) FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                            "WHERE D.MATID = :M AND D.BODID = :B AND K.SUCID = :S AND K.FECASENTAD IS NOT NULL "
                            "AND K.FECHA >= :F1 AND K.FECHA < :F2 AND (K.CODCOMP IN (") +
             QLatin1String(kVeEntradas) + QStringLiteral(") OR K.CODCOMP IN (") + QLatin1String(kVeSalidas) +
             QStringLiteral(")) AND (COALESCE(D.CONREM, '') = '' OR K.CODCOMP IN ('RE', 'RS', 'DV', 'DC'))"));
    q.setParam(QStringLiteral("M"), matid);
    q.setParam(QStringLiteral("B"), bodid);
    q.setParam(QStringLiteral("S"), sucid);
    q.setParam(QStringLiteral("F1"), QDateTime(QDate(anoFiscal, 1, 1), QTime(0, 0)));
    q.setParam(QStringLiteral("F2"), QDateTime(fecha.addDays(1), QTime(0, 0)));
    q.open();
    const double v = q.eof() ? 0.0 : q.field(0).asFloat();
    q.close();
    return v;
}

QString BodegaConExistencia(long long matid, const QString& bodegaTecleada, const QStringList& bodegasUsuario,
                            double cantidad, int sucid, int anoFiscal, const QDate& fecha)
{
    db::Query q(&DatosC().BDActual);
    auto cabe = [&](const QString& codigo) {
        q.reset();
        q.setSql(QStringLiteral("SELECT BODID FROM BODEGA WHERE CODIGO = :C AND SUCID = :S"));
        q.setParam(QStringLiteral("C"), codigo.trimmed());
        q.setParam(QStringLiteral("S"), sucid);
        q.open();
        if (q.eof()) {
            q.close();
            return false;
        }
        const long long bodid = q.field(0).asInt64();
        q.close();
        const double existencia = ExistenciaFecha(matid, bodid, sucid, anoFiscal, fecha);
        return TDatosFAux::Redondear(3, existencia - std::abs(cantidad)) >= 0;
    };
    if (!bodegaTecleada.trimmed().isEmpty() && cabe(bodegaTecleada))
        return bodegaTecleada.trimmed();
    for (const QString& codigo : bodegasUsuario)
        if (!codigo.trimmed().isEmpty() && cabe(codigo))
            return codigo.trimmed();
    return QString();
}

} // namespace ventas
