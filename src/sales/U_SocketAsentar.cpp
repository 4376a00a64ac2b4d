#include "sales/U_SocketAsentar.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "net/HttpClient.h"
#include "net/NetError.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <memory>

namespace sales {

int TiempoSocketAsentarMs = 120000;

QString AsentarVentaRemota(const QString& kardexid, bool asentar, bool anular, bool calcularValores)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    // the server's clock gives the time part of the token
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
    q.open();
    const QDateTime ahora = q.field(0).asDateTime();
    q.close();
    const QString sello = ahora.toString(QStringLiteral("yyyyMMddHHmm"))
        + QString::number(qRound(ahora.time().second() + ahora.time().msec() / 1000.0));
    QString aleatorio;
    for (int i = 0; i < 4; ++i)
        aleatorio += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')).toUpper();
    const QString token = QStringLiteral("ASS000001") + sello + kardexid.trimmed() + aleatorio;

    // the row commits on its own so the service sees it
    bd.execute(QStringLiteral("INSERT INTO SOCKETPROCESOS (TOKEN, USUARIO, KARDEXID, MENSAJE, ESTADO, FECHA, TIPODOC, MODO, ANULAR, "
                              "CALVAL) VALUES (?, ?, ?, '', 'I', ?, 'FV', ?, ?, ?)"),
               {token, g.NombreUsuario.left(20), kardexid.toLongLong(), QDateTime(ahora.date(), QTime(0, 0)),
                asentar ? QStringLiteral("A") : QStringLiteral("R"), anular ? QStringLiteral("S") : QStringLiteral("N"),
                calcularValores ? QStringLiteral("S") : QStringLiteral("N")});

    const QString direccion = g.LeerVariable(QStringLiteral("GIPSOCKETWEBLOCAL")).trimmed();
    const QString puerto = g.LeerVariable(QStringLiteral("GPUERTOSOCKETWEB")).trimmed();
    net::TransportOptions opciones;
    // the service of the local network speaks plain HTTP
    opciones.allowPlain = true;
    opciones.connectTimeoutMs = qMin(15000, TiempoSocketAsentarMs);
    opciones.timeoutMs = TiempoSocketAsentarMs;
    opciones.maxResponseBytes = 64 * 1024;
    // the waiting window: the session waits for the service, and the user may give up waiting
    // (the answer then stays empty, as when the service does not answer)
    std::unique_ptr<dialogs::Progress> espera = dialogs::current().progress(QStringLiteral("Asentar Venta"), 0, true);
    espera->setMessage(QStringLiteral("ASENTANDO"));
    QElapsedTimer reloj;
    reloj.start();
    opciones.progress = [&espera, &reloj](qint64, qint64) {
        // a refresh now and then lets the window's cancel button be heard
        if (reloj.elapsed() >= 200) {
            reloj.restart();
            espera->setMessage(QStringLiteral("ASENTANDO"));
        }
        return !espera->cancelRequested();
    };
    net::HttpClient http(opciones);
    QByteArray cuerpo;
    try {
        const net::HttpResponse r = http.get(QStringLiteral("http://") + direccion + (puerto.isEmpty() ? QString() : QLatin1Char(':') + puerto)
                                             + QStringLiteral("/ASENTAR/") + token);
        cuerpo = r.body;
    } catch (const net::NetError&) {
        espera->finish();
        return QString();
    }
    espera->finish();
    const QString texto = QString::fromUtf8(cuerpo).trimmed();
    // only the exact answer counts as posted
    if (texto == QLatin1String("OK"))
        return texto;
    q.setSql(QStringLiteral("SELECT S.MENSAJE FROM SOCKETPROCESOS S JOIN KARDEX K ON K.KARDEXID = S.KARDEXID WHERE S.TOKEN = :T"));
    q.setParam(QStringLiteral("T"), token);
    q.open();
    const QString mensaje = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    return texto.isEmpty() && mensaje.isEmpty() ? QStringLiteral("ERR") : texto + mensaje;
}

} // namespace sales
