#include "sales/PruebaVentas.h"

#include "sales/U_DatosF.h"
#include "sales/U_VentasDescuentos.h"
#include "sales/U_VentasEntrada.h"
#include "sales/U_VentasFormasPago.h"
#include "sales/U_VentasReglas.h"
#include "sales/U_VentasTotales.h"

#include "support/AppFixture.h"

using dialogs::Kind;

namespace {

class VentasReglas : public PruebaVentas {
protected:
    int tercero(const QString& nit, const QVariantList& extra = {}, const QStringList& columnas = {})
    {
        QStringList c{QStringLiteral("NIT"), QStringLiteral("NOMBRE")};
        QVariantList v{nit, QStringLiteral("CLIENTE ") + nit};
        c << columnas;
        v << extra;
        return testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), c, v).toInt();
    }
    void sucursal(int matid, const QStringList& columnas, const QVariantList& valores)
    {
        QStringList c{QStringLiteral("MATID"), QStringLiteral("SUCID")};
        QVariantList v{matid, 1};
        c << columnas;
        v << valores;
        QStringList marcas;
        for (int i = 0; i < c.size(); ++i)
            marcas << QStringLiteral("?");
        exec(QStringLiteral("INSERT INTO MATERIALSUC (") + c.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                 marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
             v);
    }
    void regla(const QString& codigo, const QStringList& columnas, const QVariantList& valores)
    {
        QStringList c{QStringLiteral("CODIGO")};
        QVariantList v{codigo};
        c << columnas;
        v << valores;
        testsupport::insertar(QStringLiteral("DESCESP"), QStringLiteral("DESCESPID"), c, v);
    }
    ventas::ConsultaDescuento consulta(const QString& articulo, const QString& formaPago = QStringLiteral("CR"),
                                       QTime hora = QTime(10, 0))
    {
        ventas::ConsultaDescuento c;
        c.codArticulo = articulo;
        c.nitCliente = QStringLiteral("900");
        c.prefijo = QStringLiteral("01");
        c.fecha = QDate(2026, 3, 1);
        c.hora = hora;
        c.formaPago = formaPago;
        c.sucid = 1;
        return c;
    }
    testsupport::TestDialogs& dlg() { return dialogs(); }
};

} // namespace

TEST_F(VentasReglas, SpecialDiscountsCompoundAndCashCountsOnce)
{
    tercero(QStringLiteral("900"));
    articulo(QStringLiteral("A1"));
    // no rules at all: nothing found
    EXPECT_FALSE(ventas::CalDcto(consulta(QStringLiteral("A1"))).hallado);
    regla(QStringLiteral("01"), {QStringLiteral("DESCUENTO"), QStringLiteral("VALOR")}, {10.0, 900.0});
    regla(QStringLiteral("02"), {QStringLiteral("DESCUENTO"), QStringLiteral("CLIENTE")}, {5.0, QStringLiteral("900")});
    regla(QStringLiteral("03"), {QStringLiteral("DESCUENTO"), QStringLiteral("CLIENTE")}, {50.0, QStringLiteral("901")});
    regla(QStringLiteral("04"), {QStringLiteral("DESCUENTO"), QStringLiteral("HORAINI"), QStringLiteral("HORAFIN")},
          {20.0, QStringLiteral("08:00"), QStringLiteral("12:00")});
    regla(QStringLiteral("05"), {QStringLiteral("DPGCONTAD")}, {2.0});
    regla(QStringLiteral("06"), {QStringLiteral("DPGCONTAD"), QStringLiteral("ARTICULOINI"), QStringLiteral("ARTICULOFIN")},
          {2.0, QStringLiteral("A0"), QStringLiteral("A9")});
    struct Caso {
        const char* nombre;
        QString formaPago;
        QTime hora;
        double esperado;
    };
    const Caso casos[] = {
        {"10 and 5 compound to 14.5, the other customer's rule left out, 12:01 out of hours", QStringLiteral("CR"),
         QTime(12, 1), 14.5},
        {"within the hours the third rule joins", QStringLiteral("CR"), QTime(12, 0), 31.6},
        {"cash: the two rules of 2 % count once", QStringLiteral("CO"), QTime(13, 0), 16.21},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ventas::DescuentoEspecial r = ventas::CalDcto(consulta(QStringLiteral("A1"), c.formaPago, c.hora));
        EXPECT_TRUE(r.hallado);
        EXPECT_DOUBLE_EQ(r.descuento4, c.esperado);
        EXPECT_DOUBLE_EQ(r.precioDetal, 900);
    }
    EXPECT_DOUBLE_EQ(ventas::DescuentoCompuesto({10}, {2}), 11.8);
    EXPECT_DOUBLE_EQ(ventas::DescuentoCompuesto({10, 5}, {}), 14.5);
}

TEST_F(VentasReglas, MaximumDiscountAsksASupervisorAndIsAudited)
{
    const int a = articulo(QStringLiteral("A1"));
    sucursal(a, {QStringLiteral("DCTOMAX")}, {10.0});
    usuarioConClave(QStringLiteral("SUPER"), QStringLiteral("s1"), {QStringLiteral("XB4")});
    addUser(QStringLiteral("ANA"));
    loginAs(QStringLiteral("ANA"));
    auto estado = SupervisorGuionado::instalar({{QStringLiteral("SUPER"), QStringLiteral("s1")}});
    EXPECT_TRUE(ventas::ControlarDescuentoMaximo(1, 15, QStringLiteral("A1"), 1));
    EXPECT_EQ(dlg().texts(Kind::Warning),
              QStringList{QStringLiteral("Porcentaje del Descuento Supera el Máximo de Porcentaje Permitido, 10!!!")});
    EXPECT_EQ(estado->titulos,
              QStringList{QStringLiteral("Autorizar Descuento Menor al Minimo Permitido|Contraseña")});
    EXPECT_EQ(testsupport::auditorias(QStringLiteral("Autorización para Facturar con Descuento Menor")), 1);
    // refused: the field keeps the focus
    SupervisorGuionado::instalar({});
    EXPECT_FALSE(ventas::ControlarDescuentoMaximo(2, 11, QStringLiteral("A1"), 1));
    EXPECT_TRUE(ventas::ControlarDescuentoMaximo(1, 10, QStringLiteral("A1"), 1));
    // checked by the save rule instead
    setSetting(QStringLiteral("GCONTROLARMAXDCTO"), QStringLiteral("S"));
    EXPECT_TRUE(ventas::ControlarDescuentoMaximo(1, 50, QStringLiteral("A1"), 1));

    // maximum 0: any discount 1, but a positive discount 2 or 3 needs authorisation
    EXPECT_FALSE(ventas::ExcedeDescuentoMaximo(1, 30, 0.0));
    EXPECT_TRUE(ventas::ExcedeDescuentoMaximo(2, 1, 0.0));
    EXPECT_TRUE(ventas::ExcedeDescuentoMaximo(3, 1, 0.0));
    EXPECT_FALSE(ventas::ExcedeDescuentoMaximo(2, 1, std::nullopt));
    EXPECT_DOUBLE_EQ(ventas::DescuentoMinimoCliente(2, true, true, 5), 5);
    EXPECT_DOUBLE_EQ(ventas::DescuentoMinimoCliente(2, false, true, 5), 2);
}

TEST_F(VentasReglas, VatFreeDayDecisions)
{
    using ventas::DiaSinIva;
    struct Caso {
        const char* nombre;
        double tope, base, cantidad, vendidos, porciva;
        DiaSinIva esperado;
    };
    // UVT 40000, cap 3 UVT = 120000
    const Caso casos[] = {
        {"2 with 1 sold: exempt", 3, 100000, 2, 1, 19, DiaSinIva::Exento},
        {"3 with 1 sold: more than 3 that day", 3, 100000, 3, 1, 19, DiaSinIva::ExcedePorDia},
        {"4 with none sold: more than 3 on the line", 3, 100000, 4, 0, 19, DiaSinIva::ExcedePorItem},
        {"4 with 3 sold: nothing", 3, 100000, 4, 3, 19, DiaSinIva::NoAplica},
        {"over the cap at 0 %: the VAT comes back", 3, 120000, 1, 0, 0, DiaSinIva::SuperaTope},
        {"over the cap with VAT: nothing", 3, 120000, 1, 0, 19, DiaSinIva::NoAplica},
        {"no cap for the type", 0, 10, 1, 0, 0, DiaSinIva::SuperaTope},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(ventas::DecidirDiaSinIva({c.tope, 40000, c.base, c.cantidad, c.vendidos, c.porciva}), c.esperado);
    }
}

TEST_F(VentasReglas, VatFreeDayOnAnInvoiceLine)
{
    const QDate dia(2026, 6, 19);
    setSetting(QStringLiteral("GVALORUVT"), QStringLiteral("40000"));
    setSetting(QStringLiteral("GFECEXCENTOIVA"), QStringLiteral("19/06/2026"));
    exec(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, FACTELECTRONICA) VALUES ('FE', 'S')"));
    exec(QStringLiteral("INSERT INTO PREFIJO (CODPREFIJO, FACTELECTRONICA) VALUES ('PN', 'N')"));
    const int natural = tercero(QStringLiteral("800"), {QStringLiteral("N")}, {QStringLiteral("NATJURIDICA")});
    const int juridica = tercero(QStringLiteral("801"), {QStringLiteral("J")}, {QStringLiteral("NATJURIDICA")});
    const int tipo = testsupport::insertar(QStringLiteral("TIPOBIEN"), QStringLiteral("TIPOBIENID"),
                                           {QStringLiteral("CODIGO"), QStringLiteral("TOPEUVT")}, {QStringLiteral("V"), 3})
                         .toInt();
    const int iva = testsupport::insertar(QStringLiteral("TIPOIVA"), QStringLiteral("TIPOIVAID"),
                                          {QStringLiteral("PORCIVA")}, {19})
                        .toInt();
    const int a = articulo(QStringLiteral("ROPA"));
    exec(QStringLiteral("UPDATE MATERIAL SET TIPOBIENID = ?, TIPOIVAID = ? WHERE MATID = ?"), {tipo, iva, a});
    const int b = bodega(QStringLiteral("01"));
    // one unit already sold that day to the natural person
    const int previa = documento(QStringLiteral("FV"), QStringLiteral("1"), dia, true, QStringLiteral("FE"));
    exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ? WHERE KARDEXID = ?"), {natural, previa});
    const int l0 = linea(previa, a, b, 1);
    exec(QStringLiteral("UPDATE DEKARDEX SET PORCIVA = 0 WHERE DEKARDEXID = ?"), {l0});

    db::DataSet enc;
    enc.addField({QStringLiteral("KARDEXID"), db::FieldType::Integer});
    enc.addField({QStringLiteral("CLIENTE"), db::FieldType::Integer});
    enc.addField({QStringLiteral("FECHA"), db::FieldType::DateTime});
    enc.createDataSet();
    db::DataSet lin;
    for (const char* c : {"DEKARDEXID", "CANLISTA", "PRECIOBASE", "PORCIVA", "PRECIOLISTA"})
        lin.addField({QString::fromLatin1(c), QLatin1String(c) == QLatin1String("DEKARDEXID") ? db::FieldType::Integer
                                                                                             : db::FieldType::Float});
    lin.createDataSet();
    int numero = 100;
    auto probar = [&](const QString& prefijo, int cliente, const QDate& fecha, double cantidad, double base,
                      double porciva) {
        const int k = documento(QStringLiteral("FV"), QString::number(++numero), fecha, false, prefijo);
        exec(QStringLiteral("UPDATE KARDEX SET CLIENTE = ? WHERE KARDEXID = ?"), {cliente, k});
        enc.append();
        enc.field(QStringLiteral("KARDEXID")).setValue(k);
        enc.field(QStringLiteral("CLIENTE")).setValue(cliente);
        enc.field(QStringLiteral("FECHA")).setValue(QDateTime(fecha, QTime(0, 0)));
        enc.post();
        lin.append();
        lin.field(QStringLiteral("CANLISTA")).setValue(cantidad);
        lin.field(QStringLiteral("PRECIOBASE")).setValue(base);
        lin.field(QStringLiteral("PORCIVA")).setValue(porciva);
        lin.field(QStringLiteral("PRECIOLISTA")).setValue(base * 1.19);
        return ventas::ValidaExcencionIVA(lin, enc, QStringLiteral("ROPA"), true, dia, {});
    };
    EXPECT_TRUE(probar(QStringLiteral("FE"), natural, dia, 2, 100000, 19));
    EXPECT_DOUBLE_EQ(lin.field(QStringLiteral("PRECIOLISTA")).asFloat(), 100000);  // price mode: the VAT is out
    lin.cancel();
    EXPECT_FALSE(probar(QStringLiteral("FE"), natural, dia, 3, 100000, 19));
    EXPECT_EQ(dlg().texts(Kind::Warning).last(), QStringLiteral("Articulo Excento de IVA, Solo se Permiten 3 Articulos por Dia"));
    EXPECT_DOUBLE_EQ(lin.field(QStringLiteral("CANLISTA")).asFloat(), 0);
    lin.cancel();
    dlg().clear();
    EXPECT_FALSE(probar(QStringLiteral("FE"), juridica, dia, 1, 100000, 19));
    lin.cancel();
    EXPECT_FALSE(probar(QStringLiteral("PN"), natural, dia, 1, 100000, 19));
    lin.cancel();
    EXPECT_FALSE(probar(QStringLiteral("FE"), natural, dia.addDays(-1), 1, 100000, 19));
    lin.cancel();
    EXPECT_TRUE(dlg().texts(Kind::Warning).isEmpty());
    // at 0 % over the cap the item's rate comes back
    EXPECT_FALSE(probar(QStringLiteral("FE"), natural, dia, 1, 130000, 0));
    EXPECT_DOUBLE_EQ(lin.field(QStringLiteral("PORCIVA")).asFloat(), 19);
    EXPECT_TRUE(dlg().texts(Kind::Warning).last().startsWith(QStringLiteral("Articulo Supera el Tope UVT")));
    EXPECT_TRUE(dlg().texts(Kind::Warning).last().endsWith(QStringLiteral("Tope =120000")));
    lin.cancel();
    // without a UVT value there is no exemption
    setSetting(QStringLiteral("GVALORUVT"), QStringLiteral("0"));
    EXPECT_FALSE(probar(QStringLiteral("FE"), natural, dia, 1, 100000, 19));
    EXPECT_TRUE(dlg().texts(Kind::Warning).last().startsWith(QStringLiteral("Se Debe Parametrizar Valor UVT")));
}

TEST_F(VentasReglas, AiuLineFromTheServiceBases)
{
    EXPECT_DOUBLE_EQ(ventas::CalcularAIU(2500, 10, true, false, 0).valor, 250);
    EXPECT_DOUBLE_EQ(ventas::CalcularAIU(2500, 10, true, false, 0).ajuste, -250);
    EXPECT_DOUBLE_EQ(ventas::CalcularAIU(2555, 10, false, true, -1).valor, 260);
    EXPECT_DOUBLE_EQ(ventas::CalcularAIU(2555, 10, false, true, -1).ajuste, 0);

    setSetting(QStringLiteral("GMANAIU"), QStringLiteral("S"));
    setSetting(QStringLiteral("GARTICULOAIU"), QStringLiteral("AIU"));
    setSetting(QStringLiteral("GSUMAIUBASE"), QStringLiteral("N"));
    const int servicios = grupo(QStringLiteral("00.01"));
    const int s1 = articulo(QStringLiteral("S1"), QStringLiteral("N"), servicios);
    const int p1 = articulo(QStringLiteral("P1"));
    articulo(QStringLiteral("AIU"), QStringLiteral("N"), servicios);
    const int b = bodega(QStringLiteral("01"));
    const int k = documento(QStringLiteral("FV"), QStringLiteral("7"), QDate(2026, 3, 1), false);
    exec(QStringLiteral("UPDATE KARDEX SET PORCUTIAIU = 10 WHERE KARDEXID = ?"), {k});
    for (auto [m, base, cant] : {std::tuple{s1, 1000.0, 2.0}, std::tuple{s1, 500.0, 1.0}, std::tuple{p1, 9000.0, 1.0}}) {
        const int l = linea(k, m, b, cant);
        exec(QStringLiteral("UPDATE DEKARDEX SET PRECIOBASE = ? WHERE DEKARDEXID = ?"), {base, l});
    }
    ASSERT_TRUE(ventas::InsertarArticuloAIU(k));
    ASSERT_TRUE(ventas::InsertarArticuloAIU(k));  // rewritten in place
    const QList<QStringList> r = filas(QStringLiteral("SELECT D.PRECIOLISTA, D.DAJUSTEBASE, D.CANLISTA FROM DEKARDEX D JOIN "
                                                      "MATERIAL M ON M.MATID = D.MATID WHERE D.KARDEXID = ? AND M.CODIGO = 'AIU'"),
                                       {k});
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0][0].toDouble(), 250);
    EXPECT_DOUBLE_EQ(r[0][1].toDouble(), -250);
    exec(QStringLiteral("UPDATE KARDEX SET FECASENTAD = CURRENT_TIMESTAMP WHERE KARDEXID = ?"), {k});
    EXPECT_FALSE(ventas::InsertarArticuloAIU(k));
    EXPECT_EQ(dlg().texts(Kind::Information).last(), QStringLiteral("Venta asentada, no se puede modificar"));
}

TEST_F(VentasReglas, PaymentFormProposals)
{
    const int cliente = tercero(QStringLiteral("CIA-C"));
    const int otro = tercero(QStringLiteral("CIA-O"));
    const int concepto = testsupport::insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"),
                                               {QStringLiteral("CODIGO")}, {QStringLiteral("IA01")})
                             .toInt();
    const int banco = testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"), {QStringLiteral("CODIGO")},
                                            {QStringLiteral("BIA01")})
                          .toInt();
    auto recibo = [&](int terid, const QDate& fecha, bool asentado, double anticipo, double aplicado) {
        const int r = testsupport::insertar(QStringLiteral("RECIBO"), QStringLiteral("RECIBOID"),
                                            {QStringLiteral("TERID"), QStringLiteral("FECHA"), QStringLiteral("FECASENT")},
                                            {terid, QDateTime(fecha, QTime(9, 0)),
                                             asentado ? QVariant(QDateTime(fecha, QTime(9, 0))) : QVariant()})
                          .toInt();
        if (anticipo)
            exec(QStringLiteral("INSERT INTO DERECIBO (RECIBOID, CONCID, VALOR) VALUES (?, ?, ?)"), {r, concepto, anticipo});
        if (aplicado)
            exec(QStringLiteral("INSERT INTO DERECIFP (RECIBOID, BCOID, VALOR) VALUES (?, ?, ?)"), {r, banco, aplicado});
    };
    const QDate fecha(2026, 3, 10);
    recibo(cliente, QDate(2026, 3, 1), true, 500000, 0);
    recibo(cliente, QDate(2026, 3, 5), true, 0, 200000);
    recibo(cliente, QDate(2026, 3, 10), true, 100000, 0);   // the invoice date counts
    recibo(cliente, QDate(2026, 3, 11), true, 900000, 0);   // later: left out
    recibo(cliente, QDate(2026, 3, 2), false, 900000, 0);   // not posted
    recibo(otro, QDate(2026, 3, 2), true, 900000, 0);       // another customer
    EXPECT_DOUBLE_EQ(ventas::SaldoAnticipos(cliente, QStringLiteral("01"), fecha), 400000);

    // advances of the orders the invoice's lines come from, each order counted once
    auto kardex = [&](const QString& codcomp, const QString& numero, double anticipo) {
        return testsupport::insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                                     {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"),
                                      QStringLiteral("NUMERO"), QStringLiteral("FECHA"), QStringLiteral("ANTICIPO")},
                                     {1, codcomp, QStringLiteral("01"), numero, QDateTime(fecha, QTime(0, 0)), anticipo})
            .toLongLong();
    };
    auto lineaDe = [&](long long kardexid) {
        return testsupport::insertar(QStringLiteral("DEKARDEX"), QStringLiteral("DEKARDEXID"), {QStringLiteral("KARDEXID")},
                                     {kardexid})
            .toLongLong();
    };
    const long long pedido = kardex(QStringLiteral("PV"), QStringLiteral("1"), 150000);
    const long long otroPedido = kardex(QStringLiteral("PV"), QStringLiteral("2"), 90000);
    const long long lineaPedido = lineaDe(pedido);
    lineaDe(otroPedido);
    const long long factura = kardex(QStringLiteral("FV"), QStringLiteral("1"), 0);
    EXPECT_DOUBLE_EQ(ventas::AnticiposPedidos(factura), 0);
    for (int i = 0; i < 2; ++i)  // two lines of the same order
        exec(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, PEDIDOID) VALUES (?, ?)"), {lineaDe(factura), lineaPedido});
    EXPECT_DOUBLE_EQ(ventas::AnticiposPedidos(factura), 150000);

    // ledger balance on the bank's account
    const int cuenta = testsupport::insertar(QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                             {QStringLiteral("CODIGO")}, {QStringLiteral("11059999")})
                           .toInt();
    const int caja = testsupport::insertar(QStringLiteral("BANCO"), QStringLiteral("BCOID"),
                                           {QStringLiteral("CODIGO"), QStringLiteral("PUCID")}, {QStringLiteral("CJ"), cuenta})
                         .toInt();
    const int movi = testsupport::insertar(QStringLiteral("MOVI"), QStringLiteral("MOVID"),
                                           {QStringLiteral("SUCID"), QStringLiteral("CODCOMP"), QStringLiteral("CODPREFIJO"),
                                            QStringLiteral("NUMERO"), QStringLiteral("FECASENT")},
                                           {1, QStringLiteral("CC"), QStringLiteral("01"), QStringLiteral("1"),
                                            QDateTime(fecha, QTime(0, 0))})
                         .toInt();
    exec(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, TERID, VALORTRA) VALUES (?, ?, 'C', ?, 80000)"),
         {movi, cuenta, cliente});
    exec(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, TIPOCD, TERID, VALORTRA) VALUES (?, ?, 'D', ?, 30000)"),
         {movi, cuenta, cliente});
    const std::optional<double> saldo = ventas::SaldoContable(caja, cliente);
    ASSERT_TRUE(saldo.has_value());
    EXPECT_DOUBLE_EQ(*saldo, 50000);
    EXPECT_FALSE(ventas::SaldoContable(banco, cliente).has_value());
    EXPECT_DOUBLE_EQ(ventas::PropuestaSaldoContable(100000, 20000, saldo), 50000);
    EXPECT_DOUBLE_EQ(ventas::PropuestaSaldoContable(100000, 70000, saldo), 30000);
    EXPECT_DOUBLE_EQ(ventas::PropuestaSaldoContable(100000, 100000, saldo), 0);
    EXPECT_DOUBLE_EQ(ventas::PropuestaSaldoContable(100000, 0, std::nullopt), 0);

    // a card payment carries its share of the VAT
    EXPECT_DOUBLE_EQ(*ventas::IvaTarjeta(119000, 19000, 119000), 19000);
    EXPECT_FALSE(ventas::IvaTarjeta(119000, 19000, 0).has_value());
    EXPECT_EQ(ventas::Miles(119000 - 19000), QStringLiteral("100,000.00"));
    // a foreign-currency payment: 400000 at 4000 is 100.00
    EXPECT_EQ(ventas::Miles(ventas::RedondearFP(400000 / 4000.0)), QStringLiteral("100.00"));
    EXPECT_EQ(ventas::VencimientoCredito(QDate(2026, 1, 10), 30), QDate(2026, 2, 9));
}

TEST_F(VentasReglas, PaymentFormLineRefusals)
{
    const int k = documento(QStringLiteral("FV"), QStringLiteral("9"), QDate(2026, 3, 1), false);
    exec(QStringLiteral("UPDATE KARDEX SET USUARIO = 'ANA', PERIODO = '03' WHERE KARDEXID = ?"), {k});
    if (uno(QStringLiteral("SELECT COUNT(*) FROM OPERACION WHERE CODIGO = '642'")).toInt() == 0)
        exec(QStringLiteral("INSERT INTO OPERACION (CODIGO, DESCRIPCION) VALUES ('642', 'Formas de pago de facturas')"));
    usuarioConClave(QStringLiteral("LUIS"), QStringLiteral("l1"), {QStringLiteral("642")});
    loginAs(QStringLiteral("LUIS"));
    EXPECT_EQ(ventas::RechazoAccionFormaPago('I', k), QString());
    setSetting(QStringLiteral("GBLOQDOCXUSUARIO"), QStringLiteral("S"));
    bool info = false;
    EXPECT_EQ(ventas::RechazoAccionFormaPago('E', k, &info), QStringLiteral("Factura no corresponde al usuario."));
    EXPECT_TRUE(info);
    exec(QStringLiteral("UPDATE KARDEX SET FECASENTAD = CURRENT_TIMESTAMP WHERE KARDEXID = ?"), {k});
    EXPECT_EQ(ventas::RechazoAccionFormaPago('I', k), QStringLiteral("Factura asentada. No se pueden insertar Formas de Pago"));
    EXPECT_EQ(ventas::RechazoAccionFormaPago('D', k), QStringLiteral("Factura asentada. No puede eliminar la Forma de Pago."));
    addUser(QStringLiteral("PEPE"));
    loginAs(QStringLiteral("PEPE"));
    EXPECT_EQ(ventas::RechazoAccionFormaPago('I', k), QStringLiteral("-"));  // no right 642: its own message
}

TEST_F(VentasReglas, LineEntryItemsScalesAndStock)
{
    // unknown code: no refusal here, the save rule refuses the line
    EXPECT_FALSE(ventas::BuscarArticuloVenta(QStringLiteral("NOEXISTE")).encontrado);
    EXPECT_TRUE(ventas::RechazoArticulo(ventas::ArticuloVenta{}, QDate(2026, 3, 1), true, false).isEmpty());

    const int noFacturable = grupo(QStringLiteral("09"));
    exec(QStringLiteral("UPDATE GRUPMAT SET INAFACT = 'S' WHERE GRUPMATID = ?"), {noFacturable});
    const int a = articulo(QStringLiteral("A1"));
    exec(QStringLiteral("UPDATE MATERIAL SET TIPMAT = 'PT', CODBARRA = '7701' WHERE MATID = ?"), {a});
    const int x = articulo(QStringLiteral("X1"), QStringLiteral("N"), noFacturable);
    exec(QStringLiteral("UPDATE MATERIAL SET TIPMAT = 'PT' WHERE MATID = ?"), {x});
    const int mp = articulo(QStringLiteral("MP1"));
    exec(QStringLiteral("UPDATE MATERIAL SET TIPMAT = 'MP', FECHAREGSAN = '2026-02-01' WHERE MATID = ?"), {mp});

    EXPECT_EQ(ventas::BuscarArticuloVenta(QStringLiteral("7701")).codigo, QStringLiteral("A1"));
    bool vaciar = false;
    EXPECT_TRUE(ventas::RechazoArticulo(ventas::BuscarArticuloVenta(QStringLiteral("X1")), QDate(2026, 3, 1), false, false,
                                        &vaciar)
                    .startsWith(QStringLiteral("El Articulo pertenece a un grupo")));
    EXPECT_TRUE(vaciar);
    const ventas::ArticuloVenta m = ventas::BuscarArticuloVenta(QStringLiteral("MP1"));
    EXPECT_EQ(ventas::RechazoArticulo(m, QDate(2026, 3, 1), true, true),
              QStringLiteral("Registro Sanitario del Articulo MP1 Vencido!"));
    EXPECT_TRUE(ventas::RechazoArticulo(m, QDate(2026, 3, 1), false, true).isEmpty());
    EXPECT_EQ(ventas::RechazoArticulo(m, QDate(2026, 3, 1), false, false),
              QStringLiteral("El Articulo no es un Producto Terminado O Producto Proceso. No se puede Facturar."));

    // VAT rate: export gives 0; an edited line keeps its rate for the same item
    ventas::EstadoIvaLinea e;
    EXPECT_DOUBLE_EQ(ventas::PorcIvaLinea(e, 19.0), 19);
    e.exportacion = true;
    EXPECT_DOUBLE_EQ(ventas::PorcIvaLinea(e, 19.0), 0);
    e = {};
    e.insertando = false;
    e.porcivaVacio = false;
    e.porcivaActual = 5;
    e.codigoTecleado = QStringLiteral("A1 ");
    e.codigoPreciado = QStringLiteral("A1");
    EXPECT_DOUBLE_EQ(ventas::PorcIvaLinea(e, 19.0), 5);
    EXPECT_EQ(ventas::ListaPreciosLinea(QString(), QStringLiteral("1")), QStringLiteral("2"));
    EXPECT_EQ(ventas::ListaPreciosLinea(QStringLiteral(" 4"), QStringLiteral("1")), QStringLiteral("4"));

    // two scales with one minimum: the later one wins
    sucursal(a, {QStringLiteral("ESCALAMIN1"), QStringLiteral("PRECIO1"), QStringLiteral("DESCUENTO1"),
                 QStringLiteral("ESCALAMIN2"), QStringLiteral("PRECIO2"), QStringLiteral("DESCUENTO2"),
                 QStringLiteral("ESCALAMIN3"), QStringLiteral("PRECIO3"), QStringLiteral("PRECIOM3")},
             {10.0, 900.0, 1.0, 10.0, 850.0, 2.0, 50.0, 800.0, 9000.0});
    const ventas::Escalas esc = ventas::LeerEscalas(a, 1);
    EXPECT_FALSE(ventas::PrecioPorEscala(esc, 9, false).has_value());
    EXPECT_DOUBLE_EQ(ventas::PrecioPorEscala(esc, 10, false)->precio, 850);
    EXPECT_DOUBLE_EQ(ventas::PrecioPorEscala(esc, 10, false)->descuento, 2);
    EXPECT_DOUBLE_EQ(ventas::PrecioPorEscala(esc, 60, true)->precio, 9000);
    EXPECT_DOUBLE_EQ(ventas::PrecioListaUnidad(a, 1, QStringLiteral("3"), true)->precio, 9000);
    EXPECT_FALSE(ventas::PrecioListaUnidad(a, 1, QStringLiteral("LOTE"), false).has_value());
    EXPECT_DOUBLE_EQ(ventas::PrecioListaNumero(QStringLiteral("A1"), 1, 2, false)->precio, 850);

    // stock: 5 in warehouse 01 and 10 in 02; a posted sale takes 2 from 01
    const int b1 = bodega(QStringLiteral("01"));
    const int b2 = bodega(QStringLiteral("02"));
    linea(documento(QStringLiteral("NI"), QStringLiteral("1"), QDate(2026, 1, 2)), a, b1, 5);
    linea(documento(QStringLiteral("NI"), QStringLiteral("2"), QDate(2026, 1, 2)), a, b2, 10);
    linea(documento(QStringLiteral("FV"), QStringLiteral("3"), QDate(2026, 1, 3)), a, b1, 2);
    linea(documento(QStringLiteral("FV"), QStringLiteral("4"), QDate(2026, 1, 3), false), a, b1, 3);  // not posted
    EXPECT_DOUBLE_EQ(ventas::ExistenciaFecha(a, b1, 1, 2026, QDate(2026, 3, 1)), 3);
    const QStringList lista{QStringLiteral("ZZ"), QStringLiteral("01"), QStringLiteral("02")};
    EXPECT_EQ(ventas::BodegaConExistencia(a, QStringLiteral("01"), lista, 3.0004, 1, 2026, QDate(2026, 3, 1)),
              QStringLiteral("01"));
    EXPECT_EQ(ventas::BodegaConExistencia(a, QStringLiteral("01"), lista, 4, 1, 2026, QDate(2026, 3, 1)),
              QStringLiteral("02"));
    EXPECT_EQ(ventas::BodegaConExistencia(a, QStringLiteral("01"), lista, 11, 1, 2026, QDate(2026, 3, 1)), QString());
}
