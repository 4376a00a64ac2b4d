#include "app/ui/U_Consola.h"

#include "app/ui/U_GlobalM.h"

#include "services/Centavos.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "services/U_GlobalC_Recalcular.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QHash>
#include <vector>

namespace app {

namespace {

struct ComandoRegistrado {
    QString nombre;
    ComandoConsola comando;
};

QHash<int, std::vector<ComandoRegistrado>>& registroConsolas()
{
    static QHash<int, std::vector<ComandoRegistrado>> registro;
    return registro;
}

QString textoErrorConsola(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const db::Error*>(&e))
        return error->message();
    return QString::fromLocal8Bit(e.what());
}

void abrirFormaConsola(const char* clase)
{
    // a form this version does not have does nothing, like an unknown command
    if (hasGlobalM() && formaRegistrada(QLatin1String(clase)))
        GlobalM().AbrirForma(QLatin1String(clase), TGlobalM::Patron::Modal);
}

void winmaxConsola(const QString&)
{
    VentanaConversorVisible() = true;
    dialogs::current().information(
        QStringLiteral("WINMAX Activado en True.  Las Ventanas DOS se ejecutaran Maximizadas"));
}

// Rounds the amounts of the ledger lines of one period of the current branch to cents, all or
// nothing.
void redondearMovimientos(const QString&)
{
    const QString periodo = PedirPeriodoConsola(QStringLiteral("Redondear"));
    if (periodo.isEmpty())
        return;
    dialogs::Dialogs& d = dialogs::current();
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::TransactionGuard tx(bd, g.TD1);
    try {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT D.DMVID, D.VALORTRA FROM DEMOVI D JOIN MOVI M ON M.MOVID = D.MOVID "
                                "WHERE M.PERIODO = :PERIODO AND M.SUCID = :SUCID"));
        q.setParam(QStringLiteral("PERIODO"), periodo);
        q.setParam(QStringLiteral("SUCID"), g.SucursalActual);
        std::vector<std::pair<long long, double>> lineas;
        for (q.open(); !q.eof(); q.next())
            lineas.emplace_back(q.field(0).asInteger(), q.field(1).asFloat());
        q.close();
        auto progreso = d.progress(QStringLiteral("Redondear"), int(lineas.size()));
        progreso->setMessage(QStringLiteral("Redondeando Periodo ") + periodo + QStringLiteral(" ..."));
        progreso->setPosition(0);
        db::Query u(&bd);
        u.setSql(QStringLiteral("UPDATE DEMOVI SET VALORTRA = :VALOR WHERE DMVID = :DMVID"));
        for (const auto& [dmvid, monto] : lineas) {
            u.setParam(QStringLiteral("VALOR"), services::redondear2(monto));
            u.setParam(QStringLiteral("DMVID"), dmvid);
            u.execute();
            progreso->step();
        }
        progreso->finish();
        tx.commit();
    } catch (const std::exception& e) {
        if (tx.active())
            tx.rollback();
        d.error(textoErrorConsola(e));
    }
}

// Rounds the receivable ("I") or payable ("E") documents of one period of the current branch, their
// instalments and the receipt lines paying them, all or nothing.
void redondearDocumentos(const QString& tipoie)
{
    const QString periodo = PedirPeriodoConsola(QStringLiteral("Redondear"));
    if (periodo.isEmpty())
        return;
    dialogs::Dialogs& d = dialogs::current();
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString documentos = QStringLiteral(
        "SELECT DC.DOCUID FROM DOCUMENTO DC WHERE DC.PERIODO = :PERIODO AND DC.TIPOIE = :TIPOIE "
        "AND DC.SUCID = :SUCID AND EXISTS (SELECT 1 FROM DEDOCUM L WHERE L.DOCUID = DC.DOCUID)");
    const QString pasos[] = {
        QStringLiteral("UPDATE DOCUMENTO SET VALOR = ROUND(VALOR, 2), NETO = ROUND(NETO, 2), "
                       "VRBASE = ROUND(VRBASE, 2), VRINICIAL = ROUND(VRINICIAL, 2) WHERE DOCUID IN (%1)"),
        QStringLiteral("UPDATE DEDOCUM SET VALOR = ROUND(VALOR, 2), SALVAL = ROUND(SALVAL, 2), "
                       "INTERES = ROUND(INTERES, 2), SALINT = ROUND(SALINT, 2), VALORINI = ROUND(VALORINI, 2), "
                       "VALBASE = ROUND(VALBASE, 2), VRBASE = ROUND(VALORINI, 2), SALBASE = ROUND(VALORINI, 2) "
                       "WHERE DOCUID IN (%1)"),
        QStringLiteral("UPDATE DERECIBO SET VALOR = ROUND(VALOR, 2), VALBASE = ROUND(VALBASE, 2), "
                       "INTERES = ROUND(INTERES, 2) WHERE DEDOCUMID IN (SELECT DD.DEDOCUMID FROM DEDOCUM DD "
                       "WHERE DD.DOCUID IN (%1))"),
    };
    db::TransactionGuard tx(bd, g.TD2);
    try {
        auto progreso = d.progress(QStringLiteral("Redondear"), int(std::size(pasos)));
        progreso->setMessage(QStringLiteral("Redondeando Periodo ") + periodo + QStringLiteral(" ..."));
        progreso->setPosition(0);
        for (const QString& paso : pasos) {
            db::Query q(&bd);
            q.setSql(paso.arg(documentos));
            q.setParam(QStringLiteral("PERIODO"), periodo);
            q.setParam(QStringLiteral("TIPOIE"), tipoie);
            q.setParam(QStringLiteral("SUCID"), g.SucursalActual);
            q.execute();
            progreso->step();
        }
        progreso->finish();
        tx.commit();
    } catch (const std::exception& e) {
        if (tx.active())
            tx.rollback();
        d.error(textoErrorConsola(e));
    }
}

void grabarConsola(const char* clave, const char* valor)
{
    GlobalC().GrabarVariable(QLatin1String(clave), QLatin1String(valor));
}

void registrarComandosConsolaPropios()
{
    using C = Consola;
    auto registrar = [](C c, const char* nombre, ComandoConsola f) {
        if (!comandoRegistrado(c, QLatin1String(nombre)))
            registrarComando(c, QLatin1String(nombre), std::move(f));
    };
    // accounting
    registrar(C::Contabilidad, "ACTVALDM", [](const QString&) { grabarConsola("VACTVALAREA", "S"); });
    registrar(C::Contabilidad, "DESACTVALDM", [](const QString&) { grabarConsola("VACTVALAREA", "N"); });
    registrar(C::Contabilidad, "DISTRISAL", [](const QString&) { abrirFormaConsola("TDistriSaldoFondo"); });
    registrar(C::Contabilidad, "GENINT", [](const QString&) { abrirFormaConsola("TExt_GenInt"); });
    registrar(C::Contabilidad, "WINMAX", winmaxConsola);
    registrar(C::Contabilidad, "REDONDEAMOVI", redondearMovimientos);
    registrar(C::Contabilidad, "MANBALXCC", [](const QString&) {
        grabarConsola("GMANBALXCC", "S");
        dialogs::current().message(QStringLiteral("Maneja Centros de Costos en Cuentas de Balance Activo"));
    });
    registrar(C::Contabilidad, "NOMANBALXCC", [](const QString&) {
        grabarConsola("GMANBALXCC", "N");
        dialogs::current().message(QStringLiteral("Maneja Centros de Costos en Cuentas de Balance Desactivada"));
    });
    registrar(C::Contabilidad, "ACTCONFACEQ", [](const QString&) {
        TGlobalC& g = GlobalC();
        const QString actual = g.LeerVariable(QStringLiteral("GCONSFACTEQ"));
        const QString nuevo = dialogs::current()
                                  .input(QStringLiteral("Actualizar Numero de Factura Equivalente "),
                                         QStringLiteral("Digite Consecutivo"), actual)
                                  .value_or(actual);
        if (!nuevo.isEmpty())
            g.GrabarVariable(QStringLiteral("GCONSFACTEQ"), nuevo);
    });
    registrar(C::Contabilidad, "RECALCULAR", [](const QString&) { recalculo::RecalcularContabilidad(); });
    // receivables and treasury
    registrar(C::Cartera, "GENDOC", [](const QString&) { abrirFormaConsola("TExt_GenDoc"); });
    registrar(C::Cartera, "WINMAX", winmaxConsola);
    registrar(C::Cartera, "REDONDEADOCU", [](const QString&) { redondearDocumentos(QStringLiteral("I")); });
    registrar(C::Tesoreria, "REDONDEADOCU", [](const QString&) { redondearDocumentos(QStringLiteral("E")); });
    // invoicing
    registrar(C::Facturacion, "WINMAX", winmaxConsola);
    registrar(C::Facturacion, "ENCRIPTA", [](const QString&) { abrirFormaConsola("TEncriptarArchivo"); });
    registrar(C::Facturacion, "CAUSACION", [](const QString&) { abrirFormaConsola("TFecUltimaCausa"); });
    registrarComandosFacturacion();
    registrarComandosInventario();
    registrarComandosCartera();
    registrarComandosBorrado();
    registrarComandosEstadisticas();
}

} // namespace

void registrarComando(Consola consola, const QString& nombre, ComandoConsola comando)
{
    std::vector<ComandoRegistrado>& lista = registroConsolas()[int(consola)];
    const QString n = nombre.trimmed().toUpper();
    for (ComandoRegistrado& r : lista) {
        if (r.nombre == n) {
            r.comando = std::move(comando);
            return;
        }
    }
    lista.push_back({n, std::move(comando)});
}

void quitarComando(Consola consola, const QString& nombre)
{
    std::vector<ComandoRegistrado>& lista = registroConsolas()[int(consola)];
    const QString n = nombre.trimmed().toUpper();
    std::erase_if(lista, [&](const ComandoRegistrado& r) { return r.nombre == n; });
}

bool comandoRegistrado(Consola consola, const QString& nombre)
{
    const QString n = nombre.trimmed().toUpper();
    for (const ComandoRegistrado& r : registroConsolas().value(int(consola)))
        if (r.nombre == n)
            return true;
    return false;
}

bool EjecutarComando(Consola consola, const QString& respuesta)
{
    const QString comando = respuesta.trimmed().toUpper();
    if (comando.isEmpty())
        return false;
    // a copy: a command may register others while it runs
    const std::vector<ComandoRegistrado> lista = registroConsolas().value(int(consola));
    for (const ComandoRegistrado& r : lista) {
        const bool prefijo = r.nombre.endsWith(QLatin1Char('*'));
        if (prefijo ? comando.startsWith(r.nombre.chopped(1)) : comando == r.nombre) {
            if (r.comando)
                r.comando(comando);
            return true;
        }
    }
    return false;
}

void EjecutarConsola(Consola consola)
{
    const std::optional<QString> respuesta =
        dialogs::current().input(QStringLiteral("Ejecutar Comando"), QStringLiteral("Digite un Comando"));
    if (respuesta)
        EjecutarComando(consola, *respuesta);
}

bool& VentanaConversorVisible()
{
    static bool visible = false;
    return visible;
}

QString PedirPeriodoConsola(const QString& titulo)
{
    const QString texto = dialogs::current()
                              .input(titulo, QStringLiteral("Digite el Periodo"))
                              .value_or(QString())
                              .trimmed();
    if (texto.isEmpty())
        return QString();
    bool ok = false;
    const long long n = texto.toLongLong(&ok);
    if (!ok || n < 0) {
        dialogs::current().error(QStringLiteral("Periodo no valido"));
        return QString();
    }
    // two digits: the last two of a longer number
    return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
}

void registrarConsolas()
{
    registrarComandosConsolaPropios();
    static const struct {
        const char* manejador;
        Consola consola;
    } consolas[] = {
        {"Ejecutar1Click", Consola::Contabilidad},  {"MenuItem15Click", Consola::Facturacion},
        {"MenuItem91Click", Consola::Inventario},   {"MenuItem167Click", Consola::Cartera},
        {"MenuItem238Click", Consola::Tesoreria},
    };
    for (const auto& c : consolas) {
        const Consola consola = c.consola;
        if (!manejadorRegistrado(QLatin1String(c.manejador)))
            registrarManejador(QLatin1String(c.manejador), [consola] { EjecutarConsola(consola); });
    }
}

} // namespace app
