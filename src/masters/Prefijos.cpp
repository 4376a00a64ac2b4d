#include "masters/Prefijos.h"

#include "net/HttpClient.h"
#include "net/Json.h"

#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>
#include <stdexcept>

namespace masters::prefijos {

QString NitSinDigito(const QString& nit)
{
    const QString n = nit.trimmed();
    const qsizetype guion = n.indexOf(QLatin1Char('-'));
    return guion < 0 ? n : n.left(guion).trimmed();
}

QString FechaServicio(const QString& valor)
{
    const QString v = valor.trimmed();
    if (v.size() < 10)
        return QString();
    return v.mid(8, 2) + QLatin1Char('/') + v.mid(5, 2) + QLatin1Char('/') + v.left(4);
}

ClaveTecnica ConsultarClaveTecnica(net::HttpClient& http, const QString& base, const QString& nit,
                                   const QString& resolucion, const QString& prefijo)
{
    QUrlQuery consulta;
    const auto valor = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    consulta.setQuery(QStringLiteral("Cliente=%1&resolucion=%2&prefijo=%3").arg(valor(nit), valor(resolucion), valor(prefijo)));
    QString url = base.trimmed();
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    url += QStringLiteral("/PREFIJO/GetDataResolucion?") + consulta.query(QUrl::FullyEncoded);
    const net::HttpResponse r = http.get(url);
    if (r.status < 200 || r.status >= 300)
        throw std::runtime_error(QStringLiteral("El servicio respondió %1").arg(r.status).toStdString());
    // The service answers one object inside a list.
    QString texto = QString::fromUtf8(r.body);
    texto.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const QJsonDocument doc = net::parseJson(texto.toUtf8());
    if (!doc.isObject())
        throw std::runtime_error("La respuesta del servicio no es válida");
    const QJsonObject o = doc.object();
    const auto miembro = [&](const char* n) {
        const QJsonValue v = o.value(QLatin1String(n));
        return v.isNull() || v.isUndefined() ? QString() : v.toVariant().toString().trimmed();
    };
    ClaveTecnica c;
    c.clave = miembro("clavetecnica");
    const QString inicial = miembro("fechainicial");
    if (c.clave.isEmpty() && inicial.isEmpty()) {
        c.vacia = true;
        return c;
    }
    c.desde = miembro("desde");
    c.hasta = miembro("hasta");
    c.fechaInicial = FechaServicio(inicial);
    c.fechaFinal = FechaServicio(miembro("fechafinal"));
    return c;
}

} // namespace masters::prefijos
