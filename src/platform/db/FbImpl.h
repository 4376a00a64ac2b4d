#pragma once

// Engine objects shared by Database and Query; not part of the public interface.

#include "db/Database.h"

#include <firebird/Interface.h>

#include <map>
#include <vector>

namespace db {

namespace fb {

Firebird::IMaster* master();
Firebird::IUtil* util();

// Turns an engine status into db::Error, with the server's text converted from Windows-1252.
[[noreturn]] void raise(Firebird::IStatus* status);

// Runs an engine call through a throwing status wrapper and turns its failure into db::Error.
template <class F>
auto call(F&& f)
{
    Firebird::ThrowStatusWrapper status(master()->getStatus());
    struct Dispose {
        Firebird::ThrowStatusWrapper& s;
        ~Dispose() { s.dispose(); }
    } dispose{status};
    try {
        return f(&status);
    } catch (const Firebird::FbException& e) {
        raise(e.getStatus());
    }
}

// Releases a handle whose close may fail because its owner is gone already.
template <class T>
void closeQuietly(T*& handle)
{
    if (!handle)
        return;
    Firebird::CheckStatusWrapper status(master()->getStatus());
    handle->close(&status);
    if (status.getState() & Firebird::IStatus::STATE_ERRORS)
        handle->release();
    status.dispose();
    handle = nullptr;
}

// Rolls back and forgets a transaction whose attachment may be gone already.
inline void rollbackQuietly(Firebird::ITransaction* t)
{
    if (!t)
        return;
    Firebird::CheckStatusWrapper status(master()->getStatus());
    t->rollback(&status);
    if (status.getState() & Firebird::IStatus::STATE_ERRORS)
        t->release();
    status.dispose();
}

} // namespace fb

// Something that holds statement handles of an attachment and must let go of them before it closes.
class HandleOwner {
public:
    virtual void releaseHandles() = 0;
    virtual void databaseDestroyed() = 0;
protected:
    ~HandleOwner() = default;
};

struct Database::Impl {
    ConnectionParams params;
    Firebird::IAttachment* attachment = nullptr;
    // Open explicit transactions in the order they were started; the last one is the active one.
    std::vector<std::unique_ptr<Transaction>> transactions;
    std::vector<HandleOwner*> owners;
    unsigned long long serial = 0;

    Firebird::IAttachment* att() const;
    // A transaction for one statement run outside any explicit one.
    Firebird::ITransaction* startAutocommit(bool readOnly);
    void forget(HandleOwner* owner);
};

} // namespace db
