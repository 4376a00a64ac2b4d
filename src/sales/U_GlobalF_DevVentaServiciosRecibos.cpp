#include "sales/U_GlobalF_DevVentaServicios.h"

#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_AsentarDocs.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_CompVenta.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

#include <memory>

// The receipts a sales return leaves in receivables: the refund of a cash return (stamped as posted
// here, its voucher is the return's), the advances given back with "CIA" forms and the credit above
// a partly paid invoice's balance (both posted by the receivables engine).

using sales::asentardocs::Canal;
using sales::asentardocs::valor;
using sales::asentardocs::valorVacio;
using sales::asiento::centavos;
using sales::compventa::Fila;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;
using sales::asentardocs::CabeceraDoc;
using sales::asentardocs::LeerCabecera;

namespace {

// The receipt header, its id from the insert.
long long devReciboCabecera(const CabeceraDoc& c, const QString& prefijo, const QString& detalle, double total, const QVariant& kardexid,
                            const QString& anticipodv)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("INSERT INTO RECIBO (TIPOIE, CODCOMP, CODPREFIJO, NUMERO, TERID, DETALLE, TOTAL, NETO, TOTDESC, TOTALFP, PERIODO, "
                            "SUCID, AREADID, CENID, FECHA, IMPORTADO, COBRADOR, KARDEXID, ANTICIPODV) VALUES ('I', 'RC', :PRE, :NUM, :TER, "
                            ":DET, :TOT, :TOT, 0, :TOT, :PER, :SUC, :AREA, :CEN, :FEC, 'S', 1, :KDX, :ADV) RETURNING RECIBOID"));
    q.setParam(QStringLiteral("PRE"), prefijo);
    q.setParam(QStringLiteral("NUM"), c.numero);
    q.setParam(QStringLiteral("TER"), c.cliente);
    q.setParam(QStringLiteral("DET"), detalle.left(500));
    q.setParam(QStringLiteral("TOT"), centavos(total));
    q.setParam(QStringLiteral("PER"), c.periodo);
    q.setParam(QStringLiteral("SUC"), c.sucid);
    q.setParam(QStringLiteral("AREA"), c.areadid);
    q.setParam(QStringLiteral("CEN"), c.cenid);
    q.setParam(QStringLiteral("FEC"), c.fecha);
    q.setParam(QStringLiteral("KDX"), kardexid);
    q.setParam(QStringLiteral("ADV"), anticipodv.isEmpty() ? QVariant() : QVariant(anticipodv));
    q.execute();
    const long long id = q.field(0).asInt64();
    q.close();
    return id;
}

void devReciboLinea(long long recibo, const QVariant& dedocumid, const QVariant& concid, double valor, const QVariant& terid)
{
    sales::asiento::ejecutar(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR, INTERES, MORA, TERID, AREADID, VALBASE) "
                                            "VALUES (?, ?, ?, ?, 0, 0, ?, 1, 0)"),
                             {recibo, dedocumid, concid, centavos(valor), terid});
}

void devReciboForma(long long recibo, const QVariant& bcoid, double valor, const QVariant& terid)
{
    sales::asiento::ejecutar(QStringLiteral("INSERT INTO DERECIFP (RECIBOID, BCOID, VALOR, FORMAPAGO, TERID) VALUES (?, ?, ?, 'EF', ?)"),
                             {recibo, bcoid, centavos(valor), terid});
}

void devReciboBorrar(const QVariant& recibo)
{
    sales::asiento::ejecutar(QStringLiteral("DELETE FROM DERECIBO WHERE RECIBOID = ?"), {recibo});
    sales::asiento::ejecutar(QStringLiteral("DELETE FROM DERECIFP WHERE RECIBOID = ?"), {recibo});
    sales::asiento::ejecutar(QStringLiteral("DELETE FROM RECIBO WHERE RECIBOID = ?"), {recibo});
}

QVariant devReciboConcepto(const QString& codigo)
{
    return valor(QStringLiteral("SELECT FIRST 1 CONCID FROM CONCEPTO WHERE CODIGO = ? ORDER BY CONCID"), {codigo});
}

// The advances concept of the return (see CodigoAnticipo); null when the company lacks it.
QVariant devReciboAnticipo(long long id, QString& codigo)
{
    const QString forma = txt(valor(QStringLiteral("SELECT FIRST 1 F.CODIGO FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                                   "WHERE P.KARDEXID = ? ORDER BY P.DEKARDEXFPID"),
                                    {id}));
    codigo = sales::devservicios::CodigoAnticipo(TGlobalF::Bandera(QStringLiteral("GCRUANTI")), forma);
    return devReciboConcepto(codigo);
}

// The sales-return concept of the group of the return's first line.
QVariant devReciboConceptoDevolucion(long long id)
{
    return valor(QStringLiteral("SELECT FIRST 1 G.CONDEVVENTAS FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                "JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ? ORDER BY D.DEKARDEXID"),
                 {id});
}

// Progress of a service with a user at the screen; nothing otherwise.
struct DevReciboProgreso {
    std::unique_ptr<dialogs::Progress> p;
    DevReciboProgreso(bool interactivo, const QString& texto, int pasos)
    {
        if (interactivo && !GlobalC().ModoDesatendido)
            p = dialogs::current().progress(texto, pasos);
    }
    ~DevReciboProgreso()
    {
        if (p)
            p->finish();
    }
    void paso()
    {
        if (p)
            p->step();
    }
};

} // namespace

namespace sales::devservicios {

QString CodigoAnticipo(bool porForma, const QString& codigoForma)
{
    if (!porForma)
        return QStringLiteral("IA");
    return QStringLiteral("IA") + codigoForma.trimmed().mid(3);
}

bool ReciboDevVentaContado(bool asentar, bool interactivo, const QString& kardexid)
{
    TGlobalC& g = GlobalC();
    TGlobalF& f = GlobalF();
    const long long id = kardexid.toLongLong();
    CabeceraDoc c;
    if (!LeerCabecera(id, c))
        return false;
    const QString pn = c.prefijo + c.numero;
    const Canal canal{interactivo, QStringLiteral("Documento No. DV") + pn};
    DevReciboProgreso progreso(interactivo, asentar ? QStringLiteral("Generando Recibo de Cartera ...") : QStringLiteral("Eliminando Recibo de Cartera ..."), 3);
    const QVariant existente = valor(QStringLiteral("SELECT FIRST 1 RECIBOID FROM RECIBO WHERE CODCOMP = 'RC' AND CODPREFIJO = ? AND NUMERO = ? "
                                                    "AND SUCID = ? AND TIPOIE = 'I' ORDER BY RECIBOID"),
                                     {c.prefijo, c.numero, c.sucid});
    const bool existe = !valorVacio(existente);

    if (!asentar) {
        if (!existe)
            return true;
        if (!f.MarcarAsentadoRecibo)
            return g.MotorNoDisponible(QStringLiteral("MarcarAsentadoRecibo"), interactivo && !g.ModoDesatendido);
        if (!f.MarcarAsentadoRecibo(txt(existente), false))
            return false;
        progreso.paso();
        const QList<Fila> todos = leer(QStringLiteral("SELECT RECIBOID FROM RECIBO WHERE CODCOMP = 'RC' AND CODPREFIJO = ? AND NUMERO = ? "
                                                      "AND SUCID = ? AND TIPOIE = 'I'"),
                                       {c.prefijo, c.numero, c.sucid});
        for (const Fila& r : todos) {
            sales::asiento::ejecutar(QStringLiteral("UPDATE RECIBO SET FECASENT = NULL WHERE RECIBOID = ?"), {r[0]});
            devReciboBorrar(r[0]);
        }
        return true;
    }

    // 1. once per return
    if (existe)
        return canal.rechazar(QStringLiteral("En cartera ya existe el Recibo de Caja No. ") + pn,
                              QStringLiteral(": Recibo de Caja ya existe en Cartera."));
    // 2. the header with the cash-return amount
    double monto = c.total + c.ajusteNeto + c.vrinc;
    if (TGlobalF::Bandera(QStringLiteral("GEMPAUTOCREE")))
        monto += c.vrrcree;
    if (TGlobalF::Bandera(QStringLiteral("GEMPAUTOICA")))
        monto += c.vrrica;
    // 3. concepts are checked before anything is written
    QString codigo;
    const QVariant anticipo = devReciboAnticipo(id, codigo);
    const bool todoAnticipo = TGlobalF::Bandera(QStringLiteral("GGENANTDVCO"));
    auto sinConcepto = [&](const QString& cod) {
        const QString t = QStringLiteral("No existe el Concepto ") + cod + QStringLiteral(" en Cartera.");
        return canal.rechazar(t, QStringLiteral(": ") + t);
    };
    const QString detalle = QStringLiteral("DEVOLUCION EN VENTA A CONTADO No. ") + pn;
    long long recibo = 0;
    if (!todoAnticipo) {
        // 4. the receipt re-creates the advances that paid the sale
        const QList<Fila> anticipos = c.formapago == QLatin1String("MU")
            ? leer(QStringLiteral("SELECT F.BCOID, SUM(P.VALOR) FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                  "WHERE P.KARDEXID = ? AND F.TIPO = '8' GROUP BY F.BCOID ORDER BY F.BCOID"),
                   {id})
            : QList<Fila>();
        const bool conAnticipo = !anticipos.isEmpty() && !valorVacio(anticipos.first()[0]);
        const QVariant devolucion = conAnticipo ? devReciboConceptoDevolucion(id) : QVariant();
        if (conAnticipo && valorVacio(anticipo))
            return sinConcepto(codigo);
        if (conAnticipo && valorVacio(devolucion))
            return sinConcepto(QStringLiteral("de Devoluciones en Ventas"));
        recibo = devReciboCabecera(c, c.prefijo, detalle, monto, QVariant(), QString());
        progreso.paso();
        if (conAnticipo) {
            const double v = num(anticipos.first()[1]);
            devReciboLinea(recibo, 1, anticipo, v, c.cliente);
            devReciboLinea(recibo, 1, devolucion, v, c.cliente);
            sales::asiento::ejecutar(QStringLiteral("UPDATE RECIBO SET TOTAL = ?, TOTDESC = ?, NETO = 0, TOTALFP = 0 WHERE RECIBOID = ?"),
                                     {centavos(v), centavos(v), recibo});
        }
    } else {
        // 5. the whole return becomes an advance of the customer
        if (valorVacio(anticipo))
            return sinConcepto(codigo);
        QList<Fila> formas;
        if (f.DevolucionContadoMU && c.formapago == QLatin1String("MU")) {
            formas = leer(QStringLiteral("SELECT F.BCOID, F.CODIGO, P.VALOR, F.TIPO FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                         "WHERE P.KARDEXID = ? AND F.TIPO IN ('1', '3', '8') ORDER BY P.DEKARDEXFPID"),
                          {id});
            for (const Fila& r : formas)
                if (valorVacio(r[0])) {
                    const QString t = QStringLiteral("Debe Asignar Banco a la Forma de Pago ") + txt(r[1]);
                    return canal.rechazar(t, QStringLiteral(": ") + t);
                }
        }
        QVariant devolucion;
        for (const Fila& r : formas)
            if (txt(r[3]) == QLatin1String("8")) {
                devolucion = devReciboConceptoDevolucion(id);
                if (valorVacio(devolucion))
                    return sinConcepto(QStringLiteral("de Devoluciones en Ventas"));
                break;
            }
        recibo = devReciboCabecera(c, c.prefijo, detalle, monto, QVariant(), QString());
        progreso.paso();
        devReciboLinea(recibo, 1, anticipo, monto, c.cliente);
        if (f.DevolucionContadoMU && c.formapago == QLatin1String("MU")) {
            for (const Fila& r : formas) {
                const double v = num(r[2]);
                if (txt(r[3]) == QLatin1String("8")) {
                    devReciboLinea(recibo, 1, devolucion, v, c.cliente);
                    // several advance forms add up (one alone is its own value)
                    sales::asiento::ejecutar(QStringLiteral("UPDATE RECIBO SET TOTDESC = TOTDESC + ?, NETO = NETO - ?, TOTALFP = TOTALFP - ? "
                                                            "WHERE RECIBOID = ?"),
                                             {centavos(v), centavos(v), centavos(v), recibo});
                } else {
                    devReciboForma(recibo, r[0], v, c.cliente);
                }
            }
        } else {
            QVariant banco = TGlobalF::Bandera(QStringLiteral("GCHKMANABONOSANT")) ? c.bcoid : QVariant();
            if (valorVacio(banco))
                banco = 1;
            devReciboForma(recibo, banco, monto, c.cliente);
        }
    }
    // 6. posted by its stamp: its lines apply to no instalment
    QDate dia;
    if (g.LeerVariable(QStringLiteral("GFECHATERMINAL") + g.NombreUsuario) == QLatin1String("S"))
        dia = g.FechaTerminal ? g.FechaTerminal() : QDate::currentDate();
    else
        dia = valor(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"), {}).toDateTime().date();
    sales::asiento::ejecutar(QStringLiteral("UPDATE RECIBO SET FECASENT = ?, USUARIO = ?, HORA = ? WHERE RECIBOID = ?"),
                             {QDateTime(dia, QTime(0, 0)), g.NombreUsuario.left(10),
                              QTime::currentTime().toString(QStringLiteral("HH:mm")), recibo});
    progreso.paso();
    // 7. the return's voucher books the refund on the advances account
    if (TGlobalF::Bandera(QStringLiteral("GCHKMANABONOSANT")))
        f.DevolucionContadoAnticipo = true;
    return true;
}

bool ReciboAnticipoDevVenta(bool asentar, bool interactivo, const QString& kardexid, double monto)
{
    TGlobalC& g = GlobalC();
    const long long id = kardexid.toLongLong();
    CabeceraDoc c;
    if (!LeerCabecera(id, c))
        return false;
    const QString pn = c.prefijo + c.numero;
    const Canal canal{interactivo, QStringLiteral("Documento No. DV") + pn};
    DevReciboProgreso progreso(interactivo, asentar ? QStringLiteral("Generando Recibo de Cartera ...") : QStringLiteral("Eliminando Recibo de Cartera ..."), 3);
    const auto& motor = g.Motores.AsentarReciboCaja;
    // a batch run answers in its own channel rather than stopping at a dialog
    const bool mensajes = interactivo && !g.ModoDesatendido;

    if (!asentar) {
        const QVariant recibo = valor(QStringLiteral("SELECT FIRST 1 RECIBOID FROM RECIBO WHERE CODCOMP = 'RC' AND CODPREFIJO = ? AND KARDEXID = ? "
                                                     "AND SUCID = ? AND TIPOIE = 'I' ORDER BY RECIBOID"),
                                      {c.prefijo, id, c.sucid});
        if (valorVacio(recibo))
            return true;
        if (!motor)
            return g.MotorNoDisponible(QStringLiteral("AsentarReciboCaja"), mensajes);
        if (!motor(txt(recibo), false, mensajes, false))
            return false;
        progreso.paso();
        devReciboBorrar(recibo);
        return true;
    }

    if (!motor)
        return g.MotorNoDisponible(QStringLiteral("AsentarReciboCaja"), mensajes);
    QString codigo;
    const QVariant anticipo = devReciboAnticipo(id, codigo);
    if (valorVacio(anticipo)) {
        const QString t = QStringLiteral("No existe el Concepto ") + codigo + QStringLiteral(" en Cartera.");
        return canal.rechazar(t, QStringLiteral(": ") + t);
    }
    const long long recibo = devReciboCabecera(c, c.prefijo, QStringLiteral("IA DE DEVOLUCION EN VENTA No. ") + pn, monto, id, QString());
    progreso.paso();
    devReciboLinea(recibo, 1, anticipo, monto, c.cliente);
    const QVariant banco = valorVacio(c.bcoid) ? QVariant(1) : c.bcoid;
    devReciboForma(recibo, banco, monto, c.cliente);
    progreso.paso();
    return motor(QString::number(recibo), true, mensajes, false);
}

bool AbonarDevVentaFactura(bool asentar, bool interactivo, const QString& kardexid)
{
    TGlobalC& g = GlobalC();
    const long long id = kardexid.toLongLong();
    CabeceraDoc c;
    if (!LeerCabecera(id, c))
        return false;
    DevReciboProgreso progreso(interactivo,
                               asentar ? QStringLiteral("Generando Documento DV de Cartera ...") : QStringLiteral("Eliminando Documento DV de Cartera ..."),
                               2);
    auto rechazar = [&](const QString& t) {
        g.ComunicarRazon(t, interactivo);
        if (!interactivo)
            g.HayAdvertencias = true;
        return false;
    };
    const QVariant factid = valor(QStringLiteral("SELECT FACTID FROM KARDEXSELF WHERE KARDEXID = ?"), {id});
    const QString prefijo = TGlobalF::Ajuste(QStringLiteral("GEPRECANTDV")).trimmed();
    if (prefijo.isEmpty())
        return rechazar(QStringLiteral("Debe Configurar Prefijo Anticipos en Configuración/Integración."));
    const auto& motor = g.Motores.AsentarReciboCaja;
    const bool mensajes = interactivo && !g.ModoDesatendido;

    // the invoice's joined identity and the posted receipts that paid its instalments
    auto factura = [&]() {
        const QList<Fila> r = leer(QStringLiteral("SELECT CODCOMP, CODPREFIJO, NUMERO FROM KARDEX WHERE KARDEXID = ?"), {factid});
        return r.isEmpty() ? QString() : txt(r.first()[0]) + txt(r.first()[1]) + txt(r.first()[2]);
    };
    const QString pagosDesde = QStringLiteral(
        "FROM RECIBO R JOIN DERECIBO D ON D.RECIBOID = R.RECIBOID JOIN DEDOCUM E ON E.DEDOCUMID = D.DEDOCUMID "
        "JOIN DOCUMENTO O ON O.DOCUID = E.DOCUID WHERE R.FECASENT IS NOT NULL AND R.TIPOIE = 'I' AND R.SUCID = ? "
        "AND R.ANTICIPODV IS NULL AND O.DOCUID <> 1 AND O.TERID = ? AND TRIM(O.CODCOMP) || TRIM(O.CODPREFIJO) || TRIM(O.NUMERO) = ?");
    auto marcarPagos = [&](const QString& identidad, const QString& marca) {
        sales::asiento::ejecutar(QStringLiteral("UPDATE RECIBO SET IMPORTADO = ? WHERE RECIBOID IN (SELECT R.RECIBOID ") + pagosDesde
                                     + QLatin1Char(')'),
                                 {marca, g.SucursalActual, c.cliente, identidad});
    };

    if (!asentar) {
        progreso.paso();
        const QList<Fila> recibos = leer(QStringLiteral("SELECT RECIBOID FROM RECIBO WHERE CODCOMP = 'RC' AND CODPREFIJO = ? AND NUMERO = ? "
                                                        "AND SUCID = ? AND TIPOIE = 'I' ORDER BY RECIBOID"),
                                         {prefijo, c.numero, c.sucid});
        if (!recibos.isEmpty()) {
            if (!motor)
                return g.MotorNoDisponible(QStringLiteral("AsentarReciboCaja"), mensajes);
            motor(txt(recibos.first()[0]), false, mensajes, false);
            for (const Fila& r : recibos)
                devReciboBorrar(r[0]);
            if (!valorVacio(factid))
                marcarPagos(factura(), QStringLiteral("N"));
        }
        progreso.paso();
        return true;
    }

    if (valorVacio(factid))
        return true;
    const QString identidad = factura();
    const QList<Fila> pagos = leer(QStringLiteral("SELECT D.DEDOCUMID, D.CONCID, E.SALVAL, SUM(D.VALOR) ") + pagosDesde
                                       + QStringLiteral(" GROUP BY D.DEDOCUMID, D.CONCID, E.SALVAL ORDER BY 4 DESC, 1"),
                                   {g.SucursalActual, c.cliente, identidad});
    double pagado = 0;
    for (const Fila& p : pagos)
        pagado += num(p[3]);
    if (pagado <= 0)
        return true;
    const bool conLineas = valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = ?"), {id}).toInt() > 0;
    const double netoDev = conLineas ? c.neto : 0;
    const double saldo = num(valor(QStringLiteral("SELECT FIRST 1 SALDO FROM DOCUMENTO WHERE TRIM(CODCOMP) || TRIM(CODPREFIJO) || TRIM(NUMERO) = ? "
                                                  "ORDER BY DOCUID"),
                                   {identidad}));
    const double exceso = centavos(netoDev - saldo);
    if (exceso <= 0)
        return true;
    // what the receipt needs is there before it is written
    if (!motor)
        return g.MotorNoDisponible(QStringLiteral("AsentarReciboCaja"), mensajes);
    const QString sinConcepto = txt(valor(QStringLiteral("SELECT FIRST 1 M.CODIGO FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                         "JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ? AND G.CONDEVVENTAS IS NULL "
                                                         "ORDER BY D.DEKARDEXID"),
                                          {id}));
    if (!sinConcepto.isEmpty())
        return rechazar(QStringLiteral("El Grupo Contable del Articulo ") + sinConcepto + QStringLiteral(" no tiene Concepto Dev. Ventas."));
    const QString codigoAnticipos = TGlobalF::Ajuste(QStringLiteral("GEDCONCANT")).trimmed();
    const QVariant anticipos = codigoAnticipos.isEmpty() ? QVariant() : devReciboConcepto(codigoAnticipos);
    if (valorVacio(anticipos))
        return rechazar(QStringLiteral("Debe Configurar Concepto Anticipos en Configuración/Integración."));

    CabeceraDoc cabecera = c;
    const long long recibo = [&] {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("INSERT INTO RECIBO (TIPOIE, CODCOMP, CODPREFIJO, NUMERO, TERID, DETALLE, TOTAL, NETO, TOTDESC, TOTALFP, PERIODO, "
                                "SUCID, AREADID, CENID, FECHA, COBRADOR, IMPORTADO, ANTICIPODV) VALUES ('I', 'RC', :PRE, :NUM, :TER, '', 0, 0, "
                                "0, 0, :PER, :SUC, :AREA, :CEN, :FEC, 1, 'S', 'S') RETURNING RECIBOID"));
        q.setParam(QStringLiteral("PRE"), prefijo);
        q.setParam(QStringLiteral("NUM"), cabecera.numero);
        q.setParam(QStringLiteral("TER"), cabecera.cliente);
        q.setParam(QStringLiteral("PER"), cabecera.periodo);
        q.setParam(QStringLiteral("SUC"), cabecera.sucid);
        q.setParam(QStringLiteral("AREA"), cabecera.areadid);
        q.setParam(QStringLiteral("CEN"), cabecera.cenid);
        q.setParam(QStringLiteral("FEC"), cabecera.fecha);
        q.execute();
        const long long r = q.field(0).asInt64();
        q.close();
        return r;
    }();
    progreso.paso();
    // the excess taken back off the paid instalments, largest payment first
    double restante = exceso;
    for (const Fila& p : pagos) {
        const double s = num(p[2]);
        double parte = 0;
        bool fin = false;
        if (s > 0 && s <= restante) {
            parte = pagos.size() == 1 ? restante : s;
            restante -= s;
        } else {
            parte = restante;
            fin = true;
        }
        sales::asiento::ejecutar(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR, INTERES, MORA) VALUES (?, ?, ?, ?, 0, 0)"),
                                 {recibo, p[0], p[1], -centavos(parte)});
        if (fin)
            break;
    }
    // and all of it left as the customer's advance
    sales::asiento::ejecutar(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR, INTERES, MORA, TERID) VALUES (?, 1, ?, ?, 0, 0, ?)"),
                             {recibo, anticipos, exceso, c.cliente});
    // the paid receipts can no longer be annulled from the receipt form
    marcarPagos(identidad, QStringLiteral("S"));
    motor(QString::number(recibo), true, mensajes, false);
    return true;
}

} // namespace sales::devservicios
