#pragma once

#include <QByteArray>
#include <QString>

// Label printers speak their own languages (EPL2, ZPL II, TSPL): the label code writes the stream
// and this sends it untouched to a CUPS queue.
namespace report {

// A CUPS queue name: letters, digits, '_', '-', '.', '@'; nothing a command could read otherwise.
bool validQueueName(const QString& queue);

// Sends `data` to `queue` in raw mode through the CUPS client program (`lp` unless given), as a job
// named `title` when one is given. Throws Error with the program's message when the queue is
// refused or the program fails.
void sendRawToQueue(const QString& queue, const QByteArray& data, const QString& lpProgram = QStringLiteral("lp"),
                    const QString& title = QString());

} // namespace report
