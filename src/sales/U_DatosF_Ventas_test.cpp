#include "sales/U_DatosF_PruebaComun.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class Ventas : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        mat = articulo(QStringLiteral("ART1"));
        bod = bodega(QStringLiteral("01"));
    }
    // An invoice with one line of 2 units at 1000 + 19%.
    QString factura(const QString& numero, QString* lineaId = nullptr)
    {
        const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), numero, {QStringLiteral("FORMAPAGO")},
                                     {QStringLiteral("CO")});
        const QString l = linea(id,
                                {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("PRECIOBASE"),
                                 QStringLiteral("PRECIOIVA"), QStringLiteral("PORCIVA"), QStringLiteral("CANLISTA"),
                                 QStringLiteral("PRECIOLISTA"), QStringLiteral("CANMAT"), QStringLiteral("TIPUND")},
                                {mat.toLongLong(), bod.toLongLong(), 1000.0, 190.0, 19.0, 2.0, 1000.0, 2.0,
                                 QStringLiteral("D")});
        if (lineaId)
            *lineaId = l;
        return id;
    }
    void abrir(const QString& kardexid)
    {
        abrirVentas();
        ASSERT_TRUE(DatosF().TVentas.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong()));
    }
    // The deleted-line record of the sales services, written in the caller's transaction.
    void registrarLineasEliminadas()
    {
        DatosF().GuardarLineaEliminada = [this](const QString& id, const QString& motivo, const QString& usuario,
                                                const QString&) {
            registradas << id + QLatin1Char('/') + motivo + QLatin1Char('/') + usuario;
            DatosC().BDActual.execute(
                QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?) MATCHING (VARIAB)"),
                {QStringLiteral("PRUEBALINEA") + id, motivo});
            return true;
        };
    }
    bool lineaRegistrada(const QString& id)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM VARIOS WHERE VARIAB = :P0"), {QStringLiteral("PRUEBALINEA") + id})
                   .toInt() == 1;
    }
    void guardarScript(const QString& nombre, const QString& fuente)
    {
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
                                  {nombre, QStringLiteral("prueba"), fuente});
    }

    QString mat, bod;
    QStringList registradas;
    FormaPrueba forma{QStringLiteral("TVentas")};
};

TEST_F(Ventas, NewInvoiceDefaults)
{
    cargar("GPREFIJO", QStringLiteral("05"));
    const struct {
        const char* caso;
        long long fp;
        const char* tasaConv;
        const char* tasaDia;
        const char* formaPago;  // nullptr: empty
        double factor;
    } casos[] = {
        {"contado", 0, "N", "3800", "CO", 1},
        {"multiple", 2, "N", "", "MU", 1},
        {"número desconocido", 5, "N", "", nullptr, 1},
        {"tasa diaria 0", 1, "S", "0", "CR", 1},
        {"tasa diaria", 0, "S", "3950.5", "CO", 3950.5},
    };
    abrirVentas();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        cargar("GFPPRED", QString::number(c.fp), false, c.fp);
        cargar("GTASACONVVTAS", QString::fromLatin1(c.tasaConv));
        setSetting(QStringLiteral("GTASADIA"), QString::fromLatin1(c.tasaDia));
        db::DataSet& v = DatosF().TVentas;
        v.append();
        EXPECT_EQ(v.field(QStringLiteral("CODCOMP")).asString(), QStringLiteral("FV"));
        EXPECT_EQ(v.field(QStringLiteral("CODPREFIJO")).asString().trimmed(), QStringLiteral("05"));
        EXPECT_EQ(v.field(QStringLiteral("SUCID")).asInteger(), 1);
        EXPECT_TRUE(v.field(QStringLiteral("PERIODO")).isNull());
        EXPECT_EQ(v.field(QStringLiteral("USUACREA")).asString(), QStringLiteral("ADMIN"));
        EXPECT_EQ(v.field(QStringLiteral("RETCREE")).asFloat(), 0.0);
        if (c.formaPago)
            EXPECT_EQ(v.field(QStringLiteral("FORMAPAGO")).asString().trimmed(), QString::fromLatin1(c.formaPago));
        else
            EXPECT_TRUE(v.field(QStringLiteral("FORMAPAGO")).isNull());
        EXPECT_DOUBLE_EQ(v.field(QStringLiteral("FACTORCONV")).asFloat(), c.factor);
        v.cancel();
    }
    // The user's fixed prefix wins.
    GlobalC().PrefijosAdicionales = QStringLiteral("09");
    DatosF().TVentas.append();
    EXPECT_EQ(DatosF().TVentas.field(QStringLiteral("CODPREFIJO")).asString().trimmed(), QStringLiteral("09"));
    DatosF().TVentas.cancel();
}

// The prefix's own line limit first, else the general maximum; 0 allows any number.
TEST_F(Ventas, LineLimitPerInvoice)
{
    const struct {
        const char* caso;
        QVariant porPrefijo;
        long long general;
        bool admite;
    } casos[] = {
        {"límite del prefijo 3", 3, 10, false},
        {"límite del prefijo 4", 4, 0, true},
        {"prefijo vacío, general 3", QVariant(), 3, false},
        {"prefijo 0", 0, 3, true},
        {"sin límites", QVariant(), 0, true},
    };
    const QString id = factura(QStringLiteral("00000001"));
    linea(id, {QStringLiteral("CANMAT")}, {1});
    linea(id, {QStringLiteral("CANMAT")}, {1});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs().clear();
        DatosC().BDActual.execute(
            QStringLiteral("UPDATE OR INSERT INTO PREFIJO (CODPREFIJO, NUMLINFACXPRE) VALUES ('01', ?) MATCHING (CODPREFIJO)"),
            {c.porPrefijo});
        cargar("GFV_RENFACT", QString::number(c.general), false, c.general);
        abrir(id);
        db::DataSet& l = DatosF().TDVentas;
        if (c.admite) {
            l.append();
            EXPECT_EQ(l.state(), db::DataSetState::Insert);
            EXPECT_EQ(l.field(QStringLiteral("PRIORIDAD")).asString(), QStringLiteral("7"));
            EXPECT_EQ(l.field(QStringLiteral("TIPUND")).asString(), QStringLiteral("D"));
            EXPECT_EQ(l.field(QStringLiteral("CANLISTA")).asFloat(), 1.0);
            l.cancel();
            EXPECT_TRUE(dialogs().noMessages());
        } else {
            EXPECT_THROW(l.append(), db::Abort);
            EXPECT_TRUE(dialogs().shownExactly(
                Kind::Warning, QStringLiteral("No puede insertar más artículos porque sobrepasa el límite permitido de items.")));
        }
    }
}

// The invoice write-back: the rate change is told and audited, the invoice written by its key.
TEST_F(Ventas, AnEditedRateIsAuditedAndWrittenBack)
{
    cargar("GTASACONVVTAS", QStringLiteral("S"));
    DatosF().ReglasGrabacion[QStringLiteral("VentasBeforePost")] = [](db::DataSet&) {};
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000004"),
                                 {QStringLiteral("FACTORCONV")}, {3800.0});
    abrir(id);
    db::DataSet& v = DatosF().TVentas;
    v.edit();
    v.field(QStringLiteral("FACTORCONV")).setValue(3900);
    v.post();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning,
                                       QStringLiteral("Se modificá el valor de la tasa. debe repasar cada uno de los articulos")));
    EXPECT_EQ(auditorias(QStringLiteral("Cambia Tasa 3800 por 3900 en FV0100000004")), 1);
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("FACTORCONV")).toDouble(), 3900);

    // A rate that had no value is an insertion.
    const QString sin = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000005"));
    abrir(sin);
    v.edit();
    v.field(QStringLiteral("FACTORCONV")).setValue(4000);
    v.post();
    EXPECT_EQ(auditorias(QStringLiteral("Inserta Tasa por Valor 4000 en FV0100000005")), 1);
}

TEST_F(Ventas, WithoutItsSaveRuleAnInvoiceIsNotSaved)
{
    DatosF().ReglasGrabacion.remove(QStringLiteral("VentasBeforePost"));
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000004"));
    abrir(id);
    db::DataSet& v = DatosF().TVentas;
    v.edit();
    v.field(QStringLiteral("OBSERV")).setValue(QStringLiteral("cambio"));
    EXPECT_THROW(v.post(), db::Abort);
    EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("VentasBeforePost")));
    EXPECT_TRUE(kardex(id, QStringLiteral("OBSERV")).isNull());
    v.cancel();
}

// Deleting a line: the record of the deleted line, the delete and the totals in one transaction.
TEST_F(Ventas, ADeletedLineIsRecordedAndTheTotalsFollow)
{
    registrarLineasEliminadas();
    QString l;
    const QString id = factura(QStringLiteral("00000001"), &l);
    DatosF().CalcularTotKdx(id, QStringLiteral("FV"), 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("TOTAL")).toDouble(), 2380);
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES) VALUES (?, 'L-77')"),
                              {l.toLongLong()});
    abrir(id);
    GlobalC().RetornoEvento = QStringLiteral("N");  // left by an earlier script: does not veto this one
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Artículo de la Venta"));
    EXPECT_THROW(DatosF().TDVentas.remove(), db::Abort);
    EXPECT_FALSE(existeLinea(l));
    EXPECT_TRUE(lineaRegistrada(l));
    EXPECT_EQ(registradas, QStringList{l + QStringLiteral("//ADMIN")});
    EXPECT_DOUBLE_EQ(kardex(id, QStringLiteral("TOTAL")).toDouble(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Artículo ART1 con lote/Serial L-77 en Venta No. 0100000001")), 1);
    EXPECT_EQ(DatosF().SerialesLineaEliminada, QStringLiteral("L-77"));
    EXPECT_TRUE(forma.actualizaciones.contains(QStringLiteral("MostrarDif")));
    EXPECT_TRUE(forma.botones.contains(QStringLiteral("DBNavigatorDe.Refresh")));
    EXPECT_FALSE(DatosC().BDActual.inTransaction());
}

// The ways a line deletion stops with the line and nothing recorded.
TEST_F(Ventas, ALineDeletionThatStopsKeepsTheLine)
{
    registrarLineasEliminadas();
    addUser(QStringLiteral("CAJERO"));
    guardarScript(QStringLiteral("VETA"), QStringLiteral("begin KVR_GE_Retorna('N'); end."));
    enum class Caso { No, Impresa, Veto, SinMotivo, SinRegistro, FallaBorrado };
    for (Caso caso : {Caso::No, Caso::Impresa, Caso::Veto, Caso::SinMotivo, Caso::SinRegistro, Caso::FallaBorrado}) {
        SCOPED_TRACE(int(caso));
        dialogs().clear();
        registradas.clear();
        QString l;
        const QString id = factura(QStringLiteral("0000001") + QString::number(int(caso)), &l);
        abrir(id);
        loginAs(QStringLiteral("ADMIN"));
        QStringList autorizacion;
        GlobalC().AutorizarOperacion = nullptr;
        switch (caso) {
        case Caso::No:
            dialogs().answerConfirm(false);
            break;
        case Caso::Impresa:
            DatosC().BDActual.execute(QStringLiteral("UPDATE DEKARDEX SET IMPRESO = 'S' WHERE DEKARDEXID = ?"),
                                      {l.toLongLong()});
            DatosF().TDVentas.refresh();
            cargar("GMOSTRARDESPA", QStringLiteral("S"));
            loginAs(QStringLiteral("CAJERO"));
            GlobalC().AutorizarOperacion = [&](const QString& a, const QString& b, const QString& c, const QString& d) {
                autorizacion = {a, b, c, d};
                return false;
            };
            break;
        case Caso::Veto:
            DatosC().BDActual.execute(QStringLiteral("UPDATE SCRIPTS SET NOMSCRIPT = 'FAC_BORRARART' WHERE NOMSCRIPT = 'VETA'"));
            dialogs().answerConfirm(true);
            break;
        case Caso::SinMotivo:
            DatosC().BDActual.execute(QStringLiteral("DELETE FROM SCRIPTS"));
            cargar("GPREGMOTELI", QStringLiteral("S"));
            DatosF().SeleccionarDataSet = [](db::DataSet&, const QString&, const QStringList&, const QStringList&) {
                return QString();
            };
            dialogs().answerConfirm(true);
            break;
        case Caso::SinRegistro:
            cargar("GPREGMOTELI", QStringLiteral("N"));
            DatosF().GuardarLineaEliminada = nullptr;
            dialogs().answerConfirm(true);
            break;
        case Caso::FallaBorrado:
            registrarLineasEliminadas();
            DatosC().BDActual.execute(QStringLiteral("CREATE EXCEPTION E_NO_LINEA 'linea protegida'"));
            DatosC().BDActual.execute(QStringLiteral("CREATE TRIGGER T_NO_LINEA FOR DEKARDEX ACTIVE BEFORE DELETE "
                                                     "POSITION 0 AS BEGIN EXCEPTION E_NO_LINEA; END"));
            dialogs().answerConfirm(true);
            break;
        }
        EXPECT_THROW(DatosF().TDVentas.remove(), db::Abort);
        EXPECT_TRUE(existeLinea(l));
        EXPECT_FALSE(lineaRegistrada(l));
        EXPECT_EQ(auditorias(QStringLiteral("Borrar Artículo")), 0);
        EXPECT_FALSE(DatosC().BDActual.inTransaction());
        switch (caso) {
        case Caso::Impresa:
            EXPECT_EQ(autorizacion, (QStringList{QStringLiteral("Borrar Articulo"), QStringLiteral("Contraseña"),
                                                 QStringLiteral("T"), QStringLiteral("Borrar Articulo ART1 en Venta")}));
            break;
        case Caso::SinMotivo:
            EXPECT_TRUE(dialogs().shownExactly(
                Kind::Warning, QStringLiteral("No se puede eliminar Articulo,<br> no tiene motivo de eliminacion")));
            break;
        case Caso::FallaBorrado:
            EXPECT_TRUE(dialogs().shown(Kind::Warning, QStringLiteral("linea protegida")));
            EXPECT_EQ(registradas.size(), 1);  // recorded, then rolled back with the delete
            break;
        default:
            break;
        }
    }
}

TEST_F(Ventas, ALineOfAPostedInvoiceIsNotDeleted)
{
    registrarLineasEliminadas();
    QString l;
    const QString id = factura(QStringLiteral("00000001"), &l);
    DatosC().BDActual.execute(QStringLiteral("UPDATE KARDEX SET ASENTANDO = 'S' WHERE KARDEXID = ?"), {id.toLongLong()});
    abrir(id);
    EXPECT_THROW(DatosF().TDVentas.remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Factura asentada. No se puede modificar")));
    EXPECT_TRUE(existeLinea(l));
}

// The display fields, only in the detail view and only for a line with item and warehouse.
TEST_F(Ventas, DisplayFieldsOfTheLines)
{
    const QString lote = articulo(QStringLiteral("LOTE1"), {QStringLiteral("TIPSERIAL"), QStringLiteral("PORUTIL")},
                                  {QStringLiteral("L"), 30.0});
    const QString id = factura(QStringLiteral("00000001"));
    const QString l2 = linea(id, {QStringLiteral("MATID"), QStringLiteral("BODID"), QStringLiteral("TIPUND")},
                             {lote.toLongLong(), bod.toLongLong(), QStringLiteral("M")});
    linea(id, {QStringLiteral("MATID")}, {lote.toLongLong()});  // no warehouse
    DatosC().BDActual.execute(
        QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, FECVENLOTE) VALUES (?, ?, '2025-06-30')"),
        {l2.toLongLong(), QStringLiteral("LOTE-") + QString(50, QLatin1Char('9'))});
    db::DataSet& l = DatosF().TDVentas;

    forma.vistaLista();
    abrir(id);
    EXPECT_TRUE(l.field(QStringLiteral("codarticulo")).isNull());

    forma.vistaDetalle();
    for (bool muestra : {false, true}) {
        SCOPED_TRACE(muestra);
        cargar("GMUESTRALF", muestra ? QStringLiteral("S") : QStringLiteral("N"));
        abrir(id);
        ASSERT_EQ(l.recordCount(), 3);
        l.first();
        EXPECT_EQ(l.field(QStringLiteral("codarticulo")).asString(), QStringLiteral("ART1"));
        EXPECT_EQ(l.field(QStringLiteral("Codbodega")).asString(), QStringLiteral("01"));
        EXPECT_EQ(l.field(QStringLiteral("nomunidad")).asString(), QStringLiteral("UNI"));
        EXPECT_DOUBLE_EQ(l.field(QStringLiteral("VrBase")).asFloat(), 2000);
        EXPECT_DOUBLE_EQ(l.field(QStringLiteral("VrIva")).asFloat(), 380);
        l.next();
        EXPECT_EQ(l.field(QStringLiteral("nomunidad")).asString(), QStringLiteral("CAJ"));
        EXPECT_DOUBLE_EQ(l.field(QStringLiteral("porutil")).asFloat(), 30);
        if (muestra) {
            EXPECT_EQ(l.field(QStringLiteral("lotef")).asString(), (QStringLiteral("LOTE-") + QString(50, QLatin1Char('9'))).left(40));
            EXPECT_EQ(l.field(QStringLiteral("fecvenlotef")).asString(), QStringLiteral("30/06/2025"));
        } else {
            EXPECT_TRUE(l.field(QStringLiteral("lotef")).isNull());
        }
        l.next();
        EXPECT_TRUE(l.field(QStringLiteral("codarticulo")).isNull());
        EXPECT_TRUE(l.field(QStringLiteral("nomunidad")).isNull());
    }
}

// Commissions: the percentage box as typed, from 0 to 100.
TEST_F(Ventas, CommissionPercentages)
{
    FormaPrueba comision(QStringLiteral("TKardexCom"));
    testsupport::insertar(QStringLiteral("TIPOCOMI"), QStringLiteral("TIPOCOMIID"), {QStringLiteral("CODIGO")},
                          {QStringLiteral("V1")});
    const QString id = documento(QStringLiteral("FV"), QStringLiteral("01"), QStringLiteral("00000003"));
    DatosF().Comision = {QString(), id, QStringLiteral("01"), QStringLiteral("00000003")};
    abrir(id);
    db::DataSet& ds = DatosF().TKardexCom;
    ds.open();
    const struct {
        const char* tipo;
        const char* texto;
        const char* rechazo;  // nullptr: stored
        const char* foco;
    } casos[] = {
        {"", "10", "Debe asignar un Tipo de Comisión a la Factura", "EdTipoComi"},
        {"ZZ", "10", "Tipo de Comisión no existe", "EdTipoComi"},
        {"V1", "100.01", "Debe asignar un Porcentaje de Comisión válido", "EdCampo1"},
        {"V1", "-1", "Debe asignar un Porcentaje de Comisión válido", "EdCampo1"},
        {"V1", "abc", "Debe asignar un Porcentaje de Comisión válido", "EdCampo1"},
        {"V1", "100", nullptr, nullptr},
        {"V1", "0", nullptr, nullptr},
    };
    int guardadas = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        dialogs().clear();
        comision.focos.clear();
        comision.cajas[QStringLiteral("EdTipoComi")] = QString::fromLatin1(c.tipo);
        comision.cajas[QStringLiteral("EdCampo1")] = QString::fromLatin1(c.texto);
        ds.append();
        EXPECT_EQ(ds.field(QStringLiteral("KARDEXID")).asString(), id);
        ds.field(QStringLiteral("PORCCOMI")).setValue(QString::fromLatin1(c.texto).toDouble());
        ds.field(QStringLiteral("VRBASE")).setValue(1000);
        ds.field(QStringLiteral("VRCOM")).setValue(10);
        EXPECT_THROW(ds.post(), db::Abort);
        if (c.rechazo) {
            EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(c.rechazo)));
            EXPECT_EQ(comision.focos, QStringList{QString::fromLatin1(c.foco)});
            ds.cancel();
        } else {
            ++guardadas;
            EXPECT_TRUE(dialogs().noMessages());
            EXPECT_EQ(auditorias(QStringLiteral("Insertar Porcentaje de Comisión ") + QString::fromLatin1(c.texto) +
                                 QStringLiteral(" de Documento 0100000003")),
                      1);
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARDEXCOM WHERE KARDEXID = :P0"), {id.toLongLong()}).toInt(),
                  guardadas);
    }
    // Once the document is posted every change is refused.
    DatosF().Comision.fechaAsentado = QStringLiteral("16/03/2024");
    ds.refresh();
    dialogs().clear();
    EXPECT_THROW(ds.append(), db::Abort);
    EXPECT_THROW(ds.edit(), db::Abort);
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(dialogs().texts(Kind::Warning),
              (QStringList{QStringLiteral("No puede Insertar Porcentajes de Comisión porque el Documento esta Asentado"),
                           QStringLiteral("No puede Editar Porcentajes de Comisión porque el Documento esta Asentado"),
                           QStringLiteral("No puede Borrar Porcentajes de Comision porque el Documento esta Asentado")}));
}
