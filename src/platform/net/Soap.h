#pragma once
#include "net/HttpClient.h"
#include "net/Xml.h"
#include <functional>

class QXmlStreamWriter;

// SOAP over the HTTPS client. The body is written with QXmlStreamWriter inside our envelope, so
// every value is escaped; the answer is read namespace-aware, and a SOAP fault (whatever the
// HTTP status) is thrown as SoapFault with its code, reason and detail.
//
//   auto answer = net::soap::call(http, url, "urn:proveedor/EnviarFactura", net::soap::Version::Soap11,
//       [&](QXmlStreamWriter& w) {
//           w.writeStartElement("urn:proveedor", "EnviarFactura");
//           w.writeTextElement("urn:proveedor", "documento", base64);
//           w.writeEndElement();
//       });
//   QString code = answer.value("//p:codigo", {{"p", "urn:proveedor"}});
namespace net::soap {

enum class Version { Soap11, Soap12 };

using Writer = std::function<void(QXmlStreamWriter&)>;

struct Fault {
    QString code;
    QString reason;
    QString detail;  // the detail element's text
};

class SoapFault : public NetError {
public:
    explicit SoapFault(Fault fault);
    const Fault& fault() const { return fault_; }

private:
    Fault fault_;
};

QString envelopeNamespace(Version version);
// The request document: envelope, optional header, body.
QByteArray envelope(Version version, const Writer& writeBody, const Writer& writeHeader = {});
// The fault an answer carries, if any.
std::optional<Fault> faultOf(const XmlDocument& answer);
// Posts the envelope with its SOAP action and returns the parsed answer. Throws SoapFault for a
// fault, NetError(Protocol) for an error status without one or for an answer that is no envelope.
XmlDocument call(HttpClient& http, const QString& url, const QString& action, Version version,
                 const Writer& writeBody, const Writer& writeHeader = {});

} // namespace net::soap
