#include "net/Soap.h"
#include "support/NetStandIns.h"

#include <QXmlStreamWriter>
#include <gtest/gtest.h>

using namespace net;
using testsupport::HttpStandIn;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;
using testsupport::TestCa;

namespace {
const char* const Ns = "urn:proveedor:fe";

soap::Writer sendInvoice(const QString& document)
{
    return [document](QXmlStreamWriter& w) {
        w.writeNamespace(Ns, "fe");
        w.writeStartElement(Ns, "EnviarFactura");
        w.writeTextElement(Ns, "documento", document);
        w.writeEndElement();
    };
}

struct NetSoap : ::testing::Test {
    TestCa ca;
    HttpStandIn server{ca.serverContext()};
    HttpClient http{[this] {
        TransportOptions o;
        o.caFile = ca.caFile();
        return o;
    }()};
};
} // namespace

TEST_F(NetSoap, PostsEnvelopeWithActionAndReadsAnswerByNamespace)
{
    server.setHandler([](const RecordedRequest&) {
        return ScriptedReply{200, {{"Content-Type", "text/xml"}}, R"(<?xml version="1.0"?>
<e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"><e:Body>
<r:EnviarFacturaResponse xmlns:r="urn:proveedor:fe"><r:codigo>200</r:codigo><r:cufe>abc</r:cufe></r:EnviarFacturaResponse>
</e:Body></e:Envelope>)"};
    });
    const XmlDocument answer = soap::call(http, server.url("/ws"), "urn:proveedor/EnviarFactura", soap::Version::Soap11,
                                          sendInvoice("<Factura> & \"1\""));
    EXPECT_EQ(answer.value("//p:codigo", {{"p", Ns}}), "200");
    EXPECT_EQ(answer.value("//p:cufe", {{"p", Ns}}), "abc");

    const RecordedRequest sent = server.requests().at(0);
    EXPECT_EQ(sent.header("SOAPAction"), "\"urn:proveedor/EnviarFactura\"");
    EXPECT_TRUE(sent.header("Content-Type").startsWith("text/xml"));
    const XmlDocument request = XmlDocument::parse(sent.body);
    EXPECT_EQ(request.value("/s:Envelope/s:Body/p:EnviarFactura/p:documento",
                            {{"s", soap::envelopeNamespace(soap::Version::Soap11)}, {"p", Ns}}),
              "<Factura> & \"1\"");
}

TEST_F(NetSoap, FaultsAreThrownWithCodeReasonAndDetail)
{
    struct Case {
        soap::Version version;
        int status;
        QByteArray body;
        soap::Fault expected;
    };
    const Case cases[] = {
        {soap::Version::Soap11, 500, R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault>
<faultcode>s:Client</faultcode><faultstring>NIT no válido</faultstring><detail><x>99</x></detail></s:Fault></s:Body></s:Envelope>)",
         {"s:Client", "NIT no válido", "99"}},
        {soap::Version::Soap12, 200, R"(<env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope"><env:Body><env:Fault>
<env:Code><env:Value>env:Sender</env:Value></env:Code><env:Reason><env:Text xml:lang="es">Token vencido</env:Text></env:Reason>
</env:Fault></env:Body></env:Envelope>)",
         {"env:Sender", "Token vencido", ""}},
    };
    for (const Case& c : cases) {
        server.setHandler([&](const RecordedRequest&) { return ScriptedReply{c.status, {}, c.body}; });
        try {
            soap::call(http, server.url("/ws"), "accion", c.version, sendInvoice("x"));
            ADD_FAILURE() << "no fault";
        } catch (const soap::SoapFault& e) {
            EXPECT_EQ(e.fault().code, c.expected.code);
            EXPECT_EQ(e.fault().reason, c.expected.reason);
            EXPECT_EQ(e.fault().detail, c.expected.detail);
        }
    }
    EXPECT_TRUE(server.requests().back().header("Content-Type").contains("action=\"accion\""));
}

TEST_F(NetSoap, ErrorStatusOrForeignAnswerIsNotSuccess)
{
    const std::pair<int, QByteArray> answers[] = {
        {503, "Servicio no disponible"},
        {200, "<html><body>portal</body></html>"},
        {200, "no es xml"},
    };
    for (const auto& [status, body] : answers) {
        server.setHandler([&](const RecordedRequest&) { return ScriptedReply{status, {}, body}; });
        EXPECT_THROW(soap::call(http, server.url("/ws"), "a", soap::Version::Soap11, sendInvoice("x")), NetError) << body.constData();
    }
}
