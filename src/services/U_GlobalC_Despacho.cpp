#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <cmath>

// The dispatch only routes: every document kind belongs to the posting engine of its module, which
// that module registers in Motores. The dispatch always runs with messages on.

bool TGlobalC::MotorNoDisponible(const QString& rutina, bool mensajes)
{
    const QString texto = QStringLiteral("No se puede procesar el documento: la rutina ") + rutina
        + QStringLiteral(" del módulo que lo asienta no está disponible.");
    if (mensajes)
        dialogs::current().warning(texto);
    else
        EscribirAdvertencia(texto);
    return false;
}

namespace {

template <typename F, typename... A>
bool llamar(const F& motor, const char* rutina, const QString& id, bool asentar, A... resto)
{
    if (!motor)
        return GlobalC().MotorNoDisponible(QLatin1String(rutina), true);
    return motor(id, asentar, true, resto...);
}

} // namespace

bool TGlobalC::AsentarDocumentoKardex(const QString& kardexid, bool asentar)
{
    const QString codcomp = ConsultarCampo(kardexid, QStringLiteral("KARDEX"), QStringLiteral("CODCOMP"),
                                           QStringLiteral("KARDEXID"));
    const MotoresAsentamiento& m = Motores;
    if (codcomp == QLatin1String("FV"))
        return llamar(m.AsentarVenta, "AsentarVenta", kardexid, asentar, false, true);
    if (codcomp == QLatin1String("FC"))
        return llamar(m.AsentarCompra, "AsentarCompra", kardexid, asentar);
    if (codcomp == QLatin1String("NI")) {
        // A note posted from here runs and commits in a transaction of its own.
        if (m.LimpiarAnidamientoNotaInv)
            m.LimpiarAnidamientoNotaInv();
        return llamar(m.AsentarNotaInv, "AsentarNotaInv", kardexid, asentar);
    }
    if (codcomp == QLatin1String("CO"))
        return llamar(m.AsentarConsumo, "AsentarConsumo", kardexid, asentar);
    if (codcomp == QLatin1String("PV"))
        return llamar(m.AsentarPedidoVenta, "AsentarPedidoVenta", kardexid, asentar, false);
    if (codcomp == QLatin1String("PC"))
        return llamar(m.AsentarPedidoCompra, "AsentarPedidoCompra", kardexid, asentar, false);
    if (codcomp == QLatin1String("RE"))
        return llamar(m.AsentarRemEntrada, "AsentarRemEntrada", kardexid, asentar);
    if (codcomp == QLatin1String("DC"))
        return llamar(m.AsentarDevCompra, "AsentarDevCompra", kardexid, asentar, true);
    if (codcomp == QLatin1String("RS"))
        return llamar(m.AsentarRemSalida, "AsentarRemSalida", kardexid, asentar, false);
    return false;
}

bool TGlobalC::AnularDocumentoKardex(const QString& kardexid)
{
    const QString codcomp = ConsultarCampo(kardexid, QStringLiteral("KARDEX"), QStringLiteral("CODCOMP"),
                                           QStringLiteral("KARDEXID"));
    const MotoresAsentamiento& m = Motores;
    if (codcomp == QLatin1String("FV"))
        return llamar(m.AsentarVenta, "AsentarVenta", kardexid, false, true, true);
    if (codcomp == QLatin1String("PV"))
        return llamar(m.AsentarPedidoVenta, "AsentarPedidoVenta", kardexid, false, true);
    if (codcomp == QLatin1String("PC"))
        return llamar(m.AsentarPedidoCompra, "AsentarPedidoCompra", kardexid, false, true);
    return false;
}

namespace {

struct IdentidadFactura {
    QString numero, codcomp, prefijo;
    bool completa() const { return !numero.isEmpty() && !codcomp.isEmpty() && !prefijo.isEmpty(); }
};

IdentidadFactura identidadFactura(const QString& kardexid)
{
    IdentidadFactura f;
    if (kardexid.trimmed().isEmpty())
        return f;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT NUMERO, CODCOMP, CODPREFIJO FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), kardexid.trimmed().toLongLong());
    q.open();
    if (!q.eof()) {
        f.numero = q.field(0).asString().trimmed();
        f.codcomp = q.field(1).asString().trimmed();
        f.prefijo = q.field(2).asString().trimmed();
    }
    q.close();
    return f;
}

// The quick-sale print; its failures are not the caller's concern.
void imprimirVentaRapida(const QString& kardexid, const IdentidadFactura& f)
{
    const auto& imprimir = GlobalC().Motores.ImprFact;
    if (!imprimir)
        return;
    try {
        imprimir(kardexid, f.codcomp, f.prefijo, f.numero, QString(), QString(), QString(), QStringLiteral("N"));
    } catch (...) {
    }
}

} // namespace

void TGlobalC::ImprimirFacturaKardex(const QString& kardexid)
{
    const IdentidadFactura f = identidadFactura(kardexid);
    if (!f.completa())
        return;
    try {
        if (!Motores.ImprimirFactura)
            throw std::runtime_error("sales invoice printing not registered");
        Motores.ImprimirFactura(kardexid, f.numero, f.codcomp, f.prefijo, QString(), QStringLiteral("N"));
    } catch (...) {
        imprimirVentaRapida(kardexid, f);
    }
}

void TGlobalC::ImprimirFacturaPOS(const QString& kardexid)
{
    const IdentidadFactura f = identidadFactura(kardexid);
    if (f.completa())
        imprimirVentaRapida(kardexid, f);
}

bool TGlobalC::AsentarRecibo(const QString& reciboid, bool asentar)
{
    const QString codcomp = ConsultarCampo(reciboid, QStringLiteral("RECIBO"), QStringLiteral("CODCOMP"),
                                           QStringLiteral("RECIBOID"));
    if (codcomp == QLatin1String("RC"))
        return llamar(Motores.AsentarReciboCaja, "AsentarReciboCaja", reciboid, asentar, false);
    if (codcomp == QLatin1String("CE"))
        return llamar(Motores.AsentarComprobanteEgreso, "AsentarComprobanteEgreso", reciboid, asentar, false);
    return false;
}

bool TGlobalC::AsentarDocumentoCartera(const QString& docuid, bool asentar)
{
    const QString tipoie = ConsultarCampo(docuid, QStringLiteral("DOCUMENTO"), QStringLiteral("TIPOIE"),
                                          QStringLiteral("DOCUID"));
    if (tipoie == QLatin1String("I"))
        return llamar(Motores.AsentarDocumentoCxC, "AsentarDocumentoCxC", docuid, asentar);
    if (tipoie == QLatin1String("E"))
        return llamar(Motores.AsentarDocumentoCxP, "AsentarDocumentoCxP", docuid, asentar);
    return false;
}

namespace {

[[noreturn]] void abortar(const QString& aviso)
{
    dialogs::current().warning(aviso);
    throw db::Abort();
}

QString periodoBloqueo(const QString& bloqueo)
{
    return bloqueo.trimmed().isEmpty() ? QStringLiteral("00") : bloqueo.trimmed();
}

} // namespace

bool TGlobalC::AsentarDocumentoTesoreria(const QString& docuid, bool asentar)
{
    db::Database& bd = DatosC().BDActual;
    const long long id = docuid.trimmed().toLongLong();
    auto activo = [this](const char* clave) { return LeerVariableCargada(QLatin1String(clave)) == QLatin1String("S"); };

    // 1. Totals from the lines.
    db::Query q(&bd);
    q.setSql(QStringLiteral(
        "SELECT SUM(CASE WHEN C.TIPOIE = \"E\" THEN D.VALORINI ELSE 0 END), "
        "SUM(CASE WHEN C.TIPOIE = \"E\" THEN D.INTERES ELSE 0 END), "
        "SUM(CASE WHEN C.TIPOIE = \"I\" THEN D.VALORINI ELSE 0 END), "
        "SUM(CASE WHEN C.TIPOIE = \"I\" THEN D.INTERES ELSE 0 END) "
        "FROM DEDOCUM D JOIN CONCEPTO C ON D.CONCID = C.CONCID WHERE D.DOCUID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    const double valor = q.field(0).asFloat() + q.field(1).asFloat() - q.field(2).asFloat() - q.field(3).asFloat();
    q.close();
    q.reset();
    q.setSql(QStringLiteral("SELECT SUM(VALOR) FROM DEDOCRET WHERE DOCUID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    const double descuento = q.field(0).asFloat();
    q.close();
    q.reset();
    q.setSql(QStringLiteral("SELECT MIN(FECVENCE) FROM DEDOCUM WHERE DOCUID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    const QVariant vence = q.field(0).value();
    q.close();

    // 2. The document.
    q.reset();
    q.setSql(QStringLiteral("SELECT CODCOMP, FECASENT, FECHA, PERIODO, USUARIO, IMPORTADO FROM DOCUMENTO "
                            "WHERE DOCUID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    const bool existe = !q.eof();
    const QString codcomp = existe ? q.field(0).asString().trimmed() : QString();
    const bool asentado = existe && !q.field(1).isNull();
    const QDate fecha = existe ? q.field(2).asDateTime().date() : QDate();
    const QString periodo = existe ? q.field(3).asString().trimmed() : QString();
    const QString usuario = existe ? q.field(4).asString().trimmed() : QString();
    const QString importado = existe ? q.field(5).asString().trimmed() : QString();
    q.close();
    const double neto = codcomp == QLatin1String("ND") ? valor + descuento : valor - descuento;

    // 3. Documents may belong to the user who made them.
    if (activo("GBLOQDOCXUSUARIOT") && !usuario.isEmpty() && usuario != NombreUsuario
        && NombreUsuario != QLatin1String("ADMIN") && !UsuarioAdministrador) {
        dialogs::current().information(QStringLiteral("Documento Pertenece a Otro Usuario."));
        throw db::Abort();
    }

    const QString bloqueo = periodoBloqueo(BloqueoTesoreria);
    auto diaOperativo = [&] {
        if (activo("GRESDIAOPERTES") && !ValidarDiaOperativo(QStringLiteral("DT"), fecha))
            abortar(QStringLiteral("Transacción Restringida al Dia Operativo"));
        if (activo("GGENCONTES") && activo("GRESDIAOPERCONT") && !ValidarDiaOperativo(QStringLiteral("CONT"), fecha))
            abortar(QStringLiteral("No se puede Asentar Comprobante de Contabilidad, Transacción Restringida al Dia "
                                   "Operativo"));
    };
    if (asentar) {
        if (asentado)
            abortar(QStringLiteral("Documento YA ASENTADO!!!"));
        diaOperativo();
        if (periodo < bloqueo)
            abortar(QStringLiteral("Periodo bloqueado. No puede asentar el Documento!!!"));
        if (std::fabs(valor) < descuento)
            abortar(QStringLiteral("El total de los descuentos excede el valor del documento."));
    } else {
        if (!asentado)
            throw db::Abort();
        if (importado == QLatin1String("S"))
            abortar(QStringLiteral("No puede reversar el documento porque fue creado en otro módulo"));
        diaOperativo();
        if (periodo < bloqueo)
            abortar(QStringLiteral("Periodo bloqueado. No puede reversar el Documento!!!"));
        q.reset();
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEDOCUM WHERE DOCUID = :ID AND "
                                "(VALOR IS DISTINCT FROM SALVAL OR INTERES IS DISTINCT FROM SALINT)"));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        const bool abonado = q.field(0).asInteger() > 0;
        q.close();
        if (abonado)
            abortar(QStringLiteral("No puede reversar el documento porque tiene abonos."));
    }

    // 6. The recomputed totals stay whatever the posting does.
    bd.execute(QStringLiteral("UPDATE DOCUMENTO SET VALOR = ?, DESCUENTO = ?, NETO = ?, SALDO = ?, FECVENCE = ? "
                              "WHERE DOCUID = ?"),
               {valor, descuento, neto, neto, vence, id});

    // 7-8. The payables posting in a transaction of its own.
    db::TransactionGuard tx(bd, TD2);
    try {
        const bool ok = Motores.AsentarDocumentoCxP ? Motores.AsentarDocumentoCxP(docuid, asentar, true)
                                                    : MotorNoDisponible(QStringLiteral("AsentarDocumentoCxP"), true);
        if (ok)
            tx.commit();
        else
            tx.rollback();
    } catch (const db::Error& e) {
        dialogs::current().warning(e.message().toUpper().contains(QLatin1String("UNIQUE INDEX"))
                                       ? QStringLiteral("Comprobante de Contabilidad Ya Existe.")
                                       : e.message());
        tx.rollback();
    } catch (const std::runtime_error& e) {
        dialogs::current().warning(QString::fromLocal8Bit(e.what()));
        tx.rollback();
    }
    return true;
}
