#include "masters/TercerosUnificacion.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

namespace terceros {

namespace {

// How a field of the replaced record is copied onto the survivor.
enum class CopiaUnif { Texto, Fecha, Numero, UnoSiVacio };

struct CampoUnif {
    const char* nombre;
    CopiaUnif copia;
};

const CampoUnif kCamposTerceroUnif[] = {
    {"CIUDADREXP", CopiaUnif::Texto}, {"NOMBRE", CopiaUnif::Texto}, {"DIRECC1", CopiaUnif::Texto},
    {"DIRECC2", CopiaUnif::Texto}, {"CIUDAD", CopiaUnif::Texto}, {"TELEF1", CopiaUnif::Texto},
    {"TELEF2", CopiaUnif::Texto}, {"REPLEG", CopiaUnif::Texto}, {"CLIENTE", CopiaUnif::Texto},
    {"PROVEED", CopiaUnif::Texto}, {"VENDED", CopiaUnif::Texto}, {"COBRA", CopiaUnif::Texto},
    {"OBSERV", CopiaUnif::Texto}, {"EMAIL", CopiaUnif::Texto}, {"BEEPER", CopiaUnif::Texto},
    {"CELULAR", CopiaUnif::Texto}, {"PORRETEN", CopiaUnif::Texto}, {"CODRECIP", CopiaUnif::Texto},
    {"TOMADOR", CopiaUnif::Texto}, {"CONDUCTOR", CopiaUnif::Texto}, {"PROPIETARIO", CopiaUnif::Texto},
    {"EMPLEADO", CopiaUnif::Texto}, {"FIADOR", CopiaUnif::Texto}, {"INACTIVO", CopiaUnif::Texto},
    {"NOMREGTRI", CopiaUnif::Texto}, {"TARJETAPUNTOS", CopiaUnif::Texto}, {"NOMBRE1", CopiaUnif::Texto},
    {"NOMBRE2", CopiaUnif::Texto}, {"APELLIDO1", CopiaUnif::Texto}, {"APELLIDO2", CopiaUnif::Texto},
    {"NROULTCOM", CopiaUnif::Texto}, {"NROULTVEN", CopiaUnif::Texto}, {"OTRO", CopiaUnif::Texto},
    {"FECHCREAC", CopiaUnif::Fecha}, {"FECHACT", CopiaUnif::Fecha}, {"FECHULTCOM", CopiaUnif::Fecha},
    {"FECHULTVEN", CopiaUnif::Fecha}, {"FECNACI", CopiaUnif::Fecha}, {"FECHINACTIVO", CopiaUnif::Fecha},
    {"EMPBEEPER", CopiaUnif::Numero}, {"MOTIVODEVID", CopiaUnif::Numero}, {"CIUDADEXP", CopiaUnif::Numero},
    {"EMPCELULAR", CopiaUnif::Numero}, {"CTACLI", CopiaUnif::Numero}, {"CTAPRO", CopiaUnif::Numero},
    {"CTARETCLI", CopiaUnif::Numero}, {"CTARETPRO", CopiaUnif::Numero}, {"CTARETSCLI", CopiaUnif::Numero},
    {"CTARETSPRO", CopiaUnif::Numero}, {"ZONA1", CopiaUnif::Numero}, {"ZONA2", CopiaUnif::Numero},
    {"VRULTCOM", CopiaUnif::Numero}, {"VRULTVEN", CopiaUnif::Numero}, {"MAXCREDCXP", CopiaUnif::Numero},
    {"MAXCREDCXC", CopiaUnif::Numero}, {"PORCRECIP", CopiaUnif::Numero}, {"PORCRETVEN", CopiaUnif::Numero},
    {"CLASIFICAID", CopiaUnif::UnoSiVacio}, {"CIUDANEID", CopiaUnif::UnoSiVacio},
};

const CampoUnif kCamposUsuarioUnif[] = {
    {"NOMBRE1", CopiaUnif::Texto}, {"NOMBRE2", CopiaUnif::Texto}, {"APELL1", CopiaUnif::Texto},
    {"APELL2", CopiaUnif::Texto}, {"TIPOUSUA", CopiaUnif::Texto}, {"SEXO", CopiaUnif::Texto},
    {"ZONA", CopiaUnif::Texto}, {"EDAD", CopiaUnif::Texto}, {"DMA", CopiaUnif::Texto},
    {"DIRECCION", CopiaUnif::Texto}, {"TELEFONO", CopiaUnif::Texto}, {"NCARNET", CopiaUnif::Texto},
    {"LUGAREXP", CopiaUnif::Texto}, {"TIPOAFILIA", CopiaUnif::Texto}, {"OBSERVACION", CopiaUnif::Texto},
    {"HISTORIA", CopiaUnif::Texto}, {"DISCAPACIDAD", CopiaUnif::Texto}, {"FICHASIS", CopiaUnif::Texto},
    {"ESTADOCIVIL", CopiaUnif::Texto}, {"CODADIC", CopiaUnif::Texto}, {"PADRE", CopiaUnif::Texto},
    {"MADRE", CopiaUnif::Texto}, {"DISVISUAL", CopiaUnif::Texto}, {"DISMENTAL", CopiaUnif::Texto},
    {"DISCOGNITIVA", CopiaUnif::Texto}, {"DISAUDITIVA", CopiaUnif::Texto}, {"ENFCRONICO", CopiaUnif::Texto},
    {"CEDULACOT", CopiaUnif::Texto}, {"TIPODOCCOT", CopiaUnif::Texto}, {"EMAIL", CopiaUnif::Texto},
    {"FECHACT", CopiaUnif::Fecha}, {"FECING", CopiaUnif::Fecha}, {"FECHANAC", CopiaUnif::Fecha},
    {"PUNTAJE", CopiaUnif::Numero}, {"BARRIOID", CopiaUnif::UnoSiVacio}, {"ENTID", CopiaUnif::UnoSiVacio},
    {"OCUPID", CopiaUnif::UnoSiVacio}, {"MUNID", CopiaUnif::UnoSiVacio},
};

// Joins the caller's open transaction; without one, opens one of its own that commits at the end.
class TransaccionUnif {
public:
    explicit TransaccionUnif(db::Database& bd) : bd_(bd)
    {
        if (!bd_.inTransaction())
            propia_.emplace(bd_, GlobalC().TD1);
    }
    void confirmar()
    {
        if (propia_)
            propia_->commit();
    }

private:
    db::Database& bd_;
    std::optional<db::TransactionGuard> propia_;
};

// Columns of a table as the database has them: a field of the lists that an older database lacks
// is not copied.
QSet<QString> columnasUnif(db::Database& bd, const QString& tabla)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"));
    q.setParam(QStringLiteral("T"), tabla);
    QSet<QString> r;
    for (q.open(); !q.eof(); q.next())
        r.insert(q.field(0).asString().trimmed().toUpper());
    q.close();
    return r;
}

// Reads the replaced row, deletes it and puts its fields on the survivor. Nothing when the replaced
// row is gone.
void tomarDatosUnif(db::Database& bd, const QString& tabla, const QString& llave, long long reemplazar,
                    long long sobrevive, const CampoUnif* campos, size_t cantidad)
{
    const QSet<QString> existentes = columnasUnif(bd, tabla);
    QStringList nombres;
    std::vector<const CampoUnif*> usados;
    for (size_t i = 0; i < cantidad; ++i)
        if (existentes.contains(QString::fromLatin1(campos[i].nombre))) {
            nombres << QString::fromLatin1(campos[i].nombre);
            usados.push_back(&campos[i]);
        }
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :ID").arg(nombres.join(QLatin1Char(',')), tabla, llave));
    q.setParam(QStringLiteral("ID"), reemplazar);
    q.open();
    if (q.eof()) {
        q.close();
        return;
    }
    QStringList sets;
    QVariantList valores;
    for (size_t i = 0; i < usados.size(); ++i) {
        const db::Field f = q.field(int(i));
        const QString nombre = QString::fromLatin1(usados[i]->nombre);
        switch (usados[i]->copia) {
        case CopiaUnif::Texto:
            sets << nombre + QStringLiteral(" = ?");
            valores << (f.isNull() ? QVariant(QString()) : QVariant(f.asString()));
            break;
        case CopiaUnif::Fecha:
            if (!f.isNull()) {
                sets << nombre + QStringLiteral(" = ?");
                valores << QVariant(f.asDateTime());
            }
            break;
        case CopiaUnif::Numero:
            sets << nombre + QStringLiteral(" = ?");
            valores << f.value();
            break;
        case CopiaUnif::UnoSiVacio:
            sets << nombre + QStringLiteral(" = ?");
            valores << (f.isNull() ? QVariant(1) : f.value());
            break;
        }
    }
    q.close();
    bd.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla, llave), {reemplazar});
    valores << sobrevive;
    bd.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabla, sets.join(QStringLiteral(", ")), llave), valores);
}

struct ReferenciaUnif {
    QString tabla, columna;
    bool esLlave = false;  // the column alone is its table's primary key
};

// The (table, column) pairs whose foreign key points to TERCEROS, from the system tables.
std::vector<ReferenciaUnif> referenciasTerceroUnif(db::Database& bd)
{
    std::map<QString, QStringList> llaves;
    {
        db::Query q(&bd);
        q.setSql(QStringLiteral(
            "SELECT TRIM(RC.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
            "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY 1, S.RDB$FIELD_POSITION"));
        for (q.open(); !q.eof(); q.next())
            llaves[q.field(0).asString().trimmed()] << q.field(1).asString().trimmed();
        q.close();
    }
    std::vector<ReferenciaUnif> r;
    db::Query q(&bd);
    q.setSql(QStringLiteral(
        "SELECT TRIM(D.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS D "
        "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = D.RDB$CONSTRAINT_NAME "
        "JOIN RDB$RELATION_CONSTRAINTS M ON M.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = D.RDB$INDEX_NAME "
        "WHERE D.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND M.RDB$RELATION_NAME = 'TERCEROS' ORDER BY 1, 2"));
    for (q.open(); !q.eof(); q.next()) {
        ReferenciaUnif ref{q.field(0).asString().trimmed(), q.field(1).asString().trimmed()};
        // A composite key (a customer's sellers) is a list, not an extension: its rows move.
        const QStringList& pk = llaves[ref.tabla];
        ref.esLlave = pk.size() == 1 && pk.first() == ref.columna;
        r.push_back(ref);
    }
    q.close();
    return r;
}

long long idPorCodigoUnif(const QString& valor, const QString& tabla, const QString& columna, const QString& llave)
{
    if (valor.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const long long id = GlobalC().ConsultarCampo(valor, tabla, columna, llave).toLongLong(&ok);
    return ok ? id : 0;
}

// The items both suppliers provide: one row remains per item, the survivor's, with the data of the
// later purchase; the replaced supplier's rows of those items are deleted.
void unificarDematprovUnif(db::Database& bd, long long reemplazar, long long sobrevive)
{
    struct FilaProv {
        long long id;
        QVariant codbarra, precio, cantidad;
        QDateTime fecha;
    };
    std::map<long long, std::vector<FilaProv>> deReemplazo, deSobrevive;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT DEMATPROVID, MATID, TERID, CODBARRA, PRECULTPROV, CANULTPROV, FECULTPROV FROM DEMATPROV "
                            "WHERE TERID = :R OR TERID = :S"));
    q.setParam(QStringLiteral("R"), reemplazar);
    q.setParam(QStringLiteral("S"), sobrevive);
    for (q.open(); !q.eof(); q.next()) {
        FilaProv f{q.field(0).asInt64(), q.field(3).value(), q.field(4).value(), q.field(5).value(), q.field(6).asDateTime()};
        (q.field(2).asInt64() == reemplazar ? deReemplazo : deSobrevive)[q.field(1).asInt64()].push_back(f);
    }
    q.close();
    // an empty date counts as the earliest
    const auto posterior = [](const QDateTime& a, const QDateTime& b) {
        return a.isValid() && (!b.isValid() || a > b);
    };
    for (const auto& [matid, filas] : deReemplazo) {
        const auto s = deSobrevive.find(matid);
        if (s == deSobrevive.end())
            continue;
        const FilaProv* ultima = &filas.front();
        for (const FilaProv& f : filas)
            if (posterior(f.fecha, ultima->fecha))
                ultima = &f;
        for (const FilaProv& fs : s->second)
            if (posterior(ultima->fecha, fs.fecha))
                bd.execute(QStringLiteral("UPDATE DEMATPROV SET CODBARRA = ?, FECULTPROV = ?, PRECULTPROV = ?, CANULTPROV = ? "
                                          "WHERE DEMATPROVID = ?"),
                           {ultima->codbarra, ultima->fecha, ultima->precio, ultima->cantidad, fs.id});
        for (const FilaProv& f : filas)
            bd.execute(QStringLiteral("DELETE FROM DEMATPROV WHERE DEMATPROVID = ?"), {f.id});
    }
}

} // namespace

bool UnificarTercero(const QString& nitReemplazar, const QString& nitSobrevive, bool tomarDatos)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const long long reemplazar = idPorCodigoUnif(nitReemplazar, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    const long long sobrevive = idPorCodigoUnif(nitSobrevive, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    // one record named twice would lose the survivor itself
    if (reemplazar == 0 || sobrevive == 0 || reemplazar == sobrevive)
        return false;
    g.RetornoEvento = QStringLiteral("S");
    g.ParametroEvento1 = nitReemplazar;
    g.ParametroEvento2 = nitSobrevive;
    g.EjecutarEvento(QStringLiteral("UNIF_TER"));
    if (g.RetornoEvento == QLatin1String("N"))
        return false;

    auto progreso = dialogs::current().progress(QStringLiteral("Unificando Terceros "), 73);
    progreso->setItem(QStringLiteral("Un momento por favor..."));
    progreso->setPosition(0);
    TransaccionUnif tx(bd);
    for (const ReferenciaUnif& ref : referenciasTerceroUnif(bd)) {
        progreso->step();
        if (ref.tabla == QLatin1String("DEMATPROV") && ref.columna == QLatin1String("TERID"))
            unificarDematprovUnif(bd, reemplazar, sobrevive);
        // names read from the system tables, values bound
        if (ref.esLlave)
            bd.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(ref.tabla, ref.columna), {reemplazar});
        else
            bd.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(ref.tabla, ref.columna), {sobrevive, reemplazar});
    }
    if (tomarDatos)
        tomarDatosUnif(bd, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), reemplazar, sobrevive, kCamposTerceroUnif,
                       std::size(kCamposTerceroUnif));
    else
        bd.execute(QStringLiteral("DELETE FROM TERCEROS WHERE TERID = ?"), {reemplazar});
    tx.confirmar();
    g.GrabarLogAudi(QStringLiteral("Unifica Tercero ") + nitReemplazar + QStringLiteral(" con ") + nitSobrevive);
    progreso->finish();
    return true;
}

bool UnificarUsuarioHospital(const QString& cedulaReemplazar, const QString& cedulaSobrevive, bool tomarDatos)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const long long reemplazar =
        idPorCodigoUnif(cedulaReemplazar, QStringLiteral("USUAHOSP"), QStringLiteral("USUAHOSID"), QStringLiteral("CEDULA"));
    const long long sobrevive =
        idPorCodigoUnif(cedulaSobrevive, QStringLiteral("USUAHOSP"), QStringLiteral("USUAHOSID"), QStringLiteral("CEDULA"));
    if (reemplazar == 0 || sobrevive == 0 || reemplazar == sobrevive)
        return false;
    g.RetornoEvento = QStringLiteral("S");
    g.ParametroEvento1 = cedulaReemplazar;
    g.ParametroEvento2 = cedulaSobrevive;
    g.EjecutarEvento(QStringLiteral("UNIF_USUH"));
    if (g.RetornoEvento == QLatin1String("N"))
        return false;

    auto progreso = dialogs::current().progress(QStringLiteral("Unificando Terceros de Hospital"), 12);
    progreso->setItem(QStringLiteral("Un momento por favor..."));
    progreso->setPosition(0);
    TransaccionUnif tx(bd);
    const auto mover = [&](const char* tabla, const char* columna) {
        bd.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(QLatin1String(tabla), QLatin1String(columna)),
                   {sobrevive, reemplazar});
    };
    const auto paso = [&](const char* linea) {
        progreso->step();
        progreso->setItem(QString::fromUtf8(linea));
    };
    const struct {
        const char* linea;
        const char* tabla;
    } kRips[] = {
        {"Unificando Historias Clinicas", "HISTOCLINICA"},    {"Unificando rip de consultas", "RIPCONSUL"},
        {"Unificando rip de hospital", "RIPHOS"},             {"Unificando rip de medicamentos", "RIPMED"},
        {"Unificando otros rip", "RIPOTROS"},                 {"Unificando rip de procedimientos", "RIPPROC"},
        {"Unificando rip de recien naciedos", "RIPRECNAC"},   {"Unificando rip de urgencias", "RIPURG"},
    };
    for (const auto& r : kRips) {
        paso(r.linea);
        mover(r.tabla, "USUAHOSID");
    }
    paso("Unificando Usuarios por Conrtrato");
    {
        std::vector<std::pair<long long, long long>> pares;  // replaced USUAXCONID, survivor's of the same contract
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT R.USUAXCONID, MIN(S.USUAXCONID) FROM USUAXCON R "
                                "JOIN USUAXCON S ON S.CONTAID = R.CONTAID AND S.USUAHOSID = :S "
                                "WHERE R.USUAHOSID = :R GROUP BY R.USUAXCONID"));
        q.setParam(QStringLiteral("S"), sobrevive);
        q.setParam(QStringLiteral("R"), reemplazar);
        for (q.open(); !q.eof(); q.next())
            pares.emplace_back(q.field(0).asInt64(), q.field(1).asInt64());
        q.close();
        for (const auto& [viejo, nuevo] : pares) {
            for (const char* t : {"CITA", "FACTSER", "HISTOCANCELCITA"})
                bd.execute(QStringLiteral("UPDATE %1 SET USUAXCONID = ? WHERE USUAXCONID = ?").arg(QLatin1String(t)), {nuevo, viejo});
            bd.execute(QStringLiteral("DELETE FROM USUAXCON WHERE USUAXCONID = ?"), {viejo});
        }
    }
    paso("Unificando formulas medicas");
    mover("FORMULAMED", "USUAHOSID");
    mover("USUARES4505", "USUAID");
    progreso->step();
    mover("USUAXCON", "USUAHOSID");
    bd.execute(QStringLiteral("DELETE FROM USUAXENT WHERE USUAHOSID = ?"), {reemplazar});
    if (tomarDatos)
        tomarDatosUnif(bd, QStringLiteral("USUAHOSP"), QStringLiteral("USUAHOSID"), reemplazar, sobrevive, kCamposUsuarioUnif,
                       std::size(kCamposUsuarioUnif));
    else
        bd.execute(QStringLiteral("DELETE FROM USUAHOSP WHERE USUAHOSID = ?"), {reemplazar});
    tx.confirmar();
    g.GrabarLogAudi(QStringLiteral("Unifica usuahosp ") + cedulaReemplazar + QStringLiteral(" con ") + cedulaSobrevive);
    progreso->finish();
    return true;
}

} // namespace terceros
