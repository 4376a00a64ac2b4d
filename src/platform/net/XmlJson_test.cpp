#include "net/Json.h"
#include "net/Xml.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

using namespace net;

TEST(NetXml, ReadsByNamespaceNotByPrefix)
{
    // Same namespace under two different prefixes; our own prefix in the query finds both.
    const QByteArray xml = R"(<?xml version="1.0"?>
<a:Raiz xmlns:a="urn:uno" xmlns:b="urn:uno" xmlns:c="urn:otro">
  <a:Item codigo="1">primero</a:Item>
  <b:Item codigo="2">segundo &amp; más</b:Item>
  <c:Item codigo="3">ajeno</c:Item>
</a:Raiz>)";
    const XmlDocument doc = XmlDocument::parse(xml);
    const XmlDocument::Namespaces ns{{"u", "urn:uno"}};
    EXPECT_EQ(doc.values("//u:Item", ns), (QStringList{"primero", "segundo & más"}));
    EXPECT_EQ(doc.values("//u:Item/@codigo", ns), (QStringList{"1", "2"}));
    EXPECT_EQ(doc.count("//*[local-name()='Item']"), 3);
    EXPECT_EQ(doc.value("//u:Nada", ns), QString());
    EXPECT_EQ(doc.rootNamespace(), "urn:uno");
    EXPECT_EQ(doc.rootName(), "Raiz");
    EXPECT_THROW(doc.values("//u:[", ns), NetError);
}

TEST(NetXml, RefusesHostileAndBrokenDocuments)
{
    struct Case {
        const char* name;
        QByteArray xml;
        ErrorKind kind;
    };
    const Case cases[] = {
        {"entity expansion", R"(<?xml version="1.0"?>
<!DOCTYPE r [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]>
<r x="&c;">&c;</r>)", ErrorKind::Protocol},
        {"external entity", R"(<?xml version="1.0"?>
<!DOCTYPE r [<!ENTITY x SYSTEM "file:///etc/hostname">]><r>&x;</r>)", ErrorKind::Protocol},
        {"external DTD", R"(<?xml version="1.0"?><!DOCTYPE r SYSTEM "http://127.0.0.1:1/x.dtd"><r/>)", ErrorKind::Protocol},
        {"not well formed", "<r><a></r>", ErrorKind::Protocol},
        {"empty", "", ErrorKind::Protocol},
        {"too large", "<r>" + QByteArray(2000, 'x') + "</r>", ErrorKind::Limit},
    };
    for (const Case& c : cases) {
        try {
            XmlDocument::parse(c.xml, 1000);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name;
        }
    }
}

TEST(NetXml, WrittenValuesAreEscapedAndReadBack)
{
    const QString hostile = QStringLiteral("</Nota><Inyectado>1</Inyectado> & \"x\" <");
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    writer.writeStartElement("Doc");
    writer.writeAttribute("a", hostile);
    writer.writeTextElement("Nota", hostile);
    writer.writeEndElement();
    writer.writeEndDocument();
    const XmlDocument doc = XmlDocument::parse(out);
    EXPECT_EQ(doc.value("/Doc/Nota"), hostile);
    EXPECT_EQ(doc.value("/Doc/@a"), hostile);
    EXPECT_EQ(doc.count("//Inyectado"), 0);
}

TEST(NetJson, KeepsMemberOrderAndEscapes)
{
    OrderedJson body = OrderedJson::object();
    body.add("zeta", "línea 1\r\n\"dos\"\\\t\x01")
        .add("alfa", OrderedJson::array().append(1).append(2.5).append(true).append(OrderedJson()))
        .add("medio", OrderedJson::object().add("b", false).add("a", qint64(12345678901)));
    const QByteArray json = body.toJson();
    EXPECT_EQ(json, QByteArray("{\"zeta\":\"línea 1\\r\\n\\\"dos\\\"\\\\\\t\\u0001\",\"alfa\":[1,2.5,true,null],"
                               "\"medio\":{\"b\":false,\"a\":12345678901}}"));
    const QJsonObject back = parseJson(json).object();
    EXPECT_EQ(back["zeta"].toString(), QString::fromUtf8("línea 1\r\n\"dos\"\\\t\x01"));
    EXPECT_EQ(back["medio"].toObject()["a"].toDouble(), 12345678901.0);
}

TEST(NetJson, RefusesBrokenAndOversizedAnswers)
{
    EXPECT_THROW(parseJson("{\"a\":"), NetError);
    try {
        parseJson(QByteArray(100, ' ') + "{}", 50);
        ADD_FAILURE();
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Limit);
    }
}
