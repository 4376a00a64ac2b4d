#include "services/U_FuncionesScriptOdbc.h"

#include "dialogs/Dialogs.h"

#include <sql.h>
#include <sqlext.h>

namespace services {

using script::ScriptError;
using script::Value;

namespace {

QString diagnostico(SQLSMALLINT tipo, SQLHANDLE h)
{
    QStringList partes;
    SQLCHAR estado[6] = {};
    SQLCHAR texto[1024] = {};
    SQLINTEGER nativo = 0;
    SQLSMALLINT largo = 0;
    for (SQLSMALLINT i = 1; SQLGetDiagRec(tipo, h, i, estado, &nativo, texto, sizeof texto, &largo) == SQL_SUCCESS; ++i)
        partes << QString::fromLatin1(reinterpret_cast<const char*>(texto));
    return partes.isEmpty() ? QStringLiteral("error de ODBC") : partes.join(QLatin1Char(' '));
}

bool bien(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

} // namespace

OdbcScript::OdbcScript() = default;

OdbcScript::~OdbcScript()
{
    cerrar();
    if (env_)
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

bool OdbcScript::conectar(const QString& fuente, const QString& cuenta, const QString& clave)
{
    alias = fuente;
    parametros = QStringList{QStringLiteral("USER NAME=") + cuenta, QStringLiteral("PASSWORD=") + clave};
    const QString error = abrirConexion();
    if (error.isEmpty())
        return true;
    dialogs::current().message(error);
    return false;
}

QString OdbcScript::abrirConexion()
{
    cerrar();
    QString cuenta, clave;
    for (const QString& p : parametros) {
        const int igual = static_cast<int>(p.indexOf(QLatin1Char('=')));
        const QString clavePar = p.left(igual).trimmed();
        if (clavePar.compare(QLatin1String("USER NAME"), Qt::CaseInsensitive) == 0)
            cuenta = p.mid(igual + 1);
        else if (clavePar.compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0)
            clave = p.mid(igual + 1);
    }
    if (!env_) {
        SQLHANDLE env = nullptr;
        if (!bien(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
            return QStringLiteral("No se pudo iniciar el administrador de ODBC");
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        env_ = env;
    }
    SQLHANDLE dbc = nullptr;
    if (!bien(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc)))
        return diagnostico(SQL_HANDLE_ENV, env_);
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    const QByteArray a = alias.toLocal8Bit(), u = cuenta.toLocal8Bit(), p = clave.toLocal8Bit();
    SQLRETURN r;
    if (alias.contains(QLatin1Char('='))) {
        // a connection string: the account and password go in as its UID and PWD
        QByteArray cadena = a;
        if (!cuenta.isEmpty())
            cadena += ";UID=" + u + ";PWD=" + p;
        r = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(cadena.data()), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    } else {
        r = SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(a.constData())), SQL_NTS,
                       reinterpret_cast<SQLCHAR*>(const_cast<char*>(u.constData())), SQL_NTS,
                       reinterpret_cast<SQLCHAR*>(const_cast<char*>(p.constData())), SQL_NTS);
    }
    if (!bien(r)) {
        const QString error = diagnostico(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        return error;
    }
    dbc_ = dbc;
    conectada_ = true;
    return QString();
}

void OdbcScript::cerrar()
{
    for (Area& a : areas_)
        a.vaciar();
    if (dbc_) {
        if (conectada_)
            SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    }
    dbc_ = nullptr;
    conectada_ = false;
}

OdbcScript::Area& OdbcScript::area(long long k)
{
    if (k < 1 || k > 2)
        throw ScriptError(QStringLiteral("El área ODBC %1 no existe: son la 1 y la 2").arg(k), QStringLiteral("ERangeError"));
    return areas_[k - 1];
}

namespace {

// A statement on the connection, freed when it goes out of scope.
struct SentenciaOdbc {
    SQLHANDLE h = nullptr;
    SentenciaOdbc(void* dbc, bool conectada, const QString& sql)
    {
        if (!conectada)
            throw ScriptError(QStringLiteral("La conexión ODBC no está abierta"), QStringLiteral("EDatabaseError"));
        if (!bien(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
            throw ScriptError(diagnostico(SQL_HANDLE_DBC, dbc), QStringLiteral("EDatabaseError"));
        QByteArray texto = sql.toLocal8Bit();
        if (!bien(SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS))) {
            const QString error = diagnostico(SQL_HANDLE_STMT, h);
            SQLFreeHandle(SQL_HANDLE_STMT, h);
            throw ScriptError(error, QStringLiteral("EDatabaseError"));
        }
    }
    ~SentenciaOdbc() { SQLFreeHandle(SQL_HANDLE_STMT, h); }
    SentenciaOdbc(const SentenciaOdbc&) = delete;
    SentenciaOdbc& operator=(const SentenciaOdbc&) = delete;
};

} // namespace

long long OdbcScript::ejecutarSentencia(const QString& sql)
{
    SentenciaOdbc st(dbc_, conectada_, sql);
    SQLLEN filas = 0;
    SQLRowCount(st.h, &filas);
    return filas;
}

void OdbcScript::consultar(Area& area)
{
    area.vaciar();
    SentenciaOdbc sentencia(dbc_, conectada_, area.sql.join(QLatin1Char('\n')));
    SQLHANDLE st = sentencia.h;
    SQLSMALLINT n = 0;
    SQLNumResultCols(st, &n);
    for (SQLSMALLINT c = 1; c <= n; ++c) {
        SQLCHAR nombre[256] = {};
        SQLSMALLINT largo = 0, tipo = 0, decimales = 0, nulos = 0;
        SQLULEN tam = 0;
        SQLDescribeCol(st, c, nombre, sizeof nombre, &largo, &tipo, &tam, &decimales, &nulos);
        area.columnas << QString::fromLatin1(reinterpret_cast<const char*>(nombre)).toUpper();
    }
    while (n > 0 && bien(SQLFetch(st))) {
        QStringList fila;
        for (SQLSMALLINT c = 1; c <= n; ++c) {
            QByteArray valor;
            char trozo[4096];
            SQLLEN ind = 0;
            SQLRETURN r;
            while ((r = SQLGetData(st, c, SQL_C_CHAR, trozo, sizeof trozo, &ind)) != SQL_NO_DATA && bien(r)) {
                if (ind == SQL_NULL_DATA)
                    break;
                valor += QByteArray(trozo, int(qstrnlen(trozo, sizeof trozo)));
                if (r == SQL_SUCCESS)
                    break;
            }
            fila << QString::fromLocal8Bit(valor);
        }
        area.filas.push_back(fila);
    }
    area.abierta = true;
}

void OdbcScript::registrar(script::Interpreter& in)
{
    auto h = [this](const QString& n, std::vector<Value>& a) { return ejecutar(n, a); };
    for (const char* d : {"function KVR_BD_ConectarODBC(valias, vcuenta, vpassword: String): Boolean", "function KVR_BD_CERRARODBC(): Boolean",
                          "procedure KVR_BD_SQLODBC(varea: Integer; vselect: String)", "function KVR_BD_eofODBC(varea: Integer): Boolean",
                          "procedure KVR_BD_NextODBC(varea: Integer)", "procedure KVR_BD_PriorODBC(varea: Integer)",
                          "procedure KVR_BD_FirstODBC(varea: Integer)", "procedure KVR_BD_LastODBC(varea: Integer)",
                          "function KVR_BD_CampoODBC(varea: Integer; vcampo: String): String",
                          "function KVR_BD_CampoFloatODBC(varea: Integer; vcampo: String): Double"})
        in.addFunction(QLatin1String(d), h);
}

Value OdbcScript::ejecutar(const QString& n, std::vector<Value>& a)
{
    if (n == QLatin1String("KVR_BD_CONECTARODBC")) return Value(conectar(a[0].toString(), a[1].toString(), a[2].toString()));
    if (n == QLatin1String("KVR_BD_CERRARODBC")) {
        cerrar();
        return Value(true);
    }
    const long long k = a[0].toInt();
    Area& area = this->area(k);
    if (n == QLatin1String("KVR_BD_SQLODBC")) {
        area.sql = QStringList{a[1].toString()};
        consultar(area);
        return Value();
    }
    if (!area.abierta)
        throw ScriptError(QStringLiteral("El área ODBC %1 no está abierta").arg(k), QStringLiteral("EDatabaseError"));
    const int total = static_cast<int>(area.filas.size());
    if (n == QLatin1String("KVR_BD_EOFODBC")) return Value(area.cursor >= total);
    if (n == QLatin1String("KVR_BD_NEXTODBC")) { area.cursor = std::min(area.cursor + 1, total); return Value(); }
    if (n == QLatin1String("KVR_BD_PRIORODBC")) { area.cursor = std::max(area.cursor - 1, 0); return Value(); }
    if (n == QLatin1String("KVR_BD_FIRSTODBC")) { area.cursor = 0; return Value(); }
    if (n == QLatin1String("KVR_BD_LASTODBC")) { area.cursor = std::max(total - 1, 0); return Value(); }
    const int c = static_cast<int>(area.columnas.indexOf(a[1].toString().toUpper()));
    if (c < 0)
        throw ScriptError(QStringLiteral("Campo %1 no encontrado").arg(a[1].toString()), QStringLiteral("EDatabaseError"));
    const QString v = area.cursor < total ? area.filas[size_t(area.cursor)].value(c) : QString();
    if (n == QLatin1String("KVR_BD_CAMPOODBC")) return Value(v);
    bool ok = false;
    const double d = v.trimmed().toDouble(&ok);
    if (!ok && !v.trimmed().isEmpty())
        throw ScriptError(QStringLiteral("'%1' no es un valor numérico válido").arg(v), QStringLiteral("EConvertError"));
    return Value(d);
}

} // namespace services
