#include "services/U_GlobalC.h"

#include "services/U_DatosC.h"

#include "db/Error.h"

QString TGlobalC::TextoAuditoria(const QString& texto) const
{
    QString stored = (texto + QStringLiteral(" Suc.:") + CodigoSucursal).left(120);
    stored.remove(QLatin1Char('"'));
    return stored;
}

void TGlobalC::GrabarLogAudi(const QString& operacion, const QString& texto)
{
    // The operation code is not kept in the company's log. The log has a connection of its own,
    // so the line is written outside any transaction of the company.
    Q_UNUSED(operacion);
    db::Query& q = DatosC().QConsulLog;
    q.reset();
    q.setSql(QStringLiteral("INSERT INTO LogAudi (USUARIO, DOCUMENTO, TERMINAL) VALUES (:USUARIO, :DOCUMENTO, :TERMINAL)"));
    q.setParam(QStringLiteral("USUARIO"), NombreUsuario.left(20));
    q.setParam(QStringLiteral("DOCUMENTO"), TextoAuditoria(texto));
    q.setParam(QStringLiteral("TERMINAL"), Terminal.left(30));
    q.execute();
}

QString TGlobalC::RegistrarSeguimiento(const QString& id, const QString& texto)
{
    // Server clock as "hh:mm:ss" (dialect 1 has no TIME type).
    static const QString hora = QStringLiteral("SUBSTRING(CAST(CURRENT_TIMESTAMP AS VARCHAR(30)) FROM 12 FOR 8)");
    try {
        db::Query& q = DatosC().QConsulLog;
        q.reset();
        if (id.isEmpty()) {
            // The new row's own key comes back, so two runs opened at once by the same user never
            // receive each other's id.
            q.setSql(QStringLiteral("INSERT INTO SEGUIMIENTO (USUARIO, TERMINAL, FECHACREAC, HORAINI, HORAFIN, DOCUMENTO) "
                                    "VALUES (:USUARIO, :TERMINAL, CAST(\"TODAY\" AS DATE), %1, \"\", :DOCUMENTO) "
                                    "RETURNING SEGUIMIENTOID")
                         .arg(hora));
            q.setParam(QStringLiteral("USUARIO"), NombreUsuario.left(20));
            q.setParam(QStringLiteral("TERMINAL"), Terminal.left(30));
            q.setParam(QStringLiteral("DOCUMENTO"), TextoAuditoria(texto));
            q.execute();
            const QString nuevo = QString::number(q.field(0).asInt64());
            q.reset();
            return nuevo;
        }
        bool ok = false;
        const qlonglong key = id.toLongLong(&ok);
        if (!ok)
            return QString();
        q.setSql(QStringLiteral("UPDATE SEGUIMIENTO SET HORAFIN = %1 WHERE SEGUIMIENTOID = :ID").arg(hora));
        q.setParam(QStringLiteral("ID"), key);
        q.execute();
        return id;
    } catch (const std::exception&) {
        // Tracking never stops the report that asked for it.
        return QString();
    }
}

void TGlobalC::RegistrarLogAdmin(const QString& operacion, const QString& texto)
{
    db::Query& q = DatosC().QAdmin;
    q.reset();
    q.setSql(QStringLiteral("INSERT INTO LogAudi (USUID, OPERACION, DOCUMENTO) VALUES (\"01\", :OPERACION, :DOCUMENTO)"));
    q.setParam(QStringLiteral("OPERACION"), operacion.left(10));
    q.setParam(QStringLiteral("DOCUMENTO"), texto.left(120));
    q.execute();
}
