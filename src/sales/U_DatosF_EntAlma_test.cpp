#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class EntAlma : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        db::DataSet& ds = DatosF().TEntAlma;
        ds.setCommandText(DatosF().ConsultaEntAlma());
        ds.open();
        DatosF().TDEntAlma.open();
        forma.cajas[QStringLiteral("EdProveedor")] = QStringLiteral("900123456");
    }
    void TearDown() override
    {
        if (hasDatosF()) {
            DatosF().TDEntAlma.close();
            DatosF().TEntAlma.close();
        }
        PruebaDatosF::TearDown();
    }
    // A new entry typed with that number and date; true when it was written.
    bool nueva(const QString& numero, const QDate& fecha)
    {
        db::DataSet& ds = DatosF().TEntAlma;
        ds.append();
        ds.field(QStringLiteral("NUMERO")).setValue(numero);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(fecha, QTime(0, 0)));
        EXPECT_THROW(ds.post(), db::Abort);
        GlobalC().NoEditar = false;
        const bool escrita =
            valor(QStringLiteral("SELECT COUNT(*) FROM ENTALMA WHERE NUMERO = :P0"), {numero}).toInt() == 1;
        if (ds.state() != db::DataSetState::Browse)
            ds.cancel();
        return escrita;
    }
    // A new line of the current entry; true when it was written.
    bool nuevaLinea(double cantidad)
    {
        db::DataSet& d = DatosF().TDEntAlma;
        const int antes = d.recordCount();
        d.append();
        d.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
        d.field(QStringLiteral("CANTIDAD")).setValue(cantidad);
        EXPECT_THROW(d.post(), db::Abort);
        if (d.state() != db::DataSetState::Browse)
            d.cancel();
        return d.recordCount() == antes + 1;
    }
    FormaPrueba forma{QStringLiteral("TEntAlmacen")};
};

TEST_F(EntAlma, DatesFollowTheListsPeriodAndTheFiscalYear)
{
    const struct {
        const char* caso;
        int lista;  // cboxPeriodo: 0 every period, 1 the current one
        const char* periodo;
        QDate fecha;
        const char* rechazo;
    } casos[] = {
        {"apertura en enero", 1, "00", QDate(2024, 1, 20), nullptr},
        {"apertura en febrero", 1, "00", QDate(2024, 2, 20), "Fecha no Corresponde al Periodo Actual"},
        {"cierre en diciembre", 1, "13", QDate(2024, 12, 20), nullptr},
        {"cierre en noviembre", 1, "13", QDate(2024, 11, 20), "Fecha no Corresponde al Periodo Actual"},
        {"todos los periodos", 0, "03", QDate(2024, 8, 20), nullptr},
        {"otro año en todos", 0, "03", QDate(2023, 3, 20), "Fecha no Corresponde al Año Fiscal de la Empresa"},
        {"otro año en apertura", 1, "00", QDate(2023, 1, 20), "Fecha no Corresponde al Año Fiscal de la Empresa"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        forma.combos[QStringLiteral("cboxPeriodo")] = c.lista;
        GlobalC().PeriodoActual = QString::fromLatin1(c.periodo);
        const QString numero = QStringLiteral("E%1").arg(++n);
        EXPECT_EQ(nueva(numero, c.fecha), c.rechazo == nullptr);
        if (c.rechazo) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
            EXPECT_EQ(forma.focos.last(), QStringLiteral("DBFecha"));
        } else {
            EXPECT_EQ(valor(QStringLiteral("SELECT PERIODO FROM ENTALMA WHERE NUMERO = :P0"), {numero}).toString(),
                      QStringLiteral("%1").arg(c.fecha.month(), 2, 10, QLatin1Char('0')));
        }
    }
}

TEST_F(EntAlma, HeaderRefusals)
{
    forma.cajas[QStringLiteral("EdProveedor")] = QStringLiteral("NADIE");
    EXPECT_FALSE(nueva(QStringLiteral("E1"), QDate(2024, 3, 2)));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Tercero NO Existe")));
    forma.cajas[QStringLiteral("EdProveedor")].clear();
    dialogs().clear();
    EXPECT_FALSE(nueva(QStringLiteral("E1"), QDate(2024, 3, 2)));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar un Proveedor a la Entrada de Almacén")));
    dialogs().clear();
    EXPECT_FALSE(nueva(QString(), QDate(2024, 3, 2)));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar un Número a la Entrada de Almacén")));
}

// An entry made, lined, edited and deleted through its datasets, with its audit lines.
TEST_F(EntAlma, AnEntryIsCreatedEditedAndDeletedWithItsLines)
{
    articulo(QStringLiteral("EA1"));
    articulo(QStringLiteral("EA2"));
    bodega(QStringLiteral("BE"));
    ASSERT_TRUE(nueva(QStringLiteral("E100"), QDate(2024, 3, 2)));
    db::DataSet& ds = DatosF().TEntAlma;
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Entrada de Almacén No. E100")), 1);
    EXPECT_EQ(ds.field(QStringLiteral("NUMERO")).asString(), QStringLiteral("E100"));
    EXPECT_EQ(ds.field(QStringLiteral("NIT")).asString(), QStringLiteral("900123456"));
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("ActualizaLookup")));
    const QString id = ds.field(QStringLiteral("ENTALMAID")).asString();

    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("EA1");
    forma.cajas[QStringLiteral("EdBodega")] = QStringLiteral("BE");
    EXPECT_FALSE(nuevaLinea(0));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar la Cantidad del artículo")));
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("NOHAY");
    dialogs().clear();
    EXPECT_FALSE(nuevaLinea(2));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("El Artículo No. NOHAY no existe")));
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("EA1");
    EXPECT_TRUE(nuevaLinea(-5));
    EXPECT_EQ(auditorias(QStringLiteral("Insertar Artículo en Entrada de Almacén No. E100")), 1);

    // Changing the quantity keeps the order number; changing the item drops it.
    db::DataSet& d = DatosF().TDEntAlma;
    const QString linea = d.field(QStringLiteral("DENTALMAID")).asString();
    DatosC().BDActual.execute(QStringLiteral("UPDATE DENTALMA SET NUMPEDIDO = 'PC01 7' WHERE DENTALMAID = ?"),
                              {linea.toLongLong()});
    d.refresh();
    d.edit();
    d.field(QStringLiteral("CANTIDAD")).setValue(4.0);
    d.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMPEDIDO FROM DENTALMA WHERE DENTALMAID = :P0"), {linea.toLongLong()}).toString(),
              QStringLiteral("PC01 7"));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Artículo en Entrada de Almacén No.E100")), 1);
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("EA2");
    d.edit();
    d.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(NUMPEDIDO, '') FROM DENTALMA WHERE DENTALMAID = :P0"),
                    {linea.toLongLong()}).toString(),
              QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT CANTIDAD FROM DENTALMA WHERE DENTALMAID = :P0"), {linea.toLongLong()}).toDouble(), 4);

    // The header edited and written back; the first edit after the insert was swallowed.
    ds.edit();
    ds.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("llegó incompleto"));
    ds.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERV FROM ENTALMA WHERE ENTALMAID = :P0"), {id.toLongLong()}).toString(),
              QStringLiteral("llegó incompleto"));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Entrada de Almacén No. E100")), 1);

    // A line deleted, then the entry with the rest of its lines.
    EXPECT_TRUE(nuevaLinea(1));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Artículo de Entrada de Almacén"));
    d.remove();
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Artículo en Entrada de Almacén No. E100")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DENTALMA WHERE ENTALMAID = :P0"), {id.toLongLong()}).toInt(), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Entrada de Almacén"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ENTALMA WHERE ENTALMAID = :P0"), {id.toLongLong()}).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DENTALMA WHERE ENTALMAID = :P0"), {id.toLongLong()}).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Entrada de Almacén No. E100")), 1);
}

TEST_F(EntAlma, WarehouseOfAnotherBranchIsRefused)
{
    testsupport::insertar(QStringLiteral("SUCURSAL"), QStringLiteral("SUCID"),
                          {QStringLiteral("SUCID"), QStringLiteral("CODSUC"), QStringLiteral("NOMSUC")},
                          {8, QStringLiteral("08"), QStringLiteral("OTRA")});
    testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                          {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("SUCID")},
                          {QStringLiteral("B8"), QStringLiteral("B8"), 8});
    bodega(QStringLiteral("BSIN"));  // no branch: serves every branch
    articulo(QStringLiteral("EB1"));
    ASSERT_TRUE(nueva(QStringLiteral("E200"), QDate(2024, 3, 2)));
    forma.cajas[QStringLiteral("EdArticulo")] = QStringLiteral("EB1");
    forma.cajas[QStringLiteral("EdBodega")] = QStringLiteral("B8");
    EXPECT_FALSE(nuevaLinea(1));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("La Bodega No. B8 no Pertenece a la Sucursal 01")));
    EXPECT_EQ(forma.focos.last(), QStringLiteral("EdBodega"));
    forma.cajas[QStringLiteral("EdBodega")] = QStringLiteral("BSIN");
    EXPECT_TRUE(nuevaLinea(1));
}
