#include "masters/Terceros.h"

#include "services/U_DatosC.h"

#include "db/Query.h"

#include <QRegularExpression>

namespace terceros {

QString EtiquetaBusqueda(CampoTercero c)
{
    switch (c) {
    case CampoTercero::Codigo: return QStringLiteral("CODIGO");
    case CampoTercero::Nit: return QStringLiteral("NITTRI");
    case CampoTercero::Nombre: return QStringLiteral("NOMBRE");
    case CampoTercero::Zona: return QStringLiteral("ZONA");
    case CampoTercero::Direccion: return QStringLiteral("DIRECC1");
    case CampoTercero::NitCodigo: return QStringLiteral("CODIGO");
    case CampoTercero::Clasificacion: return QStringLiteral("CLASIFICACION");
    case CampoTercero::ZonaRuta: return QStringLiteral("ZONA:CONSRUTA");
    }
    return QString();
}

QString CamposOrden(CampoTercero c)
{
    switch (c) {
    case CampoTercero::Codigo:
    case CampoTercero::NitCodigo: return QStringLiteral("NIT");
    case CampoTercero::Nit: return QStringLiteral("NITTRI");
    case CampoTercero::Nombre: return QStringLiteral("NOMBRE");
    case CampoTercero::Zona: return QStringLiteral("ZONA1");
    case CampoTercero::Direccion: return QStringLiteral("DIRECC1");
    case CampoTercero::Clasificacion: return QStringLiteral("CLASIFICAID");
    case CampoTercero::ZonaRuta: return QStringLiteral("ZONA1;CONSRUTA");
    }
    return QStringLiteral("NOMBRE");
}

Ciudades CiudadesPermitidas(const QString& ajuste)
{
    Ciudades r;
    QString texto = ajuste.trimmed();
    if (texto.isEmpty())
        return r;
    static const QRegularExpression inicioY(QStringLiteral("^AND\\s+"), QRegularExpression::CaseInsensitiveOption);
    texto.remove(inicioY);
    static const QRegularExpression separador(QStringLiteral("\\s+OR\\s+"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression termino(QStringLiteral("^(?:[A-Z_][A-Z0-9_]*\\.)?CIUDANEID\\s*=\\s*(\\d{1,18})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Outer parentheses around the whole condition and around each term are allowed.
    const auto sinParentesis = [](QString t) {
        t = t.trimmed();
        while (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')))
            t = t.mid(1, t.size() - 2).trimmed();
        return t;
    };
    QList<long long> ids;
    for (const QString& parte : sinParentesis(texto).split(separador)) {
        const QRegularExpressionMatch m = termino.match(sinParentesis(parte));
        if (!m.hasMatch()) {
            r.legible = false;
            return r;
        }
        ids << m.captured(1).toLongLong();
    }
    r.ids = ids;
    return r;
}

namespace {

QString condicionTexto(const QString& expresion, const QString& parametro, const QString& texto,
                       QList<QPair<QString, QVariant>>& params)
{
    // Without a wildcard the prefix search lets the index serve.
    if (texto.contains(QLatin1Char('%'))) {
        params.append({parametro, texto + QLatin1Char('%')});
        return expresion + QStringLiteral(" LIKE :") + parametro;
    }
    params.append({parametro, texto});
    return expresion + QStringLiteral(" STARTING WITH :") + parametro;
}

} // namespace

Consulta ConsultaBusqueda(CampoTercero campo, const QString& texto, const Ciudades& ciudades, bool soloActivos)
{
    Consulta c;
    if (!ciudades.legible) {
        c.error = QStringLiteral("No se pudo leer la restricción de ciudades permitidas del usuario. No se buscó ningún "
                                 "tercero.");
        return c;
    }
    QString select = QStringLiteral("SELECT t.*");
    QString from = QStringLiteral(" FROM TERCEROS t");
    QString orden;
    QString expresion;
    switch (campo) {
    case CampoTercero::Codigo:
    case CampoTercero::NitCodigo: expresion = QStringLiteral("t.NIT"); orden = QStringLiteral("t.NIT"); break;
    case CampoTercero::Nit: expresion = QStringLiteral("t.NITTRI"); orden = expresion; break;
    case CampoTercero::Nombre: expresion = QStringLiteral("t.NOMBRE"); orden = expresion; break;
    case CampoTercero::Direccion: expresion = QStringLiteral("t.DIRECC1"); orden = expresion; break;
    case CampoTercero::Zona:
        from += QStringLiteral(" JOIN ZONAS z ON t.ZONA1 = z.ZONAID");
        expresion = QStringLiteral("z.CODIGO");
        orden = QStringLiteral("t.ZONA1");
        break;
    case CampoTercero::ZonaRuta:
        select += QStringLiteral(", z.CODIGO || t.CONSRUTA AS ZONACONSEC");
        from += QStringLiteral(" JOIN ZONAS z ON t.ZONA1 = z.ZONAID");
        expresion = QStringLiteral("z.CODIGO || t.CONSRUTA");
        orden = QStringLiteral("z.CODIGO, t.CONSRUTA");
        break;
    case CampoTercero::Clasificacion:
        from += QStringLiteral(" JOIN CLASIFICA c ON t.CLASIFICAID = c.CLASIFICAID");
        expresion = QStringLiteral("c.NOMBRE");
        orden = QStringLiteral("t.CLASIFICAID");
        break;
    }
    QStringList condiciones;
    if (texto != QLatin1String("*")) {
        if (campo == CampoTercero::NitCodigo)
            condiciones << QLatin1Char('(') + condicionTexto(QStringLiteral("t.NITTRI"), QStringLiteral("TEXTO1"), texto, c.parametros) +
                               QStringLiteral(" OR ") + condicionTexto(expresion, QStringLiteral("TEXTO"), texto, c.parametros) +
                               QLatin1Char(')');
        else
            condiciones << condicionTexto(expresion, QStringLiteral("TEXTO"), texto, c.parametros);
    }
    if (ciudades.ids) {
        if (ciudades.ids->isEmpty()) {
            condiciones << QStringLiteral("1 = 0");
        } else {
            QStringList marcas;
            for (int i = 0; i < ciudades.ids->size(); ++i) {
                marcas << QStringLiteral(":CIUDAD%1").arg(i);
                c.parametros.append({QStringLiteral("CIUDAD%1").arg(i), ciudades.ids->at(i)});
            }
            condiciones << QStringLiteral("t.CIUDANEID IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
        }
    }
    if (soloActivos)
        condiciones << QStringLiteral("COALESCE(t.INACTIVO, 'N') <> 'S'");
    c.sql = select + from + (condiciones.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "))) +
            QStringLiteral(" ORDER BY ") + orden;
    return c;
}

Consulta ConsultaTipo(const QStringList& columnas, const QString& camposOrden)
{
    static const QStringList permitidas = {QStringLiteral("CLIENTE"), QStringLiteral("COBRA"), QStringLiteral("PROVEED"),
                                           QStringLiteral("VENDED"),  QStringLiteral("EMPLEADO"), QStringLiteral("FIADOR"),
                                           QStringLiteral("TOMADOR"), QStringLiteral("CONDUCTOR"),
                                           QStringLiteral("PROPIETARIO"), QStringLiteral("OTRO")};
    static const QStringList ordenes = {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE"),
                                        QStringLiteral("ZONA1"), QStringLiteral("DIRECC1"), QStringLiteral("CLASIFICAID"),
                                        QStringLiteral("CONSRUTA")};
    Consulta c;
    QStringList condiciones;
    for (const QString& col : columnas)
        if (permitidas.contains(col))
            condiciones << col + QStringLiteral(" = 'S'");
    QStringList orden;
    for (const QString& o : camposOrden.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (ordenes.contains(o))
            orden << o;
    if (orden.isEmpty())
        orden << QStringLiteral("NOMBRE");
    c.sql = QStringLiteral("SELECT * FROM TERCEROS") +
            (condiciones.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "))) +
            QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));
    return c;
}

int ConTar(const QString& texto, const QString& caracter)
{
    return caracter.isEmpty() ? 0 : int(texto.count(caracter));
}

PartesNombre DividirNombre(const QString& nombre, bool apellidosPrimero)
{
    PartesNombre p;
    const int n = ConTar(nombre, QStringLiteral(" "));
    const QStringList w = nombre.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    const auto palabra = [&w](int k) { return k - 1 < w.size() ? w.at(k - 1) : QString(); };
    QString* primero1 = apellidosPrimero ? &p.apellido1 : &p.nombre1;
    QString* primero2 = apellidosPrimero ? &p.apellido2 : &p.nombre2;
    QString* segundo1 = apellidosPrimero ? &p.nombre1 : &p.apellido1;
    QString* segundo2 = apellidosPrimero ? &p.nombre2 : &p.apellido2;
    if (n == 0) {
        *primero1 = nombre;
    } else if (n == 1) {
        *primero1 = palabra(1);
        *segundo1 = palabra(2);
    } else if (n == 2) {
        *primero1 = palabra(1);
        *primero2 = palabra(2);
        *segundo1 = palabra(3);
    } else {
        *primero1 = palabra(1);
        *primero2 = palabra(2);
        *segundo1 = palabra(3);
        *segundo2 = palabra(4);
    }
    return p;
}

namespace {

const char* const kColumnasExtension[] = {
    "VENDEDOR1", "VENDEDOR2", "COBRADOR1", "CONDUCTOR", "FIADOR1", "FIADOR2", "EMPRESA", "LICENCIA", "CATEGORIA",
    "NROCARNET", "VENCIMIENT", "SUSPENDIDO", "FUENTESALTERNAS", "RUTAFOTO", "RUTAFIRMA", "FECSUSPEND", "FECDESCONEC",
    "FECCOMPASEO", "FECHAINS", "PLAZOPP1", "PORCPP1", "PLAZOPP2", "PORCPP2", "PLAZOPP3", "PORCPP3", "SUELDO", "APORTE",
    "TORRE", "ANTENA", "PORCANTI", "SMERID", "REGIMEN", "NOMPERSONAL", "NOMFAMILIAR", "NOMCOMERCIAL", "TELPERSONAL",
    "TELFAMILIAR", "TELCOMERCIAL", "VIVIENDAPROPIA", "DECLARARENTA", "NUMPERCARGO", "PROFESION", "CARGO",
    "INGMENSUALES", "EGRMENSUALES", "OTROING", "OTROINGVALOR", "MESIF", "ANOIF", "OPERAMONEDAEXT", "POSEEMONEDAEXT",
    "CUALESMONEDA", "BANCO_SARLAFT", "NUMCUENTA", "MONEDA", "VAPORTE", "URL", "USUARIO", "CLAVE", "DIRIP", "DIRMAC",
    "DESCRIPEQ", "LISTAVALART", "CUOTAMOD", "OBSERVCAR", "MAXPLAZO", "PORCOMIVEN", "REGSIMPLIF", "AUTORRETEN",
    "TEREXENTO", "GRANCONTRI", "CREDFISCAL", "DEPECONOMICO", "DESCRIPRENTA", "CLIENTETIPO"};
const char* const kColumnasMercadeo[] = {"NOMCONYU", "NOMHIJO1", "NOMHIJO2", "NOMHIJO3", "ESTCIVIL", "SEXOTER",
                                         "SEXOCONYU", "SEXOHIJO1", "SEXOHIJO2", "SEXOHIJO3", "FECNACCON", "FECNACH1",
                                         "FECNACH2", "FECNACH3"};

// Coded fields: alias, table, key, code column, name column, the referring column.
struct Enlace {
    const char* alias;
    const char* tabla;
    const char* llave;
    const char* codigo;
    const char* nombre;
    const char* referencia;
};
const Enlace kEnlaces[] = {
    {"V1", "TERCEROS", "TERID", "NIT", "NOMBRE", "X.VENDEDOR1"},
    {"V2", "TERCEROS", "TERID", "NIT", "NOMBRE", "X.VENDEDOR2"},
    {"CB", "TERCEROS", "TERID", "NIT", "NOMBRE", "X.COBRADOR1"},
    {"F1", "TERCEROS", "TERID", "NIT", "NOMBRE", "X.FIADOR1"},
    {"F2", "TERCEROS", "TERID", "NIT", "NOMBRE", "X.FIADOR2"},
    {"EM", "TERCEROS", "TERID", "NIT", "NOMBRE", "X.EMPRESA"},
    {"CD", "TERCEROS", "TERID", "NIT", "NOMBRE", "X.CONDUCTOR"},
    {"RP1", "TERCEROS", "TERID", "NIT", "NOMBRE", "X.REFPERSONAL1"},
    {"RP2", "TERCEROS", "TERID", "NIT", "NOMBRE", "X.REFPERSONAL2"},
    {"RE1", "TERCEROS", "TERID", "NIT", "NOMBRE", "X.REFEMPRESARIAL1"},
    {"RE2", "TERCEROS", "TERID", "NIT", "NOMBRE", "X.REFEMPRESARIAL2"},
    {"C2", "CLASIFICA", "CLASIFICAID", "CODIGO", "NOMBRE", "X.CLASIFICAID"},
    {"BC", "BANCO", "BCOID", "CODIGO", "NOMBRE", "X.BCOID"},
    {"CS", "CIUDANE", "CIUDANEID", "CODIGO", "NOMBRE", "X.CIUDANEID2"},
    {"PA", "PAIS", "PAISID", "CODIGO", "NOMBRE", "X.PAISID"},
    {"SM", "SMERCADO", "SMERID", "CODIGO", "NOMBRE", "X.SMERID"},
    {"CP", "CIUDANE", "CIUDANEID", "CODIGO", "NOMBRE", "X.CIUDANEIDPER"},
    {"CF", "CIUDANE", "CIUDANEID", "CODIGO", "NOMBRE", "X.CIUDANEIDFAMI"},
    {"CC", "CIUDANE", "CIUDANEID", "CODIGO", "NOMBRE", "X.CIUDANEIDCOMER"},
    {"Z1", "ZONAS", "ZONAID", "CODIGO", "NOMBRE", "T.ZONA1"},
    {"Z2", "ZONAS", "ZONAID", "CODIGO", "NOMBRE", "T.ZONA2"},
    {"EB", "EMPCOMUNICA", "EMPCOMUNICAID", "CODIGO", "NOMBRE", "T.EMPBEEPER"},
    {"EC", "EMPCOMUNICA", "EMPCOMUNICAID", "CODIGO", "NOMBRE", "T.EMPCELULAR"},
    {"C1", "CLASIFICA", "CLASIFICAID", "CODIGO", "NOMBRE", "T.CLASIFICAID"},
    {"BA", "BARRIOIN", "BARRIOINID", "CODIGO", "NOMBRE", "T.BARRIOINID"},
    {"CI", "CIUDANE", "CIUDANEID", "CODIGO", "NOMBRE", "T.CIUDANEID"},
    {"CL", "CIUDANE", "CIUDANEID", "CODIGO", "NOMBRE", "T.CIUDANEID1"},
    {"CE", "CIUDANE", "CIUDANEID", "CODIGO", "NOMBRE", "T.CIUDADEXP"},
    {"AC", "ACTCOMER", "ACTCOMERID", "CODIGO", "DESCRIP", "T.ACTCOMERID"},
    {"OC", "OCUPACION", "OCUPID", "CODIGO", "DESCRIPCION", "T.OCUPID"},
    {"RU", "RUTAS", "RUTASID", "CODIGO", "NOMBRE", "T.RUTASID"},
    {"MO", "MOTIVODEV", "MOTIVODEVID", "CODIGO", "DESCRIPCION", "T.MOTIVODEVID"},
    // The accounting tab and the price lists.
    {"P0", "PLANCUENTAS", "PUCID", "CODIGO", "NOMBRE", "T.CTACLI"},
    {"P1", "PLANCUENTAS", "PUCID", "CODIGO", "NOMBRE", "T.CTARETCLI"},
    {"P2", "PLANCUENTAS", "PUCID", "CODIGO", "NOMBRE", "T.CTARETSCLI"},
    {"P3", "PLANCUENTAS", "PUCID", "CODIGO", "NOMBRE", "T.CTACLASDEUDOR"},
    {"P4", "PLANCUENTAS", "PUCID", "CODIGO", "NOMBRE", "T.CTACLASDEUDORSUB"},
    {"P5", "PLANCUENTAS", "PUCID", "CODIGO", "NOMBRE", "T.CTAPRO"},
    {"P6", "PLANCUENTAS", "PUCID", "CODIGO", "NOMBRE", "T.CTARETPRO"},
    {"P7", "PLANCUENTAS", "PUCID", "CODIGO", "NOMBRE", "T.CTARETSPRO"},
    {"P8", "PLANCUENTAS", "PUCID", "CODIGO", "NOMBRE", "T.CTACLASACREEDOR"},
    {"IC", "TIPOICA2", "TIPOICA2ID", "CODICA", "ACTIVIDAD", "T.PORCRICAC"},
    {"IV", "TIPOICA2", "TIPOICA2ID", "CODICA", "ACTIVIDAD", "T.PORCRICAV"},
    {"TC", "TIPOCREE", "TIPOCREEID", "CODCREE", "ACTIVIDAD", "T.TIPOCREEC"},
    {"TV", "TIPOCREE", "TIPOCREEID", "CODCREE", "ACTIVIDAD", "T.TIPOCREEV"},
    {"LV", "LISTAPRECIO", "LISTAPRECIOID", "CODIGO", "DESCRIPCION", "T.LISTAPRECIOID"},
    {"LC", "LISTAPRECIO", "LISTAPRECIOID", "CODIGO", "DESCRIPCION", "T.LISTAPRECIOINV"},
};

// Columns of the statement, in order, with the key each one is given in the result.
struct Sentencia {
    QString sql;
    QStringList claves;
};

bool columnaExiste(db::Database& bd, const char* tabla, const char* columna)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND "
                            "RDB$FIELD_NAME = :C"));
    q.setParam(QStringLiteral("T"), QString::fromLatin1(tabla));
    q.setParam(QStringLiteral("C"), QString::fromLatin1(columna));
    q.open();
    return q.field(0).asInteger() > 0;
}

Sentencia construir(db::Database& bd)
{
    Sentencia s;
    QStringList columnas = {QStringLiteral("X.TERID"), QStringLiteral("M.TERID")};
    s.claves = {QStringLiteral("X.EXISTE"), QStringLiteral("M.EXISTE")};
    for (const char* c : kColumnasExtension) {
        columnas << QStringLiteral("X.") + QString::fromLatin1(c);
        s.claves << QStringLiteral("X.") + QString::fromLatin1(c);
    }
    for (const char* c : kColumnasMercadeo) {
        columnas << QStringLiteral("M.") + QString::fromLatin1(c);
        s.claves << QStringLiteral("M.") + QString::fromLatin1(c);
    }
    QString from = QStringLiteral(" FROM TERCEROS T LEFT JOIN TERCEROSSELF X ON X.TERID = T.TERID "
                                  "LEFT JOIN TERMERCADEO M ON M.TERID = T.TERID");
    for (const Enlace& e : kEnlaces) {
        const QString referencia = QString::fromLatin1(e.referencia);
        // A column an older company database lacks is left out rather than failing the display.
        if (referencia.startsWith(QLatin1String("T.")) && !columnaExiste(bd, "TERCEROS", e.referencia + 2))
            continue;
        const QString a = QString::fromLatin1(e.alias);
        from += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = %4")
                    .arg(QString::fromLatin1(e.tabla), a, QString::fromLatin1(e.llave), referencia);
        columnas << a + QLatin1Char('.') + QString::fromLatin1(e.codigo) << a + QLatin1Char('.') + QString::fromLatin1(e.nombre);
        s.claves << a + QStringLiteral(".CODIGO") << a + QStringLiteral(".NOMBRE");
    }
    s.sql = QStringLiteral("SELECT ") + columnas.join(QLatin1Char(',')) + from + QStringLiteral(" WHERE T.TERID = :TERID");
    return s;
}

} // namespace

QString SentenciaTercero()
{
    return construir(DatosC().BDActual).sql;
}

LectorTercero::LectorTercero(db::Database& bd) : q_(std::make_unique<db::Query>(&bd))
{
    Sentencia s = construir(bd);
    claves_ = s.claves;
    q_->setSql(s.sql);
}

LectorTercero::~LectorTercero() = default;

bool LectorTercero::LeerFila(long long terid)
{
    db::Query& q = *q_;
    q.close();
    q.setParam(QStringLiteral("TERID"), terid);
    q.open();
    fila_.clear();
    if (q.eof()) {
        q.close();
        return false;
    }
    fila_.resize(claves_.size());
    if (usados_.empty()) {
        for (int i = 0; i < claves_.size(); ++i)
            fila_[i] = q.field(i).value();
    } else {
        for (int i : usados_)
            fila_[i] = q.field(i).value();
    }
    // Whether the extension and marketing rows exist.
    fila_[0] = !q.field(0).isNull();
    fila_[1] = !q.field(1).isNull();
    q.close();
    return true;
}

void LectorTercero::SoloColumnas(const QStringList& claves)
{
    usados_.clear();
    for (const QString& c : claves) {
        const int i = Indice(c);
        if (i > 1)
            usados_.push_back(i);
    }
}

const QVariant& LectorTercero::Valor(int indice) const
{
    static const QVariant nulo;
    return indice >= 0 && indice < fila_.size() ? fila_.at(indice) : nulo;
}

QHash<QString, QVariant> LectorTercero::Leer(long long terid)
{
    QHash<QString, QVariant> r;
    db::Query& q = *q_;
    q.close();
    q.setParam(QStringLiteral("TERID"), terid);
    q.open();
    if (q.eof()) {
        q.close();
        return r;
    }
    r.reserve(claves_.size());
    for (int i = 0; i < claves_.size(); ++i)
        r.insert(claves_[i], q.field(i).value());
    r[QStringLiteral("X.EXISTE")] = !q.field(0).isNull();
    r[QStringLiteral("M.EXISTE")] = !q.field(1).isNull();
    q.close();
    return r;
}

QHash<QString, QVariant> LeerTercero(long long terid)
{
    LectorTercero l(DatosC().BDActual);
    return l.Leer(terid);
}

} // namespace terceros
