#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace db {

// A failure reported by the database engine or by this layer. Carries the engine's status vector
// (the ISC error codes in order), the SQLCODE and the server's text, so callers can tell the
// kinds of refusal apart and show the right message.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, std::vector<long> codes = {}, int sqlCode = 0);

    const QString& message() const { return message_; }
    const std::vector<long>& codes() const { return codes_; }
    int sqlCode() const { return sqlCode_; }
    bool hasCode(long isc) const;

    bool isDuplicateKey() const;   // unique index or primary/unique constraint
    bool isForeignKey() const;     // a reference to or from another table refused the change
    bool isLockConflict() const;   // another transaction holds the row (update conflict, deadlock)
    bool isTruncation() const;     // text longer than the column or an arithmetic overflow of a string
    bool isConnectionLost() const; // network or shutdown: the attachment is unusable

private:
    QString message_;
    std::vector<long> codes_;
    int sqlCode_ = 0;
};

// Thrown by record event handlers to end the current action quietly: the dataset is left exactly
// as the handler found it and no further message is shown (the handler has shown its own).
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "abort"; }
};

} // namespace db
