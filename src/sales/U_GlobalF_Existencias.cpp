#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Comun.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QHash>
#include <vector>

using namespace sales::comun;

namespace {

// Stock sign of a posted line in the checks.
const char* const kSignoExistencia =
    "CASE WHEN K.CODCOMP IN ('NI', 'FC', 'PT', 'DV', 'RE', 'TR') THEN D.CANMAT "
    "WHEN K.CODCOMP IN ('RS', 'FV', 'DC', 'CO', 'OC', 'PS') THEN -D.CANMAT ELSE 0 END";

struct GrupoExistencia {
    long long matid = 0;
    long long bodid = 0;
    QString codigo;  // size-colour code or batch; empty in stage 1
    double cantidad = 0;
    QString articulo;
    QString bodega;
};

QString llaveExistencia(long long matid, long long bodid, const QString& codigo)
{
    return QString::number(matid) + QLatin1Char('|') + QString::number(bodid) + QLatin1Char('|') + codigo;
}

} // namespace

bool TGlobalF::ValidarExistenciaDocumento(const QString& kardexid, bool interactivo)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    g.HayAdvertencias = false;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT CODCOMP, CODPREFIJO, NUMERO, FECHA FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    if (q.eof()) {
        q.close();
        return true;
    }
    const QString kind = q.field(0).asString().trimmed();
    QString etiqueta = kind + q.field(1).asString().trimmed() + q.field(2).asString().trimmed();
    etiqueta.remove(QLatin1Char(' '));
    const QDate fecha = q.field(3).asDate();
    q.close();
    const QDate inicio = inicioAno(g.AnoFiscal);
    const bool inmediato = Ajuste(QStringLiteral("GIMPFACSINACENT")) == QLatin1String("S") && ChequeoTouch;
    const bool remisionCuenta = kind == QLatin1String("DV") || kind == QLatin1String("DC");

    bool faltante = false;
    // stage 0: item and warehouse; 1: size-colour code (first 4 characters); 2: batch (first 40)
    for (int etapa = 0; etapa < 3; ++etapa) {
        const QString tipo = etapa == 1 ? QStringLiteral("T") : QStringLiteral("L");
        const QString codigoLinea = etapa == 0 ? QStringLiteral("''")
            : etapa == 1                       ? QStringLiteral("SUBSTRING(COALESCE(S.SERIALES, '') FROM 1 FOR 4)")
                                               : QStringLiteral("SUBSTRING(COALESCE(S.SERIALES, '') FROM 1 FOR 40)");
        // the document's lines, grouped
        q.reset();
        q.setSql(QStringLiteral("SELECT D.MATID, D.BODID, ") + codigoLinea
                 + QStringLiteral(", SUM(D.CANMAT), MIN(M.CODIGO), MIN(B.CODIGO) FROM DEKARDEX D "
                                  "JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                                  "LEFT JOIN BODEGA B ON B.BODID = D.BODID LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                                  "WHERE D.KARDEXID = :ID AND COALESCE(G.CODIGO, '') NOT STARTING WITH '00.' ")
                 + (remisionCuenta ? QString() : QStringLiteral("AND S.REMISIONID IS NULL "))
                 + (etapa == 0 ? QString() : QStringLiteral("AND M.TIPSERIAL = '") + tipo + QStringLiteral("' "))
                 + QStringLiteral("GROUP BY 1, 2, 3"));
        q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
        q.open();
        std::vector<GrupoExistencia> grupos;
        for (; !q.eof(); q.next()) {
            GrupoExistencia gr;
            gr.matid = q.field(0).asInt64();
            gr.bodid = q.field(1).asInt64();
            gr.codigo = q.field(2).asString();
            gr.cantidad = q.field(3).asFloat();
            gr.articulo = q.field(4).asString();
            gr.bodega = q.field(5).asString();
            // lines that cannot lower the stock
            if ((kind == QLatin1String("NI") || kind == QLatin1String("TR")) && gr.cantidad >= 0)
                continue;
            if ((kind == QLatin1String("CO") || kind == QLatin1String("PS")) && gr.cantidad < 0)
                continue;
            grupos.push_back(gr);
        }
        q.close();
        if (grupos.empty())
            continue;

        // what is on hand at the document's date, for every item of the document at once
        const QString codigoDisponible = etapa == 0 ? QStringLiteral("''")
            : etapa == 1                            ? QStringLiteral("SUBSTRING(COALESCE(S.SERIALES, '') FROM 1 FOR 4)")
                                                    : QStringLiteral("COALESCE(S.SERIALES, '')");
        q.reset();
        q.setSql(QStringLiteral("SELECT D.MATID, D.BODID, ") + codigoDisponible + QStringLiteral(", SUM(")
                 + QLatin1String(kSignoExistencia)
                 + QStringLiteral(") FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                  "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                                  "WHERE K.FECASENTAD IS NOT NULL AND K.SUCID = :SUCID AND K.FECHA >= :INICIO "
                                  "AND K.FECHA < :FIN AND (COALESCE(TRIM(D.CONREM), '') = '' "
                                  "OR K.CODCOMP IN ('RE', 'RS', 'DV', 'DC')) "
                                  "AND D.MATID IN (SELECT MATID FROM DEKARDEX WHERE KARDEXID = :ID) GROUP BY 1, 2, 3"));
        q.setParam(QStringLiteral("SUCID"), g.SucursalActual);
        q.setParam(QStringLiteral("INICIO"), inicio);
        q.setParam(QStringLiteral("FIN"), fecha.addDays(1));
        q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
        q.open();
        QHash<QString, double> disponible;
        for (; !q.eof(); q.next())
            disponible.insert(llaveExistencia(q.field(0).asInt64(), q.field(1).asInt64(), q.field(2).asString()),
                              q.field(3).asFloat());
        q.close();

        std::unique_ptr<dialogs::Progress> progreso;
        if (interactivo) {
            progreso = dialogs::current().progress(QStringLiteral("Validando Existencia de Artículos ..."), int(grupos.size()));
            progreso->setItem(QStringLiteral("Un momento por favor..."));
        }
        for (const GrupoExistencia& gr : grupos) {
            if (progreso)
                progreso->step();
            const double r = redondear(disponible.value(llaveExistencia(gr.matid, gr.bodid, gr.codigo)) - std::abs(gr.cantidad), 3);
            if (r >= 0)
                continue;
            faltante = true;
            if (etapa == 0 && inmediato) {
                const QString texto = QStringLiteral("Cantidad Quedaría Negativa (") + formatoCantidad(r)
                    + QStringLiteral(") en Articulo \r") + gr.articulo + QStringLiteral(" Bodega ") + gr.bodega
                    + QStringLiteral("\r a esta Fecha en ") + etiqueta + QStringLiteral(" !!!");
                if (progreso)
                    progreso->finish();
                if (g.ModoDesatendido)
                    g.MensajesDesatendido = texto;
                else
                    dialogs::current().warning(texto);
                return false;
            }
            const QString que = etapa == 0 ? QString()
                : etapa == 1               ? QStringLiteral(" Talla/Color ") + gr.codigo
                                           : QStringLiteral(" Lote ") + gr.codigo;
            const QString texto = QStringLiteral("Cantidad Quedaría Negativa (") + formatoCantidad(r) + QStringLiteral(") en Articulo ")
                + gr.articulo + que + QStringLiteral(" Bodega ") + gr.bodega + QStringLiteral(" a esta Fecha en ") + etiqueta;
            if (g.ModoDesatendido) {
                g.MensajesDesatendido = texto;
                g.HayAdvertencias = true;
            } else {
                g.EscribirAdvertencia(texto);
            }
        }
        if (progreso)
            progreso->finish();
    }
    if (!faltante)
        return true;
    if (interactivo) {
        g.HayAdvertencias = false;
        if (g.AdvertenciasEnVentana) {
            g.MostrarAdvertencias();
        } else if (!g.ModoDesatendido) {
            dialogs::current().warning(QStringLiteral("Se Produjeron Advertencias al validar la existencia de los Artículos."));
            g.MostrarAdvertencias();
        }
    }
    return false;
}

bool TGlobalF::RevalidarDocumentosPosteriores(const QString& kardexid, bool asentar)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    g.HayAdvertencias = false;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT FECHA FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    const QDate fecha = q.eof() ? QDate() : q.field(0).asDate();
    q.close();
    if (!fecha.isValid())
        return true;

    const bool porProcedimiento = Bandera(QStringLiteral("GACTSERIALESPROALM"));
    q.reset();
    // the items of the document that a later issue document also moves
    q.setSql(QStringLiteral("SELECT DISTINCT D.MATID FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                            "WHERE D.KARDEXID = :ID AND M.TIPSERIAL IN ")
             + (porProcedimiento ? QStringLiteral("('L', 'T') ") : QStringLiteral("('L', 'T', 'S') "))
             + QStringLiteral("AND EXISTS (SELECT 1 FROM DEKARDEX D2 JOIN KARDEX K2 ON K2.KARDEXID = D2.KARDEXID "
                              "WHERE D2.MATID = D.MATID AND K2.FECASENTAD IS NOT NULL AND K2.FECANULADO IS NULL "
                              "AND K2.CODCOMP IN ('FV', 'RS', 'NI', 'TR', 'CO', 'OC', 'DC', 'PS') AND K2.FECHA >= :DESPUES)"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.setParam(QStringLiteral("DESPUES"), fecha.addDays(1));
    q.open();
    QStringList articulos;
    for (; !q.eof(); q.next())
        articulos << q.field(0).asString();
    q.close();
    for (const QString& matid : articulos) {
        // the rebuild reads posted documents only: this one counts as its new stamp says
        const QVariant sello = asentar ? QVariant(g.FechaTerminal ? g.FechaTerminal() : QDate::currentDate()) : QVariant();
        bd.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = ? WHERE KARDEXID = ?"), {sello, kardexid.toLongLong()});
        RegenerarSeriales(matid);
    }
    if (!g.HayAdvertencias)
        return true;
    if (g.AdvertenciasEnVentana) {
        g.MostrarAdvertencias();
    } else if (!g.ModoDesatendido) {
        dialogs::current().warning(QStringLiteral("Se Produjeron Advertencias al validar la existencia de los Artículos."));
        g.MostrarAdvertencias();
    }
    return false;
}
