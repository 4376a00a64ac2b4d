#include "app/ui/U_Consola.h"

#include "app/ui/U_GlobalM.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

// The inventory console's repairs over the sales and inventory documents. Each runs as set-based
// statements in one transaction: a failure is shown as itself and leaves everything as it was.
namespace app {

namespace {

void registrarInv(const char* nombre, ComandoConsola f)
{
    if (!comandoRegistrado(Consola::Inventario, QLatin1String(nombre)))
        registrarComando(Consola::Inventario, QLatin1String(nombre), std::move(f));
}

// Runs the statements (each with the branch bound as :SUCID where it names it) under one progress
// message, all or nothing; shows `fin` as information when they all ran.
void correrInv(const QString& mensaje, const QStringList& sentencias, const QString& fin,
               const QVariantList& extra = {})
{
    dialogs::Dialogs& d = dialogs::current();
    db::Database& bd = DatosC().BDActual;
    auto progreso = d.progress(QStringLiteral("Ejecutar Comando"), int(sentencias.size()));
    progreso->setMessage(mensaje);
    progreso->setItem(QStringLiteral("Un momento por favor..."));
    progreso->setPosition(0);
    db::TransactionGuard tx(bd, GlobalC().TD1);
    try {
        for (const QString& sql : sentencias) {
            db::Query q(&bd);
            q.setSql(sql);
            if (sql.contains(QLatin1String(":SUCID")))
                q.setParam(QStringLiteral("SUCID"), GlobalC().SucursalActual);
            for (int i = 0; i < extra.size(); ++i)
                if (sql.contains(QStringLiteral(":X%1").arg(i)))
                    q.setParam(QStringLiteral("X%1").arg(i), extra[i]);
            q.execute();
            progreso->step();
        }
        tx.commit();
        progreso->finish();
        if (!fin.isEmpty())
            d.information(fin);
    } catch (const std::exception& e) {
        if (tx.active())
            tx.rollback();
        progreso->finish();
        const auto* error = dynamic_cast<const db::Error*>(&e);
        d.error(error ? error->message() : QString::fromLocal8Bit(e.what()));
    }
}

// Two decimals, half away from zero, in the database.
QString dosDecimalesInv(const QString& expr)
{
    return QStringLiteral("(SIGN(%1) * FLOOR(ABS(%1) * 100 + 0.5000001) / 100)").arg(expr);
}

} // namespace

void registrarComandosInventario()
{
    registrarInv("ACTPARCOSTO", [](const QString&) {
        correrInv(QStringLiteral("Actualizando Parcosto ..."),
                  {QStringLiteral("UPDATE DEKARDEX D SET PARCOSTO = IIF(COALESCE(PRECIOLISTA, 0) = 0 AND COALESCE(CANLISTA, 0) = 0, "
                                  "PRECIOBASE, %1) WHERE D.KARDEXID IN (SELECT K.KARDEXID FROM KARDEX K "
                                  "WHERE K.SUCID = :SUCID AND K.CODCOMP IN ('FC', 'RE', 'DC'))")
                       .arg(dosDecimalesInv(QStringLiteral("COALESCE(CANLISTA, 0) * COALESCE(PRECIOBASE, 0)")))},
                  QStringLiteral("Actualización Finalizada"));
    });
    registrarInv("PRIORIDAD", [](const QString&) {
        // kinds outside the table keep their priority
        correrInv(QStringLiteral("Asignando Prioridades ..."),
                  {QStringLiteral("UPDATE DEKARDEX SET REMTOTFAC = 0 WHERE REMTOTFAC IS NULL"),
                   QStringLiteral("UPDATE DEKARDEX D SET PRIORIDAD = (SELECT DECODE(TRIM(K.CODCOMP), 'RE', 1, 'FC', 2, 'PT', 3, "
                                  "'DV', 4, 'NI', 5, 'RS', 6, 'FV', 7, 'PS', 7, 'CO', 8, 'OC', 8, 'DC', 9) FROM KARDEX K "
                                  "WHERE K.KARDEXID = D.KARDEXID) WHERE EXISTS (SELECT 1 FROM KARDEX K WHERE K.KARDEXID = "
                                  "D.KARDEXID AND TRIM(K.CODCOMP) IN ('RE', 'FC', 'PT', 'DV', 'NI', 'RS', 'FV', 'PS', 'CO', "
                                  "'OC', 'DC'))")},
                  QStringLiteral("Proceso de Asignación Culminado con Exito"));
    });
    registrarInv("ACTCANMAT", [](const QString&) {
        correrInv(QStringLiteral("Recalculando Cantidades ..."),
                  {QStringLiteral("UPDATE DEKARDEX D SET CANMAT = CANLISTA * (SELECT IIF(COALESCE(M.FACTOR, 0) = 0, 1, M.FACTOR) "
                                  "FROM MATERIAL M WHERE M.MATID = D.MATID) WHERE D.TIPUND = 'M'")},
                  QStringLiteral("Proceso de Actualización Culminado con Exito"));
    });
    registrarInv("ACTPERIODO", [](const QString&) {
        correrInv(QStringLiteral("Asignando Periodo ..."),
                  {QStringLiteral("UPDATE KARDEX SET PERIODO = LPAD(EXTRACT(MONTH FROM FECHA), 2, '0') WHERE COALESCE(PERIODO, '') <> '00' AND FECHA IS NOT NULL")},
                  QStringLiteral("Proceso de Actualización Culminado con Exito"));
    });
    registrarInv("ACTTOTNI", [](const QString&) {
        correrInv(QStringLiteral("Actualizando Totales de Notas y Consumos ..."),
                  {QStringLiteral("UPDATE KARDEX K SET TOTAL = COALESCE((SELECT SUM(D.PARCOSTO) FROM DEKARDEX D "
                                  "WHERE D.KARDEXID = K.KARDEXID), 0) WHERE K.CODCOMP IN ('NI', 'CO')")},
                  QStringLiteral("Proceso de Actualización de Notas Culminado con Exito"));
    });
    registrarInv("ACN*", [](const QString& comando) {
        const QString numero = comando.mid(3).trimmed();
        const QString precio = QStringLiteral("(SELECT FIRST 1 MS.PRECIO1 FROM MATERIALSUC MS WHERE MS.MATID = D.MATID)");
        const QString precioVta = dosDecimalesInv(precio + QStringLiteral(" / 1.2"));
        const QString nota = QStringLiteral("D.KARDEXID IN (SELECT K.KARDEXID FROM KARDEX K WHERE K.CODCOMP = 'NI' "
                                            "AND K.NUMERO = :X0) AND COALESCE(%1, 0) <> 0").arg(precio);
        // PARCOSTO first: it reads the new sale price from the same expression
        correrInv(QStringLiteral("Actualizando Nota de Inventario ..."),
                  {QStringLiteral("UPDATE DEKARDEX D SET PARCOSTO = %1, PRECIOVTA = %2 WHERE %3")
                       .arg(dosDecimalesInv(QStringLiteral("CAST(COALESCE(D.CANLISTA, 0) AS INTEGER) * ") + precioVta),
                            precioVta, nota)},
                  QStringLiteral("Proceso Actualizar Nota de Inv. Culminado con Exito"), {numero});
    });
    registrarInv("GENNOTAINI", [](const QString&) {
        if (GlobalC().PeriodoActual != QLatin1String("00")) {
            dialogs::current().information(
                QStringLiteral("El Proceso de Generar Nota de Inv. Inicial sólo se ejecuta en el Periodo Inicial "));
            return;
        }
        if (hasGlobalM() && formaRegistrada(QStringLiteral("TGenNotaIni")))
            GlobalM().AbrirForma(QStringLiteral("TGenNotaIni"), TGlobalM::Patron::Modal);
    });
    registrarInv("ACTCOSTOCOMBO", [](const QString&) {
        if (hasGlobalM() && formaRegistrada(QStringLiteral("TActCanCostCombo")))
            GlobalM().AbrirForma(QStringLiteral("TActCanCostCombo"), TGlobalM::Patron::Modal);
    });
}

} // namespace app
