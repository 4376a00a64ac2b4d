#include "masters/ReportesNiif.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "services/U_GlobalC.h"

#include <QVariant>

namespace masters {

QStringList ItemsFormula(const QString& formula)
{
    QStringList items;
    QString actual;
    for (const QChar c : formula) {
        if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('+') || c == QLatin1Char('-')) {
            if (!actual.isEmpty())
                items << actual;
            actual.clear();
        } else {
            actual += c;
        }
    }
    if (!actual.isEmpty())
        items << actual;
    return items;
}

QString ItemFaltante(db::Database& db, int reportid, const QString& formula)
{
    db::Query q(&db);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEREPORTENIIF WHERE REPORTID = :REPORTID AND ITEM = :ITEM"));
    for (const QString& item : ItemsFormula(formula)) {
        q.setParam(QStringLiteral("REPORTID"), reportid);
        q.setParam(QStringLiteral("ITEM"), item);
        q.open();
        const bool existe = q.field(0).asInteger() > 0;
        q.close();
        if (!existe)
            return item;
    }
    return QString();
}

QString SiguienteCodigoReporte(db::Database& db)
{
    db::Query q(&db);
    q.setSql(QStringLiteral("SELECT MAX(CODIGOREP) FROM REPORTENIIF"));
    q.open();
    const QString maximo = q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    return TGlobalC::IncrementarConsecutivo(maximo.isEmpty() ? QStringLiteral("000") : maximo);
}

int CopiarReporteNiif(db::Database& db, int reportid)
{
    db::TransactionGuard tx(db, GlobalC().TD1);
    try {
        const QString codigo = SiguienteCodigoReporte(db);
        db::Query r(&db);
        r.setSql(QStringLiteral("INSERT INTO REPORTENIIF (CODIGOREP, DESCRIPCION, FECHA, TIPONIIF) "
                                "SELECT :CODIGO, DESCRIPCION, FECHA, TIPONIIF FROM REPORTENIIF WHERE REPORTID = :ID "
                                "RETURNING REPORTID"));
        r.setParam(QStringLiteral("CODIGO"), codigo);
        r.setParam(QStringLiteral("ID"), reportid);
        r.open();
        if (r.eof() || r.field(0).isNull()) {
            tx.rollback();
            return 0;
        }
        const int nuevo = r.field(0).asInteger();
        r.close();

        db::Query items(&db);
        items.setSql(QStringLiteral("SELECT DEREPNIIFID, ITEM, DESCRIP, CALCULO, CNA, CALCULA, ACUMULA, NOTAS, PORCENTAJE "
                                    "FROM DEREPORTENIIF WHERE REPORTID = :ID ORDER BY DEREPNIIFID"));
        items.setParam(QStringLiteral("ID"), reportid);
        items.open();
        struct ItemCopia {
            QVariant id, valores[8];
        };
        QList<ItemCopia> lista;
        for (; !items.eof(); items.next()) {
            ItemCopia c;
            c.id = items.field(0).value();
            for (int i = 0; i < 8; ++i)
                c.valores[i] = items.field(i + 1).value();
            lista << c;
        }
        items.close();
        db::Query i(&db);
        i.setSql(QStringLiteral("INSERT INTO DEREPORTENIIF (REPORTID, ITEM, DESCRIP, CALCULO, CNA, CALCULA, ACUMULA, NOTAS, "
                                "PORCENTAJE) VALUES (:R, :P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7) RETURNING DEREPNIIFID"));
        db::Query a(&db);
        a.setSql(QStringLiteral("INSERT INTO REPUCREPNIIF (DEREPNIIFID, PUCID, OPERAC) "
                                "SELECT :NUEVO, PUCID, OPERAC FROM REPUCREPNIIF WHERE DEREPNIIFID = :VIEJO"));
        for (const ItemCopia& c : lista) {
            i.setParam(QStringLiteral("R"), nuevo);
            for (int k = 0; k < 8; ++k)
                i.setParam(QStringLiteral("P%1").arg(k), c.valores[k]);
            i.open();
            const QVariant idNuevo = i.field(0).value();
            i.close();
            if (c.valores[5].toString().trimmed() == QLatin1String("S")) {
                a.setParam(QStringLiteral("NUEVO"), idNuevo);
                a.setParam(QStringLiteral("VIEJO"), c.id);
                a.execute();
            }
        }
        tx.commit();
        return nuevo;
    } catch (const db::Error&) {
        if (tx.active())
            tx.rollback();
        return 0;
    }
}

bool EliminarReporteNiif(db::Database& db, int reportid)
{
    db::TransactionGuard tx(db, GlobalC().TD1);
    try {
        db::Query a(&db);
        a.setSql(QStringLiteral("DELETE FROM REPUCREPNIIF WHERE DEREPNIIFID IN "
                                "(SELECT DEREPNIIFID FROM DEREPORTENIIF WHERE REPORTID = :ID)"));
        a.setParam(QStringLiteral("ID"), reportid);
        a.execute();
        db::Query r(&db);
        r.setSql(QStringLiteral("DELETE FROM REPORTENIIF WHERE REPORTID = :ID"));
        r.setParam(QStringLiteral("ID"), reportid);
        r.execute();
        tx.commit();
        return true;
    } catch (const db::Error&) {
        if (tx.active())
            tx.rollback();
        return false;
    }
}

} // namespace masters
