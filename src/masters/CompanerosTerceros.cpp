#include "masters/CompanerosTerceros.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <cstddef>

namespace companeros {

namespace {

db::Database& bdComp()
{
    return DatosC().BDActual;
}

QVariant leerUnoComp(const QString& sql, const QVariantList& params)
{
    db::Query q(&bdComp());
    q.setSql(sql);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), params[i]);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

bool tieneExtensionComp(long long terid)
{
    return leerUnoComp(QStringLiteral("SELECT COUNT(*) FROM TERCEROSSELF WHERE TERID = :P0"), {terid}).toLongLong() > 0;
}

const char* const kColumnasPresupuesto[12] = {"PREENE", "PREFEB", "PREMAR", "PREABR", "PREMAY", "PREJUN",
                                              "PREJUL", "PREAGO", "PRESEP", "PREOCT", "PRENOV", "PREDIC"};

// "1234567.5" as "1,234,567.50" whatever the workstation's locale.
QString milesComp(double v)
{
    QLocale c(QLocale::English, QLocale::UnitedStates);
    return c.toString(v, 'f', 2);
}

// Hands each of the columns of a third party's extension row, in order, to `porCampo`; nothing
// when the third party has no such row.
template <std::size_t N, class PorCampo>
void leerExtensionComp(long long terid, const char* const (&columnas)[N], PorCampo porCampo)
{
    QStringList cols;
    for (const char* c : columnas)
        cols << QStringLiteral("s.") + QLatin1String(c);
    db::Query q(&bdComp());
    q.setSql(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM TERCEROSSELF s JOIN TERCEROS t ON t.TERID = s.TERID WHERE s.TERID = :T"));
    q.setParam(QStringLiteral("T"), terid);
    q.open();
    if (!q.eof())
        for (int i = 0; i < int(N); ++i)
            porCampo(i, q.field(i));
}

} // namespace

// ------------------------------------------------------------------ branches

int ProponerSede(long long terid)
{
    const QVariant v = leerUnoComp(QStringLiteral("SELECT MAX(SEDE) FROM DETERSUC WHERE TERID = :P0"), {terid});
    return (v.isNull() ? 0 : v.toInt()) + 1;
}

// ------------------------------------------------------------------ sales budget

std::array<double, 12> LeerPresupuesto(long long terid)
{
    std::array<double, 12> r{};
    leerExtensionComp(terid, kColumnasPresupuesto, [&r](int i, const db::Field& f) { r[i] = f.isNull() ? 0.0 : f.asFloat(); });
    return r;
}

namespace {
const char* const kEjecutadoBase =
    "SELECT k.PERIODO, SUM((COALESCE(d.PRECIOBASE, 0) + COALESCE(d.DAJUSTEBASE, 0)) * COALESCE(d.CANLISTA, 0) * "
    "CASE WHEN k.CODCOMP = 'DV' THEN -1 ELSE 1 END) FROM DEKARDEX d JOIN KARDEX k ON k.KARDEXID = d.KARDEXID "
    "WHERE k.VENDEDOR = :T AND k.FECASENTAD IS NOT NULL AND k.CODCOMP IN ('FV', 'DV')";
}

std::array<double, 12> EjecutadoVendedor(long long terid)
{
    std::array<double, 12> r{};
    db::Query q(&bdComp());
    q.setSql(QLatin1String(kEjecutadoBase) + QStringLiteral(" GROUP BY k.PERIODO"));
    q.setParam(QStringLiteral("T"), terid);
    q.open();
    for (; !q.eof(); q.next()) {
        bool ok = false;
        const int mes = q.field(0).asString().trimmed().toInt(&ok);
        if (ok && mes >= 1 && mes <= 12)
            r[mes - 1] += q.field(1).isNull() ? 0.0 : q.field(1).asFloat();
    }
    return r;
}

double EjecutadoMes(long long terid, int mes)
{
    db::Query q(&bdComp());
    q.setSql(QLatin1String(kEjecutadoBase) + QStringLiteral(" AND k.PERIODO = :M GROUP BY k.PERIODO"));
    q.setParam(QStringLiteral("T"), terid);
    q.setParam(QStringLiteral("M"), QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
    q.open();
    return q.eof() || q.field(1).isNull() ? 0.0 : q.field(1).asFloat();
}

void GrabarPresupuesto(long long terid, const std::array<double, 12>& valores)
{
    db::Database& bd = bdComp();
    db::TransactionGuard tx(bd, GlobalC().TD1);
    if (!tieneExtensionComp(terid))
        bd.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID) VALUES (?)"), {terid});
    QStringList sets;
    QVariantList v;
    for (int i = 0; i < 12; ++i) {
        sets << QLatin1String(kColumnasPresupuesto[i]) + QStringLiteral(" = ?");
        v << valores[i];
    }
    v << terid;
    bd.execute(QStringLiteral("UPDATE TERCEROSSELF SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE TERID = ?"), v);
    tx.commit();
}

QString TextoEjecutado(double valor)
{
    return milesComp(valor);
}

QString TextoPorcentaje(double ejecutado, double presupuesto)
{
    const double p = presupuesto == 0 ? 0.0 : ejecutado / presupuesto * 100.0;
    return QString::number(p, 'f', 2) + QStringLiteral(" %");
}

// ------------------------------------------------------------------ service readings

const char* const kColumnasLectura[13] = {"LECTSERVINI", "LECTSERVENE", "LECTSERVFEB", "LECTSERVMAR", "LECTSERVABR",
                                          "LECTSERVMAY", "LECTSERVJUN", "LECTSERVJUL", "LECTSERVAGO", "LECTSERVSEP",
                                          "LECTSERVOCT", "LECTSERVNOV", "LECTSERVDIC"};

std::array<QString, 13> LeerLecturas(long long terid)
{
    std::array<QString, 13> r;
    leerExtensionComp(terid, kColumnasLectura, [&r](int i, const db::Field& f) {
        r[i] = f.isNull() ? QString() : QLocale::c().toString(f.asFloat(), 'g', 15);
    });
    return r;
}

bool GrabarLecturas(long long terid, const std::array<QString, 13>& valores)
{
    // Readings are numbers: a text that is not one is refused before anything is written.
    QVariantList v;
    for (const QString& t : valores) {
        const QString s = t.trimmed();
        if (s.isEmpty()) {
            v << QVariant();
            continue;
        }
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (!ok)
            throw db::Error(QStringLiteral("'") + s + QStringLiteral("' no es un valor numérico válido"));
        v << d;
    }
    db::Database& bd = bdComp();
    const bool existe = tieneExtensionComp(terid);
    db::TransactionGuard tx(bd, GlobalC().TD1);
    QStringList cols;
    for (const char* c : kColumnasLectura)
        cols << QLatin1String(c);
    if (existe) {
        QStringList sets;
        for (const QString& c : cols)
            sets << c + QStringLiteral(" = ?");
        v << terid;
        bd.execute(QStringLiteral("UPDATE TERCEROSSELF SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE TERID = ?"), v);
    } else {
        v.prepend(terid);
        QStringList marcas;
        for (int i = 0; i < v.size(); ++i)
            marcas << QStringLiteral("?");
        bd.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, ") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                       marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                   v);
    }
    tx.commit();
    return existe;
}

// ------------------------------------------------------------------ suspension history

UltimaSuspension LeerUltimaSuspension(long long terid)
{
    UltimaSuspension u;
    db::Query q(&bdComp());
    q.setSql(QStringLiteral("SELECT FIRST 1 h.HISTOSUSPID, h.FECHA, h.ESTADOSUSP, m.CODIGO, h.LECTURA, h.OBSERVACION "
                            "FROM HISTOSUSP h LEFT JOIN MOTIVODEV m ON m.MOTIVODEVID = h.MOTIVODEVID "
                            "WHERE h.TERID = :T ORDER BY h.HISTOSUSPID DESC"));
    q.setParam(QStringLiteral("T"), terid);
    q.open();
    if (q.eof())
        return u;
    u.existe = true;
    u.id = q.field(0).asInt64();
    u.fecha = q.field(1).isNull() ? QDate() : q.field(1).asDate();
    u.estado = q.field(2).asString().trimmed();
    u.motivo = q.field(3).asString().trimmed();
    u.lectura = q.field(4).asString();
    u.observacion = q.field(5).asString();
    return u;
}

QString TextoInformativo(const UltimaSuspension& u)
{
    if (!u.existe)
        return QString();
    const QString estado = u.estado == QLatin1String("S")   ? QStringLiteral("SUSPENDIDO")
                           : u.estado == QLatin1String("R") ? QStringLiteral("REINSTALADO")
                                                            : QStringLiteral(" ");
    return estado + QStringLiteral(" el ") + u.fecha.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" por Motivo: ") +
           u.motivo;
}

double LeerValorCargo(const QString& texto, bool* ok)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(','));
    bool bien = false;
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&bien);
    if (ok)
        *ok = t.isEmpty() || bien;
    return v;
}

ResultadoSuspension RegistrarSuspension(const Suspension& s)
{
    ResultadoSuspension r;
    TGlobalC& g = GlobalC();
    dialogs::Dialogs& dlg = dialogs::current();
    const QString motivoId =
        g.ConsultarCampo(s.motivo.trimmed(), QStringLiteral("MOTIVODEV"), QStringLiteral("MOTIVODEVID"), QStringLiteral("CODIGO"));
    if (s.registrar && (s.motivo.trimmed().isEmpty() || motivoId.isEmpty())) {
        dlg.warning(QStringLiteral("Motivo no Existe"));
        return r;
    }
    const QString verbo = s.suspender ? QStringLiteral("Suspender") : QStringLiteral("Reinstalar");
    QString matid, descripArticulo;
    if (s.cargo) {
        // The charge is posted by the sales engine: without it nothing is written.
        if (!g.Motores.AsentarVenta) {
            g.MotorNoDisponible(QStringLiteral("AsentarVenta"), true);
            return r;
        }
        matid = g.ConsultarCampo(s.cargo->articulo.trimmed(), QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                                 QStringLiteral("CODIGO"));
        if (s.cargo->articulo.trimmed().isEmpty() || matid.isEmpty()) {
            dlg.warning(QStringLiteral("Artículo ") + s.cargo->articulo.trimmed() + QStringLiteral(" no existe"));
            return r;
        }
        descripArticulo =
            g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("DESCRIP"), QStringLiteral("MATID"));
    }
    const QString nit =
        g.ConsultarCampo(QString::number(s.terid), QStringLiteral("TERCEROS"), QStringLiteral("NIT"), QStringLiteral("TERID"));
    db::Database& bd = bdComp();
    const QString prefijo = s.cargo ? s.cargo->prefijo.trimmed() : QString();
    QString numero;
    try {
        db::TransactionGuard tx(bd, g.TD1);
        if (s.registrar) {
            db::Query h(&bd);
            h.setSql(QStringLiteral("INSERT INTO HISTOSUSP (FECHA, MOTIVODEVID, TERID, ESTADOSUSP, LECTURA, OBSERVACION, "
                                    "USUARIO) VALUES (:F, :M, :T, :E, :L, :O, :U)"));
            h.setParam(QStringLiteral("U"), g.NombreUsuario.left(20));
            h.setParam(QStringLiteral("F"), QDateTime(s.fecha, QTime(0, 0)));
            h.setParam(QStringLiteral("M"), motivoId.toLongLong());
            h.setParam(QStringLiteral("T"), s.terid);
            h.setParam(QStringLiteral("E"), s.suspender ? QStringLiteral("S") : QStringLiteral("R"));
            h.setParam(QStringLiteral("L"), s.lectura);
            h.setParam(QStringLiteral("O"), s.observacion);
            h.execute();
            const QVariant fecsusp = s.suspender ? QVariant(QDateTime(s.fecha, QTime(0, 0))) : QVariant();
            if (bd.execute(QStringLiteral("UPDATE TERCEROSSELF SET FECSUSPEND = ? WHERE TERID = ?"), {fecsusp, s.terid}) == 0)
                bd.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, FECSUSPEND) VALUES (?, ?)"), {s.terid, fecsusp});
            if (s.escribirEstado)
                bd.execute(QStringLiteral("UPDATE TERCEROS SET SN_SUSPEND = ? WHERE TERID = ?"),
                           {s.suspender ? QStringLiteral("S") : QStringLiteral("N"), s.terid});
        }
        if (s.cargo) {
            numero = TGlobalC::SiguienteConsecutivo(bd, g.SucursalActual, QStringLiteral("FV"), prefijo);
            const QString obs = s.suspender ? QStringLiteral(" FACTURA - SUSPENSION DEL SERVICIO ")
                                            : QStringLiteral(" FACTURA - RECONEXION DEL SERVICIO ");
            db::Query k(&bd);
            k.setSql(QStringLiteral(
                "INSERT INTO KARDEX (CODCOMP, CODPREFIJO, NUMERO, FECHA, FECVENCE, OBSERV, PERIODO, CENID, AREADID, SUCID, "
                "CLIENTE, VENDEDOR, DESPACHAR_A, FORMAPAGO) VALUES ('FV', :PR, :NU, :F, :F, :OB, :PE, 1, 1, :SU, :T, :T, :T, 'CR') "
                "RETURNING KARDEXID"));
            k.setParam(QStringLiteral("PR"), prefijo);
            k.setParam(QStringLiteral("NU"), numero);
            k.setParam(QStringLiteral("F"), QDateTime(s.fecha, QTime(0, 0)));
            k.setParam(QStringLiteral("OB"), obs);
            k.setParam(QStringLiteral("PE"), QStringLiteral("%1").arg(s.fecha.month(), 2, 10, QLatin1Char('0')));
            k.setParam(QStringLiteral("SU"), g.SucursalActual);
            k.setParam(QStringLiteral("T"), s.terid);
            try {
                k.execute();
            } catch (const db::Error&) {
                dlg.warning(QStringLiteral("Factura con N° ") + numero +
                            QStringLiteral(" no se Creo Correctamente  !!! Posible Numero de Factura Duplicado ") +
                            QLatin1Char('\n') + QStringLiteral(" Por Favor Revisar el Consecutivo de la Facturacion "));
                return r;
            }
            r.kardexid = k.field(QStringLiteral("KARDEXID")).asInt64();
            k.reset();
            try {
                const double v = s.cargo->valor;
                bd.execute(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, PRIORIDAD, TIPUND, CANLISTA, CANMAT, "
                                          "PRECIOLISTA, PRECIOVTA, PRECIOBASE, PRECIONETO, PARCVTA, PRECIOIVA) "
                                          "VALUES (?, ?, 1, 5, 'D', 1, 1, ?, ?, ?, ?, ?, 0)"),
                           {r.kardexid, matid.toLongLong(), v, v, v, v, v});
            } catch (const db::Error&) {
                dlg.warning(QStringLiteral("El Detalle con el Articulo ") + descripArticulo +
                            QStringLiteral(" de la Factura con N° ") + numero + QStringLiteral(" no se Creo Correctamente  !!! "));
                r.kardexid = 0;
                return r;
            }
            // The number is claimed with the invoice: another station cannot take it meanwhile.
            if (!TGlobalC::GrabarConsecutivo(bd, g.SucursalActual, QStringLiteral("FV"), prefijo, numero)) {
                dlg.warning(QStringLiteral("Factura con N° ") + numero +
                            QStringLiteral(" no se Creo Correctamente  !!! Posible Numero de Factura Duplicado ") +
                            QLatin1Char('\n') + QStringLiteral(" Por Favor Revisar el Consecutivo de la Facturacion "));
                r.kardexid = 0;
                return r;
            }
        }
        tx.commit();
    } catch (const db::Error& e) {
        dlg.warning(e.message());
        r.kardexid = 0;
        return r;
    }
    if (s.registrar)
        g.GrabarLogAudi(s.fecha.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + verbo + QStringLiteral(" por Motivo: ") +
                        s.motivo.trimmed() + QStringLiteral(" a Tercero: ") + nit);
    r.ok = true;
    r.numero = numero;
    if (s.cargo)
        r.asentada = g.Motores.AsentarVenta(QString::number(r.kardexid), true, true, false, true);
    return r;
}

bool GrabarObservacionUltima(long long terid, const QString& observacion)
{
    const UltimaSuspension u = LeerUltimaSuspension(terid);
    if (!u.existe)
        return false;
    bdComp().execute(QStringLiteral("UPDATE HISTOSUSP SET OBSERVACION = ? WHERE HISTOSUSPID = ?"), {observacion, u.id});
    return true;
}

// ------------------------------------------------------------------ identity card

const char* const kMensajeCedulaFallida = "No Se Pudo Capturar la Informacion, Intente Nuevamente Por Favor.";
const char* const kMensajeTramaDistinta =
    "La Cantidad de Datos de la Trama No es la Misma que Arroja el Dispositivo o No estan en el Orden Indicado.";

namespace {

// The card's field names, where each value goes and the per-user setting it is stored under.
struct CampoCedula {
    const char* campo;
    QString LecturaCedula::*destino;
    const char* variable;
};

constexpr CampoCedula kCamposCedula[] = {
    {"CODIGO", &LecturaCedula::cedula, "GCEDULAPUSU"},     {"APELLIDO1", &LecturaCedula::apellido1, "GAPELL1PUSU"},
    {"APELLIDO2", &LecturaCedula::apellido2, "GAPELL2PUSU"}, {"NOMBRE1", &LecturaCedula::nombre1, "GNOMBRE1PUSU"},
    {"NOMBRE2", &LecturaCedula::nombre2, "GNOMBRE2PUSU"},   {"SEXO", &LecturaCedula::sexo, "GSEXOPUSU"},
    {"FECHANAC", &LecturaCedula::fechaNac, "GFECHANACPUSU"}, {"RH", &LecturaCedula::rh, "GRHPUSU"},
};

void ponerCedula(LecturaCedula& l, const char* campo, const QString& valor)
{
    const QLatin1String c(campo);
    for (const CampoCedula& f : kCamposCedula) {
        if (c == QLatin1String(f.campo)) {
            l.*(f.destino) = valor;
            l.leidos.append({QString::fromLatin1(f.variable), valor});
            return;
        }
    }
}

bool fechaValidaCedula(const QString& ddmmyyyy)
{
    return QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy")).isValid();
}

// Where the person's data begins (1-based, 0 = the text's start).
int inicioTramaFija(const QString& t, bool larga)
{
    int pos = -1;
    QString corrida;
    static const QString letras = QStringLiteral("MSGET");
    for (int i = 0; i < t.size(); ++i) {
        if (letras.contains(t[i]))
            corrida += t[i];
        else
            corrida.clear();
        if (corrida == QLatin1String("MSGGET"))
            pos = (i + 1) + (larga ? 43 : 8);
    }
    if (pos >= 0)
        return pos;
    int comas = 0;
    for (int i = 0; i < t.size(); ++i)
        if (t[i] == QLatin1Char(',') && ++comas == 2)
            return i + 2;
    return 0;
}

bool signoMasCedula(QChar c)
{
    return c == QChar(0x00A8) || c == QChar(0x00AD);
}

bool signoMenosCedula(QChar c)
{
    return c == QLatin1Char('?') || c == QLatin1Char('\'');
}

} // namespace

LecturaCedula LeerTramaFija(const QString& texto)
{
    LecturaCedula l;
    QString t = texto;
    t.replace(QLatin1Char('\t'), QLatin1Char(','));
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    t.remove(QLatin1Char(' '));
    t = t.toUpper();
    const bool larga = t.size() > 120;
    const int inicio = inicioTramaFija(t, larga);
    const int desde = inicio > 0 ? inicio - 1 : 0;
    const QString k = larga ? t.mid(desde, 80) : t.mid(desde);
    auto fallar = [&l] {
        l.ok = false;
        l.mensaje = QString::fromLatin1(kMensajeCedulaFallida);
        return l;
    };
    if (k.size() < 10)
        return fallar();
    ponerCedula(l, "CODIGO", k.left(10));
    // Fields from position 11 (long) or 12 (short), separated by commas.
    int i = larga ? 10 : 11;
    auto campo = [&](const char* nombre) {
        const int coma = k.indexOf(QLatin1Char(','), i);
        if (i > k.size() || coma < 0)
            return false;
        ponerCedula(l, nombre, k.mid(i, coma - i));
        i = coma + 1;
        return true;
    };
    if (!campo("APELLIDO1") || !campo("APELLIDO2") || !campo("NOMBRE1"))
        return fallar();
    if (i >= k.size())
        return fallar();
    if (k[i] == QLatin1Char('0'))
        ponerCedula(l, "NOMBRE2", QString());
    else if (!campo("NOMBRE2"))
        return fallar();
    // i is the 0-based index of the position p of the card's layout.
    if (i + 12 >= k.size())
        return fallar();
    ponerCedula(l, "SEXO", k.mid(i + 1, 1));
    const QString fecha = k.mid(i + 11, 2) + QLatin1Char('/') + k.mid(i + 8, 2) + QLatin1Char('/') + k.mid(i + 3, 4);
    if (!fechaValidaCedula(fecha))
        return fallar();
    ponerCedula(l, "FECHANAC", fecha);
    QString rh;
    for (int q = i + 21; q < k.size(); ++q) {
        const QChar c = k[q];
        if (c != QLatin1Char('A') && c != QLatin1Char('B') && c != QLatin1Char('O'))
            continue;
        if (q + 1 >= k.size())
            break;
        const QChar n = k[q + 1];
        if (n == QLatin1Char('+') || n == QLatin1Char('-')) {
            rh = k.mid(q, 2);
            q += 1;
        } else if (signoMasCedula(n)) {
            rh = QString(c) + QLatin1Char('+');
            q += 1;
        } else if (signoMenosCedula(n)) {
            rh = QString(c) + QLatin1Char('-');
            q += 1;
        } else if (q + 2 < k.size()) {
            const QChar s = k[q + 2];
            if (s == QLatin1Char('+') || s == QLatin1Char('-')) {
                rh = k.mid(q, 3);
                q += 2;
            } else if (signoMasCedula(s)) {
                rh = k.mid(q, 2) + QLatin1Char('+');
                q += 2;
            } else if (signoMenosCedula(s)) {
                rh = k.mid(q, 2) + QLatin1Char('-');
                q += 2;
            }
        }
    }
    ponerCedula(l, "RH", rh);
    l.ok = true;
    return l;
}

LecturaCedula LeerTramaConfigurable(const QString& texto, const QString& separador, const QString& campos)
{
    LecturaCedula l;
    const QString sep = separador.trimmed().toUpper();
    QString t = texto;
    if (sep != QLatin1String("TAB"))
        t.replace(QLatin1Char('\t'), QLatin1Char(','));
    if (sep != QLatin1String("ENTER")) {
        t.remove(QLatin1Char('\r'));
        t.remove(QLatin1Char('\n'));
    }
    t = t.trimmed();
    QStringList valores;
    if (sep == QLatin1String(",") || sep == QLatin1String(";") || sep == QLatin1String("|"))
        valores = t.split(sep[0]);
    else if (sep == QLatin1String("ENTER")) {
        t.remove(QLatin1Char('\r'));
        valores = t.split(QLatin1Char('\n'));
    } else if (sep == QLatin1String("SPACE") || sep == QLatin1String("ESPACIO"))
        valores = t.split(QLatin1Char(' '));
    else if (sep == QLatin1String("TAB"))
        valores = t.split(QLatin1Char('\t'));
    else {
        l.mensaje = QStringLiteral("Debe ingresar Un Separador De Trama Valido");
        return l;
    }
    QStringList nombres;
    for (const QString& n : campos.trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            nombres << n.trimmed().toUpper();
    if (nombres.isEmpty()) {
        l.mensaje = QString::fromLatin1(kMensajeCedulaFallida);
        return l;
    }
    if (nombres.size() != valores.size()) {
        if (!nombres.contains(QLatin1String("NOMBRE2"))) {
            l.mensaje = QString::fromLatin1(kMensajeTramaDistinta);
            return l;
        }
        // A card without a second name.
        nombres.removeAll(QStringLiteral("NOMBRE2"));
        ponerCedula(l, "NOMBRE2", QString());
    }
    for (int i = 0; i < nombres.size(); ++i) {
        if (i >= valores.size()) {
            l.mensaje = QString::fromLatin1(kMensajeTramaDistinta);
            return l;
        }
        const QString v = valores[i];
        const QByteArray n = nombres[i].toLatin1();
        if (nombres[i] == QLatin1String("FECHANAC")) {
            const QString f = v.trimmed();
            const QString ddmmyyyy = f.mid(6, 2) + QLatin1Char('/') + f.mid(4, 2) + QLatin1Char('/') + f.left(4);
            if (f.size() != 8 || !fechaValidaCedula(ddmmyyyy)) {
                l.mensaje = QString::fromLatin1(kMensajeTramaDistinta);
                return l;
            }
            ponerCedula(l, "FECHANAC", ddmmyyyy);
        } else {
            ponerCedula(l, n.constData(), v);
        }
    }
    l.ok = true;
    return l;
}

void GuardarLectura(const LecturaCedula& l, const QString& usuario)
{
    for (const auto& [clave, valor] : l.leidos)
        GlobalC().GrabarVariable(clave + usuario, valor);
}

} // namespace companeros
