#include "sales/U_BusquedaArticulos.h"

#include "services/U_GlobalC.h"

#include <QStringList>

namespace sales {

namespace busquedaart {

QString precios(const OpcionesLista& o)
{
    QStringList cols;
    for (int n = 1; n <= 5; ++n) {
        const QString detal = (o.unidadMayor ? QStringLiteral("S.PRECIOM%1") : QStringLiteral("S.PRECIO%1")).arg(n);
        const QString mayor = QStringLiteral("S.PRECIOM%1").arg(n);
        auto neto = [&](const QString& p) {
            return o.precioConDcto
                       ? QStringLiteral("CAST(%1 * (1 - COALESCE(S.DESCUENTO%2, 0) / 100) AS NUMERIC(15,2))").arg(p).arg(n)
                       : p;
        };
        cols << neto(detal) + QStringLiteral(" AS precio%1").arg(n);
        cols << neto(mayor) + QStringLiteral(" AS preciom%1").arg(n);
    }
    return cols.join(QStringLiteral(", "));
}

const char* const kColumnas = "M.*, G.CODIGO AS codgrupo, G.DESCRIP AS nomgrupo, S.UBICACION AS ubicacion, "
                              "MA.DESCRIP AS nomMarca, ";

// With combo substitution a combo item shows the stock of its first component whose price share is
// 1: that component's positive stock of the branch (and of the restricted warehouses), each divided
// by the combo's factor; other items show `plana`.
QString existenciaCombo(const OpcionesLista& o, const QString& plana, const QString& bodegas)
{
    if (!o.reemplazoCombos)
        return plana;
    return QStringLiteral("CASE WHEN G.CODIGO STARTING WITH '00.' THEN COALESCE((SELECT "
                          "SUM(CAST(SM.EXISTENC / COALESCE(NULLIF(M.FACTOR, 0), 1) AS NUMERIC(15,3))) FROM SALMATERIAL SM "
                          "WHERE SM.SUCID = :SUCID AND SM.EXISTENC > 0%1 AND SM.MATID = (SELECT FIRST 1 CM.MATIDHIJO "
                          "FROM COMBOMAT CM WHERE CM.MATID = M.MATID AND CM.PRECIOC = 1 ORDER BY CM.COMBOMATID)), 0) "
                          "ELSE %2 END")
        .arg(bodegas.isEmpty() ? QString() : QStringLiteral(" AND SM.BODID IN (") + bodegas + QLatin1Char(')'), plana);
}

// The text before the first wildcard: the prefix an index can seek.
QString prefijo(const QString& patron)
{
    int i = 0;
    while (i < patron.size() && patron[i] != QLatin1Char('%') && patron[i] != QLatin1Char('_'))
        ++i;
    return patron.left(i);
}

} // namespace busquedaart

OpcionesLista OpcionesLista::DeSesion()
{
    TGlobalC& g = GlobalC();
    OpcionesLista o;
    o.sucid = g.SucursalActual;
    QString unidad = g.LeerVariableCargada(QStringLiteral("GUNIDADPRED") + g.NombreUsuario);
    if (unidad.isEmpty())
        unidad = g.LeerVariableCargada(QStringLiteral("GUNIDADPRED"));
    o.unidadMayor = unidad.trimmed() == QLatin1String("1");
    o.precioConDcto = g.LeerVariableCargada(QStringLiteral("GPRECONDCTO")) == QLatin1String("S");
    o.reemplazoCombos = g.LeerVariable(QStringLiteral("GREEMPCOMBOS")) == QLatin1String("S");
    return o;
}

OpcionesBusqueda OpcionesBusqueda::DeSesion(const QString& origen)
{
    TGlobalC& g = GlobalC();
    OpcionesBusqueda o;
    static_cast<OpcionesLista&>(o) = OpcionesLista::DeSesion();
    const bool facturacion = g.ModuloActivo == QLatin1String("FACTURACION");
    auto esS = [&g](const QString& clave) { return g.LeerVariable(clave) == QLatin1String("S"); };
    const bool bodPred = g.BanderaCargada(QStringLiteral("GEXISBODPRED")) || esS(QStringLiteral("GEXISBODPRED"));
    const bool bodPerm = g.LeerVariable(QStringLiteral("GEXISBODPERM")) == QLatin1String("S");
    o.existenciaBodegaPred = bodPred;
    auto bodid = [&g](const QString& codigo) {
        return g.ConsultarCampo(codigo.trimmed(), QStringLiteral("BODEGA"), QStringLiteral("BODID"), QStringLiteral("CODIGO"));
    };
    if ((facturacion && bodPred) || bodPerm) {
        if (facturacion && bodPred) {
            QString pred = g.LeerVariableCargada(QStringLiteral("GBODEGA") + g.NombreUsuario);
            if (pred.isEmpty())
                pred = g.LeerVariableCargada(QStringLiteral("GBODEGAPRED"));
            if (pred.isEmpty())
                pred = QStringLiteral("00");
            const QString id = bodid(pred);
            if (!id.isEmpty())
                o.bodegas << id.toLongLong();
        }
        const QString permitidas = g.LeerVariableCargada(QStringLiteral("GBODPERFV") + g.NombreUsuario);
        if (bodPerm && !permitidas.trimmed().isEmpty()) {
            for (const QString& c : permitidas.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                if (c.contains(QLatin1Char('@')))
                    continue;
                const QString id = bodid(c);
                if (!id.isEmpty())
                    o.bodegas.prepend(id.toLongLong());
            }
        }
    }
    const bool verTodos = g.LeerVariable(QStringLiteral("GVERTODOSART") + g.NombreUsuario) == QLatin1String("S");
    const bool porCaller = origen == QLatin1String("F") || origen == QLatin1String("FV");
    o.soloConExistencia = !verTodos && facturacion && porCaller
                          && (g.BanderaCargada(QStringLiteral("GARTCONEXIST")) || esS(QStringLiteral("GARTCONEXIST")));
    o.soloTerminados = origen == QLatin1String("FV")
                       && (g.BanderaCargada(QStringLiteral("GMOSTPRODTERM")) || esS(QStringLiteral("GMOSTPRODTERM")));
    o.soloActivos = facturacion && (g.BanderaCargada(QStringLiteral("GARTACTIVOS")) || esS(QStringLiteral("GARTACTIVOS")));
    return o;
}

QString ConsultaArticulo(const OpcionesLista& o, const QString& condicion)
{
    const QString existencia = busquedaart::existenciaCombo(
        o,
        o.unidadMayor ? QStringLiteral("CAST(S.EXISTENC / COALESCE(NULLIF(M.FACTOR, 0), 1) AS NUMERIC(15,3))")
                      : QStringLiteral("S.EXISTENC"),
        QString());
    return QStringLiteral("SELECT ") + QLatin1String(busquedaart::kColumnas) + busquedaart::precios(o) + QStringLiteral(", ") + existencia +
           QStringLiteral(" AS existenc FROM MATERIAL M JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                          "JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :SUCID "
                          "LEFT JOIN MARCAART MA ON MA.MARCAARTID = M.MARCAARTID WHERE 1=1") +
           condicion;
}

ConsultaLista ConsultaBusqueda(const OpcionesBusqueda& o, CampoBusqueda campo, const QString& textoBuscado)
{
    // No column is wider than the bound pattern.
    const QString texto = textoBuscado.left(240);
    ConsultaLista c;
    c.params << qMakePair(QStringLiteral("SUCID"), QVariant(o.sucid));
    QString restringida;
    QStringList marcas;
    if (!o.bodegas.isEmpty()) {
        for (int i = 0; i < o.bodegas.size(); ++i) {
            marcas << QStringLiteral(":BOD%1").arg(i);
            c.params << qMakePair(QStringLiteral("BOD%1").arg(i), QVariant(o.bodegas[i]));
        }
        restringida = QStringLiteral(" LEFT JOIN (SELECT SM.MATID, SUM(SM.EXISTENC) AS EXIS FROM SALMATERIAL SM "
                                     "WHERE SM.SUCID = :SUCID AND SM.BODID IN (%1) GROUP BY SM.MATID) R ON R.MATID = M.MATID")
                          .arg(marcas.join(QLatin1Char(',')));
    }
    const QString base = restringida.isEmpty() ? QStringLiteral("S.EXISTENC") : QStringLiteral("COALESCE(R.EXIS, 0)");
    const QString divisor = o.unidadMayor ? QStringLiteral("COALESCE(NULLIF(M.FACTOR, 0), 1)") : QStringLiteral("1");
    const QString existencia = busquedaart::existenciaCombo(
        o, QStringLiteral("CASE WHEN %1 = 0 THEN 0 ELSE CAST(%1 / %2 AS NUMERIC(15,2)) END").arg(base, divisor),
        marcas.join(QLatin1Char(',')));

    QString sql = QStringLiteral("SELECT ") + QLatin1String(busquedaart::kColumnas) + busquedaart::precios(o) + QStringLiteral(", ") + existencia +
                  QStringLiteral(" AS existenc FROM MATERIAL M JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                                 "JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :SUCID "
                                 "JOIN MARCAART MA ON MA.MARCAARTID = M.MARCAARTID") +
                  restringida + QStringLiteral(" WHERE 1=1");

    if (o.soloConExistencia) {
        if (o.existenciaBodegaPred)
            sql += QStringLiteral(" AND S.EXISTENC > 0 AND ") + base + QStringLiteral(" > 0");
        else
            sql += QStringLiteral(" AND (S.EXISTENC > 0 OR G.CODIGO STARTING WITH \"00.\")");
    }
    if (o.soloTerminados)
        sql += QStringLiteral(" AND M.TIPMAT = \"PT\"");
    if (o.soloActivos)
        sql += QStringLiteral(" AND (S.INACTIVO IS NULL OR S.INACTIVO <> \"S\")");

    const bool todos = texto == QLatin1String("*");
    const QString patron = texto + QLatin1Char('%');
    auto como = [&](const QString& columna) {
        // STARTING WITH lets the index seek the fixed prefix; LIKE keeps the user's wildcards.
        // The typed text may be longer than the column: compared as a wide text it just finds nothing.
        return QStringLiteral("(%1 STARTING WITH CAST(:PREF AS VARCHAR(250)) AND %1 LIKE CAST(:PAT AS VARCHAR(250)))").arg(columna);
    };
    QString orden;
    switch (campo) {
    case CampoBusqueda::Codigo:
        if (!todos)
            sql += QStringLiteral(" AND (") + como(QStringLiteral("M.CODIGO")) + QStringLiteral(" OR ") +
                   como(QStringLiteral("M.CODBARRA")) +
                   QStringLiteral(" OR EXISTS (SELECT 1 FROM DEMATBARRA B WHERE B.MATID = M.MATID AND "
                                  "B.CODBARRA LIKE CAST(:PAT AS VARCHAR(250))))");
        orden = QStringLiteral("M.CODIGO");
        break;
    case CampoBusqueda::Nombre:
        if (!todos)
            sql += QStringLiteral(" AND ") + como(QStringLiteral("M.DESCRIP"));
        orden = QStringLiteral("M.DESCRIP");
        break;
    case CampoBusqueda::GrupoArticulo:
        if (!todos) {
            const int dos = texto.indexOf(QLatin1Char(':'));
            const QString grupo = dos < 0 ? texto : texto.left(dos);
            const QString articulo = dos < 0 ? QString() : texto.mid(dos + 1);
            sql += QStringLiteral(" AND G.DESCRIP LIKE CAST(:PATG AS VARCHAR(250)) AND M.DESCRIP LIKE CAST(:PATA AS VARCHAR(250))");
            c.params << qMakePair(QStringLiteral("PATG"), QVariant(grupo + QLatin1Char('%')));
            c.params << qMakePair(QStringLiteral("PATA"), QVariant(articulo + QLatin1Char('%')));
        }
        orden = QStringLiteral("G.CODIGO, M.DESCRIP");
        break;
    case CampoBusqueda::Referencia:
        if (!todos)
            sql += QStringLiteral(" AND ") + como(QStringLiteral("M.REFERENCIA"));
        orden = QStringLiteral("M.REFERENCIA");
        break;
    case CampoBusqueda::Marca:
        if (!todos)
            sql += QStringLiteral(" AND MA.DESCRIP LIKE CAST(:PAT AS VARCHAR(250))");
        orden = QStringLiteral("MA.DESCRIP");
        break;
    case CampoBusqueda::Ubicacion:
        if (!todos)
            sql += QStringLiteral(" AND UPPER(S.UBICACION) LIKE CAST(:PAT AS VARCHAR(250))");
        orden = todos ? QString() : QStringLiteral("S.UBICACION");
        break;
    }
    if (!todos) {
        // The dataset binds only the parameters its statement names.
        c.params << qMakePair(QStringLiteral("PAT"), QVariant(patron));
        c.params << qMakePair(QStringLiteral("PREF"), QVariant(busquedaart::prefijo(patron)));
    }
    if (!orden.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orden;
    c.sql = sql;
    return c;
}

} // namespace sales
