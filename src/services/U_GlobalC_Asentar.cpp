#include "services/U_GlobalC.h"
#include "services/Centavos.h"

#include "services/U_DatosC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>
#include <QHash>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString kS = QStringLiteral("S");

using services::centavos;

// "###,###,###,##0.00"
QString formatoValor(double valor)
{
    const long long c = centavos(valor);
    const unsigned long long a = static_cast<unsigned long long>(c < 0 ? -c : c);
    QString enteros = QString::number(a / 100);
    for (int i = int(enteros.size()) - 3; i > 0; i -= 3)
        enteros.insert(i, QLatin1Char(','));
    return (c < 0 ? QStringLiteral("-") : QString()) + enteros + QLatin1Char('.')
        + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}


QVariant clave(const QString& id)
{
    bool ok = false;
    const qlonglong n = id.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(id);
}

QVariant idOpcional(const db::Field& f)
{
    return f.isNull() ? QVariant() : QVariant(f.asInt64());
}

QString textoId(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

// Statements run for every voucher posted: prepared once per connection and kept. The cache is never
// destroyed; a statement whose connection goes away is released by the connection.
enum Sentencia {
    SVariables,
    SCabecera,
    SInactivas,
    STerceros,
    SOrigenFondos,
    SFirmado,
    SActividad,
    SPrefijoArea,
    SNegativos,
    SOrden,
    SListado,
    SGrupos,
    SGruposArea,
    SRegimen,
    SAsentar,
    SAsentarFecha,
    SReversar,
    SCodArea,
    SAsentado,
    SNuevoSaldo,
    SFracciones,
    SRedondear,
    SCantidad
};

db::Query& sentencia(Sentencia n, const QString& sql)
{
    static auto* cache = new std::unique_ptr<db::Query>[SCantidad];
    std::unique_ptr<db::Query>& q = cache[n];
    if (!q)
        q = std::make_unique<db::Query>();
    db::Database* base = &DatosC().BDActual;
    if (q->database() != base)
        q->setDatabase(base);
    q->close();
    if (q->sql() != sql)
        q->setSql(sql);
    return *q;
}

// Net of lines, debits positive and credits negative.
const char* const kNeto = "CASE D.TIPOCD WHEN \"D\" THEN D.VALORTRA WHEN \"C\" THEN -D.VALORTRA ELSE 0 END";

QString regimen(const db::Query& q, int primera)
{
    static const char* const codigos[] = {"S", "A", "E", "G"};
    for (int i = 0; i < 4; ++i) {
        if (q.field(primera + i).asString().trimmed() == QLatin1String("S"))
            return QLatin1String(codigos[i]);
    }
    return QStringLiteral("C");
}

struct Cabecera {
    QString codcomp, prefijo, numero, periodo;
    QDateTime fecha;
    QVariant sucid, areadid;
    bool asentado = false;
};

struct GrupoGlobalCAsentar {
    QVariant pucid, terid, cenid, areaLinea, areaCuenta;
    QString tipocd, codigo, manejaTerc, retTipo;
    double valor = 0;
};

} // namespace

bool TGlobalC::ComprobanteAsentado(const QString& movid)
{
    db::Query& q = sentencia(SAsentado, QStringLiteral("SELECT FECASENT FROM MOVI WHERE MOVID = :MOVID"));
    q.setParam(QStringLiteral("MOVID"), clave(movid));
    q.open();
    const bool asentado = !q.eof() && !q.field(0).isNull();
    q.close();
    return asentado;
}

bool TGlobalC::AsentarComprobante(const QString& movid, bool asentar, bool interactivo)
{
    const QVariant id = clave(movid);
    const QDate hoy = FechaTerminal ? FechaTerminal() : QDate::currentDate();

    // Every setting the checks read, in one statement.
    const QString usuario = ClaveMayuscula(NombreUsuario);
    const QStringList claves = {
        QStringLiteral("GACTTERSARLAFT"), QStringLiteral("GALERTAORIGENF"), QStringLiteral("GMONTO_ORIGENF"),
        QStringLiteral("GCHKMANPRODABC"), QStringLiteral("GCTRLPRESUPUESTO"), QStringLiteral("GMODTRANS"),
        QStringLiteral("GVALRETXTER"), QStringLiteral("GNITTEREMP"), QStringLiteral("GMANAREA"),
        QStringLiteral("GTIPOPRESU"), QStringLiteral("GAREAADMMULNIVEL"), QStringLiteral("GFECHATERMINAL") + usuario,
        QStringLiteral("GLOGMEMO") + usuario};
    QHash<QString, QString> variables;
    {
        QString sql = QStringLiteral("SELECT VARIAB, CONTENIDO FROM VARIOS WHERE VARIAB IN (");
        for (int i = 0; i < claves.size(); ++i)
            sql += (i ? QStringLiteral(", :K") : QStringLiteral(":K")) + QString::number(i);
        sql += QLatin1Char(')');
        db::Query& q = sentencia(SVariables, sql);
        for (int i = 0; i < claves.size(); ++i)
            q.setParam(QStringLiteral("K") + QString::number(i), claves[i]);
        for (q.open(); !q.eof(); q.next())
            variables.insert(q.field(0).asString(), q.field(1).asString());
        q.close();
    }
    auto variable = [&](const QString& key) { return variables.value(key); };
    // The area and budget switches come from the copy loaded at login when it has them.
    auto cargada = [&](const QString& key) {
        const QString v = LeerVariableCargada(key);
        return v.isEmpty() ? variable(key) : v;
    };
    const bool manArea = cargada(QStringLiteral("GMANAREA")) == kS;
    const bool areaPorLinea = cargada(QStringLiteral("GAREAADMMULNIVEL")) == kS;
    const bool tipoPresu = cargada(QStringLiteral("GTIPOPRESU")).trimmed().toInt() != 0;

    // Totals and header.
    DatosC().ActualizarDBCR(movid);
    Cabecera m;
    {
        db::Query& q = sentencia(SCabecera, QStringLiteral(
            "SELECT CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, SUCID, AREADID, FECASENT FROM MOVI WHERE MOVID = :MOVID"));
        q.setParam(QStringLiteral("MOVID"), id);
        q.open();
        if (q.eof())
            return false;
        m.codcomp = q.field(0).asString();
        m.prefijo = q.field(1).asString();
        m.numero = q.field(2).asString();
        m.fecha = q.field(3).asDateTime();
        m.periodo = q.field(4).asString();
        m.sucid = idOpcional(q.field(5));
        m.areadid = idOpcional(q.field(6));
        m.asentado = !q.field(7).isNull();
        q.close();
    }
    const QString documento = m.codcomp + m.prefijo + m.numero;
    const QString identidad = m.codcomp + QLatin1Char(' ') + m.prefijo + QLatin1Char(' ') + m.numero;
    const QString marca = QStringLiteral("Advertencia en Documento ") + identidad;

    std::unique_ptr<dialogs::Progress> progreso;
    // The usual channel of a reason: unattended text, else a batch line, else a dialog.
    auto reportar = [&](const QString& texto, const QString& lineaLote) {
        if (ModoDesatendido)
            MensajesDesatendido += texto;
        else if (!interactivo)
            EscribirAdvertencia(lineaLote);
        else
            dialogs::current().warning(texto);
    };
    // Reasons that a batch call writes to the warnings log even in unattended mode.
    auto reportarLoteSiempre = [&](const QString& texto, const QString& lineaLote) {
        if (!interactivo)
            EscribirAdvertencia(lineaLote);
        else if (ModoDesatendido)
            MensajesDesatendido += texto;
        else
            dialogs::current().warning(texto);
    };
    auto rechazar = [&]() {
        if (progreso)
            progreso->finish();
        return false;
    };
    // A voucher is posted once: another run (or user) that got there first keeps its stamp and audit.
    const QString yaAsentado = QStringLiteral("El Comprobante ") + identidad + QStringLiteral(" ya fue asentado por otro usuario");
    if (asentar && m.asentado) {
        reportar(yaAsentado, marca + QLatin1Char(' ') + yaAsentado);
        return false;
    }

    // Inactive accounts.
    {
        db::Query& q = sentencia(SInactivas, QStringLiteral(
            "SELECT DISTINCT P.CODIGO FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
            "WHERE D.MOVID = :MOVID AND P.INACTIVA = \"S\" ORDER BY P.CODIGO"));
        q.setParam(QStringLiteral("MOVID"), id);
        QString cuentas;
        for (q.open(); !q.eof(); q.next())
            cuentas += q.field(0).asString() + QLatin1Char('\n');
        q.close();
        if (!cuentas.isEmpty()) {
            const QString texto = QStringLiteral("El Comprobante ") + documento + QStringLiteral(" tiene Cuentas Inactivas. \n")
                + cuentas + (asentar ? QStringLiteral(" No se puede Asentar") : QStringLiteral(" No se puede Reversar"));
            reportarLoteSiempre(texto, texto);
            return false;
        }
    }

    // Third parties whose data are older than a year.
    if (variable(QStringLiteral("GACTTERSARLAFT")) == kS) {
        // A batch call writes into the run's warnings file, which its caller opened once and shows at
        // the end: reopening it here would drop the reasons of the vouchers before.
        if (interactivo && !AbrirArchivoAdvertencias())
            return false;
        const bool habia = HayAdvertencias;
        EscribirAdvertencia(QStringLiteral("SUCEDIERON LAS SIGUIENTES ADVERTENCIAS AL ASENTAR:"));
        HayAdvertencias = habia;
        db::Query& q = sentencia(STerceros, QStringLiteral(
            "SELECT DISTINCT T.NIT, D.TERID, D.PUCID FROM DEMOVI D JOIN TERCEROS T ON T.TERID = D.TERID "
            "WHERE D.MOVID = :MOVID AND T.FECHACT < :LIMITE ORDER BY 1, 2, 3"));
        q.setParam(QStringLiteral("MOVID"), id);
        q.setParam(QStringLiteral("LIMITE"), QDateTime(hoy.addDays(-365), QTime(0, 0)));
        QStringList nits;
        for (q.open(); !q.eof(); q.next())
            nits << q.field(0).asString();
        q.close();
        for (const QString& nit : nits)
            EscribirAdvertencia(QStringLiteral("Actualizar Datos del Tercero ") + nit);
        if (AdvertenciasEnVentana) {
            if (interactivo)
                MostrarAdvertencias();
        } else if (!nits.isEmpty()) {
            if (interactivo)
                MostrarAdvertencias();
            return false;
        }
    }

    if (asentar) {
        // Source of funds: cash movements above the amount need the form of origin of funds.
        if (variable(QStringLiteral("GALERTAORIGENF")) == kS) {
            bool ok = false;
            const double monto = variable(QStringLiteral("GMONTO_ORIGENF")).trimmed().remove(QLatin1Char(',')).toDouble(&ok);
            // Without a valid amount the control has no threshold and is not applied.
            if (ok) {
                db::Query& q = sentencia(SOrigenFondos, QStringLiteral(
                    "SELECT SUM(%1) FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                    "WHERE D.MOVID = :MOVID AND P.CODIGO STARTING WITH \"11\"").arg(QLatin1String(kNeto)));
                q.setParam(QStringLiteral("MOVID"), id);
                q.open();
                const double suma = q.field(0).asFloat();
                q.close();
                QString firmado = QStringLiteral("NA");
                if (centavos(suma) >= centavos(monto)) {
                    dialogs::current().warning(QStringLiteral(
                        "Valor supera Control de Origen de Fondos, para confirmar diligenciamiento click derecho en el "
                        "Comprobante en Contabilidad y Asociar Número de Formulario."));
                    firmado = QStringLiteral("NO");
                }
                db::Query& u = sentencia(SFirmado, QStringLiteral("UPDATE MOVI SET FIRMADO = :FIRMADO WHERE MOVID = :MOVID"));
                u.setParam(QStringLiteral("FIRMADO"), firmado);
                u.setParam(QStringLiteral("MOVID"), id);
                u.execute();
            }
        }

        // Production cost lines need their activity.
        if (variable(QStringLiteral("GCHKMANPRODABC")) == kS) {
            db::Query& q = sentencia(SActividad, QStringLiteral(
                "SELECT FIRST 1 P.CODIGO FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                "WHERE D.MOVID = :MOVID AND P.CODIGO STARTING WITH \"7\" AND P.CODIGO CONTAINING \".\" "
                "AND (D.ACTPRODID IS NULL OR D.ACTPRODID = 0) ORDER BY D.DMVID"));
            q.setParam(QStringLiteral("MOVID"), id);
            q.open();
            const bool falta = !q.eof();
            const QString codigo = falta ? q.field(0).asString() : QString();
            q.close();
            if (falta) {
                const QString texto = QStringLiteral("Debe Insertar Actividad en el Detalle del Documento de la Cuenta ") + codigo;
                reportarLoteSiempre(texto, marca + QLatin1Char(' ') + texto);
                return false;
            }
        }

        // Budget: only the first account over its budget is asked about.
        const QString& periodo = PeriodoActual;
        const int mes = periodo.toInt();
        if (variable(QStringLiteral("GCTRLPRESUPUESTO")) == kS && periodo.size() == 2 && mes >= 1 && mes <= 12) {
            enum { PorCentro, PorAreaLinea, PorAreaComprobante } dimension = PorCentro;
            if (tipoPresu && manArea)
                dimension = areaPorLinea ? PorAreaLinea : PorAreaComprobante;
            const QString columnaPresu = dimension == PorCentro ? QStringLiteral("CENID") : QStringLiteral("AREADID");
            const QString dimLinea = dimension == PorCentro ? QStringLiteral("D.CENID")
                : dimension == PorAreaLinea                 ? QStringLiteral("D.AREADID")
                                                            : QStringLiteral(":AREA");

            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral(
                "SELECT FIRST 1 P.CODIGO, D.PUCID, %1 FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                "WHERE D.MOVID = :MOVID AND (P.CODIGO STARTING WITH \"5\" OR P.CODIGO STARTING WITH \"7\") "
                "AND P.CODIGO CONTAINING \".\" AND EXISTS (SELECT 1 FROM PRESUPUESTO R WHERE R.PUCID = D.PUCID "
                "AND R.SUCID = :SUCID AND R.%2 = %1) GROUP BY P.CODIGO, D.PUCID%3 ORDER BY P.CODIGO%3")
                         .arg(dimension == PorAreaComprobante ? QStringLiteral("CAST(:AREA AS INTEGER)") : dimLinea,
                              columnaPresu,
                              dimension == PorAreaComprobante ? QString() : QStringLiteral(", ") + dimLinea));
            q.setParam(QStringLiteral("MOVID"), id);
            q.setParam(QStringLiteral("SUCID"), SucursalActual);
            if (dimension == PorAreaComprobante)
                q.setParam(QStringLiteral("AREA"), m.areadid);
            q.open();
            if (!q.eof()) {
                const QString codigo = q.field(0).asString();
                const qlonglong pucid = q.field(1).asInt64();
                const QVariant dim = idOpcional(q.field(2));
                q.close();

                const QString mm = periodo;
                q.reset();
                q.setSql(QStringLiteral("SELECT SUM(R.PRDB%1 - R.PRCR%1) FROM PRESUPUESTO R "
                                        "WHERE R.PUCID = :PUCID AND R.SUCID = :SUCID AND R.%2 = :DIM")
                             .arg(mm, columnaPresu));
                q.setParam(QStringLiteral("PUCID"), pucid);
                q.setParam(QStringLiteral("SUCID"), SucursalActual);
                q.setParam(QStringLiteral("DIM"), dim);
                q.open();
                const double presupuesto = q.field(0).asFloat();
                q.close();

                // What this voucher and the other posted vouchers of the period put on it.
                const QString dimMovida = dimension == PorCentro ? QStringLiteral("D.CENID")
                    : dimension == PorAreaLinea                  ? QStringLiteral("D.AREADID")
                                                                 : QStringLiteral("M.AREADID");
                // The budget is the fiscal year's: posted vouchers of the same month of other years do
                // not count. The vouchers of the branch, period and year are read first (an index on
                // them, IDX_MOVI_SUCPERFEC), then each one's lines of the account (the outer join keeps
                // that order; IDX_DEMOVI_MOVPUC finds them without reading the voucher's other lines
                // or the account's whole history).
                q.reset();
                q.setSql(QStringLiteral(
                    "SELECT SUM(%1) FROM MOVI M LEFT JOIN DEMOVI D ON D.MOVID = M.MOVID AND D.PUCID = :PUCID "
                    "WHERE M.SUCID = :SUCID AND M.PERIODO = :PERIODO AND M.FECHA >= :DESDE AND M.FECHA < :HASTA "
                    "AND M.FECASENT IS NOT NULL AND M.MOVID <> :MOVID AND D.DMVID IS NOT NULL AND %2 + 0 = :DIM")
                             .arg(QLatin1String(kNeto), dimMovida));
                q.setParam(QStringLiteral("MOVID"), id);
                q.setParam(QStringLiteral("PUCID"), pucid);
                q.setParam(QStringLiteral("DIM"), dim);
                q.setParam(QStringLiteral("SUCID"), SucursalActual);
                q.setParam(QStringLiteral("PERIODO"), periodo);
                q.setParam(QStringLiteral("DESDE"), QDateTime(QDate(AnoFiscal, 1, 1), QTime(0, 0)));
                q.setParam(QStringLiteral("HASTA"), QDateTime(QDate(AnoFiscal + 1, 1, 1), QTime(0, 0)));
                q.open();
                const double asentado = q.field(0).asFloat();
                q.close();
                q.reset();
                q.setSql(QStringLiteral("SELECT SUM(%1) FROM DEMOVI D JOIN MOVI M ON M.MOVID = D.MOVID "
                                        "WHERE D.MOVID = :MOVID AND D.PUCID = :PUCID AND %2 = :DIM")
                             .arg(QLatin1String(kNeto), dimMovida));
                q.setParam(QStringLiteral("MOVID"), id);
                q.setParam(QStringLiteral("PUCID"), pucid);
                q.setParam(QStringLiteral("DIM"), dim);
                q.open();
                const double propio = q.field(0).asFloat();
                q.close();

                const long long total = centavos(presupuesto) - (centavos(asentado) + centavos(propio));
                if (total < 0 && centavos(presupuesto) > 0) {
                    if (!dialogs::current().confirm(
                            QStringLiteral(" El valor de la Operación Supera el montó presupuestado para la cuenta \n\r"
                                           "Desea Autorizar la Operación ")))
                        return false;
                    if (!TienePermiso(QStringLiteral("XB4"), false)) {
                        const bool autorizado = AutorizarOperacion
                            && AutorizarOperacion(QStringLiteral("Autorizar Configuración"), QStringLiteral("Contraseña"),
                                                  QStringLiteral("T"),
                                                  QStringLiteral("Autorizar el sobrepaso del monto de una Cuenta"));
                        // A refused authorisation abandons the caller's whole action, silently.
                        if (!autorizado)
                            throw db::Abort();
                    }
                    GrabarLogAudi(QStringLiteral("Autorización de sobrepasar tope de presupuesto para la cuenta  ") + codigo);
                }
            }
        }

        // The voucher's prefix must be one its area admits.
        if (manArea) {
            db::Query& q = sentencia(SPrefijoArea, QStringLiteral("SELECT CODPREFIJO FROM AREAD WHERE AREADID = :AREADID"));
            q.setParam(QStringLiteral("AREADID"), m.areadid);
            q.open();
            const QString admitidos = q.eof() ? QString() : q.field(0).asString().trimmed();
            q.close();
            if (!admitidos.isEmpty() && !admitidos.contains(m.prefijo.trimmed())) {
                const QString texto = QStringLiteral("Prefijo No permitido para el Area Administrativa");
                reportarLoteSiempre(texto, marca + QLatin1Char(' ') + texto);
                return false;
            }
        }
    }

    // Period lock and fiscal year, always by dialog (or unattended text).
    const bool sinFecha = !m.fecha.isValid();
    if (!(variable(QStringLiteral("GMODTRANS")) == kS && sinFecha)) {
        const QString bloqueo = BloqueoContabilidad.trimmed().isEmpty() ? QStringLiteral("00") : BloqueoContabilidad;
        QString texto;
        if (m.periodo < bloqueo)
            texto = QStringLiteral("Periodo bloqueado. No puede asentar el comprobante!!!");
        else if (sinFecha || m.fecha.date().year() != AnoFiscal)
            texto = QStringLiteral("Fecha no corresponde al Año Fiscal de la Empresa!!!");
        if (!texto.isEmpty()) {
            if (ModoDesatendido)
                MensajesDesatendido += texto;
            else
                dialogs::current().warning(texto);
            return false;
        }
    }

    // A voucher without date never matches the fiscal year.
    if (asentar && (sinFecha || m.fecha.date().year() != AnoFiscal)) {
        const QString texto = QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa");
        if (ModoDesatendido)
            HayAdvertencias = true;
        reportar(texto, marca + QLatin1Char(' ') + texto);
        return false;
    }

    // Negative lines change side; the NIIF value follows so the line keeps its meaning.
    {
        db::Query& q = sentencia(SNegativos, QStringLiteral(
            "UPDATE DEMOVI SET VALORTRA = -VALORTRA, VALORTRANIIF = -VALORTRANIIF, "
            "TIPOCD = IIF(TIPOCD = \"D\", \"C\", \"D\") WHERE MOVID = :MOVID AND VALORTRA < 0"));
        q.setParam(QStringLiteral("MOVID"), id);
        q.execute();
    }

    // Ledger money is kept to the cent: lines an engine wrote with fractions of a cent are rounded
    // before the balance is judged, so the stored lines of a posted voucher add up exactly.
    {
        db::Query& q = sentencia(SFracciones, QStringLiteral(
            "SELECT DMVID, VALORTRA, VALORTRANIIF FROM DEMOVI WHERE MOVID = :MOVID AND "
            "(VALORTRA * 100 <> ROUND(VALORTRA * 100, 0) OR VALORTRANIIF * 100 <> ROUND(VALORTRANIIF * 100, 0))"));
        q.setParam(QStringLiteral("MOVID"), id);
        struct Redondeo {
            qlonglong dmvid;
            double valor, niif;
        };
        std::vector<Redondeo> cambios;
        for (q.open(); !q.eof(); q.next()) {
            const double valor = q.field(1).asFloat(), niif = q.field(2).asFloat();
            const Redondeo r{q.field(0).asInt64(), services::redondear2(valor), services::redondear2(niif)};
            if (r.valor != valor || r.niif != niif)
                cambios.push_back(r);
        }
        q.close();
        for (const Redondeo& r : cambios) {
            db::Query& u = sentencia(SRedondear, QStringLiteral(
                "UPDATE DEMOVI SET VALORTRA = :VALOR, VALORTRANIIF = :NIIF WHERE DMVID = :DMVID"));
            u.setParam(QStringLiteral("VALOR"), r.valor);
            u.setParam(QStringLiteral("NIIF"), r.niif);
            u.setParam(QStringLiteral("DMVID"), r.dmvid);
            u.execute();
        }
    }

    // Memorandum accounts balance on their own.
    if (asentar) {
        db::Query& q = sentencia(SOrden, QStringLiteral(
            "SELECT SUM(%1) FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID WHERE D.MOVID = :MOVID "
            "AND (P.CODIGO STARTING WITH \"8\" OR P.CODIGO STARTING WITH \"9\")").arg(QLatin1String(kNeto)));
        q.setParam(QStringLiteral("MOVID"), id);
        q.open();
        const long long diferencia = centavos(q.field(0).asFloat());
        q.close();
        if (std::llabs(diferencia) > 1) {
            reportar(QStringLiteral("Cuentas de orden desbalanceadas!!!"),
                     QStringLiteral("Documento con cuentas de orden DESBALANCEADO!!!") + identidad);
            return false;
        }
    }

    // Balance: a reversal goes on regardless; an unbalanced posting is reported and refused.
    const bool cuadra = DatosC().ActualizarDBCR(movid);
    if (asentar && !cuadra) {
        const QString texto = QStringLiteral("Documento DESBALANCEADO!!!");
        if (ModoDesatendido) {
            MensajesDesatendido += texto;
            HayAdvertencias = true;
        } else if (!interactivo) {
            const bool ventana = AdvertenciasEnVentana;
            if (variable(QStringLiteral("GLOGMEMO") + usuario) == kS)
                AdvertenciasEnVentana = true;
            EscribirAdvertencia(texto + identidad);
            AdvertenciasEnVentana = ventana;
        } else {
            dialogs::current().warning(texto);
            if (!AbrirArchivoAdvertencias())
                return false;
            const bool habia = HayAdvertencias;
            EscribirAdvertencia(QStringLiteral("Comprobante de contabilidad : ") + documento);
            EscribirAdvertencia(QString());
            EscribirAdvertencia(QStringLiteral("    CUENTA        | TIPO |          VALOR"));
            EscribirAdvertencia(QStringLiteral("--------------------------------------------"));
            db::Query& q = sentencia(SListado, QStringLiteral(
                "SELECT P.CODIGO, D.TIPOCD, D.VALORTRA FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                "WHERE D.MOVID = :MOVID ORDER BY D.DMVID"));
            q.setParam(QStringLiteral("MOVID"), id);
            QStringList lineas;
            for (q.open(); !q.eof(); q.next())
                lineas << q.field(0).asString().leftJustified(22, QLatin1Char(' ')) + q.field(1).asString()
                        + QStringLiteral("   ") + formatoValor(q.field(2).asFloat()).rightJustified(18, QLatin1Char(' '));
            q.close();
            for (const QString& l : lineas)
                EscribirAdvertencia(l);
            HayAdvertencias = habia;
            MostrarAdvertencias();
        }
        return false;
    }

    // Line checks, one group per account, side, third party and cost centre.
    if (asentar) {
        std::vector<GrupoGlobalCAsentar> grupos;
        {
            db::Query& q = areaPorLinea
                ? sentencia(SGruposArea, QStringLiteral(
                      "SELECT D.PUCID, D.TIPOCD, D.TERID, D.CENID, D.AREADID, SUM(D.VALORTRA), P.CODIGO, P.MANEJATERC, "
                      "P.RETTIPO, S.AREADID FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                      "LEFT JOIN PLANCUENTASSELF S ON S.PUCID = D.PUCID WHERE D.MOVID = :MOVID "
                      "GROUP BY P.CODIGO, D.TIPOCD, D.TERID, D.CENID, D.AREADID, D.PUCID, P.MANEJATERC, P.RETTIPO, S.AREADID "
                      "ORDER BY 7, 2, 3, 4, 5"))
                : sentencia(SGrupos, QStringLiteral(
                      "SELECT D.PUCID, D.TIPOCD, D.TERID, D.CENID, CAST(NULL AS INTEGER), SUM(D.VALORTRA), P.CODIGO, "
                      "P.MANEJATERC, P.RETTIPO, S.AREADID FROM DEMOVI D JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                      "LEFT JOIN PLANCUENTASSELF S ON S.PUCID = D.PUCID WHERE D.MOVID = :MOVID "
                      "GROUP BY P.CODIGO, D.TIPOCD, D.TERID, D.CENID, D.PUCID, P.MANEJATERC, P.RETTIPO, S.AREADID "
                      "ORDER BY 7, 2, 3, 4"));
            q.setParam(QStringLiteral("MOVID"), id);
            for (q.open(); !q.eof(); q.next()) {
                GrupoGlobalCAsentar g;
                g.pucid = idOpcional(q.field(0));
                g.tipocd = q.field(1).asString();
                g.terid = idOpcional(q.field(2));
                g.cenid = idOpcional(q.field(3));
                g.areaLinea = idOpcional(q.field(4));
                g.valor = q.field(5).asFloat();
                g.codigo = q.field(6).asString().trimmed();
                g.manejaTerc = q.field(7).asString();
                g.retTipo = q.field(8).asString();
                g.areaCuenta = idOpcional(q.field(9));
                grupos.push_back(std::move(g));
            }
            q.close();
        }

        if (interactivo) {
            progreso = dialogs::current().progress(QStringLiteral("Validando Comprobante..."), int(grupos.size()), false);
            progreso->setMessage(QStringLiteral("Validando Comprobante..."));
        }

        // The company's regime, from its own third party; asked for only by the withholding check.
        bool regimenLeido = false;
        QString regimenEmpresa = QStringLiteral("C");
        QString terceroEmpresa;
        const bool validarRetencion = variable(QStringLiteral("GVALRETXTER")) == kS && m.codcomp == QLatin1String("FC");

        for (const GrupoGlobalCAsentar& g : grupos) {
            if (progreso)
                progreso->step();
            // Only auxiliary accounts take lines.
            if (!g.codigo.contains(QLatin1Char('.'))) {
                const QString texto = QStringLiteral(" La Cuenta ") + g.codigo + QStringLiteral(" No es Auxiliar");
                if (ModoDesatendido)
                    HayAdvertencias = true;
                reportar(texto, marca + texto);
                return rechazar();
            }
            // An account bound to one area takes only vouchers of that area.
            if (manArea && !areaPorLinea && !g.areaCuenta.isNull() && g.areaCuenta.toLongLong() != 0
                && g.areaCuenta != m.areadid) {
                db::Query& q = sentencia(SCodArea, QStringLiteral("SELECT CODAREAD FROM AREAD WHERE AREADID = :AREADID"));
                q.setParam(QStringLiteral("AREADID"), m.areadid);
                q.open();
                const QString area = q.eof() ? QString() : q.field(0).asString().trimmed();
                q.close();
                if (interactivo)
                    dialogs::current().warning(QStringLiteral("El Area Administrativa ") + area
                                               + QStringLiteral(" no se permite para la Cuenta ") + g.codigo);
                else
                    EscribirAdvertencia(marca + QStringLiteral("El Area Administrativa ") + area
                                        + QStringLiteral(" no está permitida para la Cuenta ") + g.codigo);
                return rechazar();
            }
            // Purchase withholdings against the tax regimes.
            if (validarRetencion && g.tipocd == QLatin1String("C") && !g.terid.isNull()) {
                if (!regimenLeido) {
                    db::Query& q = sentencia(SRegimen, QStringLiteral(
                        "SELECT T.TERID, S.REGSIMPLIF, S.AUTORRETEN, S.TEREXENTO, S.GRANCONTRI FROM TERCEROS T "
                        "LEFT JOIN TERCEROSSELF S ON S.TERID = T.TERID WHERE T.NIT = :NIT"));
                    q.setParam(QStringLiteral("NIT"), variable(QStringLiteral("GNITTEREMP")).trimmed());
                    q.open();
                    if (!q.eof()) {
                        terceroEmpresa = QString::number(q.field(0).asInt64());
                        regimenEmpresa = regimen(q, 1);
                    }
                    q.close();
                    regimenLeido = true;
                }
                if (!ValidarRetencionTercero(textoId(g.terid), textoId(g.pucid), interactivo, regimenEmpresa, m.numero,
                                             m.prefijo, m.codcomp, terceroEmpresa))
                    return rechazar();
            }
        }
        if (progreso) {
            progreso->finish();
            progreso.reset();
        }
    }

    // The posting phase as the user sees it.
    if (interactivo) {
        const QString fase = asentar ? QStringLiteral("Asentando Comprobante Fase 1 de 2...")
                                     : QStringLiteral("Reversando Comprobante Fase 1 de 2...");
        auto p = dialogs::current().progress(fase, 1, false);
        p->setMessage(fase);
        p->finish();
    }

    // The posting stamp, claimed only while the voucher is still unposted as read: a run that
    // reaches a voucher another one has just posted changes nothing and says so.
    if (!asentar) {
        db::Query& q = sentencia(SReversar, QStringLiteral("UPDATE MOVI SET FECASENT = NULL WHERE MOVID = :MOVID"));
        q.setParam(QStringLiteral("MOVID"), id);
        q.execute();
    } else {
        const bool fechaTerminal = variable(QStringLiteral("GFECHATERMINAL") + usuario) == kS;
        db::Query& q = fechaTerminal
            ? sentencia(SAsentarFecha, QStringLiteral(
                  "UPDATE MOVI SET FECASENT = :FECHA WHERE MOVID = :MOVID AND FECASENT IS NULL"))
            : sentencia(SAsentar, QStringLiteral(
                  "UPDATE MOVI SET FECASENT = CAST(\"TODAY\" AS DATE) WHERE MOVID = :MOVID AND FECASENT IS NULL"));
        if (fechaTerminal)
            q.setParam(QStringLiteral("FECHA"), QDateTime(hoy, QTime(0, 0)));
        q.setParam(QStringLiteral("MOVID"), id);
        if (q.execute() == 0) {
            reportar(yaAsentado, marca + QLatin1Char(' ') + yaAsentado);
            return false;
        }
    }

    // Audit, with the day mark of a voucher dated before today.
    if (!m.codcomp.isEmpty() && !m.prefijo.isEmpty() && !m.numero.isEmpty()) {
        const QString dia = m.fecha.isValid() && m.fecha.date() < hoy
            ? QStringLiteral(" FEC:") + m.fecha.date().toString(FormatoFechaCorta) + QStringLiteral(" DOP:")
                + hoy.toString(FormatoFechaCorta) + QStringLiteral(" MOD: Contabilidad")
            : QStringLiteral(" SIN DOP ");
        GrabarLogAudi((asentar ? QStringLiteral("Asentar Comprobante No. ") : QStringLiteral("Reversar Comprobante No. "))
                      + identidad + dia);
    }
    return true;
}

void TGlobalC::ActualizarSaldoCuenta(const QString& sucid, const QString& areadid, bool sumar, const QString& valor,
                                     const QString& columna, const QString& periodo, const QString& pucid,
                                     const QString& terid, const QString& cenid)
{
    Q_UNUSED(periodo);  // the column names its period
    if (pucid.trimmed().isEmpty())
        return;
    const QString col = columna.trimmed().toUpper();
    const bool debito = col.startsWith(QLatin1String("TOTDB"));
    const int per = col.mid(5).toInt();
    if (col.size() != 7 || !(debito || col.startsWith(QLatin1String("TOTCR"))) || !col.at(5).isDigit()
        || !col.at(6).isDigit() || per > 13)
        throw db::Error(QStringLiteral("Columna de saldo no válida: ") + columna);

    // The balances are rebuilt line by line, so each column's statement is prepared once and kept.
    static auto* cache = new QHash<QString, std::shared_ptr<db::Query>>;
    std::shared_ptr<db::Query>& q = (*cache)[col];
    if (!q) {
        // Every opening balance from the stored values (the statement sees them as they were) with
        // the change applied to the period it falls in; period 13 enters none.
        QString sql = QStringLiteral("UPDATE SALCUENTAS SET %1 = COALESCE(%1, 0) + :DELTA").arg(col);
        QString acumulado;
        for (int n = 1; n <= 13; ++n) {
            const QString k = QStringLiteral("%1").arg(n - 1, 2, 10, QLatin1Char('0'));
            acumulado += QStringLiteral(" + COALESCE(TOTDB%1, 0) - COALESCE(TOTCR%1, 0)").arg(k);
            if (n - 1 == per)
                acumulado += debito ? QStringLiteral(" + :DELTA") : QStringLiteral(" - :DELTA");
            sql += QStringLiteral(", SALAN%1 = 0%2").arg(n, 2, 10, QLatin1Char('0')).arg(acumulado);
        }
        sql += QStringLiteral(" WHERE SUCID = :SUCID AND AREADID = :AREADID AND CENID = :CENID AND TERID = :TERID "
                              "AND PUCID = :PUCID");
        q = std::make_shared<db::Query>();
        q->setSql(sql);
    }
    db::Database* base = &DatosC().BDActual;
    if (q->database() != base)
        q->setDatabase(base);

    bool ok = false;
    const double monto = valor.trimmed().toDouble(&ok);
    const double delta = ok ? (sumar ? monto : -monto) : 0.0;
    auto claves = [&](db::Query& s) {
        s.setParam(QStringLiteral("SUCID"), clave(sucid));
        s.setParam(QStringLiteral("AREADID"), clave(areadid));
        s.setParam(QStringLiteral("CENID"), clave(cenid));
        s.setParam(QStringLiteral("TERID"), clave(terid));
        s.setParam(QStringLiteral("PUCID"), clave(pucid));
    };
    q->close();
    q->setParam(QStringLiteral("DELTA"), delta);
    claves(*q);
    if (q->execute() > 0)
        return;

    db::Query& nueva = sentencia(SNuevoSaldo, QStringLiteral(
        "INSERT INTO SALCUENTAS (SUCID, AREADID, CENID, TERID, PUCID) VALUES (:SUCID, :AREADID, :CENID, :TERID, :PUCID)"));
    claves(nueva);
    nueva.execute();
    q->close();
    q->setParam(QStringLiteral("DELTA"), delta);
    claves(*q);
    q->execute();
}
