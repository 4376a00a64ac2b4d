#include "db/Error.h"

namespace db {

Error::Error(const QString& message, std::vector<long> codes, int sqlCode)
    : std::runtime_error(message.toStdString()), message_(message), codes_(std::move(codes)), sqlCode_(sqlCode)
{
}

bool Error::hasCode(long isc) const
{
    for (long c : codes_)
        if (c == isc)
            return true;
    return false;
}

bool Error::isDuplicateKey() const { return false; }
bool Error::isForeignKey() const { return false; }
bool Error::isLockConflict() const { return false; }
bool Error::isTruncation() const { return false; }
bool Error::isConnectionLost() const { return false; }

} // namespace db
