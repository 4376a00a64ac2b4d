#pragma once
#include "net/NetError.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// XML from outside (provider answers, documents received) read through libxml2 with the doors
// closed: no document type declarations (so no entity expansion and no external entities), no
// DTD loading, no network access, and a size limit. Write XML with QXmlStreamWriter, which
// escapes every value; never patch a document by replacing text.
//
//   auto doc = net::XmlDocument::parse(answer.body);
//   QString cufe = doc.value("//fe:Cufe", {{"fe", "urn:proveedor:fe"}});
struct _xmlDoc;

namespace net {

class XmlDocument {
public:
    using Namespaces = QList<std::pair<QString, QString>>;  // prefix, namespace URI
    static constexpr qint64 DefaultMaxBytes = 32ll * 1024 * 1024;

    // Throws NetError (Limit when too large, Protocol when not well formed or when it declares a
    // document type).
    static XmlDocument parse(const QByteArray& bytes, qint64 maxBytes = DefaultMaxBytes);

    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    ~XmlDocument();

    // Texts of the nodes the XPath expression selects (elements: their whole text; attributes:
    // their value), in document order. An invalid expression throws NetError(Input).
    QStringList values(const QString& xpath, const Namespaces& namespaces = {}) const;
    // The first of them, or empty.
    QString value(const QString& xpath, const Namespaces& namespaces = {}) const;
    int count(const QString& xpath, const Namespaces& namespaces = {}) const;
    // Namespace URI and local name of the root element.
    QString rootNamespace() const;
    QString rootName() const;
    QByteArray toBytes() const;
    _xmlDoc* raw() const { return doc_; }

private:
    explicit XmlDocument(_xmlDoc* doc) : doc_(doc) {}
    _xmlDoc* doc_ = nullptr;
};

} // namespace net
