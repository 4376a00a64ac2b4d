#pragma once

// Fixture of the lot, serial, size-colour, combo and stock tests: the masters registered, the demo
// company connected, the administrator logged in and small builders of items, warehouses and documents.

#include "masters/Masters.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

#include "support/ServicesFixture.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>

class PruebaLotes : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        GlobalC().AnoFiscal = 2026;
        GlobalC().SucursalActual = 1;
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().UsuarioAdministrador = true;
    }

    static db::Database& bd() { return DatosC().BDActual; }
    static long long exec(const QString& sql, const QVariantList& valores = {}) { return bd().execute(sql, valores); }
    static QList<QStringList> filas(const QString& sql, const QVariantList& valores = {})
    {
        QString conNombres;
        int n = 0;
        for (QChar c : sql)
            conNombres += c == QLatin1Char('?') ? QStringLiteral(":P%1").arg(n++) : QString(c);
        db::Query q(&bd());
        q.setSql(conNombres);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
        QList<QStringList> r;
        for (q.open(); !q.eof(); q.next()) {
            QStringList fila;
            for (int i = 0; i < q.fieldCount(); ++i)
                fila << q.field(i).asString().trimmed();
            r << fila;
        }
        q.close();
        return r;
    }
    static QString uno(const QString& sql, const QVariantList& valores = {})
    {
        const auto r = filas(sql, valores);
        return r.isEmpty() || r.first().isEmpty() ? QString() : r.first().first();
    }

    int articulo(const QString& codigo, const QString& tipserial = QStringLiteral("N"), double factor = 1,
                 const QString& grupo = QStringLiteral("01.01.01"))
    {
        QString grupmatid = uno(QStringLiteral("SELECT GRUPMATID FROM GRUPMAT WHERE CODIGO = ?"), {grupo});
        if (grupmatid.isEmpty())
            grupmatid = testsupport::insertar(QStringLiteral("GRUPMAT"), QStringLiteral("GRUPMATID"), {QStringLiteral("CODIGO")}, {grupo});
        const int id = testsupport::insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                                             {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("TIPSERIAL"),
                                              QStringLiteral("GRUPMATID"), QStringLiteral("FACTOR"), QStringLiteral("UNIDAD"),
                                              QStringLiteral("TIPOIVAID")},
                                             {codigo, QStringLiteral("ARTICULO ") + codigo, tipserial, grupmatid.toInt(), factor,
                                              QStringLiteral("UND"), 1})
                           .toInt();
        exec(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, PRECIO1, EXISTENC) VALUES (?, 1, 1000, 0)"), {id});
        return id;
    }
    int bodega(const QString& codigo, int sucid = 1, const QString& temporal = QStringLiteral("N"))
    {
        return testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                                     {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("SUCID"), QStringLiteral("BODTEMP")},
                                     {codigo, QStringLiteral("BODEGA ") + codigo, sucid, temporal})
            .toInt();
    }
    int documento(const QString& codcomp, const QString& numero, const QDate& fecha, bool asentado = false)
    {
        return testsupport::insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                                     {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"),
                                      QStringLiteral("NUMERO"), QStringLiteral("FECHA"), QStringLiteral("FECASENTAD"),
                                      QStringLiteral("PERIODO")},
                                     {1, codcomp, QStringLiteral("01"), numero, QDateTime(fecha, QTime(0, 0)),
                                      asentado ? QVariant(QDateTime(fecha, QTime(0, 0))) : QVariant(),
                                      QStringLiteral("%1").arg(fecha.month(), 2, 10, QLatin1Char('0'))})
            .toInt();
    }
    int linea(int kardexid, int matid, int bodid, double canmat, const QVariantMap& mas = {})
    {
        QStringList columnas = {QStringLiteral("KARDEXID"), QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("CANMAT"),
                                QStringLiteral("CANLISTA"), QStringLiteral("PRIORIDAD")};
        QVariantList valores = {kardexid, matid, bodid, canmat, canmat, QStringLiteral("1")};
        for (auto it = mas.begin(); it != mas.end(); ++it) {
            columnas << it.key();
            valores << it.value();
        }
        return testsupport::insertar(QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"), columnas, valores).toInt();
    }
};
