#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

#include <QHash>
#include <QLocale>

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

QString enlacesMonto(double v)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(sales::asiento::redondear(v, 2), 'f', 2);
}

} // namespace

namespace sales::asiento {

void AvanzarOrigen(long long origen, const QString& codcomp, const QString& documento, const QString& codigoArticulo,
                   double canmat, bool asentar)
{
    if (codcomp == QLatin1String("DV") || origen == 0)
        return;
    ejecutar(QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = COALESCE(REMTOTFAC, 0) + ? WHERE DEKARDEXID = ?"),
             {asentar ? canmat : -canmat, origen});
    db::Query& q = consulta(QStringLiteral("SELECT K.CODCOMP, K.CODPREFIJO, K.NUMERO, D.CANMAT, D.REDESPACHO, D.REMTOTFAC "
                                           "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID WHERE D.DEKARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), origen);
    q.open();
    if (q.eof()) {
        q.close();
        return;
    }
    const QString doc = q.field(0).asString().trimmed() + q.field(1).asString().trimmed() + q.field(2).asString().trimmed();
    bool ok = false;
    const double redespacho = redondear(q.field(4).asString().trimmed().toDouble(&ok), 2);
    const double pendiente = q.field(3).asFloat() + (ok ? redespacho : 0) - q.field(5).asFloat();
    q.close();
    if (pendiente >= 0)
        return;
    const double m = canmat + pendiente;
    const QString texto = m != 0
        ? QStringLiteral("La máxima cantidad del Artículo ") + codigoArticulo + QStringLiteral(" que puede referenciar del documento ")
            + doc + QStringLiteral(" es ") + enlacesMonto(m)
        : QStringLiteral("No hay cantidad pendiente por facturar del Artículo ") + codigoArticulo + QStringLiteral(" del documento ")
            + doc;
    GlobalC().EscribirAdvertencia(QStringLiteral("Documento No. ") + codcomp + documento + QStringLiteral(": ") + texto);
}

void UltimoDocumentoTercero(long long kardexid, const QString& codcomp, bool asentar)
{
    if (!asentar || (codcomp != QLatin1String("FV") && codcomp != QLatin1String("FC")))
        return;
    const bool venta = codcomp == QLatin1String("FV");
    const QString fecha = venta ? QStringLiteral("FECHULTVEN") : QStringLiteral("FECHULTCOM");
    const QString valor = venta ? QStringLiteral("VRULTVEN") : QStringLiteral("VRULTCOM");
    const QString numero = venta ? QStringLiteral("NROULTVEN") : QStringLiteral("NROULTCOM");
    // one statement: the third party keeps a later document it already has
    ejecutar(
        QStringLiteral("UPDATE TERCEROS T SET %1 = (SELECT K.FECHA FROM KARDEX K WHERE K.KARDEXID = ?), "
                       "%2 = (SELECT ROUND(COALESCE(K.TOTAL, 0) + COALESCE(K.AJUSTENETO, 0), 2) FROM KARDEX K WHERE K.KARDEXID = ?), "
                       "%3 = (SELECT SUBSTRING(TRIM(COALESCE(K.CODPREFIJO, '')) || TRIM(COALESCE(K.NUMERO, '')) FROM 1 FOR 10) "
                       "FROM KARDEX K WHERE K.KARDEXID = ?) "
                       "WHERE T.TERID = (SELECT K.CLIENTE FROM KARDEX K WHERE K.KARDEXID = ?) "
                       "AND (T.%1 IS NULL OR T.%1 <= (SELECT K.FECHA FROM KARDEX K WHERE K.KARDEXID = ?))")
            .arg(fecha, valor, numero),
        {kardexid, kardexid, kardexid, kardexid, kardexid});
}

} // namespace sales::asiento

namespace {
QHash<QString, QString>* g_memoAjustes = nullptr;
// Statements of postings beyond the kept ones, dropped when the posting ends.
std::unordered_map<std::string, std::unique_ptr<db::Query>>* g_memoConsultas = nullptr;
// Outside any posting the statements are not kept beyond a few calls.
std::deque<std::unique_ptr<db::Query>> g_consultasSueltas;

// Postings run the same statements for every document of a batch, so they are prepared once per
// connection and kept, as the ledger posting keeps its own. The cache is never destroyed; a statement
// whose connection goes away is released by the connection and prepared again on the next one. Texts
// past the limit (built with values in them) live only as long as their posting.
constexpr std::size_t kEnlacesConsultasConexion = 400;
std::unordered_map<std::string, std::unique_ptr<db::Query>>& enlacesConsultasConexion()
{
    static auto* cache = new std::unordered_map<std::string, std::unique_ptr<db::Query>>();
    return *cache;
}
} // namespace

namespace sales::asiento {

MemoAjustes::MemoAjustes() : propio_(g_memoAjustes == nullptr)
{
    if (propio_) {
        g_memoAjustes = new QHash<QString, QString>();
        g_memoConsultas = new std::unordered_map<std::string, std::unique_ptr<db::Query>>();
    }
}

MemoAjustes::~MemoAjustes()
{
    if (propio_) {
        delete g_memoAjustes;
        g_memoAjustes = nullptr;
        delete g_memoConsultas;
        g_memoConsultas = nullptr;
    }
}

QString ajuste(const QString& clave)
{
    if (!g_memoAjustes)
        return TGlobalF::AjusteSinMemo(clave);
    const auto it = g_memoAjustes->constFind(clave);
    if (it != g_memoAjustes->constEnd())
        return *it;
    const QString v = TGlobalF::AjusteSinMemo(clave);
    g_memoAjustes->insert(clave, v);
    return v;
}

db::Query& consulta(const QString& sql)
{
    db::Database* base = &DatosC().BDActual;
    if (!g_memoConsultas) {
        g_consultasSueltas.push_back(std::make_unique<db::Query>(base));
        if (g_consultasSueltas.size() > 8)
            g_consultasSueltas.pop_front();
        g_consultasSueltas.back()->setSql(sql);
        return *g_consultasSueltas.back();
    }
    const std::string clave = sql.toStdString();
    auto& conexion = enlacesConsultasConexion();
    auto it = conexion.find(clave);
    if (it == conexion.end() && conexion.size() < kEnlacesConsultasConexion)
        it = conexion.emplace(clave, nullptr).first;
    std::unique_ptr<db::Query>& q = it != conexion.end() ? it->second : (*g_memoConsultas)[clave];
    if (!q) {
        q = std::make_unique<db::Query>(base);
        q->setSql(sql);
    } else {
        if (q->database() != base)
            q->setDatabase(base);
        q->close();
    }
    return *q;
}

namespace {

// The text with its '?' markers named :P0, :P1 ...
QString enlacesConNombres(const QString& sql)
{
    QString conNombres;
    conNombres.reserve(sql.size() + 16);
    int n = 0;
    for (QChar c : sql) {
        if (c == QLatin1Char('?'))
            conNombres += QStringLiteral(":P") + QString::number(n++);
        else
            conNombres += c;
    }
    return conNombres;
}

// The name of marker i.
const QString& enlacesNombre(int i)
{
    static const QStringList nombres = [] {
        QStringList r;
        for (int k = 0; k < 64; ++k)
            r << QStringLiteral("P") + QString::number(k);
        return r;
    }();
    static QString otro;
    if (i < nombres.size())
        return nombres[i];
    otro = QStringLiteral("P") + QString::number(i);
    return otro;
}

db::Query& enlacesPosicional(const QString& sql, const QVariantList& valores)
{
    // the same few texts run for every line: each is rewritten once
    static QHash<QString, QString> reescritas;
    auto it = reescritas.constFind(sql);
    if (it == reescritas.constEnd()) {
        if (reescritas.size() > 1000)
            reescritas.clear();
        it = reescritas.insert(sql, enlacesConNombres(sql));
    }
    db::Query& q = consulta(*it);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(enlacesNombre(int(i)), valores[i]);
    return q;
}

} // namespace

db::Query& sentencia(const QString& sql, const QVariantList& valores)
{
    return enlacesPosicional(sql, valores);
}

long long ejecutar(const QString& sql, const QVariantList& valores)
{
    return enlacesPosicional(sql, valores).execute();
}

QVariant valor(const QString& sql, const QVariantList& valores)
{
    db::Query& q = enlacesPosicional(sql, valores);
    q.open();
    const QVariant v = q.eof() ? QVariant() : q.field(0).value();
    q.close();
    return v;
}

} // namespace sales::asiento
