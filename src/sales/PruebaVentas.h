#pragma once

// Shared fixture of the sales module's tests: the module registered before the shared modules are
// made, the demo company connected, and small builders of items, warehouses and documents.

#include "sales/Sales.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalF.h"

#include "services/Clave.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

#include "support/ServicesFixture.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <utility>

class PruebaVentas : public ServicesFixture {
protected:
    void SetUp() override
    {
        sales::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        GlobalC().AnoFiscal = 2026;
        loginAs(QStringLiteral("ADMIN"));
    }
    void TearDown() override
    {
        sales::InstalarDialogoSupervisor(nullptr);
        sales::InstalarDialogosLotes(nullptr);
        ServicesFixture::TearDown();
    }

    static TGlobalF& f() { return GlobalF(); }
    static db::Database& bd() { return DatosC().BDActual; }

    static long long exec(const QString& sql, const QVariantList& valores = {}) { return bd().execute(sql, valores); }
    static QVariant uno(const QString& sql, const QVariantList& valores = {})
    {
        const QList<QStringList> r = filas(sql, valores);
        return r.isEmpty() || r.first().isEmpty() ? QVariant() : QVariant(r.first().first());
    }
    static QList<QStringList> filas(const QString& sql, const QVariantList& valores = {})
    {
        QString conNombres;
        int n = 0;
        for (QChar c : sql) {
            if (c == QLatin1Char('?'))
                conNombres += QStringLiteral(":P%1").arg(n++);
            else
                conNombres += c;
        }
        db::Query q(&bd());
        q.setSql(conNombres);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
        q.open();
        QList<QStringList> r;
        while (!q.eof()) {
            QStringList fila;
            for (int i = 0; i < q.fieldCount(); ++i)
                fila << q.field(i).asString();
            r << fila;
            q.next();
        }
        q.close();
        return r;
    }

    int grupo(const QString& codigo)
    {
        return testsupport::insertar(QStringLiteral("GRUPMAT"), QStringLiteral("GRUPMATID"), {QStringLiteral("CODIGO")},
                                     {codigo}).toInt();
    }
    int articulo(const QString& codigo, const QString& tipserial = QStringLiteral("N"), int grupmatid = 0)
    {
        if (grupmatid == 0) {
            if (grupoGeneral_ == 0)
                grupoGeneral_ = grupo(QStringLiteral("01"));
            grupmatid = grupoGeneral_;
        }
        const int id = testsupport::insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                                             {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("TIPSERIAL"),
                                              QStringLiteral("GRUPMATID")},
                                             {codigo, QStringLiteral("ARTICULO ") + codigo, tipserial, grupmatid})
                           .toInt();
        return id;
    }
    int bodega(const QString& codigo)
    {
        return testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                                     {QStringLiteral("CODIGO"), QStringLiteral("SUCID")}, {codigo, 1})
            .toInt();
    }
    // A document of the current branch; posted when `asentado`.
    int documento(const QString& codcomp, const QString& numero, const QDate& fecha, bool asentado = true,
                  const QString& prefijo = QStringLiteral("01"))
    {
        return testsupport::insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                                     {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"),
                                      QStringLiteral("NUMERO"), QStringLiteral("FECHA"), QStringLiteral("FECASENTAD"),
                                      QStringLiteral("PERIODO")},
                                     {1, codcomp, prefijo, numero, QDateTime(fecha, QTime(0, 0)),
                                      asentado ? QVariant(QDateTime(fecha, QTime(0, 0))) : QVariant(),
                                      QStringLiteral("%1").arg(fecha.month(), 2, 10, QLatin1Char('0'))})
            .toInt();
    }
    int linea(int kardexid, int matid, int bodid, double canmat, const QVariant& seriales = QVariant(),
              const QVariant& remisionid = QVariant())
    {
        const int id = testsupport::insertar(QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"),
                                             {QStringLiteral("KARDEXID"), QStringLiteral("MATID"), QStringLiteral("BODID"),
                                              QStringLiteral("CANMAT"), QStringLiteral("CANLISTA"), QStringLiteral("PRIORIDAD")},
                                             {kardexid, matid, bodid, canmat, canmat, 1})
                           .toInt();
        if (seriales.isValid() || remisionid.isValid())
            exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, REMISIONID) VALUES (?, ?, ?)"),
                 {id, seriales, remisionid});
        return id;
    }
    // SERIAL rows of an item as "warehouse code:serial=balance", sorted.
    QStringList saldos(int matid)
    {
        QStringList r;
        for (const QStringList& fila :
             filas(QStringLiteral("SELECT B.CODIGO, S.NROSERIAL, S.SALDO FROM SERIAL S LEFT JOIN BODEGA B ON B.BODID = S.BODID "
                                  "WHERE S.MATID = ? ORDER BY B.CODIGO, S.NROSERIAL"),
                   {matid}))
            r << fila[0] + QLatin1Char(':') + fila[1] + QLatin1Char('=') + QString::number(fila[2].toDouble());
        return r;
    }
    // A user of the company with that password and rights.
    int usuarioConClave(const QString& nombre, const QString& claveTexto, const QStringList& derechos = {})
    {
        const int id = addUser(nombre, QString(), derechos);
        const QString sal = clave::nuevaSal();
        exec(QStringLiteral("UPDATE USUARIOS SET CLAVE = ? WHERE USUID = ?"), {clave::verificador(sal, claveTexto), id});
        setSetting(QStringLiteral("NV") + QString::number(id), sal);
        return id;
    }

private:
    int grupoGeneral_ = 0;
};

// A scripted supervisor dialog: each sign-in attempt in turn; after the last it is left (cancelled).
class SupervisorGuionado : public sales::DialogoSupervisor {
public:
    struct Estado {
        std::deque<std::pair<QString, QString>> intentos;
        QStringList rechazos;  // what the check answered to each refused attempt
        QStringList titulos;   // caption and group of each showing
        int mostrado = 0;
    };
    explicit SupervisorGuionado(std::shared_ptr<Estado> estado) : estado_(std::move(estado)) {}
    QString Firmar(const QString& titulo, const QString& grupo,
                   const std::function<QString(const QString&, const QString&)>& verificar) override
    {
        ++estado_->mostrado;
        estado_->titulos << titulo + QLatin1Char('|') + grupo;
        while (!estado_->intentos.empty()) {
            const auto [usuario, claveTexto] = estado_->intentos.front();
            estado_->intentos.pop_front();
            const QString rechazo = verificar(usuario, claveTexto);
            if (rechazo.isEmpty())
                return usuario;
            estado_->rechazos << rechazo;
        }
        return QString();
    }

    static std::shared_ptr<Estado> instalar(std::deque<std::pair<QString, QString>> intentos)
    {
        auto estado = std::make_shared<Estado>();
        estado->intentos = std::move(intentos);
        sales::InstalarDialogoSupervisor([estado] { return std::make_unique<SupervisorGuionado>(estado); });
        return estado;
    }

private:
    std::shared_ptr<Estado> estado_;
};
