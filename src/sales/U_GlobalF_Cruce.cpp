#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_CompVenta.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

// The crossing of advances ("CIA..." payment forms) and credit notes ("CNC") of an invoice paid in
// several forms: a cash receipt "RC" of the receivables module that consumes the advance or applies
// the note, made when the invoice is posted and taken away when it is reversed.

using sales::compventa::Fila;
using sales::compventa::cuentaId;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;

namespace {

class CruceVenta {
public:
    CruceVenta(long long id, bool interactivo, const QString& prefijo, const QString& numero)
        : id_(id), interactivo_(interactivo), prefijo_(prefijo), numero_(numero)
    {
    }
    bool asentar();
    bool reversar();

private:
    bool rechazar(const QString& dialogo, const QString& lote, const QString& numero = QString())
    {
        TGlobalC& g = GlobalC();
        if (g.ModoDesatendido) {
            g.MensajesDesatendido += dialogo;
            g.HayAdvertencias = true;
        } else if (interactivo_) {
            dialogs::current().warning(dialogo);
        } else {
            g.EscribirAdvertencia(QStringLiteral("Documento No. FV") + prefijo_ + (numero.isEmpty() ? numero_ : numero) + lote);
        }
        return false;
    }
    bool siempre(const QString& texto)
    {
        GlobalC().ComunicarRazon(interactivo_ ? texto : QStringLiteral("Documento No. FV") + prefijo_ + numero_ + QStringLiteral(": ") + texto,
                                 interactivo_);
        return false;
    }
    double saldoAnticipos(const QVariant& tercero, const QString& codigo, bool aLaFecha);
    void totales(const QVariant& recibo, bool conLineas);
    void devolverNumero(const QVariant& recibo);

    long long id_;
    bool interactivo_;
    QString prefijo_, numero_;
};

double CruceVenta::saldoAnticipos(const QVariant& tercero, const QString& codigo, bool aLaFecha)
{
    TGlobalC& g = GlobalC();
    const bool porRecibo = TGlobalF::Bandera(QStringLiteral("GCRUANTOTRTER"));
    const bool porUsuario = TGlobalF::Bandera(QStringLiteral("GMANANTXUSU")) || TGlobalF::Bandera(QStringLiteral("GMANANTXUSU") + g.NombreUsuario);
    QString usuario = porUsuario ? QStringLiteral(" AND R.USUARIO = ?") : QString();
    QVariantList valores{QStringLiteral("IA") + codigo, tercero};
    if (porUsuario)
        valores << g.NombreUsuario;
    QString sql = QStringLiteral("SELECT SUM(D.VALOR) FROM DERECIBO D JOIN RECIBO R ON R.RECIBOID = D.RECIBOID "
                                 "JOIN CONCEPTO C ON C.CONCID = D.CONCID WHERE R.FECASENT IS NOT NULL AND C.CODIGO = ? AND ")
        + (porRecibo ? QStringLiteral("R.TERID = ?") : QStringLiteral("D.TERID = ?")) + usuario;
    if (aLaFecha) {
        sql += QStringLiteral(" AND R.FECHA <= (SELECT FECHA FROM KARDEX WHERE KARDEXID = ?)");
        valores << id_;
    }
    double saldo = num(leer(sql, valores).value(0).value(0));
    if (!aLaFecha) {
        QVariantList v2{QStringLiteral("BIA") + codigo, tercero};
        if (porUsuario)
            v2 << g.NombreUsuario;
        saldo -= num(leer(QStringLiteral("SELECT SUM(F.VALOR) FROM DERECIFP F JOIN RECIBO R ON R.RECIBOID = F.RECIBOID "
                                         "JOIN BANCO B ON B.BCOID = F.BCOID WHERE R.FECASENT IS NOT NULL AND B.CODIGO = ? AND ")
                              + (porRecibo ? QStringLiteral("R.TERID = ?") : QStringLiteral("F.TERID = ?")) + usuario,
                          v2)
                         .value(0)
                         .value(0));
    }
    return saldo;
}

void CruceVenta::totales(const QVariant& recibo, bool conLineas)
{
    if (conLineas)
        sales::asiento::ejecutar(
            QStringLiteral("UPDATE RECIBO R SET "
                           "TOTAL = COALESCE((SELECT SUM(D.VALOR + COALESCE(D.INTERES, 0) + COALESCE(D.MORA, 0)) FROM DERECIBO D "
                           "JOIN CONCEPTO C ON C.CONCID = D.CONCID WHERE D.RECIBOID = R.RECIBOID AND C.TIPOIE = 'I'), 0), "
                           "TOTDESC = COALESCE((SELECT SUM(D.VALOR) FROM DERECIBO D JOIN CONCEPTO C ON C.CONCID = D.CONCID "
                           "WHERE D.RECIBOID = R.RECIBOID AND C.TIPOIE = 'E'), 0) WHERE R.RECIBOID = ?"),
            {recibo});
    sales::asiento::ejecutar(QStringLiteral("UPDATE RECIBO R SET NETO = CASE WHEN ? = 1 THEN COALESCE(TOTAL, 0) - COALESCE(TOTDESC, 0) ELSE NETO END, "
                                            "TOTALFP = COALESCE((SELECT SUM(F.VALOR) FROM DERECIFP F WHERE F.RECIBOID = R.RECIBOID), 0) "
                                            "WHERE R.RECIBOID = ?"),
                             {conLineas ? 1 : 0, recibo});
}

bool CruceVenta::asentar()
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QList<Fila> grupos = leer(QStringLiteral("SELECT F.FORMAPAGOID, F.CODIGO, COALESCE(P.TERID, K.CLIENTE), SUM(P.VALOR) "
                                                   "FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                                   "JOIN KARDEX K ON K.KARDEXID = P.KARDEXID WHERE P.KARDEXID = ? "
                                                   "AND (F.CODIGO STARTING WITH 'CIA' OR F.CODIGO = 'CNC') GROUP BY 1, 2, 3"),
                                    {id_});
    if (grupos.isEmpty())
        return true;
    const QList<Fila> k = leer(QStringLiteral("SELECT FECHA, SUCID, PERIODO, AREADID, CENID, FACTORCONV FROM KARDEX WHERE KARDEXID = ?"), {id_});
    const Fila& c = k.first();
    const bool porRecibo = TGlobalF::Bandera(QStringLiteral("GCRUANTOTRTER"));
    const int anticiposTerceros = leer(QStringLiteral("SELECT COUNT(DISTINCT COALESCE(P.TERID, -1)) FROM DEKARDEXFP P "
                                                      "JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                                      "WHERE P.KARDEXID = ? AND F.CODIGO STARTING WITH 'CIA'"),
                                       {id_})
                                      .value(0)
                                      .value(0)
                                      .toInt();
    const bool hayAnticipos = anticiposTerceros > 0;
    const QList<Fila> notas = leer(QStringLiteral("SELECT DISTINCT COALESCE(P.TERID, K.CLIENTE), P.TIPODOC, P.DOCUMENTO, P.VALOR FROM DEKARDEXFP P "
                                                  "JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID JOIN KARDEX K ON K.KARDEXID = P.KARDEXID "
                                                  "WHERE P.KARDEXID = ? AND F.CODIGO = 'CNC'"),
                                   {id_});
    bool hayNota = false;
    QVariant recibo;
    for (const Fila& gr : grupos) {
        const QVariant tercero = gr[2];
        const QString codigoForma = txt(gr[1]);
        const bool esNota = codigoForma == QLatin1String("CNC");
        const QString codigo = codigoForma.mid(3);
        if (anticiposTerceros > 1 && !porRecibo)
            return siempre(QStringLiteral("NO pueden existir múltiples Formas de pago CIA con diferentes terceros "));
        // the credit notes the invoice uses
        for (const Fila& n : notas) {
            const QList<Fila> doc = leer(QStringLiteral("SELECT TERID, SALDO, CODPREFIJO, NUMERO FROM DOCUMENTO WHERE TIPOIE = 'I' AND CODCOMP = 'NC' "
                                                        "AND CODPREFIJO = ? AND NUMERO = ? AND FECASENT IS NOT NULL"),
                                         {txt(n[1]), txt(n[2])});
            if (doc.isEmpty())
                return rechazar(QStringLiteral("Documento no valido para la forma de pago CNC"),
                                QStringLiteral(": Documento no Valido para Forma de pago CNC"));
            if (!cuentaId(doc.first()[0]).isValid() || txt(doc.first()[0]) != txt(tercero))
                return rechazar(QStringLiteral("No pueden existir Formas de pago CNC con diferentes terceros "),
                                QStringLiteral(": No pueden existir Formas de pago CNC con diferentes terceros"));
            if (std::abs(num(doc.first()[1])) < std::abs(num(n[3])))
                return rechazar(QStringLiteral("El Saldo del documento ") + txt(doc.first()[2]) + txt(doc.first()[3])
                                    + QStringLiteral(" de la forma de pago CNC no tiene Sufuciente saldo "),
                                QStringLiteral(": La forma de pago CNC  No tiene Sufuciente Saldo "));
            hayNota = true;
        }
        // the advance, only for an advance group
        double anticipo = 0;
        QVariant bancoAnticipo;
        if (hayAnticipos && !esNota) {
            const double saldo = saldoAnticipos(tercero, codigo, false);
            if (saldo == 0)
                return rechazar(QStringLiteral("El Cliente no tiene anticipos"), QStringLiteral(": El Cliente no tiene suficientes anticipos."));
            QVariantList v{id_, QStringLiteral("CIA") + codigo};
            if (porRecibo)
                v << tercero;
            anticipo = num(leer(QStringLiteral("SELECT SUM(P.VALOR) FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                               "JOIN KARDEX K ON K.KARDEXID = P.KARDEXID WHERE P.KARDEXID = ? AND F.CODIGO = ?")
                                    + (porRecibo ? QStringLiteral(" AND COALESCE(P.TERID, K.CLIENTE) = ?") : QString())
                                    + QStringLiteral(" GROUP BY F.BCOID"),
                                v)
                               .value(0)
                               .value(0));
            if (sales::asiento::redondear(anticipo - saldo, 2) > 0)
                return rechazar(QStringLiteral("El Cliente no tiene suficientes anticipos"),
                                QStringLiteral(": El Cliente no tiene suficientes anticipos."));
            if (sales::asiento::redondear(anticipo - saldoAnticipos(tercero, codigo, true), 2) > 0)
                return rechazar(QStringLiteral("El Cliente no tiene suficientes anticipos a la Fecha"),
                                QStringLiteral(": El Cliente no tiene suficientes anticipos a la Fecha."));
            const QList<Fila> banco = leer(QStringLiteral("SELECT BCOID FROM BANCO WHERE CODIGO = ?"), {QStringLiteral("BIA") + codigo});
            if (banco.isEmpty())
                return rechazar(QStringLiteral("El banco para el concepto CIA no existe"), QStringLiteral(": El banco para el concepto CIA no existe."));
            bancoAnticipo = banco.first()[0];
        }
        // the receipt
        if (!recibo.isValid() || porRecibo) {
            const int suc = g.SucursalActual;
            bool existe = false;
            const QString ultimo = TGlobalC::LeerConsecutivo(bd, suc, QStringLiteral("RC"), prefijo_, &existe);
            const QString numero = existe ? TGlobalC::IncrementarConsecutivo(ultimo)
                                          : TGlobalC::SiguienteConsecutivo(bd, suc, QStringLiteral("RC"), prefijo_);
            if (!leer(QStringLiteral("SELECT FIRST 1 RECIBOID FROM RECIBO WHERE CODCOMP = 'RC' AND CODPREFIJO = ? AND NUMERO = ? AND SUCID = ?"),
                      {prefijo_, numero, suc})
                     .isEmpty())
                return siempre(QStringLiteral("Consecutivo RC") + prefijo_ + numero + QStringLiteral(" ya Existe\nDebe Actualizar el Consecutivo en Cartera."));
            if (numero.size() > 8)
                return siempre(QStringLiteral("Consecutivo RC ") + prefijo_ + QLatin1Char(' ') + numero
                               + QStringLiteral("\nSupera la Cantidad de Carácteres(8) permitidos."));
            TGlobalC::GrabarConsecutivo(bd, suc, QStringLiteral("RC"), prefijo_, numero);
            const bool tasa = TGlobalF::Bandera(QStringLiteral("GTASACONVVTAS"))
                && TGlobalF::Bandera(QStringLiteral("GTASACONVRCDOC") + QString::number(suc));
            db::Query& q = sales::asiento::consulta(
                QStringLiteral("INSERT INTO RECIBO (TIPOIE, CODCOMP, CODPREFIJO, NUMERO, FECHA, DETALLE, TERID, TOTAL, NETO, TOTALFP, TOTDESC, "
                               "SUCID, PERIODO, AREADID, CENID, IMPORTADO, COBRADOR, USUARIO, HORA, FACTORCONV) VALUES ('I', 'RC', :PRE, "
                               ":NUM, :FEC, :DET, :TER, :TOT, :TOT2, :TOT3, 0, :SUC, :PER, :AREA, :CEN, 'S', 1, :USU, :HORA, :FAC) "
                               "RETURNING RECIBOID"));
            const double cruzado = sales::asiento::redondear(anticipo, 2);
            q.setParam(QStringLiteral("PRE"), prefijo_);
            q.setParam(QStringLiteral("NUM"), numero);
            q.setParam(QStringLiteral("FEC"), c[0]);
            q.setParam(QStringLiteral("DET"), QStringLiteral("CRUCE DE ANTICIPOS DOCUMENTO No. FV-") + prefijo_ + numero_);
            q.setParam(QStringLiteral("TER"), tercero);
            q.setParam(QStringLiteral("TOT"), cruzado);
            q.setParam(QStringLiteral("TOT2"), cruzado);
            q.setParam(QStringLiteral("TOT3"), cruzado);
            q.setParam(QStringLiteral("SUC"), c[1]);
            q.setParam(QStringLiteral("PER"), c[2]);
            q.setParam(QStringLiteral("AREA"), c[3]);
            q.setParam(QStringLiteral("CEN"), c[4]);
            q.setParam(QStringLiteral("USU"), g.NombreUsuario.left(10));
            q.setParam(QStringLiteral("HORA"), QTime::currentTime().toString(QStringLiteral("HH:mm")));
            q.setParam(QStringLiteral("FAC"), tasa && num(c[5]) != 0 ? num(c[5]) : 1.0);
            q.execute();
            recibo = q.field(0).value();
        }
        // tied to the invoice
        if (porRecibo && notas.isEmpty())
            sales::asiento::ejecutar(QStringLiteral("UPDATE RECIBO SET KARDEXID = ? WHERE RECIBOID = ?"), {id_, recibo});
        else
            sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET RECIBOID = ? WHERE KARDEXID = ?"), {recibo, id_});
        if (hayAnticipos && !esNota && anticipo != 0) {
            const double a = sales::asiento::redondear(anticipo, 2);
            sales::asiento::ejecutar(QStringLiteral("INSERT INTO DERECIFP (RECIBOID, BCOID, VALOR, FORMAPAGO, TERID) VALUES (?, ?, ?, 'AN', ?)"),
                                     {recibo, bancoAnticipo, a, tercero});
            sales::asiento::ejecutar(QStringLiteral("INSERT INTO DERECIFP (RECIBOID, BCOID, VALOR, FORMAPAGO, TERID) VALUES (?, 1, ?, 'EF', ?)"),
                                     {recibo, -a, tercero});
            totales(recibo, false);
        }
        if (esNota) {
            const QVariant concepto00 = leer(QStringLiteral("SELECT CONCID FROM CONCEPTO WHERE CODIGO = '00'"), {}).value(0).value(0);
            const QList<Fila> porNota = leer(QStringLiteral("SELECT P.TIPODOC, P.DOCUMENTO, SUM(P.VALOR) FROM DEKARDEXFP P "
                                                            "JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID JOIN KARDEX K ON K.KARDEXID = P.KARDEXID "
                                                            "WHERE P.KARDEXID = ? AND F.CODIGO = 'CNC' AND COALESCE(P.TERID, K.CLIENTE) = ? "
                                                            "GROUP BY F.BCOID, P.TIPODOC, P.DOCUMENTO"),
                                             {id_, tercero});
            for (const Fila& n : porNota) {
                double monto = num(n[2]);
                const QList<Fila> cuotas = leer(QStringLiteral("SELECT DD.DEDOCUMID, DD.CONCID, DD.SALVAL FROM DEDOCUM DD JOIN DOCUMENTO D ON D.DOCUID = DD.DOCUID "
                                                               "WHERE D.TIPOIE = 'I' AND D.CODCOMP = 'NC' AND D.CODPREFIJO = ? AND D.NUMERO = ? "
                                                               "AND D.FECASENT IS NOT NULL ORDER BY DD.ITEM"),
                                                {txt(n[0]), txt(n[1])});
                for (const Fila& q : cuotas) {
                    if (sales::asiento::redondear(monto, 2) == 0)
                        break;
                    const double toma = num(q[2]) >= monto ? monto : num(q[2]);
                    if (toma <= 0)
                        continue;
                    const QString sql = QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR, INTERES, MORA) VALUES (?, ?, ?, ?, 0, 0)");
                    sales::asiento::ejecutar(sql, {recibo, 1, concepto00, toma});
                    sales::asiento::ejecutar(sql, {recibo, q[0], q[1], toma});
                    monto -= toma;
                }
                if (sales::asiento::redondear(monto, 2) != 0) {
                    TGlobalC& gc = GlobalC();
                    const QString t = QStringLiteral("Forma de Pago CNC: NC") + txt(n[1]) + QStringLiteral(" no posee suficiente saldo para hacer el Cruce  !!!");
                    if (gc.ModoDesatendido || interactivo_)
                        return rechazar(t, QString());
                    gc.EscribirAdvertencia(QStringLiteral("Documento No. NC") + txt(n[1]) + QStringLiteral(": ") + t);
                    return false;
                }
            }
            totales(recibo, true);
        }
        if (hayAnticipos && porRecibo && !esNota) {
            totales(recibo, false);
            sales::asiento::ejecutar(QStringLiteral("UPDATE RECIBO SET FECASENT = ? WHERE RECIBOID = ?"),
                                     {QDateTime(QDate::currentDate(), QTime(0, 0)), recibo});
        }
    }
    // an advance receipt is born posted; a credit-note receipt waits for the receivables posting
    if (!hayNota)
        sales::asiento::ejecutar(QStringLiteral("UPDATE RECIBO SET FECASENT = ? WHERE RECIBOID = ?"),
                                 {QDateTime(QDate::currentDate(), QTime(0, 0)), recibo});
    return true;
}

void CruceVenta::devolverNumero(const QVariant& recibo)
{
    db::Database& bd = DatosC().BDActual;
    const QList<Fila> r = leer(QStringLiteral("SELECT SUCID, CODCOMP, CODPREFIJO, NUMERO FROM RECIBO WHERE RECIBOID = ?"), {recibo});
    if (r.isEmpty())
        return;
    const int suc = r.first()[0].toInt();
    const QString codcomp = txt(r.first()[1]), prefijo = txt(r.first()[2]), numero = txt(r.first()[3]);
    bool existe = false;
    const QString ultimo = TGlobalC::LeerConsecutivo(bd, suc, codcomp, prefijo, &existe).trimmed();
    if (existe && ultimo == numero)
        TGlobalC::CambiarConsecutivo(bd, suc, codcomp, prefijo, ultimo, TGlobalC::DecrementarConsecutivo(ultimo));
    sales::asiento::ejecutar(QStringLiteral("UPDATE RECIBO SET FECASENT = NULL WHERE RECIBOID = ?"), {recibo});
    sales::asiento::ejecutar(QStringLiteral("DELETE FROM DERECIBO WHERE RECIBOID = ?"), {recibo});
    sales::asiento::ejecutar(QStringLiteral("DELETE FROM DERECIFP WHERE RECIBOID = ?"), {recibo});
    sales::asiento::ejecutar(QStringLiteral("DELETE FROM RECIBO WHERE RECIBOID = ?"), {recibo});
}

bool CruceVenta::reversar()
{
    TGlobalC& g = GlobalC();
    const QVariant recibo = leer(QStringLiteral("SELECT RECIBOID FROM KARDEX WHERE KARDEXID = ?"), {id_}).value(0).value(0);
    const bool conNota = !leer(QStringLiteral("SELECT FIRST 1 1 FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                              "WHERE P.KARDEXID = ? AND F.CODIGO = 'CNC'"),
                               {id_})
                              .isEmpty();
    if (cuentaId(recibo).isValid()) {
        if (conNota && !leer(QStringLiteral("SELECT RECIBOID FROM RECIBO WHERE RECIBOID = ? AND FECASENT IS NOT NULL"), {recibo}).isEmpty()) {
            if (!g.Motores.AsentarReciboCaja)
                return g.MotorNoDisponible(QStringLiteral("AsentarReciboCaja"), interactivo_);
            if (!sales::asentarReciboCruce(recibo.toString(), false, interactivo_))
                return false;
        }
        // only the receipts of this invoice: the one it points to ...
        devolverNumero(recibo);
        sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET RECIBOID = NULL WHERE KARDEXID = ?"), {id_});
    }
    // ... and those tied to it by their own link
    for (const Fila& r : leer(QStringLiteral("SELECT RECIBOID FROM RECIBO WHERE KARDEXID = ? ORDER BY RECIBOID DESC"), {id_}))
        devolverNumero(r[0]);
    return true;
}

} // namespace

namespace sales {

bool asentarReciboCruce(const QString& reciboid, bool asentar, bool interactivo)
{
    TGlobalC& g = GlobalC();
    const QString clave = QStringLiteral("GGENCONCAR");
    const TGlobalC::ValorCargado antes = g.Cargado(TGlobalC::Tenedor::Cartera, clave);
    TGlobalC::ValorCargado apagado;
    apagado.texto = QStringLiteral("N");
    g.FijarCargado(TGlobalC::Tenedor::Cartera, clave, apagado);
    struct Restaurar {
        TGlobalC& g;
        const QString& clave;
        const TGlobalC::ValorCargado& antes;
        ~Restaurar() { g.FijarCargado(TGlobalC::Tenedor::Cartera, clave, antes); }
    } restaurar{g, clave, antes};
    return g.Motores.AsentarReciboCaja(reciboid, asentar, interactivo, false);
}

bool cruceFormasPago(bool asentar, bool interactivo, const QString& kardexid, const QString& /*cliente*/, const QString& prefijo,
                     const QString& numero)
{
    CruceVenta c(kardexid.toLongLong(), interactivo, prefijo, numero);
    return asentar ? c.asentar() : c.reversar();
}

} // namespace sales
