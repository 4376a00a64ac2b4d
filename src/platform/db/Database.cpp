#include "db/Database.h"

#include "db/FbImpl.h"
#include "db/Query.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

using namespace Firebird;

namespace db {

namespace fb {

IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

IUtil* util()
{
    static IUtil* u = master()->getUtilInterface();
    return u;
}

void raise(IStatus* status)
{
    std::vector<long> codes;
    const intptr_t* v = status->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t type = *v++;
        if (type == isc_arg_cstring) {
            v += 2;
            continue;
        }
        const intptr_t value = *v++;
        if (type == isc_arg_gds)
            codes.push_back(static_cast<long>(value));
    }
    char buffer[2048];
    const unsigned n = util()->formatStatus(buffer, sizeof buffer, status);
    QString text = win1252::toUnicode(buffer, static_cast<int>(std::min<unsigned>(n, sizeof buffer)));
    const int sqlCode = static_cast<int>(isc_sqlcode(reinterpret_cast<const ISC_STATUS*>(status->getErrors())));
    throw Error(text.trimmed(), std::move(codes), sqlCode);
}

} // namespace fb

namespace {

QByteArray pathBytes(const QString& database)
{
    // Server paths go over the wire as given; local ones in the file system's encoding.
    return QFile::encodeName(database);
}

IXpbBuilder* connectionDpb(const ConnectionParams& p)
{
    return fb::call([&](ThrowStatusWrapper* st) {
        IXpbBuilder* dpb = fb::util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(st, isc_dpb_user_name, p.user.toUtf8().constData());
        if (!p.password.isEmpty())
            dpb->insertString(st, isc_dpb_password, p.password.toUtf8().constData());
        if (!p.role.isEmpty())
            dpb->insertString(st, isc_dpb_sql_role_name, p.role.toUtf8().constData());
        // Text crosses the boundary as Windows-1252 whatever the columns' own character set.
        dpb->insertString(st, isc_dpb_lc_ctype, "WIN1252");
        dpb->insertInt(st, isc_dpb_sql_dialect, p.dialect);
        if (p.forcedWrites)
            dpb->insertInt(st, isc_dpb_force_write, *p.forcedWrites ? 1 : 0);
        return dpb;
    });
}

IXpbBuilder* transactionTpb(const TransactionDesc& desc, bool readOnly)
{
    return fb::call([&](ThrowStatusWrapper* st) {
        IXpbBuilder* tpb = fb::util()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(st, readOnly ? isc_tpb_read : isc_tpb_write);
        if (desc.isolation == Isolation::ReadCommitted) {
            tpb->insertTag(st, isc_tpb_read_committed);
            tpb->insertTag(st, isc_tpb_rec_version);
        } else {
            tpb->insertTag(st, isc_tpb_concurrency);
        }
        if (!desc.waitOnLocks || desc.lockTimeout == 0) {
            tpb->insertTag(st, isc_tpb_nowait);
        } else {
            tpb->insertTag(st, isc_tpb_wait);
            if (desc.lockTimeout > 0)
                tpb->insertInt(st, isc_tpb_lock_timeout, desc.lockTimeout);
        }
        return tpb;
    });
}

ITransaction* start(IAttachment* att, const TransactionDesc& desc, bool readOnly)
{
    IXpbBuilder* tpb = transactionTpb(desc, readOnly);
    struct Dispose {
        IXpbBuilder* b;
        ~Dispose() { b->dispose(); }
    } dispose{tpb};
    return fb::call([&](ThrowStatusWrapper* st) {
        return att->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
    });
}

} // namespace

IAttachment* Database::Impl::att() const
{
    if (!attachment)
        throw Error(QStringLiteral("La base de datos no está conectada."));
    return attachment;
}

ITransaction* Database::Impl::startAutocommit(bool readOnly)
{
    return start(att(), TransactionDesc{}, readOnly);
}

void Database::Impl::forget(HandleOwner* owner)
{
    owners.erase(std::remove(owners.begin(), owners.end(), owner), owners.end());
}

Database::Database() : d_(std::make_unique<Impl>()) {}

Database::~Database()
{
    close();
    // Queries that outlive the connection keep no engine handles of it.
    for (HandleOwner* o : std::vector<HandleOwner*>(d_->owners))
        o->databaseDestroyed();
}

// Attaches to (or creates, with its character set and page size) the database of `params`.
void Database::attach(const ConnectionParams& params, bool create, CharSet charset, int pageSize)
{
    close();
    IXpbBuilder* dpb = connectionDpb(params);
    struct Dispose {
        IXpbBuilder* b;
        ~Dispose() { b->dispose(); }
    } dispose{dpb};
    const QByteArray path = pathBytes(params.database);
    d_->attachment = fb::call([&](ThrowStatusWrapper* st) {
        IProvider* provider = fb::master()->getDispatcher();
        struct Release {
            IProvider* p;
            ~Release() { p->release(); }
        } release{provider};
        if (!create)
            return provider->attachDatabase(st, path.constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
        dpb->insertString(st, isc_dpb_set_db_charset, charset == CharSet::Win1252 ? "WIN1252" : "NONE");
        dpb->insertInt(st, isc_dpb_page_size, pageSize);
        return provider->createDatabase(st, path.constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
    });
    d_->params = params;
}

void Database::open(const ConnectionParams& params)
{
    attach(params, false, CharSet::Win1252, 0);
}

void Database::create(const ConnectionParams& params, CharSet charset, int pageSize)
{
    attach(params, true, charset, pageSize);
}

void Database::close()
{
    if (!d_->attachment)
        return;
    for (HandleOwner* o : d_->owners)
        o->releaseHandles();
    while (!d_->transactions.empty()) {
        ITransaction* t = d_->transactions.back()->handle();
        d_->transactions.pop_back();
        fb::rollbackQuietly(t);
    }
    IAttachment* att = d_->attachment;
    d_->attachment = nullptr;
    CheckStatusWrapper st(fb::master()->getStatus());
    att->detach(&st);
    if (st.getState() & IStatus::STATE_ERRORS)
        att->release();
    st.dispose();
}

bool Database::isOpen() const
{
    return d_->attachment != nullptr;
}

const ConnectionParams& Database::params() const
{
    return d_->params;
}

void Database::drop()
{
    IAttachment* att = d_->att();
    for (HandleOwner* o : d_->owners)
        o->releaseHandles();
    while (!d_->transactions.empty()) {
        ITransaction* t = d_->transactions.back()->handle();
        d_->transactions.pop_back();
        fb::rollbackQuietly(t);
    }
    fb::call([&](ThrowStatusWrapper* st) { att->dropDatabase(st); });
    d_->attachment = nullptr;
}

void Database::startTransaction(const TransactionDesc& desc)
{
    if (inTransaction(desc.id))
        throw Error(QStringLiteral("La transacción %1 ya está activa.").arg(desc.id));
    ITransaction* t = start(d_->att(), desc, false);
    d_->transactions.push_back(std::make_unique<Transaction>(desc, t, ++d_->serial));
}

namespace {

std::unique_ptr<Transaction> take(Database::Impl& d, int id)
{
    for (auto it = d.transactions.begin(); it != d.transactions.end(); ++it) {
        if ((*it)->id() == id) {
            auto t = std::move(*it);
            d.transactions.erase(it);
            return t;
        }
    }
    throw Error(QStringLiteral("La transacción %1 no está activa.").arg(id));
}

} // namespace

void Database::commit(int id)
{
    Transaction* t = transaction(id);
    if (!t)
        throw Error(QStringLiteral("La transacción %1 no está activa.").arg(id));
    // Stays open (and can be rolled back) when the commit fails.
    fb::call([&](ThrowStatusWrapper* st) { t->handle()->commit(st); });
    take(*d_, id);
}

void Database::rollback(int id)
{
    auto t = take(*d_, id);
    ITransaction* h = t->handle();
    // The transaction is forgotten even when the engine refuses, so the connection is not left stuck.
    CheckStatusWrapper st(fb::master()->getStatus());
    h->rollback(&st);
    if (st.getState() & IStatus::STATE_ERRORS) {
        h->release();
        try {
            fb::raise(&st);
        } catch (...) {
            st.dispose();
            throw;
        }
    }
    st.dispose();
}

bool Database::inTransaction(int id) const
{
    return transaction(id) != nullptr;
}

bool Database::inTransaction() const
{
    return !d_->transactions.empty();
}

Transaction* Database::transaction(int id) const
{
    for (const auto& t : d_->transactions)
        if (t->id() == id)
            return t.get();
    return nullptr;
}

Transaction* Database::activeTransaction() const
{
    return d_->transactions.empty() ? nullptr : d_->transactions.back().get();
}

long long Database::generatorNext(const QString& generator, int step)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!plain.match(generator).hasMatch())
        throw Error(QStringLiteral("Nombre de generador no válido: %1").arg(generator));
    // Dialect 1 has no quoted identifiers: the validated name is used as it stands.
    Query q(this);
    q.setParamCheck(false);
    q.setSql(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(step));
    q.open();
    const long long v = q.field(0).asInt64();
    q.close();
    return v;
}

QString Database::serverVersion()
{
    Query q(this);
    q.setSql(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"));
    q.open();
    const QString v = q.field(0).asString();
    q.close();
    return v;
}

TransactionGuard::TransactionGuard(Database& db, const TransactionDesc& desc) : db_(db), id_(desc.id)
{
    db_.startTransaction(desc);
}

TransactionGuard::~TransactionGuard()
{
    if (!active_)
        return;
    try {
        db_.rollback(id_);
    } catch (...) {
        // A destructor cannot report; the transaction is forgotten either way.
    }
}

void TransactionGuard::commit()
{
    db_.commit(id_);
    active_ = false;
}

void TransactionGuard::rollback()
{
    active_ = false;
    db_.rollback(id_);
}

} // namespace db
