#include "masters/Fondos.h"

#include "app/KVR_Libreria.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <QDateTime>
#include <QVariant>
#include <cmath>
#include <optional>

namespace masters {

namespace {

double centavosFondo(double v)
{
    return std::round(v * 100.0) / 100.0;
}

QDate fechaFondo(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDateTime().date();
}

QString textoFilaFondo(const db::Query& q, int i)
{
    return q.field(i).isNull() ? QString() : q.field(i).asString().trimmed();
}

// The stored row of a projection with what posting and the form read.
struct FilaFondo {
    int fondoid = 0;
    QString codcomp, prefijo, numero, observ, periodo;
    QDate fecha, fecasentad;
    QVariant terid, ctad, ctac, sucid, movid;
    double valcausar = 0;
    bool conTercero = false;
};

std::optional<FilaFondo> leerFondo(db::Database& db, const QString& fondoid)
{
    db::Query q(&db);
    q.setSql(QStringLiteral(
        "SELECT F.FONDOID, F.CODCOMP, F.CODPREFIJO, F.NUMERO, F.OBSERV, F.PERIODO, F.FECHA, F.FECASENTAD, F.TERID, "
        "F.CTAD, F.CTAC, F.SUCID, F.MOVID, F.VALCAUSAR, T.TERID FROM FONDOS F LEFT JOIN TERCEROS T ON T.TERID = F.TERID "
        "WHERE F.FONDOID = :ID"));
    q.setParam(QStringLiteral("ID"), fondoid.trimmed().toInt());
    q.open();
    if (q.eof())
        return std::nullopt;
    FilaFondo f;
    f.fondoid = q.field(0).asInteger();
    f.codcomp = textoFilaFondo(q, 1);
    f.prefijo = textoFilaFondo(q, 2);
    f.numero = textoFilaFondo(q, 3);
    f.observ = textoFilaFondo(q, 4);
    f.periodo = textoFilaFondo(q, 5);
    f.fecha = fechaFondo(q.field(6).value());
    f.fecasentad = fechaFondo(q.field(7).value());
    f.terid = q.field(8).value();
    f.ctad = q.field(9).value();
    f.ctac = q.field(10).value();
    f.sucid = q.field(11).value();
    f.movid = q.field(12).value();
    f.valcausar = q.field(13).isNull() ? 0 : q.field(13).asFloat();
    f.conTercero = !q.field(14).isNull();
    return f;
}

// A lock period of the current branch ("" when none).
QString bloqueoFondo(const char* columna)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT %1 FROM SUCURSAL WHERE SUCID = :SUCID").arg(QLatin1String(columna)));
    q.setParam(QStringLiteral("SUCID"), GlobalC().SucursalActual);
    q.open();
    return q.eof() ? QString() : textoFilaFondo(q, 0);
}

void marcarFondo(db::Database& db, int fondoid, const QVariant& fecha, const QVariant& movid, bool soloSinMarca)
{
    db::Query u(&db);
    u.setSql(QStringLiteral("UPDATE FONDOS SET FECASENTAD = :FECHA, MOVID = :MOVID WHERE FONDOID = :ID")
             + (soloSinMarca ? QStringLiteral(" AND FECASENTAD IS NULL") : QString()));
    u.setParam(QStringLiteral("FECHA"), fecha);
    u.setParam(QStringLiteral("MOVID"), movid);
    u.setParam(QStringLiteral("ID"), fondoid);
    u.execute();
}

QString documentoFondo(const FilaFondo& f)
{
    return f.codcomp + QLatin1Char(' ') + f.prefijo + QLatin1Char(' ') + f.numero;
}

bool variableActivaFondo(const QString& clave)
{
    TGlobalC& g = GlobalC();
    const QString cargada = g.LeerVariableCargada(clave);
    return (cargada.isEmpty() ? g.LeerVariable(clave) : cargada).trimmed() == QLatin1String("S");
}

} // namespace

QDate FechaCuota(int n, const QDate& fecha)
{
    if (!fecha.isValid())
        return {};
    const int m = fecha.month() + n - 1;
    const int mes = m % 12 + 1;
    const int anio = fecha.year() + m / 12;
    const QDate fin = app::TLib::UltimoDiaMes(mes, anio);
    return QDate(anio, mes, std::min(fecha.day(), fin.day()));
}

CalculoFondo CalcularCuotas(double valor, double tasa, int cuotas, const QDate& fecha)
{
    CalculoFondo c;
    c.fecpago = FechaCuota(std::max(cuotas, 0), fecha);
    c.valcausar = app::TLib::ValorPresente(valor, tasa, fecha, c.fecpago);
    double anterior = c.valcausar;
    for (int i = 1; i <= cuotas; ++i) {
        const QDate d = FechaCuota(i, fecha);
        const double pv = app::TLib::ValorPresente(valor, tasa, d, c.fecpago);
        c.cuotas.append({d, centavosFondo(std::fabs(pv)), centavosFondo(std::fabs(pv - anterior))});
        anterior = pv;
    }
    return c;
}

ResultadoCalculo CalcularFondo(db::Database& db, int fondoid)
{
    db::Query q(&db);
    q.setSql(QStringLiteral("SELECT VALOR, TASA, CUOTAS, FECHA, FECASENTAD FROM FONDOS WHERE FONDOID = :ID"));
    q.setParam(QStringLiteral("ID"), fondoid);
    q.open();
    if (q.eof())
        return ResultadoCalculo::SinProyeccion;
    if (!q.field(4).isNull()) {
        dialogs::current().warning(QStringLiteral("Fondo Asentado. No puede Calcular Fondos."));
        return ResultadoCalculo::Asentada;
    }
    const CalculoFondo c = CalcularCuotas(q.field(0).asFloat(), q.field(1).asFloat(), q.field(2).asInteger(),
                                          fechaFondo(q.field(3).value()));
    q.close();

    db::TransactionGuard tx(db, GlobalC().TD1);
    db::Query u(&db);
    u.setSql(QStringLiteral("UPDATE FONDOS SET FECPAGO = :FECPAGO, VALCAUSAR = :VALCAUSAR WHERE FONDOID = :ID"));
    u.setParam(QStringLiteral("FECPAGO"), c.fecpago.isValid() ? QVariant(c.fecpago.startOfDay()) : QVariant());
    u.setParam(QStringLiteral("VALCAUSAR"), centavosFondo(c.valcausar));
    u.setParam(QStringLiteral("ID"), fondoid);
    u.execute();
    db::Query b(&db);
    b.setSql(QStringLiteral("DELETE FROM DEFONDOS WHERE FONDOID = :ID"));
    b.setParam(QStringLiteral("ID"), fondoid);
    b.execute();
    db::Query i(&db);
    i.setSql(QStringLiteral("INSERT INTO DEFONDOS (FONDOID, FECHA, VALOR, VALORCAUSAR) VALUES (:ID, :FECHA, :VALOR, :CAUSAR)"));
    for (const CuotaFondo& l : c.cuotas) {
        i.setParam(QStringLiteral("ID"), fondoid);
        i.setParam(QStringLiteral("FECHA"), l.fecha.startOfDay());
        i.setParam(QStringLiteral("VALOR"), l.valor);
        i.setParam(QStringLiteral("CAUSAR"), l.causar);
        i.execute();
    }
    tx.commit();
    return ResultadoCalculo::Calculado;
}

bool AsentarFondo(const QString& fondoid, bool asentar, bool interactivo)
{
    TGlobalC& g = GlobalC();
    db::Database& db = DatosC().BDActual;
    const std::optional<FilaFondo> leida = leerFondo(db, fondoid);
    const auto auditar = [&](const FilaFondo& f, const char* codigo, const char* accion) {
        g.GrabarLogAudi(QLatin1String(codigo), QLatin1String(accion) + documentoFondo(f) + g.TextoDiaOperacion(QStringLiteral("DT"), f.fecha));
    };
    const QString bloq = bloqueoFondo("PERBLOQ");
    const auto bloqueado = [&](const FilaFondo& f) { return !bloq.isEmpty() && f.periodo < bloq; };

    if (asentar) {
        if (!leida || !leida->conTercero)
            return false;
        const FilaFondo& f = *leida;
        QVariant movid;
        if (f.periodo != QLatin1String("00") && f.periodo != QLatin1String("13")) {
            if (bloqueado(f)) {
                if (interactivo) {
                    dialogs::current().warning(QStringLiteral("Periodo bloqueado en Contablidad. No puede asentar el Fondo!!"));
                } else {
                    g.EscribirAdvertencia(QStringLiteral("Fondo ") + documentoFondo(f) + QStringLiteral(": Periodo bloqueado en Contabilidad."));
                    g.HayAdvertencias = true;
                }
                return false;
            }
            db::Query m(&db);
            m.setSql(QStringLiteral(
                "INSERT INTO MOVI (CODCOMP, CODPREFIJO, NUMERO, FECHA, OBS, PERIODO, SUCID, AREADID, IMPORTADO, USUARIO) "
                "VALUES (:CODCOMP, :PREFIJO, :NUMERO, :FECHA, :OBS, :PERIODO, :SUCID, 1, 'S', :USUARIO) RETURNING MOVID"));
            m.setParam(QStringLiteral("CODCOMP"), f.codcomp);
            m.setParam(QStringLiteral("PREFIJO"), f.prefijo);
            m.setParam(QStringLiteral("NUMERO"), f.numero);
            m.setParam(QStringLiteral("FECHA"), f.fecha.isValid() ? QVariant(f.fecha.startOfDay()) : QVariant());
            m.setParam(QStringLiteral("OBS"), f.observ);
            m.setParam(QStringLiteral("PERIODO"), f.periodo);
            m.setParam(QStringLiteral("SUCID"), f.sucid);
            m.setParam(QStringLiteral("USUARIO"), g.NombreUsuario);
            m.open();
            movid = m.field(0).value();
            m.close();

            struct LineaFondo {
                const char* tipo;
                QVariant cuenta;
                bool niif;
            };
            QList<LineaFondo> lineas;
            if (g.NIIFLocal)
                lineas = {{"D", f.ctad, false}, {"C", f.ctac, false}, {"D", f.ctac, true}, {"C", f.ctad, true}};
            else
                lineas = {{"C", f.ctac, true}, {"D", f.ctad, true}};
            db::Query l(&db);
            l.setSql(QStringLiteral(
                "INSERT INTO DEMOVI (MOVID, PUCID, VALORTRA, VALORTRANIIF, TIPOCD, TERID, OBSTRA, CENID, FUENTERECID, "
                "AREADID, NRODOCUM) VALUES (:MOVID, :PUCID, :LOCAL, :NIIF, :TIPO, :TERID, :OBS, 1, :FUENTE, 1, :NUMERO)"));
            const double valor = centavosFondo(f.valcausar);
            for (const LineaFondo& x : lineas) {
                l.setParam(QStringLiteral("MOVID"), movid);
                l.setParam(QStringLiteral("PUCID"), x.cuenta);
                l.setParam(QStringLiteral("LOCAL"), x.niif ? 0.0 : valor);
                l.setParam(QStringLiteral("NIIF"), x.niif ? valor : 0.0);
                l.setParam(QStringLiteral("TIPO"), QString::fromLatin1(x.tipo));
                l.setParam(QStringLiteral("TERID"), f.terid);
                l.setParam(QStringLiteral("OBS"), QStringLiteral("Proyección de Gastos # "));
                l.setParam(QStringLiteral("FUENTE"), g.FuenteRecursoCeroId.isEmpty() ? QVariant() : QVariant(g.FuenteRecursoCeroId.toInt()));
                l.setParam(QStringLiteral("NUMERO"), f.numero);
                l.execute();
            }
            db::Query t(&db);
            t.setSql(QStringLiteral(
                "UPDATE MOVI SET "
                "TOTDB = (SELECT COALESCE(SUM(VALORTRA), 0) FROM DEMOVI WHERE MOVID = :M1 AND TIPOCD = 'D'), "
                "TOTCR = (SELECT COALESCE(SUM(VALORTRA), 0) FROM DEMOVI WHERE MOVID = :M2 AND TIPOCD = 'C'), "
                "TOTDBNIIF = (SELECT COALESCE(SUM(VALORTRANIIF), 0) FROM DEMOVI WHERE MOVID = :M3 AND TIPOCD = 'D'), "
                "TOTCRNIIF = (SELECT COALESCE(SUM(VALORTRANIIF), 0) FROM DEMOVI WHERE MOVID = :M4 AND TIPOCD = 'C') "
                "WHERE MOVID = :M5"));
            for (const char* p : {"M1", "M2", "M3", "M4", "M5"})
                t.setParam(QLatin1String(p), movid);
            t.execute();
            if (!g.AsentarComprobante(movid.toString(), true, interactivo))
                return false;
        }
        marcarFondo(db, f.fondoid, QDate::currentDate().startOfDay(), movid, true);
        auditar(f, "777", "Asentar Documento No. ");
        return true;
    }

    if (!leida)
        return false;
    const FilaFondo& f = *leida;
    if (f.periodo == QLatin1String("00")) {
        marcarFondo(db, f.fondoid, QVariant(), QVariant(), false);
        auditar(f, "778", "Reversar Documento No. ");
        return true;
    }
    const QString doc = f.prefijo + QLatin1Char(' ') + f.numero;
    if (!f.conTercero) {
        dialogs::current().warning(QStringLiteral("No existe comprobante de Contabilidad para el Documento ") + doc + QStringLiteral("!!"));
        return false;
    }
    if (bloqueado(f)) {
        dialogs::current().warning(QStringLiteral("Periodo bloqueado en Contablidad. No puede reversar el Documento!!"));
        return false;
    }
    const QString noPuede = QStringLiteral(" No puede reversar el Documento ") + doc + QStringLiteral("!!");
    // A projection of the closing period has no voucher: it only loses its mark.
    if (!f.movid.isNull()) {
        if (!g.AsentarComprobante(f.movid.toString(), false, interactivo)) {
            dialogs::current().warning(noPuede);
            return false;
        }
        marcarFondo(db, f.fondoid, QDateTime(f.fecasentad.startOfDay()), QVariant(), false);
        try {
            db::Query d(&db);
            d.setSql(QStringLiteral("DELETE FROM MOVI WHERE MOVID = :MOVID"));
            d.setParam(QStringLiteral("MOVID"), f.movid);
            d.execute();
        } catch (const db::Error&) {
            dialogs::current().warning(noPuede);
            return false;
        }
    }
    marcarFondo(db, f.fondoid, QVariant(), QVariant(), false);
    auditar(f, "778", "Reversar Documento No. ");
    return true;
}

bool AsentarProyeccion(int fondoid, bool filaAsentada)
{
    TGlobalC& g = GlobalC();
    db::Database& db = DatosC().BDActual;
    dialogs::Dialogs& dlg = dialogs::current();
    const QString id = QString::number(fondoid);
    if (g.ConsultarCampo(id, QStringLiteral("DEFONDOS"), QStringLiteral("FONDOID"), QStringLiteral("FONDOID")).isEmpty()) {
        dlg.warning(QStringLiteral("Fondo no tiene Detalles"));
        return false;
    }
    const std::optional<FilaFondo> f = leerFondo(db, id);
    if (!f)
        return false;
    if (!g.PrefijoPermitido(f->prefijo)) {
        dlg.warning(QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
        return false;
    }
    if (f->fecasentad.isValid()) {
        dlg.warning(filaAsentada ? QStringLiteral("Fondo YA ASENTADO!!!") : QStringLiteral("Fondo Asentado por otro Usuario"));
        return false;
    }
    QString bloq = bloqueoFondo("PERBLOQINV");
    if (bloq.isEmpty())
        bloq = QStringLiteral("00");
    if (f->periodo < bloq) {
        dlg.warning(QStringLiteral("Periodo bloqueado. No puede asentar el Fondo!!!"));
        return false;
    }
    if (f->fecha > QDate::currentDate()
        && !dlg.confirm(QStringLiteral("La Fecha del Fondo es mayor a la Fecha Actual, ¿Deseas Continuar?")))
        return false;
    if (!g.AbrirArchivoAdvertencias())
        return false;
    bool hecho = false;
    {
        db::TransactionGuard tx(db, g.TD1);
        try {
            g.RetornoEvento = QStringLiteral("S");
            g.ParametroEvento1 = id;
            g.EjecutarEvento(QStringLiteral("ASEN_FONDO"));
            if (g.RetornoEvento == QLatin1String("N")) {
                tx.rollback();
            } else if (AsentarFondo(id, true, true)) {
                tx.commit();
                hecho = true;
            } else {
                tx.rollback();
            }
        } catch (const db::Error& e) {
            if (tx.active())
                tx.rollback();
            dlg.warning(e.isDuplicateKey() ? QStringLiteral("Comprobante de Contabilidad Ya Existe.") : e.message());
        } catch (const std::exception& e) {
            if (tx.active())
                tx.rollback();
            dlg.warning(QString::fromLocal8Bit(e.what()));
        }
    }
    g.CerrarArchivoTexto();
    return hecho;
}

bool ReversarProyeccion(int fondoid, bool filaAsentada)
{
    TGlobalC& g = GlobalC();
    db::Database& db = DatosC().BDActual;
    dialogs::Dialogs& dlg = dialogs::current();
    const QString id = QString::number(fondoid);
    const std::optional<FilaFondo> f = leerFondo(db, id);
    if (!f)
        return false;
    if (!g.PrefijoPermitido(f->prefijo)) {
        dlg.warning(QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
        return false;
    }
    if (!f->fecasentad.isValid()) {
        dlg.warning(filaAsentada ? QStringLiteral("Fondo Reversado por otro Usuario") : QStringLiteral("Fondo YA REVERSADO!!!"));
        return false;
    }
    if (variableActivaFondo(QStringLiteral("GRESDIAOPERCONT")) && !g.ValidarDiaOperativo(QStringLiteral("CONT"), f->fecha)) {
        dlg.warning(QStringLiteral("Transacción Restringida al Dia Operativo"));
        return false;
    }
    QString bloq = bloqueoFondo("PERBLOQ");
    if (bloq.isEmpty())
        bloq = QStringLiteral("00");
    if (f->periodo < bloq) {
        dlg.warning(QStringLiteral("Periodo bloqueado. No puede revesar el Fondo!!!"));
        return false;
    }
    g.RetornoEvento = QStringLiteral("S");
    g.ParametroEvento1 = id;
    g.EjecutarEvento(QStringLiteral("REVE_FONDO"));
    if (g.RetornoEvento == QLatin1String("N"))
        return false;
    if (!g.AbrirArchivoAdvertencias())
        return false;
    bool hecho = false;
    db::TransactionGuard tx(db, g.TD1);
    try {
        if (AsentarFondo(id, false, true)) {
            tx.commit();
            hecho = true;
        } else {
            tx.rollback();
        }
    } catch (const std::exception& e) {
        if (tx.active())
            tx.rollback();
        const auto* de = dynamic_cast<const db::Error*>(&e);
        dlg.message(QStringLiteral("Aborta Transaccion.\n") + (de ? de->message() : QString::fromLocal8Bit(e.what())));
    }
    g.CerrarArchivoTexto();
    return hecho;
}

} // namespace masters
