#include "sales/U_GlobalF.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <optional>

namespace {

QDate fechaServidorNumeracion()
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
    q.open();
    const QDate d = q.field(0).asDate();
    q.close();
    return d.isValid() ? d : QDate::currentDate();
}

QDate fechaTerminalNumeracion()
{
    TGlobalC& g = GlobalC();
    return g.FechaTerminal ? g.FechaTerminal() : QDate::currentDate();
}

} // namespace

bool TGlobalF::CambiarNumeroFactura(const QString& prefijo, const QString& kardexid)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    // Called inside a posting it joins that transaction; alone (a print button) it runs in one of its
    // own, so a refused number never leaves the invoice or the series half changed.
    std::optional<db::TransactionGuard> propia;
    if (!bd.activeTransaction())
        propia.emplace(bd, g.TD1);

    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT NUMERO FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    const QString anterior = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();

    const QString nuevo = g.SiguienteConsecutivo(QStringLiteral("FV"), prefijo);
    bool grabado = false;
    try {
        // an invoice of the prefix that holds the number already (the series was set back)
        q.reset();
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'FV' AND CODPREFIJO = :PREFIJO "
                                "AND NUMERO = :NUMERO AND SUCID = :SUCID AND KARDEXID <> :ID"));
        q.setParam(QStringLiteral("PREFIJO"), prefijo);
        q.setParam(QStringLiteral("NUMERO"), nuevo);
        q.setParam(QStringLiteral("SUCID"), g.SucursalActual);
        q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
        q.open();
        const bool usado = q.field(0).asInteger() > 0;
        q.close();
        q.reset();
        if (!usado) {
            q.setSql(QStringLiteral("UPDATE KARDEX SET NUMERO = :NUMERO WHERE KARDEXID = :ID"));
            q.setParam(QStringLiteral("NUMERO"), nuevo);
            q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
            // the series moves only from the number read: another workstation that drew it first wins
            grabado = q.execute() > 0 && g.GrabarConsecutivo(QStringLiteral("FV"), prefijo, nuevo);
        }
    } catch (const db::Error& e) {
        if (!e.isDuplicateKey() && !e.isLockConflict())
            throw;
        grabado = false;
    }
    if (!grabado) {
        dialogs::current().warning(QStringLiteral("Ya Existe una Factura con Número ") + nuevo + QStringLiteral("\n\n")
                                   + QStringLiteral("Debe Modificar el consecutivo de Facturas para este Prefijo en la "
                                                    "Opción: Archivo - Configuración - Consecutivos de Documentos"));
        return false;
    }
    g.GrabarLogAudi(QStringLiteral("641"), QStringLiteral("Numero de Factura Modificado No. Anterior FV") + prefijo + anterior
                                               + QStringLiteral(" Nuevo No FV") + prefijo + nuevo);
    if (propia)
        propia->commit();
    return true;
}

QString TGlobalF::ConsecutivoTemporal()
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    // A short transaction of its own that never waits: a workstation updating the counter meanwhile
    // makes this draw fail (empty) rather than hand out its number twice.
    db::TransactionDesc desc = g.TD1;
    desc.id = 41;
    desc.waitOnLocks = false;
    desc.lockTimeout = 0;
    try {
        db::TransactionGuard tx(bd, desc);
        db::Query q(&bd);
        q.setTransactionId(desc.id);
        q.setSql(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = 'GCONSECTEMP'"));
        q.open();
        const bool existe = !q.eof();
        const QString leido = existe ? q.field(0).asString().trimmed() : QString();
        q.close();
        const QString texto = leido.isEmpty() ? QStringLiteral("0") : leido;
        bool ok = false;
        const long long n = texto.toLongLong(&ok);
        if (!ok)
            return QString();
        const QString siguiente = QString::number(n + 1);
        q.reset();
        q.setTransactionId(desc.id);
        if (existe) {
            // compare-and-set: the counter moves only from the value read
            q.setSql(QStringLiteral("UPDATE VARIOS SET CONTENIDO = :NUEVO WHERE VARIAB = 'GCONSECTEMP' "
                                    "AND COALESCE(TRIM(CONTENIDO), '') = :LEIDO"));
            q.setParam(QStringLiteral("NUEVO"), siguiente);
            q.setParam(QStringLiteral("LEIDO"), leido);
            if (q.execute() == 0)
                return QString();
        } else {
            q.setSql(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GCONSECTEMP', :NUEVO)"));
            q.setParam(QStringLiteral("NUEVO"), siguiente);
            q.execute();
        }
        q.reset();
        tx.commit();
        return QStringLiteral("*") + siguiente;
    } catch (const db::Error&) {
        return QString();
    }
}

void TGlobalF::ActualizarFechaCompCostos(bool mensaje)
{
    TGlobalC& g = GlobalC();
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT MAX(FECHA) FROM MOVI WHERE CODCOMP = 'CC' AND CODPREFIJO = '00' "
                            "AND NUMERO STARTING WITH 'COS' AND FECASENT IS NOT NULL AND SUCID = :SUCID"));
    q.setParam(QStringLiteral("SUCID"), g.SucursalActual);
    q.open();
    const QDate fecha = q.field(0).asDate();
    q.close();
    FechaCompCostos = fecha.isValid() ? fecha.toString(g.FormatoFechaCorta) : QString();
    g.GrabarVariable(QStringLiteral("GULTCOMPCOSTO") + QString::number(g.SucursalActual), FechaCompCostos);
    if (mensaje) {
        if (FechaCompCostos.isEmpty())
            dialogs::current().information(QStringLiteral("No hay Comprobantes de Costos Actualmente"));
        else
            dialogs::current().information(QStringLiteral("Fecha de Comprobante de Costos Actualizada a ") + FechaCompCostos);
    }
}

bool TGlobalF::AsentarInvFisico(const QString& fisicoid, bool asentar)
{
    TGlobalC& g = GlobalC();
    db::Query q(&DatosC().BDActual);
    QVariant fecha;
    if (asentar) {
        const bool terminal = g.LeerVariable(QStringLiteral("GFECHATERMINAL") + g.NombreUsuario) == QLatin1String("S");
        fecha = terminal ? fechaTerminalNumeracion() : fechaServidorNumeracion();
    }
    q.setSql(QStringLiteral("UPDATE FISICO SET FECASENTAD = :FECHA WHERE FISICOID = :ID"));
    q.setParam(QStringLiteral("FECHA"), fecha);
    q.setParam(QStringLiteral("ID"), fisicoid.toLongLong());
    q.execute();
    q.reset();
    q.setSql(QStringLiteral("SELECT NUMERO FROM FISICO WHERE FISICOID = :ID"));
    q.setParam(QStringLiteral("ID"), fisicoid.toLongLong());
    q.open();
    const QString numero = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    if (asentar)
        g.GrabarLogAudi(QStringLiteral("507"), QStringLiteral("Asentar Inv. Físico No. ") + numero);
    else
        g.GrabarLogAudi(QStringLiteral("518"), QStringLiteral("Reversar Inv. Físico No. ") + numero);
    InvFisicoRecienAsentado = true;
    return true;
}

bool TGlobalF::InvFisicoAsentado(db::DataSet& tInvFisico)
{
    return tInvFisico.isActive() && !tInvFisico.isEmpty() && !tInvFisico.field(QStringLiteral("FECASENTAD")).isNull();
}

bool TGlobalF::RemSalidaAsentada(db::DataSet& tRemSalida)
{
    if (!tRemSalida.isActive() || tRemSalida.isEmpty())
        return false;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), tRemSalida.field(QStringLiteral("KARDEXID")).asInt64());
    q.open();
    const bool asentada = !q.eof() && !q.field(0).isNull();
    q.close();
    return asentada;
}

bool TGlobalF::FacturaImpresaBloqueada(const QString& kardexid)
{
    if (!Bandera(QStringLiteral("GBLOQVTAIMP")))
        return false;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT IMPRESA FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    const bool impresa = !q.eof() && q.field(0).asString().trimmed() == QLatin1String("S");
    q.close();
    if (!impresa)
        return false;
    const TGlobalC& g = GlobalC();
    return !(g.NombreUsuario == QLatin1String("ADMIN") || g.UsuarioAdministrador);
}
