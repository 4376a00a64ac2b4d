#include "masters/ui/U_ConsolaArticulos.h"

#include "masters/Servicios.h"

#include "app/ui/U_Consola.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <stdexcept>
#include <vector>

namespace masters {

void ActualizarTallaColor()
{
    dialogs::Dialogs& d = dialogs::current();
    db::Database& bd = DatosC().BDActual;
    const bool ean13 = GlobalC().BanderaCargada(QStringLiteral("GGENCODEAN13"));
    struct Barra {
        long long matid, tallaid, colorid;
        QString codigo;
    };
    auto progreso = d.progress(QStringLiteral("Ejecutar Comando"), 1);
    progreso->setMessage(QStringLiteral("Actualizando Tallas y Colores ..."));
    progreso->setPosition(0);
    db::TransactionGuard tx(bd, GlobalC().TD1);
    try {
        std::vector<Barra> barras;
        {
            // the size is the first two characters of the trimmed code, the colour the last two
            db::Query q(&bd);
            q.setSql(QStringLiteral(
                "SELECT DISTINCT D.MATID, T.TALLAID, C.COLORID, TRIM(M.CODIGO) || SUBSTRING(TRIM(D.TALLACOLOR) FROM 1 FOR 2) "
                "|| RIGHT(TRIM(D.TALLACOLOR), 2) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                "JOIN TALLA T ON T.CODTALLA = SUBSTRING(TRIM(D.TALLACOLOR) FROM 1 FOR 2) "
                "JOIN COLOR C ON C.CODCOLOR = RIGHT(TRIM(D.TALLACOLOR), 2) "
                "WHERE M.TIPSERIAL = 'T' AND TRIM(COALESCE(D.TALLACOLOR, '')) <> '' AND NOT EXISTS (SELECT 1 FROM "
                "DEMATBARRA B WHERE B.MATID = D.MATID AND B.TALLAID = T.TALLAID AND B.COLORID = C.COLORID)"));
            for (q.open(); !q.eof(); q.next())
                barras.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asInteger(), q.field(3).asString()});
            q.close();
        }
        progreso->setMaximum(int(barras.size()));
        db::Query ins(&bd);
        ins.setSql(QStringLiteral("INSERT INTO DEMATBARRA (MATID, CODBARRA, TALLAID, COLORID) VALUES (:MATID, :CODBARRA, :TALLAID, :COLORID)"));
        for (const Barra& b : barras) {
            progreso->step();
            try {
                ins.setParam(QStringLiteral("MATID"), b.matid);
                ins.setParam(QStringLiteral("CODBARRA"), ean13 ? b.codigo + servicios::DigitoControlEAN13(b.codigo) : b.codigo);
                ins.setParam(QStringLiteral("TALLAID"), b.tallaid);
                ins.setParam(QStringLiteral("COLORID"), b.colorid);
                ins.execute();
            } catch (const db::Error& e) {
                if (e.isConnectionLost())
                    throw;  // a refused row is skipped, a lost connection is not
            } catch (const std::invalid_argument&) {
                // a code that cannot carry a check digit: that barcode is skipped
            }
        }
        tx.commit();
        progreso->finish();
    } catch (const std::exception& e) {
        if (tx.active())
            tx.rollback();
        progreso->finish();
        const auto* error = dynamic_cast<const db::Error*>(&e);
        d.error(error ? error->message() : QString::fromLocal8Bit(e.what()));
    }
}

void registrarComandosConsolaArticulos()
{
    if (!app::comandoRegistrado(app::Consola::Inventario, QStringLiteral("ACTTALLACOLOR")))
        app::registrarComando(app::Consola::Inventario, QStringLiteral("ACTTALLACOLOR"), [](const QString&) { ActualizarTallaColor(); });
}

} // namespace masters
