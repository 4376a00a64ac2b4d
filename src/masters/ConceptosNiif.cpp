#include "masters/ConceptosNiif.h"

#include "db/Database.h"
#include "db/Query.h"
#include "services/U_GlobalC.h"

namespace masters {

int AsignarConceptoNiif(db::Database& db, const QString& codigoCuenta, const QString& codigoConcepto)
{
    db::Query q(&db);
    q.setSql(QStringLiteral("SELECT CONCEPTONIIFID FROM CONCEPTONIIF WHERE CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("CODIGO"), codigoConcepto.trimmed());
    q.open();
    if (q.eof())
        return -1;
    const QVariant concepto = q.field(0).value();
    q.close();

    db::TransactionGuard tx(db, GlobalC().TD1);
    db::Query u(&db);
    u.setTransactionId(tx.id());
    u.setSql(QStringLiteral("UPDATE PLANCUENTAS SET CONCEPTONIIFID = :CONCEPTO "
                            "WHERE CODIGO STARTING WITH :CODIGO AND POSITION('.' IN CODIGO) > 0"));
    u.setParam(QStringLiteral("CONCEPTO"), concepto);
    u.setParam(QStringLiteral("CODIGO"), codigoCuenta.trimmed());
    const long long n = u.execute();
    tx.commit();
    return static_cast<int>(n);
}

} // namespace masters
