#pragma once

// Shared by the tests of the sales data module: the module registered before the shared modules
// are made, the demo company connected as ADMIN in the invoicing module, and small builders of
// fixture documents written straight into the tables.
#include "sales/Sales.h"
#include "sales/U_DatosF.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "support/FormaPrueba.h"
#include "support/ServicesFixture.h"

#include "db/Query.h"

#include <QDateTime>

class PruebaDatosF : public ServicesFixture {
protected:
    void SetUp() override
    {
        sales::registrar();
        ServicesFixture::SetUp();
        connectCompany();
        loginAs(QStringLiteral("ADMIN"));
        GlobalC().ModuloActivo = QStringLiteral("FACTURACION");
        GlobalC().PeriodoActual = QStringLiteral("03");
    }
    void TearDown() override
    {
        if (hasDatosF()) {
            TDatosF& f = DatosF();
            for (db::DataSet* ds : {&f.TDVentas, &f.TKardexCom, &f.TDVentasFP, &f.TDComprasFP, &f.TDDevVentasFP,
                                    &f.TDCompras, &f.TDDevVentas, &f.TVentas, &f.TCompras, &f.TDevVentas})
                ds->close();
        }
        ServicesFixture::TearDown();
    }

    static void cargar(const char* clave, const QString& texto, bool bandera = false, long long entero = 0)
    {
        TGlobalC::ValorCargado v;
        v.texto = texto;
        v.bandera = bandera || texto == QLatin1String("S");
        v.entero = entero ? entero : texto.toLongLong();
        v.decimal = texto.toDouble();
        GlobalC().FijarCargado(TGlobalC::Tenedor::Facturacion, QString::fromLatin1(clave), v);
    }

    // A KARDEX document; returns its KARDEXID.
    static QString documento(const QString& codcomp, const QString& prefijo, const QString& numero,
                             const QStringList& columnas = {}, const QVariantList& valores = {})
    {
        QStringList c = {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"),
                         QStringLiteral("NUMERO"), QStringLiteral("FECHA"), QStringLiteral("PERIODO"),
                         QStringLiteral("CENID"), QStringLiteral("AREADID")};
        QVariantList v = {1, codcomp, prefijo, numero, QDateTime(QDate(2024, 3, 15), QTime(0, 0)), QStringLiteral("03"),
                          1, 1};
        c += columnas;
        v += valores;
        return testsupport::insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"), c, v);
    }
    // A DEKARDEX line of the document; returns its DEKARDEXID.
    static QString linea(const QString& kardexid, const QStringList& columnas, const QVariantList& valores)
    {
        QStringList c = {QStringLiteral("KARDEXID")};
        QVariantList v = {kardexid.toLongLong()};
        c += columnas;
        v += valores;
        return testsupport::insertar(QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"), c, v);
    }
    static QString articulo(const QString& codigo, const QStringList& columnas = {}, const QVariantList& valores = {})
    {
        QStringList c = {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("UNIDAD"),
                         QStringLiteral("UNIMAY")};
        QVariantList v = {codigo, QStringLiteral("ARTICULO ") + codigo, QStringLiteral("UNIDAD"),
                          QStringLiteral("CAJA")};
        c += columnas;
        v += valores;
        return testsupport::insertar(QStringLiteral("MATERIAL"), QStringLiteral("MATID"), c, v);
    }
    static QString bodega(const QString& codigo)
    {
        return testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                                     {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                                     {codigo, QStringLiteral("BODEGA ") + codigo});
    }
    static QVariant kardex(const QString& kardexid, const QString& columna)
    {
        return testsupport::valor(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM KARDEX WHERE KARDEXID = :P0"),
                                  {kardexid.toLongLong()});
    }
    static bool existeLinea(const QString& dekardexid)
    {
        return testsupport::valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE DEKARDEXID = :P0"),
                                  {dekardexid.toLongLong()})
                   .toInt() == 1;
    }
    // Opens the sales invoice list on the invoices of the branch.
    static void abrirVentas()
    {
        db::DataSet& v = DatosF().TVentas;
        v.close();
        v.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE SUCID = 1 AND CODCOMP = 'FV' ORDER BY KARDEXID"));
        v.open();
        DatosF().TDVentas.open();
    }
};
