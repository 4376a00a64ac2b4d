#include "services/U_DatosC.h"
#include "services/Centavos.h"
#include "services/U_GlobalC.h"

#include <QVariant>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using services::redondear2;

QString filtroClase(const QString& clase)
{
    if (clase == QLatin1String("1"))
        return QStringLiteral(" AND SUBSTRING(P.CODIGO FROM 1 FOR 1) BETWEEN \"1\" AND \"7\"");
    if (clase == QLatin1String("2"))
        return QStringLiteral(" AND SUBSTRING(P.CODIGO FROM 1 FOR 1) IN (\"8\", \"9\")");
    return QString();
}

const QString kNoRetencion = QStringLiteral(" AND COALESCE(P.RETTIPO, \"\") IN (\"\", \"N\")");

void fijarSignos(db::Database& bd, const QString& movid)
{
    bd.execute(QStringLiteral("UPDATE DEMOVI SET SIGNO = 1 WHERE MOVID = ? AND TIPOCD = \"D\""), {movid.toLongLong()});
    bd.execute(QStringLiteral("UPDATE DEMOVI SET SIGNO = -1 WHERE MOVID = ? AND TIPOCD = \"C\""), {movid.toLongLong()});
}

// The analysis keys a group of lines shares.
struct Grupo {
    QVariant pucid, cenid, fuente, area, terid;
    QString tipdocum, nrodocum;
    double neto = 0;
    double netoNiif = 0;
    int lineas = 0;
};

struct Agrupacion {
    bool porArea = true;
    bool porTercero = true;
    bool porDocumento = false;
};

// Groups of lines of the voucher whose account passes `condicion` (fixed fragments over P).
std::vector<Grupo> leerGrupos(db::Database& bd, const QString& movid, const QString& condicion, const Agrupacion& a)
{
    QStringList claves = {QStringLiteral("D.PUCID"), QStringLiteral("D.CENID"), QStringLiteral("D.FUENTERECID")};
    if (a.porArea)
        claves << QStringLiteral("D.AREADID");
    if (a.porTercero)
        claves << QStringLiteral("D.TERID");
    if (a.porDocumento)
        claves << QStringLiteral("COALESCE(D.TIPDOCUM, \"\")") << QStringLiteral("COALESCE(D.NRODOCUM, \"\")");
    const QString lista = claves.join(QStringLiteral(", "));

    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT ") + lista
             + QStringLiteral(", SUM(D.VALORTRA * 100 * D.SIGNO), COUNT(*), SUM(COALESCE(D.VALORTRANIIF, 0) * 100 * D.SIGNO) "
                              "FROM DEMOVI D "
                              "JOIN PLANCUENTAS P ON P.PUCID = D.PUCID WHERE D.MOVID = :MOVID")
             + condicion + QStringLiteral(" GROUP BY ") + lista + QStringLiteral(" ORDER BY ") + lista);
    q.setParam(QStringLiteral("MOVID"), movid.toLongLong());
    std::vector<Grupo> grupos;
    for (q.open(); !q.eof(); q.next()) {
        Grupo g;
        int i = 0;
        g.pucid = q.field(i++).value();
        g.cenid = q.field(i++).value();
        g.fuente = q.field(i++).value();
        if (a.porArea)
            g.area = q.field(i++).value();
        if (a.porTercero)
            g.terid = q.field(i++).value();
        if (a.porDocumento) {
            g.tipdocum = q.field(i++).asString();
            g.nrodocum = q.field(i++).asString();
        }
        g.neto = redondear2(q.field(i++).asFloat() / 100.0);
        g.lineas = q.field(i++).asInteger();
        g.netoNiif = redondear2(q.field(i).asFloat() / 100.0);
        grupos.push_back(g);
    }
    q.close();
    return grupos;
}

// Deletes the group's lines; an empty key matches only lines where that key is empty.
void borrarGrupo(db::Database& bd, const QString& movid, const QString& condicion, const Grupo& g, const Agrupacion& a)
{
    QString sql = QStringLiteral(
        "DELETE FROM DEMOVI D WHERE D.MOVID = :MOVID AND D.PUCID = :PUCID "
        "AND D.CENID IS NOT DISTINCT FROM :CENID AND D.FUENTERECID IS NOT DISTINCT FROM :FUENTE "
        "AND EXISTS (SELECT 1 FROM PLANCUENTAS P WHERE P.PUCID = D.PUCID") + condicion + QStringLiteral(")");
    if (a.porArea)
        sql += QStringLiteral(" AND D.AREADID IS NOT DISTINCT FROM :AREA");
    if (a.porTercero)
        sql += QStringLiteral(" AND D.TERID IS NOT DISTINCT FROM :TERID");
    if (a.porDocumento)
        sql += QStringLiteral(" AND COALESCE(D.TIPDOCUM, \"\") = :TIPDOCUM AND COALESCE(D.NRODOCUM, \"\") = :NRODOCUM");
    db::Query q(&bd);
    q.setSql(sql);
    q.setParam(QStringLiteral("MOVID"), movid.toLongLong());
    q.setParam(QStringLiteral("PUCID"), g.pucid);
    q.setParam(QStringLiteral("CENID"), g.cenid);
    q.setParam(QStringLiteral("FUENTE"), g.fuente);
    if (a.porArea)
        q.setParam(QStringLiteral("AREA"), g.area);
    if (a.porTercero)
        q.setParam(QStringLiteral("TERID"), g.terid);
    if (a.porDocumento) {
        q.setParam(QStringLiteral("TIPDOCUM"), g.tipdocum);
        q.setParam(QStringLiteral("NRODOCUM"), g.nrodocum);
    }
    q.execute();
}

struct LineaResumida {
    QVariant terid, area, signo, obs;
    QString tipdocum, nrodocum;
};

void insertarResumida(db::Database& bd, const QString& movid, const Grupo& g, const LineaResumida& l)
{
    // The side follows the local net; a group whose local values cancel takes the side of its NIIF
    // net. The NIIF value is the NIIF net seen from that side, so both books stay balanced.
    const bool debito = g.neto > 0 || (g.neto == 0 && g.netoNiif > 0);
    db::Query q(&bd);
    q.setSql(QStringLiteral(
        "INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, VALORTRA, VALORTRANIIF, SIGNO, TERID, CENID, FUENTERECID, AREADID, "
        "TIPDOCUM, NRODOCUM, OBSTRA) VALUES (:MOVID, :PUCID, :TIPOCD, :VALOR, :NIIF, :SIGNO, :TERID, :CENID, :FUENTE, "
        ":AREA, :TIPDOCUM, :NRODOCUM, :OBS)"));
    q.setParam(QStringLiteral("MOVID"), movid.toLongLong());
    q.setParam(QStringLiteral("PUCID"), g.pucid);
    q.setParam(QStringLiteral("TIPOCD"), debito ? QStringLiteral("D") : QStringLiteral("C"));
    q.setParam(QStringLiteral("VALOR"), redondear2(std::fabs(g.neto)));
    q.setParam(QStringLiteral("NIIF"), redondear2(debito ? g.netoNiif : -g.netoNiif));
    q.setParam(QStringLiteral("SIGNO"), l.signo.isNull() ? QVariant() : QVariant(debito ? 1 : -1));
    q.setParam(QStringLiteral("TERID"), l.terid);
    q.setParam(QStringLiteral("CENID"), g.cenid);
    q.setParam(QStringLiteral("FUENTE"), g.fuente);
    q.setParam(QStringLiteral("AREA"), l.area);
    q.setParam(QStringLiteral("TIPDOCUM"), l.tipdocum);
    q.setParam(QStringLiteral("NRODOCUM"), l.nrodocum);
    q.setParam(QStringLiteral("OBS"), l.obs);
    q.execute();
}

} // namespace

void TGlobalC::ResumirComprobante(const QString& movid, const QString& tipdocum, const QString& clase,
                                  const QString& nrodocum)
{
    db::Database& bd = DatosC().BDActual;
    fijarSignos(bd, movid);
    const QString obs = ConsultarCampo(movid, QStringLiteral("MOVI"), QStringLiteral("OBS"), QStringLiteral("MOVID"));
    const bool conDocumento = LeerVariable(QStringLiteral("GGENCOMRESCONXDOC")) == QLatin1String("S");
    const bool documentoDelLlamador = !tipdocum.isEmpty() || !nrodocum.isEmpty();

    Agrupacion a;
    a.porDocumento = conDocumento;
    const QString filtro = filtroClase(clase) + kNoRetencion;
    const QString sinTercero = QStringLiteral(" AND COALESCE(P.MANEJATERC, \"\") IN (\"\", \"N\")") + filtro;
    const QString conTercero = QStringLiteral(" AND P.MANEJATERC = \"S\"") + filtro;

    for (const QString& condicion : {sinTercero, conTercero}) {
        const bool todos = condicion == sinTercero;
        for (const Grupo& g : leerGrupos(bd, movid, condicion, a)) {
            if (!todos && g.lineas < 2)
                continue;
            LineaResumida l;
            l.terid = g.terid;
            l.area = g.area;
            l.signo = 1;
            l.obs = obs;
            if (conDocumento) {
                // The caller's document names the merged line; the lines replaced are the group's,
                // which the caller's engine wrote with that same document.
                l.tipdocum = documentoDelLlamador ? tipdocum : g.tipdocum;
                l.nrodocum = documentoDelLlamador ? nrodocum : g.nrodocum;
            }
            borrarGrupo(bd, movid, condicion, g, a);
            insertarResumida(bd, movid, g, l);
        }
    }
}

void TGlobalC::ResumirComprobanteAnterior(const QString& movid, const QString& tipdocum, const QString& nrodocum)
{
    db::Database& bd = DatosC().BDAnterior;
    fijarSignos(bd, movid);
    Agrupacion a;
    a.porArea = false;
    for (const Grupo& g : leerGrupos(bd, movid, kNoRetencion, a)) {
        LineaResumida l;
        l.terid = g.terid;
        l.tipdocum = tipdocum;
        l.nrodocum = nrodocum;
        borrarGrupo(bd, movid, kNoRetencion, g, a);
        insertarResumida(bd, movid, g, l);
    }
}

void TGlobalC::ResumirComprobanteSinTercero(const QString& movid, const QString& tipdocum, const QString& nrodocum)
{
    db::Database& bd = DatosC().BDActual;
    fijarSignos(bd, movid);
    const QString condicion = QStringLiteral(" AND COALESCE(P.MANEJATERC, \"\") IN (\"\", \"N\")") + kNoRetencion
        + QStringLiteral(" AND P.CODIGO NOT STARTING WITH \"4\"");
    Agrupacion a;
    a.porTercero = false;
    for (const Grupo& g : leerGrupos(bd, movid, condicion, a)) {
        LineaResumida l;
        l.terid = 1;
        l.area = g.area;
        l.tipdocum = tipdocum;
        l.nrodocum = nrodocum;
        borrarGrupo(bd, movid, condicion, g, a);
        insertarResumida(bd, movid, g, l);
    }
}

void TGlobalC::CuadrarComprobante(const QString& movid, int clase)
{
    // Lines are kept to the cent, so the difference is the one the rounded lines leave: a line that
    // still carries a fraction of a cent is stored rounded first, and the first line (lowest DMVID)
    // of the short side within the filter takes what remains.
    db::Database& bd = DatosC().BDActual;
    const QString filtro = filtroClase(QString::number(clase));
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT D.DMVID, D.TIPOCD, D.VALORTRA FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                            "WHERE D.MOVID = :MOVID AND D.TIPOCD IN (\"D\", \"C\")")
             + filtro + QStringLiteral(" ORDER BY D.DMVID"));
    q.setParam(QStringLiteral("MOVID"), movid.toLongLong());
    struct Renglon {
        long long dmvid, centavos;
        bool debito, redondear;
    };
    std::vector<Renglon> renglones;
    long long diferencia = 0;
    for (q.open(); !q.eof(); q.next()) {
        const double valor = q.field(2).asFloat();
        const Renglon r{q.field(0).asInt64(), services::centavos(valor), q.field(1).asString() == QLatin1String("D"),
                        redondear2(valor) != valor};
        diferencia += r.debito ? r.centavos : -r.centavos;
        renglones.push_back(r);
    }
    q.close();

    const Renglon* corto = nullptr;
    for (const Renglon& r : renglones) {
        if (diferencia != 0 && !corto && r.debito == (diferencia < 0)) {
            corto = &r;
            continue;
        }
        if (r.redondear)
            bd.execute(QStringLiteral("UPDATE DEMOVI SET VALORTRA = ? WHERE DMVID = ?"), {r.centavos / 100.0, r.dmvid});
    }
    if (corto)
        bd.execute(QStringLiteral("UPDATE DEMOVI SET VALORTRA = ? WHERE DMVID = ?"),
                   {(corto->centavos + std::llabs(diferencia)) / 100.0, corto->dmvid});
}
