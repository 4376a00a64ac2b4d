#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;
using Dto = TDatosF::DocumentoDto;

class LineasDto : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        // A withholding account, an account of no withholding; concepts on each side.
        const QString ret = testsupport::insertar(QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                                  {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("RETTIPO")},
                                                  {QStringLiteral("236540.99"), QStringLiteral("RETE"), QStringLiteral("R")});
        const QString nada = testsupport::insertar(QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                                   {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("RETTIPO")},
                                                   {QStringLiteral("519595.99"), QStringLiteral("OTRO"), QStringLiteral("N")});
        concepto(QStringLiteral("RI"), QStringLiteral("I"), QStringLiteral("N"), ret);   // purchase: account withholds
        concepto(QStringLiteral("RE"), QStringLiteral("E"), QStringLiteral("R"), nada);  // sales: concept withholds
        concepto(QStringLiteral("NI"), QStringLiteral("I"), QStringLiteral("R"), nada);  // income, account withholds nothing
    }
    void TearDown() override
    {
        if (hasDatosF()) {
            TDatosF& f = DatosF();
            for (db::DataSet* ds : {&f.TDComprasDto, &f.TDVentasDto, &f.TDDevComprasDto, &f.TDDevVentasDto, &f.TDevCompras})
                ds->close();
        }
        PruebaDatosF::TearDown();
    }
    static void concepto(const QString& codigo, const QString& lado, const QString& tipo, const QString& cuenta)
    {
        testsupport::insertar(QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"),
                              {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP"), QStringLiteral("TIPOIE"),
                               QStringLiteral("RETTIPO"), QStringLiteral("CTAVAL")},
                              {codigo, QStringLiteral("CONCEPTO ") + codigo, lado, tipo, cuenta.toLongLong()});
    }
    // The header of the kind open on one document, its concept lines open; returns the KARDEXID.
    QString abrir(Dto tipo, const QString& codcomp, bool asentado = false)
    {
        const QString id = documento(codcomp, QStringLiteral("05"), QStringLiteral("00000077"));
        if (asentado)
            DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = CURRENT_TIMESTAMP WHERE KARDEXID = ?"),
                                      {id.toLongLong()});
        db::DataSet& enc = DatosF().encabezadoDto(tipo);
        enc.close();
        enc.setCommandText(QStringLiteral("SELECT * FROM KARDEX WHERE KARDEXID = ") + id);
        enc.open();
        lineas(tipo).open();
        return id;
    }
    static db::DataSet& lineas(Dto tipo)
    {
        TDatosF& f = DatosF();
        switch (tipo) {
        case Dto::Compra: return f.TDComprasDto;
        case Dto::Venta: return f.TDVentasDto;
        case Dto::DevCompra: return f.TDDevComprasDto;
        case Dto::DevVenta: break;
        }
        return f.TDDevVentasDto;
    }
    // A new line typed; true when it was written.
    static bool nueva(Dto tipo, double valor, double base = 1000, double porc = 2.5)
    {
        db::DataSet& d = lineas(tipo);
        const int antes = d.recordCount();
        d.append();
        d.field(QStringLiteral("VALORDTO")).setValue(valor);
        d.field(QStringLiteral("BASERETD")).setValue(base);
        d.field(QStringLiteral("PORCRETD")).setValue(porc);
        EXPECT_THROW(d.post(), db::Abort);
        if (d.state() != db::DataSetState::Browse)
            d.cancel();
        return d.recordCount() == antes + 1;
    }
};

TEST_F(LineasDto, PurchaseLineChecks)
{
    FormaPrueba forma{QStringLiteral("TCompras")};
    const QString id = abrir(Dto::Compra, QStringLiteral("FC"));
    const struct {
        const char* caso;
        const char* codigo;
        const char* nit;
        double valor, base, porc;
        const char* rechazo;
        const char* foco;
    } casos[] = {
        {"sin concepto", "", "", 10, 1000, 2.5, "Debe asignar un Concepto al Item", "EdCampo1De1"},
        {"valor negativo", "RI", "", -1, 1000, 2.5, "El valor al concepto debe ser >= 0", "DBvalordto"},
        {"sin base", "RI", "", 10, 0, 2.5, "Debe asignar la Base de la Retención !!", "DBBaseret"},
        {"sin porcentaje", "RI", "", 10, 1000, 0, "Debe asignar porcentaje de la Retención !", "DBPorcRet"},
        {"concepto inexistente", "ZZ", "", 10, 1000, 2.5, "Concepto NO EXISTE!!!", "EdCampo1De1"},
        {"tercero inexistente", "RI", "NADIE", 10, 1000, 2.5, "¡Tercero NO EXISTE!", "EdTerRete"},
        {"concepto de egreso", "RE", "", 10, 1000, 2.5, "El Concepto debe ser tipo Ingreso", "EdCampo1De1"},
        {"cuenta sin retención", "NI", "", 10, 1000, 2.5, "La cuenta del concepto no es tipo Retención !!", "EdCampo1De1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        forma.cajas[QStringLiteral("EdCampo1De1")] = QString::fromLatin1(c.codigo);
        forma.cajas[QStringLiteral("EdTerRete")] = QString::fromLatin1(c.nit);
        EXPECT_FALSE(nueva(Dto::Compra, c.valor, c.base, c.porc));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
        EXPECT_EQ(forma.focos.last(), QString::fromLatin1(c.foco));
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXDTO")).toInt(), 0);

    // A value of 0 passes; an empty NIT leaves the third party null, a known one is kept.
    dialogs().clear();
    forma.cajas[QStringLiteral("EdCampo1De1")] = QStringLiteral("RI");
    forma.cajas[QStringLiteral("EdTerRete")].clear();
    EXPECT_TRUE(nueva(Dto::Compra, 0));
    forma.cajas[QStringLiteral("EdTerRete")] = QStringLiteral("900123456");
    EXPECT_TRUE(nueva(Dto::Compra, 25));
    EXPECT_TRUE(dialogs().noMessages());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXDTO WHERE KARDEXID = :P0 AND TERID IS NULL"),
                    {id.toLongLong()}).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT T.NIT FROM DEKARDEXDTO D JOIN TERCEROS T ON T.TERID = D.TERID "
                                   "WHERE D.KARDEXID = :P0"), {id.toLongLong()}).toString(),
              QStringLiteral("900123456"));
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(BASERETD) FROM DEKARDEXDTO WHERE KARDEXID = :P0"), {id.toLongLong()}).toDouble(),
              2000);
    EXPECT_EQ(auditorias(QStringLiteral("Insertar concepto de Retención : CONCEPTO RI en FC 05 00000077")), 2);
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("ActualizalockupDtoCompras")));

    // An edit is applied and audited; a delete is confirmed and audited.
    db::DataSet& d = lineas(Dto::Compra);
    d.first();
    d.edit();
    d.field(QStringLiteral("VALORDTO")).setValue(30.0);
    d.post();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Retencion en Compra No.0500000077")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXDTO WHERE VALORDTO = 30")).toInt(), 1);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar  Retención "));
    d.remove();
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Retención en Compra No. 0500000077")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXDTO")).toInt(), 1);
}

// Each kind wants its side of concept and its withholding type, and writes its own audit lines.
TEST_F(LineasDto, ConceptSideAndTypePerDocumentKind)
{
    const struct {
        const char* caso;
        Dto tipo;
        const char* codcomp;
        const char* forma;
        const char* caja;
        const char* acepta;
        const char* rechaza;
        const char* mensaje;
        const char* auditoria;  // of the insert ("" none)
    } casos[] = {
        {"venta", Dto::Venta, "FV", "TVentas", "EdCampo1De2", "RE", "RI", "El Concepto debe ser tipo Egreso", ""},
        {"devolución en venta", Dto::DevVenta, "DV", "TDevVentas", "EdCampo1De2", "RE", "RI",
         "El Concepto debe ser tipo Egreso", ""},
        {"devolución en compra", Dto::DevCompra, "DC", "TDevolucionesCompras", "EdCampo1De1", "RI", "NI",
         "La cuenta del concepto no es tipo Retención !!",
         "Insertar concepto de Retención : CONCEPTO RI en DC 05 00000077"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        FormaPrueba forma{QString::fromLatin1(c.forma)};
        abrir(c.tipo, QString::fromLatin1(c.codcomp));
        dialogs().clear();
        forma.cajas[QString::fromLatin1(c.caja)] = QString::fromLatin1(c.rechaza);
        EXPECT_FALSE(nueva(c.tipo, 10));
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.mensaje)));
        dialogs().clear();
        forma.cajas[QString::fromLatin1(c.caja)] = QString::fromLatin1(c.acepta);
        EXPECT_TRUE(nueva(c.tipo, 10));
        EXPECT_TRUE(dialogs().noMessages());
        if (*c.auditoria) {
            EXPECT_EQ(auditorias(QString::fromUtf8(c.auditoria)), 1);
        }
        lineas(c.tipo).close();
    }
    // Sales documents audit none of their concept lines.
    EXPECT_EQ(auditorias(QStringLiteral("Insertar concepto")), 1);
}

// A line of a posted document is neither saved nor deleted.
TEST_F(LineasDto, PostedDocumentsKeepTheirLines)
{
    FormaPrueba forma{QStringLiteral("TDevolucionesCompras")};
    const QString id = abrir(Dto::DevCompra, QStringLiteral("DC"), true);
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEKARDEXDTO (KARDEXID, CONCID, VALORDTO, BASERETD, PORCRETD) "
                                             "SELECT ?, CONCID, 5, 100, 5 FROM CONCEPTO WHERE CODIGO = 'RI'"),
                              {id.toLongLong()});
    db::DataSet& d = lineas(Dto::DevCompra);
    d.refresh();
    forma.cajas[QStringLiteral("EdCampo1De1")] = QStringLiteral("RI");
    EXPECT_FALSE(nueva(Dto::DevCompra, 10));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Devolución asentada. No se puede modificar")));
    EXPECT_TRUE(forma.botones.contains(QStringLiteral("DBNavigatorDe1.Cancel")));
    dialogs().clear();
    ASSERT_FALSE(d.isEmpty());
    EXPECT_THROW(d.remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Devolución asentada. No se puede modificar")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEXDTO WHERE KARDEXID = :P0"), {id.toLongLong()}).toInt(), 1);
}
