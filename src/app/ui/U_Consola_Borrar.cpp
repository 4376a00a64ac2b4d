#include "app/ui/U_Consola.h"

#include "app/ui/U_ImportarPrecioSuc.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QPointer>
#include <vector>

// The invoicing console's clean-ups of duplicate items and third parties and the copy of item
// rows between branches. Refused single rows (a referenced item or third party, an existing
// branch row) are skipped: the database's foreign keys decide what stays.
namespace app {

namespace {

QString errorBorrarConsola(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const db::Error*>(&e))
        return error->message();
    return QString::fromLocal8Bit(e.what());
}

// Deletes, of each value of `columna`, every row after the one with the lowest key; a delete the
// database refuses leaves that row. One transaction: a failure other than a refused row undoes all.
bool borrarRepetidosConsola(const QString& tabla, const QString& llave, const QString& columna, const QString& mensaje)
{
    dialogs::Dialogs& d = dialogs::current();
    db::Database& bd = DatosC().BDActual;
    std::vector<long long> repetidos;
    {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2, %1").arg(llave, columna, tabla));
        QString actual;
        bool primero = true;
        for (q.open(); !q.eof(); q.next()) {
            const QString valor = q.field(1).asString();
            if (!primero && valor == actual)
                repetidos.push_back(q.field(0).asInteger());
            actual = valor;
            primero = false;
        }
        q.close();
    }
    std::unique_ptr<dialogs::Progress> progreso;
    if (!mensaje.isEmpty()) {
        progreso = d.progress(QStringLiteral("Ejecutar Comando"), int(repetidos.size()));
        progreso->setMessage(mensaje);
        progreso->setPosition(0);
    }
    db::TransactionGuard tx(bd, GlobalC().TD1);
    try {
        db::Query del(&bd);
        del.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :ID").arg(tabla, llave));
        for (long long id : repetidos) {
            del.setParam(QStringLiteral("ID"), id);
            try {
                del.execute();
            } catch (const db::Error& e) {
                if (e.isConnectionLost())
                    throw;
            }
            if (progreso)
                progreso->step();
        }
        tx.commit();
    } catch (const std::exception& e) {
        if (tx.active())
            tx.rollback();
        if (progreso)
            progreso->finish();
        d.error(errorBorrarConsola(e));
        return false;
    }
    if (progreso)
        progreso->finish();
    return true;
}

// "BORRARTER": every third party the database lets go.
void borrarTercerosConsola()
{
    dialogs::Dialogs& d = dialogs::current();
    db::Database& bd = DatosC().BDActual;
    std::vector<long long> terceros;
    {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT TERID FROM TERCEROS ORDER BY NIT"));
        for (q.open(); !q.eof(); q.next())
            terceros.push_back(q.field(0).asInteger());
        q.close();
    }
    auto progreso = d.progress(QStringLiteral("Ejecutar Comando"), int(terceros.size()));
    progreso->setMessage(QStringLiteral("Borrando Terceros sin movimiento ..."));
    progreso->setPosition(0);
    db::TransactionGuard tx(bd, GlobalC().TD1);
    try {
        db::Query del(&bd);
        del.setSql(QStringLiteral("DELETE FROM TERCEROS WHERE TERID = :ID"));
        for (long long id : terceros) {
            del.setParam(QStringLiteral("ID"), id);
            try {
                del.execute();
            } catch (const db::Error& e) {
                if (e.isConnectionLost())
                    throw;
            }
            progreso->step();
        }
        tx.commit();
        progreso->finish();
    } catch (const std::exception& e) {
        if (tx.active())
            tx.rollback();
        progreso->finish();
        d.error(errorBorrarConsola(e));
    }
}

TImportarPrecioSuc& importarPrecioSucConsola()
{
    static QPointer<TImportarPrecioSuc> forma;
    if (!forma)
        forma = new TImportarPrecioSuc;
    return *forma;
}

// "ACTMATERIALSUC": the current branch's item rows from a source branch (prices, consumption tax),
// or, without one, an empty row for every item the branch lacks.
void actualizarMaterialSucConsola()
{
    TImportarPrecioSuc& f = importarPrecioSucConsola();
    f.exec();
    const QString origen = f.SucIdOrigen.trimmed();
    if (origen == QLatin1String("-1"))
        return;
    const bool actualizar = f.ActualizarPrecios;
    dialogs::Dialogs& d = dialogs::current();
    db::Database& bd = DatosC().BDActual;
    const long long sucid = GlobalC().SucursalActual;
    static const QString kPrecios = QStringLiteral(
        "PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIOM1, PRECIOM2, PRECIOM3, PRECIOM4, PRECIOM5, IMPCONS, PORIMPCONS");
    auto progreso = d.progress(QStringLiteral("Ejecutar Comando"), 1);
    progreso->setMessage(QStringLiteral("Actualizando Articulos ..."));
    progreso->setPosition(0);
    db::TransactionGuard tx(bd, GlobalC().TD1);
    try {
        // set-based: a row that already exists is simply not inserted, as the refused insert was
        if (origen.isEmpty()) {
            bd.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC) SELECT M.MATID, ?, 0 FROM MATERIAL M "
                                      "WHERE NOT EXISTS (SELECT 1 FROM MATERIALSUC S WHERE S.MATID = M.MATID AND S.SUCID = ?)"),
                       {sucid, sucid});
        } else if (actualizar) {
            QStringList asignaciones;
            for (const QString& c : kPrecios.split(QStringLiteral(", ")))
                asignaciones << QStringLiteral("%1 = O.%1").arg(c);
            bd.execute(QStringLiteral("MERGE INTO MATERIALSUC S USING (SELECT MATID, %1 FROM MATERIALSUC WHERE SUCID = ?) O "
                                      "ON S.MATID = O.MATID AND S.SUCID = ? WHEN MATCHED THEN UPDATE SET %2")
                           .arg(kPrecios, asignaciones.join(QStringLiteral(", "))),
                       {origen.toLongLong(), sucid});
        } else {
            bd.execute(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC, %1) SELECT O.MATID, ?, 0, %2 "
                                      "FROM MATERIALSUC O WHERE O.SUCID = ? AND NOT EXISTS (SELECT 1 FROM MATERIALSUC S "
                                      "WHERE S.MATID = O.MATID AND S.SUCID = ?)")
                           .arg(kPrecios, QStringLiteral("O.") + kPrecios.split(QStringLiteral(", ")).join(QStringLiteral(", O."))),
                       {sucid, origen.toLongLong(), sucid});
        }
        progreso->step();
        tx.commit();
        progreso->finish();
    } catch (const std::exception& e) {
        if (tx.active())
            tx.rollback();
        progreso->finish();
        d.error(errorBorrarConsola(e));
    }
}

} // namespace

void registrarComandosBorrado()
{
    auto registrar = [](const char* nombre, ComandoConsola f) {
        if (!comandoRegistrado(Consola::Facturacion, QLatin1String(nombre)))
            registrarComando(Consola::Facturacion, QLatin1String(nombre), std::move(f));
    };
    registrar("BORRARMAT", [](const QString&) {
        if (borrarRepetidosConsola(QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"), QString()))
            dialogs::current().information(QStringLiteral("Proceso Finalizado con Exito!!!"));
    });
    registrar("BORRARTERREP", [](const QString&) {
        if (borrarRepetidosConsola(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"),
                                   QStringLiteral("Borrando Terceros Repetidos ...")))
            dialogs::current().information(QStringLiteral("Proceso Finalizado con Exito!!!"));
    });
    registrar("BORRARTER", [](const QString&) { borrarTercerosConsola(); });
    registrar("ACTMATERIALSUC", [](const QString&) { actualizarMaterialSucConsola(); });
}

} // namespace app
