#pragma once

// Fixtures of the posting tests of sales documents: a company integrated with accounting, a
// customer, a bank; for remissions, returns and orders also items of their own accounting group with
// stock, and snapshots of every table a posting writes.

#include "sales/PruebaVentas.h"

#include "support/TemplateDb.h"

#include "db/Query.h"
#include "dialogs/Warnings.h"

// A company integrated with accounting in period "03" of 2026: the customer's receivable account,
// a customer with his own, a cash bank, warehouse B1.
class PruebaVentaIntegrada : public PruebaVentas {
protected:
    void SetUp() override
    {
        PruebaVentas::SetUp();
        TGlobalC& g = GlobalC();
        g.SucursalActual = 1;
        g.PeriodoActual = QStringLiteral("03");
        g.BloqueoContabilidad = QStringLiteral("00");
        g.FechaTerminal = [] { return QDate(2026, 3, 10); };
        setSetting(QStringLiteral("GFACINTEGRAR"), QStringLiteral("S"));
        setSetting(QStringLiteral("GCTACLI"), QString::number(cuenta(QStringLiteral("1305.95"))));
        b1 = bodega(QStringLiteral("B1"));
        cliente = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                        {QStringLiteral("NIT"), QStringLiteral("NOMBRE"), QStringLiteral("CTACLI")},
                                        {QStringLiteral("800100"), QStringLiteral("CLIENTE UNO"), cuenta(QStringLiteral("1305.05"))})
                      .toInt();
        banco = testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"),
                                      {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("PUCID")},
                                      {QStringLiteral("01"), QStringLiteral("CAJA"), cuenta(QStringLiteral("1105.05"))})
                    .toInt();
    }
    // The account's id, created when missing.
    int cuenta(const QString& codigo)
    {
        const QVariant id = uno(QStringLiteral("SELECT PUCID FROM PLANCUENTAS WHERE CODIGO = ?"), {codigo});
        if (id.isValid())
            return id.toInt();
        return testsupport::insertar(QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                     {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("MANEJATERC"),
                                      QStringLiteral("TIPOC"), QStringLiteral("INACTIVA")},
                                     {codigo, codigo, QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("N")})
            .toInt();
    }

    int b1 = 0, cliente = 0, banco = 0;
};

class PruebaDocumentosVenta : public PruebaVentaIntegrada {
protected:
    void TearDown() override
    {
        TGlobalC::MotoresAsentamiento& m = GlobalC().Motores;
        m.AsentarNotaInv = nullptr;
        m.AsentarReciboCaja = nullptr;
        PruebaVentas::TearDown();
    }
    // An item of its own accounting group with the remission accounts; `grupmat` "00." for combos.
    int item(const QString& codigo, const QString& grupmat = QString())
    {
        const int gc = testsupport::insertar(QStringLiteral("GCMAT"), QStringLiteral("GCMATID"),
                                             {QStringLiteral("CODIGO"), QStringLiteral("REMVTADB"), QStringLiteral("REMVTACR"),
                                              QStringLiteral("REMCOMDB"), QStringLiteral("REMCOMCR")},
                                             {QStringLiteral("G") + codigo, cuenta(QStringLiteral("1435.01")),
                                              cuenta(QStringLiteral("1435.02")), cuenta(QStringLiteral("1435.03")),
                                              cuenta(QStringLiteral("1435.04"))})
                           .toInt();
        const int m = grupmat.isEmpty() ? articulo(codigo) : articulo(codigo, QStringLiteral("N"), grupo(grupmat));
        exec(QStringLiteral("UPDATE MATERIAL SET GCMATID = ? WHERE MATID = ?"), {gc, m});
        return m;
    }
    // Stock bought on the 1st of March at 10 a unit.
    void existencia(int matid, double cantidad)
    {
        const int fc = documento(QStringLiteral("FC"), QString::number(++numero_), QDate(2026, 3, 1), false);
        const int d = linea(fc, matid, b1, cantidad);
        exec(QStringLiteral("UPDATE DEKARDEX SET PRIORIDAD = NULL, PARCOSTO = ? WHERE DEKARDEXID = ?"), {cantidad * 10, d});
        ASSERT_EQ(f().AsentarKardex(QString::number(fc), true, false), TGlobalF::ResultadoKardex::Hecho);
    }
    // An unposted document of the customer.
    int doc(const QString& codcomp, const QString& formapago = QStringLiteral("CR"), const QDate& fecha = QDate(2026, 3, 5))
    {
        const int k = documento(codcomp, QString::number(++numero_), fecha, false);
        exec(QStringLiteral("UPDATE KARDEX SET FORMAPAGO = ?, CLIENTE = ?, BCOID = ? WHERE KARDEXID = ?"), {formapago, cliente, banco, k});
        return k;
    }
    // A line priced by its list price, as the recalculation before posting reads it.
    int lin(int k, int matid, double cantidad, double precio = 0)
    {
        const int d = linea(k, matid, b1, cantidad);
        exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOLISTA = ?, PRECIOBASE = ?, PRECIOVTA = ?, PARCVTA = ? WHERE DEKARDEXID = ?"),
             {precio, precio, precio, precio * cantidad, d});
        return d;
    }
    QString numero(int k) { return uno(QStringLiteral("SELECT CODPREFIJO || NUMERO FROM KARDEX WHERE KARDEXID = ?"), {k}).toString(); }
    double existenciaSuc(int matid)
    {
        return uno(QStringLiteral("SELECT EXISTENC FROM MATERIALSUC WHERE MATID = ? AND SUCID = 1"), {matid}).toDouble();
    }
    // Every row of the tables a posting writes, to compare before and after a refused one.
    QStringList foto()
    {
        QStringList r;
        for (const QString& t : {QStringLiteral("KARDEX"), QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXSELF"), QStringLiteral("MOVI"),
                                 QStringLiteral("DEMOVI"), QStringLiteral("DOCUMENTO"), QStringLiteral("DEDOCUM"), QStringLiteral("RECIBO"),
                                 QStringLiteral("DERECIBO"), QStringLiteral("DERECIFP"), QStringLiteral("SALMATERIAL"), QStringLiteral("MATERIALSUC")})
            for (const QStringList& fila : filas(QStringLiteral("SELECT * FROM ") + t))
                r << t + QLatin1Char(':') + fila.join(QLatin1Char('|'));
        return r;
    }
    // A database fault raised by any write to the table while `activo`.
    void fallarEn(const QString& tabla)
    {
        exec(QStringLiteral("CREATE EXCEPTION E_PRUEBA_") + tabla + QStringLiteral(" 'falla de prueba en ") + tabla + QLatin1Char('\''));
        exec(QStringLiteral("CREATE TRIGGER T_PRUEBA_") + tabla + QStringLiteral(" FOR ") + tabla
             + QStringLiteral(" ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 99 AS BEGIN "
                              "IF (RDB$GET_CONTEXT('USER_SESSION', 'FALLAR') = '")
             + tabla + QStringLiteral("') THEN EXCEPTION E_PRUEBA_") + tabla + QStringLiteral("; END"));
    }
    void activarFalla(const QString& tabla)
    {
        exec(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'FALLAR', ?) FROM RDB$DATABASE"),
             {tabla.isEmpty() ? QVariant() : QVariant(tabla)});
    }
    static int auditoria(const QString& texto)
    {
        db::Query q(&DatosC().BDLog);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM LogAudi WHERE DOCUMENTO CONTAINING :T"));
        q.setParam(QStringLiteral("T"), texto);
        q.open();
        const int n = q.field(0).asInteger();
        q.close();
        return n;
    }
    static QString lineas() { return dialogs::warnings().lines().join(QLatin1Char('\n')); }

private:
    int numero_ = 0;
};
