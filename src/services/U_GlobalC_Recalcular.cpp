#include "services/U_GlobalC_Recalcular.h"

#include "services/Centavos.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QHash>
#include <array>
#include <QSet>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace recalculo {

namespace {

const QString kTituloRecalculo = QStringLiteral("Recalcular Contabilidad");

QString dosDigitosRecalculo(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool activaRecalculo(const char* clave)
{
    return GlobalC().LeerVariable(QLatin1String(clave)).trimmed() == QLatin1String("S");
}

// A run's state: the company connection, the progress display and the branch names already read.
struct Recalculo {
    db::Database& bd = DatosC().BDActual;
    TGlobalC& g = GlobalC();
    std::unique_ptr<dialogs::Progress> progreso;
    QHash<QString, QString> sucursales;

    void paso(const QString& mensaje, const QString& item = QString())
    {
        progreso->setMessage(mensaje);
        progreso->setItem(item);
    }

    QString nombreSucursal(const QString& sucid)
    {
        auto it = sucursales.constFind(sucid);
        if (it != sucursales.constEnd())
            return *it;
        const QString nombre = g.ConsultarCampo(sucid, QStringLiteral("SUCURSAL"), QStringLiteral("NOMSUC"),
                                                QStringLiteral("SUCID")).trimmed();
        sucursales.insert(sucid, nombre);
        return nombre;
    }

    // Step 1: the period of a posted voucher follows the month of its date (opening and closing
    // periods stay). Runs in a transaction of its own, before the run's.
    void corregirPeriodos()
    {
        paso(QStringLiteral("Verificando Periodo de los movimientos..."), QStringLiteral("Un momento por favor..."));
        bd.execute(QStringLiteral(
            "UPDATE MOVI SET PERIODO = LPAD(EXTRACT(MONTH FROM FECHA), 2, '0') "
            "WHERE FECASENT IS NOT NULL AND FECHA IS NOT NULL AND COALESCE(PERIODO, '') NOT IN ('00', '13') "
            "AND COALESCE(PERIODO, '') <> LPAD(EXTRACT(MONTH FROM FECHA), 2, '0')"));
    }

    // Step 3: every account's ancestors exist (the part before a point counts as the code).
    void revisarPlan()
    {
        paso(QStringLiteral("Verificando Estructura del Plan de Cuentas..."));
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT CODIGO FROM PLANCUENTAS ORDER BY CODIGO"));
        QStringList codigos;
        for (q.open(); !q.eof(); q.next())
            codigos << q.field(0).asString().trimmed();
        q.close();
        const QSet<QString> existentes(codigos.begin(), codigos.end());
        for (const QString& codigo : codigos) {
            progreso->setItem(codigo);
            QString c = codigo.section(QLatin1Char('.'), 0, 0);
            while (!c.isEmpty()) {
                if (!existentes.contains(c))
                    g.EscribirAdvertencia(QStringLiteral("LA CUENTA ") + c + QStringLiteral(" NO EXISTE "));
                c.chop(c.size() <= 2 ? 1 : 2);
            }
        }
    }

    // Steps 4 and 5: line areas from their header (multi-level areas), sign and empty values.
    void normalizarLineas(bool multinivel)
    {
        if (multinivel) {
            paso(QStringLiteral("Actualizando Areas Administrativas Multinivel..."));
            bd.execute(QStringLiteral("UPDATE DEMOVI D SET D.AREADID = (SELECT M.AREADID FROM MOVI M "
                                      "WHERE M.MOVID = D.MOVID) WHERE D.AREADID IS NULL"));
        }
        paso(QStringLiteral("Consultando Movimientos ..."));
        bd.execute(QStringLiteral("UPDATE DEMOVI SET SIGNO = 1 WHERE TIPOCD = 'D' AND SIGNO IS DISTINCT FROM 1"));
        bd.execute(QStringLiteral("UPDATE DEMOVI SET SIGNO = -1 WHERE TIPOCD = 'C' AND SIGNO IS DISTINCT FROM -1"));
        bd.execute(QStringLiteral("UPDATE DEMOVI SET VALORTRA = 0 WHERE VALORTRA IS NULL"));
    }

    struct Hallazgo {
        QString movid, codcomp, prefijo, numero, sucid;
        double saldo = 0;
    };

    std::vector<Hallazgo> consultar(const QString& sql, bool conSaldo)
    {
        db::Query q(&bd);
        q.setSql(sql);
        if (sql.contains(QLatin1String(":ANO")))
            q.setParam(QStringLiteral("ANO"), g.AnoFiscal);
        std::vector<Hallazgo> filas;
        for (q.open(); !q.eof(); q.next()) {
            Hallazgo h;
            h.movid = q.field(0).asString();
            h.codcomp = q.field(1).asString().trimmed();
            h.prefijo = q.field(2).asString().trimmed();
            h.numero = q.field(3).asString().trimmed();
            h.sucid = q.field(4).asString();
            if (conSaldo)
                h.saldo = q.field(5).asFloat();
            filas.push_back(h);
        }
        q.close();
        return filas;
    }

    void reportar(const Hallazgo& h, const QString& mensaje)
    {
        g.EscribirAdvertencia(QStringLiteral("COMPROBANTE ") + h.codcomp + QLatin1Char(' ') + h.prefijo
                              + QLatin1Char(' ') + h.numero + QLatin1Char(' ') + mensaje + nombreSucursal(h.sucid));
    }

    void desasentar(const Hallazgo& h, bool totales)
    {
        bd.execute(QStringLiteral("UPDATE MOVI SET FECASENT = NULL WHERE MOVID = ?"), {h.movid.toLongLong()});
        if (totales)
            DatosC().ActualizarDBCR(h.movid);
    }

    // Step 6: unbalanced vouchers (in total, then within classes 1 to 7), vouchers on major accounts,
    // vouchers of another year.
    void revisarComprobantes()
    {
        const QString desbalance = QStringLiteral(
            "SELECT M.MOVID, M.CODCOMP, M.CODPREFIJO, M.NUMERO, M.SUCID, SUM(D.VALORTRA * D.SIGNO * 100) / 100 "
            "FROM MOVI M JOIN DEMOVI D ON D.MOVID = M.MOVID %1 WHERE M.FECASENT IS NOT NULL %2 "
            "GROUP BY M.MOVID, M.CODCOMP, M.CODPREFIJO, M.NUMERO, M.SUCID "
            "HAVING ABS(SUM(D.VALORTRA * D.SIGNO)) > 0.001 ORDER BY M.NUMERO, M.MOVID");
        const struct {
            QString sql;
            QString mensaje;
        } balances[] = {
            {desbalance.arg(QString(), QString()), QStringLiteral("DESBALANCEADO!!!  SUCURSAL ")},
            {desbalance.arg(QStringLiteral("JOIN PLANCUENTAS P ON P.PUCID = D.PUCID"),
                            QStringLiteral("AND P.CODIGO >= '1' AND P.CODIGO < '8'")),
             QStringLiteral("DESBALANCEADO EN CUENTAS DE BALANCE!!!  SUCURSAL ")},
        };
        for (const auto& b : balances) {
            paso(QStringLiteral("Verificando Comprobantes..."));
            for (const Hallazgo& h : consultar(b.sql, true)) {
                progreso->setItem(h.numero);
                if (std::fabs(services::redondear2(h.saldo)) < 0.01)
                    continue;
                desasentar(h, true);
                reportar(h, b.mensaje);
            }
        }
        for (const Hallazgo& h : consultar(QStringLiteral(
                 "SELECT M.MOVID, M.CODCOMP, M.CODPREFIJO, M.NUMERO, M.SUCID FROM DEMOVI D "
                 "JOIN MOVI M ON M.MOVID = D.MOVID JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                 "WHERE P.CODIGO NOT CONTAINING '.' ORDER BY M.NUMERO, M.MOVID, D.DMVID"), false)) {
            progreso->setItem(h.numero);
            desasentar(h, false);
            reportar(h, QStringLiteral("TIENE ASIENTOS CON CUENTAS MAYORES!!!  SUCURSAL "));
        }
        for (const Hallazgo& h : consultar(QStringLiteral(
                 "SELECT MOVID, CODCOMP, CODPREFIJO, NUMERO, SUCID FROM MOVI "
                 "WHERE EXTRACT(YEAR FROM FECHA) <> :ANO ORDER BY NUMERO, MOVID"), false))
            reportar(h, QStringLiteral("PERTENECE A OTRO AÑOS FISCAL!!!  SUCURSAL "));
    }

    // Step 7: SALCUENTAS rebuilt for all branches from the posted lines of auxiliary accounts, then
    // one row per branch, area and cost centre for each major account, summing the auxiliary rows
    // under it. Set-based: one grouped insert per kind.
    void reconstruirSaldos(bool multinivel, bool balancePorCentro)
    {
        paso(QStringLiteral("Totalizando Cuentas Auxiliares..."));
        bd.execute(QStringLiteral("DELETE FROM SALCUENTAS"));

        QStringList columnas, sumasAux, sumasMayor;
        for (const char* lado : {"DB", "CR"}) {
            for (int p = 0; p <= 13; ++p) {
                const QString col = QStringLiteral("TOT") + QLatin1String(lado) + dosDigitosRecalculo(p);
                columnas << col;
                sumasAux << QStringLiteral("ROUND(SUM(IIF(X.TIPOCD = '%1' AND X.PERIODO = '%2', X.VALORTRA * 100, 0)), 0) / 100")
                                .arg(QLatin1Char(lado[0]))
                                .arg(dosDigitosRecalculo(p));
            }
        }
        // A line without area, cost centre or third party goes to the general one (id 1): the row
        // key needs them and the amount must not be lost.
        const QString area = multinivel ? QStringLiteral("COALESCE(D.AREADID, M.AREADID, 1)")
                                        : QStringLiteral("COALESCE(M.AREADID, 1)");
        const QString centro = balancePorCentro
            ? QStringLiteral("COALESCE(D.CENID, 1)")
            : QStringLiteral("IIF(SUBSTRING(P.CODIGO FROM 1 FOR 1) IN ('1', '2', '3'), 1, COALESCE(D.CENID, 1))");
        bd.execute(QStringLiteral(
                       "INSERT INTO SALCUENTAS (SUCID, AREADID, CENID, TERID, PUCID, %1) "
                       "SELECT X.SUCID, X.AREADID, X.CENID, X.TERID, X.PUCID, %2 FROM ("
                       "SELECT M.SUCID, %3 AS AREADID, %4 AS CENID, "
                       "IIF(P.MANEJATERC = 'S', COALESCE(D.TERID, 1), 1) AS TERID, D.PUCID, M.PERIODO, D.TIPOCD, "
                       "D.VALORTRA FROM DEMOVI D JOIN MOVI M ON M.MOVID = D.MOVID "
                       "JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                       "WHERE M.FECASENT IS NOT NULL AND P.CODIGO CONTAINING '.') X "
                       "GROUP BY X.SUCID, X.AREADID, X.CENID, X.TERID, X.PUCID")
                       .arg(columnas.join(QStringLiteral(", ")), sumasAux.join(QStringLiteral(", ")), area, centro));

        // Opening balances: every earlier period's debits less credits; period 13 enters none.
        QStringList salan;
        QString acumulado = QStringLiteral("0");
        for (int p = 1; p <= 13; ++p) {
            const QString k = dosDigitosRecalculo(p - 1);
            acumulado += QStringLiteral(" + TOTDB%1 - TOTCR%1").arg(k);
            salan << QStringLiteral("SALAN%1 = ROUND((%2) * 100, 0) / 100").arg(dosDigitosRecalculo(p), acumulado);
        }
        bd.execute(QStringLiteral("UPDATE SALCUENTAS SET ") + salan.join(QStringLiteral(", ")));

        paso(QStringLiteral("Totalizando Cuentas Mayores..."));
        QStringList todas;
        for (int p = 0; p <= 13; ++p)
            todas << QStringLiteral("SALAN") + dosDigitosRecalculo(p);
        todas << columnas;
        for (const QString& c : std::as_const(todas))
            sumasMayor << QStringLiteral("ROUND(SUM(S.%1 * 100), 0) / 100").arg(c);
        // Only auxiliary rows exist when this runs, so each major sums auxiliary rows alone.
        bd.execute(QStringLiteral(
                       "INSERT INTO SALCUENTAS (SUCID, AREADID, CENID, TERID, PUCID, %1) "
                       "SELECT S.SUCID, S.AREADID, S.CENID, 1, MA.PUCID, %2 FROM PLANCUENTAS MA "
                       "JOIN PLANCUENTAS AU ON AU.CODIGO STARTING WITH TRIM(MA.CODIGO) AND AU.CODIGO CONTAINING '.' "
                       "JOIN SALCUENTAS S ON S.PUCID = AU.PUCID "
                       "WHERE MA.CODIGO NOT CONTAINING '.' AND TRIM(MA.CODIGO) <> '' "
                       "GROUP BY S.SUCID, S.AREADID, S.CENID, MA.PUCID")
                       .arg(todas.join(QStringLiteral(", ")), sumasMayor.join(QStringLiteral(", "))));
    }

    // Step 8: the budget of the auxiliary accounts of classes 4 to 7 rolled up into their major
    // accounts, for the current branch, per area or per cost centre.
    void mayorizarPresupuesto()
    {
        const bool porArea = g.LeerVariable(QStringLiteral("GTIPOPRESU")).trimmed().toInt() == 1;
        paso(porArea ? QStringLiteral("Mayorizando Presupuesto por Area Administrativa...")
                     : QStringLiteral("Mayorizando Presupuesto por Centro de Costo..."));
        const QString llave = porArea ? QStringLiteral("AREADID") : QStringLiteral("CENID");

        std::vector<long long> valores;
        {
            db::Query q(&bd);
            q.setSql(QStringLiteral("SELECT DISTINCT %1 FROM PRESUPUESTO WHERE %1 IS NOT NULL ORDER BY 1").arg(llave));
            for (q.open(); !q.eof(); q.next())
                valores.push_back(q.field(0).asInteger());
            q.close();
        }
        QStringList sumas;
        for (const char* lado : {"DB", "CR"})
            for (int m = 1; m <= 12; ++m)
                sumas << QStringLiteral("SUM(P.PR%1%2)").arg(QLatin1String(lado), dosDigitosRecalculo(m));
        std::map<std::pair<long long, long long>, std::array<double, 24>> encontrados;
        std::vector<std::pair<long long, QString>> mayores;
        {
            db::Query q(&bd);
            q.setSql(QStringLiteral("SELECT PUCID, CODIGO FROM PLANCUENTAS WHERE CODIGO >= '4' AND CODIGO < '8' "
                                    "AND CODIGO NOT CONTAINING '.' ORDER BY CODIGO"));
            for (q.open(); !q.eof(); q.next())
                mayores.emplace_back(q.field(0).asInteger(), q.field(1).asString().trimmed());
            q.close();

            q.setSql(QStringLiteral(
                         "SELECT MA.PUCID, P.%1, %2 FROM PLANCUENTAS MA "
                         "JOIN PLANCUENTAS AU ON AU.CODIGO STARTING WITH TRIM(MA.CODIGO) AND AU.CODIGO CONTAINING '.' "
                         "JOIN PRESUPUESTO P ON P.PUCID = AU.PUCID AND P.SUCID = :SUCID "
                         "WHERE MA.CODIGO >= '4' AND MA.CODIGO < '8' AND MA.CODIGO NOT CONTAINING '.' "
                         "AND TRIM(MA.CODIGO) <> '' AND P.%1 IS NOT NULL GROUP BY MA.PUCID, P.%1")
                         .arg(llave, sumas.join(QStringLiteral(", "))));
            q.setParam(QStringLiteral("SUCID"), g.SucursalActual);
            for (q.open(); !q.eof(); q.next()) {
                std::array<double, 24>& a = encontrados[{q.field(0).asInteger(), q.field(1).asInteger()}];
                for (int i = 0; i < 24; ++i)
                    a[size_t(i)] = q.field(2 + i).asFloat();
            }
            q.close();
        }
        for (const auto& [pucid, codigo] : mayores) {
            progreso->setItem(codigo);
            for (long long v : valores) {
                double montos[24] = {};
                auto it = encontrados.find({pucid, v});
                if (it != encontrados.end())
                    for (int i = 0; i < 24; ++i)
                        montos[i] = it->second[size_t(i)];
                ActualizarSaldoPresupuesto(pucid, v, porArea, montos);
            }
        }
    }
};

QString textoErrorRecalculo(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const db::Error*>(&e))
        return error->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

void ActualizarSaldoPresupuesto(long long pucid, long long areaOCentro, bool porArea, const double (&montos)[24])
{
    static const QString sql = [] {
        QStringList asignaciones;
        int i = 0;
        for (const char* lado : {"DB", "CR"})
            for (int m = 1; m <= 12; ++m)
                asignaciones << QStringLiteral("PR%1%2 = :M%3").arg(QLatin1String(lado), dosDigitosRecalculo(m)).arg(i++);
        return QStringLiteral("UPDATE PRESUPUESTO SET ") + asignaciones.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE PUCID = :PUCID AND SUCID = :SUCID AND AREADID = :AREADID AND CENID = :CENID");
    }();
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    for (int i = 0; i < 24; ++i)
        q.setParam(QStringLiteral("M%1").arg(i), std::isfinite(montos[i]) ? montos[i] : 0.0);
    q.setParam(QStringLiteral("PUCID"), pucid);
    q.setParam(QStringLiteral("SUCID"), GlobalC().SucursalActual);
    q.setParam(QStringLiteral("AREADID"), porArea ? areaOCentro : 1LL);
    q.setParam(QStringLiteral("CENID"), porArea ? 1LL : areaOCentro);
    q.execute();
}

void RecalcularContabilidad()
{
    dialogs::Dialogs& d = dialogs::current();
    if (!d.confirm(kTituloRecalculo))
        return;
    Recalculo r;
    TGlobalC& g = r.g;
    r.progreso = d.progress(kTituloRecalculo, 0);
    try {
        r.corregirPeriodos();
    } catch (const std::exception& e) {
        r.progreso->finish();
        d.error(textoErrorRecalculo(e));
        return;
    }

    g.HayAdvertencias = false;
    if (!g.AbrirArchivoAdvertencias()) {
        r.progreso->finish();
        return;
    }
    g.EscribirAdvertencia(QStringLiteral("Resultados de Recalcular Contabilidad:"));
    g.HayAdvertencias = false;  // the heading alone is no warning

    const bool multinivel = activaRecalculo("GAREAADMMULNIVEL");
    const bool balancePorCentro = activaRecalculo("GMANBALXCC");
    db::TransactionGuard tx(r.bd, g.TD1);
    try {
        r.revisarPlan();
        r.normalizarLineas(multinivel);
        r.revisarComprobantes();
        r.reconstruirSaldos(multinivel, balancePorCentro);
        r.mayorizarPresupuesto();
        g.GrabarLogAudi(QStringLiteral("951"), kTituloRecalculo);
        tx.commit();
        r.progreso->finish();
    } catch (const std::exception& e) {
        r.progreso->finish();
        g.HayAdvertencias = true;
        const QString texto = textoErrorRecalculo(e);
        d.error(QStringLiteral("Aborta Transaccion ") + texto);
        if (tx.active())
            tx.rollback();
        g.EscribirAdvertencia(QStringLiteral("Aborta Transaccion ") + texto);
    }

    if (g.HayAdvertencias) {
        d.warning(QStringLiteral("Se Produjeron Advertencias o Inconsistencias al Recalcular Contabilidad."));
        g.MostrarAdvertencias();
    } else {
        g.CerrarArchivoTexto();
        d.information(QStringLiteral("Proceso de Recalculo Finalizado"));
    }
}

} // namespace recalculo
