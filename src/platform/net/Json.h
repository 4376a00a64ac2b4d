#pragma once
#include "net/NetError.h"
#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <utility>
#include <vector>

// JSON for peers. QJsonObject sorts its members by name, but some peers read bodies in a fixed
// member order, so requests are built with OrderedJson, which keeps members as added and escapes
// every string. Answers are read with parseJson (Qt's reader, with a size limit).
//
//   net::OrderedJson body = net::OrderedJson::object();
//   body.add("from", "").add("to", recipients).add("bcc", false);
//   http.post(url, body.toJson(), "application/json");
namespace net {

class OrderedJson {
public:
    OrderedJson();  // null
    OrderedJson(const QString& text);
    OrderedJson(const char* text);
    OrderedJson(bool value);
    OrderedJson(int value);
    OrderedJson(qint64 value);
    OrderedJson(double value);

    static OrderedJson object();
    static OrderedJson array();
    // Converts a Qt value; object members then come in Qt's (sorted) order.
    static OrderedJson fromQt(const QJsonValue& value);

    // Appends a member (objects) or an element (arrays); returns *this for chaining.
    OrderedJson& add(const QString& key, OrderedJson value);
    OrderedJson& append(OrderedJson value);
    int size() const { return int(members_.size()); }

    QByteArray toJson() const;  // compact, UTF-8

private:
    enum class Type { Null, Bool, Number, String, Object, Array };
    void write(QByteArray& out) const;
    Type type_ = Type::Null;
    bool bool_ = false;
    QByteArray number_;
    QString string_;
    std::vector<std::pair<QString, OrderedJson>> members_;  // arrays leave the names empty
};

// Throws NetError(Protocol) for text that is not JSON and NetError(Limit) above maxBytes.
QJsonDocument parseJson(const QByteArray& bytes, qint64 maxBytes = 32ll * 1024 * 1024);

} // namespace net
