#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_CompVenta.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"

#include <QLocale>

// The payment checks of an invoice before its posting: the customer's term, the payment forms
// against the invoice amount, the credit limit and the overdue documents.

using sales::compventa::Fila;
using sales::compventa::cuentaId;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;

namespace {

QString cpMonto(double v)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(sales::asiento::redondear(v, 2), 'f', 2);
}

double cpCentavos(double v)
{
    return sales::asiento::redondear(v, 2);
}

} // namespace

namespace sales::asiento {

bool ChequeoPlazo(long long id, bool interactivo)
{
    if (!TGlobalF::Bandera(QStringLiteral("GRESTPLAZOTERC")))
        return true;
    const QList<Fila> k = leer(QStringLiteral("SELECT K.FORMAPAGO, K.PLAZODIAS, S.MAXPLAZO FROM KARDEX K "
                                              "LEFT JOIN TERCEROSSELF S ON S.TERID = K.CLIENTE WHERE K.KARDEXID = ?"),
                               {id});
    if (k.isEmpty() || txt(k.first()[2]).isEmpty())
        return true;
    const QString formapago = txt(k.first()[0]);
    const long long maximo = txt(k.first()[2]).toLongLong();
    QString texto;
    if (formapago == QLatin1String("CR") && maximo < num(k.first()[1]))
        texto = QStringLiteral("Plazo días (") + txt(k.first()[1]) + QStringLiteral(") de la Factura supera el plazo cartera del Tercero (")
            + QString::number(maximo) + QLatin1Char(')');
    if (formapago == QLatin1String("MU")) {
        const QList<Fila> l = leer(QStringLiteral("SELECT FIRST 1 P.PLAZO, F.DESCRIP FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                                  "WHERE P.KARDEXID = ? AND F.TIPO = '2' AND P.PLAZO > ? ORDER BY P.DEKARDEXFPID"),
                                   {id, maximo});
        if (!l.isEmpty())
            texto = QStringLiteral("Plazo días de la Factura (") + txt(l.first()[0]) + QStringLiteral(") supera el plazo cartera del Tercero (")
                + QString::number(maximo) + QStringLiteral(") en la Forma de Pago ") + txt(l.first()[1]);
    }
    if (texto.isEmpty())
        return true;
    // a user sees it always; a run without one gets it on its channel
    GlobalC().ComunicarRazon(texto, interactivo);
    return false;
}

bool ChequeoPagos(long long id, const QString& cabezaBlancos, const QString& cabezaJunta, bool interactivo)
{
    TGlobalC& g = GlobalC();
    auto rechazar = [&](const QString& dialogo, const QString& linea) {
        if (g.ModoDesatendido) {
            g.MensajesDesatendido += dialogo;
            g.HayAdvertencias = true;
        } else if (interactivo) {
            dialogs::current().warning(dialogo);
        } else {
            g.EscribirAdvertencia(linea);
        }
        return false;
    };
    const QString distinto = QStringLiteral("El total de las formas de pago no es igual al total de la factura.");
    const QList<Fila> k = leer(QStringLiteral("SELECT TOTAL, AJUSTENETO, VRRFTE, VRRCREE, VRRICA, FPCONTADO, FPCREDITO, CLIENTE "
                                              "FROM KARDEX WHERE KARDEXID = ?"),
                               {id});
    if (k.isEmpty())
        return true;
    const Fila& c = k.first();
    const double monto = num(c[0]) + num(c[1]);
    auto pagado = [&]() {
        return num(leer(QStringLiteral("SELECT SUM(VALOR * 100) / 100 FROM DEKARDEXFP WHERE KARDEXID = ?"), {id}).value(0).value(0));
    };
    double esperado = monto;
    const QList<Fila> dto = leer(QStringLiteral("SELECT SUM(CASE WHEN C.RETTIPO = 'R' THEN D.VALORDTO ELSE 0 END), "
                                                "SUM(CASE WHEN C.RETTIPO = 'E' THEN D.VALORDTO ELSE 0 END) FROM DEKARDEXDTO D "
                                                "JOIN CONCEPTO C ON C.CONCID = D.CONCID WHERE D.KARDEXID = ?"),
                                 {id});
    const bool autorretenedor = txt(leer(QStringLiteral("SELECT A.AUTORRETEN FROM TERCEROS T JOIN TERCEROSSELF A ON A.TERID = T.TERID WHERE T.NIT = ?"),
                                         {TGlobalF::Ajuste(QStringLiteral("GNITTEREMP")).trimmed()})
                                        .value(0)
                                        .value(0))
        == QLatin1String("S");
    if (autorretenedor)
        esperado += num(c[2]) + num(c[3]) + num(dto.value(0).value(0)) + num(dto.value(0).value(1));
    else if (TGlobalF::Bandera(QStringLiteral("GEMPAUTOCREE")))
        esperado += num(c[3]) + num(dto.value(0).value(1));
    if (TGlobalF::Bandera(QStringLiteral("GEMPAUTOICA")))
        esperado += num(c[4]);
    const QList<Fila> inc = leer(QStringLiteral("SELECT SUM(COALESCE(D.DVRINC, 0)), SUM(CASE WHEN M.INCASUMIDO = 'S' THEN COALESCE(D.DVRINC, 0) ELSE 0 END) "
                                                "FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID WHERE D.KARDEXID = ? AND COALESCE(M.INC, 0) <> 0"),
                                 {id});
    esperado += num(inc.value(0).value(0)) - num(inc.value(0).value(1));

    double contado = num(c[5]), credito = num(c[6]);
    double pagos = pagado();
    if (cpCentavos(esperado) != cpCentavos(pagos)) {
        if (!TGlobalF::Bandera(QStringLiteral("GAJUSTARPAGOSFAC")))
            return rechazar(distinto, cabezaJunta + distinto);
        const QList<Fila> forma = leer(QStringLiteral("SELECT FORMAPAGOID FROM FORMAPAGO WHERE CODIGO = ?"),
                                       {TGlobalF::Ajuste(QStringLiteral("GBANCOVTARAP")).trimmed()});
        if (forma.isEmpty()) {
            const QString t = QStringLiteral("Banco de Ajustes de Forma de pago Automática no Existe.");
            return rechazar(t, cabezaBlancos + t);
        }
        // the adjustment stays even when the posting is refused later
        const double diferencia = monto - pagos;
        if (sales::asiento::ejecutar(QStringLiteral("UPDATE DEKARDEXFP SET VALOR = VALOR + ? WHERE KARDEXID = ? AND FORMAPAGOID = ?"),
                                     {diferencia, id, forma.first()[0]})
            == 0)
            sales::asiento::ejecutar(QStringLiteral("INSERT INTO DEKARDEXFP (KARDEXID, FORMAPAGOID, VALOR, TERID) VALUES (?, ?, ?, ?)"),
                                     {id, forma.first()[0], diferencia, c[7]});
        const QList<Fila> sumas = leer(QStringLiteral("SELECT SUM(CASE WHEN F.TIPO <> '2' THEN P.VALOR * 100 ELSE 0 END) / 100, "
                                                      "SUM(CASE WHEN F.TIPO = '2' THEN P.VALOR * 100 ELSE 0 END) / 100 FROM DEKARDEXFP P "
                                                      "JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID WHERE P.KARDEXID = ?"),
                                       {id});
        contado = num(sumas.value(0).value(0));
        credito = num(sumas.value(0).value(1));
    }
    // forms that consume a ledger balance of the customer
    const QList<Fila> saldos = leer(QStringLiteral("SELECT PC.CODIGO, SUM(P.VALOR) FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                                   "JOIN BANCO B ON B.BCOID = F.BCOID JOIN PLANCUENTAS PC ON PC.PUCID = B.PUCID "
                                                   "WHERE P.KARDEXID = ? AND F.SALDOCONT = 'S' GROUP BY PC.CODIGO"),
                                    {id});
    for (const Fila& s : saldos) {
        const double saldo = num(leer(QStringLiteral("SELECT SUM(CASE WHEN D.TIPOCD = 'C' THEN D.VALORTRA ELSE -D.VALORTRA END) FROM DEMOVI D "
                                                     "JOIN MOVI M ON M.MOVID = D.MOVID JOIN PLANCUENTAS P ON P.PUCID = D.PUCID "
                                                     "WHERE M.FECASENT IS NOT NULL AND P.CODIGO = ? AND D.TERID = ?"),
                                      {s[0], c[7]})
                                     .value(0)
                                     .value(0));
        if (sales::asiento::redondear(num(s[1]), 4) > saldo) {
            const QString t = QStringLiteral("Forma de Pago Insuficiente.");
            return rechazar(t, cabezaJunta + t);
        }
    }
    if (cpCentavos(credito + contado - esperado) != 0)
        return rechazar(distinto, cabezaJunta + distinto);
    return true;
}

bool ChequeoCupo(long long id, const QString& pn, bool interactivo)
{
    const QString cabezaJunta = QStringLiteral("Documento No. FV") + pn + QStringLiteral(": ");
    if (!TGlobalF::Bandera(QStringLiteral("GCONTROLMAXCREDITO")))
        return true;
    TGlobalC& g = GlobalC();
    TGlobalF& f = GlobalF();
    const QList<Fila> k = leer(QStringLiteral("SELECT K.FORMAPAGO, K.TOTAL, K.AJUSTENETO, K.CLIENTE, T.MAXCREDCXC, T.MAXCREDDIAS FROM KARDEX K "
                                              "LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE WHERE K.KARDEXID = ?"),
                               {id});
    if (k.isEmpty() || txt(k.first()[0]) == QLatin1String("CO"))
        return true;
    const Fila& c = k.first();
    const double credito = txt(c[0]) == QLatin1String("MU")
        ? num(leer(QStringLiteral("SELECT SUM(P.VALOR) FROM DEKARDEXFP P JOIN FORMAPAGO F ON F.FORMAPAGOID = P.FORMAPAGOID "
                                  "WHERE P.KARDEXID = ? AND F.TIPO = '2'"),
                   {id})
                  .value(0)
                  .value(0))
        : num(c[1]) + num(c[2]);
    if (credito <= 0)
        return true;
    // findings of a run without a user are reported and the posting goes on
    auto aviso = [&](const QString& texto) {
        if (g.ModoDesatendido) {
            g.MensajesDesatendido = texto;
            g.HayAdvertencias = true;
        } else {
            g.EscribirAdvertencia(cabezaJunta + texto);
        }
    };
    const QString documento = QStringLiteral(" en Documento No. FV") + pn;
    if (!c[4].isNull() && c[4].isValid()) {
        const double deuda = num(leer(QStringLiteral("SELECT SUM(SALDO) FROM DOCUMENTO WHERE TERID = ? AND TIPOIE = 'I' AND FECASENT IS NOT NULL"),
                                      {c[3]})
                                     .value(0)
                                     .value(0));
        const double maximo = num(c[4]);
        if (maximo < deuda + credito) {
            const QString disponible = cpMonto(maximo - deuda);
            if (g.ModoDesatendido || !interactivo) {
                aviso(QStringLiteral("Cliente sobrepasa el máximo crédito permitido. Cupo Disponible: ") + disponible);
            } else if (maximo != 0) {
                dialogs::current().warning(QStringLiteral("Cliente sobrepasa el máximo crédito permitido.\nCupo Disponible: ") + disponible);
                if (!f.AutorizarOperacion(QStringLiteral("Autorizar Sobrepaso en cupo"), QStringLiteral("Contraseña"),
                                          QStringLiteral("sobrepasar cupo establecido"), QStringLiteral("T")))
                    return false;
                g.GrabarLogAudi(QStringLiteral("000"), QStringLiteral(" Autorizar sobrepasar el máximo crédito permitido") + documento);
            } else {
                dialogs::current().error(QStringLiteral("CLIENTE CON CUPO 0. NO SE PERMITE FACTURAR A CREDITO."));
                if (!f.AutorizarOperacion(QStringLiteral("AUTORIZAR VENTA CREDITO"), QStringLiteral("A CLIENTE CON CUPO 0"),
                                          QStringLiteral("Autoriza cupo Cliente Contado"), QStringLiteral("T")))
                    return false;
                g.GrabarLogAudi(QStringLiteral("000"), QStringLiteral(" Autorizar venta Credito a Cliente con cupo 0") + documento);
            }
        }
    }
    if (!c[5].isNull() && c[5].isValid()) {
        QString lista;
        for (const Fila& d : leer(QStringLiteral("SELECT NUMERO, CURRENT_TIMESTAMP - FECVENCE FROM DOCUMENTO WHERE TERID = ? AND TIPOIE = 'I' "
                                                 "AND FECASENT IS NOT NULL AND ROUND(SALDO, 2) > 0 AND CURRENT_TIMESTAMP - FECVENCE > ? "
                                                 "ORDER BY FECVENCE"),
                                  {c[3], c[5]}))
            lista += QStringLiteral("\nFactura No ") + txt(d[0]) + QStringLiteral(" por ") + QString::number(static_cast<long long>(num(d[1])))
                + QStringLiteral(" días");
        if (!lista.isEmpty()) {
            const QString texto = QStringLiteral("Cliente sobrepasa el plazo permitido de  ") + txt(c[5])
                + QStringLiteral("\n días después de la fecha de pago en las facturas ") + lista;
            if (g.ModoDesatendido) {
                g.MensajesDesatendido = texto;
                g.HayAdvertencias = true;
            } else if (!interactivo) {
                g.EscribirAdvertencia(texto);
            } else {
                dialogs::current().warning(texto);
                if (!f.AutorizarOperacion(QStringLiteral("Auorizar Sobrepaso en cupo"), QStringLiteral("Contraseña"),
                                          QStringLiteral("sobrepasar cupo establecido"), QStringLiteral("T")))
                    return false;
                g.GrabarLogAudi(QStringLiteral("000"), QStringLiteral(" Autorizar sobrepasar el máximo crédito permitido") + documento);
            }
        }
    }
    return true;
}

} // namespace sales::asiento
