#include "db/Error.h"

#include <ibase.h>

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

bool Error::isDuplicateKey() const
{
    return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup);
}

bool Error::isForeignKey() const
{
    return hasCode(isc_foreign_key);
}

bool Error::isLockConflict() const
{
    return hasCode(isc_lock_conflict) || hasCode(isc_update_conflict) || hasCode(isc_deadlock)
        || hasCode(isc_lock_timeout) || hasCode(isc_concurrent_transaction);
}

bool Error::isTruncation() const
{
    return hasCode(isc_string_truncation);
}

bool Error::isConnectionLost() const
{
    return hasCode(isc_network_error) || hasCode(isc_net_read_err) || hasCode(isc_net_write_err)
        || hasCode(isc_lost_db_connection) || hasCode(isc_conn_lost) || hasCode(isc_shutdown)
        || hasCode(isc_att_shutdown);
}

} // namespace db
