#include "masters/PlanCuentas.h"

#include "db/Database.h"
#include "db/Query.h"
#include "services/U_GlobalC.h"

namespace masters::plan {

bool HeredaConcDian(const QString& codigo, const QVariant& anterior, const QVariant& nuevo)
{
    if (codigo.contains(QLatin1Char('.')) || nuevo.isNull() || nuevo.toString().trimmed().isEmpty())
        return false;
    return anterior.isNull() || anterior.toString().trimmed() != nuevo.toString().trimmed();
}

int HeredarConcDian(db::Database& bd, const QString& codigo, int concDianId)
{
    db::TransactionGuard tx(bd, GlobalC().TD1);
    db::Query q(&bd);
    q.setSql(QStringLiteral("UPDATE PLANCUENTAS SET CONCDIANID = :CONCDIANID WHERE CODIGO STARTING WITH :CODIGO"));
    q.setParam(QStringLiteral("CONCDIANID"), concDianId);
    q.setParam(QStringLiteral("CODIGO"), codigo.trimmed());
    const int filas = int(q.execute());
    tx.commit();
    return filas;
}

bool PreguntaTerceros(const QString& codigo)
{
    static const QStringList grupos{QStringLiteral("13"), QStringLiteral("22"), QStringLiteral("23"),
                                    QStringLiteral("31")};
    return !grupos.contains(codigo.trimmed().left(2));
}

bool CambioDeNivel(const QString& anterior, const QString& nuevo)
{
    return anterior.contains(QLatin1Char('.')) != nuevo.contains(QLatin1Char('.'));
}

bool AceptaPunto(const QString& codigo)
{
    return codigo.size() >= 6 && !codigo.contains(QLatin1Char('.'));
}

} // namespace masters::plan
