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

// Layaway orders: the goods go to the layaway warehouse with a transfer "TR" and the advance becomes
// a receipt "RC". Both are written in the order posting's transaction and posted through the
// inventory-note and receipt engines, which begin no transaction of their own here.

using sales::asentardocs::valor;
using sales::compventa::Fila;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;

namespace {

bool apartadoSi(const QString& clave)
{
    TGlobalC& g = GlobalC();
    return g.LeerVariable(clave) == QLatin1String("S") || g.LeerVariable(clave + g.NombreUsuario) == QLatin1String("S");
}

bool apartadoRechazo(const QString& texto)
{
    TGlobalC& g = GlobalC();
    if (g.ModoDesatendido)
        g.MensajesDesatendido = texto;
    else
        g.ComunicarRazon(texto, sales::asentardocs::apartadoInteractivo());
    return false;
}

// The cost of a quantity leaving the branch: at the average, or the whole remaining value when
// the quantity is the whole stock.
double apartadoCosto(const QVariant& matid, double canmat)
{
    TGlobalC& g = GlobalC();
    const QList<Fila> s = leer(QStringLiteral("SELECT EXISTENC, COSTO FROM MATERIALSUC WHERE MATID = ? AND SUCID = ?"),
                               {matid, g.SucursalActual});
    const double existencia = s.isEmpty() ? 0 : num(s.first()[0]);
    const double costo = s.isEmpty() ? 0 : num(s.first()[1]);
    if (existencia == canmat)
        return sales::asiento::redondear(
            num(valor(QStringLiteral("SELECT SUM(COALESCE(SANVAL12, 0) + COALESCE(ENTVAL12, 0) - COALESCE(SALVAL12, 0)) "
                                     "FROM SALMATERIAL WHERE MATID = ? AND SUCID = ?"),
                      {matid, g.SucursalActual})),
            2);
    return costo * canmat;
}

// A pair of transfer lines: into the layaway warehouse and out of the origin.
void apartadoPar(long long tr, const QVariant& matid, const QVariant& destino, const QVariant& origen, const QString& tipund,
                 double canlista, double canmat, const QString& seriales, const QVariant& vence, const Fila& preciosLote)
{
    const double costo = apartadoCosto(matid, canmat);
    for (int signo : {1, -1}) {
        db::Query& q = sales::asiento::consulta(QStringLiteral(
            "INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, PRIORIDAD, TIPUND, CANLISTA, CANMAT, PRECIOLISTA, PRECIOVTA, PARCOSTO, "
            "DAJUSTEBASE) VALUES (:K, :M, :B, 5, :T, :CL, :CM, 0, 0, :C, 0) RETURNING DEKARDEXID"));
        q.setParam(QStringLiteral("K"), tr);
        q.setParam(QStringLiteral("M"), matid);
        q.setParam(QStringLiteral("B"), signo > 0 ? destino : origen);
        q.setParam(QStringLiteral("T"), tipund);
        q.setParam(QStringLiteral("CL"), signo * canlista);
        q.setParam(QStringLiteral("CM"), signo * canmat);
        q.setParam(QStringLiteral("C"), signo * costo);
        q.execute();
        const long long linea = q.field(0).asInt64();
        if (!seriales.isEmpty())
            sales::asiento::ejecutar(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, FECVENLOTE, PRECIOVTALOTE, DESCUENTOLOTE, "
                                                    "PRECIOMAYLOTE) VALUES (?, ?, ?, ?, ?, ?)"),
                                     {linea, seriales, signo > 0 ? vence : QVariant(), preciosLote.value(0, 0.0),
                                      preciosLote.value(1, 0.0), preciosLote.value(2, 0.0)});
    }
}

} // namespace

bool& sales::asentardocs::apartadoInteractivo()
{
    static bool interactivo = false;
    return interactivo;
}

bool TGlobalF::ValidarAnticipoPedido(const QString& kardexid)
{
    const long long id = kardexid.toLongLong();
    if (txt(valor(QStringLiteral("SELECT FORMAPAGO FROM KARDEX WHERE KARDEXID = ?"), {id})) != QLatin1String("CO"))
        return apartadoRechazo(QStringLiteral("La Forma de pago del pedido debe ser CONTADO!!!"));
    if (!sales::compventa::cuentaId(valor(QStringLiteral("SELECT FIRST 1 F.BCOID FROM DEKARDEXFP P JOIN FORMAPAGO F "
                                                         "ON F.FORMAPAGOID = P.FORMAPAGOID WHERE P.KARDEXID = ? "
                                                         "ORDER BY P.DEKARDEXFPID"),
                                          {id}))
             .isValid())
        return apartadoRechazo(QStringLiteral("Debe asignar el Banco a la Forma de Pago del anticipo!!!"));
    return true;
}

bool TGlobalF::TrasladoApartado(const QString& kardexid, bool asentar)
{
    TGlobalC& g = GlobalC();
    const long long id = kardexid.toLongLong();
    const QList<Fila> k = leer(QStringLiteral("SELECT CODPREFIJO, NUMERO, FECHA, CLIENTE, SUCID, USUARIO, COALESCE(ANTICIPO, 0), PERIODO "
                                              "FROM KARDEX WHERE KARDEXID = ?"),
                               {id});
    if (k.isEmpty())
        return false;
    const Fila& c = k.first();
    const QString prefijo = txt(c[0]), numero = txt(c[1]);
    const double anticipo = num(c[6]);
    const auto& notas = g.Motores.AsentarNotaInv;
    const auto& recibos = g.Motores.AsentarReciboCaja;
    const bool sinTraslado = apartadoSi(QStringLiteral("GNOGENTRASAP"));

    if (!asentar) {
        const QVariant tr = valor(QStringLiteral("SELECT MAX(KARDEXID) FROM KARDEX WHERE CODCOMP = 'TR' AND CODPREFIJO = ? AND NUMERO = ? "
                                                 "AND SUCID = ?"),
                                  {prefijo, numero, c[4]});
        const QVariant recibo = valor(QStringLiteral("SELECT MAX(RECIBOID) FROM RECIBO WHERE CODCOMP = 'RC' AND TIPOIE = 'I' "
                                                     "AND CODPREFIJO = ? AND NUMERO = ?"),
                                      {prefijo, numero});
        if (tr.isNull() || !tr.isValid()) {
            if (!sinTraslado && !apartadoSi(QStringLiteral("GCONFIMARTRASAP")))
                return apartadoRechazo(QStringLiteral("Maneja Apartados y No Existe Traslado no se puede Reversar!! "));
        } else {
            if (!notas)
                return g.MotorNoDisponible(QStringLiteral("AsentarNotaInv"), !g.ModoDesatendido);
            AnidandoNotaInv = true;
            const bool ok = notas(tr.toString(), false, false);
            AnidandoNotaInv = false;
            if (!ok)
                return false;
        }
        if (anticipo != 0 && recibo.isValid() && !recibo.isNull()) {
            if (!recibos)
                return g.MotorNoDisponible(QStringLiteral("AsentarReciboCaja"), !g.ModoDesatendido);
            if (!recibos(recibo.toString(), false, false, false))
                return false;
            sales::asiento::ejecutar(QStringLiteral("DELETE FROM DERECIFP WHERE RECIBOID = ?"), {recibo});
            sales::asiento::ejecutar(QStringLiteral("DELETE FROM DERECIBO WHERE RECIBOID = ?"), {recibo});
            sales::asiento::ejecutar(QStringLiteral("DELETE FROM RECIBO WHERE RECIBOID = ?"), {recibo});
        }
        if (tr.isValid() && !tr.isNull()) {
            sales::asiento::ejecutar(QStringLiteral("DELETE FROM DEKARDEXSELF WHERE DEKARDEXID IN (SELECT DEKARDEXID FROM DEKARDEX "
                                                    "WHERE KARDEXID = ?)"),
                                     {tr});
            sales::asiento::ejecutar(QStringLiteral("DELETE FROM DEKARDEX WHERE KARDEXID = ?"), {tr});
            sales::asiento::ejecutar(QStringLiteral("DELETE FROM KARDEX WHERE KARDEXID = ?"), {tr});
        }
        return true;
    }

    // the transfer, unless the company or the user makes none, or the user declines it
    bool trasladar = !sinTraslado;
    if (trasladar && !g.ModoDesatendido && sales::asentardocs::apartadoInteractivo() && apartadoSi(QStringLiteral("GCONFIMARTRASAP")))
        trasladar = dialogs::current().confirm(QStringLiteral("Desea hacer el traslado de bodegas Para este Apartado"));
    const QList<Fila> lineas = leer(QStringLiteral("SELECT D.MATID, D.BODID, D.TIPUND, D.CANLISTA, M.FACTOR, G.CODIGO, S.SERIALES, M.TIPSERIAL "
                                                   "FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                   "LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                                                   "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                                                   "WHERE D.KARDEXID = ? ORDER BY D.DEKARDEXID"),
                                    {id});
    if (trasladar && !lineas.isEmpty()) {
        const QString clave = g.LeerVariable(QStringLiteral("GAPARTADOUSU") + g.NombreUsuario) == QLatin1String("S")
            ? QStringLiteral("GBODEGAT") + g.NombreUsuario
            : QStringLiteral("GBODEGAT");
        const QVariant destino = valor(QStringLiteral("SELECT BODID FROM BODEGA WHERE CODIGO = ?"), {g.LeerVariable(clave).trimmed()});
        if (!destino.isValid() || destino.isNull())
            return apartadoRechazo(QStringLiteral("No existe la Bodega de Apartados ") + g.LeerVariable(clave).trimmed());
        if (valor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CODCOMP = 'TR' AND CODPREFIJO = ? AND NUMERO = ? AND SUCID = ?"),
                  {prefijo, numero, c[4]})
                .toInt()
            > 0)
            return apartadoRechazo(QStringLiteral("Traslado de Apartado Ya Existe"));
        db::Query& q = sales::asiento::consulta(QStringLiteral(
            "INSERT INTO KARDEX (CODCOMP, CODPREFIJO, NUMERO, SUCID, FECHA, PERIODO, OBSERV, CENID, AREADID, AJUSTEIVA, AJUSTENETO, "
            "TOTAL, CLIENTE) VALUES ('TR', :PRE, :NUM, :SUC, :FEC, :PER, ' Traslado realizado Por Apartado', 1, 1, 0, 0, 0, 1) "
            "RETURNING KARDEXID"));
        q.setParam(QStringLiteral("PRE"), prefijo);
        q.setParam(QStringLiteral("NUM"), numero);
        q.setParam(QStringLiteral("SUC"), c[4]);
        q.setParam(QStringLiteral("FEC"), c[2]);
        q.setParam(QStringLiteral("PER"), c[7]);
        q.execute();
        const long long tr = q.field(0).asInt64();
        for (const Fila& l : lineas) {
            if (txt(l[5]).startsWith(QLatin1String("00."))) {
                for (const Fila& h : leer(QStringLiteral("SELECT MATIDHIJO, CANTIDAD FROM COMBOMAT WHERE MATID = ? ORDER BY COMBOMATID"), {l[0]}))
                    apartadoPar(tr, h[0], destino, l[1], QStringLiteral("D"), num(h[1]), num(h[1]), QString(), QVariant(), Fila());
                continue;
            }
            const double factor = txt(l[2]) == QLatin1String("D") || num(l[4]) <= 0 ? 1 : num(l[4]);
            const QString seriales = txt(l[6]);
            QVariant vence;
            Fila precios;
            if (!seriales.isEmpty()) {
                const QList<Fila> s = leer(QStringLiteral("SELECT FIRST 1 FECVENCE, PRECIOVTALOTE, DESCUENTOLOTE, PRECIOMAYLOTE FROM SERIAL "
                                                          "WHERE MATID = ? AND BODID = ? AND NROSERIAL = ?"),
                                           {l[0], l[1], seriales});
                if (!s.isEmpty()) {
                    vence = s.first()[0];
                    if (g.LeerVariable(QStringLiteral("GPRECIOSXLOTES")) == QLatin1String("S") && txt(l[7]) == QLatin1String("L"))
                        precios = s.first().mid(1);
                }
            }
            apartadoPar(tr, l[0], destino, l[1], txt(l[2]), num(l[3]), num(l[3]) * factor, seriales, vence, precios);
        }
        if (!notas)
            return g.MotorNoDisponible(QStringLiteral("AsentarNotaInv"), !g.ModoDesatendido);
        AnidandoNotaInv = true;
        const bool ok = notas(QString::number(tr), true, false);
        AnidandoNotaInv = false;
        if (!ok)
            return false;
    }
    // the advance as a cash receipt
    if (anticipo != 0) {
        if (valor(QStringLiteral("SELECT COUNT(*) FROM RECIBO WHERE CODCOMP = 'RC' AND TIPOIE = 'I' AND CODPREFIJO = ? AND NUMERO = ?"),
                  {prefijo, numero})
                .toInt()
            > 0)
            return apartadoRechazo(QStringLiteral("Recibo ") + prefijo + QLatin1Char(' ') + numero + QStringLiteral(" Ya Existe"));
        if (!recibos)
            return g.MotorNoDisponible(QStringLiteral("AsentarReciboCaja"), !g.ModoDesatendido);
        const QList<Fila> fp = leer(QStringLiteral("SELECT FIRST 1 F.BCOID, F.TIPO FROM DEKARDEXFP P JOIN FORMAPAGO F "
                                                   "ON F.FORMAPAGOID = P.FORMAPAGOID WHERE P.KARDEXID = ? ORDER BY P.DEKARDEXFPID"),
                                    {id});
        db::Query& q = sales::asiento::consulta(QStringLiteral(
            "INSERT INTO RECIBO (TIPOIE, CODCOMP, CODPREFIJO, NUMERO, FECHA, TERID, SUCID, TOTAL, NETO, PERIODO, AREADID, CENID, "
            "USUARIO, IMPORTADO, FACTORCONV) VALUES ('I', 'RC', :PRE, :NUM, :FEC, :TER, :SUC, :TOT, :NETO, :PER, 1, 1, :USU, 'S', 1) "
            "RETURNING RECIBOID"));
        q.setParam(QStringLiteral("PRE"), prefijo);
        q.setParam(QStringLiteral("NUM"), numero);
        q.setParam(QStringLiteral("FEC"), c[2]);
        q.setParam(QStringLiteral("TER"), c[3]);
        q.setParam(QStringLiteral("SUC"), c[4]);
        q.setParam(QStringLiteral("TOT"), anticipo);
        q.setParam(QStringLiteral("NETO"), anticipo);
        q.setParam(QStringLiteral("PER"), c[7]);
        q.setParam(QStringLiteral("USU"), txt(c[5]).left(10));
        q.execute();
        const long long recibo = q.field(0).asInt64();
        sales::asiento::ejecutar(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, DEDOCUMID, CONCID, VALOR, TERID) "
                                                "VALUES (?, 1, (SELECT FIRST 1 CONCID FROM CONCEPTO WHERE CODIGO = 'IA'), ?, ?)"),
                                 {recibo, anticipo, c[3]});
        sales::asiento::ejecutar(QStringLiteral("INSERT INTO DERECIFP (RECIBOID, BCOID, FORMAPAGO, VALOR) VALUES (?, ?, ?, ?)"),
                                 {recibo, fp.isEmpty() ? QVariant() : fp.first()[0],
                                  !fp.isEmpty() && txt(fp.first()[1]) == QLatin1String("3") ? QStringLiteral("TC") : QStringLiteral("EF"),
                                  anticipo});
        if (!recibos(QString::number(recibo), true, false, false))
            return apartadoRechazo(QStringLiteral("No se Puede asentar Recibo para el anticipo"));
    }
    return true;
}
