#include "sales/U_VentasFormasPago.h"
#include "sales/U_VentasConceptos.h"

#include "sales/U_DatosFAux.h"
#include "sales/U_GlobalF.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"

namespace ventas {

namespace {

double vfpUno(db::Query& q)
{
    q.open();
    const double v = q.eof() ? 0.0 : q.field(0).asFloat();
    q.close();
    return v;
}

} // namespace

FormaPagoVenta LeerFormaPago(const QString& codigo)
{
    FormaPagoVenta f;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FORMAPAGOID, CODIGO, DESCRIP, TIPO, MONEDAEXT, SALDOCONT, BCOID, TERID FROM FORMAPAGO "
                            "WHERE CODIGO = :C"));
    q.setParam(QStringLiteral("C"), codigo.trimmed());
    q.open();
    if (!q.eof()) {
        f.encontrada = true;
        f.formapagoid = q.field(0).asInt64();
        f.codigo = q.field(1).asString().trimmed();
        f.descrip = q.field(2).asString().trimmed();
        f.tipo = q.field(3).asString().trimmed();
        f.monedaExt = q.field(4).asString().trimmed();
        f.saldoCont = q.field(5).asString().trimmed();
        f.bcoid = q.field(6).asInt64();
        f.terid = q.field(7).asInt64();
    }
    q.close();
    return f;
}

double SaldoAnticipos(long long terid, const QString& sufijo, const QDate& fecha, const QString& usuario)
{
    db::Database& bd = DatosC().BDActual;
    const QString porUsuario = usuario.isEmpty() ? QString() : QStringLiteral(" AND R.USUARIO = :U");
    const QDateTime hasta(fecha.addDays(1), QTime(0, 0));
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT SUM(D.VALOR) FROM DERECIBO D JOIN RECIBO R ON R.RECIBOID = D.RECIBOID "
                            "JOIN CONCEPTO C ON C.CONCID = D.CONCID WHERE R.FECASENT IS NOT NULL AND R.FECHA < :H "
                            "AND C.CODIGO = :CON AND R.TERID = :T") +
             porUsuario);
    q.setParam(QStringLiteral("H"), hasta);
    q.setParam(QStringLiteral("CON"), QStringLiteral("IA") + sufijo);
    q.setParam(QStringLiteral("T"), terid);
    if (!usuario.isEmpty())
        q.setParam(QStringLiteral("U"), usuario);
    const double anticipos = vfpUno(q);
    q.reset();
    q.setSql(QStringLiteral("SELECT SUM(F.VALOR) FROM DERECIFP F JOIN RECIBO R ON R.RECIBOID = F.RECIBOID "
                            "JOIN BANCO B ON B.BCOID = F.BCOID WHERE R.FECASENT IS NOT NULL AND R.FECHA < :H "
                            "AND B.CODIGO = :BAN AND COALESCE(F.TERID, R.TERID) = :T") +
             porUsuario);
    q.setParam(QStringLiteral("H"), hasta);
    q.setParam(QStringLiteral("BAN"), QStringLiteral("BIA") + sufijo);
    q.setParam(QStringLiteral("T"), terid);
    if (!usuario.isEmpty())
        q.setParam(QStringLiteral("U"), usuario);
    const double aplicados = vfpUno(q);
    return anticipos - aplicados;
}

double AnticiposPedidos(long long kardexid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral(
        "SELECT SUM(P.ANTICIPO) FROM KARDEX P WHERE P.KARDEXID IN (SELECT L.KARDEXID FROM DEKARDEX L WHERE L.DEKARDEXID "
        "IN (SELECT S.PEDIDOID FROM DEKARDEXSELF S JOIN DEKARDEX D ON D.DEKARDEXID = S.DEKARDEXID WHERE D.KARDEXID = :K))"));
    q.setParam(QStringLiteral("K"), kardexid);
    return vfpUno(q);
}

std::optional<double> SaldoContable(long long bcoid, long long terid)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT P.PUCID FROM BANCO B JOIN PLANCUENTAS P ON P.PUCID = B.PUCID WHERE B.BCOID = :B"));
    q.setParam(QStringLiteral("B"), bcoid);
    q.open();
    if (q.eof()) {
        q.close();
        return std::nullopt;
    }
    const long long pucid = q.field(0).asInt64();
    q.close();
    q.reset();
    q.setSql(QStringLiteral("SELECT SUM(CASE WHEN D.TIPOCD = 'C' THEN D.VALORTRA ELSE -D.VALORTRA END) FROM DEMOVI D "
                            "JOIN MOVI M ON M.MOVID = D.MOVID WHERE M.FECASENT IS NOT NULL AND D.PUCID = :P AND D.TERID = :T"));
    q.setParam(QStringLiteral("P"), pucid);
    q.setParam(QStringLiteral("T"), terid);
    return vfpUno(q);
}

double PropuestaSaldoContable(double neto, double totalFP, std::optional<double> saldo)
{
    const double pendiente = neto - totalFP;
    if (!(pendiente > 0))
        return 0;
    if (!saldo.has_value())
        return 0;
    return std::min(pendiente, *saldo);
}

double TasaFormaPago(long long formapagoid, const QDate& fecha)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FIRST 1 FACTORCONV FROM DEFPTASA WHERE FORMAPAGOID = :F AND FECHA >= :D1 AND FECHA < :D2"));
    q.setParam(QStringLiteral("F"), formapagoid);
    q.setParam(QStringLiteral("D1"), QDateTime(fecha, QTime(0, 0)));
    q.setParam(QStringLiteral("D2"), QDateTime(fecha.addDays(1), QTime(0, 0)));
    return vfpUno(q);
}

double RedondearFP(double v)
{
    return TDatosFAux::RedondearPar(v);
}

std::optional<double> IvaTarjeta(double valor, double vrivaFactura, double netoFactura)
{
    if (netoFactura == 0)
        return std::nullopt;
    return valor * vrivaFactura / netoFactura;
}

QDate VencimientoCredito(const QDate& fecha, int plazo)
{
    return fecha.addDays(plazo);
}

namespace {

// The detail pages of an invoice refuse alike; only the name of what they hold differs.
QString vfpRechazoDetalle(char accion, long long kardexid, bool* informacion, const QString& plural,
                          const QString& singular)
{
    if (informacion)
        *informacion = false;
    TGlobalC& gc = GlobalC();
    TGlobalF& gf = GlobalF();
    if (!gc.VerificarPermiso(QStringLiteral("642")))
        return QStringLiteral("-");
    const QString id = QString::number(kardexid);
    if (gf.DocumentoAsentado(id)) {
        if (accion == 'I')
            return QStringLiteral("Factura asentada. No se pueden insertar ") + plural;
        return (accion == 'D' ? QStringLiteral("Factura asentada. No puede eliminar ")
                              : QStringLiteral("Factura asentada. No puede modificar ")) +
               singular + QLatin1Char('.');
    }
    if (gf.FacturaImpresaBloqueada(id)) {
        if (accion == 'I')
            return QStringLiteral("Factura Impresa. No se pueden insertar ") + plural;
        return (accion == 'D' ? QStringLiteral("Factura Impresa. No puede eliminar ")
                              : QStringLiteral("Factura Impresa. No puede modificar ")) +
               singular + QLatin1Char('.');
    }
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT USUARIO, PERIODO, CODPREFIJO, NUMERO FROM KARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.open();
    QString usuario, periodo, documento;
    if (!q.eof()) {
        usuario = q.field(0).asString().trimmed();
        periodo = q.field(1).asString().trimmed();
        documento = q.field(2).asString().trimmed() + q.field(3).asString().trimmed();
    }
    q.close();
    if (gc.LeerVariable(QStringLiteral("GBLOQDOCXUSUARIO")).trimmed() == QLatin1String("S") && !usuario.isEmpty() &&
        usuario != gc.NombreUsuario && gc.NombreUsuario != QLatin1String("ADMIN") &&
        !gc.TienePermiso(QStringLiteral("ADM"), false)) {
        if (informacion)
            *informacion = true;
        return QStringLiteral("Factura no corresponde al usuario.");
    }
    try {
        gf.ValidarPeriodoFacturacion(gc.PeriodoActual.isEmpty() ? periodo : gc.PeriodoActual, documento, true);
    } catch (const db::Abort&) {
        return QStringLiteral("-");
    }
    return QString();
}

} // namespace

QString RechazoAccionFormaPago(char accion, long long kardexid, bool* informacion)
{
    return vfpRechazoDetalle(accion, kardexid, informacion, QStringLiteral("Formas de Pago"),
                             QStringLiteral("la Forma de Pago"));
}

QString RechazoAccionConcepto(char accion, long long kardexid, bool* informacion)
{
    return vfpRechazoDetalle(accion, kardexid, informacion, QStringLiteral("Descuentos"),
                             QStringLiteral("el Descuento"));
}

} // namespace ventas
