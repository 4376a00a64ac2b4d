#pragma once
#include "net/NetError.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// ZIP archives for partner file exchange, through minizip. Reading refuses entries whose names
// would leave the destination folder and archives that expand beyond a limit.
namespace net {

using ZipEntries = QList<std::pair<QString, QByteArray>>;  // name inside the archive, content

QByteArray zipFiles(const ZipEntries& entries);
// Throws NetError(Protocol) for a damaged archive or an unsafe entry name, NetError(Limit) when
// the contents would exceed maxTotalBytes.
ZipEntries unzipFiles(const QByteArray& archive, qint64 maxTotalBytes = 256ll * 1024 * 1024);

} // namespace net
