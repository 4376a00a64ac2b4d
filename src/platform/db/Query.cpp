#include "db/Query.h"

#include "db/FbImpl.h"
#include "db/LocalStamp.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace Firebird;

namespace db {

// ---------------------------------------------------------------------------------------------
// Windows-1252

namespace win1252 {

namespace {

// 0x80-0x9F; 0 where Windows-1252 has no character (those bytes pass through as C1 controls).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char encodeOne(char16_t c, bool& ok)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c || (kHigh[i] == 0 && c == 0x80 + i))
            return static_cast<char>(0x80 + i);
    }
    ok = false;
    return '?';
}

} // namespace

QString toUnicode(const char* data, int size)
{
    QString s(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(s.data());
    const auto* in = reinterpret_cast<const unsigned char*>(data);
    for (int i = 0; i < size; ++i) {
        const unsigned char b = in[i];
        out[i] = (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80]) ? kHigh[b - 0x80] : char16_t(b);
    }
    return s;
}

QByteArray fromUnicode(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    bool ok = true;
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        out[i] = encodeOne(c, ok);
        if (!ok) {
            const uint cp = text.at(i).isHighSurrogate() && i + 1 < text.size()
                ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : c;
            throw Error(QStringLiteral("El texto contiene un carácter que no se puede guardar (U+%1): %2")
                            .arg(cp, 4, 16, QLatin1Char('0')).arg(text.left(60)),
                        {isc_transliteration_failed});
        }
    }
    return out;
}

bool representable(const QString& text)
{
    bool ok = true;
    for (QChar c : text) {
        encodeOne(c.unicode(), ok);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace win1252

// ---------------------------------------------------------------------------------------------
// Engine message layout

namespace {

constexpr unsigned kNoOffset = std::numeric_limits<unsigned>::max();

// Days between the engine's date origin (17 Nov 1858) and the Julian day count of QDate.
constexpr qint64 kJulianOfEngineEpoch = 2400001;

QDate toQDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + kJulianOfEngineEpoch);
}

QTime toQTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10));
}

ISC_DATE toEngineDate(const QDate& d)
{
    return static_cast<ISC_DATE>(d.toJulianDay() - kJulianOfEngineEpoch);
}

ISC_TIME toEngineTime(const QTime& t)
{
    return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10;
}

qint64 pow10(int n)
{
    static constexpr qint64 kPowers[19] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                           1000000000, 10000000000, 100000000000, 1000000000000,
                                           10000000000000, 100000000000000, 1000000000000000,
                                           10000000000000000, 100000000000000000, 1000000000000000000};
    if (n >= 0 && n <= 18)
        return kPowers[n];
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

bool isTextVariant(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::QString || t == QMetaType::QByteArray || t == QMetaType::QChar;
}

bool isIntegralVariant(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isNumericVariant(const QVariant& v)
{
    const int t = v.typeId();
    return isIntegralVariant(v) || t == QMetaType::Double || t == QMetaType::Float;
}

bool isNullVariant(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Text for a value bound to a text parameter.
QString variantText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return win1252::toUnicode(v.toByteArray().constData(), int(v.toByteArray().size()));
    default:
        return v.toString();
    }
}

FieldType fieldTypeOf(unsigned sqlType, int subType, int scale)
{
    switch (sqlType) {
    case SQL_TEXT: case SQL_VARYING: return FieldType::String;
    case SQL_SHORT: return scale < 0 ? FieldType::Float : FieldType::SmallInt;
    case SQL_LONG: return scale < 0 ? FieldType::Float : FieldType::Integer;
    case SQL_INT64: return scale < 0 ? FieldType::Float : FieldType::BigInt;
    case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: return FieldType::Float;
    case SQL_TIMESTAMP: return FieldType::DateTime;
    case SQL_TYPE_DATE: return FieldType::Date;
    case SQL_TYPE_TIME: return FieldType::Time;
    case SQL_BLOB: return subType == 1 ? FieldType::Text : FieldType::Blob;
    case SQL_BOOLEAN: return FieldType::Boolean;
    default: return FieldType::Unknown;
    }
}

// Statement types as the engine reports them.
constexpr unsigned kStmtSelect = isc_info_sql_stmt_select;
constexpr unsigned kStmtSelectForUpdate = isc_info_sql_stmt_select_for_upd;

} // namespace

// ---------------------------------------------------------------------------------------------
// Query internals

struct Field::Impl {
    Query::Impl* q = nullptr;
    QString name;
    FieldType type = FieldType::Unknown;
    unsigned sqlType = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

struct Query::Impl final : HandleOwner {
    Database* db = nullptr;
    int transactionId = 0;
    QString sql;
    bool paramCheck = true;

    // Parsed text: names in order of first appearance and, per '?' marker, the name it binds.
    bool parsed = false;
    QString engineSql;
    QStringList names;
    std::vector<int> markers;
    std::vector<QVariant> values;
    // Values for '?' markers of text that is not parsed (Database::execute).
    bool positional = false;
    QVariantList positionalValues;

    // Prepared statement.
    IStatement* stmt = nullptr;
    Database::Impl* preparedOn = nullptr;
    IAttachment* preparedAttachment = nullptr;
    QString preparedSql;
    unsigned stmtType = 0;
    IMessageMetadata* describedIn = nullptr;   // as the engine describes the parameters
    IMessageMetadata* outMeta = nullptr;
    std::vector<std::uint64_t> outStore;  // 8-byte aligned message buffers
    unsigned char* outBuf = nullptr;
    std::vector<Field::Impl> fields;

    // Input message as last built: the types actually sent (text where the caller gave text for a
    // number or date, or longer text than described) and its layout.
    struct ParamSlot {
        unsigned type = 0;
        int subType = 0;
        int scale = 0;
        unsigned length = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
    };
    IMessageMetadata* inMeta = nullptr;
    std::vector<ParamSlot> inSlots;
    std::vector<std::pair<unsigned, unsigned>> inSignature;
    std::vector<std::uint64_t> inStore;

    // Open state.
    IResultSet* rs = nullptr;
    ITransaction* tra = nullptr;          // the transaction of the current statement
    ITransaction* ownTra = nullptr;       // autocommit transaction owned by this query
    unsigned long long traSerial = 0;     // serial of the named/active transaction used, 0 for own
    bool isOpen = false;
    bool eof = true;

    ThrowStatusWrapper status{fb::master()->getStatus()};

    ~Impl()
    {
        releaseHandles();
        if (db)
            db->impl()->forget(this);
        status.dispose();
    }

    void attach(Database* d)
    {
        if (d == db)
            return;
        releaseHandles();
        if (db)
            db->impl()->forget(this);
        db = d;
        if (db)
            db->impl()->owners.push_back(this);
    }

    void releaseHandles() override
    {
        closeCursor(false);
        freeStatement();
    }

    void databaseDestroyed() override
    {
        releaseHandles();
        db = nullptr;
    }

    void freeStatement()
    {
        if (inMeta)
            inMeta->release();
        if (describedIn)
            describedIn->release();
        if (outMeta)
            outMeta->release();
        inMeta = describedIn = outMeta = nullptr;
        inSignature.clear();
        inSlots.clear();
        fields.clear();
        outBuf = nullptr;
        if (stmt) {
            CheckStatusWrapper st(fb::master()->getStatus());
            stmt->free(&st);
            if (st.getState() & IStatus::STATE_ERRORS)
                stmt->release();
            st.dispose();
        }
        stmt = nullptr;
        preparedOn = nullptr;
        preparedAttachment = nullptr;
        preparedSql.clear();
    }

    [[noreturn]] void fail(const FbException& e) { fb::raise(e.getStatus()); }

    Database::Impl& dbi()
    {
        if (!db)
            throw Error(QStringLiteral("La consulta no tiene base de datos."));
        return *db->impl();
    }

    // ---- text and parameters

    void invalidateText()
    {
        parsed = false;
    }

    void parse()
    {
        if (parsed)
            return;
        const QStringList oldNames = names;
        const std::vector<QVariant> oldValues = values;
        names.clear();
        markers.clear();
        values.clear();
        if (!paramCheck) {
            engineSql = sql;
        } else {
            engineSql.clear();
            engineSql.reserve(sql.size());
            const int n = int(sql.size());
            int i = 0;
            auto isStart = [](QChar c) { return c.isLetter() || c == u'_'; };
            auto isPart = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
            while (i < n) {
                const QChar c = sql.at(i);
                if (c == u'\'' || c == u'"') {
                    // Dialect 1: both quotes delimit strings; a doubled quote stays inside.
                    int j = i + 1;
                    while (j < n && sql.at(j) != c)
                        ++j;
                    engineSql += QStringView(sql).mid(i, std::min(j + 1, n) - i);
                    i = j + 1;
                } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
                    int j = int(sql.indexOf(u'\n', i));
                    if (j < 0)
                        j = n;
                    engineSql += QStringView(sql).mid(i, j - i);
                    i = j;
                } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
                    int j = int(sql.indexOf(QStringLiteral("*/"), i + 2));
                    j = j < 0 ? n : j + 2;
                    engineSql += QStringView(sql).mid(i, j - i);
                    i = j;
                } else if (c == u':' && i + 1 < n && isStart(sql.at(i + 1))) {
                    int j = i + 1;
                    while (j < n && isPart(sql.at(j)))
                        ++j;
                    const QString name = sql.mid(i + 1, j - i - 1).toUpper();
                    int idx = int(names.indexOf(name));
                    if (idx < 0) {
                        idx = int(names.size());
                        names.append(name);
                    }
                    markers.push_back(idx);
                    engineSql += u'?';
                    i = j;
                } else {
                    engineSql += c;
                    ++i;
                }
            }
        }
        values.resize(names.size());
        // Values survive a change of text for the names that remain.
        for (int k = 0; k < int(oldNames.size()); ++k) {
            const int idx = int(names.indexOf(oldNames[k]));
            if (idx >= 0)
                values[idx] = oldValues[k];
        }
        parsed = true;
    }

    int paramIndex(const QString& name)
    {
        parse();
        QString n = name.startsWith(u':') ? name.mid(1) : name;
        return int(names.indexOf(n.toUpper()));
    }

    // ---- transactions

    // The transaction the next statement runs in: the named one, the active one, or a new one of
    // its own (read-only for plain SELECTs).
    ITransaction* chooseTransaction(bool readOnly)
    {
        Database::Impl& d = dbi();
        Transaction* t = nullptr;
        if (transactionId != 0) {
            t = db->transaction(transactionId);
            if (!t)
                throw Error(QStringLiteral("La transacción %1 no está activa.").arg(transactionId));
        } else {
            t = db->activeTransaction();
        }
        if (t) {
            traSerial = t->serial();
            tra = t->handle();
            return tra;
        }
        traSerial = 0;
        ownTra = d.startAutocommit(readOnly);
        tra = ownTra;
        return tra;
    }

    bool transactionAlive() const
    {
        if (ownTra)
            return true;
        if (!db || !traSerial)
            return false;
        for (const auto& t : db->impl()->transactions)
            if (t->serial() == traSerial)
                return true;
        return false;
    }

    void commitOwn()
    {
        if (!ownTra)
            return;
        ITransaction* t = ownTra;
        ownTra = nullptr;
        tra = nullptr;
        try {
            t->commit(&status);
        } catch (const FbException& e) {
            CheckStatusWrapper st(fb::master()->getStatus());
            t->rollback(&st);
            if (st.getState() & IStatus::STATE_ERRORS)
                t->release();
            st.dispose();
            fail(e);
        }
    }

    void rollbackOwn()
    {
        if (!ownTra)
            return;
        ITransaction* t = ownTra;
        ownTra = nullptr;
        tra = nullptr;
        CheckStatusWrapper st(fb::master()->getStatus());
        t->rollback(&st);
        if (st.getState() & IStatus::STATE_ERRORS)
            t->release();
        st.dispose();
    }

    // Ends the cursor; an own transaction commits (commitOwnTransaction) or is dropped.
    void closeCursor(bool commitOwnTransaction)
    {
        if (rs) {
            if (transactionAlive())
                fb::closeQuietly(rs);
            else {
                rs->release();
                rs = nullptr;
            }
        }
        if (ownTra) {
            if (commitOwnTransaction) {
                try {
                    commitOwn();
                } catch (const Error&) {
                    // only the read-only autocommit of a finished SELECT gets here: nothing to lose
                }
            } else {
                rollbackOwn();
            }
        }
        tra = nullptr;
        traSerial = 0;
        isOpen = false;
        eof = true;
    }

    // ---- prepare

    void prepare(ITransaction* t)
    {
        parse();
        Database::Impl& d = dbi();
        if (stmt && preparedOn == &d && preparedAttachment == d.attachment && preparedSql == engineSql)
            return;
        freeStatement();
        // The engine would stop reading at a NUL and run the statement cut short there.
        if (engineSql.contains(QChar(0)))
            throw Error(QStringLiteral("La sentencia contiene un carácter nulo y no se ejecuta"));
        const QByteArray text = win1252::fromUnicode(engineSql);
        try {
            stmt = d.att()->prepare(&status, t, unsigned(text.size()), text.constData(), unsigned(d.params.dialect),
                                    IStatement::PREPARE_PREFETCH_METADATA);
            stmtType = stmt->getType(&status);
            describedIn = stmt->getInputMetadata(&status);
            outMeta = stmt->getOutputMetadata(&status);
            describeOutput();
        } catch (const FbException& e) {
            freeStatement();
            fail(e);
        }
        preparedOn = &d;
        preparedAttachment = d.attachment;
        preparedSql = engineSql;
    }

    void describeOutput()
    {
        const unsigned count = outMeta->getCount(&status);
        outStore.assign((outMeta->getMessageLength(&status) + 7) / 8 + 1, 0);
        outBuf = reinterpret_cast<unsigned char*>(outStore.data());
        fields.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            Field::Impl& f = fields[i];
            f.q = this;
            const char* alias = outMeta->getAlias(&status, i);
            f.name = QString::fromUtf8(alias && *alias ? alias : outMeta->getField(&status, i));
            f.sqlType = outMeta->getType(&status, i) & ~1u;
            f.subType = outMeta->getSubType(&status, i);
            f.scale = outMeta->getScale(&status, i);
            f.length = outMeta->getLength(&status, i);
            f.offset = outMeta->getOffset(&status, i);
            f.nullOffset = outMeta->getNullOffset(&status, i);
            f.type = fieldTypeOf(f.sqlType, f.subType, f.scale);
            // Nothing read yet: every field reads as null.
            *reinterpret_cast<ISC_SHORT*>(outBuf + f.nullOffset) = -1;
        }
    }

    bool isSelect() const { return stmtType == kStmtSelect || stmtType == kStmtSelectForUpdate; }

    // Prepares in whatever transaction the statement will run in; for autocommit, a plain SELECT
    // keeps its read-only transaction and anything else gets a read-write one.
    void prepareAndChooseTransaction()
    {
        closeCursor(false);
        parse();
        Database::Impl& d = dbi();
        const bool prepared = stmt && preparedOn == &d && preparedAttachment == d.attachment
            && preparedSql == engineSql;
        if (prepared) {
            chooseTransaction(stmtType == kStmtSelect);
            return;
        }
        ITransaction* t = chooseTransaction(true);
        try {
            prepare(t);
        } catch (...) {
            rollbackOwn();
            throw;
        }
        if (ownTra && stmtType != kStmtSelect) {
            rollbackOwn();
            chooseTransaction(false);
        }
    }

    // ---- binding

    const QVariant& valueAt(unsigned i)
    {
        static const QVariant none;
        if (positional)
            return i < unsigned(positionalValues.size()) ? positionalValues[i] : none;
        return values[markers[i]];
    }

    void bind()
    {
        const unsigned count = describedIn->getCount(&status);
        const unsigned expected = positional ? unsigned(positionalValues.size()) : unsigned(markers.size());
        if (count != expected)
            throw Error(QStringLiteral("La sentencia espera %1 parámetros y recibió %2.").arg(count).arg(expected));
        if (count == 0)
            return;

        // What each value is sent as: the described type, or text when the value is text for a
        // number or date, or text longer than described (the engine then refuses what does not fit).
        std::vector<std::pair<unsigned, unsigned>> signature(count);
        std::vector<QByteArray> texts(count);
        for (unsigned i = 0; i < count; ++i) {
            unsigned type = describedIn->getType(&status, i) & ~1u;
            unsigned length = describedIn->getLength(&status, i);
            const QVariant& v = valueAt(i);
            if (type == SQL_TEXT)
                type = SQL_VARYING;  // no blank padding to do
            if (!isNullVariant(v)) {
                const bool wantsText = type == SQL_VARYING || (isTextVariant(v) && type != SQL_BLOB);
                if (wantsText) {
                    texts[i] = win1252::fromUnicode(variantText(v));
                    if (type != SQL_VARYING) {
                        type = SQL_VARYING;
                        length = 32;
                    }
                    while (unsigned(texts[i].size()) > length)
                        length = type == SQL_VARYING && length < 32 ? 32 : length * 2;
                    length = std::min<unsigned>(length, 32765);
                    if (unsigned(texts[i].size()) > length)
                        throw Error(QStringLiteral("El texto es demasiado largo (%1 caracteres).").arg(texts[i].size()),
                                    {isc_arith_except, isc_string_truncation});
                }
            }
            signature[i] = {type, length};
        }
        if (!inMeta || signature != inSignature)
            buildInputMessage(signature);

        unsigned char* buf = reinterpret_cast<unsigned char*>(inStore.data());
        for (unsigned i = 0; i < count; ++i) {
            const ParamSlot& p = inSlots[i];
            const QVariant& v = valueAt(i);
            auto* nullFlag = reinterpret_cast<ISC_SHORT*>(buf + p.nullOffset);
            if (isNullVariant(v)) {
                *nullFlag = -1;
                continue;
            }
            *nullFlag = 0;
            writeValue(buf + p.offset, p, v, texts[i]);
        }
    }

    void buildInputMessage(const std::vector<std::pair<unsigned, unsigned>>& signature)
    {
        if (inMeta)
            inMeta->release();
        inMeta = nullptr;
        try {
            IMetadataBuilder* b = describedIn->getBuilder(&status);
            struct Release {
                IMetadataBuilder* b;
                ~Release() { b->release(); }
            } release{b};
            for (unsigned i = 0; i < signature.size(); ++i) {
                const unsigned described = describedIn->getType(&status, i) & ~1u;
                if (signature[i].first != described || signature[i].second != describedIn->getLength(&status, i)) {
                    b->setType(&status, i, signature[i].first | 1u);
                    b->setLength(&status, i, signature[i].second);
                    if (described != SQL_TEXT && described != SQL_VARYING) {
                        b->setScale(&status, i, 0);
                        b->setSubType(&status, i, 0);
                        b->setCharSet(&status, i, 0);  // NONE
                    }
                }
            }
            inMeta = b->getMetadata(&status);
            const unsigned count = inMeta->getCount(&status);
            inSlots.resize(count);
            for (unsigned i = 0; i < count; ++i) {
                ParamSlot& p = inSlots[i];
                p.type = inMeta->getType(&status, i) & ~1u;
                p.subType = inMeta->getSubType(&status, i);
                p.scale = inMeta->getScale(&status, i);
                p.length = inMeta->getLength(&status, i);
                p.offset = inMeta->getOffset(&status, i);
                p.nullOffset = inMeta->getNullOffset(&status, i);
            }
            inStore.assign((inMeta->getMessageLength(&status) + 7) / 8 + 1, 0);
        } catch (const FbException& e) {
            fail(e);
        }
        inSignature = signature;
    }

    static Error conversionError(const QVariant& v, const char* what)
    {
        return Error(QStringLiteral("No se puede convertir «%1» a %2.").arg(variantText(v), QLatin1String(what)),
                     {isc_convert_error});
    }

    void writeValue(unsigned char* at, const ParamSlot& p, const QVariant& v, const QByteArray& text)
    {
        switch (p.type) {
        case SQL_VARYING: {
            const auto len = static_cast<ISC_USHORT>(text.size());
            std::memcpy(at, &len, sizeof len);
            std::memcpy(at + sizeof len, text.constData(), len);
            return;
        }
        case SQL_SHORT: case SQL_LONG: case SQL_INT64: {
            qint64 n = 0;
            if (isIntegralVariant(v)) {
                // A whole number scaled past 64 bits would wrap into another value.
                if (__builtin_mul_overflow(v.toLongLong(), pow10(-p.scale), &n))
                    throw Error(QStringLiteral("Valor numérico fuera de rango: %1").arg(variantText(v)),
                                {isc_arith_except, isc_numeric_out_of_range});
            } else if (isNumericVariant(v)) {
                const double d = std::round(v.toDouble() * double(pow10(-p.scale)));
                if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
                    throw Error(QStringLiteral("Valor numérico fuera de rango: %1").arg(variantText(v)),
                                {isc_arith_except, isc_numeric_out_of_range});
                n = static_cast<qint64>(d);
            } else {
                throw conversionError(v, "número");
            }
            if (p.type == SQL_SHORT) {
                if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
                    throw Error(QStringLiteral("Valor numérico fuera de rango: %1").arg(variantText(v)),
                                {isc_arith_except, isc_numeric_out_of_range});
                const auto s = static_cast<ISC_SHORT>(n);
                std::memcpy(at, &s, sizeof s);
            } else if (p.type == SQL_LONG) {
                if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
                    throw Error(QStringLiteral("Valor numérico fuera de rango: %1").arg(variantText(v)),
                                {isc_arith_except, isc_numeric_out_of_range});
                const auto l = static_cast<ISC_LONG>(n);
                std::memcpy(at, &l, sizeof l);
            } else {
                const auto q = static_cast<ISC_INT64>(n);
                std::memcpy(at, &q, sizeof q);
            }
            return;
        }
        case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: {
            if (!isNumericVariant(v))
                throw conversionError(v, "número");
            if (p.type == SQL_FLOAT) {
                const float f = v.toFloat();
                std::memcpy(at, &f, sizeof f);
            } else {
                const double d = v.toDouble();
                std::memcpy(at, &d, sizeof d);
            }
            return;
        }
        case SQL_TIMESTAMP: case SQL_TYPE_DATE: case SQL_TYPE_TIME: {
            QDate date;
            QTime time(0, 0);
            if (v.typeId() == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                date = dt.date();
                time = dt.time();
            } else if (v.typeId() == QMetaType::QDate) {
                date = v.toDate();
            } else if (v.typeId() == QMetaType::QTime && p.type == SQL_TYPE_TIME) {
                time = v.toTime();
            } else {
                throw conversionError(v, "fecha");
            }
            if (p.type != SQL_TYPE_TIME && !date.isValid())
                throw conversionError(v, "fecha");
            if (p.type == SQL_TIMESTAMP) {
                ISC_TIMESTAMP ts{toEngineDate(date), toEngineTime(time)};
                std::memcpy(at, &ts, sizeof ts);
            } else if (p.type == SQL_TYPE_DATE) {
                const ISC_DATE dd = toEngineDate(date);
                std::memcpy(at, &dd, sizeof dd);
            } else {
                const ISC_TIME tt = toEngineTime(time);
                std::memcpy(at, &tt, sizeof tt);
            }
            return;
        }
        case SQL_BOOLEAN: {
            const FB_BOOLEAN b = v.toBool() ? FB_TRUE : FB_FALSE;
            std::memcpy(at, &b, sizeof b);
            return;
        }
        case SQL_BLOB: {
            QByteArray bytes;
            if (v.typeId() == QMetaType::QByteArray)
                bytes = v.toByteArray();
            else
                bytes = win1252::fromUnicode(variantText(v));
            ISC_QUAD id{};
            try {
                IBlob* blob = dbi().att()->createBlob(&status, tra, &id, 0, nullptr);
                try {
                    constexpr int kSegment = 32768;
                    for (qsizetype pos = 0; pos < bytes.size(); pos += kSegment) {
                        const auto n = static_cast<unsigned>(std::min<qsizetype>(kSegment, bytes.size() - pos));
                        blob->putSegment(&status, n, bytes.constData() + pos);
                    }
                    blob->close(&status);
                } catch (...) {
                    blob->release();
                    throw;
                }
            } catch (const FbException& e) {
                fail(e);
            }
            std::memcpy(at, &id, sizeof id);
            return;
        }
        case SQL_NULL:
            return;
        default:
            throw Error(QStringLiteral("Tipo de parámetro no admitido (%1).").arg(p.type));
        }
    }

    // ---- running

    void open()
    {
        prepareAndChooseTransaction();
        try {
            bind();
            if (isSelect()) {
                rs = stmt->openCursor(&status, tra, inMeta, inMeta ? inStore.data() : nullptr, outMeta, 0);
                isOpen = true;
                eof = false;
                fetch();
            } else {
                // A procedure or RETURNING statement: its one row of values reads like a result set.
                stmt->execute(&status, tra, inMeta, inMeta ? inStore.data() : nullptr, outMeta, outBuf);
                isOpen = true;
                eof = fields.empty();
                commitOwn();
            }
        } catch (const FbException& e) {
            closeCursor(false);
            fail(e);
        } catch (...) {
            closeCursor(false);
            throw;
        }
    }

    void fetch()
    {
        int r;
        try {
            r = rs->fetchNext(&status, outBuf);
        } catch (const FbException& e) {
            closeCursor(false);
            fail(e);
        }
        if (r != IStatus::RESULT_OK) {
            eof = true;
            // An autocommit SELECT ends its transaction as soon as it has been read to the end.
            if (ownTra) {
                fb::closeQuietly(rs);
                commitOwn();
            }
        }
    }

    void next()
    {
        if (!isOpen || eof)
            return;
        if (!rs) {
            eof = true;
            return;
        }
        fetch();
    }

    long long execute()
    {
        prepareAndChooseTransaction();
        long long affected = 0;
        try {
            bind();
            if (isSelect()) {
                rs = stmt->openCursor(&status, tra, inMeta, inMeta ? inStore.data() : nullptr, outMeta, 0);
                rs->fetchNext(&status, outBuf);
                rs->close(&status);
                rs = nullptr;
            } else {
                stmt->execute(&status, tra, inMeta, inMeta ? inStore.data() : nullptr,
                              fields.empty() ? nullptr : outMeta, fields.empty() ? nullptr : outBuf);
            }
            affected = static_cast<long long>(stmt->getAffectedRecords(&status));
            commitOwn();
        } catch (const FbException& e) {
            closeCursor(false);
            fail(e);
        } catch (...) {
            closeCursor(false);
            throw;
        }
        tra = nullptr;
        traSerial = 0;
        return affected;
    }

    // ---- field values

    QByteArray readBlob(const Field::Impl& f)
    {
        ISC_QUAD id;
        std::memcpy(&id, outBuf + f.offset, sizeof id);
        if (!tra || !transactionAlive())
            throw Error(QStringLiteral("El campo %1 ya no se puede leer: su transacción terminó.").arg(f.name));
        QByteArray out;
        try {
            IBlob* blob = dbi().att()->openBlob(&status, tra, &id, 0, nullptr);
            try {
                char chunk[32768];
                for (;;) {
                    unsigned got = 0;
                    const int r = blob->getSegment(&status, sizeof chunk, chunk, &got);
                    if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                        out.append(chunk, got);
                    else
                        break;
                }
                blob->close(&status);
            } catch (...) {
                blob->release();
                throw;
            }
        } catch (const FbException& e) {
            fail(e);
        }
        return out;
    }
};

// ---------------------------------------------------------------------------------------------
// Field

namespace {

template <class T>
T load(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

const unsigned char* valueOf(const Field::Impl* f)
{
    return f->q->outBuf + f->offset;
}

double scaledToDouble(qint64 n, int scale)
{
    return scale < 0 ? double(n) / double(pow10(-scale)) : double(n);
}

// Scaled integers keep every digit: NUMERIC(18,4) holds more than a double does.
QString scaledText(qint64 n, int scale)
{
    const int digits = -scale;
    const quint64 p = quint64(pow10(digits));
    const quint64 u = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    QString out;
    out.reserve(24);
    if (n < 0)
        out += u'-';
    out += QString::number(u / p);
    out += u'.';
    out += QString::number(u % p).rightJustified(digits, u'0');
    return out;
}

// Rounded half away from zero, exactly.
qint64 scaledRounded(qint64 n, int scale)
{
    const quint64 p = quint64(pow10(-scale));
    const quint64 u = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    quint64 q = u / p;
    if ((u % p) * 2 >= p)
        ++q;
    return n < 0 ? -qint64(q) : qint64(q);
}

qint64 integerOf(const Field::Impl* f)
{
    const unsigned char* p = valueOf(f);
    switch (f->sqlType) {
    case SQL_SHORT: return load<ISC_SHORT>(p);
    case SQL_LONG: return load<ISC_LONG>(p);
    case SQL_INT64: return load<ISC_INT64>(p);
    default: return 0;
    }
}

} // namespace

const QString& Field::name() const { return d_->name; }
FieldType Field::type() const { return d_->type; }
int Field::size() const { return (d_->sqlType == SQL_TEXT || d_->sqlType == SQL_VARYING) ? int(d_->length) : 0; }
int Field::scale() const { return d_->scale; }

bool Field::isNull() const
{
    return load<ISC_SHORT>(d_->q->outBuf + d_->nullOffset) != 0;
}

QString Field::asString() const
{
    if (isNull())
        return QString();
    const unsigned char* p = valueOf(d_);
    switch (d_->sqlType) {
    case SQL_TEXT: {
        int n = int(d_->length);
        while (n > 0 && p[n - 1] == ' ')
            --n;
        return win1252::toUnicode(reinterpret_cast<const char*>(p), n);
    }
    case SQL_VARYING:
        return win1252::toUnicode(reinterpret_cast<const char*>(p) + 2, load<ISC_USHORT>(p));
    case SQL_SHORT: case SQL_LONG: case SQL_INT64:
        if (d_->scale < 0)
            return scaledText(integerOf(d_), d_->scale);
        return QString::number(integerOf(d_));
    case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT:
        return QString::number(asFloat(), 'g', 15);
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        return toQDate(ts.timestamp_date).toString(QStringLiteral("yyyy-MM-dd")) + u' '
            + toQTime(ts.timestamp_time).toString(QStringLiteral("hh:mm:ss"));
    }
    case SQL_TYPE_DATE:
        return toQDate(load<ISC_DATE>(p)).toString(QStringLiteral("yyyy-MM-dd"));
    case SQL_TYPE_TIME:
        return toQTime(load<ISC_TIME>(p)).toString(QStringLiteral("hh:mm:ss"));
    case SQL_BOOLEAN:
        return asBoolean() ? QStringLiteral("1") : QStringLiteral("0");
    case SQL_BLOB: {
        const QByteArray b = d_->q->readBlob(*d_);
        return win1252::toUnicode(b.constData(), int(b.size()));
    }
    default:
        return QString();
    }
}

long long Field::asInt64() const
{
    if (isNull())
        return 0;
    switch (d_->sqlType) {
    case SQL_SHORT: case SQL_LONG: case SQL_INT64:
        if (d_->scale < 0)
            return scaledRounded(integerOf(d_), d_->scale);
        return integerOf(d_);
    case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT:
        return std::llround(asFloat());
    case SQL_BOOLEAN:
        return asBoolean() ? 1 : 0;
    case SQL_TEXT: case SQL_VARYING: case SQL_BLOB:
        return asString().trimmed().toLongLong();
    default:
        return 0;
    }
}

int Field::asInteger() const
{
    return static_cast<int>(asInt64());
}

double Field::asFloat() const
{
    if (isNull())
        return 0;
    const unsigned char* p = valueOf(d_);
    switch (d_->sqlType) {
    case SQL_DOUBLE: case SQL_D_FLOAT:
        // Dialect 1 keeps NUMERIC/DECIMAL of more than 9 digits as doubles; the scale is only a hint.
        return load<double>(p);
    case SQL_FLOAT:
        return load<float>(p);
    case SQL_SHORT: case SQL_LONG: case SQL_INT64:
        return scaledToDouble(integerOf(d_), d_->scale);
    case SQL_BOOLEAN:
        return asBoolean() ? 1 : 0;
    case SQL_TEXT: case SQL_VARYING: case SQL_BLOB:
        return asString().trimmed().toDouble();
    default:
        return 0;
    }
}

QDateTime Field::asDateTime() const
{
    if (isNull())
        return QDateTime();
    const unsigned char* p = valueOf(d_);
    switch (d_->sqlType) {
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        return localDateTime(toQDate(ts.timestamp_date), toQTime(ts.timestamp_time));
    }
    case SQL_TYPE_DATE:
        return localDateTime(toQDate(load<ISC_DATE>(p)), QTime(0, 0));
    case SQL_TEXT: case SQL_VARYING: {
        const QString s = asString().trimmed();
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
        return dt;
    }
    default:
        return QDateTime();
    }
}

QDate Field::asDate() const
{
    if (isNull())
        return QDate();
    const unsigned char* p = valueOf(d_);
    switch (d_->sqlType) {
    case SQL_TIMESTAMP: return toQDate(load<ISC_TIMESTAMP>(p).timestamp_date);
    case SQL_TYPE_DATE: return toQDate(load<ISC_DATE>(p));
    case SQL_TEXT: case SQL_VARYING: return asDateTime().date();
    default: return QDate();
    }
}

QTime Field::asTime() const
{
    if (isNull())
        return QTime();
    const unsigned char* p = valueOf(d_);
    switch (d_->sqlType) {
    case SQL_TIMESTAMP: return toQTime(load<ISC_TIMESTAMP>(p).timestamp_time);
    case SQL_TYPE_TIME: return toQTime(load<ISC_TIME>(p));
    case SQL_TYPE_DATE: return QTime(0, 0);
    case SQL_TEXT: case SQL_VARYING: {
        const QTime t = QTime::fromString(asString().trimmed(), Qt::ISODateWithMs);
        return t.isValid() ? t : asDateTime().time();
    }
    default: return QTime();
    }
}

QByteArray Field::asBytes() const
{
    if (isNull())
        return QByteArray();
    const unsigned char* p = valueOf(d_);
    switch (d_->sqlType) {
    case SQL_BLOB:
        return d_->q->readBlob(*d_);
    case SQL_TEXT:
        return QByteArray(reinterpret_cast<const char*>(p), int(d_->length));
    case SQL_VARYING:
        return QByteArray(reinterpret_cast<const char*>(p) + 2, load<ISC_USHORT>(p));
    default:
        return win1252::fromUnicode(asString());
    }
}

bool Field::asBoolean() const
{
    if (isNull())
        return false;
    switch (d_->sqlType) {
    case SQL_BOOLEAN:
        return load<FB_BOOLEAN>(valueOf(d_)) != FB_FALSE;
    case SQL_TEXT: case SQL_VARYING: {
        const QString s = asString().trimmed().toUpper();
        return s == u"1" || s == u"S" || s == u"T" || s == u"TRUE" || s == u"Y";
    }
    default:
        return asFloat() != 0;
    }
}

QVariant Field::value() const
{
    if (isNull())
        return QVariant();
    switch (d_->type) {
    case FieldType::String: case FieldType::Text: return asString();
    case FieldType::SmallInt: case FieldType::Integer: return asInteger();
    case FieldType::BigInt: return asInt64();
    case FieldType::Float: return asFloat();
    case FieldType::DateTime: return asDateTime();
    case FieldType::Date: return asDate();
    case FieldType::Time: return asTime();
    case FieldType::Blob: return asBytes();
    case FieldType::Boolean: return asBoolean();
    case FieldType::Unknown: break;
    }
    return QVariant();
}

// ---------------------------------------------------------------------------------------------
// Query

Query::Query(Database* db) : d_(std::make_unique<Impl>())
{
    d_->attach(db);
}

Query::~Query() = default;

void Query::setDatabase(Database* db) { d_->attach(db); }
Database* Query::database() const { return d_->db; }
void Query::setTransactionId(int id) { d_->transactionId = id; }
int Query::transactionId() const { return d_->transactionId; }

void Query::setSql(const QString& sql)
{
    if (sql == d_->sql)
        return;
    close();
    d_->sql = sql;
    d_->invalidateText();
}

void Query::addSql(const QString& line)
{
    close();
    if (!d_->sql.isEmpty())
        d_->sql += u'\n';
    d_->sql += line;
    d_->invalidateText();
}

const QString& Query::sql() const { return d_->sql; }

void Query::setParamCheck(bool on)
{
    if (on == d_->paramCheck)
        return;
    close();
    d_->paramCheck = on;
    d_->invalidateText();
}

bool Query::paramCheck() const { return d_->paramCheck; }

void Query::reset()
{
    close();
    // The prepared statement is kept: the same text set again after a reset is not prepared twice.
    d_->sql.clear();
    d_->names.clear();
    d_->values.clear();
    d_->markers.clear();
    d_->invalidateText();
}

void Query::setParam(const QString& name, const QVariant& value)
{
    const int i = d_->paramIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("La consulta no tiene el parámetro %1.").arg(name));
    d_->values[i] = value;
}

QVariant Query::param(const QString& name) const
{
    const int i = d_->paramIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("La consulta no tiene el parámetro %1.").arg(name));
    return d_->values[i];
}

QStringList Query::paramNames() const
{
    d_->parse();
    return d_->names;
}

bool Query::hasParam(const QString& name) const
{
    return d_->paramIndex(name) >= 0;
}

void Query::open() { d_->open(); }
bool Query::isOpen() const { return d_->isOpen; }
bool Query::eof() const { return d_->eof; }
void Query::next() { d_->next(); }
void Query::close() { d_->closeCursor(true); }
long long Query::execute() { return d_->execute(); }

bool Query::returnsRows()
{
    d_->prepareAndChooseTransaction();
    const bool select = d_->isSelect();
    d_->rollbackOwn();  // nothing ran in it
    d_->tra = nullptr;
    d_->traSerial = 0;
    return select;
}

int Query::fieldCount() const { return int(d_->fields.size()); }

Field Query::field(int index) const
{
    if (index < 0 || index >= int(d_->fields.size()))
        throw Error(QStringLiteral("La consulta no tiene el campo número %1.").arg(index));
    return Field(&d_->fields[index]);
}

Field Query::field(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("La consulta no tiene el campo %1.").arg(name));
    return Field(&d_->fields[i]);
}

bool Query::hasField(const QString& name) const
{
    return fieldIndex(name) >= 0;
}

int Query::fieldIndex(const QString& name) const
{
    for (int i = 0; i < int(d_->fields.size()); ++i)
        if (d_->fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList Query::fieldNames() const
{
    QStringList out;
    for (const auto& f : d_->fields)
        out << f.name;
    return out;
}

// ---------------------------------------------------------------------------------------------
// Database statements with positional values

long long Database::execute(const QString& sql)
{
    return execute(sql, {});
}

long long Database::execute(const QString& sql, const QVariantList& values)
{
    Query q(this);
    q.setParamCheck(false);
    q.setSql(sql);
    q.d_->positional = true;
    q.d_->positionalValues = values;
    return q.execute();
}

} // namespace db
