#include "net/Soap.h"

#include <QXmlStreamWriter>

namespace net::soap {

namespace {
const QString Soap11Ns = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString Soap12Ns = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");

QString describe(const Fault& fault)
{
    return QStringLiteral("El servicio respondió con un error (%1): %2").arg(fault.code, fault.reason);
}
} // namespace

SoapFault::SoapFault(Fault fault) : NetError(ErrorKind::Protocol, describe(fault)), fault_(std::move(fault)) {}

QString envelopeNamespace(Version version)
{
    return version == Version::Soap11 ? Soap11Ns : Soap12Ns;
}

QByteArray envelope(Version version, const Writer& writeBody, const Writer& writeHeader)
{
    const QString ns = envelopeNamespace(version);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    writer.writeNamespace(ns, QStringLiteral("soap"));
    writer.writeStartElement(ns, QStringLiteral("Envelope"));
    if (writeHeader) {
        writer.writeStartElement(ns, QStringLiteral("Header"));
        writeHeader(writer);
        writer.writeEndElement();
    }
    writer.writeStartElement(ns, QStringLiteral("Body"));
    if (writeBody)
        writeBody(writer);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return out;
}

std::optional<Fault> faultOf(const XmlDocument& answer)
{
    const XmlDocument::Namespaces ns{{"s11", Soap11Ns}, {"s12", Soap12Ns}};
    if (answer.count("/s11:Envelope/s11:Body/s11:Fault", ns) > 0) {
        return Fault{answer.value("/s11:Envelope/s11:Body/s11:Fault/faultcode", ns).trimmed(),
                     answer.value("/s11:Envelope/s11:Body/s11:Fault/faultstring", ns).trimmed(),
                     answer.value("/s11:Envelope/s11:Body/s11:Fault/detail", ns).trimmed()};
    }
    if (answer.count("/s12:Envelope/s12:Body/s12:Fault", ns) > 0) {
        return Fault{answer.value("/s12:Envelope/s12:Body/s12:Fault/s12:Code/s12:Value", ns).trimmed(),
                     answer.value("/s12:Envelope/s12:Body/s12:Fault/s12:Reason/s12:Text", ns).trimmed(),
                     answer.value("/s12:Envelope/s12:Body/s12:Fault/s12:Detail", ns).trimmed()};
    }
    return std::nullopt;
}

XmlDocument call(HttpClient& http, const QString& url, const QString& action, Version version,
                 const Writer& writeBody, const Writer& writeHeader)
{
    QByteArray quotedAction = '"' + action.toUtf8() + '"';
    HttpRequest request{"POST", url, {}, envelope(version, writeBody, writeHeader)};
    if (version == Version::Soap11) {
        request.headers.append({QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")});
        request.headers.append({QByteArray("SOAPAction"), quotedAction});
    } else {
        request.headers.append({QByteArray("Content-Type"), "application/soap+xml; charset=utf-8; action=" + quotedAction});
    }
    const HttpResponse response = http.send(request);

    std::optional<XmlDocument> answer;
    try {
        answer.emplace(XmlDocument::parse(response.body));
    } catch (const NetError& e) {
        if (response.status / 100 != 2)
            throw NetError(ErrorKind::Protocol, QStringLiteral("El servicio respondió con el estado HTTP %1.").arg(response.status));
        throw;
    }
    if (auto fault = faultOf(*answer))
        throw SoapFault(*fault);
    if (response.status / 100 != 2)
        throw NetError(ErrorKind::Protocol, QStringLiteral("El servicio respondió con el estado HTTP %1.").arg(response.status));
    if (answer->rootName() != QLatin1String("Envelope") || answer->rootNamespace() != envelopeNamespace(version))
        throw NetError(ErrorKind::Protocol, QStringLiteral("La respuesta del servicio no es un sobre SOAP."));
    return std::move(*answer);
}

} // namespace net::soap
