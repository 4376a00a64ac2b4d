#include "net/Json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace net {

OrderedJson::OrderedJson() = default;
OrderedJson::OrderedJson(const QString& text) : type_(Type::String), string_(text) {}
OrderedJson::OrderedJson(const char* text) : type_(Type::String), string_(QString::fromUtf8(text)) {}
OrderedJson::OrderedJson(bool value) : type_(Type::Bool), bool_(value) {}
OrderedJson::OrderedJson(int value) : type_(Type::Number), number_(QByteArray::number(value)) {}
OrderedJson::OrderedJson(qint64 value) : type_(Type::Number), number_(QByteArray::number(value)) {}
OrderedJson::OrderedJson(double value) : type_(Type::Number)
{
    // JSON has no NaN or infinity; null is what Qt writes too.
    if (!std::isfinite(value))
        type_ = Type::Null;
    else
        number_ = QByteArray::number(value, 'g', 17);
    if (type_ == Type::Number && value == std::floor(value) && std::fabs(value) < 1e15)
        number_ = QByteArray::number(qint64(value));
}

OrderedJson OrderedJson::object()
{
    OrderedJson v;
    v.type_ = Type::Object;
    return v;
}

OrderedJson OrderedJson::array()
{
    OrderedJson v;
    v.type_ = Type::Array;
    return v;
}

OrderedJson OrderedJson::fromQt(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool: return OrderedJson(value.toBool());
    case QJsonValue::Double: return OrderedJson(value.toDouble());
    case QJsonValue::String: return OrderedJson(value.toString());
    case QJsonValue::Array: {
        OrderedJson out = array();
        for (const QJsonValue& item : value.toArray())
            out.append(fromQt(item));
        return out;
    }
    case QJsonValue::Object: {
        OrderedJson out = object();
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            out.add(it.key(), fromQt(it.value()));
        return out;
    }
    default: return OrderedJson();
    }
}

OrderedJson& OrderedJson::add(const QString& key, OrderedJson value)
{
    Q_ASSERT(type_ == Type::Object);
    members_.emplace_back(key, std::move(value));
    return *this;
}

OrderedJson& OrderedJson::append(OrderedJson value)
{
    Q_ASSERT(type_ == Type::Array);
    members_.emplace_back(QString(), std::move(value));
    return *this;
}

namespace {
void writeString(QByteArray& out, const QString& text)
{
    out += '"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20)
                out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
            else
                out += QString(c).toUtf8();
        }
    }
    out += '"';
}
} // namespace

void OrderedJson::write(QByteArray& out) const
{
    switch (type_) {
    case Type::Null: out += "null"; break;
    case Type::Bool: out += bool_ ? "true" : "false"; break;
    case Type::Number: out += number_; break;
    case Type::String: writeString(out, string_); break;
    case Type::Object:
    case Type::Array: {
        const bool isObject = type_ == Type::Object;
        out += isObject ? '{' : '[';
        bool first = true;
        for (const auto& [key, value] : members_) {
            if (!first)
                out += ',';
            first = false;
            if (isObject) {
                writeString(out, key);
                out += ':';
            }
            value.write(out);
        }
        out += isObject ? '}' : ']';
        break;
    }
    }
}

QByteArray OrderedJson::toJson() const
{
    QByteArray out;
    write(out);
    return out;
}

QJsonDocument parseJson(const QByteArray& bytes, qint64 maxBytes)
{
    if (bytes.size() > maxBytes)
        throw NetError(ErrorKind::Limit, QStringLiteral("El documento JSON excede el tamaño permitido."));
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw NetError(ErrorKind::Protocol, QStringLiteral("Respuesta JSON no válida: %1").arg(error.errorString()));
    return doc;
}

} // namespace net
