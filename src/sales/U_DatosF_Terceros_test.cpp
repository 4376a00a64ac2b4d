#include "sales/U_DatosF_PruebaComun.h"
#include "sales/U_GlobalF.h"

#include "db/Error.h"

using dialogs::Kind;
using testsupport::auditorias;
using testsupport::FormaPrueba;
using testsupport::valor;

class DatosTerceros : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        // The save rule's checks are tried on their own; here every post passes them.
        DatosF().ReglasGrabacion[QStringLiteral("TercerosGrabar")] = [](db::DataSet&) {};
        // The real check digit is the masters' service; this stand-in knows one good and one bad number.
        DatosF().VerificarDigitoVerif = [this](const QString& nit) {
            digitos << nit;
            if (nit == QLatin1String("800197268-4") || nit == QLatin1String("800197268-45"))
                return true;
            dialogs::current().message(nit.contains(QLatin1Char('-')) ? QStringLiteral("Digito de verificación es incorrecto")
                                                                      : QStringLiteral("NIT no es correcto"));
            return false;
        };
        testsupport::insertar(QStringLiteral("CIUDANE"), QStringLiteral("CIUDANEID"),
                              {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("DEPARTAMENTO")},
                              {QStringLiteral("11001"), QStringLiteral("BOGOTA"), QStringLiteral("CUNDINAMARCA")});
        testsupport::insertar(QStringLiteral("ZONAS"), QStringLiteral("ZONAID"), {QStringLiteral("CODIGO")},
                              {QStringLiteral("Z1")});
        forma.cajas[QStringLiteral("edciudad")] = QStringLiteral("11001");
        forma.cajas[QStringLiteral("EdZona1")] = QStringLiteral("Z1");
        forma.cajas[QStringLiteral("EdClasificacion")] = QStringLiteral("00");
        forma.cajas[QStringLiteral("DBResponsabilidadFiscal")] = QStringLiteral("R-99-PN");
        DatosF().RenumerarRuta = [this](const QString& zona, const QString& terid) {
            renumeradas << zona + QLatin1Char('/') + terid;
        };
    }
    void TearDown() override
    {
        if (hasDatosF()) {
            DatosF().TTerceros.close();
            DatosF().ReglasGrabacion.remove(QStringLiteral("TercerosGrabar"));
            DatosF().RenumerarRuta = nullptr;
            DatosF().VerificarDigitoVerif = nullptr;
        }
        PruebaDatosF::TearDown();
    }
    static QString tercero(const QString& nit, const QStringList& columnas = {}, const QVariantList& valores = {})
    {
        QStringList c = {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE"), QStringLiteral("OTRO")};
        QVariantList v = {nit, nit, QStringLiteral("TERCERO ") + nit, QStringLiteral("S")};
        c += columnas;
        v += valores;
        return testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), c, v);
    }
    static db::DataSet& abrir(const QString& nit)
    {
        db::DataSet& ds = DatosF().TTerceros;
        ds.close();
        ds.setCommandText(QStringLiteral("SELECT * FROM TERCEROS WHERE NIT = :NIT"));
        ds.setParam(QStringLiteral("NIT"), nit);
        ds.open();
        return ds;
    }
    static void script(const QString& nombre, const QString& fuente)
    {
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
                                  {nombre, QStringLiteral("prueba"), fuente});
    }
    QStringList renumeradas, digitos;
    QHash<QString, QString> finales;  // fields as the writing steps found them
    FormaPrueba forma{QStringLiteral("TTerceros")};
};

TEST_F(DatosTerceros, NewRecordDefaultsAndDocumentTypeText)
{
    db::DataSet& ds = abrir(QStringLiteral("00"));
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("TIPODOCIDEN")).asString(), QStringLiteral("C"));
    EXPECT_EQ(ds.field(QStringLiteral("FECHCREAC")).asDate(), QDate::currentDate());
    EXPECT_EQ(ds.field(QStringLiteral("FECHACT")).asDate(), QDate::currentDate());
    for (const char* c : {"PROVEED", "VENDED", "PORRETEN", "TOMADOR", "CONDUCTOR", "PROPIETARIO", "CLIENTE", "COBRA",
                          "EMPLEADO", "FIADOR", "OTRO", "MOSTRADOR", "MESA"})
        EXPECT_EQ(ds.field(QString::fromLatin1(c)).asString(), QStringLiteral("N")) << c;
    EXPECT_TRUE(ds.field(QStringLiteral("MAXCREDCXC")).asFloat() == 0 && !ds.field(QStringLiteral("MAXCREDCXC")).isNull());
    ds.cancel();

    const struct {
        const char* codigo;
        const char* texto;
    } casos[] = {{"C", "CEDULA"}, {"N", "NIT"}, {"E", "EXTRANJERIA"}, {"D", "C.C EXTRANJERO"},
                 {"O", "NIT OTRO PAIS"}, {"L", "PPT"}, {"X", ""}, {"", ""}};
    for (const auto& c : casos) {
        tercero(QStringLiteral("T") + QString::fromLatin1(c.codigo) + QStringLiteral("1"), {QStringLiteral("TIPODOCIDEN")},
                {QString::fromLatin1(c.codigo)});
        abrir(QStringLiteral("T") + QString::fromLatin1(c.codigo) + QStringLiteral("1"));
        EXPECT_EQ(DatosF().TTerceros.field(QStringLiteral("TipoDoc")).asString(), QString::fromUtf8(c.texto)) << c.codigo;
    }
}

// The snapshot of an edit's start reads the third party, its extension and marketing rows, the related
// third parties by NIT and the price lists by code; the NIT is kept for the event.
TEST_F(DatosTerceros, EditStartKeepsTheSnapshot)
{
    const QString terid = tercero(QStringLiteral("900"), {QStringLiteral("TIPEMPRE"), QStringLiteral("CONSRUTA"),
                                                           QStringLiteral("MAXCREDCXC"), QStringLiteral("FECAFILIA")},
                                  {QStringLiteral(" 3 "), QStringLiteral("7"), 1500.5,
                                   QDateTime(QDate(2024, 2, 1), QTime(0, 0))});
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID, REGSIMPLIF) VALUES (?, 'S')"),
                              {terid.toLongLong()});
    DatosC().BDActual.execute(
        QStringLiteral("INSERT INTO TERMERCADEO (TERID, SEXOTER, ESTCIVIL) VALUES (?, 'F', 'C')"), {terid.toLongLong()});

    db::DataSet& ds = abrir(QStringLiteral("900"));
    ds.edit();
    const TDatosF& f = DatosF();
    EXPECT_EQ(f.ValorAnteriorTercero("NIT"), QStringLiteral("900"));
    EXPECT_EQ(f.ValorAnteriorTercero("TIPEMPRE"), QStringLiteral("3"));
    EXPECT_EQ(f.ValorAnteriorTercero("CONSRUTA"), QStringLiteral("7"));
    EXPECT_EQ(f.ValorAnteriorTercero("MAXCREDCXC"), QStringLiteral("1500.5"));
    EXPECT_EQ(f.ValorAnteriorTercero("FECAFILIA"), QStringLiteral("01/02/2024"));
    EXPECT_EQ(f.ValorAnteriorTercero("REGSIMPLIF"), QStringLiteral("S"));
    EXPECT_EQ(f.ValorAnteriorTercero("SEXOTER"), QStringLiteral("F"));
    EXPECT_EQ(f.ValorAnteriorTercero("ESTCIVIL"), QStringLiteral("C"));
    // No related third party: empty, not looked up.
    EXPECT_EQ(f.ValorAnteriorTercero("VENDEDOR1"), QString());
    EXPECT_EQ(GlobalF().NitTerceroEdicion, QStringLiteral("900"));
    ds.cancel();
    EXPECT_TRUE(dialogs().noMessages());
}

// A saved edit is audited even without changes and runs "EDIT_TERADIC" with the id, the NIT of the
// edit's start and "EDIT"; only a changed route order renumbers the zone.
TEST_F(DatosTerceros, SavedEditIsAuditedRunsTheEventAndRenumbersOnARouteChange)
{
    const QString terid = tercero(QStringLiteral("901"), {QStringLiteral("ZONA1"), QStringLiteral("CONSRUTA")},
                                  {4, QStringLiteral("10")});
    script(QStringLiteral("EDIT_TERADIC"),
           QStringLiteral("begin KVR_GE_GrabaParam(4, KVR_GE_LeeParam(1) + '|' + KVR_GE_LeeParam(2) + '|' + "
                          "KVR_GE_LeeParam(3)); end."));
    db::DataSet& ds = abrir(QStringLiteral("901"));
    ds.edit();
    ds.post();
    EXPECT_EQ(auditorias(QStringLiteral("Editar Tercero No. 901")), 1);
    EXPECT_EQ(GlobalC().ParametroEvento4, terid + QStringLiteral("|901|EDIT"));
    EXPECT_TRUE(renumeradas.isEmpty());

    ds.edit();
    ds.field(QStringLiteral("CONSRUTA")).setValue(QStringLiteral("3"));
    ds.field(QStringLiteral("TELEF1")).setValue(QStringLiteral("3001234"));
    ds.post();
    // The zone is the one of the form's zone box.
    const QString zona = valor(QStringLiteral("SELECT ZONAID FROM ZONAS WHERE CODIGO = 'Z1'")).toString();
    EXPECT_EQ(renumeradas, QStringList{zona + QLatin1Char('/') + terid});
    EXPECT_EQ(valor(QStringLiteral("SELECT TELEF1 FROM TERCEROS WHERE TERID = :P0"), {terid.toLongLong()}).toString(),
              QStringLiteral("3001234"));
    EXPECT_TRUE(dialogs().noMessages());
}

// An edit that takes another third party's tax identification is refused and writes nothing.
TEST_F(DatosTerceros, DuplicateTaxIdentificationOnAnEdit)
{
    tercero(QStringLiteral("902"));
    const QString terid = tercero(QStringLiteral("903"));
    db::DataSet& ds = abrir(QStringLiteral("903"));
    ds.edit();
    ds.field(QStringLiteral("NITTRI")).setValue(QStringLiteral("902"));
    ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("OTRO NOMBRE"));
    ds.post();
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Nit Ya EXISTE!!!")));
    EXPECT_EQ(auditorias(QStringLiteral("Editar Tercero No. 903")), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM TERCEROS WHERE TERID = :P0"), {terid.toLongLong()}).toString(),
              QStringLiteral("TERCERO 903"));
    EXPECT_TRUE(forma.botones.contains(QStringLiteral("DBNavigator.Cancel")));
}

// A third party a document refers to stays, with the referring table named; a free one goes.
TEST_F(DatosTerceros, DeleteIsRefusedWhileReferenced)
{
    const QString usado = tercero(QStringLiteral("904"));
    tercero(QStringLiteral("905"));
    documento(QStringLiteral("FV"), QStringLiteral("A"), QStringLiteral("1"), {QStringLiteral("CLIENTE")},
              {usado.toLongLong()});

    db::DataSet& ds = abrir(QStringLiteral("904"));
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Tercero"));
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Warning, QStringLiteral("Tercero tiene movimiento  en la tabla KARDEX. No se puede Eliminar!!!")));
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = '904'")).toInt(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Tercero No. 904")), 1);

    // No keeps it without a line in the audit.
    abrir(QStringLiteral("905"));
    dialogs().answerConfirm(false);
    EXPECT_THROW(ds.remove(), db::Abort);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Tercero No. 905")), 0);
    dialogs().answerConfirm(true, QStringLiteral("Eliminar Tercero"));
    ds.remove();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = '905'")).toInt(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Borrar Tercero No. 905")), 1);
}

namespace {
struct CasoIdentificacionTercero {
    const char* tipo;
    const char* nittri;
    dialogs::Kind clase;
    const char* mensaje;  // "" when the checks pass
};
} // namespace

// The check digit runs before the form of the number; "E" skips both and the public-utility billing
// skips them for every type.
TEST_F(DatosTerceros, IdentificationChecksInTheirOrder)
{
    int grabados = 0;
    DatosF().ReglasGrabacion[QStringLiteral("TercerosGrabar")] = [&grabados, this](db::DataSet& ds) {
        ++grabados;
        finales.clear();
        for (const char* c : {"CLASIFICAID", "SINCRONIZADO", "NATJURIDICA", "ETERRITORIAL", "FECINICERTIFICACION",
                              "FECFINCERTIFICACION", "RESPONSABILIDADES"})
            finales.insert(QString::fromLatin1(c), ds.field(QString::fromLatin1(c)).asString());
        if (ds.state() == db::DataSetState::Insert)
            throw db::Abort();
    };
    const CasoIdentificacionTercero casos[] = {
        {"N", "800197268-4", Kind::Plain, ""},
        {"N", "800197268-5", Kind::Plain, "Digito de verificación es incorrecto"},
        {"N", "800197268", Kind::Plain, "NIT no es correcto"},
        {"N", "800197268-45", Kind::Warning, "El nit debe tener solo un digito de verificación"},
        {"C", "800197268-4", Kind::Warning, "Debe verificar el tipo de Documento. Esta asignando un Nit a una Cédula !!"},
        {"C", "79.123.456", Kind::Information, "El Nro. de Identificación debe ser sin puntos y numérico !!"},
        {"C", "79A123", Kind::Warning, "Debe asignar un Nro. de Identificación al Tercero válido !!"},
        {"C", "ANULA", Kind::Plain, ""},
        {"E", "AB12345", Kind::Plain, ""},
        {"T", "99_1", Kind::Plain, ""},
    };
    db::DataSet& ds = abrir(QStringLiteral("00"));
    for (const auto& c : casos) {
        dialogs().clear();
        forma.focos.clear();
        const int antes = grabados;
        ds.append();
        ds.field(QStringLiteral("NIT")).setValue(QStringLiteral("X1"));
        ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("PRUEBA"));
    ds.field(QStringLiteral("OTRO")).setValue(QStringLiteral("S"));
        ds.field(QStringLiteral("OTRO")).setValue(QStringLiteral("S"));
        ds.field(QStringLiteral("TIPODOCIDEN")).setValue(QString::fromLatin1(c.tipo));
        ds.field(QStringLiteral("NITTRI")).setValue(QString::fromUtf8(c.nittri));
        if (*c.mensaje) {
            EXPECT_THROW(ds.post(), db::Abort) << c.nittri;
            EXPECT_TRUE(dialogs().shownExactly(c.clase, QString::fromUtf8(c.mensaje))) << c.nittri;
            EXPECT_EQ(forma.focos.value(0), QStringLiteral("DBNitTri")) << c.nittri;
            EXPECT_EQ(grabados, antes);
        } else {
            EXPECT_THROW(ds.post(), db::Abort) << c.nittri;
            EXPECT_EQ(grabados, antes + 1) << c.nittri;
            EXPECT_TRUE(dialogs().noMessages()) << c.nittri;
        }
        ds.cancel();
    }
    // Nothing reached the database.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NIT = 'X1'")).toInt(), 0);

    setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("S"));
    digitos.clear();
    ds.append();
    ds.field(QStringLiteral("NIT")).setValue(QStringLiteral("X1"));
    ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("PRUEBA"));
    ds.field(QStringLiteral("OTRO")).setValue(QStringLiteral("S"));
    ds.field(QStringLiteral("TIPODOCIDEN")).setValue(QStringLiteral("N"));
    ds.field(QStringLiteral("NITTRI")).setValue(QStringLiteral("12.3"));
    dialogs().clear();
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(digitos.isEmpty());
    EXPECT_TRUE(dialogs().noMessages());
}

// Cities, zones, classification and the item price column: each refusal names its control and
// nothing reaches the writing steps.
TEST_F(DatosTerceros, CodesOfTheGeneralPages)
{
    int grabados = 0;
    DatosF().ReglasGrabacion[QStringLiteral("TercerosGrabar")] = [&grabados, this](db::DataSet& ds) {
        ++grabados;
        finales.clear();
        for (const char* c : {"CLASIFICAID", "SINCRONIZADO", "NATJURIDICA", "ETERRITORIAL", "FECINICERTIFICACION",
                              "FECFINCERTIFICACION", "RESPONSABILIDADES"})
            finales.insert(QString::fromLatin1(c), ds.field(QString::fromLatin1(c)).asString());
        if (ds.state() == db::DataSetState::Insert)
            throw db::Abort();
    };
    const QString empresa = tercero(QStringLiteral("EMP"), {QStringLiteral("CIUDANEID")},
                                    {valor(QStringLiteral("SELECT CIUDANEID FROM CIUDANE WHERE CODIGO = '11001'"))});
    Q_UNUSED(empresa);
    setSetting(QStringLiteral("GNITTEREMP"), QStringLiteral("EMP"));
    db::DataSet& ds = abrir(QStringLiteral("00"));
    const auto intentar = [&](const char* control, const char* texto, const char* mensaje, const char* foco) {
        const QString antes = forma.cajas.value(QString::fromLatin1(control));
        forma.cajas[QString::fromLatin1(control)] = QString::fromLatin1(texto);
        dialogs().clear();
        forma.focos.clear();
        ds.append();
        ds.field(QStringLiteral("NIT")).setValue(QStringLiteral("X2"));
        ds.field(QStringLiteral("NITTRI")).setValue(QStringLiteral("X2"));
        ds.field(QStringLiteral("TIPODOCIDEN")).setValue(QStringLiteral("T"));
        ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("PRUEBA"));
    ds.field(QStringLiteral("OTRO")).setValue(QStringLiteral("S"));
        ds.field(QStringLiteral("OTRO")).setValue(QStringLiteral("S"));
        EXPECT_THROW(ds.post(), db::Abort) << texto;
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8(mensaje))) << texto;
        EXPECT_EQ(forma.focos.value(0), QString::fromLatin1(foco)) << texto;
        ds.cancel();
        forma.cajas[QString::fromLatin1(control)] = antes;
    };
    intentar("EdZona1", "ZZ", "Zona 1  No. ZZ no existe", "EdZona1");
    intentar("EdZona1", "", "Debe asignar una Zona al Tercero", "EdZona1");
    setSetting(QStringLiteral("GOBLIZONA"), QStringLiteral("S"));
    intentar("EdZona1", "00", "La Zona  es un dato Obligatorio", "EdZona1");
    intentar("EdClasificacion", "99", "La Clasificación No. 99 no existe", "EdClasificacion");
    intentar("EdListaValArt", "0", "La Lista de Valores de Artículos debe ser un número entre 1 y 5", "EdListaValArt");
    intentar("EdListaValArt", "6", "La Lista de Valores de Artículos debe ser un número entre 1 y 5", "EdListaValArt");
    intentar("EdCiudadLabora", "999", "Ciudad  No. 999 no existe", "EdCiudadLabora");
    intentar("EdVendedor1", "NOHAY", "Vendedor 1  No. NOHAY no existe", "EdVendedor1");
    EXPECT_EQ(grabados, 0);

    // A missing city proposes the company's and stops; the next save takes it.
    forma.cajas[QStringLiteral("edciudad")] = QString();
    ds.append();
    ds.field(QStringLiteral("NIT")).setValue(QStringLiteral("X3"));
    ds.field(QStringLiteral("NITTRI")).setValue(QStringLiteral("X3"));
    ds.field(QStringLiteral("TIPODOCIDEN")).setValue(QStringLiteral("T"));
    ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("PRUEBA"));
    ds.field(QStringLiteral("OTRO")).setValue(QStringLiteral("S"));
    dialogs().clear();
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("Debe asignar Ciudad al Tercero")));
    EXPECT_EQ(forma.cajas.value(QStringLiteral("edciudad")), QStringLiteral("11001"));
    EXPECT_EQ(forma.cajas.value(QStringLiteral("lbnomciudad")), QStringLiteral("BOGOTA"));
    forma.cajas[QStringLiteral("EdListaValArt")] = QStringLiteral("5");
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_EQ(grabados, 1);
    EXPECT_EQ(finales.value(QStringLiteral("CLASIFICAID")), QStringLiteral("1"));
    EXPECT_EQ(finales.value(QStringLiteral("SINCRONIZADO")), QStringLiteral("N"));
    EXPECT_EQ(finales.value(QStringLiteral("NATJURIDICA")), QStringLiteral("J"));
    EXPECT_EQ(finales.value(QStringLiteral("ETERRITORIAL")), QStringLiteral("NI"));
    ds.cancel();
}

// Roles, the counter-and-table clash, licence categories with cargo transport, accounts, the zero
// certification dates and the proposed fiscal responsibility.
TEST_F(DatosTerceros, TaxRolesAndResponsibility)
{
    int grabados = 0;
    DatosF().ReglasGrabacion[QStringLiteral("TercerosGrabar")] = [&grabados, this](db::DataSet& ds) {
        ++grabados;
        finales.clear();
        for (const char* c : {"CLASIFICAID", "SINCRONIZADO", "NATJURIDICA", "ETERRITORIAL", "FECINICERTIFICACION",
                              "FECFINCERTIFICACION", "RESPONSABILIDADES"})
            finales.insert(QString::fromLatin1(c), ds.field(QString::fromLatin1(c)).asString());
        if (ds.state() == db::DataSetState::Insert)
            throw db::Abort();
    };
    db::DataSet& ds = abrir(QStringLiteral("00"));
    const auto nuevo = [&](const QString& rol) {
        dialogs().clear();
        forma.focos.clear();
        ds.append();
        ds.field(QStringLiteral("NIT")).setValue(QStringLiteral("X4"));
        ds.field(QStringLiteral("NITTRI")).setValue(QStringLiteral("X4"));
        ds.field(QStringLiteral("TIPODOCIDEN")).setValue(QStringLiteral("T"));
        ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("PRUEBA"));
        if (!rol.isEmpty())
            ds.field(rol).setValue(QStringLiteral("S"));
    };
    const auto rechazado = [&](const QString& mensaje, const QString& foco) {
        EXPECT_THROW(ds.post(), db::Abort) << mensaje.toStdString();
        EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, mensaje));
        if (!foco.isNull())
            EXPECT_EQ(forma.focos.value(0), foco);
        ds.cancel();
    };

    nuevo(QString());
    rechazado(QStringLiteral("Debe seleccionar el Tipo del Tercero"), QStringLiteral("DBCkCliente"));
    nuevo(QStringLiteral("MESA"));
    ds.field(QStringLiteral("MOSTRADOR")).setValue(QStringLiteral("S"));
    rechazado(QStringLiteral("El tercero no puede ser Tipo mostrador y mesa a la vez"), QString());

    forma.cajas[QStringLiteral("Edctapro")] = QStringLiteral("999999");
    nuevo(QStringLiteral("OTRO"));
    rechazado(QStringLiteral("La Cuenta 999999 no Existe!!"), QStringLiteral("Edctapro"));
    forma.cajas.remove(QStringLiteral("Edctapro"));

    // Any category without cargo transport; with it only the licence classes.
    forma.cajas[QStringLiteral("edcategoria")] = QStringLiteral("9");
    nuevo(QStringLiteral("CONDUCTOR"));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_EQ(grabados, 1);
    ds.cancel();
    setSetting(QStringLiteral("GMODTRANS"), QStringLiteral("S"));
    for (const char* c : {"7", "D1"}) {
        forma.cajas[QStringLiteral("edcategoria")] = QString::fromLatin1(c);
        nuevo(QStringLiteral("OTRO"));
        rechazado(QStringLiteral("La Categoria no es válida %1!!").arg(QString::fromLatin1(c)), QStringLiteral("edcategoria"));
    }
    forma.cajas[QStringLiteral("edcategoria")] = QStringLiteral("c3");
    nuevo(QStringLiteral("CONDUCTOR"));
    rechazado(QStringLiteral("Debe asignar la Licencia al Tercero porque es conductor !!"), QStringLiteral("edlicencia"));

    // An empty responsibility is refused once with the general code proposed.
    forma.cajas[QStringLiteral("DBResponsabilidadFiscal")] = QString();
    nuevo(QStringLiteral("OTRO"));
    rechazado(QStringLiteral("Debe Registrar Responsabilidad Fiscal "), QStringLiteral("DBResponsabilidadFiscal"));
    EXPECT_EQ(forma.cajas.value(QStringLiteral("DBResponsabilidadFiscal")), QStringLiteral("R-99-PN"));
    forma.cajas[QStringLiteral("DBResponsabilidadFiscal")] = QStringLiteral("R-XX");
    nuevo(QStringLiteral("OTRO"));
    rechazado(QStringLiteral("Debe Registrar una Responsabilidad Fiscal Valida!!!, La Reponsabilidad Fiscal \"R-XX\" No Existe."),
              QStringLiteral("DBResponsabilidadFiscal"));

    forma.cajas[QStringLiteral("DBResponsabilidadFiscal")] = QStringLiteral("R-99-PN");
    forma.cajas[QStringLiteral("DBFecIniCert")] = QStringLiteral("  /  /    ");
    forma.cajas[QStringLiteral("DBFecFinCert")] = QStringLiteral("31/12/2026");
    nuevo(QStringLiteral("OTRO"));
    EXPECT_THROW(ds.post(), db::Abort);
    EXPECT_EQ(grabados, 2);
    EXPECT_TRUE(finales.value(QStringLiteral("FECINICERTIFICACION")).startsWith(QLatin1String("1899-12-30")))
        << finales.value(QStringLiteral("FECINICERTIFICACION")).toStdString();
    EXPECT_TRUE(finales.value(QStringLiteral("FECFINCERTIFICACION")).startsWith(QLatin1String("2026-12-31")));
    EXPECT_EQ(finales.value(QStringLiteral("RESPONSABILIDADES")), QStringLiteral("R-99-PN"));
    ds.cancel();
    forma.cajas[QStringLiteral("DBFecIniCert")] = QStringLiteral("31/02/2026");
    nuevo(QStringLiteral("OTRO"));
    rechazado(QStringLiteral("La Fecha de Ingreso No es valida!!"), QStringLiteral("DBFecIniCert"));
}
