// The copy of a returned purchase invoice into its purchase return.
#include "sales/U_DatosFAux_ComprasComun.h"

#include "sales/U_DatosFAux.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"

#include <QHash>
#include <vector>

namespace TDatosFAuxInv::compras {

namespace {

using FilaCopia = QHash<QString, QVariant>;

std::vector<FilaCopia> copiaLeer(db::Database& bd, const QString& sql, long long id)
{
    db::Query q(&bd);
    q.setSql(sql);
    q.setParam(QStringLiteral("ID"), id);
    std::vector<FilaCopia> filas;
    for (q.open(); !q.eof(); q.next()) {
        FilaCopia f;
        for (int i = 0; i < q.fieldCount(); ++i)
            f.insert(q.field(i).name().toUpper(), q.field(i).value());
        filas.push_back(std::move(f));
    }
    q.close();
    return filas;
}

QString copiaTexto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The current database's id of a previous-year row, through its code; an empty code stays null.
// A code the current database lacks stops the copy.
QVariant copiaMapear(const QVariant& codigo, const QString& tabla, const QString& llave, const QString& columna,
                     const QString& queEs)
{
    const QString c = copiaTexto(codigo);
    if (c.isEmpty())
        return QVariant();
    const QString id = GlobalC().ConsultarCampo(c, tabla, llave, columna);
    if (id.isEmpty())
        throw db::Error(queEs + QStringLiteral(" ") + c + QStringLiteral(" no existe en la base de datos actual."));
    return id.toLongLong();
}

QVariant copiaNulo(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : v;
}

long long copiaInsertar(db::Database& bd, const QString& tabla, const QStringList& columnas, const QVariantList& valores,
                        const QString& llave)
{
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral(":P%1").arg(i);
    db::Query q(&bd);
    q.setSql(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
             QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")") +
             (llave.isEmpty() ? QString() : QStringLiteral(" RETURNING ") + llave));
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    q.execute();
    return llave.isEmpty() ? 0 : q.field(0).asInt64();
}

const char* const kCopiaColumnas[] = {"MATID",       "BODID",          "TIPUND",     "PORCIVA",    "DESCUENTO",
                                      "CANLISTA",    "CANMAT",         "PRECIOLISTA", "PRECIOVTA", "PRECIOBASE",
                                      "PRECIOIVA",   "PRECIOEXCENTO",  "TALLACOLOR", "PRECIOICONSUMO", "PRECIONETO",
                                      "PARCOSTO",    "PARCVTA",        "DCTOADIC",   "DESCUENTO3", "DAJUSTEBASE",
                                      "IMPADVA",     "IMPICUI"};

} // namespace

int copiarFactura(const CopiaFactura& c)
{
    TGlobalC& g = GlobalC();
    db::Database& actual = DatosC().BDActual;
    db::Database& origen = c.anterior ? DatosC().BDAnterior : actual;

    // Lines, read whole before anything is written.
    const std::vector<FilaCopia> lineas = copiaLeer(
        origen,
        QStringLiteral("SELECT D.*, S.SERIALES AS X_SERIALES, S.FECVENLOTE AS X_FECVENLOTE, S.IVAGASTO AS X_IVAGASTO, "
                       "S.TERID AS X_TERID, S.VENREFID AS X_VENREFID, S.OBSMAT AS X_OBSMAT, S.CENID AS X_CENID, "
                       "B.CODIGO AS X_CODBODEGA, M.CODIGO AS X_CODARTICULO FROM DEKARDEX D "
                       "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID LEFT JOIN BODEGA B ON B.BODID = D.BODID "
                       "LEFT JOIN MATERIAL M ON M.MATID = D.MATID WHERE D.KARDEXID = :ID ORDER BY D.DEKARDEXID"),
        c.factura);
    for (const FilaCopia& l : lineas) {
        QStringList columnas = {QStringLiteral("KARDEXID"), QStringLiteral("PRIORIDAD")};
        QVariantList valores = {c.devolucion, c.edicion ? QStringLiteral("4") : QStringLiteral("9")};
        for (const char* col : kCopiaColumnas) {
            const QString nombre = QString::fromLatin1(col);
            columnas << nombre;
            valores << l.value(nombre);
        }
        if (c.edicion) {
            columnas << QStringLiteral("DESCUENTO4") << QStringLiteral("EXCLUIDO") << QStringLiteral("DVRINC");
            const QVariant inc = l.value(QStringLiteral("DVRINC"));
            valores << l.value(QStringLiteral("DESCUENTO4")) << l.value(QStringLiteral("EXCLUIDO"))
                    << (copiaTexto(inc).isEmpty() ? QVariant(0) : inc);
        }
        if (c.anterior) {
            valores[columnas.indexOf(QStringLiteral("BODID"))] =
                copiaMapear(l.value(QStringLiteral("X_CODBODEGA")), QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                            QStringLiteral("CODIGO"), QStringLiteral("La Bodega"));
            valores[columnas.indexOf(QStringLiteral("MATID"))] =
                copiaMapear(l.value(QStringLiteral("X_CODARTICULO")), QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                            QStringLiteral("CODIGO"), QStringLiteral("El Artículo"));
        }
        // The new line's id is the one its own insert produced.
        const long long id = copiaInsertar(actual, QStringLiteral("DEKARDEX"), columnas, valores, QStringLiteral("DEKARDEXID"));

        const QString seriales = l.value(QStringLiteral("X_SERIALES")).toString();
        const QVariant vence = l.value(QStringLiteral("X_FECVENLOTE"));
        if (!c.edicion) {
            const double iva = l.value(QStringLiteral("X_IVAGASTO")).toDouble();
            const bool conIva = c.ivaGasto && iva > 0;
            if (!seriales.isEmpty() || conIva) {
                QStringList cs = {QStringLiteral("DEKARDEXID")};
                QVariantList vs = {id};
                if (!seriales.isEmpty()) {
                    cs << QStringLiteral("SERIALES") << QStringLiteral("FECVENLOTE");
                    vs << seriales << vence;
                }
                if (conIva) {
                    cs << QStringLiteral("IVAGASTO");
                    vs << iva;
                }
                copiaInsertar(actual, QStringLiteral("DEKARDEXSELF"), cs, vs, QString());
            }
        } else {
            const QVariant terid = copiaNulo(l.value(QStringLiteral("X_TERID")));
            const QVariant venref = copiaNulo(l.value(QStringLiteral("X_VENREFID")));
            const QVariant cenid = copiaNulo(l.value(QStringLiteral("X_CENID")));
            const QString obs = copiaTexto(l.value(QStringLiteral("X_OBSMAT"))).remove(QLatin1Char('"'));
            if (!seriales.isEmpty() || terid.isValid() || venref.isValid() || cenid.isValid() || !obs.isEmpty())
                copiaInsertar(actual, QStringLiteral("DEKARDEXSELF"),
                              {QStringLiteral("DEKARDEXID"), QStringLiteral("SERIALES"), QStringLiteral("FECVENLOTE"),
                               QStringLiteral("TERID"), QStringLiteral("VENREFID"), QStringLiteral("OBSMAT"),
                               QStringLiteral("CENID")},
                              {id, seriales.isEmpty() ? QVariant() : QVariant(seriales), vence, terid, venref,
                               obs.isEmpty() ? QVariant() : QVariant(obs), cenid},
                              QString());
            // The line's combo components, costed at the current branch's cost.
            const std::vector<FilaCopia> combos = copiaLeer(
                actual,
                QStringLiteral("SELECT C.MATID, C.CANTIDAD, C.PRECIOC, MS.COSTO FROM DEKDXCOMBO C "
                               "LEFT JOIN MATERIALSUC MS ON MS.MATID = C.MATID AND MS.SUCID = %1 WHERE C.DEKARDEXID = :ID")
                    .arg(g.SucursalActual),
                l.value(QStringLiteral("DEKARDEXID")).toLongLong());
            for (const FilaCopia& k : combos) {
                const double cantidad = k.value(QStringLiteral("CANTIDAD")).toDouble();
                copiaInsertar(actual, QStringLiteral("DEKDXCOMBO"),
                              {QStringLiteral("DEKARDEXID"), QStringLiteral("MATID"), QStringLiteral("CANTIDAD"),
                               QStringLiteral("PRECIOC"), QStringLiteral("COSTO")},
                              {id, k.value(QStringLiteral("MATID")), cantidad, k.value(QStringLiteral("PRECIOC")),
                               TDatosFAux::Redondear(2, cantidad * k.value(QStringLiteral("COSTO")).toDouble())},
                              QString());
            }
        }
    }
    if (c.edicion)
        return int(lineas.size());

    // Payment lines, only for a return paid in several forms.
    if (c.formaPago.trimmed() == QLatin1String("MU")) {
        const std::vector<FilaCopia> pagos = copiaLeer(
            origen,
            QStringLiteral("SELECT P.FORMAPAGOID, P.VALOR, P.PLAZO, P.FECVENCE, P.FACTORCONV, P.TIPODOC, P.DOCUMENTO, "
                           "P.TERID, P.VRIVA, F.CODIGO AS X_CODFP, T.NIT AS X_NIT FROM DEKARDEXFP P "
                           "LEFT JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID LEFT JOIN TERCEROS T ON T.TERID = P.TERID "
                           "WHERE P.KARDEXID = :ID ORDER BY P.DEKARDEXFPID"),
            c.factura);
        for (const FilaCopia& p : pagos) {
            QVariant formaPagoId = p.value(QStringLiteral("FORMAPAGOID"));
            QVariant terid = copiaNulo(p.value(QStringLiteral("TERID")));
            QVariant plazo = p.value(QStringLiteral("PLAZO")), factor = p.value(QStringLiteral("FACTORCONV")),
                     vriva = p.value(QStringLiteral("VRIVA"));
            if (c.anterior) {
                formaPagoId = copiaMapear(p.value(QStringLiteral("X_CODFP")), QStringLiteral("FORMAPAGO"),
                                          QStringLiteral("FORMAPAGOID"), QStringLiteral("CODIGO"), QStringLiteral("La forma de pago"));
                terid = copiaMapear(p.value(QStringLiteral("X_NIT")), QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                    QStringLiteral("NIT"), QStringLiteral("El tercero"));
                for (QVariant* v : {&plazo, &factor, &vriva})
                    if (v->isNull())
                        *v = 0;
            }
            copiaInsertar(actual, QStringLiteral("DEKARDEXFP"),
                          {QStringLiteral("KARDEXID"), QStringLiteral("FORMAPAGOID"), QStringLiteral("VALOR"),
                           QStringLiteral("PLAZO"), QStringLiteral("FECVENCE"), QStringLiteral("FACTORCONV"),
                           QStringLiteral("TIPODOC"), QStringLiteral("DOCUMENTO"), QStringLiteral("TERID"),
                           QStringLiteral("VRIVA")},
                          {c.devolucion, formaPagoId, p.value(QStringLiteral("VALOR")), plazo,
                           p.value(QStringLiteral("FECVENCE")), factor, p.value(QStringLiteral("TIPODOC")),
                           p.value(QStringLiteral("DOCUMENTO")), terid, vriva},
                          QString());
        }
    }
    // Concept lines (discounts and withholdings).
    const std::vector<FilaCopia> conceptos = copiaLeer(
        origen,
        QStringLiteral("SELECT D.CONCID, D.VALORDTO, D.BASERETD, D.PORCRETD, D.TERID, C.CODIGO AS X_CODCON, T.NIT AS X_NIT "
                       "FROM DEKARDEXDTO D LEFT JOIN CONCEPTO C ON C.CONCID = D.CONCID "
                       "LEFT JOIN TERCEROS T ON T.TERID = D.TERID WHERE D.KARDEXID = :ID ORDER BY D.DEKARDEXDTOID"),
        c.factura);
    for (const FilaCopia& d : conceptos) {
        QVariant concid = d.value(QStringLiteral("CONCID"));
        QVariant terid = copiaNulo(d.value(QStringLiteral("TERID")));
        if (c.anterior) {
            concid = copiaMapear(d.value(QStringLiteral("X_CODCON")), QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"),
                                 QStringLiteral("CODIGO"), QStringLiteral("El concepto"));
            terid = copiaMapear(d.value(QStringLiteral("X_NIT")), QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                QStringLiteral("NIT"), QStringLiteral("El tercero"));
        }
        copiaInsertar(actual, QStringLiteral("DEKARDEXDTO"),
                      {QStringLiteral("KARDEXID"), QStringLiteral("CONCID"), QStringLiteral("VALORDTO"),
                       QStringLiteral("BASERETD"), QStringLiteral("PORCRETD"), QStringLiteral("TERID")},
                      {c.devolucion, concid, d.value(QStringLiteral("VALORDTO")), d.value(QStringLiteral("BASERETD")),
                       d.value(QStringLiteral("PORCRETD")), terid},
                      QString());
    }
    return int(lineas.size());
}

} // namespace TDatosFAuxInv::compras
