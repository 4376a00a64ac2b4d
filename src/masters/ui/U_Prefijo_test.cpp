#include "masters/ui/U_Prefijo.h"

#include "app/ui/U_GlobalM.h"
#include "masters/Masters.h"
#include "masters/Prefijos.h"
#include "masters/ui/MastersForms.h"
#include "masters/ui/U_ConfiPosPrefijo.h"
#include "net/HttpClient.h"
#include "net/SecretStore.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/NetChecks.h"
#include "support/NetStandIns.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace testsupport;
using N = ui::DBNavigator;

class PrefijoForma : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        claveAnterior_ = qgetenv("CONTABLE_CLAVE_INSTALACION");
        qputenv("CONTABLE_CLAVE_INSTALACION", llaves_.filePath(QStringLiteral("instalacion.key")).toLocal8Bit());
        qtApp();
        connectCompany();
        GlobalC().UsuarioAdministrador = true;
    }
    void TearDown() override
    {
        form.reset();
        DatosC().TPrefijo.close();
        app::destruirGlobalM();
        qputenv("CONTABLE_CLAVE_INSTALACION", claveAnterior_);
        ServicesFixture::TearDown();
    }
    void abrir()
    {
        form = std::make_unique<masters::TPrefijo>();
        form->show();
        QApplication::setActiveWindow(form.get());
        processEvents();
        form->btnListaClick();  // detail view
    }
    db::DataSet& ds() { return DatosC().TPrefijo; }
    template <class T>
    T* control(const char* nombre) { return form->findChild<T*>(QLatin1String(nombre)); }
    static void escribir(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        e->del();
        emit e->textEdited(e->text());
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }
    QVariant columna(const char* col, const char* codigo)
    {
        return valor(QStringLiteral("SELECT %1 FROM PREFIJO WHERE CODPREFIJO = :P0").arg(QLatin1String(col)),
                     {QLatin1String(codigo)});
    }
    std::unique_ptr<masters::TPrefijo> form;

private:
    QTemporaryDir llaves_;
    QByteArray claveAnterior_;
};

} // namespace

TEST_F(PrefijoForma, MenuEntryOpensItAndSystemPrefixesAreLocked)
{
    masters::registrarFormas();
    app::crearGlobalM();
    int vistas = 0;
    onNextModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("TPrefijo"));
        ++vistas;
        w->close();
    });
    EXPECT_TRUE(GlobalM().EjecutarManejador(QStringLiteral("PrefijosdeDocumentos1Click")));
    EXPECT_EQ(vistas, 1);

    abrir();
    const struct {
        const char* codigo;
        bool descripcionBloqueada;
    } casos[] = {{"MC", false}, {"XC", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(ds().locate(QStringLiteral("CODPREFIJO"), QLatin1String(c.codigo)));
        dialogs().clear();
        EXPECT_FALSE(form->DBNavigator()->btnClick(N::Delete));
        EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Information, QStringLiteral("Registro de Sistema. No se puede Editar ni Borrar")));
        ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
        EXPECT_TRUE(form->EdCampo1()->isReadOnly());
        EXPECT_EQ(control<QLineEdit>("DBDescripcion")->isReadOnly(), c.descripcionBloqueada);
        form->DBNavigator()->btnClick(N::Cancel);
        EXPECT_FALSE(form->EdCampo1()->isReadOnly());
        EXPECT_FALSE(control<QLineEdit>("DBDescripcion")->isReadOnly());
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PREFIJO WHERE CODPREFIJO IN ('00', 'MC', 'RC', 'XC', 'XP')")).toInt(), 5);

    // The "Configurar" buttons follow the formats and open nothing while only browsing.
    auto* factura = control<QComboBox>("cmbformatofacvta");
    for (int i = 0; i < factura->count(); ++i) {
        factura->setCurrentIndex(i);
        EXPECT_EQ(control<QPushButton>("btnconfig")->isEnabled(), i == 3 || i == 10) << i;
    }
    control<QPushButton>("btnconfig")->click();
    EXPECT_FALSE(form->dialogoFactura());

    // A filter by description.
    form->btnListaClick();  // list view
    form->cboxBuscar()->setCurrentIndex(1);
    form->cboxBuscarClick();
    form->EdBuscar()->setText(QStringLiteral("recibos"));
    form->bbtnBuscarClick();
    EXPECT_EQ(ds().recordCount(), 1);
    EXPECT_EQ(form->lbltitulo()->text(), QStringLiteral("Modo Filtrado: DESCRIPCION"));
}

TEST_F(PrefijoForma, ANewPrefixAfterAFilledOneKeepsNothingOfIt)
{
    abrir();
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    escribir(form->EdCampo1(), QStringLiteral("P9"));
    escribir(control<QLineEdit>("DBDescripcion"), QStringLiteral("punto nueve"));
    control<QComboBox>("cmbformatofacvta")->setCurrentIndex(5);  // "Estandar Texto"
    control<QComboBox>("cmbtiporeccaj")->setCurrentIndex(4);     // "Estandar - POS"
    control<QComboBox>("cmbformapago")->setCurrentIndex(1);
    control<QCheckBox>("ChkCajoMone")->setChecked(true);
    escribir(control<QLineEdit>("Edctaclideu"), QStringLiteral("110505"));
    control<QLineEdit>("EdClaveTecnica")->setText(QStringLiteral("clave-p9"));
    EXPECT_TRUE(control<QPushButton>("btnconfRC")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnconfig")->isEnabled());
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_EQ(columna("FORMATOFACVTA", "P9").toInt(), 4);
    EXPECT_EQ(columna("FORMATORECAJA", "P9").toInt(), 4);
    EXPECT_EQ(columna("FORMAPAGO", "P9").toString(), QStringLiteral("CO"));
    EXPECT_EQ(columna("CAJOMONE", "P9").toString(), QStringLiteral("S"));
    EXPECT_EQ(columna("DESPREFIJO", "P9").toString(), QStringLiteral("PUNTO NUEVE"));
    EXPECT_TRUE(net::SecretStore::isProtected(columna("CLAVETECNICAFV", "P9").toString()));

    // Shown again from the record: the combos, the check box, the account and the key in clear.
    ASSERT_TRUE(ds().locate(QStringLiteral("CODPREFIJO"), QStringLiteral("P9")));
    form->Actualizalockup();
    EXPECT_EQ(control<QComboBox>("cmbformatofacvta")->currentIndex(), 5);
    EXPECT_EQ(control<QLineEdit>("Edctaclideu")->text(), QStringLiteral("110505"));
    EXPECT_EQ(control<QLineEdit>("EdClaveTecnica")->text(), QStringLiteral("clave-p9"));
    EXPECT_EQ(control<QLineEdit>("EdClaveTecnica")->echoMode(), QLineEdit::Password);

    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Insert));
    EXPECT_EQ(control<QComboBox>("cmbformatofacvta")->currentIndex(), 0);
    EXPECT_FALSE(control<QCheckBox>("ChkCajoMone")->isChecked());
    EXPECT_TRUE(control<QLineEdit>("Edctaclideu")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>("EdClaveTecnica")->text().isEmpty());
    escribir(form->EdCampo1(), QStringLiteral("P8"));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Post));
    EXPECT_EQ(columna("FORMATOFACVTA", "P8").toInt(), -1);
    EXPECT_EQ(columna("FORMATORECAJA", "P8").toInt(), 0);
    EXPECT_EQ(columna("FORMAPAGO", "P8").toString(), QStringLiteral("NI"));
    EXPECT_EQ(columna("CAJOMONE", "P8").toString(), QStringLiteral("N"));
    EXPECT_TRUE(columna("CTACLIDEU", "P8").isNull());
    EXPECT_TRUE(columna("CLAVETECNICAFV", "P8").isNull());
}

TEST_F(PrefijoForma, SwitchingElectronicInvoicingOffClearsItsDataButTheDebitNotes)
{
    abrir();
    ASSERT_TRUE(ds().locate(QStringLiteral("CODPREFIJO"), QStringLiteral("00")));
    ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
    auto* fel = control<QCheckBox>("DBChkFactElect");
    ASSERT_TRUE(fel->isEnabled());
    fel->click();
    EXPECT_TRUE(control<QWidget>("GrpFacElect")->isEnabled());
    escribir(control<QLineEdit>("DBPrefijoFE"), QStringLiteral("SETT"));
    EXPECT_EQ(ds().field(QStringLiteral("NUMFINFACELE")).asString(), QStringLiteral("5000000"));
    EXPECT_EQ(ds().field(QStringLiteral("RESOLUCION")).asString(), QStringLiteral("18760000001"));
    EXPECT_EQ(ds().field(QStringLiteral("FECFINFEL")).asDate(), QDate(2030, 1, 19));
    EXPECT_EQ(ds().field(QStringLiteral("NUMFINDEVELE")).asString(), QStringLiteral("5000"));
    // The test set's published key comes from its setting, seeded in every new company.
    EXPECT_EQ(control<QLineEdit>("EdClaveTecnica")->text(), QStringLiteral("fc8eac422eba16e22ffd8c6f94b3f40a6e38162c"));
    escribir(control<QLineEdit>("DBPrefEND"), QStringLiteral("ND"));
    dialogs().answerConfirm(true, QStringLiteral("Al Desactivar este check"));
    fel->click();
    EXPECT_TRUE(ds().field(QStringLiteral("PREFE")).isNull());
    EXPECT_TRUE(ds().field(QStringLiteral("NUMFINFACELE")).isNull());
    EXPECT_TRUE(ds().field(QStringLiteral("PREFEDV")).isNull());
    EXPECT_EQ(ds().field(QStringLiteral("PREFEND")).asString(), QStringLiteral("ND"));
    form->DBNavigator()->btnClick(N::Cancel);
    EXPECT_FALSE(fel->isEnabled());
}

namespace {

struct CasoClave {
    const char* caso;
    QByteArray respuesta;
    int demora;
    const char* clave;
    const char* mensaje;  // start of the message shown, nullptr for none
};

} // namespace

TEST_F(PrefijoForma, TechnicalKeyLookupAsksTheProviderAndFillsTheRange)
{
    TestCa ca;
    HttpStandIn servicio(ca.serverContext());
    setSetting(masters::prefijos::ClaveUrlServicio(), servicio.url(QStringLiteral("/api")));
    setSetting(QStringLiteral("GNITTEREMP"), QStringLiteral("900"));
    insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"), {QStringLiteral("NIT"), QStringLiteral("NITTRI"), QStringLiteral("NOMBRE")},
             {QStringLiteral("900"), QStringLiteral("900123456-7"), QStringLiteral("EMPRESA")});
    const CasoClave casos[] = {
        {"clave", R"([{"clavetecnica":"abc123","desde":"1","hasta":"100","fechainicial":"2024-01-02T00:00:00","fechafinal":"2025-06-30"}])", 0,
         "abc123", nullptr},
        {"sin resolucion", R"([{"clavetecnica":"","fechainicial":""}])", 0, "", "Debes actualizar prefijos !!!"},
        {"tiempo agotado", "[]", 3000, "", "Inconsistencias al Buscar la Clave tecnica, "},
    };
    abrir();
    form->clienteHttp = [&] { return std::make_unique<net::HttpClient>(trusting(ca, 800)); };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        servicio.setHandler([&](const RecordedRequest&) { return ScriptedReply{200, {}, c.respuesta, c.demora}; });
        ASSERT_TRUE(ds().locate(QStringLiteral("CODPREFIJO"), QStringLiteral("RC")));
        ASSERT_TRUE(form->DBNavigator()->btnClick(N::Edit));
        control<QCheckBox>("DBChkFactElect")->click();
        escribir(control<QLineEdit>("DBPrefijoFE"), QStringLiteral("FEX"));
        dialogs().clear();
        escribir(control<QLineEdit>("DBResolucion"), QStringLiteral("187 60"));
        EXPECT_EQ(control<QLineEdit>("EdClaveTecnica")->text(), QLatin1String(c.clave));
        const QStringList mensajes = dialogs().texts(dialogs::Kind::Plain);
        if (c.mensaje) {
            ASSERT_EQ(mensajes.size(), 1);
            EXPECT_TRUE(mensajes.first().startsWith(QLatin1String(c.mensaje)));
        } else {
            EXPECT_TRUE(mensajes.isEmpty());
            EXPECT_EQ(ds().field(QStringLiteral("NUMFINFACELE")).asString(), QStringLiteral("100"));
            EXPECT_EQ(ds().field(QStringLiteral("FECINIFEL")).asDate(), QDate(2024, 1, 2));
            EXPECT_EQ(ds().field(QStringLiteral("FECFINFEL")).asDate(), QDate(2025, 6, 30));
        }
        form->DBNavigator()->btnClick(N::Cancel);
    }
    const auto pedidos = servicio.requests();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_EQ(pedidos.front().method, QByteArray("GET"));
    EXPECT_EQ(pedidos.front().target, QByteArray("/api/PREFIJO/GetDataResolucion?Cliente=900123456&resolucion=187%2060&prefijo=FEX"));
}

TEST_F(PrefijoForma, ReceiptLinesAreKeptPerWholePrefix)
{
    TGlobalC& g = GlobalC();
    // Footer 1 of prefix "0X" and footer 10 of prefix "X" would share one key if the code were not padded.
    g.GrabarVariable(QStringLiteral("GFVPRE_PIE10X"), QStringLiteral("pie uno de 0X"));
    masters::TConfiPosPrefijo dialogo;
    dialogo.Prefijo = QStringLiteral("X");
    dialogo.FormShow();
    EXPECT_TRUE(dialogo.linea(QStringLiteral("Edpie10"))->text().isEmpty());
    EXPECT_TRUE(dialogo.linea(QStringLiteral("Edpie1"))->text().isEmpty());
    dialogo.linea(QStringLiteral("Edpie10"))->setText(QStringLiteral("pie diez de X"));
    dialogo.BtnAceptarClick();
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GFVPRE_PIE10X")), QStringLiteral("pie uno de 0X"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM VARIOS WHERE VARIAB STARTING WITH 'GFVPRE_' AND VARIAB LIKE '%X\\_' ESCAPE '\\'")).toInt(),
              17);

    dialogo.Prefijo = QStringLiteral("0X");
    dialogo.FormShow();
    EXPECT_EQ(dialogo.linea(QStringLiteral("Edpie1"))->text(), QStringLiteral("pie uno de 0X"));
    EXPECT_TRUE(dialogo.linea(QStringLiteral("Edpie10"))->text().isEmpty());
    dialogo.Prefijo = QStringLiteral("X");
    dialogo.FormShow();
    EXPECT_EQ(dialogo.linea(QStringLiteral("Edpie10"))->text(), QStringLiteral("pie diez de X"));

    // The receipt's dialog: nine keys, a cancelled dialog writes nothing.
    masters::TConfiPosPrefijoCar recibo;
    recibo.Prefijo = QStringLiteral("RC");
    EXPECT_EQ(recibo.claves().size(), 9);
    recibo.FormShow();
    recibo.linea(QStringLiteral("EdEncabezado1"))->setText(QStringLiteral("no se guarda"));
    recibo.BtnCancelarClick();
    EXPECT_TRUE(g.LeerVariable(QStringLiteral("GRCPRE_ENCABEZADO1RC")).isEmpty());
}
