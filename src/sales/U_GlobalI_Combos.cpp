#include "sales/U_GlobalI_Combos.h"
#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Comun.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QVariant>
#include <vector>

using namespace sales::comun;

namespace {

struct ComponenteCombo {
    long long matid = 0;
    double cantidad = 0;
    double precio = 0;
    double costo = 0;
    QVariant talla, color;
};

// The components of an item that have a balance row at the current branch, as the database returns them.
std::vector<ComponenteCombo> componentesCombo(long long matid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT C.MATIDHIJO, C.CANTIDAD, C.PRECIOC, MS.COSTO, C.TALLAID, C.COLORID FROM COMBOMAT C "
                            "JOIN MATERIAL M ON M.MATID = C.MATIDHIJO "
                            "JOIN MATERIALSUC MS ON MS.MATID = C.MATIDHIJO AND MS.SUCID = :SUCID "
                            "WHERE C.MATID = :MATID ORDER BY C.COMBOMATID"));
    q.setParam(QStringLiteral("SUCID"), GlobalC().SucursalActual);
    q.setParam(QStringLiteral("MATID"), matid);
    q.open();
    std::vector<ComponenteCombo> r;
    for (; !q.eof(); q.next()) {
        ComponenteCombo c;
        c.matid = q.field(0).asInt64();
        c.cantidad = q.field(1).asFloat();
        c.precio = q.field(2).asFloat();
        c.costo = q.field(3).asFloat();
        c.talla = q.field(4).value();
        c.color = q.field(5).value();
        r.push_back(c);
    }
    q.close();
    return r;
}

// The first item of the tree under `matid` that is its own component, 0 when the tree has no cycle.
long long cicloCombo(long long matid, std::vector<long long>& camino)
{
    for (long long visto : camino)
        if (visto == matid)
            return matid;
    camino.push_back(matid);
    for (const ComponenteCombo& c : componentesCombo(matid)) {
        if (const long long ciclo = cicloCombo(c.matid, camino))
            return ciclo;
    }
    camino.pop_back();
    return 0;
}

// True (after the message) when the combo contains itself.
bool comboCiclico(long long matid)
{
    std::vector<long long> camino;
    const long long ciclo = cicloCombo(matid, camino);
    if (ciclo == 0)
        return false;
    const QString codigo = GlobalC().ConsultarCampo(QString::number(ciclo), QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"),
                                                    QStringLiteral("MATID"));
    GlobalC().ComunicarRazon(QStringLiteral("El combo ") + codigo
                                 + QStringLiteral(" se contiene a sí mismo entre sus componentes. Corrija su composición."),
                             true);
    return true;
}

bool insertarComponentesLinea(long long matid, long long linea, double factor, bool tallaColor)
{
    const std::vector<ComponenteCombo> componentes = componentesCombo(matid);
    if (componentes.empty())
        return false;
    for (const ComponenteCombo& c : componentes) {
        if (insertarComponentesLinea(c.matid, linea, factor * c.cantidad, tallaColor))
            continue;
        const QVariantList valores{linea, c.matid, redondear(factor * c.cantidad, 3), c.precio,
                                   redondear(factor * (c.cantidad * c.costo), 2), tallaColor ? c.talla : QVariant(),
                                   tallaColor ? c.color : QVariant()};
        const QString sql = QStringLiteral("INSERT INTO DEKDXCOMBO (DEKARDEXID, MATID, CANTIDAD, PRECIOC, COSTO, TALLAID, COLORID) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)");
        try {
            DatosC().BDActual.execute(sql, valores);
        } catch (const db::Error& e) {
            // the refused row is shown and the expansion goes on; an unattended run only logs it
            TGlobalC& g = GlobalC();
            if (g.ModoDesatendido)
                g.EscribirAdvertencia(sql + QLatin1Char(' ') + QString::fromUtf8(e.what()));
            else
                dialogs::current().input(QStringLiteral("Editar Valor en Pesos"), QStringLiteral("Valor"),
                                         sql + QLatin1Char(' ') + QString::fromUtf8(e.what()));
        }
    }
    return true;
}

bool insertarComponentesCombo(long long kardexid, long long matid, double factor, const QVariant& bodid)
{
    const std::vector<ComponenteCombo> componentes = componentesCombo(matid);
    if (componentes.empty())
        return false;
    for (const ComponenteCombo& c : componentes) {
        const double f = factor * c.cantidad;
        if (insertarComponentesCombo(kardexid, c.matid, f, bodid))
            continue;
        const double cantidad = redondear(f, 3);
        const double precio = redondear(c.costo, 2);
        DatosC().BDActual.execute(
            QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, PRIORIDAD, REMTOTFAC, TIPUND, CANLISTA, CANMAT, "
                           "PRECIOLISTA, PRECIOVTA, PARCOSTO, SALCAN, SALCOST, DAJUSTEBASE) "
                           "VALUES (?, ?, ?, 8, 0, 'D', ?, ?, ?, ?, ?, 0, 0, 0)"),
            {kardexid, c.matid, bodid, cantidad, cantidad, precio, precio, redondear(factor * (c.cantidad * c.costo), 2)});
    }
    return true;
}

} // namespace

namespace globali {

void ExpandirComboLinea(const QString& matid, const QString& dekardexid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT G.CODIGO FROM MATERIAL M JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID WHERE M.MATID = :M"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.open();
    const QString grupo = q.eof() ? QString() : q.field(0).asString();
    q.close();
    if (!grupo.startsWith(QLatin1String("00.")))
        return;
    if (comboCiclico(matid.toLongLong()))
        return;
    InsertarComponentesLinea(matid, dekardexid, 1);
}

bool InsertarComponentesLinea(const QString& matid, const QString& dekardexid, double factor)
{
    if (comboCiclico(matid.toLongLong()))
        return false;
    const bool tallaColor = TGlobalF::Bandera(QStringLiteral("GLOTETALLACOLOR"));
    return insertarComponentesLinea(matid.toLongLong(), dekardexid.toLongLong(), factor, tallaColor);
}

bool InsertarComponentesCombo(const QString& kardexid, const QString& matid, double factor, const QString& bodid)
{
    if (comboCiclico(matid.toLongLong()))
        throw db::Abort();
    return insertarComponentesCombo(kardexid.toLongLong(), matid.toLongLong(), factor,
                                    bodid.trimmed().isEmpty() ? QVariant() : QVariant(bodid.toLongLong()));
}

} // namespace globali
