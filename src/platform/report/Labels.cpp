#include "report/Labels.h"

#include "report/Expression.h"

#include <QProcess>
#include <QRegularExpression>

namespace report {

bool validQueueName(const QString& queue)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_.@][A-Za-z0-9_.@-]{0,126}$"));
    return re.match(queue).hasMatch();
}

void sendRawToQueue(const QString& queue, const QByteArray& data, const QString& lpProgram, const QString& title)
{
    if (!validQueueName(queue))
        throw Error(QStringLiteral("El nombre de impresora \"%1\" no es válido").arg(queue));
    QProcess lp;
    // arguments go as a list: the queue name never reaches a shell
    QStringList args{QStringLiteral("-d"), queue};
    if (!title.isEmpty())
        args << QStringLiteral("-t") << title;
    args << QStringLiteral("-o") << QStringLiteral("raw") << QStringLiteral("-");
    lp.start(lpProgram, args);
    if (!lp.waitForStarted(10000))
        throw Error(QStringLiteral("No se pudo enviar a la impresora %1: no se encuentra el programa de impresión").arg(queue));
    lp.write(data);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(30000)) {
        lp.kill();
        lp.waitForFinished(1000);
        throw Error(QStringLiteral("No se pudo enviar a la impresora %1: no responde").arg(queue));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        throw Error(QStringLiteral("No se pudo enviar a la impresora %1: %2").arg(queue, why));
    }
}

} // namespace report
