#include "services/U_FuncionesScriptDbf.h"

#include "db/DataSet.h"
#include "script/Value.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace services {

namespace {

[[noreturn]] void errorSqlDbf(const QString& texto)
{
    throw script::ScriptError(texto, QStringLiteral("EDatabaseError"));
}

// One SQLite connection in memory, closed on every path.
struct SqliteDbf {
    sqlite3* bd = nullptr;
    SqliteDbf()
    {
        if (sqlite3_open(":memory:", &bd) != SQLITE_OK)
            errorSqlDbf(QStringLiteral("No se pudo preparar la consulta DBF"));
    }
    ~SqliteDbf() { sqlite3_close(bd); }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(bd)); }
    void ejecutar(const QString& sql)
    {
        char* mensaje = nullptr;
        if (sqlite3_exec(bd, sql.toUtf8().constData(), nullptr, nullptr, &mensaje) != SQLITE_OK) {
            const QString texto = QString::fromUtf8(mensaje ? mensaje : "");
            sqlite3_free(mensaje);
            errorSqlDbf(texto);
        }
    }
};

QString comillasDbf(const QString& nombre)
{
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Copies the table's live records into a table of that name.
void cargarTablaDbf(SqliteDbf& s, const QString& nombre, const TablaDbf& t)
{
    QStringList columnas, marcas;
    for (const TablaDbf::Campo& c : t.campos()) {
        const bool numero = c.tipo == 'N' || c.tipo == 'F';
        columnas << comillasDbf(c.nombre) + (numero ? (c.decimales > 0 ? QStringLiteral(" REAL") : QStringLiteral(" INTEGER")) : QStringLiteral(" TEXT"));
        marcas << QStringLiteral("?");
    }
    s.ejecutar(QStringLiteral("CREATE TABLE %1 (%2)").arg(comillasDbf(nombre), columnas.join(QStringLiteral(", "))));
    sqlite3_stmt* ins = nullptr;
    const QByteArray sql = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(comillasDbf(nombre), marcas.join(QStringLiteral(", "))).toUtf8();
    if (sqlite3_prepare_v2(s.bd, sql.constData(), -1, &ins, nullptr) != SQLITE_OK)
        errorSqlDbf(s.error());
    s.ejecutar(QStringLiteral("BEGIN"));
    for (int r = 0; r < t.registros(); ++r) {
        if (t.borrado(r))
            continue;
        sqlite3_reset(ins);
        for (int k = 0; k < int(t.campos().size()); ++k) {
            const TablaDbf::Campo& c = t.campos()[size_t(k)];
            const QString texto = QString::fromLatin1(t.crudo(r, k)).trimmed();
            if (texto.isEmpty()) {
                sqlite3_bind_null(ins, k + 1);
            } else if (c.tipo == 'N' || c.tipo == 'F') {
                if (c.decimales > 0)
                    sqlite3_bind_double(ins, k + 1, texto.toDouble());
                else
                    sqlite3_bind_int64(ins, k + 1, texto.toLongLong());
            } else if (c.tipo == 'D') {
                const QDate d = QDate::fromString(texto, QStringLiteral("yyyyMMdd"));
                const QByteArray iso = d.isValid() ? d.toString(Qt::ISODate).toUtf8() : QByteArray();
                if (iso.isEmpty())
                    sqlite3_bind_null(ins, k + 1);
                else
                    sqlite3_bind_text(ins, k + 1, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
            } else {
                const QByteArray u = texto.toUtf8();
                sqlite3_bind_text(ins, k + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(ins) != SQLITE_DONE) {
            const QString e = s.error();
            sqlite3_finalize(ins);
            errorSqlDbf(e);
        }
    }
    sqlite3_finalize(ins);
    s.ejecutar(QStringLiteral("COMMIT"));
}

} // namespace

ConsultaDbf::ConsultaDbf() = default;
ConsultaDbf::~ConsultaDbf() = default;

bool ConsultaDbf::abierta() const
{
    return datos_ && datos_->isActive();
}

db::DataSet& ConsultaDbf::datos()
{
    if (!datos_)
        datos_ = std::make_unique<db::DataSet>();
    return *datos_;
}

void ConsultaDbf::cerrar()
{
    if (datos_)
        datos_->close();
}

void ConsultaDbf::abrir(const QString& select, const QString& carpetaTablas)
{
    cerrar();
    sql = QStringList{select};
    carpeta = carpetaTablas;
    const QDir dir(carpeta);
    if (carpeta.trimmed().isEmpty() || !dir.exists())
        errorSqlDbf(QStringLiteral("La carpeta de las tablas DBF no existe: ") + carpeta);
    // only a query: the tables are copies, a change would be lost without a word
    if (!select.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        errorSqlDbf(QStringLiteral("Sobre tablas DBF solo se permiten consultas SELECT"));
    SqliteDbf s;
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files)) {
        const QString nombre = f.completeBaseName();
        const QRegularExpression palabra(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(nombre)),
                                         QRegularExpression::CaseInsensitiveOption);
        if (!select.contains(palabra))
            continue;
        TablaDbf t;
        t.abrir(f.absoluteFilePath());
        cargarTablaDbf(s, nombre, t);
    }
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(s.bd, select.toUtf8().constData(), -1, &q, nullptr) != SQLITE_OK)
        errorSqlDbf(s.error());
    if (!sqlite3_stmt_readonly(q)) {
        sqlite3_finalize(q);
        errorSqlDbf(QStringLiteral("Sobre tablas DBF solo se permiten consultas SELECT"));
    }
    const int n = sqlite3_column_count(q);
    std::vector<db::FieldType> tipos(static_cast<size_t>(n), db::FieldType::Unknown);
    std::vector<std::vector<QVariant>> filas;
    int paso;
    while ((paso = sqlite3_step(q)) == SQLITE_ROW) {
        std::vector<QVariant> fila(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            switch (sqlite3_column_type(q, k)) {
            case SQLITE_INTEGER:
                fila[size_t(k)] = qlonglong(sqlite3_column_int64(q, k));
                if (tipos[size_t(k)] == db::FieldType::Unknown)
                    tipos[size_t(k)] = db::FieldType::BigInt;
                break;
            case SQLITE_FLOAT:
                fila[size_t(k)] = sqlite3_column_double(q, k);
                if (tipos[size_t(k)] != db::FieldType::String)
                    tipos[size_t(k)] = db::FieldType::Float;
                break;
            case SQLITE_NULL:
                break;
            default:
                fila[size_t(k)] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, k)));
                tipos[size_t(k)] = db::FieldType::String;
                break;
            }
        }
        filas.push_back(std::move(fila));
    }
    QStringList nombres;
    for (int k = 0; k < n; ++k)
        nombres << QString::fromUtf8(sqlite3_column_name(q, k));
    if (paso != SQLITE_DONE) {
        const QString e = s.error();
        sqlite3_finalize(q);
        errorSqlDbf(e);
    }
    sqlite3_finalize(q);
    db::DataSet& ds = datos();
    ds.close();
    ds.clearFields();
    for (int k = 0; k < n; ++k) {
        db::FieldDef def;
        def.name = nombres[k].toUpper();
        def.type = tipos[size_t(k)] == db::FieldType::Unknown ? db::FieldType::String : tipos[size_t(k)];
        ds.addField(def);
    }
    ds.createDataSet();
    for (const auto& fila : filas) {
        ds.append();
        for (int k = 0; k < n; ++k)
            if (fila[size_t(k)].isValid())
                ds.field(k).setValue(fila[size_t(k)]);
        ds.post();
    }
    ds.first();
}

ConsultaDbf& ConsultaDbfScript()
{
    static ConsultaDbf consulta;
    return consulta;
}

void RegistrarConsultaDbf(script::Interpreter& in)
{
    auto h = [](const QString& n, std::vector<script::Value>& a) -> script::Value {
        ConsultaDbf& c = ConsultaDbfScript();
        if (n == QLatin1String("KVR_BD_SQLDBF")) {
            c.abrir(a[0].toString(), a[1].toString());
            return script::Value();
        }
        if (!c.abierta())
            errorSqlDbf(QStringLiteral("La consulta DBF no está abierta"));
        db::DataSet& ds = c.datos();
        if (n == QLatin1String("KVR_BD_EOFDBF")) return script::Value(ds.eof());
        if (n == QLatin1String("KVR_BD_NEXTDBF")) ds.next();
        else if (n == QLatin1String("KVR_BD_PRIORDBF")) ds.prior();
        else if (n == QLatin1String("KVR_BD_FIRSTDBF")) ds.first();
        else if (n == QLatin1String("KVR_BD_LASTDBF")) ds.last();
        else if (n == QLatin1String("KVR_BD_CAMPODBF")) {
            db::DataField* f = ds.findField(a[0].toString());
            if (!f)
                errorSqlDbf(QStringLiteral("La consulta DBF no tiene el campo ") + a[0].toString());
            if (f->type() == db::FieldType::Float)
                return script::Value(script::floatToString(f->asFloat()));
            return script::Value(f->asString());
        }
        return script::Value();
    };
    for (const char* d : {"procedure KVR_BD_SQLDBF(vselect, vruta: String)", "function KVR_BD_eofDBF(): Boolean",
                          "procedure KVR_BD_NextDBF()", "procedure KVR_BD_PriorDBF()", "procedure KVR_BD_FirstDBF()",
                          "procedure KVR_BD_LastDBF()", "function KVR_BD_CampoDBF(vcampo: String): String"})
        in.addFunction(QLatin1String(d), h);
}

} // namespace services
