#include "sales/U_DatosFAux_Copia.h"

#include "sales/U_DatosF.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QVariant>
#include <cmath>

namespace TDatosFAux {

namespace {

bool vcoAnterior(VarianteCopia v) { return v == VarianteCopia::B || v == VarianteCopia::E; }

db::Database& vcoOrigen(VarianteCopia v) { return vcoAnterior(v) ? DatosC().BDAnterior : DatosC().BDActual; }

QVariant vcoPrimero(db::Database& bd, const QString& sql, const QVariant& valor)
{
    db::Query q(&bd);
    q.setSql(sql);
    q.setParam(QStringLiteral("V"), valor);
    q.open();
    return q.eof() || q.field(0).isNull() ? QVariant() : q.field(0).value();
}

// An id of the previous-year database carried over by its code: the current id with the same code.
QVariant vcoLlevar(const QVariant& id, const char* tabla, const char* llave, const char* codigo)
{
    if (id.isNull() || id.toString().trimmed().isEmpty())
        return QVariant();
    const QString t = QString::fromLatin1(tabla), l = QString::fromLatin1(llave), c = QString::fromLatin1(codigo);
    const QVariant cod = vcoPrimero(DatosC().BDAnterior,
                                    QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :V").arg(c, t, l), id);
    if (cod.isNull())
        return QVariant();
    return vcoPrimero(DatosC().BDActual, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :V").arg(l, t, c), cod);
}

QVariant vcoNulo(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : v; }
double vcoNumero(const QVariant& v) { return v.isNull() ? 0 : v.toString().trimmed().toDouble(); }

// The user's default warehouse ("00" when none is set).
QVariant vcoBodegaUsuario()
{
    QString codigo = GlobalC().TextoCargado(QStringLiteral("GBODEGA")).trimmed();
    if (codigo.isEmpty())
        codigo = QStringLiteral("00");
    return vcoPrimero(DatosC().BDActual, QStringLiteral("SELECT BODID FROM BODEGA WHERE CODIGO = :V"), codigo);
}

} // namespace

bool CopiarLineasFuente(VarianteCopia v, const QString& fuente, const QString& destino, long long sucidCostos,
                        bool devolucion)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Database& origen = vcoOrigen(v);
    const bool anterior = vcoAnterior(v);
    const bool predeterminada = (v == VarianteCopia::A || v == VarianteCopia::B || v == VarianteCopia::C ||
                                 v == VarianteCopia::F) &&
                                g.BanderaCargada(QStringLiteral("GMANBODPREDDV"));
    const bool conTasa = v == VarianteCopia::A || v == VarianteCopia::D || v == VarianteCopia::E;
    const QVariant bodegaUsuario = predeterminada ? vcoBodegaUsuario() : QVariant();

    db::Query q(&origen);
    q.setSql(QStringLiteral(
        "SELECT D.DEKARDEXID, D.MATID, D.TIPUND, D.PORCIVA, D.DESCUENTO, D.CANLISTA, D.CANMAT, D.PRECIOLISTA, "
        "D.PRECIOVTA, D.PRECIOBASE, D.PRECIOIVA, D.PRECIOEXCENTO, D.TALLACOLOR, D.PRECIOICONSUMO, D.PRECIONETO, "
        "D.PARCOSTO, D.PARCVTA, D.EXCLUIDO, D.DAJUSTEBASE, D.PRECIOTASA, D.DCTOADIC, D.DESCUENTO3, D.DESCUENTO4, "
        "D.IMPADVA, D.DVRINC, D.BODID, "
        "COALESCE((SELECT FIRST 1 P.BODID FROM DEKARDEX P JOIN KARDEX PK ON PK.KARDEXID = P.KARDEXID "
        "WHERE P.DEKARDEXID = S.PEDIDOID AND PK.APARTADO = 'S'), D.BODID), "
        "S.TERID, S.VENREFID, REPLACE(S.OBSMAT, '\"', ''), D.CENID, S.SERIALES, S.FECVENLOTE, S.REMISIONID, "
        "D.PRECIOIPUU, D.IMPICUI, D.ICUIBASEEXENTA "
        "FROM DEKARDEX D LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
        "WHERE D.KARDEXID = :K ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("K"), fuente.toLongLong());
    q.open();
    struct Fila {
        QVariantList c;
    };
    QList<Fila> filas;
    for (; !q.eof(); q.next()) {
        Fila f;
        for (int i = 0; i < q.fieldCount(); ++i)
            f.c << (q.field(i).isNull() ? QVariant() : q.field(i).value());
        filas << f;
    }
    q.close();

    for (const Fila& f : filas) {
        const QVariantList& c = f.c;
        QVariant matid = c[1];
        if (v == VarianteCopia::B) {
            matid = vcoLlevar(c[1], "MATERIAL", "MATID", "CODIGO");
            if (matid.isNull()) {
                const QString codigo = vcoPrimero(origen, QStringLiteral("SELECT CODIGO FROM MATERIAL WHERE MATID = :V"), c[1])
                                           .toString()
                                           .trimmed();
                dialogs::current().warning(QStringLiteral("Articulo ") + codigo +
                                           QStringLiteral(" NO EXISTE, No se inserto Detalle!!!"));
                return false;
            }
        }
        QVariant bodid;
        if (predeterminada)
            bodid = bodegaUsuario;
        else if (v == VarianteCopia::D || v == VarianteCopia::E)
            bodid = c[25];
        else if (v == VarianteCopia::B)
            bodid = vcoLlevar(c[26], "BODEGA", "BODID", "CODIGO");
        else
            bodid = c[26];
        db::Query ins(&bd);
        ins.setSql(QStringLiteral(
            "INSERT INTO DEKARDEX (KARDEXID, MATID, TIPUND, PORCIVA, DESCUENTO, CANLISTA, CANMAT, PRECIOLISTA, PRECIOVTA, "
            "PRECIOBASE, PRECIOIVA, PRECIOEXCENTO, TALLACOLOR, PRECIOICONSUMO, PRECIONETO, PARCOSTO, PARCVTA, EXCLUIDO, "
            "DAJUSTEBASE, PRECIOTASA, DCTOADIC, DESCUENTO3, DESCUENTO4, IMPADVA, DVRINC, BODID, PRIORIDAD) VALUES (:K, "
            ":P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11, :P12, :P13, :P14, :P15, :P16, :P17, :P18, :P19, "
            ":P20, :P21, :P22, :P23, :P24, :B, :PR) RETURNING DEKARDEXID"));
        ins.setParam(QStringLiteral("K"), destino.toLongLong());
        ins.setParam(QStringLiteral("P1"), matid);
        for (int i = 2; i <= 18; ++i)
            ins.setParam(QStringLiteral("P%1").arg(i), c[i]);
        ins.setParam(QStringLiteral("P19"), conTasa ? c[19] : QVariant());
        for (int i = 20; i <= 23; ++i)
            ins.setParam(QStringLiteral("P%1").arg(i), vcoNumero(c[i]));
        ins.setParam(QStringLiteral("P24"), vcoNumero(c[24]));
        ins.setParam(QStringLiteral("B"), bodid);
        ins.setParam(QStringLiteral("PR"), v == VarianteCopia::F ? QStringLiteral("6") : QStringLiteral("4"));
        ins.execute();
        const long long nuevo = ins.field(0).asInt64();
        ins.reset();
        if (devolucion)
            bd.execute(QStringLiteral("UPDATE DEKARDEX SET PRECIOIPUU = ?, IMPICUI = ?, ICUIBASEEXENTA = ? WHERE DEKARDEXID = ?"),
                       {c[34], c[35], c[36], nuevo});

        // Extension row: only for a line that carries something there (every line of a remission).
        QVariant terid = vcoNulo(c[27]), venref = vcoNulo(c[28]), cenid = vcoNulo(c[30]);
        if (v == VarianteCopia::B) {
            terid = vcoLlevar(terid, "TERCEROS", "TERID", "NIT");
            venref = vcoLlevar(venref, "TERCEROS", "TERID", "NIT");
            cenid = vcoLlevar(cenid, "CENTROS", "CENID", "NRO");
        }
        const QString obs = c[29].toString();
        const QString seriales = c[31].toString();
        const QVariant remision = devolucion && !anterior ? vcoNulo(c[33]) : QVariant();
        if (v == VarianteCopia::F || !seriales.trimmed().isEmpty() || !remision.isNull() ||
            !c[27].toString().trimmed().isEmpty() ||
            !c[28].toString().trimmed().isEmpty() || !obs.trimmed().isEmpty() || !c[30].toString().trimmed().isEmpty()) {
            bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, PEDIDOID, REMISIONID, TERID, VENREFID, OBSMAT, "
                                      "CENID, SERIALES, FECVENLOTE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {nuevo, v == VarianteCopia::F ? c[0] : QVariant(), remision, terid, venref,
                        obs.isEmpty() ? QVariant() : QVariant(obs), cenid, seriales.isEmpty() ? QVariant() : QVariant(seriales),
                        vcoNulo(c[32])});
        }

        // Combo components of the source's lines of the same item.
        long long sucCostos = sucidCostos;
        db::Query k(&origen);
        k.setSql(QStringLiteral("SELECT C.MATID, C.CANTIDAD, C.PRECIOC, MS.COSTO FROM DEKDXCOMBO C "
                                "JOIN DEKARDEX D ON D.DEKARDEXID = C.DEKARDEXID "
                                "JOIN MATERIALSUC MS ON MS.MATID = C.MATID AND MS.SUCID = :S "
                                "WHERE D.KARDEXID = :K AND D.MATID = :M ORDER BY C.DEKDXCOMBOID"));
        k.setParam(QStringLiteral("S"), sucCostos);
        k.setParam(QStringLiteral("K"), fuente.toLongLong());
        k.setParam(QStringLiteral("M"), c[1]);
        k.open();
        QList<QVariantList> componentes;
        for (; !k.eof(); k.next())
            componentes << QVariantList{k.field(0).value(), k.field(1).asFloat(), k.field(2).asFloat(), k.field(3).asFloat()};
        k.close();
        for (const QVariantList& comp : componentes) {
            const QVariant matComp = anterior ? vcoLlevar(comp[0], "MATERIAL", "MATID", "CODIGO") : comp[0];
            if (matComp.isNull())
                continue;  // a component unknown in the current database is left out
            const double costo = std::round(comp[1].toDouble() * comp[3].toDouble() * 100.0) / 100.0;
            bd.execute(QStringLiteral("INSERT INTO DEKDXCOMBO (DEKARDEXID, MATID, CANTIDAD, PRECIOC, COSTO) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {nuevo, matComp, comp[1], comp[2], costo});
        }
    }
    return true;
}

void CopiarFormasPagoFuente(VarianteCopia v, const QString& fuente, const QString& destino)
{
    db::Database& bd = DatosC().BDActual;
    if (v == VarianteCopia::A || v == VarianteCopia::C) {
        bd.execute(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR, PLAZO, FECVENCE, FACTORCONV, "
                                  "TIPODOC, DOCUMENTO, TERID, VRIVA) SELECT ?, FORMAPAGOID, VALOR, PLAZO, FECVENCE, "
                                  "FACTORCONV, TIPODOC, DOCUMENTO, TERID, VRIVA FROM DEKARDEXFP WHERE KARDEXID = ?"),
                   {destino.toLongLong(), fuente.toLongLong()});
    } else if (v == VarianteCopia::B) {
        db::Query q(&DatosC().BDAnterior);
        q.setSql(QStringLiteral("SELECT FORMAPAGOID, VALOR, PLAZO, FECVENCE, FACTORCONV, TIPODOC, DOCUMENTO, TERID, VRIVA "
                                "FROM DEKARDEXFP WHERE KARDEXID = :K ORDER BY DEKARDEXFPID"));
        q.setParam(QStringLiteral("K"), fuente.toLongLong());
        q.open();
        QList<QVariantList> filas;
        for (; !q.eof(); q.next()) {
            QVariantList f;
            for (int i = 0; i < q.fieldCount(); ++i)
                f << (q.field(i).isNull() ? QVariant() : q.field(i).value());
            filas << f;
        }
        q.close();
        for (const QVariantList& f : filas)
            bd.execute(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR, PLAZO, FECVENCE, FACTORCONV, "
                                      "TIPODOC, DOCUMENTO, TERID, VRIVA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {destino.toLongLong(), vcoLlevar(f[0], "FORMAPAGO", "FORMAPAGOID", "CODIGO"), vcoNumero(f[1]),
                        vcoNumero(f[2]), vcoNulo(f[3]), vcoNumero(f[4]), f[5], f[6],
                        vcoLlevar(f[7], "TERCEROS", "TERID", "NIT"), vcoNumero(f[8])});
    } else {
        return;
    }
    if (v != VarianteCopia::C) {
        patron::actualizarForma(QStringLiteral("TVentas"), QStringLiteral("MostrarTotalFP"));
        if (DatosF().TDVentasFP.isActive())
            DatosF().TDVentasFP.refresh();
    }
}

void CopiarDescuentosFuente(VarianteCopia v, const QString& fuente, const QString& destino)
{
    db::Database& bd = DatosC().BDActual;
    if (v == VarianteCopia::A || v == VarianteCopia::C || v == VarianteCopia::F) {
        bd.execute(QStringLiteral("INSERT INTO DEKARDEXDTO (KARDEXID, CONCID, VALORDTO, BASERETD, PORCRETD, PORIVAD, TERID) "
                                  "SELECT ?, CONCID, VALORDTO, BASERETD, PORCRETD, PORIVAD, TERID FROM DEKARDEXDTO "
                                  "WHERE KARDEXID = ?"),
                   {destino.toLongLong(), fuente.toLongLong()});
    } else if (v == VarianteCopia::B) {
        db::Query q(&DatosC().BDAnterior);
        q.setSql(QStringLiteral("SELECT CONCID, VALORDTO, BASERETD, PORCRETD, TERID, PORIVAD FROM DEKARDEXDTO WHERE KARDEXID = :K "
                                "ORDER BY DEKARDEXDTOID"));
        q.setParam(QStringLiteral("K"), fuente.toLongLong());
        q.open();
        QList<QVariantList> filas;
        for (; !q.eof(); q.next())
            filas << QVariantList{q.field(0).value(), q.field(1).value(), q.field(2).value(), q.field(3).value(),
                                  q.field(4).isNull() ? QVariant() : q.field(4).value(), q.field(5).value()};
        q.close();
        for (const QVariantList& f : filas)
            bd.execute(QStringLiteral("INSERT INTO DEKARDEXDTO (KARDEXID, CONCID, VALORDTO, BASERETD, PORCRETD, PORIVAD, TERID) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {destino.toLongLong(), vcoLlevar(f[0], "CONCEPTO", "CONCID", "CODIGO"), vcoNumero(f[1]),
                        vcoNumero(f[2]), vcoNumero(f[3]), vcoNumero(f[5]), vcoLlevar(f[4], "TERCEROS", "TERID", "NIT")});
    } else {
        return;
    }
    if (v != VarianteCopia::F && DatosF().TDVentasDto.isActive())
        DatosF().TDVentasDto.refresh();
}

} // namespace TDatosFAux
