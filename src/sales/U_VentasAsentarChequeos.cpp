#include "sales/U_VentasAsentarChequeos.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Query.h"

#include <QVariant>
#include <cmath>

namespace ventas {

namespace {

db::Database& vacBd()
{
    return DatosC().BDActual;
}

QString vacAjuste(const QString& clave)
{
    return GlobalC().LeerVariable(clave).trimmed();
}

// The first column of the first row, with the values bound in order as :P0, :P1...
QVariant vacUno(const QString& sql, const QVariantList& valores)
{
    db::Query q(&vacBd());
    q.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    q.open();
    return q.eof() || q.field(0).isNull() ? QVariant() : q.field(0).value();
}

QString vacTexto(const QString& sql, const QVariantList& valores)
{
    return vacUno(sql, valores).toString().trimmed();
}

// The lines' items that the cost checks look at: group not "00...", no INC, neither only-INC nor
// INC-assumed.
const char* const kVacCondicionCosto =
    "G.CODIGO NOT STARTING WITH '00' AND COALESCE(M.INC, 0) = 0 AND COALESCE(M.SOLOINC, 'N') <> 'S' "
    "AND COALESCE(M.INCASUMIDO, 'N') <> 'S'";

double vacRetBaseMinima(const QVariant& pucid)
{
    if (!pucid.isValid() || pucid.toString().trimmed().isEmpty())
        return 0;
    return vacUno(QStringLiteral("SELECT RETBASEMIN FROM PLANCUENTAS WHERE PUCID = :P0"), {pucid.toLongLong()}).toDouble();
}

} // namespace

bool EnLista(const QString& lista, const QString& codigo)
{
    const QString c = codigo.trimmed();
    for (const QString& e : lista.split(QLatin1Char(',')))
        if (e.trimmed() == c)
            return true;
    return false;
}

bool PagoACredito(long long kardexid, const QString& formaPago)
{
    if (formaPago.trimmed() == QLatin1String("CR"))
        return true;
    if (formaPago.trimmed() != QLatin1String("MU"))
        return false;
    return vacUno(QStringLiteral("SELECT FIRST 1 1 FROM DEKARDEXFP D JOIN FORMAPAGO F ON F.FORMAPAGOID = D.FORMAPAGOID "
                                 "WHERE D.KARDEXID = :P0 AND F.TIPO = '2'"),
                  {kardexid})
        .isValid();
}

BaseMinimaRete ControlBaseMinima(long long kardexid, const QString& cuentaRetClientes)
{
    db::Query q(&vacBd());
    q.setSql(QStringLiteral("SELECT K.NETOBASE, K.RETFTE, S.AUTORRETEN FROM KARDEX K LEFT JOIN TERCEROSSELF S ON "
                            "S.TERID = K.CLIENTE WHERE K.KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.open();
    if (q.eof() || q.field(2).asString().trimmed() == QLatin1String("S"))
        return BaseMinimaRete::Pasa;
    const double base = q.field(0).asFloat(), retfte = q.field(1).asFloat();
    q.close();
    const double minima = vacRetBaseMinima(cuentaRetClientes);
    if (minima == 0)
        return BaseMinimaRete::Pasa;
    if (base >= minima && retfte == 0)
        return BaseMinimaRete::MayorSinRetencion;
    if (minima > base && retfte > 0)
        return BaseMinimaRete::MenorConRetencion;
    return BaseMinimaRete::Pasa;
}

bool RetencionBajoBaseMinima(long long kardexid, bool cuentaDelCliente, const QString& cuentaRetClientes,
                             const QString& cuentaRetOtros)
{
    db::Query q(&vacBd());
    q.setSql(QStringLiteral("SELECT K.RETFTE, COALESCE(K.VRBASE, 0) + COALESCE(K.AJUSTEBASE, 0), T.CTARETCLI FROM KARDEX K "
                            "LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE WHERE K.KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.open();
    if (q.eof() || !(q.field(0).asFloat() > 0))
        return false;
    const double base = q.field(1).asFloat();
    QVariant cuenta;
    if (cuentaDelCliente)
        cuenta = q.field(2).isNull() ? QVariant() : q.field(2).value();
    else if (!cuentaRetClientes.isEmpty())
        cuenta = cuentaRetClientes;
    else if (!cuentaRetOtros.isEmpty())
        cuenta = cuentaRetOtros;
    q.close();
    const double minima = vacRetBaseMinima(cuenta);
    return minima > 0 && base < minima;
}

bool FaltaCuentaZonaFranca(long long kardexid)
{
    return vacUno(QStringLiteral("SELECT FIRST 1 1 FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                 "JOIN GCMAT C ON C.GCMATID = M.GCMATID WHERE D.KARDEXID = :P0 AND C.VTAZNFRANCA IS NULL"),
                  {kardexid})
        .isValid();
}

bool TieneImpuestoConsumo(long long kardexid)
{
    return vacUno(QStringLiteral("SELECT FIRST 1 1 FROM DEKARDEX WHERE KARDEXID = :P0 AND PRECIOICONSUMO > 0"), {kardexid})
        .isValid();
}

bool TienePrecioCero(long long kardexid)
{
    if (vacUno(QStringLiteral("SELECT FIRST 1 1 FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID WHERE D.KARDEXID = :P0 "
                              "AND (M.SOLOINC = 'S' OR M.INCASUMIDO = 'S')"),
               {kardexid})
            .isValid())
        return false;
    return vacUno(QStringLiteral("SELECT FIRST 1 1 FROM DEKARDEX WHERE KARDEXID = :P0 AND COALESCE(PRECIOLISTA, 0) = 0"),
                  {kardexid})
        .isValid();
}

QString ArticuloPrecioNegativo(long long kardexid)
{
    return vacTexto(QStringLiteral("SELECT FIRST 1 M.CODIGO FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                   "LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID WHERE D.KARDEXID = :P0 "
                                   "AND COALESCE(G.CODIGO, '') NOT STARTING WITH '00' AND D.PRECIOLISTA < 0 "
                                   "ORDER BY D.DEKARDEXID"),
                    {kardexid});
}

QString ListaBajoCosto(long long kardexid, bool costoPromedio)
{
    db::Query q(&vacBd());
    q.setSql(QStringLiteral("SELECT M.CODIGO, D.PRECIOBASE, D.IMPICUI, M.ICUI, M.CHKIMPBASEEXENTA, M.IMPBASEEXENTA, "
                            "D.TIPUND, M.FACTOR, S.PRECULTPROV, S.COSTO FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = "
                            "D.KARDEXID JOIN MATERIAL M ON M.MATID = D.MATID JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                            "LEFT JOIN MATERIALSUC S ON S.MATID = D.MATID AND S.SUCID = K.SUCID WHERE D.KARDEXID = :K AND ") +
             QLatin1String(kVacCondicionCosto) + QStringLiteral(" ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("K"), kardexid);
    QStringList partes;
    for (q.open(); !q.eof(); q.next()) {
        const double base = q.field(1).asFloat();
        const double icuiLinea = q.field(2).asFloat();
        double comparable = base;
        if (q.field(3).asString().trimmed() == QLatin1String("S") && q.field(4).asString().trimmed() == QLatin1String("S")) {
            const double exenta = q.field(5).asFloat();
            comparable += exenta != 0 ? exenta : icuiLinea;
        }
        const double factor = q.field(6).asString().trimmed() == QLatin1String("D") ? 1.0 : q.field(7).asFloat();
        const double costo = q.field(costoPromedio ? 9 : 8).asFloat();
        if (!(comparable < costo * factor))
            continue;
        partes << QStringLiteral("Codigo Articulo: ") + q.field(0).asString().trimmed() + QLatin1Char('\n') +
                      QStringLiteral("Valor Base Articulo: ") + QString::number(base + icuiLinea, 'f', 2) +
                      QLatin1Char('\n') +
                      (costoPromedio ? QStringLiteral("Costo Promedio Articulo: ") : QStringLiteral("Ultimo Costo Articulo: ")) +
                      QString::number(costo);
    }
    return partes.join(QStringLiteral("\n\n"));
}

QString BodegaNoPermitida(long long kardexid, const QString& lista)
{
    db::Query q(&vacBd());
    q.setSql(QStringLiteral("SELECT B.CODIGO FROM DEKARDEX D JOIN BODEGA B ON B.BODID = D.BODID WHERE D.KARDEXID = :K "
                            "ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("K"), kardexid);
    for (q.open(); !q.eof(); q.next())
        if (!EnLista(lista, q.field(0).asString()))
            return q.field(0).asString().trimmed();
    return QString();
}

QString FormaPagoNoPermitidaPrefijo(long long kardexid, const QString& prefijo)
{
    const QString permitidas =
        vacTexto(QStringLiteral("SELECT FPPERMITIDAS FROM PREFIJO WHERE CODPREFIJO = :P0"), {prefijo.trimmed()});
    if (permitidas.isEmpty())
        return QString();
    db::Query q(&vacBd());
    q.setSql(QStringLiteral("SELECT F.CODIGO FROM DEKARDEXFP D JOIN FORMAPAGO F ON F.FORMAPAGOID = D.FORMAPAGOID "
                            "WHERE D.KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid);
    for (q.open(); !q.eof(); q.next())
        if (!EnLista(permitidas, q.field(0).asString()))
            return q.field(0).asString().trimmed();
    return QString();
}

QString CentroNoPermitido(long long kardexid, const QString& lista)
{
    const QString nro = vacTexto(QStringLiteral("SELECT C.NRO FROM KARDEX K JOIN CENTROS C ON C.CENID = K.CENID "
                                                "WHERE K.KARDEXID = :P0"),
                                 {kardexid});
    return EnLista(lista, nro) ? QString() : nro;
}

QString BodegaFueraDelPrefijo(long long kardexid, const QString& prefijo)
{
    return vacTexto(QStringLiteral("SELECT FIRST 1 B.CODIGO FROM DEKARDEX D JOIN BODEGA B ON B.BODID = D.BODID "
                                   "JOIN PREFIJO P ON P.CODPREFIJO = :P1 WHERE D.KARDEXID = :P0 AND P.BODEGA IS NOT NULL "
                                   "AND D.BODID <> P.BODEGA ORDER BY D.DEKARDEXID"),
                    {kardexid, prefijo.trimmed()});
}

QString SaldoFormasPagoPorPagar(long long kardexid, long long sucid)
{
    db::Query q(&vacBd());
    q.setSql(QStringLiteral("SELECT F.CODIGO, D.VALOR, COALESCE(D.TERID, K.CLIENTE), B.PUCID FROM DEKARDEXFP D "
                            "JOIN KARDEX K ON K.KARDEXID = D.KARDEXID JOIN FORMAPAGO F ON F.FORMAPAGOID = D.FORMAPAGOID "
                            "LEFT JOIN BANCO B ON B.BCOID = F.BCOID WHERE D.KARDEXID = :K AND F.CTAXPAGAR = 'S'"));
    q.setParam(QStringLiteral("K"), kardexid);
    for (q.open(); !q.eof(); q.next()) {
        const double saldo =
            vacUno(QStringLiteral("SELECT SUM(CASE WHEN D.TIPOCD = 'D' THEN D.VALORTRA ELSE -D.VALORTRA END) FROM DEMOVI D "
                                  "JOIN MOVI M ON M.MOVID = D.MOVID WHERE M.FECASENT IS NOT NULL AND M.SUCID = :P0 "
                                  "AND D.PUCID = :P1 AND D.TERID = :P2"),
                   {sucid, q.field(3).asInt64(), q.field(2).asInt64()})
                .toDouble();
        if (saldo > 0)
            return QStringLiteral("Cuenta no tiene saldo!!!");
        if (-saldo < q.field(1).asFloat())
            return QStringLiteral("Forma pago ") + q.field(0).asString().trimmed() + QStringLiteral(" No tiene Saldo!!!");
    }
    return QString();
}

QString TipoIvaSinConcepto(long long kardexid)
{
    return vacTexto(QStringLiteral("SELECT FIRST 1 T.CODIGO FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                   "JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID LEFT JOIN CONCEPTO C ON C.CONCID = T.CONCID "
                                   "WHERE D.KARDEXID = :P0 AND COALESCE(TRIM(C.CODIGO), '') = '' ORDER BY D.DEKARDEXID"),
                    {kardexid});
}

void DistribuirAjusteBase(long long kardexid)
{
    db::Database& bd = vacBd();
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT TOTAL, AJUSTEBASE FROM KARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.open();
    if (q.eof())
        return;
    const double total = q.field(0).asFloat(), ajuste = q.field(1).asFloat();
    q.close();
    if (total == 0) {
        bd.execute(QStringLiteral("UPDATE DEKARDEX SET DAJUSTEBASE = NULL WHERE KARDEXID = ?"), {kardexid});
        return;
    }
    const QString aiu = vacAjuste(QStringLiteral("GARTICULOAIU"));
    if (vacAjuste(QStringLiteral("GMANAIU")) == QLatin1String("S")) {
        bd.execute(QStringLiteral("UPDATE DEKARDEX D SET D.DAJUSTEBASE = CAST(D.PARCVTA * ? / ? AS NUMERIC(9, 2)) "
                                  "WHERE D.KARDEXID = ? AND NOT EXISTS (SELECT 1 FROM MATERIAL M WHERE M.MATID = D.MATID "
                                  "AND M.CODIGO = ?)"),
                   {ajuste, total, kardexid, aiu});
        return;
    }
    if (total - ajuste == 0)
        return;
    bd.execute(QStringLiteral("UPDATE DEKARDEX SET DAJUSTEBASE = CAST(PARCVTA * ? / ? / (CASE WHEN COALESCE(CANLISTA, 0) = 0 "
                              "THEN 1 ELSE CANLISTA END) AS NUMERIC(9, 2)) WHERE KARDEXID = ?"),
               {ajuste, total - ajuste, kardexid});
}

QStringList ArticulosSinPeso(long long kardexid)
{
    db::Query q(&vacBd());
    q.setSql(QStringLiteral("SELECT M.CODIGO, M.DESCRIP FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                            "WHERE D.KARDEXID = :K AND M.PESO IS NULL ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("K"), kardexid);
    QStringList r;
    for (q.open(); !q.eof(); q.next())
        r << q.field(0).asString().trimmed() + QStringLiteral(" - ") + q.field(1).asString().trimmed();
    return r;
}

} // namespace ventas
