#include "net/Xml.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <mutex>

namespace net {

namespace {
xmlParserInputPtr refuseExternal(const char*, const char*, xmlParserCtxtPtr)
{
    return nullptr;  // nothing is ever fetched from outside the document
}

thread_local bool doctypeSeen = false;

void refuseDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    doctypeSeen = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

void silence(void*, const char*, ...) {}
void silenceStructured(void*, xmlErrorPtr) {}

void initOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(&refuseExternal);
    });
}

QString text(const xmlChar* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

struct XPathResult {
    xmlXPathContextPtr context = nullptr;
    xmlXPathObjectPtr object = nullptr;
    ~XPathResult()
    {
        xmlXPathFreeObject(object);
        xmlXPathFreeContext(context);
    }
};

void evaluate(xmlDocPtr doc, const QString& xpath, const XmlDocument::Namespaces& namespaces, XPathResult& result)
{
    result.context = xmlXPathNewContext(doc);
    result.context->error = &silenceStructured;  // the exception below says it
    for (const auto& [prefix, uri] : namespaces)
        xmlXPathRegisterNs(result.context, reinterpret_cast<const xmlChar*>(prefix.toUtf8().constData()),
                           reinterpret_cast<const xmlChar*>(uri.toUtf8().constData()));
    result.object = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.toUtf8().constData()), result.context);
    if (!result.object)
        throw NetError(ErrorKind::Input, QStringLiteral("Expresión XPath no válida: %1").arg(xpath));
}
} // namespace

XmlDocument XmlDocument::parse(const QByteArray& bytes, qint64 maxBytes)
{
    if (bytes.size() > maxBytes)
        throw NetError(ErrorKind::Limit, QStringLiteral("El documento XML excede el tamaño permitido."));
    initOnce();
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        throw NetError(ErrorKind::Other, QStringLiteral("No se pudo iniciar el lector XML."));
    ctxt->sax->internalSubset = &refuseDoctype;
    ctxt->sax->error = &silence;
    ctxt->sax->warning = &silence;
    doctypeSeen = false;
    // No NOENT (entities stay unexpanded), no DTDLOAD/DTDATTR, no network.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, nullptr, options);
    const bool wellFormed = ctxt->wellFormed;
    QString message;
    if (const xmlError* error = xmlCtxtGetLastError(ctxt); error && error->message)
        message = QString::fromUtf8(error->message).trimmed();
    xmlFreeParserCtxt(ctxt);
    if (doctypeSeen) {
        xmlFreeDoc(doc);
        throw NetError(ErrorKind::Protocol, QStringLiteral("El documento XML declara un tipo de documento; no se acepta."));
    }
    if (!doc || !wellFormed) {
        xmlFreeDoc(doc);
        throw NetError(ErrorKind::Protocol, QStringLiteral("Documento XML no válido: %1").arg(message));
    }
    return XmlDocument(doc);
}

XmlDocument::XmlDocument(XmlDocument&& other) noexcept : doc_(std::exchange(other.doc_, nullptr)) {}

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept
{
    if (this != &other) {
        xmlFreeDoc(doc_);
        doc_ = std::exchange(other.doc_, nullptr);
    }
    return *this;
}

XmlDocument::~XmlDocument()
{
    xmlFreeDoc(doc_);
}

QStringList XmlDocument::values(const QString& xpath, const Namespaces& namespaces) const
{
    XPathResult result;
    evaluate(doc_, xpath, namespaces, result);
    QStringList out;
    switch (result.object->type) {
    case XPATH_NODESET:
        if (xmlNodeSetPtr nodes = result.object->nodesetval) {
            for (int i = 0; i < nodes->nodeNr; ++i) {
                xmlChar* content = xmlNodeGetContent(nodes->nodeTab[i]);
                out << text(content);
                xmlFree(content);
            }
        }
        break;
    case XPATH_STRING:
        out << text(result.object->stringval);
        break;
    case XPATH_NUMBER:
        out << QString::number(result.object->floatval);
        break;
    case XPATH_BOOLEAN:
        out << (result.object->boolval ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    default:
        break;
    }
    return out;
}

QString XmlDocument::value(const QString& xpath, const Namespaces& namespaces) const
{
    const QStringList all = values(xpath, namespaces);
    return all.isEmpty() ? QString() : all.first();
}

int XmlDocument::count(const QString& xpath, const Namespaces& namespaces) const
{
    XPathResult result;
    evaluate(doc_, xpath, namespaces, result);
    if (result.object->type != XPATH_NODESET || !result.object->nodesetval)
        return 0;
    return result.object->nodesetval->nodeNr;
}

QString XmlDocument::rootNamespace() const
{
    const xmlNodePtr root = xmlDocGetRootElement(doc_);
    return root && root->ns ? text(root->ns->href) : QString();
}

QString XmlDocument::rootName() const
{
    const xmlNodePtr root = xmlDocGetRootElement(doc_);
    return root ? text(root->name) : QString();
}

QByteArray XmlDocument::toBytes() const
{
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc_, &buffer, &size, "UTF-8");
    QByteArray out(reinterpret_cast<const char*>(buffer), size);
    xmlFree(buffer);
    return out;
}

} // namespace net
