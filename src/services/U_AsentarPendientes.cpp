#include "services/U_AsentarPendientes.h"
#include "services/Centavos.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <cmath>
#include <vector>

namespace asentarpendientes {

Enlaces& enlaces()
{
    static Enlaces e;
    return e;
}

namespace {

struct Corrida {
    const char* tabla;
    const char* llave;
    const char* tipoie;  // nullptr: MOVI
    const char* titulo;
    const char* bloqueado;
    const char* confirmaActual;
    const char* confirmaTodos;
    const char* lineaBloqueo;
    const char* progreso;
    const char* auditoria;  // audit line after each posted row
};

const Corrida& corrida(Tipo tipo)
{
    static const Corrida comprobantes{
        "MOVI", "MOVID", nullptr, "Asentar Pendientes", "Periodo Bloqueado. No pueden asentar pendientes",
        "Asentar Documentos Pendientes del Periodo Actual?", "Asentar Documentos Pendientes de Todos los periodos?",
        "Los comprobantes pendientes hasta el periodo ", "Asentando Comprobantes pendientes ...", ""};
    static const Corrida documentos{
        "DOCUMENTO", "DOCUID", "I", "Asentar Documentos Pendientes", "Periodo Bloqueado. No puede asentar pendientes.",
        "Asentar Documentos Pendientes del Periodo Actual?", "Asentar Documentos Pendientes de Todos los periodos?",
        "Los documentos pendientes hasta el periodo ", "Asentando Documentos pendientes ...",
        "Asentar Documentos Pendientes de Cartera: Documento "};
    static const Corrida recibos{
        "RECIBO", "RECIBOID", "I", "Asentar Recibos Pendientes", "Periodo Bloqueado. No puede asentar pendientes.",
        "Asentar Recibos Pendientes del Periodo Actual?", "Asentar Recibos Pendientes de Todos los periodos?",
        "Los recibos pendientes hasta el periodo ", "Asentando Recibos pendientes ...",
        "Asentar Recibos Pendientes de Cartera: Recibo "};
    static const Corrida egresos{
        "RECIBO", "RECIBOID", "E", "Asentar Comprobantes Pendientes", "Periodo Bloqueado. No puede asentar pendientes.",
        "Asentar Comp. de Egreso Pendientes del Periodo Actual?",
        "Asentar Comp.de Egreso Pendientes de Todos los periodos?",
        "Los comprobantes de egreso pendientes hasta el periodo ", "Asentando Comprobantes de Egreso pendientes ...",
        "Asentar Comprob. Egreso Pendientes: Comprob. Egreso "};
    switch (tipo) {
    case Tipo::Comprobantes: return comprobantes;
    case Tipo::DocumentosCartera: return documentos;
    case Tipo::RecibosCaja: return recibos;
    case Tipo::ComprobantesEgreso: break;
    }
    return egresos;
}

struct Pendiente {
    QString id, codcomp, prefijo, numero;
    QDate fecha;
    double valor = 0, descuento = 0, neto = 0;
    QString identidad() const { return codcomp + QLatin1Char(' ') + prefijo + QLatin1Char(' ') + numero; }
};

QString bloqueoDe(Tipo tipo)
{
    const TGlobalC& g = GlobalC();
    const QString& b = tipo == Tipo::Comprobantes           ? g.BloqueoContabilidad
                       : tipo == Tipo::ComprobantesEgreso ? g.BloqueoTesoreria
                                                          : g.BloqueoCartera;
    return b.trimmed().isEmpty() ? QStringLiteral("00") : b.trimmed();
}

std::vector<Pendiente> leerPendientes(Tipo tipo, const Corrida& c, bool todos, const QString& bloqueo)
{
    const bool documento = tipo == Tipo::DocumentosCartera;
    QString sql = QStringLiteral("SELECT ") + QLatin1String(c.llave)
        + QStringLiteral(", CODCOMP, CODPREFIJO, NUMERO, FECHA")
        + (documento ? QStringLiteral(", VALOR, DESCUENTO, NETO") : tipo == Tipo::Comprobantes ? QString()
                                                                                                 : QStringLiteral(", 0, 0, NETO"))
        + QStringLiteral(" FROM ") + QLatin1String(c.tabla)
        + QStringLiteral(" WHERE FECASENT IS NULL AND SUCID = :SUCID")
        + (c.tipoie ? QStringLiteral(" AND TIPOIE = :TIPOIE") : QString())
        + (todos ? QStringLiteral(" AND PERIODO >= :PERIODO") : QStringLiteral(" AND PERIODO = :PERIODO"))
        + QStringLiteral(" ORDER BY FECHA, ") + QLatin1String(c.llave);
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("SUCID"), GlobalC().SucursalActual);
    if (c.tipoie)
        q.setParam(QStringLiteral("TIPOIE"), QLatin1String(c.tipoie));
    q.setParam(QStringLiteral("PERIODO"), todos ? bloqueo : GlobalC().PeriodoActual);
    std::vector<Pendiente> filas;
    for (q.open(); !q.eof(); q.next()) {
        Pendiente p;
        p.id = q.field(0).asString();
        p.codcomp = q.field(1).asString().trimmed();
        p.prefijo = q.field(2).asString().trimmed();
        p.numero = q.field(3).asString().trimmed();
        p.fecha = q.field(4).asDateTime().date();
        if (tipo != Tipo::Comprobantes) {
            p.valor = q.field(5).asFloat();
            p.descuento = q.field(6).asFloat();
            p.neto = q.field(7).asFloat();
        }
        filas.push_back(p);
    }
    q.close();
    return filas;
}

bool activo(const char* clave)
{
    return GlobalC().LeerVariableCargada(QLatin1String(clave)) == QLatin1String("S");
}

// Instalments paid by the receipt that belong to an unposted document (other than DOCUID 1 when
// `exceptoUno`, the receivables' own placeholder document).
bool abonaDocumentosSinAsentar(const QString& reciboid, bool exceptoUno)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM DERECIBO R JOIN DEDOCUM DD ON DD.DEDOCUMID = R.DEDOCUMID "
                            "JOIN DOCUMENTO D ON D.DOCUID = DD.DOCUID WHERE R.RECIBOID = :ID AND D.FECASENT IS NULL")
             + (exceptoUno ? QStringLiteral(" AND D.DOCUID <> 1") : QString()));
    q.setParam(QStringLiteral("ID"), reciboid.toLongLong());
    q.open();
    const bool hay = q.field(0).asInteger() > 0;
    q.close();
    return hay;
}

bool formasPagoDescuadradas(const Pendiente& p)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT SUM(VALOR) FROM DERECIFP WHERE RECIBOID = :ID"));
    q.setParam(QStringLiteral("ID"), p.id.toLongLong());
    q.open();
    const double total = q.field(0).asFloat();
    q.close();
    return services::centavos(total) != services::centavos(p.neto);
}

bool diaOperativoRechaza(const char* generaContabilidad, const Pendiente& p)
{
    return activo(generaContabilidad) && activo("GRESDIAOPERCONT")
        && !GlobalC().ValidarDiaOperativo(QStringLiteral("CONT"), p.fecha);
}

// The reason a document may not be posted, as its log line; empty when it may.
QString revisar(Tipo tipo, const Pendiente& p)
{
    const QString id = p.identidad();
    const QString diaOperativo = QStringLiteral(" no se puede Asentar, Transacción Restringida al dia Operativo.");
    const QString formasPago = QStringLiteral(": El total de las formas de pago no es igual al total del recibo.");
    const QString sinAsentar = QStringLiteral(": Los Documentos abonados no están Asentados.");
    switch (tipo) {
    case Tipo::Comprobantes:
        return QString();
    case Tipo::DocumentosCartera:
        if (std::fabs(p.valor) < p.descuento)
            return QStringLiteral("Documento ") + id + QStringLiteral(": El total de los descuentos excede el valor del documento.");
        if (diaOperativoRechaza("GGENCONCAR", p))
            return QStringLiteral("Documento ") + id + diaOperativo;
        return QString();
    case Tipo::RecibosCaja:
        if (abonaDocumentosSinAsentar(p.id, true))
            return QStringLiteral("Recibo ") + id + sinAsentar;
        if (diaOperativoRechaza("GGENCONCAR", p))
            return QStringLiteral("Recibo ") + id + diaOperativo;
        if (formasPagoDescuadradas(p))
            return QStringLiteral("Recibo ") + id + formasPago;
        return QString();
    case Tipo::ComprobantesEgreso:
        if (abonaDocumentosSinAsentar(p.id, false))
            return QStringLiteral("El Comprob. Egreso ") + id + sinAsentar;
        if (formasPagoDescuadradas(p))
            return QStringLiteral("Comprob. Egreso ") + id + formasPago;
        if (diaOperativoRechaza("GGENCONTES", p))
            return QStringLiteral("Comprob. Egreso ") + id + diaOperativo;
        return QString();
    }
    return QString();
}

// The log line of a database error raised by a document's posting.
QString textoError(Tipo tipo, const Pendiente& p, const QString& error)
{
    const QString e = error.toUpper();
    const QString id = p.identidad();
    const QString otro = QStringLiteral(": Advertencia de Transacción: ") + error;
    if (tipo == Tipo::DocumentosCartera)
        return QStringLiteral("Documento ") + id
            + (e.contains(QLatin1String("UNIQUE INDEX")) ? QStringLiteral(": Comprobante de Contabilidad Ya Existe")
                                                         : otro);
    const bool recibo = tipo == Tipo::RecibosCaja;
    const QString uno = recibo ? QStringLiteral("Recibo ") : QStringLiteral("Comprob.Egreso ");
    const QString dos = recibo ? QStringLiteral("Recibo ") : QStringLiteral("Comprob.Egreso  ");
    if (e.contains(QLatin1String("IDXMOVI")))
        return uno + id + QStringLiteral(": Comprobante de Contabilidad Ya Existe.");
    if (e.contains(QLatin1String("IDX_DOC_LLAVE"))) {
        const bool cheque = enlaces().FormaPagoEnCurso
            && enlaces().FormaPagoEnCurso().trimmed() == QLatin1String("CP");
        return cheque ? dos + id + QStringLiteral(": Documento de Cheque Posfechado ya Existe.")
                      : uno + id + QStringLiteral(": Documento de la Década ya Existe.");
    }
    if (e.contains(QLatin1String("CHK_SALVAL")))
        return dos + id + QStringLiteral(": El valor abonado excede el saldo del concepto.");
    if (e.contains(QLatin1String("CHK_SALINT")))
        return dos + id + QStringLiteral(": El interes abonado excede el saldo de intereses del concepto.");
    return uno + id + otro;
}

// The module's posting routine in batch mode: its reasons go to the warnings file.
bool asentar(Tipo tipo, const QString& id)
{
    TGlobalC& g = GlobalC();
    const TGlobalC::MotoresAsentamiento& m = g.Motores;
    switch (tipo) {
    case Tipo::Comprobantes:
        return g.AsentarComprobante(id, true, false);
    case Tipo::DocumentosCartera:
        return m.AsentarDocumentoCxC ? m.AsentarDocumentoCxC(id, true, false)
                                     : g.MotorNoDisponible(QStringLiteral("AsentarDocumentoCxC"), false);
    case Tipo::RecibosCaja:
        return m.AsentarReciboCaja ? m.AsentarReciboCaja(id, true, false, false)
                                   : g.MotorNoDisponible(QStringLiteral("AsentarReciboCaja"), false);
    case Tipo::ComprobantesEgreso:
        break;
    }
    return m.AsentarComprobanteEgreso ? m.AsentarComprobanteEgreso(id, true, false, false)
                                      : g.MotorNoDisponible(QStringLiteral("AsentarComprobanteEgreso"), false);
}

void refrescar(const std::function<void()>& f, bool ignorarErrores)
{
    if (!f)
        return;
    if (!ignorarErrores) {
        f();
        return;
    }
    try {
        f();
    } catch (const std::exception&) {
    }
}

} // namespace

QString tituloDialogo(Tipo tipo)
{
    return QLatin1String(corrida(tipo).titulo);
}

void Ejecutar(Tipo tipo, const DialogoPeriodo& dialogo)
{
    TGlobalC& g = GlobalC();
    dialogs::Dialogs& d = dialogs::current();
    const Corrida& c = corrida(tipo);
    const bool comprobantes = tipo == Tipo::Comprobantes;

    if (tipo == Tipo::DocumentosCartera && enlaces().EditandoDocumentoCartera && enlaces().EditandoDocumentoCartera()) {
        d.information(QStringLiteral("Para esta opción no debe estar editando documentos!!!"));
        return;
    }

    if (tipo == Tipo::ComprobantesEgreso)
        g.OpcionPendientesTesoreria = Cancelado;
    const int opcion = dialogo ? dialogo(tituloDialogo(tipo)) : int(Cancelado);
    if (opcion != PeriodoActual && opcion != TodosLosPeriodos)
        return;
    const bool todos = opcion == TodosLosPeriodos;
    const QString bloqueo = bloqueoDe(tipo);

    if (!todos) {
        if (g.PeriodoActual < bloqueo) {
            d.warning(QLatin1String(c.bloqueado));
            return;
        }
        if (!d.confirm(QLatin1String(c.confirmaActual)))
            return;
    } else if (!d.confirm(QLatin1String(c.confirmaTodos))) {
        return;
    }
    const std::vector<Pendiente> filas = leerPendientes(tipo, c, todos, bloqueo);

    g.HayAdvertencias = false;
    if (!g.AbrirArchivoAdvertencias())
        return;
    g.EscribirAdvertencia(QStringLiteral("Resultado de asentar pendientes:"));
    g.HayAdvertencias = false;  // the heading alone is no warning
    if (todos && bloqueo != QLatin1String("00")) {
        g.EscribirAdvertencia(QLatin1String(c.lineaBloqueo)
                              + QStringLiteral("%1").arg(bloqueo.toInt() - 1, 2, 10, QLatin1Char('0'))
                              + QStringLiteral(", no fueron asentados porque los periodos se encuentran bloqueados."));
        g.HayAdvertencias = true;
    }

    std::unique_ptr<dialogs::Progress> progreso = d.progress(QLatin1String(c.progreso), int(filas.size()));
    progreso->setMessage(QLatin1String(c.progreso));
    if (comprobantes)
        progreso->setItem(QStringLiteral("Un momento por favor..."));
    progreso->setPosition(0);

    db::Database& bd = DatosC().BDActual;
    for (const Pendiente& p : filas) {
        if (!comprobantes)
            progreso->setItem(p.identidad());
        const QString rechazo = revisar(tipo, p);
        if (!rechazo.isEmpty()) {
            g.EscribirAdvertencia(rechazo);
            progreso->step();
            continue;
        }
        db::TransactionGuard tx(bd, comprobantes ? g.TD1 : g.TD2);
        try {
            if (asentar(tipo, p.id)) {
                tx.commit();
                if (!comprobantes)
                    g.GrabarLogAudi(QLatin1String(c.auditoria) + p.codcomp + p.prefijo + p.numero);
            } else {
                tx.rollback();
            }
        } catch (const std::runtime_error& e) {
            const QString texto = dynamic_cast<const db::Error*>(&e) ? static_cast<const db::Error&>(e).message()
                                                                     : QString::fromLocal8Bit(e.what());
            if (tx.active())
                tx.rollback();
            if (comprobantes) {
                g.EscribirAdvertencia(QStringLiteral("Aborta Transaccion."));
                g.EscribirAdvertencia(texto);
            } else {
                g.EscribirAdvertencia(textoError(tipo, p, texto));
            }
            g.HayAdvertencias = true;
        }
        progreso->step();
    }

    if (comprobantes) {
        // The voucher list, when open, shows the stamps just written.
        if (DatosC().TMovi.isActive())
            DatosC().TMovi.refresh();
        g.GrabarLogAudi(todos ? QStringLiteral("Asentar Pendientes Contabilidad de Todos los Periodos")
                              : QStringLiteral("Asentar Pendientes Contabilidad del Periodo ") + g.PeriodoActual);
        progreso->finish();
    } else {
        progreso->finish();
        refrescar(tipo == Tipo::DocumentosCartera ? enlaces().RefrescarDocumentosCartera
                  : tipo == Tipo::RecibosCaja     ? enlaces().RefrescarRecibosCartera
                                                  : enlaces().RefrescarRecibosTesoreria,
                  tipo != Tipo::ComprobantesEgreso);
    }

    if (g.HayAdvertencias) {
        d.warning(QStringLiteral("Se Produjeron Advertencias al asentar pendientes."));
        g.MostrarAdvertencias();
    }
}

} // namespace asentarpendientes
