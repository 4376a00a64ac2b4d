#include "services/U_FastScript.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "net/Mail.h"
#include "script/DataSetObject.h"
#include "services/U_FuncionesScriptDbf.h"
#include "services/U_FuncionesScriptOdbc.h"

#include <QFileInfo>
#include <QHash>
#include <cmath>

namespace services {

using script::ScriptError;
using script::Value;

// ---------------------------------------------------------------- SMTP

void SmtpScript::conectar()
{
    if (host.trimmed().isEmpty())
        throw ScriptError(QStringLiteral("Falta el servidor de correo (Host)"));
    if (puerto <= 0 || puerto > 65535)
        throw ScriptError(QStringLiteral("El puerto de correo %1 no es válido").arg(puerto));
    conectado_ = true;
    if (aviso)
        aviso(QStringLiteral("Actualmente Conectado"));
}

void SmtpScript::desconectar() { conectado_ = false; }

void SmtpScript::enviar()
{
    if (!conectado_)
        throw ScriptError(QStringLiteral("No hay conexión con el servidor de correo: falta Connect"));
    auto fallo = [this](const QString& texto) {
        if (aviso)
            aviso(QStringLiteral("Envio Fallido..."));
        throw ScriptError(texto);
    };
    if (aviso)
        aviso(QStringLiteral("Enviando Correo..."));
    net::MailMessage m;
    const QString desde = mensaje.remitente.trimmed();
    m.from = mensaje.nombreRemitente.trimmed().isEmpty() ? desde
                                                         : QStringLiteral("%1 <%2>").arg(mensaje.nombreRemitente.trimmed(), desde);
    auto direcciones = [](const QStringList& lineas) {
        QStringList r;
        for (const QString& l : lineas)
            for (const QString& d : l.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (!d.trimmed().isEmpty())
                    r << d.trimmed();
        return r;
    };
    m.to = direcciones(mensaje.para);
    m.cc = direcciones(mensaje.copia);
    m.bcc = direcciones(mensaje.copiaOculta);
    if (m.to.isEmpty() && m.cc.isEmpty() && m.bcc.isEmpty())
        fallo(QStringLiteral("El mensaje no tiene destinatarios"));
    m.subject = mensaje.asunto;
    m.body = mensaje.cuerpo.join(QLatin1Char('\n'));
    for (const QString& a : mensaje.adjuntos) {
        const QString ruta = a.trimmed();
        if (ruta.isEmpty())
            continue;
        if (!QFileInfo(ruta).isFile()) {
            dialogs::current().message(QStringLiteral("Archivo no Encontrado"));
            fallo(QStringLiteral("Archivo no Encontrado: ") + ruta);
        }
        try {
            m.attachments << net::MailAttachment::fromFile(ruta);
        } catch (const std::exception& e) {
            fallo(QString::fromUtf8(e.what()));
        }
    }
    net::TransportOptions o;
    o.allowPlain = true;  // no credential travels: the component never logs in
    o.timeoutMs = tiempoEspera;
    try {
        net::SmtpClient cliente(net::SmtpAccount{host.trimmed(), puerto, net::SmtpSecurity::Plain, QString(), QString()}, o);
        cliente.send(m);
    } catch (const std::exception& e) {
        fallo(QString::fromUtf8(e.what()));
    }
    if (aviso)
        aviso(QStringLiteral("Mensaje enviado satisfactoriamente"));
    if (limpiarParametros)
        mensaje = Mensaje();
}

namespace {

bool esNombre(const QString& n, const char* nombre) { return n == QLatin1String(nombre); }

// ---------------------------------------------------------------- lines (TStrings)

// Lines held by a component (its SQL, a message's recipients, a memo); the owner stays alive
// while a script holds them.
class LineasFS : public script::Object {
public:
    explicit LineasFS(std::shared_ptr<QStringList> lineas) : l_(std::move(lineas)) {}
    QString className() const override { return QStringLiteral("TStrings"); }

    bool getProperty(const QString& n, Value& out) override
    {
        if (esNombre(n, "TEXT")) out = Value(l_->isEmpty() ? QString() : l_->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        else if (esNombre(n, "COUNT")) out = Value(static_cast<long long>(l_->size()));
        else if (esNombre(n, "COMMATEXT")) out = Value(l_->join(QLatin1Char(',')));
        else return false;
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        if (!esNombre(n, "TEXT"))
            return false;
        fijar(v.toString());
        return true;
    }
    bool callMethod(const QString& n, std::vector<Value>& a, Value& out) override
    {
        if (esNombre(n, "CLEAR") && a.empty()) { l_->clear(); return true; }
        if (esNombre(n, "ADD") && a.size() == 1) {
            l_->append(a[0].toString());
            out = Value(static_cast<long long>(l_->size() - 1));
            return true;
        }
        if (esNombre(n, "DELETE") && a.size() == 1) {
            const long long i = indice(a[0]);
            l_->removeAt(static_cast<qsizetype>(i));
            return true;
        }
        if (esNombre(n, "INDEXOF") && a.size() == 1) {
            out = Value(static_cast<long long>(l_->indexOf(a[0].toString())));
            return true;
        }
        if (esNombre(n, "ASSIGN") && a.size() == 1) {
            auto otra = std::dynamic_pointer_cast<LineasFS>(a[0].toObject());
            if (!otra)
                return false;
            *l_ = *otra->l_;
            return true;
        }
        return false;
    }
    bool getIndexed(const QString& p, const std::vector<Value>& idx, Value& out) override
    {
        if (idx.size() != 1)
            return false;
        if (p.isEmpty() || esNombre(p, "STRINGS")) {
            out = Value(l_->at(static_cast<qsizetype>(indice(idx[0]))));
            return true;
        }
        if (esNombre(p, "VALUES")) {
            const int i = buscar(idx[0].toString());
            out = Value(i < 0 ? QString() : l_->at(i).mid(l_->at(i).indexOf(QLatin1Char('=')) + 1));
            return true;
        }
        return false;
    }
    bool setIndexed(const QString& p, const std::vector<Value>& idx, const Value& v) override
    {
        if (idx.size() != 1)
            return false;
        if (p.isEmpty() || esNombre(p, "STRINGS")) {
            (*l_)[static_cast<qsizetype>(indice(idx[0]))] = v.toString();
            return true;
        }
        if (esNombre(p, "VALUES")) {
            const QString nombre = idx[0].toString();
            const int i = buscar(nombre);
            const QString linea = nombre + QLatin1Char('=') + v.toString();
            if (i >= 0)
                (*l_)[i] = linea;
            else
                l_->append(linea);
            return true;
        }
        return false;
    }

private:
    std::shared_ptr<QStringList> l_;

    void fijar(const QString& texto)
    {
        QString t = texto;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        *l_ = t.split(QLatin1Char('\n'));
        if (!l_->isEmpty() && l_->last().isEmpty())
            l_->removeLast();
    }
    long long indice(const Value& v) const
    {
        const long long i = v.toInt();
        if (i < 0 || i >= l_->size())
            throw ScriptError(QStringLiteral("Índice de lista fuera de rango (%1)").arg(i), QStringLiteral("EStringListError"));
        return i;
    }
    int buscar(const QString& nombre) const
    {
        for (int i = 0; i < l_->size(); ++i) {
            const QString& l = l_->at(i);
            const int igual = static_cast<int>(l.indexOf(QLatin1Char('=')));
            if (igual >= 0 && l.left(igual).compare(nombre, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
};

// Lines that live inside a longer-lived owner (aliasing: the owner stays alive with them).
template <class Dueno>
Value lineasDe(const std::shared_ptr<Dueno>& dueno, QStringList* lineas)
{
    return Value::object(std::make_shared<LineasFS>(std::shared_ptr<QStringList>(dueno, lineas)));
}

// Lines of a component that lives for the whole process (no owner to keep).
Value lineasFijas(QStringList* lineas)
{
    return Value::object(std::make_shared<LineasFS>(std::shared_ptr<QStringList>(std::shared_ptr<void>(), lineas)));
}

// ---------------------------------------------------------------- datasets

class DatosFS;

class CampoFS : public script::Object {
public:
    CampoFS(std::shared_ptr<DatosFS> dueno, QString nombre) : dueno_(std::move(dueno)), nombre_(std::move(nombre)) {}
    QString className() const override { return QStringLiteral("TField"); }
    bool getProperty(const QString& n, Value& out) override;
    bool setProperty(const QString& n, const Value& v) override;

private:
    std::shared_ptr<DatosFS> dueno_;
    QString nombre_;
};

// What the query and table components share: open and close, walk, and read fields by name.
class DatosFS : public script::Object {
public:
    explicit DatosFS(QString nombre) : nombre_(std::move(nombre)) {}

    bool getProperty(const QString& n, Value& out) override
    {
        if (esNombre(n, "ACTIVE")) out = Value(activa());
        else if (esNombre(n, "EOF")) out = Value(!activa() || eof());
        else if (esNombre(n, "BOF")) out = Value(!activa() || bof());
        else if (esNombre(n, "RECORDCOUNT")) out = Value(activa() ? registros() : 0LL);
        else if (esNombre(n, "FIELDCOUNT")) out = Value(static_cast<long long>(activa() ? campos().size() : 0));
        else if (esNombre(n, "NAME")) out = Value(nombre_);
        else return propiedad(n, out);
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        if (esNombre(n, "ACTIVE")) {
            v.toBool() ? abrir() : cerrar();
            return true;
        }
        return fijarPropiedad(n, v);
    }
    bool callMethod(const QString& n, std::vector<Value>& a, Value& out) override
    {
        if (a.empty()) {
            if (esNombre(n, "OPEN")) { abrir(); return true; }
            if (esNombre(n, "CLOSE")) { cerrar(); return true; }
            for (const char* m : {"FIRST", "NEXT", "PRIOR", "LAST"})
                if (esNombre(n, m)) {
                    exigirAbierta();
                    mover(n);
                    return true;
                }
        }
        if ((esNombre(n, "FIELDBYNAME") || esNombre(n, "FINDFIELD")) && a.size() == 1) {
            exigirAbierta();
            const QString nombre = a[0].toString();
            if (indiceCampo(nombre) < 0) {
                if (esNombre(n, "FINDFIELD")) {
                    out = Value();
                    return true;
                }
                throw ScriptError(QStringLiteral("%1: campo '%2' no encontrado").arg(nombre_, nombre), QStringLiteral("EDatabaseError"));
            }
            out = Value::object(std::make_shared<CampoFS>(std::static_pointer_cast<DatosFS>(shared_from_this()), nombre));
            return true;
        }
        return metodo(n, a, out);
    }
    bool getIndexed(const QString& p, const std::vector<Value>& idx, Value& out) override
    {
        if (idx.size() != 1)
            return false;
        if (p.isEmpty() || esNombre(p, "FIELDVALUES")) {
            out = leerCampo(idx[0].toString());
            return true;
        }
        if (esNombre(p, "FIELDS")) {
            exigirAbierta();
            const QStringList c = campos();
            const long long i = idx[0].toInt();
            if (i < 0 || i >= c.size())
                throw ScriptError(QStringLiteral("%1: no hay campo número %2").arg(nombre_).arg(i), QStringLiteral("ERangeError"));
            out = Value::object(std::make_shared<CampoFS>(std::static_pointer_cast<DatosFS>(shared_from_this()), c[i]));
            return true;
        }
        return false;
    }
    bool setIndexed(const QString& p, const std::vector<Value>& idx, const Value& v) override
    {
        if (idx.size() != 1 || !(p.isEmpty() || esNombre(p, "FIELDVALUES")))
            return false;
        escribirCampo(idx[0].toString(), v);
        return true;
    }

    Value leerCampo(const QString& nombre)
    {
        exigirAbierta();
        const int i = indiceCampo(nombre);
        if (i < 0)
            throw ScriptError(QStringLiteral("%1: campo '%2' no encontrado").arg(nombre_, nombre), QStringLiteral("EDatabaseError"));
        return leer(i);
    }
    void escribirCampo(const QString& nombre, const Value& v)
    {
        exigirAbierta();
        if (indiceCampo(nombre) < 0)
            throw ScriptError(QStringLiteral("%1: campo '%2' no encontrado").arg(nombre_, nombre), QStringLiteral("EDatabaseError"));
        escribir(nombre, v);
    }

protected:
    QString nombre_;

    void exigirAbierta()
    {
        if (!activa())
            throw ScriptError(QStringLiteral("%1 no está abierta").arg(nombre_), QStringLiteral("EDatabaseError"));
    }
    int indiceCampo(const QString& nombre) { return static_cast<int>(campos().indexOf(nombre.trimmed().toUpper())); }

    virtual bool activa() = 0;
    virtual void abrir() = 0;
    virtual void cerrar() = 0;
    virtual bool eof() = 0;
    virtual bool bof() = 0;
    virtual void mover(const QString& hacia) = 0;  // FIRST, NEXT, PRIOR, LAST
    virtual long long registros() = 0;
    virtual QStringList campos() = 0;  // upper-cased
    virtual Value leer(int campo) = 0;  // of the current record; empty past the end
    virtual void escribir(const QString&, const Value&)
    {
        throw ScriptError(QStringLiteral("%1 es de solo lectura").arg(nombre_), QStringLiteral("EDatabaseError"));
    }
    virtual bool propiedad(const QString&, Value&) { return false; }
    virtual bool fijarPropiedad(const QString&, const Value&) { return false; }
    virtual bool metodo(const QString&, std::vector<Value>&, Value&) { return false; }
};

bool CampoFS::getProperty(const QString& n, Value& out)
{
    if (esNombre(n, "FIELDNAME")) {
        out = Value(nombre_);
        return true;
    }
    const Value v = dueno_->leerCampo(nombre_);
    if (esNombre(n, "ASSTRING") || esNombre(n, "TEXT") || esNombre(n, "DISPLAYTEXT")) out = Value(v.isEmpty() ? QString() : v.toString());
    else if (esNombre(n, "VALUE") || esNombre(n, "ASVARIANT")) out = v;
    else if (esNombre(n, "ISNULL")) out = Value(v.isEmpty() || (v.isString() && v.rawString().isEmpty()));
    else if (esNombre(n, "ASFLOAT") || esNombre(n, "ASCURRENCY") || esNombre(n, "ASINTEGER")) {
        double d = 0;
        if (v.isNumeric())
            d = v.toFloat();
        else if (!v.isEmpty() && !v.toString().trimmed().isEmpty() && !script::parseNumber(v.toString(), d))
            throw ScriptError(QStringLiteral("'%1' no es un valor numérico válido").arg(v.toString()), QStringLiteral("EConvertError"));
        out = esNombre(n, "ASINTEGER") ? Value(static_cast<long long>(std::llround(d))) : Value(d);
    } else if (esNombre(n, "ASBOOLEAN")) {
        const QString t = v.toString().trimmed().toUpper();
        out = Value(v.type() == script::VType::Bool ? v.toBool() : (t == QLatin1String("T") || t == QLatin1String("S") || t == QLatin1String("1") || t == QLatin1String("TRUE")));
    } else return false;
    return true;
}

bool CampoFS::setProperty(const QString& n, const Value& v)
{
    for (const char* p : {"ASSTRING", "TEXT", "VALUE", "ASVARIANT", "ASFLOAT", "ASCURRENCY", "ASINTEGER", "ASBOOLEAN"})
        if (esNombre(n, p)) {
            dueno_->escribirCampo(nombre_, v);
            return true;
        }
    return false;
}

// QOdbc and QOdbc2: ODBC areas 1 and 2.
class ConsultaOdbcFS : public DatosFS {
public:
    ConsultaOdbcFS(std::shared_ptr<OdbcScript> odbc, int numero)
        : DatosFS(numero == 1 ? QStringLiteral("QOdbc") : QStringLiteral("QOdbc2")), odbc_(std::move(odbc)), numero_(numero) {}
    QString className() const override { return QStringLiteral("TQuery"); }

protected:
    OdbcScript::Area& a() { return odbc_->area(numero_); }
    bool activa() override { return a().abierta; }
    void abrir() override { odbc_->consultar(a()); }
    void cerrar() override { a().vaciar(); }
    bool eof() override { return a().cursor >= static_cast<int>(a().filas.size()); }
    bool bof() override { return a().cursor <= 0; }
    void mover(const QString& hacia) override
    {
        OdbcScript::Area& x = a();
        const int total = static_cast<int>(x.filas.size());
        if (esNombre(hacia, "FIRST")) x.cursor = 0;
        else if (esNombre(hacia, "NEXT")) x.cursor = std::min(x.cursor + 1, total);
        else if (esNombre(hacia, "PRIOR")) x.cursor = std::max(x.cursor - 1, 0);
        else x.cursor = std::max(total - 1, 0);
    }
    long long registros() override { return static_cast<long long>(a().filas.size()); }
    QStringList campos() override { return a().columnas; }
    Value leer(int campo) override
    {
        OdbcScript::Area& x = a();
        if (x.cursor >= static_cast<int>(x.filas.size()))
            return Value();
        return Value(x.filas[size_t(x.cursor)].value(campo));
    }
    bool propiedad(const QString& n, Value& out) override
    {
        if (esNombre(n, "SQL")) out = lineasDe(odbc_, &a().sql);
        else if (esNombre(n, "DATABASENAME")) out = Value(odbc_->alias);
        else return false;
        return true;
    }
    bool fijarPropiedad(const QString& n, const Value& v) override
    {
        if (!esNombre(n, "SQL"))
            return false;
        a().vaciar();
        a().sql = QStringList{v.toString()};
        return true;
    }
    bool metodo(const QString& n, std::vector<Value>& args, Value& out) override
    {
        if (!esNombre(n, "EXECSQL") || !args.empty())
            return false;
        a().vaciar();
        out = Value(odbc_->ejecutarSentencia(a().sql.join(QLatin1Char('\n'))));
        return true;
    }

private:
    std::shared_ptr<OdbcScript> odbc_;
    int numero_;
};

[[noreturn]] void negarRestringido()
{
    throw ScriptError(QStringLiteral("Función no permitida en modo restringido"));
}

// QConsultaDBF (and QConsulta, the same query of the report functions): a SELECT over the DBF
// tables of a folder.
class ConsultaDbfFS : public DatosFS {
public:
    ConsultaDbfFS(QString nombre, std::function<bool()> restringido) : DatosFS(std::move(nombre)), restringido_(std::move(restringido)) {}
    QString className() const override { return QStringLiteral("TQuery"); }

protected:
    ConsultaDbf& c() { return ConsultaDbfScript(); }
    bool activa() override { return c().abierta(); }
    void abrir() override
    {
        if (restringido_ && restringido_())
            negarRestringido();
        c().abrir(c().sql.join(QLatin1Char('\n')), c().carpeta);
    }
    void cerrar() override { c().cerrar(); }
    bool eof() override { return c().datos().eof(); }
    bool bof() override { return c().datos().bof(); }
    void mover(const QString& hacia) override
    {
        db::DataSet& ds = c().datos();
        if (esNombre(hacia, "FIRST")) ds.first();
        else if (esNombre(hacia, "NEXT")) ds.next();
        else if (esNombre(hacia, "PRIOR")) ds.prior();
        else ds.last();
    }
    long long registros() override { return c().datos().recordCount(); }
    QStringList campos() override
    {
        QStringList r;
        db::DataSet& ds = c().datos();
        for (int k = 0; k < ds.fieldCount(); ++k)
            r << ds.field(k).name().toUpper();
        return r;
    }
    Value leer(int campo) override
    {
        db::DataSet& ds = c().datos();
        if (ds.eof() && ds.isEmpty())
            return Value();
        return script::fromVariant(ds.field(campo).value());
    }
    bool propiedad(const QString& n, Value& out) override
    {
        if (esNombre(n, "SQL")) out = lineasFijas(&c().sql);
        else if (esNombre(n, "DATABASENAME")) out = Value(c().carpeta);
        else return false;
        return true;
    }
    bool fijarPropiedad(const QString& n, const Value& v) override
    {
        if (esNombre(n, "SQL")) {
            c().cerrar();
            c().sql = QStringList{v.toString()};
        } else if (esNombre(n, "DATABASENAME")) {
            c().cerrar();
            c().carpeta = v.toString();
        } else {
            return false;
        }
        return true;
    }

private:
    std::function<bool()> restringido_;
};

// Tabla: the DBF table of the KVR_DBF_ functions.
class TablaDbfFS : public DatosFS {
public:
    TablaDbfFS(std::shared_ptr<DbfScript> dbf, std::function<bool()> restringido)
        : DatosFS(QStringLiteral("Tabla")), dbf_(std::move(dbf)), restringido_(std::move(restringido)) {}
    QString className() const override { return QStringLiteral("TTable"); }

protected:
    TablaDbf& t() { return dbf_->tabla(); }
    bool activa() override { return t().abierta(); }
    void abrir() override
    {
        if (restringido_ && restringido_())
            negarRestringido();
        dbf_->abrirTabla();
    }
    void cerrar() override { t().cerrar(); }
    bool eof() override { return t().eof(); }
    bool bof() override { return t().posicion() <= 0; }
    void mover(const QString& hacia) override
    {
        if (esNombre(hacia, "FIRST")) t().primero();
        else if (esNombre(hacia, "NEXT")) t().siguiente();
        else if (esNombre(hacia, "PRIOR")) {
            const int p = t().posicion();
            t().primero();
            for (int i = 1; i < p; ++i)
                t().siguiente();
        } else {
            t().primero();
            for (int i = 1; i < t().registros(); ++i)
                t().siguiente();
        }
    }
    long long registros() override { return t().registros(); }
    QStringList campos() override
    {
        QStringList r;
        for (const TablaDbf::Campo& c : t().campos())
            r << c.nombre.toUpper();
        return r;
    }
    Value leer(int campo) override
    {
        if (t().eof())
            return Value();
        return Value(t().valor(t().campos()[size_t(campo)].nombre));
    }
    void escribir(const QString& campo, const Value& v) override
    {
        // the date fields take the script's own date text
        t().asignar(campo, v.type() == script::VType::Date ? script::dateToString(v.toDate()) : v.toString());
    }
    bool propiedad(const QString& n, Value& out) override
    {
        if (esNombre(n, "TABLENAME")) out = Value(dbf_->nombreTabla);
        else if (esNombre(n, "DATABASENAME")) out = Value(dbf_->carpetaTabla);
        else return false;
        return true;
    }
    bool fijarPropiedad(const QString& n, const Value& v) override
    {
        if (esNombre(n, "TABLENAME")) {
            t().cerrar();
            dbf_->nombreTabla = v.toString();
        } else if (esNombre(n, "DATABASENAME")) {
            t().cerrar();
            dbf_->carpetaTabla = v.toString();
        } else {
            return false;
        }
        return true;
    }
    bool metodo(const QString& n, std::vector<Value>& a, Value&) override
    {
        if (!a.empty())
            return false;
        if (esNombre(n, "INSERT") || esNombre(n, "APPEND")) t().insertar();
        else if (esNombre(n, "POST")) t().grabar();
        else if (esNombre(n, "EDIT")) exigirAbierta();  // a field assignment puts the record in edit
        else return false;
        return true;
    }

private:
    std::shared_ptr<DbfScript> dbf_;
    std::function<bool()> restringido_;
};

// Odbc: the ODBC database component (login prompt off).
class BaseOdbcFS : public script::Object {
public:
    explicit BaseOdbcFS(std::shared_ptr<OdbcScript> odbc) : odbc_(std::move(odbc)) {}
    QString className() const override { return QStringLiteral("TDatabase"); }

    bool getProperty(const QString& n, Value& out) override
    {
        if (esNombre(n, "ALIASNAME") || esNombre(n, "DATABASENAME")) out = Value(odbc_->alias);
        else if (esNombre(n, "CONNECTED")) out = Value(odbc_->conectada());
        else if (esNombre(n, "LOGINPROMPT")) out = Value(false);
        else if (esNombre(n, "PARAMS")) out = lineasDe(odbc_, &odbc_->parametros);
        else if (esNombre(n, "NAME")) out = Value(QStringLiteral("Odbc"));
        else return false;
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        if (esNombre(n, "ALIASNAME") || esNombre(n, "DATABASENAME")) {
            odbc_->cerrar();
            odbc_->alias = v.toString();
        } else if (esNombre(n, "CONNECTED")) {
            v.toBool() ? abrir() : odbc_->cerrar();
        } else if (esNombre(n, "LOGINPROMPT")) {
            // never asks: the login comes from Params
        } else {
            return false;
        }
        return true;
    }
    bool callMethod(const QString& n, std::vector<Value>& a, Value&) override
    {
        if (!a.empty())
            return false;
        if (esNombre(n, "OPEN")) abrir();
        else if (esNombre(n, "CLOSE")) odbc_->cerrar();
        else return false;
        return true;
    }

private:
    std::shared_ptr<OdbcScript> odbc_;

    void abrir()
    {
        const QString error = odbc_->abrirConexion();
        if (!error.isEmpty())
            throw ScriptError(error, QStringLiteral("EDatabaseError"));
    }
};

// ---------------------------------------------------------------- SMTP objects

class MensajeFS : public script::Object {
public:
    MensajeFS(std::shared_ptr<ComponentesFastScript> c) : c_(std::move(c)) {}
    QString className() const override { return QStringLiteral("TPostMessage"); }

    bool getProperty(const QString& n, Value& out) override
    {
        SmtpScript::Mensaje& m = c_->smtp.mensaje;
        if (esNombre(n, "FROMNAME")) out = Value(m.nombreRemitente);
        else if (esNombre(n, "FROMADDRESS")) out = Value(m.remitente);
        else if (esNombre(n, "REPLYTO")) out = Value(m.responderA);
        else if (esNombre(n, "SUBJECT")) out = Value(m.asunto);
        else if (esNombre(n, "TOADDRESS")) out = lineasDe(c_, &m.para);
        else if (esNombre(n, "TOCARBONCOPY")) out = lineasDe(c_, &m.copia);
        else if (esNombre(n, "TOBLINDCARBONCOPY")) out = lineasDe(c_, &m.copiaOculta);
        else if (esNombre(n, "ATTACHMENTS")) out = lineasDe(c_, &m.adjuntos);
        else if (esNombre(n, "BODY")) out = lineasDe(c_, &m.cuerpo);
        else return false;
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        SmtpScript::Mensaje& m = c_->smtp.mensaje;
        if (esNombre(n, "FROMNAME")) m.nombreRemitente = v.toString();
        else if (esNombre(n, "FROMADDRESS")) m.remitente = v.toString();
        else if (esNombre(n, "REPLYTO")) m.responderA = v.toString();
        else if (esNombre(n, "SUBJECT")) m.asunto = v.toString();
        else return false;
        return true;
    }

private:
    std::shared_ptr<ComponentesFastScript> c_;
};

class SmtpFS : public script::Object {
public:
    SmtpFS(std::shared_ptr<ComponentesFastScript> c) : c_(std::move(c)), mensaje_(std::make_shared<MensajeFS>(c_)) {}
    QString className() const override { return QStringLiteral("TNMSMTP"); }

    bool getProperty(const QString& n, Value& out) override
    {
        SmtpScript& s = c_->smtp;
        if (esNombre(n, "HOST")) out = Value(s.host);
        else if (esNombre(n, "PORT")) out = Value(s.puerto);
        else if (esNombre(n, "USERID")) out = Value(s.usuario);
        else if (esNombre(n, "CHARSET")) out = Value(s.juegoCaracteres);
        else if (esNombre(n, "SUBTYPE")) out = Value(s.subtipo);
        else if (esNombre(n, "ENCODETYPE")) out = Value(s.codificacion);
        else if (esNombre(n, "CLEARPARAMS")) out = Value(s.limpiarParametros);
        else if (esNombre(n, "TIMEOUT")) out = Value(s.tiempoEspera);
        else if (esNombre(n, "CONNECTED")) out = Value(s.conectado());
        else if (esNombre(n, "POSTMESSAGE")) out = Value::object(mensaje_);
        else if (esNombre(n, "NAME")) out = Value(QStringLiteral("NMSMTP"));
        else return false;
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        SmtpScript& s = c_->smtp;
        if (esNombre(n, "HOST")) s.host = v.toString();
        else if (esNombre(n, "PORT")) s.puerto = static_cast<int>(v.toInt());
        else if (esNombre(n, "USERID")) s.usuario = v.toString();
        else if (esNombre(n, "CHARSET")) s.juegoCaracteres = v.toString();
        else if (esNombre(n, "SUBTYPE")) s.subtipo = v.toString();
        else if (esNombre(n, "ENCODETYPE")) s.codificacion = v.toString();
        else if (esNombre(n, "CLEARPARAMS")) s.limpiarParametros = v.toBool();
        else if (esNombre(n, "TIMEOUT")) s.tiempoEspera = static_cast<int>(v.toInt());
        else return false;
        return true;
    }
    bool callMethod(const QString& n, std::vector<Value>& a, Value&) override
    {
        if (!a.empty())
            return false;
        if (esNombre(n, "CONNECT")) c_->smtp.conectar();
        else if (esNombre(n, "DISCONNECT")) c_->smtp.desconectar();
        else if (esNombre(n, "SENDMAIL")) c_->smtp.enviar();
        else if (esNombre(n, "CLEARPARAMETERS")) c_->smtp.mensaje = SmtpScript::Mensaje();
        else return false;
        return true;
    }

private:
    std::shared_ptr<ComponentesFastScript> c_;
    std::shared_ptr<MensajeFS> mensaje_;
};

// ---------------------------------------------------------------- designer, memo, the form

// Named values with fixed names: the report designer's defaults and its default font.
class PropiedadesFS : public script::Object {
public:
    PropiedadesFS(QString clase, std::vector<std::pair<QString, Value>> valores) : clase_(std::move(clase))
    {
        for (auto& [k, v] : valores)
            valores_.insert(k, v);
    }
    QString className() const override { return clase_; }
    bool getProperty(const QString& n, Value& out) override
    {
        auto it = valores_.constFind(n);
        if (it == valores_.constEnd())
            return false;
        out = it.value();
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        auto it = valores_.find(n);
        if (it == valores_.end() || it.value().type() == script::VType::Object)
            return false;
        it.value() = v;
        return true;
    }

private:
    QString clase_;
    QHash<QString, Value> valores_;
};

class MemoFS : public script::Object {
public:
    MemoFS(std::shared_ptr<ComponentesFastScript> c, QStringList* lineas, QString nombre)
        : c_(std::move(c)), lineas_(lineas), nombre_(std::move(nombre)) {}
    QString className() const override { return QStringLiteral("TMemo"); }
    bool getProperty(const QString& n, Value& out) override
    {
        if (esNombre(n, "LINES")) out = lineasDe(c_, lineas_);
        else if (esNombre(n, "TEXT")) out = Value(lineas_->join(QStringLiteral("\r\n")));
        else if (esNombre(n, "NAME")) out = Value(nombre_);
        else return false;
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        if (!esNombre(n, "TEXT"))
            return false;
        QString t = v.toString();
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        *lineas_ = t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
        return true;
    }
    bool callMethod(const QString& n, std::vector<Value>& a, Value&) override
    {
        if (!esNombre(n, "CLEAR") || !a.empty())
            return false;
        lineas_->clear();
        return true;
    }

private:
    std::shared_ptr<ComponentesFastScript> c_;
    QStringList* lineas_;
    QString nombre_;
};

class FastScriptFS : public script::Object {
public:
    explicit FastScriptFS(ComponentesFastScript& c) : c_(c) {}
    QString className() const override { return QStringLiteral("TFastScript"); }

    bool getProperty(const QString& n, Value& out) override
    {
        if (esNombre(n, "CAPTION")) {
            out = Value(c_.titulo);
            return true;
        }
        if (esNombre(n, "NAME")) {
            out = Value(QStringLiteral("FastScript"));
            return true;
        }
        auto it = componentes_.constFind(n);
        if (it == componentes_.constEnd()) {
            auto nuevo = crear(n);
            if (!nuevo)
                return false;
            it = componentes_.insert(n, nuevo);
        }
        out = Value::object(it.value());
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        if (!esNombre(n, "CAPTION"))
            return false;
        c_.titulo = v.toString();
        return true;
    }
    bool callMethod(const QString& n, std::vector<Value>& a, Value&) override
    {
        if (!a.empty() || !(esNombre(n, "SHOW") || esNombre(n, "SHOWMODAL")))
            return false;
        if (!c_.mostrar)
            throw ScriptError(QStringLiteral("No se puede mostrar la forma \"FastScript\": el programa corre sin pantalla"));
        c_.mostrar(esNombre(n, "SHOWMODAL"));
        return true;
    }

private:
    ComponentesFastScript& c_;
    QHash<QString, std::shared_ptr<script::Object>> componentes_;

    // The components keep the holder alive through a non-owning handle: the holder lives as long
    // as the library that made this object.
    std::shared_ptr<ComponentesFastScript> propio() { return std::shared_ptr<ComponentesFastScript>(std::shared_ptr<void>(), &c_); }

    std::shared_ptr<script::Object> crear(const QString& n)
    {
        if (esNombre(n, "QODBC")) return std::make_shared<ConsultaOdbcFS>(c_.odbc, 1);
        if (esNombre(n, "QODBC2")) return std::make_shared<ConsultaOdbcFS>(c_.odbc, 2);
        if (esNombre(n, "ODBC")) return std::make_shared<BaseOdbcFS>(c_.odbc);
        if (esNombre(n, "QCONSULTADBF")) return std::make_shared<ConsultaDbfFS>(QStringLiteral("QConsultaDBF"), c_.restringido);
        if (esNombre(n, "QCONSULTA")) return std::make_shared<ConsultaDbfFS>(QStringLiteral("QConsulta"), c_.restringido);
        if (esNombre(n, "TABLA")) return std::make_shared<TablaDbfFS>(c_.dbf, c_.restringido);
        if (esNombre(n, "NMSMTP")) return std::make_shared<SmtpFS>(propio());
        if (esNombre(n, "MEMO")) return std::make_shared<MemoFS>(propio(), &c_.memo, QStringLiteral("Memo"));
        if (esNombre(n, "STATUS")) return std::make_shared<MemoFS>(propio(), &c_.status, QStringLiteral("Status"));
        if (esNombre(n, "DESIGNER")) {
            auto fuente = std::make_shared<PropiedadesFS>(
                QStringLiteral("TFont"), std::vector<std::pair<QString, Value>>{{QStringLiteral("NAME"), Value(QStringLiteral("Arial"))},
                                                                                 {QStringLiteral("SIZE"), Value(10)}});
            return std::make_shared<PropiedadesFS>(
                QStringLiteral("TReportDesigner"),
                std::vector<std::pair<QString, Value>>{{QStringLiteral("DEFAULTSCRIPTLANGUAGE"), Value(QStringLiteral("PascalScript"))},
                                                       {QStringLiteral("DEFAULTPAPERSIZE"), Value(QStringLiteral("A4"))},
                                                       {QStringLiteral("DEFAULTORIENTATION"), Value(QStringLiteral("poPortrait"))},
                                                       {QStringLiteral("DEFAULTLEFTMARGIN"), Value(10)},
                                                       {QStringLiteral("DEFAULTRIGHTMARGIN"), Value(10)},
                                                       {QStringLiteral("DEFAULTTOPMARGIN"), Value(10)},
                                                       {QStringLiteral("DEFAULTBOTTOMMARGIN"), Value(10)},
                                                       {QStringLiteral("DEFAULTFONT"), Value::object(fuente)}});
        }
        return nullptr;
    }
};

} // namespace

ComponentesFastScript::ComponentesFastScript(std::shared_ptr<OdbcScript> o, std::shared_ptr<DbfScript> d, std::function<bool()> r)
    : odbc(std::move(o)), dbf(std::move(d)), restringido(std::move(r))
{
    smtp.aviso = [this](const QString& texto) { titulo = texto; };
}

std::shared_ptr<script::Object> ComponentesFastScript::objeto()
{
    if (!objeto_)
        objeto_ = std::make_shared<FastScriptFS>(*this);
    return objeto_;
}

} // namespace services
