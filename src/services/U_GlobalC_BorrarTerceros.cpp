#include "services/U_GlobalC_BorrarTerceros.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <vector>

namespace borrarterceros {

namespace {

// The columns that hold a third party for good: any of them keeps it.
const struct {
    const char* tabla;
    const char* columnas;
} kReferenciasTerceros[] = {
    {"DEMOVI", "TERID"},
    {"KARDEX", "CLIENTE,VENDEDOR,DESPACHAR_A"},
    {"DEKARDEXSELF", "TERID,VENREFID"},
    {"DEKARDEXFP", "TERID"},
    {"DEKARDEXDTO", "TERID"},
    {"DOCUMENTO", "TERID,FIADOR1,FIADOR2,VENDEDOR,DESPACHAR_A"},
    {"DEDOCUM", "TERID"},
    {"RECIBO", "TERID,COBRADOR"},
    {"DERECIBO", "TERID"},
    {"DERECIFP", "TERID"},
    {"ORDEN", "REMITE,CONDUCTOR,DESTINO,EMPRESA,PROPIETARIO"},
    {"MANIFIESTO", "TERCARGUE,TERDESCARGUE,CONDUCTOR,PROPIETARIO,COMPSOAT,TENEDOR,EMPRESA"},
    {"REMESA", "REMITE,DESTINO,FACTURAR,TRANSPORTA,CONDUCTOR,DESPACHAR_A,TENEDOR"},
    {"POLIZAMANIFI", "COMPASEG,TOMADOR,ASEGURADO,BENEFICIARIO"},
    {"VEHICULO", "CODEMPRESA,PROPIETARIO,TENEDOR,CONDUCTOR,CONDUCTORDOS,COMPSOAT,PROPTRAIL,COMPSEGAND"},
    {"FACTTRA", "DESTINO,REMITE,CLIENTE,TRANSPORTA"},
    {"ORDPRO", "TERID"},
    {"DOCUFIN", "TERID,FIADOR1,FIADOR2,BENEFICIARIO"},
    {"FAMILIAR", "TERID"},
    {"RECFI", "TERID"},
    {"DRECFIFP", "TERID"},
    {"INMUEBLE", "PROPIETARIO1,PROPIETARIO2,PROPIETARIO3,REFEID"},
    {"CONTRATOINM", "ARRENDATARIO1,ARRENDATARIO2,ARRENDATARIO3,FIADOR1,FIADOR2,FIADOR3"},
    {"ENTALMA", "PROVEEDOR"},
    {"CAJAMENOR", "TERID"},
    {"MOVINOTA", "TERID"},
    {"FACAUTO", "TERID,TERID2"},
};

// The statements of the run before the removal, in order: ' ' clears the column, 'D' deletes the
// rows, '1' sets the text "1"; `avanza` false for the two that do not move the progress bar.
struct PasoBorrado {
    QString tabla, columna;
    char accion;
    bool avanza;
};

std::vector<PasoBorrado> pasosBorradoTerceros()
{
    std::vector<PasoBorrado> p{
        {"MATERIALSUC", "ULTCLI", ' ', true},      {"MATERIALSUC", "ULTPRO", ' ', true},
        {"KARDEXSELF", "TRANSPORTA", ' ', true},   {"KARDEXSELF", "TR_REMITE", ' ', true},
        {"KARDEXSELF", "TR_DESTINATARIO", ' ', true}, {"TERMERCADEO", "TERID", 'D', true},
        {"TARIFACAR", "TERID", 'D', true},         {"DEMATPROV", "TERID", 'D', true},
        {"HISTOTERINAC", "TERID", 'D', false},     {"HISTOENTRADA", "TERID", 'D', false},
        {"TERCEROSSELF", "VENDEDOR1", ' ', true},  {"TERCEROSSELF", "VENDEDOR2", ' ', true},
        {"TERCEROSSELF", "COBRADOR1", ' ', true},  {"TERCEROSSELF", "FIADOR1", ' ', true},
        {"TERCEROSSELF", "FIADOR2", ' ', true},    {"TERCEROSSELF", "EMPRESA", ' ', true},
        {"BANCO", "TERBAN", ' ', true},            {"PLANCUENTASSELF", "TERPAGOID", ' ', true},
        {"DECONCILIA", "TERCERO", '1', true},
    };
    for (int n = 1; n <= 15; ++n)
        p.push_back({QStringLiteral("KARDEXSELF"), QStringLiteral("GASADTER%1").arg(n, 2, 10, QLatin1Char('0')), ' ', true});
    return p;
}

// Columns of the company's tables: a table or column this database does not have refers to nobody.
QSet<QString> columnasExistentesTerceros(db::Database& bd)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS"));
    QSet<QString> r;
    for (q.open(); !q.eof(); q.next())
        r.insert(q.field(0).asString().trimmed().toUpper());
    q.close();
    return r;
}

// The ids in groups small enough for one IN list.
std::vector<QString> listasTerceros(const std::vector<long long>& ids)
{
    std::vector<QString> listas;
    for (size_t i = 0; i < ids.size(); i += 1000) {
        QStringList parte;
        for (size_t j = i; j < std::min(ids.size(), i + 1000); ++j)
            parte << QString::number(ids[j]);  // ids read from the database, whole numbers only
        listas.push_back(parte.join(QLatin1Char(',')));
    }
    return listas;
}

} // namespace

int BorrarTercerosSinMovimiento()
{
    dialogs::Dialogs& d = dialogs::current();
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    auto progreso = d.progress(QStringLiteral("Borrar terceros sin movimientos"), 31);
    progreso->setMessage(QStringLiteral("Eliminando terceros sin movimientos...."));
    progreso->setItem(QStringLiteral("Un momento por favor..."));
    progreso->setPosition(0);

    db::TransactionGuard tx(bd, g.TD1);
    try {
        const QSet<QString> existentes = columnasExistentesTerceros(bd);
        auto existe = [&](const QString& tabla, const QString& columna) {
            return existentes.contains(tabla + QLatin1Char('.') + columna);
        };
        // the qualifying set, computed once
        QStringList condiciones;
        for (const auto& r : kReferenciasTerceros) {
            const QString tabla = QLatin1String(r.tabla);
            for (const QString& c : QString::fromLatin1(r.columnas).split(QLatin1Char(',')))
                if (existe(tabla, c))
                    condiciones << QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 X WHERE X.%2 = T.TERID)").arg(tabla, c);
        }
        QString sql = QStringLiteral("SELECT T.TERID FROM TERCEROS T WHERE T.TERID IS NOT NULL AND T.TERID NOT IN (1, 2)");
        for (const QString& c : std::as_const(condiciones))
            sql += QStringLiteral(" AND ") + c;
        std::vector<long long> ids;
        {
            db::Query q(&bd);
            q.setSql(sql);
            for (q.open(); !q.eof(); q.next())
                ids.push_back(q.field(0).asInteger());
            q.close();
        }
        const std::vector<QString> listas = listasTerceros(ids);

        for (const PasoBorrado& p : pasosBorradoTerceros()) {
            if (existe(p.tabla, p.columna)) {
                for (const QString& lista : listas) {
                    const QString donde = QStringLiteral(" WHERE %1 IN (%2)").arg(p.columna, lista);
                    if (p.accion == 'D')
                        bd.execute(QStringLiteral("DELETE FROM ") + p.tabla + donde);
                    else if (p.accion == '1')  // a text column: the ids compared as texts
                        bd.execute(QStringLiteral("UPDATE %1 SET %2 = '1' WHERE %2 IN ('%3')")
                                       .arg(p.tabla, p.columna, QString(lista).replace(QLatin1Char(','), QStringLiteral("','"))));
                    else
                        bd.execute(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(p.tabla, p.columna) + donde);
                }
            }
            if (p.avanza)
                progreso->step();
        }
        long long borrados = 0;
        for (const QString& lista : listas)
            borrados += bd.execute(QStringLiteral("DELETE FROM TERCEROS WHERE TERID IN (") + lista + QLatin1Char(')'));
        tx.commit();
        progreso->finish();
        d.information(QStringLiteral("El proceso ha finalizado con Exito !!!, Se han eliminado ")
                      + QString::number(borrados) + QStringLiteral(" terceros"));
        return int(borrados);
    } catch (const std::exception& e) {
        if (tx.active())
            tx.rollback();
        progreso->finish();
        const auto* error = dynamic_cast<const db::Error*>(&e);
        d.error(error ? error->message() : QString::fromLocal8Bit(e.what()));
        return -1;
    }
}

} // namespace borrarterceros
