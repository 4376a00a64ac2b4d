#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_Comun.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

#include <QHash>
#include <QSet>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace sales::comun;

namespace {

// Kinds that carry no stock and are never replayed.
const char* const kCostosSinExistencia = "('PC', 'PV', 'CT', 'TC', 'RQ', 'NE')";

struct CostosLinea {
    long long dekardexid = 0, kardexid = 0, sucid = 0, remisionid = 0, matid = 0;
    double canmat = 0, canlista = 0, parcosto = 0, precioexcento = 0, preciovta = 0, ajusteFiscal = 0, factor = 0;
    std::optional<double> salcan, salcost, parcostoFiscal, salcostFiscal;
    QString tipund, codcomp, prefijo, numero, periodo, codigo, seriales;
    std::optional<int> prioridad;  // as stored
    QDate fecha;
    // sort keys
    std::optional<int> prioridadEfectiva;
    std::optional<int> prioridadReal;
};

std::optional<int> costosPrioridadPorClase(const QString& k)
{
    static const QHash<QString, int> p = {{QStringLiteral("RE"), 1}, {QStringLiteral("FC"), 2}, {QStringLiteral("DV"), 4},
                                          {QStringLiteral("NI"), 5}, {QStringLiteral("TR"), 5}, {QStringLiteral("RS"), 6},
                                          {QStringLiteral("FV"), 7}, {QStringLiteral("DC"), 9}};
    const auto it = p.find(k);
    if (it == p.end())
        return std::nullopt;
    return *it;
}

std::optional<int> costosPrioridadReal(std::optional<int> p, double canmat)
{
    if (!p)
        return p;
    if (*p == 5)
        return canmat >= 0 ? 5 : 6;
    if (*p > 5 && *p < 9)
        return *p + 1;
    return p;
}

// Empty priorities sort first, as the database sorts nulls.
bool costosAntes(const CostosLinea& a, const CostosLinea& b)
{
    auto cmp = [](const std::optional<int>& x, const std::optional<int>& y) {
        if (x.has_value() != y.has_value())
            return x.has_value() ? 1 : -1;
        if (!x)
            return 0;
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    };
    if (a.fecha != b.fecha)
        return a.fecha < b.fecha;
    if (int c = cmp(a.prioridadReal, b.prioridadReal))
        return c < 0;
    if (int c = cmp(a.prioridadEfectiva, b.prioridadEfectiva))
        return c < 0;
    if (a.kardexid != b.kardexid)
        return a.kardexid < b.kardexid;
    return a.dekardexid < b.dekardexid;
}

std::optional<double> costosOpcional(const db::Field& f)
{
    if (f.isNull())
        return std::nullopt;
    return f.asFloat();
}

const char* const kCostosColumnas =
    "SELECT D.DEKARDEXID, D.KARDEXID, K.SUCID, S.REMISIONID, D.CANMAT, D.CANLISTA, D.PARCOSTO, D.PRECIOEXCENTO, "
    "D.PRECIOVTA, D.AJUSTECOSTOFISCAL, M.FACTOR, D.SALCAN, D.SALCOST, D.PARCOSTOFISCAL, D.SALCOSTFISCAL, D.TIPUND, "
    "K.CODCOMP, K.CODPREFIJO, K.NUMERO, K.PERIODO, M.CODIGO, S.SERIALES, D.PRIORIDAD, K.FECHA, D.MATID ";

// The posted lines of item :M.
QString costosCampos()
{
    return QLatin1String(kCostosColumnas)
        + QStringLiteral("FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID JOIN MATERIAL M ON M.MATID = D.MATID "
                         "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                         "WHERE D.MATID = :M AND K.FECASENTAD IS NOT NULL AND K.FECANULADO IS NULL ");
}

// The same lines, read through the documents: a date range on them leads (the outer join keeps that
// order) and each document's line of the item is found by both keys. Led by the item, the engine
// would read the item's whole history.
QString costosCamposPorDocumento(const QString& articulos = QStringLiteral("= :M"))
{
    return QLatin1String(kCostosColumnas)
        + QStringLiteral("FROM KARDEX K LEFT JOIN DEKARDEX D ON D.KARDEXID = K.KARDEXID AND D.MATID ") + articulos
        + QStringLiteral(" JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                         "WHERE K.FECASENTAD IS NOT NULL AND K.FECANULADO IS NULL ");
}

// The date of a posted, unannulled document, empty for the rest: the expression of the index
// IDX_KARDEX_FECHAASENTADA. A date range on it reads only posted documents, where one on FECHA would also
// read every document of those days still waiting to be posted. Written exactly as the index is, or the
// engine does not use it.
const char* const kCostosFechaAsentada = "IIF(K.FECASENTAD IS NULL OR K.FECANULADO IS NOT NULL, NULL, K.FECHA)";

QString costosDesdeAsentada(const QString& parametro)
{
    return QLatin1String(kCostosFechaAsentada) + QStringLiteral(" >= :") + parametro + QLatin1Char(' ');
}

QString costosAntesAsentada(const QString& parametro)
{
    return QLatin1String(kCostosFechaAsentada) + QStringLiteral(" < :") + parametro + QLatin1Char(' ');
}

// The lines in the order they are replayed; without a stored priority a line takes its kind's when
// `prioridadPorClase`.
std::vector<CostosLinea> costosOrdenar(std::vector<CostosLinea> r, bool prioridadPorClase)
{
    for (CostosLinea& l : r) {
        l.prioridadEfectiva = l.prioridad;
        if (!l.prioridadEfectiva && prioridadPorClase)
            l.prioridadEfectiva = costosPrioridadPorClase(l.codcomp);
        l.prioridadReal = costosPrioridadReal(l.prioridadEfectiva, l.canmat);
    }
    std::stable_sort(r.begin(), r.end(), costosAntes);
    return r;
}

bool costosSinExistencia(const QString& codcomp)
{
    static const QStringList clases = {QStringLiteral("PC"), QStringLiteral("PV"), QStringLiteral("CT"),
                                       QStringLiteral("TC"), QStringLiteral("RQ"), QStringLiteral("NE")};
    return clases.contains(codcomp);
}

// The lines as read, in no order.
std::vector<CostosLinea> costosFilas(db::Query& q)
{
    std::vector<CostosLinea> r;
    for (q.open(); !q.eof(); q.next()) {
        CostosLinea l;
        l.dekardexid = q.field(0).asInt64();
        l.kardexid = q.field(1).asInt64();
        l.sucid = q.field(2).asInt64();
        l.remisionid = q.field(3).isNull() ? 0 : q.field(3).asInt64();
        l.canmat = q.field(4).asFloat();
        l.canlista = q.field(5).asFloat();
        l.parcosto = q.field(6).asFloat();
        l.precioexcento = q.field(7).asFloat();
        l.preciovta = q.field(8).asFloat();
        l.ajusteFiscal = q.field(9).asFloat();
        l.factor = q.field(10).asFloat();
        l.salcan = costosOpcional(q.field(11));
        l.salcost = costosOpcional(q.field(12));
        l.parcostoFiscal = costosOpcional(q.field(13));
        l.salcostFiscal = costosOpcional(q.field(14));
        l.tipund = q.field(15).asString().trimmed();
        l.codcomp = q.field(16).asString().trimmed();
        l.prefijo = q.field(17).asString().trimmed();
        l.numero = q.field(18).asString().trimmed();
        l.periodo = q.field(19).asString().trimmed();
        l.codigo = q.field(20).asString().trimmed();
        l.seriales = q.field(21).asString();
        if (!q.field(22).isNull())
            l.prioridad = q.field(22).asInteger();
        l.fecha = q.field(23).asDate();
        l.matid = q.field(24).asInt64();
        r.push_back(l);
    }
    q.close();
    return r;
}

std::vector<CostosLinea> costosLeer(db::Query& q, bool prioridadPorClase)
{
    return costosOrdenar(costosFilas(q), prioridadPorClase);
}

QString costosRelleno(const QString& t, int n)
{
    return t.leftJustified(n, QLatin1Char(' '));
}

QString costosMonto(double v, bool tresGrupos)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    Q_UNUSED(tresGrupos);
    return en.toString(sales::asiento::redondear(v, 2), 'f', 2);
}

QDate costosFechaAjuste(const QString& texto)
{
    for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd", "MM/dd/yyyy"}) {
        const QDate d = QDate::fromString(texto.trimmed().left(10), QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

struct CostosMarco {
    int decimales = 2;
    double umbral = 0.01;
    int decInv = 2;
    bool cuatroInv = false;
    long long sucid = 0;
};

int costosDecimales(const QString& clave)
{
    const QString v = TGlobalF::Ajuste(clave).trimmed();
    bool ok = false;
    const int d = v.toInt(&ok);
    return ok ? d : 2;
}

// One line of the replay; true when refused.
bool costosCalcularLinea(TGlobalF& f, const CostosMarco& marco, const CostosLinea& l)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    TGlobalF::Saldo& s = f.SaldoCosteo;
    const QString& k = l.codcomp;
    auto es = [&k](std::initializer_list<const char*> clases) {
        for (const char* c : clases)
            if (k == QLatin1String(c))
                return true;
        return false;
    };

    // 1. decimals of the line
    int D = 2;
    double umbral = 0.01;
    if (es({"FC", "RE", "PC", "DC", "TC", "RQ", "NE"}) && marco.cuatroInv) {
        D = marco.decInv;
        umbral = std::pow(10.0, -D);
    }
    // 2. impairment and conditional-discount notes keep no fiscal cost (the company tables carry no
    // such marks yet, so the flag stays off)
    const bool fiscalCero = false;
    // 3. remission link
    const bool enlazada = !es({"NI", "DV"}) && l.remisionid != 0;
    // 4. own cost
    bool costoPropio = true;
    if (f.ActCostosNotas)
        costoPropio = false;
    else if (f.ActCostosNotasNegativas)
        costoPropio = l.canmat > 0 && !es({"CO", "OC", "TR", "DC"});
    // 5. transfer note
    bool notaTraslado = false;
    if (k == QLatin1String("NI") && l.periodo != QLatin1String("00")) {
        db::Query t(&bd);
        t.setSql(QStringLiteral("SELECT FIRST 1 SUCFIN FROM TRASLA WHERE CODPREFIJO = :P AND NUMERO = :N AND SUCID = :S "
                                "AND FECASENTAD IS NOT NULL AND SUCFIN IS NOT NULL"));
        t.setParam(QStringLiteral("P"), l.prefijo);
        t.setParam(QStringLiteral("N"), l.numero);
        t.setParam(QStringLiteral("S"), l.sucid);
        t.open();
        notaTraslado = !t.eof();
        t.close();
    }
    const QString serialTraslado = l.seriales.left(40);

    // 6. average or own cost
    const bool consumo = es({"CO", "OC"});
    const bool promedio = !es({"FC", "PT", "RE"}) && !(k == QLatin1String("NI") && l.periodo == QLatin1String("00"))
        && !(consumo && costoPropio && !f.ActCostosSoloConsumos) && !(k == QLatin1String("DC") && costoPropio);
    double L = 0, LF = 0;
    if (!promedio) {
        L = LF = l.parcosto;
        if (k == QLatin1String("NI") && fiscalCero)
            LF = 0;
    } else {
        if (s.Promedio <= 0) {
            double u = 0;
            if (k == QLatin1String("DV")) {
                if (s.UltimoPromedio > 0) {
                    u = s.UltimoPromedio;
                    s.Promedio = s.PromedioFiscal = u;
                } else {
                    // a return with no quantity has no unit cost of its own
                    u = l.canmat != 0 ? sales::asiento::redondear(s.Costo / l.canmat, D) : 0;
                    s.Promedio = s.PromedioFiscal = u;
                    if (u > 0)
                        s.UltimoPromedio = u;
                }
            }
            L = LF = sales::asiento::redondear(l.canmat * u, D);
        } else if (!(k == QLatin1String("RS") && enlazada)) {
            if (s.Cantidad != 0) {
                L = sales::asiento::redondear(l.canmat * s.Costo / s.Cantidad, D);
                LF = sales::asiento::redondear(l.canmat * s.CostoFiscal / s.Cantidad, D);
            } else if (k == QLatin1String("DV")) {
                L = sales::asiento::redondear(l.canmat * s.Promedio, D);
                LF = sales::asiento::redondear(l.canmat * s.PromedioFiscal, D);
            }
        } else {
            db::Query o(&bd);
            o.setSql(QStringLiteral("SELECT PRECIOBASE, TIPUND FROM DEKARDEX WHERE DEKARDEXID = :ID"));
            o.setParam(QStringLiteral("ID"), l.remisionid);
            o.open();
            const double base = o.eof() ? 0 : o.field(0).asFloat();
            const QString tipo = o.eof() ? QString() : o.field(1).asString().trimmed();
            o.close();
            const double factor = l.factor != 0 ? l.factor : 1;
            if (tipo != l.tipund)
                L = sales::asiento::redondear(tipo == QLatin1String("D") ? l.canmat * base * factor : l.canmat * base / factor, D);
            else {
                L = sales::asiento::redondear(l.canmat * base, 2);
                if (tipo == QLatin1String("M"))
                    L /= factor;
            }
            LF = L;
        }
        if (k == QLatin1String("TR") && sales::asiento::redondear(l.canmat + s.Cantidad, 3) == 0)
            L = LF = -s.Costo;
        if (k == QLatin1String("NI") && costoPropio && !(notaTraslado && l.canmat < 0)) {
            L = l.parcosto;
            LF = fiscalCero ? 0 : L;
        }
    }

    // 8. running balance
    const bool entrada = es({"NI", "FC", "PT", "DV", "RE", "TR"});
    if (!entrada) {
        if (enlazada && k != QLatin1String("RS")) {
            L = LF = 0;
        } else {
            s.Cantidad = sales::asiento::redondear(s.Cantidad - l.canmat, 3);
            if (s.Cantidad == 0 && es({"FV", "RS", "PS"})) {
                L = s.Costo;
                LF = s.CostoFiscal;
            }
            s.Costo = sales::asiento::redondear(s.Costo - L, D);
            s.CostoFiscal = sales::asiento::redondear(s.CostoFiscal - LF, D);
        }
    } else if (enlazada && k != QLatin1String("RE")) {
        const double x = l.canlista * l.precioexcento;
        s.Costo = sales::asiento::redondear(s.Costo + x, D);
        s.CostoFiscal = sales::asiento::redondear(s.CostoFiscal + x, D);
    } else {
        s.Cantidad = sales::asiento::redondear(s.Cantidad + l.canmat, 3);
        s.Costo = sales::asiento::redondear(s.Costo + L, D);
        s.CostoFiscal = sales::asiento::redondear(s.CostoFiscal + LF, D);
    }

    const QString inicio = QStringLiteral("Documento No. ") + k + QLatin1Char(' ') + costosRelleno(l.prefijo, 2)
        + QLatin1Char(' ') + costosRelleno(l.numero, 8) + QStringLiteral(": El Articulo ") + costosRelleno(l.codigo, 15);
    // 9. new average
    if (es({"NI", "TR", "FC", "PT", "DC", "RE", "CO", "OC"})) {
        if (s.Cantidad > 0) {
            const double prom = s.Costo / s.Cantidad;
            if (prom > 0 && prom < umbral)
                g.EscribirAdvertencia(inicio + QStringLiteral(" Quedaría con Costo Promedio menor a 0.01"));
            s.Promedio = sales::asiento::redondear(prom, D);
            s.PromedioFiscal = sales::asiento::redondear(s.CostoFiscal / s.Cantidad, D);
            if (s.Promedio > 0)
                s.UltimoPromedio = s.Promedio;
        } else {
            s.Promedio = s.PromedioFiscal = 0;
        }
    }
    // 10. refusal
    if (s.Cantidad < 0) {
        g.EscribirAdvertencia(inicio + QStringLiteral(" quedaría Existencia Negativa (") + QString::number(s.Cantidad)
                              + QLatin1Char(')'));
        return true;
    }
    if (s.Costo < 0 && s.Cantidad != 0) {
        g.EscribirAdvertencia(inicio + QStringLiteral(" quedaría Costo Negativo (") + costosMonto(s.Costo, false)
                              + QStringLiteral("). Costo Total=") + costosMonto(L + s.Costo, true) + QLatin1Char(')'));
        return true;
    }
    // 11. the line, only when it changes
    if (!l.salcan || !l.salcost || *l.salcan != s.Cantidad || *l.salcost != s.Costo || l.parcosto != L) {
        sales::asiento::ejecutar(QStringLiteral("UPDATE DEKARDEX SET SALCAN = ?, SALCOST = ?, PARCOSTO = ? WHERE DEKARDEXID = ?"),
                   {s.Cantidad, s.Costo, L, l.dekardexid});
        if (k == QLatin1String("NI") && notaTraslado) {
            db::Query d(&bd);
            d.setSql(QStringLiteral(
                         "SELECT FIRST 1 D.DEKARDEXID FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                         "JOIN TRASLA T ON T.CODPREFIJO = K.CODPREFIJO AND T.NUMERO = K.NUMERO AND T.SUCID = :S "
                         "LEFT JOIN DEKARDEXSELF X ON X.DEKARDEXID = D.DEKARDEXID "
                         "WHERE K.CODCOMP = 'NI' AND K.CODPREFIJO = :P AND K.NUMERO = :N AND K.SUCID = T.SUCFIN "
                         "AND D.MATID = (SELECT MATID FROM DEKARDEX WHERE DEKARDEXID = :L) AND D.CANMAT = :C ")
                     + (serialTraslado.isEmpty() ? QString() : QStringLiteral("AND X.SERIALES = :SER ")));
            d.setParam(QStringLiteral("S"), l.sucid);
            d.setParam(QStringLiteral("P"), l.prefijo);
            d.setParam(QStringLiteral("N"), l.numero);
            d.setParam(QStringLiteral("L"), l.dekardexid);
            d.setParam(QStringLiteral("C"), -l.canmat);
            if (!serialTraslado.isEmpty())
                d.setParam(QStringLiteral("SER"), serialTraslado);
            d.open();
            const QVariant destino = d.eof() ? QVariant() : d.field(0).value();
            d.close();
            if (destino.isValid())
                sales::asiento::ejecutar(QStringLiteral("UPDATE DEKARDEX SET PARCOSTO = ? WHERE DEKARDEXID = ?"), {-L, destino});
        }
        if (!costoPropio && l.canmat != 0 && l.preciovta != 0)
            sales::asiento::ejecutar(QStringLiteral("UPDATE DEKARDEX SET PRECIOVTA = ? WHERE DEKARDEXID = ?"),
                       {std::fabs(L / l.canmat), l.dekardexid});
    }
    // 12. fiscal adjustment
    if (l.ajusteFiscal != 0) {
        LF += l.ajusteFiscal;
        s.CostoFiscal += l.ajusteFiscal;
    }
    if (!l.parcostoFiscal || !l.salcostFiscal || *l.parcostoFiscal != LF || *l.salcostFiscal != s.CostoFiscal)
        sales::asiento::ejecutar(QStringLiteral("UPDATE DEKARDEX SET PARCOSTOFISCAL = ?, SALCOSTFISCAL = ? WHERE DEKARDEXID = ?"),
                   {LF, s.CostoFiscal, l.dekardexid});
    return false;
}

// The few days before a date whose posted lines give an item's last earlier movement day and its
// balance, when it moved then.
constexpr int kCostosDiasRecientes = 3;

// The recent lines of the items of the documents being posted, read once for all their lines; the
// innermost posting's last.
struct CostosRecientesDocumento {
    QDate fecha;
    long long sucid = 0;
    // Every item read, also those without lines: its lines of the days from the latest one on which it
    // moved at the branch (all the days when it did not), enough to give what the full window gives.
    QHash<long long, std::vector<CostosLinea>> lineas;
};
std::vector<CostosRecientesDocumento> g_costosRecientes;

// The posted lines of item `matid` of the few days before `fecha`, in replay order: those that
// decide the last earlier movement day at branch `sucid` and its balance.
std::vector<CostosLinea> costosLeerRecientes(long long matid, const QDate& fecha, long long sucid)
{
    if (!g_costosRecientes.empty() && g_costosRecientes.back().fecha == fecha && g_costosRecientes.back().sucid == sucid) {
        const auto& leidas = g_costosRecientes.back().lineas;
        const auto it = leidas.constFind(matid);
        if (it != leidas.constEnd())
            return *it;
    }
    db::Query& q = sales::asiento::consulta(costosCamposPorDocumento() + QStringLiteral("AND ") + costosDesdeAsentada(QStringLiteral("F"))
                                            + QStringLiteral("AND ") + costosAntesAsentada(QStringLiteral("H")));
    q.setParam(QStringLiteral("M"), matid);
    q.setParam(QStringLiteral("F"), QDateTime(fecha.addDays(-kCostosDiasRecientes), QTime(0, 0)));
    q.setParam(QStringLiteral("H"), QDateTime(fecha, QTime(0, 0)));
    return costosLeer(q, false);
}

// A line that counts as the item's movement at the branch before the date.
bool costosMovimientoAnterior(const CostosLinea& l, const QDate& fecha, long long sucid)
{
    return l.fecha < fecha && l.sucid == sucid && !costosSinExistencia(l.codcomp);
}

// The posted lines of `items` (at most 32) on the documents dated from `desdeDia` to before `hasta`, in
// no order. Each document is probed once per item, so the items go in groups of 32, 16 ... 1 with one
// prepared statement each.
std::vector<CostosLinea> costosLeerDias(const std::vector<long long>& items, const QDate& desdeDia, const QDate& hasta)
{
    std::vector<CostosLinea> r;
    std::size_t desde = 0;
    for (int grupo = 32; grupo > 0 && desde < items.size(); grupo /= 2) {
        if (items.size() - desde < std::size_t(grupo))
            continue;
        QString marcas = QStringLiteral("IN (");
        for (int i = 0; i < grupo; ++i)
            marcas += (i ? QStringLiteral(", :M") : QStringLiteral(":M")) + QString::number(i);
        marcas += QLatin1Char(')');
        db::Query& q = sales::asiento::consulta(costosCamposPorDocumento(marcas) + QStringLiteral("AND ")
                                                + costosDesdeAsentada(QStringLiteral("F")) + QStringLiteral("AND ")
                                                + costosAntesAsentada(QStringLiteral("H")));
        for (int i = 0; i < grupo; ++i)
            q.setParam(QStringLiteral("M") + QString::number(i), items[desde + i]);
        q.setParam(QStringLiteral("F"), QDateTime(desdeDia, QTime(0, 0)));
        q.setParam(QStringLiteral("H"), QDateTime(hasta, QTime(0, 0)));
        for (CostosLinea& l : costosFilas(q))
            r.push_back(std::move(l));
        desde += std::size_t(grupo);
    }
    return r;
}

} // namespace

namespace sales::asiento {

LineasRecientesCosteo::LineasRecientesCosteo(std::vector<long long> items, const QDate& fecha, long long sucid)
{
    CostosRecientesDocumento d;
    d.fecha = fecha;
    d.sucid = sucid;
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    if (fecha.isValid()) {
        for (long long m : items)
            d.lineas.insert(m, {});
        // The day before first, then the rest of the window for the items that did not move at the
        // branch on it: the last day an item moved and that day's lines are all the replay takes, so
        // an item found on the day before needs no earlier day.
        for (const auto& [desdeDia, hasta] : {std::pair{fecha.addDays(-1), fecha},
                                              std::pair{fecha.addDays(-kCostosDiasRecientes), fecha.addDays(-1)}}) {
            if (items.empty() || desdeDia >= hasta || desdeDia < fecha.addDays(-kCostosDiasRecientes))
                continue;
            QSet<long long> resueltos;
            for (std::size_t desde = 0; desde < items.size(); desde += 32) {
                const std::vector<long long> parte(items.begin() + std::ptrdiff_t(desde),
                                                   items.begin() + std::ptrdiff_t(std::min(desde + 32, items.size())));
                for (CostosLinea& l : costosLeerDias(parte, desdeDia, hasta)) {
                    if (costosMovimientoAnterior(l, fecha, sucid))
                        resueltos.insert(l.matid);
                    d.lineas[l.matid].push_back(std::move(l));
                }
            }
            items.erase(std::remove_if(items.begin(), items.end(), [&resueltos](long long m) { return resueltos.contains(m); }),
                        items.end());
        }
        for (auto it = d.lineas.begin(); it != d.lineas.end(); ++it)
            *it = costosOrdenar(std::move(*it), false);
    }
    g_costosRecientes.push_back(std::move(d));
}

LineasRecientesCosteo::~LineasRecientesCosteo()
{
    g_costosRecientes.pop_back();
}

} // namespace sales::asiento

bool TGlobalF::RecalcularCostoPromedio(long long matid, const QDate& fecha, long long sucid, bool inclusivo,
                                       bool /*interactivo*/)
{
    TGlobalC& g = GlobalC();
    const sales::asiento::MemoAjustes memo;
    SaldoCosteo = Saldo();

    CostosMarco marco;
    marco.sucid = sucid;
    marco.decInv = costosDecimales(QStringLiteral("GDECVALORESDETINV"));
    const int decFac = costosDecimales(QStringLiteral("GDECVALORESDETFAC"));
    marco.cuatroInv = sales::asiento::ajuste(QStringLiteral("GIVA4DECIMALESINV")) == QLatin1String("S");
    const bool cuatroFac = sales::asiento::ajuste(QStringLiteral("GIVA4DECIMALESFAC")) == QLatin1String("S");
    marco.decimales = std::max(marco.decInv, decFac);
    const bool cuatro = marco.decInv >= decFac ? marco.cuatroInv : cuatroFac;
    marco.umbral = cuatro ? std::pow(10.0, -marco.decimales) : 0.01;

    const QDate inicioFiscal = inicioAno(g.AnoFiscal);
    QDate cierreCostos = costosFechaAjuste(sales::asiento::ajuste(QStringLiteral("GULTCOMPCOSTO") + QString::number(sucid)));
    if (cierreCostos.isValid() && cierreCostos < inicioFiscal)
        cierreCostos = QDate();
    const QString sucursal = g.SucursalUnica ? QString() : QStringLiteral("AND K.SUCID + 0 = :S ");

    // 2. and 3. in one read when the item moved in the last few days: the posted lines of the item
    // of the few days before the date give the last earlier movement day (any line found there is
    // later than every line left out) and that day's closing balance. An item that has not moved
    // lately takes the separate reads below.
    const std::vector<CostosLinea> recientes = costosLeerRecientes(matid, fecha, sucid);
    QDate anterior;
    for (const CostosLinea& l : recientes)
        if (costosMovimientoAnterior(l, fecha, sucid) && (!anterior.isValid() || l.fecha > anterior))
            anterior = l.fecha;
    const bool reciente = anterior.isValid();
    if (!reciente) {
        // 2. the last earlier movement day. First among the latest documents before the day, newest
        // first: an item that moves is found there at once, and whatever is found there is the answer,
        // since every other earlier document is older. Otherwise the item's lines lead (the outer join
        // keeps that order): led by the branch or the date, the engine would walk every earlier document
        // of the company.
        db::Query* qp = &sales::asiento::consulta(
            QStringLiteral("SELECT MAX(K.FECHA) FROM (SELECT FIRST 40 K.KARDEXID, K.FECHA FROM KARDEX K WHERE K.FECHA < :F "
                           "AND K.SUCID + 0 = :S AND K.FECASENTAD IS NOT NULL AND K.FECANULADO IS NULL AND K.CODCOMP NOT IN ")
            + QLatin1String(kCostosSinExistencia)
            + QStringLiteral(" ORDER BY K.FECHA DESC) K WHERE EXISTS (SELECT 1 FROM DEKARDEX D WHERE D.KARDEXID = K.KARDEXID "
                             "AND D.MATID = :M)"));
        qp->setParam(QStringLiteral("M"), matid);
        qp->setParam(QStringLiteral("S"), sucid);
        qp->setParam(QStringLiteral("F"), QDateTime(fecha, QTime(0, 0)));
        qp->open();
        if (qp->eof() || qp->field(0).isNull()) {
            qp->close();
            qp = &sales::asiento::consulta(QStringLiteral("SELECT MAX(K.FECHA) FROM DEKARDEX D LEFT JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                "WHERE D.MATID = :M AND K.SUCID = :S AND K.FECASENTAD IS NOT NULL AND K.FECANULADO IS NULL "
                                "AND K.CODCOMP NOT IN ")
                 + QLatin1String(kCostosSinExistencia) + QStringLiteral(" AND K.FECHA < :F"));
            db::Query& q = *qp;
            q.setParam(QStringLiteral("M"), matid);
            q.setParam(QStringLiteral("S"), sucid);
            q.setParam(QStringLiteral("F"), QDateTime(fecha, QTime(0, 0)));
            q.open();
        }
        anterior = qp->eof() || qp->field(0).isNull() ? QDate() : qp->field(0).asDate();
        qp->close();

        // 3. the balance after the last line of that day
        if (anterior.isValid()) {
            db::Query& q = sales::asiento::consulta(costosCamposPorDocumento() + QStringLiteral("AND K.CODCOMP NOT IN ")
                                                    + QLatin1String(kCostosSinExistencia)
                                                    + QStringLiteral(" AND ") + costosDesdeAsentada(QStringLiteral("F1"))
                                                    + QStringLiteral("AND ") + costosAntesAsentada(QStringLiteral("F2")) + sucursal);
            q.setParam(QStringLiteral("M"), matid);
            q.setParam(QStringLiteral("F1"), QDateTime(anterior, QTime(0, 0)));
            q.setParam(QStringLiteral("F2"), QDateTime(anterior.addDays(1), QTime(0, 0)));
            if (!sucursal.isEmpty())
                q.setParam(QStringLiteral("S"), sucid);
            const std::vector<CostosLinea> dia = costosLeer(q, false);
            if (!dia.empty()) {
                const CostosLinea& u = dia.back();
                if (u.salcan)
                    SaldoCosteo.Cantidad = *u.salcan;
                if (u.salcost)
                    SaldoCosteo.Costo = *u.salcost;
                if (u.salcostFiscal)
                    SaldoCosteo.CostoFiscal = *u.salcostFiscal;
            }
        }
    } else {
        std::vector<CostosLinea> dia;
        for (const CostosLinea& l : recientes)
            if (l.fecha == anterior && !costosSinExistencia(l.codcomp) && (g.SucursalUnica || l.sucid == sucid))
                dia.push_back(l);
        if (!dia.empty()) {
            const CostosLinea& u = dia.back();
            if (u.salcan)
                SaldoCosteo.Cantidad = *u.salcan;
            if (u.salcost)
                SaldoCosteo.Costo = *u.salcost;
            if (u.salcostFiscal)
                SaldoCosteo.CostoFiscal = *u.salcostFiscal;
        }
    }
    // 4. the averages it leaves
    if (SaldoCosteo.Cantidad > 0) {
        const double prom = SaldoCosteo.Costo / SaldoCosteo.Cantidad;
        if (prom > 0 && prom < marco.umbral) {
            QString codigo = g.ConsultarCampo(QString::number(matid), QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"),
                                              QStringLiteral("MATID"));
            g.EscribirAdvertencia(QStringLiteral("El Articulo ") + costosRelleno(codigo, 15)
                                  + QStringLiteral(" tiene Costo Promedio menor a 0.01"));
        }
        SaldoCosteo.Promedio = sales::asiento::redondear(prom, marco.decimales);
        SaldoCosteo.PromedioFiscal = sales::asiento::redondear(SaldoCosteo.CostoFiscal / SaldoCosteo.Cantidad, marco.decimales);
    }

    // 5. the lines to replay, read once
    QDateTime desde;
    if (inclusivo)
        desde = QDateTime(fecha, QTime(0, 0));
    else if (anterior.isValid() && cierreCostos.isValid() && cierreCostos >= anterior)
        desde = QDateTime(cierreCostos.addDays(1), QTime(0, 0));
    else if (anterior.isValid())
        desde = QDateTime(anterior.addDays(1), QTime(0, 0));
    else if (cierreCostos.isValid())
        desde = QDateTime(cierreCostos.addDays(1), QTime(0, 0));
    else
        desde = QDateTime(inicioFiscal, QTime(0, 0));
    // after a recent earlier day the documents since then are few: they lead
    db::Query& q = sales::asiento::consulta((reciente ? costosCamposPorDocumento() : costosCampos())
                                            + QStringLiteral("AND NOT (K.CODCOMP = 'OC' AND K.PERIODO = '00') AND ")
                                            + (reciente ? costosDesdeAsentada(QStringLiteral("F")) : QStringLiteral("K.FECHA >= :F")));
    q.setParam(QStringLiteral("M"), matid);
    q.setParam(QStringLiteral("F"), desde);
    const std::vector<CostosLinea> lineas = costosLeer(q, true);

    // 6. the replay
    const QString prefijoAd = sales::asiento::ajuste(QStringLiteral("GPREFIJOAD")).trimmed();
    const bool sinAdicional = sales::asiento::ajuste(QStringLiteral("GChkNoSumAdUlPreCom")) == QLatin1String("S");
    static const QStringList omitidas = {QStringLiteral("PC"), QStringLiteral("PV"), QStringLiteral("TC"),
                                         QStringLiteral("RQ"), QStringLiteral("NE"), QStringLiteral("CT")};
    bool rechazo = false;
    for (const CostosLinea& l : lineas) {
        if (l.sucid != sucid || omitidas.contains(l.codcomp))
            continue;
        if (sinAdicional && !prefijoAd.isEmpty() && l.prefijo == prefijoAd)
            continue;
        if (costosCalcularLinea(*this, marco, l))
            rechazo = true;
    }
    return rechazo;
}
