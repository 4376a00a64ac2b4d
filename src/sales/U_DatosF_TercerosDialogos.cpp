// What the small dialogs of the form of third parties write: the seller's touch password (kept as
// a salted one-way verifier), activation and inactivation with their history, the guarantor's data
// and the structure upgrade that makes room for them in older company databases.
#include "sales/U_DatosF_Terceros.h"

#include "services/Clave.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"

#include <QRegularExpression>

namespace {

// "<salt>:<verifier>"; anything else in the column is a password stored in clear by an older version.
bool esVerificadorTouch(const QString& guardado)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9a-f]{32}:pbkdf2-sha256\\$\\d+\\$[0-9a-f]+$"));
    return forma.match(guardado).hasMatch();
}

QString verificadorTouch(const QString& clave)
{
    const QString sal = clave::nuevaSal();
    return sal + QLatin1Char(':') + clave::verificador(sal, clave.trimmed());
}

QString leerClaveTouch(long long terid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT CLAVETOUCH FROM TERCEROS WHERE TERID = :T"));
    q.setParam(QStringLiteral("T"), terid);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

void escribirClaveTouch(long long terid, const QVariant& valor)
{
    DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROS SET CLAVETOUCH = ? WHERE TERID = ?"), {valor, terid});
}

bool columnaTerceros(db::Database& bd, const char* tabla, const char* columna, int* largo = nullptr)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                            "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = :T AND "
                            "R.RDB$FIELD_NAME = :C"));
    q.setParam(QStringLiteral("T"), QString::fromLatin1(tabla));
    q.setParam(QStringLiteral("C"), QString::fromLatin1(columna));
    q.open();
    if (q.eof())
        return false;
    if (largo)
        *largo = q.field(0).asInteger();
    return true;
}

bool tablaExiste(db::Database& bd, const char* tabla)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"));
    q.setParam(QStringLiteral("T"), QString::fromLatin1(tabla));
    q.open();
    return q.field(0).asInteger() > 0;
}

} // namespace

// ------------------------------------------------------------------ touch password

QString terceros::ClaveTouchGuardada(long long terid)
{
    const QString guardada = leerClaveTouch(terid).trimmed();
    if (guardada.isEmpty() || esVerificadorTouch(guardada))
        return guardada;
    // A clear password of an older version: read once, saved as its verifier.
    const QString verificador = verificadorTouch(guardada);
    escribirClaveTouch(terid, verificador);
    return verificador;
}

bool terceros::VerificarClaveTouch(long long terid, const QString& clave)
{
    const QString guardada = ClaveTouchGuardada(terid);
    const qsizetype dos = guardada.indexOf(QLatin1Char(':'));
    if (guardada.isEmpty() || dos < 0)
        return false;
    return clave::coincide(guardada.left(dos), clave.trimmed(), guardada.mid(dos + 1));
}

void terceros::GuardarClaveTouch(long long terid, const QString& clave)
{
    const QString texto = clave.trimmed();
    escribirClaveTouch(terid, texto.isEmpty() ? QVariant() : QVariant(verificadorTouch(texto)));
}

// ------------------------------------------------------------------ activation

void terceros::CambiarActivacion(long long terid, long long motivoId, const QDate& fecha, bool inactivar)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QDateTime dia(fecha, QTime(0, 0));
    db::TransactionGuard tx(bd, g.TD1);
    bd.execute(QStringLiteral("UPDATE TERCEROS SET MOTIVODEVID = ?, FECHINACTIVO = ?, INACTIVO = ? WHERE TERID = ?"),
               {motivoId, dia, inactivar ? QVariant(QStringLiteral("S")) : QVariant(QString()), terid});
    bd.execute(QStringLiteral("INSERT INTO HISTOTERINAC (TERID, MOTIVODEVID, FECHAINAC, USUARIO, ACCION) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {terid, motivoId, dia, g.NombreUsuario,
                inactivar ? QStringLiteral("Inactivar") : QStringLiteral("Activar")});
    tx.commit();
}

bool terceros::MotivoPermanente(long long terid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT M.PERMANENTE FROM TERCEROS T INNER JOIN MOTIVODEV M ON M.MOTIVODEVID = "
                            "T.MOTIVODEVID WHERE T.TERID = :T"));
    q.setParam(QStringLiteral("T"), terid);
    q.open();
    return !q.eof() && q.field(0).asString().trimmed() == QLatin1String("S");
}

// ------------------------------------------------------------------ guarantor

bool terceros::GuardarFiador(long long terid, const Fiador& f)
{
    db::Database& bd = DatosC().BDActual;
    db::TransactionGuard tx(bd, GlobalC().TD1);
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM TERCEROSSELF WHERE TERID = :T"));
    q.setParam(QStringLiteral("T"), terid);
    q.open();
    const bool existe = q.field(0).asInteger() > 0;
    q.close();
    if (existe)
        bd.execute(QStringLiteral("UPDATE TERCEROSSELF SET FIANIT = ?, FIANOM = ?, FIADIR = ?, FIAEMAIL = ?, FIATEL = ? "
                                  "WHERE TERID = ?"),
                   {f.nit, f.nombre, f.direccion, f.email, f.telefono, terid});
    else
        bd.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, FIANIT, FIANOM, FIADIR, FIAEMAIL, FIATEL) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {terid, f.nit, f.nombre, f.direccion, f.email, f.telefono});
    tx.commit();
    return existe;
}

terceros::Fiador terceros::LeerFiador(long long terid)
{
    Fiador f;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT X.FIANIT, X.FIANOM, X.FIADIR, X.FIAEMAIL, X.FIATEL FROM TERCEROSSELF X "
                            "INNER JOIN TERCEROS T ON T.TERID = X.TERID WHERE X.TERID = :T"));
    q.setParam(QStringLiteral("T"), terid);
    q.open();
    if (!q.eof()) {
        f.nit = q.field(0).asString();
        f.nombre = q.field(1).asString();
        f.direccion = q.field(2).asString();
        f.email = q.field(3).asString();
        f.telefono = q.field(4).asString();
    }
    return f;
}

// ------------------------------------------------------------------ structure upgrade

void terceros::ActualizarEstructura(db::Database& bd)
{
    int largo = 0;
    // The touch password holds a salted verifier now.
    if (columnaTerceros(bd, "TERCEROS", "CLAVETOUCH", &largo) && largo < 200)
        bd.execute(QStringLiteral("ALTER TABLE TERCEROS ALTER CLAVETOUCH TYPE VARCHAR(200)"));
    if (!columnaTerceros(bd, "TERCEROS", "MOTIVODEVID"))
        bd.execute(QStringLiteral("ALTER TABLE TERCEROS ADD MOTIVODEVID INTEGER"));
    if (!columnaTerceros(bd, "TERCEROS", "FECHINACTIVO"))
        bd.execute(QStringLiteral("ALTER TABLE TERCEROS ADD FECHINACTIVO TIMESTAMP"));
    const char* const fiador[][2] = {{"FIANIT", "VARCHAR(20)"},
                                     {"FIANOM", "VARCHAR(120)"},
                                     {"FIADIR", "VARCHAR(120)"},
                                     {"FIAEMAIL", "VARCHAR(100)"},
                                     {"FIATEL", "VARCHAR(40)"}};
    for (const auto& c : fiador)
        if (!columnaTerceros(bd, "TERCEROSSELF", c[0]))
            bd.execute(QStringLiteral("ALTER TABLE TERCEROSSELF ADD %1 %2").arg(QLatin1String(c[0]), QLatin1String(c[1])));
    if (!tablaExiste(bd, "HISTOTERINAC")) {
        bd.execute(QStringLiteral("CREATE TABLE HISTOTERINAC (HISTOTERINACID INTEGER NOT NULL, TERID INTEGER NOT NULL, "
                                  "MOTIVODEVID INTEGER, FECHAINAC TIMESTAMP, USUARIO VARCHAR(20), ACCION VARCHAR(10), "
                                  "CONSTRAINT PK_HISTOTERINAC PRIMARY KEY (HISTOTERINACID))"));
        bd.execute(QStringLiteral("CREATE INDEX IDX_HISTOTERINAC_TER ON HISTOTERINAC (TERID)"));
        bd.execute(QStringLiteral("CREATE GENERATOR HISTOTERINACID_gen"));
        bd.execute(QStringLiteral("CREATE TRIGGER SET_HISTOTERINACLLAVE FOR HISTOTERINAC ACTIVE BEFORE INSERT POSITION 0 "
                                  "AS BEGIN IF (NEW.HISTOTERINACID IS NULL) THEN NEW.HISTOTERINACID = "
                                  "GEN_ID(HISTOTERINACID_gen, 1); END"));
    }
    if (!tablaExiste(bd, "HISTOENTRADA")) {
        bd.execute(QStringLiteral("CREATE TABLE HISTOENTRADA (HISTOENTRADAID INTEGER NOT NULL, TERID INTEGER NOT NULL, "
                                  "FECHA TIMESTAMP, HORA VARCHAR(10), TIPO VARCHAR(1), USUARIO VARCHAR(20), "
                                  "CONSTRAINT PK_HISTOENTRADA PRIMARY KEY (HISTOENTRADAID))"));
        bd.execute(QStringLiteral("CREATE INDEX IDX_HISTOENTRADA_TER ON HISTOENTRADA (TERID)"));
        bd.execute(QStringLiteral("CREATE GENERATOR HISTOENTRADAID_gen"));
        bd.execute(QStringLiteral("CREATE TRIGGER SET_HISTOENTRADALLAVE FOR HISTOENTRADA ACTIVE BEFORE INSERT POSITION 0 "
                                  "AS BEGIN IF (NEW.HISTOENTRADAID IS NULL) THEN NEW.HISTOENTRADAID = "
                                  "GEN_ID(HISTOENTRADAID_gen, 1); END"));
    }
}
