#include "services/U_FuncionesScriptDbf.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace services {

using script::ScriptError;
using script::Value;

namespace {

[[noreturn]] void errorDbf(const QString& texto) { throw ScriptError(texto, QStringLiteral("EInOutError")); }

quint32 leer32(const QByteArray& b, int i)
{
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16 | quint32(quint8(b[i + 3])) << 24;
}

quint16 leer16(const QByteArray& b, int i) { return quint16(quint8(b[i]) | quint8(b[i + 1]) << 8); }

void poner32(QByteArray& b, int i, quint32 v)
{
    for (int k = 0; k < 4; ++k)
        b[i + k] = char((v >> (8 * k)) & 0xFF);
}

} // namespace

void TablaDbf::abrir(const QString& ruta)
{
    cerrar();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        errorDbf(QStringLiteral("No se puede abrir la tabla %1").arg(ruta));
    const QByteArray datos = f.readAll();
    if (datos.size() < 33)
        errorDbf(QStringLiteral("%1 no es una tabla DBF").arg(ruta));
    const quint32 cantidad = leer32(datos, 4);
    const int largoCabecera = leer16(datos, 8);
    const int largoRegistro = leer16(datos, 10);
    if (largoCabecera < 33 || largoCabecera > datos.size() || largoRegistro < 1
        || qint64(largoCabecera) + qint64(cantidad) * largoRegistro > datos.size())
        errorDbf(QStringLiteral("%1 no es una tabla DBF").arg(ruta));
    std::vector<Campo> campos;
    int desplazamiento = 0;
    for (int i = 32; i + 32 <= largoCabecera && datos[i] != '\x0D'; i += 32) {
        Campo c;
        c.nombre = QString::fromLatin1(datos.mid(i, 11).constData()).trimmed();
        c.tipo = datos[i + 11];
        c.largo = quint8(datos[i + 16]);
        c.decimales = quint8(datos[i + 17]);
        c.desplazamiento = desplazamiento;
        desplazamiento += c.largo;
        campos.push_back(c);
    }
    if (campos.empty() || desplazamiento + 1 != largoRegistro)
        errorDbf(QStringLiteral("%1 no es una tabla DBF").arg(ruta));
    cabecera_ = datos.left(largoCabecera);
    campos_ = std::move(campos);
    largoRegistro_ = largoRegistro;
    for (quint32 r = 0; r < cantidad; ++r)
        registros_.push_back(datos.mid(largoCabecera + int(r) * largoRegistro, largoRegistro));
    ruta_ = ruta;
    cursor_ = 0;
}

void TablaDbf::cerrar()
{
    ruta_.clear();
    cabecera_.clear();
    campos_.clear();
    registros_.clear();
    cursor_ = 0;
    editando_ = false;
}

QString TablaDbf::valor(const QString& nombre) const
{
    if (!abierta())
        errorDbf(QStringLiteral("La tabla DBF no está abierta"));
    if (eof())
        errorDbf(QStringLiteral("No hay un registro actual en la tabla DBF"));
    for (int k = 0; k < static_cast<int>(campos_.size()); ++k) {
        const Campo& c = campos_[size_t(k)];
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) != 0)
            continue;
        const QString texto = QString::fromLatin1(crudo(cursor_, k)).trimmed();
        if (c.tipo == 'D') {
            const QDate d = QDate::fromString(texto, QStringLiteral("yyyyMMdd"));
            return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        }
        return texto;
    }
    errorDbf(QStringLiteral("La tabla DBF no tiene el campo %1").arg(nombre));
}

void TablaDbf::siguiente()
{
    if (cursor_ < static_cast<int>(registros_.size()))
        ++cursor_;
}

void TablaDbf::insertar()
{
    if (!abierta())
        errorDbf(QStringLiteral("La tabla DBF no está abierta"));
    registros_.push_back(QByteArray(largoRegistro_, ' '));
    cursor_ = static_cast<int>(registros_.size()) - 1;
    editando_ = true;
}

void TablaDbf::asignar(const QString& nombre, const QString& valor)
{
    if (!abierta())
        errorDbf(QStringLiteral("La tabla DBF no está abierta"));
    if (eof())
        errorDbf(QStringLiteral("No hay un registro actual en la tabla DBF"));
    const Campo* c = nullptr;
    for (const Campo& x : campos_)
        if (x.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            c = &x;
    if (!c)
        errorDbf(QStringLiteral("La tabla DBF no tiene el campo %1").arg(nombre));
    QByteArray texto;
    switch (c->tipo) {
    case 'N':
    case 'F': {
        bool ok = false;
        const double v = valor.trimmed().isEmpty() ? 0 : valor.trimmed().toDouble(&ok);
        if (!valor.trimmed().isEmpty() && !ok)
            errorDbf(QStringLiteral("'%1' no es un número para el campo %2").arg(valor, c->nombre));
        texto = QByteArray::number(v, 'f', c->decimales).rightJustified(c->largo, ' ');
        break;
    }
    case 'D': {
        const QDate d = QDate::fromString(valor.trimmed(), QStringLiteral("d/M/yyyy"));
        if (!valor.trimmed().isEmpty() && !d.isValid())
            errorDbf(QStringLiteral("'%1' no es una fecha para el campo %2").arg(valor, c->nombre));
        texto = d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray(8, ' ');
        break;
    }
    case 'L': {
        const QString v = valor.trimmed().toUpper();
        texto = v.startsWith(QLatin1Char('T')) || v.startsWith(QLatin1Char('S')) || v == QLatin1String("1") ? "T" : "F";
        break;
    }
    default: texto = valor.toLatin1().leftJustified(c->largo, ' ');
    }
    if (texto.size() > c->largo)
        errorDbf(QStringLiteral("El valor '%1' no cabe en el campo %2").arg(valor, c->nombre));
    registros_[size_t(cursor_)].replace(1 + c->desplazamiento, c->largo, texto);
    editando_ = true;
}

void TablaDbf::grabar()
{
    if (!abierta())
        errorDbf(QStringLiteral("La tabla DBF no está abierta"));
    if (!editando_)
        errorDbf(QStringLiteral("La tabla DBF no está en edición"));
    QByteArray cabecera = cabecera_;
    const QDate hoy = QDate::currentDate();
    cabecera[1] = char(hoy.year() - 1900);
    cabecera[2] = char(hoy.month());
    cabecera[3] = char(hoy.day());
    poner32(cabecera, 4, quint32(registros_.size()));
    QSaveFile f(ruta_);
    if (!f.open(QIODevice::WriteOnly))
        errorDbf(QStringLiteral("No se puede escribir la tabla %1").arg(ruta_));
    f.write(cabecera);
    for (const QByteArray& r : registros_)
        f.write(r);
    f.write("\x1A", 1);
    if (!f.commit())
        errorDbf(QStringLiteral("No se puede escribir la tabla %1").arg(ruta_));
    cabecera_ = cabecera;
    editando_ = false;
}

void DbfScript::registrar(script::Interpreter& in)
{
    auto h = [this](const QString& n, std::vector<Value>& a) { return ejecutar(n, a); };
    for (const char* d : {"procedure KVR_DBF_Tabla(vnombre, vruta: String)", "function KVR_DBF_Eof(): Boolean",
                          "procedure KVR_DBF_AsignaCampo(vnombre, vruta: String)", "procedure KVR_DBF_Next()",
                          "procedure KVR_DBF_Insert()", "procedure KVR_DBF_Post()", "procedure KVR_DBF_First()",
                          "procedure KVR_DBF_Cerrar()"})
        in.addFunction(QLatin1String(d), h);
    RegistrarConsultaDbf(in);
}

void DbfScript::abrirTabla()
{
    QString ruta = QDir(carpetaTabla).filePath(nombreTabla);
    if (!QFileInfo::exists(ruta) && QFileInfo(ruta).suffix().isEmpty())
        ruta += QStringLiteral(".dbf");
    tabla_.abrir(ruta);
}

Value DbfScript::ejecutar(const QString& n, std::vector<Value>& a)
{
    if (n == QLatin1String("KVR_DBF_TABLA")) {
        tabla_.cerrar();
        nombreTabla = a[0].toString();
        carpetaTabla = a[1].toString();
        abrirTabla();
        return Value();
    }
    if (n == QLatin1String("KVR_DBF_CERRAR")) {
        tabla_.cerrar();
        return Value();
    }
    if (!tabla_.abierta())
        errorDbf(QStringLiteral("La tabla DBF no está abierta"));
    if (n == QLatin1String("KVR_DBF_EOF")) return Value(tabla_.eof());
    if (n == QLatin1String("KVR_DBF_NEXT")) tabla_.siguiente();
    else if (n == QLatin1String("KVR_DBF_FIRST")) tabla_.primero();
    else if (n == QLatin1String("KVR_DBF_INSERT")) tabla_.insertar();
    else if (n == QLatin1String("KVR_DBF_POST")) tabla_.grabar();
    else if (n == QLatin1String("KVR_DBF_ASIGNACAMPO")) tabla_.asignar(a[0].toString(), a[1].toString());
    return Value();
}

} // namespace services
