#include "sales/U_GlobalF_AsentarDocs.h"
#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_CompVenta.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QLocale>

using sales::compventa::Fila;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;

namespace sales::asentardocs {

bool Canal::rechazar(const QString& dialogo, const QString& linea) const
{
    TGlobalC& g = GlobalC();
    if (g.ModoDesatendido) {
        g.MensajesDesatendido += dialogo;
        g.HayAdvertencias = true;
    } else if (interactivo) {
        dialogs::current().warning(dialogo);
    } else {
        g.EscribirAdvertencia(cabeza + linea);
    }
    return false;
}

bool Canal::rechazarSinCabeza(const QString& texto) const
{
    GlobalC().ComunicarRazon(texto, interactivo);
    GlobalC().HayAdvertencias = true;
    return false;
}

void Canal::aviso(const QString& texto) const
{
    TGlobalC& g = GlobalC();
    if (g.ModoDesatendido) {
        g.MensajesDesatendido += texto;
        g.HayAdvertencias = true;
    } else {
        g.EscribirAdvertencia(cabeza + texto);
    }
}

QString monto(double v)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(sales::asiento::redondear(v, 2), 'f', 2);
}

bool LeerCabecera(long long kardexid, CabeceraDoc& c)
{
    const QList<Fila> r = leer(
        QStringLiteral("SELECT K.CODCOMP, K.CODPREFIJO, K.NUMERO, K.OBSERV, K.PERIODO, K.FORMAPAGO, K.APARTADO, K.EXPORTACION, K.CONTRATO, "
                       "K.NROFACTVEN, K.CUFEFACTANT, K.SUCID, K.DOCUID, K.CLIENTE, K.VENDEDOR, K.AREADID, K.CENID, K.CONTRATOID, "
                       "K.FACTORCONV, K.FECHA, K.FECVENCE, K.BCOID, T.MAXCREDCXC, T.MAXCREDDIAS, K.TOTAL, K.AJUSTENETO, K.VRINC, "
                       "K.VRRCREE, K.VRRICA, K.VRRIVA, K.VRRFTE, K.VRBASE, K.NETO FROM KARDEX K "
                       "LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE WHERE K.KARDEXID = ?"),
        {kardexid});
    if (r.isEmpty())
        return false;
    const Fila& f = r.first();
    c.codcomp = txt(f[0]);
    c.prefijo = txt(f[1]);
    c.numero = txt(f[2]);
    c.observ = txt(f[3]);
    c.periodo = txt(f[4]);
    c.formapago = txt(f[5]);
    c.apartado = txt(f[6]);
    c.exportacion = txt(f[7]);
    c.contrato = txt(f[8]);
    c.nrofactven = txt(f[9]);
    c.cufeAnterior = txt(f[10]);
    c.sucid = f[11];
    c.docuid = sales::compventa::cuentaId(f[12]);
    c.cliente = f[13];
    c.vendedor = f[14];
    c.areadid = f[15];
    c.cenid = f[16];
    c.contratoid = sales::compventa::cuentaId(f[17]);
    c.factorconv = f[18];
    c.fecha = f[19];
    c.fecvence = f[20];
    c.bcoid = f[21];
    c.maximo = f[22];
    c.maximoDias = f[23];
    c.total = num(f[24]);
    c.ajusteNeto = num(f[25]);
    c.vrinc = num(f[26]);
    c.vrrcree = num(f[27]);
    c.vrrica = num(f[28]);
    c.vrriva = num(f[29]);
    c.vrrfte = num(f[30]);
    c.vrbase = num(f[31]);
    c.neto = num(f[32]);
    return true;
}

bool valorVacio(const QVariant& v)
{
    return !v.isValid() || v.isNull() || txt(v).isEmpty();
}

QDate cierreCostos()
{
    const QString texto = TGlobalF::Ajuste(QStringLiteral("GULTCOMPCOSTO") + QString::number(GlobalC().SucursalActual)).trimmed();
    for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd", "MM/dd/yyyy"}) {
        const QDate d = QDate::fromString(texto.left(10), QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

bool usuarioAlmacen()
{
    TGlobalC& g = GlobalC();
    return g.LeerVariable(QStringLiteral("GALMACENADORA") + g.NombreUsuario) == QLatin1String("S");
}

ResultadoCredito ChequeoCredito(const Credito& c, const Canal& canal)
{
    TGlobalC& g = GlobalC();
    TGlobalF& f = GlobalF();
    const QString documento = QStringLiteral(" en Documento No. ") + c.clase + c.prefijo + c.numero;
    ResultadoCredito r = ResultadoCredito::Sigue;
    // A user is asked for a supervisor; without one the finding is written and the caller decides.
    auto autorizar = [&](const QString& dialogo, const QString& linea, bool conCabeza) {
        if (!canal.interactivo) {
            if (conCabeza)
                canal.aviso(linea);
            else if (g.ModoDesatendido)
                g.MensajesDesatendido += linea;
            else
                g.EscribirAdvertencia(linea);
            r = ResultadoCredito::Hallazgos;
            return true;
        }
        g.ComunicarRazon(dialogo, true);
        if (!f.AutorizarOperacion(QStringLiteral("Autorizar Sobrepaso en cupo"), QStringLiteral("Contraseña"),
                                  QStringLiteral("sobrepasar cupo establecido"), QStringLiteral("T")))
            return false;
        g.GrabarLogAudi(QStringLiteral("000"), QStringLiteral(" Autorizar sobrepasar el máximo crédito permitido") + documento);
        return true;
    };
    if (c.revisarMonto && c.maximo.isValid() && !c.maximo.isNull()) {
        const double deuda = num(valor(QStringLiteral("SELECT SUM(SALDO) FROM DOCUMENTO WHERE TERID = ? AND TIPOIE = 'I' "
                                                      "AND FECASENT IS NOT NULL"),
                                       {c.cliente}));
        const double maximo = num(c.maximo);
        if (maximo < c.valor + deuda) {
            const QString disponible = monto(maximo - deuda);
            if (!autorizar(QStringLiteral("Cliente sobrepasa el máximo crédito permitido.\nCupo Disponible: ") + disponible,
                           QStringLiteral(": Cliente sobrepasa el máximo crédito permitido. Cupo Disponible: ") + disponible, true))
                return ResultadoCredito::Rechazo;
        }
    }
    if (c.maximoDias.isValid() && !c.maximoDias.isNull()) {
        QString lista;
        long long ultimo = 0;
        for (const Fila& d : leer(QStringLiteral("SELECT CODPREFIJO, NUMERO, CURRENT_TIMESTAMP - FECVENCE FROM DOCUMENTO "
                                                 "WHERE TERID = ? AND TIPOIE = 'I' AND FECASENT IS NOT NULL AND ROUND(SALDO, 2) > 0 "
                                                 "AND CURRENT_TIMESTAMP - FECVENCE > ? ORDER BY FECVENCE, DOCUID"),
                                  {c.cliente, num(c.maximoDias)})) {
            ultimo = static_cast<long long>(num(d[2]));
            lista += c.clase == QLatin1String("RS")
                ? QStringLiteral("\nRemisión No ") + txt(d[1])
                : QStringLiteral("\nFactura No ") + txt(d[0]) + txt(d[1]);
            lista += QStringLiteral(" por ") + QString::number(ultimo) + QStringLiteral(" días");
        }
        if (!lista.isEmpty() && ultimo > 0) {
            const QString texto = QStringLiteral("Cliente sobrepasa el plazo permitido de  ") + txt(c.maximoDias)
                + QStringLiteral("\n días después de la fecha de pago en las facturas ") + lista;
            if (!autorizar(texto, texto, false))
                return ResultadoCredito::Rechazo;
        }
    }
    return r;
}

} // namespace sales::asentardocs
