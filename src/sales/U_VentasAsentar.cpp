#include "sales/U_VentasAsentar.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Query.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <cmath>

namespace ventas {

namespace {

db::Database& vasBd()
{
    return DatosC().BDActual;
}

QString vasAjuste(const QString& clave)
{
    return GlobalC().LeerVariable(clave).trimmed();
}

} // namespace

void MarcarAsentando(long long kardexid, bool marca)
{
    db::Database& bd = vasBd();
    // Outside any transaction the form may have open: autocommitted, seen by every workstation.
    if (marca)
        bd.execute(QStringLiteral("UPDATE KARDEX SET ASENTANDO = 'S', ASENTANDOCON = CURRENT_CONNECTION WHERE KARDEXID = ?"),
                   {kardexid});
    else
        bd.execute(QStringLiteral("UPDATE KARDEX SET ASENTANDO = NULL, ASENTANDOCON = NULL WHERE KARDEXID = ?"), {kardexid});
}

GuardaAsentando::GuardaAsentando(long long kardexid) : kardexid_(kardexid)
{
    MarcarAsentando(kardexid_, true);
}

GuardaAsentando::~GuardaAsentando()
{
    try {
        MarcarAsentando(kardexid_, false);
    } catch (...) {
        // a lost connection leaves the mark to its dead attachment, which readers treat as clear
    }
}

QString RechazoPrefijo(const QString& prefijo)
{
    TGlobalC& g = GlobalC();
    const QString usuario = g.NombreUsuario;
    if (!vasAjuste(QStringLiteral("GAD_PREFPR_") + usuario).isEmpty())
        return g.PrefijoPermitido(prefijo) ? QString()
                                           : QStringLiteral("No puede asentar la Factura, Prefijo no permitido por el sistema");
    const QString lista = vasAjuste(QStringLiteral("GFILPREFIJOS") + usuario);
    const QString excluidos = vasAjuste(QStringLiteral("GFILEXCPREFACT") + usuario);
    if ((!lista.isEmpty() && !g.PrefijoEnCadena(lista, prefijo)) || (!excluidos.isEmpty() && g.PrefijoExceptuado(excluidos, prefijo)))
        return QStringLiteral("El Préfijo ") + prefijo + QStringLiteral(" No es permitido para el Usuario");
    return QString();
}

bool RelacionadaEnDevolucion(long long kardexid, bool soloAsentadas)
{
    db::Query q(&vasBd());
    q.setSql(QStringLiteral(
        "SELECT FIRST 1 1 FROM KARDEX K WHERE K.KARDEXID = :K AND ("
        "(COALESCE(K.FORMAPAGO, '') <> 'CR' AND EXISTS (SELECT 1 FROM KARDEXSELF S JOIN KARDEX D ON D.KARDEXID = S.KARDEXID "
        "WHERE S.FACTID = K.KARDEXID AND D.CODCOMP = 'DV')) OR "
        "(K.FORMAPAGO = 'CR' AND EXISTS (SELECT 1 FROM DOCUMENTO C JOIN KARDEX D ON D.DOCUID = C.DOCUID "
        "WHERE C.CODCOMP = 'FV' AND C.CODPREFIJO = K.CODPREFIJO AND C.NUMERO = K.NUMERO AND C.FECASENT IS NOT NULL "
        "AND D.CODCOMP = 'DV' AND (:SOLO = 0 OR D.FECASENTAD IS NOT NULL))))"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.setParam(QStringLiteral("SOLO"), soloAsentadas ? 1 : 0);
    q.open();
    return !q.eof();
}

QString PeriodoBloqueoFacturacion()
{
    db::Query q(&vasBd());
    q.setSql(QStringLiteral("SELECT PERBLOQFAC FROM SUCURSAL WHERE SUCID = :S"));
    q.setParam(QStringLiteral("S"), GlobalC().SucursalActual);
    q.open();
    const QString p = q.eof() ? QString() : q.field(0).asString().trimmed();
    return p.isEmpty() ? QStringLiteral("00") : p;
}

void LimpiarAjustes(long long kardexid)
{
    db::Database& bd = vasBd();
    bd.execute(QStringLiteral("UPDATE KARDEX SET AJUSTENETO = 0, AJUSTEBASE = 0, AJUSTEIVA = 0 WHERE KARDEXID = ?"), {kardexid});
    if (vasAjuste(QStringLiteral("GMANEJADAJUS")) == QLatin1String("S"))
        return;
    QString sql = QStringLiteral("UPDATE DEKARDEX D SET D.DAJUSTEBASE = 0 WHERE D.KARDEXID = ? AND NOT EXISTS (SELECT 1 FROM "
                                 "MATERIAL M WHERE M.MATID = D.MATID AND (M.SOLOINC = 'S'");
    QVariantList valores{kardexid};
    if (vasAjuste(QStringLiteral("GMANAIU")) == QLatin1String("S") && !vasAjuste(QStringLiteral("GARTICULOAIU")).isEmpty()) {
        sql += QStringLiteral(" OR M.CODIGO = ?");
        valores << vasAjuste(QStringLiteral("GARTICULOAIU"));
    }
    bd.execute(sql + QStringLiteral("))"), valores);
}

double BaseUVT(long long kardexid)
{
    db::Query q(&vasBd());
    q.setSql(QStringLiteral("SELECT PRECIOBASE, CANLISTA FROM DEKARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.open();
    double suma = 0;
    for (; !q.eof(); q.next())
        suma += q.field(0).asFloat() * q.field(1).asFloat();
    // to the cent first, so binary noise cannot decide the tie
    return std::nearbyint(std::round(suma * 100.0) / 100.0);
}

bool SuperaCincoUVT(long long kardexid, const QString& prefijo)
{
    bool ok = false;
    const double uvt = vasAjuste(QStringLiteral("GVALORUVT")).toDouble(&ok);
    const QString p = prefijo.trimmed();
    for (const char* clave : {"GPREDUPLICADO_SP", "GPreArr", "GPrePro", "GPreCXP"})
        for (const QString& v : vasAjuste(QLatin1String(clave)).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (v.trimmed() == p)
                return false;
    if (GlobalC().ConsultarCampo(p, QStringLiteral("PREFIJO"), QStringLiteral("FACTELECTRONICA"), QStringLiteral("CODPREFIJO"))
            .trimmed() == QLatin1String("S"))
        return false;
    // Without a UVT value there is no limit to reach (five times nothing would refuse every invoice).
    if (!ok || uvt <= 0)
        return false;
    return BaseUVT(kardexid) >= 5 * uvt;
}

int DiasMoraRechazo(long long cliente, const QString& prefijo, const QDate& hoy, int* limite)
{
    db::Query q(&vasBd());
    q.setSql(QStringLiteral("SELECT MIN(FECVENCE) FROM DOCUMENTO WHERE TERID = :T AND FECASENT IS NOT NULL AND SALDO > 0"));
    q.setParam(QStringLiteral("T"), cliente);
    q.open();
    const QDate vence = q.eof() || q.field(0).isNull() ? QDate() : q.field(0).asDate();
    q.close();
    if (!vence.isValid())
        return 0;
    const int dias = static_cast<int>(vence.daysTo(hoy));
    if (dias < 1)
        return 0;
    q.setSql(QStringLiteral("SELECT NOFACTERCEROS, DIASMORA FROM PREFIJO WHERE CODPREFIJO = :P"));
    q.setParam(QStringLiteral("P"), prefijo.trimmed());
    q.open();
    if (q.eof())
        return 0;
    const bool refusa = q.field(0).asString().trimmed() == QLatin1String("S");
    const int mora = q.field(1).asInteger();
    if (limite)
        *limite = mora;
    return refusa && mora >= 1 && mora < dias ? dias : 0;
}

bool ClienteMorosoCarteraFinanciera(long long cliente, const QDate& fecha)
{
    // The credit line and the city only come along: a document without them is still owed.
    db::Query q(&vasBd());
    q.setSql(QStringLiteral(
        "SELECT T.NIT, T.MAXCREDDIAS, MIN(C.FECVENCE) FROM DOCUFIN D "
        "JOIN DDOCUCU C ON C.DOCUFINID = D.DOCUFINID JOIN TERCEROS T ON T.TERID = D.TERID "
        "LEFT JOIN LINEACRE L ON L.LINEACREID = D.LINEACREID LEFT JOIN CIUDANE CI ON CI.CIUDANEID = T.CIUDANEID "
        "WHERE D.TERID = :T AND D.FECASENT IS NOT NULL AND COALESCE(TRIM(D.REFINANCIADO), 'N') IN ('N', '') "
        "AND (C.SALCAP > 0 OR C.SALINT > 0 OR (C.SALDTO1 > 0 AND C.SALDTO2 > 0)) "
        "GROUP BY T.NIT, T.MAXCREDDIAS"));
    q.setParam(QStringLiteral("T"), cliente);
    q.open();
    if (q.eof() || q.field(2).isNull() || !fecha.isValid())
        return false;
    const int maximo = q.field(1).asInteger();
    return maximo > 0 && q.field(2).asDate().daysTo(fecha) > maximo;
}

QString TextoResolucion(const QString& prefijo)
{
    db::Query q(&vasBd());
    q.setSql(QStringLiteral("SELECT TIPOFACTURA, NUMRESOLUCION, ALERTINICIAL, ALERTFINAL, FECHAEXPRESO FROM PREFIJO "
                            "WHERE CODPREFIJO = :P"));
    q.setParam(QStringLiteral("P"), prefijo.trimmed());
    q.open();
    if (q.eof())
        return QString();
    const QString tipo = q.field(0).asString().trimmed();
    const QString palabra = tipo == QLatin1String("POS")   ? QStringLiteral("Pos")
                            : tipo == QLatin1String("COM") ? QStringLiteral("Computador")
                            : tipo == QLatin1String("PAP") ? QStringLiteral("Papel")
                            : tipo == QLatin1String("ELE") ? QStringLiteral("Electronica")
                            : tipo == QLatin1String("CON") ? QStringLiteral("Contingencia")
                                                           : QString();
    const QDate fecha = q.field(4).asDate();
    return QStringLiteral("Autorización de Facturación ") + palabra + QStringLiteral(" Numero ") + q.field(1).asString().trimmed() +
           QStringLiteral(" Habilitado ") + q.field(2).asString().trimmed() + QLatin1Char('-') + q.field(3).asString().trimmed() +
           QStringLiteral(" Con Fecha de Habilitacion ") +
           (fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

namespace {

// What a posted invoice leaves in the ledger and in receivables, as found now.
struct VasRastro {
    bool hay = false;
    double credito = 0;
    bool comprobante = false, documento = false, notasCubren = false;
};

VasRastro vasRastro(long long kardexid, long long sucid)
{
    VasRastro r;
    db::Query q(&vasBd());
    q.setSql(QStringLiteral("SELECT CODPREFIJO, NUMERO, FPCREDITO FROM KARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.open();
    if (q.eof())
        return r;
    r.hay = true;
    const QString prefijo = q.field(0).asString(), numero = q.field(1).asString();
    r.credito = q.field(2).asFloat();
    q.close();
    const auto existe = [&](const char* tabla) {
        db::Query b(&vasBd());
        b.setSql(QStringLiteral("SELECT FIRST 1 1 FROM ") + QLatin1String(tabla) +
                 QStringLiteral(" WHERE CODCOMP = 'FV' AND CODPREFIJO = :P AND NUMERO = :N AND SUCID = :S"));
        b.setParam(QStringLiteral("P"), prefijo);
        b.setParam(QStringLiteral("N"), numero);
        b.setParam(QStringLiteral("S"), sucid);
        b.open();
        return !b.eof();
    };
    r.comprobante = existe("MOVI");
    r.documento = existe("DOCUMENTO");
    db::Query n(&vasBd());
    n.setSql(QStringLiteral("SELECT SUM(F.VALOR) FROM DEKARDEXFP F JOIN FORMAPAGO P ON P.FORMAPAGOID = F.FORMAPAGOID "
                            "WHERE F.KARDEXID = :K AND P.CODIGO = 'CNC'"));
    n.setParam(QStringLiteral("K"), kardexid);
    n.open();
    // the whole credit part settled by credit notes needs no receivable document
    r.notasCubren = !n.field(0).isNull() && std::abs(n.field(0).asFloat() - r.credito) < 0.005;
    return r;
}

} // namespace

bool AsientoVentaCompleto(long long kardexid, long long sucid)
{
    const VasRastro r = vasRastro(kardexid, sucid);
    if (!r.hay)
        return false;
    if (vasAjuste(QStringLiteral("GFACINTEGRAR")) == QLatin1String("S") && !r.comprobante)
        return false;
    return !(vasAjuste(QStringLiteral("GINTFACCAR")) == QLatin1String("S") && r.credito > 0 && !r.documento && !r.notasCubren);
}

bool RestosDeAsiento(long long kardexid, long long sucid)
{
    const VasRastro r = vasRastro(kardexid, sucid);
    return r.hay && ((vasAjuste(QStringLiteral("GFACINTEGRAR")) == QLatin1String("S") && r.comprobante) ||
                     (vasAjuste(QStringLiteral("GINTFACCAR")) == QLatin1String("S") && r.credito > 0 && r.documento));
}

SalidasVenta& salidasVenta()
{
    static SalidasVenta s;
    return s;
}

} // namespace ventas
